#pragma once
// The collection letter's print form (TPrintCobranca): a banded report over the
// letter's instalments (DsParcela) with the header texts, the instalment rows,
// their total, the letter's body, the sender block and the maker's credit line.
// ImprimeCartaCobranca fills it and runs it in the report preview.
#include <QString>
#include <memory>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TPrintCobranca : public TFormularioImpressao {
public:
  TPrintCobranca();
  // The report, its growing texts measured first so that the parts under them
  // move down.
  TRLReport* Relatorio() override;
  void FormClose() override { Parcela.Close(); }

  TZQuery Parcela;
  TDataSource DsParcela{&Parcela};
  std::unique_ptr<TRLReport> PrCartaCobranca;
  TRLBand *Cabecalho = nullptr, *BandaDados = nullptr, *Totalizador = nullptr, *QrRemetente = nullptr,
          *RLBand2 = nullptr;
  TRLLabel *QrData = nullptr, *QrTipoCarta = nullptr, *QrTitulo = nullptr, *QrDevedor = nullptr;
  TRLMemo *QrEndereco = nullptr, *QrTexto1 = nullptr, *QrTexto2 = nullptr;
  TRLImage* Imagem = nullptr;
  TRLDBResult* Soma1 = nullptr;
  TRLLabel *QrEnderecoRemetente = nullptr, *QrCidadeRemetente = nullptr, *QrCepRemetente = nullptr,
           *QrEmailRemetente = nullptr, *QrTelefoneRemetente = nullptr;
};

// The credit line of the letters' last band.
QString CreditoCartaCobranca();
