#pragma once
// The transport and cargo units of a document carried, with their seals and
// shares (infUnidTransp, infUnidCarga): the same group in the MDF-e and the CT-e.
#include <QString>
#include <QStringList>
#include <vector>

class TGerador;

namespace mdfe {

struct XmlNo;

struct UnidadeCarga {
  int tpUnidCarga = 4;
  QString idUnidCarga;
  QStringList lacres;
  double qtdRat = 0;
};

struct UnidadeTransporte {
  int tpUnidTransp = 7;
  QString idUnidTransp;
  QStringList lacres;
  std::vector<UnidadeCarga> cargas;
  double qtdRat = 0;
};

// Writes the units as infUnidTransp groups, each with its cargo units.
void EscreveUnidadesTransporte(TGerador& g, const std::vector<UnidadeTransporte>& unidades);
// The infUnidTransp groups directly below a document's element.
std::vector<UnidadeTransporte> LeUnidadesTransporte(const XmlNo& documento);

}  // namespace mdfe
