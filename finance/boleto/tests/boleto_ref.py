#!/usr/bin/env python3
"""An independent reference for the slip component's tests: check digits, barcodes
and digitable lines recomputed from the published rules, remittance files re-read
field by field against our own transcription of the layouts, and return files built
with every occurrence code of a bank, with what a reader must make of them.

Nothing here imports or reads the program's code: the layouts, code tables and
rules are written out again below. Subcommands (JSON in and out on stdin/stdout):

  calc        lines "document first last current formula" -> "sum remainder digit"
  boletos     {"titulos": [...]} -> barcode, digitable line, own-number digit, printed
              own number of each, and whether the line passes the published boleto
              rule (the rule of @brazilian-utils/brazilian-utils' isValidBoleto,
              carried here: field digits modulo 10, the barcode digit modulo 11)
  confere     argv: layout (400|240) file dados.json -> every field that differs
  retorno     argv: layout (400|240) file dados.json -> writes the return file, prints
              what each title read from it must hold
  linha       barcodes on stdin -> the digitable line of each and the published rule

Those subcommands are Unicred RS's. Other banks live in modules of their own,
ref_<banco>.py, with the same subcommands: boleto_ref.py <banco> <subcommand> ...
"""
import datetime
import json
import sys

# ---------------------------------------------------------------- text rules

# Plain letters of U+00C0..U+00FF (the bank files' accent rule).
PLANAS = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB" "aaaaaaaceeeeiiiionooooo/0uuuuyby"


def sem_acentos(t):
    r = []
    for c in t:
        o = ord(c)
        if 0x20 <= o < 0x7F or o in (8, 10, 13):
            r.append(c)
        elif 0xC0 <= o <= 0xFF:
            r.append(PLANAS[o - 0xC0])
        else:
            r.append(" ")
    return "".join(r)


def maiusculas(t):
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in t)


def digitos(t):
    return "".join(c for c in (t or "") if c.isdigit() and c in "0123456789")


def a(t, n):
    return (t or "")[:n].ljust(n)


def z(v, n):
    s = str(v)
    assert len(s) <= n, (v, n)
    return s.rjust(n, "0")


FORMATOS = {"ddmmyy": "%d%m%y", "ddmmyyyy": "%d%m%Y", "hhnnss": "%H%M%S", "ddmm": "%d%m"}


def data(d, fmt):
    if not d:
        return "0" * len(fmt)
    return datetime.datetime.fromisoformat(d).strftime(FORMATOS[fmt])


