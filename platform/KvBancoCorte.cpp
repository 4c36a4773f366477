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

// The value the server cut, as the error the strict mode gives (the column named
// with its table); nothing when the column holds a date, which the program lets
// the server make the zero date of.
std::optional<EDatabaseError> erroDoCorte(MYSQL* m, const AvisoDoServidor& a, const QStringList& tabelas,
                                          QHash<QString, QHash<QString, QString>>& tipos) {
  static const QRegularExpression simples(QStringLiteral("column '([^']*)'(.*)$"));
  static const QRegularExpression completa(QStringLiteral("column `[^`]*`\\.`([^`]*)`\\.`([^`]*)`(.*)$"));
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
  if (TipoTemporal(tipo)) return std::nullopt;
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

bool codigoDeCorte(int codigo) { return codigo == 1264 || codigo == 1265 || codigo == 1406; }

// The first value the server cut for a statement that wrote into those tables, as
// the error the strict mode would have given; nothing when every warning was a date.
std::optional<EDatabaseError> primeiroCorte(MYSQL* m, const QString& Sql) {
  const std::vector<AvisoDoServidor> avisos = avisosDeCorte(m);
  if (avisos.empty()) return std::nullopt;
  const QStringList tabelas = TabelasGravadas(Sql);
  QHash<QString, QHash<QString, QString>> tipos;
  for (const AvisoDoServidor& a : avisos)
    if (std::optional<EDatabaseError> e = erroDoCorte(m, a, tabelas, tipos)) return e;
  return std::nullopt;
}

// The errors the strict mode gives where the permissive mode only warns and
// converts, besides the cuts: an incorrect value for the column's type (an empty
// text into a number, an incomplete date), a column left without a value, a null
// into a column that takes none in a statement of several rows, a row of other
// width in load data.
bool soNoModoEstrito(int codigo) {
  switch (codigo) {
    case 1048: case 1101: case 1261: case 1262: case 1263: case 1292: case 1364: case 1365:
    case 1366: case 1367: case 1411: case 1525: case 1918:
      return true;
    default:
      return false;
  }
}

constexpr char kModoEstrito[] = "SET STATEMENT sql_mode='STRICT_ALL_TABLES' FOR ";

bool letra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where the statement's words begin, past blanks and comments (n when it has none).
qsizetype inicioDasPalavras(QByteArrayView Sql) {
  const qsizetype n = Sql.size();
  qsizetype i = 0;
  for (;;) {
    while (i < n && (Sql[i] == ' ' || Sql[i] == '\t' || Sql[i] == '\r' || Sql[i] == '\n')) ++i;
    if (i + 1 < n && Sql[i] == '/' && Sql[i + 1] == '*') {
      const qsizetype fim = QByteArrayView(Sql).indexOf("*/", i + 2);
      if (fim < 0) return n;
      i = fim + 2;
    } else if (i < n && (Sql[i] == '#' || (Sql[i] == '-' && i + 1 < n && Sql[i + 1] == '-'))) {
      while (i < n && Sql[i] != '\n') ++i;
    } else {
      return i;
    }
  }
}

// The next word or name from i on (letters, digits, _, $, dots and backquotes), in
// lower case; i moves past it and the blanks after it.
QByteArray proximaPalavra(QByteArrayView Sql, qsizetype& i) {
  const qsizetype n = Sql.size();
  QByteArray r;
  while (i < n) {
    const char c = Sql[i];
    if (letra(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '.' || c == '`')
      r += static_cast<char>(letra(c) ? (c | 0x20) : c);
    else
      break;
    ++i;
  }
  while (i < n && (Sql[i] == ' ' || Sql[i] == '\t' || Sql[i] == '\r' || Sql[i] == '\n')) ++i;
  return r;
}

bool palavraEm(const QString& p, std::initializer_list<const char*> lista) {
  for (const char* l : lista)
    if (p == QLatin1String(l)) return true;
  return false;
}

}  // namespace

bool GravaValores(QByteArrayView Sql) {
  const qsizetype n = Sql.size();
  qsizetype i = inicioDasPalavras(Sql);
  char palavra[8];
  int k = 0;
  while (i < n && k < 7 && letra(Sql[i])) palavra[k++] = static_cast<char>(Sql[i++] | 0x20);
  if (i < n && (letra(Sql[i]) || Sql[i] == '_')) return false;
  palavra[k] = 0;
  return qstrcmp(palavra, "insert") == 0 || qstrcmp(palavra, "replace") == 0 || qstrcmp(palavra, "update") == 0 ||
         qstrcmp(palavra, "load") == 0;
}

QByteArray PrimeiraTabelaGravada(QByteArrayView Sql) {
  qsizetype i = inicioDasPalavras(Sql);
  const QByteArray primeira = proximaPalavra(Sql, i);
  QByteArray p = proximaPalavra(Sql, i);
  if (primeira == "insert" || primeira == "replace") {
    while (p == "low_priority" || p == "delayed" || p == "high_priority" || p == "ignore" || p == "into")
      p = proximaPalavra(Sql, i);
  } else if (primeira == "update") {
    while (p == "low_priority" || p == "ignore") p = proximaPalavra(Sql, i);
  } else {
    return {};
  }
  p.replace('`', QByteArray());
  return p;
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

GravacaoConferida::GravacaoConferida(TZConnection& Conexao, QByteArrayView Sql, Envio Como)
    : conexao_(Conexao), original_(Sql) {
  grava_ = GravaValores(Sql);
  if (!grava_) return;
  // One statement that the strict mode of its own guards whole: not load data
  // (its file would have to be sent again), not one with ignore (which turns the
  // strict mode's errors back into warnings), not a text of several statements.
  if (Como == PorTexto && conexao_.ModoEstritoPorComando()) {
    const qsizetype i = inicioDasPalavras(Sql);
    const bool carga = Sql.size() - i >= 4 && qstrnicmp(Sql.data() + i, "load", 4) == 0;
    bool ignora = false;
    for (qsizetype k = i; k + 6 <= Sql.size() && k < i + 80 && !ignora; ++k)
      ignora = (Sql[k] | 0x20) == 'i' && qstrnicmp(Sql.data() + k, "ignore", 6) == 0;
    if (!carga && !ignora && !Sql.contains(';') && !conexao_.TabelaPermissiva(PrimeiraTabelaGravada(Sql))) {
      texto_.reserve(qsizetype(sizeof(kModoEstrito)) + Sql.size());
      texto_.append(kModoEstrito).append(Sql);
      estrito_ = true;
      return;
    }
  }
  protege();
}

void GravacaoConferida::protege() {
  // The caller took the link for the statement already (its hooks ran then).
  MYSQL* m = conexao_.rawHandle();
  if (!m) m = conexao_.handle();
  const bool emTransacao = conexao_.InTransaction() || (m->server_status & SERVER_STATUS_IN_TRANS) ||
                           !(m->server_status & SERVER_STATUS_AUTOCOMMIT);
  if (!comandoCorte(m, emTransacao ? kMarcoCorte : "start transaction")) conexao_.raiseLastError();
  (emTransacao ? marco_ : propria_) = true;
}

bool GravacaoConferida::RepetePermissivo() {
  if (!estrito_) return false;
  MYSQL* m = conexao_.rawHandle();
  if (!m) return false;
  const int codigo = static_cast<int>(mysql_errno(m));
  if (codigoDeCorte(codigo)) {
    // The server undid the statement; the error names the column as the strict
    // mode gives it, but for a date, which the permissive way lets through.
    const AvisoDoServidor a{codigo, QString::fromUtf8(mysql_error(m))};
    QHash<QString, QHash<QString, QString>> tipos;
    const QString sql = QString::fromUtf8(original_.data(), original_.size());
    if (std::optional<EDatabaseError> erro = erroDoCorte(m, a, TabelasGravadas(sql), tipos)) {
      concluida_ = true;
      throw *erro;
    }
  } else if (!soNoModoEstrito(codigo)) {
    return false;
  }
  conexao_.MarcaTabelaPermissiva(PrimeiraTabelaGravada(original_));
  estrito_ = false;
  texto_.clear();
  protege();
  return true;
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
  // Under the strict mode of the statement a value that does not fit failed it.
  if (!grava_ || estrito_) return;
  MYSQL* m = conexao_.rawHandle();
  const my_ulonglong id = mysql_insert_id(m), linhas = mysql_affected_rows(m);
  const unsigned int avisos = Avisos >= 0 ? static_cast<unsigned int>(Avisos) : mysql_warning_count(m);
  if (avisos > 0) {
    if (std::optional<EDatabaseError> erro = primeiroCorte(m, QString::fromUtf8(original_.data(), original_.size()))) {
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
