#pragma once
// Helpers shared by the generic list forms' layouts.
#include <QString>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvRelatorio.h"
#include "reports/LayoutRelatorio.h"

namespace prgen {

inline QString nome2(const char* prefixo, int n) {
  return QString::fromLatin1(prefixo) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace prgen
