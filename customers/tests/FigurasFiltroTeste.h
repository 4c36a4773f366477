#pragma once
// The area's filter button pictures in a temporary program folder (on red, off
// blue), for the registers' filter state tests.
#include <QAbstractButton>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "platform/KvArquivos.h"
#include "tests/support/KvGuardaGlobal.h"

namespace kvtest {

class FigurasFiltroTeste {
public:
  FigurasFiltroTeste() {
    pronto_ = QDir().mkpath(pasta_.path() + QStringLiteral("/btn/kelvor"));
    for (const auto& [nome, cor] : {std::pair{"PeqFiltroOn1.png", Qt::red}, {"PeqFiltroOff1.png", Qt::blue}}) {
      QImage figura(16, 16, QImage::Format_RGB32);
      figura.fill(cor);
      pronto_ = pronto_ && figura.save(pasta_.path() + QStringLiteral("/btn/kelvor/") + QLatin1String(nome));
    }
  }
  bool Pronto() const { return pronto_; }
  QString Pasta() const { return pasta_.path(); }
  // The colour of the button's picture: red on, blue off.
  static QColor Cor(const QAbstractButton* Botao) { return Botao->icon().pixmap(16, 16).toImage().pixelColor(8, 8); }

private:
  QTemporaryDir pasta_;
  GuardaGlobal programa_{PastaPrograma, pasta_.path()};
  GuardaGlobal unidade_{UnidadePrograma, QString()};
  GuardaGlobal area_{ChaveModulo, QStringLiteral("kelvor")};
  bool pronto_ = false;
};

}  // namespace kvtest
