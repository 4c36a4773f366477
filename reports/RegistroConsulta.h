#pragma once
// The first row of a select as texts, for the prints that read one header, one
// client or one setting row: column names in lower case, dates as dd/mm/yyyy,
// numbers in the program's plain form, NULL as an empty text.
#include <QMap>
#include <QString>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;
class TZQuery;

class RegistroConsulta {
public:
  RegistroConsulta() = default;
  // Empty when the connection is missing, the select fails or finds no row.
  RegistroConsulta(TZConnection* conexao, const QString& sql);
  // The same with the statement's values bound to its :name placeholders.
  RegistroConsulta(TZConnection* conexao, const QString& sql, const ParametrosSql& valores);
  bool Existe() const { return !v_.isEmpty(); }
  QString operator[](const QString& coluna) const { return v_.value(coluna.toLower()); }
  // A number column's number (0 when null); a text column's text read in the
  // program's form (0 when empty or no number).
  double Num(const QString& coluna) const;
  // Puts a text in a column (a value the row stands for another's).
  void Define(const QString& coluna, const QString& valor);
  void Define(const QString& coluna, double valor);

private:
  void le(TZQuery& q);
  QMap<QString, QString> v_;
  QMap<QString, double> n_;
};
