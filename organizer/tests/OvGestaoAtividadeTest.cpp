// The organizer's window driven as a user does: opened as the sub-menu opens it,
// an activity chosen in the tree, its entry stamped seen when the owner enters the
// grid, the grid's colours, the creation entry's refusal, the filter panel and the
// archived view.
#include <gtest/gtest.h>
#include <functional>
#include <vector>

#include <QTabBar>

#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include "common/UntFuncoesGenericas_Organizador.h"
#include "organizer/gui/KvAtividade.h"
#include "organizer/gui/KvMegafone.h"
#include "organizer/gui/KvVelo.h"
#include "organizer/gui/OvImprimir.h"
#include "reports/DbFastReport.h"
#include "reports/gui/PreImpFast.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "organizer/gui/OvMenuOrvanta.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "customers/gui/VidaCliente.h"
#include "app/core/FrmVariaveis.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace {

using namespace kv::teste;

// A moment typed by keys into a "99/99/9999 99:99" box from a place of the
// emptied box, next year's so it lies after today: the day's first place left
// blank is that day (stored as gravado); a blank inside the day or the month
// (the "/" typed after one digit) is no moment (gravado empty).
struct MomentoDigitado {
  int cursor;
  QString digita, mostra;
  QString gravado;
};
std::vector<MomentoDigitado> momentosDigitados() {
  const QString ano = QString::number(QDate::currentDate().year() + 1);
  return {{1, "5/01/" + ano + "1000", " 5/01/" + ano + " 10:00", "05/01/" + ano + " 10:00"},
          {0, "5/01/" + ano + "1000", "5 /01/" + ano + " 10:00", {}},
          {0, "05/1/" + ano + "1000", "05/1 /" + ano + " 10:00", {}}};
}
// A deadline's box holds those and more: the time left blank is that day's
// 00:00; a year typed in part or a blank inside the hour is no moment, where
// "05/01/202" was stored as the year 202 and "1 :00" as one o'clock.
std::vector<MomentoDigitado> prazosDigitados() {
  const QString ano = QString::number(QDate::currentDate().year() + 1);
  std::vector<MomentoDigitado> m = momentosDigitados();
  m.push_back({0, "0501" + ano, "05/01/" + ano + "   :  ", "05/01/" + ano + " 00:00"});
  m.push_back({0, "0501" + ano.left(3) + " 1000", "05/01/" + ano.left(3) + "  10:00", {}});
  m.push_back({0, "0501" + ano + "1:00", "05/01/" + ano + " 1 :00", {}});
  return m;
}
void digitaMomento(QLineEdit* e, const MomentoDigitado& m) {
  e->setFocus();
  e->clear();
  e->setCursorPosition(m.cursor);
  QTest::keyClicks(e, m.digita);
}

class OvGestaoAtividadeTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"atendcli", "andamat", "concluid", "andamhs", "vendedor"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("insert into vendedor (apelido,setor,direitosenha,tipousuario,demissao,feriasinicio,feriasfim) values "
               "('CHEFE','GERENCIA','x','SUPERVISOR',null,null,null),('ANA','SUPORTE','x','',null,null,null),"
               "('MARIANA','SUPORTE','x','',null,'2000-01-01','2099-12-31'),"
               "('BETO','VENDAS','x','','2020-01-01',null,null),('CALIMO1','SUPORTE','x','',null,null,null)");
    p_.executa(
        "insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,prazoconclusao,privado,"
        "problema,objeto) values "
        "(1,'AT-00000001/a0','SUPORTE','ANA','CHEFE','PADARIA','2026-01-10 08:00','2000-01-01','F','Trocar o cabo',''),"
        "(2,'AT-00000002/a0','GERENCIA','CHEFE','CHEFE','BAZAR','2026-02-10 08:00',null,'F','Conferir',''),"
        "(3,'AT-00000003/a0','SUPORTE','MARIANA','MARIANA','FARMACIA','2026-03-01 08:00',null,'T','Privada','')");
    p_.executa("insert into andamat (recno,numero,atendente,inicio,lido,ciente,fim,andamento) values "
               "(11,'AT-00000001/a0','CHEFE','2026-01-10 08:00','2026-01-10 08:00','2026-01-10 08:00',"
               "'2026-01-10 08:00','<- Criador -> '),"
               "(12,'AT-00000001/a0','ANA','2026-01-10 08:00',null,null,null,'<- Responsável Atenção -> '),"
               "(13,'AT-00000001/a0','BETO','2026-01-10 08:00',null,null,null,'<- Acompanhe -> '),"
               "(21,'AT-00000002/a0','CHEFE','2026-02-10 08:00','2026-02-10 08:00',null,null,''),"
               "(31,'AT-00000003/a0','MARIANA','2026-03-01 08:00',null,null,null,'')");
  }
  void TearDown() override {
    if (f_) delete f_.data();
  }
  TOrvantaOrganizerGestaoAtividade* abre() {
    f_ = AbreOrganizador(
        [](TOrvantaOrganizerGestaoAtividade* f) { f->FtAcompanhamento->setEditText(ApelidoLogado); });
    QApplication::processEvents();
    return f_;
  }
  // The window open on the first activity, its forwarding panel on show with
  // CHEFE chosen as the new responsible.
  TOrvantaOrganizerGestaoAtividade* encaminhaParaChefe() {
    auto* f = abre();
    clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
    kvtest::clicaPelaTela(f->BtEncaminhar);
    EXPECT_TRUE(f->PnNovoAndamento->isVisible());
    f->CbResponsavel->setCurrentText("CHEFE");
    return f;
  }
  static QTreeWidgetItem* no(QTreeWidget* t, const QString& comeco) {
    for (QTreeWidgetItemIterator it(t); *it; ++it)
      if ((*it)->text(0).startsWith(comeco) && !(*it)->parent()->text(0).startsWith("Atrasado")) return *it;
    return nullptr;
  }
  static QPoint naJanela(QWidget* w, const QPoint& local) {
    return w->window()->windowHandle()->mapFromGlobal(w->mapToGlobal(local));
  }
  void clicaNo(QTreeWidget* t, QTreeWidgetItem* i) {
    for (QTreeWidgetItem* p = i->parent(); p; p = p->parent()) p->setExpanded(true);
    t->scrollToItem(i);
    QTest::mouseClick(t->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      naJanela(t->viewport(), t->visualItemRect(i).center()));
  }
  QPoint celula(int linha, int coluna) {
    return naJanela(f_->DbgAcompanhamento->viewport(),
                    f_->DbgAcompanhamento->visualRect(f_->DbgAcompanhamento->model()->index(linha, coluna)).center());
  }
  int linhaDe(const QString& quem) {
    for (int r = 0; r < f_->Entradas.size(); ++r)
      if (f_->Entradas[r].Atendente == quem) return r;
    return -1;
  }
  // An entry of the print panel chosen and run by Enter, its preview printed to
  // the file printer: the text of the PDF; afterwards the organizer is active
  // with Foco focused.
  QString imprimePelaPrevia(TPainelImpressaoOrganizador* painel, kvtest::ImpressoraPdf& pdf, const QString& entrada,
                            QWidget* Foco) {
    kvtest::clicaPelaTela(f_->BtPreview);
    EXPECT_TRUE(painel->isVisible());
    EXPECT_TRUE(painel->CbTipoListagem->hasFocus());
    painel->CbTipoListagem->setCurrentItem(painel->CbTipoListagem->findItems(entrada, Qt::MatchExactly).value(0));
    const int antes = pdf.trabalhos().size();
    kvtest::teclaPeloTeclado(Qt::Key_Return);
    EXPECT_FALSE(painel->isVisible());
    if (!PreImprimeNovo || !PreImprimeNovo->isVisible()) return QStringLiteral("<sem previa>");
    PreImprimeNovo->ImprimirPreImpressao->click();
    PreImprimeNovo->SigaImpressao->click();
    PreImprimeNovo->BtSair->click();
    TOrvantaOrganizerGestaoAtividade* f = f_;
    EXPECT_TRUE(QTest::qWaitFor([f] { return f->isActiveWindow(); }, 2000));
    EXPECT_TRUE(Foco->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    const QStringList jobs = pdf.trabalhos();
    return jobs.size() > antes ? kvtest::ImpressoraPdf::texto(jobs.last()) : QStringLiteral("<sem pdf>");
  }
  // The inclusion panel opened by Insert with the customer "LOJA NOVA", the kind
  // "Visita" (no preset term) and the description typed; the focus left on the
  // responsible.
  void abreInclusaoDeVisita(const char* Descricao) {
    p_.executa("delete from icatividade");
    p_.executa("insert into icatividade (nomeatividade,prazo) values ('Visita',0)");
    auto* f = abre();
    kvtest::teclaPeloTeclado(Qt::Key_Insert);
    ASSERT_TRUE(f->PnInclusao->isVisible());
    kvtest::digitaPeloTeclado("LOJA NOVA");
    f->IncluirProblema->setFocus();
    f->IncluirProblema->setCurrentIndex(f->IncluirProblema->findText("Visita"));
    f->IncluirDescricaoProblema->setFocus();
    kvtest::digitaPeloTeclado(Descricao);
    f->IncluirResponsavel->setFocus();
  }
  kvtest::Partida p_;
  QPointer<TOrvantaOrganizerGestaoAtividade> f_;
};

TEST_F(OvGestaoAtividadeTest, AbreComAcompanhamentoEscolheAtividadeEMarcaVisto) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = abre();
  ASSERT_TRUE(f->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), f);
  // The user's own activities; the lists leave out vacation, dismissal and CALIMO.
  EXPECT_EQ(f->windowTitle(), " 1 Atividade(s) [Acompanhamento Pendente Concluir = ANA][Responsável  = ANA]");
  QStringList usuarios;
  for (int i = 0; i < f->CbTecnico->count(); ++i) usuarios << f->CbTecnico->itemText(i);
  EXPECT_EQ(usuarios, QStringList({"CHEFE", "ANA"}));
  EXPECT_EQ(f->FtSetor->count(), 2);  // a dismissed user's sector is not listed, a vacationer's is
  EXPECT_TRUE(f->FiltroOn->isVisible());
  EXPECT_FALSE(f->PgEsquerdo->isVisible());

  QTreeWidgetItem* atividade = no(f->TreeAtividade, "AT-00000001/a0 - Padaria ( ");
  ASSERT_NE(atividade, nullptr);
  EXPECT_EQ(atividade->parent()->text(0), "Ana ( 1 )");
  clicaNo(f->TreeAtividade, atividade);
  ASSERT_TRUE(f->PgEsquerdo->isVisible());
  EXPECT_EQ(f->PgEsquerdo->currentWidget(), f->PgDetalhada);
  EXPECT_EQ(f->DbNumero->text(), "AT-00000001/a0");
  EXPECT_EQ(f->DbProblemaDetalhe->toPlainText(), "Trocar o cabo");
  ASSERT_EQ(f->DbgAcompanhamento->rowCount(), 3);
  EXPECT_EQ(f->DbgAcompanhamento->currentRow(), linhaDe("ANA"));  // on the user's entry

  // Shown on the user's entry, it is stamped seen, once; entering the grid shows
  // the progress page.
  QTest::mouseClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 1));
  QApplication::processEvents();
  EXPECT_EQ(f->PgEsquerdo->currentWidget(), f->PgAndamento);
  EXPECT_EQ(p_.valor("select count(*) from andamat where andamento like '%Visto%'"), "1");
  EXPECT_EQ(p_.valor("select lido is not null from andamat where recno=12"), "1");
  EXPECT_TRUE(p_.valor("select andamento from andamat where recno=12").contains("\r\n-- Visto --> ANA - "));
  EXPECT_EQ(p_.valor("select count(*) from andamat where lido is null"), "2");  // BETO's and MARIANA's stay
  EXPECT_TRUE(f->RicAndamento->toPlainText().contains("-- Visto --> ANA"));

  // Colours: BETO's unseen entry maroon under "Responsável"; the creator's white.
  f->DbgAcompanhamento->setCurrentCell(linhaDe("ANA"), 1);
  const QImage grade = f->DbgAcompanhamento->viewport()->grab().toImage();
  const auto cor = [&](const QString& quem) {
    const QRect r = f->DbgAcompanhamento->visualRect(f->DbgAcompanhamento->model()->index(linhaDe(quem), 0));
    return grade.pixelColor(r.right() - 3, r.center().y()).rgb() & 0xFFFFFF;
  };
  EXPECT_EQ(cor("BETO"), 0x800000u);
  EXPECT_EQ(cor("CHEFE"), 0xFFFFFFu);

  // The creator's creation entry refuses a double click.
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("CHEFE"), 4));
  QApplication::processEvents();
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA não é possível alterar um lançamento original da criação da Atividade !!!");
  // "Conclusão" before "Ciente" moves to "Ciente".
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 4));
  QApplication::processEvents();
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA só pode dar conclusão depois de dar Ciente !!!");
  EXPECT_EQ(f->DbgAcompanhamento->currentColumn(), 3);
  EXPECT_FALSE(f->PnPrimeiroLembrete->isVisible());

  // "Ciente" on the user's own entry: the first alert, which acknowledges it.
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 3));
  ASSERT_TRUE(f->PnPrimeiroLembrete->isVisible());
  EXPECT_EQ(f->PnDisplayAlerta->text(), "Data Hora do Primeiro Alerta");
  EXPECT_EQ(f->LbAlerta->text(), "Prazo Vencido");  // the activity's deadline is past
  EXPECT_TRUE(f->PnPrimeiroLembrete->isAncestorOf(f->LbAlerta));  // on the alert panel
  EXPECT_EQ(f->AlertaData->text(), p_.valor("select date_format(now() + interval 3 day,'%d/%m/%Y %H:%i')"));
  EXPECT_TRUE(f->AlertaData->hasFocus());
  kvtest::clicaPelaTela(f->SigaPrevisaoAlerta);
  EXPECT_FALSE(f->PnPrimeiroLembrete->isVisible());
  EXPECT_EQ(p_.valor("select ciente is not null and alerta > now() from andamat where recno=12"), "1");
  EXPECT_TRUE(f->DbgAcompanhamento->hasFocus());

  // A click on a title orders by it and marks it.
  f->DbgAcompanhamentoTitleClick(0);
  EXPECT_EQ(f->OrdemAndamento, "atendente");
  EXPECT_EQ(f->Entradas.first().Atendente, "ANA");

  // A node that is no activity hides the pages.
  clicaNo(f->TreeAtividade, atividade->parent());
  EXPECT_FALSE(f->PgEsquerdo->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), f);
  kvtest::teclaPeloTeclado(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f_.isNull());  // closing frees it: the menu opens a new one
  EXPECT_TRUE(abre()->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), f_);
}

// The alert of an entry is read as its box shows it, typed by keys from a place
// of the emptied box: the day's first place left blank is that day and stored; a
// blank inside the day or the month (the "/" typed after one digit) is no moment,
// refused on the box with nothing written, where it was stored as the 5th.
TEST_F(OvGestaoAtividadeTest, AlertaDaEntradaLidoComoMostrado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  for (const MomentoDigitado& c : momentosDigitados()) {
    SCOPED_TRACE(c.mostra.toStdString());
    // No deadline bounds the alert.
    p_.executa("update atendcli set prazoconclusao=null where recno=1");
    p_.executa("update andamat set prazo=null,alerta=null,ciente='2026-01-10 08:00' where recno=12");
    auto* f = abre();
    clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0 - Padaria ( "));
    QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 5));
    QApplication::processEvents();
    ASSERT_TRUE(f->PnPrimeiroLembrete->isVisible());
    digitaMomento(f->AlertaData, c);
    EXPECT_EQ(f->AlertaData->displayText(), c.mostra);
    p_.roteiro.limpa();
    kvtest::clicaPelaTela(f->SigaPrevisaoAlerta);
    if (c.gravado.isEmpty()) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA data hora do alerta não pode ficar em branco !!!"});
      EXPECT_TRUE(f->PnPrimeiroLembrete->isVisible());
      EXPECT_TRUE(f->AlertaData->hasFocus());
      EXPECT_EQ(p_.valor("select alerta is null from andamat where recno=12"), "1");
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList()) << p_.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(p_.valor("select date_format(alerta,'%d/%m/%Y %H:%i') from andamat where recno=12"), c.gravado);
    }
    delete f_.data();
  }
}

