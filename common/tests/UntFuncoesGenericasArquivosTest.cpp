// Files, archives, processes, the version text, the first-access notice and the
// release of downloaded files, on temporary folders with the user scripted.
#include <gtest/gtest.h>

#include <zip.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/KvTimer.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/UntFuncoesGenericas_Pacotes.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Aviso.h"
#include "common/tests/ApoioTeste.h"
#include "platform/KvDialogo.h"
#include "platform/KvTimer.h"
#include "platform/KvZip.h"

namespace {

using kv::teste::RoteiroDialogos;

// Runs each test with the program folder moved to a temporary one of its own, so that routines
// which work from PastaPrograma touch nothing else. The folder is global, hence it must be put
// back after each test.
class Arquivos : public ::testing::Test {
protected:
  void SetUp() override { DefinePastaPrograma(dir.path()); }
  void TearDown() override { DefinePastaPrograma(antes); }
  // A failed ASSERT_TRUE leaves only this helper; the test that called it goes on.
  void escreve(const QString& nome, const QByteArray& c) {
    QFile f(dir.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c);
  }
  // A missing file reads the same as an empty one, so a comparison proves that the file exists
  // only when the expected content is not empty.
  QByteArray le(const QString& nome) {
    QFile f(dir.filePath(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Taken when the fixture is built, before SetUp changes the folder; set any later it would hold
  // the temporary path.
  QString antes = PastaPrograma;
  QTemporaryDir dir;
};

TEST_F(Arquivos, SizesReadsRenamesAndCopiesUnderTheProgramFolder) {
  EXPECT_EQ(TamanhoArquivo(QStringLiteral("\\falta.txt")), 50);  // a missing file counts 50
  escreve("Dados.TXT", "um\ndois\ntres\n");
  // The file on disk is Dados.TXT, asked for here with a backslash and in lower case: the routine
  // has to settle both. The size is 3 + 5 + 5 = 13 bytes, line ends included.
  EXPECT_EQ(TamanhoArquivo(dir.path() + QStringLiteral("\\dados.txt")), 13);
  // With "S" the first line comes back; with "N", further down, the last one does, and the given
  // list receives all the lines.
  EXPECT_EQ(LeArquivoTexto(dir.path() + QStringLiteral("/dados.txt"), QStringLiteral("S")), QStringLiteral("um"));

  // The marker shows that a missing file leaves the caller's list as it was. The next reading must
  // replace it rather than add to it, since the list then has three lines and not four.
  Variaveis->MemoApoio = {QStringLiteral("intocado")};
  EXPECT_EQ(LeArquivoTexto(dir.filePath("falta.txt"), QStringLiteral("N"), &Variaveis->MemoApoio), QString());
  EXPECT_EQ(Variaveis->MemoApoio, QStringList{QStringLiteral("intocado")});
  EXPECT_EQ(LeArquivoTexto(dir.filePath("Dados.TXT"), QStringLiteral("N"), &Variaveis->MemoApoio),
            QStringLiteral("tres"));
  EXPECT_EQ(Variaveis->MemoApoio.size(), 3);
  GravaLinhasArquivo(dir.filePath("copia.txt"), Variaveis->MemoApoio);
  EXPECT_EQ(le("copia.txt"), QByteArray("um\ndois\ntres\n"));
  // MemoApoio is shared by the whole program, so it is emptied for whatever runs next.
  Variaveis->MemoApoio.clear();

  // The target already exists with other content: with "S" the rename has to replace it, not fail
  // on it.
  escreve("alvo.txt", "velho");
  EXPECT_TRUE(RenomeiaArquivo(dir.filePath("copia.txt"), dir.filePath("alvo.txt"), QStringLiteral("S")));
  EXPECT_EQ(le("alvo.txt"), QByteArray("um\ndois\ntres\n"));
  EXPECT_FALSE(QFile::exists(dir.filePath("copia.txt")));

  // Created only now, so the count of messages below covers just the two failures. Each of them
  // returns false and tells the user once.
  RoteiroDialogos r;
  EXPECT_FALSE(RenomeiaArquivo(dir.filePath("sumiu.txt"), dir.filePath("x.txt"), QStringLiteral("S")));
  EXPECT_FALSE(CopiaArquivo(dir.filePath("sumiu.txt"), dir.filePath("y.txt")));
  ASSERT_EQ(r.mensagens().size(), 2u);
  EXPECT_TRUE(r.textos()[0].startsWith(QStringLiteral("Não foi possível Renomear o arquivo (")));
  EXPECT_TRUE(r.textos()[1].startsWith(QStringLiteral("Não foi possível fazer a cópia do arquivo (")));
  EXPECT_TRUE(CopiaArquivo(dir.filePath("alvo.txt"), dir.filePath("y.txt")));
  EXPECT_EQ(le("y.txt"), le("alvo.txt"));

  GravaLinhaArquivo(dir.filePath("linha.txt"), QStringLiteral("só esta"));
  // The accented letter takes two bytes, so this also fixes the file's encoding as UTF-8.
  EXPECT_EQ(le("linha.txt"), QString("só esta\n").toUtf8());
  CriaPasta(dir.path() + QStringLiteral("/Nova/Sub"));
  // Asked for as Nova/Sub but looked up in lower case: where the file system tells case apart,
  // this holds only if CriaPasta makes the folders in lower case.
  EXPECT_TRUE(QDir(dir.filePath("nova/sub")).exists());
  ApagaArquivos(dir.path() + QStringLiteral("/*.txt"));
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath("Dados.TXT")));  // masks match without regard to case
}

TEST_F(Arquivos, EachZipCallAddsOnlyItsOwnFileAndUnzipTellsItsRealResult) {
  escreve("a.txt", "A");
  escreve("b.txt", "B");
  ASSERT_TRUE(CompactaArquivo(dir.filePath("a.txt"), dir.filePath("um.zip")));
  ASSERT_TRUE(CompactaArquivo(dir.filePath("b.txt"), dir.filePath("dois.zip")));
  // The second archive must carry nothing over from the first call, and its entry is the bare file
  // name without the folder.
  EXPECT_EQ(kv::EntradasZip(dir.filePath("dois.zip")), QStringList{QStringLiteral("b.txt")});

  TKvTempo tempo;
  // Switched on beforehand so that the check after the unzip means something. TimerQuastro stays
  // off before and after, which shows that the earlier state is given back and not simply
  // everything switched on.
  tempo.TmRelogio->SetEnabled(true);
  RoteiroDialogos r;
  EXPECT_TRUE(DescomprimeArquivo(dir.path() + u'/', QStringLiteral("um.zip"), dir.filePath("saida")));
  EXPECT_EQ(le("saida/a.txt"), QByteArray("A"));
  // The whole list is compared, so the empty alert that follows the notice is required too.
  EXPECT_EQ(r.alertas(), (QStringList{QStringLiteral("Descomprimindo um.zip"), QString()}));
  EXPECT_TRUE(tempo.TmRelogio->Enabled());  // given back
  EXPECT_FALSE(tempo.TimerQuastro->Enabled());

  int erro = 0;
  // Built with libzip directly, because the entry needs a name that climbs out of its folder, and
  // CompactaArquivo stores the plain file name.
  zip_t* z = zip_open(QFile::encodeName(dir.filePath("ruim.zip")).constData(), ZIP_CREATE, &erro);
  ASSERT_TRUE(z);
  // The last argument of zip_source_buffer is 0, so libzip does not free the buffer. It must stay
  // valid until zip_close, which is when the data is read and the archive written; a literal does.
  zip_file_add(z, "../../fora.txt", zip_source_buffer(z, "x", 1, 0), 0);
  ASSERT_EQ(zip_close(z), 0);
  // Unzipped one level deeper, so that an escaping entry would land inside this
  // test's own folder and never meet another program's file.
  EXPECT_FALSE(DescomprimeArquivo(dir.path() + u'/', QStringLiteral("ruim.zip"), dir.filePath("a/saida")));
  ASSERT_EQ(r.mensagens().size(), 1u);
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("../../fora.txt")));
  // From a/saida the entry's two steps up lead to the test's own folder, so this is exactly where
  // the file would appear if the name were followed.
  EXPECT_FALSE(QFile::exists(dir.filePath("fora.txt")));
  EXPECT_FALSE(DescomprimeArquivo(dir.path() + u'/', QStringLiteral("falta.zip"), dir.filePath("saida")));
  // The same script has been counting since the first unzip: none for the good archive, one for
  // the refused entry and one for the missing archive.
  EXPECT_EQ(r.mensagens().size(), 2u);
}

