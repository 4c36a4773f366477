// The settlement of a customer's instalments against the whole schema: the
// marks, the updated value, the single panel's checks and its four outcomes, the
// distribution of one payment, the rates and their projection, all or nothing
// under injected failures, and two tills settling one instalment.
#include "common/SessaoPrograma.h"
#include "customers/tests/VidaBaixaTeste.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "customers/VidaFaturaRegras.h"
#include "db/EstruturaTabelas.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace {

using namespace kvtest::vida;

// Fails the k-th statement of the shop's tables (the workstation's work tables
// are not part of a posting); n counts them.
kv::teste::FalhaLancamento falhaNoComando(int& n, int k) {
  return [&n, k](const QString& sql) {
    if (sql.contains(TabelaReciboVida(SessaoDoPrograma())) || sql.contains(TabelaDistribuicao(SessaoDoPrograma())))
      return 0;
    return ++n == k ? 1105 : 0;
  };
}

TEST(VidaValorAtualizado, MultaEJurosDosDiasDeAtrasoForaDaCarencia) {
  const QDate hoje(2026, 12, 15), vencido(2026, 12, 5);
  struct Caso {
    const char* nome;
    QDate vencimento;
    TaxasAtraso taxas;
    int carencia;
    double esperado;
  } casos[] = {
      {"dez dias a 2% e 0,10% ao dia", vencido, {2, 0.1}, 0, 103.0},
      {"carencia de 10 dias cobre os 10 de atraso", vencido, {2, 0.1}, 10, 100.0},
      {"carencia de 9 dias nao cobre", vencido, {2, 0.1}, 9, 103.0},
      {"taxas zeradas", vencido, {0, 0}, 0, 100.0},
      {"so juros", vencido, {0, 0.1}, 0, 101.0},
      {"vence hoje", hoje, {2, 0.1}, 0, 100.0},
      {"vence amanha", hoje.addDays(1), {2, 0.1}, 0, 100.0},
      // The interest at four places comes to the cent: 0,333 is 0,33, 0,3996 is 0,40.
      {"juros de quatro casas", vencido, {2, 0.0333}, 0, 102.33},
      {"juros de quatro casas no meio centavo de cima", vencido, {0, 0.03996}, 0, 100.40},
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(double(ValorAtualizadoParcela(100, c.vencimento, hoje, c.taxas, c.carencia)), c.esperado)
        << c.nome;
  EXPECT_EQ(DocumentoBase(QStringLiteral("VN-00001-F01")), QStringLiteral("VN-00001"));
  EXPECT_EQ(DocumentoBase(QStringLiteral("OS-7")), QStringLiteral("OS-7"));
}

// The customer's flag on an instalment marked in the accounts list goes
// behind that list's grouping mark and comes off without it: toggled twice,
// "Z" gives "ZC" then "Z" (the flag on "ZC" used to be written "C", so it
// could not be taken off and the book still printed the instalment).
TEST_F(VidaBaixa, MarcaAlternaAtrasDaMarcaDaListaDeContas) {
  const struct {
    const char *antes, *marcado, *desmarcado;
  } casos[] = {{"Z", "ZC", "Z"}, {"ZD", "ZC", "Z"}, {"D", "C", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.antes);
    p_.executa(QStringLiteral("update recpag set anexado='%1' where recno=11").arg(QLatin1String(c.antes)));
    Variaveis->CbMarca.clear();
    ASSERT_EQ(AlternaMarca(LeParcelas({QStringLiteral("11")}, p_.rede()).value(0), p_.rede()), "");
    EXPECT_EQ(valor("select anexado from recpag where recno=11"), QString::fromLatin1(c.marcado));
    ASSERT_EQ(AlternaMarca(LeParcelas({QStringLiteral("11")}, p_.rede()).value(0), p_.rede()), "");
    EXPECT_EQ(valor("select anexado from recpag where recno=11"), QString::fromLatin1(c.desmarcado));
    EXPECT_TRUE(Variaveis->CbMarca.isEmpty());
  }
}

TEST_F(VidaBaixa, MarcaAlternaAnexadoEBotaoSemMarcaGravaATabelaDeMarcas) {
  p_.executa("update recpag set anexado='7' where recno=11");
  BaixaVida b = baixa({}, {});
  QList<ParcelaVida> p = LeParcelas({QStringLiteral("11")}, p_.rede());
  ASSERT_EQ(p.size(), 1);
  AlternaMarca(p[0], p_.rede());
  EXPECT_EQ(valor("select anexado from recpag where recno=11"), "C");
  EXPECT_EQ(Variaveis->CbMarca, QStringList{QStringLiteral("11")});
  EXPECT_EQ(SomaMarca(Variaveis->CbMarca, p_.rede()), QStringLiteral("100,00"));
  p = LeParcelas({QStringLiteral("11")}, p_.rede());
  AlternaMarca(p[0], p_.rede());
  EXPECT_EQ(valor("select anexado from recpag where recno=11"), "");
  EXPECT_TRUE(Variaveis->CbMarca.isEmpty());

  // Nothing marked: the current row alone, in the mark table, anexado untouched.
  EXPECT_EQ(DestinoDaBaixa(SessaoDoPrograma(), Variaveis->CbMarca, nullptr), DestinoBaixa::Nenhum);
  EXPECT_EQ(DestinoDaBaixa(SessaoDoPrograma(), Variaveis->CbMarca, &p[0]), DestinoBaixa::Unica);
  EXPECT_EQ(p_.amb.valor(QStringLiteral("select group_concat(marca) from ") + p_.amb.bancoTmp() + u'.' +
                         TabelaMarca(SessaoDoPrograma())),
            "11");
  EXPECT_EQ(valor("select anexado from recpag where recno=11"), "");
  Variaveis->CbMarca << QStringLiteral("12");
  EXPECT_EQ(DestinoDaBaixa(SessaoDoPrograma(), Variaveis->CbMarca, &p[0]), DestinoBaixa::Multipla);
}

// The list read at a0 while 12 settles an instalment (stamping its number in
// anexado) or deletes it: a0 marking it is refused and writes nothing, the
// stamp stays; one a0 had marked just leaves the marks, still untouched.
TEST_F(VidaBaixa, MarcaDeParcelaBaixadaEmOutraEstacaoNaoGravaAnexado) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char *Caso, *Outra, *Fica;
    bool JaMarcada;
  } casos[] = {
      {"baixada", "update recpag set tipo='4',valorreal=100,anexado='12' where recno=11", "12", false},
      {"baixada com marca", "update recpag set tipo='4',valorreal=100,anexado='12' where recno=11", "12", true},
      {"excluída", "delete from recpag where recno=11", "", false},
  };
  for (const auto& k : casos) {
    p_.executa("delete from recpag where recno=11");
    p_.executa("insert into recpag (recno,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,"
               "valorreal,formapagamento,tipo,anexado) values (11,'LOJA','MARIA','VN-00001-F01','2026-11-05',"
               "'2026-12-05',100,0,'CREDIARIO','2','')");
    Variaveis->CbMarca.clear();
    if (k.JaMarcada) {
      ASSERT_EQ(AlternaMarca(LeParcelas({QStringLiteral("11")}, p_.rede()).value(0), p_.rede()), "") << k.Caso;
      ASSERT_EQ(valor("select anexado from recpag where recno=11"), "C") << k.Caso;
    }
    const QList<ParcelaVida> lida = LeParcelas({QStringLiteral("11")}, p_.rede());
    ASSERT_EQ(lida.size(), 1) << k.Caso;
    e.B.executa(QString::fromUtf8(k.Outra));
    EXPECT_EQ(AlternaMarca(lida[0], p_.rede()),
              k.JaMarcada ? QString()
                          : QStringLiteral(", a parcela [VN-00001-F01] foi baixada ou excluída em outra estação: nada "
                                           "foi marcado !!!"))
        << k.Caso;
    EXPECT_EQ(valor("select group_concat(anexado) from recpag where recno=11"), k.Fica) << k.Caso;
    EXPECT_TRUE(Variaveis->CbMarca.isEmpty()) << k.Caso;
  }
}

// a0's panel read the instalment unmarked; 12 then marks it in the accounts
// list ("Z" in front of what it holds, as that list writes it). a0's
// settlement, paid in full, in part or extended, writes its workstation's stamp
// behind the mark, which stays (it used to write "a0" over it, and the entry
// left 12's marked rows); one not marked takes the stamp alone, the book's
// flag included. A lower-case stamp held before (the rest of a settlement
// made at workstation "z1") is no mark, the collation ignoring case: the
// settlement must not put one in front of its own stamp.
TEST_F(VidaBaixa, BaixaDeOutraEstacaoGuardaAMarcaDaListaDeContas) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  const struct {
    const char *desfecho, *antes;
    bool marca12;
    const char* depois;
  } casos[] = {{"total", "", true, "Za0"},    {"total", "C", true, "Za0"},      {"total", "", false, "a0"},
               {"total", "C", false, "a0"},   {"parcial", "", true, "Za0"},     {"parcial", "", false, "a0"},
               {"prorrogada", "", true, "Za0"}, {"prorrogada", "", false, "a0"},
               {"total", "z1", false, "a0"},  {"total", "zc", false, "a0"},     {"parcial", "z1", false, "a0"},
               {"total", "z1", true, "Za0"},  {"total", "Zz1", false, "Za0"}};
  for (const auto& c : casos) {
    const std::string caso = std::string(c.desfecho) + " [" + c.antes + "]" + (c.marca12 ? " marcada em 12" : "");
    SCOPED_TRACE(caso);
    p_.executa("delete from caixa");
    p_.executa("delete from recpag where recno>13");
    p_.executa(QStringLiteral("update recpag set tipo='2',valorreal=0,datapagamento=null,valorprevisto=100,"
                              "datavencimento='2026-12-05',formapagamento='CREDIARIO',anexado='%1' where recno=11")
                   .arg(QLatin1String(c.antes)));
    BaixaVida b = baixa();
    AbreBaixaUnica(b, agora());
    const QString desfecho = QString::fromLatin1(c.desfecho);
    if (desfecho == u"prorrogada") {
      AceitaProrrogacao(b);
      b.Vencimento = QStringLiteral("15/01/2027");
      b.Forma = QStringLiteral("CREDIARIO");
    } else {
      b.Forma = QStringLiteral("DINHEIRO");
    }
    if (desfecho == u"parcial") {
      b.ValorPago = QStringLiteral("60,00");
      b.Diferenca = true;
      b.FormaDiferenca = QStringLiteral("CREDIARIO");
      b.VencimentoDiferenca = QStringLiteral("15/01/2027");
    }
    if (c.marca12) e.B.executa("update recpag set anexado=concat('Z',coalesce(anexado,'')) where recno=11");
    const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), a0);
    ASSERT_NE(r.Desfecho, DesfechoBaixa::Recusada) << r.Aviso.Texto.toStdString();
    EXPECT_EQ(valor("select anexado from recpag where recno=11"), QString::fromLatin1(c.depois));
  }
}

// The balance the receipts print is the client's open amount with its cents.
TEST_F(VidaBaixa, SaldoDevedorDoReciboComCentavos) {
  EXPECT_EQ(SaldoDevedorCliente(SessaoDoPrograma().Rede, QStringLiteral("MARIA")), Currency(220));
  p_.executa("update recpag set valorprevisto=50.25 where recno=12");
  EXPECT_EQ(SaldoDevedorCliente(SessaoDoPrograma().Rede, QStringLiteral("MARIA")), Currency(220.25));
}

// Another shop's customer bears the name (entered first, with a credit limit,
// so only the forms that debit a limit would count): the receipts of LOJA's
// settlement print LOJA's customer's debtor balance, 220,00, where they printed
// none (the other's terms leave every "CREDIARIO" instalment out).
TEST_F(VidaBaixa, SaldoDevedorDoReciboPeloClienteDaEmpresa) {
  p_.executa("update cliente set empresa='LOJA' where fantasia='MARIA'");
  p_.executa("insert into cliente (fantasia,nome,diasjuros,limitecredito,empresa) values "
             "('MARIA','MARIA DE OUTRA LOJA',0,500,'FILIAL')");
  p_.executa("update cliente set recno=recno+100000 where empresa='LOJA'");
  const DadosRecibo d{LeClienteBaixa(QStringLiteral("MARIA"), p_.rede(), QStringLiteral("LOJA")), 0, {},
                      SessaoDoPrograma()};
  const QString saldo = TextoValorBaixa(Currency(220));
  const struct {
    const char* Recibo;
    QStringList Linhas;
  } casos[] = {{"pagamento", LinhasReciboTotal(d, 100, agora())},
               {"prorrogação", LinhasReciboProrrogacao(d, 1, false, agora())}};
  for (const auto& c : casos) {
    const QString texto = c.Linhas.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("saldo devedor de ") + SimboloMoeda + u' ' + saldo) ||
                texto.contains(QStringLiteral("  ") + SimboloMoeda + u' ' + saldo))
        << c.Recibo << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Limite de Credito"))) << c.Recibo;
  }
}

