/*
 * Builds the monthly income statement and what is shown from it. CalculaDre sums recpag by month,
 * side and cost centre into the machine's tempdre table, and MontaGradeDre turns that table into a
 * grid with subtotals and a balance, so the first must run before the second. The other functions
 * work on the grid: sorting its lines, translating a cell into a period, cost centre and access
 * right, and preparing chart and print. Side '1' is revenue and '2' expense throughout. Grid rows
 * and columns count from 1 for values, with row 0 and column 0 as titles.
 */
#include "finance/CprDreRegras.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <algorithm>

#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

// Adds the integers of ten-thousandths, so long sums gather no binary rounding: 0,10 plus 0,20 is
// 1000 plus 2000, exactly 3000.
Currency somaDre(Currency a, Currency b) { return Currency::deBruto(a.bruto() + b.bruto()); }
double sqlDre(Currency a) { return double(a.bruto()) / 10000.0; }
QDate primeiroDiaDre(const QString& Mes) { return QDate::fromString(Mes + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd")); }
QDate ultimoDiaDre(const QString& Mes) {
  // One day less than the month's length is added to its first day: 2024/02 has 29 days, so 28 are
  // added and 29/02 results.
  const QDate d = primeiroDiaDre(Mes);
  return d.addDays(d.daysInMonth() - 1);
}

// The rows of one grouped selection: month, cost centre, sum.
struct SomaDre {
  QString Mes;
  // '1' revenue, '2' expense, whether the sum came from open or settled items.
  char Lado;
  QString Centro;
  Currency Valor;
};

}  // namespace

// Walks the list and not the ticks, so the result has the list's order and a ticked name the list
// lacks is dropped. With the list A, B, C and the ticks C, A it gives A, C and Todas false. An
// empty list never counts as all.
EmpresasDre EmpresasMarcadasDre(const QStringList& Lista, const QStringList& Marcadas) {
  EmpresasDre e;
  for (const QString& l : Lista)
    if (Marcadas.contains(l)) e.Marcadas << l;
  e.Todas = !Lista.isEmpty() && e.Marcadas.size() == Lista.size();
  return e;
}

// Both ends are brought to the first of their month before comparing, so 31/01 to 01/02 gives two
// months. The loop body runs before the test, so there is at least one month even when Fim lies
// before Inicio; CalculaDre depends on this when it takes first() and last().
QStringList MesesDre(const QDate& Inicio, const QDate& Fim) {
  QStringList r;
  QDate m(Inicio.year(), Inicio.month(), 1);
  const QDate ultimo(Fim.year(), Fim.month(), 1);
  do {
    r << m.toString(QStringLiteral("yyyy/MM"));
    m = m.addMonths(1);
  } while (m <= ultimo);
  return r;
}

// Reads everything into memory first and only then replaces the contents of tempdre. When the
// reading fails it throws before the table is touched, and the previous statement stays there.
void CalculaDre(const SessaoFinanceiro& S, const PedidoDre& P, const QDate& Hoje,
                const std::function<void(const QString&)>& Progresso) {
  const QStringList meses = MesesDre(P.Inicio, P.Fim);
  QList<SomaDre> somas;
  // One pass over recpag for the whole run, in two ranges of the income
  // statement's indexes: the open items by their due date, the settled ones by
  // their payment date, each read from its index alone (the rows themselves are
  // not visited). Each row falls in one source selection (its side and whether
  // it counts as open or settled), its month is that of the date the selection
  // reads (taken as a number: formatting a text for each row costs a third of
  // the reading), and the current month keeps only the open items from today.
  // Grouped by the server as the selections are (the cost centres by its own
  // collation).
  const QDate inicioAtual(Hoje.year(), Hoje.month(), 1);
  // The ranges cover whole months whatever the days asked for: 15/01 to 10/03 reads 01/01 to
  // 31/03. hoje and inicioatual cut the open items of the current month. With Hoje at 15/03, one
  // due on 05/03 is left out, while those due on 28/02 or 20/03 count.
  ParametrosSql p{{QStringLiteral("dep"), primeiroDiaDre(meses.first())},
                  {QStringLiteral("atep"), ultimoDiaDre(meses.last())},
                  {QStringLiteral("der"), primeiroDiaDre(meses.first())},
                  {QStringLiteral("ater"), ultimoDiaDre(meses.last())},
                  {QStringLiteral("hoje"), Hoje},
                  {QStringLiteral("inicioatual"), inicioAtual}};
  // Per range: its types and, per side ticked, the side's types and companies.
  QStringList tiposPrevisto, tiposRealizado, ladosPrevisto, ladosRealizado;
  for (const char lado : {'1', '2'}) {
    const EmpresasDre& e = lado == '1' ? P.Receita : P.Despesa;
    if (e.Marcadas.isEmpty()) continue;  // no company ticked: the side contributes nothing
    // Each range names its own parameters: a name is bound once.
    const auto empresas = [&](char Parte) -> QString {
      // With the whole list ticked and no limit on the session's companies, one condition replaces
      // the names; it leaves out rows whose company is blank or null. For a limited session the
      // names are always bound, since its full list need not be all the companies there are.
      if (e.Todas && !S.EmpresasLimitadas()) return QStringLiteral("empresa<>''");
      QStringList nomes;
      for (int i = 0; i < e.Marcadas.size(); ++i) {
        // Range, side and position make the name unique: the first revenue company of the open
        // range is ep1_0, and that of the settled range er1_0.
        const QString nome = QStringLiteral("e%1%2_%3").arg(QChar::fromLatin1(Parte), QChar::fromLatin1(lado)).arg(i);
        nomes << u':' + nome;
        // The lambda adds to p while it writes the text, so it must be called exactly once per
        // range and side; a second call would add the same names again.
        p.append({nome, e.Marcadas[i]});
      }
      return QStringLiteral("empresa in (") + nomes.join(u',') + u')';
    };
    // Open items are type 2 for revenue and 1 or 5 for expense; settled ones are type 4 for
    // revenue and 3 or 6 for expense. The selection numbers in the SQL below rely on the same
    // division.
    const QString previstos = lado == '1' ? QStringLiteral("'2'") : QStringLiteral("'1','5'");
    const QString realizados = lado == '1' ? QStringLiteral("'4'") : QStringLiteral("'3','6'");
    tiposPrevisto << previstos;
    tiposRealizado << realizados;
    ladosPrevisto << QStringLiteral("(tipo in (") + previstos + QStringLiteral(") and ") + empresas('p') + u')';
    ladosRealizado << QStringLiteral("(tipo in (") + realizados + QStringLiteral(") and ") + empresas('r') + u')';
  }
  // Both ranges get their sides in the same loop, so testing one list is enough. With no company
  // ticked nothing is read, and the run just empties the table.
  if (!ladosPrevisto.isEmpty()) {
    // The selections: revenue open 1, revenue settled 2, expense open 3, expense settled 4.
    const auto parte = [](const QString& Selecao, const QString& Data, const QString& Valor, const QStringList& Tipos,
                          const QStringList& Lados, const QString& Extra, char Parte) -> QString {
      // The outer type list covers the ticked sides together, and the conditions joined by "or"
      // then tie each side's types to its own companies. The coalesce keeps rows whose
      // tipolancamento is null, because null compared with 'DISTRIBUIDOR' would drop them.
      return QStringLiteral("select ") + Selecao + QStringLiteral(" as selecao,extract(year_month from ") + Data +
             QStringLiteral(") as mes,custoprincipal,sum(") + Valor +
             QStringLiteral(") as valor from recpag where tipo in (") + Tipos.join(u',') + QStringLiteral(") and (") +
             Lados.join(QStringLiteral(" or ")) +
             QStringLiteral(") and coalesce(tipolancamento,'')<>'DISTRIBUIDOR' and ") + Data +
             QStringLiteral(" between :de") + QChar::fromLatin1(Parte) + QStringLiteral(" and :ate") +
             QChar::fromLatin1(Parte) + Extra + QStringLiteral(" group by selecao,mes,custoprincipal");
    };
    // In the current month the open items count from today; what was settled
    // counts whatever its day in the month (a bank's credit may be dated the next
    // working day).
    const QString sql =
        parte(QStringLiteral("if(tipo='2',1,3)"), QStringLiteral("datavencimento"), QStringLiteral("valorprevisto"),
              tiposPrevisto, ladosPrevisto,
              QStringLiteral(" and (datavencimento<:inicioatual or datavencimento>=:hoje)"), 'p') +
        QStringLiteral(" union all ") +
        parte(QStringLiteral("if(tipo='4',2,4)"), QStringLiteral("datapagamento"), QStringLiteral("valorreal"),
              tiposRealizado, ladosRealizado, QString(), 'r') +
        QStringLiteral(" order by selecao,mes,custoprincipal");
    TZQuery q(S.Rede);
    if (!AbreConsultaParametros(&q, S.Rede, sql, p))
      throw EDatabaseError(QStringLiteral("Não foi possível ler os lançamentos do DRE."));
    const QSet<QString> doPeriodo(meses.begin(), meses.end());
    for (; !q.Eof(); q.Next()) {
      // The month as the server's number yyyymm, named as the statement's months are.
      const int ym = q.FieldByName(QStringLiteral("mes"))->AsInteger();
      // 202403 divided by 100 gives 2024 with remainder 3, written "2024/03" with the zero filled
      // in. The text must match MesesDre's format, because the months are compared as text from
      // here on.
      const QString m = QStringLiteral("%1/%2").arg(ym / 100, 4, 10, QLatin1Char('0')).arg(ym % 100, 2, 10, QLatin1Char('0'));
      if (!doPeriodo.contains(m)) continue;
      // Selections 1 and 2 become side '1', 3 and 4 side '2'. The open and the settled sum of one
      // month and centre stay two rows here; MontaGradeDre's query adds them up.
      somas.append({m, q.FieldByName(QStringLiteral("selecao"))->AsInteger() <= 2 ? '1' : '2',
                    q.FieldByName(QStringLiteral("custoprincipal"))->AsString(),
                    Currency(q.FieldByName(QStringLiteral("valor"))->AsCurrency())});
    }
  }
  const QString tabela = S.TabelaMaquina(QStringLiteral("tempdre"));
  ExecutaLancamento(
      [&] {
        // Runs even when nothing was read, so the statement of an earlier run never remains as if
        // it were this one's.
        ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, S.Tmp);
        // Declared inside the block, so the numbering starts again from 1 whenever the block runs.
        int recno = 0;
        for (const QString& mes : meses) {
          QList<QVariantList> valores;
          for (const SomaDre& s : somas)
            if (s.Mes == mes)
              valores.append({++recno, mes, QString(QChar::fromLatin1(s.Lado)), s.Centro, QString(), sqlDre(s.Valor)});
          // A month without sums writes no row, since an insert needs at least one line of values.
          if (!valores.isEmpty()) {
            // Hides the parameters of the reading above: this list holds just the values of one
            // month's insert.
            ParametrosSql p;
            const QString linhas = ParametrosLinhas(valores, p);
            ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela +
                                     QStringLiteral(" (Recno,MesAno,tipo,CustoPrincipal,CustoSecundario,Valor) values ") +
                                     linhas,
                                 p, S.Tmp);
          }
        }
      },
      S.Tmp);
  // Called after the table is written, once per month and in order, with "2024/03" turned into
  // "03/2024". An empty function is allowed.
  if (Progresso)
    for (const QString& mes : meses) Progresso(mes.mid(5, 2) + u'/' + mes.left(4));
}

