// The quick activity form driven as a user does, and run unseen by a routine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/gui/F3Combo.h"
#include "organizer/gui/KvMegafone.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace kv::teste;

class KvMegafoneTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"atendcli", "andamat", "vendedor"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("update contador set Calimo=0");
    p_.executa("insert into vendedor (apelido,setor,direitosenha) values ('CHEFE','GERENCIA','x'),"
               "('CALIMO1','SUPORTE','x')");
  }
  static void escreve(QWidget* w, const QString& texto) {
    w->setFocus();
    digita(texto)(w->window());
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal maquina_{NumeroMaquina, QStringLiteral("a0")};
};

TEST_F(KvMegafoneTest, DigitadaRecusadaDepoisGravadaEFechadaComEsc) {
  p_.roteiro.janela(comoJanela<TKelvorMegafone>([&](TKelvorMegafone* f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Inclusão de Atividade"));
    escreve(f->TituloAtividade, QStringLiteral("Impressora parada"));
    // Entering the responsible drops the users' list, without the CALIMO users;
    // Down and Enter take the first, and the description follows.
    f->activateWindow();
    QCoreApplication::processEvents();
    f->IncluirResponsavel->setFocus();
    QCoreApplication::processEvents();
    ASSERT_NE(F3ComboSql, nullptr);
    ASSERT_TRUE(F3ComboSql->isVisible());
    EXPECT_EQ(F3ComboSql->Query.RecordCount(), 1);
    tecla(Qt::Key_Down)(F3ComboSql);
    tecla(Qt::Key_Return)(F3ComboSql);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->IncluirResponsavel->text(), QStringLiteral("CHEFE"));
    EXPECT_TRUE(f->IncluirDescricaoProblema->hasFocus());
    pressiona(QStringLiteral("&Siga"))(f);
    EXPECT_EQ(p_.roteiro.textos().value(0), QStringLiteral("ANA, Descrição não pode ficar em Branco !!!"));
    EXPECT_TRUE(f->IncluirDescricaoProblema->hasFocus());
    EXPECT_EQ(p_.valor("select count(*) from atendcli"), QStringLiteral("0"));
    escreve(f->IncluirDescricaoProblema, QStringLiteral("Sem papel"));
    pressiona(QStringLiteral("&Siga"))(f);
    EXPECT_EQ(p_.roteiro.textos().value(1), QStringLiteral("ANA, Atividade Registrada !!!"));
    EXPECT_TRUE(f->TituloAtividade->text().isEmpty());
    EXPECT_TRUE(f->IncluirDescricaoProblema->toPlainText().isEmpty());
    tecla(Qt::Key_Escape)(f);
  }));
  AbreAtividadeRapida();
  EXPECT_EQ(p_.valor("select concat_ws('|',numero,cliente,responsavel,setor,prioridade,problema) from atendcli"),
            QStringLiteral("AT-00000001/a0|Impressora parada|CHEFE|GERENCIA|Urgente|Sem papel"));
}