TEST_F(VidaBaixa, AberturaDoPainelComValorAtualizadoEContaDeRecebimento) {
  BaixaVida b = baixa();
  ASSERT_TRUE(AbreBaixaUnica(b, agora()).vazio());
  EXPECT_EQ(b.ValorPago, QStringLiteral("103,00"));
  EXPECT_EQ(b.Vencimento, QStringLiteral("05/12/2026"));
  EXPECT_EQ(b.Pagamento, QStringLiteral("15/12/2026"));
  EXPECT_EQ(b.Forma, QStringLiteral("CREDIARIO"));
  EXPECT_FALSE(QtdeEditavel(QStringLiteral("1"), QStringLiteral("CARTAO 3X"), "LOJA", p_.rede()));
  EXPECT_TRUE(QtdeEditavel(QString(), QStringLiteral("CARTAO 3X"), "LOJA", p_.rede()));
  EXPECT_FALSE(QtdeEditavel(QString(), QStringLiteral("DINHEIRO"), "LOJA", p_.rede()));
  EXPECT_EQ(QtdeDaForma(QStringLiteral("CARTAO 3X"), "LOJA", p_.rede()), QStringLiteral("3"));
  b.ValorPago = QStringLiteral("60,00");
  EXPECT_TRUE(MostraDiferenca(b));
  EXPECT_EQ(LegendaDiferenca(b), QStringLiteral(" Pagamento da Diferença = 43,00 "));
  VendaContaCliente.clear();
  const AvisoBaixa a = AbreBaixaUnica(b, agora());
  EXPECT_TRUE(a.Texto.contains(QStringLiteral("não existe conta corrente definida"))) << a.Texto.toStdString();
  EXPECT_EQ(a.Titulo, QStringLiteral("Operação Abortada..."));
}

TEST_F(VidaBaixa, CadaRecusaDaExecucaoNaoGravaNada) {
  struct Caso {
    const char* nome;
    std::function<void(BaixaVida&)> prepara;
    QStringList respostas;
    QString texto;  // part of the message; empty: the refusal after a "NAO"
    QString foco;
  } casos[] = {
      {"forma vazia", [](BaixaVida& b) { b.Forma.clear(); }, {}, "a forma de pagamento não pode ficar em branco",
       "EdForma"},
      {"quantidade zero", [](BaixaVida& b) { b.Qtde = "0"; }, {}, "quantidade de parcelas tem que ser maior", "EdQtde"},
      {"valor acima do previsto recusado", [](BaixaVida& b) { b.ValorPago = "150,00"; }, {"NAO"}, "", "EdValorReal"},
      {"desconto sem direito", [](BaixaVida& b) { b.Desconto = "5,00"; }, {}, "não tem direito a conceder desconto",
       "EdBaixaDesconto"},
      {"vencimento invalido", [](BaixaVida& b) { b.Vencimento = "31/02/2026"; }, {}, "a data do Vencimento está Incorreta",
       "EdDataVencimento"},
      {"valor zero com pagamento", [](BaixaVida& b) { b.ValorPago = "0,00"; }, {}, "valor pago não pode ficar zerado",
       "EdValorReal"},
      {"pagamento no futuro", [](BaixaVida& b) { b.Pagamento = "16/12/2026"; }, {},
       "não pode ser maior que a data de hoje [15/12/2026]", "EdDataPagamento"},
      {"pagamento invalido", [](BaixaVida& b) { b.Pagamento = "00/00/0000"; }, {}, "a data do Pagamento está Incorreta",
       "EdDataPagamento"},
      {"diferenca com data invalida",
       [](BaixaVida& b) {
         b.ValorPago = "60,00";
         b.Diferenca = true;
         b.FormaDiferenca = "CREDIARIO";
       },
       {}, "a data do pagamento da diferença está Incorreta", "EdDataPagamentoDiferenca"},
      {"diferenca antes de hoje recusada",
       [](BaixaVida& b) {
         b.ValorPago = "60,00";
         b.Diferenca = true;
         b.FormaDiferenca = "CREDIARIO";
         b.VencimentoDiferenca = "10/12/2026";
       },
       {"NAO"}, "a data do pagamento não pode ser menor que a data de hoje", "EdDataPagamentoDiferenca"},
      {"valor pago nao e numero", [](BaixaVida& b) { b.ValorPago = "1O3,00"; }, {}, "não é um valor", "EdValorReal"},
      // Past the cent: the till would take 50,255 where the panel and the receipt show 50,26.
      {"valor pago alem do centavo", [](BaixaVida& b) { b.ValorPago = "50,255"; }, {}, "não é um valor", "EdValorReal"},
      {"desconto alem do centavo", [](BaixaVida& b) { b.Desconto = "1,005"; }, {}, "o desconto digitado não é um valor",
       "EdBaixaDesconto"},
      {"forma fora de formapag", [](BaixaVida& b) { b.Forma = "CHEQUE PRE"; }, {},
       "Forma de Pagamento [CHEQUE PRE] não encontrada", "EdForma"},
      // An extension takes no payment: 10,00 typed would leave 10,00 owed of 100,00.
      {"prorrogacao com valor menor",
       [](BaixaVida& b) {
         AceitaProrrogacao(b);
         b.Vencimento = "15/01/2027";
         b.ValorPago = "10,00";
       },
       {}, "na prorrogação o valor da parcela não pode ficar menor que [100,00]", "EdValorReal"},
  };
  const QStringList antes = recpag();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    BaixaVida b = baixa({QStringLiteral("11")}, {0, 0});
    ASSERT_TRUE(AbreBaixaUnica(b, agora()).vazio());
    c.prepara(b);
    const ResultadoBaixa r = ExecutaBaixa(b, respostas(c.respostas), p_.rede());
    EXPECT_EQ(r.Desfecho, DesfechoBaixa::Recusada);
    EXPECT_TRUE(r.Aviso.Texto.contains(c.texto)) << r.Aviso.Texto.toStdString();
    EXPECT_EQ(r.Aviso.Foco, c.foco);
    EXPECT_EQ(recpag(), antes);
    EXPECT_TRUE(caixa().isEmpty());
  }
  // A shortfall without the remainder's group asks for it, writing nothing.
  BaixaVida b = baixa({QStringLiteral("11")}, {0, 0});
  AbreBaixaUnica(b, agora());
  b.ValorPago = QStringLiteral("60,00");
  const ResultadoBaixa r = ExecutaBaixa(b, respostas({}), p_.rede());
  EXPECT_EQ(r.Desfecho, DesfechoBaixa::Diferenca);
  EXPECT_EQ(r.Aviso.Foco, QStringLiteral("DbFormaPagamentoDiferenca"));
  EXPECT_TRUE(b.Diferenca);
  EXPECT_EQ(recpag(), antes);
}

TEST_F(VidaBaixa, BaixaTotalEmDinheiro) {
  for (const double multa : {2.0, 2.004}) {  // 103,00 and 103,004 shown and paid as 103,00
    SCOPED_TRACE(multa);
    p_.executa("delete from caixa");
    p_.executa("update recpag set tipo='2',valorreal=0,datapagamento=null where recno=11");
    BaixaVida b = baixa({QStringLiteral("11")}, {multa, 0.1});
    AbreBaixaUnica(b, agora());
    EXPECT_EQ(b.ValorPago, QStringLiteral("103,00"));
    b.Forma = QStringLiteral("DINHEIRO");
    const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
    ASSERT_EQ(r.Desfecho, DesfechoBaixa::Total) << r.Aviso.Texto.toStdString();
    EXPECT_TRUE(perguntas_.value(perguntas_.size() - 2).contains(QStringLiteral("maior que o valor previsto")));
    EXPECT_EQ(linhas("select tipo,valorreal,datapagamento,anexado,clienteconta,operador from recpag where recno=11"),
              QStringList{"4|103|2026-12-15|a0|CAIXA-01|ANA(a0)"});
    EXPECT_EQ(caixa(), QStringList{"VN-00001-F01|103|DINHEIRO|( + ) MARIA (VN-00001-F01)"});
    EXPECT_EQ(recibo(), QStringList{"VN-00001-F01|2026-12-05|103|NORMAL"});
    EXPECT_TRUE(perguntas_.last().contains(QStringLiteral("Deseja imprimir recibo de pagamento")));
  }
  EXPECT_EQ(valor("select count(*) from recpag"), "3");
}

// The due and payment dates with their day's first place left blank, typed or as
// the mask hands them over, are those days: the settlement is written, never
// refused as an incorrect date.
TEST_F(VidaBaixa, DatasComPrimeiraCasaEmBranco) {
  BaixaVida b = baixa({QStringLiteral("11")}, {0, 0});
  ASSERT_TRUE(AbreBaixaUnica(b, agora()).vazio());
  b.Forma = QStringLiteral("DINHEIRO");
  b.Vencimento = QStringLiteral("5/12/2026");
  b.Pagamento = QStringLiteral(" 9/12/2026");
  const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
  ASSERT_EQ(r.Desfecho, DesfechoBaixa::Total) << r.Aviso.Texto.toStdString();
  EXPECT_EQ(valor("select datapagamento from recpag where recno=11"), "2026-12-09");
}

TEST_F(VidaBaixa, BaixaNoCartaoEmTresParcelasComTaxa) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  BaixaVida b = baixa();
  AbreBaixaUnica(b, agora());
  b.Forma = QStringLiteral("CARTAO 3X");
  b.Qtde = QStringLiteral("3");
  b.ValorPago = QStringLiteral("300,00");
  const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
  ASSERT_EQ(r.Desfecho, DesfechoBaixa::Total) << r.Aviso.Texto.toStdString();
  EXPECT_TRUE(perguntas_.first().contains(QStringLiteral("maior que o valor previsto")));
  EXPECT_EQ(linhas("select documento,tipo,datavencimento,datapagamento,valorreal,clienteconta from recpag "
                      "where tipolancamento='NORMAL' and tipo='4' order by documento"),
            (QStringList{"VN-00001-F01|4|2026-12-05|2027-01-14|97|BANCO-CARTAO",
                         "VN-00001-F01DF02|4|2027-02-13|2027-02-13|97|BANCO-CARTAO",
                         "VN-00001-F01DF03|4|2027-03-15|2027-03-15|97|BANCO-CARTAO"}));
  EXPECT_EQ(linhas("select documento,tipo,valorprevisto,datavencimento from recpag where tipolancamento="
                      "'DISTRIBUIDO' and tipo='3' order by datavencimento"),
            (QStringList{"VN-00001-F01D|3|3|2027-01-14", "VN-00001-F01D|3|3|2027-02-13",
                         "VN-00001-F01D|3|3|2027-03-15"}));
  EXPECT_EQ(caixa(), QStringList{"VN-00001-F01|300|CARTAO 3X|( + ) MARIA (VN-00001-F01)"});
}

// A card of three instalments pays shares at the cent, the last taking what the
// others leave, and so do its fees: the rows add up to what the card pays
// (97,00 of 100,00 is 32,33 + 32,33 + 32,34, not three of 32,3333).
TEST_F(VidaBaixa, CartaoEmTresParcelasNoCentavoComOUltimoComORestante) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  const struct {
    const char* pago;
    QStringList partes, taxas;
  } casos[] = {{"100,00", {"32.33", "32.33", "32.34"}, {"1", "1", "1"}},
               {"100,40", {"32.46", "32.46", "32.47"}, {"1", "1", "1.01"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pago);
    p_.executa("delete from recpag where recno>13");
    p_.executa("update recpag set tipo='2',valorreal=0,datapagamento=null where recno=11");
    BaixaVida b = baixa({QStringLiteral("11")}, {0, 0});
    AbreBaixaUnica(b, agora());
    b.Forma = QStringLiteral("CARTAO 3X");
    b.Qtde = QStringLiteral("3");
    b.ValorPago = QString::fromLatin1(c.pago);
    const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
    ASSERT_EQ(r.Desfecho, DesfechoBaixa::Total) << r.Aviso.Texto.toStdString();
    EXPECT_EQ(linhas("select valorreal from recpag where tipolancamento='NORMAL' and tipo='4' order by datapagamento"),
              c.partes);
    EXPECT_EQ(linhas("select valorprevisto from recpag where tipolancamento='DISTRIBUIDO' and tipo='3' "
                     "order by datavencimento"),
              c.taxas);
  }
}