// The first alert's box keeps its text when the panel opens again: a moment typed
// with the day's first place blank shows as typed and is stored, where it came
// back with the blank moved inside the day ("5 /01") and was refused.
TEST_F(OvGestaoAtividadeTest, PrimeiroAlertaGuardaOMomentoDigitado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  const QString ano = QString::number(QDate::currentDate().year() + 1);
  p_.executa("update atendcli set prazoconclusao=null where recno=1");
  p_.executa(QStringLiteral("update andamat set prazo='%1-12-31 10:00:00',alerta=null,ciente=null where recno=12")
                 .arg(ano));
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0 - Padaria ( "));
  const auto ciente = [&] {
    QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 3));
    QApplication::processEvents();
  };
  ciente();
  ASSERT_TRUE(f->PnPrimeiroLembrete->isVisible());
  digitaMomento(f->AlertaData, {1, "5/01/" + ano + "1000", {}, {}});
  EXPECT_EQ(f->AlertaData->displayText(), " 5/01/" + ano + " 10:00");
  kvtest::clicaPelaTela(f->SaidaPrevisaoAlerta);
  EXPECT_FALSE(f->PnPrimeiroLembrete->isVisible());
  ciente();
  ASSERT_TRUE(f->PnPrimeiroLembrete->isVisible());
  EXPECT_EQ(f->AlertaData->displayText(), " 5/01/" + ano + " 10:00");
  p_.roteiro.limpa();
  kvtest::clicaPelaTela(f->SigaPrevisaoAlerta);
  EXPECT_EQ(p_.roteiro.textos(), QStringList()) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(p_.valor("select date_format(alerta,'%d/%m/%Y %H:%i') from andamat where recno=12"),
            "05/01/" + ano + " 10:00");
  delete f_.data();
}

// A deadline given as a day alone (the calendar's, or the entry grid's date) is
// proposed by "Alerta" at 00:01 of that day: "Siga" stores that proposal, bounded
// by the activity's deadline or by the entry's own, where it was refused as past
// the deadline the panel itself had offered. A minute later is still refused.
TEST_F(OvGestaoAtividadeTest, AlertaPropostoParaPrazoSoDeDiaGravado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  struct Caso {
    const char* nome;
    const char* prazo;  // the day alone, on the activity or on ANA's entry
    const char* recusa;
  } casos[] = {
      {"prazo da atividade", "update atendcli set prazoconclusao=curdate() + interval 5 day where recno=1",
       "ANA data hora do alerta não pode ser maior que o prazo para solução da atividade !!!"},
      {"prazo da entrada", "update andamat set prazo=curdate() + interval 5 day where recno=12",
       "ANA data hora do alerta do andamento não pode ser maior que o prazo do andamento !!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p_.executa("update atendcli set prazoconclusao='2000-01-01' where recno=1");
    p_.executa("update andamat set prazo=null,alerta=null,ciente='2026-01-10 08:00' where recno=12");
    p_.executa(c.prazo);
    auto* f = abre();
    clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0 - Padaria ( "));
    const QString dia = p_.valor("select date_format(curdate() + interval 5 day,'%d/%m/%Y')");
    const auto abreAlerta = [&] {
      QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 5));
      QApplication::processEvents();
      return f->PnPrimeiroLembrete->isVisible();
    };
    // A minute past the proposal: refused, the panel stays, nothing written.
    ASSERT_TRUE(abreAlerta());
    EXPECT_EQ(f->PnDisplayAlerta->text(), "Definição do Alerta");
    EXPECT_EQ(f->AlertaData->text(), dia + " 00:01");
    EXPECT_EQ(f->LbAlerta->text(), "Prazo");
    f->AlertaData->setText(dia + " 00:02");
    const int antes = p_.roteiro.textos().size();
    kvtest::clicaPelaTela(f->SigaPrevisaoAlerta);
    ASSERT_EQ(p_.roteiro.textos().size(), antes + 1);
    EXPECT_EQ(p_.roteiro.textos().last(), c.recusa);
    EXPECT_TRUE(f->PnPrimeiroLembrete->isVisible());
    EXPECT_EQ(p_.valor("select alerta is null from andamat where recno=12"), "1");
    // The proposal as the panel offered it: stored.
    kvtest::clicaPelaTela(f->SaidaPrevisaoAlerta);
    ASSERT_TRUE(abreAlerta());
    EXPECT_EQ(f->AlertaData->text(), dia + " 00:01");
    kvtest::clicaPelaTela(f->SigaPrevisaoAlerta);
    EXPECT_EQ(p_.roteiro.textos().size(), antes + 1);
    EXPECT_FALSE(f->PnPrimeiroLembrete->isVisible());
    EXPECT_EQ(p_.valor("select date_format(alerta,'%d/%m/%Y %H:%i') from andamat where recno=12"), dia + " 00:01");
    delete f_.data();
  }
}

// The complete history takes 70 % of the window panel's height and shows every
// entry of the activity.
// The alert panel open on ANA's entry while workstation 12 archives the activity
// (the entry moved to the history): "Siga" tells her the alert was not stored,
// where the panel closed as if it had been.
TEST_F(OvGestaoAtividadeTest, AlertaDeEntradaArquivadaEmOutraEstacaoAvisado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::DuasEstacoes e(p_.amb);
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0 - Padaria ( "));
  QTest::mouseClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 1));
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 3));
  ASSERT_TRUE(f->PnPrimeiroLembrete->isVisible());
  e.B.executa("insert into andamhs (Atendente,Inicio,Lido,prazo,Fim,ciente,Andamento,Numero) select Atendente,"
              "Inicio,Lido,prazo,Fim,ciente,Andamento,Numero from andamat where recno=12");
  e.B.executa("delete from andamat where recno=12");
  const int antes = p_.roteiro.textos().size();
  kvtest::clicaPelaTela(f->SigaPrevisaoAlerta);
  EXPECT_FALSE(f->PnPrimeiroLembrete->isVisible());
  ASSERT_EQ(p_.roteiro.textos().size(), antes + 1);
  EXPECT_EQ(p_.roteiro.textos().last(),
            "ANA, o acompanhamento de [ANA] foi arquivado ou excluído em outra estação: o alerta não foi gravado !!!");
}

// ANA opens the alert panel on her entry of one activity, then clicks another
// activity in the tree before "Siga": the alert (and its acknowledgement) is
// stored on her entry, where it went to the entry in that row of the activity
// now shown, another user's.
TEST_F(OvGestaoAtividadeTest, AlertaFicaNaEntradaEmQueOPainelAbriu) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("update atendcli set prazoconclusao=null where recno=1");
  p_.executa("insert into andamat (recno,numero,atendente,inicio,andamento) values "
             "(22,'AT-00000002/a0','BETO','2026-02-10 08:00',''),(23,'AT-00000002/a0','ANA','2026-02-10 08:00','')");
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0 - Padaria ( "));
  QTest::mouseClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 1));
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 3));
  ASSERT_TRUE(f->PnPrimeiroLembrete->isVisible());
  QTreeWidgetItem* outra = no(f->TreeAtividade, "AT-00000002/a0");
  ASSERT_NE(outra, nullptr);
  clicaNo(f->TreeAtividade, outra);
  ASSERT_EQ(f->Atividade.value(QStringLiteral("numero")), "AT-00000002/a0");
  ASSERT_TRUE(f->SigaPrevisaoAlerta->isEnabled());
  kvtest::clicaPelaTela(f->SigaPrevisaoAlerta);
  EXPECT_FALSE(f->PnPrimeiroLembrete->isVisible());
  EXPECT_EQ(p_.linhas("select concat(recno,'|',ciente is not null,'|',alerta is not null) from andamat "
                      "where recno in (12,21,22,23) order by recno"),
            (QStringList{"12|1|1", "21|0|0", "22|0|0", "23|0|0"}));
}

// ANA double-clicks her own entry of an archived activity on the columns that
// open the alert panel on an open one ("Alerta"; "Ciente" while she has none):
// nothing opens, as comments and conclusions do not, where the panel opened and
// its "Siga" then told her the entry was archived at another workstation.
TEST_F(OvGestaoAtividadeTest, EntradaDeAtividadeArquivadaNaoAbreOAlerta) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("insert into concluid (numero,setor,responsavel,atendente,cliente,inicio,prazoconclusao,privado) values "
             "('AT-00000009/a0','SUPORTE','ANA','CHEFE','PADARIA','2025-01-01 08:00','2099-01-01','F')");
  p_.executa("insert into andamhs (numero,atendente,inicio,lido,ciente,fim,andamento) values "
             "('AT-00000009/a0','CHEFE','2025-01-01 08:00','2025-01-01 08:00','2025-01-01 08:00',"
             "'2025-01-01 08:00','<- Criador -> '),"
             "('AT-00000009/a0','ANA','2025-01-01 08:00','2025-01-02 08:00',null,null,'')");
  auto* f = abre();
  kvtest::clicaPelaTela(f->BtAtivo);
  ASSERT_EQ(f->Visao, VisaoOrganizador::Arquivada);
  QTreeWidgetItem* arquivada = no(f->TreeAtividade, "AT-00000009/a0");
  ASSERT_NE(arquivada, nullptr);
  clicaNo(f->TreeAtividade, arquivada);
  ASSERT_GE(linhaDe("ANA"), 0);
  const int antes = p_.roteiro.textos().size();
  for (const int coluna : {int(ColunaAndamento::Ciente), int(ColunaAndamento::Alerta)}) {
    QTest::mouseClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), coluna));
    QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), coluna));
    EXPECT_FALSE(f->PnPrimeiroLembrete->isVisible()) << coluna;
    EXPECT_FALSE(f->SigaPrevisaoAlerta->isEnabled()) << coluna;
  }
  EXPECT_EQ(p_.roteiro.textos().size(), antes);
  EXPECT_EQ(p_.valor("select count(*) from andamhs where atendente='ANA' and alerta is null and ciente is null"), "1");
}

// ANA erases the conclusion date of an activity workstation 12 archives before
// her "Salvar": she is told nothing was re-opened, where the save went on as if
// it had been.
TEST_F(OvGestaoAtividadeTest, ReaberturaDeAtividadeArquivadaEmOutraEstacaoAvisada) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("update atendcli set fim='2026-01-11 09:00' where recno=1");
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0 - Padaria ( "));
  ASSERT_FALSE(f->DbFim->text().isEmpty());
  f->DbFim->clear();
  e.B.executa("insert into concluid (numero,responsavel,atendente,fim) select numero,responsavel,atendente,fim "
              "from atendcli where recno=1");
  e.B.executa("delete from atendcli where recno=1");
  const int antes = p_.roteiro.textos().size();
  kvtest::clicaPelaTela(f->BtSalvar);
  ASSERT_GT(p_.roteiro.textos().size(), antes);
  EXPECT_EQ(p_.roteiro.textos().value(antes),
            "ANA, a atividade [AT-00000001/a0] foi arquivada ou excluída em outra estação: nada foi gravado !!!");
  EXPECT_EQ(p_.valor("select fim is not null from concluid where numero='AT-00000001/a0'"), "1");
}

TEST_F(OvGestaoAtividadeTest, HistoricoCompletoOcupaSetentaPorCentoDaAltura) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0 - Padaria ( "));
  ASSERT_TRUE(f->PgSub->isVisible());
  QTabBar* abas = f->PgSub->tabBar();
  QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier,
                    abas->tabRect(f->PgSub->indexOf(f->PgAndamentoCompleto)).center());
  QApplication::processEvents();
  ASSERT_EQ(f->PgSub->currentWidget(), f->PgAndamentoCompleto);
  EXPECT_NEAR(f->PgSub->height(), f->PnTela->height() * 0.7, 2);
  EXPECT_TRUE(f->RicAndamentoCompleto->toPlainText().contains("<- Responsável Atenção -> "));
}

TEST_F(OvGestaoAtividadeTest, PainelDeFiltroEVisaoArquivada) {
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("SUPERVISOR"));
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado()};
  kvtest::DireitosDoLogado() << QStringLiteral("orvantaexcluir");
  auto* f = abre();
  EXPECT_EQ(f->windowTitle().left(16), " 2 Atividade(s) ");
  kvtest::clicaPelaTela(f->FiltroOn);
  ASSERT_TRUE(f->PnFiltro->isVisible());
  EXPECT_TRUE(f->FtCliente->hasFocus());
  EXPECT_TRUE(f->rect().contains(f->PnFiltro->geometry()));
  kvtest::clicaPelaTela(f->CancelaFiltro);  // "&Anular": clears and runs
  EXPECT_EQ(f->windowTitle(), " 3 Atividade(s) ");
  EXPECT_FALSE(f->PnFiltro->isVisible());
  EXPECT_TRUE(f->FiltroOn->isVisible());  // "Exibir 50" is in force

  kvtest::clicaPelaTela(f->FiltroOn);
  kvtest::digitaPeloTeclado("PAD'");
  kvtest::clicaPelaTela(f->BtFiltroSiga);
  EXPECT_EQ(f->windowTitle(), " 0 Atividade(s) [Cliente = PAD']");
  EXPECT_EQ(f->TreeAtividade->topLevelItem(0)->text(0), "Setor");
  EXPECT_EQ(f->TreeAtividade->topLevelItem(0)->childCount(), 0);
  kvtest::clicaPelaTela(f->FiltroOn);
  f->FtCliente->clear();
  kvtest::digitaPeloTeclado("PAD");
  kvtest::teclaPeloTeclado(Qt::Key_Escape);  // Esc in the panel closes it without running
  EXPECT_FALSE(f->PnFiltro->isVisible());
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle(), " 0 Atividade(s) [Cliente = PAD']");

  // The panel moves by its title, with an outline meanwhile.
  kvtest::clicaPelaTela(f->FiltroOn);
  const QPoint antes = f->PnFiltro->pos();
  const QPoint titulo = naJanela(f->LbFiltro, QPoint(10, 5));
  QTest::mousePress(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, titulo);
  QTest::mouseMove(f->windowHandle(), titulo + QPoint(30, 20));
  QTest::mouseRelease(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, titulo + QPoint(30, 20));
  EXPECT_EQ(f->PnFiltro->pos(), antes + QPoint(30, 20));
  kvtest::clicaPelaTela(f->BtFiltroSiga);
  EXPECT_EQ(f->windowTitle(), " 1 Atividade(s) [Cliente = PAD]");

  // Taking over the chosen activity, once.
  f->FtCliente->clear();
  kvtest::clicaPelaTela(f->FiltroOn);
  kvtest::clicaPelaTela(f->BtFiltroSiga);
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  p_.roteiro.responde("SIM");
  kvtest::clicaPelaTela(f->BtCapturar);
  EXPECT_EQ(p_.roteiro.textos().value(0), "CHEFE, Deseja Ficar Responsável por esta atividade [AT-00000001/a0] ?");
  EXPECT_EQ(p_.valor("select responsavel from atendcli where recno=1"), "CHEFE");
  EXPECT_EQ(f->DbResponsavel->text(), "CHEFE");
  EXPECT_EQ(p_.valor("select lido is null from andamat where recno=12"), "1");
  kvtest::clicaPelaTela(f->BtCapturar);
  EXPECT_EQ(p_.roteiro.textos().value(1), "CHEFE você já é Responsavel por essa atividade !!!");
  f->FtCliente->setText("PAD");

  // Deleting: an activity with entries is refused; its entries go one by one, by
  // the right; then the activity itself.
  p_.executa("insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,privado) values "
             "(4,'AT-00000004/a0','VENDAS','CHEFE','ANA','BAZAR NOVO',now(),'F')");
  p_.executa("insert into andamat (numero,atendente,inicio) values ('AT-00000004/a0','RUI',now())");
  kvtest::clicaPelaTela(f->Refresh);
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000004/a0"));
  kvtest::clicaPelaTela(f->Excluir);
  EXPECT_EQ(p_.roteiro.textos().value(2),
            "CHEFE, Não é possível excluir atendimento enquanto houver andamento associado. Verifique !!!");
  EXPECT_TRUE(f->DbgAcompanhamento->hasFocus());
  ASSERT_TRUE(f->BtExcluir->isEnabled());  // the responsible, on an open entry
  p_.roteiro.responde("SIM");
  kvtest::clicaPelaTela(f->BtExcluir);
  EXPECT_EQ(p_.roteiro.textos().value(3), "CHEFE, Deseja Excluir este o acompanhamento de [RUI] Acompanhamento ?");
  EXPECT_EQ(f->DbgAcompanhamento->rowCount(), 0);
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000004/a0"));
  p_.roteiro.responde("SIM");
  kvtest::clicaPelaTela(f->Excluir);
  EXPECT_EQ(p_.roteiro.textos().value(4), "CHEFE, Deseja Excluir [AT-00000004/a0] [BAZAR NOVO] ?");
  EXPECT_EQ(p_.valor("select count(*) from atendcli where recno=4"), "0");
  EXPECT_EQ(no(f->TreeAtividade, "AT-00000004/a0"), nullptr);
  // A node that is no activity is refused.
  f->TreeAtividade->setCurrentItem(f->TreeAtividade->topLevelItem(0));
  kvtest::clicaPelaTela(f->Excluir);
  EXPECT_EQ(p_.roteiro.textos().value(5), "CHEFE, Você precisar focar primeiro a Atividade que quer Excluir !!!");

  // The archived view lists at most 50 and says so.
  p_.executa("insert into concluid (numero,setor,responsavel,atendente,cliente,inicio,privado) values "
             "('AT-00000009/a0','SUPORTE','ANA','ANA','PADARIA','2025-01-01 08:00','F')");
  f->CkFiltrar50->setChecked(false);
  kvtest::clicaPelaTela(f->BtAtivo);
  EXPECT_EQ(f->BtAtivo->text(), "Atendimento");
  EXPECT_TRUE(f->CkFiltrar50->isChecked());
  EXPECT_EQ(f->windowTitle(), " 1 Atividade(s) [Cliente = PAD]");
  QTreeWidgetItem* arquivada = no(f->TreeAtividade, "AT-00000009/a0");
  ASSERT_NE(arquivada, nullptr);
  clicaNo(f->TreeAtividade, arquivada);
  EXPECT_EQ(f->DbResponsavel->text(), "ANA");
  // Another workstation takes it over after the window read it: the capture is
  // refused and the window shows the responsible as stored.
  p_.executa("update concluid set responsavel='BIA' where numero='AT-00000009/a0'");
  p_.roteiro.responde("SIM");
  kvtest::clicaPelaTela(f->BtCapturar);
  EXPECT_EQ(p_.roteiro.textos().value(7), "CHEFE, a atividade [AT-00000009/a0] passou para a responsabilidade de BIA "
                                          "em outra estação: nada foi gravado");
  EXPECT_EQ(p_.valor("select responsavel from concluid where numero='AT-00000009/a0'"), "BIA");
  EXPECT_EQ(f->DbResponsavel->text(), "BIA");
  kvtest::clicaPelaTela(f->BtAtivo);
  EXPECT_EQ(f->BtAtivo->text(), "Concluído");
  // Opening again brings the open window forward without listing again.
  EXPECT_EQ(AbreOrganizador([](TOrvantaOrganizerGestaoAtividade*) { ADD_FAILURE(); }), f);
}

