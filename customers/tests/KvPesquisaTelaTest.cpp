// The satisfaction surveys screen driven as a clerk would: opened modally and
// left by its button, a survey generated over one day of sales and
// service orders, the documents of the number with a sale and a service order
// of one recno kept apart, an answer refused and then recorded, and the lock of
// an answered document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "common/gui/F3Sql.h"
#include "customers/gui/KvPesquisa.h"
#include "platform/KvBancoCampo.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvJanelasProgramaTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using kvtest::clica;
using kvtest::teclaEm;
using namespace kv::teste;

namespace {

class KvPesquisaTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"pesquisa", "pesquisaper", "pesquisaperdet", "venda", "os", "cliente"})
      p_.executa(QString("delete from ") + t);
    p_.executa("insert into pesquisaper (recno,nomepesquisa,tipo) values (1,'Entrega','sim ou não')");
    p_.executa("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Chegou no prazo?'),(1,'Montagem ok?')");
    p_.executa("insert into cliente (recno,id_cliente,fantasia) values (30,12,'ANA'),(31,0,'BETO')");
    p_.executa("insert into venda (recno,tipo,cliente,numero,data) values (5,'1','ANA','VN-5','2026-12-10'),"
               "(8,'1','ANA','VN-8','2026-12-11')");
    p_.executa("insert into os (recno,tipo,cliente,numero,data) values (5,'0','BETO','OS-5','2026-12-10')");
  }
  void TearDown() override {
    if (f_) f_->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  TFrmKvPesquisa* abre() {
    f_ = new TFrmKvPesquisa();
    f_->Show();
    QCoreApplication::processEvents();
    return f_;
  }
  void gera(TFrmKvPesquisa* f, const QString& Modelo, bool Venda, bool Os) {
    clica(f->BtIncluir);
    f->EdModeloPesquisa->setCurrentText(Modelo);
    f->CkVenda->setChecked(Venda);
    f->CkOs->setChecked(Os);
    f->EdInicioVenda->setText("10/12/2026");
    f->EdFimVenda->setText("10/12/2026");
    p_.roteiro.responde("OK");
    clica(f->BtGerarPesquisa);
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  QPointer<TFrmKvPesquisa> f_;
};

// The survey opens modally with the main and the assistant's windows minimised;
// leaving it maximises the main window and restores the assistant's.
TEST_F(KvPesquisaTelaTest, AbertoModalESaiPeloBotao) {
  bool viu = false;
  TForm menu(nullptr, QStringLiteral("MenuPrincipal"));
  TForm assistente(nullptr, QStringLiteral("QuastroUsuario"));
  kvtest::JanelasDoProgramaTeste janelas(&menu, &assistente);
  menu.Show();
  assistente.Show();
  p_.roteiro.janela({comoJanela<TFrmKvPesquisa>([&](TFrmKvPesquisa* f) {
                       viu = true;
                       EXPECT_TRUE(menu.isMinimized());
                       EXPECT_TRUE(assistente.isMinimized());
                       EXPECT_TRUE(f->isModal());
                       EXPECT_EQ(f->Caption(), " Pesquisa de satisfação ");
                       EXPECT_FALSE(f->BtExcluir->isEnabled());
                       EXPECT_FALSE(f->BtFiltro->isEnabled());
                     }),
                     pressiona("BtSaida")});
  AbrePesquisaSatisfacao();
  EXPECT_TRUE(viu);
  EXPECT_TRUE(p_.roteiro.tomaFalhas().isEmpty());
  EXPECT_TRUE(menu.isMaximized());
  EXPECT_FALSE(assistente.isMinimized());
}

TEST_F(KvPesquisaTelaTest, GeradaRespondidaETravada) {
  TFrmKvPesquisa* f = abre();
  // Nothing ticked: nothing created, the message says so.
  gera(f, "Entrega", false, false);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA não foram encontrados registros com as opções escolhidas !!!");
  EXPECT_EQ(p_.valor("select count(*) from pesquisa"), "0");
  // Sales and service orders of one day.
  gera(f, "Entrega", true, true);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA pesquisa criada com sucesso !!!");
  EXPECT_FALSE(f->PnInclusao->isVisible());
  ASSERT_EQ(f->PesquisaGrupo.RecordCount(), 1);
  ASSERT_EQ(f->Pesquisa.RecordCount(), 2);  // VN-5 and OS-5, both recno 5
  ASSERT_TRUE(f->Pesquisa.Locate("documento", "VN-5"));
  EXPECT_EQ(f->LbDocumento->text(), "Documento..: VN-5");
  EXPECT_EQ(f->LbCliente->text(), "Cliente.....: ANA");
  EXPECT_EQ(f->Perguntas.RecordCount(), 2);  // its own questions only
  EXPECT_EQ(f->LbResposta->text(), " Responda (S ou N) ");
  EXPECT_TRUE(f->BtPesquisaConcluir->isEnabled());

  // "X" is refused and writes nothing; "s" is recorded as "S" with the remark.
  f->EdResposta->clear();
  teclaEm(f->EdResposta, Qt::Key_X, "x");
  p_.roteiro.responde("OK");
  clica(f->BtPesquisaConcluir);
  EXPECT_EQ(p_.roteiro.textos().value(2), "ANA resposta não pode ficar em branco !!!");
  EXPECT_EQ(f->focusWidget(), f->EdResposta);
  EXPECT_EQ(p_.valor("select count(*) from pesquisa where resposta is not null and resposta<>''"), "0");
  f->EdResposta->clear();
  teclaEm(f->EdResposta, Qt::Key_S, "s");
  f->DbObs->setPlainText("cliente d'agua satisfeito");
  const QString primeira = f->Perguntas.FieldByName("recno")->AsString();
  clica(f->BtPesquisaConcluir);
  EXPECT_EQ(p_.valor("select concat(resposta,'|',observacao,'|',dataconclusao is not null) from pesquisa where recno=" +
                     primeira),
            "S|cliente d'agua satisfeito|1");
  EXPECT_EQ(p_.valor("select count(*) from pesquisa where resposta is not null and resposta<>''"), "1");

  // Shown again, the document whose row carries a date is read-only.
  f->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  p_.executa("update pesquisa set dataconclusao='2026-12-17' where documento='VN-5'");
  f = abre();
  ASSERT_TRUE(f->Pesquisa.Locate("documento", "VN-5"));
  EXPECT_FALSE(f->BtPesquisaConcluir->isEnabled());
  EXPECT_TRUE(f->EdResposta->isReadOnly());
  ASSERT_TRUE(f->Pesquisa.Locate("documento", "OS-5"));
  EXPECT_TRUE(f->BtPesquisaConcluir->isEnabled());
}

// An answer typed and left by moving to another question stays in that
// question's row as typed, with no date and no answering user, and the list
// shows it; the question is then concluded from what it holds. One another
// workstation answered since the list was read keeps that answer: the typed
// one is refused with a message.
TEST_F(KvPesquisaTelaTest, RespostaDeixadaAoMudarDePerguntaFicaComoDigitada) {
  kvtest::DuasEstacoes e(p_.amb);
  TFrmKvPesquisa* f = abre();
  gera(f, "Entrega", true, false);
  p_.roteiro.limpa();
  ASSERT_TRUE(f->Pesquisa.Locate("documento", "VN-5"));
  ASSERT_EQ(f->Perguntas.RecordCount(), 2);
  const QString q1 = f->Perguntas.FieldByName("recno")->AsString();
  f->EdResposta->clear();
  teclaEm(f->EdResposta, Qt::Key_X, "x");
  teclaEm(f->DbgPerguntas, Qt::Key_Down);
  const QString q2 = f->Perguntas.FieldByName("recno")->AsString();
  ASSERT_NE(q1, q2);
  EXPECT_EQ(p_.valor("select concat(resposta,'|',dataconclusao is null,'|',ifnull(id_executor,0)) from pesquisa "
                     "where recno=" + q1),
            "X|1|0");
  EXPECT_EQ(f->EdResposta->text(), "");  // the question moved to shows its own
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());
  teclaEm(f->DbgPerguntas, Qt::Key_Up);
  EXPECT_EQ(f->EdResposta->text(), "X");
  // Concluded from what it holds now: no refusal.
  f->EdResposta->clear();
  teclaEm(f->EdResposta, Qt::Key_S, "s");
  clica(f->BtPesquisaConcluir);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('/').toStdString();
  EXPECT_EQ(p_.valor("select concat(resposta,'|',dataconclusao is not null) from pesquisa where recno=" + q1), "S|1");

  // The second question is answered at the other workstation after this list
  // read it.
  teclaEm(f->DbgPerguntas, Qt::Key_Down);
  ASSERT_EQ(f->Perguntas.FieldByName("recno")->AsString(), q2);
  e.B.executa("update pesquisa set resposta='S',dataconclusao='2026-12-18',id_executor=9 where recno=" + q2);
  teclaEm(f->EdResposta, Qt::Key_N, "n");
  p_.roteiro.responde("OK");
  teclaEm(f->DbgPerguntas, Qt::Key_Up);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA esta pergunta foi respondida em outra estação (resposta [S]): nada foi gravado !!!"});
  EXPECT_EQ(p_.valor("select concat(resposta,'|',id_executor) from pesquisa where recno=" + q2), "S|9");
  teclaEm(f->DbgPerguntas, Qt::Key_Down);
  EXPECT_EQ(f->EdResposta->text(), "S");
}

