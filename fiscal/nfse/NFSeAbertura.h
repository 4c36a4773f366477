#pragma once
// The opener of the NFS-e screen on a stored movement, for the movement
// documents screen. The NFS-e screen's library installs it; a caller reaches
// the screen only through it.
#include <QString>
#include <functional>

class QWidget;

namespace nfse {

// The movement the screen opens on: its company and number, its party text
// (the customer's or supplier's fantasia), the column its items are listed by
// (empty: the code) and the calling screen, minimised while the screen is up.
struct MovimentoNFSe {
  QString Empresa, Numero, Parte, Ordem;
  QWidget* Chamador = nullptr;
};

// Opens the screen (modally) on the movement; false when it was not shown.
using AbridorNFSe = std::function<bool(const MovimentoNFSe&)>;
void DefineAberturaNFSe(AbridorNFSe Abridor);
bool AbreNFSe(const MovimentoNFSe& Movimento);

}  // namespace nfse
