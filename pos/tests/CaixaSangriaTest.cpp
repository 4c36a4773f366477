// Cash out and withdrawal: the balance of a form of payment in the operator's
// till, the refusals, the rows written (a cash drop in the finance table too)
// and the voucher; and the opening balance asked in a till's session.
#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QFile>
#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include "common/gui/F3Combo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxGeralSaidaDinheiroCaixaRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"
#include "pos/gui/CxGeralFechaCaixaOperador.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralRelatorioCaixa.h"
#include "pos/gui/CxGeralSaidaDinheiroCaixa.h"
#include "pos/tests/ControleCaixaTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class SangriaTest : public ControleCaixaTeste {
protected:
  void SetUp() override {
    ControleCaixaTeste::SetUp();
    VendaContaCliente = QStringLiteral("CAIXA LOJA");
    p.executa("update configgrla0 set ContaSangria='COFRE'");
    // Opening balance (entered as CHEQUE: it counts as cash all the same), a
    // cash sale, a cash in and an earlier withdrawal: 140,00 in cash.
    movs({{"08:00:00", " CAIXA INICIAL", 100, "CHEQUE"},
          {"09:00:00", "DINHEIRO", 50, "", "VN-00000001/a0-F01"},
          {"09:30:00", "( + ) TROCO", 20, "DINHEIRO"},
          {"10:00:00", "( - ) LANCHE", -30, "DINHEIRO"},
          // Neither another operator, another date, a card nor an exchange count.
          {"10:10:00", "DINHEIRO", 70, "", "", "Bia"},
          {"2026-12-13 10:00:00", "DINHEIRO", 70},
          {"10:20:00", "CARTAO", 45},
          {"10:30:00", "( # ) Troca de Mercadoria", 15, "DINHEIRO"}});
  }
  QStringList caixaSaidas() const {
    return linhas(
        "select concat(cast(Valor as double)),FormaPagamento,Vendedor,Operador,NumeroCaixa,Cliente from caixa "
        "where FormaPagamento like '( - ) %' and FormaPagamento<>'( - ) LANCHE' order by recno");
  }
  static Acao retira(const QString& valor, const QString& forma, const QString& finalidade) {
    return comoJanela<TCaixaGeralSaidaDinheiro>([=](TCaixaGeralSaidaDinheiro* j) {
      EXPECT_EQ(j->EdCaixa->text(), "a0");
      j->ValorRetirada->setText(valor);
      j->FormaRetirada->setText(forma);
      j->FinalidadeRetirada->setText(finalidade);
      try {
        j->BtSigaClick(j->BtSiga);
      } catch (const EAbort&) {
        j->Close();  // a refusal ends the confirmation; the cashier leaves
      }
      if (j->isVisible()) j->Close();
    });
  }
  void executa() const {
    TCaixaGeralSaidaDinheiro j;
    j.Executar();
  }
  // The cash drop's finance account: the withdrawal screen reads the program's settings.
  GuardaGlobal h1{VendaContaCliente};
};

// A right click on a label or edit of the cash-in and cash-out windows, and on
// the consumer's number and name, opens the help topic named after it.
TEST_F(ControleCaixaTeste, AjudaDoBotaoDireitoNasJanelasDeDinheiro) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  GuardaGlobal pasta{PastaPrograma, dir.path()};
  QDir().mkpath(dir.filePath("help"));
  QFile(dir.filePath("help/help_kelvor_operacional.html")).open(QIODevice::WriteOnly);
  QStringList abertos;
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    abertos << u.toLocalFile();
    return true;
  });
  int direitos = 0;
  const auto direito = [&](QWidget* w) {
    ++direitos;
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::RightButton,
                  Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    // The left button opens nothing.
    QMouseEvent l(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &l);
  };
  {
    TCaixaGeralEntradaDinheiro e;
    direito(e.LbValorRecebimento);
    direito(e.FinalidadeReceber);
    TCaixaGeralSaidaDinheiro s;
    direito(s.LbFormaRetirada);
    direito(s.ValorRetirada);
    // And the consumer's identification for the fiscal document.
    TCaixaGeralNotaPaulista n;
    direito(n.DbCpf);
    direito(n.DbNome);
  }
  kv::teste::defineAbridorSistema({});
  EXPECT_EQ(abertos.size(), direitos);
  for (const QString& a : abertos) EXPECT_EQ(a, dir.filePath("help/help_kelvor_operacional.html"));
}

