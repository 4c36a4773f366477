/*
 * Puts a unique index on each column of a fixed list and reports the columns where repeated values
 * prevent it. GaranteIdsUnicos skips a column that is missing or already unique, looks for
 * repeats, and alters the table only when it finds none. Columns with repeats come back as text
 * lines, which AvisaIdsRepetidos logs and shows together, while SQL errors go to the log alone.
 * The catalog is read afresh on each call, so a later run takes up the columns left over.
 */
#include "db/IdsUnicos.h"

#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

struct IdDeCadastro {
  const char* Tabela;
  const char* Coluna;
  const char* Indice;  // the name the key takes (the plain index of that name gives way)
};
// These names are pasted into the SQL as text, not bound, so they must stay plain identifiers.
const IdDeCadastro IdsDeCadastro[] = {
    {"cliente", "id_cliente", "id_cliente"},
    {"fornec", "id_fornecedor", "id_fornecedor"},
    {"clipot", "id_cliente", "id_cliente"},
    {"vendedor", "id_vendedor", "vendedorid"},
};
// Repeated numbers named in the message, per column.
constexpr int RepetidosMostrados = 20;

// True when an index of the table is unique on that column alone.
bool temChaveUnicaDoId(TZConnection* c, const QString& tabela, const QString& coluna) {
  // The inner count is the number of columns in the index: a unique key over two columns gives 2
  // and does not qualify, since it would still let one id repeat.
  return kvschema::TemLinha(
      c, QStringLiteral("select 1 from information_schema.statistics s where s.table_schema=database() and "
                        "s.table_name='%1' and s.non_unique=0 and s.column_name='%2' and (select count(*) from "
                        "information_schema.statistics o where o.table_schema=s.table_schema and "
                        "o.table_name=s.table_name and o.index_name=s.index_name)=1 limit 1")
             .arg(tabela, coluna));
}

}  // namespace

QStringList GaranteIdsUnicos(TZConnection* Conexao) {
  QStringList repetidos;
  if (!Conexao) return repetidos;
  for (const IdDeCadastro& id : IdsDeCadastro) {
    const QString tabela = QString::fromLatin1(id.Tabela), coluna = QString::fromLatin1(id.Coluna),
                  indice = QString::fromLatin1(id.Indice);
    if (!kvschema::TemColuna(Conexao, tabela, coluna) || temChaveUnicaDoId(Conexao, tabela, coluna)) continue;
    QString erro;
    // Nulls are left out because a unique index accepts any number of them.
    const QList<QStringList> vezes = kvschema::LeSql(
        Conexao,
        QStringLiteral("select %2,count(*) from %1 where %2 is not null group by %2 having count(*)>1 order by %2")
            .arg(tabela, coluna),
        &erro);
    // Told apart from an empty result, which below means that no number repeats.
    if (!erro.isEmpty()) {
      GravaLog(QStringLiteral("Indexa Sql"), tabela + u'.' + coluna + QStringLiteral(": ") + erro);
      continue;
    }
    if (!vezes.isEmpty()) {
      QStringList numeros;
      for (const QStringList& v : vezes.mid(0, RepetidosMostrados))
        numeros << v.value(0) + QStringLiteral(" (") + v.value(1) + QStringLiteral(" registros)");
      // With 23 repeated numbers, 20 are named and the line ends in "e mais 3 números".
      if (vezes.size() > RepetidosMostrados)
        numeros << QStringLiteral("e mais %1 números").arg(vezes.size() - RepetidosMostrados);
      repetidos << tabela + u'.' + coluna + QStringLiteral(": ") + numeros.join(QStringLiteral(", "));
      continue;
    }
    const bool indiceExiste = kvschema::TemLinha(
        Conexao, QStringLiteral("select 1 from information_schema.statistics where table_schema=database() and "
                                "table_name='%1' and index_name='%2' limit 1")
                     .arg(tabela, indice));
    // Drop and add go in one statement, so a failed add leaves the plain index standing. For
    // vendedor with its index present: "alter table vendedor drop index vendedorid, add unique
    // index vendedorid (id_vendedor)".
    const QString sql = QStringLiteral("alter table %1 %2add unique index %3 (%4)")
                            .arg(tabela, indiceExiste ? QStringLiteral("drop index %1, ").arg(indice) : QString(),
                                 indice, coluna);
    erro = kvschema::ExecutaDireto(Conexao, sql);
    // A failure here does not stop the remaining columns and adds nothing to the returned list.
    if (!erro.isEmpty()) GravaLog(QStringLiteral("Indexa Sql"), tabela + u' ' + sql + QStringLiteral("\r\n") + erro);
  }
  return repetidos;
}

void AvisaIdsRepetidos(const QStringList& Repetidos) {
  if (Repetidos.isEmpty()) return;
  for (const QString& r : Repetidos) GravaLog(QStringLiteral("Números repetidos"), r);
  MostraMensagem(QStringLiteral("Há cadastros com o mesmo número, por isso o banco de dados ainda não impede que "
                                "dois cadastros recebam um mesmo número nestes campos:\r\n\r\n") +
                     Repetidos.join(QStringLiteral("\r\n")) +
                     QStringLiteral("\r\n\r\nDê a cada um desses cadastros um número próprio; a proteção é ativada na "
                                    "próxima estruturação das tabelas."),
                 QStringLiteral("Números repetidos"), QStringLiteral("OK"), 0, clYellow, 0, 0);
}
