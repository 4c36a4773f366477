/*
 * Takes the income statement from the filter to the grid, and from there to the chart, the
 * accounts screen and the printout. Siga validates the dates, has CalculaDre compute the figures
 * and then calls MontaGrid, which loads them into Grade. Grade is the state the rest shares:
 * sorting reorders it, MostraGrade copies it into SortGrid, and the popup's items and the preview
 * read it. Its row 0 holds the headings, so a table row is one less than its Grade row, a shift
 * that LinhaAtual undoes. Database errors in the user's actions are caught there and shown as
 * messages.
 */
#include "finance/gui/CprDre.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/gui/CprDreGrafico.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace {


// Names come back in list order, not in the order they were ticked. With nothing ticked the result
// is an empty list.
QStringList marcadasDre(const QListWidget* Lista) {
  QStringList r;
  for (int i = 0; i < Lista->count(); ++i)
    if (Lista->item(i)->checkState() == Qt::Checked) r << Lista->item(i)->text();
  return r;
}
QStringList todasDre(const QListWidget* Lista) {
  QStringList r;
  for (int i = 0; i < Lista->count(); ++i) r << Lista->item(i)->text();
  return r;
}

// The template: the header row of Frx01 over the lines of Frx02 (indice, ref1 to
// ref12, total), landscape, the titles on top.
std::unique_ptr<TRLReport> modeloDre(const ContextoModelo& c) {
  using namespace prgen;
  using kv::rel::Alinhamento;
  auto r = std::make_unique<TRLReport>(QStringLiteral("Dre"));
  r->PageSetup.PaperSize = fpA4;
  r->PageSetup.Orientation = poLandscape;
  r->Margins = {10, 10, 10, 10};
  r->Font = fonte(7);
  r->Title = c.Variavel(QStringLiteral("TituloTerciario"));
  TDataSource *cab = c.Dados(1), *itens = c.Dados(2);
  // The lines drive the report, so the detail band repeats for each of them; cab only feeds the
  // headings in the top band.
  r->DataSource = itens;
  const double w = r->LarguraUtil();
  const double larguraIndice = 150;
  // Thirteen value columns share what the name column leaves: twelve months and the total. With a
  // usable width of 800, (800 - 150) / 13 gives 50 each.
  const double larguraValor = (w - larguraIndice) / 13;
  QStringList campos{QStringLiteral("indice")};
  for (int n = 1; n <= 12; ++n) campos << QStringLiteral("ref%1").arg(n);
  campos << QStringLiteral("total");
  // With value columns of 50, ref1 starts at 150, ref2 at 200 and total (i = 13) at 750, ending at
  // the right margin. largura takes 2 off each column, which keeps neighbouring figures apart.
  const auto esquerda = [&](int i) { return i == 0 ? 0.0 : larguraIndice + (i - 1) * larguraValor; };
  const auto largura = [&](int i) { return (i == 0 ? larguraIndice : larguraValor) - 2; };

  auto* topo = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  auto* t1 = rotulo(topo, QStringLiteral("TituloPrincipal"), c.Variavel(QStringLiteral("TituloPrincipal")), 0, 0, w, 12,
                    true);
  t1->Alignment = Alinhamento::Centro;
  auto* t3 = rotulo(topo, QStringLiteral("TituloTerciario"), c.Variavel(QStringLiteral("TituloTerciario")), 0, 16, w,
                    10, true);
  t3->Alignment = Alinhamento::Centro;
  auto* t2 = rotulo(topo, QStringLiteral("TituloSecundario"), c.Variavel(QStringLiteral("TituloSecundario")), 0, 30, w,
                    7);
  t2->Alignment = Alinhamento::Centro;
  auto* em = rotulo(topo, QStringLiteral("Emissao"),
                    QStringLiteral("Emitido em ") + AgoraServidor().DataHoraTexto + QStringLiteral("  ") +
                        c.Variavel(QStringLiteral("Operador")),
                    0, 42, w, 6);
  em->Alignment = Alinhamento::Direita;
  for (int i = 0; i < campos.size(); ++i) {
    // The heading controls carry the prefix Cab because the detail band below uses the bare field
    // names for its own controls.
    auto* t = campo(topo, QStringLiteral("Cab") + campos[i], cab, campos[i], esquerda(i), 54, largura(i), 7, true);
    if (i > 0) t->Alignment = Alinhamento::Direita;
  }
  linha(topo, QStringLiteral("LinhaCabecalho"), 67);
  topo->Height = 70;

  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Linhas"));
  det->Height = 12;
  for (int i = 0; i < campos.size(); ++i) {
    auto* v = campo(det, campos[i], itens, campos[i], esquerda(i), 0, largura(i));
    if (i > 0) v->Alignment = Alinhamento::Direita;
  }
  return r;
}

}  // namespace

