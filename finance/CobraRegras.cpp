/*
 * Holds the rules of debt collection as plain computations; it builds statements but runs none.
 * MontaFiltroCobranca turns the panel's fields into conditions and their bound values, which
 * SqlListaCobranca and SqlTotaisCobranca then place in their statements, so Condicoes and
 * Parametros must travel together. Bad input is reported through Recusa and CampoRecusado instead
 * of an exception, and callers must look at these before using the result. DiasAtraso feeds both
 * the corrected value and the row colour, and MontaPlano splits a corrected debt into dated
 * instalments.
 */
#include "finance/CobraRegras.h"

#include <QLocale>
#include <cmath>

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "finance/CprArqRegras.h"

namespace {

// A typed date "dd/mm/yyyy" (or dd/mm/yy, read as 20yy); invalid when it is not one.
// The day's first place left blank (" 5/03/2026") is the 5th, as in the accounts
// filter and the entry's own fields.
QDate dataCobranca(const QString& Texto) { return DataDigitadaDiaMesAno(Texto); }

// Two decimals even for whole amounts: 1500 becomes "1.500,00".
QString moedaCobranca(Currency V) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(static_cast<double>(V), 'f', 2);
}

}  // namespace

// Each criterion adds its condition, its parameter and usually a piece of Descricao together. The
// first bad field ends the work, so the order of the blocks decides which refusal the user sees.
// Condicoes is filled only on the last step and stays empty in a refused filter.
FiltroCobranca MontaFiltroCobranca(const ValoresFiltroCobranca& V, const QDate& Hoje, const QString& Apelido) {
  FiltroCobranca F;
  QStringList w;
  int n = 0;
  // Stores the value and returns its placeholder: the first call returns ":f0", the next ":f1".
  // The counter is not reset when the record number clears the list, so names may start above f0;
  // they only have to be unique.
  auto param = [&](const QVariant& Valor) {
    const QString nome = QStringLiteral("f%1").arg(n++);
    F.Parametros.append({nome, Valor});
    return QString(u':' + nome);
  };
  // Matches by beginning: "MAR" is bound as "MAR%".
  auto like = [&](const QString& Texto) { return param(QVariant(QString(Texto + u'%'))); };
  auto recusaData = [&](const QString& Campo, const QString& Rotulo) {
    F.Recusa = Apelido + u' ' + Rotulo + QStringLiteral(" está Incorreta, por favor Verifique.");
    F.CampoRecusado = Campo;
  };
  // A filled date of the panel: its value, or a refusal (returns false).
  auto data = [&](const QString& Texto, const QString& Campo, const QString& Rotulo, QDate& d) {
    // False without a refusal means the field was left blank; the false further down means a wrong
    // date. Callers tell the two apart with F.Recusado().
    if (DataNaoDigitada(Texto)) return false;
    d = dataCobranca(Texto);
    if (!d.isValid()) {
      recusaData(Campo, Rotulo);
      return false;
    }
    return true;
  };

  // With neither box ticked the overdue kind is assumed, so the filter never ends up without a
  // kind of debt.
  F.Vencido = V.Vencido || !V.Perdido;
  {
    // Typed the shop's way ("1.000" days); what is no such number is one day, which
    // the screen then shows in the field.
    const std::optional<qint64> d = InteiroDoTexto(V.Dias);
    // Accepts 1 to 99999; "0", "-3" and "100000" all become 1.
    F.Dias = d && *d > 0 && *d <= 99999 ? int(*d) : 1;
  }

  if (!V.Cliente.trimmed().isEmpty()) w << QStringLiteral("recpag.Cliente like ") + like(V.Cliente);
  if (!V.Registro.trimmed().isEmpty()) {
    // A record number, whole: "12A" is none (the server would read it as 12).
    LimitesNumero l;
    l.Casas = 0;
    // The largest signed 32-bit integer; a greater number is refused instead of being searched
    // for.
    l.Maximo = 2147483647;
    // This n hides the parameter counter inside the block; param still counts with the outer one,
    // which it captured by reference.
    const NumeroDigitado n = LeNumeroDigitado(V.Registro.trimmed(), l);
    if (!n.Valido) {
      F.Recusa = TextoNumeroRecusado(Apelido, QStringLiteral("Registro"), n);
      F.CampoRecusado = QStringLiteral("RegistroFilter");
      return F;
    }
    // A record number replaces the customer criterion, the only one added so far. The block must
    // stay right after it: further down, clearing would also drop unrelated conditions. Criteria
    // below still apply to the record.
    w.clear();
    F.Parametros.clear();
    w << QStringLiteral("recpag.recno=") + param(qint64(n.Valor));
  }
  if (!V.Cheque.isEmpty()) {
    w << QStringLiteral("recpag.NumeroDocumento like ") + like(V.Cheque);
    F.Descricao += QStringLiteral(" (Ch/Ct/Bc=") + V.Cheque + u')';
  }
  if (!V.CustoPrincipal.isEmpty()) {
    w << QStringLiteral("recpag.CustoPrincipal like ") + like(V.CustoPrincipal);
    F.Descricao += QStringLiteral(" (Principal=") + V.CustoPrincipal + u')';
  }
  if (!V.CustoSecundario.isEmpty()) {
    w << QStringLiteral("recpag.CustoSecundario like ") + like(V.CustoSecundario);
    F.Descricao += QStringLiteral(" (Secundario=") + V.CustoSecundario + u')';
  }
  // Holds a reference to the panel's text, so these entries are valid only while V is.
  struct Periodo {
    const QString& texto;
    const char *campo, *rotulo, *coluna, *op, *desc;
  };
  // A row filled with 01/03/2026 in InicioPrevisto gives "recpag.DataVencimento>=:f0" and the
  // description " (Vencimento>=01/03/2026)". The second member is the field name reported on a
  // refusal.
  const Periodo periodos[] = {
      {V.InicioPrevisto, "InicioPrevisto", "a data Início Vencimento", "recpag.DataVencimento", ">=", " (Vencimento>="},
      {V.FimPrevisto, "FimPrevisto", "a data Fim Vencimento", "recpag.DataVencimento", "<=", " (Vencimento<="},
      {V.InicioRealizado, "InicioRealizado", "a data Início Pagamento", "recpag.DataPagamento", ">=", " (Pagamento>="},
      {V.FimRealizado, "FimRealizado", "a data Fim Pagamento", "recpag.DataPagamento", "<=", " (Pagamento<="},
  };
  // A date range's conditions; false on a refusal.
  auto periodo = [&](const Periodo& p) {
    QDate d;
    if (data(p.texto, QLatin1String(p.campo), QString::fromUtf8(p.rotulo), d)) {
      w << QLatin1String(p.coluna) + QLatin1String(p.op) + param(d);
      F.Descricao += QString::fromUtf8(p.desc) + p.texto + u')';
    }
    // A blank date also returns true: nothing was added, and the next period can be tried.
    return !F.Recusado();
  };
  for (const Periodo& p : periodos)
    if (!periodo(p)) return F;
  if (!V.Lote.trimmed().isEmpty()) {
    w << QStringLiteral("recpag.loteconta like ") + like(V.Lote);
    F.Descricao += QStringLiteral(" (Lote=") + V.Lote + u')';
  }
  if (!V.Historico.trimmed().isEmpty()) {
    w << QStringLiteral("recpag.Historico like ") + like(V.Historico);
    F.Descricao += QStringLiteral(" (Histórico=") + V.Historico + u')';
  }
  // Companies picked on the panel take precedence and appear in the description. Otherwise the
  // permitted ones limit the list without being described, and with both lists empty no company
  // condition is added.
  if (!V.Empresas.isEmpty()) {
    QStringList ps;
    for (const QString& e : V.Empresas) {
      // One placeholder per company, so three of them give "in (:f0,:f1,:f2)" when no parameter
      // came before.
      ps << param(e);
      F.DescricaoEmpresas += QStringLiteral("(Emp=") + e.left(3) + u')';
    }
    w << QStringLiteral("recpag.Empresa in (") + ps.join(u',') + u')';
  } else if (!V.EmpresasPermitidas.isEmpty()) {
    QStringList ps;
    for (const QString& e : V.EmpresasPermitidas) ps << param(e);
    w << QStringLiteral("recpag.Empresa in (") + ps.join(u',') + u')';
  }
  if (!V.FormaPag.trimmed().isEmpty()) {
    w << QStringLiteral("recpag.FormaPagamento=") + param(V.FormaPag);
    F.Descricao += QStringLiteral("(Forma Pag=") + V.FormaPag + u')';
  }
  if (!V.Documento.trimmed().isEmpty()) {
    w << QStringLiteral("recpag.Documento like ") + like(V.Documento);
    F.Descricao += QStringLiteral(" (Documento=") + V.Documento + u')';
  }
  struct Faixa {
    const QString& texto;
    const char *campo, *rotulo, *op, *desc;
  };
  const Faixa faixas[] = {{V.MenorValor, "MenorValor", "o menor Valor", ">=", " (Valor R$ >="},
                          {V.MaiorValor, "MaiorValor", "o maior Valor", "<=", " (Valor R$ <="}};
  // A blank bound is skipped, while text that is no number refuses the whole filter and names the
  // field.
  for (const Faixa& f : faixas) {
    if (f.texto.trimmed().isEmpty()) continue;
    const NumeroDigitado num = LeNumeroDigitado(f.texto.trimmed());
    if (!num.Valido) {
      F.Recusa = TextoNumeroRecusado(Apelido, QString::fromUtf8(f.rotulo), num);
      F.CampoRecusado = QLatin1String(f.campo);
      return F;
    }
    // Zero or less counts as no bound: the criterion is dropped without a refusal.
    if (num.Valor <= 0) continue;
    w << QStringLiteral("recpag.ValorPrevisto") + QLatin1String(f.op) + param(num.Valor);
    F.Descricao += QString::fromUtf8(f.desc) + f.texto.trimmed() + u')';
  }
  // Same handling as the periods above, in a list of its own so that these dates are checked after
  // the value range.
  const Periodo emissoes[] = {
      {V.InicioEmissao, "InicioEmissao", "a data Início da Emissão", "recpag.DataDocumento", ">=", " (Emissão>="},
      {V.FimEmissao, "FimEmissao", "a data Fim da Emissão", "recpag.DataDocumento", "<=", " (Emissão<="},
  };
  for (const Periodo& p : emissoes)
    if (!periodo(p)) return F;
  // Strictly earlier: with 30 days on 31/03/2026 the limit is 01/03/2026, so a debt due that day
  // is left out and one due on 28/02, 31 days late, is listed. Added in every accepted filter, so
  // Condicoes is not empty there.
  w << QStringLiteral("recpag.DataVencimento<") + param(Hoje.addDays(-F.Dias));
  F.Descricao += QStringLiteral(" (atraso<=") + QString::number(F.Dias) + u')';
  if (V.F01) {
    w << QStringLiteral("(recpag.tipo='2' and recpag.documento like '%F01%' and recpag.datavencimento<") + param(Hoje) +
             u')';
    F.Descricao += QStringLiteral(" (F01 vencida)");
  }
  // "Fundos Perdidos" with "Lançamentos Vecidos" lists both kinds.
  if (V.Perdido && F.Vencido) {
    w << QStringLiteral("recpag.tipo in ('8','2')");
    F.Descricao += QStringLiteral(" (Fundos Perdidos)");
  } else if (V.Perdido) {
    w << QStringLiteral("recpag.tipo='8'");
    F.Descricao += QStringLiteral(" (Fundos Perdidos)");
  } else {
    // Reached whenever the lost-funds box is off, whether or not the overdue box was ticked.
    w << QStringLiteral("recpag.tipo='2'");
  }

  if (!V.Vendedor.isEmpty()) {
    // The seller of the debt's customer: of the debt's company, where another
    // shop's customer bears the trade name too.
    w << QStringLiteral("exists (select 1 from cliente cv where cv.recno=") + ClienteDaEmpresaSql(QStringLiteral("recpag")) +
             QStringLiteral(" and cv.vendedor like ") + like(V.Vendedor) + u')';
    F.Descricao += QStringLiteral(" (Vendedor=") + V.Vendedor + u')';
  }
  // The occurrence criteria ask one occurrence of the debtor that meets them all.
  QStringList oc;
  // The occurrence conditions gather in their own list, so that they can go into a single subquery
  // further down.
  if (!V.Operador.isEmpty()) {
    oc << QStringLiteral("oc.operador like ") + like(V.Operador);
    F.Descricao += QStringLiteral(" (Operador=") + V.Operador + u')';
  }
  struct Dia {
    const QString& texto;
    const char *campo, *rotulo, *coluna, *desc;
  };
  const Dia dias[] = {
      {V.DataRetorno, "DataRetorno", "a data Retorno", "oc.datahoraretornar", " (Retorno="},
      {V.DataConclusao, "DataConclusao", "a data da conclusão", "oc.datahoraconcluido", " (Conclusão="},
      {V.DataContato, "DataContato", "a data Contato", "oc.datahoracontato", " (Contato="},
  };
  for (const Dia& d : dias) {
    QDate dia;
    if (data(d.texto, QLatin1String(d.campo), QString::fromUtf8(d.rotulo), dia)) {
      // The columns hold a time as well, so one day needs both ends, 00:00:00 and 23:59:59. C++
      // does not fix which param call runs first; that is harmless because the values are bound by
      // name.
      oc << QLatin1String(d.coluna) + QStringLiteral(">=") + param(QDateTime(dia, QTime(0, 0, 0))) +
                QStringLiteral(" and ") + QLatin1String(d.coluna) + QStringLiteral("<=") +
                param(QDateTime(dia, QTime(23, 59, 59)));
      F.Descricao += QString::fromUtf8(d.desc) + d.texto + u')';
    }
    // Checked after each date, since data() returns false for a blank field as well as for a wrong
    // one.
    if (F.Recusado()) return F;
  }
  if (!oc.isEmpty())
    w << QStringLiteral("exists (select 1 from ocorreu oc where oc.cliente=recpag.cliente and ") +
             oc.join(QStringLiteral(" and ")) + u')';
  // Keeps debts whose customer has no occurrence at all, whatever its date or operator.
  if (V.NaoCobrado) {
    w << QStringLiteral("not exists (select 1 from ocorreu nc where nc.cliente=recpag.cliente)");
    F.Descricao += QStringLiteral(" (Não cobrado)");
  }
  F.Condicoes = w.join(QStringLiteral(" and "));
  return F;
}

