/*
 * Runs the debt collection window, in which a filtered list of debts drives the rest. Arquivos
 * holds the queries, while this class wires the widgets to them, colours the rows and shows
 * refusals. A filter run fills the list and then the totals, the columns and, through Scroll, the
 * customer's panel, the occurrences and the open tab; each move to another debt calls Scroll
 * again, as do changes to the occurrences. Many keys depend on which of the filter, payment and
 * print panels is visible. cobrancaAberta_ points to the open window, so a second request reuses
 * it.
 */
#include "finance/gui/Cobra.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/KvVisualizador.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/gui/CadCliente.h"
#include "finance/CobraImpressao.h"
#include "finance/gui/CobraOcorre.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvCanvasGui.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "platform/KvTeclas.h"

namespace {
// The one collection screen open (it closes itself when shut).
TCobranca* cobrancaAberta_ = nullptr;
}  // namespace

// Null when no collection window is open. The window frees itself on closing, so callers should
// ask again and not keep the result.
TCobranca* CobrancaAberta() { return cobrancaAberta_; }

// Shows the message first and moves the focus afterwards, so the focus ends in the field concerned
// with its text selected, ready to be typed over. With a null Campo only the message is shown.
void AvisoCobranca(const QString& Texto, const QString& Titulo, QWidget* Campo, const QString& Tipo) {
  MostraMensagem(Texto, Titulo, Tipo, 0, clRed, 0, 0);
  if (!Campo) return;
  FocaCampo(Campo, QStringLiteral("N"));
  kv::SelecionaTexto(Campo);
}

namespace {

// The debts grid's visible columns: field, title and width in percent of the grid.
struct ColunaCobranca {
  // A column's place in its table is also its place in the grid, as arrumaColunasCobranca pairs
  // them by index. The widths of each table add up to less than 100, from 90 to 98, which leaves
  // some slack.
  const char *campo, *titulo;
  int largura;
};
const ColunaCobranca kColunasCobranca[] = {
    {"empresa", "Empresa", 7},           {"cliente", "Cliente", 25},        {"documento", "Documento", 12},
    {"numerodocumento", "Che/Ban/Cartão", 10}, {"datadocumento", "Emissão", 10}, {"datavencimento", "Vencimento", 12},
    {"valorprevisto", "R$ Previsto", 10}, {"diasatraso", "Dias", 4},        {"corrigido", "Corrigido", 6}};
const ColunaCobranca kColunasOcorrencia[] = {
    {"datahoracontato", "Data Hora", 10}, {"contato", "Contato", 10},     {"datahoraretornar", "Data hora retornar", 10},
    {"ocorrencia", "Ocorrência", 26},     {"datahoraconcluido", "Concluído", 10}, {"operador", "Operador", 12},
    {"documento", "Documento", 12}};
const ColunaCobranca kColunasTorpedo[] = {
    {"assunto", "Assunto", 40}, {"telefone", "Telefone", 20}, {"usuario", "Usuário", 22}, {"enviado", "Enviado", 16}};
const ColunaCobranca kColunasAtendimento[] = {
    {"numero", "Número", 18}, {"setor", "Setor", 18}, {"inicio", "Início", 16}, {"resumoproblema", "Resumo do problema", 46}};

// The grid's own columns in the screen's order, titles and formats of the open
// dataset's fields, and widths as percentages of the grid.
template <size_t N>
void arrumaColunasCobranca(TDBGrid* Grade, TDataSet* Dados, const ColunaCobranca (&Colunas)[N]) {
  // Columns are built only when the grid still has its automatic ones or a different number of
  // them, so the calls made on each scroll and resize don't tear them down again. The widths, and
  // the labels and formats of an open dataset, are redone on every call.
  if (Grade->Columns().State() != csCustomized || Grade->Columns().Count() != static_cast<int>(N)) {
    Grade->Columns().Clear();
    for (const ColunaCobranca& c : Colunas) {
      TColumn* col = Grade->Columns().Add();
      col->SetFieldName(QLatin1String(c.campo));
      col->Title.Caption = QString::fromUtf8(c.titulo);
    }
  }
  if (Dados->Active())
    for (const ColunaCobranca& c : Colunas) {
      TField* f = Dados->FindField(QLatin1String(c.campo));
      if (!f) continue;
      f->SetDisplayLabel(QString::fromUtf8(c.titulo));
      // rfind with position 0 tests the start of the name. The datahora test has to come before
      // the data one, since datahoracontato begins with both: it gets date and time, while
      // datavencimento gets the date alone.
      const std::string_view nome(c.campo);
      if (nome == "valorprevisto" || nome == "corrigido") f->SetDisplayFormat(QStringLiteral("#,##0.00"));
      else if (nome.rfind("datahora", 0) == 0) f->SetDisplayFormat(QStringLiteral("dd/mm/yy hh:nn"));
      else if (nome.rfind("data", 0) == 0) f->SetDisplayFormat(QStringLiteral("dd/mm/yy"));
    }
  // Widths are whole-number percentages with a floor of 30. In a viewport of 1004, 1000 is shared
  // out, so Cliente gets 250 and Dias 40; at 504 Dias would get 20 and is raised to 30.
  const int largura = Grade->viewport()->width() - 4;
  for (int i = 0; i < Grade->Columns().Count(); ++i)
    Grade->Columns()[i]->SetWidth(qMax(30, largura * Colunas[i].largura / 100));
}

}  // namespace

