// The dispatch screen and its capture window driven as a clerk does, with keys
// and clicks through the dialog script: F9 and the sale's number, codes typed and
// F10, the multiplier, the serial panel, the closing with its question, and
// leaving with the question that gives the sale back.
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/gui/CxExpedicao.h"
#include "pos/gui/CxExpedicaoCaptura.h"
#include "pos/tests/ExpedicaoTeste.h"
#include "tests/support/KvAjudaTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"

namespace kvtest::expedicao {
namespace {

using namespace kv::teste;

class ExpedicaoTela : public Expedicao {
protected:
  void SetUp() override {
    Expedicao::SetUp();
    p_.executa(QStringLiteral("update %1 set vendedor='', cliente=''").arg(TabelaBalcaoMaquina));
    opcoes_ = std::make_unique<GuardaGlobal>(Variaveis->ListaConfigLocal);
    Variaveis->ListaConfigLocal << QStringLiteral("expedicaovervendascapturar");
    exp.Config = LeConfiguracaoExpedicao(exp.Sessao);
  }
  void TearDown() override {
    opcoes_.reset();
    Expedicao::TearDown();
  }
  // Types Digitos into the emptied date of the capture from place Cursor, shown
  // as Mostra, and presses Enter: whether sales were listed.
  bool listaPelaData(int Cursor, const char* Digitos, const char* Mostra) {
    bool listou = false;
    p_.roteiro.janela({comoJanela<TExpedicaoCapturar>([&](TExpedicaoCapturar* j) {
      j->CaixaData->setFocus();
      j->CaixaData->clear();
      j->CaixaData->setCursorPosition(Cursor);
      QTest::keyClicks(j->CaixaData, Digitos);
      EXPECT_EQ(j->CaixaData->displayText(), Mostra);
      QTest::keyClick(j->CaixaData, Qt::Key_Return);
      listou = j->DbgCapturarCaixa->isVisible() && j->DbgCapturarCaixa->model()->rowCount() > 0;
      QTest::keyClick(j->CaixaData, Qt::Key_Escape);
    })});
    TExpedicaoCapturar c(exp, QStringLiteral("24"));
    c.CapturarCaixa(false, ListaVendasAguardando(QStringLiteral("LOJA")));
    return listou;
  }
  std::unique_ptr<GuardaGlobal> opcoes_;
  // Keys typed into the screen's entry field, then Enter.
  static void entra(TExpedicao* t, const QString& texto) {
    t->DEntrada->setFocus();
    QTest::keyClicks(t->DEntrada, texto);
    QTest::keyClick(t->DEntrada, Qt::Key_Return);
  }
  static QString celula(TExpedicao* t, const QString& codigo, const char* campo) {
    TZQuery& i = t->Itens;
    for (i.First(); !i.Eof(); i.Next())
      if (i.FieldByName("codigo")->AsString() == codigo) return i.FieldByName(QString::fromLatin1(campo))->AsString();
    return QString();
  }
};

TEST_F(ExpedicaoTela, CapturaPeloNumeroConfereEFechaCompleta) {
  p_.roteiro.janela({comoJanela<TExpedicao>([](TExpedicao* t) {
                       EXPECT_EQ(QApplication::activeModalWidget(), t);
                       EXPECT_FALSE(t->BtCheck->isEnabled());
                       EXPECT_EQ(t->PnProduto->text(), "  Expedição Livre");
                       // Nothing captured: a key is refused.
                       QTest::keyClick(t->DEntrada, Qt::Key_1);
                       EXPECT_TRUE(t->DEntrada->text().isEmpty());
                       QTest::keyClick(t->DEntrada, Qt::Key_F9);
                     }),
                     comoJanela<TExpedicao>([this](TExpedicao* t) {
                       EXPECT_EQ(QApplication::activeModalWidget(), t);
                       EXPECT_EQ(t->LbMovimento->text(), Venda);
                       EXPECT_EQ(t->LbExpedicao->text(), "EX-00000001/a0");
                       EXPECT_EQ(t->NomeCliente->text(), " Maria Conceição");
                       EXPECT_TRUE(t->BtCheck->isEnabled());
                       EXPECT_EQ(t->Itens.RecordCount(), 5);
                       // "*2,5" then the bread's code: checked whole.
                       entra(t, "*2.5");
                       EXPECT_EQ(t->QtdeDisplay->text(), "2,5");
                       entra(t, "00001");
                       EXPECT_EQ(celula(t, "00001", "altura"), "2,5");
                       EXPECT_EQ(celula(t, "00001", "checado"), "OK");
                       EXPECT_EQ(t->QtdeDisplay->text(), "1");
                       t->Exp.Multiplicador = 1;
                       for (const char* c : {"789200", "789200", "789200", "00002", "00002"}) entra(t, c);
                       entra(t, "00002");  // every coffee delivered: refused
                       // F10 on the current line with the entry field empty.
                       t->DEntrada->clear();
                       t->Itens.Locate("codigo", "00003");
                       t->DEntrada->setFocus();
                       QTest::keyClick(t->DEntrada, Qt::Key_F10);
                       EXPECT_EQ(celula(t, "00003", "checado"), "OK");
                       EXPECT_EQ(QApplication::activeModalWidget(), t);
                       QTest::keyClick(t->DEntrada, Qt::Key_F5);
                       // Closed: the screen is free again and keeps the customer's name.
                       EXPECT_EQ(t->Itens.RecordCount(), 0);
                       EXPECT_EQ(t->LbMovimento->text(), "");
                       EXPECT_EQ(t->NomeCliente->text(), " Maria Conceição");
                       QTest::keyClick(t->DEntrada, Qt::Key_Escape);
                     })});
  p_.roteiro.janela({comoJanela<TExpedicaoCapturar>([](TExpedicaoCapturar* j) {
    EXPECT_EQ(QApplication::activeModalWidget(), j);
    EXPECT_EQ(j->Caption(), "Capturar Caixa");
    EXPECT_TRUE(j->CaixaNumero->hasFocus());
    // A plain Delete edits the field; Ctrl+Delete alone is swallowed.
    QTest::keyClicks(j->CaixaNumero, "942/24");
    QTest::keyClick(j->CaixaNumero, Qt::Key_Home);
    QTest::keyClick(j->CaixaNumero, Qt::Key_Delete);
    QTest::keyClick(j->CaixaNumero, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(j->CaixaNumero->text(), "42/24");
    QTest::keyClick(j->CaixaNumero, Qt::Key_Return);
  })});
  p_.roteiro.responde("OK");   // 5: nothing captured
  p_.roteiro.responde("SIM");  // X4: the sale found
  p_.roteiro.responde("OK");   // 10: the coffee delivered
  p_.roteiro.responde("SIM");  // 27: leaving
  TExpedicao tela;
  ASSERT_TRUE(tela.Executar());
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"ana, é necessário capturar o caixa para usar a Expedição !!!",
                         "ana, a Nota de Venda a ser capturada [VN-00000042/24] Pertence a [Maria Conceição] valor "
                         "de [122,90] ?",
                         "ana, Este Produto Teve sua quantidade Expedida !!!", "ana, deseja sair deste módulo ?"}));
  EXPECT_EQ(p_.linhas("select serie from venda order by numero"), (QStringList{"OK", "OK"}));
}

