// The dispatch without a window: a stored sale found and captured into its
// dispatch document, items checked off, serials, the closings complete and in
// custody, the withdrawal, the note in each paper type, two workstations on one
// sale, and failures inside the postings.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QRegularExpression>

#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/EstruturaTabelas.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "pos/CxExpedicaoNota.h"
#include "pos/tests/CaixaFilhoTeste.h"
#include "pos/tests/ExpedicaoTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosRelatorio.h"
#include "tests/support/KvConexaoCopiasTeste.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace kvtest::expedicao {
namespace {

using recibos::confereGolden;

// The sale's drills (Qtde of them) bought with the serials S1 and S3, both in
// this company's stock.
void furadeirasComSeriais(const Partida& P, int Qtde) {
  P.executa(QStringLiteral("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,"
                           "total,tipo) values ('LOJA','VN-00000042/24','00005','Furadeira','','UN',%1,300,%2,'1')")
                .arg(Qtde)
                .arg(300 * Qtde));
  P.executa("insert into seriecp (numero,empresa,codigo,codigobarra) values ('CP-1','LOJA','00005','S1'),"
            "('CP-1','LOJA','00005','S3')");
  P.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','S1','00005','CP-1'),"
            "('LOJA','S3','00005','CP-1')");
}

TEST_F(Expedicao, EncontraAVendaPeloNumeroObjetoNomeEData) {
  // The number typed, completed.
  struct Caso {
    const char *digitado, *esperado;
    bool romaneio;
  };
  for (const Caso& c : std::vector<Caso>{{"1234", "VN-00001234/a0", false},
                                         {"12/25", "VN-00000012/25", false},
                                         {"VN-00000042/24", "VN-00000042/24", false},
                                         {"1234", "EX-00001234", true},
                                         {"12/25", "EX-00000012/25", true}})
    EXPECT_EQ(CompletaNumeroExpedicao(&KvDb->Rede, "LOJA", c.digitado, c.romaneio, "a0"), c.esperado) << c.digitado;
  EXPECT_EQ(BuscaNumeroExpedicao(&KvDb->Rede, "LOJA", "42/24", false, "a0").Numero, Venda);
  EXPECT_EQ(BuscaNumeroExpedicao(&KvDb->Rede, "LOJA", "VN-00000042/24", false, "a0").Cliente, "Maria Conceição");
  EXPECT_FALSE(BuscaNumeroExpedicao(&KvDb->Rede, "LOJA", "43/24", false, "a0").Existe());
  // The pre-sale or quotation it came from.
  QString pv, outro;
  p_.executa("update venda set placa='OR-00000007/24' where numero='VN-00000042/24'");
  EXPECT_EQ(BuscaObjetoExpedicao(&KvDb->Rede, "LOJA", "7", false, pv, outro).Numero, Venda);
  EXPECT_EQ(outro, "OR-00000007");
  p_.executa("update venda set placa='PV0000000123' where numero='VN-00000042/24'");
  EXPECT_EQ(BuscaObjetoExpedicao(&KvDb->Rede, "LOJA", "123", false, pv, outro).Numero, Venda);
  p_.executa("update venda set placa='DAV0000000123' where numero='VN-00000042/24'");
  EXPECT_FALSE(BuscaObjetoExpedicao(&KvDb->Rede, "LOJA", "123", false, pv, outro).Existe());
  EXPECT_EQ(TextoCaptura("X6", pv, outro),
            "ana, Número de objeto não encontrado nem Pré-venda (PV0000000123) nem (OR-00000123)!!!");
  EXPECT_EQ(BuscaObjetoExpedicao(&KvDb->Rede, "LOJA", "123", true, pv, outro).Numero, Venda);
  // The client's name and the date; a sale dispatched complete is left out.
  TZQuery l(&KvDb->Rede);
  AbreConsultaExpedicao(&KvDb->Rede, l, BuscaPorNome("LOJA", "Maria"));
  EXPECT_EQ(LeVendaCaptura(l).Numero, Venda);
  AbreConsultaExpedicao(&KvDb->Rede, l, BuscaPorData("LOJA", QDate(2024, 3, 5)));
  EXPECT_EQ(l.RecordCount(), 1);
  p_.executa("update venda set serie='OK'");
  AbreConsultaExpedicao(&KvDb->Rede, l, BuscaPorData("LOJA", QDate(2024, 3, 5)));
  EXPECT_TRUE(l.IsEmpty());
}

TEST_F(Expedicao, CapturaCriaODocumentoDeExpedicaoLigadoAVenda) {
  captura();
  EXPECT_EQ(exp.NumeroExpedicao, "EX-00000001/a0");
  EXPECT_EQ(exp.NumeroVenda, Venda);
  EXPECT_EQ(exp.Cliente, "Maria Conceição");
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000042/24'"), exp.NumeroExpedicao);
  EXPECT_EQ(p_.linhas("select tipo,placa,cliente,vendedor,operador,cast(total as decimal(10,2)) from venda "
                      "where numero='EX-00000001/a0'"),
            QStringList{"E|VN-00000042/24|Maria Conceição|ana|ana|122.90"});
  // One dispatch item per sale item but the cancelled one, nothing delivered yet.
  EXPECT_EQ(p_.linhas("select codigo,cast(qtde as decimal(8,3)),cast(lucropresumido as decimal(8,3)) from vendadet "
                      "where numero='EX-00000001/a0' and tipo='E' order by recno"),
            (QStringList{"00001|2.500|0.000", "00002|3.000|0.000", "00003|1.000|0.000", "00004|0.000|0.000",
                         "00002|2.000|0.000"}));
  // The work lines, each bound to its dispatch item.
  const QList<ItemExpedicao> itens = LeItensExpedicao();
  ASSERT_EQ(itens.size(), 5);
  for (const ItemExpedicao& i : itens) {
    EXPECT_EQ(i.Numero, "EX-00000001/a0");
    EXPECT_EQ(valor(QStringLiteral("select codigo from vendadet where recno=%1").arg(i.Linha)), i.Codigo);
  }
  EXPECT_EQ(itens[3].Checado, "OK");  // quantity 0: nothing to hand over
  EXPECT_EQ(itens[0].Checado, "N");
  // The list of sales waiting no longer offers it; the open documents do.
  ConsultaExpedicao c;
  EXPECT_FALSE(ConsultaInicialCaptura(exp, c));
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ana, não existe nenhuma nota de expedição pendente para capturar !!!"});
}

// A dispatch whose document number cannot be drawn (the counter refuses to
// move): no window waits on the user while the posting holds the sale, the
// failure names why once it is undone, the sale stays free to dispatch.
TEST_F(Expedicao, SemNumeroDeExpedicaoNaoAbreJanelaENomeiaOMotivo) {
  const kvtest::ContadorParado parado{p_, "Expedicao"};
  const QString placa = valor("select coalesce(placa,'') from venda where numero='VN-00000042/24'");
  QString falha;
  {
    kvtest::MensagemNoLancamento janelas;
    try {
      CapturaExpedicao(exp, venda(), false, QStringLiteral("ana"));
    } catch (const EDatabaseError& e) {
      falha = e.Message();
    }
    parado.Solta();
    EXPECT_FALSE(janelas.algumAberto());
  }
  EXPECT_TRUE(falha.startsWith("sem número de expedição: ")) << falha.toStdString();
  EXPECT_TRUE(falha.contains("contador fora do ar")) << falha.toStdString();
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "0");
  EXPECT_EQ(valor("select coalesce(placa,'') from venda where numero='VN-00000042/24'"), placa);
}

// A shop's sale lines are numbered far past four digits: the work lines keep
// the whole number of their dispatch item, and the closing stores each
// delivery on its own item.
TEST_F(Expedicao, ItensDeNumeroAltoCapturadosEEntregues) {
  p_.executa("alter table vendadet auto_increment=1234567");
  captura();
  const QList<ItemExpedicao> itens = LeItensExpedicao();
  ASSERT_EQ(itens.size(), 5);
  for (const ItemExpedicao& i : itens)
    EXPECT_EQ(valor(QStringLiteral("select codigo from vendadet where recno=%1 and tipo='E'").arg(i.Linha)), i.Codigo);
  ASSERT_NE(ChecaItem(exp, "00003", 0), 0);
  NotaExpedicao(exp, "Custódia", false);
  EXPECT_EQ(p_.linhas("select codigo,cast(lucropresumido as decimal(8,3)) from vendadet where numero='EX-00000001/a0' "
                      "and lucropresumido>0"),
            QStringList{"00003|1.000"});
}

TEST_F(Expedicao, ChecagemPorCodigoEPeloBotaoComMultiplicador) {
  captura();
  // "*" sets the multiplier; zero and negatives are refused.
  EXPECT_FALSE(DefineMultiplicador(exp, "*0"));
  EXPECT_FALSE(DefineMultiplicador(exp, "*-1"));
  EXPECT_EQ(exp.Multiplicador, 1);
  ASSERT_TRUE(DefineMultiplicador(exp, "*2"));
  EXPECT_EQ(ChecaItem(exp, "00001", 0), linha("00001"));
  EXPECT_EQ(ChecaItem(exp, "00001", 0), 0);  // 0,5 left: more than is due
  ASSERT_TRUE(DefineMultiplicador(exp, "*0.5"));
  EXPECT_EQ(exp.Multiplicador, 0.5);
  EXPECT_EQ(ChecaItem(exp, "00001", 0), linha("00001"));
  EXPECT_EQ(ChecaItem(exp, "00001", 0), 0);  // delivered already
  EXPECT_EQ(ChecaItem(exp, "99999", 0), 0);  // not in the dispatch
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"ana, Informe a Quantidade a multiplicar !!!",
                         "ana, a Quantidade a multiplicar não pode ser negativa !!!",
                         "ana, A quantidade de Entrega está maior que a Devida !!!",
                         "ana, Este Produto Teve sua quantidade Expedida !!!",
                         "ana, código do produto não encontrado !!!"}));
  // The factory code finds the coffee; each repeated line fills on its own.
  exp.Multiplicador = 1;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ChecaItem(exp, "789200", 0), linha("00002", 0));
  EXPECT_EQ(ChecaItem(exp, "00002", 0), linha("00002", 1));
  // The check button: the current line.
  EXPECT_EQ(ChecaItem(exp, "", linha("00003")), linha("00003"));
  const QList<ItemExpedicao> itens = LeItensExpedicao();
  QStringList l;
  for (const ItemExpedicao& i : itens)
    l << QStringLiteral("%1 %2/%3 %4 %5").arg(i.Codigo).arg(i.Altura).arg(i.Qtde).arg(i.Largura).arg(i.Checado);
  EXPECT_EQ(l, (QStringList{"00001 2.5/2.5 2.5 OK", "00002 3/3 3 OK", "00003 1/1 1 OK", "00004 0/0 0 OK",
                            "00002 1/2 1 N"}));
  // The factory code typed after a check; blank leaves it.
  GravaCodigoFabrica(linha("00003"), "  ");
  GravaCodigoFabrica(linha("00001"), "FAB-1");
  EXPECT_EQ(LeItemExpedicao(linha("00001")).CodigoFornecedor, "FAB-1");
  EXPECT_EQ(LeItemExpedicao(linha("00003")).CodigoFornecedor, "789300");
}

