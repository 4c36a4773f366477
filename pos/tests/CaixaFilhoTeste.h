#pragma once
// A till run as a process of its own against a shop database another process
// prepared (KV_CAIXA_BANCO), with its machine number (KV_CAIXA_MAQUINA): its
// connections on that database, its work tables and the movement types of the
// shop. Shared by the concurrency tests and the many-tills benchmark. The till's
// Partida opens straight on that database (Partida p{BancoDoCaixa()}); one made
// on a database of its own is moved to it.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvImpressoras.h"
#include "platform/KvTelaImpressao.h"
#include "pos/CxCaixaPagamento.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {

// Whether the running test is the one named (a child's test, which outside a
// child is skipped before the fixture makes anything).
inline bool TesteAtual(const char* Nome) {
  return QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()) == QLatin1String(Nome);
}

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
  EstoqueNegativo = true;
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
}

// The values the stock fixture gives a workstation, and none of its statements:
// a workstation that a fixture's test starts works on that test's database,
// whose shop those statements would undo.
inline void ValoresDeEstoqueFilho() {
  MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  EstoqueNegativo = estoquenegativoorcamento = false;
  AlertaSaldoNegativo = caixavendasemserial = true;
  UnidadeInteira.clear();
  Balanca.clear();
  CaixaCfopNfcecab.clear();
  ColunaPrecoAtual = QStringLiteral("1");
}

// The values the payment fixture gives a till before a sale, with no statement:
// receipts go to the file Recibo.
inline void ValoresDeCaixa(const QString& Recibo) {
  NumeroMaquina = QStringLiteral("a0");
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
  SimboloMoeda = QStringLiteral("R$");
  CaixaPapel.clear();
  GavetaNaoFiscal = false;
  FormaPagamentoComprovante.clear();
  CartaoPrincipal.clear();
  TipoTef.clear();
  emitirnfcefinalvenda = emitircfesatfinalvenda = notafiscalpaulista = false;
  ComissaoProduto = false;
  DefinePausaImpressao([](int) {});
  kv::impressao::DefineLeitorCups({});
  kv::impressao::DefineAlvos(
      {{QStringLiteral("RECIBO"), kv::impressao::TipoImpressora::Arquivo, Recibo, kv::impressao::FormatoAlvo::Bruto}});
  kv::impressao::DefineIndicePadrao(0);
  kv::impressao::DefineIndiceAtual(-1);
  PrintDos.PrinterName.clear();
  titulocaixa = QStringLiteral("Comprovante de Venda");
}

// The same for a till that a test starts on its test's database; the sale in
// progress is the fixture's.
inline void ValoresDeCaixaFilho(const QString& Recibo, TVendaEmCurso& Venda) {
  ValoresDeEstoqueFilho();
  ValoresDeCaixa(Recibo);
  Venda.Cliente = QStringLiteral("CONSUMIDOR");
  Venda.Vendedor = QStringLiteral("José");
}

// What a program's start leaves that a till on another test's database needs
// when it runs no start of its own (which would take that test's workstation):
// the number and date formats, the month's activity log and the connection the
// start copies from the shop's.
inline void ValoresDaPartida() {
  AtualizaDataHoraServidor();
  TabelaLogAtual = NomeTabelaLog(AgoraServidor());
  CopiaConexaoRede(&KvDb->ConexaoQuastro);
}

}  // namespace kvtest
