// The script backup's catalogue of activity-log months.
#include <gtest/gtest.h>

#include "maintenance/BackScpRegras.h"

namespace {

using kv::backupscript::TabelasLogRecentes;

// Dates 31 days apart pass over a shorter month: every month between the first
// and the last of them is listed, newest first, none twice.
TEST(BackScpRegras, MesesDoLogSemMesPulado) {
  const struct {
    const char* hoje;
    int passos;
    QStringList tabelas;
  } casos[] = {
      // 1 March back 31 days is 29 January: February was left out.
      {"01/03/2026", 3, {"lg032026", "lg022026", "lg012026", "lg122025"}},
      // 1 May back 31 days is 31 March: April was left out.
      {"01/05/2026", 2, {"lg052026", "lg042026", "lg032026"}},
      {"15/01/2026", 2, {"lg012026", "lg122025"}},
      {"31/01/2026", 1, {"lg012026"}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TabelasLogRecentes(QDate::fromString(c.hoje, "dd/MM/yyyy"), c.passos), c.tabelas) << c.hoje;
  // The backup's 31 dates from 15 June 2026 reach back to November 2023, each
  // month between there.
  const QStringList todos = TabelasLogRecentes(QDate(2026, 6, 15), 31);
  ASSERT_EQ(todos.size(), 32);
  EXPECT_EQ(todos.first(), "lg062026");
  EXPECT_EQ(todos.last(), "lg112023");
  EXPECT_EQ(todos.indexOf("lg022024"), 28);
}

}  // namespace
