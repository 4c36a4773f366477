#pragma once
// The item discount and surcharge "Desconto / Acréscimo no total" (TCxDesconto):
// on the current item of the sale in progress the cashier gives a discount or a
// surcharge, by percentage or by value, may change the unit price with the right
// and, when the workstation measures goods, the item's dimensions; the row is
// posted through the item rules of the till's data module. A discount above the
// configured maximum needs the supervisor's release. The rules are in
// pos/CxGeralDescontoRegras.h.
#include "platform/gui/KvForm.h"
#include "pos/CxGeralDescontoRegras.h"
#include "pos/gui/ui_CxGeralDesconto.h"

class TCaixaDb;
class TField;

class TCxDesconto : public TForm, public Ui::TCxDesconto {
  Q_OBJECT
public:
  TCxDesconto(TCaixaDb& Db, QWidget* owner = nullptr);
  ~TCxDesconto() override;

  // Works on the current item for the sale's client (named in the release);
  // Quantidade is the till's quantity display, ColunaPreco the client's price
  // column (a product re-read in the window is priced by it). False when the
  // sale has no items (told).
  bool executar(const QString& Quantidade, const QString& Cliente, const QString& ColunaPreco = QString());

  void FormCreate(QObject* Sender);
  void DescontoPExit(QObject* Sender);
  void DescontoRExit(QObject* Sender);
  void AcrescimoPExit(QObject* Sender);
  void AcrescimoRExit(QObject* Sender);
  void DbDescontoUnitarioExit(QObject* Sender);
  void DbProdutoExit(QObject* Sender);
  void CampoKeyPress(QObject* Sender, QChar& Key);
  void BtSaidaClick(QObject* Sender);

private:
  void mostra();
  void edita();
  double numero(QLineEdit* Campo, const QString& Nome);
  TField* campo(const char* Nome) const;
  void grava();
  void abandona();
  bool aplicaDimensoes();  // false when the stock refused it (told)
  void releProduto();
  bool quantidadeDigitada();  // false when refused (told), the focus left on it

  TCaixaDb& db_;
  QString cliente_, quantidade_, colunaPreco_;
  // The grid barcode of a product re-read here: its movement is written with the row.
  QString codigoGrade_;
  bool relido_ = false;  // the row holds a product read again: its old cells go with the post
  bool gravou_ = false, encerrado_ = false;
  // The percentages as the panel shows them from the item (two places of a
  // percentage the item keeps whole): leaving one unchanged keeps the item's
  // discount or surcharge as it is, never recomputed from the rounded text.
  QString descontoMostrado_, acrescimoMostrado_;
};

// The till's discount button (F10): true when the window opened.
bool DescontoItemCaixa(TCaixaDb& Db, const QString& Quantidade, const QString& Cliente,
                       const QString& ColunaPreco = QString());
