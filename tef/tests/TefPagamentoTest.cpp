// A till sale paid with card forms through the payment screen, the TEF window and
// the test gateway: approvals confirmed once, vouchers on the receipt printer, the
// NSUs in the receivables; a refusal abandoned and settled at the next start; the
// administrative function of the till utilities.
#include <gtest/gtest.h>

#include <QPointer>
#include <utility>

#include "platform/gui/KvDialogoGui.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/gui/GrTroco.h"
#include "pos/tests/PagamentoTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tef/gui/FrmTefNaoFiscal.h"
#include "tef/tests/GatewayTefTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class TefPagamentoTest : public PagamentoTeste {
protected:
  QTemporaryDir pasta;
  QDateTime relogio = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
  std::unique_ptr<GatewayTefTeste> gw;
  // The program's folder, where the TEF's settings and exchange files are.
  GuardaGlobal g1{PastaPrograma};

  QString gateway() const { return pasta.filePath(QStringLiteral("gateway")); }
  QString dial(const char* rel) const { return pasta.filePath(QStringLiteral("TEF_DIAL/") + QLatin1String(rel)); }

  void SetUp() override {
    PagamentoTeste::SetUp();
    InstalaTelasPagamento();
    PastaPrograma = pasta.path();
    // The TEF settings the payment and its TEF window read in the session.
    sessao.Config.tefcabecalhovia = true;
    sessao.Config.viatef = 1;
    sessao.Config.TipoTef = QStringLiteral("TefDial");
    sessao.Config.emitirnfcefinalvenda = true;
    sessao.Config.ImpressoraNotaConsumidor.clear();
    p.executa("update formapag set TefRedeCartao='VISA' where descricao='VISA'");
    p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao,TefRedeCartao) values "
              "('MASTER','S','S',30,0,'MASTER')");
    p.executa("delete from empresa where descricao='LOJA'");
    p.executa("insert into empresa (descricao,fantasia,endereco,numero,cidade,cnpj) values "
              "('LOJA','Padaria São João','Rua A','12','Itu','11.222.333/0001-81')");
    DefinePagamentoTef([](const SessaoCaixa& s, const QString& n, const QString& o, const QString&, double v,
                          QWidget* chamador, DesfazPagamentoTef* desfaz) {
      return kvtef::EfetuarPagamentoTef(s, n, o, v, qobject_cast<TForm*>(chamador), desfaz);
    });
    kvtef::DefinePreparoJanelaTef([this](TKvTEFD& t) {
      t.DefineEsperaSleep(10);
      auto dorme = t.Dorme;
      t.Dorme = [this, dorme](int ms) {
        if (pagamento) estilosDuranteTef << pagamento->FormStyle();
        if (duranteTef) std::exchange(duranteTef, {})();
        relogio = relogio.addMSecs(ms);
        dorme(1);
      };
      t.Relogio = [this] { return relogio; };
    });
    gw = std::make_unique<GatewayTefTeste>(gateway(), ArquivosGateway{dial("req/intpos.001"), dial("resp/intpos.sts"),
                                                                      dial("resp/intpos.001")});
    gw->Inicia();
  }
  void TearDown() override {
    gw->Para();
    kvtef::DefinePreparoJanelaTef({});
    DefinePagamentoTef({});
    DefineAberturaPagamento({});
    PagamentoTeste::TearDown();
  }
  // What another workstation does while the TEF window waits on the gateway (once).
  std::function<void()> duranteTef;
  // The payment screen's style while the TEF window waits on the gateway, and after.
  QPointer<TCxPagamento> pagamento;
  QList<TFormStyle> estilosDuranteTef;
  TFormStyle estiloDepoisTef = fsNormal;
  // The payment screen (kept on top, as a till may have it): nothing in cash, two
  // card forms, F2.
  Acao pagaComCartoes(const QString& valor2, const QString& valor3) {
    return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
      pagamento = j;
      j->SetFormStyle(fsStayOnTop);
      j->Valor1->setText(QStringLiteral("0,00"));
      j->Forma2->setCurrentText(QStringLiteral("VISA"));
      j->Valor2->setText(valor2);
      j->Forma3->setCurrentText(QStringLiteral("MASTER"));
      j->Valor3->setText(valor3);
      j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
      estiloDepoisTef = j->FormStyle();
    });
  }
  // Two card lines of one form (two cards of one network), nothing in cash, F2.
  Acao pagaComDoisCartoesDaForma(const QString& forma, const QString& valor2, const QString& valor3) {
    return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
      j->Valor1->setText(QStringLiteral("0,00"));
      j->Forma2->setCurrentText(forma);
      j->Valor2->setText(valor2);
      j->Forma3->setCurrentText(forma);
      j->Valor3->setText(valor3);
      j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
    });
  }
  // The payment screen paid by cards whose TEF fails, then left by the cashier.
  Acao pagaSemSucessoESai(const QString& valor2, const QString& valor3 = {}) {
    return comoJanela<TCxPagamento>([=](TCxPagamento* j) {
      j->Valor1->setText(QStringLiteral("0,00"));
      j->Forma2->setCurrentText(QStringLiteral("VISA"));
      j->Valor2->setText(valor2);
      if (!valor3.isEmpty()) {
        j->Forma3->setCurrentText(QStringLiteral("MASTER"));
        j->Valor3->setText(valor3);
      }
      EXPECT_ANY_THROW(j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal));
      j->SaidaFormaClick(j->NewSaida);
    });
  }
  ResultadoComoPagar f5() { return ComoPagar(venda, argumentos(), [] {}); }
  QList<LancamentoGateway> livro() const { return GatewayTefTeste::Livro(gateway()); }
};

