#include "platform/KvRelatorioCodigoBarras.h"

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

}  // namespace kv::rel