// Brazilian format with two decimals: 1234.5 gives "1.234,50".
QString TextoValorDre(Currency Valor) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(Valor), 'f', 2);
}

// Row and column count from 1 and the total column is included. Titles, positions outside the grid
// and cells without a value all give nullopt, so a caller that needs a number must supply its own
// zero.
std::optional<Currency> GradeDre::Valor(int Linha, int Coluna) const {
  if (Linha < 1 || Linha > Valores.size() || Coluna < 1 || Coluna > ColunaTotal()) return std::nullopt;
  return Valores[Linha - 1][Coluna - 1];
}

// A cell without a value gives empty text, not "0,00". Labels and months are taken with value(),
// which returns an empty text for an index out of range.
QString GradeDre::Texto(int Linha, int Coluna) const {
  if (Linha == 0) {
    if (Coluna == 0) return QString::fromLatin1(TituloColunaDre);
    if (Coluna == ColunaTotal()) return QString::fromLatin1(TituloTotalDre);
    return Meses.value(Coluna - 1);
  }
  if (Coluna == 0) return Rotulos.value(Linha - 1);
  const std::optional<Currency> v = Valor(Linha, Coluna);
  return v ? TextoValorDre(*v) : QString();
}

// Works from the table alone, so it shows whatever the last CalculaDre on this machine's table
// left. A failed reading returns an empty grid without throwing; an empty table still gives the
// balance line, with a total of zero.
GradeDre MontaGradeDre(const SessaoFinanceiro& S) {
  GradeDre g;
  const QString tabela = S.TabelaMaquina(QStringLiteral("tempdre"));
  struct Celula {
    QString Mes;
    char Lado;
    QString Chave;
    Currency Valor;
  };
  QList<Celula> celulas;
  QList<QPair<char, QString>> linhas;  // side, cost centre as the first row gives it
  QSet<QString> vistas;
  {
    TZQuery q(S.Tmp);
    if (!AbreConsultaParametros(&q, S.Tmp,
                                QStringLiteral("select mesano,tipo,custoprincipal,sum(valor) as valor from ") + tabela +
                                    QStringLiteral(" group by mesano,tipo,custoprincipal order by tipo,custoprincipal,mesano"),
                                {}))
      return g;
    QSet<QString> meses;
    for (; !q.Eof(); q.Next()) {
      const QString mes = q.Fields(0)->AsString();
      const QString t = q.Fields(1)->AsString();
      // Whatever is not "1" is taken as expense.
      const char lado = t == u"1" ? '1' : '2';
      const QString centro = q.Fields(2)->AsString();
      // A cost centre is one line however its months wrote it ("Água", "Agua"),
      // as the database groups it.
      const QString chave = QString(QChar::fromLatin1(lado)) + ChaveComoBanco(centro);
      meses.insert(mes);
      // The key begins with the side, so a centre with both revenue and expense keeps two lines.
      // The first spelling met becomes the label, and the others add to the same line.
      if (!vistas.contains(chave)) {
        vistas.insert(chave);
        linhas.append({lado, centro});
      }
      celulas.append({mes, lado, chave, Currency(q.Fields(3)->AsCurrency())});
    }
    // A set has no order, so the months are sorted here; as text, yyyy/MM sorts by time. A month
    // with no row in the table gets no column.
    g.Meses = QStringList(meses.begin(), meses.end());
    g.Meses.sort();
  }
  // The labels: the revenue lines and their subtotal, the expense lines and theirs, the balance.
  QHash<QString, int> linhaDaChave;
  // The query orders by type, so the side changes at most once, from revenue to expense, and the
  // revenue subtotal is put in at that change.
  char ladoAnterior = 0;
  for (const auto& [lado, centro] : linhas) {
    if (ladoAnterior == '1' && lado != '1') {
      g.Rotulos << QStringLiteral("  (+) Sub Total ");
      g.LinhaSubReceita = int(g.Rotulos.size());
    }
    ladoAnterior = lado;
    g.Rotulos << (lado == '1' ? QStringLiteral("  (+) ") : QStringLiteral("  (-) ")) + PrimeiraMaiuscula(centro);
    linhaDaChave.insert(QString(QChar::fromLatin1(lado)) + ChaveComoBanco(centro), int(g.Rotulos.size()));
  }
  // Closes the side the loop ended on. With revenue alone LinhaSubDespesa is not set here, and
  // with expenses alone LinhaSubReceita was never set.
  if (ladoAnterior == '1') {
    g.Rotulos << QStringLiteral("  (+) Sub Total ");
    g.LinhaSubReceita = int(g.Rotulos.size());
  } else if (ladoAnterior == '2') {
    g.Rotulos << QStringLiteral("  (-) Sub Total ");
    g.LinhaSubDespesa = int(g.Rotulos.size());
  }
  g.Rotulos << QStringLiteral("  Saldo ");
  g.LinhaSaldo = int(g.Rotulos.size());
  // All cells start without a value, so a centre with no movement in a month shows blank and not
  // zero.
  g.Valores = QVector<QVector<std::optional<Currency>>>(g.Rotulos.size(),
                                                       QVector<std::optional<Currency>>(g.ColunaTotal()));
  // Adds instead of assigning, because several rows can fall in one cell: the subtotals gather a
  // whole side, and spellings with the same key share a line.
  const auto poe = [&](int Linha, int Coluna, Currency v) {
    std::optional<Currency>& c = g.Valores[Linha - 1][Coluna - 1];
    c = somaDre(c.value_or(Currency()), v);
  };
  for (const Celula& c : celulas) {
    const int coluna = int(g.Meses.indexOf(c.Mes)) + 1;
    poe(linhaDaChave.value(c.Chave), coluna, c.Valor);
    // The subtotal row exists for the side of any cell, because that same cell's centre put a line
    // on that side.
    const int sub = c.Lado == '1' ? g.LinhaSubReceita : g.LinhaSubDespesa;
    poe(sub, coluna, c.Valor);
  }
  // The balance of each month is revenue less expense, with a missing side as zero: 500 less 300
  // gives 200, and expenses alone give a negative balance.
  for (int k = 1; k < g.ColunaTotal(); ++k) {
    const Currency r = g.LinhaSubReceita ? g.Valor(g.LinhaSubReceita, k).value_or(Currency()) : Currency();
    const Currency d = g.LinhaSubDespesa ? g.Valor(g.LinhaSubDespesa, k).value_or(Currency()) : Currency();
    g.Valores[g.LinhaSaldo - 1][k - 1] = Currency::deBruto(r.bruto() - d.bruto());
  }
  // Comes after the balance row is filled, since that row is totalled like the others. Here every
  // line gets a value, even one that sums nothing but empty months.
  for (int l = 1; l <= g.LinhaSaldo; ++l) {
    Currency t;
    for (int k = 1; k < g.ColunaTotal(); ++k) t = somaDre(t, g.Valor(l, k).value_or(Currency()));
    g.Valores[l - 1][g.ColunaTotal() - 1] = t;
  }
  return g;
}

