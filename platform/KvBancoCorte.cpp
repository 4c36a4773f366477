#include "platform/KvBancoCorte.h"

#include <mysql.h>

#include <QHash>
#include <QRegularExpression>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/KvBancoConexao.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoInterno.h"

namespace kvbanco {

namespace {

constexpr char kMarcoCorte[] = "savepoint kv_valor_cortado";
constexpr char kVoltaAoMarcoCorte[] = "rollback to savepoint kv_valor_cortado";

bool comandoCorte(MYSQL* m, const char* sql) { return mysql_real_query(m, sql, static_cast<unsigned long>(std::strlen(sql))) == 0; }

struct AvisoDoServidor {
  int codigo = 0;
  QString texto;
};

// The warnings of the last statement that are a value cut (not the notes of
// decimal places rounded, nor the empty texts turned into 0 the program relies on).
std::vector<AvisoDoServidor> avisosDeCorte(MYSQL* m) {
  std::vector<AvisoDoServidor> r;
  if (!comandoCorte(m, "show warnings")) return r;
  MYSQL_RES* res = mysql_store_result(m);
  if (!res) return r;
  while (MYSQL_ROW row = mysql_fetch_row(res)) {
    if (!row[0] || !row[1] || !row[2] || qstrcmp(row[0], "Warning") != 0) continue;
    const int codigo = std::atoi(row[1]);
    if (codigo == 1264 || codigo == 1265 || codigo == 1406) r.push_back({codigo, QString::fromUtf8(row[2])});
  }
  mysql_free_result(res);
  return r;
}

// The types of a table's columns by lower-case name (empty when the server does not
// describe the table).
QHash<QString, QString> tiposDasColunas(MYSQL* m, const QString& Tabela) {
  QHash<QString, QString> r;
  const QByteArray sql = "show columns from " + nomeTabelaSql(Tabela).toUtf8();
  if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) return r;
  MYSQL_RES* res = mysql_store_result(m);
  if (!res) return r;
  while (MYSQL_ROW row = mysql_fetch_row(res))
    if (row[0] && row[1]) r.insert(QString::fromUtf8(row[0]).toLower(), QString::fromUtf8(row[1]).toLower());
  mysql_free_result(res);
  return r;
}

bool tipoDeTexto(const QString& t) {
  return t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) || t.contains(QLatin1String("binary")) ||
         t.contains(QLatin1String("blob"));
}

// The table part of "db.t" / "`db`.`t`", without quotes.
QString tabelaSemBanco(const QString& t) {
  QString s = t;
  s.remove(u'`');
  const qsizetype ponto = s.lastIndexOf(u'.');
  return ponto >= 0 ? s.mid(ponto + 1) : s;
}

// The first value the server cut for a statement that wrote into those tables, as
// the error the strict mode would have given (the column named with its table);
// nothing when every warning was a date.
std::optional<EDatabaseError> primeiroCorte(MYSQL* m, const QString& Sql) {
  const std::vector<AvisoDoServidor> avisos = avisosDeCorte(m);
  if (avisos.empty()) return std::nullopt;
  static const QRegularExpression simples(QStringLiteral("column '([^']*)'(.*)$"));
  static const QRegularExpression completa(QStringLiteral("column `[^`]*`\\.`([^`]*)`\\.`([^`]*)`(.*)$"));
  const QStringList tabelas = TabelasGravadas(Sql);
  QHash<QString, QHash<QString, QString>> tipos;
  for (const AvisoDoServidor& a : avisos) {
    QString tabela, coluna, resto;
    if (const auto c = completa.match(a.texto); c.hasMatch()) {
      tabela = c.captured(1);
      coluna = c.captured(2);
      resto = c.captured(3);
    } else if (const auto s = simples.match(a.texto); s.hasMatch()) {
      coluna = s.captured(1);
      resto = s.captured(2);
    } else {
      return EDatabaseError::fromServer(a.codigo, a.texto);
    }
    // The column's type, in the first table written that has it.
    QString tipo;
    for (const QString& t : tabelas) {
      if (!tabela.isEmpty() && tabelaSemBanco(t).compare(tabela, Qt::CaseInsensitive) != 0) continue;
      auto it = tipos.find(t);
      if (it == tipos.end()) it = tipos.insert(t, tiposDasColunas(m, t));
      const auto col = it->constFind(coluna.toLower());
      if (col == it->constEnd()) continue;
      tipo = *col;
      if (tabela.isEmpty()) tabela = tabelaSemBanco(t);
      break;
    }
    if (TipoTemporal(tipo)) continue;
    int codigo = a.codigo;
    QString inicio = a.texto.left(a.texto.indexOf(QLatin1String("column")));
    if (codigo == 1265 && tipoDeTexto(tipo)) {
      codigo = 1406;
      inicio = QStringLiteral("Data too long for ");
    }
    const QString nome = tabela.isEmpty() ? QString(u'\'' + coluna + u'\'')
                                          : QString(QStringLiteral("`_`.`") + tabela + QStringLiteral("`.`") + coluna + u'`');
    return EDatabaseError::fromServer(codigo, inicio + QStringLiteral("column ") + nome + resto);
  }
  return std::nullopt;
}

bool palavraEm(const QString& p, std::initializer_list<const char*> lista) {
  for (const char* l : lista)
    if (p == QLatin1String(l)) return true;
  return false;
}

}  // namespace