def centavos(valor_txt):
    """Amounts are given as decimal texts ("1234.56"): cents, half to even."""
    from decimal import Decimal, ROUND_HALF_EVEN
    return int((Decimal(str(valor_txt)) * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


# ---------------------------------------------------------------- check digits

def calc(doc, primeiro, ultimo, atual, formula):
    sobe = ultimo >= primeiro
    lo, hi = (primeiro, ultimo) if sobe else (ultimo, primeiro)
    peso = atual if lo <= atual <= hi else primeiro
    soma = 0
    for c in reversed(doc):
        d = int(c) if c in "0123456789" else 0
        p = d * peso
        if formula == 2 and p > 9:
            p = p // 10 + p % 10
        soma += p
        peso = peso + 1 if sobe else peso - 1
        if (sobe and peso > ultimo) or (not sobe and peso < ultimo):
            peso = primeiro
    if formula == 2:
        resto = soma % 10
        dig = 10 - resto
        if dig > 9:
            dig = 0
    else:
        resto = soma % 11
        dig = 11 - resto
        if (formula == 0 and resto <= 1) or (formula == 1 and dig > 9):
            dig = 0
    return soma, resto, dig


def mod10(doc):
    s = 0
    for i, c in enumerate(reversed(doc)):
        p = int(c) * (2 if i % 2 == 0 else 1)
        s += p - 9 if p > 9 else p
    r = s % 10
    return 0 if r == 0 else 10 - r


def mod11_barras(doc):
    s, w = 0, 2
    for c in reversed(doc):
        s += int(c) * w
        w = 2 if w == 9 else w + 1
    r = s % 11
    d = 11 - r
    return 1 if d in (0, 10, 11) else d


def fator_vencimento(venc):
    """The published due-date factor: days since 1997-10-07, restarting at 1000
    after 9999 (2025-02-22)."""
    if not venc:
        return "0000"
    dias = (datetime.date.fromisoformat(venc) - datetime.date(1997, 10, 7)).days
    if dias > 9999:
        dias = (dias - 1000) % 9000 + 1000
    return z(dias, 4)


def linha_valida(linha):
    """isValidBoleto of @brazilian-utils/brazilian-utils for a bank slip's line."""
    d = digitos(linha)
    if len(d) != 47:
        return False
    for ini, fim, chk in ((0, 9, 9), (10, 20, 20), (21, 31, 31)):
        if mod10(d[ini:fim]) != int(d[chk]):
            return False
    barras = d[0:4] + d[32:47] + d[4:9] + d[10:20] + d[21:31]
    return mod11_barras(barras[:4] + barras[5:]) == int(barras[4])


# ---------------------------------------------------------------- Unicred RS

def chave_carteira(carteira):
    return z(int(carteira), 3)[1:3]


def dv_nosso_numero_unicred(carteira, nn):
    soma, resto, dig = calc(chave_carteira(carteira) + z(nn or 0, 10), 2, 7, 0, 0)
    return 0 if resto in (0, 1) else 11 - resto


def boleto_unicred(ced, t):
    nn = z(digitos(t.get("nosso_numero", "")) or 0, 10) if t.get("nosso_numero") else "0" * 10
    dv = dv_nosso_numero_unicred(t["carteira"], t.get("nosso_numero"))
    conta = z(digitos(ced["conta"]), 7)
    livre = z(digitos(ced["agencia"]), 4)[:4] + (conta + ced["conta_digito"])[-10:].rjust(10, "0") + nn + str(dv)
    corpo = "091" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    barras = corpo[:4] + str(mod11_barras(corpo)) + corpo[4:]
    c1 = barras[0:4] + barras[19:24]
    c2 = barras[24:34]
    c3 = barras[34:44]

    def campo(x):
        x = x + str(mod10(x))
        return x[:5] + "." + x[5:]
    linha = " ".join([campo(c1), campo(c2), campo(c3), barras[4], barras[5:19]])
    return {
        "barras": barras,
        "linha": linha,
        "dv": str(dv),
        "impresso": chave_carteira(t["carteira"]) + "/" + nn + "-" + str(dv),
        "valida": linha_valida(linha),
    }


# ------------------------------------------------ remittance layouts, transcribed

OCORRENCIA_REMESSA = {"400": {}, "240": {}}  # the test titles register (code 01)


def tipo_sacado_400(p):
    return {"fisica": "01", "juridica": "02"}.get(p, "99")


def nn_e_dv(ced, t):
    if ced.get("banco_emite"):
        return "0" * 10, "0"
    if not t.get("nosso_numero"):
        return "", "0"
    return z(digitos(t["nosso_numero"]), 10), str(dv_nosso_numero_unicred(t["carteira"], t["nosso_numero"]))


def dias(a_, b_):
    return abs((datetime.date.fromisoformat(b_[:10]) - datetime.date.fromisoformat(a_[:10])).days)


def instrucoes_400(t):
    i1 = z(digitos(t.get("instrucao1", "")) or 0, 2)
    i2 = z(digitos(t.get("instrucao2", "")) or 0, 2)
    if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
        return ("06" if i1 == "00" else i1) + z(dias(t["vencimento"], t["data_protesto"]), 2)
    return i1 + i2


def registros_400(d):
    ced, agora, n = d["cedente"], d["agora"], d["remessa"]
    recs = []
    recs.append([
        (1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(digitos(ced["codigo"]), 20)),
        (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "091"), (80, 94, a("UNICRED", 15)),
        (95, 100, data(agora, "ddmmyy")), (101, 107, " " * 7), (108, 110, "113"), (111, 117, z(n, 7)),
        (118, 394, " " * 277), (395, 400, "000001")])
    for t in d["titulos"]:
        s = t["sacado"]
        nn, dv = nn_e_dv(ced, t)
        ag, ct = z(int(digitos(ced["agencia"])), 5), z(int(digitos(ced["conta"])), 7)
        recs.append([
            (1, 1, "1"), (2, 6, ag), (7, 7, ced["agencia_digito"]), (8, 19, z(ct, 12)),
            (20, 20, ced["conta_digito"]), (21, 21, "0"), (22, 24, z(int(t["carteira"]), 3)),
            (25, 37, ag + ct + ced["conta_digito"]), (38, 62, maiusculas(a(t.get("seu_numero", ""), 25))),
            (63, 65, "091"), (66, 67, "00"), (68, 82, z(nn + dv, 15)), (83, 92, z(0, 10)), (93, 93, "0"),
            (94, 105, " " * 12), (106, 106, "0"), (107, 108, "  "), (109, 110, "01"),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t.get("vencimento"), "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 150, "0" * 11),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, instrucoes_400(t)),
            (161, 173, z(centavos(t.get("juros", "0")), 13)), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
            (180, 192, z(centavos(t.get("desconto", "0")), 13)), (193, 202, z(nn or 0, 10)), (203, 203, dv),
            (204, 205, "00"), (206, 218, z(centavos(t.get("abatimento", "0")), 13)),
            (219, 220, tipo_sacado_400(s.get("pessoa"))), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(s.get("bairro", ""), 12))), (327, 334, maiusculas(a(s.get("cep", ""), 8))),
            (335, 354, maiusculas(a(s.get("cidade", ""), 20))), (355, 356, maiusculas(a(s.get("uf", ""), 2))),
            (357, 394, " " * 38), (395, 400, z(len(recs) + 1, 6))])
        mensagem_400(recs, ced, t, nn, dv)
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def mensagem_400(recs, ced, t, nn, dv):
    """The base message record after a detail, when the title has two message lines or more."""
    msg = t.get("mensagem", [])
    if len(msg) > 1:
        linhas = [maiusculas(a(sem_acentos(msg[i]) if i < len(msg) else "", 80)) for i in range(1, 5)]
        recs.append([
            (1, 1, "2"), (2, 81, linhas[0]), (82, 161, linhas[1]), (162, 241, linhas[2]), (242, 321, linhas[3]),
            (322, 327, "0" * 6), (328, 340, "0" * 13), (341, 346, "0" * 6), (347, 359, "0" * 13),
            (360, 366, " " * 7), (367, 369, z(int(t["carteira"]), 3)), (370, 374, z(int(digitos(ced["agencia"])), 5)),
            (375, 381, z(int(digitos(ced["conta"])), 7)), (382, 382, ced["conta_digito"]), (383, 393, z(nn or 0, 11)),
            (394, 394, dv), (395, 400, z(len(recs) + 1, 6))])


