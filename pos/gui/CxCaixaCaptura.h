#pragma once
// "Capturar Balcão" (TCaixaCapturar): the cashier picks a counter note (a
// pre-sale the counter sent to the till) and it is copied into the sale in
// progress through the till's data module. The rules are in
// pos/CxCaixaCapturaRegras.h.
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "pos/gui/CxCapturaComum.h"
#include "pos/gui/ui_CxCaixaCaptura.h"

class TCaixaCapturar : public TJanelaCaptura, public Ui::TCaixaCapturar {
  Q_OBJECT
public:
  // Db is the data module of the screen that opens the window (its item rules
  // and its item removal apply); OrdemItens the screen's extra order of items.
  TCaixaCapturar(TCaixaDb& Db, TVendaEmCurso& Venda, const QString& OrdemItens, QWidget* owner = nullptr);

  // Cliente: the client of the items already on the till (empty when none).
  // True when a note was copied.
  bool CapturarBalcao(bool VerLista, const QString& Cliente);

  TZQuery Transito;
  TDataSource DsTransito{&Transito};
  QString ClienteEmAndamento;
  bool CapturaEmCurso = false;

  // Enter in BalcaoNumero: the search.
  void Busca();
  // "&Siga", Enter and double click in the list: the client check, then the copy.
  void CapturarBalcaoSigaClick(QObject* Sender);
  void EfetivarCapturarBalcao();
  void KeyPress(QObject* Sender, QChar& Key) override;
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift) override;
};
