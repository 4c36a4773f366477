// The lookup-table screen's document pages: a row's document formatted from the
// toolbar and typed, saved and opened again with its formatting and pictures; a
// row of an earlier version shows its plain text; a row that cannot change keeps
// its document; the size buttons share one state.
#include <QApplication>
#include <QFile>
#include <QFontComboBox>
#include <QMouseEvent>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolButton>
#include <QUrl>

#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvTextoRicoGui.h"
#include "tables/gui/Tabelas.h"
#include "tables/tests/TabelasTelaTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;
using namespace Qt::StringLiterals;
using Acao = RoteiroDialogos::Acao;

class TabDocumento : public TabTela {
protected:
  void SetUp() override {
    TabTela::SetUp();
    criaTabelasForaDaPartida();
    limpa({"departamento"});
    // A row written by an earlier version: plain text in the column.
    p.executa("insert into departamento (descricao,missao) values ('Vendas','Atender bem a cada cliente.')");
  }
  // The department table opened modally; the steps run on it, then it closes.
  void abre(std::vector<Acao> acoes) {
    acoes.push_back(pressiona("BtSaida"));
    p.roteiro.janela(std::move(acoes));
    (new TTabelasAdmin())->EditarDepartamento(u"M"_s);
  }
  static QToolButton* botao(TBarraTextoRico* b, const char* nome) {
    return b->findChild<QToolButton*>(QString::fromLatin1(nome));
  }
  // A click into the editor's text, as the user enters it.
  static void entra(TTabelasAdmin* t, TDBRichEdit* e) {
    ASSERT_EQ(QApplication::activeWindow(), t);
    QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(60, 60));
    QApplication::processEvents();
    ASSERT_TRUE(e->hasFocus());
  }
  static QTextCharFormat formatoEm(TDBRichEdit* e, int posicao) {
    QTextCursor c(e->document());
    c.setPosition(posicao + 1);
    return c.charFormat();
  }
  static QImage figuraDe(TDBRichEdit* e) {
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
          return e->document()
              ->resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name()))
              .value<QImage>();
    return QImage();
  }
};

