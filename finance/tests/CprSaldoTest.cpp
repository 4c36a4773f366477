// Account balances and transfers between accounts against the test server: the
// balance before a date, the balance screen's figures of a period with its
// filters and total line, and a transfer's two rows written whole or not at all.
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <random>

#include "finance/CprDocRegras.h"
#include "finance/CprDreRegras.h"
#include "finance/CprExtratoRegras.h"
#include "finance/CprSaldoRegras.h"
#include "finance/tests/CprContasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

class CprSaldo : public CprContasTeste {
protected:
  void SetUp() override {
    CprContasTeste::SetUp();
    for (const char* t : {"conta"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
  }
  // A live row: account, kind, expected and paid amounts, due and pay dates
  // (yyyy-mm-dd, empty: none), reconciled flag and launch word.
  void rp(const QString& Conta, const QString& Tipo, double Previsto, double Real, const QString& Venc,
          const QString& Pag, const QString& Conc = QStringLiteral("NÃO"),
          const QString& Lanc = QStringLiteral("NORMAL"), const QString& Tabela = QStringLiteral("recpag")) const {
    p.executa(QStringLiteral("insert into %1 (empresa,cliente,documento,clienteconta,tipo,valorprevisto,valorreal,"
                             "datavencimento,datapagamento,conciliado,tipolancamento) values ('LOJA','X','D1','%2','%3',"
                             "%4,%5,%6,%7,'%8','%9')")
                  .arg(Tabela, Conta, Tipo, QString::number(Previsto), QString::number(Real),
                       Venc.isEmpty() ? QStringLiteral("null") : u'\'' + Venc + u'\'',
                       Pag.isEmpty() ? QStringLiteral("null") : u'\'' + Pag + u'\'', Conc, Lanc));
  }
  void hst(const QString& Conta, const QString& Tipo, double Real, const QString& Conc = QStringLiteral("NÃO")) const {
    rp(Conta, Tipo, Real, Real, QStringLiteral("2020-01-01"), QStringLiteral("2020-01-01"), Conc,
       QStringLiteral("NORMAL"), QStringLiteral("hstconta"));
  }
  QString tmp(const QString& Sql) const {
    return p.valor(QString(Sql).replace(QLatin1String("TMP."), p.amb.bancoTmp() + QStringLiteral(".")));
  }
  static QString v(Currency c) { return QString::number(double(c.bruto()) / 10000.0, 'f', 2); }
};

// The balance before a date: history only, live rows before the date, the date
// itself, the card account, the split's shares and the reconciled-only flag.
TEST_F(CprSaldo, SaldoAnteriorSomaHistoricoELancamentosAteOVespera) {
  hst("HIST", "4", 500, "SIM");
  hst("HIST", "3", 100);
  rp("NOVA", "4", 100, 100, "2026-06-10", "2026-06-10", "SIM");
  rp("NOVA", "3", 30, 30, "2026-06-12", "2026-06-12", "SIM");
  rp("NOVA", "6", 0, 0, "2026-06-12", "2026-06-12", "SIM");
  rp("NOVA", "4", 50, 50, "2026-06-12", "2026-06-12");                      // not reconciled
  rp("NOVA", "4", 999, 999, "2026-06-15", "2026-06-15", "SIM");             // on the date
  rp("NOVA", "4", 777, 777, "2026-06-01", "2026-06-01", "SIM", "DISTRIBUIDO");
  rp("XXX-XXX-XXX-XXX", "4", 88, 88, "2026-06-01", "2026-06-01", "SIM");
  rp("ZERO", "3", 0, 0, "2026-06-01", "2026-06-01", "SIM");
  const SessaoFinanceiro s = sessao();
  const QDate dia(2026, 6, 15);

  EXPECT_EQ(v(CalculaSaldoAnterior(s, "HIST", dia, false)), "400.00");
  EXPECT_EQ(v(CalculaSaldoAnterior(s, "HIST", dia, true)), "500.00");
  EXPECT_EQ(v(CalculaSaldoAnterior(s, "NOVA", dia, true)), "70.00");
  EXPECT_EQ(tmp("select concat(clienteconta,'|',entradaconciliada,'|',saidaconciliada,'|',saidanaoconciliada) from "
                "TMP.tempsaldoa0"),
            "NOVA|100.00|-30.00|-30.00");
  EXPECT_EQ(v(CalculaSaldoAnterior(s, "NOVA", dia, false)), "120.00");
  // Every account: the card account never, a paid total of 0 kept at 0.00.
  EXPECT_EQ(v(CalculaSaldoAnterior(s, QString(), dia, false)), "520.00");
  EXPECT_EQ(tmp("select group_concat(concat(clienteconta,':',saidaconciliada,':',saidanaoconciliada) order by "
                "clienteconta) from TMP.tempsaldoa0"),
            "HIST:-100.00:-100.00,NOVA:-30.00:-30.00,ZERO:0.00:0.00");
  // The archive alone.
  EXPECT_EQ(v(CalculaSaldoHistorico(s, QString(), false)), "400.00");
  EXPECT_EQ(v(CalculaSaldoHistorico(s, QString(), true)), "500.00");
  // Each step is told in the alert panel and the panel hidden after it.
  const QString historico = QStringLiteral("Calculando Saldo de Histórico, Aguarde um Instante...");
  const QStringList alertas = p.roteiro.alertas();
  EXPECT_EQ(alertas.mid(alertas.size() - 2), (QStringList{historico, QString()}));
  EXPECT_EQ(alertas.mid(alertas.indexOf(historico), 4),
            (QStringList{historico, QString(),
                         QStringLiteral("Calculando Saldo Anterior a Data de [ 14/06/2026 ] aguarde um Instante..."),
                         QString()}));
}

class CprSaldoConta : public CprSaldo {
protected:
  void SetUp() override {
    CprSaldo::SetUp();
    p.executa("insert into conta (empresa,clienteconta,limite,lastro,tipo,ativa) values "
              "('LOJA','BANCO 1',1000,200,'C','S'),('LOJA','CAIXA',0,0,'C','S'),('LOJA','INVEST',0,0,'i','S'),"
              "('LOJA','VELHA',0,0,'C','N'),('FILIAL','FIL',0,0,'C','S')");
    hst("BANCO 1", "4", 300, "SIM");
    hst("VELHA", "4", 50);
    hst("SUMIDA", "4", 80);
    hst("SUMIDA", "3", 20);
    rp("BANCO 1", "4", 100, 100, "2026-06-05", "2026-06-05", "SIM");
    rp("BANCO 1", "3", 40, 40, "2026-06-06", "2026-06-06");
    rp("BANCO 1", "4", 10, 10, "2026-05-20", "2026-05-20", "SIM");   // before the period
    rp("BANCO 1", "2", 70, 0, "2026-06-10", "");                      // open, overdue
    rp("BANCO 1", "1", 25, 0, "2026-06-15", "");                      // open, due today
    rp("BANCO 1", "1", 99, 0, "2026-06-20", "");                      // after the end
    rp("BANCO 1", "8", 500, 500, "2026-06-05", "2026-06-05");         // written off
    rp("BANCO 1", "4", 1000, 1000, "2026-06-05", "2026-06-05", "SIM", "DISTRIBUIDO");
    rp("BANCO 1", "3", 7, 7, "2026-06-16", "2026-06-16");             // after the end
    rp("CAIXA", "4", 20, 20, "2026-06-07", "2026-06-07");
    rp("CAIXA", "3", 0, 0, "2026-06-07", "2026-06-07");
    rp("FIL", "4", 15, 15, "2026-06-08", "2026-06-08");
    rp("INVEST", "4", 500, 500, "2026-06-05", "2026-06-05");
    rp("SUMIDA", "2", 5, 0, "2026-06-10", "");
    rp("XXX-XXX-XXX-XXX", "4", 9, 9, "2026-06-05", "2026-06-05");
  }
  PedidoSaldo pedido() const {
    PedidoSaldo q;
    q.Inicio = QDate(2026, 6, 1);
    q.Fim = QDate(2026, 6, 15);
    return q;
  }
  // Each row: account|company|entrada|saida|EC|SC|ENC|SNC|saldo|realizado|naoconciliado|
  // realLimite|futuroLimite|realLastro|futuroLastro|receberVencido|pagarVencido
  static QStringList texto(const QList<LinhaSaldo>& L) {
    QStringList r;
    for (const LinhaSaldo& l : L)
      r << QStringList{l.ClienteConta, l.Empresa, v(l.Entrada), v(l.Saida), v(l.EntradaConciliada),
                       v(l.SaidaConciliada), v(l.EntradaNaoConciliada), v(l.SaidaNaoConciliada), v(l.Saldo),
                       v(l.SaldoRealizado), v(l.SaldoNaoConciliado), v(l.SaldoRealComLimite),
                       v(l.SaldoFuturoComLimite), v(l.SaldoRealComLastro), v(l.SaldoFuturoComLastro),
                       v(l.Recebervencido), v(l.Pagarvencido)}
               .join(u'|');
    return r;
  }
};

TEST_F(CprSaldoConta, SaldosDoPeriodoPorFiltro) {
  const QString banco = "BANCO 1||100.00|-40.00|410.00|0.00|410.00|-40.00|410.00|370.00|415.00|1410.00|1415.00|"
                        "610.00|615.00|70.00|0.00";
  const QString caixa = "CAIXA|LOJA|20.00|0.00|0.00|0.00|20.00|0.00|0.00|20.00|20.00|0.00|20.00|0.00|20.00|0.00|0.00";
  const QString fil = "FIL|FILIAL|15.00|0.00|0.00|0.00|15.00|0.00|0.00|15.00|15.00|0.00|15.00|0.00|15.00|0.00|0.00";
  const QString sumida = "SUMIDA||0.00|0.00|80.00|-20.00|80.00|-20.00|60.00|0.00|5.00|60.00|5.00|60.00|5.00|5.00|0.00";
  struct Caso {
    const char* nome;
    QString empresa, conta;
    bool investimento, zeradas;
    QStringList esperado;  // without the total line
  };
  const QList<Caso> casos = {
      {"todas", "", "", false, false, {banco, caixa, fil, sumida}},
      // An archive-only account (no company on its row) is removed once a company is chosen;
      // an account missing from the register stays.
      {"empresa", "LOJA", "", false, false, {caixa, sumida}},
      // A chosen account still lists the others; zero ones go unless kept.
      {"conta", "", "CAIXA", false, false,
       {"BANCO 1|LOJA|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|1000.00|1000.00|200.00|200.00|0.00|0.00", caixa}},
      {"conta zeradas", "", "CAIXA", false, true,
       {"BANCO 1|LOJA|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|1000.00|1000.00|200.00|200.00|0.00|0.00", caixa,
        "FIL|FILIAL|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"}},
      {"investimento", "", "", true, false,
       {banco, caixa, fil,
        "INVEST|LOJA|500.00|0.00|0.00|0.00|500.00|0.00|0.00|500.00|500.00|0.00|500.00|0.00|500.00|0.00|0.00", sumida}},
  };
  // A holder of the right to investment accounts (the box is his alone).
  kvtest::DireitosDoLogado() << QStringLiteral("cpracessoinvestimento");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PedidoSaldo q = pedido();
    q.Empresa = c.empresa;
    q.Conta = c.conta;
    q.Investimento = c.investimento;
    q.ContasZeradas = c.zeradas;
    QStringList r = texto(ProcessaSaldo(sessao(), q, QDate(2026, 6, 15)));
    ASSERT_FALSE(r.isEmpty());
    const QString total = r.takeLast();
    EXPECT_EQ(r, c.esperado);
    EXPECT_TRUE(total.startsWith(QLatin1String("ZZ ( Total ) ZZ|")));
  }
}

// RESERVA is a confidential account and INVEST an investment one: a user without
// the right to them sees neither in the balances, nor in the total, whether he
// runs every account, types one of them or has the investment box ticked; a
// holder of the right sees RESERVA, and INVEST with the box.
TEST_F(CprSaldoConta, ContasReservadasSoParaQuemTemODireito) {
  p.executa("insert into conta (empresa,clienteconta,limite,lastro,tipo,ativa) values ('LOJA','RESERVA',0,0,'s','S')");
  rp("RESERVA", "4", 300, 300, "2026-06-05", "2026-06-05");
  const struct {
    bool direito, investimento;
    const char *conta, *contas, *entrada;  // the accounts listed, and the total's receipts
  } casos[] = {{false, false, "", "BANCO 1,CAIXA,FIL,SUMIDA", "135.00"},
               {false, true, "", "BANCO 1,CAIXA,FIL,SUMIDA", "135.00"},
               {false, false, "RESERVA", "BANCO 1", "0.00"},
               {false, true, "INVEST", "BANCO 1", "0.00"},
               {true, false, "", "BANCO 1,CAIXA,FIL,RESERVA,SUMIDA", "435.00"},
               {true, true, "", "BANCO 1,CAIXA,FIL,INVEST,RESERVA,SUMIDA", "935.00"}};
  const QStringList semDireito = kvtest::DireitosDoLogado();
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.direito ? "com direito " : "sem direito ") + (c.investimento ? "investimento " : "") +
                 c.conta);
    kvtest::DireitosDoLogado() = semDireito;
    if (c.direito) kvtest::DireitosDoLogado() << QStringLiteral("cpracessoinvestimento");
    PedidoSaldo q = pedido();
    q.Investimento = c.investimento;
    q.Conta = QLatin1String(c.conta);
    const QList<LinhaSaldo> r = ProcessaSaldo(sessao(), q, QDate(2026, 6, 15));
    ASSERT_FALSE(r.isEmpty());
    QStringList contas;
    for (qsizetype i = 0; i + 1 < r.size(); ++i) contas << r[i].ClienteConta;
    EXPECT_EQ(contas.join(u','), QLatin1String(c.contas));
    EXPECT_EQ(v(r.last().Entrada), QLatin1String(c.entrada));
  }
}

