#pragma once
// The shop of the NFS-e sending tests: the company with its A1 test
// certificate and its NFS-e settings (a logo at hand, the certificate named),
// the municipality, a customer with an address and e-mail, the service order
// OS-000012 with its service and the product's national service code, and
// receivables: two of the order (documentoauxiliar OS-000012), one with an
// empty documentoauxiliar and one of another order.
#include "tests/support/KvPartidaTeste.h"

namespace kvtest::nfse {

void preparaLojaNFSe(Partida& p);
// The folder of the DPS schemas in the repository.
QString pastaSchemasNFSe();

}  // namespace kvtest::nfse