// Paid in the till's session with the program set the other way round: the TEF
// window takes the session's company, header table, TEF kind, printer and user.
TEST_F(TefPagamentoTest, VendaComDoisCartoesConfirmadosUmaVezComComprovantesENsu) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  ProgramaAoContrario contrario;
  p.roteiro.janela(pagaComCartoes(QStringLiteral("100,00"), QStringLiteral("50,50")));
  ASSERT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  const auto l = livro();
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].Centavos, 10000);
  EXPECT_EQ(l[1].Centavos, 5050);
  // The payment screen left stay-on-top while the TEF window worked, and got it back.
  ASSERT_FALSE(estilosDuranteTef.isEmpty());
  EXPECT_FALSE(estilosDuranteTef.contains(fsStayOnTop));
  EXPECT_EQ(estiloDepoisTef, fsStayOnTop);
  for (const auto& x : l) {
    EXPECT_EQ(x.Estado, QStringLiteral("confirmada"));
    EXPECT_EQ(x.CNF, 1);
  }
  // The vouchers, each with the sale's number and the company's header, went to the
  // workstation's printer.
  const QString impresso = trabalhos().join(QStringLiteral("\n"));
  EXPECT_TRUE(impresso.contains(QStringLiteral("mero venda: ") + venda.NumeroUltimaVenda)) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("COMPROVANTE DE TEF")));
  EXPECT_TRUE(impresso.contains(QStringLiteral("Padaria Sao Joao")));
  EXPECT_TRUE(impresso.contains(QStringLiteral("NSU: ") + l[0].NSU));
  EXPECT_TRUE(impresso.contains(QStringLiteral("NSU: ") + l[1].NSU));
  // The receivables of each card carry its transaction's NSU (teftemp labelled with
  // the forms, in order), and teftemp is emptied.
  EXPECT_EQ(linhas("select FormaPagamento,NumeroDocumento from recpag where FormaPagamento in ('VISA','MASTER') "
                   "order by FormaPagamento desc"),
            (QStringList{"VISA|" + l[0].NSU, "MASTER|" + l[1].NSU}));
  EXPECT_EQ(valor("select count(*) from teftemp"), "0");
  EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("TEF"))).entryList({QStringLiteral("*.tef")}).isEmpty());
}

