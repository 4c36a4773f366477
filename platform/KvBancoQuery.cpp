/*
 * Runs a query's SQL text with its ":name" parameters, loads the rows and writes changed rows back
 * to their table. A change of the SQL lines reaches sqlMudou(), which closes the query and finds
 * the placeholders again; opening or executing then puts each value in as a literal. After the
 * first load analisa() settles either the table to write to or the reason for refusing, and
 * InternalWrite and InternalDeleteRow rely on that table and on condicaoDaLinha() to find the row.
 * Worked-out texts are shared through the connection.
 */
#include "platform/KvBancoQuery.h"

#include <mysql.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/KvAbort.h"
#include "platform/KvBancoAntesDoComando.h"
#include "platform/KvBancoCorte.h"
#include "platform/KvBancoFormato.h"
#include "platform/KvBancoInterno.h"

using namespace kvbanco;

namespace {

// The rows an update's WHERE found, from the server's answer ("Rows matched: 1
// Changed: 0 Warnings: 0"): the rows changed alone would take an update that
// writes the values already stored for a row that is not there. -1 when the
// answer does not say.
qint64 linhasEncontradas(MYSQL* m) {
  const char* info = mysql_info(m);
  if (!info) return -1;
  const QByteArray texto(info);
  const qsizetype i = texto.indexOf("matched:");
  if (i < 0) return -1;
  bool ok = false;
  // The 8 skips "matched:", so "Rows matched: 1 Changed: 0" leaves "1 Changed: 0", whose first
  // word is the number.
  const qint64 n = texto.mid(i + 8).trimmed().split(' ').value(0).toLongLong(&ok);
  return ok ? n : -1;
}

bool ehIdent(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

QString crase(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1String("`"), QLatin1String("``"));
  return u'`' + n + u'`';
}

}  // namespace

namespace kvbanco {

// "db.t" or "t" (with or without backquotes) quoted part by part.
QString nomeTabelaSql(const QString& t) {
  // Backquotes are dropped while splitting and put back by crase(). A full stop between them
  // belongs to the name: db.`a.b` gives `db`.`a.b`, two parts and not three.
  QStringList partes;
  QString atual;
  bool dentro = false;
  for (QChar c : t) {
    if (c == u'`') dentro = !dentro;
    else if (c == u'.' && !dentro) {
      partes << atual;
      atual.clear();
    } else {
      atual += c;
    }
  }
  partes << atual;
  QStringList r;
  for (const QString& p : partes) r << crase(p);
  return r.join(u'.');
}

// Statement text with literals and comments replaced by blanks, lower case, so that
// keywords can be looked for without being fooled by a value.
QString esqueleto(const QString& sql) {
  // Characters are blanked one for one and never removed, because callers use positions found in
  // the skeleton to cut names out of the original text. The quotes themselves stay: 'a:b' becomes
  // a pair of quotes around three blanks.
  QString texto = sql.toLower();
  const qsizetype n = texto.size();
  QChar* r = texto.data();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = r[i];
    if (c == u'\'' || c == u'"') {
      qsizetype j = i + 1;
      for (; j < n; ++j) {
        // A backslash takes the next character with it, so that \' does not end the literal.
        if (r[j] == u'\\') {
          r[j] = u' ';
          if (j + 1 < n) r[++j] = u' ';
          continue;
        }
        if (r[j] == c) {
          // A doubled quote is part of the value, as in 'd''agua', and the literal goes on.
          if (j + 1 < n && r[j + 1] == c) {
            r[j] = u' ';
            r[++j] = u' ';
            continue;
          }
          break;
        }
        r[j] = u' ';
      }
      // Continues after the closing quote; in a literal that is never closed j equals n, which
      // ends the scan with the rest blanked.
      i = j;
    } else if (c == u'#' || (c == u'-' && i + 1 < n && r[i + 1] == u'-')) {
      for (; i < n && r[i] != u'\n'; ++i) r[i] = u' ';
    } else if (c == u'/' && i + 1 < n && r[i + 1] == u'*') {
      qsizetype j = i;
      for (; j < n && !(r[j] == u'*' && j + 1 < n && r[j + 1] == u'/'); ++j) r[j] = u' ';
      if (j + 1 < n) r[j] = r[j + 1] = u' ';
      i = j + 1;
    }
  }
  return texto;
}