// The remark memo belongs to the document: kept across its questions, and
// left by moving to another document it is stored in the document's row as
// typed, with no date; one another workstation changed since the list was read
// keeps its remark and the typed one is refused with a message.
TEST_F(KvPesquisaTelaTest, ObservacaoDeixadaAoMudarDeDocumentoFicaComoDigitada) {
  kvtest::DuasEstacoes e(p_.amb);
  TFrmKvPesquisa* f = abre();
  gera(f, "Entrega", true, true);
  p_.roteiro.limpa();
  ASSERT_EQ(f->Pesquisa.RecNo(), 1);
  const QString doc1 = f->Pesquisa.FieldByName("recno")->AsString();
  f->DbObs->setFocus();
  QTest::keyClicks(f->DbObs, "ligar depois");
  teclaEm(f->DbgPerguntas, Qt::Key_Down);
  EXPECT_EQ(f->DbObs->toPlainText(), "ligar depois");
  EXPECT_EQ(p_.valor("select count(*) from pesquisa where observacao<>''"), "0");
  teclaEm(f->DbgPesquisa, Qt::Key_Down);
  const QString doc2 = f->Pesquisa.FieldByName("recno")->AsString();
  ASSERT_NE(doc1, doc2);
  EXPECT_EQ(p_.linhas("select concat(recno,'|',observacao,'|',dataconclusao is null) from pesquisa where observacao<>''"),
            QStringList{doc1 + "|ligar depois|1"});
  EXPECT_EQ(f->DbObs->toPlainText(), "");
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());
  teclaEm(f->DbgPesquisa, Qt::Key_Up);
  EXPECT_EQ(f->DbObs->toPlainText(), "ligar depois");

  // 12 writes a remark on the second document after this list read it.
  e.B.executa("update pesquisa set observacao='cliente viajou' where recno=" + doc2);
  teclaEm(f->DbgPesquisa, Qt::Key_Down);
  f->DbObs->setFocus();
  QTest::keyClicks(f->DbObs, "sem resposta");
  p_.roteiro.responde("OK");
  teclaEm(f->DbgPesquisa, Qt::Key_Up);
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"ANA a observação desta pesquisa foi alterada em outra estação: nada foi gravado !!!"});
  EXPECT_EQ(p_.valor("select observacao from pesquisa where recno=" + doc2), "cliente viajou");
}

