/*
 * Runs the register screens' small statements: reads of one row, the insert of a dataset's record,
 * the uniqueness check and the checked delete. Values are bound by name, but table and column
 * names are spliced into the SQL, so callers must pass names fixed in the program. Reads go
 * through LinhaSql and writes through ExecutaSqlLancamento. InsereRegistroSql and
 * ExigeValorUnicoNoLancamento belong inside a posting the caller has opened, while
 * ExcluiRegistroConferido opens its own.
 */
#include "customers/RegistroSql.h"

#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {
// Int and LongLong are bound as numbers; any other type, dates and doubles included, goes as the
// text QVariant::toString gives. There is no branch for null, so an empty QVariant is bound as an
// empty text.
void ligaValoresRegistro(TZQuery& q, const ValoresSql& Valores) {
  for (const auto& [nome, valor] : Valores) {
    TParam* p = q.ParamByName(nome);
    if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int)
      p->SetAsLargeInt(valor.toLongLong());
    else
      p->SetAsString(valor.toString());
  }
}
}  // namespace

// '12.345.678/0001-90' compares as '12345678000190'. The coalesce turns a NULL document into '',
// so the comparison yields true or false and not NULL.
QString DigitosDoDocumentoSql(const QString& Coluna) {
  return QStringLiteral("replace(replace(replace(replace(coalesce(") + Coluna +
         QStringLiteral(",''),'.',''),'-',''),'/',''),' ','')");
}

void PoeCampoRegistro(TDataSet* D, const QString& Campo, const QVariant& Valor) {
  TField* f = D->FindField(Campo);
  if (!f) return;
  const bool protegido = f->ReadOnly();
  f->SetReadOnly(false);
  f->SetValue(Valor);
  f->SetReadOnly(protegido);
}

// No row and a false from AbreConsulta both give an empty list, so a caller cannot tell them
// apart.
QStringList LinhaSql(TZConnection* Rede, const QString& Sql, const ValoresSql& Valores) {
  TZQuery q(Rede);
  q.SQL.SetText(Sql);
  ligaValoresRegistro(q, Valores);
  QStringList r;
  if (!AbreConsulta(&q, Rede, q.expandedSQL()) || q.IsEmpty()) return r;
  for (int i = 0; i < q.FieldCount(); ++i) r << q.Fields(i)->AsString();
  return r;
}

QString PrimeiroValorSql(TZConnection* Rede, const QString& Sql, const ValoresSql& Valores) {
  return LinhaSql(Rede, Sql, Valores).value(0);
}

qint64 InsereRegistroSql(TDataSet* D, const QString& Tabela, const QString& ColunaNumero, TZConnection* Rede) {
  qint64 numero = 0;
  if (!ColunaNumero.isEmpty()) {
    // The number drawn when the row was begun, unless a row holds it meanwhile
    // (one written by hand or by an older version): then one of its own.
    TField* f = D->FindField(ColunaNumero);
    numero = f ? f->AsLargeInt() : 0;
    // A number of 0 or less, or one a stored row already holds, is replaced: with 120 begun and
    // 120 taken meanwhile, the counter is asked for another.
    if (numero <= 0 || !LinhaSql(Rede,
                                 QStringLiteral("select 1 from ") + Tabela + QStringLiteral(" where ") + ColunaNumero +
                                     QStringLiteral("=:n limit 0,1"),
                                 {{QStringLiteral("n"), numero}})
                            .isEmpty())
      numero = ProximoCodigo(Rede, Tabela, ColunaNumero);
    if (numero <= 0) throw EDatabaseError(QStringLiteral("não foi possível numerar o registro de ") + Tabela);
  }
  QStringList colunas, marcas;
  ParametrosSql valores;
  for (TField* f : D->FieldList()) {
    // Calculated and lookup fields have no column in the table, so naming them would make the
    // insert fail.
    if (f->Calculated() || f->Lookup()) continue;
    const QString nome = f->FieldName();
    if (nome.compare(QStringLiteral("recno"), Qt::CaseInsensitive) == 0) continue;
    const QString marca = QStringLiteral("c") + QString::number(colunas.size());
    colunas << u'`' + nome + u'`';
    marcas << u':' + marca;
    QVariant valor = f->IsNull() ? QVariant() : f->Value();
    // The dataset still holds the number it began with; it is updated after the insert succeeds,
    // so the chosen one is put in here.
    if (!ColunaNumero.isEmpty() && nome.compare(ColunaNumero, Qt::CaseInsensitive) == 0) valor = numero;
    valores.append({marca, valor});
  }
  ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + colunas.join(u',') +
                           QStringLiteral(") values (") + marcas.join(u',') + u')',
                       valores, Rede);
  // last_insert_id() belongs to the connection: read it on Rede, before another insert there.
  const qint64 recno = PrimeiroValorSql(Rede, QStringLiteral("select last_insert_id()"), {}).toLongLong();
  if (!ColunaNumero.isEmpty())
    PoeCampoRegistro(D, ColunaNumero, numero);
  return recno;
}

