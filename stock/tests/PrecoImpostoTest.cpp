// Prices by time of day, promotion, customer table, product promotion and
// column, the chooser; commission; ICMS of the item and of the movement, ICMS-ST,
// PIS/COFINS and the ICMS shared between states; what a posting reads of its
// products.
#include "stock/tests/EstoqueTeste.h"

#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque_CaixaLido.h"
#include "stock/UntFuncoesEstoque_Interno.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class PrecoTest : public EstoqueTeste {
protected:
  // The server's clock for this connection (the routines read the server's date
  // and time).
  void relogio(const char* momento) const {
    ExecutaSql(QStringLiteral("set timestamp=unix_timestamp('%1')").arg(QString::fromLatin1(momento)));
  }
  void TearDown() override {
    ExecutaSql(QStringLiteral("set timestamp=default"));
    EstoqueTeste::TearDown();
  }
  // The price as the till takes it: what the rules need read with the product's
  // row in one statement.
  static double precoLido(const QString& Cliente, const QString& Codigo, const QString& Coluna) {
    TZQuery z(&KvDb->Rede);
    AbreConsultaParametros(&z, &KvDb->Rede,
                           QStringLiteral("select estoque.*") + ColunasPrecoLido() + QStringLiteral(" from estoque") +
                               JuncoesPrecoLido() +
                               QStringLiteral(" where estoque.codigo=:codigo and estoque.empresa='LOJA'"),
                           {{QStringLiteral("kvcliente"), Cliente}, {QStringLiteral("codigo"), Codigo}});
    return PrecoVendaItemLido(Cliente, Codigo, QStringLiteral("LOJA"), Coluna, PrecoLidoDaLinha(z));
  }
};

TEST_F(PrecoTest, RegrasDoPrecoDeVenda) {
  produto("A", 1, "precovenda=10,precopromocao=8,precorevenda=0,precopromocaorevenda=7");
  const QString recno = valor("select recno from estoque where codigo='A'");
  // Monday 2026-03-02: a time-of-day price from 11:00 to 14:00 wins over the rest.
  p.executa("insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) values (" + recno +
            ",2,'11:00','14:00',12),(" + recno + ",2,'08:00','10:59',11)");
  p.executa(
      "insert into promocoes (empresa,codigo,datainicio,datafim,precovenda) values ('LOJA','A','2026-03-01',"
      "'2026-03-02',9),('LOJA','A','2026-03-01','2026-03-09',0)");
  p.executa("insert into cliente (fantasia,tabelapreco) values ('MARIA',7)");
  p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,preco) values (7,'A','LOJA',8.5)");
  struct Caso {
    const char* momento;
    const char* cliente;
    const char* coluna;
    double preco;
  };
  const Caso casos[] = {
      {"2026-03-02 11:00:00", "", "1", 12},       {"2026-03-02 14:00:59", "", "1", 12},
      {"2026-03-02 09:30:00", "", "1", 11},       {"2026-03-02 14:01:00", "", "1", 9},  // promotion table, its last day
      {"2026-03-03 10:00:00", "MARIA", "1", 8.5}, {"2026-03-03 10:00:00", "", "1", 10},  // customer's table
      {"2026-03-03 10:00:00", "", "3", 10},       {"2026-03-03 10:00:00", "", "4", 7},   // resale 0: sale price
  };
  for (const Caso& c : casos) {
    relogio(c.momento);
    EXPECT_DOUBLE_EQ(PrecoVendaItem(QString::fromLatin1(c.cliente), "A", "LOJA", 0, QString::fromLatin1(c.coluna)),
                     c.preco)
        << c.momento << " " << c.cliente << " " << c.coluna;
    EXPECT_DOUBLE_EQ(precoLido(QString::fromLatin1(c.cliente), "A", QString::fromLatin1(c.coluna)), c.preco)
        << "lido " << c.momento << " " << c.cliente << " " << c.coluna;
  }
  // A customer with no price table buys by none.
  p.executa("insert into cliente (fantasia) values ('JOSE')");
  relogio("2026-03-03 10:00:00");
  EXPECT_DOUBLE_EQ(PrecoVendaItem("JOSE", "A", "LOJA", 0, "1"), 10);
  EXPECT_DOUBLE_EQ(precoLido("JOSE", "A", "1"), 10);
  // The product's own promotion: from its start, up to (not at) its end.
  p.executa(
      "update estoque set promocaoinicio='2026-03-03 10:00:00',promocaofim='2026-03-04 00:00:00' where codigo='A'");
  relogio("2026-03-03 10:00:00");
  EXPECT_DOUBLE_EQ(PrecoVendaItem("", "A", "LOJA", 0, "1"), 8);
  EXPECT_DOUBLE_EQ(precoLido("", "A", "1"), 8);
  relogio("2026-03-04 00:00:00");
  EXPECT_DOUBLE_EQ(PrecoVendaItem("", "A", "LOJA", 0, "1"), 10);
  EXPECT_DOUBLE_EQ(precoLido("", "A", "1"), 10);
  // No rule and no column: the chooser's price.
  QString pedido;
  DefineEscolhePreco([&](const QString& Recno, const QString& Coluna) {
    pedido = Recno + u'|' + Coluna;
    return std::optional<double>(7.5);
  });
  EXPECT_DOUBLE_EQ(PrecoVendaItem("", "A", "LOJA", 0, "0"), 7.5);
  EXPECT_EQ(pedido, recno + "|0");
  // Closed without a choice: the sale price it opened on stays.
  DefineEscolhePreco([](const QString&, const QString&) { return std::optional<double>(); });
  EXPECT_DOUBLE_EQ(PrecoVendaItem("", "A", "LOJA", 0, "0"), 10);
  DefineEscolhePreco({});
  EXPECT_DOUBLE_EQ(DefinePrecoItem("", "", "A", "LOJA", "0"), 10);
  EXPECT_DOUBLE_EQ(DefinePrecoItem("", "", "NAO", "LOJA", "1"), 0);
}

