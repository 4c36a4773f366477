#pragma once
// The field-entry dialog ("Dados ..."): a network asks the operator to type a value
// of a kind (text, money, CMC7, bar code, hidden), between a minimum and a maximum
// length. OK answers the text, the retry button asks the network to go back.
#include "platform/gui/KvForm.h"
#include "tef/gui/ui_FrmTefNaoFiscalDadosDiversos.h"

class TTefNaoFiscalDadosDiversos : public TForm, public Ui::TTefNaoFiscalDadosDiversos {
  Q_OBJECT
public:
  explicit TTefNaoFiscalDadosDiversos(QWidget* owner = nullptr);
  int TamanhoMinimo = 0;
  int TamanhoMaximo = 0;
  int OperacaoCampo = 0;
  int TipoCampo = 0;

  void FormShow(QObject* Sender);
  void Edit1KeyPress(QObject* Sender, QChar& Key);
  void FormCloseQuery(QObject* Sender, bool& CanClose);
};
