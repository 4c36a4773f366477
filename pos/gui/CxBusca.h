#pragma once
// The price-check screen (TBuscaProduto), full screen: a barcode or code passed
// through the reader shows the product's description, its group picture and its
// price for the client. As the customers' kiosk (the sales menu's "Consulta de
// produtos") it stays until a supervisor releases the exit (or the configured
// exit word is read); as the till's quick search (VerProduto) it can hand the
// product over to the till. The rules are in pos/CxBuscaRegras.h.
//
// The screen works in the session of the till that opens it (the kiosk: the
// program's): its connection, company, currency, release and look.
#include "app/core/SessaoCaixa.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvForm.h"
#include "pos/CxBuscaRegras.h"
#include "pos/gui/ui_CxBusca.h"

class TBuscaProduto : public TForm, public Ui::TBuscaProduto {
  Q_OBJECT
public:
  explicit TBuscaProduto(const SessaoCaixa& Sessao, QWidget* owner = nullptr);
  ~TBuscaProduto() override;

  // The till's quick search for the sale's client: the code of the product
  // transferred, empty when none.
  QString VerProduto(const QString& Cliente);
  // The customers' kiosk, until released.
  void Consulta();

  void FormCreate(QObject* Sender);

  // The clearing timer (150 s, repeating while the screen is open).
  TTimer* Limpeza;
  void LimpezaTimer(QObject* Sender);
  void EdBuscaKeyPress(QObject* Sender, QChar& Key);
  void EdBuscaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void BtTransfereClick(QObject* Sender);
  void BtFinalizarClick(QObject* Sender);
  void PnKelvorClick(QObject* Sender);
  // The code of the product shown (empty when none).
  QString Produto() const { return produto_; }

private:
  void busca();
  void sai();
  void limpa();
  void FormCloseQuery(QObject* Sender, bool& CanClose);

  SessaoCaixa sessao_;
  QString cliente_, produto_, referencia_, recno_, palavra_;
  bool quiosque_ = true, liberado_ = false, filmeLigado_ = false;
};

// The sales menu's "Consulta de produtos": the kiosk, one at a time, in the
// program's session.
void AbreConsultaProdutos();
