#!/usr/bin/env python3
"""The reference of BRB's slips (070): the 25-digit key with its two check digits
(modulo 10, then modulo 11 of weights 2 to 7 whose remainder of 1 raises the first
digit), the printed own number, the barcode, the bank's own remittance (a 39-position
"DCB" header, one 400-position detail a slip, the standard trailer) field by field,
and CNAB 400 returns with every occurrence code of the bank and one it does not list.
Subcommands as ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_HALF_UP

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, mod10, monta, z
from ref_brasil import barras_de, carteira_larga, cents, principal, saida_boleto, seq

# ---------------------------------------------------------------- codes

TIPOS = {0: "toRetornoBaixadoPorDevolucao", 2: "toRetornoRegistroConfirmado", 5: "toRetornoLiquidadoSemRegistro",
         6: "toRetornoLiquidado", 9: "toRetornoLiquidado"}
OUTRAS = "toRetornoOutrasOcorrencias"
PAGAMENTOS = {5, 6, 9}


# ---------------------------------------------------------------- slips

def resto11_7(doc):
    s, w = 0, 2
    for c in reversed(doc):
        s += int(c) * w
        w = 2 if w == 7 else w + 1
    return s % 11


def digitos_chave(base):
    """D1 (modulo 10) and D2; a remainder of 1 raises D1 (9 becomes 0) and tries again.
    Also whether the first remainder was 1."""
    d1 = mod10(base)
    primeiro = None
    while True:
        r = resto11_7(base + str(d1))
        if primeiro is None:
            primeiro = r
        if r != 1:
            return str(d1) + str(0 if r == 0 else 11 - r), primeiro == 1
        d1 = (d1 + 1) % 10


def base_chave(ced, t):
    return ("000" + z(int(digitos(ced["agencia"])), 3) + z(int(digitos(ced["conta"])), 6) +
            z(int(ced.get("conta_digito") or 0), 1) + ced["modalidade"].strip() + z(seq(t), 6) + "070")


def chave(ced, t):
    b = base_chave(ced, t)
    return b + digitos_chave(b)[0]


def boleto_brb(ced, t):
    k = chave(ced, t)
    corpo = "070" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + k
    # The inherited own-number digit: modulo 11 of weights 2 to 9 over the wallet and the
    # own number at its twelve positions.
    dv = str(calc(carteira_larga(t.get("carteira"), 3) + z(seq(t), 12), 2, 9, 0, 0)[2])
    return saida_boleto(barras_de(corpo), dv, k[13:25])


def codigo_cedente(ced):
    conta = z(int(digitos(ced["conta"])), 6)
    return "000-" + z(int(digitos(ced["agencia"])), 3) + "." + conta[:3] + "." + conta[3:] + "-" + \
        z(int(ced.get("conta_digito") or 0), 1)


# ---------------------------------------------------------------- remittance, transcribed

class Registro(list):
    def __init__(self, campos, tamanho=400):
        super().__init__(campos)
        self.tamanho = tamanho


ESPECIES = {"DM": "21", "NP": "22", "RC": "25", "DP": "31"}


def dias_entre(d1, d2):
    return (datetime.date.fromisoformat(d2) - datetime.date.fromisoformat(d1)).days


def instrucoes(t):
    i1 = "01" if cents(t, "juros") > 0 else "00"
    i2 = "03" if Decimal(t.get("multa") or "0") > 0 else "00"
    dias1 = dias2 = "00"
    extras = []
    if t.get("data_limite"):
        extras.append(("94" if t["data_limite"] != t["vencimento"] else "13",
                       z(dias_entre(t["vencimento"], t["data_limite"]), 2)))
    if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
        extras.append(("09", z(dias_entre(t["vencimento"], t["data_protesto"]), 2)))
    for cod, dd in extras:
        if i1 == "00":
            i1, dias1 = cod, dd
        elif i2 == "00":
            i2, dias2 = cod, dd
    return i1 + dias1 + i2 + dias2


def registros(layout, d):
    assert layout == "400"
    ced, agora = d["cedente"], datetime.datetime.fromisoformat(d["agora"])
    ag, ct = z(int(digitos(ced["agencia"])), 3), z(int(digitos(ced["conta"])), 6)
    cd = z(int(ced.get("conta_digito") or 0), 1)
    recs = [Registro([(1, 9, "DCB001075"), (10, 12, ag), (13, 18, ct), (19, 19, cd),
                      (20, 27, agora.strftime("%Y%m%d")), (28, 33, agora.strftime("%H%M%S")),
                      (34, 39, z(len(d["titulos"]) + 1, 6))], 39)]
    try:
        modalidade = int(ced["modalidade"].strip())
    except ValueError:
        modalidade = 1
    conv = (ced.get("convenio") or "").strip()
    for t in d["titulos"]:
        s = t["sacado"]
        desc = cents(t, "desconto")
        multa = int((Decimal(t.get("multa") or "0") * 100).quantize(Decimal(1), rounding=ROUND_HALF_UP))
        inst = instrucoes(t)
        campos = [
            (1, 2, "01"), (3, 5, ag), (6, 11, ct), (12, 12, cd), (13, 26, a(digitos(s.get("cnpjcpf")), 14)),
            (27, 61, a(s["nome"], 35)),
            (62, 96, a(s.get("logradouro", "") + ", " + s.get("numero", "") + " " + s.get("complemento", ""), 35)),
            (97, 111, a(s.get("cidade"), 15)), (112, 113, a(s.get("uf"), 2)),
            (114, 121, digitos(s.get("cep")).ljust(8, "0")),
            (122, 122, {"fisica": "1", "juridica": "2"}.get(s.get("pessoa", "fisica"), "9")),
            (123, 135, a(t.get("seu_numero"), 13)), (136, 136, a(ced["modalidade"], 1)),
            (137, 144, data(t.get("data_documento"), "ddmmyyyy")),
            (145, 146, ESPECIES.get((t.get("especie") or "DM").strip().upper(), "39")), (147, 147, "0"),
            (148, 148, "0"), (149, 150, "02"), (151, 153, "070"), (154, 157, a(conv and ced["convenio"], 4) if conv
                                                                  else "0050"),
            (158, 187, " " * 30), (188, 195, data(t["vencimento"], "ddmmyyyy")),
            (196, 209, z(centavos(t["valor"]), 14)),
            (210, 221, chave(ced, t)[13:25] if modalidade in (1, 2) else "0" * 12),
            (222, 223, "50" if cents(t, "juros") else "00"), (224, 237, z(cents(t, "juros"), 14)),
            (238, 251, z(cents(t, "abatimento"), 14)), (252, 253, "53" if desc else "00"),
            (254, 261, data(t.get("data_desconto"), "ddmmyyyy") if desc else "0" * 8), (262, 275, z(desc, 14)),
            (276, 277, inst[0:2]), (278, 279, inst[2:4]), (280, 281, inst[4:6]), (282, 283, inst[6:8]),
            (284, 288, z(multa, 5)), (289, 328, a(ced["nome"], 40)), (329, 400, " " * 72)]
        recs.append(Registro([(de, ate, v.upper()) for de, ate, v in campos]))
    recs.append(Registro([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))]))
    return recs


# ---------------------------------------------------------------- returns

def retorno(layout, d):
    assert layout == "400"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    linhas = [monta([(1, 9, "02RETORNO"), (10, 76, " " * 67), (77, 79, "070"), (80, 94, a("BRB", 15)),
                     (95, 102, hoje.strftime("%d%m%Y")), (103, 400, " " * 298)], 400)]
    esperado = []
    for i, cod in enumerate(sorted(TIPOS) + [77]):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        # The own number as the bank gives it back: modality, number, 070 and the digits.
        nosso = chave(ced, {"nosso_numero": str(s)})[13:25]
        linhas.append(monta([
            (1, 1, "1"), (2, 70, " " * 69), (71, 82, nosso), (83, 92, " " * 10), (93, 105, a("SN%d" % i, 13)),
            (106, 108, " " * 3), (109, 110, z(cod, 2)), (111, 118, hoje.strftime("%d%m%Y")),
            (119, 128, " " * 10), (129, 140, a("DOC%d" % i, 12)), (141, 148, " " * 8),
            (149, 156, venc.strftime("%d%m%Y") if i != 1 else "00000000"), (157, 169, z(valor, 13)),
            (170, 179, " " * 10), (180, 192, z(250, 13)), (193, 205, " " * 13), (206, 218, z(50 if pago else 0, 13)),
            (219, 231, z(0, 13)), (232, 244, z(0, 13)), (245, 257, z(0, 13)), (258, 270, z(pago, 13)),
            (271, 283, " " * 13), (284, 296, z(0, 13)), (297, 299, " " * 3),
            (300, 307, hoje.strftime("%d%m%Y") if pago else "00000000"), (308, 400, " " * 93)], 400))
        esperado.append({
            "tipo": TIPOS.get(cod, OUTRAS), "codigo": z(cod, 2), "descricao": z(cod, 2) + " - Ocorrência sem descrição",
            "motivos": [], "descricoes": [], "nosso_numero": int(nosso), "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat() if i != 1 else "",
            "documento": "DOC%d" % i, "pagamento": cod in PAGAMENTOS, "liquidacao": "", "baixa": bool(pago)})
    linhas.append("9" + " " * 399)
    return linhas, esperado


def main(args):
    if args[0] == "cedente":
        import json
        import sys
        d = json.load(sys.stdin)
        json.dump({"codigo": codigo_cedente(d["cedente"]),
                   "primeiro_resto_1": [digitos_chave(base_chave(d["cedente"], t))[1] for t in d["titulos"]]},
                  sys.stdout)
        return
    principal(args, lambda ced, t, d: boleto_brb(ced, t), registros, retorno)
