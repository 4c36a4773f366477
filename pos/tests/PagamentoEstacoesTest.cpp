// Two tills, "a0" and "12", on one shop database, paying what only one of them
// may pay: a service or production order captured at both, a quotation
// captured at both, one loyalty bonus, one customer's credit, one serial; and
// an order the office changed after a till captured it. The till that comes
// second is refused with a message naming what happened, and nothing of its
// payment is written.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QScopeGuard>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDialogo.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaCapturaOsRegras.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxCapturaProducaoRegras.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/CxGeralPagamentoOrcamento.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "pos/CxOrdemCapturadaRegras.h"
#include "pos/tests/PagamentoTeste.h"
#include "products/tests/CaixaProdutoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

namespace kvtest {
namespace {

struct VisaoEstacoes : VisaoCaixaMuda {};

class PagamentoEstacoesTest : public PagamentoTeste {
protected:
  void SetUp() override {
    PagamentoTeste::SetUp();
    for (const char* t : {"os", "osdet", "producao", "produtos", "venda", "vendadet", "serie", "seriecp", "serievn"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    produto("10", 50);
    produto("20", 50);
    estacoes = std::make_unique<DuasEstacoes>(p.amb);
    sa = estacoes->A.Sessao(sessao);
    sb = estacoes->B.Sessao(sessao);
    for (const SessaoCaixa* s : {&sa, &sb}) {
      ExecutaSql("delete from " + s->TabelaMaquina("itbalcao"), s->Local, false);
      ExecutaSql("delete from " + s->TabelaMaquina("cfbalcao"), s->Local, false);
      ExecutaSql("insert into " + s->TabelaMaquina("cfbalcao") + " (cliente,vendedor) values ('','')", s->Local, false);
    }
  }
  void TearDown() override {
    estacoes.reset();
    PagamentoTeste::TearDown();
  }

  // The workstation's session over the program's connections, where a sale
  // whose stock moves is posted (one workstation after the other).
  SessaoCaixa noPrograma(const SessaoCaixa& S) const {
    SessaoCaixa s = sessao;
    s.Maquina = S.Maquina;
    s.TabelaConfig = S.TabelaConfig;
    return s;
  }
  // The payment of the workstation's sale as F2 posts it: cash and a second
  // form, the instalments handed over.
  DadosFinalizacao pagamentoNa(const SessaoCaixa& S, const TVendaEmCurso& v, CapturaVenda captura,
                               const QString& painel, double dinheiro, double valor2 = 0,
                               const QString& forma2 = QString()) const {
    DadosFinalizacao d;
    d.Args = argumentos();
    d.Args.Sessao = S;
    d.Args.Cliente = v.Cliente;
    d.Args.Captura = captura;
    d.Args.NumeroPainel = painel;
    d.Args.NumeroDocumento = captura == CapturaVenda::OrdemServico ? v.NumeroCapturado : QString();
    d.Valores.Pagamento[1] = dinheiro;
    d.Valores.Pagamento[2] = valor2;
    d.Valores.Forma[2] = forma2;
    d.Valores.Contagem[2] = QStringLiteral("14/12/2026");
    const TotaisVenda t = SomaPagamento(S);
    const Cronograma c = MontaParcelas(S.Config, d.Valores, double(t.Total), t.Troca, QDate(2026, 12, 14),
                                       [&S](const QString& f) { return LeFormaPagamento(S, f); });
    d.Parcelas = c.Parcelas;
    d.Troco = c.Troco;
    d.Numero = NumeroDaVenda(d.Args);
    return d;
  }
  // "12" puts product 10 on its till (Prepara, in a related unit when asked);
  // before the payment "a0" changes 10's unit (its TXT import, or its product
  // register, while the product had no movement). A changed unit refuses the
  // sale whole: nothing written, no stock moved. The same unit in other case or
  // with blanks is no change, nor is a line in a related unit (it names that
  // unit, not the product's): the sale is stored, Gravada checking it.
  void unidadeMudadaNaOutraEstacao(const std::function<void(const SessaoCaixa&, bool)>& Prepara,
                                   const std::function<void()>& Gravada) {
    const SessaoCaixa b = noPrograma(sb);
    const QString antes = valor("select trim(unidade) from estoque where codigo='10' and empresa='LOJA'");
    ASSERT_FALSE(antes.isEmpty());
    struct Caso {
      QString nova;
      bool relacionada;
      bool recusa;
    } casos[] = {
        {"KG", false, true},
        {u' ' + antes.toLower() + u' ', false, false},
        {"KG", true, false},
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nova.toStdString() + (c.relacionada ? " relacionada" : ""));
      for (const char* t : {"venda", "vendadet", "caixa", "recpag"})
        p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("update estoque set unidade='" + antes + "',saldo=50 where codigo in ('10','20')");
      ExecutaSql("delete from " + b.TabelaMaquina("itbalcao"), b.Local, false);
      Prepara(b, c.relacionada);
      ASSERT_TRUE(ExecutaSql("update estoque set unidade='" + c.nova + "' where codigo='10' and empresa='LOJA'",
                             sa.Rede, false));
      TVendaEmCurso v;
      v.Cliente = QStringLiteral("CONSUMIDOR");
      const TotaisVenda t = SomaPagamento(b);
      DadosFinalizacao d = pagamentoNa(b, v, CapturaVenda::Nenhuma, QString(), double(t.Total - t.Troca));
      if (c.recusa) {
        EXPECT_EQ(recusado(v, d), "Ana, a unidade do produto [10 Produto 10] passou de [" + antes +
                                      "] para [KG] em outra estação; esta venda não foi gravada. Exclua o item e "
                                      "lance-o de novo !!!");
        EXPECT_EQ(valor("select count(*) from venda"), "0");
        EXPECT_EQ(valor("select count(*) from vendadet"), "0");
        EXPECT_EQ(saldo("10"), "50");
        EXPECT_EQ(saldo("20"), "50");
      } else {
        LancaVendaPaga(v, d);
        Gravada();
      }
    }
  }
  // The posting that must be refused: its message.
  QString recusado(TVendaEmCurso& v, DadosFinalizacao d) {
    try {
      LancaVendaPaga(v, d);
    } catch (const ERecusaLancamento& e) {
      return e.mensagem();
    }
    ADD_FAILURE() << "o pagamento de " << d.Args.Sessao.Maquina.toStdString() << " foi gravado";
    return {};
  }
  // The quotation OR-00000003/b1 of João for Total with the osdet rows Itens,
  // as "a0"'s capture list reads it.
  DocumentoOs orcamentoListado(double Total, const QString& Itens) const {
    p.executa(QStringLiteral("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,"
                             "tiposervico) values ('LOJA','OR-00000003/b1','b1','João','Bia','2026-12-10','3',%1,0,"
                             "'1')")
                  .arg(Total));
    p.executa("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo) values " + Itens);
    TZQuery lista(sa.Rede);
    AbreConsulta(&lista, sa.Rede, SqlListaOrcamentos("LOJA"));
    return LeDocumentoOs(lista);
  }
  // The first quotation of S's capture list captured into V at S's till.
  bool capturaListado(const SessaoCaixa& S, TVendaEmCurso& V) const {
    TZQuery lista(S.Rede);
    AbreConsulta(&lista, S.Rede, SqlListaOrcamentos("LOJA"));
    return CapturaOrcamento(S, V, LeDocumentoOs(lista), QStringLiteral("caixa"), nullptr, QStringLiteral("1"));
  }
  QStringList itensNa(const SessaoCaixa& S) const {
    QStringList l;
    TZQuery z(S.Local);
    AbreConsulta(&z, S.Local,
                 "select codigo,concat(cast(qtde as double)) from " + S.TabelaMaquina("itbalcao") + " order by recno");
    for (z.First(); !z.Eof(); z.Next()) l << z.Fields(0)->AsString() + u'|' + z.Fields(1)->AsString();
    return l;
  }
  // The till movements and receivables, document and amount, in their order.
  QStringList dinheiro() const {
    return linhas(
        "select concat('caixa ',documento,' ',cast(valor as double)) from caixa union all select "
        "concat('recpag ',documento,' ',cast(valorprevisto as double)) from recpag order by 1");
  }

  // Product 10 sold from FILIAL's stock, its sheet taking 0,5 of the raw
  // material E, the last 0,5 LOJA holds.
  void produtoDaFilialComFarinha() const {
    p.executa("delete from kitprima");
    p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
    p.executa("insert into estoque (codigo,descricao,empresa,saldo,precovenda) values "
              "('10','Produto 10','FILIAL',50,10),('E','Farinha','LOJA',0.5,1)");
    p.executa("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values ('LOJA','10','E',0.5,1)");
  }
  std::unique_ptr<DuasEstacoes> estacoes;
  SessaoCaixa sa, sb;
};

// ---- Captured orders ----------------------------------------------------------

class OrdemEstacoesTest : public PagamentoEstacoesTest {
protected:
  void SetUp() override {
    PagamentoEstacoesTest::SetUp();
    p.executa(
        "insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,tiposervico) "
        "values ('LOJA','OS-00000007/b1','b1','Maria','Bia','2026-12-10','0',20,0,'1')");
    p.executa(
        "insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo) values "
        "('LOJA','OS-00000007/b1','b1','10','Produto 10',2,10,20,'C')");
    p.executa(
        "insert into producao (empresa,numero,tipo,cliente,vendedor,data,total,descontototal) values "
        "('LOJA','OP-00000012/26','Z','Fábrica','Bia','2026-12-01',30,0)");
    p.executa(
        "insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
        "('LOJA','OP-00000012/26','20','Produto 20',3,10,30)");
  }
  // The service order captured at the workstation, as its window captures it.
  TVendaEmCurso capturaOs(const SessaoCaixa& S) {
    TZQuery os(S.Rede);
    AbreConsulta(&os, S.Rede, SqlListaOrdensServico("LOJA"));
    EXPECT_EQ(os.RecordCount(), 1);
    TVendaEmCurso v;
    EXPECT_TRUE(CapturaOrdemServico(S, v, LeDocumentoOs(os), nullptr, QStringLiteral("1")));
    return v;
  }
  // The production order captured at the workstation through its data module.
  TVendaEmCurso capturaOp(const SessaoCaixa& S) {
    TZQuery op(S.Rede);
    AbreConsulta(&op, S.Rede, SqlListaProducao("LOJA"));
    EXPECT_EQ(op.RecordCount(), 1);
    TVendaEmCurso v;
    VisaoEstacoes visao;
    TCaixaDb db(&visao, v, S);
    db.AbreItens();
    EXPECT_TRUE(CopiaOrdemProducao(db, v, LeOrdemProducao(op), QString()));
    return v;
  }
};

// Both tills captured the order; "12" is paid first: the order is closed, or
// drops from the list, and "a0" is refused.
TEST_F(OrdemEstacoesTest, OrdemCapturadaEmDoisCaixasEPagaSoUmaVez) {
  TVendaEmCurso va = capturaOs(sa), vb = capturaOs(sb);
  ASSERT_EQ(itensNa(sa), QStringList{"10|2"});
  ASSERT_EQ(itensNa(sb), QStringList{"10|2"});
  DadosFinalizacao db = pagamentoNa(sb, vb, CapturaVenda::OrdemServico, QString(), 20);
  LancaVendaPaga(vb, db);
  EXPECT_EQ(valor("select situacao from os"), "OK");
  const QStringList pago = dinheiro();
  EXPECT_EQ(pago, (QStringList{"caixa OS-00000007/b1-F01 20", "recpag OS-00000007/b1-F01 20"}));
  // What follows "a0"'s capture, late: the receivables of the paid order stay.
  AposCapturaOrdemServico(sa, va);
  EXPECT_EQ(recusado(va, pagamentoNa(sa, va, CapturaVenda::OrdemServico, QString(), 20)),
            "Ana, a ordem [OS-00000007/b1] já foi paga em outro caixa; este pagamento não foi gravado. Exclua os itens "
            "da ordem !!!");
  EXPECT_EQ(dinheiro(), pago);
}

// "a0" pays the order with the detailed payment; while its terms window is
// open, "12" pays the order too: "12" is refused, for the order left with the
// part of "a0"'s payment committed before the terms. One payment of it stands.
TEST_F(OrdemEstacoesTest, OrdemPagaComPagamentoDetalhadoSaiAntesDosPrazos) {
  TVendaEmCurso va = capturaOs(sa), vb = capturaOs(sb);
  DadosFinalizacao da = pagamentoNa(sa, va, CapturaVenda::OrdemServico, QString(), 20);
  da.Detalhado = true;
  QString recusa;
  da.PagamentoDetalhado = [&](const QString& n) {
    recusa = recusado(vb, pagamentoNa(sb, vb, CapturaVenda::OrdemServico, QString(), 20));
    // The terms window's posting of "a0".
    estacoes->A.executa("insert into recpag (documento,empresa,cliente,tipo,formapagamento,valorprevisto) values ('" +
                        n + "-F01','LOJA','Maria','4','DINHEIRO',20)");
    return true;
  };
  EXPECT_NO_THROW(LancaVendaPaga(va, da));
  EXPECT_EQ(recusa,
            "Ana, a ordem [OS-00000007/b1] já foi paga em outro caixa; este pagamento não foi gravado. Exclua os itens "
            "da ordem !!!");
  EXPECT_EQ(valor("select situacao from os"), "OK");
  EXPECT_EQ(dinheiro(), QStringList{"recpag OS-00000007/b1-F01 20"});
}

// The same with the production order, whose payment only leaves its number on
// the till movements and receivables: paid in cash while the till sends no cash
// to the receivables, it drops from the list all the same.
TEST_F(OrdemEstacoesTest, OrdemDeProducaoCapturadaEmDoisCaixasEPagaSoUmaVez) {
  for (const bool avista : {true, false}) {
    SCOPED_TRACE(avista ? "à vista nas contas" : "à vista só no caixa");
    p.executa("delete from caixa");
    p.executa("delete from recpag");
    for (const SessaoCaixa* s : {&sa, &sb}) ExecutaSql("delete from " + s->TabelaMaquina("itbalcao"), s->Local, false);
    TVendaEmCurso va = capturaOp(sa), vb = capturaOp(sb);
    DadosFinalizacao db = pagamentoNa(sb, vb, CapturaVenda::OrdemProducao, "OP-00000012/26", 30);
    db.Args.EnviarPagamentosAvista = avista;
    LancaVendaPaga(vb, db);
    const QStringList pago = dinheiro();
    EXPECT_EQ(pago.size(), avista ? 2 : 1) << pago.join(" / ").toStdString();
    EXPECT_EQ(ContaDocumentos(SqlListaProducao("LOJA"), sa.Rede), 0);
    DadosFinalizacao da = pagamentoNa(sa, va, CapturaVenda::OrdemProducao, "OP-00000012/26", 30);
    da.Args.EnviarPagamentosAvista = avista;
    EXPECT_EQ(recusado(va, da),
              "Ana, a ordem de produção [OP-00000012/26] já foi paga em outro caixa; este pagamento não foi gravado. "
              "Exclua os itens da ordem !!!");
    EXPECT_EQ(dinheiro(), pago);
  }
}

// An item added to the order at the office after the till captured it: the
// till does not take the 20,00 it read for the whole; the order stays open,
// and captured again it is paid for what it holds now.
TEST_F(OrdemEstacoesTest, OrdemAlteradaDepoisDaCapturaRecusaOValorLido) {
  TVendaEmCurso va = capturaOs(sa);
  estacoes->B.executa(
      "insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo) values "
      "('LOJA','OS-00000007/b1','b1','20','Produto 20',1,4,4,'C')");
  estacoes->B.executa("update os set total=24 where numero='OS-00000007/b1'");
  EXPECT_EQ(recusado(va, pagamentoNa(sa, va, CapturaVenda::OrdemServico, QString(), 20)),
            "Ana, a ordem [OS-00000007/b1] foi alterada depois de capturada: o seu valor agora é de [24,00]; este "
            "pagamento não foi gravado. Exclua os itens e capture a ordem de novo !!!");
  EXPECT_EQ(valor("select coalesce(situacao,'') from os"), "");
  EXPECT_TRUE(dinheiro().isEmpty());
  ExecutaSql("delete from " + sa.TabelaMaquina("itbalcao"), sa.Local, false);
  va = capturaOs(sa);
  DadosFinalizacao da = pagamentoNa(sa, va, CapturaVenda::OrdemServico, QString(), 24);
  LancaVendaPaga(va, da);
  EXPECT_EQ(valor("select situacao from os"), "OK");
}

// The order's client or seller changed at the office after the till captured
// it: the sale carries the client and seller "a0" copied, not the order's now,
// so it is refused and the order stays open (a service order not closed, a
// production order still in the list).
TEST_F(OrdemEstacoesTest, OrdemComClienteOuVendedorMudadoDepoisDaCapturaERecusada) {
  const struct {
    const char* Tabela;
    const char* Numero;
    CapturaVenda Captura;
    const char* Nome;
    int Total;
    const char* Cliente;  // as the fixture stores it
  } ordens[] = {{"os", "OS-00000007/b1", CapturaVenda::OrdemServico, "ordem", 20, "Maria"},
                {"producao", "OP-00000012/26", CapturaVenda::OrdemProducao, "ordem de produção", 30, "Fábrica"}};
  for (const auto& o : ordens)
    for (const char* mudanca : {"cliente='José'", "vendedor='Caio'"}) {
      const QString tabela = QString::fromLatin1(o.Tabela), numero = QString::fromLatin1(o.Numero);
      SCOPED_TRACE(tabela.toStdString() + ": " + mudanca);
      const QString onde = " where numero='" + numero + "'";
      ExecutaSql("delete from " + sa.TabelaMaquina("itbalcao"), sa.Local, false);
      const bool os = tabela == u"os";
      TVendaEmCurso va = os ? capturaOs(sa) : capturaOp(sa);
      estacoes->B.executa("update " + tabela + " set " + QString::fromUtf8(mudanca) + onde);
      EXPECT_EQ(recusado(va, pagamentoNa(sa, va, o.Captura, os ? QString() : numero, o.Total)),
                "Ana, a " + QString::fromUtf8(o.Nome) + " [" + numero +
                    "] foi alterada depois de capturada: o seu valor agora é de [" + QString::number(o.Total) +
                    ",00]; este pagamento não foi gravado. Exclua os itens e capture a ordem de novo !!!");
      EXPECT_TRUE(dinheiro().isEmpty());
      if (os) EXPECT_EQ(valor("select coalesce(situacao,'') from os"), "");
      else EXPECT_EQ(ContaDocumentos(SqlListaProducao("LOJA"), sa.Rede), 1);
      p.executa("update " + tabela + " set cliente='" + QString::fromUtf8(o.Cliente) + "',vendedor='Bia'" + onde);
    }
}

// A captured order paid with the loyalty bonus spends it as a sale does, and
// the order records what it gave.
TEST_F(OrdemEstacoesTest, OrdemPagaComBonusGastaOBonus) {
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('FIDELIDADE','S','S',0,0)");
  p.executa(
      "insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado) values "
      "('Maria',50,0,'2026-12-01'),('Fábrica',50,0,'2026-12-01')");
  sa.Config.formapagamentofidelidade = QStringLiteral("FIDELIDADE");
  TVendaEmCurso vs = capturaOs(sa);
  DadosFinalizacao ds = pagamentoNa(sa, vs, CapturaVenda::OrdemServico, QString(), 5, 15, QStringLiteral("FIDELIDADE"));
  LancaVendaPaga(vs, ds);
  ExecutaSql("delete from " + sa.TabelaMaquina("itbalcao"), sa.Local, false);
  TVendaEmCurso vp = capturaOp(sa);
  DadosFinalizacao dp =
      pagamentoNa(sa, vp, CapturaVenda::OrdemProducao, "OP-00000012/26", 0, 30, QStringLiteral("FIDELIDADE"));
  LancaVendaPaga(vp, dp);
  EXPECT_EQ(linhas("select concat(fantasia,'|',cast(valorutilizado as double)) from clientefidelidade order by 1"),
            (QStringList{"Fábrica|30", "Maria|15"}));
  EXPECT_EQ(valor("select concat(cast(valorfidelidade as double)) from os"), "15");
  EXPECT_EQ(valor("select concat(cast(valorfidelidade as double)) from producao"), "30");
}

// "a0" pays the production order with the detailed payment: 10,00 of the
// customer's loyalty bonus, 10,00 of goods given back (product 10) and 10,00
// cash. While its terms window is open "12" pays the order (in cash, or with
// 20,00 of the same customer's bonus): "a0"'s terms are refused and nothing is
// paid at "a0". What its part before the terms took from the customer is
// undone: the bonus it spent comes back (not that "12" spent), the goods given
// back leave the stock with their return and its till row; "12"'s payment stays.
TEST_F(OrdemEstacoesTest, OrdemDeProducaoPagaEmOutroCaixaDuranteOsPrazosDesfazOQueOClienteDeu) {
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('FIDELIDADE','S','S',0,0)");
  const SessaoCaixa a = noPrograma(sa);
  const struct {
    const char* Nome;
    double Bonus12;  // what "12" pays with the bonus (the rest in cash)
    const char* BonusDepois;
  } casos[] = {{"12 paga em dinheiro", 0, "0"}, {"12 paga com bônus", 20, "20"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    for (const char* t : {"caixa", "recpag", "clientefidelidade", "venda", "vendadet"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("update producao set valorfidelidade=null");
    p.executa("update estoque set saldo=50 where codigo='10'");
    p.executa("insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado) values "
              "('Fábrica',50,0,'2026-12-01')");
    for (const SessaoCaixa* s : {&a, static_cast<const SessaoCaixa*>(&sb)})
      ExecutaSql("delete from " + s->TabelaMaquina("itbalcao"), s->Local, false);
    SessaoCaixa ca = a, cb = sb;
    ca.Config.formapagamentofidelidade = cb.Config.formapagamentofidelidade = QStringLiteral("FIDELIDADE");
    TVendaEmCurso va = capturaOp(ca), vb = capturaOp(cb);
    // The goods the customer gives back at "a0".
    vende(ca, "10", 1);
    ExecutaSql("update " + ca.TabelaMaquina("itbalcao") + " set tipo='D' where codigo='10'", ca.Local, false);
    DadosFinalizacao da =
        pagamentoNa(ca, va, CapturaVenda::OrdemProducao, "OP-00000012/26", 10, 10, QStringLiteral("FIDELIDADE"));
    da.Detalhado = true;
    QString recusa;
    da.PagamentoDetalhado = [&](const QString& n) {
      // Stored before the terms: the bonus spent and the goods back in stock.
      EXPECT_EQ(valor("select concat(cast(valorutilizado as double)) from clientefidelidade"), "10");
      EXPECT_EQ(valor("select concat(cast(saldo as double)) from estoque where codigo='10'"), "51");
      DadosFinalizacao db = c.Bonus12 > 0 ? pagamentoNa(cb, vb, CapturaVenda::OrdemProducao, "OP-00000012/26",
                                                        30 - c.Bonus12, c.Bonus12, QStringLiteral("FIDELIDADE"))
                                          : pagamentoNa(cb, vb, CapturaVenda::OrdemProducao, "OP-00000012/26", 30);
      LancaVendaPaga(vb, db);
      // The terms window refuses its posting and tells it.
      recusa = RecusaPrazosDoCaixa(ca, ca.Rede, n, RecnoDocumentoDoCaixa(ca, n));
      return false;
    };
    LancaVendaPaga(va, da);
    EXPECT_TRUE(da.SemPrazos);
    EXPECT_EQ(recusa, "Ana, a ordem de produção [OP-00000012/26] já foi paga em outro caixa; os prazos deste pagamento "
                      "não foram lançados !!!");
    EXPECT_EQ(valor("select concat(cast(valorutilizado as double)) from clientefidelidade"), c.BonusDepois);
    EXPECT_EQ(valor("select concat(cast(coalesce(valorfidelidade,0) as double)) from producao"), c.BonusDepois);
    EXPECT_EQ(valor("select concat(cast(saldo as double)) from estoque where codigo='10'"), "50");
    EXPECT_EQ(valor("select count(*) from venda"), "0");
    EXPECT_EQ(valor("select count(*) from vendadet"), "0");
    // Only "12"'s payment is left on the till movements and receivables.
    for (const QString& l : dinheiro()) EXPECT_TRUE(l.contains("OP-00000012/26")) << l.toStdString();
  }
}

// The same with the service order, deleted at the office while "a0"'s terms
// window is open: the goods given back at "a0" (product 20, 10,00 against the
// order's 20,00) leave the stock again with their return and its till row.
TEST_F(OrdemEstacoesTest, OrdemDeServicoExcluidaDuranteOsPrazosDesfazATroca) {
  const SessaoCaixa a = noPrograma(sa);
  ExecutaSql("delete from " + a.TabelaMaquina("itbalcao"), a.Local, false);
  TVendaEmCurso va = capturaOs(a);
  vende(a, "20", 1);
  ExecutaSql("update " + a.TabelaMaquina("itbalcao") + " set tipo='D' where codigo='20'", a.Local, false);
  DadosFinalizacao da = pagamentoNa(a, va, CapturaVenda::OrdemServico, QString(), 10);
  da.Detalhado = true;
  QString recusa;
  da.PagamentoDetalhado = [&](const QString& n) {
    EXPECT_EQ(valor("select count(*) from venda where tipo='7'"), "1");
    const qint64 recno = RecnoDocumentoDoCaixa(a, n);
    estacoes->B.executa("delete from osdet");
    estacoes->B.executa("delete from os");
    recusa = RecusaPrazosDoCaixa(a, a.Rede, n, recno);
    return false;
  };
  LancaVendaPaga(va, da);
  EXPECT_EQ(recusa, "Ana, o documento [OS-00000007/b1] foi excluído em outra estação; os prazos deste pagamento não "
                    "foram lançados !!!");
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from estoque where codigo='20' and empresa='LOJA'"), "50");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor("select count(*) from vendadet"), "0");
  EXPECT_TRUE(dinheiro().isEmpty()) << dinheiro().join(" / ").toStdString();
}

// "a0" pays the captured order and is stopped right after the payment commits,
// before its till is cleared (the program killed): paid whole, or with the
// detailed payment's terms still to come. Started again, the till finds the
// order its work rows' mark names closed, or paid, and clears them as it does
// those of a stored sale: they are not offered again, to be refused as an
// order "paid at another till". No sale was written, so the workstation's last
// sale stays the one before. A mark naming an order still open leaves them.
TEST_F(OrdemEstacoesTest, OrdemPagaAntesDeUmaQuedaNaoVoltaAoCaixa) {
  const struct {
    const char* Nome;
    bool Producao;
    bool Detalhado;
  } casos[] = {{"ordem de serviço", false, false},
               {"ordem de serviço com pagamento detalhado", false, true},
               {"ordem de produção", true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    for (const char* t : {"caixa", "recpag", "venda", "vendadet"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("update os set situacao=null");
    ExecutaSql("delete from " + sa.TabelaMaquina("itbalcao"), sa.Local, false);
    ExecutaSql("update " + sa.TabelaConfig + " set ultimavenda='VN-00000001/a0'", sa.Local, false);
    const QString ordem = c.Producao ? "OP-00000012/26" : "OS-00000007/b1";
    const auto marca = [&](const QString& n) {
      ExecutaSql("update " + sa.TabelaMaquina("cfbalcao") + " set Numero='" + n + "'", sa.Local, false);
    };
    const auto marcada = [&] {
      TZQuery z(sa.Local);
      AbreConsulta(&z, sa.Local, "select coalesce(Numero,'') from " + sa.TabelaMaquina("cfbalcao"));
      return z.Fields(0)->AsString().trimmed();
    };
    TVendaEmCurso v = c.Producao ? capturaOp(sa) : capturaOs(sa);
    const QStringList itens = itensNa(sa);
    ASSERT_FALSE(itens.isEmpty());
    // Stopped before the commit: the order is still open, its rows stay.
    marca(ordem);
    EXPECT_FALSE(LimpaVendaJaGravada(sa, v));
    EXPECT_EQ(itensNa(sa), itens);
    EXPECT_EQ(marcada(), "");
    DadosFinalizacao d = c.Producao ? pagamentoNa(sa, v, CapturaVenda::OrdemProducao, ordem, 30)
                                    : pagamentoNa(sa, v, CapturaVenda::OrdemServico, QString(), 20);
    if (c.Detalhado) {
      d.Detalhado = true;
      d.PagamentoDetalhado = [](const QString&) -> bool { throw std::runtime_error("queda"); };
      EXPECT_ANY_THROW(LancaVendaPaga(v, d));
    } else {
      LancaVendaPaga(v, d);
    }
    EXPECT_EQ(marcada(), ordem);
    TVendaEmCurso depois;
    EXPECT_TRUE(LimpaVendaJaGravada(sa, depois));
    EXPECT_EQ(itensNa(sa), QStringList());
    EXPECT_EQ(marcada(), "");
    TZQuery u(sa.Local);
    AbreConsulta(&u, sa.Local, "select ultimavenda from " + sa.TabelaConfig);
    EXPECT_EQ(u.Fields(0)->AsString(), "VN-00000001/a0");
  }
}

// ---- A counter note captured at a till ---------------------------------------

// Counter "12" sent note OR-00000001/12 (product 10, 2 x 10,00) and till "a0"
// captured it; then the counter does one thing to it before "a0" is paid.
// Taken back and sent again (a new header row, one more item), an item added,
// or its client or payment changed, the note "a0" charges 20,00 for is not the
// note there: "a0" is refused and the
// note stays as the counter left it. Paid at another till first: refused too.
// Left alone: "a0"'s payment closes it.
TEST_F(PagamentoEstacoesTest, NotaDeBalcaoMudadaDepoisDaCapturaNaoEFechada) {
  const QString numero = QStringLiteral("OR-00000001/12");
  const auto envia = [this, &numero](const QString& Total, const QString& Itens) {
    estacoes->B.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total,tipopreco,forma2,"
                        "pagamento2) values ('" + numero + "','CONSUMIDOR','Bia','LOJA','12'," + Total +
                        ",'1','CARTAO'," + Total + ")");
    estacoes->B.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values " +
                        Itens);
  };
  const QString dez = "('" + numero + "','LOJA','10','Produto 10',2,10,20,'C')";
  const QString vinte = "('" + numero + "','LOJA','20','Produto 20',1,10,10,'C')";
  const QString alterada = "Ana, a nota de balcão [" + numero +
                           "] foi alterada depois de capturada; esta venda não foi gravada. Exclua os itens da nota e "
                           "capture de novo o que falta vender !!!";
  struct Caso {
    const char* nome;
    std::function<void()> balcao;  // what "12" does after the capture
    QString recusa;                // empty: "a0" is paid
    QStringList notaDepois;        // the note's items left, code and quantity
  };
  const Caso casos[] = {
      {"enviada de novo",
       [&] {
         estacoes->B.executa("delete from transito where numero='" + numero + "'");
         estacoes->B.executa("delete from ittrans where numero='" + numero + "'");
         envia("30", dez + ',' + vinte);
       },
       alterada,
       {"10|2", "20|1"}},
      {"item acrescentado",
       [&] {
         estacoes->B.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) "
                             "values " +
                             vinte);
       },
       alterada,
       {"10|2", "20|1"}},
      // The header alone changed: the sale carries the client, seller and
      // payment "a0" copied, not those the note holds now.
      {"cliente mudado",
       [&] { estacoes->B.executa("update transito set cliente='JOSE' where numero='" + numero + "'"); },
       alterada,
       {"10|2"}},
      {"forma de pagamento mudada",
       [&] { estacoes->B.executa("update transito set forma2='DINHEIRO' where numero='" + numero + "'"); },
       alterada,
       {"10|2"}},
      {"paga em outro caixa",
       [&] {
         estacoes->B.executa("delete from transito where numero='" + numero + "'");
         estacoes->B.executa("delete from ittrans where numero='" + numero + "'");
       },
       "Ana, a nota de balcão [" + numero +
           "] já foi paga em outro caixa; esta venda não foi gravada. Exclua os itens da nota e capture de novo o "
           "que falta vender !!!",
       {}},
      {"sem mudança", [] {}, QString(), {}},
  };
  const SessaoCaixa a = noPrograma(sa);
  // With the detailed payment too: the note is closed in the part that commits
  // before the terms window, so a changed note stores nothing.
  for (const bool detalhado : {false, true})
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + (detalhado ? " (pagamento detalhado)" : ""));
    for (const char* t : {"transito", "ittrans", "venda", "vendadet", "caixa", "recpag"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    ExecutaSql("delete from " + a.TabelaMaquina("itbalcao"), a.Local, false);
    envia("20", dez);
    TVendaEmCurso v;
    {
      VisaoEstacoes visao;
      TCaixaDb db(&visao, v, a);
      db.AbreItens();
      TZQuery lista(a.Rede);
      AbreConsulta(&lista, a.Rede, SqlListaNotasBalcao("LOJA"));
      ASSERT_TRUE(CopiaNotaBalcao(db, v, lista, QString()));
    }
    ASSERT_EQ(itensNa(a), QStringList{"10|2"});
    c.balcao();
    DadosFinalizacao d = pagamentoNa(a, v, CapturaVenda::NotaBalcao, numero, 20);
    bool prazos = false;
    if (detalhado) {
      d.Detalhado = true;
      d.PagamentoDetalhado = [&prazos](const QString&) { return prazos = true; };
    }
    if (c.recusa.isEmpty()) {
      LancaVendaPaga(v, d);
      EXPECT_EQ(valor("select count(*) from venda"), "1");
    } else {
      EXPECT_EQ(recusado(v, d), c.recusa);
      EXPECT_EQ(valor("select count(*) from venda"), "0");
      EXPECT_TRUE(dinheiro().isEmpty());
      EXPECT_FALSE(prazos);
    }
    EXPECT_EQ(linhas("select concat(codigo,'|',cast(qtde as double)) from ittrans order by codigo"), c.notaDepois);
    EXPECT_EQ(valor("select count(*) from transito"), c.notaDepois.isEmpty() ? "0" : "1");
  }
}

// ---- A quotation captured at two tills -------------------------------------


// "12" takes the quotation while "a0" is copying it (at "a0"'s first notice,
// its item not registered): only "12" holds its items; "a0"'s till is left as
// it was and told. The item no till could take stays with the quotation.
TEST_F(PagamentoEstacoesTest, OrcamentoCapturadoEmDoisCaixasVaiParaUmSo) {
  const DocumentoOs orcamento = orcamentoListado(25, "('LOJA','OR-00000003/b1','b1','99','Produto 99',1,5,5,'C'),"
                                                    "('LOJA','OR-00000003/b1','b1','10','Produto 10',2,10,20,'C')");
  ASSERT_TRUE(orcamento.Existe());
  const kv::ApresentadorMensagem roteiro = kv::apresentadorMensagem();
  bool levou = false;
  kv::defineApresentadorMensagem([&](const kv::PedidoMensagem& m) {
    const QString r = roteiro(m);
    if (!levou) {
      levou = true;
      TVendaEmCurso vb;
      EXPECT_TRUE(CapturaOrcamento(sb, vb, orcamento, QStringLiteral("caixa"), nullptr, QStringLiteral("1")));
    }
    return r;
  });
  TVendaEmCurso va;
  va.Cliente = QStringLiteral("CONSUMIDOR");
  const bool capturou = CapturaOrcamento(sa, va, orcamento, QStringLiteral("caixa"), nullptr, QStringLiteral("1"));
  kv::defineApresentadorMensagem(roteiro);
  EXPECT_FALSE(capturou);
  EXPECT_EQ(itensNa(sb), QStringList{"10|2"});
  EXPECT_EQ(itensNa(sa), QStringList());
  EXPECT_EQ(va.NumeroCapturado, QString());
  EXPECT_EQ(va.Cliente, "CONSUMIDOR");
  EXPECT_EQ(textos().last(),
            "Ana, o orçamento [OR-00000003/b1] já foi capturado em outro caixa; nenhum item dele foi "
            "lançado aqui !!!");
  EXPECT_EQ(linhas("select codigo from osdet"), QStringList{"99"});
  EXPECT_EQ(valor("select count(*) from os"), "1");
}

// The office changes the quotation while "a0" captures it (a line's quantity
// while the items are copied, a line added, or its total and discount after the
// list showed them): "a0" takes nothing, is told, and the quotation stays as the
// office left it.
TEST_F(PagamentoEstacoesTest, OrcamentoAlteradoNoEscritorioDuranteACapturaFica) {
  const struct {
    const char* Caso;
    const char* Escritorio;
    bool AntesDaCaptura;  // written once the list is read, before the capture starts
  } casos[] = {
      {"quantidade mudada", "update osdet set qtde=3,total=30 where codigo='10'", false},
      {"linha incluída",
       "insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo) values "
       "('LOJA','OR-00000003/b1','b1','10','Produto 10',1,10,10,'C')",
       false},
      {"desconto mudado depois da lista", "update os set descontototal=5,total=15", true},
      // The client, seller and price table the till would sell to and with.
      {"cliente mudado depois da lista", "update os set cliente='Maria'", true},
      {"vendedor mudado depois da lista", "update os set vendedor='Zé'", true},
      {"tabela de preço mudada depois da lista", "update os set tiposervico='2'", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    p.executa("delete from os");
    p.executa("delete from osdet");
    ExecutaSql("delete from " + sa.TabelaMaquina("itbalcao"), sa.Local, false);
    p.roteiro.limpa();
    const DocumentoOs orcamento = orcamentoListado(20, "('LOJA','OR-00000003/b1','b1','10','Produto 10',2,10,20,'C')");
    ASSERT_TRUE(orcamento.Existe());
    if (c.AntesDaCaptura) estacoes->B.executa(c.Escritorio);
    // Else once the items are copied, just before the posting takes the quotation.
    const AntesDoComando entre(
        [&](const QString& Sql) {
          return !c.AntesDaCaptura && Sql.contains("from os where recno") && Sql.contains("for update");
        },
        [&] { estacoes->B.executa(c.Escritorio); });
    TVendaEmCurso va;
    va.Cliente = QStringLiteral("CONSUMIDOR");
    EXPECT_FALSE(CapturaOrcamento(sa, va, orcamento, QStringLiteral("caixa"), nullptr, QStringLiteral("1")));
    EXPECT_EQ(entre.disparou(), !c.AntesDaCaptura);
    EXPECT_EQ(itensNa(sa), QStringList());
    EXPECT_EQ(va.Cliente, "CONSUMIDOR");
    EXPECT_TRUE(textos().contains(
        "Ana, o orçamento [OR-00000003/b1] foi alterado em outra estação; nenhum item dele foi lançado aqui, "
        "capture-o de novo !!!"));
    EXPECT_EQ(valor("select count(*) from os"), "1");
    EXPECT_NE(valor("select count(*) from osdet"), "0");
  }
}

// "a0" captures a quotation whose line of product 30 it cannot take (none in
// stock): the line stays with the quotation, and "12" (the office) changes it to
// 3 units. "a0" then stores the sale as the quotation again (F3 on the payment
// screen): the quotation holds "a0"'s line and line 30 as "12" left it, its total
// both, and once the stock comes "12" captures both lines, where line 30 was
// deleted with the old quotation and the total was "a0"'s lines alone.
TEST_F(PagamentoEstacoesTest, OrcamentoGravadoDeNovoGuardaALinhaQueOCaixaNaoLevou) {
  produto("30", 0);
  const DocumentoOs orcamento = orcamentoListado(25, "('LOJA','OR-00000003/b1','b1','30','Produto 30',1,5,5,'C'),"
                                                    "('LOJA','OR-00000003/b1','b1','10','Produto 10',2,10,20,'C')");
  ASSERT_TRUE(orcamento.Existe());
  TVendaEmCurso va;
  ASSERT_TRUE(CapturaOrcamento(sa, va, orcamento, QStringLiteral("caixa"), nullptr, QStringLiteral("1")));
  ASSERT_EQ(itensNa(sa), QStringList{"10|2"});
  ASSERT_EQ(linhas("select codigo from osdet"), QStringList{"30"});
  estacoes->B.executa("update osdet set qtde=3,total=15 where codigo='30'");
  p.executa("insert into vendedor (empresa,nome,percentual) values ('LOJA','Bia',10)");
  DadosOrcamento d;
  d.Cliente = va.Cliente;
  d.Vendedor = va.Vendedor;
  d.NumeroDocumento = va.NumeroCapturado;
  d.DataCaptura = QStringLiteral("10/12/2026");
  EXPECT_EQ(GravaOrcamento(sa, d), "OR-00000003/b1");
  EXPECT_EQ(linhas("select concat(numero,'|',maquina,'|',codigo,'|',cast(qtde as double),'|',cast(total as double)) "
                   "from osdet order by codigo"),
            (QStringList{"OR-00000003/b1|a0|10|2|20", "OR-00000003/b1|a0|30|3|15"}));
  EXPECT_EQ(linhas("select concat(numero,'|',maquina,'|',cliente,'|',cast(total as double),'|',"
                   "date_format(data,'%d/%m/%Y')) from os"),
            QStringList{"OR-00000003/b1|a0|João|35|10/12/2026"});
  // The seller's 10% on the stored total, the kept line's 15,00 in it.
  EXPECT_EQ(valor("select concat(cast(comissao as double),'|',cast(vlcomissao as double)) from os"), "10|3.5");
  // Captured again with the stock come: both lines, and the quotation is gone.
  p.executa("update estoque set saldo=10 where codigo='30'");
  TVendaEmCurso vb;
  EXPECT_TRUE(capturaListado(sb, vb));
  EXPECT_EQ(itensNa(sb), (QStringList{"30|3", "10|2"}));
  EXPECT_EQ(valor("select count(*) from os") + "|" + valor("select count(*) from osdet"), "0|0");
}

// "a0" captures a quotation, taking it out of the queue whole or leaving a
// line it cannot take (product 30, none in stock), and stores the sale as the
// quotation again: it takes a new row under its number, and the pickup and
// delivery places its note kept under the row it stood in go on with it;
// another table's place of that row stays, and so do the documents its note
// refers to (under its number).
TEST_F(PagamentoEstacoesTest, OrcamentoGravadoDeNovoLevaOsLocaisDaNota) {
  produto("30", 0);
  for (const char* itens : {"('LOJA','OR-00000003/b1','b1','10','Produto 10',2,10,20,'C')",
                            "('LOJA','OR-00000003/b1','b1','30','Produto 30',1,5,5,'C'),"
                            "('LOJA','OR-00000003/b1','b1','10','Produto 10',2,10,20,'C')"}) {
    SCOPED_TRACE(itens);
    for (const char* t : {"os", "osdet", "nfeconhecimento", "enderecodanfe"}) p.executa(QString("delete from ") + t);
    ExecutaSql("delete from " + sa.TabelaMaquina("itbalcao"), sa.Local, false);
    const DocumentoOs orcamento = orcamentoListado(25, QString::fromLatin1(itens));
    const QString antigo = valor("select recno from os");
    p.executa("insert into nfeconhecimento (numero,empresa,chvacesso) values ('OR-00000003/b1','LOJA','K1')");
    p.executa(QStringLiteral("insert into enderecodanfe (id_clifor,tabelacadastro,id_movimento,tabelamov,"
                             "retiradaentrada) values (1,'cliente',%1,'os',1),(2,'cliente',%1,'os',2),"
                             "(3,'cliente',%1,'venda',2)")
                  .arg(antigo));
    TVendaEmCurso va;
    ASSERT_TRUE(CapturaOrcamento(sa, va, orcamento, QStringLiteral("caixa"), nullptr, QStringLiteral("1")));
    DadosOrcamento d;
    d.Cliente = va.Cliente;
    d.Vendedor = va.Vendedor;
    d.NumeroDocumento = va.NumeroCapturado;
    d.DataCaptura = QStringLiteral("10/12/2026");
    {
      // As the till hands it to the payment screen.
      VisaoEstacoes visao;
      TCaixaDb db(&visao, va, sa);
      d.RecnoCapturado = ArgumentosPagamentoCaixa(db, EstadoCaixa{}, QString(), false, false).RecnoCapturado;
    }
    EXPECT_EQ(GravaOrcamento(sa, d), "OR-00000003/b1");
    const QString novo = valor("select recno from os");
    ASSERT_NE(novo, antigo);
    EXPECT_EQ(linhas("select concat(id_clifor,'|',id_movimento,'|',tabelamov) from enderecodanfe order by id_clifor"),
              (QStringList{"1|" + novo + "|os", "2|" + novo + "|os", "3|" + antigo + "|venda"}));
    EXPECT_EQ(linhas("select numero from nfeconhecimento"), QStringList{"OR-00000003/b1"});
  }
}

// A quotation of 25,00 with 10,00 off: "a0" captures it without the line of
// product 30 (none in stock), and its sale takes the 10,00 off. Once the stock
// comes "12" captures the line left: its sale takes no discount, the quotation's
// having gone with "a0"'s, and the quotation shows what it still holds (5,00),
// where "12" took the 10,00 off again and the list showed 15,00.
TEST_F(PagamentoEstacoesTest, DescontoDoOrcamentoNaoVaiDuasVezesQuandoUmaLinhaFica) {
  produto("30", 0);
  orcamentoListado(15, "('LOJA','OR-00000003/b1','b1','30','Produto 30',1,5,5,'C'),"
                       "('LOJA','OR-00000003/b1','b1','10','Produto 10',2,10,20,'C')");
  p.executa("update os set descontototal=10,comissao=10,vlcomissao=1.5");
  TVendaEmCurso va;
  ASSERT_TRUE(capturaListado(sa, va));
  const auto desconto = [](const SessaoCaixa& S) {
    TZQuery z(S.Local);
    AbreConsulta(&z, S.Local, "select concat(cast(desconto as double)) from " + S.TabelaMaquina("cfbalcao"));
    return z.Fields(0)->AsString();
  };
  EXPECT_EQ(itensNa(sa), QStringList{"10|2"});
  EXPECT_EQ(desconto(sa), "10");
  EXPECT_EQ(linhas("select concat(cast(total as double),'|',cast(descontototal as double)) from os"),
            QStringList{"5|0"});
  // The seller's 10% on what it still holds.
  EXPECT_EQ(valor("select concat(cast(vlcomissao as double)) from os"), "0.5");
  p.executa("update estoque set saldo=10 where codigo='30'");
  TVendaEmCurso vb;
  ASSERT_TRUE(capturaListado(sb, vb));
  EXPECT_EQ(itensNa(sb), QStringList{"30|1"});
  EXPECT_EQ(desconto(sb), "0");
  EXPECT_EQ(valor("select count(*) from os"), "0");
}

// A quotation of 25,00 with 10,00 off taken in two: "a0" captures the line of
// product 10 (none of 30 in stock) and its 10,00 off, "12" the line of 30 once
// the stock comes. Both store their sale as the quotation again (F3), "a0"
// first: the quotation holds both lines, 15,00 for 25,00 with the 10,00 off
// "a0" stored, where "12"'s header dropped that discount (25,00 and none).
TEST_F(PagamentoEstacoesTest, OrcamentoGravadoDeNovoEmDoisCaixasGuardaODescontoDoOutro) {
  produto("30", 0);
  orcamentoListado(15, "('LOJA','OR-00000003/b1','b1','30','Produto 30',1,5,5,'C'),"
                       "('LOJA','OR-00000003/b1','b1','10','Produto 10',2,10,20,'C')");
  p.executa("update os set descontototal=10");
  TVendaEmCurso va, vb;
  ASSERT_TRUE(capturaListado(sa, va));
  p.executa("update estoque set saldo=10 where codigo='30'");
  ASSERT_TRUE(capturaListado(sb, vb));
  ASSERT_EQ(itensNa(sa), QStringList{"10|2"});
  ASSERT_EQ(itensNa(sb), QStringList{"30|1"});
  const auto gravaDeNovo = [](const SessaoCaixa& S, const TVendaEmCurso& V, double Desconto) {
    DadosOrcamento d;
    d.Cliente = V.Cliente;
    d.Vendedor = V.Vendedor;
    d.Desconto = Desconto;
    d.NumeroDocumento = V.NumeroCapturado;
    d.DataCaptura = QStringLiteral("10/12/2026");
    return GravaOrcamento(S, d);
  };
  const QString cabecalho =
      "select concat(numero,'|',maquina,'|',cast(total as double),'|',cast(descontototal as double)) from os";
  EXPECT_EQ(gravaDeNovo(sa, va, 10), "OR-00000003/b1");
  EXPECT_EQ(linhas(cabecalho), QStringList{"OR-00000003/b1|a0|10|10"});
  EXPECT_EQ(gravaDeNovo(sb, vb, 0), "OR-00000003/b1");
  EXPECT_EQ(linhas(cabecalho), QStringList{"OR-00000003/b1|12|15|10"});
  EXPECT_EQ(linhas("select concat(maquina,'|',codigo,'|',cast(total as double)) from osdet order by codigo"),
            (QStringList{"12|10|20", "12|30|5"}));
}

// A new quotation stored from the payment screen whose posting fails at the
// server (its item refused) is not stored and gives its number back: the
// quotation counter stays, and the quotation stored next takes that number.
TEST_F(PagamentoEstacoesTest, OrcamentoNovoQueFalhaNaoGastaNumero) {
  p.executa("update contador set orcamento=4");
  vende(sa, "10", 2);
  DadosOrcamento d;
  d.Cliente = QStringLiteral("João");
  kv::teste::defineFalhaLancamento([](const QString& Sql) { return Sql.startsWith("insert into osdet") ? 1054 : 0; });
  EXPECT_THROW(GravaOrcamento(sa, d), EDatabaseError);
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(valor("select count(*) from os"), "0");
  EXPECT_EQ(valor("select orcamento from contador"), "4");
  EXPECT_EQ(GravaOrcamento(sa, d), "OR-00000005/a0");
  EXPECT_EQ(linhas("select concat(numero,'|',codigo,'|',cast(qtde as double)) from osdet"),
            QStringList{"OR-00000005/a0|10|2"});
}

// A new quotation whose number cannot be drawn (numbering per company, and the
// company has no row of its own): not stored, the reason in the failure the
// screen tells once the posting is undone, no window while it is open.
TEST_F(PagamentoEstacoesTest, OrcamentoNovoSemNumeroNaoMostraJanelaNoLancamento) {
  vende(sa, "10", 2);
  SessaoCaixa multi = sa;
  multi.Config.NumeracaoMultiEmpresa = true;
  p.executa("update empresa set descricao='LOJA (fora)' where descricao='" + sa.Empresa + "'");
  auto poeDeVolta = qScopeGuard(
      [&] { p.executa("update empresa set descricao='" + sa.Empresa + "' where descricao='LOJA (fora)'"); });
  MensagemNoLancamento mensagens(sa.Rede);
  DadosOrcamento d;
  d.Cliente = QStringLiteral("João");
  QString falha;
  try {
    GravaOrcamento(multi, d);
  } catch (const EDatabaseError& e) {
    falha = e.Message();
  }
  EXPECT_EQ(falha, "sem número de orçamento: empresa [" + sa.Empresa + "] não encontrada na tabela de empresas");
  EXPECT_FALSE(mensagens.algumAberto());
  EXPECT_EQ(valor("select count(*) from os"), "0");
}

// A quotation of 25,00 with 10,00 off whose every line "a0" refuses (product 30
// has none in stock; a removed line is never entered): the sale takes nothing of
// it, neither its discount nor its number, and the quotation stays whole, so
// "12", once the stock comes, captures it with its 10,00 off, where the
// quotation had lost its discount to an empty sale.
TEST_F(PagamentoEstacoesTest, OrcamentoDeQueOCaixaNaoLevouNadaFicaInteiro) {
  const auto desconto = [](const SessaoCaixa& S) {
    TZQuery z(S.Local);
    AbreConsulta(&z, S.Local, "select concat(coalesce(cast(desconto as double),0)) from " + S.TabelaMaquina("cfbalcao"));
    return z.Fields(0)->AsString();
  };
  const QString guardado =
      "select concat(codigo,'|',tipo) from osdet union all select concat('os|',cast(total as double),'|',"
      "cast(descontototal as double)) from os order by 1";
  for (const char* itens : {"('LOJA','OR-00000003/b1','b1','30','Produto 30',1,5,5,'C')",
                            "('LOJA','OR-00000003/b1','b1','30','Produto 30',1,5,5,'C'),"
                            "('LOJA','OR-00000003/b1','b1','10','Produto 10',2,10,20,'R')"}) {
    SCOPED_TRACE(itens);
    for (const char* t : {"os", "osdet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from estoque where codigo='30'");
    produto("30", 0);
    orcamentoListado(15, QString::fromLatin1(itens));
    p.executa("update os set descontototal=10");
    const QStringList antes = linhas(guardado);
    TVendaEmCurso va;
    EXPECT_FALSE(capturaListado(sa, va));
    // Told once the refusals are shown: the window stays open, nothing captured.
    EXPECT_EQ(textos().last(), "Ana, nenhum item do orçamento [OR-00000003/b1] pôde ser lançado; nada foi capturado e "
                               "o documento continua como estava !!!");
    EXPECT_EQ(itensNa(sa), QStringList{});
    EXPECT_EQ(desconto(sa), "0");
    EXPECT_EQ(va.NumeroCapturado, QString());
    EXPECT_EQ(linhas(guardado), antes);
    p.executa("update estoque set saldo=10 where codigo='30'");
    TVendaEmCurso vb;
    ASSERT_TRUE(capturaListado(sb, vb));
    EXPECT_EQ(itensNa(sb), QStringList{"30|1"});
    EXPECT_EQ(desconto(sb), "10");
    EXPECT_EQ(valor("select count(*) from os") + "|" + valor("select count(*) from osdet"), "0|0");
    for (const SessaoCaixa* s : {&sa, &sb})
      ExecutaSql("delete from " + s->TabelaMaquina("itbalcao"), s->Local, false);
  }
}

// ---- A loyalty bonus spent at two tills ---------------------------------------

// "12" spends the customer's 30,00 while "a0" posts a sale paid with them:
// "a0" waits for it, finds the bonus spent and is refused; 30,00 used of 30,00.
TEST_F(PagamentoEstacoesTest, BonusGastoEmDoisCaixasSoUmaVez) {
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('FIDELIDADE','S','S',0,0)");
  p.executa(
      "insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado) values "
      "('Pedro',30,0,'2026-12-01')");
  SessaoCaixa a = noPrograma(sa);
  a.Config.formapagamentofidelidade = QStringLiteral("FIDELIDADE");
  vende(a, "10", 3);
  TVendaEmCurso va;
  va.Cliente = QStringLiteral("Pedro");
  DadosFinalizacao da = pagamentoNa(a, va, CapturaVenda::Nenhuma, QString(), 0, 30, QStringLiteral("FIDELIDADE"));
  ASSERT_EQ(SaldoBonusFidelidade(SessaoDoPrograma().Rede, "Pedro"), 30);  // what "a0"'s payment checked
  QString recusa;
  estacoes->B.duranteTransacao({"update clientefidelidade set valorutilizado=valorutilizado+30,"
                                "numeroutilizado='VN-00000001/12' where fantasia='Pedro'"},
                               [&] { recusa = recusado(va, da); });
  EXPECT_EQ(recusa,
            "Ana, o saldo do bônus do cliente [ Pedro ] mudou: restam [ 0,00 ] para os [ 30,00 ] deste "
            "pagamento, que não foi gravado. Verifique !!!");
  EXPECT_EQ(valor("select concat(cast(valorutilizado as double),'|',numeroutilizado) from clientefidelidade"),
            "30|VN-00000001/12");
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
  EXPECT_EQ(saldo("10"), "50");
  // A new bonus: the same payment spends it, the sale records what it gave.
  p.executa(
      "insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado) values "
      "('Pedro',45,0,'2026-12-02')");
  LancaVendaPaga(va, da);
  EXPECT_EQ(linhas("select concat(cast(valorutilizado as double),'|',coalesce(numeroutilizado,'')) from "
                   "clientefidelidade order by recno"),
            (QStringList{"30|VN-00000001/12", "30|" + da.Numero}));
  EXPECT_EQ(valor("select concat(cast(valorfidelidade as double)) from venda"), "30");
}

// ---- One envelope at two tills -------------------------------------------------

// "a0" checked envelope 78 free; "12" stores its sale with it meanwhile: "a0"
// waits for it, finds the envelope taken and is refused, nothing of its sale
// written. Its next check refuses the envelope at once; once "12"'s sale is
// reversed the envelope is free for "a0" again.
TEST_F(PagamentoEstacoesTest, EnvelopeDeUmaVendaSoVaiParaEla) {
  p.executa("insert into envelope (numero,usado) values ('78','N')");
  SessaoCaixa a = noPrograma(sa);
  vende(a, "10", 3);
  TVendaEmCurso va;
  va.Cliente = QStringLiteral("CONSUMIDOR");
  DadosFinalizacao da = pagamentoNa(a, va, CapturaVenda::Nenhuma, QString(), 30);
  da.Args.CaixaNumeroEnvelopeObriga = true;
  da.Envelope = QStringLiteral("78");
  const auto confere = [&] {
    ValoresPagamento v = da.Valores;
    Currency credito = 0;
    return ConferePagamento(va, v, da.Args, 30, credito, QStringLiteral("78"));
  };
  EXPECT_NE(confere().Campo, CampoPagamento::ObservaBalcao);
  QString recusa;
  estacoes->B.duranteTransacao({"insert into venda (numero,empresa,tipo,total) values ('VN-00000001/12','LOJA','1',5)",
                                "update envelope set numerovenda='VN-00000001/12' where numero='78'"},
                               [&] { recusa = recusado(va, da); });
  EXPECT_EQ(recusa, "Ana, o envelope [78] já foi utilizado na venda [VN-00000001/12] em outra estação; esta venda "
                    "não foi gravada. Informe outro envelope !!!");
  EXPECT_EQ(linhas("select numero from venda"), QStringList{"VN-00000001/12"});
  EXPECT_EQ(valor("select count(*) from caixa"), "0");
  EXPECT_EQ(saldo("10"), "50");
  const RecusaPagamento tomado = confere();
  EXPECT_EQ(tomado.Campo, CampoPagamento::ObservaBalcao);
  EXPECT_EQ(tomado.Texto, "Ana, este número de envelope já foi utilizado, verifique !!!");
  // "12"'s sale reversed: its envelope goes to the next sale.
  p.executa("delete from venda where numero='VN-00000001/12'");
  EXPECT_NE(confere().Campo, CampoPagamento::ObservaBalcao);
  LancaVendaPaga(va, da);
  EXPECT_EQ(valor("select numerovenda from envelope where numero='78'"), da.Numero);
}

// ---- A customer's credit checked at two tills ---------------------------------

class CreditoEstacoesTest : public PagamentoEstacoesTest {
protected:
  void SetUp() override {
    PagamentoEstacoesTest::SetUp();
    p.executa("insert into cliente (fantasia,LimiteCredito) values ('Pedro',1000)");
    p.executa("update formapag set DebitarLimiteCreditoCliente='S' where descricao='CREDIARIO'");
    produto("30", 1000, "precovenda=100");
  }
  // 600,00 on the customer's credit at the workstation, checked as the
  // completion checks it (within the 1000,00 then).
  DadosFinalizacao seiscentos(const SessaoCaixa& S, TVendaEmCurso& v) {
    vende(S, "30", 6);
    v.Cliente = QStringLiteral("Pedro");
    DadosFinalizacao d = pagamentoNa(S, v, CapturaVenda::Nenhuma, QString(), 0, 600, QStringLiteral("CREDIARIO"));
    EXPECT_FALSE(LiberaCredito(d.Valores, 2, 600, d.Args, v.Cliente).Recusou());
    return d;
  }
  // The refusal of a posting of 600,00 whose credit left is now Saldo.
  static QString creditoMudou(const char* Saldo) {
    return QStringLiteral("Ana, o crédito disponível do cliente [Pedro] mudou para [") + QLatin1String(Saldo) +
           QStringLiteral("]: o Pagamento [600,00] estoura o Limite de crédito e esta venda não foi gravada. Conclua "
                          "o pagamento de novo para pedir a Senha de Liberação !!!");
  }
  QString recebiveis() const {
    return valor(
        "select concat(count(*),'|',cast(coalesce(sum(valorprevisto),0) as double)) from recpag where "
        "cliente='Pedro' and tipo='2'");
  }
};

// Both tills checked 600,00 against 1000,00; "12" posts first, "a0" is
// refused with the credit left named, and passes once the supervisor
// releases the amount beyond it.
TEST_F(CreditoEstacoesTest, LimiteConferidoDeNovoNoLancamento) {
  const SessaoCaixa a = noPrograma(sa), b = noPrograma(sb);
  TVendaEmCurso va, vb;
  DadosFinalizacao da = seiscentos(a, va), db = seiscentos(b, vb);
  LancaVendaPaga(vb, db);
  ASSERT_EQ(recebiveis(), "1|600");
  EXPECT_EQ(recusado(va, da), creditoMudou("400,00"));
  EXPECT_EQ(recebiveis(), "1|600");
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  EXPECT_EQ(saldo("30"), "994");
  // The completion again: over the credit now, the supervisor releases it.
  DefineLiberacaoSupervisor(
      [](const QString&, const QString&, const QString&, quint8, int, double, const QString&) { return true; });
  EXPECT_FALSE(LiberaCredito(da.Valores, 2, 600, da.Args, va.Cliente).Recusou());
  LancaVendaPaga(va, da);
  EXPECT_EQ(recebiveis(), "2|1200");
}

// The supervisor released "a0"'s 600,00 over the 400,00 the credit had left;
// "12" then posts 300,00 on the credit, leaving 100,00: the release was given
// over 400,00, not over 100,00, and "a0" is refused naming the credit left, no
// sale written. Released again over 100,00, it goes.
TEST_F(CreditoEstacoesTest, LiberacaoDoLimiteNaoServeAoCreditoQueBaixouDepois) {
  p.executa("insert into recpag (documento,empresa,cliente,tipo,formapagamento,datavencimento,valorprevisto) values "
            "('VN-00000009/a0-F01','LOJA','Pedro','2','CREDIARIO','2027-01-13',600)");
  const SessaoCaixa a = noPrograma(sa), b = noPrograma(sb);
  TVendaEmCurso va, vb;
  DefineLiberacaoSupervisor(
      [](const QString&, const QString&, const QString&, quint8, int, double, const QString&) { return true; });
  vende(a, "30", 6);
  va.Cliente = QStringLiteral("Pedro");
  DadosFinalizacao da = pagamentoNa(a, va, CapturaVenda::Nenhuma, QString(), 0, 600, QStringLiteral("CREDIARIO"));
  ASSERT_FALSE(LiberaCredito(da.Valores, 2, 600, da.Args, va.Cliente).Recusou());
  DefineLiberacaoSupervisor({});
  vende(b, "30", 3);
  vb.Cliente = QStringLiteral("Pedro");
  DadosFinalizacao db = pagamentoNa(b, vb, CapturaVenda::Nenhuma, QString(), 0, 300, QStringLiteral("CREDIARIO"));
  ASSERT_FALSE(LiberaCredito(db.Valores, 2, 300, db.Args, vb.Cliente).Recusou());
  LancaVendaPaga(vb, db);
  ASSERT_EQ(recebiveis(), "2|900");
  EXPECT_EQ(recusado(va, da), creditoMudou("100,00"));
  EXPECT_EQ(recebiveis(), "2|900");
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  DefineLiberacaoSupervisor(
      [](const QString&, const QString&, const QString&, quint8, int, double, const QString&) { return true; });
  EXPECT_FALSE(LiberaCredito(da.Valores, 2, 600, da.Args, va.Cliente).Recusou());
  DefineLiberacaoSupervisor({});
  LancaVendaPaga(va, da);
  EXPECT_EQ(recebiveis(), "3|1500");
}

// "12" is posting its 600,00 (the customer's row locked, its receivable
// written, not yet committed) when "a0" posts: "a0" waits, then reads the
// credit "12" left.
TEST_F(CreditoEstacoesTest, LancamentoEsperaOOutroCaixaEVeOQueEleGravou) {
  const SessaoCaixa a = noPrograma(sa);
  TVendaEmCurso va;
  DadosFinalizacao da = seiscentos(a, va);
  QString recusa;
  estacoes->B.duranteTransacao(
      {"select recno from cliente where fantasia='Pedro' for update",
       "insert into recpag (documento,empresa,cliente,tipo,formapagamento,datavencimento,valorprevisto) values "
       "('VN-00000001/12-F01','LOJA','Pedro','2','CREDIARIO','2027-01-13',600)"},
      [&] { recusa = recusado(va, da); });
  EXPECT_TRUE(recusa.contains("mudou para [400,00]")) << recusa.toStdString();
  EXPECT_EQ(recebiveis(), "1|600");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
}

// ---- One serial at two tills ------------------------------------------------

// Serial S-1 of product 10 typed at both tills: "12" sells it, "a0" is
// refused with the serial named; one sale carries it, the stock lost one unit.
TEST_F(PagamentoEstacoesTest, SerialVendidoEmDoisCaixasSoUmaVez) {
  p.executa("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','10','S-1','CP-1')");
  p.executa(
      "insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','10','S-1','CP-1'),"
      "('LOJA','20','S-1','CP-1'),('FILIAL','10','S-1','CP-1')");
  const SessaoCaixa a = noPrograma(sa), b = noPrograma(sb);
  QList<DadosFinalizacao> pagamentos;
  QList<TVendaEmCurso> vendas(2);
  for (const SessaoCaixa* s : {&b, &a}) {
    vende(*s, "10", 1);
    const QString registro = PegaValorSql("select max(recno) from " + s->TabelaMaquina("itbalcao"), s->Local);
    ExecutaSql("delete from tempserial" + s->Maquina, s->Tmp, false);
    ASSERT_TRUE(ExecutaSql("insert into tempserial" + s->Maquina +
                               " (codigo,codigofornecedor,empresa,registro,lancado) values ('10','S-1','LOJA','" +
                               registro + "','S')",
                           s->Tmp, false));
    vendas[pagamentos.size()].Cliente = QStringLiteral("CONSUMIDOR");
    pagamentos << pagamentoNa(*s, vendas[pagamentos.size()], CapturaVenda::Nenhuma, QString(), 10);
  }
  LancaVendaPaga(vendas[0], pagamentos[0]);
  EXPECT_EQ(
      recusado(vendas[1], pagamentos[1]),
      "Ana, o serial [S-1] do produto [10] não está mais no estoque (vendido em outro caixa?); esta venda não foi "
      "gravada. Exclua o item e lance outro serial !!!");
  EXPECT_EQ(linhas("select concat(numero,'|',codigo,'|',codigobarra) from serievn"),
            QStringList{pagamentos[0].Numero + "|10|S-1"});
  EXPECT_EQ(linhas("select concat(empresa,'|',codigo) from serie order by 1"), (QStringList{"FILIAL|10", "LOJA|20"}));
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  EXPECT_EQ(saldo("10"), "49");
}

// "12" entered product 10 in its unit; before the payment "a0" changed that
// unit. The line would count its 3 in a unit the product no longer has.
TEST_F(PagamentoEstacoesTest, UnidadeMudadaEmOutraEstacaoDepoisDoItemRecusaAVenda) {
  unidadeMudadaNaOutraEstacao(
      [this](const SessaoCaixa& b, bool relacionada) {
        vende(b, "10", 3);
        if (relacionada)
          ExecutaSql("update " + b.TabelaMaquina("itbalcao") + " set unidade='CX',qtderelacionada=1", b.Local, false);
      },
      [this] {
        EXPECT_EQ(valor("select count(*) from vendadet where codigo='10'"), "1");
        EXPECT_EQ(saldo("10"), "47");
      });
}

// "12" sells product 10 in a related unit and product 20 in its own, while "a0"
// holds product 10's row (its own posting) and goes on to take product 20's.
// The unit is read again on rows the balances' update already holds, so "12"
// waits for product 10 holding nothing: no deadlock, "a0" commits and then the
// sale is stored, each balance moved once.
TEST_F(PagamentoEstacoesTest, UnidadeConferidaSemTravarForaDaOrdemDosSaldos) {
  const SessaoCaixa b = noPrograma(sb);
  const QString r10 = valor("select recno from estoque where codigo='10' and empresa='LOJA'");
  const QString r20 = valor("select recno from estoque where codigo='20' and empresa='LOJA'");
  ASSERT_LT(r10.toLongLong(), r20.toLongLong());
  vende(b, "10", 2);
  vende(b, "20", 3);
  ExecutaSql("update " + b.TabelaMaquina("itbalcao") + " set unidade='CX',qtderelacionada=1 where codigo='10'",
             b.Local, false);
  TVendaEmCurso v;
  v.Cliente = QStringLiteral("CONSUMIDOR");
  DadosFinalizacao d = pagamentoNa(b, v, CapturaVenda::Nenhuma, QString(), double(SomaPagamento(b).Total));
  const bool esperou = estacoes->A.seguraAteOutraEsperar(
      {"select saldo from estoque where recno=" + r10 + " for update"}, "estoque force index (primary)",
      [&] { LancaVendaPaga(v, d); }, {"select saldo from estoque where recno=" + r20 + " for update"});
  EXPECT_TRUE(esperou);
  EXPECT_EQ(valor("select count(*) from vendadet"), "2");
  EXPECT_EQ(saldo("10"), "48");
  EXPECT_EQ(saldo("20"), "47");
}

// The same for goods given back: "12" took back 1 of product 10 in its unit
// beside a sale of 20; the return's line would bring its 1 back in a unit the
// product no longer has.
TEST_F(PagamentoEstacoesTest, UnidadeMudadaEmOutraEstacaoDepoisDaTrocaRecusaAVenda) {
  unidadeMudadaNaOutraEstacao(
      [this](const SessaoCaixa& b, bool relacionada) {
        vende(b, "20", 3);
        vende(b, "10", 1);
        ExecutaSql("update " + b.TabelaMaquina("itbalcao") + " set tipo='D'" +
                       (relacionada ? QStringLiteral(",unidade='CX',qtderelacionada=1") : QString()) +
                       " where codigo='10'",
                   b.Local, false);
      },
      [this] {
        EXPECT_EQ(valor("select count(*) from vendadet where codigo='10' and tipo='7'"), "1");
        EXPECT_EQ(saldo("10"), "51");
        EXPECT_EQ(saldo("20"), "47");
      });
}

// ---- One medicine's batch at two tills ----------------------------------------

// Product 10 is a controlled medicine; both tills picked 2 units of batch L7
// when it held enough for each alone. "12" pays first; "a0" is refused with
// the batch window's words and the batch named, and nothing of its sale is
// written: the batch never goes below what it held.
TEST_F(PagamentoEstacoesTest, LoteDeMedicamentoVendidoEmDoisCaixasNaoFicaNegativo) {
  p.executa("update estoque set sngpc='T' where codigo='10'");
  struct Caso {
    double saldo;
    const char* recusa;
    const char* fica;
  } casos[] = {
      {2, "Ana, não existe quantidade alguma para ser transferida !!! O lote [L7] do produto [10] tem agora [ 0 ]",
       "0"},
      {3, "Ana, quantidade superior ao solicitado !!! O lote [L7] do produto [10] tem agora [ 1 ]", "1"},
  };
  const SessaoCaixa a = noPrograma(sa), b = noPrograma(sb);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.saldo);
    for (const char* t : {"venda", "vendadet", "caixa", "recpag", "validade"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa(QStringLiteral("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','10','L7',%1),"
                             "('LOJA','10','L8',10)")
                  .arg(c.saldo));
    const QString estoque = saldo("10");
    QList<DadosFinalizacao> pagamentos;
    QList<TVendaEmCurso> vendas(2);
    for (const SessaoCaixa* s : {&b, &a}) {
      ExecutaSql("delete from " + s->TabelaMaquina("itbalcao"), s->Local, false);
      vende(*s, "10", 2);
      ExecutaSql("update " + s->TabelaMaquina("itbalcao") + " set lote='L7'", s->Local, false);
      vendas[pagamentos.size()].Cliente = QStringLiteral("CONSUMIDOR");
      pagamentos << pagamentoNa(*s, vendas[pagamentos.size()], CapturaVenda::Nenhuma, QString(),
                                double(SomaPagamento(*s).Total));
    }
    LancaVendaPaga(vendas[0], pagamentos[0]);
    EXPECT_EQ(recusado(vendas[1], pagamentos[1]),
              QString::fromUtf8(c.recusa) +
                  " (vendido em outro caixa?); esta venda não foi gravada. Exclua o item e escolha outro lote !!!");
    EXPECT_EQ(linhas("select concat(lote,'|',cast(saldo as double)) from validade order by lote"),
              (QStringList{QStringLiteral("L7|") + c.fica, "L8|10"}));
    EXPECT_EQ(linhas("select numero from venda"), QStringList{pagamentos[0].Numero});
    EXPECT_EQ(valor("select count(*) from caixa where documento like '%/a0%'"), "0");
    EXPECT_EQ(saldo("10").toDouble(), estoque.toDouble() - 2);
  }
}

// "a0" pays a product of FILIAL's stock whose sheet takes 0,5 of the raw
// material E, the last 0,5 on hand, where the balance may not go negative;
// "12"'s sale consumes it just before a0's internal movement checks it. a0 is
// refused whole, nothing written, E at 0 where it went to -0,5.
TEST_F(PagamentoEstacoesTest, MateriaPrimaConsumidaEmOutroCaixaRecusaAVenda) {
  const GuardaGlobal negativo{EstoqueNegativo};
  EstoqueNegativo = false;
  produtoDaFilialComFarinha();
  const SessaoCaixa a = noPrograma(sa);
  vende(a, "10", 1, "FILIAL");
  TVendaEmCurso v;
  v.Cliente = QStringLiteral("CONSUMIDOR");
  const DadosFinalizacao d = pagamentoNa(a, v, CapturaVenda::Nenhuma, QString(), double(SomaPagamento(a).Total));
  const AntesDoComando entre([](const QString& Sql) { return Sql.contains("from kitprima where empresa="); },
                             [&] { estacoes->B.executa("update estoque set saldo=saldo-0.5 where codigo='E'"); });
  EXPECT_TRUE(recusado(v, d).contains("não pôde ser lançado no movimento de entrada interna da empresa LOJA"));
  EXPECT_TRUE(entre.disparou());
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from estoque where codigo='E'"), "0");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from estoque where codigo='10' and empresa='FILIAL'"), "50");
}

// The same with a0's detailed payment: "12" pays the same product while a0's
// terms window is open, after a0's sale and items committed. The flour a0
// checked is consumed with a0's sale, so 12 finds none and is refused, the
// flour at 0 where both consumed it (-0,5).
TEST_F(PagamentoEstacoesTest, MateriaPrimaDaVendaDetalhadaConsumidaComAVenda) {
  const GuardaGlobal negativo{EstoqueNegativo};
  EstoqueNegativo = false;
  produtoDaFilialComFarinha();
  const SessaoCaixa a = noPrograma(sa), b = noPrograma(sb);
  QList<DadosFinalizacao> pagamentos;
  QList<TVendaEmCurso> vendas(2);
  for (const SessaoCaixa* s : {&a, &b}) {
    vende(*s, "10", 1, "FILIAL");
    vendas[pagamentos.size()].Cliente = QStringLiteral("CONSUMIDOR");
    pagamentos << pagamentoNa(*s, vendas[pagamentos.size()], CapturaVenda::Nenhuma, QString(),
                              double(SomaPagamento(*s).Total));
  }
  QString recusaDeB;
  pagamentos[0].Detalhado = true;
  pagamentos[0].PagamentoDetalhado = [&](const QString&) {
    recusaDeB = recusado(vendas[1], pagamentos[1]);
    return true;
  };
  LancaVendaPaga(vendas[0], pagamentos[0]);
  EXPECT_TRUE(recusaDeB.contains("não pôde ser lançado no movimento de entrada interna da empresa LOJA")) << recusaDeB.toStdString();
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from estoque where codigo='E'"), "0");
  EXPECT_EQ(linhas("select numero from venda where tipo='1'"), QStringList{pagamentos[0].Numero});
}

// "12" is taking batch L7's last 2 units (its payment not yet committed) when
// "a0" pays 2 of them: a0 waits for 12's payment and is refused, the batch at 0.
TEST_F(PagamentoEstacoesTest, LoteQueOutroCaixaEstaBaixandoEEsperadoERecusado) {
  p.executa("update estoque set sngpc='T' where codigo='10'");
  p.executa("delete from validade");
  p.executa("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','10','L7',2)");
  const SessaoCaixa a = noPrograma(sa);
  vende(a, "10", 2);
  ExecutaSql("update " + a.TabelaMaquina("itbalcao") + " set lote='L7'", a.Local, false);
  TVendaEmCurso v;
  v.Cliente = QStringLiteral("CONSUMIDOR");
  const DadosFinalizacao d = pagamentoNa(a, v, CapturaVenda::Nenhuma, QString(), double(SomaPagamento(a).Total));
  QString recusa;
  const bool esperou = estacoes->B.seguraAteOutraEsperar(
      {"update validade set saldo=saldo-2 where lote='L7'"}, "validade", [&] { recusa = recusado(v, d); });
  EXPECT_TRUE(esperou);
  EXPECT_TRUE(recusa.startsWith("Ana, não existe quantidade alguma para ser transferida !!! O lote [L7]"))
      << recusa.toStdString();
  EXPECT_EQ(valor("select concat(cast(saldo as double)) from validade"), "0");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
}

// Till "a0", selling by serials, left (with the right to) while one item of
// product 10 carries Serial, of line kind Tipo.
void saiDoCaixaComOItem(const SessaoCaixa& Caixa, const QString& Serial, const QString& Tipo) {
  ExecutaSqlLancamento("insert into " + Caixa.TabelaMaquina("itbalcao") +
                           " (empresa,codigo,codigofornecedor,descricao,qtde,precovenda,total,tipo,imprimiu) values "
                           "('LOJA','10',:s,'Produto 10',1,10,10,:t,'T')",
                       {{"s", Serial}, {"t", Tipo}}, Caixa.Local);
  SessaoCaixa s = Caixa;
  s.Config.TemSerie = true;
  TVendaEmCurso v;
  VisaoEstacoes visao;
  TCaixaDb db(&visao, v, s);
  db.AbreItens();
  EstadoCaixa estado;
  FecharArquivos(db, estado, false);
}

// A till left with a returned item of serial S-1 on it: the serial leaves the
// stock of that item's product and company only.
TEST_F(PagamentoEstacoesTest, SaidaComTrocaPendenteTiraSoOSerialDoItem) {
  p.executa(
      "insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','10','S-1','DV-1'),"
      "('LOJA','20','S-1','CP-1'),('FILIAL','10','S-1','CP-1')");
  saiDoCaixaComOItem(sa, "S-1", "D");
  EXPECT_EQ(linhas("select concat(empresa,'|',codigo) from serie order by 1"), (QStringList{"FILIAL|10", "LOJA|20"}));
}

// A till left with a sold item of serial SN-1 on it: the serial typed never
// left the stock, so it stays there once; one missing from the stock comes back
// from the purchase of the item's own product.
TEST_F(PagamentoEstacoesTest, SaidaComVendaPendenteDevolveSoOSerialQueFaltaNoEstoque) {
  struct Caso {
    const char* serie;  // the serials in stock before leaving
    QStringList depois;
  } casos[] = {
      {"('LOJA','10','SN-1','CP-10')", {"LOJA|10|SN-1|CP-10"}},
      {"('LOJA','05','SN-1','CP-05')", {"LOJA|05|SN-1|CP-05", "LOJA|10|SN-1|CP-10"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.serie);
    p.executa("delete from serie");
    p.executa("delete from seriecp");
    p.executa(
        "insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','05','SN-1','CP-05'),"
        "('LOJA','10','SN-1','CP-10')");
    p.executa(QStringLiteral("insert into serie (empresa,codigo,codigobarra,numero) values ") + c.serie);
    // The item as "Desconto no ítem" leaves it when rewritten by its serial.
    saiDoCaixaComOItem(sa, "SN-1", "C");
    EXPECT_EQ(linhas("select concat(empresa,'|',codigo,'|',codigobarra,'|',numero) from serie order by 1"), c.depois);
    EXPECT_EQ(PegaValorSql("select count(*) from " + sa.TabelaMaquina("itbalcao"), sa.Local), "0");
  }
}

// "12" sold serial SN-1 while "a0" held it on a pending item: leaving "a0"
// does not put the sold serial back in stock, whether "12"'s sale was stored
// before or is being stored as "a0" leaves (then "a0" waits for it).
TEST_F(PagamentoEstacoesTest, SaidaComVendaPendenteNaoDevolveSerialVendidoEmOutroCaixa) {
  p.executa("delete from serie");
  p.executa("delete from seriecp");
  p.executa("delete from serievn");
  p.executa("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','10','SN-1','CP-10')");
  p.executa("insert into serievn (Numero,Empresa,codigo,codigobarra) values ('VN-00000001/12','LOJA','10','SN-1')");
  saiDoCaixaComOItem(sa, "SN-1", "C");
  EXPECT_EQ(valor("select count(*) from serie"), "0");
  p.executa("delete from serievn");
  p.executa("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','10','SN-1','CP-10')");
  estacoes->B.duranteTransacao({"delete from serie where codigobarra='SN-1'",
                                "insert into serievn (Numero,Empresa,codigo,codigobarra) values "
                                "('VN-00000002/12','LOJA','10','SN-1')"},
                               [&] { saiDoCaixaComOItem(sa, "SN-1", "C"); });
  EXPECT_EQ(valor("select count(*) from serie"), "0");
  EXPECT_EQ(valor("select group_concat(numero) from serievn"), "VN-00000002/12");
}

// A delivery sale's reference left as the payment screen showed it writes
// nothing: the one "12" stored on the customer meanwhile stays, and so do the
// characters the screen leaves out ("D'Ávila"); a reference typed at the till
// is stored.
TEST_F(PagamentoEstacoesTest, ReferenciaDoDeliveryNaoMudadaGuardaADeOutraEstacao) {
  p.executa("delete from cliente where fantasia='ENTREGA'");
  p.executa("insert into cliente (Fantasia,referencia) values ('ENTREGA','portão azul')");
  const QString lida = ReferenciaCliente(sa, "ENTREGA");
  EXPECT_EQ(lida, "portão azul");
  estacoes->B.executa("update cliente set referencia='casa 3, fundos' where fantasia='ENTREGA'");
  GravaReferenciaCliente(sa, "ENTREGA", lida, lida);
  EXPECT_EQ(valor("select referencia from cliente where fantasia='ENTREGA'"), "casa 3, fundos");
  GravaReferenciaCliente(sa, "ENTREGA", lida, "ao lado da padaria");
  EXPECT_EQ(valor("select referencia from cliente where fantasia='ENTREGA'"), "ao lado da padaria");
  p.executa("update cliente set referencia='rua D\\'Ávila' where fantasia='ENTREGA'");
  const QString semAspas = ReferenciaCliente(sa, "ENTREGA");
  EXPECT_EQ(semAspas, "rua DÁvila");
  GravaReferenciaCliente(sa, "ENTREGA", semAspas, semAspas);
  EXPECT_EQ(valor("select referencia from cliente where fantasia='ENTREGA'"), "rua D'Ávila");
}

// A delivery customer whose trade name another shop's customer bears too
// (FILIAL's, entered first): the till of LOJA shows and stores the reference of
// LOJA's customer, and FILIAL's keeps its own, where the till showed FILIAL's
// and a reference typed at it went over both.
TEST_F(PagamentoEstacoesTest, ReferenciaDoClienteDaEmpresaDoCaixa) {
  p.executa("delete from cliente where fantasia='ENTREGA'");
  p.executa(QStringLiteral("insert into cliente (Fantasia,referencia,empresa) values ('ENTREGA','da filial','FILIAL'),"
                           "('ENTREGA','da loja','%1')")
                .arg(sa.Empresa));
  const QString lida = ReferenciaCliente(sa, "ENTREGA");
  EXPECT_EQ(lida, "da loja");
  GravaReferenciaCliente(sa, "ENTREGA", lida, "nova da loja");
  EXPECT_EQ(linhas("select concat(empresa,':',referencia) from cliente where fantasia='ENTREGA' order by recno"),
            (QStringList{"FILIAL:da filial", sa.Empresa + ":nova da loja"}));
}

}  // namespace
}  // namespace kvtest
