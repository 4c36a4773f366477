// Documents prepared elsewhere brought into the till's sale and paid: a service
// order, a quotation, a counter note and a production order, each through its
// window driven as the cashier does, then the posting of the paid sale closing
// the source; and goods given back in an exchange, credited against the sale
// and posted as the customer's return in the sale's transaction.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

#include "app/core/FrmVariaveis_Venda.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaCapturaOsRegras.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxCapturaProducaoRegras.h"
#include "pos/CxGeralTrocarProdutoRegras.h"
#include "pos/gui/CxAlterarPreco.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxCaixaCaptura.h"
#include "pos/gui/CxCaixaCapturaOs.h"
#include "pos/gui/CxCapturaProducao.h"
#include "pos/gui/CxGeralTrocarProduto.h"
#include "pos/tests/EstornoPelosUtilitariosTeste.h"
#include "pos/tests/PagamentoTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "products/tests/CaixaProdutoTeste.h"
#include "stock/UntFuncoesEstoque.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvRateioTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// A till view that shows nothing and counts the items it is asked to remove.
struct VisaoTeste : VisaoCaixaMuda {
  void ExcluiItemAtual() override { ++removidos; }
  int removidos = 0;
};

class CapturasTest : public PagamentoTeste {
protected:
  // The cashier screen opens on the day's till: its default client and
  // seller, and the opening balance already given.
  void caixaDoDiaAberto() {
  p.executa("insert into cliente (Fantasia,preco,LimiteCredito) values ('CONSUMIDOR','1',100)");
  p.executa("update " + sessao.TabelaConfig +
            " set CaixaCliente='CONSUMIDOR',CaixaVendedor='José',LeitorSerial='',OrdemProdutos=''");
  p.executa(
      "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
      "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 07:00:00',' CAIXA INICIAL',0)");
  }
  // The day's till with seller José and a counter note of 2 at 10,00 for its
  // default client (a credit of 100,00) waiting to be captured.
  void caixaComNotaDoBalcao() {
    p.executa("insert into vendedor (Nome,Empresa,Percentual,tipo) values ('José','LOJA',0,'vendedor')");
    caixaDoDiaAberto();
    p.executa(
        "insert into transito (numero,cliente,vendedor,empresa,maquina,total) values "
        "('OR-00000005/b1','CONSUMIDOR','José','LOJA','b1',20)");
    p.executa(
        "insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
        "('OR-00000005/b1','LOJA','10','Produto 10',2,10,20,'C')");
  }
  void SetUp() override {
    PagamentoTeste::SetUp();
    for (const char* t : {"os", "osdet", "producao", "produtos"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    venda = TVendaEmCurso();
    venda.Cliente = QStringLiteral("CONSUMIDOR");
    venda.Vendedor = QStringLiteral("José");
    produto("10", 50);
    produto("20", 50);
    // The till's session the captures work in: the logged user's, without
    // scale prefixes.
    sessao = SessaoCaixaDoPrograma();
    sessao.Config.CodigoFilizola.clear();
    sessao.Config.CodigoToledo.clear();
  }
  // Quotation Numero captured at the till through its window, the customer
  // and amount confirmed, the Avisos messages that follow answered.
  bool capturaOrcamentoNoCaixa(const QString& Numero, int Avisos) {
    p.roteiro.limpa();
    p.roteiro.janela(comoJanela<TCaixaCapturarOrcamento>([Numero](TCaixaCapturarOrcamento* j) {
      j->OrcamentoNumero->setText(Numero);
      j->Busca();
    }));
    p.roteiro.responde("SIM");  // the quotation's customer and amount
    for (int k = 0; k < Avisos; ++k) p.roteiro.responde("OK");
    TCaixaCapturarOrcamento janela(sessao, venda);
    return janela.CapturarOrcamento("caixa", true);
  }
  // The till left with the captured sale unpaid.
  bool saiDoCaixa() {
    VisaoTeste visao;
    TCaixaDb db(&visao, venda, sessao);
    db.AbreItens();
    EstadoCaixa estado;
    return FecharArquivos(db, estado, false);
  }
  void os(const QString& numero, const QString& tipo, const QString& cliente, const QString& situacao = "null",
          const QString& empresa = "LOJA") {
    p.executa(QStringLiteral("insert into os (Empresa,Numero,Maquina,Cliente,Vendedor,Data,Tipo,Total,descontototal,"
                             "observacao,tiposervico,situacao) values ('%5','%1','a0','%2','Bia','2026-12-10','%3',"
                             "30,0,'obs','2',%4)")
                  .arg(numero, cliente, tipo, situacao, empresa));
  }
  void osdet(const QString& numero, const QString& codigo, double qtde, double preco, const QString& tipo = "C",
             const QString& extra = "0,0,0", const QString& empresa = "LOJA") {
    p.executa(QStringLiteral("insert into osdet (Empresa,Numero,Maquina,Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,"
                             "MetroQuadrado,PrecoUnitario,VlDesconto) values ('%8','%1','a0','%2','Produto %2',%3,%4,"
                             "%5,'%6',%7)")
                  .arg(numero, codigo)
                  .arg(qtde)
                  .arg(preco)
                  .arg(qtde * preco)
                  .arg(tipo, extra, empresa));
  }
  QStringList itensDaVenda() const {
    return linhas("select codigo,tipo,imprimiu,concat(cast(qtde as double)),concat(cast(total as double)),numero from " +
                  itens() + " order by recno");
  }
  // Product 20 of LOJA with one grid cell, barcode G20AZ, and no grid movement;
  // the return of one of them at 10,00 by that barcode.
  EntradaTroca trocaPelaGrade() const {
    p.executa("delete from grademovimento");
    p.executa("insert into grade (id_estoque,codigofornecedor) select recno,'G20AZ' from estoque where codigo='20' "
              "and empresa='LOJA'");
    EntradaTroca e;
    e.Codigo = "20";
    e.CodigoGrade = "G20AZ";
    e.Empresa = "LOJA";
    e.Vendedor = "José";
    e.Preco = 10;
    return e;
  }
  // No note, sale nor till row left from a case before; no negative stock.
  void recomecaSemSaldoNegativo() {
    for (const char* t : {"transito", "ittrans", "venda", "vendadet", "recpag", "caixa"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from " + itens());
    p.roteiro.limpa();
    venda = TVendaEmCurso();
    sessao.Config.EstoqueNegativo = false;
  }
  // Counter note OR-00000009/b1 of Pedro: lines of 80,00 (product 10's of
  // 20,00, product 20's of 60 units at 60,00) less 5,00 of discount, 25,00 in
  // cash and 50,00 by card.
  void notaComLinhaDe60() {
    p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total,desconto,pagamento1,forma2,"
              "pagamento2) values ('OR-00000009/b1','Pedro','Bia','LOJA','b1',75,5,25,'CARTAO',50)");
    p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
              "('OR-00000009/b1','LOJA','10','Produto 10',2,10,20,'C'),"
              "('OR-00000009/b1','LOJA','20','Produto 20',60,1,60,'C')");
  }
  // Counter notes of Pedro: OR-00000004/b1, three of product 30 at 10,00 less
  // 2,00 of discount, in cash; and OR-00000009/b1 (notaComLinhaDe60).
  void duasNotasDePedro() {
    produto("30", 50);
    p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total,desconto,pagamento1) values "
              "('OR-00000004/b1','Pedro','Bia','LOJA','b1',28,2,28)");
    p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
              "('OR-00000004/b1','LOJA','30','Produto 30',3,10,30,'C')");
    notaComLinhaDe60();
  }
  // Note Numero chosen in the till's capture window and copied into the sale of
  // Db, Cliente that of the items already on the till; Avisos, the messages
  // answered meanwhile. A note not copied leaves the window, closed. The
  // capture's answer.
  bool capturaNotaDaLista(TCaixaDb& Db, const QString& Numero, const QString& Cliente, int Avisos) {
    p.roteiro.janela(comoJanela<TCaixaCapturar>([Numero](TCaixaCapturar* j) {
      for (j->Transito.First(); !j->Transito.Eof(); j->Transito.Next())
        if (j->Transito.FieldByName("numero")->AsString() == Numero) break;
      j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
      if (!j->Capturou) j->Close();
    }));
    for (int i = 0; i < Avisos; ++i) p.roteiro.responde("OK");
    TCaixaCapturar janela(Db, Db.Venda, QString());
    return janela.CapturarBalcao(true, Cliente);
  }
  // The first note of the list captured into Venda at the till of Sessao; Avisa,
  // a line short of balance is told.
  void capturaNota(VisaoTeste& Visao, const SessaoCaixa& Sessao, TVendaEmCurso& Venda, bool Avisa) {
    TCaixaDb db(&Visao, Venda, Sessao);
    db.AbreItens();
    p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
      j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
    }));
    if (Avisa) p.roteiro.responde("OK");
    TCaixaCapturar janela(db, Venda, QString());
    ASSERT_TRUE(janela.CapturarBalcao(true, QString()));
  }
  // The first note of the list captured at this till where the copy does not
  // end, the window closed after it; Avisos, the messages answered meanwhile.
  // The capture's answer.
  bool capturaNotaParada(int Avisos) {
    VisaoTeste visao;
    TCaixaDb db(&visao, venda, sessao);
    db.AbreItens();
    p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
      j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
      EXPECT_FALSE(j->Capturou);
      j->Close();
    }));
    for (int i = 0; i < Avisos; ++i) p.roteiro.responde("OK");
    TCaixaCapturar janela(db, venda, QString());
    return janela.CapturarBalcao(true, QString());
  }
  // The refusal of the posting that closes counter note Numero captured in
  // Venda at the till of Sessao (empty: closed).
  static QString recusaAoFechar(const TVendaEmCurso& Venda, const SessaoCaixa& Sessao, const QString& Numero) {
    ArgumentosPagamento a;
    a.Sessao = Sessao;
    a.Captura = CapturaVenda::NotaBalcao;
    a.NumeroPainel = Numero;
    try {
      FechaNotaBalcaoCapturada(Venda, a);
    } catch (const ERecusaLancamento& e) {
      return e.mensagem();
    }
    return QString();
  }
  // The posting of the paid sale, in cash, with the capture's kind and numbers.
  void pagaEmDinheiro(CapturaVenda tipo, const QString& painel, bool visivel) {
    DadosFinalizacao d = pagamento(double(SomaPagamento(sessao).Total - SomaPagamento(sessao).Troca));
    d.Args.Captura = tipo;
    d.Args.NumeroPainel = painel;
    d.Args.NumeroVisivel = visivel;
    d.Args.NumeroDocumento = venda.NumeroCapturado;
    d.Args.Cliente = venda.Cliente;
    d.Numero = NumeroDaVenda(d.Args);
    LancaVendaPaga(venda, d);
  }
  SessaoCaixa sessao;
  kvtest::GuardaEmpresa g2;
};

TEST_F(CapturasTest, OrdemDeServicoCapturadaEPagaFicaOK) {
  os("OS-00000007/a0", "0", "Maria");
  os("OS-00000008/a0", "0", "Maria", "'OK'");  // closed: never listed nor found
  osdet("OS-00000007/a0", "10", 2, 10);
  osdet("OS-00000007/a0", "99", 1, 5);        // not registered: refused, told, kept
  osdet("OS-00000007/a0", "20", 1, 4, "R");   // kept on the sale, out of its totals
  p.roteiro.janela({comoJanela<TCaixaCapturarOrdemServico>([](TCaixaCapturarOrdemServico* j) {
                      EXPECT_EQ(j->Os.RecordCount(), 1);
                      // Only dates: refused; the number finds the order, which is captured after the question.
                      j->OrdemServicoInicio->SetText("01/12/2026");
                      j->Busca();
                      EXPECT_TRUE(j->isVisible());
                      j->OrdemServicoNumero->setText("7");
                      j->Busca();
                    })});
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  p.roteiro.responde("OK");
  TCaixaCapturarOrdemServico janela(sessao, venda);
  janela.CapturarOrdemServico();
  const QStringList t = textos();
  ASSERT_EQ(t.size(), 3) << t.join("\n").toStdString();
  EXPECT_EQ(t[0], "Ana, é necessário definir um número ou o nome do Cliente !!!");
  EXPECT_EQ(t[1], "Ana, o documento a ser capturado [OS-00000007/a0] Pertence a [Maria] no valor de [30,00] ?");
  EXPECT_TRUE(t[2].contains("não foi encontrado no cadastro de estoque")) << t[2].toStdString();
  EXPECT_EQ(itensDaVenda(), (QStringList{"10|C|N|2|20|OS-00000007/a0", "20|C|E|1|4|OS-00000007/a0"}));
  EXPECT_EQ(venda.NumeroCapturado, "OS-00000007/a0");
  EXPECT_EQ(venda.Cliente, "Maria");
  EXPECT_EQ(valor("select count(*) from osdet"), "3");
  // After the capture the order's receivables go, an apportioned one with its
  // shares; those of an order whose number begins with its number stay, and so
  // do their shares.
  p.executa("insert into recpag (empresa,cliente,documento,valorprevisto,tipo) values "
            "('LOJA','Maria','OS-00000007/a0-F01',30,'2'),('LOJA','Maria','OS-00000007/a01-F01',9,'2')");
  kvtest::RateiaEntrada(p, "OS-00000007/a0-F01", "RTA-00001/a0");
  kvtest::RateiaEntrada(p, "OS-00000007/a01-F01", "RTA-00002/a0");
  AposCapturaOrdemServico(sessao, venda);
  EXPECT_EQ(linhas("select documento from recpag order by recno"),
            (QStringList{"OS-00000007/a01-F01", "RTA-00002/a0-001/002", "RTA-00002/a0-002/002"}));
  p.executa("delete from recpag");
  // Paid: no sale of its own, the order closed, its number on the till movement.
  pagaEmDinheiro(CapturaVenda::OrdemServico, QString(), false);
  EXPECT_EQ(valor("select situacao from os where numero='OS-00000007/a0'"), "OK");
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_EQ(valor("select Documento from caixa"), "OS-00000007/a0-F01");
  EXPECT_EQ(ContaDocumentos(SqlListaOrdensServico("LOJA")), 0);
}

