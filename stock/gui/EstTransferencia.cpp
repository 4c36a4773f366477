/*
 * Prepares a list of products to move between two companies and posts the transfer. The capture
 * panel's companies and ticked filters go to CapturaTransferencia, and recarrega then reads the
 * list into linhas_, whose index is also the grid row. Edits go the other way: a typed suggestion,
 * a toggled mark or a chosen unit is handed over by the row's Recno, and the list is read again,
 * so the grid shows what was kept. While recarrega fills the grid, mostrando_ keeps those writes
 * from being taken for typing. MostraTransfere needs the lock first and gives it back after the
 * modal window ends.
 */
#include "stock/gui/EstTransferencia.h"

#include "common/gui/F3Combo.h"
#include "platform/gui/KvOciosoTela.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include "app/core/FrmVariaveis.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/gui/EstContagem.h"
#include "stock/gui/EstoqueAjuste.h"

namespace {

// Campo is the sort key a click on the column's header puts into ordem_.
struct ColunaTransferencia {
  const char* Titulo;
  const char* Campo;
};
// The order must match the texts built in recarrega and the fixed column numbers used below (2, 4,
// 9, 12 and 13). "Saldo" and "Mínimo" appear twice, first for the origin and then for the
// destination, so a column is told by its field and not by its caption.
constexpr ColunaTransferencia ColunasTransferencia[] = {
    {"Código", "codigo"},          {"Cód Fábrica", "codigofornecedor"}, {"Descrição", "descricao"},
    {"Fornecedor", "fornecedor"},  {"Und", "unidade"},                  {"R$ Custo", "precocusto"},
    {"Saldo", "saldoorigem"},      {"Mínimo", "minimoorigem"},          {"Disponivel", "disponivelorigem"},
    {"Transfere", "transfere"},    {"Saldo", "saldodestino"},           {"Mínimo", "minimodestino"},
    {"Qtde relac", "qtderelacionada"}, {"Sugestão", "sugestao"}};
// Index of "sugestao" in the table above, counted from 0; a column put in before it shifts this
// number.
constexpr int ColSugestao = 13;

// Shows up to four decimals, the same number sugestaoMudou accepts, so a stored suggestion is not
// cut on screen.
QString numeroTransferenciaTela(double v) { return FormatFloat(QStringLiteral("#,##0.####"), v); }

}  // namespace

TEstoqueTransferencia::TEstoqueTransferencia(QWidget* owner) : TForm(owner, QStringLiteral("EstoqueTransferencia")) {
  setupUi(this);
  SetBorderStyle(bsSizeable);
  KeyPreview = true;
  DbgOrigem->setColumnCount(int(std::size(ColunasTransferencia)));
  QStringList t;
  for (const ColunaTransferencia& c : ColunasTransferencia) t << QString::fromUtf8(c.Titulo);
  DbgOrigem->setHorizontalHeaderLabels(t);
  DbgOrigem->verticalHeader()->setVisible(false);
  LayoutAjuste->setStretchFactor(DbgOrigem, 1);  // the list takes the height the panels leave
  DbgOrigem->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  DbgOrigem->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  // Column 12 is the related quantity; the same test lets F3 choose a unit in FormKeyDown.
  DbgOrigem->setColumnHidden(12, !UnidadesRelacionadasEmUso());
  EdPeso->setText(QStringLiteral("0"));
  CapturarTransfere->OnClick = [this](QObject*) {
    PnEmpCap->setVisible(true);
    CkGrupo->setFocus();
  };
  SaidaCap->OnClick = [this](QObject*) { PnEmpCap->setVisible(false); };
  SigaCap->OnClick = [this](QObject* s) { SigaCapClick(s); };
  SigaTransfere->OnClick = [this](QObject* s) { SigaTransfereClick(s); };
  ExcluirTransfere->OnClick = [this](QObject* s) { ExcluirTransfereClick(s); };
  PreviewTransfere->OnClick = [this](QObject* s) { PreviewTransfereClick(s); };
  // Storing a suggestion is done by the cell's change, so this button just closes an open cell
  // editor through confirmaEdicao.
  SalvarTransfere->OnClick = [this](QObject*) {
    confirmaEdicao();
    DbgOrigem->setFocus();
  };
  SaidaTransfere->OnClick = [this](QObject* s) { SaidaTransfereClick(s); };
  // Ticks or clears a whole list; the marks are read when the capture starts, so nothing is
  // filtered yet.
  const auto todos = [](QListWidget* l, bool marca) {
    for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
  };
  BtGrupoTodos->OnClick = [this, todos](QObject*) { todos(CkGrupo, true); };
  BtGrupoNenhum->OnClick = [this, todos](QObject*) { todos(CkGrupo, false); };
  BtSubGrupoTodos->OnClick = [this, todos](QObject*) { todos(CkSubGrupo, true); };
  BtSubGrupoNenhum->OnClick = [this, todos](QObject*) { todos(CkSubGrupo, false); };
  BtFornecTodos->OnClick = [this, todos](QObject*) { todos(CkFornecedor, true); };
  BtFornecNenhum->OnClick = [this, todos](QObject*) { todos(CkFornecedor, false); };
  // cellChanged also fires for items the program sets, which is why sugestaoMudou tests
  // mostrando_.
  QObject::connect(DbgOrigem, &QTableWidget::cellChanged, this,
                   kv::protegido([this](int l, int c) { sugestaoMudou(l, c); }));
  // The column index is checked against the table before it picks the sort field; the list is then
  // read again in that order.
  QObject::connect(DbgOrigem->horizontalHeader(), &QHeaderView::sectionClicked, this, kv::protegido([this](int c) {
                     if (c < 0 || c >= int(std::size(ColunasTransferencia))) return;
                     ordem_ = QString::fromLatin1(ColunasTransferencia[c].Campo);
                     recarrega();
                   }));
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  // Entering the destination drops the list of the companies under it.
  kv::Eventos(CbDestino)->OnEnter = [this](QObject*) {
    if (CbDestino->isReadOnly()) return;
    const QPoint p = CbDestino->mapToGlobal(QPoint(0, CbDestino->height()));
    MostraComboF3(QStringLiteral("empresa"), QStringLiteral("rede"), QStringLiteral("descricao"), QString(),
                  qMax(CbDestino->width(), 200), p.x(), p.y(), CbDestino->height() * 8, CbDestino, true, nullptr, 0,
                  SigaTransfere);
  };
  // Keys and mouse moves in the window keep the idle timer from running out.
  kv::ReiniciaOciosoNaTela(this);
  FormCreate(this);
}

