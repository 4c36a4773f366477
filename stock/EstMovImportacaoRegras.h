#pragma once
// The import expenses of a purchase header ("Despesas de importação"): sixteen
// columns of venda, each under a caption the SPED settings (configsped) may
// rename or hide; written through the audited update, nothing when nothing
// changed.
#include <QHash>
#include <QList>
#include <QString>

#include "stock/EstMovAuditoria.h"

struct SessaoCaixa;
class TZConnection;

namespace importacaomov {

struct CampoImportacao {
  const char *Rotulo, *Legenda, *Config, *Edit, *Coluna;  // Config "" for a fixed caption
};
const QList<CampoImportacao>& CamposImportacao();

// The captions of the SPED settings (configsped's one row), by lower-case column.
QHash<QString, QString> LegendasSped(TZConnection* Rede);
// The caption a label takes: the setting's text, or empty (hidden) when the
// setting is blank; the fixed caption when it has no setting.
QString LegendaDoRotulo(const QHash<QString, QString>& Sped, const char* Config, const char* Padrao);

// The header's columns as stored; the changed ones written (how many).
ValoresLinha LeDespesas(const SessaoCaixa& S, const QString& Recno);
int GravaDespesas(const SessaoCaixa& S, const QString& Recno, const ValoresLinha& Antes, const ValoresLinha& Depois);

}  // namespace importacaomov
