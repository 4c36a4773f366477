// The DANFE NFC-e in its two outputs: the raw receipt carries the QR code text
// exactly, and the page layout's QR code, rendered to a picture, decodes to it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvEscPos.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/tests/KvRelatorioTestUtil.h"

namespace {

ConteudoDanfeNFCe conteudo() {
  ConteudoDanfeNFCe c;
  c.Emitente << QStringLiteral("Boa Vista") << QStringLiteral("Mercearia Boa Vista Ltda")
             << QStringLiteral("CNPJ: 11.222.333/0001-81  IE: 110.042.490.114");
  c.Itens << ConteudoDanfeNFCe::Item{QStringLiteral("0001"),
                                     QStringLiteral("Refrigerante cola 2L"),
                                     QStringLiteral("UN"),
                                     2,
                                     5.5,
                                     11}
          << ConteudoDanfeNFCe::Item{
                 QStringLiteral("0002"), QStringLiteral("Biscoito recheado 140g"), QStringLiteral("UN"), 1, 6.5, 6.5};
  c.QtdeItens = 2;
  c.ValorProdutos = c.ValorPagar = 17.5;
  c.Pagamentos << ConteudoDanfeNFCe::Pagamento{QStringLiteral("Dinheiro"), 20};
  c.Troco = 2.5;
  c.UrlConsulta = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
  c.Chave = QStringLiteral("3526 1211 2223 3300 0181 6500 1000 0000 0110 0000 0011");
  c.Consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
  c.Identificacao = QStringLiteral("NFC-e nº 000000001 Série 001 14/12/2026 10:00:00");
  c.Protocolo = QStringLiteral("Protocolo de autorização: 135260000000001 14/12/2026 10:00:01");
  c.QrCode = QStringLiteral(
      "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35261211222333000181650010000000011000000011|2|2|1|"
      "5D3B9A0E4C7F21A8B6D0E9F3C2A1B4D5E6F7A8B9");
  c.Avisos << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
  return c;
}

TEST(DanfeNFCe, ReciboCruLevaOQrCodeEOsBlocos) {
  const ConteudoDanfeNFCe c = conteudo();
  const QByteArray epson = EscPosDanfeNFCe(c, kv::escpos::Dialeto::Epson, 48);
  EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(epson), QStringList{c.QrCode});
  EXPECT_TRUE(epson.startsWith("\x1B@"));
  EXPECT_TRUE(epson.endsWith(QByteArray("\x1DV\x42\x00", 4)));
  for (const char* t : {"Troco R$", "CONSUMIDOR N\xC3O IDENTIFICADO", "3526 1211 2223", "AMBIENTE DE HOMOLOGA",
                        "Refrigerante cola 2L", "Valor a Pagar R$"})
    EXPECT_TRUE(epson.contains(t)) << t;
  // Items are printed only when asked.
  ConteudoDanfeNFCe semItens = c;
  semItens.ImprimeItens = false;
  EXPECT_FALSE(EscPosDanfeNFCe(semItens, kv::escpos::Dialeto::Epson, 48).contains("Refrigerante"));
  // A printer without commands gets no escape byte and the QR text as lines.
  const QByteArray simples = EscPosDanfeNFCe(c, kv::escpos::Dialeto::TextoSimples, 32);
  EXPECT_FALSE(simples.contains('\x1B'));
  EXPECT_FALSE(simples.contains('\x1D'));
  for (const QByteArray& l : simples.split('\n')) EXPECT_LE(l.size(), 32);
}

// The whole receipt as a printer without commands gets it, at the 58 mm (32
// columns) and 80 mm (48 columns) rolls: every line within the columns, the
// heading wrapped between words, never cut inside one.
TEST(DanfeNFCe, ReciboEmTextoNasDuasLarguras) {
  for (int colunas : {32, 48}) {
    SCOPED_TRACE(colunas);
    QStringDecoder cp1252("windows-1252");
    const QString texto = cp1252.decode(EscPosDanfeNFCe(conteudo(), kv::escpos::Dialeto::TextoSimples, colunas));
    for (const QString& l : texto.split(u'\n')) EXPECT_LE(l.size(), colunas) << l.toStdString();
    kvtest::confereGolden(QStringLiteral("danfe_nfce_%1").arg(colunas), texto);
  }
}

// The consumer's line says what the XML says: a homologation note carries the
// authority's text in dest/xNome, not the name typed at the till.
TEST(DanfeNFCe, ConsumidorComoNoXml) {
  TNFe nfe;
  nfe.dest.CNPJCPF = QStringLiteral("12345678909");
  nfe.dest.xNome = QStringLiteral("MARIA DA SILVA");
  nfe.ide.tpAmb = taHomologacao;
  EXPECT_EQ(MontaDanfeNFCe(nfe, nullptr, true, false, 0, 2, 0, QString()).Consumidor,
            QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
  nfe.ide.tpAmb = taProducao;
  EXPECT_EQ(MontaDanfeNFCe(nfe, nullptr, true, false, 0, 2, 0, QString()).Consumidor,
            QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 MARIA DA SILVA"));
}

// The receipt prints the amounts as the note's XML carries them: a total of 1,005
// and a tax burden of 2,675 are 1,01 and 2,68 there, as on the note.
TEST(DanfeNFCe, ValoresArredondadosComoNoXml) {
  TNFe nfe;
  nfe.ide.tpAmb = taProducao;
  TDetCollectionItem* d = nfe.det.New();
  d->prod.cProd = QStringLiteral("0001");
  d->prod.xProd = QStringLiteral("Queijo fatiado");
  d->prod.uCom = QStringLiteral("KG");
  d->prod.qCom = 0.335;
  d->prod.vUnCom = 3.0;
  d->prod.vProd = 1.005;
  nfe.total.ICMSTot.vProd = 1.005;
  nfe.total.ICMSTot.vNF = 1.005;
  nfe.total.ICMSTot.vTotTrib = 2.675;
  const ConteudoDanfeNFCe c = MontaDanfeNFCe(nfe, nullptr, true, false, 3, 2, 0, QString());
  EXPECT_TRUE(c.Tributos.endsWith(QStringLiteral("R$ 2,68"))) << c.Tributos.toStdString();
  const QString texto = QString::fromLatin1(EscPosDanfeNFCe(c, kv::escpos::Dialeto::TextoSimples, 48));
  EXPECT_TRUE(texto.contains(QStringLiteral("1,01"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("1,00"))) << texto.toStdString();
}

TEST(DanfeNFCe, PaginaDecodificadaPeloLeitorEPdf) {
  const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
  if (zbar.isEmpty()) GTEST_SKIP() << "zbarimg missing (scripts/install-deps.sh installs zbar-tools)";
  const ConteudoDanfeNFCe c = conteudo();
  const kv::rel::Paginas paginas = PaginasDanfeNFCe(c, 280, -1, 0);
  ASSERT_EQ(paginas.Lista.size(), 1u);
  QTemporaryDir d;
  const QString png = d.filePath(QStringLiteral("danfe.png"));
  ASSERT_TRUE(kv::rel::ImagemPagina(paginas.Lista[0], 203).save(png));
  QProcess zb;
  zb.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
  ASSERT_TRUE(zb.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(zb.readAllStandardOutput()).trimmed(), c.QrCode);

  const QString pdf = d.filePath(QStringLiteral("danfe.pdf"));
  QString erro;
  ASSERT_TRUE(kv::rel::GravaPdf(paginas, pdf, 1, 0, &erro)) << erro.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5) == "%PDF-");
}

}  // namespace
