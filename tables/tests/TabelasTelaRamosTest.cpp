// The openers of the trade-module and maker tables on the lookup-table screen:
// title, window mode and the buttons each right key enables, as a table of cases,
// and the ones reached by table name.
#include <QApplication>
#include <QTest>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/gui/F3Sql.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/TabelasRegras.h"
#include "tables/gui/Tabelas.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tables/tests/TabelasTelaTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// Each row drives one run of TabRamo: abridor goes to Editar and also names the test, tabela goes
// unquoted into a delete statement and picks the expected painter, and titulo is the bare title
// without the leading blank and the record count that the screen adds. A new row therefore needs
// an abridor that no other row has, made of letters, digits or underscores only.
struct CasoRamo {
  const char *abridor, *tabela, *titulo;
  const char* direito;  // the one key the user holds (empty: none)
  bool modal;
  // The last four digits of a row follow this order, and alterar is checked against BtEditar. So
  // "0, 0, 1, 0" at the end of the EditarPelTipo row means that only BtEditar is enabled.
  bool excluir, incluir, alterar, imprimir;  // the buttons enabled with that key alone
};

// A user holding only the key ending in "imprimir" gets BtImprimir from the
// openers that read it, and nothing else; the fixed exceptions hold whatever
// the user holds.
const CasoRamo kCasos[] = {
    {"EditarSindicatoTipoContribuicao", "sindicatotipocontribuicao", "Tipo de contribuição",
     "sindicatotipocontribuicaoimprimir", true, 0, 0, 0, 0},
    {"EditarSindicatoOrgao", "sindicatoorgao", "Orgão contratante", "sindicatoorgaoimprimir", true, 0, 0, 0, 1},
    {"EditarPetVacina", "petvacina", "Tabela de Vacinas", "petvacinaimprimir", true, 0, 0, 0, 1},
    {"EditarPetMedicamento", "petmedicamento", "Tabela de medicamentos", "petmedicamentoimprimir", false, 0, 0, 0, 0},
    {"EditarPetDoseVacina", "petdosevacina", "Vacinação de animais", "petdosevacinaincluir", true, 0, 0, 0, 1},
    {"EditarPetEspecie", "petespecie", "Tabela de Espécies", "petespecieimprimir", true, 0, 0, 0, 1},
    {"EditarPetHabitacao", "pethabitacao", "Tabela de habitação do animal", "pethabitacaoalterar", true, 0, 0, 1, 0},
    {"EditarPetPelagem", "petpelagem", "Tabela de Pelagem", "petpelagemimprimir", true, 0, 0, 0, 1},
    {"EditarPetSituacao", "petsituacao", "Tabela de situação do atendimento", "petsituacaoexcluir", true, 1, 0, 0, 0},
    {"EditarPetPatologia", "petpatologia", "Tabela de Patologia", "petpatologiaimprimir", true, 0, 0, 0, 0},
    {"EditarPetExame", "petexame", "Tabela de Exames", "petexameincluir", true, 0, 1, 0, 0},
    {"EditarPetRaca", "petraca", "Tabela de Raças", "", true, 0, 0, 0, 1},
    {"EditarPetLaboratorio", "petlaboratorio", "Tabela de Laboratório", "", true, 0, 0, 0, 1},
    {"EditarPetOcorrencia", "petocorrencia", "Tabela de Ocorrência", "petocorrenciaexcluir", false, 1, 0, 0, 0},
    {"EditarDentalConvenio", "convenio", "Convênio / Plano de Saúde", "", true, 1, 1, 1, 0},
    {"EditarDentalConvenioUs", "convenious", "Índice (US) Convênio", "", false, 1, 1, 1, 0},
    {"EditarDentalAnomalia", "anomalia", "Anomalias Dentárias", "", true, 1, 1, 1, 0},
    {"EditarDentalProcedimento", "procede", "Procedimentos Odontológicos", "", true, 1, 1, 1, 0},
    {"EditarEspDente", "espdente", "Especialidade", "", true, 1, 1, 1, 0},
    {"EditarTipoOculos", "tipooculos", "Tabela de Tipo óculos", "oticatipooculosincluir", true, 0, 1, 0, 1},
    {"EditarClinica", "clinica", "Tabela de Clínica", "", true, 0, 0, 0, 1},
    {"EditarTitulo02", "titulo02", "Titulo 02", "", true, 1, 1, 1, 0},
    {"EditarTitulo12", "titulo12", "Titulo 12", "", true, 1, 1, 1, 1},
    {"EditarExtra2", "extra2", "Tabela de ", "", true, 1, 1, 1, 0},
    {"EditarPelTipo", "peltipo", "Tipo de contrato", "peltipoalterar", true, 0, 0, 1, 0},
    {"EditarPelStatus", "pelstatus", "Status de contrato", "pelstatusimprimir", true, 0, 0, 0, 0},
    {"EditarVersao", "versao", "Versão de Sistema - Kelvor", "sitetramulversaoincluir", false, 0, 1, 0, 0},
    {"EditarWebHospedagem", "webhospedagem", "Hospedagem dados Web", "", true, 1, 1, 1, 0},
    {"EditarWebTipo", "webtipo", "Tipo de servidor Web", "webtipoexcluir", true, 0, 1, 1, 0},
    {"EditarDskHalStatus", "dskhalstatus", "Tabela de Status de contrato", "", true, 1, 1, 1, 0},
    {"EditarDskHalTipo", "dskhaltipo", "Tabela de Tipo de contrato", "", true, 1, 1, 1, 0},
    // The equipment follows the rights of the version table.
    {"EditarEqpt", "eqpt", "Cadastro de equipamentos", "sitetramulversaoalterar", false, 0, 0, 1, 0},
    {"EditarEmailPergunta", "emailpergunta", "Perguntas para validação de email", "sitetramulemailperguntaexcluir",
     true, 1, 0, 0, 0},
    {"EditarVideoAula", "videoaula", "Tabela de vídeo aula", "", true, 1, 1, 1, 1},
    {"EditarProjetoTabOrigem", "projetotaborigem", "Origem da etapa do projeto", "tovarinprojetotabelaorigemalterar",
     true, 0, 0, 1, 0},
    {"EditarProjetoTabTipo", "projetotabtipo", "Tipo da etapa do projeto", "tovarinprojetotabelatipoincluir", true, 0,
     1, 0, 0},
    {"EditarPerfilGrupo", "perfilgrupo", "Grupo de Perfil", "tovarinperfilgrupoimprimir", true, 0, 0, 0, 0},
    {"EditarPerfilBancoNome", "perfilbanconome", "Nome dos arquivos", "tovarinperfilbcnomeimprimir", true, 0, 0, 0, 0},
    {"EditarModulosHalvani", "modulos", "Módulos Kelvor Halvani", "sitetramulmodulosincluir", false, 0, 1, 0, 1},
    {"EditarPerfilBancoStr", "perfilbancostr", "Dicionário de dados estrutura", "tovarinperfilbcstrimprimir", true, 0,
     0, 0, 1},
    {"EditarCalimoPerfil", "calimoperfil", "Perfil do Calimo Atividades", "calimoperfilatvexcluir", false, 1, 0, 0, 0},
    // The union's editors; the record ones opened with "M" and no record show no row.
    {"EditarSindicatoBase", "sindicatobase", "Base de Atuação", "sindicatobaseimprimir", true, 0, 0, 0, 1},
    {"EditarSindicatoBeneficio", "sindicatobeneficio", "Beneficios", "sindicatobeneficioexcluir", true, 1, 0, 0, 0},
    {"EditarSindicatoViagem", "sindicatoviagem", "Controle de Combustível", "sindicatoviagemincluir", true, 0, 1, 0, 0},
    {"EditarSindicatoHomologacao", "sindicatohomologacao", "Acompanhamento Homologação",
     "sindicatohomologacaoalterar", true, 0, 0, 1, 0},
    {"EditarSindicatoTriagem", "sindicatotriagem", "Acompanhamento de Triagem", "sindicatotriagemimprimir", true, 0, 0,
     0, 1},
    {"EditarSindicatoDsst", "sindicatodsst", "Acompanhamento de DSST", "sindicatodsstexcluir", true, 1, 0, 0, 0},
    {"EditarSindicatoDocumento", "sindicatodocumento", "Secretária Geral", "sindicatodocumentoimprimir", true, 0, 0,
     0, 1},
    {"EditarSindicatoDespesa", "sindicatodespesa", "Relação de Despesas", "sindicatodespesaincluir", true, 0, 1, 0, 0},
    {"EditarSindicatoProcesso", "sindicatoprocesso", "Acompanhamento de Processo", "sindicatoprocessoalterar", true, 0,
     0, 1, 0},
    {"EditarSindicatoJuridico", "sindicatojuridico", "Acompanhamento Jurídico", "sindicatojuridicoexcluir", true, 1, 0,
     0, 0},
    {"EditarSindicatoLicitacao", "sindicatolicitacao", "Acompanhamento de Licitação", "sindicatolicitacaoimprimir",
     true, 0, 0, 0, 1},
    {"EditarSindicatoComunicacao", "sindicatocomunicacao", "Comunicação", "sindicatocomunicacaoincluir", false, 0, 1,
     0, 0},
    // The workers are only browsed: no right enables a button.
    {"EditarSindicatoTrabalhador", "trabalhador", "Trabalhadores Sindicalizados", "sindicatotrabalhadorincluir", true,
     0, 0, 0, 0},
    {"EditarSindicatoCipa", "sindicatocipa", "Membros da Cipa", "sindicatocipaalterar", true, 0, 0, 1, 0},
};

