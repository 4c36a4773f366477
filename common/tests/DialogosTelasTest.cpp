// The small shared dialogs driven through the dialog script: the F3 lookup over
// a table, the F3 drop-down list, the touch keypad, the calculator and the
// calendar.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QScopeGuard>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"

#include "common/gui/Calculo.h"
#include "common/gui/F3Combo.h"
#include "common/gui/F3Sql.h"
#include "common/gui/GrTeclado.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvTelasReaisTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

using namespace kv::teste;

class DialogosTelasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
    p.executa("delete from formapag");
    p.executa(
        "insert into formapag (descricao) values ('DINHEIRO'),('CHEQUE'),('CARTAO'),('CREDIARIO'),"
        "('D''ÁVILA'),('D_TESTE')");
  }
  void TearDown() override { DefineAbreTabela({}); }
  // The records the grid of the open lookup shows.
  static int linhas(TF3AjudaSql* j) { return j->Query.RecordCount(); }
  // The payment-form list opened over the field Forma (strict when SoLista), the
  // focus going on to Proximo on a choice; the list, null when it did not open.
  static QPointer<TF3ComboSql> abreCombo(QLineEdit* Forma, bool SoLista = false, QLineEdit* Proximo = nullptr) {
    Forma->setFocus();
    kv::guarded([&] {
      MostraComboF3("formapag", "rede", "descricao", " where Descricao<>'TROCA'", 200, 10, 10, 150, Forma, SoLista,
                    nullptr, 0, Proximo);
    });
    return QPointer<TF3ComboSql>(F3ComboSql);
  }
  static bool comboFechou(const QPointer<TF3ComboSql>& c) {
    return kv::AguardaAte([&] { return c.isNull(); }, 2000);
  }

  kvtest::Partida p;
  kvtest::GuardaLogin login_;
  kvtest::GuardaGlobal g2{UsoTouchScreen};
};

TEST_F(DialogosTelasTest, AjudaF3FiltraAoDigitarETransfereParaOControle) {
  QLineEdit alvo;
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_EQ(j->windowTitle(), "Formas de Pagamento");
                      EXPECT_EQ(linhas(j), 6);
                      EXPECT_TRUE(j->EditF2->hasFocus());
                      EXPECT_FALSE(j->EditF2Aux->isVisible());
                    }),
                    digita("C"), comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(linhas(j), 3); }), digita("A"),
                    comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      ASSERT_EQ(linhas(j), 1);
                      EXPECT_EQ(j->Query.FieldByName("descricao")->AsString(), "CARTAO");
                    }),
                    tecla(Qt::Key_Return)});
  EXPECT_EQ(AbreAjudaF3("formapag", "rede", "descricao", "", "", "Formas de Pagamento", 100, 0, 0, 450, nullptr,
                        "descricao", "", &alvo),
            "CARTAO");
  EXPECT_EQ(alvo.text(), "CARTAO");

  // An apostrophe and an underscore are only characters of the search; back-space
  // in the emptied box lists everything again.
  p.roteiro.janela({digita("D'"), comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      ASSERT_EQ(linhas(j), 1);
                      EXPECT_EQ(j->Query.FieldByName("descricao")->AsString(), "D'ÁVILA");
                    }),
                    // Back-space in a box that still holds text keeps the grid filtered.
                    tecla(Qt::Key_Backspace), tecla(Qt::Key_Backspace), comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_EQ(j->EditF2->text(), "");
                      EXPECT_EQ(linhas(j), 1);
                    }),
                    tecla(Qt::Key_Backspace), comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(linhas(j), 6); }),
                    digita("D_"), comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_EQ(linhas(j), 1); }),
                    tecla(Qt::Key_Escape)});
  alvo.setText(QStringLiteral("antes"));
  EXPECT_EQ(
      AbreAjudaF3("formapag", "rede", "descricao", "", "", "Formas", 100, 0, 0, 450, nullptr, "descricao", "", &alvo),
      "");
  EXPECT_EQ(alvo.text(), "antes");
}