TEST_F(Expedicao, SeriaisConferidosNaCompraENoEstoqueVendidosEDevolvidos) {
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,tipo) values "
      "('LOJA','VN-00000042/24','00005','Furadeira','','UN',2,300,600,'1'),"
      "('LOJA','VN-00000042/24','00006','Serra devolvida','[Troca]','UN',1,200,200,'1')");
  p_.executa("insert into seriecp (numero,empresa,codigo,codigobarra) values ('CP-1','LOJA','00005','S1'),"
             "('CP-1','LOJA','00005','S2'),('CP-1','LOJA','00005','S3'),('CP-1','LOJA','00006','T1')");
  p_.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','S1','00005','CP-1'),"
             "('LOJA','S3','00005','CP-1')");
  exp.Config = LeConfiguracaoExpedicao(exp.Sessao);
  ASSERT_TRUE(exp.Config.SeriaisEmUso);
  // The dispatch note is written first, with the sale's number as its placa;
  // the exchange document of the sale is the return written after it. Among a
  // shop's many documents the server finds them by the company and the placa.
  captura();
  p_.executa("insert into venda (empresa,numero,placa,tipo) values ('LOJA','DV-00000003/24','VN-00000042/24','7')");
  p_.executa("insert into venda (empresa,numero,placa,tipo) with recursive n(i) as (select 0 union all select i+1 "
             "from n where i<59) select 'LOJA',concat('VN-9',lpad(a.i*60+b.i,7,'0'),'/24'),concat('P',a.i*60+b.i),"
             "'1' from n a join n b");
  p_.executa("analyze table venda");
  const ItemExpedicao furadeira = LeItemExpedicao(linha("00005"));
  // A product bought with serials is checked off only by its serials.
  EXPECT_EQ(ChecaItem(exp, "00005", 0), 0);
  AbreSeriaisExpedicao(exp, furadeira);
  EXPECT_FALSE(DigitaSerialExpedicao(exp, furadeira, "S9", "LOJA"));  // never bought
  EXPECT_FALSE(DigitaSerialExpedicao(exp, furadeira, "S2", "LOJA"));  // not in stock
  EXPECT_TRUE(DigitaSerialExpedicao(exp, furadeira, "S1", "LOJA"));
  EXPECT_FALSE(DigitaSerialExpedicao(exp, furadeira, "S1", "LOJA"));  // twice
  EXPECT_TRUE(DigitaSerialExpedicao(exp, furadeira, "S3", "LOJA"));
  EXPECT_FALSE(DigitaSerialExpedicao(exp, furadeira, "S3", "LOJA"));  // the quantity reached
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"ana, obrigatório lançar pelo serial !!!",
                         "ana, não existe serial de compra disponível para o produto [00005] serial [S9]",
                         "ana, não existe serial disponível para o uso [00005] serial [S2]",
                         "ana, serial já está sendo utilizado nesta expedição, impossível duplicar !!!",
                         "ana, o máximo de seriais que podem ser lançado para o produto [Furadeira]  é [2] "}));
  ASSERT_TRUE(EfetivaSeriaisExpedicao(exp, furadeira));
  EXPECT_EQ(p_.linhas("select numero,codigobarra from serievn order by codigobarra"),
            (QStringList{"VN-00000042/24|S1", "VN-00000042/24|S3"}));
  EXPECT_EQ(valor("select count(*) from serie where codigo='00005'"), "0");
  const ItemExpedicao depois = LeItemExpedicao(furadeira.Recno);
  EXPECT_EQ(depois.Altura, 2);
  EXPECT_EQ(depois.Largura, 0);  // serials are no check of this visit
  EXPECT_EQ(depois.Checado, "OK");
  // Opened again, the serials sold with the sale fill the limit and cannot be removed.
  p_.roteiro.limpa();
  AbreSeriaisExpedicao(exp, depois);
  EXPECT_EQ(ContaSeriaisExpedicao(), 2);
  EXPECT_EQ(FaltaLancarSerial(depois), 0);
  EXPECT_FALSE(ExcluiSerialExpedicao("S1"));
  EXPECT_TRUE(SaiSeriaisExpedicao());
  EXPECT_EQ(ContaSeriaisExpedicao(), 0);
  // The returned saw's serial goes back to stock under the return document.
  const ItemExpedicao serra = LeItemExpedicao(linha("00006"));
  ASSERT_TRUE(DigitaSerialExpedicao(exp, serra, "T1", "LOJA"));
  p_.roteiro.responde("NAO");
  EXPECT_FALSE(SaiSeriaisExpedicao());  // typed and not effected: asked, kept
  ASSERT_TRUE(EfetivaSeriaisExpedicao(exp, serra));
  EXPECT_EQ(valor("select numero from serie where codigobarra='T1'"), "DV-00000003/24");
  EXPECT_EQ(valor("select count(*) from seriecp where codigobarra='T1' and numero='DV-00000003/24'"), "1");
  EXPECT_EQ(valor("select count(*) from serievn where codigobarra='T1'"), "0");
  p_.roteiro.limpa();
  EXPECT_FALSE(EfetivaSeriaisExpedicao(exp, serra));
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ana, não existem seriais para transferir, Verifique !!!"});
}

// Serials S1 and S3 typed here while another workstation ("12") sells S1
// from this company's stock: "Efetivar" is refused naming S1, nothing of it
// written, the serials typed kept. Another company's S1 is none of this sale's.
TEST_F(Expedicao, SerialVendidoEmOutraEstacaoRecusaAEfetivacao) {
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,tipo) values "
      "('LOJA','VN-00000042/24','00005','Furadeira','','UN',2,300,600,'1')");
  p_.executa(
      "insert into seriecp (numero,empresa,codigo,codigobarra) values ('CP-1','LOJA','00005','S1'),"
      "('CP-1','LOJA','00005','S3')");
  p_.executa(
      "insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','S1','00005','CP-1'),"
      "('LOJA','S3','00005','CP-1'),('FILIAL','S1','00005','CP-9')");
  exp.Config = LeConfiguracaoExpedicao(exp.Sessao);
  captura();
  const ItemExpedicao furadeira = LeItemExpedicao(linha("00005"));
  AbreSeriaisExpedicao(exp, furadeira);
  ASSERT_TRUE(DigitaSerialExpedicao(exp, furadeira, "S1", "LOJA"));
  ASSERT_TRUE(DigitaSerialExpedicao(exp, furadeira, "S3", "LOJA"));
  DuasEstacoes e(p_.amb);
  e.B.executa("delete from serie where empresa='LOJA' and codigo='00005' and codigobarra='S1'");
  e.B.executa("insert into serievn (numero,empresa,codigo,codigobarra) values ('VN-00000001/12','LOJA','00005','S1')");
  p_.roteiro.limpa();
  EXPECT_FALSE(EfetivaSeriaisExpedicao(exp, furadeira));
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ana, não existe serial disponível para o uso [00005] serial [S1]"});
  EXPECT_EQ(p_.linhas("select concat(numero,'|',codigobarra) from serievn"), QStringList{"VN-00000001/12|S1"});
  EXPECT_EQ(p_.linhas("select concat(empresa,'|',codigobarra) from serie order by 1"),
            (QStringList{"FILIAL|S1", "LOJA|S3"}));
  EXPECT_EQ(ContaSeriaisExpedicao(), 2);
  EXPECT_EQ(LeItemExpedicao(furadeira.Recno).Altura, 0);
}

// One drill to dispatch, its serial S1 typed here while another workstation
// ("12"), on the same dispatch, effects S3 for it: "Efetivar" here is refused,
// nothing of it written (one serial sold for the one drill, S1 still in stock),
// the serial typed kept.
TEST_F(Expedicao, SeriaisEfetivadosEmOutraEstacaoNaoPassamDaQuantidade) {
  furadeirasComSeriais(p_, 1);
  const ItemExpedicao furadeira = capturaEDigitaSerial("00005", "S1");
  DuasEstacoes e(p_.amb);
  e.B.executa("delete from serie where empresa='LOJA' and codigo='00005' and codigobarra='S3'");
  e.B.executa("insert into serievn (numero,empresa,codigo,codigobarra) values ('VN-00000042/24','LOJA','00005','S3')");
  p_.roteiro.limpa();
  EXPECT_FALSE(EfetivaSeriaisExpedicao(exp, furadeira));
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ana, o produto [Furadeira] recebeu seriais em outra estação e estes passariam do máximo de "
                        "[1]: nada foi gravado, exclua os seriais a mais !!!"});
  EXPECT_EQ(p_.linhas("select concat(numero,'|',codigobarra) from serievn"), QStringList{"VN-00000042/24|S3"});
  EXPECT_EQ(p_.linhas("select codigobarra from serie"), QStringList{"S1"});
  EXPECT_EQ(ContaSeriaisExpedicao(), 1);
  EXPECT_EQ(LeItemExpedicao(furadeira.Recno).Altura, 0);
}

