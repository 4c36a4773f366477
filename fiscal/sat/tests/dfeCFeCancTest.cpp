// The CF-e cancellation document, its writer and reader.
#include <gtest/gtest.h>

#include <QFile>

#include "fiscal/sat/dfeCFeCanc.h"
#include "fiscal/sat/dfeCFeCancW.h"
#include "fiscal/tests/KvTesteQString.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"

namespace {

// Writes a filled cancellation model in its two forms, compares the text with expected results,
// then reads it back. preencherCancelamento gives the tests one filled model, which they adjust
// before passing it to a TCFeCancW or to the model's own GerarXML. The flag of GerarXml picks the
// short request (true) or the full form (false); text and alerts are left in the writer's Gerador.
// A reference file that cannot be opened yields a marker text with its name, so the comparison
// fails showing which one it was.
QString textoDoArquivoCanc(const QString& nome) {
  QFile f(QStringLiteral(KV_SAT_TESTES_DIR "/") + nome);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(sem arquivo %1)").arg(nome);
  return QString::fromUtf8(f.readAll()).trimmed();
}

void preencherCancelamento(TCFeCanc& c) {
  c.infCFe.versao = 0.08;
  c.infCFe.Id = QStringLiteral("35150861099008000141599000026310000034567897");
  // chCanc carries the "CFe" prefix while Id just above goes without it; the reading test relies
  // on both staying as given.
  c.infCFe.chCanc = QStringLiteral("CFe35150861099008000141599000026310000024561430");
  // This time, 14:05:09, differs from the 14:20:01 of Ide, so a reader or writer that mixed up the
  // two dates would fail the round trip.
  c.infCFe.DataHora = kvfiscal::CodificarDataHora(2015, 8, 20, 14, 5, 9);
  c.Ide.cUF = 35;
  c.Ide.cNF = 345678;
  c.Ide.mod = 59;
  c.Ide.nserieSAT = 900002631;
  c.Ide.nCFe = 3;
  c.Ide.DataHora = kvfiscal::CodificarDataHora(2015, 8, 20, 14, 20, 1);
  c.Ide.cDV = 7;
  c.Ide.CNPJ = QStringLiteral("16716114000172");
  c.Ide.signAC = QString(344, QLatin1Char('S'));
  c.Ide.assinaturaQRCODE = QString(441, QLatin1Char('Q'));
  c.Ide.numeroCaixa = 2;
  c.Emit.CNPJ = QStringLiteral("61099008000141");
  c.Emit.xNome = QStringLiteral("Loja Exemplo Ltda");
  c.Emit.enderEmit.xLgr = QStringLiteral("Rua das Flores");
  c.Emit.enderEmit.nro = QStringLiteral("7");
  c.Emit.enderEmit.xBairro = QStringLiteral("Centro");
  c.Emit.enderEmit.xMun = QStringLiteral("Sao Paulo");
  c.Emit.enderEmit.CEP = 1001000;
  c.Emit.IE = QStringLiteral("111111111111");
  c.Dest.CNPJCPF = QStringLiteral("11144477735");
  c.Total.vCFe = 72.55;
}

}  // namespace

TEST(CFeCancEscrita, PedidoEFormaAutorizadaIguaisAosArquivosConferidos) {
  TCFeCanc c;
  preencherCancelamento(c);
  TCFeCancW pedido(&c);
  EXPECT_TRUE(pedido.GerarXml(true)) << pedido.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  // The emitter, buyer and total are filled in the model, yet the request leaves their groups
  // empty. The till number 2 comes out padded to three digits, 002.
  EXPECT_EQ(pedido.Gerador.ArquivoFormatoXML,
            QStringLiteral("<CFeCanc><infCFe chCanc=\"CFe35150861099008000141599000026310000024561430\"><ide>"
                           "<CNPJ>16716114000172</CNPJ><signAC>") +
                QString(344, QLatin1Char('S')) +
                QStringLiteral("</signAC><numeroCaixa>002</numeroCaixa></ide><emit></emit><dest></dest><total></total>"
                               "</infCFe></CFeCanc>"));

  // A second writer over the same model has a Gerador of its own, so nothing of the request mixes
  // with the full form.
  TCFeCancW completo(&c);
  EXPECT_TRUE(completo.GerarXml(false)) << completo.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(completo.Gerador.ArquivoFormatoXML, textoDoArquivoCanc(QStringLiteral("cfecanc_completo.xml")));

  const QString gerado = c.GerarXML(true);
  EXPECT_FALSE(gerado.contains(QLatin1String("<?xml")));
}