// A customer whose trade name another shop's customer bears too (FILIAL's,
// entered first, buying by table 8): LOJA's sale takes the price of LOJA's
// customer's table 7, read alone or with the product's row, where FILIAL's
// table gave 8,30; a customer of no company of its own takes the first entered.
TEST_F(PrecoTest, TabelaDoClienteDaEmpresaDaVenda) {
  produto("A", 1, "precovenda=10");
  p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,preco) values (7,'A','LOJA',8.5),(8,'A','LOJA',8.3)");
  p.executa("insert into cliente (fantasia,tabelapreco,empresa) values ('DUPLO',8,'FILIAL'),('DUPLO',7,'LOJA'),"
            "('OUTRO',8,'FILIAL'),('OUTRO',7,'MATRIZ')");
  const struct {
    const char* Cliente;
    double Preco;
  } casos[] = {{"DUPLO", 8.5}, {"OUTRO", 8.3}};
  for (const auto& c : casos) {
    EXPECT_DOUBLE_EQ(PrecoVendaItem(QString::fromLatin1(c.Cliente), "A", "LOJA", 0, "1"), c.Preco) << c.Cliente;
    EXPECT_DOUBLE_EQ(precoLido(QString::fromLatin1(c.Cliente), "A", "1"), c.Preco) << c.Cliente;
  }
}

// Rules with more than one row that holds now, read with the product's row in
// one statement as the reading one rule at a time takes them: the time-of-day
// price last entered, the first promotion, the table of the first customer of
// the name; another product's rules never count.
TEST_F(PrecoTest, RegrasDeVariasLinhasLidasComOProduto) {
  produto("A", 1, "precovenda=10");
  produto("B", 1, "precovenda=20");
  const QString a = valor("select recno from estoque where codigo='A'");
  const QString b = valor("select recno from estoque where codigo='B'");
  p.executa("insert into cliente (fantasia,tabelapreco) values ('ANA',null),('ANA',7),('RUI',7),('RUI',8)");
  p.executa("insert into estoquepreco (tabelacodigo,codigo,empresa,preco) values (7,'A','LOJA',8.5),(7,'A','LOJA',8.4),"
            "(8,'A','LOJA',8.3),(7,'B','LOJA',18)");
  struct Caso {
    const char* momento;
    const char* cliente;
    double preco;
  };
  // No time-of-day nor promotion yet: the first customer's table (ANA's has none).
  for (const Caso& c : {Caso{"2026-03-03 10:00:00", "ANA", 10}, Caso{"2026-03-03 10:00:00", "RUI", 8.5}}) {
    relogio(c.momento);
    EXPECT_DOUBLE_EQ(PrecoVendaItem(QString::fromLatin1(c.cliente), "A", "LOJA", 0, "1"), c.preco) << c.cliente;
    EXPECT_DOUBLE_EQ(precoLido(QString::fromLatin1(c.cliente), "A", "1"), c.preco) << c.cliente;
  }
  p.executa("insert into promocoes (empresa,codigo,datainicio,datafim,precovenda) values ('LOJA','A','2026-03-01',"
            "'2026-03-09',9),('LOJA','A','2026-03-02','2026-03-05',9.5),('LOJA','B','2026-03-01','2026-03-09',1)");
  // Tuesday 2026-03-03: two rows from 09:00 hold at 10:00, the later one wins.
  p.executa("insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) values (" + a +
            ",3,'09:00','12:00',12),(" + a + ",3,'09:30','11:00',11),(" + a + ",3,'13:00','14:00',13),(" + b +
            ",3,'09:00','12:00',2)");
  const Caso casos[] = {{"2026-03-03 10:00:00", "RUI", 11}, {"2026-03-03 11:30:00", "", 12},
                        {"2026-03-03 12:30:00", "RUI", 9}, {"2026-03-11 10:00:00", "RUI", 8.5}};
  for (const Caso& c : casos) {
    relogio(c.momento);
    EXPECT_DOUBLE_EQ(PrecoVendaItem(QString::fromLatin1(c.cliente), "A", "LOJA", 0, "1"), c.preco)
        << c.momento << " " << c.cliente;
    EXPECT_DOUBLE_EQ(precoLido(QString::fromLatin1(c.cliente), "A", "1"), c.preco) << c.momento << " " << c.cliente;
  }
}

TEST_F(PrecoTest, ComissaoDoVendedor) {
  produto("A", 1, "comissaoproduto=5");
  produto("B", 1, "comissaoproduto=-1");
  produto("C", 1);
  p.executa("insert into vendedor (nome,percentual) values ('JOAO',3),('EX',4)");
  p.executa("update vendedor set demissao='2026-01-01' where nome='EX'");
  p.executa("insert into vendedorcom (codigo,empresa,nome,comper,comval) values ('A','LOJA','JOAO',0,2)");
  EXPECT_EQ(ComissaoItem("JOAO", "A", "LOJA"), "(2");
  EXPECT_EQ(ComissaoItem("JOAO", "B", "LOJA"), "0");
  EXPECT_EQ(ComissaoItem("JOAO", "C", "LOJA"), "[3");
  EXPECT_EQ(ComissaoItem("EX", "C", "LOJA"), "0");
  EXPECT_EQ(ComissaoItem("", "", ""), "");
}