// Joins the screen fixture, which supplies the scripted windows and the database helper p, with
// one row of kCasos per test, so a failing opener is reported alone and does not stop the others.
class TabRamo : public TabTela, public ::testing::WithParamInterface<CasoRamo> {};

// The modal flag picks the route. A modal opener blocks inside Editar, so the checks run from the
// script queued beforehand; a non-modal one returns with its window still open and is checked
// directly afterwards.
TEST_P(TabRamo, TituloModoEBotoesDoDireito) {
  const CasoRamo& c = GetParam();
  // Has to come before the delete below, which needs the table to exist.
  criaTabelasForaDaPartida();  // the maker's tables among them
  // Emptying the table is what makes the "0 Registro(s)" in the title and the record count of 0
  // hold whatever earlier tests left behind.
  p.executa(QStringLiteral("delete from ") + QString::fromLatin1(c.tabela));
  // An empty direito becomes an empty list, not a list holding one empty key, so such a case runs
  // with no right at all.
  kvtest::DireitosDoLogado() = *c.direito ? QStringList{QString::fromLatin1(c.direito)} : QStringList{};
  // Shared by both routes. It captures by reference, which holds because a modal Editar runs the
  // script before it returns, while c is still in scope.
  auto confere = [&](TTabelasAdmin* t) {
    // The titles carry accents and are read as UTF-8, while keys and table names are plain ASCII.
    // "Tabela de Vacinas" is expected as " Tabela de Vacinas - 0 Registro(s)", and the
    // EditarExtra2 title, which ends in a blank, gives two blanks before the dash.
    EXPECT_EQ(t->windowTitle(), QStringLiteral(" %1 - 0 Registro(s)").arg(QString::fromUtf8(c.titulo)));
    EXPECT_EQ(t->Modal(), c.modal);
    EXPECT_EQ(t->BtExcluir->isEnabled(), c.excluir);
    EXPECT_EQ(t->BtIncluir->isEnabled(), c.incluir);
    EXPECT_EQ(t->BtEditar->isEnabled(), c.alterar);
    EXPECT_EQ(t->BtImprimir->isEnabled(), c.imprimir);
    EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 0);
    // "Limpar" (the symbol picture) only on the dental tables, the procedures aside.
    EXPECT_EQ(t->BtLimpar->isVisible(),
              PintorDaTabela(QString::fromLatin1(c.tabela)) == Pintor::Dental && QLatin1String(c.tabela) != "procede")
        << c.tabela;
  };
  // The script must be queued before Editar is called, because a modal Editar does not return
  // until the window closes. Pressing BtSaida as the last step is what ends it.
  if (c.modal) p.roteiro.janela({naTela(confere), pressiona("BtSaida")});
  auto* t = new TTabelasAdmin();
  t->Editar(QString::fromLatin1(c.abridor), QStringLiteral("M"));
  // Counts the windows the script handled: one for a modal opener, none for a non-modal one. An
  // opener that changed its mode is caught here as well as by the Modal() check.
  EXPECT_EQ(p.roteiro.janelas().size(), c.modal ? 1 : 0);
  if (!c.modal) {
    confere(t);
    t->Close();
  }
}

