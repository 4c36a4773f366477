// Banco da Amazônia: slips of wallets 001 and 016 against the python3 reference, the
// CNAB 240 remittance in production and test environments against golden files and
// the reference, the CNAB 400 and 240 returns with every occurrence code, the bank's
// own file names and its code differences to Banco do Brasil.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoAmazonia.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

TEST(BancoDaAmazonia, BoletosComoAReferencia) {
  // Wallets 001 and 016, agreements of 4 and 5 characters (a 5-digit agreement fits
  // the barcode's 4 positions only with a zero in front), digits 0, X and 7.
  QJsonArray casos{
      CasoDeBoleto("1234", "16", "123", "2025-03-10", "150.00"),
      CasoDeBoleto("1234", "16", "1400000", "2025-02-21", "1.00"),
      CasoDeBoleto("1234", "16", "500000", "2025-02-22", "1.00"),
      CasoDeBoleto("1234", "16", "900000", "", "1.00"),
      CasoDeBoleto("1234", "1", "1234567", "2025-04-15", "1234.56"),
      CasoDeBoleto("12345", "1", "7654321", "2031-01-17", "10.00"),
      CasoDeBoleto("01234", "16", "9876543210", "2025-05-05", "99.90"),
  };
  QRandomGenerator r(3);
  const char* vencimentos[] = {"2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17", "2013-06-30"};
  for (int i = 0; i < 80; ++i) {
    const bool c001 = r.bounded(2) == 0;
    QJsonObject b = CasoDeBoleto(i % 3 ? "1234" : "0321", c001 ? "1" : "16", "", vencimentos[r.bounded(5)], "");
    b[QStringLiteral("nosso_numero")] = QString::number(r.bounded(c001 ? Q_INT64_C(10000000) : Q_INT64_C(10000000000000000)));
    b[QStringLiteral("valor")] = QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'));
    casos.append(b);
  }
  ConfereBoletos(cobBancoDaAmazonia, QStringLiteral("amazonia"), Dados(QStringLiteral("amazonia")), casos);
  // The sizes: 20 for wallet 001, 16 with an agreement of up to 4 characters, else 10.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoDaAmazonia, Dados(QStringLiteral("amazonia")), false);
  EXPECT_EQ(b.Banco().CalcularTamMaximoNossoNumero(QStringLiteral("001"), QString(), QString()), 20);
  EXPECT_EQ(b.Banco().CalcularTamMaximoNossoNumero(QStringLiteral("016"), QString(), QString()), 16);
  b.Cedente.Convenio = QStringLiteral("12345");
  EXPECT_EQ(b.Banco().CalcularTamMaximoNossoNumero(QStringLiteral("016"), QString(), QString()), 10);
  EXPECT_EQ(TKvBancoAmazonia::CalcularModulo11(QStringLiteral("10000000000")), QStringLiteral("7"));
  EXPECT_EQ(TKvBancoAmazonia::CalcularModulo11(QStringLiteral("1")), QStringLiteral("7"));
  EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(*b.CriarTituloNaLista()), QStringLiteral("123-4 / 1234567-8"));
}

TEST(BancoDaAmazonia, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("amazonia"));
  const QString amazonia = QStringLiteral("amazonia");
  ConfereRemessa(cobBancoDaAmazonia, amazonia, Caso(d, QStringLiteral("240-producao")), c240,
                 QStringLiteral("amazonia.240.rem"));
  ConfereRemessa(cobBancoDaAmazonia, amazonia, Caso(d, QStringLiteral("240-homologacao")), c240,
                 QStringLiteral("amazonia.240.homologacao.rem"));
}

TEST(BancoDaAmazonia, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("amazonia"));
  const QString amazonia = QStringLiteral("amazonia");
  ConfereRetorno(cobBancoDaAmazonia, amazonia, d, "400");
  QJsonObject d7 = d;
  QJsonObject ced = d.value(u"cedente").toObject();
  ced[QStringLiteral("convenio")] = QStringLiteral("1234567");
  d7[QStringLiteral("cedente")] = ced;
  ConfereRetorno(cobBancoDaAmazonia, amazonia, d7, "400");
  ConfereRetorno(cobBancoDaAmazonia, amazonia, d, "240");
  // The own number widened while reading is 16 again: the barcode still has 16 digits.
  TKvBoleto b;
  CarregaCompleto(b, cobBancoDaAmazonia, d);
  const QString antes = b.Banco().MontarCodigoBarras(*b.ListadeBoletos[0]);
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("r.ret"));
  Referencia({amazonia, QStringLiteral("retorno"), QStringLiteral("240"), arquivo,
              PastaTestes() + QStringLiteral("/dados/amazonia.json")});
  TKvBoleto leitor;
  CarregaCompleto(leitor, cobBancoDaAmazonia, d);
  leitor.NomeArqRetorno = arquivo;
  leitor.LerRetorno();
  EXPECT_EQ(leitor.Banco().TamanhoMaximoNossoNum(), 16);
  TKvTitulo& t = *leitor.CriarTituloNaLista();
  PreencheTitulo(t, d.value(u"titulos").toArray().at(0).toObject());
  EXPECT_EQ(leitor.Banco().MontarCodigoBarras(t), antes);
}