TEstoqueTransferencia::~TEstoqueTransferencia() = default;

void TEstoqueTransferencia::FormCreate(QObject*) { AjustaResolucao(this); }

// True means the caller may go on: there was nothing to tell, or a question was answered "SIM". A
// plain notice gives false after moving the focus to the widget it names, or to the grid when it
// names none.
bool TEstoqueTransferencia::mostra(const AvisoAjuste& Aviso) {
  if (Aviso.Vazio()) return true;
  const QString r =
      MostraMensagem(Aviso.Texto, Aviso.Titulo, Aviso.Tipo, 0, Aviso.Tipo == u"?" ? clYellow : clRed, 0, 0);
  if (Aviso.Tipo == u"?") return r == u"SIM";
  if (QWidget* foco = Aviso.Foco.isEmpty() ? static_cast<QWidget*>(DbgOrigem) : findChild<QWidget*>(Aviso.Foco))
    foco->setFocus();
  return false;
}

// The lock comes before the recount question and the reading of the list, so a refused workstation
// does neither. Libera runs after ShowModal returns, which keeps the lock held for as long as the
// window is open.
void TEstoqueTransferencia::MostraTransfere() {
  if (!mostra(trava_.Toma(sessao_))) return;
  if (mostra(
          {sessao_.Apelido() + QStringLiteral(", se você vai transferir produtos lembre antes de fazer a contagem para "
                                              "ter certeza do saldo do produto a ser transferido. Deseja fazer a "
                                              "contagem agora ?"),
           QStringLiteral("Lembrete !!!"), QStringLiteral("?")})) {
    // The count is started directly by its button handler, before the list is read, so the
    // balances shown come after it.
    TFrmContagemEstoque contagem;
    contagem.BtSigaClick(nullptr);
  }
  SetCaption(QStringLiteral(" Transferência de Produtos entre Filiais"));
  for (QComboBox* c : {CbCapOrigem, CbCapDestino})
    PreencheComboSql(c, sessao_.Rede, QStringLiteral("empresa"), QStringLiteral("descricao"), QString(), QString(),
                     true, true);
  PreencheListaDistintos(CkGrupo, sessao_.Rede, QStringLiteral("grupo"), QStringLiteral("descricao"), QString(), true);
  PreencheListaDistintos(CkSubGrupo, sessao_.Rede, QStringLiteral("subgrupo"), QStringLiteral("descricao"), QString(),
                         true);
  PreencheListaDistintos(CkFornecedor, sessao_.Rede, QStringLiteral("fornec"), QStringLiteral("fantasia"), QString(),
                         false);
  recarrega();
  ShowModal();
  trava_.Libera();
}

