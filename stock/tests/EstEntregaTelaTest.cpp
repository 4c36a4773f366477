// The delivery window driven as a clerk does: opened from a document, a new
// delivery refused without deadline and then saved with its assembly rows,
// the driver chosen with F3, the toolbar by the rights of each grid entered,
// the refusals of deletion and of an assistance row, and the filter panel.
#include <QApplication>
#include <QTest>

#include "platform/gui/KvDialogoGui.h"
#include "app/ListagemAjusteEstoque.h"
#include "app/core/KvIcones.h"
#include "reports/gui/EstEntregaImpMontagem.h"
#include "reports/gui/PreImpNw.h"
#include "tests/support/KvImpressoraPdfTeste.h"
#include "common/gui/F3Sql.h"
#include "stock/gui/EstEntrega.h"
#include "stock/gui/EstoqueAjuste.h"
#include "stock/gui/EstMov.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvCliqueTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// Drives the delivery window over seeded sales, deliveries, assembly rows and assistances. A test
// seeds its rows, queues a script and then opens the window modally; the script's steps run inside
// that call, so the checks after it see the final database and the messages gathered on the way.
// The scripts for the delivery window end with Escape, without which the modal call would not
// return. A step that opens a further modal window queues that window's own script first. The
// buttons act on the grid that has the focus, which is why the steps set focus before clicking.
class EntregaTelaTest : public EstMovTeste {
protected:
  void SetUp() override {
    EstMovTeste::SetUp();
    // These tables are emptied because the tests count their rows and read them without a filter;
    // a leftover row would change a count, a group_concat or the row picked by max(recno).
    for (const char* t : {"etentrega", "etmontagem", "etmanutencao", "etfabrica", "estoque", "vendedor"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    // B is marked for assembly at OUTRA and left unmarked at LOJA. If the company were ignored
    // when assembly rows are generated, VN-000010 would get two rows instead of one.
    p.executa("insert into estoque (empresa,codigo,descricao,EstoqueExtra3) values ('LOJA','A','Mesa','montar'),"
              "('LOJA','B','Toalha',''),('OUTRA','B','Toalha','montar')");
    // One person of each kind: 7 is the seller the sessions log in as, 8 the driver, 9 the
    // assembler. Distinct ids let a stored or printed value show which of them was taken.
    p.executa("insert into vendedor (id_vendedor,apelido,nome,tipo,empresa,fonecelular) values "
              "(7,'ana','Ana Souza','vendedor','LOJA',''),(8,'ZECA','Jose Carlos','motorista','LOJA','9999'),"
              "(9,'TONHO','Antonio','montador','LOJA','8888')");
    // The commercial phone is not given here. The assembly form later prints the two numbers as
    // "1111,3333" and the listings as "1111 3333".
    p.executa("insert into cliente (fantasia,FoneResidencial,Celular) values ('MARIA','1111','3333')");
    cabecalho("venda", "VN-000010", "1", "MARIA", 50);
    item("vendadet", "VN-000010", "A", 30);
    item("vendadet", "VN-000010", "B", 20);
    cabecalho("venda", "VN-000099", "1", "JOAO", 10);
    // The second delivery belongs to another document. It must stay out of the list when the
    // window opens on VN-000010 and come in when the filters are dropped. Its deadline of 1
    // December, against the 20 December the tests give VN-000010, is what the date filter cases
    // tell apart.
    p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-000099','2026-12-01')");
  }
  // Builds a session holding just the rights passed in, logged in as seller 7. That id is what the
  // tests expect in id_usuario on the rows this user saves.
  SessaoMovimento sessaoEntrega(const QStringList& Direitos) {
    SessaoMovimento s = sessao(Direitos);
    s.Base.Login.IdVendedor = QStringLiteral("7");
    return s;
  }
  // Types a text into the grid's current cell and leaves the cell.
  static void digitaCelula(QTableWidget* g, int Coluna, const QString& Texto) {
    // The row is left as it is, so the caller needs a current row in the grid before calling; the
    // column alone is chosen here.
    g->setCurrentCell(g->currentRow(), Coluna);
    teclaEm(g, Qt::Key_Space, QStringLiteral(" "));
    QWidget* editor = QApplication::focusWidget();
    // The space should have opened an editor that took the focus. If the focus is still on the
    // grid, the keys below would go to the grid itself, so the helper stops. ASSERT leaves this
    // helper alone; the calling test goes on.
    ASSERT_NE(editor, g);
    // Selects whatever the editor holds, the opening space included, so that the typed text
    // replaces it instead of being appended.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, Texto);
    // Tab leaves the cell and so hands the text to the grid. It may also move the current cell, so
    // callers that depend on the position set it again.
    QTest::keyClick(editor, Qt::Key_Tab);
  }
};

TEST_F(EntregaTelaTest, AbreDoDocumentoRecusaSemPrazoGravaComMontagensEMotorista) {
  const SessaoMovimento s = sessaoEntrega({"moventregaincluir", "moventregaalterar", "moventregaexcluir"});
  TEstoqueEntrega w(s);
  p.roteiro.janela(
      {comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
         EXPECT_EQ(QApplication::activeModalWidget(), t);
         EXPECT_EQ(t->windowTitle(), "Entrega de mercadorias");
         EXPECT_EQ(t->DbgEntrega->rowCount(), 0);  // the document has no delivery yet; the other is not listed
         ASSERT_TRUE(t->BtIncluir->isEnabled());
         clica(t->BtIncluir);
         ASSERT_EQ(t->DbgEntrega->rowCount(), 1);
         EXPECT_EQ(t->DbgEntrega->item(0, 1)->text(), "VN-000010");
         // The refused save must leave no row behind and keep the window in edit mode, so that the
         // dates typed next complete the same new row.
         clica(t->BtGravar);  // no deadline
         EXPECT_EQ(valor("select count(*) from etentrega where numero='VN-000010'"), "0");
         EXPECT_TRUE(t->EmEdicao());
         // Column 4 is the deadline and column 6 the planned assembly date. They are typed day
         // first and read back below as 2026-12-20 and 2026-12-22.
         digitaCelula(t->DbgEntrega, 4, QStringLiteral("20/12/2026"));
         digitaCelula(t->DbgEntrega, 6, QStringLiteral("22/12/2026"));
         clica(t->BtGravar);
         EXPECT_FALSE(t->EmEdicao());
         ASSERT_EQ(t->DbgEntrega->rowCount(), 1);
         EXPECT_EQ(t->DbgEntrega->item(0, 3)->text(), "MARIA");
         EXPECT_EQ(t->DbgEntrega->item(0, 2)->text(), "Ana Souza");
         // One assembly row: A is for assembly here, B only at another company.
         ASSERT_EQ(t->DbgMontagem->rowCount(), 1);
         EXPECT_EQ(t->DbgMontagem->item(0, 6)->text(), "A");
         // F3 on the driver's column: the lookup of drivers, ZECA taken.
         t->DbgEntrega->setCurrentCell(0, 7);
         // The lookup's script is queued before F3 because the lookup is modal: the key press
         // returns after it has closed. The active window check that follows confirms that nothing
         // was left open on top.
         p.roteiro.janela({digita(QStringLiteral("ZE")), tecla(Qt::Key_Return)});
         teclaEm(t->DbgEntrega, Qt::Key_F3);
         EXPECT_EQ(QApplication::activeModalWidget(), t);
         EXPECT_EQ(t->DbgEntrega->item(0, 7)->text(), "ZECA");
         clica(t->BtGravar);
         // Four fields in one comparison: driver 8 taken from the lookup, the deadline, the
         // assembly date and the user 7 of the session. concat yields null when any part is null,
         // so a field left unset cannot match.
         EXPECT_EQ(valor("select concat(id_motorista,'/',prazoentrega,'/',datamontagem,'/',id_usuario) from etentrega "
                         "where numero='VN-000010'"),
                   "8/2026-12-20/2026-12-22/7");
         // Deleting is refused while the assembly row exists.
         t->DbgEntrega->setFocus();
         clica(t->BtExcluir);
         EXPECT_EQ(valor("select count(*) from etentrega where numero='VN-000010'"), "1");
       }),
       tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
  EXPECT_FALSE(w.isVisible());
  // Exactly two messages, in this order: the save without a deadline and the deletion. The lookup
  // and the two good saves must add none.
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{"ana, obrigatório colocar o prazo de entrega !!!",
                         "ana, não é possível excluir a entrega pois existe montagem associada, será necessário "
                         "excluir isso primeiro !!!"}));
}

