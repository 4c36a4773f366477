#pragma once
// What the bank classes of banks/ share: their code tables as constant arrays (a code
// and its kind, a code and its text) with their lookups, and the start of a CNAB 240
// detail segment.
#include <QString>

#include <cstddef>

#include "finance/boleto/KvBoletoTipos.h"
#include "finance/boleto/KvRegistroCnab.h"

namespace kvboleto::cnab {

struct CodigoTipo {
  int codigo;
  TKvTipoOcorrencia tipo;
};

struct TextoCodigo {
  int codigo;
  const char16_t* texto;
};

// The kind of the first row of the code; false when the table lacks the code.
template <std::size_t N>
bool TipoDoCodigo(const CodigoTipo (&Tabela)[N], int Codigo, TKvTipoOcorrencia& Tipo) {
  for (const CodigoTipo& c : Tabela)
    if (c.codigo == Codigo) {
      Tipo = c.tipo;
      return true;
    }
  return false;
}

// The code of the first row of the kind; -1 when the table lacks the kind.
template <std::size_t N>
int CodigoDoTipo(const CodigoTipo (&Tabela)[N], TKvTipoOcorrencia Tipo) {
  for (const CodigoTipo& c : Tabela)
    if (c.tipo == Tipo) return c.codigo;
  return -1;
}

// The text of the code; null when the table lacks the code.
template <std::size_t N>
const char16_t* TextoDoCodigo(const TextoCodigo (&Tabela)[N], int Codigo) {
  for (const TextoCodigo& t : Tabela)
    if (t.codigo == Codigo) return t.texto;
  return nullptr;
}

// A bank's tables by layout: the layout's own table first, then the common one.
// The kind of a code (toRetornoOutrasOcorrencias when neither has it).
template <std::size_t A, std::size_t B, std::size_t C>
TKvTipoOcorrencia TipoPorLayout(bool Cnab240, const CodigoTipo (&T240)[A], const CodigoTipo (&T400)[B],
                                const CodigoTipo (&Comum)[C], int Codigo) {
  TKvTipoOcorrencia t = toRetornoOutrasOcorrencias;
  const bool achou = Cnab240 ? TipoDoCodigo(T240, Codigo, t) : TipoDoCodigo(T400, Codigo, t);
  return achou || TipoDoCodigo(Comum, Codigo, t) ? t : toRetornoOutrasOcorrencias;
}

// The code of a kind (-1 when neither has it).
template <std::size_t A, std::size_t B, std::size_t C>
int CodigoPorLayout(bool Cnab240, const CodigoTipo (&T240)[A], const CodigoTipo (&T400)[B],
                    const CodigoTipo (&Comum)[C], TKvTipoOcorrencia Tipo) {
  const int c = Cnab240 ? CodigoDoTipo(T240, Tipo) : CodigoDoTipo(T400, Tipo);
  return c >= 0 ? c : CodigoDoTipo(Comum, Tipo);
}

// The text of a code (null when neither has it).
template <std::size_t A, std::size_t B, std::size_t C>
const char16_t* TextoPorLayout(bool Cnab240, const TextoCodigo (&T240)[A], const TextoCodigo (&T400)[B],
                               const TextoCodigo (&Comum)[C], int Codigo) {
  const char16_t* t = Cnab240 ? TextoDoCodigo(T240, Codigo) : TextoDoCodigo(T400, Codigo);
  return t ? t : TextoDoCodigo(Comum, Codigo);
}

// Positions 1 to 17 of a segment: bank, lot 0001, record kind 3, the record's number
// in the lot, the segment's letter, a blank and the movement code.
inline void InicioSegmento240(TRegistroCnab& R, int Banco, int Registro, const QString& Segmento,
                              const QString& Movimento) {
  R.N(1, 3, Banco, QStringLiteral("o número do banco"))
      .L(4, 7, QStringLiteral("0001"))
      .L(8, 8, QStringLiteral("3"))
      .N(9, 13, Registro, QStringLiteral("o número do registro"))
      .L(14, 14, Segmento)
      .Brancos(15, 15)
      .N(16, 17, Movimento, QStringLiteral("o código de movimento"));
}

}  // namespace kvboleto::cnab
