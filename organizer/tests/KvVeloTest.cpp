// The speed statistics window driven as a user does: a wrong period refused, the
// run fills the charts and grids, the logged user's ranking row is orange, the
// activities of the chosen person follow, and Esc in a grid closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include "organizer/gui/KvVelo.h"
#include "platform/KvDialogo.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvEntradaReal.h"

namespace {

using namespace kv::teste;

class KvVeloTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"atendcli", "concluid", "andamat", "icatividade"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("insert into icatividade (nomeatividade,pontuacao) values ('Instalação',10),('Suporte',5)");
    p_.executa("insert into concluid (numero,responsavel,atendente,resumoproblema,inicio,retornocliente,empresa) values "
               "('C1','BIA','ANA','Instalação','2026-12-01 09:00:00','2026-12-01 10:00:00','1'),"
               "('C2','ANA','ANA','Suporte','2026-12-02 09:00:00','2026-12-02 09:30:00','1')");
  }
  static void escreve(QLineEdit* w, const QString& texto) {
    w->setFocus();
    w->selectAll();
    w->setCursorPosition(0);
    digita(texto)(w->window());
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal maquina_{NumeroMaquina, QStringLiteral("a0")};
};

TEST_F(KvVeloTest, RodaMostraRankingComOUsuarioEmLaranjaEFechaComEsc) {
  AbreVelocidadeAtividades();
  QApplication::processEvents();
  QPointer<TKvVelocidade> f = qobject_cast<TKvVelocidade*>(QApplication::activeWindow());
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->GraficoInicio->text().endsWith(" 00:00:00"));
  EXPECT_TRUE(f->GraficoInicio->text().startsWith("01/"));

  escreve(f->GraficoInicio, "31022026000000");
  pressiona("SigaGrafico")(f);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, período inválido, verifique as datas !!!");
  EXPECT_TRUE(f->GraficoInicio->hasFocus());

  escreve(f->GraficoInicio, "01122026000001");
  escreve(f->GraficoFim, "11122026000000");
  pressiona("SigaGrafico")(f);
  EXPECT_EQ(f->GraficoConclusao->Titulo(), "Concluído de 01/12/2026 até 11/12/2026 = 2");
  EXPECT_EQ(f->GraficoPendente->Titulo(), "Pendente = 0");
  ASSERT_EQ(f->DbgVelocidade->rowCount(), 2);
  EXPECT_EQ(f->DbgVelocidade->item(0, 1)->text(), "BIA");
  EXPECT_EQ(f->DbgVelocidade->item(0, 7)->text(), "1,00");
  EXPECT_EQ(f->DbgVelocidade->item(1, 1)->text(), "ANA");
  EXPECT_EQ(f->DbgVelocidade->item(1, 0)->background().color(), QColor(0xFF, 0x80, 0x00));
  EXPECT_EQ(f->DbgVelocidade->item(0, 0)->background().color(), QColor(Qt::white));
  EXPECT_EQ(f->GraficoMedia->Titulo(), "Ranking Melhor Técnico de 01/12/2026 até 11/12/2026 Média Geral = 0,75");

  // The average time: BIA's hour first; choosing ANA shows her activity.
  ASSERT_EQ(f->DbgFuncionario->rowCount(), 2);
  EXPECT_EQ(f->DbgFuncionario->item(0, 0)->text(), "BIA");
  EXPECT_EQ(f->DbgAtendimento->item(0, 0)->text(), "C1");
  f->DbgFuncionario->setCurrentCell(1, 0);
  EXPECT_EQ(f->DbgAtendimento->item(0, 0)->text(), "C2");
  EXPECT_EQ(f->PnMedia->text(), "Média da Empresa = 45m 00s");

  // A double click opens the archived activity through the organizer's opener.
  QString aberta;
  DefineAberturaAtividadeVelocidade([&](const QString& n, bool arquivada) { aberta = n + (arquivada ? "/arq" : "/ativa"); });
  Q_EMIT f->DbgAtendimento->cellDoubleClicked(0, 0);
  DefineAberturaAtividadeVelocidade({});
  EXPECT_EQ(aberta, "C2/arq");

  f->Paginas->setCurrentIndex(3);
  f->DbgVelocidade->setFocus();
  tecla(Qt::Key_Escape)(f);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

