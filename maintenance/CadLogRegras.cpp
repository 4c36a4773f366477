/*
 * Turns the log filters a user typed into an SQL condition with bound values, gathers the matching
 * rows of the monthly log tables into one result table, and builds the statements a grid reads it
 * with. MontaBuscaLog makes the search, GeraResultadoLog runs it over the months TabelasDoPeriodo
 * gives for its dates, and SqlGradeLog then reads the table it filled. A search whose Erro is set
 * has no condition; its invalid date also yields no month.
 */
#include "maintenance/CadLogRegras.h"

#include "common/core/UntFuncoesGenericas_Data.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace kv::logatividades {

namespace {

// The field as shown ("01/12/26__ 10:00"), each empty place of its mask a blank:
// a two-digit year is 20yy, a blank inside a number no date. A time left empty
// is the day's whole: its first minute at the start, its last at the end.
QDateTime dataDoFiltroLog(const QString& Texto, bool Fim) {
  bool hora = false;
  QDateTime m = DataHoraDigitada(QString(Texto).replace(u'_', u' '), &hora);
  // With MontaBuscaLog's extra minute, an end of 31/12/26 without a time becomes 23:59 and the
  // search runs up to, not including, midnight of 01/01/2027.
  if (m.isValid() && !hora && Fim) m.setTime(QTime(23, 59));
  return m;
}

void executaLog(TZConnection* Conexao, const QString& Sql, const QList<QPair<QString, QVariant>>& Parametros) {
  TZQuery q(Conexao);
  q.SQL.SetText(Sql);
  // A name the statement does not hold is skipped. Values are bound as text, dates included.
  for (const auto& p : Parametros)
    if (TParam* par = q.FindParam(p.first)) par->SetAsString(p.second.toString());
  q.ExecSQL();
}

// A table the current database lacks gives an empty list, which GeraResultadoLog takes as a month
// without a log. Names come in lower case because they are compared with ColunasLog case and all.
QStringList colunasDaTabelaLog(TZConnection* Conexao, const QString& Tabela) {
  TZQuery q(Conexao);
  q.SQL.SetText(QStringLiteral("select lower(column_name) from information_schema.columns where "
                               "table_schema=database() and table_name=:tabela order by ordinal_position"));
  q.ParamByName(QStringLiteral("tabela"))->SetAsString(Tabela);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
  q.Close();
  return r;
}

}  // namespace

