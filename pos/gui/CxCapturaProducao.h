#pragma once
// "Capturar Ordem de Produção" (TCaixaCapturarProducao): the cashier finds a
// production order not yet paid and it is copied into the sale in progress
// through the till's data module. The rules are in pos/CxCapturaProducaoRegras.h.
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "pos/gui/CxCapturaComum.h"
#include "pos/gui/ui_CxCapturaProducao.h"

class TCaixaCapturarProducao : public TJanelaCaptura, public Ui::TCaixaCapturarProducao {
  Q_OBJECT
public:
  TCaixaCapturarProducao(TCaixaDb& Db, TVendaEmCurso& Venda, const QString& OrdemItens, QWidget* owner = nullptr);

  // Shows the window modally; true when an order was copied.
  bool Executar();

  TZQuery VendaX;
  TDataSource DsVendaX{&VendaX};
  QString NumeroOrdemProducao;

  // Enter in the number field.
  void NumeroEnter();
  // Enter in the end date: the search by client and dates.
  void BuscaCliente();
  // "&Siga".
  void CapturarOPClick(QObject* Sender);
  // Enter or double click in the list: its number, then as Enter in the number.
  void DbgCapturarOrdemProducaoDblClick(QObject* Sender);
  void CapturarOrdemProducaoClick();
  void KeyPress(QObject* Sender, QChar& Key) override;
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift) override;
};
