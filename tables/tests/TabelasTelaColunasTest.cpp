// Every column the screen's pages and filter panel name exists in the schema the
// program creates: the memo pages and complementary slots of the openers, and the
// columns each filter page reads.
#include "tables/TabFiltroRegras.h"
#include "tables/TabelasRegras.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {
namespace {

using TabTelaColunas = TabelasTeste;

TEST_F(TabTelaColunas, PaginasEFiltrosNomeiamColunasExistentes) {
  criaTabelasForaDaPartida();
  QSet<QString> colunas, tabelas;
  for (const QString& l : linhas("select lower(table_name),lower(column_name) from information_schema.columns "
                                 "where table_schema=database()")) {
    tabelas << l.section('|', 0, 0);
    colunas << l.toLower();
  }
  QSet<QString> semTabela, semColuna;
  auto confere = [&](const QString& tabela, const QString& coluna, const QString& onde) {
    const QString t = tabela.toLower();
    if (!tabelas.contains(t)) {
      semTabela << t;
      return;
    }
    if (!colunas.contains(t + '|' + coluna.toLower())) semColuna << onde + ": " + t + "." + coluna.toLower();
  };
  for (const Abridor& a : Abridores()) {
    const PaginasAbridor* p = PaginasDe(a.Nome);
    if (!p) continue;
    const QString tabela = a.Dedicado.isEmpty() ? a.Tabela : a.Dedicado;
    for (const PaginaMemo& m : p->Memos) confere(tabela, m.Coluna, a.Nome);
    for (const QString& c : SlotsDasLinhas(p->Linhas))
      if (!c.isEmpty()) confere(tabela, c, a.Nome);
  }
  for (const char* t : {"modulos", "perfilbancostr", "assunto", "cidade", "codorigfornec", "tabcest", "kitprima",
                        "kitprocesso", "conta", "versao", "correio", "cep", "estoquepreco", "extra1"}) {
    const PaginaFiltro* p = PaginaDoFiltro(t, "");
    ASSERT_NE(p, nullptr) << t;
    for (const CampoFiltro& c : p->Campos) confere(t, c.Coluna, p->Pagina);
  }
  for (const char* d : {"Intervencao", "CalimoPerfil", "ccustop", "Kit", "Sint60A"})
    for (const CampoFiltro& c : PaginaDoFiltro("", d)->Campos) confere(d, c.Coluna, PaginaDoFiltro("", d)->Pagina);
  // The activity alerts of the assistant, a table the schema does not define
  // (its quastroalerta is the workstation's own alert list, with other columns),
  // the kit description the process kit filter reads but the schema lacks (the
  // filter finds nothing there), and the workers' complementary slots whose
  // columns the schema does not create (the screen leaves them out).
  EXPECT_EQ(semTabela, QSet<QString>({"quastroalerta"}));
  QSet<QString> esperadas = {"PgKitProcesso: kitprocesso.descricao"};
  for (const char* c : {"admissao", "demissao", "salario", "contribuicaosindical", "taxa", "cargocipa"})
    esperadas << QStringLiteral("EditarSindicatoTrabalhador: trabalhador.") + QString::fromLatin1(c);
  EXPECT_EQ(semColuna, esperadas);
}

}  // namespace
}  // namespace kvtest
