// The item entry of the cashier till through its data module, with a view that
// records what the screen would show: the codes the till understands, the
// refusals, the totals and their rounding, commission and removal.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaRegras.h"
#include "stock/tests/EstoqueTeste.h"

namespace kvtest {
namespace {

struct VisaoTeste : TVisaoCaixa {
  TelaCaixa Tela() const override { return TelaCaixa::Caixa; }
  void MostraTotal(double Total) override { total = FormatFloat("#,##0.00", Total); }
  void MostraLinha(const QString& Texto) override { linha = Texto; }
  void MostraQuantidade(const QString& Texto) override { qtde = Texto; }
  bool SaldoVisivel() const override { return false; }
  void MostraSaldo(const QString&) override {}
  void HabilitaPagamento(bool) override {}
  void FocaEntrada() override {}
  QString total, linha, qtde;
};

class CaixaEntradaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    caixavendasemserial = false;
    TemSerie = false;
    CodigoToledo = "2";
    CodigoFilizola.clear();
    caixacodbalancapeso = false;
    metodoaproximacao = "A";
    ClienteVenda = "Balcão";
    VendedorVenda = "Zé";
    VendaEmCurso.QtdeMultiplicar = 1;
    p.executa("delete from estoquereferencia");
    p.executa("insert into vendedor (Nome,Empresa,Percentual) values ('Zé','LOJA',2),('Bia','LOJA',0)");
    p.amb.executa(QStringLiteral("create table if not exists %1.cfbalcaoa0 like %1.cfbalcao").arg(p.amb.banco()));
    p.executa("delete from " + itens());
    db = std::make_unique<TCaixaDb>(&visao);
    db->AbreItens();
  }
  void TearDown() override {
    db.reset();
    EstoqueTeste::TearDown();
  }
  bool entra(const QString& texto) { return EntraItemCaixa(*db, estado, texto); }
  QStringList itensGravados() const {
    return linhas(
        "select codigo,codigofornecedor,concat(cast(qtde as double)),concat(cast(precovenda as double)),"
        "concat(cast(total as double)),tipo,numero_item from " +
        itens() + " order by recno");
  }
  QString ultimaMensagem() const { return textos().isEmpty() ? QString() : textos().back(); }

  VisaoTeste visao;
  EstadoCaixa estado;
  std::unique_ptr<TCaixaDb> db;
  GuardaGlobal h1{TemSerie}, h2{CodigoToledo}, h3{CodigoFilizola}, h4{caixacodbalancapeso}, h5{metodoaproximacao},
      h6{VendaEmCurso}, h7{codigopesagemautomatico};
};

TEST_F(CaixaEntradaTest, CodigosQueOCaixaEntende) {
  produto("7", 50);
  produto("000008", 50);
  produto("123", 50, "codigofornecedor='7891000100103'");
  produto("55", 50, "precovenda=4");
  p.executa(
      "insert into estoquereferencia (id_estoque,Codigobarra) select recno,'REF55' from estoque where "
      "codigo='55'");
  produto("20000", 50);  // its code fills the first five of a scale barcode
  // The internal code as typed wins over a padded one; the padding finds 000008.
  EXPECT_TRUE(entra("7"));
  EXPECT_TRUE(entra("8"));
  EXPECT_TRUE(entra("7891000100103"));
  EXPECT_TRUE(entra("REF55"));
  // "*3" then a code; "code*3".
  EXPECT_FALSE(entra("*3"));
  EXPECT_EQ(visao.qtde, "3");
  EXPECT_TRUE(entra("7"));
  EXPECT_EQ(visao.qtde, "1");
  EXPECT_TRUE(entra("55*2"));
  // Scale barcode with the price: 15,75 of a product of 10,00 is 1,575.
  EXPECT_TRUE(entra("2000012015750"));
  EXPECT_EQ(itensGravados(), (QStringList{
                                 "7||1|10|10|C|1",
                                 "000008||1|10|10|C|2",
                                 "123|7891000100103|1|10|10|C|3",
                                 "55|REF55|1|4|4|C|4",
                                 "7||3|10|30|C|5",
                                 "55||2|4|8|C|6",
                                 "20000||1.575|10|15.75|C|7",
                             }));
  EXPECT_EQ(visao.total, "87,75");
  EXPECT_TRUE(visao.linha.startsWith("  Produto 20000 x 1,575 = 15,75"));
  // With the weight in the barcode: 1,250 kg.
  caixacodbalancapeso = true;
  EXPECT_TRUE(entra("2000017012500"));
  EXPECT_EQ(itensGravados().back(), "20000||1.25|10|12.5|C|8");
  // "*0" and "*-1": told, the multiplier kept.
  EXPECT_FALSE(entra("*0"));
  EXPECT_EQ(ultimaMensagem(), "Ana, informe a quantidade a multiplicar !!!");
  EXPECT_FALSE(entra("*-1"));
  EXPECT_EQ(ultimaMensagem(), "Ana, a quantidade a multiplicar não pode ser negativa !!!");
  EXPECT_EQ(VendaEmCurso.QtdeMultiplicar, 1);
}

