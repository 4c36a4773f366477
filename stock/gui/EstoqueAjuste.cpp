/*
 * Edits a list of desired stock balances and posts the adjustment from it. linhas_ holds the rows
 * of the page on show, shared by the "Padrão" grid and the read-only special grid, and pendente_
 * is the index of the row changed but not yet stored, or -1. Typing goes through celulaMudou into
 * linhas_, and gravaPendente stores the row and reads the list again. Because a reload drops an
 * unstored change, actions that reload either store the row first or discard it on purpose.
 * mostrando_ marks the program's own writes to grid and company box, so their signals are ignored.
 */
#include "stock/gui/EstoqueAjuste.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

#include "app/core/FrmVariaveis.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControlesGauge.h"
#include "platform/gui/KvOciosoTela.h"
#include "products/gui/GradeLancamento.h"
#include "stock/gui/EstContagem.h"

namespace {

// A signal of a control to a handler of the form, through the guarded path.
template <typename O, typename S, typename F>
void ligaSinalAjuste(O* Objeto, S Sinal, QObject* Contexto, F Funcao) {
  QObject::connect(Objeto, Sinal, Contexto, kv::protegido(std::move(Funcao)));
}

// A local static is built on first use, so the printing routine can be registered at any moment,
// even during the start of other units.
ImpressaoListagemAjuste& impressaoListagem() {
  static ImpressaoListagemAjuste i;
  return i;
}

// The grid's columns: caption and whether the user types into it.
struct ColunaAjuste {
  // Campo is the sort field TituloClick puts into ordem_, and Cinza paints the computed columns
  // grey.
  const char* Titulo;
  bool Editavel;
  bool Cinza;
  const char* Campo;
};
// The order is shared with the texts in mostraLinha and the column numbers below; the three must
// change together.
constexpr ColunaAjuste ColunasAjuste[] = {
    {"Ítem", false, false, "recno"},
    {"Código", true, false, "codigo"},
    {"Descrição [ F3 ]", false, false, "descricao"},
    {"Código Fábrica", true, false, "codigofornecedor"},
    {"Saldo Desejado", true, false, "saldodesejado"},
    {"Saldo Atual", false, true, "saldoatual"},
    {"Diferença", false, true, "saldodiferenca"},
};
constexpr int ColCodigo = 1, ColFabrica = 3, ColDesejado = 4;

// Up to four decimals, as many as celulaMudou accepts for the desired balance.
QString numeroAjusteTela(double v) { return FormatFloat(QStringLiteral("#,##0.####"), v); }

// Both grids get the same columns, since mostraLinha fills either one. A cell opens on typing, on
// a double click or on the edit key, not on a single click.
void preparaGradeAjuste(QTableWidget* g) {
  g->setColumnCount(int(std::size(ColunasAjuste)));
  QStringList t;
  for (const ColunaAjuste& c : ColunasAjuste) t << QString::fromUtf8(c.Titulo);
  g->setHorizontalHeaderLabels(t);
  g->verticalHeader()->setVisible(false);
  g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                     QAbstractItemView::EditKeyPressed);
}

}  // namespace

void DefineImpressaoListagemAjuste(ImpressaoListagemAjuste Impressao) { impressaoListagem() = std::move(Impressao); }

// Also prints the transfer window's listing. Until a routine is registered through
// DefineImpressaoListagemAjuste the call does nothing.
void ImprimeListagemEstoque(const RelatorioAjuste& Relatorio, QWidget* Foco) {
  if (impressaoListagem()) impressaoListagem()(Relatorio, Foco);
}

// A marker file asks for the recount; the result tells whether one was started.
bool RecontaSePedidaAposAjuste() {
  const QString marca = CaminhoPrograma(QStringLiteral("\\sigaajuste.db"));
  if (!QFile::exists(marca)) return false;
  // Removed before the count starts, so one request leads to one count and a count that stops
  // halfway is not begun again at the next call.
  QFile::remove(marca);
  // This window outlives the function: it deletes itself on closing, hence the heap and no pointer
  // kept.
  auto* contagem = new TFrmContagemEstoque();
  contagem->setAttribute(Qt::WA_DeleteOnClose);
  contagem->MostraContagem(false, QString());
  contagem->BtSigaClick(nullptr);
  return true;
}

