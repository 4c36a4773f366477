// The windows of item entry at the till, driven as the cashier does: the product
// list (searches, balances in the other companies, the product handed back), the
// price check as the customers' kiosk and as the till's quick search, the item
// discount and surcharge, the item price change and the information panel; and
// the till's buttons and keys that open them. Their rules in plain tables.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxAlterarPrecoRegras.h"
#include "pos/CxBalcaoRegras.h"
#include "pos/CxBuscaRegras.h"
#include "pos/CxGeral.h"
#include "pos/CxGeralDescontoRegras.h"
#include "pos/GrInfoRegras.h"
#include "pos/ProdCxRegras.h"
#include "pos/gui/CxAlterarPreco.h"
#include "pos/gui/CxBusca.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxGeralDesconto.h"
#include "pos/gui/GrInfo.h"
#include "pos/gui/KvEscPreco.h"
#include "pos/gui/ProdCx.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// ---- Rules

TEST(JanelaVendaRegras, CondicoesDaBuscaEscapamOTextoDigitado) {
  FiltroLista comeca = FiltroDoModo("começando com", {});
  TextosBusca t;
  t.Descricao = "O'B";
  EXPECT_EQ(CondicaoIncremental(t, CampoBusca::Descricao, comeca, false), " and  descricao  like  'O''B%'");
  // Two fields: both conditions, in the fields' order; "exatamente igual" on the code.
  const FiltroLista igual = FiltroDoModo("exatamente igual", comeca);
  t = {};
  t.Codigo = "AB";
  t.Fornecedor = "x\\";
  EXPECT_EQ(CondicaoIncremental(t, CampoBusca::Codigo, igual, false),
            " and  codigo = 'AB' and  fornecedor = 'x\\\\'");
  // The detailed mode keeps the operator of the mode before and searches the detail only.
  EXPECT_EQ(FiltroDoModo("descrição detalhada", igual).Operador, "=");
  t = {};
  t.Descricao = "azul";
  EXPECT_EQ(CondicaoIncremental(t, CampoBusca::Descricao, comeca, true), " and  detalhada like '%azul%'");
  EXPECT_EQ(FiltroDoModo("em qualquer parte", {}).Prefixo, "%");
  EXPECT_EQ(FiltroDoModo("diferente", {}).Operador, "<>");
  EXPECT_EQ(CondicaoLeitor("7'1"), " and (codigo='7''1' or codigofornecedor='7''1')");
  QString condicao, ordem;
  t = {};
  t.CodigoFabrica = "789";
  ASSERT_TRUE(CondicaoOtimizada(t, comeca, "descricao", condicao, ordem));
  EXPECT_EQ(condicao, " and CodigoFornecedor  like  '789%'");
  EXPECT_EQ(ordem, "CodigoFornecedor");
  EXPECT_EQ(OrdemDaColunaProduto("PRECOVENDA", true), "saldo desc,precovenda");
  // The description index serves the start of a description in description order only.
  EXPECT_TRUE(BuscaPeloIndiceDescricao(comeca, "ar", "descricao", false));
  EXPECT_FALSE(BuscaPeloIndiceDescricao(comeca, "", "descricao", false));
  EXPECT_FALSE(BuscaPeloIndiceDescricao(comeca, "ar", "saldo desc,descricao", false));
  EXPECT_FALSE(BuscaPeloIndiceDescricao(FiltroDoModo("em qualquer parte", {}), "ar", "descricao", false));
  EXPECT_FALSE(BuscaPeloIndiceDescricao(comeca, "ar", "descricao", true));
}

TEST(JanelaVendaRegras, PrecoPelaFormaDePagamento) {
  const QList<PrecoForma> linhas = PrecosPorForma(10, 0, {{"CARTAO", 10}, {"DINHEIRO", 0}});
  EXPECT_DOUBLE_EQ(linhas.at(0).Venda, 11);
  // "2" on a form without resale price takes the sale price; Enter on column 2 likewise.
  EXPECT_EQ(PrecoDaForma(linhas.at(0), u'2', 0), 11);
  EXPECT_EQ(PrecoDaForma(linhas.at(0), QChar(13), 2), 11);
  const PrecoForma comRevenda{"X", 10, 8};
  EXPECT_EQ(PrecoDaForma(comRevenda, QChar(13), 2), 8);
  EXPECT_EQ(PrecoDaForma(comRevenda, QChar(13), 1), 10);
  EXPECT_EQ(PrecoDaForma(comRevenda, u'x', 1), std::nullopt);
  // Raised or not, a price is at the cent the grid shows: 6,4889 is 6,49, and
  // 11,055 (10,05 raised by 10 %, 11,05499... in binary) is 11,06.
  const QList<PrecoForma> casas = PrecosPorForma(5.899, 10.05, {{"CARTAO", 10}, {"DINHEIRO", 0}});
  EXPECT_EQ(PrecoDaForma(casas.at(0), u'1', 0), 6.49);
  EXPECT_EQ(PrecoDaForma(casas.at(0), u'2', 0), 11.06);
  EXPECT_EQ(PrecoDaForma(casas.at(1), u'1', 0), 5.90);
  EXPECT_EQ(LinhaDaLetra(linhas, u'd'), 1);
}

TEST(JanelaVendaRegras, DescontoSurchargeEMedidas) {
  EXPECT_FALSE(DescontoCaixaPedeLiberacao(10, 10));
  EXPECT_TRUE(DescontoCaixaPedeLiberacao(10.01, 10));
  EXPECT_FALSE(DescontoCaixaPedeLiberacao(99, 0));
  EXPECT_TRUE(DescontoTomaTudo(25, 100));
  EXPECT_FALSE(DescontoTomaTudo(25, 99));
  EXPECT_DOUBLE_EQ(PercentualDoDesconto(5, 12.5, 2), 20);
  EXPECT_EQ(ValorDoAcrescimo(9.99, 3, 10), Currency(3));
  // 10 % of 3 × 33,33 (99,99) is 9,999: 10,00.
  EXPECT_EQ(ValorDoDesconto(33.33, 3, 10), Currency(10));
  // 10 % of 10,05 is 1,005: 1,01 (computed in double, 1,00499…, it was 1,00).
  EXPECT_EQ(ValorDoDesconto(10.05, 1, 10), Currency(1.01));
  // 100 % of 3 × 0,10 takes the whole item: computed in double the item's total,
  // 0,30000000000000004, stood above its 100 % at the cent and the discount passed.
  EXPECT_TRUE(DescontoTomaTudo(TotalDoItem(0.10, 3), 100));
  EXPECT_TRUE(DescontoTomaTudo(Currency(0.1) + Currency(0.2), 100));
  ItemMedido m;
  EXPECT_FALSE(MedeItem({}, "Vidro", 10, m));
  DimensoesItem d;
  d.Altura = "2";
  d.Largura = "3";
  ASSERT_TRUE(MedeItem(d, "Vidro", 10, m));
  EXPECT_DOUBLE_EQ(m.Qtde, 6);
  EXPECT_EQ(m.Total, Currency(60));
  EXPECT_EQ(m.Descricao, "Vidro [L=3 A=2 E=1]");
  d.Qtde = "2";
  ASSERT_TRUE(MedeItem(d, "Vidro", 10, m));
  EXPECT_EQ(m.Descricao, "Vidro [L=3 A=2 E=1 Q=2]");
}

TEST(JanelaVendaRegras, PrecoDoItemContraMinimoEDescontoMaximo) {
  ItemAlteraPreco i;
  i.Minimo = 10;
  i.Venda = 20;
  EXPECT_EQ(VerificaPrecoItem(i, 9.99, 0), RecusaPrecoItem::AbaixoDoMinimo);
  EXPECT_EQ(VerificaPrecoItem(i, 10, 0), RecusaPrecoItem::Nenhuma);
  i.Minimo = 0;
  EXPECT_EQ(VerificaPrecoItem(i, 18, 10), RecusaPrecoItem::Nenhuma);
  EXPECT_EQ(VerificaPrecoItem(i, 17.99, 10), RecusaPrecoItem::DescontoAcima);
  EXPECT_EQ(VerificaPrecoItem(i, 25, 10), RecusaPrecoItem::Nenhuma);
  // A resale item is measured against the resale price when there is one.
  i.TipoPreco = "3";
  i.Revenda = 15;
  EXPECT_DOUBLE_EQ(PrecoReferenciaItem(i), 15);
  EXPECT_EQ(VerificaPrecoItem(i, 13.5, 10), RecusaPrecoItem::Nenhuma);
  i.Revenda = 0;
  EXPECT_DOUBLE_EQ(PrecoReferenciaItem(i), 20);
}

