#!/usr/bin/env python3
"""Checks that the libraries depend one way only, down the ladder of ARCHITECTURE.md.

Every folder of the ladder may use itself and the folders listed before it, never a
folder listed after it. A source belongs to the longest ladder folder its path starts
with (app/core/FrmVariaveis.h belongs to app/core, not to app). Two things are read:
  - every #include "folder/..." of a source or header of the ladder's folders;
  - every library's link line (kelvor_library LINKS and target_link_libraries) in the
    CMakeLists.txt of those folders.
Tests and benchmarks (a "tests" or "bench" folder) may include anything; production
code never includes them. Prints each violation and exits 1 when there is any.

Usage: check-ladder.py [source root]
"""
import os
import re
import sys

INICIO = "<!-- ladder:begin -->"
FIM = "<!-- ladder:end -->"
EXTENSOES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def le_escada(raiz):
    texto = open(os.path.join(raiz, "ARCHITECTURE.md"), encoding="utf-8").read()
    if INICIO not in texto or FIM not in texto:
        sys.exit("ARCHITECTURE.md has no ladder block (%s ... %s)" % (INICIO, FIM))
    bloco = texto.split(INICIO, 1)[1].split(FIM, 1)[0]
    pastas = []
    for linha in bloco.splitlines():
        linha = linha.split("#", 1)[0].strip().strip("`")
        if not linha or linha.startswith("```"):
            continue
        pasta = linha.split()[0].strip("/")
        if pasta in pastas:
            sys.exit("ARCHITECTURE.md lists %s twice in the ladder" % pasta)
        pastas.append(pasta)
    return pastas


def degrau(escada, caminho):
    """Position of the longest ladder folder the path lies in, or None."""
    melhor, posicao = -1, None
    for i, pasta in enumerate(escada):
        if caminho == pasta or caminho.startswith(pasta + "/"):
            if len(pasta) > melhor:
                melhor, posicao = len(pasta), i
    return posicao


def de_teste(caminho):
    partes = caminho.split("/")
    return "tests" in partes or "bench" in partes or partes[0] == "tests"


def arquivos(raiz, escada):
    topos = sorted({p.split("/")[0] for p in escada})
    for topo in topos:
        base = os.path.join(raiz, topo)
        for pasta, subpastas, nomes in os.walk(base):
            subpastas[:] = [s for s in subpastas if not s.startswith(".")]
            for nome in nomes:
                yield os.path.relpath(os.path.join(pasta, nome), raiz).replace(os.sep, "/")


def confere_includes(raiz, escada, lista):
    erros = []
    for rel in lista:
        if not rel.endswith(EXTENSOES) or de_teste(rel):
            continue
        fonte = degrau(escada, rel)
        if fonte is None:
            continue
        texto = open(os.path.join(raiz, rel), encoding="utf-8", errors="replace").read()
        for n, alvo in enumerate(INCLUDE.findall(texto)):
            if "/" not in alvo:
                continue  # a header beside the source, or a generated one
            if de_teste(alvo) and alvo.split("/")[0] in {p.split("/")[0] for p in escada} | {"tests"}:
                erros.append("%s includes test code %s" % (rel, alvo))
                continue
            destino = degrau(escada, alvo)
            if destino is not None and destino > fonte:
                erros.append("%s (%s) includes %s of %s, above it" % (rel, escada[fonte], alvo, escada[destino]))
    return erros


def confere_ligacoes(raiz, escada, lista):
    """Link lines: a library links only libraries of its own folder or below."""
    definicoes = {}   # library -> ladder position of the folder that declares it
    ligacoes = []     # (library, linked, CMakeLists path)
    decl = re.compile(r"\b(kelvor_library|add_library)\s*\(\s*([A-Za-z0-9_]+)")
    links_kelvor = re.compile(r"\bkelvor_library\s*\(\s*([A-Za-z0-9_]+)(.*?)\)", re.S)
    links_alvo = re.compile(r"\btarget_link_libraries\s*\(\s*([A-Za-z0-9_]+)(.*?)\)", re.S)
    for rel in lista:
        if not rel.endswith("CMakeLists.txt") or de_teste(rel):
            continue
        pasta = os.path.dirname(rel)
        posicao = degrau(escada, pasta)
        if posicao is None:
            continue
        texto = open(os.path.join(raiz, rel), encoding="utf-8").read()
        texto = re.sub(r"#[^\n]*", "", texto)
        for _, nome in decl.findall(texto):
            definicoes[nome] = posicao
        for nome, resto in links_kelvor.findall(texto):
            if "LINKS" in resto:
                for item in resto.split("LINKS", 1)[1].split():
                    ligacoes.append((nome, item, rel))
        for nome, resto in links_alvo.findall(texto):
            for item in resto.split():
                if item not in ("PUBLIC", "PRIVATE", "INTERFACE"):
                    ligacoes.append((nome, item, rel))
    erros = []
    for nome, item, rel in ligacoes:
        if nome in definicoes and item in definicoes and definicoes[item] > definicoes[nome]:
            erros.append("%s: library %s (%s) links %s of %s, above it"
                         % (rel, nome, escada[definicoes[nome]], item, escada[definicoes[item]]))
    return erros


def main():
    raiz = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    escada = le_escada(raiz)
    lista = list(arquivos(raiz, escada))
    erros = confere_includes(raiz, escada, lista) + confere_ligacoes(raiz, escada, lista)
    for e in erros:
        print(e)
    if erros:
        print("%d dependencies go up the ladder of ARCHITECTURE.md" % len(erros))
        return 1
    print("ladder holds: %d folders, %d files read" % (len(escada), len(lista)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