// The caller binds F.Parametros with it. A refused filter has no conditions and would leave the
// "where" empty, so check Recusado() first.
QString SqlListaCobranca(const FiltroCobranca& F, const QString& Ordem) {
  // The record number keeps the rows of one customer (or date) in a stable order.
  return QStringLiteral("select recpag.* from recpag where ") + F.Condicoes + QStringLiteral(" order by ") + Ordem +
         QStringLiteral(",recpag.recno");
}

// Returns the count, the total and four bands by days late: up to 30, 31 to 59, 60 to 89, and 90
// or more. The bands do not overlap, so each dated debt is summed in one of them. The coalesce
// turns the null that sum gives over no rows into 0.
QString SqlTotaisCobranca(const FiltroCobranca& F) {
  return QStringLiteral(
             "select count(*),coalesce(sum(valorprevisto),0),"
             "coalesce(sum(case when datavencimento>=:d30 then valorprevisto end),0),"
             "coalesce(sum(case when datavencimento<:d30 and datavencimento>:d60 then valorprevisto end),0),"
             "coalesce(sum(case when datavencimento<=:d60 and datavencimento>:d90 then valorprevisto end),0),"
             "coalesce(sum(case when datavencimento<=:d90 then valorprevisto end),0) from recpag where ") +
         F.Condicoes;
}

