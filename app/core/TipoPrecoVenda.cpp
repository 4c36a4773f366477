#include "app/core/TipoPrecoVenda.h"

#include <QList>
#include <algorithm>

int PosicaoTipoPrecoAplicar(const QString& TipoPrecoAplicar, bool& Habilitado) {
  Habilitado = true;
  int posicao = 0;
  for (QChar d : {u'5', u'4', u'3', u'2'})
    if (TipoPrecoAplicar.contains(d)) {
      posicao = d.digitValue() - 1;
      Habilitado = false;
    }
  return posicao;
}

QString TipoPrecoDaPosicao(int Posicao, bool PrecoTodos) {
  return QString::number(std::max(0, Posicao) + (PrecoTodos ? 1 : 0));
}

QString TipoPrecoVendaDaLoja(const QString& TipoPrecoAplicar, bool PrecoTodos) {
  bool habilitado = true;
  // The combo holds the four price names, and "Todos" before them unless
  // PrecoTodos is on: a setting past its end takes the last name.
  const int posicao = std::min(PosicaoTipoPrecoAplicar(TipoPrecoAplicar, habilitado), PrecoTodos ? 3 : 4);
  const QString tipo = TipoPrecoDaPosicao(posicao, PrecoTodos);
  return tipo == u"0" ? QStringLiteral("1") : tipo;
}