TEST_F(SangriaTest, SaldoDaFormaNoCaixaDaOperadora) {
  EXPECT_DOUBLE_EQ(SaldoFormaCaixa(&KvDb->Rede, "LOJA", "14/12/2026", "Ana", "a0", "dinheiro"), 140);
  EXPECT_DOUBLE_EQ(SaldoFormaCaixa(&KvDb->Rede, "LOJA", "14/12/2026", "Ana", "a0", "cartao"), 45);
  // A row with no till counts for every till; another till's rows do not.
  movs({{"11:00:00", "DINHEIRO", 5, "", "", "Ana", QString()}, {"11:00:00", "DINHEIRO", 9, "", "", "Ana", "a1"}});
  EXPECT_DOUBLE_EQ(SaldoFormaCaixa(&KvDb->Rede, "LOJA", "14/12/2026", "Ana", "a0", "DINHEIRO"), 145);
  // Quotes typed in the form reach the server as text.
  EXPECT_DOUBLE_EQ(SaldoFormaCaixa(&KvDb->Rede, "LOJA", "14/12/2026", "Ana' or '1'='1", "a0", "DINHEIRO"), 0);
  const struct {
    QString forma, vendedor, efetiva;
  } casos[] = {{"( + ) X", "PIX", "PIX"},
               {"( - ) X", "PIX", "PIX"},
               {"( # ) Troca de Mercadoria", "DINHEIRO", "$TROCA$"},
               {" CAIXA INICIAL", "CHEQUE", "DINHEIRO"},
               {"CARTAO", "Zé", "CARTAO"}};
  for (const auto& c : casos) EXPECT_EQ(FormaEfetivaMovimento(c.forma, c.vendedor), c.efetiva);
}

TEST_F(SangriaTest, RetiradaAteOSaldoESangriaNoFinanceiro) {
  // 140,01 is more than the till holds: refused, nothing written.
  p.roteiro.janela(retira("140,01", "DINHEIRO", "sangria cofre"));
  executa();
  EXPECT_EQ(textos().back(),
            "Ana, o valor solicitado é maior que o contido no Caixa do dia [14/12/2026] [a0 Ana] que é de [140,00]");
  EXPECT_TRUE(caixaSaidas().isEmpty());
  // 140,00 as a cash drop: the till row negative, two paid finance rows.
  p.roteiro.limpa();
  p.roteiro.janela(retira("140", "DINHEIRO", "sangria cofre"));
  p.roteiro.responde("SIM");
  p.roteiro.responde("OK");
  executa();
  EXPECT_EQ(p.roteiro.mensagens()[0].texto, "Ana, confirma retira de (140,00) finalidade (SANGRIA COFRE) ?");
  EXPECT_EQ(caixaSaidas(), QStringList{"-140|( - ) SANGRIA COFRE|DINHEIRO|Ana|a0|Veltrane"});
  const QStringList fin = linhas(
      "select documento,tipo,clienteconta,concat(cast(valorprevisto as double)),concat(cast(valorreal as double)),"
      "custoprincipal,custosecundario,tipolancamento,Operador,conciliado,formapagamento,datapagamento,historico "
      "from recpag order by recno");
  ASSERT_EQ(fin.size(), 2);
  const QString saida = fin[0].section('|', 0, 0), entrada = fin[1].section('|', 0, 0);
  EXPECT_TRUE(saida.startsWith("DC-"));
  EXPECT_EQ(entrada.mid(3, 8).toInt(), saida.mid(3, 8).toInt() + 1);
  const QString resto =
      "|140|140|SANGRIA|SANGRIA|DISTRIBUIDOR|Ana(a0)|SIM|DINHEIRO|2026-12-14|"
      "Caixa = a0 Operadora =Ana Data Hora:14/12/2026 18:00:00";
  EXPECT_EQ(fin[0], saida + "|3|CAIXA LOJA" + resto);
  EXPECT_EQ(fin[1], entrada + "|4|COFRE" + resto);
  EXPECT_EQ(p.roteiro.mensagens()[1].texto,
            "Ana, Sangria Efetivada, Doc Financeiro Saída = " + saida + " Doc Entrada = " + entrada);
  EXPECT_PRED2([](const QString& a, const QString& b) { return a.endsWith(b); },
               valor("select detalhe from " + TabelaLogAtual + " where operacao='SANGRIA'"),
               "\nSangria Caixa = a0 Operadora=Ana Valor = 140,00 Doc Saída = " + saida + " Doc Entrada = " + entrada);
  // The till is empty now; with "MostraValorRetirada" on a withdrawal passes
  // all the same, and one that is no cash drop writes the till row only.
  Variaveis->ListaConfigLocal << "mostravalorretirada";
  p.roteiro.limpa();
  p.roteiro.janela(retira("35", "DINHEIRO", "pagamento frete"));
  p.roteiro.responde("SIM");
  executa();
  EXPECT_EQ(textos(), QStringList{"Ana, confirma retira de (35,00) finalidade (PAGAMENTO FRETE) ?"});
  EXPECT_EQ(caixaSaidas().value(1), "-35|( - ) PAGAMENTO FRETE|DINHEIRO|Ana|a0|Veltrane");
  EXPECT_EQ(valor("select count(*) from recpag"), "2");
}

