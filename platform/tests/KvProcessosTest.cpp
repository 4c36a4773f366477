/*
 * Starts a real program and looks for running ones through the kv process helpers, with the test's
 * own executable as the one process sure to be running.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/KvProcessos.h"
#include "platform/KvTimer.h"

namespace {

TEST(KvProcessos, ArgumentsReachTheProgramAsTheyAreNeverThroughAShell) {
  QTemporaryDir dir;
  // A shell would run the second command; touch only gets one odd file name.
  const QString arg = QStringLiteral("criado; touch injetado");
  ASSERT_TRUE(kv::IniciaProcesso(QStringLiteral("touch"), {arg}, dir.path()));
  // The child runs on its own, so its file is polled for up to five seconds; until that file
  // exists, a missing "injetado" would prove nothing.
  EXPECT_TRUE(kv::AguardaAte([&] { return QFile::exists(dir.filePath(arg)); }, 5000));
  EXPECT_FALSE(QFile::exists(dir.filePath("injetado")));
  EXPECT_FALSE(kv::IniciaProcesso(QStringLiteral("/nao/existe/programa")));
  EXPECT_FALSE(kv::IniciaProcesso(QString()));
}

TEST(KvProcessos, ARunningProgramIsFoundByNameInAnyCaseOrByItsPath) {
  const QString caminho = QCoreApplication::applicationFilePath();
  const QString nome = QFileInfo(caminho).fileName();
  EXPECT_TRUE(kv::ProcessoAtivo(nome));
  EXPECT_TRUE(kv::ProcessoAtivo(nome.toUpper()));
  EXPECT_TRUE(kv::ProcessoAtivo(caminho));
  EXPECT_FALSE(kv::ProcessoAtivo(QStringLiteral("programa-que-nao-roda.exe")));
  EXPECT_FALSE(kv::ProcessoAtivo(QString()));
}

}  // namespace
