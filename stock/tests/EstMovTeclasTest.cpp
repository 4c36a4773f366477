// The movement screen's keyboard rules as tables: the Alt shortcuts and their
// conditions, F3/F4 per header column and type, Enter per control, the decimal
// point per place, the pick lists; against the database the margin
// recalculation (products without cost passed over) and a consignment return's
// items still to return.
#include <gtest/gtest.h>

#include "platform/KvBancoQuery.h"
#include "platform/KvTeclas.h"
#include "stock/EstMovConsultaRegras.h"
#include "stock/EstMovTeclasRegras.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace teclasmov;

// Plain TEST cases like this one call the rule functions directly, with no fixture and no
// database; the TEST_F cases further down need the fixture's connection.
TEST(EstMovTeclasRegrasTest, AtalhosAltCasasDecimaisEListas) {
  const struct {
    char tecla;
    const char* botao;
    // The key alone goes in, so the rule hands back which condition applies and cannot judge the
    // button itself; looking at the real control is left to whoever asks.
    CondicaoAtalho condicao;
  } atalhos[] = {{'F', "FiltroOff", CondicaoAtalho::Sempre},      {'N', "BtClonar", CondicaoAtalho::Visivel},
                 {'P', "BtComoPagar", CondicaoAtalho::Habilitado}, {'C', "BtConverter", CondicaoAtalho::Habilitado},
                 {'S', "BtGravar", CondicaoAtalho::Habilitado},    {'W', "PreviewGeral", CondicaoAtalho::Habilitado},
                 {'E', "BtExcluir", CondicaoAtalho::Habilitado},   {'L', "BtCancelar", CondicaoAtalho::Habilitado}};
  for (const auto& a : atalhos) {
    const auto r = AtalhoDaTecla(a.tecla);
    // ASSERT rather than EXPECT, because the next two lines dereference the result and an unknown
    // key gives an empty one.
    ASSERT_TRUE(r) << a.tecla;
    EXPECT_EQ(r->Botao, QLatin1String(a.botao));
    EXPECT_EQ(r->Condicao, a.condicao) << a.tecla;
  }
  EXPECT_FALSE(AtalhoDaTecla('X'));
  // A function key's code goes through the same function as the letters, so it must not be taken
  // for an Alt shortcut.
  EXPECT_FALSE(AtalhoDaTecla(VK_F3));

  const struct {
    char tecla;
    LugarDecimal lugar;
    // What comes out depends on the place as well as on the key: ',' turns into '.' in an item
    // column, '.' turns into ',' in a floating grid, and the two stay as typed where they already
    // fit. A digit such as '5' passes through unchanged.
    char esperado;
  } decimais[] = {{'.', LugarDecimal::ColunaItem, '.'},     {',', LugarDecimal::ColunaItem, '.'},
                  {'.', LugarDecimal::GradeFlutuante, ','}, {',', LugarDecimal::GradeFlutuante, ','},
                  {'.', LugarDecimal::EditValor, ','},      {'.', LugarDecimal::Outro, '.'},
                  {'5', LugarDecimal::GradeFlutuante, '5'}};
  for (const auto& d : decimais)
    EXPECT_EQ(TeclaDecimal(QChar(d.tecla), d.lugar), QChar(d.esperado)) << d.tecla << int(d.lugar);

  // Both lists are optional. A type fills the one it replaces and leaves the other unset, so
  // callers must test a list before dereferencing it.
  EXPECT_EQ(*ListasEscolhaDoTipo(TipoMovimento::DevolucaoCliente).TipoEmissao, (QStringList{"P", "T"}));
  EXPECT_FALSE(ListasEscolhaDoTipo(TipoMovimento::DevolucaoCliente).MotivoPerda);
  // The first entry is an empty text, which keeps "no reason" among the choices. Order matters
  // here, since the whole list is compared.
  EXPECT_EQ(*ListasEscolhaDoTipo(TipoMovimento::Perdas).MotivoPerda,
            (QStringList{"", "Furto/Roubo", "Avaria", "Vencimento", "Apreensão/Recolhimento pela Anvisa"}));
  const ListasEscolha venda = ListasEscolhaDoTipo(TipoMovimento::Venda);
  EXPECT_FALSE(venda.TipoEmissao || venda.MotivoPerda);
}

