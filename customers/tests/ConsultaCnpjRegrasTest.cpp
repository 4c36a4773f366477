// The CNPJ lookup against a local stub of the web service (python3's
// http.server): the answers it reads, the errors it reports, the switch kept in
// the ini file, and the transfer into a record.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "customers/ConsultaCnpjRegras.h"
#include "platform/KvBancoQuery.h"
#include "customers/tests/ServidorPythonTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

const char* kStubCnpj = R"PY(
import http.server, sys, time, json
class H(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a): pass
    def do_GET(self):
        d = self.path.rsplit('/', 1)[-1]
        if d == '00000000000404':
            self.send_response(404); self.end_headers(); return
        if d == '00000000000999':
            time.sleep(3)
        if d == '00000000000434':
            # An answer that never ends: bytes until the client hangs up.
            self.send_response(200); self.send_header('Content-Type', 'application/json'); self.end_headers()
            try:
                for _ in range(3000):
                    self.wfile.write(b' ' * 65536); self.wfile.flush(); time.sleep(0.01)
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        corpo = {
          '11222333000181': json.dumps({'status': 'OK', 'tipo': 'MATRIZ', 'nome': 'R' * 70, 'fantasia': 'LOJA X',
             'logradouro': 'RUA A', 'numero': '10', 'complemento': 'SALA 2', 'bairro': 'CENTRO',
             'municipio': 'SALVADOR', 'uf': 'BA', 'cep': '01.001-000', 'situacao': 'ATIVA'}),
          '11444777000161': json.dumps({'status': 'OK', 'nome': 'SEM CEP', 'logradouro': 'RUA B', 'uf': 'ZZ'}),
          '00000000000191': json.dumps({'status': 'ERROR', 'message': 'CNPJ rejeitado'}),
          '00000000000272': '{isto nao e json',
        }.get(d, '[]')
        self.send_response(200); self.send_header('Content-Type', 'application/json'); self.end_headers()
        self.wfile.write(corpo.encode())
s = http.server.HTTPServer(('127.0.0.1', 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)PY";

class ConsultaCnpjTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // A loaded machine may take many seconds to start python; a stand-in that never
    // answers fails each test (below) instead of skipping it.
    servidor_ = new kvtest::ServidorPython;
    host_ = servidor_->inicia(kStubCnpj);
  }
  void SetUp() override { ASSERT_FALSE(host_.isEmpty()) << "o serviço local de CNPJ não partiu"; }
  static void TearDownTestSuite() {
    delete servidor_;
    servidor_ = nullptr;
  }
  static kvtest::ServidorPython* servidor_;
  static QString host_;
};
kvtest::ServidorPython* ConsultaCnpjTest::servidor_ = nullptr;
QString ConsultaCnpjTest::host_;

TEST_F(ConsultaCnpjTest, RespostasDoServico) {
  const RespostaCnpj ok = ConsultaCnpjAlternativo(host_, "11.222.333/0001-81", 2000);
  ASSERT_TRUE(ok.Ok) << ok.Erro.toStdString();
  EXPECT_EQ(ok.Dados.Fantasia, "LOJA X");
  EXPECT_EQ(ok.Dados.Cidade, "SALVADOR");
  EXPECT_EQ(ok.Dados.Situacao, "ATIVA");
  const RespostaCnpj semChave = ConsultaCnpjAlternativo(host_, "11444777000161", 2000);
  ASSERT_TRUE(semChave.Ok);
  EXPECT_EQ(semChave.Dados.Cep, "");
  struct Caso {
    const char* cnpj;
    const char* inicio;
  } erros[] = {
      {"00000000000191", "Erro ao tentar o link secundário: \r\nStatus: ERROR\r\nmenssagem: CNPJ rejeitado"},
      {"00000000000272", "Erro ao tentar o link secundário: "},
      {"00000000000353", "Erro ao tentar o link secundário: "},  // a JSON list, not an object
      {"00000000000404", "Erro ao tentar o link secundário: \r\nErro HTTP 404"},
      // Refused once it passes what a reply may hold, not read on to the time limit.
      {"00000000000434", "Erro ao tentar o link secundário: \r\nresposta inválida do serviço"},
      {"00000000000999", "Tempo limite de 500 ms"},
  };
  for (const Caso& c : erros) {
    SCOPED_TRACE(c.cnpj);
    const RespostaCnpj r = ConsultaCnpjAlternativo(host_, c.cnpj, 500);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Erro.startsWith(QString::fromUtf8(c.inicio))) << r.Erro.toStdString();
  }
  EXPECT_EQ(ConsultaCnpjAlternativo(host_, "", 500).Erro,
            "O CNPJ deve ser informado para que seja realizada a consulta!");
  EXPECT_FALSE(LeRespostaCnpj(QByteArray(300 * 1024, ' ')).Ok);
  EXPECT_EQ(EnderecoConsultaCnpj("cnpj.exemplo/", "11.222.333/0001-81"), "https://cnpj.exemplo/v1/cnpj/11222333000181");
}

