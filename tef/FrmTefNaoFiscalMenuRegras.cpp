#include "tef/FrmTefNaoFiscalMenuRegras.h"

#include <cmath>

int LarguraMemoMenuTef(int LarguraDialogo) { return int(std::lround(LarguraDialogo / 2.0)) - 10; }

QString TituloMenuVeSPagueTef(const QString& Titulo) {
  return Titulo.trimmed().isEmpty() ? QStringLiteral("Escolha uma opção") : Titulo;
}
