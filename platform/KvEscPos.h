#pragma once
// The writer of receipt-printer jobs: text lines at the printer's columns in its
// code page, the styles the layouts use, the printer's own QR code and the paper
// cut, as the bytes of one raw job (sent by TRAWPrinter).
//
// Dialects:
// - Epson (ESC/POS as the Epson manuals give it): ESC @ to start, ESC t 16 for the
//   Windows-1252 code page, ESC a for alignment, ESC E for bold, GS ! for double
//   size, GS ( k for the QR code (model 2, module size, error correction M, store,
//   print) and GS V 66 0 to feed and cut.
// - TextoSimples: text and line feeds only, for printers that take no commands;
//   the QR code is printed as its text and the cut as blank lines.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::escpos {

enum class Dialeto { Epson, TextoSimples };
enum class Alinha { Esquerda, Centro, Direita };

class Escritor {
public:
  explicit Escritor(Dialeto d = Dialeto::Epson, int colunas = 48);

  Dialeto dialeto() const { return dialeto_; }
  int colunas() const { return colunas_; }

  void inicia();
  void alinha(Alinha a);
  void negrito(bool ligado);
  void duplo(bool ligado);  // double width and height
  // One line (cut at the columns) and its line feed.
  void linha(const QString& texto);
  // A text wrapped over as many lines as it needs.
  void paragrafo(const QString& texto);
  // Left and right texts on one line, the right one flush with the margin.
  void colunasLinha(const QString& esquerda, const QString& direita);
  void separador(QChar c = u'-');
  void avanca(int linhas);
  // The QR code of the text (bytes in UTF-8 as the text holds them), module size 1-16.
  void qrCode(const QString& texto, int modulo = 4);
  void corta();

  const QByteArray& bytes() const { return b_; }

private:
  bool comandos() const { return dialeto_ != Dialeto::TextoSimples; }
  Dialeto dialeto_;
  int colunas_;
  QByteArray b_;
};

// The text in the printer's code page (Windows-1252; others as "?").
QByteArray Codifica(const QString& texto);
// The texts of the QR codes found in a job (GS ( k store commands), in order.
QStringList QrCodesDoTrabalho(const QByteArray& bytes);

}  // namespace kv::escpos
