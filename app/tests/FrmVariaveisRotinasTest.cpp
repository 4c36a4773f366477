// The shared services of the global state: the script runner, the user lists, the
// module end and the schemas of the program folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/FrmVariaveisRotinas.h"
#include "app/SchemasNfe.h"
#include "app/core/FrmVariaveis.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControlesGauge.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestPaths.h"

namespace {

class RotinasTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(p_.iniciaDoModelo()); }
  // QFile does not create missing folders, so the parent path is made first. The data reaches the
  // disk when f is destroyed on return.
  void escreve(const QString& relativo, const QByteArray& dados) {
    QDir().mkpath(QFileInfo(CaminhoPrograma(relativo)).path());
    QFile f(CaminhoPrograma(relativo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  }

  kvtest::Partida p_;
  // One test installs callbacks that capture a local list by reference, so they must not outlive
  // it; hence this guard around the shared services.
  kvtest::GuardaGlobal servicos_{ServicosDasRotinas()};
};

TEST_F(RotinasTest, ScriptDeVariosComandosEFalhaRespondida) {
  p_.executa("create table roteiro (n int)");
  TGauge gauge;
  Variaveis->MemoX = {QStringLiteral("insert into roteiro"),
                      QStringLiteral("values (1)"),
                      QStringLiteral("GO"),
                      QStringLiteral("insert into roteiro values (2)"),
                      QStringLiteral("go"),
                      QStringLiteral("insert into roteiro values (3)")};
  EXPECT_TRUE(ExecutaScriptSql(p_.rede(), &gauge, QStringLiteral("roteiro")));
  EXPECT_EQ(p_.valor("select group_concat(n order by n) from roteiro"), "1,2,3");
  // GaugeScript still points at this local gauge after the call; the second run, given nullptr,
  // clears it.
  EXPECT_EQ(GaugeScript, &gauge);
  // Six is the number of lines in MemoX, while the progress of two equals its GO separators,
  // although three statements ran.
  EXPECT_EQ(gauge.MaxValue(), 6);
  EXPECT_EQ(gauge.Progress(), 2);

  // A failing statement: "SIM" runs the script again from its start, "NAO" gives up.
  Variaveis->MemoX = {QStringLiteral("insert into roteiro values (4)"), QStringLiteral("go"),
                      QStringLiteral("insert into naoexiste values (5)")};
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(ExecutaScriptSql(p_.rede(), nullptr, QStringLiteral("roteiro")));
  EXPECT_EQ(GaugeScript, nullptr);
  // Value 4 is stored twice: each of the two attempts inserted it before failing, and the failure
  // did not undo it.
  EXPECT_EQ(p_.valor("select count(*) from roteiro where n=4"), "2");
  ASSERT_EQ(p_.roteiro.textos().size(), 2);
  EXPECT_TRUE(p_.roteiro.textos()[0].contains(u"executar o script da tabela (roteiro) com o retorno:\r\n"));
  EXPECT_TRUE(p_.roteiro.textos()[0].endsWith(u"\r\nAtenção !!! Devo continuar tentando ?"));
}

TEST_F(RotinasTest, ListasDeUsuariosPorSetorEAtivosHoje) {
  p_.executa("delete from vendedor");
  p_.executa("delete from vensenblob");
  p_.executa(
      "insert into vendedor (id_vendedor,apelido,setor,direitosenha,OrvantaInicioDesativar,OrvantaFimDesativar) values "
      "(1,'ANA','CAIXA','X',null,null),(2,'BETO','CAIXA','X',curdate()-interval 3 day,curdate()),"
      "(3,'CAIO','','X',curdate()-interval 3 day,curdate()-interval 1 day),(4,'DORA','ESTOQUE','',null,null),"
      "(5,'EVA','ESTOQUE','X',null,null)");
  p_.executa(
      "insert into vensenblob (id_vendedor,nome,status) values (5,'tovarinprojetoocorrenciaincluir','T'),"
      "(2,'tovarinprojetoocorrenciaincluir','T')");
  MontaUsuarios();
  const TVariaveis& v = *Variaveis;
  // Caio has no sector, so he comes first without a heading. Dora, whose direitosenha is empty,
  // appears in none of the lists.
  EXPECT_EQ(v.LbxUsuarios, (QStringList{"Caio", " --- > Caixa", "Ana", "Beto", " --- > Estoque", "Eva"}));
  EXPECT_EQ(v.LbxSetor, (QStringList{"Caixa", "Estoque"}));
  // A deactivation that ends today holds today; one that ended yesterday no more.
  EXPECT_EQ(v.LbxUsuariosAtivos, (QStringList{"Ana", "Caio", "Eva"}));
  EXPECT_EQ(v.LbxUsuariosTotal, (QStringList{"Ana", "Beto", "Caio", "Eva"}));
  // Beto holds the same 'T' row as Eva but is deactivated today, which leaves only Eva.
  EXPECT_EQ(v.LbxUsuariosProjeto, QStringList{"Eva"});
}

TEST_F(RotinasTest, FimDoModuloApagaAsMarcasEFazOBackup) {
  QStringList feitos;
  ServicosDasRotinas().Backup = [&](const QString& t, int m, const QString&) { feitos << t + QString::number(m); };
  ServicosDasRotinas().FazBackup = [&] { feitos << QStringLiteral("copia"); };
  escreve(QStringLiteral("\\kelvorcaixa.txt"), "x");
  escreve(QStringLiteral("\\kelvorfiscal.txt"), "x");
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
  p_.executa("delete from usuario");
  p_.executa("insert into usuario (usuario,dataatividade) values ('ANA',now()),('BETO',now())");
  Variaveis->ListaConfigLocal = {QStringLiteral("backupautomatico")};
  EncerraModulo();
  EXPECT_FALSE(QFile::exists(CaminhoPrograma(QStringLiteral("\\kelvorcaixa.txt"))));
  EXPECT_FALSE(QFile::exists(CaminhoPrograma(QStringLiteral("\\kelvorfiscal.txt"))));
  // The Backup call, recorded as its text "scp" plus its number 3, must come before the full copy.
  EXPECT_EQ(feitos, (QStringList{"scp3", "copia"}));
  // Only the logged-in user's activity is cleared; without that filter the result would also name
  // BETO.
  EXPECT_EQ(p_.valor("select group_concat(usuario) from usuario where dataatividade is null"), "ANA");
}

TEST(SchemasNfeTest, CopiaOsSchemasDoRepositorioParaAPastaDoPrograma) {
  QTemporaryDir pasta;
  // Declared after pasta, so it is destroyed before the temporary folder is removed.
  kvtest::GuardaGlobal programa(PastaPrograma, pasta.path());
  KV_REQUER_COMPARTILHADO(origem, "schemas/nfe/PL_009_V4");
  QString erro;
  ASSERT_TRUE(CopiaSchemasNfe(origem, &erro)) << erro.toStdString();
  EXPECT_EQ(PastaSchemasNfe().toLower(), (pasta.path() + QStringLiteral("/schemas/ve400")).toLower());
  // entryList sorts by name by default, so the two lists compare directly; this checks file names,
  // not contents.
  EXPECT_EQ(QDir(PastaSchemasNfe()).entryList(QDir::Files), QDir(origem).entryList(QDir::Files));
  EXPECT_FALSE(CopiaSchemasNfe(pasta.path() + QStringLiteral("/nada"), &erro));
  EXPECT_TRUE(erro.startsWith(u"Nenhum schema encontrado"));
}

}  // namespace
