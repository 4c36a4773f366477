#pragma once
// The shop of the MDF-e tests and benchmarks on the test server: company TRANSP
// of RS with the test certificate in configfiscal, its settings file, the
// cities (two "Bom Jesus" of different states), a traction vehicle and a
// trailer, the test authority with its MDF-e services, and the register's
// session on them; and manifests with every group written in their tables.
#include <QString>
#include <memory>

#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"
#include "fiscal/mdfe/MdfeOperacoes.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest::mdfe {

struct LojaMDFe {
  std::unique_ptr<kvtest::AutoridadeTeste> aut;
  // False, with the reason, when the shop cannot be set up.
  bool prepara(kvtest::Partida& p, const QString& PastaPrograma, mdfetela::SessaoMDFe& S, QString* erro);
  // A manifest numbered id (nf empty: not numbered yet) with every group and
  // Notas NF-e keys in all; its Recno.
  int manifesto(kvtest::Partida& p, int id, const QString& nf = QString(), int Notas = 1);
};

}  // namespace kvtest::mdfe
