// Secrets an earlier version left in clear text, or sealed under one program
// folder's own key, are sealed under the shop key by the structuring run, each
// once; a value of another folder waits for that folder's run.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/EstruturaTabelas.h"
#include "db/KvSigilo.h"
#include "tests/support/KvPartidaTeste.h"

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
  EstruturaTabelasRede();
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();

  const QStringList selados{p.valor("select nfcecsc from empresa limit 1"),
                            p.valor("select farmaciasenha from empresa limit 1"),
                            p.valor("select ftpsenha from configcalimo limit 1"),
                            p.valor("select senhaftp from " + TabelaConfigMaquina),
                            p.valor("select emailsenha from vendedor")};
  const QStringList claros{"CSC-EM-CLARO", "farma-1", "ftp-claro", "ftp-estacao", "mail-claro"};
  for (int i = 0; i < selados.size(); ++i) {
    EXPECT_TRUE(selados[i].startsWith(u"KV2:")) << selados[i].toStdString();
    EXPECT_EQ(LeSegredo(selados[i]), claros[i]);
  }
  // Empty stays empty; another folder's value stays for that folder's run.
  EXPECT_EQ(p.valor("select smtpsenha from configcalimo limit 1"), QString());
  EXPECT_EQ(p.valor("select senharede from vendedor"), deOutraPasta);
  EXPECT_EQ(p.amb.log().filter(QStringLiteral("5 segredo(s) selado(s)")).size(), 1) << p.amb.log().join(u'\n').toStdString();

  // Once: a second run changes nothing.
  const SelagemSegredos r = SelaSegredosAntigos();
  EXPECT_EQ(r.Selados, 0);
  EXPECT_EQ(r.DeOutraPasta, 1);
  EXPECT_EQ(p.valor("select nfcecsc from empresa limit 1"), selados[0]);
}

}  // namespace