// The sale of the drill is reversed at another workstation ("12") while its
// serial S1 is typed here: "Efetivar" is refused naming the sale, S1 stays in
// the stock and is recorded sold by no sale, where it left the stock under a
// sale no longer stored and the drill was lost.
TEST_F(Expedicao, SerialDeVendaEstornadaEmOutraEstacaoFicaNoEstoque) {
  furadeirasComSeriais(p_, 1);
  const ItemExpedicao furadeira = capturaEDigitaSerial("00005", "S1");
  DuasEstacoes e(p_.amb);
  e.B.executa("delete from venda where numero='VN-00000042/24' and tipo='1'");
  p_.roteiro.limpa();
  EXPECT_FALSE(EfetivaSeriaisExpedicao(exp, furadeira));
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ana, a venda [VN-00000042/24] da expedição [EX-00000001/a0] foi estornada ou cancelada em "
                        "outra estação: nada foi gravado !!!"});
  EXPECT_EQ(valor("select count(*) from serievn"), "0");
  EXPECT_EQ(p_.linhas("select codigobarra from serie order by 1"), (QStringList{"S1", "S3"}));
  EXPECT_EQ(LeItemExpedicao(furadeira.Recno).Altura, 0);
}

// The returned saw's serial T1 typed here while another workstation ("12")
// gives the same T1 back to this company's stock: "Efetivar" is refused naming
// T1, nothing of it written (T1 once in the stock and in the purchases), the
// serial typed kept. Another company's T1 is none of this return's.
TEST_F(Expedicao, SerialDevolvidoEmOutraEstacaoRecusaAEfetivacao) {
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,tipo) values "
      "('LOJA','VN-00000042/24','00006','Serra devolvida','[Troca]','UN',1,200,200,'1')");
  p_.executa("insert into seriecp (numero,empresa,codigo,codigobarra) values ('CP-1','LOJA','00006','T1')");
  p_.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('FILIAL','T1','00006','CP-9')");
  exp.Config = LeConfiguracaoExpedicao(exp.Sessao);
  captura();
  p_.executa("insert into venda (empresa,numero,placa,tipo) values ('LOJA','DV-00000003/24','VN-00000042/24','7')");
  const ItemExpedicao serra = LeItemExpedicao(linha("00006"));
  AbreSeriaisExpedicao(exp, serra);
  ASSERT_TRUE(DigitaSerialExpedicao(exp, serra, "T1", "LOJA"));
  DuasEstacoes e(p_.amb);
  e.B.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','T1','00006','DV-00000003/24')");
  e.B.executa("insert into seriecp (numero,empresa,codigo,codigobarra) values ('DV-00000003/24','LOJA','00006','T1')");
  p_.roteiro.limpa();
  EXPECT_FALSE(EfetivaSeriaisExpedicao(exp, serra));
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ana, o serial [T1] do produto [00006] já voltou ao estoque, devolvido em outra estação: nada "
                        "foi gravado !!!"});
  EXPECT_EQ(p_.linhas("select concat(empresa,'|',numero) from serie where codigobarra='T1' order by 1"),
            (QStringList{"FILIAL|CP-9", "LOJA|DV-00000003/24"}));
  EXPECT_EQ(valor("select count(*) from seriecp where codigobarra='T1' and numero='DV-00000003/24'"), "1");
  EXPECT_EQ(ContaSeriaisExpedicao(), 1);
  EXPECT_EQ(LeItemExpedicao(serra.Recno).Altura, 0);
}

// The drill sold in two lines of one unit each: the serials the sale records
// name no line, so the first line's S1 leaves room for the second line's S3;
// each line takes no more than its own unit, and the product no more than its
// two.
void furadeiraEmDuasLinhas(const Partida& P) {
  P.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,tipo) "
            "values ('LOJA','VN-00000042/24','00005','Furadeira','','UN',1,300,300,'1'),"
            "('LOJA','VN-00000042/24','00005','Furadeira','','UN',1,300,300,'1')");
  P.executa("insert into seriecp (numero,empresa,codigo,codigobarra) values ('CP-1','LOJA','00005','S1'),"
            "('CP-1','LOJA','00005','S3'),('CP-1','LOJA','00005','S4')");
  P.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','S1','00005','CP-1'),"
            "('LOJA','S3','00005','CP-1'),('LOJA','S4','00005','CP-1')");
}

TEST_F(Expedicao, ProdutoEmDuasLinhasLancaUmSerialEmCada) {
  furadeiraEmDuasLinhas(p_);
  exp.Config = LeConfiguracaoExpedicao(exp.Sessao);
  captura();
  const ItemExpedicao primeira = LeItemExpedicao(linha("00005", 0));
  AbreSeriaisExpedicao(exp, primeira);
  ASSERT_TRUE(DigitaSerialExpedicao(exp, primeira, "S1", "LOJA"));
  EXPECT_FALSE(DigitaSerialExpedicao(exp, primeira, "S4", "LOJA"));  // the line's one unit
  ASSERT_TRUE(EfetivaSeriaisExpedicao(exp, primeira));
  const ItemExpedicao segunda = LeItemExpedicao(linha("00005", 1));
  AbreSeriaisExpedicao(exp, segunda);
  EXPECT_EQ(FaltaLancarSerial(segunda), 1);
  p_.roteiro.limpa();
  ASSERT_TRUE(DigitaSerialExpedicao(exp, segunda, "S3", "LOJA")) << p_.roteiro.textos().join('\n').toStdString();
  ASSERT_TRUE(EfetivaSeriaisExpedicao(exp, segunda)) << p_.roteiro.textos().join('\n').toStdString();
  EXPECT_EQ(p_.linhas("select codigobarra from serievn where numero='VN-00000042/24' order by 1"),
            (QStringList{"S1", "S3"}));
  EXPECT_EQ(p_.linhas("select codigobarra from serie"), QStringList{"S4"});
  for (int n : {0, 1}) EXPECT_EQ(LeItemExpedicao(linha("00005", n)).Checado, "OK") << n;
  // Both units have their serial: neither line takes a third.
  for (int n : {0, 1}) {
    const ItemExpedicao i = LeItemExpedicao(linha("00005", n));
    SaiSeriaisExpedicao();
    AbreSeriaisExpedicao(exp, i);
    EXPECT_EQ(FaltaLancarSerial(i), 0) << n;
    p_.roteiro.limpa();
    EXPECT_FALSE(DigitaSerialExpedicao(exp, i, "S4", "LOJA")) << n;
    EXPECT_EQ(p_.roteiro.textos(),
              QStringList{"ana, o máximo de seriais que podem ser lançado para o produto [Furadeira]  é [1] "});
  }
}

// Serial S1 typed here for the first line while another workstation ("12")
// effects S3 on the second: "Efetivar" here goes through (one serial for each
// unit of the product); with S4 effected there too, the product's two units
// are taken and "Efetivar" here is refused, nothing of it written.
class ExpedicaoDuasLinhasOutraEstacao : public Expedicao, public ::testing::WithParamInterface<bool> {};

TEST_P(ExpedicaoDuasLinhasOutraEstacao, EfetivaAteAQuantidadeDoProduto) {
  const bool excede = GetParam();
  furadeiraEmDuasLinhas(p_);
  const ItemExpedicao primeira = capturaEDigitaSerial("00005", "S1");
  DuasEstacoes e(p_.amb);
  for (const QString& s : excede ? QStringList{"S3", "S4"} : QStringList{"S3"}) {
    e.B.executa(QStringLiteral("delete from serie where empresa='LOJA' and codigo='00005' and codigobarra='%1'").arg(s));
    e.B.executa(QStringLiteral("insert into serievn (numero,empresa,codigo,codigobarra) values "
                               "('VN-00000042/24','LOJA','00005','%1')")
                    .arg(s));
  }
  p_.roteiro.limpa();
  EXPECT_EQ(EfetivaSeriaisExpedicao(exp, primeira), !excede);
  if (excede) {
    EXPECT_EQ(p_.roteiro.textos(),
              QStringList{"ana, o produto [Furadeira] recebeu seriais em outra estação e estes passariam do máximo de "
                          "[2]: nada foi gravado, exclua os seriais a mais !!!"});
    EXPECT_EQ(p_.linhas("select codigobarra from serie"), QStringList{"S1"});
  } else {
    EXPECT_EQ(p_.linhas("select codigobarra from serievn order by 1"), (QStringList{"S1", "S3"}));
    EXPECT_EQ(LeItemExpedicao(primeira.Recno).Checado, "OK");
  }
}

INSTANTIATE_TEST_SUITE_P(SerialDaOutraLinha, ExpedicaoDuasLinhasOutraEstacao, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? std::string("PassaDoProduto") : std::string("CabeNoProduto");
                         });

TEST_F(Expedicao, SerialQueNaoCompletaALinhaDeixaAMarcaComoEsta) {
  furadeirasComSeriais(p_, 2);
  exp.Config = LeConfiguracaoExpedicao(exp.Sessao);
  captura();
  const ItemExpedicao antes = LeItemExpedicao(linha("00005"));
  AbreSeriaisExpedicao(exp, antes);
  ASSERT_TRUE(DigitaSerialExpedicao(exp, antes, "S1", "LOJA"));
  ASSERT_TRUE(EfetivaSeriaisExpedicao(exp, antes));
  const ItemExpedicao meio = LeItemExpedicao(antes.Recno);
  EXPECT_EQ(meio.Altura, 1);
  EXPECT_EQ(meio.Checado, antes.Checado);
  AbreSeriaisExpedicao(exp, meio);
  ASSERT_TRUE(DigitaSerialExpedicao(exp, meio, "S3", "LOJA"));
  ASSERT_TRUE(EfetivaSeriaisExpedicao(exp, meio));
  EXPECT_EQ(LeItemExpedicao(antes.Recno).Checado, "OK");
}