TEST_F(Arquivos, ManualBackupAsksAndHandsTheKindToTheBackupWindow) {
  TKvTempo tempo;
  QStringList chamadas;
  // Stands in for the backup window and records what it is given. FazBackup receives no argument,
  // so it has to reach these services by itself, and tempo must live through both calls.
  tempo.Servicos.BackupGenerico = [&](bool zip, int tipo, const QString& pasta) {
    chamadas << QStringLiteral("%1|%2|%3").arg(zip).arg(tipo).arg(pasta);
  };
  tempo.Servicos.LeConfiguracao = [] {
    ConfiguracaoTempo c;
    c.BackupZip = true;
    return c;
  };
  RoteiroDialogos r;
  // Answers are used in order: the first FazBackup is declined and the second accepted, so exactly
  // one call is recorded. Its text "1|1|folder" is BackupZip from the configuration, the kind 1
  // and the program folder set in SetUp.
  r.responde(QStringLiteral("NAO"));
  r.responde(QStringLiteral("SIM"));
  FazBackup();
  FazBackup();
  EXPECT_EQ(chamadas, QStringList{QStringLiteral("1|1|") + dir.path()});
  EXPECT_EQ(r.ultima().titulo, QStringLiteral("Responda-me"));
}

TEST(Versao, TheFileVersionBecomesTheProgramsVersionText) {
  // The second number is padded to two digits and the third to three, and the last follows a
  // hyphen, cut to five digits: 1234567 becomes 12345.
  EXPECT_EQ(FormataVersaoArquivo(QStringLiteral("3.5.12.104")), QStringLiteral("3.05.012-104"));
  EXPECT_EQ(FormataVersaoArquivo(QStringLiteral("4.95.0.1234567")), QStringLiteral("4.95.000-12345"));
  // The running executable's own numbers change with the build, so only the hyphen is looked for.
  EXPECT_TRUE(VersaoExecutavel().contains(u'-'));
}