// The till holds 140,00 in cash and the same operator withdraws 100,00 of it
// at the other workstation while this one's withdrawal of 80,00 is confirmed:
// written just before this one's posting, or still being written when it runs
// (waited for). The balance is checked again under lock: 80,00 is refused with
// the 40,00 left and nothing written, where both went and the till showed
// -40,00.
TEST_F(SangriaTest, RetiradaDeOutraEstacaoContaNoSaldoDaRetirada) {
  DuasEstacoes e(p.amb);
  const QString outra =
      "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor,Vendedor,"
      "Cliente) values ('LOJA','a0','Ana','2026-12-14','2026-12-14 17:59:00','( - ) COFRE',-100,'DINHEIRO',"
      "'Veltrane')";
  const QString recusa =
      "Ana, o valor solicitado é maior que o contido no Caixa do dia [14/12/2026] [a0 Ana] que é de [40,00]; esta "
      "retirada não foi gravada !!!";
  const QStringList ficou{"-100|( - ) COFRE|DINHEIRO|Ana|a0|Veltrane"};
  {
    SCOPED_TRACE("gravada pouco antes");
    AntesDoComando antes([](const QString& Sql) { return Sql.contains(QLatin1String("caixa"), Qt::CaseInsensitive); },
                         [&] { e.B.executa(outra); });
    p.roteiro.janela(retira("80", "DINHEIRO", "sangria cofre"));
    p.roteiro.responde("SIM");
    executa();
    EXPECT_TRUE(antes.disparou());
    EXPECT_EQ(textos().back(), recusa);
    EXPECT_EQ(caixaSaidas(), ficou);
    EXPECT_EQ(valor("select count(*) from recpag"), "0");
  }
  p.executa("delete from caixa where valor=-100");
  {
    SCOPED_TRACE("ainda sendo gravada");
    SessaoCaixa sessao = SessaoCaixaDoPrograma();
    sessao.Rede = e.A.Rede.get();
    const SaidaDinheiro saida{"a0", "LOJA", "14/12/2026", "14/12/2026 18:00:00", "Ana", 80, "DINHEIRO", "SANGRIA"};
    QString visto;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar({outra}, "for update", [&] {
      try {
        GravaSaidaDinheiro(sessao, saida, "COFRE");
      } catch (const ERecusaLancamento& r) {
        visto = r.mensagem();
      }
    }));
    EXPECT_EQ(visto, recusa);
    EXPECT_EQ(caixaSaidas(), ficou);
    EXPECT_EQ(valor("select count(*) from recpag"), "0");
  }
}

