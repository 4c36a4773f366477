#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvForm.h"
#include "platform/gui/KvGrade.h"
#include "platform/tests/KvBancoTestUtil.h"
#include "platform/tests/KvTelaTestUtil.h"

namespace {

using namespace kvtelateste;

class Grade : public kvbancoteste::BaseBanco {
protected:
  void SetUp() override {
    BaseBanco::SetUp();
    exec(QStringLiteral("create table item (recno int auto_increment primary key, codigo varchar(10), qtde int)"));
    exec(QStringLiteral("insert into item (codigo, qtde) values ('A1', 1), ('B2', 2)"));
    q.SQL.SetText(QStringLiteral("select * from item order by recno"));
    q.Open();
    q.FieldByName(QStringLiteral("recno"))->SetVisible(false);
    q.FieldByName(QStringLiteral("codigo"))->SetDisplayLabel(QStringLiteral("Código"));
    ds.SetDataSet(&q);
    auto* l = new QVBoxLayout(&form);
    l->addWidget(grade = new TDBGrid(&form));
    grade->SetDataSource(&ds);
    form.resize(400, 300);
    form.Show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(kv::AguardaAte([&] { return form.isActiveWindow(); }, 2000));
    grade->setFocus();
  }
  TZQuery q{&con};
  TDataSource ds;
  TForm form;
  TDBGrid* grade = nullptr;
};

TEST_F(Grade, ColumnsComeFromTheVisibleFieldsAndFollowTheCursor) {
  ASSERT_EQ(grade->Columns().Count(), 2);
  EXPECT_EQ(grade->Columns()[0]->Title.Caption, QStringLiteral("Código"));
  EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("qtde"));
  EXPECT_EQ(grade->model()->rowCount(), 2);
  EXPECT_EQ(grade->model()->index(1, 0).data().toString(), QStringLiteral("B2"));
  q.Last();
  EXPECT_EQ(grade->currentIndex().row(), 1);
  grade->setCurrentIndex(grade->model()->index(0, 1));
  EXPECT_EQ(q.RecNo(), 1);
  EXPECT_EQ(grade->SelectedField()->FieldName(), QStringLiteral("qtde"));
}

// The indicator column is as wide as the widest mark it has shown, never
// narrower than Qt measures it over its rows, and keeps that width browsing,
// inserting and editing, with rows coming in: a width that followed the mark
// laid the whole grid out and painted it all again at every row inserted.
TEST_F(Grade, IndicatorColumnKeepsItsWidthAsTheMarkChanges) {
  QHeaderView comum(Qt::Vertical);
  comum.setModel(grade->model());
  comum.setFont(grade->verticalHeader()->font());
  const auto largura = [&] { return grade->verticalHeader()->sizeHint().width(); };
  const auto medida = [&] {
    comum.headerDataChanged(Qt::Vertical, 0, grade->model()->rowCount() - 1);
    return comum.sizeHint().width();
  };
  EXPECT_GE(largura(), medida());
  q.Append();
  EXPECT_EQ(grade->model()->headerData(q.RecNo() - 1, Qt::Vertical).toString(), QStringLiteral("*"));
  EXPECT_GE(largura(), medida());
  q.FieldByName(QStringLiteral("codigo"))->SetAsString(QStringLiteral("C3"));
  q.Post();
  q.First();
  q.Edit();
  EXPECT_GE(largura(), medida());
  const int todas = largura();  // every mark shown
  EXPECT_EQ(grade->verticalHeader()->width(), todas);
  q.Cancel();
  q.Append();
  q.Cancel();
  EXPECT_EQ(largura(), todas);
  EXPECT_EQ(grade->verticalHeader()->width(), todas);
  for (int i = 0; i < 30; ++i) exec(QStringLiteral("insert into item (codigo, qtde) values ('D', 1)"));
  q.Close();
  q.Open();
  EXPECT_EQ(grade->model()->rowCount(), 33);
  EXPECT_GE(todas, medida());
  EXPECT_EQ(largura(), todas);
}