// The period typed in the till's searches of service and production orders is
// read as the rest of the till reads a date: a two-digit year ("01/12/26__") or
// the day's first place left blank ("_1/12/2026") is 01/12/2026, where the
// search refused it as incorrect; a blank inside the day ("1_/12/2026") is
// still refused, naming the field.
TEST_F(CapturasTest, PeriodoDasBuscasDeOrdensLidoComoDigitado) {
  p.executa(
      "insert into producao (empresa,numero,tipo,cliente,vendedor,data,total,descontototal) values "
      "('LOJA','OP-00000012/26','Z','Fábrica','Bia','2026-12-01',30,0),"
      "('LOJA','OP-00000011/26','Z','Fábrica','Bia','2026-11-20',30,0)");
  os("OS-00000007/a0", "0", "Maria");  // of 10/12/2026
  const struct {
    int Cursor;           // where the day is typed in the emptied field
    const char* Digita;   // the day, then from the month on
    const char* Mostra;
    bool Aceita;
  } casos[] = {
      {0, "01|1226", "01/12/26__", true},
      {1, "1|122026", "_1/12/2026", true},
      {0, "1|122026", "1_/12/2026", false},
  };
  // Types the case into a field as a clerk does, the cursor moved to the month.
  const auto digitaData = [](TMaskEdit* Campo, int Cursor, const char* Digita) {
    const QStringList partes = QString::fromLatin1(Digita).split(u'|');
    Campo->setFocus();
    Campo->clear();
    Campo->setCursorPosition(Cursor);
    digitaPeloTeclado(partes[0]);
    Campo->setCursorPosition(3);
    digitaPeloTeclado(partes[1]);
  };
  VisaoTeste visao;
  TCaixaDb db(&visao, venda, sessao);
  db.AbreItens();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Mostra);
    p.roteiro.limpa();
    // Production orders from the date typed: the one of 01/12 and not that of 20/11.
    p.roteiro.janela(comoJanela<TCaixaCapturarProducao>([&](TCaixaCapturarProducao* j) {
      j->OrdemProducaoCliente->setText("Fáb");
      digitaData(j->OrdemProducaoInicio, c.Cursor, c.Digita);
      EXPECT_EQ(j->OrdemProducaoInicio->displayText(), QString::fromLatin1(c.Mostra));
      j->BuscaCliente();
      if (c.Aceita) {
        EXPECT_EQ(textos(), QStringList()) << textos().join("\n").toStdString();
        ASSERT_EQ(j->VendaX.RecordCount(), 1);
        EXPECT_EQ(j->VendaX.FieldByName("numero")->AsString(), "OP-00000012/26");
      } else {
        EXPECT_EQ(textos().value(0), "Ana a data Início está Incorreta, por favor Verifique.");
        EXPECT_EQ(j->focusWidget(), j->OrdemProducaoInicio);
      }
      j->Close();
    }));
    {
      TCaixaCapturarProducao janela(db, venda, QString());
      janela.Executar();
    }
    // Service orders up to the date typed: none, the one of 10/12 after it.
    p.roteiro.limpa();
    p.roteiro.janela(comoJanela<TCaixaCapturarOrdemServico>([&](TCaixaCapturarOrdemServico* j) {
      j->OrdemServicoCliente->setText("Maria");
      digitaData(j->OrdemServicoFim, c.Cursor, c.Digita);
      EXPECT_EQ(j->OrdemServicoFim->displayText(), QString::fromLatin1(c.Mostra));
      j->Busca();
      EXPECT_EQ(textos().value(0),
                c.Aceita ? QStringLiteral("Ana, não foram encontrados registros para os dados solicitados verifique !!!")
                         : QStringLiteral("Ana a data Fim está Incorreta, por favor Verifique."));
      j->Close();
    }));
    TCaixaCapturarOrdemServico janela(sessao, venda);
    janela.CapturarOrdemServico();
  }
}

// A service or production order captured at the till, and the program started
// again after a crash: the till offers the sale with the order's lines, but the
// capture is lost. Paid as a sale of its own it would leave the order open to be
// sold again (its goods taken from stock twice): the payment is refused, naming
// the order, and nothing is stored; an order another till paid meanwhile is
// named as paid.
TEST_F(CapturasTest, VendaRetomadaComItensDeOrdemNaoSeVendeComoOutraVenda) {
  const struct {
    const char* Numero;
    bool PagaEmOutroCaixa;
    const char* Mensagem;
  } casos[] = {
      {"OS-00000007/a0", false,
       "Ana, a ordem de serviço [OS-00000007/a0] está nesta venda sem a sua captura (o caixa foi reiniciado depois "
       "dela); este pagamento não foi gravado. Exclua os itens da ordem e capture-a de novo !!!"},
      {"OS-00000007/a0", true,
       "Ana, a ordem de serviço [OS-00000007/a0] já foi paga em outro caixa; este pagamento não foi gravado. Exclua "
       "os itens da ordem !!!"},
      {"OP-00000012/26", false,
       "Ana, a ordem de produção [OP-00000012/26] está nesta venda sem a sua captura (o caixa foi reiniciado depois "
       "dela); este pagamento não foi gravado. Exclua os itens da ordem e capture-a de novo !!!"},
      {"OP-00000012/26", true,
       "Ana, a ordem de produção [OP-00000012/26] já foi paga em outro caixa; este pagamento não foi gravado. Exclua "
       "os itens da ordem !!!"},
  };
  for (const auto& c : casos) {
    const QString numero = QString::fromLatin1(c.Numero);
    SCOPED_TRACE(c.Numero + std::string(c.PagaEmOutroCaixa ? " paga em outro caixa" : ""));
    for (const char* t : {"os", "osdet", "producao", "produtos", "recpag", "venda"})
      p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p.executa("delete from " + itens());
    const bool os = numero.startsWith(u"OS");
    if (os) {
      this->os(numero, "0", "Maria", c.PagaEmOutroCaixa ? "'OK'" : "null");
      osdet(numero, "10", 2, 10);
    } else {
      p.executa("insert into producao (empresa,numero,tipo,cliente,vendedor,data,total) values "
                "('LOJA','" + numero + "','Z','Fábrica','Bia','2026-12-02',20)");
      p.executa("insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
                "('LOJA','" + numero + "','10','Produto 10',2,10,20)");
      if (c.PagaEmOutroCaixa)
        p.executa("insert into recpag (empresa,cliente,documento,valorprevisto,tipo) values "
                  "('LOJA','Fábrica','" + numero + "-F01',20,'2')");
    }
    // What the capture left on the work tables before the crash; the sale in
    // memory is lost.
    p.executa("insert into " + itens() +
              " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu,numero,empresa) values "
              "('10','Produto 10',2,10,20,'C','N','" + numero + "','LOJA')");
    venda = TVendaEmCurso();
    try {
      pagaEmDinheiro(CapturaVenda::Nenhuma, QString(), false);
      ADD_FAILURE() << "the order's lines were sold as a sale of their own";
    } catch (const ERecusaLancamento& e) {
      EXPECT_EQ(e.mensagem().toStdString(), c.Mensagem);
    }
    EXPECT_EQ(valor("select count(*) from venda"), "0");
    if (os) EXPECT_EQ(valor("select coalesce(situacao,'') from os"), c.PagaEmOutroCaixa ? "OK" : "");
    EXPECT_EQ(valor("select count(*) from recpag"), c.PagaEmOutroCaixa && !os ? "1" : "0");
  }
  // A line the counter copied from a document kept in the queue under an open
  // order's number (kind "B") is no capture of the till: the sale is stored.
  for (const char* t : {"os", "osdet", "producao", "produtos", "recpag", "venda"})
    p.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  p.executa("delete from " + itens());
  os("OS-00000009/a0", "0", "Maria");
  p.executa("insert into " + itens() +
            " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu,numero,empresa) values "
            "('10','Produto 10',1,10,10,'B','N','OS-00000009/a0','LOJA')");
  venda = TVendaEmCurso();
  pagaEmDinheiro(CapturaVenda::Nenhuma, QString(), false);
  EXPECT_EQ(valor("select count(*) from venda"), "1");
}

TEST_F(CapturasTest, OrcamentoCapturadoDeixaOOsEUnidadeInteiraDesfaz) {
  os("OR-00000003/a0", "3", "João");
  osdet("OR-00000003/a0", "10", 3, 50, "C", "2,20,1.004");  // by area: 20,00 x 3 - 1,00
  osdet("OR-00000003/a0", "20", 1, 4, "R");                  // never entered, deleted with the others
  osdet("OR-00000003/a0", "99", 1, 5);                       // refused: told, kept with its quotation
  // Integer units: the fractional quantity stops it and undoes what it wrote.
  sessao.Config.UnidadeInteira = QStringLiteral("UN");
  p.executa("update osdet set Qtde=1.5 where Codigo='20'");
  p.executa("update " + cabecalho() + " set desconto=0,observacoes='antes'");
  p.roteiro.janela(comoJanela<TCaixaCapturarOrcamento>([](TCaixaCapturarOrcamento* j) {
    j->OrcamentoNumero->setText("3");
    j->Busca();
    EXPECT_FALSE(j->Capturou);
    j->Close();
  }));
  p.roteiro.responde("SIM");
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  TCaixaCapturarOrcamento recusado(sessao, venda);
  EXPECT_FALSE(recusado.CapturarOrcamento("caixa", true));
  EXPECT_TRUE(textos().last().contains("não é permitido quantidade fracionada [1,5]")) << textos().last().toStdString();
  EXPECT_TRUE(venda.NumeroCapturado.isEmpty());
  EXPECT_EQ(venda.Cliente, "CONSUMIDOR");
  EXPECT_EQ(valor("select observacoes from " + cabecalho()), "antes");
  EXPECT_TRUE(itensDaVenda().isEmpty());
  EXPECT_EQ(valor("select count(*) from osdet"), "3");

  sessao.Config.UnidadeInteira.clear();
  p.roteiro.limpa();
  p.roteiro.janela(comoJanela<TCaixaCapturarOrcamento>([](TCaixaCapturarOrcamento* j) {
    j->OrcamentoNumero->setText("3");
    j->Busca();
  }));
  p.roteiro.responde("SIM");
  p.roteiro.responde("OK");
  TCaixaCapturarOrcamento janela(sessao, venda);
  EXPECT_TRUE(janela.CapturarOrcamento("caixa", true));
  EXPECT_EQ(itensDaVenda(), QStringList{"10|C|N|3|59|OR-00000003/a0"});
  EXPECT_EQ(venda.TipoPrecoCapturado, "2");
  EXPECT_EQ(valor("select observacoes from " + cabecalho()), "obs");
  EXPECT_EQ(linhas("select Codigo from osdet"), QStringList{"99"});
  EXPECT_EQ(valor("select count(*) from os"), "1");
  // A quotation's number on the till is no counter note: the payment removes nothing and fails nothing.
  pagaEmDinheiro(CapturaVenda::Orcamento, "OR-00000003/a0", true);
  EXPECT_TRUE(venda.NumeroVenda.startsWith("VN-"));
  EXPECT_EQ(valor("select count(*) from vendadet"), "1");
}

// A quotation the till captured, its sale then dropped unpaid (the till left,
// or its items removed one by one), goes back to its queue as it stood, header
// and lines, and the cashier is told, where the capture had deleted it and it
// was lost. Captured with a line refused, the lines taken go back into the
// header the refused line kept, with its total, discount and commission; that
// header gone meanwhile (another till took the rest), they come back as a
// quotation of their own with the discount that went with them and their total
// less it, as the counter writes a quotation.
TEST_F(CapturasTest, OrcamentoCapturadoNoCaixaEVendaDesfeitaVoltaParaAFila) {
  const QString osGravado = "select concat_ws('|',empresa,numero,maquina,cliente,vendedor,data,tipo,total+0e0,"
                            "descontototal+0e0,vlcomissao+0e0,observacao,tiposervico) from os order by recno";
  const QString osdetGravado = "select concat_ws('|',recno,empresa,numero,maquina,codigo,qtde+0e0,precovenda+0e0,"
                               "total+0e0,tipo) from osdet order by recno";
  enum class Caso { Inteiro, ComRecusa, RestoLevado };
  for (const Caso caso : {Caso::Inteiro, Caso::ComRecusa, Caso::RestoLevado})
    for (const bool sai : {true, false}) {
      SCOPED_TRACE(std::string(sai ? "saída do caixa, " : "itens excluídos, ") +
                   (caso == Caso::Inteiro ? "inteiro" : caso == Caso::ComRecusa ? "com recusa" : "resto levado"));
      p.executa("delete from os");
      p.executa("delete from osdet");
      os("OR-00000003/a0", "3", "João");
      osdet("OR-00000003/a0", "10", 2, 10);
      osdet("OR-00000003/a0", "10", 1, 10);
      if (caso != Caso::Inteiro) {
        osdet("OR-00000003/a0", "99", 1, 5);  // not registered: refused, kept in the queue
        p.executa("update os set total=35,descontototal=3,comissao=10,vlcomissao=3.2");
      }
      QStringList osAntes = linhas(osGravado), osdetAntes = linhas(osdetGravado);
      const QString recnoAntes = valor("select recno from os");
      // The refused line told, the put-back told.
      ASSERT_TRUE(capturaOrcamentoNoCaixa("3", caso == Caso::Inteiro ? 1 : 2));
      ASSERT_EQ(valor("select count(*) from osdet"), caso == Caso::Inteiro ? "0" : "1");
      if (caso != Caso::Inteiro)
        ASSERT_EQ(valor("select concat_ws('|',total+0e0,descontototal+0e0,vlcomissao+0e0) from os"), "5|0|0.5");
      if (caso == Caso::RestoLevado) {
        // Another till captured what was left, the header with it.
        p.executa("delete from osdet where codigo='99'");
        p.executa("delete from os");
        // Its lines' 30,00 less the 3,00 of discount that went with them.
        osAntes = {"LOJA|OR-00000003/a0|a0|João|Bia|2026-12-10|3|27|3|2.7|obs|2"};
        osdetAntes.removeLast();
      }
      VisaoTeste visao;
      TCaixaDb db(&visao, venda, sessao);
      db.AbreItens();
      ASSERT_EQ(itensDaVenda().size(), 2);
      EstadoCaixa estado;
      estado.PodeExcluirItem = true;
      if (sai)
        FecharArquivos(db, estado, false);
      else
        while (!db.BalcaoMaq.IsEmpty()) ASSERT_TRUE(ExcluiItemCaixa(db, estado));
      EXPECT_EQ(linhas(osGravado), osAntes);
      EXPECT_EQ(linhas(osdetGravado), osdetAntes);
      if (caso != Caso::RestoLevado) EXPECT_EQ(valor("select recno from os"), recnoAntes);
      EXPECT_EQ(textos().value(textos().size() - 1).toStdString(),
                "Ana, o Orçamento [OR-00000003/a0] não foi gravado de novo e voltou para a fila de Orçamento !!!");
      EXPECT_FALSE(venda.OrcamentoCapturado.has_value());
    }
}

// A quotation captured at the till with a line refused whose header another
// workstation changed meanwhile (the office retyped what was left): the lines
// the till took, their sale dropped, come back as a quotation of their own
// under a new number of the series, with the discount that went with them and
// their total less it (what the quotation sells for, where their 20,00 was
// listed with the 3,00 of discount still to come off); the changed header stays
// as it was written.
TEST_F(CapturasTest, OrcamentoCapturadoEmParteComOCabecalhoAlteradoVoltaComOutroNumero) {
  p.executa("delete from os");
  p.executa("delete from osdet");
  os("OR-00000003/a0", "3", "João");
  osdet("OR-00000003/a0", "10", 2, 10);
  osdet("OR-00000003/a0", "99", 1, 5);  // not registered: refused, kept in the queue
  p.executa("update os set total=25,descontototal=3");
  ASSERT_TRUE(capturaOrcamentoNoCaixa("3", 2));  // the refused line, the put-back
  p.executa("update os set total=9,observacao='refeito'");
  ASSERT_TRUE(saiDoCaixa());
  EXPECT_EQ(linhas("select concat_ws('|',numero,total+0e0,descontototal+0e0,observacao) from os order by recno"),
            (QStringList{"OR-00000003/a0|9|0|refeito", "OR-00000001/a0|17|3|obs"}));
  EXPECT_EQ(linhas("select concat_ws('|',numero,codigo,total+0e0) from osdet order by codigo"),
            (QStringList{"OR-00000001/a0|10|20", "OR-00000003/a0|99|5"}));
  EXPECT_TRUE(textos().value(textos().size() - 1).contains("com o número [OR-00000001/a0]"))
      << textos().join('|').toStdString();
}

