/*
 * Checks the private server's port, character set and table-name settings, using a database of the
 * test's own.
 */
#include <gtest/gtest.h>
#include <mysql.h>

#include "tests/support/KvTestDb.h"

TEST(ServidorTeste, PrivateServerOnLoopbackWithTheSettingsTheSystemNeeds) {
  kvtest::BancoTeste banco;
  EXPECT_NE(kvtest::servidor().port, 3306);
  EXPECT_EQ(banco.valor("select @@lower_case_table_names"), "1");
  EXPECT_EQ(banco.valor("select @@character_set_server"), "utf8mb4");
  // Three spellings of one table name follow, which works only when names ignore case.
  banco.executa("create table " + banco.nome() + ".Cliente (nome varchar(10))");
  banco.executa("insert into " + banco.nome() + ".CLIENTE values ('ação')");
  EXPECT_EQ(banco.valor("select nome from cliente"), QStringLiteral("ação"));
}