// A withdrawal holding its operator's till movements of the day under lock does
// not hold the other tills: a sale of another operator on the same day is stored
// at once, while another withdrawal from the same till waits for it.
TEST_F(SangriaTest, RetiradaNaoPrendeOCaixaDeOutroOperador) {
  DuasEstacoes e(p.amb);
  e.B.executa("set session innodb_lock_wait_timeout=1");
  const auto gravaEm12 = [&](const QString& operador) {
    TZQuery q(e.B.Rede.get());
    q.SQL.SetText(
        "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,FormaPagamento,Valor) values "
        "('LOJA','12','" +
        operador + "','2026-12-14','DINHEIRO',5)");
    try {
      q.ExecSQL();
      return 0;
    } catch (const EDatabaseError& erro) {
      return erro.code();
    }
  };
  e.A.Rede->StartTransaction();
  EXPECT_DOUBLE_EQ(SaldoFormaCaixa(e.A.Rede.get(), "LOJA", "14/12/2026", "Ana", "a0", "DINHEIRO", true), 140);
  EXPECT_EQ(gravaEm12("Bia"), 0);
  EXPECT_EQ(gravaEm12("Ana"), 1205);
  e.A.Rede->Rollback();
  EXPECT_EQ(valor("select count(*) from caixa where NumeroCaixa='12'"), "1");
}

// A till table restored from a backup made before its index of the operator's
// day (the start-up maintenance not yet run since) still takes withdrawals:
// the balance is read locked without the index, where every withdrawal failed
// on the missing index until the next start.
TEST_F(SangriaTest, RetiradaSemOIndiceDoDiaDoOperador) {
  p.executa("alter table caixa drop index CaixaOperadorDia");
  const auto reindexa =
      qScopeGuard([this] { p.executa("alter table caixa add index CaixaOperadorDia (Empresa,DataEmissao,Operador)"); });
  p.roteiro.janela(retira("80", "DINHEIRO", "sangria cofre"));
  p.roteiro.responde("SIM");
  p.roteiro.responde("OK");
  executa();
  EXPECT_EQ(caixaSaidas(), QStringList{"-80|( - ) SANGRIA COFRE|DINHEIRO|Ana|a0|Veltrane"});
  EXPECT_EQ(valor("select count(*) from recpag"), "2");
  // The posting's locked reading still checks the balance: 80,00 more is more
  // than the 60,00 left.
  const SaidaDinheiro saida{"a0", "LOJA", "14/12/2026", "14/12/2026 18:00:00", "Ana", 80, "DINHEIRO", "SANGRIA"};
  QString visto;
  try {
    GravaSaidaDinheiro(SessaoCaixaDoPrograma(), saida, "COFRE");
  } catch (const ERecusaLancamento& r) {
    visto = r.mensagem();
  }
  EXPECT_EQ(visto,
            "Ana, o valor solicitado é maior que o contido no Caixa do dia [14/12/2026] [a0 Ana] que é de [60,00]; esta "
            "retirada não foi gravada !!!");
  EXPECT_EQ(valor("select count(*) from recpag"), "2");
}

