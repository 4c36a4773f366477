// The further stock routines: the next product code, the forms of payment, the
// customer's payment form, the CSRT list, service items of Bahia, the seller
// list, a sold item given back, a customer return removed and the history balance.
#include "common/SessaoPrograma.h"
#include "stock/tests/EstoqueTeste.h"

#include <QDir>
#include <functional>
#include <QFile>

#include "db/CriadorTabelas.h"
#include "platform/KvArquivos.h"
#include "stock/EstContagem.h"

namespace kvtest {
namespace {

using DiversosTest = EstoqueTeste;

// The two routines that delete a customer return whole, each given the
// number of LOJA's return of the sale VN-1.
struct ExclusaoDevolucao {
  const char* caso;
  std::function<void(const QString&)> exclui;
};
QList<ExclusaoDevolucao> exclusoesDaDevolucao(TZConnection* Rede) {
  return {{"ExcluiDevolucaoVenda", [](const QString& dv) { ExcluiDevolucaoVenda(dv, "LOJA", "VN-1"); }},
          {"ExcluiDevolucaoDaVenda", [Rede](const QString& dv) {
             ExecutaLancamento([&] { ExcluiDevolucaoDaVenda(Rede, dv, "LOJA", "VN-1", AutorLog{}); }, Rede);
           }}};
}

TEST_F(DiversosTest, CodigoFormaDePagamentoEClienteDaVenda) {
  QString codigo;
  SugereCodigoProduto("LOJA", codigo);
  EXPECT_EQ(codigo, "00001");
  produto("00127", 0);
  produto("00099", 0);
  produto("ABC9", 0);
  produto("12-3", 0);
  SugereCodigoProduto("LOJA", codigo);
  EXPECT_EQ(codigo, "00128");
  EXPECT_EQ(p.roteiro.alertas().mid(p.roteiro.alertas().size() - 4),
            (QStringList{"Tentando Sugerir Código", "", "Tentando Sugerir Código", ""}));

  p.executa("delete from formapag");
  p.executa(
      "insert into formapag (descricao,ativo,usarvenda) values ('DINHEIRO','S','T'),('VALE','','S'),"
      "('BOLETO','S','F')");
  // Each company's own row of a form, else the row of no company: FILIAL's
  // inactive CARTAO (registered first) is not LOJA's, nor is FILIAL's CREDIARIO.
  p.executa("insert into formapag (descricao,ativo,usarvenda,empresa) values ('CARTAO','N','S','FILIAL'),"
            "('CARTAO','S','S','LOJA'),('CREDIARIO','S','S','FILIAL')");
  EXPECT_TRUE(TestaFormaPagamento("DINHEIRO", "LOJA"));
  EXPECT_FALSE(TestaFormaPagamento("VALE", "LOJA"));
  EXPECT_FALSE(TestaFormaPagamento("BOLETO", "LOJA"));
  EXPECT_FALSE(TestaFormaPagamento("PIX", "LOJA"));
  EXPECT_TRUE(TestaFormaPagamento("CARTAO", "LOJA"));
  EXPECT_FALSE(TestaFormaPagamento("CARTAO", "FILIAL"));
  EXPECT_FALSE(TestaFormaPagamento("CREDIARIO", "LOJA"));
  EXPECT_TRUE(TestaFormaPagamento("CREDIARIO", "FILIAL"));
  EXPECT_EQ(textos(), (QStringList{"Ana Forma de pagamento [ VALE ] definida como inativa. Verifique !!!",
                                   "Ana Forma de pagamento [ BOLETO ] definida como não pode ser usado pra venda. "
                                   "Verifique !!!",
                                   "Ana Forma de pagamento [ PIX ] não encontrada. Verifique !!!",
                                   "Ana Forma de pagamento [ CARTAO ] definida como inativa. Verifique !!!",
                                   "Ana Forma de pagamento [ CREDIARIO ] não encontrada. Verifique !!!"}));

  GuardaGlobal forma(FormaPagamentoCliente);
  p.executa("insert into cliente (fantasia,formapagamento,preco) values ('MARIA','CARTAO','3')");
  CarregaPagamentoCliente("MARIA");
  EXPECT_EQ(FormaPagamentoCliente + "|" + ColunaPrecoAtual, "CARTAO|3");
  CarregaPagamentoCliente("NINGUEM");
  EXPECT_EQ(FormaPagamentoCliente + "|" + ColunaPrecoAtual, "|");
}

TEST_F(DiversosTest, CsrtServicoNaBahiaEListaDeVendedores) {
  GuardaGlobal nt(sefaznt005, false);
  QString id, csrt, validade, modelos = "x";
  LerCsrtEstado("ba", id, csrt, false, validade, modelos);
  EXPECT_EQ(id + "|" + csrt + "|" + validade + "|" + modelos, "||30/12/2025|x");
  QFile f(CaminhoPrograma("\\Schemas\\idcsrt\\listaestados.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[SP]\nidcsrt=9\n[BA]\nidcsrt=01\ncsrt=SEGREDO\nusarhashmod55=1\nusarhashmod65=true\n");
  f.close();
  sefaznt005 = true;
  LerCsrtEstado("ba", id, csrt, false, validade, modelos);
  EXPECT_EQ(id + "|" + csrt + "|" + validade + "|" + modelos, "01|SEGREDO|01/01/2019|x,55,65");

  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao,siglaestado) values ('LOJA','BA'),('SAMPA','SP')");
  produto("S", 0, "tipoproduto='Serviço'");
  p.executa("insert into estoque (empresa,codigo,tipoproduto) values ('SAMPA','S','Serviço')");
  p.executa("insert into vendadet (empresa,numero,codigo) values ('LOJA','VN-1','S'),('SAMPA','VN-1','S')");
  EXPECT_TRUE(TemServicoBahia("LOJA", "VN-1"));
  EXPECT_FALSE(TemServicoBahia("SAMPA", "VN-1"));
  // A company whose state is blank or a single letter of "BA" is not in Bahia.
  p.executa("insert into empresa (descricao,siglaestado) values ('SEMUF',''),('LETRA','A'),('MINUSC','ba ')");
  for (const char* e : {"SEMUF", "LETRA", "MINUSC"}) {
    p.executa(QString("insert into estoque (empresa,codigo,tipoproduto) values ('%1','S','Serviço')").arg(e));
    p.executa(QString("insert into vendadet (empresa,numero,codigo) values ('%1','VN-1','S')").arg(e));
  }
  EXPECT_FALSE(TemServicoBahia("SEMUF", "VN-1"));
  EXPECT_FALSE(TemServicoBahia("LETRA", "VN-1"));
  EXPECT_TRUE(TemServicoBahia("MINUSC", "VN-1"));

  p.executa("delete from revenda");
  p.executa("insert into vendedor (id_vendedor,nome) values (3,'joão da silva'),(4,'')");
  p.executa("insert into revenda (id_revenda,nome) values (3,'REVENDA NORTE')");
  const QString lista = NomeTabelaMaquina("ventp");
  p.amb.executaTmp("create table if not exists " + p.amb.bancoTmp() + "." + lista +
                   " (id varchar(10),nome varchar(60))");
  MontaListaVendedores(QString());
  EXPECT_EQ(p.amb.linhas("select concat(id,'=',nome) from " + p.amb.bancoTmp() + "." + lista),
            (QStringList{"3=Revenda Norte", "3=João da Silva"}));
}

TEST_F(DiversosTest, ItemVendidoVoltaEDevolucaoSaiComSeusItens) {
  produto("A", 10);
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','VN-1','A',2.555,'1')");
  p.executa("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','CP-1')");
  p.executa("insert into serievn (empresa,codigo,codigobarra,numero) values ('LOJA','A','S1','VN-1')");
  EstornaItemVendido("vendadet", valor("select recno from vendadet"));
  EXPECT_EQ(saldo("A"), "12.555");  // exactly what the sale took, not cut
  EXPECT_EQ(valor("select concat(codigobarra,'=',numero) from serie"), "S1=CP-1");
  EXPECT_EQ(valor("select count(*) from serievn"), "0");

  p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','DV-1','7')");
  p.executa(
      "insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','DV-1','A',3,'7'),"
      "('LOJA','DV-1','A',1,'7')");
  ExcluiDevolucaoVenda("DV-1", "LOJA", "VN-1");
  EXPECT_EQ(saldo("A"), "8.555");
  EXPECT_EQ(valor("select count(*) from venda where numero='DV-1'"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet where numero='DV-1'"), "0");
  EXPECT_EQ(p.amb.log().filter("Exclusão DV-1 Empresa:LOJA Exclusão Referente a Venda VN-1").size(), 1);
  // A return without items leaves its header.
  p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','DV-2','7')");
  ExcluiDevolucaoVenda("DV-2", "LOJA", "VN-1");
  EXPECT_EQ(valor("select count(*) from venda where numero='DV-2'"), "1");
}

// A customer return deleted whole (an exchange's, with its sale's undoing)
// takes the serials it brought in out of stock with its goods: left, they stayed
// on hand under a number no document held, to be sold again. One sold since
// keeps its entry record (its sale's undoing gives it back by it); another
// document's serial and another company's return of that number stay.
TEST_F(DiversosTest, DevolucaoExcluidaTiraSeusSeriais) {
  const QList<ExclusaoDevolucao> casos = exclusoesDaDevolucao(p.rede());
  produto("A", 10);
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"venda", "vendadet", "serie", "seriecp", "serievn"}) p.executa(QString("delete from ") + t);
    const QString dv = QString("DV-%1").arg(++n);
    p.executa(QString("insert into venda (empresa,numero,tipo) values ('LOJA','%1','7'),('FILIAL','%1','7')").arg(dv));
    p.executa(QString("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','%1','A',2,'7')").arg(dv));
    p.executa(QString("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','%1','A','S1'),"
                      "('LOJA','%1','A','S3'),('LOJA','CP-1','A','S2'),('FILIAL','%1','A','S4')")
                  .arg(dv));
    p.executa(QString("insert into serie (empresa,numero,codigo,codigobarra) values ('LOJA','%1','A','S1'),"
                      "('LOJA','CP-1','A','S2'),('FILIAL','%1','A','S4')")
                  .arg(dv));
    p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-5','A','S3')");
    c.exclui(dv);
    EXPECT_EQ(valor(QString("select count(*) from venda where empresa='LOJA' and numero='%1'").arg(dv)), "0");
    EXPECT_EQ(linhas("select concat(empresa,' ',codigobarra,' ',numero) from serie order by empresa,codigobarra"),
              (QStringList{"FILIAL S4 " + dv, "LOJA S2 CP-1"}));
    EXPECT_EQ(linhas("select concat(empresa,' ',codigobarra,' ',numero) from seriecp order by empresa,codigobarra"),
              (QStringList{"FILIAL S4 " + dv, "LOJA S2 CP-1", "LOJA S3 " + dv}));
  }
}

// A customer return deleted whole takes with it what its NF-e kept beside it:
// the documents it refers to (under its number and company) and its pickup
// and delivery places (under its header's row); another company's return of
// that number keeps its own.
TEST_F(DiversosTest, DevolucaoExcluidaLevaReferenciasELocaisDaNota) {
  const QList<ExclusaoDevolucao> casos = exclusoesDaDevolucao(p.rede());
  produto("A", 10);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const char* t : {"venda", "vendadet", "nfeconhecimento", "enderecodanfe"})
      p.executa(QString("delete from ") + t);
    p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','DV-1','7'),('FILIAL','DV-1','7')");
    p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo) values ('LOJA','DV-1','A',2,'7')");
    p.executa("insert into nfeconhecimento (numero,empresa,chvacesso) values ('DV-1','LOJA','K1'),('DV-1','FILIAL','K2')");
    p.executa("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,retiradaentrada) "
              "select 1,'cliente',recno,'venda',2 from venda");
    const QString filial = valor("select recno from venda where empresa='FILIAL'");
    c.exclui("DV-1");
    EXPECT_EQ(valor("select count(*) from venda where empresa='LOJA'"), "0");
    EXPECT_EQ(linhas("select concat(empresa,' ',chvacesso) from nfeconhecimento"), QStringList{"FILIAL K2"});
    EXPECT_EQ(linhas("select id_movimento from enderecodanfe"), QStringList{filial});
  }
}

