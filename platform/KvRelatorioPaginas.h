#pragma once
// The pages of a prepared report as a display list: each page is a list of
// drawing items (a line of text in its box and font, a line, a rectangle, an
// ellipse, a picture) in report units of 1/96 inch from the page's top left
// corner. The report engine (platform/KvRelatorio.h) writes them; the painter
// (platform/gui/KvRelatorioPintor.h) draws them on the screen, a printer, a PDF
// or a picture, and the exports (platform/KvRelatorioExporta.h) turn them into
// text, HTML or a spreadsheet. Tests compare Lista() with golden lists.
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

#include "platform/KvCor.h"

namespace kv::rel {

// Report units per inch and per millimetre.
constexpr double UnidadesPorPolegada = 96.0;
constexpr double UnidadesPorMm = 96.0 / 25.4;

enum class Alinhamento { Esquerda, Direita, Centro, Justificado };

// A font of the reports: name as the layouts give it ("Arial", "Courier New" ...),
// size in points, style and colour. The engine measures and the painter draws it
// with a fixed metric-compatible face (see platform/KvRelatorioFonte.h).
struct Fonte {
  QString Nome = QStringLiteral("Arial");
  double Tamanho = 8;
  bool Negrito = false;
  bool Italico = false;
  bool Sublinhado = false;
  bool Riscado = false;
  TColor Cor = clBlack;
  bool operator==(const Fonte&) const = default;
};

enum class TipoItem { Texto, Linha, Retangulo, Elipse, Figura };

struct Item {
  TipoItem Tipo = TipoItem::Texto;
  QString Elemento;  // name of the report element that drew it
  QRectF Ret;        // the box; a line goes from the top left to the bottom right corner
  // Text: one line, aligned in its box.
  QString Texto;
  Fonte FonteTexto;
  Alinhamento Alinha = Alinhamento::Esquerda;
  // A text turned by 180 degrees about its box's centre (printed upside down); the
  // alignment applies as the turned text reads. 0: upright.
  double Angulo = 0;
  // Lines and shapes: pen colour and width (units), fill (clNone: none). A text
  // or a picture with a fill has its box painted first.
  TColor Caneta = clBlack;
  double Espessura = 1;
  TColor Fundo = clNone;
  // Pictures: stretched to the box, or drawn at their size (centred or at the top
  // left), keeping the proportions when asked.
  QImage Figura;
  bool Estica = false;
  bool Centraliza = false;
  bool Proporcional = false;
};

struct Pagina {
  double Largura = 794;
  double Altura = 1123;
  std::vector<Item> Itens;
};

struct Paginas {
  QString Titulo;
  std::vector<Pagina> Lista;
  int Quantidade() const { return static_cast<int>(Lista.size()); }
  bool Vazia() const { return Lista.empty(); }
  // The display list as text, one item a line, for golden comparisons:
  //   p<page> <kind> <element> <left>,<top> <width>x<height> [details]
  QString Listagem() const;
  // The pages from..to (1-based; 0 or less as the last page means up to the end,
  // clamped to the pages there are).
  Paginas Faixa(int primeira, int ultima) const;
};

}  // namespace kv::rel
