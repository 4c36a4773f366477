#include "maintenance/UtilSqlRegras.h"

#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace kv::consolesql {

PaginasConsole PaginasDoConsole(bool Nuvem, const QString& FuncaoRede) {
  PaginasConsole p;
  if (Nuvem) {
    p.Local = p.Tmp = false;
  } else if (FuncaoRede.trimmed().compare(u"UNICO", Qt::CaseInsensitive) == 0) {
    p.Rede = false;
    p.Topo = PaginaSql::Local;
  }
  return p;
}

QString EtiquetaLog(PaginaSql Pagina) {
  switch (Pagina) {
    case PaginaSql::Rede: return QStringLiteral("[Rede] ");
    case PaginaSql::Local: return QStringLiteral("[Local] ");
    case PaginaSql::Tmp: return QStringLiteral("[Tmp] ");
  }
  return {};
}

QString PrefixoHistorico(PaginaSql Pagina) {
  switch (Pagina) {
    case PaginaSql::Rede: return QStringLiteral("(Rede)");
    case PaginaSql::Local: return QStringLiteral("(Local)");
    case PaginaSql::Tmp: return QStringLiteral("(Tmp)");
  }
  return {};
}

QString PrefixoMensagem(PaginaSql Pagina) {
  switch (Pagina) {
    case PaginaSql::Rede: return QStringLiteral("(ExecutaSqlRedeX) ");
    case PaginaSql::Local: return QStringLiteral("(ExecutaSqlLocalX) ");
    case PaginaSql::Tmp: return QStringLiteral("(ExecutaSqlTmpX) ");
  }
  return {};
}

ResultadoComando ExecutaComando(TZConnection* Conexao, const QString& Sql) {
  ResultadoComando r;
  TZQuery q;
  try {
    q.SetConnection(Conexao);
    q.SetParamCheck(false);
    q.SQL.SetText(Sql);
    q.ExecSQL();
    r.Ok = true;
  } catch (const EDatabaseError& e) {
    r.Erro = e.Message();
  }
  q.Close();
  return r;
}

QString LinhaHistorico(PaginaSql Pagina, const QString& Sql, const ResultadoComando& R) {
  const QString cor = R.Ok ? QStringLiteral("#0000ff") : QStringLiteral("#ff0000");
  const QString texto = PrefixoHistorico(Pagina) + (R.Ok ? Sql + QStringLiteral(" [ok]") : R.Erro + QStringLiteral(" [ erro ]"));
  return QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>").arg(cor, texto.toHtmlEscaped());
}

}  // namespace kv::consolesql
