// The supplier code association of a note and the products registered from it.
#include <gtest/gtest.h>

#include <functional>

#include "common/SessaoPrograma.h"
#include "fiscal/nfe/NfeAssociacao.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/tests/NfeEntradaXmlTeste.h"
#include "fiscal/pcnNFe.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"

using namespace kvtest::entrada;

namespace {

const QString kFornecedor = QStringLiteral("11.444.777/0001-61");

class Associacao : public CenarioEntrada {
protected:
  void SetUp() override {
    CenarioEntrada::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    p.executa("delete from codorigfornec");
    p.executa("delete from unidade");
  }
  // The note read as the entry reads it, and its rows made.
  QList<nfeassocia::LinhaAssociacao> prepara(const NotaXml& n, nfeassocia::OpcoesAssociacao o = {}) {
    nota_ = nfeentrada::LeNotaFornecedor(nfeAssinada(n), kvtest::certificadosTeste().ca());
    EXPECT_TRUE(nota_.Aceita()) << nota_.Erro.toStdString();
    filtro_ = nfeassocia::FiltroDaNota(*nota_.NFe, QStringLiteral("LOJA"), kFornecedor);
    nfeassocia::PreparaAssociacao(&KvDb->Rede, *nota_.NFe, filtro_, o);
    return nfeassocia::LinhasAssociacao(&KvDb->Rede, filtro_);
  }
  // A note Numero of one item (its code CProd, its EAN) with no product yet, to
  // be registered directly at a sale price of 7, among the company's three
  // products; the options of the registering.
  nfeassocia::OpcoesAssociacao notaDeUmItemNovo(int Numero, const char* CProd, const char* Ean) {
    p.executa("update empresa set id_empresa=recno where descricao='LOJA' and id_empresa is null");
    p.executa("delete from estoque where codigo not in ('0001','0002','0003')");
    NotaXml n;
    n.nNF = Numero;
    n.itens = {item(CProd, 10, Ean)};
    nfeassocia::OpcoesAssociacao o;
    o.CadastroDireto = true;
    prepara(n, o);
    p.executa("update codorigfornec set precovenda=7");
    return o;
  }
  // A note Numero of the two items given, with no product yet, their rows made
  // at a sale price of 7, among the company's three products.
  void notaDeDoisItensNovos(int Numero, const ItemXml& Primeiro, const ItemXml& Segundo) {
    p.executa("update empresa set id_empresa=recno where descricao='LOJA' and id_empresa is null");
    p.executa("delete from estoque where codigo not in ('0001','0002','0003')");
    NotaXml n;
    n.nNF = Numero;
    n.itens = {Primeiro, Segundo};
    prepara(n);
    p.executa("update codorigfornec set precovenda=7");
  }
  static ItemXml item(const char* cProd, double vUnCom = 10, const char* cEAN = "SEM GTIN") {
    ItemXml i;
    i.cProd = QString::fromLatin1(cProd);
    i.vUnCom = vUnCom;
    i.cEAN = QString::fromLatin1(cEAN);
    return i;
  }
  nfeentrada::NotaFornecedor nota_;
  nfeassocia::FiltroAssociacao filtro_;
};

TEST_F(Associacao, LinhasDaNotaConhecidasNovasRepetidasESobrando) {
  p.executa("update estoque set precovenda=0 where codigo='0002'");
  p.executa("update estoque set precovenda=7.5 where codigo='0003'");
  p.executa(QStringLiteral("insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,unidade,qtderelacionada,"
                           "nitem,precovenda) values ('LOJA','0003','A1','%1','CX',12,7,1),"
                           "('LOJA','0002','B2','%1','UN',6,3,9),"
                           "('LOJA',null,'C3','%1',null,null,null,0),('LOJA',null,'C3','%1',null,null,null,0),"
                           "('LOJA',null,'C3','%1',null,null,null,0)")
                .arg(kFornecedor));
  NotaXml n;
  n.itens = {item("A1", 24), item("B2"), item("D4"), item("D4", 11), item("C3", 10, "7891234567895")};
  const auto l = prepara(n);
  ASSERT_EQ(l.size(), 5);
  struct Esperado {
    const char* cod;
    const char* codigo;
    const char* unidade;
    double qr, pv, pc;
    const char* cean;
  };
  const Esperado esperado[] = {
      // Known: its product, unit and related quantity kept; the product's price now; the price per stock unit.
      {"A1", "0003", "CX", 12, 7.5, 2, ""},
      // Known, but the product sells at 0: the association emptied.
      {"B2", "", "", 0, 9, 10, ""},
      // One code twice in the note: two rows, one an item.
      {"D4", "", "", 0, 0, 10, ""},
      {"D4", "", "", 0, 0, 11, ""},
      // Three rows of a code for one item: rebuilt as one; its EAN kept.
      {"C3", "", "", 0, 0, 10, "7891234567895"},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l[i].NItem, i + 1);
    EXPECT_EQ(l[i].CodigoBarra, QString::fromLatin1(esperado[i].cod));
    EXPECT_EQ(l[i].Codigo, QString::fromLatin1(esperado[i].codigo));
    EXPECT_EQ(l[i].Unidade, QString::fromLatin1(esperado[i].unidade));
    EXPECT_DOUBLE_EQ(l[i].QtdeRelacionada, esperado[i].qr);
    EXPECT_DOUBLE_EQ(l[i].PrecoVenda, esperado[i].pv);
    EXPECT_DOUBLE_EQ(l[i].PrecoCompra, esperado[i].pc);
    EXPECT_EQ(l[i].Cean, QString::fromLatin1(esperado[i].cean));
    EXPECT_EQ(l[i].Cst, QStringLiteral("000"));
  }
  // A second reading of the same note changes nothing.
  const auto again = prepara(n);
  ASSERT_EQ(again.size(), 5);
  EXPECT_EQ(again[0].Codigo, QStringLiteral("0003"));