// The statement of an investment or confidential account (one another
// workstation made so after the list was read) is refused to a user without the
// right, where its lines were shown to him; a holder of the right takes it.
TEST_F(CprSaldoConta, ExtratoDeContaReservadaSoParaQuemTemODireito) {
  p.executa("insert into conta (empresa,clienteconta,limite,lastro,tipo,ativa) values ('LOJA','RESERVA',0,0,'s','S')");
  rp("RESERVA", "4", 300, 300, "2026-06-05", "2026-06-05");
  PedidoExtrato q;
  q.Inicio = QDate(2026, 6, 1);
  q.Fim = QDate(2026, 6, 30);
  q.Tipo = TipoExtrato::Realizado;
  const QStringList semDireito = kvtest::DireitosDoLogado();
  for (const char* conta : {"RESERVA", "INVEST"}) {
    SCOPED_TRACE(conta);
    q.Conta = QLatin1String(conta);
    kvtest::DireitosDoLogado() = semDireito;
    const SessaoFinanceiro s = sessao();
    EXPECT_FALSE(ContasExtrato(s).contains(q.Conta));
    const ExtratoBancario e = GeraExtrato(s, q);
    EXPECT_EQ(e.Recusa, s.Apelido() + ", a conta " + q.Conta +
                            " é de investimento ou sigilosa e você não tem direito a ela: extrato não gerado !!!");
    EXPECT_EQ(e.Foco, "ComboConta");
    EXPECT_TRUE(e.Linhas.isEmpty());
    kvtest::DireitosDoLogado() << QStringLiteral("cpracessoinvestimento");
    const ExtratoBancario comDireito = GeraExtrato(sessao(), q);
    EXPECT_TRUE(comDireito.Recusa.isEmpty()) << comDireito.Recusa.toStdString();
    EXPECT_FALSE(comDireito.Linhas.isEmpty());
  }
  kvtest::DireitosDoLogado() = semDireito;
}