TEST_F(CaixaEntradaTest, RecusasDeixamOsItensComoEstavam) {
  produto("9", 50, "ativo='N'");
  produto("11", 50);
  p.executa("insert into serie (Empresa,Codigo,CodigoBarra) values ('LOJA','11','S-0001')");
  produto("12", 0);
  const struct {
    QString texto, mensagem;
  } casos[] = {
      {"404", "Ana, código do produto [404] não existe, verifique !!!"},
      {"9", "Ana, produto [9] inativo. verifique no cadastro de estoque !!!"},
      {"11", "Ana, este produto [11] só pode ser lançado pelo código de serial, verifique !!!"},
      {"S-0001",
       "Ana, este é um número de série que deve ser lançado através do botão LANÇAR SÉRIAL na tela "
       "principal do caixa!"},
      {"2999999000100", "Ana, Código de balança do produto [2999999] e [29999] não Existe."},
      {"' or '1'='1", "Ana, código do produto [' or '1'='1] não existe, verifique !!!"},
  };
  for (const auto& c : casos) {
    p.roteiro.limpa();
    EXPECT_FALSE(entra(c.texto)) << c.texto.toStdString();
    EXPECT_EQ(ultimaMensagem(), c.mensagem);
  }
  // Without balance and negative stock off: told, the recount offered.
  p.roteiro.limpa();
  p.roteiro.responde("OK");
  p.roteiro.responde("NAO");
  EXPECT_FALSE(entra("12"));
  EXPECT_TRUE(ultimaMensagem().contains("reconte o código [12]")) << ultimaMensagem().toStdString();
  // A seller that is not registered.
  VendedorVenda = "Ninguém";
  produto("13", 5);
  EXPECT_FALSE(entra("13"));
  EXPECT_EQ(ultimaMensagem(),
            "Vendedor [Ninguém] Empresa [LOJA] não Encontrado !!! Cadastre na Tabela de Vendedores !!!");
  EXPECT_TRUE(itensGravados().isEmpty());
}

