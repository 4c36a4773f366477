#!/usr/bin/env python3
"""Checks the golden raw prints of the movement screen (reports/tests/bobinas):
every line ended by 0x0A 0x0D, Windows-1252 text without other control bytes,
the SI byte (0x0F) where the layout puts it, and no line wider than its paper."""
import pathlib
import sys

# The quick letter's column titles run one column past its 80 dashes (the
# condensed print of the whole letter holds them).
LARGURAS = {"bobina10": 65, "bobina12": 79, "carta": 81, "cartacomprimida": 135}
SI = b"\x0f"


def verifica(caminho: pathlib.Path) -> list:
    erros = []
    layout = caminho.stem.rsplit("-", 1)[0]
    largura = LARGURAS[layout]
    dados = caminho.read_bytes()
    if not dados.endswith(b"\n\r"):
        erros.append("não termina em 0A 0D")
    linhas = dados[:-2].split(b"\n\r") if dados.endswith(b"\n\r") else dados.split(b"\n\r")
    for n, linha in enumerate(linhas, 1):
        if b"\n" in linha or b"\r" in linha:
            erros.append(f"linha {n}: 0A ou 0D solto")
        corpo = linha[1:] if linha.startswith(SI) else linha
        if any(b < 0x20 for b in corpo):
            erros.append(f"linha {n}: byte de controle fora do SI inicial")
        try:
            texto = corpo.decode("cp1252")
        except UnicodeDecodeError as e:
            erros.append(f"linha {n}: não é Windows-1252 ({e})")
            continue
        if len(texto) > largura:
            erros.append(f"linha {n}: {len(texto)} colunas (máximo {largura})")
    com_si = [n for n, l in enumerate(linhas, 1) if l.startswith(SI)]
    if layout.startswith("bobina") and com_si != [4]:
        erros.append(f"SI nas linhas {com_si}, esperado só na 4")
    if layout == "carta" and com_si != [1]:
        erros.append(f"SI nas linhas {com_si}, esperado só na 1")
    if layout == "cartacomprimida" and (1 not in com_si or len(com_si) < 15):
        erros.append(f"SI nas linhas {com_si}")
    return erros


def main() -> int:
    pasta = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "bobinas")
    falhas = 0
    for arquivo in sorted(pasta.glob("*.prn")):
        erros = verifica(arquivo)
        print(f"{arquivo.name}: {'ok' if not erros else '; '.join(erros)}")
        falhas += bool(erros)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
