// Writing rows back: at once, or at ApplyUpdates with cached updates on.
#include "platform/KvAbort.h"
#include "platform/tests/KvBancoTestUtil.h"

using namespace kvbancoteste;

namespace {

class Gravacao : public BaseBanco {
protected:
  void SetUp() override {
    BaseBanco::SetUp();
    exec(
        "create table produto (RECNO int auto_increment primary key, codigo varchar(10) not null default '',"
        " descricao varchar(60), preco decimal(10,2) not null default 0, estoque int, validade date)");
    exec(
        "insert into produto (codigo, descricao, preco, estoque) values"
        " ('001', 'Arroz', 20.5, 10), ('002', 'Feijão', 8.9, 5), ('003', 'Café', 15, 0)");
    exec("create table grupo (recno int auto_increment primary key, codigo varchar(10), nome varchar(30))");
    exec("insert into grupo (codigo, nome) values ('001', 'Cereais')");
    q.SQL.SetText("select * from produto order by recno");
  }
  TZQuery q{&con};
};

TEST_F(Gravacao, UpdateWritesOnlyTheChangedColumns) {
  q.Open();
  // Another workstation changes the stock while this one edits the price.
  exec("update produto set estoque = 99 where recno = 1");
  q.Edit();
  q.FieldByName("preco")->SetAsFloat(21.75);
  q.Post();
  EXPECT_EQ(valor("select concat(preco, '/', estoque) from produto where recno = 1"), QString("21.75/99"));
  // Nothing changed: nothing written.
  exec("update produto set preco = 1 where recno = 1");
  q.Edit();
  q.Post();
  EXPECT_EQ(valor("select preco from produto where recno = 1"), QString("1.00"));
}

TEST_F(Gravacao, InsertReadsTheNewKeyBackAndLeavesDefaultsToTheServer) {
  q.Open();
  q.Append();
  q.FieldByName("descricao")->SetAsString("Açúcar 'cristal'");
  q.FieldByName("validade")->SetAsString("31/12/2025");
  q.Post();
  EXPECT_EQ(q.FieldByName("recno")->AsInteger(), 4);
  EXPECT_EQ(con.LastInsertId(), 4);
  EXPECT_EQ(valor("select concat(codigo, '|', descricao, '|', preco, '|', validade) from produto where recno = 4"),
            QString::fromUtf8("|Açúcar 'cristal'|0.00|2025-12-31"));
  // Insert in the middle keeps the row where it was typed.
  q.SetRecNo(2);
  q.Insert();
  q.FieldByName("descricao")->SetAsString("Milho");
  q.Post();
  EXPECT_EQ(q.RecNo(), 2);
  EXPECT_EQ(q.FieldByName("recno")->AsInteger(), 5);
  q.Next();
  EXPECT_EQ(q.FieldByName("descricao")->AsString(), QString::fromUtf8("Feijão"));
  // The row keeps its key for later changes.
  q.Prior();
  q.Edit();
  q.FieldByName("preco")->SetAsFloat(3);
  q.Post();
  EXPECT_EQ(valor("select preco from produto where recno = 5"), QString("3.00"));
}

TEST_F(Gravacao, DeleteRemovesTheRowByItsKey) {
  q.Open();
  q.SetRecNo(2);
  q.Delete();
  EXPECT_EQ(q.FieldByName("codigo")->AsString(), QString("003"));
  EXPECT_EQ(valor("select group_concat(codigo order by recno) from produto"), QString("001,003"));
  q.Last();
  q.Delete();
  EXPECT_TRUE(q.Eof());
  q.Delete();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(valor("select count(*) from produto"), QString("0"));
}

TEST_F(Gravacao, AliasedTableAndColumnsAreWrittenUnderTheirRealNames) {
  q.SQL.SetText("select p.recno, p.descricao as nome, p.preco * 2 as dobro from produto p where p.codigo = '002'");
  q.Open();
  EXPECT_EQ(q.UpdateTableName(), QString("produto"));
  q.Edit();
  q.FieldByName("nome")->SetAsString("Feijão preto");
  q.FieldByName("dobro")->SetAsFloat(1);  // an expression: not a column of the table
  q.Post();
  EXPECT_EQ(valor("select descricao from produto where recno = 2"), QString::fromUtf8("Feijão preto"));
}

TEST_F(Gravacao, RowWithoutTheKeyColumnIsFoundByItsValues) {
  q.SQL.SetText("select codigo, descricao from produto where codigo = '003'");
  q.Open();
  q.Edit();
  q.FieldByName("descricao")->SetAsString("Café moído");
  q.Post();
  EXPECT_EQ(valor("select descricao from produto where codigo = '003'"), QString::fromUtf8("Café moído"));
  EXPECT_EQ(valor("select count(*) from produto where descricao like 'Café%'"), QString("1"));
}

TEST_F(Gravacao, JoinedOrGroupedSelectsAreReadOnly) {
  const char* casos[] = {
      "select p.*, g.nome from produto p join grupo g on g.codigo = p.codigo",
      "select p.*, g.nome from produto p, grupo g where g.codigo = p.codigo",
      "select p.* from produto p left join grupo g on g.codigo = p.codigo",
      "select codigo, count(*) as n from produto group by codigo",
      "select distinct codigo from produto",
      "select * from (select * from produto) x",
      "select * from produto union select * from produto",
  };
  for (const char* sql : casos) {
    SCOPED_TRACE(sql);
    TZQuery j(&con);
    j.SQL.SetText(QString::fromLatin1(sql));
    j.Open();
    EXPECT_TRUE(j.UpdateTableName().isEmpty());
    // The rows can still be edited in memory (a BeforePost may write them itself) ...
    j.Edit();
    j.Fields(0)->SetAsString("777");
    try {
      j.Post();
      ADD_FAILURE() << "posted";
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8("somente para leitura"))) << e.Message().toStdString();
    }
    EXPECT_EQ(j.State(), dsEdit);
    j.Cancel();
    EXPECT_THROW(j.Delete(), EDatabaseError);
    EXPECT_EQ(j.RecordCount() > 0, true);
  }
  EXPECT_EQ(valor("select count(*) from produto where codigo = '777'"), QString("0"));
  // A condition that merely mentions join or group inside a literal is no join.
  TZQuery s(&con);
  s.SQL.SetText("select * from produto where descricao <> 'left join group by' order by recno");
  s.Open();
  EXPECT_EQ(s.UpdateTableName(), QString("produto"));
}

