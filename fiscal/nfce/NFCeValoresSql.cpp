/*
 * Runs parameterised selects and builds the SQL conditions that decide which notes, items and
 * payments count. The reading functions all end in LinhasSelect and differ only in how much of its
 * result they hand on: all rows, the first row or one number. The checks on notes, items and locks
 * are built on them, and the functions that return SQL text are meant to be joined into a larger
 * statement.
 */
#include "fiscal/nfce/NFCeValoresSql.h"

#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "platform/KvBancoQuery.h"

namespace nfce {

QList<LinhaSelect> LinhasSelect(TZConnection* conexao, const QString& sql, const ParametrosSql& parametros) {
  QList<LinhaSelect> linhas;
  TZQuery q(conexao);
  // A select that does not open gives an empty list, which callers cannot tell from one that found
  // no rows.
  if (!AbreConsultaParametros(&q, conexao, sql, parametros)) return linhas;
  const int n = q.FieldCount();
  while (!q.Eof()) {
    LinhaSelect l;
    l.Textos.reserve(n);
    l.Valores.reserve(n);
    for (int i = 0; i < n; ++i) {
      // Each column is kept twice, as text and as typed value, under the same index in both lists.
      l.Textos << q.Fields(i)->AsString();
      l.Valores << q.Fields(i)->Value();
    }
    linhas << l;
    q.Next();
  }
  return linhas;
}

LinhaSelect PrimeiraLinhaSelect(TZConnection* conexao, const QString& sql, const ParametrosSql& parametros) {
  // value(0) on an empty list gives a default row, so callers can read its columns without first
  // checking that a row was found.
  return LinhasSelect(conexao, sql, parametros).value(0);
}

QList<QVariantList> LinhasValores(TZConnection* conexao, const QString& sql, const ParametrosSql& parametros) {
  QList<QVariantList> linhas;
  for (const LinhaSelect& l : LinhasSelect(conexao, sql, parametros)) linhas << l.Valores;
  return linhas;
}

QVariantList LinhaValores(TZConnection* conexao, const QString& sql, const ParametrosSql& parametros) {
  return LinhasValores(conexao, sql, parametros).value(0);
}

double NumeroSelect(TZConnection* conexao, const QString& sql, const ParametrosSql& parametros) {
  // No row, a null or a select that did not open all read as 0.
  return LinhaValores(conexao, sql, parametros).value(0).toDouble();
}

// Finds what the cash register holds beyond the amounts in "receber", for each payment form. The
// keys of "receber" must be trimmed and in upper case, since the form is looked up that way.
QList<PagamentoNoCaixa> PagoSoNoCaixa(TZConnection* conexao, const QString& empresa, const QString& numero,
                                      const QHash<QString, double>& receber, const QString& placa) {
  QList<PagamentoNoCaixa> r;
  // A blank plate names no movement: the number itself stands for it.
  const QString origem = placa.trimmed().isEmpty() ? numero : placa.trimmed();
  // The two document conditions need their parentheses, or the "or" would let in entries of other
  // companies. Entries without a payment form stay in, as the coalesce turns null into empty text;
  // forms starting with "(" stay out.
  for (const LinhaSelect& c :
       LinhasSelect(conexao,
                    QStringLiteral("select FormaPagamento,min(DataEmissao),sum(Valor) from caixa where empresa=:e and (") +
                        CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("n")) +
                        QStringLiteral(" or ") +
                        CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("p")) +
                        QStringLiteral(") and NumeroDocumento<>'VALE TROCA' and Valor>0 and "
                                       "coalesce(FormaPagamento,'') not like '(%' group by FormaPagamento "
                                       "order by min(documento)"),
                    {{QStringLiteral("e"), empresa}, {QStringLiteral("n"), numero}, {QStringLiteral("p"), origem}})) {
    // With 150.00 in the register and 100.00 in "receber", 50.00 is listed. Equal amounts give 0
    // and a larger "receber" a negative value, and both are left out by the limit below.
    const double valor = ArredondaDuasCasas(c.Numero(2) - receber.value(c.Texto(0).trimmed().toUpper()));
    if (valor >= 0.005) r.append({c.Texto(0).trimmed(), c.Texto(1), valor});
  }
  return r;
}