TEST_F(EntregaTelaTest, DireitosPorGradeEOcorrenciasRecusadas) {
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-000010','2026-12-20')");
  // max(recno) picks the delivery inserted just above and not the one seeded in SetUp for
  // VN-000099.
  const QString ent = valor("select max(recno) from etentrega");
  // The sale's line of A becomes one assembly row tied to that delivery. The assistance grid needs
  // it, since an assistance hangs on an assembly row.
  p.executa("insert into etmontagem (id_entrega,id_vendadet) select " + ent + ",recno from vendadet where codigo='A'");
  // One right on each of three grids, a different action each time, and none on the fourth. A
  // button state carried over from the grid entered before would therefore show up as a mismatch.
  const SessaoMovimento s = sessaoEntrega({"moventregaalterar", "movmontagemexcluir", "movassistenciaincluir"});
  TEstoqueEntrega w(s);
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      // One grid with the button states expected once it has the focus. Alterar
                      // also decides whether its cells may be typed in.
                      struct Caso {
                        QTableWidget* Grade;
                        bool Incluir, Excluir, Alterar;
                      };
                      for (const Caso& c : {Caso{t->DbgEntrega, false, false, true}, Caso{t->DbgMontagem, false, true, false},
                                            Caso{t->DbgManutencao, true, false, false},
                                            Caso{t->DbgFabrica, false, false, false}}) {
                        // The same checks run for four grids, so the trace adds the grid's name to
                        // a failure.
                        SCOPED_TRACE(c.Grade->objectName().toStdString());
                        // Taking the focus is what makes the toolbar follow the grid; no click on
                        // the grid is needed.
                        c.Grade->setFocus();
                        EXPECT_EQ(t->BtIncluir->isEnabled(), c.Incluir);
                        EXPECT_EQ(t->BtExcluir->isEnabled(), c.Excluir);
                        EXPECT_EQ(t->BtAlterar->isEnabled(), c.Alterar);
                        // Typing changes the grid exactly where the user may change.
                        EXPECT_EQ(c.Grade->editTriggers() != QAbstractItemView::NoEditTriggers, c.Alterar);
                      }
                      // An assistance row without deadline, then with a type not in the list.
                      t->DbgManutencao->setFocus();
                      clica(t->BtIncluir);
                      ASSERT_EQ(t->DbgManutencao->rowCount(), 1);
                      // The same new row goes through three saves. Here the deadline is still
                      // blank and that is the refusal expected, even though the text "mont" is
                      // accepted as a type in the next test.
                      digitaCelula(t->DbgManutencao, 2, QStringLiteral("mont"));
                      clica(t->BtGravar);
                      digitaCelula(t->DbgManutencao, 4, QStringLiteral("10/12/2026 10:00"));
                      // With the deadline now filled, the type is the one thing left to refuse.
                      // "xyz" stands for no item of the list, and the table must still be empty
                      // after the click.
                      digitaCelula(t->DbgManutencao, 2, QStringLiteral("xyz"));
                      clica(t->BtGravar);
                      EXPECT_EQ(valor("select count(*) from etmanutencao"), "0");
                      digitaCelula(t->DbgManutencao, 2, QStringLiteral("Montagem"));
                      clica(t->BtGravar);
                      // The deadline typed as 10/12/2026 10:00 comes back as 2026-12-10 10:00:00
                      // and the user is 7. The registration time depends on the clock, so it is
                      // checked for being set at all, which gives the final 1.
                      EXPECT_EQ(valor("select concat(tipo,'/',prazosolucao,'/',id_usuario,'/',registrodatahora is not null) "
                                      "from etmanutencao"),
                                "Montagem/2026-12-10 10:00:00/7/1");
                      // The assembly row now has an assistance row: not deleted.
                      t->DbgMontagem->setFocus();
                      // The session does hold movmontagemexcluir, so the row surviving comes from
                      // the assistance saved above and not from a missing right.
                      clica(t->BtExcluir);
                      EXPECT_EQ(valor("select count(*) from etmontagem"), "1");
                    }),
                    tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
  const QStringList t = p.roteiro.textos();
  // Stops the test when the number of messages differs, because the indexes 0 to 2 below would
  // otherwise reach outside the list. The messages found are printed with the failure.
  ASSERT_EQ(t.size(), 3) << t.join('|').toStdString();
  EXPECT_EQ(t[0], "ana, obrigatório colocar o prazo de solução !!!");
  EXPECT_EQ(t[1], "ana [xyz] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as opções "
                  "disponíveis !!!");
  EXPECT_TRUE(t[2].startsWith("ana, não é possível excluir o ítem de montagem")) << t[2].toStdString();
}