  // A row edited in the grid: 12 a unit at 10.00 is 0.8333, cut.
  nfeassocia::LinhaAssociacao e = l[2];
  e.QtdeRelacionada = 12;
  e.QtdeXml = 2;
  nfeassocia::CompletaLinha(e);
  EXPECT_DOUBLE_EQ(e.PrecoCompra, 0.8333);
  EXPECT_DOUBLE_EQ(e.QtdeTotal, 24);
  // The checks of the conclusion.
  EXPECT_EQ(nfeassocia::PrimeiroSemUnidade({l[0], e}), 1);
  nfeassocia::LinhaAssociacao semPreco = l[0];
  semPreco.PrecoVenda = 0;
  EXPECT_EQ(nfeassocia::PrimeiroSemPrecoVenda({l[1], semPreco}), 1);
  p.executa("update estoque set ativo='N' where codigo='0003'");
  EXPECT_FALSE(nfeassocia::ItensAtivos(nfeassocia::LinhasAssociacao(&KvDb->Rede, filtro_)));
}

// A cell saved in the grid writes only what its user changed since the grid
// read the row: what 12, associating another note of the supplier, stored
// meanwhile in the cells left alone here stays; a related quantity typed here
// brings its purchase price and total quantity along.
TEST_F(Associacao, CelulaGravadaGuardaOQueOutraEstacaoMudou) {
  NotaXml n;
  n.itens = {item("A1", 24)};
  const auto l = prepara(n);
  ASSERT_EQ(l.size(), 1);
  kvtest::DuasEstacoes e(p.amb);
  struct Caso {
    const char* nome;
    std::function<void(nfeassocia::LinhaAssociacao&)> edita;
    const char* esperado;  // codigo|unidade|qtderelacionada|precovenda|precocompra|qtdetotal|descricaofornec|cfop
  };
  const Caso casos[] = {
      {"preço de venda", [](nfeassocia::LinhaAssociacao& x) { x.PrecoVenda = 9.9; },
       "0003|CX|12.0000|9.9000|2.0000|12.0000|DE 12|5102"},
      {"descrição", [](nfeassocia::LinhaAssociacao& x) { x.DescricaoFornec = QStringLiteral("NOVA"); },
       "0003|CX|12.0000|7.0000|2.0000|12.0000|NOVA|5102"},
      {"qtde relacionada", [](nfeassocia::LinhaAssociacao& x) { x.QtdeRelacionada = 6; },
       "0003|CX|6.0000|7.0000|4.0000|12.0000|DE 12|5102"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa(QStringLiteral("update codorigfornec set codigo=null,unidade=null,qtderelacionada=null,precovenda=0,"
                             "precocompra=24,qtdetotal=0,descricaofornec='ITEM',cfop='5102' where recno=%1")
                  .arg(l[0].Recno));
    const nfeassocia::LinhaAssociacao lida = nfeassocia::LinhasAssociacao(&KvDb->Rede, filtro_).value(0);
    e.B.executa(QStringLiteral("update codorigfornec set codigo='0003',unidade='CX',qtderelacionada=12,precovenda=7,"
                               "precocompra=2,qtdetotal=12,descricaofornec='DE 12' where recno=%1")
                    .arg(l[0].Recno));
    nfeassocia::LinhaAssociacao editada = lida;
    c.edita(editada);
    nfeassocia::GravaLinha(&KvDb->Rede, editada, &lida);
    EXPECT_EQ(p.valor(QStringLiteral("select concat_ws('|',coalesce(codigo,''),coalesce(unidade,''),"
                                     "coalesce(qtderelacionada,''),precovenda,precocompra,qtdetotal,descricaofornec,"
                                     "cfop) from codorigfornec where recno=%1")
                          .arg(l[0].Recno)),
              QString::fromLatin1(c.esperado));
  }
}

// 12 opens another note of the supplier whose code's rows outnumber its items
// and rebuilds them while a0's grid shows them: the product a0 then gives its
// row is refused, nothing written (not on the row 12 made either), where the
// save passed for done and the association was silently lost.
TEST_F(Associacao, CelulaDeLinhaRefeitaEmOutraEstacaoRecusada) {
  NotaXml n;
  n.itens = {item("X9"), item("X9", 11)};
  const auto l = prepara(n);
  ASSERT_EQ(l.size(), 2);
  const nfeassocia::FiltroAssociacao filtroA = filtro_;
  kvtest::DuasEstacoes e(p.amb);
  NotaXml outra;
  outra.nNF = 77;
  outra.itens = {item("X9", 12)};
  const nfeentrada::NotaFornecedor notaB =
      nfeentrada::LeNotaFornecedor(nfeAssinada(outra), kvtest::certificadosTeste().ca());
  ASSERT_TRUE(notaB.Aceita());
  nfeassocia::PreparaAssociacao(e.B.Rede.get(), *notaB.NFe,
                                nfeassocia::FiltroDaNota(*notaB.NFe, QStringLiteral("LOJA"), kFornecedor), {});
  const QStringList deB = p.linhas("select recno from codorigfornec");
  ASSERT_EQ(deB.size(), 1);
  ASSERT_FALSE(deB.contains(l[1].Recno));
  nfeassocia::LinhaAssociacao editada = l[1];
  editada.Codigo = QStringLiteral("0001");
  EXPECT_FALSE(nfeassocia::GravaLinha(&KvDb->Rede, editada, &l[1]));
  EXPECT_EQ(p.linhas("select concat(recno,'|',coalesce(codigo,'')) from codorigfornec"), QStringList{deB[0] + "|"});
  EXPECT_EQ(nfeassocia::LinhasAssociacao(&KvDb->Rede, filtroA).size(), 1);
  // A row still there is written.
  nfeassocia::LinhaAssociacao daLista = nfeassocia::LinhasAssociacao(&KvDb->Rede, filtroA).value(0);
  const nfeassocia::LinhaAssociacao lida = daLista;
  daLista.Codigo = QStringLiteral("0001");
  EXPECT_TRUE(nfeassocia::GravaLinha(&KvDb->Rede, daLista, &lida));
  EXPECT_EQ(p.valor("select codigo from codorigfornec"), "0001");
}

TEST_F(Associacao, NotaDeMuitosItensMantemCadaAssociacao) {
  NotaXml n;
  n.itens.clear();
  for (int i = 1; i <= 12; ++i) {
    n.itens.push_back(item(QStringLiteral("K%1").arg(i).toLatin1().constData()));
    p.executa(QStringLiteral("insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,unidade,qtderelacionada) "
                             "values ('LOJA','0001','K%1','%2','UN',6)")
                  .arg(i)
                  .arg(kFornecedor));
  }
  const auto l = prepara(n);
  ASSERT_EQ(l.size(), 12);
  for (const auto& r : l) {
    SCOPED_TRACE(r.CodigoBarra.toStdString());
    EXPECT_EQ(r.Codigo, QStringLiteral("0001"));
    EXPECT_EQ(r.CodigoBarra, QStringLiteral("K%1").arg(r.NItem));
  }
}

// The note's unit takes up to six characters: each is kept whole, for a new line
// and for one already associated.
TEST_F(Associacao, UnidadeDaNotaDeSeisLetras) {
  p.executa(QStringLiteral("insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,unidade,qtderelacionada) "
                           "values ('LOJA','0001','P3','%1','UN',6)")
                .arg(kFornecedor));
  NotaXml n;
  n.itens = {item("P1"), item("P2"), item("P3")};
  n.itens[0].uCom = QStringLiteral("CAIXA");
  n.itens[1].uCom = QStringLiteral("FARDO");
  n.itens[2].uCom = QStringLiteral("PACOTE");
  const auto l = prepara(n);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0].UnidadeXml, QStringLiteral("CAIXA"));
  EXPECT_EQ(l[1].UnidadeXml, QStringLiteral("FARDO"));
  EXPECT_EQ(l[2].UnidadeXml, QStringLiteral("PACOTE"));
  EXPECT_EQ(l[2].Codigo, QStringLiteral("0001"));
  EXPECT_EQ(p.valor("select group_concat(unidadexml order by nitem) from codorigfornec"), "CAIXA,FARDO,PACOTE");
}