class ImpostoTest : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    p.executa("delete from empresa");
    p.executa("insert into empresa (descricao,siglaestado) values ('LOJA','BA')");
    p.executa(
        "insert into estado (codigo,descricao,icmsvenda,icmscompra,icmssubstituicao,margemlucropresumida,"
        "picmsinter,picmsinterpart,pfcpufdest,mva) values "
        "('BA','BAHIA',20.5,12,17,30,7,100,0,0),('SP','SAO PAULO',18,12,18,40,12,100,2,0)");
    metodoaproximacao = QStringLiteral("A");
  }
  // An item of the sale VN-1 of LOJA with the given columns; its recno.
  QString item(const QString& colunas, const QString& valores) const {
    p.executa("insert into vendadet (empresa,numero,tipo,maquina,codigo," + colunas +
              ") values ('LOJA','VN-1','1','a0','A'," + valores + ")");
    return valor("select max(recno) from vendadet");
  }
  QString valores(const QString& recno) const {
    return valor(
        "select concat_ws('|',cast(valorbcicms as double),cast(valoricms as double),cast(valorbcicmsst as "
        "double),cast(valoricmsst as double)) from vendadet where recno=" +
        recno);
  }
  GuardaGlobal g20{metodoaproximacao};
};

TEST_F(ImpostoTest, IcmsDoItemPeloEstadoDoCliente) {
  produto("A", 1,
          "tributaria='00',cobraricms='T',cobraricmssubstituicao='T',reducaoicmssubstituicao=0,mva=0.4,"
          "icms=0,reducaobase=0,tipoproduto='Produto',ncm='1234'");
  p.executa("insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','00','17','10')");
  p.executa("insert into configfiscal (id_empresa,nfcencmpadraovenda) select recno,'22021000' from empresa");
  p.executa(
      "insert into cliente (fantasia,estado,cpf,contribuinte,preco) values ('PF SP','SAO PAULO','111.222.333-44',"
      "'','3'),('PJ','SAO PAULO','','','2')");
  p.executa("update cliente set cgc='11222333000181',inscricaoestadual='ISENTO' where fantasia='PJ'");
  const QString r = item("qtde", "1");
  // A final consumer of another state: the interstate rate of the company's state
  // replaces the code's rate; the state's ST rate and margin; the NCM is defaulted.
  CalculaIcmsItem(r, "LOJA", "A", "PF SP", "Venda", true, false);
  EXPECT_EQ(valor("select concat_ws('|',cast(icms as double),cast(icmssubstituicao as double),cast(mva as double),"
                  "cast(reducaobase as double),cast(lucropresumido as double)) from vendadet where recno=" +
                  r),
            "7|18|0.4|10|40");
  EXPECT_EQ(ColunaPrecoCliente, "3");
  EXPECT_EQ(valor("select ncm from estoque where codigo='A'"), "22021000");
  // A company with CNPJ and "ISENTO": not a final consumer, the code's own rate.
  const IcmsItem pj = ValoresIcmsItem("LOJA", "A", "PJ", "Orçamento", false);
  EXPECT_EQ(pj.Icms, 17);
  EXPECT_EQ(pj.LucroPresumido, std::nullopt);
  // A purchase takes the product's rate, MVA and reduction; an internal entry the
  // state's purchase rate only.
  p.executa("insert into fornec (fantasia,estado) values ('FORN','SAO PAULO')");
  p.executa("update estoque set icms=4,reducaobase=0 where codigo='A'");
  const IcmsItem compra = ValoresIcmsItem("LOJA", "A", "FORN", "Compra", false);
  EXPECT_EQ(compra.Icms, 4);
  EXPECT_EQ(compra.ReducaoBase, 10);
  EXPECT_EQ(compra.Mva, 0.4);
  EXPECT_EQ(ValoresIcmsItem("LOJA", "A", "FORN", "Entrada Interna", false).Icms, 12);
  EXPECT_EQ(DescricaoTributo("LOJA", "00"), "[10](17)");
  EXPECT_EQ(DescricaoTributo("OUTRA", "00"), "[10](17)");
  EXPECT_EQ(DescricaoTributo("LOJA", "99"), "[-](-)");
  // A Simples code typed without its origin ("102") is the table's "0102"; a code
  // the table holds as typed stays its own.
  p.executa("insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','0102',0,0),('LOJA','041',0,5)");
  EXPECT_EQ(DescricaoTributo("LOJA", "102"), DescricaoTributo("LOJA", "0102"));
  EXPECT_NE(DescricaoTributo("LOJA", "102"), "[-](-)");
  EXPECT_EQ(DescricaoTributo("LOJA", "041"), "[5](0)");
  EXPECT_EQ(DescricaoTributo("LOJA", "103"), "[-](-)");
}

