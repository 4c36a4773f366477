// The delivery window's rules: list statement, save, checks and refusals.
#include "stock/EstEntregaRegras.h"

#include "app/core/SessaoCaixa.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvItemLista.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/EstoqueAjusteRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace entrega {
namespace {

// Takes its dates for both the filter's description and the change log, so the two read alike. An
// invalid date gives an empty text, as QDate::toString does, and the callers add no test of their
// own for it.
QString dataEntregaTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A column's value as the change log writes it: dates as dd/mm/yyyy, null empty.
QString textoAlteracaoEntrega(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QString();
  if (v.typeId() == QMetaType::QDate) return dataEntregaTexto(v.toDate());
  // A date with a time is noted by its day alone. The one caller that passes a log is
  // GravaEntrega, whose date columns are plain dates, so no time is lost in what it writes.
  if (v.typeId() == QMetaType::QDateTime) return dataEntregaTexto(v.toDateTime().date());
  return v.toString();
}

// An empty date is an invalid QDate in the window and null in the table. The values read, wanted
// and stored all pass through here before they are compared, so an empty date has one form on all
// three sides.
QVariant dataEntregaGravada(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant momentoEntregaGravado(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The delivery's columns a change writes, as the window holds them; the row as
// stored read into the same form, so both compare alike.
ValoresColunas valoresDaEntrega(const DadosEntrega& D) {
  // id_usuario is left out on purpose of the comparison: a change neither compares nor writes it,
  // and the insert in GravaEntrega sets it. A new editable column of the delivery has to be added
  // here, in dadosDaLinhaEntrega and in that insert, or what the user types in it is not stored.
  return {{QStringLiteral("empresa"), D.Empresa},
          {QStringLiteral("numero"), D.Numero},
          {QStringLiteral("prazoentrega"), dataEntregaGravada(D.PrazoEntrega)},
          {QStringLiteral("dataentrega"), dataEntregaGravada(D.DataEntrega)},
          {QStringLiteral("datamontagem"), dataEntregaGravada(D.DataMontagem)},
          {QStringLiteral("id_motorista"), D.IdMotorista},
          {QStringLiteral("observacao"), D.Observacao}};
}
// Used twice on the same row: by LeEntregas to keep the delivery as the window read it, and under
// lock when a change is saved. Since both go through the same conversions, a null id_motorista is
// 0 both times and does not look like a change made elsewhere.
DadosEntrega dadosDaLinhaEntrega(const estmovdb::LinhaLida& r) {
  DadosEntrega d;
  d.Recno = r.Valor("recno").toLongLong();
  d.Empresa = r.Texto("empresa");
  d.Numero = r.Texto("numero");
  d.Observacao = r.Texto("observacao");
  d.PrazoEntrega = r.Valor("prazoentrega").toDate();
  d.DataEntrega = r.Valor("dataentrega").toDate();
  d.DataMontagem = r.Valor("datamontagem").toDate();
  d.IdUsuario = r.Valor("id_usuario").toInt();
  d.IdMotorista = r.Valor("id_motorista").toInt();
  return d;
}
// The stored row goes through DadosEntrega instead of straight to columns, so that nulls become
// the window's empty values before the comparison.
ValoresColunas valoresDaLinhaEntrega(const estmovdb::LinhaLida& r) { return valoresDaEntrega(dadosDaLinhaEntrega(r)); }

// The columns of a row of the delivery's stages that the user changed (Atual
// against Lido, the row as the window read it) written where the row as stored
// now (read under lock, into the same form by DaLinha) holds another value;
// each written column noted in Log (when given) with the value it replaced. Answers the
// columns another workstation changed too since the read.
ConflitosColunas gravaColunasEntrega(TZConnection* Conexao, const QString& Tabela, qint64 Recno,
                                     const ValoresColunas& Lido, const ValoresColunas& Atual,
                                     const std::function<ValoresColunas(const estmovdb::LinhaLida&)>& DaLinha,
                                     QStringList* Log) {
  // The lock makes the values compared the same ones the update replaces: until the posting ends
  // no other workstation can write this row. That holds just inside a transaction, so the function
  // is to be called from within a posting, as its callers do.
  const estmovdb::LinhaLida linha = estmovdb::LeLinha(
      Conexao, QStringLiteral("select * from ") + Tabela + QStringLiteral(" where recno=:r for update"),
      {{QStringLiteral("r"), Recno}});
  // An update by recno on a row that is gone changes nothing and raises no error, so the absence
  // is tested here and thrown; otherwise the user would take the change as saved.
  if (!linha.Achou)
    throw EDatabaseError(QStringLiteral("o registro ") + QString::number(Recno) + QStringLiteral(" de ") + Tabela +
                         QStringLiteral(" foi excluído por outra estação: nada foi gravado"));
  // Three versions meet here: what the window read, what the user left in it and what the table
  // holds now. Example with the driver: 3 read, 5 chosen, 4 stored meanwhile by someone else. The
  // column goes to the update with 5, and the log notes 4 as the value replaced, not 3.
  const ValoresColunas gravado = DaLinha(linha);
  const GravacaoDeColunas g = ColunasParaGravar(Lido, Atual, gravado);
  // With nothing to write there is no update at all: an empty list after "set" would not be valid
  // SQL.
  if (g.Colunas.isEmpty()) return {};
  ParametrosSql v;
  const QStringList sets = AtribuicoesDasColunas(g.Colunas, v);
  // The log lines are gathered before the update runs and belong to the caller, which writes them
  // once the posting has succeeded. Callers that keep no column log pass null.
  if (Log)
    for (const ColunaAlterada& a : g.Colunas) {
      // The old value is taken from the stored row, not from the one the window read.
      // ValorDaColuna answers a pointer, so a name it does not find is logged as empty instead of
      // being dereferenced.
      const QVariant* antes = ValorDaColuna(gravado, a.Nome);
      *Log << QStringLiteral("Campo [") + a.Nome + QStringLiteral("] (") +
                  textoAlteracaoEntrega(antes ? *antes : QVariant()) + QStringLiteral(") ==>  (") +
                  textoAlteracaoEntrega(a.Atual) + u')';
    }
  // v already carries the values of the assignments at this point; the key joins them because the
  // whole update is bound as one statement.
  v.append({QStringLiteral("recno"), Recno});
  ExecutaSqlLancamento(QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + sets.join(u',') +
                           QStringLiteral(" where recno=:recno"),
                       v, Conexao);
  // The conflicts are handed back instead of shown here: the row is still locked, and a notice
  // waiting for the user would hold it. Callers warn after the posting ends.
  return g.Conflitos;
}

// The pieces of the list's statement as the filter adds them.
struct montagemFiltro {
  // The joins are glued together with no separator, so each one must begin with its own space. The
  // conditions are joined by " and " and need none.
  QStringList Condicoes, Juncoes;
  ParametrosSql Parametros;
  // The text that tells the user what was filtered, one "(...)" per filter. It is gathered on the
  // main piece, even for filters whose conditions go into the assembly subquery.
  QString Descricao;
  void condicao(const QString& c) { Condicoes << c; }
  // A value is added together with the condition that names it, so the statement and its
  // parameters stay in step.
  void valor(const QString& nome, const QVariant& v) { Parametros.append({nome, v}); }
};

}  // namespace

// Each filled filter adds up to four things: a join, a condition, its parameter and a piece of the
// description. With nothing filled the statement lists all deliveries. Today's date comes in as an
// argument, so the same filter and day give the same statement.
ComandoEntrega MontaFiltroEntrega(const FiltroEntrega& F, const QDate& Hoje) {
  montagemFiltro p;     // conditions on the delivery and its sale and driver
  montagemFiltro sub;   // conditions on its assembly rows
  // Blanks alone count as not filled. The test trims, but the value bound afterwards is the text
  // as typed.
  auto texto = [](const QString& s) { return !s.trimmed().isEmpty(); };
  // The number is matched by its beginning: 12 is bound as 12% and finds 12, 120 and 1234. The
  // customer, driver and assembler filters work the same way, while the company below must be
  // equal.
  if (texto(F.Numero)) {
    p.condicao(QStringLiteral("etentrega.numero like :numero"));
    p.valor(QStringLiteral("numero"), QString(F.Numero + u'%'));
    p.Descricao += QStringLiteral("(numero +/- ") + F.Numero + u')';
  }
  if (texto(F.Empresa)) {
    p.condicao(QStringLiteral("etentrega.empresa=:empresa"));
    p.valor(QStringLiteral("empresa"), F.Empresa);
    p.Descricao += QStringLiteral("(empresa=") + F.Empresa + u')';
  }
  // The sale is joined just when this filter is used. The join is by number and company together,
  // as the number alone may repeat between companies, and a delivery without a matching sale drops
  // out of the list.
  if (texto(F.NomeCliente)) {
    p.Juncoes << QStringLiteral(
        " inner join venda vc on vc.numero=etentrega.numero and vc.empresa=etentrega.empresa");
    p.condicao(QStringLiteral("vc.cliente like :cliente"));
    p.valor(QStringLiteral("cliente"), QString(F.NomeCliente + u'%'));
    p.Descricao += QStringLiteral("(cliente=") + F.NomeCliente + u')';
  }
  // An inner join: a delivery with no driver set has no match in vendedor and is not listed while
  // this filter is filled.
  if (texto(F.Motorista)) {
    p.Juncoes << QStringLiteral(" inner join vendedor mot on mot.id_vendedor=etentrega.id_motorista");
    p.condicao(QStringLiteral("mot.apelido like :motorista"));
    p.valor(QStringLiteral("motorista"), QString(F.Motorista + u'%'));
    p.Descricao += QStringLiteral("(motorista=") + F.Motorista + u')';
  }
  // One line per bound, so the start and the end of a period work apart: a start alone leaves the
  // period open ahead, an end alone leaves it open behind. Both ends are inclusive. Data is a
  // reference into F, which outlives this table.
  const struct {
    const QDate& Data;
    const char *Condicao, *Nome, *Descricao;
  } datas[] = {{F.PrazoInicio, "etentrega.prazoentrega>=:prazoini", "prazoini", "(prazo>="},
               {F.PrazoFim, "etentrega.prazoentrega<=:prazofim", "prazofim", "(prazo<="},
               {F.EntregaInicio, "etentrega.dataentrega>=:entregaini", "entregaini", "(entrega>="},
               {F.EntregaFim, "etentrega.dataentrega<=:entregafim", "entregafim", "(entrega<="},
               {F.MontagemInicio, "etentrega.datamontagem>=:montagemini", "montagemini", "(montagem>="},
               {F.MontagemFim, "etentrega.datamontagem<=:montagemfim", "montagemfim", "(montagem<="}};
  for (const auto& d : datas) {
    // An invalid date means the bound was left empty: neither its condition nor its parameter
    // enters the statement.
    if (!d.Data.isValid()) continue;
    p.condicao(QString::fromLatin1(d.Condicao));
    p.valor(QString::fromLatin1(d.Nome), d.Data);
    p.Descricao += QString::fromLatin1(d.Descricao) + dataEntregaTexto(d.Data) + u')';
  }
  // Late means delivered after the deadline; delivery on the deadline day itself is not late. A
  // delivery not made yet has a null dataentrega, and a comparison with null is not true, so it is
  // not listed here even when its deadline has passed.
  if (F.EntregaAtrasada) {
    p.condicao(QStringLiteral("etentrega.dataentrega>etentrega.prazoentrega and etentrega.prazoentrega is not null"));
    p.Descricao += QStringLiteral("(Entrega atraso)");
  }
  // The assistance filter counts only with both dates.
  const bool assistencia = F.AssistenciaInicio.isValid() && F.AssistenciaFim.isValid();
  // The assistance conditions go into the subquery over etmontagem and not into the main
  // statement, because one delivery may have several assemblies and each of those several
  // assistances; joined directly, the delivery would repeat.
  if (assistencia) {
    sub.Juncoes << QStringLiteral(" inner join etmanutencao ea on ea.id_montagem=em.recno");
    const QString s = dataEntregaTexto(F.AssistenciaInicio), e = dataEntregaTexto(F.AssistenciaFim),
                  t = dataEntregaTexto(Hoje);
    // The period is on the deadline for the solution, whichever of the four states is asked for;
    // the states differ just in what they add to it.
    const QString periodo = QStringLiteral("ea.prazosolucao>=:assistini and ea.prazosolucao<=:assistfim");
    const QString descPeriodo = QStringLiteral("(Prazo>=") + s + QStringLiteral(")(Prazo<=") + e + u')';
    // These two flags follow which names the chosen condition uses, so that below :assistini,
    // :assistfim and :hoje are bound just when the statement mentions them.
    bool comPeriodo = true, comHoje = false;
    switch (F.Assistencia) {
      // Overdue is counted by days, since :hoje is bound at 00:00: an open assistance due
      // yesterday at 18:00 is overdue, one due today at 09:00 is not, even when the list is made
      // at noon.
      case FiltroAssistencia::PendenteAtraso:
        sub.condicao(periodo + QStringLiteral(" and ea.prazosolucao<:hoje and ea.solucionado is null"));
        p.Descricao += QStringLiteral("(Pendente atraso)") + descPeriodo + QStringLiteral("(Prazo<") + t + u')';
        comHoje = true;
        break;
      // The complement of the case above, with the same :hoje at 00:00: an open assistance of the
      // period falls in exactly one of the two.
      case FiltroAssistencia::PendenteNoPrazo:
        sub.condicao(periodo + QStringLiteral(" and ea.prazosolucao>=:hoje and ea.solucionado is null"));
        p.Descricao += QStringLiteral("(Pendente sem atraso)") + descPeriodo + QStringLiteral("(Prazo>=") + t + u')';
        comHoje = true;
        break;
      // Here the time counts too: due at 10:00 and solved at 15:00 of the same day is late. Open
      // ones have a null solucionado, fail the comparison and stay out, so no separate test is
      // needed.
      case FiltroAssistencia::ConcluidoAtraso:
        sub.condicao(QStringLiteral("ea.solucionado>ea.prazosolucao and ") + periodo);
        p.Descricao += QStringLiteral("(Atraso concluído)") + descPeriodo;
        break;
      // Solved exactly at the deadline counts as in time. The lower bound on solucionado keeps out
      // rows holding a moment at or before that literal, which would otherwise pass as solved
      // ahead of any deadline.
      case FiltroAssistencia::ConcluidoNoPrazo:
        sub.condicao(QStringLiteral("ea.solucionado<=ea.prazosolucao and ") + periodo +
                     QStringLiteral(" and ea.solucionado>'1900-01-01 23:00:00'"));
        p.Descricao += QStringLiteral("(concluído dentro prazo)") + descPeriodo;
        break;
      // No state was chosen, so no condition names the period and its two dates are not bound.
      case FiltroAssistencia::Nenhum:
        comPeriodo = false;
        break;
    }
    if (comPeriodo) {
      // The period's end day counts whole: a deadline at 15:00 of the last day is inside it.
      sub.valor(QStringLiteral("assistini"), QDateTime(F.AssistenciaInicio, QTime(0, 0)));
      sub.valor(QStringLiteral("assistfim"), QDateTime(F.AssistenciaFim, QTime(23, 59, 59)));
    }
    // Midnight at the start of the day is what makes the two pending cases split between yesterday
    // and today.
    if (comHoje) sub.valor(QStringLiteral("hoje"), QDateTime(Hoje, QTime(0, 0)));
  }
  // A null observation is left out as well as an empty one, because null<>'' is not true in SQL.
  if (F.Observacao) {
    p.condicao(QStringLiteral("etentrega.observacao<>''"));
    p.Descricao += QStringLiteral("(Observação preenchida)");
  }
  // This joins the same em rows as the assistance filter. With both in use, one single assembly
  // row has to satisfy both: an assistance on one assembly and the assembler on another of the
  // same delivery do not add up to a match.
  if (texto(F.Montador)) {
    sub.Juncoes << QStringLiteral(" inner join vendedor mon on mon.id_vendedor=em.id_montador");
    sub.condicao(QStringLiteral("mon.apelido like :montador"));
    sub.valor(QStringLiteral("montador"), QString(F.Montador + u'%'));
    p.Descricao += QStringLiteral("(montador=") + F.Montador + u')';
  }
  // The assembly rows reduced to one row per delivery, so each is listed once.
  if (assistencia || texto(F.Montador)) {
    QString s = QStringLiteral(" inner join (select distinct em.id_entrega from etmontagem em") + sub.Juncoes.join(QString());
    if (!sub.Condicoes.isEmpty()) s += QStringLiteral(" where ") + sub.Condicoes.join(QStringLiteral(" and "));
    s += QStringLiteral(") mt on mt.id_entrega=etentrega.recno");
    p.Juncoes << s;
    // The subquery is text inside the main statement, so its parameters must be bound with the
    // main ones.
    p.Parametros += sub.Parametros;
  }
  ComandoEntrega c;
  // LeEntregas and ListagemEntregas look for the exact text "select etentrega.* from" in this
  // statement and replace it by their own columns. A change in its wording or spacing here has to
  // be made in both, or their replacement finds nothing and the calculated columns are missing
  // from the result.
  c.Sql = QStringLiteral("select etentrega.* from etentrega") + p.Juncoes.join(QString());
  if (!p.Condicoes.isEmpty()) c.Sql += QStringLiteral(" where ") + p.Condicoes.join(QStringLiteral(" and "));
  c.Sql += QStringLiteral(" order by etentrega.datahoraentrega desc,etentrega.prazoentrega");
  c.Parametros = p.Parametros;
  c.Descricao = p.Descricao;
  return c;
}

// D is the delivery as the window holds it and Lida the same delivery as it was read; Recno 0
// means a new one, for which Lida is not used. Refusals and failures of the posting come back in
// Erro, with Coluna naming the field when one is to blame. On success the result carries the
// delivery's recno and how many assembly rows were made.
ResultadoEntrega GravaEntrega(const SessaoCaixa& Sessao, const DadosEntrega& D, const DadosEntrega& Lida) {
  TZConnection* Conexao = Sessao.Rede;
  ResultadoEntrega r;
  // The deadline is the one required field, and it is tested before any statement runs, so this
  // refusal leaves nothing to undo.
  if (!D.PrazoEntrega.isValid()) {
    r.Erro = QStringLiteral(", obrigatório colocar o prazo de entrega !!!");
    r.Coluna = QStringLiteral("prazoentrega");
    return r;
  }
  const auto data = dataEntregaGravada;
  // The lambda below captures this by reference. For a new delivery it stays 0 until the insert
  // has given the number, so the assembly rows may be made just after that point.
  qint64 recno = D.Recno;
  int geradas = 0;
  // The assembly rows the planned assembly date asks for.
  const auto generaMontagens = [&] {
    // No planned date, no rows: a delivery saved first without it gets its assembly rows on a
    // later save that has it. Clearing the date removes none of those already made.
    if (!D.DataMontagem.isValid()) return;
    // The document's items locked first: two workstations saving a delivery
    // of the same document generate its assembly rows one after the other,
    // the second finding the first one's rows.
    estmovdb::LeLinhas(Conexao,
                       QStringLiteral("select recno from vendadet where empresa=:e and numero=:n order by recno for "
                                      "update"),
                       {{QStringLiteral("e"), D.Empresa}, {QStringLiteral("n"), D.Numero}});
    // The items of the document whose product of the document's own
    // company is marked for assembly and that have no assembly row yet;
    // neither a removed line nor one the customer gave back in an exchange is
    // delivered, so nobody assembles it.
    const auto itens = estmovdb::LeLinhas(
        Conexao,
        QStringLiteral("select vendadet.recno from vendadet inner join estoque on estoque.codigo=vendadet.codigo "
                       "and estoque.empresa=vendadet.empresa where vendadet.empresa=:e and vendadet.numero=:n and ") +
            estmovdb::LinhaQueContaDe(QStringLiteral("vendadet")) +
            QStringLiteral(" and estoque.EstoqueExtra3='montar' and not exists (select 1 from etmontagem m where "
                           "m.id_vendadet=vendadet.recno) order by vendadet.recno"),
        {{QStringLiteral("e"), D.Empresa}, {QStringLiteral("n"), D.Numero}});
    // Example: a sale of four items, three of products marked 'montar', one of these with an
    // assembly row already. Two rows are inserted here and MontagensGeradas comes back as 2.
    // Because the query leaves out items that have a row, saving the same delivery again makes
    // none.
    for (const auto& i : itens) {
      ExecutaSqlLancamento(QStringLiteral("insert into etmontagem (id_vendadet,id_usuario,id_entrega) values "
                                          "(:v,:u,:en)"),
                           {{QStringLiteral("v"), i.Valor("recno")},
                            {QStringLiteral("u"), D.IdUsuario},
                            {QStringLiteral("en"), recno}},
                           Conexao);
      ++geradas;
    }
  };
  // Both live outside the posting because they are used after it: the log and the notice must tell
  // just of what was really stored.
  QStringList alteracoes;
  ConflitosColunas conflitos;
  const QString falha = estmovdb::TentaLancamento(
      [&] {
        // Reset inside the body, not just at its declaration, so that if the body is run again the
        // rows of the undone attempt are not counted twice.
        geradas = 0;
        if (D.Recno == 0) {
          // The sale as stored now, held while its delivery is written: one
          // deleted at another workstation since the window read it (its goods
          // back in stock) gets no delivery for a driver to make, as a sale
          // with a delivery waits for it before it is deleted.
          if (!estmovdb::LeLinha(Conexao,
                                 QStringLiteral("select recno from venda where empresa=:e and numero=:n limit 1 "
                                                "lock in share mode"),
                                 {{QStringLiteral("e"), D.Empresa}, {QStringLiteral("n"), D.Numero}})
                   .Achou)
            throw ERecusaLancamento(QStringLiteral(", a venda [") + D.Numero + QStringLiteral("] não existe mais na empresa [") +
                                    D.Empresa + QStringLiteral("], a entrega não foi gravada !!!"));
          estmovdb::InsereColunas(Conexao, QStringLiteral("etentrega"),
                                  {{QStringLiteral("empresa"), D.Empresa},
                                   {QStringLiteral("numero"), D.Numero},
                                   {QStringLiteral("prazoentrega"), data(D.PrazoEntrega)},
                                   {QStringLiteral("dataentrega"), data(D.DataEntrega)},
                                   {QStringLiteral("datamontagem"), data(D.DataMontagem)},
                                   {QStringLiteral("id_usuario"), D.IdUsuario},
                                   {QStringLiteral("id_motorista"), D.IdMotorista},
                                   {QStringLiteral("observacao"), D.Observacao}});
          // last_insert_id() belongs to the connection and answers for its latest insert. It has
          // to be read here, before the assembly rows are inserted: after them it would give the
          // number of an assembly instead of the delivery's.
          recno = estmovdb::LeLinha(Conexao, QStringLiteral("select last_insert_id() r")).Valor("r").toLongLong();
          return generaMontagens();
        }
        // Only what the user changed since the window read the delivery is
        // written (the row keeps who made it), each change noted for the log.
        alteracoes.clear();
        // Lida goes through the same function as D, so a field the user did not touch gives equal
        // values on both sides and is not written over what another workstation put there.
        conflitos = gravaColunasEntrega(Conexao, QStringLiteral("etentrega"), D.Recno, valoresDaEntrega(Lida),
                                        valoresDaEntrega(D), valoresDaLinhaEntrega, &alteracoes);
        // Inside the same posting as the update: if the assembly rows cannot be made, the change
        // of the delivery is not kept without them.
        generaMontagens();
      },
      Conexao);
  // On failure the function leaves before the log and the notice, as the gathered changes were not
  // stored. Recno is not filled in either: a number taken by an undone insert names no row.
  if (!falha.isEmpty()) {
    r.Erro = falha;
    return r;
  }
  // The log rows name the session's user, company and module, in its database.
  const AutorLog autor = AutorLogDaSessao(Sessao);
  // Filled by the change of an existing delivery alone; a new one writes no log here. The line
  // that identifies the record is added last, below the changed fields.
  if (!alteracoes.isEmpty()) {
    alteracoes << QStringLiteral("Alteração Etentrega (Registro=") + QString::number(D.Recno) + u')';
    GravaLog(autor, QStringLiteral("Alteração Arquivo"), alteracoes.join(QStringLiteral("\r\n")));
  }
  AvisaConflitosAlteracao(&autor, Sessao.Apelido(), QStringLiteral("a entrega ") + D.Numero, conflitos);
  // For a change this is D.Recno again; for a new delivery it is the number the insert gave.
  r.Recno = recno;
  r.MontagensGeradas = geradas;
  return r;
}

// Answers the first refusal found, in this order, with the column to go to; a result with both
// texts empty means accepted. GravaOcorrencia does not repeat these tests, so they are to be made
// before it is called.
RecusaOcorrencia ConfereOcorrencia(bool Fabrica, bool TemMontagem, const QDateTime& PrazoSolucao, const QString& Tipo) {
  if (!TemMontagem) return {QStringLiteral(", defina primeiro a montagem !!!"), QString()};
  if (!PrazoSolucao.isValid())
    return {QStringLiteral(", obrigatório colocar o prazo de solução !!!"), QStringLiteral("prazosolucao")};
  // A factory record is exempt because it has no type: valoresDaOcorrencia writes the tipo column
  // for an assistance alone.
  if (!Fabrica && Tipo.trimmed().isEmpty())
    return {QStringLiteral(", obrigatório colocar o tipo de ocorrência !!!"), QStringLiteral("tipo")};
  return {};
}

// These texts are what TipoOcorrenciaDaLista can answer. Changing the spelling of one does not
// touch the rows already stored with the old one.
QStringList TiposOcorrencia() {
  return {QStringLiteral("Entrega"), QStringLiteral("Montagem"), QStringLiteral("Fábrica"), QStringLiteral("Mal uso")};
}

// Answers the list's own spelling instead of the text received. A text that matches no item gives
// an empty one, which ConfereOcorrencia then refuses for an assistance.
QString TipoOcorrenciaDaLista(const QString& Texto) {
  const QStringList tipos = TiposOcorrencia();
  const int i = kv::ItemDoTexto(tipos, Texto);
  return i >= 0 ? tipos.at(i) : QString();
}

// Tells three outcomes apart: nothing typed, a date understood, and a text that is no date. The
// last is the one that sets Valida to false, so the caller can clear the field in the first case
// and complain in the last.
DataDigitada LeDataDigitada(const QString& Texto, bool ComHora) {
  DataDigitada r;
  // The day's two positions decide whether anything was typed: an untouched mask such as "  /  /
  // " still has its slashes, so testing the whole text for blank would not recognise it as empty.
  if (Texto.left(2).trimmed().isEmpty()) return r;
  const QString t = Texto.trimmed();
  if (ComHora) {
    // The whole text has to fit a format, so they are tried from the fullest to the day alone.
    // With hour and minute typed, the first fails, the second fits and the seconds are 0; with the
    // day alone the time is 00:00.
    for (const char* f : {"d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "d/M/yyyy"}) {
      r.Valor = QDateTime::fromString(t, QString::fromLatin1(f));
      if (r.Valor.isValid()) return r;
    }
  } else {
    // Without the time wanted, a text that brings one does not fit the format and is refused, not
    // cut to its day.
    const QDate d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (d.isValid()) {
      r.Valor = QDateTime(d, QTime(0, 0));
      return r;
    }
  }
  // Reached when no format fitted, as with 31/2 followed by a year: the digits are well placed but
  // the day does not exist.
  r.Valida = false;
  r.Valor = {};
  return r;
}

namespace {
// Whether a row of Tabela names Recno in its column Coluna.
bool temDependenteEntrega(TZConnection* Conexao, const char* Tabela, const char* Coluna, qint64 Recno) {
  // The table and column go into the text because names cannot be bound; the callers pass fixed
  // names. One row is enough to answer, hence the limit.
  return estmovdb::LeLinha(Conexao,
                           QStringLiteral("select recno from %1 where %2=:r limit 1")
                               .arg(QString::fromLatin1(Tabela), QString::fromLatin1(Coluna)),
                           {{QStringLiteral("r"), Recno}})
      .Achou;
}
}  // namespace

// An empty answer means the delivery may be deleted. ExcluiLinhaEntrega asks this under the
// delivery's lock; asked outside it, the answer may be out of date by the time of the deletion.
QString RecusaExcluirEntrega(TZConnection* Conexao, qint64 Recno) {
  if (!temDependenteEntrega(Conexao, "etmontagem", "id_entrega", Recno)) return {};
  return QStringLiteral(", não é possível excluir a entrega pois existe montagem associada, será necessário "
                        "excluir isso primeiro !!!");
}

// The same check one stage down, with the assembly as the parent and its assistances as what holds
// it.
QString RecusaExcluirMontagem(TZConnection* Conexao, qint64 Recno) {
  if (!temDependenteEntrega(Conexao, "etmanutencao", "id_montagem", Recno)) return {};
  return QStringLiteral(", não é possível excluir o ítem de montagem pois existe assintência técnica associado, "
                        "será necessário excluir isso primeiro !!!");
}

// With no manufacturer asked for, everything passes and no query is made. Otherwise the item's
// product is looked up among the products of Empresa and its supplier compared without regard to
// case; an item or product that is not found does not pass.
bool MontagemDoFabricante(TZConnection* Conexao, qint64 IdVendadet, const QString& Empresa, const QString& Fabricante) {
  if (Fabricante.isEmpty()) return true;
  const auto l = estmovdb::LeLinha(
      Conexao,
      QStringLiteral("select estoque.fornecedor from vendadet inner join estoque on estoque.codigo=vendadet.codigo "
                     "and estoque.empresa=:e where vendadet.recno=:r limit 1"),
      {{QStringLiteral("e"), Empresa}, {QStringLiteral("r"), IdVendadet}});
  return l.Achou && l.Texto("fornecedor").compare(Fabricante, Qt::CaseInsensitive) == 0;
}

namespace {
// An assistance or factory row's columns a change writes, as the window holds them.
ValoresColunas valoresDaOcorrencia(bool Fabrica, const DadosOcorrencia& D) {
  // The two tables share the deadline and the observation; the rest differs. A factory record
  // closes by conclusao, a plain date, an assistance by solucionado, which keeps the time. The
  // insert and the comparison of changes both take their columns from here, so Fabrica must be the
  // same for all sides.
  ValoresColunas c{{QStringLiteral("prazosolucao"), momentoEntregaGravado(D.PrazoSolucao)},
                   {QStringLiteral("observacao"), D.Observacao}};
  if (Fabrica) {
    c.append({QStringLiteral("conclusao"), dataEntregaGravada(D.Conclusao)});
  } else {
    c.append({QStringLiteral("tipo"), D.Tipo});
    c.append({QStringLiteral("solucionado"), momentoEntregaGravado(D.Solucionado)});
  }
  return c;
}
// Keeps just what the user can edit. The author and the moment of registration are dropped, so a
// change does not compare or rewrite them.
DadosOcorrencia dadosDaOcorrencia(const LinhaOcorrencia& L) {
  DadosOcorrencia d;
  d.Recno = L.Recno;
  d.Tipo = L.Tipo;
  d.Observacao = L.Observacao;
  d.PrazoSolucao = L.PrazoSolucao;
  d.Solucionado = L.Solucionado;
  d.Conclusao = L.Conclusao;
  return d;
}
// The row as stored, read as the window's list reads it.
LinhaOcorrencia linhaDaOcorrencia(bool Fabrica, const estmovdb::LinhaLida& r) {
  // Serves both the list and the row read under lock. usuario_ is calculated by the statement of
  // LeOcorrencias and is not a column of the locked read; that makes no difference to a change, as
  // dadosDaOcorrencia drops it.
  LinhaOcorrencia o;
  o.Recno = r.Valor("recno").toLongLong();
  o.Usuario = r.Texto("usuario_");
  o.Observacao = r.Texto("observacao");
  o.Registro = r.Valor("registrodatahora").toDateTime();
  o.PrazoSolucao = r.Valor("prazosolucao").toDateTime();
  // Each table has its own closing column, and tipo exists for assistances; the fields of the
  // other kind stay at their defaults.
  if (!Fabrica) {
    o.Tipo = r.Texto("tipo");
    o.Solucionado = r.Valor("solucionado").toDateTime();
  } else {
    o.Conclusao = r.Valor("conclusao").toDate();
  }
  return o;
}
}  // namespace

// D.Recno 0 inserts under D.IdMontagem, any other value changes that row against Lida. Unlike
// GravaEntrega it has no error result: a refusal or failure leaves as an exception, and then no
// notice is given. Answers the recno of the row written.
qint64 GravaOcorrencia(const SessaoCaixa& Sessao, bool Fabrica, const DadosOcorrencia& D, const LinhaOcorrencia& Lida) {
  TZConnection* Conexao = Sessao.Rede;
  const QString tabela = Fabrica ? QStringLiteral("etfabrica") : QStringLiteral("etmanutencao");
  qint64 recno = D.Recno;
  ConflitosColunas conflitos;
  ExecutaLancamento(
      [&] {
        if (D.Recno == 0) {
          // The assembly row, locked: one another workstation deleted meanwhile
          // takes no occurrence.
          if (!estmovdb::LeLinha(Conexao, QStringLiteral("select recno from etmontagem where recno=:r for update"),
                                 {{QStringLiteral("r"), D.IdMontagem}})
                   .Achou)
            throw ERecusaLancamento(QStringLiteral("a montagem ") + QString::number(D.IdMontagem) +
                                    QStringLiteral(" foi excluída por outra estação: nada foi gravado"));
          QList<QPair<QString, QVariant>> colunas;
          for (const ValorColuna& c : valoresDaOcorrencia(Fabrica, D)) colunas.append({c.Nome, c.Valor});
          // Set on the insert alone: since valoresDaOcorrencia does not name these three, a later
          // change cannot move the record to another assembly or replace who registered it and
          // when. The moment comes from the server, so records made at workstations with different
          // clocks still compare.
          colunas << QPair<QString, QVariant>{QStringLiteral("id_montagem"), D.IdMontagem}
                  << QPair<QString, QVariant>{QStringLiteral("id_usuario"), D.IdUsuario}
                  << QPair<QString, QVariant>{QStringLiteral("registrodatahora"),
                                              DateTimeToQDateTime(AgoraServidor(Conexao).DataHora)};
          estmovdb::InsereColunas(Conexao, tabela, colunas);
          recno = estmovdb::LeLinha(Conexao, QStringLiteral("select last_insert_id() r")).Valor("r").toLongLong();
          return;
        }
        // The three sides go through valoresDaOcorrencia: the row as read, the window and, by the
        // lambda, the row as stored under lock. The lambda is needed to carry Fabrica, which the
        // function's signature has no place for.
        conflitos = gravaColunasEntrega(
            Conexao, tabela, D.Recno, valoresDaOcorrencia(Fabrica, dadosDaOcorrencia(Lida)),
            valoresDaOcorrencia(Fabrica, D),
            [Fabrica](const estmovdb::LinhaLida& r) {
              return valoresDaOcorrencia(Fabrica, dadosDaOcorrencia(linhaDaOcorrencia(Fabrica, r)));
            },
            nullptr);
      },
      Conexao);
  const AutorLog autor = AutorLogDaSessao(Sessao);
  // Called after the posting has ended, so no row is locked while the user is told. For a new
  // record the list of conflicts is empty.
  AvisaConflitosAlteracao(&autor, Sessao.Apelido(),
                          (Fabrica ? QStringLiteral("o registro de fábrica ") : QStringLiteral("a assistência ")) +
                              QString::number(D.Recno),
                          conflitos);
  return recno;
}

namespace {
// The row of a delivery's stage, read under lock inside the caller's posting;
// false when another workstation deleted it.
bool travaLinhaEntrega(TZConnection* Conexao, const char* Tabela, qint64 Recno) {
  // The lock lasts until the caller's transaction ends; outside one it would be released at once
  // and protect nothing.
  return estmovdb::LeLinha(Conexao,
                           QStringLiteral("select recno from %1 where recno=:r for update").arg(QLatin1String(Tabela)),
                           {{QStringLiteral("r"), Recno}})
      .Achou;
}
}  // namespace

// Answers the refusal's text, or an empty one when the deletion went through. Failures of the
// database leave as exceptions, so the caller has both to expect.
QString ExcluiLinhaEntrega(TZConnection* Conexao, Etapa E, qint64 Recno) {
  // Indexed by the value of Etapa, so the order here must follow the order of its enumerators; a
  // stage put in the middle of one and not the other would delete from the wrong table.
  static const char* const tabelas[] = {"etentrega", "etmontagem", "etmanutencao", "etfabrica"};
  QString recusa;
  ExecutaLancamento(
      [&] {
        // Cleared at each run of the body, so a refusal from an undone attempt does not survive
        // into the next.
        recusa.clear();
        // The dependents are written under this row's lock: read after it,
        // the refusal sees the ones another workstation added meanwhile.
        if (E == Etapa::Entrega || E == Etapa::Montagem) {
          // The counterpart of the locks taken by IncluiMontagemEntrega on the delivery and by
          // GravaOcorrencia on the assembly. If the insert came first, this waits and the check
          // then finds the new row; if this came first, the insert waits, finds its parent gone
          // and is refused. A row already gone is no error here: the deletion matches nothing.
          travaLinhaEntrega(Conexao, tabelas[static_cast<int>(E)], Recno);
          recusa = E == Etapa::Entrega ? RecusaExcluirEntrega(Conexao, Recno) : RecusaExcluirMontagem(Conexao, Recno);
          if (!recusa.isEmpty()) return;
        }
        // Assistances and factory records come straight here, as no check for dependents applies
        // to them.
        ExecutaSqlLancamento(QStringLiteral("delete from ") + QString::fromLatin1(tabelas[static_cast<int>(E)]) +
                                 QStringLiteral(" where recno=:r"),
                             {{QStringLiteral("r"), Recno}}, Conexao);
      },
      Conexao);
  return recusa;
}

// Adds an item chosen by hand, so it does not ask that the product be marked 'montar', as the
// generation in GravaEntrega does. Both refusals are thrown and nothing is inserted.
void IncluiMontagemEntrega(TZConnection* Conexao, qint64 IdEntrega, qint64 IdVendadet, int IdUsuario) {
  ExecutaLancamento(
      [&] {
        // The lock keeps the delivery from being deleted between this read and the insert. The
        // company and number read here, not values from the window, decide below which document
        // the item must belong to.
        const estmovdb::LinhaLida entrega = estmovdb::LeLinha(
            Conexao, QStringLiteral("select empresa,numero from etentrega where recno=:r for update"),
            {{QStringLiteral("r"), IdEntrega}});
        if (!entrega.Achou)
          throw ERecusaLancamento(QStringLiteral("a entrega ") + QString::number(IdEntrega) +
                                  QStringLiteral(" foi excluída por outra estação: nada foi gravado"));
        // The item as stored now, under lock: a line of the delivery's own
        // document that is still delivered. A line removed from the sale (or
        // deleted, at another workstation too since the list was read), or one
        // the customer gave back in an exchange, is not assembled, nor is its
        // assembler paid for it.
        if (!estmovdb::LeLinha(Conexao,
                               QStringLiteral("select recno from vendadet where recno=:i and empresa=:e and numero=:n "
                                              "and ") +
                                   QLatin1String(estmovdb::kLinhaQueConta) + QStringLiteral(" for update"),
                               {{QStringLiteral("i"), IdVendadet},
                                {QStringLiteral("e"), entrega.Valor("empresa")},
                                {QStringLiteral("n"), entrega.Valor("numero")}})
                 .Achou)
          throw ERecusaLancamento(QStringLiteral("o ítem não está mais na venda [") + entrega.Texto("numero") +
                                  QStringLiteral("] ou foi devolvido numa troca: nada foi gravado"));
        ExecutaSqlLancamento(QStringLiteral("insert into etmontagem (id_vendadet,id_usuario,id_entrega) values "
                                            "(:i,:u,:e)"),
                             {{QStringLiteral("i"), IdVendadet}, {QStringLiteral("u"), IdUsuario},
                              {QStringLiteral("e"), IdEntrega}},
                             Conexao);
      },
      Conexao);
}

// Drops the first three characters and keeps at most the ten that follow: ABC1234567 becomes
// 1234567. A number of three characters or fewer gives an empty text.
QString NumeroFormularioMontagem(const QString& Numero) { return Numero.mid(3, 10); }

}  // namespace entrega

namespace entrega {

namespace {
// The calculated columns as subqueries of one row each, so the list keeps
// one row per delivery whatever the customer or people tables hold.
// A column of the delivery window's listings.
ColunaListagemAjuste colunaListagemEntrega(const char* Titulo, const char* Campo, int Largura) {
  // The title is read as UTF-8 because it may carry accents, as in "Número". Campo must be the
  // name a column has in the report's statement, where the value is looked up.
  ColunaListagemAjuste c;
  c.Titulo = QString::fromUtf8(Titulo);
  c.Campo = QString::fromLatin1(Campo);
  c.Largura = Largura;
  return c;
}

// The text refers to etentrega from inside the subquery, so it works just within a statement that
// reads that table. The limit keeps it to one value, without which a second matching sale would
// make the statement fail. Empty when there is no sale.
const QString& clienteDaEntrega() {
  static const QString cliente = QStringLiteral(
      "(select v.cliente from venda v where v.numero=etentrega.numero and v.empresa=etentrega.empresa limit 1)");
  return cliente;
}
}  // namespace

// Runs the statement of MontaFiltroEntrega with more columns put into its select; its joins,
// conditions, order and parameters stay as they are.
QList<LinhaEntrega> LeEntregas(TZConnection* Conexao, const ComandoEntrega& Comando) {
  const QString& cliente = clienteDaEntrega();
  QString sql = Comando.Sql;
  // The added names end in an underscore, which keeps them apart from the table's own columns
  // brought by "etentrega.*". The customer's subquery appears twice: for the name and, by that
  // name, for the phones. The people are subqueries too, so a delivery without a driver stays in
  // the list with the name empty.
  sql.replace(QStringLiteral("select etentrega.* from"),
              QStringLiteral("select etentrega.*,") + cliente +
                  QStringLiteral(" nomecliente_,(select concat_ws(' ',c.FoneResidencial,c.Celular,c.FoneComercial) from "
                                 "cliente c where c.fantasia=") +
                  cliente +
                  QStringLiteral(" limit 1) numtel_,(select u.nome from vendedor u where u.id_vendedor=etentrega.id_usuario "
                                 "and etentrega.id_usuario>0 limit 1) usuario_,(select m.apelido from vendedor m where "
                                 "m.id_vendedor=etentrega.id_motorista and etentrega.id_motorista>0 limit 1) motorista_ from"));
  QList<LinhaEntrega> l;
  for (const estmovdb::LinhaLida& r : estmovdb::LeLinhas(Conexao, sql, Comando.Parametros)) {
    LinhaEntrega e;
    e.Recno = r.Valor("recno").toLongLong();
    e.IdMotorista = r.Valor("id_motorista").toInt();
    e.Empresa = r.Texto("empresa");
    e.Numero = r.Texto("numero");
    e.Usuario = r.Texto("usuario_");
    e.NomeCliente = r.Texto("nomecliente_");
    e.Motorista = r.Texto("motorista_");
    // concat_ws skips a null phone but not an empty one, which leaves two blanks in a row;
    // simplified() reduces them to one and trims the ends.
    e.Fones = r.Texto("numtel_").simplified();
    e.Observacao = r.Texto("observacao");
    e.PrazoEntrega = r.Valor("prazoentrega").toDate();
    e.DataEntrega = r.Valor("dataentrega").toDate();
    e.DataMontagem = r.Valor("datamontagem").toDate();
    // The delivery as it was read, kept beside the fields shown. It is what GravaEntrega needs as
    // Lida to tell the user's changes from those of others, so it must not be updated while the
    // user edits.
    e.Lida = dadosDaLinhaEntrega(r);
    l << e;
  }
  return l;
}

QList<LinhaMontagem> LeMontagens(TZConnection* Conexao, qint64 IdEntrega, const QString& Empresa,
                                 const QString& Fabricante) {
  // The newest assembly comes first, an order ListagemAssistencia relies on when it takes the
  // first. The item is a left join, so an assembly whose sale line is gone still appears, with the
  // product fields empty, as long as no manufacturer is asked for.
  QList<LinhaMontagem> l;
  const QList<estmovdb::LinhaLida> rs = estmovdb::LeLinhas(
      Conexao,
      QStringLiteral("select m.*,d.codigo,d.descricao,d.qtde,d.precovenda,d.vldesconto,d.total,"
                     "(select u.apelido from vendedor u where u.id_vendedor=m.id_usuario and m.id_usuario>0 limit 1) usuario_,"
                     "(select t.apelido from vendedor t where t.id_vendedor=m.id_montador and m.id_montador>0 limit 1) montador_,"
                     "(select t.fonecelular from vendedor t where t.id_vendedor=m.id_montador and m.id_montador>0 limit 1) fone_ "
                     "from etmontagem m left join vendadet d on d.recno=m.id_vendadet where m.id_entrega=:e order by m.recno desc"),
      {{QStringLiteral("e"), IdEntrega}});
  for (const estmovdb::LinhaLida& r : rs) {
    LinhaMontagem m;
    m.Recno = r.Valor("recno").toLongLong();
    m.IdVendadet = r.Valor("id_vendadet").toLongLong();
    // With a manufacturer given this costs one more query per assembly; with none it answers at
    // once. Empresa matters here alone: the assemblies themselves are chosen by the delivery.
    if (!MontagemDoFabricante(Conexao, m.IdVendadet, Empresa, Fabricante)) continue;
    m.IdMontador = r.Valor("id_montador").toInt();
    m.Usuario = r.Texto("usuario_");
    m.Montador = r.Texto("montador_");
    m.Telefone = r.Texto("fone_");
    m.Codigo = r.Texto("codigo");
    m.Descricao = r.Texto("descricao");
    m.Observacao = r.Texto("observacao");
    m.PerMontador = r.Numero("permontador");
    m.Qtde = r.Numero("qtde");
    m.PrecoVenda = r.Numero("precovenda");
    m.Desconto = r.Numero("vldesconto");
    m.Total = r.Numero("total");
    m.DataMontagem = r.Valor("datamontagem").toDate();
    l << m;
  }
  return l;
}

// Ordered by deadline from the latest to the earliest, with those without one last, as MySQL puts
// nulls in a descending order. ListagemAssistencia takes the first of this list.
QList<LinhaOcorrencia> LeOcorrencias(TZConnection* Conexao, bool Fabrica, qint64 IdMontagem) {
  QList<LinhaOcorrencia> l;
  const QString tabela = Fabrica ? QStringLiteral("etfabrica") : QStringLiteral("etmanutencao");
  for (const estmovdb::LinhaLida& r : estmovdb::LeLinhas(
           Conexao,
           QStringLiteral("select o.*,(select u.apelido from vendedor u where u.id_vendedor=o.id_usuario and o.id_usuario>0 "
                          "limit 1) usuario_ from ") +
               tabela + QStringLiteral(" o where o.id_montagem=:m order by o.prazosolucao desc"),
           {{QStringLiteral("m"), IdMontagem}})) {
    l << linhaDaOcorrencia(Fabrica, r);
  }
  return l;
}

DireitosEtapa DireitosDaEtapa(Etapa E) {
  // There is no default, so a compiler that checks enumerations can point out a stage added later.
  // The factory's case leaves the switch for the last return, which also gives every path a value.
  switch (E) {
    case Etapa::Entrega: return {"moventregaincluir", "moventregaexcluir", "moventregaalterar"};
    case Etapa::Montagem: return {"movmontagemincluir", "movmontagemexcluir", "movmontagemalterar"};
    case Etapa::Assistencia: return {"movassistenciaincluir", "movassistenciaexcluir", "movassistenciaalterar"};
    case Etapa::Fabrica: break;
  }
  return {"movfabricaincluir", "movfabricaexcluir", "movfabricaalterar"};
}

namespace {
// The four columns that can be edited in an assembly row. The product, quantity and prices of
// LinhaMontagem come from the sale's item and are not written back.
ValoresColunas valoresDaMontagem(const LinhaMontagem& M) {
  return {{QStringLiteral("id_montador"), M.IdMontador},
          {QStringLiteral("permontador"), M.PerMontador},
          {QStringLiteral("datamontagem"), dataEntregaGravada(M.DataMontagem)},
          {QStringLiteral("observacao"), M.Observacao}};
}
// Reads the stored row with the same conversions as LeMontagens, so a null assembler or amount is
// 0 in both and is not taken for a change. A column added above must be read here too; otherwise
// the stored side would hold its default.
ValoresColunas valoresDaLinhaMontagem(const estmovdb::LinhaLida& r) {
  LinhaMontagem m;
  m.IdMontador = r.Valor("id_montador").toInt();
  m.PerMontador = r.Numero("permontador");
  m.DataMontagem = r.Valor("datamontagem").toDate();
  m.Observacao = r.Texto("observacao");
  return valoresDaMontagem(m);
}
}  // namespace

// Changes an existing row and makes none: new assemblies come from GravaEntrega or
// IncluiMontagemEntrega. If the row was deleted meanwhile, gravaColunasEntrega throws and the
// notice below is not reached.
void GravaMontagem(const SessaoCaixa& Sessao, const LinhaMontagem& M, const LinhaMontagem& Lida) {
  TZConnection* Conexao = Sessao.Rede;
  ConflitosColunas conflitos;
  ExecutaLancamento(
      [&] {
        conflitos = gravaColunasEntrega(Conexao, QStringLiteral("etmontagem"), M.Recno, valoresDaMontagem(Lida),
                                        valoresDaMontagem(M), valoresDaLinhaMontagem, nullptr);
      },
      Conexao);
  const AutorLog autor = AutorLogDaSessao(Sessao);
  AvisaConflitosAlteracao(&autor, Sessao.Apelido(), QStringLiteral("a montagem de ") + M.Descricao, conflitos);
}

}  // namespace entrega

namespace entrega {

// Prepares the report without running it, from the same command as the list, so the print has the
// rows the filter gives. ForaDoPrazo changes the titles and columns alone: the condition for late
// deliveries has to be in Comando already, by the filter's EntregaAtrasada.
RelatorioAjuste ListagemEntregas(const ComandoEntrega& Comando, bool ForaDoPrazo, const QString& Empresa) {
  const QString& cliente = clienteDaEntrega();
  RelatorioAjuste r;
  r.Sql = Comando.Sql;
  // The deadline is turned into text under its own name, yet the statement still sorts by date:
  // its order names etentrega.prazoentrega, which is the table's column and not this alias.
  // coalesce turns missing values into empty text.
  r.Sql.replace(
      QStringLiteral("select etentrega.* from"),
      QStringLiteral("select etentrega.numero,coalesce(") + cliente +
          QStringLiteral(",'') nomecliente,date_format(etentrega.prazoentrega,'%d/%m/%Y') prazoentrega,"
                         "coalesce(etentrega.observacao,'') observacao,coalesce((select concat_ws(' ',c.FoneResidencial,"
                         "c.Celular,c.FoneComercial) from cliente c where c.fantasia=") +
          cliente +
          QStringLiteral(" limit 1),'') numtel,coalesce((select m.apelido from vendedor m where "
                         "m.id_vendedor=etentrega.id_motorista and etentrega.id_motorista>0 limit 1),'') motorista from"));
  r.Parametros = Comando.Parametros;
  r.TituloSecundario = Empresa;
  // No total line in this listing; the assistance one below fills the same two fields.
  r.CampoSoma.clear();
  r.RotuloSoma.clear();
  if (ForaDoPrazo) {
    r.Titulo = QStringLiteral("Entrega fora do prazo");
    r.TituloTerciario = Comando.Descricao;
    r.Colunas = {colunaListagemEntrega("Número", "numero", 90), colunaListagemEntrega("Nome cliente", "nomecliente", 250),
                 colunaListagemEntrega("Telefone", "numtel", 170), colunaListagemEntrega("Motorista", "motorista", 150)};
  } else {
    r.TituloTerciario = QStringLiteral("Listagem de entrega ") + Comando.Descricao;
    r.Colunas = {colunaListagemEntrega("Número", "numero", 80), colunaListagemEntrega("Nome cliente", "nomecliente", 200),
                 colunaListagemEntrega("Prazo", "prazoentrega", 70), colunaListagemEntrega("Observação", "observacao", 300)};
    r.Colunas.last().Quebra = true;
  }
  return r;
}

// Reads from Rede, writes the rows into the work table at Tmp and answers a report over that
// table. There is one row per delivery received, including those with no assembly or no
// assistance, whose fields stay blank. Empresa and Descricao serve as titles alone.
RelatorioAjuste ListagemAssistencia(TZConnection* Rede, TZConnection* Tmp, const QString& Tabela,
                                    const QList<LinhaEntrega>& Entregas, const QString& Fabricante,
                                    const QString& Empresa, const QString& Descricao) {
  // Texts cut to the work table's columns.
  const auto cabe = [](const QString& t, int n) { return QVariant(t.left(n)); };
  // An open assistance has no solucionado, and its cell is left empty.
  const auto dia = [](const QDateTime& d) { return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  QList<QVariantList> linhas;
  // Numbers the rows from 1 in the order received; the report's statement sorts by it, so the
  // print follows the list given.
  int recno = 0;
  for (const LinhaEntrega& e : Entregas) {
    // The delivery's own company is used, not the Empresa of the title, because the list may mix
    // companies and the manufacturer is looked up by company.
    const QList<LinhaMontagem> m = LeMontagens(Rede, e.Recno, e.Empresa, Fabricante);
    LinhaOcorrencia o;
    QString produto;
    // Just the first assembly, the newest that passes the manufacturer, and its first assistance,
    // the one with the latest deadline, stand for the delivery. A delivery with three assemblies
    // still prints one line.
    if (!m.isEmpty()) {
      produto = m.first().Codigo + QStringLiteral("  ") + m.first().Descricao.left(50);
      const QList<LinhaOcorrencia> a = LeOcorrencias(Rede, false, m.first().Recno);
      if (!a.isEmpty()) o = a.first();
    }
    // The order must be that of the insert's columns below, whose names do not tell the content:
    // placa receives the type, vendedor the deadline, contato the solution date and referente the
    // product. The same pairs return in the report's columns.
    linhas << QVariantList{++recno,         cabe(e.Numero, 30),  cabe(e.NomeCliente, 60),         cabe(e.Fones, 30),
                           cabe(o.Tipo, 25), dia(o.PrazoSolucao), cabe(dia(o.Solucionado), 20), cabe(produto, 80)};
  }
  // A failing statement goes on to the caller, which reports it; nothing is printed.
  ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela, {}, Tmp);
  // Blocks of 500 rows of eight values bound the size of each statement: 1200 deliveries go in as
  // 500, 500 and 200. With no deliveries the loop does not run, which also avoids an insert with
  // no values.
  for (qsizetype i = 0; i < linhas.size(); i += 500) {
    ParametrosSql p;
    const QString v = ParametrosLinhas(linhas.mid(i, 500), p);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela +
                             QStringLiteral(" (recno,documento,cliente,fone,placa,vendedor,contato,referente) values ") + v,
                         p, Tmp);
  }
  RelatorioAjuste r;
  r.Conexao = Tmp;
  r.Titulo = QStringLiteral("Assistência técnica");
  r.TituloSecundario = Empresa;
  r.TituloTerciario = Descricao;
  r.Sql = QStringLiteral("select documento,cliente,fone,placa,vendedor,contato,referente from ") + Tabela +
          QStringLiteral(" order by recno");
  // The total is a count: documento names the column, and ContaLinhas asks for the number of lines
  // instead of a sum of document numbers.
  r.CampoSoma = QStringLiteral("documento");
  r.ContaLinhas = true;
  r.RotuloSoma = QStringLiteral("Qtde Total = ");
  r.Colunas = {colunaListagemEntrega("Número", "documento", 86), colunaListagemEntrega("Nome cliente", "cliente", 150),
               colunaListagemEntrega("Telefone", "fone", 100),   colunaListagemEntrega("Tipo", "placa", 60),
               colunaListagemEntrega("Prazo", "vendedor", 80),   colunaListagemEntrega("Solucionado", "contato", 80),
               colunaListagemEntrega("Produto", "referente", 150)};
  r.Colunas[1].Quebra = true;
  return r;
}

// Fills the work table with the items and answers the form's heading. Both refusals come before
// the table is touched, so a refused form leaves its previous content; they return in Erro, and
// Coluna is filled for the missing date.
FormularioMontagem MontaFormularioMontagem(TZConnection* Rede, TZConnection* Tmp, const QString& Tabela,
                                           const LinhaEntrega& Entrega, const QString& Montador) {
  FormularioMontagem f;
  if (!Entrega.DataMontagem.isValid()) {
    f.Erro = QStringLiteral(", necessário definir a data da montagem !!!");
    f.Coluna = QStringLiteral("datamontagem");
    return f;
  }
  // The items are chosen by the sale's number and company and not by the delivery's recno, with
  // the inner join keeping those that have an assembly row. Lines that no longer count in the sale
  // stay out, as in the generation of assemblies.
  const QList<estmovdb::LinhaLida> itens = estmovdb::LeLinhas(
      Rede,
      QStringLiteral("select vendadet.codigo,vendadet.qtde,vendadet.detalhada,vendadet.total,vendadet.vldesconto,"
                     "vendadet.precovenda from vendadet inner join etmontagem on etmontagem.id_vendadet=vendadet.recno "
                     "where vendadet.numero=:n and vendadet.empresa=:e and ") +
          estmovdb::LinhaQueContaDe(QStringLiteral("vendadet")) + QStringLiteral(" order by vendadet.recno"),
      {{QStringLiteral("n"), Entrega.Numero}, {QStringLiteral("e"), Entrega.Empresa}});
  // Without this test the insert below would be built with no rows after "values".
  if (itens.isEmpty()) {
    f.Erro = QStringLiteral(", não existem itens lançados para a montagem !!!");
    return f;
  }
  QList<QVariantList> linhas;
  // The values follow the column order of the insert below, which is not the order of the select
  // above; the two lists must change together.
  for (const estmovdb::LinhaLida& i : itens)
    linhas << QVariantList{i.Texto("codigo"), i.Numero("qtde"), i.Numero("precovenda"), i.Numero("vldesconto"),
                           i.Numero("total"), i.Texto("detalhada")};
  ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela, {}, Tmp);
  ParametrosSql p;
  const QString v = ParametrosLinhas(linhas, p);
  ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela +
                           QStringLiteral(" (codigo,qtde,precovenda,vldesconto,total,detalhada) values ") + v,
                       p, Tmp);
  f.Tmp = Tmp;
  f.Tabela = Tabela;
  f.Itens = int(linhas.size());
  // The customer of the sale's company, else the first entered of the name.
  const estmovdb::LinhaLida c = estmovdb::LeLinha(
      Rede,
      QStringLiteral("select fantasia,FoneResidencial,fonecomercial,celular,bairro,cep,endereco,numero,referencia "
                     "from cliente where fantasia=:f") +
          EmpresaPrimeiroSql(),
      {{QStringLiteral("f"), Entrega.NomeCliente}, {QStringLiteral("empresa"), Entrega.Empresa}});
  f.Fantasia = c.Texto("fantasia");
  QStringList fones;
  // Blank phones are skipped before joining, so with the first and last filled the text is those
  // two with one comma, and no comma is left over.
  for (const char* k : {"FoneResidencial", "fonecomercial", "celular"})
    if (const QString t = c.Texto(k).trimmed(); !t.isEmpty()) fones << t;
  f.Telefone = fones.join(u',');
  f.Endereco = c.Texto("endereco") + u' ' + c.Texto("numero");
  f.Bairro = c.Texto("bairro");
  f.Cep = c.Texto("cep");
  f.Referencia = c.Texto("referencia");
  f.Empresa = Entrega.Empresa;
  // The form shows the shortened number, while the items were looked up by the full one.
  f.Numero = NumeroFormularioMontagem(Entrega.Numero);
  f.Montador = Montador;
  f.Data = Entrega.DataMontagem;
  return f;
}

}  // namespace entrega