// A cancelled note's items give back what their posting moved: in the stock
// company, in base units, the other way for an entry, nothing for a removed item.
TEST_F(DiversosTest, ItemVendidoDevolveOQueOLancamentoMoveu) {
  const struct {
    const char* caso;
    const char* tipo;
    const char* empresaBaixa;
    double qtde, relacionada;
    const char* saldos;  // LOJA|FILIAL after the giving back, both starting at 10
  } casos[] = {
      {"venda", "1", "", 2, 0, "12|10"},
      {"estoque de outra empresa", "1", "FILIAL", 2, 0, "10|12"},
      {"unidade relacionada", "1", "", 2, 12, "34|10"},
      {"devolução do cliente", "7", "", 2, 0, "8|10"},
      {"entrada interna", "4", "", 2, 0, "8|10"},
      {"compra de outra empresa", "2", "FILIAL", 3, 0, "10|7"},
      {"compra consignada em caixas", "F", "", 1, 6, "4|10"},
      {"ítem excluído", "R", "", 2, 0, "10|10"},
      {"orçamento", "3", "", 2, 0, "10|10"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p.executa("delete from estoque");
    p.executa("delete from vendadet");
    produto("A", 10);
    p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto) values "
              "('FILIAL','A','Produto A','UN',10,'Produto')");
    p.executa(QString("insert into vendadet (empresa,numero,codigo,qtde,tipo,empresabaixa,qtderelacionada) values "
                      "('LOJA','VN-1','A',%1,'%2','%3',%4)")
                  .arg(c.qtde)
                  .arg(c.tipo, c.empresaBaixa)
                  .arg(c.relacionada));
    EstornaItemVendido("vendadet", valor("select recno from vendadet"));
    EXPECT_EQ(saldo("A") + "|" + saldo("A", "FILIAL"), c.saldos);
  }
}