// A statement is judged by its text however often and by whichever query it is
// opened: the second opening of a text, in another query, a long text, and a
// text set again with a join after a plain one.
TEST_F(Gravacao, EachOpeningOfATextIsJudgedAlikeUnderItsOwnQuery) {
  const QString longa = QStringLiteral("select p.*, g.nome from produto p join grupo g on g.codigo = p.codigo where ") +
                        QStringList(600, QStringLiteral("p.recno > 0")).join(QStringLiteral(" and "));
  ASSERT_GT(longa.size(), 4096);
  // What a post of the first row says (empty: it was written).
  const auto recusa = [](TZQuery& j) {
    j.First();
    j.Edit();
    j.Fields(1)->SetAsString(j.Fields(1)->AsString());
    try {
      j.Post();
      return QString();
    } catch (const EDatabaseError& e) {
      j.Cancel();
      return e.Message();
    }
  };
  for (const QString& sql : {QStringLiteral("select p.*, g.nome from produto p join grupo g on g.codigo = p.codigo"),
                             longa}) {
    for (const char* nome : {"Primeira", "Segunda"}) {
      SCOPED_TRACE(std::string(nome) + " " + sql.left(60).toStdString());
      TZQuery j(&con);
      j.SetName(QString::fromLatin1(nome));
      j.SQL.SetText(sql);
      j.Open();
      EXPECT_TRUE(j.UpdateTableName().isEmpty());
      EXPECT_EQ(recusa(j), QString::fromLatin1(nome) +
                                      QStringLiteral(": não é possível gravar: a consulta junta tabelas e é somente "
                                                     "para leitura"));
    }
  }
  // The same query given a plain text, then the join again, then the plain one.
  TZQuery j(&con);
  for (const char* sql : {"select * from produto", "select p.*, g.nome from produto p join grupo g on g.codigo = p.codigo",
                          "select * from produto"}) {
    SCOPED_TRACE(sql);
    j.Close();
    j.SQL.SetText(QString::fromLatin1(sql));
    j.Open();
    const bool junta = QString::fromLatin1(sql).contains(QLatin1String("join"));
    EXPECT_EQ(j.UpdateTableName(), junta ? QString() : QStringLiteral("produto"));
    EXPECT_EQ(recusa(j).isEmpty(), !junta);
  }
}

