#include <gtest/gtest.h>

#include "db/KvSigilo.h"
#include "fiscal/tests/KvTesteQString.h"

TEST(KvSigilo, ColunasSigilosasPeloNome) {
  for (const char* n :
       {"senha", "DireitoSenha", "emailsenha", "proxy_pass", "NfceCsc", "nfcetoken", "SenhaCertificado"})
    EXPECT_TRUE(CampoSigiloso(QLatin1String(n))) << n;
  for (const char* n : {"descricao", "cnpj", "usuario", "empresa"}) EXPECT_FALSE(CampoSigiloso(QLatin1String(n))) << n;
}

// A statement that names a secret column anywhere keeps none of its quoted values,
// whatever its shape; an insert without a column list cannot tell its columns apart
// and loses them as well. Bare values given to a secret column go too.
TEST(KvSigilo, ValoresSigilososSaemDoTexto) {
  struct Caso {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"update vendedor set apelido='Ana', direitosenha='x9$y' where recno='1'",
       "update vendedor set apelido='***', direitosenha='***' where recno='***'"},
      {"select * from vendedor where apelido='ANA' and senha = 'it''s'",
       "select * from vendedor where apelido='***' and senha = '***'"},
      {"update configgeral set NfceCsc=123456,pais='BRASIL'", "update configgeral set NfceCsc='***',pais='***'"},
      {"insert into email (de,emailsenha,assunto) VALUES ('a@b','s3gr3d0','oi, tudo')",
       "insert into email (de,emailsenha,assunto) VALUES ('***','***','***')"},
      // The second row of a multi-row insert.
      {"insert into vendedor (apelido,direitosenha) values ('ANA','x9$y'), ('BIA','s3gr3d0')",
       "insert into vendedor (apelido,direitosenha) values ('***','***'), ('***','***')"},
      {"insert into vendedor values (7,'ANA','s3gr3d0')", "insert into vendedor values (7,'***','***')"},
      {"replace into configgeral (recno,nfcecsc) values (1,123456), (2,654321)",
       "replace into configgeral (recno,nfcecsc) values (1,'***'), (2,'***')"},
      {"update vendedor set direitosenha=concat('s3g','r3d0'), ativo='S' where recno=1",
       "update vendedor set direitosenha='***', ativo='***' where recno=1"},
      {"select * from vendedor where direitosenha in ('abc', 123456) and apelido='ANA'",
       "select * from vendedor where direitosenha in '***' and apelido='***'"},
      {"update `vendedor` set `DireitoSenha`=\"it's\" where apelido='ANA'",
       "update `vendedor` set `DireitoSenha`='***' where apelido='***'"},
      // Without a secret column nothing changes, also when a value speaks of one.
      {"update cliente set nome='Senha da Silva' where recno=2",
       "update cliente set nome='Senha da Silva' where recno=2"},
      {"update cliente set obs='trocar direitosenha' where recno='1'",
       "update cliente set obs='trocar direitosenha' where recno='1'"},
  };
  for (const auto& c : casos) EXPECT_EQ(RedigeSql(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado)) << c.sql;
}

TEST(KvSigilo, ErroDoServidorPerdeOValor) {
  QString erro =
      QStringLiteral("You have an error in your SQL syntax; check the manual near 'senhaftp='abc123' wher' at line 1");
  RedigeSql(QStringLiteral("update configgeral set senhaftp='abc123' wher recno=1"), &erro);
  EXPECT_FALSE(erro.contains(QLatin1String("abc123"))) << erro.toStdString();
  // The server cuts its quote of the statement: a secret cut in two goes as well.
  erro = QStringLiteral("You have an error in your SQL syntax; check the manual near 'valuse ('A','s3gr' at line 1");
  RedigeSql(QStringLiteral("replace into vendedor (apelido,direitosenha) valuse ('A','s3gr3d0')"), &erro);
  EXPECT_EQ(erro, QStringLiteral("You have an error in your SQL syntax; check the manual near '***' at line 1"));
  // The error's own words stay.
  erro = QStringLiteral("Unknown column 'direitosenha' in 'field list'");
  RedigeSql(QStringLiteral("update vendedor set direitosenha='s3gr3d0'"), &erro);
  EXPECT_EQ(erro, QStringLiteral("Unknown column 'direitosenha' in 'field list'"));
}
