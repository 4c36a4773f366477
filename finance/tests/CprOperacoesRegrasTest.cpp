// The rules of the operations on several entries, without windows or a
// database: kinds written by a distribution, the clones' dates, amounts and
// documents, and the typed dates of a bulk settlement.
#include <gtest/gtest.h>

#include "finance/CprArqRegras.h"
#include "finance/CprOperacoesRegras.h"

TEST(CprOperacoesRegras, TiposDaDistribuicao) {
  struct Caso {
    const char* entrada;
    double real;
    const char* pagamento;
  };
  const Caso casos[] = {{"1", 10, "3"}, {"1", 0, "1"}, {"3", 0, "1"}, {"2", 5, "4"}, {"4", 0, "2"},
                        {"5", 0, "6"},  {"6", 9, "6"}};
  for (const Caso& c : casos)
    EXPECT_EQ(TipoPagamentoDistribuicao(QString::fromLatin1(c.entrada), c.real), QString::fromLatin1(c.pagamento))
        << c.entrada << " " << c.real;
  EXPECT_EQ(TipoLinhaDistribuicao(1, 10), QStringLiteral("3"));
  EXPECT_EQ(TipoLinhaDistribuicao(2, 10), QStringLiteral("4"));
  EXPECT_EQ(TipoLinhaDistribuicao(5, 10), QStringLiteral("6"));
  EXPECT_EQ(TipoLinhaDistribuicao(3, 10), QStringLiteral("3"));
  EXPECT_EQ(TipoLinhaDistribuicao(1, 0), QStringLiteral("1"));
  EXPECT_EQ(GrupoDistribuicao(QStringLiteral("DT-00000012/a0{M}$")), QStringLiteral("DT-00000012/a0"));
  EXPECT_EQ(GrupoDistribuicao(QStringLiteral(" DT-1 {M}")), QStringLiteral("DT-1"));
}

TEST(CprOperacoesRegras, CopiasDoClone) {
  EXPECT_EQ(MesSeguinteClone(QDate(2024, 1, 31), 1, 31), QDate(2024, 2, 29));
  EXPECT_EQ(MesSeguinteClone(QDate(2026, 11, 30), 3, 30), QDate(2027, 2, 28));
  OrigemClone o;
  o.Documento = QStringLiteral(" ALUGUEL ");
  o.NumeroDocumento = QStringLiteral("BB-0099");
  o.Historico = QStringLiteral("Aluguel");
  o.Tipo = QStringLiteral("2");
  o.Vencimento = QDate(2026, 1, 31);
  o.Emissao = QDate(2026, 1, 15);
  o.Previsto = 100;
  PedidoClone p;
  p.Quantidade = 3;
  p.TemJuros = true;
  p.Juros = 10;
  p.IncrementarDocumento = p.IncrementarEmissao = p.Numerar = true;
  const QList<CopiaClone> c = CopiasClone(o, p);
  ASSERT_EQ(c.size(), 3);
  EXPECT_EQ(c[0].Documento, QStringLiteral("ALUGUEL-C01"));
  EXPECT_EQ(c[2].NumeroDocumento, QStringLiteral("102"));
  EXPECT_EQ(c[1].Emissao, QDate(2026, 3, 15));
  EXPECT_EQ(c[1].Vencimento, QDate(2026, 3, 31));
  EXPECT_EQ(double(c[2].Previsto), 133.1);
  EXPECT_EQ(c[2].Historico, QStringLiteral("Aluguel\r\n003/003"));
  // Each copy is open, of the entry's family.
  p.Quantidade = 1;
  for (const auto& [tipo, copia] : {std::pair{"1", "1"}, {"2", "2"}, {"3", "1"}, {"4", "2"}, {"5", "5"}, {"6", "5"}}) {
    o.Tipo = QLatin1String(tipo);
    EXPECT_EQ(CopiasClone(o, p).value(0).Tipo, QLatin1String(copia)) << tipo;
  }
  p.Quantidade = 0;
  EXPECT_TRUE(CopiasClone(o, p).isEmpty());
}

