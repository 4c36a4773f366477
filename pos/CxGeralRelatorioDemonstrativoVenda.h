#pragma once
// The sales statement "Demonstrativo de Vendas" of a period: the money received
// by kind, the expenses paid from the till, the receipt detail, the receivables
// still open, the sales with a discount, the cancelled sales and a summary with
// the till's net balance. Each line is composed at a fixed width into the
// workstation's tempfimdia<machine> (Tipo the section, Forma the key of a
// receipt kind, Totalizador the line) and printed in a fixed-pitch font.
#include <QString>
#include <memory>

#include "platform/KvBanco.h"
#include "platform/KvRelatorio.h"
#include "pos/CxRelatorioCaixa.h"

// Fills the work table of the session's workstation, on its work connection,
// for Filtro's company, user, till and period (to the minute when its bounds
// are typed so, else whole days; the receivables by their day), read on its
// shared connection.
void ColetaDemonstrativoVenda(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                              const ProgressoRelatorio& Etapa = {}, const ProgressoRelatorio& Linhas = {});

// The print form: the heading of the period and one fixed-pitch line per row.
class TDemonstrativoVenda {
public:
  explicit TDemonstrativoVenda(const FiltroRelatorioCaixa& Filtro);
  TZQuery FimDia;
  TDataSource DsFimDia{&FimDia};
  std::unique_ptr<TRLReport> Relatorio;
  TRLLabel *EmpresaVenda, *DataInicio, *DataFim, *Operador, *Empresa, *Emissao, *QrCaixa;
  TRLDBText* Forma;
};

// Gathers and previews the statement.
void MontaDemonstrativoVenda(const SessaoCaixa& Sessao, const FiltroRelatorioCaixa& Filtro,
                             const ProgressoRelatorio& Etapa = {}, const ProgressoRelatorio& Linhas = {});
