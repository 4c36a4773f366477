#!/usr/bin/env python3
"""The reference of Uniprime (099), Uniprime Norte PR (084), Cresol SC/RS (237 for
133), Cresol (133), MoneyPlus (274), Banco Alfa (025), Banco Inter (077) and Banco BS2
(218), written from the banks' published rules and our own transcription of their
layouts. Each bank has its module (ref_uniprime.py ...) with the subcommands of
ref_brasil.py: boletos, confere, retorno.

The returns carry every occurrence code the bank lists and one it does not; what each
title read must hold is the code, its text, the reasons, the amounts and dates, and
whether the code is a payment. The kinds the codes read as are checked by the tests'
own tables.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, dias, fator_vencimento, maiusculas, monta, sem_acentos, z
from ref_brasil import barras_de, cabeca_240, carteira_larga, cents, saida_boleto

# ---------------------------------------------------------------- slips


def dv_familia(doc):
    """Modulo 11 with weights 2 to 7: remainder 1 is "P", 0 is "0"."""
    resto = calc(doc, 2, 7, 0, 0)[1]
    return "P" if resto == 1 else "0" if resto == 0 else str(11 - resto)


def nn11(t):
    return z(int(digitos(t.get("nosso_numero")) or 0), 11)


def boleto_familia(banco, ced, t, impresso_com_carteira=True, agencia_numero=False):
    cart = carteira_larga(t["carteira"], 2)
    nn = nn11(t)
    dv = dv_familia(cart + nn)
    ag = z(int(digitos(ced["agencia"])), 4)
    livre = ag + cart + nn + z(int(digitos(ced["conta"])), 7) + "0"
    barras = barras_de(banco + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre)
    return saida_boleto(barras, dv, (cart + "/" if impresso_com_carteira else "") + nn + "-" + dv)


def dv_alfa(cart, nn):
    doc = ("00" if cart in ("11", "21", "31", "41") else cart) + nn
    return str(calc(doc, 2, 7, 0, 0)[2])


def boleto_alfa(ced, t, d=None):
    cart = carteira_larga(t["carteira"], 2)
    nn = nn11(t)
    dv = dv_alfa(cart, nn)
    conta = int(digitos(ced["conta"])[-7:] + ced["conta_digito"])
    livre = z(int(digitos(ced["agencia"])), 4) + z(int(cart), 2) + z(int(nn), 10) + dv + z(conta, 7) + "0"
    barras = barras_de("025" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre)
    return saida_boleto(barras, dv, z(int(nn), 10) + "-" + dv)


def boleto_inter(ced, t, d=None):
    cart = carteira_larga(t["carteira"], 3)
    nn = nn11(t)
    livre = ced["agencia"] + cart + z(int(ced["codigo"]), 7) + nn
    barras = barras_de("077" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre)
    dv = str(calc(cart + nn, 2, 9, 0, 0)[2])
    return saida_boleto(barras, dv, ced["agencia"] + ced["agencia_digito"] + "/" + cart + "/" + nn[:10] + "-" + nn[10])


def dv_bs2(nn):
    resto = calc(nn, 2, 9, 0, 0)[1]
    return "1" if resto <= 1 else str(11 - resto)


def boleto_bs2(ced, t, d=None):
    nn = nn11(t)
    impresso = nn[1:] + dv_bs2(nn)
    livre = "001" + z(int(ced["codigo"]), 10) + impresso + "8"
    barras = barras_de("218" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre)
    return saida_boleto(barras, dv_bs2(nn), impresso)


# ---------------------------------------------------------------- remittances

def pessoa400(s):
    return {"fisica": "01", "juridica": "02"}.get(s.get("pessoa"), "99")


def cep8(s):
    d = digitos(s.get("cep"))
    assert len(d.lstrip("0")) <= 8, d
    return z(int(d or 0), 8)


def nn_familia(ced, t, cart):
    """Own number and digit of the family's CNAB 400 records."""
    if not t.get("nosso_numero"):
        return "0" * 11, "0"
    nn = nn11(t)
    if ced.get("respon") == "banco_emite" and int(nn) == 0:
        return "0" * 11, "0"
    return nn, dv_familia(cart + nn)


# Kinds by the names the component gives them (toRemessaCancelarInstrucaoProtestoBaixa is
# the family's "sustar protesto e baixar").
OCORRENCIA_UNIPRIME = {"toRemessaBaixar": "02", "toRemessaProtestar": "09",
                       "toRemessaCancelarInstrucaoProtestoBaixa": "18", "toRemessaConcederAbatimento": "04"}
OCORRENCIA_CRESOL = dict(OCORRENCIA_UNIPRIME, toRemessaCancelarInstrucaoProtestoBaixa="10")
ESPECIE_UNIPRIME = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "REC": "05", "LC": "10", "ND": "11", "DS": "12",
                    "Outros": "99"}
ESPECIE_CRESOL = {"CH": "01", "DM": "02", "DS": "04", "DR": "06", "LC": "07", "NP": "12", "RC": "17", "ND": "19",
                  "WR": "26", "DE": "27", "DAM": "28", "DU": "29", "EC": "30", "OU": "99"}


def especie(t, tabela):
    e = t.get("especie", "DM")
    return tabela.get(e.strip(), e)


def mensagem_zero(t):
    m = t.get("mensagem", [])
    return m[0] if "".join(m) else ""


def cabecalho_400(banco, codigo, nome_cedente, nome_banco, agora, remessa, sistema, uso=None):
    return [(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, codigo),
            (47, 76, nome_cedente), (77, 79, banco), (80, 94, a(nome_banco, 15)),
            (95, 100, data(agora, "ddmmyy"))] + sistema + [(111, 117, z(remessa, 7)), (118, 394, " " * 277),
                                                           (395, 400, "000001")]


def mensagem_registro(t, cart, ag, ct, cdig, nn, dv, seq, meio):
    m = t.get("mensagem", [])
    linhas = [maiusculas(a(sem_acentos(m[i]) if i < len(m) else "", 80)) for i in range(1, 5)]
    return [(1, 1, "2"), (2, 81, linhas[0]), (82, 161, linhas[1]), (162, 241, linhas[2]), (242, 321, linhas[3])] + \
        meio + [(367, 369, z(cart, 3)), (370, 374, ag), (375, 381, ct), (382, 382, cdig), (383, 393, nn),
                (394, 394, dv), (395, 400, z(seq, 6))]


