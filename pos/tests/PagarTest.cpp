// The payment terms of a document: the distributions of the pages (cash,
// pre-dated instalments, card, the client's account), the posting to payables
// and receivables, the detailed payment of a till sale through the terms
// window, and the quotation issued from the payment screen with its note.
#include <gtest/gtest.h>

#include <array>

#include <QApplication>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/gui/F3Sql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/CxGeralPagamentoOrcamento.h"
#include "pos/PagarRegras.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralPagamento.h"
#include "pos/gui/CxGeralPagamentoOrcamentoTela.h"
#include "pos/gui/GrTroco.h"
#include "pos/gui/Pagar.h"
#include "pos/tests/PagamentoTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "reports/DbFastReport.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

QString linhaTexto(const LinhaPagar& l) {
  return QStringList{l.Documento,
                     l.Vencimento.toString("dd/MM/yyyy"),
                     TextoDinheiro(l.Previsto),
                     l.Pagamento.toString("dd/MM/yyyy"),
                     l.Paga() ? TextoDinheiro(l.Real) : QString(),
                     l.Forma,
                     l.Historico}
      .join('|');
}
QStringList textos(const DistribuicaoPagar& d) {
  QStringList r;
  for (const LinhaPagar& l : d.Linhas) r << linhaTexto(l);
  return r;
}
FormaPagar cartao5(const QString& nome) {
  FormaPagar f;
  if (nome.toUpper() != u"VISA") return f;
  f.Existe = true;
  f.Descricao = "VISA";
  f.Administracao = 5;
  f.Dias = 30;
  return f;
}

const QDate kHoje(2027, 1, 10);
// The session of the pure rules: only its user is read (the refusals name him).
SessaoCaixa sessaoDe(const QString& Apelido) {
  SessaoCaixa s;
  s.Login.Apelido = Apelido;
  return s;
}

// The term page with its forms and dates, no down payment.
EntradaPrazo prazoDeTeste() {
  EntradaPrazo e;
  e.FormaParcela = "CREDIARIO";
  e.FormaEntrada = "DINHEIRO";
  e.DataContagem = "10/01/2027";
  e.DataEntrada = "10/01/2027";
  e.Entrada = "0,00";
  return e;
}
// The card page: VISA in three instalments of 30, 60 and 90 days.
EntradaCartao cartaoDeTeste() {
  EntradaCartao e;
  e.Valor = "0,00";
  e.Nome = "VISA";
  e.NumeroCartao = "4111/12-29";
  e.DataContagem = "10/01/2027";
  e.P[1] = "30";
  e.P[2] = "60";
  e.P[3] = "90";
  return e;
}

