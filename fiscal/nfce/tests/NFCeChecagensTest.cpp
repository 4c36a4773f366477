// The readiness check of a company and a sale for the NFC-e: every finding of a
// badly configured company and sale, one a line, in one message.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "fiscal/nfce/NFCeFluxo.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

using namespace kvtest::nfce;

namespace {

class NFCeChecagensTest : public NFCe {};

// The company's fiscal settings as the certificate window keeps them are the
// configuration: no section of the program's INI file is asked for.
TEST_F(NFCeChecagensTest, ConfiguracaoEmOrdemNaoAchaNada) {
  const QString numero = venda(401, QStringLiteral("DINHEIRO"));
  QFile::remove(ArquivoIniPrograma());
  QString achados;
  EXPECT_TRUE(VerificaConfiguracaoNFCe(QStringLiteral("LOJA"), numero, true, &achados)) << achados.toStdString();
  EXPECT_EQ(p.roteiro.textos(), QStringList());
}

TEST_F(NFCeChecagensTest, EmpresaEVendaMalConfiguradasListamCadaAchado) {
  const QString numero = venda(402, QStringLiteral("DINHEIRO"));
  QFile::remove(ArquivoIniPrograma());
  p.executa("delete from configfiscal");
  p.executa("update configgeral set caixacfopnfcecab='',cstipi='',cstpis='',cstcofins=''");
  p.executa("update empresa set NfceToken='',NfceCSC='',bairro='',telefone='',cep='' where descricao='LOJA'");
  p.executa("update cidade set cidadecodigo=''");
  p.executa("update pais set codigo='105'");
  p.executa(
      QStringLiteral("update venda set descontototal=1,natureza='1102',modelo='55' where numero='%1'").arg(numero));
  p.executa(QStringLiteral("update vendadet set natureza='1102',sittrib='',piscst='',cofcst='',icmssubstituicao=18 "
                           "where numero='%1' and codigo='0001'")
                .arg(numero));
  p.executa("update estoque set ncm='' where codigo='0001'");
  p.executa("update estoque set ncm='190531',cest='12345' where codigo='0002'");
  p.roteiro.responde(QStringLiteral("OK"));
  QString achados;
  EXPECT_FALSE(VerificaConfiguracaoNFCe(QStringLiteral("LOJA"), numero, true, &achados));
  const QStringList linhas = achados.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  const QStringList esperadas = {
      "O sistema não foi configurado para emissão de nota",
      "O campo CFOP padrão na venda deve ser preenchido na configuração !!!",
      "O campo CST IPI padrão na venda deve ser preenchido na configuração !!!",
      "O campo CST COFINS padrão na venda deve ser preenchido na configuração !!!",
      "O campo ID CSC NFCe não está preenchido na tabela da empresa[LOJA] !!!",
      "O campo CSC NFCe não está preenchido na tabela de empresa[LOJA] !!!",
      "O campo BAIRRO não está preenchido na tabela de empresa[LOJA] !!!",
      "O campo TELEFONE não está preenchido na tabela de empresa[LOJA] !!!",
      "O campo CEP não está preenchido na tabela de empresa[LOJA] !!!",
      "código da Cidade [Sao Paulo] associdada a empresa [LOJA], não encontrada na tabela de cidades !!!",
      " O código para Brasil deve ser [01058] e está preenchido [105] na tabela de país !!!",
      "A NFCe não comtempla desconto no total!",
      "A natureza de operação escolhida no cabeçalho foi definida errada [1102]",
      "O modelo para a nota está errado verifique 55, somente 65 !",
      "A natureza de operação escolhida para o item [0001]foi definida errada [1102]",
      "O código CST/CSOSN para o item [0001] está vazio, o mesmo deve ser preenchido!",
      "O código CST do pis para o item [0001] está vazio",
      "O código CST do Cofins para o item [0001] está vazio",
      "O item [0001] está com alíquota de ICMS ST, o que não é permitido para NFCe",
      "O item [LOJA 0001] está sem o código NCM/NBS no cadastro de estoque, deve ser preenchido !!!",
      "O ítem [LOJA 0002] está com o código NCM/NBS no cadastro de estoque diferente do tamanho permitido",
      "O item [0002] está com o código CEST no cadastro de estoque diferente do tamanho 7 permitido !!!",
  };
  ASSERT_EQ(linhas.size(), esperadas.size()) << achados.toStdString();
  for (int i = 0; i < linhas.size(); ++i) EXPECT_TRUE(linhas[i].startsWith(esperadas[i])) << linhas[i].toStdString();
  ASSERT_EQ(p.roteiro.textos().size(), 1);
  EXPECT_TRUE(p.roteiro.textos()[0].startsWith(
      QStringLiteral("ana, foi encontrado inconsistências no movimento de número[%1] e empresa[LOJA]").arg(numero)));
}

// A DAV lives among the service orders: its header and items are checked as a
// sale's and a service order's are. Its movement was looked for nowhere, and a
// DAV with an entry operation, a discount on its total and an item under ICMS ST
// passed the check for the note.
TEST_F(NFCeChecagensTest, MovimentoChecadoNaSuaTabela) {
  const struct {
    int n;
    const char* numero;  // empty: the sale itself
    const char* tabela;
  } casos[] = {{410, "", "venda"}, {411, "DAV0000000411", "os"}, {412, "OS-00000412/a0", "os"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela + std::string(" ") + c.numero);
    QString numero = venda(c.n, QStringLiteral("DINHEIRO"));
    if (*c.numero) {
      paraOs(numero, QLatin1String(c.numero));
      numero = QLatin1String(c.numero);
    }
    const QString tabela = QLatin1String(c.tabela);
    p.executa(QStringLiteral("update %1 set natureza='1102',descontototal=1 where numero=%2")
                  .arg(tabela, EntreAspas(numero)));
    p.executa(QStringLiteral("update %1det set natureza='1202',icmssubstituicao=18 where numero=%2 and codigo='0001'")
                  .arg(tabela, EntreAspas(numero)));
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("OK"));
    QString achados;
    EXPECT_FALSE(VerificaConfiguracaoNFCe(QStringLiteral("LOJA"), numero, true, &achados));
    for (const char* esperado : {"A NFCe não comtempla desconto no total!",
                                 "A natureza de operação escolhida no cabeçalho foi definida errada [1102]",
                                 "A natureza de operação escolhida para o item [0001]foi definida errada [1202]",
                                 "O item [0001] está com alíquota de ICMS ST"})
      EXPECT_TRUE(achados.contains(QString::fromUtf8(esperado))) << esperado << "\n" << achados.toStdString();
  }
}

