// The message routine's rows in the activity log.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

namespace {

// The detail as logged, without the version and workstation prefix.
QString detalhe(const QString& linha) { return linha.section(QStringLiteral("\r\n"), 1); }

// The presenter is replaced by a lambda that counts the log rows at the moment the message would
// be shown, which makes the order of logging and showing visible.
TEST(MensagemNoLog, BothRowsAreWrittenBeforeTheUserSeesTheMessage) {
  kvtest::AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ana"));
  // Stays at -1 if the presenter is never called, which a count of 0 rows would not tell apart.
  int linhasAoMostrar = -1;
  const auto apresentador = kvtest::GuardaGlobal::servico(kv::apresentadorMensagem, kv::defineApresentadorMensagem);
  kv::defineApresentadorMensagem([&](const kv::PedidoMensagem& p) {
    // The callback may be empty, so it is tested first; it runs before the count so that anything
    // it logs is included.
    if (p.aoCriar) p.aoCriar();
    linhasAoMostrar = static_cast<int>(amb.log().size());
    return QStringLiteral("NAO");
  });
  MostraMensagem(QStringLiteral("Estoque negativo !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0,
                 0, nullptr, true);
  EXPECT_EQ(linhasAoMostrar, 2);
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0].section(u'|', 1, 1), QStringLiteral("Msg:atenção"));
  EXPECT_EQ(log[1].section(u'|', 1, 1), QStringLiteral("Informativo Recebido"));
  EXPECT_EQ(detalhe(log[1]), QStringLiteral("Estoque negativo !!!"));

  // A dialog that cannot be made: the message is logged and the caller gets the
  // answer nobody gave.
  kv::defineApresentadorMensagem([](const kv::PedidoMensagem&) -> QString { throw std::runtime_error("sem tela"); });
  // The presenter's exception must not reach this caller, which still gets "SIM" as a usable
  // answer.
  EXPECT_EQ(MostraMensagem(QStringLiteral("Tentar de novo ?"), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                           clYellow, 5, 0),
            QStringLiteral("SIM"));
  const QStringList depois = amb.log();
  // The log keeps the two earlier rows, so the failed dialog added just one, found at index 2.
  ASSERT_EQ(depois.size(), 3);
  EXPECT_EQ(depois[2].section(u'|', 1, 1), QStringLiteral("Displaykelvor"));
  EXPECT_TRUE(detalhe(depois[2]).startsWith(QStringLiteral("-- antes de criar --Tentar de novo ?")));
  EXPECT_TRUE(detalhe(depois[2]).contains(QStringLiteral("tipo:?")));
}

}  // namespace
