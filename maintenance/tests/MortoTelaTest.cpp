// The dead archive window as the utilities menu opens it: a stock archive of a
// period with "Todos os tipos" (the recount after it), and a blank date that
// stops the run with nothing changed.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/KvConnect.h"
#include "db/TravaRede.h"
#include "maintenance/gui/Morto.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"

using namespace kv::teste;

namespace {

// Each test starts on a database holding two sales, one inside the 2025 period the tests type and
// one after it. p_ carries both the database and the script that answers the windows; login_ is
// declared after it and so is destroyed first.
class MortoTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running on a database that did not start.
    ASSERT_TRUE(p_.iniciaDoModelo());
    // Working and history tables are both emptied, so the exact lists and counts checked later
    // come from the rows a test adds.
    for (const char* t : {"venda", "vendadet", "movihst", "dethst", "os", "osdet", "oshst", "osdethst"})
      p_.executa(QStringLiteral("delete from ") + QLatin1String(t));
    // With a period of 01/01/2025 to 31/12/2025, sale 1 (2025-02-01) is archived and sale 2
    // (2026-02-01) stays.
    p_.executa("insert into venda (Tipo,Data,Empresa,Numero) values (1,'2025-02-01','LOJA','1'),"
               "(1,'2026-02-01','LOJA','2')");
    // The line repeats its document's Tipo, Data, Empresa and Numero; sale 2 has no line, so
    // dethst must end with exactly one row.
    p_.executa("insert into vendadet (Tipo,Data,Empresa,Numero) values (1,'2025-02-01','LOJA','1')");
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
};

TEST_F(MortoTelaTest, EstoqueTodosOsTiposDoPeriodo) {
  // The stock group's steps go to the progress window, which closes at the end.
  QStringList passos;
  // An "andamento" call is recorded by its text and another command by its own name, which is how
  // "fechar" ends up in the same list. The lambda holds a reference to passos, so it must be taken
  // out before passos goes out of scope.
  DefineApresentadorProgresso([&](const QString&, const QString& Comando, const QString& Texto, int, int) {
    passos << (Comando == u"andamento" ? Texto : Comando);
  });
  // Answers and window steps are laid down before AbreArquivoMorto, because the window is driven
  // from inside that call.
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TArquivamento>([](TArquivamento* a) {
    EXPECT_EQ(a->Caption(), u"Enviar para Histórico");
    // The window opens on the financial page, so the stock page has to be brought forward before
    // the run.
    EXPECT_EQ(a->PageArquivar->currentWidget(), a->Financeiro);
    EXPECT_TRUE(a->CbEmpresaHst->itemText(0).trimmed().isEmpty());
    a->HistoricoInicio->SetText(QStringLiteral("01/01/2025"));
    a->HistoricoFim->SetText(QStringLiteral("31/12/2025"));
    a->PageArquivar->setCurrentWidget(a->Estoque);
    // A real click runs the handlers a user would set off, and the selection read next must
    // already hold all thirteen kinds.
    a->CkEstoqueTodos->click();
    EXPECT_EQ(a->Selecao().Tipos.size(), 13);
    kvtest::clica(a->BtSiga);
  })});
  // False sends to the history and true brings back from it, as the two captions checked in these
  // tests show.
  AbreArquivoMorto(false);
  EXPECT_EQ(p_.linhas("select Numero from venda"), QStringList{"2"});
  EXPECT_EQ(p_.linhas("select Numero from movihst"), QStringList{"1"});
  EXPECT_EQ(p_.valor("select count(*) from dethst"), u"1");
  // The duration in the title varies from run to run, so just the fixed start is compared.
  EXPECT_TRUE(p_.roteiro.ultima().titulo.startsWith(u"Sucesso (Duração=")) << qPrintable(p_.roteiro.ultima().titulo);
  EXPECT_EQ(p_.roteiro.ultima().texto, u"Arquivamento de Movimento de estoque realizado com Sucesso !!!");
  DefineApresentadorProgresso({});
  // Service orders come before sales, and each document table before its lines. The os tables are
  // empty here, yet their two steps are still announced.
  const QStringList esperados = {"Enviando Ordem de Serviço para Histórico - Não Interrompa !!!",
                                 "Enviando Produtos para Histórico - Não Interrompa !!!",
                                 "Enviando Venda para Histórico - Não Interrompa !!!",
                                 "Enviando Produtos da venda para Histórico - Não Interrompa !!!"};
  EXPECT_EQ(passos.mid(0, 4), esperados);
  EXPECT_TRUE(passos.contains(u"fechar"_qs));
  // The start and end entries of the log, each with the condition.
  const QStringList log = p_.linhas(QStringLiteral("select detalhe from ") + TabelaLogAtual +
                                    QStringLiteral(" where operacao='Arquivamento' order by recno"));
  // Fatal on a wrong size, since log[0] and log[1] are read next.
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].contains(u"Começo do Arquivamento de Movimento de Estoque. Data>=")) << qPrintable(log[0]);
  EXPECT_TRUE(log[1].contains(u"Fim do Arquivamento de Movimento de Estoque. Data>=")) << qPrintable(log[1]);
  EXPECT_TRUE(log[1].contains(u"(Duração="));
}