// Every road that undoes a stored sale item (the till's reversal, a cancelled
// note, a cancelled CF-e) gives its batch what the posting took, in the stocked
// units and the stock company, alongside the stock itself.
TEST_F(DiversosTest, DesfazerItemDevolveSeuLote) {
  const struct {
    const char* caso;
    const char* tipo;
    const char* lote;
    const char* empresaBaixa;
    double qtde, relacionada;
    const char* lotes;  // LOJA's L1|FILIAL's L1 after the undo, both starting at 10
  } casos[] = {
      {"venda", "1", "L1", "", 3, 0, "13|10"},
      {"caixas de 12", "1", "L1", "", 2, 12, "34|10"},
      {"estoque de outra empresa", "1", "L1", "FILIAL", 2, 0, "10|12"},
      {"devolução do cliente", "7", "L1", "", 2, 0, "8|10"},
      {"lote sem registro", "1", "L9", "", 3, 0, "10|10"},
      {"sem lote", "1", "", "", 3, 0, "10|10"},
  };
  const struct {
    const char* nome;
    std::function<void(const QString&)> desfaz;
  } caminhos[] = {
      {"estorno no caixa",
       [](const QString& recno) { ExcluiItemMovimento(SessaoCaixaDosGlobais(SessaoDoPrograma()), "vendadet", recno, QStringLiteral("N")); }},
      {"nota cancelada", [](const QString& recno) { EstornaItemVendido("vendadet", recno); }},
      {"CF-e cancelado", [](const QString&) { EstornaSaldoItem("vendadet", "VN-1", "LOJA", -1); }},
  };
  for (const auto& caminho : caminhos)
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(caminho.nome) + ": " + c.caso);
      for (const char* t : {"estoque", "vendadet", "validade"}) p.executa(QStringLiteral("delete from ") + t);
      produto("A", 10);
      p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo) values "
                "('FILIAL','A','Produto A','UN',10,'Produto','S')");
      p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','A','L1',10),('FILIAL','A','L1',10)");
      p.executa(QString("insert into vendadet (empresa,numero,codigo,qtde,tipo,empresabaixa,qtderelacionada,lote) "
                        "values ('LOJA','VN-1','A',%1,'%2','%3',%4,'%5')")
                    .arg(c.qtde)
                    .arg(c.tipo, c.empresaBaixa)
                    .arg(c.relacionada)
                    .arg(c.lote));
      caminho.desfaz(valor("select recno from vendadet"));
      EXPECT_EQ(linhas("select concat(cast(saldo as double)) from validade order by empresa<>'LOJA'").join(u'|'),
                QString::fromLatin1(c.lotes));
    }
}