// Depth keeps subqueries and function arguments out of sight: "select a, (select b from c) from t"
// gives select, a, a comma, "(", from and t, so the only "from" found is the outer one. Operators
// and "*" yield no word.
std::vector<Palavra> palavrasDeTopo(const QString& s) {
  std::vector<Palavra> r;
  int prof = 0;
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = s[i];
    if (c == u'(') {
      if (prof == 0) r.push_back({QStringLiteral("("), i});
      ++prof;
      ++i;
    } else if (c == u')') {
      --prof;
      ++i;
    } else if (prof == 0 && (ehIdent(c) || c == u'`')) {
      qsizetype j = i;
      if (c == u'`') {
        // A backquoted name that is not closed takes the rest of the text. The loop after it joins
        // `db`.`t` into one word, which lets analisaTexto() take the word after "from" as the
        // whole table name.
        j = s.indexOf(u'`', i + 1);
        j = j < 0 ? n : j + 1;
        // a dotted name continues
        while (j < n && s[j] == u'.') {
          ++j;
          if (j < n && s[j] == u'`') {
            const qsizetype k = s.indexOf(u'`', j + 1);
            j = k < 0 ? n : k + 1;
          } else {
            while (j < n && ehIdent(s[j])) ++j;
          }
        }
      } else {
        while (j < n && (ehIdent(s[j]) || s[j] == u'.' || s[j] == u'`')) ++j;
      }
      r.push_back({s.mid(i, j - i), i});
      i = j;
    } else if (prof == 0 && c == u',') {
      r.push_back({QStringLiteral(","), i});
      ++i;
    } else {
      ++i;
    }
  }
  return r;
}

}  // namespace kvbanco

namespace {

// Decides from the words alone whether a select reads one plain table. It fills either a.motivo,
// the reason for refusing, or a.tabela. It needs a.esqueleto to be filled already, and marks the
// text as analysed even when refused, so that the work is not repeated.
void analisaTexto(const QString& texto, AnaliseTexto& a) {
  a.analisada = true;
  const auto w = palavrasDeTopo(a.esqueleto);
  if (w.empty() || w[0].texto != QLatin1String("select")) {
    a.motivo = QStringLiteral("não lê registros de uma tabela");
    return;
  }
  size_t from = 0;
  for (size_t i = 1; i < w.size(); ++i) {
    const QString& p = w[i].texto;
    if (p == QLatin1String("union") || p == QLatin1String("group") || p == QLatin1String("having") ||
        (i == 1 && (p == QLatin1String("distinct") || p == QLatin1String("distinctrow")))) {
      a.motivo = QStringLiteral("agrupa ou une registros e é somente para leitura");
      return;
    }
    if (p == QLatin1String("from") && from == 0) from = i;
  }
  // A parenthesis after "from" is a derived table, which has no stored rows to write to.
  if (from == 0 || from + 1 >= w.size() || w[from + 1].texto == QLatin1String("(")) {
    a.motivo = QStringLiteral("não lê uma única tabela e é somente para leitura");
    return;
  }
  static const QStringList fimDoFrom = {QStringLiteral("where"), QStringLiteral("order"),  QStringLiteral("limit"),
                                        QStringLiteral("for"),   QStringLiteral("lock"),   QStringLiteral("procedure"),
                                        QStringLiteral("into"),  QStringLiteral("window"), QStringLiteral("use"),
                                        QStringLiteral("force"), QStringLiteral("ignore")};
  // What follows the table name decides. In "from t c where" the c is skipped as an alias and
  // "where" ends the clause, so t is accepted; in "from a, b" or "from a join b" the comma or the
  // join word is still there and the text is refused.
  size_t i = from + 2;
  if (i < w.size() && w[i].texto == QLatin1String("as")) i += 2;
  else if (i < w.size() && !fimDoFrom.contains(w[i].texto) && w[i].texto != QLatin1String(",")) {
    static const QStringList junta = {
        QStringLiteral("join"),    QStringLiteral("inner"), QStringLiteral("left"),
        QStringLiteral("right"),   QStringLiteral("cross"), QStringLiteral("straight_join"),
        QStringLiteral("natural"), QStringLiteral("full"),  QStringLiteral("outer")};
    // A join word must not be skipped as an alias, or a join of two tables would pass for a single
    // one.
    if (!junta.contains(w[i].texto)) ++i;  // alias
  }
  if (i < w.size() && !fimDoFrom.contains(w[i].texto)) {
    a.motivo = QStringLiteral("junta tabelas e é somente para leitura");
    return;
  }
  // The table as written in the statement (original case).
  a.tabela = texto.mid(w[from + 1].pos, w[from + 1].texto.size()).trimmed();
}

// In QString characters; longer texts are worked out at each call and not stored.
constexpr qsizetype MaiorTextoGuardado = 4096;
constexpr qsizetype TextosGuardados = 128;

// A statement read item after item with new values (a till's) is worked out once.
AnaliseTexto analiseDoTexto(const QString& texto, bool Completa, TZConnection* Conexao) {
  // Without a connection there is no store, so the answer is worked out just for this call.
  if (!Conexao || texto.size() > MaiorTextoGuardado) {
    AnaliseTexto a;
    a.esqueleto = esqueleto(texto);
    if (Completa) analisaTexto(texto, a);
    return a;
  }
  QHash<QString, AnaliseTexto>& guardadas = Conexao->Analisados().Guardados;
  auto it = guardadas.find(texto);
  if (it == guardadas.end()) {
    // The whole store is emptied once it holds 128 texts, which bounds it without tracking use.
    // The iterator found above is dead after this and is set again by the insert.
    if (guardadas.size() >= TextosGuardados) guardadas.clear();
    AnaliseTexto a;
    a.esqueleto = esqueleto(texto);
    it = guardadas.insert(texto, std::move(a));
  }
  // sqlMudou() asks for the skeleton alone; the full analysis is added to the same entry when
  // analisa() first needs it.
  if (Completa && !it->analisada) analisaTexto(texto, *it);
  return *it;
}

}  // namespace

