#pragma once
// Small aids shared by the tests of the generic routines.
#include <QString>

#include "app/core/FrmVariaveis.h"

namespace apoio {

// Sets a global text for the test and restores it afterwards.
struct GuardaGlobal {
  QString& global;
  QString antes;
  GuardaGlobal(QString& g, const QString& valor) : global(g), antes(g) { global = valor; }
  ~GuardaGlobal() { global = antes; }
};

}  // namespace apoio