// A null S takes the session of the running program. The order below matters: setupUi creates the
// widgets, Arquivos needs Sessao, and the data sources need the datasets of Arquivos. The event
// handlers use all of these and come after them.
TCobranca::TCobranca(QWidget* owner, const SessaoFinanceiro* S)
    : TForm(owner, QStringLiteral("Cobranca")), Sessao(S ? *S : SessaoFinanceiroDoPrograma(SessaoDoPrograma())) {
  setupUi(this);
  cobrancaAberta_ = this;
  KeyPreview = true;
  EscFechaModal = false;
  Arquivos = std::make_unique<TCobraArq>(Sessao);
  DsRecPag = std::make_unique<TDataSource>(Arquivos->RecPag.get());
  DsOcorreu = std::make_unique<TDataSource>(Arquivos->Ocorreu.get());
  DbgCobranca->SetDataSource(DsRecPag.get());
  DbgCobranca->SetReadOnly(true);
  DbgCobranca->DefaultDrawing = false;
  DbgOcorrencia->SetDataSource(DsOcorreu.get());
  DbgOcorrencia->SetReadOnly(true);
  DbgOcorrencia->DefaultDrawing = false;
  DsTorpedo = std::make_unique<TDataSource>(Arquivos->Torpedo.get());
  DsAtendcli = std::make_unique<TDataSource>(Arquivos->Atendcli.get());
  DsParcela = std::make_unique<TDataSource>(Arquivos->Parcela.get());
  DbgTorpedo->SetDataSource(DsTorpedo.get());
  DbgTorpedo->SetReadOnly(true);
  DbgAtendimento->SetDataSource(DsAtendcli.get());
  DbgAtendimento->SetReadOnly(true);
  DbgParcelamento->SetDataSource(DsParcela.get());
  // The SMS and attendance rows striped by record number, the focused cell yellow.
  for (auto [grade, dados] : {std::pair<TDBGrid*, TDataSet*>{DbgTorpedo, Arquivos->Torpedo.get()},
                              std::pair<TDBGrid*, TDataSet*>{DbgAtendimento, Arquivos->Atendcli.get()}}) {
    grade->DefaultDrawing = false;
    grade->OnDrawColumnCell = [grade, dados](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState e) {
      // Brush and font have to be set before DefaultDrawColumnCell, which paints with them. A
      // dataset without recno counts as 0, so the row still gets a colour. Both gdSelected and
      // gdFocused are needed, so the selected cell of a grid without the focus keeps its stripe.
      TField* recno = dados->FindField(QStringLiteral("recno"));
      const CoresLinha cores =
          CorLinhaOcorrencia(recno ? recno->AsInteger() : 0, false, (e & gdSelected) && (e & gdFocused));
      grade->Canvas()->Brush.Color = kv::CorWindows(cores.Fundo);
      grade->Canvas()->Font.Color = kv::CorWindows(cores.Texto);
      grade->DefaultDrawColumnCell(r, col, c, e);
    };
  }
  // A Qt style sheet takes precedence over the palette, so it is emptied first for the white
  // background to take effect.
  PnImprimir->setStyleSheet(QString());
  QPalette branco = PnImprimir->palette();
  branco.setColor(QPalette::Window, Qt::white);
  PnImprimir->setPalette(branco);
  config_ = LeConfigCobranca(Sessao.Rede);
  CbTipoListagem->addItems(EntradasImpressaoCobranca());
  CbTipoListagem->setCurrentRow(0);
  for (QWidget* b : {static_cast<QWidget*>(BtImprimir), static_cast<QWidget*>(BtPagamento),
                     static_cast<QWidget*>(BtEditarFinanceiro)})
    b->setEnabled(true);
  // In this mask 9 is an optional digit, the 1 keeps the slashes in the text and _ shows an
  // unfilled place.
  for (TMaskEdit* e : {DataEntrada, PrimeiraParcela}) e->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  BtFiltro->setToolTip(QStringLiteral("Filtrar débitos"));
  for (TMaskEdit* e : {InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado, InicioEmissao, FimEmissao,
                       DataRetorno, DataContato, DataConclusao})
    e->SetEditMask(QStringLiteral("99/99/9999;1;_"));
  for (const QString& e : Sessao.EmpresasVisiveis) {
    auto* i = new QListWidgetItem(e, CbEmpresa);
    i->setCheckState(Qt::Checked);
  }
  CbEmpresa->sortItems();

  // Most entries drop the sender, but FiltroSigaClick and imprimirClick use it. The refresh button
  // passes null on purpose, which tells FiltroSigaClick that the user applied no new filter.
  const std::pair<QWidget*, kv::NotifyEvent> cliques[] = {
      {BtFiltro, [this](QObject*) { FiltroOffClick(); }},
      {BtIncluir, [this](QObject*) { IncluirClick(); }},
      {BtExcluir, [this](QObject*) { ExcluirClick(); }},
      {BtRefresh, [this](QObject*) { FiltroSigaClick(nullptr); }},
      {BtCancelar, [this](QObject*) { CancelarClick(); }},
      {BtSaida, [this](QObject*) { Close(); }},
      {FiltroSiga, [this](QObject* s) { FiltroSigaClick(s); }},
      {LimpaCampos, [this](QObject*) { LimpaCamposClick(); }},
      {SaidaFiltro, [this](QObject*) { SaidaObjetos(); }},
      {LbCelular, [this](QObject*) { SmsClick(false); }},
      {JvLabel3, [this](QObject*) { SmsClick(false); }},
      {LbCelularCob, [this](QObject*) { SmsClick(true); }},
      {LbEmpresa,
       [this](QObject*) {
         // All ticked become unticked, otherwise all are ticked.
         bool todas = true;
         for (int i = 0; i < CbEmpresa->count(); ++i) todas = todas && CbEmpresa->item(i)->checkState() == Qt::Checked;
         for (int i = 0; i < CbEmpresa->count(); ++i)
           CbEmpresa->item(i)->setCheckState(todas ? Qt::Unchecked : Qt::Checked);
       }},
      {BtImprimir, [this](QObject*) { EscolheImpressao(); }},
      {BtPagamento, [this](QObject*) { BtPagamentoClick(); }},
      {BtEditarFinanceiro, [this](QObject*) { BtEditarFinanceiroClick(); }},
      {BtServicoMaximizar, [this](QObject*) { BtServicoMaximizarClick(); }},
      {BtCliente, [this](QObject*) { BtClienteClick(); }},
      {BtOrvanta, [this](QObject*) { OrvantaClick(); }},
      {BtCalculadora, [](QObject*) { AbreCalculadora(QStringLiteral("N")); }},
      {Calculadora, [](QObject*) { AbreCalculadora(QStringLiteral("N")); }},
      {Memo2,
       [this](QObject*) {
         VisualizarTexto(DbResumo->toPlainText(), QStringLiteral("Resumo do atendimento"), DbgAtendimento);
       }},
      {Preview, [this](QObject* s) { imprimirClick(s); }},
      {Imprime, [this](QObject* s) { imprimirClick(s); }},
      {SigaImprimir, [this](QObject* s) { imprimirClick(s); }},
      {SaidaImprimir, [this](QObject*) { SaidaImprimirClick(); }},
      {PagamentoSiga, [this](QObject*) { PagamentoSigaClick(); }},
      {EfetivarParcelamento, [this](QObject*) { EfetivarParcelamentoClick(); }},
      {BtParcelamento, [this](QObject*) { BtParcelamentoClick(); }},
      {BtBoleto, [this](QObject*) { BtBoletoClick(); }},
      {BtRecibo, [this](QObject*) { BtReciboClick(); }},
      {VerCliente, [this](QObject*) { VerClienteClick(); }},
      {PagamentoSaida, [this](QObject*) { SaidaObjetos(); }},
  };
  for (const auto& [w, acao] : cliques) kv::Eventos(w)->OnClick = acao;
  kv::Eventos(DbgCobranca)->OnDblClick = [this](QObject*) { DuploClick(); };
  kv::Eventos(DbgOcorrencia)->OnDblClick = [this](QObject*) { DbgOcorrenciaDblClick(); };
  // The grid entered makes its rows the current dataset.
  atuais_ = Arquivos->RecPag.get();
  // atuais_ is the dataset that CancelarClick acts on. Deletion is enabled for the occurrences
  // alone, as ExcluirClick turns down debts.
  kv::Eventos(DbgCobranca)->OnEnter = [this](QObject*) {
    atuais_ = Arquivos->RecPag.get();
    BtExcluir->setEnabled(false);
  };
  kv::Eventos(DbgOcorrencia)->OnEnter = [this](QObject*) {
    atuais_ = Arquivos->Ocorreu.get();
    BtExcluir->setEnabled(true);
  };
  kv::Eventos(DbgAtendimento)->OnEnter = [this](QObject*) {
    atuais_ = Arquivos->Atendcli.get();
    BtExcluir->setEnabled(false);
  };
  // Hiding the panel can also take the focus from these fields, so the value is worked out again
  // only while the panel is visible.
  for (QLineEdit* e : {PgEncargos, PgDesconto}) kv::Eventos(e)->OnExit = [this](QObject*) {
      if (PnPagamento->isVisible()) RecalculaCorrigido();
    };
  // The decimal comma of the panel's amounts, typed with the point too.
  for (QLineEdit* e : {PgEncargos, PgDesconto, PagamentoJuros, PgValorEntrada})
    kv::Eventos(e)->OnKeyPress = [](QObject*, QChar& k) {
      if (k == u'.') k = u',';
    };
  connect(PgSubCob, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PgSubCobChange(); }));
  Arquivos->Parcela->AfterPost = [this](TDataSet*) { mostraTotalParcelamento(); };
  // The message is shown in a plain text box that isn't tied to the dataset, so it is copied on
  // each move; the attendance summary below works the same way.
  Arquivos->Torpedo->AfterScroll = [this](TDataSet* d) {
    DBMemo2->setPlainText(d->IsEmpty() ? QString() : d->FieldByName(QStringLiteral("mensagem"))->AsString());
  };
  Arquivos->Atendcli->AfterScroll = [this](TDataSet* d) {
    DbResumo->setPlainText(d->IsEmpty() ? QString() : d->FieldByName(QStringLiteral("resumoproblema"))->AsString());
  };
  DbgCobranca->OnTitleClick = [this](TColumn* c) {
    if (!c) return;
    Arquivos->Reordena(c->FieldName());
    MontaDbg();
  };
  DbgCobranca->OnDrawColumnCell = [this](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState e) {
    desenhaDebito(r, col, c, e);
  };
  DbgOcorrencia->OnDrawColumnCell = [this](QObject*, const QRect& r, int col, TColumn* c, TGridDrawState e) {
    desenhaOcorrencia(r, col, c, e);
  };
  // From here on each move in the debts reloads the panel and the lower grids. The destructor has
  // to remove this handler again.
  Arquivos->RecPag->AfterScroll = [this](TDataSet*) { Scroll(); };
  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    // painel is true while any of the three panels is open and keeps the grid shortcuts off then.
    // Key is passed by reference, and setting it to 0 marks the key as used up. The order of the
    // branches counts: Enter has four meanings, and the first condition that holds wins.
    const bool painel = PnFiltro->isVisible() || PnPagamento->isVisible() || PnImprimir->isVisible();
    QWidget* foco = QApplication::focusWidget();
    if (Key == VK_ESCAPE) {
      Key = 0;
      if (painel) SaidaObjetos();
      else Close();
    } else if (Key == VK_RETURN && !painel && (foco == DbgCobranca || foco == DbgOcorrencia || foco == DbgTorpedo)) {
      // Enter walks the columns: the debts stop at the last, the occurrences and the
      // SMS start again from the first.
      Key = 0;
      auto* g = static_cast<TDBGrid*>(foco);
      const int colunas = g->Columns().Count();
      if (colunas == 0) return;
      // The debts grid has 9 columns, so from index 8 the selection stays there; in the
      // occurrences, with 7, index 6 goes back to 0.
      const int proxima = g->SelectedIndex() + 1;
      if (proxima < colunas) g->SetSelectedIndex(proxima);
      else if (g != DbgCobranca) g->SetSelectedIndex(0);
    } else if ((Shift & ssAlt) && Key == 'P') {
      // Alt+P prints straight from the filter panel and opens the choice of print when no panel is
      // open; with only the payment or print panel open the key is swallowed and nothing happens.
      Key = 0;
      if (PnFiltro->isVisible()) imprimirClick(Imprime);
      else if (!painel) EscolheImpressao();
    } else if ((Shift & ssAlt) && Key == 'W' && PnFiltro->isVisible()) {
      Key = 0;
      imprimirClick(Preview);
    } else if (Key == VK_RETURN && PnImprimir->isVisible() && foco == CbTipoListagem) {
      Key = 0;
      imprimirClick(SigaImprimir);
    } else if (Key == VK_RETURN && PnPagamento->isVisible() && foco != MemoOrigemDebito && foco != DbgParcelamento &&
               !qobject_cast<QAbstractButton*>(foco) && (!foco || !DbgParcelamento->isAncestorOf(foco))) {
      // Enter moves to the next field, except in the memo, the instalment grid with its cell
      // editors and the buttons, which need the key themselves. In charges and discount the focus
      // stays put when the recalculation fails, so the value can be corrected.
      Key = 0;
      if ((foco == PgEncargos || foco == PgDesconto) && !RecalculaCorrigido()) return;
      focusNextChild();
    } else if (Key == VK_INSERT && !painel) {
      Key = 0;
      IncluirClick();
    } else if ((Shift & ssAlt) && Key == 'F') {
      Key = 0;
      FiltroOffClick();
    } else if ((Shift & ssAlt) && Key == 'S' && PnFiltro->isVisible()) {
      Key = 0;
      FiltroSigaClick(FiltroSiga);
    } else if ((Shift & ssAlt) && Key == 'R') {
      Key = 0;
      FiltroSigaClick(nullptr);
    } else if ((Shift & ssAlt) && Key == 'L') {
      Key = 0;
      CancelarClick();
    } else if (Key == VK_RETURN && PnFiltro->isVisible()) {
      Key = 0;
      focusNextChild();
    }
  };
  OnClose = [this](QObject*, TCloseAction& a) {
    PnFiltro->hide();
    PnPagamento->hide();
    PnImprimir->hide();
    // caFree has the form deleted once closed, which runs the destructor and clears
    // cobrancaAberta_; the next AbreCobranca then makes a new window.
    a = caFree;
  };
  OnResize = [this](QObject*) { MontaDbg(); };
  Arquivos->LimpaMarcas();
}

