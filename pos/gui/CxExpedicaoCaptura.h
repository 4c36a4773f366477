#pragma once
// "Capturar Caixa" (TExpedicaoCapturar): the modal window through which the
// dispatch screen takes a stored sale into its dispatch in progress, by its
// number, by the pre-sale or quotation number it came from, by the client's
// name, by its date or from the list the screen offers. The rules are in
// pos/CxExpedicaoCapturaRegras.h.
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"
#include "pos/CxExpedicaoCapturaRegras.h"
#include "pos/gui/ui_CxExpedicaoCaptura.h"

class TExpedicaoCapturar : public TForm, public Ui::TExpedicaoCapturar {
  Q_OBJECT
public:
  // Exp: the dispatch of the screen that opens the window; Sufixo: the
  // workstation's number that completes a short sale number.
  TExpedicaoCapturar(TExpedicaoEmCurso& Exp, const QString& Sufixo, QWidget* owner = nullptr);

  // Opens the window modally on the list C (the list hidden unless VerLista);
  // true when a sale was captured.
  bool CapturarCaixa(bool VerLista, const ConsultaExpedicao& C);

  TZQuery Venda;
  TDataSource DsVenda{&Venda};
  bool Capturou = false;

  // Enter in each field, and the capture of the row Venda stands on.
  void CapturarCaixaSigaClick(QObject* Sender);
  void BtCustodiaClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);

private:
  void abre(const ConsultaExpedicao& C);
  void captura();
  void buscaNumero();
  void buscaObjeto();
  TExpedicaoEmCurso& exp_;
  QString sufixo_;
};
