#pragma once
// The rules of the till's scale window (TGeralBalanca) without widgets: the scale
// of the workstation's settings, the reading with its recovery and questions, and
// the weight the window shows and the weighing routine reads.
#include <QString>
#include <functional>
#include <optional>

#include "platform/KvBalanca.h"

// The model of a settings text ("Toledo Genérica", "Filizola BP15" ...): the
// first of Filizola or Elgin, Toledo2180, Toledo, Urano, LucasTec, Magna,
// Magellan that it names, else the generic model.
TModeloBalanca ModeloBalancaConfigurado(const QString& Modelo);
// The speed of the baud index of the settings (0 to 8); models of Toledo know
// only 0 to 2 and keep Atual for any other index.
int VelocidadeBalanca(const QString& Modelo, int Indice, int Atual);

class TCapturaBalanca {
public:
  TKvBAL Bal;
  // The weight shown, in kg to the gram; 0 when there is none, -1 when the user
  // gave up.
  double PesoLiquido = 0;
  // The same weight as the window shows it ("1,250"; "-1" when the user gave up).
  QString TextoPeso = QStringLiteral("0,000");
  QString Modelo;
  // The last weight the till accepted from this scale: the next item must weigh
  // otherwise (a product left on the plate is not sold twice).
  std::optional<double> PesoAnterior;
  // The pause of the recovery after a failed read (2000 ms), replaceable by tests.
  std::function<void(int ms)> Pausa;
  // Shows each new weight text (the window's display).
  std::function<void(const QString& Peso)> Mostra;

  TCapturaBalanca();
  // Configures and activates the scale of the settings when the model text holds
  // "Genérica"; other models never open a port.
  void Configura(const QString& ModeloTexto, const QString& Porta, int IndiceVelocidade);
  // Reads the weight into PesoLiquido, asking the user (Apelido, the session's)
  // whether to try again while it is 0.
  void CapturaPeso(const QString& Apelido, const QString& Produto, int TempoLimiteMs);
  // The weight event: shows the weight, or tells why there is none.
  void LePeso(double Peso);

private:
  void le(int TempoLimiteMs, bool recupera);
  void mostra(double peso);
};