TEST(PagarRegras, PlanosAPrazo) {
  const SessaoCaixa s = sessaoDe("Ana");
  ComumPagar c;
  c.Cliente = "Maria";
  const EntradaPrazo e = prazoDeTeste();
  struct Caso {
    const char* nome;
    std::function<void(EntradaPrazo&)> prepara;
    QStringList esperado;
  } casos[] = {
      {"serie de 3 a cada 30 dias",
       [](EntradaPrazo& e) {
         e.QtdeParcelas = "3";
         e.Frequencia = "30";
       },
       {"R-F01|09/02/2027|33,33|||CREDIARIO|Pag. Pré, Prestação 01/03 Ref.:R",
        "R-F02|11/03/2027|33,33|||CREDIARIO|Pag. Pré, Prestação 02/03 Ref.:R",
        "R-F03|10/04/2027|33,34|||CREDIARIO|Pag. Pré, Prestação 03/03 Ref.:R"}},
      {"serie com entrada hoje",
       [](EntradaPrazo& e) {
         e.QtdeParcelas = "3";
         e.Frequencia = "30";
         e.Entrada = "10,00";
       },
       {"R-F01|10/01/2027|10,00|10/01/2027|10,00|DINHEIRO|Pag. entrada Ref.:R",
        "R-F02|09/02/2027|30,00|||CREDIARIO|Pag. Pré, Prestação 02/04 Ref.:R",
        "R-F03|11/03/2027|30,00|||CREDIARIO|Pag. Pré, Prestação 03/04 Ref.:R",
        "R-F04|10/04/2027|30,00|||CREDIARIO|Pag. Pré, Prestação 04/04 Ref.:R"}},
      {"mes a mes desde 31 de janeiro",
       [](EntradaPrazo& e) {
         e.QtdeParcelas = "3";
         e.IncrementarMes = true;
         e.DataContagem = "31/01/2027";
       },
       {"R-F01|28/02/2027|33,33|||CREDIARIO|Pag. Pré, Prestação 01/03 Ref.:R",
        "R-F02|31/03/2027|33,33|||CREDIARIO|Pag. Pré, Prestação 02/03 Ref.:R",
        "R-F03|30/04/2027|33,34|||CREDIARIO|Pag. Pré, Prestação 03/03 Ref.:R"}},
      {"dias fixos 30 60 90",
       [](EntradaPrazo& e) {
         e.P[1] = "30";
         e.P[2] = "60";
         e.P[3] = "90";
       },
       {"R-F01|09/02/2027|33,33|||CREDIARIO|Pag. Pré, Prestação 01/03 Ref.:R",
        "R-F02|11/03/2027|33,33|||CREDIARIO|Pag. Pré, Prestação 02/03 Ref.:R",
        "R-F03|10/04/2027|33,34|||CREDIARIO|Pag. Pré, Prestação 03/03 Ref.:R"}},
      {"dias fixos com entrada contam so as parcelas",
       [](EntradaPrazo& e) {
         e.P[1] = "30";
         e.P[2] = "60";
         e.P[3] = "90";
         e.Entrada = "10,00";
       },
       {"R-F01|10/01/2027|10,00|10/01/2027|10,00|DINHEIRO|Pag. à vista entrada Ref.:R",
        "R-F02|09/02/2027|30,00|||CREDIARIO|Pag. Pré, Prestação 02/03 Ref.:R",
        "R-F03|11/03/2027|30,00|||CREDIARIO|Pag. Pré, Prestação 03/03 Ref.:R",
        "R-F04|10/04/2027|30,00|||CREDIARIO|Pag. Pré, Prestação 04/03 Ref.:R"}},
      // Each instalment falls on its own filled day: a blank (or 0) field
      // between others neither makes one due on the start date nor moves the
      // next onto the day before it.
      {"dias fixos com entrada para daqui a uma semana: entrada em aberto",
       [](EntradaPrazo& e) {
         e.P[1] = "30";
         e.P[2] = "60";
         e.Entrada = "10,00";
         e.DataEntrada = "17/01/2027";
       },
       {"R-F01|17/01/2027|10,00|||DINHEIRO|Pag. à vista entrada Ref.:R",
        "R-F02|09/02/2027|45,00|||CREDIARIO|Pag. Pré, Prestação 02/02 Ref.:R",
        "R-F03|11/03/2027|45,00|||CREDIARIO|Pag. Pré, Prestação 03/02 Ref.:R"}},
      {"P1 vazio e P2 30: uma parcela aos 30 dias",
       [](EntradaPrazo& e) { e.P[2] = "30"; },
       {"R-F01|09/02/2027|100,00|||CREDIARIO|Pag. Pré, Prestação 01/01 Ref.:R"}},
      {"30, vazio e 60: parcelas aos 30 e aos 60 dias",
       [](EntradaPrazo& e) {
         e.P[1] = "30";
         e.P[3] = "60";
       },
       {"R-F01|09/02/2027|50,00|||CREDIARIO|Pag. Pré, Prestação 01/02 Ref.:R",
        "R-F02|11/03/2027|50,00|||CREDIARIO|Pag. Pré, Prestação 02/02 Ref.:R"}},
      {"0, 30 e 60 com entrada: parcelas aos 30 e aos 60 dias",
       [](EntradaPrazo& e) {
         e.P[1] = "0";
         e.P[2] = "30";
         e.P[3] = "60";
         e.Entrada = "10,00";
       },
       {"R-F01|10/01/2027|10,00|10/01/2027|10,00|DINHEIRO|Pag. à vista entrada Ref.:R",
        "R-F02|09/02/2027|45,00|||CREDIARIO|Pag. Pré, Prestação 02/02 Ref.:R",
        "R-F03|11/03/2027|45,00|||CREDIARIO|Pag. Pré, Prestação 03/02 Ref.:R"}},
      {"sem parcelas e entrada do total: uma linha paga",
       [](EntradaPrazo& e) { e.Entrada = "100,00"; },
       {"R-F01|10/01/2027|100,00|10/01/2027|100,00|DINHEIRO|Pag. à vista Ref.:R"}},
      {"juros de 3% em 30 dias num mes de 30 dias",
       [](EntradaPrazo& e) {
         e.DataContagem = "01/04/2027";
         e.P[1] = "29";
         e.Juros = "3";
       },
       {"R-F01|30/04/2027|103,00|||CREDIARIO|Pag. Pré, Prestação 01/01 Ref.:R"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    EntradaPrazo x = e;
    k.prepara(x);
    const QDate hoje = k.esperado.first().contains("103,00") ? QDate(2027, 3, 31) : kHoje;
    const DistribuicaoPagar d = DistribuiPrazo(s, x, "R", 100, hoje, c);
    EXPECT_FALSE(d.Recusa.Recusou()) << d.Recusa.Texto.toStdString();
    EXPECT_EQ(textos(d), k.esperado);
    for (const LinhaPagar& l : d.Linhas) EXPECT_EQ(l.Cliente, "Maria");
  }
  // The interest at the cent: 2,5 % a month for 7 days of April on 100,00.
  {
    EntradaPrazo j = e;
    j.DataContagem = "01/04/2027";
    j.P[1] = "6";
    j.Juros = "2,5";
    const DistribuicaoPagar d = DistribuiPrazo(s, j, "R", 100, QDate(2027, 3, 31), c);
    ASSERT_EQ(d.Linhas.size(), 1);
    EXPECT_EQ(d.Linhas[0].Previsto, Currency(100.58)) << double(d.Linhas[0].Previsto);
  }
  // Interest only adds: an instalment already due (the count started in the
  // past) or due today keeps its value, where one 20 days late lost 2 % of it
  // and the rows fell short of the total, which the posting then refused.
  {
    EntradaPrazo j = e;
    j.DataContagem = "01/03/2027";
    j.P[1] = "10";  // 11/03: 20 days before today
    j.P[2] = "30";  // 31/03: today
    j.P[3] = "45";  // 15/04: 15 days ahead
    j.Juros = "3";
    const DistribuicaoPagar d = DistribuiPrazo(s, j, "R", 90, QDate(2027, 3, 31), c);
    EXPECT_EQ(textos(d), (QStringList{"R-F01|11/03/2027|30,00|||CREDIARIO|Pag. Pré, Prestação 01/03 Ref.:R",
                                      "R-F02|31/03/2027|30,00|||CREDIARIO|Pag. Pré, Prestação 02/03 Ref.:R",
                                      "R-F03|15/04/2027|30,45|||CREDIARIO|Pag. Pré, Prestação 03/03 Ref.:R"}));
  }
  // The refusals, in the order of the checks, name their control.
  EntradaPrazo x = e;
  x.FormaParcela.clear();
  EXPECT_EQ(DistribuiPrazo(s, x, "R", 100, kHoje, c).Recusa.Campo, "CbFormaParcela");
  x = e;
  x.Entrada = "120,00";
  EXPECT_EQ(DistribuiPrazo(s, x, "R", 100, kHoje, c).Recusa.Texto,
            "Ana, o valor do primeiro pagamento está maior que o valor Total, verifique.");
  x = e;
  x.Entrada = "10,00";
  x.FormaEntrada.clear();
  EXPECT_EQ(DistribuiPrazo(s, x, "R", 100, kHoje, c).Recusa.Campo, "CbFormaEntrada");
  x = e;
  x.DataEntrada = "32/13/2027";
  EXPECT_EQ(DistribuiPrazo(s, x, "R", 100, kHoje, c).Recusa.Campo, "DataEntrada");
  // A down payment below the total and nothing to spread the rest over: no row
  // takes the whole total as paid.
  x = e;
  x.Entrada = "10,00";
  const DistribuicaoPagar semParcelas = DistribuiPrazo(s, x, "R", 100, kHoje, c);
  EXPECT_EQ(semParcelas.Recusa.Texto, "Ana, o valor da Entrada está menor que o do Total da Compra, e não existe dados "
                                      "em P1,P2,P3... para distribuir o restante, Verifique !!!");
  EXPECT_EQ(semParcelas.Recusa.Campo, "P1");
  EXPECT_TRUE(semParcelas.Linhas.isEmpty());
}

// A count or day field that is no whole number stops the plan by its name: it had
// been read as 0 ("abc" instalments became a cash row, a day field left out) or as
// another number ("1/2" days became 12).
TEST(PagarRegras, ContagensDigitadasQueNaoSaoInteirosSaoRecusadas) {
  const SessaoCaixa s = sessaoDe("Ana");
  const EntradaPrazo e = prazoDeTeste();
  struct Caso {
    std::function<void(EntradaPrazo&)> prepara;
    const char *campo, *texto;
  } casos[] = {
      {[](EntradaPrazo& x) { x.QtdeParcelas = "abc", x.Frequencia = "30"; }, "EdQtdeParcelas",
       "Ana, o campo [Qtde parcelas] não é um número válido !!!"},
      {[](EntradaPrazo& x) { x.QtdeParcelas = "2,5", x.Frequencia = "30"; }, "EdQtdeParcelas",
       "Ana, o campo [Qtde parcelas] não aceita casas decimais !!!"},
      {[](EntradaPrazo& x) { x.QtdeParcelas = "3", x.Frequencia = "1/2"; }, "EdFrequencia",
       "Ana, o campo [Frequência] não é um número válido !!!"},
      {[](EntradaPrazo& x) { x.P[1] = "30", x.P[2] = "6o"; }, "P2", "'6o' não é um número inteiro válido"},
      {[](EntradaPrazo& x) { x.P[1] = "30", x.P[2] = "1.5"; }, "P2", "'1.5' não é um número inteiro válido"},
      // After an empty field, where the plan's instalments never reach it.
      {[](EntradaPrazo& x) { x.P[1] = "30", x.P[3] = "x"; }, "P3", "'x' não é um número inteiro válido"},
  };
  for (const Caso& k : casos) {
    EntradaPrazo x = e;
    k.prepara(x);
    const DistribuicaoPagar d = DistribuiPrazo(s, x, "R", 100, kHoje, {});
    EXPECT_EQ(d.Recusa.Campo, k.campo) << k.texto;
    EXPECT_EQ(d.Recusa.Texto, QString::fromUtf8(k.texto));
  }
  // A negative number of days is a whole number: it counts for no instalment and
  // stops nothing while no instalment reaches its field.
  EntradaPrazo x = e;
  x.P[1] = "30", x.P[2] = "60", x.P[3] = "-5";
  const DistribuicaoPagar negativo = DistribuiPrazo(s, x, "R", 100, kHoje, {});
  EXPECT_FALSE(negativo.Recusa.Recusou()) << negativo.Recusa.Texto.toStdString();
  EXPECT_EQ(negativo.Linhas.size(), 2);
  // The card's day fields alike, the text after an empty field.
  EntradaCartao c = cartaoDeTeste();
  c.P[2].clear();
  c.P[3] = "x";
  const DistribuicaoPagar d = DistribuiCartao(s, c, "R", 100, kHoje, {}, cartao5);
  EXPECT_EQ(d.Recusa.Campo, "CartaoP3");
  EXPECT_EQ(d.Recusa.Texto, "'x' não é um número inteiro válido");
}

TEST(PagarRegras, PlanosNoCartao) {
  const SessaoCaixa s = sessaoDe("Ana");
  const EntradaCartao e = cartaoDeTeste();
  DistribuicaoPagar d = DistribuiCartao(s, e, "R", 100, kHoje, {}, cartao5);
  EXPECT_EQ(textos(d), (QStringList{"R-F01|09/02/2027|31,66|||VISA|Ct Pré Parcela 01/03 Ref.:R",
                                    "R-F02|11/03/2027|31,66|||VISA|Ct Pré Parcela 02/03 Ref.:R",
                                    "R-F03|10/04/2027|31,67|||VISA|Ct Pré Parcela 03/03 Ref.:R"}));
  EXPECT_EQ(d.Linhas[0].NumeroDocumento, "4111/12-29");
  // Each instalment on its own filled day, counted from the card page's start:
  // a blank first field no longer dates one by the term page's start date, nor
  // a blank between two others puts the next on the day before it.
  for (const auto& [p1, p2, p3] : {std::array<const char*, 3>{"", "30", "60"}, {"30", "", "60"}}) {
    SCOPED_TRACE(std::string(p1) + "|" + p2 + "|" + p3);
    EntradaCartao c = e;
    c.P[1] = p1;
    c.P[2] = p2;
    c.P[3] = p3;
    d = DistribuiCartao(s, c, "R", 100, kHoje, {}, cartao5);
    EXPECT_EQ(textos(d), (QStringList{"R-F01|09/02/2027|47,50|||VISA|Ct Pré Parcela 01/02 Ref.:R",
                                      "R-F02|11/03/2027|47,50|||VISA|Ct Pré Parcela 02/02 Ref.:R"}));
  }
  // The whole amount as down payment: one open row net of the fee, due in DIAS.
  EntradaCartao t = e;
  t.Valor = "100,00";
  t.FormaEntrada = "VISA";
  t.Data = "10/01/2027";
  d = DistribuiCartao(s, t, "R", 100, kHoje, {}, cartao5);
  EXPECT_EQ(textos(d), QStringList{"R-F01|09/02/2027|95,00|||VISA|Pg Cartão Ref.:R"});
  // At the cent, cut as the instalments' net: 50,25 less 5 % is 47,73.
  t.Valor = "50,25";
  d = DistribuiCartao(s, t, "R", 50.25, kHoje, {}, cartao5);
  ASSERT_EQ(d.Linhas.size(), 1);
  EXPECT_EQ(d.Linhas[0].Previsto, Currency(47.73)) << double(d.Linhas[0].Previsto);
  // A card not in the register stops the plan: no other card's fee is taken.
  EntradaCartao n = e;
  n.Nome = "ELO";
  d = DistribuiCartao(s, n, "R", 100, kHoje, {}, cartao5);
  EXPECT_TRUE(d.Linhas.isEmpty());
  EXPECT_EQ(d.Recusa.Texto, "Ana, Nome de Cartão Não Encontrado, Por Favor Verifique !!!");
  // A down payment below the total without day fields empties the plan.
  EntradaCartao v = e;
  v.Valor = "20,00";
  v.FormaEntrada = "VISA";
  v.Data = "10/01/2027";
  for (QString& p : v.P) p.clear();
  d = DistribuiCartao(s, v, "R", 100, kHoje, {}, cartao5);
  EXPECT_TRUE(d.Linhas.isEmpty());
  EXPECT_EQ(d.Recusa.Campo, "CartaoP1");
}

TEST(PagarRegras, LinhaAntesDeGravarEDocumentoSeguinte) {
  const SessaoCaixa s = sessaoDe("Ana");
  const auto forma = [](const QString& f) {
    FormaPagar r;
    r.Existe = f == u"VISA";
    r.Administracao = r.Existe ? 4 : 0;
    r.ClienteConta = r.Existe ? "BANCO 1" : "";
    return r;
  };
  const auto conta = [](const QString& c) { return c == u"BANCO 1"; };
  LinhaPagar l;
  l.Forma = "DINHEIRO";
  l.Vencimento = kHoje;
  l.Previsto = 50;
  EXPECT_FALSE(ConfereLinhaPagar(s, l, kHoje, {}, forma, conta).Recusou());
  EXPECT_EQ(l.Pagamento, kHoje);  // cash due today is paid
  EXPECT_EQ(double(l.Real), 50.0);
  LinhaPagar amanha;
  amanha.Forma = "DINHEIRO";
  amanha.Vencimento = kHoje.addDays(1);
  amanha.Previsto = 50;
  EXPECT_FALSE(ConfereLinhaPagar(s, amanha, kHoje, {}, forma, conta).Recusou());
  EXPECT_FALSE(amanha.Paga());
  LinhaPagar v;
  v.Forma = "VISA";
  v.Vencimento = kHoje;
  v.Previsto = 100;
  EXPECT_FALSE(ConfereLinhaPagar(s, v, kHoje, {true, true}, forma, conta).Recusou());
  EXPECT_EQ(double(v.TaxaCartao), 4.0);
  EXPECT_EQ(v.ClienteConta, "BANCO 1");
  // The fee at the cent: 4 % of 33,33 is 1,33 (it was 1,3332).
  LinhaPagar terco = v;
  terco.Previsto = Currency(33.33);
  EXPECT_FALSE(ConfereLinhaPagar(s, terco, kHoje, {true, true}, forma, conta).Recusou());
  EXPECT_EQ(terco.TaxaCartao, Currency(1.33)) << double(terco.TaxaCartao);
  struct Caso {
    std::function<void(LinhaPagar&)> muda;
    const char* campo;
  } casos[] = {{[](LinhaPagar& x) { x.ClienteConta = "CAIXA X"; }, "clienteconta"},
               {[](LinhaPagar& x) { x.Conciliado = "TALVEZ"; }, "conciliado"},
               {[](LinhaPagar& x) { x.Conciliado = "SIM"; }, "datapagamento"},
               {[](LinhaPagar& x) { x.Vencimento = {}; }, "datavencimento"},
               {[](LinhaPagar& x) { x.Previsto = 0; }, "valorprevisto"}};
  for (const Caso& k : casos) {
    LinhaPagar x;
    x.Forma = "CREDIARIO";
    x.Vencimento = kHoje;
    x.Previsto = 10;
    k.muda(x);
    EXPECT_EQ(ConfereLinhaPagar(s, x, kHoje, {}, forma, conta).Campo, k.campo);
  }
  EXPECT_EQ(DocumentoSeguinte("VN-1-F02"), "VN-1-F03");
  EXPECT_EQ(DocumentoSeguinte("VN-1-F09"), "VN-1-F010");
  EXPECT_EQ(DiasAteSegunda(QDate(2027, 1, 9)), 2);   // Saturday
  EXPECT_EQ(DiasAteSegunda(QDate(2027, 1, 10)), 1);  // Sunday
  EXPECT_EQ(DiasAteSegunda(QDate(2027, 1, 11)), 0);
  // The discount in money against the maximum: equal passes, above asks the
  // release; only sales, service orders and orders are held to it.
  DocumentoPagar venda;
  venda.Numero = "VN-00000001/a0";
  venda.Total = 100;
  EXPECT_FALSE(ConfereDescontoPagar(10, venda, 0, 10).PedeLiberacao);
  EXPECT_TRUE(ConfereDescontoPagar(10.01, venda, 0, 10).PedeLiberacao);
  EXPECT_TRUE(ConfereDescontoPagar(6, venda, 5, 10).PedeLiberacao);  // with the items' discount
  // A discount given before is not held against the next one: after 10,00 off
  // (the document at 90,00) the same 10,00, or 9,00, is 10 % of the 100,00 or
  // less; 10,01 is beyond it, also with the items' discount.
  DocumentoPagar descontada = venda;
  descontada.Total = 90;
  descontada.DescontoTotal = 10;
  EXPECT_FALSE(ConfereDescontoPagar(10, descontada, 0, 10).PedeLiberacao);
  EXPECT_DOUBLE_EQ(ConfereDescontoPagar(10, descontada, 0, 10).Percentual, 10);
  EXPECT_FALSE(ConfereDescontoPagar(9, descontada, 0, 10).PedeLiberacao);
  EXPECT_TRUE(ConfereDescontoPagar(10.01, descontada, 0, 10).PedeLiberacao);
  EXPECT_TRUE(ConfereDescontoPagar(6, descontada, 5, 10).PedeLiberacao);
  EXPECT_FALSE(ConfereDescontoPagar(5.5, descontada, 5, 10).PedeLiberacao);
  DocumentoPagar compra = venda;
  compra.Numero = "CP-00000001/a0";
  EXPECT_FALSE(ConfereDescontoPagar(50, compra, 0, 10).PedeLiberacao);
  EXPECT_EQ(NumeroAnunciadoOrcamento("OR-00012345/a0", "MINAS GERAIS"), "OR-0012345/a0");
  EXPECT_EQ(NumeroAnunciadoOrcamento("OR-00012345/a0", "SÃO PAULO"), "OR-00012345/a0");
}

class PagarTest : public PagamentoTeste {
protected:
  // A till sale of two items of 10,00 whose payment's results centre, plan and
  // account are the session's.
  ArgumentosPagamento vendaDeVinteComContasDaSessao() {
    produto("10", 5);
    vende("10", 2);
    ArgumentosPagamento a = argumentos();
    a.Sessao.Config.VendaCustoPrincipal = "VENDAS";
    a.Sessao.Config.VendaCustoSecundario = "BALCAO";
    a.Sessao.Config.VendaContaCliente = "BANCO 1";
    return a;
  }
  void roteiroEstornadaDuranteOsPrazos(DuasEstacoes& e);
  void SetUp() override {
    PagamentoTeste::SetUp();
    InstalaTelasPagamento();
    p.executa("delete from os");
    p.executa("delete from osdet");
    p.executa("delete from cliente");
    p.executa("delete from fornec");
    p.executa("delete from conta");
    p.executa("insert into cliente (fantasia,codigo) values ('CONSUMIDOR','1'),('Maria D''Ávila','2')");
    p.executa("insert into fornec (fantasia) values ('Atacado Sul')");
    p.executa("insert into conta (clienteconta,tipo,ativa,ativavendas) values ('BANCO 1','C','S','S')");
    // The sales' result centre and its plan, as the shop's settings name them.
    p.executa("delete from prisec");
    p.executa("insert into prisec (principal,secundario) values ('VENDAS','BALCAO')");
    p.executa("update formapag set administracao=2.5 where descricao='CREDIARIO'");
    p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('DINHEIRO','S','S',0,0)");
  }
  void TearDown() override {
    kv::teste::defineFalhaLancamento({});
    DefineAberturaPagamento({});
    DefineAberturaNotaPaulista({});
    PagamentoTeste::TearDown();
  }
  bool limpou_ = false;
  // Maria's credit limit of 1000,00, charged by the CREDIARIO form.
  void limiteDeMil() {
    p.executa("update cliente set LimiteCredito=1000 where fantasia='Maria D''Ávila'");
    p.executa("update formapag set DebitarLimiteCreditoCliente='S' where descricao='CREDIARIO'");
  }
  // The posting's refusal (empty when it went through).
  QString recusaDoLancamento(const LancamentoPagar& l, const QList<LinhaPagar>& linhas) {
    try {
      LancaPagamentos(sessao, l, linhas);
    } catch (const ERecusaLancamento& x) {
      return x.mensagem();
    }
    return QString();
  }
  LancamentoPagar lancamento(const QString& numero, ModoPagar modo, PaginaPagar pagina, double total) {
    LancamentoPagar l;
    l.Modo = modo;
    l.Pagina = pagina;
    l.Documento.Existe = true;
    l.Documento.Numero = numero;
    l.Documento.Empresa = "LOJA";
    l.Documento.Total = total;
    l.Documento.Tipo = modo == ModoPagar::Pagamentos ? "2" : "1";
    l.Empresa = "LOJA";
    l.Maquina = "a0";
    l.Vendedor = "José";
    l.Parte = modo == ModoPagar::Pagamentos ? "Atacado Sul" : "Maria D'Ávila";
    l.Usuario = "Ana";
    l.Emissao = QDate(2026, 12, 14);
    return l;
  }
  LinhaPagar linha(const QString& doc, double valor, const QString& forma, bool paga, const QString& parte) {
    LinhaPagar l;
    l.Cliente = parte;
    l.Documento = doc;
    l.Vencimento = QDate(2026, 12, 14).addDays(paga ? 0 : 30);
    if (paga) l.Pagamento = l.Vencimento;
    l.Previsto = valor;
    l.Real = paga ? valor : 0;
    l.Forma = forma;
    l.ClienteConta = "BANCO 1";
    l.Historico = "Ref.: 'aspas'";
    return l;
  }
  QStringList recpag() const {
    return linhas("select Documento,Tipo,concat(cast(ValorPrevisto as double)),concat(cast(valororiginal as double)),"
                  "coalesce(concat(cast(ValorReal as double)),'null'),cliente,Historico from recpag order by recno");
  }
  QStringList caixaPagar() const {
    return linhas("select Documento,FormaPagamento,concat(cast(Valor as double)),NumeroDocumento,cliente,vendedor "
                  "from caixa order by recno");
  }
  // The window's opening over a sale of the shop's of the given total, stored here.
  // The window's discount of 30 on the 300 of Numero in Tabela, read under
  // Empresa and stored after Outra ran at workstation "12": the refusal told.
  QString descontoDepoisDe(DuasEstacoes& e, const QString& Tabela, const QString& Empresa, const QString& Numero,
                           const QString& Outra) {
    DocumentoPagar d = LeDocumentoPagar(sessao, Tabela, Empresa, Numero);
    EXPECT_TRUE(d.Existe);
    const Currency lido = d.Total;
    AplicaDescontoPagar(d, 30, 300);
    if (!Outra.isEmpty()) e.B.executa(Outra);
    return GravaTotaisDocumento(sessao, d, lido).Texto;
  }
  AberturaPagar aberturaDaVenda(const QString& Numero, const QString& Parte, const QString& Total) {
    p.executa("insert into venda (Numero,Empresa,Cliente,Tipo,Total,DescontoTotal,Data) values ('" + Numero +
              "','LOJA','" + QString(Parte).replace("'", "''") + "','1'," + Total + ",0,'2026-12-14')");
    AberturaPagar a;
    a.Tabela = "venda";
    a.Empresa = "LOJA";
    a.Numero = Numero;
    a.CustoPrincipal = "VENDAS";
    a.CustoSecundario = "BALCAO";
    a.Conta = "BANCO 1";
    a.Forma = "DINHEIRO";
    a.Parte = Parte;
    a.Vendedor = "José";
    a.Emissao = QDate(2026, 12, 14);
    a.Maquina = "a0";
    a.Sessao = sessao;
    return a;
  }
};

// The window's field Campo given the focus with its text selected, as a clerk
// comes to it to type over it.
Acao digitaEm(QLineEdit* TPagamentoVenda::*Campo) {
  return comoJanela<TPagamentoVenda>([Campo](TPagamentoVenda* j) {
    (j->*Campo)->setFocus();
    (j->*Campo)->selectAll();
  });
}

// The form's fee comes off each receivable at the cent, a half cent above:
// 100,00 in 33,33, 33,33 and 33,34 at 2,5 % are 32,50, 32,50 and 32,51 (and the
// instalment paid now received at 32,50), where 32,4968 and 32,5065 were owed.
TEST_F(PagarTest, TaxaDaFormaSaiDaParcelaNoCentavo) {
  const QString m = "Maria D'Ávila";
  LancaPagamentos(sessao, lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, 100),
                  {linha("VN-7-F01", 33.33, "CREDIARIO", true, m), linha("VN-7-F02", 33.33, "CREDIARIO", false, m),
                   linha("VN-7-F03", 33.34, "CREDIARIO", false, m)});
  EXPECT_EQ(linhas("select concat(Documento,' ',cast(ValorPrevisto as double),' ',coalesce(cast(ValorReal as "
                   "double),'-'),' ',cast(valororiginal as double)) from recpag order by recno"),
            (QStringList{"VN-7-F01 32.5 32.5 33.33", "VN-7-F02 32.5 - 33.33", "VN-7-F03 32.51 - 33.34"}));
}

// With the card fee posted as a payable, a row's fee and its receivable's net
// add up to the amount typed, also at a half cent: 10,20 at 2,5 % is a fee of
// 0,26 and a net of 9,94 (and a paid row received at 9,94), where 9,95 was owed.
TEST_F(PagarTest, TaxaLancadaEOLiquidoDaLinhaSomamOValorDigitado) {
  const QString m = "Maria D'Ávila";
  const auto forma = [this](const QString& f) { return LeFormaPagar(sessao, f, "LOJA"); };
  const auto conta = [](const QString&) { return true; };
  OpcoesLinhaPagar o;
  o.CartaoPrincipal = true;
  const struct {
    double valor, taxa;
    bool paga;
    QString esperado;  // fee, net, net received
  } casos[] = {
      {10.20, 2.5, false, "0.26 9.94 -"}, {10.20, 2.5, true, "0.26 9.94 9.94"}, {0.30, 5, false, "0.02 0.28 -"},
      {0.90, 5, true, "0.05 0.85 0.85"},  {7.00, 3.5, false, "0.25 6.75 -"},    {33.33, 4, false, "1.33 32 -"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(QString("%1 a %2 %").arg(c.valor).arg(c.taxa).toStdString());
    p.executa("update formapag set administracao=" + QString::number(c.taxa) + " where descricao='CREDIARIO'");
    const QString doc = "VN-7-F0" + QString::number(++n);
    LinhaPagar l = linha(doc, c.valor, "CREDIARIO", c.paga, m);
    ASSERT_FALSE(ConfereLinhaPagar(sessao, l, QDate(2026, 12, 14), o, forma, conta).Recusou());
    LancaPagamentos(sessao, lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, c.valor), {l});
    EXPECT_EQ(linhas("select concat(cast(t.ValorPrevisto as double),' ',cast(r.ValorPrevisto as double),' ',"
                     "coalesce(cast(r.ValorReal as double),'-')) from recpag t join recpag r on r.Documento=t.Documento "
                     "and r.Tipo in ('2','4') where t.Tipo='3' and t.Documento='" + doc + "'"),
              QStringList{c.esperado});
  }
}

// Receiving from a customer whose trade name another shop's customer bears too
// (FILIAL's, entered first), with the customer's usual form kept up to date:
// only the customer of the posting's company takes the form, where every
// customer of the name did.
TEST_F(PagarTest, FormaUsualSoDoClienteDaEmpresaDoLancamento) {
  p.executa("insert into cliente (fantasia,formapagamento,empresa) values ('Duplo','DINHEIRO','FILIAL'),"
            "('Duplo','DINHEIRO','LOJA')");
  sessao.Config.atualizarformapagcliente = true;
  LancamentoPagar l = lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, 100);
  l.Parte = "Duplo";
  LancaPagamentos(sessao, l, {linha("VN-7-F01", 100, "CREDIARIO", false, "Duplo")});
  EXPECT_EQ(linhas("select concat(empresa,':',formapagamento) from cliente where fantasia='Duplo' order by recno"),
            (QStringList{"FILIAL:DINHEIRO", "LOJA:CREDIARIO"}));
}