def cabeca_240(seq, seg, banco="091", movimento="01"):
    return [(1, 3, banco), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(seq, 5)), (14, 14, seg), (15, 15, " "),
            (16, 17, movimento)]


def cabecalhos_240(d, banco="091", nome="UNICRED"):
    """The base file and lot headers with the beneficiary code in place of the account."""
    ced, agora, n = d["cedente"], d["agora"], d["remessa"]
    doc = z(digitos(ced["cnpjcpf"]), 14)
    tipo = "1" if len(digitos(ced["cnpjcpf"])) == 11 else "2"
    conta_bloco = z(digitos(ced["codigo"]), 14)
    return [[
        (1, 3, banco), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, tipo), (19, 32, doc),
        (33, 52, "0" * 20), (53, 57, z(digitos(ced["agencia"]), 5)), (58, 58, ced["agencia_digito"]),
        (59, 72, conta_bloco), (73, 102, a(ced["nome"], 30)), (103, 132, a(nome, 30)), (133, 142, " " * 10),
        (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")), (158, 163, z(n, 6)),
        (164, 166, "000"), (167, 171, "00000"), (172, 240, " " * 20 + a("REMESSA-PRODUCAO", 20) + " " * 29)], [
        (1, 3, banco), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "000"),
        (17, 17, " "), (18, 18, tipo), (19, 33, z(doc, 15)), (34, 53, "0" * 20),
        (54, 58, z(digitos(ced["agencia"]), 5)), (59, 59, ced["agencia_digito"]), (60, 73, conta_bloco),
        (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80), (184, 191, z(n, 8)),
        (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]]


CODIGO_JUROS_UNICRED = {"valor_dia": "1", "taxa_mensal": "2", "taxa_diaria": "4"}


