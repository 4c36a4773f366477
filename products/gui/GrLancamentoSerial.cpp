/*
 * Collects the serial numbers of one document item, and lists the serials a product has in stock.
 * In the first window LancamentoSerial creates l_, which holds the serials and stores or refuses
 * each one; after a change mostra redraws the grid and the counters from it. novaLinha_ marks the
 * single row still being typed, which l_ does not know yet. Closing goes through podeFechar, which
 * either completes the item or takes its serials back out. The second window only reads.
 */
#include "products/gui/GrLancamentoSerial.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "products/gui/GradeSaldo.h"

namespace {

void atencao(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Makes a cell the user cannot edit, for serials already stored; the table takes ownership of it
// in setItem.
QTableWidgetItem* fixo(const QString& t) {
  auto* i = new QTableWidgetItem(t);
  i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

}  // namespace

TLancSeriais::TLancSeriais(QWidget* owner) : TForm(owner, QStringLiteral("LancSeriais")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  DbgSerie->setHorizontalHeaderLabels({QStringLiteral("Código Barra")});
  DbgSerie->horizontalHeader()->setStretchLastSection(true);
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnCloseQuery = [this](QObject*, bool& pode) { pode = podeFechar(); };
  BtIncluir->OnClick = [this](QObject* s) { BtIncluirClick(s); };
  BtGravar->OnClick = [this](QObject*) { GravaAtual(); };
  BtExcluir->OnClick = [this](QObject* s) { BtExcluirClick(s); };
  // The typed row is stored first, because l_ cannot count it until then; Close then asks
  // podeFechar.
  SaidaGeral->OnClick = [this](QObject*) {
    if (novaLinha_) GravaAtual();
    Close();
  };
  SigaGeraBarra->OnClick = [this](QObject* s) { SigaGeraBarraClick(s); };
  BtSugestao->OnClick = [this](QObject* s) { BtSugestaoClick(s); };
  FormCreate(this);
}

TLancSeriais::~TLancSeriais() = default;

void TLancSeriais::LancamentoSerial(const ItemSerial& Item, TDataSet* Itens) {
  if (Item.Descricao.trimmed().isEmpty()) {
    atencao(SemProdutoSerialTexto(ApelidoLogado));
    return;
  }
  // Borrowed, not owned: the dataset has to outlive the modal window, whose closing posts or
  // cancels it.
  itens_ = Itens;
  // The leading :: is needed because this method has the same name as the class and hides it.
  l_ = std::make_unique<::LancamentoSerial>(sessao_, Item);
  EdProduto->setText(Item.Descricao);
  TamanhoSerial->setText(QStringLiteral("0"));
  BtSugestao->setVisible(l_->Entrada());
  mostra();
  ShowModal();
}

// Rebuilds the grid from l_, which must exist. A row still being typed is dropped: with three
// stored serials and one typed, the four rows become three again. Grid row i is therefore serial i
// of the list, which BtExcluirClick relies on.
void TLancSeriais::mostra() {
  novaLinha_ = false;
  // The item's quantity as the last posting found it stored.
  QtdeMaxima->setText(FloatToStr(l_->Item().Qtde));
  DbgSerie->setRowCount(int(l_->Seriais().size()));
  for (int i = 0; i < l_->Seriais().size(); ++i) DbgSerie->setItem(i, 0, fixo(l_->Seriais()[i]));
  QtLancado->setText(QString::number(l_->Lancados()));
  QtResta->setText(QString::number(l_->Resta()));
}

void TLancSeriais::BtIncluirClick(QObject*) {
  // One typed row at a time: GravaAtual takes the last row to be the new one.
  if (novaLinha_) return;
  novaLinha_ = true;
  const int n = DbgSerie->rowCount();
  DbgSerie->setRowCount(n + 1);
  DbgSerie->setItem(n, 0, new QTableWidgetItem(QString()));
  DbgSerie->setCurrentCell(n, 0);
  DbgSerie->setFocus();
  DbgSerie->editItem(DbgSerie->item(n, 0));
}

bool TLancSeriais::GravaAtual() {
  if (!novaLinha_) return true;
  QTableWidgetItem* i = DbgSerie->item(DbgSerie->rowCount() - 1, 0);
  // The editor's text is the cell's once the editor closes.
  DbgSerie->setCurrentCell(-1, -1);
  // The text is read before mostra, which removes the typed row and its item whether the serial
  // was stored or refused. After a refusal the user therefore starts a new row.
  const QString recusa = l_->Grava(i ? i->text() : QString());
  mostra();
  if (!recusa.isEmpty()) {
    atencao(recusa);
    DbgSerie->setFocus();
    return false;
  }
  return true;
}

void TLancSeriais::BtExcluirClick(QObject*) {
  const int i = DbgSerie->currentRow();
  // The typed row was never stored, so redrawing is enough to remove it, with no question asked.
  if (novaLinha_ && i == DbgSerie->rowCount() - 1) {
    mostra();
    return;
  }
  if (i < 0 || i >= l_->Seriais().size()) return;
  if (MostraMensagem(PerguntaExcluirSerial(ApelidoLogado), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                     clRed, 0, 0) != u"SIM")
    return;
  const QString recusa = l_->Exclui(l_->Seriais()[i]);
  mostra();
  if (!recusa.isEmpty()) atencao(recusa);
}

void TLancSeriais::SigaGeraBarraClick(QObject*) {
  const SequenciaDigitada sequencia =
      LeSequenciaSerial(CodigoInicial->text(), QtdeRequerida->text(), TamanhoSerial->text(), ApelidoLogado);
  if (!sequencia.Recusa.isEmpty()) {
    atencao(sequencia.Recusa);
    if (auto* campo = findChild<QWidget*>(sequencia.Campo)) campo->setFocus();
    return;
  }
  // The run stops at the first refusal and keeps what was already stored: if the third of five
  // codes is refused, two remain and the last two are not tried.
  for (const QString& s : sequencia.Codigos) {
    const QString recusa = l_->Grava(s);
    if (!recusa.isEmpty()) {
      mostra();
      atencao(recusa);
      return;
    }
  }
  mostra();
}

void TLancSeriais::BtSugestaoClick(QObject*) {
  int tamanho = 0;
  CodigoInicial->setText(SugestaoSerial(&tamanho));
  TamanhoSerial->setText(QString::number(tamanho));
}

// Decides whether the window may close. A complete launch posts the caller's item and marks it; an
// incomplete one closes only if the user answers "SIM", and then its serials are deleted and the
// item's edit is cancelled.
bool TLancSeriais::podeFechar() {
  if (!l_) return true;
  if (l_->PodeFechar()) {
    if (itens_ && (itens_->State() == dsEdit || itens_->State() == dsInsert)) itens_->Post();
    l_->MarcaItem();
    return true;
  }
  if (MostraMensagem(PerguntaAbortarSeriais(ApelidoLogado), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                     clRed, 20, 0) != u"SIM")
    return false;
  // What another workstation already took off the document needs nothing more;
  // a purchase's serial sold since stays with its sale: the user is told what
  // was not deleted.
  QStringList recusas;
  // Loops over a copy, since Exclui may change the list being walked. A refusal does not stop the
  // loop; the texts are gathered and shown together.
  for (const QString& s : QStringList(l_->Seriais())) {
    const QString recusa = l_->Exclui(s);
    if (!recusa.isEmpty()) recusas << recusa;
  }
  if (!recusas.isEmpty()) atencao(recusas.join(QStringLiteral("\r\n")));
  if (itens_ && (itens_->State() == dsEdit || itens_->State() == dsInsert)) itens_->Cancel();
  // With l_ gone, a repeated close query returns true at once instead of asking again.
  l_.reset();
  return true;
}

void TLancSeriais::FormKeyDown(QObject*, int& Key, TShiftState) {
  // While a cell is being edited the focus is on the editor inside the table, hence the second
  // test. Enter stores the serial and opens the next row, so serials can be entered one after
  // another; a refusal opens none.
  if (Key == VK_RETURN && (DbgSerie->hasFocus() || DbgSerie->isAncestorOf(QApplication::focusWidget()))) {
    Key = 0;
    if (GravaAtual()) BtIncluirClick(this);
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
  }
}

TEstoqueSerial::TEstoqueSerial(QWidget* owner) : TForm(owner, QStringLiteral("EstoqueSerial")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  DbgSerie->setHorizontalHeaderLabels({QStringLiteral("Código barra"), QStringLiteral("Número Compra")});
  DbgSerie->horizontalHeader()->setStretchLastSection(true);
  BtSaida->OnClick = [this](QObject*) { Close(); };
  FormCreate(this);
}

void TEstoqueSerial::Executar(const QString& Empresa, const QString& Codigo) {
  TZQuery q(&KvDb->Rede);
  AbreConsulta(&q, &KvDb->Rede, SqlSeriaisEstoque(Empresa, Codigo));
  // n is both the next row's index and the final count, which the title needs; it stays 0 when the
  // query finds nothing.
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    DbgSerie->setRowCount(n + 1);
    DbgSerie->setItem(n, 0, fixo(q.FieldByName(QStringLiteral("codigobarra"))->AsString()));
    DbgSerie->setItem(n, 1, fixo(q.FieldByName(QStringLiteral("numero"))->AsString()));
    ++n;
  }
  q.Close();
  PintaLinhasGrade(DbgSerie, false);
  SetCaption(TituloSeriaisEstoque(n));
  DbgSerie->setFocus();
  ShowModal();
}

void TLancSeriais::FormCreate(QObject*) { AjustaResolucao(this); }

void TEstoqueSerial::FormCreate(QObject*) { AjustaResolucao(this); }
