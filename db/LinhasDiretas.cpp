/*
 * Reads a posting's select row by row from the link, converting a value only when the row's
 * callback asks for it. LeNoLancamento keeps the column list and pairs it with each raw row,
 * because the column's type decides the decoding.
 */
#include "db/LinhasDiretas.h"

#include <charconv>

#include "db/UntFuncoesSql_Interno.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoInterno.h"

namespace kv::sql {

bool LinhaDireta::Nulo(int i) const {
  if (bruta_.Nulo(i)) return true;
  const TFieldType t = colunas_[i].Tipo;
  // Past this point only a date or time counts as null, when its bytes decode to no valid value.
  if (!IsDateTimeType(t)) return false;
  const QByteArrayView v = bruta_.Valor(i);
  return !kvbanco::decodifica(v.data(), int(v.size()), t).isValid();
}

QString LinhaDireta::Texto(int i) const {
  if (bruta_.Nulo(i)) return QString();
  const QByteArrayView v = bruta_.Valor(i);
  const TFieldType t = colunas_[i].Tipo;
  if (IsTextType(t)) return QString::fromUtf8(v);
  return kvbanco::textoDoValor(kvbanco::decodifica(v.data(), int(v.size()), t));
}

double LinhaDireta::Numero(int i) const {
  if (bruta_.Nulo(i)) return 0;
  const QByteArrayView v = bruta_.Valor(i);
  const TFieldType t = colunas_[i].Tipo;
  if (IsNumericType(t) && t != ftBoolean) {
    double d = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), d);
    // The whole text must parse: "12.50" gives 12.5 here, anything with characters left over takes
    // the general decoding below.
    if (r.ec == std::errc() && r.ptr == v.data() + v.size()) return d;
  }
  return kvbanco::realDoValor(kvbanco::decodifica(v.data(), int(v.size()), t), colunas_[i].Nome);
}

bool LeNoLancamento(TZConnection* Conexao, const QString& Sql,
                    const std::function<void(const QList<kv::ColunaLida>&)>& Colunas,
                    const std::function<void(const LinhaDireta&)>& Linha) {
  if (!Conexao || !emLancamento(Conexao)) return false;
  falhaInjetada(Sql);
  QList<kv::ColunaLida> colunas;
  kv::PercorreSelect(
      *Conexao, Sql,
      [&](const QList<kv::ColunaLida>& c) {
        // Copied even when Colunas is empty, since each LinhaDireta refers to this list.
        colunas = c;
        if (Colunas) Colunas(colunas);
      },
      [&](const kv::LinhaLida& l) { Linha(LinhaDireta(l, colunas)); });
  return true;
}

}  // namespace kv::sql
