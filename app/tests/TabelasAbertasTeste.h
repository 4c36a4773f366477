#pragma once
// The lookup-table screens the menus' tests open: the open ones, and closing them.
#include <QCoreApplication>
#include <QList>

#include "platform/gui/KvForm.h"
#include "tables/gui/Tabelas.h"

namespace kvtest {

inline QList<TTabelasAdmin*> tabelasAbertas() {
  QList<TTabelasAdmin*> r;
  for (TForm* f : Screen->ListaForms())
    if (auto* t = qobject_cast<TTabelasAdmin*>(f)) r << t;
  return r;
}

inline void fechaTabelas() {
  for (TTabelasAdmin* t : tabelasAbertas()) t->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kvtest