// Accounts whose kind holds two letters ("CS", "IC"), stored before the register
// refused them: the letter of a confidential or investment account keeps them
// from a user without the right in the balances, the statement's list and the
// statement itself, where they were taken for common accounts; a holder of the
// right has them.
TEST_F(CprSaldoConta, ContaDeTipoDuasLetrasReservadaPelaLetraQueTem) {
  PedidoExtrato x;
  x.Inicio = QDate(2026, 6, 1);
  x.Fim = QDate(2026, 6, 30);
  x.Tipo = TipoExtrato::Realizado;
  const QStringList semDireito = kvtest::DireitosDoLogado();
  for (const char* tipo : {"CS", "IC", "sc", "IS"}) {
    SCOPED_TRACE(tipo);
    p.executa("delete from conta where clienteconta='DUPLA'");
    p.executa(QStringLiteral("insert into conta (empresa,clienteconta,limite,lastro,tipo,ativa) values "
                             "('LOJA','DUPLA',0,0,'%1','S')")
                  .arg(QLatin1String(tipo))
                  .toStdString()
                  .c_str());
    p.executa("delete from recpag where clienteconta='DUPLA'");
    rp("DUPLA", "4", 300, 300, "2026-06-05", "2026-06-05");
    x.Conta = QStringLiteral("DUPLA");
    for (const bool direito : {false, true}) {
      SCOPED_TRACE(direito ? "com direito" : "sem direito");
      kvtest::DireitosDoLogado() = semDireito;
      if (direito) kvtest::DireitosDoLogado() << QStringLiteral("cpracessoinvestimento");
      const SessaoFinanceiro s = sessao();
      PedidoSaldo q = pedido();
      q.Investimento = true;
      const QList<LinhaSaldo> r = ProcessaSaldo(s, q, QDate(2026, 6, 15));
      const bool listada = std::any_of(r.begin(), r.end(), [](const LinhaSaldo& l) { return l.ClienteConta == u"DUPLA"; });
      EXPECT_EQ(listada, direito);
      EXPECT_EQ(ContasExtrato(s).contains(x.Conta), direito);
      const ExtratoBancario e = GeraExtrato(s, x);
      EXPECT_EQ(e.Recusa.isEmpty(), direito) << e.Recusa.toStdString();
      EXPECT_EQ(e.Linhas.isEmpty(), !direito);
    }
  }
  kvtest::DireitosDoLogado() = semDireito;
}