// The withdrawal's rules work in the session given: its connection reads the
// balance (a movement written there and not yet committed counts), its user
// hears the refusals, the question and the notice, a cash drop posts on it with
// its workstation ending the finance numbers, whatever the program holds
// meanwhile.
TEST_F(SangriaTest, SangriaSegueASessao) {
  TZConnection outra;
  CopiaConexaoRede(&outra);
  SessaoCaixa sessao = SessaoCaixaDoPrograma();
  sessao.Maquina = "07";
  sessao.Rede = &outra;
  outra.StartTransaction();
  ASSERT_TRUE(
      ExecutaSql("insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,FormaPagamento,Valor) values "
                 "('LOJA','a0','Ana','2026-12-14','DINHEIRO',5)",
                 &outra));
  EXPECT_DOUBLE_EQ(SaldoFormaCaixa(&outra, "LOJA", "14/12/2026", "Ana", "a0", "DINHEIRO"), 145);
  outra.Rollback();
  ProgramaAoContrario contrario;
  EXPECT_EQ(ValidaSaidaDinheiro(sessao.Apelido(), " ", "X").Texto,
            "Ana, você deve especificar qual a Forma de Pagamento da Retirada.");
  EXPECT_EQ(RecusaSaldoSaida(sessao.Apelido(), 140.01, 140, "14/12/2026", "a0", false),
            "Ana, o valor solicitado é maior que o contido no Caixa do dia [14/12/2026] [a0 Ana] que é de [140,00]");
  EXPECT_EQ(TextoConfirmaSaida(sessao.Apelido(), "10,00", "SANGRIA"),
            "Ana, confirma retira de (10,00) finalidade (SANGRIA) ?");
  SaidaDinheiro saida{"a0", "LOJA", "14/12/2026", "14/12/2026 18:00:00", "Ana", 40, "DINHEIRO", "SANGRIA COFRE"};
  // Inside a posting open on the session's connection, which it joins.
  DocumentosSangria docs;
  ExecutaLancamento([&] { docs = GravaSaidaDinheiro(sessao, saida, "COFRE"); }, &outra);
  EXPECT_TRUE(docs.Saida.startsWith("DC-") && docs.Saida.endsWith("/07")) << docs.Saida.toStdString();
  EXPECT_TRUE(docs.Entrada.endsWith("/07")) << docs.Entrada.toStdString();
  EXPECT_EQ(linhas("select concat(documento,'|',clienteconta) from recpag order by recno"),
            (QStringList{docs.Saida + "|CAIXA LOJA", docs.Entrada + "|COFRE"}));
  EXPECT_EQ(caixaSaidas(), QStringList{"-40|( - ) SANGRIA COFRE|DINHEIRO|Ana|a0|Veltrane"});
  EXPECT_EQ(TextoSangriaEfetivada(sessao.Apelido(), docs),
            "Ana, Sangria Efetivada, Doc Financeiro Saída = " + docs.Saida + " Doc Entrada = " + docs.Entrada);
  outra.Disconnect();
}

// The withdrawal's voucher is printed under the options of the till's session.
TEST_F(SangriaTest, ComprovanteSegueAsOpcoesDaSessao) {
  const struct {
    QStringList opcoes;
    bool imprime;
  } casos[] = {
      {{}, false},
      {{"imprimirnotaretiradacaixa"}, true},
      {{"imprimirnotaretiradagourmet"}, true},
      {{"outra-estacao"}, false},
  };
  SessaoCaixa sessao = SessaoCaixaDoPrograma();
  ProgramaAoContrario contrario;
  // The program's workstation asks for it: the session's options decide.
  Variaveis->ListaConfigLocal << "imprimirnotaretiradacaixa";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.opcoes.join(',').toStdString());
    sessao.Config.ListaConfigLocal = c.opcoes;
    EXPECT_EQ(ImprimeComprovanteDaSaida(sessao), c.imprime);
  }
}

// The form of payment chosen from its list with the keyboard only: the list opens
// on entering the field, takes the keys, and Enter fills the field.
TEST_F(SangriaTest, FormaEscolhidaComEnter) {
  p.executa("insert into formapag (ativo,descricao) values ('S','CARTAO'),('S','DINHEIRO'),('S','PIX')");
  const auto teclas = [](const QString& texto) {
    for (QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  };
  const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
  for (const auto& [digitado, setas] : {std::pair{QString("DIN"), 0}, {QString(), 1}}) {
    p.roteiro.limpa();
    p.roteiro.janela(comoJanela<TCaixaGeralSaidaDinheiro>([&](TCaixaGeralSaidaDinheiro* j) {
      j->ValorRetirada->setFocus();
      QApplication::processEvents();
      teclas("10");
      enter();  // to the form of payment: its list opens and takes the keys
      QApplication::processEvents();
      auto* lista = qobject_cast<TF3ComboSql*>(QApplication::activeWindow());
      ASSERT_NE(lista, nullptr) << "a lista de formas não está ativa";
      teclas(digitado);
      if (setas) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // into the list, on its first row
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      }
      enter();
      QApplication::processEvents();
      EXPECT_EQ(j->FormaRetirada->text(), setas ? "DINHEIRO" : "DINHEIRO") << digitado.toStdString();
      EXPECT_EQ(QApplication::activeWindow(), j);
      EXPECT_EQ(QApplication::focusWidget(), j->FinalidadeRetirada);
      j->Close();
    }));
    executa();
  }
}