TEST_F(Grade, DownOnTheLastRowAppendsOnceAndEscCancelsTheUntouchedRow) {
  q.Last();
  teclaEm(grade, Qt::Key_Down);
  EXPECT_EQ(q.State(), dsInsert);
  EXPECT_EQ(grade->model()->rowCount(), 3);
  teclaEm(grade, Qt::Key_Down);  // no second row while this one is untouched
  EXPECT_EQ(grade->model()->rowCount(), 3);
  teclaEm(grade, Qt::Key_Escape);
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(grade->model()->rowCount(), 2);
  EXPECT_EQ(valor(QStringLiteral("select count(*) from item")), QStringLiteral("2"));

  // Up on an untouched appended row drops it as well.
  teclaEm(grade, Qt::Key_Down);
  teclaEm(grade, Qt::Key_Up);
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(q.RecordCount(), 2);

  // Read-only grids never append.
  grade->SetReadOnly(true);
  teclaEm(grade, Qt::Key_Down);
  EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(Grade, TypingInACellEditsAndLeavingItHandsTheTextOver) {
  QStringList ev;
  q.BeforeEdit = [&](TDataSet*) { ev << "BeforeEdit"; };
  q.BeforeDelete = [&](TDataSet*) { ev << "BeforeDelete"; };
  q.FieldByName(QStringLiteral("codigo"))->OnSetText = [&](TField* f, const QString& t) {
    ev << "SetText:" + t;
    f->SetAsString(t.toUpper());
  };
  q.First();
  grade->SetSelectedIndex(0);
  teclaEm(grade, Qt::Key_X, QStringLiteral("x"));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grade);
  teclaEm(editor, Qt::Key_9, QStringLiteral("9"));
  teclaEm(editor, Qt::Key_Return, QStringLiteral("\r"));
  Application->ProcessMessages();  // the cell is committed once the key is over
  EXPECT_EQ(ev, (QStringList{"BeforeEdit", "SetText:x9"}));
  EXPECT_EQ(q.State(), dsEdit);
  teclaEm(grade, Qt::Key_Down);  // moving off the row posts it
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(valor(QStringLiteral("select codigo from item where recno = 1")), QStringLiteral("X9"));

  teclaEm(grade, Qt::Key_Delete, QString(), Qt::ControlModifier);  // never deletes
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_FALSE(ev.contains(QStringLiteral("BeforeDelete")));
}

// A text column's cell takes no more characters than the column keeps, as the
// form's edit does: the save never ends in the server's "too long" refusal.
TEST_F(Grade, CellOfATextColumnTakesNoMoreThanTheColumnKeeps) {
  q.First();
  grade->SetSelectedIndex(0);
  teclaEm(grade, Qt::Key_A, QStringLiteral("a"));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  for (QChar c : QStringLiteral("bcdefghijkl")) teclaEm(editor, Qt::Key_unknown, QString(c));
  EXPECT_EQ(editor->text(), QStringLiteral("abcdefghij"));
}

// An empty grid, clicked on a column and typed into, begins its first row in
// that column with every key typed (the keys were lost for want of a row).
TEST_F(Grade, TypingIntoAnEmptyGridBeginsItsFirstRowWithEveryKey) {
  exec(QStringLiteral("delete from item"));
  q.Close();
  q.Open();
  q.FieldByName(QStringLiteral("recno"))->SetVisible(false);
  ASSERT_TRUE(q.IsEmpty());
  QWindow* janela = form.windowHandle();
  ASSERT_NE(janela, nullptr);
  // The click lands under the quantity's title, in the empty viewport.
  int coluna = -1;
  const auto colunas = grade->ColunasVisiveis();
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i]->FieldName() == u"qtde") coluna = i;
  ASSERT_GT(coluna, 0);
  const int x = grade->columnViewportPosition(coluna) + grade->columnWidth(coluna) / 2;
  QTest::mouseClick(janela, Qt::LeftButton, Qt::NoModifier, grade->viewport()->mapTo(&form, QPoint(x, 10)));
  for (QChar c : QStringLiteral("42")) QTest::keyClick(janela, c.toLatin1());
  QTest::keyClick(janela, Qt::Key_Return);
  Application->ProcessMessages();
  EXPECT_EQ(q.State(), dsInsert);
  EXPECT_EQ(q.FieldByName(QStringLiteral("qtde"))->AsString(), QStringLiteral("42"));
  EXPECT_TRUE(q.FieldByName(QStringLiteral("codigo"))->AsString().isEmpty());
}

