// Connections, error texts, scripts and reading a statement.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>

#include "platform/KvAbort.h"

#include "platform/tests/KvBancoTestUtil.h"

using namespace kvbancoteste;

namespace {

// Adds nothing to BaseBanco; it only gives these tests their own group name. The open connection
// con and the test database db come from the base.
class Conexao : public BaseBanco {};

TEST_F(Conexao, SessionAcceptsEmptyTextInNumbersAndKeepsUtf8mb4) {
  exec("create table t (recno int auto_increment primary key, n int not null default 0, d date, nome varchar(20))");
  // The system writes '' into numeric and date columns: the session's sql_mode allows it.
  exec("insert into t (n, d, nome) values ('', '', 'Ação ☕ 😀')");
  EXPECT_EQ(con.LastInsertId(), 1);
  TZQuery q(&con);
  q.SQL.SetText("select * from t");
  q.Open();
  EXPECT_EQ(q.FieldByName("N")->AsInteger(), 0);
  EXPECT_TRUE(q.FieldByName("d")->IsNull());  // the zero date reads as empty
  // The emoji takes four bytes in UTF-8, which the server's three-byte utf8 character set cannot
  // store.
  EXPECT_EQ(q.FieldByName("nome")->AsString(), QString::fromUtf8("Ação ☕ 😀"));
}

TEST_F(Conexao, LastInsertIdIsPerLinkAndSettingsCopy) {
  exec("create table t (recno int auto_increment primary key, x int)");
  TZConnection outra;
  // Assign copies the settings but not the link: the copy stays closed until its first
  // ExecuteDirect opens a link of its own.
  outra.Assign(con);
  EXPECT_EQ(outra.Database(), con.Database());
  EXPECT_EQ(outra.Port(), con.Port());
  EXPECT_FALSE(outra.Connected());
  exec("insert into t (x) values (1)");
  outra.ExecuteDirect("insert into t (x) values (2)");
  outra.ExecuteDirect("insert into t (x) values (3)");
  // The newest row in the table is 3, but each connection reports the last id generated on its own
  // link.
  EXPECT_EQ(con.LastInsertId(), 1);
  EXPECT_EQ(outra.LastInsertId(), 3);
  TZQuery q(&con);
  // Asks the server itself over the same link, so the answer also shows that con was not moved to
  // another link in between.
  q.SQL.SetText("select LAST_INSERT_ID()");
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
}

TEST_F(Conexao, AfterConnectRunsOnConnectAndReconnect) {
  TZConnection c;
  aponta(c, db.nome());
  int vezes = 0;
  c.AfterConnect = [&](TZConnection*) { ++vezes; };
  c.Reconnect();  // never connected: nothing to re-establish
  EXPECT_FALSE(c.Connected());
  EXPECT_EQ(vezes, 0);
  c.Connect();
  // Connecting while already connected does nothing, so the callback count stays at 1.
  c.Connect();
  EXPECT_EQ(vezes, 1);
  c.Reconnect();
  EXPECT_TRUE(c.Connected());
  // Reconnect runs the callback again, so any session setup placed there is repeated on the new
  // link.
  EXPECT_EQ(vezes, 2);
  c.Disconnect();
  c.Reconnect();  // closed on purpose: stays closed
  EXPECT_FALSE(c.Connected());
}

// Kills the link of a connection from another one, as a server restart or a
// network fault would; returns the killed link's id.
QString mataLink(TZConnection& con, const QString& banco) {
  TZQuery id(&con);
  id.SQL.SetText("select connection_id()");
  id.Open();
  const QString meu = id.Fields(0)->AsString();
  id.Close();
  // The KILL comes from a second connection, so the victim gets no error at this point and finds
  // the loss only at its next statement.
  TZConnection assassina;
  aponta(assassina, banco);
  assassina.ExecuteDirect("KILL CONNECTION " + meu);
  return meu;
}

// A connection killed from another one: the next statement reports a lost connection,
// the connection stops counting as connected and Reconnect brings it back.
TEST_F(Conexao, KilledConnectionIsReportedAsLostAndReconnects) {
  const QString meu = mataLink(con, db.nome());

  try {
    TZQuery q(&con);
    q.SQL.SetText("select 1");
    q.Open();
    FAIL() << "the killed link still answered";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.kind(), TDatabaseErrorKind::ConnectionLost) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().toLower().contains("lost connection")) << e.Message().toStdString();
  }
  // The failed statement is what makes the connection count as closed; no explicit Disconnect took
  // place.
  EXPECT_FALSE(con.Connected());
  con.Reconnect();
  EXPECT_TRUE(con.Connected());
  TZQuery id(&con);
  id.SQL.SetText("select connection_id()");
  id.Open();
  // The server numbers each link, so a different id proves that a new one was opened.
  EXPECT_NE(id.Fields(0)->AsString(), meu);
}

