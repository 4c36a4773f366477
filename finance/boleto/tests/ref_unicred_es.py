#!/usr/bin/env python3
"""The reference of Unicred do Brasil (bank 136, the Unicred ES class): the own number's
modulo-11 digit over the own number alone (weights 2 to 9), the barcode's free field,
the CNAB 400 remittance (no message record) and the CNAB 240 remittance (headers of its
own, the Unicred segments with its interest, protest and fine rules) field by field,
and returns in both layouts with every occurrence code and unlisted ones. Subcommands
as ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_FLOOR, ROUND_HALF_EVEN

import boleto_ref
from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, principal, saida_boleto

# ---------------------------------------------------------------- codes

# Return code -> (kind's ordinal, text); other codes are the kind 206.
OCORRENCIAS = {
    1: (195, "01-Título Protestado Pago em Cartório"),
    2: (234, "02-Instrução Confirmada"),
    3: (190, "03-Instrução Rejeitada"),
    4: (244, "04-Título protestado sustado judicialmente"),
    6: (193, "06-Liquidação Normal"),
    7: (302, "07-Título Liquidado em Cartório Com Cheque do Próprio Devedor"),
    8: (303, "08-Título Protestado Sustado Judicialmente em Definitivo"),
    9: (304, "09-Liquidação de Título Descontado"),
    10: (211, "10-Protesto Solicitado"),
    11: (305, "11-Protesto em Cartório"),
    12: (306, "12-Sustação Solicitada"),
    13: (307, "13-Título Utilizado Como Garantia em Operação de Desconto"),
    14: (308, "14-Título Com Desistência de Garantia em Operação de Desconto"),
}
PAGAMENTOS = {1, 6, 7, 9}
TRACO = "\u2013"
MOTIVOS = {
    0: "00 %s Sem Tipo de Instrução Origem a informar" % TRACO, 1: "01 - Remessa", 2: "02 - Pedido de Baixa",
    4: "04 - Concessão de Abatimento", 5: "05 - Cancelamento de Abatimento", 6: "06 - Alteração de vencimento",
    8: "08 - Alteração de Seu Número", 9: "09 %s Protestar" % TRACO,
    10: "10 - Baixa por Decurso de Prazo %s Solicitação CIP" % TRACO,
    11: "11 - Sustar Protesto e Manter em Carteira", 25: "25 - Sustar Protesto e Baixar Título",
    26: "26 %s Protesto automático" % TRACO,
    31: "31 - Alteração de outros dados (Alteração de dados do pagador)", 40: "40 - Alteração de Carteira",
}


def motivo(m):
    return MOTIVOS.get(m, "XX %s Evento Não Mapeado" % TRACO)


# The kinds the test titles ask for, by name, and their codes (the same in both layouts).
MOVIMENTO = {"toRemessaConcederAbatimento": "04", "toRemessaBaixar": "02", "toRemessaProtestar": "09"}

# ---------------------------------------------------------------- slips


def nn10(t):
    return z(digitos(t.get("nosso_numero")) or 0, 10)


def dv(t):
    resto = calc(nn10(t), 2, 9, 0, 0)[1]
    return "0" if resto in (0, 1) else str(11 - resto)


def nn_dv(ced, t):
    if ced.get("respon") == "banco_emite":
        return "0" * 10, "0"
    if not t.get("nosso_numero"):
        return "", "0"
    return nn10(t), dv(t)


def boleto_es(ced, t):
    livre = (z(digitos(ced["agencia"]), 4) + (z(digitos(ced["conta"]), 10) + ced["conta_digito"])[-10:] + nn10(t) +
             dv(t))
    corpo = "136" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv(t), nn10(t) + "-" + dv(t))


# ---------------------------------------------------------------- remittances, transcribed

NEGATIVACAO = {"protestar_corridos": "1", "protestar_uteis": "2", "nao_protestar": "3", "negativar": "7"}


def nome_banco(d):
    return "UNICRED" if d.get("versao_lote") == 944 else "UNICRED DO BRASIL"


def multa(t, codigo):
    """The fine in cents: "1" an amount (the fine in reais when it is one, else its
    percentage of the document, the fraction of a cent dropped), "2" hundredths."""
    m = Decimal(t.get("multa") or "0")
    if codigo == "1":
        if t.get("multa_fixa"):
            return int((m * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))
        return int((m * Decimal(t["valor"])).quantize(Decimal(1), rounding=ROUND_FLOOR))
    if codigo == "2":
        return int((m * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))
    return 0


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(digitos(ced["codigo"]), 20)),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "136"), (80, 94, a(nome_banco(d), 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 107, " " * 7), (108, 110, "000"), (111, 117, z(d["remessa"], 7)),
             (118, 394, " " * 277), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        nn, d_ = nn_dv(ced, t)
        mov = MOVIMENTO.get(t.get("ocorrencia"), "01")
        if Decimal(t.get("multa") or "0") > 0:
            cod_multa = "1" if t.get("multa_fixa") else {"valor": "1", "percentual": "2"}.get(
                t.get("codigo_multa", "valor"), "3")
        else:
            cod_multa = "3"
        if centavos(t.get("juros") or "0") == 0:
            cod_juros = "5"
        else:
            cod_juros = {"valor_dia": "1", "taxa_mensal": "2", "taxa_diaria": "4"}.get(
                t.get("codigo_juros", "valor_dia"), "5")
        protesto = bool(t.get("data_protesto")) and t.get("dias_protesto", 0) > 0
        dd = data(t["data_desconto"], "ddmmyy") if (t.get("data_desconto") or "") >= "2000-01-01" else "000000"
        recs.append([
            (1, 1, "1"), (2, 6, z(int(digitos(ced["agencia"])), 5)), (7, 7, ced["agencia_digito"]),
            (8, 19, z(z(int(digitos(ced["conta"])), 7), 12)), (20, 20, ced["conta_digito"]), (21, 21, "0"),
            (22, 24, z(int(t["carteira"]), 3)), (25, 37, "0" * 13), (38, 62, maiusculas(a(t.get("seu_numero"), 25))),
            (63, 65, "136"), (66, 67, "00"), (68, 92, " " * 25), (93, 93, "0"), (94, 94, cod_multa),
            (95, 104, z(multa(t, cod_multa), 10)), (105, 105, cod_juros), (106, 106, "N"), (107, 108, "  "),
            (109, 110, mov), (111, 120, maiusculas(a(t.get("seu_numero"), 10))),
            (121, 126, data(t.get("vencimento"), "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)),
            (140, 149, "0" * 10), (150, 150, "1" if t.get("codigo_desconto") == "valor" else "0"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 157, "0"),
            (158, 158, NEGATIVACAO.get(t.get("codigo_negativacao"), "0") if protesto else "3"),
            (159, 160, z(t["dias_protesto"], 2) if protesto else "00"),
            (161, 173, z(centavos(t.get("juros") or "0"), 13)), (174, 179, dd),
            (180, 192, z(centavos(t.get("desconto_dia") or "0"), 13)), (193, 203, z(nn + d_, 11)), (204, 205, "00"),
            (206, 218, z(centavos(t.get("abatimento") or "0") if mov == "04" else 0, 13)),
            (219, 220, boleto_ref.tipo_sacado_400(s.get("pessoa"))), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(s.get("bairro", ""), 12))), (327, 334, maiusculas(a(s.get("cep", ""), 8))),
            (335, 354, maiusculas(a(s.get("cidade", ""), 20))), (355, 356, maiusculas(a(s.get("uf", ""), 2))),
            (357, 394, " " * 38), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def cabecalhos_240(d):
    ced, agora, n = d["cedente"], d["agora"], d["remessa"]
    tipo = "1" if len(digitos(ced["cnpjcpf"])) == 11 else "2"
    lote = 44 if d.get("versao_lote", 44) == 944 else d.get("versao_lote", 44)
    return [[
        (1, 3, "136"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, tipo),
        (19, 32, z(digitos(ced["cnpjcpf"]), 14)), (33, 52, " " * 20), (53, 57, z(digitos(ced["agencia"]), 5)),
        (58, 58, ced["agencia_digito"]), (59, 72, z(digitos(ced.get("codigo")) or 0, 14)),
        (73, 102, a(ced["nome"], 30)), (103, 132, a(nome_banco(d), 30)), (133, 142, " " * 10), (143, 143, "1"),
        (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")), (158, 163, z(n, 6)),
        (164, 166, z(d.get("versao", 85), 3)), (167, 171, "00000"), (172, 174, "000"),
        (175, 191, "REMESSA-PRODUCAO "), (192, 240, " " * 49)], [
        (1, 3, "136"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "),
        (14, 16, z(lote, 3)), (17, 17, " "), (18, 18, tipo), (19, 33, z(digitos(ced["cnpjcpf"]), 15)),
        (34, 53, " " * 20), (54, 58, z(digitos(ced["agencia"]), 5)), (59, 59, ced["agencia_digito"]),
        (60, 72, z(digitos(ced["conta"]), 13)), (73, 73, ced["conta_digito"]), (74, 103, a(ced["nome"], 30)),
        (104, 183, " " * 80), (184, 191, z(n, 8)), (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8),
        (208, 209, "00"), (210, 240, " " * 31)]]


def juros_p(t):
    codigo = boleto_ref.CODIGO_JUROS_UNICRED.get(t.get("codigo_juros", "valor_dia"), "5")
    return "0" * 15 if codigo == "5" else z(centavos(t.get("juros") or "0"), 15)


def registros_240(d):
    return boleto_ref.registros_240(
        d, banco="136", cabecalhos=cabecalhos_240(d), nn_dv=nn_dv, chave=lambda c: z(int(c), 2), juros_p=juros_p,
        protesto_p=lambda t: NEGATIVACAO.get(t.get("codigo_negativacao"), "0"), multa_r=multa,
        movimento=lambda t: MOVIMENTO.get(t.get("ocorrencia"), "01"))


def registros(layout, d):
    return registros_400(d) if layout == "400" else registros_240(d)


# ---------------------------------------------------------------- returns

# The reasons each code of the fixture carries (the 240 file carries up to five).
MOTIVOS_FIXTURE = {2: [0], 3: [3, 26], 6: [1], 9: [9], 10: [10], 12: [25], 13: [40], 14: [31], 5: [77], 99: []}
NOSSO_LONGO = 12345678901234  # the 400 file's own number of 14 digits, beyond the 10 of a slip


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = z(digitos(ced["cnpjcpf"]), 14)
    codigos = sorted(OCORRENCIAS) + [5, 99]
    if layout == "400":
        linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, " " * 20),
                         (47, 76, a(ced["nome"], 30)), (77, 79, "136"), (80, 94, a("UNICRED", 15)),
                         (95, 100, hoje.strftime("%d%m%y")), (101, 107, z(d["arquivo"], 7)),
                         (108, 121, z(digitos(ced["codigo"]), 14)), (122, 394, " " * 273), (395, 400, "000001")], 400)]
    else:
        linhas = [monta([(1, 3, "136"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, cnpj),
                         (33, 52, " " * 20), (53, 57, z(digitos(ced["agencia"]), 5)), (58, 58, ced["agencia_digito"]),
                         (59, 70, z(digitos(ced["conta"]), 12)), (71, 71, ced["conta_digito"]), (72, 72, " "),
                         (73, 102, a(ced["nome"], 30)), (103, 132, a("UNICRED", 30)), (133, 142, " " * 10),
                         (143, 143, "2"), (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"),
                         (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240),
                  monta([(1, 3, "136"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "T"), (10, 240, " " * 231)], 240)]
    esperado = []
    for i, cod in enumerate(codigos):
        nn = NOSSO_LONGO if (layout == "400" and cod == 4) else 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        tipo, desc = OCORRENCIAS.get(cod, (206, "%02d - Ocorrência sem descrição" % cod))
        motivos = MOTIVOS_FIXTURE.get(cod, [0])
        if layout == "400":
            # One reason a line; blank reads as 00.
            m = motivos[0] if motivos else None
            mot_cod = [z(m, 2) if m is not None else "00"]
            mot_txt = [motivo(m or 0)]
            linhas.append(monta([
                (1, 1, "1"), (2, 3, "02"), (4, 17, cnpj), (18, 21, z(digitos(ced["agencia"]), 4)), (22, 22, " "),
                (23, 30, z(digitos(ced["conta"]), 8)), (31, 31, ced["conta_digito"]), (32, 45, " " * 14),
                (46, 62, z(nn, 17)), (63, 108, " " * 46), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
                (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")),
                (153, 165, z(valor, 13)), (166, 168, "136"), (169, 172, "0101"), (173, 175, " " * 3),
                (176, 181, hoje.strftime("%d%m%y") if pago else "000000"), (182, 188, z(250, 7)), (189, 227, " " * 39),
                (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)),
                (267, 279, z(50 if pago else 0, 13)), (280, 305, a("SN%d" % i, 26)), (306, 318, z(pago, 13)),
                (319, 326, " " * 8), (327, 328, z(m, 2) if m is not None else "  "), (329, 394, " " * 66),
                (395, 400, z(len(linhas) + 1, 6))], 400))
        else:
            mot_cod = [z(m, 2) for m in motivos if m]
            mot_txt = [motivo(m) for m in motivos if m]
            linhas.append(monta([
                (1, 3, "136"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 1, 5)), (14, 14, "T"), (15, 15, " "),
                (16, 17, z(cod, 2)), (18, 22, z(digitos(ced["agencia"]), 5)), (23, 23, ced["agencia_digito"]),
                (24, 35, z(digitos(ced["conta"]), 12)), (36, 36, ced["conta_digito"]), (37, 38, " 0"),
                (39, 40, "09"), (41, 45, " " * 5), (46, 55, z(nn, 10)), (56, 57, "  "), (58, 58, "1"),
                (59, 73, a("DOC%d" % i, 15)), (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)),
                (97, 99, "136"), (100, 104, "00101"), (105, 105, "0"), (106, 130, a("SN%d" % i, 25)),
                (131, 132, "09"), (133, 133, "2"), (134, 148, z(cnpj, 15)), (149, 188, a("PAGADOR %d" % i, 40)),
                (189, 198, " " * 10), (199, 213, z(250, 15)),
                (214, 223, "".join(z(m, 2) for m in (motivos + [0] * 5)[:5])), (224, 240, " " * 17)], 240))
            linhas.append(monta([
                (1, 3, "136"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 2, 5)), (14, 14, "U"), (15, 15, " "),
                (16, 17, z(cod, 2)), (18, 32, z(50 if pago else 0, 15)), (33, 77, z(0, 45)), (78, 92, z(pago, 15)),
                (93, 107, z(pago, 15)), (108, 137, z(0, 30)), (138, 145, hoje.strftime("%d%m%Y")),
                (146, 153, hoje.strftime("%d%m%Y")), (154, 240, " " * 87)], 240))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": desc, "motivos": mot_cod, "descricoes": mot_txt,
            "nosso_numero": nn, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": ""})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "136" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append(monta([(1, 3, "136"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9),
                             (18, 23, z(len(linhas), 6)), (24, 240, " " * 217)], 240))
        linhas.append(monta([(1, 3, "136"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                             (24, 29, z(len(linhas) + 1, 6)), (30, 35, "0" * 6), (36, 240, " " * 205)], 240))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_es(ced, t), registros, retorno)