TEST(EstMovTeclasRegrasTest, ConsultasDoCabecalhoPorColunaETipo) {
  using A = ConsultaCabecalho::Acao;
  const struct {
    int tecla;
    const char* coluna;
    const char* titulo;
    // The type can change the answer for the same key, column and title: F4 on "nomecliente" gives
    // ClientePotencial for an Orcamento and nothing for a Venda, and F3 on "placa" finds a table
    // for the consignment return but not for a Venda.
    TipoMovimento tipo;
    // A missing company comes before the column's own lookup. The two F4 "vendedor" rows differ in
    // this flag alone: true gives SemEmpresa and swallows the key, false gives the sellers' list
    // and lets the key through.
    bool semEmpresa;
    A acao;
    const char* tabela;  // the lookup's table ("" none)
    // This does not follow from the action, so it has its own column: Tabela swallows the key for
    // "Natureza" but not for "Fornec".
    bool engole;
    int colunas;
  } casos[] = {
      {VK_F3, "numero", "", TipoMovimento::Venda, true, A::SemEmpresa, "", true, 0},
      {VK_F4, "vendedor", "", TipoMovimento::Venda, true, A::SemEmpresa, "", true, 0},
      {VK_F4, "vendedor", "", TipoMovimento::Venda, false, A::ListaVendedores, "ventpa0", false, 1},
      {VK_F4, "nomecliente", "Cliente [F3]", TipoMovimento::Orcamento, false, A::ClientePotencial, "", false, 0},
      {VK_F4, "nomecliente", "Cliente [F3]", TipoMovimento::Venda, false, A::Nenhuma, "", false, 0},
      {VK_F3, "empresa", "", TipoMovimento::Venda, false, A::Empresa, "", true, 3},
      {VK_F3, "nomecliente", "Cliente [F3]", TipoMovimento::Venda, false, A::Cliente, "", false, 1},
      {VK_F3, "nomecliente", "Fornecedor [F3]", TipoMovimento::Compra, false, A::Tabela, "Fornec", false, 0},
      {VK_F3, "natureza", "", TipoMovimento::Venda, false, A::Tabela, "Natureza", true, 1},
      {VK_F3, "placa", "", TipoMovimento::DevolucaoVendaConsignada, false, A::Tabela, "Venda", true, 0},
      {VK_F3, "placa", "", TipoMovimento::Venda, false, A::Nenhuma, "", false, 0},
      {VK_F3, "destinatario", "", TipoMovimento::Venda, false, A::Destinatario, "", false, 0},
      {VK_F3, "vendedor", "", TipoMovimento::Venda, false, A::Tabela, "Vendedor", true, 1},
      {VK_F3, "total", "", TipoMovimento::Venda, false, A::Nenhuma, "", false, 0},
  };
  for (const auto& c : casos) {
    // The last argument is a table name supplied by the caller. It comes back as the lookup's
    // table in the ListaVendedores row, while the other rows expect a fixed name or none.
    const ConsultaCabecalho r = ConsultaColunaCabecalho(c.tecla, QLatin1String(c.coluna), QString::fromUtf8(c.titulo),
                                                        c.tipo, c.semEmpresa, QStringLiteral("ventpa0"));
    // The checks below sit in a loop, so without this trace a failure would not tell which column
    // and key it belongs to.
    SCOPED_TRACE(std::string(c.coluna) + " " + std::to_string(c.tecla));
    EXPECT_EQ(r.Tipo, c.acao);
    EXPECT_EQ(r.Consulta.Tabela, QLatin1String(c.tabela));
    EXPECT_EQ(r.Engole, c.engole);
    EXPECT_EQ(r.ColunasDepois, c.colunas);
  }
  // The supplier's id comes back and its name is copied; the consigned sales
  // are filtered by bound values only.
  const ConsultaCabecalho f = ConsultaColunaCabecalho(VK_F3, "nomecliente", "Fornecedor [F3]", TipoMovimento::Compra,
                                                      false, QString());
  EXPECT_TRUE(f.CopiaFornecedor);
  // The column handed back by the lookup is the supplier's id, not the name shown in the grid; the
  // flag checked above goes with it, so the two must change together.
  EXPECT_EQ(f.Consulta.Copia, "id_fornecedor");
  EXPECT_EQ(f.Consulta.Direito, "AeiIncluirFornec");
  const ConsultaCabecalho v =
      ConsultaColunaCabecalho(VK_F3, "placa", "", TipoMovimento::DevolucaoVendaConsignada, false, QString());
  EXPECT_TRUE(v.VendaConsignada);
  const ConsultaCabecalho n = ConsultaColunaCabecalho(VK_F3, "vendedor", "", TipoMovimento::Venda, false, QString());
  // The filter begins with a blank and its own "where", so it can be appended straight to a
  // select, as the consigned sales test does. The null branch is needed because a comparison with
  // a null date is never true, which would drop sellers without a dismissal date.
  EXPECT_EQ(n.Consulta.Filtro, " where Demissao<'1867-10-01' or Demissao is null");

  // The column title is the sole input, so a changed caption would lose the lookup. ASSERT guards
  // the dereference on the next line.
  ASSERT_TRUE(ConsultaRevenda("Revenda [F4]"));
  EXPECT_EQ(ConsultaRevenda("Revenda [F4]")->Titulo, "Relação de Revendas");
  EXPECT_FALSE(ConsultaRevenda("Cliente [F3]"));
}

