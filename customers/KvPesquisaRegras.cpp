// Satisfaction surveys: generation, answers and the lists' statements.
#include "customers/KvPesquisaRegras.h"

#include <QHash>
#include <QList>

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "customers/RegistroSql.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

namespace pesquisa {
namespace {

// Every row of a select, each column as text.
QList<QStringList> linhasPesquisa(TZConnection* Rede, const QString& Sql, const ParametrosSql& V) {
  // A select that fails to open gives the same empty list as one without rows, so GeraPesquisa
  // treats both as nothing found.
  QList<QStringList> r;
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede, Sql, V)) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    QStringList l;
    for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i)->AsString();
    r << l;
  }
  return r;
}

}  // namespace

// The checks run from cheap to costly: typed fields first, then the model and its questions, then
// the draw of the number, then the posting that writes the rows. The function has no try block, so
// an exception raised inside the posting goes on to the caller and no ResultadoPesquisa is
// returned.
ResultadoPesquisa GeraPesquisa(TZConnection* Rede, const PedidoPesquisa& P) {
  ResultadoPesquisa r;
  if (P.Modelo.trimmed().isEmpty()) {
    r.Mensagem = QStringLiteral(" modelo da pesquisa não pode ficar em branco !!!");
    r.Foco = QStringLiteral("EdModeloPesquisa");
    return r;
  }
  if (!P.Inicio.isValid() || !P.Fim.isValid() || P.Fim < P.Inicio) {
    // The refusal of the shared date check (ValidaData), after the user's name.
    r.Mensagem = !P.Inicio.isValid() ? TextoDataIncorreta(QString(), QStringLiteral("a data inicial"))
                 : !P.Fim.isValid()  ? TextoDataIncorreta(QString(), QStringLiteral("a data final"))
                                     : QStringLiteral(" a data final não pode ser menor que a data inicial !!!");
    // The end date gets the focus when it alone is invalid. An invalid start sends the user to the
    // start, and so does a reversed period: with 10/03 to 05/03 both dates are valid, so the first
    // test holds.
    r.Foco = P.Fim.isValid() || !P.Inicio.isValid() ? QStringLiteral("EdInicioVenda") : QStringLiteral("EdFimVenda");
    return r;
  }
  // Of several models with one name the lowest recno is used. Its recno finds the questions below,
  // and its tipo is copied into each survey row.
  const QStringList modelo = LinhaSql(Rede, QStringLiteral("select recno,tipo from pesquisaper where nomepesquisa=:m "
                                                           "order by recno limit 1"),
                                      {{QStringLiteral("m"), P.Modelo}});
  // An unknown model skips the question select, since there is no recno to bind, and so ends in
  // the same refusal as a model without questions.
  const QList<QStringList> perguntas =
      modelo.isEmpty() ? QList<QStringList>{}
                       : linhasPesquisa(Rede,
                                        QStringLiteral("select recno,pergunta from pesquisaperdet where id_pergunta=:m "
                                                       "order by recno"),
                                        {{QStringLiteral("m"), modelo.value(0)}});
  if (perguntas.isEmpty()) {
    r.Mensagem = QStringLiteral(" não existem perguntas associada ao modelo de pesquisa escolhido !!!");
    r.Foco = QStringLiteral("EdModeloPesquisa");
    return r;
  }
  QString erro;
  // The number is drawn before the posting starts, so all batches of the generation carry the same
  // one, and it stays in the result even if no document is found afterwards.
  r.Numero = ProximoNumeroConexao(SorteioNumero{Rede, false, P.Maquina, QString()}, P.Empresa, QString(),
                                  QStringLiteral("pesquisa"), &erro);
  if (r.Numero.isEmpty()) {
    r.Mensagem = QStringLiteral(" não foi possível gerar o número da pesquisa: ") + erro;
    r.Foco = QStringLiteral("EdModeloPesquisa");
    return r;
  }
  // Sales and orders sit in the same table and differ by tipo alone, so each source needs both its
  // table and its tipo. The sources are read in this order, which is also the order of the
  // inserted rows.
  const struct {
    bool Marcado;
    const char *Tabela, *Tipo;
  } fontes[] = {{P.Venda, "venda", "1"}, {P.Pedido, "venda", "6"}, {P.Os, "os", "0"}};
  int linhas = 0;
  ExecutaLancamento(
      [&] {
        // The count lives outside the block, so it is reset here: should the block run again from
        // its start, rows counted by an earlier run would otherwise be added twice. The cache and
        // the batch are local and start empty anyway.
        linhas = 0;
        QHash<QString, qint64> clientes;  // each customer looked up once
        QList<QVariantList> lote;
        // The rows are written many at a time: one statement per batch.
        auto grava = [&] {
          // The closing call can meet an empty batch, when no document was found or the rows were
          // an exact multiple of 500. An insert with nothing after "values" would be a syntax
          // error.
          if (lote.isEmpty()) return;
          ParametrosSql v;
          const QString marcas = ParametrosLinhas(lote, v);
          ExecutaSqlLancamento(QStringLiteral("insert into pesquisa (id_criador,id_venda,id_cliente,Numero,documento,"
                                              "nomepesquisa,DataCriacao,tipo,pergunta) values ") +
                                   marcas,
                               v, Rede);
          linhas += lote.size();
          lote.clear();
        };
        for (const auto& f : fontes) {
          if (!f.Marcado) continue;
          // Both ends of the period are included. The table name comes from the fixed list above,
          // because a name cannot be bound as a parameter, while the tipo and dates are bound.
          const QList<QStringList> docs = linhasPesquisa(
              Rede,
              QStringLiteral("select recno,cliente,numero,coalesce(empresa,'') from ") + QString::fromLatin1(f.Tabela) +
                  QStringLiteral(" where tipo=:t and data>=:i and data<=:f order by recno"),
              {{QStringLiteral("t"), QString::fromLatin1(f.Tipo)}, {QStringLiteral("i"), P.Inicio},
               {QStringLiteral("f"), P.Fim}});
          for (const QStringList& d : docs) {
            // The customer of the document's company, else the first of the
            // name: another shop's customer of the name was surveyed instead.
            const QString nome = d.value(1), chave = d.value(3) + u'\n' + nome;
            // The key joins company and name with a line break, so one name in two companies makes
            // two entries. A name that was not found is stored too, as 0, and is not searched
            // again for its next document.
            if (!clientes.contains(chave)) {
              const QStringList c =
                  LinhaSql(Rede, QStringLiteral("select recno,id_cliente from cliente where fantasia=:f") +
                                     EmpresaPrimeiroSql(),
                           {{QStringLiteral("f"), nome}, {QStringLiteral("empresa"), d.value(3)}});
              // A filled id_cliente wins over the row's own recno. With recno 12 and id_cliente 7
              // the result is 7, with id_cliente 0 or null it is 12, and without a customer row it
              // is 0. The questions are written in that last case as well.
              clientes.insert(chave, c.isEmpty() ? 0
                                                 : (c.value(1).toLongLong() != 0 ? c.value(1).toLongLong()
                                                                                 : c.value(0).toLongLong()));
            }
            const qint64 idCliente = clientes.value(chave);
            for (const QStringList& q : perguntas) {
              // The nine values follow the order of the insert's column list, so a column added
              // there needs its value at the same place here. The tipo written is the model's, not
              // the one the document was selected by. Three documents and four questions make 12
              // rows.
              lote.append(QVariantList{P.IdCriador, d.value(0).toLongLong(), idCliente, r.Numero, d.value(2), P.Modelo,
                                       P.Hoje, modelo.value(1), q.value(1)});
              // The limit keeps the statement and its parameter count bounded. It is tested per
              // question, so one document's questions may fall into two batches; this does no
              // harm, as both belong to the same posting.
              if (lote.size() >= 500) grava();
            }
          }
        }
        // Writes what the loop left below the limit: of 1200 rows, two batches of 500 went out
        // above and the last 200 go here.
        grava();
      },
      Rede);
  r.Linhas = linhas;
  if (linhas > 0) {
    r.Mensagem = QStringLiteral(" pesquisa criada com sucesso !!!");
    r.Foco = QStringLiteral("DbgPesquisaGrupo");
  } else {
    r.Mensagem = QStringLiteral(" não foram encontrados registros com as opções escolhidas !!!");
    r.Foco = QStringLiteral("EdModeloPesquisa");
  }
  return r;
}

