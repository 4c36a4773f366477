#!/usr/bin/env python3
"""The reference of Sicredi (748), written from the bank's published rules and our own
transcription of its layouts; boleto_ref.py sicredi <subcommand> runs it.

  boletos              own number (year, generation code, sequence, modulo-11 digit over
                       the cooperative, post and beneficiary code), barcode with the
                       Sicredi free field and its digit, digitable line
  confere LAYOUT FILE DADOS
                       re-reads a CNAB 400 (types A and C, records 1, 2, 5E, 6, 7) or
                       CNAB 240 (P, Q, R) remittance field by field
  retorno LAYOUT FILE DADOS
                       a return with every occurrence code of the layout and what each
                       title read must hold
"""
import datetime
import json
import sys

from boleto_ref import a, centavos, data, digitos, dias, fator_vencimento, maiusculas, monta, sem_acentos, z
from ref_brasil import barras_de, cents, centesimos, principal, saida_boleto


def mod11_sicredi(texto):
    s, w = 0, 2
    for c in reversed(texto):
        if c.isdigit():
            s += int(c) * w
        w = 2 if w == 9 else w + 1
    r = s % 11
    return 0 if r <= 1 else 11 - r


def ano2(iso):
    return datetime.date.fromisoformat(iso[:10]).strftime("%y") if iso else "99"


def campo_nosso(ced, t):
    """The own number as printed: yy/gsssss-d; empty when the bank assigns it."""
    seq = z(int(digitos(t.get("nosso_numero")) or 0), 5)[-5:]
    if ced.get("respon") == "banco_emite" and seq == "00000":
        return ""
    ger = t.get("geracao", "2")
    texto = digitos(ced["agencia"]).rjust(4, "0") + (ced.get("agencia_digito") or "").rjust(2, "0") + \
        ced["codigo"].rjust(5, "0") + ano2(t.get("data_documento")) + ger + seq
    return ano2(t.get("data_documento")) + "/" + ger + seq + "-" + str(mod11_sicredi(texto))


def nn9(ced, t):
    return digitos(campo_nosso(ced, t)).rjust(9, "0")


def boleto_sicredi(ced, t):
    nn = campo_nosso(ced, t)
    mod = (ced.get("modalidade") or "").strip()
    livre = (mod[:1] or "1") + "1" + digitos(nn) + digitos(ced["agencia"]).rjust(4, "0") + \
        (ced.get("agencia_digito") or "").rjust(2, "0") + digitos(ced["codigo"]).rjust(5, "0") + "10"
    livre += str(mod11_sicredi(livre))
    corpo = "748" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), nn[-1], nn)


INSTRUCAO400 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
                "toRemessaAlterarVencimento": "06", "toRemessaProtestar": "09",
                "toRemessaCancelarInstrucaoProtestoBaixa": "18", "toRemessaCancelarInstrucaoProtesto": "19",
                "toRemessaOutrasOcorrencias": "31"}
MOVIMENTO240 = dict(INSTRUCAO400, toRemessaCancelarInstrucaoProtestoBaixa="10",
                    toRemessaCancelarInstrucaoProtesto="11", toRemessaConcederDesconto="07")
ESPECIE400 = {"DMI": "A", "DR": "B", "NP": "C", "NR": "D", "NS": "E", "RC": "G", "LC": "H", "ND": "I", "DSI": "J",
              "OS": "K"}
ESPECIE240 = {"DMI": "03", "DSI": "05", "DR": "06", "LC": "07", "NP": "12", "NPR": "13", "NS": "16", "RC": "17",
              "ND": "19", "BP": "32"}


def prazo400(t, campo):
    v, p = t.get("vencimento"), t.get(campo)
    if p and v and (datetime.date.fromisoformat(p) - datetime.date.fromisoformat(v)).days >= 3:
        return "06" + z(dias(v, p), 2)
    return "0000"


