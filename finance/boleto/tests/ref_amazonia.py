#!/usr/bin/env python3
"""The reference of Banco da Amazônia (003): its slips, its CNAB 240 remittance field by
field, and its CNAB 400 and 240 returns, read with Banco do Brasil's readers and most of
its code tables (ref_brasil.py) with the bank's differences. Subcommands as
ref_brasil.py's (the CNAB 240 remittance only).
"""
import json
import sys

from boleto_ref import a, centavos, data, digitos, fator_vencimento, sem_acentos, z
from ref_brasil import EMISSAO, MOV240, barras_de, cabeca_240, carteira_larga, cents, centesimos, convenio, \
    dias_protesto, principal, retorno_240, retorno_400, rodape_240, saida_boleto, seq

TAMANHO_BASE = 16  # the bank's own-number width, with which the barcode and the digit pad it


def tamanho_amz(ced, w):
    return 20 if w == "001" else (16 if len(convenio(ced)) <= 4 else 10)


def mod11_amz(texto):
    """The first 11 characters weighted from the left by 7, 8, 9, 2 ... 9, modulo 11."""
    pesos = [7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9]
    return sum(int(c) * p for c, p in zip(texto[:11], pesos) if c in "0123456789") % 11


def nosso_amz(ced, t):
    w = carteira_larga(t["carteira"], 3)
    return z(seq(t), tamanho_amz(ced, w))


def dv_amz(ced, t):
    w = carteira_larga(t["carteira"], 3)
    nn = nosso_amz(ced, t)
    texto = nn.ljust(TAMANHO_BASE)[:TAMANHO_BASE] if w == "001" else nn.rjust(TAMANHO_BASE, "0")[:TAMANHO_BASE]
    r = mod11_amz(texto)
    return "0" if r == 0 else ("X" if r == 1 else str(11 - r))


def boleto_amz(ced, t):
    w = carteira_larga(t["carteira"], 3)
    cabeca = "003" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10)
    if w == "001":
        livre = z(digitos(ced["agencia"]), 3) + z(digitos(ced.get("agencia_digito")) or 0, 1) + z(seq(t), 7) + \
            data(t.get("vencimento"), "ddmmyy") + "0" * 8
    else:
        livre = z(digitos(ced["agencia"]), 3) + z(digitos(ced.get("agencia_digito")) or 0, 1) + \
            z(int(digitos(ced["convenio"])), 4) + z(seq(t), TAMANHO_BASE) + "8"
    nn = nosso_amz(ced, t)
    dv = dv_amz(ced, t)
    impresso = nn + "." + dv if len(convenio(ced)) == 4 and w != "001" else nn
    return saida_boleto(barras_de(cabeca + livre), dv, impresso)


ESP240 = {"DM": "02", "RC": "17", "NP": "12", "NS": "16", "ND": "19", "DS": "04"}