// The responsible typed instead of chosen: a name no user has ("CHEFFE") is
// refused naming it, the focus on the responsible and nothing written (no number
// drawn), where the activity went to nobody and the user read "Atividade
// Registrada"; typed in small letters, a user's name is stored as registered.
TEST_F(KvMegafoneTest, ResponsavelDigitadoQueNaoEUsuarioRecusado) {
  p_.roteiro.janela(comoJanela<TKelvorMegafone>([&](TKelvorMegafone* f) {
    escreve(f->TituloAtividade, QStringLiteral("Impressora parada"));
    escreve(f->IncluirDescricaoProblema, QStringLiteral("Sem papel"));
    f->IncluirResponsavel->setText(QStringLiteral("CHEFFE"));
    pressiona(QStringLiteral("&Siga"))(f);
    EXPECT_EQ(p_.roteiro.textos().value(0),
              QStringLiteral("ANA, Responsável [CHEFFE] não está cadastrado nos usuários, escolha um da lista !!!"));
    // The focus goes to the responsible, whose entry drops the users' list.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->IncluirResponsavel->hasFocus() ||
                (F3ComboSql && F3ComboSql->isAncestorOf(QApplication::focusWidget())));
    EXPECT_EQ(p_.valor("select (select count(*) from atendcli)+(select count(*) from andamat)"), QStringLiteral("0"));
    EXPECT_EQ(p_.valor("select Calimo from contador"), QStringLiteral("0"));
    EXPECT_EQ(f->TituloAtividade->text(), QStringLiteral("Impressora parada"));  // nothing typed is lost
    f->IncluirResponsavel->setText(QStringLiteral("chefe"));
    pressiona(QStringLiteral("&Siga"))(f);
    EXPECT_EQ(p_.roteiro.textos().value(1), QStringLiteral("ANA, Atividade Registrada !!!"));
    tecla(Qt::Key_Escape)(f);
  }));
  AbreAtividadeRapida();
  EXPECT_EQ(p_.valor("select concat_ws('|',numero,responsavel,setor) from atendcli"),
            QStringLiteral("AT-00000001/a0|CHEFE|GERENCIA"));
  EXPECT_EQ(p_.valor("select group_concat(atendente order by recno) from andamat"), QStringLiteral("ANA,CHEFE"));
}

TEST_F(KvMegafoneTest, RotinaPreencheERodaSemMostrar) {
  QPointer<TKelvorMegafone> f = new TKelvorMegafone;
  f->TituloAtividade->setText(QStringLiteral("Descartar Reserva"));
  f->IncluirResponsavel->setText(QStringLiteral("CHEFE"));
  f->IncluirDescricaoProblema->setPlainText(QStringLiteral("Reserva vencida"));
  EXPECT_EQ(f->SigaInclusaoClick(nullptr), QStringLiteral("AT-00000001/a0"));
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());
  EXPECT_EQ(p_.valor("select count(*) from andamat"), QStringLiteral("2"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

// A reservation whose end date has come is discarded at the start: the organizer
// installed, its responsible gets an activity "Descartar Reserva" naming the
// reservation and its new number; without a responsible none is opened.
TEST_F(KvMegafoneTest, ReservaDescartadaAbreAtividadeDoResponsavel) {
  kvtest::GuardaGlobal dias{DiasReservaCancelar, 3};
  InstalaOrganizador();
  ASSERT_TRUE(TemAnuncioReserva());
  p_.executa("delete from icatividade where nomeatividade='Descartar Reserva'");
  p_.executa("insert into venda (numero,empresa,tipo,data,pedidofim) values "
             "('RV-1','LOJA','H',curdate() - interval 5 day,curdate() - interval 1 day)");
  // The first run registers the activity kind, without a responsible: nothing opened.
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  EXPECT_EQ(p_.valor("select count(*) from atendcli"), QStringLiteral("0"));
  p_.executa("update icatividade set responsavel='CHEFE' where nomeatividade='Descartar Reserva'");
  p_.executa("insert into venda (numero,empresa,tipo,data,pedidofim) values "
             "('RV-2','LOJA','H',curdate() - interval 5 day,curdate())");
  DescartaReservasVencidas(SessaoDoPrograma(), std::nullopt);
  const QString novo = p_.valor("select numero from venda where tipo='J' order by recno desc limit 1");
  ASSERT_TRUE(novo.startsWith(QStringLiteral("RC-")));
  EXPECT_EQ(p_.valor("select concat_ws('|',cliente,responsavel,setor,trim(problema)) from atendcli"),
            QStringLiteral("Descartar Reserva|CHEFE|GERENCIA|Descartada reserva LOJA  RV-2 novo número:") + novo);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TKelvorMegafone*>(w), nullptr);
  DefineAnuncioReserva({});
}

}  // namespace
