// The readiness check before an item enters a SAT sale.
#include "fiscal/sat/SatProntidao.h"

#include "app/core/SessaoCaixa.h"
#include "fiscal/sat/tests/SatCaixaTeste.h"

namespace kvtest::sat {
namespace {

class SatProntidao : public SatCaixa {
protected:
  void SetUp() override {
    SatCaixa::SetUp();
    restaura();
    DefineAberturaConfiguracaoSat([this](const QString& e) { aberturas << e; });
  }
  // A product, a company and settings that pass.
  void restaura() {
    emitircfesatfinalvenda = true;
    modelodocfiscalcx = QStringLiteral("sat-cfe");
    CaixaCfopNfcecab = QStringLiteral("5102");
    p.executa("update estoque set tributaria='0102',natureza='5102',ncm='22021000',piscst='49',cofcst='49'");
    p.executa("update empresa set cnpj='11.222.333/0001-81',siglaestado='SP'");
    escreveConfiguracao();
  }
  void TearDown() override {
    DefineAberturaConfiguracaoSat({});
    SatCaixa::TearDown();
  }
  // The check of product 0001, with the message it showed (empty when none).
  std::pair<bool, QString> verifica() {
    p.roteiro.limpa();
    const bool r = cfesat::VerificaSatPronto(QStringLiteral("LOJA"), QStringLiteral("0001"));
    return {r, p.roteiro.textos().value(0)};
  }
  QStringList aberturas;
};

TEST_F(SatProntidao, ProdutoCompletoPassaENaoUsadoNemLe) {
  EXPECT_EQ(verifica(), std::make_pair(true, QString()));
  modelodocfiscalcx = QStringLiteral("NFC-E");
  emitircfesatfinalvenda = false;
  p.executa("delete from estoque");
  EXPECT_EQ(verifica(), std::make_pair(true, QString()));
}

TEST_F(SatProntidao, RecusasPelasChecagens) {
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    const char* trecho;
  };
  const Caso casos[] = {
      {"sem cofins", [&] { p.executa("update estoque set cofcst=''"); }, "código tributário do Cofins preenchido"},
      {"sem pis", [&] { p.executa("update estoque set piscst=''"); }, "código tributário do Pis preenchido"},
      {"sem ncm", [&] { p.executa("update estoque set ncm=''"); }, "código NCM preenchido"},
      {"sem natureza nem padrão",
       [&] {
         p.executa("update estoque set natureza=''");
         CaixaCfopNfcecab.clear();
       },
       "definado a natureza da operação"},
      {"natureza de entrada", [&] { p.executa("update estoque set natureza='1102'"); }, "foi definida errada [1102]"},
      {"padrão com vírgula", [&] { CaixaCfopNfcecab = QStringLiteral(",102"); }, "padrão escolhida na configuração"},
      {"empresa sem cnpj e uf", [&] { p.executa("update empresa set cnpj='',siglaestado=''"); },
       "compo(s):  uf, cnpj"},
      {"caixa zero e regime",
       [&] {
         p.executa("update estoque set tributaria='000'");
         escreveConfiguracao(1, QStringLiteral("NumeroCaixa=0\r\n"));
       },
       "configuração do SAT:  número do caixa\r\n código tributário[000] no cadastro do item é normal porém no SAT "
       "está configurado para Simples nacional"},
      {"normal com código do simples",
       [&] {
         QFile f(ArquivoConfiguracaoSat());
         ASSERT_TRUE(f.open(QIODevice::Append));
         f.write("[LOJA]\r\nRegTributario=1\r\n");
       },
       "configuração do SAT: \r\n código tributário[0102] no cadastro do item é para Regime Simples porém no SAT está "
       "configurado para Normal"},
      {"modelo errado", [&] { modelodocfiscalcx = QStringLiteral("NFC-E"); }, "modelo de documento errado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    restaura();
    c.prepara();
    const auto [ok, texto] = verifica();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("ana, "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.trecho))) << texto.toStdString();
  }
}