// The day typed with a two-digit year, which the date check takes as 20yy,
// lists that day's sales, where it found none.
TEST_F(ExpedicaoTela, CapturaPelaDataDeAnoCurto) {
  EXPECT_TRUE(listaPelaData(0, "050324", "05/03/24__")) << p_.roteiro.textos().join('|').toStdString();
}

// The date of the sales to capture typed with a two-digit year passed the
// check and was then searched as no date: none found ("nenhuma expedição com
// data"); the day's sales are listed as with the four-digit year, and a blank
// inside the day is refused naming the date.
TEST_F(ExpedicaoTela, DataDeAnoCurtoListaAsVendasDoDia) {
  p_.executa("update venda set data='2026-06-01' where numero='" + Venda + "'");
  const struct {
    const char* digita;  // typed from the date's first place
    const char* aviso;   // the message, "" when the day's sales are listed
  } casos[] = {
      {"01062026", ""},
      {"010626", ""},
      {"0", "ana a data  está Incorreta, por favor Verifique."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digita);
    TExpedicaoCapturar j(exp, QStringLiteral("24"));
    int vendas = -1;
    p_.roteiro.limpa();
    p_.roteiro.janela({comoJanela<TExpedicaoCapturar>([&](TExpedicaoCapturar* w) {
      w->CaixaData->setFocus();
      w->CaixaData->clear();
      w->CaixaData->setCursorPosition(0);
      QTest::keyClicks(w->CaixaData, QString::fromLatin1(c.digita));
      QTest::keyClick(w->CaixaData, Qt::Key_Return);
      vendas = w->Venda.Active() ? w->Venda.RecordCount() : 0;
      w->Close();
    })});
    j.CapturarCaixa(false, ListaVendasDoCaixa(QStringLiteral("LOJA")));
    if (*c.aviso) {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{QString::fromUtf8(c.aviso)});
    } else {
      EXPECT_EQ(p_.roteiro.textos(), QStringList{});
      EXPECT_EQ(vendas, 1);
    }
  }
}

