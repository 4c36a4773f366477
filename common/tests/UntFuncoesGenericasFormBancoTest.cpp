/*
 * Checks the helpers that fill combos, lists and grids from SQL against a small table of cities.
 * The fixture builds the table before each test, and the tests pass its connection to the helpers.
 * What is then compared is the state of the control: its items, ticks, title colours or column
 * index.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvGrade.h"
#include "platform/tests/KvBancoTestUtil.h"

namespace {

class ListasBanco : public kvbancoteste::BaseBanco {
protected:
  void SetUp() override {
    BaseBanco::SetUp();
    exec(QStringLiteral("create table cidade (recno int auto_increment primary key, nome varchar(30), uf char(2))"));
    // CAMPINAS is there twice so that a repeated value can be seen to give one item, and the mixed
    // case makes ordering and capitalisation visible.
    exec(
        QStringLiteral("insert into cidade (nome, uf) values ('Santos','SP'), ('CAMPINAS','SP'), ('CAMPINAS','SP'),"
                       " ('bauru','SP'), ('Niteroi','RJ')"));
  }
  QStringList itens(const QComboBox& c) {
    QStringList l;
    for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
    return l;
  }
  kv::teste::RoteiroDialogos roteiro;
};

TEST_F(ListasBanco, ComboTakesEachValueOnceInTheStatementsOrder) {
  QComboBox c;
  c.addItem(QStringLiteral("antigo"));
  // The last flag empties the combo first, so "antigo" goes; the one before it puts a blank item
  // on top. The descending order ignores case, or bauru would come first.
  PreencheComboSql(&c, &con, QStringLiteral("CIDADE"), QStringLiteral("nome"), QString(), QStringLiteral("desc"), true,
                   true);
  EXPECT_EQ(itens(c), (QStringList{" ", "Santos", "Niteroi", "CAMPINAS", "bauru"}));
  PreencheComboSql(&c, &con, QStringLiteral("cidade"), QStringLiteral("nome"), QStringLiteral("uf = 'RJ'"), QString(),
                   false, true);
  EXPECT_EQ(itens(c), QStringList{"Niteroi"});
  // The condition may bring its own "where" or leave it out, as in the call above.
  PreencheComboSql(&c, &con, QStringLiteral("cidade"), QStringLiteral("nome"), QStringLiteral("where nome like 'S%'"),
                   QString(), false, false);  // kept, one more
  EXPECT_EQ(itens(c), (QStringList{"Niteroi", "Santos"}));
}

TEST_F(ListasBanco, DistinctListsCapitalisedOrTicked) {
  QComboBox c;
  PreencheListaSql(&c, &con, QStringLiteral("cidade"), QStringLiteral("nome"), QStringLiteral("Primeira Maiuscula"),
                   true);
  EXPECT_EQ(itens(c), (QStringList{"Bauru", "Campinas", "Niteroi", "Santos"}));
  PreencheListaSql(&c, &con, QStringLiteral("cidade"), QStringLiteral("nome"), QStringLiteral("uf = 'RJ'"), true);
  EXPECT_EQ(itens(c), QStringList{"Niteroi"});

  QListWidget l;
  PreencheListaDistintos(&l, &con, QStringLiteral("CIDADE"), QStringLiteral("uf"), QString(), true);
  ASSERT_EQ(l.count(), 2);
  EXPECT_TRUE(ExisteItemMarcado(&l));
  // Filling again leaves two items, not four, and the false flag leaves them unticked.
  PreencheListaDistintos(&l, &con, QStringLiteral("cidade"), QStringLiteral("uf"), QString(), false);
  EXPECT_EQ(l.count(), 2);
  EXPECT_FALSE(ExisteItemMarcado(&l));
}

TEST_F(ListasBanco, GridTitlesAndColumnIndex) {
  TZQuery q(&con);
  q.SQL.SetText(QStringLiteral("select recno, nome, uf from cidade"));
  q.Open();
  TDataSource ds(&q);
  TDBGrid g;
  g.SetDataSource(&ds);
  EXPECT_EQ(IndiceColunaGrade(&g, QStringLiteral("UF")), 2);
  // An unknown column throws instead of giving an index such as -1.
  EXPECT_THROW(IndiceColunaGrade(&g, QStringLiteral("cep")), EKvErro);
  g.Columns()[1]->SetVisible(false);
  FormataTituloGrade(&g, clNavy, clYellow, -1);
  EXPECT_EQ(g.Columns()[0]->Title.Color, clNavy);
  EXPECT_EQ(g.Columns()[0]->Title.Font.Color, clYellow);
  EXPECT_EQ(g.Columns()[0]->Title.Alignment, taCenter);
  EXPECT_EQ(g.Columns()[1]->Title.Color, clBtnFace);  // hidden: untouched
  // The last argument is the column to highlight in green and white; -1 above highlights none.
  FormataTituloGrade(&g, clNavy, clYellow, 0);
  EXPECT_EQ(g.Columns()[0]->Title.Color, clGreen);
  EXPECT_EQ(g.Columns()[0]->Title.Font.Color, clWhite);
  EXPECT_EQ(g.Columns()[2]->Title.Color, clNavy);
}

}  // namespace
