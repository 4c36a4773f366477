// The raw printer on the program's file and device targets: the bytes reach the
// target untouched (line feed then carriage return, a zero byte in a text), one
// job per document however often it begins, nothing written outside a document,
// and a job abandoned with the printer object is cancelled, not printed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/KvDialogo.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRawPrinter.h"

namespace {

using kv::impressao::FormatoAlvo;
using kv::impressao::TipoImpressora;

class RawPrinterTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta_.isValid());
    kv::impressao::DefineLeitorCups([] { return kv::impressao::DestinosCups{}; });
    kv::impressao::DefineAlvos({{QStringLiteral("LPT1"), TipoImpressora::Arquivo, pasta_.filePath("lpt1.prn"),
                                 FormatoAlvo::Bruto},
                                {QStringLiteral("GAVETA"), TipoImpressora::Dispositivo, pasta_.filePath("gaveta.dev"),
                                 FormatoAlvo::Bruto}});
    kv::impressao::AtualizaImpressoras();
  }
  void TearDown() override {
    kv::impressao::DefineAlvos({});
    kv::impressao::DefineLeitorCups({});
    kv::impressao::AtualizaImpressoras();
  }
  // The jobs the file target kept, in order.
  QList<QByteArray> trabalhos() const {
    QList<QByteArray> l;
    const QDir d(pasta_.path());
    for (const QString& f : d.entryList({QStringLiteral("lpt1*.prn")}, QDir::Files, QDir::Name)) {
      QFile a(d.filePath(f));
      a.open(QIODevice::ReadOnly);
      l << a.readAll();
    }
    return l;
  }
  QTemporaryDir pasta_;
};

TEST_F(RawPrinterTest, BytesDoDocumentoComoEscritos) {
  TRAWPrinter p;
  p.PrinterName = QStringLiteral("LPT1");
  // Nothing is written before the document begins, and that document is then
  // told as not printed.
  EXPECT_EQ(p.WriteBuffer("x", 1), 0);
  EXPECT_FALSE(p.WriteLn(QStringLiteral("antes")));
  EXPECT_FALSE(p.EndDoc());
  ASSERT_TRUE(p.BeginDoc());
  EXPECT_TRUE(p.BeginDoc());  // a second call keeps the one job
  EXPECT_TRUE(p.WriteLn(QString()));
  EXPECT_TRUE(p.WriteString(QStringLiteral("A") + QChar(0) + QStringLiteral("B")));
  EXPECT_TRUE(p.WriteLn(QStringLiteral("Café")));
  EXPECT_TRUE(p.EndDoc());
  EXPECT_EQ(p.Estado(), 0);
  EXPECT_FALSE(p.WriteLn(QStringLiteral("depois")));
  ASSERT_EQ(trabalhos().size(), 1);
  EXPECT_EQ(trabalhos()[0], QByteArray("\x0A\x0D" "A\0B" "Caf\xE9\x0A\x0D", 11));
}

TEST_F(RawPrinterTest, DispositivoRecebeOsBytesEmOrdem) {
  for (const char* t : {"um", "dois"}) {
    TRAWPrinter p;
    p.PrinterName = QStringLiteral("gaveta");  // found whatever the case
    ASSERT_TRUE(p.BeginDoc()) << p.UltimoErro().toStdString();
    p.WriteString(QString::fromLatin1(t));
    EXPECT_TRUE(p.EndDoc());
  }
  QFile d(pasta_.filePath("gaveta.dev"));
  ASSERT_TRUE(d.open(QIODevice::ReadOnly));
  EXPECT_EQ(d.readAll(), QByteArray("umdois"));
}

TEST_F(RawPrinterTest, TrabalhoAbandonadoECanceladoEImpressoraDesconhecidaDita) {
  {
    TRAWPrinter p;
    p.PrinterName = QStringLiteral("LPT1");
    ASSERT_TRUE(p.BeginDoc());
    p.WriteLn(QStringLiteral("meio recibo"));
  }
  EXPECT_TRUE(trabalhos().isEmpty());
  TRAWPrinter p;
  p.PrinterName = QStringLiteral("EPSON TM-T20");
  EXPECT_FALSE(p.BeginDoc());
  EXPECT_EQ(p.UltimoErro(), QStringLiteral("a impressora EPSON TM-T20 não foi encontrada"));
  EXPECT_FALSE(p.EndDoc());
}

}  // namespace

namespace {

// With no printer at all, the check says so and tells the way out, and answers
// false.
TEST(ImpressoraInstalada, SemImpressoraDizASolucao) {
  kv::impressao::DefineLeitorCups([] { return kv::impressao::DestinosCups{}; });
  kv::impressao::DefineAlvos({});
  kv::teste::RoteiroDialogos r;
  r.responde(QStringLiteral("OK"));
  EXPECT_FALSE(VerificaImpressoraInstalada());
  ASSERT_EQ(r.textos().size(), 1);
  EXPECT_EQ(r.textos()[0],
            QStringLiteral("Não existe impressora definida no seu Sistema Operacional, as funções de Impressão não "
                           "estarão disponíveis por este motivo!!! \n   Solução: Entre no seu administrador de "
                           "impressoras do seu Sistema Operacional e defina a Impressora que vai usar mesmo que não "
                           "exista uma impressora fisicamente falando (ligada ao seu micro), isto é necessário para "
                           "poder pré-visualizar as impressões em tela !!!"));
  kv::impressao::DefineLeitorCups({});
  kv::impressao::AtualizaImpressoras();
}

}  // namespace
