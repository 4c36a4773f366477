// Secrets an earlier version left in clear text, or sealed under one program
// folder's own key, are sealed under the shop key by the structuring run, each
// once; a value of another folder waits for that folder's run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaApoio.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestDb.h"

namespace {

TEST(SegredosAntigosTest, EstruturacaoSelaOsValoresEmClaroUmaVez) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  QTemporaryDir outra;
  const QString deOutraPasta = ProtegeTexto(QStringLiteral("so-la"), outra.filePath(QStringLiteral("kvsql.chave")));
  const QString destaPasta = ProtegeTexto(QStringLiteral("farma-1"), ArquivoChaveCredenciais());
  p.executa("update empresa set nfcecsc='CSC-EM-CLARO', farmaciasenha='" + destaPasta + "'");
  p.executa("update configcalimo set ftpsenha='ftp-claro', smtpsenha=''");
  p.executa("update " + TabelaConfigMaquina + " set senhaftp='ftp-estacao'");
  p.executa("delete from vendedor");
  p.executa("insert into vendedor (apelido,id_vendedor,emailsenha,senharede) values ('Ana',1,'mail-claro','" +
            deOutraPasta + "')");
  EstruturaTabelasRede(p.amb.db(), Variaveis->ConfigBase);
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();

  const QStringList selados{p.valor("select nfcecsc from empresa limit 1"),
                            p.valor("select farmaciasenha from empresa limit 1"),
                            p.valor("select ftpsenha from configcalimo limit 1"),
                            p.valor("select senhaftp from " + TabelaConfigMaquina),
                            p.valor("select emailsenha from vendedor")};
  const QStringList claros{"CSC-EM-CLARO", "farma-1", "ftp-claro", "ftp-estacao", "mail-claro"};
  for (int i = 0; i < selados.size(); ++i) {
    EXPECT_TRUE(selados[i].startsWith(u"KV2:")) << selados[i].toStdString();
    EXPECT_EQ(LeSegredo(kvrede::rede(), selados[i]), claros[i]);
  }
  // Empty stays empty; another folder's value stays for that folder's run.
  EXPECT_EQ(p.valor("select smtpsenha from configcalimo limit 1"), QString());
  EXPECT_EQ(p.valor("select senharede from vendedor"), deOutraPasta);
  EXPECT_EQ(p.amb.log().filter(QStringLiteral("5 segredo(s) selado(s)")).size(), 1) << p.amb.log().join(u'\n').toStdString();

  // Once: a second run changes nothing.
  const SelagemSegredos r = SelaSegredosAntigos(&KvDb->Rede, kv::estrutura::local(*KvDb), TabelaConfigMaquina);
  EXPECT_EQ(r.Selados, 0);
  EXPECT_EQ(r.DeOutraPasta, 1);
  EXPECT_EQ(p.valor("select nfcecsc from empresa limit 1"), selados[0]);
}

}  // namespace

// The secret store works on the connection it is given: another shop's database
// gets a key of its own, a secret sealed there opens there and not on the
// program's connection, its old secrets are sealed there, and a login without a
// password is told of that connection's login.
TEST(SegredosAntigosTest, ChaveDaLojaNaConexaoDada) {
  kvtest::Partida p;
  kvtest::BancoTeste outro(QStringLiteral("o"));
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.SetDatabase(outro.nome());
  outra.Connect();
  const QString selado = ProtegeSegredo(&outra, QStringLiteral("s3gr3d0"));
  EXPECT_EQ(outro.valor("select count(*) from chaveloja"), "1");
  bool ok = false;
  EXPECT_EQ(LeSegredo(&outra, selado, &ok), "s3gr3d0");
  EXPECT_TRUE(ok);
  EXPECT_EQ(LeSegredo(&KvDb->Rede, selado, &ok), QString());
  EXPECT_FALSE(ok);
  outra.ExecuteDirect("create table configgeral (recno int primary key, senha varchar(200))");
  outra.ExecuteDirect("insert into configgeral values (1,'velha-em-claro')");
  EXPECT_EQ(SelaSegredosAntigos(&outra, nullptr, QString()).Selados, 1);
  EXPECT_EQ(LeSegredo(&outra, outro.valor("select senha from configgeral"), &ok), "velha-em-claro");
  EXPECT_TRUE(ok);
  outra.SetPassword(QString());
  outra.SetUser(QStringLiteral("kvsemsenha"));
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kvsql.semsenha")));
  AvisaLoginSemSenha(&outra);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos().first().contains(QStringLiteral("[kvsemsenha] sem senha")))
      << p.roteiro.textos().first().toStdString();
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kvsql.semsenha")));
  EsqueceChaveLoja();
}

// The mark that the login without a password was told, when it cannot be
// written (a folder in its place): the warning says it will come back, and does;
// once the mark is written it is not told again.
TEST(SegredosAntigosTest, MarcaDoLoginSemSenhaQueNaoPodeSerGravadaEDita) {
  kvtest::Partida p;
  // The login as one without a password (only its password is read).
  const QString senha = KvDb->Rede.Password();
  KvDb->Rede.SetPassword(QString());
  struct Volta {
    QString senha;
    ~Volta() { KvDb->Rede.SetPassword(senha); }
  } volta_{senha};
  const QString marca = CaminhoPrograma(QStringLiteral("\\kvsql.semsenha"));
  QFile::remove(marca);
  ASSERT_TRUE(QDir().mkpath(marca + QStringLiteral("/dentro")));
  const QString volta = QStringLiteral("Este aviso voltará a aparecer: não foi possível gravar o arquivo ") + marca;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    p.roteiro.limpa();
    AvisaLoginSemSenha(&KvDb->Rede);
    ASSERT_EQ(p.roteiro.textos().size(), 1);
    EXPECT_TRUE(p.roteiro.textos().first().contains(QStringLiteral("sem senha")));
    EXPECT_TRUE(p.roteiro.textos().first().contains(volta)) << p.roteiro.textos().first().toStdString();
  }
  QDir(marca).removeRecursively();
  p.roteiro.limpa();
  AvisaLoginSemSenha(&KvDb->Rede);
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_FALSE(p.roteiro.textos().first().contains(QStringLiteral("voltará")));
  AvisaLoginSemSenha(&KvDb->Rede);
  EXPECT_EQ(p.roteiro.textos().size(), 1);
  QFile::remove(marca);
}