// The document's own row answered with the remark typed so far: the remark
// typed on after it and left by moving to another document is stored, with no
// message, where the answer's write of the remark was taken for another
// workstation's and the rest typed was refused and lost.
TEST_F(KvPesquisaTelaTest, ObservacaoDigitadaDepoisDeResponderODocumentoEGravada) {
  TFrmKvPesquisa* f = abre();
  gera(f, "Entrega", true, true);
  p_.roteiro.limpa();
  ASSERT_EQ(f->Pesquisa.RecNo(), 1);
  const QString doc1 = f->Pesquisa.FieldByName("recno")->AsString();
  ASSERT_EQ(f->Perguntas.FieldByName("recno")->AsString(), doc1);
  f->DbObs->setFocus();
  QTest::keyClicks(f->DbObs, "ligar");
  f->EdResposta->clear();
  teclaEm(f->EdResposta, Qt::Key_S, "s");
  clica(f->BtPesquisaConcluir);
  ASSERT_EQ(p_.valor("select observacao from pesquisa where recno=" + doc1), "ligar");
  f->DbObs->setFocus();
  f->DbObs->moveCursor(QTextCursor::End);
  QTest::keyClicks(f->DbObs, " depois");
  teclaEm(f->DbgPesquisa, Qt::Key_Down);
  ASSERT_NE(f->Pesquisa.FieldByName("recno")->AsString(), doc1);
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p_.valor("select concat(resposta,'|',observacao) from pesquisa where recno=" + doc1), "S|ligar depois");
  teclaEm(f->DbgPesquisa, Qt::Key_Up);
  EXPECT_EQ(f->DbObs->toPlainText(), "ligar depois");
}

