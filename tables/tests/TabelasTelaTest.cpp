// The lookup-table screen driven through the dialog script: the openers of the
// general tables, the editing commands and keys, and the opening by table name.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QUrl>

#include "common/gui/F3Sql.h"
#include "tests/support/KvAjudaCliqueTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvTelasReaisTeste.h"
#include "tests/support/KvCapturaTeste.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/KvPerfilBase.h"
#include "tables/gui/Tabelas.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tables/tests/TabelasTelaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;
using Acao = RoteiroDialogos::Acao;

// ---- Openers

struct CasoAbridor {
  // Shown as the test's suffix through the name generator of the instantiation, so it has to be
  // unique in the list and made of letters, digits or underscores, as googletest requires.
  const char* nome;
  std::function<void(TTabelasAdmin*)> abre;
  QStringList preparo;  // rows of the table (the table emptied first)
  // Joined straight into the "delete from" statement, so it is the database name of the table and
  // not the caption on the screen.
  const char* tabela;
  // The bare caption: the test itself adds the leading space and the " - N Registro(s)" ending.
  const char* titulo;
  // The rows the screen should list, which may be fewer than preparo inserts: the accounts case
  // inserts two and expects one.
  int registros;
  QStringList direitos;  // the user's rights
  // Expected enabled state of the delete, insert, edit and print buttons, in that order. The save
  // button has no flag because it is expected enabled whatever the rights.
  bool excluir, incluir, alterar, imprimir;
  // False for an opener that returns with its window still on the screen. It comes last with a
  // default so that the modal cases can leave it out.
  bool modal = true;
};

// Adds the parameter to the plain fixture by inheritance, so TabTela itself stays usable with
// TEST_F.
class TabAbridor : public TabTela, public ::testing::WithParamInterface<CasoAbridor> {};

// Empties and fills the table, sets the rights, opens the screen and compares title, buttons and
// row count. A modal screen is checked from inside the dialog script, a non-modal one after the
// opener has returned.
TEST_P(TabAbridor, AbreComTituloContagemEBotoesDosDireitos) {
  const CasoAbridor& c = GetParam();
  p.executa(QStringLiteral("delete from ") + c.tabela);
  for (const QString& sql : c.preparo) p.executa(sql);
  kvtest::DireitosDoLogado() = c.direitos;
  // Shared by both ways of opening. Capturing by reference is enough, since it runs either during
  // the opener call or right after it, while the parameter is still alive.
  auto confere = [&](TTabelasAdmin* t) {
    // For the payment forms case this gives " Forma de Pagamento - 2 Registro(s)", with the
    // leading space as part of the title.
    EXPECT_EQ(t->windowTitle(), QStringLiteral(" %1 - %2 Registro(s)").arg(c.titulo).arg(c.registros));
    EXPECT_EQ(t->Modal(), c.modal);
    EXPECT_EQ(t->BtExcluir->isEnabled(), c.excluir);
    EXPECT_EQ(t->BtIncluir->isEnabled(), c.incluir);
    EXPECT_EQ(t->BtEditar->isEnabled(), c.alterar);
    EXPECT_EQ(t->BtImprimir->isEnabled(), c.imprimir);
    EXPECT_TRUE(t->BtGravar->isEnabled());
    EXPECT_TRUE(t->Grid1->isVisible());
    EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), c.registros);
  };
  // The script has to be queued before the opener is called: a modal opener gives control back
  // when its window closes, so the checks and the press on the exit button must happen inside that
  // call.
  if (c.modal) p.roteiro.janela({naTela(confere), pressiona("BtSaida")});
  auto* t = new TTabelasAdmin();
  c.abre(t);
  // The script keeps count of the windows it handled: one for a modal screen, none for a non-modal
  // one. A screen that opened the wrong way fails here as well as in the Modal() check.
  EXPECT_EQ(p.roteiro.janelas().size(), c.modal ? 1 : 0);
  // Here the screen is still up, so the test checks and closes it itself. In the modal branch the
  // pointer is not touched again once the opener has returned.
  if (!c.modal) {
    confere(t);
    t->Close();
  }
}

// The rights differ from case to case so that the buttons are seen both on and off. The payment
// forms grant delete and edit and expect true, false, true, false; the cities grant nothing and
// still expect the three editing buttons enabled, with only printing off.
INSTANTIATE_TEST_SUITE_P(
    Gerais, TabAbridor,
    ::testing::Values(CasoAbridor{"FormasDePagamento",
                                  [](TTabelasAdmin* t) { t->EditarFormaPag("M"); },
                                  {"insert into formapag (descricao) values ('DINHEIRO'),('CHEQUE')"},
                                  "formapag",
                                  "Forma de Pagamento",
                                  2,
                                  {"cprexcluirfpagamento", "cpralterarfpagamento"},
                                  true,
                                  false,
                                  true,
                                  false},
                      CasoAbridor{"Setores",
                                  [](TTabelasAdmin* t) { t->EditarSetor("M"); },
                                  {"insert into setor (descricao) values ('ADM')"},
                                  "setor",
                                  "Tabela de Setor",
                                  1,
                                  {"orvantaorganizersetorincluir", "orvantaorganizersetorimprimir"},
                                  false,
                                  true,
                                  false,
                                  true},
                      CasoAbridor{"Cidades",
                                  [](TTabelasAdmin* t) { t->EditarCidade(); },
                                  {"insert into cidade (cidade) values ('RECIFE'),('OLINDA'),('NATAL')"},
                                  "cidade",
                                  "Tabela de cidades",
                                  3,
                                  {},
                                  true,
                                  true,
                                  true,
                                  false},
                      CasoAbridor{"Bancos",
                                  [](TTabelasAdmin* t) { t->EditarBanco(); },
                                  {"insert into banco (descricao) values ('BANCO A')"},
                                  "banco",
                                  "Tabela de bancos",
                                  1,
                                  {"cprexcluirbanco", "cprincluirbanco", "cpralterarbanco", "cprimprimirbanco"},
                                  true,
                                  true,
                                  true,
                                  true},
                      // Only the active accounts are listed.
                      CasoAbridor{"Contas",
                                  [](TTabelasAdmin* t) { t->EditarConta(); },
                                  {"insert into conta (clienteconta,ativa) values ('CAIXA','S'),('VELHA','N')"},
                                  "conta",
                                  "Conta Corrente",
                                  1,
                                  {"cpralterarconta"},
                                  false,
                                  false,
                                  true,
                                  false,
                                  false},
                      CasoAbridor{"Unidades",
                                  [](TTabelasAdmin* t) { t->EditarUnidade("M"); },
                                  {"insert into unidade (descricao) values ('UN'),('CX')"},
                                  "unidade",
                                  "Unidade de Estoque",
                                  2,
                                  {"excluirunidade", "imprimirunidade"},
                                  true,
                                  false,
                                  false,
                                  true}),
    [](const auto& i) { return std::string(i.param.nome); });

