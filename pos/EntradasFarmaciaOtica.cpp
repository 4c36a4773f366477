/*
 * Keeps one set of callbacks for the whole process, replaced as a whole by the installer and
 * reached through a single accessor. Until something is installed the callbacks are empty, so a
 * caller must test one before calling it, as the pharmacy routine does.
 */
#include "pos/EntradasFarmaciaOtica.h"

#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"

namespace {
EntradasFarmaciaOtica& entradasFarmaciaOtica() {
  static EntradasFarmaciaOtica e;
  return e;
}
}  // namespace

void DefineEntradasFarmaciaOtica(EntradasFarmaciaOtica Entradas) { entradasFarmaciaOtica() = std::move(Entradas); }
const EntradasFarmaciaOtica& EntradasDeFarmaciaOtica() { return entradasFarmaciaOtica(); }

void ExecutaOperacaoFarmacia(const QString& Operacao, const QString& Documento) {
  if (entradasFarmaciaOtica().Farmacia) entradasFarmaciaOtica().Farmacia(Operacao, Documento);
}

bool VendaFarmaciaPopular(TZConnection* Rede, const QString& Numero, const QString& Empresa) {
  // A blank number answers false without a query.
  if (Numero.trimmed().isEmpty()) return false;
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select recno from farmaciapopular where numero=:n and empresa=:e limit 1"));
  q.ParamByName(QStringLiteral("n"))->SetAsString(Numero);
  q.ParamByName(QStringLiteral("e"))->SetAsString(Empresa);
  q.Open();
  return !q.IsEmpty();
}