TEST(JanelaVendaRegras, ColunaDePrecoInicialDoPainel) {
  const auto semCliente = [] { return QString(); };
  struct Caso {
    QString venda, aplicar;
    int indice;
    bool habilitado;
  } casos[] = {{"", "", 0, true},   {"", "1", 0, true},  {"", "24", 1, false}, {"", "5", 4, false},
               {"3", "", 3, false}, {"0", "24", 0, true}};
  for (const Caso& c : casos) {
    const ColunaPrecoInfo r = ColunaPrecoInicialInfo(c.venda, semCliente, c.aplicar);
    EXPECT_EQ(r.Indice, c.indice) << c.venda.toStdString() << "/" << c.aplicar.toStdString();
    EXPECT_EQ(r.Habilitado, c.habilitado) << c.venda.toStdString() << "/" << c.aplicar.toStdString();
  }
  EXPECT_EQ(ColunaPrecoInicialInfo("", [] { return QStringLiteral("2"); }, "5").Indice, 2);
  EXPECT_TRUE(EhPalavraSaida("SAIRJA", "sairja"));
  EXPECT_FALSE(EhPalavraSaida("", ""));
  EXPECT_EQ(AcaoDaTecla(u't', true), TeclaConsulta::Transfere);
  EXPECT_EQ(AcaoDaTecla(u'T', false), TeclaConsulta::Nenhuma);
}

// ---- Windows

class JanelaVenda : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    // The day of the opening balance below, whatever the day the tests run.
    FixaRelogio(QStringLiteral("14/12/2026 08:00:00"));
    p.registraEmpresa(QStringLiteral("LOJA"));
    p.amb.executa(QStringLiteral("create table if not exists %1.cfbalcaoa0 like %1.cfbalcao").arg(p.amb.banco()));
    p.executa("delete from cfbalcaoa0");
    p.executa("insert into cfbalcaoa0 (cliente,vendedor) values ('','')");
    p.executa("delete from caixa");
    p.executa("delete from estoquereferencia");
    p.executa("delete from " + itens());
    p.executa("insert into vendedor (Nome,Empresa,Percentual,tipo) values ('Zé','LOJA',0,'vendedor')");
    p.executa("insert into cliente (Fantasia,preco) values ('Cliente Padrão','1'),('Revenda','3')");
    p.executa(
        "update configgrla0 set CaixaCliente='Cliente Padrão',CaixaVendedor='Zé',LeitorSerial='',OrdemProdutos=''");
    p.executa(
        "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
        "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 07:00:00',' CAIXA INICIAL',0)");
    produto("000001", 50, "descricao='Arroz Tipo 1',codigofornecedor='7891000000011',precovenda=12.5");
    produto("000002", 20, "descricao='Arroz Integral',precovenda=9.99");
    produto("000003", 5, "descricao='Feijão Preto',precovenda=8,precominimo=7");
    produto("000004", 1, "descricao='Armário da loja',tipoproduto='Patrimônio'");
    produto("000005", 1, "descricao='Arroz Velho',ativo='N'");
    // The same rice in two other companies.
    p.executa(
        "insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
        "('FILIAL','000001','Arroz Tipo 1','UN',7,'Produto','S',12.5),"
        "('DEPOSITO','000001','Arroz Tipo 1','UN',0,'Produto','S',12.5)");
    p.executa("insert into estoquereferencia (id_estoque,CodigoBarra) select recno,'REF9' from estoque where "
              "codigo='000003'");
    InstalaJanelasDePreco();
    // The till's session, as the sales menu makes it for the logged user: no
    // rights, no largest discount, no price column to apply, stock kept
    // positive, prices in reais.
    sessao = SessaoDeAberturaCaixa();
    sessao.Config.ListaDireitos.clear();
    sessao.Config.DescontoMaximo = 0;
    sessao.Config.PagamentoPrecoPercentual = false;
    sessao.Config.EstoqueNegativo = false;
    sessao.Config.TipoPrecoAplicar.clear();
    sessao.Config.SimboloMoeda = QStringLiteral("R$");
  }
  void TearDown() override {
    DefineLiberacaoSupervisor({});
    DefineEscolhePreco({});
    DefineEscolhePrecoVenda({});
    EstoqueTeste::TearDown();
  }
  // The supervisor's release: each request recorded, answered by `libera`.
  void liberacao() {
    // Title, right and the detail the release's log writes; no text is preset
    // for the releaser, so a holder of the right is let through.
    DefineLiberacaoSupervisor(
        [this](const QString& t, const QString& d, const QString& m, quint8, int, double, const QString& detalhe) {
          EXPECT_EQ(m, QString()) << t.toStdString();
          pedidos << t + u'|' + d + u'|' + detalhe;
          return libera;
        });
  }
  static Acao naCaixa(std::function<void(TBalcao*)> f) { return comoJanela<TBalcao>(std::move(f)); }
  static Acao entra(const QString& texto) {
    return naCaixa([texto](TBalcao* j) {
      j->DEntrada->setText(texto);
      j->EntraTexto();
    });
  }
  static Acao teclaCaixa(int k) {
    return naCaixa([k](TBalcao* j) {
      int key = k;
      j->DEntradaKeyDown(j->DEntrada, key, 0);
    });
  }
  static Acao fechaCaixa() {
    return naCaixa([](TBalcao* j) {
      j->Estado.PodeAbortarVenda = true;
      j->Close();
    });
  }
  void abreCaixa() { AbreCaixaLoja(login, sessao); }
  // The till opened on its scripts, where the discount window asks 9 of the
  // bean's 5 in stock once: the refusal told, no recount, the sale left with
  // its item.
  void abreCaixaRecusandoNoveDoFeijao() {
    p.roteiro.responde("OK");   // the balance refused
    p.roteiro.responde("NÃO");  // no recount
    p.roteiro.responde("SIM");  // leaving with the item
    abreCaixa();
    EXPECT_TRUE(textos().contains("Ana, Solicitado [ 9 ] Disponível [ 5 ] !!!")) << textos().join('\n').toStdString();
  }
  // The session's work table of the sale's items.
  QString itens() const { return sessao.TabelaMaquina(QStringLiteral("itbalcao")); }
  QStringList itensGravados() const {
    return linhas("select codigo,concat(cast(qtde as double)),concat(cast(precovenda as double)),"
                  "concat(cast(total as double)),concat(cast(desconto as double)),concat(cast(vldesconto as double)),"
                  "concat(cast(vlacrescimo as double)) from " +
                  itens() + " order by recno");
  }
  static int linhasGrade(TListaProdutosCaixa* j) { return j->EstoqueCx.RecordCount(); }
  static QString codigoAtual(TListaProdutosCaixa* j) {
    return j->EstoqueCx.FieldByName("codigo")->AsString();
  }
  bool libera = false;
  QStringList pedidos;
  TLoginCaixa login;
  SessaoCaixa sessao;
};

// An item in a related unit is priced per box: its minimum and its reference
// are the box's (the unit's own sale price, else the product's for the units
// it holds, also when the unit's row has no price of its own), not one unit's,
// against which any box price passed.
TEST_F(JanelaVenda, PrecoDeCaixaMedidoPelaCaixa) {
  p.executa("insert into estoqueunidade (id_estoque,unidade,qtde,precovenda) select recno,'CX',12,90 from estoque "
            "where codigo='000003' and empresa='LOJA'");
  p.executa("insert into estoqueunidade (id_estoque,unidade,qtde,precovenda) select recno,'PC',6,0 from estoque "
            "where codigo='000003' and empresa='LOJA'");
  p.executa("insert into " + itens() +
            " (recno,codigo,empresa,unidade,qtderelacionada,qtde,precovenda,total) values "
            "(1,'000003','LOJA','CX',12,1,90,90),(2,'000003','LOJA','FD',6,1,48,48),(3,'000003','LOJA','UN',0,1,8,8),"
            "(4,'000003','LOJA','PC',6,1,48,48)");
  const ItemAlteraPreco cx = LeItemAlteraPreco(sessao, "1"), fd = LeItemAlteraPreco(sessao, "2"),
                        un = LeItemAlteraPreco(sessao, "3"), pc = LeItemAlteraPreco(sessao, "4");
  EXPECT_DOUBLE_EQ(PrecoReferenciaItem(cx), 90);
  EXPECT_DOUBLE_EQ(PrecoReferenciaItem(fd), 48);
  EXPECT_DOUBLE_EQ(PrecoReferenciaItem(un), 8);
  EXPECT_DOUBLE_EQ(PrecoReferenciaItem(pc), 48);
  const struct {
    const ItemAlteraPreco& item;
    double novo, maximo;
    RecusaPrecoItem esperada;
  } casos[] = {
      {cx, 20, 0, RecusaPrecoItem::AbaixoDoMinimo},  // 12 × 7 is the box's minimum
      {cx, 84, 0, RecusaPrecoItem::Nenhuma},
      {fd, 43, 10, RecusaPrecoItem::DescontoAcima},  // 10 % of 48 is 43,20
      {fd, 43.2, 10, RecusaPrecoItem::Nenhuma},
      {pc, 43, 10, RecusaPrecoItem::DescontoAcima},
      {un, 6.99, 0, RecusaPrecoItem::AbaixoDoMinimo},
      {un, 7.2, 10, RecusaPrecoItem::Nenhuma},
  };
  for (const auto& c : casos)
    EXPECT_EQ(VerificaPrecoItem(c.item, c.novo, c.maximo), c.esperada) << c.item.Recno.toStdString() << " " << c.novo;
}

