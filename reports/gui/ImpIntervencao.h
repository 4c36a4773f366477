#pragma once
// The technical-intervention certificate of a fiscal printer ("Atestado de
// Intervenção Técnica"): one A4 page with the shop's header, the user
// establishment, the equipment, the reason and the framed areas for the
// registered values. The caller re-opens Intervencao on the row's recno, fills
// the labels and the reason memo and runs ExecutaRelatorioFortes with the form
// and PrIntervencao in preview mode; the form frees itself when it closes.
#include <memory>

#include "platform/KvBanco.h"
#include "reports/gui/PrGen01.h"

class TImpressaoIntervencao : public TForm {
  Q_OBJECT
public:
  TImpressaoIntervencao();
  ~TImpressaoIntervencao() override;

  std::unique_ptr<TRLReport> PrIntervencao;
  TRLBand* Cabecalho;
  TRLImage* Imagem;
  TRLLabel *EmpresaVenda, *QrDados, *QrMensagem, *QrNumero;
  TRLLabel *QrRazaoSocial, *QrCnpj, *QrEndereco, *QrMunicipio, *QrInscricaoEstadual;
  TRLLabel *QrPlaca, *QrModelo, *QrMarca, *QrAno, *QrCor, *QrChassi;
  TRLDBText* RLDBText1;
  TRLMemo* QrMotivo;
  // The equipment was found: without it the equipment type prints blank too.
  bool EquipamentoAchado = false;
  TZQuery Intervencao;
  TDataSource DsIntervencao{&Intervencao};

  void FormClose(QObject* Sender, TCloseAction& Action);
};