void ExigeValorUnicoNoLancamento(TZConnection* Rede, const QString& Tabela, const QString& Coluna,
                                 const QString& Valor, qint64 Recno, const QString& Recusa) {
  // A blank value is not compared, so several rows may leave the column empty.
  if (Valor.trimmed().isEmpty()) return;
  if (!LinhaSql(Rede,
                QStringLiteral("select recno from ") + Tabela + QStringLiteral(" where ") + Coluna +
                    QStringLiteral("=:v and recno<>:r limit 0,1 for update"),
                {{QStringLiteral("v"), Valor}, {QStringLiteral("r"), Recno}})
           .isEmpty())
    throw EDatabaseError(Recusa);
}

ExclusaoRegistro ExcluiRegistroConferido(TZConnection* Rede, const QString& Tabela, qint64 Recno,
                                         const std::function<QString(TZQuery& Gravado)>& Recusa,
                                         const std::function<void(TZQuery& Gravado)>& Junto) {
  ExclusaoRegistro r;
  try {
    ExecutaLancamento(
        [&] {
          // The posting may run this body again, so a refusal from an undone attempt must not
          // survive.
          r = {};
          TZQuery gravado(Rede);
          AbreConsultaParametros(&gravado, Rede,
                                 QStringLiteral("select * from ") + Tabela + QStringLiteral(" where recno=:r for update"),
                                 {{QStringLiteral("r"), Recno}});
          // Leaving with Recusa empty is what makes a vanished row count as deleted below.
          if (gravado.IsEmpty()) return;
          if (Recusa) r.Recusa = Recusa(gravado);
          if (!r.Recusa.isEmpty()) return;
          if (Junto) Junto(gravado);
          ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela + QStringLiteral(" where recno=:r"),
                               {{QStringLiteral("r"), Recno}}, Rede);
        },
        Rede);
  } catch (const std::exception& e) {
    // Drops a refusal read before the failure, so Excluido stays false and Erro stands alone.
    r = {};
    r.Erro = QString::fromUtf8(e.what());
    return r;
  }
  r.Excluido = r.Recusa.isEmpty();
  return r;
}

void AcrescentaNomeTabela(TZConnection* Rede, const QString& Tabela, const QString& Valor) {
  if (Valor.trimmed().isEmpty()) return;
  // The check inside the insert: its select reads the table's rows (and the gap
  // where the name would go) under lock, where a check made before the insert
  // let two workstations both find the name missing. Two at one moment meet as
  // a deadlock; the one undone runs again and finds the other's row.
  ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + Tabela +
                           QStringLiteral(") select :v from dual where not exists (select 1 from ") + Tabela +
                           QStringLiteral(" where ") + Tabela + QStringLiteral("=:v2)"),
                       {{QStringLiteral("v"), Valor}, {QStringLiteral("v2"), Valor}}, Rede);
}
