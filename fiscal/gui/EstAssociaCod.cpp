/*
 * Runs the modal grid in which the items of one supplier's note are matched to stock codes, units
 * and prices. AssociarProdutos sets the filter and the permitted units, shows the rows and reads
 * Resultado once the window closes. An edit goes from celulaEditada into linhas_, through
 * gravaLinha to the database, and releLinhas then reads the rows back. The grid, linhas_ and
 * lidas_ share one row index, so they have to be replaced together. While preenchendo_ is set,
 * cell changes made by the program are not taken for typing.
 */
#include "fiscal/gui/EstAssociaCod.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>

#include "common/gui/DireitosDoPrograma.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "fiscal/nfe/NfePreviaDanfe.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "common/gui/F3Sql.h"
#include "products/EstCadFiltro.h"
#include "products/gui/EstCad.h"
#include "stock/UntFuncoesEstoque.h"
#include "tables/gui/Tabelas.h"

namespace {
void cliqueAssoc(QWidget* w, kv::NotifyEvent f) { kv::Eventos(w)->OnClick = std::move(f); }

// The grid's columns the keys act on.
constexpr int kColunaCfopAssoc = 5, kColunaCodigoAssoc = 8, kColunaUnidadeAssoc = 9, kColunaQtdeRelacionadaAssoc = 11;

// The unit of a row is picked from the units the rows may take, never typed.
class DelegadoUnidadeAssociacao : public QStyledItemDelegate {
public:
  DelegadoUnidadeAssociacao(const QStringList* unidades, QObject* pai) : QStyledItemDelegate(pai), unidades_(unidades) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("CbUnidadeAssociacao"));
    c->addItems(*unidades_);
    return c;
  }
  void setEditorData(QWidget* e, const QModelIndex& i) const override {
    auto* c = static_cast<QComboBox*>(e);
    // The match ignores case, so a stored "un" selects "UN"; a text that is not in the list
    // preselects the first entry.
    const int k = c->findText(i.data().toString(), Qt::MatchFixedString);
    c->setCurrentIndex(k >= 0 ? k : 0);
  }
  void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override {
    m->setData(i, static_cast<QComboBox*>(e)->currentText());
  }

private:
  // Points at the form's own list rather than at a copy, so an editor opened after the units were
  // read again offers the new ones; the list must outlive the editors.
  const QStringList* unidades_;
};

// A function-local static, built on first use: one handler serves every instance of the form, it
// is empty until DefineListaProdutosAssociacao is called, and a later call replaces it.
ListaProdutosAssociacao& listaProdutosAssociacao() {
  static ListaProdutosAssociacao l;
  return l;
}
}  // namespace

void DefineListaProdutosAssociacao(ListaProdutosAssociacao Lista) { listaProdutosAssociacao() = std::move(Lista); }