// Gives the texts of the ticked entries in list order; with none ticked the result is an empty
// list.
QStringList TEstoqueTransferencia::marcados(QListWidget* Lista) {
  QStringList r;
  for (int i = 0; i < Lista->count(); ++i)
    if (Lista->item(i)->checkState() == Qt::Checked) r << Lista->item(i)->text();
  return r;
}

// Replaces linhas_ and every cell, so item pointers and row positions taken before the call are no
// longer good. Callers that need the cursor on a row set it again afterwards.
void TEstoqueTransferencia::recarrega() {
  linhas_ = LinhasTransferencia(ordem_);
  mostrando_ = true;
  DbgOrigem->setRowCount(int(linhas_.size()));
  for (int i = 0; i < linhas_.size(); ++i) {
    const LinhaTransferencia& l = linhas_[i];
    // One text for each entry of ColunasTransferencia, in the same order. A related quantity of
    // zero or less is left blank instead of shown as 0.
    const QStringList textos{l.Codigo,
                             l.CodigoFornecedor,
                             l.Descricao,
                             l.Fornecedor,
                             l.Unidade,
                             FormatFloat(QStringLiteral("#,##0.00"), double(l.PrecoCusto)),
                             numeroTransferenciaTela(l.SaldoOrigem),
                             numeroTransferenciaTela(l.MinimoOrigem),
                             numeroTransferenciaTela(l.DisponivelOrigem),
                             l.Transfere,
                             numeroTransferenciaTela(l.SaldoDestino),
                             numeroTransferenciaTela(l.MinimoDestino),
                             l.QtdeRelacionada > 0 ? numeroTransferenciaTela(l.QtdeRelacionada) : QString(),
                             numeroTransferenciaTela(l.Sugestao)};
    for (int c = 0; c < textos.size(); ++c) {
      auto* it = new QTableWidgetItem(textos[c]);
      // The suggestion is the one column left editable; the others turn grey and lose the editable
      // flag.
      if (c != ColSugestao) {
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        it->setBackground(QColor(Qt::lightGray));
      }
      // Rows not marked "S" for transfer are written in red; the space bar toggles the mark.
      if (l.Transfere != u"S") it->setForeground(QColor(Qt::red));
      DbgOrigem->setItem(i, c, it);
    }
  }
  mostrando_ = false;
  EdPeso->setText(numeroTransferenciaTela(PesoTransferencia()));
}

// Stores a typed suggestion. The reload comes in both cases: after a refusal it puts the stored
// value back over the typed text, after a change it also renews the weight. The message waits
// until the end, so the grid is already right when the user reads it.
void TEstoqueTransferencia::sugestaoMudou(int Linha, int Coluna) {
  if (mostrando_ || Coluna != ColSugestao || Linha < 0 || Linha >= linhas_.size()) return;
  LimitesNumero lim;
  // At most four decimals are taken; a number refused here never reaches AlteraSugestao and its
  // reason becomes the notice.
  lim.Casas = 4;
  const NumeroDigitado n = LeNumeroDigitado(DbgOrigem->item(Linha, Coluna)->text().trimmed(), lim);
  const AvisoAjuste a = n.Valido ? AlteraSugestao(sessao_, linhas_[Linha].Recno, n.Valor)
                                 : AvisoAjuste{TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("Sugestão"), n)};
  recarrega();
  DbgOrigem->setCurrentCell(Linha, ColSugestao);
  mostra(a);
}

void TEstoqueTransferencia::SigaCapClick(QObject*) {
  FiltroTransferencia f;
  f.Origem = CbCapOrigem->currentText();
  f.Destino = CbCapDestino->currentText();
  // The pair of companies is checked before the filters are read; on refusal the panel stays open
  // with its marks.
  if (!mostra(ValidaEmpresasCaptura(sessao_, f.Origem, f.Destino))) return;
  f.Grupos = marcados(CkGrupo);
  f.SubGrupos = marcados(CkSubGrupo);
  f.Fornecedores = marcados(CkFornecedor);
  MostraAlerta(QStringLiteral("Criando Arquivo de Transferência"));
  CapturaTransferencia(f);
  MostraAlerta(QString());
  PnEmpCap->setVisible(false);
  // The captured pair is copied to the main panel, because posting, printing and the unit chooser
  // take the companies from there.
  CbOrigem->setText(f.Origem);
  CbDestino->setText(f.Destino);
  // A sort chosen by a header click does not carry over to a newly captured list.
  ordem_.clear();
  recarrega();
  DbgOrigem->setFocus();
}

