#include "stock/UntFuncoesEstoque_Interno.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"

namespace kv::estoque {

TZConnection* rede() { return &KvDb->Rede; }

double Registro::num(const QString& coluna) const { return TextoParaDecimal(texto(coluna)); }

QList<Registro> registros(const QString& Sql, TZConnection* Conexao) {
  TZConnection* c = Conexao ? Conexao : rede();
  TZQuery consulta(c);
  consulta.SetParamCheck(false);
  QList<Registro> r;
  if (!AbreConsulta(&consulta, c, Sql)) return r;
  const int campos = consulta.FieldCount();
  for (consulta.First(); !consulta.Eof(); consulta.Next()) {
    Registro l;
    for (int i = 0; i < campos; ++i) l.define(consulta.Fields(i)->FieldName(), consulta.Fields(i)->AsString());
    r.append(l);
  }
  return r;
}

Registro registro(const QString& Sql, TZConnection* Conexao) {
  const QList<Registro> r = registros(Sql, Conexao);
  return r.isEmpty() ? Registro() : r.first();
}

QString valor(const QString& Sql, TZConnection* Conexao) {
  TZConnection* c = Conexao ? Conexao : rede();
  TZQuery consulta(c);
  consulta.SetParamCheck(false);
  if (!AbreConsulta(&consulta, c, Sql) || consulta.IsEmpty() || consulta.FieldCount() == 0) return QString();
  return consulta.Fields(0)->AsString();
}

QString q(const QString& Texto) { return EntreAspas(Texto); }
QString n(const QString& Texto) { return NumeroSql(TextoParaDecimal(Texto)); }
QString n(double Valor) { return NumeroSql(Valor); }

const QString& apelido() { return ApelidoLogado; }

QString numeroTexto(double Valor) { return FloatToStr(Valor); }

bool temLinhas(const QString& Tabela, TZConnection* Conexao) {
  // A probe: a table that does not exist simply has no rows.
  return !PegaValorSql(QStringLiteral("select 1 from ") + NomeSqlSeguro(Tabela) + QStringLiteral(" limit 0,1"),
                       Conexao ? Conexao : rede())
              .isEmpty();
}

QString entre(const QString& Texto, QChar Abre, QChar Fecha) {
  const int a = Texto.indexOf(Abre), f = Texto.indexOf(Fecha, a + 1);
  return a >= 0 && f > a ? Texto.mid(a + 1, f - a - 1) : QString();
}

QString chaveProduto(const QString& Codigo, const QString& Empresa) {
  return QStringLiteral(" codigo=") + q(Codigo) + QStringLiteral(" and empresa=") + q(Empresa);
}

}  // namespace kv::estoque

QString NomeSqlSeguro(const QString& Nome) {
  const QString n = Nome.trimmed();
  bool ok = !n.isEmpty() && !n.startsWith(u'.') && !n.endsWith(u'.');
  for (const QChar c : n)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'.') ok = false;
  if (!ok) throw EKvErro(QStringLiteral("Nome de tabela ou coluna inválido: ") + Nome);
  return n;
}
