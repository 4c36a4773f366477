// The rules of the progress window, the transfer window, the timer module's
// scheduled backup and the update server's settings: plain values in and out.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/KvProgressoRegras.h"
#include "common/KvTimer.h"
#include "common/KvTransferRegras.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/tests/ApoioTeste.h"
#include "tests/support/KvLoginTeste.h"

namespace {

// A step (andamento) sent with no window open becomes a creation, so a caller that never sent
// criar still gets a window, and criar asks for a new one even when one is open. Unknown and empty
// words give Nada.
TEST(ProgressoRegras, CommandsInAnyCaseNeedAWindowExceptCreation) {
  struct Caso {
    const char* comando;
    bool aberta;
    AcaoProgresso acao;
  } casos[] = {
      {"fechar", true, AcaoProgresso::Fechar},     {"FECHAR", false, AcaoProgresso::Nada},
      {"remontar", true, AcaoProgresso::Remontar}, {"Remontar", false, AcaoProgresso::Nada},
      {"Criar", true, AcaoProgresso::Criar},       {"criar", false, AcaoProgresso::Criar},
      {"andamento", true, AcaoProgresso::Mostrar}, {"ANDAMENTO", false, AcaoProgresso::Criar},
      {"avancar", true, AcaoProgresso::Nada},      {"", true, AcaoProgresso::Nada},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AcaoDoComando(QString::fromUtf8(c.comando), c.aberta), c.acao) << c.comando << " " << c.aberta;
}

// Runs in a row (the start-up's structuring batches) pause once, at the end of
// the outermost sequence, however many windows they closed; a close outside any
// sequence pauses at once.
TEST(ProgressoRegras, RunsInARowPauseOnceAtTheEnd) {
  int pausas = 0;
  // Counts instead of waiting. A false result from AdiaEsperaProgresso means nothing was postponed
  // and this callback was not run, so the pause is left to the caller.
  const auto pausa = [&] { ++pausas; };
  EXPECT_FALSE(AdiaEsperaProgresso(pausa));
  {
    // The sequence lasts as long as this named local; a temporary would end on the same line and
    // postpone nothing.
    const SequenciaProgresso fora;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AdiaEsperaProgresso(pausa));
    {
      const SequenciaProgresso dentro;
      EXPECT_TRUE(AdiaEsperaProgresso(pausa));
    }
    // Four closes are postponed by now, and the inner sequence has already ended without pausing.
    EXPECT_EQ(pausas, 0);
  }
  // The four postponed closes become one pause, run as the outer object is destroyed.
  EXPECT_EQ(pausas, 1);
  { const SequenciaProgresso semFechar; }
  // A sequence in which nothing closed owes no pause, and the callback of the earlier sequence is
  // not run again.
  EXPECT_EQ(pausas, 1);
  EXPECT_FALSE(AdiaEsperaProgresso(pausa));
}

TEST(ProgressoRegras, SevenStepsFillTheGaugeAndAnEighthLeavesItFull) {
  EstadoProgresso e;
  // The -1 comes with a new maximum and does not count as a step: the seven single steps below
  // still end exactly on 7.
  EXPECT_TRUE(AplicaPassoProgresso(e, QStringLiteral("Estruturando"), QStringLiteral("iniciando..."), -1, 7));
  EXPECT_EQ(e.Maximo, 7);
  // The title gains a leading space when it is set.
  EXPECT_EQ(e.Titulo, QStringLiteral(" Estruturando"));
  EXPECT_EQ(e.Texto, QStringLiteral("iniciando..."));
  for (int i = 1; i <= 7; ++i) EXPECT_FALSE(AplicaPassoProgresso(e, {}, QStringLiteral("passo"), 1, 0));
  EXPECT_EQ(e.Posicao, 7);
  AplicaPassoProgresso(e, {}, {}, 1, 0);
  EXPECT_EQ(e.Posicao, 7);
  EXPECT_EQ(e.Titulo, QStringLiteral(" Estruturando"));  // empty texts change nothing
  EXPECT_EQ(e.Texto, QStringLiteral("passo"));
}

TEST(ProgressoRegras, TheWrappingStepReturnsToZeroAndTheSideGaugeResets) {
  EstadoProgresso e;
  e.Maximo = 10;
  e.Posicao = 9;
  // An ordinary step passes 1 and 0; this form passes 0 and 1. It also advances by one, but on
  // reaching the maximum it returns to zero instead of staying full.
  EXPECT_TRUE(AplicaPassoProgresso(e, {}, {}, 0, 1));  // 10 of 10, back to 0
  EXPECT_EQ(e.Posicao, 0);
  e.PosicaoPizza = 3;
  // A step value of 4 addresses the side gauge: it becomes that gauge's maximum and the old
  // position, 3, is dropped.
  AplicaPassoProgresso(e, {}, {}, 4, 0);
  EXPECT_EQ(e.MaximoPizza, 4);
  EXPECT_EQ(e.PosicaoPizza, 0);
  // A lower maximum lowers the position with it.
  e.Posicao = 8;
  // Position 8 would lie beyond the new maximum of 5, so it is cut to 5 and not restarted from 0.
  AplicaPassoProgresso(e, {}, {}, -1, 5);
  EXPECT_EQ(e.Posicao, 5);
}