TEST_F(SatProntidao, SemArquivoPerguntaEAbreAConfiguracao) {
  QFile::remove(ArquivoConfiguracaoSat());
  p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(cfesat::VerificaSatPronto(QStringLiteral("LOJA"), QStringLiteral("0001")));
  EXPECT_TRUE(aberturas.isEmpty());
  p.roteiro.responde(QStringLiteral("SIM"));
  EXPECT_FALSE(cfesat::VerificaSatPronto(QStringLiteral("LOJA"), QStringLiteral("0001")));
  EXPECT_EQ(aberturas, QStringList{QStringLiteral("LOJA")});
  EXPECT_TRUE(p.roteiro.textos().value(1).endsWith(QStringLiteral("Deseja configurar o CFe-SAT")));
}

// The till's form reads its session: the program's settings say no SAT is used
// (the program's form passes without reading), the session's ask for it with no
// default CFOP, so the product without a nature of operation is refused, in the
// session's user's name.
TEST_F(SatProntidao, FormaDaSessaoSegueASessao) {
  p.executa("update estoque set natureza=''");
  emitircfesatfinalvenda = false;
  modelodocfiscalcx = QStringLiteral("NFC-E");
  SessaoCaixa s;
  s.Login.Apelido = QStringLiteral("bia");
  s.Empresa = QStringLiteral("LOJA");
  s.Rede = kvrede::rede();
  s.Config.emitircfesatfinalvenda = true;
  s.Config.modelodocfiscalcx = QStringLiteral("SAT-CFE");
  EXPECT_EQ(verifica(), std::make_pair(true, QString()));
  p.roteiro.limpa();
  EXPECT_FALSE(cfesat::VerificaSatPronto(s, QStringLiteral("0001")));
  const QString texto = p.roteiro.textos().value(0);
  EXPECT_TRUE(texto.startsWith(QStringLiteral("bia, para emissão do CFe-SAT e necessário que seja definado a natureza"))) << texto.toStdString();
  // The session's default CFOP lets it pass, the program's does not count.
  s.Config.CaixaCfopNfcecab = QStringLiteral("5102");
  CaixaCfopNfcecab.clear();
  p.roteiro.limpa();
  EXPECT_TRUE(cfesat::VerificaSatPronto(s, QStringLiteral("0001")));
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
}

// The company's row is read on the session's connection: on that link alone (a
// temporary table of its own) the company lacks its CNPJ and state, on the
// program's it has them. The session's form refuses, the program's passes.
TEST_F(SatProntidao, EmitenteLidoNaConexaoDaSessao) {
  TZConnection outra;
  outra.Assign(*kvrede::rede());
  outra.Connect();
  outra.ExecuteDirect(QStringLiteral("create temporary table empresasessao select * from empresa"));
  outra.ExecuteDirect(QStringLiteral("update empresasessao set cnpj='',siglaestado=''"));
  outra.ExecuteDirect(QStringLiteral("create temporary table empresa like empresasessao"));
  outra.ExecuteDirect(QStringLiteral("insert into empresa select * from empresasessao"));
  SessaoCaixa s;
  s.Login.Apelido = QStringLiteral("bia");
  s.Empresa = QStringLiteral("LOJA");
  s.Rede = &outra;
  s.Config.emitircfesatfinalvenda = true;
  s.Config.modelodocfiscalcx = QStringLiteral("SAT-CFE");
  s.Config.CaixaCfopNfcecab = QStringLiteral("5102");
  EXPECT_EQ(verifica(), std::make_pair(true, QString()));
  p.roteiro.limpa();
  EXPECT_FALSE(cfesat::VerificaSatPronto(s, QStringLiteral("0001")));
  EXPECT_EQ(p.roteiro.textos().value(0),
            QStringLiteral("bia, para continuar falta preencher o(s) seguinte(s) compo(s):  uf, cnpj"));
  outra.Disconnect();
}

}  // namespace
}  // namespace kvtest::sat
