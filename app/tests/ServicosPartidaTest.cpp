// The services the program installs at start, on a whole schema: the tax-burden
// table of a state fetched from the update server (an HTTP server of the test's
// own), kept only when it reads as a table.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "app/ServicosPartida.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "app/core/FrmVariaveis.h"
#include "db/GenericoDb.h"
#include "platform/KvArquivos.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvServidorArquivosTeste.h"

namespace {

QByteArray le(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& arquivo, const QByteArray& conteudo) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(conteudo);
}

// The program's own values the schema module asks for are those of the moment it
// asks: the workstation number and the network and workstation option catalogues.
TEST(ServicosPartida, ValoresDoProgramaLidosQuandoPedidos) {
  kvtest::Partida p;
  kvtest::GuardaGlobal baixa(BaixaArquivoIBPTax);
  TGenericoDb modulo;
  InstalaServicosPartida(modulo);
  ASSERT_TRUE(modulo.CatalogoOpcoesRede && modulo.CatalogoOpcoesEstacao && modulo.NumeroDaEstacao);
  kvtest::ProgramaAoContrario contrario;
  EXPECT_EQ(modulo.NumeroDaEstacao(), u"zz");
  const QStringList catalogo{QStringLiteral("[Geral]<G>(Prova){provadoprograma}/T\\")};
  kvtest::GuardaGlobal base(Variaveis->ConfigBase, catalogo);
  EXPECT_EQ(modulo.CatalogoOpcoesRede(), catalogo);
  const QStringList daEstacao{QStringLiteral("[Local]<G>(Prova){provadaestacao}/F\\")};
  kvtest::GuardaGlobal local(Variaveis->ConfigBaseLocal, daEstacao);
  EXPECT_EQ(modulo.CatalogoOpcoesEstacao(), daEstacao);
}

TEST(ServicosPartida, TabelaIBPTaxBaixadaSoQuandoEhUmaTabela) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::GuardaGlobal baixa(BaixaArquivoIBPTax);
  InstalaServicosPartida(*p.modulo);
  ASSERT_TRUE(BaixaArquivoIBPTax);
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao,siglaestado,ativo) values ('LOJA','BA','S')");
  kvtest::ServidorArquivos srv(kvtest::ServidorArquivos::Http);
  ASSERT_TRUE(srv.ativo());
  const QString remoto = QStringLiteral("public/versao495/nfe/TabelaIBPTaxBA15.1.B.csv");
  const QString arquivo = ArquivoIBPTax(QStringLiteral("BA"));
  const QString temporario = QFileInfo(arquivo).absolutePath() + QStringLiteral("/~TabelaIBPTaxBA15.1.B.csv");
  const QByteArray cabecalho =
      "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
      "vigenciainicio;vigenciafim;chave;versao;fonte\n";
  const QByteArray vencida =
      cabecalho + "01012100;;0;Cavalos;4,20;6,15;18,00;0,00;01/01/2020;30/06/2020;A1;20.1.A;IBPT\n";
  const QByteArray nova = cabecalho + "01012100;;0;Cavalos;4,20;6,15;18,00;0,00;01/01/2026;30/06/2099;B2;26.1.A;IBPT\n";
  srv.escreve(remoto, nova);

  // Downloads off: nothing is asked.
  DefineServidorAtualizacao({});
  AtualizaArquivoIBPTax(QStringLiteral("BA"));
  EXPECT_FALSE(QFileInfo::exists(arquivo));

  ConfiguracaoAtualizacao c;
  c.Servidor.endereco = srv.endereco();
  DefineServidorAtualizacao(c);
  // An expired table is replaced by the server's, a leftover partial file ignored.
  grava(arquivo, vencida);
  grava(temporario, "pedaço de um download antigo");
  AtualizaArquivoIBPTax(QStringLiteral("BA"));
  EXPECT_EQ(le(arquivo), nova);
  EXPECT_FALSE(QFileInfo::exists(temporario));

  // What the server gives in its place (an error page) is no table: the old file stays.
  grava(arquivo, vencida);
  srv.escreve(remoto, "<html><body>Arquivo indisponível</body></html>");
  AtualizaArquivoIBPTax(QStringLiteral("BA"));
  EXPECT_EQ(le(arquivo), vencida);
  EXPECT_FALSE(QFileInfo::exists(temporario));

  // A table larger than the download's bound stops it: the old file stays, and
  // the same table within the bound replaces it.
  srv.escreve(remoto, nova);
  for (const qint64 limite : {qint64(nova.size() - 1), qint64(nova.size())}) {
    SCOPED_TRACE(limite);
    grava(arquivo, vencida);
    kvtest::GuardaGlobal pequeno(BaixaArquivoIBPTax, [limite](const QString& Pasta, const QString& Caminho,
                                                              const QString& Arquivo) {
      LimitesIBPTax l;
      l.Bytes = limite;
      return BaixaTabelaIBPTax(Pasta, Caminho, Arquivo, l);
    });
    AtualizaArquivoIBPTax(QStringLiteral("BA"));
    EXPECT_EQ(le(arquivo), limite < nova.size() ? vencida : nova);
    EXPECT_FALSE(QFileInfo::exists(temporario));
  }
  // A download that runs past its time stops the same way.
  grava(arquivo, vencida);
  kvtest::GuardaGlobal lento(BaixaArquivoIBPTax, [](const QString& Pasta, const QString& Caminho, const QString& Arquivo) {
    LimitesIBPTax l;
    l.Segundos = 60;
    l.Decorrido = [] { return qint64(61) * 1000; };
    return BaixaTabelaIBPTax(Pasta, Caminho, Arquivo, l);
  });
  AtualizaArquivoIBPTax(QStringLiteral("BA"));
  EXPECT_EQ(le(arquivo), vencida);
  EXPECT_FALSE(QFileInfo::exists(temporario));
  DefineServidorAtualizacao({});
}

}  // namespace
