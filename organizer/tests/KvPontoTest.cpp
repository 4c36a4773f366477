// The time clock driven as employees and a supervisor do: the password typed on
// the registration page and the punch confirmed; a workstation outside the list
// sent to the administration page; the sheet built, a planned time and an
// adjustment refused and saved, and the printed sheet read back from its PDF.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QRegularExpression>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "organizer/gui/KvPonto.h"
#include "platform/gui/KvDialogoGui.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvEntradaReal.h"

namespace {

using namespace kv::teste;

class KvPontoTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    DefineMicrosDoPonto({});
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from ponto");
    p_.executa("delete from pontooco");
    p_.executa("insert into pontooco (descricao) values ('Atraso')");
    p_.executa("delete from vendedor where apelido in ('ANA','BETO')");
    // ANA works Monday to Friday 08:00-12:00 and 13:00-18:00; BETO left the shop.
    QString colunas = "apelido,senha,registrapontoeletronico,demissao", ana = "'ANA','ABC','S',null",
            beto = "'BETO','XYZ','S','2026-01-10'";
    for (const char* d : {"Seg", "Ter", "Qua", "Qui", "Sex"}) {
      colunas += QStringLiteral(",%1Entradaturnoum,%1Saidaturnoum,%1Entradaturnodois,%1Saidaturnodois").arg(d);
      ana += ",'08:00','12:00','13:00','18:00'";
      beto += ",'08:00','12:00',null,null";
    }
    p_.executa("insert into vendedor (" + colunas + ") values (" + ana + "),(" + beto + ")");
    kvtest::FixaRelogio(QStringLiteral("15/12/2026 07:58:41"));
  }
  static TPontoEletronico* tela(QObject* j) { return qobject_cast<TPontoEletronico*>(j); }
  static void escreve(QWidget* w, const QString& t) {
    w->setFocus();
    digita(t)(w->window());
  }
  // Types a time into a grid's cell and commits it with Enter.
  static void celula(QTableWidget* g, int l, int c, const QString& t) {
    g->setFocus();
    g->setCurrentCell(l, c);
    digita(t)(g->window());
    tecla(Qt::Key_Return)(g->window());
    QApplication::processEvents();  // the cell's editor hands its text over queued
  }
  // The window opened once and closed (its first opening makes the period's
  // rows), then opened on the administration page with 15/12 adjusted in its
  // grid (08:00, "Atraso", its detail typed): Depois goes on with the window and
  // the day's row, and the window closes.
  void ajustaDia15(const std::function<void(TPontoEletronico*, int)>& Depois) {
    kvtest::FixaRelogio(QStringLiteral("16/12/2026 09:00:00"));
    kvtest::DireitosDoLogado() = {"pontoeletronicoadministracao", "pontoeletronicoadministracaoalterar"};
    p_.roteiro.janela(comoJanela<TPontoEletronico>([](TPontoEletronico* f) { f->Close(); }));
    AbrePontoEletronico();
    p_.roteiro.janela(comoJanela<TPontoEletronico>([&](TPontoEletronico* f) {
      f->Pg->setCurrentIndex(1);
      const int l = 14;  // 15/12
      celula(f->DbgAjustado, l, 2, "08:00");
      celula(f->DbgAjustado, l, 6, "Atraso");
      escreve(f->DbOcorrencia, "Ônibus quebrado");
      Depois(f, l);
      f->Close();
    }));
    AbrePontoEletronico();
  }
  QString hora(const char* coluna, const char* data) {
    return p_.valor(QStringLiteral("select coalesce(time_format(%1,'%H:%i'),'') from ponto where usuario='ANA' and "
                                   "data='%2'")
                        .arg(QLatin1String(coluna), QLatin1String(data)));
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal direitos_{kvtest::DireitosDoLogado(), QStringList()};
  kvtest::GuardaGlobal seriais_{kvtest::GuardaGlobal::servico(MicrosDoPonto, DefineMicrosDoPonto)};
};