// A user who sees only LOJA, no company chosen: the balances of LOJA's accounts, as
// with LOJA chosen, where FILIAL's account and its balance were listed to him too.
TEST_F(CprSaldoConta, UsuarioLimitadoSoVeAsContasDasSuasEmpresas) {
  empresas({"LOJA"});
  const SessaoFinanceiro s = sessao();
  ASSERT_TRUE(s.EmpresasLimitadas());
  QStringList r = texto(ProcessaSaldo(s, pedido(), QDate(2026, 6, 15)));
  ASSERT_FALSE(r.isEmpty());
  r.removeLast();
  PedidoSaldo loja = pedido();
  loja.Empresa = QStringLiteral("LOJA");
  QStringList l = texto(ProcessaSaldo(s, loja, QDate(2026, 6, 15)));
  l.removeLast();
  EXPECT_EQ(r, l);
  for (const QString& linha : r) EXPECT_FALSE(linha.startsWith(QLatin1String("FIL|"))) << linha.toStdString();
}

// The statement's accounts: a user who sees only LOJA is offered LOJA's accounts and
// refused FILIAL's and one registered nowhere, where he was shown their movements;
// a user who sees the whole group keeps every active account.
TEST_F(CprSaldoConta, ExtratoSoDasContasDasEmpresasVistas) {
  PedidoExtrato q;
  q.Inicio = QDate(2026, 6, 1);
  q.Fim = QDate(2026, 6, 30);
  q.Tipo = TipoExtrato::Realizado;
  EXPECT_EQ(ContasExtrato(sessao()), (QStringList{"BANCO 1", "CAIXA", "FIL"}));
  empresas({"LOJA"});
  const SessaoFinanceiro s = sessao();
  ASSERT_TRUE(s.EmpresasLimitadas());
  EXPECT_EQ(ContasExtrato(s), (QStringList{"BANCO 1", "CAIXA"}));
  for (const char* conta : {"FIL", "SUMIDA", "fil "}) {
    SCOPED_TRACE(conta);
    q.Conta = QLatin1String(conta);
    const ExtratoBancario e = GeraExtrato(s, q);
    EXPECT_EQ(e.Recusa, s.Apelido() + ", a conta " + q.Conta.trimmed() +
                            " não é de uma empresa que você pode ver: extrato não gerado !!!");
    EXPECT_EQ(e.Foco, "ComboConta");
    EXPECT_TRUE(e.Linhas.isEmpty());
  }
  q.Conta = "BANCO 1";
  const ExtratoBancario e = GeraExtrato(s, q);
  EXPECT_TRUE(e.Recusa.isEmpty());
  EXPECT_EQ(e.Linhas.size(), 4);
}

