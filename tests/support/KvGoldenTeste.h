#pragma once
// A text compared with its golden file; with the environment variable
// KV_GRAVA_GOLDEN set the file is written instead (review the difference before
// committing it). Normaliza, when given, is applied to both sides (dates and
// times turned into marks, for example).
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <functional>

namespace kvtest {

inline void ConfereGolden(const QString& Arquivo, const QString& Obtido,
                          const std::function<QString(const QString&)>& Normaliza = {}) {
  const QString obtido = Normaliza ? Normaliza(Obtido) : Obtido;
  QFile f(Arquivo);
  if (qEnvironmentVariableIsSet("KV_GRAVA_GOLDEN")) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Arquivo.toStdString();
    f.write(obtido.toUtf8());
    return;
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Arquivo.toStdString();
  const QString esperado = QString::fromUtf8(f.readAll());
  EXPECT_EQ((Normaliza ? Normaliza(esperado) : esperado).toStdString(), obtido.toStdString())
      << Arquivo.toStdString();
}

}  // namespace kvtest
