/*
 * Finds out whether a barcode or product code is already taken, and saves a row only after that
 * kind of check has passed twice. The barcode lookups build their SQL from one shared statement
 * per place and one shared rule on which places are read across companies. ProcuraBarras and
 * CodigoDeOutroProduto take a Trava flag of the same meaning as the one GravaLinhaConferida hands
 * to its check: false for a plain read, true for a locking read, which belongs inside the
 * transaction that writes. After a save, the returned recno can be given to ReabreNaLinha to
 * reload the dataset on that row.
 */
#include "products/EstBarras.h"

#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// The statement finding the barcode in one place: the product's recno, company
// and code, and the barcode as stored there; Compara the test of the barcode
// (":b" one barcode, or a list), ":e" the company (unless every company), ":r"
// the row of that place left out.
QString sqlDoLugar(LugarBarras Lugar, bool TodasAsEmpresas, const QString& Compara = QStringLiteral("=:b")) {
  // The column order is relied on by position: ProcuraBarras reads fields 0 to 2, BarrasOcupadas
  // reads field 3, the barcode as stored.
  const auto produto = [](const char* Coluna) -> QString {
    return QStringLiteral("select estoque.recno,estoque.empresa,estoque.codigo,") + QLatin1String(Coluna) +
           QStringLiteral(" from ");
  };
  // With every company read, the text has no ":e", so callers bind "e" only when todasAsEmpresas
  // is false. The Referencia statement never carries it, which matches that function returning
  // true for Referencia.
  const QString daEmpresa = TodasAsEmpresas ? QString() : QStringLiteral(" and estoque.empresa=:e");
  switch (Lugar) {
    case LugarBarras::Codigo:
      return produto("estoque.codigo") + QStringLiteral("estoque where estoque.codigo") + Compara + daEmpresa +
             QStringLiteral(" and estoque.recno<>:r");
    case LugarBarras::Fornecedor:
      return produto("estoque.codigofornecedor") + QStringLiteral("estoque where estoque.codigofornecedor") + Compara +
             daEmpresa + QStringLiteral(" and estoque.recno<>:r");
    case LugarBarras::Grade:
      return produto("grade.codigofornecedor") +
             QStringLiteral("grade inner join estoque on estoque.recno=grade.id_estoque where grade.codigofornecedor") +
             Compara + daEmpresa + QStringLiteral(" and grade.recno<>:r");
    case LugarBarras::Unidade:
      return produto("estoqueunidade.codigofornecedor") +
             QStringLiteral("estoqueunidade inner join estoque on estoque.recno=estoqueunidade.id_estoque "
                            "where estoqueunidade.codigofornecedor") +
             Compara + daEmpresa + QStringLiteral(" and estoqueunidade.recno<>:r");
    case LugarBarras::Referencia:
      return produto("estoquereferencia.codigobarra") +
             QStringLiteral("estoquereferencia inner join estoque on "
                            "estoque.recno=estoquereferencia.id_estoque where estoquereferencia.codigobarra") +
             Compara + QStringLiteral(" and estoquereferencia.recno<>:r");
  }
  return QString();
}

// Whether a place is read in every company for a writer of the kind Dono: a
// reference against every product, every barcode against every reference, and a
// product's barcode against every grid.
bool todasAsEmpresas(LugarBarras Lugar, LugarBarras Dono) {
  // The rule is not symmetric: a Fornecedor writer reads Grade in every company, while a Grade
  // writer reads Fornecedor in its own company only.
  const bool produto = Dono == LugarBarras::Fornecedor || Dono == LugarBarras::Codigo;
  const bool doProduto = Lugar == LugarBarras::Codigo || Lugar == LugarBarras::Fornecedor;
  return Lugar == LugarBarras::Referencia || (doProduto && Dono == LugarBarras::Referencia) ||
         (Lugar == LugarBarras::Grade && produto);
}

}  // namespace

