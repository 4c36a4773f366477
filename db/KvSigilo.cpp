#include "db/KvSigilo.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

bool CampoSigiloso(const QString& nomeCampo) {
  const QString n = nomeCampo.trimmed().toLower();
  static const char* const marcas[] = {"senha", "pass", "csc", "token", "secret"};
  for (const char* m : marcas)
    if (n.contains(QLatin1String(m))) return true;
  return false;
}

namespace {

// Length of the SQL literal or bare value that starts at i (quoted with ' or ",
// with doubled quotes and backslash escapes; a bare value runs to a blank, comma,
// parenthesis or semicolon).
int tamanhoValor(const QString& s, int i) {
  if (i >= s.size()) return 0;
  const QChar q = s[i];
  if (q == u'\'' || q == u'"') {
    int j = i + 1;
    while (j < s.size()) {
      if (s[j] == u'\\') {
        j += 2;
        continue;
      }
      if (s[j] == q) {
        if (j + 1 < s.size() && s[j + 1] == q) {
          j += 2;
          continue;
        }
        return j + 1 - i;
      }
      ++j;
    }
    return s.size() - i;
  }
  int j = i;
  while (j < s.size() && !s[j].isSpace() && s[j] != u',' && s[j] != u')' && s[j] != u'(' && s[j] != u';') ++j;
  return j - i;
}

// Splits the text at top-level commas (outside quotes and parentheses), keeping
// each piece's start offset.
QList<QPair<int, int>> partesLista(const QString& s, int ini, int fim) {
  QList<QPair<int, int>> r;
  int nivel = 0, comeco = ini;
  for (int i = ini; i < fim; ++i) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
      i += tamanhoValor(s, i) - 1;
      continue;
    }
    if (c == u'(') ++nivel;
    else if (c == u')') --nivel;
    else if (c == u',' && nivel == 0) {
      r.append({comeco, i});
      comeco = i + 1;
    }
  }
  r.append({comeco, fim});
  return r;
}

int fechaParenteses(const QString& s, int abre) {
  int nivel = 0;
  for (int i = abre; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
      i += tamanhoValor(s, i) - 1;
      continue;
    }
    if (c == u'(') ++nivel;
    else if (c == u')' && --nivel == 0) return i;
  }
  return -1;
}

// Length of the value that starts at i when it may be more than one token: a
// parenthesised list ("in (...)") or a function call ("concat(...)") runs to its
// closing parenthesis.
int tamanhoExpressao(const QString& s, int i) {
  if (i < s.size() && s[i] == u'(') {
    const int f = fechaParenteses(s, i);
    return (f < 0 ? s.size() : f + 1) - i;
  }
  const int n = tamanhoValor(s, i);
  if (n > 0 && s[i] != u'\'' && s[i] != u'"' && i + n < s.size() && s[i + n] == u'(') {
    const int f = fechaParenteses(s, i + n);
    return (f < 0 ? s.size() : f + 1) - i;
  }
  return n;
}

struct Troca {
  int inicio, tamanho;
};

// The head of an insert or replace, up to the table's name.
const QString& cabecaInsercao() {
  static const QString s = QStringLiteral(
      R"((?i)\b(?:insert|replace)\s++(?:(?:low_priority|delayed|high_priority|ignore)\s++)*+(?:into\s++)?+[^\s(]++)");
  return s;
}

// The quoted values of a statement, and whether a name outside them (bare or
// between backquotes) is a secret column's.
struct Literais {
  QList<Troca> valores;
  bool nomeiaSigiloso = false;
};
Literais leLiterais(const QString& s) {
  Literais r;
  for (int i = 0; i < s.size();) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
      const int tam = tamanhoValor(s, i);
      r.valores.append({i, tam});
      i += tam;
    } else if (c == u'`') {
      const int f = s.indexOf(u'`', i + 1);
      const int fim = f < 0 ? s.size() : f;
      r.nomeiaSigiloso = r.nomeiaSigiloso || CampoSigiloso(s.mid(i + 1, fim - i - 1));
      i = fim + 1;
    } else if (c.isLetter() || c == u'_') {
      int j = i + 1;
      while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$')) ++j;
      r.nomeiaSigiloso = r.nomeiaSigiloso || CampoSigiloso(s.mid(i, j - i));
      i = j;
    } else {
      ++i;
    }
  }
  return r;
}

// An insert or replace without a column list: which value goes to which column
// cannot be read from the text.
bool insercaoSemColunas(const QString& s) {
  static const QRegularExpression semColunas(cabecaInsercao() + QStringLiteral(R"(\s++(?!\(|set\b))"));
  return semColunas.match(s).hasMatch();
}