// A posting in a transaction is written whole or not at all: Commit stores every
// statement, Rollback none, and a link that breaks in the middle is not silently
// replaced (the statements after it and the Commit fail; nothing is half written).
TEST_F(Conexao, TransactionIsWrittenWholeOrNotAtAll) {
  // InnoDB is named because Rollback needs a transactional engine; in a MyISAM table the rows
  // would stay.
  exec("create table venda (recno int auto_increment primary key, total double) engine=InnoDB");
  exec("create table caixa (recno int auto_increment primary key, valor double) engine=InnoDB");
  con.StartTransaction();
  EXPECT_TRUE(con.InTransaction());
  // A nested start is refused. The server would otherwise commit the open transaction implicitly,
  // and the Rollback below could no longer undo the two inserts.
  EXPECT_THROW(con.StartTransaction(), EDatabaseError);
  exec("insert into venda (total) values (10)");
  exec("insert into caixa (valor) values (10)");
  con.Rollback();
  EXPECT_FALSE(con.InTransaction());
  EXPECT_EQ(valor("select count(*) from venda"), "0");

  con.StartTransaction();
  exec("insert into venda (total) values (20)");
  exec("insert into caixa (valor) values (20)");
  con.Commit();
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  EXPECT_EQ(valor("select count(*) from caixa"), "1");

  con.StartTransaction();
  exec("insert into venda (total) values (30)");
  // With its link gone, the server discards the uncommitted sale of 30.
  mataLink(con, db.nome());
  // Two statements are tried because the first failure could be followed by a silent reconnect.
  // The second would then be stored on its own, outside the transaction.
  for (const char* sql : {"insert into caixa (valor) values (30)", "insert into caixa (valor) values (31)"}) {
    try {
      exec(sql);
      FAIL() << "a statement ran outside the broken transaction: " << sql;
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.kind(), TDatabaseErrorKind::ConnectionLost) << e.Message().toStdString();
    }
  }
  // Commit has to fail as well, or the caller would take the lost posting for a stored one.
  EXPECT_THROW(con.Commit(), EDatabaseError);
  con.Rollback();  // already ended: nothing happens
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  EXPECT_EQ(valor("select count(*) from caixa"), "1");
  // After the transaction the connection re-establishes its link as usual.
  exec("insert into caixa (valor) values (40)");
  // The two rows are 20 and 40: neither 30 nor 31 reached the table.
  EXPECT_EQ(valor("select count(*) from caixa"), "2");
}

TEST_F(Conexao, RefusedConnectionCarriesTheRefusalCode) {
  // A port that was just free: nothing listens there.
  QTcpServer s;
  // Port 0 lets the system choose a free port; once the listener is closed, a connection to that
  // port is refused.
  ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
  const int porta = s.serverPort();
  s.close();
  TZConnection c;
  aponta(c, db.nome());
  c.SetPort(porta);
  try {
    c.Connect();
    FAIL() << "connected to a closed port";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.kind(), TDatabaseErrorKind::ConnectionRefused);
    // The message must carry the Winsock number for a refused connection, whatever number the
    // local system uses for it.
    EXPECT_TRUE(e.Message().contains("(10061)")) << e.Message().toStdString();
    // This shorter fragment is common to both network codes: it would also match the "(10051)" of
    // an unreachable network.
    EXPECT_TRUE(e.Message().contains("(100")) << e.Message().toStdString();
  }
  EXPECT_FALSE(c.Connected());
}