// ---------------------------------------------------------------------------
// SQL lines

void TSQLStrings::mudou() {
  if (owner_) owner_->sqlMudou();
}
void TSQLStrings::SetText(const QString& t) {
  // Splitting an empty text would give one empty line, hence the separate case. Lines ending in
  // "\r\n" lose the "\r" below.
  lines_ = t.isEmpty() ? QStringList() : t.split(u'\n');
  for (QString& l : lines_)
    if (l.endsWith(u'\r')) l.chop(1);
  mudou();
}
void TSQLStrings::Add(const QString& line) {
  lines_ << line;
  mudou();
}
void TSQLStrings::Clear() {
  lines_.clear();
  mudou();
}
// The line must already exist; this replaces it and does not extend the list.
void TSQLStrings::SetStrings(int i, const QString& s) {
  lines_[i] = s;
  mudou();
}

// ---------------------------------------------------------------------------
// Parameters

void TParam::SetAsDate(TDateTime v) { set(ftDate, QVariant(deTDateTime(v).date())); }
void TParam::SetAsDateTime(TDateTime v) { set(ftDateTime, QVariant(deTDateTime(v))); }
void TParam::SetAsTime(TDateTime v) { set(ftTime, QVariant(deTDateTime(v).time())); }

void TParam::LoadFromFile(const QString& FileName, TFieldType BlobType) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) throw EKvErro(QStringLiteral("Não foi possível abrir o arquivo %1").arg(FileName));
  const QByteArray dados = f.readAll();
  // Text types are decoded from UTF-8 and later go out as escaped text; others stay a byte array,
  // which literal() writes in hexadecimal for binary types.
  if (IsTextType(BlobType)) set(BlobType, QString::fromUtf8(dados));
  else set(BlobType, QVariant(dados));
}

// ---------------------------------------------------------------------------
// TZQuery

TZQuery::TZQuery(TZConnection* Connection) : connection_(Connection) { SQL.owner_ = this; }

// Detached first, so that the lines can no longer call back into a query that is being destroyed.
TZQuery::~TZQuery() { SQL.owner_ = nullptr; }

void TZQuery::SetConnection(TZConnection* c) {
  if (c == connection_) return;
  // Closed while the old connection is still set. Setting the same connection again returns
  // earlier and leaves an open query open.
  Close();
  connection_ = c;
}

st_mysql* TZQuery::link() {
  if (!connection_) throw EDatabaseError(QStringLiteral("%1: a consulta não tem conexão").arg(rotulo()));
  return connection_->handle();
}

