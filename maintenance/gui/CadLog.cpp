/*
 * Shows the activity log through a result table that belongs to one viewer. EditarLog copies the
 * network connection, names that table and opens the filter panel; SigaFiltroLogClick checks the
 * filter, has the table filled and calls abreGrade. Sorting and cancelling the filter only read
 * the same table again, with coluna_ as the column for the query and the highlighted title. Moving
 * through the rows refreshes the detail text through DsLog, and the report prints from that same
 * source.
 */
#include "maintenance/gui/CadLog.h"

#include <QApplication>
#include <QPointer>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PreImpNw.h"

using namespace kv::logatividades;

namespace {

// The pointer turns null by itself when the viewer is destroyed, so closing the window needs no
// call back to here.
QPointer<TCadastroLog>& viewerAberto() {
  static QPointer<TCadastroLog> v;
  return v;
}

// Columns of the grid in display order. The entry's full text is not among them, because
// mostraDetalhe shows it below the grid.
struct ColunaGradeLog {
  const char* Campo;
  const char* Titulo;
  int Largura;
};
constexpr ColunaGradeLog kColunasGradeLog[] = {
    {"empresa", "Empresa", 110}, {"sistema", "Sistema", 120}, {"data", "Data", 140},
    {"operacao", "Operação", 200}, {"usuario", "Usuário", 200},
};

// Marks an entry whose user is ERRO, ignoring case and outer spaces, so " erro " counts too. A
// result without the field gives false.
bool entradaDeErro(const TDataSet& d) {
  const TField* f = d.FindField(QStringLiteral("usuario"));
  return f && f->AsString().trimmed().compare(u"ERRO", Qt::CaseInsensitive) == 0;
}

}  // namespace

TCadastroLog::TCadastroLog(QWidget* owner) : TForm(owner, QStringLiteral("CadastroLog")) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  // Esc is left to KeyDown, which closes the filter panel first and the viewer only when the panel
  // is hidden.
  EscFechaModal = false;
  // The query runs on the viewer's own connection, the same one that fills and drops the result
  // table.
  Log.SetConnection(&Conexao);
  DbgLog->SetDataSource(&DsLog);
  DbgLog->SetReadOnly(true);
  for (const ColunaGradeLog& c : kColunasGradeLog) {
    TColumn* col = DbgLog->Columns().Add();
    col->SetFieldName(QLatin1String(c.Campo));
    col->Title.Caption = QString::fromUtf8(c.Titulo);
    col->SetWidth(c.Largura);
  }
  DbgLog->DefaultDrawing = false;
  // Only the colours are chosen here; DefaultDrawColumnCell then paints the cell with them. The
  // order of the tests is the priority: an error entry stays maroon even when selected, and the
  // focused selection wins over the banding. Of the plain rows, record 4 gets the band colour and
  // record 5 keeps the grid's own.
  DbgLog->OnDrawColumnCell = [this](QObject*, const QRect& r, int d, TColumn* c, TGridDrawState e) {
    TCanvas* tela = DbgLog->Canvas();
    if (entradaDeErro(Log)) {
      tela->Brush.Color = clMaroon;
      tela->Font.Color = clWhite;
    } else if ((e & gdSelected) && (e & gdFocused)) {
      tela->Brush.Color = clYellow;
      tela->Font.Color = clBlack;
    } else if (Log.RecNo() % 2 == 0) {
      tela->Brush.Color = static_cast<TColor>(0xFFEFDF);
    }
    DbgLog->DefaultDrawColumnCell(r, d, c, e);
  };
  DbgLog->OnTitleClick = [this](TColumn* c) { TituloClick(c); };
  DsLog.OnDataChange = [this](TDataSource*, TField*) { mostraDetalhe(); };
  // The 1 in the mask keeps the separators as part of the text, so the start and end of today can
  // be set below as complete strings.
  LogFiltroInicio->SetEditMask(QStringLiteral("!99/99/9999 99:99;1;_"));
  LogFiltroFim->SetEditMask(QStringLiteral("!99/99/9999 99:99;1;_"));
  const QString hoje = RelogioDaLoja().date().toString(QStringLiteral("dd/MM/yyyy"));
  LogFiltroInicio->SetText(hoje + QStringLiteral(" 00:00"));
  LogFiltroFim->SetText(hoje + QStringLiteral(" 23:59"));
  // textEdited comes only from the user's typing, so the setText inside does not trigger it again.
  // setText moves the cursor to the end, hence the saved position; without it, a letter typed
  // mid-word would throw the cursor off.
  for (QLineEdit* e : {LogFiltroUsuario, LogFiltroEmpresa})
    connect(e, &QLineEdit::textEdited, this, kv::protegido([e](const QString& t) {
              const int cursor = e->cursorPosition();
              e->setText(t.toUpper());
              e->setCursorPosition(cursor);
            }));
  CalendarioNaLegenda(LbInicio, LogFiltroInicio, false);
  CalendarioNaLegenda(LbFim, LogFiltroFim, false);
  // No system is preselected, which leaves that condition empty in the filter.
  LogFiltroSistema->setCurrentIndex(-1);
  BtPreview->setEnabled(false);
  PnFiltroLog->setVisible(false);
  BtPreview->OnClick = [this](QObject* s) { ImprimirClick(s); };
  BtFiltro->OnClick = [this](QObject* s) { FiltroOffClick(s); };
  BtSaida->OnClick = [this](QObject*) { Close(); };
  BtCalculadora->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("N")); };
  SigaFiltroLog->OnClick = [this](QObject* s) { SigaFiltroLogClick(s); };
  CancelarFiltro->OnClick = [this](QObject* s) { CancelarFiltroClick(s); };
  SaidaFiltrarLog->OnClick = [this](QObject* s) { SaidaPesquisarClick(s); };
  for (QWidget* w : std::initializer_list<QWidget*>{LogFiltroOperacao, LogFiltroUsuario, LogFiltroEmpresa,
                                                    LogFiltroTexto, LogFiltroSistema, LogFiltroInicio, LogFiltroFim,
                                                    SigaFiltroLog, CancelarFiltro, SaidaFiltrarLog, DbgLog, DbDetalhe})
    kv::Eventos(w)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  // Mouse movement over the viewer counts as activity and restarts the idle film's time. The loop
  // reaches only the widgets that exist now, so it stays after the setup.
  for (QWidget* w : findChildren<QWidget*>())
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { ReiniciaTempoFilme(); };
  AjustaResolucao(this);
}

