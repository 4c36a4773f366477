// The rows of a posting's reads taken straight from the link: each value as a
// query's field gives it, and a failure of the read raised with its code.
#include <gtest/gtest.h>

#include "db/LinhasDiretas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvAmbienteBanco.h"

using kvtest::AmbienteBanco;

namespace {

class LinhasDiretasTest : public ::testing::Test {
protected:
  void SetUp() override {
    amb.executa(QStringLiteral("create table %1.tipos (recno int auto_increment primary key, texto varchar(20), "
                               "valor decimal(12,4), real_ double, inteiro bigint, dia date, momento datetime, "
                               "hora time, memo text, curto tinyint) engine=InnoDB")
                    .arg(amb.banco()));
    amb.executa(QStringLiteral("insert into %1.tipos (texto,valor,real_,inteiro,dia,momento,hora,memo,curto) values "
                               "('Ação',1234.5,0.1,-7,'2026-12-14','2026-12-14 08:05:09','13:02:00','linha\\nduas',1),"
                               "('',0,0,0,'0000-00-00','2026-12-14 00:00:00','00:00:00','',0),"
                               "(null,null,null,null,null,null,null,null,null)")
                    .arg(amb.banco()));
  }
  void TearDown() override { kv::teste::defineFalhaLancamento({}); }
  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
};

TEST_F(LinhasDiretasTest, ValoresComoOsCamposDaConsulta) {
  const QString sql = QStringLiteral("select * from tipos order by recno");
  QStringList esperado;
  {
    TZQuery z(&KvDb->Rede);
    z.SetParamCheck(false);
    z.SQL.Add(sql);
    z.Open();
    for (z.First(); !z.Eof(); z.Next())
      for (int i = 0; i < z.FieldCount(); ++i) {
        const TField* f = z.Fields(i);
        esperado << QStringLiteral("%1|%2|%3|%4")
                        .arg(f->FieldName(), f->AsString())
                        .arg(f->IsNull())
                        .arg(IsNumericType(f->DataType()) ? f->AsFloat() : -1, 0, 'g', 17);
      }
  }
  QStringList lido;
  ExecutaLancamento(
      [&] {
        QList<kv::ColunaLida> colunas;
        ASSERT_TRUE(kv::sql::LeNoLancamento(
            &KvDb->Rede, sql, [&](const QList<kv::ColunaLida>& c) { colunas = c; },
            [&](const kv::sql::LinhaDireta& l) {
              for (int i = 0; i < l.Colunas(); ++i)
                lido << QStringLiteral("%1|%2|%3|%4")
                            .arg(colunas[i].Nome, l.Texto(i))
                            .arg(l.Nulo(i))
                            .arg(IsNumericType(colunas[i].Tipo) ? l.Numero(i) : -1, 0, 'g', 17);
            }));
      },
      &KvDb->Rede);
  ASSERT_EQ(esperado.size(), 30);
  EXPECT_EQ(lido, esperado);
}

// Outside a posting nothing is sent (the caller reads through the access layer);
// inside one a failure keeps its code, so that the posting is repeated on a
// conflict.
TEST_F(LinhasDiretasTest, SoNoLancamentoEComOCodigoDaFalha) {
  int enviados = 0;
  kv::teste::defineFalhaLancamento([&](const QString&) {
    ++enviados;
    return 0;
  });
  EXPECT_FALSE(kv::sql::LeNoLancamento(&KvDb->Rede, QStringLiteral("select 1"), {}, [](const kv::sql::LinhaDireta&) {}));
  EXPECT_EQ(enviados, 0);
  // A deadlock on the first read: the posting runs again and reads the rows.
  int deadlocks = 1;
  kv::teste::defineFalhaLancamento(
      [&](const QString& sql) { return sql.contains(QLatin1String("tipos")) && deadlocks-- > 0 ? 1213 : 0; });
  int vezes = 0, linhas = 0;
  ExecutaLancamento(
      [&] {
        ++vezes;
        linhas = 0;
        kv::sql::LeNoLancamento(&KvDb->Rede, QStringLiteral("select * from tipos"), {},
                                [&](const kv::sql::LinhaDireta&) { ++linhas; });
      },
      &KvDb->Rede);
  EXPECT_EQ(vezes, 2);
  EXPECT_EQ(linhas, 3);
  // Any other failure ends the posting with its code.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains(QLatin1String("tipos")) ? 1146 : 0; });
  int codigo = 0;
  try {
    ExecutaLancamento(
        [&] {
          kv::sql::LeNoLancamento(&KvDb->Rede, QStringLiteral("select * from tipos"), {},
                                  [](const kv::sql::LinhaDireta&) {});
        },
        &KvDb->Rede);
  } catch (const EDatabaseError& e) {
    codigo = e.code();
  }
  EXPECT_EQ(codigo, 1146);
}

}  // namespace