// With the check off no placeholders are looked for and the text is sent as written, colons
// included. Any call closes the query, even one that sets the same value.
void TZQuery::SetParamCheck(bool v) {
  paramCheck_ = v;
  sqlMudou();
}

// Rebuilds the parameters from the new text. "id=:id or pai=:ID" gives one parameter and two
// marks, since names are compared without case. The vector is replaced at the end, so pointers
// obtained earlier from FindParam() or ParamByName() must not be used after a change of the SQL.
void TZQuery::sqlMudou() {
  Close();
  analisado_ = false;
  marcas_.clear();
  // Parameters: the ":name" placeholders outside literals and comments; values of
  // names that remain are kept.
  // The names seen, in lower case, with their place among the parameters (a
  // statement of many rows has hundreds).
  std::vector<TParam> novos;
  QHash<QString, size_t> antigos;
  for (size_t k = 0; k < params_.size(); ++k) antigos.insert(params_[k].Name().toLower(), k);
  QHash<QString, size_t> vistos;
  if (paramCheck_) {
    const QString texto = SQL.Text();
    const QString esq = analiseDoTexto(texto, false, connection_).esqueleto;
    for (qsizetype i = 0; i + 1 < esq.size(); ++i) {
      // A letter or underscore must follow the colon, so ":=" and "12:30" are not placeholders.
      if (esq[i] != u':' || !(esq[i + 1].isLetter() || esq[i + 1] == u'_')) continue;
      // Nor is a colon that follows another colon or a name, as in "::x" or "a:b".
      if (i > 0 && (esq[i - 1] == u':' || ehIdent(esq[i - 1]))) continue;
      qsizetype j = i + 1;
      while (j < esq.size() && ehIdent(esq[j])) ++j;
      const QString nome = texto.mid(i + 1, j - i - 1);
      const QString chave = nome.toLower();
      auto visto = vistos.constFind(chave);
      if (visto == vistos.cend()) {
        visto = vistos.insert(chave, novos.size());
        TParam p(nome);
        // A name already known brings its old parameter whole, with value and type; a new name
        // starts without one.
        if (const auto a = antigos.constFind(chave); a != antigos.cend()) p = params_[*a];
        novos.push_back(p);
      }
      // The mark runs from the colon to just past the name and holds the parameter's index, which
      // expandedSQLUtf8() uses without reading the text again.
      marcas_.push_back({i, j, *visto});
      i = j - 1;
    }
  }
  params_ = std::move(novos);
}

