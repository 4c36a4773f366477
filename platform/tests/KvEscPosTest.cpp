// The receipt-printer writer: the exact bytes of a small job in both dialects, and
// the QR codes read back from a job.
#include <gtest/gtest.h>

#include "platform/KvEscPos.h"

using namespace kv::escpos;

namespace {

QByteArray job(Dialeto d) {
  Escritor w(d, 16);
  w.inicia();
  w.alinha(Alinha::Centro);
  w.negrito(true);
  // Its 25 characters pass the 16 columns; linha keeps the first 16 and drops the rest.
  w.linha(QStringLiteral("Açúcar união 1kg de sobra"));
  w.negrito(false);
  w.alinha(Alinha::Esquerda);
  // The value stays whole: 16 columns less 5 for it and 1 space leave 10 for the label, "Total a
  // pa".
  w.colunasLinha(QStringLiteral("Total a pagar R$"), QStringLiteral("12,50"));
  w.paragrafo(QStringLiteral("uma linha longa quebrada"));
  w.qrCode(QStringLiteral("https://x/q?p=1|2"), 5);
  w.corta();
  return w.bytes();
}

// Explicit lengths keep the zero bytes, where a plain literal would end. Literals split after some
// escapes because a hex escape takes in the hex digits that follow it. The store command's length
// 0x14 is 20: 17 bytes of text plus 3.
TEST(KvEscPos, TrabalhoEpsonByteAByte) {
  const QByteArray esperado = QByteArray(
                                  "\x1B@\x1Bt\x10"  // reset, code page 1252
                                  "\x1B"
                                  "a\x01\x1B"
                                  "E\x01"  // centre, bold
                                  "A\xE7\xFA"
                                  "car uni\xE3o 1kg\n"
                                  "\x1B"
                                  "E\x00\x1B"
                                  "a\x00",
                                  34) +
                              QByteArray(
                                  "Total a pa 12,50\n"
                                  "uma linha longa\nquebrada\n") +
                              QByteArray(
                                  "\x1D(k\x04\x00\x31\x41\x32\x00"  // model 2
                                  "\x1D(k\x03\x00\x31\x43\x05"      // module 5
                                  "\x1D(k\x03\x00\x31\x45\x31"      // correction M
                                  "\x1D(k\x14\x00\x31\x50\x30"
                                  "https://x/q?p=1|2"             // store
                                  "\x1D(k\x03\x00\x31\x51\x30\n"  // print
                                  "\x1DV\x42\x00",
                                  9 + 8 + 8 + 25 + 9 + 4);
  EXPECT_EQ(job(Dialeto::Epson).toHex(' ').toStdString(), esperado.toHex(' ').toStdString());
}

// The QR text is printed as text, broken at 16 columns so that its last "2" stands alone; six more
// line feeds end the job.
TEST(KvEscPos, TextoSimplesSemComandos) {
  EXPECT_EQ(job(Dialeto::TextoSimples), QByteArray("A\xE7\xFA"
                                                   "car uni\xE3o 1kg\nTotal a pa 12,50\numa linha longa\n"
                                                   "quebrada\nhttps://x/q?p=1|\n2\n\n\n\n\n\n\n"));
}

TEST(KvEscPos, QrCodesLidosDoTrabalho) {
  // A text past 255 bytes uses the high length byte; UTF-8 comes back as it went.
  const QString longo = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") +
                        QString(300, u'7') + QStringLiteral("|2|2|1|ÇÃ");
  Escritor w;
  w.inicia();
  w.linha(QStringLiteral("antes"));
  w.qrCode(QStringLiteral("primeiro"));
  // In UTF-8 this is 367 bytes, as Ç and Ã take two each; with 3 more the length is 370, sent as
  // 0x72, 0x01.
  w.qrCode(longo, 3);
  w.corta();
  EXPECT_EQ(QrCodesDoTrabalho(w.bytes()), (QStringList{QStringLiteral("primeiro"), longo}));
  // A command cut off before its length bytes gives an empty list.
  EXPECT_TRUE(QrCodesDoTrabalho(QByteArray("\x1D(k", 3)).isEmpty());
}

}  // namespace
