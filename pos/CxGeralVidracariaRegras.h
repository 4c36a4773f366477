#pragma once
// The glass-cutting measurements, without widgets: the product's rounding rule,
// the rounding of a measure to the next step, the charged height band and the
// areas cut and charged of a measurement.
#include <QString>

enum class RegraVidro { Nenhuma, Dez, Cinco };
// The product's rule from its EstoqueExtra3: "10" rounds by 0.10, a text that
// reads as the integer 5 by 0.05, anything else keeps the measures.
RegraVidro RegraDoVidro(const QString& EstoqueExtra3);

// A measure in metres raised to the next step of 0.10 or 0.05, worked on its
// three-decimal form in integers (2.05 gives 2.1 exactly), with the exceptions
// the shops use: 1.01 to 1.10 give 1.1 (by 0.05: 1.05 up to 1.05, 1.1 from 1.06);
// 0.001 to 0.009, 1.001 to 1.009 and 0.1 stay.
double Arredonda100(double Medida);
double Arredonda50(double Medida);
double ArredondaVidro(RegraVidro Regra, double Medida);

// The charged height: heights above 1.91 up to 2.2 are charged as 2.2.
double AlturaCobradaVidro(double Altura);

struct AreaVidro {
  double Cortar = 0;  // height x width x pieces
  double Cobrar = 0;  // rounded charged height x rounded width x pieces
};
AreaVidro AreaDoVidro(RegraVidro Regra, double Altura, double Largura, double Pecas);
