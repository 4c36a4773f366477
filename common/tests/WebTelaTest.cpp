// The restricted browser driven headless on the test server, against saved pages
// served on loopback: 127.0.0.1 is the listed site, "localhost" (the same server)
// a site outside the list, so a refused address would load if it were let through.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <memory>

#include <unistd.h>

#include "app/core/FrmVariaveis.h"
#include "common/gui/Web.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/gui/web/KvNavegador.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvNavegadorTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

using kvtest::AvaliaNaPagina;

// Milliseconds. The waits end as soon as their condition holds, so this long limit is only used up
// by a check that is about to fail.
constexpr int kEspera = 30000;
bool espera(const std::function<bool()>& condicao) { return kvtest::Espera(condicao, kEspera); }
// The value read once it is the expected one, or when the wait ran out.
template <typename F, typename T>
auto esperaValor(F le, const T& esperado) {
  // The result of the wait is dropped: reading the value once more gives the caller's ASSERT_EQ
  // the real value to print when the time ran out, where a bare false would say nothing.
  QTest::qWaitFor([&] { return le() == esperado; }, kEspera);
  return le();
}

// The address the browser shows once its page is whole (waits for the expected one).
QString paginaCompleta(KvNavegador* n, const QString& esperada) {
  return esperaValor(
      [n] {
        // While the page is loading the script answers an empty text, which matches no expected
        // address, so the wait goes on. A previous page that is still complete answers its own
        // address and does not match either.
        return AvaliaNaPagina(n, QStringLiteral("document.readyState == 'complete' ? location.href : ''")).toString();
      },
      esperada);
}

// A left click on the page's element, as the mouse gives it.
void clicaNaPagina(KvNavegador* n, const QString& id) {
  // The rectangle is relative to the visible part of the page, so the element must be in view
  // without scrolling. The click goes to its middle.
  const QVariantList c =
      AvaliaNaPagina(n, QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                                       "return [r.left+r.width/2, r.top+r.height/2];})()")
                            .arg(id))
          .toList();
  // An unknown id makes the script fail and the list come back without its two numbers. A fatal
  // assertion in this helper leaves only the helper; the calling test goes on to its next check.
  ASSERT_EQ(c.size(), 2) << id.toStdString();
  QWidget* vista = n->findChild<QWidget*>(QStringLiteral("VistaWeb"));
  ASSERT_TRUE(vista);
  // Qt WebEngine takes the mouse in an inner widget that the view names as its focus proxy; a
  // click sent to the view itself would not reach the page. The view is used when it has no proxy.
  QWidget* alvo = vista->focusProxy() ? vista->focusProxy() : vista;
  QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(qRound(c[0].toDouble()), qRound(c[1].toDouble())));
}

// The tab is found through its page, so the hidden tabs and their order do not matter. The last
// check makes sure the click really changed the tab, since the tests then work on the page's
// browser.
void clicaAba(TWebKelvor* j, QWidget* pagina) {
  QTabBar* barra = j->WebPage->tabBar();
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(j->WebPage->indexOf(pagina)).center());
  ASSERT_EQ(j->WebPage->currentWidget(), pagina);
}

// A file that cannot be opened gives a marker text unlike any mail body, so it is never mistaken
// for an empty mail.
QString leArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<sem arquivo>");
}