// The CNAB 240 return gives segment P's own number back in its segment T (38-57), with
// the check digit the remittance put after it: read back, it is the number issued, by
// agreement and the account's wallet (a 7-character agreement and wallet 001 send no
// digit); with a digit that is not its own it names no title.
TEST(BancoDaAmazonia, NossoNumeroDoRetornoVoltaAoEmitido) {
  const QJsonObject d = Dados(QStringLiteral("amazonia"));
  const struct {
    const char *convenio, *carteira;
    bool digito;
  } casos[] = {{"1234", "16", true}, {"12345", "16", true}, {"1234567", "16", false}, {"1234", "001", false}};
  for (const auto& c : casos) {
    TKvBoleto b;
    CarregaCompleto(b, cobBancoDaAmazonia, d);
    b.Cedente.Convenio = QString::fromLatin1(c.convenio);
    b.Cedente.Carteira = QString::fromLatin1(c.carteira);
    TKvBancoClass& amazonia = b.Banco().BancoClass();
    TKvTitulo& t = *b.ListadeBoletos[0];
    t.SetCarteira(QString::fromLatin1(c.carteira));
    for (const char* n : {"7", "1000", "4019", "1234567890"}) {
      SCOPED_TRACE(std::string(c.convenio) + " " + c.carteira + " " + n);
      t.SetNossoNumero(QString::fromLatin1(n));
      const QString lido = amazonia.GerarRegistroTransacao240(t).mid(37, 20);
      EXPECT_EQ(amazonia.NossoNumeroEmitido(lido), QString::fromLatin1(n)) << lido.toStdString();
      if (!c.digito) continue;
      QString outro = lido.trimmed();
      outro.back() = outro.back() == u'1' ? u'2' : u'1';
      EXPECT_NE(amazonia.NossoNumeroEmitido(outro), QString::fromLatin1(n)) << outro.toStdString();
      EXPECT_NE(amazonia.NossoNumeroEmitido(outro), SemZerosEsquerda(SoDigitos(outro)));
      // As the title keeps it, zero-filled to the return's width.
      EXPECT_EQ(amazonia.NossoNumeroEmitido(PreencheEsquerda(lido.trimmed(), 20)), QString::fromLatin1(n));
    }
  }
}

TEST(BancoDaAmazonia, CodigosDiferentesDosDoBancoDoBrasil) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobBancoDaAmazonia);
  TKvBancoClass& amz = b.Banco().BancoClass();
  b.LayoutRemessa = c240;
  EXPECT_EQ(amz.CodOcorrenciaToTipo(9), toRetornoBaixaAutomatica);
  EXPECT_EQ(amz.TipoOcorrenciaToCod(toRetornoBaixaAutomatica), QStringLiteral("09"));
  EXPECT_EQ(amz.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 14), QString());
  EXPECT_EQ(amz.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 15), QStringLiteral("15-Título Excluído"));
  EXPECT_EQ(amz.CodOcorrenciaToTipo(85), toRetornoOutrasOcorrencias);
  b.LayoutRemessa = c400;
  EXPECT_EQ(amz.CodOcorrenciaToTipo(9), toRetornoOutrasOcorrencias);
  EXPECT_EQ(amz.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
  EXPECT_EQ(amz.TipoOcorrenciaToCod(toRetornoRegistroRecusado), QStringLiteral("03"));
  EXPECT_EQ(amz.TipoOcorrenciaToCod(toRetornoBaixaAutomatica), QStringLiteral("02"));
  EXPECT_EQ(amz.TipoOcorrenciaToCod(toRetornoComandoRecusado), QStringLiteral("02"));
  EXPECT_EQ(amz.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 15), QStringLiteral("15-Protestado"));
  EXPECT_EQ(amz.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 7), QString());
  EXPECT_EQ(amz.DescricaoCodigoLido(QStringLiteral("09")), QStringLiteral("09 - Ocorrência sem descrição"));
  EXPECT_EQ(amz.CodOcorrenciaToTipoRemessa(2), toRemessaRegistrar);
}

TEST(BancoDaAmazonia, NomesDosArquivosDeRemessa) {
  const QJsonObject d = Dados(QStringLiteral("amazonia"));
  QTemporaryDir pasta;
  TKvBoleto b;
  CarregaCompleto(b, cobBancoDaAmazonia, d);
  b.LayoutRemessa = c240;
  b.DirArqRemessa = pasta.path();
  const QString base = QStringLiteral("VAN_AMZ202503010000098765_CNAB240REM");
  EXPECT_EQ(QFileInfo(b.GerarRemessa(1)).fileName(), base + QStringLiteral(".001"));
  EXPECT_EQ(QFileInfo(b.GerarRemessa(2)).fileName(), base + QStringLiteral(".002"));
  for (int n = 3; n <= 999; ++n) {
    QFile f(pasta.filePath(base + QStringLiteral(".%1").arg(n, 3, 10, QLatin1Char('0'))));
    f.open(QIODevice::WriteOnly);
  }
  const QString m = MensagemDe([&] { b.GerarRemessa(3); });
  EXPECT_TRUE(m.contains(u"Os 999 arquivos de remessa do dia") && m.contains(pasta.path())) << m.toStdString();
  // A beneficiary code that could name another folder is refused.
  b.Cedente.CodigoCedente = QStringLiteral("../x");
  EXPECT_TRUE(MensagemDe([&] { b.GerarRemessa(3); }).contains(u"não serve para o nome do arquivo"));
  // A name set by the caller is used as it is.
  b.NomeArqRemessa = QStringLiteral("remessa.txt");
  EXPECT_EQ(QFileInfo(b.GerarRemessa(3)).fileName(), QStringLiteral("remessa.txt"));
}

}  // namespace
