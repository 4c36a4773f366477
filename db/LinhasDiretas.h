#pragma once
// The rows of a posting's reads taken straight from the link, without a data set:
// nothing shows them, so no fields are bound, no row is kept twice and the text
// is not analysed for writing back. Each value is given as a query's field gives
// it (AsString, AsFloat, IsNull), so a routine reads the same either way.
#include <QList>
#include <QString>
#include <functional>

#include "platform/KvBancoLote.h"

class TZConnection;

namespace kv::sql {

// A row as the server sent it, valid only during the call that receives it.
class LinhaDireta {
public:
  LinhaDireta(const kv::LinhaLida& Bruta, const QList<kv::ColunaLida>& Colunas) : bruta_(Bruta), colunas_(Colunas) {}
  int Colunas() const { return bruta_.Colunas; }
  // Null, or a date the server keeps as zero (as a field's IsNull).
  bool Nulo(int i) const;
  // As the field's AsString: a text as sent, a number with the decimal comma, a
  // date dd/mm/yyyy; empty for null.
  QString Texto(int i) const;
  // As the field's AsFloat (0 for null); only for a number column.
  double Numero(int i) const;

private:
  const kv::LinhaLida& bruta_;
  const QList<kv::ColunaLida>& colunas_;
};

// Inside a posting on Conexao: runs the select straight on its link (after the
// test's injected failure, as the posting's other statements; an error raised
// as the server gave it, so a conflict keeps its code), hands over the columns
// once and then each row, and gives true. Outside a posting it runs nothing and
// gives false: the caller reads through the access layer, which sorts out a lost
// link or a missing table.
bool LeNoLancamento(TZConnection* Conexao, const QString& Sql,
                    const std::function<void(const QList<kv::ColunaLida>& Colunas)>& Colunas,
                    const std::function<void(const LinhaDireta& Linha)>& Linha);

}  // namespace kv::sql