// A period's day typed in part in the panel: "&Filtrar" tells which date is not
// valid and keeps the panel open with what was typed and the filter in force; the
// day's first place left blank is that day.
TEST_F(OvGestaoAtividadeTest, PeriodoDigitadoEmParteNoPainelDeFiltro) {
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("SUPERVISOR"));
  auto* f = abre();
  const QString titulo = f->windowTitle();
  kvtest::clicaPelaTela(f->FiltroOn);
  kvtest::clicaPelaTela(f->InicioAbertura);
  f->InicioAbertura->home(false);
  kvtest::digitaPeloTeclado("00012026");
  kvtest::clicaPelaTela(f->BtFiltroSiga);
  EXPECT_EQ(p_.roteiro.textos().value(0), "CHEFE, a data inicial de Abertura informada não é válida, verifique!");
  EXPECT_TRUE(f->PnFiltro->isVisible());
  EXPECT_EQ(f->InicioAbertura->text(), "00/01/2026");
  EXPECT_EQ(f->windowTitle(), titulo);

  kvtest::clicaPelaTela(f->InicioAbertura);
  f->InicioAbertura->home(false);
  kvtest::digitaPeloTeclado("01012026");
  f->InicioAbertura->home(false);
  kvtest::teclaPeloTeclado(Qt::Key_Delete);  // the day's first place left blank
  kvtest::clicaPelaTela(f->BtFiltroSiga);
  EXPECT_EQ(p_.roteiro.textos().size(), 1);
  EXPECT_FALSE(f->PnFiltro->isVisible());
  EXPECT_TRUE(f->windowTitle().contains("[Abertura >= 01/01/2026]")) << f->windowTitle().toStdString();
}

// Each period date of the panel is read as its box shows it, typed by keys: the
// day's first place left blank is that day; a blank inside the day or the month
// (the "/" typed after one digit) refuses the filter naming the date, where the
// period was taken from the 5th.
TEST_F(OvGestaoAtividadeTest, DatasDoPainelDeFiltroLidasComoMostradas) {
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("SUPERVISOR"));
  auto* f = abre();
  const struct {
    QLineEdit* campo;
    const char* nome;  // in the refusal and the title
    const char* op;
  } campos[] = {{f->InicioAbertura, "inicial de Abertura", ">="}, {f->FimAbertura, "final de Abertura", "<="},
                {f->InicioConclusao, "inicial de Conclusão", ">="}, {f->FimConclusao, "final de Conclusão", "<="},
                {f->InicioPrazo, "inicial de Prazo", ">="},         {f->FimPrazo, "final de Prazo", "<="}};
  const struct {
    int cursor;
    const char* digita;
    const char* mostra;
    bool recusa;
  } casos[] = {{1, "5/01/2026", " 5/01/2026", false}, {0, "5/01/2026", "5 /01/2026", true},
               {0, "05/1/2026", "05/1 /2026", true},  {0, "05/01/26", "05/01/26  ", false}};
  for (const auto& c : campos) {
    for (const auto& k : casos) {
      SCOPED_TRACE(std::string(c.nome) + " " + k.mostra);
      if (!f->PnFiltro->isVisible()) kvtest::clicaPelaTela(f->FiltroOn);
      for (const auto& o : campos) o.campo->clear();
      p_.roteiro.limpa();
      kvtest::clicaPelaTela(c.campo);
      c.campo->setCursorPosition(k.cursor);
      kvtest::digitaPeloTeclado(QLatin1String(k.digita));
      EXPECT_EQ(c.campo->displayText(), QLatin1String(k.mostra));
      kvtest::clicaPelaTela(f->BtFiltroSiga);
      const QString nome = QString::fromUtf8(c.nome);
      if (k.recusa) {
        EXPECT_EQ(p_.roteiro.textos(),
                  QStringList{"CHEFE, a data " + nome + " informada não é válida, verifique!"});
        EXPECT_TRUE(f->PnFiltro->isVisible());
      } else {
        EXPECT_EQ(p_.roteiro.textos(), QStringList());
        const QString rotulo = nome.section(u' ', 2) + u' ' + QLatin1String(c.op) + QStringLiteral(" 05/01/2026]");
        EXPECT_TRUE(f->windowTitle().contains(rotulo)) << f->windowTitle().toStdString();
      }
    }
  }
}

// The alert's moments of a follow-up filter are read as their boxes show them: a
// blank inside the day refuses the filter naming the moment, where it was taken
// as the 5th; the day's first place left blank is that day.
TEST_F(OvGestaoAtividadeTest, AlertaDoPainelDeFiltroLidoComoMostrado) {
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("SUPERVISOR"));
  auto* f = abre();
  const struct {
    int cursor;
    const char* mostra;
    bool recusa;
  } casos[] = {{1, " 5/06/2026 09:00", false}, {0, "5 /06/2026 09:00", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    if (!f->PnFiltro->isVisible()) kvtest::clicaPelaTela(f->FiltroOn);
    f->FtAcompanhamento->setCurrentIndex(0);
    ASSERT_FALSE(f->FtAcompanhamento->currentText().isEmpty());
    f->NaoConcluido->setChecked(true);
    for (QLineEdit* e : {f->Inicioalerta, f->FimAlerta}) {
      e->setFocus();
      e->clear();
    }
    f->Inicioalerta->setFocus();
    f->Inicioalerta->setCursorPosition(c.cursor);
    QTest::keyClicks(f->Inicioalerta, QStringLiteral("5/06/20260900"));
    f->FimAlerta->setFocus();
    f->FimAlerta->setCursorPosition(0);
    QTest::keyClicks(f->FimAlerta, QStringLiteral("300620262359"));
    EXPECT_EQ(f->Inicioalerta->displayText(), QLatin1String(c.mostra));
    p_.roteiro.limpa();
    kvtest::clicaPelaTela(f->BtFiltroSiga);
    EXPECT_EQ(p_.roteiro.textos().contains("CHEFE, a data inicial do Alerta informada não é válida, verifique!"),
              c.recusa)
        << p_.roteiro.textos().join('|').toStdString();
    if (!c.recusa) EXPECT_TRUE(f->windowTitle().contains("[Alerta<= 5/06/2026 09:00]")) << f->windowTitle().toStdString();
  }
}

TEST_F(OvGestaoAtividadeTest, MenuOrvantaEAtividadeVinculada) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  ASSERT_NE(Variaveis, nullptr);
  {
    kvtest::GuardaGlobal modulo{
        kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao, QStringLiteral("KELVOR"))};
    AbreMenuOrvanta();  // elsewhere than TOVARIN: the user's own activities
    f_ = qobject_cast<TOrvantaOrganizerGestaoAtividade*>(QApplication::activeWindow());
    ASSERT_NE(f_, nullptr);
    EXPECT_TRUE(f_->windowTitle().startsWith(" 1 Atividade(s) [Acompanhamento Pendente Concluir = ANA]"));
  }
  // The popup's entries in order; the quick form and the charts open modally.
  QMenu* m = MenuOrvanta(f_);
  QStringList entradas;
  for (QAction* a : m->actions()) entradas << a->text();
  EXPECT_EQ(entradas, QStringList({"Gráficos", "Acessar Orvanta Organizer", "Resumo das Atividades", "Incluir tarefa",
                                   "Incluir atendimento", "Minhas responsabilidades na Empresa", "E-mail"}));
  p_.roteiro.janela(comoJanela<TKelvorMegafone>([](TKelvorMegafone* q) { tecla(Qt::Key_Escape)(q); }));
  m->actions()[4]->trigger();
  p_.roteiro.janela(comoJanela<TOrvantaOrganizerGraficoSelecao>([](TOrvantaOrganizerGraficoSelecao* g) {
    EXPECT_EQ(g->windowTitle(), "Compatibilidade");
    tecla(Qt::Key_Escape)(g);
  }));
  m->actions()[0]->trigger();
  p_.roteiro.janela(comoJanela<TFrmKvAtividade>([](TFrmKvAtividade* a) {
    EXPECT_EQ(a->windowTitle(), " Atividades com procedimentos de ANA");
    EXPECT_EQ(QApplication::activeWindow(), a);
    tecla(Qt::Key_Escape)(a);
  }));
  m->actions()[5]->trigger();
  m->actions()[3]->trigger();
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, essa função está em desenvolvimento !!!");
  m->actions()[2]->trigger();
  QPointer<TOrvantaOrganizerGestaoResumoPessoal> resumo =
      qobject_cast<TOrvantaOrganizerGestaoResumoPessoal*>(QApplication::activeWindow());
  ASSERT_NE(resumo, nullptr);
  kvtest::clicaPelaTela(resumo->SaidaF2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(resumo.isNull());
  delete m;

  // A document's activity: by its reference, by its short reference, or none.
  InstalaOrganizador();
  p_.executa("update atendcli set objeto='VN-000123' where recno=2");
  p_.executa("update atendcli set objeto='000777' where recno=1");
  struct Caso {
    const char* documento;
    const char* legenda;
  } casos[] = {{"VN-000123", " 1 Atividade(s) [Recno = 2]"},
               {"FIN=000777[15]", " 1 Atividade(s) [Recno = 1]"},
               {"OS-000999", " 0 Atividade(s) [Recno = 0]"},
               {"", " 0 Atividade(s) [Recno = 0]"}};
  for (const Caso& k : casos) {
    AbreAtividadeVinculada(k.documento, "PADARIA");
    f_ = qobject_cast<TOrvantaOrganizerGestaoAtividade*>(QApplication::activeWindow());
    ASSERT_NE(f_, nullptr) << k.documento;
    EXPECT_EQ(f_->windowTitle(), k.legenda) << k.documento;
    // Without an activity a new one is typed for the document.
    const bool nova = k.legenda[1] == '0';
    EXPECT_EQ(f_->PnInclusao->isVisible(), nova) << k.documento;
    if (nova) {
      EXPECT_EQ(f_->IncluirDocumento->text(), k.documento);
      EXPECT_EQ(f_->IncluirCliente->text(), "PADARIA");
      EXPECT_TRUE(f_->IncluirCliente->hasFocus());
    }
  }
  // The Tovarin module types a new ticket in its compatibility dialog; an
  // existing activity still opens in the organizer.
  kvtest::GuardaGlobal modulo{kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao,
                                                            QStringLiteral("KELVOR HALVANI TOVARIN"))};
  bool dialogo = false;
  p_.roteiro.janela(comoJanela<TOrvantaOrganizerGestaoIncluir>([&](TOrvantaOrganizerGestaoIncluir* d) {
    dialogo = true;
    EXPECT_EQ(d->windowTitle(), " Inclusão de Atividade - compatibilidade");
    EXPECT_EQ(d->IncluirDocumento->text(), "OS-000999");
    EXPECT_TRUE(d->IncluirDocumento->isReadOnly());
    EXPECT_EQ(d->IncluirCliente->text(), "PADARIA");
    d->close();
  }));
  AbreAtividadeVinculada("OS-000999", "PADARIA");
  EXPECT_TRUE(dialogo);
  AbreAtividadeVinculada("VN-000123", "PADARIA");
  f_ = qobject_cast<TOrvantaOrganizerGestaoAtividade*>(QApplication::activeWindow());
  ASSERT_NE(f_, nullptr);
  EXPECT_EQ(f_->windowTitle(), " 1 Atividade(s) [Recno = 2]");
}

// The print panel's listings over the tree's filter, printed from the preview to a
// file printer: the follow-up filter (which joins the progress table) and the
// 50 newest of "Exibir 50"; the single-activity prints need an activity.
TEST_F(OvGestaoAtividadeTest, ListagensDoPainelSobreOFiltroDaArvore) {
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("SUPERVISOR"));
  kvtest::ImpressoraPdf pdf;
  QStringList linhas;
  for (int i = 0; i < 52; ++i)
    linhas << QStringLiteral("(%1,'AT-1%2/a0','VENDAS','BETO','ANA','LOJA %1','2026-04-01 08:00'+interval %1 minute,"
                             "'F','Descrição %1','Assunto %1','Visita')")
                  .arg(100 + i)
                  .arg(100 + i, 7, 10, QLatin1Char('0'));
  p_.executa("insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,privado,problema,assunto,"
             "resumoproblema) values " + linhas.join(u','));
  auto* f = abre();
  ASSERT_TRUE(f->windowTitle().startsWith(" 2 Atividade(s) "));
  TPainelImpressaoOrganizador* painel = f->findChild<TPainelImpressaoOrganizador*>();
  ASSERT_NE(painel, nullptr);
  const auto imprime = [&](const QString& entrada) { return imprimePelaPrevia(painel, pdf, entrada, f->TreeAtividade); };
  EXPECT_EQ(painel->CbTipoListagem->count(), 5);  // the external order's template ships
  EXPECT_EQ(painel->CbTipoListagem->item(0)->text(), "Listagem Sintética");

  // The follow-up filter joins the progress table: the tree's two activities.
  struct Caso {
    const char* entrada;
    const char* titulo;
    const char* detalhe;  // the description under the row, or absent
  } casos[] = {{"Listagem Sintética", "Registro de Atividades Sintético", nullptr},
               {"Listagem Sintética com Resumo da Atividade", "Listagem Sintética com Resumo da Atividade", "Conferir"},
               {"Listagem Sintética com assunto", "Listagem Sintética com assunto", "Conferir"}};
  for (const Caso& c : casos) {
    const QString t = imprime(QString::fromUtf8(c.entrada));
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo))) << c.entrada << "\n" << t.toStdString();
    EXPECT_TRUE(t.contains("AT-00000001/a0") && t.contains("AT-00000002/a0")) << c.entrada;
    EXPECT_FALSE(t.contains("AT-00000003/a0") || t.contains("AT-10000100")) << c.entrada;
    EXPECT_TRUE(t.contains("10/02/26")) << c.entrada;  // the start date as dd/mm/yy
    if (c.detalhe) {
      EXPECT_TRUE(t.contains(QString::fromUtf8(c.detalhe))) << c.entrada;
    }
  }
  EXPECT_TRUE(f->DbgAcompanhamento->isEnabled());

  // Every activity, "Exibir 50": the 50 newest, as the tree lists them.
  kvtest::clicaPelaTela(f->FiltroOn);
  kvtest::clicaPelaTela(f->CancelaFiltro);
  ASSERT_TRUE(f->windowTitle().startsWith(" 50 Atividade(s) ")) << f->windowTitle().toStdString();
  const QString todas = imprime(QStringLiteral("Listagem Sintética"));
  EXPECT_EQ(todas.count(QRegularExpression("AT-1\\d{7}/a0")), 50) << todas.toStdString();
  EXPECT_TRUE(todas.contains("AT-10000151/a0") && todas.contains("AT-10000102/a0"));
  EXPECT_FALSE(todas.contains("AT-10000101/a0") || todas.contains("AT-00000001/a0"));

  // The service note needs an activity on screen.
  f->Atividade.clear();
  kvtest::clicaPelaTela(f->BtPreview);
  painel->CbTipoListagem->setCurrentItem(painel->CbTipoListagem->findItems("Nota de Serviço", Qt::MatchExactly).value(0));
  kvtest::clicaPelaTela(painel->SigaImprimir);
  EXPECT_EQ(p_.roteiro.textos().value(0), "CHEFE você precisa entrar no Atendimento que quer imprimir !!!");
  EXPECT_TRUE(f->TreeAtividade->hasFocus());
  // Esc on the panel, even on its buttons, closes the panel and not the organizer.
  QPointer<TOrvantaOrganizerGestaoAtividade> vivo = f;
  kvtest::clicaPelaTela(f->BtPreview);
  painel->SigaImprimir->setFocus();
  kvtest::teclaPeloTeclado(Qt::Key_Escape);
  ASSERT_TRUE(vivo);
  EXPECT_FALSE(painel->isVisible());
  EXPECT_TRUE(f->TreeAtividade->hasFocus());
}