def registros_uniprime(layout, d, norte=False):
    ced, agora = d["cedente"], d["agora"]
    banco = "084" if norte else "099"
    recs = [cabecalho_400(banco, z(int(ced["codigo"]), 20), maiusculas(a(ced["nome"], 30)), "UNIPRIME", agora,
                          d["remessa"], [(101, 108, " " * 8), (109, 110, "MX")])]
    ag, ct = z(int(digitos(ced["agencia"])), 5), z(int(digitos(ced["conta"])), 7)
    for t in d["titulos"]:
        s = t["sacado"]
        cart = carteira_larga(t["carteira"], 2)
        nn, dv = nn_familia(ced, t, cart)
        mov = OCORRENCIA_UNIPRIME.get(t.get("ocorrencia"), "01")
        multa = centavos(t.get("multa") or "0")
        if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
            instr = "06" + z(dias(t["vencimento"], t["data_protesto"]), 2)
        elif mov == "31":
            instr = "9999"
        else:
            instr = z(int(t.get("instrucao1") or 0), 2) + z(int(t.get("instrucao2") or 0), 2)
        comum = [(1, 1, "1"), (2, 20, " " * 19), (21, 21, "0"), (22, 24, z(int(cart), 3)), (25, 29, ag),
                 (30, 36, ct), (37, 37, ced["conta_digito"]), (38, 62, maiusculas(a(t.get("seu_numero", ""), 25))),
                 (63, 65, banco if norte else "000"), (66, 66, "2" if multa else "0"), (67, 70, z(multa, 4)),
                 (71, 81, nn), (82, 82, dv)]
        emite = "1" if ced.get("respon") else "2"
        pessoa, doc = pessoa400(s), z(digitos(s.get("cnpjcpf")) or 0, 14)
        if norte:
            campos = comum + [
                (83, 92, " " * 10), (93, 93, emite), (94, 108, " " * 15), (109, 110, mov),
                (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t.get("vencimento"), "ddmmyy")),
                (127, 139, z(centavos(t["valor"]), 13)), (140, 147, " " * 8),
                (148, 149, maiusculas(a(especie(t, ESPECIE_UNIPRIME), 2))), (150, 150, "N"),
                (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, "0000"),
                (161, 173, z(cents(t, "juros"), 13)), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
                (180, 192, z(cents(t, "desconto"), 13)), (193, 205, " " * 13), (206, 218, z(cents(t, "abatimento"), 13)),
                (219, 220, pessoa), (221, 234, doc), (235, 274, maiusculas(a(s["nome"], 40))),
                (275, 314, maiusculas(a(" ".join([s.get("logradouro", ""), s.get("numero", ""),
                                                   s.get("complemento", "")]), 40))),
                (315, 326, " " * 12), (327, 334, cep8(s)), (335, 354, maiusculas(a(s.get("bairro", ""), 20))),
                (355, 392, maiusculas(a(s.get("cidade", ""), 38))), (393, 394, maiusculas(a(s.get("uf", ""), 2))),
                (395, 400, z(len(recs) + 1, 6))]
        else:
            campos = comum + [
                (83, 92, z(cents(t, "desconto_dia"), 10)), (93, 93, emite), (94, 105, " " * 12), (106, 106, "2"),
                (107, 108, "  "), (109, 110, mov), (111, 120, maiusculas(a(t["documento"], 10))),
                (121, 126, data(t.get("vencimento"), "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)),
                (140, 147, "0" * 8), (148, 149, maiusculas(a(especie(t, ESPECIE_UNIPRIME), 2))), (150, 150, "N"),
                (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, instr),
                (161, 173, z(cents(t, "juros"), 13)), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
                (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
                (206, 218, z(cents(t, "abatimento"), 13)), (219, 220, pessoa), (221, 234, doc),
                (235, 274, maiusculas(a(s["nome"], 40))),
                (275, 314, maiusculas(a(" ".join([s.get(k, "") for k in ("logradouro", "numero", "bairro", "cidade",
                                                                           "uf")]), 40))),
                (315, 326, " " * 12), (327, 334, cep8(s)), (335, 394, maiusculas(a(mensagem_zero(t), 60))),
                (395, 400, z(len(recs) + 1, 6))]
        recs.append(campos)
        if len(t.get("mensagem", [])) > 1:
            recs.append(mensagem_registro(t, int(cart), ag, ct, ced["conta_digito"], nn, dv, len(recs) + 1,
                                          [(322, 366, " " * 45)]))
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_cresol_400(d, banco, nome):
    ced, agora = d["cedente"], d["agora"]
    recs = [cabecalho_400(banco, z(int(digitos(ced["convenio"])), 20), maiusculas(ced["nome"][:30].rjust(30)), nome,
                          agora, d["remessa"], [(101, 110, " " * 10)])]
    ag, ct = z(int(digitos(ced["agencia"])), 5), z(int(digitos(ced["conta"])), 7)
    for t in d["titulos"]:
        s = t["sacado"]
        cart = carteira_larga(t["carteira"], 2)
        nn, dv = nn_familia(ced, t, cart)
        from decimal import Decimal, ROUND_HALF_EVEN
        multa = Decimal(t.get("multa") or "0")
        if t.get("multa_fixa"):
            multa = multa / Decimal(t["valor"]) * 100 if Decimal(t["valor"]) > 0 else Decimal(0)
        multa100 = int((multa * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))
        recs.append([
            (1, 1, "1"), (2, 20, " " * 19), (21, 21, "0"), (22, 24, z(int(cart), 3)), (25, 29, ag), (30, 36, ct),
            (37, 37, ced["conta_digito"]), (38, 62, maiusculas(a(t.get("seu_numero", ""), 25))), (63, 65, "   "),
            (66, 66, "2" if t.get("multa") else "0"), (67, 70, z(multa100, 4)), (71, 81, nn), (82, 82, dv),
            (83, 92, " " * 10), (93, 93, "1" if ced.get("respon") else "2"), (94, 105, " " * 12), (106, 106, "2"),
            (107, 108, "  "), (109, 110, OCORRENCIA_CRESOL.get(t.get("ocorrencia"), "01")),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t.get("vencimento"), "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 147, " " * 8),
            (148, 149, maiusculas(a(especie(t, ESPECIE_CRESOL), 2))), (150, 150, " "),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, " " * 4),
            (161, 173, z(cents(t, "juros"), 13)), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
            (206, 218, z(cents(t, "abatimento"), 13)), (219, 220, pessoa400(s)),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(" ".join([s.get(k, "") for k in ("logradouro", "numero", "bairro", "cidade",
                                                                       "uf")]), 40))),
            (315, 326, " " * 12), (327, 334, cep8(s)), (335, 394, " " * 60), (395, 400, z(len(recs) + 1, 6))])
        if len(t.get("mensagem", [])) > 1:
            recs.append(mensagem_registro(t, int(cart), ag, ct, ced["conta_digito"], nn, dv, len(recs) + 1,
                                          [(322, 359, "0" * 38), (360, 366, " " * 7)]))
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def cabecalhos_240(d, banco, nome, versoes, densidade):
    """The generic file and lot headers (bank, beneficiary, versions, density)."""
    ced, agora, n = d["cedente"], d["agora"], d["remessa"]
    doc = digitos(ced["cnpjcpf"])
    ag = z(int(digitos(ced["agencia"])), 5)
    conta = [(59, 70, z(int(digitos(ced["conta"])), 12)), (71, 71, ced["conta_digito"]), (72, 72, " ")]
    arq = [(1, 3, banco), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(doc, 14)),
           (33, 52, z(int(digitos(ced.get("convenio")) or 0), 20)), (53, 57, ag), (58, 58, ced["agencia_digito"])] + \
        conta + [(73, 102, a(ced["nome"], 30)), (103, 132, a(nome, 30)),
                 (133, 142, " " * 10), (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")),
                 (152, 157, data(agora, "hhnnss")), (158, 163, z(n, 6)), (164, 166, z(versoes[0], 3)),
                 (167, 171, densidade), (172, 191, " " * 20), (192, 211, a("REMESSA-PRODUCAO", 20)),
                 (212, 240, " " * 29)]
    lote = [(1, 3, banco), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "),
            (14, 16, z(versoes[1], 3)), (17, 17, " "), (18, 18, "2"), (19, 33, z(doc, 15)),
            (34, 53, z(int(digitos(ced.get("convenio")) or 0), 20)), (54, 58, ag), (59, 59, ced["agencia_digito"]),
            (60, 71, z(int(digitos(ced["conta"])), 12)), (72, 72, ced["conta_digito"]), (73, 73, " "),
            (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80), (184, 191, z(n, 8)),
            (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]
    return [arq, lote]


def trailers_240(banco, registros):
    return [[(1, 3, banco), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(registros + 2, 6)),
             (24, 29, "0" * 6), (30, 46, "0" * 17), (47, 115, "0" * 69), (116, 240, " " * 125)],
            [(1, 3, banco), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
             (24, 29, z(registros + 4, 6)), (30, 35, "0" * 6), (36, 240, " " * 205)]]


def registros_cresol_240(d):
    ced = d["cedente"]
    recs = cabecalhos_240(d, "133", "Cresol", (84, 42), "00000")
    seq = 0
    for t in d["titulos"]:
        s = t["sacado"]
        cart = carteira_larga(t["carteira"], 2)
        nn = nn11(t)
        campo_nn = "0" * 12 if int(nn) == 0 else (nn + dv_familia(cart + nn)).rjust(12, "0")
        mov = {"toRemessaBaixar": "02", "toRemessaProtestar": "09"}.get(t.get("ocorrencia"), "01")
        esp = {"CH": "01", "DM": "02", "DMI": "02", "DS": "04", "DSI": "04", "DR": "06", "LC": "07", "NP": "12",
               "RC": "17", "ND": "19", "BDP": "32"}.get(t.get("especie", "DM"), "99")
        juros = cents(t, "juros")
        cod_mora = t.get("codigo_mora") or "0"
        if juros and not t.get("codigo_mora") and t.get("codigo_juros") == "taxa_mensal":
            cod_mora = "1"
        if not juros:
            cod_mora = "0"
        data_mora = data(t.get("data_juros"), "ddmmyyyy") if juros else "0" * 8
        desc = cents(t, "desconto")
        dias_p = dias(t["vencimento"], t["data_protesto"]) if t.get("data_protesto") else 0
        emite = {"banco_emite": "1", "banco_reemite": "3", "banco_nao_reemite": "4"}.get(ced.get("respon"), "2")
        seq += 1
        recs.append(cabeca_240("133", seq, "P", mov) + [
            (18, 22, z(int(digitos(ced["agencia"])), 5)), (23, 23, "0"), (24, 35, z(int(digitos(ced["conta"])), 12)),
            (36, 36, ced["conta_digito"]), (37, 37, " "), (38, 45, "0" * 8), (46, 57, campo_nn), (58, 58, cart[0]),
            (59, 60, "00"), (61, 61, emite), (62, 62, "1" if ced.get("respon") else "2"),
            (63, 77, a(t["documento"], 15)), (78, 85, data(t.get("vencimento"), "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 105, "00000"), (106, 106, " "), (107, 108, esp),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, cod_mora), (119, 126, data_mora), (127, 141, z(juros, 15)),
            (142, 142, "2" if t.get("tipo_desconto") == "percentual" else "0"),
            (143, 150, data(t["data_desconto"], "ddmmyyyy") if desc and t.get("data_desconto") else "0" * 8),
            (151, 165, z(desc, 15)), (166, 180, z(cents(t, "iof"), 15)), (181, 195, z(cents(t, "abatimento"), 15)),
            (196, 220, a(t.get("seu_numero", ""), 25)), (221, 221, "1" if dias_p else "3"), (222, 223, z(dias_p, 2)),
            (224, 224, "0"), (225, 227, "   "), (228, 229, "09"), (230, 240, "0" * 10 + " ")])
        seq += 1
        doc = digitos(s.get("cnpjcpf"))
        recs.append(cabeca_240("133", seq, "Q", mov) + [
            (18, 18, "1" if len(doc) <= 11 else "2"), (19, 33, z(doc or 0, 15)), (34, 73, a(s["nome"], 40)),
            (74, 113, a(" ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")]), 40)),
            (114, 128, a(s.get("bairro", ""), 15)), (129, 136, cep8(s)), (137, 151, a(s.get("cidade", ""), 15)),
            (152, 153, a(s.get("uf", ""), 2)), (154, 154, "0"), (155, 169, "0" * 15), (170, 209, " " * 40),
            (210, 212, "000"), (213, 240, " " * 28)])
    return recs + trailers_240("133", seq)


