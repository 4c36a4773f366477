// The CEST table seeded from the program folder's script when the register's
// label is clicked: only an empty table, and only a script whose SHA-256 is on
// the released list; the user's word runs no SQL.
#include <QFile>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Desvio.h"
#include "products/EstCadTeclas.h"
#include "products/tests/ProdutosTeste.h"

namespace kvtest {
namespace {

class EstCadCest : public ProdutosTeste {
protected:
  void SetUp() override {
    ProdutosTeste::SetUp();
    p.executa("delete from tabcest");
    QFile f(script());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("insert into tabcest (ncm,cest) values ('09011100','1700100');\n"
            "insert into tabcest (ncm,cest) values ('09011200','1700200');\n");
  }
  void TearDown() override {
    DefineServidorAtualizacao(antes_);
    ProdutosTeste::TearDown();
  }
  QString script() const { return pasta_.filePath("tabcest.sql"); }
  QTemporaryDir pasta_;
  const ConfiguracaoAtualizacao antes_ = ServidorAtualizacao();
};

TEST_F(EstCadCest, SoRodaOScriptLiberadoNaTabelaVazia) {
  const QString hash = Sha256Arquivo(script());
  for (const bool permitido : {true, false}) {
    SCOPED_TRACE(permitido);
    p.executa("delete from tabcest");
    p.roteiro.limpa();
    ConfiguracaoAtualizacao conf;
    if (permitido) conf.Sha256Permitidos = {hash};
    DefineServidorAtualizacao(conf);
    EXPECT_EQ(SemeiaTabelaCest(ApelidoLogado, p.rede(), script()), permitido);
    EXPECT_EQ(valor("select count(*) from tabcest"), permitido ? "2" : "0");
    if (permitido) {
      EXPECT_TRUE(textos().isEmpty());
    } else {
      // Nobody is asked: told, by the file's name and hash, that nothing of it ran.
      ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
      EXPECT_EQ(p.roteiro.ultima().tipo, QStringLiteral("ERRO"));
      EXPECT_TRUE(textos().value(0).contains(hash));
      EXPECT_TRUE(textos().value(0).contains("(tabcest.sql)"));
      EXPECT_TRUE(textos().value(0).contains("nada dele será executado nem gravado"));
    }
  }
  ConfiguracaoAtualizacao conf;
  conf.Sha256Permitidos = {hash};
  DefineServidorAtualizacao(conf);
  p.executa("delete from tabcest");
  ASSERT_TRUE(SemeiaTabelaCest(ApelidoLogado, p.rede(), script()));
  // A table that has rows is left as it is, and asks nothing.
  p.roteiro.limpa();
  DefineServidorAtualizacao({});
  EXPECT_FALSE(SemeiaTabelaCest(ApelidoLogado, p.rede(), script()));
  EXPECT_EQ(valor("select count(*) from tabcest"), "2");
  EXPECT_TRUE(textos().isEmpty());
  // No script, nothing.
  p.executa("delete from tabcest");
  EXPECT_FALSE(SemeiaTabelaCest(ApelidoLogado, p.rede(), pasta_.filePath("nenhum.sql")));
}

// The script run is the one whose hash was found on the list: one changed
// once released (here as the release is logged) runs nothing of the change.
TEST_F(EstCadCest, RodaOScriptCujoHashFoiConferido) {
  ConfiguracaoAtualizacao conf;
  conf.Sha256Permitidos = {Sha256Arquivo(script())};
  DefineServidorAtualizacao(conf);
  DefineDesvioMensagensThread([this](const QString& operacao, const QString&) {
    if (operacao != u"Download liberado") return;
    QFile f(script());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("insert into tabcest (ncm,cest) values ('99999999','9999999');\n");
  });
  const bool rodou = SemeiaTabelaCest(ApelidoLogado, p.rede(), script());
  DefineDesvioMensagensThread({});
  EXPECT_TRUE(rodou);
  EXPECT_EQ(valor("select group_concat(cest order by cest) from tabcest"), "1700100,1700200");
}

// A script larger than a script can be is not read: the user is told by its
// name, and nothing of it runs, released or not.
TEST_F(EstCadCest, ScriptGrandeDemaisNaoRodaEAvisa) {
  ConfiguracaoAtualizacao conf;
  conf.Sha256Permitidos = {Sha256Arquivo(script())};
  DefineServidorAtualizacao(conf);
  {
    QFile f(script());
    ASSERT_TRUE(f.resize(64 * 1024 * 1024 + 1));
  }
  EXPECT_FALSE(SemeiaTabelaCest(ApelidoLogado, p.rede(), script()));
  EXPECT_EQ(valor("select count(*) from tabcest"), "0");
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  EXPECT_EQ(p.roteiro.ultima().tipo, QStringLiteral("ERRO"));
  EXPECT_TRUE(textos().value(0).endsWith(QStringLiteral(", o arquivo (tabcest.sql) passa de 64 MB, o tamanho "
                                                        "máximo de um script: nada dele será executado nem gravado !!!")))
      << qPrintable(textos().value(0));
}

}  // namespace
}  // namespace kvtest
