// The professionals' register driven as a clinic's clerk does, opened by the
// lookup-table opener: the dental profile's labels and chairs, a rename saved
// with its agenda, the hours typed and a Monday generated, the delete refused
// while the agenda holds slots; without the view right nothing opens.
#include <gtest/gtest.h>

#include <QPointer>
#include <functional>

#include <QComboBox>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "common/core/NumeroDigitado.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "organizer/gui/ClDentista.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace {

using namespace kv::teste;

class ClDentistaTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"dentista", "radiog", "radiogdt", "segunda", "terca", "quarta", "quinta", "sexta", "sabado",
                          "domingo"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("insert into dentista (id_dentista,nome,cro) values (1,'DR ANA','123')");
    p_.executa("insert into terca (dentista,paciente,data) values ('DR ANA','JOAO','2026-12-15 09:00:00')");
    DefineModuloEmExecucao(QStringLiteral("VAZUDUDEDERU"));
    InstalaEditarDentista();
    kvtest::FixaRelogio(QStringLiteral("14/12/2026 10:00:00"));
  }
  void TearDown() override { DefineAberturaRegistroTabela(QStringLiteral("dentista"), {}); }
  static void celula(QTableWidget* g, int l, int c, const QString& t) {
    g->setFocus();
    g->setCurrentCell(l, c);
    digita(t)(g->window());
    tecla(Qt::Key_Return)(g->window());
    QApplication::processEvents();
  }
  // The register as the menu opens it: shown, not modal, the caller back at once.
  static QPointer<TTabelaDentista> abre() {
    AbreTabelaPeloNome("dentista");
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TTabelaDentista*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
  static void fechada(QPointer<TTabelaDentista>& t) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.isNull()) << "Esc closes and frees the window";
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("BIA")};
  kvtest::GuardaGlobal modulo_{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao)};
  kvtest::GuardaGlobal direitos_{kvtest::DireitosDoLogado(),
                                 QStringList{"dentistaver", "dentistaalterar", "dentistaexcluir", "dentistaincluir"}};
};

QString NumeroDigitadoRecusa(const QString& Texto) { return LeNumeroDigitado(Texto).Motivo; }