TEST(AvisoSistema, OnlyTheFirstAccessKindWelcomesAndDurududIsShownAsBrisvel) {
  RoteiroDialogos r;
  // The kind is compared with regard to case: "primeiro" is as silent as "Segundo".
  AvisoSistema(QStringLiteral("Modulo"), QStringLiteral("primeiro"));
  AvisoSistema(QStringLiteral("Modulo"), QStringLiteral("Segundo"));
  EXPECT_TRUE(r.mensagens().empty());
  AvisoSistema(QStringLiteral("Modulo"), QStringLiteral("Primeiro"));
  AvisoSistema(QStringLiteral("DURUDUD"), QStringLiteral("Primeiro"));
  ASSERT_EQ(r.mensagens().size(), 2u);
  EXPECT_TRUE(r.textos()[0].startsWith(QStringLiteral(
      "  Bem Vindo ao Modulo da Kelvor Software Company , este é seu primeiro acesso ao Sistema. É "
      "necessário criar uma senha inicial, digite o Usuário e a (Senha com 10 dígitos no máximo) , esta")));
  EXPECT_TRUE(r.textos()[0].endsWith(QStringLiteral("mouse sobre aquilo que deseja saber explicações.")));
  EXPECT_TRUE(r.textos()[1].startsWith(QStringLiteral("  Bem Vindo ao Brisvel da Kelvor")));
  EXPECT_EQ(r.ultima().titulo, QStringLiteral("Atenção !!!"));
  EXPECT_EQ(r.ultima().tipo, QStringLiteral("ERRO"));
  EXPECT_EQ(r.ultima().corFonte, clYellow);
}

TEST(Atualizacao, ADownloadOutsideTheListIsUsedOnlyWhenTheUserAcceptsItsHash) {
  QTemporaryDir dir;
  QFile f(dir.filePath("baixado"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("abc");
  // Closed before the hash is taken, since bytes still in the buffer would not be seen by another
  // reader of the file.
  f.close();
  const QString hash = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Arquivo(dir.filePath("baixado")), hash);
  // The configuration is global, so it is kept here and put back at the end. The two questions
  // below depend on its list not holding this hash.
  const ConfiguracaoAtualizacao antes = ServidorAtualizacao();
  RoteiroDialogos r;
  // One refusal and one acceptance of the same file, and no third answer, because the calls after
  // these must not ask.
  r.responde(QStringLiteral("NAO"));
  r.responde(QStringLiteral("SIM"));
  EXPECT_FALSE(LiberaArquivoBaixado(ApelidoLogado, dir.filePath("baixado"), QStringLiteral("script.sql")));
  EXPECT_TRUE(LiberaArquivoBaixado(ApelidoLogado, dir.filePath("baixado"), QStringLiteral("script.sql")));
  ASSERT_EQ(r.mensagens().size(), 2u);
  EXPECT_TRUE(r.ultima().texto.contains(hash));
  EXPECT_TRUE(r.ultima().texto.contains(QStringLiteral("[script.sql]")));
  ConfiguracaoAtualizacao c;
  // With the hash on the list the file is released without a question. The missing file after it
  // is refused in silence, so the count of messages stays at two.
  c.Sha256Permitidos = {hash};
  DefineServidorAtualizacao(c);
  EXPECT_TRUE(
      LiberaArquivoBaixado(ApelidoLogado, dir.filePath("baixado"), QStringLiteral("script.sql")));  // no question
  EXPECT_FALSE(LiberaArquivoBaixado(ApelidoLogado, dir.filePath("sumiu"), QStringLiteral("x")));
  EXPECT_EQ(r.mensagens().size(), 2u);
  DefineServidorAtualizacao(antes);
}

}  // namespace
