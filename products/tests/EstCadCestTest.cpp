// The CEST table seeded from the program folder's script when the register's
// label is clicked: only an empty table, and only a script the download rule
// releases (its SHA-256 on the allowed list, or the user's "SIM" to its name
// and hash).
#include <QFile>
#include <QTemporaryDir>

#include "common/UntFuncoesGenericas_Atualizacao.h"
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
  struct Caso {
    const char* nome;
    bool permitido;
    const char* resposta;  // empty: no question
    bool roda;
  };
  const Caso casos[] = {
      {"hash na lista roda sem perguntar", true, "", true},
      {"fora da lista e recusado", false, "NAO", false},
      {"fora da lista e aceito", false, "SIM", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from tabcest");
    p.roteiro.limpa();
    ConfiguracaoAtualizacao conf;
    if (c.permitido) conf.Sha256Permitidos = {Sha256Arquivo(script())};
    DefineServidorAtualizacao(conf);
    if (*c.resposta) p.roteiro.responde(QString::fromLatin1(c.resposta));
    EXPECT_EQ(SemeiaTabelaCest(p.rede(), script()), c.roda);
    EXPECT_EQ(valor("select count(*) from tabcest"), c.roda ? "2" : "0");
    if (*c.resposta) {
      ASSERT_EQ(textos().size(), 1);
      EXPECT_TRUE(textos().value(0).contains(Sha256Arquivo(script())));
      EXPECT_TRUE(textos().value(0).contains("[tabcest.sql]"));
    } else {
      EXPECT_TRUE(textos().isEmpty());
    }
  }
  // A table that has rows is left as it is, and asks nothing.
  p.roteiro.limpa();
  DefineServidorAtualizacao({});
  EXPECT_FALSE(SemeiaTabelaCest(p.rede(), script()));
  EXPECT_EQ(valor("select count(*) from tabcest"), "2");
  EXPECT_TRUE(textos().isEmpty());
  // No script, nothing.
  p.executa("delete from tabcest");
  EXPECT_FALSE(SemeiaTabelaCest(p.rede(), pasta_.filePath("nenhum.sql")));
}

}  // namespace
}  // namespace kvtest