TEST_F(ClDentistaTelaTest, RenomeiaGeraASegundaERecusaExcluir) {
  p_.roteiro.responde("OK");   // the commission refused
  p_.roteiro.responde("OK");   // the end not after the start
  p_.roteiro.responde("OK");   // chairs
  p_.roteiro.responde("OK");   // generated
  p_.roteiro.responde("SIM");  // delete?
  p_.roteiro.responde("OK");   // refused
  QPointer<TTabelaDentista> janela = abre();
  ASSERT_TRUE(janela);
  {
    TTabelaDentista* t = janela.data();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "not modal";
    EXPECT_EQ(QApplication::activeWindow(), t);
    EXPECT_EQ(t->windowTitle(), "1 Destista");
    EXPECT_EQ(t->LbCro->text(), "CRO");
    EXPECT_FALSE(t->DbgHorario->isColumnHidden(4)) << "chairs in the dental module";
    ASSERT_EQ(t->DbgDentista->rowCount(), 1);
    pressiona("PeqEditar")(t);
    t->DbNome->selectAll();
    digita("DRA ANA")(t);
    t->DbComissao->setText("10,5%");
    pressiona("PeqGravar")(t);  // refused: the commission is no number
    EXPECT_EQ(QApplication::focusWidget(), t->DbComissao);
    t->DbComissao->setText("10,5");
    t->PgDentista->setCurrentWidget(t->PgHorario);
    celula(t->DbgHorario, 0, 1, "08:00");
    celula(t->DbgHorario, 0, 2, "08:00");  // not after the start: refused
    celula(t->DbgHorario, 0, 2, "12:00");
    // The interval offers its list; a length not in it is typed.
    t->DbgHorario->setCurrentCell(1, 3);
    tecla(Qt::Key_F2)(t->DbgHorario);
    auto* lista = t->DbgHorario->findChild<QComboBox*>("CbIntervalo");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->count(), 12);
    EXPECT_EQ(lista->itemText(7), "130");
    celula(t->DbgHorario, 0, 3, "30");  // leaving the cell closes the list
    EXPECT_EQ(t->DbgHorario->item(0, 3)->text(), "30");
    pressiona("PeqGravar")(t);
    EXPECT_EQ(t->DbgDentista->item(0, 1)->text(), "DRA ANA");
    // Without chairs the dental module refuses the generation.
    pressiona("PeqMontarAgenda")(t);
    EXPECT_EQ(t->LbCabecalhoAgenda->text(), "Dentista: DRA ANA");
    pressiona("SigaMontagem")(t);
    EXPECT_FALSE(t->PnMontarAgenda->isVisible());
    pressiona("PeqEditar")(t);
    t->PgDentista->setCurrentWidget(t->PgHorario);
    celula(t->DbgHorario, 0, 4, "2");
    pressiona("PeqGravar")(t);
    pressiona("PeqMontarAgenda")(t);
    pressiona("SigaMontagem")(t);
    t->PgDentista->setCurrentWidget(t->PgAgenda);
    t->PgSemana->setCurrentIndex(0);
    EXPECT_EQ(t->DbgAgenda->rowCount(), 18) << "08:00 to 12:00 by 30, two chairs";
    EXPECT_EQ(t->DbgAgenda->item(0, 0)->text(), "14/12/26 08:00");
    pressiona("PeqExcluir")(t);
    tecla(Qt::Key_Escape)(t);
  }
  fechada(janela);
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"BIA, o campo [% Comissão] " + NumeroDigitadoRecusa("10,5%") + " !!!",
                         "BIA, A Hora Fim não Pose ser menor ou igual a Inicial !!!",
                         "BIA Quantidade de Cadeiras de Segunda Manhã não pode ser igual a Zero.",
                         "BIA, Geração de Agenda realizada com Sucesso !!!", "BIA, Deseja Excluir este Registro ?",
                         "BIA, Impossível Excluir, Pois existem dados em Marcação de Agenda, exclua primeiro estes "
                         "depois volte e exclua !!!"}));
  EXPECT_EQ(p_.valor("select dentista from terca"), "DRA ANA") << "renamed with the register";
  EXPECT_EQ(p_.valor("select count(*) from segunda where dentista='DRA ANA'"), "18");
  EXPECT_EQ(p_.valor("select concat(nome,'|',time_format(SegManFim,'%H:%i'),'|',SegManCad) from dentista"),
            "DRA ANA|12:00|2");
}

// "12" renames the professional a0 lists (his agenda follows the new name),
// books a slot of his while a0 deletes, or deletes him first: a0 keeps him with
// the register's refusal, or is told he is gone.
TEST_F(ClDentistaTelaTest, ExclusaoConfereOQueOutraEstacaoGravou) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString comAgenda =
      "BIA, Impossível Excluir, Pois existem dados em Marcação de Agenda, exclua primeiro "
      "estes depois volte e exclua !!!";
  const struct {
    const char* caso;
    std::function<void(TTabelaDentista*)> exclui;
    QString aviso;
    const char* fica;
  } casos[] = {
      {"renomeado com agenda",
       [&](TTabelaDentista* t) {
         p_.executa("insert into terca (dentista,paciente,data) values ('DR ANA','JOAO','2026-12-15 09:00:00')");
         e.B.executa("update dentista set nome='DRA ANA' where nome='DR ANA'");
         e.B.executa("update terca set dentista='DRA ANA' where dentista='DR ANA'");
         pressiona("PeqExcluir")(t);
       },
       comAgenda, "DRA ANA"},
      {"marcação em lançamento",
       [&](TTabelaDentista* t) {
         e.B.duranteTransacao({QStringLiteral("insert into terca (dentista,paciente,data) values "
                                              "('DR ANA','JOAO','2026-12-15 09:00:00')")},
                              [&] { pressiona("PeqExcluir")(t); });
       },
       comAgenda, "DR ANA"},
      {"excluído na outra",
       [&](TTabelaDentista* t) {
         e.B.executa("delete from dentista");
         pressiona("PeqExcluir")(t);
       },
       "BIA, o profissional DR ANA foi excluído por outra estação !!!", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from dentista");
    p_.executa("delete from terca");
    p_.executa("insert into dentista (id_dentista,nome,cro) values (1,'DR ANA','123')");
    RoteiroDialogos roteiro;  // each case's answers its own
    roteiro.responde("SIM");
    roteiro.responde("OK");
    QPointer<TTabelaDentista> janela = abre();
    ASSERT_TRUE(janela);
    ASSERT_EQ(janela->DbgDentista->rowCount(), 1);
    c.exclui(janela.data());
    EXPECT_EQ(roteiro.textos(), (QStringList{"BIA, Deseja Excluir este Registro ?", c.aviso}));
    EXPECT_EQ(p_.valor("select coalesce(group_concat(nome),'') from dentista"), c.fica);
    tecla(Qt::Key_Escape)(janela.data());
    fechada(janela);
  }
}