TEST_F(KvPontoTelaTest, SenhaEBatidaConfirmadaComSiga) {
  p_.roteiro.janela(comoJanela<TPontoEletronico>([](TPontoEletronico* f) {
    EXPECT_EQ(QApplication::activeModalWidget(), f);
    EXPECT_EQ(f->Pg->currentWidget(), f->PgRegistro);
    EXPECT_TRUE(f->Pg->isTabVisible(0));
    // The dismissed employee is not offered.
    EXPECT_EQ(f->CbNome->count(), 1);
    EXPECT_EQ(f->CbNome->currentText(), "ANA");
    EXPECT_TRUE(f->EdSenha->hasFocus());
    // 1366x768: the compact page fits.
    EXPECT_LE(f->frameGeometry().height(), 500);
    EXPECT_LE(f->frameGeometry().width(), 800);
    tecla(Qt::Key_Return)(f);
    digita("ERRADA")(f);
    tecla(Qt::Key_Return)(f);
    EXPECT_FALSE(f->SigaEntradaManha->isEnabled());
    f->EdSenha->clear();
    digita("abc")(f);
    tecla(Qt::Key_Return)(f);
    EXPECT_EQ(f->DbEntradaTurnoUm->text(), "07:58");
    // The times show whole in their fields.
    for (QLineEdit* e : {f->DbEntradaTurnoUm, f->DbEntradaPrevistaTurnoUm})
      EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance("07:58") + 16) << e->objectName().toStdString();
    EXPECT_EQ(f->DbEntradaPrevistaTurnoUm->text(), "08:00");
    EXPECT_TRUE(f->DbEntradaTurnoUm->hasFocus());
    EXPECT_TRUE(f->SigaEntradaManha->isEnabled());
    EXPECT_FALSE(f->SigaSaidaManha->isEnabled());
    tecla(Qt::Key_Return)(f);  // Enter on the punched time confirms it
  }));
  AbrePontoEletronico();
  EXPECT_EQ(p_.roteiro.textos(), (QStringList{"Senha em Branco !!!", "Senha Incorreta para [ANA] !!!"}));
  EXPECT_EQ(hora("entradaturnoum", "2026-12-15"), "07:58");
  EXPECT_EQ(p_.valor("select count(*) from ponto where usuario='ANA'"), "31") << "the month's rows were made";

  // Closing without "&Siga" stamps nothing.
  kvtest::FixaRelogio(QStringLiteral("15/12/2026 12:03:00"));
  p_.roteiro.janela(comoJanela<TPontoEletronico>([](TPontoEletronico* f) {
    digita("ABC")(f);
    tecla(Qt::Key_Return)(f);
    EXPECT_EQ(f->DbSaidaTurnoUm->text(), "12:03");
    tecla(Qt::Key_Escape)(f);
  }));
  AbrePontoEletronico();
  EXPECT_EQ(hora("saidaturnoum", "2026-12-15"), "");

  // Shown at 12:03 and confirmed at 12:40: told, nothing stamped, the field shows
  // the time of now, and that is what a second "&Siga" stamps.
  p_.roteiro.janela(comoJanela<TPontoEletronico>([](TPontoEletronico* f) {
    digita("ABC")(f);
    tecla(Qt::Key_Return)(f);
    EXPECT_EQ(f->DbSaidaTurnoUm->text(), "12:03");
    kvtest::FixaRelogio(QStringLiteral("15/12/2026 12:40:00"));
    tecla(Qt::Key_Return)(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->DbSaidaTurnoUm->text(), "12:40");
    EXPECT_TRUE(f->SigaSaidaManha->isEnabled());
    tecla(Qt::Key_Return)(f);
  }));
  const int antes = p_.roteiro.textos().size();
  AbrePontoEletronico();
  EXPECT_EQ(p_.roteiro.textos().mid(antes),
            (QStringList{"ANA, o horário [12:03] já passou, confira o horário de agora e confirme de novo !!!"}));
  EXPECT_EQ(hora("saidaturnoum", "2026-12-15"), "12:40");
}

TEST_F(KvPontoTelaTest, MicroForaDaListaAbreNaAdministracao) {
  DefineMicrosDoPonto({QStringLiteral("OUTRO-MICRO-123")});
  p_.roteiro.janela(comoJanela<TPontoEletronico>([](TPontoEletronico* f) {
    EXPECT_FALSE(f->Pg->isTabVisible(0));
    EXPECT_EQ(f->Pg->currentWidget(), f->PgAcessoCompleto);
    // Without the administration right the sheet stays the logged user's.
    EXPECT_EQ(f->CbFuncionario->currentText(), "ANA");
    EXPECT_EQ(f->DbgPonto->rowCount(), 31);
    // The page fits 90% of a 1366-pixel screen, and the period shows whole.
    EXPECT_LE(f->minimumSizeHint().width(), 1229);
    for (QLineEdit* e : {f->DataPonto, f->DataInicio, f->DataFim})
      EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + 16) << e->objectName().toStdString();
    EXPECT_FALSE(f->DbgPonto->item(0, 6)->flags() & Qt::ItemIsEditable) << "planned times need their right";
    EXPECT_FALSE(f->DbgAjustado->item(0, 2)->flags() & Qt::ItemIsEditable);
    tecla(Qt::Key_Escape)(f);
  }));
  AbrePontoEletronico();
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, Este Micro não está Cadastrado para Lançamento de Ponto !!!");
}