// An assistance's type typed in its cell is stored as the list's item it
// stands for ("mal" is "Mal uso"), as the listing prints it, where the text
// was stored as typed.
TEST_F(EntregaTelaTest, TipoDaOcorrenciaDigitadoGuardaOItemDaLista) {
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-000010','2026-12-20')");
  const QString ent = valor("select max(recno) from etentrega");
  p.executa("insert into etmontagem (id_entrega,id_vendadet) select " + ent + ",recno from vendadet where codigo='A'");
  const SessaoMovimento s = sessaoEntrega({"moventregaalterar", "movassistenciaincluir", "movassistenciaalterar"});
  // The typed text need not be the whole item: "mal" and "mont" are beginnings of theirs, and
  // "FABRICA" matches "Fábrica" in spite of its capitals and missing accent. What is stored is the
  // item's own spelling.
  const struct {
    const char *Digitado, *Guardado;
  } casos[] = {{"mal", "Mal uso"}, {"FABRICA", "Fábrica"}, {"mont", "Montagem"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Digitado);
    // Only the assistances are removed between cases; the delivery and its assembly row are
    // reused. With one assistance at a time, group_concat returns a single type.
    p.executa("delete from etmanutencao");
    // Drops the messages of the previous case, so the check for an empty list at the end of the
    // loop speaks for this case alone.
    p.roteiro.limpa();
    TEstoqueEntrega w(s);
    p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                        t->DbgManutencao->setFocus();
                        clica(t->BtIncluir);
                        ASSERT_EQ(t->DbgManutencao->rowCount(), 1);
                        // The deadline goes in before the type, since a save without it is refused
                        // and the type would never reach the table.
                        digitaCelula(t->DbgManutencao, 4, QStringLiteral("10/12/2026 10:00"));
                        digitaCelula(t->DbgManutencao, 2, QString::fromUtf8(c.Digitado));
                        clica(t->BtGravar);
                      }),
                      tecla(Qt::Key_Escape)});
    w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
    // Read after the window has closed, from the table and not from the cell, so it proves what
    // was stored and not merely what was shown.
    EXPECT_EQ(valor("select group_concat(tipo) from etmanutencao"), QString::fromUtf8(c.Guardado));
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('|').toStdString();
  }
}

// The assembler's share typed in the grid is read as the shop writes it:
// "1.2.50" is refused naming the column, "12.50" (once 1.250 %) is stored as 12,50.
TEST_F(EntregaTelaTest, PercentualDoMontadorLidoComoALojaEscreve) {
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-000010','2026-12-20')");
  const QString ent = valor("select max(recno) from etentrega");
  p.executa("insert into etmontagem (id_entrega,id_vendadet) select " + ent + ",recno from vendadet where codigo='A'");
  TEstoqueEntrega w(sessaoEntrega({"movmontagemalterar"}));
  // The cast to double drops trailing zeros, so a stored 12.50 reads as "12.5". A percentage never
  // set reads as the text 'null', which stays distinct from a number.
  const QString per = "select coalesce(concat(cast(permontador as double)),'null') from etmontagem";
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      t->DbgMontagem->setFocus();
                      // digitaCelula keeps the grid's current row, so the first assembly row is
                      // made current before it is called.
                      t->DbgMontagem->setCurrentCell(0, 3);
                      digitaCelula(t->DbgMontagem, 3, QStringLiteral("1.2.50"));
                      clica(t->BtGravar);
                      EXPECT_TRUE(t->EmEdicao());
                      // 1250 is what would be stored if the dots were simply stripped from
                      // "1.2.50". The window stays in edit mode after the refusal, so the cell can
                      // be typed again.
                      EXPECT_NE(valor(per), "1250");
                      // A single dot with two digits after it is taken as the decimal mark, so the
                      // share is twelve and a half and the save leaves edit mode.
                      digitaCelula(t->DbgMontagem, 3, QStringLiteral("12.50"));
                      clica(t->BtGravar);
                      EXPECT_FALSE(t->EmEdicao());
                      EXPECT_EQ(valor(per), "12.5");
                    }),
                    tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
  // One message in all: "1.2.50" is refused under the column's title, and "12.50" passes without a
  // word.
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{"ana, o campo [% com] tem o ponto fora do lugar de milhar, digite como 1.234,56 !!!"});
}

