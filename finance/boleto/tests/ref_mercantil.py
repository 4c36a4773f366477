#!/usr/bin/env python3
"""The reference of Banco Mercantil (389): its slips (own number of branch, modality,
wallet and sequence with a modulo-11 digit), its CNAB 400 remittance field by field, and
a CNAB 400 return read by the component's generic reader, where every code reads as a
registration (the bank has no return code table). Subcommands as ref_brasil.py's.
"""
import datetime
import json
import sys

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, carteira_larga, cents, centesimos, principal, saida_boleto, seq


def modalidade(ced):
    m = (ced.get("modalidade") or "").strip()
    return m if len(m) == 2 else "22"


def nosso_mercantil(ced, t):
    """Branch, modality, wallet and sequence, then modulo 11 (weights 2 to 9) of them."""
    ag = digitos(ced["agencia"]).rjust(4, "0")
    base = ag + modalidade(ced) + carteira_larga(t["carteira"], 2) + z(seq(t), 6)
    return base + str(calc(base, 2, 9, 0, 0)[2])


def boleto_mercantil(ced, t):
    nn = nosso_mercantil(ced, t)
    cabeca = "389" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10)
    livre = nn + ced["codigo"] + ("2" if cents(t, "desconto") > 0 else "0")
    return saida_boleto(barras_de(cabeca + livre), nn[-1], nn[4:])


CODIGOS = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
           "toRemessaAlterarVencimento": "06", "toRemessaProtestar": "09", "toRemessaCancelarInstrucaoProtestoBaixa": "18",
           "toRemessaCancelarInstrucaoProtesto": "19", "toRemessaAlterarNumeroControle": "08",
           "toRemessaOutrasOcorrencias": "31"}


def registros_mercantil_400(d):
    ced, agora = d["cedente"], d["agora"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 30, a(digitos(ced["agencia"]), 4)),
             (31, 45, z(digitos(ced["cnpjcpf"]), 15)), (46, 46, " "), (47, 76, maiusculas(a(ced["nome"], 30))),
             (77, 79, "389"), (80, 94, a("BANCO MERCANTIL", 15)), (95, 100, data(agora, "ddmmyy")),
             (101, 381, " " * 281), (382, 389, "01600   "), (390, 394, z(d["remessa"], 5)), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        multa = float(t.get("multa") or 0) > 0
        venc = t.get("vencimento")
        dia_seguinte = (datetime.date.fromisoformat(venc) + datetime.timedelta(days=1)).isoformat() if venc else None
        recs.append([
            (1, 1, "1"), (2, 4, "092" if multa else "000"), (5, 17, z(centesimos(t.get("multa") or 0), 13)),
            (18, 23, data(dia_seguinte, "ddmmyy")), (24, 28, " " * 5), (29, 37, ced["codigo"]),
            (38, 62, maiusculas(t.get("seu_numero", "").strip().rjust(25, "0"))), (63, 77, nosso_mercantil(ced, t)),
            (78, 82, " " * 5), (83, 97, z(digitos(ced["cnpjcpf"]), 15)), (98, 107, z(centavos(t["valor"]), 10)),
            (108, 108, "1"), (109, 110, CODIGOS.get(t.get("ocorrencia"), "01")),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(venc, "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "389"), (143, 147, "00000"), (148, 149, "01"),
            (150, 150, "S" if t.get("aceite") else "N"), (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 158, z(digitos(t.get("instrucao1")) or 0, 2)), (159, 160, z(digitos(t.get("instrucao2")) or 0, 2)),
            (161, 173, z(cents(t, "juros"), 13)), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 205, "0" * 13), (206, 218, "0" * 13),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "99")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(s.get("bairro"), 12))), (327, 334, digitos(s.get("cep")).ljust(8, "0")),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 381, maiusculas(a(s.get("avalista", {}).get("nome"), 30))), (382, 393, " " * 12), (394, 394, "1"),
            (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def retorno(d):
    """A return of the generic layout: every code reads as a registration, no payment
    kind; the received amount is what the settlement decides by."""
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(ced["codigo"], 20)),
                     (47, 76, a(ced["nome"], 30)), (77, 79, "389"), (80, 94, a("BANCO MERCANTIL", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8), (109, 113, z(d["arquivo"], 5)),
                     (114, 394, " " * 281), (395, 400, "000001")], 400)]
    esperado = []
    for i, cod in enumerate([2, 3, 6, 9, 17, 99]):
        valor = 10000 + 111 * i
        pago = valor if cod in (6, 17) else 0
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 21, " " * 4), (22, 24, "001"),
            (25, 25, " "), (26, 29, z(digitos(ced["agencia"]), 4)), (30, 39, z(digitos(ced["conta"]), 10)),
            (40, 40, a(ced.get("conta_digito"), 1)), (41, 62, " " * 22), (63, 70, " " * 8), (71, 76, z(300 + i, 6)),
            (77, 108, " " * 32), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
            (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")),
            (153, 165, z(valor, 13)), (166, 253, "0" * 88), (254, 266, z(pago, 13)), (267, 318, "0" * 52),
            (319, 328, "0" * 10), (329, 394, " " * 66), (395, 400, z(len(linhas) + 1, 6))], 400))
        sempre = cod in (2, 6, 9, 10, 15, 17)
        esperado.append({
            "tipo": "toRemessaRegistrar", "codigo": z(cod, 2), "descricao": "%02d - Ocorrência sem descrição" % cod,
            "motivos": ["00"], "descricoes": ["" if sempre else "Sem Motivo"], "nosso_numero": 300 + i,
            "valor": "%d.%02d" % (valor // 100, valor % 100), "pago": "%d.%02d" % (pago // 100, pago % 100),
            "vencimento": venc.isoformat(), "documento": "DOC%d" % i, "pagamento": False, "liquidacao": ""})
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_mercantil(ced, t), lambda layout, d: registros_mercantil_400(d),
              lambda layout, d: retorno(d))
