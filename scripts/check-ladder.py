#!/usr/bin/env python3
"""Checks that the libraries depend one way only, down the ladder of ARCHITECTURE.md.

Every folder of the ladder may use itself and the folders listed before it, never a
folder listed after it. A source belongs to the longest ladder folder its path starts
with (app/core/FrmVariaveis.h belongs to app/core, not to app). Two things are read:
  - every #include "folder/..." of a source or header of the ladder's folders;
  - every library's link line (kelvor_library LINKS and target_link_libraries) in the
    CMakeLists.txt of those folders.
Tests and benchmarks (a "tests" or "bench" folder) may include anything; production
code never includes them.

Given a build folder (--simbolos), the built libraries' symbols are read too (nm):
  - a library that needs a symbol defined only in libraries of rungs above its own;
  - a function name (qualified, without its parameters) defined at two rungs: an
    overload of one name across rungs, which a caller of the lower one could take
    for the higher one's.
Prints each violation and exits 1 when there is any.

Usage: check-ladder.py [source root] [--simbolos build folder]
"""
import os
import re
import subprocess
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


def bibliotecas(construcao, escada):
    """(library path, ladder position) of every static library built in a ladder folder."""
    achadas = []
    for pasta, subpastas, nomes in os.walk(construcao):
        subpastas[:] = [s for s in subpastas if not s.startswith(".") and s not in ("_deps", "CMakeFiles")]
        for nome in nomes:
            if not (nome.startswith("lib") and nome.endswith(".a")):
                continue
            rel = os.path.relpath(pasta, construcao).replace(os.sep, "/")
            if de_teste(rel):
                continue
            posicao = degrau(escada, rel)
            if posicao is not None:
                achadas.append((os.path.join(pasta, nome), posicao))
    return sorted(achadas)


def simbolos(biblioteca, *opcoes):
    """(kind, name) of nm's lines for the library (kind a letter; name as nm prints it)."""
    saida = subprocess.run(["nm", "--no-sort", *opcoes, biblioteca], capture_output=True, text=True, check=True).stdout
    for linha in saida.splitlines():
        partes = linha.split(None, 2) if not linha.startswith(" ") else linha.split(None, 1)
        if len(partes) == 3:
            yield partes[1], partes[2]
        elif len(partes) == 2 and len(partes[0]) == 1:
            yield partes[0], partes[1]


OPERADORES_NOMES = ["<<=", ">>=", "<=>", "<<", ">>", "<=", ">=", "->*", "->", "()", "<", ">"]
OPERADORES = re.compile(r"operator(%s)" % "|".join(re.escape(o) for o in OPERADORES_NOMES))


def nome_da_funcao(demangled):
    """The qualified name of a demangled function, without its parameter list and
    qualifiers; None for what is no plain named function of ours."""
    if demangled.startswith(("non-virtual thunk", "virtual thunk", "covariant return thunk", "typeinfo",
                             "vtable", "VTT", "guard variable", "construction vtable", "TLS ")):
        return None
    if "(anonymous namespace)" in demangled or "::{lambda" in demangled or "{lambda(" in demangled:
        return None
    # Operators whose names hold brackets are named by their position in the list.
    demangled = OPERADORES.sub(lambda m: "operator#%d" % OPERADORES_NOMES.index(m.group(1)), demangled)
    profundidade = 0
    for i, c in enumerate(demangled):
        if c == "<":
            profundidade += 1
        elif c == ">":
            profundidade -= 1
        elif c == "(" and profundidade == 0:
            return demangled[:i] if i else None
    return None


def confere_simbolos(construcao, escada):
    erros = []
    libs = bibliotecas(construcao, escada)
    if not libs:
        return ["%s holds no built library of the ladder's folders" % construcao]
    definidos = {}   # mangled symbol -> ladder positions of the libraries that define it
    funcoes = {}     # qualified function name -> {ladder position: library}
    precisa = {}     # library -> its undefined mangled symbols
    for lib, posicao in libs:
        for tipo, nome in simbolos(lib, "--defined-only"):
            if tipo in "TWVDBRGSiu":
                definidos.setdefault(nome, set()).add(posicao)
        for tipo, nome in simbolos(lib, "--defined-only", "-C"):
            if tipo != "T":
                continue  # inline and template code (W) is every user's copy
            funcao = nome_da_funcao(nome)
            if funcao:
                funcoes.setdefault(funcao, {}).setdefault(posicao, os.path.basename(lib))
        precisa[lib] = {nome for tipo, nome in simbolos(lib, "-u") if tipo in "Uw"}
    for lib, posicao in libs:
        acima = sorted(n for n in precisa[lib]
                       if n in definidos and min(definidos[n]) > posicao)
        legiveis = subprocess.run(["c++filt"], input="\n".join(acima), capture_output=True, text=True).stdout.split("\n")
        for n, legivel in zip(acima, legiveis):
            erros.append("%s (%s) needs %s, defined only above it (%s)"
                         % (os.path.basename(lib), escada[posicao], legivel or n,
                            ", ".join(escada[p] for p in sorted(definidos[n]))))
    for funcao, onde in sorted(funcoes.items()):
        if len(onde) > 1:
            erros.append("%s is defined at %d rungs: %s" % (
                funcao, len(onde), ", ".join("%s (%s)" % (lib, escada[p]) for p, lib in sorted(onde.items()))))
    return erros, len(libs), len(definidos)


def main():
    argumentos = sys.argv[1:]
    construcao = None
    if "--simbolos" in argumentos:
        i = argumentos.index("--simbolos")
        construcao = os.path.abspath(argumentos[i + 1])
        del argumentos[i:i + 2]
    raiz = os.path.abspath(argumentos[0] if argumentos else os.path.join(os.path.dirname(__file__), ".."))
    escada = le_escada(raiz)
    if construcao:
        erros, n_libs, n_simbolos = confere_simbolos(construcao, escada)
        for e in erros:
            print(e)
        if erros:
            print("%d symbols go up the ladder or share a name across rungs" % len(erros))
            return 1
        print("ladder holds in the symbols: %d libraries, %d symbols" % (n_libs, n_simbolos))
        return 0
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
