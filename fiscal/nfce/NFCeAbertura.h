#pragma once
// The opener of the NFC-e screen on a stored movement, for the screens that show
// movements (the movement documents screen). The NFC-e screen's library installs
// it; a caller reaches the screen only through it.
#include <QString>
#include <functional>

class QWidget;

namespace nfcetela {

// The movement the screen opens on: its company and number (venda or os), the
// column its items are listed by (empty: the code) and the calling screen,
// minimised while the NFC-e screen is up.
struct MovimentoNFCe {
  QString Empresa, Numero, Ordem;
  QWidget* Chamador = nullptr;
};

// Completes the items' fiscal data, shows what the NFC-e settings or the items
// lack, and opens the screen (modally) on the movement all the same; false when
// it was not shown (the movement cannot be loaded, or no screen is installed).
using AberturaNFCeMovimento = std::function<bool(const MovimentoNFCe&)>;
void DefineAberturaNFCeMovimento(AberturaNFCeMovimento Abertura);
bool AbreNFCeMovimento(const MovimentoNFCe& Movimento);

}  // namespace nfcetela
