#pragma once
// The A4 note of the pet trade profile (TNotaNovaA4): a service order or sale
// with the header and items of the movement notes (reports/EstSai02.h), the
// animal in place of the seller, the customer's acceptance, the totals, the
// observations and the company's logo at the foot. Its caller opens Venda,
// VendaDet and Cliente; before the first page Monta sizes the item texts to their
// titles and writes the date and the totals from the header.
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

class TNotaNovaA4 : public TFormularioImpressao {
public:
  // Rede: the database the form's queries are opened on.
  explicit TNotaNovaA4(TZConnection* Rede);  // FormCreate
  ~TNotaNovaA4() override;
  TRLReport* Relatorio() override { return PrNotaA4.get(); }
  void FormClose() override;

  TZQuery Venda, VendaDet, Cliente;
  TDataSource DsVenda{&Venda}, DsVendaDet{&VendaDet}, DsCliente{&Cliente};

  std::unique_ptr<TRLReport> PrNotaA4;
  TRLBand *Cabecalho, *A4Band, *Rodape;
  TRLImage *Imagem, *ImagemRodape;
  TRLLabel *EmpresaVenda, *QrDados, *QrMensagem, *QrTipoNota, *DataVenda, *Soma, *LbOutrosDescontos, *Desconto,
      *Liquido;
  TRLMemo* QrMemo1;

  void PrNotaA4BeforePrint(TRLReport* Sender, bool& PrintIt);
  void Monta();
};
