#pragma once
// The letterhead: prints a text between the company's top and bottom pictures
// (settings table configcalimo). The caller clears RlTexto, adds the plain text
// of its document and runs ExecutaRelatorioFortes with the form and
// PrPapelTimbrado in preview mode (recno "N", abort flag "N").
#include <memory>

#include "platform/KvBanco.h"
#include "reports/gui/PrGen01.h"

class TPapelTimbrado : public TForm {
  Q_OBJECT
public:
  TPapelTimbrado();
  ~TPapelTimbrado() override;

  std::unique_ptr<TRLReport> PrPapelTimbrado;
  TRLBand* RLBand1;
  TRLDBImage* QrTopo;
  TRLMemo* RlTexto;
  TRLDBImage* QrRodape;
  TRLBand* RLBand2;
  TRLLabel* RLLabel1;
  TZQuery ConfigCalimo;
  TDataSource DsConfigCalimo{&ConfigCalimo};

  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
};