// The withdrawal and the closing's end carry the server's time when they are made.
TEST_F(SangriaTest, RetiradaEFechamentoLevamAHoraDoServidor) {
  FixaRelogio("14/12/2026 18:20:00");
  p.roteiro.janela(retira("10", "DINHEIRO", "pagamento frete"));
  p.roteiro.responde("SIM");
  executa();
  EXPECT_EQ(valor("select DataHoraEmissao from caixa where FormaPagamento='( - ) PAGAMENTO FRETE'"),
            "2026-12-14 18:20:00");
  // Without the suggestion from the movements the closing ends now.
  p.executa("update cfblob set status='F' where nome='cxfechaoperadorsugerehorario'");
  FixaRelogio("14/12/2026 18:40:00");
  auto* janela = new TCxFechaCaixaOperador;
  janela->executar();
  EXPECT_EQ(janela->FechamentoFim->Text(), "14/12/2026 18:40");
  janela->close();
  delete janela;
}

// Near midnight the shop's day is its own zone's. The server runs in UTC: at 01:30 UTC
// of the 15th, a shop in São Paulo is still at 22:30 of the 14th. The withdrawal is of
// the 14th, the closing suggests the 14th ending at 22:30, and the till's report opens
// on the 14th.
TEST_F(SangriaTest, PertoDaMeiaNoiteODiaEODaLoja) {
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao,siglaestado) values ('LOJA','SP')");
  DefineEmpresaLogada(QStringLiteral("LOJA"));
  FixaRelogioNoInstante(1797298200);  // 15/12/2026 01:30:00 UTC
  p.roteiro.janela(retira("10", "DINHEIRO", "pagamento frete"));
  p.roteiro.responde("SIM");
  executa();
  EXPECT_EQ(valor("select concat(DataEmissao,' ',DataHoraEmissao) from caixa where "
                  "FormaPagamento='( - ) PAGAMENTO FRETE'"),
            "2026-12-14 2026-12-14 22:30:00");
  p.executa("update cfblob set status='F' where nome='cxfechaoperadorsugerehorario'");
  auto* janela = new TCxFechaCaixaOperador;
  janela->executar();
  EXPECT_EQ(janela->FechamentoData->Text(), "14/12/2026");
  EXPECT_EQ(janela->FechamentoInicio->Text(), "14/12/2026 00:00");
  EXPECT_EQ(janela->FechamentoFim->Text(), "14/12/2026 22:30");
  janela->close();
  delete janela;
  TCaixaGeralRelatorio relatorio;
  EXPECT_EQ(relatorio.DataInicioSangria->text(), "14/12/2026 00:00");
  EXPECT_EQ(relatorio.DataFimSangria->text(), "14/12/2026 23:59");
}