TEST_F(CaixaEntradaTest, TotaisArredondamentoEComissao) {
  produto("1", 50);
  produto("3", 50, "precovenda=0.333");
  produto("4", 50, "comissaoproduto=5");
  produto("5", 50, "comissaovalorproduto=0.5");
  // Two items of 10,00 and an exchange line of 5,00: 15,00.
  ASSERT_TRUE(entra("1*2"));
  p.executa("insert into " + itens() +
            " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu,detalhada) values "
            "('1','Produto 1',1,5,5,'D','N','[Troca]')");
  db->SomaCaixa();
  EXPECT_EQ(visao.total, "15,00");
  p.executa("delete from " + itens());
  // Three of 0,333 typed into the grid: truncated 0,99, rounded 1,00.
  for (const char* metodo : {"T", "A"}) {
    metodoaproximacao = metodo;
    db->BalcaoMaq.Append();
    db->BalcaoMaq.FieldByName("codigo")->SetAsString("3");
    db->BalcaoMaq.FieldByName("descricao")->SetAsString("Produto 3");
    db->BalcaoMaq.FieldByName("qtde")->SetAsFloat(3);
    db->BalcaoMaq.FieldByName("precovenda")->SetAsFloat(0.333);
    db->BalcaoMaq.Post();
  }
  EXPECT_EQ(linhas("select concat(cast(total as double)) from " + itens() + " order by recno"),
            (QStringList{"0.99", "1"}));
  p.executa("delete from " + itens());
  // Commission: the seller's 2 %, the product's 5 %, the product's 0,50 a unit.
  ASSERT_TRUE(entra("1"));
  ASSERT_TRUE(entra("4"));
  ASSERT_TRUE(entra("5*4"));
  EXPECT_EQ(linhas("select codigo,concat(cast(comissao as double)),concat(cast(vlcomissao as double)) from " + itens() +
                   " order by recno"),
            (QStringList{"1|2|0.2", "4|5|0.5", "5|5|2"}));
  // A seller without commission and a product without one: none.
  VendedorVenda = "Bia";
  ASSERT_TRUE(entra("1"));
  EXPECT_EQ(valor("select concat(cast(vlcomissao as double)) from " + itens() + " order by recno desc limit 1"), "0");
}

TEST_F(CaixaEntradaTest, ExclusaoComDireitoOuLiberacao) {
  produto("1", 50);
  ASSERT_TRUE(entra("1"));
  ASSERT_TRUE(entra("1*2"));
  // "NAO" keeps it.
  p.roteiro.responde("NAO");
  EXPECT_FALSE(ExcluiItemCaixa(*db, estado));
  // With the right: removed, logged.
  estado.PodeExcluirItem = true;
  p.roteiro.responde("SIM");
  EXPECT_TRUE(ExcluiItemCaixa(*db, estado));
  EXPECT_EQ(itensGravados().size(), 1);
  EXPECT_EQ(visao.total, "10,00");
  EXPECT_EQ(valor("select count(*) from " + TabelaLogAtual + " where operacao='Excluir Ítem'"), "1");
  // Without it the supervisor's release is asked; refused, the item stays.
  estado.PodeExcluirItem = false;
  QStringList pedidos;
  DefineLiberacaoSupervisor(
      [&](const QString& Titulo, const QString& Direito, const QString&, quint8, int, double, const QString&) {
        pedidos << Titulo + "|" + Direito;
        return false;
      });
  p.roteiro.responde("SIM");
  EXPECT_FALSE(ExcluiItemCaixa(*db, estado));
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(pedidos, QStringList{"Autorização para Excluir|caixaexcluiritem"});
  EXPECT_EQ(itensGravados().size(), 1);
}