// A slot of the agenda page deleted as the grid shows it, booked or free; one
// "12" booked, freed or deleted since a0 listed the day (or is booking while
// a0 deletes) stays as "12" left it, and a0 is told what happened there.
TEST_F(ClDentistaTelaTest, ExclusaoDoHorarioConfereAMarcacaoDaOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString livre = "'2026-12-15 10:00:00'", marcado = "'2026-12-15 09:00:00'";
  const struct {
    const char* caso;
    QString data;  // the slot chosen, shown in the grid
    std::function<void(TTabelaDentista*)> exclui;
    QString aviso;      // nothing when deleted
    const char* fica;   // the slot's patient afterwards, "-" when gone
  } casos[] = {
      {"livre, como mostrado", livre, [](TTabelaDentista* t) { pressiona("BtExcluirAgenda")(t); }, {}, "-"},
      {"marcado, como mostrado", marcado, [](TTabelaDentista* t) { pressiona("BtExcluirAgenda")(t); }, {}, "-"},
      {"livre marcado na outra", livre,
       [&](TTabelaDentista* t) {
         e.B.executa("update terca set paciente='MARIA' where data=" + livre);
         pressiona("BtExcluirAgenda")(t);
       },
       "BIA, o horário 15/12/26 10:00 foi marcado para [MARIA] por outra estação: nada foi excluído !!!", "MARIA"},
      {"marcação em lançamento", livre,
       [&](TTabelaDentista* t) {
         e.B.duranteTransacao({"update terca set paciente='MARIA' where data=" + livre},
                              [&] { pressiona("BtExcluirAgenda")(t); });
       },
       "BIA, o horário 15/12/26 10:00 foi marcado para [MARIA] por outra estação: nada foi excluído !!!", "MARIA"},
      {"marcado desmarcado na outra", marcado,
       [&](TTabelaDentista* t) {
         e.B.executa("update terca set paciente=null where data=" + marcado);
         pressiona("BtExcluirAgenda")(t);
       },
       "BIA, o horário 15/12/26 09:00 foi desmarcado por outra estação: nada foi excluído !!!", ""},
      {"excluído na outra", livre,
       [&](TTabelaDentista* t) {
         e.B.executa("delete from terca where data=" + livre);
         pressiona("BtExcluirAgenda")(t);
       },
       "BIA, o horário 15/12/26 10:00 foi excluído por outra estação !!!", "-"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from terca");
    p_.executa("insert into terca (dentista,paciente,data) values ('DR ANA','JOAO'," + marcado + ")");
    p_.executa("insert into terca (dentista,paciente,data) values ('DR ANA',null," + livre + ")");
    RoteiroDialogos roteiro;
    roteiro.responde("SIM");
    if (!c.aviso.isEmpty()) roteiro.responde("OK");
    QPointer<TTabelaDentista> janela = abre();
    ASSERT_TRUE(janela);
    TTabelaDentista* t = janela.data();
    t->PgDentista->setCurrentWidget(t->PgAgenda);
    t->PgSemana->setCurrentIndex(1);
    ASSERT_EQ(t->DbgAgenda->rowCount(), 2);
    const int linha = c.data == marcado ? 0 : 1;
    ASSERT_EQ(t->DbgAgenda->item(linha, 0)->text(), c.data == marcado ? "15/12/26 09:00" : "15/12/26 10:00");
    t->DbgAgenda->setCurrentCell(linha, 1);
    c.exclui(t);
    QStringList textos{"BIA, Deseja Excluir este Registro ?"};
    if (!c.aviso.isEmpty()) textos << c.aviso;
    EXPECT_EQ(roteiro.textos(), textos);
    EXPECT_EQ(p_.valor("select coalesce((select coalesce(paciente,'') from terca where data=" + c.data + "),'-')"),
              c.fica);
    EXPECT_EQ(p_.valor("select count(*) from terca where data<>" + c.data), "1") << "the other slot stays";
    EXPECT_EQ(t->DbgAgenda->rowCount(), c.fica == QString("-") ? 1 : 2) << "the day listed again";
    tecla(Qt::Key_Escape)(t);
    fechada(janela);
  }
}

// The complementary page's address saved with its state chosen from the list, a
// birth date that is no date cleared and told, the search typed in lower case
// finding by the start of the name, and the print panel closed by Esc.
TEST_F(ClDentistaTelaTest, EnderecoDataPesquisaEImpressao) {
  p_.executa("insert into dentista (id_dentista,nome) values (2,'DR BRUNO')");
  p_.executa("delete from estado where codigo in ('MG','SP')");
  p_.executa("insert into estado (codigo,descricao) values ('MG','Minas Gerais'),('SP','São Paulo')");
  p_.roteiro.responde("OK");  // the date
  QPointer<TTabelaDentista> janela = abre();
  ASSERT_TRUE(janela);
  {
    TTabelaDentista* t = janela.data();
    ASSERT_EQ(t->DbgDentista->rowCount(), 2);
    pressiona("PeqBusca")(t);
    EXPECT_TRUE(t->PnPesquisar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), t->EdCliente);
    digita("dr b")(t);
    EXPECT_EQ(t->EdCliente->text(), "DR B");
    tecla(Qt::Key_Return)(t);
    EXPECT_FALSE(t->PnPesquisar->isVisible());
    EXPECT_EQ(t->DbgDentista->currentRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), t->DbgDentista);

    pressiona("PeqEditar")(t);
    t->PgDentista->setCurrentWidget(t->PgComplemento);
    t->DbResidencialEndereco->setFocus();
    digita("Rua Um, 10")(t);
    t->DbComercialCidade->setFocus();
    digita("Belo Horizonte")(t);
    t->DbResidencialUf->setCurrentIndex(t->DbResidencialUf->findText("MG"));
    t->DbNascimento->setFocus();
    t->DbNascimento->setCursorPosition(0);
    digita("31022000")(t);
    t->DbEmail->setFocus();  // leaving the date checks it
    EXPECT_FALSE(t->DbNascimento->text().contains(QRegularExpression("\\d")));
    pressiona("PeqGravar")(t);

    pressiona("PeqImprimir")(t);
    EXPECT_TRUE(t->PnImprimir->isVisible());
    EXPECT_TRUE(t->CkSintetico->isChecked());
    tecla(Qt::Key_Escape)(t);
    EXPECT_FALSE(t->PnImprimir->isVisible());
    EXPECT_TRUE(t->isVisible()) << "Esc closed the panel only";
    tecla(Qt::Key_Escape)(t);
  }
  fechada(janela);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"Data Invalida !!!"});
  EXPECT_EQ(p_.valor("select concat_ws('|',ResidencialEndereco,ResidencialUf,ComercialCidade,"
                     "coalesce(nascimento,'-')) from dentista where nome='DR BRUNO'"),
            "Rua Um, 10|MG|Belo Horizonte|-");
}