TFormAssociaCod::TFormAssociaCod(TZConnection* rede, const QString& apelido, QWidget* owner)
    : TForm(owner, QStringLiteral("FormAssociaCod")), rede_(rede), apelido_(apelido) {
  setupUi(this);
  setObjectName(QStringLiteral("FormAssociaCod"));
  SetPosition(poScreenCenter);
  const auto& cols = nfeassocia::ColunasAssociacao();
  DbGridProdutos->setColumnCount(int(cols.size()));
  QStringList titulos;
  for (const auto& c : cols) titulos << QString::fromUtf8(c.Titulo);
  DbGridProdutos->setHorizontalHeaderLabels(titulos);
  DbGridProdutos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The related quantity is offered only where the shop uses related units.
  DbGridProdutos->setColumnHidden(kColunaQtdeRelacionadaAssoc, !UnidadesRelacionadasEmUso());
  // cellChanged also fires when the program sets a cell's text, colour or font, so code that
  // writes cells has to set preenchendo_ first.
  connect(DbGridProdutos, &QTableWidget::cellChanged, this,
          [this](int l, int c) { kv::guarded([&] { celulaEditada(l, c); }); });
  cliqueAssoc(BtConcluir, [this](QObject* s) { BtConcluirClick(s); });
  // Resultado is set before Close because AssociarProdutos reads it as soon as ShowModal returns,
  // and only "SIGA" counts as concluded there.
  cliqueAssoc(BtSaida, [this](QObject*) {
    Resultado = QStringLiteral("ABORTAR");
    Close();
  });
  // Writes nothing itself: moving the current cell makes Qt commit an editor still open on the old
  // one, and that commit reaches celulaEditada, which saves the row.
  cliqueAssoc(BtSalvar, [this](QObject*) { DbGridProdutos->setCurrentCell(DbGridProdutos->currentRow(), 0); });
  cliqueAssoc(BtEditar, [this](QObject* s) { BtEditarClick(s); });
  cliqueAssoc(BtnCombinarEntrada, [](QObject*) { (new TTabelasAdmin())->EditarRelacaoEntradaXML(QStringLiteral("M")); });
  cliqueAssoc(btnVisualizarNfe, [this](QObject* s) { btnVisualizarNfeClick(s); });
  btnVisualizarNfe->setEnabled(false);
  // The user starts on the first row's stock code.
  OnShow = [this](QObject*) {
    DbGridProdutos->setFocus();
    if (DbGridProdutos->rowCount() > 0) DbGridProdutos->setCurrentCell(0, 8);
  };
  // A view does not take ownership of a column's delegate, so the grid is passed as its parent to
  // have it deleted with the grid.
  DbGridProdutos->setItemDelegateForColumn(kColunaUnidadeAssoc, new DelegadoUnidadeAssociacao(&unidades_, DbGridProdutos));
  kv::Eventos(DbGridProdutos)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DbGridProdutosKeyDown(s, k, sh); };
  // The units offered are read again whenever the grid is entered.
  kv::Eventos(DbGridProdutos)->OnEnter = [this](QObject*) {
    unidades_ = nfeassocia::UnidadesPermitidas(rede_, ignoraUnidadeRelacionada_);
  };
  // Lets the form's key handler see Esc while the grid has the focus; the handler clears the key
  // so that it goes no further.
  KeyPreview = true;
  OnKeyPress = [this](QObject*, QChar& k) {
    if (k == QChar(27)) {
      k = QChar();
      Resultado = QStringLiteral("ABORTAR");
      Close();
    }
  };
  AjustaResolucao(this);
}

// Rebuilds the whole grid from a new read. linhas_ and lidas_ start out equal, so whatever differs
// between them later is an edit to be saved.
void TFormAssociaCod::MostraLinhas() {
  linhas_ = lidas_ = nfeassocia::LinhasAssociacao(rede_, filtro_);
  // Set before the first setItem, which fires cellChanged; without it, filling the grid would save
  // and read back the rows cell by cell.
  preenchendo_ = true;
  DbGridProdutos->setRowCount(int(linhas_.size()));
  const auto& cols = nfeassocia::ColunasAssociacao();
  for (int i = 0; i < linhas_.size(); ++i) {
    for (int c = 0; c < int(cols.size()); ++c) {
      auto* it = new QTableWidgetItem(nfeassocia::TextoDaCelula(linhas_[i], c));
      if (!cols[size_t(c)].Editavel) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
      DbGridProdutos->setItem(i, c, it);
    }
    pintaLinha(i);
  }
  preenchendo_ = false;
}

void TFormAssociaCod::pintaLinha(int i) {
  // The earlier value is kept because MostraLinhas calls this with the flag already on. Setting it
  // to false at the end would let the next setItem of that loop pass for typing.
  const bool antes = preenchendo_;
  preenchendo_ = true;
  for (int c = 0; c < DbGridProdutos->columnCount(); ++c) {
    QTableWidgetItem* it = DbGridProdutos->item(i, c);
    if (!it) continue;
    it->setText(nfeassocia::TextoDaCelula(linhas_[i], c));
    const nfeassocia::CorCelula cor = nfeassocia::CorDaCelulaAssociacao(linhas_[i], c, i % 2 == 1);
    // An invalid colour means the cell has none of its own. The brush is then reset, so that the
    // colour of an earlier painting does not stay on a row whose state has changed.
    it->setBackground(cor.Fundo.isValid() ? QBrush(cor.Fundo) : QBrush());
    it->setForeground(cor.Texto.isValid() ? QBrush(cor.Texto) : QBrush(Qt::black));
    QFont f = it->font();
    f.setBold(cor.Negrito);
    it->setFont(f);
  }
  if (linhas_[i].Relacao == 1)
    if (QTableWidgetItem* it = DbGridProdutos->item(i, 0)) it->setToolTip(QStringLiteral("Relacionado a regra"));
  preenchendo_ = antes;
}

void TFormAssociaCod::vaiPara(int l, int c) {
  DbGridProdutos->setCurrentCell(l, c);
  DbGridProdutos->setFocus();
}

