// The e-mail composer driven as a clerk does: a typed message addressed from the
// known addresses and the address book, sent to the SMTP sink and logged; the
// refusals with their focus; the settings panel of a supervisor; the report
// preview's opening over its pages.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTextBrowser>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/KvComplementarMemo.h"
#include "customers/gui/MktCliPot.h"
#include "db/KvSigilo.h"
#include "organizer/EmailHtml.h"
#include "organizer/gui/GrEmailEnviar.h"
#include "organizer/tests/EmailTeste.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "tests/support/KvCliqueTeste.h"

namespace {

using namespace kvtest::email;
using namespace kv::teste;
using kvtest::SorvedouroSmtp;

// Types into the control key by key, as the clerk does.
void digitaEm(QWidget* w, const QString& texto) {
  // The keys are sent to the window, not to w, so w must hold the focus first or the text lands in
  // whichever control had it.
  w->setFocus();
  digita(texto)(w->window());
}

// Fixture shared by the composer tests. Each test queues its steps with p.roteiro.janela before
// the window exists, then calls CriarEmail or AbreCompositorEmail. The steps run against the open
// window, and the call comes back once it has closed, so what was sent and logged is checked after
// it. The form pointer is not used again after that call.
class Compositor : public BaseEmail {
protected:
  void SetUp() override {
    BaseEmail::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this test the lines
    // below would run on a half-prepared environment.
    if (HasFatalFailure()) return;
    InstalaEnviadorEmail({kvtest::certificadosTeste().ca()});
    ASSERT_TRUE(sink_.ativo());
    // The account is stored as the program keeps it: the password goes through ProtegeSegredo and
    // the port is the one this sink listens on. 'Não usar' matches a sink opened with its default
    // options.
    p.executa(QStringLiteral("update configgeral set conta='vendas@loja.com.br',senha=%1,servidor='127.0.0.1',"
                             "emailporta='%2',emailprotocolossl='Não usar'")
                  .arg(EntreAspas(ProtegeSegredo(kvrede::rede(), QStringLiteral("s3gr3d0"))))
                  .arg(sink_.porta()));
    // Each row serves a step of the tests: MARIA LTDA has an address, a seller linked by his name
    // (not his apelido) and a contact linked by her fantasia; MARCOS ME is the only one matching
    // "marc"; MARTA SEM has no address to transfer.
    for (const char* sql :
         {"insert into vendedor (apelido,nome,email) values ('joao','JOAO VENDAS','joao@loja.com.br')",
          "insert into cliente (fantasia,email,vendedor) values ('MARIA LTDA','maria@exemplo.com.br','JOAO VENDAS'),"
          "('MARCOS ME','marcos@me.com.br',''),('MARTA SEM','','')",
          "insert into contat (fantasia,contato,setor,email) values ('MARIA LTDA','ana','compras','ana@maria.com.br')"})
      p.executa(QString::fromUtf8(sql));
  }
  // Both hooks are global to the program, and a test may have set one to a lambda over its own
  // locals, so they are emptied before the next test runs.
  void TearDown() override {
    DefineEnviadorEmail({});
    DefineServicoEmailHtml({});
  }
  // Built with the fixture, before SetUp, which needs its port. Google Test makes a new fixture
  // for each test, so the message counts start from zero.
  SorvedouroSmtp sink_;
  // A member and not a local of SetUp, so that the guard lasts through the test body.
  kvtest::GuardaGlobal internet_{TesteInternetLigado, false};
};

// Follows one message from the offered addresses through the address book to the server, the MIME
// tree and the log row. The fields accumulate from step to step, so the order of the steps decides
// the recipients expected at the end.
TEST_F(Compositor, MensagemDiretaEnderecadaPelasOfertasEPelaAgendaChega) {
  p.roteiro.janela(comoJanela<TFormEmailEnviar>([&](TFormEmailEnviar* f) {
    EXPECT_TRUE(f->PnEmail->isVisible());
    EXPECT_EQ(f->Caption(), QStringLiteral("Enviar Email"));
    EXPECT_EQ(f->EmailAssinatura->text(), QStringLiteral("ana@loja.com.br"));
    EXPECT_EQ(f->EdFoco->text(), QStringLiteral("MARIA LTDA"));
    EXPECT_TRUE(f->EdDestino->hasFocus());
    // The preview shows the typed message, escaped.
    EXPECT_TRUE(f->WebBrowser1->toPlainText().contains(QStringLiteral("--Olá <Maria>")));
    EXPECT_FALSE(f->BtSms->isEnabled());
    // The login here is not a supervisor's; with TipoUsuario set to SUPERVISOR, a later test
    // clicks this same button.
    EXPECT_FALSE(f->BtConfig->isEnabled());
    // The known addresses: the customer's and his seller's; picked by keys.
    ASSERT_EQ(f->ListaDestino->count(), 4);
    // Item 1 is the customer and item 2 his seller; the lists start on item 0, which adds nothing
    // to the fields.
    EXPECT_EQ(f->ListaDestino->itemText(1), QStringLiteral("Maria Ltda [email principal] < maria@exemplo.com.br >"));
    kvtest::teclaEm(f->ListaDestino, Qt::Key_Down);
    kvtest::teclaEm(f->ListaCopia, Qt::Key_Down);
    // Each Down adds the item it lands on instead of replacing the last one: the first press adds
    // maria@ (item 1), the second joao@ (item 2), giving the two addresses in Copia.
    kvtest::teclaEm(f->ListaCopia, Qt::Key_Down);
    EXPECT_EQ(f->EdDestino->toPlainText(), QStringLiteral("maria@exemplo.com.br"));
    EXPECT_EQ(f->Copia->toPlainText(), QStringLiteral("maria@exemplo.com.br;joao@loja.com.br"));
    // The address book: Alt+G, a search typed, the address transferred.
    // A button's Alt+letter clicks it as the mouse would, a moment later.
    tecla(Qt::Key_G, Qt::AltModifier)(f);
    // The ASSERT leaves only this lambda, not the test: the remaining steps, which need the panel
    // open, are skipped, but the checks after CriarEmail still run.
    ASSERT_TRUE(kv::AguardaAte([f] { return f->PnLista->isVisible(); }, 2000));
    EXPECT_TRUE(f->NomePesquisa->hasFocus());
    EXPECT_EQ(f->LbPesquisa->text(), QStringLiteral("Nome para pesquisa de Cliente"));
    EXPECT_GE(f->Lista.RecordCount(), 3);
    digitaEm(f->NomePesquisa, QStringLiteral("marc"));
    EXPECT_EQ(f->NomePesquisa->text(), QStringLiteral("MARC"));
    // "marc" leaves MARCOS ME alone, since MARIA LTDA and MARTA SEM share just "MAR" with it. The
    // field turned the typed letters to capitals.
    ASSERT_EQ(f->Lista.RecordCount(), 1);
    EXPECT_EQ(f->DbEmail->text(), QStringLiteral("marcos@me.com.br"));
    kvtest::clica(f->Transfere);
    // A transfer appends after a ";" and keeps what the field already had.
    EXPECT_EQ(f->EdDestino->toPlainText(), QStringLiteral("maria@exemplo.com.br;marcos@me.com.br"));
    // A row without address is told and leaves the field as it was.
    f->NomePesquisa->clear();
    digitaEm(f->NomePesquisa, QStringLiteral("MARTA"));
    kvtest::clica(f->TransfereCopia);
    // Being at position 0, this is also the first message of the whole test: no earlier step
    // showed one. value(0) yields an empty text, not a crash, when there is none.
    EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("ana, não existe email para Transferir !!!"));
    EXPECT_EQ(f->Copia->toPlainText(), QStringLiteral("maria@exemplo.com.br;joao@loja.com.br"));
    // The customer's contacts follow the row.
    f->NomePesquisa->clear();
    digitaEm(f->NomePesquisa, QStringLiteral("MARIA"));
    ASSERT_EQ(f->Contato.RecordCount(), 1);
    kvtest::clica(f->TransfereContatoCopia);
    EXPECT_TRUE(f->Copia->toPlainText().endsWith(QStringLiteral(";ana@maria.com.br")));
    // Another type of the book.
    tecla(Qt::Key_U, Qt::AltModifier)(f);
    EXPECT_TRUE(kv::AguardaAte([f] { return f->TipoAgenda() == TipoAgendaEmail::Vendedor; }, 2000));
    EXPECT_EQ(f->LbPesquisa->text(), QStringLiteral("Nome para pesquisa de Vendedor"));
    EXPECT_FALSE(f->PnContato->isVisible());
    // Escape inside the address book closes the panel alone and gives the focus back to the
    // recipient; pressed in the subject, as in the refusal test, it ends the window.
    kvtest::teclaEm(f->NomePesquisa, Qt::Key_Escape);
    EXPECT_FALSE(f->PnLista->isVisible());
    EXPECT_TRUE(f->EdDestino->hasFocus());
    // The subject, then Alt+E sends and the window closes.
    f->Assunto->setFocus();
    digitaEm(f->Assunto, QStringLiteral("Orçamento"));
    // The click comes a moment after the key, so nothing about the send can be checked here; the
    // sink is read after CriarEmail returns.
    tecla(Qt::Key_E, Qt::AltModifier)(f);
  }));
  auto* f = new TFormEmailEnviar(nullptr, {QStringLiteral("MARIA LTDA"), QString(), {anexos[1]}});
  f->CriarEmail(QStringLiteral("venda"), QStringLiteral("LOJA"), QString(), QString(), QString(), QString(),
                QStringLiteral("MARIA LTDA"), QStringLiteral("Direto"), QStringLiteral("Olá <Maria>"), QString(),
                QString());
  const auto m = sink_.mensagens();
  ASSERT_EQ(m.size(), 1);
  // One entry per address typed, To first and then the copies. maria@ was picked in both fields
  // and so appears twice: duplicates are not merged.
  EXPECT_EQ(m[0].Destinatarios,
            QStringLiteral("<maria@exemplo.com.br>,<marcos@me.com.br>,<maria@exemplo.com.br>,<joao@loja.com.br>,"
                           "<ana@maria.com.br>"));
  const QJsonObject r = analisaMime(m[0].Conteudo);
  EXPECT_EQ(r.value(QStringLiteral("Subject")).toString(), QStringLiteral("Orçamento"));
  const QJsonObject corpo = r.value(QStringLiteral("corpo")).toObject();
  EXPECT_EQ(arvoreMime(corpo), QStringLiteral("multipart/mixed(multipart/alternative(text/plain,text/html),"
                                              "text/plain)"));
  // The path {0, 1} takes the first part of the mixed message (the alternative) and then its
  // second part, the HTML; {1} below is the attachment. The typed "<Maria>" must arrive escaped,
  // or it would be read as a tag.
  EXPECT_TRUE(parteMime(corpo, {0, 1}).value(QStringLiteral("texto")).toString().contains(u"Olá &lt;Maria&gt;"));
  EXPECT_EQ(parteMime(corpo, {1}).value(QStringLiteral("arquivo")).toString(), QStringLiteral("notas.txt"));
  // The log row keeps the To field as it stood, joined by ";", without the three copies. Columns
  // are joined by "|".
  EXPECT_EQ(p.linhas(QStringLiteral("select assunto,destino from email")),
            QStringList{QStringLiteral("Orçamento|maria@exemplo.com.br;marcos@me.com.br")});
}

