#pragma once
// The entry points the tills, the counter and the payment give the pharmacy and
// optical trade modules: the popular-pharmacy authoriser (its operation and the
// document), the optical measurements register and the medicine price import.
// The program installs them (the windows of those modules); none changes data or
// shows anything, and the callers go on as if the call had not been made.
#include <QString>
#include <functional>

class QWidget;
class TZConnection;

struct EntradasFarmaciaOtica {
  // TformFarmacia.ExecutarOperacao: "ABRIR", "CANCELAR", "CONFIRMAR" or "VINCULADO".
  std::function<void(const QString& Operacao, const QString& Documento)> Farmacia;
  // TCadOtica.Editar, when no such window is open.
  std::function<void()> Otica;
  // TRelImportFarmacia shown modally over the till.
  std::function<void(QWidget* Pai)> ImportacaoFarmacia;
};
void DefineEntradasFarmaciaOtica(EntradasFarmaciaOtica Entradas);
const EntradasFarmaciaOtica& EntradasDeFarmaciaOtica();

// Calls the authoriser's entry when one is installed.
void ExecutaOperacaoFarmacia(const QString& Operacao, const QString& Documento = QString());
// True when farmaciapopular holds the document's number for the company.
bool VendaFarmaciaPopular(TZConnection* Rede, const QString& Numero, const QString& Empresa);