// A customer and a supplier whose names another shop's party bears too
// (FILIAL's, entered first): the payments window offers the terms, form and
// limit of the party of the posting's company, where it offered FILIAL's; a
// name only FILIAL's party bears still gives hers.
TEST_F(PagarTest, ParteDaEmpresaDoLancamento) {
  p.executa("insert into cliente (fantasia,diaspagar1,formapagamento,limitecredito,empresa) values "
            "('Duplo','90','CHEQUE',9000,'FILIAL'),('Duplo','30','CREDIARIO',500,'LOJA'),"
            "('Só Filial','60','CHEQUE',700,'FILIAL')");
  p.executa("insert into fornec (fantasia,diaspagar1,empresa) values ('Duplo','90','FILIAL'),('Duplo','28','LOJA')");
  const struct {
    ModoPagar modo;
    const char *parte, *dias, *forma;
    double limite;
  } casos[] = {{ModoPagar::Recebimentos, "Duplo", "30", "CREDIARIO", 500},
               {ModoPagar::Pagamentos, "Duplo", "28", "", 0},
               {ModoPagar::Recebimentos, "Só Filial", "60", "CHEQUE", 700}};
  for (const auto& c : casos) {
    const PartePagar parte = LeParte(sessao, c.modo, QString::fromUtf8(c.parte), "LOJA");
    SCOPED_TRACE(c.parte);
    EXPECT_TRUE(parte.Existe);
    EXPECT_EQ(parte.Dias[1], c.dias);
    EXPECT_EQ(parte.Forma, c.forma);
    EXPECT_EQ(double(parte.Limite), c.limite);
  }
}

TEST_F(PagarTest, LancamentoDeCadaModoEPagina) {
  const QString m = "Maria D'Ávila";
  // Three open instalments of a sale: receivables and till movements; the
  // form's fee comes off the receivable and the original value is kept.
  LancaPagamentos(sessao, lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, 300),
                  {linha("VN-7-F01", 100, "CREDIARIO", false, m), linha("VN-7-F02", 100, "CARTAO", false, m),
                   linha("VN-7-F03", 100, "SEM CADASTRO", false, m)});
  EXPECT_EQ(recpag(), (QStringList{"VN-7-F01|2|97.5|100|null|" + m + "|Ref.: 'aspas'",
                                   "VN-7-F02|2|100|100|null|" + m + "|Ref.: 'aspas'",
                                   "VN-7-F03|2|100|100|null|" + m + "|Ref.: 'aspas'"}));
  EXPECT_EQ(caixaPagar(), (QStringList{"VN-7-F01|CREDIARIO|100|PRODUTO|" + m + "|José",
                                       "VN-7-F02|CARTAO|100|PRODUTO|" + m + "|José",
                                       "VN-7-F03|SEM CADASTRO|100|PRODUTO|" + m + "|José"}));
  p.executa("delete from recpag");
  p.executa("delete from caixa");
  // The card page keeps the value its plan computed.
  LancaPagamentos(sessao, lancamento("VN-8", ModoPagar::Recebimentos, PaginaPagar::Cartao, 100),
                  {linha("VN-8-F01", 100, "CREDIARIO", false, m)});
  // Cash paid: received; a quotation: type 0 and no till movement; a purchase:
  // payables (paid and open) and no till movement.
  LancaPagamentos(sessao, lancamento("VN-9", ModoPagar::Recebimentos, PaginaPagar::AVista, 50),
                  {linha("VN-9-F01", 50, "DINHEIRO", true, m)});
  LancaPagamentos(sessao, lancamento("OR-3", ModoPagar::Recebimentos, PaginaPagar::AVista, 50),
                  {linha("OR-3-F01", 50, "DINHEIRO", true, m)});
  LancaPagamentos(sessao, lancamento("CP-4", ModoPagar::Pagamentos, PaginaPagar::APrazo, 80),
                  {linha("CP-4-F01", 30, "DINHEIRO", true, "Atacado Sul"),
                   linha("CP-4-F02", 50, "CREDIARIO", false, "Atacado Sul")});
  EXPECT_EQ(recpag(), (QStringList{"VN-8-F01|2|100|100|null|" + m + "|Ref.: 'aspas'",
                                   "VN-9-F01|4|50|50|50|" + m + "|Ref.: 'aspas'",
                                   "OR-3-F01|0|50|50|50|" + m + "|Ref.: 'aspas'",
                                   "CP-4-F01|3|30|30|30|Atacado Sul|Ref.: 'aspas'",
                                   "CP-4-F02|1|50|50|null|Atacado Sul|Ref.: 'aspas'"}));
  EXPECT_EQ(caixaPagar(), (QStringList{"VN-8-F01|CREDIARIO|100|PRODUTO|" + m + "|José",
                                       "VN-9-F01|DINHEIRO|50|PRODUTO|" + m + "|José"}));
  // The client account: one open row of the balance plus the amount. The open
  // rows of the company's account go into it, so 60 is not owed twice; a row
  // received and one of another company stay.
  p.executa("delete from recpag");
  p.executa("delete from caixa");
  p.executa("insert into recpag (Empresa,cliente,Documento,Tipo,ValorPrevisto,ValorReal,Historico) values "
            "('LOJA','Maria D''Ávila','C.CLIENTE','2',25,null,'antes'),('LOJA','Maria D''Ávila','C.CLIENTE','2',35,0,"
            "'antes'),('LOJA','Maria D''Ávila','C.CLIENTE','2',20,20,'pago'),('FILIAL','Maria D''Ávila','C.CLIENTE',"
            "'2',30,null,'filial')");
  // One of them apportioned in the accounts screen goes with its shares.
  p.executa("update recpag set tipolancamento='DISTRIBUIDOR',documentoauxiliar='RTA-00001/a0' where valorprevisto=25");
  p.executa("insert into recpag (Empresa,cliente,Documento,Tipo,ValorPrevisto,ValorReal,Historico,tipolancamento,"
            "documentoauxiliar) values ('LOJA','Maria D''Ávila','RTA-00001/a0-001/002','4',15,15,'parte','DISTRIBUIDO',"
            "'RTA-00001/a0'),('FILIAL','Maria D''Ávila','RTA-00001/a0-002/002','4',10,10,'parte','DISTRIBUIDO',"
            "'RTA-00001/a0')");
  // The balance shown is the one the posting takes in: that company's.
  EXPECT_EQ(SaldoContaCliente(sessao, m, "LOJA"), Currency(60));
  LancamentoPagar cc = lancamento("VN-10", ModoPagar::Recebimentos, PaginaPagar::ContaCliente, 40);
  cc.SaldoConta = 60;
  LinhaPagar conta = linha("C.CLIENTE", 40, "CREDIARIO", false, m);
  LancaPagamentos(sessao, cc, {conta, linha("X", 1, "CREDIARIO", false, m)});
  EXPECT_EQ(recpag(), (QStringList{"C.CLIENTE|2|20||20|" + m + "|pago", "C.CLIENTE|2|30||null|" + m + "|filial",
                                   "C.CLIENTE|2|100|100|null|" + m + "|Ref.: 'aspas'"}));
  EXPECT_EQ(caixaPagar().size(), 1);
}

TEST_F(PagarTest, ConferenciasAntesDeGravarEFalhaNaoDeixaNada) {
  const QString m = "Maria D'Ávila";
  const LancamentoPagar l = lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, 100);
  // One cent below the total is refused; one cent above is accepted.
  RecusaPagar r = ConfereLancamentoPagar(sessao, l, {linha("VN-7-F01", 99.99, "CREDIARIO", false, m)}, "100,00");
  EXPECT_EQ(r.Texto, "Ana O valor a ser distribuído para contas a pagar/receber é =99,99 e está menor do que o valor "
                     "total da nota que é = 100,00. Verifique !!!");
  EXPECT_FALSE(ConfereLancamentoPagar(sessao, l, {linha("VN-7-F01", 100.01, "CREDIARIO", false, m)}, "100,00").Recusou());
  // A paid row needs its account; the party must be a client.
  LinhaPagar semConta = linha("VN-7-F01", 100, "DINHEIRO", true, m);
  semConta.ClienteConta.clear();
  r = ConfereLancamentoPagar(sessao, l, {semConta}, "100,00");
  EXPECT_EQ(r.Campo, "clienteconta");
  EXPECT_EQ(r.Linha, 0);
  r = ConfereLancamentoPagar(sessao, l, {linha("VN-7-F01", 100, "CREDIARIO", false, "Ninguém")}, "100,00");
  EXPECT_EQ(r.Texto, "Ana, O Cliente [Ninguém] não foi encontrado no cadastro de Clientes nem Cliente Potencial, "
                     "operação abortada.");
  const LancamentoPagar compra = lancamento("CP-1", ModoPagar::Pagamentos, PaginaPagar::APrazo, 100);
  EXPECT_EQ(ConfereLancamentoPagar(sessao, compra, {linha("CP-1-F01", 100, "CREDIARIO", false, "Outro")}, "100,00").Tipo,
            "ERRO");
  // A client with a limit of 1000,00 all available: posting 1000,00 open needs
  // the release (equal counts as exceeding), 999,99 does not.
  p.executa("update cliente set LimiteCredito=1000 where fantasia='Maria D''Ávila'");
  QStringList liberacoes;
  // The right and the detail the release's log writes (no text preset).
  DefineLiberacaoSupervisorSessao([&](const SessaoCaixa*, const QString&, const QString& Direito, const QString& Previo,
                                      quint8, int, double, const QString& Texto) {
    EXPECT_EQ(Previo, QString());
    liberacoes << Direito + u'|' + Texto;
    return false;
  });
  for (const double total : {1000.0, 999.99}) {
    LancamentoPagar limite = lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, total);
    limite.LimiteConta = 1000;
    r = ConfereLancamentoPagar(sessao, limite, {linha("VN-7-F01", total, "CREDIARIO", false, m)}, "");
    EXPECT_EQ(r.Recusou(), total == 1000.0) << total;
  }
  DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao{});
  EXPECT_EQ(liberacoes, QStringList{"caixaliberalimite|Liberação de Limite estourado para Cliente " + m +
                                    ", Valor Total das Compras :1000,00"});
  EXPECT_TRUE(p.roteiro.textos().last().startsWith("Ana, a soma do(s) Pagamento(s) [1000,00] estoura o limite de "
                                                   "crédito disponível [1000,00]"));
  // A failure at any statement leaves nothing of the posting.
  for (int falhaEm = 1; falhaEm <= 4; ++falhaEm) {
    SCOPED_TRACE(falhaEm);
    int n = 0;
    kv::teste::defineFalhaLancamento([&](const QString&) { return ++n == falhaEm ? 1146 : 0; });
    EXPECT_ANY_THROW(LancaPagamentos(sessao, l, {linha("VN-7-F01", 50, "CREDIARIO", false, m),
                                         linha("VN-7-F02", 50, "CREDIARIO", false, m)}));
    kv::teste::defineFalhaLancamento({});
    EXPECT_EQ(valor("select count(*) from recpag"), "0");
    EXPECT_EQ(valor("select count(*) from caixa"), "0");
  }
}

