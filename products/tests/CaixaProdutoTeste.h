#pragma once
// The till's item entry for the product register's tests: one code typed at the
// cashier till of LOJA, with seller "Zé" and a view that shows nothing.
#include "app/core/FrmVariaveis_Venda.h"
#include "platform/KvAbort.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

struct VisaoCaixaMuda : TVisaoCaixa {
  TelaCaixa Tela() const override { return TelaCaixa::Caixa; }
  void MostraTotal(Currency) override {}
  void MostraLinha(const QString&) override {}
  void MostraQuantidade(const QString&) override {}
  bool SaldoVisivel() const override { return false; }
  void MostraSaldo(const QString&) override {}
  void HabilitaPagamento(bool) override {}
  void FocaEntrada() override {}
};

// Enters Codigo at the till (its items table emptied first); true when the item
// was taken.
inline bool EntraNoCaixa(const Partida& p, const QString& Codigo) {
  TVendaEmCurso venda;
  venda.Cliente = QStringLiteral("Balcão");
  venda.Vendedor = QStringLiteral("Zé");
  p.executa("delete from vendedor where Nome='Zé'");
  p.executa("insert into vendedor (Nome,Empresa,Percentual) values ('Zé','LOJA',0)");
  p.executa("delete from " + TabelaItensCaixa());
  VisaoCaixaMuda visao;
  EstadoCaixa estado;
  estado.ColunaPrecoAtual = QStringLiteral("1");  // the client's price column: the sale price
  TCaixaDb db(&visao, venda, SessaoCaixaDoPrograma());
  db.AbreItens();
  try {
    return EntraItemCaixa(db, estado, Codigo).Entrou;
  } catch (const EAbort&) {
    return false;
  }
}

}  // namespace kvtest
