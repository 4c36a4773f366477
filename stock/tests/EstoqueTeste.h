#pragma once
// The fixture of the stock routines' tests: the whole schema on a test database
// of its own, the movement type lists and the options the routines read, one
// shop company ("LOJA") and helpers to register products and read balances.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

class EstoqueTeste : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    DefineEmpresaLogada(QStringLiteral("LOJA"));
    EstoqueNegativo = false;
    estoquenegativoorcamento = false;
    AlertaSaldoNegativo = true;
    UnidadeInteira.clear();
    Balanca.clear();
    CaixaCfopNfcecab.clear();
    caixavendasemserial = true;
    ColunaPrecoAtual = QStringLiteral("1");
    for (const char* t : {"estoque",   "vendadet",     "venda",    "validade", "grade",         "grademovimento",
                          "serie",     "seriecp",      "serievn",  "kitprima", "kit",           "precohora",
                          "promocoes", "estoquepreco", "cliente",  "tributo",  "tribpiscofins", "estado",
                          "saldohst",  "unidade",      "osdet",    "os",       "matprima",      "produtos",
                          "producao",  "fornec",       "vendedor", "moviment", "movdet",        "tanque"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.amb.executa(QStringLiteral("create table if not exists %1.%2 like %1.itbalcao").arg(p.amb.banco(), itens()));
  }
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }

  // The till's items table of the workstation.
  QString itens() const { return TabelaItensCaixa(); }
  // A product of LOJA: code, balance, unit, further columns as "col=value,...".
  void produto(const QString& codigo, double saldo, const QString& extra = QString()) const {
    p.executa(
        QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) "
                       "values ('LOJA','%1','Produto %1','UN',%2,'Produto','S',10)")
            .arg(codigo)
            .arg(saldo));
    if (!extra.isEmpty())
      p.executa(QStringLiteral("update estoque set %1 where codigo='%2' and empresa='LOJA'").arg(extra, codigo));
  }
  QString saldo(const QString& codigo, const QString& empresa = QStringLiteral("LOJA")) const {
    return p.valor(
        QStringLiteral("select concat(cast(saldo as double)) from estoque where codigo='%1' and empresa='%2'")
            .arg(codigo, empresa));
  }
  QString valor(const QString& sql) const { return p.valor(sql); }
  QStringList linhas(const QString& sql) const { return p.linhas(sql); }
  QStringList textos() const { return p.roteiro.textos(); }

  Partida p;
  kvtest::GuardaEmpresa g11;
  GuardaGlobal g4{EstoqueNegativo},
      g5{estoquenegativoorcamento}, g6{AlertaSaldoNegativo}, g7{UnidadeInteira}, g8{Balanca}, g9{caixavendasemserial},
      g10{ColunaPrecoAtual}, g13{CaixaCfopNfcecab};
};

// A sale item of LOJA (type "1") with the values the till posts.
inline DadosItemMovimento itemVenda(const QString& codigo, double qtde, const QString& tipo = QStringLiteral("1")) {
  DadosItemMovimento d;
  d.Tabela = QStringLiteral("vendadet");
  d.MovimentaEstoque = QStringLiteral("S");
  d.Empresa = QStringLiteral("LOJA");
  d.Numero = QStringLiteral("VN-00000001/a0");
  d.Maquina = QStringLiteral("a0");
  d.Codigo = codigo;
  d.Tipo = tipo;
  d.PrecoVenda = 10;
  d.Qtde = qtde;
  d.Total = 10 * qtde;
  return d;
}

}  // namespace kvtest
