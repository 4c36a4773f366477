#!/usr/bin/env python3
"""The reference of C6 (bank 336): the own number's modulo-11 digit over carteira and own
number ("P" for a remainder of 1), the barcode's free field with the own number in
eleven positions, the CNAB 400 remittance (header, detail and message record of the
bank, the base trailer) field by field, and CNAB 400 returns with every occurrence code
of the bank and unlisted ones, their reasons read as two-digit pairs in the bank's four
digits. Subcommands as ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_HALF_EVEN

import boleto_ref
from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, principal, saida_boleto

# Return code -> (kind's ordinal, text).
OCORRENCIAS = {
    2: (234, "02-Entrada Confirmada"), 3: (235, "03-Entrada Rejeitada"), 4: (87, "04-Alteração de Dados (Entrada)"),
    5: (86, "05-Alteração de Dados (Baixa)"), 6: (193, "06-Liquidação Normal"), 7: (194, "07-Liquidação após Baixa"),
    8: (195, "08-Liquidação em Cartório"), 9: (115, "09-Baixa Simples"),
    10: (108, "10-Baixa comandada do cliente arquivo"), 12: (80, "12-Abatimento Concedido"),
    13: (79, "13-Abatimento Cancelado"), 14: (283, "14-Vencimento Alterado"), 15: (114, "15-Baixa rejeitada"),
    16: (190, "16-Instrução rejeitada"), 17: (88, "17-Alterações de dados rejeitados"),
    19: (229, "19-Confirma instrução de protesto"), 20: (230, "20-Confirma instruão de sustação de protesto"),
    21: (228, "21-Confirma instrução de não protestar"), 23: (174, "23-Protesto enviado a cartório"),
    32: (112, "32-Baixa por ter sido protestado"), 35: (85, "35-Alegações do sacado"),
    36: (144, "36-Custas de Edital"), 37: (148, "37-Custas de sustação judicial"),
    38: (277, "38-Título sustado judicialmente"), 65: (122, "65-Pagamento com Cheque - Aguardando compensação"),
    69: (121, "69-Cancelamento de Liquidação por Cheque Devolvido"), 71: (169, "71-Protesto cancelado pelo Cartório"),
    75: (196, "75-Pagamento Parcial"), 90: (189, "90-Instrução de Protesto Rejeitada"),
    95: (97, "95-Troca Uso Empresa"), 96: (251, "96-Emissão Extrato Mov. Carteira"),
    97: (168, "97-Tarifa de sustação de protesto"), 98: (167, "98-Tarifa de protesto"),
    99: (146, "99-Custas de protesto"),
}
PAGAMENTOS = {6, 7, 8, 75}
# Reason 0 of the two kinds whose bank table has it; any other two-digit reason has no
# text and reads in four digits.
MOTIVO_ZERO = {10: "0000-Baixa comandada cliente arquivo", 38: "0000-Título sustado judicialmente"}


def motivo(cod, m):
    return MOTIVO_ZERO[cod] if m == 0 and cod in MOTIVO_ZERO else "%04d - Outros Motivos" % m


MOVIMENTO = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaProtestar": "09"}

# ---------------------------------------------------------------- slips


def carteira(t):
    return z(int(t["carteira"]), 2)


def nn10(t):
    return z(digitos(t.get("nosso_numero")) or 0, 10)


def dv(t):
    resto = calc(carteira(t) + nn10(t), 2, 7, 0, 0)[1]
    return "P" if resto == 1 else "0" if resto == 0 else str(11 - resto)


def boleto_c6(ced, t):
    livre = z(digitos(ced["agencia"]), 4) + carteira(t) + "0" + nn10(t) + z(digitos(ced["conta"]), 7)[-7:] + "0"
    corpo = "336" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv(t), "0" + carteira(t) + nn10(t) + dv(t))


# ---------------------------------------------------------------- remittance, transcribed

ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "REC": "05", "LC": "10", "ND": "11", "DS": "12",
            "OU": "99"}


def data2000(d):
    return data(d, "ddmmyy") if (d or "") >= "2000-01-01" else "000000"


def percentual_multa(t):
    m = Decimal(t.get("multa") or "0")
    if t.get("multa_fixa"):
        v = Decimal(t["valor"])
        m = m / v * 100 if v > 0 else Decimal(0)
    return int(m.quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    conta = z(digitos(ced["conta"]), 7)
    recs = [[(1, 11, "01REMESSA01"), (12, 19, "COBRANCA"), (20, 26, " " * 7), (27, 38, z(digitos(ced["codigo"]), 12)),
             (39, 46, " " * 8), (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "336"), (80, 94, " " * 15),
             (95, 100, data(agora, "ddmmyy")), (101, 108, " " * 8), (109, 120, z(conta, 12)), (121, 386, " " * 266),
             (387, 394, z(d["remessa"], 8)), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        esp = (t.get("especie") or "DM").strip().upper()
        msg = t.get("mensagem", [])
        recs.append([
            (1, 2, "10"), (3, 3, "2"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 29, a(conta, 12)),
            (30, 37, " " * 8), (38, 62, maiusculas(a(t["documento"], 25))), (63, 63, "0"), (64, 73, nn10(t)),
            (74, 74, dv(t)), (75, 82, " " * 8), (83, 85, "336"), (86, 106, " " * 21), (107, 108, carteira(t)),
            (109, 110, MOVIMENTO.get(t.get("ocorrencia"), "01")), (111, 120, maiusculas(a(t.get("seu_numero"), 10))),
            (121, 126, data(t.get("vencimento"), "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)),
            (140, 147, " " * 8), (148, 149, maiusculas(a(ESPECIES.get(esp, t.get("especie") or "DM"), 2))),
            (150, 150, "N"), (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 160, boleto_ref.instrucoes_400(t)), (161, 173, z(centavos(t.get("juros") or "0"), 13)),
            (174, 179, data2000(t.get("data_desconto"))), (180, 192, z(centavos(t.get("desconto") or "0"), 13)),
            (193, 198, data2000(t.get("data_multa"))), (199, 205, " " * 7),
            (206, 218, z(centavos(t.get("abatimento") or "0"), 13)),
            (219, 220, boleto_ref.tipo_sacado_400(s.get("pessoa"))), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(" ".join([s.get("logradouro", ""), s.get("numero", ""),
                                              s.get("complemento", "")]), 40))),
            (315, 326, maiusculas(a(s.get("bairro", ""), 12))), (327, 334, maiusculas(a(s.get("cep", ""), 8))),
            (335, 349, maiusculas(a(s.get("cidade", ""), 15))), (350, 351, maiusculas(a(s.get("uf", ""), 2))),
            (352, 381, " " * 30), (382, 382, "2" if Decimal(t.get("multa") or "0") > 0 else "0"),
            (383, 384, z(percentual_multa(t), 2)), (385, 385, " "), (386, 391, data2000(t.get("data_juros"))),
            (392, 393, z(t.get("dias_protesto", 0), 2)), (394, 394, " "), (395, 400, z(len(recs) + 1, 6))])
        if len(msg) >= 2:
            linhas = [maiusculas(a(msg[i] if i < len(msg) else "", 80)) for i in range(1, 5)]
            recs.append([(1, 1, "2"), (2, 81, linhas[0]), (82, 161, linhas[1]), (162, 241, linhas[2]),
                         (242, 321, linhas[3]), (322, 365, " " * 44), (366, 375, maiusculas(a(t.get("seu_numero"), 10))),
                         (376, 381, data(t.get("vencimento"), "ddmmyy")), (382, 394, z(centavos(t["valor"]), 13)),
                         (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- returns

MOTIVOS_FIXTURE = {2: [0], 3: [5, 21], 6: [0, 15], 10: [0], 15: [4], 38: [0], 16: [99], 11: [7]}


MOTIVOS_FIXTURE_240 = {3: [5, 21], 6: [15], 16: [99], 11: [7]}


def retorno(layout, d):
    if layout == "240":
        return boleto_ref.retorno_240_base(
            d, "336", "C6BANK", 10, "20", sorted(OCORRENCIAS) + [11, 1], lambda cod: OCORRENCIAS.get(cod, (206,))[0],
            lambda cod: OCORRENCIAS[cod][1] if cod in OCORRENCIAS else "%02d - Ocorrência sem descrição" % cod,
            lambda t, m: "%04d - Outros Motivos" % m, {193, 194, 195, 196}, MOTIVOS_FIXTURE_240)
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = z(digitos(ced["cnpjcpf"]), 14)
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(digitos(ced["codigo"]), 20)),
                     (47, 76, a(ced["nome"], 30)), (77, 79, "336"), (80, 94, a("C6BANK", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8), (109, 113, z(d["arquivo"], 5)),
                     (114, 394, " " * 281), (395, 400, "000001")], 400)]
    esperado = []
    for i, cod in enumerate(sorted(OCORRENCIAS) + [11, 1]):
        nn = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        tipo, desc = OCORRENCIAS.get(cod, (206, "%02d - Ocorrência sem descrição" % cod))
        cinco = (MOTIVOS_FIXTURE.get(cod, []) + [0] * 5)[:5]
        mot_cod, mot_txt = [], []
        if cod == 19:
            mot_cod, mot_txt = ["A"], ["A - Aceito"]
        else:
            for k, m in enumerate(cinco):
                if k == 0 and (m != 0 or cod in (2, 6, 9, 10, 15, 17)):
                    mot_cod.append(z(m, 2))
                    mot_txt.append(motivo(cod, m))
                elif k == 0:
                    mot_cod.append("00")
                    mot_txt.append("Sem Motivo")
                elif m:
                    mot_cod.append(z(m, 2))
                    mot_txt.append(motivo(cod, m))
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, cnpj), (18, 21, " " * 4), (22, 24, z(int(d["carteira"]), 3)),
            (25, 25, " "), (26, 29, z(digitos(ced["agencia"]), 4)), (30, 36, z(digitos(ced["conta"]), 7)),
            (37, 37, ced["conta_digito"]), (38, 62, a("SN%d" % i, 25)), (63, 70, " " * 8), (71, 80, z(nn, 10)),
            (81, 108, " " * 28), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
            (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")),
            (153, 165, z(valor, 13)), (166, 168, "336"), (169, 172, "0001"), (173, 175, " " * 3),
            (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)),
            (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
            (280, 292, z(0, 13)), (293, 294, "  "), (295, 295, "A" if cod == 19 else " "),
            (296, 301, hoje.strftime("%d%m%y") if pago else "000000"), (302, 318, " " * 17),
            (319, 328, "".join(z(m, 2) for m in cinco)), (329, 394, " " * 66), (395, 400, z(len(linhas) + 1, 6))],
            400))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": desc, "motivos": mot_cod, "descricoes": mot_txt,
            "nosso_numero": nn, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": ""})
    linhas.append("9" + "2" + "01" + "336" + " " * 387 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_c6(ced, t), lambda layout, d: registros_400(d), retorno)
