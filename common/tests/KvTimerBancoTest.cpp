// The timer module's heartbeat against a database of the test's own: the
// activity stamp, the supervisor's update lock and the scheduled backup.
#include <gtest/gtest.h>

#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "common/KvTimer.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvLoginTeste.h"

namespace {

class Relogio : public ::testing::Test {
protected:
  void SetUp() override {
    amb.executa(QStringLiteral("create table ") + amb.banco() +
                QStringLiteral(".usuario (Recno int auto_increment primary key, Usuario varchar(40), "
                               "Data datetime, DataAtividade datetime, Bloqueio varchar(1))"));
    amb.executa(QStringLiteral("insert into ") + amb.banco() +
                QStringLiteral(".usuario (Usuario, Data, Bloqueio) values ('ANA', now(), 'S'), ('BETO', now(), 'N')"));
    DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  }
  kvtest::AmbienteBanco amb;
  kvtest::GuardaLogin login_;
  kv::teste::RoteiroDialogos roteiro;
};

TEST_F(Relogio, AnUnlockedUserOnlyGetsItsActivityStamp) {
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("BETO"));
  TKvTempo tempo;
  tempo.TmRelogioTimer(nullptr);
  EXPECT_TRUE(roteiro.mensagens().empty());
  EXPECT_FALSE(tempo.BloqueioAtualizacao->Enabled());
  EXPECT_EQ(
      amb.valor(QStringLiteral("select count(*) from usuario where usuario='BETO' and dataatividade is not null")),
      QStringLiteral("1"));
}

// The run marker is the module's name without blanks in lower case: the lock's
// end removes this workstation's, so that the next start tells of no crash, and
// leaves another workstation's.
TEST_F(Relogio, TheUpdateLockWarnsOnceThenEndsTheProgramAfterClearingTheStampsAndItsMarker) {
  kvtest::GuardaGlobal maquina(NumeroMaquina, QStringLiteral("12"));
  const QString marca = amb.pasta() + QStringLiteral("/kelvorcaixa.txt");
  for (const auto& [numero, fica] : {std::pair{"12", false}, std::pair{"", false}, std::pair{"a0", true}}) {
    SCOPED_TRACE(numero);
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
    amb.escreve(QStringLiteral("kelvorcaixa.txt"), {QString::fromLatin1(numero)});
    roteiro.limpa();
    TKvTempo tempo;
    tempo.TmRelogioTimer(nullptr);
    ASSERT_EQ(roteiro.mensagens().size(), 1u);
    EXPECT_EQ(roteiro.ultima().titulo, QStringLiteral("Urgente !!!"));
    EXPECT_TRUE(roteiro.ultima().texto.startsWith(QStringLiteral("ANA, O Supervisor iniciou processo de atualização")));
    EXPECT_TRUE(tempo.BloqueioAtualizacao->Enabled());
    EXPECT_EQ(tempo.BloqueioAtualizacao->Interval(), 50000);

    try {
      tempo.BloqueioAtualizacaoTimer(nullptr);
      ADD_FAILURE() << "o programa não terminou";
    } catch (const kv::EProgramaEncerrado&) {
    }
    EXPECT_EQ(QFile::exists(marca), fica);
    EXPECT_EQ(amb.valor(QStringLiteral("select count(*) from usuario where usuario='ANA' and data is null and "
                                       "dataatividade is null")),
              QStringLiteral("1"));
  }
}

TEST_F(Relogio, TheScheduledBackupRunsOnTheFirstTickOfTheDayOnly) {
  TKvTempo tempo;
  ConfiguracaoTempo c;
  c.BackupProgramado = QStringLiteral("00:00");
  int backups = 0;
  tempo.Servicos.LeConfiguracao = [&] { return c; };
  tempo.Servicos.BackupGenerico = [&](bool zip, int tipo, const QString&) {
    EXPECT_FALSE(zip);
    EXPECT_EQ(tipo, 6);
    ++backups;
    // The backup window stores the time of the backup it made, from the server's clock.
    c.UltimoBackup = AgoraServidor().DataHoraTexto;
  };
  tempo.TmRelogioTimer(nullptr);
  tempo.TmRelogioTimer(nullptr);
  EXPECT_EQ(backups, 1);
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST_F(Relogio, AFailedScheduledBackupWaitsForTheNextDay) {
  TKvTempo tempo;
  ConfiguracaoTempo c;
  c.BackupProgramado = QStringLiteral("02:00");
  int backups = 0;
  tempo.Servicos.LeConfiguracao = [&] { return c; };
  // A backup that fails leaves the stamp as it was.
  tempo.Servicos.BackupGenerico = [&](bool, int, const QString&) { ++backups; };
  struct {
    const char* agora;
    int backups;
  } ticks[] = {
      {"10/03/2026 01:59:00", 0},  // before its time
      {"10/03/2026 02:00:00", 1},  // fails
      {"10/03/2026 02:01:00", 1},  // not again that day
      {"10/03/2026 23:59:00", 1},
      {"11/03/2026 02:00:00", 2},  // the next day tries anew
  };
  for (const auto& t : ticks) {
    kvtest::FixaRelogio(QLatin1String(t.agora));
    tempo.TmRelogioTimer(nullptr);
    EXPECT_EQ(backups, t.backups) << t.agora;
  }
}

}  // namespace
