#!/usr/bin/env python3
"""The reference of the Unicred SC slips issued through bank 237: the Unicred own-number
digit over the carteira key and the 11-digit own number, the free field of branch,
carteira, own number and account, the CNAB 400 remittance (its own detail, the base
message record) and the Unicred CNAB 240 segments of bank 237 field by field, and the
Unicred returns of bank 237 with 11-digit own numbers. Subcommands as ref_brasil.py's.
"""
import json
import sys
from decimal import Decimal, ROUND_HALF_EVEN

import boleto_ref
from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, z
from ref_brasil import barras_de, cedente_do_titulo, conclui, saida_boleto


def chave(carteira):
    return z(int(carteira), 3)[1:3]


def nn11(t):
    return z(digitos(t.get("nosso_numero")) or 0, 11)


def dv(t):
    resto = calc(chave(t["carteira"]) + nn11(t), 2, 7, 0, 0)[1]
    return "0" if resto in (0, 1) else str(11 - resto)


def nn_dv(ced, t):
    if ced.get("respon") == "banco_emite":
        return "0" * 11, "0"
    if not t.get("nosso_numero"):
        return "", "0"
    return nn11(t), dv(t)


def boleto_sc(ced, t):
    livre = z(digitos(ced["agencia"]), 4) + chave(t["carteira"]) + nn11(t) + z(digitos(ced["conta"]), 7)[-7:] + "0"
    corpo = "237" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv(t), chave(t["carteira"]) + "/" + nn11(t) + "-" + dv(t))


ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "REC": "05", "LC": "10", "ND": "11", "DS": "12",
            "OU": "99"}


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(digitos(ced["codigo"]), 20)),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "237"), (80, 94, a("BRADESCO", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 107, " " * 7), (108, 110, " MX"), (111, 117, z(d["remessa"], 7)),
             (118, 394, " " * 277), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        nn, d_ = nn_dv(ced, t)
        multa = Decimal(t.get("multa") or "0")
        especie = t.get("especie", "DM")
        msg = t.get("mensagem", [])
        recs.append([
            (1, 1, "1"), (2, 20, " " * 19), (21, 21, "0"), (22, 24, "009"), (25, 25, "0"),
            (26, 29, z(int(digitos(ced["agencia"])), 4)), (30, 36, z(int(digitos(ced["conta"])), 7)),
            (37, 37, ced["conta_digito"]), (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 65, "000"),
            (66, 66, "2" if multa > 0 else "0"),
            (67, 70, z(int((multa * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)), 4)),
            (71, 81, z(nn or 0, 11)), (82, 82, d_), (83, 92, z(centavos(t.get("desconto_dia") or "0"), 10)),
            (93, 93, "2"), (94, 105, " " * 12), (106, 106, "2"), (107, 108, "  "), (109, 110, "01"),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t.get("vencimento"), "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 147, "0" * 8),
            (148, 149, maiusculas(a(ESPECIES.get(especie.strip(), especie), 2))), (150, 150, "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, boleto_ref.instrucoes_400(t)),
            (161, 173, z(centavos(t.get("juros") or "0"), 13)), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
            (180, 192, z(centavos(t.get("desconto") or "0"), 13)), (193, 205, z(centavos(t.get("iof") or "0"), 13)),
            (206, 218, z(centavos(t.get("abatimento") or "0"), 13)),
            (219, 220, boleto_ref.tipo_sacado_400(s.get("pessoa"))), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(msg[0] if msg else "", 12))), (327, 334, maiusculas(a(s.get("cep", ""), 8))),
            (335, 354, maiusculas(a(s.get("bairro", ""), 20))), (355, 392, maiusculas(a(s.get("cidade", ""), 38))),
            (393, 394, maiusculas(a(s.get("uf", ""), 2))), (395, 400, z(len(recs) + 1, 6))])
        boleto_ref.mensagem_400(recs, ced, t, nn, d_)
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros(layout, d):
    if layout == "400":
        return registros_400(d)
    return boleto_ref.registros_240(d, banco="237", cabecalhos=boleto_ref.cabecalhos_240(d, "237", "BRADESCO"),
                                    nn_dv=nn_dv, chave=chave)


def main(args):
    cmd = args[0]
    if cmd == "boletos":
        d = json.load(sys.stdin)
        json.dump([boleto_sc(cedente_do_titulo(d["cedente"], t), t) for t in d["titulos"]], sys.stdout)
    elif cmd == "confere":
        d = json.load(open(args[3], encoding="utf-8"))
        conclui(boleto_ref.confere(args[1], args[2], d, registros(args[1], d)))
    elif cmd == "retorno":
        # Unicred RS's return of bank 237 with own numbers of 11 digits.
        d = json.load(open(args[3], encoding="utf-8"))
        esperado = boleto_ref.retorno(args[1], args[2], d, banco="237", nome="BRADESCO", largura=11)
        for e in esperado:
            e["nosso_numero"] = int(e["nosso_numero"])
            e["liquidacao"] = ""
        json.dump(esperado, sys.stdout, ensure_ascii=False)
    else:
        sys.exit("comando desconhecido: " + cmd)