// A card payment is received less the card's fee, and the fee is posted at the
// cent: what the instalment receives and the fee's rows add up to what the
// customer paid and the till took, in full and in part (33,33 at 4 % is 32,00
// received and 1,33 of fee, where the amount cut after the fee gave 31,99 and
// lost a cent).
TEST_F(VidaBaixa, CartaoRecebidoMaisATaxaEOQueFoiPago) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  const struct {
    const char *forma, *qtde, *pago;
    bool parcial;
    QStringList recebido;
    const char* taxa;
  } casos[] = {{"CARTAO 4", "1", "33,33", true, {"32"}, "1.33"},
               {"CARTAO 4", "1", "100,00", false, {"96"}, "4"},
               {"CARTAO 4", "1", "99,99", false, {"95.99"}, "4"},
               {"CARTAO 3X", "3", "100,40", false, {"32.46", "32.46", "32.47"}, "3.01"},
               {"CARTAO 3X", "3", "103,00", false, {"33.3", "33.3", "33.31"}, "3.09"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.forma) + " " + c.pago);
    p_.executa("delete from recpag where recno>13");
    p_.executa("delete from caixa");
    p_.executa("update recpag set tipo='2',valorreal=0,datapagamento=null,historico='Venda VN-00001' where recno=11");
    BaixaVida b = baixa({QStringLiteral("11")}, {0, 0});
    AbreBaixaUnica(b, agora());
    b.Forma = QString::fromLatin1(c.forma);
    b.Qtde = QString::fromLatin1(c.qtde);
    b.ValorPago = QString::fromLatin1(c.pago);
    if (c.parcial) {
      b.Diferenca = true;
      b.FormaDiferenca = QStringLiteral("CREDIARIO");
      b.VencimentoDiferenca = QStringLiteral("15/01/2027");
    }
    const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
    ASSERT_EQ(r.Desfecho, c.parcial ? DesfechoBaixa::Parcial : DesfechoBaixa::Total) << r.Aviso.Texto.toStdString();
    EXPECT_EQ(linhas("select valorreal from recpag where tipolancamento='NORMAL' and tipo='4' and "
                     "documento like 'VN-00001-F01%' order by datapagamento,recno"),
              c.recebido);
    EXPECT_EQ(valor("select sum(valorprevisto) from recpag where tipolancamento='DISTRIBUIDO' and tipo='3'"),
              QString::fromLatin1(c.taxa));
    EXPECT_EQ(valor("select round(sum(valorreal),2) from recpag where tipo='4' and documento like 'VN-00001-F01%'"),
              valor("select round(sum(valor),2) from caixa"));
  }
}

// A sale numbered with its workstation ("VN-00000123/a0") names its instalments
// in 18 of the 20 characters a document holds: the names the settlement makes of
// them, cut to 20, would repeat another entry's. Each entry keeps a document of
// its own in the company, the sale's number its prefix: the remainder of a third
// part payment (cut, it was the row just paid), and the card rows of two
// instalments settled in three card instalments (both "...-F0F02", "...-F0F03").
TEST_F(VidaBaixa, DocumentosCortadosEmVinteNaoRepetemOutrosDaEmpresa) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  p_.executa("update recpag set documento=concat('VN-00000123/a0-F0',recno-10),historico='Venda VN-00000123/a0'");
  const auto parcial = [&](qint64 recno, const char* pago) {
    BaixaVida b = baixa({QString::number(recno)}, {0, 0});
    AbreBaixaUnica(b, agora());
    b.ValorPago = QString::fromLatin1(pago);
    b.Diferenca = true;
    b.FormaDiferenca = QStringLiteral("CREDIARIO");
    b.VencimentoDiferenca = QStringLiteral("15/01/2027");
    const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
    EXPECT_EQ(r.Desfecho, DesfechoBaixa::Parcial) << r.Aviso.Texto.toStdString();
    return valor("select max(recno) from recpag where tipo='2' and tipolancamento='NORMAL'").toLongLong();
  };
  qint64 resto = 11;
  for (const char* pago : {"10,00", "10,00", "10,00", "10,00"}) resto = parcial(resto, pago);
  for (const qint64 recno : {12, 13}) {
    BaixaVida b = baixa({QString::number(recno)}, {0, 0});
    AbreBaixaUnica(b, agora());
    b.Forma = QStringLiteral("CARTAO 3X");
    b.Qtde = QStringLiteral("3");
    const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
    EXPECT_EQ(r.Desfecho, DesfechoBaixa::Total) << r.Aviso.Texto.toStdString();
  }
  // The entries, the card fee rows aside (they carry their payment's document).
  const QString entradas = QStringLiteral(
      " from recpag where historico not like 'taxa de administra%' and historico<>'Valor total da transação do Cartão'");
  EXPECT_EQ(linhas("select documento" + entradas + " order by recno"),
            (QStringList{"VN-00000123/a0-F01", "VN-00000123/a0-F02", "VN-00000123/a0-F03", "VN-00000123/a0-F01D",
                         "VN-00000123/a0-F01DD", "VN-00000123/a0-F01DA", "VN-00000123/a0-F01DB",
                         "VN-00000123/a0-F0F02", "VN-00000123/a0-F0F03", "VN-00000123/a0-F0F0A",
                         "VN-00000123/a0-F0F0B"}));
  EXPECT_EQ(linhas("select documento" + entradas + " group by documento having count(*)>1"), QStringList{});
  // What is still owed is the last remainder's 60,00, under its own document.
  EXPECT_EQ(linhas("select concat(documento,'|',round(valorprevisto,2))" + entradas + " and tipo='2'"),
            QStringList{"VN-00000123/a0-F01DB|60"});
}

// An instalment whose document fills the column's 20 characters (the second
// remainder of a sale numbered with its workstation) paid by a card with a fee,
// in full or in part: the fee rows carry the payment's document, one letter
// longer, and the whole settlement was refused ("nada foi alterado") for a name
// the column cannot hold. The fee rows take it within the 20 characters, as the
// column stores it, and the settlement is stored.
TEST_F(VidaBaixa, CartaoComTaxaDeParcelaDeDocumentoDeVinteCaracteresGrava) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  const struct {
    const char* caso;
    const char* pago;
    DesfechoBaixa desfecho;
  } casos[] = {{"total", "100,00", DesfechoBaixa::Total}, {"parcial", "40,00", DesfechoBaixa::Parcial}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from recpag where recno<>11 or historico like 'taxa de administra%'");
    p_.executa("delete from caixa");
    p_.executa("update recpag set documento='VN-00000123/a0-F01DD',tipo='2',valorreal=0 where recno=11");
    BaixaVida b = baixa({QStringLiteral("11")}, {0, 0});
    AbreBaixaUnica(b, agora());
    b.Forma = QStringLiteral("CARTAO 4");
    b.ValorPago = QString::fromLatin1(c.pago);
    if (c.desfecho == DesfechoBaixa::Parcial) {
      b.Diferenca = true;
      b.FormaDiferenca = QStringLiteral("CREDIARIO");
      b.VencimentoDiferenca = QStringLiteral("15/01/2027");
    }
    const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
    ASSERT_EQ(r.Desfecho, c.desfecho) << r.Aviso.Texto.toStdString();
    EXPECT_EQ(valor("select tipo from recpag where recno=11"), "4");
    EXPECT_EQ(linhas("select concat(documento,'|',tipo) from recpag where historico like 'taxa de administra%' "
                     "order by tipo"),
              (QStringList{"VN-00000123/a0-F01DD|3", "VN-00000123/a0-F01DD|4"}));
    EXPECT_EQ(valor("select count(*) from caixa"), "1");
  }
}

// Two workstations, "a0" and "12", settle F01 and F02 of one sale in three card
// instalments at once: both name their card rows "...-F0F02" and "...-F0F03",
// each looks the name up locked before the other writes it. Both settlements are
// stored, each row under a document of its own.
TEST_F(VidaBaixa, DuasEstacoesNoCartaoEmParcelasDaMesmaVendaGravamAsDuas) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("update recpag set documento=concat('VN-00000123/a0-F0',recno-10),historico='Venda VN-00000123/a0'");
  const auto cartao = [&](qint64 recno, const kvtest::EstacaoTeste& estacao) {
    BaixaVida b = baixa({QString::number(recno)}, {0, 0});
    b.Sessao.Maquina = estacao.Maquina;
    b.Sessao.TabelaConfig = QStringLiteral("configgrl") + estacao.Maquina;
    b.Sessao.Rede = estacao.Rede.get();
    b.Sessao.Local = estacao.Local.get();
    b.Sessao.Tmp = estacao.Tmp.get();
    AbreBaixaUnica(b, AgoraServidor(estacao.Rede.get()));
    b.Forma = QStringLiteral("CARTAO 3X");
    b.Qtde = QStringLiteral("3");
    return b;
  };
  BaixaVida a0 = cartao(11, e.A), doze = cartao(12, e.B);
  // Each waits before its first card row until the other has come as far (or
  // two seconds went by): both looked the free name up before either wrote it.
  std::mutex m;
  std::condition_variable cv;
  std::set<std::thread::id> chegaram;
  kv::teste::defineFalhaLancamento([&](const QString& sql) {
    if (!sql.startsWith(QLatin1String("insert into recpag (empresa,custosecundario")) ||
        !sql.contains(QLatin1String("clienteconta,anexado)")))
      return 0;
    std::unique_lock<std::mutex> l(m);
    if (chegaram.insert(std::this_thread::get_id()).second) {
      cv.notify_all();
      cv.wait_for(l, std::chrono::seconds(2), [&] { return chegaram.size() >= 2; });
    }
    return 0;
  });
  ResultadoBaixa rDoze;
  std::thread outra([&] { rDoze = ExecutaBaixa(doze, [](const AvisoBaixa&) { return QStringLiteral("NAO"); },
                                                e.B.Rede.get()); });
  const ResultadoBaixa rA0 = ExecutaBaixa(a0, respostas({}), e.A.Rede.get());
  outra.join();
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(chegaram.size(), 2u);
  EXPECT_EQ(rA0.Desfecho, DesfechoBaixa::Total) << rA0.Aviso.Texto.toStdString();
  EXPECT_EQ(rDoze.Desfecho, DesfechoBaixa::Total) << rDoze.Aviso.Texto.toStdString();
  const QString entradas = QStringLiteral(
      " from recpag where historico not like 'taxa de administra%' and historico<>'Valor total da transação do Cartão'");
  EXPECT_EQ(valor("select count(*)" + entradas + " and tipo='4'"), "6");
  EXPECT_EQ(linhas("select documento" + entradas + " group by documento having count(*)>1"), QStringList{});
  EXPECT_EQ(valor("select count(*) from caixa"), "2");
}

// The form that settles or distributes an instalment is its company's (its own
// row, else the row of no company): another company's row of the same name,
// entered first, gives neither its account nor its fee, nor stands for a form
// the instalment's company lacks.
TEST_F(VidaBaixa, FormaDaEmpresaDaParcela) {
  p_.executa("delete from formapag where descricao='CARTAO 4'");
  p_.executa("insert into formapag (descricao,empresa,clienteconta,dias,administracao,qtdediv,ativo,usarvenda) values "
             "('CARTAO 4','FILIAL','BANCO-FILIAL',0,9,1,'S','S'),('CARTAO 4',null,'BANCO-CARTAO',0,4,1,'S','S'),"
             "('ELO','FILIAL','BANCO-FILIAL',0,9,1,'S','S')");
  const struct {
    const char *forma, *empresa, *lida;  // "conta|taxa"; "" not found
  } casos[] = {{"CARTAO 4", "LOJA", "BANCO-CARTAO|4"},
               {"CARTAO 4", "FILIAL", "BANCO-FILIAL|9"},
               {"ELO", "LOJA", ""},
               {"ELO", "FILIAL", "BANCO-FILIAL|9"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.forma) + " " + c.empresa);
    const FormaBaixa f = LeFormaBaixa(c.forma, c.empresa, p_.rede());
    EXPECT_EQ(f.Achada ? f.Conta + u'|' + QString::number(f.Administracao) : QString(), QString::fromUtf8(c.lida));
  }
  // LOJA's instalment settled by ELO: refused, nothing written.
  BaixaVida b = baixa({QStringLiteral("11")}, {0, 0});
  ASSERT_TRUE(AbreBaixaUnica(b, agora()).vazio());
  const QStringList antes = linhas("select concat_ws('|',recno,valorreal,datapagamento) from recpag order by recno");
  b.Forma = QStringLiteral("ELO");
  const ResultadoBaixa r = ExecutaBaixa(b, respostas({}), p_.rede());
  EXPECT_EQ(r.Aviso.Texto, ApelidoLogado + QStringLiteral(", Forma de Pagamento [ELO] não encontrada !!!"));
  EXPECT_EQ(linhas("select concat_ws('|',recno,valorreal,datapagamento) from recpag order by recno"), antes);
  // A row of its distribution takes the account and the fee of LOJA's form.
  b.Forma = QStringLiteral("CREDIARIO");
  DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
  EXPECT_EQ(d.Empresa, QStringLiteral("LOJA"));
  LinhaDistribuicao l = NovaLinha(d, b, hoje());
  l.Forma = QStringLiteral("CARTAO 4");
  FormaAlterada(l, d.Empresa, p_.rede());
  EXPECT_EQ(l.Conta, QStringLiteral("BANCO-CARTAO"));
  l.Pagamento = hoje();
  l.ComReal = true;
  l.Real = 100;
  ASSERT_TRUE(ChecaLinha(SessaoDoPrograma(), l, d.Empresa, hoje(), p_.rede()).vazio());
  EXPECT_EQ(l.Taxa, Currency(4));
}