// The sheet's period typed by keys is read as its boxes show it: the day's first
// place left blank is that day, where the sheet was refused; a blank inside the
// day is no date and refused naming its box.
TEST_F(KvPontoTelaTest, PeriodoDaFolhaLidoComoMostrado) {
  kvtest::DireitosDoLogado() = {"pontoeletronicoadministracao"};
  p_.roteiro.janela(comoJanela<TPontoEletronico>([&](TPontoEletronico* f) {
    f->Pg->setCurrentIndex(1);
    const struct {
      QLineEdit* campo;
      int cursor;
      const char *digita, *mostra;
      int dias;  // 0: refused
      const char* aviso;
    } casos[] = {{f->DataInicio, 1, "1/12/2026", " 1/12/2026", 31, ""},
                 {f->DataInicio, 0, "1/12/2026", "1 /12/2026", 0, "ANA a data Início está Incorreta, por favor Verifique."},
                 {f->DataFim, 1, "9/12/2026", " 9/12/2026", 9, ""},
                 {f->DataFim, 0, "9/12/2026", "9 /12/2026", 0, "ANA a data Fim está Incorreta, por favor Verifique."}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.mostra);
      f->DataInicio->setText("01/12/2026");
      f->DataFim->setText("31/12/2026");
      kvtest::digitaDataNoCampo(c.campo, c.cursor, QLatin1String(c.digita));
      EXPECT_EQ(c.campo->displayText(), QLatin1String(c.mostra));
      p_.roteiro.limpa();
      if (!c.dias) p_.roteiro.responde("OK");
      QTest::mouseClick(f->BtMontarFolhaPonto, Qt::LeftButton);
      EXPECT_EQ(p_.roteiro.textos(), c.dias ? QStringList() : QStringList{QString::fromUtf8(c.aviso)});
      EXPECT_EQ(f->DbgPonto->rowCount(), c.dias);
    }
    f->Close();
  }));
  AbrePontoEletronico();
}

// A day whose adjustment is being typed here is deleted at another workstation
// ("12"): the save tells it, writes nothing and builds the sheet again, so
// nothing of that day is left waiting to be saved.
TEST_F(KvPontoTelaTest, DiaExcluidoEmOutraEstacaoNaoFicaPendente) {
  kvtest::DuasEstacoes estacoes(p_.amb);
  ajustaDia15([&](TPontoEletronico* f, int) {
    estacoes.B.executa("delete from ponto where usuario='ANA' and data='2026-12-15'");
    pressiona("Gravar")(f);
    pressiona("Gravar")(f);
  });
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA, o dia 15/12/2026 do ponto foi excluído por outra estação: nada foi gravado"});
  EXPECT_EQ(p_.valor("select count(*) from ponto where usuario='ANA' and data='2026-12-15' and "
                     "correcaoentradaturnoum is not null"),
            "0");
}