// Enter in a cell hands its text over before the screen acts on the key (a till
// moves on to the next column on Enter): a text the field refuses keeps the cell
// in edition with the keyboard, and the key goes no further.
TEST_F(Grade, EnterOnARefusedTextStaysInTheCell) {
  QStringList erros, enters;
  kv::defineManipuladorErro([&](const QString& m) { erros << m; });
  q.FieldByName(QStringLiteral("qtde"))->OnSetText = [](TField* f, const QString& t) {
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) throw EKvErro(QStringLiteral("[") + t + QStringLiteral("] não é uma quantidade"));
    f->SetAsInteger(n);
  };
  kv::Eventos(grade)->OnKeyPress = [&](QObject*, QChar& k) {
    if (k != QChar(13)) return;
    enters << grade->SelectedField()->FieldName() + u'=' + grade->SelectedField()->AsString();
    k = QChar();
    grade->SetSelectedIndex(0);  // the screen's own move, as a till's Enter does
  };
  q.First();
  grade->SetSelectedIndex(1);
  teclaEm(grade, Qt::Key_A, QStringLiteral("a"));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grade);
  teclaEm(editor, Qt::Key_B, QStringLiteral("b"));
  teclaEm(editor, Qt::Key_Return, QStringLiteral("\r"));
  Application->ProcessMessages();
  EXPECT_EQ(erros, QStringList{"[ab] não é uma quantidade"});
  EXPECT_TRUE(enters.isEmpty()) << enters.join(u',').toStdString();
  EXPECT_EQ(grade->SelectedIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), editor);
  // The next text typed replaces the refused one in the same cell.
  teclaEm(editor, Qt::Key_7, QStringLiteral("7"));
  teclaEm(editor, Qt::Key_Return, QStringLiteral("\r"));
  Application->ProcessMessages();
  EXPECT_EQ(enters, QStringList{"qtde=7"});
  EXPECT_EQ(grade->SelectedIndex(), 0);
  kv::defineManipuladorErro({});
}

// A number column without a handler of its own refuses a text that is no whole
// number, naming the field, and keeps the cell in edition with the value it had:
// "," or "-" emptied the quantity and "1,5" stored 2.
TEST_F(Grade, NumberCellRefusesWhatIsNoNumberAndStaysInTheCell) {
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& m) { erros << m; });
  q.FieldByName(QStringLiteral("qtde"))->SetDisplayLabel(QStringLiteral("Quantidade"));
  q.First();
  grade->SetSelectedIndex(1);
  teclaEm(grade, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grade);
  for (const QString texto : {QStringLiteral("ab"), QStringLiteral(","), QStringLiteral("-"), QStringLiteral("1,5"),
                              QStringLiteral("1,234.56"), QStringLiteral("3e4")}) {
    erros.clear();
    teclaEm(editor, Qt::Key_A, QString(), Qt::ControlModifier);
    digitaEm(editor, texto);
    teclaEm(editor, Qt::Key_Return, QStringLiteral("\r"));
    Application->ProcessMessages();
    ASSERT_EQ(erros.size(), 1) << texto.toStdString();
    EXPECT_TRUE(erros[0].contains(u"'" + texto + u"' não é um valor inteiro válido para o campo Quantidade"))
        << erros[0].toStdString();
    EXPECT_EQ(q.FieldByName(QStringLiteral("qtde"))->AsString(), QStringLiteral("1")) << texto.toStdString();
    EXPECT_EQ(grade->SelectedIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), editor) << texto.toStdString();
  }
  // A whole number typed after them is taken and posted.
  erros.clear();
  teclaEm(editor, Qt::Key_A, QString(), Qt::ControlModifier);
  digitaEm(editor, QStringLiteral("1.000"));
  teclaEm(editor, Qt::Key_Return, QStringLiteral("\r"));
  Application->ProcessMessages();
  EXPECT_TRUE(erros.isEmpty()) << erros.join(u'|').toStdString();
  teclaEm(grade, Qt::Key_Down);
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(valor(QStringLiteral("select qtde from item where recno = 1")), QStringLiteral("1000"));
  kv::defineManipuladorErro({});
}

// A screen that hides a field after opening and rebuilds the columns (as a
// register does for its detail rows): the cells are the rebuilt columns, so a
// text typed into one and posted reaches that column's field.
TEST_F(Grade, ColumnsRebuiltAfterHidingAFieldTakeWhatIsTyped) {
  q.FieldByName(QStringLiteral("recno"))->SetVisible(true);
  grade->Columns().RebuildColumns();
  ASSERT_EQ(grade->model()->columnCount(), 3);
  q.FieldByName(QStringLiteral("recno"))->SetVisible(false);
  grade->Columns().RebuildColumns();
  EXPECT_EQ(grade->model()->columnCount(), 2);
  q.First();
  grade->SetSelectedIndex(1);
  ASSERT_EQ(grade->SelectedField()->FieldName(), QStringLiteral("qtde"));
  teclaEm(grade, Qt::Key_7, QStringLiteral("7"));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grade);
  teclaEm(editor, Qt::Key_3, QStringLiteral("3"));
  q.Post();
  EXPECT_EQ(valor(QStringLiteral("select concat(codigo,'|',qtde) from item where recno=1")), QStringLiteral("A1|73"));
}