// Adds the limits that SqlTotaisCobranca names besides the filter's own parameters; without them
// its placeholders stay unbound. The "d" names cannot clash with the filter's "f0", "f1". Hoje
// should be the day the filter was built with, so that list and bands agree.
void ParametrosFaixas(ParametrosSql& P, const QDate& Hoje) {
  P.append({QStringLiteral("d30"), Hoje.addDays(-30)});
  P.append({QStringLiteral("d60"), Hoje.addDays(-60)});
  P.append({QStringLiteral("d90"), Hoje.addDays(-90)});
}

QString TextoFaixa(int Faixa, Currency Valor) {
  static const char* const nomes[] = {" Até 30 = ", " Maior 30 = ", " Maior 60 = ", " Maior 90 = "};
  // An index out of range is brought to the nearest band, -1 to the first and 7 to the last, so
  // the array is not read outside its bounds.
  return QString::fromUtf8(nomes[qBound(0, Faixa, 3)]) + moedaCobranca(Valor);
}

// With 12 debts adding up to 1500 it reads "Arquivo de Cobrança => 12 Registro(s) ( Total Débitos
// R$: 1.500,00 )".
QString LegendaCobranca(const TotaisCobranca& T) {
  return QStringLiteral("Arquivo de Cobrança => %1 Registro(s) ( Total Débitos R$: %2 )")
      .arg(T.Registros)
      .arg(moedaCobranca(T.Total));
}

