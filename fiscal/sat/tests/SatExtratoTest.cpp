// The CF-e extract in its three prints: the ESC/POS bytes against golden dumps
// (the QR texts read back from the job are the published form built from the XML),
// and the pages as PDF, their QR code decoded from the rendered page.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "fiscal/sat/KvSAT.h"
#include "fiscal/sat/SatExtrato.h"
#include "platform/KvEscPos.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/tests/KvRelatorioTestUtil.h"

namespace {

QString lerDadoSat(const char* nome) {
  QFile f(QStringLiteral(KV_SAT_TESTES_DIR "/") + QString::fromLatin1(nome));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The bytes as lines of 32 hexadecimal pairs, for a readable golden file.
QString despejoSat(const QByteArray& b) {
  QStringList l;
  for (qsizetype i = 0; i < b.size(); i += 32) l << QString::fromLatin1(b.mid(i, 32).toHex(' '));
  return l.join(u'\n') + u'\n';
}

struct DocumentosSat {
  TCFe cfe;
  TCFeCanc canc;
  DocumentosSat() {
    cfe.CarregarXML(lerDadoSat("cfe_completo.xml"));
    canc.CarregarXML(lerDadoSat("cfecanc_completo.xml"));
  }
};

// The printing settings' code page and line spacing reach the printer: the page's
// command after the reset, the spacing's, and the accented letters in that page.
TEST(SatExtrato, PaginaDeCodigoEEspacoEntreLinhasEscolhidos) {
  DocumentosSat d;
  QTemporaryDir pasta;
  const QByteArray esc("\x1b", 1);
  struct Caso {
    int indice;
    QByteArray comando;  // ESC t n, or none
    QByteArray o;        // "Ô" in the page
  } casos[] = {{1, esc + QByteArray("t\x00", 2), "?"},        {2, esc + QByteArray("t\x02", 2), "\xe2"},
               {3, esc + QByteArray("t\x12", 2), "\xe2"},     {4, esc + QByteArray("t\x03", 2), "\x8c"},
               {5, QByteArray(), "\xc3\x94"},               {6, esc + QByteArray("t\x10", 2), "\xd4"},
               {0, QByteArray(), "\xd4"}};
  for (const Caso& c : casos) {
    ConfiguracaoSat cfg;
    cfg.UsarFortes = false;
    cfg.PosModelo = 1;
    cfg.PosPorta = pasta.filePath(QStringLiteral("extrato%1.prn").arg(c.indice));
    cfg.PosPaginaCodigo = c.indice;
    cfg.PosEspacoLinhas = 40;
    TKvSAT sat;
    ExtratosSat extratos;
    extratos.Configura(cfg, sat);
    sat.CFe.CarregarXML(lerDadoSat("cfe_completo.xml"));
    sat.ImprimirExtrato();
    QFile f(cfg.PosPorta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.indice;
    const QByteArray b = f.readAll();
    const QByteArray inicio = QByteArray(esc).append('@').append(c.comando).append(esc).append("3\x28", 2);
    EXPECT_TRUE(b.startsWith(inicio)) << c.indice << ": " << b.left(12).toHex(' ').data();
    EXPECT_TRUE(b.contains(QByteArray("CUPOM FISCAL ELETR").append(c.o).append("NICO - SAT"))) << c.indice;
  }
}

TEST(SatExtrato, TresImpressoesEmBytesDeOuro) {
  DocumentosSat d;
  ASSERT_FALSE(d.cfe.infCFe.Id.isEmpty());
  const QString qr = TextoQrCodeSat(d.cfe);
  EXPECT_EQ(qr.split(u'|').size(), 5);
  EXPECT_TRUE(qr.startsWith(d.cfe.infCFe.Id + u'|'));
  const struct {
    TipoExtratoSat tipo;
    const char* nome;
    QStringList qrs;
  } casos[] = {{TipoExtratoSat::Completo, "extrato_sat_completo", {qr}},
               {TipoExtratoSat::Resumido, "extrato_sat_resumido", {qr}},
               {TipoExtratoSat::Cancelamento, "extrato_sat_cancelamento", {qr, TextoQrCodeCancelamentoSat(d.canc)}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const ConteudoExtratoSat conteudo = MontaExtratoSat(d.cfe, c.tipo, &d.canc);
    const QByteArray b = EscPosExtratoSat(conteudo, kv::escpos::Dialeto::Epson, 48);
    EXPECT_EQ(kv::escpos::QrCodesDoTrabalho(b), c.qrs);
    // The key as a Code 128 without its text.
    EXPECT_TRUE(b.contains(CodigoBarrasEscPosSat(d.cfe.infCFe.Id)));
    EXPECT_TRUE(b.contains(QByteArray("\x1d\x48\x00", 3)));
    EXPECT_EQ(b.contains("Consulte o QR Code pelo aplicativo"), true);
    EXPECT_EQ(conteudo.Tipo != TipoExtratoSat::Completo, !b.contains(d.cfe.Det.GetItem(0)->Prod.xProd.left(10).toLatin1()));
    kvtest::confereGolden(QString::fromLatin1(c.nome), despejoSat(b));
  }
}

TEST(SatExtrato, PaginasComQrDecodificadoEPdf) {
  DocumentosSat d;
  QTemporaryDir dir;
  for (const TipoExtratoSat tipo : {TipoExtratoSat::Completo, TipoExtratoSat::Resumido, TipoExtratoSat::Cancelamento}) {
    const kv::rel::Paginas paginas = PaginasExtratoSat(MontaExtratoSat(d.cfe, tipo, &d.canc));
    ASSERT_EQ(paginas.Lista.size(), 1u);
    const QString pdf = dir.filePath(QStringLiteral("extrato%1.pdf").arg(int(tipo)));
    QString erro;
    ASSERT_TRUE(kv::rel::GravaPdf(paginas, pdf, 1, 0, &erro)) << erro.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
  }
  const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
  if (zbar.isEmpty()) GTEST_SKIP() << "zbarimg missing";
  const kv::rel::Paginas p = PaginasExtratoSat(MontaExtratoSat(d.cfe, TipoExtratoSat::Resumido));
  const QString png = dir.filePath(QStringLiteral("extrato.png"));
  ASSERT_TRUE(kv::rel::ImagemPagina(p.Lista[0], 203).save(png));
  QProcess zb;
  zb.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
  ASSERT_TRUE(zb.waitForFinished(30000));
  // The key's bar code and the QR code, both read from the rendered page.
  QStringList lidos = QString::fromUtf8(zb.readAllStandardOutput()).trimmed().split(u'\n');
  lidos.sort();
  QStringList esperados{TextoQrCodeSat(d.cfe), d.cfe.infCFe.Id};
  esperados.sort();
  EXPECT_EQ(lidos, esperados);
}

// The foot names the system and its site when the deployment gives them.
TEST(SatExtrato, RodapeComSistemaESite) {
  DocumentosSat d;
  ConteudoExtratoSat c = MontaExtratoSat(d.cfe, TipoExtratoSat::Resumido);
  EXPECT_FALSE(EscPosExtratoSat(c, kv::escpos::Dialeto::Epson).contains("Sistema:"));
  c.Sistema = QStringLiteral("Kelvor Caixa");
  c.Site = QStringLiteral("kelvor.example");
  const QByteArray b = EscPosExtratoSat(c, kv::escpos::Dialeto::Epson);
  EXPECT_TRUE(b.contains("Sistema: Kelvor Caixa"));
  EXPECT_TRUE(b.contains("Site: kelvor.example"));
  EXPECT_LT(b.indexOf("De olho na nota"), b.indexOf("Sistema: Kelvor Caixa"));
}

}  // namespace

// Amounts are written from the money type at the cent: the QR code's with a
// point, the extract's lines with thousands. A double would print 2,675 and
// 1,005 a cent short (their binary values lie just below them) and lose the
// cents of a large amount.
TEST(SatExtrato, ValoresNoCentavoPeloTipoDinheiro) {
  const struct {
    int64_t bruto;  // the money's integer, in ten-thousandths
    const char* qr;
    const char* linha;
  } casos[] = {{125000, "12.50", "12,50"},
               {26750, "2.68", "2,68"},
               {10050, "1.01", "1,01"},
               {12345000, "1234.50", "1.234,50"},
               {123456789012345650, "12345678901234.57", "12.345.678.901.234,57"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.qr);
    DocumentosSat d;
    const Currency v = Currency::deBruto(c.bruto);
    d.cfe.Total.vCFe = v;
    d.canc.Total.vCFe = v;
    d.cfe.Pagto.vTroco = v;
    EXPECT_EQ(TextoQrCodeSat(d.cfe).section(u'|', 2, 2), QString::fromLatin1(c.qr));
    EXPECT_EQ(TextoQrCodeCancelamentoSat(d.canc).section(u'|', 2, 2), QString::fromLatin1(c.qr));
    const QByteArray b = EscPosExtratoSat(MontaExtratoSat(d.cfe, TipoExtratoSat::Resumido), kv::escpos::Dialeto::Epson, 48);
    EXPECT_TRUE(b.contains(QByteArray("Troco R$")));
    const QByteArray linha = QByteArray(c.linha);
    EXPECT_GE(b.count(linha), 2) << b.toStdString();  // the total and the change
  }
}
