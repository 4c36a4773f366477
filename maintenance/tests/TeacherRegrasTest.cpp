// The training course's catalogue from the course folders and the names read
// back from a menu entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "maintenance/TeacherRegras.h"

using namespace kv::curso;

TEST(TeacherRegras, CatalogoDasPastasDoCurso) {
  QTemporaryDir pasta;
  QDir().mkpath(pasta.filePath("curso/wmv"));
  for (const char* f : {"curso/TAB01.avi", "curso/est01.AVI", "curso/intro.avi", "curso/leia.txt", "curso/wmv/CX02.wmv"}) {
    QFile a(pasta.filePath(f));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
  }
  const QList<GrupoCurso> g = CatalogoCurso(pasta.path());
  ASSERT_EQ(g.size(), 13);
  EXPECT_EQ(g[0].Legenda, u"Apresentação");
  EXPECT_EQ(g[12].Legenda, u"Caixa");
  const auto nomes = [&](int i) {
    QStringList l;
    for (const EntradaCurso& e : g[i].Entradas) l << e.Dica;
    return l;
  };
  EXPECT_EQ(nomes(0), QStringList{"[ INTRO ] (00:00:00)"});
  EXPECT_EQ(nomes(5), QStringList{"[ TAB01 ] (00:00:00)"});
  EXPECT_EQ(nomes(7), QStringList{"[ EST01 ] (00:00:00)"});
  EXPECT_EQ(nomes(12), QStringList{"[ CX02 ] (00:00:00)"});
  EXPECT_TRUE(g[1].Entradas.isEmpty());
  // The file of an entry found whatever the case of its name.
  EXPECT_TRUE(QFile::exists(ArquivoDoCurso(pasta.path(), QStringLiteral("EST01"), false)));
}

TEST(TeacherRegras, NomesDaEntrada) {
  EXPECT_EQ(BaseDoCurso(QStringLiteral("&Tabelas [ TAB01 ] (00:06:20)")), u"TAB01");
  EXPECT_EQ(BaseDoCurso(QStringLiteral("Sem vídeo")), QString());
  EXPECT_EQ(BaseDoCurso(QStringLiteral("x [ABCDEFGHIJKLMNOPQRSTUVWXYZ]")), u"ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(LegendaDoCurso(QStringLiteral("&Tabelas")), u"Tabelas");
  EXPECT_EQ(ArquivoDoCurso(QStringLiteral("/p"), QStringLiteral("../x"), false).contains(u".."), false);
  EXPECT_TRUE(ArquivoDoCurso(QStringLiteral("/p"), QStringLiteral(".."), false).isEmpty());
  EXPECT_TRUE(ArquivoDoCurso(QStringLiteral("/p"), QStringLiteral("A1"), true).endsWith(u"/curso/wmv/A1.wmv"));
}
