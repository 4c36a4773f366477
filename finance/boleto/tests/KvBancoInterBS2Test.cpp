// Banco Inter (077) and Banco BS2 (218): slips against the python3 reference (Inter
// without own number refused; BS2 with an 11-digit own number and remainders 0 and 1),
// their file names, the CNAB 400 remittances against golden files re-read by the
// reference (Inter with three details), the returns of every code they read (and codes
// and dates that do not read), the shared tables and the refusals.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(InterBS2, BoletosComoAReferencia) {
  ConfereBoletos(cobBancoInter, QStringLiteral("inter"), Dados(QStringLiteral("inter")),
                 {CasoDeBoleto("", "112", "2", "2025-03-10", "200.00"),
                  CasoDeBoleto("", "112", "12345678901", "", "0.01")});
  // Own numbers 14 (remainder 0), 6 (remainder 1) and an 11-digit one.
  ConfereBoletos(cobBS2, QStringLiteral("bs2"), Dados(QStringLiteral("bs2")),
                 {CasoDeBoleto("", "1", "14", "2025-03-10", "200.00"), CasoDeBoleto("", "1", "6", "", "0.01"),
                  CasoDeBoleto("", "1", "12345678901", "2031-01-17", "99999999.99")});
  TKvBoleto b;
  CarregaCompleto(b, cobBS2, Dados(QStringLiteral("bs2")));
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(*b.ListadeBoletos[0]), QStringLiteral("23456789011"));
}

TEST(InterBS2, NomesDosArquivos) {
  TKvBoleto i;
  CarregaCompleto(i, cobBancoInter, Dados(QStringLiteral("inter")));
  i.NomeArqRemessa = QStringLiteral("outro.rem");
  QString nome;
  i.MontarRemessa(37, &nome);
  EXPECT_EQ(QFileInfo(nome).fileName(), QStringLiteral("CI400_001_0000037.rem"));
  // BS2 numbers its file (header 390-394 and name) by the remittance's number, not by
  // whatever NumeroArquivo held before (0, or the number of a return read earlier).
  TKvBoleto b;
  CarregaCompleto(b, cobBS2, Dados(QStringLiteral("bs2")));
  b.NumeroArquivo = 7;
  const QByteArray remessa = b.MontarRemessa(35, &nome);
  EXPECT_EQ(QFileInfo(nome).fileName(), QStringLiteral("BS2_REM_01032025_35.rem"));
  EXPECT_EQ(remessa.mid(389, 5), QByteArray("00035"));
}

TEST(InterBS2, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  ConfereRemessa(cobBancoInter, QStringLiteral("inter"), Dados(QStringLiteral("inter")), c400,
                 QStringLiteral("inter.400.rem"));
  ConfereRemessa(cobBS2, QStringLiteral("bs2"), Dados(QStringLiteral("bs2")), c400, QStringLiteral("bs2.400.rem"));
}

TEST(InterBS2, RetornosComoAReferencia) {
  ConfereRetornoComCedente(cobBancoInter, QStringLiteral("inter"), Dados(QStringLiteral("inter")), "400",
                           [](const TKvCedente& c, const QJsonObject&) {
                             EXPECT_EQ(c.Nome, QStringLiteral("Armarinho Boa Vista Ltda"));
                             EXPECT_EQ(c.Conta(), QStringLiteral("123456789"));
                           });
  ConfereRetornoComCedente(cobBS2, QStringLiteral("bs2"), Dados(QStringLiteral("bs2")), "400",
                           [](const TKvCedente&, const QJsonObject&) {});
  // A due date that does not read leaves the slip's; an unread code is no kind.
  TKvBoleto b;
  CarregaCompleto(b, cobBS2, Dados(QStringLiteral("bs2")), false);
  QStringList l = RetornoDaReferencia(QStringLiteral("bs2"), Dados(QStringLiteral("bs2")), "400");
  l[1].replace(145, 8, QStringLiteral("31022025"));
  l[1].replace(109, 2, QStringLiteral("XX"));
  EXPECT_EQ(MensagemDoRetorno(b, l), QString());
  EXPECT_EQ(b.ListadeBoletos[0]->Vencimento(), 0);
  EXPECT_EQ(b.ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoTipo290);
}

// Each Inter detail names its title's account (28-37): a title of another account
// (another company's return loaded into this one) is not taken for settlement, read
// as the beneficiary's own or taken from the file alike; the account with or without
// its digit, or none named, is the beneficiary's.
TEST(InterBS2, RetornoInterDeOutraContaNaoBaixa) {
  const struct {
    const char* conta;
    bool recusada;
  } casos[] = {{"0987654321", true}, {"0123456788", true}, {"0123456789", false}, {"1234567890", false},
               {"0000000000", false}, {"          ", false}};
  for (const bool doArquivo : {false, true})
    for (const auto& k : casos) {
      // Ten digits do not fit the beneficiary's account taken from the file.
      if (doArquivo && QLatin1String(k.conta) == QLatin1String("1234567890")) continue;
      SCOPED_TRACE(std::string(k.conta) + (doArquivo ? " do arquivo" : ""));
      TKvBoleto b;
      CarregaCompleto(b, cobBancoInter, Dados(QStringLiteral("inter")), false);
      b.LeCedenteRetorno = doArquivo;
      QStringList l = RetornoDaReferencia(QStringLiteral("inter"), Dados(QStringLiteral("inter")), "400");
      ASSERT_GE(l.size(), 4);
      l[1].replace(27, 10, QLatin1String(k.conta));
      EXPECT_EQ(MensagemDoRetorno(b, l), QString());
      ASSERT_GE(b.ListadeBoletos.Count(), 2);
      EXPECT_EQ(b.ListadeBoletos[0]->RecusaLeitura.contains(QStringLiteral("posições 28 a 37")), k.recusada)
          << b.ListadeBoletos[0]->RecusaLeitura.toStdString();
      EXPECT_EQ(b.ListadeBoletos[1]->RecusaLeitura, QString());
      EXPECT_EQ(b.LinhasRecusadas.size(), k.recusada ? 1 : 0);
    }
}

