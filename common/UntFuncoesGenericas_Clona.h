#pragma once
// Copies of records: a customer, a product or a lookup-table row cloned by the
// user, and the copies of sale headers and items kept when a document is
// cancelled.
#include <QString>
#include <QVariant>

class TDataSet;
class TZConnection;

// Copies rows of Origem (open) into Tabela, opened on Conexao (nothing is
// copied without one). Each target column takes the source's value of the
// column of the same name (a value that cannot be copied is left out); the
// columns named by Campo1 and Campo2 (compared in lower case; empty: none) take
// Valor1 and Valor2 instead.
//
// Escopo:
// - "" : every row of Origem from the first; the key columns (a name found inside
//   "recno,idc_perfil") are left out, so each copy gets a key of its own.
// - "0": every row, the key columns copied too (the copies keep the source's keys).
// - "1": only the current row of Origem, key columns left out.
//
// Modo "update" (with Escopo "1", used for customers): a new row is inserted (for
// table cliente with fantasia = Valor1) and then filled column by column on the
// same connection by single updates, skipping recno and logomarca and every
// column whose source text is empty. A cliente copy gets the next id_cliente,
// the trade name "CLONE ALTERE AQUI O NOME FANTASIA" and today's date as
// clientedesde, so the user renames it before it is used.
//
// NovoRecno, when given, receives the key of the row inserted with Escopo "1"
// (0 otherwise). Always true: failures of single columns are ignored, failures
// of the update statements are handled (logged and shown) by ExecutaSql.
bool ClonaRegistro(TDataSet* Origem, TZConnection* Conexao, const QString& Tabela, const QString& Campo1,
                   const QVariant& Valor1, const QString& Campo2, const QVariant& Valor2,
                   const QString& Escopo = QString(), const QString& Modo = QString(), qint64* NovoRecno = nullptr);

// The trade name a cloned customer carries until the user gives it its own.
inline constexpr const char* kNomeClienteClonado = "CLONE ALTERE AQUI O NOME FANTASIA";
