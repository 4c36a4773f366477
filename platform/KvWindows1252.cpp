/*
 * Converts text to and from Windows-1252 with one table for both directions: an entry's position
 * plus 0x80 is its byte, and the codes outside 0x80 to 0x9F map to themselves.
 */
#include "platform/KvWindows1252.h"

namespace {

// The characters of 0x80 to 0x9F; 0 marks the five codes the page leaves out.
constexpr char16_t kAltosWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

int ByteWindows1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  // 0x20AC stands at index 0 and gives 0x80. The test for 0 keeps the gaps of the table from
  // matching.
  for (int k = 0; k < 32; ++k)
    if (kAltosWindows1252[k] != 0 && kAltosWindows1252[k] == c) return 0x80 + k;
  return -1;
}

QByteArray TextoWindows1252(const QString& Texto) {
  QByteArray b;
  b.reserve(Texto.size());
  for (qsizetype i = 0; i < Texto.size(); ++i) {
    const char16_t c = Texto.at(i).unicode();
    // Either half of a surrogate pair gives -1, so the first one writes the "?" and the second is
    // skipped.
    const int byte = ByteWindows1252(c);
    // A character outside the basic plane is one "?", not two.
    if (QChar::isHighSurrogate(c) && i + 1 < Texto.size() && Texto.at(i + 1).isLowSurrogate()) ++i;
    b.append(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return b;
}

QString TextoDeWindows1252(const QByteArray& Bytes) {
  QString t;
  t.resize(Bytes.size());
  QChar* d = t.data();
  for (qsizetype i = 0; i < Bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(Bytes.at(i));
    const char16_t alto = b >= 0x80 && b < 0xA0 ? kAltosWindows1252[b - 0x80] : 0;
    d[i] = QChar(alto != 0 ? alto : char16_t(b));
  }
  return t;
}