// The occurrence typed for a day's adjustment passes the sheet's check while
// "12" is deleting it from the occurrence table, and a0's save is written
// after that delete: a0 is told, the adjustment stays on the sheet as typed with
// the occurrence's cell current, nothing is stored, and another occurrence
// typed over it is saved.
TEST_F(KvPontoTelaTest, OcorrenciaExcluidaEmOutraEstacaoNaoPerdeOAjuste) {
  p_.executa("insert into pontooco (descricao) values ('Médico')");
  kvtest::DuasEstacoes estacoes(p_.amb);
  ajustaDia15([&](TPontoEletronico* f, int l) {
    estacoes.B.duranteTransacao({QStringLiteral("delete from pontooco where descricao='Atraso'")},
                                [&] { pressiona("Gravar")(f); });
    EXPECT_EQ(f->DbgAjustado->currentRow(), l);
    EXPECT_EQ(f->DbgAjustado->currentColumn(), 6);
    EXPECT_EQ(f->DbgAjustado->item(l, 2)->text(), "08:00") << "the adjustment stays as typed";
    EXPECT_EQ(hora("correcaoentradaturnoum", "2026-12-15"), "");
    celula(f->DbgAjustado, l, 6, "Médico");
    pressiona("Gravar")(f);
  });
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA, a ocorrência [Atraso] foi excluída da Tabela de Ocorrências em outra estação: nada foi "
                        "gravado, escolha outra !!!"});
  EXPECT_EQ(hora("correcaoentradaturnoum", "2026-12-15"), "08:00");
  EXPECT_EQ(p_.valor("select concat(motivo,'|',ocorrencia) from ponto where usuario='ANA' and data='2026-12-15'"),
            "Médico|Ônibus quebrado");
}

