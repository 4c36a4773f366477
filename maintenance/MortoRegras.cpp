/*
 * Moves rows between the active tables and their history twins, in either direction.
 * CondicaoDoGrupo turns the user's selection into a where text with named parameters, or into an
 * error that ends the run before the database is touched. ExecutaArquivo then runs the group's
 * moves inside one ExecutaLancamento call, and ExecucaoArquivo carries each of them out as a copy
 * followed by a delete under the same condition. The order of the moves matters: stock documents
 * go before their items, while production orders and dental records go after their details.
 * TextosDoArquivo words the log entries and the success message for the same selection.
 */
#include "maintenance/MortoRegras.h"

#include <QDateTime>

#include "db/EstatisticasCarga.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace kv::arquivomorto {

namespace {

// Starts with " and ", so c->Texto must already hold a condition. Both days are included. The
// parameter names are fixed, so one condition can take a single period this way.
void periodoArquivo(const SelecaoArquivo& S, CondicaoArquivo* c, const QString& Coluna) {
  c->Texto += QStringLiteral(" and %1>=:inicio and %1<=:fim").arg(Coluna);
  c->Parametros << ParametroSql{QStringLiteral("inicio"), S.Inicio.toString(Qt::ISODate)}
                << ParametroSql{QStringLiteral("fim"), S.Fim.toString(Qt::ISODate)};
}

// A blank company adds nothing, and the condition then covers the rows of all companies. Like the
// period, it is appended with " and " to a condition that already exists.
void empresaArquivo(const SelecaoArquivo& S, CondicaoArquivo* c) {
  if (S.Empresa.trimmed().isEmpty()) return;
  c->Texto += QStringLiteral(" and Empresa=:empresa");
  c->Parametros << ParametroSql{QStringLiteral("empresa"), S.Empresa.trimmed()};
}

// The target's columns by name with a null recno: each copied row takes a new key.
QString colunasArquivo(TZConnection* c, const QString& Tabela) {
  TZQuery q(c);
  // The insert that uses this list names no columns, so values go in by position: the order must
  // be the target's own ordinal order. The names are then read from the source table, which must
  // have each of them.
  q.SQL.SetText(QStringLiteral("select lower(column_name) from information_schema.columns where "
                               "table_schema=database() and table_name=:t order by ordinal_position"));
  q.ParamByName(QStringLiteral("t"))->SetAsString(Tabela);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString n = q.Fields(0)->AsString();
    // A target with recno, Numero and Data gives null,`numero`,`data`. The names are lowered in
    // the query so that this comparison finds the key however it was declared.
    r << (n == u"recno" ? QStringLiteral("null") : QLatin1Char('`') + n + QLatin1Char('`'));
  }
  // No columns means the current database has no such table. Raising here stops the move before
  // its insert, and ExecutaArquivo reports it like any other database error.
  if (r.isEmpty()) throw EDatabaseError(QStringLiteral("a tabela ") + Tabela + QStringLiteral(" não existe"));
  return r.join(u',');
}

// The names come in as UTF-8 because some carry accents ("Ordem de Serviço").
QString passoEstoque(bool Restaurar, const char* Tabelas) {
  return Restaurar ? QStringLiteral("Ativando %1 - Não Interrompa !!!").arg(QString::fromUtf8(Tabelas))
                   : QStringLiteral("Enviando %1 para Histórico - Não Interrompa !!!").arg(QString::fromUtf8(Tabelas));
}
QString passoProducao(bool Restaurar, int Passo) {
  return (Restaurar ? QStringLiteral("Ativamento Ordem de Produção - %1/3 ( Não Interrompa !!! )")
                    : QStringLiteral("Arquivando Ordem de Produção - %1/3 ( Não Interrompa !!! )"))
      .arg(Passo);
}
QString passoTratamento(bool Restaurar, int Passo) {
  return (Restaurar ? QStringLiteral("Artivamento Tratamento - %1/2 ( Não Interrompa !!! )")
                    : QStringLiteral("Arquivando Tratamento - %1/2 ( Não Interrompa !!! )"))
      .arg(Passo);
}