// The box's minimum is the units' worked out in double (1,10 × 3 is
// 3,3000000000000003): its price changed to exactly 3,30 is taken, a cent less
// refused.
TEST_F(JanelaVenda, PrecoDeCaixaNoMinimoDasUnidades) {
  p.executa("update estoque set precominimo=1.1 where codigo='000003' and empresa='LOJA'");
  p.executa("insert into " + itens() +
            " (recno,codigo,empresa,unidade,qtderelacionada,qtde,precovenda,total) values "
            "(1,'000003','LOJA','CX',3,1,4,4)");
  const ItemAlteraPreco cx = LeItemAlteraPreco(sessao, "1");
  EXPECT_EQ(VerificaPrecoItem(cx, Currency(3.30), 0), RecusaPrecoItem::Nenhuma);
  EXPECT_EQ(VerificaPrecoItem(cx, Currency(3.29), 0), RecusaPrecoItem::AbaixoDoMinimo);
}

TEST_F(JanelaVenda, ListaEncontraPorDescricaoCodigoFabricaEReferencia) {
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(j->windowTitle(), "Relação de Produtos e Serviços");
                      EXPECT_EQ(j->EditEmpresa->text(), "LOJA");
                      // Fixed assets and inactive products are left out; the first 50 by description.
                      EXPECT_EQ(linhasGrade(j), 3);
                      EXPECT_TRUE(j->EstoqueCx.SQL.Text().endsWith("limit 0,50"));
                      EXPECT_TRUE(j->DescricaoProduto->hasFocus());
                    }),
                    digita("arr"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(linhasGrade(j), 2);
                      EXPECT_FALSE(j->EstoqueCx.SQL.Text().contains("limit"));
                      // A quote typed is text, never SQL.
                      j->DescricaoProduto->clear();
                    }),
                    digita("O'"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(linhasGrade(j), 0);
                      j->DescricaoProduto->clear();
                      j->CodProduto->setFocus();
                    }),
                    digita("000003"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ASSERT_EQ(linhasGrade(j), 1);
                      EXPECT_EQ(j->EstoqueCx.FieldByName("descricao")->AsString(), "Feijão Preto");
                      j->CodProduto->clear();
                      j->CodFornecedor->setFocus();
                    }),
                    digita("789"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ASSERT_EQ(linhasGrade(j), 1);
                      EXPECT_EQ(codigoAtual(j), "000001");
                      j->CodFornecedor->clear();
                      // The reference barcode searches on leaving its field.
                      j->EdReferencia->setText("REF9");
                      j->EdReferenciaExit(j->EdReferencia);
                      ASSERT_EQ(linhasGrade(j), 1);
                      EXPECT_EQ(codigoAtual(j), "000003");
                      j->DbgProduto->setFocus();
                    }),
                    tecla(Qt::Key_Return), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_TRUE(j->PnEscolha->isVisible());
                      EXPECT_EQ(j->PnCodigoEscolha->text(), " 000003");
                      EXPECT_EQ(j->PnPrecoEscolha->text(), " R$ 8,00");
                    }),
                    pressiona("BtTransfereEscolha")});
  const EscolhaListaProdutos e = ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), sessao, {});
  EXPECT_EQ(e.Produto, "000003");
  EXPECT_TRUE(e.EmpresaCaptura.isEmpty());
  // A shop that keeps its reference barcodes keeps them when a product is chosen by one.
  EXPECT_EQ(valor("select count(*) from estoquereferencia"), "1");
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(JanelaVenda, ReferenciaSegueAJanelaESoServeUmaVezComAOpcao) {
  // Barcodes of a fixed asset, an inactive product and another company's rice:
  // outside the window's company, active products and the till's condition.
  p.executa("insert into estoquereferencia (id_estoque,CodigoBarra) select recno,'FORA' from estoque where "
            "codigo in ('000004','000005') or (codigo='000001' and empresa='FILIAL')");
  sessao.Config.estoqueexcluirreferencia = true;
  const auto buscaReferencia = [](const char* r) {
    return comoJanela<TListaProdutosCaixa>([r](TListaProdutosCaixa* j) {
      j->EdReferencia->setText(r);
      j->EdReferenciaExit(j->EdReferencia);
    });
  };
  p.roteiro.janela({buscaReferencia("FORA"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(linhasGrade(j), 0);
                    }),
                    // Found by its barcode, then another product chosen by description:
                    // the barcode of the first stays.
                    buscaReferencia("REF9"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ASSERT_EQ(linhasGrade(j), 1);
                      j->DescricaoProduto->setFocus();
                    }),
                    digita("Arroz T"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ASSERT_EQ(linhasGrade(j), 1);
                      j->DbgProduto->setFocus();
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  EXPECT_EQ(ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), sessao, {}).Produto, "000001");
  EXPECT_EQ(valor("select count(*) from estoquereferencia where CodigoBarra='REF9'"), "1");
  // Chosen by it, with the shop's option on, the barcode serves once.
  p.roteiro.janela({buscaReferencia("REF9"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      j->DbgProduto->setFocus();
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  EXPECT_EQ(ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), sessao, {}).Produto, "000003");
  EXPECT_EQ(valor("select count(*) from estoquereferencia where CodigoBarra='REF9'"), "0");
  EXPECT_EQ(valor("select count(*) from estoquereferencia where CodigoBarra='FORA'"), "3");
}

// A product table restored without the description's index (the start-up not
// yet run since): the description typed finds its products all the same.
TEST_F(JanelaVenda, ListaBuscaPelaDescricaoSemOIndiceDaDescricao) {
  p.executa("alter table estoque drop index descricaoemp");
  p.roteiro.janela({digita("arr"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(linhasGrade(j), 2);
                    }),
                    pressiona("BtSaida")});
  EXPECT_TRUE(ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), sessao, {}).Produto.isEmpty());
  EXPECT_TRUE(textos().isEmpty());
  p.executa("create index descricaoemp on estoque (Descricao,Empresa)");
}

TEST_F(JanelaVenda, ListaNaTelaDeToqueBuscaPeloTeclado) {
  // A click on a search field of a touch workstation opens the keypad; its value
  // filters the rows as if typed.
  kvtest::GuardaGlobal toque(UsoTouchScreen, true);
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(linhasGrade(j), 3);
                      QTest::mouseClick(j->CodProduto, Qt::LeftButton);
                    }),
                    comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(j->CodProduto->text(), "000003");
                      ASSERT_EQ(linhasGrade(j), 1);
                      EXPECT_EQ(codigoAtual(j), "000003");
                    }),
                    pressiona("BtSaida")});
  p.roteiro.janela({pressiona("0"), pressiona("0"), pressiona("0"), pressiona("0"), pressiona("0"), pressiona("3"),
                    pressiona("Executar")});
  EXPECT_TRUE(ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), sessao, {}).Produto.isEmpty());
}

