#pragma once
// A receipt printed on pages: one page as long as its content, the width of the
// receipt roll, written from the top down in the receipts' fixed font (Lucida
// Console at 7 points, about 6 report units a character): lines of text wrapped at
// the roll's columns, two texts at both ends of a line, rules and pictures. The
// NFC-e DANFE and the CF-e extract lay out their page forms with it.
#include <QImage>
#include <QString>

#include "platform/KvRelatorioPaginas.h"

namespace kv::rel {

class Bobina {
public:
  // LarguraBobina: the layouts' roll width (280 for the 80 mm roll); margins in mm;
  // Elemento names the text items.
  Bobina(int LarguraBobina, double MargemEsquerdaMm, double MargemDireitaMm, const QString& Elemento);

  Fonte Normal, Negrito;
  double Altura = 11;  // of a line

  double Esquerda() const { return esq_; }
  double Util() const { return util_; }  // the printable width
  int Colunas() const { return colunas_; }
  double& Y() { return y_; }

  // One line in its box.
  void Texto(const QString& t, bool negrito = false, Alinhamento a = Alinhamento::Esquerda);
  // Each line of the text (split at its line breaks), wrapped at the columns by words.
  void Paragrafo(const QString& t, bool negrito = false, Alinhamento a = Alinhamento::Esquerda);
  // A text at the left and one at the right of the same line.
  void Duas(const QString& esquerda, const QString& direita, bool negrito = false);
  // A rule across the printable width.
  void Regua();
  // A picture centred, Lado units square, stretched, with space above and below.
  void FiguraCentro(const QImage& img, double Lado, const QString& Elemento);
  // Any item; the caller moves Y.
  void Acrescenta(const Item& i) { pg_.Itens.push_back(i); }
  // The page, ending a little below the last line.
  Paginas Fim(const QString& Titulo);

private:
  void poeTexto(const QString& t, bool negrito, Alinhamento a);  // at Y, without moving it
  QString elemento_;
  double esq_ = 0, util_ = 0, y_ = 0;
  int colunas_ = 20;
  Pagina pg_;
};

}  // namespace kv::rel
