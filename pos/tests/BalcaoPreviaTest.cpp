// The counter's payment preview: the opening, the distribution of the amount
// due, the total discounts under the configured maximum, the checks of the
// confirmation in their fixed order (each stops at its own field) and the
// instalment plan written to the workstation's instalment table.
#include <gtest/gtest.h>

#include "db/EstruturaTabelas.h"
#include "pos/tests/BalcaoPreviaTeste.h"

namespace kvtest {
namespace {

class BalcaoPreviaTest : public BalcaoPreviaTeste {};

// The plan as "document|form|value|due|paid" (a row paid at once carries what was paid).
QStringList linhasPlano(const QList<Parcela>& l) {
  QStringList r;
  for (const Parcela& p : l)
    r << p.Documento + u'|' + p.Forma + u'|' + QString::number(double(p.ValorPrevisto)) + u'|' +
             p.Vencimento.toString(QStringLiteral("dd/MM/yyyy")) + u'|' +
             (p.Pagamento.isValid() ? QString::number(double(p.ValorReal)) : QStringLiteral("aberta"));
  return r;
}

TEST(BalcaoPlanoTest, PlanoDeParcelasPorCaso) {
  const QDate hoje(2026, 12, 14);
  struct Caso {
    const char* nome;
    double total, dinheiro, valor;
    int forma, parcelas;
    const char* inicio;
    QList<int> dias;  // P1..Pn shown
    int diasForma;
    QStringList esperado;
    double troca = 0;  // goods given back
  };
  const QList<Caso> casos = {
      {"dinheiro exato", 100, 100, 0, 2, 1, "14/12/2026", {}, 0, {"F01|DINHEIRO|100|14/12/2026|100"}},
      {"dinheiro acima do devido", 100, 150, 0, 2, 1, "14/12/2026", {}, 0, {"F00|DINHEIRO|100|14/12/2026|100"}},
      // Goods given back lower what is due: the cash kept is what is left of it.
      {"dinheiro acima do devido com troca", 100, 80, 0, 2, 1, "14/12/2026", {}, 0, {"F00|DINHEIRO|70|14/12/2026|70"},
       30},
      {"dinheiro exato com troca", 100, 70, 0, 2, 1, "14/12/2026", {}, 0, {"F01|DINHEIRO|70|14/12/2026|70"}, 30},
      // Cash and a form over the amount due: the cash row is what the change leaves.
      {"dinheiro e forma acima do devido", 100, 50, 80, 2, 1, "14/12/2026", {}, 0,
       {"F00|DINHEIRO|20|14/12/2026|20", "F01|CREDIARIO|80|14/12/2026|80"}},
      {"entrada e três parcelas",
       100, 40, 60, 2, 3, "14/12/2026", {}, 0,
       {"F01|DINHEIRO|40|14/12/2026|40", "F02|CREDIARIO|20|13/01/2027|aberta", "F03|CREDIARIO|20|12/02/2027|aberta",
        "F04|CREDIARIO|20|14/03/2027|aberta"}},
      {"forma 2 com o resto na última",
       100, 0, 100, 2, 3, "14/12/2026", {}, 0,
       {"F01|CREDIARIO|33.33|13/01/2027|aberta", "F02|CREDIARIO|33.33|12/02/2027|aberta",
        "F03|CREDIARIO|33.34|14/03/2027|aberta"}},
      // Every form's instalments add up to its amount: the last takes the remainder.
      {"forma 3 com o resto na última",
       100, 0, 100, 3, 3, "14/12/2026", {}, 0,
       {"F01|CREDIARIO|33.33|13/01/2027|aberta", "F02|CREDIARIO|33.33|12/02/2027|aberta",
        "F03|CREDIARIO|33.34|14/03/2027|aberta"}},
      {"forma 4 com o resto na última",
       100, 0, 100, 4, 3, "14/12/2026", {}, 0,
       {"F01|CREDIARIO|33.33|13/01/2027|aberta", "F02|CREDIARIO|33.33|12/02/2027|aberta",
        "F03|CREDIARIO|33.34|14/03/2027|aberta"}},
      {"forma 2 com resto negativo", 200, 0, 200, 2, 3, "14/12/2026", {}, 0,
       {"F01|CREDIARIO|66.67|13/01/2027|aberta", "F02|CREDIARIO|66.67|12/02/2027|aberta",
        "F03|CREDIARIO|66.66|14/03/2027|aberta"}},
      {"dias P1 e P2", 90, 0, 90, 2, 1, "14/12/2026", {30, 45, 0}, 0,
       {"F01|CREDIARIO|45|13/01/2027|aberta", "F02|CREDIARIO|45|28/01/2027|aberta"}},
      // Each instalment on its own day, a blank day skipped; the remainder on the last.
      {"dias com um em branco", 100, 0, 100, 2, 1, "14/12/2026", {30, 0, 45, 60}, 0,
       {"F01|CREDIARIO|33.33|13/01/2027|aberta", "F02|CREDIARIO|33.33|28/01/2027|aberta",
        "F03|CREDIARIO|33.34|12/02/2027|aberta"}},
      {"uma parcela a partir de amanhã", 50, 0, 50, 2, 1, "15/12/2026", {}, 30,
       {"F01|CREDIARIO|50|15/12/2026|aberta"}},
      {"uma parcela à vista hoje", 50, 0, 50, 3, 1, "14/12/2026", {}, 0, {"F01|CREDIARIO|50|14/12/2026|50"}},
      {"uma parcela hoje com prazo da forma", 50, 0, 50, 2, 1, "14/12/2026", {}, 30,
       {"F01|CREDIARIO|50|13/01/2027|aberta"}},
  };
  ConfigPreviaBalcao c;
  for (const Caso& k : casos) {
    TPreviaBalcao p;
    p.Totais.Total = k.total;
    p.Totais.Troca = k.troca;
    ValoresPagamento& v = p.Valores;
    v.Pagamento[1] = k.dinheiro;
    v.Pagamento[k.forma] = k.valor;
    v.Forma[k.forma] = QStringLiteral("CREDIARIO");
    v.Parcelas[k.forma] = k.parcelas;
    v.Contagem[k.forma] = QString::fromLatin1(k.inicio);
    v.DiasVisiveis = !k.dias.isEmpty();
    for (int i = 0; i < k.dias.size(); ++i) v.P[i + 1] = k.dias[i];
    const int d = k.diasForma;
    EXPECT_EQ(linhasPlano(MontaPlanoBalcao(p, c, hoje, [d](const QString&) { return d; })), k.esperado) << k.nome;
  }
  // The network days of instalments 1 to 7 when set.
  c.Parcela[1] = QStringLiteral("15");
  c.Parcela[2] = QStringLiteral("45");
  TPreviaBalcao p;
  p.Totais.Total = 20;
  p.Valores.Pagamento[2] = 20;
  p.Valores.Forma[2] = QStringLiteral("CREDIARIO");
  p.Valores.Parcelas[2] = 2;
  p.Valores.Contagem[2] = QStringLiteral("14/12/2026");
  EXPECT_EQ(linhasPlano(MontaPlanoBalcao(p, c, hoje, {})),
            (QStringList{"F01|CREDIARIO|10|29/12/2026|aberta", "F02|CREDIARIO|10|28/01/2027|aberta"}));
  EXPECT_EQ(LinhasPlanoBalcao(QStringLiteral("R$"), MontaPlanoBalcao(p, c, hoje, {})).first(), "R$ 10,00 -  29/12/2026 - F01 - CREDIARIO");
}

// One form per sale: the form chosen must be the one of every item; an item
// with another form, or with none (priced without a form), is named.
TEST_F(BalcaoPreviaTest, UmaFormaPorVendaContaItemSemForma) {
  p.executa("delete from formapag");
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao) values ('CARTAO','S','S',0,0)");
  config.PagamentoPrecoPercentual = true;
  balcao("10", 1, "FormaPagamento='CARTAO'");
  balcao("20", 1, "FormaPagamento='CARTAO'");
  EXPECT_EQ(PermiteFormaBalcao(QStringLiteral("CARTAO"), config), CampoBalcao::Nenhum)
      << textos().join('|').toStdString();
  EXPECT_TRUE(textos().isEmpty());
  for (const char* outra : {"'PIX'", "''", "null"}) {
    SCOPED_TRACE(outra);
    p.roteiro.limpa();
    p.executa("update " + itens() + " set FormaPagamento=" + outra + " where codigo='20'");
    EXPECT_EQ(PermiteFormaBalcao(QStringLiteral("CARTAO"), config), CampoBalcao::PreviaValor1);
    ASSERT_EQ(textos().size(), 1);
    const QString forma = QString::fromLatin1(outra) == u"null" ? QString() : QString::fromLatin1(outra).remove('\'');
    EXPECT_TRUE(textos()[0].contains("a Forma de Pagamento [" + forma + "] foi encontrada no produto [Produto 20]"))
        << textos()[0].toStdString();
  }
}

TEST_F(BalcaoPreviaTest, AberturaDistribuicaoEDescontos) {
  // Nothing to pay and no goods given back: the preview does not open.
  previa.Totais = SomaPagamento();
  EXPECT_EQ(AbrePrevia(previa, config, hoje), CampoBalcao::DEntrada);
  EXPECT_EQ(textos(), QStringList{"Ana, O total a pagar está zerado!!!  Verifique Por Favor."});
  balcao("10", 10);  // 100,00
  config.CaixaForma[2] = QStringLiteral("CARTAO");
  config.Parcela[1] = QStringLiteral("30");
  abre();
  ValoresPagamento& v = previa.Valores;
  EXPECT_EQ(double(v.Pagamento[1]), 100);
  EXPECT_EQ(v.Forma[2], "CARTAO");
  EXPECT_EQ(v.Contagem[3], "14/12/2026");
  EXPECT_EQ(v.P[1], 30);
  // 30 in cash moves 70 to form 2; 50 in form 2 moves 20 to form 3, cash stays.
  v.Pagamento[1] = 30;
  DistribuiPagamento(previa, 1);
  EXPECT_EQ(double(v.Pagamento[2]), 70);
  v.Pagamento[2] = 50;
  DistribuiPagamento(previa, 2);
  EXPECT_EQ((QList<Currency>{v.Pagamento[1], v.Pagamento[2], v.Pagamento[3], v.Pagamento[4]}),
            (QList<Currency>{30, 50, 20, 0}));
  PropoeDinheiro(previa);
  EXPECT_EQ(double(v.Pagamento[1]), 30);
  // A header that holds a preview opens with it.
  previa.Valores.Forma[3] = QStringLiteral("VISA");
  previa.Valores.Parcelas[3] = 3;
  GravaPreviaCabecalho(sessao, previa);
  p.executa("update " + TabelaBalcaoMaquina + " set tipovenda='Balcão'");
  TPreviaBalcao outra;
  outra.Totais = SomaPagamento();
  ASSERT_EQ(AbrePrevia(outra, config, hoje), CampoBalcao::Nenhum);
  EXPECT_EQ(outra.Valores.Forma[3], "VISA");
  EXPECT_EQ(outra.Valores.Parcelas[3], 3);
  EXPECT_EQ(double(outra.Valores.Pagamento[2]), 50);
  p.executa("update " + TabelaBalcaoMaquina + " set tipovenda=''");

  // Item discounts worth 4 % and a maximum of 10 %: 7 % more as a percentage
  // asks the release, the same 7 % in money does not.
  p.executa("update " + itens() + " set vldesconto=4,total=96");
  previa.Totais = SomaPagamento();
  EXPECT_NEAR(previa.DescontoConcedido(), 4, 0.01);
  config.DescontoMaximo = 10;
  QStringList pedidos;
  bool libera = false;
  DefineLiberacaoSupervisor([&](const QString& Titulo, const QString& Direito, const QString& Preposto, quint8, int,
                                double, const QString& Texto) {
    EXPECT_TRUE(Preposto.isEmpty());
    pedidos << Titulo + u'|' + Direito + u'|' + Texto;
    return libera;
  });
  EXPECT_EQ(DescontoPercentualPrevia(previa, config, 7, QStringLiteral("Pedro")), CampoBalcao::PreviaDescontoPercentual);
  EXPECT_EQ(previa.DescontoPercentual, 0);
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_TRUE(pedidos[0].startsWith("Liberação de Desconto|CaixaDesconto|Desconto no Total Balcão superior ao "
                                    "Configurado o Cliente(a) Pedro Desconto de 7,00% sobre Total Venda:100,00"))
      << pedidos[0].toStdString();
  libera = true;
  EXPECT_EQ(DescontoPercentualPrevia(previa, config, 7, QStringLiteral("Pedro")), CampoBalcao::PreviaDescontoReal);
  EXPECT_EQ(double(previa.Valores.Desconto), 7);
  previa.DescontoPercentual = 0;
  EXPECT_EQ(DescontoRealPrevia(previa, config, 7, QStringLiteral("Pedro")), CampoBalcao::Nenhum);
  EXPECT_EQ(pedidos.size(), 2);
  EXPECT_EQ(previa.DescontoPercentual, 7);
  EXPECT_EQ(double(previa.Liquido()), 93);
  // The items' 4 % and 0,56 % more are the maximum of 4,56 on the rates' places
  // (4,5600000000000005 in double): no release.
  config.DescontoMaximo = 4.56;
  EXPECT_EQ(DescontoPercentualPrevia(previa, config, 0.56, QStringLiteral("Pedro")), CampoBalcao::Nenhum);
  EXPECT_EQ(pedidos.size(), 2);
  // A discount that leaves nothing to pay.
  previa.DescontoPercentual = 0;
  config.DescontoMaximo = 0;
  EXPECT_EQ(DescontoRealPrevia(previa, config, 100, QStringLiteral("Pedro")), CampoBalcao::PreviaDescontoPercentual);
  EXPECT_EQ(textos().last(), "Ana, O desconto oferecido é maior que o valor da compra. Verifique !!!");
  EXPECT_EQ(double(previa.Valores.Desconto), 0);
  EXPECT_EQ(valor("select concat(cast(desconto as double)) from " + TabelaBalcaoMaquina), "0");
}

// A maximum of 10 %: 5 % typed passes, and 50,00 of 100,00 typed in money over
// it asks the release as any money discount above the maximum does (refused,
// no discount); the money the released percentage gives is not asked again.
TEST_F(BalcaoPreviaTest, DescontoEmDinheiroSobreUmPercentualPedeALiberacao) {
  balcao("10", 10);  // 100,00
  abre();
  config.DescontoMaximo = 10;
  QStringList pedidos;
  bool libera = false;
  DefineLiberacaoSupervisor([&](const QString& Titulo, const QString&, const QString&, quint8, int, double,
                                const QString& Texto) {
    pedidos << Titulo + u'|' + Texto;
    return libera;
  });
  EXPECT_EQ(DescontoPercentualPrevia(previa, config, 5, QStringLiteral("Pedro")), CampoBalcao::Nenhum);
  EXPECT_EQ(double(previa.Valores.Desconto), 5);
  EXPECT_EQ(DescontoRealPrevia(previa, config, 50, QStringLiteral("Pedro")), CampoBalcao::PreviaDescontoReal);
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_EQ(pedidos[0], "Liberação de Desconto|Desconto no Total Balcão superior ao Configurado o Cliente(a) Pedro "
                        "Desconto de R$ 50,00 sobre Total Venda:100,00");
  EXPECT_EQ(double(previa.Valores.Desconto), 0);
  EXPECT_EQ(valor("select concat(cast(desconto as double)) from " + TabelaBalcaoMaquina), "0");
  // 20 % released as a percentage: its 20,00 goes on to the money field unasked.
  libera = true;
  EXPECT_EQ(DescontoPercentualPrevia(previa, config, 20, QStringLiteral("Pedro")), CampoBalcao::PreviaDescontoReal);
  EXPECT_EQ(DescontoRealPrevia(previa, config, 20, QStringLiteral("Pedro")), CampoBalcao::Nenhum);
  EXPECT_EQ(pedidos.size(), 2);
  EXPECT_EQ(double(previa.Liquido()), 80);
}

TEST_F(BalcaoPreviaTest, ClienteEscolhidoComOuSemOVendedorDoCliente) {
  ClienteEscolhidoBalcao(sessao, venda, QString(), QStringLiteral("Caio"), true);
  EXPECT_EQ(venda.Cliente, "Pedro");
  ClienteEscolhidoBalcao(sessao, venda, QStringLiteral("Maria d'Ávila"), QStringLiteral("Caio"), false);
  EXPECT_EQ(venda.Cliente, "Maria d'Ávila");
  EXPECT_EQ(venda.Vendedor, "Bia");
  EXPECT_EQ(valor("select concat(cliente,'|',vendedor) from " + TabelaBalcaoMaquina), "Maria d'Ávila|Caio");
  ClienteEscolhidoBalcao(sessao, venda, QStringLiteral("Rui"), QStringLiteral("Caio"), true);
  EXPECT_EQ(venda.Vendedor, "Caio");
}

// The checks of the confirmation, each case set up on a preview that would
// otherwise pass: the field it stops at and the message it shows.
TEST_F(BalcaoPreviaTest, ConfirmacaoParaNoPrimeiroCampoRecusado) {
  p.executa("insert into formapag (descricao,usarvenda,ativo,dias,administracao,debitarlimitecreditocliente,"
            "promocao) values ('CONVENIO','S','S',30,0,'S','N')");
  balcao("10", 10);
  struct Caso {
    const char* nome;
    std::function<void(TPreviaBalcao&, ConfigPreviaBalcao&)> prepara;
    CampoBalcao foco;
    const char* mensagem;  // the last message (empty: none)
    bool liberacao = false;
  };
  const auto forma2 = [](TPreviaBalcao& p, double valor, const char* forma) {
    p.Valores.Pagamento[1] = 100 - valor;
    p.Valores.Pagamento[2] = valor;
    p.Valores.Forma[2] = QString::fromLatin1(forma);
  };
  const QList<Caso> casos = {
      {"forma especial sem liberação",
       [](TPreviaBalcao&, ConfigPreviaBalcao& c) { c.FormaPagamentoSenha = QStringLiteral("Dinheiro,CHEQUE"); },
       CampoBalcao::PreviaValor1, "", true},
      {"pessoa física sem liberação",
       [&](TPreviaBalcao& p, ConfigPreviaBalcao& c) {
         c.FormaPagamentoPessoaFisica = QStringLiteral("CREDIARIO");
         p.ClientePessoaFisica = true;
         forma2(p, 60, "CREDIARIO");
       },
       CampoBalcao::PreviaValor1, "", true},
      {"P1 exigido",
       [&](TPreviaBalcao& p, ConfigPreviaBalcao&) {
         forma2(p, 60, "CREDIARIO");
         p.Valores.DiasVisiveis = true;
         p.Valores.P[1] = 0;
       },
       CampoBalcao::Pb1, "Ana, você escolheu uma Forma de Pagamento que exige o Preenchimento do P1,P2,P3...."},
      {"data de ontem (antes da contagem vazia)",
       [&](TPreviaBalcao& p, ConfigPreviaBalcao&) {
         forma2(p, 60, "CREDIARIO");
         p.Valores.Contagem[2] = QStringLiteral("13/12/2026");
         p.Valores.Parcelas[3] = 0;
       },
       CampoBalcao::PreviaData2, "Ana, A data inicial para contagem de Pré-Datado não pode ser menor que a data de hoje."},
      {"contagem vazia numa forma sem valor",
       [](TPreviaBalcao& p, ConfigPreviaBalcao&) { p.Valores.Parcelas[4] = 0; }, CampoBalcao::PreviaQ4,
       "Ana, A Quantidade de Parcelas tem que ser no mínimo = 1 ."},
      {"soma abaixo do total",
       [](TPreviaBalcao& p, ConfigPreviaBalcao&) { p.Valores.Pagamento[1] = 99.99; }, CampoBalcao::PreviaValor1,
       "Ana, a soma dos valores pagos pelo cliente tem que ser igual ou maior que o valor da conta, por favor "
       "verifique !!!"},
      {"desconto com preço de promoção",
       [&](TPreviaBalcao& p, ConfigPreviaBalcao& c) {
         c.PromocaoDesconto = true;
         p.Valores.Desconto = 10;
         p.Valores.Pagamento[1] = 90;
         this->p.executa("update " + itens() + " set tipopreco='P'");
       },
       CampoBalcao::PreviaDescontoReal,
       "Ana, não é permitido dar desconto, pois existem Produtos com valor de Revenda ou de Promoção !!!"},
      {"limite estourado com folga: liberação recusada",
       [&](TPreviaBalcao& p, ConfigPreviaBalcao& c) {
         c.BalcaoSenhaLimite = true;
         c.PerLiberacaoLimiteCredito = 10;
         p.LimiteCredito = 1000;
         p.CreditoDisponivel = 50;
         forma2(p, 100, "CONVENIO");
         p.Valores.Pagamento[1] = 40;
         p.Valores.Pagamento[2] = 140;
       },
       CampoBalcao::PreviaForma2,
       "Ana, o Pagamento [140,00] estoura o Limite de crédito !!! será ncessário entrar com Senha de Liberação !!!",
       true},
      // The forms share the customer's credit: 40,00 and 40,00 on 50,00 available.
      {"duas formas juntas além do crédito: liberação recusada",
       [&](TPreviaBalcao& p, ConfigPreviaBalcao& c) {
         c.BalcaoSenhaLimite = true;
         p.LimiteCredito = 1000;
         p.CreditoDisponivel = 50;
         forma2(p, 40, "CONVENIO");
         p.Valores.Pagamento[1] = 20;
         p.Valores.Pagamento[3] = 40;
         p.Valores.Forma[3] = QStringLiteral("CONVENIO");
       },
       CampoBalcao::PreviaForma3,
       "Ana, o Pagamento [80,00] estoura o Limite de crédito !!! será ncessário entrar com Senha de Liberação !!!",
       true},
      {"limite estourado além da folga: sem liberação",
       [&](TPreviaBalcao& p, ConfigPreviaBalcao& c) {
         c.BalcaoSenhaLimite = true;
         c.PerLiberacaoLimiteCredito = 10;
         p.LimiteCredito = 1000;
         p.CreditoDisponivel = 50;
         forma2(p, 160, "CONVENIO");
         p.Valores.Pagamento[1] = 0;
       },
       CampoBalcao::PreviaForma2,
       "Ana, o Pagamento [160,00] estoura o Limite de crédito acima de [ 10,00 % do Valor Base de Crédito do "
       "Cliente ] !!! será ncessário alterar o limite do Cliente !!!"},
      {"forma não liberada para o tipo de preço",
       [&](TPreviaBalcao& p, ConfigPreviaBalcao& c) {
         c.RestricaoPreco = true;
         c.Sessao.Config.NomePrecoPromocao = QStringLiteral("Promoção");
         forma2(p, 60, "CONVENIO");
         this->p.executa("update " + itens() + " set tipopreco='P'");
       },
       CampoBalcao::PreviaValor1,
       "Ana, a Forma de Pagamento [CONVENIO] não esta liberada para Preços de [Promoção] e existem produto(s) na "
       "venda com este tipo de Preço !!!"},
      {"valor sem forma", [&](TPreviaBalcao& p, ConfigPreviaBalcao&) { forma2(p, 60, ""); }, CampoBalcao::PreviaForma2,
       "Ana, informe qual a forma de pagamento 2."},
  };
  for (const Caso& k : casos) {
    p.roteiro.limpa();
    p.executa("update " + itens() + " set tipopreco=''");
    TPreviaBalcao pr;
    pr.Totais = SomaPagamento();
    pr.Valores.Pagamento[1] = 100;
    for (int k2 = 2; k2 <= 4; ++k2) pr.Valores.Contagem[k2] = QStringLiteral("14/12/2026");
    ConfigPreviaBalcao c;
    c.Sessao = sessao;
    k.prepara(pr, c);
    int pedidos = 0;
    DefineLiberacaoSupervisor([&](const QString&, const QString&, const QString&, quint8, int, double,
                                  const QString&) {
      ++pedidos;
      return false;
    });
    const DesfechoPrevia d = ConfirmaPrevia(venda, pr, c, hoje);
    EXPECT_FALSE(d.Confirmada) << k.nome;
    EXPECT_EQ(NomeCampoBalcao(d.Foco), NomeCampoBalcao(k.foco)) << k.nome;
    EXPECT_EQ(textos().value(textos().size() - 1), QString::fromUtf8(k.mensagem)) << k.nome;
    EXPECT_EQ(pedidos, k.liberacao ? 1 : 0) << k.nome;
  }
  DefineLiberacaoSupervisor({});
}

// The log of each release of a form at the counter names the user the release
// gave back (the special form, the natural-person form).
TEST_F(BalcaoPreviaTest, OLogDaLiberacaoDaFormaNomeiaQuemLiberou) {
  DefineLiberacaoSupervisorSessao([](const SessaoCaixa*, const QString&, const QString& Direito, const QString&,
                                     quint8, int, double, const QString&, QString* Liberador) {
    *Liberador = Direito == u"liberaformapagamentoespecial" ? QStringLiteral("SUP") : QStringLiteral("GIL");
    return true;
  });
  previa.Totais = SomaPagamento();
  previa.Valores.Pagamento[1] = 100;
  previa.ClientePessoaFisica = true;
  config.FormaPagamentoSenha = QStringLiteral("Dinheiro");
  config.FormaPagamentoPessoaFisica = QStringLiteral("Dinheiro");
  ConfirmaPrevia(venda, previa, config, hoje);
  DefineLiberacaoSupervisor({});
  EXPECT_EQ(linhas("select substring_index(Detalhe,'Liberado por:',-1) from " + NomeTabelaLog(AgoraServidor()) +
                   " where Operacao='Liberação Forma Pagamento' order by 1"),
            (QStringList{"GIL", "SUP"}));
}

// A note whose header holds a discount (a quotation captured with one) opens
// its preview with that discount and cash for the rest, and is confirmed as it
// opens, the discount stored; a discount that takes the whole note is dropped.
TEST_F(BalcaoPreviaTest, DescontoDoCabecalhoFicaNaPreviaAberta) {
  balcao("10", 10);  // 100,00
  const struct {
    double desconto, ficaDesconto, dinheiro;
  } casos[] = {{5, 5, 95}, {0, 0, 100}, {100, 0, 100}, {150, 0, 100}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desconto);
    p.roteiro.limpa();
    previa = TPreviaBalcao();
    p.executa(QStringLiteral("update %1 set tipovenda='',desconto=%2,pagamento1=0").arg(TabelaBalcaoMaquina).arg(c.desconto));
    abre();
    EXPECT_EQ(double(previa.Valores.Desconto), c.ficaDesconto);
    EXPECT_EQ(double(previa.Valores.Pagamento[1]), c.dinheiro);
    const DesfechoPrevia d = ConfirmaPrevia(venda, previa, config, hoje);
    EXPECT_TRUE(d.Confirmada) << textos().join('|').toStdString();
    EXPECT_EQ(valor("select concat(cast(desconto as double),'|',cast(pagamento1 as double)) from " +
                    TabelaBalcaoMaquina),
              QString(QString::number(c.ficaDesconto) + u'|' + QString::number(c.dinheiro)));
  }
}