ESPECIE_BASE_400 = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "REC": "05", "LC": "10", "ND": "11", "DS": "12",
                    "OU": "99"}
ESPECIE_BASE_240 = ["CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS",
                    "NS", "RC", "FAT", "ND", "AP", "ME", "PC", "NF", "DD", "CPR"]


def registros_moneyplus(layout, d):
    ced, agora = d["cedente"], d["agora"]
    if layout == "400":
        recs = [cabecalho_400("274", z(int(ced["codigo"]), 20), maiusculas(a(ced["nome"], 30)), "MONEYPLUS", agora,
                              d["remessa"], [(101, 107, " " * 7), (108, 110, " MX")])]
        for t in d["titulos"]:
            s = t["sacado"]
            cart = carteira_larga(t["carteira"], 2)
            nn, dv = nn_familia(ced, t, cart) if t.get("nosso_numero") else ("0" * 11, "0")
            if ced.get("respon") == "banco_emite":
                nn, dv = "0" * 11, "0"
            from decimal import Decimal, ROUND_HALF_EVEN
            multa = Decimal(t.get("multa") or "0")
            if t.get("multa_fixa"):
                multa = multa / Decimal(t["valor"]) * 100
            i1, i2 = z(int(t.get("instrucao1") or 0), 2), z(int(t.get("instrucao2") or 0), 2)
            if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
                instr = ("06" if i1 == "00" else i1) + z(dias(t["vencimento"], t["data_protesto"]), 2)
            elif t.get("data_baixa") and t["data_baixa"] > t["vencimento"]:
                instr = i2 + z(dias(t["vencimento"], t["data_baixa"]), 2)
            else:
                instr = i1 + i2
            e = t.get("especie", "DM")
            recs.append([
                (1, 1, "1"), (2, 20, "0" * 19), (21, 21, "0"), (22, 24, z(int(cart), 3)),
                (25, 29, z(int(digitos(ced["agencia"])), 5)), (30, 36, z(int(digitos(ced["conta"])), 7)),
                (37, 37, ced["conta_digito"]), (38, 62, maiusculas(a(t.get("seu_numero", ""), 25))), (63, 65, "000"),
                (66, 66, "2" if t.get("multa") else "0"),
                (67, 70, z(int((multa * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)), 4)), (71, 81, nn),
                (82, 82, dv), (83, 92, z(cents(t, "desconto_dia"), 10)), (93, 93, "1" if ced.get("respon") else "2"),
                (94, 105, " " * 12), (106, 106, "2"), (107, 108, "  "),
                (109, 110, OCORRENCIA_UNIPRIME.get(t.get("ocorrencia"), "01")),
                (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t.get("vencimento"), "ddmmyy")),
                (127, 139, z(centavos(t["valor"]), 13)), (140, 147, "0" * 8),
                (148, 149, maiusculas(a(ESPECIE_BASE_400.get(e.strip().upper(), e), 2))), (150, 150, "N"),
                (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, instr),
                (161, 173, z(cents(t, "juros"), 13)), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
                (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
                (206, 218, z(cents(t, "abatimento"), 13)), (219, 220, pessoa400(s)),
                (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
                (275, 314, maiusculas(a(" ".join([s.get("logradouro", ""), s.get("numero", ""),
                                                   s.get("complemento", "")]), 40))),
                (315, 326, " " * 12), (327, 334, cep8(s)), (335, 394, maiusculas(a(mensagem_zero(t), 60))),
                (395, 400, z(len(recs) + 1, 6))])
            if len(t.get("mensagem", [])) > 1:
                recs.append(mensagem_registro(t, int(cart), z(int(digitos(ced["agencia"])), 5),
                                              z(int(digitos(ced["conta"])), 7), ced["conta_digito"], nn, dv,
                                              len(recs) + 1, [(322, 359, "0" * 38), (360, 366, " " * 7)]))
        recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
        return recs
    recs = cabecalhos_240(d, "274", "MONEYPLUS", (84, 42), "06250")
    for n, t in enumerate(d["titulos"]):
        s = t["sacado"]
        cart = carteira_larga(t["carteira"], 2)
        nn = nn11(t)
        mov = {"toRemessaBaixar": "02", "toRemessaProtestar": "09", "toRemessaConcederDesconto": "07"}.get(
            t.get("ocorrencia"), "01")
        juros, desc = cents(t, "juros"), cents(t, "desconto")
        cod_juros = "2" if t.get("codigo_juros") == "taxa_mensal" else "1" if juros else "3"
        dias_p = dias(t["vencimento"], t["data_protesto"]) if t.get("data_protesto") else 0
        baixa = t.get("data_baixa") and t["data_baixa"] > t["vencimento"]
        e = t.get("especie", "DM").strip().upper()
        esp = z(ESPECIE_BASE_240.index(e) + 1, 2) if e in ESPECIE_BASE_240 else "99"
        recs.append(cabeca_240("274", 3 * n + 1, "P", mov) + [
            (18, 22, z(int(digitos(ced["agencia"])), 5)), (23, 23, ced["agencia_digito"]),
            (24, 35, z(int(digitos(ced["conta"])), 12)), (36, 36, ced["conta_digito"]), (37, 37, " "),
            (38, 40, z(int(cart), 3)), (41, 45, "00000"), (46, 56, nn), (57, 57, dv_familia(cart + nn)),
            (58, 58, "1"), (59, 60, "11"), (61, 62, "11" if ced.get("respon") == "banco_emite" else "22"),
            (63, 77, a(t["documento"], 15)), (78, 85, data(t.get("vencimento"), "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 105, "00000"), (106, 106, "0"), (107, 108, esp),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, cod_juros),
            (119, 126, data(t["data_juros"], "ddmmyyyy") if juros and t.get("data_juros") else "0" * 8),
            (127, 141, z(juros, 15)), (142, 142, "2" if t.get("tipo_desconto") == "percentual" and desc else
                                        "1" if desc else "0"),
            (143, 150, data(t["data_desconto"], "ddmmyyyy") if desc and t.get("data_desconto") else "0" * 8),
            (151, 165, z(desc, 15)), (166, 180, z(cents(t, "iof"), 15)), (181, 195, z(cents(t, "abatimento"), 15)),
            (196, 220, a(t.get("seu_numero") or t["documento"], 25)), (221, 221, "1" if dias_p else "3"),
            (222, 223, z(dias_p, 2)), (224, 224, "1" if baixa else "2"),
            (225, 227, z(dias(t["vencimento"], t["data_baixa"]) if baixa else 0, 3)), (228, 229, "09"),
            (230, 239, "0" * 10), (240, 240, " ")])
        cep = cep8(s)
        recs.append(cabeca_240("274", 3 * n + 2, "Q", mov) + [
            (18, 18, "2" if s.get("pessoa") == "juridica" else "1"), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, a(s["nome"], 40)),
            (74, 113, a(" ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")]), 40)),
            (114, 128, a(s.get("bairro", ""), 15)), (129, 133, cep[:5]), (134, 136, cep[5:]),
            (137, 151, a(s.get("cidade", ""), 15)), (152, 153, a(s.get("uf", ""), 2)), (154, 154, "0"),
            (155, 169, "0" * 15), (170, 209, " " * 40), (210, 212, "000"), (213, 240, " " * 28)])
        multa = t.get("multa")
        fim_multa = data(t.get("data_multa") or (datetime.date.fromisoformat(t["vencimento"]) +
                                                 datetime.timedelta(days=1)).isoformat(), "ddmmyyyy")
        recs.append(cabeca_240("274", 3 * n + 3, "R", mov) + [
            (18, 18, "0"), (19, 41, "0" * 23), (42, 42, "0"), (43, 65, "0" * 23), (66, 66, "2" if multa else "0"),
            (67, 74, fim_multa if multa else "0" * 8), (75, 89, z(centavos(multa or "0"), 15)),
            (90, 199, " " * 110), (200, 215, "0" * 16), (216, 216, " "), (217, 228, "0" * 12), (229, 230, "  "),
            (231, 231, "3"), (232, 240, " " * 9)])
    return recs + trailers_240("274", 3 * len(d["titulos"]))


