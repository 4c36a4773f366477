/*
 * Shows one statement line as a chart in a window that stays on top. GerarGraficoDre loads the
 * prepared data, redraws and shows the form, which frees itself on closing and so must be created
 * with new.
 */
#include "finance/gui/CprDreGrafico.h"

#include "common/gui/Calculo.h"
#include "platform/gui/KvControles.h"

TGraficoDre::TGraficoDre(QWidget* owner) : TForm(owner, QStringLiteral("GraficoDre")) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  KeyPreview = true;
  EscFechaModal = false;
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    if (Key == VK_ESCAPE) {
      Key = 0;
      Close();
    } else if ((Shift & ssAlt) && Key == 'T') {
      Key = 0;
      AbreCalculadora(QStringLiteral("N"));
    }
  };
  kv::Eventos(SaidaGrafico1)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(Calcular)->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("N")); };
}

TGraficoDre::~TGraficoDre() = default;

void TGraficoDre::GerarGraficoDre(const GraficoDre& Dados) {
  Grafico1->Titulo = Dados.Titulo;
  Grafico1->Rotulos = Dados.Rotulos;
  TGraficoLinhas::Serie total{Dados.SerieTotal, QColor(Qt::red), {}};
  TGraficoLinhas::Serie media{Dados.SerieMedia, QColor(0, 160, 0), {}};
  // The average is repeated once per month, giving a flat line as long as the totals: three months
  // averaging 50 give 50, 50, 50.
  for (Currency v : Dados.Totais) {
    total.Valores << double(v);
    media.Valores << double(Dados.Media);
  }
  Grafico1->Series = {total, media};
  Grafico1->Atualiza();
  Show();
  activateWindow();
}