TEST_F(EntregaTelaTest, PainelDeFiltroListaEVolta) {
  p.executa("insert into etentrega (empresa,numero,prazoentrega,observacao) values "
            "('LOJA','VN-000010','2026-12-20','ligar antes')");
  // The session has no rights at all, so the filter panel is shown to work for a user who may
  // change nothing.
  TEstoqueEntrega w(sessaoEntrega({}));
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      EXPECT_EQ(t->DbgEntrega->rowCount(), 1);
                      clica(t->BtFiltro);
                      ASSERT_TRUE(t->PnFiltro->isVisible());
                      // Centred over the grids, the window keeping its size.
                      const QSize antes = t->size();
                      EXPECT_TRUE(t->rect().contains(t->PnFiltro->geometry()));
                      EXPECT_NEAR(t->PnFiltro->geometry().center().x(), t->rect().center().x(), 2);
                      EXPECT_EQ(t->size(), antes);
                      EXPECT_EQ(QApplication::focusWidget(), t->FtNumero);
                      // The window opened with the number of VN-000010 in the filter. Without
                      // clearing it, the customer typed next would be searched within that
                      // document and nothing would be found.
                      clica(t->LimparFiltro);
                      EXPECT_EQ(t->FtNumero->text(), "");
                      t->FtNomeCliente->setFocus();
                      // Two small letters are enough to find the customer of VN-000099, stored in
                      // capitals, and to leave out the other. The filter's description keeps the
                      // text as it was typed.
                      QTest::keyClicks(t->FtNomeCliente, "jo");
                      clica(t->SigaFiltro);
                      EXPECT_FALSE(t->PnFiltro->isVisible());
                      ASSERT_EQ(t->DbgEntrega->rowCount(), 1);
                      EXPECT_EQ(t->DbgEntrega->item(0, 1)->text(), "VN-000099");
                      EXPECT_EQ(t->DescricaoFiltro, "(cliente=jo)");
                      clica(t->BtFiltro);
                      teclaEm(t->FtNumero, Qt::Key_V, "v");  // typed in capitals
                      EXPECT_EQ(t->FtNumero->text(), "V");
                      // Cancelling drops the filter altogether: both deliveries are listed,
                      // neither the one found by "jo" nor the "V" just typed having any further
                      // effect.
                      clica(t->CancelaFiltro);
                      EXPECT_EQ(t->DbgEntrega->rowCount(), 2);
                      // A delivery with a note is painted red.
                      for (int i = 0; i < 2; ++i) {
                        if (t->DbgEntrega->item(i, 1)->text() == "VN-000010")
                          EXPECT_EQ(t->DbgEntrega->item(i, 1)->foreground().color(), QColor(Qt::red));
                      }
                    }),
                    tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
  EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join('|').toStdString();
}

// A filter date typed in part is refused naming its field, the panel open on it
// and the list as it was; a day typed without its zero is that day.
TEST_F(EntregaTelaTest, DataDoFiltroDigitadaEmParteRecusada) {
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-000010','2026-12-20')");
  TEstoqueEntrega w(sessaoEntrega({}));
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      // Cancelling first lifts the filter set by opening on VN-000010, so both
                      // deliveries are listed and a refused date can be seen to leave the list
                      // untouched.
                      clica(t->CancelaFiltro);
                      ASSERT_EQ(t->DbgEntrega->rowCount(), 2);
                      // Posicao is where typing starts in the dd/mm/yyyy mask. "122026" from 3
                      // fills month and year and leaves the day blank, "__/12/2026"; "2512" from 0
                      // fills day and month and leaves the year blank, "25/12/____". Rotulo is the
                      // field's name expected in the message.
                      const struct {
                        QLineEdit* Campo;
                        int Posicao;
                        const char* Digitado;
                        const char* Rotulo;
                      } casos[] = {{t->FtPrazoInicio, 3, "122026", "Prazo início"},
                                   {t->FtPrazoFim, 0, "2512", "Prazo fim"},
                                   {t->FtEntregaInicio, 0, "0112", "Entrega início"},
                                   {t->FtAssistenciaFim, 3, "122026", "Prazo fim da assistência"}};
                      for (const auto& c : casos) {
                        SCOPED_TRACE(c.Rotulo);
                        clica(t->BtFiltro);
                        clica(t->LimparFiltro);
                        // Emptied separately from LimparFiltro so that the field under test is the
                        // only one of these dates holding anything when the filter is applied.
                        t->FtAssistenciaFim->clear();
                        c.Campo->setFocus();
                        // The cursor is placed after the focus, as taking the focus may move it,
                        // and the position decides which places of the mask get the digits.
                        c.Campo->setCursorPosition(c.Posicao);
                        QTest::keyClicks(c.Campo, QString::fromLatin1(c.Digitado));
                        clica(t->SigaFiltro);
                        // Messages pile up over the four cases, so the last one is read here and
                        // the total is checked at the end.
                        EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ana, a data [") +
                                                                QString::fromUtf8(c.Rotulo) +
                                                                QStringLiteral("] está Incorreta, por favor Verifique."));
                        EXPECT_TRUE(t->PnFiltro->isVisible());
                        EXPECT_EQ(QApplication::focusWidget(), c.Campo);
                        EXPECT_EQ(t->DbgEntrega->rowCount(), 2);
                      }
                      clica(t->LimparFiltro);
                      t->FtAssistenciaFim->clear();
                      t->FtPrazoInicio->setFocus();
                      t->FtPrazoInicio->setCursorPosition(1);
                      QTest::keyClicks(t->FtPrazoInicio, "5122026");  // "_5/12/2026"
                      clica(t->SigaFiltro);
                      EXPECT_FALSE(t->PnFiltro->isVisible());
                      // The filter starts on 5 December: VN-000010, due on the 20th, stays and
                      // VN-000099, due on the 1st, goes. Had the date been ignored, two rows would
                      // be listed.
                      ASSERT_EQ(t->DbgEntrega->rowCount(), 1);
                      EXPECT_EQ(t->DbgEntrega->item(0, 1)->text(), "VN-000010");
                    }),
                    tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
  // One message for each of the four refused dates and none for the accepted "_5/12/2026".
  EXPECT_EQ(p.roteiro.textos().size(), 4) << p.roteiro.textos().join('|').toStdString();
}