TEST_F(JanelaVenda, ListaMostraSaldosDeOutrasEmpresasEPegaDeUma) {
  // The list follows the session's negative stock, the program's set the other way.
  ProgramaAoContrario contrario;
  EstoqueNegativo = true;
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ASSERT_TRUE(j->EstoqueCx.Locate("codigo", "000001"));
                      j->DbgProduto->setFocus();
                    }),
                    tecla(Qt::Key_T, Qt::AltModifier), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ASSERT_TRUE(j->PnCaptura->isVisible());
                      // Without EstoqueNegativo, only the companies that hold it.
                      ASSERT_EQ(j->DbgCaptura->rowCount(), 1);
                      EXPECT_EQ(j->DbgCaptura->item(0, 0)->text(), "FILIAL");
                      EXPECT_EQ(j->DbgCaptura->item(0, 1)->text(), "7");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_TRUE(j->PnEscolha->isVisible());
                      EXPECT_EQ(j->PnEmpresaEscolha->text(), "FILIAL");
                    }),
                    tecla(Qt::Key_Return)});
  EscolhaListaProdutos e = ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), sessao, {});
  EXPECT_EQ(e.Produto, "000001");
  EXPECT_EQ(e.CodigoFabrica, "7891000000011");
  EXPECT_EQ(e.EmpresaCaptura, "FILIAL");
  // With negative stock allowed every other company shows; a caller that forbids
  // taking from another company only lets the user look.
  sessao.Config.EstoqueNegativo = true;
  EstoqueNegativo = false;
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ASSERT_TRUE(j->EstoqueCx.Locate("codigo", "000001"));
                      j->BtCapturaClick(j->BtCaptura);
                      EXPECT_EQ(j->DbgCaptura->rowCount(), 2);
                    }),
                    tecla(Qt::Key_Return), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_FALSE(j->PnCaptura->isVisible());
                      EXPECT_FALSE(j->PnEscolha->isVisible());
                      EXPECT_TRUE(j->Resultado.EmpresaCaptura.isEmpty());
                    }),
                    pressiona("BtSaida")});
  p.roteiro.responde("OK");
  TListaProdutosCaixa lista(sessao);
  e = lista.Mostrar("", "KELVOR CAIXA", QString(), "N");
  EXPECT_TRUE(e.Produto.isEmpty());
  EXPECT_TRUE(textos().value(0).startsWith("Ana, a captura de produtos de outra empresa só funciona"));
}

TEST_F(JanelaVenda, ListaComPrecoPorFormaDePagamento) {
  p.executa("delete from formapag");
  p.executa("insert into formapag (descricao,PercentualPreco) values ('CARTAO',10),('DINHEIRO',0)");
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_EQ(j->CodProduto->text(), "000001");
                      ASSERT_TRUE(j->EstoqueCx.Locate("codigo", "000001"));
                      j->Escolhe();
                      ASSERT_TRUE(j->PnPreco->isVisible());
                      ASSERT_EQ(j->DbgPreco->rowCount(), 2);
                      EXPECT_EQ(j->DbgPreco->item(0, 1)->text(), "13,75");
                    }),
                    digita("2"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      EXPECT_TRUE(j->PnEscolha->isVisible());
                      EXPECT_EQ(j->PnPrecoEscolha->text(), " R$ 13,75");
                    }),
                    pressiona("BtTransfereEscolha")});
  sessao.Config.PagamentoPrecoPercentual = true;
  EscolhaListaProdutos e = ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), sessao, {}, "000001");
  EXPECT_EQ(e.FormaPreco, "CARTAO");
  EXPECT_EQ(e.PrecoLista, 13.75);
  // Esc in the price grid forgets the choice of the last opening.
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) { j->Escolhe(); }),
                    tecla(Qt::Key_Escape)});
  e = ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), sessao, e);
  EXPECT_TRUE(e.Produto.isEmpty());
  EXPECT_TRUE(e.FormaPreco.isEmpty());
  EXPECT_FALSE(e.PrecoLista.has_value());
}

// The price panel lists each form of payment once for the till's company: its
// own row, else the row of no company; another company's row of the same name
// (entered first, with another percentage) or of its own is left out.
TEST_F(JanelaVenda, PrecoPorFormaDaEmpresaDoCaixa) {
  p.executa("delete from formapag");
  p.executa("insert into formapag (descricao,empresa,PercentualPreco) values ('CARTAO','FILIAL',10),"
            "('CARTAO','" + sessao.Empresa + "',5),('DINHEIRO',null,0),('PIX','FILIAL',3),('DINHEIRO','FILIAL',7)");
  p.roteiro.janela({comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ASSERT_TRUE(j->EstoqueCx.Locate("codigo", "000001"));
                      j->Escolhe();
                      ASSERT_TRUE(j->PnPreco->isVisible());
                      ASSERT_EQ(j->DbgPreco->rowCount(), 2);
                      EXPECT_EQ(j->DbgPreco->item(0, 0)->text(), "CARTAO");
                      EXPECT_EQ(j->DbgPreco->item(0, 1)->text(), "13,13");
                      EXPECT_EQ(j->DbgPreco->item(1, 0)->text(), "DINHEIRO");
                      EXPECT_EQ(j->DbgPreco->item(1, 1)->text(), "12,50");
                    }),
                    tecla(Qt::Key_Escape)});
  sessao.Config.PagamentoPrecoPercentual = true;
  ListaProdutosCaixa(nullptr, CondicaoListaCaixa(), sessao, {}, "000001");
}

// With prices by form of payment, the price chosen in the product list reaches
// the item discount window, which reads the item again, at the cent the grid
// and the panel show: 100 items of 9,5359 raised by 10 % are 100 x 10,49, not
// 100 x 10,4895.
TEST_F(JanelaVenda, PrecoEscolhidoNaListaChegaAoDescontoComoAGradeMostra) {
  p.executa("delete from formapag");
  p.executa("insert into formapag (descricao,PercentualPreco) values ('CARTAO',10),('DINHEIRO',0)");
  sessao.Config.PagamentoPrecoPercentual = true;
  struct Caso {
    const char* precos;  // the product's prices
    int linha;           // the form's row: CARTAO, DINHEIRO
    const char* tecla;   // "1" the sale price, "2" the resale price
    const char* mostrado, *total, *gravado;
  } casos[] = {
      {"precovenda=9.5359,precorevenda=0", 0, "1", "10,49", "1049,00", "000002|100|10.49|1049"},
      {"precovenda=5.899,precorevenda=0", 0, "1", "6,49", "649,00", "000002|100|6.49|649"},
      {"precovenda=5.899,precorevenda=0", 1, "1", "5,90", "590,00", "000002|100|5.9|590"},
      {"precovenda=9.99,precorevenda=10.05", 0, "2", "11,06", "1106,00", "000002|100|11.06|1106"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.gravado);
    p.executa("delete from " + itens());
    p.executa(QStringLiteral("update estoque set saldo=100,%1 where codigo='000002'").arg(QLatin1String(c.precos)));
    p.roteiro.janela({entra("2"), teclaCaixa(VK_F10), naCaixa([this, &c](TBalcao*) {
                        EXPECT_EQ(itensGravados().value(0).section('|', 0, 3), c.gravado);
                      }),
                      fechaCaixa()});
    p.roteiro.responde("OK");  // the item goes through the product list
    p.roteiro.janela({comoJanela<TListaProdutosCaixa>([&c](TListaProdutosCaixa* j) {
                        ASSERT_TRUE(j->EstoqueCx.Locate("codigo", "000002"));
                        j->Escolhe();
                        ASSERT_TRUE(j->PnPreco->isVisible());
                        j->DbgPreco->setCurrentCell(c.linha, 1);
                      }),
                      digita(c.tecla), comoJanela<TListaProdutosCaixa>([&c](TListaProdutosCaixa* j) {
                        EXPECT_EQ(j->PnPrecoEscolha->text(), QStringLiteral(" R$ ") + c.mostrado);
                      }),
                      pressiona("BtTransfereEscolha")});
    // The item read again, then 100 units typed in its quantity.
    p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) { j->DbValorTotal->setFocus(); }),
                      tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                        ASSERT_TRUE(j->DbQuantidade->hasFocus());
                        j->DbQuantidade->setText("100");
                      }),
                      tecla(Qt::Key_Return), comoJanela<TCxDesconto>([&c](TCxDesconto* j) {
                        EXPECT_EQ(j->DbValorTotal->text(), c.total);
                      }),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
    p.roteiro.responde("SIM");  // leaving with the item
    abreCaixa();
  }
}

