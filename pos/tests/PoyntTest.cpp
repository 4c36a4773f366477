// Sales of Poynt terminals imported by the workstations: the sale, its items,
// its receivables split into instalments and its exchange document; a terminal
// sale claimed by one workstation only, however many poll it at once; an import
// that fails leaves nothing written and the sale pending; the terminals' NFC-e
// requests served once.
#include <gtest/gtest.h>

#include <mysql.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <thread>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "pos/UntFuncoesPoynt.h"
#include "pos/tests/CaixaFilhoTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvTestDb.h"

namespace kvtest {
namespace {

const char* const kBanco = "KV_POYNT_BANCO";

class PoyntTest : public EstoqueTeste {
protected:
  void SetUp() override {
    if (!filha() && TesteAtual("EstacaoFilha")) GTEST_SKIP() << "só como estação do teste de concorrência";
    // A workstation started by the test below works on that test's database,
    // where the fixture's statements would undo its sales: it takes only the
    // values the fixture gives.
    if (filha()) {
      ValoresDeEstoqueFilho();
      EstoqueNegativo = true;
      return;
    }
    EstoqueTeste::SetUp();
    NumeroMaquina = QStringLiteral("a0");
    EstoqueNegativo = true;
    for (const char* t : {"pyvenda", "pydetalhe", "pyrecpag", "nfenfc", "recpag", "caixa", "formapag", "danfe"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("update contador set venda=0,devolucaocliente=0");
    p.executa("delete from empresa where descricao='LOJA'");
    p.executa("insert into empresa (id_empresa,descricao,serienotafiscal,ativo) values (5,'LOJA','1','S')");
    p.executa("insert into cliente (id_cliente,fantasia) values (7,'Padaria do Zé')");
    p.executa("insert into vendedor (id_vendedor,nome,apelido,empresa) values (3,'José Silva','José','LOJA')");
    p.executa("insert into formapag (recno,descricao,ativo,usarvenda) values (1,'dinheiro','S','S'),"
              "(2,'CARTAO','S','S')");
    produto("10", 5, "precovenda=10");
    produto("20", 5, "precovenda=30");
  }
  static bool filha() { return !qEnvironmentVariable(kBanco).isEmpty(); }
  // A terminal sale: its items ("codigo qtde preco [D]") and payments ("forma valor parcelas").
  void vendaTerminal(int recno, const QStringList& itens, const QStringList& pagamentos) const {
    p.executa(QStringLiteral("insert into pyvenda (recno,idcliente,idvendedor,idempresa,total,observacao) values "
                             "(%1,7,3,5,0,'Obs ''da'' venda;')")
                  .arg(recno));
    for (const QString& i : itens) {
      const QStringList c = i.split(' ');
      const double total = c[1].toDouble() * c[2].toDouble();
      p.executa(QStringLiteral("insert into pydetalhe (id_pydetalhe,idvendedor,tipo,codigo,qtde,precovenda,total,"
                               "desconto,vldesconto) values (%1,3,'%2','%3',%4,%5,%6,0,0)")
                    .arg(recno)
                    .arg(c.value(3, QStringLiteral("V")), c[0], c[1], c[2])
                    .arg(total));
    }
    for (const QString& pg : pagamentos) {
      const QStringList c = pg.split(' ');
      p.executa(QStringLiteral("insert into pyrecpag (id_pyrecpag,id_formapag,valor,parcela) values (%1,%2,%3,%4)")
                    .arg(recno)
                    .arg(c[0], c[1], c[2]));
    }
  }
  // What an import leaves, table by table.
  QStringList rastro() const {
    QStringList r;
    for (const char* t : {"venda", "vendadet", "recpag", "caixa"})
      r << QString::fromLatin1(t) + u'=' + valor(QStringLiteral("select count(*) from ") + QString::fromLatin1(t));
    r << "saldo=" + saldo("10") + "/" + saldo("20");
    r << "pendente=" + valor("select count(*) from pyvenda where captura is null and coalesce(numeroservidor,'')=''");
    return r;
  }
};

TEST_F(PoyntTest, ParcelasSomamOPagamento) {
  const auto texto = [](Currency v, int n) {
    QStringList l;
    for (const Currency c : ParcelasPoynt(v, n)) l << QString::number(double(c), 'f', 2);
    return l.join(' ');
  };
  EXPECT_EQ(texto(100, 3), "33.33 33.33 33.34");
  EXPECT_EQ(texto(200, 3), "66.67 66.67 66.66");
  EXPECT_EQ(texto(50, 1), "50.00");
  EXPECT_EQ(texto(50, 0), "50.00");
  EXPECT_EQ(texto(10, 4), "2.50 2.50 2.50 2.50");
  // A payment with fractions of a cent comes to whole cents, in one instalment
  // as in several.
  for (int n : {0, 1}) EXPECT_EQ(ParcelasPoynt(Currency(33.3367), n), QList<Currency>{Currency(33.34)}) << n;
  EXPECT_EQ(ParcelasPoynt(Currency(33.3367), 2), (QList<Currency>{Currency(16.67), Currency(16.67)}));
}

// A terminal sale of a fraction of a unit at a price with cents: the item and
// the stock take the fraction and the price as they are.
TEST_F(PoyntTest, ItemFracionadoComCentavos) {
  vendaTerminal(1, {"10 1.5 10.25"}, {"1 15.38 0"});
  ASSERT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(linhas("select concat_ws('|',Codigo,cast(Qtde as double),cast(PrecoVenda as double),cast(Total as double)) "
                   "from vendadet"),
            QStringList{"10|1.5|10.25|15.38"});
  EXPECT_EQ(saldo("10"), "3.5");
}

// A terminal sale imported while the product has a time-of-day price keeps the
// price the terminal charged: the sale's total is what its payments received
// (2 at 10,00 paid 20,00), where the hour's 7,00 replaced it and the sale came
// to 14,00 against 20,00 received.
TEST_F(PoyntTest, VendaDoTerminalMantemOPrecoCobradoNoPrecoDaHora) {
  p.executa("insert into precohora (id_estoque,diasemana,horainicio,horafim,precovenda) select recno,"
            "dayofweek(curdate()),'00:00','23:59',7 from estoque where codigo='10'");
  vendaTerminal(1, {"10 2 10"}, {"1 20 0"});
  ASSERT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(linhas("select concat_ws('|',cast(d.PrecoVenda as double),cast(d.Total as double),cast(v.Total as double)) "
                   "from vendadet d join venda v on v.numero=d.numero and v.empresa=d.empresa"),
            QStringList{"10|20|20"});
  EXPECT_EQ(valor("select cast(sum(valorprevisto) as double) from recpag"), "20");
}

TEST_F(PoyntTest, ImportaVendaComRecebiveisETroca) {
  vendaTerminal(1, {"10 2 10", "20 1 30", "10 1 10 D"}, {"1 20 0", "2 100 3", "2 200 3"});
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Importada);
  const QString vn = "VN-00000001/a0";
  const QString dv = valor("select numero from venda where tipo='7'");
  EXPECT_TRUE(dv.startsWith("DV-")) << dv.toStdString();
  EXPECT_EQ(linhas("select Numero,Tipo,concat(cast(Total as double)),Cliente,Operador,Vendedor,modelo,serie,placa,"
                   "observacao from venda where tipo='1'"),
            QStringList{vn + "|1|50|Padaria do Zé|José|José Silva|65|1|" + dv + "|Obs da venda"});
  EXPECT_EQ(linhas("select Numero,Tipo,Codigo,concat(cast(Qtde as double)),concat(cast(Total as double)) from vendadet "
                   "order by recno"),
            (QStringList{vn + "|1|10|2|20", vn + "|1|20|1|30", dv + "|7|10|1|10"}));
  // The returned unit is back in stock once.
  EXPECT_EQ(saldo("10"), "4");
  EXPECT_EQ(saldo("20"), "4");
  // Cash (any case) received, cards receivable in instalments that add up, the
  // exchange's credit received, numbered on across payments.
  EXPECT_EQ(linhas("select Documento,Tipo,FormaPagamento,concat(cast(ValorPrevisto as double)),"
                   "coalesce(concat(cast(ValorReal as double)),'-'),Conciliado,isnull(DataPagamento),Operador "
                   "from recpag order by Documento"),
            (QStringList{vn + "-F01|4|dinheiro|20|20|SIM|0|a0", vn + "-F02|2|CARTAO|33.33|-|NÃO|1|a0",
                         vn + "-F03|2|CARTAO|33.33|-|NÃO|1|a0", vn + "-F04|2|CARTAO|33.34|-|NÃO|1|a0",
                         vn + "-F05|2|CARTAO|66.67|-|NÃO|1|a0", vn + "-F06|2|CARTAO|66.67|-|NÃO|1|a0",
                         vn + "-F07|2|CARTAO|66.66|-|NÃO|1|a0", vn + "-F08|4|TROCA|10|10|SIM|0|a0"}));
  EXPECT_EQ(linhas("select Documento,concat(cast(Valor as double)),Cliente,FormaPagamento from caixa"),
            QStringList{dv + "|10|Veltrane|( # ) Troca de Mercadoria"});
  EXPECT_EQ(linhas("select Tipo,concat(cast(Total as double)),placa,Cliente from venda where tipo='7'"),
            QStringList{"7|10|" + vn + "|Padaria do Zé"});
  EXPECT_EQ(valor("select count(*) from formapag where descricao='TROCA'"), "1");
  EXPECT_EQ(valor("select concat(numeroservidor,'|',captura is not null) from pyvenda"), vn + "|1");
  // Imported once: nothing pending any more.
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Nenhuma);
  EXPECT_EQ(valor("select count(*) from venda"), "2");
}

// Two workstations import terminal sales with goods given back on a shop without
// the exchange's payment form: "12" has made it and not yet committed when
// "a0" looks for it, and the shop ends with one.
TEST_F(PoyntTest, TrocaCriadaUmaVezQuandoDuasEstacoesImportamJuntas) {
  vendaTerminal(1, {"10 2 10", "10 1 10 D"}, {"1 10 0"});
  DuasEstacoes estacoes(p.amb);
  ResultadoCapturaPoynt r = ResultadoCapturaPoynt::Nenhuma;
  const bool esperou = estacoes.B.seguraAteOutraEsperar(
      {"select recno from configgeral limit 1 for update",
       "insert into formapag (Descricao, administracao, tarifa, dias, avistaouparcelado, tipopagamento, ativo, "
       "usarvenda) values ('TROCA',0,0,0,'P','OUTRAS','S','S')"},
      "for update", [&] { r = CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())); });
  EXPECT_TRUE(esperou);
  EXPECT_EQ(r, ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(valor("select count(*) from formapag where descricao='TROCA'"), "1");
  EXPECT_EQ(valor("select count(*) from recpag where formapagamento='TROCA'"), "1");
}

// With each company numbering its own documents, a terminal sale of the branch
// imported at a till of the shop is numbered on the branch's counters, the sale
// and its exchange alike: the return is stored as the branch's DV-00000008, not
// under the number the shop's counter gives next (DV-00000001), which the
// branch's earlier return already holds.
TEST_F(PoyntTest, TrocaDeOutraEmpresaNumeradaNaSuaEmpresa) {
  SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  sessao.Config.NumeracaoMultiEmpresa = true;
  p.executa("update empresa set numerovenda=0,numeroDevolucaoCliente=0 where descricao='LOJA'");
  p.executa("insert into empresa (id_empresa,descricao,serienotafiscal,ativo,numerovenda,numeroDevolucaoCliente) "
            "values (6,'FILIAL','2','S',20,7)");
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','10','Produto 10','UN',5,'Produto','S',10)");
  p.executa("insert into venda (empresa,numero,tipo,total) values ('FILIAL','DV-00000001/a0','7',99)");
  vendaTerminal(1, {"10 2 10", "10 1 10 D"}, {"1 10 0"});
  p.executa("update pyvenda set idempresa=6");
  ASSERT_EQ(CapturaVendasPoynt(sessao), ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(linhas("select concat_ws('|',empresa,tipo,numero,coalesce(placa,''),cast(total as double)) from venda "
                   "order by tipo,numero"),
            (QStringList{"FILIAL|1|VN-00000021/a0|DV-00000008/a0|20", "FILIAL|7|DV-00000001/a0||99",
                         "FILIAL|7|DV-00000008/a0|VN-00000021/a0|10"}));
  EXPECT_EQ(valor("select concat(cast(numeroDevolucaoCliente as double)) from empresa where descricao='LOJA'"), "0");
}

// The import works in the till session it is given: the sale and its exchange
// numbered as its workstation, which the documents, receivables and the till
// movement carry, its user on the exchange, its CFOP on the sale, and a refused
// sale's log row naming its user and company, whatever the program holds.
TEST_F(PoyntTest, ImportacaoSegueASessao) {
  vendaTerminal(1, {"10 2 10", "10 1 10 D"}, {"1 10 0"});
  vendaTerminal(2, {"99 1 5"}, {"1 5 0"});
  SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  sessao.Maquina = "07";
  sessao.Config.CaixaCfopNfcecab = "5102";
  ProgramaAoContrario contrario;
  ASSERT_EQ(CapturaVendasPoynt(sessao), ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(linhas("select concat_ws('|',tipo,substring_index(numero,'/',-1),maquina,coalesce(natureza,'')) from venda "
                   "order by tipo"),
            (QStringList{"1|07|07|5102", "7|07|07|"}));
  EXPECT_EQ(linhas("select distinct Operador from recpag"), QStringList{"07"});
  EXPECT_EQ(linhas("select concat(NumeroCaixa,'|',Operador) from caixa"), QStringList{"07|" + sessao.Apelido()});
  EXPECT_EQ(valor("select Operador from venda where tipo='7'"), sessao.Apelido());
  ASSERT_EQ(CapturaVendasPoynt(sessao), ResultadoCapturaPoynt::Recusada);
  EXPECT_EQ(linhas("select concat(usuario,'|',empresa) from " + NomeTabelaLog(AgoraServidor()) +
                   " where Detalhe like '%recusada%'"),
            (QStringList{PrimeiraMaiuscula(sessao.Apelido()) + "|" + sessao.Empresa}));
}

// Numbering per company, the workstation in another company than the terminal:
// the exchange is numbered by the counter of the company it is stored in, as
// the sale is, so it never takes the number of a return that company holds.
TEST_F(PoyntTest, TrocaNumeradaNaEmpresaDoTerminal) {
  p.executa("delete from empresa where descricao='MATRIZ'");
  p.executa("insert into empresa (id_empresa,descricao,ativo,numeroDevolucaoCliente) values (6,'MATRIZ','S',0)");
  p.executa("update empresa set numeroDevolucaoCliente=1,NumeroVenda=0 where descricao='LOJA'");
  p.executa("insert into venda (numero,empresa,tipo,total) values ('DV-00000001/a0','LOJA','7',5)");
  vendaTerminal(1, {"10 2 10", "10 1 10 D"}, {"1 10 0"});
  SessaoCaixa sessao = SessaoCaixaDosGlobais(SessaoDoPrograma());
  sessao.Empresa = "MATRIZ";
  sessao.Config.NumeracaoMultiEmpresa = true;
  ASSERT_EQ(CapturaVendasPoynt(sessao), ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(linhas("select concat(numero,'|',empresa) from venda where tipo='7' order by numero"),
            (QStringList{"DV-00000001/a0|LOJA", "DV-00000002/a0|LOJA"}));
  EXPECT_EQ(valor("select placa from venda where tipo='1'"), "DV-00000002/a0");
  EXPECT_EQ(linhas("select concat(descricao,'|',numeroDevolucaoCliente) from empresa where descricao in "
                   "('LOJA','MATRIZ') order by descricao"),
            (QStringList{"LOJA|2", "MATRIZ|0"}));
}

// The goods a terminal sale gives back on workstation "12": its exchange takes
// no grid row but one naming that terminal item; another return's stored line
// 12<item>, and this workstation's till item of that number, keep theirs.
TEST_F(PoyntTest, TrocaDoTerminalNaoLevaAGradeDeOutraLinha) {
  GuardaGlobal maquina{NumeroMaquina};
  NumeroMaquina = QStringLiteral("12");
  p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'10-P' from estoque where codigo='10'");
  vendaTerminal(1, {"10 2 10", "10 1 10 D"}, {"1 10 0"});
  const QString item = valor("select recno from pydetalhe where tipo='D'");
  const QString celula = valor("select recno from grade");
  p.executa("insert into grademovimento (tabela,empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) values "
            "('vendadet','LOJA','DV-00000009/a0','a0','10','12" + item + "'," + celula + ",'7',3),"
            "('itbalcao','LOJA','','12','10','" + item + "'," + celula + ",'7',1)");
  const QStringList antes = linhas("select concat_ws('|',tabela,numero,id_vendadet) from grademovimento order by recno");
  ASSERT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Importada);
  ASSERT_TRUE(valor("select numero from venda where tipo='7'").startsWith("DV-"));
  EXPECT_EQ(linhas("select concat_ws('|',tabela,numero,id_vendadet) from grademovimento order by recno"), antes);
}

TEST_F(PoyntTest, SemItemVendidoOuSemPagamentoFicaPendente) {
  vendaTerminal(1, {"10 1 10 D"}, {"1 10 0"});
  vendaTerminal(2, {"10 1 10"}, {});
  vendaTerminal(3, {"10 1 10"}, {"1 0 0"});
  vendaTerminal(4, {"20 1 30"}, {"1 30 0"});
  // The oldest that has a sold item and a payment row.
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(valor("select group_concat(recno order by recno) from pyvenda where captura is null"), "1,2,4");
  EXPECT_EQ(valor("select concat(numero,'|',cast(total as double)) from venda"), "VN-00000001/a0|10");
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Nenhuma);
  EXPECT_EQ(valor("select group_concat(recno order by recno) from pyvenda where captura is null"), "1,2");
}

// A failure anywhere in the import: the sale stays pending, nothing of it is
// written, the failure is in the activity log; the next tick imports it whole.
TEST_F(PoyntTest, FalhaNoMeioNaoGravaNadaEAVendaFicaPendente) {
  vendaTerminal(1, {"10 2 10", "20 1 30", "10 1 10 D"}, {"1 20 0", "2 40 2"});
  const QStringList antes = rastro();
  // The second item sold, its stock, and the returned item (after the
  // receivables): the statement of that kind at that turn fails.
  for (const auto& [ponto, vez] :
       {std::pair{"insert into vendadet", 2}, {"update estoque", 2}, {"insert into vendadet", 3}}) {
    int vistas = 0;
    kv::teste::defineFalhaLancamento([&, ponto = ponto, vez = vez](const QString& sql) {
      return sql.contains(QLatin1String(ponto), Qt::CaseInsensitive) && ++vistas == vez ? 1146 : 0;
    });
    EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Falhou)
        << ponto << vez;
    EXPECT_EQ(vistas, vez) << ponto;
    EXPECT_EQ(rastro(), antes) << ponto << vez;
  }
  EXPECT_TRUE(valor("select group_concat(Detalhe) from " + NomeTabelaLog(AgoraServidor())).contains("não importada"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(valor("select count(*) from vendadet"), "3");
  EXPECT_EQ(valor("select numero from venda where tipo='1'"), "VN-00000001/a0");
}

// A terminal sale whose sale or return number cannot be drawn (the counter
// refuses to move): the import is undone, no window waits at the workstation
// while the posting holds the terminal's sale, and the log names why; the sale
// stays pending and comes in once the counter draws again.
TEST_F(PoyntTest, SemNumeroNaoAbreJanelaEODiarioDizPorque) {
  const struct {
    const char* Coluna;  // the counter that refuses
    const char* Texto;   // what the log says
  } casos[] = {{"Venda", "sem número de venda: "}, {"DevolucaoCliente", "sem número de devolução: "}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Coluna);
    p.executa("delete from pyvenda");
    p.executa("delete from pydetalhe");
    p.executa("delete from pyrecpag");
    vendaTerminal(1, {"10 2 10", "10 1 10 D"}, {"1 10 0"});
    const QStringList antes = rastro();
    const kvtest::ContadorParado parado{p, c.Coluna};
    MensagemNoLancamento janelas;
    const ResultadoCapturaPoynt r = CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma()));
    parado.Solta();
    EXPECT_EQ(r, ResultadoCapturaPoynt::Falhou);
    EXPECT_FALSE(janelas.algumAberto());
    EXPECT_EQ(rastro(), antes);
    EXPECT_EQ(valor("select count(*) from " + NomeTabelaLog(AgoraServidor()) + " where Detalhe like '%[1] não importada: " +
                    QString::fromUtf8(c.Texto) + "%contador fora do ar%'"),
              "1");
    EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Importada);
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("delete from recpag");
    p.executa("delete from caixa");
    p.executa("delete from " + NomeTabelaLog(AgoraServidor()));
  }
}

