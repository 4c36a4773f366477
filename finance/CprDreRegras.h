#pragma once
// The income statement (DRE) of the accounts, month by month over a period:
// revenues and expenses of recpag by primary cost centre ("Centro Resultado"),
// each month mixing what was settled (by pay date) and what is still open (by
// due date), with a revenue and an expense subtotal, a balance line and a total
// column. Revenues and expenses may each be limited to chosen companies.
//
// - CalculaDre writes the sums of a run into the workstation's tempdre (one row
//   per month, side and cost centre of each source selection);
// - MontaGradeDre lays the grid out from tempdre;
// - AcessoDre tells which entries behind a cell the accounts screen opens, and
//   with which right;
// - GraficoDre makes the chart's series of one line (the workstation's rdegraf);
// - ImpressaoDre makes the printout's rows (at most 12 months) for the template
//   "dre11102017.fr3".
//
// The selections exclude launch type "DISTRIBUIDOR" (the origin of an
// apportionment or a distribution: its shares, "DISTRIBUIDO", count under their
// own cost centres); written-off rows (tipo 8) never count. Every value is bound.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/KvCurrency.h"

struct SessaoFinanceiro;

// The company condition of one side, from its check list.
struct EmpresasDre {
  QStringList Marcadas;  // the ticked companies
  bool Todas = false;    // every company of the list ticked
};
// Ticked (in list order) out of Lista: all, some or none.
EmpresasDre EmpresasMarcadasDre(const QStringList& Lista, const QStringList& Marcadas);

struct PedidoDre {
  QDate Inicio, Fim;
  EmpresasDre Receita, Despesa;
};

// The months a run computes: from the month of Inicio to the month of Fim, at
// least the first one ("yyyy/MM").
QStringList MesesDre(const QDate& Inicio, const QDate& Fim);

// Computes the statement into tempdre (emptied first). Hoje is the server's
// date: its month counts settled items up to today and open items from today to
// the month's end. With every company ticked, a user who sees every company of
// the group counts the rows of any company (not the rows without one); a user
// who sees only some counts only the ticked ones. Progresso hears each month
// ("MM/yyyy"). Raises EDatabaseError when a statement fails (tempdre unchanged).
void CalculaDre(const SessaoFinanceiro& S, const PedidoDre& P, const QDate& Hoje,
                const std::function<void(const QString& Mes)>& Progresso = {});

// The grid of the statement: row 0 and column 0 are titles.
struct GradeDre {
  QStringList Meses;  // the month columns 1..n ("yyyy/MM")
  QStringList Rotulos;  // column 0 of rows 1.. ("  (+) Vendas", "  (+) Sub Total ", ...)
  // Cells of rows 1.. and columns 1..n+1 (the total last); empty when nothing was written.
  QVector<QVector<std::optional<Currency>>> Valores;
  int LinhaSubReceita = 0, LinhaSubDespesa = 0, LinhaSaldo = 0;  // grid rows; 0 when none
  int Linhas() const { return int(Rotulos.size()) + 1; }   // with the header
  int Colunas() const { return int(Meses.size()) + 2; }    // with the labels and the total
  int ColunaTotal() const { return int(Meses.size()) + 1; }
  // The text of a cell as the grid shows it (headers and labels too).
  QString Texto(int Linha, int Coluna) const;
  std::optional<Currency> Valor(int Linha, int Coluna) const;
};
inline constexpr const char* TituloColunaDre = "Centro Resultado";
inline constexpr const char* TituloTotalDre = "  Total ";
// The statement held in tempdre.
GradeDre MontaGradeDre(const SessaoFinanceiro& S);
// The grid's sorting: the lines of each side in the order of a column (the
// labels for column 0, the amounts otherwise; an empty cell counts as 0),
// the subtotals and the balance staying where they are.
void OrdenaGradeDre(GradeDre& G, int Coluna, bool Crescente);
// Amounts as the grid writes them: thousands separators, two decimals.
QString TextoValorDre(Currency Valor);

// The drill-down of a cell: refused, or the right asked and the accounts
// screen's preset (cost centre, period code, first and last day of the month,
// the side whose companies filter it).
struct AcessoDre {
  QString Recusa;   // the message (with the user's nickname); empty: go on
  QString Direito;  // the right to hold
  QString RecusaDireito;  // the message without that right
  QString Codigo;   // "2", "4", "24", "15", "36", "1356"
  QString Centro, Inicio, Fim;  // dd/MM/yyyy
  bool Receita = false;
};
AcessoDre AcessaCelulaDre(const GradeDre& G, int Linha, int Coluna, int AnoAtual, int MesAtual, const QString& Apelido);

// The chart of one line: one point per month column ("001", "002" ...), the
// total and the average over the number of month columns; written into the
// workstation's rdegraf and read back from it.
struct GraficoDre {
  QStringList Rotulos;
  QList<Currency> Totais;
  Currency Total, Media;
  QStringList Titulo;  // the three lines
  QString SerieTotal, SerieMedia;
};
GraficoDre GeraGraficoDre(const SessaoFinanceiro& S, const GradeDre& G, int Linha, const QString& Inicio,
                          const QString& Fim);

// The printout: refused above 12 months; the subtitle; the header row and one
// row per grid row (indice, ref1..ref12, total).
struct ImpressaoDre {
  QString Recusa;
  QString Subtitulo;
  QList<QStringList> Linhas;  // 14 texts each; the first is the header row
};
ImpressaoDre MontaImpressaoDre(const GradeDre& G, const PedidoDre& P, const QString& Inicio, const QString& Fim);
// Writes the rows into a print table of the workstation (made afresh) and returns its name.
QString GravaImpressaoDre(const SessaoFinanceiro& S, const ImpressaoDre& I);
// The template's file name.
inline constexpr const char* ModeloDre = "dre11102017.fr3";