// The same, and the new number cannot be drawn (the counter refuses to move):
// no window waits on the cashier while the posting holds the quotation's
// header, the failure is told once naming why, nothing is written and the
// lines stay on the till to be saved.
TEST_F(CapturasTest, OrcamentoSemNumeroNovoFicaNoCaixaENomeiaOMotivo) {
  p.executa("delete from os");
  p.executa("delete from osdet");
  os("OR-00000003/a0", "3", "João");
  osdet("OR-00000003/a0", "10", 2, 10);
  osdet("OR-00000003/a0", "99", 1, 5);
  p.executa("update os set total=25,descontototal=3");
  ASSERT_TRUE(capturaOrcamentoNoCaixa("3", 2));
  p.executa("update os set total=9,observacao='refeito'");
  const kvtest::ContadorParado parado{p, "Orcamento"};
  {
    MensagemNoLancamento janelas;
    saiDoCaixa();
    parado.Solta();
    EXPECT_FALSE(janelas.algumAberto()) << textos().join('|').toStdString();
  }
  EXPECT_EQ(linhas("select concat_ws('|',numero,total+0e0,descontototal+0e0,observacao) from os order by recno"),
            QStringList{"OR-00000003/a0|9|0|refeito"});
  EXPECT_EQ(linhas("select concat_ws('|',numero,codigo,total+0e0) from osdet order by codigo"),
            QStringList{"OR-00000003/a0|99|5"});
  EXPECT_EQ(textos().filter("contador fora do ar").size(), 1) << textos().join('|').toStdString();
  EXPECT_TRUE(textos().last().contains("não voltou para a fila de Orçamento (sem número de orçamento: "))
      << textos().join('|').toStdString();
}

// A quotation of 100,00 before its discount captured at the till with its line
// of 80,00 refused: the sale takes the discount only up to the 20,00 of goods it
// took, never owing less than nothing; what it cannot take stays on the header
// left in the queue with the refused line (its total that line less it, and the
// commission on that). Paid, the client pays the quotation's total in all;
// dropped unpaid, the quotation goes back as it was, or, its header gone
// meanwhile, the lines taken come back with the discount that went with them.
TEST_F(CapturasTest, OrcamentoCapturadoEmParteNoCaixaLevaODescontoAteOValorDasLinhasLevadas) {
  struct Caso {
    const char* nome;
    int desconto;
    QString venda;  // the sale's discount and what it is paid for after the capture
    QString fila;   // the header left: total, discount, commission
    QString volta;  // its lines taken back on their own, the header gone: total, discount
  };
  const Caso casos[] = {
      {"desconto menor que as linhas levadas", 10, "10|10", "80|0|8", "10|10"},
      {"desconto igual as linhas levadas", 20, "20|0", "80|0|8", "0|20"},
      {"desconto maior que as linhas levadas", 30, "20|0", "70|10|7", "0|20"},
  };
  const QString cabecalhoOs = "select concat_ws('|',total+0e0,descontototal+0e0,vlcomissao+0e0) from os";
  enum class Fim { Paga, Desfeita, CabecalhoSumiu };
  for (const Caso& c : casos)
    for (const Fim fim : {Fim::Paga, Fim::Desfeita, Fim::CabecalhoSumiu}) {
      SCOPED_TRACE(std::string(c.nome) +
                   (fim == Fim::Paga ? ", paga" : fim == Fim::Desfeita ? ", desfeita" : ", cabeçalho sumiu"));
      for (const char* t : {"os", "osdet", "venda", "vendadet", "recpag"})
        p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("delete from " + itens());
      venda = TVendaEmCurso();
      venda.Cliente = QStringLiteral("CONSUMIDOR");
      venda.Vendedor = QStringLiteral("José");
      os("OR-00000003/a0", "3", "João");
      osdet("OR-00000003/a0", "10", 2, 10);
      osdet("OR-00000003/a0", "99", 1, 80);  // not registered: refused, kept in the queue
      p.executa(QStringLiteral("update os set total=%1,descontototal=%2,comissao=10,vlcomissao=%3")
                    .arg(100 - c.desconto)
                    .arg(c.desconto)
                    .arg((100 - c.desconto) / 10.0));
      const QString osAntes = valor(cabecalhoOs);
      // The refused line told; dropped, the put-back told.
      ASSERT_TRUE(capturaOrcamentoNoCaixa("3", fim == Fim::Paga ? 1 : 2));
      // The payment gives the header's discount off the sale's goods.
      EXPECT_EQ(QString(valor("select concat(cast(desconto as double)) from " + cabecalho()) + u'|' +
                        QString::number(double(SomaPagamento(sessao).Total - LeValoresCabecalho(sessao).Desconto))),
                c.venda);
      EXPECT_EQ(linhas(cabecalhoOs), QStringList{c.fila});
      if (fim == Fim::Paga) {
        pagaEmDinheiro(CapturaVenda::Orcamento, "OR-00000003/a0", true);
        EXPECT_EQ(valor("select count(*) from venda"), "1");
        EXPECT_EQ(linhas(cabecalhoOs), QStringList{c.fila});
        EXPECT_EQ(linhas("select codigo from osdet"), QStringList{"99"});
        continue;
      }
      if (fim == Fim::CabecalhoSumiu) {
        // Another till captured what was left, the header with it.
        p.executa("delete from osdet");
        p.executa("delete from os");
      }
      ASSERT_TRUE(saiDoCaixa());
      if (fim == Fim::Desfeita) {
        EXPECT_EQ(linhas(cabecalhoOs), QStringList{osAntes});
        EXPECT_EQ(linhas("select concat_ws('|',codigo,total+0e0) from osdet order by codigo"),
                  (QStringList{"10|20", "99|80"}));
      } else {
        EXPECT_EQ(linhas("select concat_ws('|',total+0e0,descontototal+0e0) from os"), QStringList{c.volta});
        EXPECT_EQ(linhas("select concat_ws('|',codigo,total+0e0) from osdet"), QStringList{"10|20"});
      }
      EXPECT_FALSE(venda.OrcamentoCapturado.has_value());
    }
}

// A quotation or a service order of 100,00 before its discount taken at the
// till with its line of 80,00 refused, the document staying in the queue whole
// (a quotation the workstation keeps, a service order the payment closes): the
// sale takes the discount only up to the 20,00 of goods it took, never owing
// less than nothing.
TEST_F(CapturasTest, DocumentoMantidoComLinhaRecusadaLevaODescontoSoAteOValorDasLinhasLevadas) {
  sessao.Config.ListaConfigLocal << QStringLiteral("convorcsemapagar");
  struct Caso {
    const char* nome;
    int desconto;
    QString venda;  // the sale's discount and what it is paid for after the capture
  };
  const Caso casos[] = {
      {"desconto menor que as linhas levadas", 10, "10|10"},
      {"desconto igual as linhas levadas", 20, "20|0"},
      {"desconto maior que as linhas levadas", 30, "20|0"},
  };
  const QString documento = "select concat_ws('|',numero,total+0e0,descontototal+0e0) from os";
  for (const bool ordem : {false, true})
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (ordem ? ", ordem de serviço" : ", orçamento"));
      for (const char* t : {"os", "osdet"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
      p.executa("delete from " + itens());
      p.executa("update " + cabecalho() + " set desconto=0");
      venda = TVendaEmCurso();
      const QString numero = ordem ? "OS-00000007/a0" : "OR-00000003/a0";
      os(numero, ordem ? "0" : "3", "João");
      osdet(numero, "10", 2, 10);
      osdet(numero, "99", 1, 80);  // not registered: refused
      p.executa(QStringLiteral("update os set total=%1,descontototal=%2").arg(100 - c.desconto).arg(c.desconto));
      const QStringList antes = linhas(documento);
      if (ordem) {
        p.roteiro.limpa();
        p.roteiro.janela(comoJanela<TCaixaCapturarOrdemServico>([](TCaixaCapturarOrdemServico* j) {
          j->OrdemServicoNumero->setText("7");
          j->Busca();
        }));
        p.roteiro.responde("SIM");  // the order's customer and amount
        p.roteiro.responde("OK");   // the refused line
        TCaixaCapturarOrdemServico janela(sessao, venda);
        janela.CapturarOrdemServico();
      } else {
        ASSERT_TRUE(capturaOrcamentoNoCaixa("3", 1));  // the refused line
      }
      EXPECT_EQ(itensDaVenda(), QStringList{"10|C|N|2|20|" + numero});
      EXPECT_EQ(QString(valor("select concat(cast(desconto as double)) from " + cabecalho()) + u'|' +
                        QString::number(double(SomaPagamento(sessao).Total - LeValoresCabecalho(sessao).Desconto))),
                c.venda);
      EXPECT_EQ(linhas(documento), antes);
      EXPECT_EQ(valor("select count(*) from osdet"), "2");
    }
}

// The put-back of a quotation captured at the till failing (the server refuses
// the posting) when its sale is dropped: the till stays open with the sale as
// it was (leaving refused, or the last item kept) and the quotation held, the
// cashier told to try again; trying again puts it back. The quotation was lost
// with a message saying it was still held.
TEST_F(CapturasTest, OrcamentoCapturadoQueNaoVoltaMantemAVendaNoCaixa) {
  for (const bool sai : {true, false}) {
    SCOPED_TRACE(sai ? "saída do caixa" : "itens excluídos");
    p.executa("delete from os");
    p.executa("delete from osdet");
    os("OR-00000003/a0", "3", "João");
    osdet("OR-00000003/a0", "10", 2, 10);
    osdet("OR-00000003/a0", "10", 1, 10);
    const QString osAntes = valor("select concat_ws('|',recno,numero,total+0e0) from os");
    ASSERT_TRUE(capturaOrcamentoNoCaixa("3", 2));  // not put back, then put back
    VisaoTeste visao;
    TCaixaDb db(&visao, venda, sessao);
    db.AbreItens();
    EstadoCaixa estado;
    estado.PodeExcluirItem = true;
    bool falhou = false;
    defineFalhaLancamento([&](const QString& Sql) {
      if (falhou || !Sql.startsWith("insert into os")) return 0;
      falhou = true;
      return 1146;
    });
    if (sai) {
      EXPECT_FALSE(FecharArquivos(db, estado, false));
      EXPECT_EQ(itensDaVenda().size(), 2);
    } else {
      ASSERT_TRUE(ExcluiItemCaixa(db, estado));
      EXPECT_FALSE(ExcluiItemCaixa(db, estado));
      EXPECT_EQ(itensDaVenda().size(), 1);
    }
    defineFalhaLancamento({});
    EXPECT_TRUE(falhou);
    EXPECT_EQ(valor("select count(*) from os"), "0");
    EXPECT_TRUE(venda.OrcamentoCapturado.has_value());
    EXPECT_EQ(venda.NumeroCapturado, "OR-00000003/a0");
    EXPECT_TRUE(textos().value(textos().size() - 1).endsWith("; ele continua guardado nesta estação, tente de novo !!!"))
        << textos().join('|').toStdString();
    if (sai)
      EXPECT_TRUE(FecharArquivos(db, estado, false));
    else
      EXPECT_TRUE(ExcluiItemCaixa(db, estado));
    EXPECT_EQ(valor("select concat_ws('|',recno,numero,total+0e0) from os"), osAntes);
    EXPECT_EQ(valor("select count(*) from osdet"), "2");
    EXPECT_TRUE(itensDaVenda().isEmpty());
  }
}

// A quotation's lines come onto the till with their total at the cent, from
// the discount and surcharge as the line stores them: the total is always the
// quantity times the price at the cent, less the stored discount, plus the
// stored surcharge.
TEST_F(CapturasTest, OrcamentoCapturadoComTotalDaLinhaNoCentavo) {
  const struct {
    const char* codigo;
    double qtde, preco, desconto, acrescimo;
    const char* esperado;  // vldesconto|vlacrescimo|total
  } casos[] = {{"10", 1.5, 0.15, 0, 0, "0|0|0.23"},
               {"20", 1, 10, 2.675, 0, "2.68|0|7.32"},
               {"30", 3, 0.35, 0.004, 0.005, "0|0.01|1.06"},
               {"40", 2.5, 0.33, 0.125, 0, "0.13|0|0.7"}};
  os("OR-00000008/a0", "3", "João");
  for (const auto& c : casos) {
    if (QString::fromLatin1(c.codigo) != u"10" && QString::fromLatin1(c.codigo) != u"20")
      produto(QString::fromLatin1(c.codigo), 50);
    osdet("OR-00000008/a0", QString::fromLatin1(c.codigo), c.qtde, c.preco, "C",
          QStringLiteral("0,0,%1").arg(c.desconto));
    p.executa(QStringLiteral("update osdet set VlAcrescimo=%1 where Codigo='%2'").arg(c.acrescimo).arg(c.codigo));
  }
  TZQuery lista(sessao.Rede);
  AbreConsulta(&lista, sessao.Rede, SqlListaOrcamentos("LOJA"));
  const DocumentoOs orcamento = LeDocumentoOs(lista);
  ASSERT_TRUE(orcamento.Existe());
  ASSERT_TRUE(CapturaOrcamento(sessao, venda, orcamento, QStringLiteral("caixa"), nullptr, QStringLiteral("1")));
  for (const auto& c : casos)
    EXPECT_EQ(valor("select concat(cast(vldesconto as double),'|',cast(vlacrescimo as double),'|',cast(total as "
                    "double)) from " + itens() + " where codigo='" + QString::fromLatin1(c.codigo) + "'")
                  .toStdString(),
              c.esperado)
        << c.codigo;
}

TEST_F(CapturasTest, NotaDeBalcaoCopiadaEPagaEmUmSoCaixa) {
  p.executa(
      "insert into transito (numero,cliente,vendedor,empresa,maquina,total,tipopreco,pagamento1,forma2,pagamento2) "
      "values ('OR-00000005/b1','Pedro','Bia','LOJA','b1',25,'1',15,'CARTAO',10),"
      "('OR-00000006/b1','Outro','Bia','LOJA','b1',5,'1',5,'',0)");
  p.executa(
      "insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo,vldesconto) values "
      "('OR-00000005/b1','LOJA','10','Produto 10',2,10,20,'B',0.004),"
      "('OR-00000005/b1','LOJA','20','Produto 20',1,10,10,'T',0),"
      "('OR-00000005/b1','LOJA','10','Produto 10',1,10,10,'E',0),"
      "('OR-00000006/b1','LOJA','30','Produto 30',1,5,5,'C',0)");
  produto("30", 50, "tipoproduto='Patrimônio'");
  VisaoTeste visao;
  TCaixaDb db(&visao, venda, sessao);
  db.AbreItens();
  // A note whose item the till's rules refuse: the copy stops, the window comes back.
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    ASSERT_EQ(j->Transito.RecordCount(), 2);
    j->Transito.Last();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
    EXPECT_FALSE(j->CapturaEmCurso);
    EXPECT_LT(j->y(), 10000);
    EXPECT_FALSE(j->Capturou);
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.responde("OK");
  TCaixaCapturar janela(db, venda, QString());
  EXPECT_TRUE(janela.CapturarBalcao(true, QString()));
  ASSERT_FALSE(textos().isEmpty()) << itensDaVenda().join(" / ").toStdString();
  EXPECT_TRUE(textos().first().contains("Patrimônio")) << textos().join("|").toStdString();
  EXPECT_EQ(itensDaVenda(), (QStringList{"10|C|N|2|20|OR-00000005/b1", "20|D|N|1|10|OR-00000005/b1",
                                         "10|E|E|1|10|OR-00000005/b1"}));
  EXPECT_EQ(visao.removidos, 1);
  EXPECT_EQ(venda.PagamentoCapturado, "OR-00000005/b1");
  EXPECT_EQ(venda.Cliente, "Pedro");
  EXPECT_EQ(valor("select concat(forma2,'|',cast(pagamento2 as double)) from " + cabecalho()), "CARTAO|10");
  // Another till captured the same note and was paid first: this posting fails
  // whole, though another company's note of that number is still pending.
  venda.NumeroCapturado = venda.PagamentoCapturado;
  const auto renumera = [this](const char* De, const char* Para) {
    for (const char* t : {"transito", "ittrans"})
      p.executa(QStringLiteral("update %1 set numero='%3' where numero='%2' and empresa='LOJA'")
                    .arg(QLatin1String(t), QLatin1String(De), QLatin1String(Para)));
  };
  renumera("OR-00000005/b1", "OR-00000005/zz");
  p.executa("insert into transito (numero,cliente,empresa) values ('OR-00000005/b1','Outra','FILIAL')");
  p.executa("insert into ittrans (numero,empresa,codigo) values ('OR-00000005/b1','FILIAL','10')");
  try {
    pagaEmDinheiro(CapturaVenda::NotaBalcao, "OR-00000005/b1", true);
    ADD_FAILURE() << "a note already paid was sold again";
  } catch (const ERecusaLancamento& e) {
    EXPECT_TRUE(e.mensagem().contains("já foi paga em outro caixa")) << e.mensagem().toStdString();
  }
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
  // The note still there, as captured: paid once, removed with the sale.
  renumera("OR-00000005/zz", "OR-00000005/b1");
  pagaEmDinheiro(CapturaVenda::NotaBalcao, "OR-00000005/b1", true);
  EXPECT_EQ(valor("select group_concat(empresa) from transito where numero='OR-00000005/b1'"), "FILIAL");
  EXPECT_EQ(valor("select group_concat(empresa) from ittrans where numero='OR-00000005/b1'"), "FILIAL");
  EXPECT_EQ(valor("select count(*) from transito"), "2");
  EXPECT_EQ(valor("select count(*) from venda where tipo='1'"), "1");
}