TEST_F(Associacao, ProdutosCadastradosParaAsLinhasSemCodigo) {
  struct Caso {
    const char* nome;
    const char* uCom;
    double venda;
    bool direto, extra1;
    const char* eanDoProduto;  // a product whose supplier code is the item's EAN
    bool ligado;
    const char* unidade;
    const char* extraEsperado;
  };
  const Caso casos[] = {
      {"EAN de um produto: ligado sem cadastrar", "UN", 7, true, false, "7891234567895", true, "", ""},
      {"sem unidade: UND, acrescentada à tabela", "", 7, true, false, "", true, "UND", ""},
      {"com Extra1: o código do fornecedor", "CX", 7, true, true, "", true, "CX", "E-77"},
      {"cadastro direto com venda 0: excluído de novo", "UN", 0, true, false, "", false, "", ""},
  };
  int nf = 600;
  p.executa("update empresa set id_empresa=recno where descricao='LOJA' and id_empresa is null");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from codorigfornec");
    p.executa("delete from estoque where codigo not in ('0001','0002','0003')");
    p.executa("delete from unidade");
    p.executa("update estoque set codigofornecedor=''");
    if (*c.eanDoProduto) p.executa("update estoque set codigofornecedor='7891234567895' where codigo='0002'");
    NotaXml n;
    n.nNF = ++nf;
    ItemXml i = item("E-77", 10, "7891234567895");
    i.uCom = QString::fromLatin1(c.uCom);
    n.itens = {i};
    nfeassocia::OpcoesAssociacao o;
    o.CadastroDireto = c.direto;
    o.Extra1ComCprod = c.extra1;
    // The EAN's product is linked by the association's own search only after the row is made.
    if (*c.eanDoProduto) p.executa("update estoque set codigofornecedor='' where codigo='0002'");
    prepara(n, o);
    if (*c.eanDoProduto) p.executa("update estoque set codigofornecedor='7891234567895' where codigo='0002'");
    p.executa(QStringLiteral("update codorigfornec set precovenda=%1").arg(c.venda));
    const QString produtosAntes = p.valor("select count(*) from estoque");
    p.roteiro.limpa();
    const auto r = nfeassocia::CadastraFaltantes(&KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, o);
    const auto l = nfeassocia::LinhasAssociacao(&KvDb->Rede, filtro_);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(r.LinhaComFalha < 0, c.ligado);
    EXPECT_EQ(!l[0].Codigo.isEmpty(), c.ligado);
    if (*c.eanDoProduto) {
      EXPECT_EQ(l[0].Codigo, QStringLiteral("0002"));
      EXPECT_EQ(l[0].DescricaoFornec, QStringLiteral("Biscoito recheado 140g"));
      EXPECT_EQ(p.valor("select count(*) from estoque"), produtosAntes);
    } else if (c.ligado) {
      EXPECT_EQ(r.Cadastrados, QStringList{l[0].Codigo});
      EXPECT_EQ(p.valor(QStringLiteral("select concat(unidade,'|',coalesce(estoqueextra1,''),'|',cast(precovenda as signed),'|',"
                                       "codigofornecedor) from estoque where codigo='%1'")
                            .arg(l[0].Codigo)),
                QStringLiteral("%1|%2|7|7891234567895").arg(QLatin1String(c.unidade), QLatin1String(c.extraEsperado)));
      EXPECT_EQ(p.valor(QStringLiteral("select count(*) from unidade where descricao='%1'").arg(QLatin1String(c.unidade))),
                QStringLiteral("1"));
      // The new product carries its company's id, as one registered by hand does.
      EXPECT_EQ(p.valor(QStringLiteral("select estoque.id_empresa=empresa.id_empresa from estoque join empresa on "
                                       "empresa.descricao=estoque.empresa where codigo='%1'")
                            .arg(l[0].Codigo)),
                QStringLiteral("1"));
    } else {
      EXPECT_EQ(p.valor("select count(*) from estoque"), produtosAntes);
      EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("item sem relacionamento")));
    }
  }
}