void RegistraModeloDre() {
  // BtPreviewClick calls this before each preview; the static flag lets only the first call
  // register the template.
  static bool feito = false;
  if (feito) return;
  feito = true;
  RegistraModeloRelatorio(QString::fromLatin1(ModeloDre), modeloDre);
}

TFormDre::TFormDre(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("FormDre")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  KeyPreview = true;
  // Escape is left to tecla, which closes the companies panel first and the window only when the
  // panel is hidden.
  EscFechaModal = false;
  // caFree makes the form delete itself when it closes, so it has to be created with new and not
  // used afterwards. restoreOverrideCursor does nothing when no override cursor is set.
  OnClose = [](QObject*, TCloseAction& Acao) {
    QApplication::restoreOverrideCursor();
    Acao = caFree;
  };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { tecla(s, k, sh); };
  AjustaResolucao(this);
  for (TMaskEdit* e : {DataInicio, DataFim}) e->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
  const QDate hoje = DateToQDate(AgoraServidor(Sessao.Rede).Data);
  // The period proposed runs from the first day of the current month to the end of the year, by
  // the server's date: on 15/08/2024 it is 01/08/2024 to 31/12/2024.
  DataInicio->SetText(QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
  DataFim->SetText(QDate(hoje.year(), 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
  PmOrvanta = new QMenu(this);
  PmOrvanta->setObjectName(QStringLiteral("PmOrvanta"));
  MenuItem1 = PmOrvanta->addAction(QStringLiteral("Acessar financeiro"));
  MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
  MenuItem2 = PmOrvanta->addAction(QStringLiteral("Gráfico"));
  MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
  connect(MenuItem1, &QAction::triggered, this, [this] { kv::guarded([this] { MenuItem1Click(); }); });
  connect(MenuItem2, &QAction::triggered, this, [this] { kv::guarded([this] { MenuItem2Click(); }); });
  const std::pair<QWidget*, kv::NotifyEvent> cliques[] = {
      {BtSiga, [this](QObject*) { BtSigaClick(); }},
      {BtConfig, [this](QObject*) { BtConfigClick(); }},
      {BtCalculadora, [](QObject*) { AbreCalculadora(QStringLiteral("N")); }},
      {BtPreview, [this](QObject*) { BtPreviewClick(); }},
      {BtSaida, [this](QObject*) { Close(); }},
      {BtSalvarFiltro, [this](QObject*) { BtSalvarFiltroClick(); }},
      {BtSaidaFiltro, [this](QObject*) { PnFiltro->hide(); }},
  };
  for (const auto& [botao, acao] : cliques) kv::Eventos(botao)->OnClick = acao;
  const std::pair<QLabel*, TMaskEdit*> calendarios[] = {{LbFiltroPagamentoInicio, DataInicio},
                                                        {LbFiltroPagamentoFim, DataFim}};
  // The init captures copy the two pointers into the handler. The bindings refer to the local
  // array, which is gone once the constructor returns, long before a click arrives.
  for (const auto& [rotulo, data] : calendarios)
    kv::Eventos(rotulo)->OnClick = [rotulo = rotulo, data = data](QObject*) {
      const QPoint p = rotulo->mapToGlobal(QPoint(0, rotulo->height()));
      MostraCalendario(data, nullptr, p.y(), p.x());
    };
  kv::Eventos(LbEmpresaDespesa)->OnClick = [this](QObject*) { AlternaLista(LbEmpresaDespesa, CbEmpresaDespesa); };
  kv::Eventos(LbEmpresaReceita)->OnClick = [this](QObject*) { AlternaLista(LbEmpresaReceita, CbEmpresaReceita); };
  // The property holds the list's toggle state for AlternaLista: 5 stands for ticked. Both start
  // there, so the first click on a label clears its list, even if only some companies were ticked.
  LbEmpresaDespesa->setProperty("imagem", 5);
  LbEmpresaReceita->setProperty("imagem", 5);
  QPalette titulo = LbFiltro->palette();
  titulo.setColor(QPalette::Window, kv::CorQt(Sessao.CorSolida));
  titulo.setColor(QPalette::WindowText, kv::CorQt(Sessao.CorFonteSolida));
  LbFiltro->setPalette(titulo);
  SortGrid->verticalHeader()->setVisible(false);
  SortGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SortGrid, &QTableWidget::cellClicked, this, [this](int, int) { mostraMenu(QCursor::pos()); });
  // For a scroll area such as the table, Qt gives this position relative to the viewport, so the
  // viewport does the mapping; the table itself would be off by its header.
  connect(SortGrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { mostraMenu(SortGrid->viewport()->mapToGlobal(p)); });
  connect(SortGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Coluna) {
    kv::guarded([this, Coluna] {
      // A second click on the same column reverses the order; another column starts ascending.
      // Grade itself is sorted, not the table widget, so rows on screen keep matching the Grade
      // rows used by the popup's items.
      crescente_ = colunaOrdem_ == Coluna ? !crescente_ : true;
      colunaOrdem_ = Coluna;
      OrdenaGradeDre(Grade, Coluna, crescente_);
      MostraGrade();
    });
  });
  carregaEmpresas();
}

TFormDre::~TFormDre() = default;

void TFormDre::carregaEmpresas() {
  QStringList despesa, receita;
  // salvo tells whether the user has stored a choice. With both columns empty it stays false and
  // all companies are ticked. If only one side has names, the other side shows none ticked.
  bool salvo = false;
  {
    TZQuery q(Sessao.Rede);
    AbreConsultaParametros(&q, Sessao.Rede,
                           QStringLiteral("select rdeempresadespesa,rdeempresareceita from vendedor where "
                                          "id_vendedor=:id"),
                           {{QStringLiteral("id"), Sessao.Login.IdVendedor}});
    if (!q.Eof()) {
      // Names are stored one per line, as BtSalvarFiltroClick joins them. Splitting on runs of CR
      // and LF and skipping empty parts accepts either line ending and a trailing break.
      despesa = q.Fields(0)->AsString().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
      receita = q.Fields(1)->AsString().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
      salvo = !despesa.isEmpty() || !receita.isEmpty();
    }
  }
  const std::pair<QListWidget*, QStringList*> listas[] = {{CbEmpresaDespesa, &despesa}, {CbEmpresaReceita, &receita}};
  for (const auto& [lista, marcadas] : listas) {
    lista->clear();
    for (const QString& e : Sessao.EmpresasVisiveis) {
      // Passing the list to the constructor both adds the item and gives the list its ownership.
      // Only visible companies get an item, so a stored name that is no longer visible drops out,
      // and the next save leaves it out too.
      auto* item = new QListWidgetItem(e, lista);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(!salvo || marcadas->contains(e) ? Qt::Checked : Qt::Unchecked);
    }
  }
}

void TFormDre::FormShow(QObject*) {
  const QDate hoje = DateToQDate(AgoraServidor(Sessao.Rede).Data);
  // MenuItem1Click passes this year and month to AcessaCelulaDre, along with the clicked cell, to
  // get the period to open.
  AnoAtual = hoje.year();
  MesAtual = hoje.month();
  // Shows the statement already stored, before Siga has been pressed in this window.
  MontaGrid();
  SortGrid->setFocus();
}

PedidoDre TFormDre::Pedido() const {
  PedidoDre p;
  // Read as the check before it reads them: a two-digit year is 20yy.
  p.Inicio = DataDoCampo(DataInicio);
  p.Fim = DataDoCampo(DataFim);
  // EmpresasMarcadasDre gets the full list beside the ticked names, for the income side here and
  // the expense side below.
  p.Receita = EmpresasMarcadasDre(todasDre(CbEmpresaReceita), marcadasDre(CbEmpresaReceita));
  p.Despesa = EmpresasMarcadasDre(todasDre(CbEmpresaDespesa), marcadasDre(CbEmpresaDespesa));
  return p;
}

void TFormDre::BtSigaClick() {
  // The result is not tested, so a bad date can stop the click only by an exception. Both checks
  // stand before the progress panel and the wait cursor, which leaves nothing to undo at that
  // point.
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), DataInicio->Text(), QStringLiteral("a data início"), DataInicio);
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), DataFim->Text(), QStringLiteral("a data fim"), DataFim);
  const QDate hoje = DateToQDate(AgoraServidor(Sessao.Rede).Data);
  PnProgresso->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    CalculaDre(Sessao, Pedido(), hoje, [this](const QString& Mes) { PnProgresso->setText(Mes); });
  } catch (const EDatabaseError& e) {
    // The cursor and the panel are put back before the message, so the user does not answer it
    // under a wait cursor. Grade is untouched on this path and the grid keeps the earlier
    // statement.
    QApplication::restoreOverrideCursor();
    PnProgresso->hide();
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não foi possível calcular o DRE !!!\r\n\r\n") + e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  QApplication::restoreOverrideCursor();
  PnProgresso->hide();
  // Has to follow CalculaDre: the grid is built from the figures that call stored, not from a
  // returned value.
  MontaGrid();
  SortGrid->setFocus();
}