// A lookup of names that returns an id into an edit (the NF-e's pickup place):
// the edit's id opens as its row's name, wherever the row is in the list, and
// the grid stands on it; letters typed over the name search by them alone, and
// the chosen row's id comes back. An id no row holds opens an empty box; a name
// typed in the edit opens as it is.
TEST_F(DialogosTelasTest, AjudaF3DeNomesQueDevolveOIdAbreNoNomeDoId) {
  p.executa("delete from cliente");
  QStringList clientes;
  for (int i = 0; i < 60; ++i) clientes << QStringLiteral("(%1,'A%2','')").arg(100 + i).arg(i, 2, 10, QLatin1Char('0'));
  p.executa("insert into cliente (id_cliente,nome,fantasia) values " + clientes.join(',') +
            ",(17,'MARIA SILVA','MARIA'),(23,'JOSE SOUZA','ZE'),(0,'JULIA','')");
  const auto abre = [](QLineEdit* Alvo) {
    return AbreAjudaF3("cliente", "rede", "nome", "fantasia", "", "Relação de clientes", 300, 200, 0, 560, nullptr,
                       "id_cliente", "", Alvo);
  };
  QLineEdit alvo;
  alvo.setText("17");
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_EQ(j->EditF2->text(), "MARIA SILVA");
                      EXPECT_EQ(j->Query.FieldByName("nome")->AsString(), "MARIA SILVA");
                      EXPECT_TRUE(j->EditF2->hasFocus());
                      // The id is transferred, not shown.
                      for (TColumn* c : j->DbgF3->ColunasVisiveis()) EXPECT_NE(c->FieldName(), "id_cliente");
                    }),
                    digita("J"), comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_EQ(j->EditF2->text(), "J");
                      EXPECT_EQ(linhas(j), 2);  // JOSE and JULIA, not "MARIA SILVAJ"
                    }),
                    digita("O"), comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_EQ(j->EditF2->text(), "JO");
                      ASSERT_EQ(linhas(j), 1);
                      EXPECT_EQ(j->Query.FieldByName("nome")->AsString(), "JOSE SOUZA");
                    }),
                    tecla(Qt::Key_Return)});
  EXPECT_EQ(abre(&alvo), "23");
  EXPECT_EQ(alvo.text(), "23");

  for (const auto& [tem, caixa] : {std::pair{"999", ""}, std::pair{"JU", "JU"}}) {
    SCOPED_TRACE(tem);
    alvo.setText(QString::fromLatin1(tem));
    p.roteiro.janela({comoJanela<TF3AjudaSql>([caixa](TF3AjudaSql* j) {
                        EXPECT_EQ(j->EditF2->text(), QString::fromLatin1(caixa));
                        EXPECT_EQ(linhas(j), 50);
                      }),
                      tecla(Qt::Key_Escape)});
    EXPECT_EQ(abre(&alvo), "");
  }
}

// The keyboard's way through the list: Down from the search box goes to the
// grid, each Down after it moves the highlight, and Enter takes the row that is
// highlighted, whatever the first row is.
TEST_F(DialogosTelasTest, AjudaF3EnterLevaALinhaDestacada) {
  for (int descidas : {1, 2, 3}) {
    SCOPED_TRACE(descidas);
    QString destacada;
    std::vector<Acao> passos;
    for (int i = 0; i < descidas; ++i) passos.push_back(tecla(Qt::Key_Down));
    passos.push_back(comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
      EXPECT_EQ(QApplication::focusWidget(), j->DbgF3);
      const QModelIndex i = j->DbgF3->currentIndex();
      EXPECT_EQ(i.row(), descidas - 1);
      destacada = i.sibling(i.row(), 0).data().toString().trimmed();
      EXPECT_EQ(j->Query.FieldByName("descricao")->AsString(), destacada);
    }));
    passos.push_back(tecla(Qt::Key_Return));
    p.roteiro.janela(passos);
    EXPECT_EQ(AbreAjudaF3("formapag", "rede", "descricao", "", "", "Formas", 100, 0, 0, 450, nullptr, "descricao", "",
                          nullptr),
              destacada);
    EXPECT_FALSE(destacada.isEmpty());
  }
}

// A column given a small share of the base (20 % of 80 px) still shows its
// whole title, and the grid holds every column without being cut.
TEST_F(DialogosTelasTest, AjudaF3ColunaEstreitaMostraOTituloInteiro) {
  int vistas = 0;
  p.roteiro.janela({comoJanela<TF3AjudaSql>([&](TF3AjudaSql* j) {
                      const QFontMetrics m(j->DbgF3->horizontalHeader()->font());
                      int soma = 0;
                      for (TColumn* c : j->DbgF3->ColunasVisiveis()) {
                        ++vistas;
                        soma += c->Width();
                        EXPECT_GE(c->Width(), m.horizontalAdvance(c->Title.Caption)) << c->FieldName().toStdString();
                      }
                      EXPECT_LE(soma, j->DbgF3->width());
                      EXPECT_EQ(QApplication::activeWindow(), j);
                    }),
                    tecla(Qt::Key_Escape)});
  AbreAjudaF3("formapag", "rede", "descricao", "recno", "", "Formas", 100, 20, 0, 80, nullptr, "descricao", "",
              nullptr);
  EXPECT_EQ(vistas, 2);
}