TCobranca::~TCobranca() {
  // The pointer is cleared only if it names this window. The scroll handler and the grids' sources
  // go next because Arquivos and the data sources are destroyed after this body, and a scroll
  // fired meanwhile would call into a window half gone.
  if (cobrancaAberta_ == this) cobrancaAberta_ = nullptr;
  Arquivos->RecPag->AfterScroll = nullptr;
  DbgCobranca->SetDataSource(nullptr);
  DbgOcorrencia->SetDataSource(nullptr);
}

ValoresFiltroCobranca TCobranca::valoresFiltro() const {
  ValoresFiltroCobranca v;
  // Historico, CustoPrincipal, Operador and Vendedor go as typed, the other name and code fields
  // in capitals. Numbers and dates stay as text too, since Filtra judges them and can refuse a
  // field by name.
  v.Cliente = ClienteFilter->text().toUpper();
  v.Historico = HistoricoFilter->text();
  v.Documento = DocumentoFilter->text().toUpper();
  v.Cheque = ChequeFilter->text().toUpper();
  v.FormaPag = FormaPagFilter->text().toUpper();
  v.CustoPrincipal = CustoPrincipalFilter->text();
  v.CustoSecundario = CustoSecundarioFilter->text().toUpper();
  v.Operador = OperadorFilter->text();
  v.Vendedor = VendedorFilter->text();
  v.Registro = RegistroFilter->text().toUpper();
  v.Lote = LoteFilter->text().toUpper();
  v.Dias = DiasFilter->text();
  v.MenorValor = MenorValor->text();
  v.MaiorValor = MaiorValor->text();
  v.InicioPrevisto = InicioPrevisto->Text();
  v.FimPrevisto = FimPrevisto->Text();
  v.InicioRealizado = InicioRealizado->Text();
  v.FimRealizado = FimRealizado->Text();
  v.InicioEmissao = InicioEmissao->Text();
  v.FimEmissao = FimEmissao->Text();
  v.DataRetorno = DataRetorno->Text();
  v.DataContato = DataContato->Text();
  v.DataConclusao = DataConclusao->Text();
  v.Perdido = CkPerdido->isChecked();
  v.Vencido = CkVencido->isChecked();
  v.NaoCobrado = CkNaoCobrado->isChecked();
  v.F01 = CkF01->isChecked();
  for (int i = 0; i < CbEmpresa->count(); ++i)
    if (CbEmpresa->item(i)->checkState() == Qt::Checked) v.Empresas << CbEmpresa->item(i)->text();
  // The ticks are the user's choice and EmpresasPermitidas the session's limit; the limit is sent
  // apart, so it goes along whatever is ticked.
  if (Sessao.EmpresasLimitadas()) v.EmpresasPermitidas = Sessao.EmpresasVisiveis;
  return v;
}

