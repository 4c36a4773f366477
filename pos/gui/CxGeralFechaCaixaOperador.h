#pragma once
// The operator's till closing " Fechar Caixa Operador" (TCxFechaCaixaOperador):
// the operator names a period, the system's side of the count is stored per
// group, and the closing screen opens in its operator mode for the counted
// amounts. The rules are in pos/CxGeralFechaCaixaOperadorRegras.h.
#include "platform/gui/KvForm.h"
#include "pos/gui/ui_CxGeralFechaCaixaOperador.h"

class TCxFechaCaixaOperador : public TForm, public Ui::TCxFechaCaixaOperador {
  Q_OBJECT
public:
  explicit TCxFechaCaixaOperador(QWidget* owner = nullptr);

  // Fills the defaults (the suggested period when the option is on) and shows
  // the window without blocking.
  void executar();

  void FormCreate(QObject* Sender);
  void FechamentoSigaClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void CorEntrada(QObject* Sender);
  void CorSaida(QObject* Sender);
};