TEST_F(Expedicao, CompletaMarcaAVendaECustodiaFicaAbertaAteSerCapturadaDeNovo) {
  captura();
  exp.Vendedor = "Zé Expedidor";
  // Nothing checked in this visit and no right: no custody closing.
  EXPECT_EQ(DecideFechamento(exp), AcaoFechamento::Nenhuma);
  ChecaItem(exp, "00001", 0);
  exp.Config.TodosChecados = true;
  EXPECT_EQ(DecideFechamento(exp), AcaoFechamento::Nenhuma);
  exp.Config.TodosChecados = false;
  p_.roteiro.responde("NAO");
  EXPECT_EQ(DecideFechamento(exp), AcaoFechamento::Nenhuma);
  p_.roteiro.responde("SIM");
  EXPECT_EQ(DecideFechamento(exp), AcaoFechamento::Custodia);
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"ana, você não tem direito a impressão sem ter algum itens checado/conferido!",
                         "ana, foi definido na configuração que não pode haver custódia, todos os itens devem ser "
                         "entregues!",
                         "ana, ainda existem produtos a serem conferidos deseja imprimir mesmo assim ?",
                         "ana, ainda existem produtos a serem conferidos deseja imprimir mesmo assim ?"}));
  const ConfirmacaoExpedicao c = NotaExpedicao(exp, "Custódia", true);
  EXPECT_EQ(c.NumeroVenda, Venda);
  EXPECT_EQ(c.TotalEntregue, 1);
  EXPECT_EQ(p_.linhas("select serie,placa,vendedor,data from venda where numero='EX-00000001/a0'"),
            QStringList{"CT|EX-00000001/a0|Zé Expedidor|2024-03-05"});
  EXPECT_EQ(valor("select coalesce(serie,'') from venda where numero='VN-00000042/24'"), "");
  // Captured again from the custody list: the delivered quantities come back.
  LimpaItensExpedicao();
  exp = TExpedicaoEmCurso();
  exp.Sessao = SessaoCaixaDoPrograma();
  exp.EmpresaEmVigor = "LOJA";
  TZQuery l(&KvDb->Rede);
  AbreConsultaExpedicao(&KvDb->Rede, l, ListaCustodia());
  ASSERT_EQ(l.RecordCount(), 1);
  ASSERT_EQ(CapturaExpedicao(exp, LeVendaCaptura(l), false, "ana"), DesfechoCaptura::Capturou);
  EXPECT_EQ(exp.NumeroExpedicao, "EX-00000001/a0");
  EXPECT_EQ(exp.NumeroVenda, Venda);
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "1");
  EXPECT_EQ(LeItemExpedicao(linha("00001")).Altura, 1);
  // The rest handed over: complete.
  exp.Multiplicador = 1.5;
  ChecaItem(exp, "00001", 0);
  exp.Multiplicador = 1;
  for (const char* c : {"00002", "00002", "00002", "00003", "00002", "00002"}) EXPECT_NE(ChecaItem(exp, c, 0), 0);
  EXPECT_EQ(DecideFechamento(exp), AcaoFechamento::CompletaSemNota);
  exp.Vendedor = "Zé Expedidor";
  const ConfirmacaoExpedicao f = NotaExpedicao(exp, "Expedição", false);
  EXPECT_EQ(f.TotalEntregue, 2.5 + 3 + 2);  // what was delivered in all; the exchange line stays out
  EXPECT_EQ(p_.linhas("select serie,placa from venda where numero='EX-00000001/a0'"),
            QStringList{"OK|VN-00000042/24"});
  EXPECT_EQ(p_.linhas("select serie,vendedor from venda where numero='VN-00000042/24'"),
            QStringList{"OK|Zé Expedidor"});
  EXPECT_EQ(p_.linhas("select cast(lucropresumido as decimal(8,3)) from vendadet where numero='EX-00000001/a0' "
                      "order by recno"),
            (QStringList{"2.500", "3.000", "1.000", "0.000", "2.000"}));
}

// A document in custody captured here while another workstation ("12")
// hands over more of the same line and closes it: this closing is refused with
// a message, nothing of it stored, the other's delivery kept and nothing
// printed.
TEST_F(Expedicao, CustodiaEntregueEmOutraEstacaoNaoSobrescreveAEntrega) {
  captura();
  ChecaItem(exp, "00001", 0);
  NotaExpedicao(exp, "Custódia", false);
  recapturaDaCustodia();
  DuasEstacoes e(p_.amb);
  e.B.executa("update vendadet set lucropresumido=2 where numero='EX-00000001/a0' and codigo='00001'");
  exp.Multiplicador = 1.5;
  ASSERT_NE(ChecaItem(exp, "00001", 0), 0);
  p_.roteiro.limpa();
  NotaExpedicao(exp, "Custódia", true);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ana, a expedição [EX-00000001/a0] recebeu entregas em outra estação depois de capturada aqui: "
                        "nada foi gravado, capture-a de novo !!!"});
  EXPECT_EQ(p_.linhas("select codigo,cast(lucropresumido as decimal(8,3)) from vendadet where numero='EX-00000001/a0' "
                      "and lucropresumido>0"),
            QStringList{"00001|2.000"});
}

// A document in custody captured here and at another workstation ("12"),
// which hands over the rest and closes it complete: a custody closing here that
// checked nothing more (with the right to close with items pending) is refused
// as well, the dispatch kept complete, where it went back into custody and its
// note told the customer to fetch goods already handed over.
TEST_F(Expedicao, CustodiaSemChecagemNaoReabreExpedicaoCompletadaEmOutraEstacao) {
  captura();
  ChecaItem(exp, "00003", 0);
  NotaExpedicao(exp, "Custódia", false);
  recapturaDaCustodia();
  DuasEstacoes e(p_.amb);
  e.B.executa("update vendadet set lucropresumido=qtde where numero='EX-00000001/a0' and tipo='E'");
  e.B.executa("update venda set serie='OK',placa='VN-00000042/24' where numero='EX-00000001/a0'");
  e.B.executa("update venda set serie='OK' where numero='VN-00000042/24'");
  p_.roteiro.limpa();
  EXPECT_TRUE(NotaExpedicao(exp, "Custódia", true).EntregueEmOutraEstacao);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ana, a expedição [EX-00000001/a0] recebeu entregas em outra estação depois de capturada aqui: "
                        "nada foi gravado, capture-a de novo !!!"});
  EXPECT_EQ(p_.linhas("select concat(serie,'|',placa) from venda where numero='EX-00000001/a0'"),
            QStringList{"OK|VN-00000042/24"});
}

// The sale is reversed at another workstation ("12"), or its coupon cancelled
// there (the sale renumbered as cancelled), while a0 holds its dispatch, first
// captured, then captured again from custody: a0's closing, complete or in
// custody, is refused naming the sale, nothing of it stored and nothing
// printed, where the goods of a sale no longer stored were handed over.
TEST_F(Expedicao, VendaEstornadaEmOutraEstacaoRecusaOFechamento) {
  DuasEstacoes e(p_.amb);
  const std::vector<std::pair<const char*, QString>> desfeitas{
      {"estorno", "delete from venda where numero='VN-00000042/24' and tipo='1'"},
      {"cancelamento", "update venda set numero='CV-00000001/a0',tipo='C',placa='VN-00000042/24' where "
                       "numero='VN-00000042/24' and tipo='1'"}};
  for (const auto& [desfeita, sqlDesfeita] : desfeitas) {
    for (const bool daCustodia : {false, true}) {
      for (const char* tipo : {"Expedição", "Custódia"}) {
        SCOPED_TRACE(std::string(desfeita) + " " + tipo + (daCustodia ? " da custódia" : " da captura"));
        p_.executa("delete from venda where tipo='E'");
        p_.executa("delete from vendadet where tipo='E'");
        p_.executa("update venda set placa='VN-00000042/24',serie='' where numero='VN-00000042/24'");
        LimpaItensExpedicao();
        captura();
        if (daCustodia) {
          ChecaItem(exp, "00003", 0);
          NotaExpedicao(exp, "Custódia", false);
          recapturaDaCustodia();
        }
        const QStringList antes = p_.linhas(
            "select concat(numero,'|',coalesce(serie,''),'|',coalesce(placa,'')) from venda where tipo='E'");
        ASSERT_NE(ChecaItem(exp, "00001", 0), 0);
        e.B.executa(sqlDesfeita);
        p_.roteiro.limpa();
        const ConfirmacaoExpedicao c = NotaExpedicao(exp, tipo, true);
        EXPECT_TRUE(c.VendaDesfeita);
        EXPECT_EQ(p_.roteiro.textos(),
                  QStringList{"ana, a venda [VN-00000042/24] da expedição [" + exp.NumeroExpedicao +
                              "] foi estornada ou cancelada em outra estação: nada foi gravado !!!"});
        EXPECT_EQ(p_.linhas("select concat(numero,'|',coalesce(serie,''),'|',coalesce(placa,'')) from venda where "
                            "tipo='E'"),
                  antes);
        EXPECT_EQ(valor("select count(*) from vendadet where tipo='E' and codigo='00001' and lucropresumido>0"), "0");
        // The sale back (paid again under its number): the same closing goes.
        p_.executa("delete from venda where tipo='C'");
        p_.executa("insert into venda (empresa,numero,tipo,placa,cliente) values ('LOJA','VN-00000042/24','1','" +
                   exp.NumeroExpedicao + "','Maria Conceição')");
        p_.roteiro.limpa();
        EXPECT_FALSE(NotaExpedicao(exp, tipo, false).VendaDesfeita);
        EXPECT_EQ(valor("select count(*) from vendadet where tipo='E' and codigo='00001' and lucropresumido>0"), "1");
      }
    }
  }
}

