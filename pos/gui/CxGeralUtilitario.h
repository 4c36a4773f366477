#pragma once
// The till utilities menu "  Ferramentas uteis" (TCaixaGeralUtilitario): cash
// in and out, the cash report, the movement editor, the operator's and the
// supervisor's closings, the sale reversal, the reprint, the consumer's CPF, the
// NFC-e dialog of a stored sale, the NFC-e menu and the calculator, each button
// offered by the user's rights. Each tool hides the menu while it runs. The
// rules are in pos/CxGeralUtilitarioRegras.h.
#include <QHash>

#include "platform/gui/KvForm.h"
#include "pos/gui/ui_CxGeralUtilitario.h"

class TCaixaDb;
class TImageGen;

// Opens the menu over the till screen Pai, whose data module holds the sale in
// progress (the reversal puts the reversed sale there). True when a sale was
// reversed into it: the sale has that sale's client, whose balance the till
// shows anew.
bool AbreUtilitariosCaixa(QWidget* Pai, TCaixaDb* Db);

class TCaixaGeralUtilitario : public TForm, public Ui::TCaixaGeralUtilitario {
  Q_OBJECT
public:
  explicit TCaixaGeralUtilitario(TCaixaDb* Db, QWidget* owner = nullptr);

  // Shows the menu modally.
  void Executar();
  // Runs the tool of a button (by its name) when the button is enabled.
  void Aciona(const QString& Botao);
  TImageGen* Botao(const QString& Nome) const { return botoes_.value(Nome); }
  // Whether the reversal took a sale into the till's sale while the menu was open.
  bool Estornou() const { return estornou_; }

  void FormCreate(QObject* Sender);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);

private:
  void roda(const QString& Botao);
  TCaixaDb* db_;
  QHash<QString, TImageGen*> botoes_;
  bool estornou_ = false;
};
