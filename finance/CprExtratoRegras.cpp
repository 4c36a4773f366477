/*
 * Builds the bank statement of one account over a period and leaves a copy in the workstation's
 * tempextrato. GeraExtrato first checks the request and the user's access, then reads the opening
 * balance and the entries of recpag in one go, sorts them, and only then accumulates the running
 * balance. The heading functions are called with the same request and the finished result, since
 * they print the account data and opening balance found by that run. The account list and the
 * company check share one SQL condition, so that what is offered and what is accepted follow the
 * same rule.
 */
#include "finance/CprExtratoRegras.h"

#include <QLocale>
#include <algorithm>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprSaldoRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// Sums and differences work on the raw integer, which holds ten-thousandths (12.34 is 123400), so
// a long running balance gathers no floating-point rounding. Only values bound for SQL or text
// become double.
Currency somaExtrato(Currency a, Currency b) { return Currency::deBruto(a.bruto() + b.bruto()); }
Currency subtraiExtrato(Currency a, Currency b) { return Currency::deBruto(a.bruto() - b.bruto()); }
double sqlExtrato(Currency a) { return double(a.bruto()) / 10000.0; }
// Brazilian format with two decimals: 1234.5 becomes "1.234,50".
QString milharesExtrato(Currency a) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(a), 'f', 2); }

// The condition on conta of the accounts the session may take, its values bound in P.
QString condicaoContasExtrato(const SessaoFinanceiro& S, ParametrosSql& P) {
  // The right lifts only the investment and confidential filters; inactive accounts stay out for
  // everybody. A null ativa counts as active.
  QString w = S.TemDireito(QStringLiteral("cpracessoinvestimento"))
                  ? QStringLiteral("coalesce(ativa,'')<>'N'")
                  : SqlContaSemInvestimento() + QStringLiteral(" and ") + SqlContaNaoSigilosa() +
                        QStringLiteral(" and coalesce(ativa,'')<>'N'");
  // One bound name per company (:visivel0, :visivel1, ...), appended to whatever P already holds.
  // With no visible company the condition becomes 1=0, because an empty "in ()" is not valid SQL
  // and leaving the condition out would show every account.
  if (S.EmpresasLimitadas()) {
    QStringList nomes;
    for (int i = 0; i < S.EmpresasVisiveis.size(); ++i) {
      nomes << QStringLiteral(":visivel%1").arg(i);
      P.append({QStringLiteral("visivel%1").arg(i), S.EmpresasVisiveis[i]});
    }
    w += nomes.isEmpty() ? QStringLiteral(" and 1=0") : QStringLiteral(" and empresa in (") + nomes.join(u',') + u')';
  }
  return w;
}

}  // namespace

QStringList ContasExtrato(const SessaoFinanceiro& S) {
  ParametrosSql p;
  TZQuery q(S.Rede);
  if (!AbreConsultaParametros(&q, S.Rede,
                              QStringLiteral("select distinct clienteconta from conta where ") +
                                  condicaoContasExtrato(S, p) + QStringLiteral(" order by clienteconta"),
                              p))
    throw EDatabaseError(QStringLiteral("Não foi possível ler as contas."));
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
  return r;
}

