/*
 * Turns the filter panel's fields into SQL conditions, bound values and readable texts, and then
 * into the end of the activity query. MontaFiltro collects two lists, the conditions on the
 * activity and those on its progress entries, and joins them with "and". CaudaDoFiltro adds the
 * where, the order and the limit, and lets recently saved activities in beside the conditions.
 * Both take the table names from TabelasDaVisao, so they must be given the same view. A filter
 * whose Recusa is filled lacks the refused condition and must not be run.
 */
#include "organizer/OrganizadorFiltro.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"

// The three names belong together, as entries and attachments are looked up in the tables of the
// activity's own view.
TabelasOrganizador TabelasDaVisao(VisaoOrganizador Visao) {
  if (Visao == VisaoOrganizador::Arquivada)
    return {QStringLiteral("concluid"), QStringLiteral("andamhs"), QStringLiteral("concluidanexo")};
  return {QStringLiteral("atendcli"), QStringLiteral("andamat"), QStringLiteral("atendclianexo")};
}

void LimpaCamposFiltro(CamposFiltro& C) {
  // Only the listed fields are emptied. Recno is not among them, so an activity chosen by a caller
  // stays in the filter.
  for (QString* t : {&C.Cliente, &C.Contato, &C.Documento, &C.Numero, &C.Sistema, &C.Versao, &C.Aviso, &C.Operador,
                     &C.Tecnico, &C.Prioridade, &C.Acompanhamento, &C.Atividade, &C.Assunto, &C.InicioAbertura,
                     &C.FimAbertura, &C.InicioConclusao, &C.FimConclusao})
    t->clear();
  C.Situacao = SituacaoAndamento::Nenhuma;
}

