#pragma once
// The reprint screen (" Reimprimir Venda"): the cashier types the number of a
// stored sale or service order and prints its receipt again in the
// workstation's layout; without the right CaixaLiberaReimpressao a supervisor
// releases it. The rules are in pos/CxGeralReimprimirVendaRegras.h.
#include <QChar>

#include "platform/gui/KvForm.h"
#include "pos/gui/ui_CxGeralReimprimirVenda.h"

class TCxReimprimirVenda : public TForm, public Ui::TCxReimprimirVenda {
  Q_OBJECT
public:
  explicit TCxReimprimirVenda(QWidget* owner = nullptr);

  // Sizes and centres the screen, presets the number and shows it modally.
  void Executar();

  void FormCreate(QObject* Sender);
  void BtSigaClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
};
