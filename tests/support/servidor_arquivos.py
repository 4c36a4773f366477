#!/usr/bin/python3
"""A file server on loopback for the transfer tests: FTP (pyftpdlib) with one
account, or HTTP (the standard library), serving a folder. Prints the port on
its first line and serves until its standard input closes."""
import sys
import threading
import time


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

        # A file "<name>.modo" beside the address makes the server misbehave:
        # "parado" sends the length and half the file, then nothing more;
        # "gotejado" sends one byte every quarter of a second; "listado N" gives N
        # as the length of a HEAD request and sends the whole file, without a
        # length, to a GET.
        def modo(self):
            arquivo = self.translate_path(self.path)
            if not os.path.isfile(arquivo + ".modo"):
                return None, None, None
            with open(arquivo + ".modo", encoding="utf-8") as f:
                partes = f.read().split()
            with open(arquivo, "rb") as f:
                return partes[0], partes[1:], f.read()

        def do_HEAD(self):
            modo, args, corpo = self.modo()
            if modo != "listado":
                return super().do_HEAD()
            self.send_response(200)
            self.send_header("Content-Length", args[0])
            self.end_headers()

        def misbehaves(self):
            modo, args, corpo = self.modo()
            if modo is None:
                return False
            self.send_response(200)
            if modo == "listado":
                self.send_header("Connection", "close")
                self.end_headers()
                self.wfile.write(corpo)
                self.close_connection = True
                return True
            self.send_header("Content-Length", str(len(corpo)))
            self.end_headers()
            try:
                if modo == "parado":
                    self.wfile.write(corpo[: len(corpo) // 2])
                    self.wfile.flush()
                    time.sleep(60)
                else:
                    for i in range(len(corpo)):
                        self.wfile.write(corpo[i : i + 1])
                        self.wfile.flush()
                        time.sleep(0.25)
            except OSError:
                pass
            self.close_connection = True
            return True

        # A file "<name>.redirect" beside the address answers with a redirect to
        # the address it holds.
        def do_GET(self):
            if self.misbehaves():
                return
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

    class Servidor(ThreadingHTTPServer):
        # A client that leaves in the middle (a download stopped at its bound) is
        # no error of the server's.
        def handle_error(self, pedido, endereco):
            if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
                super().handle_error(pedido, endereco)

    servidor = Servidor(("127.0.0.1", 0), functools.partial(Silencioso, directory=pasta))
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