// A save that posts while a cell is open (a button that takes no focus) hands
// the cell's text over once: the refusal's window takes the focus from the
// editor, which must not hand the same text over again, and the cell shows the
// field's value afterwards.
TEST_F(Grade, PostWithARefusedOpenCellRefusesOnce) {
  int recusas = 0;
  q.FieldByName(QStringLiteral("qtde"))->OnSetText = [&](TField* f, const QString& t) {
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok) return f->SetAsInteger(n);
    ++recusas;
    // The refusal's message, a modal window that takes the focus.
    QDialog aviso(&form);
    QTimer::singleShot(50, &aviso, [&aviso] { aviso.reject(); });
    aviso.exec();
    Abort();
  };
  q.First();
  grade->SetSelectedIndex(1);
  teclaEm(grade, Qt::Key_A, QStringLiteral("a"));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grade);
  teclaEm(editor, Qt::Key_B, QStringLiteral("b"));
  EXPECT_THROW(q.Post(), EAbort);
  Application->ProcessMessages();
  EXPECT_EQ(recusas, 1);
  EXPECT_EQ(q.State(), dsEdit);
  EXPECT_EQ(grade->currentIndex().data(Qt::EditRole).toString(), QStringLiteral("1"));
  if (auto* e = qobject_cast<QLineEdit*>(grade->indexWidget(grade->currentIndex())))
    EXPECT_EQ(e->text(), QStringLiteral("1"));
  // Leaving the cell now hands nothing over again.
  grade->setFocus();
  Application->ProcessMessages();
  EXPECT_EQ(recusas, 1);
  q.Cancel();
}

TEST_F(Grade, OwnerDrawingReadsThePaintedRowAndTitleClicksReachTheScreen) {
  QStringList pintadas;
  grade->OnDrawColumnCell = [&](QObject* s, const QRect& r, int col, TColumn* c, TGridDrawState st) {
    EXPECT_EQ(s, grade);
    if (c->FieldName() != QLatin1String("qtde")) return;
    // The fields read the row being painted, not the cursor's.
    pintadas << q.FieldByName(QStringLiteral("codigo"))->AsString();
    grade->Canvas()->Brush.Color = q.FieldByName(QStringLiteral("qtde"))->AsInteger() == 2 ? clRed : clWindow;
    grade->DefaultDrawColumnCell(r, col, c, st);
  };
  q.First();
  QPixmap p(grade->size());
  grade->viewport()->render(&p);
  pintadas.removeDuplicates();
  EXPECT_EQ(pintadas, (QStringList{"A1", "B2"}));
  EXPECT_EQ(q.RecNo(), 1);

  TColumn* clicada = nullptr;
  grade->OnTitleClick = [&](TColumn* c) { clicada = c; };
  Q_EMIT grade->horizontalHeader()->sectionClicked(1);
  ASSERT_TRUE(clicada);
  EXPECT_EQ(clicada->FieldName(), QStringLiteral("qtde"));
}

