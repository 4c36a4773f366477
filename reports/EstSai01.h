#pragma once
// The A5 note of a movement (TNotaSimplesA5): a sale, order, quotation, purchase
// or any other movement on the left half of a landscape A4 page, the size of an
// A5 sheet. The page header holds the company heading, the document's title,
// number, dates and counterpart, and the column titles; the detail one line per
// item of its own item query (Itens, opened by its caller); the page footer
// (Rodape) the totals, the seller, the payment lines and observation (QRMemo1),
// the signature lines and the credit line. The A5 routine (reports/EstMovNotas.h)
// fills it; before the first page Monta writes the captions with the currency.
#include <QString>
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"

class TNotaSimplesA5 {
public:
  TNotaSimplesA5();
  ~TNotaSimplesA5();

  TZQuery Itens;
  TDataSource DsItens{&Itens};

  std::unique_ptr<TRLReport> Relatorio;
  TRLBand *Cabecalho, *Detalhe, *Rodape;
  TRLImage* Imagem;
  TRLLabel *EmpresaVenda, *QrDados, *QrMensagem, *QrTipoNota, *DataVendaX, *DataHoraVendaX, *LbEmissao, *Numero,
      *NF, *Nome, *LbCpf, *CpfCnpj, *LbInscricaoEstadual, *QrInscricaoEstadual, *LbCep, *CEP, *FoneComercial,
      *LbData, *QrVisto;
  TRLMemo* QrEndereco;
  TRLLabel *LbPreco, *LbDesconto, *LbAcres, *LbPagar, *LbLinha;
  TRLDBText *QrCodigo, *QrUnidade, *QrQtde, *QrPrecoVenda, *QrDesconto, *QrAcrescimo, *QrTotal;
  TRLDBMemo* QrDetalhada;
  TRLMemo* QRMemo1;
  TRLLabel *LbVendedor, *QrVendedor, *LbTotal, *Soma, *LbOutrosDescontos, *TotDesconto, *LbTotalPagar, *TotLiquido,
      *Credito;
  double AlturaMemoShape = 44;

  // The currency and seller captions (unless the caller replaced the price
  // titles: LbPagar no longer begins with "P"), and the Angolan variant.
  void Monta(const QString& Simbolo, const QString& TituloVendedor, const QString& Pais, const QString& Nif);
};