// A note stopped by a fractional quantity in an integer unit is not captured:
// the sale does not take its number as the source of its payment split.
TEST_F(CapturasTest, NotaDeBalcaoParadaPelaUnidadeInteiraNaoFicaCapturada) {
  p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total,pagamento1) "
            "values ('OR-00000007/b1','Pedro','Bia','LOJA','b1',15,15)");
  p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('OR-00000007/b1','LOJA','20','Produto 20',1.5,10,15,'C')");
  sessao.Config.UnidadeInteira = QStringLiteral("UN");
  EXPECT_FALSE(capturaNotaParada(1));
  ASSERT_FALSE(textos().isEmpty());
  EXPECT_TRUE(textos().last().contains("não é permitido quantidade fracionada [1,5]")) << textos().last().toStdString();
  EXPECT_TRUE(venda.PagamentoCapturado.isEmpty());
  EXPECT_TRUE(venda.MaquinaCapturada.isEmpty());
  EXPECT_TRUE(itensDaVenda().isEmpty());
}

// The balance check of a counter note's line counts the units the line holds:
// a box of 12 takes 12 units of the product's balance, as its sale will; 3
// packs of 0,1 (0,30000000000000004 in double) are covered by a balance of 0,3.
TEST_F(CapturasTest, NotaDeBalcaoConfereSaldoPelasUnidadesDaLinha) {
  sessao.Config.EstoqueNegativo = false;
  p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total,pagamento1) "
            "values ('OR-00000008/b1','Pedro','Bia','LOJA','b1',100,100)");
  // Both products hold 50 units.
  p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,qtderelacionada,precovenda,total,tipo) values "
            "('OR-00000008/b1','LOJA','10','Produto 10',5,12,10,50,'C'),"  // 60 units: left out
            "('OR-00000008/b1','LOJA','20','Produto 20',4,12,10,40,'C'),"  // 48 units
            "('OR-00000008/b1','LOJA','20','Produto 20',51,null,1,51,'C'),"  // 51 units: left out
            "('OR-00000008/b1','LOJA','10','Produto 10',50,0,1,50,'C'),"  // 50 units
            "('OR-00000008/b1','LOJA','30','Produto 30',3,0.1,1,3,'C')");  // 3 packs of 0,1 on 0,3
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('LOJA','30','Produto 30','UN',0.3,'Produto','S',1)");
  VisaoTeste visao;
  TCaixaDb db(&visao, venda, sessao);
  db.AbreItens();
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  TCaixaCapturar janela(db, venda, QString());
  EXPECT_TRUE(janela.CapturarBalcao(true, QString()));
  const QString semSaldo = QStringLiteral("] não será lançado na Venda !!!");
  EXPECT_EQ(textos(), (QStringList{"Ana, Saldo insuficiente no Produto [Produto 10" + semSaldo,
                                   "Ana, Saldo insuficiente no Produto [Produto 20" + semSaldo}));
  EXPECT_EQ(itensDaVenda(), (QStringList{"20|C|N|4|40|OR-00000008/b1", "10|C|N|50|50|OR-00000008/b1",
                                        "30|C|N|3|3|OR-00000008/b1"}));
}

// A counter note paid at the till takes out of the queue only the lines the
// sale took: a line left out for its balance stays there under the note's
// header, its total in cash and no discount, and the sale's payments are the
// note's less that (cash first). A line the cashier removes after the capture
// was taken all the same: it leaves no note behind.
TEST_F(CapturasTest, NotaDeBalcaoPagaNoCaixaDeixaNaFilaSoALinhaRecusada) {
  struct Caso {
    const char* nome;
    int saldo20;           // product 20's balance for its line of 60
    bool removeDepois;     // the cashier removes product 10's line before paying
    QStringList pagamentos, notaFica, linhasFicam;
  };
  const Caso casos[] = {
      {"linha recusada", 50, false, {"0", "15", "0", "0"}, {"60|0|60|0|0||"}, {"20|60"}},
      {"linha removida no caixa", 100, true, {"25", "50", "0", "0"}, {}, {}},
      {"todas levadas", 100, false, {"25", "50", "0", "0"}, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    recomecaSemSaldoNegativo();
    p.executa(QStringLiteral("update estoque set saldo=%1 where codigo='20'").arg(c.saldo20));
    notaComLinhaDe60();
    VisaoTeste visao;
    capturaNota(visao, sessao, venda, c.saldo20 < 60);
    EXPECT_EQ(linhas("select concat_ws('|',cast(coalesce(pagamento1,0) as double),cast(coalesce(pagamento2,0) as "
                     "double),cast(coalesce(pagamento3,0) as double),cast(coalesce(pagamento4,0) as double)) from " +
                     cabecalho()),
              QStringList{c.pagamentos.join(u'|')});
    if (c.removeDepois) p.executa("delete from " + itens() + " where codigo='10'");
    venda.NumeroCapturado = venda.PagamentoCapturado;
    pagaEmDinheiro(CapturaVenda::NotaBalcao, "OR-00000009/b1", true);
    EXPECT_EQ(valor("select count(*) from venda where tipo='1'"), "1");
    EXPECT_EQ(linhas("select concat_ws('|',cast(total as double),cast(desconto as double),cast(pagamento1 as double),"
                     "cast(pagamento2 as double),cast(pagamento3 as double),forma2,formapagamento) from transito"),
              c.notaFica);
    EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(total as double)) from ittrans"), c.linhasFicam);
  }
}

// A note whose copy the item rules stopped halfway: the line refused and those
// after it were never on the till, so they stay in the queue under the note's
// header, in cash, and the sale pays the note's split less their value.
TEST_F(CapturasTest, NotaDeBalcaoParadaPelaRegraDoItemDeixaNaFilaOQueNaoCopiou) {
  p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total,pagamento1,forma2,pagamento2) "
            "values ('OR-00000011/b1','Pedro','Bia','LOJA','b1',35,15,'CARTAO',20)");
  p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('OR-00000011/b1','LOJA','10','Produto 10',2,10,20,'C'),"
            "('OR-00000011/b1','LOJA','30','Produto 30',1,10,10,'C'),"
            "('OR-00000011/b1','LOJA','20','Produto 20',1,5,5,'C')");
  produto("30", 50, "tipoproduto='Patrimônio'");
  EXPECT_FALSE(capturaNotaParada(1));
  EXPECT_EQ(itensDaVenda(), QStringList{"10|C|N|2|20|OR-00000011/b1"});
  EXPECT_EQ(valor("select concat_ws('|',cast(pagamento1 as double),cast(pagamento2 as double)) from " + cabecalho()),
            "0|20");
  venda.NumeroCapturado = venda.PagamentoCapturado;
  pagaEmDinheiro(CapturaVenda::NotaBalcao, "OR-00000011/b1", true);
  EXPECT_EQ(valor("select count(*) from venda where tipo='1'"), "1");
  EXPECT_EQ(linhas("select concat_ws('|',cast(total as double),cast(pagamento1 as double),cast(pagamento2 as double))"
                   " from transito"),
            QStringList{"15|15|0"});
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(total as double)) from ittrans order by codigo"),
            (QStringList{"20|5", "30|10"}));
}

// A note none of whose lines has the balance: nothing of it reaches the till,
// so the sale keeps its own header (discount and payment split) and is no
// payment of the note, which stays in the queue as it was.
TEST_F(CapturasTest, NotaDeBalcaoSemNenhumaLinhaComSaldoNaoFicaCapturada) {
  sessao.Config.EstoqueNegativo = false;
  p.executa("update estoque set saldo=1 where codigo in ('10','20')");
  notaComLinhaDe60();
  p.executa("update " + cabecalho() + " set desconto=0,pagamento1=12,pagamento2=0,forma2=''");
  EXPECT_FALSE(capturaNotaParada(2));
  EXPECT_TRUE(itensDaVenda().isEmpty());
  EXPECT_EQ(venda.PagamentoCapturado, "");
  EXPECT_NE(venda.Cliente, "Pedro");
  EXPECT_EQ(valor("select concat_ws('|',cast(desconto as double),cast(pagamento1 as double),cast(pagamento2 as "
                  "double),forma2) from " + cabecalho()),
            "0|12|0|");
  EXPECT_EQ(valor("select concat_ws('|',cast(total as double),cast(desconto as double)) from transito"), "75|5");
  EXPECT_EQ(valor("select count(*) from ittrans"), "2");
}

// A second note of the same client, none of whose lines has the balance, taken
// at the till holding the first: the sale stays the first note's payment, and
// paying it closes the first note and leaves the second as it was.
TEST_F(CapturasTest, SegundaNotaSemSaldoDeixaAVendaComAPrimeira) {
  sessao.Config.EstoqueNegativo = false;
  produto("30", 50);
  p.executa("update estoque set saldo=1 where codigo in ('10','20')");
  p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total,pagamento1,forma2,pagamento2) "
            "values ('OR-00000004/b1','Pedro','Bia','LOJA','b1',30,10,'CARTAO',20)");
  p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('OR-00000004/b1','LOJA','30','Produto 30',3,10,30,'C')");
  notaComLinhaDe60();
  VisaoTeste visao;
  capturaNota(visao, sessao, venda, false);
  ASSERT_EQ(venda.PagamentoCapturado, "OR-00000004/b1");
  TCaixaDb db(&visao, venda, sessao);
  db.AbreItens();
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.Last();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
    j->Close();
  }));
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  TCaixaCapturar janela(db, venda, QString());
  EXPECT_FALSE(janela.CapturarBalcao(true, QStringLiteral("Pedro")));
  EXPECT_EQ(itensDaVenda(), QStringList{"30|C|N|3|30|OR-00000004/b1"});
  EXPECT_EQ(venda.PagamentoCapturado, "OR-00000004/b1");
  EXPECT_EQ(valor("select concat_ws('|',cast(coalesce(desconto,0) as double),cast(pagamento1 as double),cast(pagamento2 as "
                  "double),forma2) from " + cabecalho()),
            "0|10|20|CARTAO");
  venda.NumeroCapturado = venda.PagamentoCapturado;
  pagaEmDinheiro(CapturaVenda::NotaBalcao, "OR-00000004/b1", true);
  EXPECT_EQ(linhas("select concat_ws('|',numero,cast(total as double)) from transito"),
            QStringList{"OR-00000009/b1|75"});
  EXPECT_EQ(valor("select count(*) from ittrans where numero='OR-00000009/b1'"), "2");
  EXPECT_EQ(valor("select count(*) from ittrans where numero='OR-00000004/b1'"), "0");
}

