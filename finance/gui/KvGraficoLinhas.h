#pragma once
// Our line chart (QPainter): a title of several lines, labelled points on the
// x axis and one or more series, each with its colour and legend text. The
// income statement's chart draws a month line and its average with it.
#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class TGraficoLinhas : public QWidget {
  Q_OBJECT
public:
  explicit TGraficoLinhas(QWidget* parent = nullptr);

  struct Serie {
    QString Titulo;
    QColor Cor;
    QList<double> Valores;
  };
  QStringList Titulo;
  QStringList Rotulos;  // one per point
  QList<Serie> Series;
  // Redraws with what the fields hold.
  void Atualiza() { update(); }

protected:
  void paintEvent(QPaintEvent*) override;
};