QString OrdemDaColuna(const QString& Campo) {
  const QString c = Campo.toLower();
  // Days late and the corrected value are computed in the program, so the server is asked to sort
  // by the due date instead.
  if (c == u"diasatraso" || c == u"corrigido") return QStringLiteral("recpag.datavencimento");
  if (c == u"nomecliente") return QStringLiteral("recpag.cliente");
  // The name goes into the statement as text, not as a bound value, so only letters, digits and
  // underscores are kept: "Valor Previsto;" becomes "recpag.valorprevisto". If nothing is left,
  // the customer column is used.
  QString limpo;
  for (QChar ch : c)
    if (ch.isLetterOrNumber() || ch == u'_') limpo += ch;
  return QStringLiteral("recpag.") + (limpo.isEmpty() ? QStringLiteral("cliente") : limpo);
}

// Due on 10/03 and seen on 15/03 gives 5; a debt not yet due gives a negative number. An invalid
// date gives 0, which CorrigeDebito treats as not late.
int DiasAtraso(const QDate& Vencimento, const QDate& Hoje) {
  return Vencimento.isValid() ? static_cast<int>(Vencimento.daysTo(Hoje)) : 0;
}

Currency CorrigeDebito(Currency Valor, int Dias, double Multa, double Juros, double MultaPadrao,
                        double JurosPadrao) {
  if (Dias < 1) return Valor;
  // The rates are replaced as a pair, never one by one: a customer with a fine of 2 and interest
  // of 0 keeps both, while 0 and 0 takes the shop's two.
  if (Multa + Juros <= 0) {
    Multa = MultaPadrao;
    Juros = JurosPadrao;
  }
  // Rounded to the cent, as the grid shows it, so that a sum of corrected debts adds up as the clerk reads it:
  // once, so a day's rate of four places under the half cent stays below.
  return ValorComMultaEJuros(Valor, Dias, Multa, Juros);
}

