// Names the access layer derives without a server: the table of a statement, the
// database of the program folder, and the paths of the program folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"

// The expected names are in lower case, without backquotes, and end at a space or a line break
// alike: "lg032024\nwhere" gives "lg032024". A statement that names no table, or an empty one,
// gives an empty name.
TEST(NomeTabelaSql, TabelaDoComando) {
  const std::pair<const char*, const char*> casos[] = {
      {"select a from CLIENTE c where x=1", "cliente"},
      {"update produto set x=1", "produto"},
      {"insert into Estoque (a) values (1)", "estoque"},
      {"delete from `vendadet` where recno=1", "vendadet"},
      {"select count(*) from lg032024\nwhere x=1", "lg032024"},
      {"show variables", ""},
      {"", ""},
  };
  for (const auto& [sql, tabela] : casos) EXPECT_EQ(NomeTabelaSql(QLatin1String(sql)), QLatin1String(tabela)) << sql;
}

// Spaces, hyphens and dots become underscores and accents are dropped. The 24 letters of
// "umapastadenomemuitolongo" are cut to 20, and "###", which leaves no usable character, falls
// back to "kelvor".
TEST(NomeBancoPrograma, UltimaPastaEmMinusculasComAte20Caracteres) {
  const std::pair<const char*, const char*> casos[] = {
      {"/srv/Loja", "loja"},      {"/srv/Loja São-Bento.2", "loja_sao_bento_2"},
      {"/opt/kelvor/", "kelvor"}, {"/srv/umapastadenomemuitolongo", "umapastadenomemuitol"},
      {"/srv/###", "kelvor"},
  };
  for (const auto& [pasta, banco] : casos) {
    // NomeBancoPrograma takes no argument: it reads this global, so it must be set before each
    // call.
    PastaPrograma = QString::fromUtf8(pasta);
    EXPECT_EQ(NomeBancoPrograma(), QLatin1String(banco)) << pasta;
  }
}

TEST(CaminhoPrograma, ResolveBarrasEMaiusculasDentroDaPasta) {
  QTemporaryDir raiz;
  ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("Txt/Sub")));
  // The mixed case matters: lookups in lower or upper case must return the name as it is on disk.
  QFile f(raiz.path() + QStringLiteral("/Txt/Script.TXT"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // The trailing slash given here must not remain in PastaPrograma.
  DefinePastaPrograma(raiz.path() + u'/');
  EXPECT_EQ(UnidadePrograma, QString());
  EXPECT_EQ(PastaPrograma, raiz.path());
  const QString base = raiz.path();
  EXPECT_EQ(CaminhoPrograma(QStringLiteral("\\txt\\script.txt")), base + QStringLiteral("/Txt/Script.TXT"));
  EXPECT_EQ(CaminhoPrograma(QStringLiteral("txt/sub/")), base + QStringLiteral("/Txt/Sub/"));
  // No such file exists: the folder still takes its case from disk, the last part stays as given.
  EXPECT_EQ(CaminhoPrograma(QStringLiteral("\\txt\\novo.txt")), base + QStringLiteral("/Txt/novo.txt"));
  // A name taken from outside cannot leave the program folder.
  EXPECT_EQ(CaminhoPrograma(QStringLiteral("\\..\\..\\etc\\passwd")), base + QStringLiteral("/etc/passwd"));
  EXPECT_EQ(CaminhoSistema(base + QStringLiteral("\\TXT\\SCRIPT.txt")), base + QStringLiteral("/Txt/Script.TXT"));
}
