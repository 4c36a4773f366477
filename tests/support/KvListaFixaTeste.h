#pragma once
// The lists of fixed choices of a form (a TDBComboBox with "soLista") typed as a
// clerk types them, each text checked against what its field then holds.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <utility>
#include <vector>

#include "platform/KvBancoDataSet.h"
#include "platform/gui/KvControlesDb.h"

namespace kvtest {

struct CasoListaFixa {
  TDBComboBox* Combo;
  const char* Campo;
  std::vector<std::pair<const char*, const char*>> Digitados;  // typed, then held by the field
};

// Each text typed over the one shown, on the combo's page brought in front, the
// edit ended by the key Fim (Enter, or Tab on to the next field).
inline void ConfereListasFixas(TDataSet& Dados, const std::vector<CasoListaFixa>& Casos, Qt::Key Fim) {
  for (const CasoListaFixa& c : Casos) {
    SCOPED_TRACE(c.Campo);
    for (QWidget* w = c.Combo; w && !w->isWindow(); w = w->parentWidget())
      if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget())) pilha->setCurrentWidget(w);
    for (const auto& [digitado, fica] : c.Digitados) {
      c.Combo->setFocus();
      c.Combo->lineEdit()->selectAll();
      QTest::keyClicks(c.Combo, QString::fromUtf8(digitado));
      QTest::keyClick(c.Combo, Fim);
      EXPECT_EQ(Dados.FieldByName(QString::fromLatin1(c.Campo))->AsString(), QString::fromUtf8(fica)) << digitado;
    }
  }
}

}  // namespace kvtest