TParam* TZQuery::FindParam(const QString& Name) {
  for (TParam& p : params_)
    if (p.Name().compare(Name, Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

// Unlike FindParam(), which returns null for an unknown name, this raises an error.
TParam* TZQuery::ParamByName(const QString& Name) {
  TParam* p = FindParam(Name);
  if (!p) throw EDatabaseError(QStringLiteral("%1: parâmetro '%2' não encontrado").arg(rotulo(), Name));
  return p;
}

// Writes a value as SQL text. The form follows what the variant holds; the field type t matters
// just for byte arrays, to tell bytes from text. An invalid or null value is NULL.
QByteArray TZQuery::literal(const QVariant& v, TFieldType t) {
  if (!v.isValid() || v.isNull()) return QByteArrayLiteral("NULL");
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return v.toString().toLatin1();
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      // SQL has no literal for infinity or not-a-number.
      if (!std::isfinite(d)) return QByteArrayLiteral("NULL");
      char buf[64];
      // to_chars gives the shortest digits that read back as the same double, with a full stop
      // whatever the locale.
      const auto r = std::to_chars(buf, buf + sizeof buf, d);
      return QByteArray(buf, r.ptr - buf);
    }
    case QMetaType::QDate:
      return '\'' + v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + '\'';
    case QMetaType::QTime:
      return '\'' + v.toTime().toString(QStringLiteral("HH:mm:ss")).toLatin1() + '\'';
    case QMetaType::QDateTime:
      return '\'' + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + '\'';
    case QMetaType::QByteArray:
      if (IsBinaryType(t) || t == ftUnknown) {
        const QByteArray b = v.toByteArray();
        if (b.isEmpty()) return QByteArrayLiteral("''");
        // Hexadecimal needs no escaping and is not touched by the link's character set.
        return "X'" + b.toHex() + '\'';
      }
      break;
    default:
      break;
  }
  const QByteArray b = textoDoValor(v).toUtf8();
  // Escaping at most doubles each byte, and two more hold the quotes: 3 bytes reserve 8. The null
  // that the escape call writes at its end fits too, as the closing quote then takes its place.
  QByteArray out(b.size() * 2 + 2, Qt::Uninitialized);
  out[0] = '\'';
  // Escaping depends on the link's character set, so even building the text of a string value
  // needs a connection.
  const unsigned long n =
      mysql_real_escape_string(link(), out.data() + 1, b.constData(), static_cast<unsigned long>(b.size()));
  out[static_cast<qsizetype>(n) + 1] = '\'';
  out.truncate(static_cast<qsizetype>(n) + 2);
  return out;
}

QString TZQuery::expandedSQL() {
  if (!paramCheck_ || params_.empty()) return SQL.Text();
  return QString::fromUtf8(expandedSQLUtf8());
}

// With "id=:id" and the value 5 the mark covers positions 3 to 6, so "id=" is copied, then "5".
// Inserted values are not scanned again, so a value that contains ":x" goes through unchanged.
QByteArray TZQuery::expandedSQLUtf8() {
  const QString texto = SQL.Text();
  if (!paramCheck_ || params_.empty()) return texto.toUtf8();
  // The placeholders were found when the text last changed: the text between
  // them goes as it is, each one as its parameter's literal.
  const QStringView v(texto);
  QByteArray r;
  r.reserve(texto.size() + texto.size() / 2);
  qsizetype i = 0;
  for (const Marca& m : marcas_) {
    r += v.mid(i, m.inicio - i).toUtf8();
    const TParam& p = params_[m.param];
    r += literal(p.Value(), p.DataType());
    i = m.fim;
  }
  r += v.mid(i).toUtf8();
  return r;
}

void TZQuery::ExecSQL() {
  if (!connection_) throw EDatabaseError(QStringLiteral("%1: a consulta não tem conexão").arg(rotulo()));
  link();
  connection_->ExecuteDirectUtf8(expandedSQLUtf8(), rowsAffected_);
}

// Builds one statement for many rows: Inicio "insert into t (a,b)" with the rows (1,'x') and
// (2,null) gives "insert into t (a,b) values (1,'x'),(2,NULL)". The query's own SQL and parameters
// are not used. At least one row is needed for a complete statement, and each row must follow the
// column order in Inicio.
void TZQuery::ExecSQLValores(const QString& Inicio, const QList<QVariantList>& Linhas) {
  if (!connection_) throw EDatabaseError(QStringLiteral("%1: a consulta não tem conexão").arg(rotulo()));
  link();
  QByteArray r = Inicio.toUtf8();
  r.reserve(r.size() + 16 + Linhas.size() * (Linhas.isEmpty() ? 0 : Linhas.first().size()) * 12);
  r += " values ";
  for (qsizetype l = 0; l < Linhas.size(); ++l) {
    if (l > 0) r += ',';
    r += '(';
    const QVariantList& linha = Linhas[l];
    for (qsizetype k = 0; k < linha.size(); ++k) {
      if (k > 0) r += ',';
      // ftUnknown makes byte arrays go out as hexadecimal.
      r += literal(linha[k], ftUnknown);
    }
    r += ')';
  }
  connection_->ExecuteDirectUtf8(r, rowsAffected_);
}

TFieldType kvbanco::tipoDaColuna(const MYSQL_FIELD& f) {
  // Character set 63 marks binary data, which separates ftBlob from ftMemo and byte strings from
  // text.
  const bool binario = f.charsetnr == 63;
  const bool semSinal = (f.flags & UNSIGNED_FLAG) != 0;
  switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR:
      return ftSmallint;
    case MYSQL_TYPE_INT24:
      return ftInteger;
    case MYSQL_TYPE_LONG:
      // An unsigned column reaches 4294967295, beyond a signed 32-bit integer.
      return semSinal ? ftLargeint : ftInteger;
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_BIT:
      return ftLargeint;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
      return ftFloat;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
      return ftDate;
    case MYSQL_TYPE_TIME:
      return ftTime;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
      return ftDateTime;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY:
      return binario ? ftBlob : ftMemo;
    case MYSQL_TYPE_JSON:
      return ftMemo;
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    default:
      // ENUM and SET values arrive as strings with a flag, and stay text even under a binary
      // collation.
      if (binario && !(f.flags & (ENUM_FLAG | SET_FLAG))) return f.type == MYSQL_TYPE_STRING ? ftBytes : ftVarBytes;
      return ftString;
  }
}