def data2000(d):
    return data(d, "ddmmyy") if d and d >= "2000-01-01" else "000000"


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    tipo_a = (ced.get("modalidade") or "1").strip() in ("", "1") or not (ced.get("modalidade") or "").strip().isdigit()
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 31, z(ced["codigo"], 5)),
             (32, 45, z(digitos(ced["cnpjcpf"]), 14)), (46, 76, " " * 31), (77, 79, "748"), (80, 94, a("SICREDI", 15)),
             (95, 102, agora[:10].replace("-", "")), (103, 110, " " * 8), (111, 117, z(d["remessa"], 7)),
             (118, 390, " " * 273), (391, 394, "2.00"), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        nn = nn9(ced, t)
        ctl = maiusculas(a(t.get("seu_numero") or t["documento"], 10))
        instr = INSTRUCAO400.get(t.get("ocorrencia"), "01")
        doc = digitos(s.get("cnpjcpf"))
        av = s.get("avalista", {})
        bloco1 = [(57, 62, " " * 6), (63, 70, agora[:10].replace("-", "")), (71, 71, " "), (72, 72, "N"),
                  (73, 73, " "), (74, 74, "B")] if tipo_a else \
            [(57, 57, " "), (58, 58, "B"), (59, 71, " " * 13), (72, 72, "N"), (73, 74, "  ")]
        if tipo_a:
            fim = [(275, 314, maiusculas(a(sem_acentos(",".join([s.get("logradouro", ""), s.get("numero", ""),
                                                                  s.get("bairro", ""), s.get("cidade", ""),
                                                                  s.get("uf", "")])), 40))),
                   (315, 319, "00000"), (320, 325, "000000"), (326, 326, " "), (327, 334, a(digitos(s.get("cep")), 8)),
                   (335, 339, "00000"), (340, 353, a(digitos(av.get("cnpjcpf")), 14)),
                   (354, 394, maiusculas(a(sem_acentos(av.get("nome", "")), 41)))]
        else:
            fim = [(275, 314, maiusculas(a(sem_acentos(",".join([s.get("logradouro", ""), s.get("numero", ""),
                                                                  s.get("bairro", "")])), 40))),
                   (315, 319, "00000"), (320, 325, "000000"), (326, 326, " "), (327, 334, a(digitos(s.get("cep")), 8)),
                   (335, 359, maiusculas(a(sem_acentos(s.get("cidade", "")), 25))), (360, 361, maiusculas(a(s.get("uf"), 2))),
                   (362, 366, "00000"), (367, 394, " " * 28)]
        mora = t.get("codigo_mora", "A")
        recs.append([(1, 1, "1"), (2, 2, "A" if tipo_a else "C"), (3, 3, "A" if tipo_a else " "), (4, 4, "A"),
                     (5, 16, " " * 12), (17, 17, "A"), (18, 18, "B" if t.get("tipo_desconto") == "percentual" else "A"),
                     (19, 19, mora if mora in ("A", "B") else "A"), (20, 47, " " * 28), (48, 56, nn)] + bloco1 + [
            (75, 78, " " * 4), (79, 82, " " * 4), (83, 92, "0" * 10),
            (93, 96, z(centesimos(t.get("multa") or 0), 4)), (97, 108, " " * 12), (109, 110, instr), (111, 120, ctl),
            (121, 126, data(t.get("vencimento"), "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)),
            (140, 148, " " * 9), (149, 149, ESPECIE400.get(t.get("especie", "DM"), "A")),
            (150, 150, ("S" if t.get("aceite") else "N") if tipo_a else " "),
            (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 160, prazo400(t, "data_protesto") if tipo_a else "    "), (161, 173, z(cents(t, "juros"), 13)),
            (174, 179, data2000(t.get("data_desconto"))), (180, 192, z(cents(t, "desconto"), 13)),
            (193, 196, "0000" if tipo_a else "    "),
            (197, 218, ("0" * 9 + z(cents(t, "abatimento"), 13)) if tipo_a else "0" * 22),
            (219, 219, "1" if len(doc) < 12 else "2"), (220, 220, "0" if tipo_a else " "), (221, 234, z(doc or 0, 14)),
            (235, 274, maiusculas(a(sem_acentos(s["nome"]), 40)))] + fim + [(395, 400, z(len(recs) + 1, 6))])
        msg = t.get("mensagem", [])
        if msg and t.get("ocorrencia") != "toRemessaBaixar":
            recs.append([(1, 1, "2"), (2, 12, " " * 11), (13, 21, nn)] +
                        [(22 + 80 * k, 101 + 80 * k, maiusculas(a(msg[k] if k < len(msg) else "", 80))) for k in range(4)] +
                        [(342, 351, ctl), (352, 394, " " * 43), (395, 400, z(len(recs) + 1, 6))])
        inf = t.get("informativo", [])
        for b in range(2):
            if len(inf) <= 4 * b:
                break
            campos = [(1, 2, "5E"), (3, 7, z(ced["codigo"], 5)), (8, 17, ctl if tipo_a else z(nn, 10)), (18, 18, " "),
                      (19, 19, "C" if b == 0 and not tipo_a else "A")]
            for k in range(4):
                n = 4 * b + k
                de = 20 + 82 * k
                campos += [(de, de + 1, z(n + 1, 2)), (de + 2, de + 81, maiusculas(a(inf[n] if n < len(inf) else "", 80)))]
            recs.append(campos + [(348, 394, " " * 47), (395, 400, z(len(recs) + 1, 6))])
        if all((av.get(k) or "").strip() for k in ("nome", "cnpjcpf", "logradouro", "cep", "uf", "cidade")):
            recs.append([(1, 1, "6"), (2, 16, nn.rjust(15)), (17, 26, ctl), (27, 31, "00000"),
                         (32, 45, z(digitos(av["cnpjcpf"]), 14)), (46, 86, maiusculas(a(sem_acentos(av["nome"]), 41))),
                         (87, 131, maiusculas(a(sem_acentos(",".join([av["logradouro"], av.get("numero", ""),
                                                                        av.get("bairro", ""), av.get("complemento", "")])), 45))),
                         (132, 151, maiusculas(a(sem_acentos(av["cidade"]), 20))), (152, 159, a(av["cep"], 8)),
                         (160, 161, maiusculas(a(av["uf"], 2))), (162, 394, " " * 233), (395, 400, z(len(recs) + 1, 6))])
        if cents(t, "desconto2") > 0 and t.get("data_desconto2"):
            recs.append([(1, 1, "7"), (2, 16, nn.rjust(15)), (17, 26, ctl), (27, 40, z(doc or 0, 14)),
                         (41, 54, z(digitos(av.get("cnpjcpf")) or 0, 14)), (55, 60, data2000(t["data_desconto2"])),
                         (61, 73, z(cents(t, "desconto2"), 13)), (74, 79, "000000"), (80, 92, "0" * 13),
                         (93, 394, " " * 302), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 5, "91748"), (6, 10, z(ced["codigo"], 5)), (11, 394, " " * 384), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_240(d):
    ced, agora = d["cedente"], d["agora"]
    cnpj = digitos(ced["cnpjcpf"])
    ag, cc = z(digitos(ced["agencia"]), 5), z(digitos(ced["conta"]), 12)
    hoje = datetime.datetime.fromisoformat(agora)
    recs = [[(1, 8, "74800000"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)), (33, 52, " " * 20),
             (53, 57, ag), (58, 58, " "), (59, 70, cc), (71, 71, ced.get("conta_digito") or "0"), (72, 72, " "),
             (73, 102, maiusculas(a(ced["nome"], 30))), (103, 132, a("SICREDI", 30)), (133, 142, " " * 10),
             (143, 143, "1"), (144, 151, hoje.strftime("%d%m%Y")), (152, 157, hoje.strftime("%H%M%S")),
             (158, 163, z(d["remessa"], 6)), (164, 166, "081"), (167, 171, "01600"), (172, 240, " " * 69)],
            [(1, 3, "748"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "040"),
             (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, " " * 20), (54, 58, ag), (59, 59, " "),
             (60, 71, cc), (72, 72, a(ced.get("conta_digito"), 1)), (73, 73, " "), (74, 103, maiusculas(a(ced["nome"], 30))),
             (104, 183, " " * 80), (184, 191, z(d["remessa"], 8)), (192, 199, hoje.strftime("%d%m%Y")),
             (200, 207, "0" * 8), (208, 240, " " * 33)]]
    for i, t in enumerate(d["titulos"]):
        s = t["sacado"]
        mov = MOVIMENTO240.get(t.get("ocorrencia"), "01")
        prot, dd = "3", 0
        if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
            prot, dd = "1", dias(t["vencimento"], t["data_protesto"])
        juros = cents(t, "juros")
        mora = t.get("codigo_mora") or ("1" if juros > 0 else "3")
        desc = "0" if t.get("tipo_desconto") != "percentual" else "2"
        ddesc = data(t.get("data_desconto"), "ddmmyyyy") if cents(t, "desconto") > 0 and t.get("data_desconto") and \
            t.get("tipo_desconto") in ("valor_data", "percentual") else "0" * 8
        cep = z(digitos(s.get("cep")) or 0, 8)
        end = (s.get("logradouro", "") + (", " + s["numero"] if s.get("numero") else "")).strip()
        av = s.get("avalista", {})
        pes = {"fisica": "1", "juridica": "2"}
        msg = t.get("mensagem", [])
        recs.append([(1, 8, "74800013"), (9, 13, z(3 * i + 1, 5)), (14, 14, "P"), (15, 15, " "), (16, 17, mov),
                     (18, 22, ag), (23, 23, " "), (24, 35, cc), (36, 36, a(ced.get("conta_digito"), 1)), (37, 37, " "),
                     (38, 57, digitos(campo_nosso(ced, t)).ljust(20, "0")), (58, 58, "1"), (59, 59, "1"), (60, 60, "1"),
                     (61, 62, "11" if ced.get("respon") == "banco_emite" else "22"),
                     (63, 77, maiusculas(a(t["documento"], 15))), (78, 85, data(t.get("vencimento"), "ddmmyyyy")),
                     (86, 100, z(centavos(t["valor"]), 15)), (101, 105, "00000"), (106, 106, " "),
                     (107, 108, ESPECIE240.get(t.get("especie", "DM"), "99")), (109, 109, "A" if t.get("aceite") else "N"),
                     (110, 117, data(t.get("data_documento"), "ddmmyyyy")), (118, 118, mora),
                     (119, 126, data(t.get("data_juros"), "ddmmyyyy")), (127, 141, z(juros, 15)), (142, 142, desc),
                     (143, 150, ddesc), (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
                     (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, maiusculas(a(t.get("seu_numero"), 25))),
                     (221, 221, prot), (222, 223, z(dd, 2)), (224, 224, "1"), (225, 227, "060"), (228, 229, "09"),
                     (230, 239, "0" * 10), (240, 240, " ")])
        recs.append([(1, 3, "748"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(3 * i + 2, 5)), (14, 14, "Q"), (15, 15, " "),
                     (16, 17, mov), (18, 18, pes.get(s.get("pessoa", "fisica"), "9")),
                     (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)), (34, 73, maiusculas(a(sem_acentos(s["nome"]), 40))),
                     (74, 113, maiusculas(a(sem_acentos(end), 40))), (114, 128, maiusculas(a(sem_acentos(s.get("bairro", "")), 15))),
                     (129, 133, cep[:5]), (134, 136, cep[5:]), (137, 151, maiusculas(a(sem_acentos(s.get("cidade", "")), 15))),
                     (152, 153, maiusculas((s.get("uf") or "")[:2].rjust(2))),
                     (154, 154, pes.get(av.get("pessoa"), "0") if av else "0"),
                     (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)),
                     (170, 209, maiusculas(a(sem_acentos(av.get("nome", "")), 40))), (210, 212, "000"), (213, 240, " " * 28)])
        d2 = cents(t, "desconto2")
        d3 = cents(t, "desconto3")
        recs.append([(1, 3, "748"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(3 * i + 3, 5)), (14, 14, "R"), (15, 15, " "),
                     (16, 17, mov), (18, 18, "0"), (19, 26, data(t.get("data_desconto2"), "ddmmyyyy") if d2 else "0" * 8),
                     (27, 41, z(d2, 15)), (42, 42, "0"), (43, 50, data(t.get("data_desconto3"), "ddmmyyyy") if d3 else "0" * 8),
                     (51, 65, z(d3, 15)), (66, 66, "2"), (67, 74, data(t.get("data_multa"), "ddmmyyyy")),
                     (75, 89, z(centesimos(t.get("multa") or 0), 15)), (90, 99, " " * 10),
                     (100, 139, maiusculas(a(msg[0] if msg else "", 40))),
                     (140, 179, maiusculas(a(msg[1] if len(msg) > 1 else "", 40))), (180, 199, " " * 20),
                     (200, 207, "0" * 8), (208, 210, "000"), (211, 215, "00000"), (216, 216, " "), (217, 228, "0" * 12),
                     (229, 230, "  "), (231, 231, "0"), (232, 240, " " * 9)])
    n = len(recs)
    recs.append([(1, 3, "748"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(n, 6)), (24, 115, "0" * 92),
                 (116, 240, " " * 125)])
    recs.append([(1, 3, "748"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"), (24, 29, z(n + 2, 6)),
                 (30, 35, "000000"), (36, 240, " " * 205)])
    return recs


# ---------------------------------------------------------------- codes of the returns

TIPOS = {
    "240": {7: "toRetornoRecebimentoInstrucaoConcederDesconto", 8: "toRetornoRecebimentoInstrucaoCancelarDesconto",
            24: "toRetornoRetiradoDeCartorio", 25: "toRetornoBaixaPorProtesto", 26: "toRetornoInstrucaoRejeitada",
            27: "toRetornoAlteracaoUsoCedente", 36: "toRetornoBaixaRejeitada",
            51: "toRetornoTituloDDAReconhecidoPagador", 52: "toRetornoTituloDDANaoReconhecidoPagador",
            91: "toRetornoIntencaoDePagamento"},
    "400": {7: "toRetornoIntencaoDePagamento", 15: "toRetornoLiquidadoEmCartorio",
            24: "toRetornoEntradaRejeitaCEPIrregular", 27: "toRetornoBaixaRejeitada", 29: "toRetornoRejeicaoSacado",
            32: "toRetornoInstrucaoRejeitada", 33: "toRetornoAlteracaoDadosNovaEntrada", 34: "toRetornoRetiradoDeCartorio",
            35: "toRetornoAceiteSacado"},
    "comum": {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 6: "toRetornoLiquidado",
              9: "toRetornoBaixadoViaArquivo", 10: "toRetornoBaixadoInstAgencia",
              12: "toRetornoRecebimentoInstrucaoConcederAbatimento",
              13: "toRetornoRecebimentoInstrucaoCancelarAbatimento",
              14: "toRetornoRecebimentoInstrucaoAlterarVencimento", 17: "toRetornoLiquidadoAposBaixaOuNaoRegistro",
              19: "toRetornoRecebimentoInstrucaoProtestar", 20: "toRetornoRecebimentoInstrucaoSustarProtesto",
              23: "toRetornoEntradaEmCartorio", 28: "toRetornoDebitoTarifas", 30: "toRetornoAlteracaoDadosRejeitados",
              78: "toRetornoConfirmacaoDeRecebimentoDePedidoDeNegativacao",
              79: "toRetornoConfirmacaoDeRecebimentoDePedidoDeExclusaoDeNegativacao",
              80: "toRetornoConfirmacaoDeEntradaDeNegativacao", 81: "toRetornoEntradaDeNegativacaoRejeitada",
              82: "toRetornoConfirmacaoDeExclusaoDeNegativacao", 83: "toRetornoExlusaoDeNegativacaoRejeitada",
              84: "toRetornoExclusaoENegativacaoPorOutrosMotivos",
              85: "toRetornoOcorrenciaInformacionalPorOutrosMotivos"}}
DESCRICOES = {
    "240": {7: "07-Confirmação do Recebimento da Instrução de desconto",
            8: "08-Confirmação do Recebimento do Cancelamento do desconto",
            24: "24-Retirada de Cartório e Manutenção em Carteira", 25: "25-Protestado e Baixado",
            26: "26-Instrução Rejeitada", 27: "27-Confirmação do Pedido de Alteração de Outros Dados",
            36: "36-Baixa Rejeitada", 51: "51-Título Dda Reconhecido Pelo Pagador",
            52: "52-Título Dda não Reconhecido Pelo Pagador", 91: "07-Intenção de pagamento"},
    "400": {7: "07-Intenção de pagamento", 10: "10-Baixado Conforme Instruções da Cooperativa de Crédito",
            15: "15-Liquidação em Cartório", 24: "24-Entrada Rejeitada Por Cep Irregular", 27: "27-Baixa Rejeitada",
            29: "29-Rejeição do Pagador", 32: "32-Instrução Rejeitada",
            33: "33-Confirmação de Pedido de Alteração de Outros Dados",
            34: "34-Retirado de Cartório e Manutenção em Carteira", 35: "35-Aceite do Pagador"},
    "comum": {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 6: "06-Liquidação", 9: "09-Baixa",
              12: "12-Confirmação do Recebimento Instrução de Abatimento",
              13: "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento",
              14: "14-Confirmação do Recebimento Instrução Alteração de Vencimento",
              17: "17-Liquidação após Baixa ou Liquidação Título não Registrado",
              19: "19-Confirmação do Recebimento Instrução de Protesto",
              20: "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto",
              23: "23-Entrada de Título em Cartório", 28: "28-Débito de Tarifas Custas", 30: "30-Alteração Rejeitada",
              78: "78-Confirmação de Recebimento de Pedido de Negativação",
              79: "79-Confirmação de Recebimento de Pedido Exclusão de Negativação",
              80: "80-Confirmação de Entrada de Negativação", 81: "81-Entrada de Negativação Rejeitada",
              82: "82-Confirmação de Exclusão de Negativação", 83: "83-Exclusão de Negativação Rejeitada",
              84: "84-Exclusão de Negativação por Outros Motivos",
              85: "85-Ocorrência Informacional por Outros Motivos"}}
PAGAMENTOS = {"240": (6, 17), "400": (6, 15, 17)}
# The reason "00" of a CNAB 400 title of each kind.
ZERO400 = {"toRetornoBaixadoInstAgencia": "00-Ocorrência aceita, baixado cfe. instruções na agência",
           "toRetornoBaixadoViaArquivo": "00-Ocorrência aceita, baixado automaticamente via arquivo",
           "toRetornoBaixaRejeitada": "00-Ocorrência aceita, baixa rejeitada",
           "toRetornoLiquidado": "00-Ocorrência aceita, liquidação normal",
           "toRetornoLiquidadoAposBaixaOuNaoRegistro": "00-Ocorrência aceita, liquidação após baixa",
           "toRetornoLiquidadoEmCartorio": "00-Ocorrência aceita, liquidação em cartório",
           "toRetornoRecebimentoInstrucaoSustarProtesto": "00-Ocorrência aceita, sustação de protesto",
           "toRetornoRegistroConfirmado": "00-Ocorrência aceita, entrada confirmada"}
COM_TABELA400 = {"toRetornoAlteracaoDadosRejeitados", "toRetornoDebitoTarifas", "toRetornoEntradaEmCartorio",
                 "toRetornoEntradaRejeitaCEPIrregular", "toRetornoInstrucaoRejeitada", "toRetornoRegistroRecusado",
                 "toRetornoExclusaoENegativacaoPorOutrosMotivos", "toRetornoOcorrenciaInformacionalPorOutrosMotivos"}


def tipo(layout, cod):
    return TIPOS[layout].get(cod) or TIPOS["comum"].get(cod) or "toRetornoOutrasOcorrencias"


def descricao(layout, cod):
    return DESCRICOES[layout].get(cod) or DESCRICOES["comum"].get(cod) or "%02d - Ocorrência sem descrição" % cod


def codigos(layout):
    return sorted(set(TIPOS[layout]) | set(TIPOS["comum"]) | {8, 25, 36, 99})


def nosso_retorno(ced, i):
    """A nine-digit own number the bank returns: 26/2 and the sequence 500+i, its digit."""
    return nn9(ced, {"nosso_numero": str(500 + i), "data_documento": "2026-01-10"})


def retorno_sicredi(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = digitos(ced["cnpjcpf"])
    esperado = []
    if layout == "400":
        linhas = [monta([(1, 9, "02RETORNO"), (10, 26, " " * 17), (27, 31, z(ced["codigo"], 5)), (32, 45, z(cnpj, 14)),
                         (46, 76, " " * 31), (77, 79, "748"), (80, 94, a("SICREDI", 15)),
                         (95, 102, hoje.strftime("%Y%m%d")), (103, 110, " " * 8), (111, 117, z(d["arquivo"], 7)),
                         (118, 394, " " * 277), (395, 400, "000001")], 400)]
        for i, cod in enumerate(codigos("400")):
            valor = 10000 + 101 * i
            pago = valor + 40 if cod in PAGAMENTOS["400"] else 0
            venc = datetime.date(2026, 2, 1) + datetime.timedelta(days=i)
            nn = nosso_retorno(ced, i)
            t = tipo("400", cod)
            linhas.append(monta([
                (1, 1, "1"), (2, 13, " " * 12), (14, 14, "A"), (15, 47, " " * 33), (48, 62, nn.ljust(15)),
                (63, 108, " " * 46), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
                (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")),
                (153, 165, z(valor, 13)), (166, 174, " " * 9), (175, 175, "A"), (176, 188, z(190, 13)),
                (189, 227, "0" * 39), (228, 253, "0" * 26), (254, 266, z(pago, 13)),
                (267, 279, z(250 if pago else 0, 13)), (280, 294, "0" * 15), (295, 295, "A"), (296, 318, " " * 23),
                (319, 328, "00" + " " * 8), (329, 336, hoje.strftime("%Y%m%d") if pago else "0" * 8),
                (337, 394, " " * 58), (395, 400, z(len(linhas) + 1, 6))], 400))
            if cod == 19:
                motivos, descs = ["A"], ["A - Aceito"]
            else:
                motivos = ["00"]
                if t in ZERO400:
                    descs = [ZERO400[t]]
                elif t in COM_TABELA400 or t in ("toRetornoRecebimentoInstrucaoProtestar",):
                    descs = ["00 - Outros Motivos"]
                elif t in ("toRetornoEntradaDeNegativacaoRejeitada", "toRetornoExlusaoDeNegativacaoRejeitada"):
                    descs = ["00 - Motivos não identificados"]
                else:
                    descs = ["00 - Motivos não identificados"]
            esperado.append({"tipo": t, "codigo": z(cod, 2), "descricao": descricao("400", cod), "motivos": motivos,
                             "descricoes": descs, "nosso_numero": int(nn), "valor": "%d.%02d" % divmod(valor, 100),
                             "pago": "%d.%02d" % divmod(pago, 100), "vencimento": venc.isoformat(),
                             "documento": "DOC%d" % i, "pagamento": cod in PAGAMENTOS["400"], "liquidacao": ""})
        linhas.append("9" + "2" + "748" + " " * 389 + z(len(linhas) + 1, 6))
        return linhas, esperado
    linhas = [monta([(1, 3, "748"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
                     (33, 37, z(ced["codigo"], 5)), (38, 53, " " * 16), (54, 57, z(digitos(ced["agencia"]), 4)),
                     (58, 58, a(ced.get("agencia_digito"), 1)), (59, 70, z(digitos(ced["conta"]), 12)),
                     (71, 71, a(ced.get("conta_digito"), 1)), (72, 72, " "), (73, 102, a(ced["nome"], 30)),
                     (103, 132, a("SICREDI", 30)), (133, 142, " " * 10), (143, 143, "2"),
                     (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"), (158, 163, z(d["arquivo"], 6)),
                     (164, 240, " " * 77)], 240),
              monta([(1, 3, "748"), (4, 7, "0001"), (8, 8, "1"), (9, 240, " " * 232)], 240)]
    for i, cod in enumerate(codigos("240")):
        valor = 20000 + 37 * i
        pago = valor + 75 if cod in PAGAMENTOS["240"] else 0
        venc = datetime.date(2026, 3, 1) + datetime.timedelta(days=i)
        nn = nosso_retorno(ced, i)
        n = len(linhas) - 1
        cab = lambda k, seg: [(1, 3, "748"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(k, 5)), (14, 14, seg),
                              (15, 15, " "), (16, 17, z(cod, 2))]
        linhas.append(monta(cab(n, "T") + [
            (18, 37, " " * 20), (38, 57, nn[:8].ljust(20)), (58, 58, "1"), (59, 73, a("DOC%d" % i, 15)),
            (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 105, " " * 9),
            (106, 130, a("SN%d" % i, 25)), (131, 132, "  "), (133, 133, "2"), (134, 148, z(cnpj, 15)),
            (149, 188, a("PAGADOR %d" % i, 40)), (189, 198, " " * 10), (199, 213, z(190, 15)), (214, 223, " " * 10),
            (224, 240, " " * 17)], 240))
        linhas.append(monta(cab(n + 1, "U") + [
            (18, 32, z(250 if pago else 0, 15)), (33, 77, "0" * 45), (78, 92, z(pago, 15)), (93, 107, z(pago, 15)),
            (108, 137, "0" * 30), (138, 145, hoje.strftime("%d%m%Y")), (146, 153, "        "),
            (154, 240, " " * 87)], 240))
        esperado.append({"tipo": tipo("240", cod), "codigo": z(cod, 2), "descricao": descricao("240", cod),
                         "motivos": [], "descricoes": [], "nosso_numero": int(nn[:8]),
                         "valor": "%d.%02d" % divmod(valor, 100), "pago": "%d.%02d" % divmod(pago, 100),
                         "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
                         "pagamento": cod in PAGAMENTOS["240"], "liquidacao": ""})
    linhas.append(monta([(1, 3, "748"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(len(linhas), 6)),
                         (24, 240, " " * 217)], 240))
    linhas.append(monta([(1, 3, "748"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                         (24, 29, z(len(linhas) + 1, 6)), (30, 240, " " * 211)], 240))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_sicredi(ced, t),
              lambda layout, d: registros_400(d) if layout == "400" else registros_240(d), retorno_sicredi)