// The period typed with two-digit years, which the date check takes as 20yy,
// archives the documents of that period and no other.
TEST_F(MortoTelaTest, PeriodoDeAnoCurtoArquivaSoOPeriodo) {
  DefineApresentadorProgresso([](const QString&, const QString&, const QString&, int, int) {});
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TArquivamento>([](TArquivamento* a) {
    // Keys go in through the mask, which supplies the slashes: "010125" becomes 01/01/25 with two
    // year places left blank. The cursor is put at 0 first so that the digits fill the mask from
    // the day onwards.
    for (TMaskEdit* e : {a->HistoricoInicio, a->HistoricoFim}) {
      e->setFocus();
      e->clear();
      e->setCursorPosition(0);
      QTest::keyClicks(e, e == a->HistoricoInicio ? QStringLiteral("010125") : QStringLiteral("311225"));
    }
    EXPECT_EQ(a->HistoricoInicio->EditText(), "01/01/25__");
    a->PageArquivar->setCurrentWidget(a->Estoque);
    a->CkEstoqueTodos->click();
    kvtest::clica(a->BtSiga);
  })});
  AbreArquivoMorto(false);
  DefineApresentadorProgresso({});
  // If 25 were read as 1925, the period would hold neither sale; sale 1 leaving and sale 2 staying
  // shows it was read as 2025.
  EXPECT_EQ(p_.linhas("select Numero from venda"), QStringList{"2"});
  EXPECT_EQ(p_.linhas("select Numero from movihst"), QStringList{"1"});
  EXPECT_EQ(p_.roteiro.ultima().texto, u"Arquivamento de Movimento de estoque realizado com Sucesso !!!");
}

// Another workstation's recount holding the database when the archive ends:
// the documents are moved, and the user is told the balances still need a
// recount with the history, before the archive's own success.
TEST_F(MortoTelaTest, ContagemQueNaoRodaDepoisDoArquivoEAvisada) {
  // The lock is taken on a second connection with the program's own settings, standing for the
  // other workstation.
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  TTravaRede dela(QStringLiteral("contagem de estoque"));
  ASSERT_TRUE(dela.Toma(&outra));
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TArquivamento>([](TArquivamento* a) {
    a->HistoricoInicio->SetText(QStringLiteral("01/01/2025"));
    a->HistoricoFim->SetText(QStringLiteral("31/12/2025"));
    a->PageArquivar->setCurrentWidget(a->Estoque);
    a->CkEstoqueTodos->click();
    kvtest::clica(a->BtSiga);
  })});
  AbreArquivoMorto(false);
  // The move stands even though the recount was refused.
  EXPECT_EQ(p_.linhas("select Numero from movihst"), QStringList{"1"});
  const QString aviso = ApelidoLogado +
                        ", o arquivamento do movimento de estoque foi gravado, mas a contagem do estoque não foi "
                        "feita: os saldos dos produtos só ficarão certos depois de uma contagem do estoque com o "
                        "histórico !!!";
  const QStringList textos = p_.roteiro.textos();
  // The texts are indexed from the end because other messages may come before them; at least three
  // are needed for size() - 3 to be a valid index.
  ASSERT_GE(textos.size(), 3);
  EXPECT_TRUE(textos[textos.size() - 3].contains(u"existe uma contagem de estoque em andamento"))
      << qPrintable(textos.join(u'\n'));
  EXPECT_EQ(textos[textos.size() - 2], aviso);
  EXPECT_EQ(textos.last(), u"Arquivamento de Movimento de estoque realizado com Sucesso !!!");
  // The warning also goes to the log, once; the pattern starts after the user's name, which opens
  // the message on screen.
  EXPECT_EQ(p_.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual +
                     QStringLiteral(" where operacao='Arquivamento' and detalhe like '%a contagem do estoque não foi "
                                    "feita%'")),
            u"1");
  // The lock is released while its connection is still open.
  dela.Libera();
  outra.Disconnect();
}