TEST_F(VidaBaixa, BaixaParcialCriaORestanteECorrigeOCaixaDoDia) {
  // The first row of the day is another sale's whose number begins with this one's: not this sale's.
  p_.executa("insert into caixa (empresa,dataemissao,documento,valor,numerodocumento) values "
             "('LOJA','2026-12-15','VN-000011-F00',100,'VIZINHA'),"
             "('LOJA','2026-12-15','VN-00001-F00',100,'VENDA'),('LOJA','2026-12-15','VN-00001-F00',5,'OUTRA')");
  const ResultadoBaixa r = baixaParcial();
  ASSERT_EQ(r.Desfecho, DesfechoBaixa::Parcial) << r.Aviso.Texto.toStdString();
  EXPECT_DOUBLE_EQ(double(r.Resto), 43.0);
  EXPECT_EQ(recpag().mid(0, 1), QStringList{"VN-00001-F01|4|NORMAL|2026-11-05|2026-12-05|100|2026-12-15|60|CREDIARIO|"
                                            "CAIXA-01|a0"});
  EXPECT_EQ(linhas("select documento,tipo,datadocumento,datavencimento,valorprevisto,formapagamento,historico "
                      "from recpag where recno>13"),
            QStringList{"VN-00001-F01D|2|2026-12-15|2027-01-15|43|CREDIARIO|Diferença Doc:VN-00001-F01 [15/12/2026]"});
  // The day's first till row of the sale gives back the 60,00 that comes in as its own row.
  EXPECT_EQ(linhas("select numerodocumento,valor from caixa order by recno"),
            (QStringList{"VIZINHA|100", "VENDA|40", "OUTRA|5", "VN-00001-F01|60"}));
  EXPECT_EQ(recibo(), QStringList{"VN-00001-F01|2026-12-05|60|DISTRIBUIDO"});
  EXPECT_EQ(perguntas_.size(), 2);
}

// The instalment is FILIAL's, settled at a LOJA workstation, and LOJA sold a
// VN-00001 of its own today: the day's till row that gives the 60,00 back is
// the instalment's sale's, FILIAL's; LOJA's sale keeps its own.
TEST_F(VidaBaixa, BaixaParcialCorrigeOCaixaDaVendaDaEmpresaDaParcela) {
  p_.executa("update recpag set empresa='FILIAL' where recno=11");
  p_.executa("insert into caixa (empresa,dataemissao,documento,valor,numerodocumento) values "
             "('LOJA','2026-12-15','VN-00001-F00',100,'LOJA'),('FILIAL','2026-12-15','VN-00001-F00',100,'FILIAL')");
  ASSERT_EQ(baixaParcial().Desfecho, DesfechoBaixa::Parcial);
  EXPECT_EQ(linhas("select empresa,numerodocumento,valor from caixa where documento='VN-00001-F00' order by recno"),
            (QStringList{"LOJA|LOJA|100", "FILIAL|FILIAL|40"}));
  EXPECT_EQ(valor("select empresa from recpag where documento='VN-00001-F01D'"), "FILIAL");
}

TEST_F(VidaBaixa, BaixaComDescontoNaoGeraLinhaDeRecibo) {
  kvtest::DireitosDoLogado() << QStringLiteral("vidabaixareceberdesconto");
  kvtest::GuardaGlobal maximo(DescontoMaximo, 10.0);
  BaixaVida b = baixa({QStringLiteral("11")}, {0, 0});
  AbreBaixaUnica(b, agora());
  b.Desconto = QStringLiteral("3,00");
  ASSERT_TRUE(SaidaDesconto(b, p_.rede()).vazio());
  EXPECT_EQ(b.ValorPago, QStringLiteral("97,00"));
  const ResultadoBaixa r = ExecutaBaixa(b, respostas({}), p_.rede());
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("vidabaixareceberdesconto"));
  ASSERT_EQ(r.Desfecho, DesfechoBaixa::Desconto) << r.Aviso.Texto.toStdString();
  EXPECT_EQ(linhas("select tipo,valorreal,historico from recpag where recno=11"),
            QStringList{"4|97|[ 15/12/2026 10:00:00 - ANA ] desconto de R$ 3,00\r\nVenda VN-00001"});
  EXPECT_TRUE(recibo().isEmpty());
  EXPECT_EQ(caixa().size(), 1);
  // Above the limit: refused, back to 0,00.
  b.Desconto = QStringLiteral("20,00");
  kvtest::DireitosDoLogado() << QStringLiteral("vidabaixareceberdesconto");
  EXPECT_TRUE(SaidaDesconto(b, p_.rede()).Texto.contains(QStringLiteral("o desconto está maior que o %")));
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("vidabaixareceberdesconto"));
  EXPECT_EQ(b.Desconto, QStringLiteral("0,00"));
}

TEST_F(VidaBaixa, ProrrogacaoGravaValorEVencimentoSoNaExecucao) {
  struct Caso {
    const char* forma;
    QString esperado;
  } casos[] = {
      // A card instalment: value, due date and form only.
      {"CARTAO 4", "2|2027-01-15|103|0|CARTAO 4|||"},
      // Any other: also the receiving account, the issue date and the workstation.
      {"CREDIARIO", "2|2027-01-15|103|0|CREDIARIO|CAIXA-01|2026-12-15|a0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma);
    p_.executa("update recpag set datavencimento='2026-12-05',valorprevisto=100,formapagamento='CREDIARIO',"
               "clienteconta='',anexado='',datadocumento='2026-11-05' where recno=11");
    const QStringList antes = recpag();
    BaixaVida b = baixa();
    AbreBaixaUnica(b, agora());
    AceitaProrrogacao(b);
    // Leaving the panel after the question keeps the instalment as it was.
    EXPECT_EQ(recpag(), antes);
    EXPECT_EQ(b.ValorPago, QStringLiteral("103,00"));
    b.Vencimento = QStringLiteral("15/01/2027");
    b.Forma = QString::fromUtf8(c.forma);
    const ResultadoBaixa r = ExecutaBaixa(b, respostas({}), p_.rede());
    ASSERT_EQ(r.Desfecho, DesfechoBaixa::Prorrogacao) << r.Aviso.Texto.toStdString();
    EXPECT_EQ(linhas("select tipo,datavencimento,valorprevisto,valorreal,formapagamento,clienteconta,"
                        "if(clienteconta='','',datadocumento),anexado from recpag where recno=11"),
              QStringList{c.esperado});
    EXPECT_TRUE(caixa().isEmpty());
  }
}

// ---------------------------------------------------------------------------
// All or nothing
// ---------------------------------------------------------------------------

TEST_F(VidaBaixa, FalhaEmCadaComandoDaBaixaNaoDeixaNada) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  struct Caso {
    const char* nome;
    std::function<void(BaixaVida&)> prepara;
    DesfechoBaixa desfecho;
  } casos[] = {
      {"total", [](BaixaVida& b) { b.Forma = "DINHEIRO"; }, DesfechoBaixa::Total},
      {"cartao",
       [](BaixaVida& b) {
         b.Forma = "CARTAO 3X";
         b.Qtde = "3";
       },
       DesfechoBaixa::Total},
      {"parcial",
       [](BaixaVida& b) {
         b.ValorPago = "60,00";
         b.Diferenca = true;
         b.FormaDiferenca = "CREDIARIO";
         b.VencimentoDiferenca = "15/01/2027";
       },
       DesfechoBaixa::Parcial},
  };
  p_.executa("insert into caixa (empresa,dataemissao,documento,valor) values ('LOJA','2026-12-15','VN-00001',100)");
  const QStringList recpagAntes = recpag(), caixaAntes = caixa();
  for (const Caso& c : casos) {
    for (int k = 1;; ++k) {
      SCOPED_TRACE(std::string(c.nome) + " comando " + std::to_string(k));
      int n = 0;
      kv::teste::defineFalhaLancamento(falhaNoComando(n, k));
      BaixaVida b = baixa();
      AbreBaixaUnica(b, agora());
      c.prepara(b);
      const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
      kv::teste::defineFalhaLancamento({});
      if (n < k) {  // every statement ran: the posting is stored
        EXPECT_EQ(r.Desfecho, c.desfecho);
        EXPECT_GT(k, 3);
        break;
      }
      EXPECT_EQ(r.Desfecho, DesfechoBaixa::Recusada);
      EXPECT_TRUE(r.Aviso.Texto.contains(QStringLiteral("não foi gravada"))) << r.Aviso.Texto.toStdString();
      ASSERT_EQ(recpag(), recpagAntes);
      ASSERT_EQ(caixa(), caixaAntes);
    }
    p_.executa("delete from recpag where recno>13");
    p_.executa("delete from caixa where numerodocumento<>''");
    p_.executa("update caixa set valor=100");
    p_.executa("update recpag set tipo='2',valorreal=0,datapagamento=null,anexado='',clienteconta='',formapagamento='CREDIARIO',"
               "numerodocumento=null,historico='Venda VN-00001',operador=null,datahoraatualizado=null where recno=11");
    Variaveis->CbMarca.clear();
  }
}

TEST_F(VidaBaixa, OutroCaixaBaixouAParcelaNadaEGravado) {
  BaixaVida b = baixa();
  AbreBaixaUnica(b, agora());
  b.Forma = QStringLiteral("DINHEIRO");
  // Another till settles it between the opening and the execution.
  TZConnection outro;
  CopiaConexaoRede(&outro);
  outro.Connect();
  {
    TZQuery q(&outro);
    q.SQL.Add(QStringLiteral("update recpag set tipo='4',valorreal=103 where recno=11"));
    q.ExecSQL();
  }
  const QStringList antes = recpag();
  const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede());
  EXPECT_EQ(r.Desfecho, DesfechoBaixa::Recusada);
  EXPECT_TRUE(r.Aviso.Texto.contains(QStringLiteral("[VN-00001-F01] já foi baixada"))) << r.Aviso.Texto.toStdString();
  EXPECT_EQ(recpag(), antes);
  EXPECT_TRUE(caixa().isEmpty());
  EXPECT_TRUE(recibo().isEmpty());
}

// Two tills at once: the other holds the instalment's row while it settles it;
// this one waits on the row, then sees it settled and stores nothing.
TEST_F(VidaBaixa, DoisCaixasNaMesmaParcelaGravamUmaBaixa) {
  BaixaVida b = baixa();
  AbreBaixaUnica(b, agora());
  b.Forma = QStringLiteral("DINHEIRO");
  kvtest::DuasEstacoes e(p_.amb);
  ResultadoBaixa r;
  // Commits once this till waits on the instalment's row.
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"select tipo from recpag where recno=11 for update",
       "update recpag set tipo='4',valorreal=103,anexado='b1' where recno=11",
       "insert into caixa (empresa,numerodocumento,valor,numerocaixa) values ('LOJA','VN-00001-F01',103,'b1')"},
      "docliente from recpag where recno", [&] { r = ExecutaBaixa(b, respostas({"SIM"}), p_.rede()); }));
  EXPECT_EQ(r.Desfecho, DesfechoBaixa::Recusada);
  EXPECT_TRUE(r.Aviso.Texto.contains(QStringLiteral("[VN-00001-F01] já foi baixada"))) << r.Aviso.Texto.toStdString();
  EXPECT_EQ(valor("select concat(tipo,'|',valorreal,'|',anexado) from recpag where recno=11"), "4|103|b1");
  EXPECT_EQ(caixa(), QStringList{"VN-00001-F01|103||"});
}