TEST_F(ConsultaCnpjTest, ChaveNoIniSemMexerNasOutrasLinhas) {
  QTemporaryDir pasta;
  const QString ini = pasta.filePath("kelvor.ini");
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("LOCAL 127.0.0.1\r\nPORTA=3307\r\n[Outra]\r\nx=1\r\n[ConsultarCnpj]\r\nenderecoalternativo=h\r\n");
  f.close();
  EXPECT_FALSE(LeConfiguracaoCnpj(ini).UsarAlternativo);
  EXPECT_TRUE(LeConfiguracaoCnpj(ini).Disponivel());
  ASSERT_TRUE(GravaEnderecoAlternativo(ini, true));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(),
            "LOCAL 127.0.0.1\r\nPORTA=3307\r\n[Outra]\r\nx=1\r\n[ConsultarCnpj]\r\nenderecoalternativo=h\r\n"
            "usarenderalternativo=1\r\n");
  EXPECT_TRUE(LeConfiguracaoCnpj(ini).UsarAlternativo);
  EXPECT_FALSE(LeConfiguracaoCnpj(pasta.filePath("nenhum.ini")).Disponivel());
}

TEST_F(ConsultaCnpjTest, TransferenciaParaORegistro) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from fornec");
  p.executa("insert into estado (codigo,descricao) select 'BA','BAHIA' from dual where not exists "
            "(select 1 from estado where codigo='BA')");
  p.executa("insert into fornec (recno,fantasia,nome) values (1,'JA TENHO','')");
  const DadosCnpj d = ConsultaCnpjAlternativo(host_, "11222333000181", 2000).Dados;
  TZQuery q(p.rede());
  q.SQL.SetText("select * from fornec where recno=1");
  q.Open();
  TransfereDadosCnpj(&q, d, "fornec", p.rede());
  EXPECT_EQ(q.State(), dsEdit);  // left for the user to save
  EXPECT_EQ(q.FieldByName("fantasia")->AsString(), "JA TENHO");
  EXPECT_EQ(q.FieldByName("nome")->AsString(), QString(60, 'R'));
  EXPECT_EQ(q.FieldByName("cep")->AsString(), "01001-000");
  EXPECT_EQ(q.FieldByName("estado")->AsString(), "BAHIA");
  EXPECT_EQ(q.FieldByName("referencia")->AsString(), "");  // the complement only for customers
  q.Cancel();
  TZQuery c(p.rede());
  c.SQL.SetText("select * from cliente limit 0");
  c.Open();
  c.Append();
  TransfereDadosCnpj(&c, d, "cliente", p.rede());
  EXPECT_EQ(c.FieldByName("referencia")->AsString(), "SALA 2");
  EXPECT_EQ(CepDoCnpj("01001000"), "01001-000");
  // An unknown UF leaves the state empty; an answer without a CEP leaves the
  // record's as it was, where "-" was written over it.
  DadosCnpj z = ConsultaCnpjAlternativo(host_, "11444777000161", 2000).Dados;
  TransfereDadosCnpj(&c, z, "cliente", p.rede());
  EXPECT_EQ(c.FieldByName("uf")->AsString(), "ZZ");
  EXPECT_EQ(c.FieldByName("estado")->AsString(), "");
  EXPECT_EQ(c.FieldByName("cep")->AsString(), "01001-000");
  // Nor does a CEP of other than eight digits take its place, cut or short.
  for (const char* cep : {"", "4000-100", "40.001-1000", "sem cep"}) {
    z.Cep = QString::fromLatin1(cep);
    TransfereDadosCnpj(&c, z, "cliente", p.rede());
    EXPECT_EQ(c.FieldByName("cep")->AsString(), "01001-000") << cep;
  }
  z.Cep = "40.010-020";
  TransfereDadosCnpj(&c, z, "cliente", p.rede());
  EXPECT_EQ(c.FieldByName("cep")->AsString(), "40010-020");
  c.Cancel();
}

}  // namespace