// A customer return removed takes back what it brought in, where it went: its
// stock company, in base units, nothing for an item removed from it; a return
// without a company is only the one without a company.
TEST_F(DiversosTest, DevolucaoRemovidaTiraOQueTrouxe) {
  produto("A", 10);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto) values "
            "('FILIAL','A','Produto A','UN',10,'Produto')");
  const auto saldos = [&]() -> QString { return saldo("A") + "|" + saldo("A", "FILIAL"); };
  p.executa("insert into venda (empresa,numero,tipo) values ('LOJA','DV-1','7'),('FILIAL','DV-1','7')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo,empresabaixa,qtderelacionada) values "
            "('LOJA','DV-1','A',1,'7','',0),"         // the return's own company: 1
            "('LOJA','DV-1','A',2,'7','FILIAL',0),"   // into the other company's stock: 2 there
            "('LOJA','DV-1','A',1,'7','',6),"         // a box of 6: 6
            "('LOJA','DV-1','A',4,'R','',0),"         // removed: nothing
            "('FILIAL','DV-1','A',5,'7','',0)");      // the other company's return of that number
  ExcluiDevolucaoVenda("DV-1", "LOJA", "VN-1");
  EXPECT_EQ(saldos(), "3|8");
  EXPECT_EQ(linhas("select concat(empresa,':',qtde+0e0) from vendadet where numero='DV-1'"), QStringList{"FILIAL:5"});
  EXPECT_EQ(linhas("select empresa from venda where numero='DV-1'"), QStringList{"FILIAL"});

  // Without a company: the return and items without one; the companies' own stay.
  p.executa("insert into venda (empresa,numero,tipo) values (null,'DV-3','7'),('FILIAL','DV-3','7')");
  p.executa("insert into vendadet (empresa,numero,codigo,qtde,tipo,empresabaixa) values "
            "(null,'DV-3','A',2,'7','FILIAL'),('FILIAL','DV-3','A',1,'7','')");
  ExcluiDevolucaoVenda("DV-3", "", "VN-3");
  EXPECT_EQ(saldos(), "3|6");
  EXPECT_EQ(linhas("select concat(coalesce(empresa,'-'),':',qtde+0e0) from vendadet where numero='DV-3'"),
            QStringList{"FILIAL:1"});
  EXPECT_EQ(linhas("select coalesce(empresa,'-') from venda where numero='DV-3'"), QStringList{"FILIAL"});
  EXPECT_EQ(p.amb.log().filter("Exclusão DV-3 Exclusão Referente a Venda VN-3").size(), 1);
}

TEST_F(DiversosTest, SaldoDoHistorico) {
  produto("A", 0);
  p.executa("delete from dethst");
  p.executa("delete from movihst");
  p.executa(
      "insert into dethst (empresa,numero,codigo,tipo,qtde,unidade) values ('LOJA','VN-1','A','2',20,'UN'),"
      "('LOJA','VN-2','A','1',5,'UN'),('LOJA','VN-3','A','3',7,'UN')");

  p.executa(
      "insert into vendadet (empresa,numero,codigo,tipo,qtde,unidade,data) values ('LOJA','VN-9','A','1',1,'UN',"
      "'2026-01-01')");
  TContagemEstoque contagem(SessaoDoPrograma());
  contagem.Progresso.Texto = [](const QString&) {};
  ASSERT_TRUE(contagem.ExecutaCurta(true, false));
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from saldohst where codigo='A'"), "15");
  EXPECT_EQ(saldo("A"), "14");
}

}  // namespace
}  // namespace kvtest