// 12 is storing the product under the next code while a0 registers its
// note's item: a0 waits for 12 and takes the code after it, one product per code.
TEST_F(Associacao, DuasEstacoesCadastrandoTomamCodigosDiferentes) {
  const nfeassocia::OpcoesAssociacao o = notaDeUmItemNovo(700, "E-88", "7890000000017");
  kvtest::DuasEstacoes e(p.amb);
  nfeassocia::ResultadoCadastro r;
  e.B.duranteTransacao({QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade) values "
                                       "('LOJA','0004','DE 12','UN')")},
                       [&] { r = nfeassocia::CadastraFaltantes(&KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, o); });
  EXPECT_EQ(r.Cadastrados, QStringList{QStringLiteral("0005")});
  EXPECT_EQ(p.linhas("select concat(codigo,'|',descricao) from estoque where codigo in ('0004','0005') order by codigo"),
            (QStringList{"0004|DE 12", "0005|" + p.valor("select descricaofornec from codorigfornec")}));
}

// A new product never takes a kit's code: the register's save refuses it, and
// the till would launch the kit when the code is typed.
TEST_F(Associacao, ProdutoCadastradoPulaCodigoDeKit) {
  const nfeassocia::OpcoesAssociacao o = notaDeUmItemNovo(701, "E-89", "7890000000024");
  p.executa("delete from kit");
  p.executa("insert into kit (kitcodigo,empresa,codigoproduto,kitdoubleqtde) values ('0004','LOJA','0001',1)");
  const auto r = nfeassocia::CadastraFaltantes(&KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, o);
  EXPECT_EQ(r.Cadastrados, QStringList{QStringLiteral("0005")});
  p.executa("delete from kit");
}