// The till's accounts leave out investments: a kind of two letters holding
// "I" ("IC", stored before the register refused it) is one, where it was listed
// and taken as a common account; a confidential one ("CS") stays, as "S" does.
TEST_F(PagarTest, ContaDeTipoDuasLetrasComInvestimentoForaDoCaixa) {
  p.executa("insert into conta (clienteconta,tipo,ativa,ativavendas) values ('APLICA','IC','S','S'),"
            "('APLICB','ci','S','S'),('GUARDA','CS','S','S'),('RESERVA','S','S','S')");
  EXPECT_EQ(ListaContasCorrentes(sessao), (QStringList{"BANCO 1", "GUARDA", "RESERVA"}));
  const struct {
    const char* conta;
    bool valida;
  } casos[] = {{"APLICA", false}, {"APLICB", false}, {"GUARDA", true}, {"RESERVA", true}, {"BANCO 1", true}};
  for (const auto& c : casos) EXPECT_EQ(ContaCorrenteValida(sessao, QString::fromLatin1(c.conta)), c.valida) << c.conta;
}

// The rows' result centre and plan of accounts are ones the window's lists
// offer for the side, read again inside the posting: a centre typed that no
// register holds, one of expenses on a receipt, or a plan neither of the
// centre's (when it has plans of its own) nor of the side's (when it has
// none) refuses the posting with nothing written.
TEST_F(PagarTest, CentroEPlanoForaDasListasRecusados) {
  const QString m = "Maria D'Ávila";
  p.executa("insert into ccustop (descricao,tipox) values ('LIVRE',null)");
  const struct {
    const char* Principal;
    const char* Secundario;
    const char* Recusa;  // nullptr: posted
  } casos[] = {
      {"VENDAS", "BALCAO", nullptr},
      {"", "", nullptr},
      {"LIVRE", "SERVICOS PRESTADOS", nullptr},
      {"VENDAS", "VENDA DE PRODUTOS",
       "Ana, o plano de contas [VENDA DE PRODUTOS] não está na lista de planos de contas: nada foi gravado !!!"},
      {"VENDAX", "", "Ana, o centro de resultado [VENDAX] não está na lista de centros de resultado: nada foi gravado !!!"},
      {"DESPESAS", "", "Ana, o centro de resultado [DESPESAS] não está na lista de centros de resultado: nada foi gravado !!!"},
      {"VENDAS", "ALUGUEL", "Ana, o plano de contas [ALUGUEL] não está na lista de planos de contas: nada foi gravado !!!"},
      {"VENDAS", "BALCÃO X", "Ana, o plano de contas [BALCÃO X] não está na lista de planos de contas: nada foi gravado !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.Principal) + "/" + c.Secundario);
    p.executa("delete from recpag");
    p.executa("delete from caixa");
    LinhaPagar l = linha("VN-7-F01", 100, "CREDIARIO", false, m);
    l.CustoPrincipal = QString::fromUtf8(c.Principal);
    l.CustoSecundario = QString::fromUtf8(c.Secundario);
    const LancamentoPagar lanc = lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, 100);
    if (!c.Recusa) {
      LancaPagamentos(sessao, lanc, {l});
      EXPECT_EQ(valor("select concat(custoprincipal,'|',custosecundario) from recpag"),
                QString::fromUtf8(c.Principal) + u'|' + QString::fromUtf8(c.Secundario));
      continue;
    }
    try {
      LancaPagamentos(sessao, lanc, {l});
      ADD_FAILURE() << "lançado";
    } catch (const ERecusaLancamento& e) {
      EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.Recusa));
    }
    EXPECT_EQ(valor("select count(*) from recpag"), "0");
    EXPECT_EQ(valor("select count(*) from caixa"), "0");
  }
  // A payment's lists are the other side's: a revenue centre is refused there.
  p.executa("delete from recpag");
  LinhaPagar compra = linha("CP-4-F01", 80, "CREDIARIO", false, "Atacado Sul");
  compra.CustoPrincipal = "VENDAS";
  EXPECT_THROW(LancaPagamentos(sessao, lancamento("CP-4", ModoPagar::Pagamentos, PaginaPagar::APrazo, 80), {compra}),
               ERecusaLancamento);
  compra.CustoPrincipal = "COMPRAS";
  compra.CustoSecundario = "FRETE";
  LancaPagamentos(sessao, lancamento("CP-4", ModoPagar::Pagamentos, PaginaPagar::APrazo, 80), {compra});
  EXPECT_EQ(valor("select count(*) from recpag"), "1");
}

// Two workstations posting terms for one client whose limit is 1000,00: "a0"
// checked its 600,00 against the 1000,00 available while "12" was posting its
// own 600,00 (the client's row locked, the receivable written, not yet
// committed). "a0"'s posting waits for "12", finds 400,00 left and is refused
// with nothing written; checked again, the supervisor releases it and it goes.
TEST_F(PagarTest, LimiteConferidoDeNovoNoLancamentoDosPrazos) {
  const QString m = "Maria D'Ávila";
  limiteDeMil();
  LancamentoPagar l = lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, 600);
  l.LimiteConta = 1000;
  const QList<LinhaPagar> prazo{linha("VN-7-F01", 600, "CREDIARIO", false, m)};
  ASSERT_FALSE(ConfereLancamentoPagar(sessao, l, prazo, "600,00", &l.LimiteLiberado).Recusou());
  EXPECT_FALSE(l.LimiteLiberado);
  DuasEstacoes e(p.amb);
  QString recusa;
  e.B.duranteTransacao({"select recno from cliente where fantasia='Maria D''Ávila' for update",
                        "insert into recpag (documento,empresa,cliente,tipo,formapagamento,datavencimento,"
                        "valorprevisto) values ('VN-1/12-F01','LOJA','Maria D''Ávila','2','CREDIARIO','2027-01-13',"
                        "600)"},
                       [&] { recusa = recusaDoLancamento(l, prazo); });
  EXPECT_EQ(recusa,
            "Ana, o crédito disponível do cliente [Maria D'Ávila] mudou para [400,00]: a soma do(s) "
            "Pagamento(s) [600,00] estoura o limite de crédito e os pagamentos não foram gravados. Tecle F8 de "
            "novo para pedir a Senha de Liberação !!!");
  EXPECT_EQ(linhas("select documento from recpag"), QStringList{"VN-1/12-F01"});
  EXPECT_EQ(valor("select count(*) from caixa"), "0");
  DefineLiberacaoSupervisorSessao([](const SessaoCaixa*, const QString&, const QString&, const QString&, quint8, int,
                                     double, const QString&) { return true; });
  EXPECT_FALSE(ConfereLancamentoPagar(sessao, l, prazo, "600,00", &l.LimiteLiberado).Recusou());
  DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao{});
  EXPECT_TRUE(l.LimiteLiberado);
  LancaPagamentos(sessao, l, prazo);
  EXPECT_EQ(linhas("select documento from recpag order by recno"), (QStringList{"VN-1/12-F01", "VN-7-F01"}));
}

// The opener's own refusal reads the entries as stored (as the organizer's
// activity does) before the client's credit is read: "12" is posting 600,00 on
// the client's credit when "a0" posts its 600,00 over a limit of 1000,00; "a0"
// waits for "12" and is refused on the 400,00 left, where it read the credit
// from the snapshot its opener's read took before "12" committed, and both
// went through.
TEST_F(PagarTest, LimiteConferidoDepoisDaRecusaDoChamadorLerOsLancamentos) {
  const QString m = "Maria D'Ávila";
  limiteDeMil();
  LancamentoPagar l = lancamento("AT-00000009/a0", ModoPagar::Recebimentos, PaginaPagar::APrazo, 600);
  l.LimiteConta = 1000;
  l.RecusaAoLancar = [](TZConnection* Rede) {
    TZQuery q(Rede);
    q.SQL.SetText("select count(*) from recpag where documento like 'AT-00000009/a0%'");
    q.Open();
    return q.Fields(0)->AsInteger() > 0 ? QStringLiteral("Ana, o atendimento já tem pagamentos") : QString();
  };
  const QList<LinhaPagar> prazo{linha("AT-00000009/a0-1", 600, "CREDIARIO", false, m)};
  ASSERT_FALSE(ConfereLancamentoPagar(sessao, l, prazo, "600,00", &l.LimiteLiberado).Recusou());
  DuasEstacoes e(p.amb);
  for (const bool cabecalho : {false, true}) {
    SCOPED_TRACE(cabecalho ? "com cabeçalho" : "sem cabeçalho");
    p.executa("delete from recpag");
    p.executa("delete from venda");
    if (cabecalho)
      p.executa("insert into venda (numero,empresa,cliente,total) values ('AT-00000009/a0','LOJA','Maria "
                "D''Ávila',600)");
    l.Documento.Existe = cabecalho;
    l.Documento.Tabela = "venda";
    QString recusa;
    e.B.duranteTransacao({"select recno from cliente where fantasia='Maria D''Ávila' for update",
                          "insert into recpag (documento,empresa,cliente,tipo,formapagamento,datavencimento,"
                          "valorprevisto) values ('VN-1/12-F01','LOJA','Maria D''Ávila','2','CREDIARIO',"
                          "'2027-01-13',600)"},
                         [&] { recusa = recusaDoLancamento(l, prazo); });
    EXPECT_TRUE(recusa.contains("mudou para [400,00]")) << recusa.toStdString();
    EXPECT_EQ(linhas("select documento from recpag"), QStringList{"VN-1/12-F01"});
    EXPECT_EQ(valor("select count(*) from caixa"), "0");
  }
}

// The supervisor released "a0"'s 600,00 over the 400,00 the client had left;
// "12" then stores 300,00 on his credit, leaving 100,00: the release was given
// over 400,00, and the posting is refused naming the 100,00, nothing written.
// Released again over 100,00, it goes.
TEST_F(PagarTest, LiberacaoDoLimiteNaoServeAoCreditoQueBaixouDepois) {
  const QString m = "Maria D'Ávila";
  limiteDeMil();
  p.executa("insert into recpag (documento,empresa,cliente,tipo,formapagamento,datavencimento,valorprevisto) values "
            "('VN-1/a0-F01','LOJA','Maria D''Ávila','2','CREDIARIO','2027-01-13',600)");
  LancamentoPagar l = lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, 600);
  l.LimiteConta = 1000;
  const QList<LinhaPagar> prazo{linha("VN-7-F01", 600, "CREDIARIO", false, m)};
  const auto libera = [&] {
    DefineLiberacaoSupervisorSessao([](const SessaoCaixa*, const QString&, const QString&, const QString&, quint8,
                                       int, double, const QString&) { return true; });
    EXPECT_FALSE(ConfereLancamentoPagar(sessao, l, prazo, "600,00", &l.LimiteLiberado, &l.LimiteLiberadoSobre)
                     .Recusou());
    DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao{});
    EXPECT_TRUE(l.LimiteLiberado);
  };
  libera();
  DuasEstacoes e(p.amb);
  e.B.executa("insert into recpag (documento,empresa,cliente,tipo,formapagamento,datavencimento,valorprevisto) "
              "values ('VN-2/12-F01','LOJA','Maria D''Ávila','2','CREDIARIO','2027-01-13',300)");
  QString recusa;
  try {
    LancaPagamentos(sessao, l, prazo);
  } catch (const ERecusaLancamento& x) {
    recusa = x.mensagem();
  }
  EXPECT_EQ(recusa,
            "Ana, o crédito disponível do cliente [Maria D'Ávila] mudou para [100,00]: a soma do(s) "
            "Pagamento(s) [600,00] estoura o limite de crédito e os pagamentos não foram gravados. Tecle F8 de "
            "novo para pedir a Senha de Liberação !!!");
  EXPECT_EQ(valor("select count(*) from recpag"), "2");
  libera();
  LancaPagamentos(sessao, l, prazo);
  EXPECT_EQ(valor("select count(*) from recpag where documento='VN-7-F01'"), "1");
}

// An item of the document is stored at "12" while "a0" posts its payment: the
// payment waits for the document's row, finds the total no longer the one its
// window shows and is refused with nothing written; on the total it shows it
// goes.
TEST_F(PagarTest, TotalDoDocumentoConferidoNoLancamento) {
  const QString m = "Maria D'Ávila";
  p.executa("insert into venda (numero,empresa,cliente,total) values ('VN-7','LOJA','Maria D''Ávila',300)");
  LancamentoPagar l = lancamento("VN-7", ModoPagar::Recebimentos, PaginaPagar::APrazo, 300);
  l.Documento.Tabela = "venda";
  const QList<LinhaPagar> prazo{linha("VN-7-F01", 300, "CREDIARIO", false, m)};
  DuasEstacoes e(p.amb);
  QString recusa;
  e.B.duranteTransacao({"update venda set total=320 where numero='VN-7' and empresa='LOJA'"}, [&] {
    try {
      LancaPagamentos(sessao, l, prazo);
    } catch (const ERecusaLancamento& x) {
      recusa = x.mensagem();
    }
  });
  EXPECT_EQ(recusa,
            "Ana, o total do documento [VN-7] mudou para [320,00] em outra estação (a janela mostra [300,00]) e os "
            "pagamentos não foram gravados. Saia e abra o pagamento de novo !!!");
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
  EXPECT_EQ(valor("select count(*) from caixa"), "0");
  // Deleted meanwhile: refused too.
  p.executa("delete from venda");
  EXPECT_THROW(LancaPagamentos(sessao, l, prazo), ERecusaLancamento);
  p.executa("insert into venda (numero,empresa,cliente,total) values ('VN-7','LOJA','Maria D''Ávila',300)");
  // A document paid only once, paid at "12" meanwhile (its freight payable
  // aside): refused.
  l.SoSemPagamentos = true;
  p.executa("insert into recpag (documento,empresa,cliente,tipo,valorprevisto) values ('VN-7-FR','LOJA','Frete',1,15)");
  recusa.clear();
  e.B.duranteTransacao({"select recno from venda where numero='VN-7' for update",
                        "insert into recpag (documento,empresa,cliente,tipo,valorprevisto) values ('VN-7-F01','LOJA',"
                        "'Maria D''Ávila','2',300)"},
                       [&] { recusa = recusaDoLancamento(l, prazo); });
  EXPECT_EQ(recusa, "Ana, outra estação já lançou pagamentos do documento [VN-7] e estes pagamentos não foram "
                    "gravados !!!");
  EXPECT_EQ(valor("select count(*) from caixa"), "0");
  // With only its freight payable it is paid.
  p.executa("delete from recpag where documento='VN-7-F01'");
  LancaPagamentos(sessao, l, prazo);
  EXPECT_EQ(linhas("select documento from recpag order by recno"), (QStringList{"VN-7-FR", "VN-7-F01"}));
}

// A document with no header of its own here, as an archived organizer
// activity: the opener's refusal is made again inside the posting on the
// entries as stored, so a payment "12" posted for it since a0's window opened
// refuses a0's posting with the opener's text, and nothing of it is written.
TEST_F(PagarTest, RecusaDoChamadorRefeitaNoLancamentoSemCabecalho) {
  LancamentoPagar l = lancamento("AT-00000009/a0", ModoPagar::Recebimentos, PaginaPagar::APrazo, 100);
  l.Documento.Existe = false;
  l.Documento.Tabela = "atendcli";
  l.RecusaAoLancar = [](TZConnection* Rede) {
    TZQuery q(Rede);
    q.SQL.SetText("select count(*) from recpag where documento like 'AT-00000009/a0%'");
    q.Open();
    return q.Fields(0)->AsInteger() > 0 ? QStringLiteral("Ana, o atendimento [AT-00000009/a0] já tem pagamentos")
                                        : QString();
  };
  const QList<LinhaPagar> prazo{linha("AT-00000009/a0-1", 100, "CREDIARIO", false, "Maria D'Ávila")};
  DuasEstacoes e(p.amb);
  e.B.executa(
      "insert into recpag (documento,empresa,cliente,tipo,formapagamento,datavencimento,valorprevisto) values "
      "('AT-00000009/a0-2','LOJA','Maria D''Ávila','2','CREDIARIO','2027-01-13',100)");
  QString recusa;
  try {
    LancaPagamentos(sessao, l, prazo);
  } catch (const ERecusaLancamento& x) {
    recusa = x.mensagem();
  }
  EXPECT_EQ(recusa, "Ana, o atendimento [AT-00000009/a0] já tem pagamentos");
  EXPECT_EQ(linhas("select documento from recpag"), QStringList{"AT-00000009/a0-2"});
  EXPECT_EQ(valor("select count(*) from caixa"), "0");
}