// The deadline typed with a two-digit year, or the day's first place left blank,
// filters the list, where it was dropped and every delivery listed; a date typed
// in part is refused naming it.
TEST_F(EntregaTelaTest, FiltroPeloPrazoDeAnoCurto) {
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-000010','2026-12-20')");
  TEstoqueEntrega w(sessaoEntrega({}));
  // Each case gives the cursor's start, the digits, the field as it should look and the list
  // expected. "26" is read as 2026: from 10 or 2 December only the delivery due on the 20th is
  // left, while from 1 December VN-000099 comes in too, as the starting day itself counts. "1012"
  // has no year and is refused.
  const struct {
    int cursor;
    const char* digita;
    const char* mostra;
    const char* lista;  // the deliveries listed; "" when refused
  } casos[] = {
      {0, "101226", "10/12/26__", "VN-000010"},
      {1, "21226", "_2/12/26__", "VN-000010"},
      {0, "011226", "01/12/26__", "VN-000010|VN-000099"},
      {0, "1012", "10/12/____", ""},
  };
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      for (const auto& c : casos) {
                        SCOPED_TRACE(c.mostra);
                        p.roteiro.limpa();
                        clica(t->BtFiltro);
                        clica(t->LimparFiltro);
                        t->FtPrazoInicio->setFocus();
                        t->FtPrazoInicio->setCursorPosition(c.cursor);
                        QTest::keyClicks(t->FtPrazoInicio, QString::fromLatin1(c.digita));
                        // displayText shows the mask's blanks as "_", where text() would leave
                        // them out, so this proves in which places the digits landed.
                        EXPECT_EQ(t->FtPrazoInicio->displayText(), QString::fromLatin1(c.mostra));
                        clica(t->SigaFiltro);
                        // An empty list in the table means that the date must be refused, so the
                        // message and the open panel are checked and the comparison of rows is
                        // skipped.
                        if (!*c.lista) {
                          EXPECT_EQ(p.roteiro.textos(),
                                    QStringList{"ana, a data [Prazo início] está Incorreta, por favor Verifique."});
                          EXPECT_TRUE(t->PnFiltro->isVisible());
                          continue;
                        }
                        EXPECT_EQ(p.roteiro.textos(), QStringList{});
                        QStringList lista;
                        for (int i = 0; i < t->DbgEntrega->rowCount(); ++i) lista << t->DbgEntrega->item(i, 1)->text();
                        // Sorted so that the comparison does not depend on the order of the grid.
                        lista.sort();
                        EXPECT_EQ(lista.join(u'|'), QString::fromLatin1(c.lista));
                      }
                      // The last case is a refused one and leaves the panel open, so the panel is
                      // closed before the Escape meant for the window.
                      clica(t->SaidaFiltro);
                    }),
                    tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
}

// Keys as a clerk uses them: a wrong date refused and emptied, Enter walking
// the delivery's columns and saving on the last, the planned assembly date set
// on a later save generating the assembly rows under the user who saved.
TEST_F(EntregaTelaTest, EnterPercorreEGravaEDataInvalidaRecusada) {
  // The delivery is recorded under user 3 while the session is user 7. This lets the checks at the
  // end tell who entered the delivery from who saved it later.
  p.executa("insert into etentrega (empresa,numero,prazoentrega,id_usuario) values ('LOJA','VN-000010','2026-12-20',3)");
  TEstoqueEntrega w(sessaoEntrega({"moventregaalterar"}));
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      ASSERT_EQ(t->DbgEntrega->rowCount(), 1);
                      t->DbgEntrega->setFocus();
                      // 31 February does not exist. The cell must end up empty and the window
                      // still in edit mode, with no other value put in the date's place.
                      digitaCelula(t->DbgEntrega, 5, QStringLiteral("31/02/2026"));  // typing starts the edit
                      ASSERT_TRUE(t->EmEdicao());
                      clica(t->BtGravar);
                      EXPECT_EQ(t->DbgEntrega->item(0, 5)->text(), "");
                      EXPECT_TRUE(t->EmEdicao());
                      digitaCelula(t->DbgEntrega, 6, QStringLiteral("22/12/2026"));
                      // Leaving the cell with Tab may have moved the current cell, so the walk
                      // with Enter starts from a set place, column 6.
                      t->DbgEntrega->setCurrentCell(0, 6);
                      teclaEm(t->DbgEntrega, Qt::Key_Return);
                      EXPECT_EQ(t->DbgEntrega->currentColumn(), 7);
                      EXPECT_TRUE(t->EmEdicao());
                      teclaEm(t->DbgEntrega, Qt::Key_Return);  // the last column: saved
                      EXPECT_FALSE(t->EmEdicao());
                      // After saving, the current cell returns to column 4, the deadline, and the
                      // grid keeps the focus, so the keyboard can go on from there.
                      EXPECT_EQ(t->DbgEntrega->currentColumn(), 4);
                      EXPECT_EQ(QApplication::focusWidget(), t->DbgEntrega);
                    }),
                    tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
  EXPECT_EQ(p.roteiro.textos(), QStringList{"Data invalida !!!"});
  // The later save sets the assembly date and leaves the delivery's user at 3.
  EXPECT_EQ(valor("select concat(datamontagem,'/',id_usuario) from etentrega where numero='VN-000010'"), "2026-12-22/3");
  // A single "7" says two things: the save generated one assembly row, for A and not for B, and
  // that row carries the user who saved.
  EXPECT_EQ(valor("select group_concat(id_usuario) from etmontagem"), "7");
}