// The fields are emptied first, since that also clears RegistroFilter, and the record number is
// written afterwards. DiasFilter isn't among the fields emptied, so it gets its 5 here. The null
// sender runs the filter without marking it as active.
void TCobranca::EditarCobranca(const QString& Registro) {
  LimpaCamposClick();
  DiasFilter->setText(QStringLiteral("5"));
  Arquivos->Ordem = QStringLiteral("recpag.Cliente");
  SetWindowState(wsMaximized);
  Show();
  RegistroFilter->setText(Registro);
  FiltroSigaClick(nullptr);
  DbgCobranca->setFocus();
}

// The three panels exclude one another, so the other two are hidden first. Imprime and Preview are
// enabled here and disabled again by SaidaObjetos.
void TCobranca::FiltroOffClick() {
  for (QWidget* b : {static_cast<QWidget*>(Imprime), static_cast<QWidget*>(Preview),
                     static_cast<QWidget*>(FiltroSiga)})
    b->setEnabled(true);
  PnPagamento->hide();
  PnImprimir->hide();
  PnFiltro->show();
  DataRetorno->setFocus();
}

void TCobranca::LimpaCamposClick() {
  for (QLineEdit* e : {ClienteFilter, ChequeFilter, VendedorFilter, FormaPagFilter, RegistroFilter, LoteFilter,
                       HistoricoFilter, OperadorFilter, MenorValor, MaiorValor})
    e->clear();
  for (TMaskEdit* e : {InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado, DataContato, DataRetorno,
                       DataConclusao})
    e->SetText(QString());
  CkNaoCobrado->setChecked(false);
  CkF01->setChecked(false);
  CkPerdido->setChecked(false);
  if (PnFiltro->isVisible()) ClienteFilter->setFocus();
}