// The EAN a new product takes is read again under lock where every barcode
// lives: a product 12 registers with it meanwhile becomes the row's product (no
// second product of one barcode), and one a related unit holds refuses the row,
// told, nothing registered (not even the unit the new product would have taken,
// in the units' table or on the row).
TEST_F(Associacao, CodigoDeBarrasDoItemConferidoAoCadastrar) {
  const nfeassocia::OpcoesAssociacao o = notaDeUmItemNovo(702, "E-90", "7890000000024");
  kvtest::DuasEstacoes e(p.amb);
  nfeassocia::ResultadoCadastro r;
  const bool esperou = e.B.seguraAteOutraEsperar(
      {QStringLiteral("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade) values "
                      "('LOJA','0009','7890000000024','DE 12','UN')")},
      QStringLiteral("for update"),
      [&] { r = nfeassocia::CadastraFaltantes(&KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, o); });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(r.LinhaComFalha, -1);
  EXPECT_TRUE(r.Cadastrados.isEmpty());
  EXPECT_EQ(p.linhas("select codigo from estoque where codigofornecedor='7890000000024'"), QStringList{"0009"});
  EXPECT_EQ(p.valor("select codigo from codorigfornec"), "0009");

  // A related unit of another product holds the next note's EAN; the item
  // comes with no unit.
  NotaXml n;
  n.nNF = 703;
  n.itens = {item("E-91", 10, "7890000000031")};
  n.itens[0].uCom.clear();
  prepara(n, o);
  const QString unidades = p.valor("select count(*) from unidade");
  p.executa("update codorigfornec set precovenda=7 where codigobarra='E-91'");
  p.executa("insert into estoqueunidade (id_estoque,unidade,qtde,codigofornecedor) select recno,'CX',12,"
            "'7890000000031' from estoque where codigo='0001'");
  p.roteiro.limpa();
  r = nfeassocia::CadastraFaltantes(&KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, o);
  EXPECT_GE(r.LinhaComFalha, 0);
  EXPECT_TRUE(r.Cadastrados.isEmpty());
  EXPECT_TRUE(p.linhas("select codigo from estoque where codigofornecedor='7890000000031'").isEmpty());
  EXPECT_EQ(p.valor("select count(*) from unidade"), unidades);
  EXPECT_EQ(p.valor("select coalesce(unidade,'') from codorigfornec where codigobarra='E-91'"), "");
  ASSERT_FALSE(p.roteiro.mensagens().empty());
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("o código de barras [7890000000031] do item já está no "
                                                               "produto [0001] da empresa [LOJA] (grade, unidade "
                                                               "relacionada ou referência): o item não foi cadastrado")))
      << p.roteiro.ultima().texto.toStdString();
}