// The print panel: the assembly form refused without its date, then printed
// with the customer's phones and the number without its prefix; the three
// listings of the listed deliveries, each read back from its PDF.
TEST_F(EntregaTelaTest, ImpressoesDoPainel) {
  // Collects what is printed as PDF jobs. It is set up before anything prints and read after the
  // window has closed.
  ImpressoraPdf pdf;
  InstalaListagemAjusteEstoque();
  InstalaFormularioMontagem();
  p.executa("update cliente set endereco='Rua A',numero='12',bairro='Centro',cep='01000-000',FoneComercial='' "
            "where fantasia='MARIA'");
  // A sale of its own with a single line, so each printed value has one possible source. VN-000010
  // has no delivery in this test and appears in none of the lists.
  cabecalho("venda", "VN-000123", "1", "MARIA", 70);
  item("vendadet", "VN-000123", "A", 70);
  p.executa("update vendadet set detalhada='Mesa de jantar 6 lugares' where numero='VN-000123'");
  // The document's delivery, late, with its assembly row and a pending assistance;
  // another late delivery without assembly rows.
  p.executa("insert into etentrega (empresa,numero,prazoentrega,dataentrega,datamontagem,observacao,id_motorista) values "
            "('LOJA','VN-000123','2026-12-01','2026-12-05','2026-12-06','portao azul',8)");
  const QString ent = valor("select max(recno) from etentrega");
  p.executa("insert into etmontagem (id_entrega,id_vendadet,id_montador) select " + ent +
            ",recno,9 from vendadet where numero='VN-000123'");
  // max(recno) is the assembly row inserted just above, so the assistance is tied to VN-000123.
  p.executa("insert into etmanutencao (id_montagem,tipo,prazosolucao) select max(recno),'Montagem','2026-12-15 10:00:00' "
            "from etmontagem");
  // Delivered on the 3rd against a deadline of the 1st, so this one is late as well. Having no
  // assembly row, it tests how the listings treat missing details.
  p.executa("update etentrega set dataentrega='2026-12-03' where numero='VN-000099'");
  TEstoqueEntrega w(sessaoEntrega({}));
  // Works in two stages: calling it with an item queues the script of the print preview, and the
  // function it returns then does the clicking in the delivery window. The order matters because
  // the preview is modal and opens inside the click on SigaImprimir. Item is captured by copy, as
  // the returned function outlives the call.
  const auto imprime = [&](int Item) {
    p.roteiro.janela(comoJanela<TPreImprimeNovo>([&](TPreImprimeNovo* v) {
      EXPECT_EQ(QApplication::activeModalWidget(), v);
      // The delivery window steps aside while the print is previewed.
      EXPECT_EQ(w.WindowState(), wsMinimized);
      v->ImprimirPreImpressao->click();
      v->SigaImpressao->click();
      v->BtSair->click();
    }));
    return [Item](TEstoqueEntrega* t) {
      clica(t->BtImprimir);
      ASSERT_TRUE(t->PnImprimir->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), t->CbTipoListagem);
      t->CbTipoListagem->setCurrentIndex(Item);
      clica(t->SigaImprimir);
      EXPECT_FALSE(t->PnImprimir->isVisible());
      // The button has to be usable again after the preview closes, since the same window prints
      // four times in a row.
      EXPECT_TRUE(t->SigaImprimir->isEnabled());
      EXPECT_EQ(t->WindowState(), wsMaximized);
      EXPECT_EQ(QApplication::activeModalWidget(), t);
      EXPECT_EQ(QApplication::focusWidget(), t->DbgEntrega);
    };
  };
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      ASSERT_EQ(t->DbgEntrega->rowCount(), 1);
                      // Without its planned assembly date the form is refused.
                      p.executa("update etentrega set datamontagem=null where numero='VN-000123'");
                      // The date was changed directly in the database, so the filter is applied
                      // again to bring the new value into the grid before printing.
                      t->SigaFiltroClick();
                      // No preview script is queued for this click: the refusal has to come before
                      // any preview opens, and it puts the current cell on column 6, the missing
                      // date.
                      clica(t->BtImprimir);
                      clica(t->SigaImprimir);
                      EXPECT_EQ(t->DbgEntrega->currentColumn(), 6);
                      p.executa("update etentrega set datamontagem='2026-12-06' where numero='VN-000123'");
                      t->SigaFiltroClick();
                      // Items 0 to 3 are the assembly form, the delivery listing, the late
                      // deliveries and the assistances. The order counts: item 2 empties the
                      // filters, so item 3 is printed for both deliveries while items 0 and 1
                      // cover VN-000123 alone.
                      for (int i = 0; i < 4; ++i) imprime(i)(t);
                      // "Entrega fora do prazo" emptied the number and company filters.
                      EXPECT_EQ(t->FtNumero->text(), "");
                      EXPECT_EQ(t->DbgEntrega->rowCount(), 2);
                    }),
                    tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000123"));
  // The print functions were installed through free functions and not on the window, so they are
  // replaced by empty ones before the test ends.
  DefineImpressaoMontagem({});
  DefineImpressaoListagemAjuste({});
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, necessário definir a data da montagem !!!"});
  const QStringList jobs = pdf.trabalhos();
  // Four jobs for four prints, the refused attempt adding none. The jobs are read below by index
  // in the order they were printed.
  ASSERT_EQ(jobs.size(), 4);
  const QString form = ImpressoraPdf::texto(jobs[0]), lista = ImpressoraPdf::texto(jobs[1]),
                atraso = ImpressoraPdf::texto(jobs[2]), assist = ImpressoraPdf::texto(jobs[3]);
  // The empty commercial phone leaves no gap in "1111,3333", the address joins street and number,
  // the assembly date is printed day first and the assembler is person 9. The item shows its
  // detailed description.
  for (const char* t : {"Controle de", "Montagem", "MARIA", "1111,3333", "Rua A 12", "Centro", "01000-000", "TONHO",
                        "06/12/2026", "000123", "Mesa de jantar 6 lugares", "70,00", "Declaração de montagem",
                        "Aceite do Cliente:"})
    EXPECT_TRUE(form.contains(QString::fromUtf8(t))) << t << "\n" << form.toStdString();
  EXPECT_FALSE(form.contains("VN-000123"));
  // The heading repeats the filter in force, here the number and company the window was opened
  // with.
  EXPECT_TRUE(lista.contains("Listagem de entrega (numero +/- VN-000123)(empresa=LOJA)")) << lista.toStdString();
  EXPECT_TRUE(lista.contains(QRegularExpression("VN-000123\\s+MARIA\\s+01/12/2026\\s+portao azul"))) << lista.toStdString();
  EXPECT_FALSE(lista.contains("VN-000099"));
  EXPECT_TRUE(atraso.contains("Entrega fora do prazo")) << atraso.toStdString();
  EXPECT_TRUE(atraso.contains("(Entrega atraso)"));
  // The gaps between printed columns vary, so the expression accepts any run of blanks between
  // customer, phones and driver.
  EXPECT_TRUE(atraso.contains(QRegularExpression("VN-000123\\s+MARIA\\s+1111 3333\\s+ZECA"))) << atraso.toStdString();
  EXPECT_TRUE(atraso.contains("VN-000099"));
  EXPECT_TRUE(assist.contains("Assistência técnica")) << assist.toStdString();
  EXPECT_TRUE(assist.contains(QRegularExpression("VN-000123\\s+MARIA\\s+1111 3333\\s+Montagem\\s+15/12/2026\\s+A\\s+Produto A")))
      << assist.toStdString();
  EXPECT_TRUE(assist.contains("VN-000099"));  // listed with its blanks
  // Two lines are counted: the assistance of VN-000123 and the line of VN-000099, which has no
  // assistance to show.
  EXPECT_TRUE(assist.contains(QRegularExpression("Qtde Total =\\s+2\\b")));
}

