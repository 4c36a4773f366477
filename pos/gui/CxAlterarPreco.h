#pragma once
// The item price change "Definir Preço" (TFrmCaixaAlterarPreco): the cashier types
// a new unit price for one item of the sale in progress; a price below the
// product's minimum or beyond the allowed discount is refused. The rules are in
// pos/CxAlterarPrecoRegras.h.
#include "app/core/SessaoCaixa.h"
#include "platform/gui/KvForm.h"
#include "pos/CxAlterarPrecoRegras.h"
#include "pos/gui/ui_CxAlterarPreco.h"

class TFrmCaixaAlterarPreco : public TForm, public Ui::TFrmCaixaAlterarPreco {
  Q_OBJECT
public:
  // Sessao: the till's session, whose largest discount the new price keeps to;
  // without one, the program's.
  TFrmCaixaAlterarPreco(const SessaoCaixa& Sessao, QWidget* owner = nullptr);
  explicit TFrmCaixaAlterarPreco(QWidget* owner = nullptr);

  // Shows the window for the item; true when its price was changed.
  bool Executar(const QString& Recno);

  void FormCreate(QObject* Sender);
  void BtExecutarClick(QObject* Sender);
  void EdPrecoKeyPress(QObject* Sender, QChar& Key);

private:
  SessaoCaixa sessao_;
  ItemAlteraPreco item_;
  bool alterou_ = false;
};

// The price change of the item (recno of the workstation's item table) in the
// till's session; true when its price was changed.
bool AlteraPrecoItemCaixa(const SessaoCaixa& Sessao, const QString& Recno);
// The same in the program's session (a screen without one of its own).
bool AlteraPrecoItemCaixa(const QString& Recno);
