/*
 * Checks the zip helpers and the writing of whole files: names that leave the target folder,
 * limits on unpacked size, damaged archives and a disk that fills half-way. Archives that
 * AdicionaAoZip would not produce are built directly with libzip and then handed to ExtraiZip,
 * which must raise EKvErro and leave nothing in the folder. The last test puts a limit on file
 * size and checks that a failed write keeps the previous file.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QRandomGenerator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/KvAbort.h"
#include "platform/KvGravaArquivo.h"
#include "platform/KvZip.h"
#include "tests/support/KvLimiteArquivoTeste.h"

namespace {

// The file is closed when f goes out of scope, so its content is on disk for the next step.
void escreve(const QString& caminho, const QByteArray& conteudo) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(conteudo);
}

// A file that cannot be opened reads as empty, which fails a comparison with expected bytes.
QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An archive whose entries have the names given, as someone else's tool may write them.
void zipComNomes(const QString& zip, const QStringList& nomes) {
  int erro = 0;
  zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  ASSERT_TRUE(z);
  for (const QString& n : nomes) {
    // libzip reads a source when the archive is closed, not when the entry is added, so the bytes
    // must outlive the loop. The 0 passed below keeps libzip from freeing them, and the - 1 leaves
    // out the final zero of the string.
    static const char dados[] = "conteudo";
    zip_source_t* s = zip_source_buffer(z, dados, sizeof dados - 1, 0);
    ASSERT_GE(zip_file_add(z, n.toUtf8().constData(), s, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(z), 0);
}

TEST(KvZip, EntryNamesThatLeaveTheTargetFolderAreUnsafe) {
  // The rule is about path components, not about dots: "..a/x" is an ordinary folder name, while
  // ".." between separators climbs. Backslashes and a drive letter are refused on any system,
  // since the archive may come from another one.
  struct Caso {
    const char* nome;
    bool seguro;
  } casos[] = {{"a.txt", true},
               {"pasta/b.txt", true},
               {"pasta/", true},
               {"..a/x", true},
               {"../fora.txt", false},
               {"a/../../fora", false},
               {"/etc/passwd", false},
               {"\\x\\y", false},
               {"C:/Windows/x", false},
               {"a\\..\\..\\b", false},
               {"", false}};
  for (const auto& c : casos) EXPECT_EQ(kv::NomeEntradaZipSeguro(QString::fromUtf8(c.nome)), c.seguro) << c.nome;
}

TEST(KvZip, FilesAddedUnderTheirNamesComeBackOutWhole) {
  QTemporaryDir dir;
  escreve(dir.filePath("um.txt"), "primeiro");
  escreve(dir.filePath("dois.bin"), QByteArray(100000, 'x'));
  const QString zip = dir.filePath("pacote.zip");
  kv::AdicionaAoZip(zip, {dir.filePath("um.txt")});
  // The archive already exists by now, so this call must add to it and keep um.txt.
  kv::AdicionaAoZip(zip, {dir.filePath("dois.bin")});
  EXPECT_EQ(kv::EntradasZip(zip), (QStringList{"um.txt", "dois.bin"}));

  // Neither saida nor sub exists yet; the extraction has to create both.
  const QString destino = dir.filePath("saida/sub");
  // Changed after packing, so the "primeiro" expected below can come only from the archive.
  escreve(dir.filePath("um.txt"), "mudado");
  const QStringList gravados = kv::ExtraiZip(zip, destino);
  EXPECT_EQ(gravados.size(), 2);
  EXPECT_EQ(le(destino + "/um.txt"), QByteArray("primeiro"));
  EXPECT_EQ(le(destino + "/dois.bin").size(), 100000);
  // Extracting again overwrites.
  escreve(destino + "/um.txt", "velho");
  kv::ExtraiZip(zip, destino);
  EXPECT_EQ(le(destino + "/um.txt"), QByteArray("primeiro"));
}

TEST(KvZip, AnArchiveWithAnEscapingEntryIsRefusedWholeAndWritesNothing) {
  QTemporaryDir dir;
  for (const QString& ruim : {QStringLiteral("../fora.txt"), QStringLiteral("/tmp/absoluto.txt")}) {
    const QString zip = dir.filePath("ruim.zip");
    // The good entry comes first: if names were checked one by one during extraction, bom.txt
    // would already be written when the bad one was met.
    zipComNomes(zip, {"bom.txt", ruim});
    const QString destino = dir.filePath("alvo");
    try {
      kv::ExtraiZip(zip, destino);
      ADD_FAILURE() << "aceitou " << ruim.toStdString();
    } catch (const EKvErro& e) {
      EXPECT_TRUE(e.mensagem().contains(ruim)) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(destino + "/bom.txt"));
    // From the folder alvo, "../fora.txt" points here.
    EXPECT_FALSE(QFile::exists(dir.filePath("fora.txt")));
  }
}

// An archive of the members given, packed as any zip tool packs them.
void zipComConteudos(const QString& zip, const QList<std::pair<QByteArray, QByteArray>>& membros) {
  int erro = 0;
  zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  ASSERT_TRUE(z);
  for (const auto& [nome, conteudo] : membros) {
    // The bytes belong to membros, which the caller keeps until after zip_close has read them.
    zip_source_t* s = zip_source_buffer(z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
    ASSERT_GE(zip_file_add(z, nome.constData(), s, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(z), 0);
}

TEST(KvZip, AnArchiveThatUnpacksBeyondItsLimitsIsRefusedNamingTheMemberAndWritesNothing) {
  QTemporaryDir dir;
  const QString zip = dir.filePath("bomba.zip");
  // Random bytes hardly compress, so these members can exceed a limit on size without looking like
  // an extreme ratio. The fixed seed makes each run the same.
  QByteArray aleatorio(600 << 10, '\0');
  QRandomGenerator gerador(42);
  for (char& b : aleatorio) b = char(gerador.generate());
  struct Caso {
    QList<std::pair<QByteArray, QByteArray>> membros;
    kv::LimitesZip limites;
    const char* recusado;
  } casos[] = {
      // 30 MB of one byte pack to a few kilobytes.
      {{{"bom.txt", "conteudo"}, {"grande.tsv", QByteArray(30 << 20, '0')}}, {}, "grande.tsv"},
      {{{"a.bin", aleatorio}, {"b.bin", aleatorio}}, {qint64(1) << 20, 500}, "b.bin"},
  };
  // In the second case a.bin has 614400 bytes and fits in the 1048576 allowed; b.bin brings the
  // total to 1228800, so it is the one named. The first case runs with the default limits.
  for (const Caso& c : casos) {
    zipComConteudos(zip, c.membros);
    const QString destino = dir.filePath("alvo");
    try {
      kv::ExtraiZip(zip, destino, c.limites);
      ADD_FAILURE() << "aceitou " << c.recusado;
    } catch (const EKvErro& e) {
      EXPECT_TRUE(e.mensagem().contains(QStringLiteral("[%1]").arg(QLatin1String(c.recusado))))
          << e.mensagem().toStdString();
    }
    // The members before the refused one fit by themselves and still must not be left behind.
    EXPECT_TRUE(QDir(destino).isEmpty() || !QDir(destino).exists());
  }
  // The one member of a table's zip is held to the same ratio.
  zipComConteudos(zip, {{"t.tsv", QByteArray(30 << 20, '0')}});
  EXPECT_THROW(kv::AbreMembroUnicoZip(zip, QStringLiteral("t.tsv")), EKvErro);
  // Within the limits the same members unpack.
  zipComConteudos(zip, {{"a.bin", aleatorio}, {"b.bin", aleatorio}});
  EXPECT_EQ(kv::ExtraiZip(zip, dir.filePath("ok")).size(), 2);
}

TEST(KvZip, AMissingOrDamagedArchiveRaises) {
  QTemporaryDir dir;
  EXPECT_THROW(kv::ExtraiZip(dir.filePath("nao-existe.zip"), dir.path()), EKvErro);
  escreve(dir.filePath("quebrado.zip"), "isto não é um zip");
  EXPECT_THROW(kv::ExtraiZip(dir.filePath("quebrado.zip"), dir.path()), EKvErro);
  // Here the archive is new and the file to add is what is missing.
  EXPECT_THROW(kv::AdicionaAoZip(dir.filePath("novo.zip"), {dir.filePath("falta.txt")}), EKvErro);
}

}  // namespace

namespace {

// Every whole-file writer of the platform on a disk that fills half-way (no file
// may grow past 16 bytes): the writer says it failed and the file that was
// there keeps its bytes; a new file is not left behind cut.
TEST(KvGravacaoInteira, EscritaCortadaNoMeioFalhaEGuardaOArquivoAnterior) {
  QTemporaryDir d;
  // These 26 bytes are themselves over the limit of 16, so the old content could not be put back
  // by writing it again; it survives only if the file is left alone until the new one is complete.
  const QByteArray antigo("conteudo anterior que fica");
  const QByteArray novo(4096, 'x');
  QTemporaryDir origem;
  const QString membro = origem.filePath(QStringLiteral("a.txt"));
  {
    QFile f(membro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(novo);
  }
  const QString zip = origem.filePath(QStringLiteral("a.zip"));
  // Packed before the limit applies, so the extraction meets a whole archive and fails while
  // writing.
  kv::AdicionaAoZip(zip, {membro});
  struct Caso {
    const char* nome;
    std::function<bool(const QString& arquivo)> grava;
  } casos[] = {
      {"GravaArquivoInteiro", [&](const QString& a) { return GravaArquivoInteiro(a, novo); }},
      {"GravaArquivoInteiro privado", [&](const QString& a) { return GravaArquivoInteiro(a, novo, nullptr, true); }},
      {"extração de zip",
       [&](const QString& a) {
         // Extraction reports failure by raising, the other writers by returning false; this
         // brings them to one form.
         try {
           kv::ExtraiZip(zip, QFileInfo(a).path());
           return true;
         } catch (const EKvErro&) {
           return false;
         }
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The name is also that of the zip's entry, so the extraction into this folder aims at the
    // same file.
    const QString arquivo = d.filePath(QStringLiteral("a.txt"));
    {
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(antigo);
    }
    bool gravou = true;
    {
      // The limit lasts for this block; the next round has to write the 26 old bytes again.
      kvtest::LimiteDeArquivo limite(16);
      ASSERT_TRUE(limite.valido());
      gravou = c.grava(arquivo);
    }
    EXPECT_FALSE(gravou);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antigo);
    // No partial or temporary file may remain beside the old one.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
  }
}

}  // namespace
