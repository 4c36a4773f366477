#!/usr/bin/env python3
"""The symbol check of the ladder against small libraries built here: a call up the
ladder and a name at two rungs are refused; a call down, a namesake inside one rung
and the inline copies every user of a header holds pass.

Usage: escada_simbolos_teste.py <source root> <C++ compiler> <ar>
"""
import os
import subprocess
import sys
import tempfile

RAIZ, COMPILADOR, AR = sys.argv[1:4]
CHECK = os.path.join(RAIZ, "scripts", "check-ladder.py")
COMUM = "inline int Copia(int x) { return x + 1; }\n"

# (case, {library folder: source}, expected exit code, texts the report holds)
CASOS = [
    ("chamada para cima", {"db": "void Acima();\nvoid Baixo() { Acima(); }\n", "app": "void Acima() {}\n"},
     1, ["libdb.a (db) needs Acima(), defined only above it (app)"]),
    ("nome em dois degraus", {"db": "int Nome(int x) { return x; }\n", "stock": "int Nome(double) { return 1; }\n"},
     1, ["Nome is defined at 2 rungs: libdb.a (db), libstock.a (stock)"]),
    ("chamada para baixo, homônimo no mesmo degrau e cópias inline",
     {"db": COMUM + "int Base() { return Copia(1); }\nnamespace a { int Nome() { return 1; } }\n",
      "db/sub": "namespace a { int Nome(int) { return 2; } }\n",
      "app": COMUM + "int Base();\nint Topo() { return Base() + Copia(2); }\nnamespace b { int Nome() { return 3; } }\n"},
     0, ["ladder holds in the symbols: 3 libraries"]),
]


def roda(nome, fontes, esperado, textos):
    with tempfile.TemporaryDirectory() as construcao:
        for pasta, fonte in fontes.items():
            destino = os.path.join(construcao, pasta)
            os.makedirs(destino, exist_ok=True)
            base = os.path.join(destino, "u")
            open(base + ".cpp", "w").write(fonte)
            subprocess.run([COMPILADOR, "-c", base + ".cpp", "-o", base + ".o"], check=True)
            biblioteca = "lib%s.a" % pasta.replace("/", "_")
            subprocess.run([AR, "rcs", os.path.join(destino, biblioteca), base + ".o"], check=True)
        r = subprocess.run([sys.executable, CHECK, RAIZ, "--simbolos", construcao], capture_output=True, text=True)
    falhas = []
    if r.returncode != esperado:
        falhas.append("%s: saiu com %d, esperado %d" % (nome, r.returncode, esperado))
    falhas += ["%s: falta \"%s\" em:\n%s" % (nome, t, r.stdout) for t in textos if t not in r.stdout]
    return falhas


def main():
    falhas = [f for caso in CASOS for f in roda(*caso)]
    for f in falhas:
        print(f)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