BarrasEmUso ProcuraBarras(TZConnection* Rede, const QString& Barras, const QString& Empresa, const DonoBarras& Dono,
                          const QList<LugarBarras>& Ordem, bool Trava) {
  // Codigo and Fornecedor are two columns of the same estoque row, so a product writer leaves its
  // row out of both. With Dono at Fornecedor and Recno 7, both places are read with :r = 7, but
  // Grade with :r = 0, since recno 7 there is another table's row.
  const bool produto = Dono.Lugar == LugarBarras::Fornecedor || Dono.Lugar == LugarBarras::Codigo;
  // Places are tried in the order given and the first hit ends the search, so Ordem decides which
  // conflict is reported when there are several.
  for (const LugarBarras lugar : Ordem) {
    const bool doProduto = lugar == LugarBarras::Codigo || lugar == LugarBarras::Fornecedor;
    const bool todas = todasAsEmpresas(lugar, Dono.Lugar);
    // The writer's own row is left out of its own place only (a related unit
    // may not take its own product's barcode).
    const qint64 fora = lugar == Dono.Lugar || (doProduto && produto) ? Dono.Recno : 0;
    ParametrosSql p{{QStringLiteral("b"), Barras}, {QStringLiteral("r"), fora}};
    if (!todas) p.append({QStringLiteral("e"), Empresa});
    TZQuery q(Rede);
    AbreConsultaParametros(
        &q, Rede, sqlDoLugar(lugar, todas) + QStringLiteral(" limit 1") + (Trava ? QStringLiteral(" for update") : QString()),
        p);
    if (!q.IsEmpty())
      return {lugar, q.Fields(0)->AsLargeInt(), q.Fields(1)->AsString(), q.Fields(2)->AsString()};
  }
  return {};
}

// Always reads with "for update", so it is meant for use inside a transaction. No row is left out
// (:r is 0), so the writer's own stored barcodes count as taken too. A barcode found in two places
// appears twice in the result.
QStringList BarrasOcupadas(TZConnection* Rede, const QStringList& Barras, const QString& Empresa, LugarBarras Dono,
                           const QList<LugarBarras>& Ordem) {
  QStringList ocupadas;
  constexpr qsizetype kLote = 500;
  // Barcodes go in batches to bound the length of each "in" list: 1200 of them make batches of
  // 500, 500 and 200, each run against every place in Ordem.
  for (qsizetype i = 0; i < Barras.size(); i += kLote) {
    ParametrosSql base{{QStringLiteral("r"), 0}};
    QStringList marcas;
    for (const QString& b : Barras.mid(i, kLote)) {
      // The list already holds "r", so its size gives names from :b1 upwards, unique within the
      // batch; mid(1) drops the colon for the parameter name.
      marcas << QStringLiteral(":b%1").arg(base.size());
      base.append({marcas.last().mid(1), b});
    }
    if (marcas.isEmpty()) continue;
    for (const LugarBarras lugar : Ordem) {
      const bool todas = todasAsEmpresas(lugar, Dono);
      ParametrosSql p = base;
      if (!todas) p.append({QStringLiteral("e"), Empresa});
      TZQuery q(Rede);
      AbreConsultaParametros(
          &q, Rede,
          sqlDoLugar(lugar, todas, QStringLiteral(" in (") + marcas.join(u',') + u')') + QStringLiteral(" for update"),
          p);
      for (q.First(); !q.Eof(); q.Next()) ocupadas << q.Fields(3)->AsString();
    }
  }
  return ocupadas;
}

// Returns the refusal text with an empty recno, or an empty text with the saved row's recno. Only
// refusals become a result; other exceptions are not handled here.
GravacaoConferida GravaLinhaConferida(const QString& Apelido, TZQuery* Dados, const QString& Tabela,
                                      const std::function<QString(bool Trava)>& Recusa) {
  // This first check takes no locks and turns away the ordinary conflict before a transaction is
  // started.
  if (QString recusa = Recusa(false); !recusa.isEmpty()) return {recusa, QString()};
  const bool inserindo = Dados->State() == dsInsert;
  TZConnection* rede = Dados->Connection();
  QString recno;
  try {
    ExecutaLancamento(
        [&] {
          // The check is repeated with locks because another session may have taken the value
          // since the first one. Throwing leaves the block before anything is written.
          if (const QString recusa = Recusa(true); !recusa.isEmpty()) throw ERecusaLancamento(recusa);
          if (inserindo) {
            recno = MontaInsertSql(Dados, Tabela, rede);
            // An insert that yields no usable recno counts as failed, so the caller never gets an
            // empty or zero recno as a success.
            if (recno.isEmpty() || recno == u"0") throw EDatabaseError(QStringLiteral("insert"));
          } else {
            recno = Dados->FieldByName(QStringLiteral("recno"))->AsString();
            RegistraAlteracao(Apelido, Dados, Tabela, recno, rede).Exige();
          }
        },
        rede);
  } catch (const ERecusaLancamento& e) {
    return {e.mensagem(), QString()};
  }
  return {QString(), recno};
}