void TCobranca::SaidaObjetos() {
  PnFiltro->hide();
  PnPagamento->hide();
  PnImprimir->hide();
  Arquivos->Parcela->Close();
  for (QWidget* b : {static_cast<QWidget*>(Imprime), static_cast<QWidget*>(Preview)}) b->setEnabled(false);
  DbgCobranca->setFocus();
}

void TCobranca::CancelarClick() {
  // Cancel is called only for a row being edited or inserted; in any other state, or with the
  // dataset closed, the button does nothing.
  if (atuais_ && atuais_->Active() && (atuais_->State() == dsEdit || atuais_->State() == dsInsert)) atuais_->Cancel();
}

void TCobranca::FiltroSigaClick(QObject* Sender) {
  const ValoresFiltroCobranca v = valoresFiltro();
  const FiltroCobranca f = Arquivos->Filtra(v);
  if (f.Recusado()) {
    // CampoRecusado holds the object name of the widget with the refused value. If no widget has
    // that name, findChild gives null and AvisoCobranca just shows the message. The early return
    // leaves the panel open for the correction.
    QWidget* campo = findChild<QWidget*>(f.CampoRecusado);
    AvisoCobranca(f.Recusa, QStringLiteral("Atenção"), campo);
    return;
  }
  // The days and the overdue tick are written back from the result, so the panel shows the values
  // the list was made with.
  DiasFilter->setText(QString::number(f.Dias));
  CkVencido->setChecked(f.Vencido);
  if (Sender) {
    filtroAtivo_ = true;
    BtFiltro->setToolTip(QStringLiteral("Filtro ativo"));
  }
  mostraTotais();
  MontaDbg();
  Scroll();
  PnFiltro->hide();
  DbgCobranca->setFocus();
}

