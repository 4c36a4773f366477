/*
 * Copies the first row of a select into two maps keyed by lower-case column name, so the query is
 * closed before anyone reads the object. One map holds the texts and the other the numbers of
 * numeric columns; Num looks in the numbers first and falls back to reading the text.
 */
#include "reports/RegistroConsulta.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

RegistroConsulta::RegistroConsulta(TZConnection* conexao, const QString& sql) {
  if (!conexao) return;
  TZQuery q(conexao);
  if (AbreConsulta(&q, conexao, sql)) le(q);
  q.Close();
}

RegistroConsulta::RegistroConsulta(TZConnection* conexao, const QString& sql, const ParametrosSql& valores) {
  if (!conexao) return;
  TZQuery q(conexao);
  if (AbreConsultaParametros(&q, conexao, sql, valores)) le(q);
  q.Close();
}

void RegistroConsulta::le(TZQuery& q) {
  q.First();
  if (q.Eof()) return;
  for (int i = 0; i < q.FieldCount(); ++i) {
    TField* f = q.Fields(i);
    QString v;
    if (f->IsNull()) v.clear();
    else if (f->DataType() == ftDate) v = FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
    else if (IsFloatType(f->DataType())) v = FloatToStr(f->AsFloat());
    else v = f->AsString();
    v_.insert(f->FieldName().toLower(), v);
    // A null number is stored as 0, while its text stays empty.
    if (IsNumericType(f->DataType())) n_.insert(f->FieldName().toLower(), f->IsNull() ? 0.0 : f->AsFloat());
  }
}

double RegistroConsulta::Num(const QString& coluna) const {
  const QString c = coluna.toLower();
  if (const auto n = n_.constFind(c); n != n_.cend()) return *n;
  return DecimalDoTexto(v_.value(c)).value_or(0);
}

void RegistroConsulta::Define(const QString& coluna, const QString& valor) {
  v_.insert(coluna.toLower(), valor);
  // Without this removal Num would still answer the old number instead of reading the new text.
  n_.remove(coluna.toLower());
}

void RegistroConsulta::Define(const QString& coluna, double valor) {
  v_.insert(coluna.toLower(), FloatToStr(valor));
  n_.insert(coluna.toLower(), valor);
}