// The generator makes the opener part of the test name, as in
// Ramos/TabRamo.TituloModoEBotoesDoDireito/EditarPetVacina, so a single case can be picked with a
// filter. GoogleTest refuses repeated names and names with other characters than letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Ramos, TabRamo, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.abridor); });

// The DSST's first rich-text page ("oficio") stands ninth among the pages.
TEST_F(TabTela, OficioDoDsstNaNonaPagina) {
  criaTabelasForaDaPartida();
  p.executa("delete from sindicatodsst");
  kvtest::DireitosDoLogado() = {};
  // Starts at -1, which is also what indexOf returns for a page that is not in the tab widget, so
  // both a script that never ran and a missing page fail the check at the end.
  int posicao = -1;
  p.roteiro.janela({naTela([&posicao](TTabelasAdmin* t) { posicao = t->Pg->indexOf(t->PgWord1); }),
                    pressiona("BtSaida")});
  auto* t = new TTabelasAdmin();
  t->Editar(QStringLiteral("EditarSindicatoDsst"), QStringLiteral("M"));
  // The index counts from zero, so 8 is the ninth page. Hidden tabs keep their index in a
  // QTabWidget and are counted too, so adding or moving any page before this one changes the
  // number.
  EXPECT_EQ(posicao, 8);
}

