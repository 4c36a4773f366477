#include "pos/CxGeralVidracariaRegras.h"

#include <cmath>

namespace {

// The measure in thousandths of a metre, as its three-decimal text reads.
qint64 milesimosVidro(double Medida) { return std::llround(Medida * 1000.0); }

double arredondaVidroPasso(double Medida, int Passo) {
  const qint64 m = milesimosVidro(Medida);
  if (Passo == 100 && m >= 1010 && m <= 1100) return 1.1;
  if (Passo == 50 && m >= 1010 && m <= 1050) return 1.05;
  if (Passo == 50 && m >= 1060 && m <= 1100) return 1.1;
  if ((m >= 1 && m <= 9) || (m >= 1001 && m <= 1009) || m == 100) return Medida;
  const qint64 inteiro = m / 1000, d = m % 1000;
  const qint64 subido = (d + Passo - 1) / Passo * Passo;
  return double(inteiro * 1000 + subido) / 1000.0;
}

}  // namespace

RegraVidro RegraDoVidro(const QString& EstoqueExtra3) {
  if (EstoqueExtra3 == u"10") return RegraVidro::Dez;
  bool ok = false;
  return EstoqueExtra3.trimmed().toInt(&ok) == 5 && ok ? RegraVidro::Cinco : RegraVidro::Nenhuma;
}

double Arredonda100(double Medida) { return arredondaVidroPasso(Medida, 100); }
double Arredonda50(double Medida) { return arredondaVidroPasso(Medida, 50); }

double ArredondaVidro(RegraVidro Regra, double Medida) {
  switch (Regra) {
    case RegraVidro::Dez: return Arredonda100(Medida);
    case RegraVidro::Cinco: return Arredonda50(Medida);
    case RegraVidro::Nenhuma: break;
  }
  return Medida;
}

double AlturaCobradaVidro(double Altura) {
  const qint64 m = milesimosVidro(Altura);
  return m > 1910 && m <= 2200 ? 2.2 : Altura;
}

AreaVidro AreaDoVidro(RegraVidro Regra, double Altura, double Largura, double Pecas) {
  return {Altura * Largura * Pecas,
          ArredondaVidro(Regra, AlturaCobradaVidro(Altura)) * ArredondaVidro(Regra, Largura) * Pecas};
}