// A new product left without a sale price by the completion screen is refused
// and deleted, and with it the unit its item added to the units' table and
// wrote on the row; a unit that was there before stays, and so does one that
// another workstation gave its own product while the screen was open.
TEST_F(Associacao, ProdutoRecusadoPeloPrecoLevaAUnidadeQueCriou) {
  const struct {
    const char* nome;
    const char* uCom;
    const char* unidade;  // the unit the item takes
    bool existia, tomadaPorOutro;
    int ficam;  // rows of the unit afterwards
  } casos[] = {
      {"unidade nova da nota", "PCT", "PCT", false, false, 0},
      {"sem unidade: UND", "", "UND", false, false, 0},
      {"unidade que já havia", "CX", "CX", true, false, 1},
      {"tomada por outro produto", "FD", "FD", false, true, 1},
  };
  p.executa("update empresa set id_empresa=recno where descricao='LOJA' and id_empresa is null");
  kvtest::DuasEstacoes e(p.amb);
  int nf = 710;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from codorigfornec");
    p.executa("delete from estoque where codigo not in ('0001','0002','0003')");
    p.executa("delete from unidade");
    if (c.existia) p.executa(QStringLiteral("insert into unidade (descricao,relacao) values ('%1',0)").arg(c.unidade));
    NotaXml n;
    n.nNF = ++nf;
    n.itens = {item("E-95")};
    n.itens[0].uCom = QString::fromLatin1(c.uCom);
    prepara(n);
    const QString linhaAntes = p.valor("select coalesce(unidade,'') from codorigfornec");
    const QString produtosAntes = p.valor("select count(*) from estoque");
    p.roteiro.limpa();
    QString completado;
    const auto r = nfeassocia::CadastraFaltantes(
        &KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, {}, [&](const QString& Codigo, const QString&) {
          completado = Codigo;
          EXPECT_EQ(p.valor(QStringLiteral("select count(*) from unidade where descricao='%1'").arg(c.unidade)), "1");
          if (c.tomadaPorOutro)
            e.B.executa(QStringLiteral("insert into estoque (empresa,codigo,descricao,unidade) values "
                                       "('LOJA','0099','DE 12','%1')")
                            .arg(c.unidade));
        });
    EXPECT_FALSE(completado.isEmpty());
    EXPECT_GE(r.LinhaComFalha, 0);
    EXPECT_TRUE(r.Cadastrados.isEmpty());
    EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("item sem relacionamento")));
    EXPECT_EQ(p.valor("select count(*) from estoque where codigo='" + completado + "'"), "0");
    EXPECT_EQ(p.valor("select count(*) from estoque"), QString::number(produtosAntes.toInt() + c.tomadaPorOutro));
    EXPECT_EQ(p.valor("select concat(coalesce(codigo,''),'|',coalesce(unidade,'')) from codorigfornec"),
              u'|' + linhaAntes);
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from unidade where descricao='%1'").arg(c.unidade)),
              QString::number(c.ficam));
  }
}

// Two workstations registering items of one new unit at once: 12 has added the
// unit in its posting when a0 looks for it; a0 waits for 12 and finds it, one
// row for the unit.
TEST_F(Associacao, DuasEstacoesComAMesmaUnidadeNovaFazemUmaSo) {
  const nfeassocia::OpcoesAssociacao o = notaDeUmItemNovo(720, "E-96", "SEM GTIN");
  p.executa("update codorigfornec set unidade='PCT'");
  kvtest::DuasEstacoes e(p.amb);
  nfeassocia::ResultadoCadastro r;
  const bool esperou = e.B.seguraAteOutraEsperar(
      {QStringLiteral("insert into unidade (descricao,relacao) values ('PCT',0)")},
      QStringLiteral("from unidade where descricao"),
      [&] { r = nfeassocia::CadastraFaltantes(&KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, o); });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(r.Cadastrados.size(), 1);
  EXPECT_EQ(p.valor("select count(*) from unidade where descricao='PCT'"), "1");
  EXPECT_EQ(p.valor("select unidade from estoque where codigo='" + r.Cadastrados.value(0) + "'"), "PCT");
}

// One supplier code is one row for every note of the supplier: while a0's user
// completes the product of the note's first item, 12 enters another note of the
// supplier and registers its items directly. 12 finds the first row linked to
// a0's product, still being completed, and registers none for it; a0 then finds
// the second row linked to 12's product and keeps it. One product per row, no
// link overwritten.
TEST_F(Associacao, DuasEstacoesCadastrandoOMesmoCodigoDoFornecedorFazemUmProduto) {
  notaDeDoisItensNovos(730, item("E-60"), item("E-61"));
  kvtest::DuasEstacoes e(p.amb);
  nfeassocia::OpcoesAssociacao direto;
  direto.CadastroDireto = true;
  nfeassocia::ResultadoCadastro deB;
  bool bCadastrou = false;
  const auto r = nfeassocia::CadastraFaltantes(
      &KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, {}, [&](const QString& Codigo, const QString&) {
        p.executa(QStringLiteral("update estoque set precovenda=7 where codigo='%1'").arg(Codigo));
        if (bCadastrou) return;
        bCadastrou = true;
        deB = nfeassocia::CadastraFaltantes(e.B.Rede.get(), QStringLiteral("bia"), filtro_, direto);
      });
  EXPECT_EQ(r.LinhaComFalha, -1);
  EXPECT_EQ(deB.LinhaComFalha, -1);
  ASSERT_EQ(r.Cadastrados.size(), 1);
  ASSERT_EQ(deB.Cadastrados.size(), 1);
  EXPECT_EQ(p.linhas("select concat(codigobarra,'|',codigo) from codorigfornec order by nitem"),
            (QStringList{"E-60|" + r.Cadastrados[0], "E-61|" + deB.Cadastrados[0]}));
  EXPECT_EQ(p.valor("select count(*) from estoque where codigo not in ('0001','0002','0003')"), "2");
}

