// BRB's slips: the key and its two check digits (a first remainder of 1 raising the
// first digit, 9 becoming 0), barcode, digitable line and printed own number against
// the python3 reference; the bank's own remittance (39-position header) against a
// golden file and the reference; the instructions of the detail; the return; the
// refusals.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoBRB.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TKvBancoBRB& Brb(TKvBoleto& B) { return dynamic_cast<TKvBancoBRB&>(B.Banco().BancoClass()); }

TEST(BRB, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("brb"));
  QJsonArray casos;
  QRandomGenerator r(70);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2025-02-23", "2031-01-17"};
  // 11 and 17 give a first remainder of 1; 80 raises a first digit of 9 to 0.
  for (const char* n : {"7", "11", "17", "80", "999999"})
    casos.append(CasoDeBoleto("", "1", n, vencimentos[casos.size() % 6], "1234.56"));
  for (int i = 0; i < 50; ++i)
    casos.append(
        QJsonObject{{QStringLiteral("carteira"), QStringLiteral("1")},
                    {QStringLiteral("nosso_numero"), QString::number(r.bounded(1000000))},
                    {QStringLiteral("vencimento"), QString::fromLatin1(vencimentos[r.bounded(6)])},
                    {QStringLiteral("valor"),
                     QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobBRB, QStringLiteral("brb"), d, casos);

  // The reference says which of the first own numbers go through a remainder of 1.
  QJsonObject primeiros = d;
  primeiros[QStringLiteral("titulos")] = QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), QStringLiteral("11")}},
                                                    QJsonObject{{QStringLiteral("nosso_numero"), QStringLiteral("80")}},
                                                    QJsonObject{{QStringLiteral("nosso_numero"), QStringLiteral("7")}}};
  const QJsonObject saida =
      QJsonDocument::fromJson(Referencia({QStringLiteral("brb"), QStringLiteral("cedente")},
                                         QJsonDocument(primeiros).toJson()))
          .object();
  EXPECT_EQ(saida.value(u"primeiro_resto_1").toArray(), (QJsonArray{true, true, false}));

  TKvBoleto b;
  CarregaCompleto(b, cobBRB, d);
  TKvTitulo& t = *b.ListadeBoletos[0];
  // Branch 1, account 234, digit 6, modality 1, own number 7, bank 070.
  EXPECT_EQ(Brb(b).MontarChave(t).left(23), QStringLiteral("00000100023461000007070"));
  EXPECT_EQ(Brb(b).MontarCampoCodigoCedente(t), saida.value(u"codigo").toString());
  // The account's separator is "." whatever the locale.
  b.Cedente.SetConta(QStringLiteral("1234"));
  EXPECT_EQ(Brb(b).MontarCampoCodigoCedente(t), QStringLiteral("000-001.001.234-6"));
}

TEST(BRB, RemessaIgualAoGoldenEConferidaPelaReferencia) {
  ConfereRemessa(cobBRB, QStringLiteral("brb"), Dados(QStringLiteral("brb")), c400, QStringLiteral("brb.400.rem"));
}

