/*
 * Keeps the single installed opener and forwards calls to it.
 */
#include "fiscal/nfce/NFCeAbertura.h"

namespace nfcetela {

namespace {
AberturaNFCeMovimento& aberturaNFCeMovimento() {
  // Built on first use, so installing an opener during static initialisation works.
  static AberturaNFCeMovimento a;
  return a;
}
}  // namespace

void DefineAberturaNFCeMovimento(AberturaNFCeMovimento a) { aberturaNFCeMovimento() = std::move(a); }

bool AbreNFCeMovimento(const MovimentoNFCe& m) {
  return aberturaNFCeMovimento() ? aberturaNFCeMovimento()(m) : false;
}

}  // namespace nfcetela