// A document in custody with nothing delivered, captured here and at another
// workstation ("12"), which leaves it and gives the sale back to the waiting
// list: the closing here tells the document was not found, as before, and
// blames no reversal of the sale, which is still stored.
TEST_F(Expedicao, DocumentoDesistidoEmOutraEstacaoNaoCulpaAVenda) {
  captura();
  NotaExpedicao(exp, "Custódia", false);
  recapturaDaCustodia();
  DuasEstacoes e(p_.amb);
  e.B.executa("delete from vendadet where numero='EX-00000001/a0' and tipo='E'");
  e.B.executa("delete from venda where numero='EX-00000001/a0' and tipo='E'");
  e.B.executa("update venda set placa=numero where numero='VN-00000042/24'");
  p_.roteiro.limpa();
  EXPECT_FALSE(NotaExpedicao(exp, "Expedição", false).VendaDesfeita);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"Numero de Expedição = EX-00000001/a0 não encontrado !!!"});
  EXPECT_EQ(p_.linhas("select concat(placa,'|',coalesce(serie,'')) from venda where numero='VN-00000042/24'"),
            QStringList{"VN-00000042/24|"});
}

// 12 is giving up the same document (nothing delivered: its lines and the
// document deleted, the sale back on the waiting list) while a0 closes it: a0
// waits for 12 and then tells the document was not found, the sale left on the
// waiting list, where a0 marked it dispatched for goods never handed over.
TEST_F(Expedicao, DocumentoDesistidoDuranteOFechamentoNaoMarcaAVenda) {
  captura();
  NotaExpedicao(exp, "Custódia", false);
  recapturaDaCustodia();
  ASSERT_NE(ChecaItem(exp, "00001", 0), 0);
  DuasEstacoes e(p_.amb);
  p_.roteiro.limpa();
  ConfirmacaoExpedicao c;
  const bool esperou = e.B.seguraAteOutraEsperar(
      {"delete from vendadet where numero='EX-00000001/a0' and tipo='E'",
       "delete from venda where numero='EX-00000001/a0' and tipo='E'",
       "update venda set placa=numero where numero='VN-00000042/24'"},
      "for update", [&] { c = NotaExpedicao(exp, "Expedição", false); });
  EXPECT_TRUE(esperou);
  EXPECT_FALSE(c.DocumentoAchado);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"Numero de Expedição = EX-00000001/a0 não encontrado !!!"});
  EXPECT_EQ(p_.linhas("select concat(placa,'|',coalesce(serie,'')) from venda where numero='VN-00000042/24'"),
            QStringList{"VN-00000042/24|"});
}

// 12 effects serials on a line of the sale (the sale held, then the line) while
// a0 closes the dispatch: a0 waits for the sale before it takes any line, so
// 12 goes on to the line and both end at the first go, where each held what the
// other waited for and the server threw a0's closing out to be run again.
TEST_F(Expedicao, FechamentoESeriaisDeOutraEstacaoSeguramNaMesmaOrdem) {
  captura();
  ASSERT_NE(ChecaItem(exp, "00001", 0), 0);
  DuasEstacoes e(p_.amb);
  ConfirmacaoExpedicao c;
  const int repetidasAntes = kv::teste::repeticoesPorConflito();
  const bool esperou = e.B.seguraAteOutraEsperar(
      {"select numero from venda where tipo='1' and empresa='LOJA' and numero='VN-00000042/24' for update"},
      "from venda where tipo='1'", [&] { c = NotaExpedicao(exp, "Expedição", false); },
      {"select recno from vendadet where numero='EX-00000001/a0' and tipo='E' and codigo='00001' for update"});
  EXPECT_TRUE(esperou);
  EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidasAntes);
  EXPECT_TRUE(c.VendaAchada);
  EXPECT_EQ(valor("select serie from venda where numero='VN-00000042/24'"), "OK");
  EXPECT_EQ(valor("select count(*) from vendadet where tipo='E' and codigo='00001' and lucropresumido>0"), "1");
}

// 12 is confirming a delivery of the dispatch while a0 leaves it with nothing
// delivered on its screen: a0 waits for 12's delivery and keeps the dispatch.
TEST_F(Expedicao, DesistenciaEsperaAEntregaDeOutraEstacaoEMantemAExpedicao) {
  captura();
  const QString ex = valor("select numero from venda where tipo='E'");
  ASSERT_FALSE(ex.isEmpty());
  const QString linhas = valor("select count(*) from vendadet where numero='" + ex + "'");
  DuasEstacoes e(p_.amb);
  e.B.duranteTransacao({"update vendadet set lucropresumido=2 where numero='" + ex + "' and codigo='00001'"},
                       [&] { AbandonaExpedicao(exp); });
  EXPECT_EQ(valor("select concat(count(*),'|',cast(sum(lucropresumido) as decimal(8,3))) from vendadet where numero='" +
                  ex + "'"),
            linhas + "|2.000");
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "1");
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000042/24'"), ex);
}

// 12 effects serials on a line of the sale (the sale held, then the line)
// while a0 leaves the dispatch with nothing delivered: a0 waits for the sale
// before it takes the lines, so both end at the first go, where each held what
// the other waited for and the server threw one of them out.
TEST_F(Expedicao, DesistenciaESeriaisDeOutraEstacaoSeguramNaMesmaOrdem) {
  captura();
  DuasEstacoes e(p_.amb);
  const int repetidasAntes = kv::teste::repeticoesPorConflito();
  const bool esperou = e.B.seguraAteOutraEsperar(
      {"select numero from venda where tipo='1' and empresa='LOJA' and numero='VN-00000042/24' for update"},
      "tipo='1'", [&] { AbandonaExpedicao(exp); },
      {"select recno from vendadet where numero='EX-00000001/a0' and tipo='E' and codigo='00001' for update"});
  EXPECT_TRUE(esperou);
  EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidasAntes);
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "0");
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000042/24'"), "VN-00000042/24");
}

// 12 holds the sale of the dispatch and then its document while a0 closes the
// dispatch or gives it up: a0 waits for the sale before it takes the document,
// so both end at the first go, where a0 held the document and waited for the
// sale while 12 waited for the document, and the server threw one out.
class ExpedicaoVendaAntesDoDocumento : public Expedicao {
protected:
  void seguraAVendaEDepois(const QString& Documento, const std::function<void()>& Caminho) {
    captura();
    ASSERT_NE(ChecaItem(exp, "00001", 0), 0);
    DuasEstacoes e(p_.amb);
    const int repetidasAntes = kv::teste::repeticoesPorConflito();
    const bool esperou = e.B.seguraAteOutraEsperar(
        {"select nf,placa from venda where empresa='LOJA' and numero='VN-00000042/24' for update"},
        "from venda where tipo='1'", Caminho, {Documento});
    EXPECT_TRUE(esperou);
    EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidasAntes);
  }
};

// 12 deletes the sale from the movement screen: its row held, then the
// dispatch document its placa names read in share mode, to refuse the deletion.
TEST_F(ExpedicaoVendaAntesDoDocumento, FechamentoEExclusaoDaVendaDeOutraEstacao) {
  ConfirmacaoExpedicao c;
  seguraAVendaEDepois(
      "select recno from venda where empresa='LOJA' and numero='EX-00000001/a0' limit 1 lock in share mode",
      [&] { c = NotaExpedicao(exp, "Expedição", false); });
  EXPECT_TRUE(c.DocumentoAchado);
  EXPECT_EQ(valor("select serie from venda where numero='VN-00000042/24'"), "OK");
}

// 12 closes the same dispatch (the sale held, then the document) while a0 gives
// it up with nothing delivered.
TEST_F(ExpedicaoVendaAntesDoDocumento, DesistenciaEFechamentoDeOutraEstacao) {
  seguraAVendaEDepois("select numero,placa from venda where empresa='LOJA' and numero='EX-00000001/a0' and "
                      "tipo='E' for update",
                      [&] { AbandonaExpedicao(exp); });
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "0");
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000042/24'"), "VN-00000042/24");
}

// The dispatch works in the till session it opened with: its document numbered
// as that session's workstation, the log rows naming its user and company, the
// observation read and the withdrawal posted on its connection (inside a
// posting open there, which it joins), whatever user and company the program
// holds meanwhile.
TEST_F(Expedicao, ExpedicaoSegueASessao) {
  exp.Sessao.Maquina = "07";
  ProgramaAoContrario contrario;
  // The item and serial work tables are still the program's workstation's.
  GuardaGlobal estacao{NumeroMaquina, QStringLiteral("a0")};
  captura();
  EXPECT_TRUE(exp.NumeroExpedicao.startsWith("EX-") && exp.NumeroExpedicao.endsWith("/07"))
      << exp.NumeroExpedicao.toStdString();
  const QString autor = PrimeiraMaiuscula(exp.Sessao.Apelido()) + "|" + exp.Sessao.Empresa;
  const QString log = "select concat(usuario,'|',empresa) from " + NomeTabelaLog(AgoraServidor()) + " where operacao=";
  EXPECT_EQ(p_.linhas(log + "'Envio Expedição'"), QStringList{autor});
  TZConnection outra;
  CopiaConexaoRede(&outra);
  exp.Sessao.Rede = &outra;
  outra.StartTransaction();
  ASSERT_TRUE(ExecutaSql("update venda set observacao='entregar nos fundos' where placa='" + exp.NumeroExpedicao + "'",
                         &outra));
  EXPECT_EQ(LeObservacaoExpedicao(exp), "entregar nos fundos");
  outra.Rollback();
  ExecutaLancamento([&] { RetiraExpedicaoPendente(exp.Sessao, "LOJA", exp.NumeroVenda); }, &outra);
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "0");
  // Logged by the session's connection's clock.
  EXPECT_EQ(p_.linhas("select concat(usuario,'|',empresa) from " + NomeTabelaLog(AgoraServidor(&outra)) +
                      " where operacao='Expedição'"),
            QStringList{autor});
  outra.Disconnect();
}