// The same sector opener that is modal when given "M" in the cases above. Without that mode it
// returns at once, so the test reads the window directly and has to close it.
TEST_F(TabTela, SemModoAbreNaoModalEMaximizada) {
  limpa({"setor"});
  auto* t = new TTabelasAdmin();
  t->EditarSetor("");
  EXPECT_TRUE(t->isVisible());
  EXPECT_FALSE(t->Modal());
  EXPECT_EQ(t->windowTitle(), " Tabela de Setor - 0 Registro(s)");
  EXPECT_EQ(t->WindowState(), wsMaximized);
  t->Close();
}

TEST_F(TabTela, JanelaMaxAbreMaximizada) {
  limpa({"indica"});
  auto* t = new TTabelasAdmin();
  t->EditarIndica("");
  // The opener leaves its window mode in this field; the next check makes sure that the mode
  // really reached the window.
  EXPECT_EQ(t->ModoJanela, "max");
  EXPECT_EQ(t->WindowState(), wsMaximized);
  t->Close();
}

// ---- Editing commands and keys

class TabEdicao : public TabTela {
protected:
  // Starts each editing test from the same two banks and with the rights to delete, insert and
  // edit. A test that needs other rights replaces the list before calling abre.
  void SetUp() override {
    TabTela::SetUp();
    limpa({"banco"});
    p.executa("insert into banco (descricao) values ('BANCO A'),('BANCO B')");
    kvtest::DireitosDoLogado() = QStringList({"cprexcluirbanco", "cprincluirbanco", "cpralterarbanco"});
  }
  // Reads the table rather than the grid, so it proves what was really written. The order by
  // description makes the result independent of the order in which rows were inserted.
  QStringList bancos() const { return linhas("select descricao from banco order by descricao"); }
  // Appends the press on the exit button, queues the steps and opens the modal bank screen. The
  // call returns after the window has closed, so whatever follows it in a test sees the final
  // state of the table.
  void abre(std::vector<Acao> acoes) {
    acoes.push_back(pressiona("BtSaida"));
    p.roteiro.janela(std::move(acoes));
    (new TTabelasAdmin())->EditarBanco();
  }
  static TDataSet* dados(TTabelasAdmin* t) { return t->Grid1->DataSet(); }
};

TEST_F(TabEdicao, IncluiEGravaPeloBotao) {
  // The steps run in the order given: the description can be set because the press on Incluir has
  // already put the dataset in insert state, and it must be set before Gravar is pressed.
  abre({pressiona("BtIncluir"), naTela([](TTabelasAdmin* t) {
          EXPECT_EQ(dados(t)->State(), dsInsert);
          EXPECT_EQ(t->TextoStatus(0), "Inclusão");
          dados(t)->FieldByName("descricao")->SetAsString("BANCO C");
        }),
        pressiona("BtGravar"), naTela([](TTabelasAdmin* t) {
          EXPECT_EQ(dados(t)->State(), dsBrowse);
          // After the save the dataset still stands on the new bank instead of jumping back to the
          // first row.
          EXPECT_EQ(dados(t)->FieldByName("descricao")->AsString(), "BANCO C");
          EXPECT_EQ(t->TextoStatus(0), "Gravado");
        })});
  EXPECT_EQ(bancos(), QStringList({"BANCO A", "BANCO B", "BANCO C"}));
}

// The title counts the rows again after every save and delete.
TEST_F(TabEdicao, TituloRecontaAposGravarEExcluir) {
  // The count in the title is followed through 2, 3 and back to 2. The title is printed on failure
  // because endsWith alone would report just true or false.
  abre({naTela([](TTabelasAdmin* t) { EXPECT_TRUE(t->windowTitle().endsWith(" - 2 Registro(s)")) << t->windowTitle().toStdString(); }),
        pressiona("BtIncluir"), naTela([](TTabelasAdmin* t) { dados(t)->FieldByName("descricao")->SetAsString("BANCO C"); }),
        pressiona("BtGravar"),
        naTela([](TTabelasAdmin* t) { EXPECT_TRUE(t->windowTitle().endsWith(" - 3 Registro(s)")) << t->windowTitle().toStdString(); }),
        pressiona("BtExcluir"), naTela([](TTabelasAdmin* t) {
          // Compares the dataset with the title at the same moment, so a title that lags behind
          // the rows is told apart from a delete that did not happen.
          EXPECT_EQ(dados(t)->RecordCount(), 2);
          EXPECT_TRUE(t->windowTitle().endsWith(" - 2 Registro(s)")) << t->windowTitle().toStdString();
        })});
  EXPECT_EQ(bancos().size(), 2);
}

TEST_F(TabEdicao, AlteraECancelaOuGravaComAltS) {
  // Two edits of the same row: the first goes through the button and is undone with Cancelar, the
  // second starts on the dataset and is saved with the key.
  abre({pressiona("BtEditar"), naTela([](TTabelasAdmin* t) {
          EXPECT_EQ(dados(t)->State(), dsEdit);
          dados(t)->FieldByName("descricao")->SetAsString("BANCO X");
        }),
        pressiona("BtCancelar"), naTela([](TTabelasAdmin* t) {
          EXPECT_EQ(dados(t)->State(), dsBrowse);
          // The first row in the grid is BANCO A, and cancelling has to bring back its stored
          // text, so "BANCO X" must not survive.
          EXPECT_EQ(dados(t)->FieldByName("descricao")->AsString(), "BANCO A");
          dados(t)->Edit();
          dados(t)->FieldByName("descricao")->SetAsString("BANCO Z");
        }),
        naTela([](TTabelasAdmin* t) {
          // KeyDown takes the key by reference. A handled key comes back as 0, which keeps it from
          // being processed again as ordinary typing.
          int tecla = 'S';
          t->KeyDown(t, tecla, ssAlt);
          EXPECT_EQ(tecla, 0);
        })});
  // BANCO A became BANCO Z, which sorts after BANCO B. A saved "BANCO X" would show that the
  // cancel had not worked.
  EXPECT_EQ(bancos(), QStringList({"BANCO B", "BANCO Z"}));
}