BuscaLog MontaBuscaLog(const FiltroLog& f) {
  BuscaLog b;
  QStringList partes;
  // Keeps condition, parameter and description in step; an empty filter adds to none of them.
  // Usuario "ana" gives "Usuario like :usuario" bound to "ana%", a match at the start; with Meio
  // the value is "%ana%", a match anywhere.
  auto filtro = [&](const QString& Texto, const char* Coluna, const char* Nome, const char* Rotulo, bool Meio) {
    if (Texto.isEmpty()) return;
    const QString nome = QLatin1String(Nome);
    partes << QLatin1String(Coluna) + QStringLiteral(" like :") + nome;
    b.Parametros << qMakePair(nome, QVariant((Meio ? QStringLiteral("%") : QString()) + Texto + u'%'));
    b.Descricao += u'(' + QString::fromUtf8(Rotulo) + u'=' + Texto + u')';
  };
  filtro(f.Operacao, "Operacao", "operacao", "Operação", false);
  filtro(f.Usuario, "Usuario", "usuario", "Usuário", false);
  filtro(f.Empresa, "Empresa", "empresa", "Empresa", false);
  filtro(f.Texto, "Detalhe", "texto", "Texto", true);
  filtro(f.Sistema, "Sistema", "sistema", "Sistema", false);
  b.Inicio = dataDoFiltroLog(f.Inicio, false);
  b.Fim = dataDoFiltroLog(f.Fim, true);
  // The start is tested first, so when both dates are wrong only the start is reported.
  if (!b.Inicio.isValid()) {
    b.CampoInvalido = CampoFiltro::Inicio;
    b.Erro = QStringLiteral("Data início inválida: \"%1\" !!!").arg(f.Inicio.trimmed());
    return b;
  }
  if (!b.Fim.isValid()) {
    b.CampoInvalido = CampoFiltro::Fim;
    b.Erro = QStringLiteral("Data fim inválida: \"%1\" !!!").arg(f.Fim.trimmed());
    return b;
  }
  const QString ini = b.Inicio.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const QString fim = b.Fim.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // The end minute is taken whole: "23:59" holds an entry of 23:59:30.
  partes << QStringLiteral("Data>=:inicio") << QStringLiteral("Data<:fim");
  b.Parametros << qMakePair(QStringLiteral("inicio"), QVariant(ini))
               << qMakePair(QStringLiteral("fim"), QVariant(b.Fim.addSecs(60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
  // The description keeps the end as typed while the bound limit is a minute later: an end of
  // 10:00 shows 10:00:00 and searches below 10:01:00.
  b.Descricao += QStringLiteral("(Data>=") + ini + QStringLiteral(")(Data<=") + fim + u')';
  b.Condicao = partes.join(QStringLiteral(" and "));
  return b;
}

// Month 3 of 2026 gives "lg032026".
QString TabelaLogDoMes(int Mes, int Ano) {
  return QStringLiteral("lg%1%2").arg(Mes, 2, 10, QChar(u'0')).arg(Ano, 4, 10, QChar(u'0'));
}

QStringList TabelasDoPeriodo(const QDateTime& Inicio, const QDateTime& Fim) {
  QStringList r;
  if (!Inicio.isValid() || !Fim.isValid()) return r;
  // Counting from day 1 keeps short months in: stepping from 31 January would reach 28 February
  // and miss a period that ends on the 10th.
  QDate mes(Inicio.date().year(), Inicio.date().month(), 1);
  // The end minute is searched whole (MontaBuscaLog), so a month that begins at
  // that very minute holds entries of the period: its table is read too.
  while (QDateTime(mes, QTime(0, 0)) < Fim.addSecs(60)) {
    r << TabelaLogDoMes(mes.month(), mes.year());
    mes = mes.addMonths(1);
  }
  return r;
}

// Keeps only plain letters and digits of the station: "lg122026" and "PC-Caixa 01" give
// "lg122026pccaixa01".
QString TabelaOperacoes(const QString& LogAtual, const QString& Estacao) {
  QString id;
  for (QChar c : Estacao.toLower())
    if ((c >= u'a' && c <= u'z') || c.isDigit()) id += c;
  return LogAtual.toLower() + id;
}

// The order counts too: GeraResultadoLog compares it with a table's first columns.
const QStringList& ColunasLog() {
  static const QStringList c = {QStringLiteral("recno"),    QStringLiteral("sistema"), QStringLiteral("data"),
                                QStringLiteral("usuario"),  QStringLiteral("operacao"), QStringLiteral("detalhe"),
                                QStringLiteral("empresa")};
  return c;
}

// Resultado is dropped and made anew on each run, so it must not name a table whose rows matter.
// Only a month's insert failure is caught; an error in the other statements reaches the caller.
ResultadoLog GeraResultadoLog(TZConnection* Conexao, const QString& Resultado, const QString& LogAtual,
                              const BuscaLog& Busca, const std::function<void(const QString&)>& Progresso) {
  ResultadoLog r;
  executaLog(Conexao, QStringLiteral("drop table if exists ") + Resultado, {});
  // "limit 0" takes the columns of LogAtual without its rows.
  executaLog(Conexao,
             QStringLiteral("create table ") + Resultado + QStringLiteral(" select * from ") + LogAtual +
                 QStringLiteral(" limit 0"),
             {});
  for (const QString& mes : TabelasDoPeriodo(Busca.Inicio, Busca.Fim)) {
    if (Progresso) Progresso(mes);
    const QStringList colunas = colunasDaTabelaLog(Conexao, mes);
    if (colunas.isEmpty()) continue;  // no log that month
    // The current layout is copied whole; an older one by the columns it shares.
    QStringList comuns;
    // Columns added after these do not matter, as only the first ones are compared.
    if (colunas.mid(0, ColunasLog().size()) == ColunasLog()) {
      comuns = ColunasLog();
    } else {
      // Columns the older table lacks are left out of both lists, so each value still lands under
      // its own name. A filter on a lacking column makes the insert fail.
      for (const QString& c : ColunasLog())
        if (colunas.contains(c)) comuns << c;
    }
    const QString lista = comuns.join(u',');
    try {
      executaLog(Conexao,
                 QStringLiteral("insert into ") + Resultado + u'(' + lista + QStringLiteral(") select ") + lista +
                     QStringLiteral(" from ") + mes + QStringLiteral(" where ") + Busca.Condicao,
                 Busca.Parametros);
    } catch (const EDatabaseError& e) {
      // The failed month is named and the remaining ones are still searched.
      r.Falhas << mes + QStringLiteral(": ") + e.Message();
    }
  }
  TZQuery q(Conexao);
  q.SQL.SetText(QStringLiteral("select count(*) from ") + Resultado);
  q.Open();
  r.Linhas = q.Fields(0)->AsInteger();
  q.Close();
  return r;
}

QString SqlGradeLog(const QString& Resultado, const QString& Coluna, LeituraGrade Leitura) {
  const QString base = QStringLiteral("select * from ") + Resultado;
  switch (Leitura) {
    // After a search the date column runs newest first; any other column runs ascending.
    case LeituraGrade::Busca:
      return base + (Coluna.compare(u"data", Qt::CaseInsensitive) == 0 ? QStringLiteral(" order by data desc")
                                                                      : QStringLiteral(" order by ") + Coluna);
    case LeituraGrade::Todas: return base + QStringLiteral(" order by ") + Coluna;
    // Reads at most the first 500 rows in the column's order.
    case LeituraGrade::Titulo: return base + QStringLiteral(" order by ") + Coluna + QStringLiteral(" limit 0,500");
  }
  return base;
}

QString LegendaEventos(int Linhas) { return QString::number(Linhas) + QStringLiteral(" Evento(s)"); }

}  // namespace kv::logatividades