TEST(ErroBanco, ClientErrorsAreNormalisedForTheTriage) {
  // Each row gives a code and text as the client library or server reports them, then the kind and
  // the message fragment expected after normalising. For example, system errors 113 and 101 both
  // end up as "(10051)".
  struct Caso {
    int codigo;
    const char* texto;
    TDatabaseErrorKind tipo;
    const char* fragmento;
  } casos[] = {
      {2006, "Server has gone away", TDatabaseErrorKind::ConnectionLost, "Lost connection"},
      {2013, "Lost connection to server during query", TDatabaseErrorKind::ConnectionLost, "Lost connection"},
      {2003, "Can't connect to server on '10.9.9.9' (113)", TDatabaseErrorKind::NetworkUnreachable, "(10051)"},
      {2003, "Can't connect to server on '10.9.9.9' (101)", TDatabaseErrorKind::NetworkUnreachable, "(10051)"},
      {2002, "Can't connect to server on '127.0.0.1' (115)", TDatabaseErrorKind::ConnectionRefused, "(10061)"},
      {145, "Table './x/t' is marked as crashed and should be repaired", TDatabaseErrorKind::TableCrashed, "crashed"},
      {1195, "Table 't' is marked as crashed and last repair failed", TDatabaseErrorKind::TableCrashed, "crashed"},
  };
  for (const auto& c : casos) {
    const EDatabaseError e = EDatabaseError::fromServer(c.codigo, QString::fromLatin1(c.texto));
    EXPECT_EQ(e.kind(), c.tipo) << c.texto;
    // Normalising changes the text but keeps the number: 2006 stays 2006 although its message now
    // says "Lost connection".
    EXPECT_EQ(e.code(), c.codigo);
    EXPECT_TRUE(e.Message().contains(QLatin1String(c.fragmento))) << e.Message().toStdString();
  }
}

TEST_F(Conexao, ServerErrorsKeepTheFragmentsTheTriageLooksFor) {
  exec("create table t (recno int auto_increment primary key, a int)");
  // The fragments are the parts of the server's messages that must survive. "t exist" matches the
  // end of "doesn't exist" without depending on the apostrophe. The row with only blanks must
  // reach the empty-query error and not pass as success.
  struct Caso {
    const char* sql;
    TDatabaseErrorKind tipo;
    int codigo;
    const char* fragmento;
  } casos[] = {
      {"select * from naoexiste", TDatabaseErrorKind::TableMissing, 1146, "t exist"},
      {"select b from t", TDatabaseErrorKind::UnknownColumn, 1054, "Unknown column"},
      {"   ", TDatabaseErrorKind::EmptyQuery, 1065, "is empty"},
      {"selec 1", TDatabaseErrorKind::Other, 1064, "syntax"},
  };
  for (const auto& c : casos) {
    TZQuery q(&con);
    q.SQL.SetText(QString::fromLatin1(c.sql));
    try {
      q.Open();
      ADD_FAILURE() << c.sql << " opened";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.kind(), c.tipo) << c.sql;
      EXPECT_EQ(e.code(), c.codigo) << c.sql;
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.fragmento))) << e.Message().toStdString();
    }
    // A failed Open must leave the query closed, whatever the kind of error.
    EXPECT_FALSE(q.Active());
  }
  EXPECT_TRUE(con.Connected());  // server errors leave the link alone
}

TEST_F(Conexao, PersistentFieldOfTheWrongTypeIsATypeMismatch) {
  exec("create table t (recno int auto_increment primary key, nome varchar(10))");
  TZQuery q(&con);
  // The field is declared as a date before the query opens, while the column is text, so Open has
  // to compare the two and refuse.
  q.AddField("nome", ftDate);
  q.SQL.SetText("select * from t");
  try {
    q.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.kind(), TDatabaseErrorKind::TypeMismatch);
    EXPECT_TRUE(e.Message().toLower().contains("type mismatch"));
  }
}