// The day's first place left blank ("_5/03/2024") is the 5th and lists that
// day's sales, where the field was taken for empty and the cursor moved on.
TEST_F(ExpedicaoTela, CapturaPelaDataDeDiaComPrimeiraCasaEmBranco) {
  EXPECT_TRUE(listaPelaData(1, "5032024", "_5/03/2024")) << p_.roteiro.textos().join('|').toStdString();
}

// A day with a blank inside it ("5_/03/2024") is refused as an incorrect date,
// where the check let it pass and the search told that no sale was found.
TEST_F(ExpedicaoTela, CapturaPelaDataComBrancoNoDiaRecusada) {
  p_.roteiro.janela({comoJanela<TExpedicaoCapturar>([&](TExpedicaoCapturar* j) {
    j->CaixaData->setFocus();
    j->CaixaData->clear();
    j->CaixaData->setCursorPosition(0);
    QTest::keyClicks(j->CaixaData, "5");
    j->CaixaData->setCursorPosition(3);
    QTest::keyClicks(j->CaixaData, "032024");
    EXPECT_EQ(j->CaixaData->displayText(), "5_/03/2024");
    QTest::keyClick(j->CaixaData, Qt::Key_Return);
    EXPECT_FALSE(j->DbgCapturarCaixa->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), j->CaixaData);
    QTest::keyClick(j->CaixaData, Qt::Key_Escape);
  })});
  TExpedicaoCapturar c(exp, QStringLiteral("24"));
  c.CapturarCaixa(false, ListaVendasAguardando(QStringLiteral("LOJA")));
  ASSERT_EQ(p_.roteiro.textos().size(), 1) << p_.roteiro.textos().join('|').toStdString();
  EXPECT_TRUE(p_.roteiro.textos().first().endsWith(" a data  está Incorreta, por favor Verifique."))
      << p_.roteiro.textos().first().toStdString();
}