// The birth and dismissal dates read as their boxes show them on leaving, typed
// by the mask's own keys: the day's first place left blank is that day, one with
// a blank inside the day is no date (cleared and told), a whole one is stored.
TEST_F(ClDentistaTelaTest, DatasDoCadastroAoSairDoCampo) {
  QPointer<TTabelaDentista> janela = abre();
  ASSERT_TRUE(janela);
  {
    TTabelaDentista* t = janela.data();
    const struct {
      bool Demissao;
      int Cursor;
      const char* Digitos;
      const char* Mostra;
      bool Avisa;
      const char* Gravado;
    } casos[] = {{false, 1, "5|011980", " 5/01/1980", false, "1980-01-05"},
                 {false, 0, "5|011980", "5 /01/1980", true, "-"},
                 {false, 0, "05011980", "05/01/1980", false, "1980-01-05"},
                 {true, 1, "3|022027", " 3/02/2027", false, "2027-02-03"},
                 {true, 0, "03022027", "03/02/2027", false, "2027-02-03"}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.Mostra);
      QLineEdit* campo = c.Demissao ? t->DbDemissao : t->DbNascimento;
      pressiona("PeqEditar")(t);
      t->PgDentista->setCurrentWidget(t->PgComplemento);
      p_.roteiro.limpa();
      if (c.Avisa) p_.roteiro.responde("OK");
      kvtest::digitaDataNoCampo(campo, c.Cursor, QString::fromLatin1(c.Digitos));
      EXPECT_EQ(campo->displayText(), QString::fromLatin1(c.Mostra));
      t->DbEmail->setFocus();  // leaving the date checks it
      EXPECT_EQ(p_.roteiro.textos(), c.Avisa ? QStringList{"Data Invalida !!!"} : QStringList{});
      pressiona("PeqGravar")(t);
      EXPECT_EQ(p_.valor(QStringLiteral("select coalesce(%1,'-') from dentista where nome='DR ANA'")
                             .arg(c.Demissao ? "demissao" : "nascimento")),
                QString::fromLatin1(c.Gravado));
    }
    t->DbgDentista->setFocus();
    tecla(Qt::Key_Escape)(t);
  }
  fechada(janela);
}