// The company's city is taken within its state, as the note takes its code: a
// row of the name in another state is no code for the note, and one without
// code in another state does not hide the state's own.
TEST_F(NFCeChecagensTest, CodigoDaCidadeDaEmpresaDentroDoEstado) {
  const QString numero = venda(403, QStringLiteral("DINHEIRO"));
  QFile::remove(ArquivoIniPrograma());
  const QString achado =
      QStringLiteral("código da Cidade [Sao Paulo] associdada a empresa [LOJA], não encontrada na tabela de cidades !!!");
  struct Caso {
    const char* cidades;  // the rows of the name, in their order
    bool acha;
  } casos[] = {
      {"('Sao Paulo','2211001')", true},                      // only another state's code
      {"('Sao Paulo',''),('Sao Paulo','3550308')", false},     // another state's row without code first
      {"('Sao Paulo','2211001'),('Sao Paulo','3550308')", false},
  };
  for (const Caso& c : casos) {
    p.executa("delete from cidade where cidade='Sao Paulo'");
    p.executa(QStringLiteral("insert into cidade (cidade,cidadecodigo) values %1").arg(QString::fromLatin1(c.cidades)));
    p.roteiro.limpa();
    if (c.acha) p.roteiro.responde(QStringLiteral("OK"));
    QString achados;
    EXPECT_EQ(VerificaConfiguracaoNFCe(QStringLiteral("LOJA"), numero, true, &achados), !c.acha) << c.cidades;
    EXPECT_EQ(achados.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).contains(achado), c.acha)
        << c.cidades << " " << achados.toStdString();
  }
}

// The program's INI file is also the server-address file: the server line, the
// local server's port, comments and what other parts of the program keep there
// survive a save of the NFC-e settings, byte for byte outside the keys written.
TEST_F(NFCeChecagensTest, SalvarConfiguracaoGuardaOQueNaoEscreve) {
  const QByteArray antes =
      "SERVIDOR IP192.168.0.10\nPORTA=3307\n; anotado pelo suporte\n[Outra]\nchave=valor\nZeta = 1\n\n"
      "[Geral]\n# caminho antigo\nPathSalvar = /antigo\nExtra=9\n";
  const QString ini = ArquivoIniPrograma();
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(antes);
  }
  const QString numero = venda(403, QStringLiteral("DINHEIRO"));
  QString achados;

  nfcetela::FluxoNFCe c;
  c.Empresa = QStringLiteral("LOJA");
  c.Config.PathSalvar = QStringLiteral("/novo");
  ASSERT_TRUE(c.GravarConfiguracao());
  const QByteArray depois = lerArquivo(ini).toUtf8();
  EXPECT_TRUE(depois.startsWith(
      "SERVIDOR IP192.168.0.10\nPORTA=3307\n; anotado pelo suporte\n[Outra]\nchave=valor\nZeta = 1\n\n"
      "[Geral]\n# caminho antigo\nPathSalvar = /novo\nExtra=9\nSalvar=1\n\n[Proxy]\nHost=\n"))
      << depois.toStdString();
  EXPECT_FALSE(depois.contains('\r'));  // the file's own line ends
  EXPECT_TRUE(depois.endsWith("envianumpedido=0\n")) << depois.toStdString();
  EXPECT_TRUE(depois.contains("\n[LOJA]\n"));

  // Saved again with nothing changed: the same bytes.
  ASSERT_TRUE(c.GravarConfiguracao());
  EXPECT_EQ(lerArquivo(ini).toUtf8(), depois);

  // A write that fails half-way (the process may write no file past 16 bytes)
  // leaves the old file whole and is told.
  c.Config.PathSalvar = QStringLiteral("/outro");
  p.roteiro.responde(QStringLiteral("OK"));
  rlimit antigo{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antigo), 0);
  const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit curto = antigo;
  curto.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &curto), 0);
  const bool gravou = c.GravarConfiguracao();
  setrlimit(RLIMIT_FSIZE, &antigo);
  std::signal(SIGXFSZ, sinal);
  EXPECT_FALSE(gravou);
  EXPECT_EQ(lerArquivo(ini).toUtf8(), depois);
  EXPECT_TRUE(p.roteiro.textos().constLast().startsWith(QStringLiteral("Não foi possível gravar a configuração")));
  QFile::remove(ini);
}