void TCobranca::mostraTotais() {
  const TotaisCobranca& t = Arquivos->Totais;
  Ate30->setText(TextoFaixa(0, t.Ate30));
  Maior30->setText(TextoFaixa(1, t.Maior30));
  Maior60->setText(TextoFaixa(2, t.Maior60));
  Maior90->setText(TextoFaixa(3, t.Maior90));
  SetCaption(LegendaCobranca(t));
}

void TCobranca::MontaDbg() {
  if (!Arquivos) return;
  arrumaColunasCobranca(DbgCobranca, Arquivos->RecPag.get(), kColunasCobranca);
  arrumaColunasCobranca(DbgOcorrencia, Arquivos->Ocorreu.get(), kColunasOcorrencia);
}

void TCobranca::Scroll() {
  const PainelCliente c = Arquivos->Painel();
  if (c.Encontrado) {
    EdCelular->setText(c.Celular);
    EdCelularCob->setText(c.CelularCobranca);
    NomeVendedor->setText(c.Vendedor);
    TelefoneVendedor->setText(c.TelefoneVendedor);
    ObsCliente->setPlainText(c.Observacao);
  }
  Telefones->setText(c.Telefones);
  DbHistorico->setText(Arquivos->CampoAtual("historico"));
  // The occurrences are opened before the memo reads from them, and the columns are arranged after
  // the opening because labels and formats go on the fields of an open dataset.
  Arquivos->AbreOcorrencias();
  arrumaColunasCobranca(DbgOcorrencia, Arquivos->Ocorreu.get(), kColunasOcorrencia);
  MemoOcorrencia->setPlainText(Arquivos->Ocorreu->Active() && !Arquivos->Ocorreu->IsEmpty()
                                   ? Arquivos->Ocorreu->FieldByName(QStringLiteral("observacao"))->AsString()
                                   : QString());
  Status->clearMessage();
  PgSubCobChange();
}

void TCobranca::PgSubCobChange() {
  if (!Arquivos) return;
  // Only the tab in view reads its data, so moving through the debts doesn't run the queries of
  // the hidden one. For an empty result the text box is cleared by hand, in case no scroll event
  // comes and the previous debt's text would stay.
  if (PgSubCob->currentWidget() == PgTorpedo) {
    Arquivos->AbreTorpedos();
    arrumaColunasCobranca(DbgTorpedo, Arquivos->Torpedo.get(), kColunasTorpedo);
    if (Arquivos->Torpedo->IsEmpty()) DBMemo2->clear();
  } else if (PgSubCob->currentWidget() == PgAtendimento) {
    Arquivos->AbreAtendimentos();
    arrumaColunasCobranca(DbgAtendimento, Arquivos->Atendcli.get(), kColunasAtendimento);
    if (Arquivos->Atendcli->IsEmpty()) DbResumo->clear();
  }
}

