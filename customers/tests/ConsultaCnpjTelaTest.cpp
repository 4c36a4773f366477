// The CNPJ lookup window driven as a clerk would, against a local stub of both
// sources (python3's http.server): the tax office's captcha and answer page, kept
// in one conversation by its cookie, and the alternative web service; the switch
// kept in kelvor.ini; the transfer into the register's record however the window
// closes; the registers' offer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/ConsultaCnpjReceita.h"
#include "customers/gui/ConsultaCnpj.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "customers/tests/ServidorPythonTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvSondaInternetTeste.h"

using kvtest::clica;
using namespace kv::teste;

namespace {

// The captcha hands out a cookie; the answer page is given only to the code
// "ABC12" sent with that cookie.
const char* kStubReceita = R"PY(
import http.server, json, base64, urllib.parse
PNG = base64.b64decode('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==')
PAGINA = '''<html><body><table>
<tr><td><font>NÚMERO DE INSCRIÇÃO</font><br><b>11.222.333/0001-81</b><br><b>MATRIZ</b></td></tr>
<tr><td><font>NOME EMPRESARIAL</font><br><b>%s</b></td></tr>
<tr><td><font>TÍTULO DO ESTABELECIMENTO (NOME DE FANTASIA)</font><br><b>********</b></td></tr>
<tr><td><font>LOGRADOURO</font><br><b>RUA DAS FLORES</b></td><td><font>NÚMERO</font><br><b>120</b></td>
<td><font>COMPLEMENTO</font><br><b>SALA 3</b></td></tr>
<tr><td><font>CEP</font><br><b>40.010-000</b></td><td><font>BAIRRO/DISTRITO</font><br><b>COMERCIO</b></td>
<td><font>MUNICÍPIO</font><br><b>SALVADOR</b></td><td><font>UF</font><br><b>BA</b></td></tr>
<tr><td><font>SITUAÇÃO CADASTRAL</font><br><b>ATIVA</b></td></tr>
</table></body></html>'''
class H(http.server.BaseHTTPRequestHandler):
    def log_message(self, *a): pass
    def responde(self, corpo, tipo, extra=None):
        self.send_response(200); self.send_header('Content-Type', tipo)
        for k, v in (extra or {}).items(): self.send_header(k, v)
        self.end_headers(); self.wfile.write(corpo)
    def do_GET(self):
        if self.path == '/pessoajuridica/cnpj/cnpjreva/captcha.png':
            self.responde(PNG, 'image/png', {'Set-Cookie': 'sessao=S42; Path=/'}); return
        if '/v1/cnpj/' in self.path:
            self.responde(json.dumps({'status': 'OK', 'tipo': 'MATRIZ', 'nome': 'ALTERNATIVA LTDA', 'fantasia': 'ALT',
                'logradouro': 'AV SETE', 'numero': '7', 'complemento': 'LOJA 1', 'bairro': 'CENTRO',
                'municipio': 'SALVADOR', 'uf': 'BA', 'cep': '40.020-000', 'situacao': 'ATIVA'}).encode(),
                'application/json'); return
        self.send_response(404); self.end_headers()
    def do_POST(self):
        n = int(self.headers.get('Content-Length', 0))
        campos = urllib.parse.parse_qs(self.rfile.read(n).decode())
        if campos.get('captcha') == ['GRANDE']:
            # The company's page padded past the size the lookup accepts.
            corpo = (PAGINA % 'GRANDE LTDA').replace('</body>', '<!--' + 'x' * (2 * 1024 * 1024) + '--></body>')
            self.responde(corpo.encode('utf-8'), 'text/html; charset=utf-8'); return
        if campos.get('captcha') == ['ABC12'] and 'sessao=S42' in (self.headers.get('Cookie') or ''):
            self.responde((PAGINA % ('N' * 70)).encode('utf-8'), 'text/html; charset=utf-8')
        else:
            self.responde('<html><body><b>Código da imagem inválido</b></body></html>'.encode('utf-8'),
                          'text/html; charset=utf-8')
s = http.server.HTTPServer(('127.0.0.1', 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)PY";

void teclaCnpj(QWidget* w, int tecla, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& texto = QString()) {
  w->setFocus();
  QKeyEvent p(QEvent::KeyPress, tecla, m, texto);
  QApplication::sendEvent(w, &p);
}

class ConsultaCnpjTelaTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    servidor_ = new kvtest::ServidorPython;
    host_ = servidor_->inicia(kStubReceita);
  }
  static void TearDownTestSuite() {
    delete servidor_;
    servidor_ = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(host_.isEmpty()) << "o serviço local de CNPJ não partiu";
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from fornec");
    p_.executa("insert into estado (codigo,descricao) select 'BA','BAHIA' from dual where not exists "
               "(select 1 from estado where codigo='BA')");
    p_.executa("insert into fornec (recno,id_fornecedor,fantasia,nome) values (1,1,'ALFA','')");
    fornec_.SetConnection(p_.rede());
    fornec_.SQL.SetText("select * from fornec");
    fornec_.Open();
  }
  // kelvor.ini with the server line the start-up writes, then the lookup's section.
  void escreveIni(const QString& receita, const QString& alternativo, bool usar) {
    QFile f(pasta_.path() + "/kelvor.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("SERVIDOR=127.0.0.1\r\n[consultarcnpj]\r\nenderecoreceita=" + receita.toUtf8() +
            "\r\nenderecoalternativo=" + alternativo.toUtf8() + "\r\nusarenderalternativo=" + (usar ? "1" : "0") +
            "\r\n");
  }
  QString ini() const {
    QFile f(pasta_.path() + "/kelvor.ini");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  static kvtest::ServidorPython* servidor_;
  static QString host_;
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  QTemporaryDir pasta_;
  kvtest::GuardaGlobal programa_{PastaPrograma, pasta_.path()};
  kvtest::GuardaGlobal unidade_{UnidadePrograma, QString()};
  TZQuery fornec_;
};
kvtest::ServidorPython* ConsultaCnpjTelaTest::servidor_ = nullptr;
QString ConsultaCnpjTelaTest::host_;

TEST_F(ConsultaCnpjTelaTest, CaptchaConsultaNaReceitaETransfereAoSair) {
  escreveIni(host_, QString(), false);
  QUrl aberta;
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    aberta = u;
    return true;
  });
  p_.roteiro.responde("OK");  // blank code
  p_.roteiro.responde("OK");  // the wrong code: the site's notice
  p_.roteiro.responde("OK");  // and the screen's
  p_.roteiro.janela({comoJanela<TFormConsultaCnpj>([&](TFormConsultaCnpj* j) {
    EXPECT_EQ(j->Caption(), "Consulta de CNPJ");
    EXPECT_EQ(j->EditCNPJ->text(), "11.222.333/0001-81");
    ASSERT_TRUE(j->Timer1->Enabled());
    j->Timer1->OnTimer(j->Timer1);  // the first tick fetches the picture
    EXPECT_FALSE(j->Timer1->Enabled());
    EXPECT_TRUE(QFile::exists(pasta_.path() + "/captch.png"));
    ASSERT_FALSE(j->Image1->pixmap().isNull());
    EXPECT_EQ(j->focusWidget(), j->EditCaptcha);
    // Enter on the code with nothing typed: the notice, nothing sent.
    teclaCnpj(j->EditCaptcha, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(p_.roteiro.textos().value(0), "Preencha o código da imagem!");
    // A wrong code: both messages, the fields untouched.
    j->EditCaptcha->setText("XYZ");
    clica(j->BtConsultaCnpjConsultar);
    EXPECT_EQ(p_.roteiro.textos().value(1), "Código da imagem inválido");
    EXPECT_TRUE(p_.roteiro.textos().value(2).startsWith("Erro ao enviar o solicitação"));
    EXPECT_TRUE(j->EditEndereco->text().isEmpty());
    // Enter in the CNPJ does not query; Enter in the code does.
    j->EditCaptcha->setText("ABC12");
    teclaCnpj(j->EditCNPJ, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(j->EditEndereco->text().isEmpty());
    teclaCnpj(j->EditCaptcha, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(j->EditEndereco->text(), "RUA DAS FLORES");
    EXPECT_EQ(j->EditTipo->text(), "MATRIZ");
    EXPECT_EQ(j->EditFantasia->text(), "");
    EXPECT_EQ(j->EditSituacao->text(), "ATIVA");
    // With KV_CAPTURA_TELAS set, the window as the clerk sees it (nothing checked).
    if (const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS"); !pasta.isEmpty())
      j->grab().save(pasta + "/consulta_cnpj.png");
    // The inquiry page in the browser.
    clica(j->Label1);
    EXPECT_EQ(aberta.toString(), host_ + CaminhoPaginaReceita());
    // Alt+S outside the code field does nothing; Esc closes and the data go over.
    teclaCnpj(j->EditCNPJ, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(j->isVisible());
    teclaCnpj(j->EditRazaoSocial, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  })});
  BuscaDadosCnpj("11.222.333/0001-81", &fornec_, "fornec");
  kv::teste::defineAbridorSistema({});
  EXPECT_TRUE(p_.roteiro.tomaFalhas().isEmpty());
  ASSERT_EQ(fornec_.State(), dsEdit);
  EXPECT_EQ(fornec_.FieldByName("fantasia")->AsString(), "ALFA");  // kept
  EXPECT_EQ(fornec_.FieldByName("nome")->AsString(), QString(60, 'N'));
  EXPECT_EQ(fornec_.FieldByName("endereco")->AsString(), "RUA DAS FLORES");
  EXPECT_EQ(fornec_.FieldByName("cep")->AsString(), "40010-000");
  EXPECT_EQ(fornec_.FieldByName("estado")->AsString(), "BAHIA");
  EXPECT_EQ(p_.valor("select endereco from fornec where recno=1"), "");  // never posted
}

TEST_F(ConsultaCnpjTelaTest, PaginaGrandeDemaisDaReceitaERecusada) {
  // An answer page past the accepted size is an error of the query: its text,
  // then the screen's message; nothing is read from it or transferred.
  escreveIni(host_, QString(), false);
  p_.roteiro.responde("OK");
  p_.roteiro.responde("OK");
  p_.roteiro.janela({comoJanela<TFormConsultaCnpj>([&](TFormConsultaCnpj* j) {
    j->Timer1->OnTimer(j->Timer1);
    j->EditCaptcha->setText("GRANDE");
    clica(j->BtConsultaCnpjConsultar);
    EXPECT_TRUE(p_.roteiro.textos().value(0).startsWith("A Receita Federal respondeu com mais dados que o aceito"))
        << p_.roteiro.textos().value(0).toStdString();
    EXPECT_EQ(p_.roteiro.ultima().titulo, "ATENÇÃO");
    EXPECT_TRUE(p_.roteiro.textos().value(1).startsWith("Erro ao enviar o solicitação"));
    EXPECT_TRUE(j->EditRazaoSocial->text().isEmpty());
    EXPECT_EQ(j->focusWidget(), j->EditCaptcha);
    teclaCnpj(j->EditCaptcha, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  })});
  BuscaDadosCnpj("11.222.333/0001-81", &fornec_, "fornec");
  EXPECT_TRUE(p_.roteiro.tomaFalhas().isEmpty());
  EXPECT_EQ(fornec_.State(), dsBrowse);
  EXPECT_EQ(fornec_.FieldByName("nome")->AsString(), "");
}

TEST_F(ConsultaCnpjTelaTest, CaptchaQueFalhaPassaAoAlternativoEGuardaAEscolha) {
  // The tax office's address answers nothing (404 on the picture).
  escreveIni(host_ + "/fora", host_, false);
  p_.roteiro.responde("SIM");  // switch to the alternative
  p_.roteiro.responde("NAO");  // data obtained: stay to review them
  p_.roteiro.janela({comoJanela<TFormConsultaCnpj>([&](TFormConsultaCnpj* j) {
    j->Timer1->OnTimer(j->Timer1);
    EXPECT_TRUE(p_.roteiro.textos().value(0).endsWith(
        "problemas com o link da Receita Federal, deseja consultar em um endereço alternativo?"));
    EXPECT_TRUE(j->CkEnderecoAlterntivo->isChecked());
    EXPECT_EQ(j->EditEndereco->text(), "AV SETE");
    EXPECT_TRUE(j->isVisible());
    // Alt+S in the code field transfers.
    teclaCnpj(j->EditCaptcha, Qt::Key_S, Qt::AltModifier);
  })});
  BuscaDadosCnpj("11.222.333/0001-81", &fornec_, "fornec");
  EXPECT_TRUE(p_.roteiro.tomaFalhas().isEmpty());
  EXPECT_EQ(fornec_.FieldByName("endereco")->AsString(), "AV SETE");
  EXPECT_EQ(fornec_.FieldByName("nome")->AsString(), "ALTERNATIVA LTDA");
  // The switch saved, the file's other lines as they were.
  EXPECT_TRUE(ini().startsWith("SERVIDOR=127.0.0.1\r\n")) << ini().toStdString();
  EXPECT_TRUE(LeConfiguracaoCnpj(pasta_.path() + "/kelvor.ini").UsarAlternativo);
  fornec_.Cancel();

  // Ticked in the file: the window looks up at once; "SIM" closes it; a
  // customer gets the complement too. Closing before any data changes nothing.
  p_.roteiro.responde("SIM");
  p_.roteiro.janela({comoJanela<TFormConsultaCnpj>([&](TFormConsultaCnpj* j) {
    EXPECT_TRUE(j->CkEnderecoAlterntivo->isChecked());
    j->Timer1->OnTimer(j->Timer1);
  })});
  TZQuery cliente(p_.rede());
  cliente.SQL.SetText("select * from cliente limit 0");
  cliente.Open();
  cliente.Append();
  BuscaDadosCnpj("11222333000181", &cliente, "cliente");
  EXPECT_EQ(cliente.FieldByName("referencia")->AsString(), "LOJA 1");
  EXPECT_EQ(cliente.FieldByName("cep")->AsString(), "40020-000");
  cliente.Cancel();
  p_.roteiro.janela({comoJanela<TFormConsultaCnpj>([](TFormConsultaCnpj* j) {
    j->Label2Click();  // untick and save
    EXPECT_FALSE(j->CkEnderecoAlterntivo->isChecked());
    clica(j->BtConsultaCnpjSair);
  })});
  BuscaDadosCnpj("11222333000181", &fornec_, "fornec");
  EXPECT_EQ(fornec_.State(), dsBrowse);
  EXPECT_FALSE(LeConfiguracaoCnpj(pasta_.path() + "/kelvor.ini").UsarAlternativo);
}

TEST_F(ConsultaCnpjTelaTest, RegistrosOferecemAConsultaSoComEnderecoConfigurado) {
  // No address in the file: nothing offered, the CNPJ stands.
  escreveIni(QString(), QString(), false);
  EXPECT_TRUE(OfereceConsultaCnpj(true, "11222333000181", &fornec_, "fornec", "fornecedor", nullptr, 20));
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
  // Configured, the option on and the internet reachable (the stub's port):
  // the question, "NAO" leaves the record alone.
  escreveIni(QString(), host_, true);
  kvtest::GuardaSondaInternet sonda;
  sonda.aponta(QStringLiteral("127.0.0.1"), QUrl(host_).port());
  p_.roteiro.responde("NAO");
  EXPECT_TRUE(OfereceConsultaCnpj(true, "11222333000181", &fornec_, "fornec", "fornecedor", nullptr, 20));
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA deseja buscar dados deste CNPJ na Receita Federal ?");
  EXPECT_EQ(p_.roteiro.mensagens().back().tempo, 20);
  EXPECT_EQ(fornec_.State(), dsBrowse);
  // The option off: nothing asked.
  EXPECT_TRUE(OfereceConsultaCnpj(false, "11222333000181", &fornec_, "fornec", "fornecedor", nullptr, 20));
  EXPECT_EQ(p_.roteiro.mensagens().size(), 1u);
}

TEST(PaginaReceita, LidaPeloHtmlSemConfiarNaForma) {
  // A page without the company: the site's notice; fillers count as empty;
  // broken markup still read.
  EXPECT_EQ(LePaginaReceita("<html><b>Esta página tem um aviso</b>").Erro, "Esta página tem um aviso");
  EXPECT_FALSE(LePaginaReceita("").Ok);
  const RespostaCnpj r = LePaginaReceita(
      "<p>NOME EMPRESARIAL<b>EMPRESA &amp; CIA</b><p>LOGRADOURO<b>RUA X<p>UF<b>*****</b><p>NÚMERO<b>S/N</b>");
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.Dados.RazaoSocial, "EMPRESA & CIA");
  EXPECT_EQ(r.Dados.Endereco, "RUA X");
  EXPECT_EQ(r.Dados.Uf, "");
  EXPECT_EQ(r.Dados.Numero, "S/N");
  // A caption whose value the page leaves blank is blank: never the value of
  // the caption after it (the CEP as the complement, the complement as the
  // number, the number as the street).
  const RespostaCnpj vazios = LePaginaReceita(
      "<table><tr><td><font>NOME EMPRESARIAL</font><br><b>EMPRESA LTDA</b></td></tr>"
      "<tr><td><font>TÍTULO DO ESTABELECIMENTO (NOME DE FANTASIA)</font><br><b></b></td></tr>"
      "<tr><td><font>LOGRADOURO</font><br><b> </b></td><td><font>NÚMERO</font><br><b></b></td>"
      "<td><font>COMPLEMENTO</font><br><b></b></td></tr>"
      "<tr><td><font>CEP</font><br><b>40.010-000</b></td><td><font>BAIRRO/DISTRITO</font><br></td>"
      "<td><font>MUNICÍPIO</font><br><b>SALVADOR</b></td><td><font>UF</font><br><b>BA</b></td></tr></table>");
  ASSERT_TRUE(vazios.Ok);
  struct Campo {
    const char* nome;
    QString lido, certo;
  } campos[] = {{"fantasia", vazios.Dados.Fantasia, ""}, {"logradouro", vazios.Dados.Endereco, ""},
                {"número", vazios.Dados.Numero, ""},     {"complemento", vazios.Dados.Complemento, ""},
                {"bairro", vazios.Dados.Bairro, ""},     {"cep", vazios.Dados.Cep, "40.010-000"},
                {"município", vazios.Dados.Cidade, "SALVADOR"}, {"uf", vazios.Dados.Uf, "BA"}};
  for (const Campo& c : campos) EXPECT_EQ(c.lido, c.certo) << c.nome;
  // An element with attributes by the thousand, with values or without (the
  // parser checks each against the ones before), is refused unread; a script's
  // text and a comment are no attributes.
  QByteArray semValor, comValor;
  for (int i = 0; i < 20000; ++i) {
    semValor += " a" + QByteArray::number(i);
    comValor += " a" + QByteArray::number(i) + "=" + QByteArray::number(i);
  }
  const QByteArray pagina = "<p>NOME EMPRESARIAL<b>EMPRESA &amp; CIA</b>";
  for (const QByteArray& atributos : {semValor, comValor}) {
    const RespostaCnpj recusada = LePaginaReceita("<html>\n<body>\n<div" + atributos + ">" + pagina);
    EXPECT_FALSE(recusada.Ok);
    EXPECT_EQ(recusada.Erro, "A resposta da Receita Federal foi recusada: o elemento <div> da linha 3 tem 20000 "
                             "atributos, mais do que uma página traz (até 64): a página foi recusada sem ser lida");
  }
  EXPECT_TRUE(LePaginaReceita("<script>var x='<a" + semValor + ">';</script><!-- <a" + semValor + "> -->" + pagina).Ok);
}

}  // namespace