// The period's start or end typed by keys into its emptied box is read as the
// box shows it: the day's first place left blank is that day and the sheet is
// built from it, where it was refused as ending before it began; a blank inside
// the day is refused naming that box, the focus on it, and builds no sheet.
TEST_F(KvPontoTelaTest, PeriodoLidoComoMostrado) {
  kvtest::FixaRelogio(QStringLiteral("16/12/2026 09:00:00"));
  kvtest::DireitosDoLogado() = {"pontoeletronicoadministracao"};
  const struct {
    bool fim;
    int cursor;
    const char *digitos, *mostra, *aviso;
    int dias;
  } casos[] = {{false, 1, "2/12/2026", " 2/12/2026", "", 30},
               {false, 0, "2/12/2026", "2 /12/2026", "ANA a data Início está Incorreta, por favor Verifique.", 0},
               {true, 0, "3/12/2026", "3 /12/2026", "ANA a data Fim está Incorreta, por favor Verifique.", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    p_.roteiro.janela(comoJanela<TPontoEletronico>([&](TPontoEletronico* f) {
      f->Pg->setCurrentIndex(1);
      QLineEdit* digitado = c.fim ? f->DataFim : f->DataInicio;
      (c.fim ? f->DataInicio : f->DataFim)->setText(c.fim ? "01/12/2026" : "31/12/2026");
      kvtest::digitaDataNoCampo(digitado, c.cursor, QString::fromLatin1(c.digitos));
      ASSERT_EQ(digitado->displayText(), c.mostra);
      p_.roteiro.limpa();
      pressiona("BtMontarFolhaPonto")(f);
      EXPECT_EQ(p_.roteiro.textos().join(u'|'), QString::fromUtf8(c.aviso));
      EXPECT_EQ(f->DbgPonto->rowCount(), c.dias);
      if (c.dias) EXPECT_EQ(f->DbgPonto->item(0, 1)->text(), "02/12/2026");
      else EXPECT_EQ(QApplication::focusWidget(), digitado);
      f->Close();
    }));
    AbrePontoEletronico();
  }
}

TEST_F(KvPontoTelaTest, FolhaAjusteEImpressao) {
  kvtest::ImpressoraPdf pdf;
  kvtest::FixaRelogio(QStringLiteral("16/12/2026 09:00:00"));
  kvtest::DireitosDoLogado() = {"pontoeletronicoadministracao", "pontoeletronicoadministracaoalterar",
                              "pontoeletronicoalterarprevisto"};
  const auto abre = [](TPontoEletronico* f) {
    f->Pg->setCurrentIndex(1);
    ASSERT_EQ(f->DbgPonto->rowCount(), 31);
  };
  // First the period's rows, then the day's punches, then the sheet again.
  p_.roteiro.janela(comoJanela<TPontoEletronico>([&](TPontoEletronico* f) {
    abre(f);
    f->Close();
  }));
  AbrePontoEletronico();
  p_.executa("update ponto set entradaturnoum='07:58',saidaturnoum='12:03',entradaturnodois='13:01',"
             "saidaturnodois='18:10' where usuario='ANA' and data='2026-12-15'");

  p_.roteiro.janela(comoJanela<TPontoEletronico>([&](TPontoEletronico* f) {
    abre(f);
    const int l = 14;  // 15/12
    EXPECT_EQ(f->DbgPonto->item(l, 1)->text(), "15/12/2026");
    EXPECT_EQ(f->DbgPonto->item(l, 10)->text(), "09:00");
    EXPECT_EQ(f->DbgPonto->item(l, 11)->text(), "09:14");
    EXPECT_EQ(f->DbgPonto->item(l, 13)->text(), "00:14");
    EXPECT_EQ(f->DbgPonto->item(l + 1, 13)->text(), "-09:00") << "16/12 has no punch yet";
    EXPECT_EQ(f->DbgPonto->item(l + 1, 13)->background().color(), QColor(0xFF, 0x00, 0x00));
    EXPECT_TRUE(f->DbgPonto->item(l + 2, 13)->text().isEmpty()) << "a future day has no balance";
    EXPECT_EQ(f->LbPrevisto->text(), " 108:00") << "twelve weekdays up to today";
    EXPECT_EQ(f->LbRealizado->text(), " 09:14");

    // A planned entry without its exit is refused when the row is left.
    celula(f->DbgPonto, 19, 6, "08:00");  // Sunday 20/12
    f->DbgPonto->setCurrentCell(20, 0);
    EXPECT_EQ(f->DbgPonto->currentRow(), 19) << "the refused row keeps the cursor";
    celula(f->DbgPonto, 19, 7, "12:30");
    f->DbgPonto->setCurrentCell(20, 0);
    EXPECT_EQ(f->DbgPonto->currentRow(), 20);

    // An adjustment: the occurrence first, then its detail, then saved.
    celula(f->DbgAjustado, l, 2, "08:00");
    pressiona("Gravar")(f);
    celula(f->DbgAjustado, l, 6, "Chuva");
    pressiona("Gravar")(f);
    celula(f->DbgAjustado, l, 6, "Atraso");
    pressiona("Gravar")(f);
    escreve(f->DbOcorrencia, "Ônibus quebrado");
    pressiona("Gravar")(f);
    EXPECT_EQ(f->DbUsuarioOcorrencia->text(), "ANA");

    pressiona("BtMontarFolhaPonto")(f);
    EXPECT_EQ(f->DbgPonto->item(l, 11)->text(), "09:12");
    EXPECT_EQ(f->LbAjustes->text(), "1");
    pressiona("Preview")(f);
    f->Close();
  }));
  p_.roteiro.janela(comoJanela<TPreImprimeNovo>([](TPreImprimeNovo* v) {
    EXPECT_EQ(QApplication::activeModalWidget(), v) << "the preview takes the keys over the time clock";
    v->ImprimirPreImpressao->click();
    v->SigaImpressao->click();
    v->BtSair->click();
  }));
  AbrePontoEletronico();
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"Horário não pode ficar em Branco !!!", "ANA, Ocorrência não pode ficar em Branco !!!",
                         "ANA, Ocorrência incorreta !!!", "ANA, Detalhe da Ocorrência não pode ficar em branco !!!"}));
  EXPECT_EQ(hora("entradaprevistaturnoum", "2026-12-20") + hora("saidaprevistaturnoum", "2026-12-20"), "08:0012:30");
  EXPECT_EQ(hora("correcaoentradaturnoum", "2026-12-15"), "08:00");
  EXPECT_EQ(p_.valor("select concat(motivo,'|',ocorrencia,'|',usuarioocorrencia) from ponto where usuario='ANA' and "
                     "data='2026-12-15'"),
            "Atraso|Ônibus quebrado|ANA");
  EXPECT_EQ(p_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                     "table_name like 'imphora%'"),
            "0")
      << "the work table is dropped";

  const QStringList jobs = pdf.trabalhos();
  ASSERT_EQ(jobs.size(), 1);
  const QString texto = kvtest::ImpressoraPdf::texto(jobs[0]);
  for (const char* c : {"Horas Trabalhadas de ANA Mês/Ano=12/2026", "Pv=Previsto Re=Real (1)=Turno", "Ent.Pv(1)",
                        "Total Hr", "Horas Devidas = ", "Ass: ANA", "Ônibus quebrado"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c << "\n" << texto.toStdString();
  // The adjusted entry printed over the real one, the day's worked time and balance.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("15/12/26\\s+08:00\\s+08:00\\s+12:00\\s+12:03"))))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("09:12\\s+00:12")))) << texto.toStdString();
  // Saturday has no hours: nothing planned is printed on it.
  EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("19/12/26[^\\n]*\\d\\d:\\d\\d")))) << texto.toStdString();
}

}  // namespace
