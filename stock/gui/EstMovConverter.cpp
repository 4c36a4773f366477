/*
 * Lets the user pick what a document is converted into and runs the conversion. Executar makes a
 * ConversaoMovimento for the request, offers the targets and keep boxes that ConversoesOferecidas
 * allows, and blocks in ShowModal. BtSigaConverterClick gathers the choices, runs them and closes
 * only on success, so a failed attempt can be repeated in the same window. resultado_ carries the
 * outcome back to Executar.
 */
#include "stock/gui/EstMovConverter.h"

#include <QApplication>
#include <QCheckBox>

#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvOciosoTela.h"

TEstoqueMovimentoConverter::TEstoqueMovimentoConverter(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueMovimentoConverter")), sessao_(Sessao) {
  setupUi(this);
  KeyPreview = true;
  // Enter is the form's own (it moves on or runs the command), never a default button.
  BtSigaConverter->setAutoDefault(false);
  BtSaidaConverter->setAutoDefault(false);
  BtSigaConverter->OnClick = [this](QObject*) { BtSigaConverterClick(); };
  BtSaidaConverter->OnClick = [this](QObject*) { BtSaidaConverterClick(); };
  // A label ticks its box.
  const struct {
    QLabel* Rotulo;
    QCheckBox* Caixa;
  } rotulos[] = {{LbManterOrcamento, CkManterOrcamento},
                 {LbManterPrePedido, CkManterPrePedido},
                 {LbManterPedidoFornecedor, CkManterPedidoFornecedor}};
  for (const auto& r : rotulos) {
    // The box pointer is copied for the lambda: r refers to the local table, which is gone once
    // the constructor ends.
    QCheckBox* caixa = r.Caixa;
    kv::Eventos(r.Rotulo)->OnClick = [caixa](QObject*) { caixa->setChecked(!caixa->isChecked()); };
  }
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  AjustaResolucao(this);
  PreencheComboSql(CbCfop, sessao_.Rede(), QStringLiteral("natureza"), QStringLiteral("codigo"), QString(), QString(),
                   true, true);
  // Keys and mouse moves in the window keep the idle timer from running out.
  kv::ReiniciaOciosoNaTela(this);
}

TEstoqueMovimentoConverter::~TEstoqueMovimentoConverter() = default;

bool TEstoqueMovimentoConverter::Executar(const PedidoConversao& Pedido) {
  resultado_ = ResultadoConversao();
  conversao_ = std::make_unique<ConversaoMovimento>(sessao_, Pedido);
  LbComissao->setVisible(false);
  EdComissao->setVisible(false);
  const OfertaConversao o = ConversoesOferecidas(Pedido.TipoOrigem, Pedido.Fixa, sessao_.Config.Conversoes);
  for (QWidget* w : {static_cast<QWidget*>(CkManterOrcamento), static_cast<QWidget*>(LbManterOrcamento)})
    w->setVisible(o.ManterOrcamento);
  for (QWidget* w : {static_cast<QWidget*>(CkManterPrePedido), static_cast<QWidget*>(LbManterPrePedido)})
    w->setVisible(o.ManterPrePedido);
  for (QWidget* w : {static_cast<QWidget*>(CkManterPedidoFornecedor), static_cast<QWidget*>(LbManterPedidoFornecedor)})
    w->setVisible(o.ManterPedidoFornecedor);
  CbConverter->clear();
  CbConverter->addItems(o.Itens);
  // With no conversion offered, index -1 leaves nothing selected; otherwise the first offer is
  // preselected.
  CbConverter->setCurrentIndex(o.Itens.isEmpty() ? -1 : 0);
  SetCaption(QStringLiteral("Converter ") + conversao_->Numero() + u' ' + conversao_->Empresa());
  CbConverter->setFocus();
  ShowModal();
  // False when the user leaves without a completed conversion, even after failed attempts.
  return resultado_.Feita;
}

void TEstoqueMovimentoConverter::BtSigaConverterClick() {
  // executando_ stops a second start while one is running, and Feita stops another after success.
  if (executando_ || !conversao_ || resultado_.Feita) return;
  executando_ = true;
  // The button stays disabled: Enter and Alt+S start a new attempt.
  BtSigaConverter->setEnabled(false);
  OpcoesConversao o;
  o.Conversao = CbConverter->currentText();
  o.Cfop = CbCfop->currentText();
  // A box counts only while shown: ticked but hidden, it gives false. The boxes must therefore be
  // read before the window closes, as isVisible is false for the children of a hidden window.
  o.ManterOrcamento = CkManterOrcamento->isVisible() && CkManterOrcamento->isChecked();
  o.ManterPrePedido = CkManterPrePedido->isVisible() && CkManterPrePedido->isChecked();
  o.ManterPedidoFornecedor = CkManterPedidoFornecedor->isVisible() && CkManterPedidoFornecedor->isChecked();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // If Executa throws, resultado_ is not assigned and keeps the unfinished result checked on
  // entry, so the window stays open.
  kv::guarded([&] { resultado_ = conversao_->Executa(o); });
  QApplication::restoreOverrideCursor();
  executando_ = false;
  if (resultado_.Feita) Close();
  else CbConverter->setFocus();
}

void TEstoqueMovimentoConverter::BtSaidaConverterClick() { Close(); }

// Plain Enter converts from whichever control has the focus, unlike a form where it moves on.
// Shift+Enter does not match the empty shift state and is left alone. Clearing Key marks the key
// as used here.
void TEstoqueMovimentoConverter::FormKeyDown(QObject*, int& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    BtSaidaConverterClick();
  } else if ((Key == VK_RETURN && Shift == TShiftState()) || (Key == 'S' && Shift == ssAlt)) {
    Key = 0;
    BtSigaConverterClick();
  }
}
