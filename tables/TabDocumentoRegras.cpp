/*
 * Works out the size toggle of the document pages: the clicked button's hint tells which way to
 * go, and the answer carries the opposite hint, so the words in the hints are the state.
 */
#include "tables/TabDocumentoRegras.h"

namespace tablist {

TamanhoDocumento TamanhoDaPagina(const QString& Dica, int Altura, int Largura, int Parte) {
  TamanhoDocumento t;
  t.Muda = true;
  if (Dica.contains(u"para cima")) {
    t.Valor = Altura * 70 / 100;
    t.Dica = QStringLiteral("reduzir para baixo");
  } else if (Dica.contains(u"para baixo")) {
    // Integer arithmetic drops any fraction. In a window 800 high, Parte 40 gives 320 and Parte 0
    // falls back to 30 percent, 240.
    t.Valor = Parte > 0 ? Parte * Altura / 100 : Altura * 30 / 100;
    t.Dica = QStringLiteral("aumentar para cima");
  } else if (Dica.contains(u"expandir")) {
    t.Altura = false;
    t.Valor = Largura * 70 / 100;
    t.Dica = QStringLiteral("retrair");
  } else if (Dica.contains(u"retrair")) {
    t.Altura = false;
    t.Valor = Parte > 0 ? Parte * Largura / 100 : Largura * 30 / 100;
    t.Dica = QStringLiteral("expandir");
  } else {
    // A fresh value is returned because t already has Muda set to true.
    return TamanhoDocumento{};
  }
  // Taken from the new hint, so the picture shows what the next click will do.
  t.Figura = FiguraDaDica(t.Dica);
  return t;
}

QString DicaInicialDocumento(bool Direita) {
  return Direita ? QStringLiteral("expandir") : QStringLiteral("para cima");
}

QString FiguraDaDica(const QString& Dica) {
  if (Dica.contains(u"para cima")) return QStringLiteral("\\bmp\\paracima.bmp");
  if (Dica.contains(u"para baixo")) return QStringLiteral("\\bmp\\parabaixo.bmp");
  if (Dica.contains(u"expandir")) return QStringLiteral("\\bmp\\paraesquerda.bmp");
  if (Dica.contains(u"retrair")) return QStringLiteral("\\bmp\\paradireita.bmp");
  return QString();
}

}  // namespace tablist