// A yes or no question takes exactly S or N, in capitals, once the spaces around it are dropped,
// and any other text gets the blank-answer refusal. Every other type is a grade: " 7 " passes, "0"
// and "10" are out of range, and "7,5" is no whole number.
QString ConfereResposta(const QString& Tipo, const QString& Resposta) {
  const QString branco = QStringLiteral(" resposta não pode ficar em branco !!!");
  const QString t = Resposta.trimmed();
  if (Tipo == u"sim ou não") return (t == u"S" || t == u"N") ? QString() : branco;
  if (t.isEmpty()) return branco;
  bool ok = false;
  const int nota = t.toInt(&ok);
  if (!ok || nota < 1 || nota > 9) return QStringLiteral(" a nota tem que ser de 1 a 9 !!!");
  return {};
}

namespace {

// Inside the posting: the question row read under lock must still hold the
// answer, date, remark and answering user the screen read; one another
// workstation answered, corrected (or deleted) meanwhile is refused.
void conferePerguntaLida(TZConnection* Rede, const PerguntaLida& Lida) {
  // The lock lasts until the surrounding transaction ends, so this has to run inside the posting
  // that does the update. Outside one, another workstation could write between the check and the
  // update.
  TZQuery gravada(Rede);
  AbreConsultaParametros(&gravada, Rede,
                         QStringLiteral("select resposta,dataconclusao,observacao,id_executor from pesquisa where recno=:n "
                                        "for update"),
                         {{QStringLiteral("n"), Lida.Recno}});
  if (gravada.IsEmpty())
    throw ERecusaLancamento(QStringLiteral(" esta pergunta foi excluída em outra estação: nada foi gravado !!!"));
  const QString resposta = gravada.Fields(0)->AsString().trimmed();
  // A null date becomes an invalid QDate, which equals the invalid Conclusao of a question read
  // while unanswered. The answer is compared without outer spaces, but the remark must match
  // exactly.
  const QDate conclusao = gravada.Fields(1)->IsNull() ? QDate() : gravada.Fields(1)->Value().toDate();
  // The remark and the answering user too: a correction another
  // workstation made on the same day to the same answer is its own.
  if (resposta != Lida.Resposta.trimmed() || conclusao != Lida.Conclusao ||
      gravada.Fields(2)->AsString() != Lida.Observacao || gravada.Fields(3)->AsLargeInt() != Lida.IdExecutor)
    throw ERecusaLancamento(QStringLiteral(" esta pergunta foi respondida em outra estação (resposta [") + resposta +
                            QStringLiteral("]): nada foi gravado !!!"));
}

// Runs one write of a question row after the check under lock; the refusal, or "".
QString gravaPergunta(TZConnection* Rede, const PerguntaLida& Lida, const QString& Sql, const ParametrosSql& V) {
  // Check and update share one posting, in this order: a refusal thrown by the check leaves the
  // block before the update runs. Only ERecusaLancamento is turned into a returned text; other
  // exceptions, such as a database failure, pass through to the caller.
  try {
    ExecutaLancamento(
        [&] {
          conferePerguntaLida(Rede, Lida);
          ExecutaSqlLancamento(Sql, V, Rede);
        },
        Rede);
  } catch (const ERecusaLancamento& e) {
    return e.mensagem();
  }
  return {};
}

}  // namespace