// The items' tax data are taken from the product's register for the
// movement's own items: a DAV's and a service order's are in osdet. They were
// looked for among the sales' items only, so a service order's item kept its
// empty CST and old rate, and the readiness check then refused the note.
TEST_F(NFCeChecagensTest, AjusteFiscalNosItensDoProprioMovimento) {
  const struct {
    int n;
    const char* numero;  // empty: the sale itself
    const char* tabela;
  } casos[] = {{440, "", "venda"}, {441, "DAV0000000441", "os"}, {442, "OS-00000442/a0", "os"}};
  p.executa("update estoque set tributaria='0102',tributariaconsumidor='',icms=7,reducaobase=0 where codigo='0001'");
  p.executa("delete from tributo where codigo='0102'");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela + std::string(" ") + c.numero);
    QString numero = venda(c.n, QStringLiteral("DINHEIRO"));
    if (*c.numero) {
      paraOs(numero, QLatin1String(c.numero));
      numero = QLatin1String(c.numero);
    }
    const QString itens = QLatin1String(c.tabela) + QStringLiteral("det");
    p.executa(QStringLiteral("update %1 set sittrib='',icms=18 where numero=%2 and codigo='0001'")
                  .arg(itens, EntreAspas(numero)));
    ExecutaLancamento([&] { AjustaFiscalItensVenda(QStringLiteral("LOJA"), numero); });
    EXPECT_EQ(p.valor(QStringLiteral("select concat(sittrib,'|',round(icms,2)) from %1 where numero=%2 and "
                                     "codigo='0001'")
                          .arg(itens, EntreAspas(numero))),
              QStringLiteral("0102|7.00"));
  }
}

// The note's adjustment of a sale's items fills a product's short NCM with the
// company's default. 12 types the product's own NCM after a0 read it and
// before a0's write: 12's stays; a product still short takes the default.
TEST_F(NFCeChecagensTest, NcmPadraoPoupaONcmDigitadoEmOutraEstacao) {
  const QString numero = venda(430, QStringLiteral("DINHEIRO"), 2);
  p.executa("update estoque set ncm='1905' where codigo in ('0001','0002')");
  kvtest::DuasEstacoes e(p.amb);
  {
    kvtest::AntesDoComando meio([](const QString& Sql) { return Sql.startsWith(QStringLiteral("update estoque set ncm")); },
                                [&] { e.B.executa("update estoque set ncm='85171231' where codigo='0001'"); });
    ExecutaLancamento([&] { AjustaFiscalItensVenda(QStringLiteral("LOJA"), numero); });
    EXPECT_TRUE(meio.disparou());
  }
  EXPECT_EQ(p.valor("select group_concat(codigo,':',ncm order by codigo) from estoque where codigo in ('0001','0002')"),
            QStringLiteral("0001:85171231,0002:22021000"));
}

// 12 makes the product a service after a0 read it as a product with a short
// NCM: the service takes no default NCM; the other product, still one, does.
TEST_F(NFCeChecagensTest, NcmPadraoNaoVaiAoProdutoFeitoServicoEmOutraEstacao) {
  const QString numero = venda(430, QStringLiteral("DINHEIRO"), 2);
  p.executa("update estoque set ncm='1905' where codigo in ('0001','0002')");
  kvtest::DuasEstacoes e(p.amb);
  {
    kvtest::AntesDoComando meio([](const QString& Sql) { return Sql.startsWith(QStringLiteral("update estoque set ncm")); },
                                [&] { e.B.executa("update estoque set tipoproduto='Serviço' where codigo='0001'"); });
    ExecutaLancamento([&] { AjustaFiscalItensVenda(QStringLiteral("LOJA"), numero); });
    EXPECT_TRUE(meio.disparou());
  }
  EXPECT_EQ(p.valor("select group_concat(codigo,':',ncm order by codigo) from estoque where codigo in ('0001','0002')"),
            QStringLiteral("0001:1905,0002:22021000"));
}

}  // namespace