// The window's discount is stored only on the total it shows: an item stored
// at "12" meanwhile refuses it, with the total "12" stored kept.
TEST_F(PagarTest, DescontoGravadoSoSobreOTotalMostrado) {
  p.executa("insert into venda (numero,empresa,total,descontototal) values ('VN-7','LOJA',300,0)");
  DocumentoPagar d = LeDocumentoPagar(sessao, "venda", "LOJA", "VN-7");
  ASSERT_TRUE(d.Existe);
  const Currency lido = d.Total;
  AplicaDescontoPagar(d, 30, 300);
  DuasEstacoes e(p.amb);
  e.B.executa("update venda set total=320 where numero='VN-7'");
  EXPECT_EQ(GravaTotaisDocumento(sessao, d, lido).Texto,
            "Ana, o total do documento [VN-7] mudou para [320,00] em outra estação e o desconto não foi gravado. "
            "Saia e abra o pagamento de novo !!!");
  EXPECT_EQ(valor("select concat(total+0e0,'|',descontototal+0e0) from venda"), "320|0");
  e.B.executa("update venda set total=300 where numero='VN-7'");
  EXPECT_FALSE(GravaTotaisDocumento(sessao, d, lido).Recusou());
  EXPECT_EQ(valor("select concat(total+0e0,'|',descontototal+0e0) from venda"), "270|30");
}

// The window's discount on a sale "12" switched to another company or deleted
// meanwhile: refused, told where the sale is now, nothing written. It was
// taken as stored, the window showing a discount no row held.
TEST_F(PagarTest, DescontoDeDocumentoForaDaEmpresaRecusado) {
  const struct {
    const char* Antes;  // the rows before LOJA's VN-7: FILIAL's own VN-7 in the second case
    const char* Outra;
    const char* Texto;
    const char* Depois;
  } casos[] = {
      {"",
       "update venda set empresa='FILIAL' where numero='VN-7'",
       "Ana, o documento [VN-7] não está mais na empresa [LOJA] (agora na empresa [FILIAL]): foi trocado de empresa em "
       "outra estação e o desconto não foi gravado. Saia e abra o pagamento de novo !!!",
       "FILIAL|300|0"},
      {"insert into venda (numero,empresa,total,descontototal) values ('VN-7','FILIAL',90,0)",
       "delete from venda where numero='VN-7' and empresa='LOJA'",
       "Ana, o documento [VN-7] foi excluído em outra estação e o desconto não foi gravado. Saia e abra o pagamento "
       "de novo !!!",
       "FILIAL|90|0"},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Outra);
    p.executa("delete from venda");
    if (*c.Antes) p.executa(c.Antes);
    p.executa("insert into venda (numero,empresa,total,descontototal) values ('VN-7','LOJA',300,0)");
    EXPECT_EQ(descontoDepoisDe(e, "venda", "LOJA", "VN-7", c.Outra), c.Texto);
    EXPECT_EQ(linhas("select concat(empresa,'|',total+0e0,'|',descontototal+0e0) from venda"), QStringList{c.Depois});
  }
}

// The window's discount on an organizer ticket: taken while the ticket stands,
// under its own company though the window's is the user's sector; refused when
// "12" concluded (moved it away) or deleted it meanwhile, nothing written. It
// was taken as stored, no row holding it.
TEST_F(PagarTest, DescontoDeTicketConcluidoOuExcluidoRecusado) {
  const struct {
    const char* Outra;
    const char* Texto;
    const char* Depois;
  } casos[] = {
      {"", "", "LOJA|270|30"},
      {"delete from atendcli",
       "Ana, o documento [000123] foi excluído em outra estação e o desconto não foi gravado. Saia e abra o "
       "pagamento de novo !!!",
       ""},
  };
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Outra);
    p.executa("delete from atendcli");
    p.executa("insert into atendcli (numero,empresa,total,descontototal) values ('000123','LOJA',300,0)");
    EXPECT_EQ(descontoDepoisDe(e, "atendcli", "SUPORTE", "000123", c.Outra), QString::fromUtf8(c.Texto));
    EXPECT_EQ(linhas("select concat(empresa,'|',total+0e0,'|',descontototal+0e0) from atendcli"),
              *c.Depois ? QStringList{c.Depois} : QStringList{});
  }
}

// The page "A Prazo" (F3) of the terms window filled with two monthly
// instalments of CREDIARIO.
Acao duasParcelasNoCrediario() {
  return comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
    j->CbFormaParcela->setCurrentText("CREDIARIO");
    j->EdQtdeParcelas->setText("2");
    j->EdFrequencia->setText("30");
    j->DataContagem->setText("14/12/2026");
  });
}

// The terms window over a document: the page "A Prazo" (F3) filled in,
// distributed with F7, the rows in the grid and the scratch table, then F8.
std::vector<Acao> distribuiAPrazo(int parcelas) {
  return {comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
            EXPECT_TRUE(j->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), j);
            EXPECT_TRUE(j->windowTitle().startsWith("Lançar Recebimentos [VN-00000001/a0] [LOJA]"));
            j->DataEmissao->setFocus();
          }),
          tecla(Qt::Key_F3),
          comoJanela<TPagamentoVenda>([=](TPagamentoVenda* j) {
            EXPECT_EQ(j->TSForma->currentWidget(), j->PgPreDatado);
            j->CbFormaParcela->setCurrentText("CREDIARIO");
            j->EdQtdeParcelas->setText(QString::number(parcelas));
            j->EdFrequencia->setText("30");
            j->DataContagem->setText("14/12/2026");
          }),
          tecla(Qt::Key_F7),
          comoJanela<TPagamentoVenda>([=](TPagamentoVenda* j) {
            EXPECT_EQ(j->PagarTmp.RecordCount(), parcelas);
            EXPECT_EQ(j->Total->text(), "20,00");
            EXPECT_TRUE(j->GradePagar->hasFocus());
          }),
          tecla(Qt::Key_F8)};
}

TEST_F(PagarTest, PagamentoDetalhadoDoCaixaLancaORecPagEConcluiAVenda) {
  const ArgumentosPagamento a = vendaDeVinteComContasDaSessao();
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    EXPECT_TRUE(j->CkPagamentoDetalhado->isEnabled());
    j->CkPagamentoDetalhado->setChecked(true);
    j->Valor1->setText("20,00");
    j->ExecutarPagamentoNormal->click();
  }));
  // The header and items are stored when the window opens; closed without
  // posting, the window comes back after its message.
  p.roteiro.janela(comoJanela<TPagamentoVenda>([this](TPagamentoVenda* j) {
    EXPECT_EQ(valor("select count(*) from venda"), "1");
    EXPECT_EQ(j->ValorTotal->text(), "20,00");
    EXPECT_EQ(j->CbConta->currentText(), "BANCO 1");
    j->SaidaPagamento->click();
  }));
  p.roteiro.responde("NAO");
  p.roteiro.janela(distribuiAPrazo(2));
  EXPECT_EQ(ComoPagar(venda, a, {}), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(p.roteiro.textos().value(0),
            "Ana, você não lançou o pagamento detalhado portanto o sistema não poderá liberar a venda enquanto você "
            "não completar a operação !!!");
  const QString n = "VN-00000001/a0";
  EXPECT_EQ(linhas("select Numero,concat(cast(Total as double)) from venda"), QStringList{n + "|20"});
  EXPECT_EQ(saldo("10"), "3");
  // The terms: two instalments of the form with its 2,5 % fee, each with its
  // till movement; the sale itself writes no movement of its own.
  EXPECT_EQ(linhas("select Documento,Tipo,concat(cast(ValorPrevisto as double)),concat(cast(valororiginal as "
                   "double)),date_format(DataVencimento,'%d/%m/%Y'),CustoPrincipal,ClienteConta,Historico from recpag "
                   "order by recno"),
            (QStringList{n + "-F01|2|9.75|10|13/01/2027|VENDAS|BANCO 1|Pag. Pré, Prestação 01/02 Ref.:" + n,
                         n + "-F02|2|9.75|10|12/02/2027|VENDAS|BANCO 1|Pag. Pré, Prestação 02/02 Ref.:" + n}));
  EXPECT_EQ(caixaPagar(), (QStringList{n + "-F01|CREDIARIO|10|PRODUTO|CONSUMIDOR|José",
                                       n + "-F02|CREDIARIO|10|PRODUTO|CONSUMIDOR|José"}));
  EXPECT_EQ(itensNaMesa(), "0");
  EXPECT_EQ(valor("select ultimavenda from " + sessao.TabelaConfig), n);
}

// The terms of a detailed payment at "a0" come after the part of it stored
// before them; while a0's terms window is open "12" pays the production order
// that part left unpaid, reverses the sale or switches it to another company.
// a0's terms are refused on the document locked, nothing of them written, and
// leaving the window ends the asking: the production order was paid twice, and
// the reversed sale kept a0 in its terms window, opened again after every
// refusal.
TEST_F(PagarTest, PrazosDoCaixaSobreDocumentoPagoOuEstornadoEmOutraEstacao) {
  const QString m = "Maria D''Ávila";
  const struct {
    const char* Numero;
    QString Documento;  // the document as the part before the terms left it
    QString Outra;      // what "12" does meanwhile
    QStringList Textos;
    QStringList Recebimentos;
  } casos[] = {
      {"OP-00000012/26",
       "insert into producao (empresa,numero,tipo,cliente,data,total,descontototal) values ('LOJA','OP-00000012/26',"
       "'Z','" + m + "','2026-12-01',20,0)",
       "insert into recpag (documento,empresa,cliente,tipo,formapagamento,valorprevisto,valorreal,datapagamento) "
       "values ('OP-00000012/26-F01','LOJA','" + m + "','4','DINHEIRO',20,20,'2027-01-10')",
       {"Ana, a ordem de produção [OP-00000012/26] já foi paga em outro caixa; os prazos deste pagamento não foram "
        "lançados !!!",
        "Ana, a ordem de produção [OP-00000012/26] já foi paga em outro caixa; os prazos deste pagamento não foram "
        "lançados !!!"},
       {"OP-00000012/26-F01"}},
      {"VN-00000013/a0",
       "insert into venda (Numero,Empresa,Cliente,Tipo,Total,DescontoTotal,Data) values ('VN-00000013/a0','LOJA','" +
           m + "','1',20,0,'2027-01-10')",
       "delete from venda where numero='VN-00000013/a0'",
       {"Ana, o documento [VN-00000013/a0] foi excluído em outra estação e os pagamentos não foram gravados !!!",
        "Ana, o documento [VN-00000013/a0] foi excluído em outra estação; os prazos deste pagamento não foram "
        "lançados !!!"},
       {}},
      // Switched to another company (or its company renamed): told where it
      // is now, where it was said to be deleted.
      {"VN-00000014/a0",
       "insert into venda (Numero,Empresa,Cliente,Tipo,Total,DescontoTotal,Data) values ('VN-00000014/a0','LOJA','" +
           m + "','1',20,0,'2027-01-10')",
       "update venda set empresa='FILIAL' where numero='VN-00000014/a0'",
       {"Ana, o documento [VN-00000014/a0] não está mais na empresa [LOJA] (agora na empresa [FILIAL]): foi trocado "
        "de empresa em outra estação e os pagamentos não foram gravados !!!",
        "Ana, o documento [VN-00000014/a0] não está mais na empresa [LOJA] (agora na empresa [FILIAL]): foi trocado "
        "de empresa em outra estação; os prazos deste pagamento não foram lançados !!!"},
       {}},
      // Each company numbering its own: FILIAL's own document of the number is
      // no trace of LOJA's, deleted or switched to CENTRO. Both were told they
      // were now FILIAL's.
      {"VN-00000015/a0",
       "insert into venda (Numero,Empresa,Cliente,Tipo,Total,DescontoTotal,Data) values ('VN-00000015/a0','FILIAL',"
       "'Outro','1',35,0,'2027-01-09'),('VN-00000015/a0','LOJA','" +
           m + "','1',20,0,'2027-01-10')",
       "delete from venda where numero='VN-00000015/a0' and empresa='LOJA'",
       {"Ana, o documento [VN-00000015/a0] foi excluído em outra estação e os pagamentos não foram gravados !!!",
        "Ana, o documento [VN-00000015/a0] foi excluído em outra estação; os prazos deste pagamento não foram "
        "lançados !!!"},
       {}},
      {"VN-00000016/a0",
       "insert into venda (Numero,Empresa,Cliente,Tipo,Total,DescontoTotal,Data) values ('VN-00000016/a0','FILIAL',"
       "'Outro','1',35,0,'2027-01-09'),('VN-00000016/a0','LOJA','" +
           m + "','1',20,0,'2027-01-10')",
       "update venda set empresa='CENTRO' where numero='VN-00000016/a0' and empresa='LOJA'",
       {"Ana, o documento [VN-00000016/a0] não está mais na empresa [LOJA] (agora na empresa [CENTRO]): foi trocado "
        "de empresa em outra estação e os pagamentos não foram gravados !!!",
        "Ana, o documento [VN-00000016/a0] não está mais na empresa [LOJA] (agora na empresa [CENTRO]): foi trocado "
        "de empresa em outra estação; os prazos deste pagamento não foram lançados !!!"},
       {}},
  };
  SessaoCaixa s = sessao;
  s.Config.VendaCustoPrincipal = "VENDAS";
  s.Config.VendaCustoSecundario = "BALCAO";
  s.Config.VendaContaCliente = "BANCO 1";
  DuasEstacoes e(p.amb);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    for (const char* t : {"producao", "venda", "recpag", "caixa"}) p.executa(QStringLiteral("delete from %1").arg(t));
    p.roteiro.limpa();
    p.executa(c.Documento);
    p.roteiro.janela({comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                        EXPECT_EQ(j->ValorTotal->text(), "20,00");
                        e.B.executa(c.Outra);
                        j->DataEmissao->setFocus();
                      }),
                      tecla(Qt::Key_F3), duasParcelasNoCrediario(), tecla(Qt::Key_F7), tecla(Qt::Key_F8),
                      comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
                        EXPECT_EQ(j->PagarTmp.RecordCount(), 2);  // the rows stay in the grid
                        j->SaidaPagamento->click();
                      })});
    EXPECT_FALSE(PagamentoDetalhadoCaixa(s, QString::fromLatin1(c.Numero), "Maria D'Ávila", "José"));
    EXPECT_EQ(p.roteiro.textos(), c.Textos);
    EXPECT_EQ(linhas("select documento from recpag"), c.Recebimentos);
    EXPECT_EQ(valor("select count(*) from caixa"), "0");
  }
}