// An e-mail the shared check refuses stops the save on its field of the
// complementary page, whatever page was showing, with nothing stored; the
// commission typed with its decimal comma is stored as that number and shown
// again as the register reads it.
TEST_F(ClDentistaTelaTest, EmailRecusadoEComissaoGravada) {
  QPointer<TTabelaDentista> janela = abre();
  ASSERT_TRUE(janela);
  {
    TTabelaDentista* t = janela.data();
    pressiona("PeqEditar")(t);
    t->PgDentista->setCurrentWidget(t->PgComplemento);
    t->DbEmail->setFocus();
    digita("ana@")(t);
    t->DbComissao->setFocus();
    t->DbComissao->selectAll();
    digita("12,5")(t);
    t->PgDentista->setCurrentWidget(t->PgHorario);
    QTest::mouseClick(t->PeqGravar, Qt::LeftButton);
    EXPECT_EQ(p_.roteiro.textos(), QStringList{"BIA formato do email incorreto !!!"});
    EXPECT_EQ(t->PgDentista->currentWidget(), t->PgComplemento);
    EXPECT_EQ(QApplication::focusWidget(), t->DbEmail);
    EXPECT_EQ(t->LbStatus->text(), "Alteração") << "still in edit, as typed";
    EXPECT_EQ(p_.valor("select concat(coalesce(email,''),'|',cast(coalesce(comissao,0) as double)) from dentista"), "|0");

    t->DbEmail->selectAll();
    digita("ana@clinica.com.br")(t);
    QTest::mouseClick(t->PeqGravar, Qt::LeftButton);
    EXPECT_EQ(t->LbStatus->text(), "Gravado");
    EXPECT_EQ(p_.valor("select concat(email,'|',cast(comissao as double)) from dentista"), "ana@clinica.com.br|12.5");
    EXPECT_EQ(t->DbComissao->text(), "12,50");
    ASSERT_EQ(t->Dentistas().size(), 1);
    EXPECT_DOUBLE_EQ(t->Dentistas()[0].Comissao, 12.5);
    t->DbgDentista->setFocus();
    tecla(Qt::Key_Escape)(t);
  }
  fechada(janela);
}