TEST_F(TabDocumento, FormatacaoDigitadaEGravadaVoltaAoReabrir) {
  kvtest::DireitosDoLogado() = {"tabelasdepartamentoalterar"};
  abre({naTela([](TTabelasAdmin* t) {
          ASSERT_EQ(t->Pg->currentWidget(), t->PgWord1);
          const TField* f = t->Grid1->DataSet()->FieldByName("missao");
          EXPECT_EQ(t->Pg->tabText(t->Pg->indexOf(t->PgWord1)), f->DisplayLabel());
          // The earlier version's text, as it was.
          EXPECT_EQ(t->DbWord1->toPlainText(), "Atender bem a cada cliente.");
          EXPECT_TRUE(t->BarraWord1->isEnabled());
          entra(t, t->DbWord1);
          // The first line selected, then bold, centred and red from the toolbar.
          QTest::keyClick(t->DbWord1, Qt::Key_Home, Qt::ControlModifier);
          QTest::keyClick(t->DbWord1, Qt::Key_End, Qt::ShiftModifier);
          QTest::mouseClick(botao(t->BarraWord1, "BtNegrito"), Qt::LeftButton);
          QTest::mouseClick(botao(t->BarraWord1, "BtCentro"), Qt::LeftButton);
          auto* cor = t->BarraWord1->findChild<QComboBox*>(u"CbCor"_s);
          cor->setCurrentIndex(cor->findText(u"Vermelho"_s));
          EXPECT_EQ(t->Grid1->DataSet()->State(), dsEdit);
          // A new paragraph typed in italic after it.
          QTest::keyClick(t->DbWord1, Qt::Key_End, Qt::ControlModifier);
          QTest::keyClick(t->DbWord1, Qt::Key_Return);
          QTest::mouseClick(botao(t->BarraWord1, "BtNegrito"), Qt::LeftButton);
          QTest::mouseClick(botao(t->BarraWord1, "BtItalico"), Qt::LeftButton);
          QTest::mouseClick(botao(t->BarraWord1, "BtEsquerda"), Qt::LeftButton);
          QTest::keyClicks(t->DbWord1, u"Sempre com atencao."_s);
          EXPECT_TRUE(botao(t->BarraWord1, "BtItalico")->isChecked());
          EXPECT_FALSE(botao(t->BarraWord1, "BtNegrito")->isChecked());
        }),
        pressiona("BtGravar"), naTela([](TTabelasAdmin* t) {
          EXPECT_EQ(t->Grid1->DataSet()->State(), dsBrowse);
        })});
  const QString gravado = valor("select missao from departamento");
  EXPECT_TRUE(gravado.startsWith(u"{\\rtf"_s)) << gravado.toStdString();
  abre({naTela([](TTabelasAdmin* t) {
    TDBRichEdit* e = t->DbWord1;
    ASSERT_EQ(e->document()->blockCount(), 2);
    EXPECT_EQ(e->toPlainText(), "Atender bem a cada cliente.\nSempre com atencao.");
    const QTextBlock primeiro = e->document()->firstBlock();
    EXPECT_TRUE(primeiro.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(formatoEm(e, 3).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatoEm(e, 3).foreground().color(), QColor(Qt::red));
    const int segundo = primeiro.next().position();
    EXPECT_TRUE(formatoEm(e, segundo + 2).fontItalic());
    EXPECT_NE(formatoEm(e, segundo + 2).fontWeight(), QFont::Bold);
    EXPECT_FALSE(primeiro.next().blockFormat().alignment() & Qt::AlignHCenter);
    // The toolbar follows the text under the cursor.
    entra(t, e);
    QTextCursor c = e->textCursor();
    c.setPosition(2);
    e->setTextCursor(c);
    EXPECT_TRUE(botao(t->BarraWord1, "BtNegrito")->isChecked());
    EXPECT_TRUE(botao(t->BarraWord1, "BtCentro")->isChecked());
  })});
  EXPECT_TRUE(textos().isEmpty()) << textos().join(u'|').toStdString();
}

TEST_F(TabDocumento, FiguraInseridaFicaNoDocumentoGravado) {
  kvtest::DireitosDoLogado() = {"tabelasdepartamentoalterar"};
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(u"logo.png"_s);
  QImage figura(40, 20, QImage::Format_RGB32);
  figura.fill(Qt::darkGreen);
  ASSERT_TRUE(figura.save(arquivo, "PNG"));
  const QString lixo = pasta.filePath(u"nota.png"_s);
  {
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nao sou uma imagem");
  }
  p.roteiro.respondeDialogo(lixo);
  p.roteiro.respondeDialogo(arquivo);
  abre({naTela([&](TTabelasAdmin* t) {
          entra(t, t->DbWord1);
          QTest::keyClick(t->DbWord1, Qt::Key_End, Qt::ControlModifier);
          // A file that is no picture is told and leaves the document as it was.
          QTest::mouseClick(t->BtWordFoto1, Qt::LeftButton);
          EXPECT_EQ(t->DbWord1->toPlainText(), "Atender bem a cada cliente.");
          QTest::mouseClick(t->BtWordFoto1, Qt::LeftButton);
          EXPECT_EQ(t->FormStyle(), fsStayOnTop);
          EXPECT_EQ(t->DbWord1->PastaFiguras(), QFileInfo(arquivo).absolutePath());
        }),
        pressiona("BtGravar")});
  EXPECT_TRUE(textos().join(u'|').contains(u"não é uma imagem válida"_s)) << textos().join(u'|').toStdString();
  abre({naTela([](TTabelasAdmin* t) {
    EXPECT_TRUE(t->DbWord1->toPlainText().startsWith(u"Atender bem a cada cliente."_s));
    const QImage volta = figuraDe(t->DbWord1);
    ASSERT_EQ(volta.size(), QSize(40, 20));
    EXPECT_EQ(volta.pixelColor(10, 10), QColor(Qt::darkGreen));
  })});
}

TEST_F(TabDocumento, LinhaQueNaoPodeMudarGuardaODocumento) {
  // Without the right to alter, neither the toolbar nor the picture button changes it.
  kvtest::DireitosDoLogado() = {};
  abre({naTela([](TTabelasAdmin* t) {
    entra(t, t->DbWord1);
    QTest::keyClick(t->DbWord1, Qt::Key_A, Qt::ControlModifier);
    QTest::mouseClick(botao(t->BarraWord1, "BtNegrito"), Qt::LeftButton);
    QTest::mouseClick(botao(t->BarraWord1, "BtDireita"), Qt::LeftButton);
    QTest::keyClicks(t->DbWord1, u"xyz"_s);
    // No dialog is scripted: the picture button must not open one.
    QTest::mouseClick(t->BtWordFoto1, Qt::LeftButton);
    EXPECT_EQ(t->FormStyle(), fsStayOnTop);
    EXPECT_EQ(t->DbWord1->toPlainText(), "Atender bem a cada cliente.");
    EXPECT_NE(formatoEm(t->DbWord1, 1).fontWeight(), QFont::Bold);
    EXPECT_FALSE(t->DbWord1->document()->firstBlock().blockFormat().alignment() & Qt::AlignRight);
    EXPECT_FALSE(botao(t->BarraWord1, "BtNegrito")->isChecked());
    EXPECT_EQ(t->Grid1->DataSet()->State(), dsBrowse);
  })});
  EXPECT_EQ(valor("select missao from departamento"), "Atender bem a cada cliente.");
}

// A focused document editor takes the window colour, not the edits' yellow; a
// read-only one stays light grey ($C8C8C8), focused and after.
TEST_F(TabDocumento, EditorFocadoNaCorDaJanelaOuCinza) {
  kvtest::DireitosDoLogado() = {"tabelasdepartamentoalterar"};
  abre({naTela([](TTabelasAdmin* t) {
    // The colour of the page around the text, as the user sees it.
    const auto cor = [t] { return t->DbWord1->viewport()->grab().toImage().pixelColor(3, 3).name(); };
    for (const bool soLeitura : {false, true}) {
      SCOPED_TRACE(soLeitura);
      t->DbWord1->SetReadOnly(soLeitura);
      entra(t, t->DbWord1);
      EXPECT_EQ(kv::CorControle(t->DbWord1), soLeitura ? TColor(0xC8C8C8) : TColor(0xFFFFFF));
      EXPECT_EQ(cor(), soLeitura ? "#c8c8c8" : "#ffffff");
      t->Grid1->setFocus();
      EXPECT_EQ(cor(), soLeitura ? "#c8c8c8" : "#ffffff");
    }
  })});
}

TEST_F(TabDocumento, OsQuatroBotoesDeTamanhoMostramOMesmoEstado) {
  kvtest::DireitosDoLogado() = {"tabelasdepartamentoalterar"};
  abre({naTela([](TTabelasAdmin* t) {
    const QList<TButton*> botoes = {t->BtWordZoom1, t->BtWordZoom2, t->BtWordZoom3, t->BtWordZoom4};
    for (TButton* b : botoes) EXPECT_EQ(b->toolTip(), "expandir");
    QTest::mouseClick(t->BtWordZoom1, Qt::LeftButton);
    EXPECT_EQ(t->Pg->width(), t->width() * 70 / 100);
    for (TButton* b : botoes) EXPECT_EQ(b->toolTip(), "retrair");
    // The rulers follow the paragraph: an indent set on it shows on the ruler.
    QTextCursor c = t->DbWord1->textCursor();
    QTextBlockFormat f;
    f.setLeftMargin(38);
    c.mergeBlockFormat(f);
    t->DbWord1->setTextCursor(c);
    EXPECT_EQ(t->ReguaWord1->MarcasAtuais().Esquerda, t->DbWord1->document()->documentMargin() + 38);
    EXPECT_EQ(t->ReguaVerticalWord1->orientation(), Qt::Vertical);
  })});
}

// The detail page's document has the same buttons: its preview and print show
// its own document, and its size button shares the pages' state.
TEST_F(TabDocumento, PaginaDoDetalheTemPreviewImpressaoETamanho) {
  kvtest::DireitosDoLogado() = {"tabelasdepartamentoalterar"};
  QStringList mostrados;
  PreviewDocumentoTabela preview;
  preview.Aberto = [] { return false; };
  preview.Mostra = [&](QWidget*, QTextDocument* d) { mostrados << (d ? d->toPlainText() : u"(nenhum)"_s); };
  DefinePreviewDocumentoTabela(preview);
  abre({naTela([](TTabelasAdmin* t) {
    // The detail page showing its document on the row's column.
    t->DbWordAux3->SetDataSource(t->Grid1->DataSource());
    t->DbWordAux3->SetDataField(u"missao"_s);
    t->Pg->setTabVisible(t->Pg->indexOf(t->PgQuery), true);
    t->Pg->setCurrentWidget(t->PgQuery);
    t->PgAux->setVisible(true);
    t->PgAux->setTabVisible(t->PgAux->indexOf(t->PgAux3), true);
    t->PgAux->setCurrentWidget(t->PgAux3);
    QApplication::processEvents();
    QTest::mouseClick(t->BtAuxWordPreview1, Qt::LeftButton);
    QTest::mouseClick(t->BtAuxWordImprimir1, Qt::LeftButton);
    EXPECT_EQ(t->FormStyle(), fsStayOnTop);
    const QList<TButton*> botoes = {t->BtWordZoom1, t->BtWordZoom2, t->BtWordZoom3, t->BtWordZoom4, t->BtAuxWordZoom1};
    for (TButton* b : botoes) EXPECT_EQ(b->toolTip(), "expandir");
    QTest::mouseClick(t->BtAuxWordZoom1, Qt::LeftButton);
    EXPECT_EQ(t->Pg->width(), t->width() * 70 / 100);
    for (TButton* b : botoes) EXPECT_EQ(b->toolTip(), "retrair");
  })});
  DefinePreviewDocumentoTabela({});
  EXPECT_EQ(mostrados, QStringList(2, u"Atender bem a cada cliente."_s));
}

// The page view shows where each page ends: a document typed past a page gets
// its break line, drawn where the document is scrolled to.
TEST_F(TabDocumento, QuebraDePaginaAparecendoNaVistaDePagina) {
  kvtest::DireitosDoLogado() = {"tabelasdepartamentoalterar"};
  abre({naTela([](TTabelasAdmin* t) {
    TDBRichEdit* e = t->DbWord1;
    EXPECT_TRUE(e->QuebrasDePagina().isEmpty());
    entra(t, e);
    QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 80; ++i) {
      QTest::keyClick(e, Qt::Key_Return);
      QTest::keyClicks(e, u"linha"_s);
    }
    const QList<int> quebras = e->QuebrasDePagina();
    ASSERT_FALSE(quebras.isEmpty());
    EXPECT_EQ(quebras.first(), TDBRichEdit::AlturaPagina());
    e->horizontalScrollBar()->setValue(0);
    e->verticalScrollBar()->setValue(quebras.first() - 30);
    const int linha = quebras.first() - e->verticalScrollBar()->value();
    const QImage tela = e->viewport()->grab().toImage();
    EXPECT_EQ(tela.pixelColor(1, linha), QColor(Qt::gray));
    EXPECT_NE(tela.pixelColor(1, linha - 3), QColor(Qt::gray));
  }),
        pressiona("BtCancelar")});
}