def juros_p_unicred(t):
    return z(centavos(t.get("juros", "0")), 15)


def protesto_p_unicred(t):
    return ("2" if t.get("dias_uteis") else "1") if t.get("dias_protesto", 0) > 0 else "3"


def multa_r_unicred(t, codigo):
    from decimal import Decimal, ROUND_HALF_EVEN
    multa = t["multa"]
    if codigo == "1":
        return int((Decimal(multa) * Decimal(t["valor"])).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))
    if codigo == "2":
        return int((Decimal(multa) * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))
    return 0


def registros_240(d, banco="091", cabecalhos=None, nn_dv=None, chave=None, juros_p=juros_p_unicred,
                  protesto_p=protesto_p_unicred, multa_r=multa_r_unicred, movimento=lambda t: "01"):
    """The Unicred segments P, Q and R (R only with a fine, numbered as written) between
    the headers and the base trailers, which count the records written."""
    ced = d["cedente"]
    recs = cabecalhos if cabecalhos is not None else cabecalhos_240(d)
    nn_dv = nn_dv or nn_e_dv
    chave = chave or chave_carteira
    seq = 0
    for t in d["titulos"]:
        s, av = t["sacado"], t["sacado"].get("avalista", {})
        nn, dv = nn_dv(ced, t)
        juros = CODIGO_JUROS_UNICRED.get(t.get("codigo_juros", "valor_dia"), "5")
        desconto = "0" if t.get("codigo_desconto", "sem") == "sem" else "1"
        protesto = protesto_p(t)
        com_desconto = centavos(t.get("desconto", "0")) > 0 and t.get("data_desconto")
        seq += 1
        recs.append(cabeca_240(seq, "P", banco, movimento(t)) + [
            (18, 22, z(digitos(ced["agencia"]), 5)), (23, 23, ced["agencia_digito"]),
            (24, 35, z(digitos(ced["conta"]), 12)), (36, 36, ced["conta_digito"]), (37, 37, "0"),
            (38, 48, (nn + dv).ljust(11, "0")[:11]), (49, 56, " " * 8), (57, 58, chave(t["carteira"])),
            (59, 62, " " * 4), (63, 77, a(t["documento"], 15)), (78, 85, data(t.get("vencimento"), "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 106, " " * 6), (107, 107, "N"), (108, 108, " "),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, juros), (119, 126, " " * 8), (127, 141, juros_p(t)),
            (142, 142, desconto),
            (143, 150, data(t["data_desconto"], "ddmmyyyy") if com_desconto else "0" * 8),
            (151, 165, z(centavos(t.get("desconto", "0")), 15)), (166, 180, " " * 15),
            (181, 195, z(centavos(t.get("abatimento", "0")), 15)), (196, 220, a(t.get("seu_numero", ""), 25)),
            (221, 221, protesto), (222, 223, z(t.get("dias_protesto", 0) if protesto != "3" else 0, 2)),
            (224, 227, " " * 4), (228, 229, "09"), (230, 239, "0" * 10), (240, 240, " ")])
        seq += 1
        pessoa = s.get("pessoa")
        tipo_av = "2" if av.get("pessoa") == "juridica" else ("1" if digitos(av.get("cnpjcpf")) else "0")
        recs.append(cabeca_240(seq, "Q", banco, movimento(t)) + [
            (18, 18, {"juridica": "2", "nenhum": "0"}.get(pessoa, "1")),
            (19, 33, z(0 if pessoa == "nenhum" else (digitos(s.get("cnpjcpf")) or 0), 15)),
            (34, 73, a(s["nome"], 40)),
            (74, 113, a(s.get("logradouro", "") + " " + s.get("numero", "") + " " + s.get("complemento", ""), 40)),
            (114, 128, a(s.get("bairro", ""), 15)), (129, 136, z(digitos(s.get("cep")) or 0, 8)),
            (137, 151, a(s.get("cidade", ""), 15)), (152, 153, a(s.get("uf", ""), 2)), (154, 154, tipo_av),
            (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)), (170, 209, a(av.get("nome", ""), 40)),
            (210, 240, " " * 31)])
        if t.get("multa"):
            codigo = {"valor": "1", "percentual": "2"}.get(t.get("codigo_multa", "valor"), "3")
            seq += 1
            recs.append(cabeca_240(seq, "R", banco, movimento(t)) + [
                (18, 65, " " * 48), (66, 66, codigo), (67, 74, " " * 8), (75, 89, z(multa_r(t, codigo), 15)),
                (90, 240, " " * 151)])
    recs.append([(1, 3, banco), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(seq + 2, 6)),
                 (24, 29, "0" * 6), (30, 46, "0" * 17), (47, 115, "0" * 69), (116, 240, " " * 125)])
    recs.append([(1, 3, banco), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(seq + 4, 6)), (30, 35, "0" * 6), (36, 240, " " * 205)])
    return recs