// "Limpar" on a dental table clears the current row's symbol picture, by the mouse,
// and leaves the other rows' pictures.
TEST_F(TabTela, LimparApagaOSimboloDaLinha) {
  criaTabelasForaDaPartida();
  p.executa("delete from anomalia");
  // Both rows start with a picture that is not null, so the final query can tell the row that was
  // cleared from the one that was left alone.
  p.executa("insert into anomalia (descricao,simbolo) values ('Cárie',x'0102'),('Fratura',x'0304')");
  // No right is needed here: the dental openers enable their editing buttons for a user without
  // keys, as the EditarDentalAnomalia row of kCasos shows.
  kvtest::DireitosDoLogado() = {};
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      // An ASSERT inside a step leaves only that lambda. The script still goes on
                      // to BtSaida, so the modal window closes and the test ends even when this
                      // check fails.
                      ASSERT_TRUE(t->BtLimpar->isVisible());
                      ASSERT_EQ(t->Grid1->DataSet()->RecordCount(), 2);
                      // Makes the current row explicit before the click, since the button acts on
                      // the current row. The final query expects that row to be 'Cárie'.
                      t->Grid1->DataSet()->First();
                      kvtest::clicaPelaTela(t->BtLimpar);
                    }),
                    pressiona("BtSaida")});
  auto* t = new TTabelasAdmin();
  t->Editar(QStringLiteral("EditarDentalAnomalia"), QStringLiteral("M"));
  EXPECT_TRUE(p.roteiro.falhas().isEmpty()) << p.roteiro.falhas().join(u'\n').toStdString();
  // Read back from the database, not from the grid, so the clearing must have been stored.
  // "simbolo is null" gives 1 or 0: "Cárie|1" is the cleared row and "Fratura|0" still has its
  // picture.
  EXPECT_EQ(p.linhas("select concat(descricao,'|',simbolo is null) from anomalia order by descricao"),
            (QStringList{"Cárie|1", "Fratura|0"}));
}

// The extra lists are named by the settings when they open; the table names of
// the trade modules reach their openers, modally.
TEST_F(TabTela, ListasExtrasEAberturaPeloNome) {
  // Built before the assignment below, so that it takes hold of the global while it still has the
  // value from before this test. NomeExtra1 is shared by the whole program, and other tests would
  // otherwise meet "Marcas".
  GuardaGlobal nome1{NomeExtra1};
  NomeExtra1 = QStringLiteral("Marcas");
  limpa({"extra1", "petespecie", "motivo"});
  p.executa("insert into petespecie (descricao) values ('FELINA'),('CANINA')");
  // The one key belongs to petespecie, so the second window must show BtExcluir enabled and
  // BtIncluir disabled. The other two windows check only texts, which do not depend on it.
  kvtest::DireitosDoLogado() = QStringList{QStringLiteral("petespecieexcluir")};
  // The three scripts are used up in the order they are queued, which has to match the order of
  // the three AbreTabelaPeloNome calls below.
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      EXPECT_EQ(t->windowTitle(), " Tabela de Marcas - 0 Registro(s)");
                      // The same setting must reach the filter page's tab, not only the window
                      // title.
                      EXPECT_EQ(t->PgFiltro->tabText(t->PgFiltro->indexOf(t->PgExtra1)), u"Marcas");
                    }),
                    pressiona("BtSaida")});
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      EXPECT_EQ(t->windowTitle(), " Tabela de Espécies - 2 Registro(s)");
                      EXPECT_TRUE(t->Modal());
                      EXPECT_TRUE(t->BtExcluir->isEnabled());
                      EXPECT_FALSE(t->BtIncluir->isEnabled());
                    }),
                    pressiona("BtSaida")});
  p.roteiro.janela({naTela([](TTabelasAdmin* t) { EXPECT_EQ(t->windowTitle(), " Motivo da Consulta - 0 Registro(s)"); }),
                    pressiona("BtSaida")});
  AbreTabelaPeloNome("extra1");
  // Written in capitals on purpose: the name must find its opener whatever its case.
  AbreTabelaPeloNome("PETESPECIE");
  AbreTabelaPeloNome("motivo");
  EXPECT_EQ(p.roteiro.janelas().size(), 3);
  // textos() gathers the messages shown to the user, so an empty list means that none of the three
  // openings complained.
  EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
}