TEST_F(ExpedicaoTela, ArrastarUmaColunaDaListaCapturaALinha) {
  p_.roteiro.janela({comoJanela<TExpedicao>([](TExpedicao* t) { QTest::keyClick(t->DEntrada, Qt::Key_F9); }),
                     comoJanela<TExpedicao>([](TExpedicao* t) {
                       EXPECT_EQ(QApplication::activeModalWidget(), t);
                       EXPECT_EQ(t->LbMovimento->text(), Venda);
                       EXPECT_EQ(t->Itens.RecordCount(), 5);
                       QTest::keyClick(t->DEntrada, Qt::Key_Escape);
                     })});
  // The clerk drags the list's first title over the third.
  p_.roteiro.janela({comoJanela<TExpedicaoCapturar>([](TExpedicaoCapturar* j) {
    ASSERT_TRUE(j->DbgCapturarCaixa->isVisible());
    QHeaderView* h = j->DbgCapturarCaixa->horizontalHeader();
    QWidget* v = h->viewport();
    const int y = h->height() / 2;
    const QPoint de(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, y);
    const QPoint ate(h->sectionViewportPosition(2) + h->sectionSize(2) / 2, y);
    QTest::mousePress(v, Qt::LeftButton, {}, de);
    for (int k = 1; k <= 10; ++k) {
      const QPoint p = de + (ate - de) * k / 10;
      QMouseEvent m(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(v, &m);
    }
    QTest::mouseRelease(v, Qt::LeftButton, {}, ate);
  })});
  p_.roteiro.responde("SIM");  // 28: leaving with the dispatch, nothing delivered
  TExpedicao tela;
  ASSERT_TRUE(tela.Executar());
  EXPECT_EQ(p_.roteiro.textos().size(), 1) << p_.roteiro.textos().join("\n").toStdString();
}

// The right button on a control of the dispatch screen opens the help topic
// named after the control.
TEST_F(ExpedicaoTela, BotaoDireitoAbreAAjudaDoControle) {
  AjudaDeTeste ajuda;
  p_.roteiro.janela({comoJanela<TExpedicao>([&](TExpedicao* t) {
    QWindow* janela = t->windowHandle();
    for (QWidget* w : {static_cast<QWidget*>(t->DEntrada), static_cast<QWidget*>(t->PnProduto)})
      QTest::mouseClick(janela, Qt::RightButton, Qt::NoModifier,
                        janela->mapFromGlobal(w->mapToGlobal(w->rect().center())));
    QTest::keyClick(t->DEntrada, Qt::Key_Escape);
  })});
  p_.roteiro.responde("SIM");  // leaving
  TExpedicao tela;
  ASSERT_TRUE(tela.Executar());
  EXPECT_EQ(ajuda.Topicos(), (QStringList{"DEntrada", "PnProduto"}));
}

TEST_F(ExpedicaoTela, EnterNaGradeAndaPelasColunasEVoltaAEntrada) {
  p_.roteiro.janela({comoJanela<TExpedicao>([](TExpedicao* t) { QTest::keyClick(t->DEntrada, Qt::Key_F9); }),
                     comoJanela<TExpedicao>([](TExpedicao* t) {
                       ASSERT_EQ(t->Itens.RecordCount(), 5);
                       t->DbgVenda->setFocus();
                       t->DbgVenda->SetSelectedIndex(0);
                       QTest::keyClick(t->DbgVenda, Qt::Key_Return);
                       EXPECT_EQ(t->DbgVenda->SelectedIndex(), 1);
                       EXPECT_EQ(t->focusWidget(), t->DbgVenda);
                       t->DbgVenda->SetSelectedIndex(t->DbgVenda->QuantasColunasVisiveis() - 1);
                       QTest::keyClick(t->DbgVenda, Qt::Key_Return);
                       EXPECT_EQ(t->focusWidget(), t->DEntrada);
                       QTest::keyClick(t->DEntrada, Qt::Key_Escape);
                     })});
  p_.roteiro.janela({pressiona("CapturarCaixaSiga")});
  p_.roteiro.responde("SIM");  // 28
  TExpedicao tela;
  ASSERT_TRUE(tela.Executar());
}

TEST_F(ExpedicaoTela, PainelDeSeriaisEDesistenciaAoSair) {
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,tipo) values "
      "('LOJA','VN-00000042/24','00005','Furadeira','','UN',1,300,300,'1')");
  p_.executa("insert into seriecp (numero,empresa,codigo,codigobarra) values ('CP-1','LOJA','00005','S1')");
  p_.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','S1','00005','CP-1')");
  p_.executa(QStringLiteral("update %1 set expedicaopapel=''").arg(TabelaConfigMaquina));
  p_.roteiro.janela({comoJanela<TExpedicao>([](TExpedicao* t) {
                       EXPECT_TRUE(t->PnExibirSerie->isVisible());
                       QTest::keyClick(t->DEntrada, Qt::Key_F9);
                     }),
                     comoJanela<TExpedicao>([this](TExpedicao* t) {
                       ASSERT_EQ(t->Itens.RecordCount(), 6) << p_.roteiro.textos().join("\n").toStdString();
                       t->Itens.Locate("codigo", "00005");
                       t->BtSerie->click();
                       EXPECT_TRUE(t->PnSerie->isVisible());
                       EXPECT_EQ(t->focusWidget(), t->CodigoSerial);
                       EXPECT_EQ(t->SerialProduto->text(), "Furadeira");
                       EXPECT_EQ(t->SerialLancar->text(), "1");
                       QTest::keyClicks(t->CodigoSerial, "S1");
                       QTest::keyClick(t->CodigoSerial, Qt::Key_Return);
                       EXPECT_EQ(t->Seriais.RecordCount(), 1);
                       EXPECT_EQ(t->SerialLancar->text(), "0");
                       {
                         // The serial grid's cells, the current one included: white behind black.
                         t->DbgSerie->setFocus();
                         QPixmap pintura(t->DbgSerie->viewport()->size());
                         t->DbgSerie->viewport()->render(&pintura);
                         const QImage im = pintura.toImage();
                         const QRect r = t->DbgSerie->visualRect(t->DbgSerie->model()->index(0, 0));
                         EXPECT_EQ(im.pixelColor(r.right() - 2, r.center().y()), QColor(Qt::white));
                         bool preto = false;
                         for (int x = r.left(); x < r.right() && !preto; ++x)
                           for (int y = r.top(); y < r.bottom() && !preto; ++y)
                             preto = im.pixelColor(x, y).lightness() < 60;
                         EXPECT_TRUE(preto);
                         t->CodigoSerial->setFocus();
                       }
                       t->SigaSerial->click();
                       EXPECT_FALSE(t->PnSerie->isVisible());
                       EXPECT_EQ(t->focusWidget(), t->DEntrada);
                       EXPECT_EQ(celula(t, "00005", "checado"), "OK");
                       t->BtSaidaGeral->click();
                     })});
  // The list of sales waiting: the capture button takes its row.
  p_.roteiro.janela({comoJanela<TExpedicaoCapturar>([](TExpedicaoCapturar* j) {
                       EXPECT_TRUE(j->DbgCapturarCaixa->isVisible());
                       EXPECT_EQ(j->Venda.RecordCount(), 1);
                     }),
                     pressiona("CapturarCaixaSiga")});
  p_.roteiro.responde("SIM");  // 28: leaving with lines checked and nothing stored
  TExpedicao tela;
  ASSERT_TRUE(tela.Executar());
  // The serial left with the sale; the dispatch, with nothing delivered, is given back.
  EXPECT_EQ(p_.linhas("select numero,codigobarra from serievn"), QStringList{"VN-00000042/24|S1"});
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "0");
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000042/24'"), Venda);
}

