// The entry rules of the product's fields and its calculated fields.
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "products/tests/ProdutosTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

TEST(PrecoPelaMargem, MargemSobreOMaiorCustoComOuSemIpi) {
  EXPECT_DOUBLE_EQ(TEstoqueArquivos::PrecoPelaMargem(10, 8, 50, 10, false), 15.00);
  EXPECT_DOUBLE_EQ(TEstoqueArquivos::PrecoPelaMargem(10, 8, 50, 10, true), 20.00);
  EXPECT_DOUBLE_EQ(TEstoqueArquivos::PrecoPelaMargem(8, 10, 50, 0, false), 15.00);
  EXPECT_DOUBLE_EQ(TEstoqueArquivos::MargemSobre(12, 10), 20.00);
  EXPECT_DOUBLE_EQ(TEstoqueArquivos::MargemSobre(10, 3), 233.33);
}

class CamposProduto : public ProdutosTeste {
protected:
  void SetUp() override {
    ProdutosTeste::SetUp();
    produtos({"LOJA:00001|precocusto=10,precocompra=8,precovenda=14,saldo=3,ipi=10"});
    abre("select * from estoque");
    tela.pagina = "PgComplemento";
  }
  TField* f(const char* c) const { return modulo->Estoque.FieldByName(c); }
  void digita(const char* c, const QString& t) {
    semAborto([&] { f(c)->SetText(t); });
  }
  GuardaGlobal direitos{kvtest::DireitosDoLogado()};
};

TEST_F(CamposProduto, MargemDigitadaDaOPrecoDeVenda) {
  modulo->Estoque.Edit();
  digita("MARGEMLUCRO", "50");
  EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), 15.00);
  modulo->Config.LucroIpi = true;
  digita("MARGEMLUCRO", "50");
  EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), 20.00);
  // On another page the margin is kept but the price is not recomputed.
  tela.pagina = "PgFiscal";
  digita("MARGEMLUCRO", "10");
  EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), 20.00);
  digita("MARGEMLUCROREVENDA", "30");
  EXPECT_DOUBLE_EQ(f("PRECOREVENDA")->AsFloat(), 13.00);
}

// The minimum price and the margins, whose rules hand the typed text on, read it
// as every number field does: "1.000" is a thousand (it was stored as 1) and a
// text that is no number is refused naming the field, the field and the price
// it moves kept as they were (a lone "," emptied the margin).
TEST_F(CamposProduto, PrecoMinimoEMargensLeemODigitadoComoNumero) {
  const struct {
    const char* campo;
    const char* texto;
    double valor;  // afterwards; < 0: refused, the field keeps 7
  } casos[] = {
      {"PRECOMINIMO", "1.000", 1000},       {"PRECOMINIMO", "1.234,5", 1234.5},
      {"PRECOMINIMO", ",", -1},             {"PRECOMINIMO", "1,234.56", -1},
      {"MARGEMLUCRO", "1.000", 1000},       {"MARGEMLUCRO", "-", -1},
      {"MARGEMLUCROREVENDA", "1.000", 1000}, {"MARGEMLUCROREVENDA", ",", -1},
  };
  modulo->Estoque.Edit();
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
    f(c.campo)->SetAsFloat(7);
    const double venda = f("PRECOVENDA")->AsFloat(), revenda = f("PRECOREVENDA")->AsFloat();
    if (c.valor >= 0) {
      digita(c.campo, QString::fromUtf8(c.texto));
      EXPECT_DOUBLE_EQ(f(c.campo)->AsFloat(), c.valor);
      continue;
    }
    try {
      f(c.campo)->SetText(QString::fromUtf8(c.texto));
      ADD_FAILURE() << "aceito: " << f(c.campo)->AsString().toStdString();
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"válido para o campo " + f(c.campo)->DisplayLabel()))
          << e.what();
    }
    EXPECT_DOUBLE_EQ(f(c.campo)->AsFloat(), 7);
    EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), venda);
    EXPECT_DOUBLE_EQ(f("PRECOREVENDA")->AsFloat(), revenda);
  }
  modulo->Estoque.Cancel();
}

