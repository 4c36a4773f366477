#pragma once
// The conversion window "Converter Movimento" (TEstoqueMovimentoConverter):
// the conversions a source type offers, the nature of the new document, the
// keep boxes of a quotation, a pre-order and a supplier order, and "Executar".
// The rules (catalogue, checks and the writing) are in
// stock/EstMovConverterRegras.h; the form only wires them. A refusal leaves the
// window open with the choice kept; a conversion written closes it.
#include <memory>

#include "platform/gui/KvForm.h"
#include "stock/EstMovConverterRegras.h"
#include "stock/gui/ui_EstMovConverter.h"

class TEstoqueMovimentoConverter : public TForm, public Ui::TEstoqueMovimentoConverter {
  Q_OBJECT
public:
  explicit TEstoqueMovimentoConverter(const SessaoMovimento& Sessao, QWidget* owner = nullptr);
  ~TEstoqueMovimentoConverter() override;

  // Shows the window on the source and returns whether a conversion was written.
  bool Executar(const PedidoConversao& Pedido);
  void BtSigaConverterClick();
  void BtSaidaConverterClick();
  const ResultadoConversao& Resultado() const { return resultado_; }

private:
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  const SessaoMovimento& sessao_;
  std::unique_ptr<ConversaoMovimento> conversao_;
  ResultadoConversao resultado_;
  bool executando_ = false;
};