TEST(CFeCancEscrita, CompradorObservacoesEAlertas) {
  TCFeCanc c;
  preencherCancelamento(c);
  // Layout 0.06 still names the buyer in the request; under 0.08 the same model gives an empty
  // dest, as the test above expects.
  c.infCFe.versao = 0.06;
  EXPECT_TRUE(c.GerarXML(true).contains(QLatin1String("<dest><CPF>11144477735</CPF></dest>")));
  c.infCFe.versao = 0.08;
  // Eleven observations raise the Z03/obsFisco alert but are not cut: the count below still finds
  // all eleven in the text.
  for (int i = 0; i < 11; ++i) c.InfAdic.obsFisco.New()->xTexto = QStringLiteral("t");
  c.InfAdic.obsFisco.GetItem(0)->xCampo = QString(21, QLatin1Char('x'));
  // The request writes infAdic empty even though the model holds observations.
  EXPECT_TRUE(c.GerarXML(true).contains(QLatin1String("<infAdic></infAdic>")));
  TCFeCancW w(&c);
  EXPECT_FALSE(w.GerarXml(false));
  const QString alertas = w.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
  EXPECT_TRUE(alertas.contains(QStringLiteral("Z03/obsFisco"))) << alertas.toStdString();
  EXPECT_TRUE(alertas.contains(QStringLiteral("ZA02/xCampo"))) << alertas.toStdString();
  EXPECT_EQ(w.Gerador.ArquivoFormatoXML.count(QLatin1String("<obsFisco ")), 11);
  // Five characters instead of the 344 of the filled model are enough for the request to return
  // false.
  c.Ide.signAC = QStringLiteral("curta");
  TCFeCancW curta(&c);
  EXPECT_FALSE(curta.GerarXml(true));
}

TEST(CFeCancLeitura, IdaEVoltaELeituraDoPrefixo) {
  TCFeCanc c;
  preencherCancelamento(c);
  auto* o = c.InfAdic.obsFisco.New();
  o->xCampo = QStringLiteral("campo");
  o->xTexto = QStringLiteral("texto");
  c.signature.DigestValue = QStringLiteral("ZA==");
  c.signature.SignatureValue = QStringLiteral("Uw==");
  c.signature.X509Certificate = QStringLiteral("Qw==");
  const QString texto = c.GerarXML(false);
  TCFeCanc lido;
  lido.CarregarXML(texto);
  EXPECT_EQ(lido.XMLTexto, texto);
  // Writing the read model again must give the same text, which also covers the fields without an
  // expectation of their own.
  EXPECT_EQ(lido.GerarXML(false), texto);
  EXPECT_EQ(lido.infCFe.Id, c.infCFe.Id);
  EXPECT_EQ(lido.infCFe.chCanc, c.infCFe.chCanc);  // the prefix stays
  EXPECT_DOUBLE_EQ(lido.infCFe.DataHora, c.infCFe.DataHora);
  EXPECT_DOUBLE_EQ(lido.Ide.DataHora, c.Ide.DataHora);
  // The test sets no URI; the one read back is "#CFe" followed by the Id.
  EXPECT_EQ(lido.signature.URI, QStringLiteral("#CFe") + c.infCFe.Id);
  lido.Clear();
  EXPECT_EQ(lido.infCFe.dEmi(), 0);
  EXPECT_EQ(lido.infCFe.hEmi(), 0);
  EXPECT_TRUE(lido.XMLTexto.isEmpty());

  // A version or a whole number that is no number is refused, never read as 0 nor as its
  // digits ("1,5" as 15); an absent version reads as 0.
  for (const char* lixo : {"1O", "1,5", "abc", "1e5", "-1", "0.O8"}) {
    TCFeCanc ruim;
    const QString v = QString::fromLatin1(lixo);
    EXPECT_THROW(ruim.CarregarXML(QStringLiteral("<CFeCanc><infCFe versao=\"%1\" chCanc=\"CFe1\"></infCFe></CFeCanc>")
                                      .arg(v)),
                 EConvertError)
        << lixo;
    // This text has no version attribute, so the exception can come only from the number in nCFe.
    EXPECT_THROW(ruim.CarregarXML(QStringLiteral("<CFeCanc><infCFe><ide><nCFe>%1</nCFe></ide></infCFe></CFeCanc>").arg(v)),
                 EConvertError)
        << lixo;
  }
  // A version made of one space counts as absent, not as a bad number, so nothing is thrown.
  lido.CarregarXML(QStringLiteral("<CFeCanc><infCFe versao=\" \" chCanc=\"CFe1\"></infCFe></CFeCanc>"));
  EXPECT_EQ(lido.infCFe.versao, 0);
  lido.CarregarXML(QStringLiteral("<CFeCanc><infCFe versao=\"0.08\" chCanc=\"CFe1\"></infCFe></CFeCanc>"));
  EXPECT_DOUBLE_EQ(lido.infCFe.versao, 0.08);

  // A UTF-8 text is kept as given (no declaration is stripped, nothing decoded).
  const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe chCanc=\"CFe1\">"
                                      "</infCFe></CFeCanc>");
  lido.CarregarXML(utf8);
  EXPECT_EQ(lido.infCFe.chCanc, QStringLiteral("CFe1"));
  // ObterXML hands back the loaded text itself, declaration included, instead of writing the model
  // anew.
  EXPECT_EQ(lido.ObterXML(), utf8);
}
