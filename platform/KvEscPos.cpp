/*
 * Builds a receipt job by appending bytes to one buffer, and reads the QR texts back out of such a
 * job. Text goes through linha, which cuts it at the column count, encodes it and ends it with a
 * line feed. Style methods add nothing in the plain-text dialect, while qrCode and corta fall back
 * to text and blank lines.
 */
#include "platform/KvEscPos.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/KvRawPrinter.h"

namespace kv::escpos {

namespace {
constexpr char ESC = 0x1B, GS = 0x1D, LF = 0x0A;
}

QByteArray Codifica(const QString& texto) { return TextoWindows1252(texto); }

Escritor::Escritor(Dialeto d, int colunas) : dialeto_(d), colunas_(colunas > 0 ? colunas : 48) {}

void Escritor::inicia() {
  if (!comandos()) return;
  b_.append(ESC).append('@');
  b_.append(ESC).append('t').append(char(16));  // WPC1252
}

void Escritor::alinha(Alinha a) {
  if (!comandos()) return;
  b_.append(ESC).append('a').append(char(a == Alinha::Esquerda ? 0 : a == Alinha::Centro ? 1 : 2));
}

void Escritor::negrito(bool ligado) {
  if (comandos()) b_.append(ESC).append('E').append(char(ligado ? 1 : 0));
}

void Escritor::duplo(bool ligado) {
  if (comandos()) b_.append(GS).append('!').append(char(ligado ? 0x11 : 0));
}

void Escritor::linha(const QString& texto) {
  b_.append(Codifica(texto.left(colunas_)));
  b_.append(LF);
}

void Escritor::paragrafo(const QString& texto) {
  for (const QString& bloco : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    QString resto = bloco.trimmed();
    if (resto.isEmpty()) continue;
    while (resto.size() > colunas_) {
      // The search starts at index colunas_, one past the last column, so a word ending exactly at
      // the margin stays whole. Without a blank to break at, the text is cut at the full width;
      // either way the cut is above zero and the loop ends.
      int corte = resto.lastIndexOf(u' ', colunas_);
      if (corte <= 0) corte = colunas_;
      linha(resto.left(corte));
      resto = resto.mid(corte).trimmed();
    }
    linha(resto);
  }
}

void Escritor::colunasLinha(const QString& esquerda, const QString& direita) {
  // With 48 columns and "12,50" on the right, espaco is 43: the left text is cut at 42 characters
  // and padded to 43, so a blank remains between the two.
  const int espaco = colunas_ - direita.size();
  linha(esquerda.left(std::max(0, espaco - 1)).leftJustified(std::max(0, espaco), u' ') + direita);
}

void Escritor::separador(QChar c) { linha(QString(colunas_, c)); }

void Escritor::avanca(int linhas) {
  for (int i = 0; i < linhas; ++i) b_.append(LF);
}

void Escritor::qrCode(const QString& texto, int modulo) {
  if (!comandos()) {
    paragrafo(texto);
    return;
  }
  const QByteArray dados = texto.toUtf8();
  auto funcao = [&](char fn, const QByteArray& param) {
    // The length goes low byte first. For 300 bytes of data the store command has 301 parameter
    // bytes, so n is 303 and the bytes are 0x2F 0x01.
    const int n = param.size() + 2;  // cn, fn and the parameters
    b_.append(GS).append('(').append('k').append(char(n & 0xFF)).append(char((n >> 8) & 0xFF));
    b_.append(char(49)).append(fn).append(param);
  };
  // The settings and the data must reach the printer before function 80's data can be printed by
  // function 81, so keep this order.
  funcao(65, QByteArray().append(char(50)).append(char(0)));   // model 2
  funcao(67, QByteArray(1, char(std::clamp(modulo, 1, 16))));  // module size
  funcao(69, QByteArray(1, char(49)));                         // error correction M
  funcao(80, QByteArray(1, char(48)) + dados);                 // store the data
  funcao(81, QByteArray(1, char(48)));                         // print
  b_.append(LF);
}

void Escritor::corta() {
  if (!comandos()) {
    avanca(6);
    return;
  }
  b_.append(GS).append('V').append(char(66)).append(char(0));
}

QStringList QrCodesDoTrabalho(const QByteArray& b) {
  QStringList r;
  for (int i = 0; i + 7 < b.size(); ++i) {
    if (b[i] != GS || b[i + 1] != '(' || b[i + 2] != 'k') continue;
    // n counts the two function bytes, the "0" byte and the data, hence n - 3 bytes of text
    // starting at i + 8.
    const int n = static_cast<unsigned char>(b[i + 3]) | (static_cast<unsigned char>(b[i + 4]) << 8);
    if (b[i + 5] == char(49) && b[i + 6] == char(80) && b[i + 7] == char(48) && n >= 3 && i + 5 + n <= b.size())
      r << QString::fromUtf8(b.mid(i + 8, n - 3));
    // Together with the loop's ++i this skips the 5 header bytes and the n that follow, so data
    // inside a command is not taken for another one.
    i += 4 + n;
  }
  return r;
}

}  // namespace kv::escpos
