#pragma once
// The occurrence entry window "Lembrete para próxima cobrança" (TFrmCobraOcorre):
// who was contacted, the kind, a free observation and, for a reminder, when to
// call back. It writes the occurrence (finance/CobraDb.h) and returns the record
// number it wrote.
#include <QDate>

#include "finance/CobraDb.h"
#include "finance/gui/ui_CobraOcorre.h"
#include "platform/gui/KvForm.h"

class TFrmCobraOcorre : public TForm, public Ui::TFrmCobraOcorre {
  Q_OBJECT
public:
  TFrmCobraOcorre(QWidget* owner, const SessaoFinanceiro& Sessao);
  // Shows the window modally over the debt's data; the record number written
  // (0 when the window closed without saving). The window frees itself.
  int Incluir(const NovaOcorrencia& Base, const QDate& Vencimento, Currency Valor);
  void BtSigaClick();

private:
  const SessaoFinanceiro& sessao_;
  NovaOcorrencia base_;
  QList<int> kinds_;
  int gravado_ = 0;
};