// The dispatch's settings are its session's: the workstation's options and the
// user's rights it loaded, the network options on its shared connection.
TEST_F(Expedicao, ConfiguracaoLidaNaSessao) {
  p_.executa("delete from cfblob where nome in ('expedicaosemcustodia','expedicaotodoschecados')");
  kvtest::ConexaoComCopias copias({"cfblob"});
  copias.executa("insert into cfblob (nome,status) values ('expedicaosemcustodia','T')");
  SessaoCaixa s = exp.Sessao;
  s.Rede = copias.conexao();
  s.Config.ListaConfigLocal = {"expedicaopedecodfab", "expedicaoimprimenota"};
  s.Config.ListaDireitos = {"expedicaoimpitenspendentes"};
  ProgramaAoContrario contrario;
  const ConfiguracaoExpedicao c = LeConfiguracaoExpedicao(s);
  EXPECT_TRUE(c.PedeCodFab);
  EXPECT_TRUE(c.ImprimeNota);
  EXPECT_FALSE(c.VerVendasCapturar);
  EXPECT_TRUE(c.DireitoPendentes);
  EXPECT_TRUE(c.SemCustodia);
  EXPECT_FALSE(c.TodosChecados);
  s.Config.ListaDireitos.clear();
  EXPECT_FALSE(LeConfiguracaoExpedicao(s).DireitoPendentes);
}

// The serials typed are effected on the dispatch session's connection, inside a
// posting open there, which it joins.
TEST_F(Expedicao, SeriaisEfetivadosNaConexaoDaSessao) {
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,tipo) values "
      "('LOJA','VN-00000042/24','00005','Furadeira','','UN',1,300,300,'1')");
  p_.executa("insert into seriecp (numero,empresa,codigo,codigobarra) values ('CP-1','LOJA','00005','S1')");
  p_.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','S1','00005','CP-1')");
  exp.Config = LeConfiguracaoExpedicao(exp.Sessao);
  captura();
  const ItemExpedicao furadeira = LeItemExpedicao(linha("00005"));
  ASSERT_TRUE(DigitaSerialExpedicao(exp, furadeira, "S1", "LOJA"));
  TZConnection outra;
  CopiaConexaoRede(&outra);
  exp.Sessao.Rede = &outra;
  bool efetivou = false;
  ExecutaLancamento([&] { efetivou = EfetivaSeriaisExpedicao(exp, furadeira); }, &outra);
  EXPECT_TRUE(efetivou);
  EXPECT_EQ(p_.linhas("select concat(numero,'|',codigobarra) from serievn"), QStringList{"VN-00000042/24|S1"});
  EXPECT_EQ(valor("select count(*) from serie where codigo='00005'"), "0");
  outra.Disconnect();
}

TEST_F(Expedicao, DesistenciaDevolveAVendaAListaEComEntregaOMantem) {
  captura();
  ChecaItem(exp, "00001", 0);
  AbandonaExpedicao(exp);
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet where tipo='E'"), "0");
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000042/24'"), Venda);
  EXPECT_TRUE(LeItensExpedicao().isEmpty());
  EXPECT_EQ(valor(QStringLiteral("select count(*) from %1 where operacao='Expedição' and detalhe "
                                 "like '%Desistência de Expedição da Nota de Venda VN-00000042/24'")
                      .arg(NomeTabelaLog(AgoraServidor()))),
            "1");
  // A second sale captured while the first stands on the screen withdraws it in the same posting.
  p_.executa("insert into venda (empresa,numero,placa,tipo,cliente,total,data) values "
             "('LOJA','VN-00000043/24','VN-00000043/24','1','João',10,'2024-03-06')");
  p_.executa("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,tipo) values "
             "('LOJA','VN-00000043/24','00001','Pão','UN',1,10,10,'1')");
  captura();
  ASSERT_EQ(CapturaExpedicao(exp, venda("VN-00000043/24"), true, "ana"), DesfechoCaptura::Capturou);
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000042/24'"), Venda);
  EXPECT_EQ(p_.linhas("select placa from venda where tipo='E'"), QStringList{"VN-00000043/24"});
  EXPECT_EQ(LeItensExpedicao().size(), 1);
  // A dispatch with deliveries stays when withdrawn.
  ChecaItem(exp, "00001", 0);
  NotaExpedicao(exp, "Custódia", false);
  captura();
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "2");
}

TEST_F(Expedicao, FalhaNaCapturaOuNoFechamentoNaoDeixaLinhas) {
  const QString contador = valor("select expedicao from contador");
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains("insert into vendadet") ? 1105 : 0; });
  EXPECT_THROW(CapturaExpedicao(exp, venda(), false, "ana"), EDatabaseError);
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "0");
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000042/24'"), Venda);
  EXPECT_EQ(valor("select expedicao from contador"), contador);
  EXPECT_TRUE(LeItensExpedicao().isEmpty());
  // The closing: its last statement fails, none of it stays.
  captura();
  for (const char* c : {"00002", "00002", "00002", "00003"}) ChecaItem(exp, c, 0);
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains("update venda set data") ? 1105 : 0; });
  EXPECT_THROW(NotaExpedicao(exp, "Expedição", true), EDatabaseError);
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select count(*) from vendadet where tipo='E' and lucropresumido<>0"), "0");
  EXPECT_EQ(valor("select coalesce(serie,'') from venda where numero='VN-00000042/24'"), "");
  EXPECT_EQ(valor("select coalesce(serie,'') from venda where tipo='E'"), "");
}

TEST_F(Expedicao, ObservacaoNaVendaENoDocumento) {
  captura();
  GravaObservacaoExpedicao(exp, LeObservacaoExpedicao(exp), "Entregar na portaria d'água");
  EXPECT_EQ(p_.linhas("select observacao from venda order by numero"),
            (QStringList{"Entregar na portaria d'água", "Entregar na portaria d'água"}));
  EXPECT_EQ(LeObservacaoExpedicao(exp), "Entregar na portaria d'água");
}

// The observation panel confirmed as it was read writes nothing: the text 12
// stored on the sale and its document meanwhile stays; a text typed here
// still goes on both.
TEST_F(Expedicao, ObservacaoNaoMudadaGuardaADeOutraEstacao) {
  captura();
  DuasEstacoes e(p_.amb);
  GravaObservacaoExpedicao(exp, QString(), "entregar nos fundos");
  const QString lido = LeObservacaoExpedicao(exp);
  e.B.executa("update venda set observacao='cliente busca na loja'");
  GravaObservacaoExpedicao(exp, lido, lido);
  EXPECT_EQ(p_.linhas("select observacao from venda order by numero"),
            (QStringList{"cliente busca na loja", "cliente busca na loja"}));
  GravaObservacaoExpedicao(exp, lido, "entregar às 14h");
  EXPECT_EQ(p_.linhas("select observacao from venda order by numero"),
            (QStringList{"entregar às 14h", "entregar às 14h"}));
}

// ---- The note

class NotaExpedicaoTest : public Expedicao {
protected:
  void SetUp() override {
    Expedicao::SetUp();
    kv::impressao::ServicoSaida s;
    s.imprime = [this](const kv::rel::Paginas& p, const kv::impressao::Impressora& i, int, int, int copias, QString*) {
      impressos << QStringLiteral("%1 x%2\n").arg(i.Nome).arg(copias) + p.Listagem();
      return true;
    };
    kv::impressao::DefineServicoSaida(s);
    DefineExecucaoFormularioFortes(
        [this](std::shared_ptr<TFormularioImpressao> f, const QString& modo, int copias, const QString&) {
          f->Relatorio()->Prepare();
          impressos << QStringLiteral("modo %1 x%2\n").arg(modo).arg(copias) + f->Relatorio()->Pages().Listagem();
          f->FormClose();
        });
    DefineJanelaRelatorioFast([this](TRLReport&, const kv::rel::Paginas& p) { impressos << p.Listagem(); });
    PrintDos.PrinterName = QStringLiteral("RECIBO");
    captura();
    exp.Vendedor = "José Vendedor";
    ChecaItem(exp, "00001", 0);
    ChecaItem(exp, "00002", 0);
    exp.Multiplicador = 2;
    ChecaItem(exp, "00002", 0);
    ChecaItem(exp, "00002", 0);  // the second coffee line, its own 2
    exp.Multiplicador = 1;
  }
  void TearDown() override {
    kv::impressao::DefineServicoSaida({});
    DefineExecucaoFormularioFortes({});
    DefineJanelaRelatorioFast({});
    Expedicao::TearDown();
  }
  void papel(const QString& p, int vias) {
    exp.Config.Papel = p;
    exp.Config.Vias = vias;
  }
  QStringList impressos;
};

TEST_F(NotaExpedicaoTest, BobinaDe61ColunasNasDuasPartes) {
  papel("BOBINA 15 CM", 1);
  recebiveis();
  NotaExpedicao(exp, "Custódia", true);
  QStringList jobs = trabalhos("recibo");
  ASSERT_EQ(jobs.size(), 1);
  confereGolden("expedicao_61_custodia", jobs[0]);
  // The rest handed over: the complete note with the payments.
  limpaAlvos();
  ChecaItem(exp, "00003", 0);
  NotaExpedicao(exp, "Expedição", true);
  jobs = trabalhos("recibo");
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].contains("  Em CREDIARIO R$:36,45"));
  confereGolden("expedicao_61_expedicao", jobs[0]);
}

