// Values that do not fit their column: refused whole, naming the column, never cut.
#include "platform/KvBancoCorte.h"
#include "platform/KvBancoLote.h"

#include "platform/tests/KvBancoTestUtil.h"

using namespace kvbancoteste;

namespace {

class ValorCortado : public BaseBanco {
protected:
  void SetUp() override {
    BaseBanco::SetUp();
    exec("create table conta (recno int auto_increment primary key, valor decimal(16,4), pago double(16,4), "
         "qtde int, nome varchar(10), tipo enum('A','B'), vence date, hora datetime) engine=InnoDB");
    exec("insert into conta (valor, nome) values (1, 'um')");
  }
  // The error a statement raised (empty when it ran).
  EDatabaseError erroDe(const QString& sql) {
    try {
      exec(sql);
    } catch (const EDatabaseError& e) {
      return e;
    }
    return EDatabaseError(QString());
  }
  QString linhas() { return db.valor("select group_concat(concat_ws('|', recno, ifnull(valor, '-'), "
                                     "ifnull(pago, '-'), ifnull(qtde, '-'), ifnull(nome, '-')) order by recno separator ';') from conta"); }
};

// Money, quantities and texts the server would cut, by insert and by update,
// outside a transaction: the statement fails naming the column and nothing of it
// stays.
TEST_F(ValorCortado, ValorQueNaoCabeERecusadoENadaFicaGravado) {
  struct Caso {
    const char* sql;
    int codigo;
    const char* campo;
  };
  const Caso casos[] = {
      {"insert into conta (valor, nome) values (1234567890123, 'dois')", 1264, "[valor (tabela conta)]"},
      {"insert into conta (pago) values (1e308)", 1264, "[pago (tabela conta)]"},
      {"insert into conta (qtde) values (1e12)", 1264, "[qtde (tabela conta)]"},
      {"insert into conta (qtde) values ('12abc')", 1265, "[qtde (tabela conta)]"},
      {"insert into conta (nome) values ('um texto longo demais')", 1406, "[nome (tabela conta)]"},
      {"insert into conta (tipo) values ('Z')", 1265, "[tipo (tabela conta)]"},
      {"update conta set valor=valor+1, nome='muito mais que dez' where recno=1", 1406, "[nome (tabela conta)]"},
      {"update conta c, conta d set c.valor=-1e15 where c.recno=d.recno", 1264, "[valor (tabela conta)]"},
      {"insert into conta (nome) select concat(nome, ' e mais um pouco') from conta", 1406, "[nome (tabela conta)]"},
      {"replace into conta (recno, nome) values (1, 'outro texto longo')", 1406, "[nome (tabela conta)]"},
  };
  const QString antes = linhas();
  for (const Caso& c : casos) {
    const EDatabaseError e = erroDe(QString::fromLatin1(c.sql));
    EXPECT_EQ(e.code(), c.codigo) << c.sql << ": " << e.Message().toStdString();
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O campo ") + QLatin1String(c.campo)))
        << c.sql << ": " << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("nada foi gravado"))) << e.Message().toStdString();
    EXPECT_EQ(linhas(), antes) << c.sql;
  }
  EXPECT_FALSE(con.InTransaction());
  EXPECT_EQ(db.valor("select @@in_transaction"), "0");
}

