/*
 * Tests the masking of secrets by column name, first the name check alone, then whole SQL
 * statements and the server error that quotes one.
 */
#include <gtest/gtest.h>

#include "db/KvSigilo.h"

// The telling part may open the name (SenhaCertificado) or close it (emailsenha), in either letter
// case.
TEST(KvSigilo, ColunasSigilosasPeloNome) {
  for (const char* n :
       {"senha", "DireitoSenha", "emailsenha", "proxy_pass", "NfceCsc", "nfcetoken", "SenhaCertificado"})
    EXPECT_TRUE(CampoSigiloso(QLatin1String(n))) << n;
  for (const char* n : {"descricao", "cnpj", "usuario", "empresa"}) EXPECT_FALSE(CampoSigiloso(QLatin1String(n))) << n;
}

// A doubled quote stays inside its value, so 'it''s' becomes one '***'; the bare 123456 ends at
// the comma and gains quotes; an insert pairs values with columns by position; "Senha" inside a
// value masks nothing.
TEST(KvSigilo, ValoresSigilososSaemDoTexto) {
  struct Caso {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"update vendedor set apelido='Ana', direitosenha='x9$y' where recno='1'",
       "update vendedor set apelido='Ana', direitosenha='***' where recno='1'"},
      {"select * from vendedor where apelido='ANA' and senha = 'it''s'",
       "select * from vendedor where apelido='ANA' and senha = '***'"},
      {"update configgeral set NfceCsc=123456,pais='BRASIL'", "update configgeral set NfceCsc='***',pais='BRASIL'"},
      {"insert into email (de,emailsenha,assunto) VALUES ('a@b','s3gr3d0','oi, tudo')",
       "insert into email (de,emailsenha,assunto) VALUES ('a@b','***','oi, tudo')"},
      {"update cliente set nome='Senha da Silva' where recno=2",
       "update cliente set nome='Senha da Silva' where recno=2"},
  };
  for (const auto& c : casos) EXPECT_EQ(RedigeSql(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado)) << c.sql;
}

TEST(KvSigilo, ErroDoServidorPerdeOValor) {
  QString erro =
      QStringLiteral("You have an error in your SQL syntax; check the manual near 'senhaftp='abc123' wher' at line 1");
  // The error is edited in place through the pointer, even though "wher" makes the statement
  // invalid.
  RedigeSql(QStringLiteral("update configgeral set senhaftp='abc123' wher recno=1"), &erro);
  EXPECT_FALSE(erro.contains(QLatin1String("abc123"))) << erro.toStdString();
}