// The cards were charged but their rows of teftemp could not be labelled with
// the forms (the update fails): the sale is kept, the operator is told plainly
// which NSUs the receivables lack, and the log keeps it.
TEST_F(TefPagamentoTest, NsuNaoRegistradoMantemAVendaEAvisaOOperador) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  duranteTef = [this] {
    p.executa("create trigger teftemp_sem_rotulo before update on teftemp for each row "
              "signal sqlstate '45000' set message_text='disco cheio'");
  };
  p.roteiro.janela(pagaComCartoes(QStringLiteral("100,00"), QStringLiteral("50,50")));
  ASSERT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  const auto l = livro();
  ASSERT_EQ(l.size(), 2);
  const QString aviso = QStringLiteral(", as transações com cartão foram aprovadas, mas o NSU [") + l[0].NSU +
                        QStringLiteral(", ") + l[1].NSU + QStringLiteral("] não foi registrado nos pagamentos desta venda");
  const QStringList t = p.roteiro.textos();
  EXPECT_EQ(t.filter(aviso).size(), 1) << t.join("\n").toStdString();
  EXPECT_TRUE(t.filter(QStringLiteral("(ExecutaSql)")).isEmpty()) << t.join("\n").toStdString();
  EXPECT_EQ(valor("select count(*) from venda"), "1");
  EXPECT_EQ(valor("select count(*) from recpag where FormaPagamento in ('VISA','MASTER')"), "2");
  // The log's table is the month of the program's clock.
  int registros = 0;
  for (const QString& log : linhas("select distinct table_name from information_schema.tables where "
                                   "table_schema=database() and table_name like 'lg%'"))
    registros += valor("select count(*) from " + log + " where operacao='TEF NSU' and detalhe like '%" + l[0].NSU +
                       "%" + l[1].NSU + "%'")
                     .toInt();
  EXPECT_EQ(registros, 1);
}

// Two cards of one form in one sale are two transactions: each card line's
// receivable carries its own transaction's NSU, none the other's.
TEST_F(TefPagamentoTest, DoisCartoesDaMesmaFormaCadaUmComSeuNsu) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  p.roteiro.janela(pagaComDoisCartoesDaForma(QStringLiteral("VISA"), QStringLiteral("100,00"), QStringLiteral("50,50")));
  ASSERT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  const auto l = livro();
  ASSERT_EQ(l.size(), 2);
  ASSERT_NE(l[0].NSU, l[1].NSU);
  EXPECT_EQ(linhas("select concat(format(ValorPrevisto,2),'|',NumeroDocumento) from recpag "
                   "where FormaPagamento='VISA' order by ValorPrevisto desc"),
            (QStringList{"100.00|" + l[0].NSU, "50.50|" + l[1].NSU}));
  EXPECT_EQ(valor("select count(*) from teftemp"), "0");
}

// A card form left at 0,00 on the screen (the till's default second form) beside
// cash and another card: only the card with an amount goes to the network, and
// the sale is stored with its NSU; no request of 0,00 holds the sale.
TEST_F(TefPagamentoTest, CartaoEmZeroNaoVaiParaARede) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    j->Valor1->setText(QStringLiteral("100,00"));
    j->Forma2->setCurrentText(QStringLiteral("VISA"));
    j->Valor2->setText(QStringLiteral("0,00"));
    j->Forma3->setCurrentText(QStringLiteral("MASTER"));
    j->Valor3->setText(QStringLiteral("50,50"));
    j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal);
  }));
  ASSERT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Centavos, 5050);
  EXPECT_EQ(l[0].Estado, QStringLiteral("confirmada"));
  EXPECT_EQ(linhas("select FormaPagamento,NumeroDocumento from recpag where FormaPagamento in ('VISA','MASTER')"),
            QStringList{"MASTER|" + l[0].NSU});
  EXPECT_EQ(linhas("select FormaPagamento,concat(cast(Valor as double)) from caixa order by recno"),
            (QStringList{"DINHEIRO|100", "MASTER|50.5"}));
}