TEST(TransferRegras, OnlyTheListingLineOfExactlyThatFileGivesItsSize) {
  // The order of the facts varies and size may be absent, so it has to be found by its key. The
  // name follows the facts and may itself contain spaces.
  const QStringList linhas{
      QStringLiteral("type=cdir;modify=20240101000000; ."),
      QStringLiteral("type=file;size=9876;modify=20240101000000; data.zip"),
      QStringLiteral("type=file;size=0;modify=20240101000000; vazio.txt"),
      QStringLiteral("type=file;modify=20240101000000;size=120; nome com espaço.bmp"),
  };
  EXPECT_EQ(TamanhoNaListagem(linhas, QStringLiteral("data.zip")), 9876);
  EXPECT_EQ(TamanhoNaListagem(linhas, QStringLiteral("a.zip")), -1);  // only inside "data.zip"
  // An empty file gives 0 and an absent one -1, so callers must not take 0 for "not found".
  EXPECT_EQ(TamanhoNaListagem(linhas, QStringLiteral("vazio.txt")), 0);
  EXPECT_EQ(TamanhoNaListagem(linhas, QStringLiteral("nome com espaço.bmp")), 120);
  EXPECT_EQ(TamanhoNaListagem({}, QStringLiteral("data.zip")), -1);
}

TEST(TransferRegras, RemotePathsSplitAsEachFamilyOfCallsDoes) {
  QString pasta, nome;
  // This split keeps the folder's trailing slash, while SeparaCaminhoGeral below removes it; code
  // joining folder and name again must know which one it used.
  SeparaCaminhoRemoto(QStringLiteral("/public/curso/wmv/caixa.wmv"), pasta, nome);
  EXPECT_EQ(pasta, QStringLiteral("/public/curso/wmv/"));
  EXPECT_EQ(nome, QStringLiteral("caixa.wmv"));
  // The "sub/" in front of the file name is dropped from both results: it is not added to the
  // folder.
  SeparaCaminhoGeral(QStringLiteral("/nuvem/loja1/"), QStringLiteral("sub/backup.zip"), pasta, nome);
  EXPECT_EQ(pasta, QStringLiteral("/nuvem/loja1"));
  EXPECT_EQ(nome, QStringLiteral("backup.zip"));
  // A folder without a leading slash stays relative.
  SeparaCaminhoGeral(QStringLiteral("loja1"), QStringLiteral("backup.zip"), pasta, nome);
  EXPECT_EQ(pasta, QStringLiteral("loja1"));
  EXPECT_EQ(nome, QStringLiteral("backup.zip"));
}

TEST(TransferRegras, SpeedAndTimeLeft) {
  // 2048 bytes are 2 kb, and 1000 ms are one second, hence 2.0.
  EXPECT_DOUBLE_EQ(VelocidadeMedia(2048, 1000), 2.0);
  // With no time elapsed the speed is 0, not a division by zero.
  EXPECT_DOUBLE_EQ(VelocidadeMedia(2048, 0), 0.0);
  EXPECT_EQ(TextoVelocidade(2.5), QStringLiteral("2,50 kb/s"));
  // 12288 bytes in total less 2048 done leaves 10240, or 10 kb, which at 2 kb/s takes 5 seconds.
  EXPECT_EQ(SegundosRestantes(10240 + 2048, 2048, 2.0), 5);
  // At zero speed no estimate is possible, and the answer is 0.
  EXPECT_EQ(SegundosRestantes(100, 50, 0), 0);
}

TEST(TransferRegras, EachMissingCloudSettingHasItsNotice) {
  // Sets the nickname that the first notice below must open with.
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  EXPECT_TRUE(FaltasConfiguracaoFtp(ApelidoLogado, "h", "p", "u", "s").isEmpty());
  // A value of only spaces counts as missing. The address, folder and password are reported in
  // argument order, and the user, being filled in, adds nothing.
  const QStringList faltas = FaltasConfiguracaoFtp(ApelidoLogado, " ", "", "u", "");
  ASSERT_EQ(faltas.size(), 3);
  EXPECT_EQ(faltas[0], QStringLiteral("ANA, defina primeiro na configuração de FTP na aba halvani qual o endereço na "
                                      "web para armazenar os arquivos !!!"));
  EXPECT_TRUE(faltas[1].contains(QStringLiteral("qual a pasta na web")));
  EXPECT_TRUE(faltas[2].contains(QStringLiteral("qual a senha na web")));
}

