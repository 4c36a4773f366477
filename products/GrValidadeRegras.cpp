/*
 * Builds the SQL that reads the validade table and stores one of its rows. The select functions
 * only compose text, with the typed values quoted by EntreAspas, and the filter hands its text to
 * SqlValidadeOrdenada, which has the last word on the order by clause. The refusal functions
 * answer with a message, and an empty string means the action may go on. GravaLoteValidade keeps
 * the same convention: inside one transaction it locks the rows its decision depends on, decides,
 * and then writes, so the check and the write rest on the same data.
 */
#include "products/GrValidadeRegras.h"

#include <QStringList>

#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace {

// A "like" pattern of a typed beginning: the text itself, then anything.
QString comeca(const QString& Texto) {
  QString t = Texto;
  // The backslash is doubled first; done last, it would double the ones put before % and _. A
  // typed 10%_A becomes 10\%\_A, so its % and _ match themselves.
  t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  // Added after the escaping, this % stays a wildcard. An empty Texto would match any value, so
  // SqlFiltroValidade tests for blank boxes before calling.
  return EntreAspas(t + u'%');
}

}  // namespace

QString SqlValidadeItem(const QString& Empresa, const QString& Codigo, const QString& Lote) {
  // The values are compared as given, untrimmed, and an empty Lote looks for rows whose batch is
  // empty, not for all batches.
  return QStringLiteral("select * from validade where Empresa=") + EntreAspas(Empresa) +
         QStringLiteral(" and Codigo=") + EntreAspas(Codigo) + QStringLiteral(" and Lote=") + EntreAspas(Lote);
}

QString SqlLotesProduto(const QString& Empresa, const QString& Codigo) {
  // The earliest expiry comes first and equal dates go by batch. Rows with a null date come before
  // the dated ones, as MySQL and MariaDB sort nulls first.
  return QStringLiteral("select * from validade where Empresa=") + EntreAspas(Empresa) +
         QStringLiteral(" and Codigo=") + EntreAspas(Codigo) + QStringLiteral(" order by Validade,Lote");
}

QString SqlFiltroValidade(const QString& Empresa, const QString& Codigo, const QString& Serie, const QString& Lote,
                          const QString& Ordem) {
  // A box holding only spaces counts as empty. Company LOJA and batch A1 give two conditions
  // joined by "and"; with no box filled there is no where clause and the whole table is listed.
  QStringList c;
  if (!Empresa.trimmed().isEmpty()) c << QStringLiteral("Empresa=") + EntreAspas(Empresa.trimmed());
  if (!Codigo.trimmed().isEmpty()) c << QStringLiteral("Codigo like ") + comeca(Codigo.trimmed());
  if (!Serie.trimmed().isEmpty()) c << QStringLiteral("NumeroSerie like ") + comeca(Serie.trimmed());
  if (!Lote.trimmed().isEmpty()) c << QStringLiteral("Lote like ") + comeca(Lote.trimmed());
  return SqlValidadeOrdenada(QStringLiteral("select * from validade ") +
                                 (c.isEmpty() ? QString() : QStringLiteral(" where ") + c.join(QStringLiteral(" and "))),
                             Ordem);
}

QString SqlValidadeOrdenada(const QString& Sql, const QString& Ordem) {
  static const QStringList colunas{QStringLiteral("empresa"), QStringLiteral("codigo"), QStringLiteral("numeroserie"),
                                   QStringLiteral("lote"),    QStringLiteral("validade"), QStringLiteral("saldo")};
  // A column name cannot be quoted like a value, so Ordem enters the statement only when it
  // matches the list, in whatever case. "SALDO" passes as typed; "Lote desc" is not in the list
  // and becomes Codigo.
  const QString ordem = colunas.contains(Ordem.toLower()) ? Ordem : QStringLiteral("Codigo");
  // Everything from the last order by onwards is cut: the text of SqlLotesProduto with Ordem
  // "Lote" ends in "order by Lote". A statement without the clause just has it appended.
  const qsizetype o = Sql.lastIndexOf(QLatin1String(" order by "), -1, Qt::CaseInsensitive);
  return (o < 0 ? Sql : Sql.left(o)) + QStringLiteral(" order by ") + ordem;
}

QString RecusaLoteCaixa(const QString& Usuario, double Saldo, double Qtde) {
  // On the places a quantity keeps: a balance summed to 0,30000000000000004
  // covers an item of 0,3, and one left at 0,0000000001 is none.
  if (ComparaNasCasas(Saldo, 0, CasasQuantidade) == 0)
    return Usuario + QStringLiteral(", não existe quantidade alguma para ser transferida !!!");
  // An item equal to the balance passes: 3 out of 3 is accepted, 4 out of 3 is not. A negative
  // balance gets past the zero test and is refused here for any positive quantity.
  if (ComparaNasCasas(Qtde, Saldo, CasasQuantidade) > 0)
    return Usuario + QStringLiteral(", quantidade superior ao solicitado !!!");
  return {};
}