TEST(BRB, InstrucoesDoDetalhe) {
  struct Caso {
    const char* nome;
    bool juros, multa;
    int limite, protesto;  // days after the due date; 0 for none
    bool uteis;
    const char* esperado;  // first instruction and days, second and days
  };
  const Caso casos[] = {
      {"prazo limite sem juros nem multa", false, false, 10, 0, false, "94100000"},
      {"limite no vencimento atrás dos juros", true, false, -1, 0, false, "01001300"},
      {"sem lugar para o limite nem o protesto", true, true, 10, 5, false, "01000300"},
      {"protesto em dias corridos atrás da multa", false, true, 0, 5, false, "09050300"},
      {"protesto em dias úteis", false, false, 0, 6, true, "09040000"},
      {"protesto no vencimento", false, false, 0, -1, false, "00000000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TKvBoleto b;
    CarregaCompleto(b, cobBRB, Dados(QStringLiteral("brb")));
    TKvTitulo& t = *b.ListadeBoletos[0];
    t.ValorMoraJuros = c.juros ? Currency(1) : Currency();
    t.PercentualMulta = c.multa ? 2 : 0;
    t.DataLimitePagto = c.limite > 0 ? t.Vencimento() + c.limite : c.limite < 0 ? t.Vencimento() : 0;
    t.SetDataProtesto(c.protesto > 0 ? t.Vencimento() + c.protesto : c.protesto < 0 ? t.Vencimento() : 0);
    if (c.uteis) {
      t.TipoDiasProtesto = diUteis;
      t.DiasDeProtesto = 4;
    }
    // Whatever the slip held, the detail writes the instructions it works out
    // and the slip keeps them; a second remittance writes the same record.
    t.Instrucao1 = QStringLiteral("88");
    t.Instrucao2 = QStringLiteral("77");
    const QStringList primeira = LinhasDe(b.MontarRemessa(1));
    ASSERT_GT(primeira.size(), 1);
    EXPECT_EQ(primeira.at(1).mid(275, 8), QString::fromLatin1(c.esperado));
    EXPECT_EQ(t.Instrucao1 + t.Instrucao2,
              QString::fromLatin1(c.esperado).mid(0, 2) + QString::fromLatin1(c.esperado).mid(4, 2));
    EXPECT_EQ(LinhasDe(b.MontarRemessa(1)).value(1), primeira.at(1));
  }
}

// The detail upper-cased within the file's code page: accented letters take their
// capitals, while "µ" and "ß" (whose capitals the page has not as one character)
// stay, so the record keeps its 400 positions and the remittance is written.
TEST(BRB, DetalheEmMaiusculasDoArquivo) {
  TKvBoleto b;
  CarregaCompleto(b, cobBRB, Dados(QStringLiteral("brb")));
  b.ListadeBoletos[0]->Sacado.NomeSacado = QStringLiteral("José Strauß µ-ç");
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  ASSERT_GT(l.size(), 1);
  EXPECT_EQ(l.at(1).size(), 400);
  EXPECT_TRUE(l.at(1).contains(QStringLiteral("JOSÉ STRAUß µ-Ç "))) << l.at(1).toStdString();
}

TEST(BRB, ModalidadeSemNossoNumeroNoDetalhe) {
  TKvBoleto b;
  CarregaCompleto(b, cobBRB, Dados(QStringLiteral("brb")));
  b.Cedente.Modalidade = QStringLiteral("3");
  const QStringList l = LinhasDe(b.MontarRemessa(1));
  EXPECT_EQ(l.at(1).mid(209, 12), QStringLiteral("000000000000"));
  EXPECT_EQ(l.at(0).size(), 39);
}

TEST(BRB, RetornoComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("brb"));
  for (const bool leCedente : {false, true}) {
    SCOPED_TRACE(leCedente ? "o arquivo escolhe o banco" : "banco configurado");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
    const QByteArray saida = Referencia({QStringLiteral("brb"), QStringLiteral("retorno"), QStringLiteral("400"),
                                         arquivo, GravaJson(pasta, QStringLiteral("d.json"), d)});
    TKvBoleto b;
    if (leCedente) {
      b.Banco().SetTipoCobranca(cobUnicredRS);
      b.LeCedenteRetorno = true;
    } else {
      CarregaCompleto(b, cobBRB, d, false);
    }
    b.NomeArqRetorno = arquivo;
    const QString erro = MensagemDe([&] { b.LerRetorno(); });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(b.Banco().TipoCobranca(), cobBRB);
    EXPECT_EQ(b.DataArquivo, Data(QStringLiteral("2025-03-01")));
    const QJsonArray esperado = QJsonDocument::fromJson(saida).array();
    ConfereTitulosLidos(b, esperado);
    for (int i = 0; i < esperado.size() && i < b.ListadeBoletos.Count(); ++i)
      EXPECT_EQ(b.ListadeBoletos[i]->DataBaixa != 0, esperado[i].toObject().value(u"baixa").toBool()) << i;
  }
}

