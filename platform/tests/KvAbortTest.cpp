/*
 * Checks how errors and the program's end travel through the guarded invoker, and how a script
 * answers dialogs in place of a user. The error handler and the exit function are set through free
 * functions and outlive the call that sets them. Their lambdas capture locals, so each test that
 * installs one resets it with an empty function at its end.
 */
#include <gtest/gtest.h>

#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"

namespace {

TEST(Guarded, SwallowsSilentAbortAndReportsOtherErrors) {
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& m) { erros << m; });
  EXPECT_FALSE(kv::guarded([] { Abort(); }));
  EXPECT_TRUE(erros.isEmpty());
  EXPECT_FALSE(kv::guarded([] { throw EKvErro(QStringLiteral("Falha na gravação")); }));
  EXPECT_TRUE(kv::guarded([] {}));
  // Only the thrown EKvErro reached the handler: neither the abort before it nor the normal call
  // after it added an entry.
  ASSERT_EQ(erros.size(), 1);
  EXPECT_EQ(erros[0], QStringLiteral("Falha na gravação"));
  kv::defineManipuladorErro({});
}

TEST(Guarded, WrappedCallableReceivesArguments) {
  int soma = 0;
  auto f = kv::protegido([&](int a, int b) {
    soma = a + b;
    if (a == 0) Abort();
  });
  f(2, 3);
  EXPECT_EQ(soma, 5);
  f(0, 1);  // aborted inside, nothing escapes
  EXPECT_EQ(soma, 1);
}

TEST(EncerraPrograma, RunsHooksThenTheReplaceableExit) {
  QStringList ordem;
  kv::registraGanchoEncerramento([&] { ordem << "timers"; });
  // A hook that throws must not keep the later ones from running, so "marcador" is still expected.
  kv::registraGanchoEncerramento([&] { throw std::runtime_error("falhou"); });
  kv::registraGanchoEncerramento([&] { ordem << "marcador"; });
  kv::defineSaidaPrograma([&](int codigo, const QString& motivo) {
    ordem << QStringLiteral("saida %1 %2").arg(codigo).arg(motivo);
    // Throwing takes control out of encerraPrograma without ending the test process.
    throw kv::EProgramaEncerrado(motivo);
  });
  try {
    kv::encerraPrograma(QStringLiteral("tabela ausente"), 3);
    FAIL() << "the program must end";
  } catch (const kv::EProgramaEncerrado& e) {
    EXPECT_EQ(e.motivo(), QStringLiteral("tabela ausente"));
  }
  EXPECT_EQ(ordem, (QStringList{"timers", "marcador", "saida 3 tabela ausente"}));
  // The end of the program passes through the guarded invoker untouched.
  EXPECT_THROW(kv::guarded([] { kv::encerraPrograma(QStringLiteral("x")); }), kv::EProgramaEncerrado);
  kv::defineSaidaPrograma({});
}

TEST(RoteiroDialogos, AnswersInOrderAndRecords) {
  kv::teste::RoteiroDialogos roteiro;
  roteiro.responde(QStringLiteral("SIM"));
  kv::PedidoMensagem q;
  q.texto = QStringLiteral("Confirma ?");
  q.tipo = QStringLiteral("?");
  EXPECT_EQ(kv::apresentaMensagem(q), QStringLiteral("SIM"));
  EXPECT_EQ(kv::apresentaMensagem(q), QStringLiteral("NAO"));  // no answer left, no countdown
  q.tempo = 5;
  EXPECT_EQ(kv::apresentaMensagem(q), QStringLiteral("SIM"));  // the countdown's own answer
  ASSERT_EQ(roteiro.mensagens().size(), 3u);
  EXPECT_EQ(roteiro.ultima().texto, QStringLiteral("Confirma ?"));
}

}  // namespace