TEST_F(JanelaVenda, ConsultaDoQuiosqueMostraPrecoLimpaESoSaiComLiberacao) {
  liberacao();
  p.roteiro.janela({comoJanela<TBuscaProduto>([](TBuscaProduto* j) {
                      EXPECT_TRUE(j->EdBusca->hasFocus());
                      EXPECT_FALSE(j->PnEscolha->isVisible());
                      EXPECT_TRUE(j->Limpeza->Enabled());
                      EXPECT_EQ(j->Limpeza->Interval(), 150000);
                    }),
                    digita("7891000000011"), tecla(Qt::Key_Return), comoJanela<TBuscaProduto>([](TBuscaProduto* j) {
                      EXPECT_EQ(j->LbDescricao->text(), "Arroz Tipo 1");
                      EXPECT_EQ(j->LbPreco->text(), " Preço = R$ 12,50");
                      EXPECT_TRUE(j->EdBusca->text().isEmpty());
                      // The clearing timer empties the screen.
                      j->LimpezaTimer(j->Limpeza);
                      EXPECT_TRUE(j->LbDescricao->text().isEmpty());
                      EXPECT_TRUE(j->LbPreco->text().isEmpty());
                      EXPECT_TRUE(j->Produto().isEmpty());
                    }),
                    // No exit word configured: a word is just a code not found.
                    digita("sairja"), tecla(Qt::Key_Return),
                    // Esc without the release keeps the kiosk; with it, it closes.
                    tecla(Qt::Key_Escape), comoJanela<TBuscaProduto>([this](TBuscaProduto* j) {
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_FALSE(j->CloseQuery());
                      // The maker's logo asks the same release in the kiosk.
                      j->PnKelvorClick(j->PnKelvor);
                      EXPECT_TRUE(j->isVisible());
                      libera = true;
                    }),
                    tecla(Qt::Key_Escape)});
  p.roteiro.responde("OK");
  AbreConsultaProdutos();
  EXPECT_EQ(textos(), QStringList{TextoConsultaNaoEncontrado()});
  EXPECT_EQ(pedidos, QStringList(3, "Saída tela pesquisa|caixaconsultaver|Saída da tela de consulta de produtos"));
  // A site that sets the word closes the kiosk with it.
  p.executa("update configgeral set PalavraSaidaConsulta='SairJa'");
  p.roteiro.limpa();
  pedidos.clear();
  p.roteiro.janela({digita("sairja"), tecla(Qt::Key_Return)});
  AbreConsultaProdutos();
  EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(JanelaVenda, ConsultaRapidaDoCaixaEntraOProdutoEOPrecoDoCliente) {
  // The client's price column: 3 shows the resale price when the product has one.
  p.executa("update estoque set precorevenda=11 where codigo='000002' and empresa='LOJA'");
  p.roteiro.janela({teclaCaixa(VK_INSERT), comoJanela<TBalcao>([this](TBalcao*) {
                      EXPECT_EQ(itensGravados().value(0).section('|', 0, 1), "000002|1");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TBuscaProduto>([](TBuscaProduto* j) {
                      EXPECT_TRUE(j->PnEscolha->isVisible());
                      j->EdBusca->setText("000002");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TBuscaProduto>([](TBuscaProduto* j) {
                      EXPECT_EQ(j->LbPreco->text(), " Preço = R$ 11,00");
                    }),
                    digita("t")});
  p.executa("update configgrla0 set CaixaCliente='Revenda'");
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
}

// The price check works in the session it is given: its company's product
// (FILIAL's description and price, the program's company LOJA) and its
// currency (the program's R$).
TEST_F(JanelaVenda, ConsultaDePrecoSegueASessao) {
  sessao.Empresa = QStringLiteral("FILIAL");
  sessao.Config.SimboloMoeda = QStringLiteral("US$");
  ProgramaAoContrario contrario;
  p.executa("update estoque set descricao='Arroz da Filial',precovenda=13 where codigo='000001' and empresa='FILIAL'");
  p.roteiro.janela({digita("000001"), tecla(Qt::Key_Return), comoJanela<TBuscaProduto>([](TBuscaProduto* j) {
                      EXPECT_EQ(j->LbDescricao->text(), "Arroz da Filial");
                      EXPECT_EQ(j->LbPreco->text(), " Preço = US$ 13,00");
                    }),
                    digita("t")});
  TBuscaProduto busca(sessao);
  EXPECT_EQ(busca.VerProduto("Cliente Padrão"), "000001");
}

// A trade name two shops' customers bear (FILIAL's, entered first, buying at
// resale): the check for LOJA shows the price of LOJA's customer's column,
// where FILIAL's gave the resale price; a name of no LOJA customer takes the
// first entered.
TEST_F(JanelaVenda, ConsultaDePrecoPelaColunaDoClienteDaEmpresa) {
  p.executa("update estoque set precorevenda=11 where codigo='000002'");
  p.executa("insert into cliente (Fantasia,preco,empresa) values ('DUPLO','3','FILIAL'),('DUPLO','1','LOJA'),"
            "('OUTRO','3','FILIAL'),('OUTRO','1','MATRIZ')");
  const struct {
    const char* Cliente;
    const char* Preco;
  } casos[] = {{"DUPLO", " Preço = R$ 9,99"}, {"OUTRO", " Preço = R$ 11,00"}};
  for (const auto& c : casos) {
    p.roteiro.janela({digita("000002"), tecla(Qt::Key_Return), comoJanela<TBuscaProduto>([&c](TBuscaProduto* j) {
                        EXPECT_EQ(j->LbPreco->text(), c.Preco) << c.Cliente;
                      }),
                      digita("t")});
    TBuscaProduto busca(sessao);
    EXPECT_EQ(busca.VerProduto(QString::fromLatin1(c.Cliente)), "000002");
  }
}

// A customer whose trade name another shop's customer bears too (FILIAL's,
// entered first, of another price and state): the price check, the counter's
// price kind and person check and the till's ICMS rate read the customer of
// the workstation's company, where each read FILIAL's; a name only another
// company's customer bears is still that customer.
TEST_F(JanelaVenda, ClienteDeMesmoNomeLidoDaEmpresaDaEstacao) {
  p.executa("delete from estado where codigo in ('SP','RJ')");
  p.executa("insert into estado (codigo,IcmsVenda) values ('SP',18),('RJ',20)");
  p.executa(
      "insert into cliente (Fantasia,preco,UF,InscricaoEstadual,cgc,empresa) values "
      "('Duplo','1','RJ','99','12345678000199','FILIAL'),('Duplo','3','SP','11','00012345678','" +
      sessao.Empresa + "'),('Só da Filial','4','RJ','99','12345678000199','FILIAL')");
  struct Caso {
    const char* cliente;
    const char* coluna;
    double icms;
    int posicao;
    bool pessoaFisica;
  };
  for (const Caso& c : {Caso{"Duplo", "3", 18, 3, true}, Caso{"Só da Filial", "4", 20, 4, false}}) {
    EXPECT_EQ(ColunaPrecoConsulta(sessao, c.cliente), c.coluna) << c.cliente;
    EXPECT_EQ(AliquotaIcmsCliente(sessao, c.cliente), c.icms) << c.cliente;
    EstadoBalcao e;
    e.Empresa = sessao.Empresa;
    e.Config.PrecoTodos = false;
    e.Config.ItensTipoPreco = ItensTipoPrecoBalcao(false, {"Venda", "Promoção", "Revenda", "Promoção Revenda"});
    e.Config.FormaPagamentoPessoaFisica = QStringLiteral("CREDIARIO");
    const PrecoCliente preco = DefinirPrecoBalcao(sessao, e, c.cliente);
    EXPECT_EQ(preco.Posicao, c.posicao) << c.cliente;
    EXPECT_FALSE(preco.Habilitado) << c.cliente;
    EXPECT_EQ(e.TipoPreco, QString::number(c.posicao)) << c.cliente;
    EXPECT_EQ(e.PessoaFisica, c.pessoaFisica) << c.cliente;
  }
}

// The price check hands over a product found by its reference barcode; the
// barcode serves once only where the shop says so.
TEST_F(JanelaVenda, ConsultaDePrecoPelaReferenciaSoAConsomeComAOpcao) {
  // Letters T and F are the bar's keys: a barcode of digits.
  p.executa("insert into estoquereferencia (id_estoque,CodigoBarra) select recno,'7895' from estoque where "
            "codigo='000003'");
  for (const bool consome : {false, true}) {
    sessao.Config.estoqueexcluirreferencia = consome;
    p.roteiro.janela({digita("7895"), tecla(Qt::Key_Return), comoJanela<TBuscaProduto>([](TBuscaProduto* j) {
                        EXPECT_EQ(j->LbDescricao->text(), "Feijão Preto");
                      }),
                      digita("t")});
    TBuscaProduto busca(sessao);
    EXPECT_EQ(busca.VerProduto("Cliente Padrão"), "000003");
    EXPECT_EQ(valor("select count(*) from estoquereferencia where CodigoBarra='7895'"), consome ? "0" : "1") << consome;
  }
  // Another till takes the barcode while the price check shows it: the choice
  // is refused, the window stays, nothing is handed over.
  p.executa("insert into estoquereferencia (id_estoque,CodigoBarra) select recno,'7895' from estoque where "
            "codigo='000003'");
  kvtest::DuasEstacoes e(p.amb);
  QStringList avisos;
  p.roteiro.janela({digita("7895"), tecla(Qt::Key_Return), comoJanela<TBuscaProduto>([&](TBuscaProduto*) {
                      e.B.executa("delete from estoquereferencia where CodigoBarra='7895'");
                    }),
                    digita("t"), comoJanela<TBuscaProduto>([&](TBuscaProduto*) { avisos = textos(); }),
                    digita("f")});
  TBuscaProduto busca(sessao);
  EXPECT_EQ(busca.VerProduto("Cliente Padrão"), "");
  EXPECT_TRUE(avisos.contains("Ana, o código [7895] acabou de ser usado em outra estação e não vale mais, verifique !!!"))
      << avisos.join("|").toStdString();
}

TEST_F(JanelaVenda, ListaDoCaixaPelaTeclaF2EntraOEscolhido) {
  p.roteiro.janela({naCaixa([](TBalcao* j) {
                      // The buttons of these windows are there to be pressed.
                      EXPECT_TRUE(j->BtCxProduto->isEnabled());
                      EXPECT_TRUE(j->BtCxDesconto->isEnabled());
                      EXPECT_TRUE(j->BtInfo->isEnabled());
                    }),
                    teclaCaixa(VK_F2), naCaixa([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados().value(0).section('|', 0, 1), "000002|1");
                      EXPECT_EQ(j->TotalDisplay->text(), "9,99");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({digita("arroz i"), comoJanela<TListaProdutosCaixa>([](TListaProdutosCaixa* j) {
                      ASSERT_EQ(linhasGrade(j), 1);
                      j->DbgProduto->setFocus();
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");
  abreCaixa();
}

TEST_F(JanelaVenda, DescontoEAcrescimoDentroDoMaximoEAcimaSoComLiberacao) {
  liberacao();
  // The window keeps to the till's session: its maximum and its rights, the
  // program's set the other way (no maximum, the right to change the price).
  sessao.Config.DescontoMaximo = 10;
  ProgramaAoContrario contrario;
  DescontoMaximo = 0;
  kvtest::DireitosDoLogado() << "caixaalterarpreco";
  p.roteiro.janela({entra("1*2"),
                    // 10 %: no release; Enter goes to the surcharge, Enter there posts.
                    teclaCaixa(VK_F10), naCaixa([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados().value(0), "000001|2|12.5|22.5|10|2.5|0");
                      EXPECT_TRUE(pedidos.isEmpty());
                      EXPECT_EQ(j->TotalDisplay->text(), "22,50");
                    }),
                    // 10,01 %: the release is asked and refused; the value then.
                    teclaCaixa(VK_F10), naCaixa([this](TBalcao*) {
                      ASSERT_EQ(pedidos.size(), 1);
                      EXPECT_TRUE(pedidos.value(0).startsWith("Liberação de Desconto|CaixaDesconto|Liberada Desconto "
                                                              "superior ao Configurado o Cliente(a) Cliente Padrão "
                                                              "Produto:000001 Desconto de 10,01% sobre Preço "
                                                              "Venda:12,50"));
                      EXPECT_EQ(itensGravados().value(0), "000001|2|12.5|23|8|2|0");
                    }),
                    // A surcharge of 10 %: 2,50 on 2 × 12,50.
                    teclaCaixa(VK_F10), naCaixa([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados().value(0), "000001|2|12.5|27.5|0|0|2.5");
                      EXPECT_EQ(j->TotalDisplay->text(), "27,50");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbCodigo->text(), "000001");
                      EXPECT_TRUE(j->DbCodigo->isReadOnly());
                      EXPECT_TRUE(j->DbDescontoUnitario->isReadOnly());  // no right to change the price
                      EXPECT_TRUE(j->DescontoP->hasFocus());
                      j->DescontoP->setText("10");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_TRUE(j->AcrescimoP->hasFocus());
                      EXPECT_EQ(j->DescontoR->text(), "2,50");
                      j->AcrescimoP->setText("0");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) { j->DescontoP->setText("10,01"); }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DescontoP->text(), "0,00");
                      j->DescontoR->setFocus();
                      j->DescontoR->setText("2,00");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      j->DescontoP->setText("0");
                      j->DescontoR->setText("0");
                      j->AcrescimoP->setFocus();
                      j->AcrescimoP->setText("10");
                    }),
                    tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");
  abreCaixa();
}

TEST_F(JanelaVenda, DescontoQueLevaOItemTodoERecusado) {
  liberacao();
  libera = true;
  sessao.Config.DescontoMaximo = 10;
  p.roteiro.janela({entra("1*2"), teclaCaixa(VK_F10), naCaixa([this](TBalcao*) {
                      // 100 %: released above the maximum, then refused as the whole item;
                      // a value equal to the total likewise; Esc leaves the item as it was.
                      EXPECT_EQ(pedidos.size(), 2);
                      EXPECT_EQ(itensGravados().value(0), "000001|2|12.5|25|||");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) { j->DescontoP->setText("100"); }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_TRUE(j->DescontoP->hasFocus());
                      j->DescontoP->setText("0");
                      j->DescontoR->setFocus();
                      j->DescontoR->setText("25,00");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DescontoR->text(), "0,00");
                    }),
                    tecla(Qt::Key_Escape)});
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
  EXPECT_EQ(textos().value(0), "Ana, o valor do desconto tem que ser menor que o valor do produto.");
  EXPECT_EQ(textos().value(1), "Ana, o valor do desconto tem que ser menor que o valor toal dos produto !!!");
}

// A discount given in money shows its percentage to two places; passing over
// that percentage unchanged keeps the money as it was given, never recomputed
// from the rounded figure (10,00 of 375,00 is 2,67 %, and 2,67 % is 10,01).
TEST_F(JanelaVenda, PercentualMostradoSemMudarNaoRecalculaODesconto) {
  p.roteiro.janela({entra("1*30"), teclaCaixa(VK_F10), naCaixa([this](TBalcao*) {
                      EXPECT_EQ(itensGravados().value(0), "000001|30|12.5|365|2.67|10|0");
                    }),
                    teclaCaixa(VK_F10), naCaixa([this](TBalcao*) {
                      EXPECT_EQ(itensGravados().value(0), "000001|30|12.5|365|2.67|10|0");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      j->DescontoP->setText("0");
                      j->DescontoR->setFocus();
                      j->DescontoR->setText("10,00");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_TRUE(j->DescontoP->hasFocus());
                      EXPECT_EQ(j->DescontoP->text(), "2,67");
                      EXPECT_EQ(j->DescontoR->text(), "10,00");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DescontoR->text(), "10,00");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
}

// A value that takes what is left of the item is refused, measured against the
// item's total (after its earlier discount), not price × quantity.
TEST_F(JanelaVenda, DescontoEmValorMedidoPeloTotalDoItem) {
  p.roteiro.janela({entra("1*2"), teclaCaixa(VK_F10), naCaixa([this](TBalcao*) {
                      EXPECT_EQ(itensGravados().value(0), "000001|2|12.5|20|20|5|0");
                    }),
                    teclaCaixa(VK_F10), naCaixa([this](TBalcao*) {
                      EXPECT_EQ(itensGravados().value(0), "000001|2|12.5|20|20|5|0");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      j->DescontoP->setText("0");
                      j->DescontoR->setFocus();
                      j->DescontoR->setText("5,00");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbValorTotal->text(), "20,00");
                      j->DescontoR->setFocus();
                      j->DescontoR->setText("20,00");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DescontoR->text(), "0,00");
                    }),
                    tecla(Qt::Key_Escape)});
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
  EXPECT_EQ(textos().value(0), "Ana, o valor do desconto tem que ser menor que o valor toal dos produto !!!");
}

// A quantity typed in the window takes the stock as one typed in the item grid
// does: 9 of the bean's 5 in stock is refused, told, and the line keeps its 1;
// 4 goes.
TEST_F(JanelaVenda, QuantidadeDaJanelaDeDescontoConfereOSaldo) {
  p.roteiro.janela({entra("3"), teclaCaixa(VK_F10), naCaixa([this](TBalcao*) {
                      EXPECT_EQ(itensGravados().value(0).section('|', 0, 1), "000003|4");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      j->DbQuantidade->setFocus();
                      j->DbQuantidade->setText("9");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbQuantidade->text(), "1");
                      EXPECT_EQ(j->DbValorTotal->text(), "8,00");
                      j->DbQuantidade->setFocus();
                      j->DbQuantidade->setText("4");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbValorTotal->text(), "32,00");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  abreCaixaRecusandoNoveDoFeijao();
}

// The quantity the dimensions give takes the stock as a typed one does: 3 x 3
// of the bean's 5 in stock is refused, told, and the line keeps its 1 and its
// description; 3 x 1 goes.
TEST_F(JanelaVenda, QuantidadeDasMedidasConfereOSaldo) {
  sessao.Config.ListaConfigLocal << QStringLiteral("usarmetrocubico");
  const auto medidas = [](const QString& Altura, const QString& Largura) {
    return comoJanela<TCxDesconto>([Altura, Largura](TCxDesconto* j) {
      j->EdAltura->setText(Altura);
      j->EdLargura->setText(Largura);
      j->EdQtdeMedida->setFocus();
    });
  };
  p.roteiro.janela({entra("3"), teclaCaixa(VK_F10), naCaixa([this](TBalcao*) {
                      EXPECT_EQ(itensGravados().value(0).section('|', 0, 1), "000003|3");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({medidas("3", "3"), tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbQuantidade->text(), "1");
                      EXPECT_EQ(j->DbValorTotal->text(), "8,00");
                      EXPECT_EQ(j->DbProduto->text(), "Feijão Preto");
                      EXPECT_EQ(QApplication::focusWidget(), j->EdQtdeMedida);
                    }),
                    medidas("3", "1"), tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbQuantidade->text(), "3");
                      EXPECT_EQ(j->DbValorTotal->text(), "24,00");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  abreCaixaRecusandoNoveDoFeijao();
}

// Enter in "Valor Total" reads the product again: the register's new price,
// the quantity the till showed when the window opened.
TEST_F(JanelaVenda, DescontoReleOProdutoPeloValorTotal) {
  p.roteiro.janela({entra("1*2"), naCaixa([this](TBalcao*) {
                      p.executa("update estoque set precovenda=13 where codigo='000001' and empresa='LOJA'");
                    }),
                    teclaCaixa(VK_F10), naCaixa([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados().value(0), "000001|1|13|13|0|0|0");
                      EXPECT_EQ(j->TotalDisplay->text(), "13,00");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) { j->DbValorTotal->setFocus(); }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_TRUE(j->DbQuantidade->hasFocus());
                      EXPECT_EQ(j->DbDescontoUnitario->text(), "13,00");
                      EXPECT_EQ(j->DbValorTotal->text(), "13,00");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_TRUE(j->DescontoP->hasFocus());
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
}

// A box of 12 read again becomes the product's own unit at its own price: it
// no longer holds 12 units each (the stock would take 12 at one unit's price).
TEST_F(JanelaVenda, DescontoReleCaixaNaUnidadeDoProduto) {
  p.roteiro.janela({entra("1"), naCaixa([this](TBalcao* j) {
                      p.executa("update " + itens() +
                                " set qtderelacionada=12,unidade='CX',precovenda=150,total=150");
                      j->CaixaDb()->AbreItens();
                    }),
                    teclaCaixa(VK_F10), naCaixa([this](TBalcao*) {
                      EXPECT_EQ(linhas("select concat(codigo,'|',unidade,'|',cast(coalesce(qtderelacionada,0) as "
                                       "double),'|',cast(precovenda as double),'|',cast(total as double)) from " +
                                       itens()),
                                QStringList{"000001|UN|0|12.5|12.5"});
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) { j->DbValorTotal->setFocus(); }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
}

// A row without a product takes its code and quantity in the window: the code
// with zeros in front, the factory code; an inactive or unknown product is
// refused with the code focused; Enter in the quantity totals the row.
TEST_F(JanelaVenda, DescontoNumaLinhaSemProdutoLeCodigoEQuantidade) {
  p.executa("insert into " + itens() +
            " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu,vendedor) values ('','',1,0,0,'C','N','Zé')");
  login = TLoginCaixa();
  p.roteiro.janela({teclaCaixa(VK_F10), naCaixa([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados().value(0), "000001|3|12.5|37.5|0|0|0");
                      EXPECT_EQ(j->TotalDisplay->text(), "37,50");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_FALSE(j->DbCodigo->isReadOnly());
                      EXPECT_FALSE(j->DbQuantidade->isReadOnly());
                      EXPECT_TRUE(j->DbCodigo->hasFocus());
                      j->DbCodigo->setText("05");  // 000005, inactive
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_TRUE(j->DbCodigo->hasFocus());
                      j->DbCodigo->setText("XYZ");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_TRUE(j->DbCodigo->hasFocus());
                      j->DbCodigo->setText("7891000000011");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbCodigo->text(), "000001");
                      EXPECT_EQ(j->DbProduto->text(), "Arroz Tipo 1");
                      EXPECT_TRUE(j->DbQuantidade->hasFocus());
                      j->DbQuantidade->setText("3");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbValorTotal->text(), "37,50");
                      EXPECT_TRUE(j->DescontoP->hasFocus());
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.responde("OK");  // the recovery notice
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
  EXPECT_EQ(textos().value(1), "Ana, Produto Inativo. Verifique no cadastro de estoque !!!");
  EXPECT_EQ(textos().value(2), "Ana, Código do produto [XYZ] não existe.");
}

// Every total the window writes or shows is the exact quantity times the price
// rounded once to the cent, as the row's post writes it: 0,21 at 22,50 (4,725)
// is 4,73 when the product is read again with the till's quantity and when the
// quantity is typed, and 0,21 at 3,50 (0,735) is 0,74 when the price is typed;
// the product taken in double first (4,7249999...) showed 4,72 and 0,73.
TEST_F(JanelaVenda, DescontoTotalizaNoCentavoDoProdutoExato) {
  sessao.Config.ListaDireitos << "caixaalterarpreco";
  p.executa("update estoque set precovenda=22.5 where codigo='000001'");
  p.executa("insert into " + itens() +
            " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu,vendedor) values ('','',1,0,0,'C','N','Zé')");
  login = TLoginCaixa();
  p.roteiro.janela({naCaixa([](TBalcao* j) { j->QtdeDisplay->setText("0,21"); }), teclaCaixa(VK_F10), naCaixa([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados().value(0), "000001|0.21|3.5|0.74|0|0|0");
                      EXPECT_EQ(j->TotalDisplay->text(), "0,74");
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) { j->DbCodigo->setText("000001"); }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbQuantidade->text(), "0,21");
                      EXPECT_EQ(j->DbValorTotal->text(), "4,73");  // read again
                      j->DbValorTotal->setText("");
                      j->DbQuantidade->setText("0,21");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbValorTotal->text(), "4,73");  // quantity typed
                      ASSERT_TRUE(j->DbDescontoUnitario->hasFocus());
                      j->DbDescontoUnitario->setText("3,50");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbValorTotal->text(), "0,74");  // price typed
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return)});
  p.roteiro.responde("OK");  // the recovery notice
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
}

// A size/colour barcode read again in the window moves its cell by the line's
// own quantity, as the till's entry does: 3 units typed take 3 from the cell,
// whatever the dimension field "Qtde" (1) holds. The row's grid is the new
// cell, given with the row (the post asks for no grid window), and the cell of
// the product the row held before no longer moves.
TEST_F(JanelaVenda, DescontoReleGradeMoveACelulaPelaQuantidadeDaLinha) {
  sessao.Config.EstoqueNegativo = true;
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'G1' from estoque where codigo='000001' "
            "and empresa='LOJA'");
  p.executa("insert into " + itens() +
            " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu,vendedor) values ('','',1,0,0,'C','N','Zé')");
  p.executa("insert into grademovimento (tabela,maquina,id_vendadet,codigo,qtde,tipo,numero) select 'itbalcao','" +
            sessao.Maquina + "',recno,'000002',1,'1','' from " + itens());
  login = TLoginCaixa();
  QStringList janelasGrade;
  DefineAberturaGradeLancamento([&](const ChamadaGrade& c) -> QString {
    janelasGrade << c.Codigo;
    return "0";
  });
  QString grade, recno;
  p.roteiro.janela({teclaCaixa(VK_F10), naCaixa([&](TBalcao*) {
                      EXPECT_EQ(itensGravados().value(0), "000001|3|12.5|37.5|0|0|0");
                      grade = linhas("select concat(cast(qtde as double),'|',id_vendadet,'|',codigo) from "
                                     "grademovimento").join(' ');
                      recno = valor("select recno from " + itens());
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->EdQtdeMedida->text(), "1");
                      j->DbCodigo->setText("G1");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                      EXPECT_EQ(j->DbCodigo->text(), "000001");
                      ASSERT_TRUE(j->DbQuantidade->hasFocus());
                      j->DbQuantidade->setText("3");
                    }),
                    tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                    tecla(Qt::Key_Return)});
  p.roteiro.responde("OK");  // the recovery notice
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
  DefineAberturaGradeLancamento({});
  EXPECT_EQ(grade, "3|" + recno + "|000001");
  EXPECT_TRUE(janelasGrade.isEmpty()) << janelasGrade.join(' ').toStdString();
}

// A product read again on a row that holds a size/colour cell replaces that
// cell, with stock kept positive: the same combination read again is not
// refused for the units the row itself holds (the cell's 3 are all the row's),
// and a product without grid, or a serial, leaves the old cell no movement.
TEST_F(JanelaVenda, DescontoReleSubstituiACelulaQueALinhaTinha) {
  struct Caso {
    QString digitado, grade;
  };
  const QList<Caso> casos = {{"G1", "3|{recno}|000001"}, {"000002", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado.toStdString());
    p.executa("delete from grademovimento");
    p.executa("delete from grade");
    p.executa("delete from " + itens());
    p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'G1' from estoque where "
              "codigo='000001' and empresa='LOJA'");
    // The cell took 3 in, and the row holds all 3.
    p.executa("insert into grademovimento (tabela,maquina,id_vendadet,id_grade,codigo,qtde,tipo,numero) select "
              "'compra','','1',recno,'000001',3,'2','' from grade");
    p.executa("insert into " + itens() +
              " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu,vendedor) values ('','',3,0,0,'C','N','Zé')");
    p.executa("insert into grademovimento (tabela,maquina,id_vendadet,id_grade,codigo,qtde,tipo,numero) select "
              "'itbalcao','" + sessao.Maquina + "',i.recno,g.recno,'000001',3,'1','' from " + itens() +
              " i, grade g");
    login = TLoginCaixa();
    QString grade, recno;
    QStringList avisos;
    p.roteiro.janela({teclaCaixa(VK_F10), naCaixa([&](TBalcao*) {
                        grade = linhas("select concat(cast(qtde as double),'|',id_vendadet,'|',codigo) from "
                                       "grademovimento where tabela='itbalcao'").join(' ');
                        recno = valor("select recno from " + itens());
                      }),
                      fechaCaixa()});
    p.roteiro.janela({comoJanela<TCxDesconto>([&](TCxDesconto* j) { j->DbCodigo->setText(c.digitado); }),
                      tecla(Qt::Key_Return), comoJanela<TCxDesconto>([](TCxDesconto* j) {
                        ASSERT_TRUE(j->DbQuantidade->hasFocus());
                        j->DbQuantidade->setText("3");
                      }),
                      tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return), tecla(Qt::Key_Return),
                      tecla(Qt::Key_Return)});
    p.roteiro.responde("OK");   // the recovery notice
    p.roteiro.responde("SIM");  // leaving with the item
    abreCaixa();
    EXPECT_EQ(grade, QString(c.grade).replace("{recno}", recno));
    EXPECT_EQ(textos().filter("disponível").join(' '), QString());
    EXPECT_EQ(valor("select count(*) from grademovimento where id_vendadet like 'relido%'"), "0");
  }
}

TEST_F(JanelaVenda, TrocaDePrecoPeloDuploCliqueRecusaAbaixoDoMinimo) {
  sessao.Config.ListaDireitos << "caixaalterarpreco";
  p.roteiro.janela({entra("000003*2"), naCaixa([](TBalcao* j) { j->DbgVendaDblClick(j->DbgVenda); }),
                    naCaixa([this](TBalcao* j) {
                      EXPECT_EQ(itensGravados().value(0), "000003|2|7.5|15|0|0|0");
                      EXPECT_EQ(j->TotalDisplay->text(), "15,00");
                      // The unchanged price writes nothing.
                      j->DbgVendaDblClick(j->DbgVenda);
                    }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco* j) {
                      EXPECT_EQ(j->windowTitle(), "Definir Preço");
                      EXPECT_EQ(j->EdPreco->text(), "8,00");
                      j->EdPreco->setText("6,99");
                    }),
                    tecla(Qt::Key_Return), comoJanela<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco* j) {
                      EXPECT_TRUE(j->isVisible());
                      j->EdPreco->setText("7,50");
                    }),
                    pressiona("BtExecutar")});
  p.roteiro.janela(tecla(Qt::Key_Return));
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
  EXPECT_EQ(textos().value(0), "Ana, Valor não pode ser menor que o preço Mínimo definido no cadastro do Produto !!");
  EXPECT_EQ(valor("select count(*) from " + TabelaLogAtual + " where Operacao='Alterou preço Pdv'"), "1");
}

TEST_F(JanelaVenda, TrocaDePrecoAcimaDoDescontoPermitidoESemDireito) {
  // The till's session decides, the program's right and maximum set the other way.
  ProgramaAoContrario contrario;
  DescontoMaximo = 0;
  kvtest::DireitosDoLogado() << "caixaalterarpreco";
  p.executa("update estoque set precovenda=20 where codigo='000002' and empresa='LOJA'");
  // Without the session's right the window does not open.
  p.roteiro.janela({entra("000002"), naCaixa([](TBalcao* j) { j->DbgVendaDblClick(j->DbgVenda); }),
                    naCaixa([this](TBalcao*) { EXPECT_EQ(itensGravados().value(0), "000002|1|20|20|||"); }),
                    fechaCaixa()});
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
  EXPECT_EQ(textos().value(0), "Ana, você não tem direito para alterar o preço !");
  // With it, a price beyond the session's maximum is refused and the old one shown.
  p.executa("delete from " + itens());
  sessao.Config.ListaDireitos << "caixaalterarpreco";
  sessao.Config.DescontoMaximo = 10;
  p.roteiro.janela({entra("000002"), naCaixa([](TBalcao* j) { j->DbgVendaDblClick(j->DbgVenda); }),
                    naCaixa([this](TBalcao*) { EXPECT_EQ(itensGravados().value(0), "000002|1|18|18|0|0|0"); }),
                    fechaCaixa()});
  p.roteiro.janela({comoJanela<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco* j) { j->EdPreco->setText("17,99"); }),
                    tecla(Qt::Key_Return), comoJanela<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco* j) {
                      EXPECT_EQ(j->EdPreco->text(), "20,00");
                      j->EdPreco->setText("18,00");
                    }),
                    tecla(Qt::Key_Return)});
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");  // leaving with the item
  abreCaixa();
  // After the first opening's question on leaving.
  EXPECT_EQ(textos().value(2), "Ana, não é possível dar um desconto acima do Permitido !!!");
}

TEST_F(JanelaVenda, PainelDeInformacoesFixaAColunaDePrecoEAntesDoPrimeiroItem) {
  // The session's price columns to apply, the program's free.
  sessao.Config.TipoPrecoAplicar = "24";
  ProgramaAoContrario contrario;
  TipoPrecoAplicar.clear();
  QString coluna;
  p.roteiro.janela({comoJanela<TGeralInfoSistema>([](TGeralInfoSistema* j) {
                      EXPECT_EQ(j->NomeUsuario->text(), "Ana");
                      EXPECT_EQ(j->NomeCliente->text(), " Ninguém");
                      EXPECT_EQ(j->NumCaixa->text(), "a0");
                      EXPECT_EQ(j->CbTipoPreco->currentIndex(), 1);
                      EXPECT_FALSE(j->CbTipoPreco->isEnabled());
                    }),
                    tecla(Qt::Key_Escape)});
  MostraInfoCaixa(sessao, "Ninguém", "Zé", coluna);
  EXPECT_EQ(coluna, "1");
  // Free to choose before the first item in a session without columns to apply
  // (the program's fixing them now); with one, refused and the old one stays.
  sessao.Config.TipoPrecoAplicar.clear();
  TipoPrecoAplicar = "24";
  coluna = "0";
  bool comItens = false;
  p.roteiro.janela({comoJanela<TGeralInfoSistema>([&comItens](TGeralInfoSistema* j) {
                      EXPECT_TRUE(j->CbTipoPreco->isEnabled());
                      j->CbTipoPreco->setCurrentIndex(3);
                      comItens = true;
                      j->CbTipoPreco->setCurrentIndex(2);
                      EXPECT_EQ(j->CbTipoPreco->currentIndex(), 3);
                    }),
                    tecla(Qt::Key_Escape)});
  p.roteiro.responde("OK");
  TGeralInfoSistema info(sessao);
  info.MostrarInfo("Cliente Padrão", "Zé", coluna, [&comItens] { return comItens; });
  EXPECT_EQ(coluna, "3");
  EXPECT_EQ(textos().value(0),
            "Ana, não é possível alterar o tipo de preço uma vez já iniciada a venda de produtos !!!");
}

}  // namespace
}  // namespace kvtest