// A row deleted at another workstation while it was in edit here, or (for a row
// told by its values) changed there, finds nothing to update: the post fails
// with a message, the row stays in edit and nothing is written. An update that
// writes the values already stored still finds its row.
TEST_F(Gravacao, UpdateOfARowGoneElsewhereFailsAndWritesNothing) {
  q.Open();
  q.Edit();
  q.FieldByName("preco")->SetAsFloat(21.75);
  exec("delete from produto where recno = 1");
  try {
    q.Post();
    ADD_FAILURE() << "gravou sem linha";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Este registro foi excluído ou alterado em outra estação: nada foi "
                                             "gravado, leia-o novamente."));
  }
  EXPECT_EQ(q.State(), dsEdit);
  EXPECT_EQ(valor("select count(*) from produto where preco = 21.75"), QString("0"));
  q.Cancel();

  TZQuery semChave(&con);
  semChave.SQL.SetText("select codigo, descricao from produto where codigo = '003'");
  semChave.Open();
  semChave.Edit();
  semChave.FieldByName("descricao")->SetAsString("Café moído");
  exec("update produto set descricao = 'Café torrado' where codigo = '003'");
  EXPECT_THROW(semChave.Post(), EDatabaseError);
  EXPECT_EQ(valor("select descricao from produto where codigo = '003'"), QString::fromUtf8("Café torrado"));
  semChave.Cancel();

  q.Close();
  q.Open();
  q.Edit();
  q.FieldByName("preco")->SetAsFloat(8.9);  // the value stored: changes nothing, finds the row
  q.Post();
  EXPECT_EQ(valor("select preco from produto where codigo = '002'"), QString("8.90"));
}

// A row told by its values that another workstation changed meanwhile is not
// found by the delete: it is said and the row stays, shown and stored, where it
// left the grid as deleted and was back on the next reading. A row told by its
// key that another workstation deleted is gone, as asked.
TEST_F(Gravacao, DeleteOfARowChangedElsewhereFailsAndKeepsIt) {
  TZQuery semChave(&con);
  semChave.SQL.SetText("select codigo, descricao from produto order by codigo");
  semChave.Open();
  semChave.Locate("codigo", "003", {});
  exec("update produto set descricao = 'Café torrado' where codigo = '003'");
  try {
    semChave.Delete();
    ADD_FAILURE() << "excluiu sem linha";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(),
              QString::fromUtf8("Este registro foi alterado em outra estação: nada foi excluído, leia-o novamente."));
  }
  EXPECT_EQ(semChave.RecordCount(), 3);
  EXPECT_EQ(semChave.FieldByName("codigo")->AsString(), QString("003"));
  EXPECT_EQ(valor("select descricao from produto where codigo = '003'"), QString::fromUtf8("Café torrado"));
  // Unchanged, it is found by its values and deleted.
  semChave.Locate("codigo", "002", {});
  semChave.Delete();
  EXPECT_EQ(valor("select count(*) from produto where codigo = '002'"), QString("0"));

  q.Open();
  exec("delete from produto where recno = 1");
  q.Delete();
  EXPECT_EQ(valor("select count(*) from produto"), QString("1"));
}

