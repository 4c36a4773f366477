#pragma once
// The reprint screen (" Reimprimir Venda"): the cashier types the number of a
// stored sale or service order and prints its receipt again in the
// workstation's layout; without the right CaixaLiberaReimpressao a supervisor
// releases it. The rules are in pos/CxGeralReimprimirVendaRegras.h.
//
// The screen works in the till's session it is given: the sale is looked up and
// printed for its company, user, connections and receipt type.
#include <QChar>

#include "app/core/SessaoCaixa.h"
#include "platform/gui/KvForm.h"
#include "pos/gui/ui_CxGeralReimprimirVenda.h"

class TCxReimprimirVenda : public TForm, public Ui::TCxReimprimirVenda {
  Q_OBJECT
public:
  explicit TCxReimprimirVenda(const SessaoCaixa& Sessao, QWidget* owner = nullptr);
  // In the program's session (the screens off the till).
  explicit TCxReimprimirVenda(QWidget* owner = nullptr);

  // Sizes and centres the screen, presets the number and shows it modally.
  void Executar();

  void FormCreate(QObject* Sender);
  void BtSigaClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);

private:
  SessaoCaixa sessao_;
};
