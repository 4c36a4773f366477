#!/usr/bin/env python3
"""Counts the program-wide values (extern globals) and the production files that name them.

A global is a variable a production header declares `extern` (not `extern "C"`, not
a function). A file names one when the name appears in it as a word outside a //
comment; a global's own declaring and defining files count too. Tests and
benchmarks (`tests/`, `bench/`) are left out. The report gives, road by road (the
top folder, split into the part without widgets and its `gui/` part; app/core apart
from the program's body), the files
naming any global and those naming one of the core five: the connections (KvDb),
the settings' values (Variaveis), the logged user (ApelidoLogado), the
workstation's company (EmpresaLogada) and number (NumeroMaquina).

Usage: conta-globais.py [source root] [--arquivos] (--arquivos lists the widget-free
files naming one of the core five)
"""
import os
import re
import subprocess
import sys

NUCLEO = ("KvDb", "Variaveis", "ApelidoLogado", "EmpresaLogada", "NumeroMaquina")
EXTERN = re.compile(r'^\s*extern\s+(?!"C")([^;(){}]*?);', re.M)
DECLARADOR = re.compile(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*(?:=.*)?$")


def fontes(raiz):
    saida = subprocess.run(["git", "-C", raiz, "ls-files", "*.h", "*.cpp"], capture_output=True, text=True,
                           check=True).stdout.split()
    return [f for f in saida if not re.search(r"(^|/)(tests|bench)/", f)]


def sem_comentarios(texto):
    texto = re.sub(r"/\*.*?\*/", " ", texto, flags=re.S)
    return re.sub(r"//[^\n]*", "", texto)


def globais(raiz, lista):
    nomes = set()
    for rel in lista:
        if not rel.endswith(".h"):
            continue
        texto = sem_comentarios(open(os.path.join(raiz, rel), encoding="utf-8", errors="replace").read())
        for corpo in EXTERN.findall(texto):
            corpo = re.sub(r"<[^<>]*>", "", re.sub(r"<[^<>]*>", "", corpo))  # template arguments hold commas
            tipo_e_primeiro, *outros = corpo.split(",")
            for declarador in [tipo_e_primeiro] + outros:
                m = DECLARADOR.search(declarador.strip())
                if m:
                    nomes.add(m.group(1))
    return nomes


def estrada(rel):
    """(road, with widgets): the top folder; app/core holds values only, the rest of
    app is the program's body with its windows."""
    partes = rel.split("/")
    if rel.startswith("app/core/"):
        return "app/core", False
    com_telas = "gui" in partes[:-1] or partes[0] == "app"
    return partes[0], com_telas


def main():
    argumentos = [a for a in sys.argv[1:] if not a.startswith("--")]
    raiz = os.path.abspath(argumentos[0] if argumentos else os.path.join(os.path.dirname(__file__), ".."))
    lista = fontes(raiz)
    nomes = globais(raiz, lista)
    palavra = re.compile(r"\b(%s)\b" % "|".join(sorted(nomes, key=len, reverse=True)))
    nucleo = re.compile(r"\b(%s)\b" % "|".join(NUCLEO))
    por_estrada = {}
    total = set()
    total_nucleo = set()
    nucleo_sem_telas = []
    for rel in lista:
        texto = sem_comentarios(open(os.path.join(raiz, rel), encoding="utf-8", errors="replace").read())
        chave = estrada(rel)
        linha = por_estrada.setdefault(chave, [0, 0, 0])
        linha[0] += 1
        if palavra.search(texto):
            linha[1] += 1
            total.add(rel)
        if nucleo.search(texto):
            linha[2] += 1
            total_nucleo.add(rel)
            if not chave[1]:
                nucleo_sem_telas.append(rel)
    print("%d extern globals; %d production files name one, %d name one of the core five (%d of them without widgets)"
          % (len(nomes), len(total), len(total_nucleo), len(nucleo_sem_telas)))
    print("%-22s %7s %8s %10s" % ("road", "files", "globals", "core five"))
    for (pasta, com_telas), (n, g, c) in sorted(por_estrada.items()):
        nome = pasta + ("/gui" if com_telas and pasta != "app" else "")
        print("%-22s %7d %8d %10d" % (nome, n, g, c))
    if "--arquivos" in sys.argv:
        print("\n".join(sorted(nucleo_sem_telas)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