TEST_F(Compositor, RecusasFocamOCampoEAJanelaFica) {
  // Cleared before the form is built, so that the third refusal can be reached. The checks come in
  // the order recipient, subject, sender's address, and each step below fills in just what the
  // previous refusal asked for.
  EmailAssinaturaLogado.clear();
  p.roteiro.janela(comoJanela<TFormEmailEnviar>([&](TFormEmailEnviar* f) {
    kvtest::clica(f->BtSiga);
    EXPECT_EQ(p.roteiro.textos().value(0), QStringLiteral("ana, o destino deve ser preenchido !!!"));
    EXPECT_TRUE(f->EdDestino->hasFocus());
    f->EdDestino->setPlainText(QStringLiteral("maria@exemplo.com.br"));
    kvtest::clica(f->BtSiga);
    EXPECT_EQ(p.roteiro.textos().value(1), QStringLiteral("O Assunto deve ser Preenchido !!!"));
    EXPECT_TRUE(f->Assunto->hasFocus());
    f->Assunto->setText(QStringLiteral("Oi"));
    kvtest::clica(f->BtSiga);
    EXPECT_TRUE(p.roteiro.textos().value(2).startsWith(QStringLiteral("Você tem que definir em direitos")));
    EXPECT_TRUE(f->EmailAssinatura->hasFocus());
    EXPECT_TRUE(f->isVisible());
    // Nothing was sent, so the window is still open; without this key CriarEmail would not return.
    kvtest::teclaEm(f->Assunto, Qt::Key_Escape);
  }));
  auto* f = new TFormEmailEnviar(nullptr, {});
  f->CriarEmail(QStringLiteral("venda"), QString(), QString(), QString(), QString(), QString(), QString(),
                QStringLiteral("Direto"), QStringLiteral("oi"), QString(), QString());
  EXPECT_TRUE(sink_.mensagens().isEmpty());
}

