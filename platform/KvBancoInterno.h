#pragma once
// Value conversions shared by the dataset layer's own sources.
#include <QString>
#include <QVariant>

#include "platform/KvBancoCampo.h"

namespace kvbanco {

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
// Values compared for Locate, Lookup and the record filter: <0, 0, >0.
int comparaValores(const QVariant& a, const QVariant& b, bool semCaixa);

}  // namespace kvbanco
