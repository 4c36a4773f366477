#pragma once
// The A4 note of a movement (TNotaSimplesA4): a sale, a quotation, a service
// order, a dispatch, a purchase or any other movement kind on an A4 page that is
// not a fiscal document. The header band holds the company heading, the
// document's kind, number and company and the partner block; the item band one
// row per line of the workstation's item work table (ImpTmp); the summary the
// seller, the receipt and acceptance lines, the item count, the totals and the
// observations. ImprimeNotaSimplesA4 fills it (reports/UntFuncoesGenericas_NotaA4.h);
// before the first page Monta writes the partner's address, the CPF or CNPJ, the
// column widths and the captions with the currency.
#include <QString>
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TNotaSimplesA4 : public TFormularioImpressao {
public:
  // Rede: the database the form's queries are opened on.
  explicit TNotaSimplesA4(TZConnection* Rede);  // FormCreate
  ~TNotaSimplesA4() override;
  TRLReport* Relatorio() override { return PrNotaSimplesA4.get(); }
  void FormClose() override;

  TZQuery ImpTmp, Venda, Cliente;
  TDataSource DsImpTmp{&ImpTmp}, DsVenda{&Venda}, DsCliente{&Cliente};
  // The net total and the IPI that Liquido and Ipi show, as numbers.
  double ValorLiquido = 0, ValorIpi = 0;

  std::unique_ptr<TRLReport> PrNotaSimplesA4;
  TRLBand *Cabecalho, *A4Band, *Rodape;
  TRLImage* Imagem;
  TRLLabel *EmpresaVenda, *QrDados, *QrMensagem, *QrTipoNota, *QrEmissao, *LbEmpresa, *LbCpf, *CpfCnpj, *LbCep,
      *LbInscricaoEstadual, *Endereco, *LbReferencia, *QrReferencia, *LbPeso, *QrPEso, *LbNF, *QrApelido, *LbData,
      *DataVenda;
  TRLDBText *Numero, *Empresa, *QrNf, *QrInscricaoEstadual;
  TRLLabel *LbItem, *LbCodigo, *LbCodigoFornecedor, *LbDescricao, *LbUnidade, *LbQtde, *LbIPI, *LbPrecoVenda,
      *LbDesconto, *LbAcrescimo, *LbPagar;
  TRLDraw *Sh2, *Linha00, *Linha02, *Linha03, *Linha04, *linha05, *Linha06;
  TRLLabel* QrItem;
  TRLDBText *QrCodigo, *QrCodigoFornecedor, *QrLocal, *QrUnidade, *QrQtde, *QrIpi, *QrPrecoVenda, *QrDesconto,
      *QrAcrescimo, *QrTotal;
  TRLDBMemo* QrDetalhada;
  TRLLabel *QrResponsavel, *QrDataVisto, *QrAceiteCliente, *QrItens, *QtdeItens, *LbTotalNota, *Soma,
      *LbOutrosDescontos, *Desconto, *LbTotIpi, *Ipi, *LbTotalPagar, *Liquido;
  TRLDBText *QrVendedor, *QrClienteCiente;
  TRLMemo* QrMemo1;

  // Runs Monta once, before the first page.
  void PrNotaSimplesA4BeforePrint(TRLReport* Sender, bool& PrintIt);
  // The partner's address and tax number, the column widths and the captions
  // with the currency (hidden IPI when its total is zero; the Angolan variant).
  void Monta();
};

// The parts of the A4 notes of the movements that every such note shares: the
// header band (company, document and partner, the column titles) over the header
// and partner datasets, and the item band over the report's data source.
namespace notaa4 {
TRLBand* Cabecalho(TRLReport* r, TDataSource* Venda, TDataSource* Cliente);
TRLBand* Itens(TRLReport* r);
}  // namespace notaa4
