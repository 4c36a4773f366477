#pragma once
// What the tests of the global settings screen share.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "app/ConfiguracaoGlobal.h"

namespace kvtest {

// Selects a node of the navigation tree as the user does (it must be enabled).
inline void VaiParaNo(TConfiguracaoGlobal* f, const QString& no) {
  const auto itens = f->tree->findItems(no, Qt::MatchExactly);
  ASSERT_EQ(itens.size(), 1) << no.toStdString();
  ASSERT_FALSE(itens.first()->isDisabled()) << no.toStdString();
  f->tree->setCurrentItem(itens.first());
}

}  // namespace kvtest
