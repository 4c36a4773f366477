#pragma once
// Value conversions shared by the dataset layer's own sources.
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/KvBancoCampo.h"
#include "platform/KvBancoConexao.h"

struct st_mysql_field;

namespace kvbanco {

// The field type of a result's column.
TFieldType tipoDaColuna(const st_mysql_field& f);

// A column's text as the server sent it, as a value of the field type (invalid
// QVariant for NULL and for MySQL's zero dates).
QVariant decodifica(const char* p, int n, TFieldType t);
// Any value as a value of the field type. Raises EDatabaseError for a text that is
// not a value of that type; a text without digits is NULL for numbers and dates.
QVariant converte(const QVariant& v, TFieldType t, const QString& campo);
// The value as AsString gives it.
QString textoDoValor(const QVariant& v);
TDateTime dataHoraDoValor(const QVariant& v);
double realDoValor(const QVariant& v, const QString& campo);
qint64 inteiroDoValor(const QVariant& v, const QString& campo);
// Statement text with literals and comments replaced by blanks, lower case, so that
// keywords can be looked for without being fooled by a value.
QString esqueleto(const QString& sql);
// Words of a skeleton at parenthesis depth 0 (names, dotted and backquoted names,
// "(" for each parenthesis opened there, ","), with their positions.
struct Palavra {
  QString texto;
  qsizetype pos;
};
std::vector<Palavra> palavrasDeTopo(const QString& s);
// What a statement's text gives, whatever the values bound to it: its skeleton
// and, for a select, why its rows cannot be written back (the words after "a
// consulta ") or the table they are written to (as written).
struct AnaliseTexto {
  QString esqueleto;
  bool analisada = false;
  QString motivo;
  QString tabela;
};
// "db.t" or "t" (with or without backquotes) as a name the server reads, quoted
// part by part.
QString nomeTabelaSql(const QString& t);
// Values compared for Locate, Lookup and the record filter: <0, 0, >0.
int comparaValores(const QVariant& a, const QVariant& b, bool semCaixa);

}  // namespace kvbanco

// The texts a connection's queries worked out: the short ones (a statement of many
// values is not read twice), a bounded number of them. A connection serves one
// thread at a time, as its link does.
struct TZConnection::TextosAnalisados {
  QHash<QString, kvbanco::AnaliseTexto> Guardados;
};