// F3 in the vaccine filter's customer field picks the customer by trade name.
TEST_F(TabTela, F3NoClienteDaVacinaEscolheOCliente) {
  limpa({"petdosevacina"});
  p.executa("delete from cliente where fantasia in ('MARIA','JOSE')");
  // The trade name and the full name differ ('MARIA' against 'MARIA S'), so the text that lands in
  // the field shows which of the two columns was taken.
  p.executa("insert into cliente (id_cliente,fantasia,nome) values (9301,'MARIA','MARIA S'),(9302,'JOSE','JOSE P')");
  // Two windows are nested here. The F3 key of this script opens the customer list, whose own
  // script is queued second and runs to its end, and only then does this one go on to read the
  // field.
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      t->FiltroClick(t);
                      ASSERT_EQ(t->PgFiltro->currentWidget(), t->PgDoseVacina);
                      // The F3 key of the next step goes to the widget that has the focus, so the
                      // customer field must have it first.
                      t->FtClienteVacina->setFocus();
                    }),
                    tecla(Qt::Key_F3), naTela([](TTabelasAdmin* t) {
                      EXPECT_EQ(t->FtClienteVacina->text(), "MARIA");
                      // Leaves the filter panel without running the filter; only the picked name
                      // matters in this test.
                      t->SaidaFiltrarClick(t);
                    }),
                    pressiona("BtSaida")});
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), "Relação de Clientes"); }),
                    digita("MARIA"), tecla(Qt::Key_Return)});
  kvtest::DireitosDoLogado() = QStringList{QStringLiteral("petdosevacinaalterar")};
  (new TTabelasAdmin())->Editar("EditarPetDoseVacina", "M");
  // The table screen and the customer list. A count of 1 would mean that F3 opened nothing.
  EXPECT_EQ(p.roteiro.janelas().size(), 2);
}

// The vaccine-dose filter's dates typed by keys are read as their boxes show
// them: the day's first place left blank is that day and a two-digit year is
// 20yy; a blank inside the day keeps the panel open naming the date.
TEST_F(TabTela, DatasDaDoseDeVacinaLidasComoMostradas) {
  limpa({"petdosevacina", "petanimal"});
  // One planned dose on each of 1, 5 and 6 March, so the number of rows left tells which start
  // date was understood: from the 5th two remain, from the 6th only one.
  p.executa("insert into petdosevacina (id_animal,id_cliente,dataprevista,dataefetivada) values "
            "(81,9301,'2026-03-01',null),(82,9301,'2026-03-05',null),(83,9302,'2026-03-06',null)");
  // Typing "5/03/2026" from position 1 leaves the first place blank and means 5 March, so 2 rows;
  // "060326" from position 0 reads as 6 March 2026, so 1 row; "5/03/2026" from position 0 shows "5
  // /03/2026", with the blank inside the day, and is refused.
  const struct {
    int cursor;
    const char *digita, *mostra;
    int linhas;  // -1: refused
  } casos[] = {{1, "5/03/2026", " 5/03/2026", 2}, {0, "060326", "06/03/26  ", 1}, {0, "5/03/2026", "5 /03/2026", -1}};
  std::vector<Acao> passos;
  // One step per case, all run in the same window. Each step takes its own copy of c, because the
  // steps run later, inside Editar, when this loop is over.
  for (const auto& c : casos)
    passos.push_back(naTela([c](TTabelasAdmin* t) {
      SCOPED_TRACE(c.mostra);
      t->FiltroClick(t);
      ASSERT_EQ(t->PgFiltro->currentWidget(), t->PgDoseVacina);
      t->FtDataInicioVacina->setFocus();
      // The field still holds the date of the previous case. It is cleared before the cursor is
      // placed, since clearing moves the cursor.
      t->FtDataInicioVacina->clear();
      t->FtDataInicioVacina->setCursorPosition(c.cursor);
      QTest::keyClicks(t->FtDataInicioVacina, QLatin1String(c.digita));
      // The mask may show its empty places as underscores; they are turned into blanks so that the
      // table of cases can be written with blanks.
      EXPECT_EQ(t->FtDataInicioVacina->displayText().replace(u'_', u' '), QLatin1String(c.mostra));
      t->SigaFiltrarClick(t);
      if (c.linhas < 0) {
        EXPECT_TRUE(t->PnFiltrar->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), t->FtDataInicioVacina);
        // A refused date leaves the panel open, so this step has to close it itself before the
        // script presses BtSaida.
        t->SaidaFiltrarClick(t);
      } else {
        EXPECT_FALSE(t->PnFiltrar->isVisible());
        EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), c.linhas);
      }
    }));
  passos.push_back(pressiona("BtSaida"));
  p.roteiro.janela(passos);
  kvtest::DireitosDoLogado() = QStringList{QStringLiteral("petdosevacinaalterar")};
  (new TTabelasAdmin())->Editar("EditarPetDoseVacina", "M");
  // Exactly one message: the two accepted dates must not raise any.
  EXPECT_EQ(textos(), QStringList({"Ana a data Inicial está Incorreta, por favor Verifique."}));
}