// A customer or supplier whose name another shop's party bears too (FILIAL's,
// entered first, of São Paulo): LOJA's document is taxed by LOJA's party's
// state (and takes its customer's price list), where FILIAL's state gave the
// sale to a final consumer the interstate 7 % and the internal entry São
// Paulo's purchase rate; a company with no row of its own takes the first
// entered. Inside a posting (its readings kept once) each company keeps its own.
TEST_F(ImpostoTest, IcmsPeloClienteEFornecedorDaEmpresaDoDocumento) {
  produto("A", 1,
          "tributaria='00',cobraricms='T',cobraricmssubstituicao='T',reducaoicmssubstituicao=0,mva=0.4,"
          "icms=0,reducaobase=0,tipoproduto='Produto',ncm='22021000'");
  p.executa("insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','00','17','0'),('FILIAL','00','17','0'),"
            "('OUTRA','00','17','0')");
  p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA'),('OUTRA','BA')");
  p.executa("insert into configfiscal (id_empresa,nfcencmpadraovenda) select recno,'22021000' from empresa");
  p.executa("update estado set icmscompra=7 where codigo='SP'");
  p.executa("insert into cliente (fantasia,estado,cpf,contribuinte,preco,empresa) values "
            "('DUPLO','SAO PAULO','111.222.333-44','','F','FILIAL'),('DUPLO','BAHIA','111.222.333-44','','L','LOJA')");
  p.executa("insert into fornec (fantasia,estado,empresa) values ('FDUP','SAO PAULO','FILIAL'),('FDUP','BAHIA','LOJA')");
  // The sale of LOJA's product to LOJA's customer of Bahia: the code's 17 %,
  // where FILIAL's customer of São Paulo gave it the interstate 7 %.
  const QString r = item("qtde", "1");
  CalculaIcmsItem(r, "LOJA", "A", "DUPLO", "Venda", true, false);
  EXPECT_EQ(valor("select cast(icms as double) from vendadet where recno=" + r), "17");
  const struct {
    const char* Empresa;
    double Entrada;
    const char* Preco;
  } casos[] = {{"LOJA", 12, "L"}, {"FILIAL", 7, "F"}, {"OUTRA", 7, "F"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Empresa);
    const QString empresa = QLatin1String(c.Empresa);
    ValoresIcmsItem(empresa, "A", "DUPLO", "Venda", false);
    EXPECT_EQ(ColunaPrecoCliente, QLatin1String(c.Preco));
    EXPECT_EQ(ValoresIcmsItem(empresa, "A", "FDUP", "Entrada Interna", false).Icms, c.Entrada);
  }
  ExecutaLancamento([&] {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.Empresa) + " no lançamento");
      ValoresIcmsItem(QLatin1String(c.Empresa), "A", "DUPLO", "Venda", false);
      EXPECT_EQ(ColunaPrecoCliente, QLatin1String(c.Preco));
      EXPECT_EQ(ValoresIcmsItem(QLatin1String(c.Empresa), "A", "FDUP", "Entrada Interna", false).Icms, c.Entrada);
    }
  });
}

// A sale's item fills the product's empty tax situation and its short NCM
// with the company's defaults. 12 types the product's own after a0 read it
// and before a0's write: 12's value stays, and a0's item takes the tax
// situation the product holds now (the 12 % of "20" with its 33 % reduction),
// where a0 wrote the default over it and taxed the item by the default's 17 %.
TEST_F(ImpostoTest, PadraoDoProdutoPoupaOValorDigitadoEmOutraEstacao) {
  p.executa("insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','00','17','10'),('LOJA','20','12','33')");
  p.executa("insert into configfiscal (id_empresa,nfcencmpadraovenda,nfcecstpadraovenda) "
            "select recno,'22021000','00' from empresa");
  p.executa("insert into cliente (fantasia,estado,cpf,contribuinte) values ('PF BA','BAHIA','111.222.333-44','')");
  DuasEstacoes e(p.amb);
  const struct {
    const char *coluna, *de12, *produto;
    double icms, reducao;
  } casos[] = {{"tributaria", "20", "20|85171231", 12, 33}, {"ncm", "85171231", "20|85171231", 12, 33}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.coluna);
    p.executa("delete from estoque");
    produto("A", 1, "tributaria='',cobraricms='T',icms=0,reducaobase=0,tipoproduto='Produto',ncm='85171231'");
    // The other column already as the product needs it.
    p.executa(QLatin1String(c.coluna) == QLatin1String("ncm") ? "update estoque set tributaria='20',ncm='1234'"
                                                               : "update estoque set tributaria=''");
    IcmsItem v;
    {
      const QString gatilho = QStringLiteral("update estoque set ") + QLatin1String(c.coluna);
      AntesDoComando meio([gatilho](const QString& Sql) { return Sql.startsWith(gatilho); },
                          [&] {
                            e.B.executa(QStringLiteral("update estoque set %1='%2' where codigo='A'")
                                            .arg(QLatin1String(c.coluna), QLatin1String(c.de12)));
                          });
      // As the till's posting of a sale asks it.
      ExecutaLancamento([&] { v = ValoresIcmsItem("LOJA", "A", "PF BA", "Venda", false); });
      EXPECT_TRUE(meio.disparou());
    }
    EXPECT_EQ(valor("select concat_ws('|',tributaria,ncm) from estoque where codigo='A'"), c.produto);
    EXPECT_EQ(v.Icms, c.icms);
    EXPECT_EQ(v.ReducaoBase, c.reducao);
  }
}

// 12 makes the product a service after a0 read it as a product with a short
// NCM: the service takes no default NCM.
TEST_F(ImpostoTest, NcmPadraoNaoVaiAoProdutoFeitoServicoEmOutraEstacao) {
  p.executa("insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','20','12','33')");
  p.executa("insert into configfiscal (id_empresa,nfcencmpadraovenda) select recno,'22021000' from empresa");
  p.executa("insert into cliente (fantasia,estado,cpf,contribuinte) values ('PF BA','BAHIA','111.222.333-44','')");
  DuasEstacoes e(p.amb);
  produto("A", 1, "tributaria='20',cobraricms='T',icms=0,reducaobase=0,tipoproduto='Produto',ncm='1234'");
  {
    AntesDoComando meio([](const QString& Sql) { return Sql.startsWith(QStringLiteral("update estoque set ncm")); },
                        [&] { e.B.executa("update estoque set tipoproduto='Serviço' where codigo='A'"); });
    ExecutaLancamento([&] { ValoresIcmsItem("LOJA", "A", "PF BA", "Venda", false); });
    EXPECT_TRUE(meio.disparou());
  }
  EXPECT_EQ(valor("select concat(tipoproduto,'|',ncm) from estoque where codigo='A'"), "Serviço|1234");
}