// Sorts revenue and expense lines each within their own block, so subtotals, balance and the
// recorded row numbers stay valid. Column 0 sorts by label without regard to case; another column
// sorts by amount, with an empty cell as zero.
void OrdenaGradeDre(GradeDre& G, int Coluna, bool Crescente) {
  // The lines of a side: from its first line to the row before its subtotal.
  const auto ordena = [&](int De, int Ate) {  // grid rows, Ate excluded
    if (Ate - De < 2) return;
    QList<int> ordem;
    for (int l = De; l < Ate; ++l) ordem << l;
    // Descending order compares the other way round instead of negating the first result. Negating
    // would call equal lines smaller than each other, which the sort does not allow; as it is,
    // ties keep their present order.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
      const bool menor = Coluna == 0 ? G.Rotulos[a - 1].compare(G.Rotulos[b - 1], Qt::CaseInsensitive) < 0
                                     : G.Valor(a, Coluna).value_or(Currency()).bruto() <
                                           G.Valor(b, Coluna).value_or(Currency()).bruto();
      const bool maior = Coluna == 0 ? G.Rotulos[b - 1].compare(G.Rotulos[a - 1], Qt::CaseInsensitive) < 0
                                     : G.Valor(b, Coluna).value_or(Currency()).bruto() <
                                           G.Valor(a, Coluna).value_or(Currency()).bruto();
      return Crescente ? menor : maior;
    });
    // Copies are read while the grid is written, since a line moved into place would otherwise
    // overwrite one still to be moved. Label and values move together.
    const QStringList rotulos = G.Rotulos;
    const auto valores = G.Valores;
    for (int i = 0; i < ordem.size(); ++i) {
      G.Rotulos[De - 1 + i] = rotulos[ordem[i] - 1];
      G.Valores[De - 1 + i] = valores[ordem[i] - 1];
    }
  };
  if (G.LinhaSubReceita) ordena(1, G.LinhaSubReceita);
  // Without revenue lines LinhaSubReceita is 0 and the expenses start at row 1, so the same sum
  // serves both cases.
  if (G.LinhaSubDespesa) ordena(G.LinhaSubReceita + 1, G.LinhaSubDespesa);
}

