/*
 * Draws the state pictures of fiscal documents and sets up the grids and buttons that go with
 * them. ImagemDaFiguraNota supplies the picture, and DesenhaRegistroTransporte turns a row's
 * status into the same Figura values to use it. TDesenhoListaNotas changes only how the focused
 * selection looks and leaves the rest of the cell to Qt. The button helpers search the children of
 * a widget, so the controls must already exist and have their names.
 */
#include "fiscal/gui/FiguraNota.h"

#include <QFileInfo>
#include <algorithm>
#include <QPainter>
#include <QPushButton>
#include <QStringList>

#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/mdfetela/MDFeRegras.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvCanvasGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"

namespace {

QColor corDaFiguraNota(nfcetela::Figura f) {
  using nfcetela::Figura;
  switch (f) {
    case Figura::Emitida:
      return QColor(0, 150, 60);
    case Figura::Contingencia:
      return QColor(230, 150, 0);
    case Figura::Pendente:
      return QColor(40, 90, 200);
    case Figura::Cancelada:
      return QColor(200, 30, 30);
  }
  return Qt::gray;
}

}  // namespace

QPixmap ImagemDaFiguraNota(nfcetela::Figura f) {
  // Indexed by the numeric value of the enum, so these names must stay in the order of Figura's
  // values.
  static const char* nomes[] = {"nfceemitida", "nfcecontingencia", "nfcependente", "nfcecancelada"};
  const QString arquivo =
      CaminhoPrograma(QStringLiteral("\\bmp\\") + QLatin1String(nomes[static_cast<int>(f)]) + QStringLiteral(".bmp"));
  if (QFileInfo::exists(arquivo)) return QPixmap(arquivo).scaled(20, 20, Qt::KeepAspectRatio);
  QPixmap p(20, 20);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(corDaFiguraNota(f));
  g.setPen(Qt::NoPen);
  g.drawEllipse(QRectF(2, 2, 16, 16));
  return p;
}

void TDesenhoListaNotas::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  QStyleOptionViewItem op(o);
  if ((o.state & QStyle::State_Selected) && (o.state & QStyle::State_HasFocus) && i.column() != colunaFigura_) {
    p->fillRect(o.rect, Qt::yellow);
    // Without this the base class would paint its own selection colour over the yellow.
    op.state &= ~QStyle::State_Selected;
  }
  QStyledItemDelegate::paint(p, op, i);
}

void PalavrasInteirasBotoes(QWidget* Barra) {
  for (auto* b : Barra->findChildren<TImageGen*>()) {
    int largura = 0;
    for (const QString& w : b->text().split(u' ', Qt::SkipEmptyParts))
      largura = std::max(largura, b->fontMetrics().horizontalAdvance(w));
    // The longest word sets the width: words of 40 and 30 pixels, a frame of 1 and a margin of 2
    // give 40 + 2 * 3 + 8 = 54. A larger minimum already set is kept.
    b->setMinimumWidth(std::max(b->minimumWidth(), largura + 2 * (b->frameWidth() + b->margin()) + 8));
  }
}

void DesenhaRegistroTransporte(TDBGrid* Grade, TDataSet* Registro) {
  Grade->DefaultDrawing = false;
  // The handler keeps both pointers, so Registro has to live as long as the grid can paint.
  Grade->OnDrawColumnCell = [Grade, Registro](QObject*, const QRect& Rect, int DataCol, TColumn* Column,
                                              TGridDrawState State) {
    TCanvas* c = Grade->Canvas();
    const bool leitura = Column && Column->ReadOnly;
    // Focus comes first: a read-only cell is silver, but turns yellow while it is selected and
    // focused.
    c->Brush.Color = (State & gdSelected) && (State & gdFocused) ? clYellow : leitura ? clSilver : clWhite;
    c->Font.Color = clBlack;
    if (Column && Column->FieldName().compare(u"nf", Qt::CaseInsensitive) == 0) {
      c->FillRect(Rect);
      // Read from the dataset's current record, which therefore has to be the row being painted.
      const QString status = Registro->FieldByName(QStringLiteral("autorizacao"))->AsString();
      static const std::pair<mdfetela::IconeStatus, nfcetela::Figura> figuras[] = {
          {mdfetela::IconeStatus::Emitida, nfcetela::Figura::Emitida},
          {mdfetela::IconeStatus::Pendente, nfcetela::Figura::Pendente},
          {mdfetela::IconeStatus::Contingencia, nfcetela::Figura::Contingencia},
          {mdfetela::IconeStatus::Cancelada, nfcetela::Figura::Cancelada}};
      for (const auto& [icone, figura] : figuras)
        if (icone == mdfetela::IconeDoStatus(status)) {
          const QPixmap p = ImagemDaFiguraNota(figura).scaled(20, Rect.height() - 2, Qt::KeepAspectRatio);
          c->Draw(Rect.left() + 2, Rect.top() + 1, p);
        }
      // The number starts 27 pixels in: 2 before the picture, up to 20 for it and 5 after. A
      // status without a picture keeps the same indent, so the numbers stay aligned.
      Grade->DefaultDrawColumnCell(Rect.adjusted(27, 0, 0, 0), DataCol, Column, State);
      return;
    }
    Grade->DefaultDrawColumnCell(Rect, DataCol, Column, State);
  };
}

void CarregaFigurasBotoes(QWidget* Tela, std::span<const FiguraBotao> Figuras) {
  for (const FiguraBotao& f : Figuras) {
    const QString base = CaminhoPrograma(QStringLiteral("\\btn\\") + QLatin1String(f.Figura));
    auto* b = Tela->findChild<TImageGen*>(QLatin1String(f.Botao));
    if (!b) {
      // A button with a caption shows the picture beside it (Jpg: the PNG first).
      auto* t = Tela->findChild<QPushButton*>(QLatin1String(f.Botao));
      // A name that matches neither kind of button is skipped without a message.
      if (!t) continue;
      const QStringList arquivos{f.Jpg ? QString(base + QStringLiteral("1.png")) : QString(),
                                 QString(base + QStringLiteral("1.bmp"))};
      for (const QString& arquivo : arquivos)
        if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
          t->setIcon(QIcon(arquivo));
          break;
        }
      continue;
    }
    // The loaders receive the base name without the "1"; the first picture's existence decides
    // which one is called. With neither file present the button stays as it was.
    if (f.Jpg && QFileInfo::exists(base + QStringLiteral("1.png")))
      CarregaImagemBotaoJpg(b, base, nullptr, false, QString());
    else if (QFileInfo::exists(base + QStringLiteral("1.bmp")))
      CarregaImagemBotao(b, base, nullptr, false, QString());
  }
}