TEST_F(Conexao, ScriptSplitsAtGoLinesAndStopsAtTheFirstFailure) {
  // A separator is a line holding only GO, in any letter case and with blanks around it. The GO
  // inside the literal does not split, and the last statement needs no closing GO, which makes
  // five statements.
  TZSQLProcessor p(&con);
  p.SetDelimiterType(dtGo);
  p.Script << "create table s (recno int auto_increment primary key,"
           << "  texto varchar(30))"
           << "go"
           << "insert into s (texto) values ('GO; não separa')"
           << "  Go  "
           << "insert into s (texto) values ('dois')"
           << "GO"
           << "insert into naoexiste values (1)"
           << "GO"
           << "insert into s (texto) values ('nunca')";
  EXPECT_EQ(p.StatementCount(), 5);
  QList<int> feitos;
  p.AfterExecute = [&](TZSQLProcessor*, int i) { feitos << i; };
  try {
    p.Execute();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.kind(), TDatabaseErrorKind::TableMissing);
  }
  // The callback gets the zero-based index after each success. Statement 3 fails, so it is not
  // reported, and statement 4 never runs.
  EXPECT_EQ(feitos, (QList<int>{0, 1, 2}));
  // The statements before the failure keep their effect; the script is not undone as a whole.
  EXPECT_EQ(valor("select group_concat(texto order by recno) from s"), QString::fromUtf8("GO; não separa,dois"));
}

TEST_F(Conexao, ScriptWithDelimiterIgnoresDelimitersInLiterals) {
  exec("create table s (recno int auto_increment primary key, texto varchar(30))");
  TZSQLProcessor p(&con);
  // No delimiter type is set, so the semicolon separates. The ones inside 'a;b' and inside the
  // trailing comment must not split, and the doubled quote in the second literal is an escaped
  // quote, so the semicolon after it still belongs to the text.
  p.Script << "insert into s (texto) values ('a;b'); -- nota; com ponto e vírgula"
           << "insert into s (texto) values (\"c\"\";d\");";
  EXPECT_EQ(p.StatementCount(), 2);
  p.Execute();
  EXPECT_EQ(valor("select group_concat(texto order by recno separator '|') from s"), QString("a;b|c\";d"));
}

