// The portal query window driven headless against saved pages served on loopback
// (the live portal and its captcha cannot be reached from here).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "fiscal/dfeNFeR.h"
#include "fiscal/gui/SCConsultaNFE.h"
#include "fiscal/nfe/tests/PortalPaginaTeste.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/gui/web/KvNavegador.h"
#include "tests/support/KvNavegadorTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"

namespace {

// The same 44 digits that montar shows in groups of four; here they are also the end of the query
// address and the name of the saved file.
const QString kChave = QStringLiteral("35240312345678000199550010000012341000000126");

// A picture of the window for a person to look at (KV_CAPTURA_TELAS names the folder).
void captura(QWidget* janela, const QString& nome) {
  const QString pasta = qEnvironmentVariable("KV_CAPTURA_TELAS");
  if (pasta.isEmpty()) return;
  // Runs the event loop for half a second so the window can finish painting before the grab.
  // Without the variable the function has already returned, and normal runs do not pay for this
  // wait.
  QTest::qWait(500);
  janela->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

using kvtest::AvaliaNaPagina;
using kvtest::Espera;

class PortalTela : public ::testing::Test {
protected:
  void SetUp() override {
    if (!KvNavegador::Disponivel()) GTEST_SKIP() << "programa sem navegador";
    ASSERT_TRUE(servidor.ativo());
    nfeteste::fixarFusoHorario();
  }
  // Call it before abre, since the window loads the page once it is open. The path is fixed, so a
  // test chooses the portal's answer by the html alone. The bytes are UTF-8, as the pages with
  // accents declare in their meta tag.
  void servePagina(const QString& html) {
    servidor.escreve(QStringLiteral("portal/consultaRecaptcha.aspx"), html.toUtf8());
  }
  // The folder is passed with its closing slash. The timer is shortened to 50 ms before Show, so
  // the tests do not wait out the window's own interval. The caller ends the window with Release.
  TFSCConsultaNFe* abre() {
    auto* j = new TFSCConsultaNFe(kChave, pasta.path() + QLatin1Char('/'), servidor.endereco());
    j->TimerExibirWebBrowser->setInterval(50);
    j->Show();
    return j;
  }
  kvtest::ServidorArquivos servidor{kvtest::ServidorArquivos::Http};
  QTemporaryDir pasta;
};

// The query page with the captcha is trimmed: key read-only, the portal's frame hidden.
TEST_F(PortalTela, QueryPageWithTheCaptchaIsTrimmedAndShown) {
  servePagina(QStringLiteral("<html><body><div id=\"cabecalho\">Topo</div><div id=\"rodape\">Rodape</div>"
                             "<div class=\"indentacaoConteudo\">Ajuda</div>"
                             "<input id=\"ctl00_ContentPlaceHolder1_txtChaveAcessoCompleta\" value=\"%1\">"
                             "<textarea id=\"g-recaptcha-response\"></textarea></body></html>")
                  .arg(kChave));
  TFSCConsultaNFe* j = abre();
  ASSERT_TRUE(Espera([j] { return j->Pronta; }));
  EXPECT_FALSE(j->panelStatus->isVisible());
  EXPECT_TRUE(j->panelWebBrowser->isVisible());
  // The served input has no readonly attribute, so finding one proves that the window added it.
  EXPECT_EQ(AvaliaNaPagina(j->WebBrowser, QStringLiteral("document.getElementById('ctl00_ContentPlaceHolder1_"
                                                         "txtChaveAcessoCompleta').hasAttribute('readonly')")),
            QVariant(true));
  // Reads the computed style, so it does not matter how the window hides the elements. Untouched,
  // the three div elements would give "block,block,block".
  EXPECT_EQ(
      AvaliaNaPagina(j->WebBrowser, QStringLiteral("[getComputedStyle(document.getElementById('cabecalho')).display,"
                                                   "getComputedStyle(document.getElementById('rodape')).display,"
                                                   "getComputedStyle(document.querySelector('.indentacaoConteudo'))"
                                                   ".display].join()"))
          .toString(),
      QStringLiteral("none,none,none"));
  EXPECT_TRUE(j->WebBrowser->Endereco().toString().endsWith(QStringLiteral("nfe=") + kChave));
  captura(j, QStringLiteral("portal_consulta"));
  j->Release();
}

// Without the captcha element the window gives up after ten attempts and says so.
TEST_F(PortalTela, PageWithoutTheCaptchaGivesTheRetryMessageAfterTenAttempts) {
  servePagina(
      QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>Serviço indisponível</p></body></html>"));
  TFSCConsultaNFe* j = abre();
  const QString desistiu = QStringLiteral("Não foi possível carregar a página de consulta. Tente novamente");
  // The wait's result is not used: the assertion after it compares the text again and, on a
  // timeout, prints what the panel really showed. Waiting for the final message also means the
  // attempts are counted only after the window has given up.
  Espera([&] { return j->panelStatus->text() == desistiu; }, 60000);
  ASSERT_EQ(j->panelStatus->text(), desistiu);
  EXPECT_EQ(j->Tentativas, 10);
  EXPECT_FALSE(j->Pronta);
  EXPECT_FALSE(j->panelWebBrowser->isVisible());
  captura(j, QStringLiteral("portal_sem_captcha"));
  j->Release();
}

// The result page closes the window with success and leaves the note where the
// purchase entry reads it.
TEST_F(PortalTela, ResultPageClosesTheWindowAndWritesTheNote) {
  // The result is served at the query page's own address, so the window meets it on the first
  // load, with no captcha step in between.
  servePagina(portalteste::montar(portalteste::Pagina{}));
  TFSCConsultaNFe* j = abre();
  Espera([j] { return j->ModalResult() == mrOk; });
  ASSERT_EQ(j->ModalResult(), mrOk);
  EXPECT_TRUE(j->Resposta.Sucesso) << j->Resposta.Mensagem.toStdString();
  QFile f(pasta.filePath(kChave + QStringLiteral(".XML")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  TNFe nfe;
  // The reader fills the note it is given by pointer, so nfe is declared first and outlives it.
  TNFeR r(&nfe);
  r.Leitor.Arquivo = QString::fromUtf8(f.readAll());
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(nfe.det.Count(), 3);
  // The page holds this name with an HTML entity; a plain "&" here shows that it was decoded once
  // and survived being written to the XML and read back.
  EXPECT_EQ(nfe.emit.xNome, QStringLiteral("FORNECEDOR & CIA LTDA"));
  j->Release();
}

}  // namespace