void TZQuery::InternalOpen() {
  if (!connection_) throw EDatabaseError(QStringLiteral("%1: a consulta não tem conexão").arg(rotulo()));
  const QByteArray q = expandedSQLUtf8();
  // An empty statement is refused here with the server's own code, so callers see the EmptyQuery
  // kind without a trip to the server.
  if (q.trimmed().isEmpty()) throw EDatabaseError::fromServer(1065, QString());
  MYSQL* c = link();
  AvisaComandoEnviado(connection_, q);
  if (mysql_real_query(c, q.constData(), static_cast<unsigned long>(q.size())) != 0) connection_->raiseLastError();
  // All rows are brought to the client at once, so the link is not tied up while they are loaded.
  MYSQL_RES* res = mysql_store_result(c);
  // A procedure call can bring further results. They must be read off, or the next command on this
  // link would fail as out of sync; hence the call on the error paths too.
  auto esgota = [c] {
    while (mysql_next_result(c) == 0)
      if (MYSQL_RES* r = mysql_store_result(c)) mysql_free_result(r);
  };
  if (!res) {
    if (mysql_field_count(c) != 0) connection_->raiseLastError();
    esgota();
    throw EDatabaseError(QStringLiteral("%1: a instrução não retornou registros").arg(rotulo()));
  }
  const unsigned int ncol = mysql_num_fields(res);
  const MYSQL_FIELD* cols = mysql_fetch_fields(res);
  std::vector<TFieldDef> defs(ncol);
  // The columns of one table repeat its name, and a column not renamed has its
  // own name as origin: those texts are made once.
  const auto mesmo = [](const char* a, unsigned int na, const char* b, unsigned int nb) {
    // Two empty texts match just when both or neither are null, and memcmp is not reached with a
    // length of zero.
    return na == nb && (a == nullptr) == (b == nullptr) && (na == 0 || std::memcmp(a, b, na) == 0);
  };
  // The statement run again brings the names it brought last time: those
  // texts are kept (plain ASCII compared in place) instead of made anew.
  const std::vector<TFieldDef>& antes = FieldDefs();
  const auto comoAntes = [](const QString& texto, const char* p, unsigned int n) {
    if (n == 0 || texto.size() != qsizetype(n)) return false;
    const QChar* c = texto.constData();
    for (unsigned int k = 0; k < n; ++k)
      if (static_cast<unsigned char>(p[k]) >= 0x80 || c[k].unicode() != static_cast<unsigned char>(p[k])) return false;
    return true;
  };
  const auto texto = [&](const char* p, unsigned int n, const QString* anterior) {
    return anterior && comoAntes(*anterior, p, n) ? *anterior : QString::fromUtf8(p, static_cast<qsizetype>(n));
  };
  for (unsigned int i = 0; i < ncol; ++i) {
    const MYSQL_FIELD& f = cols[i];
    TFieldDef& d = defs[i];
    // Matched by position: if the columns differ this time, the comparison fails and the text is
    // made from the new bytes.
    const TFieldDef* anterior = i < antes.size() ? &antes[i] : nullptr;
    d.Name = texto(f.name, f.name_length, anterior ? &anterior->Name : nullptr);
    d.OriginTable = i > 0 && mesmo(f.org_table, f.org_table_length, cols[i - 1].org_table, cols[i - 1].org_table_length)
                        ? defs[i - 1].OriginTable
                        : texto(f.org_table, f.org_table_length, anterior ? &anterior->OriginTable : nullptr);
    d.OriginName = mesmo(f.org_name, f.org_name_length, f.name, f.name_length)
                       ? d.Name
                       : texto(f.org_name, f.org_name_length, anterior ? &anterior->OriginName : nullptr);
    d.DataType = kvbanco::tipoDaColuna(f);
    d.AutoIncrement = (f.flags & AUTO_INCREMENT_FLAG) != 0;
    d.PrimaryKey = (f.flags & PRI_KEY_FLAG) != 0;
    // A NOT NULL column with a default can be left empty, so both flags are needed.
    d.Required = (f.flags & NOT_NULL_FLAG) && (f.flags & NO_DEFAULT_VALUE_FLAG);
    if (IsFloatType(d.DataType)) {
      d.Precision = static_cast<int>(f.length);
      d.Size = static_cast<int>(f.decimals);
    } else if (d.DataType == ftString) {
      d.Size = static_cast<int>(f.length / 4);  // the link's utf8mb4: up to 4 bytes a character
    } else if (d.DataType == ftBytes || d.DataType == ftVarBytes) {
      d.Size = static_cast<int>(f.length);
    } else if (d.DataType == ftBlob) {
      d.MaxBytes = static_cast<qint64>(f.length);
    } else if (d.DataType == ftMemo) {
      d.MaxBytes = static_cast<qint64>(f.length / 4);  // given in the link's utf8mb4, as the schema's text columns are
    }
  }
  // The result belongs to this method, so a failure while loading must free it before passing on.
  try {
    LoadBegin(std::move(defs));
    while (MYSQL_ROW row = mysql_fetch_row(res)) LoadRow(row, mysql_fetch_lengths(res));
    LoadEnd();
  } catch (...) {
    mysql_free_result(res);
    esgota();
    throw;
  }
  mysql_free_result(res);
  esgota();
  // Comes after the load because analisa() looks at the columns' origins. It runs again just after
  // the SQL has changed.
  if (!analisado_) analisa();
}

