// The log viewer's search as the filter fields build it, and the months a period reads.
#include <gtest/gtest.h>

#include "maintenance/CadLogRegras.h"

using namespace kv::logatividades;

namespace {

// Operation and system match by prefix ("Back%") while the text matches anywhere in the detail
// ("%D'Água%"). The end is an exclusive bound one minute past the typed one, so 10/02/2026 23:59
// becomes Data<2026-02-11 00:00:00 and an entry at 23:59:30 still counts.
TEST(CadLogRegras, CondicaoDescricaoEValoresDoFiltro) {
  FiltroLog f;
  f.Operacao = QStringLiteral("Back");
  f.Texto = QStringLiteral("D'Água");
  f.Sistema = QStringLiteral("Frente de Caixa");
  f.Inicio = QStringLiteral("15/11/2025 00:01");
  f.Fim = QStringLiteral("10/02/2026 23:59");
  const BuscaLog b = MontaBuscaLog(f);
  ASSERT_EQ(b.CampoInvalido, CampoFiltro::Nenhum);
  EXPECT_EQ(b.Condicao, u"Operacao like :operacao and Detalhe like :texto and Sistema like :sistema and "
                        u"Data>=:inicio and Data<:fim");
  // The typed texts never enter the statement: they are its values.
  const QList<QPair<QString, QVariant>> esperado = {{"operacao", "Back%"},
                                                    {"texto", "%D'Água%"},
                                                    {"sistema", "Frente de Caixa%"},
                                                    {"inicio", "2025-11-15 00:01:00"},
                                                    {"fim", "2026-02-11 00:00:00"}};  // the end minute whole
  // Lists compare by position, so this also holds the values to the order of the placeholders in
  // the condition.
  EXPECT_EQ(b.Parametros, esperado);
  // The description is for reading and keeps the typed end, 23:59:00 with <=, not the bound sent
  // to the server.
  EXPECT_EQ(b.Descricao, u"(Operação=Back)(Texto=D'Água)(Sistema=Frente de Caixa)(Data>=2025-11-15 00:01:00)"
                         u"(Data<=2026-02-10 23:59:00)");
}

// Each row has exactly one bad field, so the field named is never a matter of which is checked
// first. In the last row the short year is accepted and the half-typed hour "2_" is what fails.
TEST(CadLogRegras, DataVaziaOuInvalidaNomeiaOCampo) {
  struct {
    const char *inicio, *fim;
    CampoFiltro campo;
    const char* inicioMensagem;
  } casos[] = {
      {"__/__/____ __:__", "10/02/2026 23:59", CampoFiltro::Inicio, "Data início"},
      {"31/02/2026 10:00", "10/02/2026 23:59", CampoFiltro::Inicio, "Data início"},
      {"01/02/2026 10:00", "", CampoFiltro::Fim, "Data fim"},
      {"01/02/2026 10:00", "10/02/2026 25:00", CampoFiltro::Fim, "Data fim"},
      {"1_/02/2026 10:00", "10/02/2026 23:59", CampoFiltro::Inicio, "Data início"},
      {"01/02/2026 10:00", "10/02/26__ 2_:59", CampoFiltro::Fim, "Data fim"},
  };
  for (const auto& c : casos) {
    FiltroLog f;
    f.Inicio = QString::fromUtf8(c.inicio);
    f.Fim = QString::fromUtf8(c.fim);
    const BuscaLog b = MontaBuscaLog(f);
    // The loop goes on after a failure, so the typed pair is printed to tell which row it was.
    EXPECT_EQ(b.CampoInvalido, c.campo) << c.inicio << " " << c.fim;
    EXPECT_TRUE(b.Erro.startsWith(QString::fromUtf8(c.inicioMensagem))) << qPrintable(b.Erro);
  }
}

// Tables are named lgMMyyyy and come in calendar order, which is not name order: lg122025 precedes
// lg012026.
TEST(CadLogRegras, MesesDoPeriodo) {
  auto dt = [](const char* t) { return QDateTime::fromString(QLatin1String(t), QStringLiteral("dd/MM/yyyy HH:mm")); };
  struct {
    const char *inicio, *fim;
    QStringList tabelas;
  } casos[] = {
      {"15/11/2025 00:01", "10/02/2026 23:59", {"lg112025", "lg122025", "lg012026", "lg022026"}},
      {"01/03/2026 00:00", "01/03/2026 00:00", {"lg032026"}},
      {"01/03/2026 00:00", "01/03/2026 00:01", {"lg032026"}},
      // An end at the very first minute of a month takes that minute whole, so
      // the entries of 00:00:30 in that month's table are read.
      {"20/01/2026 00:00", "01/02/2026 00:00", {"lg012026", "lg022026"}},
      {"20/01/2026 00:00", "31/01/2026 23:59", {"lg012026"}},
  };
  for (const auto& c : casos) EXPECT_EQ(TabelasDoPeriodo(dt(c.inicio), dt(c.fim)), c.tabelas) << c.inicio;
}

// Only the search's own reading by date runs newest first; the same column read in full ascends,
// and a title click stops at 500 rows.
TEST(CadLogRegras, LeiturasDaGrade) {
  EXPECT_EQ(SqlGradeLog("r", "data", LeituraGrade::Busca), u"select * from r order by data desc");
  EXPECT_EQ(SqlGradeLog("r", "usuario", LeituraGrade::Busca), u"select * from r order by usuario");
  EXPECT_EQ(SqlGradeLog("r", "data", LeituraGrade::Todas), u"select * from r order by data");
  EXPECT_EQ(SqlGradeLog("r", "operacao", LeituraGrade::Titulo), u"select * from r order by operacao limit 0,500");
  // The computer's name joins the month's table in lower case without its hyphen: "Caixa-01" gives
  // caixa01.
  EXPECT_EQ(TabelaOperacoes("lg122026", "Caixa-01"), u"lg122026caixa01");
}

}  // namespace