// A terminal sale the shop's registers refuse (a product code the company does
// not have, a company not registered, a payment form the shop does not have)
// fails the same way at every try: it is set aside with nothing written and told
// once, and the sales after it come in. The form's payment was stored with a
// blank form, as a receivable even when the terminal took cash.
TEST_F(PoyntTest, VendaRecusadaPeloCadastroFicaDeLadoEAsSeguintesEntram) {
  vendaTerminal(1, {"10 1 10", "99 1 5"}, {"1 15 0"});
  vendaTerminal(2, {"10 1 10"}, {"1 10 0"});
  p.executa("update pyvenda set idempresa=6 where recno=2");
  vendaTerminal(3, {"10 2 10"}, {"1 5 0", "9 15 0"});
  vendaTerminal(4, {"20 1 30"}, {"2 30 0"});
  const QString log = "select count(*) from " + NomeTabelaLog(AgoraServidor()) + " where Detalhe like ";
  const QStringList antes = rastro();
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Recusada);
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Recusada);
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Recusada);
  EXPECT_EQ(rastro().mid(0, 5), antes.mid(0, 5));
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Importada);
  EXPECT_EQ(CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoCapturaPoynt::Nenhuma);
  EXPECT_EQ(valor("select concat(numero,'|',cast(total as double)) from venda"), "VN-00000001/a0|30");
  EXPECT_EQ(linhas("select concat(Documento,'|',FormaPagamento) from recpag"),
            QStringList{"VN-00000001/a0-F01|CARTAO"});
  // The refused ones stamped with no sale number; each told once.
  EXPECT_EQ(linhas("select recno,captura is not null,coalesce(numeroservidor,'') from pyvenda order by recno"),
            (QStringList{"1|1|", "2|1|", "3|1|", "4|1|VN-00000001/a0"}));
  EXPECT_EQ(valor(log + "'%[1] recusada%produto [99] não existe na empresa [LOJA]%'"), "1");
  EXPECT_EQ(valor(log + "'%[2] recusada%empresa do terminal não encontrada%'"), "1");
  EXPECT_EQ(valor(log + "'%[3] recusada%forma de pagamento [9] não existe%'"), "1");
  EXPECT_EQ(valor(log + "'%não importada%'"), "0");
}