// Takes one typed cell into linhas_, saves the row and shows it as stored. A refused value is not
// written: the reread puts the old text back and the cell is selected again.
void TFormAssociaCod::celulaEditada(int i, int c) {
  if (preenchendo_ || i < 0 || i >= linhas_.size()) return;
  nfeassocia::LinhaAssociacao& l = linhas_[i];
  const QString t = DbGridProdutos->item(i, c)->text().trimmed();
  // Changes campo only when the text is accepted, so a refusal leaves the row's value alone. An
  // empty cell counts as 0. The limit casas is 4 for the related quantity and 2 for the sale
  // price.
  const auto numero = [&](double& campo, const char* rotulo, int casas) {
    LimitesNumero lim;
    lim.Casas = casas;
    const NumeroDigitado n = LeNumeroDigitado(t.isEmpty() ? QStringLiteral("0") : t, lim);
    if (!n.Valido) {
      MostraMensagem(TextoNumeroRecusado(apelido_, QString::fromUtf8(rotulo), n), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clBlack, 0, 0);
      return false;
    }
    campo = n.Valor;
    return true;
  };
  bool ok = true;
  // The case numbers are positions in ColunasAssociacao, as are the kColuna constants and the 8, 9
  // and 14 used to place the cursor; a column moved or inserted there needs all of them adjusted.
  switch (c) {
    case 2: l.Cean = t; break;
    case 3: l.DescricaoFornec = t; break;
    case 4: l.Cst = t; break;
    case 5: l.Cfop = t; break;
    case 6: l.Ncm = t; break;
    case 8:
      l.Codigo = t;
      break;
    case 9:
      if (!nfeassocia::UnidadeValida(t, unidades_)) {
        MostraMensagem(apelido_ + QStringLiteral(" [") + t +
                           QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando e escolhendo "
                                          "entre as opções disponíveis !!!"),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
        ok = false;
      } else {
        // Kept in capitals whatever the case of the chosen entry: "cx" becomes "CX".
        l.Unidade = t.toUpper();
      }
      break;
    case 11: ok = numero(l.QtdeRelacionada, "Qtde Relacionada", 4); break;
    case 14: ok = numero(l.PrecoVenda, "R$ Venda", 2); break;
    default: break;
  }
  // A typed code takes its own path, which does its own save and reread, hence the return. A
  // cleared code goes through the plain save below and leaves unit and price as they are.
  if (ok && c == kColunaCodigoAssoc && !t.isEmpty()) {
    aplicaProduto(i);
    return;
  }
  // The save has to come before the reread, because releLinhas replaces linhas_ and would discard
  // the edit. After a refusal that is just what is wanted.
  if (ok) gravaLinha(i);
  releLinhas(i);
  if (!ok) vaiPara(i, c);
}

// Gives gravaLinha the last read copy of a row to compare with. The index alone is not enough:
// when the Recno differs, the copy belongs to another record, and nullptr is returned instead.
const nfeassocia::LinhaAssociacao* TFormAssociaCod::lida(int i) const {
  return i >= 0 && i < lidas_.size() && i < linhas_.size() && lidas_[i].Recno == linhas_[i].Recno ? &lidas_[i]
                                                                                                    : nullptr;
}

void TFormAssociaCod::releLinhas(int i) {
  const QList<nfeassocia::LinhaAssociacao> agora = nfeassocia::LinhasAssociacao(rede_, filtro_);
  // The rows count as the same only with equal length and the same Recno at each position. If the
  // grid shows 10, 11, 12 and the read gives 10, 12 or 10, 12, 11, it is rebuilt.
  bool mesmas = agora.size() == linhas_.size();
  for (int k = 0; mesmas && k < agora.size(); ++k) mesmas = agora[k].Recno == linhas_[k].Recno;
  // Another workstation opening another note of the supplier rebuilt the code's
  // rows: the grid's rows are no longer the list's, so the whole grid is shown
  // again (a cell typed on a row shown as it was would reach another row, or none).
  if (!mesmas) {
    MostraLinhas();
    return;
  }
  // Both lists take the new read. If lidas_ stayed behind, a value changed at another workstation
  // would look like an edit of this user at the next save.
  linhas_ = lidas_ = agora;
  if (i >= 0) pintaLinha(i);
}