// The vaccine-dose filter page: the customer typed and "Filtrar" pressed at once
// filters on that customer, leaving the field lists the customer's animals, a
// date that is not one keeps the panel open, and the description goes to the
// listings; the pathology page finds the observation in any case.
TEST_F(TabTela, FiltrosDaDoseDeVacinaEDaPatologia) {
  limpa({"petdosevacina", "petanimal", "petpatologia"});
  p.executa("delete from cliente where fantasia in ('MARIA','JOSE')");
  p.executa("insert into cliente (id_cliente,fantasia) values (9301,'MARIA'),(9302,'JOSE')");
  // MARIA owns two animals and JOSE one, so the length of the animal list shows whose animals were
  // loaded.
  p.executa("insert into petanimal (id_animal,id_cliente,nome,codigo) values (81,9301,'REX','C7'),(82,9301,'MIA','C8'),"
            "(83,9302,'TOBY','C9')");
  // Three of the four doses have no date of application and one has. MARIA has two open doses and
  // the one applied, JOSE a single open one, so each filter below leaves a different set.
  p.executa("insert into petdosevacina (id_animal,id_cliente,dataprevista,dataefetivada) values "
            "(81,9301,'2026-03-01',null),(81,9301,'2026-02-01','2026-02-03'),(82,9301,'2026-03-05',null),"
            "(83,9302,'2026-03-01',null)");
  // Looking for "febre" must find 'com febre alta' and 'FEBRE', and must leave out 'Febril', which
  // shares only the first letters, and 'sem nada'.
  p.executa("insert into petpatologia (codigo,descricao,observacao) values ('1','A','com febre alta'),"
            "('2','B','FEBRE'),('3','C','Febril'),('4','D','sem nada')");
  // Builds a step that opens the panel, lets preenche fill the fields and runs the filter. The
  // function is copied into the step, since the step runs only when the window is open.
  auto filtra = [](std::function<void(TTabelasAdmin*)> preenche) {
    return naTela([preenche](TTabelasAdmin* t) {
      t->FiltroClick(t);
      preenche(t);
      t->SigaFiltrarClick(t);
    });
  };
  p.roteiro.janela(
      {naTela([](TTabelasAdmin* t) {
         // Alt+F is the keyboard way to the filter panel, and it must land on the page of this
         // table.
         int k = 'F';
         t->KeyDown(t, k, ssAlt);
         ASSERT_TRUE(t->PnFiltrar->isVisible());
         EXPECT_EQ(t->PgFiltro->currentWidget(), t->PgDoseVacina);
         // The box comes checked when the panel opens, which is why the first filter below is also
         // limited to doses not yet applied though the test never ticks it.
         EXPECT_TRUE(t->FtNaoVacinado->isChecked());
         // Leaving the customer field lists the animals, the first selected.
         t->FtClienteVacina->setFocus();
         t->FtClienteVacina->setText("MARIA");
         // Setting the text does not by itself leave the field. Moving the focus to another widget
         // triggers the exit, which looks the customer up and fills the list.
         t->FtChipAnimalVacina->setFocus();
         ASSERT_EQ(t->FtAnimalVacina->count(), 2);
         EXPECT_EQ(t->FtAnimalVacina->currentRow(), 0);
         // Compared as sets because the order of the animals is not part of what is checked.
         EXPECT_EQ(QSet<QString>({t->FtAnimalVacina->item(0)->text(), t->FtAnimalVacina->item(1)->text()}),
                   QSet<QString>({"REX", "MIA"}));
         // Empties the animal list, so that MARIA's selected animal does not also narrow the next
         // filter.
         t->LbAnimalClick();
         EXPECT_EQ(t->FtAnimalVacina->count(), 0);
         // Another customer typed and the filter run without leaving the field.
         t->FtClienteVacina->setText("JOSE");
         // No focus change follows the new text, so the filter itself has to turn the name into
         // the customer. JOSE has id 9302 and one open dose, that of animal 83; a filter still on
         // MARIA would give two rows.
         t->SigaFiltrarClick(t);
         EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 1);
         EXPECT_EQ(t->Grid1->DataSet()->FieldByName("id_animal")->AsString(), "83");
         // Once filtered, the screen has another title than the opener's "Vacinação de animais".
         EXPECT_EQ(t->windowTitle(), " Dose de vacina por animal - 1 Registro(s)");
         // The description is a chain of parts, each followed by a blank, so the one at the end
         // belongs to the expected text.
         EXPECT_EQ(t->SubtituloFiltro, "(Cliente=JOSE) (nao vacinados) ");
       }),
       filtra([](TTabelasAdmin* t) {
         t->FtClienteVacina->clear();
         // Unchecked, the box selects the applied doses, not all of them: with no customer set,
         // one row out of four remains.
         t->FtNaoVacinado->setChecked(false);
       }),
       naTela([](TTabelasAdmin* t) {
         EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 1);
         EXPECT_EQ(t->SubtituloFiltro, "(vacinados) ");
       }),
       filtra([](TTabelasAdmin* t) { t->FtDataInicioVacina->SetText("32/01/2026"); }),
       naTela([](TTabelasAdmin* t) {
         EXPECT_TRUE(t->PnFiltrar->isVisible());
         EXPECT_EQ(QApplication::focusWidget(), t->FtDataInicioVacina);
         // The refused date is removed before leaving the panel, so that the next step starts from
         // an empty field.
         t->FtDataInicioVacina->clear();
         t->SaidaFiltrarClick(t);
       }),
       // A blank inside the day typed by keys is no date either.
       filtra([](TTabelasAdmin* t) { digitaDataNoCampo(t->FtDataInicioVacina, 0, "5|012026"); }),
       naTela([](TTabelasAdmin* t) {
         EXPECT_TRUE(t->PnFiltrar->isVisible());
         EXPECT_EQ(QApplication::focusWidget(), t->FtDataInicioVacina);
         t->FtDataInicioVacina->clear();
         t->SaidaFiltrarClick(t);
       }),
       pressiona("BtSaida")});
  // Runs in the second window, opened after the first one closes. Its last filter carries a quote,
  // "x'y", which must be searched for as plain text: the result is an empty grid and no error
  // message.
  p.roteiro.janela({naTela([](TTabelasAdmin* t) { EXPECT_TRUE(t->BtFiltro->isEnabled()); }),
                    filtra([](TTabelasAdmin* t) { t->FtPatologiaObservacao->setText("febre"); }),
                    naTela([](TTabelasAdmin* t) {
                      EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 2);
                      EXPECT_EQ(t->windowTitle(), " Tabela de patologia - 2 Registro(s)");
                    }),
                    filtra([](TTabelasAdmin* t) { t->FtPatologiaObservacao->setText("x'y"); }),
                    naTela([](TTabelasAdmin* t) { EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 0); }),
                    pressiona("BtSaida")});
  kvtest::DireitosDoLogado() = QStringList{QStringLiteral("petdosevacinaalterar")};
  (new TTabelasAdmin())->Editar("EditarPetDoseVacina", "M");
  (new TTabelasAdmin())->Editar("EditarPetPatologia", "M");
  EXPECT_EQ(p.roteiro.janelas().size(), 2);
  // One message for day 32 and one for the blank inside the day. The pathology filters, the one
  // with the quote included, add none.
  EXPECT_EQ(textos(), QStringList({"Ana a data Inicial está Incorreta, por favor Verifique.",
                                    "Ana a data Inicial está Incorreta, por favor Verifique."}));
}