// The same row linked by another workstation while a0's user completes the
// note's first product: a0 then reaches the second item, whose EAN is a
// product's supplier code, and the row keeps the product 12's user gave it
// (the link read again under lock), where a0 put the EAN's product over it.
TEST_F(Associacao, LinhaLigadaEmOutraEstacaoGuardaOProdutoDadoAoCadastrarPorEan) {
  notaDeDoisItensNovos(731, item("E-70"), item("E-71", 10, "7891234567895"));
  p.executa("update estoque set codigofornecedor='7891234567895' where codigo='0003'");
  kvtest::DuasEstacoes e(p.amb);
  bool bLigou = false;
  const auto r = nfeassocia::CadastraFaltantes(
      &KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, {}, [&](const QString& Codigo, const QString&) {
        p.executa(QStringLiteral("update estoque set precovenda=7 where codigo='%1'").arg(Codigo));
        if (bLigou) return;
        bLigou = true;
        ExecutaSqlLancamento(QStringLiteral("update codorigfornec set codigo='0002' where codigobarra='E-71'"), {},
                             e.B.Rede.get());
      });
  EXPECT_EQ(r.LinhaComFalha, -1);
  ASSERT_EQ(r.Cadastrados.size(), 1);
  EXPECT_EQ(p.linhas("select concat(codigobarra,'|',codigo) from codorigfornec order by nitem"),
            (QStringList{"E-70|" + r.Cadastrados[0], "E-71|0002"}));
}

// 12's capture of another note of the supplier, given up, drops the rows
// without a code while a0's user completes the first item's product: the
// second item's row is gone, and no product is registered for it (nothing
// would point at it), where a product was registered with no row linked.
TEST_F(Associacao, LinhaApagadaEmOutraEstacaoNaoGanhaProduto) {
  notaDeDoisItensNovos(732, item("E-80"), item("E-81"));
  kvtest::DuasEstacoes e(p.amb);
  bool bApagou = false;
  const auto r = nfeassocia::CadastraFaltantes(
      &KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, {}, [&](const QString& Codigo, const QString&) {
        p.executa(QStringLiteral("update estoque set precovenda=7 where codigo='%1'").arg(Codigo));
        if (bApagou) return;
        bApagou = true;
        nfeassocia::ApagaLinhasSemCodigo(e.B.Rede.get(), filtro_);
      });
  EXPECT_EQ(r.LinhaComFalha, -1);
  ASSERT_EQ(r.Cadastrados.size(), 1);
  EXPECT_EQ(p.linhas("select concat(codigobarra,'|',codigo) from codorigfornec order by nitem"),
            (QStringList{"E-80|" + r.Cadastrados[0]}));
  EXPECT_EQ(p.valor("select count(*) from estoque where codigo not in ('0001','0002','0003')"), "1");
}

// While a0's user completes the product of the note's only item (and leaves
// it without a sale price, or gives it one), 12's user links the item's row to
// another product in its association window: the row keeps 12's product,
// where a0's refusal emptied it and a0's completion put its own product back.
TEST_F(Associacao, LinhaLigadaEmOutraEstacaoDuranteOComplementoGuardaOProduto) {
  kvtest::DuasEstacoes e(p.amb);
  for (const bool comPreco : {false, true}) {
    SCOPED_TRACE(comPreco ? "com preço de venda" : "sem preço de venda");
    p.executa("delete from codorigfornec");
    notaDeUmItemNovo(733, "E-90", "SEM GTIN");
    const auto r = nfeassocia::CadastraFaltantes(
        &KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, {}, [&](const QString& Codigo, const QString&) {
          if (comPreco) p.executa(QStringLiteral("update estoque set precovenda=7 where codigo='%1'").arg(Codigo));
          ExecutaSqlLancamento(QStringLiteral("update codorigfornec set codigo='0002' where codigobarra='E-90'"), {},
                               e.B.Rede.get());
        });
    EXPECT_EQ(r.LinhaComFalha, comPreco ? -1 : 0);
    EXPECT_EQ(p.valor("select codigo from codorigfornec where codigobarra='E-90'"), "0002");
  }
}