TEST_F(Conexao, ColumnTypesMapToFieldTypes) {
  exec(
      "create table t (recno int auto_increment primary key, ti tinyint(1), bi bigint, ui int unsigned,"
      " dc decimal(10,2), db double, dt date, dh datetime, hr time, ch char(3), vc varchar(40), tx text,"
      " bl blob, vb varbinary(8))");
  exec(
      "insert into t values (1, 1, 9000000000, 4000000000, 1234.5, 0.25, '2024-03-05', '2024-03-05 13:14:15',"
      " '08:30:00', 'abc', 'varchar', 'texto longo', x'FFD8FF00', x'0102')");
  TZQuery q(&con);
  q.SQL.SetText("select * from t");
  q.Open();
  // The expected texts use a decimal comma and day/month/year. An unsigned int maps to ftLargeint
  // because 4000000000 does not fit a signed 32-bit integer, and the decimal 1234.50 loses its
  // trailing zero when read as ftFloat.
  struct Caso {
    const char* campo;
    TFieldType tipo;
    const char* texto;
  } casos[] = {
      {"recno", ftInteger, "1"},        {"ti", ftSmallint, "1"},
      {"bi", ftLargeint, "9000000000"}, {"ui", ftLargeint, "4000000000"},
      {"dc", ftFloat, "1234,5"},        {"db", ftFloat, "0,25"},
      {"dt", ftDate, "05/03/2024"},     {"dh", ftDateTime, "05/03/2024 13:14:15"},
      {"hr", ftTime, "08:30:00"},       {"ch", ftString, "abc"},
      {"vc", ftString, "varchar"},      {"tx", ftMemo, "texto longo"},
  };
  for (const auto& c : casos) {
    // The name is upper-cased to show that the lookup ignores case.
    TField* f = q.FieldByName(QString::fromLatin1(c.campo).toUpper());
    EXPECT_EQ(f->DataType(), c.tipo) << c.campo;
    EXPECT_EQ(f->AsString(), QString::fromUtf8(c.texto)) << c.campo;
  }
  // Size is the declared length in characters, not in bytes.
  EXPECT_EQ(q.FieldByName("vc")->Size(), 40);
  EXPECT_EQ(q.FieldByName("bi")->AsLargeInt(), 9000000000LL);
  EXPECT_DOUBLE_EQ(q.FieldByName("dc")->AsFloat(), 1234.5);
  EXPECT_EQ(q.FieldByName("bl")->DataType(), ftBlob);
  // The format is told from the leading bytes FF D8 FF, since a blob column carries no type of its
  // own.
  EXPECT_EQ(q.FieldByName("bl")->PictureFormat(), pfJpeg);
  EXPECT_EQ(q.FieldByName("vb")->AsBytes(), QByteArray("\x01\x02", 2));
  // Dates as TDateTime: days since 30/12/1899, time as the fraction.
  EXPECT_DOUBLE_EQ(q.FieldByName("dt")->AsDateTime(), 45356.0);
  // 13:14:15 is 47655 seconds, or about 0.5516 of a day. The tolerance of 1e-9 day is under a
  // tenth of a millisecond.
  EXPECT_NEAR(q.FieldByName("dh")->AsDateTime(), 45356.0 + (13 * 3600 + 14 * 60 + 15) / 86400.0, 1e-9);
  EXPECT_EQ(q.FieldByName("dt")->Value().toDate(), QDate(2024, 3, 5));
  // In the pattern the comma groups and the dot marks decimals, but the output swaps them: 1234.5
  // shows as 1.234,50. The format also changes Text of the number, while Text of the date keeps
  // its four-digit year.
  q.FieldByName("dc")->SetDisplayFormat("#,##0.00");
  q.FieldByName("dt")->SetDisplayFormat("dd/mm/yy");
  EXPECT_EQ(q.FieldByName("dc")->DisplayText(), QString("1.234,50"));
  EXPECT_EQ(q.FieldByName("dc")->Text(), QString("1.234,50"));
  EXPECT_EQ(q.FieldByName("dt")->DisplayText(), QString("05/03/24"));
  EXPECT_EQ(q.FieldByName("dt")->Text(), QString("05/03/2024"));
  EXPECT_EQ(q.FieldByName("dc")->Alignment(), taRightJustify);
  EXPECT_EQ(q.FieldByName("vc")->Alignment(), taLeftJustify);
  EXPECT_EQ(q.FieldByName("recno")->FieldNo(), 1);
  // FindField answers null for an unknown name, while FieldByName throws.
  EXPECT_EQ(q.FindField("naoha"), nullptr);
  EXPECT_THROW(q.FieldByName("naoha"), EDatabaseError);
}

TEST_F(Conexao, ParamsAreBoundAsLiteralsNeverAsText) {
  exec("create table t (recno int auto_increment primary key, nome varchar(60), foto blob, quando datetime, v double)");
  TZQuery ins(&con);
  ins.SQL.SetText("insert into t (nome, foto, quando, v) values (:nome, :Foto, :quando, :v)");
  ASSERT_EQ(ins.ParamCount(), 4);
  // Pasted into the statement as it stands, this value would close the literal and drop the table;
  // it has to come back unchanged.
  const QString perigoso = QStringLiteral("O'Brien\\'); drop table t; --");
  // The length is given because the data holds zero bytes, at which a plain C string would end.
  // The quote and the backslash test the escaping of binary values.
  QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00'\\", 14);
  ins.ParamByName("NOME")->SetAsString(perigoso);
  ins.ParamByName("foto")->SetAsBlob(jpeg);
  // Half a day after 45356 is noon on 5 March 2024, exactly the lower bound of the select below,
  // so the row is found only if the time arrives intact.
  ins.ParamByName("quando")->SetAsDateTime(45356.5);
  ins.ParamByName("v")->SetAsFloat(0.1);
  ins.ExecSQL();
  EXPECT_EQ(ins.RowsAffected(), 1);
  EXPECT_THROW(ins.ParamByName("naoha"), EDatabaseError);

  TZQuery q(&con);
  q.SQL.SetText("select * from t where nome = :n and quando >= '2024-03-05 12:00'");
  q.ParamByName("n")->SetAsString(perigoso);
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("nome")->AsString(), perigoso);
  EXPECT_EQ(q.FieldByName("foto")->AsBytes(), jpeg);
  EXPECT_DOUBLE_EQ(q.FieldByName("v")->AsFloat(), 0.1);
  // A colon inside a literal is no parameter.
  TZQuery h(&con);
  h.SQL.SetText("select ':x' as a, time('10:30') as b");
  EXPECT_EQ(h.ParamCount(), 0);
  h.Open();
  EXPECT_EQ(h.FieldByName("a")->AsString(), QString(":x"));
}

