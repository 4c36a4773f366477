#pragma once
// The rejection-reason table several banks share (HSBC, Banco do Nordeste, Bic as it
// stands; Uniprime, Uniprime Norte PR and MoneyPlus with a few entries of their own
// laid over it): the text of a reason code under an occurrence kind.
#include <QString>

#include "finance/boleto/KvBoletoTipos.h"

namespace kvboleto {

enum class TVarianteMotivos { Padrao, Uniprime, UniprimeNortePR, MoneyPlus };

// The reason's text exactly as the table has it; a kind or reason the table does not
// list gives the code zero-filled to two digits (a longer one keeps its first two),
// + " - Outros Motivos".
QString MotivoRejeicaoCompartilhado(TKvTipoOcorrencia Tipo, int Codigo,
                                    TVarianteMotivos Variante = TVarianteMotivos::Padrao);

}  // namespace kvboleto
