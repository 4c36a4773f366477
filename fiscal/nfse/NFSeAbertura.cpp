/*
 * Holds one opener function for the whole program; until it is installed, opening a movement
 * answers false.
 */
#include "fiscal/nfse/NFSeAbertura.h"

namespace nfse {

namespace {
AbridorNFSe& abridorNFSe() {
  static AbridorNFSe a;
  return a;
}
}  // namespace

void DefineAberturaNFSe(AbridorNFSe a) { abridorNFSe() = std::move(a); }

bool AbreNFSe(const MovimentoNFSe& m) { return abridorNFSe() ? abridorNFSe()(m) : false; }

}  // namespace nfse
