#pragma once
// What the generic list forms' layouts share: the layout helpers (reports/LayoutRelatorio.h)
// and the globals their headings print.
#include <QString>

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvRelatorio.h"
#include "reports/LayoutRelatorio.h"