TEST_F(NotaExpedicaoTest, BematechDe42ColunasComViasEPartes) {
  papel("BEMATECH-MP4200", 2);
  NotaExpedicao(exp, "Custódia", true);
  const QStringList jobs = trabalhos("recibo");
  // Each copy: the delivery part and the custody part, each a job.
  ASSERT_EQ(jobs.size(), 4);
  EXPECT_EQ(jobs[0], jobs[2]);
  EXPECT_EQ(jobs[1], jobs[3]);
  // The unit value is the line's total over its quantity: 3 coffees of 77,50
  // with the line's discount of 5,00 in it.
  EXPECT_TRUE(jobs[0].contains("3   |00002|UN |..................|   25,83")) << jobs[0].toStdString();
  confereGolden("expedicao_42_entrega", jobs[0]);
  confereGolden("expedicao_42_custodia", jobs[1]);
  // With no copies nothing prints.
  limpaAlvos();
  papel("BEMATECH-MP4200", 0);
  NotaExpedicao(exp, "Expedição", true);
  EXPECT_TRUE(trabalhos("recibo").isEmpty());
}

// The delivery part of a custody closing on the 42 columns tells what was
// handed over: the bread sold by the kilo (2,5 kg) handed over in part prints
// the kilos handed over, and the part's "Total de Itens" adds those, where it
// printed the 2,5 kg sold (a part not whole) and added the quantities sold of
// every line it listed (7,50 for the 6 handed over).
TEST_F(NotaExpedicaoTest, EntregaDaCustodiaEm42ColunasDizOEntregue) {
  papel("BEMATECH-MP4200", 1);
  const struct {
    double maisPao;  // checked on the bread beyond the kilo of the fixture
    const char* linhaPao;
    const char* total;
  } casos[] = {{0, "1   |00001|KG |", "Total de Itens: 6,00"}, {0.5, "1,5 |00001|KG |", "Total de Itens: 6,50"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.maisPao);
    if (c.maisPao > 0) {
      exp.Multiplicador = c.maisPao;
      ChecaItem(exp, "00001", 0);
      exp.Multiplicador = 1;
    }
    limpaAlvos();
    NotaExpedicao(exp, "Custódia", true);
    const QStringList jobs = trabalhos("recibo");
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(jobs[0].contains(c.linhaPao)) << jobs[0].toStdString();
    EXPECT_TRUE(jobs[0].contains(c.total)) << jobs[0].toStdString();
    // What stays is the rest of the bread, the cake and the gift, the closing
    // captured again where it stood.
    EXPECT_TRUE(jobs[1].contains("|00001|KG |")) << jobs[1].toStdString();
  }
}

// The custody part tells what stays in the shop as it is: of the bread's 2,5 kg
// with 1 kg handed over, 1,5 kg, on the 42 and the 61 columns alike, where the
// line rounded it to a whole 2 kg below a part total of 1,50.
TEST_F(NotaExpedicaoTest, CustodiaDizOQueFicaDeUmaLinhaEmParte) {
  const struct {
    const char* papel;
    int parte;  // the custody part's job
    const char* linhaPao;
  } casos[] = {{"BEMATECH-MP4200", 1, "1,5 |00001|KG |"}, {"BOBINA 15 CM", 0, "|KG |       1|     1,5"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.papel);
    papel(QString::fromUtf8(c.papel), 1);
    limpaAlvos();
    NotaExpedicao(exp, "Custódia", true);
    const QStringList jobs = trabalhos("recibo");
    ASSERT_GT(jobs.size(), c.parte);
    EXPECT_TRUE(jobs[c.parte].contains(c.linhaPao)) << jobs[c.parte].toStdString();
  }
}

TEST_F(NotaExpedicaoTest, TermicaDe48ColunasPeloDriver) {
  papel("TÉRMICA", 2);
  recebiveis();
  kv::impressao::TelaGravadora::Documentos().clear();
  NotaExpedicao(exp, "Custódia", true);
  const QList<QStringList>& docs = kv::impressao::TelaGravadora::Documentos();
  ASSERT_EQ(docs.size(), 2);
  EXPECT_EQ(docs[0], docs[1]);
  EXPECT_TRUE(docs[0].join(QLatin1Char('\n')).contains("|3     00002      UN  25,83   77,50|"));
  confereGolden("expedicao_48", docs[0].join(QLatin1Char('\n')));
}

TEST_F(NotaExpedicaoTest, NotasDePaginaEModelo) {
  papel("A4", 1);
  exp.Config.ImprimeNota = true;
  NotaExpedicao(exp, "Custódia", true);
  ASSERT_EQ(impressos.size(), 2) << p_.roteiro.textos().join("\n").toStdString();
  EXPECT_TRUE(impressos[0].startsWith("modo P x1"));
  EXPECT_TRUE(impressos[0].contains("Confirmo Recebimento"));
  EXPECT_TRUE(impressos[1].contains("devem ser Retiradas no prazo máximo de 5 dias."));
  confereGolden("expedicao_a4_entregue", impressos[0]);
  confereGolden("expedicao_a4_custodia", impressos[1]);
  // Without the print option a custody closing on A4 prints nothing.
  impressos.clear();
  exp.Config.ImprimeNota = false;
  NotaExpedicao(exp, "Custódia", true);
  EXPECT_TRUE(impressos.isEmpty());
  // A template named for the paper runs even with the print flag off.
  RegistraModeloRelatorio("\\fastreport\\expedicao01.fr3", [](const ContextoModelo& c) {
    auto r = std::make_unique<TRLReport>(QStringLiteral("expedicao"));
    r->DataSource = c.Pool->Frx(QStringLiteral("Frx02"));
    auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
    new TRLLabel(cab, QStringLiteral("Titulo"), c.Variavel(QStringLiteral("TituloPrincipal")));
    auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Detalhe"));
    auto* d = new TRLDBText(det, QStringLiteral("Descricao"));
    d->DataField = QStringLiteral("descricao");
    d->Width = 400;
    auto* q = new TRLDBText(det, QStringLiteral("Entregue"));
    q->DataField = QStringLiteral("lucropresumido");
    q->Left = 420;
    return r;
  });
  p_.executa("insert into impressaotipo (nomeformulario,tituloformulario,ativo) values ('MODELO','expedicao01.fr3','S')");
  papel("MODELO", 1);
  impressos.clear();
  NotaExpedicao(exp, "Expedição", false);
  RemoveModeloRelatorio("expedicao01.fr3");
  ASSERT_EQ(impressos.size(), 1);
  confereGolden("expedicao_modelo", impressos[0]);
}

// Another shop's customer and seller bear the names of the sale's (entered
// first): the dispatch's template prints the sale's company's customer address
// and seller's commission, as before the other came.
TEST_F(NotaExpedicaoTest, ModeloTrazAParteDaEmpresaDaVenda) {
  RegistraModeloRelatorio("\\fastreport\\expedicao01.fr3", [](const ContextoModelo& c) {
    auto r = std::make_unique<TRLReport>(QStringLiteral("expedicao"));
    r->DataSource = c.Pool->Frx(QStringLiteral("Frx03"));
    auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Detalhe"));
    auto* e = new TRLDBText(det, QStringLiteral("Endereco"));
    e->DataField = QStringLiteral("endereco");
    auto* v = new TRLDBText(det, QStringLiteral("Comissao"));
    v->DataSource = c.Pool->Frx(QStringLiteral("Frx06"));
    v->DataField = QStringLiteral("percentual");
    v->Left = 300;
    return r;
  });
  p_.executa("insert into impressaotipo (nomeformulario,tituloformulario,ativo) values ('MODELO','expedicao01.fr3','S')");
  papel("MODELO", 1);
  p_.executa("update cliente set empresa='LOJA' where fantasia='Maria Conceição'");
  p_.executa("delete from vendedor where nome='José Vendedor'");
  p_.executa("insert into vendedor (nome,percentual,empresa) values ('José Vendedor',3,'LOJA')");
  const auto imprime = [this] {
    impressos.clear();
    NotaExpedicao(exp, "Expedição", false);
    return impressos.join(QString());
  };
  const QString antes = imprime();
  EXPECT_TRUE(antes.contains(QStringLiteral("Rua Ipê"))) << antes.toStdString();
  p_.executa("insert into cliente (fantasia,nome,endereco,empresa) values "
             "('Maria Conceição','Maria de Outra Loja','Rua Errada','FILIAL')");
  p_.executa("insert into vendedor (nome,percentual,empresa) values ('José Vendedor',9,'FILIAL')");
  for (const char* t : {"cliente", "vendedor"})
    p_.executa(QStringLiteral("update %1 set recno=recno+100000 where empresa='LOJA'").arg(QLatin1String(t)));
  EXPECT_EQ(imprime(), antes);
  RemoveModeloRelatorio("expedicao01.fr3");
}

// The same on the raw notes of 61 and 48 columns: the sale's company's
// customer's address, reference and phones, not those of the other shop's
// customer of that name entered first.
TEST_F(NotaExpedicaoTest, NotasDeBobinaTrazemOClienteDaEmpresaDaVenda) {
  p_.executa("update cliente set empresa='LOJA' where fantasia='Maria Conceição'");
  const ConfirmacaoExpedicao guardada = NotaExpedicao(exp, "Custódia", false);
  const auto imprime = [&] {
    QStringList r;
    for (const char* tipo : {"BOBINA 15 CM", "TÉRMICA"}) {
      papel(QString::fromUtf8(tipo), 1);
      limpaAlvos();
      kv::impressao::TelaGravadora::Documentos().clear();
      QString falha;
      EXPECT_TRUE(ImprimeNotaExpedicao(exp, "Custódia", true, guardada, falha)) << falha.toStdString();
      QStringList tudo = trabalhos("recibo");
      for (const QStringList& d : kv::impressao::TelaGravadora::Documentos()) tudo << d.join(QLatin1Char('\n'));
      r << QString::fromUtf8(tipo) + QStringLiteral(":\n") + tudo.join(QLatin1Char('\n'));
    }
    return r;
  };
  const QStringList antes = imprime();
  for (const QString& t : antes) EXPECT_TRUE(t.contains(QStringLiteral("Casa azul"))) << t.toStdString();
  p_.executa(
      "insert into cliente (fantasia,nome,endereco,referencia,bairro,fonecomercial,empresa) values "
      "('Maria Conceição','Maria de Outra Loja','Rua Errada','Casa errada','Longe','(81) 9999-0000','FILIAL')");
  p_.executa("update cliente set recno=recno+100000 where empresa='LOJA'");
  EXPECT_EQ(imprime(), antes);
}

