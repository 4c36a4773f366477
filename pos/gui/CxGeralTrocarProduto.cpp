/*
 * Enters returned goods one at a time and stays open for the next. A product is found either from
 * the typed code or from the F2 list, which fills the description and leaves the unit price in
 * PrecoTroca. The total shown is recomputed from that price and the typed quantity and discount.
 * SigaClick then hands everything to LancaTroca, whose result decides whether the fields are
 * cleared and where the focus goes. CodigoGradeTroca belongs to the product last looked up and is
 * dropped whenever the code changes.
 */
#include "pos/gui/CxGeralTrocarProduto.h"

#include <QSignalBlocker>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxGeralTrocarProdutoRegras.h"
#include "pos/gui/CxCapturaComum.h"

namespace {
QString duasTroca(Currency v) { return FloatToStrF(double(v), TFloatFormat::ffNumber, 15, 2); }
// A number typed in the exchange ("1,5", "1.234,50"); an empty field reads 0.
NumeroDigitado numeroTroca(const QLineEdit* Campo, int Casas) {
  // Empty is answered before the parser sees it, so a blank discount simply means no discount.
  if (Campo->text().trimmed().isEmpty()) {
    NumeroDigitado n;
    n.Valido = true;
    return n;
  }
  // Casas limits the decimals: the callers pass 3 for a quantity and 2 for a discount.
  return LeNumeroDigitado(Campo->text(), LimitesNumero{Casas});
}
}  // namespace

// The session is copied into the window, so changes made to the caller's session afterwards are
// not seen here.
TCxTrocarProduto::TCxTrocarProduto(const SessaoCaixa& Sessao, ListaProdutos Lista, QWidget* owner)
    : TForm(owner, QStringLiteral("CxTrocarProduto")), sessao_(Sessao), lista_(std::move(Lista)) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  // Enter is handled by KeyPress, where its effect depends on the field.
  EnterMudaCampo = false;
  KeyPreview = false;
  // The casts give the list a single element type, which the loop needs because the memo is not a
  // line edit.
  for (QWidget* w : {static_cast<QWidget*>(CodigoTroca), static_cast<QWidget*>(TrocaDesconto),
                     static_cast<QWidget*>(QtdeTroca), static_cast<QWidget*>(EdTotal),
                     static_cast<QWidget*>(EdPrecoVenda), static_cast<QWidget*>(EdDescricao),
                     static_cast<QWidget*>(MemoDetalhada)}) {
    kv::Eventos(w)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(w)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { CodigoTrocaKeyDown(s, k, sh); };
  }
  // The grade code was found for the previous text, so any change of the code makes it void.
  kv::Eventos(CodigoTroca)->OnChange = [this](QObject*) { CodigoGradeTroca.clear(); };
  ImSiga->OnClick = [this](QObject* s) { SigaClick(s); };
  ImSaida->OnClick = [this](QObject*) { Close(); };
  OnShow = [this](QObject*) { CodigoTroca->setFocus(); };
  for (QLabel* l : {LbCodigo, LbDesconto, LbQtde, LbDescricao, LbDetalhada, LbPreco, LbTotal}) {
    kv::DefineCorControle(l, sessao_.Aparencia.Cor);
    kv::DefineCorFonteControle(l, sessao_.Aparencia.CorFonte);
  }
  AjustaResolucao(this);
}

// A refused release returns before anything is stored or shown. True means only that the window
// was shown, even if no product was entered.
bool TCxTrocarProduto::executar(const QString& Cliente, const QString& Vendedor, const QString& ColunaPreco) {
  if (!LiberaTroca(sessao_, Cliente)) return false;
  VendedorTroca = Vendedor;
  colunaPreco_ = ColunaPreco;
  ShowModal();
  return true;
}

// Gets the window ready for the next product, with the quantity back at 1. The seller and the
// price column stay, as they hold for the whole exchange.
void TCxTrocarProduto::limpa() {
  for (QLineEdit* e : {CodigoTroca, TrocaDesconto, EdPrecoVenda, EdTotal, EdDescricao}) e->clear();
  MemoDetalhada->clear();
  QtdeTroca->setText(QStringLiteral("1"));
  PrecoTroca = 0;
  CodigoGradeTroca.clear();
}

void TCxTrocarProduto::mostraTotal() {
  const NumeroDigitado qtde = numeroTroca(QtdeTroca, 3), desconto = numeroTroca(TrocaDesconto, 2);
  // An invalid number just blanks the total. The message about it is left to SigaClick, so nothing
  // interrupts the operator here.
  EdTotal->setText(qtde.Valido && desconto.Valido ? duasTroca(TotalTroca(sessao_.Config, qtde.Valor, PrecoTroca, desconto.Valor))
                                                  : QString());
}

void TCxTrocarProduto::ProdutoEnter() {
  const QString texto = CodigoTroca->text().trimmed();
  // The reading tells both the code and the column to search it in; an empty column ends the
  // lookup with the focus back on the code.
  const CodigoLidoTroca c = LeCodigoTroca(sessao_, texto, sessao_.Empresa);
  if (c.Coluna.isEmpty()) {
    CodigoTroca->setFocus();
    return;
  }
  const ProdutoTroca p = LocalizaProdutoTroca(sessao_, c.Codigo, c.Coluna, sessao_.Empresa, colunaPreco_);
  if (!p.Existe) {
    EdDescricao->clear();
    MemoDetalhada->clear();
    CodigoTroca->setFocus();
    return;
  }
  // The field shows the product's code (the barcode of a scale stays as typed).
  {
    // Blocking the signals keeps this rewrite from counting as a change of code. The grade code is
    // set only after it.
    const QSignalBlocker b(CodigoTroca);
    CodigoTroca->setText(c.Balanca ? texto : p.Codigo);
  }
  CodigoGradeTroca = p.CodigoGrade;
  coluna_ = c.Coluna;
  balanca_ = c.Balanca;
  EdDescricao->setText(p.Descricao);
  MemoDetalhada->setPlainText(p.Detalhada);
  PrecoTroca = p.Preco;
  EdPrecoVenda->setText(duasTroca(p.Preco));
  mostraTotal();
  QtdeTroca->setFocus();
}