// A send that fails keeps the composed message on screen; sent again once the
// server takes it, the window closes.
TEST_F(Compositor, EnvioFalhoMantemOQueFoiDigitado) {
  int chamadas = 0;
  bool aceita = false;
  // Takes the place of the real service and answers what aceita says at that moment, so one window
  // can see a failure and then a success. It refers to locals of this test, which outlive the
  // window.
  DefineServicoEmailHtml([&](const PedidoEmailHtml&) {
    ++chamadas;
    return aceita;
  });
  p.roteiro.janela(comoJanela<TFormEmailEnviar>([&](TFormEmailEnviar* f) {
    digitaEm(f->EdDestino, QStringLiteral("maria@exemplo.com.br"));
    digitaEm(f->Assunto, QStringLiteral("Pedido"));
    kvtest::clica(f->BtSiga);
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->EdDestino->toPlainText(), QStringLiteral("maria@exemplo.com.br"));
    EXPECT_EQ(f->Assunto->text(), QStringLiteral("Pedido"));
    EXPECT_TRUE(f->EdDestino->hasFocus());
    aceita = true;
    kvtest::clica(f->BtSiga);
    EXPECT_EQ(chamadas, 2);
  }));
  auto* f = new TFormEmailEnviar(nullptr, {});
  f->CriarEmail(QStringLiteral("venda"), QString(), QString(), QString(), QString(), QString(), QString(),
                QStringLiteral("Direto"), QStringLiteral("oi"), QString(), QString());
  // One call for each click: the failure is not retried by itself, and closing the window sends
  // nothing more.
  EXPECT_EQ(chamadas, 2);
}

