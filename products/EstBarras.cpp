#include "products/EstBarras.h"

#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// The statement finding the barcode in one place: the product's recno, company
// and code; ":b" the barcode, ":e" the company (unless every company), ":r" the
// row of that place left out.
QString sqlDoLugar(LugarBarras Lugar, bool TodasAsEmpresas) {
  const QString produto = QStringLiteral("select estoque.recno,estoque.empresa,estoque.codigo from ");
  const QString daEmpresa = TodasAsEmpresas ? QString() : QStringLiteral(" and estoque.empresa=:e");
  switch (Lugar) {
    case LugarBarras::Codigo:
    case LugarBarras::Fornecedor:
      return produto + QStringLiteral("estoque where estoque.") +
             (Lugar == LugarBarras::Codigo ? QStringLiteral("codigo") : QStringLiteral("codigofornecedor")) +
             QStringLiteral("=:b") + daEmpresa + QStringLiteral(" and estoque.recno<>:r");
    case LugarBarras::Grade:
      return produto + QStringLiteral("grade inner join estoque on estoque.recno=grade.id_estoque where "
                                      "grade.codigofornecedor=:b") +
             daEmpresa + QStringLiteral(" and grade.recno<>:r");
    case LugarBarras::Unidade:
      return produto + QStringLiteral("estoqueunidade inner join estoque on estoque.recno=estoqueunidade.id_estoque "
                                      "where estoqueunidade.codigofornecedor=:b") +
             daEmpresa + QStringLiteral(" and estoqueunidade.recno<>:r");
    case LugarBarras::Referencia:
      return produto + QStringLiteral("estoquereferencia inner join estoque on "
                                      "estoque.recno=estoquereferencia.id_estoque where "
                                      "estoquereferencia.codigobarra=:b and estoquereferencia.recno<>:r");
  }
  return QString();
}

}  // namespace

BarrasEmUso ProcuraBarras(TZConnection* Rede, const QString& Barras, const QString& Empresa, const DonoBarras& Dono,
                          const QList<LugarBarras>& Ordem, bool Trava) {
  const bool produto = Dono.Lugar == LugarBarras::Fornecedor || Dono.Lugar == LugarBarras::Codigo;
  for (const LugarBarras lugar : Ordem) {
    const bool doProduto = lugar == LugarBarras::Codigo || lugar == LugarBarras::Fornecedor;
    const bool todas = lugar == LugarBarras::Referencia || (doProduto && Dono.Lugar == LugarBarras::Referencia) ||
                       (lugar == LugarBarras::Grade && produto);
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

GravacaoConferida GravaLinhaConferida(const QString& Apelido, TZQuery* Dados, const QString& Tabela,
                                      const std::function<QString(bool Trava)>& Recusa) {
  if (QString recusa = Recusa(false); !recusa.isEmpty()) return {recusa, QString()};
  const bool inserindo = Dados->State() == dsInsert;
  TZConnection* rede = Dados->Connection();
  QString recno;
  try {
    ExecutaLancamento(
        [&] {
          if (const QString recusa = Recusa(true); !recusa.isEmpty()) throw ERecusaLancamento(recusa);
          if (inserindo) {
            recno = MontaInsertSql(Dados, Tabela, rede);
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
  const TDataSetEvents eventos = Dados->Events();
  Dados->ClearEvents();
  Dados->OnCalcFields = eventos.OnCalcFields;
  Dados->Cancel();
  Dados->Close();
  AbreConsulta(Dados, Dados->Connection(), Dados->SQL.Text());
  Dados->SetEvents(eventos);
  if (eventos.AfterOpen) eventos.AfterOpen(Dados);
  if (!Recno.isEmpty()) Dados->Locate(QStringLiteral("recno"), Recno, loCaseInsensitive);
}
