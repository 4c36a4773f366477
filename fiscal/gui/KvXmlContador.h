#pragma once
// "Gerar XML para contabilidade": the company, the period, the status and the
// kinds of the notes whose XML go to the accountant, zipped and, when asked,
// mailed. The export itself is nfetela::ExportarXmlContabil (fiscal/nfe).
#include "fiscal/gui/ui_KvXmlContador.h"
#include "platform/gui/KvForm.h"

class TFrmGerarXml : public TForm, public Ui::TFrmGerarXml {
  Q_OBJECT
public:
  explicit TFrmGerarXml(QWidget* owner = nullptr);
  void BtSigaClick(QObject* Sender);
  void CkMarcar(QObject* Sender);
  void NewLupaClick(QObject* Sender);
};

// Installs the window as the opener of the accountant's export.
void InstalaJanelaContabilidade();