// Another shop's customer bears the name of the sale's (entered first): the
// dispatch's roll notes of 61 and 48 columns print the address and phones of
// the sale's company's customer, as before the other came.
TEST_F(NotaExpedicaoTest, BobinasTrazemOClienteDaEmpresaDaVenda) {
  recebiveis();
  p_.executa("update cliente set empresa='LOJA',fonecomercial='7133334444' where fantasia='Maria Conceição'");
  papel("TÉRMICA", 1);
  const ConfirmacaoExpedicao conf = NotaExpedicao(exp, "Custódia", true);
  MomentoServidor agora;
  agora.DataTexto = QStringLiteral("10/03/2024");
  const auto imprime = [&] {
    return QStringList{LinhasNotaExpedicao61(exp, "Custódia", conf, agora).join(QLatin1Char('\n')),
                       LinhasNotaExpedicao48(exp, conf, agora).join(QLatin1Char('\n'))};
  };
  const QStringList antes = imprime();
  EXPECT_TRUE(antes[0].contains(QStringLiteral("Rua Ipe"))) << antes[0].toStdString();
  EXPECT_TRUE(antes[1].contains(QStringLiteral("7133334444"))) << antes[1].toStdString();
  p_.executa("insert into cliente (fantasia,nome,endereco,bairro,fonecomercial,empresa) values "
             "('Maria Conceição','Maria de Outra Loja','Rua Errada','Longe','7199990000','FILIAL')");
  p_.executa("update cliente set recno=recno+100000 where empresa='LOJA'");
  EXPECT_EQ(imprime(), antes);
}

// Another shop's customer bears the name of the sale's (entered first): the
// 61-column roll and the 48-column driver print the sale's company's customer
// address, where they printed the other's.
TEST_F(NotaExpedicaoTest, BobinasImpressasTrazemOClienteDaEmpresaDaVenda) {
  p_.executa("update cliente set empresa='LOJA' where fantasia='Maria Conceição'");
  const auto imprime = [this](const char* Papel) {
    papel(Papel, 1);
    limpaAlvos();
    kv::impressao::TelaGravadora::Documentos().clear();
    NotaExpedicao(exp, "Custódia", true);
    QStringList l = trabalhos("recibo");
    for (const QStringList& d : kv::impressao::TelaGravadora::Documentos()) l << d.join(QLatin1Char('\n'));
    return l.join(QString());
  };
  p_.executa("insert into cliente (fantasia,nome,endereco,empresa) values "
             "('Maria Conceição','Maria de Outra Loja','Rua Errada','FILIAL')");
  p_.executa("update cliente set recno=recno+100000 where empresa='LOJA'");
  for (const char* papel : {"BOBINA 15 CM", "TÉRMICA"}) {
    const QString nota = imprime(papel);
    EXPECT_TRUE(nota.contains(QStringLiteral("Rua Ip"))) << papel;
    EXPECT_FALSE(nota.contains(QStringLiteral("Rua Errada"), Qt::CaseInsensitive)) << papel;
  }
}

// The custody closing's page notes count the goods as the complete dispatch's
// note and the receipt rolls do: a line given in an exchange ("[Troca]", here
// the bread, 1 of its 2,5 kg handed over, besides the cake) still prints on its
// part but adds nothing to its "Qtde Itens": 5 handed over and none in custody,
// where they counted 6 and 2,5.
TEST_F(NotaExpedicaoTest, NotasDePaginaDaCustodiaNaoContamATroca) {
  papel("A4", 1);
  exp.Config.ImprimeNota = true;
  ::expedicao::Executa(ConexaoItensExpedicao(),
                       QStringLiteral("update ") + TabelaItensExpedicao() +
                           QStringLiteral(" set detalhada=concat('[Troca] ',coalesce(detalhada,'')) where codigo='00001'"),
                       {});
  NotaExpedicao(exp, "Custódia", true);
  ASSERT_EQ(impressos.size(), 2);
  const auto qtdeItens = [](const QString& Listagem) {
    for (const QString& l : Listagem.split(u'\n'))
      if (l.startsWith(QLatin1String("p1 texto QtdeItens "))) return l.section(u'"', 1, 1);
    return QString();
  };
  EXPECT_EQ(qtdeItens(impressos[0]), "5");
  EXPECT_EQ(qtdeItens(impressos[1]), "0");
  for (const QString& n : impressos) EXPECT_TRUE(n.contains("\"00001\"")) << n.toStdString();  // printed all the same
}

TEST_F(NotaExpedicaoTest, FalhaDeImpressaoAvisaEMantemOGravado) {
  kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), kv::impressao::TipoImpressora::Arquivo,
                               QStringLiteral("/proc/sem-acesso/r.prn"), kv::impressao::FormatoAlvo::Bruto}});
  papel("BOBINA 15 CM", 1);
  NotaExpedicao(exp, "Custódia", true);
  ASSERT_FALSE(p_.roteiro.textos().isEmpty());
  EXPECT_TRUE(p_.roteiro.textos().last().startsWith("ana, a expedição [EX-00000001/a0] foi gravada, mas a nota não "
                                                    "foi impressa"));
  EXPECT_EQ(valor("select serie from venda where numero='EX-00000001/a0'"), "CT");
}

// ---- Two workstations on one sale

TEST(ExpedicaoConcorrencia, DuasEstacoesCapturamAMesmaVenda) {
  if (!qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP();
  Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from venda");
  p.executa("delete from vendadet");
  p.executa("update contador set expedicao=0");
  p.executa("insert into venda (empresa,numero,placa,tipo,cliente,total,data) values "
            "('LOJA','VN-00000050/24','VN-00000050/24','1','Maria',10,'2024-03-05')");
  p.executa("insert into vendadet (empresa,numero,codigo,descricao,unidade,qtde,precovenda,total,tipo) values "
            "('LOJA','VN-00000050/24','00001','Pão','UN',1,10,10,'1')");
  p.modulo->CriaLocMaqItBalcao(nullptr, nullptr);
  for (int i = 1; i <= 2; ++i)
    p.amb.executa(QStringLiteral("create table if not exists %1.itbalcaoc%2 like %1.itbalcao%3")
                      .arg(p.amb.banco())
                      .arg(i)
                      .arg(NumeroMaquina));
  const QString largada = QDir::temp().filePath(QStringLiteral("kv-expedicao-%1").arg(QCoreApplication::applicationPid()));
  QFile::remove(largada);
  QList<QProcess*> estacoes;
  for (int i = 1; i <= 2; ++i) {
    auto* e = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KV_CAIXA_BANCO", p.amb.banco());
    env.insert("KV_CAIXA_MAQUINA", QStringLiteral("c%1").arg(i));
    env.insert("KV_LARGADA", largada);
    e->setProcessEnvironment(env);
    e->setProcessChannelMode(QProcess::MergedChannels);
    e->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ExpedicaoConcorrencia.EstacaoFilha"});
    estacoes << e;
  }
  // Both have read the sale as waiting; then both capture at once.
  for (QProcess* e : estacoes) {
    QByteArray saida;
    while (!saida.contains("leu") && e->waitForReadyRead(60000)) saida += e->peek(e->bytesAvailable());
    ASSERT_TRUE(saida.contains("leu")) << saida.toStdString();
  }
  QFile f(largada);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QStringList desfechos;
  for (QProcess* e : estacoes) {
    ASSERT_TRUE(e->waitForFinished(120000));
    const QString saida = QString::fromUtf8(e->readAll());
    EXPECT_EQ(e->exitCode(), 0) << saida.toStdString();
    desfechos << saida.section("RESULTADO ", 1).section('\n', 0, 0);
    delete e;
  }
  QFile::remove(largada);
  desfechos.sort();
  EXPECT_EQ(desfechos, (QStringList{"capturou", "ocupada"}));
  EXPECT_EQ(p.valor("select count(*) from venda where tipo='E'"), "1");
  EXPECT_EQ(p.valor("select count(*) from vendadet where tipo='E'"), "1");
  EXPECT_EQ(p.valor("select placa from venda where numero='VN-00000050/24'"),
            p.valor("select numero from venda where tipo='E'"));
}

// One workstation of the test above, run as a process of its own.
TEST(ExpedicaoConcorrencia, EstacaoFilha) {
  if (qEnvironmentVariable("KV_CAIXA_BANCO").isEmpty()) GTEST_SKIP() << "só como estação do teste de concorrência";
  Partida p;
  PreparaCaixaFilho(p);
  TExpedicaoEmCurso e;
  e.Sessao = SessaoCaixaDoPrograma();
  e.EmpresaEmVigor = QStringLiteral("LOJA");
  TZQuery c(&KvDb->Rede);
  AbreConsultaExpedicao(&KvDb->Rede, c, VendaPorNumero(QStringLiteral("LOJA"), QStringLiteral("VN-00000050/24")));
  const VendaCaptura v = LeVendaCaptura(c);
  std::printf("leu\n");
  std::fflush(stdout);
  const QString largada = qEnvironmentVariable("KV_LARGADA");
  while (!QFile::exists(largada)) QThread::msleep(5);
  const DesfechoCaptura d = CapturaExpedicao(e, v, false, QStringLiteral("Ana"));
  if (d == DesfechoCaptura::Ocupada)
    EXPECT_EQ(p.roteiro.textos(), QStringList{"Ana, a venda [VN-00000050/24] acabou de ser capturada para expedição "
                                              "em outra estação !!!"});
  else
    EXPECT_EQ(LeItensExpedicao().size(), 1);
  std::printf("RESULTADO %s\n", d == DesfechoCaptura::Capturou ? "capturou" : "ocupada");
  std::fflush(stdout);
  p.roteiro.limpa();
}

}  // namespace
}  // namespace kvtest::expedicao
