// The table creator on small tables of the test server.
#include <gtest/gtest.h>
#include <mysql.h>

#include "app/core/FrmVariaveis.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb_Apoio.h"
#include "platform/KvDialogo.h"
#include "tests/support/KvAmbienteBanco.h"

namespace {

// Checks how the table creator turns declared columns and indexes into real tables, by reading the
// result back from information_schema. A test queues columns with DefineCampo, then CriaArquivoSql
// uses up that queue for one table and IndexaSql adds indexes to it, so the calls must keep this
// order. The code under test works on the connection given by rede(), while executa() opens its
// own, which lets a test prepare or change tables without touching the session counters. The
// Rotina and Rodada tests repeat the work inside scope objects and compare the outcome with what
// the same declarations give outside them.
class CriadorTest : public ::testing::Test {
protected:
  // The program's own connection. The counters below are read through it because session_status
  // holds figures for the asking session only.
  TZConnection* rede() { return &amb_.db().Rede; }
  // A statement on the test database.
  void executa(const QString& sql) {
    st_mysql* c = kvtest::conectaServidor(amb_.banco());
    const QString erro = kvtest::executaSql(c, sql);
    if (c) mysql_close(c);
    EXPECT_TRUE(erro.isEmpty()) << sql.toStdString() << ": " << erro.toStdString();
  }
  // One text per column in table order, as name|type|extra. An ordinary column therefore ends with
  // a bar and nothing after it, as in "nome|varchar(60)|".
  QStringList colunas(const QString& tabela) {
    return amb_.linhas(QStringLiteral("select column_name,column_type,extra from information_schema.columns where "
                                      "table_schema=database() and table_name='%1' order by ordinal_position")
                           .arg(tabela));
  }
  // The index's columns in key order, joined by commas. When no such index exists group_concat
  // yields null, which the tests expect to read as an empty string.
  QString indice(const QString& tabela, const QString& nome) {
    return amb_.valor(QStringLiteral("select group_concat(column_name order by seq_in_index) from "
                                     "information_schema.statistics where table_schema=database() and "
                                     "table_name='%1' and index_name='%2'")
                          .arg(tabela, nome));
  }
  // Structure statements this test's connection has run so far.
  int estruturas() {
    const auto l = kvschema::LeSql(rede(), QStringLiteral("select sum(variable_value) from "
                                                          "information_schema.session_status where variable_name in "
                                                          "('COM_ALTER_TABLE','COM_CREATE_TABLE','COM_DROP_INDEX',"
                                                          "'COM_CREATE_INDEX')"));
    return l.value(0).value(0).toInt();
  }
  // Statements this test's connection has sent so far (this reading among them).
  int sentencas() {
    return kvschema::Valor(rede(), QStringLiteral("select variable_value from information_schema.session_status "
                                                  "where variable_name='QUESTIONS'"))
        .toInt();
  }
  // Only queues the columns. CriaArquivoSql empties the queue, so this must be called again before
  // each table, even when the same table is declared twice.
  void defineTabelaT() {
    DefineCampo("Recno", "int");
    DefineCampo("Nome", "varchar", "60");
    DefineCampo("Obs", "blob");
    DefineCampo("Valor", "double", "16,4");
    DefineCampo("Data", "date");
  }

