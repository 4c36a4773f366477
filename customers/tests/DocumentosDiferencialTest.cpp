// The CPF and CNPJ check digits compared with an independent reference (the
// python3-stdnum package) over generated numbers: every two-digit ending of
// random bases, so exactly one of each hundred is valid.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>

#include "common/core/UntFuncoesGenericas_Numero.h"

namespace {

// The reference's verdict for each number, in order ("1" valid, "0" not).
// The system's interpreter first: the Debian package installs the module for it,
// while the python3 first on the PATH may be another installation without it.
QStringList referencia(const char* modulo, const QStringList& numeros) {
  for (const QString& interpretador : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
    QProcess py;
    py.start(interpretador,
             {QStringLiteral("-c"),
              QStringLiteral("import sys\nfrom stdnum.br import %1\nfor l in sys.stdin.read().split():\n"
                             "    print(1 if %1.is_valid(l) else 0)\n")
                  .arg(QString::fromLatin1(modulo))});
    if (!py.waitForStarted(10000)) continue;
    py.write(numeros.join(u'\n').toUtf8());
    py.closeWriteChannel();
    py.waitForFinished(60000);
    if (py.exitStatus() == QProcess::NormalExit && py.exitCode() == 0)
      return QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }
  return {};
}

QString digitosAleatorios(QRandomGenerator& r, int n) {
  QString s;
  for (int i = 0; i < n; ++i) s += QChar(u'0' + r.bounded(10));
  if (s.count(u'0') == n) s[0] = u'1';
  return s;
}

TEST(DocumentosDiferencial, CpfECnpjComoAReferencia) {
  QRandomGenerator r(20261215);
  const struct {
    const char* modulo;
    int base;
    bool (*valida)(const QString&);
    QString (*formata)(const QString&);
  } tipos[] = {
      {"cpf", 9, ValidaCpf,
       [](const QString& d) -> QString { return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.right(2); }},
      {"cnpj", 12, ValidaCnpj,
       [](const QString& d) -> QString { return d.left(8) + u'/' + d.mid(8, 4) + u'-' + d.right(2); }},
  };
  for (const auto& t : tipos) {
    SCOPED_TRACE(t.modulo);
    QStringList numeros;
    for (int b = 0; b < 30; ++b) {
      const QString base = digitosAleatorios(r, t.base);
      for (int fim = 0; fim < 100; ++fim) numeros << base + QStringLiteral("%1").arg(fim, 2, 10, QLatin1Char('0'));
    }
    const QStringList esperado = referencia(t.modulo, numeros);
    if (esperado.isEmpty()) GTEST_SKIP() << "python3-stdnum não instalado (scripts/install-deps.sh)";
    ASSERT_EQ(esperado.size(), numeros.size());
    int validos = 0;
    for (int i = 0; i < numeros.size(); ++i) {
      const bool ref = esperado[i] == u"1";
      validos += ref ? 1 : 0;
      EXPECT_EQ(t.valida(numeros[i]), ref) << numeros[i].toStdString();
      EXPECT_EQ(t.valida(t.formata(numeros[i])), ref) << t.formata(numeros[i]).toStdString();
    }
    EXPECT_EQ(validos, 30);
  }
}

}  // namespace