// A link put on the selected words from the toolbar: blue and underlined, kept
// with the document and back when it opens again; an address that is no page or
// e-mail is refused and the text stays as it was.
TEST_F(TabDocumento, LinkInseridoPelaBarraVoltaAoReabrir) {
  kvtest::DireitosDoLogado() = {"tabelasdepartamentoalterar"};
  p.roteiro.respondeDialogo(u"javascript:alert(1)"_s);
  p.roteiro.respondeDialogo(u"www.loja.com.br"_s);
  abre({naTela([](TTabelasAdmin* t) {
          TDBRichEdit* e = t->DbWord1;
          entra(t, e);
          QTest::keyClick(e, Qt::Key_Home, Qt::ControlModifier);
          for (int i = 0; i < 7; ++i) QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);  // "Atender"
          QTest::mouseClick(botao(t->BarraWord1, "BtLink"), Qt::LeftButton);
          EXPECT_FALSE(formatoEm(e, 2).isAnchor());
          QTest::keyClick(e, Qt::Key_Home, Qt::ControlModifier);
          for (int i = 0; i < 7; ++i) QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
          QTest::mouseClick(botao(t->BarraWord1, "BtLink"), Qt::LeftButton);
          EXPECT_EQ(formatoEm(e, 2).anchorHref(), "http://www.loja.com.br");
        }),
        pressiona("BtGravar")});
  EXPECT_EQ(textos(), QStringList{u"O endereço do link deve ser de uma página (http:// ou https://) ou de um e-mail "
                                  u"(mailto:) !!!"_s});
  abre({naTela([](TTabelasAdmin* t) {
    TDBRichEdit* e = t->DbWord1;
    EXPECT_EQ(e->toPlainText(), "Atender bem a cada cliente.");
    const QTextCharFormat f = formatoEm(e, 2);
    EXPECT_TRUE(f.isAnchor());
    EXPECT_EQ(f.anchorHref(), "http://www.loja.com.br");
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_EQ(f.foreground().color(), QColor(Qt::blue));
    EXPECT_FALSE(formatoEm(e, 10).isAnchor());
  })});
}