def registros_alfa(layout, d):
    ced, agora = d["cedente"], d["agora"]
    recs = [cabecalho_400("025", z(int(ced["codigo"]), 20), maiusculas(a(ced["nome"], 30)), "BANCO ALFA S.A.", agora,
                          d["remessa"], [(101, 107, " " * 7), (108, 110, " 32")])]
    ag, ct = z(int(digitos(ced["agencia"])), 5), z(int(digitos(ced["conta"])), 7)
    for t in d["titulos"]:
        s, av = t["sacado"], t["sacado"].get("avalista", {})
        cart = carteira_larga(t["carteira"], 2)
        if ced.get("respon") == "banco_emite":
            nn, dv = "0" * 11, "0"
        else:
            nn = nn11(t)
            dv = dv_alfa(cart, nn) if t.get("nosso_numero") else "0"
        i1, i2 = z(int(t.get("instrucao1") or 0), 2), z(int(t.get("instrucao2") or 0), 2)
        if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
            instr = ("06" if i1 == "00" else i1) + z(dias(t["vencimento"], t["data_protesto"]), 2)
        else:
            instr = i1 + i2
        desc = cents(t, "desconto")
        recs.append([
            (1, 1, "1"), (2, 20, " " * 19), (21, 21, "0"), (22, 24, z(int(cart), 3)), (25, 29, ag), (30, 36, ct),
            (37, 37, ced["conta_digito"]), (38, 62, maiusculas(a(t.get("seu_numero", ""), 25))), (63, 65, "025"),
            (66, 70, "0" * 5), (71, 81, nn), (82, 82, dv), (83, 92, z(cents(t, "desconto_dia"), 10)),
            (93, 93, "1" if ced.get("respon") else "2"), (94, 94, " "), (95, 104, " " * 10), (105, 108, " " * 4),
            (109, 110, {"toRemessaBaixar": "02", "toRemessaProtestar": "09"}.get(t.get("ocorrencia"), "01")),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t.get("vencimento"), "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 147, "0" * 8),
            (148, 149, {"DM": "01", "NP": "02", "RC": "03", "NS": "04", "CH": "05"}.get(t.get("especie", "DM"), "99")),
            (150, 150, "A" if t.get("aceite") else "N"), (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 160, instr), (161, 173, z(cents(t, "juros"), 13)),
            (174, 179, data(t["data_desconto"], "ddmmyy") if desc and t.get("data_desconto") else "0" * 6),
            (180, 192, z(desc, 13)), (193, 205, z(cents(t, "iof"), 13)), (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, pessoa400(s)), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", "") + " " +
                                    s.get("complemento", ""), 40))),
            (315, 326, " " * 12), (327, 334, cep8(s)), (335, 349, z(digitos(av.get("cnpjcpf")) or 0, 15)),
            (350, 351, "  "), (352, 394, maiusculas(a(av.get("nome", ""), 43))), (395, 400, z(len(recs) + 1, 6))])
        if len(t.get("mensagem", [])) > 1:
            recs.append(mensagem_registro(t, int(cart), ag, ct, ced["conta_digito"], nn, dv, len(recs) + 1,
                                          [(322, 366, " " * 45)]))
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_inter(layout, d):
    ced, agora = d["cedente"], d["agora"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, " " * 20),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "077"), (80, 94, a("INTER", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 110, " " * 10), (111, 117, z(d["remessa"], 7)),
             (118, 394, " " * 277), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        multa = centavos(t.get("multa") or "0")
        fixa = t.get("multa_fixa")
        juros = cents(t, "juros")
        cod_juros = "0" if not juros else "1" if t.get("codigo_juros", "valor_dia") == "valor_dia" else "2"
        limite = 0
        if t.get("data_limite"):
            n = dias(t["vencimento"], t["data_limite"])
            limite = n if n in (30, 60) else 0
        desc = cents(t, "desconto")
        e = t.get("especie", "DM")
        ender = " ".join(sem_acentos(" ".join(s.get(k, "") for k in ("logradouro", "numero", "complemento", "bairro",
                                                                       "cidade", "uf"))).split())
        recs.append([
            (1, 1, "1"), (2, 20, " " * 19), (21, 27, "1120001"),
            (28, 37, z(int(digitos(ced["conta"]) + ced["conta_digito"]), 10)),
            (38, 62, maiusculas(a(t.get("seu_numero", ""), 25))), (63, 65, "   "),
            (66, 66, "0" if not multa else "1" if fixa else "2"), (67, 79, z(multa if fixa else 0, 13)),
            (80, 83, z(0 if fixa else multa, 4)),
            (84, 89, data(t.get("data_multa"), "ddmmyy") if multa else "0" * 6), (90, 100, "0" * 11),
            (101, 108, " " * 8), (109, 110, "01"), (111, 120, maiusculas(a(t["documento"], 10))),
            (121, 126, data(t.get("vencimento"), "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)),
            (140, 141, z(limite, 2)), (142, 147, " " * 6), (148, 149, "99" if e == "DM" else e.rjust(2)[:2]),
            (150, 150, "N"), (151, 159, " " * 9), (160, 160, cod_juros),
            (161, 173, z(juros if cod_juros == "1" else 0, 13)), (174, 177, z(juros if cod_juros == "2" else 0, 4)),
            (178, 183, data(t["data_juros"], "ddmmyy") if juros and t.get("data_juros") else "0" * 6),
            (184, 184, {"percentual": "4"}.get(t.get("tipo_desconto"), "0")), (185, 197, z(desc, 13)),
            (198, 201, "0000"), (202, 207, data(t["data_desconto"], "ddmmyy") if desc and t.get("data_desconto")
                                else "0" * 6),
            (208, 220, z(cents(t, "abatimento"), 13)), (221, 222, pessoa400(s)),
            (223, 236, z(digitos(s.get("cnpjcpf")) or 0, 14)), (237, 276, maiusculas(a(sem_acentos(s["nome"]), 40))),
            (277, 316, maiusculas(a(ender, 40))), (317, 324, cep8(s)),
            (325, 394, maiusculas(a("".join(m + " " for m in t.get("mensagem", []))[:70], 70))),
            (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 7, z(len(recs) - 1, 6)), (8, 394, " " * 387), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_bs2(layout, d):
    ced, agora = d["cedente"], d["agora"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 40, a(digitos(ced["cnpjcpf"]), 14)),
             (41, 46, " " * 6), (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "218"), (80, 94, a("BS2", 15)),
             (95, 102, data(agora, "ddmmyyyy")), (103, 111, "0" * 9), (112, 119, " " * 8), (120, 122, "000"),
             (123, 286, " " * 164), (287, 289, "001"), (290, 389, " " * 100), (390, 394, z(d["remessa"], 5)),
             (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        nn = nn11(t)
        desc = cents(t, "desconto")
        venc = datetime.date.fromisoformat(t["vencimento"])
        recs.append([
            (1, 1, "1"), (2, 11, "0" * 10), (12, 16, " " * 5), (17, 17, "2"), (18, 31, z(digitos(ced["cnpjcpf"]), 14)),
            (32, 34, "   "), (35, 59, "0" * 25), (60, 70, nn[1:] + dv_bs2(nn)), (71, 80, "0" * 10), (81, 107, " " * 27),
            (108, 109, "21"), (110, 111, "09" if t.get("ocorrencia") == "toRemessaBaixar" else "01"),
            (112, 121, maiusculas(t["documento"].strip().rjust(10, "0")[:10])), (122, 129, data(t["vencimento"], "ddmmyyyy")),
            (130, 142, z(centavos(t["valor"]), 13)), (143, 147, " " * 5), (148, 150, "09N"),
            (151, 158, data(t.get("data_documento"), "ddmmyyyy")), (159, 160, "  "), (161, 161, "0"),
            (162, 173, z(cents(t, "juros"), 12)),
            (174, 181, data(t.get("data_desconto"), "ddmmyyyy") if desc else "0" * 8), (182, 194, z(desc, 13)),
            (195, 205, z(centavos(t.get("multa") or "0"), 11)),
            (206, 213, (venc + datetime.timedelta(days=20)).strftime("%d%m%Y")), (214, 218, "0" * 5),
            (219, 220, pessoa400(s)), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 274, maiusculas(a(sem_acentos(s["nome"]), 40))),
            (275, 314, maiusculas(a(sem_acentos(s.get("logradouro", "")), 40))),
            (315, 326, maiusculas(a(sem_acentos(s.get("bairro", "")), 12))), (327, 334, cep8(s)),
            (335, 349, maiusculas(a(sem_acentos(s.get("cidade", "")), 15))),
            (350, 351, maiusculas(a(sem_acentos(s.get("uf", "")), 2))),
            (352, 391, maiusculas(a(sem_acentos(s["nome"]), 40))), (392, 394, "000"), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 6, z(len(recs) - 1, 5)), (7, 394, " " * 388), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- returns

# Reasons of the shared table (and its Uniprime, Norte PR and MoneyPlus rows) that the
# fixture carries, by code and reason; any other is "NN - Outros Motivos".
MOTIVOS_COMPARTILHADOS = {(2, 0): "00-Ocorrencia aceita", (2, 48): "48-CEP invalido", (3, 8): "Nosso numero invalido",
                          (6, 0): "00-Titulo pago com dinheiro", (6, 15): "15-Titulo pago com cheque",
                          (9, 10): "10=Baixa comandada pelo cliente",
                          (10, 0): "00-Baixado conforme instrucoes na agencia", (15, 0): "00-Pago com dinheiro",
                          (17, 0): "00-Pago com dinheiro",
                          (27, 42): "42-Codigo para baixa/devolucao via Telebradesco invalido",
                          (28, 13): "13-Tarifa titulo pago no Bradesco"}
MOTIVOS_UNIPRIME = dict(MOTIVOS_COMPARTILHADOS)
MOTIVOS_UNIPRIME[(27, 42)] = "42-Codigo para baixa/devolucao invalido"
MOTIVOS_UNIPRIME[(28, 13)] = "13-Tarifa titulo pago no Uniprime"
MOTIVOS_NORTE = dict(MOTIVOS_COMPARTILHADOS)
MOTIVOS_NORTE[(28, 13)] = "13-Tarifa titulo pago no banco cedente"
MOTIVOS_ALFA = {(2, 0): "00-Ocorrencia aceita", (2, 48): "48-CEP invalido", (3, 8): "08\u2013 Nosso número inválido",
                (6, 0): "00- Titulo pago com dinheiro", (6, 15): "15- Titulo pago com cheque",
                (9, 10): "10- Baixa comandada pelo cliente", (10, 0): "00- Baixado conforme instrucoes na agencia",
                (15, 0): "00- Pago com dinheiro", (17, 0): "00- Pago com dinheiro",
                (27, 42): "42- Codigo para baixa/devolucao via Telebradesco invalido"}
# The fixture's reasons by occurrence (the family's files).
MOTIVOS_FIXTURE = {2: [0, 48], 3: [8, 97], 6: [0, 15], 9: [10], 10: [0], 15: [0], 17: [0], 27: [42], 28: [13]}
SEMPRE = (2, 6, 9, 10, 15, 17)

# Cresol's reasons are texts.
MOTIVOS_CRESOL = {2: [("00", "00-Ocorrência aceita, entrada confirmada"), ("A4", "A4-Sacado DDA")],
                  3: [("08", "08-Nosso Número Inválido"),
                      ("99", "99-Rejeição da alteração do número do título dado pelo cedente")],
                  6: [("00", "00-Ocorrência aceita, liquidação normal"), ("31", "31-Liquidação em banco correspondente")],
                  9: [("10", "10-Comandada Cliente Arquivo")],
                  10: [("00", "00-Baixado conforme instrucoes na agencia")],
                  15: [("00", "00-Ocorrência aceita, liquidação em cartório")],
                  17: [("00", "00-Ocorrência aceita, liquidação normal")],
                  27: [("77", "70-Transferencia para desconto nao permitido para a carteira")],
                  28: [("13", "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação")],
                  29: [("M2", "M2-Não reconhecimento da dívida pelo sacado")],
                  40: [("05", "05 - Motivos não identificados")]}

CODIGOS_400 = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 6: "06-Liquidação Normal",
               9: "09-Baixado Automaticamente via Arquivo", 10: "10-Baixado Conforme Instruções da Agência",
               11: "11-Em Ser - Arquivo de Títulos Pendentes", 12: "12-Abatimento Concedido",
               13: "13-Abatimento Cancelado", 14: "14-Vencimento Alterado", 15: "15-Liquidação em Cartório",
               16: "16-Titulo Pago em Cheque - Vinculado", 17: "17-Liquidação após baixa ou Título não registrado",
               18: "18-Acerto de Depositária", 19: "19-Confirmação Recebimento Instrução de Protesto",
               20: "20-Confirmação Recebimento Instrução Sustação de Protesto",
               21: "21-Acerto do Controle do Participante", 22: "22-Titulo com Pagamento Cancelado",
               23: "23-Entrada do Título em Cartório", 24: "24-Entrada Rejeitada por CEP Irregular",
               25: "25-Confirmação Recebimento Instrução de Protesto Falimentar", 27: "27-Baixa Rejeitada",
               28: "28-Débito de tarifas/custas", 29: "29-Ocorrências do Pagador",
               30: "30-Alteração de Outros Dados Rejeitados", 32: "32-Instrução Rejeitada",
               33: "33-Confirmação Pedido Alteração Outros Dados", 34: "34-Retirado de Cartório e Manutenção Carteira",
               35: "35-Desagendamento do débito automático", 40: "40-Estorno de Pagamento", 55: "55-Sustado Judicial",
               68: "68-Acerto dos Dados do Rateio de Crédito", 69: "69-Cancelamento dos Dados do Rateio",
               73: "73-Confirmação Recebimento Pedido de Negativação",
               74: "74-Confirmação Pedido de Exclusão de Negatativação"}
CODIGOS_240 = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 4: "04-Transferência de Carteira/Entrada",
               5: "05-Transferência de Carteira/Baixa", 6: "06-Liquidação Normal",
               7: "07-Confirmação do Recebimento da Instrução de Desconto",
               8: "08-Confirmação do Recebimento do Cancelamento do Desconto",
               9: "09-Baixado Automaticamente via Arquivo", 11: "11-Em Ser - Arquivo de Títulos Pendentes",
               12: "12-Abatimento Concedido", 13: "13-Abatimento Cancelado", 14: "14-Vencimento Alterado",
               15: "15-Franco de Pagamento", 17: "17-Liquidação após baixa ou Título não registrado",
               19: "19-Confirmação Recebimento Instrução de Protesto", 20: None,
               23: "23-Entrada do Título em Cartório", 24: "24-Retirada de Cartório e Manutenção em Carteira",
               25: "25-Protestado e Baixado", 26: "26-Instrução Rejeitada",
               27: "27-Confirmação do Pedido de Alteração de Outros Dados", 28: "28-Débito de tarifas/custas",
               29: "29-Ocorrências do Pagador", 30: "30-Alteração de Outros Dados Rejeitados",
               33: "33-Confirmação da Alteração dos Dados do Rateio de Crédito",
               34: "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito",
               35: "35-Desagendamento do débito automático", 36: "36-Confirmação de Envio de E-mail/SMS",
               37: "37-Envio de E-mail/SMS Rejeitado",
               38: "38-Confirmação de Alteração do Prazo Limite de Recebimento",
               39: "39-Confirmação de Dispensa de Prazo Limite de Recebimento",
               40: "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario",
               41: "41-Confirmação da Alteração do Número Controle do Participante",
               42: "42-Confirmação da Alteração dos Dados do Pagador",
               43: "43-Confirmação da Alteração dos Dados do Sacador/Avalista",
               44: "44-Título Pago com Cheque Devolvido", 45: "45-Título Pago com Cheque Compensado",
               46: "46-Instrução para Cancelar Protesto Confirmada",
               47: "47-Instrução para Protesto para Fins Falimentares Confirmada",
               48: "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança",
               49: "49-Alteração de Contrato de Cobrança", 50: "50-Título Pago com Cheque Pendente de Liquidação",
               51: "51-Título DDA Reconhecido pelo Pagador", 52: "52-Título DDA não Reconhecido pelo Pagador",
               53: "53-Título DDA recusado pela CIP",
               54: "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto",
               73: "73-Confirmação Recebimento Pedido de Negativação"}
CODIGOS_ALFA = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 6: "06-Liquidação normal",
                7: "07-Liquidação por conta", 9: "09-Baixado Automaticamente via Arquivo",
                10: "10-Baixado conforme instruções da Agência", 11: "11-Em Ser \u2013 Arquivo de títulos pendentes",
                12: "12-Abatimento Concedido", 13: "13-Abatimento Cancelado", 14: "14-Vencimento Alterado",
                15: "15-Liquidação em Cartório", 16: "16-Título Pago em Cheque \u2013 Vinculado",
                17: "17-Liquidação após baixa ou Título não registrado", 18: "18-Acerto de Depositária",
                19: "19-Confirmação Recebimento Instrução de Protesto",
                20: "20-Confirmação Recebimento Instrução Sustação de Protesto",
                21: "21-Acerto do Controle do Participante", 22: "22-Título Com Pagamento Cancelado",
                23: "23-Entrada do Título em Cartório", 24: "24-Entrada rejeitada por CEP Irregular",
                27: "27-Baixa Rejeitada", 28: "28-Débito de tarifas/custas",
                30: "30-Alteração de Outros Dados Rejeitados", 32: "32-Instrução Rejeitada",
                33: "33-Confirmação Pedido Alteração Outros Dados", 34: "34-Retirado de Cartório e Manutenção Carteira",
                35: "35-Desagendamento do débito automático", 68: "68-Acerto dos dados do rateio de Crédito",
                69: "69-Cancelamento dos dados do rateio"}
PAGAMENTOS = {"familia400": {6, 15, 16, 17}, "familia240": {6, 17}, "alfa": {6, 7, 15, 16, 17}, "inter": {6},
              "bs2": {6}}


def descricao(tabela, cod):
    t = tabela.get(cod)
    return t if t else z(cod, 2) + " - Ocorrência sem descrição"


def esperado(cod, desc, mot, txt, nn, valor, pago, venc, doc, pagamento):
    return {"codigo": z(cod, 2), "descricao": desc, "motivos": mot, "descricoes": txt, "nosso_numero": int(nn),
            "valor": "%d.%02d" % (valor // 100, valor % 100), "pago": "%d.%02d" % (pago // 100, pago % 100),
            "vencimento": venc.isoformat(), "documento": doc, "pagamento": pagamento, "liquidacao": ""}


def retorno_400_familia(d, banco, nome, codigo_empresa, codigos, motivos_de, pagamentos, cresol=False):
    ced, hoje = d["cedente"], datetime.datetime.fromisoformat(d["agora"])
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, codigo_empresa),
                     (47, 76, a(ced["nome"], 30)), (77, 79, banco), (80, 94, a(nome, 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8), (109, 113, z(d["arquivo"], 5)),
                     (114, 379, " " * 266), (380, 385, hoje.strftime("%d%m%y")), (386, 394, " " * 9),
                     (395, 400, "000001")], 400)]
    saida = []
    ag = z(int(digitos(ced["agencia"])), 5)
    for i, cod in enumerate(codigos):
        nn = z(2000 + i, 11)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor, pago = 10000 + 111 * i, (10000 + 111 * i + 50 if cod in pagamentos else 0)
        if cod == 19:
            mot, txt, campo = ["A"], ["A - Aceito"], "00" * 5
        elif cresol:
            pares = MOTIVOS_CRESOL.get(cod, [])
            codigos_m = [p[0] for p in pares] + ["00"] * (5 - len(pares))
            campo = "".join(codigos_m)
            if pares:
                mot, txt = [p[0] for p in pares], [p[1] for p in pares]
            else:
                mot, txt = ["00"], ["Sem Motivo"]
        else:
            ms = MOTIVOS_FIXTURE.get(cod, [])
            campo = "".join(z(m, 2) for m in (ms + [0] * 5)[:5])
            mot, txt = [], []
            for k, m in enumerate((ms + [0] * 5)[:5]):
                if k == 0 and m == 0 and cod not in SEMPRE:
                    mot.append("00")
                    txt.append("Sem Motivo")
                elif m != 0 or k == 0:
                    mot.append(z(m, 2))
                    txt.append(motivos_de.get((cod, m), "%02d - Outros Motivos" % m))
        campos = [(1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 21, " " * 4),
                  (22, 24, z(int(d["carteira"]), 3)), (25, 29, ag if cresol else " " + ag[1:]),
                  (30, 36, z(int(digitos(ced["conta"])), 7)), (37, 37, ced["conta_digito"]),
                  (38, 62, a("SN%d" % i, 25)), (63, 70, " " * 8), (71, 81, nn), (82, 108, " " * 27),
                  (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)),
                  (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)),
                  (166, 175, " " * 10), (176, 188, z(250, 13)), (189, 253, "0" * 65), (254, 266, z(pago, 13)),
                  (267, 292, "0" * 26), (293, 294, "  "), (295, 295, "A" if cod == 19 else " "),
                  (296, 301, hoje.strftime("%d%m%y")), (302, 318, " " * 17), (319, 328, campo), (329, 394, " " * 66),
                  (395, 400, z(len(linhas) + 1, 6))]
        linhas.append(monta(campos, 400))
        saida.append(esperado(cod, descricao(codigos, cod), mot, txt, nn, valor, pago, venc, "DOC%d" % i,
                              cod in pagamentos))
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, saida