// The birth and dismissal dates typed by keys are read as their boxes show them:
// the day's first place left blank is that day and a two-digit year is 20yy,
// where the date was cleared as invalid; a blank inside the day is refused and
// cleared, the field saved empty.
TEST_F(ClDentistaTelaTest, DatasDoCadastroLidasComoMostradas) {
  const struct {
    int cursor;
    const char* digita;
    const char* mostra;
    const char* gravado;  // empty: refused
  } casos[] = {{1, "5/03/2000", " 5/03/2000", "2000-03-05"},
               {0, "060300", "06/03/00  ", "2000-03-06"},
               {0, "5/03/2000", "5 /03/2000", ""}};
  QPointer<TTabelaDentista> janela = abre();
  ASSERT_TRUE(janela);
  TTabelaDentista* t = janela.data();
  for (const char* coluna : {"nascimento", "demissao"}) {
    QLineEdit* campo = QLatin1String(coluna) == QLatin1String("nascimento") ? t->DbNascimento : t->DbDemissao;
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(coluna) + " " + c.mostra);
      pressiona("PeqEditar")(t);
      t->PgDentista->setCurrentWidget(t->PgComplemento);
      campo->setFocus();
      campo->clear();
      campo->setCursorPosition(c.cursor);
      digita(c.digita)(t);
      EXPECT_EQ(campo->displayText(), QLatin1String(c.mostra));
      p_.roteiro.limpa();
      if (!*c.gravado) p_.roteiro.responde("OK");
      t->DbEmail->setFocus();  // leaving the date checks it
      QTest::mouseClick(t->PeqGravar, Qt::LeftButton);
      EXPECT_EQ(t->LbStatus->text(), "Gravado");
      EXPECT_EQ(p_.valor(QStringLiteral("select coalesce(%1,'-') from dentista").arg(QLatin1String(coluna))),
                *c.gravado ? QLatin1String(c.gravado) : QLatin1String("-"));
      EXPECT_EQ(p_.roteiro.textos(), *c.gravado ? QStringList() : QStringList{"Data Invalida !!!"});
    }
  }
  t->DbgDentista->setFocus();
  tecla(Qt::Key_Escape)(t);
  fechada(janela);
}

// The speciality typed passes the register's check while "12" is deleting it
// from the table, and a0's save is written after that delete: a0 is told, the field keeps the focus,
// the edit stays as typed and nothing is stored; another speciality is saved.
TEST_F(ClDentistaTelaTest, EspecialidadeExcluidaEmOutraEstacaoNaoEGravada) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("delete from espdente");
  p_.executa("insert into espdente (descricao) values ('ORTODONTIA'),('IMPLANTE')");
  QPointer<TTabelaDentista> janela = abre();
  ASSERT_TRUE(janela);
  {
    TTabelaDentista* t = janela.data();
    pressiona("PeqEditar")(t);
    t->DbEspecialidade->setFocus();
    digita("ORTODONTIA")(t);
    // 12's delete is still being stored while a0's check reads the table and
    // its save runs: the save waits for it and sees it.
    e.B.duranteTransacao({QStringLiteral("delete from espdente where descricao='ORTODONTIA'")},
                         [&] { QTest::mouseClick(t->PeqGravar, Qt::LeftButton); });
    EXPECT_EQ(p_.roteiro.textos(),
              QStringList{"BIA, a especialidade [ORTODONTIA] foi excluída da Tabela de Especialidade em outra estação: "
                          "nada foi gravado, escolha outra !!!"});
    EXPECT_EQ(QApplication::focusWidget(), t->DbEspecialidade);
    EXPECT_EQ(t->LbStatus->text(), "Alteração") << "still in edit, as typed";
    EXPECT_EQ(t->DbEspecialidade->text(), "ORTODONTIA");
    EXPECT_EQ(p_.valor("select coalesce(especialidade,'') from dentista"), "");

    t->DbEspecialidade->selectAll();
    digita("IMPLANTE")(t);
    QTest::mouseClick(t->PeqGravar, Qt::LeftButton);
    EXPECT_EQ(t->LbStatus->text(), "Gravado");
    EXPECT_EQ(p_.valor("select especialidade from dentista"), "IMPLANTE");
    t->DbgDentista->setFocus();
    tecla(Qt::Key_Escape)(t);
  }
  fechada(janela);
}