// A remark stored with the line breaks another program writes ("\r\n",
// "\n\r") comes back from the memo with its own: the document left with it
// untouched writes nothing and says nothing, where the memo's form of it was
// taken for a typed remark: written over the stored one, or refused as changed
// at another workstation when 12 had written one meanwhile.
TEST_F(KvPesquisaTelaTest, ObservacaoDeixadaComoMostradaNaoEGravada) {
  kvtest::DuasEstacoes e(p_.amb);
  gera(abre(), "Entrega", true, true);
  for (const bool outraEstacao : {false, true})
    for (const char* quebra : {"char(13,10)", "char(10,13)"}) {
      SCOPED_TRACE(std::string(quebra) + (outraEstacao ? " com a 12" : ""));
      p_.executa(QStringLiteral("update pesquisa set observacao=concat('portão azul',%1,'casa 3')")
                     .arg(QLatin1String(quebra)));
      f_->Close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      TFrmKvPesquisa* f = abre();
      p_.roteiro.limpa();
      ASSERT_EQ(f->Pesquisa.RecNo(), 1);
      const QString doc1 = f->Pesquisa.FieldByName("recno")->AsString();
      ASSERT_TRUE(f->DbObs->toPlainText().endsWith("casa 3"));
      if (outraEstacao) e.B.executa("update pesquisa set observacao='cliente viajou' where recno=" + doc1);
      const QString guardada = p_.valor("select hex(observacao) from pesquisa where recno=" + doc1);
      teclaEm(f->DbgPesquisa, Qt::Key_Down);
      ASSERT_NE(f->Pesquisa.FieldByName("recno")->AsString(), doc1);
      EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join(u'\n').toStdString();
      EXPECT_EQ(p_.valor("select hex(observacao) from pesquisa where recno=" + doc1), guardada);
    }
}

TEST_F(KvPesquisaTelaTest, ModeloEmBrancoRecusadoEGraficosAvisa) {
  TFrmKvPesquisa* f = abre();
  gera(f, "", true, false);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA modelo da pesquisa não pode ficar em branco !!!");
  EXPECT_TRUE(f->PnInclusao->isVisible());
  EXPECT_EQ(f->focusWidget(), f->EdModeloPesquisa);
  p_.roteiro.responde("OK");
  clica(f->BtGrafico);
  EXPECT_EQ(p_.roteiro.textos().value(1), "ANA em desenvolvimento !!!");
}

// A period date that is no date gets the shared date check's refusal, naming the
// field, with the focus on it; nothing is generated.
TEST_F(KvPesquisaTelaTest, DataDoPeriodoQueNaoEDataRecusada) {
  TFrmKvPesquisa* f = abre();
  clica(f->BtIncluir);
  f->EdModeloPesquisa->setCurrentText("Entrega");
  f->CkVenda->setChecked(true);
  f->EdInicioVenda->setText("31/02/2026");
  f->EdFimVenda->setText("10/12/2026");
  p_.roteiro.responde("OK");
  clica(f->BtGerarPesquisa);
  EXPECT_EQ(p_.roteiro.textos().value(0), "ANA a data inicial está Incorreta, por favor Verifique.");
  EXPECT_EQ(f->focusWidget(), f->EdInicioVenda);
  EXPECT_EQ(p_.valor("select count(*) from pesquisa"), "0");
  // A year of two digits, which the date check takes as 20yy, is that date.
  for (QLineEdit* e : {f->EdInicioVenda, f->EdFimVenda}) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, e == f->EdInicioVenda ? "101226" : "111226");
  }
  ASSERT_EQ(f->EdFimVenda->text(), "11/12/26");
  p_.roteiro.limpa();
  p_.roteiro.responde("OK");
  clica(f->BtGerarPesquisa);
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA pesquisa criada com sucesso !!!"});
  EXPECT_EQ(p_.valor("select group_concat(distinct documento order by documento) from pesquisa"), "VN-5,VN-8");
}