  kvtest::AmbienteBanco amb_;
};

TEST_F(CriadorTest, TabelaNovaTemTodasAsColunasEChaveNoRecno) {
  defineTabelaT();
  EXPECT_TRUE(CriaArquivoSql("rede", "T", rede()));
  // Names come out in lower case although declared as "T" and "Recno", and a leading recno becomes
  // auto_increment without being declared so.
  EXPECT_EQ(colunas("t"), (QStringList{"recno|int(11)|auto_increment", "nome|varchar(60)|", "obs|blob|",
                                       "valor|double(16,4)|", "data|date|"}));
  EXPECT_EQ(indice("t", "PRIMARY"), "recno");
  EXPECT_EQ(amb_.valor("select engine from information_schema.tables where table_schema=database() and "
                       "table_name='t'"),
            "InnoDB");

  // A table whose first column is not recno has no key.
  DefineCampo("marca", "varchar", "200");
  EXPECT_TRUE(CriaArquivoSql("rede", "marcaa1", rede()));
  EXPECT_EQ(colunas("marcaa1"), QStringList{"marca|varchar(200)|"});
  EXPECT_EQ(indice("marcaa1", "PRIMARY"), "");
}

TEST_F(CriadorTest, SegundaRodadaNaoMexeNaEstrutura) {
  defineTabelaT();
  CriaArquivoSql("rede", "t", rede());
  IndexaSql("rede", "t", "NomeData", "Nome,Data", rede());
  // Taken after the first round has made the table and its index, so any later increase belongs to
  // the second round alone.
  const int antes = estruturas();
  defineTabelaT();
  EXPECT_TRUE(CriaArquivoSql("rede", "t", rede()));
  IndexaSql("rede", "t", "NomeData", "Nome,Data", rede());
  EXPECT_EQ(estruturas(), antes);
}

TEST_F(CriadorTest, TabelaAntigaGanhaColunasEAlargaSemPerderLinhas) {
  // Differs from the declaration in four ways: nome is narrower, obs is text instead of blob,
  // valor and data are missing, and extra is not declared.
  executa(
      "create table t (recno int not null auto_increment primary key, nome varchar(20), obs text, "
      "extra int)");
  executa("insert into t (nome,obs,extra) values ('Ana Maria de Souza','primeira',7),('Bruno','segunda',8)");
  defineTabelaT();
  EXPECT_TRUE(CriaArquivoSql("rede", "t", rede()));
  // The undeclared extra column stays where it was, and the missing columns are appended after it
  // in the order they were declared.
  EXPECT_EQ(colunas("t"), (QStringList{"recno|int(11)|auto_increment", "nome|varchar(60)|", "obs|blob|",
                                       "extra|int(11)|", "valor|double(16,4)|", "data|date|"}));
  EXPECT_EQ(amb_.linhas("select recno,nome,obs,extra from t order by recno"),
            (QStringList{"1|Ana Maria de Souza|primeira|7", "2|Bruno|segunda|8"}));
}

TEST_F(CriadorTest, ColunaSoEncolheQuandoNenhumTextoPerdeCaracteres) {
  executa("create table t (recno int not null auto_increment primary key, nome varchar(60))");
  // This text has 33 characters, so it fits varchar(60) but would be cut by the varchar(20)
  // declared below.
  executa("insert into t (nome) values ('um nome que passa de vinte letras')");
  auto declara = [&] {
    DefineCampo("Recno", "int");
    DefineCampo("Nome", "varchar", "20");
    return CriaArquivoSql("rede", "t", rede());
  };
  // The narrowing is skipped while a stored text is too long. Once the row holds 'curto', 5
  // characters, the same declaration shrinks the column to 20.
  declara();
  EXPECT_EQ(colunas("t").value(1), "nome|varchar(60)|");
  EXPECT_EQ(amb_.valor("select nome from t"), "um nome que passa de vinte letras");
  executa("update t set nome='curto'");
  declara();
  EXPECT_EQ(colunas("t").value(1), "nome|varchar(20)|");
}

TEST_F(CriadorTest, TabelaSemRecnoGanhaAChaveNumerada) {
  // Starts with rows and no key, so adding recno must also number the existing rows: the two rows
  // get 1 and 2.
  executa("create table t (nome varchar(10))");
  executa("insert into t values ('a'),('b')");
  DefineCampo("Recno", "int");
  DefineCampo("Nome", "varchar", "10");
  EXPECT_TRUE(CriaArquivoSql("rede", "t", rede()));
  EXPECT_EQ(indice("t", "PRIMARY"), "recno");
  EXPECT_EQ(amb_.linhas("select recno,nome from t order by recno"), (QStringList{"1|a", "2|b"}));
}

TEST_F(CriadorTest, IndiceComOutrasColunasETrocado) {
  defineTabelaT();
  CriaArquivoSql("rede", "t", rede());
  IndexaSql("rede", "t", "chave", "Nome", rede());
  EXPECT_EQ(indice("t", "chave"), "nome");
  // The name is kept but the column list differs, so the index is replaced rather than left alone.
  // The blank after the comma does not count as part of the column name.
  IndexaSql("rede", "t", "chave", "Nome, Valor", rede());
  EXPECT_EQ(indice("t", "chave"), "nome,valor");
  // A failure goes to the activity log only.
  kv::teste::RoteiroDialogos roteiro;
  IndexaSql("rede", "t", "errado", "naoexiste", rede());
  EXPECT_TRUE(roteiro.mensagens().empty());
  EXPECT_TRUE(amb_.log().join(u'\n').contains("Indexa Sql"));
}

TEST_F(CriadorTest, FalhaNaCriacaoEMostradaEORestoSegue) {
  kv::teste::RoteiroDialogos roteiro;
  // A column the server refuses stays out, reported; the others go in.
  DefineCampo("Recno", "int");
  // "xx" is not a valid length, so only this column is refused. The call returns false, yet recno
  // and valor are still expected in the table.
  DefineCampo("Nome", "varchar", "xx");
  DefineCampo("Valor", "double", "16,4");
  EXPECT_FALSE(CriaArquivoSql("rede", "t", rede()));
  // Asserted rather than expected, because the lines below read the last message and need one to
  // exist.
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(roteiro.ultima().texto.startsWith("3 - Não foi Possível Criar ")) << roteiro.ultima().texto.toStdString();
  EXPECT_EQ(roteiro.ultima().titulo, "Atenção");
  EXPECT_EQ(colunas("t"), (QStringList{"recno|int(11)|auto_increment", "valor|double(16,4)|"}));

  // A key the server refuses leaves no table, with one message.
  DefineCampo("Recno", "naoexiste");
  DefineCampo("Nome", "varchar", "10");
  // Without its recno column the table is not made at all, so nome is not tried on its own. The
  // message starts with 1 here, against 3 for an ordinary column.
  EXPECT_FALSE(CriaArquivoSql("rede", "v", rede()));
  // The recorder keeps earlier messages, so two means one from table t and one new.
  ASSERT_EQ(roteiro.mensagens().size(), 2u);
  EXPECT_TRUE(roteiro.ultima().texto.startsWith("1 - Não foi Possível Criar ")) << roteiro.ultima().texto.toStdString();
  EXPECT_EQ(colunas("v"), QStringList());

  // The list was emptied: the next table starts afresh.
  DefineCampo("Recno", "int");
  // Had the failed table left Nome in the queue, it would show up as a second column here.
  EXPECT_TRUE(CriaArquivoSql("rede", "u", rede()));
  EXPECT_EQ(colunas("u"), QStringList{"recno|int(11)|auto_increment"});
}

// Inside a table routine a new table is made by one statement that holds its
// key and the indexes the routine declares, and comes out as it does at once.
TEST_F(CriadorTest, DentroDaRotinaATabelaNovaNasceComOsIndices) {
  kv::teste::RoteiroDialogos roteiro;
  // Wide enough that some texts go in as TEXT, so that an index takes a prefix.
  auto declara = [&](const QString& tabela) {
    DefineCampo("Recno", "int");
    for (int i = 0; i < 100; ++i) DefineCampo(QStringLiteral("c%1").arg(i), "varchar", "40");
    DefineCampo("Data", "date");
    EXPECT_TRUE(CriaArquivoSql("rede", tabela, rede()));
    IndexaSql("rede", tabela, "ultimo", "c99", rede());
    IndexaSql("rede", tabela, "chave", "c0", rede());
    IndexaSql("rede", tabela, "DataC1", "Data, c1", rede());
    IndexaSql("rede", tabela, "chave", "c1,c0", rede());    // declared again on other columns
    IndexaSql("rede", tabela, "recno", "primary", rede());  // the key it has
  };
  // Columns and index parts in one list, without the table's name, so that two tables can be
  // compared directly. sub_part is included to catch a difference in prefix length.
  auto estrutura = [&](const QString& tabela) {
    return amb_.linhas(QStringLiteral("select column_name,column_type from information_schema.columns where "
                                      "table_schema=database() and table_name='%1' order by ordinal_position")
                           .arg(tabela)) +
           amb_.linhas(QStringLiteral("select index_name,seq_in_index,column_name,coalesce(sub_part,'') from "
                                      "information_schema.statistics where table_schema=database() and "
                                      "table_name='%1' order by 1,2")
                           .arg(tabela));
  };
  // Made outside the routine first, as the reference for the comparison below.
  declara("fora");
  const int antes = estruturas();
  {
    kv::criador::Rotina rotina;
    declara("dentro");
    // The routine's next statement finds the table made.
    EXPECT_EQ(kvschema::Valor(rede(), "select count(*) from dentro"), "0");
    // The single statement covers the columns, the key and the indexes, including chave, which was
    // declared twice. A separate ALTER or CREATE INDEX would raise the count above one.
    EXPECT_EQ(estruturas() - antes, 1);
  }
  EXPECT_EQ(estrutura("dentro"), estrutura("fora"));
  EXPECT_EQ(indice("dentro", "chave"), "c1,c0");
  // A null sub_part would mean the whole column is indexed; 40 shows a prefix as long as the
  // declared size of c99.
  EXPECT_EQ(amb_.valor("select sub_part from information_schema.statistics where table_schema=database() and "
                       "table_name='dentro' and index_name='ultimo'"),
            "40");
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();
}

// Inside a table routine: a table made by someone else after the routine listed
// the tables is brought up to its declaration, a refused index is only logged and
// a refused column is reported, as when the table is made at once.
TEST_F(CriadorTest, DentroDaRotinaTabelaQueJaExisteOuRecusadaSegueComoFora) {
  kv::teste::RoteiroDialogos roteiro;
  {
    kv::criador::Rotina rotina;
    DefineCampo("Recno", "int");
    // Must come before the tables below: handling this first table makes the routine list what
    // exists, so that t, created next on another connection, is not in that list.
    EXPECT_TRUE(CriaArquivoSql("rede", "primeira", rede()));
    executa("create table t (recno int not null auto_increment primary key, nome varchar(20))");
    executa("insert into t (nome) values ('Ana')");
    defineTabelaT();
    // The routine takes t for a missing table, but the server already has it with a narrow nome
    // and a row. It must be widened and completed, not replaced, so 'Ana' survives.
    EXPECT_TRUE(CriaArquivoSql("rede", "t", rede()));
    IndexaSql("rede", "t", "NomeData", "Nome,Data", rede());

    DefineCampo("Recno", "int");
    DefineCampo("Nome", "varchar", "10");
    EXPECT_TRUE(CriaArquivoSql("rede", "v", rede()));
    IndexaSql("rede", "v", "errado", "naoexiste", rede());
    // Declared after the refused index to show that one refusal does not take the others with it.
    IndexaSql("rede", "v", "certo", "nome", rede());

    DefineCampo("Recno", "int");
    DefineCampo("Nome", "varchar", "xx");
    DefineCampo("Valor", "double", "16,4");
    // True here, while the same declaration outside a routine returns false: the table is not made
    // yet, so the refusal can only be reported later. As nothing follows w, leaving the scope is
    // what makes it.
    EXPECT_TRUE(CriaArquivoSql("rede", "w", rede()));
  }
  EXPECT_EQ(colunas("primeira"), QStringList{"recno|int(11)|auto_increment"});
  EXPECT_EQ(colunas("t"), (QStringList{"recno|int(11)|auto_increment", "nome|varchar(60)|", "obs|blob|",
                                       "valor|double(16,4)|", "data|date|"}));
  EXPECT_EQ(amb_.valor("select nome from t"), "Ana");
  EXPECT_EQ(indice("t", "NomeData"), "nome,data");

  EXPECT_EQ(colunas("v"), (QStringList{"recno|int(11)|auto_increment", "nome|varchar(10)|"}));
  EXPECT_EQ(indice("v", "certo"), "nome");
  EXPECT_EQ(indice("v", "errado"), "");
  EXPECT_TRUE(amb_.log().join(u'\n').contains("Indexa Sql"));

  EXPECT_EQ(colunas("w"), (QStringList{"recno|int(11)|auto_increment", "valor|double(16,4)|"}));
  // Only the refused column of w speaks up; the refused index of v and the existing table t add no
  // message.
  ASSERT_EQ(roteiro.mensagens().size(), 1u) << roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(roteiro.ultima().texto.startsWith("3 - Não foi Possível Criar ")) << roteiro.ultima().texto.toStdString();
}

// Inside a structuring run the tables are compared with one reading of the whole
// database: a table already as declared costs no statement of its own, and one
// that lacks a column or an index, or whose structure a statement of the run
// changed after that reading, still comes out as declared.
TEST_F(CriadorTest, NaRodadaCadaTabelaChegaADeclaracao) {
  // Exactly what defineTabelaT and the NomeData index declare, so a table made from this text
  // needs no change.
  const QString completa = QStringLiteral(
      "create table %1 (recno int not null auto_increment primary key, nome varchar(60), obs blob, "
      "valor double(16,4), data date, index NomeData (nome,data))");
  struct Caso {
    QString tabela;
    QString antes;    // made before the run (empty: missing)
    QString durante;  // a statement of the run, on the program's connection, after the reading
  };
  // The first cases differ from the declaration before the reading, or not at all. Those with a
  // third text match it when read and are changed afterwards, through varied wording: if exists, a
  // quoted name with its database, a leading comment, several changes in one ALTER, and a rename.
  const QList<Caso> casos = {
      {"igual", completa.arg("igual"), {}},
      {"semcoluna",
       "create table semcoluna (recno int not null auto_increment primary key, nome varchar(60), obs blob, data date, "
       "index NomeData (nome,data))",
       {}},
      {"semindice",
       "create table semindice (recno int not null auto_increment primary key, nome varchar(60), obs blob, "
       "valor double(16,4), data date)",
       {}},
      {"outroindice",
       "create table outroindice (recno int not null auto_increment primary key, nome varchar(60), obs blob, "
       "valor double(16,4), data date, index NomeData (nome))",
       {}},
      {"estreita", completa.arg("estreita").replace("varchar(60)", "varchar(20)"), {}},
      {"nova", {}, {}},
      {"apagada", completa.arg("apagada"), "drop table if exists apagada"},
      {"apagadanobanco", completa.arg("apagadanobanco"),
       QStringLiteral("DROP TABLE `%1`.`apagadanobanco`").arg(amb_.banco())},
      {"mudada", completa.arg("mudada"), "/* upgrade */ ALTER TABLE mudada DROP COLUMN valor, DROP INDEX NomeData"},
      {"renomeada", completa.arg("renomeada"), "rename table renomeada to renomeadaantes"},
      {"refeita", completa.arg("refeita"), "drop table refeita"},
  };
  for (const Caso& c : casos)
    if (!c.antes.isEmpty()) executa(c.antes);
  // Takes the name refeita later in the run. It has only recno and nome, so trusting the earlier
  // reading of the full table would leave three columns and the index missing.
  executa("create table refeitaantes (recno int not null auto_increment primary key, nome varchar(60))");
  kv::teste::RoteiroDialogos roteiro;
  {
    kv::criador::Rodada rodada;
    // The first table reads the database; it is as declared, so nothing else runs for it.
    const int antes = sentencas();
    defineTabelaT();
    EXPECT_TRUE(CriaArquivoSql("rede", "igual", rede()));
    IndexaSql("rede", "igual", "NomeData", "Nome,Data", rede());
    // With a first reading of N, the database reading makes N+1 and the second count N+2. The
    // difference of 2, less the count itself, leaves one statement.
    EXPECT_EQ(sentencas() - antes - 1, 1);
    for (const Caso& c : casos) {
      if (c.durante.isEmpty()) continue;
      // Sent through the program's connection, unlike the preparation above, so the run can notice
      // which tables its reading no longer describes.
      EXPECT_EQ(kvschema::ExecutaDireto(rede(), c.durante), QString()) << c.durante.toStdString();
    }
    // Here refeita appears only as the new name, so the run must also doubt the target of a
    // rename, not just its source.
    kvschema::ExecutaDireto(rede(), "rename table refeitaantes to refeita");
    for (const Caso& c : casos) {
      defineTabelaT();
      EXPECT_TRUE(CriaArquivoSql("rede", c.tabela, rede())) << c.tabela.toStdString();
      IndexaSql("rede", c.tabela, "NomeData", "Nome,Data", rede());
    }
  }
  for (const Caso& c : casos) {
    // A missing column goes in at the end.
    const QStringList cols = colunas(c.tabela);
    // Checked by presence and not by position, since semcoluna receives valor after data. The size
    // check below then rules out extra columns.
    for (const char* d :
         {"recno|int(11)|auto_increment", "nome|varchar(60)|", "obs|blob|", "valor|double(16,4)|", "data|date|"})
      EXPECT_TRUE(cols.contains(d)) << c.tabela.toStdString() << ": " << d << " in " << cols.join(' ').toStdString();
    EXPECT_EQ(cols.size(), 5) << c.tabela.toStdString();
    EXPECT_EQ(indice(c.tabela, "NomeData"), "nome,data") << c.tabela.toStdString();
  }
  EXPECT_TRUE(roteiro.mensagens().empty()) << roteiro.textos().join(u'\n').toStdString();
}

TEST_F(CriadorTest, SondasEAjusteDeTipo) {
  executa("create table t (recno int not null auto_increment primary key, mva double(16,4))");
  // The probe answers 2 when the column is there, 1 when the table is there without it, and 0 when
  // the table is missing. An asterisk asks about the table alone.
  EXPECT_EQ(ExisteCampo(rede(), "t", "mva"), 2);
  EXPECT_EQ(ExisteCampo(rede(), "t", "*"), 2);
  EXPECT_EQ(ExisteCampo(rede(), "t", "outra"), 1);
  EXPECT_EQ(ExisteCampo(rede(), "naoexiste", "*"), 0);
  // Only names reach the probe: a statement inside a name is refused unread.
  EXPECT_EQ(ExisteCampo(rede(), "t", "mva from t union select 1"), 1);
  // A refused table name also answers 1, not 0, so this result does not prove that the table
  // exists.
  EXPECT_EQ(ExisteCampo(rede(), "t where sleep(0) or 1", "mva"), 1);
  EXPECT_EQ(ExisteCampo(rede(), "t", "mva"), 2);
  // The type is passed without its closing parenthesis and still matches double(16,4).
  EXPECT_TRUE(TipoColunaConfere(rede(), "t", "mva", "double(16,4"));

  EXPECT_TRUE(AlteraTipoColuna(rede(), "t", "mva", "DOUBLE(16,7)"));
  EXPECT_TRUE(TipoColunaConfere(rede(), "t", "mva", "double(16,7"));
  const int antes = estruturas();
  // Asking for the type the column already has succeeds without an ALTER, as the unchanged count
  // shows.
  EXPECT_TRUE(AlteraTipoColuna(rede(), "t", "mva", "DOUBLE(16,7)"));
  EXPECT_EQ(estruturas(), antes);
  EXPECT_FALSE(AlteraTipoColuna(rede(), "t", "naoexiste", "DOUBLE(16,7)"));
}

TEST_F(CriadorTest, CriaOBancoEOTemporario) {
  const QString nome = amb_.banco() + QStringLiteral("n");
  EXPECT_TRUE(CriaBancoDados(rede(), nome));
  // Repeating the call on an existing database must also succeed.
  EXPECT_TRUE(CriaBancoDados(rede(), nome));
  // One call makes two databases, the named one and its tmp companion; two joined values prove
  // both exist with the same character set.
  EXPECT_EQ(amb_.valor(QStringLiteral("select group_concat(default_character_set_name) from "
                                      "information_schema.schemata where schema_name in ('%1','%1tmp')")
                           .arg(nome)),
            "utf8mb4,utf8mb4");
  executa(QStringLiteral("drop database %1").arg(nome));
  executa(QStringLiteral("drop database %1tmp").arg(nome));

  kv::teste::RoteiroDialogos roteiro;
  // A name holding more than an identifier is refused with false and one message.
  EXPECT_FALSE(CriaBancoDados(rede(), "nome; drop"));
  EXPECT_EQ(roteiro.mensagens().size(), 1u);
}

TEST(NomeTabelaMaquinaTest, PrefixoMaisONumeroDaEstacao) {
  // NumeroMaquina is a global shared with other tests. The capital A shows that the number is put
  // in lower case along with the prefix.
  NumeroMaquina = QStringLiteral("A3");
  EXPECT_EQ(NomeTabelaMaquina("TempSaldo"), "tempsaldoa3");
  // With no number set, the name falls back to a0.
  NumeroMaquina.clear();
  EXPECT_EQ(NomeTabelaMaquina("itbalcao"), "itbalcaoa0");
  // Leaves a usable number behind, so tests that run later do not find the global empty.
  NumeroMaquina = QStringLiteral("a0");
}

}  // namespace