// Chairs typed that are no whole number are told and the cell keeps what it
// held; a number in the shop's form is kept.
TEST_F(ClDentistaTelaTest, CadeirasQueNaoSaoNumeroRecusadas) {
  QPointer<TTabelaDentista> janela = abre();
  ASSERT_TRUE(janela);
  {
    TTabelaDentista* t = janela.data();
    pressiona("PeqEditar")(t);
    t->PgDentista->setCurrentWidget(t->PgHorario);
    celula(t->DbgHorario, 0, 4, "3");
    for (const char* recusado : {"2,5", "duas"}) {
      p_.roteiro.responde("OK");
      celula(t->DbgHorario, 0, 4, QString::fromLatin1(recusado));
      EXPECT_EQ(t->DbgHorario->item(0, 4)->text(), "3") << recusado;
    }
    pressiona("PeqGravar")(t);
    t->DbgDentista->setFocus();
    tecla(Qt::Key_Escape)(t);
  }
  fechada(janela);
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"BIA, o campo [Cad.] não aceita casas decimais !!!",
                         "BIA, o campo [Cad.] não é um número válido !!!"}));
  EXPECT_EQ(p_.valor("select SegManCad from dentista"), "3");
}

// A period date that is none is refused by the shared date check, naming the
// field, and focused; nothing is generated. One with a two-digit year is read as
// that check reads it.
TEST_F(ClDentistaTelaTest, DataDaMontagemQueNaoEDataRecusada) {
  p_.executa("update dentista set SegManIni='08:00',SegManFim='09:00',SegManInt=30,SegManCad=1");
  QPointer<TTabelaDentista> janela = abre();
  ASSERT_TRUE(janela);
  {
    TTabelaDentista* t = janela.data();
    for (const auto& [campo, rotulo] : {std::pair{"MontaInicio", "a data Início"}, std::pair{"MontaFim", "a data Fim"}}) {
      SCOPED_TRACE(campo);
      pressiona("PeqMontarAgenda")(t);
      auto* e = t->findChild<QLineEdit*>(campo);
      e->setText("31/02/2026");
      p_.roteiro.limpa();
      p_.roteiro.responde("OK");
      pressiona("SigaMontagem")(t);
      EXPECT_EQ(p_.roteiro.textos(),
                QStringList{QStringLiteral("BIA ") + QString::fromUtf8(rotulo) +
                            QStringLiteral(" está Incorreta, por favor Verifique.")});
      EXPECT_EQ(QApplication::focusWidget(), e);
      EXPECT_TRUE(t->PnMontarAgenda->isVisible());
      EXPECT_EQ(p_.valor("select count(*) from segunda"), "0");
    }
    // A year of two digits, which the date check takes as 20yy, is that date:
    // Monday 14/12/2026, 08:00 to 09:00 by 30, one chair.
    pressiona("SaidaMontagem")(t);
    pressiona("PeqMontarAgenda")(t);
    for (QLineEdit* e : {t->MontaInicio, t->MontaFim}) {
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, "141226");
    }
    ASSERT_EQ(t->MontaFim->text(), "14/12/26");
    p_.roteiro.limpa();
    p_.roteiro.responde("OK");
    pressiona("SigaMontagem")(t);
    EXPECT_EQ(p_.roteiro.textos(), QStringList{"BIA, Geração de Agenda realizada com Sucesso !!!"});
    EXPECT_EQ(p_.valor("select group_concat(date_format(data,'%d/%m/%Y %H:%i') order by data) from segunda"),
              "14/12/2026 08:00,14/12/2026 08:30,14/12/2026 09:00");
    t->DbgDentista->setFocus();
    tecla(Qt::Key_Escape)(t);
  }
  fechada(janela);
}