TEST(EstMovTeclasRegrasTest, EnterPorControleEColuna) {
  using W = ContextoEnter::Controle;
  using T = AcaoEnter::Tipo;
  const struct {
    W onde;
    // Case does not matter: "DESCRICAO" and "descricao" both lead to CancelaItem when the
    // description is empty.
    const char* coluna;
    // The index counts from zero, so 5 of 6 is the last item column, where Enter includes an item.
    // The header's "total" at 7 of 9 is not the last, yet Enter already moves on to the items
    // there.
    int indice, colunas;
    // An empty description ends the item typing, and the focus goes to DbFrete if freight is
    // visible, otherwise to DbAcrescimo. With financial entries, a Venda refuses a new item unless
    // the right is held; a Compra takes it even without the right.
    bool descricaoVazia, financeiro, direito, frete;
    TipoMovimento tipo;
    T acao;
    const char* foco;
    bool engole;
  } casos[] = {
      {W::ChaveAcesso, "", 0, 0, false, false, false, false, TipoMovimento::Venda, T::FocoItens, "", false},
      {W::DescontoTotal, "", 0, 0, false, false, false, false, TipoMovimento::Venda, T::FocoCabecalho, "", false},
      {W::Memo, "", 0, 0, false, false, false, false, TipoMovimento::Venda, T::Nada, "", false},
      {W::Outro, "", 0, 0, false, false, false, false, TipoMovimento::Venda, T::ProximoControle, "", true},
      {W::GradeCabecalho, "Numero", 1, 9, false, false, false, false, TipoMovimento::Venda, T::ColunaCliente, "",
       false},
      {W::GradeCabecalho, "maquina", 8, 9, false, false, false, false, TipoMovimento::Venda, T::ColunaCliente, "",
       false},
      {W::GradeCabecalho, "nomecliente", 2, 9, false, false, false, false, TipoMovimento::Venda, T::ProximaColuna, "",
       false},
      {W::GradeCabecalho, "total", 7, 9, false, false, false, false, TipoMovimento::Venda, T::ItensPrimeiraColuna, "",
       true},
      {W::GradeItens, "DESCRICAO", 1, 6, true, false, false, true, TipoMovimento::Venda, T::CancelaItem, "DbFrete",
       false},
      {W::GradeItens, "descricao", 1, 6, true, false, false, false, TipoMovimento::Venda, T::CancelaItem,
       "DbAcrescimo", false},
      {W::GradeItens, "descricao", 1, 6, false, false, false, false, TipoMovimento::Venda, T::ProximaColuna, "", false},
      {W::GradeItens, "total", 5, 6, false, true, false, false, TipoMovimento::Venda, T::Nada, "", false},
      {W::GradeItens, "total", 5, 6, false, true, true, false, TipoMovimento::Venda, T::IncluiItem, "", false},
      {W::GradeItens, "total", 5, 6, false, true, false, false, TipoMovimento::Compra, T::IncluiItem, "", false},
      {W::GradeItens, "total", 5, 6, false, false, false, false, TipoMovimento::Venda, T::IncluiItem, "", false},
  };
  for (const auto& c : casos) {
    // A new context for each row keeps a value set for one case from leaking into the next.
    ContextoEnter e;
    e.Onde = c.onde;
    e.Coluna = QLatin1String(c.coluna);
    e.Indice = c.indice;
    e.Colunas = c.colunas;
    e.DescricaoVazia = c.descricaoVazia;
    e.TemFinanceiro = c.financeiro;
    e.PodeMudarPaga = c.direito;
    e.FreteVisivel = c.frete;
    e.Tipo = c.tipo;
    const AcaoEnter a = EnterMovimento(e);
    SCOPED_TRACE(std::string(c.coluna) + " " + std::to_string(int(c.onde)));
    EXPECT_EQ(a.Acao, c.acao);
    // The focus name is filled in just for the CancelaItem rows; for the other actions it has to
    // be empty.
    EXPECT_EQ(a.Foco, QLatin1String(c.foco));
    EXPECT_EQ(a.Engole, c.engole);
  }
}