TEST_F(DialogosTelasTest, AjudaF3TransfereParaOCampoEAbreOCadastro) {
  p.executa("delete from cliente");
  p.executa("insert into cliente (fantasia,formapagamento) values ('Maria','DINHEIRO')");
  TZQuery cliente(&KvDb->Rede);
  cliente.SQL.SetText(QStringLiteral("select recno,fantasia,formapagamento from cliente"));
  cliente.Open();
  // The row mode transfers the row the grid is on.
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_EQ(j->EditF2->text(), "DINHEIRO");
                      j->Query.Locate("descricao", "CREDIARIO");
                    }),
                    tecla(Qt::Key_S, Qt::AltModifier)});
  EXPECT_EQ(AbreAjudaF3("formapag", "rede", "descricao", "", "", "Formas", 100, 0, 0, 450,
                        cliente.FieldByName("formapagamento"), "descricao", "", nullptr),
            "CREDIARIO");
  EXPECT_EQ(cliente.State(), dsEdit);
  cliente.Post();
  EXPECT_EQ(p.valor("select formapagamento from cliente"), "CREDIARIO");

  // The edit button opens the table's register for a user with its right.
  // The lookup steps aside while the register is open and comes back after it.
  QStringList aberturas;
  QStringList lookupsVisiveis;
  DefineAbreTabela([&](const QString& t, const QString& m, const QString& d, QWidget*, const QString& b) {
    aberturas << t + u'|' + m + u'|' + d + u'|' + b;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TF3AjudaSql*>(w) && w->isVisible()) lookupsVisiveis << w->windowTitle();
  });
  kvtest::GuardaGlobal direitos(kvtest::DireitosDoLogado(), QStringList{"incluirformapag"});
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_TRUE(j->ImEditar->isEnabled());
                      EXPECT_EQ(j->ImEditar->toolTip(), "Acesso a Tabela [formapag]");
                    }),
                    tecla(Qt::Key_E, Qt::AltModifier), comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_EQ(QApplication::activeModalWidget(), j);
                    }),
                    tecla(Qt::Key_Escape)});
  AbreAjudaF3("formapag", "rede", "descricao", "", "", "Formas", 100, 0, 0, 450, nullptr, "descricao", "", nullptr, "",
              true, "formapag", "IncluirFormapag");
  EXPECT_EQ(aberturas, QStringList{"formapag|M|IncluirFormapag|CARTAO"});
  EXPECT_TRUE(lookupsVisiveis.isEmpty());
  // Without an edit table the button is greyed out.
  p.roteiro.janela(
      {comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) { EXPECT_FALSE(j->ImEditar->isEnabled()); }), tecla(Qt::Key_Escape)});
  AbreAjudaF3("formapag", "rede", "descricao", "", "", "Formas", 100, 0, 0, 450, nullptr, "descricao", "", nullptr);

  // An empty table is told when the lookup opens.
  p.executa("delete from formapag");
  p.roteiro.janela(tecla(Qt::Key_Escape));
  AbreAjudaF3("formapag", "rede", "descricao", "", "", "Formas", 100, 0, 0, 450, nullptr, "descricao", "", nullptr);
  EXPECT_EQ(p.roteiro.ultima().texto,
            "Não existem Itens neste arquivo para selecionar, é necessário que primeiro você cadastre os dados "
            "nele.");
}

// A right click on a box of the lookup opens that box's help page.
TEST_F(DialogosTelasTest, AjudaF3BotaoDireitoAbreAAjudaDoControle) {
  QDir().mkpath(QFileInfo(ArquivoAjuda(QStringLiteral("EditF2"))).absolutePath());
  QFile pagina(ArquivoAjuda(QStringLiteral("EditF2")));
  ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
  pagina.close();
  QStringList abertas;
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    abertas << u.fileName();
    return true;
  });
  p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                      const QPointF c(5, 5);
                      QMouseEvent desce(QEvent::MouseButtonPress, c, j->EditF2->mapToGlobal(c), Qt::RightButton,
                                        Qt::RightButton, Qt::NoModifier);
                      QApplication::sendEvent(j->EditF2, &desce);
                      QMouseEvent sobe(QEvent::MouseButtonRelease, c, j->EditF2->mapToGlobal(c), Qt::RightButton,
                                       Qt::NoButton, Qt::NoModifier);
                      QApplication::sendEvent(j->EditF2, &sobe);
                    }),
                    tecla(Qt::Key_Escape)});
  AbreAjudaF3("formapag", "rede", "descricao", "", "", "Formas", 100, 0, 0, 450, nullptr, "descricao", "", nullptr);
  kv::teste::defineAbridorSistema({});
  EXPECT_EQ(abertas, QStringList{"EditF2.html"});
}

