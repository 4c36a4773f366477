/*
 * Asks for a new price for one item and writes it if the rules accept it. Executar loads the item
 * into item_ and shows the window; BtExecutarClick reads the text, checks the price against item_
 * and the session's maximum discount, and writes it. A refusal keeps the window open, and alterou_
 * carries the outcome back to the caller.
 */
#include "pos/gui/CxAlterarPreco.h"

#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "pos/CxSessaoCaixa.h"

TFrmCaixaAlterarPreco::TFrmCaixaAlterarPreco(QWidget* owner) : TFrmCaixaAlterarPreco(SessaoCaixaDoPrograma(), owner) {}

TFrmCaixaAlterarPreco::TFrmCaixaAlterarPreco(const SessaoCaixa& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("FrmCaixaAlterarPreco")), sessao_(Sessao) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  DefineBotao(BtSaida, mrCancel, false, true);
  BtExecutar->OnClick = [this](QObject* s) { BtExecutarClick(s); };
  kv::Eventos(EdPreco)->OnKeyPress = [this](QObject* s, QChar& k) { EdPrecoKeyPress(s, k); };
  KeyPreview = true;
  // Alt+S confirms from whichever control has the focus; zeroing Key keeps it from being handled
  // again.
  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    if (Key == 'S' && (Shift & ssAlt)) {
      Key = 0;
      BtExecutarClick(BtExecutar);
    }
  };
  FormCreate(this);
}

void TFrmCaixaAlterarPreco::FormCreate(QObject*) { AjustaResolucao(this); }

bool TFrmCaixaAlterarPreco::Executar(const QString& Recno) {
  item_ = LeItemAlteraPreco(sessao_, Recno);
  // An item that isn't found returns false without showing the window.
  if (!item_.Achou) return false;
  EdPreco->setText(TextoDinheiro(item_.Preco));
  EdPreco->selectAll();
  EdPreco->setFocus();
  ShowModal();
  return alterou_;
}

void TFrmCaixaAlterarPreco::EdPrecoKeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  kv::VirgulaDoTecladoNumerico(Key);
  if (Key == QChar(13)) {
    Key = QChar();
    BtExecutarClick(Sender);
  }
}

void TFrmCaixaAlterarPreco::BtExecutarClick(QObject*) {
  const NumeroDigitado n = LeNumeroDigitado(EdPreco->text().trimmed());
  if (!n.Valido) {
    MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("Preço de venda"), n),
                   QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0, EdPreco);
    return;
  }
  // Rounded before the check, so that the amount checked is the amount written.
  const Currency novo = ArredondaDinheiro(n.Valor);
  const RecusaPrecoItem recusa = VerificaPrecoItem(item_, novo, sessao_.Config.DescontoMaximo);
  // Too large a discount puts the item's current price back; the other refusals leave the typed
  // text to be corrected.
  if (recusa == RecusaPrecoItem::DescontoAcima) EdPreco->setText(TextoDinheiro(item_.Preco));
  if (recusa != RecusaPrecoItem::Nenhuma) {
    MostraMensagem(TextoRecusaPrecoItem(recusa, sessao_.Apelido()), QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0,
                   clRed, 0, 0, EdPreco);
    return;
  }
  alterou_ = GravaPrecoItem(sessao_, item_, novo);
  // Closes the window in both cases; when nothing was written, Executar returns false.
  SetModalResult(alterou_ ? mrOk : mrCancel);
}

bool AlteraPrecoItemCaixa(const SessaoCaixa& Sessao, const QString& Recno) {
  TFrmCaixaAlterarPreco janela(Sessao);
  return janela.Executar(Recno);
}

bool AlteraPrecoItemCaixa(const QString& Recno) { return AlteraPrecoItemCaixa(SessaoCaixaDoPrograma(), Recno); }
