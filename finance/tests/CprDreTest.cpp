// The income statement (DRE) against the test server: the grid of a run as a
// table of its edge cases, the limited user, the drill-down's codes and
// rights as a table, the chart's series and the printout's rows.
#include <QDate>

#include "finance/CprDreRegras.h"
#include "finance/tests/CprContasTeste.h"

namespace kvtest {
namespace {

class CprDre : public CprContasTeste {
protected:
  // A row: company, kind, cost centre, expected and paid amounts, due and pay
  // dates (yyyy-mm-dd, empty: none), launch word.
  void rp(const QString& Empresa, const QString& Tipo, const QString& Centro, double Previsto, double Real,
          const QString& Venc, const QString& Pag, const QString& Lanc = QStringLiteral("NORMAL")) const {
    p.executa(QStringLiteral("insert into recpag (empresa,cliente,documento,clienteconta,tipo,custoprincipal,"
                             "valorprevisto,valorreal,datavencimento,datapagamento,conciliado,tipolancamento) values "
                             "('%1','X','D1','BANCO 1','%2','%3',%4,%5,%6,%7,'NÃO','%8')")
                  .arg(Empresa, Tipo, Centro, QString::number(Previsto), QString::number(Real),
                       Venc.isEmpty() ? QStringLiteral("null") : u'\'' + Venc + u'\'',
                       Pag.isEmpty() ? QStringLiteral("null") : u'\'' + Pag + u'\'', Lanc));
  }
  // The grid as text: the header, then each row "label|cell|cell|...".
  static QStringList texto(const GradeDre& g) {
    QStringList r;
    for (int l = 0; l < g.Linhas(); ++l) {
      QStringList c;
      for (int k = 0; k < g.Colunas(); ++k) c << g.Texto(l, k);
      r << c.join(u'|');
    }
    return r;
  }
  static PedidoDre pedido(const QDate& Inicio, const QDate& Fim, bool Receita = true, bool Despesa = true) {
    const QStringList todas{"LOJA", "FILIAL"};
    PedidoDre q;
    q.Inicio = Inicio;
    q.Fim = Fim;
    q.Receita = EmpresasMarcadasDre(todas, Receita ? todas : QStringList());
    q.Despesa = EmpresasMarcadasDre(todas, Despesa ? todas : QStringList());
    return q;
  }
  QStringList roda(const PedidoDre& q) const {
    CalculaDre(sessao(), q, QDate(2026, 6, 15));
    return texto(MontaGradeDre(sessao()));
  }
};

TEST_F(CprDre, GradePorCaso) {
  // March: settled and open items of a past month, the written-off row, the
  // origin of a split (left out) and its share (counted), a row without company.
  rp("LOJA", "4", "VENDAS", 100, 100, "2026-03-10", "2026-03-10");
  rp("FILIAL", "2", "VENDAS", 50, 0, "2026-03-20", "");
  rp("LOJA", "3", "DESPESAS", 30, 30, "2026-03-05", "2026-03-05");
  rp("LOJA", "1", "DESPESAS", 20, 0, "2026-03-25", "");
  rp("LOJA", "5", "DESPESAS", 5, 0, "2026-03-26", "");
  rp("LOJA", "6", "DESPESAS", 7, 7, "2026-03-07", "2026-03-07");
  rp("LOJA", "8", "VENDAS", 999, 999, "2026-03-02", "2026-03-02");
  rp("LOJA", "3", "DESPESAS", 1000, 1000, "2026-03-03", "2026-03-03", "DISTRIBUIDOR");
  rp("LOJA", "3", "COMISSOES", 40, 40, "2026-03-03", "2026-03-03", "DISTRIBUIDO");
  rp("", "4", "VENDAS", 500, 500, "2026-03-10", "2026-03-10");
  p.executa("update recpag set tipolancamento=null where custoprincipal='DESPESAS' and tipo='6'");
  // April: expenses only.
  rp("LOJA", "3", "DESPESAS", 12, 12, "2026-04-02", "2026-04-02");
  // June, the current month (today 15/06): settled up to today, open from today to the month's end.
  rp("LOJA", "4", "VENDAS", 10, 10, "2026-06-01", "2026-06-01");
  rp("LOJA", "4", "VENDAS", 11, 11, "2026-06-16", "2026-06-16");  // credited the next working day: settled
  rp("LOJA", "2", "VENDAS", 20, 0, "2026-06-10", "");             // overdue open: not counted
  rp("LOJA", "2", "VENDAS", 30, 0, "2026-06-15", "");
  rp("LOJA", "2", "VENDAS", 40, 0, "2026-06-30", "");
  rp("LOJA", "1", "DESPESAS", 3, 0, "2026-06-14", "");            // overdue open: not counted
  rp("LOJA", "1", "DESPESAS", 4, 0, "2026-06-20", "");
  struct Caso {
    const char* nome;
    PedidoDre pedido;
    QStringList esperado;
  };
  const QList<Caso> casos = {
      {"um mês passado",
       pedido({2026, 3, 1}, {2026, 3, 31}),
       {"Centro Resultado|2026/03|  Total ", "  (+) Vendas|150,00|150,00", "  (+) Sub Total |150,00|150,00",
        "  (-) Comissoes|40,00|40,00", "  (-) Despesas|62,00|62,00", "  (-) Sub Total |102,00|102,00",
        "  Saldo |48,00|48,00"}},
      {"mês corrente",
       pedido({2026, 6, 1}, {2026, 6, 30}),
       {"Centro Resultado|2026/06|  Total ", "  (+) Vendas|91,00|91,00", "  (+) Sub Total |91,00|91,00",
        "  (-) Despesas|4,00|4,00", "  (-) Sub Total |4,00|4,00", "  Saldo |87,00|87,00"}},
      {"lado sem empresas",
       pedido({2026, 3, 1}, {2026, 3, 31}, false, true),
       {"Centro Resultado|2026/03|  Total ", "  (-) Comissoes|40,00|40,00", "  (-) Despesas|62,00|62,00",
        "  (-) Sub Total |102,00|102,00", "  Saldo |-102,00|-102,00"}},
      {"início depois do fim",
       pedido({2026, 4, 10}, {2026, 3, 1}),
       {"Centro Resultado|2026/04|  Total ", "  (-) Despesas|12,00|12,00", "  (-) Sub Total |12,00|12,00",
        "  Saldo |-12,00|-12,00"}},
      {"período vazio", pedido({2025, 1, 1}, {2025, 1, 31}), {"Centro Resultado|  Total ", "  Saldo |0,00"}},
      {"mês só de despesas",
       pedido({2026, 3, 1}, {2026, 4, 30}),
       {"Centro Resultado|2026/03|2026/04|  Total ", "  (+) Vendas|150,00||150,00", "  (+) Sub Total |150,00||150,00",
        "  (-) Comissoes|40,00||40,00", "  (-) Despesas|62,00|12,00|74,00", "  (-) Sub Total |102,00|12,00|114,00",
        "  Saldo |48,00|-12,00|36,00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(roda(c.pedido), c.esperado);
  }
  // tempdre holds one row per month, side and cost centre of each source selection.
  CalculaDre(sessao(), pedido({2026, 3, 1}, {2026, 3, 31}), QDate(2026, 6, 15));
  EXPECT_EQ(linhas("select concat(mesano,'|',tipo,'|',custoprincipal,'|',valor) from " + p.amb.bancoTmp() +
                   ".tempdrea0 order by tipo,custoprincipal,valor"),
            (QStringList{"2026/03|1|VENDAS|50.0000", "2026/03|1|VENDAS|100.0000", "2026/03|2|COMISSOES|40.0000",
                         "2026/03|2|DESPESAS|25.0000", "2026/03|2|DESPESAS|37.0000"}));
}

// A cost centre written apart only in case, accents or trailing blanks from one
// month to another is the database's same centre: one line.
TEST_F(CprDre, CentroDeGrafiasDiferentesNumaLinhaSo) {
  rp("LOJA", "3", "Água", 30, 30, "2026-03-05", "2026-03-05");
  rp("LOJA", "3", "AGUA ", 12, 12, "2026-04-02", "2026-04-02");
  rp("LOJA", "4", "Vendas", 100, 100, "2026-03-10", "2026-03-10");
  rp("LOJA", "4", "VENDAS", 60, 60, "2026-04-10", "2026-04-10");
  EXPECT_EQ(roda(pedido({2026, 3, 1}, {2026, 4, 30})),
            (QStringList{"Centro Resultado|2026/03|2026/04|  Total ", "  (+) Vendas|100,00|60,00|160,00",
                         "  (+) Sub Total |100,00|60,00|160,00", "  (-) Água|30,00|12,00|42,00",
                         "  (-) Sub Total |30,00|12,00|42,00", "  Saldo |70,00|48,00|118,00"}));
}

// Every company ticked: a user who sees the whole group counts any company's
// rows (not those without a company); a user who sees only LOJA counts LOJA's.
TEST_F(CprDre, UsuarioLimitadoContaSoAsEmpresasMarcadas) {
  rp("LOJA", "4", "VENDAS", 100, 100, "2026-03-10", "2026-03-10");
  rp("FILIAL", "4", "VENDAS", 50, 50, "2026-03-10", "2026-03-10");
  rp("OUTRA", "4", "VENDAS", 7, 7, "2026-03-10", "2026-03-10");
  rp("", "4", "VENDAS", 9, 9, "2026-03-10", "2026-03-10");
  EXPECT_EQ(roda(pedido({2026, 3, 1}, {2026, 3, 31})).value(1), "  (+) Vendas|157,00|157,00");
  empresas({"LOJA"});
  const SessaoFinanceiro s = sessao();
  ASSERT_TRUE(s.EmpresasLimitadas());
  PedidoDre q = pedido({2026, 3, 1}, {2026, 3, 31});
  q.Receita = EmpresasMarcadasDre(s.EmpresasVisiveis, s.EmpresasVisiveis);
  ASSERT_TRUE(q.Receita.Todas);
  CalculaDre(s, q, QDate(2026, 6, 15));
  EXPECT_EQ(texto(MontaGradeDre(s)).value(1), "  (+) Vendas|100,00|100,00");
  // Some ticked: only those, a name with a quote bound as it is.
  q.Receita = EmpresasMarcadasDre({"LOJA", "FILIAL", "D'OR"}, {"FILIAL", "D'OR"});
  rp("D''OR", "4", "VENDAS", 3, 3, "2026-03-10", "2026-03-10");
  CalculaDre(s, q, QDate(2026, 6, 15));
  EXPECT_EQ(texto(MontaGradeDre(s)).value(1), "  (+) Vendas|53,00|53,00");
}

// The drill-down by cell: titles and totals refused, the codes and rights by the
// column's month against the current one (06/2026).
TEST_F(CprDre, AcessoPorCelula) {
  GradeDre g;
  g.Meses = {"2025/12", "2026/05", "2026/06", "2026/08", "2027/03", "2027/09"};
  g.Rotulos = {"  (+) Vendas", "  (+) Sub Total ", "  (-) Despesas Gerais", "  (-) Sub Total ", "  Saldo "};
  g.LinhaSubReceita = 2;
  g.LinhaSubDespesa = 4;
  g.LinhaSaldo = 5;
  struct Caso {
    int linha, coluna;
    const char* recusa;
    const char* direito;
    const char* codigo;
    const char* centro;
    const char* inicio;
    const char* fim;
  };
  const char* titulo = "ANA, você não pode ver o financeiro de uma célula título !!!";
  const char* total = "ANA, você não pode ver o financeiro de uma célula totalizadora !!!";
  const Caso casos[] = {
      {0, 1, titulo, "", "", "", "", ""},
      {1, 0, titulo, "", "", "", "", ""},
      {2, 1, total, "", "", "", "", ""},
      {4, 2, total, "", "", "", "", ""},
      {5, 3, total, "", "", "", "", ""},
      {1, 7, total, "", "", "", "", ""},
      {1, 1, "", "CprVerRecebido", "4", "Vendas", "01/12/2025", "31/12/2025"},
      {1, 3, "", "CprVerRecebido", "4", "Vendas", "01/06/2026", "30/06/2026"},
      {3, 3, "", "CprVerPago", "36", "Despesas Gerais", "01/06/2026", "30/06/2026"},
      {1, 4, "", "CprVerReceber", "2", "Vendas", "01/08/2026", "31/08/2026"},
      {3, 4, "", "CprVerPagar", "15", "Despesas Gerais", "01/08/2026", "31/08/2026"},
      {1, 5, "", "CprVerRecebido", "24", "Vendas", "01/03/2027", "31/03/2027"},
      {3, 5, "", "CprVerPago", "1356", "Despesas Gerais", "01/03/2027", "31/03/2027"},
      {3, 6, "", "CprVerPagar", "15", "Despesas Gerais", "01/09/2027", "30/09/2027"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString("%1,%2").arg(c.linha).arg(c.coluna).toStdString());
    const AcessoDre a = AcessaCelulaDre(g, c.linha, c.coluna, 2026, 6, "ANA");
    EXPECT_EQ(a.Recusa, c.recusa);
    if (!a.Recusa.isEmpty()) continue;
    EXPECT_EQ(a.Direito, c.direito);
    EXPECT_EQ(a.Codigo, c.codigo);
    EXPECT_EQ(a.Centro, c.centro);
    EXPECT_EQ(a.Inicio, c.inicio);
    EXPECT_EQ(a.Fim, c.fim);
    EXPECT_EQ(a.Receita, c.linha < 2);
  }
  EXPECT_EQ(AcessaCelulaDre(g, 1, 4, 2026, 6, "ANA").RecusaDireito,
            "ANA, você não tem direito a ver  financeiro a rebeber !!!");
  EXPECT_EQ(AcessaCelulaDre(g, 3, 1, 2026, 6, "ANA").RecusaDireito, "ANA, você não tem direito a ver  financeiro pago !!!");
  // Without a revenue side every line is an expense line.
  g.LinhaSubReceita = 0;
  EXPECT_FALSE(AcessaCelulaDre(g, 1, 1, 2026, 6, "ANA").Receita);
}

// The chart of the balance line: one point per month, the average over the
// months; the printout: all twelve months, fewer with empty columns after the
// total, and the refusal at thirteen.
TEST_F(CprDre, GraficoEImpressao) {
  rp("LOJA", "4", "VENDAS", 100, 100, "2026-01-10", "2026-01-10");
  rp("LOJA", "3", "DESPESAS", 40, 40, "2026-02-05", "2026-02-05");
  rp("LOJA", "4", "VENDAS", 70, 70, "2026-03-10", "2026-03-10");
  const PedidoDre q = pedido({2026, 1, 1}, {2026, 3, 31});
  CalculaDre(sessao(), q, QDate(2026, 6, 15));
  const GradeDre g = MontaGradeDre(sessao());
  ASSERT_EQ(g.LinhaSaldo, 5);
  const GraficoDre c = GeraGraficoDre(sessao(), g, g.LinhaSaldo, "01/01/2026", "31/03/2026");
  EXPECT_EQ(c.Rotulos, (QStringList{"001", "002", "003"}));
  QStringList totais;
  for (Currency v : c.Totais) totais << TextoValorDre(v);
  EXPECT_EQ(totais, (QStringList{"100,00", "-40,00", "70,00"}));
  EXPECT_EQ(c.Titulo, (QStringList{"Progressão de Saldo", "período de:01/01/2026 até 31/03/2026", "média mensal = 43,33"}));
  EXPECT_EQ(c.SerieTotal, "Total Geral = 130,00");
  EXPECT_EQ(c.SerieMedia, "Média = 43,33");
  EXPECT_EQ(linhas("select concat(recno,'|',total,'|',media) from " + p.amb.bancoTmp() + ".rdegrafa0 order by recno"),
            (QStringList{"001|100.00|43.33", "002|-40.00|43.33", "003|70.00|43.33"}));

  ImpressaoDre i = MontaImpressaoDre(g, q, "01/01/2026", "31/03/2026");
  EXPECT_TRUE(i.Recusa.isEmpty());
  EXPECT_EQ(i.Subtitulo, "período de 01/01/2026 até 31/03/2026 | empresas despesa(LOJA,FILIAL) | "
                         "empresas receita(LOJA,FILIAL)");
  ASSERT_EQ(i.Linhas.size(), 6);
  EXPECT_EQ(i.Linhas[0].join(u'|'), "Ano/Mês|2026/01|2026/02|2026/03|  Total |||||||||");
  EXPECT_EQ(i.Linhas[1].join(u'|'), "(+) Vendas|100,00|0,00|70,00|170,00|||||||||");
  EXPECT_EQ(i.Linhas[5].join(u'|'), "Saldo|100,00|-40,00|70,00|130,00|||||||||");
  const QString tabela = GravaImpressaoDre(sessao(), i);
  EXPECT_EQ(linhas("select concat(recno,'|',indice,'|',ref4,'|',total) from " + p.amb.bancoTmp() + "." + tabela +
                   " where recno in (1,6) order by recno"),
            (QStringList{"1|Ano/Mês|  Total |", "6|Saldo|130,00|"}));

  // Twelve months fill ref1 to ref12 and the total; thirteen are refused.
  CalculaDre(sessao(), pedido({2025, 7, 1}, {2026, 6, 30}), QDate(2026, 6, 15));
  GradeDre doze = MontaGradeDre(sessao());
  doze.Meses = MesesDre({2025, 7, 1}, {2026, 6, 30});
  for (auto& l : doze.Valores) l.resize(doze.ColunaTotal());
  i = MontaImpressaoDre(doze, q, "01/07/2025", "30/06/2026");
  ASSERT_TRUE(i.Recusa.isEmpty());
  EXPECT_EQ(i.Linhas[0].last(), "  Total ");
  EXPECT_EQ(i.Linhas[0][12], "2026/06");
  GradeDre treze = doze;
  treze.Meses.prepend("2025/06");
  EXPECT_EQ(MontaImpressaoDre(treze, q, "", "").Recusa,
            "Para a geração de impressão, a quantidade máxima de colunas deve ser menor ou igual a 12 !!!");
  // Only the despesa side ticked: the subtitle names it alone.
  EXPECT_EQ(MontaImpressaoDre(g, pedido({2026, 1, 1}, {2026, 3, 31}, false, true), "a", "b").Subtitulo,
            "período de a até b | empresas despesa(LOJA,FILIAL)");
  EXPECT_EQ(MontaImpressaoDre(g, pedido({2026, 1, 1}, {2026, 3, 31}, false, false), "a", "b").Subtitulo,
            "período de a até b");
}

}  // namespace
}  // namespace kvtest