// Two workstations: 12 changes an open instalment after a0 read it; a0's
// settlement, distribution or fine projection, decided on what it read, is
// refused naming the new value, and nothing of it is written.
TEST_F(VidaBaixa, OutraEstacaoMudouAParcelaDepoisDaLeituraNadaEGravado) {
  kvtest::DuasEstacoes e(p_.amb);
  TZConnection* a0 = e.A.Rede.get();
  using Acao = std::function<QString()>;
  const auto baixaTotal = [&] {
    BaixaVida b = baixa();
    AbreBaixaUnica(b, agora());
    b.Forma = QStringLiteral("DINHEIRO");
    return [this, b, a0]() mutable {
      const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), a0);
      EXPECT_EQ(r.Desfecho, DesfechoBaixa::Recusada);
      return r.Aviso.Texto;
    };
  };
  const auto baixaParcial = [&] {
    BaixaVida b = baixa();
    AbreBaixaUnica(b, agora());
    b.Forma = QStringLiteral("DINHEIRO");
    b.ValorPago = QStringLiteral("60,00");
    b.Diferenca = true;
    b.FormaDiferenca = QStringLiteral("CREDIARIO");
    b.VencimentoDiferenca = QStringLiteral("15/01/2027");
    return [this, b, a0]() mutable {
      const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM"}), a0);
      EXPECT_EQ(r.Desfecho, DesfechoBaixa::Recusada);
      return r.Aviso.Texto;
    };
  };
  const auto distribuicao = [&] {
    BaixaVida b = baixa({QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")});
    DistribuicaoVida d = AbreDistribuicao(b, true, hoje());
    LinhaDistribuicao l = NovaLinha(d, b, hoje());
    l.Forma = QStringLiteral("DINHEIRO");
    l.Conta = QStringLiteral("CAIXA-01");
    EXPECT_TRUE(GravaLinha(d, -1, l, hoje(), a0).vazio());
    return [this, b, d, a0]() mutable {
      const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), a0);
      EXPECT_FALSE(r.Gravada);
      return r.Aviso.Texto;
    };
  };
  const auto projecao = [&] {
    const QList<ParcelaVida> ps = LeParcelas({QStringLiteral("11"), QStringLiteral("12")}, a0);
    return [ps, a0] {
      return ProjetaMulta(SessaoDoPrograma(), ps, {2, 0.1}, QStringLiteral("ANA(a0)"), QStringLiteral("MARIA"), a0);
    };
  };
  const struct {
    const char* nome;
    std::function<Acao()> le;
    const char* outra;
    const char* recusa;
  } casos[] = {
      {"baixa, valor aumentado", baixaTotal, "update recpag set valorprevisto=120 where recno=11",
       "o valor da parcela [VN-00001-F01] foi alterado em outra estação de R$ 100,00 para R$ 120,00"},
      {"baixa, vencimento prorrogado", baixaTotal, "update recpag set datavencimento='2027-01-10' where recno=11",
       "o vencimento da parcela [VN-00001-F01] foi alterado em outra estação de 05/12/2026 para 10/01/2027"},
      {"distribuição, valor aumentado", distribuicao, "update recpag set valorprevisto=80 where recno=12",
       "o valor da parcela [VN-00001-F02] foi alterado em outra estação de R$ 50,00 para R$ 80,00"},
      {"projeção de multa, valor aumentado", projecao, "update recpag set valorprevisto=120 where recno=11",
       "o valor da parcela [VN-00001-F01] foi alterado em outra estação de R$ 100,00 para R$ 120,00"},
      // The instalment passed to another customer (or its customer renamed):
      // the remainder, the card rows and the distribution's rows would go to
      // MARIA, a debt of JOSE's settled from her account.
      {"baixa parcial, parcela passou a outro cliente", baixaParcial, "update recpag set cliente='JOSE' where recno=11",
       "a parcela [VN-00001-F01] passou do cliente [MARIA] para o cliente [JOSE] em outra estação"},
      {"baixa, cliente renomeado", baixaTotal, "update recpag set cliente='MARIA SILVA' where cliente='MARIA'",
       "a parcela [VN-00001-F01] passou do cliente [MARIA] para o cliente [MARIA SILVA] em outra estação"},
      {"distribuição, parcela passou a outro cliente", distribuicao, "update recpag set cliente='JOSE' where recno=13",
       "a parcela [VN-00001-F03] passou do cliente [MARIA] para o cliente [JOSE] em outra estação"},
      {"projeção de multa, parcela passou a outro cliente", projecao,
       "update recpag set cliente='JOSE' where recno=12",
       "a parcela [VN-00001-F02] passou do cliente [MARIA] para o cliente [JOSE] em outra estação"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("update recpag set valorprevisto=100,datavencimento='2026-12-05' where recno=11");
    p_.executa("update recpag set valorprevisto=50 where recno=12");
    p_.executa("update recpag set cliente='MARIA' where recno in (11,12,13)");
    Variaveis->CbMarca.clear();
    Acao acao = c.le();
    e.B.executa(QString::fromUtf8(c.outra));
    const QStringList antes = recpag(), caixaAntes = caixa();
    const QString aviso = acao();
    EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.recusa))) << aviso.toStdString();
    EXPECT_EQ(recpag(), antes);
    EXPECT_EQ(caixa(), caixaAntes);
    EXPECT_TRUE(recibo().isEmpty());
  }
}

// ---------------------------------------------------------------------------
// Distribution
// ---------------------------------------------------------------------------

class VidaDistribuicao : public VidaBaixa {
protected:
  void SetUp() override {
    VidaBaixa::SetUp();
    p_.executa(
        "insert into recpag (recno,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,valorreal,"
        "formapagamento,tipo,tipolancamento,historico) values (14,'LOJA','MARIA','VN-00002-F01','2026-11-20',"
        "'2026-12-20',300,0,'CREDIARIO','2','NORMAL','Venda VN-00002')");
  }
  // Instalment 14 opened in the single panel and distributed for Total.
  DistribuicaoVida abreUnica(BaixaVida& b, const char* Total) {
    b = baixa({QStringLiteral("14")});
    AbreBaixaUnica(b, agora());
    b.ValorPago = QString::fromLatin1(Total);
    return AbreDistribuicao(b, false, hoje());
  }
  LinhaDistribuicao paga(const DistribuicaoVida& d, const BaixaVida& b, double previsto, double pago,
                         const QString& forma = QStringLiteral("DINHEIRO")) {
    LinhaDistribuicao l = NovaLinha(d, b, hoje());
    l.Previsto = previsto;
    l.Forma = forma;
    FormaAlterada(l, "LOJA", p_.rede());
    if (l.Conta.isEmpty()) l.Conta = QStringLiteral("CAIXA-01");
    l.ComReal = true;
    l.Real = pago;
    ValorPagoAlterado(l, hoje());
    return l;
  }
  // Instalment 14 distributed alone into one instalment due on 15/01/2027.
  ResultadoDistribuicao distribuiA14() {
    BaixaVida b = baixa({QStringLiteral("14")});
    AbreBaixaUnica(b, agora());
    DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
    LinhaDistribuicao l = NovaLinha(d, b, hoje());
    l.Vencimento = QDate(2027, 1, 15);
    EXPECT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
    return ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
  }
};

TEST_F(VidaDistribuicao, UmaParcelaEmPagaAgoraEProrrogada) {
  BaixaVida b = baixa({QStringLiteral("14")});
  AbreBaixaUnica(b, agora());
  DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
  EXPECT_DOUBLE_EQ(double(d.Total), 300.0);
  LinhaDistribuicao l1 = NovaLinha(d, b, hoje());
  EXPECT_DOUBLE_EQ(double(l1.Previsto), 300.0);
  EXPECT_EQ(l1.Forma, QStringLiteral("CREDIARIO"));
  l1 = paga(d, b, 100, 100);
  EXPECT_EQ(l1.Pagamento, hoje());
  ASSERT_TRUE(GravaLinha(d, -1, l1, hoje(), p_.rede()).vazio());
  EXPECT_DOUBLE_EQ(double(Restante(d)), 200.0);
  LinhaDistribuicao l2 = NovaLinha(d, b, hoje());
  EXPECT_DOUBLE_EQ(double(l2.Previsto), 200.0);
  l2.Vencimento = QDate(2027, 1, 15);
  ASSERT_TRUE(GravaLinha(d, -1, l2, hoje(), p_.rede()).vazio());
  EXPECT_DOUBLE_EQ(double(Restante(d)), 0.0);
  EXPECT_EQ(p_.amb.valor(QStringLiteral("select count(*) from ") + p_.amb.bancoTmp() + u'.' +
                         TabelaDistribuicao(SessaoDoPrograma())),
            "2");

  const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
  ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
  EXPECT_DOUBLE_EQ(double(r.Pago), 100.0);
  EXPECT_EQ(valor("select count(*) from recpag where recno=14"), "0");
  EXPECT_EQ(linhas("select documento,tipo,tipolancamento,datavencimento,valorprevisto,datapagamento,valorreal "
                      "from recpag where documento like 'VN-00002%' order by documento"),
            (QStringList{"VN-00002-F01D01|4|NORMAL|2026-12-15|100|2026-12-15|100",
                         "VN-00002-F01D02|2|NORMAL|2027-01-15|200||0"}));
  EXPECT_EQ(caixa(), QStringList{"VN-00002-F01D1|100|DINHEIRO|( + ) MARIA (VN-00002-F01D1)"});
  ASSERT_EQ(perguntas_.size(), 3);
  EXPECT_TRUE(perguntas_[1].contains(QStringLiteral("Deseja Imprimir Recibo de Pagamento")));
  EXPECT_TRUE(perguntas_[2].contains(QStringLiteral("recibo de prorrogação")));
}

// Two instalments of a sale numbered with its workstation, each distributed into
// one instalment: cut to 20 characters both rows were "VN-00000123/a0-F0D01";
// the second takes a document of its own, the sale's number its prefix.
TEST_F(VidaDistribuicao, DocumentoCortadoEmVinteNaoRepeteODeOutraParcela) {
  p_.executa("update recpag set documento=concat('VN-00000123/a0-F0',recno-10) where recno in (11,12)");
  for (const qint64 recno : {11, 12}) {
    BaixaVida b = baixa({QString::number(recno)}, {0, 0});
    AbreBaixaUnica(b, agora());
    DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
    LinhaDistribuicao l = NovaLinha(d, b, hoje());
    l.Vencimento = QDate(2027, 2, 15);
    ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
    const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
    ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
  }
  EXPECT_EQ(linhas("select concat(documento,'|',round(valorprevisto,2)) from recpag where documento like "
                   "'VN-00000123/a0-%' order by recno"),
            (QStringList{"VN-00000123/a0-F0D01|100", "VN-00000123/a0-F0D0A|50"}));
}

// Two tills at once: the other distributes F01 of the same sale and holds its
// new row "VN-00000123/a0-F0D01" uncommitted; this till's distribution of F02
// waits on that document, then sees it taken and names its row apart.
TEST_F(VidaDistribuicao, DocumentoQueOutraEstacaoGravaNaoERepetido) {
  p_.executa("update recpag set documento=concat('VN-00000123/a0-F0',recno-10) where recno in (11,12)");
  BaixaVida b = baixa({QStringLiteral("12")}, {0, 0});
  AbreBaixaUnica(b, agora());
  DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
  LinhaDistribuicao l = NovaLinha(d, b, hoje());
  l.Vencimento = QDate(2027, 2, 15);
  ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
  kvtest::DuasEstacoes e(p_.amb);
  ResultadoDistribuicao r;
  // Commits once this till waits on the document.
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(
      {"delete from recpag where recno=11",
       "insert into recpag (empresa,cliente,documento,tipo,tipolancamento,valorprevisto,historico) values "
       "('LOJA','MARIA','VN-00000123/a0-F0D01','2','NORMAL',100,'Venda VN-00001')"},
      "select recno from recpag where empresa=",
      [&] { r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede()); }));
  ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
  EXPECT_EQ(linhas("select concat(documento,'|',round(valorprevisto,2)) from recpag where documento like "
                   "'VN-00000123/a0-%' order by recno"),
            (QStringList{"VN-00000123/a0-F0D01|100", "VN-00000123/a0-F0D0A|50"}));
}

// An instalment apportioned automatically in the accounts screen (its shares
// settled under its group code) takes its shares along when distributed into
// new instalments, as its deletion does; another entry's shares stay.
TEST_F(VidaDistribuicao, ParcelaRateadaLevaAsParcelasDoRateio) {
  p_.executa("update recpag set tipolancamento='DISTRIBUIDOR',documentoauxiliar='RTA-00001/a0' where recno=14");
  p_.executa("insert into recpag (tipo,empresa,cliente,documento,documentoauxiliar,tipolancamento,datavencimento,"
             "datapagamento,valorprevisto,valorreal,conciliado) values "
             "('4','LOJA','MARIA','RTA-00001/a0-001/002','RTA-00001/a0','DISTRIBUIDO','2026-12-20','2026-12-20',180,180,"
             "'SIM'),"
             "('4','FILIAL','MARIA','RTA-00001/a0-002/002','RTA-00001/a0','DISTRIBUIDO','2026-12-20','2026-12-20',120,"
             "120,'SIM'),"
             "('4','LOJA','JOSE','RTA-00002/a0-001/001','RTA-00002/a0','DISTRIBUIDO','2026-12-20','2026-12-20',9,9,'SIM')");
  const ResultadoDistribuicao r = distribuiA14();
  ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
  EXPECT_EQ(linhas("select documento from recpag where documento like 'RTA-%' order by documento"),
            QStringList{QStringLiteral("RTA-00002/a0-001/001")});
  EXPECT_EQ(linhas("select documento,tipo,valorprevisto from recpag where documento like 'VN-00002%'"),
            QStringList{QStringLiteral("VN-00002-F01D01|2|300")});
}

// An instalment of an earlier distribution, redistributed alone before it was
// apportioned, leaves the shares of that distribution's other instalment,
// apportioned under the same code.
TEST_F(VidaDistribuicao, ParcelaDistribuidaDeixaAsParcelasDoRateioDaOutra) {
  p_.executa("update recpag set tipolancamento='DISTRIBUIDOR',documentoauxiliar='DT-00000006/a0' where recno=14");
  p_.executa("insert into recpag (tipo,empresa,cliente,documento,documentoauxiliar,tipolancamento,datavencimento,"
             "datapagamento,valorprevisto,valorreal,conciliado) values "
             "('2','LOJA','MARIA','VN-00002-F02','DT-00000006/a0','DISTRIBUIDOR','2027-01-20',null,300,0,'NÃO'),"
             "('4','LOJA','MARIA','RTA-00003/a0-001/001','DT-00000006/a0','DISTRIBUIDO','2027-01-20','2027-01-20',300,"
             "300,'SIM')");
  const ResultadoDistribuicao r = distribuiA14();
  ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
  EXPECT_EQ(linhas("select documento from recpag where documentoauxiliar='DT-00000006/a0' order by documento"),
            (QStringList{QStringLiteral("RTA-00003/a0-001/001"), QStringLiteral("VN-00002-F02")}));
}