// A refusal comes back as Recusa, with Foco naming the field to return to, and leaves tempextrato
// as it was. A failure in the account checks raises EDatabaseError instead.
ExtratoBancario GeraExtrato(const SessaoFinanceiro& S, const PedidoExtrato& P,
                            const std::function<void(int, int)>& Progresso) {
  ExtratoBancario e;
  if (P.Conta.trimmed().isEmpty()) {
    e.Recusa = QStringLiteral("Informe aconta para gerar o extrato !!!");
    e.Foco = QStringLiteral("ComboConta");
    return e;
  }
  if (!S.TemDireito(QStringLiteral("cpracessoinvestimento"))) {
    // Investment and confidential accounts are shown only to a holder of the
    // right, as the list offers them: one another workstation made such an
    // account since the list was read is no way round it.
    TZQuery q(S.Rede);
    // The negated condition counts the account only when it is investment or confidential, so here
    // a count above zero refuses. A name that is not in conta counts 0 and passes this check.
    if (!AbreConsultaParametros(&q, S.Rede,
                                QStringLiteral("select count(*) from conta where clienteconta=:conta and not (") +
                                    SqlContaSemInvestimento() + QStringLiteral(" and ") + SqlContaNaoSigilosa() +
                                    u')',
                                {{QStringLiteral("conta"), P.Conta.trimmed()}}))
      throw EDatabaseError(QStringLiteral("Não foi possível ler a conta."));
    if (q.Fields(0)->AsInteger() != 0) {
      e.Recusa = S.Apelido() + QStringLiteral(", a conta ") + P.Conta.trimmed() +
                 QStringLiteral(" é de investimento ou sigilosa e você não tem direito a ela: extrato não gerado !!!");
      e.Foco = QStringLiteral("ComboConta");
      return e;
    }
  }
  if (S.EmpresasLimitadas()) {
    // A user who sees only some companies of the group takes the statement of
    // their accounts only.
    ParametrosSql p{{QStringLiteral("conta"), P.Conta.trimmed()}};
    // P already holds :conta and the condition appends its company values to it, so it must be
    // built before the query is opened. The test is the reverse of the previous one: zero refuses,
    // which also turns away unknown and inactive accounts.
    const QString w = condicaoContasExtrato(S, p);
    TZQuery q(S.Rede);
    if (!AbreConsultaParametros(&q, S.Rede,
                                QStringLiteral("select count(*) from conta where clienteconta=:conta and ") + w, p))
      throw EDatabaseError(QStringLiteral("Não foi possível ler a conta."));
    if (q.Fields(0)->AsInteger() == 0) {
      e.Recusa = S.Apelido() + QStringLiteral(", a conta ") + P.Conta.trimmed() +
                 QStringLiteral(" não é de uma empresa que você pode ver: extrato não gerado !!!");
      e.Foco = QStringLiteral("ComboConta");
      return e;
    }
  }
  // The inner limit 1 finds out whether recpag has any row at all without counting the table. It
  // looks at neither account nor period: an account without movement still gets a statement, with
  // just its opening balance.
  if (PegaValorSql(QStringLiteral("select count(*) from (select recno from recpag limit 1) x"), S.Rede).toInt() == 0) {
    e.Recusa = QStringLiteral("Nada a Processar !!!");
    e.Foco = QStringLiteral("Inicio");
    return e;
  }
  // The opening balance and the lines in one reading: an entry another
  // workstation moves into the period meanwhile is counted once.
  e.SaldoAnterior = CalculaSaldoAnterior(
      S, P.Conta, P.Inicio, P.SaldoConciliado,
      [&] {
        // Emptied on entry, so that running this callback again would not list the entries twice.
        e.Linhas.clear();
        TZQuery c(S.Rede);
        AbreConsultaParametros(&c, S.Rede,
                               QStringLiteral("select limite,numeroconta,nomebanco,agencia from conta where "
                                              "clienteconta=:conta limit 1"),
                               {{QStringLiteral("conta"), P.Conta}});
        // An account missing from conta does not stop the run: its entries are still read, and the
        // flag later blanks the subtitle.
        e.ContaCadastrada = !c.Eof();
        if (e.ContaCadastrada) {
          e.Limite = Currency(c.Fields(0)->AsCurrency());
          e.NumeroConta = c.Fields(1)->AsString();
          e.NomeBanco = c.Fields(2)->AsString();
          e.Agencia = c.Fields(3)->AsString();
        }
        // Shares of an apportionment ("DISTRIBUIDO") are left out and their origin is kept, the
        // opposite of the income statement: the bank saw one movement, and counting both would
        // double it.
        const QString comum = QStringLiteral("coalesce(tipolancamento,'')<>'DISTRIBUIDO' and clienteconta=:conta");
        // The opening parenthesis is left unclosed on purpose; each case below adds its own ending
        // and closes it.
        const QString pagos = QStringLiteral("(") + comum +
                              QStringLiteral(" and tipo<>'0' and datapagamento>=:inicio and datapagamento<=:fim "
                                             "and valorreal>0");
        QString onde;
        switch (P.Tipo) {
          case TipoExtrato::Conciliado:
            onde = pagos + QStringLiteral(" and conciliado='SIM')");
            break;
          case TipoExtrato::Realizado:
            onde = pagos + u')';
            break;
          case TipoExtrato::Futuro:
            // Settled entries by pay date plus open ones by due date, both within the period. An
            // entry still open but due before Inicio is therefore not listed.
            onde = pagos + QStringLiteral(") or (") + comum +
                   QStringLiteral(" and datavencimento>=:inicio and datavencimento<=:fim and datapagamento is null)");
            break;
        }
        TZQuery q(S.Rede);
        AbreConsultaParametros(
            &q, S.Rede,
            QStringLiteral("select empresa,datapagamento,datavencimento,valorprevisto,valorreal,tipo,custoprincipal,"
                           "custosecundario,historico,formapagamento,numerodocumento,conciliado from recpag where ") +
                onde + QStringLiteral(" order by recno"),
            {{QStringLiteral("conta"), P.Conta}, {QStringLiteral("inicio"), P.Inicio}, {QStringLiteral("fim"), P.Fim}});
        for (; !q.Eof(); q.Next()) {
          LinhaExtrato l;
          const Currency previsto(q.Fields(3)->AsCurrency()), real(q.Fields(4)->AsCurrency());
          const QString tipo = q.Fields(5)->AsString().trimmed();
          l.Empresa = q.Fields(0)->AsString();
          // An entry with a settled amount is dated by its payment, any other by its due date.
          l.Data = DateToQDate(real.bruto() > 0 ? q.Fields(1)->AsDateTime() : q.Fields(2)->AsDateTime());
          l.CustoPrincipal = q.Fields(6)->AsString();
          l.CustoSecundario = q.Fields(7)->AsString();
          l.Historico = q.Fields(8)->AsString() + QStringLiteral(" [Forma=") + q.Fields(9)->AsString() + u']';
          l.NumeroDocumento = q.Fields(10)->AsString();
          l.Conciliado = q.Fields(11)->AsString();
          // Types 4, 3 and 6 take the settled amount, types 2, 1 and 5 the expected one. A type 6
          // entry settled at 150.00 gives Saida 150.00 and Valor -150.00. Any other type sets
          // neither side, so its line is listed without moving the balance.
          if (tipo == u"4") l.Entrada = real;
          if (tipo == u"2") l.Entrada = previsto;
          if (tipo == u"3" || tipo == u"6") l.Saida = real;
          if (tipo == u"1" || tipo == u"5") l.Saida = previsto;
          l.Valor = subtraiExtrato(l.Entrada, l.Saida);
          e.Linhas.append(l);
          // Every hundredth line and the last, so a long statement is not slowed by its gauge.
          const int n = int(e.Linhas.size()), total = q.RecordCount();
          if (Progresso && (n % 100 == 0 || n == total)) Progresso(n, total);
        }
      });
  // The order of the printout; the running balance follows it.
  if (P.PorCheque)
    std::stable_sort(e.Linhas.begin(), e.Linhas.end(), [](const LinhaExtrato& a, const LinhaExtrato& b) {
      // Document numbers compare as text, so "100" comes before "99". Equal numbers keep the recno
      // order of the query, as the sort is stable; the same holds for equal dates below.
      return a.NumeroDocumento.compare(b.NumeroDocumento, Qt::CaseInsensitive) < 0;
    });
  else
    std::stable_sort(e.Linhas.begin(), e.Linhas.end(),
                     [](const LinhaExtrato& a, const LinhaExtrato& b) { return a.Data < b.Data; });
  // Must run after the sort, since each Saldo depends on the lines before it. From an opening
  // 100.00, an entry of 50.00 and an exit of 30.00 give balances 150.00 and 120.00, totals 50.00
  // and 30.00, and a final 120.00. Without lines the final balance equals the opening one.
  Currency saldo = e.SaldoAnterior;
  for (LinhaExtrato& l : e.Linhas) {
    saldo = somaExtrato(saldo, l.Valor);
    l.Saldo = saldo;
    e.TotalEntrada = somaExtrato(e.TotalEntrada, l.Entrada);
    e.TotalSaida = somaExtrato(e.TotalSaida, l.Saida);
  }
  e.SaldoFinal = saldo;

  const QString tabela = S.TabelaMaquina(QStringLiteral("tempextrato"));
  ExecutaLancamento(
      [&] {
        // The previous statement's rows go first, as the new ones number Recno from 1 again. A
        // statement without lines leaves the table empty.
        ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, S.Tmp);
        // Inserts go in blocks of 500 rows to bound the size of a statement: 1200 lines make
        // blocks of 500, 500 and 200. At 12 values a row, a block carries at most 6000.
        for (qsizetype i = 0; i < e.Linhas.size(); i += 500) {
          QList<QVariantList> valores;
          for (qsizetype j = i; j < qMin(i + 500, e.Linhas.size()); ++j) {
            const LinhaExtrato& l = e.Linhas[j];
            // The values must stay in the order of the insert's column list below. Recno is the
            // position after sorting, not the recno of recpag, so it preserves the printed order.
            valores.append({j + 1, l.Empresa, l.Data, l.CustoPrincipal, l.CustoSecundario, l.Historico,
                            l.NumeroDocumento, sqlExtrato(l.Entrada), sqlExtrato(l.Saida), sqlExtrato(l.Valor),
                            l.Conciliado, sqlExtrato(l.Saldo)});
          }
          ParametrosSql p;
          const QString linhas = ParametrosLinhas(valores, p);
          ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela +
                                   QStringLiteral(" (Recno,Empresa,Data,CustoPrincipal,CustoSecundario,Historico,"
                                                  "NumeroDocumento,Entrada,Saida,Valor,Conciliado,Saldo) values ") +
                                   linhas,
                               p, S.Tmp);
        }
      },
      S.Tmp);
  return e;
}