TEST_F(SangriaTest, RecusasNaoGravamNada) {
  const struct {
    QString valor, forma, finalidade, resposta, mensagem;
  } casos[] = {
      {"10", " ", "X", "", "Ana, você deve especificar qual a Forma de Pagamento da Retirada."},
      {"10", "DINHEIRO", "  ", "", "Ana, você deve especificar qual a finalidade da Retirada."},
      {"10", "DINHEIRO", "D'AVILA", "", ""},
      {"10", "DINHEIRO", "LANCHE", "NAO", "Ana, confirma retira de (10,00) finalidade (LANCHE) ?"},
      // A value that is no amount above zero is told, naming the field.
      {"0", "DINHEIRO", "LANCHE", "", "Ana, o campo [Valor] deve ser maior que zero !!!"},
      {"-5", "DINHEIRO", "LANCHE", "", "Ana, o campo [Valor] não pode ser negativo !!!"},
      {"-50", "DINHEIRO", "LANCHE", "", "Ana, o campo [Valor] não pode ser negativo !!!"},
      {"abc", "DINHEIRO", "LANCHE", "", "Ana, o campo [Valor] não é um número válido !!!"},
      {"1,234.56", "DINHEIRO", "LANCHE", "",
       "Ana, o campo [Valor] tem os separadores em ordem trocada, digite como 1.234,56 !!!"},
      {"1e9", "DINHEIRO", "LANCHE", "",
       "Ana, o campo [Valor] não aceita número em notação exponencial, digite todos os algarismos !!!"},
      {"999999999999", "DINHEIRO", "LANCHE", "", "Ana, o campo [Valor] aceita no máximo 999.999.999,99 !!!"},
      {"10,005", "DINHEIRO", "LANCHE", "", "Ana, o campo [Valor] aceita no máximo 2 casas decimais !!!"},
  };
  for (const auto& c : casos) {
    p.roteiro.limpa();
    p.roteiro.janela(retira(c.valor, c.forma, c.finalidade));
    if (!c.resposta.isEmpty()) p.roteiro.responde(c.resposta);
    executa();
    if (!c.mensagem.isEmpty()) EXPECT_EQ(textos().back(), c.mensagem) << c.finalidade.toStdString();
    if (c.finalidade.contains('\'')) EXPECT_EQ(textos().size(), 1u);
    if (c.mensagem.endsWith(" !!!")) EXPECT_EQ(textos().size(), 1u) << c.valor.toStdString();
  }
  EXPECT_TRUE(caixaSaidas().isEmpty());
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
}

// A cash drop whose finance documents cannot be numbered (the counter refuses
// to move): no window waits on the cashier while the posting holds the till's
// rows, the drop is refused naming why once it is undone, and nothing of it
// stays, neither the till row nor a finance row, where the counter's window was
// shown inside the posting and the drop then ended in silence.
TEST_F(SangriaTest, SangriaSemNumeroRecusadaDepoisDoLancamento) {
  const kvtest::ContadorParado parado{p, "NumDocumento", "contador de documentos fora do ar"};
  MensagemNoLancamento janelas;
  p.roteiro.janela(retira("40", "DINHEIRO", "sangria cofre"));
  p.roteiro.responde("SIM");
  executa();
  EXPECT_FALSE(janelas.algumAberto()) << textos().join('|').toStdString();
  ASSERT_EQ(textos().size(), 2);
  EXPECT_TRUE(textos()[1].startsWith(
      "Ana, a sangria não foi gravada: não foi possível gerar o número do documento financeiro: "))
      << textos()[1].toStdString();
  EXPECT_TRUE(textos()[1].contains("contador de documentos fora do ar")) << textos()[1].toStdString();
  EXPECT_TRUE(caixaSaidas().isEmpty());
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
}

// A refused amount is selected when the refusal sends the cashier back to it:
// the 50 typed after "-50" replaces it instead of making "-5050".
TEST_F(SangriaTest, ValorRecusadoSelecionadoParaACorrecao) {
  p.roteiro.janela(
      {comoJanela<TCaixaGeralSaidaDinheiro>([](TCaixaGeralSaidaDinheiro* j) { j->FormaRetirada->setText("DINHEIRO"); }),
       foca("ValorRetirada"), digita("-50"), foca("FinalidadeRetirada"), digita("frete"), tecla(Qt::Key_Return),
       comoJanela<TCaixaGeralSaidaDinheiro>([](TCaixaGeralSaidaDinheiro* j) {
         EXPECT_TRUE(j->isVisible());
         EXPECT_EQ(QApplication::focusWidget(), j->ValorRetirada);
         EXPECT_EQ(j->ValorRetirada->selectedText(), "-50");
       }),
       digita("50"), foca("FinalidadeRetirada"), tecla(Qt::Key_Return)});
  p.roteiro.responde("OK");
  p.roteiro.responde("SIM");
  executa();
  EXPECT_EQ(textos(), (QStringList{"Ana, o campo [Valor] não pode ser negativo !!!",
                                   "Ana, confirma retira de (50,00) finalidade (FRETE) ?"}));
  EXPECT_EQ(caixaSaidas(), QStringList{"-50|( - ) FRETE|DINHEIRO|Ana|a0|Veltrane"});
}

