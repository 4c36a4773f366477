// MoneyPlus (274): slips against the python3 reference (remainders 0 and 1), the CNAB
// 400 and 240 remittances against golden files re-read by the reference, the returns of
// both layouts through the generic readers with the family's tables, and the refusals.
#include <gtest/gtest.h>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(MoneyPlus, BoletosComoAReferencia) {
  ConfereBoletos(cobMoneyPlus, QStringLiteral("moneyplus"), Dados(QStringLiteral("moneyplus")),
                 {CasoDeBoleto("", "09", "2", "2025-03-10", "200.00"), CasoDeBoleto("", "09", "7", "", "0.01"),
                  CasoDeBoleto("", "1", "99999999999", "2031-01-17", "99999999.99")});
}

TEST(MoneyPlus, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("moneyplus"));
  ConfereRemessa(cobMoneyPlus, QStringLiteral("moneyplus"), d, c400, QStringLiteral("moneyplus.400.rem"));
  ConfereRemessa(cobMoneyPlus, QStringLiteral("moneyplus"), d, c240, QStringLiteral("moneyplus.240.rem"));
}

TEST(MoneyPlus, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("moneyplus"));
  for (const char* layout : {"400", "240"})
    ConfereRetornoComCedente(cobMoneyPlus, QStringLiteral("moneyplus"), d, layout, [](const TKvCedente& c, const QJsonObject&) {
      EXPECT_EQ(c.Nome, QStringLiteral("Armarinho Boa Vista Ltda"));
    });
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobMoneyPlus);
  EXPECT_TRUE(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoEntradaConfirmada, 76).startsWith(u"76-Pagador"));
  b.LayoutRemessa = c240;
  EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), QStringLiteral("07"));
  b.LayoutRemessa = c400;
  EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), QStringLiteral("01"));
}

TEST(MoneyPlus, MultaEmValorComoCentesimosExatosDoPercentual) {
  // The fine percent in hundredths, a half to the even neighbour, of the CNAB 400 details
  // of the Bradesco-style classes; a fine in reais as its exact share of the amount: R$ 1,66 of
  // R$ 80,00 is 2.075 % and writes 0208 (a floating quotient of 207.4999... wrote 0207).
  struct Caso {
    bool fixa;
    double multa;
    const char* valor;
    const char* esperado;
  } casos[] = {{true, 1.66, "80.00", "0208"}, {true, 0.70, "80.00", "0088"}, {true, 2.38, "80.00", "0298"},
               {true, 10.00, "200.00", "0500"}, {true, 1.65, "80.00", "0206"}, {true, 3.00, "0.00", "0000"},
               {false, 2.5, "80.00", "0250"}};
  for (const auto& [tipo, modulo] : {std::pair{cobMoneyPlus, "moneyplus"}, std::pair{cobBancoCresolSCRS, "cresol_scrs"},
                                     std::pair{cobBancoCresol, "cresol"}})
    for (const Caso& c : casos)
      EXPECT_EQ(CampoDaMulta400(tipo, modulo, c.fixa, c.multa, c.valor, 67, 4), QString::fromLatin1(c.esperado))
          << modulo << (c.fixa ? ": multa fixa " : ": multa de ") << c.multa << " sobre " << c.valor;
}

