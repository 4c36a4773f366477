#!/usr/bin/env python3
"""The reference of Sicoob (756): its slips from the bank's published rules (own-number
digit of weights 3, 1, 9, 7, the free field of wallets 1 and 3), its CNAB 400 and CNAB
240 (segments P, Q, R, S) remittances field by field, and CNAB 400 and 240 returns
(segments T, U, W) with every occurrence code of the bank and one it does not list.
Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cabeca_240, cents, principal, saida_boleto, seq

# ---------------------------------------------------------------- codes

TIPOS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 99: "toRetornoRegistroRecusado",
         4: "toRetornoTransferenciaCarteiraEntrada", 5: "toRetornoTransferenciaCarteiraBaixa",
         6: "toRetornoLiquidado", 7: "toRetornoRecebimentoInstrucaoConcederDesconto",
         8: "toRetornoRecebimentoInstrucaoCancelarDesconto", 9: "toRetornoBaixaSimples",
         10: "toRetornoBaixaSolicitada", 11: "toRetornoTituloEmSer", 12: "toRetornoAbatimentoConcedido",
         13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado", 15: "toRetornoLiquidadoEmCartorio",
         17: "toRetornoLiquidadoAposBaixaOuNaoRegistro", 19: "toRetornoRecebimentoInstrucaoProtestar",
         21: "toRetornoRecebimentoInstrucaoProtestar", 20: "toRetornoRecebimentoInstrucaoSustarProtesto",
         23: "toRetornoEncaminhadoACartorio", 24: "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente",
         25: "toRetornoBaixaPorProtesto", 26: "toRetornoInstrucaoRejeitada", 27: "toRetornoDadosAlterados",
         28: "toRetornoDebitoTarifas", 30: "toRetornoAlteracaoDadosRejeitados",
         40: "toRetornoRecebimentoInstrucaoAlterarTipoCobranca",
         42: "toRetornoRecebimentoInstrucaoAlterarTipoCobranca",
         43: "toRetornoRecebimentoInstrucaoAlterarTipoCobranca",
         48: "toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca",
         51: "toRetornoTarifaMensalRefEntradasBancosCorrespCarteira", 52: "toRetornoTarifaMensalBaixasCarteira",
         53: "toRetornoTarifaMensalBaixasBancosCorrespCarteira", 98: "toRetornoProtestado"}
OUTRAS = "toRetornoOutrasOcorrencias"
CODIGO_DO_TIPO = {"toRetornoAbatimentoCancelado": 13, "toRetornoAbatimentoConcedido": 12,
                  "toRetornoAlteracaoDadosRejeitados": 30, "toRetornoBaixaPorProtesto": 25,
                  "toRetornoBaixaSimples": 9, "toRetornoBaixaSolicitada": 10,
                  "toRetornoBaixaTransferenciaParaDesconto": 7,
                  "toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca": 48,
                  "toRetornoDadosAlterados": 27, "toRetornoDebitoCustasAntecipadas": 98,
                  "toRetornoDebitoEmConta": 20, "toRetornoDebitoTarifas": 28, "toRetornoDespesasProtesto": 96,
                  "toRetornoDespesasSustacaoProtesto": 97, "toRetornoEncaminhadoACartorio": 23,
                  "toRetornoEnderecoSacadoAlterado": 22, "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente": 24,
                  "toRetornoInstrucaoRejeitada": 26, "toRetornoLiquidado": 6, "toRetornoLiquidadoEmCartorio": 15,
                  "toRetornoNomeSacadoAlterado": 21, "toRetornoRecebimentoInstrucaoProtestar": 19,
                  "toRetornoRegistroRecusado": 3, "toRetornoTituloEmSer": 11,
                  "toRetornoTransferenciaCarteiraBaixa": 5, "toRetornoTransferenciaCarteiraEntrada": 4,
                  "toRetornoVencimentoAlterado": 14}
DESCRICOES = {2: "02-CONFIRMAÇÃO ENTRADA TÍTULO", 3: "03-COMANDO RECUSADO",
              4: "04-TRANSFERENCIA DE CARTEIRA - ENTRADA", 5: "05-LIQUIDAÇÃO SEM REGISTRO",
              6: "06-LIQUIDAÇÃO NORMAL", 9: "09-BAIXA DE TÍTULO", 10: "10-BAIXA SOLICITADA", 11: "11-TÍTULOS EM SER",
              12: "12-ABATIMENTO CONCEDIDO", 13: "13-ABATIMENTO CANCELADO", 14: "14-ALTERAÇÃO DE VENCIMENTO",
              15: "15-LIQUIDAÇÃO EM CARTÓRIO", 19: "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO", 20: "20-DÉBITO EM CONTA",
              21: "21-ALTERAÇÃO DE NOME DO SACADO", 22: "22-ALTERAÇÃO DE ENDEREÇO SACADO",
              23: "23-ENCAMINHADO A PROTESTO", 24: "24-SUSTAR PROTESTO", 25: "25-BAIXADO E PROTESTADO",
              26: "26-INSTRUÇÃO REJEITADA", 27: "27-CONFIRMAÇÃO ALTERAÇÃO DADOS", 28: "28-DÉBITO DE TARIFAS/CUSTAS",
              30: "30-ALTERAÇÃO DADOS REJEITADA", 48: "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA",
              96: "96-DESPESAS DE PROTESTO", 97: "97-DESPESAS DE SUSTAÇÃO DE PROTESTO",
              98: "98-DESPESAS DE CUSTAS ANTECIPADAS"}
# The kinds of a payment: a normal settlement, one at the notary's, one after a write-off.
PAGAMENTOS = {6, 15, 17}

# A few reasons of each of the three lists (the texts as the bank lists them).
GRUPO_REGISTRO = {"toRetornoAlteracaoDadosRejeitados", "toRetornoInstrucaoRejeitada", "toRetornoRegistroConfirmado",
                  "toRetornoRegistroRecusado"}
GRUPO_LIQUIDACAO = {"toRetornoBaixaPorProtesto", "toRetornoBaixaSimples", "toRetornoLiquidado",
                    "toRetornoLiquidadoAposBaixaOuNaoRegistro", "toRetornoTransferenciaCarteira"}
MOTIVOS_REGISTRO = {0: "Outros Motivos", 8: "Nosso Número Inválido", 37: "ódigo para Protesto Inválido",
                    48: "CEP Inválido", 59: "Valor/Percentual da Multa Inválido",
                    107: "Título já se encontra na situação Pretendida"}
MOTIVOS_LIQUIDACAO = {4: "Compensação Eletrônica", 5: "Compensação Convencional", 10: "Comandada Cliente Arquivo",
                      14: "Protestado", 31: "Liquidação em banco correspondente"}
MOTIVOS_TARIFA = {3: "Tarifa de Sustação", 8: "Custas de Protesto",
                  20: "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"}


def tipo_sicoob(cod):
    return TIPOS.get(cod, OUTRAS)


def descricao_lida(cod):
    """The text of a code read: the kind's text when the kind's code is the code read."""
    tipo = tipo_sicoob(cod)
    volta = CODIGO_DO_TIPO.get(tipo, 2)
    if volta == cod and DESCRICOES.get(volta):
        return DESCRICOES[volta]
    return z(cod, 2) + " - Ocorrência sem descrição"


def motivo_sicoob(tipo, m):
    if tipo in GRUPO_REGISTRO:
        tabela = MOTIVOS_REGISTRO
    elif tipo in GRUPO_LIQUIDACAO:
        tabela = MOTIVOS_LIQUIDACAO
    elif tipo == "toRetornoDebitoTarifas":
        tabela = MOTIVOS_TARIFA
    else:
        return ""
    return tabela.get(m, "%02d - Outros Motivos" % m)


# ---------------------------------------------------------------- slips

PESOS = "319731973197319731973"


def dv_sicoob(ced, nn):
    texto = z(digitos(ced["agencia"]), 4) + z(ced["codigo"], 10) + z(nn, 7)
    soma = sum(int(c) * int(p) for c, p in zip(texto, PESOS))
    d = 11 - soma % 11
    return "0" if d >= 10 else str(d)


def boleto_sicoob(ced, t):
    nn = z(seq(t), 7)
    dv = dv_sicoob(ced, nn)
    livre = (t["carteira"] + z(digitos(ced["agencia"]), 4) + z((ced.get("modalidade") or "").strip() or 0, 2) +
             z(ced["codigo"], 7) + (nn + dv)[:8] + z(max(1, int(t.get("parcela") or 0)), 3))
    corpo = "756" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv, nn + "-" + dv)


# ---------------------------------------------------------------- remittances, transcribed

ESP400 = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "ND": "11", "DS": "12"}
ESP240 = {"CH": "01", "DM": "02", "DMI": "03", "DS": "04", "DSI": "05", "DR": "06", "LC": "07", "NCC": "08",
          "NCE": "09", "NCI": "10", "NCR": "11", "NP": "12", "NPR": "13", "TM": "14", "TS": "15", "NS": "16",
          "RC": "17", "FAT": "18", "ND": "19", "AP": "20", "ME": "21", "PC": "22", "NF": "23", "DD": "24",
          "BDP": "32"}


def dias(de, ate):
    return (datetime.date.fromisoformat(ate) - datetime.date.fromisoformat(de)).days


def dias_protesto(t):
    return dias(t["vencimento"], t["data_protesto"]) if t.get("data_protesto") else 0


def quatro_casas(x):
    from decimal import Decimal, ROUND_HALF_EVEN
    return int((Decimal(str(x or 0)) * 10000).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    ag = digitos(ced["agencia"])
    recs = [[(1, 11, "01REMESSA01"), (12, 19, "COBRANÇA"), (20, 26, " " * 7), (27, 30, ag.rjust(4)),
             (31, 31, (ced.get("agencia_digito") or " ")), (32, 40, z(ced["codigo"], 9)), (41, 46, " " * 6),
             (47, 76, maiusculas(ced["nome"][:30].rjust(30))), (77, 94, a("756BANCOOBCED", 18)),
             (95, 100, data(agora, "ddmmyy")), (101, 107, z(d["remessa"], 7)), (108, 394, " " * 287),
             (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        nn = z(seq(t), 7)
        esp = t.get("especie", "DM")
        obs = "".join(m.strip() for m in t.get("mensagem", []))[:40].strip()
        envio_banco = t.get("envio") == "banco"
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, digitos(ced["cnpjcpf"]).rjust(14)), (18, 21, z(ag, 4)),
            (22, 22, ced.get("agencia_digito") or "0"), (23, 30, z(int(digitos(ced["conta"])), 8)),
            (31, 31, ced.get("conta_digito") or " "), (32, 37, "000000"),
            (38, 62, maiusculas(a((t.get("seu_numero") or "").strip(), 25))), (63, 74, z(nn + dv_sicoob(ced, nn), 12)),
            (75, 76, z(max(1, int(t.get("parcela") or 0)), 2)), (77, 78, "00"), (79, 85, " " * 7), (86, 88, "000"),
            (89, 89, "0"), (90, 94, "00000"), (95, 95, "0"), (96, 101, "000000"), (102, 105, " " * 4),
            (106, 106, "2" if ced.get("respon", "cliente") == "cliente" else "1"),
            (107, 108, z(ced.get("modalidade") or 0, 2)), (109, 110, "01"),
            (111, 120, maiusculas(a(t["documento"].strip(), 10))), (121, 126, data(t.get("vencimento"), "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "756"), (143, 146, z(ag, 4)),
            (147, 147, ced.get("agencia_digito") or " "), (148, 149, a(ESP400.get(esp, esp), 2)),
            (150, 150, "1" if t.get("aceite") else "0"), (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 158, z(t.get("instrucao1") or 0, 2)), (159, 160, z(t.get("instrucao2") or 0, 2)),
            (161, 166, z(quatro_casas(t.get("juros")), 6)), (167, 172, z(quatro_casas(t.get("multa")), 6)),
            (173, 173, "1" if envio_banco else "2"), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 193, "9"), (194, 205, "0" * 12), (206, 218, "0" * 13),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "99")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 311, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", ""), 37))),
            (312, 326, maiusculas(a(s.get("bairro"), 15))), (327, 334, a(digitos(s.get("cep")), 8)),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 391, maiusculas(a(obs, 40))), (392, 393, z(dias_protesto(t), 2)), (394, 394, " "),
            (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_240(d):
    ced, agora = d["cedente"], d["agora"]
    cnpj, ag = digitos(ced["cnpjcpf"]), digitos(ced["agencia"])
    agdv, ctdv = ced.get("agencia_digito") or "0", ced.get("conta_digito") or "0"
    ct = z(int(digitos(ced["conta"])), 12)
    recs = [[(1, 3, "756"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 52, a(ced.get("convenio"), 20)), (53, 53, "0"), (54, 57, z(ag, 4)), (58, 58, agdv), (59, 70, ct),
             (71, 71, ctdv), (72, 72, " "), (73, 102, a(ced["nome"], 30)), (103, 132, a("SICOOB", 30)),
             (133, 142, " " * 10), (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")),
             (152, 157, data(agora, "hhnnss")), (158, 163, z(d["remessa"], 6)), (164, 166, "081"),
             (167, 171, "00000"), (172, 240, " " * 69)],
            [(1, 3, "756"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "040"),
             (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, " " * 20), (54, 54, "0"),
             (55, 58, z(ag, 4)), (59, 59, agdv), (60, 71, ct), (72, 72, ctdv), (73, 73, " "),
             (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80), (184, 191, z(d["remessa"], 8)),
             (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]]
    n, total = 0, 0
    for t in d["titulos"]:
        s, msg = t["sacado"], t.get("mensagem", [])
        nn = z(seq(t), 7)
        nosso = z(0, 10) if seq(t) == 0 else z(nn + dv_sicoob(ced, nn), 10)
        texto = "".join(msg).replace("\r", "").replace("\n", "")
        juros = cents(t, "juros") > 0
        cod_mora = "0" if not juros else (t.get("codigo_mora") or
                                          {"": "1", "taxa_mensal": "2"}.get(t.get("codigo_juros", ""), "0"))
        com_juros = cod_mora != "0"
        desc = cents(t, "desconto") > 0 and t.get("data_desconto")
        desc2 = cents(t, "desconto2") > 0 and t.get("data_desconto2")
        multa = float(t.get("multa") or 0) > 0
        dp = dias_protesto(t)
        av = s.get("avalista") or {}
        tipo_av = "0" if not av.get("cnpjcpf") else {"fisica": "1", "juridica": "2"}.get(av.get("pessoa"), "9")
        esp = t.get("especie", "DM")
        cab = lambda k, seg: cabeca_240("756", n + k, seg, "01")
        recs.append(cab(1, "P") + [
            (18, 18, "0"), (19, 22, z(ag, 4)), (23, 23, agdv), (24, 35, ct), (36, 36, ctdv), (37, 37, " "),
            (38, 47, nosso), (48, 49, z(max(1, int(t.get("parcela") or 0)), 2)),
            (50, 51, z(ced.get("modalidade") or 2, 2)), (52, 52, "4"), (53, 57, " " * 5), (58, 58, t["carteira"]),
            (59, 59, "0"), (60, 60, " "),
            (61, 61, {"cliente": "2", "banco_emite": "1", "banco_reemite": "3",
                      "banco_nao_reemite": "4"}[ced.get("respon", "cliente")]),
            (62, 62, "1" if t.get("envio") == "banco" else "2"), (63, 77, a(t["documento"], 15)),
            (78, 85, data(t.get("vencimento"), "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)),
            (101, 105, "00000"), (106, 106, " "), (107, 108, ESP240.get(esp, "99")),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, cod_mora), (119, 126, data(t.get("data_juros"), "ddmmyyyy") if com_juros else "0" * 8),
            (127, 141, z(cents(t, "juros") if com_juros else 0, 15)),
            (142, 142, "2" if t.get("tipo_desconto") == "percentual" else "0"),
            (143, 150, data(t["data_desconto"], "ddmmyyyy") if desc else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero"), 25)),
            (221, 221, "1" if dp > 0 else "3"), (222, 223, z(dp, 2)), (224, 224, "0"), (225, 227, " " * 3),
            (228, 229, "09"), (230, 239, "0" * 10), (240, 240, " ")])
        recs.append(cab(2, "Q") + [
            (18, 18, "1" if len(digitos(s.get("cnpjcpf"))) < 12 else "2"),
            (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)), (34, 73, a(s["nome"], 40)),
            (74, 113, a(" ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")]), 40)),
            (114, 128, a(s.get("bairro"), 15)), (129, 136, z(digitos(s.get("cep")) or 0, 8)),
            (137, 151, a(s.get("cidade"), 15)), (152, 153, a(s.get("uf"), 2)), (154, 154, tipo_av),
            (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)), (170, 199, a(av.get("nome"), 30)),
            (200, 209, " " * 10), (210, 212, "000"), (213, 240, " " * 28)])
        recs.append(cab(3, "R") + [
            (18, 18, "0"),
            (19, 26, data(t["data_desconto2"], "ddmmyyyy") if desc2 else "0" * 8),
            (27, 41, z(cents(t, "desconto2"), 15)), (42, 42, "0"), (43, 50, "0" * 8), (51, 65, "0" * 15),
            (66, 66, ("1" if t.get("multa_fixa") else "2") if multa else "0"),
            (67, 74, data(t.get("data_multa"), "ddmmyyyy") if multa else "0" * 8),
            (75, 89, z(centavos(t.get("multa") or 0) if multa else 0, 15)), (90, 99, " " * 10),
            (100, 139, a(msg[0] if msg else "", 40)), (140, 179, a(msg[1] if len(msg) > 1 else "", 40)),
            (180, 199, " " * 20), (200, 207, data(t.get("data_limite"), "ddmmyyyy")), (208, 210, "000"),
            (211, 215, "00000"), (216, 216, " "), (217, 228, "0" * 12), (229, 230, "  "), (231, 231, "0"),
            (232, 240, " " * 9)])
        recs.append(cab(4, "S") + [(18, 18, "3")] +
                    [(19 + 40 * i, 58 + 40 * i, a(texto[40 * i:40 * i + 40], 40)) for i in range(5)] +
                    [(219, 240, " " * 22)])
        n += 4
        total += centavos(t["valor"])
    k = len(d["titulos"])
    recs.append([(1, 3, "756"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(4 * k + 2, 6)),
                 (24, 29, z(k, 6)), (30, 46, z(total, 17)), (47, 115, "0" * 69), (116, 240, " " * 125)])
    recs.append([(1, 3, "756"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(4 * k + 4, 6)), (30, 35, "000000"), (36, 240, " " * 205)])
    return recs


# ---------------------------------------------------------------- returns

# Reasons each code of the fixture carries (segment T's five two-digit positions), and a
# segment W with its own code and reason after some.
MOTIVOS_FIXTURE = {3: [8, 48], 6: [4], 9: [10], 17: [31], 25: [14], 26: [59], 28: [8, 20, 3], 30: [59],
                   99: [90], 11: [5], 2: [0], 5: [5]}
SEGMENTO_W = {3: (3, "37"), 30: (26, "00")}


def codigos():
    return sorted(TIPOS) + [16, 77]


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj, ag, ct = digitos(ced["cnpjcpf"]), digitos(ced["agencia"]), digitos(ced["conta"])
    linhas, esperado = [], []
    if layout == "400":
        linhas.append(monta([(1, 11, "02RETORNO01"), (12, 19, "COBRANÇA"), (20, 31, " " * 12),
                             (32, 40, z(ced["codigo"], 9)), (41, 46, " " * 6), (47, 76, a(ced["nome"], 30)),
                             (77, 94, a("756BANCOOBCED", 18)), (95, 100, hoje.strftime("%d%m%y")),
                             (101, 107, z(d["arquivo"], 7)), (108, 394, " " * 287), (395, 400, "000001")], 400))
    else:
        linhas.append(monta([(1, 3, "756"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"),
                             (19, 32, z(cnpj, 14)), (33, 52, " " * 20), (53, 57, z(ag, 5)), (58, 58, "0"),
                             (59, 70, z(ct, 12)), (71, 71, ced["conta_digito"]), (72, 72, " "),
                             (73, 102, a(ced["nome"], 30)), (103, 132, a("SICOOB", 30)), (133, 142, " " * 10),
                             (143, 143, "2"), (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"),
                             (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240))
        linhas.append(monta([(1, 3, "756"), (4, 7, "0001"), (8, 8, "1"), (9, 17, " " * 9), (18, 18, "2"),
                             (19, 33, z(cnpj, 15)), (34, 199, " " * 166), (200, 207, hoje.strftime("%d%m%Y")),
                             (208, 240, " " * 33)], 240))
    for i, cod in enumerate(codigos()):
        s = 100 + i
        nn = z(s, 7)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        tipo = tipo_sicoob(cod)
        motivos = MOTIVOS_FIXTURE.get(cod, [])
        mot_cod, mot_txt, liquidacao = [], [], ""
        if layout == "400":
            linhas.append(monta([
                (1, 1, "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 21, z(ag, 4)), (22, 22, ced["agencia_digito"]),
                (23, 30, z(ct, 8)), (31, 31, ced["conta_digito"]), (32, 37, "0" * 6), (38, 62, a("SN%d" % i, 25)),
                (63, 73, z(nn, 11)), (74, 85, " " * 12), (86, 88, "001"), (89, 108, " " * 20), (109, 110, z(cod, 2)),
                (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20),
                (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 175, " " * 10),
                (176, 181, hoje.strftime("%d%m%y") if pago else "000000"), (182, 188, z(250, 7)),
                (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)), (228, 240, z(0, 13)),
                (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
                (280, 292, z(0, 13)), (293, 394, " " * 102), (395, 400, z(len(linhas) + 1, 6))], 400))
        else:
            n = len(linhas) - 1
            campo = "".join(z(m, 2) for m in motivos).ljust(10, "0")
            if cod in (6, 9, 17):
                liquidacao = campo[:2]
            mot_cod = [z(m, 2) for m in motivos if m != 0]
            mot_txt = [motivo_sicoob(tipo, m) for m in motivos if m != 0]
            linhas.append(monta(cabeca_240("756", n, "T", z(cod, 2)) + [
                (18, 39, " " * 22), (40, 46, nn), (47, 57, " " * 11), (58, 58, "1"), (59, 73, a("DOC%d" % i, 15)),
                (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 105, " " * 9),
                (106, 130, a("SN%d" % i, 25)), (131, 132, "09"), (133, 133, "2"), (134, 148, z(cnpj, 15)),
                (149, 188, a("PAGADOR %d" % i, 40)), (189, 198, " " * 10), (199, 213, z(250, 15)),
                (214, 223, campo), (224, 240, " " * 17)], 240))
            linhas.append(monta(cabeca_240("756", n + 1, "U", z(cod, 2)) + [
                (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
                (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8),
                (154, 240, " " * 87)], 240))
            if cod in SEGMENTO_W:
                cod_w, mot_w = SEGMENTO_W[cod]
                linhas.append(monta(cabeca_240("756", n + 2, "W", z(cod_w, 2)) + [
                    (18, 28, " " * 11), (29, 30, mot_w), (31, 240, " " * 210)], 240))
                mot_cod.append(mot_w)
                mot_txt.append(motivo_sicoob(tipo_sicoob(cod_w), int(mot_w)))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida(cod), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": liquidacao})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "756" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append("756" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append("756" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + "0" * 6 + " " * 205)
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_sicoob(ced, t),
              lambda layout, d: registros_400(d) if layout == "400" else registros_240(d), retorno)