QString ForaDaTroca(const QString& Alias) {
  // The text begins with " and", so it must follow an existing condition. Alias "i" gives
  // "i.tipo", an empty one the bare column. The coalesce keeps rows with null columns, which a
  // plain comparison would drop.
  const QString p = Alias.isEmpty() ? QString() : Alias + u'.';
  return QStringLiteral(" and coalesce(%1tipo,'')<>'X' and locate('[Troca]',coalesce(%1detalhada,''))=0").arg(p);
}

// Both arguments go into the SQL as they stand, so they must be placeholders, column names or
// values already quoted. A blank state counts as not issued, like the two states named in the
// list.
QString NotaEmitidaSql(const QString& Empresa, const QString& Numero) {
  // A CF-e the SAT authorised has no register row of the NF-e kind: its own
  // table keeps it (moved to the cancelled movement's number when cancelled).
  return QStringLiteral("(exists (select 1 from danfe nota where nota.empresa=%1 and nota.numero=%2 and "
                        "trim(coalesce(nota.autorizacao,''))<>'' and nota.autorizacao not in "
                        "('Pendente Autorização','Inutilizada')) or exists (select 1 from danfecfe cfe where "
                        "cfe.empresa=%1 and cfe.numero=%2 and coalesce(cfe.xmlautorizado,'')<>''))")
      .arg(Empresa, Numero);
}

bool ItemComNcmForaDoTamanho(TZConnection* Conexao, const QString& Itens, const QString& Empresa,
                             const QString& Numero) {
  // The table name cannot be bound as a parameter and is put in as text. An NCM of length 4, such
  // as "6109", is counted, and so is an empty one; an item without a row in estoque is not,
  // because of the inner join.
  return NumeroSelect(Conexao,
                      QStringLiteral("select count(*) from %1 i inner join estoque e on e.codigo=i.codigo and "
                                     "e.empresa=i.empresa where i.numero=:numero and i.empresa=:empresa and "
                                     "i.tipo<>'R'")
                              .arg(Itens) +
                          ForaDaTroca(QStringLiteral("i")) +
                          QStringLiteral(" and (e.ncm is null or length(e.ncm) not in (2,8,9))"),
                      {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("numero"), Numero}}) > 0;
}

bool NotaEmitida(TZConnection* Conexao, const QString& Empresa, const QString& Numero) {
  // The exists condition gives 1 or 0. Each placeholder appears twice in it and is given once, by
  // name.
  return NumeroSelect(Conexao,
                      QStringLiteral("select ") + NotaEmitidaSql(QStringLiteral(":empresa"), QStringLiteral(":numero")),
                      {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("numero"), Numero}}) != 0;
}

// "for update" holds the rows until the transaction ends, so the lock is of use only inside one
// the caller has opened. A blank table name means nothing to lock and gives true; a movement not
// found gives false.
bool MovimentoTravado(TZConnection* Conexao, const QString& Tabela, const QString& Empresa, const QString& Numero) {
  if (Tabela.trimmed().isEmpty()) return true;
  return !LinhasSelect(Conexao,
                       QStringLiteral("select recno from %1 where empresa=:empresa and numero=:numero for update")
                           .arg(Tabela.trimmed()),
                       {{QStringLiteral("empresa"), Empresa}, {QStringLiteral("numero"), Numero}})
              .isEmpty();
}

// Rounds each value and lets the last one absorb the difference, so that the parts add up to the
// rounded total. Three times 3.3333 gives 3.33 each, 9.99 together against 10.00, so the last
// becomes 3.34.
QList<double> ValoresNoCentavo(const QList<double>& Valores) {
  QList<double> estados;
  double soma = 0, somaEstados = 0;
  for (double v : Valores) {
    estados << ArredondaDuasCasas(v);
    soma += v;
    somaEstados += estados.last();
  }
  if (estados.isEmpty()) return estados;
  const double resto = ArredondaDuasCasas(ArredondaDuasCasas(soma) - somaEstados);
  // The last value is not pushed to zero or below: three times 0.006 gives 0.01 each and a
  // difference of -0.01, which is then left alone.
  if (resto != 0 && estados.last() + resto > 0) estados.last() = ArredondaDuasCasas(estados.last() + resto);
  return estados;
}

QString OrdemDasNotasDoMovimento() { return OrdemNotasDoMovimentoSql(); }

QString RegistrosDaNota() {
  // Matches by row or by the key's 44 characters, ignoring what follows them. Without the test for
  // an empty :k, a note without key would match every row whose danfe is blank.
  return QStringLiteral("(recno=:r or (left(:k,44)<>'' and left(coalesce(danfe,''),44)=left(:k,44)))");
}

}  // namespace nfce