// The state of one run. Passo is held by reference, so the callback must outlive this object. The
// table name is kept up to date for the error message, and the list of tables for the statistics
// refreshed at the end.
struct ExecucaoArquivo {
  TZConnection* Conexao;
  const std::function<void(const QString&)>& Passo;
  QString tabela;  // the table of the statement running
  int movidas = 0;
  QStringList movidasDeTabela;  // the tables the run copied into or deleted from

  // Copies the rows of Condicao from Origem into Destino, then deletes them from Origem.
  // Texto is told before the copy, TextoApaga (when given) before the delete.
  void move(const QString& Texto, const QString& Origem, const QString& Destino, const QString& Condicao,
            const ParametrosSql& Parametros, const QString& TextoApaga = QString()) {
    if (Passo) Passo(Texto);
    movidasDeTabela << Destino << Origem;
    // Set before the columns are read, so that a failure there is also reported under the target's
    // name.
    tabela = Destino;
    const QString colunas = colunasArquivo(Conexao, Destino);
    // The copy has to come first, since the delete removes its source. The delete evaluates the
    // same condition again, so a condition must not depend on anything this copy changes.
    ExecutaSqlLancamento(QStringLiteral("insert into ") + Destino + QStringLiteral(" select ") + colunas +
                             QStringLiteral(" from ") + Origem + QStringLiteral(" where ") + Condicao,
                         Parametros, Conexao);
    if (Passo && !TextoApaga.isEmpty()) Passo(TextoApaga);
    tabela = Origem;
    ExecutaSqlLancamento(QStringLiteral("delete from ") + Origem + QStringLiteral(" where ") + Condicao, Parametros,
                         Conexao);
  }
  // Reads the whole result into memory and closes the query on return, so callers can run moves on
  // the same connection while they loop over the rows. A null comes back as an empty string, and
  // Colunas must not exceed the columns selected.
  QList<QStringList> lista(const QString& Sql, const ParametrosSql& Parametros, int Colunas) {
    TZQuery q(Conexao);
    q.SQL.SetText(Sql);
    // Parameters the statement does not name are skipped.
    for (const ParametroSql& p : Parametros)
      if (TParam* par = q.FindParam(p.Nome)) par->SetAsString(p.Valor.toString());
    q.Open();
    QList<QStringList> r;
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList l;
      for (int i = 0; i < Colunas; ++i) l << (q.Fields(i)->IsNull() ? QString() : q.Fields(i)->AsString());
      r << l;
    }
    return r;
  }
};

}  // namespace

// Pairs each label with the code stored in the Tipo column. CondicaoDoGrupo walks this list to
// build its terms, so a code missing here cannot be chosen by kind.
const QList<TipoMovimento>& TiposMovimento() {
  static const QList<TipoMovimento> t = {
      {"Ordem de Serviço", "0"},         {"Venda", "1"},
      {"Transportes", "T"},              {"Frete", "S"},
      {"Compra", "2"},                   {"Entrada Interna", "4"},
      {"Saída Interna", "5"},            {"Pedido de Cliente", "6"},
      {"Devolução do Cliente", "7"},     {"Devolução pro Fornecedor", "8"},
      {"Pedido pro Fornecedor", "9"},    {"Nota Cancelada", "C"},
      {"Expedição", "E"},
  };
  return t;
}

