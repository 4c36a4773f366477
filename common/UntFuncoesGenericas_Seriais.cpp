/*
 * Puts a sold serial back into serie, the stock's table, unless a later sale row in serievn holds
 * it. DevolveSerialDaLinha starts from a document's line: SerialDaLinhaVendidoDepois finds that
 * document's own sale row and hands its recno to SerialVendidoDepois, and only a negative answer
 * leads on to DevolveSerialAoEstoque. The reads of serie and serievn take locks, which hold up to
 * the write only inside a transaction open on Conexao.
 */
#include "common/UntFuncoesGenericas_Seriais.h"

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace {

// The first row of a select with its values bound: its first column, or none.
bool linhaSerial(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros, QString* Primeira = nullptr) {
  // Primeira is written only when a row came back, so a caller's empty string stays empty and
  // itself means that none was found.
  TZQuery q(Conexao);
  AbreConsultaParametros(&q, Conexao, Sql, Parametros);
  if (!q.Active() || q.IsEmpty()) return false;
  if (Primeira) *Primeira = q.Fields(0)->AsString();
  return true;
}

}  // namespace

void DevolveSerialAoEstoque(TZConnection* Conexao, const QString& Empresa, const QString& Codigo,
                            const QString& Serial) {
  const ParametrosSql chave{
      {QStringLiteral("s"), Serial}, {QStringLiteral("e"), Empresa}, {QStringLiteral("c"), Codigo}};
  if (Serial.trimmed().isEmpty() ||
      linhaSerial(Conexao,
                  QStringLiteral("select recno from serie where codigobarra=:s and empresa=:e and codigo=:c "
                                 "for update"),
                  chave))
    return;
  QString compra;
  // The highest recno wins: with purchases at recno 10 and 25, the numero of row 25 goes into the
  // new serie row.
  if (!linhaSerial(Conexao,
                   QStringLiteral("select numero from seriecp where codigobarra=:s and empresa=:e and codigo=:c "
                                  "order by recno desc limit 1"),
                   chave, &compra))
    return;
  ParametrosSql novo = chave;
  novo.append({QStringLiteral("n"), compra});
  ExecutaSqlLancamento(QStringLiteral("insert into serie (empresa,codigobarra,codigo,numero) values (:e,:s,:c,:n)"),
                       novo, Conexao);
}

bool SerialVendidoDepois(TZConnection* Conexao, const QString& Empresa, const QString& Codigo, const QString& Serial,
                         const QString& RecnoVenda) {
  ParametrosSql chave{{QStringLiteral("e"), Empresa}, {QStringLiteral("c"), Codigo}, {QStringLiteral("s"), Serial}};
  // The condition and its parameter r are added together or not at all. With RecnoVenda 40, row 41
  // counts as a later sale and row 40 does not.
  const bool depois = !RecnoVenda.trimmed().isEmpty();
  if (depois) chave.append({QStringLiteral("r"), RecnoVenda});
  return linhaSerial(Conexao,
                     QStringLiteral("select recno from serievn where empresa=:e and codigo=:c and codigobarra=:s") +
                         (depois ? QStringLiteral(" and recno>:r") : QString()) +
                         QStringLiteral(" limit 1 lock in share mode"),
                     chave);
}

bool SerialDaLinhaVendidoDepois(TZConnection* Conexao, const QString& Empresa, const QString& Codigo,
                                const QString& Serial, const QString& Numero) {
  // Stays empty when the document has no sale row of this serial, and then any remaining sale row
  // blocks the return.
  QString propria;
  linhaSerial(Conexao,
              QStringLiteral("select recno from serievn where empresa=:e and codigo=:c and codigobarra=:s "
                             "and numero=:n order by recno desc limit 1 for update"),
              {{QStringLiteral("e"), Empresa},
               {QStringLiteral("c"), Codigo},
               {QStringLiteral("s"), Serial},
               {QStringLiteral("n"), Numero}},
              &propria);
  return SerialVendidoDepois(Conexao, Empresa, Codigo, Serial, propria);
}

void DevolveSerialDaLinha(TZConnection* Conexao, const QString& Empresa, const QString& Codigo, const QString& Serial,
                          const QString& Numero) {
  if (Serial.trimmed().isEmpty() || SerialDaLinhaVendidoDepois(Conexao, Empresa, Codigo, Serial, Numero)) return;
  DevolveSerialAoEstoque(Conexao, Empresa, Codigo, Serial);
}