// While a0's user completes the product of the note's item, 12 opens another
// note of the supplier and rebuilds the code's rows: a0 is told, on the item,
// that the product stays registered for the user to associate, where the
// registering passed for done with no row pointing at the product.
TEST_F(Associacao, LinhaRefeitaEmOutraEstacaoDuranteOComplementoAvisada) {
  kvtest::DuasEstacoes e(p.amb);
  notaDeUmItemNovo(734, "E-92", "SEM GTIN");
  p.roteiro.limpa();
  const auto r = nfeassocia::CadastraFaltantes(
      &KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, {}, [&](const QString& Codigo, const QString&) {
        p.executa(QStringLiteral("update estoque set precovenda=7 where codigo='%1'").arg(Codigo));
        e.B.executa("delete from codorigfornec where codigobarra='E-92'");
        e.B.executa(QStringLiteral("insert into codorigfornec (empresa,codigobarra,fornecedor,nitem) values "
                                   "('LOJA','E-92','%1',1)")
                        .arg(kFornecedor));
      });
  EXPECT_EQ(r.LinhaComFalha, 0);
  ASSERT_EQ(r.Cadastrados.size(), 1);
  EXPECT_EQ(p.valor(QStringLiteral("select 0+precovenda from estoque where codigo='%1'").arg(r.Cadastrados[0])),
            "7.0000");
  EXPECT_EQ(p.linhas("select concat(codigobarra,'|',coalesce(codigo,'')) from codorigfornec"), QStringList{"E-92|"});
  ASSERT_FALSE(p.roteiro.mensagens().empty());
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("a relação do código [E-92] foi refeita em outra estação "
                                                               "enquanto o produto [") +
                                                r.Cadastrados[0] + QStringLiteral("] era cadastrado")))
      << p.roteiro.ultima().texto.toStdString();
}

// a0's user leaves the new product without a sale price, and just before a0
// drops it 12 posts a purchase of another note with the supplier code (the
// row already pointed at the product): 12's posting gave it the sale price, or
// left a line of its movement on it. The product stays, registered, where a0
// deleted it under 12's purchase.
TEST_F(Associacao, ProdutoTomadoPorCompraDeOutraEstacaoNaoEApagadoNaRecusa) {
  const struct {
    const char* nome;
    const char* sql;  // 12's purchase, on the product %1
  } casos[] = {
      {"preço de venda dado pela compra", "update estoque set precovenda=9 where codigo='%1'"},
      {"linha do movimento da compra",
       "insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,tipo,data) values "
       "('LOJA','CP0001','%1','Da nota','UN',3,0,0,'1',curdate())"},
  };
  kvtest::DuasEstacoes e(p.amb);
  int nf = 740;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from codorigfornec");
    p.executa("delete from vendadet where numero='CP0001'");
    notaDeUmItemNovo(++nf, "E-97", "SEM GTIN");
    QString completado;
    kvtest::AntesDoComando compra(
        [](const QString& sql) {
          return sql.startsWith(QLatin1String("delete from estoque where recno")) ||
                 sql.startsWith(QLatin1String("select recno from codorigfornec where recno"));
        },
        [&] { e.B.executa(QString::fromLatin1(c.sql).arg(completado)); });
    const auto r = nfeassocia::CadastraFaltantes(&KvDb->Rede, SessaoDoPrograma().Apelido(), filtro_, {},
                                                 [&](const QString& Codigo, const QString&) { completado = Codigo; });
    EXPECT_TRUE(compra.disparou());
    EXPECT_EQ(r.LinhaComFalha, -1);
    EXPECT_EQ(r.Cadastrados, QStringList{completado});
    EXPECT_EQ(p.valor("select count(*) from estoque where codigo='" + completado + "'"), "1");
    EXPECT_EQ(p.valor("select codigo from codorigfornec where codigobarra='E-97'"), completado);
  }
}

// The products of the rows without a code are registered on the connection and
// for the user given, whatever the program holds: the CEST of the item's NCM read
// there (from a table only that connection sees), the refusal naming that user.
TEST_F(Associacao, CadastroSegueAConexaoEOUsuarioDados) {
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  outra.ExecuteDirect(QStringLiteral("create temporary table tabcest (cest varchar(9), ncm varchar(10))"));
  outra.ExecuteDirect(QStringLiteral("insert into tabcest values ('0300100','22021000')"));
  p.executa("update empresa set id_empresa=recno where descricao='LOJA' and id_empresa is null");
  nfeassocia::OpcoesAssociacao o;
  o.CadastroDireto = true;
  NotaXml n;
  n.nNF = 700;
  n.itens = {item("E-80")};
  prepara(n, o);
  p.executa("update codorigfornec set precovenda=7");
  kvtest::ProgramaAoContrario contrario;
  const auto r = nfeassocia::CadastraFaltantes(&outra, QStringLiteral("bia"), filtro_, o);
  ASSERT_EQ(r.Cadastrados.size(), 1);
  EXPECT_EQ(p.valor("select cest from estoque where codigo='" + r.Cadastrados[0] + "'"), "0300100");
  n.nNF = 701;
  n.itens = {item("E-81")};
  prepara(n, o);
  p.executa("update codorigfornec set precovenda=0 where codigobarra='E-81'");
  p.roteiro.limpa();
  EXPECT_GE(nfeassocia::CadastraFaltantes(&outra, QStringLiteral("bia"), filtro_, o).LinhaComFalha, 0);
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("bia, item sem relacionamento")))
      << p.roteiro.ultima().texto.toStdString();
  outra.Disconnect();
}

}  // namespace
