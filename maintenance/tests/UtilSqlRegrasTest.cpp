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
      // The technician's work.
      {"update cliente set obs='grant all; into outfile' where recno=1", nullptr},
      {"update cliente set nome=\"load_file('x')\" where recno=2", nullptr},
      {"select 1 -- into outfile", nullptr},
      {"alter table cliente add column usuario varchar(10)", nullptr},
      {"create table granted_x (a int)", nullptr},
      {"delete from estoque where codigo='create user'", nullptr},
      {"repair table vendadet", nullptr},
      {"select /* into outfile */ 1", nullptr},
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