// A new assembly row's lookup of the sale's items leaves out the line removed
// from the sale: only the table is listed, and taken.
TEST_F(EntregaTelaTest, ItensDaVendaSemALinhaRemovida) {
  // Type 'R' marks the line of B as removed from the sale; the row itself stays in vendadet, so
  // the lookup has to leave it out by its type.
  p.executa("update vendadet set tipo='R' where codigo='B' and numero='VN-000010'");
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-000010','2026-12-20')");
  TEstoqueEntrega w(sessaoEntrega({"movmontagemincluir"}));
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      t->DbgMontagem->setFocus();
                      // Queued before BtIncluir is clicked, because adding an assembly row opens
                      // the lookup of the sale's items straight away and the click returns after
                      // it closes.
                      p.roteiro.janela({comoJanela<TF3AjudaSql>([](TF3AjudaSql* j) {
                                          EXPECT_EQ(j->windowTitle(), "Itens da venda");
                                          EXPECT_EQ(j->Query.RecordCount(), 1);
                                          EXPECT_EQ(j->Query.FieldByName(QStringLiteral("codigo"))->AsString(), "A");
                                        }),
                                        tecla(Qt::Key_Return)});
                      clica(t->BtIncluir);
                      EXPECT_EQ(t->DbgMontagem->rowCount(), 1);
                    }),
                    tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
  EXPECT_EQ(p.roteiro.textos(), QStringList{});
  // No click on BtGravar takes place, yet the row is in the table once the window has closed. The
  // join through id_vendadet shows that it points to the line of A.
  EXPECT_EQ(valor("select group_concat(d.codigo) from etmontagem m join vendadet d on d.recno=m.id_vendadet"), "A");
}