// The SPED registers: titled by their code, each right key enabling its button
// only, E520 and E530 by the code with their own columns and print right.
TEST_F(TabTela, RegistrosDoSped) {
  criaTabelasForaDaPartida();
  p.executa("delete from spedE520_E530");
  p.executa("insert into spedE520_E530 (empresa,registro) values ('LOJA','E520'),('LOJA','E530'),('LOJA','')");
  struct Caso {
    const char *abridor, *direito, *titulo;
    // The object name of the only button that may be enabled with the case's key.
    const char* botao;
    const char* coluna;  // a column the register shows
  };
  // The titles are whole here, with the leading blank and the count. The two E registers read the
  // shared table filled above, and each lists two of its three rows.
  const Caso casos[] = {
      {"EditarSpedF100", "spedf100alterar", " Registro F100 - 0 Registro(s)", "BtEditar", "dt_oper"},
      {"EditarSpedF600", "spedf600excluir", " Registro F600 - 0 Registro(s)", "BtExcluir", "dt_ret"},
      {"EditarSpedF800", "spedf800incluir", " Registro F800 - 0 Registro(s)", "BtIncluir", "dt_even"},
      {"EditarSped1", "sped1alterar", " Registro 1 - 0 Registro(s)", "BtEditar", "mesano"},
      {"EditarSpedF1200", "sped1200incluir", " Registro 1200 - 0 Registro(s)", "BtIncluir",
       "SLD_CRED_FIM"},
      {"EditarSpedF1210", "sped1210excluir", " Registro 1210 - 0 Registro(s)", "BtExcluir",
       "VL_CRED_UTIL"},
      {"E520", "spedE520imprimir", " Registro E520 - 2 Registro(s)", "BtImprimir", "VL_SD_IPI"},
      {"E530", "spede530alterar", " Registro E530 - 2 Registro(s)", "BtEditar", "DESCR_AJ"},
  };
  for (const Caso& c : casos) {
    // The key is held in lower case, so "spedE520imprimir" from the table of cases becomes
    // "spede520imprimir".
    kvtest::DireitosDoLogado() = QStringList{QString::fromLatin1(c.direito).toLower()};
    auto confere = [c](TTabelasAdmin* t) {
      EXPECT_EQ(t->windowTitle(), c.titulo);
      // The casts give the buttons one common type, which a braced list in a range loop needs.
      // Every button is compared with the expected name, so an extra enabled button fails as
      // surely as a missing one.
      for (QWidget* b : {static_cast<QWidget*>(t->BtExcluir), static_cast<QWidget*>(t->BtIncluir),
                         static_cast<QWidget*>(t->BtEditar), static_cast<QWidget*>(t->BtImprimir)})
        EXPECT_EQ(b->isEnabled(), b->objectName() == c.botao) << c.abridor << " " << b->objectName().toStdString();
      // FindField returns null for a column the dataset lacks, so this tells one register's
      // columns from another's.
      EXPECT_NE(t->Grid1->DataSet()->FindField(c.coluna), nullptr) << c.abridor;
    };
    auto* t = new TTabelasAdmin();
    const QString nome = QString::fromLatin1(c.abridor);
    if (nome.startsWith(u"Editar")) {
      // Only EditarSpedF1200 and EditarSpedF1210 contain "12". These two open modally and need a
      // script queued first; the other Editar names return at once and are checked directly.
      if (nome.contains(u"12")) {
        p.roteiro.janela({naTela(confere), pressiona("BtSaida")});
        t->Editar(nome);
      } else {
        t->Editar(nome);
        EXPECT_FALSE(t->Modal());
        confere(t);
        t->Close();
      }
    } else {
      p.roteiro.janela({naTela(confere), pressiona("BtSaida")});
      // The E registers are opened through their own method, which takes the register's code
      // instead of an opener's name.
      t->EditarSpedE520_E530(nome);
    }
  }
  // The modal openings: 1200, 1210, E520 and E530. The other four cases use no script.
  EXPECT_EQ(p.roteiro.janelas().size(), 4);
  EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
}