TEST_F(MortoTelaTest, CliqueNaLegendaDaDataAbreOCalendario) {
  // With the clock fixed, accepting the calendar without picking a day must give 15/03/2026.
  kvtest::FixaRelogio(QStringLiteral("15/03/2026 10:20:00"));
  p_.roteiro.janela({comoJanela<TArquivamento>([this](TArquivamento* a) {
                       for (const auto& [legenda, data] :
                            {std::pair{a->LbInicio, a->HistoricoInicio}, std::pair{a->LbFim, a->HistoricoFim}}) {
                         // The calendar's answer is queued before the click that opens it, once
                         // for each legend.
                         p_.roteiro.janela(pressiona(QStringLiteral("BtOk")));
                         kvtest::clica(legenda);
                         EXPECT_EQ(data->text(), u"15/03/2026") << legenda->objectName().toStdString();
                       }
                     }),
                     tecla(Qt::Key_Escape)});
  AbreArquivoMorto(false);
}

TEST_F(MortoTelaTest, DataEmBrancoNaoMudaNada) {
  p_.roteiro.janela({comoJanela<TArquivamento>([](TArquivamento* a) {
                       EXPECT_EQ(a->Caption(), u"Trazer do Histórico");
                       // Just the end date is filled in, so the start date is the one refused.
                       a->HistoricoFim->SetText(QStringLiteral("31/12/2025"));
                       kvtest::clica(a->BtSiga);
                       // The refusal leaves the window open with what was typed; the Escape that
                       // follows closes it.
                       EXPECT_TRUE(a->isVisible());
                     }),
                     tecla(Qt::Key_Escape)});
  AbreArquivoMorto(true);
  // Guards the use of ultima(), which needs a message to have been shown.
  ASSERT_FALSE(p_.roteiro.mensagens().empty());
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(u"a data Início está Incorreta")) << qPrintable(p_.roteiro.ultima().texto);
  EXPECT_EQ(p_.valor("select count(*) from venda"), u"2");
}

TEST_F(MortoTelaTest, AgendaDentalSozinhaDeixaAJanelaAbertaComOsDoisRegistrosFecha) {
  p_.executa("delete from segunda");
  p_.executa("delete from agnhst");
  p_.executa("delete from radiog");
  p_.executa("delete from radioghst");
  // 6 January 2025 is a Monday, so the slot belongs in segunda, the Monday table.
  p_.executa("insert into segunda (Data) values ('2025-01-06 09:00:00')");
  // Sending a treatment asks for Tipo 2 and for both Data and conclusao within the period, so both
  // are set in February 2025.
  p_.executa("insert into radiog (Tipo,Data,conclusao,Empresa,Numero) values (2,'2025-02-01','2025-02-01 10:00:00',"
             "'LOJA','R1')");
  const auto dental = [](TArquivamento* a, bool registros) {
    a->HistoricoInicio->SetText(QStringLiteral("01/01/2025"));
    a->HistoricoFim->SetText(QStringLiteral("31/12/2025"));
    a->PageArquivar->setCurrentWidget(a->Dental);
    // Every item is set one way or the other, so ticks left by the first pass do not carry into
    // the second. With registros false just "Agenda Concluída" is ticked; with true, "Tratamentos"
    // as well.
    for (int i = 0; i < a->CkDental->count(); ++i) {
      QListWidgetItem* item = a->CkDental->item(i);
      const bool agenda = item->text() == u"Agenda Concluída";
      item->setCheckState(agenda || (registros && item->text() == u"Tratamentos") ? Qt::Checked : Qt::Unchecked);
    }
    kvtest::clica(a->BtSiga);
  };
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TArquivamento>([&](TArquivamento* a) {
                       dental(a, false);
                       EXPECT_TRUE(a->isVisible());
                       EXPECT_EQ(p_.roteiro.ultima().texto, u"Arquivamento de Agendamento Concluído com Sucesso!!!");
                       EXPECT_EQ(p_.valor("select count(*) from agnhst"), u"1");
                       // Then the records with the agenda again: both told, and the window closes.
                       p_.roteiro.limpa();
                       // The second run asks again and needs its own answer. Its agenda part no
                       // longer has the slot above, which is already in agnhst, but must still
                       // report success.
                       p_.roteiro.responde(QStringLiteral("SIM"));
                       dental(a, true);
                     }),
                     tecla(Qt::Key_Escape)});
  AbreArquivoMorto(false);
  EXPECT_EQ(p_.valor("select count(*) from radioghst"), u"1");
  const QStringList textos = p_.roteiro.textos();
  EXPECT_TRUE(textos.contains(u"Arquivamento de Agendamento Concluído com Sucesso!!!"_qs)) << qPrintable(textos.join(u'\n'));
  EXPECT_EQ(p_.roteiro.ultima().texto, u"Arquivamento de Tratamento Concluído com Sucesso!!!");
  // A closed window may still be listed among the top-level widgets, so what is checked is that no
  // archive window is visible.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TArquivamento*>(w) && w->isVisible());
}

}  // namespace
