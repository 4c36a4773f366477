#!/usr/bin/env python3
"""The outside check of the account balances, the bank statements and the
income statement: from the rows of recpag, hstconta and conta (tab-separated
files the test wrote) recomputes every balance column, every statement line's
running balance and every cell of the income statement, and compares them with
what the program computed (saldo.tsv, extrato-<kind>.tsv, dre.tsv).

Usage: confere_saldos.py <folder>
The folder also holds parametros.json: inicio, fim, hoje (yyyy-mm-dd), the
statement's account and its options. Prints one line per difference and exits
1 when there is any, else prints "ok".
"""
import csv
import datetime
import json
import sys
from decimal import Decimal

CARTAO = "XXX-XXX-XXX-XXX"
ZERO = Decimal("0")


def le(caminho):
    with open(caminho, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def d(texto):
    return Decimal(texto or "0")


def data(texto):
    return datetime.date.fromisoformat(texto) if texto else None


def dinheiro(v):
    return f"{v.quantize(Decimal('0.01')):.2f}"


def br(v):
    """The grid's text: thousands with '.', decimals with ','."""
    s = f"{abs(v.quantize(Decimal('0.01'))):,.2f}".replace(",", "X").replace(".", ",").replace("X", ".")
    return ("-" if v < 0 else "") + s


def normal(l):
    return l["tipolancamento"] != "DISTRIBUIDO"


def saldos(recpag, hst, contas, p):
    ini, fim, hoje = data(p["inicio"]), data(p["fim"]), data(p["hoje"])
    linhas = {}
    ordem = []

    def linha(conta, empresa=""):
        if conta not in linhas:
            linhas[conta] = dict(conta=conta, empresa=empresa, e=ZERO, s=ZERO, ec=ZERO, sc=ZERO, enc=ZERO, snc=ZERO,
                                 nc=ZERO, rv=ZERO, pv=ZERO)
            ordem.append(conta)
        return linhas[conta]

    for h in hst:
        if not normal(h):
            continue
        if h["tipo"] == "4":
            l = linha(h["clienteconta"])
            l["ec"] += d(h["valorreal"])
            l["enc"] += d(h["valorreal"])
        elif h["tipo"] in ("3", "6"):
            l = linha(h["clienteconta"])
            l["sc"] -= d(h["valorreal"])
            l["snc"] -= d(h["valorreal"])
    # An account missing from the register keeps its archive balance.
    arquivo = {conta: l["ec"] + l["sc"] for conta, l in linhas.items()}
    registro = {c["clienteconta"]: c for c in contas}
    for c in contas:
        if c["ativa"] != "N" and c["tipo"] != "I":
            linha(c["clienteconta"], c["empresa"])
    entrada, saida = {}, {}
    for r in recpag:
        l = linhas.get(r["clienteconta"])
        if l is None or not normal(r):
            continue
        pag, venc, real, prev = data(r["datapagamento"]), data(r["datavencimento"]), d(r["valorreal"]), d(r["valorprevisto"])
        ent, sai = r["tipo"] in ("2", "4"), r["tipo"] in ("1", "3", "5", "6")
        if pag and ini <= pag <= fim:
            if ent:
                entrada[l["conta"]] = entrada.get(l["conta"], ZERO) + real
            if sai:
                saida[l["conta"]] = saida.get(l["conta"], ZERO) + real
        if pag and pag <= fim:
            if ent:
                l["enc"] += real
                if r["conciliado"] == "SIM":
                    l["ec"] += real
            if sai:
                l["snc"] -= real
                if r["conciliado"] == "SIM":
                    l["sc"] -= real
        if r["conciliado"] == "NÃO" and venc and venc <= fim:
            sinal = 1 if r["tipo"] == "2" else -1 if r["tipo"] in ("1", "5") else 0
            l["nc"] += sinal * prev
            if venc < hoje and sinal:
                l["rv" if sinal > 0 else "pv"] += prev
    for conta, v in entrada.items():
        linhas[conta]["e"] = v
    for conta, v in saida.items():
        if v > 0:
            linhas[conta]["s"] = -v
    resultado = []
    for conta in sorted(ordem, key=str.lower):
        l = linhas[conta]
        reg = registro.get(conta)
        limite = d(reg["limite"]) if reg else ZERO
        lastro = d(reg["lastro"]) if reg else ZERO
        saldo = l["ec"] + l["sc"]
        realizado = l["enc"] + l["snc"] if reg else ZERO
        futuro = realizado + l["nc"] if reg else l["nc"]
        if not reg:
            saldo = arquivo.get(conta, ZERO)
        if reg and (reg["ativa"] == "N" or reg["tipo"] == "I"):
            continue
        if conta == CARTAO or futuro + limite == 0 or not conta.strip():
            continue
        resultado.append([conta, dinheiro(l["e"]), dinheiro(l["s"]), dinheiro(saldo), dinheiro(realizado),
                          dinheiro(futuro), dinheiro(saldo + limite), dinheiro(futuro + limite),
                          dinheiro(saldo + lastro), dinheiro(futuro + lastro), dinheiro(l["rv"]), dinheiro(l["pv"])])
    return resultado


def saldo_anterior(recpag, hst, conta, dia, so_conciliado):
    total = ZERO
    for h in hst:
        if h["clienteconta"] != conta or not normal(h) or (so_conciliado and h["conciliado"] != "SIM"):
            continue
        total += d(h["valorreal"]) if h["tipo"] == "4" else -d(h["valorreal"]) if h["tipo"] in ("3", "6") else ZERO
    for r in recpag:
        pag = data(r["datapagamento"])
        if (r["clienteconta"] != conta or not normal(r) or not pag or pag >= dia
                or (so_conciliado and r["conciliado"] != "SIM")):
            continue
        total += d(r["valorreal"]) if r["tipo"] == "4" else -d(r["valorreal"]) if r["tipo"] in ("3", "6") else ZERO
    return total


def extrato(recpag, hst, p, tipo, por_cheque):
    conta, ini, fim = p["conta"], data(p["inicio"]), data(p["fim"])
    saldo = saldo_anterior(recpag, hst, conta, ini, p["saldo_conciliado"])
    linhas = []
    for r in sorted(recpag, key=lambda r: int(r["recno"])):
        if r["clienteconta"] != conta or not normal(r):
            continue
        pag, venc, real = data(r["datapagamento"]), data(r["datavencimento"]), d(r["valorreal"])
        pago = r["tipo"] != "0" and pag and ini <= pag <= fim and real > 0
        if tipo == "conciliado":
            entra = pago and r["conciliado"] == "SIM"
        elif tipo == "realizado":
            entra = pago
        else:
            entra = pago or (venc and ini <= venc <= fim and pag is None)
        if not entra:
            continue
        ent = real if r["tipo"] == "4" else d(r["valorprevisto"]) if r["tipo"] == "2" else ZERO
        sai = real if r["tipo"] in ("3", "6") else d(r["valorprevisto"]) if r["tipo"] in ("1", "5") else ZERO
        linhas.append([pag if real > 0 else venc, r["numerodocumento"], ent, sai])
    linhas.sort(key=(lambda l: l[1].lower()) if por_cheque else (lambda l: l[0]))
    saida = [["anterior", "", "", "", dinheiro(saldo)]]
    for l in linhas:
        saldo += l[2] - l[3]
        saida.append([l[0].isoformat(), l[1], dinheiro(l[2]), dinheiro(l[3]), dinheiro(saldo)])
    return saida


def meses(ini, fim):
    m, r = datetime.date(ini.year, ini.month, 1), []
    ultimo = datetime.date(fim.year, fim.month, 1)
    while True:
        r.append(f"{m.year}/{m.month:02d}")
        m = datetime.date(m.year + (m.month == 12), m.month % 12 + 1, 1)
        if m > ultimo:
            return r


def dre(recpag, p):
    ini, fim, hoje = data(p["inicio"]), data(p["fim"]), data(p["hoje"])
    atual = f"{hoje.year}/{hoje.month:02d}"
    lista = meses(ini, fim)
    somas = {}
    for r in recpag:
        if r["tipolancamento"] == "DISTRIBUIDOR" or not r["empresa"]:
            continue
        lado = "1" if r["tipo"] in ("2", "4") else "2" if r["tipo"] in ("1", "3", "5", "6") else None
        if lado is None:
            continue
        previsto = r["tipo"] in ("1", "2", "5")
        dia = data(r["datavencimento"] if previsto else r["datapagamento"])
        if dia is None:
            continue
        mes = f"{dia.year}/{dia.month:02d}"
        if mes not in lista:
            continue
        # The current month: open items from today on, everything settled in the month.
        if mes == atual and previsto and dia < hoje:
            continue
        valor = d(r["valorprevisto"] if previsto else r["valorreal"])
        chave = (lado, r["custoprincipal"].lower())
        somas.setdefault(chave, {})
        somas[chave][mes] = somas[chave].get(mes, ZERO) + valor
    colunas = sorted({m for v in somas.values() for m in v})
    grade = [["Centro Resultado"] + colunas + ["  Total "]]
    subtotais = {}
    for lado, prefixo in (("1", "  (+) "), ("2", "  (-) ")):
        chaves = sorted(k for k in somas if k[0] == lado)
        if not chaves:
            continue
        sub = {}
        for k in chaves:
            nome = next(r["custoprincipal"] for r in recpag if r["custoprincipal"].lower() == k[1])
            celulas = [somas[k].get(m) for m in colunas]
            for m, v in zip(colunas, celulas):
                if v is not None:
                    sub[m] = sub.get(m, ZERO) + v
            grade.append([prefixo + nome.capitalize()] + [br(v) if v is not None else "" for v in celulas]
                         + [br(sum((v for v in celulas if v is not None), ZERO))])
        subtotais[lado] = sub
        celulas = [sub.get(m) for m in colunas]
        grade.append([prefixo + "Sub Total "] + [br(v) if v is not None else "" for v in celulas]
                     + [br(sum((v for v in celulas if v is not None), ZERO))])
    saldo = [subtotais.get("1", {}).get(m, ZERO) - subtotais.get("2", {}).get(m, ZERO) for m in colunas]
    grade.append(["  Saldo "] + [br(v) for v in saldo] + [br(sum(saldo, ZERO))])
    return grade


def compara(nome, esperado, obtido, problemas):
    if len(esperado) != len(obtido):
        problemas.append(f"{nome}: {len(esperado)} linhas esperadas, {len(obtido)} obtidas")
    for i, (e, o) in enumerate(zip(esperado, obtido)):
        if [str(x) for x in e] != o:
            problemas.append(f"{nome} linha {i + 1}: esperado {e}, obtido {o}")


def linhas_tsv(caminho):
    with open(caminho, encoding="utf-8") as f:
        return [l.rstrip("\n").split("\t") for l in f if l.strip("\n")]


def confere(pasta):
    p = json.load(open(pasta + "/parametros.json", encoding="utf-8"))
    recpag, hst, contas = le(pasta + "/recpag.tsv"), le(pasta + "/hstconta.tsv"), le(pasta + "/conta.tsv")
    problemas = []
    compara("saldos", saldos(recpag, hst, contas, p), linhas_tsv(pasta + "/saldo.tsv"), problemas)
    for tipo in ("conciliado", "realizado", "futuro"):
        for por_cheque in (False, True):
            nome = f"extrato-{tipo}{'-cheque' if por_cheque else ''}"
            compara(nome, extrato(recpag, hst, p, tipo, por_cheque), linhas_tsv(f"{pasta}/{nome}.tsv"), problemas)
    compara("dre", dre(recpag, p), linhas_tsv(pasta + "/dre.tsv"), problemas)
    return problemas


if __name__ == "__main__":
    problemas = confere(sys.argv[1])
    for linha in problemas:
        print(linha)
    if problemas:
        sys.exit(1)
    print("ok")