QString SemLoteTexto(const QString& Usuario) {
  return Usuario + QStringLiteral(" não é possível lançar validade sem definir o número do Lote !!!  Verifique Por Favor.");
}

QString TransacaoAbortadaTexto(const QString& Usuario) {
  return Usuario + QStringLiteral(", a transação não foi concluída a operação anterior será abortada !!!");
}

QString GravaLoteValidade(TZQuery* Validade, const QString& Usuario, QString& Recno) {
  const auto texto = [Validade](const char* Campo) {
    return Validade->FieldByName(QString::fromLatin1(Campo))->AsString().trimmed();
  };
  const bool inserindo = Validade->State() == dsInsert;
  const QString empresa = texto("Empresa"), codigo = texto("Codigo"), lote = texto("Lote");
  // Recno stays empty for a new row until the insert returns its number.
  Recno = inserindo ? QString() : texto("Recno");
  TZConnection* rede = Validade->Connection();
  QString recusa;
  ExecutaLancamento(
      [&] {
        // Cleared whenever the body starts, so a refusal left by an earlier run cannot be returned
        // after a run that stored the row.
        recusa.clear();
        // An edit that keeps its row's company, product and batch adds no row
        // to the batch: a second row stored before this check existed is no
        // reason to refuse correcting this one.
        bool mantem = false;
        // The stored row is read again, not the dataset's copy, and stays locked until the
        // transaction ends. If it is gone, mantem stays false and the duplicate search below still
        // runs.
        if (!inserindo) {
          TZQuery propria(rede);
          AbreConsultaParametros(&propria, rede,
                                 QStringLiteral("select empresa,codigo,lote from validade where recno=:r for update"),
                                 {{QStringLiteral("r"), Recno.toLongLong()}});
          // Coluna follows the order of the select: 0 company, 1 code, 2 batch. Case is ignored,
          // so retyping lt1 as LT1 keeps the batch.
          const auto igual = [&propria](int Coluna, const QString& Digitado) {
            return propria.Fields(Coluna)->AsString().trimmed().compare(Digitado, Qt::CaseInsensitive) == 0;
          };
          mantem = !propria.IsEmpty() && igual(0, empresa) && igual(1, codigo) && igual(2, lote);
        }
        // The batch's product read under a shared lock: one another workstation
        // deleted or gave another code since the window opened (its batches
        // following the new code) refuses the row, a new one which no product's
        // sale would find, or an edit of the balance or date of a product no
        // longer there.
        {
          // The lock keeps other sessions from deleting or recoding the product until this
          // transaction ends, while they can still read it.
          TZQuery produto(rede);
          AbreConsultaParametros(
              &produto, rede,
              QStringLiteral("select recno from estoque where empresa=:e and codigo=:c limit 1 lock in share mode"),
              {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo}});
          if (produto.IsEmpty()) {
            recusa = Usuario + QStringLiteral(", o produto [") + codigo +
                     QStringLiteral("] não existe mais no estoque da empresa [") + empresa +
                     QStringLiteral("] (excluído ou alterado em outra estação): nada foi gravado !!!");
            return;
          }
        }
        if (mantem) {
          RegistraAlteracao(Usuario, Validade, QStringLiteral("validade"), Recno, rede).Exige();
          return;
        }
        // The row's own recno is left out: moving row 12 to a batch that row 30 already holds
        // finds 30 and refuses. A new row has no number yet and passes 0.
        TZQuery outro(rede);
        AbreConsultaParametros(&outro, rede,
                               QStringLiteral("select recno from validade where empresa=:e and codigo=:c and lote=:l "
                                              "and recno<>:r limit 1 for update"),
                               {{QStringLiteral("e"), empresa},
                                {QStringLiteral("c"), codigo},
                                {QStringLiteral("l"), lote},
                                {QStringLiteral("r"), Recno.isEmpty() ? qint64(0) : Recno.toLongLong()}});
        if (!outro.IsEmpty()) {
          recusa = Usuario + QStringLiteral(", o lote [") + lote + QStringLiteral("] do produto [") + codigo +
                   QStringLiteral("] já existe na empresa [") + empresa +
                   QStringLiteral("]: nada foi gravado, abra o lote de novo !!!");
          return;
        }
        if (inserindo) {
          Recno = MontaInsertSql(Validade, QStringLiteral("validade"), rede);
          // An insert that returns no number is raised as an error; otherwise the empty refusal
          // would tell the caller that the row was stored.
          if (Recno.isEmpty() || Recno == u"0") throw EDatabaseError(QStringLiteral("o lote não foi gravado"));
        } else {
          RegistraAlteracao(Usuario, Validade, QStringLiteral("validade"), Recno, rede).Exige();
        }
      },
      rede);
  return recusa;
}