// BS2's return gives the own number back as the detail sent it (positions 60-70: the
// last ten digits and the check digit): read back, it is the number issued, whatever the
// digit's remainder; with a digit that is not its own it names no title, never the one
// whose number is the eleven digits.
TEST(InterBS2, NossoNumeroDoRetornoVoltaAoEmitido) {
  TKvBoleto b;
  CarregaCompleto(b, cobBS2, Dados(QStringLiteral("bs2")));
  TKvBancoClass& bs2 = b.Banco().BancoClass();
  TKvTitulo& t = *b.ListadeBoletos[0];
  for (const char* n : {"14", "6", "4002", "1234567890"}) {
    t.SetNossoNumero(QString::fromLatin1(n));
    const QString impresso = bs2.MontarCampoNossoNumero(t);
    ASSERT_EQ(impresso.size(), 11);
    EXPECT_EQ(bs2.NossoNumeroEmitido(impresso), QString::fromLatin1(n)) << impresso.toStdString();
  }
  t.SetNossoNumero(QStringLiteral("4002"));
  QString outro = bs2.MontarCampoNossoNumero(t);
  outro[10] = QChar(u'0' + (outro[10].digitValue() + 1) % 10);
  EXPECT_EQ(bs2.NossoNumeroEmitido(outro), outro);
}

TEST(InterBS2, TabelasCompartilhadas) {
  for (const TKvTipoCobranca tipo : {cobBancoInter, cobBS2}) {
    TKvBoleto b;
    b.Banco().SetTipoCobranca(tipo);
    TKvBancoClass& s = b.Banco().BancoClass();
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoTipo290), QStringLiteral("02"));
    EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRemessaBaixar), QStringLiteral("02-Entrada Confirmada"));
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoEntradaRejeitadaCarne), QStringLiteral("60"));
    EXPECT_EQ(s.TipoOcorrenciaToCod(oc14::toRetornoAlteracaoOutrosDadosRejeitada), QStringLiteral("17"));
    EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoBaixaSimples), QString());
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, 3),
              s.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitada, 3));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 26),
              s.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 23));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaConfirmada, 5), QStringLiteral("05 - Outros Motivos"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoEntradaConfirmada, 1),
              QStringLiteral("CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"));
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoAlegacoesSacado, 1234), QStringLiteral("12 - Outros Motivos"));
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(37), toRemessaTipo08);
  }
}

TEST(InterBS2, Recusas) {
  ConfereRecusas(cobBancoInter, Dados(QStringLiteral("inter")),
                 {{"sem nosso número", [](TKvBoleto&, TKvTitulo& t) { t.SetNossoNumero(QString()); }, c400, true,
                   "Banco INTER Nosso Número não Informado"},
                  {"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false, "Não permitido para o layout deste banco."},
                  {"CEP de dez dígitos", [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("0131010099"); },
                   c400, false, "o CEP do pagador (posições 317 a 324)"}});
  ConfereRecusas(cobBS2, Dados(QStringLiteral("bs2")),
                 {{"sem nosso número", [](TKvBoleto&, TKvTitulo& t) { t.SetNossoNumero(QStringLiteral("0")); }, c400,
                   true, "Banco Banco Bs2 Nosso Número não Informado"},
                  {"CNAB 240", [](TKvBoleto&, TKvTitulo&) {}, c240, false, "Não permitido para o layout deste banco."},
                  {"CEP de dez dígitos", [](TKvBoleto&, TKvTitulo& t) { t.Sacado.CEP = QStringLiteral("0131010099"); },
                   c400, false, "o CEP do pagador (posições 327 a 334)"}});
  // The remittance does not need the own number (Inter writes none).
  TKvBoleto b;
  CarregaCompleto(b, cobBancoInter, Dados(QStringLiteral("inter")));
  b.ListadeBoletos[0]->SetNossoNumero(QString());
  EXPECT_EQ(MensagemDe([&] { b.MontarRemessa(1); }), QString());
  ConfereRetornosRecusados(cobBancoInter, QStringLiteral("inter"), Dados(QStringLiteral("inter")),
                           {{"outro banco", "400", [](TKvBoleto&, QStringList& l) { l[0].replace(76, 3, QStringLiteral("218")); },
                             "banco diferente do Cedente"}});
}

}  // namespace
