"""A local stand-in for the postal-code service, for the tests only.

Listens on 127.0.0.1 (a free port, printed on the first line) and answers
GET /cep?key=...&val=... by the CEP asked; records each query's key and value
in the file named by the first argument.
"""
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

REGISTRO = sys.argv[1]

ACHADO = (
    "<?xml version='1.0' encoding='UTF-8'?><webservicecep><resultado>1</resultado>"
    "<msg_error></msg_error><cep>{cep}</cep><logradouro>{rua}</logradouro><bairro>CENTRO</bairro>"
    "<cidade>{cidade}</cidade><uf>{uf}</uf><cod_ibge_municipio>{codigo}</cod_ibge_municipio>"
    "<cod_ibge_estado>{estado}</cod_ibge_estado></webservicecep>"
)

RESPOSTAS = {
    "01001000": ACHADO.format(cep="01001-000", rua="PRACA DA SE", cidade="SAO PAULO", uf="SP",
                              codigo="3550308", estado="35"),
    "20040002": ACHADO.format(cep="20040-002", rua="RUA DA ASSEMBLEIA", cidade="RIO DE JANEIRO", uf="RJ",
                              codigo="3304557", estado="33"),
    "40010000": ACHADO.format(cep="40010-000", rua="AV DA FRANCA", cidade="SALVADOR", uf="BA",
                              codigo="2927408", estado="29"),
    "95680000": ACHADO.format(cep="95680-000", rua="RUA JULIO DE CASTILHOS", cidade="BOM JESUS", uf="RS",
                              codigo="4302204", estado="43"),
    "64900000": ACHADO.format(cep="64900-000", rua="RUA NOVA", cidade="BOM JESUS", uf="PI",
                              codigo="2201903", estado="22"),
    "33333333": ACHADO.format(cep="33333-333", rua="", cidade="CIDADE SEM RUA", uf="MG",
                              codigo="3106200", estado="31"),
    "99999999": "<?xml version='1.0'?><webservicecep><resultado>0</resultado>"
                "<msg_error>CEP inexistente</msg_error></webservicecep>",
    "88888888": "<?xml version='1.0'?><webservicecep><resultado>0</resultado></webservicecep>",
    "11111111": "<webservicecep><resultado>1</resultado><cep>11111",
    "44444444": "<?xml version='1.0'?><webservicecep><cep>44444-444</cep></webservicecep>",
    "55555555": ACHADO.format(cep="55555-555", rua="RUA X", cidade="X", uf="PE", codigo="abc", estado="26"),
    "66666666": ACHADO.format(cep="66666-666", rua="RUA Y", cidade="SAO PAULO", uf="SP", codigo="42", estado="35"),
    "67676767": ACHADO.format(cep="67676-767", rua="RUA Z", cidade="SAO PAULO", uf="SP", codigo="3304557",
                              estado="35"),
}


class Tratador(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        url = urlparse(self.path)
        consulta = parse_qs(url.query)
        valor = consulta.get("val", [""])[0]
        with open(REGISTRO, "a", encoding="utf-8") as f:
            f.write("%s|%s|%s\n" % (url.path, consulta.get("key", [""])[0], valor))
        if valor == "22222222":
            time.sleep(4)  # silence: the client gives up first
            return
        if valor == "43434343":
            # A found address, then blanks with no end announced: 24 MB of them.
            self.send_response(200)
            self.send_header("Content-Type", "text/xml; charset=utf-8")
            self.end_headers()
            try:
                self.wfile.write(RESPOSTAS["01001000"].encode("utf-8"))
                for _ in range(384):
                    self.wfile.write(b" " * 65536)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
            return
        corpo = RESPOSTAS.get(valor, "").encode("utf-8")
        self.send_response(200 if corpo else 404)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)


servidor = ThreadingHTTPServer(("127.0.0.1", 0), Tratador)
servidor.daemon_threads = True
print(servidor.server_address[1], flush=True)
servidor.serve_forever()
