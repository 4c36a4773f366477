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

}  // namespace

double LarguraI25(int Digitos, double Fino, double Proporcao) {
  // Start (4 narrow), each digit 2 wide and 3 narrow, stop (wide, narrow, narrow).
  return Fino * (4 + Digitos * (2 * Proporcao + 3) + Proporcao + 2);
}

bool DesenhaI25(Pagina& P, double X, double Y, double Altura, const QString& Digitos, double Fino, double Proporcao,
                const QString& Elemento) {
  if (Digitos.isEmpty() || Digitos.size() % 2 != 0) return false;
  for (QChar c : Digitos)
    if (c < u'0' || c > u'9') return false;
  double x = X;
  auto barra = [&](double Largura, bool Preta) {
    if (Preta) {
      Item i;
      i.Tipo = TipoItem::Retangulo;
      i.Elemento = Elemento;
      i.Ret = QRectF(x, Y, Largura, Altura);
      i.Caneta = clNone;
      i.Espessura = 0;
      i.Fundo = clBlack;
      P.Itens.push_back(i);
    }
    x += Largura;
  };
  for (int k = 0; k < 4; ++k) barra(Fino, k % 2 == 0);
  for (int d = 0; d < Digitos.size(); d += 2) {
    const bool* barras = padraoI25[Digitos.at(d).unicode() - u'0'];
    const bool* espacos = padraoI25[Digitos.at(d + 1).unicode() - u'0'];
    for (int k = 0; k < 5; ++k) {
      barra(barras[k] ? Fino * Proporcao : Fino, true);
      barra(espacos[k] ? Fino * Proporcao : Fino, false);
    }
  }
  barra(Fino * Proporcao, true);
  barra(Fino, false);
  barra(Fino, true);
  return true;
}

namespace {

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
  z.s->input_mode = DATA_MODE;
  const QByteArray b = texto.toLatin1();
  if (ZBarcode_Encode(z.s, reinterpret_cast<const unsigned char*>(b.constData()), b.size()) >= ZINT_ERROR) return {};
  std::vector<std::pair<int, int>> barras;
  const int w = z.s->width;
  // Row 0 of the encoded modules: runs of set bits are bars.
  auto marcado = [&](int col) { return (z.s->encoded_data[0][col / 8] >> (col % 8)) & 1; };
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
  const double modulo = Largura / total;
  for (const auto& [ini, largura] : barras) {
    Item i;
    i.Tipo = TipoItem::Retangulo;
    i.Elemento = Elemento;
    i.Ret = QRectF(X + ini * modulo, Y, largura * modulo, Altura);
    i.Caneta = clNone;
    i.Espessura = 0;
    i.Fundo = clBlack;
    P.Itens.push_back(i);
  }
  return true;
}

}  // namespace kv::rel