// The message's body file that cannot be written (a folder in its place): the
// window says so when it opens and at the send, and nothing is sent with an
// earlier body or none; the window stays with what was typed.
TEST_F(Compositor, CorpoQueNaoPodeSerGravadoNaoEEnviado) {
  const QString corpo = CaminhoPrograma(QStringLiteral("\\email.htm"));
  // An email.htm left by an earlier run would keep mkpath from making a folder of that name.
  QFile::remove(corpo);
  // The inner folder keeps email.htm from being empty, so it can be neither opened for writing nor
  // removed by a plain rmdir.
  ASSERT_TRUE(QDir().mkpath(corpo + QStringLiteral("/dentro")));
  const QString recusa =
      QStringLiteral("ana, o e-mail não pode ser enviado: não foi possível gravar o arquivo ") + corpo;
  p.roteiro.janela(comoJanela<TFormEmailEnviar>([&](TFormEmailEnviar* f) {
    // One message is already there before any step: the refusal shown as the window opened. The
    // ASSERT on the size also guards first(), which needs a non-empty list.
    ASSERT_EQ(p.roteiro.textos().size(), 1);
    EXPECT_TRUE(p.roteiro.textos().first().startsWith(recusa)) << p.roteiro.textos().first().toStdString();
    digitaEm(f->EdDestino, QStringLiteral("maria@exemplo.com.br"));
    digitaEm(f->Assunto, QStringLiteral("Pedido"));
    kvtest::clica(f->BtSiga);
    ASSERT_EQ(p.roteiro.textos().size(), 2);
    EXPECT_TRUE(p.roteiro.textos().last().startsWith(recusa)) << p.roteiro.textos().last().toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Assunto->text(), QStringLiteral("Pedido"));
    kvtest::teclaEm(f->Assunto, Qt::Key_Escape);
  }));
  auto* f = new TFormEmailEnviar(nullptr, {});
  f->CriarEmail(QStringLiteral("venda"), QString(), QString(), QString(), QString(), QString(), QString(),
                QStringLiteral("Direto"), QStringLiteral("oi"), QString(), QString());
  EXPECT_TRUE(sink_.mensagens().isEmpty());
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from email")), QStringLiteral("0"));
  // The folder lies at the program's own path for the body, where it would block later messages
  // too. A failed ASSERT in the steps above leaves only the lambda, so this still runs.
  QDir(corpo).removeRecursively();
}

