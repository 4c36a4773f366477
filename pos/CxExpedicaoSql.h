#pragma once
// What the dispatch units share to read and write rows: statements with bound
// ":name" values, first-row columns, and quantities compared at four decimals.
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class TDataSet;
class TZConnection;
class TZQuery;

namespace recibo {
QString Qtd(double v);
}

namespace expedicao {

using Valores = QList<std::pair<const char*, QVariant>>;

// Opens Consulta (on its own connection) on the statement with its values bound.
void Abre(TZQuery& Consulta, const QString& Sql, const Valores& V);
// The first column of the first row; a null QVariant when there is no row.
QVariant Valor(TZConnection* Conexao, const QString& Sql, const Valores& V);
// Runs a statement that returns no rows; the rows it changed.
qint64 Executa(TZConnection* Conexao, const QString& Sql, const Valores& V);

QString Txt(const TDataSet& c, const char* Campo);
double Num(const TDataSet& c, const char* Campo);

// Quantities at four decimals.
bool Igual(double a, double b);
bool Menor(double a, double b);
// A quantity as the field shows it ("2,5", "3"): the receipts' own.
using recibo::Qtd;

}  // namespace expedicao