// A row appended and posted, as an item at a till, repaints that row and the
// row the cursor left: not the other rows, and the model is never reset.
TEST_F(Grade, RowAppendedRepaintsOnlyItselfAndTheRowTheCursorLeft) {
  form.resize(400, 700);
  const auto inclui = [&](const QString& codigo) {
    q.Append();
    q.FieldByName(QStringLiteral("codigo"))->SetAsString(codigo);
    q.FieldByName(QStringLiteral("qtde"))->SetAsInteger(1);
    q.Post();
  };
  for (int i = 3; i <= 10; ++i) inclui(QStringLiteral("C%1").arg(i));
  QStringList pintadas;
  grade->OnDrawColumnCell = [&](QObject*, const QRect&, int, TColumn*, TGridDrawState) {
    pintadas << q.FieldByName(QStringLiteral("codigo"))->AsString();
  };
  QTest::qWait(50);
  ASSERT_TRUE(pintadas.contains(QStringLiteral("A1")));  // the grid is painted at all
  pintadas.clear();
  QSignalSpy reinicios(grade->model(), &QAbstractItemModel::modelReset);
  QSignalSpy inseridas(grade->model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy mudadas(grade->model(), &QAbstractItemModel::dataChanged);

  inclui(QStringLiteral("NOVO"));
  QTest::qWait(50);

  EXPECT_EQ(reinicios.count(), 0);
  ASSERT_EQ(inseridas.count(), 1);
  EXPECT_EQ(inseridas[0][1].toInt(), 10);
  EXPECT_EQ(inseridas[0][2].toInt(), 10);
  for (const QList<QVariant>& m : mudadas) {
    EXPECT_GE(m[0].toModelIndex().row(), 9);
    EXPECT_LE(m[1].toModelIndex().row(), 10);
  }
  pintadas.removeDuplicates();
  pintadas.sort();
  EXPECT_EQ(pintadas, (QStringList{"C10", "NOVO"}));
  EXPECT_EQ(grade->model()->index(10, 0).data().toString(), QStringLiteral("NOVO"));

  // The cursor moving repaints the row it leaves and the row it reaches.
  pintadas.clear();
  q.First();
  QTest::qWait(50);
  pintadas.removeDuplicates();
  pintadas.sort();
  EXPECT_EQ(pintadas, (QStringList{"A1", "NOVO"}));
}

// A row told changed again and again before the grid paints it (each field set
// as an item is typed) is painted with what it holds then, and changed again
// after that painting, it is painted again, each time.
TEST_F(Grade, RowChangedAgainAfterItWasPaintedIsPaintedAgain) {
  QStringList pintadas;
  grade->OnDrawColumnCell = [&](QObject*, const QRect&, int, TColumn* c, TGridDrawState) {
    pintadas << c->FieldName() + QLatin1Char('=') + c->Field()->AsString();
  };
  q.Last();
  QTest::qWait(50);
  for (const auto& [codigo, qtde] : {std::pair{"C1", 3}, {"C2", 4}, {"C3", 5}}) {
    pintadas.clear();
    q.Edit();
    q.FieldByName(QStringLiteral("codigo"))->SetAsString(QString::fromLatin1(codigo));
    q.FieldByName(QStringLiteral("qtde"))->SetAsInteger(qtde);
    QTest::qWait(50);
    EXPECT_TRUE(pintadas.contains(QStringLiteral("codigo=") + QLatin1String(codigo))) << codigo;
    EXPECT_TRUE(pintadas.contains(QStringLiteral("qtde=%1").arg(qtde))) << codigo;
    q.Post();
  }
  pintadas.clear();
  q.Edit();
  q.FieldByName(QStringLiteral("codigo"))->SetAsString(QStringLiteral("C4"));
  grade->viewport()->repaint();
  q.FieldByName(QStringLiteral("codigo"))->SetAsString(QStringLiteral("C5"));
  QTest::qWait(50);
  EXPECT_EQ(pintadas.last(), QStringLiteral("qtde=5"));
  EXPECT_TRUE(pintadas.contains(QStringLiteral("codigo=C5")));
}

// A cell's text is drawn at the column's font exactly while the column's room
// holds its width (trailing spaces included), else smaller.
TEST_F(Grade, CellTextKeepsItsFontExactlyWhileItsWidthFits) {
  const QFont fonte = grade->Columns()[0]->Font.ParaQt();
  // The height of what is inked in the first column of the first row.
  const auto altura = [&] {
    QImage imagem(grade->viewport()->size(), QImage::Format_RGB32);
    grade->viewport()->render(&imagem);
    const QRect celula = grade->visualRect(grade->model()->index(0, 0)).adjusted(1, 1, -2, -2);
    const QRgb fundo = imagem.pixel(celula.topLeft());
    int topo = -1, base = -1;
    for (int y = celula.top(); y <= celula.bottom(); ++y)
      for (int x = celula.left(); x <= celula.right(); ++x)
        if (imagem.pixel(x, y) != fundo) {
          if (topo < 0) topo = y;
          base = y;
          break;
        }
    return topo < 0 ? 0 : base - topo + 1;
  };
  for (const QString& texto : {QStringLiteral("789.982,10"), QStringLiteral("WWW  ")}) {
    exec(QStringLiteral("update item set codigo='%1' where recno=1").arg(texto));
    q.Refresh();
    q.First();
    ASSERT_EQ(q.FieldByName(QStringLiteral("codigo"))->AsString(), texto);
    const int largura = QFontMetrics(fonte).horizontalAdvance(texto);
    // The cell gives its text its width less the grid's line and a margin of 2 on each side.
    grade->setColumnWidth(0, largura + 5 + 20);
    const int inteira = altura();
    ASSERT_GT(inteira, 0);
    for (const int folga : {1, 0, -1, -3}) {
      grade->setColumnWidth(0, largura + 5 + folga);
      if (folga >= 0) EXPECT_EQ(altura(), inteira) << texto.toStdString() << " " << folga;
      else EXPECT_LT(altura(), inteira) << texto.toStdString() << " " << folga;
    }
  }
}

// The titles show no selection: the cursor moving or a row coming in leaves
// them unpainted (they were painted again at every item a till took), while a
// title changed is measured anew.
TEST_F(Grade, TitlesArePaintedOnlyWhenTheyChange) {
  struct ContaPinturas : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  } titulos, marcas;
  grade->horizontalHeader()->viewport()->installEventFilter(&titulos);
  grade->verticalHeader()->viewport()->installEventFilter(&marcas);
  QTest::qWait(50);
  titulos.n = marcas.n = 0;
  q.Last();
  QTest::qWait(50);
  q.Append();
  q.FieldByName(QStringLiteral("codigo"))->SetAsString(QStringLiteral("C3"));
  q.Post();
  QTest::qWait(50);
  EXPECT_EQ(titulos.n, 0);
  EXPECT_GT(marcas.n, 0);  // the row marks do move

  QHeaderView* h = grade->horizontalHeader();
  const int largura = h->sectionSizeHint(0);
  grade->Columns()[0]->Title.Caption = QStringLiteral("Código do item vendido");
  grade->model()->headerDataChanged(Qt::Horizontal, 0, 0);
  EXPECT_GT(h->sectionSizeHint(0), largura);
  grade->Columns()[0]->Title.Caption = QStringLiteral("Código");
  grade->model()->headerDataChanged(Qt::Horizontal, 0, 0);
  EXPECT_EQ(h->sectionSizeHint(0), largura);
  QFont maior = h->font();
  maior.setPointSize(maior.pointSize() * 2);
  h->setFont(maior);
  EXPECT_GT(h->sectionSizeHint(0), largura);
}