// Each test fills the database and the server first, then calls entra() and only then opens the
// window, so that login, rights and list of sites are in place when the window is built. The
// windows are closed inside the test, while the members they work with are still alive.
class WebTela : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here keeps the test's body from running at all.
    ASSERT_TRUE(p.iniciaDoModelo());
    ASSERT_TRUE(servidor.ativo());
  }
  void precisaDoNavegador() {
    if (!KvNavegador::Disponivel()) GTEST_SKIP() << "programa sem navegador";
  }
  // ANA logs in with her list of sites, her user type and, or not, the right.
  void entra(const QString& sites, const QString& tipo, bool direito) {
    // The list of sites is one text with an address per line. The arg() with two values replaces
    // both markers in one pass, so a percent sign inside an address is not taken for a marker.
    p.executa(QStringLiteral("insert into vendedor (apelido, tipousuario, homepage) values ('ANA', '%1', '%2')")
                  .arg(tipo, sites));
    DefineLoginAtual(TLogin{QStringLiteral("ANA"), QString(), QStringLiteral("Usuário"), tipo});
    // The whole list of rights is replaced, so the logged user has this one right or none.
    kvtest::DireitosDoLogado() = direito ? QStringList{QStringLiteral("webacesso")} : QStringList{};
  }
  QString local(const QString& caminho) const { return servidor.endereco() + QLatin1Char('/') + caminho; }
  QString fora(const QString& caminho) const {
    return QStringLiteral("http://localhost:%1/%2").arg(servidor.porta()).arg(caminho);
  }
  TWebKelvor* abre() {
    // Nothing here owns the window: it frees itself after Close(), which fecha() waits for. After
    // that the pointer must not be used.
    auto* j = new TWebKelvor(enderecos);
    j->Show();
    j->activateWindow();
    // Keys and focus go to the active window, so the tests that type need this wait before they go
    // on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(j));
    return j;
  }
  static void fecha(TWebKelvor* j) {
    // The QPointer turns null when the window is destroyed, which may happen only when the event
    // loop runs again; the wait lets it run.
    QPointer<TWebKelvor> g(j);
    j->Close();
    EXPECT_TRUE(espera([&] { return g.isNull(); }));
  }
  // Goes to the list's entry in the active tab as a clerk does: chooses it and
  // presses "Executar".
  static void escolhe(TWebKelvor* j, const QString& endereco) {
    const int i = j->CbPage->findText(endereco);
    // findText gives -1 for an address that is not in the list. Stopping here keeps the button
    // from opening whatever entry happened to be current.
    ASSERT_GE(i, 0) << endereco.toStdString();
    j->CbPage->setCurrentIndex(i);
    kvtest::clica(j->AtivaPagina);
  }

  kvtest::Partida p;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal direitos_{kvtest::DireitosDoLogado()};
  kvtest::ServidorArquivos servidor{kvtest::ServidorArquivos::Http};
  // Belongs to the test and not to the window: a second window opened in the same test gets the
  // same object, and with it the addresses the first one left.
  EnderecosNavegador enderecos;
};

TEST_F(WebTela, WithoutTheRightOnlyTheUsersNewestMailsAndTheExit) {
  // seq_1_to_505 is MariaDB's sequence table, one row per number. Mail n is dated n minutes after
  // 08:00, so a higher number is a newer mail, and only number 505 has a signature.
  p.executa(
      "insert into email (usuario, datahora, assunto, corpo, assinatura) "
      "select 'ANA', '2026-01-01 08:00:00' + interval seq minute, concat('M', seq), concat('<p>corpo ', seq, '</p>'), "
      "if(seq = 505, 'Ana da Loja', '') from seq_1_to_505");
  // Newer than every mail of ANA's, so it would stand in the first row if the list were not
  // limited to the logged user.
  p.executa("insert into email (usuario, datahora, assunto) values ('BETO', '2027-01-01 00:00:00', 'DO BETO')");
  // A supervisor without the right: the user type alone must not bring the browsing tabs back.
  entra(QString(), QStringLiteral("SUPERVISOR"), false);
  TWebKelvor* j = abre();

  // Checks both sides at once: the mail tab is visible and every other tab is hidden.
  for (int i = 0; i < j->WebPage->count(); ++i)
    EXPECT_EQ(j->WebPage->isTabVisible(i), j->WebPage->widget(i) == j->PgEmail) << i;
  EXPECT_EQ(j->WebPage->currentWidget(), j->PgEmail);
  for (QWidget* w : std::initializer_list<QWidget*>{j->Principal, j->retornar, j->avancar, j->Stop, j->Preview,
                                                    j->Seguranca, j->Refresh, j->CbPage, j->AtivaPagina})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_TRUE(j->Saida->isVisible());

  // Her 500 newest, newest first; none of another user's.
  QAbstractItemModel* m = j->DbgEmail->model();
  ASSERT_EQ(m->rowCount(), 500);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Data + Hora"));
  // Mail 505 is 505 minutes after 08:00, which is 8 hours and 25 minutes: 16:25.
  EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("01/01/26 16:25"));
  EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral("M505"));
  // Row 0 holds mail 505, so row 499 holds 505 - 499 = 6; mails 1 to 5 fall outside the 500.
  EXPECT_EQ(m->data(m->index(499, 2)).toString(), QStringLiteral("M6"));

  // The mail shown is written to a file of the program's own, not to the current
  // folder; the content tab takes its signature.
  EXPECT_EQ(leArquivo(j->ArquivoEmail()), QStringLiteral("<p>corpo 505</p>"));
  EXPECT_TRUE(j->ArquivoEmail().startsWith(QDir::tempPath()));
  // A relative name, so it is looked for in the current folder.
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("depemail.htm")));
  EXPECT_EQ(j->Conteudo->tabText(0), QStringLiteral("Ana da Loja"));
  // One row down is mail 504, whose signature is empty: the file is written again with its body,
  // and the tab goes back to its standard caption, whose final blank is part of the text.
  kvtest::teclaEm(j->DbgEmail, Qt::Key_Down);
  EXPECT_EQ(leArquivo(j->ArquivoEmail()), QStringLiteral("<p>corpo 504</p>"));
  EXPECT_EQ(j->Conteudo->tabText(0), QStringLiteral("Conteúdo do Email "));

  // Esc leaves, and the mail's file goes with the window.
  const QString arquivo = j->ArquivoEmail();
  // The path was copied while the window was alive. Once Esc has closed it, only the copy and this
  // guarded pointer may be used.
  QPointer<TWebKelvor> g(j);
  kvtest::teclaEm(j->DbgEmail, Qt::Key_Escape);
  EXPECT_TRUE(espera([&] { return g.isNull(); }));
  EXPECT_FALSE(QFileInfo::exists(arquivo));
}

