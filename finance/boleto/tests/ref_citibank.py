#!/usr/bin/env python3
"""The reference of Citibank (745): slips (a modulo-11 own-number digit, 0 for
remainders 0 and 1; the free field "3" + wallet + nine account digits + own number
and digit) and the CNAB 240 remittance of one lot, segments P and Q, field by field.
The bank's returns are the generic readers'. Subcommands as ref_brasil.py's.
"""
from boleto_ref import a, centavos, data, digitos, fator_vencimento, z
from ref_brasil import barras_de, cents, principal, saida_boleto


def dv_citi(nn):
    soma, peso = 0, 2
    for c in reversed(nn):
        soma += int(c) * peso
        peso = 2 if peso == 9 else peso + 1
    r = soma % 11
    return "0" if r < 2 else str(11 - r)


def nosso(t):
    """The own number as the component keeps it: zero-filled to 11."""
    return z(int(digitos(t.get("nosso_numero")) or 0), 11)


def conta(ced):
    return z(int(digitos(ced["conta"])), 12)


def boleto_citi(ced, t):
    nn = nosso(t)
    dv = dv_citi(nn)
    livre = "3" + z(int(t["carteira"]), 3) + digitos(conta(ced) + ced["conta_digito"])[1:10] + (nn + dv)[:12]
    corpo = "745" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv, nn + "-" + dv)


MOVIMENTOS = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaConcederDesconto": "07",
              "toRemessaAlterarVencimento": "06", "toRemessaProtestar": "09"}
PESSOAS = {"fisica": "1", "juridica": "2"}


def dias(de, ate):
    import datetime
    return (datetime.date.fromisoformat(ate) - datetime.date.fromisoformat(de)).days


def registros_240(d):
    ced, agora, rem = d["cedente"], d["agora"], d["remessa"]
    cnpj, cod, nome, ct = digitos(ced["cnpjcpf"]), a(ced["codigo"], 20), a(ced["nome"], 30), conta(ced)
    recs = [[(1, 3, "745"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 52, cod), (53, 57, "00000"), (58, 58, " "), (59, 70, ct), (71, 72, "  "), (73, 102, nome),
             (103, 132, a("CITIBANK", 30)), (133, 142, " " * 10), (143, 143, "1"),
             (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")), (158, 163, z(rem, 6)),
             (164, 166, "040"), (167, 171, "01600"), (172, 240, " " * 69)],
            [(1, 3, "745"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "),
             (14, 16, "030"), (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, cod),
             (54, 58, "00000"), (59, 59, " "), (60, 71, ct), (72, 73, "  "), (74, 103, nome), (104, 183, " " * 80),
             (184, 191, "0" * 8), (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]]
    total = 0
    for i, t in enumerate(d["titulos"]):
        s, av = t["sacado"], t["sacado"].get("avalista") or {}
        mov = MOVIMENTOS.get(t.get("ocorrencia"), "01")
        nn = nosso(t)
        venc = t["vencimento"]
        prot = t.get("data_protesto") or ""
        protesto = "1" + z(dias(venc, prot), 2) if prot > venc else "300"
        esp = (t.get("especie") or "DM").strip().upper()
        doc_av = digitos(av.get("cnpjcpf"))
        rua = (s.get("logradouro", "") + (", " + s["numero"] if (s.get("numero") or "").strip() else "")).strip()
        total += centavos(t["valor"])
        recs.append([
            (1, 3, "745"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 1, 5)), (14, 14, "P"), (15, 15, " "),
            (16, 17, mov), (18, 22, "00000"), (23, 23, " "), (24, 35, ct), (36, 37, "  "),
            (38, 49, a(nn + dv_citi(nn), 12)), (50, 57, " " * 8), (58, 58, (ced.get("modalidade") or " ")[0]),
            (59, 59, "1"), (60, 60, " "), (61, 61, "1" if ced.get("respon") == "banco_emite" else "2"),
            (62, 62, " "), (63, 72, a(t["documento"], 10)), (73, 77, " " * 5), (78, 85, data(venc, "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 105, "00000"), (106, 106, " "),
            (107, 108, "03" if esp in ("DM", "DMI") else "99"), (109, 109, "A" if t.get("aceite") else "N"),
            (110, 117, data(t.get("data_documento"), "ddmmyyyy")), (118, 118, "1"), (119, 126, "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)), (142, 142, "1"),
            (143, 150, data(venc, "ddmmyyyy") if cents(t, "desconto") else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t["documento"], 25)), (221, 223, protesto),
            (224, 224, "1" if (t.get("data_baixa") or "") > venc else "2"), (225, 227, "   "), (228, 229, "09"),
            (230, 239, "0" * 10), (240, 240, " ")])
        recs.append([
            (1, 3, "745"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 2, 5)), (14, 14, "Q"), (15, 15, " "),
            (16, 17, mov), (18, 18, PESSOAS.get(s.get("pessoa", "fisica"), "9")),
            (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)), (34, 73, a(s["nome"], 40)), (74, 113, a(rua, 40)),
            (114, 128, a(s.get("bairro"), 15)), (129, 136, z(int(digitos(s.get("cep")) or 0), 8)),
            (137, 151, a(s.get("cidade"), 15)), (152, 153, a(s.get("uf"), 2)),
            (154, 154, PESSOAS.get(av.get("pessoa"), "9") if int(doc_av or 0) else "0"),
            (155, 169, z(int(doc_av or 0), 15)), (170, 209, a(av.get("nome"), 40)), (210, 218, "0" * 9),
            (219, 240, " " * 22)])
    n = len(d["titulos"])
    recs.append([(1, 3, "745"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(2 * n + 2, 6)),
                 (24, 29, z(n, 6)), (30, 46, z(total, 17)), (47, 115, "0" * 69), (116, 240, " " * 125)])
    recs.append([(1, 3, "745"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(2 * n + 4, 6)), (30, 35, "000000"), (36, 240, " " * 205)])
    return recs


def main(args):
    principal(args, lambda ced, t, d: boleto_citi(ced, t), lambda layout, d: registros_240(d), None)
