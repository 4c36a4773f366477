#!/usr/bin/env python3
"""The outside check of the accounts entries: from the rules of table rateio and
the rows of recpag (tab-separated files the test wrote), recomputes every
automatic apportionment group and checks both rows of every transfer pair.

Usage: confere_lancamentos.py <folder with rateio.tsv and recpag.tsv>
Prints one line per problem and exits 1 when there is any, else prints "ok".
"""
import csv
import sys
from decimal import Decimal, ROUND_HALF_UP

CENTAVO = Decimal("0.01")


def le(caminho):
    with open(caminho, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def dinheiro(valor):
    return Decimal(valor or "0").quantize(CENTAVO, rounding=ROUND_HALF_UP)


def parte(percentual, valor):
    return (Decimal(percentual) * Decimal(valor or "0") / 100).quantize(CENTAVO, rounding=ROUND_HALF_UP)


def tipo_das_parcelas(tipo):
    return {"1": "3", "3": "3", "2": "4", "4": "4", "5": "6", "6": "6"}.get(tipo, "")


def regras_da_entrada(regras, entrada):
    do_item = [r for r in regras if r["secundario"] == entrada["custosecundario"]]
    if do_item and do_item[0]["empresarateio"]:
        do_item = [r for r in do_item if r["empresarateio"] == entrada["empresa"]]
    return do_item


def confere(pasta):
    regras = sorted(le(pasta + "/rateio.tsv"), key=lambda r: int(r["recno"]))
    linhas = le(pasta + "/recpag.tsv")
    problemas = []
    origens = [l for l in linhas if l["tipolancamento"] == "DISTRIBUIDOR" and l["documentoauxiliar"].startswith("RTA-")]
    codigos = {o["documentoauxiliar"] for o in origens}
    for o in origens:
        grupo = o["documentoauxiliar"]
        parcelas = sorted((l for l in linhas if l["tipolancamento"] == "DISTRIBUIDO" and l["documentoauxiliar"] == grupo),
                          key=lambda l: l["documento"])
        esperadas = regras_da_entrada(regras, o)
        if len(parcelas) != len(esperadas):
            problemas.append(f"{grupo}: {len(parcelas)} parcelas, {len(esperadas)} regras")
            continue
        total = len(esperadas)
        # Rules adding up to 100 % split the whole amount: the last share of a
        # rule above 0 % is the rest.
        inteiro = sum(Decimal(r["percentual"]) for r in esperadas) == 100
        resto = max((n for n, r in enumerate(esperadas, start=1) if Decimal(r["percentual"]) != 0), default=total)
        pago = dinheiro(o["valorreal"]) != 0
        partes = [(parte(r["percentual"], o["valorprevisto"]),
                   parte(r["percentual"], o["valorreal"]) if pago else parte(r["percentual"], o["valorprevisto"]))
                  for r in esperadas]
        if inteiro:
            outros_previsto = sum(v[0] for i, v in enumerate(partes, start=1) if i != resto)
            outros_real = sum(v[1] for i, v in enumerate(partes, start=1) if i != resto)
            partes[resto - 1] = (dinheiro(o["valorprevisto"]) - outros_previsto,
                                 (dinheiro(o["valorreal"]) if pago else dinheiro(o["valorprevisto"])) - outros_real)
        for n, (p, r) in enumerate(zip(parcelas, esperadas), start=1):
            previsto, real = partes[n - 1]
            esperado = {
                "documento": f"{grupo}-{n:03d}/{total:03d}",
                "empresa": r["empresa"],
                "custoprincipal": r["principalratiar"],
                "custosecundario": r["secundarioratiar"],
                "conciliado": "SIM",
                "tipo": tipo_das_parcelas(o["tipo"]),
                "datapagamento": o["datavencimento"],
            }
            for coluna, valor in esperado.items():
                if p[coluna] != valor:
                    problemas.append(f"{p['documento']}: {coluna} {p[coluna]!r}, esperado {valor!r}")
            if abs(dinheiro(p["valorprevisto"]) - previsto) > CENTAVO / 2:
                problemas.append(f"{p['documento']}: previsto {p['valorprevisto']}, esperado {previsto}")
            if abs(dinheiro(p["valorreal"]) - real) > CENTAVO / 2:
                problemas.append(f"{p['documento']}: pago {p['valorreal']}, esperado {real}")
    # No share of an automatic apportionment outlives its origin.
    for l in linhas:
        if l["tipolancamento"] == "DISTRIBUIDO" and l["documentoauxiliar"].startswith("RTA-") \
                and l["documentoauxiliar"] not in codigos:
            problemas.append(f"{l['documento']}: parcela sem origem")
    # A normal entry whose item has rules that apply was apportioned.
    for l in linhas:
        if l["tipolancamento"] == "NORMAL" and l["custosecundario"] and regras_da_entrada(regras, l):
            problemas.append(f"{l['documento']}: entrada de item com regras sem rateio")
    # Both rows of every transfer pair carry the same amounts.
    pares = {}
    for l in linhas:
        if l["documentoauxiliar"].startswith("DOC"):
            pares.setdefault(l["documentoauxiliar"], []).append(l)
    for codigo, par in pares.items():
        if len(par) != 2:
            problemas.append(f"{codigo}: {len(par)} linhas no par")
            continue
        a, b = par
        for coluna in ("valorprevisto", "valorreal"):
            if dinheiro(a[coluna]) != dinheiro(b[coluna]):
                problemas.append(f"{codigo}: {coluna} {a[coluna]} e {b[coluna]}")
    return problemas


if __name__ == "__main__":
    problemas = confere(sys.argv[1])
    for p in problemas:
        print(p)
    if problemas:
        sys.exit(1)
    print("ok")
