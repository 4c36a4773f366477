#pragma once
// The simple A4 note of the till (TCaixaSimplesA4): a sale, a quotation, a counter
// note or a dispatch on an A4 page that is not a fiscal document. The header band
// holds the company heading, the document's kind and number and the customer
// block, the item band one row per item, the summary the totals, the seller, the
// customer's acceptance and the observations. The caller opens the datasets,
// fills the heading and the totals and runs the note through
// ExecutaFormularioFortes; at print time the form writes the currency into the
// captions, adapts the customer block to Angola and binds the item texts to the
// report's data source (the sale's items, or DetTmp).
#include <QString>
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TCaixaSimplesA4 : public TFormularioImpressao {
public:
  // Rede: the database the form's queries are opened on.
  explicit TCaixaSimplesA4(TZConnection* Rede);  // FormCreate
  ~TCaixaSimplesA4() override;
  TRLReport* Relatorio() override { return PrCaixaSimplesA4.get(); }
  void FormClose() override;

  TZQuery VendaDetX, VendaX, Cliente, Estoque, DetTmp, Transito, ItTrans;
  TDataSource DsVendaDetX{&VendaDetX}, DsVendaX{&VendaX}, DsCliente{&Cliente}, DsEstoque{&Estoque}, DsDetTmp{&DetTmp};
  // The net total that Liquido shows, as a number.
  double ValorLiquido = 0;

  std::unique_ptr<TRLReport> PrCaixaSimplesA4;
  TRLBand *Cabecalho, *BandaDados, *Rodape;
  TRLImage* Imagem;
  TRLLabel *EmpresaVenda, *QrDados, *QrMensagem, *QrTopoNaoFiscal, *QrTipoNota, *QrNumero, *QrEmissao;
  TRLLabel *LbNome, *QrRsocial, *LbCpf, *CpfCnpj, *LbInscricaoEstadual, *LbCep, *LbReferencia, *LbPeso, *QrPEso,
      *DataVenda;
  TRLDBText *Fantasia, *QrNome, *InscricaoEstadual;
  TRLMemo* QrCpf;
  TRLDraw* Linha1;
  TRLLabel *LbCodigo, *LbCodigoFornecedor, *LbDetalhada, *LbUnidade, *LbQtde, *LbPreco, *LbAcrescimo, *LbDesconto,
      *LbTotal;
  TRLDraw *Col1, *Col2, *Col3, *Col4, *Col5, *Col6, *Col7;
  TRLDBMemo *QrCodigo, *QrCodigoFornecedor, *QrDetalhada;
  TRLDBText *QrUnidade, *QrQtde, *QrPrecoVenda, *QrAcrescimo, *QrDesconto, *QrTotal;
  TRLLabel *QtdeItens, *QrResponsavel, *QrNomeVendedor, *QrVisto, *QrCliente;
  TRLLabel *LbTotalNota, *Soma, *LbOutrosDescontos, *Desconto, *LbTotalPagar, *Liquido, *LbDolar, *QrDolar;
  TRLMemo* QrMemo1;

  // The report's handlers: the captions and the item texts before the first page,
  // the customer's and the seller's names after the header printed.
  void PrCaixaSimplesA4BeforePrint(TRLReport* Sender, bool& PrintIt);
  void FantasiaAfterPrint();
};

// The note while it exists (the receipt printing runs it again on its show).
extern TCaixaSimplesA4* CaixaSimplesA4;