TEST_F(Gravacao, FailedPostKeepsTheRowInEditAndOnPostErrorDecides) {
  exec("create table u (recno int auto_increment primary key, codigo varchar(5), unique key (codigo))");
  exec("insert into u (codigo) values ('A')");
  TZQuery u(&con);
  u.SQL.SetText("select * from u");
  u.Open();
  u.Append();
  u.FieldByName("codigo")->SetAsString("A");
  EXPECT_THROW(u.Post(), EDatabaseError);
  EXPECT_EQ(u.State(), dsInsert);
  EXPECT_EQ(u.FieldByName("codigo")->AsString(), QString("A"));
  int vezes = 0;
  u.OnPostError = [&](TDataSet* d, const EDatabaseError&, TDataAction& a) {
    if (++vezes == 1) {
      d->FieldByName("codigo")->SetAsString("B");
      a = daRetry;
    }
  };
  u.Post();
  EXPECT_EQ(vezes, 1);
  EXPECT_EQ(valor("select group_concat(codigo order by recno) from u"), QString("A,B"));
  u.FieldByName("codigo")->SetRequired(true);
  u.Append();
  EXPECT_THROW(u.Post(), EDatabaseError);
  u.Cancel();
}

// The server would cut a text longer than its blob or text column without a word:
// the post refuses it first, naming the field, and the text stays in the field.
TEST_F(Gravacao, TextBeyondTheColumnIsRefusedBeforeThePost) {
  exec("create table obs (recno int auto_increment primary key, Observacao blob, Detalhada text, curta tinyblob)");
  exec("insert into obs (Observacao) values ('antiga')");
  TZQuery o(&con);
  o.SQL.SetText("select * from obs");
  const struct {
    const char* campo;
    QString texto;
    int bytes, limite;
  } casos[] = {
      {"Observacao", QString(65536, u'x'), 65536, 65535},
      {"Observacao", QString(32768, u'ç'), 65536, 65535},  // two bytes a letter
      {"Detalhada", QString(21846, u'€'), 65538, 65535},   // three
      {"curta", QString(256, u'a'), 256, 255},
  };
  for (bool cache : {false, true}) {
    o.Close();
    o.SetCachedUpdates(cache);
    o.Open();
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.campo) + (cache ? " com cache" : ""));
      o.Edit();
      o.FieldByName(c.campo)->SetAsString(c.texto);
      try {
        o.Post();
        ADD_FAILURE() << "gravado";
      } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("O texto do campo %1 tem %2 bytes e o campo guarda no máximo %3: encurte o "
                                 "texto antes de gravar")
                      .arg(QLatin1String(c.campo))
                      .arg(c.bytes)
                      .arg(c.limite));
      }
      EXPECT_EQ(o.State(), dsEdit);
      EXPECT_EQ(o.FieldByName(c.campo)->AsString(), c.texto);
      o.Cancel();
    }
    if (cache) o.ApplyUpdates();
    EXPECT_EQ(valor("select concat(Observacao, '|', coalesce(Detalhada, ''), '|', coalesce(curta, '')) from obs"),
              QString("antiga||"));
  }
  // Up to the limit the text is written whole.
  o.Edit();
  o.FieldByName("Observacao")->SetAsString(QString(65535, u'x'));
  o.FieldByName("Detalhada")->SetAsString(QString(21845, u'€'));
  o.Post();
  o.ApplyUpdates();
  EXPECT_EQ(valor("select concat(length(Observacao), '/', length(Detalhada)) from obs"), QString("65535/65535"));
}

