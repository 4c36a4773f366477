// Amounts shown whole: smaller when their room is short, cut on the right with
// the whole value in the tooltip when even that is not enough; never the
// leading digits lost.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/gui/KvTextoInteiro.h"

namespace {

TEST(TextoInteiro, MenorOuCortadoADireitaNuncaAEsquerda) {
  QFont fonte(QStringLiteral("DejaVu Sans"));
  fonte.setPointSize(20);
  const QString valor = QStringLiteral("1.789.982,10");
  const int inteiro = QFontMetrics(fonte).horizontalAdvance(valor);
  // Room enough: as it is.
  kv::TextoQueCabe t = kv::CabeNaLargura(valor, fonte, inteiro + 2);
  EXPECT_TRUE(t.Inteiro);
  EXPECT_EQ(t.Texto, valor);
  EXPECT_EQ(t.Fonte.pointSizeF(), 20);
  // Three quarters of the room: a smaller font, still whole.
  t = kv::CabeNaLargura(valor, fonte, inteiro * 3 / 4);
  EXPECT_TRUE(t.Inteiro);
  EXPECT_EQ(t.Texto, valor);
  EXPECT_LT(t.Fonte.pointSizeF(), 20);
  EXPECT_LE(QFontMetrics(t.Fonte).horizontalAdvance(valor), inteiro * 3 / 4);
  // A fifth: the start kept, the end cut.
  t = kv::CabeNaLargura(valor, fonte, inteiro / 5);
  EXPECT_FALSE(t.Inteiro);
  EXPECT_TRUE(t.Texto.endsWith(QChar(0x2026))) << t.Texto.toStdString();
  EXPECT_TRUE(valor.startsWith(t.Texto.chopped(1))) << t.Texto.toStdString();
}

TEST(TextoInteiro, RotuloEEditGuardamOValorEMostramOInicio) {
  QWidget janela;
  auto* rotulo = new QLabel(&janela);
  auto* edit = new QLineEdit(&janela);
  rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rotulo->setGeometry(0, 0, 40, 20);
  edit->setGeometry(0, 30, 40, 24);
  kv::MantemInteiro(rotulo);
  kv::MantemInteiro(edit);
  const QString valor = QStringLiteral("999.999.999.999,00");
  rotulo->setText(valor);
  edit->setText(valor);
  janela.show();
  // The label keeps the value as its text (what its room draws starts with it).
  EXPECT_EQ(rotulo->text(), valor);
  const kv::TextoQueCabe r = kv::MostradoNoControle(rotulo);
  EXPECT_FALSE(r.Inteiro);
  EXPECT_TRUE(r.Texto.startsWith(QStringLiteral("999.")));
  rotulo->grab();  // drawn
  EXPECT_EQ(rotulo->toolTip(), valor);
  // The edit: its value untouched, a smaller font, its start in view.
  EXPECT_EQ(edit->text(), valor);
  EXPECT_LE(edit->font().pointSizeF(), janela.font().pointSizeF());
  EXPECT_EQ(edit->cursorPosition(), 0);
  EXPECT_EQ(edit->toolTip(), valor);
  // A small value fits again: no tooltip of its own left.
  edit->setText(QStringLiteral("1,00"));
  EXPECT_TRUE(edit->toolTip().isEmpty());
  rotulo->setText(QStringLiteral("1,00"));
  rotulo->grab();  // drawn
  EXPECT_TRUE(rotulo->toolTip().isEmpty());
}

}  // namespace
