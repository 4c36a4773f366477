#pragma once
// The dispatch note (TExpedicao.NotaExpedicao): the closing of a dispatch is
// stored in one posting (pos/CxExpedicaoRegras.h, ConfirmaExpedicao), then the
// note prints in the layout the workstation's paper type (expedicaopapel)
// selects: a report template named by the paper in impressaotipo, the page note
// ("A4", "CARTA", "PERSONALIZADO"), or the raw receipt layouts of 61 columns
// ("BOBINA 15 CM"), 48 columns through the printer driver ("TÉRMICA") and 42
// columns ("BEMATECH-MP4200", Expedicaovias copies). A print failure is told and
// leaves what was stored.
//
// The note has a delivery part (what was handed over, with the signature lines)
// and, for a custody closing, a custody part (what stays in the shop and must be
// fetched within 5 days). Each repeated line of one product prints its own quantity.
#include <QList>
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql.h"
#include "pos/CxExpedicaoRegras.h"

// The lines of the raw layouts, as printed (one QStringList per print job).
QStringList LinhasNotaExpedicao61(const TExpedicaoEmCurso& Exp, const QString& Tipo,
                                  const ConfirmacaoExpedicao& Conf, const MomentoServidor& Agora);
QList<QStringList> LinhasNotaExpedicao42(const TExpedicaoEmCurso& Exp, const QString& Tipo,
                                         const ConfirmacaoExpedicao& Conf, const MomentoServidor& Agora);
QStringList LinhasNotaExpedicao48(const TExpedicaoEmCurso& Exp, const ConfirmacaoExpedicao& Conf,
                                  const MomentoServidor& Agora);

// The print of the note of a stored closing, by the paper type. False when a
// print failed, the reason in Falha.
bool ImprimeNotaExpedicao(const TExpedicaoEmCurso& Exp, const QString& Tipo, bool Imprime,
                          const ConfirmacaoExpedicao& Conf, QString& Falha);

// The whole closing of kind Tipo ("Expedição" or "Custódia"): stored, then
// printed when Imprime (or when the paper names a template); a print failure is
// told (the closing stays stored). A database failure raises after the rollback.
ConfirmacaoExpedicao NotaExpedicao(TExpedicaoEmCurso& Exp, const QString& Tipo, bool Imprime);