// The margin price is the exact amount rounded once to the cent, half a cent
// up: 50 % over 1,03 is 1,55 and 35 % over 10,10 is 13,64 (with 1 % of IPI under
// "EstoqueLucroIpi", 13,99), where the double (1,5449..., 13,6349...) gave 1,54
// and 13,63.
TEST_F(CamposProduto, PrecoDaMargemArredondadoNoValorExato) {
  const struct {
    double custo, ipi;
    bool lucroIpi;
    const char* margem;
    double preco;
  } casos[] = {{1.03, 0, false, "50", 1.55},
               {10.10, 0, false, "35", 13.64},
               {10.10, 1, true, "35", 13.99},
               {2.30, 10, true, "35", 6.61},
               {10, 10, false, "50", 15.00}};
  modulo->Estoque.Edit();
  f("PRECOCOMPRA")->SetAsFloat(0);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.margem + std::string(" sobre ") + std::to_string(c.custo));
    f("PRECOCUSTO")->SetAsFloat(c.custo);
    f("IPI")->SetAsFloat(c.ipi);
    modulo->Config.LucroIpi = c.lucroIpi;
    digita("MARGEMLUCRO", c.margem);
    EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), c.preco);
  }
  modulo->Estoque.Cancel();
}

TEST_F(CamposProduto, PrecoDeVendaPedeDireitoNaEdicaoERecalculaAMargem) {
  modulo->Estoque.Edit();
  digita("PRECOVENDA", "12");
  EXPECT_EQ(textos(), QStringList({"Ana você não tem direito a alterar esse campo !!!"}));
  EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), 14);
  EXPECT_FALSE(modulo->Mudou.Venda);

  kvtest::DireitosDoLogado() << "estalterarpreco";
  modulo->DefineSessao(SessaoDoPrograma());  // the module reads its session's rights
  p.roteiro.limpa();
  p.roteiro.responde("SIM");
  digita("PRECOVENDA", "12");
  EXPECT_EQ(textos(), QStringList({"Ana, deseja que recalcule o valor da margem de lucro ? "}));
  EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), 12);
  EXPECT_DOUBLE_EQ(f("MARGEMLUCRO")->AsFloat(), 20.00);
  EXPECT_DOUBLE_EQ(f("precovendaantigo")->AsFloat(), 14);
  EXPECT_TRUE(modulo->Mudou.Venda);
  // The cost needs its own right as well.
  p.roteiro.limpa();
  digita("PRECOCUSTO", "11");
  EXPECT_EQ(textos(), QStringList({"Ana você não tem direito a alterar esse campo !!!"}));
  modulo->Estoque.Cancel();
  EXPECT_FALSE(modulo->Mudou.Venda);

  // A new product needs no right.
  kvtest::DireitosDoLogado().clear();
  modulo->Estoque.BeforeInsert = {};
  modulo->Estoque.Append();
  p.roteiro.limpa();
  digita("PRECOVENDA", "9");
  EXPECT_TRUE(textos().isEmpty());
  EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), 9);
}

// A price in another form is refused naming the field's caption; nothing changes.
TEST_F(CamposProduto, PrecoNumOutroFormatoERecusado) {
  modulo->Estoque.BeforeInsert = {};
  modulo->Estoque.Append();
  f("PRECOVENDA")->SetDisplayLabel("R$ Venda");  // as the screen names it
  const struct {
    const char* texto;
    const char* mensagem;
  } casos[] = {
      {"1,234.56", "Ana, o campo [R$ Venda] tem os separadores em ordem trocada, digite como 1.234,56 !!!"},
      {"1e3", "Ana, o campo [R$ Venda] não aceita número em notação exponencial, digite todos os algarismos !!!"},
      {"12,345678", "Ana, o campo [R$ Venda] aceita no máximo 4 casas decimais !!!"},
      {"abc", "Ana, o campo [R$ Venda] não é um número válido !!!"},
  };
  digita("PRECOVENDA", "1.234,56");
  EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), 1234.56);
  for (const auto& c : casos) {
    p.roteiro.limpa();
    digita("PRECOVENDA", QString::fromUtf8(c.texto));
    EXPECT_EQ(textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.texto;
    EXPECT_DOUBLE_EQ(f("PRECOVENDA")->AsFloat(), 1234.56) << c.texto;
  }
  modulo->Estoque.Cancel();
}