// The empty subclass gives these tests a suite name of their own while they share the EstMovTeste
// set-up.
class EstMovTeclasTest : public EstMovTeste {};

// F3 on a consignment return's sale lists the consigned sales not converted,
// a placa never written among them, of the return's company; not the
// converted one, nor a sale, nor another company's consigned sale.
TEST_F(EstMovTeclasTest, VendasConsignadasAindaNaoConvertidas) {
  // The last argument is the return's company. It has to reach the query through Parametros, so
  // the filter text and its parameters must be passed on together.
  const ConsultaCabecalho v = ConsultaColunaCabecalho(VK_F3, "placa", "", TipoMovimento::DevolucaoVendaConsignada,
                                                      false, QString(), QStringLiteral("LOJA"));
  for (const char* l : {"('LOJA','VC-00000001/a0','A',null)", "('LOJA','VC-00000002/a0','A','')",
                        "('LOJA','VC-00000003/a0','A','VN-00000009/a0')", "('LOJA','VN-00000001/a0','1',null)",
                        "('FILIAL','VC-00000004/a0','A',null)"})
    p.executa(QStringLiteral("insert into venda (empresa,numero,tipo,placa) values ") + QLatin1String(l));
  TZQuery q(&p.amb.db().Rede);
  ASSERT_TRUE(AbreConsultaParametros(&q, &p.amb.db().Rede,
                                     "select numero from venda " + v.Consulta.Filtro + " order by numero",
                                     v.Consulta.Parametros));
  QStringList listadas;
  for (q.First(); !q.Eof(); q.Next()) listadas << q.Fields(0)->AsString();
  EXPECT_EQ(listadas, (QStringList{"VC-00000001/a0", "VC-00000002/a0"}));
}

