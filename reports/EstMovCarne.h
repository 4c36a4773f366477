#pragma once
// The instalment book on the shop's own pre-printed coupons
// (TEstoqueMovimentoCarne): one page per row of impcarne, its 28 fields (seven
// per copy, four copies) at the positions of the stored layout configcarne;
// the page is PapelLargura × PapelAlt millimetres.
#include <memory>

#include <QString>

#include "platform/KvRelatorio.h"

class TZConnection;

class TEstoqueMovimentoCarne {
public:
  // The pages of the workstation's table Tabela ("impcarne" + its number),
  // laid out by configcarne, both on Conexao.
  TEstoqueMovimentoCarne(TZConnection* Conexao, const QString& Tabela);
  ~TEstoqueMovimentoCarne();
  std::unique_ptr<TRLReport> Relatorio;

private:
  struct Dados;
  std::unique_ptr<Dados> d_;
};