TEST_F(DialogosTelasTest, ComboF3FechaNaEscolhaNoEscENaDesativacao) {
  TForm tela;
  auto* forma = new QLineEdit(&tela);
  auto* proximo = new QLineEdit(&tela);
  tela.Show();
  auto abre = [&](bool soLista) {
    kv::guarded([&] {
      MostraComboF3("formapag", "rede", "descricao", " where Descricao<>'TROCA'", 200, 10, 10, 150, forma, soLista,
                    nullptr, 0, proximo);
    });
    return QPointer<TF3ComboSql>(F3ComboSql);
  };
  auto fechou = [](const QPointer<TF3ComboSql>& c) { return kv::AguardaAte([&] { return c.isNull(); }, 2000); };

  // A choice: the first row listed for the text typed goes into the edit.
  QPointer<TF3ComboSql> combo = abre(true);
  ASSERT_TRUE(combo);
  EXPECT_TRUE(combo->isVisible());
  EXPECT_EQ(combo->Query.RecordCount(), 6);
  QTest::keyClicks(combo->EditF2, QStringLiteral("CR"));
  EXPECT_EQ(combo->Query.RecordCount(), 1);
  QTest::keyClick(combo->EditF2, Qt::Key_Return);
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(forma->text(), "CREDIARIO");

  // Esc writes nothing.
  combo = abre(true);
  QTest::keyClicks(combo->EditF2, QStringLiteral("DI"));
  QTest::keyClick(combo->EditF2, Qt::Key_Escape);
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(forma->text(), "CREDIARIO");

  // Losing activation closes it; the value was located when it opened.
  combo = abre(true);
  EXPECT_EQ(combo->Query.FieldByName("descricao")->AsString(), "CREDIARIO");
  combo->activateWindow();
  kv::AguardaAte([&] { return combo && combo->isActiveWindow(); }, 2000);
  tela.activateWindow();
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(forma->text(), "CREDIARIO");

  // A text with an apostrophe is searched literally; without "list only" the
  // typed text itself is accepted.
  combo = abre(false);
  QTest::keyClicks(combo->EditF2, QStringLiteral("D'Á"));
  EXPECT_EQ(combo->Query.RecordCount(), 1);
  QTest::keyClicks(combo->EditF2, QStringLiteral("X"));
  EXPECT_EQ(combo->Query.RecordCount(), 0);
  QTest::keyClick(combo->EditF2, Qt::Key_Return);
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(forma->text(), "D'ÁX");
}

// A shown screen with a field the list writes to and the field after it.
struct TelaDeDoisCampos {
  TForm Tela;
  QLineEdit* Campo = new QLineEdit(&Tela);
  QLineEdit* Proximo = new QLineEdit(&Tela);
  TelaDeDoisCampos() {
    auto* layout = new QVBoxLayout(&Tela);
    layout->addWidget(Campo);
    layout->addWidget(Proximo);
    Tela.Show();
  }
};

// In a list that is not strict Enter in the edit line takes what was typed, not
// the first row that starts with it; a row is taken from the list (the user moved
// the highlight there), and a strict list takes its first row for the letters
// typed. Only a choice moves the focus on, so a list closed by another window
// leaves the user in its field instead of opening the next field's list.
TEST_F(DialogosTelasTest, ComboF3EnterTomaODigitadoOuALinhaEOFocoSoSegueComEscolha) {
  TelaDeDoisCampos t;
  TForm& tela = t.Tela;
  QLineEdit* forma = t.Campo;
  QLineEdit* proximo = t.Proximo;
  tela.activateWindow();
  auto abre = [&](bool SoLista = false) { return abreCombo(forma, SoLista, proximo); };
  auto fechou = [](const QPointer<TF3ComboSql>& c) { return comboFechou(c); };

  QPointer<TF3ComboSql> combo = abre();
  ASSERT_TRUE(combo);
  // Its window is titled by what it lists.
  EXPECT_EQ(combo->windowTitle(), "Formas de Pagamento");
  QTest::keyClicks(combo->EditF2, QStringLiteral("CRED"));
  QTest::keyClick(combo->EditF2, Qt::Key_Return);
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(forma->text(), "CRED");
  EXPECT_EQ(tela.focusWidget(), proximo);

  // The highlight moved into the list: its row.
  combo = abre();
  ASSERT_TRUE(combo);
  QTest::keyClicks(combo->EditF2, QStringLiteral("cr"));
  QTest::keyClick(combo->EditF2, Qt::Key_Down);
  ASSERT_EQ(QApplication::focusWidget(), combo->Lista);
  QTest::keyClick(combo->Lista, Qt::Key_Return);
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(forma->text(), "CREDIARIO");

  // A strict list: the first row for the letters typed.
  forma->clear();
  combo = abre(true);
  ASSERT_TRUE(combo);
  QTest::keyClicks(combo->EditF2, QStringLiteral("cr"));
  QTest::keyClick(combo->EditF2, Qt::Key_Return);
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(forma->text(), "CREDIARIO");

  combo = abre();
  ASSERT_TRUE(combo);
  combo->activateWindow();
  kv::AguardaAte([&] { return combo && combo->isActiveWindow(); }, 2000);
  tela.activateWindow();
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(tela.focusWidget(), forma);

  combo = abre();
  ASSERT_TRUE(combo);
  QTest::keyClick(combo->EditF2, Qt::Key_Escape);
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(tela.focusWidget(), forma);
  EXPECT_EQ(forma->text(), "CREDIARIO");

  // A click on another field while something is typed keeps it, as Enter would:
  // the typed text in a list that is not strict, the row listed for it in a strict
  // one; the focus stays on the field clicked.
  for (const auto& [digitado, soLista, fica] :
       {std::tuple{"DI", false, "DI"}, std::tuple{"NCM 1701", false, "NCM 1701"}, std::tuple{"DI", true, "DINHEIRO"}}) {
    combo = abre(soLista);
    ASSERT_TRUE(combo);
    combo->activateWindow();
    kv::AguardaAte([&] { return combo && combo->isActiveWindow(); }, 2000);
    QTest::keyClicks(combo->EditF2, QString::fromUtf8(digitado));
    tela.activateWindow();
    QTest::mouseClick(proximo, Qt::LeftButton);
    EXPECT_TRUE(fechou(combo)) << digitado;
    EXPECT_EQ(forma->text(), QString::fromUtf8(fica));
    EXPECT_EQ(tela.focusWidget(), proximo) << digitado;
  }
}