// The service note of the activity on screen, twice on its page: contact,
// address and phone from the customer register, else from the prospects', else
// empty; the value with the currency symbol.
TEST_F(OvGestaoAtividadeTest, NotaDeServicoDoClienteDoProspectoOuDeNenhum) {
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("SUPERVISOR"));
  kvtest::GuardaGlobal simbolo{SimboloMoeda, QStringLiteral("R$")};
  kvtest::ImpressoraPdf pdf;
  for (const char* t : {"cliente", "clipot"}) p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
  p_.executa("insert into cliente (fantasia,apelido,endereco,bairro,referencia,fonecomercial,foneresidencial) values "
             "('PADARIA','Seu Zé','Rua A 1','Centro','perto da praça','3333-1111','3333-2222')");
  p_.executa("insert into clipot (fantasia,apelido,endereco,bairro,referencia,fonecomercial,foneresidencial) values "
             "('BAZAR','Dona Rosa','Rua B 2','Sul','','4444-1111','')");
  p_.executa("update atendcli set total=1234.5,solucao='Cabo trocado' where recno=1");
  auto* f = abre();
  TPainelImpressaoOrganizador* painel = f->findChild<TPainelImpressaoOrganizador*>();
  ASSERT_NE(painel, nullptr);
  struct Caso {
    const char* cliente;
    QStringList presentes;
    QStringList ausentes;
  } casos[] = {{"PADARIA", {"Seu Zé", "Rua A 1 Centro, perto da praça", "3333-1111 3333-2222"}, {}},
               {"BAZAR", {"Dona Rosa", "Rua B 2 Sul,", "4444-1111"}, {"Seu Zé"}},
               {"NINGUEM", {}, {"Seu Zé", "Dona Rosa", "Rua"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cliente);
    p_.executa(QStringLiteral("update atendcli set cliente='%1' where recno=1").arg(QLatin1String(c.cliente)));
    QTreeWidgetItem* i = no(f->TreeAtividade, "AT-00000001/a0");
    ASSERT_NE(i, nullptr);
    clicaNo(f->TreeAtividade, i);
    f->TreeAtividadeChange();
    const QString t = imprimePelaPrevia(painel, pdf, QStringLiteral("Nota de Serviço"), f->DbgAcompanhamento);
    EXPECT_EQ(t.count("AT-00000001/a0"), 2) << t.toStdString();
    EXPECT_EQ(t.count("Trocar o cabo"), 2);
    EXPECT_EQ(t.count("Cabo trocado"), 2);
    EXPECT_EQ(t.count("R$ 1.234,50"), 2);
    EXPECT_EQ(t.count("Solucionador:"), 2);
    for (const QString& s : c.presentes) EXPECT_EQ(t.count(s), 2) << s.toStdString();
    for (const QString& s : c.ausentes) EXPECT_FALSE(t.contains(s)) << s.toStdString();
  }
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('|').toStdString();
}

QStringList textosDoElemento(const kv::rel::Paginas& p, const QString& elemento) {
  QStringList l;
  for (const kv::rel::Pagina& pg : p.Lista)
    for (const kv::rel::Item& i : pg.Itens)
      if (i.Elemento == elemento && i.Tipo == kv::rel::TipoItem::Texto) l << i.Texto;
  return l;
}

// The external service order of the activity on screen, in both views: the
// customer (of the activity's company, where another shop's customer of the
// name was entered first), the activity and its entries from the view's own
// tables.
TEST_F(OvGestaoAtividadeTest, OrdemDeServicoExternaNasDuasVisoes) {
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("SUPERVISOR"));
  InstalaJanelaRelatorioFast();
  p_.executa("delete from cliente where fantasia='PADARIA'");
  p_.executa("insert into cliente (fantasia,endereco,bairro,fonecomercial,empresa) values "
             "('PADARIA','Rua da Outra','Sul','5555','OUTRA'),('PADARIA','Rua A, 1','Centro','3333','LOJA')");
  p_.executa("update atendcli set empresa='LOJA' where numero='AT-00000001/a0'");
  p_.executa("insert into concluid (recno,numero,setor,responsavel,atendente,cliente,inicio,privado,empresa) values "
             "(9,'AT-00000009/a0','SUPORTE','ANA','ANA','PADARIA','2025-01-01 08:00','F','LOJA')");
  p_.executa("insert into andamhs (numero,atendente,inicio,andamento) values "
             "('AT-00000009/a0','RUI','2025-01-01 09:00','Visita feita')");
  auto* f = abre();
  kvtest::clicaPelaTela(f->FiltroOn);
  kvtest::clicaPelaTela(f->CancelaFiltro);
  TPainelImpressaoOrganizador* painel = f->findChild<TPainelImpressaoOrganizador*>();
  ASSERT_NE(painel, nullptr);
  ASSERT_FALSE(painel->CbTipoListagem->findItems("Ordem de serviço externa", Qt::MatchExactly).isEmpty());
  struct Caso {
    const char* numero;
    QStringList entradas;
  } casos[] = {{"AT-00000001/a0", {"CHEFE", "ANA", "BETO"}}, {"AT-00000009/a0", {"RUI"}}};
  int previas = 0;
  for (const Caso& c : casos) {
    if (c.numero == QLatin1String("AT-00000009/a0")) kvtest::clicaPelaTela(f->BtAtivo);  // the archived view
    QTreeWidgetItem* i = no(f->TreeAtividade, c.numero);
    ASSERT_NE(i, nullptr) << c.numero;
    clicaNo(f->TreeAtividade, i);
    kvtest::clicaPelaTela(f->BtPreview);
    painel->CbTipoListagem->setCurrentItem(
        painel->CbTipoListagem->findItems("Ordem de serviço externa", Qt::MatchExactly).value(0));
    p_.roteiro.janela({comoJanela<TPreImprimeFast>([&](TPreImprimeFast* j) {
                         ++previas;
                         EXPECT_TRUE(f->isMinimized()) << "the organizer steps aside";
                         const auto pags = j->Paginas();
                         ASSERT_TRUE(pags);
                         EXPECT_EQ(textosDoElemento(*pags, "Numero"), QStringList{c.numero});
                         EXPECT_EQ(textosDoElemento(*pags, "Cliente"), QStringList{"PADARIA"});
                         EXPECT_EQ(textosDoElemento(*pags, "Endereco"), QStringList{"Rua A, 1"});
                         EXPECT_EQ(textosDoElemento(*pags, "AndamentoAtendente"), c.entradas);
                         EXPECT_EQ(textosDoElemento(*pags, "Titulo"), QStringList{"Ordem de Serviço Externa"});
                       }),
                       pressiona("BtSair")});
    ASSERT_TRUE(painel->isVisible());
    ASSERT_EQ(painel->CbTipoListagem->currentItem()->text(), "Ordem de serviço externa");
    ASSERT_EQ(f->Atividade.value("numero"), c.numero);
    kvtest::clicaPelaTela(painel->SigaImprimir);
    EXPECT_TRUE(p_.roteiro.tomaFalhas().isEmpty()) << c.numero;
    EXPECT_EQ(previas, c.numero == QLatin1String("AT-00000009/a0") ? 2 : 1) << c.numero;
    EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(" | ").toStdString();
    EXPECT_EQ(DbFrp, nullptr);
    EXPECT_TRUE(f->isMaximized());
    EXPECT_FALSE(painel->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(OvGestaoAtividadeTest, RapidezAbreEstatisticaEDuploCliqueVoltaNaAtividadeArquivada) {
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  kvtest::GuardaGlobal maquina{NumeroMaquina, QStringLiteral("a0")};
  p_.executa("insert into concluid (numero,setor,responsavel,atendente,cliente,inicio,retornocliente,empresa,privado,"
             "resumoproblema) values ('AT-00000009/a0','SUPORTE','ANA','ANA','PADARIA','2026-12-01 09:00',"
             "'2026-12-01 10:00','1','F','Suporte')");
  InstalaOrganizador();
  auto* f = abre();
  ASSERT_TRUE(f->Velocidade->isEnabled());
  kvtest::clicaPelaTela(f->Velocidade);
  QPointer<TKvVelocidade> v = qobject_cast<TKvVelocidade*>(QApplication::activeWindow());
  ASSERT_TRUE(v);
  for (auto [campo, texto] : {std::pair{v->GraficoInicio, "01122026000001"}, {v->GraficoFim, "11122026000000"}}) {
    campo->setFocus();
    campo->selectAll();
    campo->setCursorPosition(0);
    digita(QString::fromLatin1(texto))(v);
  }
  kvtest::clicaPelaTela(v->SigaGrafico);
  QWidget* pagina = v->DbgAtendimento;
  while (pagina->parentWidget() && !qobject_cast<QStackedWidget*>(pagina->parentWidget())) pagina = pagina->parentWidget();
  v->Paginas->setCurrentWidget(pagina);
  ASSERT_GE(v->DbgAtendimento->rowCount(), 1);
  ASSERT_EQ(v->DbgAtendimento->item(0, 0)->text(), "AT-00000009/a0");
  QApplication::processEvents();
  const QPoint alvo = v->DbgAtendimento->visualItemRect(v->DbgAtendimento->item(0, 0)).center();
  QTest::mouseDClick(v->windowHandle(), Qt::LeftButton, Qt::NoModifier, naJanela(v->DbgAtendimento->viewport(), alvo));
  QApplication::processEvents();
  // A fresh organizer (the open one's follow-up filter would hide it), filtered
  // on the number, in the archived view.
  f = f_ = qobject_cast<TOrvantaOrganizerGestaoAtividade*>(QApplication::activeWindow());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FtNumero->text(), "AT-00000009/a0");
  EXPECT_EQ(f->Visao, VisaoOrganizador::Arquivada);
  EXPECT_TRUE(f->windowTitle().startsWith(" 1 Atividade(s) ")) << f->windowTitle().toStdString();
  EXPECT_NE(no(f->TreeAtividade, "AT-00000009/a0"), nullptr);
  delete v.data();
}

TEST_F(OvGestaoAtividadeTest, ConclusaoDoResponsavelEDoSeguidorAteArquivar) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cfblob where nome='orvantasolucaodataretorno'");
  p_.executa("insert into cfblob (nome,status) values ('orvantasolucaodataretorno','T')");
  p_.executa("update andamat set ciente='2026-01-11 08:00' where recno in (12,13)");
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  // The responsible's own "Conclusão": the panel, which asks for a solution.
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 4));
  ASSERT_TRUE(f->PnConclusao->isVisible());
  EXPECT_EQ(f->LbConclusaoAtividade->text(), "Conclusão da Atividade AT-00000001/a0");
  EXPECT_TRUE(f->DadosConclusao->hasFocus());
  // "Concluído" and "Retorno ao Cliente" show the moment the conclusion writes.
  EXPECT_TRUE(f->DBEdit4->isVisible());
  EXPECT_TRUE(f->DbRetorno->isVisible());
  EXPECT_FALSE(f->DBEdit4->text().isEmpty());
  EXPECT_EQ(f->DbRetorno->text(), f->DBEdit4->text());
  kvtest::clicaPelaTela(f->SigaConclusao);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA necessário preencher solução da atividade !!!");
  f->DadosConclusao->setFocus();
  kvtest::digitaPeloTeclado("Cabo trocado");
  kvtest::clicaPelaTela(f->SigaConclusao);
  EXPECT_FALSE(f->PnConclusao->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',solucao,fim is not null,retornocliente is not null) from atendcli where "
                     "recno=1"),
            "Cabo trocado|1|1");
  EXPECT_EQ(p_.valor("select fim is not null from andamat where recno=12"), "1");
  // BETO's entry is still open: the activity waits. His own conclusion archives it.
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("BETO"));
  f->TreeAtividadeChange();
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("BETO"), 4));
  EXPECT_FALSE(f->PnConclusao->isVisible());
  EXPECT_EQ(p_.valor("select count(*) from atendcli where recno=1"), "0");
  EXPECT_EQ(p_.valor("select concat_ws('|',solucao,responsavel) from concluid"), "Cabo trocado|ANA");
  EXPECT_EQ(p_.valor("select count(*) from andamhs where numero='AT-00000001/a0' and fim is not null"), "3");
  EXPECT_EQ(no(f->TreeAtividade, "AT-00000001/a0"), nullptr);
}

// The panel's dates are what the conclusion writes: a return typed there is the
// activity's, a date that is none is refused with the focus on it.
TEST_F(OvGestaoAtividadeTest, DatasDoPainelDeConclusao) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cfblob where nome='orvantasolucaodataretorno'");
  p_.executa("update andamat set ciente='2026-01-11 08:00' where recno in (12,13)");
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 4));
  ASSERT_TRUE(f->PnConclusao->isVisible());
  EXPECT_FALSE(f->DBEdit4->text().isEmpty());
  EXPECT_TRUE(f->DbRetorno->text().isEmpty());  // no return at the conclusion
  f->DadosConclusao->setFocus();
  kvtest::digitaPeloTeclado("Cabo trocado");
  kvtest::clicaPelaTela(f->DBEdit4);
  f->DBEdit4->selectAll();
  kvtest::digitaPeloTeclado("12/01/26 09:3x");
  kvtest::clicaPelaTela(f->SigaConclusao);
  EXPECT_EQ(p_.roteiro.textos().value(0), "Data Invalida !!!");
  EXPECT_TRUE(f->DBEdit4->hasFocus());
  EXPECT_TRUE(f->PnConclusao->isVisible());
  f->DBEdit4->selectAll();
  kvtest::digitaPeloTeclado("12/01/26 09:30");
  kvtest::clicaPelaTela(f->DbRetorno);
  kvtest::digitaPeloTeclado("12/01/26 10:15");
  kvtest::clicaPelaTela(f->SigaConclusao);
  EXPECT_FALSE(f->PnConclusao->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',solucao,fim,retornocliente) from atendcli where recno=1"),
            "Cabo trocado|2026-01-12 09:30:00|2026-01-12 10:15:00");
}

// While ANA's conclusion panel is open workstation 12 hands the activity to
// CHEFE, and while she asks to delete BETO's open entry (she has no right to
// delete others) BETO concludes it there: each is refused with what happened,
// nothing is written or deleted, and the window shows the activity as it is now.
TEST_F(OvGestaoAtividadeTest, ConclusaoEExclusaoDoQueOutraEstacaoMudou) {
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado(), QStringList{}};
  p_.executa("update andamat set ciente='2026-01-11 08:00' where recno=12");
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 4));
  ASSERT_TRUE(f->PnConclusao->isVisible());
  e.B.executa("update atendcli set responsavel='CHEFE' where recno=1");
  f->DadosConclusao->setFocus();
  kvtest::digitaPeloTeclado("Cabo trocado");
  kvtest::clicaPelaTela(f->SigaConclusao);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, a atividade [AT-00000001/a0] passou para a responsabilidade de CHEFE "
                                          "em outra estação: nada foi gravado");
  EXPECT_FALSE(f->PnConclusao->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',ifnull(solucao,''),fim is null) from atendcli where recno=1"), "|1");
  EXPECT_EQ(p_.valor("select fim is null from andamat where recno=12"), "1");
  EXPECT_EQ(f->DbResponsavel->text(), "CHEFE");

  // Back to her; BETO's entry chosen, "Excluir" on for her as the responsible.
  e.B.executa("update atendcli set responsavel='ANA' where recno=1");
  f->TreeAtividadeChange();
  QTest::mouseClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("BETO"), 1));
  ASSERT_TRUE(f->BtExcluir->isEnabled());
  e.B.executa("update andamat set ciente=now(),fim=now(),andamento='Feito' where recno=13");
  p_.roteiro.responde("SIM");
  kvtest::clicaPelaTela(f->BtExcluir);
  EXPECT_EQ(p_.roteiro.textos().value(2), "ANA, o acompanhamento de [BETO] foi concluído ou excluído em outra estação: "
                                          "nada foi excluído");
  EXPECT_EQ(p_.valor("select andamento from andamat where recno=13"), "Feito");
  ASSERT_GE(linhaDe("BETO"), 0);
  EXPECT_TRUE(f->Entradas[linhaDe("BETO")].Fim.isValid());
}