TEST_F(CaixaEntradaTest, UnidadeDescontoEAcrescimoDigitados) {
  produto("1", 50);
  p.executa("delete from unidade");
  p.executa("insert into unidade (descricao,unidade,relacao) values ('UN','',0),('CX','UN',12),('FD','KG',6)");
  ASSERT_TRUE(entra("1"));
  TZQuery& bm = db->BalcaoMaq;
  const auto linha = [&] {
    QStringList l{bm.FieldByName("unidade")->AsString()};
    for (const char* c : {"precovenda", "desconto", "vldesconto", "acrescimo", "vlacrescimo"})
      l << QString::number(bm.FieldByName(c)->AsFloat());
    return l.join('|');
  };
  const QString semMudanca = "UN|10|0|0|0|0";
  const struct {
    QString campo, texto, tipopreco;
    bool bloqueia;
    QString antes, depois, mensagem, esperado;
  } casos[] = {
      // The unit: one related to the product's takes the price times its ratio;
      // the product's own (no ratio) keeps it.
      {"unidade", "c'x", "", false, "", "", "", "CX|120|0|0|0|0"},
      {"unidade", "un", "", false, "", "", "", semMudanca},
      {"unidade", "PC", "", false, "", "", "Ana unidade não cadastrada na Tabela de Unidades !!!", semMudanca},
      {"unidade", "FD", "", false, "", "",
       "A unidade relacionada na Tabela de Unidade é [KG] e está diferente da Unidade Padrão do Arquivo de Estoque "
       "que é [UN] Corrija este Conflito !!!",
       semMudanca},
      {"unidade", "CX", "", false, "update estoque set empresa='OUTRA' where codigo='1'",
       "update estoque set empresa='LOJA' where codigo='1'", "Ana, produto não encontrado na arquivo de estoque !!!",
       semMudanca},
      // Discounts: refused on resale and promotion prices only while blocked.
      {"desconto", "5", "P", false, "", "", "", "UN|10|5|0|0|0"},
      {"vldesconto", "1.234,5", "N", true, "", "", "", "UN|10|0|1234.5|0|0"},
      {"desconto", "5", "P", true, "", "",
       "Ana, não é permitido dar desconto, nesse ítem, pois o valor é de Revenda ou de Promoção !!!", semMudanca},
      {"vldesconto", "1", "R", true, "", "",
       "Ana, não é permitido dar desconto, nesse ítem, pois o valor é de Revenda ou de Promoção !!!", semMudanca},
      // The surcharge percent to two decimals; the amount as typed, its percent
      // following on the price; text that is no number is 0.
      {"acrescimo", "2,344", "", false, "", "", "", "UN|10|0|0|2.34|0"},
      {"vlacrescimo", "2,50", "", false, "", "", "", "UN|10|0|0|25|2.5"},
      {"vlacrescimo", "abc", "", false, "", "", "", semMudanca},
      // Negative values, in every one of them.
      {"desconto", "-1", "", false, "", "", "Ana, não são permitidos valores negativos !!!", semMudanca},
      {"vldesconto", "-1", "", false, "", "", "Ana, não são permitidos valores negativos !!!", semMudanca},
      {"acrescimo", "-1", "", false, "", "", "Ana, não são permitidos valores negativos !!!", semMudanca},
      {"vlacrescimo", "-0,5", "", false, "", "", "Ana, não são permitidos valores negativos !!!", semMudanca},
  };
  for (const auto& c : casos) {
    const std::string nome = QString(c.campo + " " + c.texto).toStdString();
    p.roteiro.limpa();
    if (!c.antes.isEmpty()) p.executa(c.antes);
    db->BloqueiaDescontoPromocao = c.bloqueia;
    bm.First();
    bm.Edit();
    bm.FieldByName("tipopreco")->SetAsString(c.tipopreco);
    try {
      bm.FieldByName(c.campo)->SetText(c.texto);
    } catch (const EAbort&) {
    }
    EXPECT_EQ(linha(), c.esperado) << nome;
    EXPECT_EQ(ultimaMensagem(), c.mensagem) << nome;
    if (bm.State() == dsEdit) bm.Cancel();
    if (!c.depois.isEmpty()) p.executa(c.depois);
  }
  // Accepted values reach the line total when the row is posted.
  bm.Edit();
  bm.FieldByName("vldesconto")->SetText("1,50");
  bm.FieldByName("vlacrescimo")->SetText("2,50");
  bm.Post();
  EXPECT_EQ(linhas("select concat(cast(vldesconto as double),'|',cast(acrescimo as double),'|',"
                   "cast(vlacrescimo as double),'|',cast(total as double)) from " +
                   itens()),
            QStringList{"1.5|25|2.5|11"});
  EXPECT_EQ(visao.total, "11,00");
}

TEST_F(CaixaEntradaTest, GavetaSoComAOpcao) {
  GuardaGlobal opcoes(Variaveis->ListaConfigLocal);
  Variaveis->ListaConfigLocal.clear();
  EXPECT_FALSE(AbreGavetaCaixa());
  Variaveis->ListaConfigLocal << "gavetanaofiscal";
  EXPECT_TRUE(AbreGavetaCaixa());
  const QStringList log =
      linhas("select detalhe from " + TabelaLogAtual + " where operacao='Gaveta de dinheiro Aberta'");
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].endsWith("Caixa = a0 Operador=Ana")) << log[0].toStdString();
}

}  // namespace
}  // namespace kvtest