TEST_F(CamposProduto, DesativarComSaldoPedeSupervisor) {
  QStringList pedidos;
  bool libera = false;
  DefineLiberacaoSupervisor(
      [&](const QString& Titulo, const QString& Direito, const QString&, quint8, int, double, const QString& Detalhe) {
        pedidos << Titulo + "|" + Direito + "|" + Detalhe;
        return libera;
      });
  modulo->Estoque.Edit();
  digita("ativo", "n");
  EXPECT_EQ(f("ativo")->AsString(), "S");
  EXPECT_EQ(pedidos, QStringList({"Produto Desativado|Supervisor|Foi Desativado produto [00001] saldo = 3"}));
  EXPECT_EQ(textos(), QStringList({"Ana, só é possível Desativar um Produto com o Saldo Zerado !!!"}));
  libera = true;
  digita("ativo", "n");
  EXPECT_EQ(f("ativo")->AsString(), "N");
  // With no balance nobody is asked.
  f("SALDO")->SetAsFloat(0);
  digita("ativo", "s");
  digita("ativo", "N");
  EXPECT_EQ(f("ativo")->AsString(), "N");
  EXPECT_EQ(pedidos.size(), 2);
  DefineLiberacaoSupervisor({});
}

TEST_F(CamposProduto, MinimoComissaoEProtegidos) {
  GuardaGlobal menor{PercentualMenorPreco, 10.0};
  kvtest::DireitosDoLogado() << "estalterarpreco"
                           << "estalterarprecocusto";
  modulo->DefineSessao(SessaoDoPrograma());  // the module reads its session's rights
  modulo->Estoque.Edit();
  p.roteiro.responde("NAO");
  digita("PRECOCUSTO", "20");
  EXPECT_DOUBLE_EQ(f("PRECOMINIMO")->AsFloat(), 22);
  EXPECT_DOUBLE_EQ(f("precocustoantigo")->AsFloat(), 10);
  digita("COMISSAOPRODUTO", "5");
  digita("COMISSAOVALORPRODUTO", "2,50");
  EXPECT_TRUE(f("COMISSAOPRODUTO")->IsNull());
  EXPECT_DOUBLE_EQ(f("COMISSAOVALORPRODUTO")->AsFloat(), 2.5);
  // The commission is read as the shop writes it: "7.5" is 7,5 %, never 75 %, and
  // what is no number is refused naming the field, the value kept.
  digita("COMISSAOPRODUTO", "7.5");
  EXPECT_DOUBLE_EQ(f("COMISSAOPRODUTO")->AsFloat(), 7.5);
  EXPECT_TRUE(f("COMISSAOVALORPRODUTO")->IsNull());
  p.roteiro.limpa();
  digita("COMISSAOPRODUTO", "7.5.1");
  EXPECT_DOUBLE_EQ(f("COMISSAOPRODUTO")->AsFloat(), 7.5);
  ASSERT_EQ(textos().size(), 1);
  EXPECT_TRUE(textos()[0].contains("ponto fora do lugar")) << textos()[0].toStdString();
  p.roteiro.limpa();
  digita("SALDO", "99");
  digita("precovendaantigo", "1");
  EXPECT_DOUBLE_EQ(f("SALDO")->AsFloat(), 3);
  EXPECT_EQ(textos().size(), 2);
  EXPECT_TRUE(textos().value(1).endsWith("os campos em cinza não podem ser clterados !!!"));
  digita("unidade", "cx'");
  EXPECT_EQ(f("unidade")->AsString(), "CX");
  // Dates: an empty mask clears the expiry date; a wrong promotion date is refused.
  p.roteiro.limpa();
  digita("VALIDADE", "31/12/2030");
  EXPECT_FALSE(f("VALIDADE")->IsNull());
  digita("VALIDADE", "  /  /  ");
  EXPECT_TRUE(f("VALIDADE")->IsNull());
  digita("VALIDADE", "99/99/99");
  EXPECT_TRUE(f("VALIDADE")->IsNull());
  digita("promocaoinicio", "32/01/2030 10:00");
  EXPECT_TRUE(f("promocaoinicio")->IsNull());
  EXPECT_EQ(textos(), QStringList({"Data Invalida !!!", "Ana, data hora inválida !!!"}));
  modulo->Estoque.Cancel();
}

