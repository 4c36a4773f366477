#pragma once
// What the captures of documents into the till's sale share: the header work
// row of the sale (cfbalcao + machine) as they write it, and whether the item
// work table is empty.
#include <QString>

class TDataSet;

namespace captura {

// A text as an SQL literal (escaped).
QString q(const QString& Texto);
// A number as the routines read typed numbers: decimal comma, no thousands,
// no trailing zeros ("1,5").
QString Decimal(double Valor);

// A column of the row a list stands on (its last row too), empty or 0 when the
// list is closed, empty or without the column.
QString Txt(const TDataSet& Lista, const QString& Campo);
double Num(const TDataSet& Lista, const QString& Campo);
QString Data(const TDataSet& Lista, const QString& Campo);  // dd/mm/yyyy

// The columns of the header work row a capture changes, as they stood before it.
struct Cabecalho {
  QString Desconto, Observacoes, Vendedor;
};
Cabecalho LeCabecalho();
// Writes "set" assignments into the header work row.
void GravaCabecalho(const QString& Atribuicoes);
// Puts the columns back as they stood.
void GravaCabecalho(const Cabecalho& Anterior);

// Every item of the list (columns codigo, qtde, unidade, descricao) passes the
// test of the units that only take whole quantities; the first that fails is
// told and the answer is false. Nothing is tested while no such unit is set.
bool UnidadesInteirasAceitas(TDataSet& Itens);

// The notices of a search: nothing found; more than one found.
void AvisaNadaEncontrado();
void AvisaMaisDeUm();

// True when the sale's item work table holds no row.
bool ItensVazios();

}  // namespace captura