bool GravaValores(QByteArrayView Sql) {
  const qsizetype n = Sql.size();
  qsizetype i = 0;
  for (;;) {
    while (i < n && (Sql[i] == ' ' || Sql[i] == '\t' || Sql[i] == '\r' || Sql[i] == '\n')) ++i;
    if (i + 1 < n && Sql[i] == '/' && Sql[i + 1] == '*') {
      const qsizetype fim = QByteArrayView(Sql).indexOf("*/", i + 2);
      if (fim < 0) return false;
      i = fim + 2;
    } else if (i < n && (Sql[i] == '#' || (Sql[i] == '-' && i + 1 < n && Sql[i + 1] == '-'))) {
      while (i < n && Sql[i] != '\n') ++i;
    } else {
      break;
    }
  }
  char palavra[8];
  int k = 0;
  while (i < n && k < 7 && ((Sql[i] >= 'a' && Sql[i] <= 'z') || (Sql[i] >= 'A' && Sql[i] <= 'Z')))
    palavra[k++] = static_cast<char>(Sql[i++] | 0x20);
  if (i < n && ((Sql[i] >= 'a' && Sql[i] <= 'z') || (Sql[i] >= 'A' && Sql[i] <= 'Z') || Sql[i] == '_')) return false;
  palavra[k] = 0;
  return qstrcmp(palavra, "insert") == 0 || qstrcmp(palavra, "replace") == 0 || qstrcmp(palavra, "update") == 0 ||
         qstrcmp(palavra, "load") == 0;
}

QStringList TabelasGravadas(const QString& Sql) {
  const std::vector<Palavra> w = palavrasDeTopo(esqueleto(Sql));
  QStringList r;
  auto nome = [&](size_t i) {
    if (i < w.size() && w[i].texto != QLatin1String("(") && w[i].texto != QLatin1String(","))
      r << Sql.mid(w[i].pos, w[i].texto.size());
  };
  if (w.empty()) return r;
  const QString& primeira = w[0].texto;
  if (primeira == QLatin1String("insert") || primeira == QLatin1String("replace")) {
    size_t i = 1;
    while (i < w.size() && palavraEm(w[i].texto, {"low_priority", "delayed", "high_priority", "ignore", "into"})) ++i;
    nome(i);
  } else if (primeira == QLatin1String("load")) {
    for (size_t i = 1; i + 2 < w.size(); ++i)
      if (w[i].texto == QLatin1String("into") && w[i + 1].texto == QLatin1String("table")) {
        nome(i + 2);
        break;
      }
  } else if (primeira == QLatin1String("update")) {
    size_t i = 1;
    while (i < w.size() && palavraEm(w[i].texto, {"low_priority", "ignore"})) ++i;
    nome(i);
    for (++i; i < w.size() && w[i].texto != QLatin1String("set"); ++i)
      if (w[i].texto == QLatin1String(",") || w[i].texto == QLatin1String("join") ||
          w[i].texto == QLatin1String("straight_join"))
        nome(i + 1);
  }
  return r;
}

bool TipoTemporal(const QString& Tipo) {
  const QString t = Tipo.trimmed().toLower();
  return t.startsWith(QLatin1String("date")) || t.startsWith(QLatin1String("time")) ||
         t.startsWith(QLatin1String("year"));
}

GravacaoConferida::GravacaoConferida(TZConnection& Conexao, QByteArrayView Sql) : conexao_(Conexao) {
  grava_ = GravaValores(Sql);
  if (!grava_) return;
  sql_ = Sql.toByteArray();
  // The caller took the link for the statement already (its hooks ran then).
  MYSQL* m = conexao_.rawHandle();
  if (!m) m = conexao_.handle();
  const bool emTransacao = conexao_.InTransaction() || (m->server_status & SERVER_STATUS_IN_TRANS) ||
                           !(m->server_status & SERVER_STATUS_AUTOCOMMIT);
  if (!comandoCorte(m, emTransacao ? kMarcoCorte : "start transaction")) conexao_.raiseLastError();
  (emTransacao ? marco_ : propria_) = true;
}

GravacaoConferida::~GravacaoConferida() {
  if (!concluida_) desfaz();
}

void GravacaoConferida::desfaz() {
  MYSQL* m = conexao_.rawHandle();
  if (!m) return;
  if (propria_) comandoCorte(m, "rollback");
  else if (marco_) comandoCorte(m, kVoltaAoMarcoCorte);
  propria_ = marco_ = false;
}

void GravacaoConferida::Conclui(int Avisos) {
  concluida_ = true;
  if (!grava_) return;
  MYSQL* m = conexao_.rawHandle();
  const my_ulonglong id = mysql_insert_id(m), linhas = mysql_affected_rows(m);
  const unsigned int avisos = Avisos >= 0 ? static_cast<unsigned int>(Avisos) : mysql_warning_count(m);
  if (avisos > 0) {
    if (std::optional<EDatabaseError> erro = primeiroCorte(m, QString::fromUtf8(sql_))) {
      desfaz();
      throw *erro;
    }
  }
  if (propria_ && !comandoCorte(m, "commit")) {
    try {
      conexao_.raiseLastError();
    } catch (...) {
      desfaz();
      throw;
    }
  }
  // The answers to the warnings read and the commit carry no insert id nor rows:
  // the link tells the statement's again, as it did without the guard.
  m->insert_id = id;
  m->affected_rows = linhas;
  propria_ = marco_ = false;
}

}  // namespace kvbanco