// Gives each of the three filter fields a list that drops when the field is entered. The handlers
// copy the field pointer and the names, because the table here ends with the function; the names
// are literals and stay valid.
void ListasDaCapturaAjuste(QLineEdit* Grupo, QLineEdit* SubGrupo, QLineEdit* Fornecedor) {
  const struct {
    QLineEdit* Campo;
    const char *Tabela, *Coluna;
  } listas[] = {{Grupo, "grupo", "descricao"}, {SubGrupo, "subgrupo", "descricao"}, {Fornecedor, "fornec", "fantasia"}};
  for (const auto& l : listas)
    kv::Eventos(l.Campo)->OnEnter = [campo = l.Campo, tabela = l.Tabela, coluna = l.Coluna](QObject*) {
      // The list opens under the field, at least 200 wide and eight field heights tall: a field
      // 150 wide and 25 high gets a list of 200 by 200.
      const QPoint p = campo->mapToGlobal(QPoint(0, campo->height()));
      MostraComboF3(QString::fromLatin1(tabela), QStringLiteral("rede"), QString::fromLatin1(coluna), QString(),
                    qMax(campo->width(), 200), p.x(), p.y(), campo->height() * 8, campo, false, nullptr, 0,
                    campo->nextInFocusChain());
    };
}

TEstoqueAjuste::TEstoqueAjuste(QWidget* owner) : TForm(owner, QStringLiteral("EstoqueAjuste")) {
  setupUi(this);
  SetBorderStyle(bsSizeable);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  LayoutAjuste->setStretchFactor(Pg, 1);  // the list takes the height the panels leave
  preparaGradeAjuste(DbgAjuste);
  preparaGradeAjuste(DbgEspecial);
  // The special page shows rows read by code; its cells are not edited, so cellChanged is
  // connected for DbgAjuste alone.
  DbgEspecial->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Progresso->SetForeColor(6569500);
  // Ties a button to a method of the form; the method pointer is copied into the handler, as
  // liga's own parameters are gone by the time of the click.
  const auto liga = [this](TButton* b, void (TEstoqueAjuste::*f)(QObject*)) {
    b->OnClick = [this, f](QObject* s) { (this->*f)(s); };
  };
  liga(AjusteSiga, &TEstoqueAjuste::AjusteSigaClick);
  liga(AjusteSaida, &TEstoqueAjuste::AjusteSaidaClick);
  liga(Incluir, &TEstoqueAjuste::IncluirClick);
  liga(Gravar, &TEstoqueAjuste::GravarClick);
  liga(Cancelar, &TEstoqueAjuste::CancelarClick);
  liga(Excluir, &TEstoqueAjuste::ExcluirClick);
  liga(Limpar, &TEstoqueAjuste::LimparClick);
  liga(CapturaSiga, &TEstoqueAjuste::CapturaSigaClick);
  liga(BuscaSiga, &TEstoqueAjuste::BuscaSigaClick);
  liga(Importar, &TEstoqueAjuste::ImportarClick);
  liga(ImpressaoSiga, &TEstoqueAjuste::ImpressaoSigaClick);
  liga(ImConfigSalvar, &TEstoqueAjuste::ImConfigSalvarClick);
  Captura->OnClick = [this](QObject*) {
    // All four panels are hidden before one is shown, so two are not open at once.
    escondePaineis();
    PnCaptura->setVisible(true);
    CapturaGrupo->setFocus();
  };
  ListasDaCapturaAjuste(CapturaGrupo, CapturaSubGrupo, CapturaFornecedor);
  // Keys and mouse moves in the window keep the idle timer from running out.
  kv::ReiniciaOciosoNaTela(this);
  Busca->OnClick = [this](QObject*) {
    escondePaineis();
    PnBusca->setVisible(true);
    BuscaCodigo->setFocus();
  };
  Preview->OnClick = [this](QObject*) {
    escondePaineis();
    PnImprimir->setVisible(true);
    CbTipoListagem->setFocus();
  };
  BtConfig->OnClick = [this](QObject*) {
    escondePaineis();
    // The layout as read is kept in layoutLido_ and handed to GravaLayoutContagem together with
    // the typed values.
    const LayoutContagem l = layoutLido_ = LeLayoutContagem();
    EdCodigoPosicao->setText(QString::number(l.CodigoPosicao));
    EdCodigoComprimento->setText(QString::number(l.CodigoComprimento));
    EdQtdePosicao->setText(QString::number(l.QtdePosicao));
    EdQtdeComprimento->setText(QString::number(l.QtdeComprimento));
    PnConfig->setVisible(true);
    EdCodigoPosicao->setFocus();
  };
  for (TButton* b : {CapturaSaida, BuscaSaida, ImpressaoSaida, ConfigSaida})
    b->OnClick = [this](QObject*) {
      escondePaineis();
      GradeAtual()->setFocus();
    };
  // Typing into one search field empties the others (the item range goes together).
  for (QLineEdit* e : {BuscaCodigo, BuscaNumero, BuscaDescricao, BuscaItemInicial, BuscaItemFinal})
    ligaSinalAjuste(e, &QLineEdit::textEdited, this, [this, e](const QString&) {
      // textEdited comes from the user's typing and not from clear(), so emptying the other fields
      // does not set off this handler again. The first and last item of a range do not empty each
      // other.
      const bool faixa = e == BuscaItemInicial || e == BuscaItemFinal;
      for (QLineEdit* o : {BuscaCodigo, BuscaNumero, BuscaDescricao, BuscaItemInicial, BuscaItemFinal})
        if (o != e && !(faixa && (o == BuscaItemInicial || o == BuscaItemFinal))) o->clear();
    });
  ligaSinalAjuste(DbgAjuste, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaMudou(l, c); });
  ligaSinalAjuste(DbgAjuste->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TituloClick(c); });
  ligaSinalAjuste(DbgEspecial->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int c) { TituloClick(c); });
  ligaSinalAjuste(Pg, &QTabWidget::currentChanged, this, [this](int) {
    // Each page reads the list again: a row being typed on "Padrão" is stored
    // first (its checks); refused, the page stays with the row as typed.
    if (Pg->currentWidget() != PgPadrao && !guardaPendente()) {
      // Going back to "Padrão" would fire currentChanged again; the blocker keeps this handler
      // from running inside itself and reloading over the typed row.
      const QSignalBlocker b(Pg);
      Pg->setCurrentWidget(PgPadrao);
      return;
    }
    // linhas_ changes its meaning with the page, so no pending index may survive the switch.
    pendente_ = -1;
    if (Pg->currentWidget() == PgPadrao) recarrega();
    else {
      // The special page starts empty and fills as codes are read by EdCodigoEnter.
      carrega({});
      EdCodigo->setFocus();
    }
  });
  ligaSinalAjuste(CbEmpresa, &QComboBox::currentTextChanged, this, [this](const QString&) { CbEmpresaChange(); });
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  FormCreate(this);
}