// Several marked instalments settled together all become DISTRIBUIDO: the
// origin of an apportionment or a distribution of the accounts screen (under an
// apportionment's code, a service order's or a distribution's) is refused,
// nothing written; it would count beside its shares and leave them without an
// origin.
TEST_F(VidaDistribuicao, VariasParcelasComUmaRateadaRecusa) {
  for (const char* grupo : {"RTA-00001/a0", "OS-00000007/a0", "DT-00000003/a0"}) {
    SCOPED_TRACE(grupo);
    p_.executa(QStringLiteral("update recpag set tipolancamento='DISTRIBUIDOR',documentoauxiliar='%1' where recno=12")
                   .arg(QLatin1String(grupo)));
    BaixaVida b = baixa({QStringLiteral("11"), QStringLiteral("12")});
    DistribuicaoVida d = AbreDistribuicao(b, true, hoje());
    LinhaDistribuicao l = NovaLinha(d, b, hoje());
    l.Forma = QStringLiteral("DINHEIRO");
    l.Conta = QStringLiteral("CAIXA-01");
    ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
    const QStringList antes = linhas("select recno,tipo,tipolancamento,coalesce(valorreal,0) from recpag order by recno");
    const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
    EXPECT_FALSE(r.Gravada);
    EXPECT_TRUE(r.Aviso.Texto.contains(QStringLiteral("] é a origem do rateio ou distribuição [") + QLatin1String(grupo) +
                                       QStringLiteral("] do financeiro: desfaça-o para distribuí-la junto com outras "
                                                      "parcelas !!!")))
        << r.Aviso.Texto.toStdString();
    EXPECT_EQ(linhas("select recno,tipo,tipolancamento,coalesce(valorreal,0) from recpag order by recno"), antes);
    EXPECT_TRUE(caixa().isEmpty());
  }
}

// A trade name another shop's customer bears too (entered first, no grace
// days): LOJA's MARIA's ten grace days hold for her settlement, where the
// other's charged 11 ten days late (103,00).
TEST_F(VidaDistribuicao, CarenciaDoClienteDaEmpresaDaLinha) {
  p_.executa("update cliente set recno=recno+1000,diasjuros=10,empresa='LOJA'");
  p_.executa("insert into cliente (recno,fantasia,nome,diasjuros,empresa) values (1,'MARIA','MARIA DE FORA',0,'OUTRA')");
  BaixaVida b = MontaBaixaVida(SessaoDoPrograma(), QStringLiteral("MARIA"), {QStringLiteral("11")}, {2, 0.1},
                               QStringLiteral("ANA(a0)"), QStringLiteral("LOJA"));
  EXPECT_EQ(b.Cliente.DiasJuros, 10);
  Variaveis->CbMarca << QStringLiteral("11");
  ASSERT_TRUE(AbreBaixaUnica(b, agora()).vazio());
  EXPECT_DOUBLE_EQ(double(b.ValorAtualizado), 100.0);
}

TEST_F(VidaDistribuicao, VariasParcelasNoValorAtualizadoComCarencia) {
  // 11 is ten days late within ten grace days: the total and its settlement are 100,00.
  p_.executa("update cliente set diasjuros=10");
  BaixaVida b = baixa({QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")});
  DistribuicaoVida d = AbreDistribuicao(b, true, hoje());
  EXPECT_DOUBLE_EQ(double(d.Total), 220.0);
  EXPECT_DOUBLE_EQ(double(b.TotalMarcado), 220.0);
  LinhaDistribuicao l = NovaLinha(d, b, hoje());
  EXPECT_DOUBLE_EQ(double(l.Real), 220.0);
  l.Forma = QStringLiteral("DINHEIRO");
  l.Conta = QStringLiteral("CAIXA-01");
  ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
  const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
  ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
  EXPECT_EQ(linhas("select recno,tipo,tipolancamento,valorreal,datapagamento from recpag where recno<=13"),
            (QStringList{"11|4|DISTRIBUIDO|100|2026-12-15", "12|4|DISTRIBUIDO|50|2026-12-15",
                         "13|4|DISTRIBUIDO|70|2026-12-15"}));
  EXPECT_EQ(linhas("select documento,tipo,tipolancamento,valorreal from recpag where recno>14"),
            QStringList{"VN-00001-F03D01|4|DISTRIBUIDOR|220"});
  EXPECT_EQ(caixa().size(), 1);
  EXPECT_EQ(perguntas_.size(), 2);  // no extension receipt
  EXPECT_DOUBLE_EQ(double(b.TotalMarcado), 0.0);
}

// Fine and interest of four places: the total to distribute, the till row and
// the settled instalment are money at the cent, and the projection stores the
// forecast at the cent, as the statement shows it (102,33, not 102,333).
TEST_F(VidaDistribuicao, MultaEJurosDeQuatroCasasNoCentavo) {
  BaixaVida b = baixa({QStringLiteral("11")}, {2, 0.0333});
  DistribuicaoVida d = AbreDistribuicao(b, true, hoje());
  EXPECT_EQ(d.Total, Currency(102.33)) << double(d.Total);
  LinhaDistribuicao l = NovaLinha(d, b, hoje());
  l.Forma = QStringLiteral("DINHEIRO");
  l.Conta = QStringLiteral("CAIXA-01");
  ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
  const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
  ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
  EXPECT_EQ(linhas("select recno,valorreal from recpag where recno=11 or documento like '%D01'"),
            (QStringList{"11|102.33", "15|102.33"}));
  EXPECT_EQ(linhas("select valor from caixa"), QStringList{"102.33"});

  // 70,00 ten days late: 1,40 of fine and 0,2331 of interest, stored as 71,63.
  p_.executa("update recpag set datavencimento='2026-12-05' where recno=13");
  ASSERT_TRUE(ProjetaMulta(SessaoDoPrograma(), LeParcelas({QStringLiteral("13")}, p_.rede()), {2, 0.0333},
                           QStringLiteral("ANA(a0)"), QStringLiteral("MARIA"), p_.rede())
                  .isEmpty());
  EXPECT_EQ(valor("select valorprevisto from recpag where recno=13"), "71.63");
}

TEST_F(VidaDistribuicao, CartaoComTaxaEDivisaoQueNaoSeRepete) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  BaixaVida b = baixa({QStringLiteral("14")});
  AbreBaixaUnica(b, agora());
  b.ValorPago = QStringLiteral("400,00");
  DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
  // A card of 4 % without split: stored 96,00, the till and the receipt take 100,00.
  ASSERT_TRUE(GravaLinha(d, -1, paga(d, b, 100, 100, QStringLiteral("CARTAO 4")), hoje(), p_.rede()).vazio());
  EXPECT_DOUBLE_EQ(double(d.Linhas[0].Taxa), 4.0);
  // A card the operator pays in three: three rows of 100,00 at +30, +60, +90.
  LinhaDistribuicao div = NovaLinha(d, b, hoje());
  div.Forma = QStringLiteral("CARTAO DIV");
  FormaAlterada(div, "LOJA", p_.rede());
  ASSERT_TRUE(GravaLinha(d, -1, div, hoje(), p_.rede()).vazio());
  ASSERT_EQ(d.Linhas.size(), 4);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(d.Linhas[i].Vencimento, hoje().addDays(30 * i));
    EXPECT_DOUBLE_EQ(double(d.Linhas[i].Previsto), 100.0);
    EXPECT_DOUBLE_EQ(double(d.Linhas[i].Taxa), 4.0);
  }
  // Edited and stored again, a split row stays one row.
  LinhaDistribuicao e = d.Linhas[2];
  e.NumeroDocumento = QStringLiteral("AUT-77");
  ASSERT_TRUE(GravaLinha(d, 2, e, hoje(), p_.rede()).vazio());
  ASSERT_EQ(d.Linhas.size(), 4);
  EXPECT_EQ(d.Linhas[2].NumeroDocumento, QStringLiteral("AUT-77"));
  EXPECT_DOUBLE_EQ(double(Restante(d)), 0.0);

  const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
  ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
  EXPECT_DOUBLE_EQ(double(r.Pago), 400.0);
  EXPECT_EQ(valor("select valorreal from recpag where documento='VN-00002-F01D01'"), "96");
  EXPECT_EQ(linhas("select valor from caixa order by recno"), (QStringList{"100", "100", "100", "100"}));
  EXPECT_EQ(valor("select count(*) from recpag where tipo='3'"), "4");
  EXPECT_EQ(recibo().first(), QStringLiteral("VN-00002-F01D1|2026-12-15|96|DISTRIBUIDOR"));
}

