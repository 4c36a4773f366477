/*
 * Loads artwork at its first reading and keeps it, while an assigned picture takes the resource's
 * place.
 */
#include "app/core/FrmVariaveis_Figuras.h"

#include <QFile>

// The resources of a static library are registered by hand before the first read.
static void registraFiguras() { Q_INIT_RESOURCE(imagens); }

QImage FiguraDoPrograma(const QString& Recurso) {
  static const bool registradas = (registraFiguras(), true);
  (void)registradas;
  if (Recurso.isEmpty()) return {};
  return QImage(QStringLiteral(":/kelvor/") + Recurso);
}

const QImage& TFigura::Picture() const {
  if (!carregada_) {
    imagem_ = FiguraDoPrograma(recurso_);
    // Set even when the image came out null, so a missing resource is not tried again.
    carregada_ = true;
  }
  return imagem_;
}

void TFigura::Assign(const QImage& Imagem) {
  imagem_ = Imagem;
  // Keeps Picture from loading the resource over the assigned image, even a null one as after
  // Clear.
  carregada_ = true;
}

bool TFigura::LoadFromFile(const QString& Caminho) {
  QImage i;
  const bool lida = i.load(Caminho);
  Assign(lida ? i : QImage());
  return lida;
}

bool TFigura::SaveToFile(const QString& Caminho, const char* Formato) const {
  const QImage& i = Picture();
  return !i.isNull() && i.save(Caminho, Formato);
}
