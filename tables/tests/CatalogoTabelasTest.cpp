// Every table and column the openers, the rename cascades and the delete rules
// name exists in the schema the program creates.
#include "tables/TabDbRegras.h"
#include "tables/TabelasRegras.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {
namespace {

using TabCatalogo = TabelasTeste;

TEST_F(TabCatalogo, TabelasEColunasNomeadasExistem) {
  QSet<QString> colunas, tabelas;
  for (const QString& l : linhas("select lower(table_name),lower(column_name) from information_schema.columns "
                                 "where table_schema=database()")) {
    tabelas << l.section('|', 0, 0);
    colunas << l.toLower();
  }
  // Tables of later registers that the schema does not create yet; their rules
  // and openers find nothing there, so a delete is not refused by them.
  const QSet<QString> aindaSemTabela = {"perfilbase",    "perfilbancostr", "perfilgrupo",   "perfilbanconome",
                                        "tabelasalario", "treinamento",    "quastroalerta", "receitabruta"};
  auto confere = [&](const QString& tabela, const QString& coluna, const QString& onde) {
    const QString t = tabela.toLower();
    if (!tabelas.contains(t)) {
      EXPECT_TRUE(aindaSemTabela.contains(t)) << QString(onde + ": " + tabela).toStdString();
      return;
    }
    if (!coluna.isEmpty())
      EXPECT_TRUE(colunas.contains(t + '|' + coluna.toLower()))
          << QString(onde + ": " + tabela + "." + coluna).toStdString();
  };
  for (const RegraRenomeia& r : RegrasRenomeia()) {
    confere(r.Tabela, r.Campo, "renomeia");
    for (const PassoRenomeia& p : r.Passos)
      for (const AtualizacaoRenomeia& a : p.Atualizacoes) {
        confere(a.Tabela, a.Coluna, "renomeia " + r.Tabela);
        if (!a.ColunaTeste.isEmpty()) confere(a.Tabela, a.ColunaTeste, "renomeia " + r.Tabela);
      }
  }
  for (const char* t : {"grupo", "unidade", "formapag", "funcao", "assunto", "atividad", "extra1", "titulo07",
                        "tipocli", "perfilgrupo", "petlaboratorio", "gradedesc1", "ciente", "perfilbanconome"})
    for (const UsoExclusao& u : UsosDaTabela(t)) {
      confere(u.Tabela, u.ColunaChave, "exclusão " + QString(t));
      confere(t, u.CampoLinha, "exclusão " + QString(t));
    }
  for (const UsoUnidade& u : UsosDaUnidade()) {
    confere(u.Tabela, "unidade", "unidade");
    for (const QString& c : u.Colunas) confere(u.Tabela, c, "unidade");
  }
  for (const Abridor& a : Abridores()) {
    if (a.Dedicado == u"Saldo") continue;  // the balances are in the workstation's work table
    confere(a.Dedicado.isEmpty() ? a.Tabela : a.Dedicado, QString(), a.Nome);
    if (!a.Ordem.isEmpty())
      for (const QString& o : a.Ordem.split(','))
        confere(a.Tabela.isEmpty() ? a.Dedicado : a.Tabela, o.section(' ', 0, 0), a.Nome);
  }
}

}  // namespace
}  // namespace kvtest
