#pragma once
// The page report "Fechamento de Caixa" (the earlier model): the money of the
// till by form of payment, the receipts by seller, optionally the sales and paid
// service orders with their items, and a summary of totals with signature
// boxes. The lines are collected in the workstation's tempfimdia<machine> by
// kind (Tipo "C" form, "D" the last form carrying the sellers' heading, "E"
// seller, "F" the last seller carrying the sales' headings, "G" document, "I"
// item) and printed in the order of kind and form.
#include <QString>
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"
#include "pos/CxRelatorioCaixa.h"

struct TotaisFechamentoCaixa {
  double EmCaixa = 0, Troca = 0, Entradas = 0, Saidas = 0, Vendedor = 0, Vendas = 0, Descontos = 0, Servicos = 0,
         ItensVendidos = 0, ItensDevolvidos = 0;
};

// Fills the work table of the session's workstation, on its work connection,
// for Filtro's company, user, till, period (to the minute when its bounds are
// typed so, else whole days), sales, service orders and items
// read on its shared connection; returns the totals of the summary.
TotaisFechamentoCaixa ColetaFechamentoCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                                            const ProgressoRelatorio& Etapa = {},
                                            const ProgressoRelatorio& Linhas = {});

// The print form over the work table, headed by the session's company logo.
class TRelatorioFechamentoCaixaImp {
public:
  TRelatorioFechamentoCaixaImp(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                               const TotaisFechamentoCaixa& Totais);
  TZQuery FimDia;
  TDataSource DsFimDia{&FimDia};
  std::unique_ptr<TRLReport> Relatorio;

private:
  void BandaDadosBeforePrint(TRLBand* Banda, bool& Imprime);
  FiltroRelatorioCaixa filtro_;
  bool itemImpresso_ = false, listra_ = false, alterna_ = false;
  TRLBand* dados_ = nullptr;
};

// Gathers and previews the report.
void MontaFechamentoCaixa(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                          const ProgressoRelatorio& Etapa = {}, const ProgressoRelatorio& Linhas = {});