// Tells the user when the write fails but leaves linhas_ untouched, so its callers follow it with
// releLinhas, which drops a row that no longer exists.
void TFormAssociaCod::gravaLinha(int i) {
  if (!nfeassocia::GravaLinha(rede_, linhas_[i], lida(i)))
    MostraMensagem(nfeassocia::TextoLinhaRemovida(apelido_, linhas_[i]), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
}

// Completes a row whose Codigo has just been set, by typing or by F3. When the row's company has
// no such product, only the code is saved, and unit, price and quantity stay as they were.
void TFormAssociaCod::aplicaProduto(int i) {
  // A reference into linhas_, which releLinhas replaces below, so it must not be used after that
  // call.
  nfeassocia::LinhaAssociacao& l = linhas_[i];
  const QStringList p = nfetela::sql::Linha(
      rede_, QStringLiteral("select recno,unidade,precovenda from estoque where codigo=:c and empresa=:e limit 1"),
      {{QStringLiteral("c"), l.Codigo}, {QStringLiteral("e"), l.Empresa}});
  if (!p.isEmpty()) {
    l.Unidade = p.value(1);
    l.PrecoVenda = nfeassocia::NumeroDoBanco(p.value(2));
    if (UnidadesRelacionadasEmUso() && !ignoraUnidadeRelacionada_) {
      const EscolhaUnidadeRelacionada e = EscolheUnidade(
          p.value(0), QString(), ColunaPrecoAtual.isEmpty() ? QStringLiteral("1") : ColunaPrecoAtual, l.Empresa);
      // A blank choice keeps the product's own unit set above, while the related quantity is taken
      // from the answer in either case.
      if (!e.Unidade.trimmed().isEmpty()) l.Unidade = e.Unidade;
      l.QtdeRelacionada = e.QtdeRelacionada;
    }
  }
  gravaLinha(i);
  releLinhas(i);
  // Goes to the unit, column 9, which is the next thing to confirm after the code.
  vaiPara(i, kColunaCodigoAssoc + 1);
}

// Moves right within the same row and wraps to column 0 after the last one. With the related
// quantity hidden, column 10 leads to 12. Stopping at 0 ends the loop even if that column were
// hidden.
void TFormAssociaCod::proximaColuna() {
  const int l = DbGridProdutos->currentRow(), total = DbGridProdutos->columnCount();
  int c = DbGridProdutos->currentColumn();
  do {
    c = c + 1 < total ? c + 1 : 0;
  } while (c != 0 && DbGridProdutos->isColumnHidden(c));
  vaiPara(l, c);
}

void TFormAssociaCod::DbGridProdutosKeyDown(QObject*, int& k, TShiftState) {
  const int i = DbGridProdutos->currentRow(), c = DbGridProdutos->currentColumn();
  if (i < 0 || i >= linhas_.size()) return;
  // A key typed in a cell's editor belongs to the editor (Enter ends the cell).
  const bool naGrade = QApplication::focusWidget() == DbGridProdutos;
  if (k == VK_RETURN && naGrade) {
    // Clearing the key marks it as handled, so the grid does not act on the same Enter.
    k = 0;
    proximaColuna();
    return;
  }
  if (k != VK_F3 || (c != kColunaCodigoAssoc && c != kColunaCfopAssoc)) return;
  k = 0;
  // A cell being typed ends before the lookup.
  if (!naGrade) DbGridProdutos->setFocus();
  // Taken only now: ending the editor above can run celulaEditada, which assigns linhas_ anew and
  // would leave an earlier reference dangling.
  nfeassocia::LinhaAssociacao& l = linhas_[i];
  if (c == kColunaCfopAssoc) {
    const QString natureza =
        AbreAjudaF3(QStringLiteral("Natureza"), QStringLiteral("rede"), QStringLiteral("Codigo"),
                    QStringLiteral("Descricao"), QString(), QStringLiteral("Natureza da Operação"), 20, 75, 0, 450,
                    nullptr, QStringLiteral("Codigo"), QString(), nullptr, QString(), true, QStringLiteral("Natureza"),
                    QStringLiteral("vernatureza"));
    // A lookup closed without a choice keeps the row's Cfop and saves nothing; the cursor moves on
    // to the next column in both cases.
    if (!natureza.trimmed().isEmpty()) {
      l.Cfop = natureza.trimmed();
      gravaLinha(i);
      releLinhas(i);
    }
    vaiPara(i, c);
    proximaColuna();
    return;
  }
  const ListaProdutosAssociacao lista = listaProdutosAssociacao();
  if (!lista) return;
  // The condition asks the list to leave out products of the type "Serviço".
  const QString codigo = lista(this, l.Empresa, QStringLiteral("tipoproduto<>'Serviço'")).trimmed();
  if (codigo.isEmpty()) {
    vaiPara(i, c);
    return;
  }
  l.Codigo = codigo;
  aplicaProduto(i);
}

// Passed to CadastraFaltantes as its callback, so it runs in the middle of the registration and
// returns only when the user has closed the register.
void TFormAssociaCod::CompletaNoCadastro(const QString& codigo, const QString& empresa) {
  // The register of the menu, if open, stays the program's register afterwards.
  const QPointer<TEstoqueCadastro> doMenu = EstoqueCadastro;
  const QPointer<TEstoqueCadastro> cad = new TEstoqueCadastro();
  cad->ModoImportacao = true;
  for (QWidget* b : {static_cast<QWidget*>(cad->BtEstoqueClonar), static_cast<QWidget*>(cad->Preview),
                     static_cast<QWidget*>(cad->BtExcluir), static_cast<QWidget*>(cad->BtConfig),
                     static_cast<QWidget*>(cad->BtIncluir), static_cast<QWidget*>(cad->BtFiltro)})
    b->setEnabled(false);
  // The list holds the new product alone: its code, in its company.
  cad->CodigoFiltro->setText(codigo);
  cad->ComoFiltrar->setCurrentIndex(cad->ComoFiltrar->findText(QStringLiteral("Exatamente Igual")));
  // The ticks are touched only when the company is in the list. Otherwise the loop would untick
  // every company and leave the filter with none.
  bool daLista = false;
  for (int e = 0; e < cad->CbEmpresaEstoque->count(); ++e)
    daLista = daLista || cad->CbEmpresaEstoque->item(e)->text() == empresa;
  if (daLista)
    for (int e = 0; e < cad->CbEmpresaEstoque->count(); ++e)
      cad->CbEmpresaEstoque->item(e)->setCheckState(cad->CbEmpresaEstoque->item(e)->text() == empresa ? Qt::Checked
                                                                                                      : Qt::Unchecked);
  // Built from the register's controls, so the code, the comparison and the company have to be set
  // before this point.
  const FiltroComposto f = ComporFiltro(cad->ValoresDoFiltro(), cad->ColunaOrdem);
  cad->DefineCondicaoFiltro(f.Condicao);
  cad->ResumoFiltro = f.Resumo;
  cad->ShowModal();
  // Closed, the register frees itself.
  if (cad) cad->Release();
  // Put back only if the menu's register still exists and nothing else has taken the global;
  // doMenu turns null by itself when that window is destroyed.
  if (doMenu && !EstoqueCadastro) EstoqueCadastro = doMenu;
  BringToFront();
}

// Failures to open, read or preview the file share the message at the end, with erro carrying the
// reason; a preview that succeeds returns before it.
void TFormAssociaCod::btnVisualizarNfeClick(QObject*) {
  QFile f(ArquivoXml);
  QString erro;
  if (!f.open(QIODevice::ReadOnly)) erro = QStringLiteral("Não foi possível ler o arquivo ") + ArquivoXml;
  else {
    // Bounded before it is read, as the purchase entry reads it.
    const QByteArray bytes = nfeentrada::LeArquivoXmlCompra(f, &erro);
    if (erro.isEmpty() && nfetela::PreviaDanfeXml(QString::fromUtf8(bytes), this, &erro)) return;
  }
  MostraMensagem(apelido_ + QStringLiteral(", o DANFE não pode ser visualizado: ") + erro, QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0);
}

void TFormAssociaCod::BtEditarClick(QObject*) {
  SetWindowState(wsMinimized);
  kv::guarded([] { (new TTabelasAdmin())->EditarCodOrigFornec(QStringLiteral("M")); });
  SetWindowState(wsMaximized);
  BringToFront();
  // A full rebuild rather than releLinhas, which repaints a single row, while the table just
  // edited may have changed several.
  MostraLinhas();
  DbGridProdutos->setFocus();
}

// Checks inactive products, units, sale prices and missing codes in that order. A missing unit or
// price sends the cursor to the first row concerned and keeps the window open.
void TFormAssociaCod::BtConcluirClick(QObject*) {
  // A refusal below points at a row of the grid, which must be the list's.
  releLinhas(-1);
  // The question is asked only if an inactive product is found. Any answer but "SIM" goes on to
  // the next checks, yet AssociarProdutos tests for inactive products again after the window
  // closes.
  if (!nfeassocia::ItensAtivos(linhas_) &&
      MostraMensagem(apelido_ + QStringLiteral(", existe um ou mais itens marcados em amarelo que no cadastro de estoque "
                                               "está definido como INATIVO. Escolha outro para o lugar dos itens "
                                               "marcados! \r\nDeseja ficar na tela para a sua verificação?"),
                     QStringLiteral("Responda"), QStringLiteral("?"), 0, clBlack, 0, 0) == u"SIM") {
    DbGridProdutos->setFocus();
    return;
  }
  // The search returns a negative number when no row is concerned, so row 0 is a valid hit and the
  // test has to be >= 0.
  if (const int i = nfeassocia::PrimeiroSemUnidade(linhas_); i >= 0) {
    MostraMensagem(apelido_ + QStringLiteral(", foi definido a quantidade de relacionamento, mais a unidade está em "
                                             "branco!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    vaiPara(i, 9);
    return;
  }
  if (const int i = nfeassocia::PrimeiroSemPrecoVenda(linhas_); i >= 0) {
    MostraMensagem(apelido_ + QStringLiteral(", existe itens com o preço de venda zerado ou negativo, verifique para "
                                             "continuar!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    vaiPara(i, 14);
    return;
  }
  Resultado = QStringLiteral("SIGA");
  bool faltam = false;
  for (const auto& l : linhas_) faltam = faltam || l.Codigo.trimmed().isEmpty();
  if (faltam) {
    if (MostraMensagem(apelido_ + QStringLiteral(", existem itens sem código de estoque relacionado, não será possível "
                                                 "efetivar a captura do XML até todos os itens estejam devidamente com "
                                                 "código de estoque correspondente, deseja cadastrar os itens que faltam "
                                                 "relação no cadastro de estoque agora ?"),
                       QStringLiteral("Responda"), QStringLiteral("?"), 0, clBlack, 0, 0) != u"SIM")
      return;
    // Registers the rows still without a code, with CompletaNoCadastro opened on a product through
    // the callback.
    const nfeassocia::ResultadoCadastro r = nfeassocia::CadastraFaltantes(
        rede_, apelido_, filtro_, opcoes_,
        [this](const QString& codigo, const QString& empresa) { CompletaNoCadastro(codigo, empresa); });
    // Done before the cursor is placed, since filling the grid again replaces the cells, and the
    // rows may now carry new codes.
    MostraLinhas();
    if (r.LinhaComFalha >= 0) {
      vaiPara(r.LinhaComFalha, 8);
      return;
    }
  }
  Close();
}

// ArquivoXml has to be assigned before this call, because the preview button is enabled here
// according to it.
bool TFormAssociaCod::AssociarProdutos(const TNFe& n, const nfeassocia::FiltroAssociacao& f,
                                       const nfeassocia::OpcoesAssociacao& o) {
  filtro_ = f;
  opcoes_ = o;
  // Read before the units, which depend on it; aplicaProduto uses the same setting to decide
  // whether to offer related units.
  ignoraUnidadeRelacionada_ = ConfigRedeAtiva(QStringLiteral("xmlignoraunidrelacionada"), QString(), rede_);
  unidades_ = nfeassocia::UnidadesPermitidas(rede_, ignoraUnidadeRelacionada_);
  EdtRazao->setText(n.emit.xNome);
  edtFantasia->setText(n.emit.xFant);
  EdtCnpj->setText(n.emit.CNPJCPF);
  EdtCRT->setText(CRTToStr(n.emit.CRT));
  // Padded with zeros to ten digits: 1234 shows as 0000001234.
  EdtNf->setText(QStringLiteral("%1").arg(n.ide.nNF, 10, 10, QChar(u'0')));
  EdtSerie->setText(QString::number(n.ide.serie));
  EdtModelo->setText(QString::number(n.ide.mod));
  EdtNatureza->setText(n.ide.natOp);
  btnVisualizarNfe->setEnabled(!ArquivoXml.isEmpty());
  MostraLinhas();
  SetWindowState(wsMaximized);
  ShowModal();
  if (Resultado != u"SIGA") return false;
  // Reads the rows from the database instead of using linhas_, so a product left inactive in the
  // grid, or made inactive since, still stops the import.
  if (!nfeassocia::ItensAtivos(nfeassocia::LinhasAssociacao(rede_, filtro_))) {
    MostraMensagem(apelido_ + QStringLiteral(", existe um ou mais itens que no cadastro de estoque está marcado como "
                                             "INATIVO, a operação será abortada!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return false;
  }
  return true;
}
