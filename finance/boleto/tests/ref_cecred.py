#!/usr/bin/env python3
"""The reference of Cecred (085): the 17-digit own number (account and digit in 8,
number in 9) with its modulo-11 digit of weights 9 to 2 (the remainder itself, 10
printed "1"), the barcode's free field of agreement, own number and wallet, the CNAB
400 remittance (a fine record after a detail with a fine) and the CNAB 240 remittance
(segment R only with a fine, records numbered one after the other) field by field, and
returns in both layouts with every occurrence code of the bank and one it does not
list. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, sem_acentos, z
from ref_brasil import barras_de, carteira_larga, cents, centesimos, principal, saida_boleto
from ref_tipos14 import PAGAMENTOS, nome

# ---------------------------------------------------------------- slips


def completo(ced, t):
    return z(int(digitos(ced["conta"] + ced.get("conta_digito", ""))), 8) + z(int(digitos(t["nosso_numero"])), 9)


def dv_cecred(nn):
    soma, peso = 0, 9
    for c in reversed(nn):
        soma += int(c) * peso
        peso = 9 if peso == 2 else peso - 1
    r = soma % 11
    return "1" if r == 10 else str(r)


def carteira(t):
    return carteira_larga(t["carteira"], 2)


def boleto_cecred(ced, t):
    nn = completo(ced, t)
    livre = z(int(digitos(ced.get("convenio")) or 0), 6) + nn + carteira(t).ljust(2, "0")
    corpo = "085" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv_cecred(nn), nn)


# ---------------------------------------------------------------- remittances, transcribed

MOV400 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
          "toRemessaAlterarVencimento": "06", "toRemessaProtestar": "09", "toRemessaDispensarJuros": "11"}
MOV240 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
          "toRemessaAlterarVencimento": "06", "toRemessaConcederDesconto": "07", "toRemessaCancelarDesconto": "08",
          "toRemessaProtestar": "09"}
ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "RC": "05", "LC": "08", "DS": "12", "ND": "13"}
PESSOA400 = {"fisica": "01", "juridica": "02"}
VARIACAO = {"vinculada": "02VIN", "descontada": "04DSC", "vendor": "08VDR"}


def dias(de, ate):
    return (datetime.date.fromisoformat(ate[:10]) - datetime.date.fromisoformat(de[:10])).days


def data_multa(t, fmt):
    if t.get("data_multa"):
        return data(t["data_multa"], fmt)
    venc = datetime.date.fromisoformat(t["vencimento"]) + datetime.timedelta(days=1)
    return data(venc.isoformat(), fmt)


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    ag, ct = z(int(digitos(ced["agencia"])), 4), z(int(digitos(ced["conta"])), 8)
    conv = z(int(digitos(ced.get("convenio")) or 0), 7)
    recs = [[(1, 19, "01REMESSA01COBRANCA"), (20, 26, " " * 7), (27, 30, ag), (31, 31, ced["agencia_digito"]),
             (32, 39, ct), (40, 40, ced["conta_digito"]), (41, 46, "000000"), (47, 76, maiusculas(a(ced["nome"], 30))),
             (77, 94, a("085CECRED", 18)), (95, 100, data(agora, "ddmmyy")), (101, 107, z(d["remessa"], 7)),
             (108, 129, " " * 22), (130, 136, conv), (137, 394, " " * 258), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        mov = MOV400.get(t.get("ocorrencia"), "01")
        wc = int(t["carteira"])
        var = VARIACAO.get(t.get("carac", ced.get("carac")), " " * 5) if wc in (11, 17) else " " * 5
        prot = t.get("data_protesto") or ""
        protesto = mov in ("01", "09") and prot > t["vencimento"]
        inst = "06" if protesto else "44" if mov == "02" else "00"
        mod = (ced.get("modalidade") or "").strip()
        rua = (s.get("logradouro") or "").strip() + ", " + (s.get("numero") or "").strip()
        recs.append([
            (1, 1, "7"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 21, ag),
            (22, 22, ced["agencia_digito"]), (23, 30, ct), (31, 31, ced["conta_digito"]), (32, 38, conv),
            (39, 63, maiusculas(a(t.get("seu_numero"), 25))), (64, 80, completo(ced, t)), (81, 84, "0000"),
            (85, 91, " " * 7), (92, 94, z(int(mod) if mod.isdigit() else 0, 3)), (95, 101, "0" * 7),
            (102, 106, var), (107, 108, carteira(t)), (109, 110, mov), (111, 120, maiusculas(a(t["documento"], 10))),
            (121, 126, data(t["vencimento"], "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "085"),
            (143, 146, "0000"), (147, 147, " "), (148, 149, ESPECIES.get(t.get("especie", "DM"), "00")),
            (150, 150, "A" if t.get("aceite") else "N"), (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 158, inst), (159, 160, "  "), (161, 173, z(cents(t, "juros"), 13)), (174, 179, "000000"),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 205, "0" * 13), (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, PESSOA400.get(s.get("pessoa", "fisica"), "00")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 271, maiusculas(a(s["nome"], 37))),
            (272, 274, "   "), (275, 314, maiusculas(a(rua, 40))), (315, 326, maiusculas(a((s.get("bairro") or "").strip(), 12))),
            (327, 334, digitos(s.get("cep")).rjust(8)), (335, 349, maiusculas(a((s.get("cidade") or "").strip(), 15))),
            (350, 351, maiusculas(a(s.get("uf"), 2))), (352, 391, maiusculas(a((t.get("mensagem") or [""])[0], 40))),
            (392, 393, z(dias(t["vencimento"], prot), 2) if protesto else "  "), (394, 394, " "),
            (395, 400, z(len(recs) + 1, 6))])
        if float(t.get("multa") or 0) > 0:
            recs.append([(1, 1, "5"), (2, 3, "99"), (4, 4, "2"), (5, 10, data_multa(t, "ddmmyy")),
                         (11, 22, z(centesimos(t["multa"]), 12)), (23, 394, " " * 372), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def inicio(reg, seg, mov):
    return [(1, 3, "085"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(reg, 5)), (14, 14, seg), (15, 15, " "), (16, 17, mov)]


def registros_240(d):
    ced, agora, rem = d["cedente"], d["agora"], d["remessa"]
    cnpj = digitos(ced["cnpjcpf"])
    ag, ct = digitos(ced["agencia"]), digitos(ced["conta"])
    agd, ctd = ced.get("agencia_digito") or "0", ced.get("conta_digito") or "0"
    recs = [[(1, 3, "085"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 52, a(ced.get("convenio"), 20)), (53, 57, z(int(ag), 5)), (58, 58, agd), (59, 70, z(int(ct), 12)),
             (71, 71, ctd), (72, 72, " "), (73, 102, maiusculas(sem_acentos(a(ced["nome"], 30)))),
             (103, 132, a("CECRED", 30)), (133, 142, " " * 10), (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")),
             (152, 157, data(agora, "hhnnss")), (158, 163, z(rem, 6)), (164, 166, "087"), (167, 171, "00000"),
             (172, 240, " " * 69)],
            [(1, 3, "085"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "),
             (14, 16, "045"), (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, a(ced.get("convenio"), 20)),
             (54, 58, z(int(ag), 5)), (59, 59, agd), (60, 71, z(int(ct), 12)), (72, 72, ctd), (73, 73, " "),
             (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80), (184, 191, z(rem, 8)),
             (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]]
    reg, total, n = 0, 0, 0
    emissao = {"banco_emite": "11", "banco_reemite": "41", "banco_nao_reemite": "52"}.get(ced.get("respon"), "22")
    for t in d["titulos"]:
        s = t["sacado"]
        mov = MOV240.get(t.get("ocorrencia"), "01")
        venc = t["vencimento"]
        juros = cents(t, "juros") > 0 and bool(t.get("data_juros"))
        cj = {"taxa_mensal": "2", "": "1"}.get(t.get("codigo_juros", ""), "3") if juros else "3"
        neg = t.get("codigo_negativacao", "")
        cod_neg = "1" if neg.startswith("protestar") else "2" if neg == "negativar" else "3"
        data_neg = t.get("data_protesto") if cod_neg == "1" else t.get("data_negativacao") if cod_neg == "2" else ""
        dias_neg = dias(venc, t["data_protesto"]) if cod_neg == "1" else t.get("dias_negativacao", 0)
        desconto = cents(t, "desconto") > 0
        carac = {"vinculada": "2", "caucionada": "3", "descontada": "4"}.get(t.get("carac", ced.get("carac")), "1")
        recs.append(inicio(reg + 1, "P", mov) + [
            (18, 22, z(int(ag), 5)), (23, 23, agd), (24, 35, z(int(ct), 12)), (36, 36, ctd), (37, 37, " "),
            (38, 57, a(completo(ced, t), 20)), (58, 58, carac), (59, 60, "11"), (61, 62, emissao),
            (63, 77, a(t["documento"], 15)), (78, 85, data(venc, "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)),
            (101, 106, "00000 "), (107, 108, "02" if t.get("especie", "DM") == "DM" else "04"),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, cj), (119, 126, data(t.get("data_juros"), "ddmmyyyy") if juros else "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)), (142, 142, "1" if t.get("codigo_desconto") == "valor" else "0"),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if desconto else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero"), 25)), (221, 221, cod_neg),
            (222, 223, z(dias_neg, 2) if data_neg and data_neg > venc else "00"), (224, 224, "2"), (225, 227, "   "),
            (228, 229, "09"), (230, 239, "0" * 10), (240, 240, " ")])
        rua = " ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")])
        recs.append(inicio(reg + 2, "Q", mov) + [
            (18, 18, "2" if s.get("pessoa") == "juridica" else "1"), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, a(s["nome"], 40)), (74, 113, a(rua, 40)), (114, 128, a(s.get("bairro"), 15)),
            (129, 136, z(int(digitos(s.get("cep")) or 0), 8)), (137, 151, a(s.get("cidade"), 15)),
            (152, 153, a(s.get("uf"), 2)), (154, 154, "0"), (155, 169, "0" * 15), (170, 209, " " * 40),
            (210, 212, "000"), (213, 240, " " * 28)])
        reg += 2
        if float(t.get("multa") or 0) > 0:
            fixa = t.get("codigo_multa", "") not in ("percentual", "isento")
            from decimal import Decimal, ROUND_HALF_EVEN
            valor = int((Decimal(t["valor"]) * Decimal(t["multa"])).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)) \
                if fixa else centesimos(t["multa"])
            recs.append(inicio(reg + 1, "R", mov) + [
                (18, 18, "0"), (19, 41, "0" * 23), (42, 42, "0"), (43, 65, "0" * 23), (66, 66, "1" if fixa else "2"),
                (67, 74, data_multa(t, "ddmmyyyy")), (75, 89, z(valor, 15)), (90, 199, " " * 110), (200, 207, "0" * 8),
                (208, 210, "000"), (211, 215, "00000"), (216, 216, " "), (217, 228, "0" * 12), (229, 230, "  "),
                (231, 231, "0"), (232, 240, " " * 9)])
            reg += 1
        total += centavos(t["valor"])
        n += 1
    recs.append([(1, 3, "085"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(reg + 2, 6)),
                 (24, 29, z(n, 6)), (30, 46, z(total, 17)), (47, 115, "0" * 69), (116, 240, " " * 125)])
    recs.append([(1, 3, "085"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(reg + 4, 6)), (30, 35, "0" * 6), (36, 240, " " * 205)])
    return recs


# ---------------------------------------------------------------- returns

T240 = {3: "toRetornoEntradaRejeitada", 4: "toRetornoTransferenciaCarteiraEntrada",
        5: "toRetornoTransferenciaCarteiraBaixa", 7: "toRetornoConfirmacaoRecebimentoInstrucaoDesconto",
        8: "toRetornoConfirmacaoRecebimentoCancelamentoDesconto",
        20: "toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto",
        24: "toRetornoRetiradoCartorioManutencaoCarteira", 25: "toRetornoProtestadoBaixado",
        26: "toRetornoInstrucaoRejeitada", 27: "toRetornoConfirmacaoAltOutrosDados", 28: "toRetornoDebitoTarifasCustas",
        30: "toRetornoAlteracaoOutrosDadosRejeitados", 42: "toRetornoAlteracaoNomeSacado",
        46: "toRetornoEstornoSustacaoProtesto"}
T400 = {3: "toRetornoComandoRecusado", 7: "toRetornoLiquidacaoConta", 8: "toRetornoLiquidacaoSaldo",
        10: "toRetornoBaixaSolicitada", 15: "toRetornoLiquidacaoCartorio",
        16: "toRetornoConfirmaRecebimentoInstrucaoAlteracaoMora", 21: "toRetornoAlteracaoNomeSacado",
        22: "toRetornoAlteracaoEnderecoSacado", 24: "toRetornoSustarProtesto", 25: "toRetornoDispensarJuros",
        26: "toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente", 28: "toRetornoManutencaoTituloVencido",
        31: "toRetornoConcederDesconto", 96: "toRetornoDespesasProtesto", 97: "toRetornoDespesasSustacaoProtesto",
        98: "toRetornoDebitoCustasAntecipadas"}
TCOMUM = {2: "toRetornoEntradaConfirmada", 6: "toRetornoLiquidacaoNormal", 9: "toRetornoBaixa",
          11: "toRetornoSerArquivoTitulosPendentes", 12: "toRetornoAbatimentoConcedido",
          13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado",
          17: "toRetornoLiquidacaoAposBaixaTituloNaoRegistrado", 19: "toRetornoConfirmacaoRecebimentoInstrucaoProtesto",
          23: "toRetornoEntradaTituloCartorio"}
D240 = {3: "03-Entrada Rejeitada", 4: "04-Transferência de Carteira/Entrada", 5: "05-Transferência de Carteira/Baixa",
        7: "07-Confirmação do Recebimento da Instrução de Desconto",
        8: "08-Confirmação do Recebimento do Cancelamento do Desconto",
        20: "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto",
        24: "24-Retirada de Cartório e Manutenção em Carteira", 25: "25-Protestado e Baixado",
        26: "26-Instrução Rejeitada", 27: "27-Confirmação do Pedido de Alteração de Outros Dados",
        28: "28-Débito de Tarifas/Custas", 30: "30-Alteração de Dados Rejeitada",
        42: "42-Confirmação da Alteração dos dados do Sacado", 46: "46-Instrução para Cancelar Protesto Confirmada"}
D400 = {3: "03-Comando Recusado", 7: "07-Liquidação por Conta", 8: "08-Liquidação por Saldo", 10: "10-Baixa Solicitada",
        15: "15-Liquidação em Cartório", 16: "16-Confirmação de Alteração de Juros de Mora",
        21: "21-Alteração do Nome do Sacado", 22: "22-Alteração do Endereço do Sacado", 24: "24-Sustar Protesto",
        25: "25-Dispensar Juros", 26: "26-Alteração do Número do Título dado pelo Cedente",
        28: "28-Manutenção de titulo Vencido", 31: "31-Conceder Desconto", 96: "96-Despesas de Protesto",
        97: "97-Despesas de Sustação de Protesto", 98: "98-Débito de Custas Antecipadas"}
DCOMUM = {2: "02-Confirmação de Entrada de Título", 6: "06-Liquidação Normal", 9: "09-Baixa de Título",
          11: "11-Titulos em Ser", 12: "12-Abatimento Concedido", 13: "13-Abatimento Cancelado",
          14: "14-Alteração de Vencimento do Titulo",
          17: "17\u2013Liquidação após Baixa ou Liquidação de Título não Registrado",
          19: "19-Confirmação de Recebimento de Instruções para Protesto",
          23: "23-Indicação de Encaminhamento a Cartório"}
# The codes whose texts tell a payment.
PAGAM = {"240": {6, 17}, "400": {6, 7, 8, 15, 17}}
MOTIVOS = {("toRetornoBaixa", 0): "00-Solicitada pelo cliente", ("toRetornoBaixa", 90): "90-Baixa automática",
           ("toRetornoBaixaSolicitada", 15): "15-Protestado", ("toRetornoComandoRecusado", 8):
           "08-Valor do título/apólice inválido", ("toRetornoLiquidacaoNormal", 1): "01-Liquidação normal",
           ("toRetornoLiquidacaoCartorio", 9): "09-Liquidação em cartório",
           ("toRetornoEntradaConfirmada", 50): "50-Sacado DDA"}
FIXTURE = {2: [50], 3: [8], 6: [1], 9: [90], 10: [15], 15: [9], 4: [77]}


def tabela(layout):
    return {**TCOMUM, **(T240 if layout == "240" else T400)}, {**DCOMUM, **(D240 if layout == "240" else D400)}


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    tipos, textos = tabela(layout)
    cnpj = digitos(ced["cnpjcpf"])
    conta = z(int(digitos(ced["conta"])), 8)
    if layout == "400":
        linhas = [monta([(1, 19, "02RETORNO01COBRANCA"), (20, 26, " " * 7),
                         (27, 30, z(int(digitos(ced["agencia"])), 4)), (31, 31, ced["agencia_digito"]), (32, 39, conta),
                         (40, 40, ced["conta_digito"]), (41, 46, z(d["arquivo"], 6)), (47, 76, a(ced["nome"], 30)),
                         (77, 79, "085"), (80, 94, a("CECRED", 15)), (95, 100, hoje.strftime("%d%m%y")),
                         (101, 394, " " * 294), (395, 400, "000001")], 400)]
    else:
        linhas = [monta([(1, 3, "085"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"),
                         (19, 32, z(cnpj, 14)), (33, 59, " " * 27), (60, 70, z(int(digitos(ced["conta"])), 11)),
                         (71, 72, "  "), (73, 102, a(ced["nome"], 30)), (103, 142, " " * 40), (143, 143, "2"),
                         (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "000000"), (158, 163, z(d["arquivo"], 6)),
                         (164, 240, " " * 77)], 240),
                  monta([(1, 8, "08500011"), (9, 240, " " * 232)], 240)]
    esperado = []
    for i, cod in enumerate(sorted(tipos) + [77]):
        s = 1000 + i
        nn = conta + z(s, 9)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAM[layout] else 0
        tipo = tipos.get(cod, "toRetornoTipo206")
        mot = FIXTURE.get(cod, [0] if layout == "400" else [])
        if layout == "400":
            mot = mot if 2 <= cod <= 10 else []
            linhas.append(monta([
                (1, 1, "7"), (2, 38, " " * 37), (39, 63, a("SN%d" % i, 25)), (64, 80, nn),
                (81, 82, z(FIXTURE.get(cod, [0])[0], 2)), (83, 106, " " * 24), (107, 108, "01"), (109, 110, z(cod, 2)),
                (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20),
                (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 175, " " * 10),
                (176, 181, hoje.strftime("%d%m%y") if pago else "000000"), (182, 188, z(250, 7)), (189, 201, z(0, 13)),
                (202, 214, " " * 13), (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)),
                (254, 266, " " * 13), (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)),
                (293, 305, " " * 13), (306, 318, z(pago, 13)), (319, 394, " " * 76), (395, 400, z(len(linhas) + 1, 6))],
                400))
        else:
            cinco = "".join(z(m, 2) for m in mot).ljust(10)
            linhas.append(monta([
                (1, 3, "085"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 1, 5)), (14, 14, "T"), (15, 15, " "),
                (16, 17, z(cod, 2)), (18, 37, " " * 20), (38, 57, a(nn, 20)), (58, 58, "1"), (59, 73, a("DOC%d" % i, 15)),
                (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 105, " " * 9),
                (106, 130, a("SN%d" % i, 25)), (131, 198, " " * 68), (199, 213, z(250, 15)), (214, 223, cinco),
                (224, 240, " " * 17)], 240))
            linhas.append(monta([
                (1, 3, "085"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 2, 5)), (14, 14, "U"), (15, 15, " "),
                (16, 17, z(cod, 2)), (18, 32, z(50 if pago else 0, 15)), (33, 77, "0" * 45), (78, 92, z(pago, 15)),
                (93, 137, "0" * 45), (138, 145, hoje.strftime("%d%m%Y")),
                (146, 153, hoje.strftime("%d%m%Y") if pago else "00000000"), (154, 240, " " * 87)], 240))
        volta = [c for c, tp in tipos.items() if tp == tipo]
        if cod in tipos and min(volta) == cod:
            descricao = textos[cod]
        elif cod not in tipos and False:
            descricao = ""
        else:
            descricao = z(cod, 2) + " - Ocorrência sem descrição"
        esperado.append({
            "tipo": nome(tipo), "codigo": z(cod, 2), "descricao": descricao, "motivos": [z(m, 2) for m in mot],
            "descricoes": [MOTIVOS.get((tipo, m), "") for m in mot], "nosso_numero": int(nn),
            "valor": "%d.%02d" % (valor // 100, valor % 100), "pago": "%d.%02d" % (pago // 100, pago % 100),
            "vencimento": venc.isoformat(), "documento": "DOC%d" % i, "pagamento": cod in PAGAM[layout],
            "liquidacao": z(cod, 2) if layout == "400" and cod in (5, 6, 7, 8, 15, 46) else ""})
        assert (nome(tipo) in PAGAMENTOS) == (cod in PAGAM[layout]), (layout, cod)
    if layout == "400":
        linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    else:
        linhas.append(monta([(1, 8, "08500015"), (9, 240, " " * 232)], 240))
        linhas.append(monta([(1, 3, "085"), (4, 7, "9999"), (8, 8, "9"), (9, 240, " " * 232)], 240))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_cecred(ced, t), lambda layout, d: registros_400(d) if layout == "400"
              else registros_240(d), retorno)