void TZQuery::analisa() {
  analisado_ = true;
  tabela_.clear();
  recusa_.clear();
  const auto so = [this] { return QStringLiteral("%1: não é possível gravar: a consulta ").arg(rotulo()); };
  const AnaliseTexto a = analiseDoTexto(SQL.Text(), true, connection_);
  if (!a.motivo.isEmpty()) {
    recusa_ = so() + a.motivo;
    return;
  }
  tabela_ = a.tabela;
  // "select count(*) from t" passes the text analysis but brings no stored column, so there would
  // be nothing to write to.
  bool algumaColuna = false;
  for (const TFieldDef& d : FieldDefs())
    if (!d.OriginName.isEmpty()) algumaColuna = true;
  if (!algumaColuna && !FieldDefs().empty()) {
    tabela_.clear();
    recusa_ = so() + QStringLiteral("não traz colunas de uma tabela e é somente para leitura");
  }
}

QString TZQuery::UpdateTableName() const { return tabela_; }

QString TZQuery::WriteRefusal() const {
  // Works out the answer on the first question if the query has not done so yet; an empty text
  // means that rows can be written.
  if (!analisado_) const_cast<TZQuery*>(this)->analisa();
  return recusa_;
}

// Builds the WHERE that finds the stored row, always from the old values, since the edit may have
// changed the key itself. It tries the key column first, giving for example `id`=7, then the
// primary key columns, then the remaining columns by value.
QString TZQuery::condicaoDaLinha(const RowChange& c) {
  const auto& defs = FieldDefs();
  const auto& antigos = *c.oldValues;
  auto coluna = [&](size_t i) { return crase(defs[i].OriginName.isEmpty() ? defs[i].Name : defs[i].OriginName); };
  const int k = keyColumn();
  if (k >= 0 && antigos[static_cast<size_t>(k)].isValid() && !antigos[static_cast<size_t>(k)].isNull())
    return coluna(static_cast<size_t>(k)) + u'=' +
           QString::fromUtf8(literal(antigos[static_cast<size_t>(k)], defs[static_cast<size_t>(k)].DataType));
  // "<=>" also matches null with null, where "=" would find no row.
  QStringList partes;
  for (size_t i = 0; i < defs.size(); ++i)
    if (defs[i].PrimaryKey && !defs[i].OriginName.isEmpty())
      partes << coluna(i) + QStringLiteral("<=>") + QString::fromUtf8(literal(antigos[i], defs[i].DataType));
  // Without a key the row is told by its values. Floats are left out because a stored value may
  // not equal its own decimal text, and blobs are not compared.
  if (partes.isEmpty())
    for (size_t i = 0; i < defs.size(); ++i)
      if (!defs[i].OriginName.isEmpty() && !IsBlobType(defs[i].DataType) && defs[i].DataType != ftFloat)
        partes << coluna(i) + QStringLiteral("<=>") + QString::fromUtf8(literal(antigos[i], defs[i].DataType));
  if (partes.isEmpty())
    throw EDatabaseError(QStringLiteral("%1: não há como identificar o registro a gravar").arg(rotulo()));
  return partes.join(QLatin1String(" and "));
}

