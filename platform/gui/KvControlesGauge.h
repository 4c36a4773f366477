#pragma once
// A gauge control: a bar or a pie filled from MinValue to MaxValue by Progress,
// with its percentage written in the middle.
#include <QWidget>

#include "platform/KvCor.h"

enum TGaugeKind { gkHorizontalBar, gkVerticalBar, gkPie };

class TGauge : public QWidget {
  Q_OBJECT
public:
  explicit TGauge(QWidget* parent = nullptr, TGaugeKind kind = gkHorizontalBar);

  TGaugeKind Kind() const { return kind_; }
  void SetKind(TGaugeKind k);
  int MinValue() const { return min_; }
  void SetMinValue(int v);
  int MaxValue() const { return max_; }
  void SetMaxValue(int v);
  int Progress() const { return progress_; }
  void SetProgress(int v);
  void AddProgress(int v) { SetProgress(progress_ + v); }
  // Percentage done (0 to 100).
  int PercentDone() const;
  TColor ForeColor() const { return fore_; }
  void SetForeColor(TColor c);
  TColor BackColor() const { return back_; }
  void SetBackColor(TColor c);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  TGaugeKind kind_;
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
  TColor fore_ = clBlack;
  TColor back_ = clWhite;
};
