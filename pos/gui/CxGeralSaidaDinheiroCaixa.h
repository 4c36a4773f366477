#pragma once
// The cash-out window "Retirada de dinheiro do Caixa" (TCaixaGeralSaidaDinheiro):
// money taken out of the till, never more than the operator's till holds in the
// form of payment, with its voucher; a cash drop ("SANGRIA" in the purpose) is
// also posted to the withdrawal account. The rules are in
// pos/CxGeralSaidaDinheiroCaixaRegras.h.
#include "platform/gui/KvForm.h"
#include "pos/gui/ui_CxGeralSaidaDinheiroCaixa.h"

class TCaixaGeralSaidaDinheiro : public TForm, public Ui::TCaixaGeralSaidaDinheiro {
  Q_OBJECT
public:
  explicit TCaixaGeralSaidaDinheiro(QWidget* owner = nullptr);

  // The window, shown modally; its modal result.
  int Executar();

  void BtSigaClick(QObject* Sender);
  void BtSairClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void CorEntrada(QObject* Sender);
  void CorSaida(QObject* Sender);
  void FormCreate(QObject* Sender);
};
