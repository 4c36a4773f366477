#!/usr/bin/env python3
"""A GSM modem for the tests, answering AT commands on a pseudo-terminal.

Usage: modem_gsm.py DEVICE LOG [--falha NUMBER ...]
Opens DEVICE (one end of a socat pair; the driver opens the other), prints
"pronto" and answers: AT, ATE0/ATE1, AT+CMGF=1 and AT+CSCS="GSM" with OK; an
'AT+CMGS="number"' with the "> " prompt, then reads the text up to Ctrl-Z and
answers "+CMGS: n" and OK, or "+CMS ERROR: 500" for a number given with
--falha. Each SMS (its number, the text decoded from the GSM alphabet and
whether it went) is appended to LOG as one JSON line. Echoes the commands until
ATE0. Ends when its standard input closes.
"""
import argparse
import json
import os
import select
import sys
import termios
import threading
import tty

BASICO = ("@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞ\x1bÆæßÉ !\"#¤%&'()*+,-./0123456789:;<=>?"
          "¡ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÑÜ§¿abcdefghijklmnopqrstuvwxyzäöñüà")
EXTENSAO = {0x14: "^", 0x28: "{", 0x29: "}", 0x2F: "\\", 0x3C: "[", 0x3D: "~", 0x3E: "]", 0x40: "|", 0x65: "€"}


def decodifica(dados):
    r, i = [], 0
    while i < len(dados):
        b = dados[i]
        if b == 0x1B and i + 1 < len(dados):
            r.append(EXTENSAO.get(dados[i + 1], "?"))
            i += 2
            continue
        r.append(BASICO[b] if b < 128 else "?")
        i += 1
    return "".join(r)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("dispositivo")
    p.add_argument("log")
    p.add_argument("--falha", action="append", default=[])
    args = p.parse_args()
    fd = os.open(args.dispositivo, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    parar = threading.Event()

    def espera_entrada():
        sys.stdin.read()
        parar.set()

    threading.Thread(target=espera_entrada, daemon=True).start()
    print("pronto", flush=True)
    eco, buf, numero, contador = True, b"", None, 0

    def diz(texto):
        os.write(fd, texto.encode("latin-1"))

    while not parar.is_set():
        pronto, _, _ = select.select([fd], [], [], 0.05)
        if not pronto:
            continue
        try:
            buf += os.read(fd, 4096)
        except OSError:
            continue
        while True:
            if numero is not None:
                fim = buf.find(b"\x1a")
                if fim < 0:
                    break
                texto, buf = decodifica(buf[:fim]), buf[fim + 1:]
                ok = numero not in args.falha
                with open(args.log, "a", encoding="utf-8") as f:
                    f.write(json.dumps({"numero": numero, "texto": texto, "ok": ok}, ensure_ascii=False) + "\n")
                if ok:
                    contador += 1
                    diz("\r\n+CMGS: %d\r\n\r\nOK\r\n" % contador)
                else:
                    diz("\r\n+CMS ERROR: 500\r\n")
                numero = None
                continue
            fim = buf.find(b"\r")
            if fim < 0:
                break
            linha, buf = buf[:fim].decode("latin-1").strip(), buf[fim + 1:]
            if not linha:
                continue
            if eco:
                diz(linha + "\r")
            comando = linha.upper()
            if comando.startswith("AT+CMGS="):
                numero = linha.split("=", 1)[1].strip().strip('"')
                diz("\r\n> ")
            elif comando in ("AT", "AT+CMGF=1", 'AT+CSCS="GSM"', "ATE1"):
                eco = eco or comando == "ATE1"
                diz("\r\nOK\r\n")
            elif comando == "ATE0":
                eco = False
                diz("\r\nOK\r\n")
            else:
                diz("\r\nERROR\r\n")
    os.close(fd)


if __name__ == "__main__":
    main()