def confere(layout, arquivo, d, esperados=None):
    bruto = open(arquivo, "rb").read()
    erros = []
    if not bruto.endswith(b"\r\n"):
        erros.append("o arquivo não termina em CR LF")
    linhas = bruto.split(b"\r\n")[:-1]
    if any(b"\n" in l or b"\r" in l for l in linhas):
        erros.append("quebra de linha solta")
    if esperados is None:
        esperados = registros_400(d) if layout == "400" else registros_240(d)
    tamanho = int(layout)
    if len(linhas) != len(esperados):
        erros.append("%d registros, esperados %d" % (len(linhas), len(esperados)))
    for i, (l, campos) in enumerate(zip(linhas, esperados)):
        # A bank's own file may declare a record of another length (Registro.tamanho).
        tamanho_r = getattr(campos, "tamanho", tamanho)
        if len(l) != tamanho_r:
            erros.append("registro %d com %d bytes" % (i + 1, len(l)))
            continue
        texto = l.decode("cp1252")
        fim_anterior = 0
        for de, ate, valor in campos:
            if de != fim_anterior + 1 or len(valor) != ate - de + 1:
                erros.append("transcrição: registro %d campo %d-%d" % (i + 1, de, ate))
            fim_anterior = ate
            lido = texto[de - 1:ate]
            if lido != valor:
                erros.append("registro %d posições %d-%d: lido %r, esperado %r" % (i + 1, de, ate, lido, valor))
        if fim_anterior != tamanho_r:
            erros.append("transcrição: registro %d termina em %d" % (i + 1, fim_anterior))
    for verif in d.get("bytes" + layout, []):
        l = linhas[verif["registro"] - 1]
        if l[verif["posicao"] - 1] != verif["byte"]:
            erros.append("byte %d do registro %d: %d" % (verif["posicao"], verif["registro"], l[verif["posicao"] - 1]))
    return erros


# ---------------------------------------------------------------- returns, Unicred RS

# Return code -> kind (its ordinal, as the slip component numbers the kinds) and
# the text of the code.
OCORRENCIAS = {
    2: (234, "02-Entrada Confirmada"),
    3: (235, "03-Entrada Rejeitada"),
    6: (193, "06-Liquidação Normal"),
    9: (108, "09-Baixado Automaticamente via Arquivo"),
    10: (106, "10-Baixado conforme instruções da Agência"),
    12: (80, "12-Abatimento Concedido"),
    13: (79, "13-Abatimento Cancelado"),
    14: (283, "14-Vencimento Alterado"),
    15: (195, "15-Liquidação em Cartório"),
    19: (229, "19-Confirmação Recebimento Instrução de Protesto"),
    20: (230, "20-Confirmação Recebimento Instrução Sustação de Protesto"),
    21: (81, "21-Confirma Recebimento de Instrução de Não Protestar"),
    24: (180, "24-Entrada rejeitada por CEP Irregular"),
    27: (114, "27-Baixa Rejeitada"),
    30: (94, "30-Alteração de Outros Dados Rejeitados"),
    32: (190, "32-Instrução Rejeitada"),
    33: (215, "33-Confirmação Pedido Alteração Outros Dados"),
}
TIPO_OUTROS = 206  # any other code
# The reasons of the fixture, by layout, code and reason (the bank's texts).
MOTIVOS = {
    ("240", 2, 0): "00-Ocorrencia aceita",
    ("240", 3, 8): "08-Nosso Número Inválido",
    ("240", 3, 27): "27\u2013Valor de juros inválido",
    ("240", 3, 48): "48-CEP Inválido",
    ("400", 2, 0): "00-Ocorrencia aceita",
    ("400", 3, 8): "08-Nosso numero invalido",
    ("400", 3, 48): "48-CEP invalido",
    ("400", 6, 15): "15-Titulo pago com cheque",
    ("400", 6, 0): "00-Titulo pago com dinheiro",
    ("400", 9, 10): "10=Baixa comandada pelo cliente",
    ("400", 10, 0): "00-Baixado comandada",
    ("400", 15, 0): "00-Pago com dinheiro",
    ("400", 24, 0): "00-CEP invalido",
    ("400", 27, 77): "70-Transferencia para desconto nao permitido para a carteira",
    ("400", 30, 85): "85-Título com Pagamento Vinculado.",
    ("400", 32, 86): "86-Seu número inválido",
}
# Reasons each occurrence of the fixture carries (five two-digit positions).
MOTIVOS_FIXTURE = {2: [0], 3: [8, 48, 77], 6: [15], 9: [10], 10: [0], 15: [0], 24: [0], 27: [77], 30: [85],
                   32: [86], 99: [5], 13: [0], 14: [12]}