// An activity with no entry that another workstation deletes (or archives)
// while the question stands: the user is told so, where an empty message came
// up, and the node stays until the list is read again.
TEST_F(OvGestaoAtividadeTest, ExclusaoDeAtividadeQueOutraEstacaoTirou) {
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  kvtest::MudaLogin(&TLogin::TipoUsuario, QStringLiteral("SUPERVISOR"));
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado()};
  kvtest::DireitosDoLogado() << QStringLiteral("orvantaexcluir");
  p_.executa("insert into atendcli (recno,numero,setor,responsavel,atendente,cliente,inicio,privado) values "
             "(4,'AT-00000004/a0','VENDAS','CHEFE','ANA','BAZAR NOVO',now(),'F')");
  auto* f = abre();
  kvtest::clicaPelaTela(f->FiltroOn);
  kvtest::clicaPelaTela(f->CancelaFiltro);  // every activity listed
  ASSERT_NE(no(f->TreeAtividade, "AT-00000004/a0"), nullptr);
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000004/a0"));
  e.B.executa("delete from atendcli where recno=4");
  p_.roteiro.limpa();
  p_.roteiro.responde("SIM");
  kvtest::clicaPelaTela(f->Excluir);
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"CHEFE, Deseja Excluir [AT-00000004/a0] [BAZAR NOVO] ?",
                         "CHEFE, a atividade [AT-00000004/a0] foi arquivada ou excluída em outra estação: nada foi "
                         "excluído"}));
  EXPECT_TRUE(f->TreeAtividade->hasFocus());
}

// A double click on the panel's "Retorno ao Cliente" stamps the return there (the
// return date's own rule aside); without a conclusion date it is refused and the
// conclusion date takes the focus.
TEST_F(OvGestaoAtividadeTest, RetornoAoClientePeloDuploCliqueNoPainel) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cfblob where nome in ('orvantasolucaodataretorno','orvantasolucaovisivel')");
  p_.executa("insert into cfblob (nome,status) values ('orvantasolucaovisivel','T')");
  p_.executa("update andamat set ciente='2026-01-11 08:00' where recno in (12,13)");
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("ANA"), 4));
  ASSERT_TRUE(f->PnConclusao->isVisible());
  ASSERT_TRUE(f->DbRetorno->text().isEmpty());
  const auto duplo = [](QWidget* w) {
    QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, naJanela(w, w->rect().center()));
  };
  duplo(f->DbRetorno);
  EXPECT_FALSE(f->DbRetorno->text().trimmed().isEmpty());
  EXPECT_EQ(f->DbRetorno->text().left(8), f->DBEdit4->text().left(8)) << "today, as the conclusion";
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('\n').toStdString();
  f->DBEdit4->clear();
  f->DbRetorno->clear();
  duplo(f->DbRetorno);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, Não é possível dar Retorno ao Cliente sem Concluir Primeiro !!!");
  EXPECT_TRUE(f->DbRetorno->text().trimmed().isEmpty());
  EXPECT_TRUE(f->DBEdit4->hasFocus());
}

// Each floating panel goes where its title label drags it: the filter, the
// inclusion, the forward, the comments, the alert and the print panels; the
// conclusion panel's title does not start a drag.
TEST_F(OvGestaoAtividadeTest, PaineisArrastadosPeloTitulo) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = abre();
  auto* imprimir = f->findChild<QFrame*>(QStringLiteral("PnImprimir"));
  ASSERT_NE(imprimir, nullptr);
  const auto arrasta = [](QWidget* titulo, QPoint passo) {
    const QPoint de = titulo->rect().center(), ate = de + passo;
    const auto evento = [&](QEvent::Type t, QPoint local, Qt::MouseButton b, Qt::MouseButtons bs) {
      QMouseEvent e(t, QPointF(local), QPointF(titulo->mapToGlobal(local)), b, bs, Qt::NoModifier);
      QApplication::sendEvent(titulo, &e);
    };
    evento(QEvent::MouseButtonPress, de, Qt::LeftButton, Qt::LeftButton);
    evento(QEvent::MouseMove, ate, Qt::NoButton, Qt::LeftButton);
    evento(QEvent::MouseButtonRelease, ate, Qt::LeftButton, Qt::NoButton);
  };
  const std::pair<QWidget*, QWidget*> paineis[] = {
      {f->LbFiltro, f->PnFiltro},           {f->LbTitulo, f->PnInclusao},        {f->LbNovoAndamento, f->PnNovoAndamento},
      {f->PnTitulo, f->PnAndamento},        {f->PnDisplayAlerta, f->PnPrimeiroLembrete},
      {imprimir->findChild<QWidget*>(QStringLiteral("LbImprimir")), imprimir}};
  for (const auto& [titulo, painel] : paineis) {
    SCOPED_TRACE(painel->objectName().toStdString());
    ASSERT_NE(titulo, nullptr);
    painel->show();
    painel->move(10, 10);
    arrasta(titulo, QPoint(37, 21));
    EXPECT_EQ(painel->pos(), QPoint(47, 31));
    painel->hide();
  }
  f->PnConclusao->show();
  f->PnConclusao->move(10, 10);
  arrasta(f->LbConclusaoAtividade, QPoint(37, 21));
  EXPECT_EQ(f->PnConclusao->pos(), QPoint(10, 10));
  f->PnConclusao->hide();
}

// A follower's conclusion of their part saves the activity as "Salvar" does:
// the solution they typed is kept, and the grid stays on their entry.
TEST_F(OvGestaoAtividadeTest, ConclusaoDoSeguidorSalvaOQueDigitou) {
  kvtest::GuardaLogin login{QStringLiteral("BETO")};
  p_.executa("update andamat set ciente='2026-01-11 08:00' where recno=13");
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  ASSERT_FALSE(f->DbSolucao->isReadOnly());
  f->DbSolucao->setPlainText(QStringLiteral("Cabo novo pedido"));
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("BETO"), 4));
  EXPECT_FALSE(f->PnConclusao->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',fim is not null,ciente) from andamat where recno=13"),
            "1|2026-01-11 08:00:00");
  EXPECT_EQ(p_.valor("select concat_ws('|',solucao,fim is null) from atendcli where recno=1"),
            "Cabo novo pedido|1");
  EXPECT_EQ(f->DbSolucao->toPlainText(), "Cabo novo pedido");
  EXPECT_EQ(f->DbgAcompanhamento->currentRow(), linhaDe("BETO"));
  EXPECT_TRUE(f->DbgAcompanhamento->hasFocus());
}

// The activity handed to BETO at another workstation after his window read him
// as a follower: his double click on his entry is refused and told, the entry
// stays open (he is its responsible now) and the window shows him responsible.
TEST_F(OvGestaoAtividadeTest, ConclusaoDoSeguidorQuePassouAResponsavelEmOutraEstacao) {
  kvtest::GuardaLogin login{QStringLiteral("BETO")};
  p_.executa("update andamat set ciente='2026-01-11 08:00' where recno=13");
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  p_.executa("update atendcli set responsavel='BETO' where recno=1");
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("BETO"), 4));
  EXPECT_EQ(p_.roteiro.textos().value(0), "BETO, a atividade [AT-00000001/a0] passou para a responsabilidade de BETO "
                                          "em outra estação: nada foi gravado");
  EXPECT_FALSE(f->PnConclusao->isVisible());
  EXPECT_EQ(p_.valor("select fim is null from andamat where recno=13"), "1");
  EXPECT_EQ(f->DbResponsavel->text(), "BETO");
}

// Double clicks on the pages: the activity's name concludes it (a solution first,
// and for a value above zero a receivable of its number), the other data stamp
// the return to the customer (responsible, creator or supervisor, once
// concluded); "Salvar" writes both, and "Duração" shows the activity's age.
TEST_F(OvGestaoAtividadeTest, ConclusaoERetornoPorDuploClique) {
  p_.executa("delete from cfblob where nome='orvantasolucaovisivel'");
  p_.executa("insert into cfblob (nome,status) values ('orvantasolucaovisivel','T')");
  p_.executa("update atendcli set total=10,sistema='Caixa' where recno=1");
  p_.executa("delete from recpag");
  kvtest::GuardaLogin login{QStringLiteral("MARIANA")};
  auto* f = abre();
  f->FtAcompanhamento->setEditText(QString());
  f->BtFiltroSigaClick(f->BtFiltroSiga);
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  EXPECT_FALSE(f->DbTempo->text().isEmpty());
  const auto duplo = [](QWidget* w) {
    QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, naJanela(w, w->rect().center()));
  };
  // "ANA" is the responsible, not "MARIANA".
  f->PgEsquerdo->setCurrentWidget(f->PgAtividade);
  duplo(f->DbPrioridade);
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "MARIANA, só é possível dar Retorno ao Cliente o Responsável, Criador ou Supervisor !!!");
  EXPECT_TRUE(f->DbRetornoCliente->text().isEmpty());
  EXPECT_TRUE(f->DbgAcompanhamento->hasFocus());
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
  f->TreeAtividadeChange();
  f->PgEsquerdo->setCurrentWidget(f->PgPrazos);
  duplo(f->DbRetornoCliente);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA, Não é possível dar Retorno ao Cliente sem Concluir Primeiro !!!");
  // Concluding: a solution, then the payment of the value.
  f->PgEsquerdo->setCurrentWidget(f->PgAtividade);
  duplo(f->DbResumoProblema);
  EXPECT_EQ(p_.roteiro.textos().value(2), "Não é possível concluir uma Atividade sem a descrição da Solução  !!!");
  EXPECT_EQ(f->PgEsquerdo->currentWidget(), f->PgSolucao);
  f->DbSolucao->setPlainText(QStringLiteral("Cabo trocado"));
  f->PgEsquerdo->setCurrentWidget(f->PgAtividade);
  duplo(f->DbResumoProblema);
  EXPECT_EQ(p_.roteiro.textos().value(3), "é necessário lançar o Pagamento antes de concluir a Atividade  !!!");
  EXPECT_TRUE(f->DbFim->text().isEmpty());
  // A document that is only the start of the number does not count; its own does.
  p_.executa("insert into recpag (documento,tipo,valorprevisto) values ('AT-00000001/a','2',10)");
  f->PgEsquerdo->setCurrentWidget(f->PgAtividade);
  duplo(f->DbResumoProblema);
  EXPECT_EQ(p_.roteiro.textos().size(), 5);
  p_.executa("insert into recpag (documento,tipo,valorprevisto) values ('AT-00000001/a0-F01','2',10)");
  f->PgEsquerdo->setCurrentWidget(f->PgAtividade);
  duplo(f->DbResumoProblema);
  EXPECT_EQ(p_.roteiro.textos().size(), 5);
  EXPECT_FALSE(f->DbFim->text().isEmpty());
  f->PgEsquerdo->setCurrentWidget(f->PgAtividade);
  duplo(f->DbPrioridade);
  EXPECT_FALSE(f->DbRetornoCliente->text().isEmpty());
  EXPECT_TRUE(f->DbProblema->toPlainText().endsWith("\n[ Retorno Cliente = ANA]")) << f->DbProblema->toPlainText().toStdString();
  // Nothing is written before "Salvar"; BETO's open entry keeps it from the archive.
  EXPECT_EQ(p_.valor("select fim is null and retornocliente is null from atendcli where recno=1"), "1");
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.valor("select concat_ws('|',fim is not null,retornocliente is not null,solucao,"
                     "problema like '%[ Retorno Cliente = ANA]') from atendcli where recno=1"),
            "1|1|Cabo trocado|1");
  EXPECT_EQ(p_.valor("select sistema from atendcli where recno=1"), "Caixa");  // as it stood
  EXPECT_EQ(p_.valor("select count(*) from concluid"), "0");
}

// The include panel's customer by F3 (the account centre over the minimised
// organizer, a customer in debt released with "contratosoftwarever"), F4 (the
// prospects) and F5 (the resellers' lookup): the choice fills the customer and,
// from the account centre, the contact.
TEST_F(OvGestaoAtividadeTest, ClienteDaInclusaoPorF3AteF6) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::GuardaGlobal chave{DireitoLiberacao, QStringLiteral("Supervisor")};
  p_.executa("delete from cliente");
  p_.executa("insert into cliente (id_cliente,fantasia,nome,apelido,fonecomercial,ativo) values "
             "(1,'PADARIA','PADARIA LTDA','PADA','7133330000','S')");
  p_.executa("delete from clipot");
  p_.executa("insert into clipot (fantasia,nome,apelido) values ('BAR NOVO','BAR NOVO ME','BN')");
  p_.executa("delete from revenda");
  p_.executa("insert into revenda (fantasia,demissao) values ('REVENDA SUL',null),('REVENDA VELHA','2020-01-01')");
  auto* f = abre();
  kvtest::teclaPeloTeclado(Qt::Key_Insert);
  ASSERT_TRUE(f->IncluirCliente->hasFocus());
  kvtest::digitaPeloTeclado("PADA");
  p_.roteiro.janela(comoJanela<TVidaCliente>([f](TVidaCliente* t) {
    EXPECT_EQ(DireitoLiberacao, "contratosoftwarever");
    EXPECT_TRUE(f->isMinimized());
    EXPECT_EQ(t->Modo.Tabela, "cliente");
    kvtest::teclaEm(t->DbgCliente, Qt::Key_Return, QStringLiteral("\r"));
    kvtest::teclaEm(t->DbgCliente, Qt::Key_Return, QStringLiteral("\r"));
  }));
  kvtest::teclaPeloTeclado(Qt::Key_F3);
  EXPECT_EQ(f->IncluirCliente->text(), "PADARIA");
  EXPECT_EQ(f->IncluirContato->text(), "7133330000-PADA");
  EXPECT_EQ(DireitoLiberacao, "Supervisor");
  EXPECT_FALSE(f->isMinimized());
  EXPECT_TRUE(f->IncluirCliente->hasFocus());
  // Leaving the customer tells a debt written off to lost funds.
  p_.executa("delete from recpag");
  p_.executa("insert into recpag (tipo,documento,cliente,valorprevisto) values ('8','VN-7','PADARIA',50)");
  p_.roteiro.limpa();
  kvtest::teclaPeloTeclado(Qt::Key_Tab);
  EXPECT_TRUE(p_.roteiro.textos().contains(QStringLiteral("Cliente encontra-se com Vencimentos em Fundos Perdidos !!!")))
      << p_.roteiro.textos().join(u'\n').toStdString();
  p_.executa("delete from recpag");
  f->IncluirCliente->setFocus();
  // F4: the prospects, the contact their nickname alone.
  f->IncluirCliente->clear();
  p_.roteiro.janela(comoJanela<TVidaCliente>([](TVidaCliente* t) {
    EXPECT_EQ(DireitoLiberacao, "Supervisor");
    EXPECT_EQ(t->Modo.Tabela, "clipot");
    kvtest::teclaEm(t->DbgCliente, Qt::Key_Return, QStringLiteral("\r"));
    kvtest::teclaEm(t->DbgCliente, Qt::Key_Return, QStringLiteral("\r"));
  }));
  kvtest::teclaPeloTeclado(Qt::Key_F4);
  EXPECT_EQ(f->IncluirCliente->text(), "BAR NOVO");
  EXPECT_EQ(f->IncluirContato->text(), "BN");
  // F5: the resellers still active.
  p_.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                       EXPECT_EQ(j->windowTitle(), "Relação de Revendedor");
                       EXPECT_EQ(j->Query.RecordCount(), 1);
                     }),
                     tecla(Qt::Key_S, Qt::AltModifier)});
  kvtest::teclaPeloTeclado(Qt::Key_F5);
  EXPECT_EQ(f->IncluirCliente->text(), "REVENDA SUL");
}

// The activity's deadline by its calendar: refused to anybody but its creator;
// the creator's pick is written by "Salvar". The include panel's picture fills
// its deadline.
TEST_F(OvGestaoAtividadeTest, PrazoPeloCalendario) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  f->PgEsquerdo->setCurrentWidget(f->PgPrazos);
  kvtest::clicaPelaTela(f->Image12);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA só quem pode alterar o prazo é o criador [CHEFE] !!!");
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("CHEFE"));
  f->TreeAtividadeChange();
  f->PgEsquerdo->setCurrentWidget(f->PgPrazos);
  const auto escolhe = [](QDate d) {
    return comoJanela<TCalendario>([d](TCalendario* c) {
      c->CalendarioData->setSelectedDate(d);
      kvtest::clica(c->BtOk);
    });
  };
  p_.roteiro.janela(escolhe(QDate(2026, 12, 24)));
  kvtest::clicaPelaTela(f->Image12);
  EXPECT_TRUE(f->DbPrazoConclusao->text().startsWith("24/12/2026 ")) << f->DbPrazoConclusao->text().toStdString();
  EXPECT_EQ(p_.roteiro.textos().size(), 1);
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.valor("select date(prazoconclusao) from atendcli where recno=1"), "2026-12-24");
  kvtest::teclaPeloTeclado(Qt::Key_Insert);
  ASSERT_TRUE(f->PnInclusao->isVisible());
  p_.roteiro.janela(escolhe(QDate(2027, 1, 5)));
  kvtest::clicaPelaTela(f->Image4);
  EXPECT_TRUE(f->IncluirPrazo->text().startsWith("05/01/2027 ")) << f->IncluirPrazo->text().toStdString();
  // The filter's periods: a date alone where the field has no time.
  kvtest::clicaPelaTela(f->SaidaInclusao);
  kvtest::clicaPelaTela(f->FiltroOn->isVisible() ? f->FiltroOn : f->FiltroOff);
  ASSERT_TRUE(f->PnFiltro->isVisible());
  EXPECT_TRUE(f->rect().contains(f->PnFiltro->geometry()));
  p_.roteiro.janela(escolhe(QDate(2026, 11, 2)));
  kvtest::clicaPelaTela(f->Image6);
  EXPECT_EQ(f->FimAbertura->text(), "02/11/2026");
}