// What the program relies on still goes in: empty texts in numbers and dates,
// dates the server turns into the zero date, decimal places rounded, blanks at the
// end of a text; the insert id and the rows changed are the statement's.
TEST_F(ValorCortado, ConversoesDeQueOProgramaDependeContinuam) {
  qint64 n = 0;
  con.ExecuteDirect("insert into conta (valor, pago, qtde, vence, hora, nome) "
                    "values ('', '', '', '', '', 'dez letras  ')", n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(con.LastInsertId(), 2);
  exec("insert into conta (valor, qtde, vence, hora) values (1.234567, 1.5, '2024-02-30', ' ')");
  EXPECT_EQ(con.LastInsertId(), 3);
  exec("update conta set vence='' where vence=''");
  con.ExecuteDirect("update conta set qtde=7 where recno>1", n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(linhas(), "1|1.0000|-|-|um;2|0.0000|0.0000|7|dez letras;3|1.2346|-|7|-");
}

// Inside a posting the statement alone is undone: the posting rolls back when the
// error reaches it, and a caller that takes the error and commits commits nothing
// of the refused statement.
TEST_F(ValorCortado, DentroDeUmaTransacaoSoOComandoRecusadoEDesfeito) {
  con.StartTransaction();
  exec("insert into conta (valor, nome) values (2, 'dois')");
  EXPECT_EQ(erroDe("insert into conta (valor, nome) values (99999999999999, 'tres')").code(), 1264);
  EXPECT_EQ(erroDe("update conta set nome='um nome longo demais'").code(), 1406);
  EXPECT_TRUE(con.InTransaction());
  exec("insert into conta (valor, nome) values (4, 'quatro')");
  EXPECT_EQ(con.LastInsertId(), 3);
  con.Commit();
  EXPECT_EQ(linhas(), "1|1.0000|-|-|um;2|2.0000|-|-|dois;3|4.0000|-|-|quatro");

  con.StartTransaction();
  exec("insert into conta (valor, nome) values (5, 'cinco')");
  EXPECT_THROW(exec("insert into conta (qtde) values (1e10)"), EDatabaseError);
  con.Rollback();
  EXPECT_EQ(db.valor("select count(*) from conta"), "3");
}

// A write with nothing cut costs the server one statement, in a posting or out of
// one; a table the program writes with conversions only the permissive way takes
// keeps being guarded after them, and so does a session whose mode a statement
// changed.
TEST_F(ValorCortado, GravacaoSemCorteCustaUmComando) {
  auto perguntas = [&] {
    TZQuery q(&con);
    q.SQL.SetText("show session status like 'Questions'");
    q.Open();
    return q.FieldByName("Value")->AsString().toLongLong();
  };
  auto custo = [&](const QString& sql) {
    const qint64 antes = perguntas();
    exec(sql);
    return perguntas() - antes - 1;
  };
  EXPECT_EQ(custo("insert into conta (valor, nome) values (2, 'dois')"), 1);
  EXPECT_EQ(custo("update conta set valor=valor+1 where recno=2"), 1);
  con.StartTransaction();
  EXPECT_EQ(custo("insert into conta (valor, nome) values (3, 'tres')"), 1);
  con.Commit();

  exec("insert into conta (valor, qtde) values ('', '')");
  EXPECT_EQ(erroDe("insert into conta (nome) values ('um texto longo demais')").code(), 1406);
  exec("set session sql_mode='NO_AUTO_VALUE_ON_ZERO'");
  exec("create table outra (nome varchar(3)) engine=InnoDB");
  EXPECT_EQ(erroDe("insert into outra values ('quatro')").code(), 1406);
  EXPECT_EQ(db.valor("select count(*) from outra"), "0");
  EXPECT_EQ(db.valor("select count(*) from conta"), "4");
}

// A cut after thousands of harmless warnings in one statement is still seen.
TEST_F(ValorCortado, CorteDepoisDeMuitosAvisosDaMesmaInstrucao) {
  exec("create table lote (qtde int, nome varchar(5)) engine=InnoDB");
  QString valores;
  for (int i = 0; i < 3000; ++i) valores += QStringLiteral("('', 'a'),");
  valores += QStringLiteral("(1, 'longo demais')");
  const EDatabaseError e = erroDe(QStringLiteral("insert into lote values ") + valores);
  EXPECT_EQ(e.code(), 1406) << e.Message().toStdString();
  EXPECT_EQ(db.valor("select count(*) from lote"), "0");
}

// A dataset's save: refused naming the column, the row as it was, the edit still
// open with what the user typed.
TEST_F(ValorCortado, GravacaoDoRegistroRecusadaMantemAEdicao) {
  TZQuery q(&con);
  q.SQL.SetText("select * from conta where recno=1");
  q.Open();
  q.Edit();
  q.FieldByName("valor")->SetAsFloat(12345678901234.0);
  q.FieldByName("nome")->SetAsString(QStringLiteral("dois"));
  try {
    q.Post();
    FAIL() << "a value that does not fit was saved";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O campo [valor (tabela conta)]"))) << e.Message().toStdString();
  }
  EXPECT_EQ(q.State(), dsEdit);
  EXPECT_EQ(q.FieldByName("nome")->AsString(), "dois");
  EXPECT_EQ(linhas(), "1|1.0000|-|-|um");
  q.FieldByName("valor")->SetAsFloat(3);
  q.Post();
  EXPECT_EQ(linhas(), "1|3.0000|-|-|dois");
  q.Append();
  q.FieldByName("nome")->SetAsString(QStringLiteral("três"));
  q.Post();
  EXPECT_EQ(q.FieldByName("recno")->AsInteger(), 2);
}

// Rows copied in batches: a batch with a value that does not fit is refused whole.
TEST_F(ValorCortado, LoteComValorQueNaoCabeERecusado) {
  exec("create table copia (qtde int, nome varchar(5)) engine=InnoDB");
  kv::TInsercaoEmLote lote(con, QStringLiteral("copia"), {{QStringLiteral("qtde")}, {QStringLiteral("nome")}}, 10);
  lote.Adiciona({QByteArray("1"), QByteArray("um")});
  lote.Adiciona({QByteArray("2"), QByteArray("dois mil")});
  try {
    lote.Conclui();
    FAIL() << "a batch with a cut text was written";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.code(), 1406) << e.Message().toStdString();
  }
  EXPECT_EQ(db.valor("select count(*) from copia"), "0");
}

TEST(ValorCortadoTexto, InstrucoesQueGravamValoresESuasTabelas) {
  struct Caso {
    const char* sql;
    bool grava;
    QStringList tabelas;
  };
  const Caso casos[] = {
      {"insert into t values (1)", true, {"t"}},
      {"  /* nota */ INSERT IGNORE INTO `Banco`.`Tab` (a) select 1", true, {"`Banco`.`Tab`"}},
      {"-- linha\nreplace low_priority Tab2 set a=1", true, {"Tab2"}},
      {"update a x, b join c on x.k=c.k inner join (select 1) s set x.v=1", true, {"a", "b", "c"}},
      {"update low_priority ignore db.t set v='update x, y'", true, {"db.t"}},
      {"load data local infile 'f' into table carga", true, {"carga"}},
      {"delete from t", false, {}},
      {"select * from t", false, {}},
      {"updatex set a=1", false, {}},
      {"insert_id", false, {}},
      {"set @a=1", false, {}},
      {"create table t select 1", false, {}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(kvbanco::GravaValores(QByteArrayView(c.sql)), c.grava) << c.sql;
    if (c.grava) EXPECT_EQ(kvbanco::TabelasGravadas(QString::fromLatin1(c.sql)), c.tabelas) << c.sql;
  }
  for (const char* t : {"date", "datetime(3)", "TIMESTAMP", "time", "year(4)"}) EXPECT_TRUE(kvbanco::TipoTemporal(t));
  for (const char* t : {"varchar(10)", "int(11)", "decimal(16,4)", "double"}) EXPECT_FALSE(kvbanco::TipoTemporal(t));
}

}  // namespace