QString ConcluiPergunta(TZConnection* Rede, const PerguntaLida& Lida, const QString& Resposta,
                        const QString& Observacao, qint64 IdExecutor, const QDate& Hoje) {
  // The answer is not validated here, so ConfereResposta has to be asked beforehand. The date
  // comes from the caller as well, and the answer loses its outer spaces before it is stored.
  return gravaPergunta(Rede, Lida,
                       QStringLiteral("update pesquisa set dataconclusao=:h,resposta=:r,observacao=:o,id_executor=:e "
                                      "where recno=:n"),
                       {{QStringLiteral("h"), Hoje},
                        {QStringLiteral("r"), Resposta.trimmed()},
                        {QStringLiteral("o"), Observacao},
                        {QStringLiteral("e"), IdExecutor},
                        {QStringLiteral("n"), Lida.Recno}});
}

QString GuardaRespostaDigitada(TZConnection* Rede, const PerguntaLida& Lida, const QString& Resposta) {
  // After a successful write the caller's PerguntaLida is out of date. If it was read with "5" and
  // "7" is stored here, a later ConcluiPergunta still holding "5" is refused, because the row now
  // holds "7"; the caller must carry the new answer into it.
  return gravaPergunta(Rede, Lida, QStringLiteral("update pesquisa set resposta=:r where recno=:n"),
                       {{QStringLiteral("r"), Resposta}, {QStringLiteral("n"), Lida.Recno}});
}