// Another workstation claims the terminal sale while this one holds it
// selected: this one waits on the row, finds it taken and writes nothing; when
// the other's posting fails instead, this one imports it.
TEST_F(PoyntTest, ReivindicacaoDeOutraEstacaoEsperaEDecide) {
  vendaTerminal(1, {"10 1 10"}, {"1 10 0"});
  st_mysql* outra = p.amb.teste().conecta();
  st_mysql* olho = p.amb.teste().conecta();
  ASSERT_TRUE(outra && olho);
  const QString banco = p.amb.banco();
  for (const bool outraConclui : {true, false}) {
    p.executa("update pyvenda set captura=null,numeroservidor=null");
    p.executa("delete from venda");
    p.executa("delete from vendadet");
    p.executa("delete from recpag");
    ASSERT_EQ(valorSql(outra, "select 1 from " + banco + ".pyvenda limit 1"), "1");
    valorSql(outra, "start transaction");
    valorSql(outra, "update " + banco + ".pyvenda set captura=now(),numeroservidor='VN-X' where recno=1");
    ResultadoCapturaPoynt r = ResultadoCapturaPoynt::Nenhuma;
    std::thread estacao([&] { r = CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())); });
    // Until this workstation's claim waits on the other's row.
    bool esperando = false;
    for (int i = 0; i < 3000 && !esperando; ++i) {
      // The statement as sent, whether or not a strict mode of its own comes before it.
      esperando = valorSql(olho, "select count(*) from information_schema.processlist where info like "
                                 "'update pyvenda set captura=now()%' or info like "
                                 "'SET STATEMENT %FOR update pyvenda set captura=now()%'") != "0";
      if (!esperando) QThread::msleep(5);
    }
    EXPECT_TRUE(esperando);
    valorSql(outra, outraConclui ? "commit" : "rollback");
    estacao.join();
    if (outraConclui) {
      EXPECT_EQ(r, ResultadoCapturaPoynt::OutraEstacao);
      EXPECT_EQ(valor("select count(*) from venda"), "0");
      EXPECT_EQ(valor("select numeroservidor from pyvenda"), "VN-X");
    } else {
      EXPECT_EQ(r, ResultadoCapturaPoynt::Importada);
      EXPECT_EQ(valor("select count(*) from venda"), "1");
      EXPECT_EQ(valor("select numeroservidor from pyvenda"), valor("select numero from venda"));
    }
  }
  mysql_close(outra);
  mysql_close(olho);
}