// Two registers share each SPED table and each screen lists its own: a row added
// on a register's screen is stored as of that register, and is still listed there
// once saved (with no register it would show on neither screen).
TEST_F(TabTela, RegistroNovoDoSpedFicaNoSeuRegistro) {
  criaTabelasForaDaPartida();
  limpa({"spedE520_E530", "sped1200_1210"});
  // The order counts: the two registers of a table follow each other and the table is not emptied
  // between them, so the second one is added beside the first.
  const struct {
    const char *codigo, *direito, *tabela;
  } casos[] = {{"1200", "sped1200incluir", "sped1200_1210"},
               {"1210", "sped1210incluir", "sped1200_1210"},
               {"E520", "spede520incluir", "spedE520_E530"},
               {"E530", "spede530incluir", "spedE520_E530"}};
  for (const auto& c : casos) {
    const QString codigo = QString::fromLatin1(c.codigo);
    kvtest::DireitosDoLogado() = QStringList{QString::fromLatin1(c.direito)};
    // Only empresa is filled in. The register is left to the screen, since that is what the test
    // is about.
    p.roteiro.janela({pressiona("BtIncluir"), naTela([](TTabelasAdmin* t) {
                        t->Grid1->DataSet()->FieldByName("empresa")->SetAsString("LOJA");
                      }),
                      pressiona("BtGravar"), naTela([codigo](TTabelasAdmin* t) {
                        TDataSet* d = t->Grid1->DataSet();
                        // Back in browse state means that BtGravar really stored the row and did
                        // not leave it being edited.
                        EXPECT_EQ(d->State(), dsBrowse) << codigo.toStdString();
                        // Stays 1 for the second register of a table too, although the table then
                        // holds two rows: the other register's row must not be listed.
                        EXPECT_EQ(d->RecordCount(), 1) << codigo.toStdString();
                        EXPECT_EQ(d->FieldByName("registro")->AsString(), codigo);
                      }),
                      pressiona("BtSaida")});
    auto* t = new TTabelasAdmin();
    if (codigo.startsWith(u'E')) t->EditarSpedE520_E530(codigo);
    else t->Editar(QStringLiteral("EditarSpedF") + codigo);
    // Lists the registers stored so far in the order they were added; one stored as null would
    // show as '-'. After 1210 the result is "1200,1210", and after E520, the first of its table,
    // just "E520".
    EXPECT_EQ(valor(QStringLiteral("select group_concat(coalesce(registro,'-') order by recno) from ") +
                    QString::fromLatin1(c.tabela) + QStringLiteral(" where empresa='LOJA'")),
              codigo.startsWith(u"121")   ? QStringLiteral("1200,1210")
              : codigo.startsWith(u"E53") ? QStringLiteral("E520,E530")
                                          : codigo);
  }
  EXPECT_EQ(p.roteiro.janelas().size(), 4);
  EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
}

}  // namespace
}  // namespace kvtest