TEST(MoneyPlus, MultaEmValorDeOutrosBancosComoParteExata) {
  // The same share where the rounding is of another unit: Bradesco's hundredths half to
  // even (R$ 414,99 of R$ 20.000,00 is 2.07495 %, 0207; rounded first to four decimals it
  // wrote 0208) and Rendimento's four decimals, also half to even (R$ 0,21 of R$ 160,00
  // is 0.13125 %, 1312; R$ 0,27 of R$ 160,00 is 0.16875 %, 1688).
  struct Caso {
    TKvTipoCobranca tipo;
    const char* modulo;
    double multa;
    const char* valor;
    int de, tamanho;
    const char* esperado;
  } casos[] = {{cobBradesco, "bradesco", 414.99, "20000.00", 67, 4, "0207"},
               {cobBradesco, "bradesco", 10.00, "200.00", 67, 4, "0500"},
               {cobBancoRendimento, "rendimento", 0.21, "160.00", 91, 13, "0000000001312"},
               {cobBancoRendimento, "rendimento", 0.27, "160.00", 91, 13, "0000000001688"},
               {cobBancoRendimento, "rendimento", 5.00, "100.00", 91, 13, "0000000050000"}};
  for (const Caso& c : casos)
    EXPECT_EQ(CampoDaMulta400(c.tipo, c.modulo, true, c.multa, c.valor, c.de, c.tamanho),
              QString::fromLatin1(c.esperado))
        << c.modulo << ": multa fixa " << c.multa << " sobre " << c.valor;
}

TEST(MoneyPlus, MultaEmValorNoMeioComoOPercentualIgual) {
  // A fine in reais whose share of the amount falls on a half is rounded as the same
  // rate typed in percent is, to the even neighbour: R$ 2,05 of R$ 200,00 is 1,025 %
  // and writes 0102 as 1,025 % does (it wrote 0103 while the rate wrote 0102).
  struct Caso {
    bool fixa;
    double multa;
    const char* esperado;
  } casos[] = {{true, 2.05, "0102"}, {false, 1.025, "0102"}, {true, 2.15, "0108"},
               {false, 1.075, "0108"}, {true, 2.03, "0102"}, {false, 1.015, "0102"}};
  for (const auto& [tipo, modulo] : {std::pair{cobMoneyPlus, "moneyplus"}, std::pair{cobBancoCresolSCRS, "cresol_scrs"},
                                     std::pair{cobBancoCresol, "cresol"}})
    for (const Caso& c : casos)
      EXPECT_EQ(CampoDaMulta400(tipo, modulo, c.fixa, c.multa, "200.00", 67, 4), QString::fromLatin1(c.esperado))
          << modulo << (c.fixa ? ": multa fixa " : ": multa de ") << c.multa << " sobre 200,00";
}

TEST(MoneyPlus, MultaEmPercentualComTresCasasEmCentesimos) {
  // A fine of 1.015 % is 101.5 hundredths, written 0102 by every bank that writes it in
  // hundredths; 1.015 times 100 as a floating product is 101.4999... and wrote 0101.
  struct Caso {
    TKvTipoCobranca tipo;
    const char* modulo;
    int de, tamanho;
    const char* esperado;
  } casos[] = {{cobMoneyPlus, "moneyplus", 67, 4, "0102"},
               {cobBancoCresolSCRS, "cresol_scrs", 67, 4, "0102"},
               {cobUniprime, "uniprime", 67, 4, "0102"},
               {cobSafraBradesco, "safra_bradesco", 212, 4, "0102"},
               {cobBS2, "bs2", 195, 11, "00000000102"}};
  for (const Caso& c : casos)
    EXPECT_EQ(CampoDaMulta400(c.tipo, c.modulo, false, 1.015, "80.00", c.de, c.tamanho), QString::fromLatin1(c.esperado))
        << c.modulo;
}

