#pragma once
// The new quotation model's values: the counterpart printed (a prospect of the
// client's name before a customer; none when neither is registered), the sum
// of the items that are not removed, and the refusal text of an unregistered
// client (the quotation still prints).
#include <QString>

#include "platform/KvCurrency.h"

class TDataSet;
class TZConnection;

namespace orcamov {

struct ContraparteOrcamento {
  bool Achou = false, Prospecto = false;
  QString Fantasia, FoneCom, FoneRes, CpfCnpj, Endereco;
};
// Of Empresa, the quotation's company, else the first entered of the name.
ContraparteOrcamento ContraparteOrcamentoNovo(TZConnection* Rede, const QString& Cliente, const QString& Empresa);

// The totals of the items whose tipo is not "R"; the dataset goes back to its
// first row.
Currency SomaItensOrcamento(TDataSet& Itens);

QString MensagemClienteNaoCadastrado(const QString& Apelido);

}  // namespace orcamov
