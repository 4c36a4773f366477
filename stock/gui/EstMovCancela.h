#pragma once
// The cancellation window "Cancelar movimentação" (TEstoqueMovimentoCancelamento):
// keep the business under a new number ("Cancelar e manter o movimento.") or
// undo the document ("Cancelar excluindo o movimento."). The refusals and the
// supervisor release come before it shows; the rules are in
// stock/EstMovCancelaRegras.h.
#include <memory>

#include "platform/gui/KvForm.h"
#include "stock/EstMovCancelaRegras.h"
#include "stock/gui/ui_EstMovCancela.h"

class TEstoqueMovimentoCancelamento : public TForm, public Ui::TEstoqueMovimentoCancelamento {
  Q_OBJECT
public:
  explicit TEstoqueMovimentoCancelamento(const SessaoMovimento& Sessao, QWidget* owner = nullptr);
  ~TEstoqueMovimentoCancelamento() override;

  // The checks and the release, then the window: false when refused (the
  // window never shows), true once it was shown and closed.
  bool Executar(const PedidoCancelamento& Pedido);
  void BtSigaClick();
  void BtSaidaClick();
  // Whether a cancellation was written.
  bool Cancelou() const { return cancelou_; }

private:
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  const SessaoMovimento& sessao_;
  std::unique_ptr<CancelamentoMovimento> cancelamento_;
  bool cancelou_ = false, feito_ = false;
};
