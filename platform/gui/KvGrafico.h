#pragma once
// A small chart of our own, painted with QPainter: bars or a pie of labelled
// values under a title, with a legend. Empty data paints the title alone.
#include <QList>
#include <QString>
#include <QWidget>

class TKvGrafico : public QWidget {
  Q_OBJECT
public:
  enum class Tipo { Barras, Pizza };
  struct Valor {
    QString Rotulo;
    double Quantia = 0;
  };
  explicit TKvGrafico(QWidget* parent = nullptr);

  void SetTipo(Tipo t);
  Tipo TipoGrafico() const { return tipo_; }
  void SetTitulo(const QString& t);
  QString Titulo() const { return titulo_; }
  void SetValores(const QList<Valor>& v);
  const QList<Valor>& Valores() const { return valores_; }
  void Limpa() { SetValores({}); }

  QSize sizeHint() const override { return {320, 220}; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  Tipo tipo_ = Tipo::Barras;
  QString titulo_;
  QList<Valor> valores_;
};
