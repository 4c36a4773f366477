#include "pos/CxExpedicaoSql.h"

#include <cmath>

#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaImpComum.h"

namespace expedicao {

namespace {
void liga(TZQuery& c, const QString& Sql, const Valores& V) {
  c.SQL.SetText(Sql);
  for (const auto& [nome, valor] : V) c.ParamByName(QString::fromLatin1(nome))->SetValue(valor);
}
}  // namespace

void Abre(TZQuery& Consulta, const QString& Sql, const Valores& V) {
  Consulta.Close();
  liga(Consulta, Sql, V);
  Consulta.Open();
  Consulta.First();
}

QVariant Valor(TZConnection* Conexao, const QString& Sql, const Valores& V) {
  TZQuery c(Conexao);
  Abre(c, Sql, V);
  if (c.IsEmpty() || c.FieldCount() == 0) return QVariant();
  const QVariant v = c.Fields(0)->Value();
  return v.isNull() ? QVariant(QStringLiteral("")) : v;
}

qint64 Executa(TZConnection* Conexao, const QString& Sql, const Valores& V) {
  TZQuery c(Conexao);
  liga(c, Sql, V);
  c.ExecSQL();
  return c.RowsAffected();
}

QString Txt(const TDataSet& c, const char* Campo) { return recibo::Txt(c, QString::fromLatin1(Campo)); }
double Num(const TDataSet& c, const char* Campo) { return recibo::Num(c, QString::fromLatin1(Campo)); }

bool Igual(double a, double b) { return std::llround(a * 10000) == std::llround(b * 10000); }
bool Menor(double a, double b) { return std::llround(a * 10000) < std::llround(b * 10000); }

}  // namespace expedicao