void TCxTrocarProduto::SigaClick(QObject* Sender) {
  // Enter in the discount with a code present only refreshes the total and moves on to it; a
  // further Enter there posts the line. With no code the call goes on to the posting.
  if (Sender == TrocaDesconto && !CodigoTroca->text().trimmed().isEmpty()) {
    mostraTotal();
    EdTotal->setFocus();
    return;
  }
  // The quantity and the discount as typed: what is not written the Brazilian way
  // ("1.5") is refused naming the field, never reread as 15.
  const NumeroDigitado qtde = numeroTroca(QtdeTroca, 3), desconto = numeroTroca(TrocaDesconto, 2);
  if (!qtde.Valido || !desconto.Valido) {
    // When both are invalid, the quantity is the one reported and focused.
    const bool naQtde = !qtde.Valido;
    MostraMensagem(TextoNumeroRecusado(sessao_.Login.Apelido, naQtde ? QStringLiteral("Qtde") : QStringLiteral("Desc ítem R$"),
                                       naQtde ? qtde : desconto),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    (naQtde ? QtdeTroca : TrocaDesconto)->setFocus();
    return;
  }
  EntradaTroca e;
  e.Codigo = CodigoTroca->text().trimmed();
  e.CodigoGrade = CodigoGradeTroca;
  e.Vendedor = VendedorTroca;
  e.Empresa = sessao_.Empresa;
  e.Qtde = qtde.Valor;
  // The price comes from PrecoTroca, not from EdPrecoVenda, which holds only its formatted text.
  e.Preco = PrecoTroca;
  e.DescontoUnidade = desconto.Valor;
  // Only a posted line clears the fields; the other results keep what was typed.
  switch (LancaTroca(sessao_, e)) {
    case ResultadoTroca::Lancado:
      limpa();
      CodigoTroca->setFocus();
      break;
    case ResultadoTroca::FocaCodigo:
      CodigoTroca->setFocus();
      break;
    case ResultadoTroca::FocaDesconto:
      TrocaDesconto->setFocus();
      break;
    case ResultadoTroca::Nada:
      CodigoGradeTroca.clear();
      break;
  }
  // Every attempt ends with the grade code dropped, whatever the result.
  CodigoGradeTroca.clear();
}

void TCxTrocarProduto::CodigoTrocaKeyDown(QObject*, int& Key, TShiftState Shift) {
  kv::ReiniciaOcioso();
  if ((Shift & ssAlt) && Key == 'S') {
    Key = 0;
    // Passing the button as sender avoids the discount branch, so Alt+S posts from any field, the
    // discount included.
    SigaClick(ImSiga);
    return;
  }
  if (Key == VK_F1) {
    Key = 0;
    ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
    return;
  }
  if (Key == VK_F2) {
    Key = 0;
    // The condition keeps assets and consumption goods out of the list. With no list supplied the
    // choice is empty and is treated as a cancelled one.
    const QString codigo = lista_ ? lista_(QStringLiteral("tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'"))
                                  : QString();
    if (codigo.trimmed().isEmpty()) {
      EdDescricao->clear();
      MemoDetalhada->clear();
      CodigoTroca->setFocus();
      return;
    }
    CodigoTroca->setText(codigo.trimmed());
    // The list gives a product code, so the search goes straight to that column without
    // LeCodigoTroca. The change of text above has already dropped the old grade code.
    const ProdutoTroca p = LocalizaProdutoTroca(sessao_, codigo.trimmed(), QStringLiteral("codigo"), sessao_.Empresa,
                                                 colunaPreco_);
    if (p.Existe) {
      EdDescricao->setText(p.Descricao);
      MemoDetalhada->setPlainText(p.Detalhada);
      PrecoTroca = p.Preco;
      EdPrecoVenda->setText(duasTroca(p.Preco));
      mostraTotal();
    }
    TrocaDesconto->setFocus();
  }
}

void TCxTrocarProduto::KeyPress(QObject* Sender, QChar& Key) {
  if (captura::TeclaSaida(Key, this)) return;
  // Only the dot of the numeric keypad becomes a comma: 1, keypad dot, 5 gives 1,5. A dot from the
  // main keyboard stays, for it separates thousands.
  if ((Sender == TrocaDesconto || Sender == QtdeTroca) && Key == u'.' && kv::TeclaDoTecladoNumerico()) Key = u',';
  if (Sender == CodigoTroca && Key != QChar(13)) {
    Key = Key.toUpper();
    return;
  }
  if (Key != QChar(13)) return;
  Key = QChar();
  if (Sender == CodigoTroca) {
    // An abort during the lookup ends quietly in the code field; other exceptions pass on.
    try {
      ProdutoEnter();
    } catch (const EAbort&) {
    }
    return;
  }
  // Enter in the quantity refreshes the total and then posts at once, since only the discount has
  // the intermediate stop.
  if (Sender == QtdeTroca) mostraTotal();
  SigaClick(Sender);
}