// Writes one inserted or changed row and returns the new auto-increment id, or 0 for an update.
// Columns without an origin name are expressions and are skipped. The answers about rows found and
// id concern the last statement on the link, so they are read straight after it and before
// Conclui().
qint64 TZQuery::InternalWrite(const RowChange& c) {
  const auto& defs = FieldDefs();
  const auto& novos = *c.newValues;
  const auto& alteradas = *c.changed;
  const QString tabela = nomeTabelaSql(tabela_);
  QByteArray sql;
  if (c.insert) {
    QByteArray nomes, valores;
    for (size_t i = 0; i < defs.size(); ++i) {
      // Nulls are left out of an insert, which lets the server apply defaults and number the row;
      // an update writes them as NULL.
      if (!alteradas[i] || defs[i].OriginName.isEmpty() || !novos[i].isValid() || novos[i].isNull()) continue;
      if (!nomes.isEmpty()) {
        nomes += ',';
        valores += ',';
      }
      nomes += crase(defs[i].OriginName).toUtf8();
      valores += literal(novos[i], defs[i].DataType);
    }
    sql = "INSERT INTO " + tabela.toUtf8() + " (" + nomes + ") VALUES (" + valores + ')';
  } else {
    QByteArray sets;
    for (size_t i = 0; i < defs.size(); ++i) {
      if (!alteradas[i] || defs[i].OriginName.isEmpty()) continue;
      if (!sets.isEmpty()) sets += ',';
      sets += crase(defs[i].OriginName).toUtf8() + '=' + literal(novos[i], defs[i].DataType);
    }
    // Only columns without an origin changed, so there is nothing to send.
    if (sets.isEmpty()) return 0;
    // LIMIT 1 matters when the row is told by its values: of two identical rows just one is
    // changed.
    sql = "UPDATE " + tabela.toUtf8() + " SET " + sets + " WHERE " + condicaoDaLinha(c).toUtf8() + " LIMIT 1";
  }
  MYSQL* m = link();
  GravacaoConferida gravacao(*connection_, sql, GravacaoConferida::PorTexto);
  for (;;) {
    // Read again at each turn, so that a repeat sends the text gravacao holds by then; when it
    // declines to repeat, the server's error is raised.
    const QByteArrayView texto = gravacao.Texto();
    if (mysql_real_query(m, texto.data(), static_cast<unsigned long>(texto.size())) == 0) break;
    if (!gravacao.RepetePermissivo()) connection_->raiseLastError();
  }
  // An update that found no row to change (deleted at another workstation, or,
  // for a row told by all its values, changed there) wrote nothing: said, never
  // taken as saved.
  if (!c.insert && linhasEncontradas(m) == 0)
    throw EDatabaseError(QStringLiteral("Este registro foi excluído ou alterado em outra estação: nada foi gravado, "
                                        "leia-o novamente."));
  const qint64 id = c.insert ? static_cast<qint64>(mysql_insert_id(m)) : 0;
  gravacao.Conclui();
  return id;
}

void TZQuery::InternalDeleteRow(const RowChange& c) {
  // As with updates, the limit keeps an identical twin row stored.
  const QByteArray sql =
      "DELETE FROM " + nomeTabelaSql(tabela_).toUtf8() + " WHERE " + condicaoDaLinha(c).toUtf8() + " LIMIT 1";
  MYSQL* m = link();
  if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) connection_->raiseLastError();
  // A row told by its values that another workstation changed meanwhile is not
  // found and stays stored: said, never taken as deleted. (A row told by its key
  // and found by nothing is already gone, as asked.)
  const int k = keyColumn();
  // These tests mirror the choice made in condicaoDaLinha() and have to change together with it,
  // or a row that was not found would be reported wrongly.
  bool porChave = k >= 0 && (*c.oldValues)[static_cast<size_t>(k)].isValid() &&
                  !(*c.oldValues)[static_cast<size_t>(k)].isNull();
  for (const TFieldDef& d : FieldDefs())
    if (d.PrimaryKey && !d.OriginName.isEmpty()) porChave = true;
  if (!porChave && mysql_affected_rows(m) == 0)
    throw EDatabaseError(QStringLiteral("Este registro foi alterado em outra estação: nada foi excluído, "
                                        "leia-o novamente."));
}