TEST_F(Compositor, SupervisorGuardaAContaComASenhaProtegida) {
  kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("SUPERVISOR"));
  // Only the password and the server are emptied; the port set in SetUp stays, which is why
  // DbPorta shows the sink's port below.
  p.executa(QStringLiteral("update configgeral set senha='',servidor=''"));
  p.roteiro.janela(comoJanela<TFormEmailEnviar>([&](TFormEmailEnviar* f) {
    f->EdDestino->setPlainText(QStringLiteral("maria@exemplo.com.br"));
    f->Assunto->setText(QStringLiteral("Oi"));
    // An incomplete account opens the panel for the supervisor.
    kvtest::clica(f->BtSiga);
    EXPECT_TRUE(p.roteiro.textos().value(0).endsWith(QStringLiteral("antes de Enviar !!!")));
    ASSERT_TRUE(f->PnConfig->isVisible());
    EXPECT_TRUE(f->DbServidor->hasFocus());
    EXPECT_EQ(f->DbSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->DbPorta->text(), QString::number(sink_.porta()));
    digitaEm(f->DbServidor, QStringLiteral("127.0.0.1"));
    f->DbSenha->setFocus();
    digitaEm(f->DbSenha, QStringLiteral("n0v4"));
    f->SmtpSslModeCombobox->setCurrentIndex(0);
    kvtest::clica(f->BtConfigSalvar);
    EXPECT_FALSE(f->PnConfig->isVisible());
    // Conta() gives the password in clear, ready for the login, while the column checked at the
    // end holds it protected.
    EXPECT_EQ(f->Conta().Senha, QStringLiteral("n0v4"));
    // Shown again, the panel reads its row anew.
    p.executa(QStringLiteral("update configgeral set emailporta='2626'"));
    // The port was changed behind the form's back, so 2626 can show only if opening the panel
    // queries the row again.
    kvtest::clica(f->BtConfig);
    EXPECT_EQ(f->DbPorta->text(), QStringLiteral("2626"));
    kvtest::clica(f->BtConfigSair);
    EXPECT_TRUE(f->DbSenha->text().isEmpty());
    // The sink's port goes back into the row and the panel is opened and left once more, so that
    // the form does not keep 2626 for the send that follows.
    p.executa(QStringLiteral("update configgeral set emailporta='%1'").arg(sink_.porta()));
    kvtest::clica(f->BtConfig);
    kvtest::clica(f->BtConfigSair);
    kvtest::clica(f->BtSiga);
  }));
  auto* f = new TFormEmailEnviar(nullptr, {});
  f->CriarEmail(QStringLiteral("venda"), QString(), QString(), QString(), QString(), QString(), QString(),
                QStringLiteral("Direto"), QStringLiteral("oi"), QString(), QString());
  const QString guardada = p.valor(QStringLiteral("select senha from configgeral"));
  // The stored text must carry the "KV2:" prefix and not contain what was typed; the log is
  // searched for it as well.
  EXPECT_TRUE(guardada.startsWith(QLatin1String("KV2:")));
  EXPECT_FALSE(guardada.contains(QStringLiteral("n0v4")));
  ASSERT_EQ(sink_.mensagens().size(), 1);
  for (const QString& l : p.amb.log()) EXPECT_FALSE(l.contains(QStringLiteral("n0v4")));
}

