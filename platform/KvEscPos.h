#pragma once
// The writer of receipt-printer jobs: text lines at the printer's columns in its
// code page, the styles the layouts use, the printer's own QR code and the paper
// cut, as the bytes of one raw job (sent by TRAWPrinter).
//
// Dialects:
// - Epson (ESC/POS as the Epson manuals give it): ESC @ to start, ESC t n for the
//   code page (16 Windows-1252, 0 PC437, 2 PC850, 18 PC852, 3 PC860), ESC 3 n
//   for the line spacing when one is chosen, ESC a for alignment, ESC E for bold, GS ! for double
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
// The printer's code page, in the order the printing settings list them
// ("Paginação Codigo": none, 437, 850, 852, 860, UTF-8, 1252): Nenhuma selects no
// page (the printer's own, the text in Windows-1252 bytes), Utf8 sends the text
// as UTF-8 without a page command.
enum class PaginaCodigo { Nenhuma, Pc437, Pc850, Pc852, Pc860, Utf8, Wpc1252 };
// The page of a settings index (0 to 6); any other index is Windows-1252.
PaginaCodigo PaginaDoIndice(int Indice);

class Escritor {
public:
  // EspacoLinhas: the line spacing in dots (ESC 3 n), 0 for the printer's own.
  explicit Escritor(Dialeto d = Dialeto::Epson, int colunas = 48, PaginaCodigo pagina = PaginaCodigo::Wpc1252,
                    int espacoLinhas = 0);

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
  PaginaCodigo pagina_;
  int espacoLinhas_;
  QByteArray b_;
};

// The text in the printer's code page (Windows-1252 unless told; a character the
// page lacks as "?").
QByteArray Codifica(const QString& texto, PaginaCodigo pagina = PaginaCodigo::Wpc1252);
// The texts of the QR codes found in a job (GS ( k store commands), in order.
QStringList QrCodesDoTrabalho(const QByteArray& bytes);

}  // namespace kv::escpos