// The ruler's markers dragged with the mouse set the paragraph's indents, kept
// with the document; the font box offers the fonts a printer draws at any size.
TEST_F(TabDocumento, MarcasDaReguaArrastadasDefinemORecuo) {
  kvtest::DireitosDoLogado() = {"tabelasdepartamentoalterar"};
  const auto arrasta = [](TReguaDocumento* r, double de, double para, int y) {
    const double inicio = r->InicioPagina();
    QTest::mousePress(r, Qt::LeftButton, {}, QPoint(qRound(inicio + de), y));
    QMouseEvent movido(QEvent::MouseMove, QPointF(inicio + para, y), r->mapToGlobal(QPointF(inicio + para, y)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(r, &movido);
    QTest::mouseRelease(r, Qt::LeftButton, {}, QPoint(qRound(inicio + para), y));
  };
  abre({naTela([&](TTabelasAdmin* t) {
          TDBRichEdit* e = t->DbWord1;
          TReguaDocumento* r = t->ReguaWord1;
          entra(t, e);
          const TReguaDocumento::Marcas antes = r->MarcasAtuais();
          // The left indent's marker (below) 2 cm right, then the first line's (above) 1 cm more.
          arrasta(r, antes.Esquerda, antes.Esquerda + 76, r->height() - 3);
          EXPECT_EQ(t->Grid1->DataSet()->State(), dsEdit);
          EXPECT_NEAR(e->textCursor().blockFormat().leftMargin(), 76, 1);
          const TReguaDocumento::Marcas depois = r->MarcasAtuais();
          arrasta(r, depois.PrimeiraLinha, depois.PrimeiraLinha + 38, 2);
          EXPECT_NEAR(e->textCursor().blockFormat().textIndent(), 38, 1);
          // A press away from every marker changes nothing.
          arrasta(r, depois.Esquerda + 200, depois.Esquerda + 300, r->height() - 3);
          EXPECT_NEAR(e->textCursor().blockFormat().leftMargin(), 76, 1);
          auto* fontes = t->BarraWord1->findChild<QFontComboBox*>(u"CbFonte"_s);
          ASSERT_NE(fontes, nullptr);
          EXPECT_EQ(fontes->fontFilters(), QFontComboBox::ScalableFonts);
        }),
        pressiona("BtGravar")});
  abre({naTela([](TTabelasAdmin* t) {
    const QTextBlockFormat b = t->DbWord1->document()->firstBlock().blockFormat();
    EXPECT_NEAR(b.leftMargin(), 76, 1);
    EXPECT_NEAR(b.textIndent(), 38, 1);
  })});
}

// The rich-text pages' toolbars lie on the theme's gradient, their buttons in its
// letter colour, as every strip of the theme.
TEST_F(TabDocumento, BarraDaPaginaNoDegradeeDoTema) {
  GuardaGlobal degradee(Variaveis->DegradeePadrao), letra(Variaveis->CorLetraDegradee);
  QImage faixa(5, 3, QImage::Format_RGB32);
  faixa.fill(Qt::darkBlue);
  Variaveis->DegradeePadrao.Assign(faixa);
  Variaveis->CorLetraDegradee.FontColor = clYellow;
  abre({naTela([](TTabelasAdmin* t) {
    for (const char* nome : {"WPToolPanel1", "WPToolPanel4"}) {
      auto* barra = t->findChild<QFrame*>(QString::fromLatin1(nome));
      ASSERT_TRUE(barra) << nome;
      EXPECT_TRUE(barra->autoFillBackground()) << nome;
      EXPECT_EQ(barra->palette().brush(QPalette::Window).textureImage().size(), QSize(5, 3)) << nome;
    }
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(t->BtWordImprimir1), static_cast<QAbstractButton*>(t->BtSalvarAux)})
      EXPECT_EQ(b->palette().color(QPalette::ButtonText), kv::CorQt(clYellow)) << b->objectName().toStdString();
  })});
}

}  // namespace
}  // namespace kvtest