void TCobranca::BtEditarFinanceiroClick() {
  const int recno = Arquivos->RecnoAtual();
  if (recno <= 0) return;
  AbreDocumentoHistorico(QStringLiteral("Financeiro"), QString::number(recno), this);
}

void TCobranca::BtClienteClick() {
  const QString cliente = Arquivos->CampoAtual("cliente");
  if (cliente.isEmpty()) return;
  AbreCadastroCliente(cliente, Arquivos->CampoAtual("empresa"));
}

// The link's key joins document and record: document 4567 of record 89 gives Cob=4567[89]. The
// record number keeps two debts with the same document apart.
void TCobranca::OrvantaClick() {
  const int recno = Arquivos->RecnoAtual();
  if (recno <= 0) return;
  // The organizer's activity of the debt, by its document and record.
  AbreAtividadeVinculada(QStringLiteral("Cob=") + Arquivos->CampoAtual("documento") + u'[' + QString::number(recno) + u']',
                         Arquivos->CampoAtual("cliente"));
  DbgCobranca->setFocus();
}

void TCobranca::BtServicoMaximizarClick() {
  VisualizarTexto(Arquivos->CampoAtual("historico"), QStringLiteral("Observações do financeiro"), DbHistorico);
}

void TCobranca::desenhaDebito(const QRect& r, int col, TColumn* c, TGridDrawState e) {
  TCanvas* cv = DbgCobranca->Canvas();
  // The colours are read from the current record, so this relies on the grid placing the dataset
  // on the row being painted. The days, the mark and the focused cell go in; the choice itself is
  // made by CorLinhaCobranca.
  const CoresLinha cores = CorLinhaCobranca(Arquivos->DiasAtual(), Arquivos->Marcado(Arquivos->RecnoAtual()),
                                            (e & gdSelected) && (e & gdFocused));
  cv->Brush.Color = kv::CorWindows(cores.Fundo);
  cv->Font.Color = kv::CorWindows(cores.Texto);
  DbgCobranca->DefaultDrawColumnCell(r, col, c, e);
}

void TCobranca::desenhaOcorrencia(const QRect& r, int col, TColumn* c, TGridDrawState e) {
  TCanvas* cv = DbgOcorrencia->Canvas();
  TDataSet* o = Arquivos->Ocorreu.get();
  const CoresLinha cores = CorLinhaOcorrencia(o->FieldByName(QStringLiteral("recno"))->AsInteger(),
                                              !o->FieldByName(QStringLiteral("datahoraconcluido"))->IsNull(),
                                              (e & gdSelected) && (e & gdFocused));
  cv->Brush.Color = kv::CorWindows(cores.Fundo);
  cv->Font.Color = kv::CorWindows(cores.Texto);
  DbgOcorrencia->DefaultDrawColumnCell(r, col, c, e);
}

void TCobranca::DuploClick() {
  // An empty text means the mark was changed. The mark is kept by Arquivos and shows as a row
  // colour, so the grid is repainted at the end.
  const QString recusa = Arquivos->AlternaMarca();
  if (!recusa.isEmpty()) {
    AvisoCobranca(recusa, QStringLiteral("Atenção"), DbgCobranca);
    return;
  }
  DbgCobranca->viewport()->update();
}

void TCobranca::IncluirClick() {
  if (!Arquivos->RecPag->Active() || Arquivos->RecPag->IsEmpty()) return;
  PgSubCob->setCurrentWidget(PgOcorrencia);
  const QString recusa =
      RecusaOcorrenciaPendente(Sessao, Arquivos->CampoAtual("id_cliente").toInt(), Arquivos->CampoAtual("cliente"));
  if (!recusa.isEmpty()) {
    AvisoCobranca(recusa, QStringLiteral("Atenção"), DbgOcorrencia);
    return;
  }
  NovaOcorrencia o;
  o.Empresa = Arquivos->CampoAtual("empresa");
  o.Documento = Arquivos->CampoAtual("documento");
  o.Cliente = Arquivos->CampoAtual("cliente");
  o.IdCliente = Arquivos->CampoAtual("id_cliente").toInt();
  auto* janela = new TFrmCobraOcorre(this, Sessao);
  // A result above zero is the number of the stored record. Scroll runs in either case and opens
  // the occurrences again; only then can Locate find the new one, and only then does the message
  // last, as Scroll clears the status bar.
  const int recno = janela->Incluir(o, Arquivos->VencimentoAtual(), Arquivos->ValorAtual());
  activateWindow();
  DbgOcorrencia->setFocus();
  Scroll();
  if (recno > 0) {
    Arquivos->Ocorreu->Locate(QStringLiteral("recno"), recno);
    Status->showMessage(QStringLiteral("Gravado"));
  }
}