// The total line sums every column, the realised movements too, but the limit and
// the backing; tempsaldo holds the rows in account order, the total last.
TEST_F(CprSaldoConta, LinhaDeTotalETabelaDoResultado) {
  const QStringList r = texto(ProcessaSaldo(sessao(), pedido(), QDate(2026, 6, 15)));
  EXPECT_EQ(r.last(), "ZZ ( Total ) ZZ||135.00|-40.00|490.00|-20.00|525.00|-60.00|470.00|405.00|455.00|1470.00|1455.00|"
                      "670.00|655.00|75.00|0.00");
  EXPECT_EQ(tmp("select group_concat(concat(recno,':',clienteconta) order by recno) from TMP.tempsaldoa0"),
            "1:BANCO 1,2:CAIXA,3:FIL,4:SUMIDA,5:ZZ ( Total ) ZZ");
  EXPECT_EQ(tmp("select concat(limite,'|',lastro,'|',entradanaoconciliada) from TMP.tempsaldoa0 where recno=5"),
            "0.00|0.00|525.00");
  EXPECT_EQ(tmp("select concat(limite,'|',lastro) from TMP.tempsaldoa0 where recno=1"), "1000.00|200.00");
}

// The statement of one account: the three kinds, the opening balance up to the day
// before, open items at their due dates, the order by cheque number as text,
// written-off and zero rows, the unticked opening flag and an empty account.
TEST_F(CprSaldo, ExtratoPorTipoOrdemESaldoAnterior) {
  p.executa("insert into conta (clienteconta,limite,numeroconta,nomebanco,agencia,ativa) values "
            "('BANCO 1',500,'12345-6','BANCO X','0001','S'),('VAZIA',0,'','','','S')");
  rp("BANCO 1", "4", 100, 100, "2026-05-30", "2026-05-31", "SIM");  // before: reconciled
  rp("BANCO 1", "3", 30, 30, "2026-05-30", "2026-05-31");           // before: not reconciled
  p.executa("insert into recpag (empresa,clienteconta,tipo,valorprevisto,valorreal,datavencimento,datapagamento,"
            "conciliado,tipolancamento,numerodocumento,historico,formapagamento,custoprincipal,custosecundario) values "
            "('LOJA','BANCO 1','4',50,50,'2026-06-05','2026-06-05','SIM','NORMAL','9','Venda','DINHEIRO','VENDAS','M'),"
            "('LOJA','BANCO 1','3',20,20,'2026-06-03','2026-06-03','NÃO','NORMAL','10','Luz','BOLETO','DESPESAS','A'),"
            "('LOJA','BANCO 1','6',5,5,'2026-06-04','2026-06-04','SIM','NORMAL','100','Comissão','DINHEIRO','C','V'),"
            "('LOJA','BANCO 1','8',70,70,'2026-06-02','2026-06-02','SIM','NORMAL','2','Baixa','DINHEIRO','C','V'),"
            "('LOJA','BANCO 1','4',0,0,'2026-06-02','2026-06-02','SIM','NORMAL','3','Zero','DINHEIRO','C','V'),"
            "('LOJA','BANCO 1','2',40,0,'2026-06-10',null,'NÃO','NORMAL','4','Aberto','BOLETO','VENDAS','M'),"
            "('LOJA','BANCO 1','1',15,0,'2026-06-12',null,'NÃO','NORMAL','5','Aberta','BOLETO','DESPESAS','A'),"
            "('LOJA','BANCO 1','1',99,0,'2026-07-12',null,'NÃO','NORMAL','6','Depois','BOLETO','DESPESAS','A')");
  const SessaoFinanceiro s = sessao();
  PedidoExtrato q;
  q.Conta = "BANCO 1";
  q.Inicio = QDate(2026, 6, 1);
  q.Fim = QDate(2026, 6, 30);
  // Each line: date|document|entry|exit|balance.
  const auto linhasDe = [](const ExtratoBancario& e) {
    QStringList r;
    for (const LinhaExtrato& l : e.Linhas)
      r << l.Data.toString("dd/MM") + u'|' + l.NumeroDocumento + u'|' + v(l.Entrada) + u'|' + v(l.Saida) + u'|' +
               v(l.Saldo);
    return r;
  };
  ExtratoBancario e = GeraExtrato(s, q);
  EXPECT_EQ(v(e.SaldoAnterior), "100.00");
  EXPECT_EQ(linhasDe(e), (QStringList{"02/06|2|0.00|0.00|100.00", "04/06|100|0.00|5.00|95.00", "05/06|9|50.00|0.00|145.00"}));
  EXPECT_EQ(PeriodoExtrato(q, e), "Período de 01/06/2026 até 30/06/2026  Limite = 500,00  Saldo em: 31/05/2026 = 100,00");
  EXPECT_EQ(SubtituloExtrato(q, e), "Conta:BANCO 1  Número:12345-6  Banco:BANCO X  Agência:0001");
  EXPECT_EQ(TituloExtrato(q.Tipo), "Extrato Bancário Conciliado");
  // The realised statement with the opening balance of every settled row, by cheque number as text.
  q.Tipo = TipoExtrato::Realizado;
  q.SaldoConciliado = false;
  q.PorCheque = true;
  e = GeraExtrato(s, q);
  EXPECT_EQ(v(e.SaldoAnterior), "70.00");
  EXPECT_EQ(linhasDe(e), (QStringList{"03/06|10|0.00|20.00|50.00", "04/06|100|0.00|5.00|45.00", "02/06|2|0.00|0.00|45.00",
                                      "05/06|9|50.00|0.00|95.00"}));
  EXPECT_EQ(tmp("select group_concat(concat(recno,':',numerodocumento,':',saldo) order by recno) from "
                "TMP.tempextratoa0"),
            "1:10:50.0000,2:100:45.0000,3:2:45.0000,4:9:95.0000");
  // The future statement: open items due in the period at their due dates.
  q.Tipo = TipoExtrato::Futuro;
  q.PorCheque = false;
  e = GeraExtrato(s, q);
  EXPECT_EQ(linhasDe(e), (QStringList{"02/06|2|0.00|0.00|70.00", "03/06|10|0.00|20.00|50.00", "04/06|100|0.00|5.00|45.00",
                                      "05/06|9|50.00|0.00|95.00", "10/06|4|40.00|0.00|135.00",
                                      "12/06|5|0.00|15.00|120.00"}));
  EXPECT_EQ(v(e.TotalEntrada) + "|" + v(e.TotalSaida) + "|" + v(e.SaldoFinal), "90.00|40.00|120.00");
  EXPECT_EQ(e.Linhas.first().Historico, "Baixa [Forma=DINHEIRO]");
  // A long history keeps its end and the form of payment, on the line and in the
  // workstation's table the printout reads.
  const QString longo = QStringLiteral("Aluguel da loja do centro referente a junho, parcela 2 de 3, com reajuste IGPM");
  p.executa(QStringLiteral("update recpag set historico='%1' where numerodocumento='5'").arg(longo));
  e = GeraExtrato(s, q);
  EXPECT_EQ(e.Linhas.last().Historico, longo + QStringLiteral(" [Forma=BOLETO]"));
  EXPECT_EQ(tmp("select historico from TMP.tempextratoa0 where numerodocumento='5'"), longo + " [Forma=BOLETO]");
  // An account without movements: no lines, zero balances; a blank account is refused.
  q.Conta = "VAZIA";
  e = GeraExtrato(s, q);
  EXPECT_TRUE(e.Recusa.isEmpty());
  EXPECT_TRUE(e.Linhas.isEmpty());
  EXPECT_EQ(v(e.SaldoAnterior) + "|" + v(e.SaldoFinal), "0.00|0.00");
  q.Conta = " ";
  EXPECT_EQ(GeraExtrato(s, q).Recusa, "Informe aconta para gerar o extrato !!!");
  p.executa("delete from recpag");
  q.Conta = "BANCO 1";
  EXPECT_EQ(GeraExtrato(s, q).Recusa, "Nada a Processar !!!");
}