TEST_F(ImpostoTest, IcmsEIcmsStDoMovimento) {
  p.executa("insert into venda (empresa,numero,tipo,frete) values ('LOJA','VN-1','1',0)");
  produto("A", 1);
  struct Caso {
    const char* colunas;
    const char* valores;
    const char* esperado;
  };
  const Caso casos[] = {
      {"total,icms,sittrib", "100,18,'000'", "100|18|0|0"},
      {"total,icms,reducaobase,sittrib", "100,18,40,'020'", "60|10.8|0|0"},
      {"total,icms,icmssubstituicao,mva,vlipi,sittrib", "100,0,18,0.4,10,'010'", "0|0|154|27.72"},
      {"total,icms,sittrib", "100,18,'040'", "0|0|0|0"},
      {"total,icms,icmssubstituicao,sittrib", "100,18,18,'060'", "0|0|0|0"},
      {"total,icms,icmssubstituicao,sittrib", "100,18,18,'030'", "0|0|100|18"},
      {"total,icms,valorimportacao,sittrib", "72,18,10,'000'", "100|18|0|0"},
      {"total,icms,valorimportacao,sittrib", "72,100,10,'000'", "0|0|0|0"},
      // The value at the cent on the exact amount, half a cent up: 18 % of 2,75
      // (0,495) is 0,50, and the substitution's 18 % of 2,75 the same.
      {"total,icms,sittrib", "2.75,18,'000'", "2.75|0.5|0|0"},
      {"total,icms,icmssubstituicao,sittrib", "2.75,18,18,'030'", "0|0|2.75|0.5"},
      // Last: the cutting method below recomputes this item.
      {"total,icms,sittrib", "56.277,18,'000'", "56.28|10.13|0|0"},
  };
  for (const Caso& c : casos) {
    p.executa("delete from vendadet");
    const QString r = item(QString::fromLatin1(c.colunas), QString::fromLatin1(c.valores));
    CalculaIcmsMovimento("vendadet", "", "LOJA", "VN-1", 0, 0, QString());
    EXPECT_EQ(valores(r), QString::fromLatin1(c.esperado)) << c.colunas << " " << c.valores;
  }
  // Cutting instead of rounding.
  metodoaproximacao = QStringLiteral("T");
  CalculaIcmsMovimento("vendadet", "", "LOJA", "VN-1", 0, 0, QString());
  EXPECT_EQ(valores(valor("select recno from vendadet")), "56.27|10.12|0|0");
  p.executa("update vendadet set total=2.75");
  CalculaIcmsMovimento("vendadet", "", "LOJA", "VN-1", 0, 0, QString());
  EXPECT_EQ(valores(valor("select recno from vendadet")), "2.75|0.49|0|0");
  // Two items: the header and the totals.
  p.executa("delete from vendadet");
  item("total,icms,sittrib", "100,18,'000'");
  item("total,icms,reducaobase,sittrib", "100,18,40,'020'");
  const TotaisImpostos totais = CalculaIcmsMovimento("vendadet", "", "LOJA", "VN-1", 0, 0, QString());
  EXPECT_DOUBLE_EQ(totais.TotalBaseIcms, 160);
  EXPECT_DOUBLE_EQ(totais.TotalIcms, 28.8);
  EXPECT_EQ(valor("select concat_ws('|',cast(valorbcicms as double),cast(valoricms as double)) from venda"),
            "160|28.8");
  // The simplified regime writes nulls for items with values; hand-set rows stay.
  p.executa("update empresa set empresasimplesnacional='T'");
  p.executa("update vendadet set useraltbasereg='S' where reducaobase=40");
  CalculaIcmsMovimento("vendadet", "", "LOJA", "VN-1", 0, 0, QString());
  EXPECT_EQ(
      linhas(
          "select concat_ws('|',coalesce(cast(valorbcicms as double),'null'),useraltbasereg) from vendadet order by recno"),
      (QStringList{"null", "60|S"}));
}

// The regime the items' codes are read in is the CRT the notes issue with: the
// one saved in the fiscal settings, the "Simples Nacional" box only while none
// is. A company over the sublimit (CRT 2) uses the CST table, so "500" is CST 00
// with its own ICMS and "201" no CSOSN with substitution.
TEST_F(ImpostoTest, RegimeDoCodigoPeloCrtDasNotas) {
  p.executa("insert into venda (empresa,numero,tipo,frete) values ('LOJA','VN-1','1',0)");
  p.executa("insert into configfiscal (id_empresa) select recno from empresa where descricao='LOJA'");
  produto("A", 1);
  // CST 00 keeps its ICMS; "201" read as CST 01 has none; CSOSN 500 sums
  // nothing; CSOSN 201 has values, which a Simples item keeps empty (nulls).
  const QString cst500 = "100|18|0|0", cst201 = "0|0|0|0", csosn500 = "0|0|0|0", csosn201 = "";
  const struct {
    const char *Caixa, *Crt;
    bool Simples;
  } casos[] = {{"T", "", true},  {"T", "1", true},  {"T", "2", false}, {"T", "3", false},
               {"F", "", false}, {"F", "1", true},  {"F", "2", false}, {"F", "3", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Caixa) + " CRT '" + c.Crt + "'");
    p.executa(QStringLiteral("update empresa set empresasimplesnacional='%1' where descricao='LOJA'").arg(c.Caixa));
    p.executa(QStringLiteral("update configfiscal set crt=nullif('%1','')").arg(c.Crt));
    p.executa("delete from vendadet");
    const QString a = item("total,icms,icmssubstituicao,mva,sittrib", "100,18,0,0,'500'");
    const QString b = item("total,icms,icmssubstituicao,mva,sittrib", "100,18,18,0.4,'201'");
    CalculaIcmsMovimento("vendadet", "", "LOJA", "VN-1", 0, 0, QString());
    EXPECT_EQ(valores(a), c.Simples ? csosn500 : cst500);
    EXPECT_EQ(valores(b), c.Simples ? csosn201 : cst201);
  }
  p.executa("update empresa set empresasimplesnacional='F'");
}