// Passing zero for both customer rates makes CorrigeDebito choose the shop's for any late debt.
Currency CorrigidoImpresso(Currency Valor, int Dias, double MultaPadrao, double JurosPadrao) {
  return CorrigeDebito(Valor, Dias, 0, 0, MultaPadrao, JurosPadrao);
}

// The first match wins: a mark hides the focus, and the focus hides the lateness. For the other
// rows, 30 days is white, 31 to 59 orange, 60 to 90 red, and 91 or more black.
CoresLinha CorLinhaCobranca(int Dias, bool Marcado, bool Focado) {
  if (Marcado) return {QColor(Qt::cyan), QColor(Qt::black)};
  if (Focado) return {QColor(Qt::yellow), QColor(Qt::black)};
  if (Dias > 90) return {QColor(Qt::black), QColor(Qt::white)};
  if (Dias >= 60) return {QColor(Qt::red), QColor(Qt::white)};
  if (Dias > 30) return {QColor(0xFF, 0xA8, 0x7D), QColor(Qt::black)};  // $007DA8FF (BGR)
  return {QColor(Qt::white), QColor(Qt::black)};
}

// A concluded occurrence stays green even when focused. The light shade follows the record number,
// not the position on screen, so a row keeps its colour when the list is sorted again.
CoresLinha CorLinhaOcorrencia(int Recno, bool Concluida, bool Focado) {
  if (Concluida) return {QColor(Qt::darkGreen), QColor(Qt::white)};
  if (Focado) return {QColor(Qt::yellow), QColor(Qt::black)};
  if (Recno % 2 != 0) return {QColor(0xDF, 0xEF, 0xFF), QColor(Qt::black)};  // $FFEFDF (BGR)
  return {QColor(Qt::white), QColor(Qt::black)};
}

Currency CorrigidoComEncargos(Currency Corrigido, double Encargos, Currency Desconto) {
  SomaDinheiroVezes s;
  s.Soma(Corrigido, 1.0);
  s.Soma(Corrigido, Encargos / 100.0);
  return Currency::deBruto(s.Total().bruto() - Desconto.bruto());
}

QDate VencimentoParcela(const QDate& Primeira, int k) {
  // Moves from the first of the month, so adding months cannot shorten the day; the day is fitted
  // afterwards. Starting on 31/01/2026, the dates are 28/02 and then 31/03, not 28/03. k counts
  // from 1, which returns Primeira itself.
  const QDate mes = QDate(Primeira.year(), Primeira.month(), 1).addMonths(k - 1);
  return QDate(mes.year(), mes.month(), qMin(Primeira.day(), mes.daysInMonth()));
}

