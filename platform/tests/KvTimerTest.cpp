#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/KvAbort.h"
#include "platform/KvTimer.h"

namespace {

TEST(TTimer, TickThatThrowsGoesToTheErrorHandlerAndTheTimerGoesOn) {
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& m) { erros << m; });
  TTimer t(nullptr, 10);
  int ticks = 0;
  t.OnTimer = [&](QObject* s) {
    EXPECT_EQ(s, &t);
    ++ticks;
    if (ticks == 1) throw EKvErro(QStringLiteral("Falha no tempo"));
    if (ticks == 2) Abort();
  };
  ASSERT_TRUE(kv::AguardaAte([&] { return ticks >= 3; }, 2000));
  kv::defineManipuladorErro({});
  EXPECT_EQ(erros, QStringList{QStringLiteral("Falha no tempo")});
}

TEST(TTimer, IntervalZeroNeverFiresAndReenablingRestartsThePeriod) {
  TTimer t(nullptr, 0);
  int ticks = 0;
  t.OnTimer = [&](QObject*) { ++ticks; };
  kv::Aguarda(30);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(t.Ativo());

  t.SetInterval(120);
  kv::Aguarda(80);
  t.SetEnabled(false);
  // A loaded machine may have let the first period run out during the wait: only
  // the ticks after the restart count.
  ticks = 0;
  t.SetEnabled(true);  // the period starts anew here
  QElapsedTimer relogio;
  relogio.start();
  ASSERT_TRUE(kv::AguardaAte([&] { return ticks > 0; }, 2000));
  EXPECT_GE(relogio.elapsed(), 110);
}

TEST(TTimer, DisabledAtCreationWaitsForEnabled) {
  TTimer t(nullptr, 5, false);
  int ticks = 0;
  t.OnTimer = [&](QObject*) {
    ++ticks;
    t.SetEnabled(false);  // a one-shot handler
  };
  kv::Aguarda(30);
  EXPECT_EQ(ticks, 0);
  t.SetEnabled(true);
  kv::Aguarda(60);
  EXPECT_EQ(ticks, 1);
}

TEST(Esperas, AguardaLetsMessagesRunEsperaDoesNot) {
  TTimer t(nullptr, 5);
  int ticks = 0;
  t.OnTimer = [&](QObject*) { ++ticks; };
  kv::Espera(40);
  EXPECT_EQ(ticks, 0);
  Application->ProcessMessages();  // the pending tick runs once
  EXPECT_GE(ticks, 1);
  kv::Aguarda(40);
  EXPECT_GE(ticks, 3);
}

}  // namespace