TEST_F(ImpostoTest, PisCofinsEPartilhaDoIcms) {
  p.executa(
      "insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,isento,aliquotapisst) values "
      "('LOJA','01',1.65,7.6,'N',0),('LOJA','07',0,0,'S',2)");
  p.executa("insert into tribpiscofins (empresa,codigo,valorpis,valorcofins) values ('LOJA','03',0.05,0.10)");
  produto("A", 1, "piscst='01',cofcst='03',piscstcompra='07',cofcstcompra='07'");
  p.executa("insert into venda (empresa,numero,tipo,maquina,cliente) values ('LOJA','VN-1','1','a0','CONSUMIDOR SP')");
  p.executa("insert into cliente (fantasia,uf,cpf,contribuinte) values ('CONSUMIDOR SP','SP','11122233344','')");
  const QString r = item("qtde,total,icms,valorbcicms,sittrib", "3,100,7,100,'000'");
  CalculaPisCofinsMovimento(r, "1", true);
  EXPECT_EQ(valor("select concat_ws('|',tipodecalculopis,piscst,cast(pisvbc as double),cast(pisppis as double),"
                  "cast(pisvpis as double),tipodecalculocofins,cofcst,cast(cofvaliqprod as double),cast(cofvcofins as "
                  "double)) from vendadet where recno=" +
                  r),
            "Percentual|01|100|1.65|1.65|Em Valor|03|0.1|0.3");
  // BA to a final consumer in SP: 18 % there, 7 % between the states, all of the
  // difference to SP, 2 % to the poverty fund.
  EXPECT_EQ(valor("select concat_ws('|',cast(vbcufdest as double),cast(vfcpufdest as double),cast(vicmsufdest as "
                  "double),cast(vicmsufremet as double)) from vendadet where recno=" +
                  r),
            "100|2|11|0");
  EXPECT_EQ(valor("select concat_ws('|',cast(vfcpufdest as double),cast(vicmsufdest as double)) from venda"), "2|11");
  // A purchase takes the purchase codes: exempt PIS still writes its ST.
  CalculaPisCofinsMovimento(r, "2", true);
  EXPECT_EQ(valor("select concat_ws('|',tipodecalculopis,cast(pisvpis as double),tipodecalculopisst,cast(pisstvpis as "
                  "double)) from vendadet where recno=" +
                  r),
            "Isento|0|Percentual|2");
  // A company customer with a state registration shares nothing.
  p.executa("update cliente set cpf='',cgc='11222333000181',inscricaoestadual='123456'");
  p.executa("update vendadet set vbcufdest=0");
  CalculaPartilhaIcms("vendadet", "", r);
  EXPECT_EQ(valor("select concat(cast(vbcufdest as double)) from vendadet where recno=" + r), "0");
}

// An item's PIS and COFINS, by rate or by a value a unit, are the exact amount
// rounded once to the cent, half a cent up, as the item's IPI is: 1,65 % of
// 30,00 is 0,50 and 7,6 % of 3,75 is 0,29; five units at 0,015 are 0,08 and at
// 0,045 are 0,23. The double products (0,4949..., 0,2849..., 0,0749...,
// 0,2249...) gave a cent less in the note.
TEST_F(ImpostoTest, PisCofinsDoItemArredondadosNoValorExato) {
  p.executa(
      "insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,valorpis,valorcofins,isento) values "
      "('LOJA','11',1.65,7.6,0,0,'N'),('LOJA','13',0,0,0.015,0.045,'N')");
  produto("A", 1);
  p.executa("insert into venda (empresa,numero,tipo,maquina,cliente) values ('LOJA','VN-1','1','a0','')");
  const struct {
    const char *codigo, *qtde, *total, *valores;
  } casos[] = {{"11", "1", "30", "0.50|2.28"}, {"11", "1", "3.75", "0.06|0.29"}, {"13", "5", "10", "0.08|0.23"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.qtde + " x " + c.total);
    p.executa("delete from vendadet");
    p.executa(QStringLiteral("update estoque set piscst='%1',cofcst='%1' where codigo='A'").arg(c.codigo));
    const QString r = item("qtde,total,sittrib", QStringLiteral("%1,%2,'000'").arg(c.qtde, c.total));
    CalculaPisCofinsMovimento(r, "1", true);
    EXPECT_EQ(valor("select concat_ws('|',round(pisvpis,2),round(cofvcofins,2)) from vendadet where "
                    "recno=" +
                    r),
              QString::fromLatin1(c.valores));
  }
}

