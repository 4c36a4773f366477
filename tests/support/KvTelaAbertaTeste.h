// The register's window a test opened through its opener: the visible form of
// that class (null when none), as the opener gives no pointer back.
#pragma once

#include "platform/gui/KvForm.h"

namespace kvtest {

template <class T>
T* telaAberta() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<T*>(f); c && c->isVisible()) return c;
  return nullptr;
}

}  // namespace kvtest