// The start typed with its day's first place left blank (" 7/12/2026") is the
// 7th; a blank inside the day ("1 /12/2026", handed over by the field as
// "1/12/2026") is refused naming the field, where it generated from the 1st.
TEST_F(ClDentistaTelaTest, InicioDaMontagemLidoComoMostrado) {
  p_.executa("update dentista set SegManIni='08:00',SegManFim='08:30',SegManInt=30,SegManCad=1");
  QPointer<TTabelaDentista> janela = abre();
  ASSERT_TRUE(janela);
  {
    TTabelaDentista* t = janela.data();
    const struct {
      int Cursor;
      const char* Digitos;
      const char* Mostra;
      const char* Gerado;  // the Mondays' times, none when refused
    } casos[] = {{0, "1|122026", "1 /12/2026", nullptr},
                 {1, "7|122026", " 7/12/2026", "07/12/2026 08:00,07/12/2026 08:30,14/12/2026 08:00,14/12/2026 08:30"}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.Mostra);
      pressiona("PeqMontarAgenda")(t);
      kvtest::digitaDataNoCampo(t->MontaInicio, c.Cursor, QString::fromLatin1(c.Digitos));
      EXPECT_EQ(t->MontaInicio->displayText(), QString::fromLatin1(c.Mostra));
      t->MontaFim->setText(QStringLiteral("14/12/2026"));
      p_.roteiro.limpa();
      p_.roteiro.responde("OK");
      pressiona("SigaMontagem")(t);
      if (!c.Gerado) {
        EXPECT_EQ(p_.roteiro.textos(), QStringList{"BIA a data Início está Incorreta, por favor Verifique."});
        EXPECT_EQ(QApplication::focusWidget(), t->MontaInicio);
        EXPECT_EQ(p_.valor("select count(*) from segunda"), "0");
        pressiona("SaidaMontagem")(t);
        continue;
      }
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"BIA, Geração de Agenda realizada com Sucesso !!!"});
      EXPECT_EQ(p_.valor("select group_concat(date_format(data,'%d/%m/%Y %H:%i') order by data) from segunda"),
                QString::fromLatin1(c.Gerado));
    }
    t->DbgDentista->setFocus();
    tecla(Qt::Key_Escape)(t);
  }
  fechada(janela);
}

// Every title of the screen's grids shows whole: a column of its own width is
// at least as wide as its text and the header's margins.
TEST_F(ClDentistaTelaTest, TitulosDasGradesInteiros) {
  QPointer<TTabelaDentista> t = abre();
  ASSERT_TRUE(t);
  for (QTableWidget* g : {t->DbgDentista, t->DbgHorario, t->DbgAgenda}) {
    const QHeaderView* h = g->horizontalHeader();
    const int margens = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < g->columnCount(); ++c) {
      if (g->isColumnHidden(c) || h->sectionResizeMode(c) == QHeaderView::Stretch) continue;
      const QString titulo = g->horizontalHeaderItem(c)->text();
      SCOPED_TRACE(titulo.toStdString());
      EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(titulo) + margens);
    }
  }
  t->DbgDentista->setFocus();
  tecla(Qt::Key_Escape)(t);
  fechada(t);
}

TEST_F(ClDentistaTelaTest, SemDireitoNaoAbre) {
  kvtest::DireitosDoLogado() = {};
  AbreTabelaPeloNome("dentista");
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"BIA, você não tem direito a ver a tabela de dentistas !!!"});
  EXPECT_TRUE(p_.roteiro.janelas().isEmpty());
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<TTabelaDentista*>(w) && w->isVisible()) << "the register stays closed";
}

// F1 opens "how to use" of the operational help; a right click on a control
// opens the help topic named after it.
TEST_F(ClDentistaTelaTest, F1ECliqueDireitoAbremAAjuda) {
  QList<QUrl> abertos;
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  QDir().mkpath(CaminhoPrograma(QStringLiteral("\\help")));
  QStringList ajudas{QStringLiteral("help_kelvor_operacional"), QStringLiteral("DbNome"), QStringLiteral("PeqIncluir")};
  for (const QString& a : ajudas) {
    QFile f(CaminhoPrograma(QStringLiteral("\\help\\") + a + QStringLiteral(".html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QPointer<TTabelaDentista> t = abre();
  ASSERT_TRUE(t);
  tecla(Qt::Key_F1)(t);
  QTest::mouseClick(t->DbNome, Qt::RightButton);
  QTest::mouseClick(t->PeqIncluir, Qt::RightButton);
  kv::teste::defineAbridorSistema({});
  for (const QString& a : ajudas) QFile::remove(CaminhoPrograma(QStringLiteral("\\help\\") + a + QStringLiteral(".html")));
  ASSERT_EQ(abertos.size(), 3);
  EXPECT_TRUE(abertos[0].toLocalFile().endsWith("/help/help_kelvor_operacional.html"));
  EXPECT_EQ(abertos[0].fragment(), "COMOUSAR");
  EXPECT_TRUE(abertos[1].toLocalFile().endsWith("/help/DbNome.html"));
  EXPECT_TRUE(abertos[2].toLocalFile().endsWith("/help/PeqIncluir.html"));
  t->DbgDentista->setFocus();
  tecla(Qt::Key_Escape)(t);
  fechada(t);
}

}  // namespace
