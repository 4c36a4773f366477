// The picture library writer on an empty program folder: the folder tree, the
// pictures written at every start, and the files of the shop that stay.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "app/core/KvIcones.h"
#include "tests/support/KvGuardaGlobal.h"

namespace {

// Runs the picture writer against a temporary program folder and checks what lands on disk.
// GoogleTest builds a new fixture for each test, so both start from an empty folder. The folder
// tree has to be made before the pictures, since these go into its bmp subfolder. The first test
// checks counts, formats and heights after one pass; the second alters files between two passes
// and checks which ones are written again.
class IconesTest : public ::testing::Test {
protected:
  QString bmp(const QString& nome) const { return dir_.path() + QStringLiteral("/bmp/") + nome; }
  QByteArray le(const QString& caminho) const {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A failed ASSERT leaves only this helper: the test is marked failed but its body goes on.
  void escreve(const QString& caminho, const QByteArray& dados) const {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
  }
  // The flags choose between the top level and the whole tree; "." and ".." are never counted.
  int conta(QDir::Filters filtro, QDirIterator::IteratorFlags flags) const {
    int n = 0;
    for (QDirIterator it(dir_.path(), filtro | QDir::NoDotAndDotDot, flags); it.hasNext(); it.next()) ++n;
    return n;
  }

  // Declaration order matters: dir_ must exist before pasta_ takes its path, and it is destroyed
  // after pasta_.
  QTemporaryDir dir_;
  kvtest::GuardaGlobal pasta_{PastaPrograma, dir_.path()};
  TFrmIcones icones_;
};

TEST_F(IconesTest, PastaVaziaGanhaAArvoreEABiblioteca) {
  icones_.CriarSubPasta();
  // The local database server makes its own data folders; every other folder is here.
  EXPECT_EQ(conta(QDir::Dirs, QDirIterator::Subdirectories), TFrmIcones::Pastas().size());
  EXPECT_EQ(TFrmIcones::Pastas().size(), 113);
  for (const char* p : {"bmp", "btn/caixa", "schemas", "som/orvpendente", "perfil/debug/pdf", "procedimentos/pdf"})
    EXPECT_TRUE(QFileInfo(dir_.path() + u'/' + QLatin1String(p)).isDir()) << p;

  EXPECT_EQ(TFrmIcones::FigurasSempre().size(), 255);
  EXPECT_TRUE(icones_.CriarIcones().isEmpty());
  // That is 41 files more than the 255 names in FigurasSempre.
  EXPECT_EQ(QDir(dir_.path() + QStringLiteral("/bmp")).entryList(QDir::Files).size(), 296);
  // Bitmaps of the size their name says, photographs as JPEG.
  struct Caso {
    const char* arquivo;
    int lado;
    const char* formato;
  };
  for (const Caso& c : {Caso{"gravar.bmp", 32, "bmp"}, Caso{"data22.bmp", 22, "bmp"}, Caso{"relogio19.bmp", 19, "bmp"},
                        Caso{"grafico48.bmp", 48, "bmp"}, Caso{"config80.bmp", 80, "bmp"},
                        Caso{"oficina.bmp", 32, "bmp"}, Caso{"g001.jpg", 120, "jpeg"}}) {
    QImageReader r(bmp(QLatin1String(c.arquivo)));
    EXPECT_EQ(r.format(), QByteArray(c.formato)) << c.arquivo;
    EXPECT_EQ(r.size().height(), c.lado) << c.arquivo;
  }
}

TEST_F(IconesTest, CadaPartidaRefazAsFigurasEGuardaAsDaLoja) {
  icones_.CriarSubPasta();
  icones_.CriarIcones();
  // Kept to compare byte for byte, so two passes must write an identical gravar.bmp.
  const QByteArray gravar = le(bmp("gravar.bmp"));
  QFile::remove(bmp("gravar.bmp"));
  escreve(bmp("info.bmp"), "outra figura");
  escreve(bmp("oficina.bmp"), "o carro da loja");
  // g007 has a .bmp beside its .jpg and g008 has only the .jpg: the old g007.jpg must stay, while
  // g008.jpg must be replaced.
  escreve(bmp("g007.bmp"), "a foto da loja");
  escreve(bmp("g007.jpg"), "antiga");
  escreve(bmp("g008.jpg"), "antiga");
  icones_.CriarSubPasta();
  EXPECT_TRUE(icones_.CriarIcones().isEmpty());
  EXPECT_EQ(le(bmp("gravar.bmp")), gravar);
  EXPECT_NE(le(bmp("info.bmp")), QByteArray("outra figura"));
  EXPECT_EQ(le(bmp("oficina.bmp")), QByteArray("o carro da loja"));
  EXPECT_EQ(le(bmp("g007.jpg")), QByteArray("antiga"));
  EXPECT_NE(le(bmp("g008.jpg")), QByteArray("antiga"));
}

}  // namespace