TEST_F(TefPagamentoTest, CartaoRecusadoAbandonadoNaoGravaEASobraEAcertadaNoInicio) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  GatewayTefTeste::Controle(gateway(), QStringLiteral("recusar"), QStringLiteral("5050"));
  // The payment screen stays open after the refusal; the cashier leaves it.
  p.roteiro.janela(pagaSemSucessoESai(QStringLiteral("100,00"), QStringLiteral("50,50")));
  p.roteiro.responde(QStringLiteral("NAO"));  // "TRANSACAO NEGADA" (a notice)
  p.roteiro.responde(QStringLiteral("SIM"));  // go on with other forms
  p.roteiro.responde(QStringLiteral("NAO"));  // pass the card again? no
  p.roteiro.responde(QStringLiteral("NAO"));  // the abandon notice
  p.roteiro.responde(QStringLiteral("NAO"));  // "Operação Abortada"
  EXPECT_NE(f5(), ResultadoComoPagar::Pago);
  const QStringList t = p.roteiro.textos();
  EXPECT_TRUE(t.filter(QStringLiteral("deseja passar novamente [50.50] ?")).size() == 1) << t.join("\n").toStdString();
  EXPECT_TRUE(t.filter(QStringLiteral("o processo será abortado")).size() == 1);
  EXPECT_TRUE(t.last().endsWith(QStringLiteral("não foi finalizada a transação com cartão de forma adequada verifique!")));
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
  // The first card, confirmed before the second was asked, is still open at the
  // gateway; the next start of the TEF cancels it, once.
  ASSERT_EQ(livro().size(), 1);
  EXPECT_EQ(livro()[0].Estado, QStringLiteral("confirmada"));

  GatewayTefTeste::Controle(gateway(), QStringLiteral("recusar"), QString());
  p.roteiro.janela(pagaComCartoes(QStringLiteral("100,00"), QStringLiteral("50,50")));
  ASSERT_EQ(f5(), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  const auto l = livro();
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0].Estado, QStringLiteral("cancelada"));
  EXPECT_EQ(l[0].CNC, 1);
  EXPECT_EQ(l[1].Estado, QStringLiteral("confirmada"));
  EXPECT_EQ(l[2].Estado, QStringLiteral("confirmada"));
}

// Both cards approved and confirmed, then the sale is not stored: the serial
// it carries was sold at another workstation ("12") while the cards were
// passed, or the posting fails at the database. The cards are cancelled at the
// network and the cashier told; nothing of the sale is written.
TEST_F(TefPagamentoTest, VendaRecusadaDepoisDosCartoesCancelaOsCartoes) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  DuasEstacoes estacoes(p.amb);
  const QString registro = PegaValorSql("select max(recno) from " + sessao.TabelaMaquina("itbalcao"), sessao.Local);
  const struct {
    const char* caso;
    const char* recusa;
  } casos[] = {{"serial", "o serial [S-1] do produto [10] não está mais no estoque"},
               {"banco", "a venda não foi gravada, tente novamente !!!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const bool serial = QLatin1String(c.caso) == QLatin1String("serial");
    ExecutaSql("delete from tempserial" + sessao.Maquina, sessao.Tmp, false);
    if (serial) {
      p.executa("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','10','S-1','CP-1')");
      ASSERT_TRUE(ExecutaSql("insert into tempserial" + sessao.Maquina +
                                 " (codigo,codigofornecedor,empresa,registro,lancado) values ('10','S-1','LOJA','" +
                                 registro + "','S')",
                             sessao.Tmp, false));
      duranteTef = [&] { estacoes.B.executa("delete from serie where codigobarra='S-1'"); };
    } else {
      kv::teste::defineFalhaLancamento(
          [](const QString& sql) { return sql.startsWith(QLatin1String("insert into vendadet")) ? 1146 : 0; });
    }
    const int antes = int(livro().size());
    p.roteiro.limpa();
    p.roteiro.janela(pagaSemSucessoESai(QStringLiteral("100,00"), QStringLiteral("50,50")));
    EXPECT_NE(f5(), ResultadoComoPagar::Pago);
    kv::teste::defineFalhaLancamento({});
    const QStringList t = p.roteiro.textos();
    EXPECT_EQ(t.filter(QString::fromUtf8(c.recusa)).size(), 1) << t.join("\n").toStdString();
    EXPECT_EQ(t.filter(QStringLiteral("Ana, a venda não foi gravada: o pagamento com cartão foi cancelado !!!")).size(),
              1)
        << t.join("\n").toStdString();
    EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
    const auto l = livro();
    ASSERT_EQ(l.size(), antes + 2);
    for (int k = antes; k < l.size(); ++k) {
      EXPECT_EQ(l[k].Estado, QStringLiteral("cancelada")) << l[k].NSU.toStdString();
      EXPECT_EQ(l[k].CNC, 1);
    }
  }
}

