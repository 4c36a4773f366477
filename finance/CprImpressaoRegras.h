#pragma once
// The accounts screen's print panel without widgets: which listing a name
// runs, when "Apenas os selecionados" shows, the user's own print types, the
// listing work table (the listed rows with their party's phone and address,
// the collection roll's average delay), the text export, the totals per party
// and month, the duplicates of the pre-printed form and the full invoice, and
// the custody simulation. Every value reaches SQL as a bound parameter.
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "finance/CprArqRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvCurrency.h"

class TDataSet;
class TZConnection;

// What a listing name runs, in the order the dispatch tests the names.
enum class ProdutorListagem {
  Nenhum,
  Compromisso,     // "Compromisso de depósito"
  TotalPor,        // "Total por ..."
  Texto,           // "Gerar Arquivo TXT"
  FaturaCompleta,  // "Fatura Completa"
  ListaFast,       // one of the six layouts with "Fast report" ticked
  Lista,           // the built-in list layouts
  Analitica,       // "Listagem Analítica" built in
  Fatura,          // "Fatura": the duplicates
  CopiaCheque,     // "Cópia de Cheque"
  Fr3,             // "Listagem Fr3"
};
ProdutorListagem ProdutorDaListagem(const QString& Nome, bool Fast);
// The layout a list name prints with: "CprSintetico", "CprSinteticoSemQuebrar",
// "CprHistorico", "CprCobranca", "CprBoletosEmitidos", "CprAnalitico"; empty
// for any other name.
QString LayoutDaListagem(const QString& Nome);
// "Apenas os selecionados" is hidden for the cheque copy and the invoices, the
// totals and a user print type.
bool ApenasSelecionadosVisivel(const QString& Nome, bool TipoDoUsuario);

// The titles of the finance module's active print types, in title order.
QStringList TiposImpressaoFinanceiro(TZConnection* Rede);
// The first print type of that title whatever its module or state: its
// template's name (empty when there is none).
QString ModeloTipoImpressao(TZConnection* Rede, const QString& Titulo);

// The phone and address of a row's party, by the kind on display.
struct ContatoParte {
  QString Telefone, Endereco;
};
// Names repeat across the companies of a group (two shops' suppliers or
// employees of one name): the row of Empresa (the listed entry's company) comes
// first, else the first entered.
ContatoParte ProcuraContatoParte(TZConnection* Rede, TipoConta Tipo, const QString& Parte, const QString& Empresa = {});

// The listing work table (temprecpag of the workstation, on Tmp): emptied,
// then one row per listed row of Lista (the accounts list), from the first to
// the last, skipping rows whose recno is not in Marcas when Apenas is set.
// The party's contact is read once per party. The corrected value is the
// printed listings' (CorrigidoImpresso on Hoje: the settings' fine and interest
// from the day after the due date), and for Fast, whose templates take the
// list's figures, the list's own. Fast also writes tipo. Gives the rows
// written; Lista is left on its first row.
int PreencheTrabalhoListagem(const SessaoFinanceiro& S, TipoConta Tipo, TDataSet& Lista, bool Apenas,
                             const QSet<QString>& Marcas, bool Fast, const QDate& Hoje);
// The collection roll: each work row's ate7 becomes its customer's average
// delay in days over the receipts of the last 180 days before Hoje paid more
// than five days late (0 when none).
void MediaAtrasoCobranca(const SessaoFinanceiro& S, const QDate& Hoje);

// ---- Text export
// The 23 columns every line starts with, in order.
const QStringList& ColunasFixasExportacao();
// A value as the export writes it: numbers with a decimal comma, dates
// dd/mm/yyyy, date-times dd/mm/yyyy hh:mm:ss, text as it is.
QString TextoExportacao(const class TField* Campo);
// One line of the current row of Lista (no line end): the fixed columns, then
// every other column that is neither calculated nor a blob, each followed by ";".
QString LinhaExportacao(const TDataSet& Lista);
// Writes the file Nome (Windows-1252, CR LF) into the program folder's "txt":
// the rows of Lista, only the marked ones when Apenas. Gives the path written,
// empty with *Erro on a failure. Lista is left on its first row.
QString ExportaTextoContas(const SessaoFinanceiro& S, TDataSet& Lista, bool Apenas, const QSet<QString>& Marcas,
                           const QString& Nome, QString* Erro);

// ---- Totals per party and month
struct TotaisPorParte {
  QString Recusa;            // the message when refused (over 13 parties)
  QString Empresa;           // the first party row's company
  QStringList Partes;        // in the order read
  QList<QDate> Meses;        // the first due date met of each month
  QList<QList<double>> Valores;  // [month][party]; NaN-free, 0 when none
  bool Vazio() const { return Partes.isEmpty(); }
};
// The rows of the list (its conditions), grouped by party and by month of the
// due date: the forecast amount for open kinds (tipo 1, 2, 5), else the paid one.
TotaisPorParte CalculaTotaisPorParte(const SessaoFinanceiro& S, const PedidoLista& Lista);
// Writes the heading and the value tables the template reads (on Tmp) and
// gives their names; both are dropped by LiberaTotaisPorParte, also on a failure.
struct TabelasTotais {
  QString Cabecalho, Valores;
};
TabelasTotais GravaTotaisPorParte(const SessaoFinanceiro& S, const TotaisPorParte& T);
void LiberaTotaisPorParte(const SessaoFinanceiro& S, const TabelasTotais& T);

// ---- Duplicates and the full invoice
// The invoice number of a document: the text before "-F", or all of it.
QString FaturaDoDocumento(const QString& Documento);
// Fills the workstation's duplicate table (impdup, on Local) with one row per
// listed row of Lista. Gives the rows written.
int PreencheDuplicatas(const SessaoFinanceiro& S, TZConnection* Local, TDataSet& Lista);
// The full invoice's marks: the recnos and the customer, or the refusal.
struct MarcasFatura {
  QString Recusa;
  QString Cliente;  // normalised, as the marks are compared
  QString Nome;     // as the first mark's entry holds it: the name the register row is found by
  QList<qint64> Recnos;
};
// The marks are those of the list on show (Lista, its rows' recnos): one left
// on an entry the list does not show is not invoiced.
MarcasFatura ConfereMarcasFatura(const SessaoFinanceiro& S, const QList<qint64>& Lista);
// Creates the full invoice's table on Rede and fills it; gives its name (the
// caller drops it with LiberaTabelaFatura).
QString GravaTabelaFatura(const SessaoFinanceiro& S, const QList<qint64>& Recnos);
void LiberaTabelaFatura(const SessaoFinanceiro& S, const QString& Tabela);

// ---- Custody
struct LinhaCustodiaSim {
  qint64 Recno = 0;
  QDate Vencimento;
  Currency Previsto;
  QDate Custodia;
  Currency Real;
};
// The custody amount of one row: the forecast plus, for each day from the due
// date to the custody date, a thirtieth of the monthly rate.
Currency ValorCustodiado(Currency Previsto, const QDate& Vencimento, const QDate& Custodia, double TaxaMensal);
struct SimulacaoCustodia {
  Currency Bruto, Liquido, Perda;
};
SimulacaoCustodia SimulaCustodia(QList<LinhaCustodiaSim>& Linhas, const QDate& Custodia, double TaxaMensal);