void TFormDre::MontaGrid() {
  Grade = MontaGradeDre(Sessao);
  // Freshly loaded lines are not sorted by any column. With -1 no column matches, so the next
  // header click sorts ascending whatever crescente_ holds.
  colunaOrdem_ = -1;
  MostraGrade();
}

void TFormDre::MostraGrade() {
  // Read before clear(), which removes the items and loses the current cell. The position is kept,
  // not the line: after a sort the same cell may show another line.
  const int linha = SortGrid->currentRow(), coluna = SortGrid->currentColumn();
  SortGrid->clear();
  SortGrid->setColumnCount(Grade.Colunas());
  // One row less than Grade, whose row 0 goes to the horizontal header; Grade row l therefore
  // lands in table row l - 1.
  SortGrid->setRowCount(Grade.Linhas() - 1);
  QStringList cabecalho;
  for (int k = 0; k < Grade.Colunas(); ++k) cabecalho << Grade.Texto(0, k);
  SortGrid->setHorizontalHeaderLabels(cabecalho);
  for (int l = 1; l < Grade.Linhas(); ++l)
    for (int k = 0; k < Grade.Colunas(); ++k) {
      auto* item = new QTableWidgetItem(Grade.Texto(l, k));
      if (k > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Bold marks the two subtotals, the balance and the whole total column.
      if (l == Grade.LinhaSubReceita || l == Grade.LinhaSubDespesa || l == Grade.LinhaSaldo ||
          k == Grade.ColunaTotal()) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      }
      SortGrid->setItem(l - 1, k, item);
    }
  SortGrid->setColumnWidth(0, 150);
  for (int k = 1; k < Grade.ColunaTotal(); ++k) SortGrid->setColumnWidth(k, 100);
  SortGrid->setColumnWidth(Grade.ColunaTotal(), 105);
  // The old position is clamped to the new size: row 9 in a table of 6 rows becomes 5, and -1,
  // when there was no current cell, becomes 0.
  if (SortGrid->rowCount() > 0)
    SortGrid->setCurrentCell(qBound(0, linha, SortGrid->rowCount() - 1), qBound(0, coluna, SortGrid->columnCount() - 1));
}