QProcess* estacao(const QString& banco, const QString& maquina) {
  auto* c = new QProcess;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kBanco, banco);
  env.insert("KV_POYNT_MAQUINA", maquina);
  c->setProcessEnvironment(env);
  c->setProcessChannelMode(QProcess::MergedChannels);
  c->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PoyntTest.EstacaoFilha"});
  return c;
}

// Two workstations, each a program of its own, polling the same pending
// terminal sales from the same moment: every sale imported exactly once.
TEST_F(PoyntTest, DuasEstacoesAoMesmoTempoImportamCadaVendaUmaVez) {
  if (!qEnvironmentVariable(kBanco).isEmpty()) GTEST_SKIP();
  const int vendas = 12;
  for (int i = 1; i <= vendas; ++i) vendaTerminal(i, {"10 1 10", "20 1 30"}, {"1 40 0"});
  st_mysql* largada = p.amb.teste().conecta();
  ASSERT_TRUE(largada);
  const QString trava = p.amb.banco() + "_poynt";
  ASSERT_EQ(valorSql(largada, "select get_lock('" + trava + "',0)"), "1");
  QList<QProcess*> estacoes{estacao(p.amb.banco(), "c1"), estacao(p.amb.banco(), "c2")};
  QList<QByteArray> saidas(2);
  for (int i = 0; i < 2; ++i) {
    while (!saidas[i].contains("PRONTO") && estacoes[i]->waitForReadyRead(120000)) saidas[i] += estacoes[i]->readAll();
    ASSERT_TRUE(saidas[i].contains("PRONTO")) << saidas[i].toStdString();
  }
  // Both start when the lock is let go.
  valorSql(largada, "do release_lock('" + trava + "')");
  int importadas = 0, outras = 0;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(estacoes[i]->waitForFinished(120000));
    saidas[i] += estacoes[i]->readAll();
    const QStringList r = QString::fromUtf8(saidas[i]).section("RESULTADO ", 1).section('\n', 0, 0).split(' ');
    importadas += r.value(0).toInt();
    outras += r.value(1).toInt();
    EXPECT_EQ(r.value(2), "0") << saidas[i].toStdString();
    delete estacoes[i];
  }
  mysql_close(largada);
  std::printf("[ poynt ] %d importadas, %d encontradas já tomadas\n", importadas, outras);
  EXPECT_EQ(importadas, vendas);
  EXPECT_EQ(valor("select count(*) from venda"), QString::number(vendas));
  EXPECT_EQ(valor("select count(distinct numero) from venda"), QString::number(vendas));
  EXPECT_EQ(valor("select count(*) from vendadet"), QString::number(2 * vendas));
  EXPECT_EQ(valor("select count(*) from pyvenda p join venda v on v.numero=p.numeroservidor"), QString::number(vendas));
  EXPECT_EQ(saldo("10"), QString::number(5 - vendas));
}