// The return gives the own number back as printed (modality, number, 070 and the key's
// digits): the settlement looks for the number issued, and only when the key's digits
// are those of this beneficiary's branch and account.
TEST(BRB, NossoNumeroEmitidoDoRetorno) {
  const QJsonObject d = Dados(QStringLiteral("brb"));
  const QStringList linhas = RetornoDaReferencia(QStringLiteral("brb"), d, "400");
  const struct {
    const char* caso;
    const char* conta;
    bool emitido;
  } casos[] = {{"a conta do cedente", "234", true}, {"outra conta", "235", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TKvBoleto b;
    CarregaCompleto(b, cobBRB, d, false);
    ASSERT_EQ(MensagemDoRetorno(b, linhas), QString());
    b.Cedente.SetConta(QString::fromLatin1(c.conta));
    ASSERT_GE(b.ListadeBoletos.Count(), 3);
    for (int i = 0; i < 3; ++i) {
      const QString lido = b.ListadeBoletos[i]->NossoNumero();
      EXPECT_EQ(lido.size(), 12);
      EXPECT_EQ(b.Banco().BancoClass().NossoNumeroEmitido(lido), c.emitido ? QString::number(1000 + i) : lido);
    }
  }
  // A number of another form is taken as the base class takes it.
  TKvBoleto b;
  CarregaCompleto(b, cobBRB, d, false);
  EXPECT_EQ(b.Banco().BancoClass().NossoNumeroEmitido(QStringLiteral("0001000")), QStringLiteral("1000"));
}

// Whatever form the beneficiary's branch, account and account digit are typed in, the
// own number printed on his slip is, read back from the return, the number issued: the
// key zero-fills a missing account digit and takes "06" for 6, as the return must.
TEST(BRB, NossoNumeroImpressoVoltaAoEmitido) {
  const struct {
    const char *agencia, *conta, *digito;
  } casos[] = {{"1", "234", "6"}, {"0001", "000234", "6"}, {"1", "234", ""}, {"1", "234", "06"}, {"1", "234", "0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.agencia) + "/" + c.conta + "-" + c.digito);
    TKvBoleto b;
    CarregaCompleto(b, cobBRB, Dados(QStringLiteral("brb")));
    b.Cedente.SetAgencia(QString::fromLatin1(c.agencia));
    b.Cedente.SetConta(QString::fromLatin1(c.conta));
    b.Cedente.ContaDigito = QString::fromLatin1(c.digito);
    TKvTitulo& t = *b.ListadeBoletos[0];
    for (const char* n : {"7", "1000", "999999"}) {
      t.SetNossoNumero(QString::fromLatin1(n));
      const QString impresso = Brb(b).MontarCampoNossoNumero(t);
      EXPECT_EQ(b.Banco().BancoClass().NossoNumeroEmitido(impresso), QString::fromLatin1(n)) << impresso.toStdString();
    }
  }
}

TEST(BRB, Recusas) {
  ConfereRecusas(cobBRB, Dados(QStringLiteral("brb")),
                 {{"nosso número de sete dígitos",
                   [](TKvBoleto&, TKvTitulo& t) { t.SetNossoNumero(QStringLiteral("1234567")); }, c400, true,
                   "o nosso número (posições 15 a 20) do registro chave"},
                  {"sem modalidade", [](TKvBoleto& b, TKvTitulo&) { b.Cedente.Modalidade = QStringLiteral(" "); },
                   c400, false, "Campo Modalidade não informado, impossivel continuar."},
                  {"modalidade que não é número",
                   [](TKvBoleto& b, TKvTitulo&) { b.Cedente.Modalidade = QStringLiteral("X"); }, c400, true,
                   "a modalidade (posições 14 a 14)"},
                  {"protesto de 100 dias", [](TKvBoleto&, TKvTitulo& t) { t.SetDataProtesto(t.Vencimento() + 100); },
                   c400, false, "os dias da segunda instrução (posições 282 a 283)"},
                  {"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false,
                   "Layout CNAB 240 não disponível para o banco BRB"}});
}

}  // namespace