// F3 on the company and number of a new delivery: the number asks for the
// company first; both chosen from their lookups and saved.
TEST_F(EntregaTelaTest, F3NaEmpresaENoNumero) {
  // Both names are removed before being inserted, so exactly one active LOJA and one inactive
  // INATIVA exist whatever the fixture had put there.
  p.executa("delete from empresa where descricao in ('LOJA','INATIVA')");
  p.executa("insert into empresa (descricao,ativo) values ('LOJA','S'),('INATIVA','N')");
  TEstoqueEntrega w(sessaoEntrega({"moventregaincluir", "moventregaalterar"}));
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      clica(t->BtIncluir);
                      ASSERT_EQ(t->DbgEntrega->rowCount(), 2);  // the new row first
                      t->DbgEntrega->setCurrentCell(0, 1);
                      // Without a company the lookup of numbers does not open; the message is
                      // given and the current cell moves to column 0. The next F3 therefore opens
                      // the lookup of companies without the cell being set again.
                      teclaEm(t->DbgEntrega, Qt::Key_F3);  // no company yet
                      EXPECT_EQ(t->DbgEntrega->currentColumn(), 0);
                      p.roteiro.janela({digita(QStringLiteral("LO")), tecla(Qt::Key_Return)});
                      teclaEm(t->DbgEntrega, Qt::Key_F3);
                      EXPECT_EQ(t->DbgEntrega->item(0, 0)->text(), "LOJA");
                      t->DbgEntrega->setCurrentCell(0, 1);
                      // The sale is searched by its customer's name, and taking it puts the
                      // document's number, VN-000010, in the cell.
                      p.roteiro.janela({digita(QStringLiteral("MARIA")), tecla(Qt::Key_Return)});
                      teclaEm(t->DbgEntrega, Qt::Key_F3);
                      EXPECT_EQ(QApplication::activeModalWidget(), t);
                      EXPECT_EQ(t->DbgEntrega->item(0, 1)->text(), "VN-000010");
                      digitaCelula(t->DbgEntrega, 4, QStringLiteral("20/12/2026"));
                      clica(t->BtGravar);
                      EXPECT_FALSE(t->EmEdicao());
                    }),
                    tecla(Qt::Key_Escape)});
  // Opened with no company and no number, the window lists without that filter, which is why the
  // delivery of VN-000099 sits below the new row.
  w.Ativar(QString(), QString());
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, defina primeiro a empresa da venda !!!"});
  EXPECT_EQ(valor("select count(*) from etentrega where empresa='LOJA' and numero='VN-000010'"), "1");
}

// "Pesquisa de satisfação" opens the survey screen with the window stepped
// aside, and the window comes back maximised with the delivery grid focused.
TEST_F(EntregaTelaTest, PesquisaDeSatisfacaoComAJanelaAfastada) {
  int aberturas = 0;
  TWindowState durante = wsNormal;
  // The function installed below needs the window, which does not exist yet. It captures this
  // pointer by reference and reads it when the button is clicked, after it has been set.
  TEstoqueEntrega* janela = nullptr;
  // Takes the place of the survey screen: it counts the openings and notes the window's state at
  // that moment, which cannot be seen once the click has returned.
  DefineAberturaPesquisaSatisfacao([&] {
    ++aberturas;
    durante = janela->WindowState();
  });
  TEstoqueEntrega w(sessaoEntrega({}));
  janela = &w;
  p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* t) {
                      ASSERT_TRUE(t->BtPesquisaSatisfacao->isEnabled());
                      clica(t->BtPesquisaSatisfacao);
                      EXPECT_EQ(t->WindowState(), wsMaximized);
                      EXPECT_EQ(QApplication::focusWidget(), t->DbgEntrega);
                    }),
                    tecla(Qt::Key_Escape)});
  w.Ativar(QStringLiteral("LOJA"), QStringLiteral("VN-000010"));
  // The installed function refers to local variables of this test, so it has to be removed before
  // they go out of scope.
  DefineAberturaPesquisaSatisfacao({});
  EXPECT_EQ(aberturas, 1);
  EXPECT_EQ(durante, wsMinimized);
}

// The movement screen's delivery button opens the window over the focused
// document, the movement minimised meanwhile and maximised again after.
TEST_F(EntregaTelaTest, BotaoDoMovimentoAbreAEntregaDoDocumento) {
  TFrmIcones icones;
  icones.CriarSubPasta();
  icones.CriarIcones();
  p.executa("update venda set data=curdate() where numero='VN-000010'");
  p.executa("insert into etentrega (empresa,numero,prazoentrega) values ('LOJA','VN-000010','2026-12-20')");
  // Connects the movement screen's BtEntrega to the delivery window; the action is cleared again
  // at the end of the test.
  InstalaEntregaMovimento();
  PresetsMovimento pr;
  pr.Documento = QStringLiteral("VN-000010");
  pr.Tipos = QStringList{QStringLiteral("Venda")};
  pr.Modelo = QStringLiteral("Venda");
  const SessaoMovimento s = sessaoEntrega({"vendaver"});
  p.roteiro.janela({comoJanela<TEstoqueSaida>([&](TEstoqueSaida* t) {
                      ASSERT_TRUE(t->BtEntrega->isVisible() && t->BtEntrega->isEnabled());
                      // The delivery window's script is queued inside the movement's own step,
                      // before the click that opens it. The inner function may use t by reference
                      // because that click returns only after the delivery window has closed.
                      p.roteiro.janela({comoJanela<TEstoqueEntrega>([&](TEstoqueEntrega* e) {
                                          EXPECT_EQ(QApplication::activeModalWidget(), e);
                                          EXPECT_EQ(t->WindowState(), wsMinimized);
                                          // The number in the filter shows that the focused
                                          // document was handed over, and the single row that the
                                          // list was narrowed to it.
                                          EXPECT_EQ(e->FtNumero->text(), "VN-000010");
                                          ASSERT_EQ(e->DbgEntrega->rowCount(), 1);
                                          EXPECT_EQ(e->DbgEntrega->item(0, 3)->text(), "MARIA");
                                        }),
                                        tecla(Qt::Key_Escape)});
                      clica(t->BtEntrega);
                      EXPECT_EQ(QApplication::activeModalWidget(), t);
                      EXPECT_EQ(t->WindowState(), wsMaximized);
                    }),
                    saiDoMovimento(p.roteiro)});
  AbreMovimentoEstoqueModal(pr, nullptr, &s);
  DefineAcaoMovimento(QStringLiteral("BtEntrega"), {});
  // The question on leaving the movement is the one message expected; opening and closing the
  // delivery window must add none.
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ana, deseja sair do módulo de movimentação de estoque ?"});
}

}  // namespace
}  // namespace kvtest
