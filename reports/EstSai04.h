#pragma once
// The new quotation model (TOrcamentoA4), A4 portrait: the company's header,
// the document's number and title, the counterpart, one row per item of the
// screen's item list (description, quantity, price, amount inside the column
// frame; a row of price 0 prints its description alone) and the totals. The
// quotation routine (reports/EstMovFaturas.h) fills it.
#include <QString>
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TOrcamentoA4 : public TFormularioImpressao {
public:
  // Itens: the screen's item list; Venda: its header list.
  TOrcamentoA4(TDataSource* Itens, TDataSource* Venda);
  ~TOrcamentoA4() override;
  TRLReport* Relatorio() override { return NotaSimplesA4.get(); }

  std::unique_ptr<TRLReport> NotaSimplesA4;
  TRLBand *QrCabecalho, *A4Band, *Rodape;
  TRLImage* Imagem;
  TRLLabel *EmpresaVenda, *QrMensagem, *QrDados, *QrTipoNota, *Fantasia, *FoneCom, *FoneRes, *LbCPF, *CpfCnpj;
  TRLLabel *QrEndereco, *QrApelido, *LbDescricao, *LbQtde, *LbPreco, *LbPagar;
  TRLDBText *Numero, *QrDetalhada, *QrQtde, *QrPrecoVenda, *QrTotal;
  TRLDraw *Linha1, *Col1, *Col2, *Col3, *Linha07;
  TRLMemo* QRMemo1;
  TRLLabel *LbTotalNota, *Soma, *LbOutrosDescontos, *Desconto, *LbTotalPagar, *Liquido, *QrVendedor;

  // The captions with the currency; the NIF caption in Angola (Nif, "NIF"
  // when empty).
  void Monta(const QString& Simbolo, const QString& Pais, const QString& Nif);
  // The prices and amounts left out of every row.
  void SemPrecos();
  // Before each item: a row of price 0 shows its description alone.
  void A4BandBeforePrint(TRLBand* Sender, bool& PrintIt);

private:
  TDataSource* itens_;
  bool semPrecos_ = false;
};