// Two notes of Pedro captured into one sale at the till, the number shown that
// of the last: the sale gives the discounts of both, and paying it takes out of
// the queue what it took of both, a line left out for its balance staying there
// under its note's header.
TEST_F(CapturasTest, DuasNotasDoClienteNaVendaSaemAsDuasDaFilaQuandoPaga) {
  struct Caso {
    const char* nome;
    int saldo20;             // product 20's balance: below 60, that line of OR-00000009/b1 is left out
    const char* primeira;    // the note captured first
    QStringList fila, linhas;  // what the queue holds after the payment
  };
  const Caso casos[] = {
      {"as duas inteiras", 100, "OR-00000009/b1", {}, {}},
      {"a primeira em parte", 50, "OR-00000009/b1", {"OR-00000009/b1|60"}, {"OR-00000009/b1|20"}},
      {"a última em parte", 50, "OR-00000004/b1", {"OR-00000009/b1|60"}, {"OR-00000009/b1|20"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    recomecaSemSaldoNegativo();
    duasNotasDePedro();
    p.executa(QStringLiteral("update estoque set saldo=%1 where codigo='20'").arg(c.saldo20));
    const QString primeira = QString::fromLatin1(c.primeira);
    const QString ultima = primeira == u"OR-00000004/b1" ? "OR-00000009/b1" : "OR-00000004/b1";
    VisaoTeste visao;
    TCaixaDb db(&visao, venda, sessao);
    db.AbreItens();
    for (const QString& numero : {primeira, ultima})  // a line short of balance is told
      ASSERT_TRUE(capturaNotaDaLista(db, numero, numero == primeira ? QString() : QStringLiteral("Pedro"),
                                     numero == u"OR-00000009/b1" && c.saldo20 < 60));
    ASSERT_EQ(venda.PagamentoCapturado, ultima);
    // The sale gives the discounts of both: 2,00 and the 5,00 of the other.
    EXPECT_EQ(valor("select concat(cast(desconto as double)) from " + cabecalho()), "7");
    venda.NumeroCapturado = venda.PagamentoCapturado;
    pagaEmDinheiro(CapturaVenda::NotaBalcao, ultima, true);
    EXPECT_EQ(valor("select count(*) from venda"), "1");
    EXPECT_EQ(linhas("select concat_ws('|',numero,cast(total as double)) from transito"), c.fila);
    EXPECT_EQ(linhas("select concat_ws('|',numero,codigo) from ittrans order by recno"), c.linhas);
  }
}

// A note of Pedro captured at the till, then chosen again while its lines are
// still there (before or after a second note of his): it is refused with its
// number and nothing is copied twice; paying the sale takes each note out of
// the queue once, where the same goods were copied, and charged, twice.
TEST_F(CapturasTest, NotaJaNaVendaNaoECopiadaDeNovo) {
  for (const bool outraAntes : {false, true}) {
    SCOPED_TRACE(outraAntes ? "depois de outra nota" : "logo em seguida");
    recomecaSemSaldoNegativo();
    duasNotasDePedro();
    p.executa("update estoque set saldo=100 where codigo='20'");
    VisaoTeste visao;
    TCaixaDb db(&visao, venda, sessao);
    db.AbreItens();
    ASSERT_TRUE(capturaNotaDaLista(db, "OR-00000009/b1", QString(), 0));
    if (outraAntes) ASSERT_TRUE(capturaNotaDaLista(db, "OR-00000004/b1", "Pedro", 0));
    EXPECT_FALSE(capturaNotaDaLista(db, "OR-00000009/b1", "Pedro", 1));  // already in the sale
    EXPECT_EQ(textos().filter("já está nesta venda"),
              QStringList{"Ana, a nota de balcão [OR-00000009/b1] já está nesta venda; seus itens não foram lançados "
                          "de novo !!!"});
    EXPECT_EQ(valor("select count(*) from " + itens() + " where numero='OR-00000009/b1'"), "2");
    venda.NumeroCapturado = venda.PagamentoCapturado;
    pagaEmDinheiro(CapturaVenda::NotaBalcao, venda.PagamentoCapturado, true);
    EXPECT_EQ(valor("select count(*) from venda"), "1");
    EXPECT_EQ(valor("select count(*) from vendadet"), outraAntes ? "3" : "2");
    EXPECT_EQ(valor("select count(*) from transito where numero<>'OR-00000004/b1'"), "0");
    EXPECT_EQ(valor("select count(*) from ittrans where numero<>'OR-00000004/b1'"), "0");
  }
}

// Two notes of Pedro captured into one sale at the till, and the program started
// again after a crash (after both captures, or between them): the till offers
// the sale with its items, but what the capture held is gone. The sale gives
// the discounts of both, and paying it still takes out of the queue the lines
// it carries (a line left out for its balance staying there under its note's
// header); a note paid at another till meanwhile refuses the sale whole.
TEST_F(CapturasTest, VendaRetomadaComDuasNotasTiraDaFilaAsLinhasQueLeva) {
  const struct {
    const char* Caso;
    int Saldo20;         // product 20's balance: below 60, that line of OR-00000009/b1 is left out
    bool OutroCaixaPagou;  // OR-00000004/b1 paid at another till after the crash
    bool QuedaEntreAsDuas;  // the crash after the first capture, the second made after it
    QStringList Fila, Linhas;  // what the queue holds after the payment
  } casos[] = {
      {"as duas inteiras", 100, false, false, {}, {}},
      {"uma em parte", 50, false, false, {"OR-00000009/b1|60"}, {"OR-00000009/b1|20"}},
      {"uma paga em outro caixa", 100, true, false, {"OR-00000009/b1|75"},
       {"OR-00000009/b1|10", "OR-00000009/b1|20"}},
      {"queda entre as duas capturas", 100, false, true, {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    recomecaSemSaldoNegativo();
    duasNotasDePedro();
    p.executa(QStringLiteral("update estoque set saldo=%1 where codigo='20'").arg(c.Saldo20));
    {
      VisaoTeste visao;
      TCaixaDb db(&visao, venda, sessao);
      db.AbreItens();
      ASSERT_TRUE(capturaNotaDaLista(db, "OR-00000004/b1", QString(), 0));
      // The crash (here, or after both captures): the work tables stay, the
      // sale in memory is lost.
      if (c.QuedaEntreAsDuas) venda = TVendaEmCurso();
      ASSERT_TRUE(capturaNotaDaLista(db, "OR-00000009/b1", "Pedro", c.Saldo20 < 60));  // a line short of balance
    }
    // The sale gives the discounts of both: 2,00 and the 5,00 of the other.
    EXPECT_EQ(valor("select concat(cast(desconto as double)) from " + cabecalho()), "7");
    const QString numero = c.QuedaEntreAsDuas ? venda.PagamentoCapturado : QString();
    venda.NumeroCapturado = numero;
    if (!c.QuedaEntreAsDuas) venda = TVendaEmCurso();  // no number shown then
    // A line the counter brought back from the queue (gone from it since) and
    // left on this workstation's tables: sold with the rest, no note to close.
    p.executa("insert into " + itens() +
              " (codigo,descricao,qtde,precovenda,total,tipo,imprimiu,numero,empresa,tabelaorigem,linhaorigem) values "
              "('10','Produto 10',1,10,10,'B','N','OR-00000007/b1','LOJA','ittrans',999999)");
    if (c.OutroCaixaPagou)
      for (const char* t : {"transito", "ittrans"})
        p.executa(QStringLiteral("delete from %1 where numero='OR-00000004/b1'").arg(QLatin1String(t)));
    try {
      pagaEmDinheiro(numero.isEmpty() ? CapturaVenda::Nenhuma : CapturaVenda::NotaBalcao, numero, !numero.isEmpty());
      EXPECT_FALSE(c.OutroCaixaPagou) << "a note already paid was sold again";
    } catch (const ERecusaLancamento& e) {
      EXPECT_TRUE(c.OutroCaixaPagou) << e.mensagem().toStdString();
      EXPECT_EQ(e.mensagem().toStdString(),
                "Ana, a nota de balcão [OR-00000004/b1] já foi paga em outro caixa; esta venda não foi gravada. "
                "Exclua os itens da nota e capture de novo o que falta vender !!!");
    }
    EXPECT_EQ(valor("select count(*) from venda"), c.OutroCaixaPagou ? "0" : "1");
    EXPECT_EQ(linhas("select concat_ws('|',numero,cast(total as double)) from transito"), c.Fila);
    EXPECT_EQ(linhas("select concat_ws('|',numero,codigo) from ittrans order by codigo"), c.Linhas);
  }
}

// Workstation "a0" holds both notes of Pedro in one sale while "12" captures
// one of them and is paid first: "a0"'s payment is refused naming that note and
// stores nothing, the other note staying in the queue whole. Its items taken
// off the till, as the message asks, the sale of the other note is paid.
TEST_F(CapturasTest, DuasNotasNaVendaComUmaPagaNaOutraEstacaoRecusamAVenda) {
  DuasEstacoes e(p.amb);
  for (const QString pagaNoDoze : {"OR-00000004/b1", "OR-00000009/b1"}) {
    SCOPED_TRACE(pagaNoDoze.toStdString());
    recomecaSemSaldoNegativo();
    duasNotasDePedro();
    p.executa("update estoque set saldo=100 where codigo='20'");
    SessaoCaixa doze = e.B.Sessao(sessao);
    e.B.executa("delete from " + doze.TabelaMaquina("itbalcao"));
    TVendaEmCurso outra;
    VisaoTeste visao, visaoDoze;
    TCaixaDb db(&visao, venda, sessao), dbDoze(&visaoDoze, outra, doze);
    db.AbreItens();
    dbDoze.AbreItens();
    ASSERT_TRUE(capturaNotaDaLista(db, "OR-00000004/b1", QString(), 0));
    ASSERT_TRUE(capturaNotaDaLista(db, "OR-00000009/b1", "Pedro", 0));
    ASSERT_TRUE(capturaNotaDaLista(dbDoze, pagaNoDoze, QString(), 0));
    EXPECT_EQ(recusaAoFechar(outra, doze, pagaNoDoze), QString());
    venda.NumeroCapturado = venda.PagamentoCapturado;
    try {
      pagaEmDinheiro(CapturaVenda::NotaBalcao, venda.PagamentoCapturado, true);
      ADD_FAILURE() << "a note already paid was sold again";
    } catch (const ERecusaLancamento& r) {
      EXPECT_EQ(r.mensagem().toStdString(), "Ana, a nota de balcão [" + pagaNoDoze.toStdString() +
                                                "] já foi paga em outro caixa; esta venda não foi gravada. Exclua os "
                                                "itens da nota e capture de novo o que falta vender !!!");
    }
    EXPECT_EQ(valor("select count(*) from venda"), "0");
    const QString resta = pagaNoDoze == u"OR-00000004/b1" ? "OR-00000009/b1" : "OR-00000004/b1";
    EXPECT_EQ(linhas("select numero from transito"), QStringList{resta});
    EXPECT_EQ(valor("select count(*) from ittrans where numero='" + resta + "'"),
              resta == u"OR-00000009/b1" ? "2" : "1");
    // As told, the cashier takes that note's items off the till: the sale of
    // the other one is paid, and that note leaves the queue.
    p.executa("delete from " + itens() + " where numero='" + pagaNoDoze + "'");
    pagaEmDinheiro(CapturaVenda::NotaBalcao, venda.PagamentoCapturado, true);
    EXPECT_EQ(valor("select count(*) from venda"), "1");
    EXPECT_EQ(valor("select count(*) from vendadet"), resta == u"OR-00000009/b1" ? "2" : "1");
    EXPECT_EQ(valor("select count(*) from transito"), "0");
    EXPECT_EQ(valor("select count(*) from ittrans"), "0");
  }
}

// Workstation "12" copied the whole note (negative stock allowed there) while
// "a0" copied it with the line short of balance left out; "a0" paid first, and
// the note left in the queue holds only that line: "12" is refused and sells
// neither line, and the line stays in the queue.
TEST_F(CapturasTest, NotaDeBalcaoPagaEmParteRecusadaNaOutraEstacao) {
  DuasEstacoes e(p.amb);
  sessao.Config.EstoqueNegativo = false;
  notaComLinhaDe60();
  SessaoCaixa doze = e.B.Sessao(sessao);
  doze.Config.EstoqueNegativo = true;
  TVendaEmCurso outra;
  VisaoTeste visao, visaoDoze;
  capturaNota(visaoDoze, doze, outra, false);
  EXPECT_EQ(outra.LinhasNotaLevadas.value_or(QList<qint64>()).size(), 2);
  capturaNota(visao, sessao, venda, true);
  venda.NumeroCapturado = venda.PagamentoCapturado;
  pagaEmDinheiro(CapturaVenda::NotaBalcao, "OR-00000009/b1", true);
  const QString recusa = recusaAoFechar(outra, doze, QStringLiteral("OR-00000009/b1"));
  EXPECT_TRUE(recusa.contains("foi alterada depois de capturada")) << recusa.toStdString();
  EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(total as double)) from ittrans"), QStringList{"20|60"});
  EXPECT_EQ(valor("select cast(total as double) from transito"), "60");
}

// A note of 100,00 whose line of 80,00 is short of balance: the sale takes
// its discount only up to the 20,00 of goods it took, never owing less than
// nothing; what it cannot take stays with the line left in the queue, whose
// total is that line less it, in cash. The client pays the note's total in all.
TEST_F(CapturasTest, NotaDeBalcaoPagaNoCaixaLevaODescontoAteOValorDasLinhasLevadas) {
  struct Caso {
    const char* nome;
    int desconto;
    QString vendaDescontoPago;  // the sale's discount and cash after the capture
    QString notaFica;           // the header left: total, discount, cash
  };
  const Caso casos[] = {
      {"desconto menor que as linhas levadas", 10, "10|10", "80|0|80"},
      {"desconto igual as linhas levadas", 20, "20|0", "80|0|80"},
      {"desconto maior que as linhas levadas", 30, "20|0", "70|10|70"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    recomecaSemSaldoNegativo();
    p.executa("update estoque set saldo=50 where codigo='20'");
    p.executa(QStringLiteral("insert into transito (numero,cliente,vendedor,empresa,maquina,total,desconto,pagamento1) "
                             "values ('OR-00000011/b1','Pedro','Bia','LOJA','b1',%1,%2,%1)")
                  .arg(100 - c.desconto)
                  .arg(c.desconto));
    p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
              "('OR-00000011/b1','LOJA','10','Produto 10',2,10,20,'C'),"
              "('OR-00000011/b1','LOJA','20','Produto 20',80,1,80,'C')");
    VisaoTeste visao;
    capturaNota(visao, sessao, venda, true);
    EXPECT_EQ(valor("select concat_ws('|',cast(desconto as double),cast(coalesce(pagamento1,0) as double)) from " +
                    cabecalho()),
              c.vendaDescontoPago);
    venda.NumeroCapturado = venda.PagamentoCapturado;
    pagaEmDinheiro(CapturaVenda::NotaBalcao, "OR-00000011/b1", true);
    EXPECT_EQ(linhas("select concat_ws('|',cast(total as double),cast(desconto as double),cast(pagamento1 as double)) "
                     "from transito"),
              QStringList{c.notaFica});
    EXPECT_EQ(linhas("select concat_ws('|',codigo,cast(total as double)) from ittrans"), QStringList{"20|80"});
  }
}

TEST_F(CapturasTest, OrdemDeProducaoCapturadaSaiDaListaQuandoPaga) {
  for (const auto& [digitado, numero] : {std::pair{"12/26", "OP-00000012/26"}, {"OP-00000007/26", "OP-00000007/26"},
                                         {"7", "7"}})
    EXPECT_EQ(CompletaNumeroProducao(digitado), numero);
  p.executa(
      "insert into producao (empresa,numero,tipo,cliente,vendedor,data,total,descontototal,observacao) values "
      "('LOJA','OP-00000012/26','Z','Fábrica','Bia','2026-12-01',30,0,'entrega')");
  p.executa(
      "insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
      "('LOJA','OP-00000012/26','10','Produto 10',3,10,30)");
  // A receivable of an order whose number begins with this one's leaves it in the list.
  p.executa("insert into recpag (empresa,cliente,documento,valorprevisto,tipo) values "
            "('LOJA','Fábrica','OP-00000012/261-F01',9,'2')");
  EXPECT_EQ(ContaDocumentos(SqlListaProducao("LOJA")), 1);
  p.executa("delete from recpag");
  // Another company's order and a row of another kind of this company, same
  // number and client: no search lists or finds them, so Enter on a listed
  // row never copies them into this till's sale.
  p.executa(
      "insert into producao (empresa,numero,tipo,cliente,data,total) values "
      "('FILIAL','OP-00000013/26','Z','Fábrica','2026-12-02',5),('LOJA','OP-00000013/26','3','Fábrica',"
      "'2026-12-02',5)");
  {
    QString sql;
    int campo = 0;
    for (const auto& [cliente, inicio] : {std::pair{"FÁB", "  /  /    "}, {"", "01/12/2026"}}) {
      ASSERT_TRUE(SqlBuscaClienteProducao(sessao, "12/26", cliente, inicio, "  /  /    ", sql, campo));
      EXPECT_EQ(linhas(QString(sql).replace("select *", "select numero")), QStringList{"OP-00000012/26"}) << cliente;
    }
    EXPECT_EQ(ContaDocumentos(SqlBuscaNumeroProducao("LOJA", "OP-00000013/26")), 0);
  }
  VisaoTeste visao;
  TCaixaDb db(&visao, venda, sessao);
  db.AbreItens();
  // The window lists, finds and copies in the till's session, the program set
  // the other way round.
  ProgramaAoContrario contrario;
  p.roteiro.janela(comoJanela<TCaixaCapturarProducao>([](TCaixaCapturarProducao* j) {
    EXPECT_EQ(j->VendaX.RecordCount(), 1);
    // A number with neither client nor dates is no search by client.
    j->OrdemProducaoNumero->setText("12/26");
    j->BuscaCliente();
    j->NumeroEnter();
  }));
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  TCaixaCapturarProducao janela(db, venda, QString());
  EXPECT_TRUE(janela.Executar());
  EXPECT_TRUE(textos().first().contains("defina o Cliente ou as datas")) << textos().first().toStdString();
  EXPECT_EQ(itensDaVenda(), QStringList{"10|C|N|3|30|OP-00000012/26"});
  EXPECT_EQ(venda.Cliente, "Fábrica");
  pagaEmDinheiro(CapturaVenda::OrdemProducao, janela.NumeroOrdemProducao, false);
  EXPECT_EQ(valor("select count(*) from venda"), "0");
  EXPECT_TRUE(valor("select Documento from recpag").startsWith("OP-00000012/26-F"));
  EXPECT_EQ(ContaDocumentos(SqlListaProducao("LOJA")), 0);
}

// An order's box of 12 comes onto the till as a box of 12, held to the minimum
// price of the 12 units it holds: at 120 it is below 12 x 11 and asks the release.
TEST_F(CapturasTest, CaixaDaOrdemDeProducaoVemComAsUnidadesQueTem) {
  p.executa("update estoque set precominimo=11 where codigo='10'");
  p.executa(
      "insert into producao (empresa,numero,tipo,cliente,vendedor,data,total,descontototal,observacao) values "
      "('LOJA','OP-00000012/26','Z','Fábrica','Bia','2026-12-01',120,0,'')");
  p.executa(
      "insert into produtos (empresa,numero,codigo,descricao,unidade,qtde,qtderelacionada,precovenda,total) values "
      "('LOJA','OP-00000012/26','10','Produto 10','CX',1,12,120,120)");
  VisaoTeste visao;
  TCaixaDb db(&visao, venda, sessao);
  db.AbreItens();
  OrdemProducao op;
  op.Empresa = "LOJA";
  op.Numero = "OP-00000012/26";
  op.Cliente = "Fábrica";
  QStringList pedidos;
  DefineLiberacaoSupervisor([&](const QString&, const QString&, const QString&, quint8, int, double,
                                const QString& Detalhe) {
    pedidos << Detalhe;
    return true;
  });
  const bool copiou = kv::guarded([&] { CopiaOrdemProducao(db, venda, op, QString()); });
  DefineLiberacaoSupervisor({});
  EXPECT_TRUE(copiou);
  EXPECT_EQ(pedidos, QStringList{"Preço de Venda do Produto [10 Produto 10] Menor Preço [132,00] Preço de Venda "
                                 "[120,00]"});
  EXPECT_EQ(valor("select concat_ws('|',unidade,cast(qtde as double),cast(qtderelacionada as double)) from " + itens()),
            "CX|1|12");
}

TEST_F(CapturasTest, OrdemDeProducaoParadaNumItemSeguePeloNumeroDaOrdem) {
  caixaDoDiaAberto();
  produto("30", 5);
  p.executa("update estoque set tipoproduto='Patrimônio' where codigo='30'");
  p.executa(
      "insert into producao (empresa,numero,tipo,cliente,vendedor,data,total,descontototal,observacao) values "
      "('LOJA','OP-00000012/26','Z','Fábrica','Bia','2026-12-01',40,0,'')");
  p.executa(
      "insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
      "('LOJA','OP-00000012/26','10','Produto 10',3,10,30),('LOJA','OP-00000012/26','30','Produto 30',1,10,10)");
  SessaoCaixa caixa = SessaoDeAberturaCaixa();
  caixa.Config.ListaDireitos << "caixaabortarvenda";
  // The second item is refused by the item rules: the first stays on the till
  // and the sale goes on under the order's number, so paying it hides the order.
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      ASSERT_TRUE(j->BtCapturarOp->isVisibleTo(j));
                      j->BtCapturarOp->click();
                    }),
                    comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->Estado.Captura, CapturaVenda::OrdemProducao);
                      EXPECT_EQ(j->PnNumeroVenda->text(), "OP-00000012/26");
                      EXPECT_FALSE(j->PnNumeroVenda->isVisibleTo(j));
                      EXPECT_EQ(j->TotalDisplay->text(), "30,00");
                      j->Close();
                    })});
  p.roteiro.janela(comoJanela<TCaixaCapturarProducao>([](TCaixaCapturarProducao* j) {
    j->OrdemProducaoNumero->setText("12/26");
    j->NumeroEnter();
    EXPECT_FALSE(j->Capturou);
    j->Close();
  }));
  p.roteiro.responde("SIM");  // the order's question
  p.roteiro.responde("OK");   // the refused item
  p.roteiro.responde("SIM");  // leaving with the sale pending
  AbreCaixaLoja(login, caixa);
  const QStringList t = textos();
  EXPECT_TRUE(t.join("\n").contains("Patrimônio")) << t.join("\n").toStdString();
}

