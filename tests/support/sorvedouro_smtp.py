#!/usr/bin/env python3
"""A small SMTP sink of the tests, on loopback only.

Usage: sorvedouro_smtp.py FOLDER [options]
Prints the port it listens on, then accepts SMTP sessions (EHLO/HELO, STARTTLS,
AUTH PLAIN or LOGIN with any credentials, MAIL, RCPT, DATA, RSET, NOOP, QUIT)
and writes each message received to FOLDER as NNN.eml, with the envelope and the
user name that authenticated in NNN.env. Each session's commands (verbs only,
AUTH with its mechanism, never a credential) are written to FOLDER as sNNN.ses
when the session ends (sNNN.ini marks it begun). Ends when its standard input
closes.

Options:
  --certificado CRT --chave KEY   the server's certificate and key (for TLS)
  --starttls                      offers STARTTLS after EHLO
  --implicito                     TLS from the first byte (SMTPS)
  --recusa-auth N                 answers 535 to the first N authentications
  --mudo                          accepts the connection and never answers
  --sem-ehlo                      refuses EHLO (502); HELO works
"""
import argparse
import base64
import os
import socket
import ssl
import sys
import threading


class Estado:
    def __init__(self, args):
        self.args = args
        self.trava = threading.Lock()
        self.mensagens = 0
        self.sessoes = 0
        self.recusas = args.recusa_auth
        self.contexto = None
        if args.certificado:
            self.contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self.contexto.load_cert_chain(args.certificado, args.chave)

    def proximo(self, campo):
        with self.trava:
            setattr(self, campo, getattr(self, campo) + 1)
            return getattr(self, campo)

    def recusa_auth(self):
        with self.trava:
            if self.recusas > 0:
                self.recusas -= 1
                return True
            return False


def sessao(con, estado):
    args = estado.args
    pasta = args.pasta
    numero = estado.proximo("sessoes")
    open(os.path.join(pasta, "s%03d.ini" % numero), "w").close()
    verbos = []
    tls = False

    def grava_sessao():
        base = os.path.join(pasta, "s%03d" % numero)
        with open(base + ".ses.tmp", "w") as f:
            f.write(" ".join(verbos) + "\n")
        os.rename(base + ".ses.tmp", base + ".ses")

    try:
        if args.implicito:
            try:
                con = estado.contexto.wrap_socket(con, server_side=True)
                tls = True
            except (ssl.SSLError, OSError):
                verbos.append("TLS-RECUSADO")
                return
        arq = con.makefile("rb")

        def diz(linha):
            con.sendall((linha + "\r\n").encode())

        def le():
            linha = arq.readline()
            if not linha:
                raise EOFError
            return linha.decode("utf-8", "replace").rstrip("\r\n")

        if args.mudo:
            while arq.readline():
                pass
            return
        diz("220 sorvedouro ESMTP")
        remetente, destinos, usuario = "", [], ""
        while True:
            cmd = le()
            verbo = cmd.split(" ", 1)[0].upper()
            if verbo in ("EHLO", "HELO"):
                verbos.append(verbo)
                if verbo == "EHLO" and args.sem_ehlo:
                    diz("502 nao conheco EHLO")
                    continue
                linhas = ["sorvedouro"]
                if verbo == "EHLO":
                    if args.starttls and not tls:
                        linhas.append("STARTTLS")
                    linhas += ["AUTH PLAIN LOGIN", "8BITMIME"]
                for i, l in enumerate(linhas):
                    diz(("250 " if i == len(linhas) - 1 else "250-") + l)
            elif verbo == "STARTTLS":
                verbos.append(verbo)
                if not args.starttls or tls:
                    diz("502 nao")
                    continue
                diz("220 pronto para TLS")
                try:
                    con = estado.contexto.wrap_socket(con, server_side=True)
                except (ssl.SSLError, OSError):
                    verbos.append("TLS-RECUSADO")
                    return
                tls = True
                arq = con.makefile("rb")
            elif verbo == "AUTH":
                partes = cmd.split()
                mecanismo = partes[1].upper() if len(partes) > 1 else ""
                verbos.append("AUTH:" + mecanismo)
                if mecanismo == "PLAIN":
                    if len(partes) > 2:
                        dado = partes[2]
                    else:
                        diz("334 ")
                        dado = le()
                    nome = base64.b64decode(dado).split(b"\0")[1].decode()
                elif mecanismo == "LOGIN":
                    diz("334 VXNlcm5hbWU6")
                    nome = base64.b64decode(le()).decode()
                    diz("334 UGFzc3dvcmQ6")
                    le()
                else:
                    diz("504 mecanismo desconhecido")
                    continue
                if estado.recusa_auth():
                    diz("535 5.7.8 autenticacao recusada")
                else:
                    usuario = nome
                    diz("235 ok")
            elif verbo == "MAIL":
                verbos.append(verbo)
                remetente, destinos = cmd.split(":", 1)[1].strip().split(" ")[0], []
                diz("250 ok")
            elif verbo == "RCPT":
                verbos.append(verbo)
                destinos.append(cmd.split(":", 1)[1].strip())
                diz("250 ok")
            elif verbo == "DATA":
                verbos.append(verbo)
                diz("354 fim com .")
                corpo = []
                while True:
                    linha = arq.readline()
                    if not linha:
                        # The connection ended inside the message: a server keeps nothing of it.
                        raise EOFError
                    if linha in (b".\r\n", b".\n"):
                        break
                    corpo.append(linha[1:] if linha.startswith(b"..") else linha)
                n = estado.proximo("mensagens")
                base = os.path.join(pasta, "%03d" % n)
                with open(base + ".eml.tmp", "wb") as f:
                    f.write(b"".join(corpo))
                with open(base + ".env", "w") as f:
                    f.write("%s\n%s\n%s\n%s\n" % (remetente, ",".join(destinos), usuario, "TLS" if tls else ""))
                os.rename(base + ".eml.tmp", base + ".eml")
                diz("250 guardada")
            elif verbo == "QUIT":
                verbos.append(verbo)
                diz("221 tchau")
                break
            elif verbo in ("RSET", "NOOP"):
                verbos.append(verbo)
                diz("250 ok")
            else:
                verbos.append(verbo)
                diz("502 nao")
    except (EOFError, OSError, IndexError, ValueError, ssl.SSLError):
        pass
    finally:
        try:
            con.close()
        except OSError:
            pass
        grava_sessao()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("pasta")
    p.add_argument("--certificado")
    p.add_argument("--chave")
    p.add_argument("--starttls", action="store_true")
    p.add_argument("--implicito", action="store_true")
    p.add_argument("--recusa-auth", type=int, default=0)
    p.add_argument("--mudo", action="store_true")
    p.add_argument("--sem-ehlo", action="store_true")
    args = p.parse_args()
    estado = Estado(args)
    srv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    srv.bind(("127.0.0.1", 0))
    srv.listen(8)
    print(srv.getsockname()[1], flush=True)

    def aceita():
        while True:
            try:
                con, _ = srv.accept()
            except OSError:
                return
            threading.Thread(target=sessao, args=(con, estado), daemon=True).start()

    threading.Thread(target=aceita, daemon=True).start()
    sys.stdin.read()
    srv.close()


if __name__ == "__main__":
    main()