// Each copy's amount is at the cent, rounded: the interest compounds on the
// amount of the copy before (3 % on 100,00: 109,2727 is 109,27 and 112,5481 is
// 112,55, where cutting gave 112,54), and an amount of more places without
// interest comes to its nearest cent.
TEST(CprOperacoesRegras, ValorDasCopiasArredondadoNoCentavo) {
  OrigemClone o;
  o.Documento = QStringLiteral("LUZ");
  o.Tipo = QStringLiteral("1");
  o.Vencimento = QDate(2026, 1, 10);
  const auto valores = [&](double Previsto, int Quantidade, bool TemJuros, double Juros) {
    o.Previsto = Previsto;
    PedidoClone p;
    p.Quantidade = Quantidade;
    p.TemJuros = TemJuros;
    p.Juros = Juros;
    QList<double> r;
    for (const CopiaClone& c : CopiasClone(o, p)) r << double(c.Previsto);
    return r;
  };
  EXPECT_EQ(valores(100, 4, true, 3), (QList<double>{103, 106.09, 109.27, 112.55}));
  EXPECT_EQ(valores(100, 2, true, 10), (QList<double>{110, 121}));
  EXPECT_EQ(valores(10.05, 1, true, 10), QList<double>{11.06});
  EXPECT_EQ(valores(33.337, 2, false, 0), (QList<double>{33.34, 33.34}));
  EXPECT_EQ(valores(0.2999, 1, false, 0), QList<double>{0.3});
  EXPECT_EQ(valores(1.15 * 100.0, 1, false, 0), QList<double>{115});
}

// A seller's commission is money at the cent, rounded: 3,33 % of 1.234,56 is
// 41,110848 and is posted as 41,11 (it was stored with its fraction, shown as
// 41,11 and paid and summed as 41,1108).
TEST(CprOperacoesRegras, ComissaoSobreBaseNoCentavo) {
  const struct {
    double base, taxa, comissao;
  } casos[] = {{1234.56, 3.33, 41.11}, {33.33, 2.5, 0.83}, {99.99, 7.5, 7.50}, {0.10, 5, 0.01}, {1000, 5, 50},
               // A half cent is the cent above: 1,005 and 0,145 (just under the half in double).
               {50.25, 2, 1.01}, {7.25, 2, 0.15}};
  for (const auto& c : casos)
    EXPECT_EQ(ComissaoSobreBase(Currency(c.base), c.taxa).bruto(), Currency(c.comissao).bruto())
        << c.base << " x " << c.taxa << "% = " << double(ComissaoSobreBase(Currency(c.base), c.taxa));
}