// A production order of 40,00 before its discount whose second item (10,00, a
// fixed asset) the item rules stop: the first line of 30,00 stays on the till,
// and the sale gives the order's discount only up to it, never owing less than
// nothing.
TEST_F(CapturasTest, OrdemDeProducaoParadaNumItemLevaODescontoSoAteOValorDasLinhasLancadas) {
  produto("30", 5);
  p.executa("update estoque set tipoproduto='Patrimônio' where codigo='30'");
  const struct {
    const char* Caso;
    int Desconto;
    QString Venda;  // the sale's discount and what it is paid for after the copy
  } casos[] = {
      {"desconto menor que a linha lançada", 5, "5|25"},
      {"desconto igual a linha lançada", 30, "30|0"},
      {"desconto maior que a linha lançada", 35, "30|0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    for (const char* t : {"producao", "produtos"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from " + itens());
    p.executa("update " + cabecalho() + " set desconto=0");
    venda = TVendaEmCurso();
    p.executa(QStringLiteral("insert into producao (empresa,numero,tipo,cliente,vendedor,data,total,descontototal,"
                             "observacao) values ('LOJA','OP-00000012/26','Z','Fábrica','Bia','2026-12-01',%1,%2,'')")
                  .arg(40 - c.Desconto)
                  .arg(c.Desconto));
    p.executa(
        "insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
        "('LOJA','OP-00000012/26','10','Produto 10',3,10,30),('LOJA','OP-00000012/26','30','Produto 30',1,10,10)");
    VisaoTeste visao;
    TCaixaDb db(&visao, venda, sessao);
    db.AbreItens();
    OrdemProducao op;
    op.Empresa = "LOJA";
    op.Numero = "OP-00000012/26";
    op.Cliente = "Fábrica";
    op.DescontoTotal = c.Desconto;
    p.roteiro.limpa();
    p.roteiro.responde("OK");  // the refused item
    EXPECT_FALSE(kv::guarded([&] { CopiaOrdemProducao(db, venda, op, QString()); }));
    EXPECT_TRUE(textos().join("\n").contains("Patrimônio")) << textos().join("\n").toStdString();
    EXPECT_EQ(valor("select group_concat(codigo) from " + itens()), "10");
    EXPECT_EQ(QString(valor("select concat(cast(desconto as double)) from " + cabecalho()) + u'|' +
                      QString::number(double(SomaPagamento(sessao).Total - LeValoresCabecalho(sessao).Desconto))),
              c.Venda);
  }
}

// The captured order's items all taken off the till end the capture: the sale
// keyed after them is a sale of its own, never paid under the order's number
// (which stores no sale and hides the order as paid).
TEST_F(CapturasTest, OrdemDeProducaoTiradaDoCaixaNaoLevaAVendaSeguinte) {
  caixaDoDiaAberto();
  p.executa(
      "insert into producao (empresa,numero,tipo,cliente,vendedor,data,total,descontototal,observacao) values "
      "('LOJA','OP-00000012/26','Z','Fábrica','Bia','2026-12-01',30,0,'')");
  p.executa(
      "insert into produtos (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
      "('LOJA','OP-00000012/26','10','Produto 10',3,10,30)");
  SessaoCaixa caixa = SessaoDeAberturaCaixa();
  caixa.Config.ListaDireitos << "caixaabortarvenda"
                             << "caixaexcluiritem";
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) { j->BtCapturarOp->click(); }),
                    comoJanela<TBalcao>([this](TBalcao* j) {
                      ASSERT_EQ(j->Estado.Captura, CapturaVenda::OrdemProducao);
                      ASSERT_EQ(j->PnNumeroVenda->text(), "OP-00000012/26");
                      j->BtCxExcluirClick(j);
                      EXPECT_TRUE(itensDaVenda().isEmpty());
                      EXPECT_EQ(j->Estado.Captura, CapturaVenda::Nenhuma);
                      EXPECT_EQ(j->PnNumeroVenda->text(), "");
                      EXPECT_EQ(j->Venda.NumeroCapturado, "");
                      EXPECT_EQ(j->BtCapturarOrdemServico->toolTip(), "Capturar Ordem de Serviço");
                      j->Close();
                    })});
  p.roteiro.janela(comoJanela<TCaixaCapturarProducao>([](TCaixaCapturarProducao* j) {
    j->OrdemProducaoNumero->setText("12/26");
    j->NumeroEnter();
  }));
  p.roteiro.responde("SIM");  // the order's question
  p.roteiro.responde("SIM");  // remove the item
  AbreCaixaLoja(login, caixa);
  EXPECT_EQ(ContaDocumentos(SqlListaProducao("LOJA")), 1);
}

// A note whose first line the counter had removed: the copy takes that line
// off the empty till and goes on with the rest, and the till holds the note
// still, to be paid and closed under its number, never as a sale of its own
// that leaves the note pending to be captured and paid again.
TEST_F(CapturasTest, NotaComItemRemovidoNoInicioSegueCapturada) {
  caixaDoDiaAberto();
  p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total,tipovenda,observacoes,desconto,"
            "pagamento1,forma2,pagamento2,p1) values "
            "('OR-00000007/b1','CONSUMIDOR','José','LOJA','b1',20,'Balcão','78',3,7,'CARTAO',10,30)");
  p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
            "('OR-00000007/b1','LOJA','10','Produto 10',1,10,10,'E'),"
            "('OR-00000007/b1','LOJA','20','Produto 20',2,10,20,'C')");
  SessaoCaixa caixa = SessaoDeAberturaCaixa();
  caixa.Config.ListaDireitos << "caixaabortarvenda"
                             << "caixaexcluiritem";
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      int key = VK_F9;
                      j->DEntradaKeyDown(j->DEntrada, key, 0);
                    }),
                    comoJanela<TBalcao>([this](TBalcao* j) {
                      EXPECT_EQ(itensDaVenda(), QStringList{"20|C|N|2|20|OR-00000007/b1"});
                      EXPECT_EQ(j->Estado.Captura, CapturaVenda::NotaBalcao);
                      EXPECT_EQ(j->PnNumeroVenda->text(), "OR-00000007/b1");
                      EXPECT_EQ(j->Venda.NumeroCapturado, "OR-00000007/b1");
                      EXPECT_EQ(j->Venda.PagamentoCapturado, "OR-00000007/b1");
                      EXPECT_EQ(QString::number(j->Venda.RecnoNotaCapturada),
                                valor("select recno from transito where numero='OR-00000007/b1'"));
                      EXPECT_FALSE(j->Venda.VersaoCapturada.isEmpty());
                      const ArgumentosPagamento a = ArgumentosPagamentoCaixa(
                          *j->CaixaDb(), j->Estado, j->PnNumeroVenda->text(), j->PnNumeroVenda->isVisibleTo(j), false);
                      EXPECT_TRUE(TemNotaBalcao(a));
                      const QString cabecalho =
                          "select concat(tipovenda,'|',observacoes,'|',cast(desconto as double),'|',"
                          "cast(pagamento1 as double),'|',forma2,'|',cast(pagamento2 as double),'|',p1) "
                          "from " + this->cabecalho();
                      EXPECT_EQ(valor(cabecalho), "Balcão|78|3|7|CARTAO|10|30");
                      // Its last line taken off by hand ends the capture: the
                      // sale keyed next takes neither its discount, nor its
                      // envelope, nor its payment split.
                      j->BtCxExcluirClick(j);
                      EXPECT_TRUE(itensDaVenda().isEmpty());
                      EXPECT_EQ(j->Estado.Captura, CapturaVenda::Nenhuma);
                      EXPECT_EQ(j->Venda.PagamentoCapturado, "");
                      EXPECT_EQ(valor(cabecalho), "||0|0||0|0");
                      j->Close();
                    })});
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.responde("SIM");  // remove the line the counter had removed
  p.roteiro.responde("SIM");  // remove the note's last line
  AbreCaixaLoja(login, caixa);
}

// A return by a grid cell's barcode writes its grid movement only with the
// item: refused for its total (0, or a product not found), it leaves none.
TEST_F(CapturasTest, TrocaPelaGradeRecusadaNaoDeixaMovimentoDeGrade) {
  sessao.Config.EstoqueNegativo = true;
  EntradaTroca e = trocaPelaGrade();
  const QString movimentos = "select count(*) from grademovimento where tipo='7'";
  e.DescontoUnidade = 10;
  EXPECT_EQ(LancaTroca(sessao, e), ResultadoTroca::FocaDesconto);
  EXPECT_EQ(textos().last(), "Ana, o valor da troca não pode ser menor ou igual a zero !!!");
  e.DescontoUnidade = 0;
  e.Codigo = "99";
  EXPECT_EQ(LancaTroca(sessao, e), ResultadoTroca::Nada);
  EXPECT_EQ(valor(movimentos), "0");
  EXPECT_TRUE(itensDaVenda().isEmpty());
  e.Codigo = "20";
  EXPECT_EQ(LancaTroca(sessao, e), ResultadoTroca::Lancado);
  EXPECT_EQ(valor(movimentos), "1");
  EXPECT_EQ(itensDaVenda(), QStringList{"20|D|T|1|10|"});
}

// A returned scale label whose price (characters 8 to 12) is not five digits
// is refused naming it, with nothing entered, in either layout: it was read as
// 0 and one unit at the product's price given back. A product's own barcode of
// the scale prefix (an EAN-8), found whole, returns as that product; a label
// read right still gives its price.
TEST_F(CapturasTest, TrocaPorEtiquetaDeBalancaSemCincoAlgarismosOuCodigoProprio) {
  produto("20000", 50);
  produto("123", 50, "codigofornecedor='20123457'");
  EntradaTroca e;
  e.Empresa = "LOJA";
  e.Vendedor = "José";
  e.Preco = 10;
  for (const bool filizola : {true, false}) {
    p.executa("delete from " + itens());
    sessao.Config.CodigoFilizola = filizola ? "2" : "";
    sessao.Config.CodigoToledo = filizola ? "" : "2";
    for (const char* codigo : {"20000170125O0", "2000017157", "2000017-1575", "20000171"}) {
      p.roteiro.limpa();
      e.Codigo = QString::fromLatin1(codigo);
      EXPECT_EQ(LancaTroca(sessao, e), ResultadoTroca::FocaCodigo) << codigo;
      EXPECT_EQ(textos().value(0), "Ana, o preço [" + e.Codigo.mid(7, 5) + "] do código de balança [" + e.Codigo +
                                       "] não tem cinco algarismos, verifique !!!")
          << codigo;
      EXPECT_TRUE(itensDaVenda().isEmpty()) << codigo;
    }
    e.Codigo = "20123457";
    e.Qtde = 2;
    EXPECT_EQ(LancaTroca(sessao, e), ResultadoTroca::Lancado) << filizola;
    e.Codigo = "2000017012505";
    e.Qtde = 1;
    EXPECT_EQ(LancaTroca(sessao, e), ResultadoTroca::Lancado) << filizola;
    EXPECT_EQ(itensDaVenda(), (QStringList{"123|D|T|2|20|", "20000|D|T|1.25|12.5|"})) << filizola;
  }
}