namespace {

bool textoPreenchidoFiltro(const QString& v) { return !v.trimmed().isEmpty(); }

// "dd/mm/yyyy hh:mm" (or a date alone, at midnight) as the server reads it; as an
// end bound (Fim) the last second it holds: that whole minute, or with its time
// left blank the whole day.
QVariant momentoFiltro(const QDateTime& m, bool HoraDigitada, bool Fim) {
  // For "05/03/2026 14:30" a start gives 2026-03-05 14:30:00 and an end 2026-03-05 14:30:59; an
  // end typed as the date alone gives 2026-03-05 23:59:59.
  if (!Fim) return m.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
  return HoraDigitada ? m.toString(QStringLiteral("yyyy-MM-dd HH:mm:59"))
                      : QString(m.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
}

// The midnight that opens the day (Fim: the midnight after it) as the server reads it.
QVariant diaInteiroFiltro(const QDate& d, bool Fim) {
  // An end of 31/12/2026 becomes 2027-01-01 00:00:00, so it has to be compared with "<": with "<="
  // an activity at that very midnight would slip in.
  return QString((Fim ? d.addDays(1) : d).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
}

// The alert count as typed, the shop's way ("1.000" is a thousand, "1,5" one and
// a half); null when it is no number, which then matches nothing (never 0,
// which would match every activity).
QVariant avisoFiltro(const QString& v) {
  const std::optional<double> n = DecimalDoTexto(v);
  return n ? QVariant(*n) : QVariant();
}

}  // namespace

// Each filled field adds up to three things in step: a condition with its bound value, a piece of
// Descricao and a piece of Rotulo. A new field needs its own placeholder name, since the values
// are matched to the text by name.
FiltroOrganizador MontaFiltro(const CamposFiltro& C, VisaoOrganizador Visao, const QString& Apelido, bool Supervisor) {
  FiltroOrganizador f;
  const TabelasOrganizador t = TabelasDaVisao(Visao);
  const QString A = t.Atividade;
  const QString P = t.Andamento;
  QStringList cond;
  // Stores the value and returns its placeholder (":fcliente") for the SQL text. Call it once per
  // name; the returned text may be repeated in the query, as usuario is below.
  const auto valor = [&f](const QString& nome, const QVariant& v) -> QString {
    f.Valores.append({nome, v});
    return u':' + nome;
  };
  const QString usuario = valor(QStringLiteral("fusuario"), Apelido);
  // A null, blank or 'F' mark leaves the activity visible to everybody; 'T' keeps it for its
  // creator and its responsible. The outer parentheses keep the "or" parts together once the
  // conditions are joined with "and".
  const QString privacidade = QStringLiteral("(%1.Privado is null or %1.Privado='' or %1.Privado='F' or (%1.Privado='T' "
                                             "and (%1.Atendente=%2 or %1.Responsavel=%2)))")
                                  .arg(A, usuario);
  if (!Supervisor) cond << privacidade;

  // Adds a "like" condition. With comeco the text must open the column: "SIL" is bound as "SIL%";
  // without it the text may stand anywhere, "%SIL%". The wildcards go into the bound value, never
  // into the SQL.
  const auto texto = [&](const QString& v, const QString& nome, const QString& coluna, const QString& descricao,
                         const QString& rotulo, bool comeco) {
    if (!textoPreenchidoFiltro(v)) return;
    cond << coluna + QStringLiteral(" like ") + valor(nome, comeco ? QString(v + u'%') : QString(u'%' + v + u'%'));
    f.Descricao += QStringLiteral(" (") + descricao + u'=' + v + u')';
    f.Rotulo += u'[' + rotulo + QStringLiteral(" = ") + v + u']';
  };
  // A period takes its days whole, to the last second of the last one: from the
  // first day's midnight up to (not including) the midnight after the last day.
  // A date left wholly blank asks nothing; one typed in part (" 5/03/2026" is the
  // 5th) is read whole or refuses the filter naming its field, never dropped.
  const auto recusa = [&f](const QString& rotulo) {
    // Keeps the first refusal only, so the user is told of one field at a time, in the order the
    // dates are read below.
    if (f.Recusa.isEmpty()) f.Recusa = QStringLiteral(", a data ") + rotulo + QStringLiteral(" informada não é válida, verifique!");
  };
  // From 01/03/2026 to 05/03/2026 gives Inicio>= 2026-03-01 00:00:00 and Inicio< 2026-03-06
  // 00:00:00. The texts for the user still show "<=" and the day as typed, because the last day is
  // included.
  const auto data = [&](const QString& v, const QString& nome, const QString& coluna, const char* op,
                        const QString& descricao) {
    // Must precede the validity test, since a field left blank is no valid date either and would
    // refuse the whole filter.
    if (DataNaoDigitada(v)) return;
    const bool fim = QLatin1String(op) == u"<=";
    const QDate d = DataDigitadaDiaMesAno(v);
    if (!d.isValid()) return recusa((fim ? QStringLiteral("final de ") : QStringLiteral("inicial de ")) + descricao);
    cond << coluna + (fim ? QStringLiteral("<") : QLatin1String(op)) + valor(nome, diaInteiroFiltro(d, fim));
    f.Descricao += QStringLiteral(" (") + descricao + QLatin1String(op) + v + u')';
    f.Rotulo += u'[' + descricao + u' ' + QLatin1String(op) + u' ' + v + u']';
  };

  if (textoPreenchidoFiltro(C.Recno)) {
    cond << A + QStringLiteral(".Recno=") + valor(QStringLiteral("frecno"), C.Recno.trimmed());
    f.Descricao += QStringLiteral(" (Recno=") + C.Recno + u')';
    f.Rotulo += QStringLiteral("[Recno = ") + C.Recno + u']';
  }
  texto(C.Cliente, "fcliente", A + ".Cliente", "Cliente", "Cliente", true);
  texto(C.Contato, "fcontato", A + ".Contato", "Contato", "Contato", true);
  texto(C.Documento, "fdocumento", A + ".objeto", "Documento", "Documento", true);
  texto(C.Prioridade, "fprioridade", A + ".prioridade", "Prioridade", "Prioridade", true);
  // The version is compared whole, not by its beginning: "2.1" must not bring "2.15" along.
  if (textoPreenchidoFiltro(C.Versao)) {
    cond << A + QStringLiteral(".Versao=") + valor(QStringLiteral("fversao"), C.Versao);
    f.Descricao += QStringLiteral(" (Versão=") + C.Versao + u')';
    f.Rotulo += QStringLiteral("[Versão = ") + C.Versao + u']';
  }
  // The only text field searched in the middle of the column: "234" finds number 12345.
  texto(C.Numero, "fnumero", A + ".Numero", QStringLiteral("Número"), QStringLiteral("Número"), false);
  texto(C.Operador, "foperador", A + ".Atendente", "Criador", "Criador", true);
  // The bound value is the number read from the text, while the labels repeat what was typed:
  // "1.000" is compared as 1000 and shown as "[Avisos >= 1.000]".
  if (textoPreenchidoFiltro(C.Aviso)) {
    cond << A + QStringLiteral(".cobradocalimo>=") + valor(QStringLiteral("faviso"), avisoFiltro(C.Aviso));
    f.Descricao += QStringLiteral(" (Avisos=") + C.Aviso + u')';
    f.Rotulo += QStringLiteral("[Avisos >= ") + C.Aviso + u']';
  }
  texto(C.Tecnico, "ftecnico", A + ".Responsavel", QStringLiteral("Responsável"), QStringLiteral("Responsável"), true);
  texto(C.Atividade, "fatividade", A + ".ResumoProblema", "Atividade", "Atividade", true);
  texto(C.Assunto, "fassunto", A + ".Assunto", "Assunto", "Assunto", true);
  texto(C.Sistema, "fsistema", A + ".Sistema", "Sistema", "Sistema", true);
  data(C.InicioAbertura, "faberturade", A + ".Inicio", ">=", "Abertura");
  data(C.FimAbertura, "faberturaate", A + ".Inicio", "<=", "Abertura");
  data(C.InicioConclusao, "fconclusaode", A + ".fim", ">=", QStringLiteral("Conclusão"));
  data(C.FimConclusao, "fconclusaoate", A + ".fim", "<=", QStringLiteral("Conclusão"));
  data(C.InicioPrazo, "fprazode", A + ".prazoconclusao", ">=", "Prazo");
  data(C.FimPrazo, "fprazoate", A + ".prazoconclusao", "<=", "Prazo");
  texto(C.Setor, "fsetor", A + ".setor", "Setor", "Setor", true);
  texto(C.Empresa, "fempresa", A + ".empresa", "Empresa", "Empresa", true);
  // Measured by the server's clock, so workstations with different clocks agree. An activity
  // without a deadline compares as null and is left out.
  if (C.Atraso) {
    cond << A + QStringLiteral(".prazoconclusao<now()");
    f.Descricao += QStringLiteral(" (Atrasado)");
    f.Rotulo += QStringLiteral("[Atrasado]");
  }
  if (C.NaoConcluido) {
    cond << QStringLiteral("(%1.fim='' or %1.fim is null)").arg(A);
    f.Descricao += QStringLiteral(" (Não Concluído)");
    f.Rotulo += QStringLiteral("[Não Concluído]");
  }

  // The progress conditions: their join over the progress table and the
  // conditions that come before the panel's.
  QStringList juncao;
  const bool ativa = Visao == VisaoOrganizador::Ativa;
  const SituacaoAndamento s = C.Situacao;
  // An activity with a customer return whose entry was read but not concluded. It carries the
  // match by number itself, because it is also used with the follower's join, which has none.
  const QString pendente = QStringLiteral("%1.retornocliente is not null and %1.retornocliente<>'' and "
                                          "%1.numero=%2.numero and %2.lido is not null and (%2.fim is null or "
                                          "%2.fim='')")
                               .arg(A, P);
  if (textoPreenchidoFiltro(C.Acompanhamento)) {
    const QString X = C.Acompanhamento;
    const QString seguidor = valor(QStringLiteral("facompanhamento"), X);
    // Like privacidade, but the entry's own user may also see a private activity. It names the
    // progress table, so it may be used only where that table is joined.
    const QString PF = QStringLiteral("(%1.Privado is null or %1.Privado='' or %1.Privado='F' or (%1.Privado='T' and "
                                      "(%1.Atendente=%3 or %1.Responsavel=%3 or %2.Atendente=%3)))")
                           .arg(A, P, usuario);
    // This join picks the follower's entries without tying them to the activity. Each branch that
    // uses it must add the match by number to juncao, or every activity would be paired with all
    // of that user's entries.
    const QString on = QStringLiteral(" inner join %1 on %1.atendente=").arg(P) + seguidor;
    // Joins the follower's entries and asks one state of them: "fim is null" becomes
    // "(atendcli.numero=andamat.numero and andamat.fim is null)". The captures are by reference,
    // so it writes straight into f and juncao.
    const auto estado = [&](const QString& teste, const QString& rotulo) {
      f.Juncao = on;
      juncao << QStringLiteral("(%1.numero=%2.numero and %2.").arg(A, P) + teste + u')';
      if (!Supervisor) juncao << PF;
      f.Rotulo += u'[' + rotulo + QStringLiteral(" = ") + X + u']';
      const auto alerta = [&](const QString& v, const char* nome, const char* op) {
        if (DataNaoDigitada(v)) return;
        const bool fim = QLatin1String(op) == u"<=";
        bool hora = false;
        const QDateTime m = DataHoraDigitada(v, &hora);
        if (!m.isValid()) return recusa(fim ? QStringLiteral("final do Alerta") : QStringLiteral("inicial do Alerta"));
        // Here the end stays "<=", because momentoFiltro returns the last second included, unlike
        // diaInteiroFiltro, which returns the first moment left out.
        juncao << P + QStringLiteral(".alerta") + QLatin1String(op) + valor(QLatin1String(nome), momentoFiltro(m, hora, fim));
        f.Rotulo += QStringLiteral("[Alerta<=") + v + u']';
        f.Descricao += QStringLiteral(" (Alerta<=") + v + u')';
      };
      alerta(C.InicioAlerta, "falertade", ">=");
      alerta(C.FimAlerta, "falertaate", "<=");
    };
    // NaoConcluido, NaoVisto and NaoCiente are asked only of the open view; in the archived one
    // they add neither join nor condition.
    switch (s) {
      case SituacaoAndamento::NaoConcluido:
        if (ativa) estado(QStringLiteral("fim is null"), QStringLiteral("Acompanhamento não concluído"));
        break;
      case SituacaoAndamento::NaoVisto:
        if (ativa) estado(QStringLiteral("lido is null"), QStringLiteral("Acompanhamento não visto"));
        break;
      case SituacaoAndamento::NaoCiente:
        if (ativa) estado(QStringLiteral("ciente is null"), QStringLiteral("Acompanhamento não ciente"));
        break;
      case SituacaoAndamento::Concluido:
        estado(QStringLiteral("fim is not null"), QStringLiteral("Acompanhamento concluído"));
        break;
      case SituacaoAndamento::PendenteConclusao:
        f.Juncao = on;
        juncao << pendente;
        if (!Supervisor) juncao << privacidade;
        f.Rotulo += QStringLiteral("[Acompanhamento Pendente Concluir = ") + X + u']';
        break;
      case SituacaoAndamento::Nenhuma:
        f.Juncao = on;
        juncao << QStringLiteral("(%1.numero=%2.numero)").arg(A, P) << PF;
        f.Rotulo += QStringLiteral("[Acompanhamento Pendente Concluir = ") + X + QStringLiteral("][Responsável  = ") +
                    X + u']';
        break;
    }
  } else if (ativa && s != SituacaoAndamento::Nenhuma && s != SituacaoAndamento::NaoConcluido) {
    // Without a follower the entries of all users count, so the join itself ties them by number.
    // An activity with three matching entries then yields three rows unless the query removes
    // repeats.
    f.Juncao = QStringLiteral(" inner join %1 on %1.numero=%2.numero").arg(P, A);
    switch (s) {
      case SituacaoAndamento::NaoVisto:
        juncao << P + QStringLiteral(".lido is null");
        f.Descricao += QStringLiteral(" (Não Visto)");
        f.Rotulo += QStringLiteral("[Não visto]");
        break;
      case SituacaoAndamento::Concluido:
        juncao << P + QStringLiteral(".fim is not null");
        f.Descricao += QStringLiteral(" (Concluído)");
        f.Rotulo += QStringLiteral("[Concluído]");
        break;
      case SituacaoAndamento::NaoCiente:
        juncao << P + QStringLiteral(".ciente is null");
        f.Descricao += QStringLiteral(" (Não Ciente)");
        f.Rotulo += QStringLiteral("[Não Ciente]");
        break;
      // Only PendenteConclusao gets here: the condition above has already kept out Nenhuma and
      // NaoConcluido.
      default:
        juncao << pendente;
        f.Rotulo += QStringLiteral("[Pendente Concluir]");
        break;
    }
  }
  // With both lists empty this is an empty text, which EmVigor reads as no condition. That happens
  // only for a supervisor, as other users carry at least the privacy condition.
  f.Condicao = (juncao + cond).join(QStringLiteral(" and "));
  f.Limite50 = C.Exibir50;
  return f;
}

QString CaudaDoFiltro(const FiltroOrganizador& F, VisaoOrganizador Visao, const QSet<int>& Salvos,
                      ValoresOrganizador& Valores) {
  // Replaces whatever the caller had in Valores, even when the tail turns out empty, so text and
  // values belong to the same filter.
  Valores = F.Valores;
  // No condition and no limit: the whole view is listed, saved activities included, so they need
  // no clause of their own. The order is left out too.
  if (!F.EmVigor()) return {};
  const QString A = TabelasDaVisao(Visao).Atividade;
  QString chaves;
  if (!Salvos.isEmpty()) {
    // A QSet has no fixed order; sorting gives the same text and values for the same keys. Keys 7
    // and 3 become "recno in (:fsalvo0,:fsalvo1)" with 3 and 7 bound.
    QList<int> lista(Salvos.begin(), Salvos.end());
    std::sort(lista.begin(), lista.end());
    QStringList nomes;
    for (int i = 0; i < lista.size(); ++i) {
      nomes << QStringLiteral(":fsalvo%1").arg(i);
      Valores.append({QStringLiteral("fsalvo%1").arg(i), lista[i]});
    }
    chaves = A + QStringLiteral(".recno in (") + nomes.join(u',') + u')';
  }
  QString r = F.Juncao;
  // The keys stand outside the parentheses, so a saved activity is listed even when it no longer
  // meets the conditions, though it still has to pass the join. Without conditions no where is
  // needed, as nothing is being left out.
  if (!F.Condicao.isEmpty())
    r += QStringLiteral(" where (") + F.Condicao + u')' + (chaves.isEmpty() ? QString() : QStringLiteral(" or ") + chaves);
  // Saved activities come first, so that the limit keeps them.
  r += QStringLiteral(" order by ") + (chaves.isEmpty() || !F.Limite50 ? QString() : u'(' + chaves + QStringLiteral(") desc,")) +
       A + QStringLiteral(".inicio desc");
  // Comes last because the limit acts on the ordered rows: the fifty newest by start, after any
  // saved ones.
  if (F.Limite50) r += QStringLiteral(" limit 0,50");
  return r;
}
