#!/usr/bin/env python3
"""The reference of Banco Rendimento (633): the own number of wallet and eleven digits
with its modulo-11 digit (weights 2 to 7, "P" for a remainder of 1, kept out of the
barcode), the CNAB 400 remittance field by field (the own number and its digit in the
detail when the beneficiary issues the slip, the message record of lines two to five),
and a CNAB 400 return with every occurrence code of the class, unlisted ones and the
reasons of the three kinds that have them. Subcommands as ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_HALF_EVEN

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, carteira_larga, cents, principal, saida_boleto
from ref_safra_bradesco import TIPOS as TIPOS_SAFRA, dias_entre, dv_bradesco

# ---------------------------------------------------------------- codes

# Safra's correspondent table with the bank's own 08 (settled at the notary's) and 15
# (a refused write-off).
TIPOS = dict(TIPOS_SAFRA)
TIPOS.update({8: "toRetornoLiquidadoEmCartorio", 15: "toRetornoBaixaRejeitada"})
OUTRAS = "toRetornoOutrasOcorrencias"
DESCRICOES = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 6: "06-Liquidacao Normal",
              8: "08-Liquidação em Cartório", 9: "09-Baixa Automática", 10: "10-Baixa por ter sido liquidado",
              12: "12-Confirma Abatimento", 13: "13-Abatimento Cancelado", 14: "14-Vencimento Alterado",
              15: "15-Baixa Rejeitada", 16: "16-Instrução Rejeitada", 19: "19-Confirma Recebimento de Ordem de Protesto",
              20: "20-Confirma Recebimento de Ordem de Sustação", 23: "23-Título enviado para cartório",
              40: "40-Tarifa de Entrada (debitada na Liquidação) ", 43: "43-Baixado por ter sido protestado"}
PAGAMENTOS = {6, 7, 8, 41}
# The fixture's reasons (positions 378-385) and what they read as.
MOTIVO_FIXTURE = {3: 25, 15: 6, 16: 77, 2: 7, 6: 0}
TEXTOS = {(3, 25): "25-CNPJ ou CPF do sacado inválido (aceito com restrições)",
          (15, 6): "06-Solicitação de baixa para título não registrado no sistema",
          (16, 77): "077 - Outros Motivos", (2, 7): ""}


def descricao_lida(cod):
    return DESCRICOES[cod] if cod in DESCRICOES else z(cod, 2) + " - Ocorrência sem descrição"


# ---------------------------------------------------------------- slips

def boleto_rendimento(ced, t):
    cart, nn = carteira_larga(t["carteira"], 2), z(int(digitos(t["nosso_numero"])), 11)
    dv = dv_bradesco(cart + nn)
    livre = z(int(digitos(ced["agencia"])), 4) + cart + nn + z(int(digitos(ced["conta"])[-7:]), 7) + "0"
    corpo = "633" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv, cart + "/" + nn + "-" + dv)


# ---------------------------------------------------------------- remittance, transcribed

OCORRENCIAS_REMESSA = {"toRemessaBaixar": "02", "toRemessaTipo27": "03", "toRemessaConcederAbatimento": "04",
                       "toRemessaCancelarAbatimento": "05", "toRemessaAlterarVencimento": "06",
                       "toRemessaTipo17": "07", "toRemessaProtestar": "09",
                       "toRemessaSustarProtestoBaixarTitulo": "18", "toRemessaSustarProtestoManterCarteira": "19",
                       "toRemessaTipo38": "20", "toRemessaTipo20": "23", "toRemessaTipo21": "24"}
ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "ND": "11", "DS": "12", "OU": "99"}


def multa(t):
    m = Decimal(str(t.get("multa") or 0))
    if m <= 0:
        return "0", 0
    if t.get("multa_fixa"):
        v = Decimal(t["valor"])
        m = m / v * 100 if v > 0 else Decimal(0)
    return "2", int((m * 10000).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    cod = z(int(ced["codigo"]), 14)
    banco_emite = ced.get("respon") == "banco_emite"
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 40, cod), (41, 46, " " * 6),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "633"), (80, 94, a("RENDIMENTO", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 394, " " * 294), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        pessoa = {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "04")
        cart, nn = carteira_larga(t["carteira"], 2), z(int(digitos(t["nosso_numero"])), 11)
        nosso = [(63, 73, "0" * 11), (74, 89, " " * 16)] if banco_emite else \
            [(63, 73, nn), (74, 74, dv_bradesco(cart + nn)), (75, 89, " " * 15)]
        indicador, pct = multa(t)
        protesto = 0
        if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
            protesto = dias_entre(t["vencimento"], t["data_protesto"])
        esp = (t.get("especie") or "DM").strip()
        desconto = t.get("data_desconto") if (t.get("data_desconto") or "") >= "2000-01-01" else ""
        recs.append([
            (1, 1, "1"), (2, 3, pessoa), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 31, cod), (32, 62, " " * 31)] +
            nosso + [
            (90, 90, indicador), (91, 103, z(pct, 13)), (104, 105, "01"), (106, 107, "  "), (108, 108, "1"),
            (109, 110, OCORRENCIAS_REMESSA.get(t.get("ocorrencia"), "01")),
            (111, 119, maiusculas(a(t.get("documento"), 9))), (120, 120, " "),
            (121, 126, data(t["vencimento"], "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "633"),
            (143, 147, "00000"), (148, 149, maiusculas(a(ESPECIES.get(esp) or esp, 2))), (150, 150, "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, "0000"),
            (161, 173, z(cents(t, "juros"), 13)), (174, 179, data(desconto, "ddmmyy")),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
            (206, 218, z(cents(t, "abatimento"), 13)), (219, 220, pessoa),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(" ".join([s.get("logradouro", ""), s.get("numero", ""),
                                              s.get("complemento", "")]), 40))),
            (315, 326, maiusculas(a(s.get("bairro"), 12))), (327, 334, z(digitos(s.get("cep")) or 0, 8)),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 381, maiusculas(a((s.get("avalista") or {}).get("nome"), 30))), (382, 391, " " * 10),
            (392, 393, z(protesto, 2)), (394, 400, z(len(recs) + 1, 7))])
        msgs = t.get("mensagem") or []
        if len(msgs) >= 2:
            linhas = (msgs[1:5] + [""] * 4)[:4]
            recs.append([(1, 2, "20")] + [(3 + 80 * i, 82 + 80 * i, maiusculas(a(m, 80))) for i, m in enumerate(linhas)] +
                        [(323, 394, " " * 72), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- return

def codigos():
    return sorted(TIPOS) + [5, 99]


def retorno(layout, d):
    assert layout == "400"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 40, z(int(ced["codigo"]), 14)),
                     (41, 46, " " * 6), (47, 76, a(ced["nome"], 30)), (77, 79, "633"), (80, 94, a("RENDIMENTO", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8), (109, 113, z(d["arquivo"], 5)),
                     (114, 394, " " * 281), (395, 400, "000001")], 400)]
    esperado = []
    for i, c in enumerate(codigos()):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if c in PAGAMENTOS else 0
        m = MOTIVO_FIXTURE.get(c)
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 37, " " * 20),
            (38, 62, a("SN%d" % i, 25)), (63, 71, z(s, 9)), (72, 107, " " * 36), (108, 108, "1"),
            (109, 110, z(c, 2)), (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)),
            (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)),
            (166, 175, " " * 10), (176, 188, z(250, 13)), (189, 214, " " * 26),
            (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)),
            (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)), (293, 295, "   "),
            (296, 301, hoje.strftime("%d%m%y") if pago else "000000"), (302, 377, " " * 76),
            (378, 385, z(m, 8) if m is not None else " " * 8), (386, 394, " " * 9),
            (395, 400, z(len(linhas) + 1, 6))], 400))
        com = bool(m)
        esperado.append({
            "tipo": TIPOS.get(c, OUTRAS), "codigo": z(c, 2), "descricao": descricao_lida(c),
            "motivos": [z(m, 8)] if com else [], "descricoes": [TEXTOS[(c, m)]] if com else [],
            "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": c in PAGAMENTOS, "liquidacao": ""})
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_rendimento(ced, t), lambda layout, d: registros_400(d), retorno)
