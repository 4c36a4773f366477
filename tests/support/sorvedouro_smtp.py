#!/usr/bin/env python3
"""A small SMTP sink of the tests, on loopback only.

Usage: sorvedouro_smtp.py FOLDER
Prints the port it listens on, then accepts plain SMTP sessions (EHLO/HELO,
AUTH PLAIN or LOGIN with any credentials, MAIL, RCPT, DATA, RSET, NOOP, QUIT)
and writes each message received to FOLDER as NNN.eml, with the envelope and the
user name that authenticated in NNN.env. Ends when its standard input closes.
"""
import base64
import os
import socket
import sys
import threading


def sessao(con, pasta, contador, trava):
    arq = con.makefile("rb")

    def diz(linha):
        con.sendall((linha + "\r\n").encode())

    def le():
        linha = arq.readline()
        if not linha:
            raise EOFError
        return linha.decode("utf-8", "replace").rstrip("\r\n")

    diz("220 sorvedouro ESMTP")
    remetente, destinos, usuario = "", [], ""
    try:
        while True:
            cmd = le()
            verbo = cmd[:4].upper()
            if verbo in ("EHLO", "HELO"):
                con.sendall(b"250-sorvedouro\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n")
            elif verbo == "AUTH":
                partes = cmd.split()
                if partes[1].upper() == "PLAIN":
                    dado = partes[2] if len(partes) > 2 else (diz("334 ") or le())
                    usuario = base64.b64decode(dado).split(b"\0")[1].decode()
                else:
                    diz("334 VXNlcm5hbWU6")
                    usuario = base64.b64decode(le()).decode()
                    diz("334 UGFzc3dvcmQ6")
                    le()
                diz("235 ok")
            elif verbo == "MAIL":
                remetente, destinos = cmd.split(":", 1)[1].strip(), []
                diz("250 ok")
            elif verbo == "RCPT":
                destinos.append(cmd.split(":", 1)[1].strip())
                diz("250 ok")
            elif verbo == "DATA":
                diz("354 fim com .")
                corpo = []
                while True:
                    linha = arq.readline()
                    if not linha or linha in (b".\r\n", b".\n"):
                        break
                    corpo.append(linha[1:] if linha.startswith(b"..") else linha)
                with trava:
                    contador[0] += 1
                    n = contador[0]
                base = os.path.join(pasta, "%03d" % n)
                with open(base + ".eml.tmp", "wb") as f:
                    f.write(b"".join(corpo))
                with open(base + ".env", "w") as f:
                    f.write("%s\n%s\n%s\n" % (remetente, ",".join(destinos), usuario))
                os.rename(base + ".eml.tmp", base + ".eml")
                diz("250 guardada")
            elif verbo == "QUIT":
                diz("221 tchau")
                break
            elif verbo in ("RSET", "NOOP"):
                diz("250 ok")
            else:
                diz("502 nao")
    except (EOFError, OSError, IndexError, ValueError):
        pass
    finally:
        con.close()


def main():
    pasta = sys.argv[1]
    srv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    srv.bind(("127.0.0.1", 0))
    srv.listen(8)
    print(srv.getsockname()[1], flush=True)
    contador, trava = [0], threading.Lock()

    def aceita():
        while True:
            try:
                con, _ = srv.accept()
            except OSError:
                return
            threading.Thread(target=sessao, args=(con, pasta, contador, trava), daemon=True).start()

    threading.Thread(target=aceita, daemon=True).start()
    sys.stdin.read()
    srv.close()


if __name__ == "__main__":
    main()
