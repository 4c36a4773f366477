#pragma once
// The pictures of the global state: the program's own artwork, kept as Qt resources
// under ":/kelvor/" (app/core/imagens, see the README there), and the pictures the
// program puts in their place at run time (the company logo, a user's photo).
#include <QImage>
#include <QString>

class TFigura {
public:
  TFigura() = default;
  // A picture of the program's artwork: Recurso is its name under ":/kelvor/"
  // ("figuras/degradeeazul.png").
  explicit TFigura(QString Recurso) : recurso_(std::move(Recurso)) {}

  // The picture, loaded from its resource the first time it is read; a null image
  // when it has none.
  const QImage& Picture() const;
  void Assign(const QImage& Imagem);
  void Assign(const TFigura& Outra) { Assign(Outra.Picture()); }
  // Loads a file (any format Qt reads); false, and the picture cleared, when it
  // cannot be read.
  bool LoadFromFile(const QString& Caminho);
  // Writes the picture to a file in Formato ("BMP", "JPG", "PNG"; empty: by the
  // suffix). False when there is no picture or it could not be written.
  bool SaveToFile(const QString& Caminho, const char* Formato = nullptr) const;
  bool Empty() const { return Picture().isNull(); }
  void Clear() { Assign(QImage()); }
  const QString& Recurso() const { return recurso_; }

private:
  QString recurso_;
  mutable QImage imagem_;
  mutable bool carregada_ = false;
};

// A picture of the program's artwork by its name under ":/kelvor/"; a null image
// when there is none.
QImage FiguraDoPrograma(const QString& Recurso);