def retorno_240_familia(d, banco, nome, codigos, motivos_de, uniprime):
    """A CNAB 240 return: Uniprime's reader (own number at 38, wallet at 58, every reason
    that is not blank) or the generic one (wallet at 39, own number at 46, reasons but "00")."""
    ced, hoje = d["cedente"], datetime.datetime.fromisoformat(d["agora"])
    doc = z(digitos(ced["cnpjcpf"]), 14)
    linhas = [(banco + "0000" + "0" + " " * 9 + "2" + doc + z(int(digitos(ced.get("convenio")) or 0), 20) +
               z(int(digitos(ced["agencia"])), 5) + ced["agencia_digito"] + z(int(digitos(ced["conta"])), 12) +
               ced["conta_digito"] + " " + a(ced["nome"], 30) + a(nome, 30) + " " * 10 + "2" +
               hoje.strftime("%d%m%Y") + "120000" + z(d["arquivo"], 6) + "084" + "00000" + " " * 69),
              (banco + "0001" + "1" + "T" + "01" + "  " + "042" + " " + "2" + z(doc, 15)).ljust(240)]
    saida = []
    for i, cod in enumerate(codigos):
        nn = z(3000 + i, 11)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor, pago = 10000 + 111 * i, (10000 + 111 * i + 50 if cod in PAGAMENTOS["familia240"] else 0)
        ms = [m for m in MOTIVOS_FIXTURE.get(cod, []) if uniprime or m != 0]
        campo = "".join(z(m, 2) for m in ms).ljust(10)
        if uniprime:
            meio = [(38, 48, nn), (49, 57, " " * 9), (58, 58, "1")]
        else:
            meio = [(38, 38, " "), (39, 40, z(int(d["carteira"]), 2)), (41, 45, " " * 5), (46, 56, nn), (57, 57, " "),
                    (58, 58, "1")]
        t = monta([(1, 3, banco), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 1, 5)), (14, 14, "T"),
                   (15, 15, " "), (16, 17, z(cod, 2)), (18, 37, " " * 20)] + meio +
                  [(59, 73, a("DOC%d" % i, 15)), (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)),
                   (97, 105, "0" * 9), (106, 130, a("SN%d" % i, 25)), (131, 198, " " * 68), (199, 213, z(250, 15)),
                   (214, 223, campo), (224, 240, " " * 17)], 240)
        u = monta([(1, 3, banco), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 2, 5)), (14, 14, "U"),
                   (15, 15, " "), (16, 17, z(cod, 2)), (18, 32, z(50 if pago else 0, 15)), (33, 77, "0" * 45),
                   (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 137, "0" * 30),
                   (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y")), (154, 240, " " * 87)], 240)
        linhas += [t, u]
        txt = [motivos_de(cod, m) for m in ms]
        desc = CODIGOS_240.get(cod) if cod in CODIGOS_240 else None
        saida.append(esperado(cod, desc or z(cod, 2) + " - Ocorrência sem descrição", [z(m, 2) for m in ms], txt,
                              nn, valor, pago, venc, "DOC%d" % i, cod in PAGAMENTOS["familia240"]))
    linhas.append((banco + "0001" + "5" + " " * 9 + z(len(linhas), 6)).ljust(240))
    linhas.append((banco + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6)).ljust(240))
    return linhas, saida