// The lookup pictures fill their field under its rule: the activity's name for
// its creator from the visible activity names, written by "Salvar"; the customer
// refused to the responsible, who is not its creator.
TEST_F(OvGestaoAtividadeTest, FigurasDePesquisaDaAtividade) {
  p_.executa("delete from icatividade");
  p_.executa("insert into icatividade (nomeatividade,visivel) values ('Instalação','S'),('Oculta','N')");
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  f->PgEsquerdo->setCurrentWidget(f->PgAtividade);
  kvtest::clicaPelaTela(f->CapturarCliente);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, esse campo só pode ser alterado por [CHEFE] ou por um Supervisor !!!");
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("CHEFE"));
  f->TreeAtividadeChange();
  f->PgEsquerdo->setCurrentWidget(f->PgAtividade);
  p_.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                       EXPECT_EQ(j->windowTitle(), "Relação de Atividades");
                       EXPECT_EQ(j->Query.RecordCount(), 1);
                     }),
                     tecla(Qt::Key_S, Qt::AltModifier)});
  kvtest::clicaPelaTela(f->CapturarAtividade);
  EXPECT_EQ(f->DbResumoProblema->text(), "Instalação");
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.valor("select resumoproblema from atendcli where recno=1"), "Instalação");
  // A new activity is offered the visible kinds only; the filter still finds every kind.
  kvtest::clicaPelaTela(f->Incluir);
  ASSERT_TRUE(f->PnInclusao->isVisible());
  EXPECT_EQ(f->IncluirProblema->findText("Oculta"), -1);
  EXPECT_NE(f->IncluirProblema->findText("Instalação"), -1);
  EXPECT_NE(f->FtResumoProblema->findText("Oculta"), -1);
}

// The labels open the priority and subject tables by their rights; after the
// subject table the lists hold the subjects as they stand.
TEST_F(OvGestaoAtividadeTest, RotulosAbremAsTabelas) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::GuardaGlobal direitos{kvtest::DireitosDoLogado(), QStringList{}};
  p_.executa("delete from assunto");
  p_.executa("insert into assunto (assunto) values ('Impressora')");
  QStringList abertas;
  DefineAbreTabela([&](const QString& Tabela, const QString&, const QString&, QWidget*, const QString& Busca) {
    abertas << Tabela + u'|' + Busca;
    if (Tabela == u"assunto") p_.executa("insert into assunto (assunto) values ('Balança')");
  });
  struct Desfaz {
    ~Desfaz() { DefineAbreTabela({}); }
  } desfaz;
  auto* f = abre();
  kvtest::teclaPeloTeclado(Qt::Key_Insert);
  ASSERT_TRUE(f->PnInclusao->isVisible());
  kvtest::clicaPelaTela(f->LbIncluirAssunto);
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA, você não tem direito a ver a tabela de assuntos, fale com seu SUPERVISOR !!!");
  kvtest::clicaPelaTela(f->LbPrioridade);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA, Você não tem Direito de Ver a Tabela de Prioridade !!!");
  EXPECT_TRUE(abertas.isEmpty());
  kvtest::DireitosDoLogado() = {QStringLiteral("orvantaassuntover"), QStringLiteral("orvantaprioridadever")};
  f->IncluirAssunto->setEditText(QStringLiteral("Impressora"));
  kvtest::clicaPelaTela(f->LbIncluirAssunto);
  kvtest::clicaPelaTela(f->LbPrioridade);
  EXPECT_EQ(abertas, (QStringList{"assunto|Impressora", "priori|"}));
  EXPECT_GE(f->IncluirAssunto->findText(QStringLiteral("Balança")), 0);
  EXPECT_GE(f->FtAssunto->findText(QStringLiteral("Balança")), 0);
  EXPECT_EQ(f->IncluirAssunto->currentText(), "Impressora");
}

// An activity typed for MERCEARIA, a required customer, of priority URGENTE,
// with CHEFE as the responsible with his sector; workstation 12 runs De12 as
// "Siga" posts it: the user is told Aviso, the panel stays as typed, the focus
// goes to Foco, the priorities listed are the table's as it stands and nothing
// is written.
void inclusaoComOutraEstacao(kvtest::Partida& p_, const std::function<TOrvantaOrganizerGestaoAtividade*()>& abre,
                             const char* De12, const QString& Aviso, const char* Foco) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("delete from cfblob where nome like 'orvanta%'");
  p_.executa("insert into cfblob (nome,status) values ('orvantacontatovisivel','T'),('orvantaprazovisivel','T'),"
             "('orvantaclienteobrigatorio','T'),('orvantaprioridadevisivel','T')");
  p_.executa("delete from cliente");
  p_.executa("insert into cliente (fantasia,apelido,fonecomercial,historico) values ('MERCEARIA','Rui','4444','')");
  p_.executa("delete from priori");
  p_.executa("insert into priori (prioridade) values ('NORMAL'),('URGENTE')");
  p_.executa("delete from icatividade");
  p_.executa("insert into icatividade (nomeatividade,prazo) values ('Instalação',3)");
  const QString antes = p_.valor("select (select count(*) from atendcli)+(select count(*) from andamat)");
  auto* f = abre();
  kvtest::teclaPeloTeclado(Qt::Key_Insert);
  ASSERT_TRUE(f->PnInclusao->isVisible());
  kvtest::digitaPeloTeclado("MERCEARIA");
  kvtest::teclaPeloTeclado(Qt::Key_Tab);
  f->IncluirProblema->setFocus();
  f->IncluirProblema->setCurrentIndex(f->IncluirProblema->findText("Instalação"));
  f->IncluirDescricaoProblema->setFocus();
  kvtest::digitaPeloTeclado("Balanca nova");
  f->IncluirResponsavel->setFocus();
  f->IncluirResponsavel->setCurrentIndex(-1);
  for (int k = 0; k < 10 && f->IncluirResponsavel->currentText() != "CHEFE"; ++k) kvtest::teclaPeloTeclado(Qt::Key_Down);
  ASSERT_EQ(f->IncluirResponsavel->currentText(), "CHEFE");
  ASSERT_EQ(f->SetorResponsavel, "GERENCIA");
  f->IncluirPrioridade->setFocus();
  for (int k = 0; k < 4 && f->IncluirPrioridade->currentText() != "URGENTE"; ++k) kvtest::teclaPeloTeclado(Qt::Key_Down);
  ASSERT_EQ(f->IncluirPrioridade->currentText(), "URGENTE");
  bool de12 = false;
  kv::teste::defineFalhaLancamento([&](const QString&) {
    if (!de12) {
      de12 = true;
      e.B.executa(QString::fromUtf8(De12));
    }
    return 0;
  });
  p_.roteiro.limpa();
  kvtest::clicaPelaTela(f->SigaInclusao);
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(de12);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{Aviso});
  EXPECT_TRUE(f->PnInclusao->isVisible());
  EXPECT_EQ(f->IncluirDescricaoProblema->toPlainText(), "Balanca nova");
  EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QString(Foco));
  QStringList listadas;
  for (int k = 0; k < f->IncluirPrioridade->count(); ++k) listadas << f->IncluirPrioridade->itemText(k);
  listadas.sort();
  EXPECT_EQ(listadas.join(u','), p_.valor("select group_concat(prioridade order by prioridade) from priori"));
  EXPECT_EQ(p_.valor("select (select count(*) from atendcli)+(select count(*) from andamat)"), antes);
}

// CHEFE, chosen as the responsible with his sector, is deleted at workstation 12
// as "Siga" posts the activity: the user is told, the panel stays as typed and
// nothing is written, where the activity went to a user no longer registered.
TEST_F(OvGestaoAtividadeTest, InclusaoComResponsavelExcluidoEmOutraEstacao) {
  inclusaoComOutraEstacao(p_, [this] { return abre(); }, "delete from vendedor where apelido='CHEFE'",
                          "ANA, Responsável [CHEFE] não está cadastrado nos usuários, escolha um da lista !!!",
                          "IncluirResponsavel");
}

// The same with the required customer MERCEARIA deleted at workstation 12: the
// focus on the customer, where the activity went in under a name no register has.
TEST_F(OvGestaoAtividadeTest, InclusaoComClienteExcluidoEmOutraEstacao) {
  inclusaoComOutraEstacao(p_, [this] { return abre(); }, "delete from cliente where fantasia='MERCEARIA'",
                          "ANA, esse nome [MERCEARIA] não foi encontrado em cliente, cliente potencial, fornecedor e "
                          "revenda, você pode definir na configuração global rede se deve ser obrigatório preencher "
                          "esse campo exclusivamente com  clientes cadastrados !!!",
                          "IncluirCliente");
}

// The same with the priority URGENTE, listed when the window opened, deleted at
// workstation 12: the focus on the priority, its list read again, where the
// activity was stored with a priority the table no longer has.
TEST_F(OvGestaoAtividadeTest, InclusaoComPrioridadeExcluidaEmOutraEstacao) {
  inclusaoComOutraEstacao(p_, [this] { return abre(); }, "delete from priori where prioridade='URGENTE'",
                          "ANA, o tipo de prioridade [URGENTE] não está mais cadastrado, foi excluído ou alterado em "
                          "outra estação: nada foi gravado !!!",
                          "IncluirPrioridade");
}

TEST_F(OvGestaoAtividadeTest, InclusaoPeloPainel) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cfblob where nome like 'orvanta%'");
  p_.executa("insert into cfblob (nome,status) values ('orvantacontatovisivel','T'),('orvantaprazovisivel','T'),"
             "('orvantaclienteobrigatorio','T')");
  p_.executa("delete from cliente");
  p_.executa("insert into cliente (fantasia,apelido,fonecomercial,historico) values ('PADARIA','Zé','3333','Em atraso')");
  p_.executa("delete from icatividade");
  p_.executa("insert into icatividade (nomeatividade,prazo) values ('Instalação',3),('Visita',0)");
  auto* f = abre();
  kvtest::teclaPeloTeclado(Qt::Key_Insert);
  ASSERT_TRUE(f->PnInclusao->isVisible());
  EXPECT_TRUE(f->rect().contains(f->PnInclusao->geometry()));
  EXPECT_TRUE(f->IncluirCliente->hasFocus());
  EXPECT_EQ(f->IncluirValor->text(), "0,00");

  // "Siga" with no customer, then a name of no register: refused, the focus kept.
  kvtest::clicaPelaTela(f->SigaInclusao);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, nome do cliente não pode ficar em branco !!!");
  EXPECT_TRUE(f->IncluirCliente->hasFocus());
  kvtest::digitaPeloTeclado("NINGUEM");
  kvtest::teclaPeloTeclado(Qt::Key_Tab);
  EXPECT_TRUE(p_.roteiro.textos().value(1).startsWith("ANA, esse nome [NINGUEM] não foi encontrado"));
  EXPECT_TRUE(f->IncluirCliente->hasFocus());
  // A customer with a warning and an open activity: both questions answered.
  f->IncluirCliente->clear();
  kvtest::digitaPeloTeclado("PADARIA");
  p_.roteiro.responde("SIM");
  p_.roteiro.responde("SIM");
  kvtest::teclaPeloTeclado(Qt::Key_Tab);
  EXPECT_EQ(p_.roteiro.textos().value(2), "ANA, Em atraso, Tecle em (SIM) para estar Ciente !!!");
  EXPECT_EQ(p_.roteiro.textos().value(3),
            "ANA, já existe atendimento aberta para este cliente gostaria de criar mesmo assim ?");
  EXPECT_EQ(f->IncluirContato->text(), "Zé-3333");
  // The activity's preset term locks the deadline three days ahead.
  f->IncluirProblema->setFocus();
  kvtest::digitaPeloTeclado("Instala");
  f->IncluirProblema->setCurrentIndex(f->IncluirProblema->findText("Instalação"));
  EXPECT_FALSE(f->IncluirPrazo->isEnabled());
  EXPECT_EQ(f->IncluirPrazo->text(), p_.valor("select date_format(now() + interval 3 day,'%d/%m/%Y %H:%i')"));
  f->IncluirDescricaoProblema->setFocus();
  kvtest::digitaPeloTeclado("Cabo d'agua");
  f->IncluirResponsavel->setFocus();
  kvtest::teclaPeloTeclado(Qt::Key_Down);
  kvtest::teclaPeloTeclado(Qt::Key_Down);
  ASSERT_EQ(f->IncluirResponsavel->currentText(), "ANA");
  EXPECT_EQ(f->SetorResponsavel, "SUPORTE");
  kvtest::clicaPelaTela(f->MarcarTodos);  // every user but the logged one
  // The checks run in their order: the contact is asked first.
  const QString contato = f->IncluirContato->text();
  f->IncluirContato->clear();
  kvtest::clicaPelaTela(f->SigaInclusao);
  EXPECT_EQ(p_.roteiro.textos().value(4), "ANA, Nome do Contato não pode ficar em branco !!!");
  EXPECT_TRUE(f->IncluirContato->hasFocus());
  digita(contato)(f);
  kvtest::clicaPelaTela(f->SigaInclusao);
  EXPECT_EQ(p_.roteiro.textos().size(), 5);
  EXPECT_FALSE(f->PnInclusao->isVisible());
  const QString numero = p_.valor("select numero from atendcli where problema='Cabo dagua'");
  ASSERT_FALSE(numero.isEmpty());
  EXPECT_EQ(p_.valor("select concat_ws('|',cliente,contato,responsavel,setor,atendente,prazoconclusao is not null) "
                     "from atendcli where numero='" + numero + "'"),
            "PADARIA|Zé-3333|ANA|SUPORTE|ANA|1");
  // The creator who is the responsible has two entries; the follower one.
  EXPECT_EQ(p_.valor("select group_concat(atendente order by recno) from andamat where numero='" + numero + "'"),
            "ANA,ANA,CHEFE");
  // Opened now by the server's clock: the activity and every entry; the creator's seen, acknowledged, concluded.
  EXPECT_EQ(p_.valor("select count(*) from andamat where numero='" + numero +
                     "' and inicio between now() - interval 1 minute and now()"),
            "3");
  EXPECT_EQ(p_.valor("select inicio=previsaoconclusao and inicio > now() - interval 1 minute from atendcli where "
                     "numero='" + numero + "'"),
            "1");
  EXPECT_EQ(p_.valor("select count(*) from andamat where numero='" + numero + "' and lido=inicio and ciente=inicio and "
                     "fim=inicio"),
            "1");
  EXPECT_NE(no(f->TreeAtividade, numero), nullptr);  // the tree is rebuilt with it
}

// A responsible whose user row has no sector is refused when chosen and again by
// "Siga", which writes nothing until another responsible is chosen.
TEST_F(OvGestaoAtividadeTest, ResponsavelSemSetorNaoGravaAtividade) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cfblob where nome like 'orvanta%'");
  p_.executa("insert into vendedor (apelido,setor,direitosenha,tipousuario) values ('ZECA','','x','')");
  abreInclusaoDeVisita("Medir vitrine");
  if (HasFatalFailure()) return;
  auto* f = f_.data();
  p_.roteiro.limpa();
  while (f->IncluirResponsavel->currentText() != u"ZECA" &&
         f->IncluirResponsavel->currentIndex() < f->IncluirResponsavel->count() - 1)
    kvtest::teclaPeloTeclado(Qt::Key_Down);
  ASSERT_EQ(f->IncluirResponsavel->currentText(), "ZECA");
  const QString recusa = "ANA, o setor do responsável está vazio no arquivo de senhas e direitos do usuário, "
                         "não será possível definir [ZECA] como Responsável !!!";
  EXPECT_EQ(p_.roteiro.textos().value(0), recusa);
  p_.roteiro.limpa();
  kvtest::clicaPelaTela(f->SigaInclusao);
  EXPECT_EQ(p_.roteiro.textos().value(0), recusa);
  EXPECT_TRUE(f->PnInclusao->isVisible());
  EXPECT_TRUE(f->IncluirResponsavel->hasFocus());
  EXPECT_EQ(p_.valor("select count(*) from atendcli where problema='Medir vitrine'"), "0");
  // Another responsible: written under that user's sector.
  f->IncluirResponsavel->setCurrentIndex(f->IncluirResponsavel->findText("ANA"));
  kvtest::clicaPelaTela(f->SigaInclusao);
  EXPECT_FALSE(f->PnInclusao->isVisible());
  EXPECT_EQ(p_.valor("select concat(responsavel,'|',setor) from atendcli where problema='Medir vitrine'"),
            "ANA|SUPORTE");
}