TEST_F(WebTela, WithAnEmptyListOnlyTheMakersSite) {
  QTemporaryDir pasta;
  // The program's folder is pointed at a temporary one before the window is built, so the maker's
  // address comes from the kelvor.ini written below and the test stays on loopback. The guard is
  // declared after the folder and so ends before the folder is removed.
  kvtest::GuardaGlobal pastaPrograma(PastaPrograma, pasta.path());
  QFile ini(pasta.filePath(QStringLiteral("kelvor.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(QStringLiteral("[Navegador]\nSiteFabricante=%1\n").arg(local(QStringLiteral("kelvor.html"))).toUtf8());
  // Closing writes out what is still buffered; the window must find the whole file.
  ini.close();
  servidor.escreve(QStringLiteral("kelvor.html"), "<html><body><h1>Kelvor</h1></body></html>");
  entra(QString(), QStringLiteral("OPERADOR"), true);
  TWebKelvor* j = abre();

  EXPECT_EQ(j->WebPage->currentWidget(), j->PageKelvor);
  // The tab's hint holds the address even where the program has no browser. Only the check of the
  // loaded page depends on the engine; the rest of the test runs either way.
  EXPECT_EQ(j->WebPage->tabToolTip(j->WebPage->indexOf(j->PageKelvor)), local(QStringLiteral("kelvor.html")));
  const QString kelvor = local(QStringLiteral("kelvor.html"));
  if (KvNavegador::Disponivel())
    ASSERT_EQ(esperaValor([&] { return j->WebKelvorX->Endereco().toString(); }, kelvor), kelvor);

  // Nothing to choose on a browsing tab, and a typed address goes nowhere.
  clicaAba(j, j->Page1);
  EXPECT_TRUE(j->CbPage->isVisible());
  EXPECT_EQ(j->CbPage->count(), 0);
  j->CbPage->setFocus();
  // Both ways of going are tried, Return and the button. The box must end empty, the browser
  // without an address and the tab with its first caption.
  QTest::keyClicks(j->CbPage, QStringLiteral("localhost"));
  kvtest::teclaEm(j->CbPage, Qt::Key_Return);
  kvtest::clica(j->AtivaPagina);
  EXPECT_EQ(j->CbPage->currentText(), QString());
  EXPECT_TRUE(j->Navegador(1)->Endereco().isEmpty());
  EXPECT_EQ(j->WebPage->tabText(j->WebPage->indexOf(j->Page1)), QStringLiteral("Página 1"));

  kvtest::clica(j->Seguranca);
  // Exactly one message, the one of the button just pressed: the typed address above was dropped
  // without a message of its own.
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Aviso Importante de Segurança"));
  EXPECT_EQ(p.roteiro.ultima().tipo, QStringLiteral("ERRO"));
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ANA, o objetivo deste Web Browser")));
  fecha(j);
}

TEST_F(WebTela, TheFirstAddressIsTheTabsHomeAndASupervisorsTypedAddressOpens) {
  precisaDoNavegador();
  for (const char* nome : {"a.html", "b.html"})
    servidor.escreve(QString::fromLatin1(nome), QByteArray("<html><body><h1>") + nome + "</h1></body></html>");
  const QString a = local(QStringLiteral("a.html")), b = local(QStringLiteral("b.html"));
  // Two lines in the user's list give the two entries counted below.
  entra(a + QStringLiteral("\r\n") + b, QStringLiteral("SUPERVISOR"), true);
  TWebKelvor* j = abre();
  clicaAba(j, j->Page1);
  KvNavegador* aba1 = j->Navegador(1);
  ASSERT_EQ(j->CbPage->count(), 2);
  EXPECT_TRUE(j->CbPage->isEditable());

  escolhe(j, a);
  ASSERT_EQ(esperaValor([&] { return aba1->Endereco().toString(); }, a), a);
  // The caption is the address cut at 30 characters. With a five-digit port the address of a.html
  // has 29, so here it is shown whole.
  EXPECT_EQ(j->WebPage->tabText(j->WebPage->indexOf(j->Page1)), a.left(30));
  escolhe(j, b);
  ASSERT_EQ(esperaValor([&] { return aba1->Endereco().toString(); }, b), b);
  // Choosing b moves only the current address; the tab's home stays on a, and that is where the
  // Principal button goes below.
  EXPECT_EQ(enderecos.Inicial(1), a);
  EXPECT_EQ(enderecos.Atual(1), b);
  kvtest::clica(j->Principal);
  ASSERT_EQ(esperaValor([&] { return aba1->Endereco().toString(); }, a), a);
  fecha(j);

  // Opened again, the tab's list stands on its last address; the supervisor types
  // one of another site, which joins the list and opens.
  j = abre();
  clicaAba(j, j->Page1);
  // Principal had brought the page back to a before the window closed, yet the list stands on b:
  // going home does not replace the address kept as the last one.
  EXPECT_EQ(j->CbPage->currentText(), b);
  // The earlier pointer belonged to the closed window, so the browser is fetched again.
  aba1 = j->Navegador(1);
  // The box still holds b; without clearing it the typed address would be mixed with that text.
  j->CbPage->lineEdit()->clear();
  QTest::keyClicks(j->CbPage->lineEdit(), fora(QStringLiteral("b.html")));
  QTest::keyClick(j->CbPage->lineEdit(), Qt::Key_Return);
  const QString outro = fora(QStringLiteral("b.html"));
  ASSERT_EQ(esperaValor([&] { return aba1->Endereco().toString(); }, outro), outro);
  EXPECT_GE(j->CbPage->findText(outro), 0);
  // The address is outside the supervisor's list, so an opened page with no notice shows that
  // typing it was accepted and not merely tolerated after a refusal.
  EXPECT_FALSE(j->Recusa(1)->isVisible());
  fecha(j);
}

TEST_F(WebTela, LinksRedirectsAndNewWindowsToAnotherSiteAreRefused) {
  precisaDoNavegador();
  const QString b = fora(QStringLiteral("b.html"));
  // The style gives each link and the button a row and a size of its own, so a click in the middle
  // of one cannot fall on another. The outside address takes the place of %1 in the direct link,
  // the new window's link and the script.
  servidor.escreve(QStringLiteral("a.html"),
                   QStringLiteral("<html><head><style>a,button{display:block;width:300px;height:30px}</style></head>"
                                  "<body><a id=\"fora\" href=\"%1\">fora</a>"
                                  "<a id=\"desvio\" href=\"/vai.html\">desvio</a>"
                                  "<a id=\"janela\" href=\"%1\" target=\"_blank\">janela</a>"
                                  "<button id=\"popup\" onclick=\"window.open('%1')\">popup</button>"
                                  "<a id=\"dentro\" href=\"/b.html\">dentro</a></body></html>")
                       .arg(b)
                       .toUtf8());
  servidor.escreve(QStringLiteral("b.html"), "<html><body><h1>B</h1></body></html>");
  // Makes the server answer /vai.html with a redirect to the outside address. The link itself
  // points to the listed site, so the refusal has to come at the redirect and not at the click.
  servidor.escreve(QStringLiteral("vai.html.redirect"), b.toUtf8());
  const QString a = local(QStringLiteral("a.html"));
  entra(a, QStringLiteral("OPERADOR"), true);
  TWebKelvor* j = abre();
  clicaAba(j, j->Page1);
  KvNavegador* aba1 = j->Navegador(1);
  escolhe(j, a);
  // The clicks below use positions measured in the page, so it must be completely loaded first.
  ASSERT_EQ(paginaCompleta(aba1, a), a);

  for (const char* id : {"fora", "desvio", "janela", "popup"}) {
    SCOPED_TRACE(id);
    // Hidden before each click, so that a visible notice can only come from this attempt and not
    // from the one before.
    j->Recusa(1)->hide();
    clicaNaPagina(aba1, QString::fromLatin1(id));
    ASSERT_TRUE(espera([&] { return j->Recusa(1)->isVisible(); }));
    EXPECT_EQ(j->Recusa(1)->text(),
              QStringLiteral("ANA, o endereço localhost não está entre os sites liberados para você !!!"));
    // The notice alone is not enough: the browser must not have gone to the refused site either.
    EXPECT_NE(aba1->Endereco().host(), QStringLiteral("localhost"));
  }
  // A link within the site opens, and the notice goes.
  clicaNaPagina(aba1, QStringLiteral("dentro"));
  const QString b1 = local(QStringLiteral("b.html"));
  // The same page as the refused one, asked for by the listed host: only the host makes the
  // difference.
  ASSERT_EQ(esperaValor([&] { return aba1->Endereco().toString(); }, b1), b1);
  EXPECT_TRUE(espera([&] { return !j->Recusa(1)->isVisible(); }));
  fecha(j);
}

// What a listed page loads inside itself goes where the page may go: a frame, a
// frame made by a script and an <object> of a site outside the list (a second
// server) never load; a frame of the listed site does. A loaded page of the other
// site would tell its parent.
TEST_F(WebTela, FramesAndObjectsOfAnotherSiteDoNotLoadInsideAListedPage) {
  precisaDoNavegador();
  kvtest::ServidorArquivos outro{kvtest::ServidorArquivos::Http};
  ASSERT_TRUE(outro.ativo());
  // Each loaded page reports its own query, which tells the parent which of the frames loaded. The
  // target '*' lets the message cross from one site to another.
  const QByteArray avisa = "<html><body><script>parent.postMessage(location.search, '*')</script></body></html>";
  outro.escreve(QStringLiteral("fora.html"), avisa);
  servidor.escreve(QStringLiteral("dentro.html"), avisa);
  const QString fora = QStringLiteral("http://localhost:%1/fora.html").arg(outro.porta());
  // The listener stands in the head, before the frames, so a frame that loads quickly cannot
  // report before someone listens.
  servidor.escreve(QStringLiteral("a.html"),
                   QStringLiteral("<html><head><script>addEventListener('message', function(e){"
                                  "document.getElementById('chegou').textContent+=e.data+','});</script></head>"
                                  "<body><div id=\"chegou\"></div><iframe src=\"%1?quadro\"></iframe>"
                                  "<object data=\"%1?objeto\" type=\"text/html\"></object>"
                                  "<iframe src=\"/dentro.html?dentro\"></iframe>"
                                  "<script>var f=document.createElement('iframe');f.src='%1?script';"
                                  "document.body.appendChild(f);</script></body></html>")
                       .arg(fora)
                       .toUtf8());
  const QString a = local(QStringLiteral("a.html"));
  entra(a, QStringLiteral("OPERADOR"), true);
  TWebKelvor* j = abre();
  clicaAba(j, j->Page1);
  KvNavegador* aba1 = j->Navegador(1);
  QStringList recusados;
  // Connected before the page is opened, or the first refusals would be missed. Each query is kept
  // once, since the same address may be refused more than once.
  QObject::connect(aba1, &KvNavegador::Recusado, aba1, [&](const QUrl& u) {
    if (!recusados.contains(u.query())) recusados << u.query();
  });
  escolhe(j, a);
  ASSERT_EQ(paginaCompleta(aba1, a), a);
  const auto chegou = [&] {
    // Each message was added with a comma after it, so the split drops the empty last part.
    return AvaliaNaPagina(aba1, QStringLiteral("document.getElementById('chegou').textContent"))
        .toString()
        .split(u',', Qt::SkipEmptyParts);
  };
  // Until the three are refused, or one of them has loaded.
  espera([&] { return recusados.size() >= 3 || chegou().filter(QStringLiteral("?dentro")).size() < chegou().size(); });
  // The refusals may come in any order, so they are sorted before the comparison. QUrl::query()
  // leaves out the question mark that location.search keeps, hence "quadro" here and "?dentro"
  // below.
  recusados.sort();
  EXPECT_EQ(recusados, (QStringList{QStringLiteral("objeto"), QStringLiteral("quadro"), QStringLiteral("script")}));
  // Waited for apart, since the three refusals may all arrive before the allowed frame has loaded.
  ASSERT_TRUE(espera([&] { return chegou().contains(QStringLiteral("?dentro")); }));
  EXPECT_EQ(chegou(), QStringList{QStringLiteral("?dentro")});
  EXPECT_EQ(aba1->Endereco().toString(), a);
  fecha(j);
}

TEST_F(WebTela, AMailIsShownWithoutItsScriptsOrRemoteContent) {
  precisaDoNavegador();
  QImage figura(4, 4, QImage::Format_RGB32);
  // A real picture 4 pixels wide: if it were loaded, naturalWidth below would be 4.
  figura.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  figura.save(&buf, "PNG");
  servidor.escreve(QStringLiteral("pix.png"), png);
  // The body stands between single quotes in the statement, so its HTML and script use double
  // ones.
  p.executa(QStringLiteral("insert into email (usuario, datahora, assunto, corpo) values ('ANA', now(), 'Oferta', "
                           "'<html><body><p id=\"p\">texto</p><img id=\"i\" src=\"%1\">"
                           "<script>document.getElementById(\"p\").textContent=\"rodou\"</script></body></html>')")
                .arg(local(QStringLiteral("pix.png"))));
  entra(QString(), QStringLiteral("OPERADOR"), false);
  auto* j = new TWebKelvor(enderecos);
  // The window is built here and not by abre(), because the spy must be connected before Show():
  // the mail may load while the window is being shown, and its signal would be lost.
  QSignalSpy carregou(j->WebMail, &KvNavegador::Carregado);
  j->Show();
  ASSERT_TRUE(espera([&] { return !carregou.isEmpty(); }));
  EXPECT_EQ(j->WebMail->Endereco(), QUrl::fromLocalFile(j->ArquivoEmail()));
  // The mail's script would have turned the text into "rodou". The test's own script still gets
  // its answer from the page.
  EXPECT_EQ(AvaliaNaPagina(j->WebMail, QStringLiteral("document.getElementById('p').textContent")).toString(),
            QStringLiteral("texto"));
  // A missing answer would also read as 0; the check above, which needs a real text, shows that
  // the page does answer.
  EXPECT_EQ(AvaliaNaPagina(j->WebMail, QStringLiteral("document.getElementById('i').naturalWidth")).toInt(), 0);
  fecha(j);
}

}  // namespace

// Started by the system's administrator without the choice to run the engine
// without its sandbox, the engine would end the whole program: the browser says it
// cannot be used there instead, and its calls do nothing.
TEST(NavegadorComoAdministrador, SemAEscolhaSemSandboxONavegadorAvisaENaoAbre) {
  if (!KvNavegador::Disponivel()) GTEST_SKIP() << "programa sem navegador";
  // Both variables are kept before they are changed, because they hold for the whole process and
  // the tests that follow need them as they were.
  const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  const bool root = ::geteuid() == 0;
  // Asked while the variables are changed, and checked only after they are back, so no failed
  // check or skip can leave the process with the wrong ones.
  const bool disponivel = KvNavegador::Disponivel();
  const QString texto = KvNavegador::TextoIndisponivel();
  std::unique_ptr<KvNavegador> n;
  if (root) {
    n = std::make_unique<KvNavegador>();
    // Lets every address through, so an empty address below cannot be the filter's doing.
    n->DefineFiltro([](const QUrl&) { return true; });
    n->Abre(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    bool respondeu = false;
    // The answer is checked without any wait: it must come during the call, with an invalid value,
    // so that a caller counting on an answer still gets one.
    n->ExecutaScript(QStringLiteral("1"), [&](const QVariant& v) { respondeu = !v.isValid(); });
    EXPECT_TRUE(respondeu);
    EXPECT_TRUE(n->Endereco().isEmpty());
  }
  // Put back before the skip below, which leaves the test at once.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
  if (!root) GTEST_SKIP() << "só vale para o administrador do sistema";
  EXPECT_FALSE(disponivel);
  EXPECT_TRUE(texto.contains(QStringLiteral("administrador (root)"))) << texto.toStdString();
  // The browser exists from here on, since only the administrator's run gets past the skip.
  auto* aviso = n->findChild<QLabel*>(QStringLiteral("LbNavegadorIndisponivel"));
  ASSERT_TRUE(aviso);
  EXPECT_EQ(aviso->text(), texto);
  EXPECT_TRUE(KvNavegador::Disponivel());  // the choice made again
}
