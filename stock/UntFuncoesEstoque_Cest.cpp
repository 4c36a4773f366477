/*
 * Fills in the CEST of products from the table that relates it to the NCM, and clears codes of a
 * wrong length that the table can't replace. Short codes are padded first, in the products and in
 * the table; then the products still without a seven-character CEST are read as one list and
 * handled one by one. Each write is conditional on the CEST read into that list, and its log row
 * depends on the write having taken place.
 */
#include <QStringList>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"

// An empty Empresa or Codigo drops that filter from the list of products; the padding before it
// takes neither into account and covers both tables whole.
void PreencheCest(const SessaoPrograma& Sessao, const QString& Empresa, const QString& Codigo) {
  TZConnection* rede = Sessao.Rede;
  // The log rows name the session's user, company and module, in its database.
  const AutorLog autor{PrimeiraMaiuscula(Sessao.Apelido()), Sessao.Empresa, Sessao.Modulo, rede};
  // A product's CEST is written only while it still holds the code read for it:
  // one another workstation's register saved meanwhile is the user's and stays
  // (nothing is logged for it). Whether the row was written.
  const auto gravaCest = [&](const QString& Recno, const QString& Lido, const QString& Novo) {
    TZQuery q(rede);
    q.SQL.SetText(
        QStringLiteral("update estoque set cest=:novo,atualizadodatahora=now() where recno=:recno and "
                       "coalesce(cest,'')=:lido"));
    // An empty Novo is stored as null, not as ''.
    if (Novo.isEmpty()) q.ParamByName(QStringLiteral("novo"))->Clear();
    else q.ParamByName(QStringLiteral("novo"))->SetAsString(Novo);
    q.ParamByName(QStringLiteral("recno"))->SetAsLargeInt(Recno.toLongLong());
    // The coalesce in the update lets a null CEST match an empty Lido; a plain equality would
    // never hold for null.
    q.ParamByName(QStringLiteral("lido"))->SetAsString(Lido);
    try {
      q.ExecSQL();
    } catch (const EDatabaseError& e) {
      // A failed write is logged and counts as not written, so the loop goes on to the next
      // product.
      GravaLog(autor, QStringLiteral("Atualizado CEST"), e.Message());
      return false;
    }
    return q.RowsAffected() == 1;
  };
  MostraProgresso(QStringLiteral("Preenchendo CEST pelo NCM"), QStringLiteral("criar"), QStringLiteral("iniciando..."),
                  -1, 0);
  // Padding comes before the select so that a code that only lacks leading zeros is kept: "123456"
  // becomes "0123456" and is no longer listed for replacement.
  ExecutaSql(QStringLiteral("update estoque set cest=lpad(cest,7,'0'),atualizadodatahora=now() where cest<>'' and "
                            "cest is not null and length(cest)<7"),
             rede);
  ExecutaSql(QStringLiteral("update tabcest set cest=lpad(cest,7,'0') where cest<>'' and cest is not null and "
                            "length(cest)<7"),
             rede);
  // The parentheses around the or-conditions keep the filters appended below applying to all of
  // them.
  QString sql = QStringLiteral(
      "select recno,empresa,codigo,ncm,cest from estoque where ncm<>'' and ncm is not null and "
      "(cest='' or cest is null or (length(cest)>0 and length(cest)<>7)) ");
  if (!Codigo.isEmpty()) sql += QStringLiteral(" and codigo=") + EntreAspas(Codigo);
  if (!Empresa.isEmpty()) sql += QStringLiteral(" and empresa=") + EntreAspas(Empresa);
  const QList<QStringList> produtos = kvschema::Linhas(rede, sql);
  MostraProgresso(QString(), QStringLiteral("remontar"), QString(), int(produtos.size()), 0);
  for (const QStringList& p : produtos) {
    const QString recno = p.value(0), empresa = p.value(1), codigo = p.value(2), ncm = p.value(3), cest = p.value(4);
    const QString daTabela = kvschema::Linha(rede, QStringLiteral("select cest,recno from tabcest where ncm like ") +
                                                       EntreAspas(u'%' + ncm + u'%') + QStringLiteral(" limit 0,1"))
                                 .value(0);
    // No match gives an empty text and fails this test too, as does a table code of another
    // length.
    if (daTabela.size() == 7) {
      if (gravaCest(recno, cest, daTabela))
        GravaLog(
            autor, QStringLiteral("Atualizado CEST"),
            QStringLiteral("Usuário confirmou a atualização do campo Cest relacionando a informação do NCM do item: "
                           "empresa=") +
                empresa + QStringLiteral(" Código=") + codigo + QStringLiteral(" NCM=") + ncm +
                QStringLiteral(" e preencheu seguinte cest ") + daTabela);
    } else if (!cest.isEmpty() && cest.size() != 7) {
      // With nothing usable in the table, a nine-character CEST is cleared, while an empty one is
      // left as it is without a log row.
      if (gravaCest(recno, cest, QString()))
        GravaLog(autor, QStringLiteral("Atualizado CEST"),
                 QStringLiteral("Usuário foi informado que o código preenchido no campo "
                                "Cest[") +
                     cest + QStringLiteral("] está fora do padrão no item: empresa=") + empresa +
                     QStringLiteral(" Código=") + codigo);
    }
    MostraProgresso(QString(), QStringLiteral("andamento"), QString(), 1, 0);
  }
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
}
