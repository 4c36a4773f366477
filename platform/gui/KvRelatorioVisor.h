#pragma once
// The preview control of the report windows: shows prepared pages at a zoom
// factor (percent; 100 shows a page at its size on a 96 dpi screen), one page at
// a time or several side by side, moves between pages and scrolls, and tells its
// window when the view changed (page or zoom).
#include <QScrollArea>
#include <memory>

#include "platform/KvRelatorioPaginas.h"
#include "platform/gui/KvControles.h"

class TRLPreview : public QScrollArea {
  Q_OBJECT
public:
  explicit TRLPreview(QWidget* parent = nullptr);
  ~TRLPreview() override;

  void SetPaginas(std::shared_ptr<const kv::rel::Paginas> paginas);
  const kv::rel::Paginas* Paginas() const { return paginas_.get(); }

  int ZoomFactor() const { return zoom_; }
  // Values below 10 are ignored.
  void SetZoomFactor(int zoom);
  // One whole page fitted to the window.
  void ZoomFitPage();
  bool MultiPage() const { return multi_; }
  // Several pages side by side at the zoom that fits a page's height.
  void SetMultiPage(bool v);

  int PageNumber() const { return pagina_; }
  int PageCount() const;
  void GotoPage(int n);
  void FirstPage() { GotoPage(1); }
  void PriorPage() { GotoPage(pagina_ - 1); }
  void NextPage() { GotoPage(pagina_ + 1); }
  void LastPage() { GotoPage(PageCount()); }
  void ScrollTop();
  void ScrollBottom();
  void ScrollBy(int dx, int dy);

  kv::NotifyEvent OnChangeView;

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  class Folha;
  void atualiza();
  std::shared_ptr<const kv::rel::Paginas> paginas_;
  Folha* folha_;
  int zoom_ = 100;
  int pagina_ = 1;
  bool multi_ = false;
};