// A choice written into a field whose edit asks first (a register's "deseja
// realmente alterar"): the question takes the activation from the list, which
// waits for the answer instead of writing what was typed again under it (that
// asked a second time inside the first, and the first's "Sim" was never seen).
TEST_F(DialogosTelasTest, ComboF3EscolhaQuePerguntaPerguntaUmaVez) {
  TelaDeDoisCampos t;
  TForm& tela = t.Tela;
  QLineEdit* campo = t.Campo;
  QLineEdit* proximo = t.Proximo;
  TZQuery forma(&KvDb->Rede);
  forma.SQL.SetText(QStringLiteral("select recno,descricao from formapag where descricao='D_TESTE'"));
  forma.Open();
  int perguntas = 0, dentro = 0, deNovo = 0;
  forma.BeforeEdit = [&](TDataSet*) {
    if (dentro) {
      ++deNovo;  // begun again while its own question waits
      Abort();
    }
    ++dentro;
    const auto sai = qScopeGuard([&] { --dentro; });
    ++perguntas;
    if (MostraMensagem(QStringLiteral("Ana, deseja realmente alterar este arquivo ?"), QStringLiteral("Responda-me"),
                       QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
      Abort();
  };
  struct Caso {
    const char* nome;
    bool soLista;
    const char* digitado;
    bool naLista;  // Down into the list before Enter
    const char* fica;
    const char* resposta = "BtSim";
  };
  // "Não" keeps the field as it was, and the list stays the window in use
  // (Esc closes it) instead of hanging open behind the one that has the keyboard.
  const Caso casos[] = {{"lista estrita, Enter na linha de edição", true, "CHE", false, "CHEQUE"},
                        {"Enter na linha da lista", false, "CR", true, "CREDIARIO"},
                        {"lista livre, o texto digitado", false, "PIX", false, "PIX"},
                        {"a pergunta respondida Não", true, "CHE", false, "D_TESTE", "BtNao"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    perguntas = deNovo = 0;
    tela.activateWindow();
    QApplication::setActiveWindow(&tela);
    campo->setFocus();
    kv::guarded([&] {
      MostraComboF3("formapag", "rede", "descricao", "", 200, 10, 10, 150, campo, c.soLista,
                    forma.FieldByName(QStringLiteral("descricao")), 0, proximo);
    });
    QPointer<TF3ComboSql> combo(F3ComboSql);
    ASSERT_TRUE(combo);
    combo->activateWindow();
    ASSERT_TRUE(kv::AguardaAte([&] { return combo && combo->isActiveWindow(); }, 2000));
    QTest::keyClicks(combo->EditF2, QString::fromLatin1(c.digitado));
    {
      kvtest::GuardaTelasReais telas;
      RoteiroDialogos r(true);
      r.janela({pressiona(QString::fromLatin1(c.resposta))});
      if (c.naLista) {
        QTest::keyClick(combo->EditF2, Qt::Key_Down);
        QTest::keyClick(combo->Lista, Qt::Key_Return);
      } else {
        QTest::keyClick(combo->EditF2, Qt::Key_Return);
      }
      EXPECT_EQ(r.textos(), QStringList{"Ana, deseja realmente alterar este arquivo ?"});
    }
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(deNovo, 0);
    EXPECT_EQ(forma.FieldByName(QStringLiteral("descricao"))->AsString(), c.fica);
    if (QLatin1String(c.resposta) == QLatin1String("BtNao")) {
      EXPECT_EQ(forma.State(), dsBrowse);
      EXPECT_TRUE(kv::AguardaAte([&] { return !combo || combo->isActiveWindow(); }, 2000));
      if (combo) QTest::keyClick(combo->EditF2, Qt::Key_Escape);
      EXPECT_TRUE(comboFechou(combo));
      continue;
    }
    EXPECT_TRUE(comboFechou(combo));
    EXPECT_EQ(forma.State(), dsEdit);
    forma.Cancel();
  }
}

// Keys typed while the list has the focus go into the edit and search from what
// it shows (Ctrl+A there selects the edit's text to be typed over); Enter on a
// list with no row is Enter on what was typed: a list that is not strict takes
// it, a strict one leaves the field as it was — never emptied.
TEST_F(DialogosTelasTest, ComboF3DigitadoNaListaVaiAoEditEListaVaziaNaoApaga) {
  TForm tela;
  auto* forma = new QLineEdit(&tela);
  auto* layout = new QVBoxLayout(&tela);
  layout->addWidget(forma);
  tela.Show();
  tela.activateWindow();
  auto abre = [&] { return abreCombo(forma); };
  auto fechou = [](const QPointer<TF3ComboSql>& c) { return comboFechou(c); };
  forma->setText(QStringLiteral("DI"));
  QPointer<TF3ComboSql> combo = abre();
  ASSERT_TRUE(combo);
  ASSERT_EQ(combo->EditF2->text(), "DI");
  QTest::keyClick(combo->EditF2, Qt::Key_Down);
  ASSERT_EQ(QApplication::focusWidget(), combo->Lista);
  QTest::keyClick(combo->Lista, Qt::Key_A, Qt::ControlModifier);
  for (const char* k = "CR"; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
  EXPECT_EQ(combo->EditF2->text(), "CR");
  EXPECT_EQ(combo->Query.RecordCount(), 1);
  EXPECT_EQ(combo->Query.FieldByName("descricao")->AsString(), "CREDIARIO");
  // Back in the list, a letter that matches nothing: the list empties, Enter there
  // takes the text typed.
  QTest::keyClick(combo->EditF2, Qt::Key_Down);
  ASSERT_EQ(QApplication::focusWidget(), combo->Lista);
  QTest::keyClick(combo->Lista, 'X');
  EXPECT_EQ(combo->EditF2->text(), "CRX");
  EXPECT_EQ(combo->Query.RecordCount(), 0);
  QTest::keyClick(combo->EditF2, Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(forma->text(), "CRX");
  // A strict list has no row to give for it: the field stays.
  forma->setText(QStringLiteral("DI"));
  combo = abreCombo(forma, true);
  ASSERT_TRUE(combo);
  QTest::keyClick(combo->EditF2, Qt::Key_Down);
  QTest::keyClick(combo->Lista, Qt::Key_A, Qt::ControlModifier);
  for (const char* k = "ZZ"; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
  EXPECT_EQ(combo->Query.RecordCount(), 0);
  QTest::keyClick(combo->EditF2, Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(fechou(combo));
  EXPECT_EQ(forma->text(), "DI");
}

// Enter on the list's edit line with nothing typed stores nothing, strict list or
// not: the row the list highlights first is no choice of the user's.
TEST_F(DialogosTelasTest, ComboF3EnterSemDigitarNaoGravaALinhaDestacada) {
  for (bool soLista : {false, true}) {
    SCOPED_TRACE(soLista);
    TForm tela;
    auto* forma = new QLineEdit(&tela);
    auto* layout = new QVBoxLayout(&tela);
    layout->addWidget(forma);
    tela.Show();
    tela.activateWindow();
    forma->setFocus();
    kv::guarded([&] { MostraComboF3("formapag", "rede", "descricao", "", 200, 10, 10, 150, forma, soLista, nullptr, 0, nullptr);
    });
    QPointer<TF3ComboSql> combo(F3ComboSql);
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->EditF2->text().isEmpty());
    const QString destacada = combo->Query.FieldByName("descricao")->AsString();
    ASSERT_FALSE(destacada.isEmpty());
    QTest::keyClick(combo->EditF2, Qt::Key_Return);
    EXPECT_TRUE(kv::AguardaAte([&] { return combo.isNull(); }, 2000));
    EXPECT_EQ(forma->text(), QString());
  }
}

// A field whose list drops on entering it, left with the focus and its list
// closed (Esc, a refusal's message), gets the list again from a click on it; a
// field whose list was opened by a key (F3) is entered by no click.
TEST_F(DialogosTelasTest, ComboF3ReabreNoCliqueDoCampoQueAbriuAoEntrar) {
  TForm tela;
  auto* aoEntrar = new QLineEdit(&tela);
  auto* porTecla = new QLineEdit(&tela);
  auto* layout = new QVBoxLayout(&tela);
  layout->addWidget(aoEntrar);
  layout->addWidget(porTecla);
  auto abre = [](QLineEdit* Campo) {
    MostraComboF3("formapag", "rede", "descricao", "", 200, 10, 10, 150, Campo, false, nullptr, 0, nullptr);
  };
  kv::Eventos(aoEntrar)->OnEnter = [&](QObject*) { abre(aoEntrar); };
  kv::Eventos(porTecla)->OnKeyDown = [&](QObject*, int& Key, TShiftState) {
    if (Key == VK_F3) abre(porTecla);
  };
  auto ativa = [&] {
    tela.activateWindow();
    QApplication::setActiveWindow(&tela);
    QCoreApplication::processEvents();
  };
  tela.Show();
  ativa();
  auto aberta = [] {
    QCoreApplication::processEvents();
    return F3ComboSql && F3ComboSql->isVisible();
  };
  auto fecha = [&] {
    QPointer<TF3ComboSql> c(F3ComboSql);
    if (c) QTest::keyClick(c->EditF2, Qt::Key_Escape);
    EXPECT_TRUE(comboFechou(c));
    ativa();
  };
  struct Caso {
    const char* nome;
    QLineEdit* campo;
    std::function<void()> abreLista;
    bool reabre;
  };
  const Caso casos[] = {{"ao entrar", aoEntrar,
                         [&] {
                           porTecla->setFocus();
                           aoEntrar->setFocus();
                         },
                         true},
                        {"pela tecla F3", porTecla,
                         [&] {
                           porTecla->setFocus();
                           QTest::keyClick(porTecla, Qt::Key_F3);
                         },
                         false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.abreLista();
    ASSERT_TRUE(aberta());
    fecha();
    ASSERT_EQ(QApplication::focusWidget(), c.campo);
    ASSERT_FALSE(aberta());
    QTest::mouseClick(c.campo, Qt::LeftButton);
    EXPECT_EQ(aberta(), c.reabre);
    if (aberta()) fecha();
  }
  // A click on the field while its list is open, its press reaching the field
  // before the window system moves the activation to the form (which closes the
  // list) and its release after: that click only closes the list, and the next
  // click on the field opens it again.
  porTecla->setFocus();
  aoEntrar->setFocus();
  ASSERT_TRUE(aberta());
  const QPoint meio = aoEntrar->rect().center();
  QCursor::setPos(aoEntrar->mapToGlobal(meio));
  QTest::mousePress(aoEntrar, Qt::LeftButton, Qt::NoModifier, meio);
  ativa();
  QTest::mouseRelease(aoEntrar, Qt::LeftButton, Qt::NoModifier, meio);
  EXPECT_FALSE(aberta());
  ASSERT_EQ(QApplication::focusWidget(), aoEntrar);
  QTest::mouseClick(aoEntrar, Qt::LeftButton, Qt::NoModifier, meio);
  EXPECT_TRUE(aberta());
  if (aberta()) fecha();
  // The same click where the window system moves the activation to the form
  // before the press reaches the field: it only closes the list too.
  {
    struct AtivaAntes : QObject {
      QWidget* campo;
      std::function<void()> ativa;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (o == campo && e->type() == QEvent::MouseButtonPress) ativa();
        return false;
      }
    } ativaAntes;
    ativaAntes.campo = aoEntrar;
    ativaAntes.ativa = ativa;
    porTecla->setFocus();
    aoEntrar->setFocus();
    ASSERT_TRUE(aberta());
    qApp->installEventFilter(&ativaAntes);
    QTest::mousePress(aoEntrar, Qt::LeftButton, Qt::NoModifier, meio);
    qApp->removeEventFilter(&ativaAntes);
    QTest::mouseRelease(aoEntrar, Qt::LeftButton, Qt::NoModifier, meio);
    EXPECT_FALSE(aberta());
    ASSERT_EQ(QApplication::focusWidget(), aoEntrar);
    QTest::mouseClick(aoEntrar, Qt::LeftButton, Qt::NoModifier, meio);
    EXPECT_TRUE(aberta());
    if (aberta()) fecha();
  }
  // A click that enters the field from another runs its entry once, whether the
  // entry drops the list this time or not.
  for (const bool comLista : {false, true}) {
    SCOPED_TRACE(comLista ? "com lista" : "sem lista");
    int entradas = 0;
    kv::Eventos(aoEntrar)->OnEnter = [&, comLista](QObject*) {
      ++entradas;
      if (comLista) abre(aoEntrar);
    };
    porTecla->setFocus();
    ASSERT_FALSE(aberta());
    QTest::mouseClick(aoEntrar, Qt::LeftButton, Qt::NoModifier, meio);
    EXPECT_EQ(aberta(), comLista);
    EXPECT_EQ(entradas, 1);
    if (aberta()) fecha();
  }
}

TEST_F(DialogosTelasTest, TecladoEscreveNoControle) {
  QLineEdit qtde;
  qtde.setToolTip(QStringLiteral("quantidade"));
  // Not a touch workstation and not forced: nothing opens.
  UsoTouchScreen = false;
  EXPECT_FALSE(AbreTeclado(&qtde, 0, 0, "N", ""));
  p.roteiro.janela({comoJanela<TGeralTeclado>([](TGeralTeclado* j) {
                      EXPECT_EQ(j->windowTitle(), "Digite Quantidade");
                      EXPECT_TRUE(j->PnNumeros->isVisible());
                    }),
                    pressiona("1"), pressiona("2"), pressiona(","), pressiona("5"), pressiona("Executar")});
  EXPECT_TRUE(AbreTeclado(&qtde, 0, 0, "N", "S"));
  EXPECT_EQ(qtde.text(), "12,5");
  // Cancelar clears the entry; Saída leaves without writing.
  p.roteiro.janela({pressiona("9"), pressiona("Cancelar"), pressiona("7"), tecla(Qt::Key_Return)});
  UsoTouchScreen = true;
  EXPECT_TRUE(AbreTeclado(&qtde, 0, 0, "N", ""));
  EXPECT_EQ(qtde.text(), "7");
  p.roteiro.janela({pressiona("3"), pressiona("Saída")});
  EXPECT_FALSE(AbreTeclado(&qtde, 0, 0, "N", ""));
  EXPECT_EQ(qtde.text(), "7");
  // The letter keyboard over a password shows "#" and writes what was typed.
  QLineEdit senha;
  p.roteiro.janela({comoJanela<TGeralTeclado>([](TGeralTeclado* j) {
                      EXPECT_TRUE(j->PnLetras->isVisible());
                      EXPECT_EQ(j->MemoTexto->echoMode(), QLineEdit::Password);
                    }),
                    pressiona("A"), pressiona("PnTecla1"), pressiona("Panel74"), pressiona("Executar")});
  EXPECT_TRUE(AbreTeclado(&senha, 0, 0, "A", "", "senha"));
  EXPECT_EQ(senha.text(), "A1 ");
  // Over a grid column the text goes into that field of the current row.
  TZQuery forma(&KvDb->Rede);
  forma.SQL.SetText(QStringLiteral("select recno,descricao,administracao from formapag where descricao='CHEQUE'"));
  forma.Open();
  TDataSource ds(&forma);
  TDBGrid grade;
  grade.SetDataSource(&ds);
  p.roteiro.janela({pressiona("3"), pressiona("Executar")});
  EXPECT_TRUE(AbreTeclado(&grade, 0, 0, "N", "S", "administracao"));
  forma.Post();
  EXPECT_EQ(p.valor("select administracao from formapag where descricao='CHEQUE'"), "3.00");
  // The keys type into the field as into its cell: a lone "," is refused naming
  // the field, the rate kept and the keypad left open with what was typed (it
  // emptied the rate).
  QStringList erros;
  const kv::ManipuladorErro antes = kv::manipuladorErroAtual();
  kv::defineManipuladorErro([&](const QString& m) { erros << m; });
  const auto volta = qScopeGuard([&] { kv::defineManipuladorErro(antes); });
  TField* taxa = forma.FieldByName(QStringLiteral("administracao"));
  taxa->SetDisplayLabel(QStringLiteral("% Adm Cartão"));
  p.roteiro.janela({pressiona(","), pressiona("Executar"), comoJanela<TGeralTeclado>([](TGeralTeclado* j) {
                      EXPECT_TRUE(j->isVisible());
                      EXPECT_EQ(j->MemoNumero->text(), ",");
                    }),
                    pressiona("Saída")});
  EXPECT_FALSE(AbreTeclado(&grade, 0, 0, "N", "S", "administracao"));
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].contains(u"não é um valor numérico válido para o campo % Adm Cartão")) << erros[0].toStdString();
  EXPECT_EQ(taxa->AsString(), "3");
  forma.Cancel();
}

TEST_F(DialogosTelasTest, CalculadoraComABobina) {
  TCalculadora::Estado() = TCalculoRegras();
  p.roteiro.janela({digita("5+3"), tecla(Qt::Key_Return), comoJanela<TCalculadora>([](TCalculadora* j) {
                      EXPECT_EQ(j->HpDisplay->text(), "8,00");
                      EXPECT_EQ(j->HpOperacao->text(), "=");
                      EXPECT_EQ(j->Bobina->toPlainText(), "   5\n + 3\n = 8,00\n   ");
                    }),
                    pressiona("HpClear"), pressiona("9"), pressiona("/"), pressiona("0"), pressiona("="),
                    comoJanela<TCalculadora>([](TCalculadora* j) { EXPECT_EQ(j->HpDisplay->text(), "0"); }),
                    pressiona("HpOff")});
  AbreCalculadora("M");
  EXPECT_EQ(p.roteiro.ultima().texto, "Ana, não é possível dividir por zero !!!");
  EXPECT_TRUE(kv::AguardaAte([] { return Calculadora == nullptr; }, 2000));

  // Shown without blocking, a modal request brings it to the front, cleared.
  AbreCalculadora("N");
  QPointer<TCalculadora> aberta = Calculadora;
  ASSERT_TRUE(aberta);
  EXPECT_TRUE(aberta->isVisible());
  EXPECT_FALSE(aberta->Modal());
  QTest::keyClicks(aberta->Edit1, QStringLiteral("12"));
  EXPECT_EQ(aberta->HpDisplay->text(), "12");
  AbreCalculadora("M");
  EXPECT_EQ(Calculadora, aberta.data());
  EXPECT_EQ(aberta->HpDisplay->text(), "0");
  QTest::keyClick(aberta->Edit1, Qt::Key_Escape);
  EXPECT_TRUE(kv::AguardaAte([&] { return aberta.isNull(); }, 2000));
}

TEST_F(DialogosTelasTest, CalendarioEscreveAData) {
  kvtest::FixaRelogio(QStringLiteral("31/01/2026 09:15:00"));
  QLineEdit data;
  p.roteiro.janela({comoJanela<TCalendario>([](TCalendario* j) {
                      EXPECT_EQ(j->AnoCalendario->value(), 2026);
                      j->MudaMes(j->Fevereiro);
                    }),
                    pressiona("BtOk")});
  MostraCalendario(&data, nullptr, 0, 0);
  EXPECT_EQ(data.text(), "28/02/2026");
  // A text holding a time receives the server's time; Esc writes nothing.
  data.setText(QStringLiteral("01/01/2026 08:00"));
  p.roteiro.janela(pressiona("BtOk"));
  MostraCalendario(&data, nullptr, 0, 0);
  EXPECT_EQ(data.text(), "31/01/2026 09:15");
  p.roteiro.janela(tecla(Qt::Key_Escape));
  MostraCalendario(&data, nullptr, 0, 0);
  EXPECT_EQ(data.text(), "31/01/2026 09:15");
}

}  // namespace