// The screens on a real display, for a person to look at (KV_EXPEDICAO_VISTA: the
// folder of the screenshots; run with QT_QPA_PLATFORM=xcb and DISPLAY set).
TEST_F(ExpedicaoTela, VistaNaTela) {
  const QString pasta = qEnvironmentVariable("KV_EXPEDICAO_VISTA");
  if (pasta.isEmpty()) GTEST_SKIP() << "só para olhar as telas num monitor";
  p_.executa(
      "insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,tipo) values "
      "('LOJA','VN-00000042/24','00005','Furadeira de impacto 700W','','UN',2,300,600,'1')");
  p_.executa("insert into seriecp (numero,empresa,codigo,codigobarra) values ('CP-1','LOJA','00005','FUR-0001'),"
             "('CP-1','LOJA','00005','FUR-0002')");
  p_.executa("insert into serie (empresa,codigobarra,codigo,numero) values ('LOJA','FUR-0001','00005','CP-1'),"
             "('LOJA','FUR-0002','00005','CP-1')");
  p_.executa("update estoque set localizacao='A1' where codigo='00001'");
  const auto foto = [&](const QString& nome) {
    for (int k = 0; k < 20; ++k) QApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 pasta + QLatin1Char('/') + nome + QStringLiteral(".png")});
  };
  p_.roteiro.janela({comoJanela<TExpedicao>([](TExpedicao* t) { QTest::keyClick(t->DEntrada, Qt::Key_F9); }),
                     comoJanela<TExpedicao>([&](TExpedicao* t) {
                       entra(t, "*2");
                       entra(t, "789200");
                       entra(t, "00001");
                       t->Itens.Locate("codigo", "00002");
                       foto(QStringLiteral("expedicao_capturada"));
                       t->Itens.Locate("codigo", "00005");
                       t->BtSerie->click();
                       QTest::keyClicks(t->CodigoSerial, "FUR-0001");
                       QTest::keyClick(t->CodigoSerial, Qt::Key_Return);
                       foto(QStringLiteral("expedicao_seriais"));
                       t->SigaSerial->click();
                       foto(QStringLiteral("expedicao_apos_seriais"));
                       t->BtSaidaGeral->click();
                     })});
  p_.roteiro.janela({comoJanela<TExpedicaoCapturar>([&](TExpedicaoCapturar* j) {
                       QTest::keyClicks(j->CaixaNome, "MARIA");
                       QTest::keyClick(j->CaixaNome, Qt::Key_Return);
                       foto(QStringLiteral("expedicao_captura"));
                     }),
                     pressiona("CapturarCaixaSiga")});
  p_.roteiro.responde("SIM");  // leaving gives the dispatch back
  TExpedicao tela;
  ASSERT_TRUE(tela.Executar());
}

