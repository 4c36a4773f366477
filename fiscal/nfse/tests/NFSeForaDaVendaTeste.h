#pragma once
// The item lines that are not a movement's sale, as the NFS-e tests write
// them: one removed from it (kind "R") and the goods given back in an
// exchange, marked by their kind ("X") or by "[Troca]" in their text.

namespace kvtest {

struct LinhaForaDaVendaNFSe {
  const char* Tipo;
  const char* Detalhada;
};

inline constexpr LinhaForaDaVendaNFSe kLinhasForaDaVendaNFSe[] = {
    {"R", "Servico removido"}, {"X", "Oleo devolvido"}, {"0", "Oleo devolvido [Troca]"}};

}  // namespace kvtest