QString GuardaObservacaoDigitada(TZConnection* Rede, qint64 Recno, const QString& Lida, const QString& Observacao) {
  try {
    ExecutaLancamento(
        [&] {
          // The coalesce makes a null remark equal to an empty one, so it matches an empty Lida.
          // An empty list can then mean just one thing here, that no row came back.
          const QStringList gravada =
              LinhaSql(Rede, QStringLiteral("select coalesce(observacao,'') from pesquisa where recno=:n for update"),
                       {{QStringLiteral("n"), Recno}});
          if (gravada.isEmpty())
            throw ERecusaLancamento(QStringLiteral(" esta pesquisa foi excluída em outra estação: nada foi gravado !!!"));
          // This test has to come before the one against Lida. With Lida "a" and both the stored
          // and the typed remark "b", nothing is left to write and the call succeeds; in the other
          // order it would be refused.
          if (gravada.value(0) == Observacao) return;
          if (gravada.value(0) != Lida)
            throw ERecusaLancamento(
                QStringLiteral(" a observação desta pesquisa foi alterada em outra estação: nada foi gravado !!!"));
          ExecutaSqlLancamento(QStringLiteral("update pesquisa set observacao=:o where recno=:n"),
                               {{QStringLiteral("o"), Observacao}, {QStringLiteral("n"), Recno}}, Rede);
        },
        Rede);
  } catch (const ERecusaLancamento& e) {
    return e.mensagem();
  }
  return {};
}

// The quantity counts question rows, not documents: 3 documents with 4 questions show 12. The
// creation date can stand outside the grouping because one generation writes the same date on all
// its rows.
QString SqlGruposPesquisa() {
  return QStringLiteral(
      "select numero,datacriacao,count(pesquisa.recno) as qtde from pesquisa group by numero order by datacriacao desc");
}
// The id_venda and documento of the row chosen in this list are the values to bind as :venda and
// :documento in SqlPerguntasPesquisa.
QString SqlDocumentosPesquisa() {
  return QStringLiteral(
      "select * from pesquisa where pesquisa.numero=:numero group by id_venda,documento "
      "order by pesquisa.nomepesquisa,pesquisa.dataconclusao,datacriacao");
}
QString SqlPerguntasPesquisa() {
  return QStringLiteral(
      "select * from pesquisa where pesquisa.numero=:numero and pesquisa.id_venda=:venda and "
      "pesquisa.documento=:documento order by pesquisa.recno,pesquisa.dataconclusao");
}

}  // namespace pesquisa