// 12 stores a new sale price of A (15 to 20 over a cost of 10) while a0
// recalculates the margins: a0 waits for it and stores the margin of the price
// stored (100 %), where the margin of the price it replaced (50 %) was written
// over it.
TEST_F(EstMovTeclasTest, MargemDoPrecoQueOutraEstacaoGravaEnquantoRecalcula) {
  // The final select has no where clause, so the table must hold just the one row inserted next.
  p.executa("delete from estoque");
  p.executa("insert into estoque (empresa,codigo,precocusto,precovenda,precorevenda,margemlucro,margemlucrorevenda) "
            "values ('LOJA','A',10,15,12,50,20)");
  DuasEstacoes e(p.amb);
  int n = 0;
  // By the new prices the margins are (20 - 10) * 100 / 10 = 100 and (13 - 10) * 100 / 10 = 30.
  // Had the recalculation used the prices from before the update, 15 and 12, it would have stored
  // 50 and 20.
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"update estoque set precovenda=20,precorevenda=13,margemlucro=100,margemlucrorevenda=30 where codigo='A'"},
      QStringLiteral("estoque"), [&] { n = RecalculaMargens(e.A.Rede.get(), {{"A", "LOJA"}}); }));
  EXPECT_EQ(n, 1);
  // Adding 0e0 turns a decimal column into a double, so the text reads "20" whatever number of
  // decimal places the column keeps.
  EXPECT_EQ(valor("select concat(precovenda+0e0,'|',margemlucro+0e0,'|',margemlucrorevenda+0e0) from estoque"),
            "20|100|30");
}

TEST_F(EstMovTeclasTest, MargensSobreOCustoEItensAindaADevolver) {
  p.executa("delete from estoque");
  p.executa("insert into estoque (empresa,codigo,precocusto,precovenda,precorevenda,margemlucro) values "
            "('LOJA','A',3,10,7.5,0),('LOJA','B',0,10,8,11),('OUTRA','A',2,4,4,0)");
  // Three products are asked for and one is counted: B has a cost of zero, which cannot be divided
  // by, and Z does not exist. The A of OUTRA is not in the request, so its margins must stay as
  // they were.
  EXPECT_EQ(RecalculaMargens(&p.amb.db().Rede, {{"A", "LOJA"}, {"B", "LOJA"}, {"Z", "LOJA"}}), 1);
  // (10 - 3) * 100 / 3 = 233.333.. and (7.5 - 3) * 100 / 3 = 150, cut to two places.
  EXPECT_EQ(valor("select group_concat(concat(empresa,codigo,'=',margemlucro+0e0,'/',ifnull(margemlucrorevenda,0)+0e0) "
                  "order by empresa,codigo) from estoque"),
            "LOJAA=233.33/150,LOJAB=11/0,OUTRAA=0/0");

  TZConnection* tmp = &p.amb.db().Tmp;
  ExecutaSql("drop table if exists detxa0", tmp, false);
  ExecutaSql("create table detxa0 (codigo varchar(30),CodigoFornecedor varchar(30),descricao varchar(100),"
             "unidade varchar(10),desconto double,vldesconto double,acrescimo double,qtde double,"
             "classificacaofiscal varchar(20),precovenda double)",
             tmp, false);
  // In this work table classificacaofiscal carries the key of the consigned line, not a tax code.
  // B has a quantity of 0, meaning nothing is left to return.
  ExecutaSql("insert into detxa0 values ('A','FA','Produto A','UN',0,0,0,2,'1',10),('B','FB','Produto B','CX',5,1,0,0,"
             "'2',20),('C','FC','Produto C','UN',0,0,1,1,'3',30)",
             tmp, false);
  const ConsultaItemMovimento c = PreparaItensConsignados(tmp, "detxa0", "VC-00000001/a0");
  EXPECT_EQ(c.Titulo, "Relação de Itens Consignados na Venda [VC-00000001/a0]");
  EXPECT_EQ(c.Banco, "Tmp");
  EXPECT_EQ(c.Copia, "classificacaofiscal");
  // Preparing the list changes the work table itself: B's row is deleted, not merely hidden by a
  // filter.
  EXPECT_EQ(p.amb.linhas("select codigo from " + p.amb.bancoTmp() + ".detxa0 order by codigo"),
            (QStringList{"A", "C"}));

  TZQuery item(&p.amb.db().Rede);
  // A select with limit 0 gives a dataset with the fields of vendadet and no rows. The appended
  // record lives in the edit buffer, and Cancel drops it before anything is stored.
  AbreConsulta(&item, &p.amb.db().Rede, "select * from vendadet limit 0");
  item.Append();
  // Key '2' was B's, whose row is already gone, so the copy reports failure.
  EXPECT_FALSE(CopiaItemConsignado(tmp, &p.amb.db().Rede, "detxa0", "2", item));
  ASSERT_TRUE(CopiaItemConsignado(tmp, &p.amb.db().Rede, "detxa0", "3", item));
  EXPECT_EQ(item.FieldByName("codigo")->AsString(), "C");
  EXPECT_EQ(item.FieldByName("codigofornecedor")->AsString(), "FC");
  EXPECT_EQ(item.FieldByName("precovenda")->AsFloat(), 30);
  // The work table holds 1 for C, but the quantity is not copied; it starts at 0 for the returned
  // amount to be typed.
  EXPECT_EQ(item.FieldByName("qtde")->AsFloat(), 0);
  EXPECT_EQ(item.FieldByName("qtderelacionada")->AsFloat(), 0);
  item.Cancel();
  // A consigned item in boxes of 12 (its price a box's) comes back as boxes of
  // 12: a box returned takes back 12 units, where it came back as 1.
  p.executa("insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,qtderelacionada,precovenda) values "
            "('LOJA','VC-00000001/a0','B','A',3,'CX',12,20)");
  // The row just inserted is found as the highest recno, and that number becomes the key in the
  // work table.
  const QString consignado = valor("select max(recno) from vendadet");
  // The earlier rows have fixed keys that could equal the new recno, so they are cleared first.
  ExecutaSql("delete from detxa0", tmp, false);
  ExecutaSql("insert into detxa0 values ('B','FB','Produto B','CX',0,0,0,3,'" + consignado + "',20)", tmp, false);
  item.Append();
  ASSERT_TRUE(CopiaItemConsignado(tmp, &p.amb.db().Rede, "detxa0", consignado, item));
  EXPECT_EQ(item.FieldByName("unidade")->AsString(), "CX");
  // The work table has no qtderelacionada column, so the 12 has to be read from the consigned line
  // in vendadet, found by its recno.
  EXPECT_EQ(item.FieldByName("qtderelacionada")->AsFloat(), 12);
  item.Cancel();
}