// The prospect screen's e-mail: the message typed in its window becomes the
// composer's "Direto" page, addressed to the prospect with the subject locked.
TEST_F(Compositor, ProspectoRecebeAMensagemDigitada) {
  p.executa("insert into clipot (fantasia,nome,email,empresa) values ('PEDRO ME','PEDRO','pedro@me.com.br','LOJA')");
  InstalaCompositorEmail();
  AbreClientePotencial();
  TClientePotencial* c = nullptr;
  // AbreClientePotencial returns no pointer, so the screen is looked for among the top-level
  // windows; isVisible passes over any that is closed but not yet deleted.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TClientePotencial*>(w); t && t->isVisible()) c = t;
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->BtEmail->isEnabled());
  ASSERT_EQ(c->CliPot.FieldByName(QStringLiteral("fantasia"))->AsString(), QStringLiteral("PEDRO ME"));
  // The two windows are scripted in the order they open, the memo and then the composer, and
  // before the click on BtEmail that sets off both.
  p.roteiro.janela(comoJanela<TFrmComplementarMemo>([](TFrmComplementarMemo* m) {
    EXPECT_EQ(m->Caption(), QStringLiteral("Digite sua Mensagem de Email"));
    digitaEm(m->MemoDestino, QStringLiteral("Seu pedido chegou"));
    kvtest::clica(m->BtSiga);
  }));
  p.roteiro.janela(comoJanela<TFormEmailEnviar>([](TFormEmailEnviar* f) {
    EXPECT_EQ(f->Caption(), QStringLiteral("Enviar Email"));
    EXPECT_EQ(f->EdDestino->toPlainText(), QStringLiteral("pedro@me.com.br"));
    EXPECT_EQ(f->Assunto->text(), QStringLiteral("(Retorno) PEDRO ME"));
    EXPECT_FALSE(f->Assunto->isEnabled());
    EXPECT_TRUE(f->WebBrowser1->toPlainText().contains(QStringLiteral("--Seu pedido chegou")));
    kvtest::clica(f->BtSiga);
  }));
  kvtest::clica(c->BtEmail);
  DefineCompositorEmail({});
  c->Close();
  // Deletions asked for with deleteLater wait for an event loop; they are delivered by hand here,
  // while the fixture is still standing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto m = sink_.mensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0].Destinatarios, QStringLiteral("<pedro@me.com.br>"));
  EXPECT_EQ(analisaMime(m[0].Conteudo).value(QStringLiteral("Subject")).toString(), QStringLiteral("(Retorno) PEDRO ME"));
}