void ReabreNaLinha(TZQuery* Dados, const QString& Recno) {
  // The handlers must be copied before they are cleared. Clearing them keeps Cancel, Close and the
  // reopening from firing them; OnCalcFields alone stays, so calculated fields are still filled
  // while rows load.
  const TDataSetEvents eventos = Dados->Events();
  Dados->ClearEvents();
  Dados->OnCalcFields = eventos.OnCalcFields;
  Dados->Cancel();
  Dados->Close();
  AbreConsulta(Dados, Dados->Connection(), Dados->SQL.Text());
  Dados->SetEvents(eventos);
  // The open ran without its handler, so AfterOpen is called by hand once the events are back, and
  // before Locate moves to the wanted row.
  if (eventos.AfterOpen) eventos.AfterOpen(Dados);
  if (!Recno.isEmpty()) Dados->Locate(QStringLiteral("recno"), Recno, loCaseInsensitive);
}

// Returns the tail of a message, starting with a comma, for the caller to append to its own text;
// empty means the code is free.
QString CodigoDeOutroProduto(TZConnection* Rede, const QString& Empresa, const QString& Codigo, qint64 Recno,
                             bool Trava) {
  bool ok = false;
  const qint64 numero = Codigo.toLongLong(&ok);
  // Every way the column (11 wide) writes the number with leading zeros; a
  // number wider than the column is written by no stored code.
  const QString base = QString::number(numero);
  if (ok && numero > 0 && base.size() <= 11) {
    QStringList marcas;
    ParametrosSql valores{{QStringLiteral("e"), Empresa}, {QStringLiteral("r"), Recno}};
    // For "00123" the base is "123", giving nine values from "123" (:c3) to "00000000123" (:c11),
    // so zeros typed in front make no difference.
    for (qsizetype largura = base.size(); largura <= 11; ++largura) {
      marcas << QStringLiteral(":c") + QString::number(largura);
      valores.append({QStringLiteral("c") + QString::number(largura), base.rightJustified(largura, u'0')});
    }
    TZQuery q(Rede);
    AbreConsultaParametros(&q, Rede,
                           QStringLiteral("select recno,codigo from estoque where codigo in (") + marcas.join(u',') +
                               QStringLiteral(") and empresa=:e and recno<>:r order by recno limit 1") +
                               (Trava ? QStringLiteral(" for update") : QString()),
                           valores);
    if (!q.IsEmpty()) {
      const QString recno = q.FieldByName(QStringLiteral("recno"))->AsString();
      // The numeric match is split by spelling: typing "00123" against a stored "123" is reported
      // as similar, against "00123" as equal. With several matches, the lowest recno is the one
      // named.
      return q.FieldByName(QStringLiteral("codigo"))->AsString().compare(Codigo, Qt::CaseInsensitive) != 0
                 ? QStringLiteral(", já existe um código similar no registro [") + recno + QStringLiteral("] !!!")
                 : QStringLiteral(", já existe um código igual no registro [") + recno + QStringLiteral("] !!!");
    }
  }
  // Kits are compared with the code as typed, without the zero-padded forms. Codes that are not
  // positive numbers, or are too wide, skip the product lookup and come straight here.
  TZQuery kit(Rede);
  AbreConsultaParametros(&kit, Rede,
                         QStringLiteral("select recno from kit where kitcodigo=:c and empresa=:e limit 1") +
                             (Trava ? QStringLiteral(" lock in share mode") : QString()),
                         {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}});
  if (!kit.IsEmpty()) return QStringLiteral(", já existe um kit com esse código operação abortada !!!");
  return QString();
}