void TEstoqueAjuste::FormCreate(QObject*) { AjustaResolucao(this); }

QTableWidget* TEstoqueAjuste::GradeAtual() const {
  return Pg->currentWidget() == PgPadrao ? DbgAjuste : DbgEspecial;
}

// True lets the caller go on: nothing to tell, or "SIM" to a question. Any other notice gives
// false and puts the focus on the widget it names, or on the current grid.
bool TEstoqueAjuste::mostra(const AvisoAjuste& Aviso) {
  if (Aviso.Vazio()) return true;
  const QString r = MostraMensagem(Aviso.Texto, Aviso.Titulo, Aviso.Tipo, 0,
                                   Aviso.Tipo == u"?" ? clYellow : clRed, 0, 0);
  if (Aviso.Tipo == u"?") return r == u"SIM";
  if (QWidget* foco = Aviso.Foco.isEmpty() ? GradeAtual() : findChild<QWidget*>(Aviso.Foco)) foco->setFocus();
  return false;
}

// The bar shows while work remains: 49 of 50 shows it, 50 of 50 hides it. Events are processed so
// that it repaints, but user input is left out, so no click can start another action in the middle
// of a capture or a posting.
void TEstoqueAjuste::progresso(int Feitos, int Total) {
  Progresso->setVisible(Feitos < Total);
  Progresso->SetMaxValue(Total);
  Progresso->SetProgress(Feitos);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TEstoqueAjuste::escondePaineis() {
  for (QWidget* p : {static_cast<QWidget*>(PnCaptura), static_cast<QWidget*>(PnBusca),
                     static_cast<QWidget*>(PnImprimir), static_cast<QWidget*>(PnConfig)})
    p->setVisible(false);
}

// The recount is offered before the list is prepared and read. The tables must be prepared before
// EmpresaAjuste and recarrega use them.
void TEstoqueAjuste::MostraAjuste() {
  Pg->setCurrentWidget(PgPadrao);
  SetCaption(QStringLiteral(" Ajuste de Estoque"));
  if (MostraMensagem(
          sessao_.Apelido() + QStringLiteral(", se você vai ajustar o Estoque lembre antes de fazer a contagem "
                                             "para ter certeza do saldo do produto a ser ajustado. Deseja "
                                             "fazer a contagem agora ?"),
          QStringLiteral("Lembrete !!!"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM") {
    TFrmContagemEstoque contagem;
    contagem.BtSigaClick(nullptr);
  }
  PreparaTabelasAjuste(sessao_);
  ordem_ = QStringLiteral("codigo");
  // Filling the company box changes its text, which would otherwise run CbEmpresaChange.
  mostrando_ = true;
  PreencheComboSql(CbEmpresa, sessao_.Rede, QStringLiteral("empresa"), QStringLiteral("descricao"), QString(),
                   QString(), false, true);
  // A company given by EmpresaAjuste goes before the session's own, which serves when the first is
  // empty.
  const QString daLista = EmpresaAjuste(sessao_);
  CbEmpresa->setCurrentIndex(CbEmpresa->findText(daLista.isEmpty() ? sessao_.Empresa : daLista, Qt::MatchFixedString));
  // The starting point for CbEmpresaChange, which returns to this company when a change is
  // refused.
  empresaAnterior_ = CbEmpresa->currentText();
  mostrando_ = false;
  recarrega();
  DbgAjuste->setFocus();
  ShowModal();
}

// Replaces the rows of the current page and forgets the pending one without storing it; callers
// that must keep the change run guardaPendente first.
void TEstoqueAjuste::carrega(const QList<LinhaAjuste>& Linhas) {
  linhas_ = Linhas;
  pendente_ = -1;
  QTableWidget* g = GradeAtual();
  mostrando_ = true;
  g->setRowCount(int(linhas_.size()));
  mostrando_ = false;
  for (int i = 0; i < linhas_.size(); ++i) mostraLinha(i);
}

// Reads the full list in the order of ordem_, which also undoes an item range shown by the search.
// On the special page it does nothing, so the rows read there stay.
void TEstoqueAjuste::recarrega() {
  if (Pg->currentWidget() == PgPadrao) carrega(LinhasAjuste(sessao_, ordem_));
}

// Rewrites one row from linhas_, which is also how a refused text is taken back. It leaves
// mostrando_ false on return, so a caller cannot hold the flag set across this call.
void TEstoqueAjuste::mostraLinha(int Linha) {
  QTableWidget* g = GradeAtual();
  const LinhaAjuste& l = linhas_[Linha];
  // A row not stored yet has Recno 0 and shows no item number; the difference stays blank until a
  // desired balance was typed.
  const QStringList textos{l.Recno ? QString::number(l.Recno) : QString(),
                           l.Codigo,
                           l.Descricao,
                           l.CodigoFornecedor,
                           numeroAjusteTela(l.SaldoDesejado),
                           numeroAjusteTela(l.SaldoAtual),
                           l.TemDiferenca ? numeroAjusteTela(l.SaldoDiferenca) : QString()};
  mostrando_ = true;
  for (int c = 0; c < textos.size(); ++c) {
    auto* it = new QTableWidgetItem(textos[c]);
    // Columns not marked editable refuse typing, and on the special grid all of them do.
    if (!ColunasAjuste[c].Editavel || g == DbgEspecial) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (ColunasAjuste[c].Cinza) it->setBackground(QColor(Qt::lightGray));
    if (c >= ColDesejado) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(Linha, c, it);
  }
  mostrando_ = false;
}

// Takes a typed cell into linhas_ and marks the row as pending; nothing is stored here. Code and
// factory code look the product up and fill the row, while the desired balance computes the
// difference. A refused text is replaced by the row's former value before the message appears.
void TEstoqueAjuste::celulaMudou(int Linha, int Coluna) {
  if (mostrando_ || Linha < 0 || Linha >= linhas_.size()) return;
  if (pendente_ >= 0 && pendente_ != Linha && pendente_ < linhas_.size()) {
    // Another row typed while this one's change is pending: the pending row is
    // stored first, with its checks, as leaving a row stores it. Refused, the
    // text typed goes back and the pending row keeps its change on screen.
    const QString digitado = DbgAjuste->item(Linha, Coluna)->text();
    // Storing the pending row reads the list again and may move rows, so the index is not enough
    // to find this one later.
    const qint64 recno = linhas_[Linha].Recno;
    if (!guardaPendente()) {
      mostraLinha(Linha);
      return;
    }
    // The list read again: the row typed is found by its item number and takes
    // the text typed, as if typed now.
    for (int i = 0; i < linhas_.size(); ++i)
      if (recno && linhas_[i].Recno == recno) {
        // setText fires cellChanged and enters this method again, this time with no other row
        // pending, so the text goes through the normal checks. A row with Recno 0 has no number to
        // be found by and is skipped.
        DbgAjuste->setCurrentCell(i, Coluna);
        DbgAjuste->item(i, Coluna)->setText(digitado);
      }
    return;
  }
  // A reference: the assignments below change linhas_ itself, which gravaPendente later reads.
  LinhaAjuste& l = linhas_[Linha];
  const QString texto = DbgAjuste->item(Linha, Coluna)->text().trimmed();
  // Set before the lookups, so the row counts as pending even when the text is refused.
  pendente_ = Linha;
  // A row keeps the company it already has; the one in the box fills just an empty one, and the
  // product lookup uses the result.
  if (l.Empresa.isEmpty()) l.Empresa = CbEmpresa->currentText();
  if (Coluna == ColCodigo && !texto.isEmpty()) {
    const ProdutoAjuste p = ProdutoPorCodigoAjuste(sessao_, texto, l.Empresa);
    if (!p.Achou()) {
      // An inactive product also loses the code the row had before. The case is recognised by the
      // word "inativado" in the notice, so a change of that wording changes what happens here.
      if (p.Aviso.Texto.contains(QStringLiteral("inativado"))) l.Codigo.clear();
      mostraLinha(Linha);
      mostra(p.Aviso);
      return;
    }
    // The values of the product found replace the typed text, so the cell shows the code as the
    // lookup returned it.
    l.Codigo = p.Codigo;
    l.CodigoFornecedor = p.CodigoFornecedor;
    l.Descricao = p.Descricao;
    l.SaldoAtual = p.Saldo;
    l.Unidade = p.Unidade;
    mostraLinha(Linha);
    DbgAjuste->setCurrentCell(Linha, ColFabrica);
  } else if (Coluna == ColFabrica && !texto.isEmpty()) {
    // Same path as for the code, but searched by factory code; the cursor then skips to the
    // desired balance.
    const ProdutoAjuste p = ProdutoPorFabricaAjuste(sessao_, texto, l.Empresa);
    if (!p.Achou()) {
      mostraLinha(Linha);
      mostra(p.Aviso);
      return;
    }
    l.Codigo = p.Codigo;
    l.CodigoFornecedor = p.CodigoFornecedor;
    l.Descricao = p.Descricao;
    l.SaldoAtual = p.Saldo;
    l.Unidade = p.Unidade;
    mostraLinha(Linha);
    DbgAjuste->setCurrentCell(Linha, ColDesejado);
  } else if (Coluna == ColDesejado) {
    // An emptied cell counts as a desired balance of zero; more than four decimals are refused.
    LimitesNumero lim;
    lim.Casas = 4;
    const NumeroDigitado n = LeNumeroDigitado(texto.isEmpty() ? QStringLiteral("0") : texto, lim);
    if (!n.Valido) {
      mostraLinha(Linha);
      mostra({TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("Saldo Desejado"), n)});
      return;
    }
    l.SaldoDesejado = n.Valor;
    // Positive when stock must come in: desired 10 with 7.5 in stock gives 2.5, desired 5 gives
    // -2.5. gravaPendente picks the movement kind from this sign.
    l.SaldoDiferenca = n.Valor - l.SaldoAtual;
    l.TemDiferenca = true;
    mostraLinha(Linha);
  }
}

// True when nothing is left pending: no row was waiting, or it was stored or discarded. False
// leaves the row pending with its text on screen, and the caller must not reload.
bool TEstoqueAjuste::gravaPendente() {
  if (pendente_ < 0 || pendente_ >= linhas_.size()) return true;
  // The save works on a copy, so a refused one leaves the row in linhas_ as it was typed.
  LinhaAjuste l = linhas_[pendente_];
  const GravacaoAjuste g = GravaLinhaAjuste(sessao_, l, CbEmpresa->currentText(), [this](const LinhaAjuste& x) {
    // Called back by the save for the row's grade entry. A positive difference goes as "4", zero
    // or a negative one as "5"; the answer "0" makes the callback return false.
    TGradeLancamento grade(this);
    const ChamadaGrade c{x.Codigo, x.Codigo, x.Empresa, x.Codigo,
                         x.SaldoDiferenca > 0 ? QStringLiteral("4") : QStringLiteral("5"), QStringLiteral("ajuste"),
                         x.SaldoDesejado};
    return grade.AbrirCamposGrade(c) != u"0";
  });
  // A discarded row is no failure: the reload takes it off the screen and the caller goes on.
  if (g.Descartada) {
    pendente_ = -1;
    recarrega();
    return true;
  }
  if (!g.Gravada) {
    // A save can fail without a notice; then nothing is told, but the result is still false.
    if (!g.Aviso.Vazio()) {
      DbgAjuste->setCurrentCell(pendente_, 0);
      mostra(g.Aviso);
    }
    return false;
  }
  pendente_ = -1;
  recarrega();
  // The sort order may have moved the row, so the cursor finds it by its number and not by its old
  // index.
  for (int i = 0; i < linhas_.size(); ++i)
    if (linhas_[i].Recno == l.Recno) DbgAjuste->setCurrentCell(i, ColCodigo);
  return true;
}

// Used before actions that read the list again. Unlike gravaPendente, it does not try to store a
// row that has no description yet, so an empty new row does not hold the action up.
bool TEstoqueAjuste::guardaPendente() {
  if (pendente_ < 0 || pendente_ >= linhas_.size()) return true;
  if (linhas_[pendente_].Descricao.isEmpty()) {
    // A row that names no product yet is dropped, as its post drops it.
    pendente_ = -1;
    recarrega();
    return true;
  }
  return gravaPendente();
}

void TEstoqueAjuste::IncluirClick(QObject*) {
  // Without a valid company no row is added, since the new row takes the company from the box.
  if (!mostra(SemEmpresaAjuste(sessao_, CbEmpresa->currentText()))) return;
  if (!gravaPendente()) return;
  // Changing the page reloads the list, so it has to happen before the new row is appended or the
  // row would be wiped.
  Pg->setCurrentWidget(PgPadrao);
  LinhaAjuste l;
  l.Empresa = CbEmpresa->currentText();
  linhas_.append(l);
  mostrando_ = true;
  DbgAjuste->setRowCount(int(linhas_.size()));
  mostrando_ = false;
  mostraLinha(int(linhas_.size()) - 1);
  // The new row lives in memory alone, with Recno 0, until gravaPendente stores it; marking it
  // pending makes that happen.
  pendente_ = int(linhas_.size()) - 1;
  DbgAjuste->setCurrentCell(pendente_, ColCodigo);
  DbgAjuste->setFocus();
}

void TEstoqueAjuste::GravarClick(QObject*) { gravaPendente(); }

void TEstoqueAjuste::CancelarClick(QObject*) {
  // The change is dropped by reading the stored list again; a new row vanishes because it was
  // never stored.
  pendente_ = -1;
  recarrega();
  GradeAtual()->setFocus();
}

void TEstoqueAjuste::ExcluirClick(QObject*) {
  int r = GradeAtual()->currentRow();
  // Deleting another row than the one being typed stores that one first (its
  // checks; refused, nothing is deleted), so its change is not lost.
  if (pendente_ >= 0 && pendente_ != r && r >= 0 && r < linhas_.size()) {
    // The row to delete is remembered by number, because storing the pending one reloads the list
    // and may change its position.
    const qint64 recno = linhas_[r].Recno;
    if (!guardaPendente()) return;
    // Stays -1 when the row is not found again, and then nothing is asked or deleted.
    r = -1;
    for (int i = 0; i < linhas_.size(); ++i)
      if (recno && linhas_[i].Recno == recno) r = i;
    if (r >= 0) GradeAtual()->setCurrentCell(r, ColCodigo);
  }
  if (r >= 0 && r < linhas_.size() &&
      mostra({sessao_.Apelido() + QStringLiteral(", deseja Excluir este Registro ?"), QStringLiteral("Responda-me"),
              QStringLiteral("?")})) {
    // A row with Recno 0 was never stored; the reload alone removes it.
    if (linhas_[r].Recno) ExcluiLinhaAjuste(sessao_, linhas_[r]);
    recarrega();
  }
  GradeAtual()->setFocus();
}

void TEstoqueAjuste::LimparClick(QObject*) {
  if (mostra({sessao_.Apelido() + QStringLiteral(", deseja excluir todos os registros desse ajuste ?"),
              QStringLiteral("Responda-me"), QStringLiteral("?")})) {
    LimpaAjuste(sessao_);
    ordem_ = QStringLiteral("codigo");
    recarrega();
  }
  GradeAtual()->setFocus();
}

// Changes the program makes are ignored. When MudaEmpresaAjuste refuses, the box goes back to the
// last accepted company, with the flag set so that going back is not taken for another change.
void TEstoqueAjuste::CbEmpresaChange() {
  if (mostrando_) return;
  const AvisoAjuste a = MudaEmpresaAjuste(sessao_);
  if (!a.Vazio()) {
    mostrando_ = true;
    CbEmpresa->setCurrentIndex(CbEmpresa->findText(empresaAnterior_, Qt::MatchFixedString));
    mostrando_ = false;
    mostra(a);
    return;
  }
  empresaAnterior_ = CbEmpresa->currentText();
}

// Checks run from cheap to lasting: company, then the question about the filter, then storing the
// pending row, and only then the capture. Any refusal leaves the panel open with its filters.
void TEstoqueAjuste::CapturaSigaClick(QObject*) {
  const QString empresa = CbEmpresa->currentText();
  if (empresa.trimmed().isEmpty()) {
    mostra({sessao_.Apelido() + QStringLiteral(", você deve definir qual a empresa que quer fazer ajuste !!!"),
            QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("CbEmpresa")});
    return;
  }
  const FiltroCapturaAjuste f{CapturaGrupo->text(), CapturaSubGrupo->text(), CapturaFornecedor->text(),
                              CapturaDescricao->text()};
  if (!mostra(PerguntaCapturaAjuste(sessao_, f, empresa))) return;
  // The list is read again after the capture: a row being typed is stored first.
  if (!guardaPendente()) return;
  Screen->SetCursor(crHourGlass);
  CapturaAjuste(sessao_, f, empresa, [this](int a, int b) { progresso(a, b); });
  Screen->SetCursor(crDefault);
  Progresso->setVisible(false);
  PnCaptura->setVisible(false);
  recarrega();
  GradeAtual()->setFocus();
}

void TEstoqueAjuste::BuscaSigaClick(QObject*) {
  const BuscaAjuste b{BuscaNumero->text(), BuscaCodigo->text(), BuscaDescricao->text(), BuscaItemInicial->text(),
                      BuscaItemFinal->text()};
  // The search also receives the rows on show, and its result is either a range to load or the
  // index of a row in them.
  const ResultadoBuscaAjuste r = BuscaLinhaAjuste(sessao_, b, linhas_);
  if (!r.Aviso.Vazio()) {
    mostra(r.Aviso);
    return;
  }
  if (r.Faixa) {
    // The range is read from the list as stored: a row being typed is stored first.
    if (!guardaPendente()) return;
    // The grid now holds just this range; the next recarrega brings the whole list back.
    carrega(LinhasAjusteFaixa(sessao_, b.ItemInicial, b.ItemFinal));
  }
  else if (r.Linha >= 0) GradeAtual()->setCurrentCell(r.Linha, ColCodigo);
  PnBusca->setVisible(false);
  GradeAtual()->setFocus();
}

void TEstoqueAjuste::ImportarClick(QObject*) {
  // The list is read again after the import: a row being typed is stored first.
  if (!guardaPendente()) return;
  QStringList avisos;
  const AvisoAjuste a = ImportaContagem(sessao_, PastaPrograma, CbEmpresa->currentText(), &avisos);
  // A notice returned by the import stops here, before the messages about single lines and without
  // a reload.
  if (!a.Vazio()) {
    mostra(a);
    return;
  }
  // Each line left out is told on its own, as the import meets it.
  for (const QString& aviso : avisos) mostra({aviso});
  recarrega();
}

void TEstoqueAjuste::ImpressaoSigaClick(QObject*) {
  // Entry 1 lists shortages and entry 2 surpluses; any other index, including -1 for no choice,
  // gives the standard listing.
  const ListagemAjuste tipo = CbTipoListagem->currentIndex() == 1   ? ListagemAjuste::Falta
                              : CbTipoListagem->currentIndex() == 2 ? ListagemAjuste::Sobra
                                                                    : ListagemAjuste::Padrao;
  escondePaineis();
  // A row being typed is stored when it names a product, else dropped.
  if (!guardaPendente()) return;
  GradeAtual()->setFocus();
  // Collected after the pending row is stored, so its number is included; rows with Recno 0 are
  // left out. The item range comes from the search panel's fields.
  QList<qint64> naGrade;
  for (const LinhaAjuste& l : linhas_)
    if (l.Recno) naGrade << l.Recno;
  ImprimeListagemEstoque(MontaListagemAjuste(sessao_, tipo, BuscaItemInicial->text(), BuscaItemFinal->text(),
                                             Pg->currentWidget() == PgEspecial, SimboloMoeda, naGrade),
                         GradeAtual());
}

void TEstoqueAjuste::ImConfigSalvarClick(QObject*) {
  // A setting refused keeps the panel open, as typed, on its edit.
  if (!mostra(GravaLayoutContagem(sessao_, layoutLido_, EdCodigoPosicao->text(), EdCodigoComprimento->text(),
                                  EdQtdePosicao->text(), EdQtdeComprimento->text())))
    return;
  escondePaineis();
  GradeAtual()->setFocus();
}

// Reads one code and shows the list's rows for it. The match uses the code returned by
// LeCodigoAjuste, not the typed text, as the two may differ. The field is then emptied and focused
// for the next code; on a refusal the text stays.
void TEstoqueAjuste::EdCodigoEnter() {
  const QString texto = EdCodigo->text().trimmed();
  if (texto.isEmpty()) return;
  const LeituraAjuste r = LeCodigoAjuste(sessao_, texto, CbEmpresa->currentText());
  if (!mostra(r.Aviso)) return;
  QList<LinhaAjuste> mostradas;
  for (const LinhaAjuste& l : LinhasAjuste(sessao_))
    if (l.Codigo == r.Codigo) mostradas.append(l);
  carrega(mostradas);
  EdCodigo->clear();
  EdCodigo->setFocus();
}

// Sorting reloads the list and loses a pending change, so the user is asked first. On the special
// page the field is just remembered and takes effect when "Padrão" is read again.
void TEstoqueAjuste::TituloClick(int Coluna) {
  if (Coluna < 0 || Coluna >= int(std::size(ColunasAjuste))) return;
  const QString campo = QString::fromLatin1(ColunasAjuste[Coluna].Campo);
  if (pendente_ >= 0 &&
      !mostra({sessao_.Apelido() + QStringLiteral(", Atenção. você clicou no barra de títulos [") + campo +
                   QStringLiteral("] para ordenar por este campo porém você está no modo de alteração / incluão de "
                                  "itens, se o sistema ordenar pelo título que clicou os dados alterados serão "
                                  "perdidos, confirma operação ?"),
               QStringLiteral("Responda-me"), QStringLiteral("?")})) {
    GradeAtual()->setFocus();
    return;
  }
  ordem_ = campo;
  recarrega();
}

void TEstoqueAjuste::AjusteSigaClick(QObject*) {
  // A pending row without a description is left out of the posting; one that names a product must
  // be stored first, and a refusal stops the posting.
  if (pendente_ >= 0 && !linhas_[pendente_].Descricao.isEmpty() && !gravaPendente()) return;
  pendente_ = -1;
  Screen->SetCursor(crHourGlass);
  const AvisoAjuste r = PostaAjuste(sessao_, CbEmpresa->currentText(), [this](int a, int b) { progresso(a, b); });
  Screen->SetCursor(crDefault);
  Progresso->setVisible(false);
  // Success is recognised by these words in the notice, so PostaAjuste's message and this test
  // must change together. Success closes the window; anything else keeps it open and reads the
  // list again.
  const bool ok = r.Texto.contains(QStringLiteral("Realizado com Sucesso"));
  MostraMensagem(r.Texto, r.Titulo, r.Tipo, 0, ok ? clGreen : clRed, 0, 0);
  if (ok) AjusteSaidaClick(this);
  else recarrega();
}

// Leaves without storing or asking: a pending change is dropped.
void TEstoqueAjuste::AjusteSaidaClick(QObject*) {
  pendente_ = -1;
  escondePaineis();
  SetModalResult(mrCancel);
  Close();
}

// Here the grid counts as focused also while a cell editor inside it is open. The branches are
// tried in order, and a key they handle is set to 0 so that it goes no further.
void TEstoqueAjuste::FormKeyDown(QObject*, int& Key, TShiftState) {
  QWidget* foco = focusWidget();
  const bool naGrade = foco && (foco == DbgAjuste || DbgAjuste->isAncestorOf(foco));
  if (Key == VK_ESCAPE && (naGrade || foco == EdCodigo || foco == DbgEspecial || foco == CapturaDescricao)) {
    Key = 0;
    AjusteSaidaClick(this);
  } else if (Key == VK_RETURN && foco == EdCodigo) {
    Key = 0;
    EdCodigoEnter();
  } else if (Key == VK_RETURN && foco == CapturaDescricao) {
    Key = 0;
    CapturaSubGrupo->setFocus();
  } else if (naGrade && Key == VK_RETURN) {
    Key = 0;
    // The text being typed in a cell is taken before moving.
    const int l = DbgAjuste->currentRow(), c = DbgAjuste->currentColumn();
    // Setting the text runs celulaMudou, which may move the cursor itself, so the column is read
    // again below and not taken from c.
    if (auto* ed = qobject_cast<QLineEdit*>(foco); ed && l >= 0 && c >= 0 && DbgAjuste->item(l, c)) {
      DbgAjuste->item(l, c)->setText(ed->text());
      DbgAjuste->setFocus();
    }
    // A code accepted in column 1 has already moved the cursor to column 3, and one step more puts
    // it on the desired balance, column 4. From there Enter stores the row and opens a new one,
    // also when nothing was pending.
    if (DbgAjuste->currentColumn() < ColDesejado) {
      DbgAjuste->setCurrentCell(DbgAjuste->currentRow(), DbgAjuste->currentColumn() + 1);
    } else if (gravaPendente()) {
      IncluirClick(this);
    }
  } else if (naGrade && Key == VK_UP && pendente_ >= 0 && linhas_[pendente_].Recno == 0) {
    // Up on a new row that was never stored gives it up; on a stored row the key keeps its usual
    // effect.
    Key = 0;
    CancelarClick(this);
  } else if (naGrade && Key == VK_F3) {
    Key = 0;
    // An empty list gets a first row to receive the product. IncluirClick may be refused, which is
    // why the current row is checked next.
    if (linhas_.isEmpty()) IncluirClick(this);
    const int l = DbgAjuste->currentRow();
    if (l < 0) return;
    const QString empresa = CbEmpresa->currentText();
    // The help shows the chosen company's products that are not marked "N"; a null mark counts as
    // active.
    const QString filtro = empresa.isEmpty() ? QString()
                                             : QStringLiteral(" where Empresa=") + EntreAspas(empresa) +
                                                   QStringLiteral(" and (Ativo<>'N' or Ativo is null)");
    const QString codigo =
        AbreAjudaF3(QStringLiteral("Estoque"), QStringLiteral("rede"), QStringLiteral("Descricao"),
                    QStringLiteral("Saldo"), QStringLiteral("Codigo"), QStringLiteral("Descrição dos Produtos"), 450,
                    15, 25, 60, nullptr, QStringLiteral("Codigo"), filtro, nullptr);
    // The chosen code goes through celulaMudou as if typed, which fills in the product. With
    // nothing chosen the cell keeps its text, and the cursor still goes to the desired balance.
    if (!codigo.isEmpty()) DbgAjuste->item(l, ColCodigo)->setText(codigo);
    DbgAjuste->setCurrentCell(l, ColDesejado);
    DbgAjuste->setFocus();
  }
}
