#!/usr/bin/env python3
"""Recomputes, for every NF-e XML of a folder, what the tax authority checks of
its totals: each total of ICMSTot against the sum of its items (those that count
in the total) and vNF against the composition of the note's values. Prints one
line per note and exits 1 when any note disagrees."""
import glob
import os
import sys
import xml.etree.ElementTree as ET
from decimal import Decimal

NS = {"n": "http://www.portalfiscal.inf.br/nfe"}


def valor(no, caminho):
    achado = no.find(caminho, NS)
    return Decimal(achado.text) if achado is not None and achado.text else Decimal("0")


def soma(itens, caminho):
    return sum((valor(d, caminho) for d in itens), Decimal("0"))


def confere(arquivo):
    raiz = ET.parse(arquivo).getroot()
    inf = raiz.find(".//n:infNFe", NS)
    tot = inf.find("n:total/n:ICMSTot", NS)
    itens = [d for d in inf.findall("n:det", NS) if d.findtext("n:prod/n:indTot", "1", NS) == "1"]
    icms = ".//n:imposto/n:ICMS/*/"
    pares = {
        "vBC": soma(itens, icms + "n:vBC"),
        "vICMS": soma(itens, icms + "n:vICMS"),
        "vBCST": soma(itens, icms + "n:vBCST"),
        "vST": soma(itens, icms + "n:vICMSST"),
        "vProd": soma(itens, "n:prod/n:vProd"),
        "vFrete": soma(itens, "n:prod/n:vFrete"),
        "vSeg": soma(itens, "n:prod/n:vSeg"),
        "vDesc": soma(itens, "n:prod/n:vDesc"),
        "vOutro": soma(itens, "n:prod/n:vOutro"),
        "vII": soma(itens, "n:imposto/n:II/n:vII"),
        "vIPI": soma(itens, "n:imposto/n:IPI/n:IPITrib/n:vIPI"),
        "vPIS": soma(itens, "n:imposto/n:PIS/*/n:vPIS"),
        "vCOFINS": soma(itens, "n:imposto/n:COFINS/*/n:vCOFINS"),
        "vIPIDevol": soma(itens, "n:impostoDevol/n:IPI/n:vIPIDevol"),
        "vTotTrib": soma(itens, "n:imposto/n:vTotTrib"),
        "vFCPUFDest": soma(itens, "n:imposto/n:ICMSUFDest/n:vFCPUFDest"),
        "vICMSUFDest": soma(itens, "n:imposto/n:ICMSUFDest/n:vICMSUFDest"),
        "vICMSUFRemet": soma(itens, "n:imposto/n:ICMSUFDest/n:vICMSUFRemet"),
    }
    erros = []
    for campo, calculado in pares.items():
        if campo == "vTotTrib" and tot.find("n:vTotTrib", NS) is None:
            continue
        if valor(tot, "n:" + campo) != calculado:
            erros.append("%s %s != %s" % (campo, valor(tot, "n:" + campo), calculado))
    vnf = (valor(tot, "n:vProd") - valor(tot, "n:vDesc") + valor(tot, "n:vST") + valor(tot, "n:vFCPST") +
           valor(tot, "n:vFrete") + valor(tot, "n:vSeg") + valor(tot, "n:vOutro") + valor(tot, "n:vII") +
           valor(tot, "n:vIPI") + valor(tot, "n:vIPIDevol"))
    importacao = any(d.findtext("n:prod/n:CFOP", "", NS).startswith("3") for d in itens)
    if not importacao and vnf != valor(tot, "n:vNF"):
        erros.append("vNF %s != %s" % (valor(tot, "n:vNF"), vnf))
    return erros


def main():
    pasta = sys.argv[1]
    falhas = 0
    for arquivo in sorted(glob.glob(os.path.join(pasta, "*-nfe.xml"))):
        erros = confere(arquivo)
        print("%s %s" % (os.path.basename(arquivo), "; ".join(erros) if erros else "ok"))
        falhas += bool(erros)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
