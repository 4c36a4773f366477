#!/usr/bin/env python3
"""The reference of Banestes (021): its slips from the bank's published rules (two
modulo-11 own-number digits, the 25-digit free-field key with its modulo-10 and
modulo-11 digits), its CNAB 400 and CNAB 240 (segments P, Q, R, S and the trailer's
wallet groups) remittances field by field, and CNAB 400 and 240 returns with every
occurrence code of the bank and one it does not list. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cabeca_240, cents, principal, saida_boleto, seq

# ---------------------------------------------------------------- codes

TIPOS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 4: "toRetornoTransferenciaCarteiraEntrada",
         5: "toRetornoTransferenciaCarteiraBaixa", 6: "toRetornoLiquidado",
         7: "toRetornoRecebimentoInstrucaoConcederDesconto", 8: "toRetornoRecebimentoInstrucaoCancelarDesconto",
         9: "toRetornoBaixado", 11: "toRetornoTituloEmSer", 12: "toRetornoAbatimentoConcedido",
         13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado",
         17: "toRetornoLiquidadoAposBaixaOuNaoRegistro", 19: "toRetornoRecebimentoInstrucaoProtestar",
         20: "toRetornoRecebimentoInstrucaoSustarProtesto", 21: "toRetornoSegundaViaInstrumentoProtesto",
         22: "toRetornoSegundaViaInstrumentoProtestoCartorio", 23: "toRetornoEncaminhadoACartorio",
         24: "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente", 25: "toRetornoBaixaPorProtesto",
         26: "toRetornoInstrucaoRejeitada", 27: "toRetornoDadosAlterados", 28: "toRetornoDebitoTarifas",
         29: "toRetornoOcorrenciasDoSacado", 30: "toRetornoAlteracaoDadosRejeitados",
         33: "toRetornoAcertoDadosRateioCredito", 34: "toRetornoCancelamentoDadosRateio",
         35: "toRetornoDesagendamentoDebitoAutomatico", 40: "toRetornoAlteracaoSeuNumero",
         42: "toRetornoRecebimentoInstrucaoAlterarDados", 43: "toRetornoAlterarSacadorAvalista",
         51: "toRetornoTituloDDAReconhecidoPagador", 52: "toRetornoTituloDDANaoReconhecidoPagador",
         53: "toRetornoTituloDDARecusadoCIP", 98: "toRetornoProtestado", 99: "toRetornoRemessaRejeitada"}
OUTRAS = "toRetornoOutrasOcorrencias"
DESCRICOES = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 4: "04-Transferência de Carteira - Entrada",
              5: "05-Transferencia Carteira - Baixa", 6: "06-Liquidação",
              7: "07-Confirmação do Recebimento da Instrução de Desconto",
              8: "08-Confirmação do Recebimento do Cancelamento do Desconto", 9: "09-Baixa",
              11: "11-Título em Carteira(Em Ser)", 12: "12-Confirmação do Recebimento de Instruções de Abatimento",
              13: "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento",
              14: "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento",
              17: "17-Liquidação após Baixa ou Liquidação de Título não Registrado",
              19: "19-Confirmação de Recebimento de Instrução de Protesto",
              20: "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto",
              21: "21-Solicitação de Segunda Via de Instrumento de Protesto",
              22: "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório", 23: "23-Remessa a Cartório",
              24: "24-Retirada de Cartório e Manutenção em Carteira", 25: "25-Protestado e Baixado",
              26: "26-Instrução Rejeitada", 27: "27-Confirmação do Pedido de Alteração Outros Dados",
              28: "28-Débito de Tarifas/Custas", 29: "29-Ocorrência do Sacado",
              30: "30-Alteração de Outros Dados Rejeitada",
              33: "33-Confirmação da Alteração dos Dados do Rateio de Crédito",
              34: "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito",
              35: "35-Confirmação do Cancelamento do Débito Automático Agendado",
              40: "40-Confirmação da Alteração do Número do Título Dado pelo Cedente",
              42: "42-Confirmação da Alteração dos Dados do Sacado",
              43: "43-Confirmação da Alteração dos Dados do Sacador Avalista",
              51: "51-Título DDA Reconhecido pelo Sacado", 52: "52-Título DDA Não Reconhecido pelo Sacado",
              53: "53-Título DDA Recusado pela CIP", 98: "98-Instrução de Protesto Processada",
              99: "99-Remessa Rejeitada"}
# Payments: the settlement and the settlement after a write-off.
PAGAMENTOS = {6, 17}

GRUPO_REJEICAO = {"toRetornoAlteracaoDadosRejeitados", "toRetornoInstrucaoRejeitada", "toRetornoRegistroConfirmado",
                  "toRetornoRegistroRecusado"}
GRUPO_BAIXA = {"toRetornoBaixado", "toRetornoLiquidado", "toRetornoLiquidadoAposBaixaOuNaoRegistro"}
MOTIVOS_REJEICAO = {3: "CODIGO DE SEGMENTO INVALIDO", 6: "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO",
                    19: "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS",
                    48: "CEP INVALIDO", 98: "ERRO NA FORMAÇÃO DO CARNÊ"}
MOTIVOS_BAIXA = {3: "NO PROPRIO BANCO", 4: "COMPENSAÇÃO ELETRONICA", 15: "TITULO EXCLUIDO"}
MOTIVOS_TARIFA = {2: "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA", 20: "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"}
MOTIVOS_ARQUIVO = {9: "CÓDIGO DE OCORRÊNCIA INVÁLIDO", 99: "OUTROS MOTIVOS"}


def tipo_banestes(cod):
    return TIPOS.get(cod, OUTRAS)


def descricao_lida(cod):
    # Every listed code comes back from its kind; others have no text of their own.
    if cod in TIPOS and DESCRICOES.get(cod):
        return DESCRICOES[cod]
    return z(cod, 2) + " - Ocorrência sem descrição"


def motivo_banestes(tipo, m):
    if tipo in GRUPO_REJEICAO:
        return MOTIVOS_REJEICAO.get(m, "%02d - Outros Motivos" % m)
    if tipo in GRUPO_BAIXA:
        return MOTIVOS_BAIXA.get(m, "%02d - Outros Motivos" % m)
    if tipo == "toRetornoDebitoTarifas":
        return MOTIVOS_TARIFA.get(m, "%02d - Outros Motivos" % m)
    if tipo == OUTRAS:
        return MOTIVOS_ARQUIVO.get(m, "")
    return ""


# ---------------------------------------------------------------- slips

def mod11(digs):
    soma, peso = 0, 2
    for c in reversed(digs):
        soma += int(c) * peso
        peso = 2 if peso == 13 else peso + 1
    r = soma % 11
    return 0 if r <= 1 else 11 - r


def dv_banestes(nn):
    d1 = mod11(nn)
    return str(d1) + str(mod11(nn + str(d1)))


def chave(ced, nn):
    s = z(nn, 8) + z(int(digitos(ced["conta"])), 11) + ((ced.get("modalidade") or "").strip() or "4") + "021"
    soma = 0
    for i, c in enumerate(s):
        p = int(c) * (2 if i % 2 == 0 else 1)
        soma += p - 9 if p > 9 else p
    d1 = 0 if soma % 10 == 0 else 10 - soma % 10
    while True:
        t = s + str(d1)
        r = sum(int(c) * int(p) for c, p in zip(t, "765432765432765432765432")) % 11
        if r == 1:
            d1 = (d1 + 1) % 10
            continue
        return t + str(0 if r == 0 else 11 - r)


def boleto_banestes(ced, t):
    nn = z(seq(t), 8)
    corpo = "021" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + chave(ced, nn)
    dv = dv_banestes(nn)
    return saida_boleto(barras_de(corpo), dv, nn + "-" + dv)


# ---------------------------------------------------------------- remittances, transcribed

ESP240 = ["CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS", "RC",
          "FAT", "ND", "AP", "ME", "PC", "NF", "DD"]


def dias(de, ate):
    return (datetime.date.fromisoformat(ate) - datetime.date.fromisoformat(de)).days


def conta400(ced):
    return z(int((z(int(digitos(ced["conta"])), 11)[1:11] + (ced.get("conta_digito") or "").strip())), 11)


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 37, conta400(ced)), (38, 46, " " * 9),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "021"), (80, 87, "BANESTES"), (88, 94, " " * 7),
             (95, 100, data(agora, "ddmmyy")), (101, 394, " " * 294), (395, 400, "000001")]]
    for t in d["titulos"]:
        s, msg = t["sacado"], t.get("mensagem", [])
        nn = z(seq(t), 8)
        av = s.get("avalista") or {}
        multa = float(t.get("multa") or 0) > 0
        if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
            instr = "P6" + z(dias(t["vencimento"], t["data_protesto"]), 2)
        else:
            instr = z(t.get("instrucao1") or 0, 2) + z(t.get("instrucao2") or 0, 2)
        dd = t.get("data_desconto")
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, digitos(ced["cnpjcpf"]).ljust(14, "0")), (18, 28, conta400(ced)),
            (29, 37, " " * 9), (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 72, (nn + dv_banestes(nn))),
            (73, 73, "1" if multa else "0"), (74, 82, z(centavos(t.get("multa") or 0), 9)), (83, 88, " " * 6),
            (89, 90, "00"), (91, 92, "00"),
            (93, 93, "0" if not av.get("cnpjcpf") else {"fisica": "1", "juridica": "2"}.get(av.get("pessoa"), "9")),
            (94, 107, z(digitos(av.get("cnpjcpf")) or 0, 14)), (108, 108, str(int(t["carteira"]))[0]),
            (109, 110, "01"), (111, 120, maiusculas(a(t["documento"], 10))),
            (121, 126, data(t.get("vencimento"), "ddmmyy")), (127, 129, "000"), (130, 139, z(centavos(t["valor"]), 10)),
            (140, 142, "021"), (143, 147, "00501"), (148, 149, "01"), (150, 150, "A" if t.get("aceite") else "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, maiusculas(instr)),
            (161, 161, "0" if t.get("codigo_juros", "") == "" else "1"), (162, 173, z(cents(t, "juros"), 12)),
            (174, 179, data(dd, "ddmmyy") if dd and dd >= "2000-01-01" else "000000"),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
            (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "99")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(s.get("bairro"), 12))), (327, 334, a(digitos(s.get("cep")), 8)),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 391, maiusculas(a(msg[0] if msg else "", 40))), (392, 393, "00"), (394, 394, "0"),
            (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_240(d):
    ced, agora = d["cedente"], d["agora"]
    cnpj = digitos(ced["cnpjcpf"])
    ct = z(int(digitos(ced["conta"])), 12)
    recs = [[(1, 8, "02100000"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)), (33, 52, " " * 20),
             (53, 57, "00000"), (58, 58, " "), (59, 70, ct), (71, 72, "00"), (73, 102, a(ced["nome"], 30)),
             (103, 132, a("BANESTES", 30)), (133, 142, " " * 10), (143, 143, "1"),
             (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")), (158, 163, z(d["remessa"], 6)),
             (164, 166, "040"), (167, 171, "00000"), (172, 178, "REMESSA"), (179, 240, " " * 62)],
            [(1, 3, "021"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "040"),
             (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, " " * 20), (54, 58, "00000"),
             (59, 59, " "), (60, 71, ct), (72, 72, "0"), (73, 73, " "), (74, 103, a(ced["nome"], 30)),
             (104, 183, " " * 80), (184, 191, z(d["remessa"], 8)), (192, 199, data(agora, "ddmmyyyy")),
             (200, 207, "0" * 8), (208, 240, " " * 33)]]
    n = 0
    grupos = {"01": [0, 0], "outras": [0, 0], "13": [0, 0]}
    for t in d["titulos"]:
        s, msg = t["sacado"], t.get("mensagem", [])
        nn = z(seq(t), 8)
        w = z(int(t["carteira"]), 2)
        cod_w = {1: "1", 11: "1", 13: "3"}.get(int(w), w)
        esp = t.get("especie", "DM")
        av = s.get("avalista") or {}
        linhas = [a(msg[i] if i < len(msg) else "", 40) for i in range(5)]
        pct = t.get("tipo_desconto") == "percentual"
        baixa = bool(t.get("data_baixa")) and t["data_baixa"] > t["vencimento"]
        # A title without an interest code of its own: "1" (an amount per day) or
        # "2" (a monthly rate) when it has interest, "3" when it has none.
        mora = t.get("codigo_mora") or (("2" if t.get("codigo_juros") == "taxa_mensal" else "1")
                                        if cents(t, "juros") > 0 else "3")
        cab = lambda k, seg: cabeca_240("021", n + k, seg, "01")
        recs.append(cab(1, "P") + [
            (18, 22, "00000"), (23, 23, " "), (24, 35, ct), (36, 36, "0"), (37, 37, " "),
            (38, 47, z(nn + dv_banestes(nn), 10)), (48, 57, " " * 10), (58, 58, cod_w), (59, 59, "1"),
            (60, 60, " "), (61, 61, "2"), (62, 62, "2"), (63, 77, a(t["documento"], 15)),
            (78, 85, data(t.get("vencimento"), "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)),
            (101, 105, "00000"), (106, 106, "0"), (107, 108, z(ESP240.index(esp) + 1, 2) if esp in ESP240 else "99"),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, a(mora, 1)), (119, 126, "0" * 8 if mora == "3" else data(t.get("data_juros"), "ddmmyyyy")),
            (127, 141, z(cents(t, "juros"), 15)), (142, 142, "2" if pct else "0"),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if pct else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero"), 25)),
            (221, 221, "1" if t.get("data_protesto") and t["data_protesto"] > t["vencimento"] else "0"),
            (222, 223, z(dias(t["vencimento"], t["data_protesto"]) if t.get("data_protesto") else 0, 2)),
            (224, 224, "1" if baixa else "2"), (225, 227, z(dias(t["vencimento"], t["data_baixa"]) if baixa else 0, 3)),
            (228, 229, "09"), (230, 239, "0" * 10), (240, 240, " ")])
        recs.append(cab(2, "Q") + [
            (18, 18, "2" if s.get("pessoa") == "juridica" else "1"), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, a(s["nome"], 40)), (74, 113, a(s.get("logradouro"), 40)), (114, 128, a(s.get("bairro"), 15)),
            (129, 136, z(digitos(s.get("cep")) or 0, 8)), (137, 151, a(s.get("cidade"), 15)),
            (152, 153, a(s.get("uf"), 2)), (154, 154, {"fisica": "1", "juridica": "2"}.get(av.get("pessoa"), "0")),
            (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)), (170, 209, a(av.get("nome"), 40)),
            (210, 212, "000"), (213, 218, " " * 6), (219, 220, "00"), (221, 222, "00"), (223, 240, " " * 18)])
        recs.append(cab(3, "R") + [
            (18, 18, "0"), (19, 26, "0" * 8), (27, 41, z(cents(t, "desconto2"), 15)), (42, 42, "0"), (43, 50, "0" * 8),
            (51, 65, "0" * 15), (66, 66, "1" if t.get("codigo_multa", "") == "" else "2"),
            (67, 74, data(t.get("data_multa"), "ddmmyyyy")), (75, 89, z(centavos(t.get("multa") or 0), 15)),
            (90, 99, " " * 10), (100, 139, linhas[0]), (140, 179, linhas[1]), (180, 199, " " * 20),
            (200, 207, "0" * 8), (208, 210, "000"), (211, 215, "00000"), (216, 216, " "), (217, 228, "0" * 12),
            (229, 231, "000"), (232, 240, " " * 9)])
        recs.append(cab(4, "S") + [(18, 18, "3")] + [(19 + 40 * i, 58 + 40 * i, linhas[i]) for i in range(5)] +
                    [(219, 240, " " * 22)])
        n += 4
        g = "01" if w == "01" else ("outras" if w != "13" and int(w) != 3 else "13")
        grupos[g][0] += 1
        grupos[g][1] += centavos(t["valor"])
    recs.append([(1, 8, "02100015"), (9, 17, " " * 9), (18, 23, z(n + 2, 6)), (24, 29, z(grupos["outras"][0], 6)),
                 (30, 46, z(grupos["outras"][1], 17)), (47, 49, "000"), (50, 55, "000000"), (56, 72, "0" * 17),
                 (73, 75, "000"), (76, 81, z(grupos["13"][0], 6)), (82, 98, z(grupos["13"][1], 17)),
                 (99, 101, "000"), (102, 107, z(grupos["01"][0], 6)), (108, 124, z(grupos["01"][1], 17)),
                 (125, 127, "000"), (128, 240, " " * 113)])
    recs.append([(1, 3, "021"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000000"),
                 (24, 29, "000000"), (30, 35, "000000"), (36, 240, " " * 205)])
    return recs


# ---------------------------------------------------------------- returns

MOTIVOS_FIXTURE = {3: [3, 48, 87], 6: [4], 9: [15], 17: [3], 26: [19], 28: [2, 20], 30: [98], 2: [6], 77: [9, 99, 87],
                   25: [5]}


def codigos():
    return sorted(TIPOS) + [10, 77]


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj, ct = digitos(ced["cnpjcpf"]), z(int(digitos(ced["conta"])), 11)
    linhas, esperado = [], []
    if layout == "400":
        linhas.append(monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 37, ct), (38, 46, " " * 9),
                             (47, 76, a(ced["nome"], 30)), (77, 79, "021"), (80, 87, "BANESTES"),
                             (88, 94, " " * 7), (95, 100, hoje.strftime("%d%m%y")), (101, 394, " " * 294),
                             (395, 400, "000001")], 400))
    else:
        linhas.append(monta([(1, 8, "02100000"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
                             (33, 58, " " * 26), (59, 70, z(ct, 12)), (71, 72, "00"), (73, 102, a(ced["nome"], 30)),
                             (103, 132, a("BANESTES", 30)), (133, 142, " " * 10), (143, 143, "2"),
                             (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"),
                             (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240))
        linhas.append(monta([(1, 3, "021"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "T"), (10, 240, " " * 231)], 240))
    for i, cod in enumerate(codigos()):
        s = 1000 + i
        nn = z(s, 8)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        tipo = tipo_banestes(cod)
        motivos = MOTIVOS_FIXTURE.get(cod, [])
        if layout == "400":
            despesa = 250 if pago else 0
            cinco = [z(m, 2) for m in motivos] + ["  "] * (5 - len(motivos))
            mot_cod = [m if m != "  " else "00" for m in cinco]
            mot_txt = [motivo_banestes(tipo, int(m)) for m in mot_cod if m != "00"]
            liquidacao = "04" if pago else "  "
            linhas.append(monta([
                (1, 1, "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 37, " " * 20), (38, 62, a("SN%d" % i, 25)),
                (63, 70, nn), (71, 82, " " * 12), (83, 84, liquidacao), (85, 107, " " * 23), (108, 108, "1"),
                (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)),
                (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")), (153, 155, "   "),
                (156, 165, z(valor, 10)), (166, 173, " " * 8), (174, 175, "01"), (176, 188, z(despesa, 13)),
                (189, 214, " " * 26), (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)),
                (254, 266, z(pago + despesa, 13)), (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)),
                (293, 318, " " * 26), (319, 328, "".join(cinco)), (329, 394, " " * 66),
                (395, 400, z(len(linhas) + 1, 6))], 400))
        else:
            quatro = motivos[:4]
            mot_cod = [z(m, 2) for m in quatro]
            mot_txt = [motivo_banestes(tipo, m) for m in quatro]
            liquidacao = ""
            n = len(linhas) - 1
            linhas.append(monta(cabeca_240("021", n, "T", z(cod, 2)) + [
                (18, 37, " " * 20), (38, 45, nn), (46, 57, " " * 12), (58, 58, "1"), (59, 73, a("DOC%d" % i, 15)),
                (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 105, " " * 9),
                (106, 130, a("SN%d" % i, 25)), (131, 132, "09"), (133, 133, "2"), (134, 148, z(cnpj, 15)),
                (149, 188, a("PAGADOR %d" % i, 40)), (189, 198, " " * 10), (199, 213, z(250, 15)),
                (214, 221, "".join(z(m, 2) for m in quatro).ljust(8)), (222, 223, "02"), (224, 240, " " * 17)], 240))
            linhas.append(monta(cabeca_240("021", n + 1, "U", z(cod, 2)) + [
                (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
                (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 240, " " * 95)], 240))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida(cod), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": liquidacao})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "021" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append("021" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append("021" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + "0" * 6 + " " * 205)
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_banestes(ced, t),
              lambda layout, d: registros_400(d) if layout == "400" else registros_240(d), retorno)