// One workstation of the test above: waits for the start, then imports until
// nothing is pending, and tells what it did. Outside a workstation the fixture
// skips it.
TEST_F(PoyntTest, EstacaoFilha) {
  const QString banco = qEnvironmentVariable(kBanco);
  KvDb->Rede.SetDatabase(banco);
  KvDb->Local.SetDatabase(banco);
  ValoresDaPartida();
  NumeroMaquina = qEnvironmentVariable("KV_POYNT_MAQUINA");
  std::printf("PRONTO\n");
  std::fflush(stdout);
  st_mysql* largada = p.amb.teste().conecta();
  valorSql(largada, "do get_lock('" + banco + "_poynt',120)");
  valorSql(largada, "do release_lock('" + banco + "_poynt')");
  int importadas = 0, outras = 0, falhas = 0;
  for (;;) {
    const ResultadoCapturaPoynt r = CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma()));
    if (r == ResultadoCapturaPoynt::Nenhuma) break;
    if (r == ResultadoCapturaPoynt::Importada) ++importadas;
    if (r == ResultadoCapturaPoynt::OutraEstacao) ++outras;
    if (r == ResultadoCapturaPoynt::Falhou && ++falhas > 20) break;
  }
  mysql_close(largada);
  std::printf("RESULTADO %d %d %d\n", importadas, outras, falhas);
  std::fflush(stdout);
}

// A terminal's request for the NFC-e of a sale: served once, whatever the
// outcome, which the request tells; an error's text goes into it.
TEST_F(PoyntTest, SolicitacaoDeNFCeAtendidaUmaVez) {
  p.executa("insert into nfenfc (recno,cod_venda,empresa,st) values (1,'VN-00000099/a0','LOJA',1),"
            "(2,'','LOJA',1),(3,'VN-1',null,1)");
  EXPECT_EQ(ProcessaSolicitacaoNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoSolicitacaoNFCe::Atendida);
  EXPECT_EQ(valor("select st from nfenfc where recno=1"), "0");
  EXPECT_FALSE(valor("select retorno from nfenfc where recno=1").isEmpty());
  // Requests without a sale or company are never served.
  EXPECT_EQ(ProcessaSolicitacaoNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma())), ResultadoSolicitacaoNFCe::Nenhuma);
  EXPECT_EQ(valor("select group_concat(st order by recno) from nfenfc"), "0,1,1");
}

}  // namespace
}  // namespace kvtest