// 12 moves a payment from the day before the period into it while a0's
// statement reads: the opening balance and the lines are one reading, so the
// payment counts once (in the opening balance a0 read first), never in both.
TEST_F(CprSaldo, ExtratoLeSaldoAnteriorELinhasNumaSoLeitura) {
  kvtest::DuasEstacoes e(p.amb);
  p.executa("insert into conta (clienteconta,ativa) values ('BANCO 1','S')");
  rp("BANCO 1", "4", 100, 100, "2026-05-31", "2026-05-31", "SIM");
  rp("BANCO 1", "3", 30, 30, "2026-06-05", "2026-06-05", "SIM");
  PedidoExtrato q;
  q.Conta = "BANCO 1";
  q.Inicio = QDate(2026, 6, 1);
  q.Fim = QDate(2026, 6, 30);
  const SessaoFinanceiro s = sessao();
  ExtratoBancario x;
  {
    kvtest::AntesDoComando outra(
        [](const QString& Sql) { return Sql.contains(QLatin1String("select limite,numeroconta")); },
        [&] { e.B.executa("update recpag set datapagamento='2026-06-02' where tipo='4'"); });
    x = GeraExtrato(s, q);
    EXPECT_TRUE(outra.disparou());
  }
  EXPECT_EQ(v(x.SaldoAnterior) + "|" + QString::number(x.Linhas.size()) + "|" + v(x.SaldoFinal), "100.00|1|70.00");
}