// Typing an ICMS rate stores the rate only: whether the product is charged ICMS
// stays the box the user ticks, in either regime.
TEST_F(CamposProduto, AliquotaDeIcmsDigitadaNaoMarcaACobranca) {
  struct Caso {
    const char* simples;
    const char* digitado;
    const char* cobra;
    const char* cobraSN;
  };
  for (const Caso c : {Caso{"", "18", "F", "F"}, Caso{"0102", "18", "F", "F"}, Caso{"", "0", "F", "F"}}) {
    modulo->Estoque.Edit();
    f("cobraricms")->SetAsString("F");
    f("cobraricmssn")->SetAsString("F");
    f("tributariasimples")->SetAsString(QString::fromLatin1(c.simples));
    digita("icms", QString::fromLatin1(c.digitado));
    EXPECT_EQ(f("cobraricms")->AsString(), c.cobra) << c.simples << c.digitado;
    EXPECT_EQ(f("cobraricmssn")->AsString(), c.cobraSN) << c.simples << c.digitado;
    modulo->Estoque.Cancel();
  }
}

TEST_F(CamposProduto, CamposCalculados) {
  p.executa("delete from tributo");
  p.executa("insert into tributo (empresa,codigo,descricao) values ('OUTRA','40','ISENTA'),('LOJA','00','TRIBUTADA')");
  p.executa("update estoque set tributaria='00',tributariaconsumidor='40',icms=18");
  tela.pagina = "PgImposto";
  abre("select * from estoque");
  EXPECT_EQ(f("margemreal")->AsString(), "40,00");
  EXPECT_EQ(f("tributodescricao")->AsString(), "TRIBUTADA");
  EXPECT_EQ(f("tributodescricaoconsumidor")->AsString(), "ISENTA");
  EXPECT_DOUBLE_EQ(f("RsImpIcms")->AsFloat(), 2.52);
}

TEST_F(CamposProduto, DuasEstacoesComOMesmoCodigoSugerido) {
  GuardaGlobal sugere{estoquesugerircodigo, true};
  TelaEstoqueTeste outraTela;
  TEstoqueArquivos outra(SessaoDoPrograma(), &outraTela, ServicosEstoque{AtualizaCustoKitPrima, DescricaoTributo});
  ASSERT_TRUE(AbreConsulta(&outra.Estoque, p.rede(), "select * from estoque where 1=0"));
  abre("select * from estoque where 1=0");
  for (TEstoqueArquivos* m : {modulo.get(), &outra}) {
    m->Estoque.BeforeInsert = [m](TDataSet* d) { m->EstoqueBeforeInsert(d); };
    m->Estoque.Append();
    m->Estoque.FieldByName("descricao")->SetAsString("NOVO");
    m->Estoque.FieldByName("unidade")->SetAsString("UN");
    m->Estoque.FieldByName("PRECOVENDA")->SetAsString("5");
    EXPECT_EQ(m->Estoque.FieldByName("codigo")->AsString(), "00002");
  }
  semAborto([&] { modulo->Estoque.Post(); });
  EXPECT_EQ(modulo->Estoque.State(), dsBrowse) << textos().join("|").toStdString();
  p.roteiro.limpa();
  semAborto([&] { outra.Estoque.Post(); });
  EXPECT_EQ(outra.Estoque.State(), dsInsert);
  EXPECT_EQ(textos(), QStringList({"Ana, código do produto já existe !!!"}));
  EXPECT_EQ(valor("select count(*) from estoque where codigo='00002'"), "1");
}

