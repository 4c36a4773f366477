// The SQL literals as the real server reads them: whatever a text holds, the
// server stores exactly that text, and the number and date literals are read as
// numbers and dates.
#include <gtest/gtest.h>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "tests/support/KvTestDb.h"

namespace {

// Gives the UTF-8 bytes in upper-case hex, the form the server's hex() prints, so a NUL or an
// accent is compared byte by byte: ç gives C3A7.
QString hexUtf8(const QString& t) { return QString::fromLatin1(t.toUtf8().toHex().toUpper()); }

TEST(SqlServidor, QuotedTextsReachTheServerUnchanged) {
  kvtest::BancoTeste banco;
  const QString tabela = banco.nome() + QStringLiteral(".t");
  banco.executa(QStringLiteral("create table %1 (id int, texto text)").arg(tabela));
  const QString textos[] = {
      QStringLiteral("O'Brien"),
      QStringLiteral("c:\\kelvor\\nfe\\"),
      QStringLiteral("\\\\servidor\\dados"),
      QStringLiteral("linha1\nlinha2\r\n"),
      QStringLiteral("nul") + QChar(0) + QStringLiteral("x") + QChar(0x1A),
      QStringLiteral("x'); delete from t; --"),
      QStringLiteral("\\'"),
      QStringLiteral("\\"),
      QStringLiteral("ação \"€\" `ü` 😀"),
      QString(),
  };
  int id = 0;
  for (const QString& t : textos) {
    SCOPED_TRACE(t.toStdString());
    ++id;
    // The literal goes in with the last arg() call, because a later call would replace a %1 style
    // mark inside the text.
    banco.executa(QStringLiteral("insert into %1 values (%2, %3)").arg(tabela).arg(id).arg(EntreAspas(t)));
    EXPECT_EQ(banco.valor(QStringLiteral("select hex(texto) from t where id = %1").arg(id)), hexUtf8(t));
    // Here the backslashes are doubled before quoting, and the server must still read the same
    // bytes as with EntreAspas.
    EXPECT_EQ(banco.valor(QStringLiteral("select hex(%1)").arg(EntreAspasBarrasDuplicadas(DuplicaBarras(t)))),
              hexUtf8(t));
  }
  // Ten texts went in and ten rows must be there: the text with a delete statement in it was
  // stored and not run.
  EXPECT_EQ(banco.valor(QStringLiteral("select count(*) from t")), QString::number(id));
}

TEST(SqlServidor, NumberAndDateLiteralsAreReadAsSuch) {
  kvtest::BancoTeste banco;
  for (double v : {1234.5, -0.25, 0.0, 1.5e20, 1e-5, 0.1 + 0.2, -987654321.125}) {
    const QString lido = banco.valor(QStringLiteral("select cast(%1 as double)").arg(NumeroSql(v)));
    // The tolerance is relative, so 0.0 must come back exactly; 0.1 + 0.2 is written as 0.3, about
    // 5.6e-17 away and well inside 3e-15.
    EXPECT_NEAR(lido.toDouble(), v, std::abs(v) * 1e-14) << NumeroSql(v).toStdString();
  }
  // 31/02/2021 is expected as 2021-02-28: a day past the end of the month becomes its last day.
  const struct {
    QString literal;
    const char* esperado;
  } casos[] = {
      {DataSql(QStringLiteral("05/03/2024")), "2024-03-05"},
      {DataSql(QStringLiteral("31/02/2021")), "2021-02-28"},
      {DataHoraSql(QStringLiteral("05/03/24 14:30")), "2024-03-05 14:30:00"},
      {HoraSql(QStringLiteral("9:05")), "09:05:00"},
  };
  for (const auto& c : casos) {
    // The blank is looked for first because a date with a time holds colons too; testing the colon
    // first would cast it to time and lose the date.
    const QString tipo = c.literal.contains(QLatin1Char(' '))   ? QStringLiteral("datetime")
                         : c.literal.contains(QLatin1Char(':')) ? QStringLiteral("time")
                                                                : QStringLiteral("date");
    EXPECT_EQ(banco.valor(QStringLiteral("select cast(%1 as %2)").arg(c.literal, tipo)), c.esperado)
        << c.literal.toStdString();
  }
  // A date or time mask left blank must become null, not an empty or zero date.
  EXPECT_EQ(banco.valor(QStringLiteral("select %1 is null").arg(DataSql(QStringLiteral("  /  /    ")))), "1");
  EXPECT_EQ(banco.valor(QStringLiteral("select %1 is null").arg(HoraSql(QStringLiteral("  :  ")))), "1");
  // A typed text that is no date stays one literal.
  EXPECT_EQ(banco.valor(QStringLiteral("select %1").arg(DataHoraSql(QStringLiteral("aaaaaaaaaaa' or 1#")))),
            "aaaa-aa-aa ' or 1#");
}

}  // namespace