// A till with TEF refuses a sale paid in cash (its serial is no longer in
// stock): no card was passed, so the cashier is told of no card cancelled.
TEST_F(TefPagamentoTest, VendaEmDinheiroRecusadaNaoFalaDeCartaoCancelado) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  const QString registro = PegaValorSql("select max(recno) from " + sessao.TabelaMaquina("itbalcao"), sessao.Local);
  ExecutaSql("delete from tempserial" + sessao.Maquina, sessao.Tmp, false);
  ASSERT_TRUE(ExecutaSql("insert into tempserial" + sessao.Maquina +
                             " (codigo,codigofornecedor,empresa,registro,lancado) values ('10','S-1','LOJA','" +
                             registro + "','S')",
                         sessao.Tmp, false));
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    j->Valor1->setText(QStringLiteral("150,50"));
    EXPECT_ANY_THROW(j->ExecutarPagamentoNormalClick(j->ExecutarPagamentoNormal));
    j->SaidaFormaClick(j->NewSaida);
  }));
  EXPECT_NE(f5(), ResultadoComoPagar::Pago);
  const QStringList t = p.roteiro.textos();
  EXPECT_EQ(t.filter(QStringLiteral("o serial [S-1] do produto [10] não está mais no estoque")).size(), 1)
      << t.join("\n").toStdString();
  EXPECT_TRUE(t.filter(QStringLiteral("o pagamento com cartão foi cancelado")).isEmpty()) << t.join("\n").toStdString();
  EXPECT_TRUE(livro().isEmpty());
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
}

// The gateway approves the card but its answer cannot be read: an amount with a
// decimal separator ("10,5", read as 1,05 before) or a receipt line count beyond
// the lines it holds (which ran the memory out). The card is refused, undone at
// the gateway and nothing of the sale is posted: no row of the sale, no card
// transaction in teftemp, no voucher, no copy kept.
TEST_F(TefPagamentoTest, RespostaAprovadaIlegivelEDesfeitaENadaELancado) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  const struct {
    const char* linhas;
    const char* campo;
  } casos[] = {{"003-000 = 10,5", "[003-000 = 10,5]"}, {"028-000 = 2147483647", "[028-000 = 2147483647 (de 0 a "}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linhas);
    GatewayTefTeste::Controle(gateway(), QStringLiteral("linhas"), QString::fromLatin1(c.linhas));
    const int antes = int(livro().size());
    p.roteiro.limpa();
    p.roteiro.janela(pagaSemSucessoESai(QStringLiteral("150,50")));
    p.roteiro.responde(QStringLiteral("NAO"));  // the refusal, with the field (a notice)
    p.roteiro.responde(QStringLiteral("NAO"));  // "Última Transação TEF foi cancelada" (a notice)
    p.roteiro.responde(QStringLiteral("NAO"));  // pass the card again? no
    p.roteiro.responde(QStringLiteral("NAO"));  // the abandon notice
    p.roteiro.responde(QStringLiteral("NAO"));  // "Operação Abortada"
    EXPECT_NE(f5(), ResultadoComoPagar::Pago);
    const QStringList t = p.roteiro.textos();
    EXPECT_EQ(t.filter(QStringLiteral("Resposta do TEF recusada: ")).filter(QString::fromLatin1(c.campo)).size(), 1)
        << t.join("\n").toStdString();
    EXPECT_EQ(t.filter(QStringLiteral("Última Transação TEF foi cancelada")).size(), 1) << t.join("\n").toStdString();
    EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
    EXPECT_EQ(valor("select count(*) from teftemp"), "0");
    const auto l = livro();
    ASSERT_EQ(l.size(), antes + 1);
    EXPECT_EQ(l.last().Estado, QStringLiteral("desfeita"));
    EXPECT_EQ(l.last().CNF, 0);
    EXPECT_FALSE(trabalhos().join(QStringLiteral("\n")).contains(QStringLiteral("REDETESTE - COMPROVANTE")));
    EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("TEF"))).entryList({QStringLiteral("*.tef")}).isEmpty());
  }
}