TCadastroLog::~TCadastroLog() {
  // The result table is this viewer's alone: it goes with it.
  Log.Close();
  // The name is empty when EditarLog never ran, and then there is no table to drop. The drop needs
  // the connection, so Disconnect comes last. A database error is only logged, since an exception
  // leaving a destructor would end the program.
  if (!resultado_.isEmpty()) {
    try {
      TZQuery q(&Conexao);
      q.SQL.SetText(QStringLiteral("drop table if exists ") + resultado_);
      q.ExecSQL();
    } catch (const EDatabaseError& e) {
      GravaLog(QStringLiteral("Log de Atividades"), e.Message());
    }
  }
  Conexao.Disconnect();
}

void TCadastroLog::EditarLog() {
  // Must come before any query of this viewer, because the result table is built and read through
  // Conexao.
  CopiaConexaoRede(&Conexao);
  Log.Close();
  coluna_ = QStringLiteral("data");
  resultado_ = NomeTabelaTemporaria(SessaoDoPrograma().Rede, SessaoDoPrograma().Login.IdVendedor);
  // The month's operations, kept for the workstation's later openings.
  const QString operacoes = TabelaOperacoes(TabelaLogAtual, NumeroMaquina);
  ExecutaSqlSemReplicacao(QStringLiteral("create table if not exists ") + operacoes +
                              QStringLiteral(" select operacao from ") + TabelaLogAtual +
                              QStringLiteral(" group by operacao"),
                          &KvDb->Rede, false, true);
  PreencheComboSql(LogFiltroOperacao, &KvDb->Rede, operacoes, QStringLiteral("operacao"), QString(), QString(),
                   false, false);
  // Filling the list may leave an entry chosen, so both the index and the edit text are cleared
  // and the filter starts without an operation.
  LogFiltroOperacao->setCurrentIndex(-1);
  LogFiltroOperacao->setEditText(QString());
  PnLog->setVisible(true);
  Show();
  // A window manager activates the viewer a moment after it is shown. The notice
  // opens over the window active then: asked sooner, it would open over the main
  // form, under the viewer that stays on top, and give the keyboard back to the
  // main form. Answered, the keyboard comes back to the viewer's filter.
  kv::AguardaAte([this] { return isActiveWindow() || !isVisible(); }, 1500);
  MostraMensagem(QStringLiteral("Defina no Filtro o que deseja Ver !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clBlack, 0, 0);
  BringToFront();
  FiltroOffClick(BtFiltro);
}

void TCadastroLog::FiltroOffClick(QObject*) {
  // The size is settled first because the centring uses it: a panel 300 wide in a viewer 800 wide
  // goes to x = 250.
  PnFiltroLog->adjustSize();
  PnFiltroLog->move((width() - PnFiltroLog->width()) / 2, (height() - PnFiltroLog->height()) / 2);
  PnFiltroLog->setVisible(true);
  PnFiltroLog->raise();
  LogFiltroOperacao->setFocus();
}

// Leaves the filter without searching, so the grid keeps what it showed. Starting at the first
// column lets Enter walk through the whole row.
void TCadastroLog::SaidaPesquisarClick(QObject*) {
  PnFiltroLog->setVisible(false);
  DbgLog->SetSelectedIndex(0);
  DbgLog->setFocus();
}

void TCadastroLog::SigaFiltroLogClick(QObject*) {
  FiltroLog f;
  f.Operacao = LogFiltroOperacao->currentText().trimmed();
  f.Usuario = LogFiltroUsuario->text().trimmed();
  f.Empresa = LogFiltroEmpresa->text().trimmed();
  f.Texto = LogFiltroTexto->text().trimmed();
  f.Sistema = LogFiltroSistema->currentText().trimmed();
  f.Inicio = LogFiltroInicio->EditText();
  f.Fim = LogFiltroFim->EditText();
  const BuscaLog b = MontaBuscaLog(f);
  // A rejected period returns before anything is closed or replaced, so the previous result and
  // its description remain. The focus goes to the start field if that is the one at fault,
  // otherwise to the end field.
  if (b.CampoInvalido != CampoFiltro::Nenhum) {
    MostraMensagem(b.Erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    (b.CampoInvalido == CampoFiltro::Inicio ? LogFiltroInicio : LogFiltroFim)->setFocus();
    return;
  }
  BtPreview->setEnabled(true);
  descricao_ = b.Descricao;
  // The grid's query is closed before the table it reads is filled again.
  Log.Close();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultadoLog r;
  try {
    r = GeraResultadoLog(&Conexao, resultado_, TabelaLogAtual, b, [](const QString& Mes) {
      MostraAlerta(QStringLiteral("Montando o Arquivo de Log [ ") + Mes + QStringLiteral(" ]  Aguarde !!!"));
    });
  } catch (const EDatabaseError& e) {
    // A database error that stops the search joins the list, so it is logged and shown by the same
    // loop as the failures reported by the search itself.
    r.Falhas << e.Message();
  }
  MostraAlerta(QString());
  QApplication::restoreOverrideCursor();
  for (const QString& falha : r.Falhas) {
    GravaLog(QStringLiteral("Log de Atividades"), falha);
    MostraMensagem(QStringLiteral("(ExecutaSql) ") + falha, QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0);
  }
  // Opened even after failures; if the table cannot be read, abreGrade reports that itself.
  abreGrade(LeituraGrade::Busca);
  PnFiltroLog->setVisible(false);
  DbgLog->setFocus();
}

void TCadastroLog::CancelarFiltroClick(QObject*) {
  // Before EditarLog has named a table there is nothing to read.
  if (resultado_.isEmpty()) return;
  abreGrade(LeituraGrade::Todas);
  PnFiltroLog->setVisible(false);
}

void TCadastroLog::TituloClick(TColumn* Coluna) {
  if (!Coluna || !Log.Active()) return;
  coluna_ = Coluna->FieldName();
  // abreGrade writes a new caption from the record count. Sorting does not search again, so the
  // caption of the search is put back.
  const QString legenda = Caption();
  abreGrade(LeituraGrade::Titulo);
  SetCaption(legenda);
}

// Reopens the grid over the result table for the given reading. When the query fails, Log stays
// closed and the titles and caption remain those of the last successful reading.
void TCadastroLog::abreGrade(LeituraGrade Leitura) {
  Log.Close();
  Log.SQL.SetText(SqlGradeLog(resultado_, coluna_, Leitura));
  try {
    Log.Open();
  } catch (const EDatabaseError& e) {
    MostraMensagem(QStringLiteral("(Log) ") + e.Message(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0);
    return;
  }
  // Set after Open, when the field can be found in the result. In this format nn is the minutes,
  // since mm is the month.
  if (TField* d = Log.FindField(QStringLiteral("data"))) d->SetDisplayFormat(QStringLiteral("dd/mm/yy hh:nn:ss"));
  // Stays -1 when the sort column is not in the grid, so no title is highlighted; "data" gives 2.
  int destaque = -1;
  for (int i = 0; i < DbgLog->Columns().Count(); ++i)
    if (DbgLog->Columns()[i]->FieldName().compare(coluna_, Qt::CaseInsensitive) == 0) destaque = i;
  FormataTituloGrade(DbgLog, clBtnFace, clBlack, destaque);
  SetCaption(LegendaEventos(Log.RecordCount()));
  mostraDetalhe();
}

void TCadastroLog::mostraDetalhe() {
  // A closed or empty result clears both the text and the red style, so nothing of an earlier
  // entry stays behind.
  const bool aberto = Log.Active() && !Log.IsEmpty();
  DbDetalhe->setPlainText(aberto ? Log.FieldByName(QStringLiteral("detalhe"))->AsString() : QString());
  DbDetalhe->setStyleSheet(aberto && entradaDeErro(Log) ? QStringLiteral("background: red; color: white;")
                                                        : QString());
}

void TCadastroLog::ImprimirClick(QObject*) {
  if (!Log.Active()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* g = new TGenerico01();
  g->Relatorio->DataSource = &DsLog;
  if (Variaveis) {
    g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
    g->TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
  }
  g->TituloTerciario->Caption =
      u'(' + (descricao_.isEmpty() ? QStringLiteral("Todo o Arquivo") : descricao_) + u')';
  g->TituloPrincipal->Caption = QStringLiteral("Log de Atividades ");
  struct ColunaImpressa {
    const char* Titulo;
    int Largura;
    const char* Campo;
  };
  // The printed columns differ from the grid's: the company is left out and the full text comes
  // in, with most of the width.
  const ColunaImpressa colunas[] = {{"Sistema", 70, "sistema"}, {"Data", 60, "data"}, {"Usuário", 80, "usuario"},
                                    {"Operação", 80, "operacao"}, {"Atividade", 450, "detalhe"}};
  // The report counts its columns from 1, so i = 1 fills the second with the date. A column's memo
  // can be absent, hence the test.
  for (int i = 0; i < 5; ++i) {
    g->Lb(i + 1)->Caption = QString::fromUtf8(colunas[i].Titulo);
    g->Lb(i + 1)->Width = colunas[i].Largura;
    if (TRLMemo* m = g->DbTexto(i + 1)) m->Hint = QLatin1String(colunas[i].Campo);
  }
  if (TRLMemo* m = g->DbTexto(2)) m->HelpKeyword = QStringLiteral("dd/mm/yy hh:mm");
  // Moves the shared cursor, so the grid too ends up away from the row that was selected.
  Log.First();
  QApplication::restoreOverrideCursor();
  ExecutaRelatorioFortes(g, g->Relatorio.get());
  DbgLog->setFocus();
}

// Setting Key to 0 consumes the key; a key left alone goes on to the control's own handling.
void TCadastroLog::KeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  ReiniciaTempoFilme();
  // In the grid Enter goes to the next column; Enter or Tab on the last column
  // goes on to the detail below instead of wrapping to the next row.
  if (Sender == DbgLog && (Key == VK_RETURN || Key == VK_TAB) && !(Shift & (ssAlt | ssCtrl | ssShift))) {
    const int coluna = DbgLog->SelectedIndex();
    // With five visible columns, index 4 is the last and leads to the detail. On index 2, Enter
    // moves to 3, while Tab keeps its value and is left to the grid.
    if (coluna >= DbgLog->QuantasColunasVisiveis() - 1) {
      Key = 0;
      DbDetalhe->setFocus();
    } else if (Key == VK_RETURN) {
      Key = 0;
      DbgLog->SetSelectedIndex(coluna + 1);
    }
    return;
  }
  if (Key != VK_ESCAPE && Key != VK_RETURN) return;
  // While the panel is open, Esc closes the panel alone. Enter searches only from the end date
  // field; elsewhere the key passes through unchanged.
  if (PnFiltroLog->isVisible()) {
    if (Key == VK_ESCAPE) {
      Key = 0;
      SaidaPesquisarClick(SaidaFiltrarLog);
    } else if (Sender == LogFiltroFim) {
      Key = 0;
      SigaFiltroLogClick(SigaFiltroLog);
    }
    return;
  }
  if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
  }
}

void AbreLogAtividades() {
  QPointer<TCadastroLog>& v = viewerAberto();
  if (v && FormularioAberto(v, wsNormal, true)) {
    if (!v->PnLog->isVisible()) v->EditarLog();
    return;
  }
  // Stored before EditarLog, which waits and shows a notice, so that a second request in the
  // meantime finds this viewer instead of creating another.
  v = new TCadastroLog();
  v->EditarLog();
}