TEST_F(Gravacao, CachedUpdatesWaitForApplyUpdates) {
  q.SetCachedUpdates(true);
  q.Open();
  q.Edit();
  q.FieldByName("preco")->SetAsFloat(30);
  q.Post();
  q.Next();
  q.Delete();
  q.Append();
  q.FieldByName("codigo")->SetAsString("004");
  q.Post();
  EXPECT_TRUE(q.UpdatesPending());
  EXPECT_EQ(q.UpdateStatus(), usInserted);
  EXPECT_EQ(valor("select group_concat(concat(codigo, '=', preco) order by recno) from produto"),
            QString("001=20.50,002=8.90,003=15.00"));
  EXPECT_THROW(q.Refresh(), EDatabaseError);  // pending changes are not thrown away
  q.ApplyUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(valor("select group_concat(concat(codigo, '=', preco) order by recno) from produto"),
            QString("001=30.00,003=15.00,004=0.00"));
  EXPECT_EQ(q.FieldByName("recno")->AsInteger(), 4);

  // CancelUpdates puts everything back.
  q.First();
  q.Edit();
  q.FieldByName("descricao")->SetAsString("mudou");
  q.Post();
  q.Next();
  q.Delete();
  q.Append();
  q.FieldByName("codigo")->SetAsString("005");
  q.Post();
  q.CancelUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(q.RecordCount(), 3);
  q.First();
  EXPECT_EQ(q.FieldByName("descricao")->AsString(), QString("Arroz"));
  q.Next();
  EXPECT_EQ(q.FieldByName("codigo")->AsString(), QString("003"));
  EXPECT_EQ(valor("select count(*) from produto"), QString("3"));
}

TEST_F(Gravacao, CachedUpdatesOnlyWhileOpeningThenPostsWriteAtOnce) {
  // The access layer opens with cached updates on and switches them off at once.
  q.SetCachedUpdates(true);
  q.Open();
  q.SetCachedUpdates(false);
  q.Edit();
  q.FieldByName("estoque")->SetAsInteger(7);
  q.Post();
  EXPECT_EQ(valor("select estoque from produto where recno = 1"), QString("7"));
  // Switching off with pending changes writes them rather than losing them.
  q.SetCachedUpdates(true);
  q.Edit();
  q.FieldByName("estoque")->SetAsInteger(8);
  q.Post();
  q.SetCachedUpdates(false);
  EXPECT_EQ(valor("select estoque from produto where recno = 1"), QString("8"));
}

TEST_F(Gravacao, PersistentFieldsLimitTheDataSetToThem) {
  TField* desc = q.AddField("Descricao", ftString, 60);
  q.AddField("recno", ftInteger);
  desc->SetDisplayLabel("Descrição");
  q.Open();
  EXPECT_EQ(q.FieldCount(), 2);
  EXPECT_EQ(q.FieldDefs().size(), 6u);
  EXPECT_EQ(q.FindField("preco"), nullptr);
  EXPECT_EQ(q.FieldByName("descricao"), desc);
  EXPECT_EQ(desc->DisplayLabel(), QString::fromUtf8("Descrição"));
  q.Close();
  EXPECT_EQ(q.FieldByName("descricao"), desc);  // persistent fields outlive the close
  q.SQL.SetText("select recno from produto");
  EXPECT_THROW(q.Open(), EDatabaseError);  // Descricao is missing from the statement
}

TEST_F(Gravacao, AutomaticFieldObjectsAreReusedAcrossReopens) {
  q.Open();
  TField* preco = q.FieldByName("preco");
  preco->SetDisplayFormat("0.00");
  q.Close();
  EXPECT_EQ(q.FindField("preco"), nullptr);
  q.SQL.SetText("select preco, codigo from produto");
  q.Open();
  EXPECT_EQ(q.FieldByName("preco"), preco);
  EXPECT_TRUE(preco->DisplayFormat().isEmpty());  // a fresh field as far as callers see
  EXPECT_EQ(preco->Index(), 0);
}

}  // namespace