// Tells what a cell stands for and which right is needed to see its entries; it does not test the
// right. The caller looks at Recusa first, because the other fields are filled only when it is
// empty, and shows RecusaDireito if the user lacks Direito.
AcessoDre AcessaCelulaDre(const GradeDre& G, int Linha, int Coluna, int AnoAtual, int MesAtual, const QString& Apelido) {
  AcessoDre a;
  const QString base = Apelido + QStringLiteral(", você não pode ver o financeiro ");
  if (Linha <= 0 || Coluna <= 0) {
    a.Recusa = base + QStringLiteral("de uma célula título !!!");
    return a;
  }
  // A missing subtotal is row 0, which cannot match here because rows up to 0 were refused above.
  if (Linha == G.LinhaSubReceita || Linha == G.LinhaSubDespesa || Linha == G.LinhaSaldo ||
      Coluna >= G.ColunaTotal() || Linha >= G.Linhas()) {
    a.Recusa = base + QStringLiteral("de uma célula totalizadora !!!");
    return a;
  }
  // The column's header gives the period: "2024/03" becomes 01/03/2024 to 31/03/2024.
  const QString cabecalho = G.Meses.value(Coluna - 1);
  const int ano = cabecalho.left(4).toInt(), mes = cabecalho.mid(5, 2).toInt();
  const QDate primeiro(ano, mes, 1);
  a.Inicio = primeiro.toString(QStringLiteral("dd/MM/yyyy"));
  a.Fim = primeiro.addDays(primeiro.daysInMonth() - 1).toString(QStringLiteral("dd/MM/yyyy"));
  // Revenue lines stand above their subtotal. When there is no such subtotal, every line left is
  // an expense.
  a.Receita = G.LinhaSubReceita > 0 && Linha < G.LinhaSubReceita;
  QString centro = G.Rotulos.value(Linha - 1);
  // The label carries the sign mark MontaGradeDre put before the centre, so it is taken off to get
  // back to the name.
  centro = RetiraTexto(RetiraTexto(centro, QStringLiteral("(+)")), QStringLiteral("(-)"));
  a.Centro = centro.trimmed();
  const QString semDireito = Apelido + QStringLiteral(", você não tem direito a ver ");
  if (mes > MesAtual && ano >= AnoAtual) {
    a.Direito = a.Receita ? QStringLiteral("CprVerReceber") : QStringLiteral("CprVerPagar");
    a.Codigo = a.Receita ? QStringLiteral("2") : QStringLiteral("15");
    a.RecusaDireito =
        semDireito + (a.Receita ? QStringLiteral(" financeiro a rebeber !!!") : QStringLiteral(" financeiro a pagar !!!"));
  } else if (ano <= AnoAtual) {
    a.Direito = a.Receita ? QStringLiteral("CprVerRecebido") : QStringLiteral("CprVerPago");
    a.Codigo = a.Receita ? QStringLiteral("4") : QStringLiteral("36");
    a.RecusaDireito =
        semDireito + (a.Receita ? QStringLiteral(" financeiro recebido !!!") : QStringLiteral(" financeiro pago !!!"));
  } else {
    a.Direito = a.Receita ? QStringLiteral("CprVerRecebido") : QStringLiteral("CprVerPago");
    a.Codigo = a.Receita ? QStringLiteral("24") : QStringLiteral("1356");
    a.RecusaDireito =
        semDireito + (a.Receita ? QStringLiteral(" financeiro a recebido !!!") : QStringLiteral(" financeiro pago !!!"));
  }
  return a;
}