// A card the operator pays in three splits the row at the cent, the last
// instalment taking what the others leave: the instalments (and the fees) add
// up to the row, nothing is left to distribute and nothing over.
TEST_F(VidaDistribuicao, CartaoDivididoNoCentavoComOUltimoComORestante) {
  const struct {
    const char* total;
    double partes[3], taxas[3];
  } casos[] = {{"100,00", {33.33, 33.33, 33.34}, {1.33, 1.33, 1.34}},
               {"200,00", {66.67, 66.67, 66.66}, {2.67, 2.67, 2.66}},
               {"300,00", {100, 100, 100}, {4, 4, 4}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.total);
    BaixaVida b = baixa({QStringLiteral("14")});
    AbreBaixaUnica(b, agora());
    b.ValorPago = QString::fromLatin1(c.total);
    DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
    LinhaDistribuicao l = NovaLinha(d, b, hoje());
    l.Forma = QStringLiteral("CARTAO DIV");
    FormaAlterada(l, "LOJA", p_.rede());
    ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
    ASSERT_EQ(d.Linhas.size(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(d.Linhas[i].Previsto, Currency(c.partes[i])) << i;
      EXPECT_EQ(d.Linhas[i].Real, Currency(c.partes[i])) << i;
      EXPECT_EQ(d.Linhas[i].Taxa, Currency(c.taxas[i])) << i;
    }
    EXPECT_EQ(Restante(d), Currency(0));
  }
}

// A row of a card split keeps the split's fee only as the split made it: moved
// to another form, or paid another amount, it is a row of its own and its fee
// is that form's on what it pays (a share of 100,00 of a 4 % card moved to
// cash kept its 4,00 fee and was stored as 96,00 received in cash).
TEST_F(VidaDistribuicao, LinhaDaDivisaoEditadaTomaATaxaDaFormaEDoValor) {
  const struct {
    const char* caso;
    const char* forma;
    double pago;
    double taxa;
    int linhas;
  } casos[] = {{"outra forma", "DINHEIRO", 100, 0, 3},
               {"outro valor", "CARTAO DIV", 50, 2, 3},
               {"outro cartão", "CARTAO 4", 100, 4, 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    BaixaVida b;
    DistribuicaoVida d = abreUnica(b, "300,00");
    LinhaDistribuicao l = NovaLinha(d, b, hoje());
    l.Forma = QStringLiteral("CARTAO DIV");
    FormaAlterada(l, "LOJA", p_.rede());
    ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
    ASSERT_EQ(d.Linhas.size(), 3);
    LinhaDistribuicao e = d.Linhas[0];
    e.Forma = QString::fromUtf8(c.forma);
    FormaAlterada(e, "LOJA", p_.rede());
    if (e.Conta.isEmpty()) e.Conta = QStringLiteral("CAIXA-01");
    e.Real = c.pago;
    ASSERT_TRUE(GravaLinha(d, 0, e, hoje(), p_.rede()).vazio());
    ASSERT_EQ(d.Linhas.size(), c.linhas);
    EXPECT_EQ(d.Linhas[0].Forma, QString::fromUtf8(c.forma));
    EXPECT_EQ(d.Linhas[0].Real, Currency(c.pago));
    EXPECT_EQ(d.Linhas[0].Taxa, Currency(c.taxa));
  }
}

// A card whose filled days (p1 to p6) are not the count it divides in is
// refused, the row kept as typed: its rows would not add up to the payment
// (four days of a card in three made 133,33 of 100,00 and released the posting)
// or, without days, the row left the grid.
TEST_F(VidaDistribuicao, CartaoComPrazosDiferentesDaDivisaoRecusado) {
  p_.executa("insert into formapag (descricao,clienteconta,dias,administracao,qtdediv,p1,p2,p3,p4,ativo,usarvenda) "
             "values ('CARTAO 4 PRAZOS','BANCO-CARTAO',0,4,3,30,60,90,120,'S','S'),"
             "('CARTAO 2 PRAZOS','BANCO-CARTAO',0,4,3,30,60,0,0,'S','S')");
  const struct {
    const char* forma;
    const char* texto;
  } casos[] = {
      {"CARTAO 4 PRAZOS", "divide o pagamento em 3 parcelas do cartão mas tem 4 prazo(s)"},
      {"CARTAO 2 PRAZOS", "divide o pagamento em 3 parcelas do cartão mas tem 2 prazo(s)"},
      {"CARTAO 3X", "divide o pagamento em 3 parcelas do cartão mas tem 0 prazo(s)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    BaixaVida b;
    DistribuicaoVida d = abreUnica(b, "100,00");
    LinhaDistribuicao l = NovaLinha(d, b, hoje());
    l.Forma = QString::fromLatin1(c.forma);
    FormaAlterada(l, "LOJA", p_.rede());
    const AvisoBaixa a = GravaLinha(d, -1, l, hoje(), p_.rede());
    EXPECT_TRUE(a.Texto.contains(QString::fromUtf8(c.texto))) << a.Texto.toStdString();
    EXPECT_EQ(a.Foco, QStringLiteral("formapagamento"));
    EXPECT_TRUE(d.Linhas.isEmpty());
    EXPECT_EQ(Restante(d), Currency(100));
  }
}

// One instalment distributed from the single panel: its rows replace it, so a
// total below what it is owed now (103,00: 100,00 ten days late) is refused at
// the button and again at the posting, nothing written; a cent short is the
// whole (as the panel settles it), and a discount within the user's right and
// limit lowers what is owed by it.
TEST_F(VidaDistribuicao, TotalAbaixoDoValorAtualizadoRecusado) {
  kvtest::GuardaGlobal maximo(DescontoMaximo, 10.0);
  const struct {
    const char *caso, *pago, *desconto;
    bool direito, recusa;
  } casos[] = {
      {"metade", "50,00", "0,00", false, true},
      {"so o valor sem os encargos", "100,00", "0,00", false, true},
      {"um centavo a menos", "102,99", "0,00", false, false},
      {"o valor atualizado", "103,00", "0,00", false, false},
      {"mais que o valor", "110,00", "0,00", false, false},
      {"com desconto de 3,00 permitido", "97,00", "3,00", true, false},
      {"desconto sem o direito", "97,00", "3,00", false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.direito) kvtest::DireitosDoLogado() << QStringLiteral("vidabaixareceberdesconto");
    BaixaVida b = baixa();
    AbreBaixaUnica(b, agora());
    b.ValorPago = QString::fromLatin1(c.pago);
    b.Desconto = QString::fromLatin1(c.desconto);
    const AvisoBaixa a = TotalDistribuirRecusado(b, p_.rede());
    EXPECT_EQ(a.vazio(), !c.recusa) << a.Texto.toStdString();
    if (c.recusa) {
      EXPECT_TRUE(a.Texto.contains(QStringLiteral("é menor que o valor atualizado da parcela ["))) << a.Texto.toStdString();
      EXPECT_EQ(a.Foco, QStringLiteral("EdValorReal"));
      // Past the button, the posting refuses it too.
      DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
      ASSERT_TRUE(GravaLinha(d, -1, paga(d, b, double(d.Total), double(d.Total)), hoje(), p_.rede()).vazio());
      const QStringList antes = recpag();
      const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
      EXPECT_FALSE(r.Gravada);
      EXPECT_EQ(r.Aviso.Texto, a.Texto);
      EXPECT_EQ(recpag(), antes);
      EXPECT_TRUE(caixa().isEmpty());
    }
    kvtest::DireitosDoLogado().removeAll(QStringLiteral("vidabaixareceberdesconto"));
  }
  EXPECT_TRUE(TotalDistribuirRecusado([&] {
                BaixaVida b = baixa();
                AbreBaixaUnica(b, agora());
                b.ValorPago = QStringLiteral("50,255");
                return b;
              }(), p_.rede())
                  .Texto.contains(QStringLiteral("não é um valor")));
}

TEST_F(VidaDistribuicao, ChecagensDaLinhaRestanteENao) {
  BaixaVida b = baixa({QStringLiteral("14")});
  AbreBaixaUnica(b, agora());
  DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
  struct Caso {
    const char* nome;
    std::function<void(LinhaDistribuicao&)> prepara;
    QString texto;
    QString coluna;
  } casos[] = {
      {"previsto zero", [](LinhaDistribuicao& l) { l.Previsto = 0; }, "Valor Previsto não pode ser <= Zero",
       "VALORPREVISTO"},
      {"sem vencimento", [](LinhaDistribuicao& l) { l.Vencimento = QDate(); }, "não pode ficar em Branco",
       "DATAVENCIMENTO"},
      {"vencimento passado", [](LinhaDistribuicao& l) { l.Vencimento = QDate(2026, 12, 1); },
       "não pode ser menor que a data de hoje", "DATAVENCIMENTO"},
      {"pago sem conta",
       [](LinhaDistribuicao& l) {
         l.Conta.clear();
         l.Pagamento = QDate(2026, 12, 15);
       },
       "é necessário definir a conta", "clienteconta"},
      {"pagamento passado", [](LinhaDistribuicao& l) { l.Pagamento = QDate(2026, 12, 1); },
       "a data de Pagamento não pode ser menor", "DATAPAGAMENTO"},
      {"conta inexistente", [](LinhaDistribuicao& l) { l.Conta = "NAO-EXISTE"; }, "Conta de Depósito não encontrada",
       "clienteconta"},
      {"forma vazia", [](LinhaDistribuicao& l) { l.Forma.clear(); }, "Forma de Pagamento não pode ficar em Branco",
       "formapagamento"},
      {"forma inexistente", [](LinhaDistribuicao& l) { l.Forma = "VALE"; }, "Forma de Pagamento [VALE] não encontrada",
       "formapagamento"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    LinhaDistribuicao l = paga(d, b, 100, 100);
    c.prepara(l);
    const AvisoBaixa a = GravaLinha(d, -1, l, hoje(), p_.rede());
    EXPECT_TRUE(a.Texto.contains(c.texto)) << a.Texto.toStdString();
    EXPECT_EQ(a.Foco, c.coluna);
    EXPECT_TRUE(d.Linhas.isEmpty());
  }
  // A future payment date typed is refused; a paid value above the forecast is the change.
  LinhaDistribuicao l = NovaLinha(d, b, hoje());
  EXPECT_TRUE(DataPagamentoDigitada(SessaoDoPrograma(), l, QStringLiteral("16/12/26"), hoje())
                  .Texto.contains(QStringLiteral("não pode ser maior")));
  EXPECT_FALSE(l.Pagamento.isValid());
  EXPECT_TRUE(DataPagamentoDigitada(SessaoDoPrograma(), l, QStringLiteral("15/12/26"), hoje()).vazio());
  EXPECT_EQ(l.Pagamento, hoje());
  EXPECT_DOUBLE_EQ(double(l.Real), 300.0);
  l.Previsto = 100;
  l.Real = 120;
  EXPECT_EQ(ValorPagoAlterado(l, hoje()).Texto, QStringLiteral(" Troco = 20,00"));
  AjustaPagoAoTeclar(l);
  EXPECT_DOUBLE_EQ(double(l.Real), 100.0);
  // More than the total leaves 0; deleting the only row gives the total back.
  l.Previsto = 500;
  l.Real = 500;
  l.Conta = QStringLiteral("CAIXA-01");
  l.Forma = QStringLiteral("DINHEIRO");
  ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
  EXPECT_DOUBLE_EQ(double(Restante(d)), 0.0);
  ExcluiLinha(d, 0);
  EXPECT_DOUBLE_EQ(double(Restante(d)), 300.0);
  // "NAO" to the posting leaves every table as it was.
  GravaLinha(d, -1, paga(d, b, 300, 300), hoje(), p_.rede());
  const QStringList antes = recpag();
  EXPECT_FALSE(ExecutaDistribuicao(b, d, respostas({"NAO"}), p_.rede()).Gravada);
  EXPECT_EQ(recpag(), antes);
  EXPECT_TRUE(caixa().isEmpty());
}

// The payment date typed in the distribution grid: only the mask left empty
// reopens the row; a day typed with its first place blank is that day, never
// dropped with the row left unpaid; a date typed in part is refused. The due
// date column reads its text the same way.
TEST_F(VidaDistribuicao, DataDePagamentoComPrimeiraCasaEmBrancoELida) {
  struct Caso {
    const char* texto;
    QDate lida;  // invalid: no date
    bool recusa;
  };
  const QDate dia5(2026, 12, 5);
  const Caso casos[] = {
      {"05/12/26", dia5, false},        {" 5/12/26", dia5, false},          {"5/12/26", dia5, false},
      {" 5/12/2026", dia5, false},      {"05/12/99", QDate(1999, 12, 5), false},
      {"  /  /  ", QDate(), false},     {"__/__/__", QDate(), false},       {"", QDate(), false},
      {"  /12/26", QDate(), true},      {" 5/12/2 ", QDate(), true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    LinhaDistribuicao l;
    l.Previsto = 80;
    l.Pagamento = QDate(2026, 12, 1);
    l.ComReal = true;
    l.Real = 50;
    const AvisoBaixa a = DataPagamentoDigitada(SessaoDoPrograma(), l, QString::fromLatin1(c.texto), hoje());
    EXPECT_EQ(l.Pagamento, c.lida);
    EXPECT_DOUBLE_EQ(double(l.Real), c.lida.isValid() ? 50.0 : 0.0);
    EXPECT_EQ(a.Texto == QStringLiteral("Data Invalida !!!"), c.recusa) << a.Texto.toStdString();
    if (!DataNaoDigitada(QString::fromLatin1(c.texto))) EXPECT_EQ(LeDataDistribuicao(QString::fromLatin1(c.texto)), c.lida);
  }
}

TEST_F(VidaDistribuicao, FalhaEmCadaComandoDaDistribuicaoNaoDeixaNada) {
  CartaoPrincipal = QStringLiteral("CARTAO");
  const QStringList antes = recpag();
  for (int k = 1;; ++k) {
    SCOPED_TRACE(k);
    BaixaVida b = baixa({QStringLiteral("14")});
    AbreBaixaUnica(b, agora());
    DistribuicaoVida d = AbreDistribuicao(b, false, hoje());
    GravaLinha(d, -1, paga(d, b, 100, 100, QStringLiteral("CARTAO 4")), hoje(), p_.rede());
    LinhaDistribuicao l2 = NovaLinha(d, b, hoje());
    l2.Vencimento = QDate(2027, 1, 15);
    GravaLinha(d, -1, l2, hoje(), p_.rede());
    int n = 0;
    kv::teste::defineFalhaLancamento(falhaNoComando(n, k));
    const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM"}), p_.rede());
    kv::teste::defineFalhaLancamento({});
    if (n < k) {
      EXPECT_TRUE(r.Gravada);
      EXPECT_GT(k, 4);
      break;
    }
    EXPECT_FALSE(r.Gravada);
    ASSERT_EQ(recpag(), antes);
    ASSERT_TRUE(caixa().isEmpty());
  }
}

// The settlement, the distribution, their receipts, the fine's projection and
// the invoice's printer work in the session they are given: its user in the
// questions, the receipts and the log rows, its workstation on the till rows,
// the instalments and the work tables, its settings table, its rights for the
// discount, whatever user, company, workstation, settings and rights the
// program holds now.
TEST_F(VidaDistribuicao, BaixaDistribuicaoERecibosSeguemASessao) {
  kvtest::DireitosDoLogado() << QStringLiteral("vidabaixareceberdesconto");
  const SessaoPrograma sessao = SessaoDoPrograma();
  const QString log = NomeTabelaLog(agora());
  p_.executa("delete from " + log);
  p_.executa(QStringLiteral("update %1 set Vidaimpressorafatura='FATURA'").arg(sessao.TabelaConfig));
  kvtest::ProgramaAoContrario contrario;
  kvtest::GuardaGlobal configuracao{TabelaConfigMaquina, QStringLiteral("configgrlzz")};
  EXPECT_EQ(ImpressoraFaturaVida(sessao), "FATURA");
  BaixaVida b =
      MontaBaixaVida(sessao, QStringLiteral("MARIA"), {QStringLiteral("11")}, {2, 0.1}, QStringLiteral("ANA(a0)"));
  Variaveis->CbMarca << QStringLiteral("11");
  ASSERT_TRUE(AbreBaixaUnica(b, agora()).vazio());
  b.Desconto = QStringLiteral("1,00");
  EXPECT_FALSE(SaidaDesconto(b, p_.rede()).Texto.contains(QStringLiteral("não tem direito")));
  b.Desconto = QStringLiteral("0,00");
  b.ValorPago = QStringLiteral("103,00");
  b.Forma = QStringLiteral("DINHEIRO");
  ASSERT_EQ(ExecutaBaixa(b, respostas({"SIM", "SIM"}), p_.rede()).Desfecho, DesfechoBaixa::Total);
  EXPECT_TRUE(perguntas_.last().startsWith(QStringLiteral("ANA, Deseja imprimir recibo")));
  EXPECT_EQ(linhas("select concat(anexado,'|',operador) from recpag where recno=11"), QStringList{"a0|ANA(a0)"});
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_TRUE(jobs[0].contains(QStringLiteral("Caixa...:ANA (a0)"))) << jobs[0].toStdString();

  perguntas_.clear();
  BaixaVida u = MontaBaixaVida(sessao, QStringLiteral("MARIA"), {QStringLiteral("14")}, {}, QStringLiteral("ANA(a0)"));
  AbreBaixaUnica(u, agora());
  DistribuicaoVida d = AbreDistribuicao(u, false, hoje());
  LinhaDistribuicao l = paga(d, u, 100, 100);
  EXPECT_TRUE(
      DataPagamentoDigitada(sessao, l, QStringLiteral("16/12/26"), hoje()).Texto.startsWith(QStringLiteral("ANA,")));
  l = paga(d, u, 100, 100);
  ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
  LinhaDistribuicao resto = NovaLinha(d, u, hoje());
  resto.Vencimento = QDate(2027, 1, 15);
  ASSERT_TRUE(GravaLinha(d, -1, resto, hoje(), p_.rede()).vazio());
  EXPECT_EQ(p_.amb.valor("select count(*) from " + p_.amb.bancoTmp() + ".temppagara0"), "2");
  ASSERT_TRUE(ExecutaDistribuicao(u, d, respostas({"SIM"}), p_.rede()).Gravada);
  EXPECT_TRUE(perguntas_.first().startsWith(QStringLiteral("ANA, Deseja distribuir")));
  EXPECT_EQ(linhas("select concat(numerocaixa,'|',operador) from caixa order by recno"),
            (QStringList{"a0|ANA", "a0|ANA"}));

  EXPECT_TRUE(ChecaProjecao(sessao, {0, 0.1}).Texto.startsWith(QStringLiteral("ANA,")));
  EXPECT_TRUE(PerguntaProjecao(sessao).Texto.startsWith(QStringLiteral("ANA,")));
  EXPECT_TRUE(AvisoJurosNaoAlterado(sessao).Texto.startsWith(QStringLiteral("ANA,")));
  EXPECT_EQ(ProjetaMulta(sessao, LeParcelas({QStringLiteral("12")}, p_.rede()), {2, 0.1}, QStringLiteral("ANA(a0)"),
                         QStringLiteral("MARIA"), p_.rede()),
            "");
  NaoProjetouMulta(sessao, QStringLiteral("MARIA"));
  EXPECT_EQ(valor("select count(*) from " + log + " where operacao='Projeção de Multa'"), "2");
  EXPECT_EQ(linhas("select distinct concat(usuario,'|',empresa) from " + log), QStringList{"Ana|LOJA"});
}

// ---------------------------------------------------------------------------
// Rates
// ---------------------------------------------------------------------------

TEST_F(VidaBaixa, TaxasLiberacaoSoQuandoMudamEProjecao) {
  EXPECT_FALSE(TaxaAlterada(QStringLiteral("2,00"), QStringLiteral("2,00")));
  EXPECT_FALSE(TaxaAlterada(QStringLiteral("2,00"), QStringLiteral("2")));
  EXPECT_TRUE(TaxaAlterada(QStringLiteral("2,00"), QStringLiteral("3,50")));
  QStringList pedidos;
  bool libera = false;
  kvtest::GuardaGlobal tema{Variaveis->CorSolida.Color, TColor(0x335577)};
  DefineLiberacaoSupervisor(
      [&](const QString& t, const QString& d, const QString& m, quint8, int cor, double, const QString& detalhe) {
        pedidos << t + u'|' + d + u'|' + m + u'|' + detalhe;
        EXPECT_EQ(cor, 0x335577) << t.toStdString();  // the theme's colour
        return libera;
      });
  EXPECT_FALSE(LiberaTaxa(true, QStringLiteral("2,00"), QStringLiteral("3,5"), QStringLiteral("MARIA"),
                          int(Variaveis->CorSolida.Color)));
  libera = true;
  EXPECT_TRUE(LiberaTaxa(false, QStringLiteral("0,10"), QStringLiteral("0,20"), QStringLiteral("MARIA"),
                         int(Variaveis->CorSolida.Color)));
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(
      pedidos,
      (QStringList{"Liberação de Multa|LiberaJuros||Alteração do % da Multa de [2,00] para [3,50] para Cliente MARIA",
                   "Liberação de Juros|LiberaJuros||Alteração do % de Juros de [0,10] para [0,20] Cliente MARIA"}));
  EXPECT_TRUE(AvisoJurosNaoAlterado(SessaoDoPrograma()).Texto.endsWith(QStringLiteral(", Juros não foi alterado !!!")));

  EXPECT_FALSE(ChecaProjecao(SessaoDoPrograma(), {0, 0.1}).vazio());
  ASSERT_TRUE(ChecaProjecao(SessaoDoPrograma(), {2, 0.1}).vazio());
  // Ten days late: 103,00; not due yet: 102,00; no grace days.
  p_.executa("update cliente set diasjuros=30");
  p_.executa("update recpag set datavencimento='2026-12-22' where recno=12");
  p_.executa("update recpag set valorprevisto=100 where recno=12");
  const QList<ParcelaVida> ps = LeParcelas({QStringLiteral("11"), QStringLiteral("12")}, p_.rede());
  // A failure at the second row leaves the first as it was.
  int n = 0;
  kv::teste::defineFalhaLancamento([&](const QString&) { return ++n == 2 ? 1105 : 0; });
  EXPECT_FALSE(
      ProjetaMulta(SessaoDoPrograma(), ps, {2, 0.1}, QStringLiteral("ANA(a0)"), QStringLiteral("MARIA"), p_.rede())
          .isEmpty());
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(linhas("select valorprevisto from recpag where recno in (11,12) order by recno"),
            (QStringList{"100", "100"}));
  EXPECT_TRUE(
      ProjetaMulta(SessaoDoPrograma(), ps, {2, 0.1}, QStringLiteral("ANA(a0)"), QStringLiteral("MARIA"), p_.rede())
          .isEmpty());
  EXPECT_EQ(linhas("select valorprevisto,operador from recpag where recno in (11,12) order by recno"),
            (QStringList{"103|ANA(a0)", "102|ANA(a0)"}));
}

// ---------------------------------------------------------------------------
// Receipts
// ---------------------------------------------------------------------------

TEST_F(VidaBaixa, RecibosNaImpressoraDeComprovantes) {
  p_.executa("update cliente set limitecredito=500");
  // Full settlement, payment receipt: two copies, then the marks and rows emptied.
  BaixaVida b = baixa();
  AbreBaixaUnica(b, agora());
  b.Forma = QStringLiteral("DINHEIRO");
  ASSERT_EQ(ExecutaBaixa(b, respostas({"SIM", "SIM"}), p_.rede()).Desfecho, DesfechoBaixa::Total);
  QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_EQ(jobs[0], jobs[1]);
  confereGoldenVida(QStringLiteral("vida_recibo_total"), jobs[0]);
  EXPECT_TRUE(recibo().isEmpty());
  EXPECT_TRUE(Variaveis->CbMarca.isEmpty());

  // Extension of one instalment: two copies, the name cut to 35.
  QDir(dir_.filePath(QStringLiteral("recibo"))).removeRecursively();
  const QString longo = QStringLiteral("MARIA DAS GRACAS FERREIRA DE ALBUQUERQUE E SOUZA");
  p_.executa(QStringLiteral("update cliente set fantasia='%1'").arg(longo));
  p_.executa(QStringLiteral("update recpag set cliente='%1'").arg(longo));
  b = baixa({QStringLiteral("12")});
  b.Cliente.Fantasia = longo;
  AbreBaixaUnica(b, agora());
  AceitaProrrogacao(b);
  b.Vencimento = QStringLiteral("05/02/2027");
  ASSERT_EQ(ExecutaBaixa(b, respostas({"SIM"}), p_.rede()).Desfecho, DesfechoBaixa::Prorrogacao);
  jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 2);
  confereGoldenVida(QStringLiteral("vida_recibo_prorrogacao_via1"), jobs[0]);
  confereGoldenVida(QStringLiteral("vida_recibo_prorrogacao_via2"), jobs[1]);
  EXPECT_FALSE(jobs[0].contains(longo));
  EXPECT_TRUE(jobs[0].contains(longo.left(35)));
}

TEST_F(VidaDistribuicao, RecibosDaDistribuicaoParcialEProrrogacao) {
  // 50,00 paid of the 120,00 marked: the partial wording; the 70,00 left is extended.
  BaixaVida b = baixa({QStringLiteral("12"), QStringLiteral("13")});
  DistribuicaoVida d = AbreDistribuicao(b, true, hoje());
  ASSERT_TRUE(GravaLinha(d, -1, paga(d, b, 50, 50), hoje(), p_.rede()).vazio());
  LinhaDistribuicao l = NovaLinha(d, b, hoje());
  l.Pagamento = QDate();
  l.ComReal = false;
  l.Vencimento = QDate(2027, 2, 10);
  l.Forma = QStringLiteral("CREDIARIO");
  l.Conta.clear();
  ASSERT_TRUE(GravaLinha(d, -1, l, hoje(), p_.rede()).vazio());
  const ResultadoDistribuicao r = ExecutaDistribuicao(b, d, respostas({"SIM", "SIM", "SIM"}), p_.rede());
  ASSERT_TRUE(r.Gravada) << r.Aviso.Texto.toStdString();
  const QStringList jobs = trabalhos();
  ASSERT_EQ(jobs.size(), 4);
  confereGoldenVida(QStringLiteral("vida_recibo_distribuicao_parcial"), jobs[0]);
  confereGoldenVida(QStringLiteral("vida_recibo_prorrogacao_distribuida"), jobs[2]);
}

// A receipt that does not reach its printer is told and offered again; the
// settlement stays stored.
TEST_F(VidaBaixa, ReciboQueNaoImprimeEOferecidoDeNovo) {
  kv::impressao::DefineAlvos({{QStringLiteral("RECIBO"), kv::impressao::TipoImpressora::Arquivo,
                               QStringLiteral("/proc/sem/pasta/r.prn"), kv::impressao::FormatoAlvo::Bruto}});
  kv::impressao::DefineIndicePadrao(0);
  BaixaVida b = baixa();
  AbreBaixaUnica(b, agora());
  b.Forma = QStringLiteral("DINHEIRO");
  // More than the forecast, receipt, reprint once, then give up.
  const ResultadoBaixa r = ExecutaBaixa(b, respostas({"SIM", "SIM", "SIM", "NAO"}), p_.rede());
  ASSERT_EQ(r.Desfecho, DesfechoBaixa::Total);
  ASSERT_GE(perguntas_.size(), 4);
  EXPECT_TRUE(perguntas_[2].contains(QStringLiteral("o recibo não foi impresso"))) << perguntas_[2].toStdString();
  EXPECT_TRUE(perguntas_[3].contains(QStringLiteral("Deseja imprimir novamente"))) << perguntas_[3].toStdString();
  EXPECT_EQ(valor("select concat(tipo,'|',valorreal) from recpag where recno=11"), "4|103");
  EXPECT_EQ(caixa().size(), 1);
}

TEST_F(VidaBaixa, TipoDoReciboPeloPapelDoCaixa) {
  EXPECT_EQ(TipoImpressaoRecibo(QStringLiteral(" BEMATECH - MP4200 ")).Tipo, QStringLiteral("Bematech - MP4200TH"));
  EXPECT_EQ(TipoImpressaoRecibo(QStringLiteral(" BEMATECH - MP4200 ")).Tamanho, 7);
  EXPECT_EQ(TipoImpressaoRecibo(QStringLiteral("bematech - mp4200")).Tipo, QStringLiteral("generica"));
  EXPECT_EQ(TipoImpressaoRecibo(QString()).Tamanho, 10);
  // Both kinds print; the amounts keep their cents at any size.
  for (const char* papel : {" BEMATECH - MP4200 ", "BOBINA"}) {
    SCOPED_TRACE(papel);
    CaixaPapel = QString::fromLatin1(papel);
    QDir(dir_.filePath(QStringLiteral("recibo"))).removeRecursively();
    kv::impressao::TelaGravadora::Documentos().clear();
    MontaRecPagTp(SessaoDoPrograma(), QStringLiteral("VN-00001-F01"), QDate(2026, 11, 5), QDate(2026, 12, 5),
                  1234567.891, QStringLiteral("NORMAL"));
    ASSERT_TRUE(ImprimirReciboTotal(
        DadosRecibo{{QStringLiteral("MARIA"), 0, 0}, 0, [] { return Currency(0); }, SessaoDoPrograma()}, 1234567.89,
        respostas({})));
    QStringList saida = trabalhos();
    for (const QStringList& doc : kv::impressao::TelaGravadora::Documentos()) saida << doc;
    const QString tudo = saida.join(u'\n');
    EXPECT_TRUE(tudo.contains(QStringLiteral("Valor Pago : 1.234.567,89"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("1.234.567,89"))) << tudo.toStdString();
    confereGoldenVida(QString::fromLatin1(papel).trimmed().startsWith(QLatin1Char('B')) &&
                              QString::fromLatin1(papel).contains(QLatin1String("MP4200"))
                          ? QStringLiteral("vida_recibo_bematech")
                          : QStringLiteral("vida_recibo_generica"),
                      tudo);
  }
}

}  // namespace
