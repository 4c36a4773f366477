// The debt collection screen driven as a clerk would, against the test server:
// opened by the menu's opener and by the record opener, the caption and the
// buckets, the filter panel by keys, the marks by double click with the second
// customer refused and the colours, a new occurrence through its window, its
// conclusion by double click on "Concluído", and Esc.
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "finance/gui/Cobra.h"
#include "finance/gui/CobraOcorre.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "finance/tests/CobraTelaTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvEntradaReal.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvGrade.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace kvtest {
namespace {

using namespace kv::teste;

TEST_F(CobraTela, AbreListaComFaixasEFiltroPorTeclas) {
  TCobranca* t = abre();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(documentos(t), QStringList({"J10", "J45", "M70", "M95"}));
  EXPECT_EQ(t->Caption(), QStringLiteral("Arquivo de Cobrança => 4 Registro(s) ( Total Débitos R$: 1.000,00 )"));
  EXPECT_EQ(t->Ate30->text(), QStringLiteral(" Até 30 = 100,00"));
  EXPECT_EQ(t->Maior30->text(), QStringLiteral(" Maior 30 = 200,00"));
  EXPECT_EQ(t->Maior60->text(), QStringLiteral(" Maior 60 = 300,00"));
  EXPECT_EQ(t->Maior90->text(), QStringLiteral(" Maior 90 = 400,00"));
  EXPECT_EQ(t->EdCelular->text(), QStringLiteral("71999990000"));
  EXPECT_EQ(QApplication::activeWindow(), t);
  // Alt+F shows the filter; a customer typed with a quote, Alt+S runs it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(t->PnFiltro->isVisible());
  QTest::keyClicks(t->ClienteFilter, QStringLiteral("mar' or '1'='1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_FALSE(t->PnFiltro->isVisible());
  EXPECT_TRUE(documentos(t).isEmpty());
  EXPECT_EQ(t->BtFiltro->toolTip(), QStringLiteral("Filtro ativo"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  t->ClienteFilter->clear();
  QTest::keyClicks(t->ClienteFilter, QStringLiteral("mar"));
  t->CbEmpresa->item(0)->setCheckState(Qt::Unchecked);  // FILIAL (sorted first)
  t->FiltroSiga->click();
  EXPECT_EQ(documentos(t), QStringList({"M95"}));
  // A bad date is refused and the list stays.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  QTest::keyClicks(t->InicioPrevisto, QStringLiteral("31022026"));
  t->FiltroSiga->click();
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA a data Início Vencimento está Incorreta, por favor Verifique."));
  EXPECT_EQ(documentos(t), QStringList({"M95"}));
  // Esc with the panel shown closes the panel; Esc again closes the screen.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(t->PnFiltro->isVisible());
  EXPECT_NE(CobrancaAberta(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CobrancaAberta(), nullptr);
}

TEST_F(CobraTela, RegistroPeloAbridorMarcasECores) {
  DefineAberturaCobranca([](const QString& Recno) { AbreCobranca(Recno); });
  AbreDocumentoHistorico(QStringLiteral("Cobrança"), valor("select recno from recpag where documento='M70'"));
  ASSERT_NE(CobrancaAberta(), nullptr);
  EXPECT_EQ(documentos(CobrancaAberta()), QStringList({"M70"}));
  CobrancaAberta()->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  AbreDocumentoHistorico(QStringLiteral("Cobrança"), valor("select recno from recpag where documento='M02'"));
  EXPECT_TRUE(documentos(CobrancaAberta()).isEmpty());  // 2 days late: not listed
  CobrancaAberta()->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  TCobranca* t = abre();
  TDBGrid* g = t->DbgCobranca;
  g->setFocus();
  EXPECT_EQ(fundo(g, 1), QColor(0xFF, 0xA8, 0x7D));  // J45, 45 days
  EXPECT_EQ(fundo(g, 2), QColor(Qt::red));             // M70
  EXPECT_EQ(fundo(g, 3), QColor(Qt::black));           // M95
  duplo(g, 1, "documento");                            // J45 marked
  duplo(g, 2, "documento");                            // M70: another customer
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ANA, não é possível selecionar clientes diferentes para pagamento de dívida !!!"));
  // A refusal is a notice, not a question, and the user is back in the grid.
  EXPECT_EQ(p.roteiro.ultima().tipo, QStringLiteral("ERRO"));
  EXPECT_TRUE(g->hasFocus());
  EXPECT_EQ(t->Arquivos->Marcados().size(), 1);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centro(g, 3, "cliente"));
  EXPECT_EQ(fundo(g, 1), QColor(Qt::cyan));  // marked, 45 days
  duplo(g, 1, "documento");                  // unmarked: the selection is free
  EXPECT_TRUE(t->Arquivos->ClienteMarcado.isEmpty());
  duplo(g, 2, "documento");
  EXPECT_EQ(t->Arquivos->ClienteMarcado, QStringLiteral("MARIA"));
}

// "desfazer última alteração" (its button, or Alt+L while no panel is open: the
// filter's "Limpar" takes Alt+L there) cancels the pending change of the rows
// whose grid last took the focus, and leaves an open panel as it is.
TEST_F(CobraTela, CancelarDesfazAAlteracaoDosDadosAtuais) {
  TCobranca* t = abre();
  TDataSet* d = t->Arquivos->RecPag.get();
  t->DbgCobranca->setFocus();
  EXPECT_EQ(t->DadosAtuais(), d);
  for (const bool teclado : {false, true}) {
    SCOPED_TRACE(teclado);
    if (!teclado) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
      ASSERT_TRUE(t->PnFiltro->isVisible());
    }
    d->Edit();
    d->FieldByName(QStringLiteral("historico"))->SetAsString(QStringLiteral("digitado"));
    if (teclado) QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    else clicaPelaTela(t->BtCancelar);
    EXPECT_EQ(d->State(), dsBrowse);
    EXPECT_TRUE(d->FieldByName(QStringLiteral("historico"))->AsString().isEmpty());
    EXPECT_EQ(t->PnFiltro->isVisible(), !teclado);
    t->SaidaObjetos();
  }
  t->DbgOcorrencia->setFocus();
  EXPECT_EQ(t->DadosAtuais(), t->Arquivos->Ocorreu.get());
}

// The return date-time typed by keys into its emptied box is read as the box
// shows it: the day's first place left blank is that day and the reminder is
// stored for it, where it was refused as incorrect; a blank inside the day is
// still refused on the box with nothing written.
TEST_F(CobraTela, RetornoDaOcorrenciaLidoComoMostrado) {
  const struct {
    int cursor;
    const char *mostra, *gravado;
  } casos[] = {{1, "_5/07/2026 14:30", "2026-07-05 14:30:00"}, {0, "5_/07/2026 14:30", nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    p.executa("delete from ocorreu");
    TCobranca* t = abre();
    t->DbgCobranca->setFocus();
    p.roteiro.limpa();
    p.roteiro.janela({comoJanela<TFrmCobraOcorre>([&](TFrmCobraOcorre* j) {
      QTest::keyClicks(j->EdContato, QStringLiteral("ESPOSA"));
      digitaDataNoCampo(j->EdDataHora, c.cursor, QStringLiteral("5|0720261430"));
      EXPECT_EQ(j->EdDataHora->displayText(), QString::fromLatin1(c.mostra));
      j->EdOcorrencia->setCurrentIndex(j->EdOcorrencia->findText(QStringLiteral("PROMETEU PAGAR")));
      j->BtSiga->click();
      if (!c.gravado) {
        EXPECT_EQ(p.roteiro.textos().join(u'|'), QStringLiteral("ANA data hora retorno está Incorreta, por favor Verifique."));
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), j->EdDataHora);
        j->close();
      }
    })});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_EQ(valor("select coalesce(group_concat(datahoraretornar),'-') from ocorreu"),
              c.gravado ? QString::fromLatin1(c.gravado) : QStringLiteral("-"));
    t->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(CobraTela, OcorrenciaPelaJanelaEConclusao) {
  TCobranca* t = abre();
  t->DbgCobranca->setFocus();
  p.roteiro.janela({comoJanela<TFrmCobraOcorre>([](TFrmCobraOcorre* j) {
    EXPECT_EQ(j->EdCliente->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(j->EdValor->text(), QStringLiteral("100,00"));
    QTest::keyClicks(j->EdContato, QStringLiteral("ESPOSA"));
    j->EdDataHora->setFocus();
    QTest::keyClicks(j->EdDataHora, QStringLiteral("200620261430"));
    j->EdOcorrencia->setCurrentIndex(j->EdOcorrencia->findText(QStringLiteral("PROMETEU PAGAR")));
    QTest::keyClicks(j->EdObs, QStringLiteral("vai pagar 'sexta'"));
    j->BtSiga->click();
  })});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
  EXPECT_EQ(valor("select concat(contato,'|',datahoraretornar,'|',ocorrencia,'|',observacao,'|',documento) from ocorreu"),
            QStringLiteral("ESPOSA|2026-06-20 14:30:00|PROMETEU PAGAR|vai pagar 'sexta'|J10"));
  EXPECT_EQ(t->Status->currentMessage(), QStringLiteral("Gravado"));
  // A pending reminder blocks a new one.
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), t);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("DbgOcorrencia"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ANA, não é possível incluir ocorrência")));
  // Double click on "Concluído" moves it to the history.
  TDBGrid* o = t->DbgOcorrencia;
  ASSERT_EQ(o->model()->rowCount(), 1);
  duplo(o, 0, "contato");  // elsewhere: nothing
  EXPECT_EQ(valor("select count(*) from ocorreu"), QStringLiteral("1"));
  duplo(o, 0, "datahoraconcluido");
  EXPECT_EQ(valor("select count(*) from ocorreu"), QStringLiteral("0"));
  EXPECT_EQ(valor("select concat(contato,'|',datahoraconcluido) from ocorreuhst"),
            QStringLiteral("ESPOSA|2026-06-15 10:00:00"));
  EXPECT_EQ(o->model()->rowCount(), 1);  // the archived one stays listed
}

// Enter walks the grids' columns: the debts stop at the last one, the occurrences
// start again from the first.
TEST_F(CobraTela, EnterAndaPelasColunas) {
  p.executa("insert into ocorreu (empresa,cliente,id_cliente,ocorrencia,documento,datahoracontato,contato) select "
            "'LOJA','JOAO',id_cliente,'LIGOU','J10','2026-06-14 09:00:00','ESPOSA' from cliente where fantasia='JOAO'");
  TCobranca* t = abre();
  TDBGrid* g = t->DbgCobranca;
  const int ultima = g->Columns().Count() - 1;
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centro(g, 0, "valorprevisto"));
  const int antes = g->SelectedIndex();
  QTest::keyClick(g, Qt::Key_Return);
  EXPECT_EQ(g->SelectedIndex(), antes + 1);
  for (int i = 0; i < ultima + 2; ++i) QTest::keyClick(g, Qt::Key_Return);
  EXPECT_EQ(g->SelectedIndex(), ultima);
  EXPECT_TRUE(g->hasFocus());
  TDBGrid* o = t->DbgOcorrencia;
  QTest::mouseClick(o->viewport(), Qt::LeftButton, Qt::NoModifier, centro(o, 0, "documento"));
  ASSERT_EQ(o->SelectedIndex(), o->Columns().Count() - 1);
  QTest::keyClick(o, Qt::Key_Return);
  EXPECT_EQ(o->SelectedIndex(), 0);
  EXPECT_TRUE(o->hasFocus());
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// "Orvanta" opens the organizer's activity of the debt under the cursor.
TEST_F(CobraTela, OrvantaAbreAtividadeDoDebito) {
  QStringList abertas;
  DefineAbreAtividadeVinculada([&](const QString& Documento, const QString& Cliente) {
    abertas << Documento + u'|' + Cliente;
  });
  TCobranca* t = abre();
  ASSERT_TRUE(t->BtOrvanta->isEnabled());
  kvtest::clica(t->BtOrvanta);
  DefineAbreAtividadeVinculada({});
  EXPECT_EQ(abertas, QStringList{QStringLiteral("Cob=J10[") + valor("select recno from recpag where documento='J10'") +
                                 QStringLiteral("]|JOAO")});
  EXPECT_TRUE(t->DbgCobranca->hasFocus());
}

// Deleting occurrences: a concluded one is refused, and with "confirmaexclusao" an
// open one goes only on a "SIM", the grid keeping the focus.
TEST_F(CobraTela, ExclusaoDeOcorrenciaConfirmadaOuRecusada) {
  p.executa("insert into ocorreu (empresa,cliente,id_cliente,ocorrencia,documento,datahoracontato,contato) select "
            "'LOJA','JOAO',id_cliente,'LIGOU','J10','2026-06-14 09:00:00','ESPOSA' from cliente where fantasia='JOAO'");
  p.executa("insert into ocorreuhst (empresa,cliente,id_cliente,ocorrencia,documento,datahoracontato,contato,"
            "datahoraconcluido) select 'LOJA','JOAO',id_cliente,'LIGOU','J45','2026-06-01 09:00:00','FILHO',"
            "'2026-06-02 10:00:00' from cliente where fantasia='JOAO'");
  TCobranca* t = abre();
  t->Sessao.OpcoesRede << QStringLiteral("confirmaexclusao");
  TDBGrid* o = t->DbgOcorrencia;
  ASSERT_EQ(o->model()->rowCount(), 2);
  // The newest contact first: the open one, then the concluded one.
  QTest::mouseClick(o->viewport(), Qt::LeftButton, Qt::NoModifier, centro(o, 1, "contato"));
  ASSERT_TRUE(o->hasFocus());
  kvtest::clica(t->BtExcluir);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, esse registro já foi concluído e nao pode ser excluído !!!"));
  EXPECT_EQ(p.roteiro.ultima().tipo, QStringLiteral("ERRO"));
  EXPECT_TRUE(o->hasFocus());
  QTest::mouseClick(o->viewport(), Qt::LeftButton, Qt::NoModifier, centro(o, 0, "contato"));
  p.roteiro.responde(QStringLiteral("NAO"));
  kvtest::clica(t->BtExcluir);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, deseja excluir este registro ?"));
  EXPECT_EQ(p.roteiro.ultima().tipo, QStringLiteral("?"));
  EXPECT_EQ(valor("select count(*) from ocorreu"), QStringLiteral("1"));
  p.roteiro.responde(QStringLiteral("SIM"));
  kvtest::clica(t->BtExcluir);
  EXPECT_EQ(valor("select count(*) from ocorreu"), QStringLiteral("0"));
  EXPECT_EQ(o->model()->rowCount(), 1);
  EXPECT_TRUE(o->hasFocus());
}

}  // namespace
}  // namespace kvtest