// Table row 0 is Grade row 1. Without a current cell the result is 0, the heading row, which
// MenuItem2Click takes as nothing selected.
int TFormDre::LinhaAtual() const { return SortGrid->currentRow() < 0 ? 0 : SortGrid->currentRow() + 1; }
int TFormDre::ColunaAtual() const { return qMax(0, SortGrid->currentColumn()); }

void TFormDre::mostraMenu(const QPoint& Global) { PmOrvanta->popup(Global); }

void TFormDre::BtConfigClick() {
  // The panel floats over the window, centred, without pushing the grid aside.
  PnFiltro->adjustSize();
  // Sized by adjustSize before it is centred, since the centring depends on the final size.
  PnFiltro->raise();
  CentralizaPainel(PnFiltro, CbEmpresaDespesa, width(), height(), true, QStringLiteral("N"));
}

void TFormDre::AlternaLista(QLabel* Rotulo, QListWidget* Lista) {
  // The state comes from the label's property, not from the items, so ticking by hand does not
  // change it. From 5 a click stores 6 and clears the list; the next stores 5 and ticks it all.
  const bool marca = Rotulo->property("imagem").toInt() != 5;
  Rotulo->setProperty("imagem", marca ? 5 : 6);
  for (int i = 0; i < Lista->count(); ++i) Lista->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
}