TEST(MoneyPlus, MultaEmPercentualComTresCasasEmCadaRegistro) {
  // The same 1,015 % (101.5 hundredths, 102) in every other record that carries the
  // rate in hundredths: CNAB 400 details and fine records, CNAB 240 segments P and R.
  // Through the floating product 101.4999... each of them wrote 101.
  struct Caso {
    TKvTipoCobranca tipo;
    const char* modulo;
    TKvLayoutRemessa layout;
    const char* registro;  // the record's mark: its first characters, or "P"/"R" at position 14
    const char* instrucao;  // Instrucao1, where the bank writes the fine only for it
    int de, tamanho;
  } casos[] = {
      {cobBRB, "brb", c400, "", "", 284, 5},
      {cobBanese, "banese", c400, "", "", 74, 9},
      {cobBanese, "banese", c240, "R", "", 75, 15},
      {cobBanestes, "banestes", c400, "", "", 74, 9},
      {cobBanestes, "banestes", c240, "R", "", 75, 15},
      {cobBicBanco, "bic", c400, "", "", 360, 13},
      {cobBancoDoBrasilSICOOB, "brasil_sicoob", c240, "P", "", 119, 15},
      {cobCaixaEconomica, "caixa", c240, "R", "", 75, 15},
      {cobCaixaSicob, "caixa_sicob", c240, "R", "", 75, 15},
      {cobBancoCECRED, "cecred", c400, "5992", "", 11, 12},
      {cobBancoCECRED, "cecred", c240, "R", "", 75, 15},
      {cobCrediSIS, "credisis", c400, "599", "", 11, 12},
      {cobCrediSIS, "credisis", c240, "R", "", 75, 13},
      {cobHSBC, "hsbc", c400, "", "16", 212, 4},
      {cobBancoInter, "inter", c400, "", "", 80, 4},
      {cobBancoSafra, "safra", c400, "", "16", 212, 4},
      {cobBancoSafra, "safra", c240, "R", "", 75, 15},
      {cobBancoob, "sicoob", c240, "R", "", 75, 15},
      {cobUniprimeNortePR, "uniprime_norte", c400, "", "", 67, 4},
      {cobMoneyPlus, "moneyplus", c240, "R", "", 75, 15},
  };
  for (const Caso& c : casos) {
    TKvBoleto b;
    CarregaCompleto(b, c.tipo, Dados(QString::fromLatin1(c.modulo)));
    while (b.ListadeBoletos.Count() > 1) b.ListadeBoletos.Delete(1);  // the first slip alone
    TKvTitulo& t = *b.ListadeBoletos[0];
    t.MultaValorFixo = false;
    t.CodigoMulta = cmPercentual;
    t.PercentualMulta = 1.015;
    if (*c.instrucao) t.Instrucao1 = QString::fromLatin1(c.instrucao);
    b.LayoutRemessa = c.layout;
    const QStringList linhas = LinhasDe(b.MontarRemessa(1));
    const QString marca = QString::fromLatin1(c.registro);
    QString campo;
    for (qsizetype i = 1; i < linhas.size() && campo.isEmpty(); ++i) {
      const QString& l = linhas.at(i);
      const bool e = c.layout == c240 ? l.mid(13, 1) == marca : marca.isEmpty() || l.startsWith(marca);
      if (e) campo = l.mid(c.de - 1, c.tamanho);
    }
    EXPECT_EQ(campo, QStringLiteral("102").rightJustified(c.tamanho, u'0'))
        << c.modulo << (c.layout == c240 ? " (240)" : " (400)");
  }
}

TEST(MoneyPlus, Recusas) {
  ConfereRecusas(cobMoneyPlus, Dados(QStringLiteral("moneyplus")),
                 {{"CEP de dez dígitos", [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("0131010099"); },
                   c400, false, "o CEP do pagador (posições 327 a 334)"},
                  {"CEP de nove dígitos no segmento Q",
                   [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("131010099"); }, c240, false,
                   "o CEP do pagador (posições 129 a 136) do registro segmento Q"},
                  {"protesto de 120 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 120); },
                   c400, false, "o protesto de 120 dias"}});
  // A seven-digit postal code is completed to eight, not laid over itself.
  TKvBoleto b;
  CarregaCompleto(b, cobMoneyPlus, Dados(QStringLiteral("moneyplus")));
  b.LayoutRemessa = c240;
  b.ListadeBoletos[0]->Sacado.CEP = QStringLiteral("1310100");
  EXPECT_EQ(LinhasDe(b.MontarRemessa(1))[3].mid(128, 8), QStringLiteral("01310100"));
}

}  // namespace