def descricao_motivo(layout, cod, m):
    t = MOTIVOS.get((layout, cod, m))
    return t if t is not None else "%02d - Outros Motivos" % m


def monta(campos, tamanho):
    fim = 0
    for de, ate, v in campos:
        assert de == fim + 1 and len(v) == ate - de + 1, (de, ate, v)
        fim = ate
    assert fim == tamanho
    return "".join(v for _, _, v in campos)


def retorno(layout, arquivo, d, banco="091", nome="UNICRED", largura=10):
    ced, agora = d["cedente"], d["agora"]
    codigos = sorted(OCORRENCIAS) + [99]
    linhas, esperado = [], []
    hoje = datetime.datetime.fromisoformat(agora)
    if layout == "400":
        h = ("02RETORNO01" + a("COBRANCA", 15) + z(digitos(ced["codigo"]), 20) + a(ced["nome"], 30) + banco +
             a(nome, 15) + hoje.strftime("%d%m%y") + " " * 8 + z(d["arquivo"], 5) + " " * 266 +
             hoje.strftime("%d%m%y") + " " * 9 + "000001")
        linhas.append(h)
    else:
        h = (banco + "0000" + "0" + " " * 9 + "2" + z(digitos(ced["cnpjcpf"]), 14) + "0" * 20 +
             z(digitos(ced["agencia"]), 5) + ced["agencia_digito"] + z(digitos(ced["codigo"]), 14) +
             a(ced["nome"], 30) + a(nome, 30) + " " * 10 + "2" + hoje.strftime("%d%m%Y") + "120000" +
             z(d["arquivo"], 6) + "000" + "00000" + " " * 69)
        linhas.append(h)
        linhas.append((banco + "0001" + "1" + "T" + "01" + "  " + "040" + " " + "2" + z(digitos(ced["cnpjcpf"]), 15) +
                       "0" * 20 + z(digitos(ced["agencia"]), 5) + ced["agencia_digito"] +
                       z(digitos(ced["codigo"]), 14) + a(ced["nome"], 30)).ljust(240))
    for i, cod in enumerate(codigos):
        nn = z(1000 + i, largura)
        motivos = MOTIVOS_FIXTURE.get(cod, [])
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in (6, 15) else 0
        if cod in OCORRENCIAS:
            tipo, desc = OCORRENCIAS[cod]
        else:
            tipo, desc = TIPO_OUTROS, "%02d - Ocorrência sem descrição" % cod
        if layout == "400":
            if cod == 19:
                mot_cod, mot_txt = ["A"], ["A - Aceito"]
            else:
                mot_cod, mot_txt = [], []
                for k, m in enumerate((motivos + [0, 0, 0, 0, 0])[:5]):
                    if k == 0 and (m != 0 or cod in (2, 6, 9, 10, 15, 17)):
                        mot_cod.append(z(m, 2))
                        mot_txt.append(descricao_motivo(layout, cod, m))
                    elif k == 0:
                        mot_cod.append("00")
                        mot_txt.append("Sem Motivo")
                    elif m != 0:
                        mot_cod.append(z(m, 2))
                        mot_txt.append(descricao_motivo(layout, cod, m))
            campos = [
                (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 21, " " * 4),
                (22, 24, z(int(d["carteira"]), 3)), (25, 25, " "), (26, 29, z(digitos(ced["agencia"]), 4)),
                (30, 41, z(digitos(ced["conta"]), 12)), (42, 42, ced["conta_digito"]), (43, 62, a("SN%d" % i, 20)),
                (63, 70, " " * 8), (71, 70 + largura, nn), (71 + largura, 108, " " * (38 - largura)),
                (109, 110, z(cod, 2)),
                (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20),
                (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 168, banco),
                (169, 172, "0101"), (173, 175, " " * 3), (176, 188, z(250, 13)), (189, 201, z(0, 13)),
                (202, 214, " " * 13), (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)),
                (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)),
                (293, 294, "  "), (295, 295, "A" if cod == 19 else " "), (296, 301, hoje.strftime("%d%m%y")),
                (302, 318, " " * 17), (319, 328, "".join(z(m, 2) for m in (motivos + [0] * 5)[:5])),
                (329, 394, " " * 66), (395, 400, z(len(linhas) + 1, 6))]
            linhas.append(monta(campos, 400))
        else:
            mot_cod = [z(m, 2) for m in motivos if m != 0]
            mot_txt = [descricao_motivo(layout, cod, m) for m in motivos if m != 0]
            t = monta([
                (1, 3, banco), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 1, 5)), (14, 14, "T"), (15, 15, " "),
                (16, 17, z(cod, 2)), (18, 22, z(digitos(ced["agencia"]), 5)), (23, 23, ced["agencia_digito"]),
                (24, 35, z(digitos(ced["conta"]), 12)), (36, 36, ced["conta_digito"]), (37, 37, " "),
                (38, 38, "0"), (39, 41, z(int(d["carteira"]), 3)), (42, 45, " " * 4), (46, 45 + largura, nn),
                (46 + largura, 57, " " * (12 - largura)), (58, 58, "1"), (59, 73, a("DOC%d" % i, 15)), (74, 81, venc.strftime("%d%m%Y")),
                (82, 96, z(valor, 15)), (97, 99, banco), (100, 104, "00101"), (105, 105, "0"),
                (106, 130, a("SN%d" % i, 25)), (131, 132, "09"), (133, 133, "2"),
                (134, 148, z(digitos(ced["cnpjcpf"]), 15)), (149, 188, a("PAGADOR %d" % i, 40)),
                (189, 198, " " * 10), (199, 213, z(250, 15)),
                (214, 223, "".join(z(m, 2) for m in (motivos + [0] * 5)[:5])), (224, 240, " " * 17)], 240)
            assert len(t) == 240, (cod, len(t))
            u = (banco + "0001" + "3" + z(2 * i + 2, 5) + "U" + " " + z(cod, 2) + z(50 if pago else 0, 15) +
                 z(0, 15) * 3 + z(pago, 15) + z(pago, 15) + z(0, 15) * 2 + hoje.strftime("%d%m%Y") +
                 hoje.strftime("%d%m%Y") + " " * 87)
            assert len(u) == 240, (cod, len(u))
            linhas += [t, u]
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": desc,
            "motivos": mot_cod, "descricoes": mot_txt, "nosso_numero": nn,
            "valor": "%d.%02d" % (valor // 100, valor % 100), "pago": "%d.%02d" % (pago // 100, pago % 100),
            "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in (6, 15)})
    if layout == "400":
        linhas.append("9" + "2" + "01" + banco + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append(banco + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append(banco + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + "0" * 6 + " " * 205)
    with open(arquivo, "wb") as f:
        f.write(("\r\n".join(linhas) + "\r\n").encode("cp1252"))
    return esperado


def retorno_240_base(d, banco, nome_banco, largura, carteira, codigos, tipo, descricao, motivo, pagamento,
                     motivos_fixture):
    """A CNAB 240 return as the base reader takes it (segments T and U, the account in
    the header), with the bank's codes: what each title read must hold."""
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    doc = z(digitos(ced["cnpjcpf"]), 14)
    linhas = [monta([(1, 3, banco), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, doc),
                     (33, 52, " " * 20), (53, 57, z(digitos(ced["agencia"]), 5)), (58, 58, ced["agencia_digito"]),
                     (59, 70, z(digitos(ced["conta"]), 12)), (71, 71, ced["conta_digito"]), (72, 72, " "),
                     (73, 102, a(ced["nome"], 30)), (103, 132, a(nome_banco, 30)), (133, 142, " " * 10),
                     (143, 143, "2"), (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"),
                     (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240),
              monta([(1, 3, banco), (4, 7, "0001"), (8, 8, "1"), (9, 9, "T"), (10, 240, " " * 231)], 240)]
    esperado = []
    fim_carteira = 38 + len(carteira)
    for i, cod in enumerate(codigos):
        nn = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        t = tipo(cod)
        pago = valor + 50 if t in pagamento else 0
        motivos = motivos_fixture.get(cod, [])
        linhas.append(monta([
            (1, 3, banco), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 1, 5)), (14, 14, "T"), (15, 15, " "),
            (16, 17, z(cod, 2)), (18, 38, " " * 21), (39, fim_carteira, carteira),
            (fim_carteira + 1, 45, " " * (45 - fim_carteira)), (46, 45 + largura, z(nn, largura)),
            (46 + largura, 57, " " * (12 - largura)), (58, 58, "1"), (59, 73, a("DOC%d" % i, 15)),
            (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 105, " " * 9),
            (106, 130, a("SN%d" % i, 25)), (131, 198, " " * 68), (199, 213, z(250, 15)),
            (214, 223, "".join(z(m, 2) for m in (motivos + [0] * 5)[:5])), (224, 240, " " * 17)], 240))
        linhas.append(monta([
            (1, 3, banco), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 2, 5)), (14, 14, "U"), (15, 15, " "),
            (16, 17, z(cod, 2)), (18, 32, z(50 if pago else 0, 15)), (33, 77, z(0, 45)), (78, 92, z(pago, 15)),
            (93, 137, z(0, 45)), (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y")),
            (154, 240, " " * 87)], 240))
        esperado.append({
            "tipo": t, "codigo": z(cod, 2), "descricao": descricao(cod),
            "motivos": [z(m, 2) for m in motivos if m], "descricoes": [motivo(t, m) for m in motivos if m],
            "nosso_numero": nn, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": t in pagamento, "liquidacao": ""})
    linhas.append(monta([(1, 3, banco), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(len(linhas), 6)),
                         (24, 240, " " * 217)], 240))
    linhas.append(monta([(1, 3, banco), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                         (24, 29, z(len(linhas) + 1, 6)), (30, 35, "0" * 6), (36, 240, " " * 205)], 240))
    return linhas, esperado


def main():
    cmd = sys.argv[1]
    if cmd == "calc":
        for linha in sys.stdin.read().split("\n"):
            if not linha.strip():
                continue
            doc, p, u, at, f = linha.split()
            print("%d %d %d" % calc(doc, int(p), int(u), int(at), int(f)))
    elif cmd == "linha":
        # 44-digit barcodes, one a line -> the digitable line of each, recomputed, and
        # whether the barcode passes the published rule.
        from ref_brasil import linha_digitavel
        saida = []
        for b in sys.stdin.read().split():
            linha = linha_digitavel(b)
            saida.append({"barras": b, "linha": linha, "valida": linha_valida(linha)})
        json.dump(saida, sys.stdout)
    elif cmd == "boletos":
        d = json.load(sys.stdin)
        json.dump([boleto_unicred(d["cedente"], t) for t in d["titulos"]], sys.stdout)
    elif cmd == "confere":
        erros = confere(sys.argv[2], sys.argv[3], json.load(open(sys.argv[4], encoding="utf-8")))
        for e in erros:
            print(e)
        sys.exit(1 if erros else 0)
    elif cmd == "retorno":
        json.dump(retorno(sys.argv[2], sys.argv[3], json.load(open(sys.argv[4], encoding="utf-8"))), sys.stdout,
                  ensure_ascii=False)
    else:
        # A bank with a module of its own: boleto_ref.py <banco> <subcommand> ... runs
        # ref_<banco>.main with the arguments after the bank.
        import importlib
        try:
            modulo = importlib.import_module("ref_" + cmd)
        except ImportError:
            sys.exit("comando desconhecido: " + cmd)
        modulo.main(sys.argv[2:])


if __name__ == "__main__":
    main()