def registros_amz_240(d):
    ced, agora = d["cedente"], d["agora"]
    cnpj = digitos(ced["cnpjcpf"])
    ag, ct = z(digitos(ced["agencia"]), 5), z(digitos(ced["conta"]), 12)
    agdv, ctdv = ced.get("agencia_digito") or "0", ced.get("conta_digito") or "0"
    conv = a(digitos(ced["convenio"]), 20)
    nome = a(sem_acentos(ced["nome"]), 30)
    recs = [[(1, 3, "003"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 52, conv), (53, 57, ag), (58, 58, agdv), (59, 70, ct), (71, 71, ctdv), (72, 72, " "), (73, 102, nome),
             (103, 132, a("BANCO DA AMAZONIA", 30)), (133, 142, " " * 10), (143, 143, "1"),
             (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")), (158, 163, z(d["remessa"], 6)),
             (164, 166, "090"), (167, 171, "00000"), (172, 191, " " * 20),
             (192, 211, a("REMESSA-TESTE" if d.get("homologacao") else "REMESSA-PRODUCAO", 20)), (212, 240, " " * 29)],
            [(1, 3, "003"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "047"),
             (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, conv), (54, 58, ag), (59, 59, agdv),
             (60, 71, ct), (72, 72, ctdv), (73, 73, " "), (74, 103, nome), (104, 183, " " * 80),
             (184, 191, z(d["remessa"], 8)), (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8),
             (208, 240, " " * 33)]]
    n = 0
    for t in d["titulos"]:
        s = t["sacado"]
        mov = MOV240.get(t.get("ocorrencia"), "01")
        w = carteira_larga(t["carteira"], 3)
        W = int(w) if w.isdigit() else 0
        if W in (11, 31, 51, 12, 15, 17) and ced.get("respon", "cliente") != "cliente" and seq(t) == 0:
            nosso = "0"
        else:
            nosso = str(int(nosso_amz(ced, t)))
            if tamanho_amz(ced, w) != 20 and len(convenio(ced)) != 7:
                nosso += dv_amz(ced, t)
        esp = ESP240.get(t.get("especie", "DM").strip(), t.get("especie", "DM").strip())
        juros, desconto = cents(t, "juros") > 0, cents(t, "desconto") > 0
        protesto = bool(t.get("data_protesto")) and t["data_protesto"] > t["vencimento"]
        dp = dias_protesto(t) if protesto else 0
        n += 1
        recs.append(cabeca_240("003", n, "P", mov) + [
            (18, 22, ag), (23, 23, agdv), (24, 35, ct), (36, 36, ctdv), (37, 37, " "), (38, 57, a(nosso, 20)),
            (58, 58, str(W)[0]), (59, 59, "1"), (60, 60, "1"), (61, 62, EMISSAO.get(ced.get("respon"), "22")),
            (63, 77, a(t["documento"], 15)), (78, 85, data(t.get("vencimento"), "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 105, ag), (106, 106, agdv), (107, 108, a(esp, 2)),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, "1" if juros else "3"), (119, 126, data(t.get("data_juros"), "ddmmyyyy") if juros else "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)),
            (142, 142, "0" if not desconto else ("1" if t.get("data_desconto") else "3")),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if desconto else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero"), 25)),
            (221, 221, ("1" if dp > 5 else "2") if protesto else "3"), (222, 223, z(dp, 2)), (224, 224, "0"),
            (225, 227, "000"), (228, 229, "09"), (230, 239, "0" * 10), (240, 240, " ")])
        endereco = " ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")])
        recs.append(cabeca_240("003", n + 1, "Q", mov) + [
            (18, 18, "2" if s.get("pessoa") == "juridica" else "1"), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, sem_acentos(s["nome"])[:40].rjust(40)), (74, 113, sem_acentos(endereco)[:40].rjust(40)),
            (114, 128, sem_acentos(s.get("bairro", ""))[:15].rjust(15)), (129, 136, digitos(s.get("cep")).rjust(8)),
            (137, 151, sem_acentos(s.get("cidade", ""))[:15].rjust(15)), (152, 153, sem_acentos(s.get("uf", ""))[:2].rjust(2)),
            (154, 154, "0"), (155, 169, "0" * 15), (170, 209, " " * 40), (210, 212, "000"), (213, 240, " " * 28)])
        multa = float(t.get("multa") or 0) > 0
        recs.append(cabeca_240("003", n + 2, "R", mov) + [
            (18, 18, "0"), (19, 26, "0" * 8), (27, 41, "0" * 15), (42, 42, "0"), (43, 50, "0" * 8), (51, 65, "0" * 15),
            (66, 66, ("1" if t.get("multa_fixa") else "2") if multa else "0"),
            (67, 74, data(t.get("data_juros"), "ddmmyyyy") if multa else "0" * 8),
            (75, 89, z(centesimos(t.get("multa") or 0), 15)), (90, 199, " " * 110), (200, 231, "0" * 32),
            (232, 240, " " * 9)])
        n += 2
    return recs + rodape_240("003", len(recs))


def retorno_amz(layout, d):
    if layout == "400":
        return retorno_400(d, "003", "BANCO DA AMAZONIA", len(convenio(d["cedente"])) >= 7, True, lambda w: True)
    return retorno_240(d, "003", "BANCO DA AMAZONIA", True)


def main(args):
    principal(args, lambda ced, t, d: boleto_amz(ced, t), lambda layout, d: registros_amz_240(d), retorno_amz)
