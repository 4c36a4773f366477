#pragma once
// The instalment book on the shop's own pre-printed coupons
// (TEstoqueMovimentoCarne): one page per row of impcarne, its 28 fields (seven
// per copy, four copies) at the positions of the stored layout configcarne;
// the page is PapelLargura × PapelAlt millimetres.
#include <memory>

#include "platform/KvRelatorio.h"

class TZConnection;

class TEstoqueMovimentoCarne {
public:
  // The pages over impcarne, laid out by configcarne, both on Conexao.
  explicit TEstoqueMovimentoCarne(TZConnection* Conexao);
  ~TEstoqueMovimentoCarne();
  std::unique_ptr<TRLReport> Relatorio;

private:
  struct Dados;
  std::unique_ptr<Dados> d_;
};