TEST_F(TabEdicao, EnterNaUltimaColunaGravaESegueNaSegunda) {
  abre({naTela([](TTabelasAdmin* t) {
          t->Grid1->setFocus();
          // The last visible column by position: with code and description showing, 2 - 1 = 1.
          // Enter is meant to save only from this column, so the cell has to be selected before
          // the key is sent.
          const int ultima = t->Grid1->ColunasVisiveis().size() - 1;
          // Inside a lambda an ASSERT leaves the lambda and not the test, so the later steps of
          // the script still run after a failure here.
          ASSERT_GE(ultima, 1);  // banks show code and description
          t->Grid1->SetSelectedIndex(ultima);
          dados(t)->Edit();
          dados(t)->FieldByName("descricao")->SetAsString("BANCO Y");
        }),
        tecla(Qt::Key_Return), naTela([](TTabelasAdmin* t) {
          EXPECT_EQ(dados(t)->State(), dsBrowse);
          // Positions start at 0, so 1 is the second column: the cursor does not go back to the
          // code.
          EXPECT_EQ(t->Grid1->SelectedIndex(), 1);
        })});
  EXPECT_EQ(bancos(), QStringList({"BANCO B", "BANCO Y"}));
}

TEST_F(TabEdicao, SetaParaCimaDescartaAInclusao) {
  // The description is filled in first, so the test shows that Up drops a record that already
  // holds data and not just an untouched one. The grid gets the focus because the key is meant for
  // it.
  abre({pressiona("BtIncluir"), naTela([](TTabelasAdmin* t) {
          dados(t)->FieldByName("descricao")->SetAsString("BANCO C");
          t->Grid1->setFocus();
        }),
        tecla(Qt::Key_Up), naTela([](TTabelasAdmin* t) {
          EXPECT_EQ(dados(t)->State(), dsBrowse);
          EXPECT_EQ(dados(t)->RecordCount(), 2);
        })});
  // The table is checked too, since a record could have been saved on the way out and the dataset
  // would still be in browse state.
  EXPECT_EQ(bancos().size(), 2);
}

TEST_F(TabEdicao, InsertSemDireitoNaoInclui) {
  // Replaces the rights given by SetUp: editing stays allowed, so it is the missing insert right
  // that keeps the Insert key from starting a record.
  kvtest::DireitosDoLogado() = QStringList({"cpralterarbanco"});
  abre(
      {foca("Grid1"), tecla(Qt::Key_Insert), naTela([](TTabelasAdmin* t) { EXPECT_EQ(dados(t)->State(), dsBrowse); })});
  // The key is ignored silently: the user gets no message about the missing right.
  EXPECT_TRUE(textos().isEmpty());
}

// Once the grid has the focus, moving past its last row starts no record, even
// for a user who may include: rows are added through "Incluir" or Insert. An empty table
// still takes its first row from the grid.
TEST_F(TabEdicao, GradeComFocoSoIncluiATabelaVazia) {
  // Last puts the cursor on the final row, so Down has nowhere to go and would be the moment for a
  // grid to append a record. The Insert key in the same window then shows that this user may
  // include.
  abre({foca("Grid1"), naTela([](TTabelasAdmin* t) { dados(t)->Last(); }), tecla(Qt::Key_Down),
        naTela([](TTabelasAdmin* t) {
          EXPECT_EQ(dados(t)->State(), dsBrowse);
          EXPECT_EQ(dados(t)->RecordCount(), 2);
        }),
        tecla(Qt::Key_Insert), naTela([](TTabelasAdmin* t) {
          EXPECT_EQ(dados(t)->State(), dsInsert);
          // Drops the record just started, so that closing the screen meets no pending insert and
          // the table keeps its two banks.
          dados(t)->Cancel();
        })});
  EXPECT_EQ(bancos().size(), 2);
  // The second half opens a new window on the emptied table. It has to wait for the first abre to
  // return, as both work on the same rows.
  limpa({"banco"});
  abre({foca("Grid1"), tecla(Qt::Key_Down), naTela([](TTabelasAdmin* t) { EXPECT_EQ(dados(t)->State(), dsInsert); })});
}

TEST_F(TabEdicao, RefreshMostraLinhasNovas) {
  // The row is written behind the screen's back while the window is open, so the dataset cannot
  // know of it until the refresh button reads the table again: 2 rows before, 3 after.
  abre({naTela([this](TTabelasAdmin*) { p.executa("insert into banco (descricao) values ('BANCO C')"); }),
        pressiona("BtRefresh"), naTela([](TTabelasAdmin* t) { EXPECT_EQ(dados(t)->RecordCount(), 3); })});
}

struct CasoExcluir {
  const char* nome;
  // Copied into confirmaexclusao, the switch that decides whether the user is asked before a
  // delete.
  bool confirma;
  const char* resposta;  // scripted answer to the question; empty: none asked
  // Whether the row should be gone afterwards: the fixture's two banks become one, or stay two.
  bool exclui;
};

class TabExcluir : public TabEdicao, public ::testing::WithParamInterface<CasoExcluir> {};

