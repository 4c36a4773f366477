#pragma once
// The A4 note with a product photo per item (TNotaSimplesA4Foto): a purchase-side
// note whose header is the A4 notes' (reports/EstSai02.h) with the supplier as
// counterpart, one row per item of the workstation's item work table (ImpTmp)
// with the product's picture, and a summary with the item count, the totals and
// the IPI. The photo note routine (reports/EstMovNotas.h) fills it; it is
// exported as PDF and page pictures, never printed.
#include <QString>
#include <functional>
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TNotaSimplesA4Foto : public TFormularioImpressao {
public:
  // Rede: the database the form's queries are opened on.
  explicit TNotaSimplesA4Foto(TZConnection* Rede);
  ~TNotaSimplesA4Foto() override;
  TRLReport* Relatorio() override { return PrNotaSimplesA4Foto.get(); }
  void FormClose() override;

  TZQuery ImpTmp, Venda, Fornec;
  TDataSource DsImpTmp{&ImpTmp}, DsVenda{&Venda}, DsFornec{&Fornec};

  std::unique_ptr<TRLReport> PrNotaSimplesA4Foto;
  TRLBand *Cabecalho, *A4Band, *Rodape;
  TRLImage *Imagem, *FotoProduto;
  TRLLabel *EmpresaVenda, *QrDados, *QrMensagem, *QrTipoNota, *QrApelido, *DataVenda, *CpfCnpj, *Endereco;
  TRLLabel *QtdeItens, *LbTotalNota, *Soma, *LbOutrosDescontos, *Desconto, *LbTotIpi, *Ipi, *LbTotalPagar, *Liquido;
  TRLMemo* QrMemo1;
  // The picture file of the current row's product (empty: none); set by the caller.
  std::function<QString()> CaminhoFoto;

  // Before each item row: the product's picture, or none.
  void A4BandBeforePrint(TRLBand* Sender, bool& PrintIt);
  // The price captions with the currency; the IPI line hidden when its total is 0.
  void Monta(const QString& Simbolo);
};
