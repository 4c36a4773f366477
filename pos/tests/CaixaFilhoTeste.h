#pragma once
// A till run as a process of its own against a shop database another process
// prepared (KV_CAIXA_BANCO), with its machine number (KV_CAIXA_MAQUINA): its
// connections on that database, its work tables and the movement types of the
// shop. Shared by the concurrency tests and the many-tills benchmark. The till's
// Partida opens straight on that database (Partida p{BancoDoCaixa()}); one made
// on a database of its own is moved to it.
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/KvConnect.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

inline BancoExistente BancoDoCaixa() { return {qEnvironmentVariable("KV_CAIXA_BANCO")}; }

inline void PreparaCaixaFilho(Partida& p) {
  const QString banco = qEnvironmentVariable("KV_CAIXA_BANCO");
  KvDb->Rede.SetDatabase(banco);
  KvDb->Local.SetDatabase(banco);
  // The machine first: the work tables carry its number.
  NumeroMaquina = qEnvironmentVariable("KV_CAIXA_MAQUINA");
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  p.modulo->CriaTmpPagarTmp(nullptr, nullptr);
  p.modulo->CriaTmpSerialTmp(nullptr, nullptr);
  TiposEntradaEstoque = QStringLiteral("247BFZ");
  TiposSaidaEstoque = QStringLiteral("01568AHLPU");
  TiposSemEstoque = QStringLiteral("39CDEGISNMRTXVYKJW");
  EstoqueNegativo = true;
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
}

}  // namespace kvtest
