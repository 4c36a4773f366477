#include "fiscal/gui/FiguraNota.h"

#include <QFileInfo>
#include <algorithm>
#include <QPainter>

#include "platform/KvArquivos.h"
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

QPixmap FiguraDaNota(nfcetela::Figura f) {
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
    op.state &= ~QStyle::State_Selected;
  }
  QStyledItemDelegate::paint(p, op, i);
}

void PalavrasInteirasBotoes(QWidget* Barra) {
  for (auto* b : Barra->findChildren<TImageGen*>()) {
    int largura = 0;
    for (const QString& w : b->text().split(u' ', Qt::SkipEmptyParts))
      largura = std::max(largura, b->fontMetrics().horizontalAdvance(w));
    b->setMinimumWidth(std::max(b->minimumWidth(), largura + 2 * (b->frameWidth() + b->margin()) + 8));
  }
}
