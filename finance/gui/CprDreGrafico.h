#pragma once
// The income statement's chart "DRE - Demonstrativo do resultado do exercício"
// (TGraficoDre): the months of one line of the statement as a line (red) with
// its monthly average (green), the three-line title and the legends with the
// total and the average; Esc closes, "Total" opens the calculator, "Preview"
// stays disabled. Drawn by our own line chart (finance/gui/KvGraficoLinhas.h).
#include "finance/CprDreRegras.h"
#include "finance/gui/ui_CprDreGrafico.h"
#include "platform/gui/KvForm.h"

class TGraficoDre : public TForm, public Ui::TGraficoDre {
  Q_OBJECT
public:
  explicit TGraficoDre(QWidget* owner = nullptr);
  ~TGraficoDre() override;
  // Draws the chart of the series and shows the form.
  void GerarGraficoDre(const GraficoDre& Dados);
};