TEST(CprOperacoesRegras, DatasDaBaixaMultipla) {
  PedidoBaixaMultipla p;
  p.InicioVencimento = QStringLiteral("01/06/26");
  p.FimVencimento = QStringLiteral("30/06/2026");
  p.Pagamento = QStringLiteral("  /  /    ");
  QDate i, f, pg;
  EXPECT_TRUE(ConfereBaixaMultipla(p, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
  EXPECT_EQ(i, QDate(2026, 6, 1));
  EXPECT_FALSE(pg.isValid());
  p.Pagamento = QStringLiteral("15/06/2026");
  EXPECT_TRUE(ConfereBaixaMultipla(p, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
  EXPECT_EQ(pg, QDate(2026, 6, 15));
  p.FimVencimento = QStringLiteral("00/06/2026");
  EXPECT_EQ(ConfereBaixaMultipla(p, QDate(2026, 6, 15), i, f, pg).Foco, QStringLiteral("FimMultiVencimento"));
}

// A date of the bulk settlement typed in part (its day blank or zero) is refused as
// incorrect naming the field: a pay date so typed was taken for none and every entry
// settled at its own due date without a word, a due date told it was left blank.
TEST(CprOperacoesRegras, DataDaBaixaMultiplaDigitadaEmParteRecusada) {
  struct Campo {
    QString PedidoBaixaMultipla::*valor;
    const char *foco, *texto;
  } campos[] = {{&PedidoBaixaMultipla::InicioVencimento, "InicioMultiVencimento",
                 " a data do Vencimento está Incorreta, por favor Verifique."},
                {&PedidoBaixaMultipla::FimVencimento, "FimMultiVencimento",
                 " a data do Vencimento está Incorreta, por favor Verifique."},
                {&PedidoBaixaMultipla::Pagamento, "MultiPagamento",
                 " a data do Pagamento está Incorreta, por favor Verifique."}};
  for (const Campo& c : campos)
    for (const char* texto : {"_5/06/2026", "__/06/2026", "00/06/2026", "  /  /2026", "/06/2026", "05/06/20 6"}) {
      PedidoBaixaMultipla p;
      p.InicioVencimento = QStringLiteral("01/06/2026");
      p.FimVencimento = QStringLiteral("30/06/2026");
      p.Pagamento = QStringLiteral("15/06/2026");
      p.*c.valor = QLatin1String(texto);
      QDate i, f, pg;
      const RecusaBaixaMultipla r = ConfereBaixaMultipla(p, QDate(2026, 6, 15), i, f, pg);
      EXPECT_EQ(r.Foco, QLatin1String(c.foco)) << c.foco << " '" << texto << "'";
      EXPECT_EQ(r.Texto, QString::fromUtf8(c.texto)) << c.foco << " '" << texto << "'";
    }
  // Left wholly empty, the due dates are asked for and the pay date is none.
  for (const char* vazio : {"", "  /  /    ", "__/__/____"}) {
    PedidoBaixaMultipla p;
    p.InicioVencimento = QLatin1String(vazio);
    p.FimVencimento = QStringLiteral("30/06/2026");
    QDate i, f, pg;
    EXPECT_EQ(ConfereBaixaMultipla(p, QDate(2026, 6, 15), i, f, pg).Texto,
              QStringLiteral(", a Data do Vencimento não pode Ficar em Branco !!!")) << vazio;
    p.InicioVencimento = QStringLiteral("01/06/2026");
    p.Pagamento = QLatin1String(vazio);
    EXPECT_TRUE(ConfereBaixaMultipla(p, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty()) << vazio;
    EXPECT_FALSE(pg.isValid()) << vazio;
  }
}

// A date whose day or month has its first place left blank (" 5/06/2026", or
// "5/06/2026" as the mask edit hands it over) is the 5th in every field of the bulk
// settlement and of the commission, as in the entry's own fields and the accounts
// filter, where it was refused as incorrect (and, before that, taken for none).
TEST(CprOperacoesRegras, DataComPrimeiraCasaEmBrancoLidaComoNasContas) {
  struct Caso {
    const char* texto;
    QDate data;
  } casos[] = {{" 5/06/2026", {2026, 6, 5}}, {"5/06/2026", {2026, 6, 5}},  {" 5/ 6/2026", {2026, 6, 5}},
               {"5/6/2026", {2026, 6, 5}},   {"05/06/26", {2026, 6, 5}},   {" 5/06/26", {2026, 6, 5}},
               {"05/06/2026", {2026, 6, 5}}, {"31/05/2026", {2026, 5, 31}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const QString texto = QLatin1String(c.texto);
    EXPECT_EQ(DataDigitadaDiaMesAno(texto), c.data);
    EXPECT_EQ(DataDigitadaComissao(texto), c.data);
    PedidoBaixaMultipla p;
    p.InicioVencimento = texto;
    p.FimVencimento = texto;
    p.Pagamento = texto;
    QDate i, f, pg;
    EXPECT_TRUE(ConfereBaixaMultipla(p, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
    EXPECT_EQ(i, c.data);
    EXPECT_EQ(f, c.data);
    EXPECT_EQ(pg, c.data);
  }
  // A place left blank inside the day, the month or the year, or a date that is none,
  // is no date, in the reader every field shares.
  for (const char* texto : {"_5/06/2026", "5 /06/2026", "05/_6/2026", "05/06/ 026", "05/06/202", "05/06/2026x",
                            "0/06/2026", "32/06/2026", "5/13/2026", "5-06-2026", "05/06/2026/1", "+5/06/2026"})
    EXPECT_FALSE(DataDigitadaDiaMesAno(QLatin1String(texto)).isValid()) << texto;
}
