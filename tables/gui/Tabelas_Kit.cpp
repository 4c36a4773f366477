// The openers of the kit tables: the product kits (with the restaurant's
// fast-food and tablet pictures), the process kits and the raw-material kits of
// production and of the restaurant's recipes.
#include <QListWidget>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "tables/gui/Tabelas.h"

using namespace Qt::StringLiterals;

namespace {

// Either right is enough, since the raw-material screen serves two modules with separate keys.
bool algumDireitoKit(const char* a, const char* b) {
  return TemDireito(QString::fromLatin1(a)) || TemDireito(QString::fromLatin1(b));
}

}  // namespace

void TTabelasAdmin::EditarKit(const QString& Modulo) {
  Geral();
  BtFiltro->setEnabled(true);
  mostraAba(PgKit, true);
  const bool restaurante = Modulo == u"Durudud";
  // The first index is the bool restaurante (false is 0, true is 1) and the second follows the
  // order of botoes. For i = 2, BtImprimir is checked against "imprimirkit" or
  // "gourmetkitimprimir". Reordering one list without the other gives buttons the wrong rights.
  const char* const chaves[2][4] = {{"excluirkit", "incluirkit", "imprimirkit", "alterarkit"},
                                    {"gourmetkitexcluir", "gourmetkitincluir", "gourmetkitimprimir",
                                     "gourmetkitalterar"}};
  const QList<QWidget*> botoes = {BtExcluir, BtIncluir, BtImprimir, BtEditar};
  for (int i = 0; i < 4; ++i) botoes[i]->setEnabled(TemDireito(QString::fromLatin1(chaves[restaurante][i])));
  TZQuery* kit = Tabela->Dedicado(u"Kit"_s, u"kitcodigo,sequencia"_s);
  TDataSource* fonte = Tabela->FonteDedicado(u"Kit"_s);
  if (restaurante) {
    Pg->setTabText(Pg->indexOf(PgTreeView), u"Imagem do kit para FastFood"_s);
    // One right governs both choosing and clearing the fast-food picture.
    const bool imagem = TemDireito(u"gourmetkitimagem"_s);
    ImagemFast->setEnabled(imagem);
    BtNewLimpa->setEnabled(imagem);
    mostraAba(PgTreeView, true);
    mostraAba(PgTablet, true);
    // Both tablet controls use the kit's own data source, so they follow the row selected in the
    // grid.
    DbImagemTablet->SetDataSource(fonte);
    DbImagemTablet->SetDataField(u"codimgtablet"_s);
    ImTablet->SetDataSource(fonte);
    ImTablet->SetDataField(u"imgtablet"_s);
    LayoutCorpo->setDirection(QBoxLayout::TopToBottom);
    ParteDasPaginas = 30;
  }
  // FindField gives null for a column that isn't there, and the title then falls back to products.
  // ImprimirClick tests the same label to choose the kit listing, so a changed label must be
  // changed in both places.
  const TField* produto = kit->FindField(u"codigoproduto"_s);
  const QString titulo = produto && produto->DisplayLabel() == u"Código do Procedimento [ F3 ]"
                             ? u"Kit de Procedimentos"_s
                             : u"Kit de Produtos"_s;
  DefineTabela(kit, fonte, titulo, QString(), QString(), false, QString(), QString(), 0);
  MontaColunas(QString());
  if (restaurante) {
    // The list must be filled here for the user to have pictures to click; ImagemFastSelectItem
    // stores the chosen number in the kit row.
    MontaImagensFast();
    Pg->setVisible(true);
    Pg->setCurrentWidget(PgTreeView);
  }
  // A screen not yet shown is left alone; only one already visible is maximised here.
  if (isVisible()) SetWindowState(wsMaximized);
}

// NomeTabela goes into the SQL text as it is, so it must be a fixed table name; the openers here
// pass "kitprocesso" and "kitprima".
void TTabelasAdmin::preparaKitProducao(const QString& NomeTabela) {
  CampoOrdem = u"codigoproduto"_s;
  // Set before the queries are written, because the order clause below is built from it.
  Tabela->AuxGen.Close();
  // The condition 1=0 is never true, so this query gives the table's columns without rows.
  Tabela->AuxGen.SQL.SetText(u"select * from "_s + NomeTabela + u" where 1=0"_s);
  // The grouping shows one line for each company and product: a kit of five rows for product 7 in
  // company 1 appears once in the main grid. DbgQuery is bound to the auxiliary query instead.
  Tabela->TabGen.SQL.SetText(u"select * from "_s + NomeTabela + u" group by empresa,codigoproduto order by "_s +
                             CampoOrdem);
  DbgQuery->SetDataSource(&Tabela->DsAuxGen);
  LayoutCorpo->setDirection(QBoxLayout::LeftToRight);
}

