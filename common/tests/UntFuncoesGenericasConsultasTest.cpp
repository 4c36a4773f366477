/*
 * Puts the query helpers to work on a small table: freeing queries, switching a query's event
 * handlers off and back on, and adding up one field. The fixture builds the table before each test
 * and hands out unopened queries on one shared connection. Queries are held by a unique_ptr unless
 * the routine under test is the one that frees them. The counts and totals expected all come from
 * the same three rows.
 */
#include <gtest/gtest.h>

#include "common/core/UntFuncoesGenericas_Consultas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "platform/KvDialogo.h"
#include "platform/tests/KvBancoTestUtil.h"

namespace {

class Consultas : public kvbancoteste::BaseBanco {
protected:
  void SetUp() override {
    // This override hides the base SetUp, which has to run before exec uses the database.
    BaseBanco::SetUp();
    exec(QStringLiteral(
        "create table item (recno int auto_increment primary key, grupo varchar(5), valor decimal(10,2))"));
    // The rows get recno 1, 2 and 3. Group A holds 10.5 + 4.5 = 15, and all three add up to
    // 1215.25.
    exec(QStringLiteral("insert into item (grupo, valor) values ('A', 10.5), ('B', 1200.25), ('A', 4.5)"));
  }
  TZQuery* novaConsulta(const QString& sql) {
    auto* q = new TZQuery(&con);
    q->SQL.SetText(sql);
    return q;
  }
};

// A query that reports its own destruction.
struct ConsultaVigiada : TZQuery {
  // Points at a flag of the test, which must outlive the query because the destructor writes to
  // it.
  bool* liberada;
  ConsultaVigiada(TZConnection* c, bool* l) : TZQuery(c), liberada(l) {}
  ~ConsultaVigiada() override { *liberada = true; }
};

TEST_F(Consultas, LiberaConsultasClosesAndFreesEachGiven) {
  bool l1 = false, l2 = false;
  auto* a = new ConsultaVigiada(&con, &l1);
  auto* b = new ConsultaVigiada(&con, &l2);
  a->SQL.SetText(QStringLiteral("select * from item"));
  a->Open();
  a->BeforeClose = [](TDataSet*) { throw EDatabaseError(QStringLiteral("falha ao fechar")); };  // ignored
  // The first query fails on closing and the second argument is null; neither may keep the last
  // query from being freed.
  LiberaConsultas(a, nullptr, b);
  EXPECT_TRUE(l1);
  EXPECT_TRUE(l2);

  // The message routine frees the query it was given.
  kv::teste::RoteiroDialogos r;
  bool l3 = false;
  MostraMensagem(QStringLiteral("Sem itens !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0,
                 nullptr, false, nullptr, new ConsultaVigiada(&con, &l3));
  EXPECT_TRUE(l3);
}

TEST_F(Consultas, EventsAreSwitchedOffAndBackOnce) {
  std::unique_ptr<TZQuery> q(novaConsulta(QStringLiteral("select * from item order by recno")));
  int posts = 0, mudancas = 0;
  q->AfterScroll = [&](TDataSet*) { ++posts; };
  q->OnNewRecord = [](TDataSet*) {};  // not among the eighteen: stays
  q->OnFilterRecord = [](TDataSet* d, bool& aceita) {
    aceita = d->FieldByName(QStringLiteral("grupo"))->AsString() == QLatin1String("A");
  };
  q->SetFiltered(true);
  TDataSource ds(q.get());
  ds.OnDataChange = [&](TDataSource*, TField*) { ++mudancas; };
  q->Open();
  EXPECT_EQ(q->RecordCount(), 2);
  // The scrolls made by opening are taken as a base, so the test does not depend on how many there
  // are.
  const int scrolls = posts;

  DesligaEventos(q.get());
  EXPECT_FALSE(q->AfterScroll);
  EXPECT_FALSE(q->OnFilterRecord);
  EXPECT_TRUE(q->OnNewRecord);
  // Filtered is still on, but with no handler to refuse rows the one of group B shows again.
  EXPECT_EQ(q->RecordCount(), 3);  // the filter handler is off
  // Set to zero after the switch, so that only notices caused by Last are counted.
  mudancas = 0;
  q->Last();
  EXPECT_EQ(posts, scrolls);
  EXPECT_EQ(mudancas, 0);  // bound controls stopped
  RestauraEventos(q.get());
  EXPECT_TRUE(q->AfterScroll);
  EXPECT_EQ(q->RecordCount(), 2);
  EXPECT_GT(mudancas, 0);

  // Two in a row: the second saves the empty set, and that is what comes back.
  DesligaEventos(q.get());
  DesligaEventos(q.get());
  RestauraEventos(q.get());
  EXPECT_FALSE(q->AfterScroll);
  EXPECT_FALSE(q->OnFilterRecord);
}

TEST_F(Consultas, TotalizaCampoSumsTheFieldAndEndsOnTheFirstRow) {
  // Written in capitals on purpose: TotalizaCampo leaves the query's text in lower case, as
  // checked below.
  std::unique_ptr<TZQuery> q(novaConsulta(QStringLiteral("SELECT * FROM item ORDER BY recno")));
  EXPECT_DOUBLE_EQ(TotalizaCampo(q.get(), QStringLiteral("valor")), 1215.25);  // opened by it
  EXPECT_TRUE(q->Active());
  EXPECT_EQ(q->SQL.Text(), QStringLiteral("select * from item order by recno"));
  q->SetFiltered(true);
  q->Last();
  // The condition serves only this total. Afterwards the filter text is empty, all three rows are
  // visible and the cursor has gone from the last row to the first.
  EXPECT_DOUBLE_EQ(TotalizaCampo(q.get(), QStringLiteral("valor"), QStringLiteral("grupo = 'A'")), 15.0);
  EXPECT_EQ(q->RecNo(), 1);
  EXPECT_TRUE(q->Filter().isEmpty());
  EXPECT_EQ(q->RecordCount(), 3);

  std::unique_ptr<TZQuery> vazia(novaConsulta(QStringLiteral("select * from item where grupo = 'Z'")));
  EXPECT_DOUBLE_EQ(TotalizaCampo(vazia.get(), QStringLiteral("valor")), 0.0);
}

}  // namespace
