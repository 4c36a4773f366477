#pragma once
// The numbers of the registers other rows point to (a customer's id_cliente, a
// supplier's id_fornecedor, a potential customer's, a seller's id_vendedor) are
// drawn from counter rows, so no two rows take one. A unique key on each makes
// the database refuse a second row with a number already held, whatever wrote it.
#include <QStringList>

class TZConnection;

// Gives each of those columns its unique key where it has none yet. A column
// whose rows already hold a number twice keeps its plain index: its line in the
// result names it and its repeated numbers ("cliente.id_cliente: 12 (2 registros),
// 40 (3 registros)"), for the structuring run to show in one message. Empty when
// every key is in place.
QStringList GaranteIdsUnicos(TZConnection* Conexao);

// The one message of the structuring run about the numbers above (nothing when
// Repetidos is empty); the lines are logged too.
void AvisaIdsRepetidos(const QStringList& Repetidos);