// The period's start typed by keys into its emptied box is read as the box shows
// it: the day's first place left blank is that day, where the period was refused
// as invalid; a blank inside the day is still refused.
TEST_F(KvVeloTest, InicioDoPeriodoLidoComoMostrado) {
  const struct {
    int cursor;
    const char *mostra, *resultado;
  } casos[] = {{1, " 1/12/2026 00:00:01", "Concluído de 01/12/2026 até 11/12/2026 = 2"},
               {0, "1 /12/2026 00:00:01", "ANA, período inválido, verifique as datas !!!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    AbreVelocidadeAtividades();
    QApplication::processEvents();
    QPointer<TKvVelocidade> f = qobject_cast<TKvVelocidade*>(QApplication::activeWindow());
    ASSERT_TRUE(f);
    escreve(f->GraficoFim, "11122026000000");
    kvtest::digitaDataNoCampo(f->GraficoInicio, c.cursor, "1/12/2026000001");
    ASSERT_EQ(f->GraficoInicio->displayText(), c.mostra);
    p_.roteiro.limpa();
    pressiona("SigaGrafico")(f);
    if (p_.roteiro.textos().isEmpty())
      EXPECT_EQ(f->GraficoConclusao->Titulo(), QString::fromUtf8(c.resultado));
    else
      EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(c.resultado)});
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The period's moments typed by keys are read as their boxes show them: the
// day's first place left blank is that day, where the period was refused; a
// blank inside the day is refused.
TEST_F(KvVeloTest, PeriodoLidoComoMostrado) {
  AbreVelocidadeAtividades();
  QApplication::processEvents();
  QPointer<TKvVelocidade> f = qobject_cast<TKvVelocidade*>(QApplication::activeWindow());
  ASSERT_TRUE(f);
  const struct {
    QLineEdit* campo;
    int cursor;
    const char *digita, *mostra;
    bool aceito;
  } casos[] = {{f->GraficoInicio, 1, "1/12/2026000001", " 1/12/2026 00:00:01", true},
               {f->GraficoInicio, 0, "1/12/2026000001", "1 /12/2026 00:00:01", false},
               {f->GraficoFim, 1, "9/12/2026235959", " 9/12/2026 23:59:59", true},
               {f->GraficoFim, 0, "9/12/2026235959", "9 /12/2026 23:59:59", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    escreve(f->GraficoInicio, "01122026000001");
    escreve(f->GraficoFim, "11122026000000");
    kvtest::digitaDataNoCampo(c.campo, c.cursor, QLatin1String(c.digita));
    EXPECT_EQ(c.campo->displayText(), QLatin1String(c.mostra));
    p_.roteiro.limpa();
    pressiona("SigaGrafico")(f);
    if (c.aceito) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList());
      EXPECT_TRUE(f->GraficoConclusao->Titulo().startsWith("Concluído de 01/12/2026 até ")) << f->GraficoConclusao->Titulo().toStdString();
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, período inválido, verifique as datas !!!"});
      EXPECT_TRUE(c.campo->hasFocus());
    }
  }
  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The run announces each of its steps in the alert banner, in order, and hides
// it at the end; a mouse move over a chart restarts the idle count.
TEST_F(KvVeloTest, AnunciaCadaEtapaEOMouseReiniciaOOcioso) {
  QStringList alertas;
  auto alerta_ = kvtest::GuardaGlobal::servico(kv::apresentadorAlerta, kv::defineApresentadorAlerta);
  kv::defineApresentadorAlerta([&](const QString& t, int) { alertas << t; });
  int reinicios = 0;
  auto ocioso_ = kvtest::GuardaGlobal::servico([] { return std::function<void()>(); }, kv::defineReinicioOcioso);
  kv::defineReinicioOcioso([&] { ++reinicios; });
  AbreVelocidadeAtividades();
  QApplication::processEvents();
  QPointer<TKvVelocidade> f = qobject_cast<TKvVelocidade*>(QApplication::activeWindow());
  ASSERT_TRUE(f);
  escreve(f->GraficoInicio, "01122026000001");
  escreve(f->GraficoFim, "11122026000000");
  pressiona("SigaGrafico")(f);
  EXPECT_EQ(alertas, (QStringList{"Gerando Statistica Não Ciente", "Gerando Statistica Não Visto",
                                  "Gerando Statistica Pendente", "Gerando Statistica Concluido",
                                  "Gerando Statistica Criação", "Gerando Statistica Atividades",
                                  "Gerando Statistica Atividades Calimo", "Calculando Tempo Médio",
                                  "Gerando Média / Ranking", ""}));
  reinicios = 0;
  // The mouse moved as the window system delivers it.
  QWindow* janelaMover = f->GraficoConclusao->window()->windowHandle();
  ASSERT_NE(janelaMover, nullptr);
  QTest::mouseMove(janelaMover, janelaMover->mapFromGlobal(f->GraficoConclusao->mapToGlobal(QPoint(30, 30))));
  QCoreApplication::processEvents();
  EXPECT_GE(reinicios, 1);
  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