def retorno_inter_bs2(d, bs2):
    ced, hoje = d["cedente"], datetime.datetime.fromisoformat(d["agora"])
    if bs2:
        codigos, pagamentos = [2, 3, 6, 9, 10, 99, 55, 0], PAGAMENTOS["bs2"]
        descs = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 6: "06-Liquidação Normal"}
        cab = [(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, " " * 20), (47, 76, a(ced["nome"], 30)),
               (77, 79, "218"), (80, 94, a("BS2", 15)), (95, 102, hoje.strftime("%d%m%Y")), (103, 394, " " * 292),
               (395, 400, "000001")]
    else:
        codigos, pagamentos = [2, 3, 6, 7, 55], PAGAMENTOS["inter"]
        descs = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 6: "06-Liquidação Normal"}
        cab = [(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, " " * 20), (47, 76, a(ced["nome"], 30)),
               (77, 79, "077"), (80, 94, a("INTER", 15)), (95, 100, hoje.strftime("%d%m%y")), (101, 394, " " * 294),
               (395, 400, "000001")]
    linhas, saida = [monta(cab, 400)], []
    for i, cod in enumerate(codigos):
        nn = z(4000 + i, 11)
        if bs2:
            # The bank gives the own number back as the remittance sent it: its last ten
            # digits and its check digit.
            nn = nn[1:] + dv_bs2(nn)
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor, pago = 10000 + 111 * i, (10000 + 111 * i + 50 if cod in pagamentos else 0)
        doc = z(500 + i, 10)
        if bs2:
            campos = [(1, 1, "1"), (2, 59, " " * 58), (60, 70, nn), (71, 80, " " * 10),
                      (81, 88, hoje.strftime("%d%m%Y")), (89, 107, " " * 19), (108, 109, "21"), (110, 111, z(cod, 2)),
                      (112, 119, hoje.strftime("%d%m%Y")), (120, 129, doc), (130, 145, " " * 16),
                      (146, 153, venc.strftime("%d%m%Y")), (154, 166, z(valor, 13)), (167, 252, " " * 86),
                      (253, 265, z(pago, 13)), (266, 394, " " * 129), (395, 400, z(len(linhas) + 1, 6))]
        else:
            campos = [(1, 1, "1"), (2, 23, " " * 22), (24, 27, ced["agencia"]),
                      (28, 37, z(int(digitos(ced["conta"])), 10)), (38, 62, a("SN%d" % i, 25)), (63, 70, " " * 8),
                      (71, 81, nn), (82, 86, " " * 5), (87, 89, "112"), (90, 91, z(cod, 2)),
                      (92, 97, hoje.strftime("%d%m%y")), (98, 107, doc), (108, 118, " " * 11),
                      (119, 124, venc.strftime("%d%m%y")), (125, 137, z(valor, 13)), (138, 159, " " * 22),
                      (160, 172, z(pago, 13)), (173, 178, hoje.strftime("%d%m%y")), (179, 181, "   "),
                      (182, 221, a("PAGADOR %d" % i, 40)), (222, 226, " " * 5), (227, 240, "11222333000181"),
                      (241, 394, " " * 154), (395, 400, z(len(linhas) + 1, 6))]
        linhas.append(monta(campos, 400))
        saida.append(esperado(cod, descs.get(cod) or z(cod, 2) + " - Ocorrência sem descrição", [], [], nn, valor,
                              pago, venc, doc, cod in pagamentos))
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, saida