void TTabelasAdmin::EditarKitProcesso() {
  Geral();
  // The keys follow the order of both button lists: exclude, include, alter.
  const char* const chaves[] = {"producaokitprocessoexcluir", "producaokitprocessoincluir",
                                "producaokitprocessoalterar"};
  const QList<QWidget*> botoes = {BtExcluir, BtIncluir, BtEditar};
  const QList<QWidget*> auxiliares = {BtExcluirAux, BtIncluirAux, BtAlterarAux};
  for (int i = 0; i < 3; ++i) {
    botoes[i]->setEnabled(TemDireito(QString::fromLatin1(chaves[i])));
    // The auxiliary button copies the state of its main button, so each right is looked up once.
    auxiliares[i]->setEnabled(botoes[i]->isEnabled());
  }
  // Saving serves both including and altering, so either right enables it.
  BtSalvarAux->setEnabled(BtIncluirAux->isEnabled() || BtAlterarAux->isEnabled());
  mostraAba(PgKitProcesso, true);
  preparaKitProducao(u"kitprocesso"_s);
  Pg->setTabText(Pg->indexOf(PgQuery), u"Relação de processos"_s);
  ParteDasPaginas = 53;
  DefineTabela(&Tabela->TabGen, &Tabela->DsTabGen, u"Kit de Processos"_s, QString(), QString(), false, QString(),
               u"kitprocesso"_s, 0);
  // Without the shared settings object the grid title falls back to white on gray.
  FormataTituloGrade(DbgQuery, Variaveis ? Variaveis->CorSolida.Color : clGray,
                     Variaveis ? Variaveis->CorSolida.FontColor : clWhite, 0);
  if (isVisible()) SetWindowState(wsMaximized);
}

void TTabelasAdmin::EditarKitPrima(const QString& Modulo) {
  Geral();
  // The production keys or the recipe keys.
  BtExcluir->setEnabled(algumDireitoKit("producaokitprimaexcluir", "receitaexcluir"));
  BtIncluir->setEnabled(algumDireitoKit("producaokitprimaincluir", "receitaincluir"));
  BtImprimir->setEnabled(algumDireitoKit("producaokitprimaimprimir", "receitaimprimir"));
  BtEditar->setEnabled(algumDireitoKit("producaokitprimaalterar", "receitaalterar"));
  // Cloning writes a kit's rows onto another product: the include right.
  BtClonar->setEnabled(BtIncluir->isEnabled());
  BtFiltro->setEnabled(true);
  mostraAba(PgKitMateriaPrima, true);
  PgFiltro->setTabText(PgFiltro->indexOf(PgKitMateriaPrima), u"Receituário"_s);
  // The item buttons take their state from the kit's buttons, so these lines must come after the
  // rights are set above.
  BtIncluirAux->setEnabled(BtIncluir->isEnabled());
  BtExcluirAux->setEnabled(BtExcluir->isEnabled());
  BtAlterarAux->setEnabled(BtEditar->isEnabled());
  BtSalvarAux->setEnabled(BtIncluirAux->isEnabled() || BtAlterarAux->isEnabled());
  preparaKitProducao(u"kitprima"_s);
  Pg->setTabText(Pg->indexOf(PgQuery), u"Itens relacionados"_s);
  ParteDasPaginas = 50;
  QString titulo;
  if (Modulo == u"Durudud") {
    // Filling this list changes how printing works: with entries in it, ImprimirClick opens the
    // panel for a choice instead of printing at once.
    CbTipoListagem->addItems({u"Receita única"_s, u"Receita Listagem"_s});
    titulo = u"Tabela de Índice técnico de produção"_s;
  } else if (Modulo == u"Produção") {
    BtImportar->setVisible(true);
    titulo = u"Kit de Matéria Prima"_s;
  } else {
    // Another module ends here, before DefineTabela is called.
    return;
  }
  DefineTabela(&Tabela->TabGen, &Tabela->DsTabGen, titulo, u"M"_s, QString(), false, u"max"_s, u"kitprima"_s, 0);
}