// Returns one of three outcomes: Erro filled when nothing was chosen, Texto with its parameters,
// or both empty when the agenda alone is wanted. The last one must not be run as a where clause,
// and ExecutaArquivo tests for it.
CondicaoArquivo CondicaoDoGrupo(const SelecaoArquivo& S) {
  CondicaoArquivo c;
  switch (S.Grupo) {
    case GrupoArquivo::Financeiro: {
      QStringList tipos;
      if (S.Restaurar) {
        // Restoring brings back two codes for each choice, where archiving sends just one: Pagas
        // restores types 3 and 1 but archives type 3.
        if (S.Pagas) tipos << QStringLiteral("(Tipo=3 or Tipo=1)");
        if (S.Recebidas) tipos << QStringLiteral("(Tipo=4 or Tipo=2)");
        if (S.Comissoes) tipos << QStringLiteral("(Tipo=6 or Tipo=5)");
      } else {
        if (S.Pagas) tipos << QStringLiteral("Tipo=3");
        if (S.Recebidas) tipos << QStringLiteral("Tipo=4");
        if (S.Comissoes) tipos << QStringLiteral("Tipo=6");
      }
      if (tipos.isEmpty()) {
        c.Erro = S.Restaurar ? QStringLiteral("Defina primeiro o tipo de dados a Trazer do Histórico (Pagas, "
                                              "Recebidas, Comissão), Operação Abortada !!!")
                             : QStringLiteral("Defina primeiro o tipo de dados a Enviar para o Histórico (Pagas, "
                                              "Recebidas, Comissão), Operação Abortada !!!");
        return c;
      }
      // The outer parentheses keep the period and company tied to all the types. Archiving Pagas
      // and Comissoes gives (Tipo=3 or Tipo=6) and DataPagamento>=...; without them the "and"
      // would bind to Tipo=6 alone, and type 3 would move whatever its date.
      c.Texto = u'(' + tipos.join(QStringLiteral(" or ")) + u')';
      if (S.Restaurar) {
        // The types, and the period or no payment date at all: never an undated
        // row of another type or company.
        c.Texto += QStringLiteral(" and ((DataPagamento>=:inicio and DataPagamento<=:fim) or DataPagamento is null)");
        // Bound by hand because periodoArquivo adds the period as a plain "and", which would shut
        // out the rows without a payment date.
        c.Parametros << ParametroSql{QStringLiteral("inicio"), S.Inicio.toString(Qt::ISODate)}
                     << ParametroSql{QStringLiteral("fim"), S.Fim.toString(Qt::ISODate)};
      } else {
        // Asked when archiving only; a restore takes the rows whether reconciled or not. Rows
        // without a payment date match no period here and stay active.
        if (S.ApenasConciliado) c.Texto += QStringLiteral(" and Conciliado='SIM'");
        periodoArquivo(S, &c, QStringLiteral("DataPagamento"));
      }
      break;
    }
    case GrupoArquivo::Caixa:
      if (!S.MovimentoCaixa) {
        c.Erro = S.Restaurar ? QStringLiteral("Defina primeiro o tipo de dados para Trazer do Histórico de Caixa, "
                                              "Operação Abortada !!!")
                             : QStringLiteral("Defina primeiro o tipo de dados a Enviar para o Histórico de Caixa, "
                                              "Operação Abortada !!!");
        return c;
      }
      c.Texto = QStringLiteral("DataEmissao>=:inicio and DataEmissao<=:fim");
      c.Parametros << ParametroSql{QStringLiteral("inicio"), S.Inicio.toString(Qt::ISODate)}
                   << ParametroSql{QStringLiteral("fim"), S.Fim.toString(Qt::ISODate)};
      break;
    case GrupoArquivo::Estoque:
      // With all kinds chosen there is no condition on Tipo, so rows whose code is not in
      // TiposMovimento go too, and S.Tipos is ignored.
      if (S.TodosTipos) {
        c.Texto = QStringLiteral("Data>=:inicio and Data<=:fim");
        c.Parametros << ParametroSql{QStringLiteral("inicio"), S.Inicio.toString(Qt::ISODate)}
                     << ParametroSql{QStringLiteral("fim"), S.Fim.toString(Qt::ISODate)};
      } else {
        QStringList termos;
        // Walks the known kinds rather than S.Tipos, so only codes from the list reach the SQL
        // text, in the list's order: "2" and "1" chosen give (Tipo='1' or Tipo='2'). Chosen codes
        // that are all unknown end in the error below.
        for (const TipoMovimento& t : TiposMovimento()) {
          const QString codigo = QLatin1String(t.Codigo);
          if (!S.Tipos.contains(codigo)) continue;
          // Quoted even when a digit: the column is text, and a bare 0 would
          // match every letter code ('T' = 0 numerically), moving transports,
          // freight, cancelled notes and dispatches with the service orders.
          termos << QStringLiteral("Tipo='%1'").arg(codigo);
        }
        if (termos.isEmpty()) {
          c.Erro = QStringLiteral("Defina primeiro o tipo de dados (Venda, Compra, Pedido), Operação Abortada !!!");
          return c;
        }
        c.Texto = u'(' + termos.join(QStringLiteral(" or ")) + u')';
        periodoArquivo(S, &c, QStringLiteral("Data"));
      }
      break;
    case GrupoArquivo::Producao:
      // ExecutaArquivo applies this condition to the orders and also to their products, so both
      // tables need Tipo, Data and the company column.
      c.Texto = QStringLiteral("Tipo='Z'");
      periodoArquivo(S, &c, QStringLiteral("Data"));
      break;
    case GrupoArquivo::Dental: {
      if (!S.Agenda && !S.Tratamentos && !S.Odontograma && !S.Laudo) {
        c.Erro = QStringLiteral("Defina primeiro o tipo de dados a Arquivar (Agenda, Tratamento, Laudo ou "
                                "Odontograma), Operação Abortada !!!");
        return c;
      }
      QStringList tipos;
      if (S.Tratamentos) tipos << QStringLiteral("(Tipo=2)");
      if (S.Odontograma) tipos << QStringLiteral("(Tipo=3)");
      if (S.Laudo) tipos << QStringLiteral("(Tipo=4)");
      // Returns before the company is added, leaving Texto empty as the sign that no dental record
      // is to move.
      if (tipos.isEmpty()) return c;  // the agenda alone
      c.Texto = u'(' + tipos.join(QStringLiteral(" or ")) + u')';
      periodoArquivo(S, &c, QStringLiteral("Data"));
      if (!S.Restaurar) {
        // Archiving also wants the record concluded within the period, so one with no conclusion
        // stays active. The bounds carry hours because a bare end date compares as midnight: a
        // conclusion at 15:00 on the last day would be left out.
        c.Texto += QStringLiteral(" and conclusao>=:inicioHora and conclusao<=:fimHora");
        c.Parametros << ParametroSql{QStringLiteral("inicioHora"), QString(S.Inicio.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"))}
                     << ParametroSql{QStringLiteral("fimHora"), QString(S.Fim.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"))};
      }
      break;
    }
  }
  empresaArquivo(S, &c);
  return c;
}

// The period's days whole, from midnight of the first: a slot or a conclusion of
// 00:00:00 on that day is of the period (the one before ends at 23:59:59 of the day before).
CondicaoArquivo CondicaoAgenda(const SelecaoArquivo& S) {
  CondicaoArquivo c;
  // No company is named here, so S.Empresa does not narrow the agenda.
  c.Texto = QStringLiteral("Data>=:inicioHora and Data<=:fimHora");
  c.Parametros << ParametroSql{QStringLiteral("inicioHora"), QString(S.Inicio.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"))}
               << ParametroSql{QStringLiteral("fimHora"), QString(S.Fim.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"))};
  return c;
}

// Database errors do not leave this function: they come back in Erro, with the table in Tabela. A
// selection error comes back with Tabela empty.
ResultadoArquivo ExecutaArquivo(TZConnection& Conexao, const SelecaoArquivo& S,
                                const std::function<void(const QString&)>& Passo) {
  ResultadoArquivo r;
  TZConnection* conexao = &Conexao;
  const CondicaoArquivo c = CondicaoDoGrupo(S);
  if (!c.Erro.isEmpty()) {
    r.Erro = c.Erro;
    return r;
  }
  const bool v = S.Restaurar;
  // Source and target of a pair in this run's direction.
  auto par = [v](const char* Ativa, const char* Historico) {
    // par("caixa", "caixahst") gives caixa to caixahst when archiving, and caixahst to caixa when
    // restoring. The callers always name the active table first.
    return v ? std::pair{QString::fromLatin1(Historico), QString::fromLatin1(Ativa)}
             : std::pair{QString::fromLatin1(Ativa), QString::fromLatin1(Historico)};
  };
  ExecucaoArquivo e{conexao, Passo, {}, 0};
  try {
    ExecutaLancamento(
        [&] {
          // An error raised before the first move is then reported without a table name.
          e.tabela.clear();
          switch (S.Grupo) {
            case GrupoArquivo::Financeiro: {
              const auto [o, d] = par("recpag", "hstconta");
              e.move(v ? QStringLiteral("Ativando Lançamento de Contas - 1/2 ( Não Interrompa !!! )")
                       : QStringLiteral("Enviando Lançamento de Contas para Histórico - 1/2 ( Não Interrompa !!! )"),
                     o, d, c.Texto, c.Parametros,
                     v ? QStringLiteral("Apagando Lançamento de Contas do Histórico - 2/2 ( Não Interrompa !!! )")
                       : QStringLiteral("Apagando Lançamento de Contas do Ativo - 2/2 ( Não Interrompa !!! )"));
              break;
            }
            case GrupoArquivo::Caixa: {
              const auto [o, d] = par("caixa", "caixahst");
              e.move(v ? QStringLiteral("Ativando Movimento de Caixa - 1/2 ( Não Interrompa !!! )")
                       : QStringLiteral("Enviando Movimento de Caixa para Histórico - 1/2 ( Não Interrompa !!! )"),
                     o, d, c.Texto, c.Parametros,
                     v ? QStringLiteral("Apagando Movimento de Caixa do Histórico - 2/2 ( Não Interrompa !!! )")
                       : QStringLiteral("Apagando Movimento de Caixa Ativo - 2/2 ( Não Interrompa !!! )"));
              break;
            }
            case GrupoArquivo::Estoque: {
              const bool os = S.TodosTipos || S.Tipos.contains(QStringLiteral("0"));
              // Code "0" lives in the service order tables and all the others in the sales tables,
              // so sales run when something besides "0" is chosen: {"0"} gives 1 > 1, false;
              // {"0","1"} gives 2 > 1, true; {"1"} gives 1 > 0, true.
              const bool vendas = S.TodosTipos || S.Tipos.size() > (S.Tipos.contains(QStringLiteral("0")) ? 1 : 0);
              // The items go with the documents this run moved, by number and
              // company: a line given back (X) or removed (R) carries its own kind,
              // not its document's, and would stay behind a document moved by kind.
              // A document written without a company (null or blank) takes its
              // lines written without one: a plain equality never matches a null.
              const auto documentoEItens = [&](const char* Cabecalho, const char* CabecalhoHst, const char* Itens,
                                               const char* ItensHst, const char* TextoCabecalho,
                                               const char* TextoItens) {
                const auto [o, d] = par(Cabecalho, CabecalhoHst);
                // Must be read before the documents move, as it marks where the new keys begin. If
                // the target's highest recno is 500 and three documents arrive as 501 to 503, the
                // items' condition recno>500 finds just those three. An empty target gives 0.
                const QString antes =
                    e.lista(QStringLiteral("select coalesce(max(recno),0) from ") + d, {}, 1).value(0).value(0);
                e.move(passoEstoque(v, TextoCabecalho), o, d, c.Texto, c.Parametros);
                const auto [oi, di] = par(Itens, ItensHst);
                // The documents are looked up in their target table, because the move above has
                // already taken them out of the source. This is why the items go second.
                e.move(passoEstoque(v, TextoItens), oi, di,
                       QStringLiteral("exists (select 1 from %1 c where c.recno>:movidosApos and c.Numero=%2.Numero and "
                                      "coalesce(c.Empresa,'')=coalesce(%2.Empresa,''))")
                           .arg(d, oi),
                       {{QStringLiteral("movidosApos"), antes.toLongLong()}});
              };
              if (os) documentoEItens("os", "oshst", "osdet", "osdethst", "Ordem de Serviço", "Produtos");
              if (vendas) documentoEItens("venda", "movihst", "vendadet", "dethst", "Venda", "Produtos da venda");
              break;
            }
            case GrupoArquivo::Producao: {
              const auto [o, d] = par("producao", "prodhst");
              // Each order's raw materials and processes, those without a company too.
              // The orders are read locked, as the moves below read them: an order
              // another workstation stores in the period meanwhile waits for the
              // run, instead of going without its raw materials and processes.
              for (const QStringList& ordem :
                   e.lista(QStringLiteral("select empresa,numero from ") + o + QStringLiteral(" where ") + c.Texto +
                               QStringLiteral(" for update"),
                           c.Parametros, 2)) {
                const QString cond = QStringLiteral("Numero=:numero and (Empresa=:empresaOrdem or Empresa is null)");
                // The indexes follow the select above: company first, number second. A null
                // company arrives as an empty string, and the "is null" branch of the condition
                // still finds that order's lines.
                const ParametrosSql p = {{QStringLiteral("numero"), ordem[1]}, {QStringLiteral("empresaOrdem"), ordem[0]}};
                const auto [om, dm] = par("matprima", "matphst");
                // Both detail moves are told as step 1, once per order, so the user sees the same
                // text repeated while the orders are worked through.
                e.move(passoProducao(v, 1), om, dm, cond, p);
                const auto [op, dp] = par("processo", "prochst");
                e.move(passoProducao(v, 1), op, dp, cond, p);
              }
              // The products are picked by the group's own condition, on their own kind, date and
              // company, not order by order.
              const auto [opr, dpr] = par("produtos", "prodthst");
              e.move(passoProducao(v, 2), opr, dpr, c.Texto, c.Parametros);
              // The orders go last because the loop finds them in their source table. Moved
              // earlier, they would not be listed and their raw materials and processes would stay
              // behind.
              e.move(passoProducao(v, 3), o, d, c.Texto, c.Parametros);
              break;
            }
            case GrupoArquivo::Dental: {
              if (S.Agenda) {
                const CondicaoArquivo a = CondicaoAgenda(S);
                // The order follows MySQL's dayofweek, where 1 is Sunday: a Wednesday gives 4 and
                // belongs to index 3, "quarta".
                static const char* dias[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"};
                for (int i = 0; i < 7; ++i) {
                  if (v) {
                    ParametrosSql p = a.Parametros;
                    // The single history table holds all seven days, so a restore needs the
                    // weekday too. Without it the first turn would move the whole period into
                    // "domingo" and leave nothing for the other six tables.
                    p << ParametroSql{QStringLiteral("dia"), i + 1};
                    e.move(QStringLiteral("Ativando Agenda - %1/7 ( Não Interrompa !!! )").arg(i + 1),
                           QStringLiteral("agnhst"),
                           QLatin1String(dias[i]), a.Texto + QStringLiteral(" and dayofweek(data)=:dia"), p);
                  } else {
                    e.move(QStringLiteral("Arquivando Agenda - ") + QLatin1String(dias[i]) +
                               QStringLiteral(" ( Não Interrompa !!! )"),
                           QLatin1String(dias[i]), QStringLiteral("agnhst"), a.Texto, a.Parametros);
                  }
                }
              }
              // Empty when the agenda alone was chosen; the statements below would otherwise end
              // in a bare "where".
              if (!c.Texto.isEmpty()) {
                const auto [o, d] = par("radiog", "radioghst");
                // Read locked, as the orders are: a record stored meanwhile goes
                // with its details and photos or waits for the run. Each record's
                // own, by its company's number: another company of the group
                // numbers its records alike, and its details stay with it. One
                // written without a company goes with the number.
                for (const QStringList& reg :
                     e.lista(QStringLiteral("select numero,empresa from ") + o + QStringLiteral(" where ") + c.Texto +
                                 QStringLiteral(" for update"),
                             c.Parametros, 2)) {
                  // Detail rows with a blank company are taken as well as those with a null one,
                  // since coalesce turns both into ''.
                  const QString cond = QStringLiteral(
                      "Numero=:numero and (Empresa=:empresaRegistro or coalesce(Empresa,'')='')");
                  // Here the number is selected first and the company second, the reverse of the
                  // production orders.
                  const ParametrosSql p = {{QStringLiteral("numero"), reg[0]},
                                           {QStringLiteral("empresaRegistro"), reg[1]}};
                  const auto [odt, ddt] = par("radiogdt", "radiogdthst");
                  e.move(passoTratamento(v, 1), odt, ddt, cond, p);
                  const auto [of, df] = par("fotorad", "fotoradhst");
                  e.move(passoTratamento(v, 1), of, df, cond, p);
                }
                // The records leave last for the same reason as the orders: the loop reads them
                // from the source.
                e.move(passoTratamento(v, 2), o, d, c.Texto, c.Parametros);
              }
              break;
            }
          }
        },
        conexao);
    r.Ok = true;
    // The first reads after the move use both ends' indexes.
    AtualizaEstatisticas(*conexao, e.movidasDeTabela);
  } catch (const EDatabaseError& erro) {
    // Holds the table of the last statement started, so a copy that fails on caixahst is shown as
    // "(caixahst) " followed by the database's message.
    r.Tabela = e.tabela;
    r.Erro = (e.tabela.isEmpty() ? QString() : QStringLiteral("(") + e.tabela + QStringLiteral(") ")) + erro.Message();
  }
  return r;
}

// Builds the texts from the selection alone, without reading the result of the run, so Sucesso is
// meaningful only after ExecutaArquivo returned Ok.
TextosArquivo TextosDoArquivo(const SelecaoArquivo& S) {
  const bool v = S.Restaurar;
  TextosArquivo t;
  t.Operacao = v ? QStringLiteral("Ativamento") : QStringLiteral("Arquivamento");
  // The subject of the start and end entries (archive, restore) and the success
  // message (archive, restore), as each group words them.
  struct Texto {
    // The lists below fill these by position, and all six have the same type, so a swapped pair
    // would still compile and show the wrong text.
    const char *Inicio, *Fim, *InicioVolta, *FimVolta, *Sucesso, *SucessoVolta;
  };
  Texto x{};
  switch (S.Grupo) {
    case GrupoArquivo::Financeiro:
      x = {"Lançamentos de Contas Realizadas.", "Lançamentos de Contas Realizadas.",
           "Lançamentos de Contas Realizadas.", "Lançamentos de Contas Realizadas.",
           "Arquivamento de Lançamentos de Contas Realizadas com Sucesso !!!",
           "Ativamento de Lançamentos de Contas Realizada com Sucesso !!!"};
      break;
    case GrupoArquivo::Caixa:
      x = {"Movimento de Caixa.", "Movimento de Caixa.", "Movimento de Caixa.", "Movimento de Caixa Histórico.",
           "Arquivamento de Movimento de Caixa Realizada com Sucesso !!!",
           "Ativamento de Movimento de Caixa Histórico Realizada com Sucesso !!!"};
      break;
    case GrupoArquivo::Estoque:
      x = {"Movimento de Estoque.", "Movimento de Estoque.", "Movimento de Estoque.", "Movimento de Estoque.",
           "Arquivamento de Movimento de estoque realizado com Sucesso !!!",
           "Ativamento de Movimento de Estoque Realizado com Sucesso !!!"};
      break;
    case GrupoArquivo::Producao:
      x = {"Ordem de Produção.", "Produção.", "Ordem de Produção.", "Produção.",
           "Arquivamento de Produção Realizada com Sucesso !!!", "Ativamento de Produção Realizada com Sucesso !!!"};
      break;
    case GrupoArquivo::Dental:
      // The records' texts when any record kind is ticked, else the agenda's.
      if (S.Tratamentos || S.Odontograma || S.Laudo) {
        // Changed before the entries are put together, because both the start and the end text
        // include t.Operacao.
        if (v) t.Operacao = QStringLiteral("Artivamento");
        x = {"Tratamento.", "Tratamento.", "Tratamento.", "Tratamento.",
             "Arquivamento de Tratamento Concluído com Sucesso!!!",
             "Artivamento de Tratamento Concluído com Sucesso !!!"};
      } else {
        x = {"Agendamento.", "Agendamento.", "Agendamento.", "Agendamento.",
             "Arquivamento de Agendamento Concluído com Sucesso!!!",
             "Ativamento de Agendamento Concluído com Sucesso!!!"};
      }
      break;
  }
  t.Inicio = QStringLiteral("Começo do ") + t.Operacao + QStringLiteral(" de ") +
             QString::fromUtf8(v ? x.InicioVolta : x.Inicio);
  // Restoring the cash movement gives "Fim do Ativamento de Movimento de Caixa Histórico.";
  // archiving it gives "Fim do Arquivamento de Movimento de Caixa."
  t.Fim = QStringLiteral("Fim do ") + t.Operacao + QStringLiteral(" de ") + QString::fromUtf8(v ? x.FimVolta : x.Fim);
  t.Sucesso = QString::fromUtf8(v ? x.SucessoVolta : x.Sucesso);
  return t;
}

}  // namespace kv::arquivomorto