TEST_F(ExpedicaoTela, ExpedicaoDeixadaNaEstacaoVoltaAoAbrir) {
  captura();
  ChecaItem(exp, "00001", 0);
  p_.roteiro.limpa();
  p_.roteiro.janela({comoJanela<TExpedicao>([this](TExpedicao* t) {
    EXPECT_EQ(t->LbExpedicao->text(), "EX-00000001/a0");
    EXPECT_EQ(t->LbMovimento->text(), Venda);
    EXPECT_EQ(t->NomeCliente->text(), " Maria Conceição");
    EXPECT_TRUE(t->BtCheck->isEnabled());
    EXPECT_EQ(celula(t, "00001", "altura"), "1");
    t->DEntrada->setFocus();
  }),
                     tecla(Qt::Key_Escape),  // answered no: stays
                     aguarda(0),
                     comoJanela<TExpedicao>([](TExpedicao* t) { EXPECT_TRUE(t->isVisible()); }),
                     tecla(Qt::Key_Escape)});
  p_.roteiro.responde("NAO");
  p_.roteiro.responde("SIM");
  TLoginCaixa login;
  TExpedicao tela;
  tela.Login = &login;
  ASSERT_TRUE(tela.Executar());
  EXPECT_TRUE(login.CaixaFechado);  // the next till clears the work tables
  EXPECT_EQ(p_.roteiro.textos().size(), 2);
  EXPECT_EQ(valor("select count(*) from venda where tipo='E'"), "0");
  EXPECT_EQ(valor("select placa from venda where numero='VN-00000042/24'"), Venda);
}

// The observation panel confirmed untouched writes nothing, also over a text
// stored with the line breaks another program writes ("\r\n", "\n\r"), which
// the memo shows as its own: the text 12 stored meanwhile stays; one typed
// still goes on the sale.
TEST_F(ExpedicaoTela, ObservacaoConfirmadaComoMostradaGuardaADeOutraEstacao) {
  captura();
  DuasEstacoes e(p_.amb);
  const auto observacoes = [&] { return p_.linhas("select observacao from venda order by numero"); };
  p_.roteiro.janela({comoJanela<TExpedicao>([&](TExpedicao* t) {
                       for (const char* quebra : {"char(13,10)", "char(10,13)", "char(10)", "''"}) {
                         SCOPED_TRACE(quebra);
                         p_.executa(QStringLiteral("update venda set observacao=concat('portão azul',%1,'casa 3')")
                                        .arg(QLatin1String(quebra)));
                         t->BtObs->click();
                         ASSERT_TRUE(t->PnObsEntrega->isVisible());
                         e.B.executa("update venda set observacao='cliente busca na loja'");
                         QTest::keyClick(t->EdObs, Qt::Key_Return);
                         EXPECT_FALSE(t->PnObsEntrega->isVisible());
                         EXPECT_EQ(observacoes(), (QStringList{"cliente busca na loja", "cliente busca na loja"}));
                       }
                       t->BtObs->click();
                       t->EdObs->selectAll();
                       QTest::keyClicks(t->EdObs, "entregar as 14h");
                       QTest::keyClick(t->EdObs, Qt::Key_Return);
                       EXPECT_EQ(observacoes(), (QStringList{"entregar as 14h", "entregar as 14h"}));
                       t->DEntrada->setFocus();
                     }),
                     tecla(Qt::Key_Escape)});
  p_.roteiro.responde("SIM");  // leaving
  TExpedicao tela;
  ASSERT_TRUE(tela.Executar());
}

TEST_F(ExpedicaoTela, EmpresaNaoConfiguradaNaoAbre) {
  kvtest::GuardaEmpresa g;
  DefineEmpresaLogada("OUTRA");
  p_.roteiro.responde("OK");
  TExpedicao tela;
  EXPECT_FALSE(tela.Executar());
  EXPECT_TRUE(p_.roteiro.textos().value(0).contains("a Empresa [OUTRA] Definida no Arquivo de Configuração"));
}

}  // namespace
}  // namespace kvtest::expedicao
