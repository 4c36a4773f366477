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

struct Troca {
  int inicio, tamanho;
};

QString redige(const QString& sql, QStringList* segredos) {
  QList<Troca> trocas;
  // name = value / name like value / name <> value
  static const QRegularExpression atribuicao(
      QStringLiteral(R"((?i)([A-Za-z_][A-Za-z0-9_]*)[`"]?\s*(=|<>|!=|\blike\b)\s*)"));
  auto it = atribuicao.globalMatch(sql);
  while (it.hasNext()) {
    const auto m = it.next();
    if (!CampoSigiloso(m.captured(1))) continue;
    const int ini = m.capturedEnd(0);
    const int tam = tamanhoValor(sql, ini);
    if (tam > 0) trocas.append({ini, tam});
  }
  // insert into t (a,b) values (x,y)
  static const QRegularExpression insercao(QStringLiteral(R"((?i)\binsert\s+(?:ignore\s+)?into\s+[^\s(]+\s*\()"));
  auto ins = insercao.globalMatch(sql);
  while (ins.hasNext()) {
    const auto m = ins.next();
    const int abreCampos = m.capturedEnd(0) - 1;
    const int fechaCampos = fechaParenteses(sql, abreCampos);
    if (fechaCampos < 0) continue;
    static const QRegularExpression valores(QStringLiteral(R"((?i)\G\s*values\s*\()"));
    const auto mv = valores.match(sql, fechaCampos + 1);
    if (!mv.hasMatch()) continue;
    const int abreValores = mv.capturedEnd(0) - 1;
    const int fechaValores = fechaParenteses(sql, abreValores);
    if (fechaValores < 0) continue;
    const auto campos = partesLista(sql, abreCampos + 1, fechaCampos);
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
  }
  if (trocas.isEmpty()) return sql;
  std::sort(trocas.begin(), trocas.end(), [](const Troca& x, const Troca& y) { return x.inicio > y.inicio; });
  QString r = sql;
  QStringList achados;
  int limite = sql.size() + 1;
  for (const Troca& t : trocas) {
    if (t.inicio + t.tamanho > limite) continue;  // overlaps one already replaced
    QString valor = sql.mid(t.inicio, t.tamanho);
    r.replace(t.inicio, t.tamanho, QStringLiteral("'***'"));
    limite = t.inicio;
    if (valor.size() >= 2 && (valor.front() == u'\'' || valor.front() == u'"')) valor = valor.mid(1, valor.size() - 2);
    if (!valor.isEmpty()) achados << valor;
  }
  if (segredos) *segredos << achados;
  return r;
}

}  // namespace

QString RedigeSql(const QString& sql, QString* erro) {
  QStringList segredos;
  const QString r = redige(sql, &segredos);
  if (erro) {
    *erro = redige(*erro, nullptr);
    // Very short values would blot out unrelated text; the pattern above already
    // covers them where the error quotes the assignment.
    for (const QString& s : segredos)
      if (s.size() >= 3) erro->replace(s, QStringLiteral("***"));
  }
  return r;
}
