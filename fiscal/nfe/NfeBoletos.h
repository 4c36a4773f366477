#pragma once
// The bank slips an invoice's e-mail carries: the receivables of the note's movement
// the workstation marked (its instalments) written as one PDF, "boletorel.pdf" in
// the program folder, beside the note's XML.
#include <QString>

struct SessaoFinanceiro;

namespace nfetela {

struct BoletosDaNota {
  QString Arquivo;  // the PDF written (empty: no slip goes with the note)
  QString Aviso;    // why the slips were not written, for the user (empty when nothing failed)
};

// Nothing of the movement (Numero of Empresa) marked: no slip. Otherwise the work
// table is filled from those marks alone (rows another issuing left there, and
// marks of other entries, never go with this note) and the slips are written as
// the PDF; the component's refusals come back as the notice.
BoletosDaNota GeraBoletosDaNota(const SessaoFinanceiro& Sessao, const QString& Numero, const QString& Empresa);
// The same in the program's session.
BoletosDaNota GeraBoletosDaNota(const QString& Numero, const QString& Empresa);

}  // namespace nfetela