// The shared ICMS of an item is each share of its base rounded once to the cent
// on the exact amount: BA to a final consumer in SP, 11 % of 4,50 is 0,50 to SP
// and 2 % of 2,25 is 0,05 to the poverty fund, where the double products
// (0,4949..., 0,0449...) gave a cent less in the note.
TEST_F(ImpostoTest, PartilhaDoIcmsArredondadaNoValorExato) {
  produto("A", 1);
  p.executa("insert into venda (empresa,numero,tipo,maquina,cliente) values ('LOJA','VN-1','1','a0','CONSUMIDOR SP')");
  p.executa("insert into cliente (fantasia,uf,cpf,contribuinte) values ('CONSUMIDOR SP','SP','11122233344','')");
  const struct {
    const char *base, *valores;
  } casos[] = {{"4.50", "4.50|0.09|0.50|0.00"}, {"2.25", "2.25|0.05|0.25|0.00"}, {"100", "100.00|2.00|11.00|0.00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.base);
    p.executa("delete from vendadet");
    const QString r = item("qtde,total,icms,valorbcicms,sittrib", QStringLiteral("1,%1,7,%1,'000'").arg(c.base));
    CalculaPartilhaIcms("vendadet", "", r);
    EXPECT_EQ(valor("select concat_ws('|',round(vbcufdest,2),round(vfcpufdest,2),round(vicmsufdest,2),"
                    "round(vicmsufremet,2)) from vendadet where recno=" +
                    r),
              QString::fromLatin1(c.valores));
  }
}

// The document's shared-ICMS totals are those of the lines that count: the
// goods the customer gave back in an exchange (kind "X", or the detail marked
// "[Troca]") are no part of the note, whose items leave them out, and its
// totals would state more than its items (2 and 11 here, not 4 and 22).
TEST_F(ImpostoTest, PartilhaDoIcmsDoDocumentoSoDasLinhasQueContam) {
  produto("A", 1);
  p.executa("insert into venda (empresa,numero,tipo,maquina,cliente) values ('LOJA','VN-1','1','a0','CONSUMIDOR SP')");
  p.executa("insert into cliente (fantasia,uf,cpf,contribuinte) values ('CONSUMIDOR SP','SP','11122233344','')");
  QStringList recnos{item("qtde,total,icms,valorbcicms,sittrib", "1,100,7,100,'000'")};
  for (const char* tipo : {"X", "1"}) {
    p.executa(QString("insert into vendadet (empresa,numero,tipo,maquina,codigo,qtde,total,icms,valorbcicms,sittrib,"
                      "detalhada) values ('LOJA','VN-1','%1','a0','A',1,50,7,50,'000','[Troca] A')")
                  .arg(QLatin1String(tipo)));
    recnos << valor("select max(recno) from vendadet");
  }
  for (const QString& r : recnos) CalculaPartilhaIcms("vendadet", "", r);
  EXPECT_EQ(valor("select concat_ws('|',cast(vfcpufdest as double),cast(vicmsufdest as double),cast(vicmsufremet "
                  "as double)) from venda"),
            "2|11|0");
}

// The shared ICMS of a line worked out while "12" stores a line of another
// sale (its row held until it commits): the document's totals read its lines
// by their index, of its company and those written without one (1 and 2 here,
// still counted), and are stored at once, where one read of both took the
// whole table and waited for "12" (failing at the lock timeout).
TEST_F(ImpostoTest, PartilhaDoIcmsNaoEsperaLinhaDeOutraVenda) {
  produto("A", 1);
  p.executa("insert into venda (empresa,numero,tipo,maquina,cliente) values ('LOJA','VN-1','1','a0','CONSUMIDOR SP')");
  p.executa("insert into cliente (fantasia,uf,cpf,contribuinte) values ('CONSUMIDOR SP','SP','11122233344','')");
  p.executa("insert into vendadet (empresa,numero,tipo,codigo,qtde,total) values ('LOJA','VN-0','1','A',1,1)");
  const QString r = item("qtde,total,icms,valorbcicms,sittrib", "1,100,7,100,'000'");
  p.executa("insert into vendadet (empresa,numero,tipo,maquina,codigo,qtde,total,vfcpufdest,vicmsufdest) values "
            "(null,'VN-1','1','a0','A',1,10,1,2),('LOJA','VN-1','1','a0','B',1,10,0,0),"
            "('LOJA','VN-1','1','a0','C',1,10,0,0)");
  DuasEstacoes e(p.amb);
  EXPECT_FALSE(e.B.seguraVendoSeOutraEsperaTrava(
      {"insert into vendadet (empresa,numero,tipo,codigo,qtde,total) values ('LOJA','VN-9','1','A',1,1)"}, "vendadet",
      [&] {
        try {
          CalculaPartilhaIcms("vendadet", "", r);
        } catch (const std::exception& x) {
          ADD_FAILURE() << x.what();
        }
      }));
  EXPECT_EQ(valor("select concat_ws('|',cast(vfcpufdest as double),cast(vicmsufdest as double),cast(vicmsufremet "
                  "as double)) from venda"),
            "3|13|0");
}

// ICMS worked out at a0 while workstation 12 stores the values by hand in the
// item's tax window (the item or the document then marked "S"), after a0 read
// the movement and before its write: what 12 typed stays (the shared ICMS:
// the item's 4,00 to SP, the document's 1,00 to the fund and 5,00 to SP),
// where a0 wrote its computed 2,00 and 11,00 over it.
TEST_F(ImpostoTest, IcmsPoupaOValorDigitadoEmOutraEstacao) {
  produto("A", 1);
  p.executa("insert into cliente (fantasia,uf,cpf,contribuinte) values ('CONSUMIDOR SP','SP','11122233344','')");
  DuasEstacoes e(p.amb);
  const struct {
    const char *de12, *item, *documento;
  } casos[] = {
      {"update vendadet set useraltbasereg='S',vfcpufdest=1,vicmsufdest=4,vicmsufremet=0", "1|4|0", "1|4|0"},
      {"update venda set useraltbasereg='S',vfcpufdest=1,vicmsufdest=5,vicmsufremet=0", "2|11|0", "1|5|0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.de12);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("insert into venda (empresa,numero,tipo,maquina,cliente) values ('LOJA','VN-1','1','a0','CONSUMIDOR SP')");
    const QString r = item("qtde,total,icms,valorbcicms,sittrib", "1,100,7,100,'000'");
    {
      AntesDoComando meio([](const QString& Sql) { return Sql.startsWith(QLatin1String("update vendadet set vbcufdest")); },
                          [&] { e.B.executa(QString::fromLatin1(c.de12)); });
      CalculaPartilhaIcms("vendadet", "", r);
      EXPECT_TRUE(meio.disparou());
    }
    const QString valores = "select concat_ws('|',cast(vfcpufdest as double),cast(vicmsufdest as double),"
                            "cast(vicmsufremet as double)) from ";
    EXPECT_EQ(valor(valores + "vendadet"), QString::fromLatin1(c.item));
    EXPECT_EQ(valor(valores + "venda"), QString::fromLatin1(c.documento));
  }
  // The document's ICMS the same: an item 12 gave a base of 50,00 and an ICMS
  // of 9,00 by hand keeps them, where a0 wrote its 100,00 and 18,00 over them.
  p.executa("delete from vendadet");
  const QString r = item("total,icms,sittrib", "100,18,'000'");
  {
    AntesDoComando meio(
        [](const QString& Sql) { return Sql.startsWith(QLatin1String("update vendadet force index (primary) set")); },
        [&] { e.B.executa("update vendadet set useraltbasereg='S',valorbcicms=50,valoricms=9,valorbcicmsst=0,"
                          "valoricmsst=0 where recno=" + r); });
    CalculaIcmsMovimento("vendadet", "", "LOJA", "VN-1", 0, 0, QString());
    EXPECT_TRUE(meio.disparou());
  }
  EXPECT_EQ(valores(r), "50|9|0|0");
}

// The service taxes of the document (the NFS-e's PIS, COFINS, IR and CSLL) are
// those of the lines that count, as the note's items are: a sale of an
// installation of 100,00 beside a product of 50,00 the customer gave back
// (kind "X", or only its detail marked "[Troca]") and a removed line states
// PIS 1,65, COFINS 7,60, IR 1,50 and CSLL 1,00, not the returned goods' too.
TEST_F(ImpostoTest, ImpostosDeServicoDoDocumentoSoDasLinhasQueContam) {
  p.executa(
      "insert into tribpiscofins (empresa,codigo,aliquotapis,aliquotacofins,isento) values ('LOJA','01',1.65,7.6,'N')");
  produto("A", 1, "piscst='01',cofcst='01',irrf=1.5,csll=1");
  produto("S", 0, "piscst='01',cofcst='01',irrf=1.5,csll=1,tipoproduto='Serviço'");
  p.executa("insert into venda (empresa,numero,tipo,maquina,cliente) values ('LOJA','VN-1','1','a0','')");
  for (const char* linha : {"'X','A','A'", "'1','A','[Troca] A'", "'R','A','A'"})
    p.executa(QStringLiteral("insert into vendadet (empresa,numero,maquina,tipo,codigo,detalhada,qtde,total,pisvpis,"
                             "cofvcofins) values ('LOJA','VN-1','a0',%1,1,50,0.83,3.8)")
                  .arg(QLatin1String(linha)));
  p.executa("insert into vendadet (empresa,numero,maquina,tipo,codigo,detalhada,qtde,total) values "
            "('LOJA','VN-1','a0','1','S','S',1,100)");
  const QString servico = valor("select max(recno) from vendadet");
  const QString totais =
      "select concat_ws('|',round(servpis,2),round(servcofins,2),round(servir,2),round(servcsll,2)) from venda";
  CalculaPisCofinsMovimento(servico, "1", true);
  EXPECT_EQ(valor(totais), "1.65|7.60|1.50|1.00");
  // The same from the document's items taken together.
  p.executa("update venda set servpis=0,servcofins=0,servir=0,servcsll=0");
  CalculaPisCofinsMovimentos({servico}, "1");
  EXPECT_EQ(valor(totais), "1.65|7.60|1.50|1.00");
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// What a posting reads of its products is the columns its taxes take: a column
// outside them that a routine asks for is read then, once for the row, with the
// text and number a read of the product gives; a value the posting set on the
// row stays; a column the table has not is empty, and not asked again.
TEST_F(PrecoTest, ProdutoDoLancamentoComColunaForaDasLidas) {
  produto("A", 1, "precovenda=12.5,descricao='Arroz 5 kg',ncm='1006'");
  QStringList comandos;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    comandos << sql;
    return 0;
  });
  ExecutaLancamento(
      [&] {
        LeituraFiscal f;
        f.LeProdutos({QStringLiteral("A")});
        kv::estoque::produtoMudou(&f, QStringLiteral("A"), QStringLiteral("LOJA"), QStringLiteral("ncm"),
                                  QStringLiteral("10063021"));
        EXPECT_EQ(f.Produto(QStringLiteral("LOJA"), QStringLiteral("A"), QStringLiteral("descricao")), "Arroz 5 kg");
        EXPECT_DOUBLE_EQ(f.NumeroProduto(QStringLiteral("LOJA"), QStringLiteral("A"), QStringLiteral("precovenda")),
                         12.5);
        EXPECT_EQ(f.Produto(QStringLiteral("LOJA"), QStringLiteral("A"), QStringLiteral("ncm")), "10063021");
        EXPECT_EQ(f.Produto(QStringLiteral("LOJA"), QStringLiteral("A"), QStringLiteral("semtalcoluna")), "");
        EXPECT_EQ(f.Produto(QStringLiteral("LOJA"), QStringLiteral("A"), QStringLiteral("semtalcoluna")), "");
      },
      &KvDb->Rede);
  kv::teste::defineFalhaLancamento({});
  ASSERT_EQ(comandos.size(), 2) << comandos.join(u'\n').toStdString();
  EXPECT_FALSE(comandos[0].contains(u'*')) << comandos[0].toStdString();
  EXPECT_TRUE(comandos[1].startsWith(QLatin1String("select * from estoque where recno="))) << comandos[1].toStdString();
}

}  // namespace
}  // namespace kvtest
