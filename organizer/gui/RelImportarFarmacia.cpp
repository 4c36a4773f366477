/*
 * Hands three lambdas to the pos side, which can then open these windows without including their
 * headers.
 */
#include "organizer/gui/RelImportarFarmacia.h"

#include <QApplication>
#include <memory>

#include "organizer/gui/TmFarmaciaPopular.h"
#include "organizer/gui/Virir.h"
#include "pos/EntradasFarmaciaOtica.h"

TRelImportFarmacia::TRelImportFarmacia(QWidget* owner) : TForm(owner) { setupUi(this); }

void InstalaEntradasFarmaciaOtica() {
  EntradasFarmaciaOtica e;
  e.Farmacia = [](const QString& Operacao, const QString& Documento) {
    auto f = std::make_unique<TformFarmacia>();
    f->ExecutarOperacao(Operacao, Documento);
  };
  e.Otica = [] {
    // topLevelWidgets lists hidden windows too, so any TCadOtica not yet deleted stops a second
    // one.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TCadOtica*>(w)) return;
    (new TCadOtica())->Editar();
  };
  e.ImportacaoFarmacia = [](QWidget* Pai) {
    // Lives on the stack, so ShowModal must block until the window closes.
    TRelImportFarmacia j(Pai);
    j.ShowModal();
  };
  DefineEntradasFarmaciaOtica(std::move(e));
}