TEST_P(TabExcluir, ExcluiComOuSemPergunta) {
  const CasoExcluir& c = GetParam();
  confirmaexclusao = c.confirma;
  // Looks at the first character, so an empty text queues no answer. An answer is queued only
  // where a question is expected.
  if (*c.resposta) p.roteiro.responde(c.resposta);
  // The delete is driven by Alt+E given straight to the key handler, not by the button, and acts
  // on the row the screen opens on.
  abre({naTela([](TTabelasAdmin* t) {
    int tecla = 'E';
    t->KeyDown(t, tecla, ssAlt);
  })});
  EXPECT_EQ(bancos().size(), c.exclui ? 1 : 2);
  // The exact list of messages is compared: one question starting with the user's name when
  // confirmation is on, and nothing at all when it is off.
  EXPECT_EQ(textos(), c.confirma ? QStringList({"Ana, deseja excluir este registro ?"}) : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Casos, TabExcluir,
                         ::testing::Values(CasoExcluir{"SemConfirmacao", false, "", true},
                                           CasoExcluir{"ConfirmaSim", true, "SIM", true},
                                           CasoExcluir{"ConfirmaNao", true, "NAO", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(TabTela, PontoViraVirgulaNaColunaDecimal) {
  limpa({"dolar"});
  p.executa("insert into dolar (data,valor) values ('2026-01-02',5)");
  kvtest::DireitosDoLogado() = QStringList({"dolaralterar"});
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      t->Grid1->setFocus();
                      // The column is looked up by field name, so the test does not depend on the
                      // order of the grid. The result is checked before use because it goes on as
                      // a position.
                      const int coluna = IndiceColunaGrade(t->Grid1, "valor");
                      ASSERT_GE(coluna, 0);
                      t->Grid1->SetSelectedIndex(coluna);
                    }),
                    digita("1.5"), tecla(Qt::Key_Tab), pressiona("BtGravar"), pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarDolar("M");
  // concat turns the number into text, which shows the column's four decimals: typing 1.5 must
  // give 1.5000. A point that was dropped would have given 15.0000 instead.
  EXPECT_EQ(valor("select concat(valor) from dolar"), "1.5000");
}

// Salvar saves the text still open in the cell, whole, as the user sees it.
TEST_F(TabTela, SalvarLevaOQueEstaDigitadoNaCelula) {
  limpa({"atividad"});
  kvtest::DireitosDoLogado() = QStringList({"clienteincluiratividadetipocli", "clientealteraratividadetipocli"});
  // No Tab or Enter comes between the typing and the press on BtGravar, so at that moment the text
  // is still in the cell's editor and the save has to collect it first.
  p.roteiro.janela({pressiona("BtIncluir"), naTela([](TTabelasAdmin* t) {
                      t->Grid1->setFocus();
                      const int coluna = IndiceColunaGrade(t->Grid1, "atividade");
                      ASSERT_GE(coluna, 0);
                      t->Grid1->SetSelectedIndex(coluna);
                    }),
                    digita("COMERCIO VAREJISTA"), pressiona("BtGravar"), naTela([](TTabelasAdmin* t) {
                      EXPECT_EQ(t->Grid1->DataSet()->State(), dsBrowse);
                    }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarAtividad();
  // The text typed in capitals is stored with capital initials only. group_concat joins all rows
  // into one text, so a second or a cut-off record would show up here as well.
  EXPECT_EQ(valor("select group_concat(atividade) from atividad"), "Comercio Varejista");
  EXPECT_EQ(textos(), QStringList());
}

// The accounts' complementary page holds some thirty fields in four rows: no
// row may widen the window past the screen, and a shortened caption keeps its
// whole text as a tooltip.
TEST_F(TabTela, PaginaComplementarDaContaCabeNaTela) {
  limpa({"conta"});
  p.executa("insert into conta (id_contacorrente,clienteconta,ativa,tipo) values (1,'CAIXA','S','C')");
  auto* t = new TTabelasAdmin();
  t->EditarConta();
  ASSERT_TRUE(t->isVisible());
  // Lets pending layout and paint events finish, since the sizes and positions read below are not
  // final before that.
  QApplication::processEvents();
  EXPECT_LE(t->width(), Screen->Width());
  QStringList dicas;
  for (QLabel* l : t->PgComplemento->findChildren<QLabel*>()) {
    // Labels on hidden pages or of unused fields have no meaningful place in the window, so they
    // are left out of the check.
    if (!l->isVisible()) continue;
    // Maps the label's right edge into window coordinates. A label 80 wide that starts at x = 700
    // ends at 780, which must not exceed the window's width.
    EXPECT_LE(l->mapTo(t, QPoint(l->width(), 0)).x(), t->width()) << l->toolTip().toStdString();
    if (!l->toolTip().isEmpty()) dicas << l->toolTip();
  }
  // Looks for one caption known to be too long for its place, so the test cannot pass just because
  // no tooltip was set.
  EXPECT_TRUE(dicas.contains("Cód Cedente+Cód Cart+Cód Prod+Var Carteira")) << dicas.join('|').toStdString();
  t->Close();
}

// The current accounts' register with one account, open on its complementary page.
class TabConta : public TabTela {
protected:
  // Leaves one account in the table and opens the register non-modally, so the returned screen is
  // live and can be driven with real key events. The caller has to close it.
  TTabelasAdmin* abreContaComUmaLinha() {
    limpa({"conta"});
    p.executa("insert into conta (id_contacorrente,clienteconta,ativa,tipo,nomecedente) values "
              "(1,'CAIXA','S','C','Loja Ltda')");
    kvtest::DireitosDoLogado() = QStringList({"cpralterarconta"});
    auto* t = new TTabelasAdmin();
    t->EditarConta();
    return t;
  }
};

// Enter in a complementary edit moves to the next one, as Tab does: the screen
// keeps Enter for its grids, never for the edits.
TEST_F(TabConta, EnterNaPaginaComplementarSegueParaOProximoCampo) {
  TTabelasAdmin* t = abreContaComUmaLinha();
  ASSERT_TRUE(t->isVisible());
  kvtest::captura(t, QStringLiteral("conta_corrente"));
  // Makes sure the first edit is the one the account's layout gives; if the page were bound
  // differently, the focus steps below would prove nothing.
  ASSERT_EQ(t->Db0->DataField(), "nomecedente");
  ASSERT_TRUE(t->Db1->isVisible());
  t->Db0->setFocus();
  ASSERT_TRUE(t->Db0->hasFocus());
  // The main Enter key here and the keypad's Enter further down are two different Qt key codes,
  // and both have to move the focus on.
  QTest::keyClick(t->Db0, Qt::Key_Return);
  // focusWidget may be null, so the failure message checks it before reading the name of the
  // widget that took the focus instead.
  EXPECT_TRUE(t->Db1->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                   : std::string("none"));
  QTest::keyClick(t->Db1, Qt::Key_Enter);
  EXPECT_TRUE(t->Db2->hasFocus());
  // Enter must not fall through to a default action that closes the screen.
  EXPECT_TRUE(t->isVisible());
  t->Close();
}

// The focus colours of the screen's edits: an editable one light yellow while it
// has the focus, a read-only one light grey ($C8C8C8) focused and after.
TEST_F(TabConta, EditSoLeituraFocadaFicaCinza) {
  TTabelasAdmin* t = abreContaComUmaLinha();
  ASSERT_TRUE(t->isVisible());
  // Made read-only before the focus gets there, because the colour is chosen when the focus
  // arrives.
  t->Db1->setReadOnly(true);
  t->Db0->setFocus();
  ASSERT_TRUE(t->Db0->hasFocus());
  EXPECT_EQ(kv::CorControle(t->Db0), CorCampoFocado);
  QTest::keyClick(t->Db0, Qt::Key_Return);
  ASSERT_TRUE(t->Db1->hasFocus());
  // The three colour bytes are equal, so the comparison holds whether the value is read as
  // red-green-blue or the other way round.
  EXPECT_EQ(kv::CorControle(t->Db1), TColor(0xC8C8C8));
  QTest::keyClick(t->Db1, Qt::Key_Return);
  ASSERT_TRUE(t->Db2->hasFocus());
  EXPECT_EQ(kv::CorControle(t->Db1), TColor(0xC8C8C8));
  // The first edit must have dropped its yellow on losing the focus; only the read-only one keeps
  // its colour.
  EXPECT_NE(kv::CorControle(t->Db0), CorCampoFocado);
  t->Close();
}

// The version table edits the download link in its first complementary field; the
// version and the equipment tables open on their first page, 40 % of the screen
// high.
TEST_F(TabTela, VersaoEditaOLinkEPaginasComQuarentaPorCento) {
  criaTabelasForaDaPartida();
  limpa({"versao", "eqpt"});
  p.executa("insert into versao (versao,versaocompleta,link) values ('5','5.0.1','http://antes')");
  kvtest::DireitosDoLogado() = QStringList({"sitetramulversaoalterar"});
  auto* t = new TTabelasAdmin();
  // The opener is chosen by its name as text, a different way in from the direct method calls of
  // the other tests.
  t->Editar(QStringLiteral("EditarVersao"));
  ASSERT_TRUE(t->isVisible());
  EXPECT_EQ(t->Db0->DataField(), "link");
  EXPECT_TRUE(t->Db0->isVisible());
  EXPECT_EQ(t->Lb0->text(), "Link para download");
  // Integer arithmetic, multiplied before dividing: a screen 768 high gives 30720 / 100 = 307.
  // Taking 40 / 100 first would give 0.
  EXPECT_EQ(t->Pg->height(), Screen->Height() * 40 / 100);
  int primeira = -1;
  // Looks for the first tab that is visible, since index 0 may be hidden for this table. The
  // result stays -1 if no tab is visible.
  for (int i = 0; i < t->Pg->count() && primeira < 0; ++i)
    if (t->Pg->isTabVisible(i)) primeira = i;
  EXPECT_EQ(t->Pg->currentIndex(), primeira);
  t->Db0->setFocus();
  // Selects the stored link so that the typed one replaces it instead of being added to it.
  t->Db0->selectAll();
  QTest::keyClicks(t->Db0, QStringLiteral("http://kelvor/v5.zip"));
  QTest::mouseClick(t->BtGravar, Qt::LeftButton);
  t->Close();
  EXPECT_EQ(valor("select link from versao"), "http://kelvor/v5.zip");
  auto* e = new TTabelasAdmin();
  e->Editar(QStringLiteral("EditarEqpt"));
  ASSERT_TRUE(e->isVisible());
  EXPECT_EQ(e->Pg->height(), Screen->Height() * 40 / 100);
  e->Close();
}

// Incluir on the accounts: the id, closed to typing, takes the next number at
// once with no message, and the account is saved under it.
TEST_F(TabTela, ContaIncluidaGanhaOIdSemAviso) {
  // Account 1 is the only one left after this setup, so the next number has to be 2. The company
  // is there because the new account is filled with its name.
  limpa({"conta", "empresa"});
  p.executa("insert into empresa (descricao) values ('Loja')");
  p.executa("insert into conta (id_contacorrente,clienteconta,ativa,tipo) values (1,'CAIXA','S','C')");
  kvtest::DireitosDoLogado() = QStringList({"cprincluirconta", "cpralterarconta"});
  auto* t = new TTabelasAdmin();
  t->EditarConta();
  ASSERT_TRUE(t->isVisible());
  QTest::mouseClick(t->BtIncluir, Qt::LeftButton);
  TDataSet* d = t->Grid1->DataSet();
  EXPECT_EQ(d->State(), dsInsert);
  // Checked right after the click, before any field is filled, to catch a notice about the id as
  // soon as it would appear.
  EXPECT_EQ(textos(), QStringList());
  EXPECT_TRUE(d->FieldByName("id_ContaCorrente")->ReadOnly());
  EXPECT_EQ(d->FieldByName("id_ContaCorrente")->AsString(), "2");
  d->FieldByName("clienteconta")->SetAsString("BANCO DO BRASIL");
  d->FieldByName("Empresa")->SetAsString("Loja");
  QTest::mouseClick(t->BtGravar, Qt::LeftButton);
  EXPECT_EQ(d->State(), dsBrowse);
  t->Close();
  EXPECT_EQ(textos(), QStringList());
  // Joins id and name of the accounts into one text, so this single comparison covers the number
  // given, the name saved and the untouched first account.
  EXPECT_EQ(valor("select group_concat(id_contacorrente,':',clienteconta order by 1) from conta"),
            "1:CAIXA,2:BANCO DO BRASIL");
}

// What is typed right after Incluir lands in the first cell the user can fill,
// not in the read-only id the grid shows first.
TEST_F(TabTela, IncluirDigitaNaPrimeiraColunaEditavel) {
  limpa({"conta", "empresa"});
  p.executa("insert into empresa (descricao) values ('Loja')");
  kvtest::DireitosDoLogado() = QStringList({"cprincluirconta", "cpralterarconta"});
  auto* t = new TTabelasAdmin();
  t->EditarConta();
  ASSERT_TRUE(t->isVisible());
  QTest::mouseClick(t->BtIncluir, Qt::LeftButton);
  // The rest of the test makes sense only if the grid's first column is closed to typing;
  // otherwise the selection could rightly stay there.
  ASSERT_FALSE(t->Grid1->podeEditarColuna(0));
  EXPECT_EQ(t->Grid1->SelectedIndex(), IndiceColunaGrade(t->Grid1, "clienteconta"));
  // Key by key into whatever has the focus, as the user types.
  for (const QChar c : QStringLiteral("BANCO DO BRASIL")) QTest::keyClicks(QApplication::focusWidget(), QString(c));
  // Leaves the cell, which passes the typed text from the editor to the dataset. The field is read
  // right after this.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  TDataSet* d = t->Grid1->DataSet();
  EXPECT_EQ(d->FieldByName("clienteconta")->AsString(), "BANCO DO BRASIL");
  d->FieldByName("Empresa")->SetAsString("Loja");
  QTest::mouseClick(t->BtGravar, Qt::LeftButton);
  t->Close();
  // With the table empty at the start the first number given is 1.
  EXPECT_EQ(valor("select group_concat(id_contacorrente,':',clienteconta) from conta"), "1:BANCO DO BRASIL");
}

// ---- Opening by table name

TEST_F(TabTela, PeloNomeEmQualquerCaixaComODireito) {
  limpa({"setor"});
  kvtest::DireitosDoLogado() = QStringList({"setorver"});
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      EXPECT_EQ(t->windowTitle(), " Tabela de Setor - 0 Registro(s)");
                      EXPECT_TRUE(t->Modal());
                    }),
                    pressiona("BtSaida")});
  // Mixed upper and lower case still finds the sector table. The window is modal this time, unlike
  // the direct call to EditarSetor without a mode, so the script has to be queued beforehand.
  AbreTabelaPeloNome("SeToR", "", "setorver");
}

TEST_F(TabTela, PeloNomeSemDireitoNaoAbre) {
  kvtest::DireitosDoLogado().clear();
  AbreTabelaPeloNome("setor", "", "setorver");
  // The refusal comes as a message addressed to the user, and no window is opened after it.
  EXPECT_EQ(textos(), QStringList({"Ana, você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!"}));
  EXPECT_TRUE(p.roteiro.janelas().isEmpty());
  // A table with a register of its own asks for the right the same way.
  int aberturas = 0;
  // Registers an opener that merely counts its calls, so the test sees whether the right is
  // checked before control is handed to it.
  DefineAberturaRegistroTabela("dentista", [&aberturas](const QString&) { ++aberturas; });
  AbreTabelaPeloNome("Dentista", "M", "dentistaver");
  EXPECT_EQ(aberturas, 0);
  // The second message is the refusal for this table, on top of the one for the sector.
  EXPECT_EQ(textos().size(), 2);
  kvtest::DireitosDoLogado() = QStringList({"dentistaver"});
  AbreTabelaPeloNome("dentista", "M", "dentistaver");
  EXPECT_EQ(aberturas, 1);
  // The registered function holds a reference to a local counter, so it has to be taken out before
  // the test returns.
  DefineAberturaRegistroTabela("dentista", {});
}

TEST_F(TabTela, NomesQueNaoAbremNada) {
  // Names like these are passed over quietly: neither a window nor a message may result, so no
  // script is queued.
  for (const char* nome : {"vendedor", "gru", "", "estoque", "cliente"}) AbreTabelaPeloNome(nome, "", "");
  EXPECT_TRUE(p.roteiro.janelas().isEmpty());
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(TabTela, BotaoEditarDaAjudaF3AbreATabela) {
  InstalaTelasTabelas();
  limpa({"unidade"});
  kvtest::DireitosDoLogado() = QStringList({"unidadever"});
  p.roteiro.janela(
      {naTela([](TTabelasAdmin* t) { EXPECT_EQ(t->windowTitle(), " Unidade de Estoque - 0 Registro(s)"); }),
       pressiona("BtSaida")});
  // The lookup's own entry point, as its edit button calls it.
  void (*botaoEditar)(const QString&, const QString&, const QString&, QWidget*, const QString&) = &AbreTabela;
  botaoEditar("unidade", "M", "unidadever", nullptr, "CX");
  // Clears the opener set for the lookup, so it does not stay active in later tests.
  DefineAbreTabela({});
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// F1 opens the "how to use" topic of the operational help.
TEST_F(TabTela, F1AbreComoUsarDaAjudaOperacional) {
  QList<QUrl> abertos;
  // Catches the address instead of starting a browser, and answers true as if it had been opened.
  // It refers to a local list, so it must be removed before the test ends.
  defineAbridorSistema([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  QDir().mkpath(CaminhoPrograma(QStringLiteral("\\help")));
  // An empty file is enough, as the test looks at the address that would be opened and never at
  // the page.
  QFile ajuda(CaminhoPrograma(QStringLiteral("\\help\\help_kelvor_operacional.html")));
  ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
  ajuda.close();
  limpa({"setor"});
  auto* t = new TTabelasAdmin();
  t->EditarSetor("");
  int k = VK_F1;
  t->KeyDown(t->Grid1, k, 0);
  // Removed before the checks below: a failing ASSERT leaves the test at once and would otherwise
  // leave the function pointing at a dead list.
  defineAbridorSistema({});
  ajuda.remove();
  // Must stop the test on failure, because the first element is read in the next lines.
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_TRUE(abertos[0].toLocalFile().endsWith("/help/help_kelvor_operacional.html"));
  // The fragment is the part after the "#" of the address, which picks the topic within the page.
  EXPECT_EQ(abertos[0].fragment(), "COMOUSAR");
  t->Close();
}

// A right click on a toolbar button or a filter edit opens the help topic named
// after it.
TEST_F(TabTela, CliqueDireitoNoBotaoOuNoFiltroAbreSuaAjuda) {
  QList<QUrl> abertos;
  defineAbridorSistema([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  QDir().mkpath(CaminhoPrograma(QStringLiteral("\\help")));
  limpa({"setor"});
  auto* t = new TTabelasAdmin();
  t->EditarSetor("");
  // The helper returns the controls whose right click opened no help, so an empty list means that
  // both the button and the filter edit passed and any other result names the culprit.
  EXPECT_EQ(kvtest::SemAjudaNoCliqueDireito({t->BtIncluir, t->FtCep}, abertos), QStringList());
  defineAbridorSistema({});
  t->Close();
}

TEST_F(TabTela, F3NaColunaCodificadaTrazOValorDaTabela) {
  // One table is edited and the other supplies the values. Two accounts are inserted so that
  // taking the first one by default would be noticed.
  limpa({"formapag", "conta"});
  p.executa("insert into formapag (descricao) values ('CHEQUE')");
  p.executa("insert into conta (clienteconta,ativa) values ('CAIXA A','S'),('CAIXA B','S')");
  kvtest::DireitosDoLogado() = QStringList({"cpralterarfpagamento"});
  // Two windows are scripted in the order they open. The F3 step of this one brings up the lookup,
  // whose own script runs to its end before the next step here goes on.
  p.roteiro.janela({naTela([](TTabelasAdmin* t) {
                      t->Grid1->setFocus();
                      t->Grid1->SetSelectedIndex(IndiceColunaGrade(t->Grid1, "clienteconta"));
                    }),
                    tecla(Qt::Key_F3), naTela([](TTabelasAdmin* t) {
                      // Choosing a value puts the row in edit state by itself, but nothing is
                      // written until BtGravar is pressed.
                      EXPECT_EQ(t->Grid1->DataSet()->State(), dsEdit);
                      EXPECT_EQ(t->Grid1->DataSet()->FieldByName("clienteconta")->AsString(), "CAIXA B");
                    }),
                    pressiona("BtGravar"), pressiona("BtSaida")});
  // Script of the lookup window: its title shows that the column was linked to the accounts, then
  // the typed name and Enter pick the row and close it.
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(j->windowTitle(), "Conta Corrente"); }),
                    digita("CAIXA B"), tecla(Qt::Key_Return)});
  (new TTabelasAdmin())->EditarFormaPag("M");
  EXPECT_EQ(valor("select clienteconta from formapag"), "CAIXA B");
}


}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

TEST_F(TabTela, PerfilBaseAbreOFormularioDoPerfil) {
  // This table name leads to a form of its own type and not to the general table screen, so the
  // script step has to ask for that type.
  p.roteiro.janela({comoJanela<TPerfilKelvor>([](TPerfilKelvor* f) {
                      EXPECT_EQ(f->windowTitle(), " Perfil base compatibilidade");
                      EXPECT_EQ(f->WindowState(), wsMaximized);
                      EXPECT_FALSE(f->FtPerfilRegistro->isVisible());
                    }),
                    resultado(mrCancel)});
  AbreTabelaPeloNome("PerfilBase");
}

TEST_F(TabTela, DocumentoDoMovimentoAbrePeloNumeroERegistro) {
  limpa({"venda", "os"});
  p.executa("insert into venda (recno,numero,tipo,empresa) values (5,'VN-00000005/a0','1','LOJA')");
  p.executa("insert into os (recno,numero,tipo,empresa) values (9,'OS-00000009/a0','0','LOJA')");
  QStringList abertos;
  // Stands in for the screen of the document and records number and recno as "number|recno", which
  // shows that the number was looked up from the recno given.
  DefineAberturaDocumentoMovimento([&](const QString& Numero, const QString& Recno) { abertos << Numero + "|" + Recno; });
  AbreDocumentoHistorico("Movimento", "5");
  AbreDocumentoHistorico("Ordem de Serviço", "9");
  // Recno 5 exists under the first document kind but is not found under this one, so the kind
  // takes part in the search and not just the number.
  AbreDocumentoHistorico("Orçamento", "5");
  // Removed before the comparisons, since it writes to a list local to this test.
  DefineAberturaDocumentoMovimento({});
  EXPECT_EQ(abertos, QStringList({"VN-00000005/a0|5", "OS-00000009/a0|9"}));
  EXPECT_EQ(textos(), QStringList{"Ana, Registro não encontrado !!!"});
}

TEST_F(TabTela, DocumentoDoHistoricoQueNaoExisteEAvisado) {
  limpa({"recpag", "hstconta", "venda", "os"});
  // Record 77 exists in the history table alone, while recpag is empty. That is the difference
  // between the "in the history file" notice and the plain "not found" given for 78.
  p.executa("insert into hstconta (recno) values (77)");
  AbreDocumentoHistorico("Financeiro", "77");
  AbreDocumentoHistorico("Financeiro", "78");
  AbreDocumentoHistorico("Movimento", "5");
  AbreDocumentoHistorico("Ordem de Serviço", "5");
  // Four calls give four messages in the order of the calls, so each notice can be matched to its
  // document.
  EXPECT_EQ(textos(), QStringList({"Ana, este registro está no Arquivo de Histórico e não pode ser Alterado !!!",
                                   "Ana, Registro não encontrado !!!", "Ana, Registro não encontrado !!!",
                                   "Ana, Registro não encontrado !!!"}));
}

// A new account saved shows its amounts and marks as the register's columns give
// them: with their cents, the S/N and C/I marks centred, as when the screen opens.
TEST_F(TabTela, ContaSalvaMostraOsValoresNoFormatoDasColunas) {
  TTabelasAdmin* t = contaNova(QStringLiteral("BANCO DO BRASIL"));
  ASSERT_NE(t, nullptr);
  // Leaves the cell where the account's name was typed, so the editor is closed before the other
  // fields are set through the dataset.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  TDataSet* d = t->Grid1->DataSet();
  d->FieldByName("Empresa")->SetAsString("Loja");
  d->FieldByName("limite")->SetAsFloat(0);
  d->FieldByName("jurosmora")->SetAsFloat(1);
  d->FieldByName("multa")->SetAsFloat(2);
  d->FieldByName("tipo")->SetAsString("C");
  // Collects in one text what the user can see of the amounts, from the grid, the fields and the
  // edits. It is called before and after the save so that the two can be compared whole.
  auto mostra = [&] {
    QStringList r;
    QAbstractItemModel* m = t->Grid1->model();
    const QList<TColumn*> colunas = t->Grid1->ColunasVisiveis();
    for (int c = 0; c < colunas.size(); ++c)
      if (colunas[c]->FieldName().compare(u"limite", Qt::CaseInsensitive) == 0 ||
          colunas[c]->FieldName().compare(u"tipo", Qt::CaseInsensitive) == 0)
        r << m->data(m->index(0, c), Qt::DisplayRole).toString() + u'/' +
                 QString::number(m->data(m->index(0, c), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask);
    for (const char* f : {"limite", "jurosmora", "multa"}) r << d->FieldByName(QLatin1String(f))->DisplayText();
    // The complementary page's boxes of the rates, as the user reads them.
    for (TDBEdit* e : t->findChildren<TDBEdit*>())
      if (e->isVisibleTo(t) && (e->DataField().compare(u"jurosmora", Qt::CaseInsensitive) == 0 ||
                                e->DataField().compare(u"multa", Qt::CaseInsensitive) == 0))
        r << e->DataField().toLower() + u'=' + e->text();
    return r.join(u'|');
  };
  // Taken while the record is still being inserted, when the formats set at opening are in force.
  const QString antes = mostra();
  QTest::mouseClick(t->BtGravar, Qt::LeftButton);
  ASSERT_EQ(d->State(), dsBrowse);
  // Saving must change nothing in what is shown; a format lost when the data is read again would
  // turn 0,00 into a bare 0, for instance.
  EXPECT_EQ(mostra(), antes);
  // With Qt's values for right (2) and horizontal centre (4), the text starts "0,00/2|C/4". The
  // expected text is checked as well, since two equally wrong readings would pass the comparison
  // above.
  EXPECT_EQ(antes, QStringLiteral("0,00/%1|C/%2|0,00|1,00|2,00|jurosmora=1,00|multa=2,00")
                       .arg(int(Qt::AlignRight))
                       .arg(int(Qt::AlignHCenter)));
  t->Close();
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// A text typed in a pick-list cell that is not among its options is refused
// once. The refusal's message takes the focus away from the cell's editor and,
// on a desktop, the window coming back gives it back: the editor then shows what
// the field holds, so handing its text over again (as it loses the focus once
// more) brings no second message.
TEST_F(TabTela, OpcaoDigitadaForaDaListaRecusadaUmaVez) {
  TTabelasAdmin* t = contaNova(QStringLiteral("BANCO DO BRASIL"));
  ASSERT_NE(t, nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  const int coluna = IndiceColunaGrade(t->Grid1, "tipocobranca");
  ASSERT_GE(coluna, 0);
  t->Grid1->SetSelectedIndex(coluna);
  // Kept because the refused text is handed over later for this same cell, whatever has the focus
  // by then.
  const QModelIndex celula = t->Grid1->currentIndex();
  ASSERT_EQ(celula.column(), coluna);
  t->Grid1->setFocus();
  for (const QChar c : QStringLiteral("XPTO")) QTest::keyClicks(QApplication::focusWidget(), QString(c));
  // A pick-list cell is edited in a combo box. The cast gives null when the typing did not open
  // one, and the next line stops the test before it is used.
  auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  // Hands the editor's text over twice by direct call, which reproduces the second loss of focus
  // without needing a real desktop. After the first refusal the editor should be back at the
  // field's value, so the second call has nothing to refuse.
  for (int vez = 0; vez < 2; ++vez) t->Grid1->itemDelegate()->setModelData(editor, t->Grid1->model(), celula);
  EXPECT_EQ(textos(), QStringList({"Ana [XPTO] está incorreto, esse campo só pode ser alterado clicando e escolhendo "
                                   "entre as opções disponíveis !!!"}));
  EXPECT_EQ(editor->currentText(), "");
  EXPECT_EQ(t->Grid1->DataSet()->FieldByName("tipocobranca")->AsString(), "");
  // The new account is still being inserted, so it is dropped before the screen is closed.
  t->Grid1->DataSet()->Cancel();
  t->Close();
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// Typing over a text cell of the bank-account grid replaces what it holds, in
// every text column alike, whether the cell was reached by a click or by Tab from
// the cell just typed in.
TEST_F(TabTela, DigitarSobreACelulaSubstituiOTexto) {
  limpa({"conta", "empresa"});
  p.executa("insert into empresa (descricao) values ('Loja')");
  p.executa("insert into conta (clienteconta,nomebanco,numeroconta,agencia,ativa,tipo,empresa) values "
            "('BB','BANCO DO BRASIL','123456-7','1234','S','C','Loja')");
  kvtest::DireitosDoLogado() = QStringList({"cprincluirconta", "cpralterarconta"});
  auto* t = new TTabelasAdmin();
  t->EditarConta();
  ASSERT_TRUE(t->isVisible());
  TDBGrid* g = t->Grid1;
  // Clicks the middle of the field's cell in the first row. visualRect gives viewport coordinates,
  // so the click has to go to the viewport and not to the grid itself.
  auto clicaCelula = [&](const char* campo) {
    const int coluna = IndiceColunaGrade(g, QString::fromLatin1(campo));
    EXPECT_GE(coluna, 0) << campo;
    const QRect r = g->visualRect(g->model()->index(0, coluna));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  };
  // Asks for the focused widget again at each character: the first one goes to the grid and opens
  // the cell's editor, which then takes the rest.
  auto digita = [](const QString& s) {
    for (const QChar c : s) QTest::keyClicks(QApplication::focusWidget(), QString(c));
  };
  // Gives null when the focus is not in a line edit, which is how the loop notices that no editor
  // was opened.
  auto editor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
  struct Caso {
    const char* campo;
    const char* antes;  // a column typed in first, then Tab to this one (none: a click)
  } casos[] = {{"numeroconta", nullptr}, {"agencia", nullptr}, {"agencia", "numeroconta"}, {"clienteconta", nullptr}};
  // The "agencia" column is tried both ways. After Tab from the account number, typing 9876 over
  // the stored 1234 must show 9876, not 12349876.
  for (const Caso& c : casos) {
    if (c.antes) {
      clicaCelula(c.antes);
      digita(QStringLiteral("555-1"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCoreApplication::processEvents();
    } else {
      clicaCelula(c.campo);
    }
    digita(QStringLiteral("9876"));
    QLineEdit* e = editor();
    ASSERT_NE(e, nullptr) << c.campo;
    EXPECT_EQ(e->text(), "9876") << c.campo << (c.antes ? " after Tab" : " clicked");
    // Closes the editor first, then the row's edit is cancelled if one is pending, so the next
    // case starts again from the stored values.
    QTest::keyClick(e, Qt::Key_Escape);
    if (g->DataSet()->State() != dsBrowse) g->DataSet()->Cancel();
    QCoreApplication::processEvents();
  }
  t->Close();
}

}  // namespace
}  // namespace kvtest

namespace kvtest {
namespace {

// A text that is no number, typed into the open amount cell of a saved row and
// saved with a click on Salvar, is refused once: one message window, nothing
// written, the cell back at the stored amount.
TEST_F(TabTela, NumeroInvalidoNaCelulaAbertaRecusadoUmaVezAoSalvar) {
  limpa({"dolar"});
  p.executa("insert into dolar (data,valor) values ('2026-01-02',5)");
  kvtest::DireitosDoLogado() = QStringList({"dolaralterar"});
  GuardaTelasReais telas;
  auto* t = new TTabelasAdmin();
  t->EditarDolar(QString());
  ASSERT_TRUE(t->isVisible());
  // Keys are sent to the window that has the keyboard, so the screen is made the active one before
  // the typing.
  QApplication::setActiveWindow(t);
  TDBGrid* g = t->Grid1;
  const int coluna = IndiceColunaGrade(g, "valor");
  ASSERT_GE(coluna, 0);
  const QModelIndex celula = g->model()->index(0, coluna);
  // The cell's edit text before anything is typed, kept to compare with the cell after the
  // refusal.
  const QString antes = celula.data(Qt::EditRole).toString();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(celula).center());
  // The click selects the cell and the double click opens its editor with the stored amount in it.
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(celula).center());
  for (const QChar c : QStringLiteral("6x5")) QTest::keyClick(janelaDoTeclado(), c.toLatin1());
  // A widget on the current cell means that its editor is open. Without it the click on Salvar
  // would find no pending text and the test would prove nothing.
  ASSERT_NE(g->indexWidget(g->currentIndex()), nullptr);
  {
    // A script of its own, limited to this block, so that the messages counted come from this one
    // save. Its only step closes the expected message with the OK button.
    RoteiroDialogos r(true);
    r.janela(pressiona(QStringLiteral("BtOk")));
    clicaPelaTela(t->BtGravar);
    // Lets events still queued by the click and by the change of focus run before counting, since
    // a second message would come from them.
    QCoreApplication::processEvents();
    EXPECT_EQ(r.textos().size(), 1) << r.textos().join(u'\n').toStdString();
    EXPECT_TRUE(r.tomaFalhas().isEmpty());
  }
  EXPECT_EQ(g->currentIndex().data(Qt::EditRole).toString(), antes);
  EXPECT_EQ(valor("select concat(valor) from dolar"), "5.0000");
  // Drops whatever edit the refused save left open before the screen is closed.
  g->DataSet()->Cancel();
  t->Close();
}

}  // namespace
}  // namespace kvtest