// A return by the barcode of a cell sold out, negative stock not allowed: the
// goods come back into the cell, which is never held against its balance.
TEST_F(CapturasTest, TrocaPelaGradeDeCelulaEsgotadaVoltaAoEstoque) {
  sessao.Config.EstoqueNegativo = false;
  const EntradaTroca e = trocaPelaGrade();
  const QString celula = valor("select recno from grade where codigofornecedor='G20AZ'");
  ASSERT_EQ(SaldoGrade(celula), 0);
  EXPECT_EQ(LancaTroca(sessao, e), ResultadoTroca::Lancado);
  EXPECT_EQ(textos(), QStringList{"Ana, ítem lançado !!!"});
  EXPECT_EQ(valor("select concat(tipo,'|',cast(qtde as double)) from grademovimento"), "7|1");
  EXPECT_EQ(SaldoGrade(celula), 1);
  EXPECT_EQ(itensDaVenda(), QStringList{"20|D|T|1|10|"});
}

// A returned line is totalled as the shop totals every line of the sale, cut
// or rounded to the cent: goods charged 0,23 (0,45 at 0,50 rounded) are
// credited 0,23, where the exchange always cut them to 0,22; and the till's
// re-total of the line (an edit, a price change) leaves its credit as entered.
TEST_F(CapturasTest, TrocaTotalizadaComoALinhaVendida) {
  produto("77", 50);
  struct Caso {
    const char* metodo;
    double qtde, preco, desconto;
    const char* linha;  // codigo|tipo|imprimiu|qtde|total and the discount value
  };
  for (const Caso& c : {Caso{"A", 0.45, 0.5, 0, "77|D|T|0.45|0.23|0"}, {"T", 0.45, 0.5, 0, "77|D|T|0.45|0.22|0"},
                        {"A", 0.999, 1.25, 0, "77|D|T|0.999|1.25|0"}, {"T", 0.999, 1.25, 0, "77|D|T|0.999|1.24|0"},
                        {"A", 3, 10, 1, "77|D|T|3|27|3"}, {"T", 3, 10, 1, "77|D|T|3|27|3"},
                        {"A", 0.5, 1.01, 0.01, "77|D|T|0.5|0.5|0.01"},
                        {"T", 0.5, 1.01, 0.01, "77|D|T|0.5|0.49|0.01"}}) {
    SCOPED_TRACE(std::string(c.metodo) + " " + std::to_string(c.qtde) + " x " + std::to_string(c.preco));
    p.executa("delete from " + itens());
    sessao.Config.metodoaproximacao = QString::fromLatin1(c.metodo);
    EntradaTroca e;
    e.Codigo = "77";
    e.Empresa = "LOJA";
    e.Vendedor = "José";
    e.Qtde = c.qtde;
    e.Preco = c.preco;
    e.DescontoUnidade = c.desconto;
    ASSERT_EQ(LancaTroca(sessao, e), ResultadoTroca::Lancado);
    const auto linha = [&] {
      return linhas("select concat(codigo,'|',tipo,'|',imprimiu,'|',cast(qtde as double),'|',cast(total as double),"
                    "'|',cast(coalesce(vldesconto,0) as double)) from " + itens());
    };
    EXPECT_EQ(linha(), QStringList{c.linha});
    // The window shows the total it enters.
    EXPECT_EQ(TotalTroca(sessao.Config, c.qtde, c.preco, c.desconto),
              TotalDaLinhaCaixa(sessao.Config, c.preco, c.qtde, DinheiroVezes(c.desconto, c.qtde)));
    TotalizaLinhasCaixa(sessao, itens(), QString());
    EXPECT_EQ(linha(), QStringList{c.linha});
  }
}

TEST_F(CapturasTest, TrocaCreditaAVendaEPostaADevolucao) {
  // The shop's lines cut to the cent (the method the settings start with).
  sessao.Config.metodoaproximacao = QStringLiteral("T");
  for (const auto& [qtde, preco, desconto, total] :
       {std::tuple{3.0, 10.0, 1.0, 27.0}, {0.999, 1.25, 0.0, 1.24}, {1.0, 10.0, 10.0, 0.0}})
    EXPECT_EQ(TotalTroca(sessao.Config, qtde, preco, desconto), Currency(total));
  LinhaTroca l = LinhaBalancaTroca("200010000125", true, 10, 1);
  EXPECT_DOUBLE_EQ(l.Qtde, 0.125);
  EXPECT_EQ(l.Total, Currency(1.25));
  l = LinhaBalancaTroca("200010000125", true, 10, 2);
  EXPECT_DOUBLE_EQ(l.Qtde, 2);
  EXPECT_EQ(l.Total, Currency(20));

  // Nothing sold yet: refused before the window.
  EXPECT_FALSE(PodeAbrirTroca(sessao, false));
  vende("10", 5);
  sessao.Config.ListaDireitos << "caixatrocaproduto";
  p.executa("update estoque set codigo='00123' where codigo='20'");
  p.roteiro.janela(comoJanela<TCxTrocarProduto>([](TCxTrocarProduto* j) {
    j->CodigoTroca->setText("123");
    j->ProdutoEnter();
    EXPECT_EQ(j->CodigoTroca->text(), "00123");
    EXPECT_EQ(j->EdPrecoVenda->text(), "10,00");
    // A quantity that is no number is refused, never reread as 125.
    j->QtdeTroca->setText("1.2.5");
    j->SigaClick(j->EdTotal);
    EXPECT_EQ(j->CodigoTroca->text(), "00123");
    EXPECT_EQ(j->focusWidget(), j->QtdeTroca);
    j->QtdeTroca->setText("3");
    j->TrocaDesconto->setText("1");
    j->SigaClick(j->TrocaDesconto);
    EXPECT_EQ(j->EdTotal->text(), "27,00");
    // Enter on the detailed description posts the line as on the other fields.
    j->MemoDetalhada->setFocus();
    QTest::keyClick(j->MemoDetalhada, Qt::Key_Return);
    EXPECT_TRUE(j->CodigoTroca->text().isEmpty());
    // F1 opens the "how to use" topic of the help.
    QList<QUrl> abertos;
    defineAbridorSistema([&](const QUrl& u) {
      abertos << u;
      return true;
    });
    QDir().mkpath(CaminhoPrograma(QStringLiteral("\\help")));
    QFile ajuda(CaminhoPrograma(QStringLiteral("\\help\\help_kelvor_operacional.html")));
    ajuda.open(QIODevice::WriteOnly);
    ajuda.close();
    QTest::keyClick(j->CodigoTroca, Qt::Key_F1);
    defineAbridorSistema({});
    ajuda.remove();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].fragment(), "COMOUSAR");
    j->Close();
  }));
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  ASSERT_TRUE(PodeAbrirTroca(sessao, false));
  TCxTrocarProduto troca(sessao);
  EXPECT_TRUE(troca.executar("CONSUMIDOR", "José", "1"));
  EXPECT_TRUE(textos().contains("Ana, o campo [Qtde] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!"));
  EXPECT_EQ(textos().last(), "Ana, ítem lançado !!!");
  EXPECT_EQ(itensDaVenda(), (QStringList{"10|C|N|5|50|", "00123|D|T|3|27|"}));
  const TotaisVenda t = SomaPagamento(sessao);
  EXPECT_DOUBLE_EQ(double(t.Total) - double(t.Troca), 23);
  // Paid: the sale, and in its transaction the return with its till movement.
  pagaEmDinheiro(CapturaVenda::Nenhuma, QString(), false);
  const QString dv = valor("select Numero from venda where Tipo='7'");
  EXPECT_TRUE(dv.startsWith("DV-"));
  EXPECT_EQ(valor("select placa from venda where Tipo='1'"), dv);
  EXPECT_EQ(linhas("select concat(cast(Valor as double)),FormaPagamento from caixa where Documento='" + dv + "'"),
            QStringList{"27|( # ) Troca de Mercadoria"});
  // The return's line holds the discount of its three units, 3,00, as its total
  // is 3 × 10,00 less it.
  EXPECT_EQ(valor("select concat_ws('|',cast(qtde as double),cast(precovenda as double),cast(vldesconto as double),"
                  "cast(total as double)) from vendadet where numero='" + dv + "'"),
            "3|10|3|27");
  EXPECT_EQ(saldo("00123"), "53");
  // A failure of the return undoes the sale too.
  vende("10", 1);
  // The line given back is this company's, as the till writes it (a line of
  // no company would go to the internal movements of another company's stock).
  p.executa("insert into " + itens() + " (Codigo,Descricao,Qtde,PrecoVenda,Total,Tipo,Imprimiu,empresa) values "
            "('00123','Produto 00123',1,10,10,'D','T','" + sessao.Empresa + "')");
  p.executa("delete from caixa");
  p.executa("delete from venda");
  defineFalhaLancamento([](const QString& sql) { return sql.contains("Troca de Mercadoria") ? 1205 + 1 : 0; });
  EXPECT_THROW(pagaEmDinheiro(CapturaVenda::Nenhuma, QString(), false), EDatabaseError);
  defineFalhaLancamento({});
  EXPECT_EQ(valor("select count(*) from venda"), "0");
}

// A scale label given back with the quantity left at one but typed "1,000"
// (or "1,0") returns the label's weight: the text unlike "1" gave back one kilo
// at the product's price, 10,00 for a label of 1,00.
TEST_F(CapturasTest, TrocaPorEtiquetaComQuantidadeUmDigitadaDeOutraForma) {
  sessao.Config.CodigoFilizola = QStringLiteral("2");
  vende("10", 5);
  sessao.Config.ListaDireitos << "caixatrocaproduto";
  produto("20001", 50);
  for (const char* um : {"1,000", "1,0"}) {
    SCOPED_TRACE(um);
    p.executa("delete from " + itens() + " where tipo='D'");
    p.roteiro.limpa();
    p.roteiro.janela({digita("200010000100"), tecla(Qt::Key_Return),
                      comoJanela<TCxTrocarProduto>([](TCxTrocarProduto* j) {
                        ASSERT_TRUE(j->QtdeTroca->hasFocus());
                        j->QtdeTroca->selectAll();
                      }),
                      digita(QString::fromLatin1(um)), tecla(Qt::Key_Return), tecla(Qt::Key_Escape)});
    p.roteiro.responde("OK");
    TCxTrocarProduto troca(sessao);
    EXPECT_TRUE(troca.executar("CONSUMIDOR", "José", "1"));
    EXPECT_EQ(itensDaVenda(), (QStringList{"10|C|N|5|50|", "20001|D|T|0.1|1|"}));
  }
}

// The exchange window works in the session it is given, not the program: the
// session's right to the exchange (the program's says the opposite), its
// company (FILIAL, the program's LOJA) for the product looked up and the line
// written, its scale prefix (the program has none) and its user in the
// messages. Driven from the keyboard as the cashier does.
TEST_F(CapturasTest, AJanelaDeTrocaSegueASessao) {
  sessao.Login.Apelido = QStringLiteral("Bia");
  sessao.Empresa = QStringLiteral("FILIAL");
  sessao.Config.CodigoFilizola = QStringLiteral("2");
  sessao.Config.ListaDireitos.removeAll("caixatrocaproduto");
  ProgramaAoContrario contrario;
  kvtest::DireitosDoLogado() << "caixatrocaproduto";
  p.roteiro.limpa();
  EXPECT_FALSE(PodeAbrirTroca(sessao, false));
  EXPECT_EQ(textos(), QStringList{"Bia, faça a saída do produto primeiro, depois lance o produto devolvido !!!"});
  vende("10", 5);
  ASSERT_TRUE(PodeAbrirTroca(sessao, false));
  // Without the session's right the release is asked (none installed: refused).
  EXPECT_FALSE(TCxTrocarProduto(sessao).executar("CONSUMIDOR", "José", "1"));

  // Product 20001 at 8,00 in FILIAL; the same code at 10,00 in LOJA.
  produto("20001", 50);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','20001','Produto 20001 da filial','UN',50,'Produto','S',8)");
  sessao.Config.ListaDireitos << "caixatrocaproduto";
  kvtest::DireitosDoLogado().clear();
  p.roteiro.janela({digita("200010000100"), tecla(Qt::Key_Return), comoJanela<TCxTrocarProduto>([](TCxTrocarProduto* j) {
                      // A scale barcode: the field keeps it, the product is FILIAL's.
                      EXPECT_EQ(j->CodigoTroca->text(), "200010000100");
                      EXPECT_EQ(j->EdDescricao->text(), "Produto 20001 da filial");
                      EXPECT_EQ(j->EdPrecoVenda->text(), "8,00");
                      EXPECT_TRUE(j->QtdeTroca->hasFocus());
                    }),
                    tecla(Qt::Key_Return), comoJanela<TCxTrocarProduto>([](TCxTrocarProduto* j) {
                      EXPECT_TRUE(j->CodigoTroca->text().isEmpty());
                    }),
                    tecla(Qt::Key_Escape)});
  p.roteiro.responde("OK");
  TCxTrocarProduto troca(sessao);
  EXPECT_TRUE(troca.executar("CONSUMIDOR", "José", "1"));
  EXPECT_EQ(textos().last(), "Bia, ítem lançado !!!");
  // The barcode's total 1,00 at 8,00 the unit: 0,125 given back, in FILIAL.
  EXPECT_EQ(linhas("select codigo,empresa,tipo,concat(cast(qtde as double)),concat(cast(total as double)) from " +
                   itens() + " where tipo='D'"),
            QStringList{"20001|FILIAL|D|0.125|1"});
}

