// The test authority as a program of its own: what it writes into the folder is
// enough for the NF-e client to talk to it, and it stops when asked.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <csignal>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/tests/KvErroTeste.h"
#include "tests/support/KvTestPaths.h"

namespace {

QString conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(AutoridadeLocal, ServeComOsArquivosQueGravaEParaQuandoPedido) {
  QTemporaryDir pasta;
  QProcess p;
  struct Encerra {
    QProcess& p;
    ~Encerra() {
      if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(10000);
      }
    }
  } encerra{p};
  // Should this test die half-way, the authority is stopped with it rather than
  // left serving on its port.
  p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  p.start(QStringLiteral(KV_AUTORIDADE_LOCAL), {pasta.path()});
  ASSERT_TRUE(p.waitForStarted(10000));
  QByteArray saida;
  while (!saida.contains('\n') && p.waitForReadyRead(60000)) saida += p.readAllStandardOutput();
  ASSERT_TRUE(saida.startsWith("porta ")) << saida.toStdString() << p.readAllStandardError().toStdString();
  const int porta = saida.mid(6).trimmed().toInt();
  ASSERT_GT(porta, 0);

  const QString d = pasta.path() + u'/';
  const QString tabela = conteudo(d + QStringLiteral("KvNFeServicos.ini"));
  EXPECT_TRUE(tabela.contains(QStringLiteral("[NFCe_SP_H]")));
  EXPECT_TRUE(tabela.contains(QStringLiteral("https://127.0.0.1:%1/ws/NFeStatusServico4").arg(porta)));
  EXPECT_TRUE(conteudo(d + QStringLiteral("LEIA-ME-autoridade.txt")).contains(QString::number(porta)));

  // Only the folder's files (the table read from the file as the program reads it,
  // the PFX and its password, the CA) and the schemas a program folder holds.
  TKvNFe nfe;
  TConfiguracoesNFe* c = nfe.Configuracoes();
  c->Certificados()->SetArquivoPFX(d + QStringLiteral("certificado-empresa.pfx"));
  c->Certificados()->SetSenha(conteudo(d + QStringLiteral("certificado-senha.txt")).trimmed());
  c->WebServices()->SetArquivoCA(d + QStringLiteral("autoridade-ca.crt"));
  c->Arquivos()->SetIniServicos(d + QStringLiteral("KvNFeServicos.ini"));
  c->WebServices()->CarregarServicos();
  c->WebServices()->SetUF(QStringLiteral("SP"));
  c->WebServices()->Ambiente = taHomologacao;
  c->Arquivos()->SetPathSalvar(pasta.path());
  c->Arquivos()->SetPathSchemas(kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4")));
  TNFeStatusServico st(&nfe);
  ASSERT_TRUE(st.ExecutarChamada());
  EXPECT_EQ(st.cStat, 107);

  p.terminate();
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_TRUE(p.readAllStandardOutput().contains("encerrada"));
  EXPECT_FALSE(MensagemDoErro([&] { st.ExecutarChamada(); }).isEmpty());
}
