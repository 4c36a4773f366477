// The backup window as the utilities menu and the schedule open it, against a
// whole schema: the tables each machine is offered, a backup of two ticked tables
// into the day folder with its stamp, a failing scheduled run that leaves the
// stamp alone, and a restore from a chosen folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "maintenance/gui/BackScp.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using namespace kv::teste;

namespace {

class BackScpTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    FuncaoRede = QStringLiteral("SERVIDOR");
    microbackuprede.clear();
  }
  void TearDown() override { kv::backupscript::DefineFerramentas({}, {}); }
  QString ultimo() {
    return PegaValorSql(QStringLiteral("select ultimobackup from ") + TabelaConfigMaquina,
                        EscolheConexao(&KvDb->Local, &KvDb->Rede));
  }
  // Ticks only the lines of the tables given.
  static void marcaSo(TBackupScript* b, const QStringList& tabelas) {
    for (int i = 0; i < b->Box->count(); ++i)
      b->Box->item(i)->setCheckState(tabelas.contains(b->Itens()[i].Tabela) ? Qt::Checked : Qt::Unchecked);
  }
  QString dia() const {
    return QDir(kv::pastaPrograma()).filePath(QStringLiteral("backupscp/") +
                                              RelogioDaLoja().date().toString(QStringLiteral("yyyyMMdd")));
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal funcao_{FuncaoRede};
  kvtest::GuardaGlobal micro_{microbackuprede};
  kvtest::GuardaGlobal identidade_{IdentificacaoMicro};
  kvtest::GuardaGlobal ultimoBackup_{UltimoBackup};
};

TEST_F(BackScpTelaTest, TabelasOferecidasPorMaquina) {
  struct Caso {
    const char* funcao;
    const char* microBackup;
    bool soLocais;
  } casos[] = {
      {"SERVIDOR", "OUTRA", false},  // the server copies everything
      {"UNICO", "OUTRA", false},     // so does a single machine
      {"ESTACAO", "OUTRA", true},    // a workstation only its own tables
      {"ESTACAO", "", false},        // unless every machine backs up
      {"ESTACAO", "HW-123", false},  // or it is the one named
  };
  IdentificacaoMicro = QStringLiteral("HW-123");
  for (const Caso& c : casos) {
    FuncaoRede = QLatin1String(c.funcao);
    microbackuprede = QLatin1String(c.microBackup);
    p_.roteiro.janela({comoJanela<TBackupScript>([&](TBackupScript* b) {
                         EXPECT_EQ(b->Caption(), u"Backup de Arquivos");
                         QStringList tabelas;
                         bool soLocais = true;
                         for (const auto& l : b->Itens()) {
                           tabelas << l.Tabela;
                           soLocais = soLocais && l.Local;
                         }
                         EXPECT_EQ(soLocais, c.soLocais) << c.funcao << " " << c.microBackup;
                         EXPECT_EQ(tabelas.contains(u"cliente"_qs), !c.soLocais) << c.funcao;
                         // The month's log table, and only tables the database has.
                         EXPECT_EQ(tabelas.contains(TabelaLogAtual), !c.soLocais) << c.funcao;
                         EXPECT_FALSE(tabelas.contains(u"pocketof"_qs));
                         EXPECT_EQ(b->TituloArquivos->text(),
                                   QStringLiteral("  Selecione os Arquivos Total = %1").arg(b->Box->count()));
                       }),
                       tecla(Qt::Key_Escape)});
    EXPECT_FALSE(AbreBackupScript(1, kv::pastaPrograma()));
  }
}

TEST_F(BackScpTelaTest, BackupDeDuasTabelasMarcaODiaERestauraDeUmaPastaEscolhida) {
  p_.executa("insert into banco (descricao) values ('Banco Açaí\\tdo Norte')");
  const QString antes = ultimo();
  p_.roteiro.janela({comoJanela<TBackupScript>([](TBackupScript* b) {
    marcaSo(b, {"banco", "dolar"});
    kvtest::clica(b->ExecutaBackup);
  })});
  EXPECT_TRUE(AbreBackupScript(1, kv::pastaPrograma()));
  EXPECT_TRUE(QFileInfo::exists(dia() + QStringLiteral("/banco.sql")));
  EXPECT_TRUE(QFileInfo::exists(dia() + QStringLiteral("/dolar.sql")));
  EXPECT_FALSE(QFileInfo::exists(dia() + QStringLiteral("/cliente.sql")));
  EXPECT_NE(ultimo(), antes);
  EXPECT_FALSE(UltimoBackup.isEmpty());

  // The restore: the folder's scripts, the dangerous operation confirmed, every
  // user out, the check asked for.
  p_.executa("delete from banco");
  for (const char* resposta : {"SIM", "SIM", "NAO", "SIM"}) p_.roteiro.responde(QLatin1String(resposta));
  p_.roteiro.janela({comoJanela<TBackupScript>([this](TBackupScript* b) {
    EXPECT_EQ(b->Caption(), u"Restaurar BackUp");
    EXPECT_TRUE(b->ListaArquivo->isVisible());
    b->Diretorio->setText(dia());
    b->DiretorioChange();
    EXPECT_EQ(b->Box->count(), 2);
    EXPECT_EQ(b->ListaArquivo->rowCount(), 2);
    kvtest::clica(b->Marcar);
    kvtest::clica(b->ExecutaBackup);
  })});
  AbreBackupScript(2, kv::pastaPrograma());
  EXPECT_EQ(p_.valor("select count(*) from banco where descricao='Banco Açaí\\tdo Norte'"), u"1");
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"deseja fazer a verificação de arquivos agora"));
  EXPECT_TRUE(QFileInfo::exists(QDir(kv::pastaPrograma()).filePath(QStringLiteral("restaura.txt"))));
}

TEST_F(BackScpTelaTest, ProgramadoSemAFerramentaAvisaENaoMarcaODia) {
  kv::backupscript::DefineFerramentas(QStringLiteral("kv-dump-que-nao-existe"), QString());
  const QString antes = ultimo();
  EXPECT_FALSE(AbreBackupScript(6, kv::pastaPrograma()));
  ASSERT_EQ(p_.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"mariadb-client"));
  EXPECT_EQ(ultimo(), antes);
}

}  // namespace