void TCobranca::DbgOcorrenciaDblClick() {
  TDataSet* o = Arquivos->Ocorreu.get();
  if (!o->Active() || o->IsEmpty()) {
    AvisoCobranca(Sessao.Apelido() + QStringLiteral(", não existem registros para editar !!!"), QStringLiteral("Atenção"),
                  DbgOcorrencia);
    return;
  }
  if (!o->FieldByName(QStringLiteral("datahoraconcluido"))->IsNull()) {
    AvisoCobranca(Sessao.Apelido() + QStringLiteral(", essa ocorrência já foi concluída !!!"), QStringLiteral("Atenção"),
                  DbgOcorrencia);
    return;
  }
  TField* f = DbgOcorrencia->SelectedField();
  // Only the datahoraconcluido cell concludes an occurrence; a double click in any other column of
  // a pending one does nothing. The name is compared without regard to case.
  if (!f || f->FieldName().compare(QLatin1String("datahoraconcluido"), Qt::CaseInsensitive) != 0) return;
  const ResultadoOcorrencia r = ConcluiOcorrencia(Sessao, o->FieldByName(QStringLiteral("recno"))->AsInteger());
  if (r.Recusado()) {
    AvisoCobranca(r.Recusa, QStringLiteral("Atenção"), DbgOcorrencia);
    return;
  }
  Scroll();
  o->Locate(QStringLiteral("recno"), r.Recno);
  Status->showMessage(QStringLiteral("Gravado"));
  DbgOcorrencia->setFocus();
}

void TCobranca::ExcluirClick() {
  // The focus tells which list the user means. Debts aren't deleted from this window, so without
  // the focus in the occurrences the request is turned down.
  if (!DbgOcorrencia->hasFocus()) {
    AvisoCobranca(Sessao.Apelido() + QStringLiteral(" os Registros de Cobrança em atraso só podem ser Excluídos em "
                                                    "Contas a Receber !!! Operação Abortada Tecle (Enter) !!!"),
                  QStringLiteral("Atenção"), DbgCobranca, QStringLiteral("OK"));
    return;
  }
  TDataSet* o = Arquivos->Ocorreu.get();
  if (!o->Active() || o->IsEmpty()) return;
  if (!o->FieldByName(QStringLiteral("datahoraconcluido"))->IsNull()) {
    AvisoCobranca(Sessao.Apelido() + QStringLiteral(", esse registro já foi concluído e nao pode ser excluído !!!"),
                  QStringLiteral("Atenção"), DbgOcorrencia);
    return;
  }
  // With "confirmaexclusao" the occurrence goes only on a "SIM".
  if (Sessao.ConfigRedeAtiva(QStringLiteral("confirmaexclusao")) &&
      MostraMensagem(Sessao.Apelido() + QStringLiteral(", deseja excluir este registro ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM") {
    DbgOcorrencia->setFocus();
    return;
  }
  // By now the record is known to exist, to be unconcluded and, where the setting asks for it,
  // confirmed. ExcluiOcorrencia can still refuse and gives its reason as text, empty on success.
  const QString recusa = ExcluiOcorrencia(Sessao, o->FieldByName(QStringLiteral("recno"))->AsInteger());
  if (!recusa.isEmpty()) {
    AvisoCobranca(recusa, QStringLiteral("Atenção"), DbgOcorrencia);
    return;
  }
  Scroll();
  DbgOcorrencia->setFocus();
}

void TCobranca::SmsClick(bool DaCobranca) {
  if (!TemJanelaTorpedo() || !Arquivos->RecPag->Active() || Arquivos->RecPag->IsEmpty()) return;
  const PainelCliente c = Arquivos->Painel();
  DestinoTorpedo d;
  // TabelaDoc, CampoDoc and IdDoc tie the message to the debt, the Destino fields to the customer;
  // IdDestino stays empty when the panel has no customer number above zero.
  d.TabelaDoc = QStringLiteral("recpag");
  d.CampoDoc = QStringLiteral("recno");
  d.IdDoc = QString::number(Arquivos->RecnoAtual());
  d.NomeDestino = Arquivos->CampoAtual("cliente");
  d.TabelaDestino = QStringLiteral("cliente");
  d.IdDestino = c.IdCliente > 0 ? QString::number(c.IdCliente) : QString();
  d.CampoDestino = QStringLiteral("id_cliente");
  d.Origem = QStringLiteral("Cobrança");
  d.Telefone = DaCobranca ? EdCelularCob->text() : EdCelular->text();
  d.Assunto = QStringLiteral("Cobrando cliente");
  AbreJanelaTorpedo(d);
}

void AbreCobranca(const QString& Registro) {
  // The constructor sets cobrancaAberta_, so nothing is assigned here. A window already open is
  // used again: its filter is reset and run for the new record.
  TCobranca* t = cobrancaAberta_ ? cobrancaAberta_ : new TCobranca();
  t->EditarCobranca(Registro);
}
