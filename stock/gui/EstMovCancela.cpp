/*
 * Asks how a stock document is to be cancelled and hands the answer to a CancelamentoMovimento.
 * Executar makes that object, lets it check and release, dresses the window from its answers and
 * blocks in ShowModal. BtSigaClick runs the chosen way and closes; the caller then reads Cancelou.
 * The session is held by reference, so it must outlive the window.
 */
#include "stock/gui/EstMovCancela.h"

#include <QRadioButton>

#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"

TEstoqueMovimentoCancelamento::TEstoqueMovimentoCancelamento(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueMovimentoCancelamento")), sessao_(Sessao) {
  setupUi(this);
  KeyPreview = true;
  // Enter is the form's own (it moves on or runs the command), never a default button.
  BtAnimalSiga->setAutoDefault(false);
  BtSaisa->setAutoDefault(false);
  BtAnimalSiga->OnClick = [this](QObject*) { BtSigaClick(); };
  BtSaisa->OnClick = [this](QObject*) { BtSaidaClick(); };
  kv::Eventos(LbCancelaMantem)->OnClick = [this](QObject*) { CkCancelaMantem->setChecked(true); };
  kv::Eventos(LbCancelaExclui)->OnClick = [this](QObject*) { CkCancelaExclui->setChecked(true); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  AjustaResolucao(this);
}

TEstoqueMovimentoCancelamento::~TEstoqueMovimentoCancelamento() = default;

bool TEstoqueMovimentoCancelamento::Executar(const PedidoCancelamento& Pedido) {
  cancelou_ = false;
  // Made anew on each call; the checks run first, and Libera is not reached when Checa refuses.
  cancelamento_ = std::make_unique<CancelamentoMovimento>(sessao_, Pedido);
  // A refusal needs no release: the window closes unseen.
  if (!cancelamento_->Checa() || !cancelamento_->Libera()) return false;
  for (QWidget* w : {static_cast<QWidget*>(CkCancelaMantem), static_cast<QWidget*>(LbCancelaMantem)})
    w->setVisible(cancelamento_->MantemOferecido());
  CkCancelaExclui->setChecked(cancelamento_->ExcluiMarcado());
  SetCaption(cancelamento_->Legenda());
  (cancelamento_->MantemOferecido() ? static_cast<QWidget*>(CkCancelaMantem) : CkCancelaExclui)->setFocus();
  ShowModal();
  return true;
}

void TEstoqueMovimentoCancelamento::BtSigaClick() {
  if (!cancelamento_ || feito_) return;
  // Set before the work starts and not reset, so one window object runs at most one cancellation.
  feito_ = true;
  // Neither ticked: the keep way (when the type offers it).
  const FormaCancelamento forma = CkCancelaExclui->isChecked() ? FormaCancelamento::Exclui : FormaCancelamento::Mantem;
  // An Executa that throws assigns nothing: cancelou_ stays at the false set by Executar.
  kv::guarded([&] { cancelou_ = cancelamento_->Executa(forma); });
  Close();
}

void TEstoqueMovimentoCancelamento::BtSaidaClick() { Close(); }

void TEstoqueMovimentoCancelamento::FormKeyDown(QObject*, int& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    BtSaidaClick();
  } else if (Key == VK_RETURN) {
    Key = 0;
    // Enter runs the command only with the focus on its button; elsewhere it moves to the next
    // control.
    if (focusWidget() == BtAnimalSiga) BtSigaClick();
    else focusNextChild();
  }
}
