#pragma once
// Tables of code and value pairs behind the conversion routines (for the .cpp files
// of the conversion units). Same rules as StrToEnumerado/EnumeradoToStr.
#include "fiscal/pcnConversao.h"

#include <cstddef>

namespace kvconv {

template <typename E>
struct Par {
  const char* codigo;
  E valor;
};

// Code of the last pair holding the value; empty when none does.
template <typename E, std::size_t N>
QString paraCodigo(E v, const Par<E> (&t)[N]) {
  const char* r = nullptr;
  for (const auto& p : t)
    if (p.valor == v) r = p.codigo;
  return r ? QString::fromUtf8(r) : QString();
}

// Value of the last pair whose code matches; else ok = false and the first value.
template <typename E, std::size_t N>
E paraValor(bool& ok, const QString& s, const Par<E> (&t)[N]) {
  const Par<E>* achado = nullptr;
  for (const auto& p : t)
    if (codigoIgual(s, p.codigo)) achado = &p;
  ok = achado != nullptr;
  return ok ? achado->valor : t[0].valor;
}

// Entry of a table that holds one row per value in declaration order (column of a
// two-column table); empty for an ordinal past the table.
template <typename E, std::size_t N>
QString porOrdinal(E t, const char* const (&tabela)[N]) {
  const auto i = static_cast<std::size_t>(t);
  return i < N ? QString::fromUtf8(tabela[i]) : QString();
}
template <typename E, std::size_t N>
QString porOrdinal(E t, const char* const (&tabela)[N][2], int coluna) {
  const auto i = static_cast<std::size_t>(t);
  return i < N ? QString::fromUtf8(tabela[i][coluna]) : QString();
}

}  // namespace kvconv

// Defines the pair XxxToStr/StrToXxx over one table of pairs.
#define KV_CONVERSAO(ToStr, StrTo, Tipo, Tabela)                  \
  QString ToStr(Tipo t) { return kvconv::paraCodigo(t, Tabela); } \
  Tipo StrTo(bool& ok, const QString& s) { return kvconv::paraValor(ok, s, Tabela); }