// The till's detailed payment at "a0" with change (15,00 cash and 10,00 of
// CREDIARIO on 20,00): while its terms window is open "12" reverses the sale
// a0 stored before the terms. Leaving the window ends the payment without them,
// and a0 then concluded it as paid: the change left the drawer for money never
// received, and the sale reversed went on to its fiscal document as the last
// sale. Nothing is paid here: the till is cleared and writes nothing more.
// The script of that payment: 15,00 cash and 10,00 of CREDIARIO on 20,00 with
// the detailed payment, "12" reversing the sale while the terms window is open.
void PagarTest::roteiroEstornadaDuranteOsPrazos(DuasEstacoes& e) {
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    j->CkPagamentoDetalhado->setChecked(true);
    j->Valor1->setText("15,00");
    j->Forma2->setCurrentText("CREDIARIO");
    j->Valor2->setText("10,00");
    j->ExecutarPagamentoNormal->click();
    if (j->isVisible()) j->SaidaFormaClick(j->NewSaida);
  }));
  p.roteiro.janela(comoJanela<TGeralTroco>([](TGeralTroco* j) {
    EXPECT_TRUE(j->PnLbTroco->text().contains("5,00")) << j->PnLbTroco->text().toStdString();
    j->TrocoOk->click();
  }));
  p.roteiro.janela({comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      EXPECT_EQ(j->ValorTotal->text(), "20,00");
                      e.B.executa("delete from vendadet");
                      e.B.executa("delete from venda");
                      j->DataEmissao->setFocus();
                    }),
                    tecla(Qt::Key_F3), duasParcelasNoCrediario(), tecla(Qt::Key_F7), tecla(Qt::Key_F8),
                    comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { j->SaidaPagamento->click(); })});
}

TEST_F(PagarTest, VendaEstornadaEmOutraEstacaoDuranteOsPrazosDoCaixa) {
  const ArgumentosPagamento a = vendaDeVinteComContasDaSessao();
  DuasEstacoes e(p.amb);
  roteiroEstornadaDuranteOsPrazos(e);
  // The consumer's document given for this sale's fiscal document.
  venda.CpfConsumidor = "12345678909";
  venda.NumeroUltimaVenda = "VN-00000000/a0";
  int limpezas = 0;
  EXPECT_EQ(ComoPagar(venda, a, [&] { ++limpezas; }), ResultadoComoPagar::NaoPago);
  // The till is cleared for the next sale: its fiscal document never takes this
  // one's consumer nor its change.
  EXPECT_EQ(venda.CpfConsumidor, QString());
  EXPECT_EQ(venda.TrocoVenda, Currency(0));
  const QString n = "VN-00000001/a0";
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"Ana, o documento [" + n + "] foi excluído em outra estação e os pagamentos não foram gravados !!!",
                         "Ana, o documento [" + n + "] foi excluído em outra estação; os prazos deste pagamento não "
                         "foram lançados !!!"}));
  EXPECT_EQ(linhas("select concat(documento,'|',formapagamento) from caixa"), QStringList{});
  EXPECT_EQ(valor("select count(*) from recpag"), "0");
  EXPECT_EQ(limpezas, 1);
  EXPECT_EQ(itensNaMesa(), "0");
  EXPECT_NE(valor("select coalesce(ultimavenda,'') from " + sessao.TabelaConfig), n);
  // Nor is it the last sale the till's fiscal document buttons open.
  EXPECT_EQ(venda.NumeroUltimaVenda, "VN-00000000/a0");
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
}

// The same payment with the card paid at the end of the sale: the card approved
// before the posting was kept, so the customer was charged for a sale reversed
// at the other till and never paid here. It is cancelled, and said so.
TEST_F(PagarTest, CartaoDaVendaEstornadaDuranteOsPrazosECancelado) {
  ArgumentosPagamento a = vendaDeVinteComContasDaSessao();
  a.Sessao.Config.TipoTef = QStringLiteral("PAYGO");
  a.Sessao.Config.emitirnfcefinalvenda = true;
  int cancelados = 0;
  DefinePagamentoTef([&](const SessaoCaixa&, const QString&, const QString&, const QString&, double, QWidget*,
                         DesfazPagamentoTef* Desfaz) {
    if (Desfaz) *Desfaz = [&] { return ++cancelados > 0; };
    return true;
  });
  DuasEstacoes e(p.amb);
  roteiroEstornadaDuranteOsPrazos(e);
  int nfces = 0;
  DefineGeradorNfce([&](const SessaoCaixa&, const QString&, const ConsumidorNfce&) { ++nfces; });
  const ResultadoComoPagar r = ComoPagar(venda, a, [] {});
  DefinePagamentoTef({});
  DefineGeradorNfce({});
  EXPECT_EQ(r, ResultadoComoPagar::NaoPago);
  EXPECT_EQ(cancelados, 1);
  EXPECT_EQ(nfces, 0);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().back().contains("o pagamento com cartão foi cancelado"))
      << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(valor("select count(*) from caixa"), "0");
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join('\n').toStdString();
}

// The terms window is the session's it was opened in: its currency's symbol in
// the captions, its main card putting each form's fee on the rows, its largest
// discount asking the release (as its user, whose name the rows and messages
// carry), the program set the other way round.
TEST_F(PagarTest, TelaDeRecebimentosSegueASessao) {
  SessaoCaixa s = sessao;
  s.Login.Apelido = "Bia";
  s.Config.SimboloMoeda = "US$";
  s.Config.CartaoPrincipal = "VISA";
  s.Config.DescontoMaximo = 5;
  s.Config.VendaCustoPrincipal = "VENDAS";
  s.Config.VendaCustoSecundario = "BALCAO";
  s.Config.VendaContaCliente = "BANCO 1";
  ProgramaAoContrario contrario;
  const QString n = "VN-00000009/a0";
  p.executa("insert into venda (Numero,Empresa,Cliente,Tipo,Total,DescontoTotal,Data) values ('" + n +
            "','LOJA','Maria D''Ávila','1',100,0,'2026-12-14')");
  QStringList liberacoes;
  QList<double> descontos;  // the discount each release is asked for
  DefineLiberacaoSupervisorSessao([&](const SessaoCaixa* Sessao, const QString&, const QString& Direito,
                                      const QString& Previo, quint8, int, double Valor, const QString& Detalhe) {
    EXPECT_EQ(Previo, QString());  // the detail names the discount, nothing is preset
    EXPECT_TRUE(Detalhe.startsWith(QStringLiteral("Liberada desconto superior ao configurado")))
        << Detalhe.toStdString();
    liberacoes << (Sessao ? Sessao->Apelido() : QStringLiteral("programa")) + u'|' + Direito;
    descontos << Valor;
    return false;
  });
  const QString total = "select concat(cast(Total as double)) from venda where Numero='" + n + "'";
  p.roteiro.janela({comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      EXPECT_EQ(j->LbValorTotal->text(), "Valor Total US$");
                      EXPECT_EQ(j->LbDbDesconto->text(), "Desconto em US$");
                      EXPECT_EQ(j->LbEntrada->text(), "Valor US$");
                      // 10 % off is beyond the session's 5 %: the release, refused,
                      // leaves the document whole.
                      j->DbDesconto->setText("10,00");
                      kv::Eventos(j->DbDesconto)->OnExit(j->DbDesconto);
                      EXPECT_EQ(j->DbDesconto->text(), "0,00");
                      EXPECT_EQ(valor(total), "100");
                      // The same 10 % typed as a percentage asks the release too.
                      j->DescontoPercentual->setText("10");
                      kv::Eventos(j->DescontoPercentual)->OnExit(j->DescontoPercentual);
                      EXPECT_EQ(j->DescontoPercentual->text(), "0,00");
                      EXPECT_EQ(j->DbDesconto->text(), "0,00");
                      EXPECT_EQ(valor(total), "100");
                      j->DataEmissao->setFocus();
                    }),
                    tecla(Qt::Key_F3),
                    duasParcelasNoCrediario(),
                    tecla(Qt::Key_F7),
                    comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
                      // The main card set: each row carries its form's fee (2,5 %).
                      QStringList taxas;
                      for (j->PagarTmp.First(); !j->PagarTmp.Eof(); j->PagarTmp.Next())
                        taxas << QString::number(j->PagarTmp.FieldByName("taxacartao")->AsFloat());
                      EXPECT_EQ(taxas, (QStringList{"1.25", "1.25"}));
                    }),
                    tecla(Qt::Key_F8)});
  PagamentoDetalhadoCaixa(s, n, "Maria D'Ávila", "José");
  EXPECT_EQ(liberacoes, (QStringList{"Bia|Supervisor", "Bia|Supervisor"}));
  // Asked with the percentage, which the releaser's own limit must cover.
  EXPECT_EQ(descontos, (QList<double>{10, 10}));
  EXPECT_TRUE(p.roteiro.textos().value(0).startsWith(
      "Bia Desconto superior ao máximo permitido na configuração que é de (5,00 %)"))
      << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(linhas("select distinct Operador from caixa"), QStringList{"Bia"});
  EXPECT_EQ(linhas("select distinct Operador from recpag where Tipo='2'"), QStringList{"Bia"});
}

// The emission date typed in the terms window of a sale of 20,00 in two
// instalments, then F7 and F8.
class PagarEmissaoTest : public PagarTest {
protected:
  // Typed from Cursor in the emptied field, a "|" in Digita moving the cursor to
  // the month; Mostra is the field as shown. A refusal is followed by 16/06/26.
  void lanca(const QString& Numero, int Cursor, const char* Digita, const char* Mostra, bool Recusa) {
    SessaoCaixa s = sessao;
    s.Config.VendaCustoPrincipal = "VENDAS";
    s.Config.VendaCustoSecundario = "BALCAO";
    s.Config.VendaContaCliente = "BANCO 1";
    p.executa("insert into venda (Numero,Empresa,Cliente,Tipo,Total,DescontoTotal,Data) values ('" + Numero +
              "','LOJA','Maria D''Ávila','1',20,0,'2026-12-14')");
    std::vector<Acao> passos = {
        comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { j->DataEmissao->setFocus(); }),
        tecla(Qt::Key_F3),
        duasParcelasNoCrediario(),
        comoJanela<TPagamentoVenda>([Cursor](TPagamentoVenda* j) {
          j->DataEmissao->setFocus();
          j->DataEmissao->clear();
          j->DataEmissao->setCursorPosition(Cursor);
        })};
    const QStringList partes = QString::fromLatin1(Digita).split(u'|');
    passos.push_back(digita(partes[0]));
    if (partes.size() > 1) {
      passos.push_back(comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { j->DataEmissao->setCursorPosition(3); }));
      passos.push_back(digita(partes[1]));
    }
    const QString mostra = QString::fromLatin1(Mostra);
    passos.push_back(comoJanela<TPagamentoVenda>(
        [mostra](TPagamentoVenda* j) { EXPECT_EQ(j->DataEmissao->displayText(), mostra); }));
    passos.push_back(tecla(Qt::Key_F7));
    passos.push_back(tecla(Qt::Key_F8));
    if (Recusa) {
      // Nothing posted yet; the date typed again is taken.
      passos.push_back(comoJanela<TPagamentoVenda>([this, Numero](TPagamentoVenda* j) {
        EXPECT_EQ(p.roteiro.textos().value(0), "Ana a Data Emissão está Incorreta, por favor Verifique.");
        EXPECT_EQ(j->focusWidget(), j->DataEmissao);
        EXPECT_EQ(valor("select count(*) from recpag where Documento like '" + Numero + "%'"), "0");
        j->DataEmissao->clear();
        j->DataEmissao->setCursorPosition(0);
      }));
      passos.push_back(digita(QStringLiteral("160626")));
      passos.push_back(tecla(Qt::Key_F8));
    }
    p.roteiro.janela(passos);
    PagamentoDetalhadoCaixa(s, Numero, "Maria D'Ávila", "José");
  }
  // The date of the rows posted: the receivables' document date, the till's emission.
  QStringList datas() {
    return linhas("select concat(Documento,'|',DataDocumento) from recpag union all "
                  "select concat(Documento,'|',DataEmissao) from caixa order by 1");
  }
};

// The emission date typed with a two-digit year, or the day's first place left
// blank, is the date of the rows posted, where they were written with none.
TEST_F(PagarEmissaoTest, AnoDeDoisAlgarismos) {
  lanca("VN-00000021/a0", 0, "150626", "15/06/26__", false);
  const QString n = "VN-00000021/a0";
  EXPECT_EQ(datas(), (QStringList{n + "-F01|2026-06-15", n + "-F01|2026-06-15", n + "-F02|2026-06-15",
                                  n + "-F02|2026-06-15"}));
}

// Two sales paid in turn at one till, the first after a refused date: the
// second terms window opens and posts as the first did, nothing of the first
// (its scratch rows, a lock of its posting) left in its way.
TEST_F(PagarEmissaoTest, DuasVendasSeguidasNoMesmoCaixa) {
  lanca("VN-00000024/a0", 0, "5|062026", "5_/06/2026", true);
  lanca("VN-00000025/a0", 0, "160626", "16/06/26__", false);
  const QString a = "VN-00000024/a0", b = "VN-00000025/a0";
  EXPECT_EQ(datas(), (QStringList{a + "-F01|2026-06-16", a + "-F01|2026-06-16", a + "-F02|2026-06-16",
                                  a + "-F02|2026-06-16", b + "-F01|2026-06-16", b + "-F01|2026-06-16",
                                  b + "-F02|2026-06-16", b + "-F02|2026-06-16"}));
}

TEST_F(PagarEmissaoTest, DiaDeUmAlgarismo) {
  lanca("VN-00000022/a0", 1, "50626", "_5/06/26__", false);
  const QString n = "VN-00000022/a0";
  EXPECT_EQ(datas(), (QStringList{n + "-F01|2026-06-05", n + "-F01|2026-06-05", n + "-F02|2026-06-05",
                                  n + "-F02|2026-06-05"}));
}

// A blank inside a number is no date: refused naming the field, nothing posted
// until a date is typed.
TEST_F(PagarEmissaoTest, BrancoNoMeioDoNumeroRecusado) {
  lanca("VN-00000023/a0", 0, "5|062026", "5_/06/2026", true);
  const QString n = "VN-00000023/a0";
  EXPECT_EQ(datas(), (QStringList{n + "-F01|2026-06-16", n + "-F01|2026-06-16", n + "-F02|2026-06-16",
                                  n + "-F02|2026-06-16"}));
}

