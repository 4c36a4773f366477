// The visit agenda driven as a clerk would, on a whole schema: the week of the
// caller's seller, a new visit booked from an empty cell with its ticket, a
// prospect's visit opened for change, the right to confirm, and Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/gui/F3Combo.h"
#include "common/gui/KvVisualizador.h"
#include "customers/gui/MkAgenda.h"
#include "customers/gui/MktCliPot.h"
#include "platform/KvLeArquivo.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvRelogioTeste.h"
#include "tests/support/KvEntradaReal.h"

using kvtest::clica;
using kvtest::teclaEm;

namespace {

TAgendaVisita* agendaNaTela() {
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TAgendaVisita*>(f); c && c->isVisible()) return c;
  return nullptr;
}

void duploClique(QTableWidget* g, int linha, int coluna) {
  const QRect r = g->visualRect(g->model()->index(linha, coluna));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

class MkAgendaTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"agenda", "atendcli", "andamat", "vendedor", "cliente", "clipot", "icatividade"})
      p_.executa(QString("delete from ") + t);
    p_.executa("insert into vendedor (nome,apelido,empresa,setor) values ('JOAO SILVA','JOAO','LOJA','VENDAS'),"
               "('ANA LIMA','ANA','LOJA','VENDAS')");
    p_.executa("insert into cliente (id_cliente,fantasia,fonecomercial) values (1,'BAR DO ZE','7133330000')");
    p_.executa("insert into clipot (id_cliente,fantasia,nome,empresa) values (1,'PADARIA SOL','SOL LTDA','LOJA'),"
               "(2,'MERCADO LUA','LUA LTDA','LOJA')");
    p_.executa("insert into icatividade (nomeatividade,responsavel,ativo) values ('Agendamento de Visita','ANA','S')");
    p_.executa("insert into agenda (recno,vendedor,fantasia,datainicio,observacao,vendagerada) values "
               "(50,'JOAO SILVA','PADARIA SOL','2026-03-11 10:00:00','LEVAR AMOSTRAS','')");
    kvtest::FixaRelogio("10/03/2026 08:30:00");
    kvtest::DireitosDoLogado() = {"agendavisitaincluir", "agendavisitaexcluir"};
  }
  void TearDown() override {
    while (auto* a = agendaNaTela()) a->Close();
    for (TForm* f : Screen->ListaForms())
      if (auto* c = qobject_cast<TClientePotencial*>(f); c && c->isVisible()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvtest::DireitosDoLogado().clear();
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal nome_{NomeUsuarioLogado, QStringLiteral("JOAO SILVA")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

TEST_F(MkAgendaTelaTest, MarcaConfirmaEFecha) {
  AbreAgendaVisita("JOAO SILVA");
  TAgendaVisita* a = agendaNaTela();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->isModal());
  EXPECT_EQ(a->CbVendedor->currentText(), "JOAO SILVA");
  QTableWidget* g = a->DbgAgenda;
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->horizontalHeaderItem(4)->text(), "Qua 11/03/2026");
  // The titles: white on red 0, green 40, blue 40, centred; the sorted column's green.
  for (int c = 0; c < g->columnCount(); ++c) {
    SCOPED_TRACE(c);
    const QTableWidgetItem* t = g->horizontalHeaderItem(c);
    EXPECT_EQ(t->background().color(), c == a->ColunaOrdenada ? QColor(0, 128, 0) : QColor(0, 40, 40));
    EXPECT_EQ(t->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(t->textAlignment(), int(Qt::AlignCenter));
  }
  EXPECT_EQ(g->item(0, 1)->text(), "10:00");
  EXPECT_EQ(g->item(0, 4)->text(), "PADARIA SOL");

  // The seller's column opens nothing.
  duploClique(g, 0, 0);
  EXPECT_FALSE(a->PnDados->isVisible());

  // An empty cell: a new visit of that seller on Thursday at the server's time.
  duploClique(g, 0, 5);
  ASSERT_TRUE(a->PnDados->isVisible());
  EXPECT_EQ(a->PnTitulo->text(), "  Inclusão de agenda");
  EXPECT_EQ(a->EdVendedor->text(), "JOAO SILVA");
  EXPECT_EQ(a->DbHoraInicio->text(), "12/03/2026 08:30");
  EXPECT_FALSE(a->BtExcluir->isEnabled());
  EXPECT_TRUE(a->EdCliente->hasFocus());
  QTest::keyClicks(a->EdCliente, "BAR DO ZE");
  // Without an observation the save is refused on its page.
  p_.roteiro.responde("SIM");
  p_.roteiro.responde("OK");
  clica(a->SigaDados);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA, não é possível gerar Agendamento sem descrever a Observação !!!");
  EXPECT_EQ(a->PgDados->currentWidget(), a->PgObservacao);
  QTest::keyClicks(a->EdObservacao, "APRESENTAR CATALOGO");
  // A value not written the Brazilian way is refused on its page and nothing is stored.
  a->PgDados->setCurrentWidget(a->PgObservacao);
  a->DbValor->setText("12.5O");
  p_.roteiro.responde("OK");
  clica(a->SigaDados);
  EXPECT_TRUE(p_.roteiro.textos().last().startsWith("ANA, o campo [Valor] "));
  EXPECT_TRUE(a->PnDados->isVisible());
  EXPECT_EQ(a->PgDados->currentWidget(), a->PgComplemento);
  EXPECT_EQ(p_.valor("select count(*) from agenda where recno<>50"), "0");
  a->DbValor->setText("1.250,50");
  p_.roteiro.responde("SIM");
  clica(a->SigaDados);
  EXPECT_FALSE(a->PnDados->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',fantasia,datainicio,left(vendagerada,3),quemmarcou,valor) from agenda "
                     "where recno<>50"),
            "BAR DO ZE|2026-03-12 08:30:00|AT-|ANA|1250.5000");
  EXPECT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(1, 5)->text(), "BAR DO ZE");  // rows by seller and first start

  // A prospect's visit opens for change with the prospect's name; confirming
  // needs the right to change.
  duploClique(g, 0, 4);
  ASSERT_TRUE(a->PnDados->isVisible());
  EXPECT_EQ(a->PnTitulo->text(), "  Alteração de Visita");
  EXPECT_EQ(a->EdClientePotencial->text(), "PADARIA SOL");
  EXPECT_TRUE(a->EdCliente->text().isEmpty());
  EXPECT_TRUE(a->BtExcluir->isEnabled());
  p_.roteiro.responde("OK");
  clica(a->BtConfirmado);
  EXPECT_EQ(p_.roteiro.textos().last(), "ANA você não tem direito a alterar Agendanento !!!");
  kvtest::DireitosDoLogado() << "agendavisitaalterar";
  clica(a->BtConfirmado);
  EXPECT_FALSE(a->PnDados->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',quemconfirmou,datahoraconfirmado) from agenda where recno=50"),
            "ANA|2026-03-10 08:30:00");

  // Esc closes the screen.
  teclaEm(g, Qt::Key_Escape, QStringLiteral("\x1b"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(agendaNaTela(), nullptr);
}

// The week shown is the one of the day typed, its year in two digits or its
// day's first place left blank; what is no date shows the current week.
TEST_F(MkAgendaTelaTest, SemanaDoDiaDigitadoComAnoCurto) {
  AbreAgendaVisita("JOAO SILVA");
  TAgendaVisita* a = agendaNaTela();
  ASSERT_NE(a, nullptr);
  const struct {
    int cursor;
    const char* digita;
    const char* quarta;  // the Wednesday of the week shown
  } casos[] = {
      {0, "170326", "Qua 18/03/2026"},
      {1, "10426", "Qua 01/04/2026"},
      {0, "24032026", "Qua 25/03/2026"},
      {0, "5", "Qua 11/03/2026"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digita);
    a->DataInicial->setFocus();
    a->DataInicial->clear();
    a->DataInicial->setCursorPosition(c.cursor);
    QTest::keyClicks(a->DataInicial, c.digita);
    clica(a->BtMontar);
    EXPECT_EQ(a->DbgAgenda->horizontalHeaderItem(4)->text(), c.quarta);
  }
}

// The current cell is yellow on black only while the grid holds the focus; the
// linked document is read-only on silver without the right to change it.
TEST_F(MkAgendaTelaTest, CelulaCorrenteSoComFocoEDocumentoSemDireito) {
  AbreAgendaVisita("JOAO SILVA");
  TAgendaVisita* a = agendaNaTela();
  ASSERT_NE(a, nullptr);
  QTableWidget* g = a->DbgAgenda;
  ASSERT_EQ(g->rowCount(), 1);
  // The colour that covers most of the cell (its text and frame aside).
  const auto corDaCelula = [g](int coluna) {
    const QRect r = g->visualRect(g->model()->index(0, coluna));
    const QImage imagem = g->viewport()->grab().toImage();
    QHash<QRgb, int> vezes;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) ++vezes[imagem.pixel(x, y)];
    QRgb maior = 0;
    for (auto i = vezes.cbegin(); i != vezes.cend(); ++i)
      if (i.value() > vezes.value(maior)) maior = i.key();
    return QColor::fromRgb(maior);
  };
  const QRect r = g->visualRect(g->model()->index(0, 4));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
  ASSERT_TRUE(g->hasFocus());
  const QColor corrente = corDaCelula(4);
  EXPECT_TRUE(corrente.red() > 240 && corrente.green() > 240 && corrente.blue() < 40) << corrente.name().toStdString();
  EXPECT_EQ(corDaCelula(5), QColor(255, 255, 213));
  a->DataInicial->setFocus();
  ASSERT_FALSE(g->hasFocus());
  EXPECT_EQ(corDaCelula(4), QColor(255, 255, 213));

  duploClique(g, 0, 4);
  ASSERT_TRUE(a->PnDados->isVisible());
  EXPECT_TRUE(a->DbDocumento->isReadOnly());
  EXPECT_EQ(a->DbDocumento->palette().color(QPalette::Base), QColor(192, 192, 192));
  clica(a->SaidaDados);
  kvtest::DireitosDoLogado() << "agendavisitaalteradoc";
  duploClique(g, 0, 4);
  EXPECT_FALSE(a->DbDocumento->isReadOnly());
  EXPECT_NE(a->DbDocumento->palette().color(QPalette::Base), QColor(192, 192, 192));
}

// The panel of a prospect's visit: its data in the customer group, a progress
// note added from the observation, the enlarged editor, the linked document and
// the lookup dropped on entering the customer.
// The visit's start and end typed by keys into their emptied boxes are read as
// the boxes show them: the day's first place left blank is that day; one with a
// blank inside the day, or no date, is refused naming it and the visit keeps what
// it had, where the start was stored as none and the end dropped, the visit left
// open.
TEST_F(MkAgendaTelaTest, InicioEFimDaVisitaLidosComoMostrados) {
  kvtest::DireitosDoLogado() << "agendavisitaalterar";
  const struct {
    const char* campo;
    int cursor;
    const char *digita, *mostra, *aviso, *gravado;
  } casos[] = {
      {"DbHoraInicio", 1, "5/03/20260900", " 5/03/2026 09:00", "", "2026-03-05 09:00:00|"},
      {"DbHoraInicio", 0, "5/03/20260900", "5 /03/2026 09:00", "ANA, data de início [5 /03/2026 09:00] inválida !!!",
       "2026-03-11 10:00:00|"},
      {"DbDataConclusao", 0, "310220261000", "31/02/2026 10:00", "ANA, data de fim [31/02/2026 10:00] inválida !!!",
       "2026-03-11 10:00:00|"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    p_.executa("update agenda set datainicio='2026-03-11 10:00:00',datafim=null where recno=50");
    AbreAgendaVisita("JOAO SILVA");
    TAgendaVisita* a = agendaNaTela();
    ASSERT_NE(a, nullptr);
    duploClique(a->DbgAgenda, 0, 4);
    ASSERT_TRUE(a->PnDados->isVisible());
    auto* e = a->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
    kvtest::digitaDataNoCampo(e, c.cursor, QString::fromLatin1(c.digita));
    ASSERT_EQ(e->displayText(), QString::fromLatin1(c.mostra));
    p_.roteiro.limpa();
    clica(a->SigaDados);
    EXPECT_EQ(p_.roteiro.textos().join(u'|'), QString::fromUtf8(c.aviso));
    EXPECT_EQ(a->PnDados->isVisible(), *c.aviso != 0);
    EXPECT_EQ(p_.valor("select concat(ifnull(datainicio,'NULL'),'|',ifnull(datafim,'')) from agenda where recno=50"),
              QString::fromLatin1(c.gravado));
    a->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(MkAgendaTelaTest, PainelDadosNotasEDocumento) {
  p_.executa("update clipot set apelido='DONA SOL',fonecomercial='7144440000',bairro='BARRA' where fantasia='PADARIA SOL'");
  p_.executa("update agenda set valor=1250.5,quemmarcou='ANA',datahoramarcou='2026-03-09 16:10:00' where recno=50");
  kvtest::DireitosDoLogado() << "agendavisitaalterar";
  QStringList abertos;
  DefineDocumentosAgenda([&](const QString& n) { abertos << "organizador " + n; },
                         [&](QWidget* w) { abertos << "movimento " + w->objectName(); });
  AbreAgendaVisita("JOAO SILVA");
  TAgendaVisita* a = agendaNaTela();
  ASSERT_NE(a, nullptr);
  duploClique(a->DbgAgenda, 0, 4);
  ASSERT_TRUE(a->PnDados->isVisible());
  EXPECT_EQ(a->CliApelido->text(), "DONA SOL");
  EXPECT_EQ(a->CliFoneComercial->text(), "7144440000");
  EXPECT_EQ(a->CliBairro->text(), "BARRA");
  EXPECT_TRUE(a->CliBairro->isReadOnly());
  // The stored start, value and booking as they are, not as their text reads.
  EXPECT_EQ(a->DbHoraInicio->text(), "11/03/2026 10:00");
  EXPECT_EQ(a->DbValor->text(), "1250,50");
  EXPECT_EQ(a->Marcou->text(), "09/03 16:10 ANA");
  // The panel lies over the grid, whole inside the window.
  EXPECT_TRUE(a->rect().contains(a->PnDados->geometry())) << a->PnDados->geometry().width();

  // Enter in a filled observation opens the note panel; Esc there closes it alone.
  a->PgDados->setCurrentWidget(a->PgObservacao);
  teclaEm(a->EdObservacao, Qt::Key_Return, "\r");
  ASSERT_TRUE(a->PnAndamento->isVisible());
  EXPECT_EQ(a->PnTituloObs->text(), "Observação");
  EXPECT_EQ(a->EdObservacao->toPlainText(), "LEVAR AMOSTRAS");
  teclaEm(a->DadosObservacao, Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(a->PnAndamento->isVisible());
  EXPECT_EQ(agendaNaTela(), a);
  EXPECT_TRUE(a->PnDados->isVisible());
  teclaEm(a->EdObservacao, Qt::Key_Return, "\r");
  QTest::keyClicks(a->DadosObservacao, "PEDIU DESCONTO");
  clica(a->SigaAndamento);
  EXPECT_FALSE(a->PnAndamento->isVisible());
  EXPECT_EQ(a->EdObservacao->toPlainText(), "LEVAR AMOSTRAS\nPEDIU DESCONTO");
  EXPECT_EQ(a->Status0->text(), "Alteração");

  // The enlarged editor gives its text back to the panel.
  p_.roteiro.janela({kv::teste::comoJanela<TVisualizar>([](TVisualizar* v) {
                       EXPECT_EQ(v->Caption(), "Observações do agendamento");
                       EXPECT_EQ(v->MemoView->toPlainText(), "LEVAR AMOSTRAS\nPEDIU DESCONTO");
                       v->MemoView->setPlainText("LEVAR AMOSTRAS E TABELA");
                     }),
                     kv::teste::pressiona("BtSalvar"), kv::teste::tecla(Qt::Key_Escape)});
  clica(a->ImVerObs);
  EXPECT_EQ(a->EdObservacao->toPlainText(), "LEVAR AMOSTRAS E TABELA");

  // The linked document: a ticket opens the organizer, anything else the movements.
  a->PgDados->setCurrentWidget(a->PgComplemento);
  a->DbDocumento->setText("AT-00000007");
  clica(a->DocumentoAssociado);
  a->DbDocumento->setText("VN-000123");
  clica(a->DocumentoAssociado);
  a->DbDocumento->clear();
  clica(a->DocumentoAssociado);
  EXPECT_EQ(abertos, (QStringList{"organizador AT-00000007", "movimento AgendaVisita"}));
  DefineDocumentosAgenda({}, {});

  // Saved, the note reaches the visit; the status bar says so.
  clica(a->SigaDados);
  EXPECT_FALSE(a->PnDados->isVisible());
  EXPECT_EQ(p_.valor("select concat_ws('|',observacao,datainicio,valor) from agenda where recno=50"),
            "LEVAR AMOSTRAS E TABELA|2026-03-11 10:00:00|1250.5000");
  EXPECT_EQ(a->Status0->text(), "Gravado");

  // A new visit: an empty observation takes Enter as a line break, and entering
  // the customer drops the list of the customers under it.
  a->activateWindow();
  QCoreApplication::processEvents();
  duploClique(a->DbgAgenda, 0, 6);
  ASSERT_TRUE(a->PnDados->isVisible());
  EXPECT_TRUE(a->CliApelido->text().isEmpty());
  QCoreApplication::processEvents();
  ASSERT_NE(F3ComboSql, nullptr);
  EXPECT_TRUE(F3ComboSql->isVisible());
  EXPECT_EQ(F3ComboSql->Query.RecordCount(), 1);
  // The name chosen goes to the field; the prospect's field, with a customer
  // chosen, passes on to the seller, whose list drops in turn.
  QTest::keyClicks(F3ComboSql->EditF2, "BA");
  QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(a->EdCliente->text(), "BAR DO ZE");
  EXPECT_EQ(a->CliFoneComercial->text(), "7133330000");
  ASSERT_NE(F3ComboSql, nullptr);
  EXPECT_TRUE(F3ComboSql->isVisible());
  EXPECT_EQ(F3ComboSql->Query.RecordCount(), 2);  // the sellers
  F3ComboSql->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  a->PgDados->setCurrentWidget(a->PgObservacao);
  teclaEm(a->EdObservacao, Qt::Key_Return, "\r");
  EXPECT_FALSE(a->PnAndamento->isVisible());
  EXPECT_EQ(a->EdObservacao->toPlainText(), "\n");
}

// The listing of a seller's open visits and the filter panel, from the toolbar.
TEST_F(MkAgendaTelaTest, ListagemEFiltro) {
  p_.executa("insert into agenda (vendedor,fantasia,datainicio,datafim,observacao,vendagerada) values "
             "('JOAO SILVA','BAR DO ZE','2026-03-12 10:00:00','2026-03-12 11:00:00','FEITA','')");
  QStringList impresso;
  DefineListagemAgenda([&](const ListagemAgenda& l) {
    impresso << l.TituloPrincipal + "|" + l.TituloTerciario + "|" + l.Colunas.value(1).Titulo;
    TDataSet* t = l.Totais->DataSet();
    for (t->First(); !t->Eof(); t->Next()) {
      impresso << t->FieldByName("Vendedor")->AsString() + "|" + t->FieldByName("Qtde")->AsString();
      TDataSet* v = l.Visitas->DataSet();
      for (v->First(); !v->Eof(); v->Next())
        impresso << v->FieldByName("Cliente")->AsString() + "|" + v->FieldByName("Endereco")->AsString();
    }
  });
  AbreAgendaVisita("JOAO SILVA");
  TAgendaVisita* a = agendaNaTela();
  ASSERT_NE(a, nullptr);
  clica(a->BtImprimir);
  ASSERT_TRUE(a->PnImprimir->isVisible());
  EXPECT_TRUE(a->CbVendedorImpressao->hasFocus());
  EXPECT_EQ(a->CbVendedorImpressao->currentText(), "JOAO SILVA");
  EXPECT_EQ(a->DataInicioImp->text(), "01/03/2026 00:00");
  EXPECT_EQ(a->DataFimImp->text(), "10/03/2026 23:59");
  // Without a seller the listing is refused and the panel stays.
  a->CbVendedorImpressao->setCurrentIndex(-1);
  p_.roteiro.responde("OK");
  clica(a->SigaImprimir);
  EXPECT_EQ(p_.roteiro.textos().last(), "ANA, é necessário definir o nome do Vendedor !!!");
  EXPECT_TRUE(a->PnImprimir->isVisible());
  EXPECT_TRUE(impresso.isEmpty());
  a->CbVendedorImpressao->setCurrentIndex(a->CbVendedorImpressao->findText("JOAO SILVA"));
  a->DataFimImp->setText("31/03/2026 23:59");
  a->CbTipoListagem->setCurrentRow(1);
  clica(a->SigaImprimir);
  EXPECT_FALSE(a->PnImprimir->isVisible());
  // The concluded visit is left out; the second layout shows the document.
  EXPECT_EQ(impresso, (QStringList{"Clientes Agendados|Todo o Arquivo|Atendimento", "JOAO SILVA|1", "PADARIA SOL|"}));
  DefineListagemAgenda({});

  // The filter panel: Enter runs through the first three fields and back.
  clica(a->BtFiltro);
  ASSERT_TRUE(a->PnFiltro->isVisible());
  EXPECT_TRUE(a->FtNomeCliente->hasFocus());
  QTest::keyClicks(a->FtNomeCliente, "bar");
  EXPECT_EQ(a->FtNomeCliente->text(), "BAR");
  teclaEm(a->FtNomeCliente, Qt::Key_Return, "\r");
  EXPECT_TRUE(a->FtVendedor->hasFocus());
  teclaEm(a->FtVendedor, Qt::Key_Return, "\r");
  EXPECT_TRUE(a->FtSituacao->hasFocus());
  teclaEm(a->FtSituacao, Qt::Key_Return, "\r");
  EXPECT_TRUE(a->FtNomeCliente->hasFocus());
  a->CkSemVendedor->setChecked(true);
  clica(a->LimparCampos);
  EXPECT_TRUE(a->FtNomeCliente->text().isEmpty());
  EXPECT_FALSE(a->CkSemVendedor->isChecked());
  // Its Esc leaves "Siga" disabled for good.
  clica(a->SaidaFiltrar);
  EXPECT_FALSE(a->PnFiltro->isVisible());
  clica(a->BtFiltro);
  EXPECT_TRUE(a->PnFiltro->isVisible());
  EXPECT_FALSE(a->SigaFiltro->isEnabled());
  // Esc in one of its fields closes the panel, not the screen.
  teclaEm(a->FtBairro, Qt::Key_Escape, "\x1b");
  EXPECT_FALSE(a->PnFiltro->isVisible());
  EXPECT_EQ(agendaNaTela(), a);
}

// The listing's period typed with a two-digit year lists from that day; a blank
// left inside the day ("5_/03/2026") is refused naming the field, where it was
// read as the 5th.
TEST_F(MkAgendaTelaTest, PeriodoDaListagemLidoComoDigitado) {
  QStringList impresso;
  DefineListagemAgenda([&](const ListagemAgenda& l) {
    TDataSet* v = l.Visitas->DataSet();
    for (v->First(); !v->Eof(); v->Next()) impresso << v->FieldByName("Cliente")->AsString();
  });
  AbreAgendaVisita("JOAO SILVA");
  TAgendaVisita* a = agendaNaTela();
  ASSERT_NE(a, nullptr);
  clica(a->BtImprimir);
  ASSERT_TRUE(a->PnImprimir->isVisible());
  const auto digitaInicio = [&](const QString& Dia, const QString& Resto) {
    a->DataInicioImp->setFocus();
    a->DataInicioImp->clear();
    a->DataInicioImp->setCursorPosition(0);
    QTest::keyClicks(a->DataInicioImp, Dia);
    a->DataInicioImp->setCursorPosition(3);
    QTest::keyClicks(a->DataInicioImp, Resto);
  };
  a->DataFimImp->setText("31/03/2026 23:59");
  p_.roteiro.responde("OK");
  digitaInicio("5", "032026");
  EXPECT_EQ(a->DataInicioImp->displayText(), "5 /03/2026   :  ");
  clica(a->SigaImprimir);
  EXPECT_TRUE(p_.roteiro.textos().value(0).startsWith("ANA, data de início [5 /03/2026"))
      << p_.roteiro.textos().join('|').toStdString();
  EXPECT_TRUE(a->PnImprimir->isVisible());
  EXPECT_TRUE(impresso.isEmpty());
  digitaInicio("11", "0326");
  EXPECT_EQ(a->DataInicioImp->displayText(), "11/03/26     :  ");
  clica(a->SigaImprimir);
  EXPECT_FALSE(a->PnImprimir->isVisible()) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_EQ(impresso, QStringList{"PADARIA SOL"});  // its visit of 11/03, from that day's midnight
  DefineListagemAgenda({});
}

TEST_F(MkAgendaTelaTest, ClientePotencialStandByConverteEMarcaVisita) {
  kvtest::DireitosDoLogado() << "clientepotencialincluir" << "clientepotencialalterar" << "clientepotencialexcluir" << "cliveroutrovendedor";
  Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
  Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  AbreClientePotencial();
  TClientePotencial* c = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (auto* x = qobject_cast<TClientePotencial*>(f); x && x->isVisible()) c = x;
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->BtAgendaVisita->isEnabled());  // without "agendavisitaver"
  ASSERT_TRUE(c->CliPot.Locate("fantasia", "MERCADO LUA"));
  p_.roteiro.responde("SIM");
  clica(c->BtStandBy);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA, Deseja Converter o Cliente Potencial em Cliente Stand-By ?");
  EXPECT_EQ(p_.valor("select count(*) from clistdby where fantasia='MERCADO LUA'"), "1");
  EXPECT_EQ(p_.valor("select count(*) from clipot where fantasia='MERCADO LUA'"), "0");

  ASSERT_TRUE(c->CliPot.Locate("fantasia", "PADARIA SOL"));
  p_.roteiro.responde("SIM");
  p_.roteiro.responde("SIM");
  clica(c->BtConverter);
  EXPECT_EQ(p_.roteiro.textos().mid(1), (QStringList{"ANA, deseja converter o cliente potencial em cliente definitivo ?",
                                                     "ANA, deseja marcar visita ?"}));
  EXPECT_EQ(p_.valor("select count(*) from cliente where fantasia='PADARIA SOL'"), "1");
  EXPECT_EQ(p_.valor("select count(*) from clipot"), "0");
  TAgendaVisita* a = agendaNaTela();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->CbVendedor->currentText(), "JOAO SILVA");
}

TEST_F(MkAgendaTelaTest, ClientePotencialImportaEProspecta) {
  kvtest::DireitosDoLogado() << "cliveroutrovendedor";
  Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
  Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
  p_.executa("delete from atividad");
  p_.executa("insert into atividad (atividade) values ('MERCADO')");
  p_.executa("insert into icatividade (nomeatividade,tipoatividade,prazo,responsavel) values "
             "('LIGAR','Automática Calimo',2,'ANA')");
  QTemporaryDir pasta;
  const QString nome = pasta.filePath("prospects.txt");
  {
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CASA NOVA;7133331234\r\n\r\nLOJA VELHA;7133335678\r\n");
  }
  AbreClientePotencial();
  TClientePotencial* c = nullptr;
  for (TForm* f : Screen->ListaForms())
    if (auto* x = qobject_cast<TClientePotencial*>(f); x && x->isVisible()) c = x;
  ASSERT_NE(c, nullptr);

  clica(c->BtImportar);
  ASSERT_TRUE(c->PnImportar->isVisible());
  p_.roteiro.responde("OK");
  clica(c->SigaTxt);
  EXPECT_EQ(p_.roteiro.textos().value(0),
            "ANA nome do arquivo não pode ficar em branco, click na pasta e escolha o arquivo !!!");
  p_.roteiro.respondeDialogo(nome);
  clica(c->LbCodigoIpi);
  EXPECT_EQ(c->EdArquivo->text(), nome);
  c->CbAtividade->setFocus();
  QTest::keyClicks(c->CbAtividade, "MERC");
  c->CbVendedor->setFocus();
  QTest::keyClicks(c->CbVendedor, "JOAO");
  clica(c->SigaTxt);
  EXPECT_EQ(c->EdProgressoImportar->text(), "2 - concluído");
  EXPECT_EQ(p_.linhas("select concat_ws('|',fantasia,fonecomercial,atividade,vendedor) from clipot where "
                      "atividade='MERCADO' order by fantasia"),
            (QStringList{"CASA NOVA|7133331234|MERCADO|JOAO SILVA", "LOJA VELHA|7133335678|MERCADO|JOAO SILVA"}));
  // A line whose name or phone the register cannot hold is stored cut, and the
  // user is told which line lost what.
  {
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("CASA ESTREITA;7133330000\r\n" + QByteArray(65, 'L') + ";7133339999\r\n");
  }
  p_.roteiro.responde("OK");
  clica(c->SigaTxt);
  EXPECT_EQ(c->EdProgressoImportar->text(), "2 - concluído");
  EXPECT_EQ(p_.roteiro.textos().value(p_.roteiro.textos().size() - 1),
            "ANA, o texto destas linhas não coube no cadastro e foi cortado:\r\n"
            "linha 2: nome de 65 caracteres guardado com os primeiros 60");
  EXPECT_EQ(p_.valor("select count(*) from clipot where atividade='MERCADO' and fantasia='" + QString(60, 'L') + "'"),
            "1");
  p_.executa("delete from clipot where fantasia='CASA ESTREITA' or fantasia like 'LLLL%'");
  // A file past the ceiling (a video picked by mistake) is refused by its size
  // before it is read, and nothing of it is stored.
  ASSERT_TRUE(QFile(nome).resize(kv::kLimiteArquivoTexto + 1));
  p_.roteiro.responde("OK");
  clica(c->SigaTxt);
  EXPECT_EQ(p_.roteiro.textos().value(p_.roteiro.textos().size() - 1),
            "ANA, nada foi importado: o arquivo [" + nome + "] tem 64,1 MB, acima do limite de 64 MB");
  EXPECT_EQ(p_.valor("select count(*) from clipot where atividade='MERCADO'"), "2");
  clica(c->SaidaTxt);
  EXPECT_FALSE(c->PnImportar->isVisible());

  // A ticket of the activity for every prospect, due in two days at 17:00.
  clica(c->BtOrvanta);
  ASSERT_TRUE(c->PnProspectar->isVisible());
  QTest::keyClicks(c->CbAtividadeProspectar, "LIG");
  p_.roteiro.responde("SIM");
  clica(c->SigaProspectar);
  EXPECT_FALSE(c->PnProspectar->isVisible());
  EXPECT_EQ(p_.valor("select count(*) from atendcli where resumoproblema='LIGAR' and "
                     "prazoconclusao='2026-03-12 17:00:00'"),
            "4");
}

}  // namespace
