#pragma once
// The opener of the NF-e screen on a stored movement, for the screens that show
// movements (the movement documents screen). The NF-e screen's library installs
// it; a caller reaches the screen only through it.
#include <QString>
#include <functional>

#include "app/core/SessaoCaixa.h"

class QWidget;

namespace nfetela {

// The movement the screen opens on: its company and number (venda/vendadet,
// os/osdet, a purchase in venda), the column its items are listed by (empty:
// the code) and the calling screen, minimised while the NF-e screen is up.
struct MovimentoNFe {
  QString Empresa, Numero, Ordem;
  QWidget* Chamador = nullptr;
};

// What the opener does before it creates the screen: the movement's note number
// (digits with eight places, then its other characters; taken from the
// movement's NF-e row of the note register, and stamped on the movement, when
// the movement has none), its nature and recipient, the header's discount spread
// over the items and the items' ICMS computed. Achou false when the movement is
// not stored.
struct AberturaNFe {
  bool Achou = false;
  QString NotaFiscal, Natureza, Cliente;
};
AberturaNFe PreparaAberturaNFe(const SessaoCaixa& Sessao, const QString& Empresa, const QString& Numero);

// Opens the screen (modally) on the movement; false when it was not shown (the
// movement cannot be issued, or no screen is installed).
using AberturaNotaFiscalEletronica = std::function<bool(const MovimentoNFe&)>;
void DefineAberturaNotaFiscalEletronica(AberturaNotaFiscalEletronica Abertura);
bool AbreNotaFiscalEletronica(const MovimentoNFe& Movimento);

}  // namespace nfetela