// Writes one grid line, month by month, to the machine's rdegraf table and builds the chart's
// series and titles from what it reads back. The table is dropped and created before the
// transaction, because in MySQL those statements commit by themselves.
GraficoDre GeraGraficoDre(const SessaoFinanceiro& S, const GradeDre& G, int Linha, const QString& Inicio,
                          const QString& Fim) {
  const QString tabela = S.TabelaMaquina(QStringLiteral("rdegraf"));
  ExecutaSqlLancamento(QStringLiteral("drop table if exists ") + tabela, {}, S.Tmp);
  ExecutaSqlLancamento(QStringLiteral("create table ") + tabela +
                           QStringLiteral(" (recno varchar(5), total double(16,2),media double(16,2))"),
                       {}, S.Tmp);
  // The last column is the line's total and must not enter the chart or the average.
  const int meses = G.ColunaTotal() - 1;
  Currency total;
  QList<QVariantList> valores;
  for (int k = 1; k <= meses; ++k) {
    const Currency v = G.Valor(Linha, k).value_or(Currency());
    total = somaDre(total, v);
    // The position is text, so it is filled to three digits: "002" sorts before "010", while "2"
    // would come after "10". The average is still unknown here and starts as 0.
    valores.append({QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0')), sqlDre(v), 0.0});
  }
  // Rounded to the nearest ten-thousandth: 100,00 over three months is 1000000 / 3, giving 333333,
  // that is 33,3333. Without months there is no division.
  const Currency media = meses > 0 ? Currency::deBruto(qRound64(double(total.bruto()) / meses)) : Currency();
  ExecutaLancamento(
      [&] {
        if (!valores.isEmpty()) {
          ParametrosSql p;
          const QString linhas = ParametrosLinhas(valores, p);
          ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela + QStringLiteral(" (recno,total,media) values ") +
                                   linhas,
                               p, S.Tmp);
        }
        // The same average goes to all rows, which makes its series a level line.
        ExecutaSqlLancamento(QStringLiteral("update ") + tabela + QStringLiteral(" set media=:m"),
                             {{QStringLiteral("m"), sqlDre(media)}}, S.Tmp);
      },
      S.Tmp);
  // The chart reads the table back.
  GraficoDre g;
  TZQuery q(S.Tmp);
  if (!AbreConsultaParametros(&q, S.Tmp, QStringLiteral("select recno,total,media from ") + tabela +
                                             QStringLiteral(" order by recno"),
                              {}))
    throw EDatabaseError(QStringLiteral("Não foi possível ler o gráfico do DRE."));
  for (; !q.Eof(); q.Next()) {
    g.Rotulos << q.Fields(0)->AsString();
    g.Totais << Currency(q.Fields(1)->AsCurrency());
    g.Total = somaDre(g.Total, g.Totais.last());
  }
  // Total and average are worked out again from the rows read back, whose columns keep two
  // decimals, so titles and bars rest on the same numbers.
  g.Media = g.Rotulos.isEmpty() ? Currency() : Currency::deBruto(qRound64(double(g.Total.bruto()) / g.Rotulos.size()));
  const QString rotulo = G.Rotulos.value(Linha - 1).trimmed();
  g.Titulo = {QStringLiteral("Progressão de ") + rotulo, QStringLiteral("período de:") + Inicio + QStringLiteral(" até ") + Fim,
              QStringLiteral("média mensal = ") + TextoValorDre(g.Media)};
  g.SerieTotal = QStringLiteral("Total Geral = ") + TextoValorDre(g.Total);
  g.SerieMedia = QStringLiteral("Média = ") + TextoValorDre(g.Media);
  return g;
}

// Lays the grid out as rows of 14 texts, the shape GravaImpressaoDre stores. P serves the subtitle
// only; the amounts come from the grid as it stands, including any sorting done on it.
ImpressaoDre MontaImpressaoDre(const GradeDre& G, const PedidoDre& P, const QString& Inicio, const QString& Fim) {
  ImpressaoDre r;
  // Fourteen columns are the label, twelve months and the total, which is why the message speaks
  // of 12.
  if (G.Colunas() > 14) {
    r.Recusa = QStringLiteral(
        "Para a geração de impressão, a quantidade máxima de colunas deve ser menor ou igual a 12 !!!");
    return r;
  }
  QString empresas;
  if (!P.Despesa.Marcadas.isEmpty())
    empresas = QStringLiteral("empresas despesa(") + P.Despesa.Marcadas.join(u',') + u')';
  if (!P.Receita.Marcadas.isEmpty())
    empresas += (empresas.isEmpty() ? QStringLiteral("empresas receita(") : QStringLiteral(" | empresas receita(")) +
                P.Receita.Marcadas.join(u',') + u')';
  r.Subtitulo = QStringLiteral("período de ") + Inicio + QStringLiteral(" até ") + Fim;
  if (!empresas.isEmpty()) r.Subtitulo += QStringLiteral(" | ") + empresas;
  // The print's total column: the last of grid columns 1 to 13 whose header says "total".
  int total = 0;
  for (int k = 1; k <= 13 && k < G.Colunas(); ++k)
    if (G.Texto(0, k).contains(QLatin1String("total"), Qt::CaseInsensitive)) total = k;
  QStringList cabecalho{QStringLiteral("Ano/Mês")};
  // Always filled up to column 13, with empty texts past the grid's end, so that a short period
  // has as many fields as a full year.
  for (int k = 1; k <= 13; ++k) cabecalho << (k < G.Colunas() ? G.Texto(0, k) : QString());
  r.Linhas << cabecalho;
  for (int l = 1; l < G.Linhas(); ++l) {
    QStringList linha{G.Texto(l, 0).trimmed()};
    // Up to the total column a cell without a value prints as zero, unlike on the grid, where it
    // is blank; the columns after it stay empty.
    for (int k = 1; k <= 13; ++k)
      linha << (k <= total ? TextoValorDre(G.Valor(l, k).value_or(Currency())) : QString());
    r.Linhas << linha;
  }
  return r;
}

// Replaces the machine's print table and returns its name for the report to read. The titles are
// stored as the first row like any other, so the report finds them in the data.
QString GravaImpressaoDre(const SessaoFinanceiro& S, const ImpressaoDre& I) {
  const QString tabela = S.TabelaMaquina(QStringLiteral("tempdreimp"));
  ExecutaSqlLancamento(QStringLiteral("drop table if exists ") + tabela, {}, S.Tmp);
  // The insert does not name recno: the database numbers the rows as they come, which keeps the
  // order of the lines for reading back.
  QString colunas = QStringLiteral("recno int(11) NOT NULL auto_increment,indice varchar(60)");
  for (int n = 1; n <= 12; ++n) colunas += QStringLiteral(",ref%1 varchar(30)").arg(n);
  ExecutaSqlLancamento(QStringLiteral("create table ") + tabela + u'(' + colunas +
                           QStringLiteral(",total varchar(30),primary key (recno))"),
                       {}, S.Tmp);
  // The order must follow the fields of MontaImpressaoDre's rows: the label goes to indice, grid
  // column n to ref n up to 12, and column 13 to total. Each row must bring exactly these 14
  // texts.
  QStringList nomes{QStringLiteral("indice")};
  for (int n = 1; n <= 12; ++n) nomes << QStringLiteral("ref%1").arg(n);
  nomes << QStringLiteral("total");
  ExecutaLancamento(
      [&] {
        QList<QVariantList> valores;
        for (const QStringList& l : I.Linhas) {
          QVariantList v;
          for (const QString& t : l) v << t;
          valores << v;
        }
        // Without rows, as after a refused print, the new table is simply left empty.
        if (valores.isEmpty()) return;
        ParametrosSql p;
        const QString linhas = ParametrosLinhas(valores, p);
        ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela + u'(' + nomes.join(u',') +
                                 QStringLiteral(") values ") + linhas,
                             p, S.Tmp);
      },
      S.Tmp);
  return tabela;
}
