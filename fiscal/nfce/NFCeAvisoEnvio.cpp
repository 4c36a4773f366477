/*
 * Emits the signal of one shared notifier.
 */
#include "fiscal/nfce/NFCeAvisoEnvio.h"

namespace nfcetela {

AvisoEnvioNFCe& AvisoEnvioNFCe::Instancia() {
  static AvisoEnvioNFCe a;
  return a;
}

// Directly connected listeners run before this returns.
void AvisoEnvioNFCe::AvisaFimDoEnvio(const QString& Empresa) { Q_EMIT Instancia().FimDoEnvio(Empresa); }

}  // namespace nfcetela