// The captures work in the till's session, whatever the program's globals say:
// the session's company (FILIAL, the program's LOJA), user (Bia, the
// program's Ana), workstation (b2, the program's a0) and settings (whole units
// "UN" and no negative stock; the program's none and negative stock allowed).
// Only the session company's documents are listed and found, the checks follow
// its settings and its company's stock, the items and the header go to its
// workstation's work tables, and every message names its user.
TEST_F(CapturasTest, ACapturaServeASessaoDoCaixa) {
  SessaoCaixa filial = sessao;
  filial.Login.Apelido = QStringLiteral("Bia");
  filial.Empresa = QStringLiteral("FILIAL");
  filial.Maquina = QStringLiteral("b2");
  filial.Config.UnidadeInteira = QStringLiteral("UN");
  filial.Config.EstoqueNegativo = false;
  ProgramaAoContrario contrario;
  UnidadeInteira.clear();
  EstoqueNegativo = true;
  const QString itensB2 = filial.TabelaMaquina("itbalcao"), cabecalhoB2 = "cfbalcao" + filial.Maquina;
  for (const auto& [tabela, modelo] : {std::pair{itensB2, itens()}, {cabecalhoB2, cabecalho()}}) {
    ExecutaSql("drop table if exists " + tabela, filial.Local);
    ExecutaSql("create table " + tabela + " like " + modelo, filial.Local);
  }
  ExecutaSql("insert into " + cabecalhoB2 + " (cliente,vendedor,desconto,observacoes) values ('','',0,'filial')",
             filial.Local);
  p.executa("update " + cabecalho() + " set observacoes='programa',forma2=''");
  const auto itensFilial = [&] {
    return linhas("select codigo,tipo,imprimiu,concat(cast(qtde as double)),concat(cast(total as double)),numero "
                  "from " + itensB2 + " order by recno");
  };
  // FILIAL has none of product 10 in stock; LOJA has 50.
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','10','Produto 10','UN',0,'Produto','S',10),('FILIAL','20','Produto 20','UN',50,'Produto','S',10)");

  // A service order of LOJA only: none for the session.
  os("OS-00000007/a0", "0", "Maria");
  EXPECT_FALSE(ExisteOrdemServicoPendente(filial));
  EXPECT_EQ(textos().value(0), "Bia, Não existe nenhum Ordem de Serviço pendente de impressão para capturar !!!");
  // A search for the session's company; a wrong date refused to its user.
  EXPECT_TRUE(FiltroBuscaOrdemServico(filial, "7", "", "", "").Filtro.startsWith("empresa='FILIAL' "));
  EXPECT_EQ(FiltroBuscaOrdemServico(filial, "", "MARIA", "31/02/26", "").Foco, CampoCapturaOs::Inicio);
  EXPECT_EQ(textos().value(1), "Bia a data Início está Incorreta, por favor Verifique.");
  // A date typed in part: its day's first place blank is that day; typed
  // otherwise in part it is refused naming its field, never dropped.
  const struct {
    const char *Inicio, *Fim, *Condicao;
    CampoCapturaOs Foco;
  } partes[] = {{" 1/12/2026", "  /  /    ", " and data>='2026-12-01'", CampoCapturaOs::Nenhum},
                {"1/12/2026", "__/__/____", " and data>='2026-12-01'", CampoCapturaOs::Nenhum},
                {"__/__/____", "5/12/26", " and data<='2026-12-05'", CampoCapturaOs::Nenhum},
                {"__/12/2026", "", "", CampoCapturaOs::Inicio},
                {"00/12/2026", "", "", CampoCapturaOs::Inicio},
                {"_1/12/2026", "", "", CampoCapturaOs::Inicio},
                {"01/12/2026", "05/__/2026", "", CampoCapturaOs::Fim}};
  for (const auto& c : partes) {
    SCOPED_TRACE(std::string(c.Inicio) + " - " + c.Fim);
    p.roteiro.limpa();
    const BuscaCaptura b = FiltroBuscaOrdemServico(filial, "", "MARIA", c.Inicio, c.Fim);
    EXPECT_EQ(b.Foco, c.Foco);
    if (c.Foco == CampoCapturaOs::Nenhum) {
      EXPECT_TRUE(b.Filtro.endsWith(QString::fromLatin1(c.Condicao))) << b.Filtro.toStdString();
      EXPECT_EQ(textos(), QStringList());
    } else {
      EXPECT_EQ(textos().value(0), c.Foco == CampoCapturaOs::Inicio
                                       ? "Bia a data Início está Incorreta, por favor Verifique."
                                       : "Bia a data Fim está Incorreta, por favor Verifique.");
    }
  }
  for (const char* nome : {"", "MARIA"}) {
    p.roteiro.limpa();
    EXPECT_EQ(FiltroBuscaOrcamento(filial, "", "__/12/2026", nome).Foco, CampoCapturaOs::Data);
    EXPECT_EQ(textos().value(0), "Bia a data para capturar orçamento está Incorreta, por favor Verifique.");
  }

  // The same quotation number at both companies: the session's is listed and found.
  os("OR-00000004/a0", "3", "João");
  os("OR-00000004/a0", "3", "Rita", "null", "FILIAL");
  osdet("OR-00000004/a0", "20", 1, 10);
  osdet("OR-00000004/a0", "20", 1.5, 10, "C", "0,0,0", "FILIAL");
  const auto buscaQuatro = [](bool fecha) {
    return comoJanela<TCaixaCapturarOrcamento>([fecha](TCaixaCapturarOrcamento* j) {
      ASSERT_EQ(j->Os.RecordCount(), 1);
      EXPECT_EQ(j->Os.FieldByName("cliente")->AsString(), "Rita");
      j->OrcamentoNumero->setText("4");
      j->Busca();
      if (fecha) j->Close();
    });
  };
  p.roteiro.limpa();
  p.roteiro.janela(buscaQuatro(true));
  p.roteiro.responde("SIM");
  p.roteiro.responde("OK");
  p.roteiro.responde("OK");
  TCaixaCapturarOrcamento recusado(filial, venda);
  EXPECT_FALSE(recusado.CapturarOrcamento("caixa", true));
  EXPECT_EQ(textos(), (QStringList{
                          "Bia, o documento a ser capturada [OR-00000004/a0] Pertence a [Rita] no valor de [30,00] ?",
                          "Bia o ítem [Produto 20 ] só pode ter quantidade inteira !!!",
                          "Bia, não é permitido quantidade fracionada [1,5] para a unidade [], usada no produto "
                          "Produto 20 de código [20] !"}));
  EXPECT_EQ(valor("select observacoes from " + cabecalhoB2), "filial");
  EXPECT_EQ(venda.Cliente, "CONSUMIDOR");

  p.executa("update osdet set Qtde=2,Total=20 where Empresa='FILIAL'");
  p.roteiro.limpa();
  p.roteiro.janela(buscaQuatro(false));
  p.roteiro.responde("SIM");
  TCaixaCapturarOrcamento janela(filial, venda);
  EXPECT_TRUE(janela.CapturarOrcamento("caixa", true));
  EXPECT_EQ(venda.Cliente, "Rita");
  EXPECT_EQ(itensFilial(), QStringList{"20|C|N|2|20|OR-00000004/a0"});
  EXPECT_EQ(valor("select observacoes from " + cabecalhoB2), "obs");
  EXPECT_EQ(linhas("select Empresa from os where Tipo='3'"), QStringList{"LOJA"});
  // The program's workstation was not touched.
  EXPECT_TRUE(itensDaVenda().isEmpty());
  EXPECT_EQ(valor("select observacoes from " + cabecalho()), "programa");

  // A counter note of each company: the session's is listed; its item short of
  // the session company's stock is left out (the program's company has it, and
  // the program allows negative stock).
  ExecutaSql("delete from " + itensB2, filial.Local);
  p.executa("insert into transito (numero,cliente,vendedor,empresa,maquina,total,tipopreco,forma2,pagamento2) values "
            "('OR-00000005/b1','Pedro','Bia','LOJA','b1',10,'1','',0),"
            "('OR-00000006/b1','Paulo','Bia','FILIAL','b1',30,'1','CARTAO',30)");
  p.executa("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo,vldesconto) values "
            "('OR-00000005/b1','LOJA','10','Produto 10',1,10,10,'C',0),"
            "('OR-00000006/b1','FILIAL','10','Produto 10',1,10,10,'C',0),"
            "('OR-00000006/b1','FILIAL','20','Produto 20',2,10,20,'C',0)");
  TVendaEmCurso nota;
  VisaoTeste visao;
  TCaixaDb db(&visao, nota, filial);
  db.AbreItens();
  p.roteiro.limpa();
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    ASSERT_EQ(j->Transito.RecordCount(), 1);
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.responde("OK");
  TCaixaCapturar balcao(db, nota, QString());
  EXPECT_TRUE(balcao.CapturarBalcao(true, QString()));
  EXPECT_EQ(textos(), QStringList{"Bia, Saldo insuficiente no Produto [Produto 10] não será lançado na Venda !!!"});
  EXPECT_EQ(nota.PagamentoCapturado, "OR-00000006/b1");
  EXPECT_EQ(nota.Cliente, "Paulo");
  EXPECT_EQ(itensFilial(), QStringList{"20|C|N|2|20|OR-00000006/b1"});
  EXPECT_EQ(valor("select forma2 from " + cabecalhoB2), "CARTAO");
  EXPECT_EQ(valor("select forma2 from " + cabecalho()), "");
  EXPECT_TRUE(itensDaVenda().isEmpty());

  // The posting of a note another till paid first fails naming the session's user.
  const QString recusa = recusaAoFechar(nota, filial, QStringLiteral("OR-00000009/b1"));
  EXPECT_TRUE(recusa.startsWith("Bia, a nota de balcão [OR-00000009/b1] já foi paga")) << recusa.toStdString();
  for (const QString& t : {itensB2, cabecalhoB2}) ExecutaSql("drop table " + t, filial.Local);
}

// A sale reversed from the utilities (F11, the reversal's button clicked, its
// number typed and Enter) brings its client into the sale: the balance shown is
// that client's credit less the sale as it stands. CONSUMIDOR's 100,00 less the
// note of 20,00 showed 80,00; Maria's sale of 10,00 taken back, Maria's 50,00
// less 30,00 is 20,00, where the panel kept CONSUMIDOR's 80,00 less the 10,00.
TEST_F(CapturasTest, EstornoMostraOSaldoDoClienteDaVendaEstornada) {
  caixaComNotaDoBalcao();
  p.executa("insert into cliente (Fantasia,preco,LimiteCredito) values ('Maria','1',50)");
  VendaDeMariaGuardada(p, "20", "Produto 20");
  SessaoCaixa caixa = SessaoDeAberturaCaixa();
  caixa.Config.ListaDireitos << "caixaabortarvenda";
  caixa.Config.ListaConfigLocal << "exibirlimite";
  kvtest::DireitosDoLogado() << "caixaestornar";
  const auto tecla = [](int k) {
    return comoJanela<TBalcao>([k](TBalcao* j) {
      int key = k;
      j->DEntradaKeyDown(j->DEntrada, key, 0);
    });
  };
  p.roteiro.janela({tecla(VK_F9), comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->PnSaldo->text(), "Saldo = 80,00");
                    }),
                    tecla(VK_F11), comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->Venda.Cliente, "Maria");
                      EXPECT_EQ(j->TotalDisplay->text(), "30,00");
                      EXPECT_TRUE(j->PnSaldo->isVisibleTo(j));
                      EXPECT_EQ(j->PnSaldo->text(), "Saldo = 20,00");
                      j->Close();
                    })});
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  EstornaPelosUtilitarios(p.roteiro);
  p.roteiro.responde("SIM");  // leaving with the sale pending
  AbreCaixaLoja(login, caixa);
  kvtest::DireitosDoLogado().clear();
  EXPECT_EQ(valor("select count(*) from venda where numero='VN-00000007/A0'"), "0");
}

// The paid sale closes the counter note of its own company: another company's
// note of the same number (numbered per company) stays with its items.
TEST_F(CapturasTest, NotaPagaFechaSoADaEmpresaDaVenda) {
  for (const char* e : {"LOJA", "FILIAL"}) {
    p.executa(QStringLiteral("insert into transito (numero,empresa,cliente,origem) values ('OR-00000011/a0','%1','X',"
                             "'B')")
                  .arg(QLatin1String(e)));
    p.executa(QStringLiteral("insert into ittrans (numero,empresa,codigo,qtde,total) values ('OR-00000011/a0','%1',"
                             "'10',1,5)")
                  .arg(QLatin1String(e)));
  }
  ArgumentosPagamento a;
  a.Sessao = sessao;
  a.Sessao.Empresa = QStringLiteral("LOJA");
  a.Captura = CapturaVenda::NotaBalcao;
  a.NumeroPainel = QStringLiteral("OR-00000011/a0");
  FechaNotaBalcaoCapturada(TVendaEmCurso{}, a);
  EXPECT_EQ(linhas("select empresa from transito"), QStringList{"FILIAL"});
  EXPECT_EQ(linhas("select empresa from ittrans"), QStringList{"FILIAL"});
}

// The cashier till's keys: F6 refused while nothing is sold; F9 brings a counter
// note in and shows its number; F6 then opens the exchange window, and the
// goods given back there put their credit on the client's balance.
TEST_F(CapturasTest, TeclasDoCaixaAbremCapturaETroca) {
  caixaComNotaDoBalcao();
  SessaoCaixa caixa = SessaoDeAberturaCaixa();
  caixa.Config.ListaDireitos << "caixaabortarvenda" << "caixatrocaproduto";
  caixa.Config.ListaConfigLocal << "exibirlimite";
  const auto tecla = [](int k) {
    return comoJanela<TBalcao>([k](TBalcao* j) {
      int key = k;
      j->DEntradaKeyDown(j->DEntrada, key, 0);
    });
  };
  p.roteiro.janela({tecla(VK_F6), tecla(VK_F9), comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->Estado.Captura, CapturaVenda::NotaBalcao);
                      EXPECT_EQ(j->PnNumeroVenda->text(), "OR-00000005/b1");
                      EXPECT_TRUE(j->PnInformacao->isVisibleTo(j));
                      EXPECT_EQ(j->TotalDisplay->text(), "20,00");
                      // The client's credit read again, less the captured note.
                      EXPECT_TRUE(j->PnSaldo->isVisibleTo(j));
                      EXPECT_EQ(j->PnSaldo->text(), "Saldo = 80,00");
                      const ArgumentosPagamento a = ArgumentosPagamentoCaixa(
                          *j->CaixaDb(), j->Estado, j->PnNumeroVenda->text(), j->PnNumeroVenda->isVisibleTo(j), false);
                      EXPECT_TRUE(TemNotaBalcao(a));
                    }),
                    tecla(VK_F6), comoJanela<TBalcao>([](TBalcao* j) {
                      // A unit of 10,00 given back puts its credit on the balance.
                      EXPECT_EQ(j->TotalDisplay->text(), "10,00");
                      EXPECT_EQ(j->PnSaldo->text(), "Saldo = 90,00");
                      j->Close();
                    })});
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.janela(comoJanela<TCxTrocarProduto>([](TCxTrocarProduto* j) {
    EXPECT_EQ(j->VendedorTroca, "José");
    j->CodigoTroca->setText("10");
    j->ProdutoEnter();
    j->SigaClick(j->EdTotal);
    j->Close();
  }));
  p.roteiro.responde("OK");   // nothing sold to exchange yet
  p.roteiro.responde("OK");   // item lançado
  p.roteiro.responde("SIM");  // leaving with the sale pending
  AbreCaixaLoja(login, caixa);
  EXPECT_EQ(textos().value(0), "Ana, faça a saída do produto primeiro, depois lance o produto devolvido !!!");
}

// A price changed with the double click moves the client's balance by what it
// changed the sale: the captured note of 2 at 10,00 leaves 80,00 of the 100,00,
// and the price at 8,00 (16,00) leaves 84,00, where it stayed at 80,00.
TEST_F(CapturasTest, PrecoAlteradoNoCaixaMoveOSaldoDoCliente) {
  caixaComNotaDoBalcao();
  SessaoCaixa caixa = SessaoDeAberturaCaixa();
  caixa.Config.ListaDireitos << "caixaabortarvenda"
                             << "caixaalterarpreco";
  caixa.Config.ListaConfigLocal << "exibirlimite";
  caixa.Config.DescontoMaximo = 0;
  p.roteiro.janela({comoJanela<TBalcao>([](TBalcao* j) {
                      int key = VK_F9;
                      j->DEntradaKeyDown(j->DEntrada, key, 0);
                    }),
                    comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->PnSaldo->text(), "Saldo = 80,00");
                      j->DbgVendaDblClick(j->DbgVenda);
                    }),
                    comoJanela<TBalcao>([](TBalcao* j) {
                      EXPECT_EQ(j->TotalDisplay->text(), "16,00");
                      EXPECT_EQ(j->PnSaldo->text(), "Saldo = 84,00");
                      j->Close();
                    })});
  p.roteiro.janela(comoJanela<TCaixaCapturar>([](TCaixaCapturar* j) {
    j->Transito.First();
    j->CapturarBalcaoSigaClick(j->DbgCapturarBalcao);
  }));
  p.roteiro.janela({comoJanela<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco* j) { j->EdPreco->setText("8,00"); }),
                    kv::teste::tecla(Qt::Key_Return)});
  p.roteiro.responde("SIM");  // the note's payment is lost
  p.roteiro.responde("SIM");  // leaving with the sale pending
  AbreCaixaLoja(login, caixa);
}

}  // namespace
}  // namespace kvtest