// The opening balance asked when a till opens is the till's session's: its
// operator, company and workstation are asked and written, whatever the program
// logged (Ana of LOJA at a0, whose till is already open today).
TEST_F(ControleCaixaTeste, SaldoInicialNaSessaoDoCaixa) {
  movs({{"08:00:00", " CAIXA INICIAL", 100, "DINHEIRO"}});
  SessaoCaixa sessao = SessaoCaixaDoPrograma();
  sessao.Login.Apelido = QStringLiteral("Bia");
  sessao.Empresa = QStringLiteral("FILIAL");
  sessao.Maquina = QStringLiteral("b2");
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TCaixaGeralEntradaDinheiro>([](TCaixaGeralEntradaDinheiro* j) {
    EXPECT_EQ(j->EdCaixa->text(), "b2");
    j->ValorReceber->setText("150,00");
    j->BtSigaClick(j->BtSiga);
  })});
  p.roteiro.responde("SIM");
  (new TCaixaGeralEntradaDinheiro(sessao))->SaldoInicial();
  ASSERT_GE(p.roteiro.mensagens().size(), 2u);
  EXPECT_TRUE(p.roteiro.mensagens()[0].texto.startsWith("Bia, ")) << p.roteiro.mensagens()[0].texto.toStdString();
  EXPECT_TRUE(p.roteiro.mensagens()[0].texto.contains("abrindo o Caixa (b2) pela Primeira vez hoje"));
  EXPECT_EQ(p.roteiro.mensagens()[1].texto, "Bia, Confirma Recebimento de (150,00) Finalidade (CAIXA INICIAL) ?");
  EXPECT_EQ(linhas("select concat(Empresa,'|',NumeroCaixa,'|',Operador,'|',cast(Valor as double),'|',Vendedor) "
                   "from caixa where FormaPagamento=' CAIXA INICIAL' order by recno"),
            (QStringList{"LOJA|a0|Ana|100|DINHEIRO", "FILIAL|b2|Bia|150|DINHEIRO"}));
  // Her till open now, the session asks nothing more.
  p.roteiro.limpa();
  (new TCaixaGeralEntradaDinheiro(sessao))->SaldoInicial();
  EXPECT_TRUE(p.roteiro.mensagens().empty());
}

TEST_F(SangriaTest, ComprovanteDeRetirada) {
  SaidaDinheiro s{"a0", "LOJA", "14/12/2026", "14/12/2026 18:05:09", "Zé", 35, "CARTÃO", "PAGAMENTO FRETE"};
  const QStringList l = LinhasComprovanteRetirada("Padaria São João", s, "35,00");
  ASSERT_EQ(l.size(), 25);
  EXPECT_EQ(l[3], QString(52, '-'));
  EXPECT_EQ(l[4], QString(QChar(15)) + "Padaria Sao Joao");
  EXPECT_EQ(l[6], " Comprovante de Retirada");
  EXPECT_EQ(l[8], "Data    :14/12/2026  Hora :  18:05");
  EXPECT_EQ(l[9], "Valor   :35,00  Caixa:a0");
  EXPECT_EQ(l[10], "Forma   :CARTAO");
  EXPECT_EQ(l[11], "Operador:Ze");
  EXPECT_EQ(l[12], "Motivo  :PAGAMENTO FRETE");
  EXPECT_EQ(l[17], "                  Ass:Autorizacao                   ");
  EXPECT_TRUE(ComprovantePeloDriver("EPSON TM-T20"));
  EXPECT_FALSE(ComprovantePeloDriver("Epson LX-300"));
  EXPECT_FALSE(ComprovantePeloDriver(""));
}

}  // namespace
}  // namespace kvtest