TEST_F(Compositor, PreviaDoRelatorioAbreSobreSuasPaginas) {
  // What the report preview hands over: the body and the page files, the pages
  // as pictures.
  p.amb.escreve(QStringLiteral("webmail.htm"), CorpoEmailHtml(QStringLiteral("Nota Simples"), 3));
  QStringList pagina{QStringLiteral("<html><body>")};
  // One tag per picture file. The 3 given to CorpoEmailHtml, these tags and the three image/png
  // parts expected at the end must agree.
  for (const QString& i : imagens) pagina << QStringLiteral("<img src=\"%1\">").arg(i);
  p.amb.escreve(QStringLiteral("webxml.htm"), pagina << QStringLiteral("</body></html>"));
  InstalaCompositorEmail();
  p.roteiro.janela(comoJanela<TFormEmailEnviar>([&](TFormEmailEnviar* f) {
    // The caption tells the modes apart: "Enviar E-mail" over a report's pages, "Enviar Email" for
    // a typed message.
    EXPECT_EQ(f->Caption(), QStringLiteral("Enviar E-mail"));
    EXPECT_EQ(f->WindowState(), wsMaximized);
    EXPECT_EQ(f->ImageFilesMemo->toPlainText().split(u'\n'), imagens);
    EXPECT_EQ(f->EdFoco->text(), QStringLiteral("MARIA LTDA"));
    f->EdDestino->setPlainText(QStringLiteral("maria@exemplo.com.br"));
    f->Assunto->setText(QStringLiteral("Relatório"));
    kvtest::clica(f->BtSiga);
  }));
  AbreCompositorEmail({QStringLiteral("\\webmail.htm"), QStringLiteral("webxml.htm"), imagens,
                       QStringLiteral("MARIA LTDA"), QString()});
  DefineCompositorEmail({});
  ASSERT_EQ(sink_.mensagens().size(), 1);
  const QJsonObject corpo =
      analisaMime(sink_.mensagens()[0].Conteudo).value(QStringLiteral("corpo")).toObject();
  // The pictures sit in multipart/related beside the text they belong to, not as attachments. The
  // outer multipart/mixed is there even with nothing attached.
  EXPECT_EQ(arvoreMime(corpo), QStringLiteral("multipart/mixed(multipart/related(multipart/alternative(text/plain,"
                                              "text/html),image/png,image/png,image/png))"));
}

// A preview of a document of LOJA for "DUPLO", a trade name OUTRA's customer
// (entered first, with its own seller) bears too: the composer offers LOJA's
// customer's address and seller, not OUTRA's.
TEST_F(Compositor, OfertasDoClienteDaEmpresaDoDocumento) {
  p.executa(QStringLiteral("insert into vendedor (apelido,nome,email) values ('out','VENDEDOR FORA','fora@outra.com.br')"));
  // OUTRA's row goes in first so that a search by trade name alone, taking the first match, would
  // offer the wrong address and fail the test.
  p.executa(QStringLiteral("insert into cliente (fantasia,email,vendedor,empresa) values "
                           "('DUPLO','duplo@outra.com.br','VENDEDOR FORA','OUTRA'),"
                           "('DUPLO','duplo@loja.com.br','JOAO VENDAS','LOJA')"));
  QStringList ofertas;
  p.roteiro.janela(comoJanela<TFormEmailEnviar>([&](TFormEmailEnviar* f) {
    // Copied out while the window lives, from item 1 on, since item 0 is not an address.
    for (int i = 1; i < f->ListaDestino->count(); ++i) ofertas << f->ListaDestino->itemText(i);
    f->Close();
  }));
  InstalaCompositorEmail();
  PedidoCompositorEmail pedido{QStringLiteral("\\webmail.htm"), QStringLiteral("webxml.htm"), {}, QStringLiteral("DUPLO"),
                               QString()};
  // With a typed text the composer needs no report pages: neither of the two files named above is
  // written by this test.
  pedido.TextoDireto = QStringLiteral("Olá");
  pedido.Empresa = QStringLiteral("LOJA");
  AbreCompositorEmail(pedido);
  DefineCompositorEmail({});
  // The whole list is compared, so an extra offer from OUTRA fails too. The names show with only
  // their initials in capitals. The outer parentheses keep the macro from splitting the list at
  // its comma.
  EXPECT_EQ(ofertas, (QStringList{QStringLiteral("Duplo [email principal] < duplo@loja.com.br >"),
                                  QStringLiteral("Joao Vendas [vendedor cad cliente] < joao@loja.com.br >")}));
}

}  // namespace