// The checks run before anything is computed, and a refused plan comes back without lines. The
// first failed check gives the message and the field to return to.
PlanoParcelamento MontaPlano(const DadosPlano& D, const QString& Apelido) {
  PlanoParcelamento P;
  if (!D.PrimeiraParcela.isValid()) {
    P.Recusa = Apelido + QStringLiteral(", é necessário Colocar a data da Primeira Parcela !!!");
    P.CampoRecusado = QStringLiteral("PrimeiraParcela");
    return P;
  }
  bool ok = false;
  const int n = D.Parcelas.trimmed().toInt(&ok);
  if (!ok || n <= 0) {
    P.Recusa = Apelido + QStringLiteral(", é necessário Colocar a Quantidade de Parcelas a Dividir !!!");
    P.CampoRecusado = QStringLiteral("PagamentoParcelas");
    return P;
  }
  // The date of the down payment matters only when there is one; with a zero Entrada a blank date
  // is accepted.
  if (D.Entrada.bruto() > 0 && !D.DataEntrada.isValid()) {
    P.Recusa = Apelido + QStringLiteral(" a data da Entrada está Incorreta, por favor Verifique.");
    P.CampoRecusado = QStringLiteral("DataEntrada");
    return P;
  }
  // Equality passes: a down payment of the whole corrected debt leaves instalments of zero.
  if (D.Entrada.bruto() > D.Corrigido.bruto()) {
    P.Recusa = Apelido + QStringLiteral(", o valor da entrada não pode ser maior que o valor corrigido da dívida !!!");
    P.CampoRecusado = QStringLiteral("PgValorEntrada");
    return P;
  }
  const QString total = QString::number(n);
  if (D.Entrada.bruto() > 0) {
    ParcelaPlano e;
    // Number 00 sets the down payment apart from the instalments, which start at NP-01. It carries
    // no interest, so both of its values are the amount paid.
    e.Documento = QStringLiteral("NP-00/") + total;
    e.Vencimento = D.DataEntrada;
    e.Valor = e.ValorSemEncargos = D.Entrada;
    e.Entrada = true;
    P.Linhas << e;
  }
  // The instalments to the cent; the last takes what the others leave.
  const int64_t resto = D.Corrigido.bruto() - D.Entrada.bruto();
  // The debt before correction is split in the same way, to fill ValorSemEncargos.
  const int64_t restoSem = D.Divida.bruto() - D.Entrada.bruto();
  // Dividing by 100 and multiplying back drops what is below the cent, as raw values have four
  // decimal places. For 100.00 in 3 parts, 1000000 / 3 is 333333, which becomes 333300, or 33.33.
  const int64_t parte = resto / n / 100 * 100, parteSem = restoSem / n / 100 * 100;
  for (int k = 1; k <= n; ++k) {
    ParcelaPlano l;
    l.Documento = QStringLiteral("NP-%1/").arg(k, 2, 10, QLatin1Char('0')) + total;
    l.Vencimento = VencimentoParcela(D.PrimeiraParcela, k);
    // In the same example the last part is 1000000 - 2 * 333300 = 333400, or 33.34, so the parts
    // add up to exactly 100.00.
    const Currency p = Currency::deBruto(k == n ? resto - parte * (n - 1) : parte);
    const Currency q = Currency::deBruto(k == n ? restoSem - parteSem * (n - 1) : parteSem);
    // Simple daily interest up to the due date; none before today.
    const int t = qMax<qint64>(0, D.Hoje.daysTo(l.Vencimento));
    SomaDinheiroVezes valor, semEncargos;
    valor.Soma(p, 1.0);
    // A part of 100.00 at 0.1 percent a day, due in 30 days, adds 3.00. The interest is simple and
    // is worked on this part alone, so later instalments bear more.
    valor.Soma(p, D.JurosDia * t / 100.0);
    semEncargos.Soma(q, 1.0);
    semEncargos.Soma(p, D.JurosDia * t / 100.0);
    l.Valor = valor.Total();
    l.ValorSemEncargos = semEncargos.Total();
    P.Linhas << l;
  }
  // Adds the finished lines in raw integers, down payment and interest included, so the total
  // matches the sum of the lines exactly.
  int64_t soma = 0;
  for (const ParcelaPlano& l : P.Linhas) soma += l.Valor.bruto();
  P.Total = Currency::deBruto(soma);
  return P;
}

QString ClausulaForo(const QString& CidadeEstado) {
  QString cidade = CidadeEstado.trimmed();
  // A blank city falls back to Salvador, so the clause always names a court district.
  if (cidade.isEmpty())
    return QStringLiteral(
        "Fica Eleito o do foro da Comarca de Salvador, podendo o credor optar pelo domicílio do(s) Devedor(es).");
  return QStringLiteral("Fica Eleito o do foro da Comarca de ") + cidade +
         QStringLiteral(", podendo o credor optar pelo domicílio do(s) Devedor(es).");
}
