/*
 * Reduces a text to a key so that equal keys stand for texts the database takes as equal.
 * Printable ASCII is only lowered; other text is decomposed, stripped of marks, expanded and
 * case-folded, and both ways then lose their trailing blanks. The groups index these keys and keep
 * the first text met for each.
 */
#include "common/core/TextoComoBanco.h"

namespace {

// Letters the collation weighs as two.
QStringView letraComoBanco(char32_t c) {
  switch (c) {
    case U'ß':
      return u"ss";
    case U'œ':
    case U'Œ':
      return u"oe";
    default:
      return {};
  }
}

bool simplesComoBanco(const QString& t) {
  for (const QChar c : t)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}

}  // namespace

QString ChaveComoBanco(const QString& Texto) {
  QString r;
  if (simplesComoBanco(Texto)) {
    r = Texto.toLower();
  } else {
    // The collation gives every character beyond the basic plane one and the
    // same weight: those are told apart by nothing.
    QString basico;
    basico.reserve(Texto.size());
    for (const char32_t c : Texto.toUcs4()) {
      if (c > 0xFFFF) basico += QChar(0xFFFD);
      else basico += QChar(char16_t(c));
    }
    // Splits "ã" into "a" and a combining mark, which the loop below drops, and turns "º" into
    // "o".
    const QString decomposto = basico.normalized(QString::NormalizationForm_KD);
    r.reserve(decomposto.size());
    for (const QChar c : decomposto) {
      switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
          continue;  // weighs nothing where the collation compares
        default:
          break;
      }
      if (const QStringView l = letraComoBanco(c.unicode()); !l.isEmpty()) r += l;
      else r += c;
    }
    r = r.toCaseFolded();
  }
  qsizetype fim = r.size();
  while (fim > 0 && r.at(fim - 1) == u' ') --fim;
  // Only blanks at the end go: "Cartão " and "CARTAO" both end as "cartao".
  r.truncate(fim);
  return r;
}

bool IgualComoBanco(const QString& A, const QString& B) { return ChaveComoBanco(A) == ChaveComoBanco(B); }

int GruposComoBanco::Grupo(const QString& Texto) {
  const QString chave = ChaveComoBanco(Texto);
  const auto it = indice_.constFind(chave);
  if (it != indice_.constEnd()) return *it;
  const int n = int(nomes_.size());
  // The group's number is its position in nomes_, so both must grow together.
  indice_.insert(chave, n);
  nomes_ << Texto;
  return n;
}

int GruposComoBanco::Procura(const QString& Texto) const { return indice_.value(ChaveComoBanco(Texto), -1); }