CODIGOS_FAMILIA_400 = sorted(CODIGOS_400) + [99]
CODIGOS_FAMILIA_240 = sorted(CODIGOS_240) + [99]


def retorno_uniprime(layout, d, norte=False):
    ced = d["cedente"]
    if layout == "400":
        empresa = z(int(digitos(ced["convenio"] if norte else ced["codigo"])), 20)
        return retorno_400_familia(d, "084" if norte else "099", "UNIPRIME", empresa,
                                   {c: CODIGOS_400.get(c) for c in CODIGOS_FAMILIA_400},
                                   MOTIVOS_NORTE if norte else MOTIVOS_UNIPRIME, PAGAMENTOS["familia400"])
    return retorno_240_familia(d, "099", "UNIPRIME", CODIGOS_FAMILIA_240, motivo_240, True)


# The reasons of the family's CNAB 240 fixture (the shared table under the 240 kinds).
MOTIVOS_240 = {(2, 0): "00-Ocorrencia aceita", (2, 48): "48-CEP invalido", (3, 8): "Nosso numero invalido",
               (6, 0): "00-Titulo pago com dinheiro", (6, 15): "15-Titulo pago com cheque",
               (9, 10): "10=Baixa comandada pelo cliente", (17, 0): "00-Pago com dinheiro",
               (28, 13): "13-Tarifa titulo pago no Uniprime"}


