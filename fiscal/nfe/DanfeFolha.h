#pragma once
// The writer of one sheet of the fiscal documents' prints (DANFE, DAMDFE) on the
// report kit's pages: boxes with a caption and a value, texts and lines.
#include <QRectF>
#include <QString>

#include "platform/KvRelatorioPaginas.h"

namespace kv::rel {

struct FolhaDanfe {
  Pagina P;
  void texto(double x, double y, double w, double h, const QString& t, double tam, bool negrito = false,
             Alinhamento a = Alinhamento::Esquerda, const QString& elemento = QStringLiteral("Texto")) {
    if (t.isEmpty()) return;
    Item i;
    i.Tipo = TipoItem::Texto;
    i.Elemento = elemento;
    i.Ret = QRectF(x, y, w, h);
    i.Texto = t;
    i.FonteTexto = Fonte{QStringLiteral("Arial"), tam, negrito};
    i.Alinha = a;
    P.Itens.push_back(i);
  }
  void retangulo(double x, double y, double w, double h) {
    Item i;
    i.Tipo = TipoItem::Retangulo;
    i.Elemento = QStringLiteral("Quadro");
    i.Ret = QRectF(x, y, w, h);
    i.Espessura = 1;
    P.Itens.push_back(i);
  }
  void linha(double x1, double y1, double x2, double y2) {
    Item i;
    i.Tipo = TipoItem::Linha;
    i.Elemento = QStringLiteral("Linha");
    i.Ret = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    P.Itens.push_back(i);
  }
  // A box of the form: caption small at the top, value below it.
  void caixa(double x, double y, double w, double h, const QString& titulo, const QString& valor,
             Alinhamento a = Alinhamento::Esquerda, double tam = 8, bool negrito = false) {
    retangulo(x, y, w, h);
    texto(x + 2, y + 1, w - 4, 9, titulo, 5);
    texto(x + 2, y + 9, w - 4, h - 10, valor, tam, negrito, a, QStringLiteral("Valor"));
  }
  void titulo(double x, double y, double w, const QString& t) { texto(x, y, w, 10, t, 6, true); }
};


}  // namespace kv::rel