// The focus after a discount and a page change; the distribution grid is
// walked from the keyboard: the page keys typed in
// it leave the distribution alone, Enter goes column by column and, past the cheque/card column, to the row's history, whose leaving
// keeps the text and brings the grid back to its first column; Tab on the
// cheque/card column leaves for the emission date.
// The dates of the plan read as the emission date above them is: the day's
// first place left blank (" 5/06/2026") is the 5th, where F7 refused it as
// incorrect; a place left blank inside the day ("5_/06/2026": the 5 typed, the
// cursor moved on to the month) is no date, refused naming the field with no
// row on the 5th, also when leaving the emission date checks the down payment's.
TEST_F(PagarTest, DatasDoPlanoLidasComoADataDeEmissao) {
  const char* incorreta = " está Incorreta, por favor Verifique.";
  const struct {
    QLineEdit* TPagamentoVenda::*Campo;
    Qt::Key Pagina;
    int Cursor;          // where the day's 5 is typed in the emptied field
    const char* Mostra;  // the field as shown
    const char* Recusa;  // the refusal, "" when the plan is made
    const char* Linha;   // a row's due or payment date when it is made
  } casos[] = {
      {&TPagamentoVenda::DataEntrada, Qt::Key_F3, 1, "_5/06/2026", "", "05/06/2026"},
      {&TPagamentoVenda::DataEntrada, Qt::Key_F3, 0, "5_/06/2026", "Ana a data do Primeiro Pagamento", ""},
      {&TPagamentoVenda::DataContagem, Qt::Key_F3, 1, "_5/06/2026", "", "05/07/2026"},
      {&TPagamentoVenda::DataContagem, Qt::Key_F3, 0, "5_/06/2026", "Ana a data Inicial da Contagem", ""},
      {&TPagamentoVenda::DataEntradaCartao, Qt::Key_F4, 1, "_5/06/2026", "", "05/06/2026"},
      {&TPagamentoVenda::DataEntradaCartao, Qt::Key_F4, 0, "5_/06/2026", "Ana a data do Primeiro Pagamento", ""},
      {&TPagamentoVenda::DataContagemCartao, Qt::Key_F4, 0, "5_/06/2026",
       "Ana, a data inicial da contagem não pode ficar em branco !!!", ""},
  };
  int numero = 30;
  for (const auto& c : casos) {
    const QString n = QStringLiteral("VN-%1/a0").arg(numero++, 8, 10, QLatin1Char('0'));
    SCOPED_TRACE(c.Mostra);
    SCOPED_TRACE(n.toStdString());
    p.roteiro.limpa();
    const AberturaPagar a = aberturaDaVenda(n, "Maria D'Ávila", "100");
    const auto Campo = c.Campo;
    const int cursor = c.Cursor;
    const QString recusa =
        QString::fromUtf8(c.Recusa) + (QByteArray(c.Recusa).endsWith("!!!") || !*c.Recusa ? "" : incorreta);
    const auto datas = [](TPagamentoVenda* j) {
      QStringList r;
      for (j->PagarTmp.First(); !j->PagarTmp.Eof(); j->PagarTmp.Next())
        for (const char* f : {"datavencimento", "datapagamento"}) r << j->PagarTmp.FieldByName(f)->AsString();
      return r;
    };
    p.roteiro.janela(
        {comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { j->DataEmissao->setFocus(); }), tecla(c.Pagina),
         comoJanela<TPagamentoVenda>([Campo, cursor](TPagamentoVenda* j) {
           j->CbFormaParcela->setCurrentText("CREDIARIO");
           j->CbFormaEntrada->setCurrentText("DINHEIRO");
           j->EdQtdeParcelas->setText("2");
           j->EdFrequencia->setText("30");
           j->Entrada->setText("10,00");
           j->ValorEntradaCartao->setText("10,00");
           j->CartaoPreEntrada->setCurrentText("DINHEIRO");
           j->NomeCartaoPre->setCurrentText("CREDIARIO");
           j->NumeroCartaoPre->setText("1234 12/30");
           j->CartaoP1->setText("30");
           (j->*Campo)->setFocus();
           (j->*Campo)->clear();
           (j->*Campo)->setCursorPosition(cursor);
         }),
         digita("5"), comoJanela<TPagamentoVenda>([Campo](TPagamentoVenda* j) { (j->*Campo)->setCursorPosition(3); }),
         digita("062026"),
         comoJanela<TPagamentoVenda>([&c, Campo](TPagamentoVenda* j) {
           EXPECT_EQ((j->*Campo)->displayText(), QString::fromLatin1(c.Mostra));
         }),
         tecla(Qt::Key_F7),
         comoJanela<TPagamentoVenda>([&, Campo](TPagamentoVenda* j) {
           if (!recusa.isEmpty()) {
             EXPECT_EQ(p.roteiro.textos().value(0), recusa) << p.roteiro.textos().join("\n").toStdString();
             EXPECT_EQ(j->focusWidget(), j->*Campo);
             EXPECT_FALSE(datas(j).contains("05/06/2026")) << datas(j).join(' ').toStdString();
           } else {
             EXPECT_EQ(p.roteiro.textos(), QStringList()) << p.roteiro.textos().join("\n").toStdString();
             EXPECT_TRUE(datas(j).contains(QString::fromLatin1(c.Linha))) << datas(j).join(' ').toStdString();
           }
           if (Campo == &TPagamentoVenda::DataEntrada) {
             p.roteiro.limpa();
             j->DataEmissao->setFocus();
             j->CbPrincipal->setFocus();
             EXPECT_EQ(p.roteiro.textos().value(0), recusa);
           }
           j->Close();
         })});
    TPagamentoVenda janela;
    EXPECT_FALSE(janela.PagamentoMostrar(a));
  }
}

TEST_F(PagarTest, GradeDaDistribuicaoAndaPeloTeclado) {
  const QString n = "VN-00000011/a0";
  const AberturaPagar a = aberturaDaVenda(n, "Maria D'Ávila", "100");
  const auto coluna = [](TPagamentoVenda* j) {
    return j->GradePagar->Columns()[j->GradePagar->SelectedIndex()]->FieldName();
  };
  p.roteiro.janela({comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
                      // A discount given goes on to the page's form of payment;
                      // another page starts at the emission date.
                      j->DescontoPercentual->setFocus();
                      j->DescontoPercentual->setText("10");
                      kv::Eventos(j->DescontoPercentual)->OnExit(j->DescontoPercentual);
                      EXPECT_EQ(j->ValorTotal->text(), "90,00");
                      EXPECT_EQ(j->focusWidget(), j->CbForma);
                      j->TSForma->setCurrentWidget(j->PgPreDatado);
                      EXPECT_EQ(j->focusWidget(), j->DataEmissao);
                      j->DescontoPercentual->setText("5");
                      kv::Eventos(j->DescontoPercentual)->OnExit(j->DescontoPercentual);
                      EXPECT_EQ(j->focusWidget(), j->DataEntrada);
                      j->TSForma->setCurrentWidget(j->PgaVista);
                    }),
                    tecla(Qt::Key_F7),
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      ASSERT_EQ(j->PagarTmp.RecordCount(), 1);
                      EXPECT_TRUE(j->GradePagar->hasFocus());
                      EXPECT_EQ(coluna(j), "cliente");
                    }),
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      // The cash row is paid; a payment date that is no date is
                      // refused and leaves it paid, never reopened with nothing.
                      TField* pagamento = j->PagarTmp.FieldByName("datapagamento");
                      const QString dia = pagamento->AsString();
                      ASSERT_FALSE(dia.isEmpty());
                      j->PagarTmp.Edit();
                      EXPECT_THROW(pagamento->SetText("31/02/2027"), EAbort);
                      j->PagarTmp.Cancel();
                      EXPECT_EQ(pagamento->AsString(), dia);
                      EXPECT_DOUBLE_EQ(j->PagarTmp.FieldByName("valorreal")->AsFloat(), 95);
                      EXPECT_TRUE(p.roteiro.textos().last().endsWith(
                          " a data de Pagamento está Incorreta, por favor Verifique."));
                      // A day typed with its first place blank is that day, the
                      // row still paid; a date typed in part is refused; only
                      // the mask left empty reopens the row.
                      struct Caso {
                        const char* texto;
                        const char* fica;  // the payment date kept; empty: cleared
                        bool recusa;
                      };
                      const Caso casos[] = {{" 5/03/2027", "05/03/2027", false},
                                            {"5/03/2027", "05/03/2027", false},
                                            {"  /03/2027", "", true},
                                            {" 5/03/20 7", "", true},
                                            {"  /  /    ", "", false}};
                      for (const Caso& c : casos) {
                        SCOPED_TRACE(c.texto);
                        j->PagarTmp.Edit();
                        if (c.recusa) {
                          EXPECT_THROW(pagamento->SetText(QString::fromLatin1(c.texto)), EAbort);
                          EXPECT_EQ(pagamento->AsString(), dia);
                        } else {
                          pagamento->SetText(QString::fromLatin1(c.texto));
                          const QString fica = pagamento->IsNull() ? QString() : DataParaTexto(pagamento->AsDateTime());
                          EXPECT_EQ(fica, QString::fromLatin1(c.fica));
                          EXPECT_DOUBLE_EQ(j->PagarTmp.FieldByName("valorreal")->AsFloat(), fica.isEmpty() ? 0 : 95);
                        }
                        j->PagarTmp.Cancel();
                      }
                      EXPECT_EQ(pagamento->AsString(), dia);
                      j->GradePagar->setFocus();
                    }),
                    // F5 typed in the grid does nothing: the distribution stays.
                    tecla(Qt::Key_F5),
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      EXPECT_EQ(j->PagarTmp.RecordCount(), 1);
                      EXPECT_EQ(j->TSForma->currentWidget(), j->PgaVista);
                      EXPECT_TRUE(j->GradePagar->hasFocus());
                    }),
                    tecla(Qt::Key_Return),
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      EXPECT_EQ(coluna(j), "datavencimento");
                      for (int i = 0; i < j->GradePagar->Columns().Count(); ++i)
                        if (j->GradePagar->Columns()[i]->FieldName() == u"numerodocumento")
                          j->GradePagar->SetSelectedIndex(i);
                    }),
                    tecla(Qt::Key_Tab),
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      EXPECT_TRUE(j->DataEmissao->hasFocus());
                      EXPECT_EQ(coluna(j), "cliente");
                      j->GradePagar->setFocus();
                      j->GradePagar->SetSelectedIndex(j->GradePagar->Columns().Count() - 1);
                    }),
                    tecla(Qt::Key_Return),
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      EXPECT_TRUE(j->Historico->hasFocus());
                      j->Historico->setPlainText("Entrega na loja");
                      j->GradePagar->setFocus();
                      EXPECT_EQ(coluna(j), "cliente");
                      EXPECT_EQ(j->PagarTmp.FieldByName("historico")->AsString(), "Entrega na loja");
                      for (int i = 0; i < j->GradePagar->Columns().Count(); ++i)
                        if (j->GradePagar->Columns()[i]->FieldName() == u"formapagamento")
                          j->GradePagar->SetSelectedIndex(i);
                    }),
                    // F3 on the form of payment: its lookup, and on to the next column.
                    tecla(Qt::Key_F3),
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      EXPECT_EQ(j->PagarTmp.FieldByName("formapagamento")->AsString(), "CREDIARIO");
                      EXPECT_EQ(coluna(j), "conciliado");
                      EXPECT_EQ(j->PagarTmp.RecordCount(), 1);
                      j->Close();
                    })});
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), "Formas de Pagamento"); }),
                    digita("CRED"), tecla(Qt::Key_Return)});
  TPagamentoVenda janela;
  EXPECT_FALSE(janela.PagamentoMostrar(a));
}

// Amounts typed in the window are read as the shop writes them: "1.2.50" is
// refused naming the field and changes nothing; "12.50" (the main keyboard's
// point, once 1.250: a percentage past 100 put back silently, a down payment
// beyond the total, a discount of 1.250 % on the row) is read as 12,50.
TEST_F(PagarTest, ValoresDigitadosNaJanelaSaoLidosComoALojaEscreve) {
  SessaoCaixa s = sessao;
  s.Config.VendaCustoPrincipal = "VENDAS";
  s.Config.VendaCustoSecundario = "BALCAO";
  s.Config.VendaContaCliente = "BANCO 1";
  const QString n = "VN-00000010/a0";
  p.executa("insert into venda (Numero,Empresa,Cliente,Tipo,Total,DescontoTotal,Data) values ('" + n +
            "','LOJA','Maria D''Ávila','1',100,0,'2026-12-14')");
  const QString total = "select concat(cast(Total as double)) from venda where Numero='" + n + "'";
  const Acao sai = tecla(Qt::Key_Tab);
  p.roteiro.janela({digitaEm(&TPagamentoVenda::DescontoPercentual), digita("1.2.50"), sai,
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      EXPECT_EQ(j->DescontoPercentual->text(), "0,00");
                      EXPECT_EQ(valor(total), "100");
                    }),
                    digitaEm(&TPagamentoVenda::DescontoPercentual), digita("12.50"), sai,
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                      EXPECT_EQ(j->DbDesconto->text(), "12,50");
                      EXPECT_EQ(valor(total), "87.5");
                    }),
                    tecla(Qt::Key_F3),
                    comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
                      j->CbFormaParcela->setCurrentText("CREDIARIO");
                      j->CbFormaEntrada->setCurrentText("DINHEIRO");
                      j->EdQtdeParcelas->setText("1");
                      j->EdFrequencia->setText("30");
                      j->DataContagem->setText("14/12/2026");
                    }),
                    digitaEm(&TPagamentoVenda::Entrada), digita("1.2.50"), sai,
                    comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
                      EXPECT_EQ(j->Entrada->text(), "1.2.50");  // kept as typed, to be mended
                      EXPECT_EQ(j->focusWidget(), j->Entrada);
                    }),
                    tecla(Qt::Key_F7),
                    comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { EXPECT_EQ(j->PagarTmp.RecordCount(), 0); }),
                    digitaEm(&TPagamentoVenda::Entrada), digita("12.5"), sai,
                    comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { EXPECT_EQ(j->Entrada->text(), "12,50"); }),
                    tecla(Qt::Key_F7),
                    comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                                      EXPECT_EQ(j->PagarTmp.RecordCount(), 2);
                      EXPECT_EQ(j->Total->text(), "87,50");
                      j->PagarTmp.Last();
                      j->RealizarPagar->click();
                      EXPECT_EQ(j->focusWidget(), j->EdPagamentoDesconto);
                    }),
                    digita("1.2.50"),
                    comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
                      j->BtSigaDesconto->click();
                      EXPECT_TRUE(j->PnPagamentoDesconto->isVisible());
                      EXPECT_EQ(j->PagarTmp.FieldByName("valorreal")->AsFloat(), 0);
                      j->EdPagamentoDesconto->setFocus();
                      j->EdPagamentoDesconto->selectAll();
                    }),
                    comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) {
                      j->BtEscDesconto->click();
                      EXPECT_FALSE(j->PnPagamentoDesconto->isVisible());
                    }),
                    tecla(Qt::Key_F8)});
  PagamentoDetalhadoCaixa(s, n, "Maria D'Ávila", "José");
  const QString ponto = " tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!";
  EXPECT_EQ(p.roteiro.textos().mid(0, 4),
            (QStringList{"Ana, o campo [Desconto em %]" + ponto, "Ana, o campo [Valor R$]" + ponto,
                         "Ana, o campo [Valor da Entrada]" + ponto, "Ana, o campo [Informe o % de Desconto]" + ponto}))
      << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(linhas("select concat(cast(ValorPrevisto as double)) from recpag order by recno"),
            (QStringList{"12.5", "73.13"}));  // the instalment less its form's 2,5 % fee, at the cent
}

