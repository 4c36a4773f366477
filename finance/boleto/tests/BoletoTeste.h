#pragma once
// What the slip component's tests share: the python3 reference, the test data of a
// bank (dados/<banco>.json) loaded into a component under a fixed clock, and the
// golden files.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "finance/boleto/KvBoleto.h"

namespace kvboleto::teste {

// The tests' folder (boleto_ref.py, dados/, golden/).
QString PastaTestes();
// Runs boleto_ref.py with the arguments and the input; its output, and its exit code in *Codigo.
QByteArray Referencia(const QStringList& Argumentos, const QByteArray& Entrada = {}, int* Codigo = nullptr);
QJsonObject Dados(const QString& Banco);
TDateTime Data(const QString& Iso);
Currency Valor(const QString& Texto);
// The component set to the bank, its clock fixed at the data's "agora", the
// beneficiary and (unless Titulos is false) the titles of the data.
void Carrega(TKvBoleto& Boleto, TKvTipoCobranca Tipo, const QJsonObject& Dados, bool Titulos = true,
             bool BancoEmite = false);
// Fills one title from its JSON.
void PreencheTitulo(TKvTitulo& T, const QJsonObject& J);
// The golden file's bytes; with KV_ATUALIZA_GOLDEN set in the environment it is
// written from `Atual` first.
QByteArray Golden(const QString& Nome, const QByteArray& Atual);

}  // namespace kvboleto::teste
