/*
 * Evaluates an expression in one pass over its characters by recursive descent, without building a
 * tree. Each level calls the next tighter one: sums, products, signs, then a number, quoted text,
 * field or parenthesis, so "*" binds tighter than "+". The levels share the reading position, and
 * an error at any depth leaves by exception.
 */
#include "platform/KvRelatorioExpressao.h"

#include "platform/KvAbort.h"

namespace kv::rel {

namespace {

bool ehTexto(const QVariant& v) { return v.typeId() == QMetaType::QString; }

// Converts an operand leniently: null and unreadable values count as 0. Text that does not parse
// as it stands is tried again with dots removed and the comma as decimal point, so "1.234,56"
// becomes 1234.56.
double numero(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  if (ehTexto(v)) {
    bool ok = false;
    QString t = v.toString().trimmed();
    double d = t.toDouble(&ok);
    if (!ok) {
      t.remove(QLatin1Char('.'));
      t.replace(QLatin1Char(','), QLatin1Char('.'));
      d = t.toDouble(&ok);
    }
    return ok ? d : 0;
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d : 0;
}

class Avaliador {
public:
  Avaliador(const QString& e, const LeitorCampo& c) : e_(e), campo_(c) {}

  QVariant avalia() {
    QVariant v = soma();
    pula();
    // Text left after a complete sum, such as a second operand without an operator, makes the
    // whole expression invalid.
    if (p_ < e_.size()) erro();
    return v;
  }

private:
  [[noreturn]] void erro() const { throw EKvErro(QStringLiteral("Expressão de relatório inválida: %1").arg(e_)); }
  void pula() {
    while (p_ < e_.size() && e_[p_].isSpace()) ++p_;
  }
  bool ve(QChar c) {
    pula();
    if (p_ < e_.size() && e_[p_] == c) {
      ++p_;
      return true;
    }
    return false;
  }
  QVariant soma() {
    QVariant v = produto();
    for (;;) {
      if (ve(QLatin1Char('+'))) {
        const QVariant d = produto();
        // Joining follows the left to right order: 1 + 2 + 'x' gives "3x", while 'x' + 1 + 2 gives
        // "x12".
        if (ehTexto(v) || ehTexto(d)) v = QString(v.toString() + d.toString());
        else v = numero(v) + numero(d);
      } else if (ve(QLatin1Char('-'))) {
        v = numero(v) - numero(produto());
      } else {
        return v;
      }
    }
  }
  QVariant produto() {
    QVariant v = unario();
    for (;;) {
      if (ve(QLatin1Char('*'))) {
        v = numero(v) * numero(unario());
      } else if (ve(QLatin1Char('/'))) {
        const double d = numero(unario());
        v = d == 0 ? 0.0 : numero(v) / d;
      } else {
        return v;
      }
    }
  }
  QVariant unario() {
    if (ve(QLatin1Char('-'))) return -numero(unario());
    if (ve(QLatin1Char('+'))) return numero(unario());
    return primario();
  }
  QVariant primario() {
    pula();
    if (p_ >= e_.size()) erro();
    const QChar c = e_[p_];
    if (c == QLatin1Char('(')) {
      ++p_;
      QVariant v = soma();
      if (!ve(QLatin1Char(')'))) erro();
      return v;
    }
    if (c == QLatin1Char('\'')) {
      QString t;
      ++p_;
      for (;;) {
        if (p_ >= e_.size()) erro();
        if (e_[p_] == QLatin1Char('\'')) {
          // Two quotes in a row inside a text stand for one quote, so 'd''agua' reads as d'agua.
          if (p_ + 1 < e_.size() && e_[p_ + 1] == QLatin1Char('\'')) {
            t += QLatin1Char('\'');
            p_ += 2;
            continue;
          }
          ++p_;
          return t;
        }
        t += e_[p_++];
      }
    }
    if (c.isDigit() || c == QLatin1Char('.')) {
      const int ini = p_;
      while (p_ < e_.size() && (e_[p_].isDigit() || e_[p_] == QLatin1Char('.'))) ++p_;
      bool ok = false;
      const double d = e_.mid(ini, p_ - ini).toDouble(&ok);
      if (!ok) erro();
      return d;
    }
    if (c.isLetter() || c == QLatin1Char('_')) {
      // A dot after the first character belongs to the name, so a qualified name reaches campo_ in
      // one piece.
      const int ini = p_;
      while (p_ < e_.size() && (e_[p_].isLetterOrNumber() || e_[p_] == QLatin1Char('_') || e_[p_] == QLatin1Char('.')))
        ++p_;
      const QString nome = e_.mid(ini, p_ - ini);
      const QVariant v = campo_(nome);
      if (!v.isValid()) throw EKvErro(QStringLiteral("Campo \"%1\" não encontrado na expressão: %2").arg(nome, e_));
      return v;
    }
    erro();
  }

  // References, not copies: both must outlive this object, as they do for the temporary in
  // AvaliaExpressao.
  const QString& e_;
  const LeitorCampo& campo_;
  int p_ = 0;
};

}  // namespace

QVariant AvaliaExpressao(const QString& expressao, const LeitorCampo& campo) {
  return Avaliador(expressao, campo).avalia();
}

}  // namespace kv::rel