// The value of a new activity is read as the shop writes it: "1.2.50" is refused
// naming the field and writes nothing; "1.234,5" is shown and stored as such.
TEST_F(OvGestaoAtividadeTest, ValorDaInclusaoLidoComoDigitado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cfblob where nome like 'orvanta%'");
  p_.executa("insert into cfblob (nome,status) values ('orvantavalorvisivel','T')");
  abreInclusaoDeVisita("Orcar vitrine");
  if (HasFatalFailure()) return;
  auto* f = f_.data();
  f->IncluirResponsavel->setCurrentIndex(f->IncluirResponsavel->findText("ANA"));
  ASSERT_TRUE(f->IncluirValor->isVisible());
  f->IncluirValor->setFocus();
  f->IncluirValor->selectAll();
  kvtest::digitaPeloTeclado("1.2.50");
  p_.roteiro.limpa();
  kvtest::clicaPelaTela(f->SigaInclusao);
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA, o campo [Valor] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!");
  EXPECT_TRUE(f->PnInclusao->isVisible());
  EXPECT_TRUE(f->IncluirValor->hasFocus());
  EXPECT_EQ(f->IncluirValor->text(), "1.2.50");
  EXPECT_EQ(p_.valor("select count(*) from atendcli where problema='Orcar vitrine'"), "0");
  // The keypad's decimal key types the comma; leaving the field formats it.
  f->IncluirValor->selectAll();
  kvtest::digitaPeloTeclado("1.234");
  QTest::keyClick(f->IncluirValor, Qt::Key_Period, Qt::KeypadModifier);
  kvtest::digitaPeloTeclado("5");
  EXPECT_EQ(f->IncluirValor->text(), "1.234,5");
  kvtest::teclaPeloTeclado(Qt::Key_Tab);
  EXPECT_EQ(f->IncluirValor->text(), "1.234,50");
  kvtest::clicaPelaTela(f->SigaInclusao);
  EXPECT_FALSE(f->PnInclusao->isVisible());
  EXPECT_EQ(p_.valor("select total from atendcli where problema='Orcar vitrine'"), "1234.5000");
}

// The deadline of a new activity is read as its box shows it, typed by keys:
// the day's first place left blank is that day, where the activity was refused
// as though its deadline were wrong; a blank inside the day or the month is
// refused naming the deadline, nothing written.
TEST_F(OvGestaoAtividadeTest, PrazoDaInclusaoLidoComoMostrado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cfblob where nome like 'orvanta%'");
  p_.executa("insert into cfblob (nome,status) values ('orvantaprazovisivel','T')");
  for (const MomentoDigitado& m : prazosDigitados()) {
    SCOPED_TRACE(m.mostra.toStdString());
    abreInclusaoDeVisita("Medir balcao");
    if (HasFatalFailure()) return;
    auto* f = f_.data();
    f->IncluirResponsavel->setCurrentIndex(f->IncluirResponsavel->findText("ANA"));
    ASSERT_TRUE(f->IncluirPrazo->isVisible());
    digitaMomento(f->IncluirPrazo, m);
    ASSERT_EQ(f->IncluirPrazo->displayText(), m.mostra);
    p_.roteiro.limpa();
    kvtest::clicaPelaTela(f->SigaInclusao);
    if (m.gravado.isEmpty()) {
      EXPECT_EQ(p_.roteiro.textos().value(0), "ANA a data do Prazo está Incorreta, por favor Verifique.");
      EXPECT_TRUE(f->PnInclusao->isVisible());
      EXPECT_EQ(p_.valor("select count(*) from atendcli where problema='Medir balcao'"), "0");
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList()) << p_.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(p_.valor("select date_format(prazoconclusao,'%d/%m/%Y %H:%i') from atendcli where "
                         "problema='Medir balcao'"),
                m.gravado);
    }
    p_.executa("delete from andamat where numero in (select numero from atendcli where problema='Medir balcao')");
    p_.executa("delete from atendcli where problema='Medir balcao'");
    delete f_.data();
  }
}

// Enter walks a new activity in the order it is typed, past the hidden fields.
TEST_F(OvGestaoAtividadeTest, EnterPercorreAInclusao) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cfblob where nome like 'orvanta%'");
  p_.executa("insert into cfblob (nome,status) values ('orvantacontatovisivel','T'),('orvantaprioridadevisivel','T'),"
             "('orvantavalorvisivel','T'),('orvantaprazovisivel','T')");
  auto* f = abre();
  kvtest::teclaPeloTeclado(Qt::Key_Insert);
  ASSERT_TRUE(f->IncluirCliente->hasFocus());
  kvtest::digitaPeloTeclado("LOJA NOVA");
  const auto enter = [](QWidget* de, QWidget* para) {
    de->setFocus();
    kvtest::teclaPeloTeclado(Qt::Key_Return);
    EXPECT_TRUE(para->hasFocus()) << de->objectName().toStdString() << " -> "
                                  << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                  : "");
  };
  enter(f->IncluirCliente, f->IncluirProblema);
  enter(f->IncluirProblema, f->IncluirDescricaoProblema);  // the subject is hidden
  enter(f->IncluirPrioridade, f->IncluirContato);
  enter(f->IncluirContato, f->IncluirResponsavel);
  f->PgDistribuir->setCurrentWidget(f->PgSetor);
  enter(f->IncluirResponsavel, f->IncluirAcompanhamentoNome);
  EXPECT_EQ(f->PgDistribuir->currentWidget(), f->PgNome);
  enter(f->IncluirValor, f->IncluirPrazo);  // the system is hidden
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
  EXPECT_TRUE(f->PnInclusao->isVisible());
}

// Leaving the customer of a new activity tells the debts written off to lost
// funds of that customer only; the panel stays open on the field.
TEST_F(OvGestaoAtividadeTest, ClienteComFundosPerdidosAvisaNaInclusao) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cliente");
  p_.executa("delete from recpag");
  p_.executa("insert into cliente (fantasia,apelido,fonecomercial) values ('MERCEARIA','Lu','1111'),"
             "('QUITANDA','Bia','2222')");
  p_.executa("insert into recpag (cliente,tipo,valorprevisto) values ('MERCEARIA','8',50),('QUITANDA','2',70)");
  auto* f = abre();
  kvtest::teclaPeloTeclado(Qt::Key_Insert);
  ASSERT_TRUE(f->PnInclusao->isVisible());
  const struct {
    const char* Cliente;
    const char* Aviso;
  } casos[] = {{"MERCEARIA", "Cliente encontra-se com Vencimentos em Fundos Perdidos !!!"}, {"QUITANDA", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Cliente);
    p_.roteiro.limpa();
    f->IncluirCliente->clear();
    f->IncluirCliente->setFocus();
    kvtest::digitaPeloTeclado(QString::fromUtf8(c.Cliente));
    kvtest::teclaPeloTeclado(Qt::Key_Tab);
    EXPECT_EQ(p_.roteiro.textos().join(u'|'), QString::fromUtf8(c.Aviso));
    EXPECT_TRUE(f->PnInclusao->isVisible());
    EXPECT_EQ(f->IncluirCliente->text(), QString::fromUtf8(c.Cliente));
  }
}

TEST_F(OvGestaoAtividadeTest, SalvarConfereCamposEGravaOQueFoiDigitado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  ASSERT_EQ(f->DbNumero->text(), "AT-00000001/a0");
  // ANA is the responsible, not the creator: the customer stays, the deadline
  // needs its right.
  EXPECT_TRUE(f->DbCliente->isReadOnly());
  EXPECT_TRUE(f->DbPrazoConclusao->isReadOnly());
  EXPECT_FALSE(f->DbResumoProblema->isReadOnly());
  f->DbCliente->setFocus();
  QTest::keyClicks(f->DbCliente, "X");
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA, esse campo só pode ser alterado por [CHEFE] ou por um Supervisor !!!");
  EXPECT_EQ(f->DbCliente->text(), "PADARIA");

  // A typed conclusion date is refused; a return date first needs the solution.
  f->DbFim->setFocus();
  QTest::keyClicks(f->DbFim, "05/03/26");
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA os Campos em Cinza não podem ser Alterados !!!");
  EXPECT_EQ(f->DbFim->text(), "");
  f->DbRetornoCliente->setFocus();
  QTest::keyClicks(f->DbRetornoCliente, "31/02/26");
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.roteiro.textos().value(2), "Data Invalida !!!");
  QTest::keyClicks(f->DbRetornoCliente, "01/02/26 10:00");
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.roteiro.textos().value(3), "O Campo de Solução deve ser Preenchido antes da Baixa da Atividade !!!");
  EXPECT_EQ(p_.valor("select retornocliente is null from atendcli where recno=1"), "1");

  // Saved: the typed texts, the deadline with its seconds, the activity kept in
  // the list after the next rebuild.
  p_.executa("update atendcli set prazoconclusao='2000-01-01 10:20:30' where recno=1");
  kvtest::clicaPelaTela(f->BtCancelar);
  EXPECT_EQ(f->DbRetornoCliente->text(), "");
  clicaNo(f->TreeAtividade, f->TreeAtividade->topLevelItem(0));
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  f->PgEsquerdo->setCurrentWidget(f->PgSolucao);
  f->DbSolucao->setFocus();
  QTest::keyClicks(f->DbSolucao, "Cabo d'agua trocado");
  f->PgEsquerdo->setCurrentWidget(f->PgDetalhada);
  f->DbResumoProblema->setFocus();
  QTest::keyClicks(f->DbResumoProblema, "Suporte");
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.roteiro.textos().value(4), "Cliente não tem Perfil, Informe a Gerente !!!");
  EXPECT_EQ(p_.valor("select concat_ws('|',solucao,resumoproblema,prazoconclusao,cliente,inicio,fim is null) from "
                     "atendcli where recno=1"),
            "Cabo dagua trocado|Suporte|2000-01-01 10:20:30|PADARIA|2026-01-10 08:00:00|1");
  EXPECT_FALSE(f->Salvos.contains(1));  // the follower filter is filled
  EXPECT_EQ(QApplication::focusWidget(), f->TreeAtividade);

  // Erasing the conclusion date re-opens the activity.
  p_.executa("update atendcli set fim='2026-01-11 09:00' where recno=1");
  clicaNo(f->TreeAtividade, f->TreeAtividade->topLevelItem(0));
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  ASSERT_FALSE(f->DbFim->text().isEmpty());
  f->DbFim->clear();
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.valor("select fim is null from atendcli where recno=1"), "1");
  EXPECT_EQ(f->DbFim->text(), "");

  // Without a follower filter a saved activity joins the list.
  f->FtAcompanhamento->setEditText(QString());
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_TRUE(f->Salvos.contains(1));
}

// The activity's value typed by its creator is read as the shop types it: "12.50"
// is saved as 12,50, not 1.250,00; a text that is no amount is refused naming the
// field and the stored value stays.
TEST_F(OvGestaoAtividadeTest, ValorDaAtividadeSalvoComoDigitado) {
  kvtest::GuardaLogin login{QStringLiteral("CHEFE")};
  auto* f = abre();
  QTreeWidgetItem* outra = no(f->TreeAtividade, "AT-00000002/a0");
  ASSERT_NE(outra, nullptr);
  clicaNo(f->TreeAtividade, outra);
  ASSERT_EQ(f->DbNumero->text(), "AT-00000002/a0");
  ASSERT_FALSE(f->DbTotal->isReadOnly());
  const auto salva = [&](const char* valor) {
    f->DbTotal->setFocus();
    f->DbTotal->selectAll();
    QTest::keyClicks(f->DbTotal, valor);
    p_.roteiro.limpa();
    kvtest::clicaPelaTela(f->BtSalvar);
    return p_.valor("select total from atendcli where recno=2");
  };
  EXPECT_EQ(salva("12.50"), "12.5000");
  EXPECT_EQ(salva("1.2.50"), "12.5000");
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "CHEFE, o campo [Valor] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!");
  EXPECT_TRUE(f->DbTotal->hasFocus());
  EXPECT_EQ(salva("1.234,5"), "1234.5000");
}

TEST_F(OvGestaoAtividadeTest, ComentarioNaGradeEComplementoNaDescricao) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  // A double click on BETO's entry opens the comments for him; ANA, the
  // responsible, may set a new deadline there.
  QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("BETO"), 0));
  ASSERT_TRUE(f->PnAndamento->isVisible());
  EXPECT_EQ(f->PnTitulo->text(), "Comentários para BETO");
  EXPECT_TRUE(f->PnPrazoComentario->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f->DadosAndamento);
  QTest::keyClicks(f->DadosAndamento, "Ligar amanha");
  kvtest::clicaPelaTela(f->SigaAndamento);
  EXPECT_FALSE(f->PnAndamento->isVisible());
  EXPECT_TRUE(p_.valor("select andamento from andamat where recno=13").contains(" <- Comentário -> ANA - "));
  EXPECT_TRUE(p_.valor("select andamento from andamat where recno=12").endsWith(")\r\nLigar amanha"));
  EXPECT_EQ(f->DbgAcompanhamento->currentRow(), linhaDe("BETO"));

  // The complement goes to the description and every entry.
  QTest::mouseDClick(f->DbProblema->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  ASSERT_TRUE(f->PnAndamento->isVisible());
  EXPECT_EQ(f->PnTitulo->text(), "Complemento Atividade");
  QTest::keyClicks(f->DadosAndamento, "Cabo d'agua");
  kvtest::clicaPelaTela(f->SigaAndamento);
  EXPECT_TRUE(p_.valor("select problema from atendcli where recno=1").endsWith(")\r\nCabo d'agua"));
  EXPECT_EQ(p_.valor("select count(*) from andamat where numero='AT-00000001/a0' and andamento like "
                     "'%Complemento -> ANA%'"),
            "3");
  EXPECT_TRUE(f->DbProblema->toPlainText().contains("Cabo d'agua"));
}

// The new deadline of a comment is read as its box shows it, typed by keys from
// a place of the emptied box: the day's first place left blank is that day; a
// blank inside the day or the month is "Data Invalida !!!", the panel back and
// nothing written, where the entry was given the 5th.
TEST_F(OvGestaoAtividadeTest, PrazoDoComentarioLidoComoMostrado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  for (const MomentoDigitado& c : prazosDigitados()) {
    SCOPED_TRACE(c.mostra.toStdString());
    p_.executa("update andamat set prazo=null where recno=13");
    auto* f = abre();
    clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
    QTest::mouseDClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, celula(linhaDe("BETO"), 0));
    ASSERT_TRUE(f->PnPrazoComentario->isVisible());
    QTest::keyClicks(f->DadosAndamento, "Ligar amanha");
    digitaMomento(f->EdNovoPrazo, c);
    EXPECT_EQ(f->EdNovoPrazo->displayText(), c.mostra);
    p_.roteiro.limpa();
    kvtest::clicaPelaTela(f->SigaAndamento);
    if (c.gravado.isEmpty()) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"Data Invalida !!!"});
      EXPECT_TRUE(f->PnAndamento->isVisible());
      EXPECT_EQ(p_.valor("select ifnull(prazo,'NULL') from andamat where recno=13"), "NULL");
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList()) << p_.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(p_.valor("select date_format(prazo,'%d/%m/%Y %H:%i') from andamat where recno=13"), c.gravado);
    }
    delete f_.data();
  }
}

// A complement typed while another workstation concludes the activity, or
// concludes and archives it, is refused with the message and written nowhere.
TEST_F(OvGestaoAtividadeTest, ComplementoDeAtividadeConcluidaEmOutraEstacao) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  const QString problema = p_.valor("select problema from atendcli where recno=1");
  const struct {
    const char* caso;
    QStringList sql;
  } casos[] = {
      {"concluída", {"update atendcli set fim=now() where recno=1"}},
      {"arquivada",
       {"insert into concluid (recno,numero,responsavel,atendente,inicio,fim,problema) select recno,numero,"
        "responsavel,atendente,inicio,now(),problema from atendcli where recno=1", "delete from atendcli where recno=1",
        "insert into andamhs (recno,numero,atendente,inicio,andamento) select recno,numero,atendente,inicio,"
        "andamento from andamat where numero='AT-00000001/a0'",
        "delete from andamat where numero='AT-00000001/a0'"}},
  };
  for (const auto& c : casos) {
    p_.executa("update atendcli set fim=null where recno=1");
    auto* f = abre();
    clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
    QTest::mouseDClick(f->DbProblema->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(f->PnAndamento->isVisible()) << c.caso;
    QTest::keyClicks(f->DadosAndamento, "Cabo novo");
    for (const QString& q : c.sql) p_.executa(q);
    p_.roteiro.limpa();
    kvtest::clicaPelaTela(f->SigaAndamento);
    EXPECT_EQ(p_.roteiro.textos(),
              QStringList{"ANA, Esse Atendimento já foi Concluído não é possível Alterar !!!"})
        << c.caso;
    EXPECT_EQ(p_.valor("select count(*) from (select problema from atendcli union all select problema from "
                       "concluid) t where problema like '%Cabo novo%'"),
              "0")
        << c.caso;
    EXPECT_EQ(p_.valor("select count(*) from (select andamento from andamat union all select andamento from "
                       "andamhs) t where andamento like '%Cabo novo%'"),
              "0")
        << c.caso;
    delete f_.data();
  }
  EXPECT_EQ(p_.valor("select problema from concluid where recno=1"), problema);
}