TEST_F(Grade, HandlersThatFailLeaveTheGridUsable) {
  QStringList erros;
  kv::defineManipuladorErro([&](const QString& m) {
    if (!erros.contains(m)) erros << m;
  });
  q.BeforeEdit = [](TDataSet*) { Abort(); };  // a refused edit swallows the key silently
  q.First();
  grade->SetSelectedIndex(0);
  teclaEm(grade, Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(QApplication::focusWidget(), grade);  // no cell editor
  EXPECT_EQ(q.State(), dsBrowse);
  q.BeforeEdit = nullptr;

  grade->OnDrawColumnCell = [](QObject*, const QRect&, int, TColumn*, TGridDrawState) {
    throw EKvErro(QStringLiteral("Falha ao pintar"));
  };
  QPixmap p(grade->size());
  grade->viewport()->render(&p);
  grade->OnTitleClick = [](TColumn*) { throw EKvErro(QStringLiteral("Falha no título")); };
  Q_EMIT grade->horizontalHeader()->sectionClicked(0);
  q.AfterScroll = [](TDataSet*) { throw EKvErro(QStringLiteral("Falha ao rolar")); };
  teclaEm(grade, Qt::Key_Down);  // the move stands; its handler's fault is reported
  q.AfterScroll = nullptr;
  EXPECT_EQ(q.RecNo(), 2);
  EXPECT_EQ(grade->currentIndex().row(), 1);
  kv::defineManipuladorErro({});
  EXPECT_EQ(erros, (QStringList{"Falha ao pintar", "Falha no título", "Falha ao rolar"}));
}

TEST_F(Grade, ColumnEnterCellClicksDoubleClickAndReadOnlyColumns) {
  int entradas = 0, duplos = 0;
  TColumn* clicada = nullptr;
  grade->OnColEnter = [&](QObject* s) {
    EXPECT_EQ(s, grade);
    ++entradas;
  };
  grade->OnCellClick = [&](TColumn* c) { clicada = c; };
  kv::Eventos(grade)->OnDblClick = [&](QObject* s) {
    EXPECT_EQ(s, grade);
    ++duplos;
  };
  q.First();
  grade->SetSelectedIndex(0);
  teclaEm(grade, Qt::Key_Right);
  EXPECT_EQ(entradas, 1);
  EXPECT_EQ(grade->SelectedField()->FieldName(), QStringLiteral("qtde"));
  Q_EMIT grade->clicked(grade->model()->index(0, 0));
  ASSERT_TRUE(clicada);
  EXPECT_EQ(clicada->FieldName(), QStringLiteral("codigo"));
  const QRect celula = grade->visualRect(grade->model()->index(0, 1));
  QMouseEvent duplo(QEvent::MouseButtonDblClick, celula.center(), grade->viewport()->mapToGlobal(celula.center()),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(grade->viewport(), &duplo);
  EXPECT_EQ(duplos, 1);

  // A read-only column takes no typing; the dataset stays as it was.
  grade->Columns()[1]->ReadOnly = true;
  grade->SetSelectedIndex(1);
  teclaEm(grade, Qt::Key_5, QStringLiteral("5"));
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(QApplication::focusWidget(), grade);
}

// A letter on a column that takes no typing, while a new row is being typed,
// leaves the cursor on that row: jumping to a row whose cell begins with the
// letter would store the new row half typed.
TEST_F(Grade, LetraNumaColunaSemDigitacaoNaoTiraDaLinhaNova) {
  q.Last();
  teclaEm(grade, Qt::Key_Down);
  ASSERT_EQ(q.State(), dsInsert);
  grade->Columns()[0]->ReadOnly = true;
  grade->SetSelectedIndex(0);
  teclaEm(grade, Qt::Key_A, QStringLiteral("A"));
  teclaEm(grade, Qt::Key_B, QStringLiteral("B"));
  EXPECT_EQ(q.State(), dsInsert);
  EXPECT_EQ(q.ActiveRow(), 2);
  EXPECT_EQ(valor(QStringLiteral("select count(*) from item")), QStringLiteral("2"));
}

TEST_F(Grade, ExplicitColumnsReplaceTheFieldColumns) {
  TColumn* c = grade->Columns().Add();
  c->SetFieldName(QStringLiteral("qtde"));
  c->Title.Caption = QStringLiteral("Quantidade");
  c->Title.Color = clNavy;
  c->PickList = QStringList{QStringLiteral("1"), QStringLiteral("5")};
  EXPECT_EQ(grade->Columns().State(), csCustomized);
  EXPECT_EQ(grade->model()->columnCount(), 1);
  EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Quantidade"));
  q.Close();
  q.Open();  // the screen's columns stay
  EXPECT_EQ(grade->Columns().Count(), 1);
  EXPECT_EQ(grade->model()->index(1, 0).data().toString(), QStringLiteral("2"));
}

}  // namespace

namespace {

// Keys as the keyboard gives them, to the window that has it, straight after a
// click on the cell of a new row: every letter reaches the cell.
TEST_F(Grade, TeclasLogoDepoisDoCliqueNaLinhaNovaChegamTodas) {
  q.Last();
  teclaEm(grade, Qt::Key_Down);
  ASSERT_EQ(q.State(), dsInsert);
  QWindow* janela = form.windowHandle();
  ASSERT_NE(janela, nullptr);
  const QRect r = grade->visualRect(grade->model()->index(2, 0));
  QTest::mouseClick(janela, Qt::LeftButton, Qt::NoModifier, grade->viewport()->mapTo(&form, r.center()));
  for (QChar c : QStringLiteral("ACUCAR REF")) QTest::keyClick(janela, c.toLatin1());
  QTest::keyClick(janela, Qt::Key_Return);
  Application->ProcessMessages();
  EXPECT_EQ(q.FieldByName(QStringLiteral("codigo"))->AsString(), QStringLiteral("ACUCAR REF"));
}

}  // namespace

// A row changed before and after whatever the grid goes through before it
// paints (scrolled either way, hidden, its columns or rows changed, part of it
// painted, its window's painting held, rows put in or taken out) shows, once
// painted, what each of its rows holds.
TEST_F(Grade, ChangedRowsShowWhatTheyHoldWhateverComesBeforeThePaint) {
  for (int i = 3; i <= 40; ++i) exec(QStringLiteral("insert into item (codigo, qtde) values ('R%1', %1)").arg(i));
  q.Refresh();
  QMap<int, QString> pintado;  // what each row's code cell was last painted with
  grade->OnDrawColumnCell = [&](QObject*, const QRect& r, int, TColumn* c, TGridDrawState) {
    if (c->FieldName() == u"codigo") pintado[grade->rowAt(r.center().y())] = c->Field()->AsString();
  };
  TField* codigo = q.FieldByName(QStringLiteral("codigo"));
  TColumn* qtde = grade->Columns()[1];
  int n = 0;
  const auto muda = [&] {
    if (q.State() == dsBrowse) q.Edit();
    codigo->SetAsString(QStringLiteral("X%1").arg(++n));
  };
  QScrollBar* vertical = grade->verticalScrollBar();
  QScrollBar* horizontal = grade->horizontalScrollBar();
  const std::vector<std::pair<const char*, std::function<void()>>> casos = {
      {"rolada", [&] { vertical->setValue(3); }},
      {"rolada e volta", [&] { vertical->setValue(0); vertical->setValue(2); vertical->setValue(0); }},
      {"escondida", [&] { grade->hide(); muda(); grade->show(); }},
      {"coluna escondida", [&] { qtde->SetVisible(false); }},
      {"coluna mostrada", [&] { qtde->SetVisible(true); }},
      {"largura", [&] { grade->setColumnWidth(0, 30); }},
      {"parte pintada", [&] { grade->viewport()->repaint(QRect(0, 0, 5, 5)); }},
      {"pintura suspensa", [&] { form.setUpdatesEnabled(false); muda(); form.setUpdatesEnabled(true); }},
      {"mais alta", [&] { form.resize(400, 600); }},
      {"linha escondida", [&] { grade->setRowHidden(0, true); }},
      {"linha mostrada", [&] { grade->setRowHidden(0, false); }},
      {"altura da linha", [&] { grade->setRowHeight(0, 40); }},
      {"outra linha", [&] { q.Post(); q.Next(); muda(); q.Post(); q.Prior(); }},
      {"lida de novo", [&] { q.Post(); q.Refresh(); }},
      {"editor", [&] { q.Post(); teclaEm(grade, Qt::Key_F2); muda(); teclaEm(grade, Qt::Key_Escape); }},
      {"colunas largas", [&] { grade->setColumnWidth(0, 300); grade->setColumnWidth(1, 300); horizontal->setValue(60); }},
      {"rolada ao lado e volta", [&] { horizontal->setValue(0); horizontal->setValue(30); horizontal->setValue(0); }},
      {"incluida", [&] { q.Post(); q.Insert(); muda(); }},
      {"gravada", [&] { q.Post(); }},
      {"apagada", [&] { q.Post(); q.Delete(); }},
  };
  QTest::qWait(50);
  for (const auto& [caso, passo] : casos) {
    muda();
    passo();
    muda();
    QTest::qWait(40);
    int coluna = 0;
    while (grade->ColunaVisivel(coluna) && grade->ColunaVisivel(coluna)->FieldName() != u"codigo") ++coluna;
    const int ultima = grade->rowAt(grade->viewport()->height() - 1);
    for (int r = std::max(0, grade->rowAt(0)); r <= (ultima < 0 ? grade->model()->rowCount() - 1 : ultima); ++r)
      if (!grade->isRowHidden(r))
        EXPECT_EQ(pintado.value(r), grade->model()->index(r, coluna).data().toString()) << caso << ", linha " << r;
  }
}

// A cell cut to "…" has its whole value in its tooltip, that row's own value
// whichever row the cursor is on, and a cell without a tooltip draws its whole
// text: the narrowest such cell draws what a wide one does at the font it is
// said to show, at the column's font and at the bold one a screen's own
// drawing writes it with.
TEST_F(Grade, CellTooltipHoldsTheWholeValueOfACutCell) {
  exec(QStringLiteral("update item set codigo='789.982,10' where recno=1"));
  exec(QStringLiteral("update item set codigo='12.345,67' where recno=2"));
  q.Refresh();
  const auto dica = [&](int linha) { return grade->model()->index(linha, 0).data(Qt::ToolTipRole).toString(); };
  // The tooltip the pointer resting on a row's cell brings up.
  const auto dicaMostrada = [&](int linha) {
    QToolTip::hideText();
    const QPoint ponto = grade->visualRect(grade->model()->index(linha, 0)).center();
    QHelpEvent e(QEvent::ToolTip, ponto, grade->viewport()->mapToGlobal(ponto));
    QApplication::sendEvent(grade->viewport(), &e);
    return QToolTip::text();
  };
  grade->setColumnWidth(0, 30);
  for (const bool ultima : {true, false}) {
    if (ultima) q.Last();
    else q.First();
    EXPECT_EQ(dicaMostrada(0), QStringLiteral("789.982,10")) << ultima;
    EXPECT_EQ(dicaMostrada(1), QStringLiteral("12.345,67")) << ultima;
  }
  QToolTip::hideText();
  q.Last();  // the first row unselected
  for (const bool negrito : {false, true}) {
    grade->DefaultDrawing = !negrito;
    grade->OnDrawColumnCell = [&](QObject*, const QRect& r, int coluna, TColumn* c, TGridDrawState e) {
      if (!negrito) return;
      grade->Canvas()->Font.Style = fsBold;
      grade->DefaultDrawColumnCell(r, coluna, c, e);
    };
    int largura = 200;
    grade->setColumnWidth(0, largura);
    ASSERT_TRUE(dica(0).isEmpty());
    while (largura > 8 && dica(0).isEmpty()) grade->setColumnWidth(0, --largura);
    ASSERT_EQ(dica(0), QStringLiteral("789.982,10")) << negrito;
    ++largura;
    // What the first row's cell inks, within its room at that width.
    const auto tinta = [&](int w) {
      grade->setColumnWidth(0, w);
      QImage imagem(grade->viewport()->size(), QImage::Format_RGB32);
      grade->viewport()->render(&imagem);
      const QRect r = grade->visualRect(grade->model()->index(0, 0));
      return imagem.copy(r.left(), r.top(), largura - 3, r.height());
    };
    const QImage naMenor = tinta(largura);
    EXPECT_TRUE(dica(0).isEmpty()) << negrito;
    // The same cell in a wide column whose own font is the one the narrow cell
    // is said to show its text whole at.
    TColumn* coluna = grade->Columns()[0];
    const TFont fonte = coluna->Font;
    coluna->Font = TFont::De(grade->CelulaMostrada(0, 0).Fonte, fonte.Color);
    EXPECT_TRUE(naMenor == tinta(300)) << negrito << " " << largura;
    coluna->Font = fonte;
  }
}
