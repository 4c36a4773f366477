#pragma once
// What the units of the movement data module share: reading the first row (or
// every row) of a statement with bound values.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;

namespace estmovdb {

// A row read: its columns by name in lower case.
struct LinhaLida {
  bool Achou = false;
  QHash<QString, QVariant> Valores;
  QString Texto(const char* Coluna) const;
  double Numero(const char* Coluna) const;
  QVariant Valor(const char* Coluna) const { return Valores.value(QString::fromLatin1(Coluna).toLower()); }
};
LinhaLida LeLinha(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});
QList<LinhaLida> LeLinhas(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});

}  // namespace estmovdb