QString TituloExtrato(TipoExtrato Tipo) {
  switch (Tipo) {
    case TipoExtrato::Conciliado:
      return QStringLiteral("Extrato Bancário Conciliado");
    case TipoExtrato::Realizado:
      return QStringLiteral("Extrato Bancário Realizado");
    case TipoExtrato::Futuro:
      // Futuro leaves the switch for the final return, which gives the function a result on every
      // path.
      break;
  }
  return QStringLiteral("Extrato Bancário Futuro");
}

QString SubtituloExtrato(const PedidoExtrato& P, const ExtratoBancario& E) {
  if (!E.ContaCadastrada) return {};
  return QStringLiteral("Conta:") + P.Conta + QStringLiteral("  Número:") + E.NumeroConta + QStringLiteral("  Banco:") +
         E.NomeBanco + QStringLiteral("  Agência:") + E.Agencia;
}

QString PeriodoExtrato(const PedidoExtrato& P, const ExtratoBancario& E) {
  const QString f = QStringLiteral("dd/MM/yyyy");
  // The opening balance is labelled with the day before the period: for an Inicio of 01/03/2024
  // the text reads "Saldo em: 29/02/2024".
  return QStringLiteral("Período de ") + P.Inicio.toString(f) + QStringLiteral(" até ") + P.Fim.toString(f) +
         QStringLiteral("  Limite = ") + milharesExtrato(E.Limite) + QStringLiteral("  Saldo em: ") +
         P.Inicio.addDays(-1).toString(f) + QStringLiteral(" = ") + milharesExtrato(E.SaldoAnterior);
}