// Whether the transfer was posted is told by the numbers it returns, not by the notice: with none,
// the notice is shown as a refusal. The list is read again either way.
void TEstoqueTransferencia::SigaTransfereClick(QObject*) {
  QStringList numeros;
  const AvisoAjuste r = EfetivaTransferencia(sessao_, CbOrigem->text(), CbDestino->text(), &numeros);
  if (numeros.isEmpty()) {
    mostra(r);
    recarrega();
    return;
  }
  MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, 32768, 0, 0);
  recarrega();
}

void TEstoqueTransferencia::ExcluirTransfereClick(QObject*) {
  const int r = DbgOrigem->currentRow();
  // With no row selected currentRow is -1, and the question is not even asked.
  if (r >= 0 && r < linhas_.size() &&
      mostra({sessao_.Apelido() + QStringLiteral(", Deseja Excluir este Registro ?"), QStringLiteral("Responda-me"),
              QStringLiteral("?")})) {
    ExcluiLinhaTransferencia(linhas_[r].Recno);
    recarrega();
  }
}

// Puts the text of an open cell editor into its item, which fires cellChanged and so runs
// sugestaoMudou. Without an editor inside the grid it does nothing.
void TEstoqueTransferencia::confirmaEdicao() {
  QWidget* foco = focusWidget();
  const int l = DbgOrigem->currentRow(), c = DbgOrigem->currentColumn();
  if (auto* ed = qobject_cast<QLineEdit*>(foco); ed && DbgOrigem->isAncestorOf(ed) && l >= 0 && c >= 0 &&
                                                 DbgOrigem->item(l, c)) {
    // The text is read first because moving the focus closes the editor. The item is looked up
    // again after that, since a reload in between replaces the items.
    const QString texto = ed->text();
    DbgOrigem->setFocus();
    DbgOrigem->item(l, c)->setText(texto);
  }
}

void TEstoqueTransferencia::PreviewTransfereClick(QObject*) {
  // The listing is not built from the grid, so a suggestion still being typed has to be stored
  // first to appear in it.
  confirmaEdicao();
  DbgOrigem->setFocus();
  ImprimeListagemEstoque(ListagemTransferencia(CbOrigem->text(), CbDestino->text(), SimboloMoeda), DbgOrigem);
}

void TEstoqueTransferencia::SaidaTransfereClick(QObject*) {
  PnEmpCap->setVisible(false);
  // Ends the modal loop, after which MostraTransfere releases the lock.
  SetModalResult(mrCancel);
  Close();
}

// Keys act by where the focus is: on the grid itself Enter leaves the window, but inside a cell
// editor it confirms the typed text. A handled key is set to 0 so that it goes no further.
void TEstoqueTransferencia::FormKeyDown(QObject*, int& Key, TShiftState) {
  QWidget* foco = focusWidget();
  const bool naGrade = foco == DbgOrigem;  // not while a cell is being typed
  if (naGrade && (Key == VK_ESCAPE || Key == VK_RETURN)) {
    Key = 0;
    SaidaTransfereClick(this);
  } else if (naGrade && Key == VK_SPACE) {
    Key = 0;
    const int r = DbgOrigem->currentRow();
    if (r >= 0 && r < linhas_.size()) {
      AlternaTransfere(linhas_[r].Recno);
      recarrega();
      // The reload may lose the cursor; it goes back to the "Transfere" column (9) of the same
      // row, so pressing space again undoes the toggle.
      DbgOrigem->setCurrentCell(r, 9);
    }
  } else if (naGrade && Key == VK_F3 && UnidadesRelacionadasEmUso() && DbgOrigem->currentColumn() == 4) {
    Key = 0;
    const int r = DbgOrigem->currentRow();
    // F3 works on the unit column (4) and needs a current row within the list.
    if (r < 0 || r >= linhas_.size()) return;
    // The row is the origin's product (its number): the chooser shows its
    // units. The product's code is no box's barcode, and given as one it
    // found no unit.
    const EscolhaUnidadeRelacionada escolhida =
        EscolheUnidade(QString::number(linhas_[r].Recno), QString(), QString(), CbOrigem->text());
    if (escolhida.Unidade.isEmpty()) {
      mostra({sessao_.Apelido() + QStringLiteral(", este item não tem unidade relacionada!")});
      return;
    }
    // The unit and its quantity are stored together; the list is read again before the notice is
    // shown, as for a typed suggestion.
    const AvisoAjuste a =
        DefineUnidadeTransferencia(sessao_, linhas_[r].Recno, escolhida.Unidade, escolhida.QtdeRelacionada);
    recarrega();
    mostra(a);
  } else if (foco && DbgOrigem->isAncestorOf(foco) && Key == VK_RETURN) {
    Key = 0;
    confirmaEdicao();
  }
}