// The gateway approves the card and then stops answering, so its confirmation
// is never taken; the cashier gives up retrying it, and then its undoing. The
// card was not captured: the sale is not stored, no card transaction reaches
// teftemp, no voucher is printed, and its copy stays for the next start to undo.
TEST_F(TefPagamentoTest, ConfirmacaoQueFalhaNaoGravaAVendaComOCartao) {
  produto("10", 50, "precovenda=75.25,tributaria='00',cobraricms='T',icms=18");
  vende("10", 2);
  GatewayTefTeste::Controle(gateway(), QStringLiteral("sair_apos_aprovar"), QStringLiteral("1"));
  p.roteiro.janela(pagaSemSucessoESai(QStringLiteral("150,50")));
  for (int i = 0; i < 6; ++i) p.roteiro.responde(QStringLiteral("NAO"));
  EXPECT_NE(f5(), ResultadoComoPagar::Pago);
  const QStringList t = p.roteiro.textos();
  EXPECT_EQ(t.filter(QStringLiteral("Não foi possível confirmar a Transação TEF")).size(), 1) << t.join("\n").toStdString();
  EXPECT_TRUE(t.last().endsWith(QStringLiteral("não foi finalizada a transação com cartão de forma adequada verifique!")))
      << t.join("\n").toStdString();
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
  EXPECT_EQ(valor("select count(*) from teftemp"), "0");
  EXPECT_FALSE(trabalhos().join(QStringLiteral("\n")).contains(QStringLiteral("NSU: ")));
  ASSERT_EQ(livro().size(), 1);
  EXPECT_EQ(livro()[0].CNF, 0);
  EXPECT_EQ(QDir(pasta.filePath(QStringLiteral("TEF"))).entryList({QStringLiteral("Kv_*.tef")}).size(), 1);
}

TEST_F(TefPagamentoTest, AdministrativoImprimeOComprovanteEConfirma) {
  CaixaTef caixa = CaixaTefDaSessao(sessao);
  kvtef::ExecutarTefAdministrativo(caixa);
  const auto l = livro();
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l[0].Cabecalho, QStringLiteral("ADM"));
  EXPECT_EQ(l[0].Estado, QStringLiteral("confirmada"));
  EXPECT_TRUE(trabalhos().join(QStringLiteral("\n")).contains(QStringLiteral("REDETESTE - ADMINISTRATIVO")));
  // A setting that names no network is refused before any file is written.
  caixa.TipoTef = QStringLiteral("Desconhecida");
  p.roteiro.responde(QStringLiteral("NAO"));
  kvtef::ExecutarTefAdministrativo(caixa);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("não é uma rede conhecida")));
  EXPECT_EQ(livro().size(), 1);
}

}  // namespace
}  // namespace kvtest