TEST_F(Conexao, BlobsLoadAndSaveFilesAndTellThePictureFormat) {
  exec("create table t (recno int auto_increment primary key, foto longblob, xml text)");
  // The process id keeps test runs going on at the same time out of each other's folder.
  const QString pasta = QDir::tempPath() + "/kvbanco_" + QString::number(QCoreApplication::applicationPid());
  QDir().mkpath(pasta);
  QFile png(pasta + "/a.png");
  ASSERT_TRUE(png.open(QIODevice::WriteOnly));
  // 8 signature bytes, 1000 zeros and "fim" make 1011 bytes; the tail would be missing if the data
  // were cut at a zero byte.
  const QByteArray dados = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(1000, '\0') + "fim";
  png.write(dados);
  png.close();
  TZQuery q(&con);
  q.SQL.SetText("select * from t");
  q.Open();
  q.Append();
  q.FieldByName("foto")->LoadFromFile(pasta + "/a.png");
  q.FieldByName("xml")->SetAsString(QString::fromUtf8("<nfe>ção</nfe>"));
  q.Post();
  // Reopening runs the select again, so the checks below see the stored row and not the edit
  // buffer.
  q.Close();
  q.Open();
  EXPECT_EQ(q.FieldByName("foto")->PictureFormat(), pfPng);
  EXPECT_EQ(PictureFormatExtension(q.FieldByName("foto")->PictureFormat()), QString("png"));
  q.FieldByName("foto")->SaveToFile(pasta + "/b.png");
  QFile b(pasta + "/b.png");
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  EXPECT_EQ(b.readAll(), dados);
  EXPECT_EQ(q.FieldByName("xml")->AsBytes(), QString::fromUtf8("<nfe>ção</nfe>").toUtf8());
  EXPECT_THROW(q.FieldByName("foto")->LoadFromFile(pasta + "/naoexiste.png"), EKvErro);
  QDir(pasta).removeRecursively();

  // Short or unknown data, and no data at all, must give pfNone instead of an error.
  struct Caso {
    QByteArray bytes;
    TPictureFormat f;
  } casos[] = {{QByteArray("GIF89a...."), pfGif},
               {QByteArray("BM") + QByteArray(20, '\0'), pfBmp},
               {QByteArray("\xFF\xD8\xFF\xDB", 4), pfJpeg},
               {QByteArray("<xml/>"), pfNone},
               {QByteArray(), pfNone}};
  for (const auto& c : casos) EXPECT_EQ(DetectPictureFormat(c.bytes), c.f) << c.bytes.toHex().toStdString();
}

TEST_F(Conexao, StatementWithoutRowsCannotBeOpenedButCanBeExecuted) {
  exec("create table t (recno int auto_increment primary key, a int)");
  TZQuery q(&con);
  q.SQL.SetText("insert into t (a) values (1)");
  // The insert runs before Open finds that there is no result set to show, so the refusal does not
  // undo it.
  EXPECT_THROW(q.Open(), EDatabaseError);
  EXPECT_FALSE(q.Active());
  q.SQL.SetText("update t set a = a + 1");
  q.ExecSQL();
  q.ExecSQL();
  // The count belongs to the last execution alone; the two updates are not added up.
  EXPECT_EQ(q.RowsAffected(), 1);
  EXPECT_EQ(valor("select a from t"), QString("3"));  // the refused open had run the insert
}

}  // namespace