// The percentage shown for a discount typed in reais, left as it is, keeps that
// discount: 3,33 % of 3.000,00 read back was 99,90 where 100,00 was given. A
// percentage typed takes its half cent above: 10 % of 10,05 is 1,01.
TEST_F(PagarTest, PercentualMostradoDeixaODescontoDadoEmReais) {
  const Acao sai = tecla(Qt::Key_Tab);
  // The window over a sale of its own, closed when the steps are done.
  const auto abre = [&](const QString& Numero, const char* Total, std::vector<Acao> Passos) {
    const AberturaPagar a = aberturaDaVenda(Numero, "Maria", QLatin1String(Total));
    Passos.push_back(comoJanela<TPagamentoVenda>([](TPagamentoVenda* j) { j->Close(); }));
    p.roteiro.janela(Passos);
    TPagamentoVenda janela;
    janela.PagamentoMostrar(a);
  };
  const auto gravado = [this](const QString& Numero) {
    return valor("select concat(cast(Total as double),'|',cast(DescontoTotal as double)) from venda where Numero='" +
                 Numero + "'");
  };
  const QString n = "VN-00000012/a0";
  abre(n, "3000",
       {digitaEm(&TPagamentoVenda::DbDesconto), digita("100,00"), sai,
        comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
          EXPECT_EQ(j->DescontoPercentual->text(), "3,33");
          EXPECT_EQ(gravado(n), "2900|100");
        }),
        digitaEm(&TPagamentoVenda::DescontoPercentual), sai, comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
          EXPECT_EQ(j->DbDesconto->text(), "100,00");
          EXPECT_EQ(gravado(n), "2900|100");
        }),
        // A percentage typed is taken.
        digitaEm(&TPagamentoVenda::DescontoPercentual), digita("5"), sai,
        comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
          EXPECT_EQ(j->DbDesconto->text(), "150,00");
          EXPECT_EQ(gravado(n), "2850|150");
        })});
  const QString m = "VN-00000013/a0";
  abre(m, "10.05",
       {digitaEm(&TPagamentoVenda::DescontoPercentual), digita("10"), sai,
        comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
          EXPECT_EQ(j->DbDesconto->text(), "1,01");
          EXPECT_EQ(gravado(m), "9.04|1.01");
        })});
}

// The discount typed in the terms window over a sale still in its company is
// taken; over one workstation "12" switched to another company meanwhile it is
// refused and told, nothing written, the window showing again the discount and
// total stored and staying open.
TEST_F(PagarTest, DescontoDigitadoNaJanelaSobreVendaDaEmpresaOuTrocada) {
  const auto gravado = [this](const QString& Numero) {
    return valor("select concat(empresa,'|',cast(Total as double),'|',cast(DescontoTotal as double)) from venda "
                 "where Numero='" + Numero + "'");
  };
  DuasEstacoes e(p.amb);
  const struct {
    const char* Numero;
    const char* Outra;  // what "12" does while the window is open
    const char* Texto;  // the message told, if any
    const char* Depois;
    const char* Mostrado;  // discount | percentage | total
  } casos[] = {
      {"VN-00000021/a0", "", "", "LOJA|180|20", "20,00|10,00|180,00"},
      {"VN-00000022/a0", "update venda set empresa='FILIAL' where numero='VN-00000022/a0'",
       "Ana, o documento [VN-00000022/a0] não está mais na empresa [LOJA] (agora na empresa [FILIAL]): foi trocado "
       "de empresa em outra estação e o desconto não foi gravado. Saia e abra o pagamento de novo !!!",
       "FILIAL|200|0", "0,00|0,00|200,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Numero);
    const QString n = QString::fromUtf8(c.Numero);
    AberturaPagar a = aberturaDaVenda(n, "Maria", "200");
    a.Sessao.Config.DescontoMaximo = 0;  // no release asked
    const int antes = p.roteiro.textos().size();
    p.roteiro.janela({comoJanela<TPagamentoVenda>([&](TPagamentoVenda*) {
                        if (*c.Outra) e.B.executa(c.Outra);
                      }),
                      digitaEm(&TPagamentoVenda::DbDesconto), digita("20,00"), tecla(Qt::Key_Tab),
                      comoJanela<TPagamentoVenda>([&](TPagamentoVenda* j) {
                        EXPECT_EQ(gravado(n), c.Depois);
                        EXPECT_EQ(j->DbDesconto->text() + '|' + j->DescontoPercentual->text() + '|' +
                                      j->ValorTotal->text(),
                                  QString::fromUtf8(c.Mostrado));
                        EXPECT_TRUE(j->isVisible());
                        j->Close();
                      })});
    TPagamentoVenda janela;
    janela.PagamentoMostrar(a);
    const QStringList ditos = p.roteiro.textos().mid(antes);
    EXPECT_EQ(ditos, *c.Texto ? QStringList{QString::fromUtf8(c.Texto)} : QStringList{}) << ditos.join("\n").toStdString();
  }
}

// The till's arguments with the quotation button shown.
ArgumentosPagamento comOrcamento(ArgumentosPagamento a) {
  a.CaixaEmitirOrcamento = true;
  return a;
}

// The seller's commission on the quotation is its balance times the rate
// rounded once to the cent, as the sale's: 7% of 1,50 (0,105) is 0,11, where
// the product in double (0,10499...) came to 0,10.
TEST_F(PagarTest, OrcamentoArredondaAComissaoDoVendedor) {
  p.executa("insert into vendedor (Nome,Empresa,Percentual,tipo) values ('José','LOJA',7,'vendedor')");
  produto("10", 5);
  vende("10", 1);
  p.executa("update " + itens() + " set precovenda=1.5, total=1.5");
  sessao.Config.ComissaoProduto = false;
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) { j->BtEmitirOrcamento->click(); }));
  p.roteiro.responde("NAO");  // the number
  p.roteiro.responde("NAO");  // no print
  EXPECT_EQ(ComoPagar(venda, comOrcamento(argumentos()), {}), ResultadoComoPagar::Pago)
      << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(linhas("select concat(cast(TOTAL as double),'|',cast(comissao as double),'|',cast(vlcomissao as double)) "
                   "from os"),
            QStringList{"1.5|7|0.11"});
}

TEST_F(PagarTest, OrcamentoDaTelaDePagamentoGravaEImprimeANota) {
  sessao.Config.BalcaoPapel = QStringLiteral("Orçamento Fr3");
  QStringList impressos;
  kv::impressao::ServicoSaida s;
  s.imprime = [&](const kv::rel::Paginas& pg, const kv::impressao::Impressora&, int, int, int, QString*) {
    impressos << pg.Listagem();
    return true;
  };
  kv::impressao::DefineServicoSaida(s);
  produto("10", 5);
  produto("20", 5);
  vende("10", 2);
  vende("20", 1);
  // A removed item stays out; with the commission by product each item keeps
  // its own seller and commission.
  p.executa("update " + itens() + " set imprimiu='E' where codigo='20'");
  p.executa("update " + itens() + " set vendedor='Carla', comissao=3, vlcomissao=0.6 where codigo='10'");
  sessao.Config.ComissaoProduto = true;
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    EXPECT_TRUE(j->BtEmitirOrcamento->isVisible());
    j->BtEmitirOrcamento->click();
  }));
  p.roteiro.responde("NAO");  // the number
  p.roteiro.responde("SIM");  // print it
  p.roteiro.responde("NAO");  // printed
  limpou_ = false;
  // The quotation is the session's: its user, company and workstation, whoever
  // the program's logged user and company are.
  ArgumentosPagamento a = comOrcamento(argumentos());
  a.Sessao.Login.Apelido = QStringLiteral("Bia");
  {
    GuardaLogin outroUsuario(QStringLiteral("Caio"));
    GuardaEmpresa outraEmpresa(QStringLiteral("MATRIZ"));
    EXPECT_EQ(ComoPagar(venda, a, [this] { limpou_ = true; }), ResultadoComoPagar::Pago)
        << p.roteiro.textos().join("\n").toStdString();
  }
  const QString n = "OR-00000001/a0";
  EXPECT_EQ(p.roteiro.textos().value(0), "Bia, Número do Orçamento = [ " + n + " ].");
  EXPECT_EQ(p.roteiro.textos().value(1), "Bia, deseja imprimir orçamento formato Orçamento Fr3 ?");
  EXPECT_EQ(linhas("select empresa,numero,tipo,cliente,vendedor,operador,maquina,concat(cast(TOTAL as double)),"
                   "concat(cast(DESCONTOTOTAL as double)),date_format(DATA,'%d/%m/%Y') from os"),
            QStringList{"LOJA|" + n + "|3|CONSUMIDOR|José|Bia|a0|20|0|14/12/2026"});
  EXPECT_EQ(linhas("select Numero,Codigo,Tipo,concat(cast(Qtde as double)),concat(cast(Total as double)),Vendedor,"
                   "concat(cast(comissao as double)) from osdet"),
            QStringList{n + "|10|3|2|20|Carla|3"});
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_TRUE(impressos[0].contains(n));
  // No stock, till movement, receivable or sale.
  EXPECT_EQ(saldo("10"), "5");
  EXPECT_EQ(rastro(), (QStringList{"venda=0", "vendadet=0", "caixa=0", "recpag=0", "serievn=0"}));
  EXPECT_TRUE(limpou_);
  // A print that fails is told with its reason, never as a success.
  s.imprime = [](const kv::rel::Paginas&, const kv::impressao::Impressora&, int, int, int, QString* erro) {
    if (erro) *erro = QStringLiteral("sem papel");
    return false;
  };
  kv::impressao::DefineServicoSaida(s);
  vende("10", 1);
  p.roteiro.limpa();
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) { j->BtEmitirOrcamento->click(); }));
  p.roteiro.responde("NAO");  // the number
  p.roteiro.responde("SIM");  // print it
  p.roteiro.responde("OK");   // not printed
  EXPECT_EQ(ComoPagar(venda, comOrcamento(argumentos()), {}), ResultadoComoPagar::Pago);
  const QStringList falha = p.roteiro.textos();
  ASSERT_GE(falha.size(), 3) << falha.join("\n").toStdString();
  EXPECT_TRUE(falha.join("\n").contains("não foi possível imprimir o orçamento OR-00000002/a0"))
      << falha.join("\n").toStdString();
  EXPECT_FALSE(falha.join("\n").contains("impressão concluída com sucesso"));
  kv::impressao::DefineServicoSaida({});
  // Goods given back in the sale: no quotation, the screen stays open.
  p.executa("update " + itens() + " set tipo='D', imprimiu='' where codigo='20'");
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) {
    EXPECT_ANY_THROW(j->BtEmitirOrcamentoClick(j->BtEmitirOrcamento));
    EXPECT_TRUE(j->isVisible());
    j->SaidaFormaClick(j->NewSaida);
  }));
  ComoPagar(venda, comOrcamento(argumentos()), {});
  EXPECT_EQ(p.roteiro.textos().back(),
            "Ana, não é permitido gerar orçamento com itens devolvidos. Verifique !!!");
  EXPECT_EQ(valor("select count(*) from os"), "2");
}

// A line the payment screen stores as a quotation keeps what the till takes its
// units by when the quotation is captured back and paid: the stock company, the
// batch and the grid cells, those of its work row or, for a line of the
// captured quotation stored again, of that quotation's line. Another
// workstation's work row of the same recno and a counter note still pending
// keep their cells.
TEST_F(PagarTest, OrcamentoDaTelaDePagamentoLevaEmpresaLoteEGradeDaLinha) {
  p.executa("insert into empresa (descricao,siglaestado) values ('FILIAL','BA')");
  produto("10", 5);
  produto("20", 5);
  produto("30", 5);
  p.executa("insert into estoque (empresa,codigo,descricao,unidade,saldo,tipoproduto,ativo,precovenda) values "
            "('FILIAL','10','Produto 10','UN',8,'Produto','S',10)");
  vende("10", 2, "FILIAL");
  vende("20", 1);
  vende("30", 1);
  p.executa("update " + itens() + " set lote='L7' where codigo='10'");
  p.executa("update " + itens() + " set tabelaorigem='osdet',linhaorigem='900' where codigo='20'");
  p.executa("update " + itens() + " set tabelaorigem='ittrans',linhaorigem='500' where codigo='30'");
  const QString linha10 = valor("select recno from " + itens() + " where codigo='10'");
  const QString n = "OR-00000009/a0";
  p.executa("insert into grademovimento (empresa,codigo,tabela,maquina,id_vendadet,numero,qtde) values "
            "('LOJA','10','itbalcao','a0','" + linha10 + "','',2),('LOJA','10','itbalcao','12','" + linha10 +
            "','',4),('LOJA','20','osdet','','900','" + n + "',1),('LOJA','30','ittrans','','500','OR-00000004/b1',1)");
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) { j->BtEmitirOrcamento->click(); }));
  p.roteiro.responde("NAO");  // the number
  p.roteiro.responde("NAO");  // no print
  // The quotation captured into the sale, stored again under its number.
  ArgumentosPagamento a = comOrcamento(argumentos());
  a.NumeroDocumento = n;
  a.DataCaptura = QStringLiteral("10/12/2026");
  ASSERT_EQ(ComoPagar(venda, a, {}), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  EXPECT_EQ(linhas("select Numero,Codigo,EmpresaBaixa,Lote from osdet order by codigo"),
            (QStringList{n + "|10|FILIAL|L7", n + "|20||", n + "|30||"}));
  // The lines as "code|table|workstation|line (1: the quotation's own)|number|kind|units".
  EXPECT_EQ(linhas("select g.codigo,g.tabela,g.maquina,if(g.tabela='osdet',g.id_vendadet=d.recno,g.id_vendadet),"
                   "g.numero,g.tipo,concat(cast(g.qtde as double)) from grademovimento g left join osdet d on "
                   "d.codigo=g.codigo order by g.codigo,g.maquina"),
            (QStringList{"10|itbalcao|12|" + linha10 + "|||4", "10|osdet|a0|1|" + n + "|3|2",
                         "20|osdet||1|" + n + "|3|1", "30|ittrans||500|OR-00000004/b1||1"}));
}

// A special form released on the quotation is logged as the payment's: the
// session's user, the supervisor who released it.
TEST_F(PagarTest, LiberacaoDaFormaNoOrcamentoRegistradaNaSessao) {
  produto("10", 5);
  vende("10", 2);
  QStringList detalhes;
  DefineLiberacaoSupervisor(
      [&](const QString&, const QString& Direito, const QString& Previo, quint8, int, double, const QString& Detalhe) {
        if (Direito == u"liberaformapagamentoespecial") detalhes << Previo + u'|' + Detalhe;
        return Direito == u"liberaformapagamentoespecial";
      });
  p.roteiro.janela(comoJanela<TCxPagamento>([](TCxPagamento* j) { j->BtEmitirOrcamento->click(); }));
  p.roteiro.responde("NAO");  // the number
  p.roteiro.responde("NAO");  // no print
  ArgumentosPagamento a = comOrcamento(argumentos());
  a.FormasSenha = QStringLiteral("Dinheiro");
  a.Sessao.Login.Apelido = QStringLiteral("Bia");
  {
    GuardaLogin outroUsuario(QStringLiteral("Caio"));
    EXPECT_EQ(ComoPagar(venda, a, [] {}), ResultadoComoPagar::Pago) << p.roteiro.textos().join("\n").toStdString();
  }
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(linhas("select Usuario from " + NomeTabelaLog(AgoraServidor()) +
                   " where Operacao='Liberação Forma Pagamento'"),
            QStringList{"Bia"});
  // The release names the forms in its detail (nothing preset for the releaser).
  ASSERT_FALSE(detalhes.isEmpty());
  EXPECT_TRUE(detalhes[0].startsWith(QStringLiteral("|Liberado Forma de Pagamento [ "))) << detalhes[0].toStdString();
}

}  // namespace
}  // namespace kvtest
