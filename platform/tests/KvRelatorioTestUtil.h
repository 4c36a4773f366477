#pragma once
// Helpers of the report tests: golden display lists kept beside the tests, and
// the text of a PDF as pdftotext reads it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace kvtest {

// Compares the text with the golden file <golden folder>/<nome>.txt. With the
// environment variable KV_GRAVA_GOLDEN=1 the file is written instead (review the
// difference before committing it).
inline void confereGolden(const QString& nome, const QString& atual) {
  const QString arquivo = QStringLiteral(KV_GOLDEN_DIR "/") + nome + QStringLiteral(".txt");
  if (qEnvironmentVariable("KV_GRAVA_GOLDEN") == QLatin1String("1")) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(atual.toUtf8());
    return;
  }
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "golden list missing: " << arquivo.toStdString();
  const QString esperado = QString::fromUtf8(f.readAll());
  if (esperado != atual) {
    const QStringList e = esperado.split(QLatin1Char('\n')), a = atual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
      const QString le = i < e.size() ? e[i] : QStringLiteral("<fim>"),
                    la = i < a.size() ? a[i] : QStringLiteral("<fim>");
      if (le != la) {
        ADD_FAILURE() << nome.toStdString() << " differs at line " << i + 1 << "\nexpected: " << le.toStdString()
                      << "\nactual:   " << la.toStdString();
        return;
      }
    }
  }
}

// Output of a program of poppler-utils (pdftotext, pdfinfo) on a file.
inline QString saidaPoppler(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<falhou: %1>").arg(programa);
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString textoDoPdf(const QString& arquivo, int primeira = 0, int ultima = 0) {
  QStringList a{QStringLiteral("-layout")};
  if (primeira > 0) a << QStringLiteral("-f") << QString::number(primeira);
  if (ultima > 0) a << QStringLiteral("-l") << QString::number(ultima);
  a << arquivo << QStringLiteral("-");
  return saidaPoppler(QStringLiteral("pdftotext"), a);
}

inline int paginasDoPdf(const QString& arquivo) {
  const QString info = saidaPoppler(QStringLiteral("pdfinfo"), {arquivo});
  for (const QString& l : info.split(QLatin1Char('\n')))
    if (l.startsWith(QLatin1String("Pages:"))) return l.mid(6).trimmed().toInt();
  return -1;
}

}  // namespace kvtest
