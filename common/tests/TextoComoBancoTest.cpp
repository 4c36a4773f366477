// Texts compared in memory as the database compares them: each pair of the table
// is put to the test server, in columns of a table made as the system makes
// them, and the key must agree with the server's answer; the groups formed in
// memory are the server's "group by".
#include <gtest/gtest.h>

#include <mysql.h>

#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "tests/support/KvTestDb.h"

namespace {

// Each row is judged twice against one flag: by the server's a=b on the stored columns and by
// IgualComoBanco on the same two texts. A wrong flag therefore fails on the server's line, and a
// key that strays from the server fails on the other.
TEST(TextoComoBanco, CadaParComoOServidorCompara) {
  kvtest::BancoTeste banco;
  const QString par = banco.nome() + QStringLiteral(".par");
  // No collation is named, so the columns take the default of the test database, and the expected
  // flags rest on it. The type is varchar because it keeps trailing blanks as stored, which leaves
  // it to the comparison to pass over them.
  banco.executa(QStringLiteral("create table %1 (id int, a varchar(100), b varchar(100))").arg(par));
  const struct {
    QString a, b;
    bool igual;
  } casos[] = {
      {QStringLiteral("CARTAO"), QStringLiteral("Cartão "), true},
      {QStringLiteral("JOSE"), QStringLiteral("JOSÉ"), true},
      {QStringLiteral("ANA"), QStringLiteral("ana "), true},
      {QStringLiteral("Água"), QStringLiteral("agua"), true},
      {QStringLiteral("ABC1"), QStringLiteral("abc1"), true},
      {QStringLiteral("Ação Çã"), QStringLiteral("acao ca"), true},
      {QStringLiteral("Pão de Açúcar"), QStringLiteral("PAO DE ACUCAR   "), true},
      {QStringLiteral("Ñandú"), QStringLiteral("nandu"), true},
      {QStringLiteral("Straße"), QStringLiteral("STRASSE"), true},
      {QStringLiteral("Œuvre"), QStringLiteral("oeuvre"), true},
      {QStringLiteral("ﬁno"), QStringLiteral("fino"), true},
      {QStringLiteral("Nº 1"), QStringLiteral("no 1"), true},
      {QStringLiteral("x") + QChar(0x00A0), QStringLiteral("x"), true},
      {QStringLiteral("😀"), QStringLiteral("😁"), true},
      {QString(), QStringLiteral("   "), true},
      // What the collation tells apart.
      {QStringLiteral(" CAIXA INICIAL"), QStringLiteral("CAIXA INICIAL"), false},
      {QStringLiteral("a-b"), QStringLiteral("ab"), false},
      {QStringLiteral("CARTAO 1"), QStringLiteral("CARTAO1"), false},
      {QStringLiteral("ana"), QStringLiteral("anna"), false},
      {QStringLiteral("Þór"), QStringLiteral("thor"), false},
      {QStringLiteral("Æquo"), QStringLiteral("aequo"), false},
      {QStringLiteral("Ørsted"), QStringLiteral("orsted"), false},
      {QStringLiteral("a\tb"), QStringLiteral("ab"), false},
      {QStringLiteral("a\t"), QStringLiteral("a"), false},
      {QStringLiteral("ılık"), QStringLiteral("ilik"), false},
      {QStringLiteral("Đurić"), QStringLiteral("duric"), false},
      {QStringLiteral("Łódź"), QStringLiteral("lodz"), false},
      {QStringLiteral("a") + QChar(0x00AD) + QStringLiteral("b"), QStringLiteral("ab"), false},
      {QStringLiteral("1,5"), QStringLiteral("1.5"), false},
  };
  int id = 0;
  for (const auto& c : casos) {
    // The two texts go in through the two-argument arg, which replaces both markers in one pass,
    // so a percent sign and digit inside the first is not taken for the second's marker.
    banco.executa(
        QStringLiteral("insert into %1 values (%2,%3,%4)").arg(par).arg(++id).arg(EntreAspas(c.a), EntreAspas(c.b)));
    SCOPED_TRACE(QString(c.a + u'|' + c.b).toStdString());
    // The row with a null QString passes only if EntreAspas writes an empty literal for it:
    // compared with SQL NULL, a=b would give NULL and not 1.
    EXPECT_EQ(banco.valor(QStringLiteral("select a=b from %1 where id=%2").arg(par).arg(id)), c.igual ? "1" : "0");
    EXPECT_EQ(IgualComoBanco(c.a, c.b), c.igual);
  }
}

TEST(TextoComoBanco, GruposComoOServidorAgrupa) {
  kvtest::BancoTeste banco;
  const QString tabela = banco.nome() + QStringLiteral(".nomes");
  banco.executa(QStringLiteral("create table %1 (recno int, nome varchar(60))").arg(tabela));
  // The position in this list is also the recno. "josé" stands last, away from 0 and 1, so its
  // group "0,1,10" cannot be formed by comparing neighbours alone.
  const QStringList nomes = {QStringLiteral("JOSE"),    QStringLiteral("JOSÉ"),   QStringLiteral("ANA"),
                             QStringLiteral("ana "),    QStringLiteral("Água"),   QStringLiteral("Agua"),
                             QStringLiteral("CARTAO"),  QStringLiteral("Cartão "), QStringLiteral(" CAIXA INICIAL"),
                             QStringLiteral("CAIXA INICIAL"), QStringLiteral("josé")};
  GruposComoBanco g;
  for (int i = 0; i < nomes.size(); ++i) {
    banco.executa(QStringLiteral("insert into %1 values (%2,%3)").arg(tabela).arg(i).arg(EntreAspas(nomes[i])));
    g.Grupo(nomes[i]);
  }
  // Each group as the server forms it: named by its first text, its members in order.
  st_mysql* c = banco.conecta();
  // Ordering by min(recno) puts the groups in the order of their first member, which is the order
  // in which Grupo met them.
  const QStringList servidor = kvtest::linhasSql(
      c, QStringLiteral("select group_concat(recno order by recno) from %1 group by nome order by min(recno)").arg(tabela));
  mysql_close(c);
  // One empty text for each group. Procura's answer is used as an index without a check, which
  // holds because every name was given to Grupo in the loop above.
  QStringList memoria(g.Tamanho());
  for (int i = 0; i < nomes.size(); ++i) {
    QString& l = memoria[g.Procura(nomes[i])];
    // The comma goes only between members: the first group grows as "0", "0,1", "0,1,10", the form
    // group_concat gives.
    l += (l.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(i);
  }
  EXPECT_EQ(memoria, servidor);
  EXPECT_EQ(g.Nomes(), (QStringList{QStringLiteral("JOSE"), QStringLiteral("ANA"), QStringLiteral("Água"),
                                    QStringLiteral("CARTAO"), QStringLiteral(" CAIXA INICIAL"),
                                    QStringLiteral("CAIXA INICIAL")}));
  EXPECT_EQ(g.Procura(QStringLiteral("maria")), -1);
  // Asked after the failed search, so it also shows that Procura adds no group for an unknown
  // name.
  EXPECT_EQ(g.Tamanho(), 6);
}

}  // namespace