// Every balance column, every statement line's running balance and every cell of
// the income statement of a mixed fixture, recomputed by an independent script
// over recpag, hstconta and conta and compared.
TEST_F(CprSaldo, ConferidoPorScriptIndependente) {
  p.executa("insert into conta (empresa,clienteconta,limite,lastro,tipo,ativa) values "
            "('LOJA','BANCO 1',1000,200,'C','S'),('FILIAL','CAIXA',0,50,'C','S'),('LOJA','VELHA',0,0,'C','N'),"
            "('LOJA','INVEST',0,0,'I','S'),('LOJA','ZERADA',0,0,'C','S')");
  std::mt19937 g(90);
  const auto ate = [&](int n) { return int(g() % unsigned(n)); };
  const char* contas[] = {"BANCO 1", "CAIXA", "VELHA", "INVEST", "SUMIDA", "XXX-XXX-XXX-XXX"};
  const char* empresas[] = {"LOJA", "FILIAL", ""};
  const char* centros[] = {"VENDAS", "DESPESAS", "SERVICOS", "ALUGUEL"};
  const char* lancamentos[] = {"NORMAL", "NORMAL", "NORMAL", "DISTRIBUIDO", "DISTRIBUIDOR"};
  const char* tipos[] = {"1", "2", "3", "4", "5", "6", "8", "3", "4"};
  QStringList linhasRp;
  for (int i = 0; i < 400; ++i) {
    const QString tipo = QLatin1String(tipos[ate(9)]);
    const bool pago = tipo == u"3" || tipo == u"4" || tipo == u"6" || (tipo == u"8" && ate(2));
    const QDate venc = QDate(2026, 3, 1).addDays(ate(150));
    const QDate pag = venc.addDays(ate(9) - 4);
    const double previsto = double(100 + ate(99900)) / 100;
    const double real = pago ? (ate(10) ? previsto : 0) : 0;
    linhasRp << QStringLiteral("('%1','X','D%2','%3','%4',%5,%6,'%7',%8,'%9','%10','%11','%12')")
                    .arg(QLatin1String(empresas[ate(3)]), QString::number(i), QLatin1String(contas[ate(6)]), tipo,
                         QString::number(previsto), QString::number(real), venc.toString(Qt::ISODate),
                         pago ? u'\'' + pag.toString(Qt::ISODate) + u'\'' : QStringLiteral("null"),
                         ate(2) ? QStringLiteral("SIM") : QStringLiteral("NÃO"), QLatin1String(lancamentos[ate(5)]),
                         QLatin1String(centros[ate(4)]), QString::number(ate(300)));
  }
  p.executa("insert into recpag (empresa,cliente,documento,clienteconta,tipo,valorprevisto,valorreal,datavencimento,"
            "datapagamento,conciliado,tipolancamento,custoprincipal,numerodocumento) values " + linhasRp.join(u','));
  for (const char* c : {"BANCO 1", "SUMIDA", "VELHA"}) {
    hst(c, "4", 300 + ate(500), "SIM");
    hst(c, "3", ate(200));
    hst(c, "6", ate(50), "SIM");
  }
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const auto grava = [&](const QString& Arquivo, const QStringList& Linhas) {
    QFile f(pasta.filePath(Arquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Linhas.join(u'\n').toUtf8() + '\n');
  };
  const auto exporta = [&](const QString& Arquivo, const QString& Colunas, const QString& Tabela) {
    QStringList c;
    for (const QString& n : Colunas.split(u',')) c << QStringLiteral("coalesce(%1,'')").arg(n);
    grava(Arquivo, QStringList{QString(Colunas).replace(u',', u'\t')} +
                       linhas(QStringLiteral("select concat_ws(char(9),%1) from %2").arg(c.join(u','), Tabela)));
  };
  const QString colunas = "recno,empresa,clienteconta,tipo,tipolancamento,valorprevisto,valorreal,datavencimento,"
                          "datapagamento,conciliado,custoprincipal,numerodocumento";
  exporta("recpag.tsv", colunas, "recpag");
  exporta("hstconta.tsv", colunas, "hstconta");
  exporta("conta.tsv", "clienteconta,empresa,limite,lastro,tipo,ativa", "conta");
  const SessaoFinanceiro s = sessao();
  const QDate inicio(2026, 4, 1), fim(2026, 6, 30), hoje(2026, 6, 15);
  grava("parametros.json", {R"({"inicio": "2026-04-01", "fim": "2026-06-30", "hoje": "2026-06-15",
                               "conta": "BANCO 1", "saldo_conciliado": false})"});
  PedidoSaldo q;
  q.Inicio = inicio;
  q.Fim = fim;
  QStringList saldos;
  for (const LinhaSaldo& l : ProcessaSaldo(s, q, hoje))
    if (l.ClienteConta != QLatin1String(ContaTotalSaldo))
      saldos << QStringList{l.ClienteConta, v(l.Entrada), v(l.Saida), v(l.Saldo), v(l.SaldoRealizado),
                            v(l.SaldoNaoConciliado), v(l.SaldoRealComLimite), v(l.SaldoFuturoComLimite),
                            v(l.SaldoRealComLastro), v(l.SaldoFuturoComLastro), v(l.Recebervencido), v(l.Pagarvencido)}
                    .join(u'\t');
  grava("saldo.tsv", saldos);
  const std::pair<TipoExtrato, const char*> tiposExtrato[] = {
      {TipoExtrato::Conciliado, "conciliado"}, {TipoExtrato::Realizado, "realizado"}, {TipoExtrato::Futuro, "futuro"}};
  int linhasExtrato = 0;
  for (const auto& [tipo, nome] : tiposExtrato)
    for (const bool cheque : {false, true}) {
      PedidoExtrato e;
      e.Conta = "BANCO 1";
      e.Inicio = inicio;
      e.Fim = fim;
      e.Tipo = tipo;
      e.PorCheque = cheque;
      e.SaldoConciliado = false;
      const ExtratoBancario x = GeraExtrato(s, e);
      QStringList l{"anterior\t\t\t\t" + v(x.SaldoAnterior)};
      for (const LinhaExtrato& k : x.Linhas)
        l << QStringList{k.Data.toString(Qt::ISODate), k.NumeroDocumento, v(k.Entrada), v(k.Saida), v(k.Saldo)}.join(u'\t');
      linhasExtrato += int(x.Linhas.size());
      grava(QStringLiteral("extrato-%1%2.tsv").arg(QLatin1String(nome), cheque ? "-cheque" : ""), l);
    }
  EXPECT_GT(linhasExtrato, 60);
  PedidoDre d;
  d.Inicio = inicio;
  d.Fim = fim;
  d.Receita = d.Despesa = EmpresasMarcadasDre({"LOJA", "FILIAL"}, {"LOJA", "FILIAL"});
  CalculaDre(s, d, hoje);
  const GradeDre grade = MontaGradeDre(s);
  QStringList dre;
  for (int l = 0; l < grade.Linhas(); ++l) {
    QStringList c;
    for (int k = 0; k < grade.Colunas(); ++k) c << grade.Texto(l, k);
    dre << c.join(u'\t');
  }
  grava("dre.tsv", dre);
  EXPECT_EQ(grade.Colunas(), 5);
  QProcess py;
  py.start(QStringLiteral("python3"), {QStringLiteral(KV_FINANCE_TESTES) + QStringLiteral("/confere_saldos.py"), pasta.path()});
  ASSERT_TRUE(py.waitForFinished(60000));
  EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardOutput().toStdString() << py.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace kvtest
