// What the SQL console refuses to send: statements that reach the server's files
// or its logins, however they are written; the technician's queries and updates
// go through.
#include <gtest/gtest.h>

#include "maintenance/UtilSqlRegras.h"

namespace {

TEST(UtilSqlRegras, RecusaArquivosEAcessosDoServidorEmQualquerEscrita) {
  struct Caso {
    const char* sql;
    const char* recusa;  // what the refusal names; nullptr when it runs
  } casos[] = {
      {"select * from cliente into outfile '/tmp/x'", "arquivos"},
      {"SELECT 1 INTO\n  DumpFile '/tmp/x'", "arquivos"},
      {"select 1 into/* nada */outfile '/tmp/x'", "arquivos"},
      {"select 1 /*!50000 into outfile '/tmp/x' */", "arquivos"},
      {"LOAD DATA LOCAL INFILE '/etc/passwd' INTO TABLE cliente", "arquivos"},
      {"load xml infile 'x' into table cliente", "arquivos"},
      {"update cliente set obs=LOAD_FILE('/etc/passwd')", "arquivos"},
      {"update cliente set obs=load_file ('/etc/passwd')", "arquivos"},
      {"install soname 'ha_connect'", "arquivos"},
      {"create user 'x'@'%' identified by 'y'", "permissões"},
      {"CREATE   USER if not exists x", "permissões"},
      {"drop user x", "permissões"},
      {"rename user x to y", "permissões"},
      {"alter user root identified by 'z'", "permissões"},
      {"grant all on *.* to x", "permissões"},
      {"-- comentário\nGRANT select on kelvor.* to x", "permissões"},
      {"revoke all on *.* from x", "permissões"},
      {"set password for root = password('x')", "permissões"},
      {"update `mysql`.`global_priv` set priv='{}'", "permissões"},
      {"create role r", "permissões"},
      {"prepare s from @texto", "como comando"},
      {"execute immediate concat('gr','ant all on *.* to x')", "como comando"},
      // What the whole server does, or how the session reads what follows.
      {"set global general_log_file='/tmp/f'", "configuração"},
      {"SET GLOBAL general_log=1", "configuração"},
      {"set @@global.general_log = 1", "configuração"},
      {"set @@GLOBAL.`secure_auth`=0", "configuração"},
      {"set persist max_connections=1", "configuração"},
      {"set session sql_mode='NO_BACKSLASH_ESCAPES'", "configuração"},
      {"set @@session.sql_mode='ANSI_QUOTES'", "configuração"},
      {"set sql_mode = ''", "configuração"},
      {"set @x=1, /* nada */ sql_mode='NO_BACKSLASH_ESCAPES'", "configuração"},
      {"set statement sql_mode='NO_BACKSLASH_ESCAPES' for select 1", "configuração"},
      {"set names gbk", "configuração"},
      {"set character_set_client=sjis", "configuração"},
      {"create event e on schedule every 1 minute do set global general_log=1", "configuração"},
      {"/*!50000 set global general_log=1 */", "configuração"},
      // "--" and a blank outside ASCII: two minus signs for the server, no comment.
      {"select 1 --\u00a0 from (select 2 as `\u00a0`) t into outfile '/tmp/x'", "arquivos"},
      {"insert into t (a, b) select 100 --\u3000 , load_file('/etc/hostname') from (select 2 as `\u3000`) t",
       "arquivos"},
      {"set @v = (select 1 --\u00a0 from (select 2 as `\u00a0`) t), global general_log_file='/tmp/l'",
       "configuração"},
      {"set @v = (select 1 --\u00a0 from (select 2 as `\u00a0`) t), global general_log = 1", "configuração"},
      // A table's files in a folder of the statement's choosing.
      {"create table t (a int) engine=MyISAM data directory='/some/dir'", "data / index directory"},
      {"CREATE TABLE t (a int) ENGINE=MyISAM INDEX\tDIRECTORY = '/some/dir'", "data / index directory"},
      {"alter table t add partition (partition p1 data directory='/d')", "data / index directory"},
      // The technician's work.
      {"update cliente set obs='grant all; into outfile' where recno=1", nullptr},
      {"update cliente set nome=\"load_file('x')\" where recno=2", nullptr},
      {"select 1 -- into outfile", nullptr},
      {"select 1 --\tinto outfile", nullptr},
      {"select 1 --\ninto outfile", "arquivos"},
      {"update cliente set obs='data directory' where recno=4", nullptr},
      {"alter table cliente add column usuario varchar(10)", nullptr},
      {"create table granted_x (a int)", nullptr},
      {"delete from estoque where codigo='create user'", nullptr},
      {"repair table vendadet", nullptr},
      {"select /* into outfile */ 1", nullptr},
      {"set foreign_key_checks=0", nullptr},
      {"set @total = 1", nullptr},
      {"update cliente set obs='set global' where recno=3", nullptr},
      {"select @@sql_mode", nullptr},
  };
  for (const Caso& c : casos) {
    const QString r = kv::consolesql::RecusaComando(QString::fromUtf8(c.sql));
    if (!c.recusa) {
      EXPECT_TRUE(r.isEmpty()) << c.sql << " -> " << r.toStdString();
      continue;
    }
    EXPECT_TRUE(r.startsWith(u"Comando não permitido no console")) << c.sql << " -> " << r.toStdString();
    EXPECT_TRUE(r.contains(QString::fromUtf8(c.recusa))) << c.sql << " -> " << r.toStdString();
  }
}

}  // namespace

namespace {

// A backslash in a text escapes the quote only when the session's mode says so:
// the check reads the statement under the mode the server will.
TEST(UtilSqlRegras, TextoLidoNoModoDaSessao) {
  const QString sql = QStringLiteral("select 'x\\' into outfile '/tmp/f' -- '");
  EXPECT_TRUE(kv::consolesql::RecusaComando(sql).isEmpty());  // one text, as the server reads it
  EXPECT_TRUE(kv::consolesql::RecusaComando(sql, QStringLiteral("STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES"))
                  .contains(u"arquivos"));
}

}  // namespace