QString redige(const QString& sql, bool todosLiterais, QStringList* segredos) {
  QList<Troca> trocas;
  // name = value / name like value / name <> value / name in (...)
  static const QRegularExpression atribuicao(
      QStringLiteral(R"((?i)([A-Za-z_][A-Za-z0-9_]*)[`"]?\s*(=|<>|!=|\blike\b|\bin\b)\s*)"));
  auto it = atribuicao.globalMatch(sql);
  while (it.hasNext()) {
    const auto m = it.next();
    if (!CampoSigiloso(m.captured(1))) continue;
    const int ini = m.capturedEnd(0);
    const int tam = tamanhoExpressao(sql, ini);
    if (tam > 0) trocas.append({ini, tam});
  }
  // insert (or replace) into t (a,b) values (x,y), (z,w) ...
  static const QRegularExpression insercao(cabecaInsercao() + QStringLiteral(R"(\s*+\()"));
  auto ins = insercao.globalMatch(sql);
  while (ins.hasNext()) {
    const auto m = ins.next();
    const int abreCampos = m.capturedEnd(0) - 1;
    const int fechaCampos = fechaParenteses(sql, abreCampos);
    if (fechaCampos < 0) continue;
    const auto campos = partesLista(sql, abreCampos + 1, fechaCampos);
    static const QRegularExpression valores(QStringLiteral(R"((?i)\G\s*values?\s*\()"));
    static const QRegularExpression outraLinha(QStringLiteral(R"(\G\s*,\s*\()"));
    auto mv = valores.match(sql, fechaCampos + 1);
    while (mv.hasMatch()) {
      const int abreValores = mv.capturedEnd(0) - 1;
      const int fechaValores = fechaParenteses(sql, abreValores);
      if (fechaValores < 0) break;
      const auto vals = partesLista(sql, abreValores + 1, fechaValores);
      for (int k = 0; k < campos.size() && k < vals.size(); ++k) {
        QString nome = sql.mid(campos[k].first, campos[k].second - campos[k].first).trimmed();
        nome.remove(u'`');
        if (!CampoSigiloso(nome)) continue;
        int a = vals[k].first, b = vals[k].second;
        while (a < b && sql[a].isSpace()) ++a;
        while (b > a && sql[b - 1].isSpace()) --b;
        if (b > a) trocas.append({a, b - a});
      }
      mv = outraLinha.match(sql, fechaValores + 1);
    }
  }
  // A statement that names a secret column anywhere (or cannot tell its columns
  // apart) keeps none of its quoted values: its shape may hide where the secret is.
  if (todosLiterais) {
    const Literais l = leLiterais(sql);
    if (l.nomeiaSigiloso || insercaoSemColunas(sql)) trocas << l.valores;
  }
  if (trocas.isEmpty()) return sql;
  QStringList achados;
  for (const Troca& t : trocas) {
    QString valor = sql.mid(t.inicio, t.tamanho);
    if (valor.size() >= 2 && (valor.front() == u'\'' || valor.front() == u'"')) valor = valor.mid(1, valor.size() - 2);
    if (!valor.isEmpty()) achados << valor;
  }
  if (segredos) *segredos << achados;
  // Overlapping pieces (a literal inside a masked list) become one.
  std::sort(trocas.begin(), trocas.end(), [](const Troca& x, const Troca& y) { return x.inicio < y.inicio; });
  QList<Troca> unidas;
  for (const Troca& t : trocas) {
    if (!unidas.isEmpty() && t.inicio < unidas.back().inicio + unidas.back().tamanho)
      unidas.back().tamanho = std::max(unidas.back().tamanho, t.inicio + t.tamanho - unidas.back().inicio);
    else unidas.append(t);
  }
  QString r = sql;
  for (auto t = unidas.crbegin(); t != unidas.crend(); ++t) r.replace(t->inicio, t->tamanho, QStringLiteral("'***'"));
  return r;
}

}  // namespace

QString RedigeSql(const QString& sql, QString* erro) {
  QStringList segredos;
  const QString r = redige(sql, true, &segredos);
  if (erro) {
    *erro = redige(*erro, false, nullptr);
    // The server's "near '...'" quotes the statement from the fault on, cut at its
    // own length: a secret may stand in it only in part.
    if (!segredos.isEmpty()) {
      static const QRegularExpression perto(QStringLiteral(R"((?s)(near ').*(' at line \d+))"));
      erro->replace(perto, QStringLiteral("\\1***\\2"));
    }
    // Very short values would blot out unrelated text; the pattern above already
    // covers them where the error quotes the assignment.
    for (const QString& s : segredos)
      if (s.size() >= 3) erro->replace(s, QStringLiteral("***"));
  }
  return r;
}
