// The expression edit as a control: its text, the variables of its grid and the
// mask of its result.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "common/gui/EditExp.h"

namespace {

TEST(EditExp, VariaveisDaGradeEMascara) {
  TEditExp e;
  QTableWidget grade(4, 3);
  grade.setItem(1, 1, new QTableWidgetItem(QStringLiteral("preco")));
  grade.setItem(1, 2, new QTableWidgetItem(QStringLiteral("10")));
  grade.setItem(2, 1, new QTableWidgetItem(QStringLiteral("QTD")));
  grade.setItem(2, 2, new QTableWidgetItem(QStringLiteral("2,5")));  // a comma is no decimal point
  e.SetVarGrid(&grade);
  e.SetMask(QStringLiteral("#,##0.00"));
  e.setText(QStringLiteral("[preco]*2"));
  EXPECT_EQ(e.GetResultText(), u"0,00");  // variables off: [PRECO] holds no function
  EXPECT_EQ(e.CodigoErro(), 3);
  e.SetUseVar(true);
  EXPECT_EQ(e.GetResultText(), u"20,00");
  EXPECT_EQ(e.Valor(), 20);
  e.setText(QStringLiteral("[QTD]*100"));
  EXPECT_EQ(e.GetResultText(), u"0,00");
  EXPECT_EQ(e.CodigoErro(), 1);
  // A grid of two columns holds no variables.
  QTableWidget estreita(3, 2);
  e.SetVarGrid(&estreita);
  e.setText(QStringLiteral("1234.5"));
  EXPECT_EQ(e.GetResultText(), u"1.234,50");
  e.SetMask(QString());
  EXPECT_EQ(e.GetResultText(), u"1234,5");
}

}  // namespace
