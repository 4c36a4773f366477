#pragma once
// Selects of the fiscal routines read as values: a number column's number as the
// server gives it, never its text read back by a parser of typed numbers, which
// is right only while every writer of that text formats it the same way.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;

namespace nfce {

// One row read both ways: each column as the rows as texts give it, for the
// texts, and its value, for the numbers.
struct LinhaSelect {
  QStringList Textos;
  QVariantList Valores;
  bool vazia() const { return Textos.isEmpty(); }
  QString Texto(int Coluna) const { return Textos.value(Coluna); }
  // A number column's value; 0 when it is null.
  double Numero(int Coluna) const { return Valores.value(Coluna).toDouble(); }
};
QList<LinhaSelect> LinhasSelect(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});
// The first row; empty when there is none.
LinhaSelect PrimeiraLinhaSelect(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});

// The rows of Sql on Conexao, its ":name" placeholders bound to Parametros, each
// column's value (a null an invalid value); none when it cannot be opened (the
// failure shown and logged as any query's), as the rows as texts answer.
QList<QVariantList> LinhasValores(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});
// The first row; empty when there is none.
QVariantList LinhaValores(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});
// The first column of the first row as a number; 0 when there is none or it is null.
double NumeroSelect(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});

// The further condition on a movement's item rows that leaves out of its fiscal
// note (NF-e, NFC-e, CF-e) the lines the customer gave back in an exchange (kind
// "X", the detail marked "[Troca]"): the movement's total leaves them out and
// the note bills only the goods sold. Begins with " and "; Alias is the name the
// select gives the items' table ("i"), empty when it gives none.
QString ForaDaTroca(const QString& Alias = QString());

// Whether an item of the movement (its item table Itens, "vendadet" or
// "osdet"), exchanged lines left out, is of a product whose NCM/NBS is blank or
// of a length the layout does not take (2, 8 or 9).
bool ItemComNcmForaDoTamanho(TZConnection* Conexao, const QString& Itens, const QString& Empresa,
                             const QString& Numero);

// The condition that a movement's note is issued: a register row of it (an
// NF-e's or an NFC-e's) authorised, signed offline or in another contingency,
// cancelled or denied, or a CF-e of it the SAT authorised. A note still waiting for the authority (built again when
// sent) or whose number was voided is none. Empresa and Numero are the SQL
// expressions of the movement's company and number (a placeholder or a column).
QString NotaEmitidaSql(const QString& Empresa, const QString& Numero);

// Whether the note of the movement of that company and number is issued (as
// NotaEmitidaSql tells): its stored lines, taxes and totals are then the ones
// its note carries, and are not worked out again.
bool NotaEmitida(TZConnection* Conexao, const QString& Empresa, const QString& Numero);

// Inside a posting: the movement row of a note (Tabela, by company and number)
// read under lock before a row of the movement is written; false when another
// workstation deleted it since the note was read. No table named (no movement
// loaded): true.
bool MovimentoTravado(TZConnection* Conexao, const QString& Tabela, const QString& Empresa, const QString& Numero);

// A payment of a sale the till took beyond its receivables: the form, the day of
// the till's movement, the amount.
struct PagamentoNoCaixa {
  QString Forma, Data;
  double Valor = 0;
};
// What the till took of the sale (Empresa, Numero), form by form, beyond the
// amounts of that form its receivables hold (Receber, by form as upper-cased and
// trimmed): money received at the till writes no receivable unless the
// workstation also sends it to the finance area, and its movement is then the
// only record of it. The change handed back, the exchange voucher and the till's
// own movements ("( + ) ", "( - ) ", "( # ) ") pay nothing. Placa, when given, is
// the number of the movement the sale was made from, whose takings at the till
// are the sale's too.
QList<PagamentoNoCaixa> PagoSoNoCaixa(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                      const QHash<QString, double>& Receber, const QString& Placa = QString());

// Payments or instalments as a note states them: each at the cent, the cents
// their rounding left going onto the last one, so they add up at the cent to
// what their values add up to (three of 6,1667 state 6,17, 6,17 and 6,16: 18,50,
// not 18,51). The last keeps its own rounding when that would leave it at zero
// or below.
QList<double> ValoresNoCentavo(const QList<double>& Valores);

// The order of a movement's register rows that puts its note first
// (OrdemNotasDoMovimentoSql: the one the authority answered, then one issued in
// contingency, then any other), as every reader of a movement's note takes it.
QString OrdemDasNotasDoMovimento();

// The condition on a movement's register rows that keeps those of one note: its
// own row (bound as :r) and any row holding its key (bound as :k). A state the
// authority gave that note is written on these alone; another note of the
// movement, of another key, keeps its own.
QString RegistrosDaNota();

}  // namespace nfce