def motivo_240(c, m):
    return MOTIVOS_240.get((c, m), "%02d - Outros Motivos" % m)


def retorno_cresol(layout, d, scrs=True):
    ced = d["cedente"]
    if layout == "400":
        return retorno_400_familia(d, "237" if scrs else "133", "BRADESCO" if scrs else "CRESOL",
                                   z(int(digitos(ced["convenio"])), 20),
                                   {c: CODIGOS_400.get(c) for c in CODIGOS_FAMILIA_400 + [40]}, {},
                                   PAGAMENTOS["familia400"], cresol=True)
    return retorno_240_familia(d, "237" if scrs else "133", "CRESOL", CODIGOS_FAMILIA_240, lambda c, m: "", False)


def retorno_moneyplus(layout, d):
    ced = d["cedente"]
    if layout == "400":
        return retorno_400_familia(d, "274", "MONEYPLUS", z(int(ced["codigo"]), 20),
                                   {c: CODIGOS_400.get(c) for c in CODIGOS_FAMILIA_400}, MOTIVOS_COMPARTILHADOS,
                                   PAGAMENTOS["familia400"])
    motivos = dict(MOTIVOS_240)
    motivos[(28, 13)] = "13-Tarifa titulo pago no Bradesco"
    return retorno_240_familia(d, "274", "MONEYPLUS", CODIGOS_FAMILIA_240,
                               lambda c, m: motivos.get((c, m), "%02d - Outros Motivos" % m), False)


def retorno_alfa(layout, d):
    ced = d["cedente"]
    return retorno_400_familia(d, "025", "BANCO ALFA", z(int(ced["codigo"]), 20),
                               {c: CODIGOS_ALFA.get(c) for c in sorted(CODIGOS_ALFA) + [99]}, MOTIVOS_ALFA,
                               PAGAMENTOS["alfa"])
