/*
 * Turns text into linear barcodes by appending black rectangles to a page's item list. Interleaved
 * 2 of 5 and Code 39 are built from the pattern tables here, while Code 128 takes its modules from
 * zint. The drawing functions check their text before pushing the first bar, so a false return
 * leaves the page as it was. The functions that fill a box first count the symbol in narrow widths
 * or modules, then divide the box width by that count, so counting and drawing must agree on the
 * elements.
 */
#include "platform/KvRelatorioCodigoBarras.h"

#include <zint.h>

#include <memory>

namespace kv::rel {

namespace {

// The five elements of a digit: true is wide.
const bool padraoI25[10][5] = {{false, false, true, true, false}, {true, false, false, false, true},
                               {false, true, false, false, true}, {true, true, false, false, false},
                               {false, false, true, false, true}, {true, false, true, false, false},
                               {false, true, true, false, false}, {false, false, false, true, true},
                               {true, false, false, true, false}, {false, true, false, true, false}};

// One filled bar.
void barraEtiqueta(Pagina& P, const QString& Elemento, double x, double y, double largura, double altura) {
  // No pen is set, so the rectangle covers exactly its width; an outline would thicken bars and
  // eat into the spaces that carry data.
  Item i;
  i.Tipo = TipoItem::Retangulo;
  i.Elemento = Elemento;
  i.Ret = QRectF(x, y, largura, altura);
  i.Caneta = clNone;
  i.Espessura = 0;
  i.Fundo = clBlack;
  P.Itens.push_back(i);
}

}  // namespace

// Has to match what DesenhaI25 draws, since DesenhaI25Caixa scales by it. 44 digits with Fino 1
// and Proporcao 3 take 4 + 44 * 9 + 5 = 405.
double LarguraI25(int Digitos, double Fino, double Proporcao) {
  // Start (4 narrow), each digit 2 wide and 3 narrow, stop (wide, narrow, narrow).
  return Fino * (4 + Digitos * (2 * Proporcao + 3) + Proporcao + 2);
}

bool DesenhaI25(Pagina& P, double X, double Y, double Altura, const QString& Digitos, double Fino, double Proporcao,
                const QString& Elemento) {
  // Digits are consumed in pairs, one as bars and one as spaces, so an odd count would leave the
  // last digit without a partner to read.
  if (Digitos.isEmpty() || Digitos.size() % 2 != 0) return false;
  // Also keeps the index into padraoI25 within 0 to 9.
  for (QChar c : Digitos)
    if (c < u'0' || c > u'9') return false;
  double x = X;
  // A space draws nothing but still advances x, so calls must follow the symbol from left to
  // right.
  auto barra = [&](double Largura, bool Preta) {
    if (Preta) barraEtiqueta(P, Elemento, x, Y, Largura, Altura);
    x += Largura;
  };
  for (int k = 0; k < 4; ++k) barra(Fino, k % 2 == 0);
  for (int d = 0; d < Digitos.size(); d += 2) {
    // For the pair "10" the bars follow 1 (wide, narrow, narrow, narrow, wide) and the spaces
    // between them follow 0 (narrow, narrow, wide, wide, narrow).
    const bool* barras = padraoI25[Digitos.at(d).unicode() - u'0'];
    const bool* espacos = padraoI25[Digitos.at(d + 1).unicode() - u'0'];
    for (int k = 0; k < 5; ++k) {
      barra(barras[k] ? Fino * Proporcao : Fino, true);
      barra(espacos[k] ? Fino * Proporcao : Fino, false);
    }
  }
  // The stop pattern differs from the four narrow start elements, which lets a scanner tell the
  // reading direction.
  barra(Fino * Proporcao, true);
  barra(Fino, false);
  barra(Fino, true);
  return true;
}

namespace {

// Owns the zint symbol, so the early returns in barrasCode128 release it too. It must not be
// copied, as both copies would delete the same symbol.
struct SimboloZint {
  zint_symbol* s = ZBarcode_Create();
  ~SimboloZint() {
    if (s) ZBarcode_Delete(s);
  }
};

// The bars of the text in modules: (first module, width in modules); the total
// modules in *Total. Empty when the text cannot be encoded.
std::vector<std::pair<int, int>> barrasCode128(const QString& texto, int* total) {
  *total = 0;
  SimboloZint z;
  if (!z.s || texto.isEmpty()) return {};
  z.s->symbology = BARCODE_CODE128;
  z.s->show_hrt = 0;
  // The bytes are handed over as Latin-1; read as UTF-8, an accented letter would be
  // misinterpreted.
  z.s->input_mode = DATA_MODE;
  const QByteArray b = texto.toLatin1();
  // Codes below ZINT_ERROR are warnings that still leave a usable symbol. On an error the total
  // stays 0.
  if (ZBarcode_Encode(z.s, reinterpret_cast<const unsigned char*>(b.constData()), b.size()) >= ZINT_ERROR) return {};
  std::vector<std::pair<int, int>> barras;
  const int w = z.s->width;
  // Row 0 of the encoded modules: runs of set bits are bars.
  auto marcado = [&](int col) { return (z.s->encoded_data[0][col / 8] >> (col % 8)) & 1; };
  // Neighbouring set modules become one bar, so no seams appear inside it: modules 11010 give (0,
  // 2) and (3, 1).
  for (int col = 0; col < w;) {
    if (!marcado(col)) {
      ++col;
      continue;
    }
    const int ini = col;
    while (col < w && marcado(col)) ++col;
    barras.emplace_back(ini, col - ini);
  }
  *total = w;
  return barras;
}

}  // namespace

// Runs the full encoding just for the count; 0 means an empty or unencodable text.
int ModulosCode128(const QString& Texto) {
  int total = 0;
  barrasCode128(Texto, &total);
  return total;
}

bool DesenhaCode128(Pagina& P, double X, double Y, double Largura, double Altura, const QString& Texto,
                    const QString& Elemento) {
  int total = 0;
  const auto barras = barrasCode128(Texto, &total);
  if (barras.empty() || total <= 0) return false;
  // A box 244 units wide for a symbol of 122 modules gives bars in multiples of 2 units.
  const double modulo = Largura / total;
  for (const auto& [ini, largura] : barras) barraEtiqueta(P, Elemento, X + ini * modulo, Y, largura * modulo, Altura);
  return true;
}

namespace {

// Code 39: the nine elements of each character (bar, space, bar ... bar), '1' wide.
struct SimboloCode39 {
  char c;
  const char* padrao;
};
constexpr SimboloCode39 tabelaCode39[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
    {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}, {'*', "010010100"}};

// Null marks a character outside the table. TextoCode39 rejects those, which is why DesenhaCode39
// can use the pointer without checking it.
const char* padraoCode39(QChar c) {
  for (const auto& s : tabelaCode39)
    if (c == QLatin1Char(s.c)) return s.padrao;
  return nullptr;
}

constexpr double proporcaoEtiqueta = 3.0;

}  // namespace

QString TextoCode39(const QString& Texto) {
  const QString t = Texto.toUpper();
  // The asterisk is in the table because it frames the symbol, but inside the data it would read
  // as a stop. One bad character empties the whole result.
  for (QChar c : t)
    if (c == u'*' || !padraoCode39(c)) return {};
  return t;
}

bool DesenhaCode39(Pagina& P, double X, double Y, double Largura, double Altura, const QString& Texto,
                   const QString& Elemento) {
  const QString t = TextoCode39(Texto);
  if (t.isEmpty() || Largura <= 0 || Altura <= 0) return false;
  const QString simbolo = QLatin1Char('*') + t + QLatin1Char('*');
  // Each character: 6 narrow and 3 wide elements, then a narrow gap (not after the last).
  const double porCaractere = 6 + 3 * proporcaoEtiqueta + 1;
  // The 1 taken off is the gap that does not follow the last character. "AB" becomes four
  // characters of 16 narrow widths, less 1, so 63; a box of 126 gives narrow bars of 2.
  const double fino = Largura / (static_cast<double>(simbolo.size()) * porCaractere - 1);
  double x = X;
  for (qsizetype n = 0; n < simbolo.size(); ++n) {
    const char* padrao = padraoCode39(simbolo.at(n));
    for (int k = 0; k < 9; ++k) {
      const double w = padrao[k] == '1' ? fino * proporcaoEtiqueta : fino;
      // Even positions are bars and odd ones spaces, so a character starts and ends with a bar.
      if (k % 2 == 0) barraEtiqueta(P, Elemento, x, Y, w, Altura);
      x += w;
    }
    x += fino;
  }
  return true;
}

bool DesenhaI25Caixa(Pagina& P, double X, double Y, double Largura, double Altura, const QString& Texto,
                     const QString& Elemento) {
  if (Texto.isEmpty() || Largura <= 0 || Altura <= 0) return false;
  for (QChar c : Texto)
    if (c < u'0' || c > u'9') return false;
  // The leading zero keeps the numeric value but is part of what a scanner returns: "123" is read
  // as "0123".
  const QString digitos = Texto.size() % 2 ? QLatin1Char('0') + Texto : Texto;
  // With a narrow width of 1 the function returns the symbol's size in narrow widths: "0123" takes
  // 4 + 4 * 9 + 5 = 45, so a box of 90 gives narrow bars of 2.
  const double fino = Largura / LarguraI25(static_cast<int>(digitos.size()), 1.0, proporcaoEtiqueta);
  return DesenhaI25(P, X, Y, Altura, digitos, fino, proporcaoEtiqueta, Elemento);
}

}  // namespace kv::rel