// Both workstations passed the code's check before either stored it: 12
// stores the suggested code while a0's posting begins, and a0 is refused with
// the code named, its product still in insert, the code stored once.
TEST_F(CamposProduto, DuasEstacoesGravandoOMesmoCodigoAoMesmoTempo) {
  GuardaGlobal sugere{estoquesugerircodigo, true};
  DuasEstacoes e(p.amb);
  const QString empresa = valor("select empresa from estoque limit 1");
  bool gravou = false;
  TEstoqueArquivos a0(SessaoDoPrograma(), &tela, ServicosEstoque{[&](const QString&, const QString& Codigo, double) {
                                              if (!gravou)
                                                e.B.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,"
                                                                           "unidade) values ('%1','%2','DE 12','UN')")
                                                                .arg(empresa, Codigo));
                                              gravou = true;
                                              return true;
                                            },
                                            DescricaoTributo});
  ASSERT_TRUE(AbreConsulta(&a0.Estoque, p.rede(), "select * from estoque where 1=0"));
  a0.Estoque.BeforeInsert = [&a0](TDataSet* d) { a0.EstoqueBeforeInsert(d); };
  a0.Estoque.BeforePost = [&a0](TDataSet* d) { a0.EstoqueBeforePost(d); };
  a0.Estoque.Append();
  a0.Estoque.FieldByName("descricao")->SetAsString("NOVO");
  a0.Estoque.FieldByName("unidade")->SetAsString("UN");
  a0.Estoque.FieldByName("PRECOVENDA")->SetAsString("5");
  ASSERT_EQ(a0.Estoque.FieldByName("codigo")->AsString(), "00002");
  p.roteiro.limpa();
  semAborto([&] { a0.Estoque.Post(); });
  EXPECT_TRUE(gravou);
  EXPECT_EQ(a0.Estoque.State(), dsInsert);
  EXPECT_EQ(textos().join("|"), "Ana, não foi possível gravar o registro !!!\r\no código do produto [00002] foi gravado "
                                "em outra estação, código do produto já existe !!!");
  EXPECT_EQ(linhas("select descricao from estoque where codigo='00002'"), QStringList{"DE 12"});
}

// Two workstations registering products with one barcode: "12" stores its
// product with the barcode after "a0" found it free and before "a0"'s row is
// written; "a0" is refused naming the product that took it, and the till finds one
// product by that barcode.
TEST_F(CamposProduto, DuasEstacoesGravandoOMesmoCodigoDeBarrasAoMesmoTempo) {
  DuasEstacoes e(p.amb);
  const QString empresa = valor("select empresa from estoque limit 1");
  bool gravou = false;
  TEstoqueArquivos a0(SessaoDoPrograma(), &tela, ServicosEstoque{[&](const QString&, const QString&, double) {
                                              if (!gravou)
                                                e.B.executa(QStringLiteral("insert into estoque (empresa,codigo,"
                                                                           "codigofornecedor,descricao,unidade) values "
                                                                           "('%1','77','7894900011517','PROMO','UN')")
                                                                .arg(empresa));
                                              gravou = true;
                                              return true;
                                            },
                                            DescricaoTributo});
  ASSERT_TRUE(AbreConsulta(&a0.Estoque, p.rede(), "select * from estoque where 1=0"));
  a0.Estoque.BeforePost = [&a0](TDataSet* d) { a0.EstoqueBeforePost(d); };
  a0.Estoque.Append();
  a0.Estoque.FieldByName("empresa")->SetAsString(empresa);
  a0.Estoque.FieldByName("codigo")->SetAsString("00088");
  a0.Estoque.FieldByName("codigofornecedor")->SetAsString("7894900011517");
  a0.Estoque.FieldByName("descricao")->SetAsString("REFRIG COLA 2L");
  a0.Estoque.FieldByName("unidade")->SetAsString("UN");
  a0.Estoque.FieldByName("PRECOVENDA")->SetAsString("5");
  p.roteiro.limpa();
  semAborto([&] { a0.Estoque.Post(); });
  EXPECT_TRUE(gravou);
  EXPECT_EQ(textos().join("|"), QStringLiteral("Ana, não foi possível gravar o registro !!!\r\no código de fornecedor "
                                               "[7894900011517] foi gravado em outra estação, código de fornecedor já "
                                               "existe para o produto [") +
                                    empresa + QStringLiteral(" 77] verifique !!!"));
  EXPECT_EQ(linhas("select descricao from estoque where codigofornecedor='7894900011517'"), QStringList{"PROMO"});
}

}  // namespace
}  // namespace kvtest