// The period's dates are read as their boxes show them: a blank inside the day
// ("1 /12/2026", "/" typed after one digit) is refused naming the field, where
// it was the 1st; the day's first place left blank (" 5/12/2026") is the 5th.
TEST_F(KvPesquisaTelaTest, DataDoPeriodoLidaComoMostrada) {
  TFrmKvPesquisa* f = abre();
  clica(f->BtIncluir);
  f->EdModeloPesquisa->setCurrentText("Entrega");
  f->CkVenda->setChecked(true);
  const auto digitaData = [](QLineEdit* e, int cursor, const char* digitos) {
    e->setFocus();
    e->clear();
    e->setCursorPosition(cursor);
    QTest::keyClicks(e, digitos);
  };
  const struct {
    int cursorInicio;
    const char* inicio;
    const char* fim;
    const char* mostra;   // the start box as shown
    const char* mensagem;
    const char* foco;
  } casos[] = {
      {0, "1/122026", "11122026", "1_/12/2026", "ANA a data inicial está Incorreta, por favor Verifique.", "EdInicioVenda"},
      {0, "01122026", "1/122026", "01/12/2026", "ANA a data final está Incorreta, por favor Verifique.", "EdFimVenda"},
      {1, "5122026", "11122026", " 5/12/2026", "ANA pesquisa criada com sucesso !!!", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mostra);
    digitaData(f->EdInicioVenda, c.cursorInicio, c.inicio);
    digitaData(f->EdFimVenda, 0, c.fim);
    EXPECT_EQ(f->EdInicioVenda->displayText().replace(u'_', u' '), QString::fromLatin1(c.mostra).replace(u'_', u' '));
    p_.roteiro.limpa();
    p_.roteiro.responde("OK");
    clica(f->BtGerarPesquisa);
    EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(c.mensagem)});
    if (c.foco) {
      EXPECT_EQ(f->focusWidget()->objectName(), c.foco);
      EXPECT_EQ(p_.valor("select count(*) from pesquisa"), "0");
    }
  }
}

// The documents show who generated and who answered their survey; "Modelo da
// Pesquisa" opens the models on the lookup-table screen and the list takes a
// model added there; entering the model field drops its list down, and a
// choice moves on to the start date.
TEST_F(KvPesquisaTelaTest, CriadorExecutorEModelos) {
  p_.executa("delete from vendedor");
  p_.executa("insert into vendedor (id_vendedor,apelido) values (7,'ANA'),(8,'ZECA')");
  p_.executa("insert into pesquisa (id_criador,id_executor,id_venda,id_cliente,numero,documento,nomepesquisa,datacriacao,"
             "tipo,pergunta) values (7,8,5,12,'P1','VN-5','Entrega','2026-12-10','sim ou não','Chegou no prazo?')");
  TFrmKvPesquisa* f = abre();
  ASSERT_EQ(f->Pesquisa.RecordCount(), 1);
  EXPECT_EQ(f->Pesquisa.FieldByName("Criador")->AsString(), "ANA");
  EXPECT_EQ(f->Pesquisa.FieldByName("Executor")->AsString(), "ZECA");
  EXPECT_EQ(f->DbgPesquisa->Columns()[1]->FieldName(), "Criador");

  QStringList tabelas;
  DefineAbreTabela([&](const QString& Tabela, const QString& Modo, const QString&, QWidget*, const QString&) {
    tabelas << Tabela + u'/' + Modo;
    p_.executa("insert into pesquisaper (recno,nomepesquisa,tipo) values (2,'Atendimento','nota')");
  });
  clica(f->BtIncluir);
  EXPECT_EQ(f->EdModeloPesquisa->count(), 1);
  clica(f->LbCodigoAnp);
  DefineAbreTabela({});
  EXPECT_EQ(tabelas, QStringList{"pesquisaper/M"});
  EXPECT_GE(f->EdModeloPesquisa->findText("Atendimento"), 0);

  f->EdInicioVenda->setFocus();
  f->activateWindow();
  QCoreApplication::processEvents();
  f->EdModeloPesquisa->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(f->EdModeloPesquisa->view()->isVisible());
  teclaEm(f->EdModeloPesquisa->view(), Qt::Key_Down);
  teclaEm(f->EdModeloPesquisa->view(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), f->EdInicioVenda);
  EXPECT_FALSE(f->EdModeloPesquisa->currentText().isEmpty());
}

}  // namespace
