/*
 * Shows report pages on an inner sheet widget that the scroll area moves about. Each change of
 * pages, page number, zoom or mode updates the fields here and ends in atualiza, which resizes the
 * sheet, repaints it and tells the window. The sheet keeps no state of its own: it works out the
 * page rectangles from those fields each time it measures or paints.
 */
#include "platform/gui/KvRelatorioVisor.h"

#include <QPainter>
#include <QScrollBar>

#include "platform/KvAbort.h"
#include "platform/gui/KvRelatorioPintor.h"

namespace {
constexpr int Espaco = 12;  // gap around and between pages, in pixels
}

class TRLPreview::Folha : public QWidget {
public:
  explicit Folha(TRLPreview* v) : QWidget(v), v_(v) { setAutoFillBackground(false); }

  double escala() const { return v_->zoom_ / 100.0; }

  // Pages shown and where: one page, or every page in rows that fit the width.
  std::vector<std::pair<int, QRectF>> disposicao() const {
    std::vector<std::pair<int, QRectF>> r;
    const auto* p = v_->paginas_.get();
    if (!p || p->Vazia()) return r;
    const double e = escala();
    // Relies on pagina_ lying between 1 and the page count: SetPaginas puts it back to 1 and
    // GotoPage clamps it.
    if (!v_->multi_) {
      const auto& pg = p->Lista[static_cast<size_t>(v_->pagina_ - 1)];
      r.emplace_back(v_->pagina_, QRectF(Espaco, Espaco, pg.Largura * e, pg.Altura * e));
      return r;
    }
    const double largura = std::max(1, v_->viewport()->width());
    double x = Espaco, y = Espaco, alturaLinha = 0;
    for (int n = 1; n <= p->Quantidade(); ++n) {
      const auto& pg = p->Lista[static_cast<size_t>(n - 1)];
      const QSizeF s(pg.Largura * e, pg.Altura * e);
      // A page wraps when it and its right gap pass the viewport, but never as the first of a row.
      // With pages 400 wide in a viewport of 900, the second starts at 424 and ends at 836 with
      // its gap; the third wraps.
      if (x > Espaco && x + s.width() + Espaco > largura) {
        x = Espaco;
        y += alturaLinha + Espaco;
        alturaLinha = 0;
      }
      r.emplace_back(n, QRectF(QPointF(x, y), s));
      x += s.width() + Espaco;
      alturaLinha = std::max(alturaLinha, s.height());
    }
    return r;
  }

  QSize tamanho() const {
    QRectF u;
    for (const auto& [n, ret] : disposicao()) u = u.united(ret);
    return QSize(qCeil(u.right()) + Espaco, qCeil(u.bottom()) + Espaco);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xCC, 0xD1, 0xB5));
    const auto* pags = v_->paginas_.get();
    if (!pags) return;
    for (const auto& [n, ret] : disposicao()) {
      p.fillRect(ret.translated(3, 3), QColor(0x60, 0x60, 0x60));
      p.fillRect(ret, Qt::white);
      p.save();
      p.translate(ret.topLeft());
      p.scale(escala(), escala());
      // Set after the scale, so the pixel size is divided back into report units. It keeps items
      // that run past the page off the grey around it.
      p.setClipRect(QRectF(0, 0, ret.width() / escala(), ret.height() / escala()));
      kv::rel::PintaPagina(p, pags->Lista[static_cast<size_t>(n - 1)]);
      p.restore();
    }
  }

private:
  TRLPreview* v_;
};

TRLPreview::TRLPreview(QWidget* parent) : QScrollArea(parent), folha_(new Folha(this)) {
  setWidget(folha_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
  setFocusPolicy(Qt::StrongFocus);
}

TRLPreview::~TRLPreview() = default;

void TRLPreview::SetPaginas(std::shared_ptr<const kv::rel::Paginas> paginas) {
  paginas_ = std::move(paginas);
  pagina_ = 1;
  atualiza();
}

int TRLPreview::PageCount() const { return paginas_ ? paginas_->Quantidade() : 0; }

void TRLPreview::SetZoomFactor(int zoom) {
  if (zoom < 10) return;
  zoom_ = std::min(zoom, 1000);
  atualiza();
}

void TRLPreview::ZoomFitPage() {
  if (!paginas_ || paginas_->Vazia()) return;
  const auto& pg = paginas_->Lista[static_cast<size_t>(pagina_ - 1)];
  const double zx = (viewport()->width() - 2.0 * Espaco) / pg.Largura;
  const double zy = (viewport()->height() - 2.0 * Espaco) / pg.Altura;
  // The tighter direction wins, and the fraction is dropped so the page never comes out larger
  // than the room. A page 1000 units high in a viewport of 600 gives 576 / 1000, a zoom of 57.
  zoom_ = std::max(10, static_cast<int>(std::min(zx, zy) * 100));
  atualiza();
}

void TRLPreview::SetMultiPage(bool v) {
  multi_ = v;
  if (multi_) {
    if (paginas_ && !paginas_->Vazia()) {
      // The first page sets the zoom for all of them, whatever their own heights.
      const auto& pg = paginas_->Lista[0];
      zoom_ = std::max(10, static_cast<int>((viewport()->height() - 2.0 * Espaco) / pg.Altura * 100));
    }
    atualiza();
  } else {
    ZoomFitPage();
  }
}

void TRLPreview::GotoPage(int n) {
  const int total = PageCount();
  if (total == 0) return;
  pagina_ = std::clamp(n, 1, total);
  atualiza();
}

void TRLPreview::ScrollTop() { verticalScrollBar()->setValue(0); }
void TRLPreview::ScrollBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }
void TRLPreview::ScrollBy(int dx, int dy) {
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
  verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void TRLPreview::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  // Only the rows of the multi-page view depend on the viewport's width; a single page keeps its
  // zoom and place.
  if (multi_) atualiza();
}

void TRLPreview::atualiza() {
  folha_->resize(folha_->tamanho());
  folha_->update();
  if (OnChangeView) kv::guarded([this] { OnChangeView(this); });
}