TEST_F(BalcaoPreviaTest, ConfirmacaoGravaOPlanoEPassaAoEnvio) {
  // Another company's CHEQUE, entered first, has a shorter term: the note's
  // company's form (here the form of no company) holds.
  p.executa("insert into formapag (descricao,empresa,usarvenda,ativo,dias,administracao,maxdias) values "
            "('CHEQUE','OUTRA','S','S',30,0,10),('CHEQUE',null,'S','S',30,0,45)");
  balcao("10", 10);
  abre();
  ValoresPagamento& v = previa.Valores;
  v.Pagamento[1] = 40;
  v.Pagamento[2] = 60;
  v.Forma[2] = QStringLiteral("CREDIARIO");
  v.Parcelas[2] = 3;
  // A plan of an earlier confirmation is replaced.
  DesfechoPrevia d = ConfirmaPrevia(venda, previa, config, hoje);
  ASSERT_TRUE(d.Confirmada) << textos().join('|').toStdString();
  EXPECT_EQ(d.Foco, CampoBalcao::EnviarCaixa);
  EXPECT_TRUE(previa.Confirmada);
  EXPECT_EQ(plano(), (QStringList{"F01|DINHEIRO|40|14/12/2026|40", "F02|CREDIARIO|20|13/01/2027|aberta",
                                  "F03|CREDIARIO|20|12/02/2027|aberta", "F04|CREDIARIO|20|14/03/2027|aberta"}));
  EXPECT_EQ(previa.Plano.value(1), "R$ 20,00 -  13/01/2027 - F02 - CREDIARIO");
  EXPECT_EQ(valor("select concat(forma2,'|',cast(pagamento2 as double),'|',q2) from " + TabelaBalcaoMaquina),
            "CREDIARIO|60|3");
  // The option enviarcaixa leads to the quotation.
  config.EnviarCaixa = true;
  v.Pagamento[1] = 100;
  v.Pagamento[2] = 0;
  d = ConfirmaPrevia(venda, previa, config, hoje);
  EXPECT_EQ(d.Foco, CampoBalcao::BtOrcamento);
  EXPECT_FALSE(previa.Confirmada);
  EXPECT_EQ(plano(), QStringList{"F01|DINHEIRO|100|14/12/2026|100"});
  // A form whose term is shorter than the plan: refused at that row, the rows
  // before it stay.
  config.EnviarCaixa = false;
  v.Pagamento[1] = 40;
  v.Pagamento[2] = 60;
  v.Forma[2] = QStringLiteral("CHEQUE");
  d = ConfirmaPrevia(venda, previa, config, hoje);
  EXPECT_FALSE(d.Confirmada);
  EXPECT_EQ(textos().last(), "A quantidade de Dias pra Receber esta maior que a Definida na Forma de Pagamento [ "
                             "CHEQUE=45 dia(s) ] Impossível Continuar !!!");
  EXPECT_EQ(plano(), (QStringList{"F01|DINHEIRO|40|14/12/2026|40", "F02|CHEQUE|20|13/01/2027|aberta"}));
  // With goods given back, payments short of the total pass.
  p.executa("update " + itens() + " set tipo='D' where recno=(select r from (select min(recno) r from " + itens() +
            ") x)");
  balcao("20", 1);
  previa.Totais = SomaPagamento();
  v.Forma[2] = QStringLiteral("CREDIARIO");
  v.Pagamento[1] = 0;
  v.Pagamento[2] = 0;
  d = ConfirmaPrevia(venda, previa, config, hoje);
  EXPECT_TRUE(d.Confirmada) << textos().join('|').toStdString();
}

}  // namespace
}  // namespace kvtest
