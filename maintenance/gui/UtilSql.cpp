/*
 * Runs typed SQL statements on one of three databases, each page with an editor and a connection
 * of its own. A click or Ctrl+Enter takes the text of the page on top, logs it and passes it to
 * Executa, which gets the page's link, runs the statement and adds the result to the history.
 * Links are opened on first use and live as long as the window. A single pointer keeps the console
 * to one open window.
 */
#include "maintenance/gui/UtilSql.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/gui/KvControles.h"
#include "maintenance/gui/FigurasBotoes.h"

using namespace kv::consolesql;

namespace {

// Gives the program's own connection for a page, which ConectaConsole receives together with the
// one that keeps the login; the statements themselves run on the console's link.
TZConnection* conexaoConsole(PaginaSql p) {
  switch (p) {
    case PaginaSql::Local: return EscolheConexao(&KvDb->Local, &KvDb->Rede);
    case PaginaSql::Tmp: return EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
    case PaginaSql::Rede: break;
  }
  return &KvDb->Rede;
}

// The program's connection to the shop database on the server the page's
// database is on: where the console's login is kept.
TZConnection* guardaDoConsole(PaginaSql p) {
  return p == PaginaSql::Rede ? &KvDb->Rede : EscolheConexao(&KvDb->Local, &KvDb->Rede);
}

// The console frees itself on closing and the QPointer then turns null, so AbreConsoleSql never
// meets a dangling window.
QPointer<TFormSql>& consoleAberto() {
  static QPointer<TFormSql> c;
  return c;
}

}  // namespace

TFormSql::TFormSql(QWidget* owner) : TForm(owner, QStringLiteral("FormSql")) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  // The form's own handling of Enter and Esc is turned off because EditorKeyDown gives both keys
  // their meaning here.
  EnterMudaCampo = false;
  EscFechaModal = false;
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  ComandoSql->OnClick = [this](QObject* s) { ComandoSqlClick(s); };
  Saida->OnClick = [this](QObject* s) { SaidaClick(s); };
  for (QPlainTextEdit* m : {MemoRede, MemoLocal, MemoTmp})
    kv::Eventos(m)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { EditorKeyDown(s, k, sh); };
  for (QWidget* w : findChildren<QWidget*>())
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { ReiniciaTempoFilme(); };
  PoeFigurasBotoes({{ComandoSql, "sql.bmp"}, {Saida, "saida.bmp"}});
  AjustaResolucao(this);
}

void TFormSql::FormShow(QObject*) {
  const PaginasConsole p = PaginasDoConsole(!ChaveHalvani.isEmpty(), FuncaoRede);
  Pg->setTabVisible(Pg->indexOf(PgRede), p.Rede);
  Pg->setTabVisible(Pg->indexOf(PgLocal), p.Local);
  Pg->setTabVisible(Pg->indexOf(PgTmp), p.Tmp);
  Pg->setCurrentWidget(p.Topo == PaginaSql::Local ? PgLocal : PgRede);
  for (QPlainTextEdit* m : {MemoRede, MemoLocal, MemoTmp}) m->clear();
  // Centred across, and down in the screen below the main window's top bar.
  if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
    const QRect area = tela->availableGeometry();
    // Half of the space left over goes to each side: on an area 1920 wide starting at 0, a window
    // of 800 stands at 560. The area's own left and top are added because a second screen need not
    // start at 0.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  // Comes after the page is chosen, so the cursor lands in the editor that is visible.
  Editor(PaginaAtual())->setFocus();
}

PaginaSql TFormSql::PaginaAtual() const {
  if (Pg->currentWidget() == PgLocal) return PaginaSql::Local;
  if (Pg->currentWidget() == PgTmp) return PaginaSql::Tmp;
  return PaginaSql::Rede;
}

QPlainTextEdit* TFormSql::Editor(PaginaSql Pagina) const {
  switch (Pagina) {
    case PaginaSql::Local: return MemoLocal;
    case PaginaSql::Tmp: return MemoTmp;
    case PaginaSql::Rede: break;
  }
  return MemoRede;
}

void TFormSql::ComandoSqlClick(QObject*) {
  const PaginaSql p = PaginaAtual();
  const QString texto = Editor(p)->toPlainText();
  // Logged before it runs, so a statement that fails or never returns is still on record. An empty
  // text is logged too, but not run.
  GravaLog(QStringLiteral("Comando Sql"), EtiquetaLog(p) + texto);
  if (!texto.isEmpty()) Executa(p, texto);
}

TZConnection* TFormSql::Conexao(PaginaSql Pagina) {
  // A reference into the array, so the link made below stays there for the next statement. The
  // page's number is the index: with three places, the values must stay within 0 to 2.
  std::unique_ptr<TZConnection>& c = conexoes_[int(Pagina)];
  if (!c) {
    c = std::make_unique<TZConnection>(QStringLiteral("ConsoleSql"));
    const QString aviso = ConectaConsole(*c, *conexaoConsole(Pagina), guardaDoConsole(Pagina));
    if (!aviso.isEmpty()) {
      GravaLog(QStringLiteral("Comando Sql"), aviso);
      MostraMensagem(aviso, QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    }
  }
  return c.get();
}

void TFormSql::Executa(PaginaSql Pagina, const QString& Sql) {
  const ResultadoComando r = ExecutaComando(Conexao(Pagina), Sql);
  // Success and failure both leave a line in the history; only a failure goes on to the log and
  // the message.
  Historico->append(LinhaHistorico(Pagina, Sql, r));
  if (r.Ok) return;
  GravaLog(QStringLiteral("Comando Sql"), r.Erro);
  MostraMensagem(PrefixoMensagem(Pagina) + r.Erro, QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clBlack,
                 0, 0);
}

void TFormSql::SaidaClick(QObject*) { Close(); }

void TFormSql::EditorKeyDown(QObject*, int& Key, TShiftState Shift) {
  ReiniciaTempoFilme();
  if (Key == VK_RETURN) {
    // A statement is typed on one line: Enter alone is swallowed.
    Key = 0;
    if (Shift & ssCtrl) ComandoSqlClick(ComandoSql);
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
  }
}

void AbreConsoleSql() {
  if (!TemDireito(QStringLiteral("systemsql"), true)) return;
  QPointer<TFormSql>& c = consoleAberto();
  if (c && FormularioAberto(c, wsNormal, true)) return;
  // c refers to the static pointer, so this assignment is what lets the next call find the open
  // console.
  c = new TFormSql();
  c->Show();
}