// A double click runs the F3 lookup where the type does not mark its items
// with it; the product search lists goods for own use only where a type takes
// them.
TEST(EstMovTeclasRegrasTest, DuploCliqueEProdutosDaPesquisa) {
  EXPECT_TRUE(DuploCliqueItemConsulta("Venda", "DESCRICAO"));
  EXPECT_TRUE(DuploCliqueItemConsulta("Compra", "vendedor"));
  EXPECT_FALSE(DuploCliqueItemConsulta("Venda", "qtde"));
  // The type decides here: the same column, description, is accepted for a Venda above.
  EXPECT_FALSE(DuploCliqueItemConsulta("Orçamento", "descricao"));
  EXPECT_FALSE(DuploCliqueItemConsulta("Pedido para Fornecedor", "codigo"));
  for (const char* c : {"empresa", "NomeCliente", "natureza", "vendedor"}) EXPECT_TRUE(DuploCliqueCabecalhoConsulta(c)) << c;
  EXPECT_FALSE(DuploCliqueCabecalhoConsulta("numero"));
  // The condition comes without "where" or "and", so the caller has to join it to its own query.
  EXPECT_EQ(CondicaoProdutosMovimento("Venda"), "tipoproduto<>'Consumo'");
  EXPECT_EQ(CondicaoProdutosMovimento("Orçamento"), "tipoproduto<>'Consumo'");
  // An empty text means no restriction, so a caller must not add a joining word in front of it.
  for (const char* t : {"Consumo", "Pedido para Fornecedor", "Compra"}) EXPECT_EQ(CondicaoProdutosMovimento(QString::fromUtf8(t)), "") << t;
}

}  // namespace
}  // namespace kvtest