TEST(BackupProgramado, RunsOnceADayAtOrAfterItsTimeOnListedMachines) {
  const TDateTime hoje = TextoParaData(QStringLiteral("10/05/2024"));
  // Times are fractions of a day added to the date: noon adds 0.5, and the 0.1 added in the third
  // case makes it 14:24.
  const TDateTime meioDia = hoje + TextoParaHora(QStringLiteral("12:00"));
  const TDateTime manha = hoje + TextoParaHora(QStringLiteral("11:59"));
  ConfiguracaoTempo c;
  c.BackupProgramado = QStringLiteral("12:00");
  struct Caso {
    const char* lista;
    const char* ultimo;
    TDateTime agora;
    const char* modulo;
    bool executa, cancela;
  } casos[] = {
      {"", "", meioDia, "KELVOR CAIXA", true, false},
      {"", "", manha, "KELVOR CAIXA", false, false},
      {"", "10/05/2024 12:00:31", meioDia + 0.1, "KELVOR CAIXA", false, false},  // already done today
      {"", "09/05/2024 12:00:31", meioDia, "KELVOR CAIXA", true, false},
      {"DISCO1-7;MAQ9-3", "", meioDia, "KELVOR CAIXA", true, false},
      {"OUTRA-1", "", meioDia, "KELVOR CAIXA", false, false},
      {"OUTRA-1", "", meioDia, "KELVOR HALVANI TOVARIN", false, true},
  };
  // The machine asking is DISCO1-7. An empty list admits it, as does a list naming it among
  // others; on a list without it the backup does not run, and of the two modules tried only KELVOR
  // HALVANI TOVARIN also gets Cancela.
  for (const auto& k : casos) {
    c.MicroBackupRede = QString::fromUtf8(k.lista);
    c.UltimoBackup = QString::fromUtf8(k.ultimo);
    const DecisaoBackup d =
        DecideBackupProgramado(c, QStringLiteral("DISCO1-7"), QString::fromUtf8(k.modulo), k.agora, hoje);
    EXPECT_EQ(d.Executa, k.executa) << k.lista << " " << k.ultimo;
    EXPECT_EQ(d.Cancela, k.cancela) << k.lista << " " << k.modulo;
  }
  c.BackupProgramado.clear();
  EXPECT_FALSE(DecideBackupProgramado(c, QStringLiteral("DISCO1-7"), {}, meioDia, hoje).Executa);
}

TEST(Atualizacao, SettingsComeFromTheServerFileWithThePasswordProtected) {
  QTemporaryDir dir;
  const QString chave = dir.filePath("kvsql.chave");
  // Protected with the same key path that is given to the reader below, which must turn it back
  // into the plain password.
  const QString senha = ProtegeTexto(QStringLiteral("segredo"), chave);
  // Keys match in any case and with spaces around the equals sign, and repeated ATUALIZACAOSHA256
  // lines add to one list.
  const auto c = LeConfiguracaoAtualizacao(
      {QStringLiteral("LOCAL IP"), QStringLiteral("PORTA=3307"), QStringLiteral("ATUALIZACAO=ftp://atualiza.loja:2121"),
       QStringLiteral("atualizacaousuario = kelvor"), QStringLiteral("ATUALIZACAOSENHA=") + senha,
       QStringLiteral("ATUALIZACAOSHA256=") + QString(64, u'A') + QStringLiteral(", xyz"),
       QStringLiteral("ATUALIZACAOSHA256=") + QString(64, u'0'), QStringLiteral("ATUALIZACAOMODULO=500")},
      chave);
  EXPECT_EQ(c.Servidor.endereco, QStringLiteral("ftp://atualiza.loja:2121"));
  EXPECT_EQ(c.Servidor.usuario, QStringLiteral("kelvor"));
  EXPECT_EQ(c.Servidor.senha, QStringLiteral("segredo"));
  // Hashes are stored in lower case: the 64 capital letters come back small.
  EXPECT_EQ(c.Sha256Permitidos, (QStringList{QString(64, u'a'), QString(64, u'0')}));  // "xyz" is no hash
  EXPECT_EQ(c.PastaModulo, QStringLiteral("500"));
  // Its login never goes in clear: the transfers demand TLS.
  EXPECT_TRUE(c.Servidor.exigeTls);
  const auto vazio = LeConfiguracaoAtualizacao({QStringLiteral("LOCAL IP")}, chave);
  EXPECT_FALSE(vazio.Servidor.definido());  // downloads off
  // The folder used when the file names no module.
  EXPECT_EQ(vazio.PastaModulo, QStringLiteral("495"));
}

}  // namespace
