#pragma once
// The return code tables Banco Inter and Banco BS2 share: the code of a kind ("02"
// when unlisted), the text of a kind (through its code), the text of a reason under a
// kind, and the kind of a remittance code. Each bank reads its own return codes.
#include <QString>

#include "finance/boleto/KvBoletoTipos.h"

namespace kvboleto::interbs2 {

QString CodigoDoTipo(TKvTipoOcorrencia Tipo);
QString DescricaoDoTipo(TKvTipoOcorrencia Tipo);
// The reason's text; an unlisted reason gives its first two digits (zero-filled) +
// " - Outros Motivos".
QString MotivoDoTipo(TKvTipoOcorrencia Tipo, int Codigo);
TKvTipoOcorrencia TipoRemessaDoCodigo(int Codigo);

}  // namespace kvboleto::interbs2
