#!/usr/bin/python3
"""A file server on loopback for the transfer tests: FTP (pyftpdlib) with one
account, or HTTP (the standard library), serving a folder. Prints the port on
its first line and serves until its standard input closes."""
import sys
import threading


def ftp(pasta, usuario, senha):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    autorizador = DummyAuthorizer()
    autorizador.add_user(usuario, senha, pasta, perm="elradfmw")
    FTPHandler.authorizer = autorizador
    FTPHandler.passive_ports = None
    servidor = FTPServer(("127.0.0.1", 0), FTPHandler)
    return servidor.socket.getsockname()[1], servidor.serve_forever, servidor.close_all


def http(pasta):
    import functools
    import os
    from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

    class Silencioso(SimpleHTTPRequestHandler):
        # Saved pages of server-side scripts are served as the HTML they return.
        extensions_map = dict(SimpleHTTPRequestHandler.extensions_map, **{".aspx": "text/html"})

        def log_message(self, *a):
            pass

        # A file "<name>.redirect" beside the address answers with a redirect to
        # the address it holds.
        def do_GET(self):
            desvio = self.translate_path(self.path) + ".redirect"
            if os.path.isfile(desvio):
                with open(desvio, encoding="utf-8") as f:
                    alvo = f.read().strip()
                self.send_response(302)
                self.send_header("Location", alvo)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            super().do_GET()

    servidor = ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Silencioso, directory=pasta))
    return servidor.server_address[1], servidor.serve_forever, servidor.shutdown


def main():
    tipo, pasta = sys.argv[1], sys.argv[2]
    if tipo == "ftp":
        porta, serve, para = ftp(pasta, sys.argv[3], sys.argv[4])
    else:
        porta, serve, para = http(pasta)
    threading.Thread(target=serve, daemon=True).start()
    print(porta, flush=True)
    sys.stdin.read()
    para()


if __name__ == "__main__":
    main()