TEST_F(OvGestaoAtividadeTest, ResponsabilizarEAcompanhamentoPeloPainel) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  ASSERT_TRUE(f->BtEncaminhar->isEnabled());  // ANA is the responsible
  kvtest::clicaPelaTela(f->BtEncaminhar);
  ASSERT_TRUE(f->PnNovoAndamento->isVisible());
  EXPECT_TRUE(f->PnResponsavelEncaminhar->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f->CbResponsavel);
  kvtest::clicaPelaTela(f->SigaNovoAndamento);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, defina o Responsável !!!");
  f->CbResponsavel->setCurrentText("CHEFE");
  f->CbResponsavel->setFocus();
  kvtest::teclaPeloTeclado(Qt::Key_Return);  // Enter goes on to the remark
  EXPECT_TRUE(f->MemoAndamento->hasFocus());
  QTest::keyClicks(f->MemoAndamento, "Passo para voce");
  kvtest::clicaPelaTela(f->SigaNovoAndamento);
  EXPECT_FALSE(f->PnNovoAndamento->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',responsavel,setor) from atendcli where recno=1"), "CHEFE|GERENCIA");
  EXPECT_EQ(p_.valor("select concat_ws('|',lido is not null,ciente is not null,fim is not null) from andamat where "
                     "recno=12"),
            "1|1|1");
  EXPECT_TRUE(p_.valor("select andamento from andamat where recno=11").contains("<- Responsável Atenção -> "));

  // Followers by sector: none ticked on that page refuses.
  kvtest::clicaPelaTela(f->BtNovoAcompanhamento);
  EXPECT_FALSE(f->PnResponsavelEncaminhar->isVisible());
  f->CbAcompanhamentoNome->item(0)->setCheckState(Qt::Checked);
  f->PgEncaminhar->setCurrentWidget(f->PgPorSetor);
  QTest::keyClicks(f->MemoAndamento, "Olhem");
  kvtest::clicaPelaTela(f->SigaNovoAndamento);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA, defina o Acompanhamento !!!");
  for (int i = 0; i < f->CbAcompanhamentoSetor->count(); ++i)
    if (f->CbAcompanhamentoSetor->item(i)->text() == "SUPORTE")
      f->CbAcompanhamentoSetor->item(i)->setCheckState(Qt::Checked);
  kvtest::clicaPelaTela(f->SigaNovoAndamento);
  EXPECT_FALSE(f->PnNovoAndamento->isVisible());
  // SUPORTE's users in the list: ANA herself (her entry re-opened); MARIANA is on
  // vacation and CALIMO1 is not offered.
  EXPECT_TRUE(p_.valor("select andamento from andamat where recno=12").contains("<- Novo Andamento -> \r\nOlhem"));
  EXPECT_EQ(p_.valor("select count(*) from andamat where numero='AT-00000001/a0'"), "3");
}

// Concluded on another workstation after the window showed it open: the
// forwarding says so and writes nothing, and the activity shows as it is now.
TEST_F(OvGestaoAtividadeTest, ResponsabilizarAtividadeConcluidaEmOutraEstacaoNaoGrava) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = encaminhaParaChefe();
  f->MemoAndamento->setFocus();
  QTest::keyClicks(f->MemoAndamento, "Passo para voce");
  const char* entradas =
      "select group_concat(concat_ws('|',recno,lido,ciente,fim,andamento) order by recno) from andamat";
  const QString antes = p_.valor(entradas);
  p_.executa("update atendcli set fim='2026-01-05 10:00:00' where recno=1");
  p_.roteiro.limpa();
  kvtest::clicaPelaTela(f->SigaNovoAndamento);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA, a atividade [AT-00000001/a0] foi concluída em outra estação: nada foi gravado"});
  EXPECT_FALSE(f->PnNovoAndamento->isVisible());
  EXPECT_EQ(p_.valor("select responsavel from atendcli where recno=1"), "ANA");
  EXPECT_EQ(p_.valor(entradas), antes);
}

// Forwarding with the followers of a sector: the user's own entry keeps the
// comment line, since the user was not ticked by name, though the sector ticks them.
TEST_F(OvGestaoAtividadeTest, EncaminharPorSetorComentaNaEntradaDoUsuario) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = encaminhaParaChefe();
  f->PgEncaminhar->setCurrentWidget(f->PgPorSetor);
  for (int i = 0; i < f->CbAcompanhamentoSetor->count(); ++i)
    if (f->CbAcompanhamentoSetor->item(i)->text() == "SUPORTE")
      f->CbAcompanhamentoSetor->item(i)->setCheckState(Qt::Checked);
  f->MemoAndamento->setFocus();
  QTest::keyClicks(f->MemoAndamento, "Passo para voce");
  kvtest::clicaPelaTela(f->SigaNovoAndamento);
  EXPECT_FALSE(f->PnNovoAndamento->isVisible());
  EXPECT_EQ(p_.valor("select responsavel from atendcli where recno=1"), "CHEFE");
  const QString minha = p_.valor("select andamento from andamat where recno=12");
  EXPECT_TRUE(minha.contains("<- Comentário -> ANA")) << minha.toStdString();
  EXPECT_TRUE(minha.contains("<- Novo Andamento -> \r\nPasso para voce")) << minha.toStdString();
}

// The new deadline of a forwarding is read as its box shows it, typed by keys:
// the day's first place left blank is that day, given to the new responsible's
// entry; a blank inside the day or the month is refused naming it, the panel
// kept and nothing written, where the forwarding went with the 5th.
TEST_F(OvGestaoAtividadeTest, PrazoDoEncaminhamentoPorNomeLidoComoMostrado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  const char* entradas =
      "select group_concat(concat_ws('|',recno,atendente,prazo,lido,ciente,fim,andamento) order by recno) from andamat";
  for (const MomentoDigitado& m : prazosDigitados()) {
    SCOPED_TRACE(m.mostra.toStdString());
    p_.executa("delete from andamat where atendente='CHEFE'");
    p_.executa("update atendcli set responsavel='ANA',setor='SUPORTE' where recno=1");
    const QString antes = p_.valor(entradas);
    auto* f = encaminhaParaChefe();
    f->MemoAndamento->setFocus();
    QTest::keyClicks(f->MemoAndamento, "Passo para voce");
    digitaMomento(f->PrazoAcompanhamento, m);
    ASSERT_EQ(f->PrazoAcompanhamento->displayText(), m.mostra);
    p_.roteiro.limpa();
    kvtest::clicaPelaTela(f->SigaNovoAndamento);
    if (m.gravado.isEmpty()) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA a data do Novo Prazo está Incorreta, por favor Verifique."});
      EXPECT_TRUE(f->PnNovoAndamento->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), f->PrazoAcompanhamento);
      EXPECT_EQ(p_.valor("select responsavel from atendcli where recno=1"), "ANA");
      EXPECT_EQ(p_.valor(entradas), antes);
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList()) << p_.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(p_.valor("select responsavel from atendcli where recno=1"), "CHEFE");
      EXPECT_EQ(p_.valor("select date_format(prazo,'%d/%m/%Y %H:%i') from andamat where atendente='CHEFE'"),
                m.gravado);
    }
    delete f_.data();
  }
}

namespace {
QStringList marcados(QListWidget* Lista) {
  QStringList m;
  for (int i = 0; i < Lista->count(); ++i)
    if (Lista->item(i)->checkState() == Qt::Checked) m << Lista->item(i)->text();
  return m;
}
void marcaSetor(QListWidget* Lista, const QString& Setor) {
  for (int i = 0; i < Lista->count(); ++i)
    if (Lista->item(i)->text() == Setor) Lista->item(i)->setCheckState(Qt::Checked);
}
}  // namespace

// The deadline of a new activity typed by keys is read as its box shows it: the
// day's first place left blank is that day, where it was refused; a blank inside
// the day or the month is refused naming the deadline before the sector's users
// are ticked or anything is written.
TEST_F(OvGestaoAtividadeTest, PrazoDaInclusaoComSetorLidoComoMostrado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("delete from cfblob where nome like 'orvanta%'");
  p_.executa("insert into cfblob (nome,status) values ('orvantaprazovisivel','T')");
  int n = 0;
  for (const MomentoDigitado& c : prazosDigitados()) {
    SCOPED_TRACE(c.mostra.toStdString());
    const QString descricao = QStringLiteral("Visita %1").arg(++n);
    abreInclusaoDeVisita(descricao.toUtf8().constData());
    if (HasFatalFailure()) return;
    auto* f = f_.data();
    f->IncluirResponsavel->setCurrentIndex(f->IncluirResponsavel->findText("ANA"));
    f->PgDistribuir->setCurrentWidget(f->PgSetor);
    marcaSetor(f->IncluirAcompanhamentoSetor, "SUPORTE");
    ASSERT_TRUE(f->IncluirPrazo->isVisible());
    digitaMomento(f->IncluirPrazo, c);
    EXPECT_EQ(f->IncluirPrazo->displayText(), c.mostra);
    p_.roteiro.limpa();
    kvtest::clicaPelaTela(f->SigaInclusao);
    if (c.gravado.isEmpty()) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA a data do Prazo está Incorreta, por favor Verifique."});
      EXPECT_TRUE(f->PnInclusao->isVisible());
      EXPECT_TRUE(f->IncluirPrazo->hasFocus());
      EXPECT_EQ(f->PgDistribuir->currentWidget(), f->PgSetor);
      EXPECT_EQ(marcados(f->IncluirAcompanhamentoNome), QStringList());
      EXPECT_EQ(p_.valor("select count(*) from atendcli where problema='" + descricao + "'"), "0");
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList()) << p_.roteiro.textos().join('|').toStdString();
      EXPECT_FALSE(f->PnInclusao->isVisible());
      EXPECT_EQ(p_.valor("select date_format(prazoconclusao,'%d/%m/%Y %H:%i') from atendcli where problema='" +
                         descricao + "'"),
                c.gravado);
    }
    delete f_.data();
  }
}

// The new deadline of a forwarding typed by keys is read as its box shows it: the
// day's first place left blank is that day; a blank inside the day or the month
// is refused naming it, the panel kept as typed, before the sector's users are
// ticked or anything is written, where it was given the 5th.
TEST_F(OvGestaoAtividadeTest, PrazoDoEncaminhamentoLidoComoMostrado) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  const char* entradas =
      "select group_concat(concat_ws('|',recno,lido,ciente,fim,prazo,andamento) order by recno) from andamat";
  for (const MomentoDigitado& c : prazosDigitados()) {
    SCOPED_TRACE(c.mostra.toStdString());
    const QString antes = p_.valor(entradas);
    auto* f = encaminhaParaChefe();
    f->PgEncaminhar->setCurrentWidget(f->PgPorSetor);
    marcaSetor(f->CbAcompanhamentoSetor, "SUPORTE");
    f->MemoAndamento->setFocus();
    QTest::keyClicks(f->MemoAndamento, "Passo para voce");
    digitaMomento(f->PrazoAcompanhamento, c);
    EXPECT_EQ(f->PrazoAcompanhamento->displayText(), c.mostra);
    p_.roteiro.limpa();
    kvtest::clicaPelaTela(f->SigaNovoAndamento);
    if (c.gravado.isEmpty()) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA a data do Novo Prazo está Incorreta, por favor Verifique."});
      EXPECT_TRUE(f->PnNovoAndamento->isVisible());
      EXPECT_TRUE(f->PrazoAcompanhamento->hasFocus());
      EXPECT_EQ(f->PgEncaminhar->currentWidget(), f->PgPorSetor);
      EXPECT_EQ(marcados(f->CbAcompanhamentoNome), QStringList());
      EXPECT_EQ(p_.valor("select responsavel from atendcli where recno=1"), "ANA");
      EXPECT_EQ(p_.valor(entradas), antes);
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList()) << p_.roteiro.textos().join('|').toStdString();
      EXPECT_EQ(p_.valor("select responsavel from atendcli where recno=1"), "CHEFE");
      EXPECT_EQ(p_.valor("select date_format(prazo,'%d/%m/%Y %H:%i') from andamat where recno=11"), c.gravado);
      // Put back for the next case.
      p_.executa("update atendcli set responsavel='ANA',setor='SUPORTE' where recno=1");
    }
    delete f_.data();
  }
}

TEST_F(OvGestaoAtividadeTest, TelefoneAbreAAgendaQuandoInstalada) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  // Without the phone book the button stays disabled.
  EXPECT_FALSE(abre()->BtAgenda->isEnabled());
  delete f_.data();
  int aberturas = 0;
  DefineAberturaAgendaOrganizador([&] { ++aberturas; });
  auto* f = abre();
  ASSERT_TRUE(f->BtAgenda->isEnabled());
  kvtest::clicaPelaTela(f->BtAgenda);
  DefineAberturaAgendaOrganizador({});
  EXPECT_EQ(aberturas, 1);
}

// Leaving by "Esc" lets the activity go under the alert "Transferindo para
// Concluído", hidden again before the window is freed.
TEST_F(OvGestaoAtividadeTest, SaidaMostraOAlertaDeTransferencia) {
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  const int antes = p_.roteiro.alertas().size();
  kvtest::clicaPelaTela(f->BtSair);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f_.isNull());
  EXPECT_EQ(p_.roteiro.alertas().mid(antes), (QStringList{"Transferindo para Concluído", ""}));
}

// An activity edited at two workstations: the window of "a0" read it, then "12"
// moved it to another sector, version and privacy and renamed it. The save of
// "a0" writes only what its user typed: the other workstation's columns stay, and
// a column both changed keeps this user's value with the notice naming the three.
TEST_F(OvGestaoAtividadeTest, SalvarEmDuasEstacoesGravaSoOQueFoiDigitado) {
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::GuardaLogin login{QStringLiteral("ANA")};
  p_.executa("update atendcli set versao='1.0',resumoproblema='Cabo' where recno=1");
  auto* f = abre();
  clicaNo(f->TreeAtividade, no(f->TreeAtividade, "AT-00000001/a0"));
  ASSERT_EQ(f->DbNumero->text(), "AT-00000001/a0");
  e.B.executa("update atendcli set setor='GERENCIA',versao='2.0',privado='T',contato='Zé' where recno=1");
  f->PgEsquerdo->setCurrentWidget(f->PgSolucao);
  f->DbSolucao->setFocus();
  QTest::keyClicks(f->DbSolucao, "Cabo trocado");
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'|').toStdString();
  EXPECT_EQ(p_.valor("select concat_ws('|',setor,versao,privado,contato,solucao,resumoproblema) from atendcli "
                     "where recno=1"),
            "GERENCIA|2.0|T|Zé|Cabo trocado|Cabo");
  // The window shows the row as stored now.
  EXPECT_EQ(f->DbContato->text(), "Zé");

  // Both renamed it: this user's name stays and he is told.
  e.B.executa("update atendcli set resumoproblema='Cabo de rede' where recno=1");
  f->PgEsquerdo->setCurrentWidget(f->PgDetalhada);
  f->DbResumoProblema->setFocus();
  f->DbResumoProblema->selectAll();
  QTest::keyClicks(f->DbResumoProblema, "Cabo USB");
  p_.roteiro.limpa();
  p_.roteiro.responde("OK");
  p_.roteiro.responde("OK");
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.valor("select concat_ws('|',setor,versao,resumoproblema,solucao) from atendcli where recno=1"),
            "GERENCIA|2.0|Cabo USB|Cabo trocado");
  EXPECT_TRUE(p_.roteiro.textos().contains(
      "ANA, outra estação alterou a atividade AT-00000001/a0 enquanto você o editava; ficou gravado o que você "
      "digitou:\r\ncampo [resumoproblema]: era [Cabo], a outra estação gravou [Cabo de rede], ficou [Cabo USB]\r\n"
      "Confira o registro !!!"))
      << p_.roteiro.textos().join(u'|').toStdString();

  // An activity concluded or deleted at the other workstation meanwhile: nothing
  // is written and the user is told.
  e.B.executa("delete from atendcli where recno=1");
  f->DbResumoProblema->setFocus();
  QTest::keyClick(f->DbResumoProblema, Qt::Key_End);
  QTest::keyClicks(f->DbResumoProblema, "!");
  p_.roteiro.limpa();
  p_.roteiro.responde("OK");
  p_.roteiro.responde("OK");
  kvtest::clicaPelaTela(f->BtSalvar);
  EXPECT_EQ(p_.roteiro.textos().value(1),
            "ANA, a atividade AT-00000001/a0 foi concluída ou excluída por outra estação: nada foi gravado !!!");
  EXPECT_EQ(f->DbResumoProblema->text(), "Cabo USB!");
  EXPECT_EQ(p_.valor("select count(*) from atendcli where numero='AT-00000001/a0'"), "0");
}

}  // namespace
