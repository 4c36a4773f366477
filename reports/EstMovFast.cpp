/*
 * Fills the shared report queries from a note's list of slots and then runs its template over
 * them. The pool is activated before the first slot is touched and stays active until the template
 * returns.
 */
#include "reports/EstMovFast.h"

#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosMovimento.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace fastmov {

namespace {

// A Tmp or Local bank that is not connected falls back to the network connection, as does any
// other bank.
TZConnection* conexaoFast(const SessaoMovimento& S, BancoSlot B) {
  TZConnection* c = B == BancoSlot::Tmp ? S.Base.Tmp : B == BancoSlot::Local ? S.Base.Local : nullptr;
  return c ? c : S.Rede();
}

// With PorLogo, a row whose logomarca is blank or absent counts as empty too.
bool vazioFast(TZQuery* q, bool PorLogo) {
  if (q->IsEmpty()) return true;
  if (!PorLogo) return false;
  const TField* f = q->FindField(QStringLiteral("logomarca"));
  return !f || f->AsString().isEmpty();
}

}  // namespace

bool ExecutaNotaFast(const SessaoMovimento& S, const NotaFast& N, QWidget* Foco) {
  RegistraModelosMovimento();
  // Declared before the activation, so every way out of the function releases the pool.
  struct Libera {
    ~Libera() { AtivaModuloFastReport(QStringLiteral("0")); }
  } libera;
  AtivaModuloFastReport(QStringLiteral("1"));
  for (const SlotFast& s : N.Slots) {
    TZQuery* q = DbFrp->Zq(s.Slot);
    TZConnection* c = conexaoFast(S, s.Banco);
    if (s.Parametros.isEmpty()) AbreConsulta(q, c, s.Sql);
    else AbreConsultaParametros(q, c, s.Sql, s.Parametros);
    if (!s.Alternativa.isEmpty() && vazioFast(q, s.PorLogo)) {
      if (s.PorLogo) AbreConsulta(q, c, s.Alternativa);
      else AbreConsultaParametros(q, c, s.Alternativa, s.Parametros);
    }
    q->First();
  }
  return ExecutaRelatorioFast(S.Apelido(), N.Modelo, N.Titulos.value(0), N.Titulos.value(1), N.Titulos.value(2), 1,
                              QString(), QStringLiteral("S"), Foco);
}

}  // namespace fastmov
