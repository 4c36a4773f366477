#pragma once
// Texts compared as the database compares them. Every database of the system is
// created with the collation utf8mb4_unicode_ci: a "where", a "group by", a
// join or a unique key take "CARTAO", "Cartão " and "cartao" as one value
// (letter case, accents and the blanks at the end make no difference; "ß" and
// "œ" count as "ss" and "oe", "ﬁ" and "º" as "fi" and "o").
// Code that matches or sums in memory what it read from the database keys it
// with ChaveComoBanco, so a figure never splits into two lines, or vanishes,
// where the database sees one value; what is shown keeps the text as it was
// first met, as a grouping server answers with one of the group's own values.
#include <QHash>
#include <QString>
#include <QStringList>

// The key two texts share exactly when the database's collation takes them as
// equal: letter case, accents and other marks, and the blanks at the end left
// out; compatibility forms and the letters the collation expands ("ß", "œ")
// written out; the characters beyond the basic plane (emoji) all alike, as the
// collation weighs them. A blank at the start stays (" CAIXA INICIAL" is not
// "CAIXA INICIAL"), and so do a tab, a hyphen and letters of their own ("æ",
// "ø", "ł").
QString ChaveComoBanco(const QString& Texto);
// Whether the database takes both texts as equal.
bool IgualComoBanco(const QString& A, const QString& B);

// Texts grouped as the database groups them: each group is numbered in the
// order it was first met and named by the text it was first met with.
class GruposComoBanco {
public:
  // The group of Texto (from 0); a text of no group yet opens a new one.
  int Grupo(const QString& Texto);
  // The group of Texto, -1 when none was opened for it.
  int Procura(const QString& Texto) const;
  bool Contem(const QString& Texto) const { return Procura(Texto) >= 0; }
  // The text the group was first met with.
  const QString& Nome(int Grupo) const { return nomes_[Grupo]; }
  const QStringList& Nomes() const { return nomes_; }
  int Tamanho() const { return int(nomes_.size()); }

private:
  QHash<QString, int> indice_;
  QStringList nomes_;
};