void TFormDre::BtSalvarFiltroClick() {
  // With nothing ticked on either side two empty texts are stored, which carregaEmpresas reads as
  // no choice made: the next window opens with all ticked.
  const QString despesa = marcadasDre(CbEmpresaDespesa).join(QStringLiteral("\r\n"));
  const QString receita = marcadasDre(CbEmpresaReceita).join(QStringLiteral("\r\n"));
  // No row changed: the user's row holds these very companies already, or it
  // is gone (deleted at another workstation), and then nothing was stored.
  bool armazenado = false;
  try {
    armazenado = ExecutaSqlLancamento(QStringLiteral("update vendedor set rdeempresadespesa=:d,rdeempresareceita=:r "
                                                     "where id_vendedor=:id"),
                                      {{QStringLiteral("d"), despesa},
                                       {QStringLiteral("r"), receita},
                                       {QStringLiteral("id"), Sessao.Login.IdVendedor}},
                                      Sessao.Rede) > 0;
    // Zero changed rows has two causes, and this second query tells them apart by looking for the
    // user's row.
    if (!armazenado) {
      TZQuery q(Sessao.Rede);
      AbreConsultaParametros(&q, Sessao.Rede, QStringLiteral("select 1 from vendedor where id_vendedor=:id"),
                             {{QStringLiteral("id"), Sessao.Login.IdVendedor}});
      armazenado = !q.Eof();
    }
  } catch (const EDatabaseError& e) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não foi possível armazenar as empresas !!!\r\n\r\n") +
                       e.Message(),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  if (!armazenado) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", o seu cadastro de usuário foi excluído em outra estação: as "
                                                     "empresas não foram armazenadas !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  // Hidden only after a confirmed save; the failures above return with the panel still open and
  // the ticks in place.
  PnFiltro->hide();
  MostraMensagem(Sessao.Apelido() + QStringLiteral(", dados armazenados !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clBlue, 0, 0);
}

void TFormDre::MenuItem1Click() {
  // Turns the cell into a cost centre, a code and a period. Recusa is tested before the user's
  // right, because which right is needed depends on the cell.
  const AcessoDre a = AcessaCelulaDre(Grade, LinhaAtual(), ColunaAtual(), AnoAtual, MesAtual, Sessao.Apelido());
  if (!a.Recusa.isEmpty()) {
    MostraMensagem(a.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, SortGrid);
    return;
  }
  if (!Sessao.TemDireito(a.Direito)) {
    MostraMensagem(a.RecusaDireito, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, SortGrid);
    return;
  }
  // The accounts screen reads the companies of the line's side from the program's filter list.
  if (Variaveis) Variaveis->CkFiltro = marcadasDre(a.Receita ? CbEmpresaReceita : CbEmpresaDespesa);
  SetWindowState(wsMinimized);
  AbreDocumentoHistorico(QStringLiteral("Financeiro"), a.Centro, this, a.Codigo, a.Inicio, a.Fim);
}

void TFormDre::MenuItem2Click() {
  const int linha = LinhaAtual();
  if (linha <= 0) return;
  GraficoDre g;
  try {
    g = GeraGraficoDre(Sessao, Grade, linha, DataInicio->text(), DataFim->text());
  } catch (const EDatabaseError& e) {
    MostraMensagem(QStringLiteral("(ExecutaSqlTmp) ") + e.Message(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0);
    return;
  }
  // No owner and no pointer kept: the chart frees itself when closed. Each use of the item opens
  // another chart window, so several lines can be compared side by side.
  auto* f = new TGraficoDre();
  f->GerarGraficoDre(g);
}

void TFormDre::BtPreviewClick() {
  // Built from Grade, so the printout follows the order the user has sorted the lines into.
  const ImpressaoDre i = MontaImpressaoDre(Grade, Pedido(), DataInicio->text(), DataFim->text());
  if (!i.Recusa.isEmpty()) {
    MostraMensagem(i.Recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, SortGrid);
    return;
  }
  QString tabela;
  try {
    // Writes the rows to a table on the Tmp connection and returns its name; both queries below
    // and the final drop have to use that same connection.
    tabela = GravaImpressaoDre(Sessao, i);
  } catch (const EDatabaseError& e) {
    MostraMensagem(QStringLiteral("(ExecutaSqlTmp) ") + e.Message(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 0, 0);
    return;
  }
  RegistraModeloDre();
  // Switched on with "1" before the report queries are used; both branches below switch it off
  // again with "0".
  AtivaModuloFastReport(QStringLiteral("1"));
  for (int n : {1, 2}) {
    DbFrp->Zq(n)->Close();
    DbFrp->Zq(n)->SetConnection(Sessao.Tmp);
  }
  // Row 1 holds the headings for the template's first data set; the remaining rows, in recno
  // order, are the lines of the second.
  AbreConsulta(DbFrp->Zq(1), Sessao.Tmp, QStringLiteral("select * from ") + tabela + QStringLiteral(" where recno=1"));
  AbreConsulta(DbFrp->Zq(2), Sessao.Tmp,
               QStringLiteral("select * from ") + tabela + QStringLiteral(" where recno<>1 order by recno"));
  if (DbFrp->Zq(1)->IsEmpty()) {
    AtivaModuloFastReport(QStringLiteral("0"));
    MostraMensagem(QStringLiteral("Não foi encontrado registro para os dados informados!!!)"), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
  } else {
    const TWindowState estado = WindowState();
    SetWindowState(wsMinimized);
    ExecutaRelatorioFast(Sessao.Apelido(), QString::fromLatin1(ModeloDre),
                         Variaveis ? QString(Variaveis->EmpresaRazaoSocial) : QString(), i.Subtitulo,
                         QStringLiteral("DRE - Demonstrativo resultado do exercício"), 1, QString(), QString(),
                         SortGrid);
    AtivaModuloFastReport(QStringLiteral("0"));
    // Puts back the state from before the preview, except that a window already minimised comes
    // back maximised and so visible.
    SetWindowState(estado == wsMinimized ? wsMaximized : estado);
  }
  // The printout is already over, so a failed drop is ignored: it costs the user nothing but a
  // leftover table.
  try {
    ExecutaSqlLancamento(QStringLiteral("drop table if exists ") + tabela, {}, Sessao.Tmp);
  } catch (const EDatabaseError&) {
  }
}

void TFormDre::tecla(QObject*, int& Key, TShiftState Shift) {
  // Setting Key to 0 marks it as consumed. The panel goes first, so leaving the window from an
  // open panel takes two presses.
  if (Key == VK_ESCAPE) {
    Key = 0;
    if (PnFiltro->isVisible())
      PnFiltro->hide();
    else
      Close();
    return;
  }
  if ((Shift & ssAlt) && Key == 'T') {
    Key = 0;
    AbreCalculadora(QStringLiteral("N"));
    return;
  }
  if ((Shift & ssAlt) && Key == 'S') {
    Key = 0;
    BtSigaClick();
    return;
  }
  QWidget* w = QApplication::focusWidget();
  // Enter with Alt or Ctrl is left alone; Shift+Enter is handled like Enter.
  if (Key != VK_RETURN || (Shift & (ssAlt | ssCtrl))) return;
  if (w == SortGrid) {
    // Enter on the grid opens the popup at the current cell.
    Key = 0;
    const QRect r = SortGrid->visualItemRect(SortGrid->currentItem());
    mostraMenu(SortGrid->viewport()->mapToGlobal(r.center()));
    return;
  }
  // On a push button Key stays unchanged, so the button can still react to Enter. Elsewhere Enter
  // acts like Tab.
  if (!w || qobject_cast<QPushButton*>(w)) return;
  Key = 0;
  focusNextChild();
}
