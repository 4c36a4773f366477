#pragma once
// The receipt of the marked entries without widgets: whom it is for, the
// rows read with their fine and daily interest, the amounts and the sentence,
// the report's one row, and what printing writes (the cheque number on every
// open row and, when asked, the settlement of those rows), all in one
// transaction.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "platform/KvCurrency.h"

struct SessaoFinanceiro;

// Whether a kind makes a receipt the supplier or employee signs (payables,
// paid, commissions: "1", "3", "5", "6"); any other kind a customer receipt.
bool ReciboDeFornecedor(const QString& Tipo);

// One marked row, its amounts grossed up by its payment form's fee.
struct LinhaRecibo {
  qint64 Recno = 0;
  Currency Previsto, Real;        // grossed
  Currency PrevistoLiquido;       // as stored (the settlement adds to it)
  Currency RealLiquido, Original; // as stored (what the grossing starts from)
  QDate Vencimento, Pagamento;
  QString Documento, NumeroDocumento, Nf, Empresa, Cliente, Historico, Forma, Tipo;
};

// The fine (charged once) and the daily interest of an open row worth Valor,
// due on Vencimento, on Hoje: nothing unless it is overdue; in cents.
Currency MultaRecibo(Currency Valor, double Taxa, const QDate& Vencimento, const QDate& Hoje);
Currency JurosRecibo(Currency Valor, double Taxa, const QDate& Vencimento, const QDate& Hoje);

// The amounts of the rows: the principal (paid value of a settled row, else
// the expected one), the fine and interest of the overdue open rows; with
// more than one row or a settled row the rates and extras stay read-only.
struct ContaRecibo {
  Currency Principal, Multa, Juros;
  bool Bloqueado = false;
  bool Varios = false;
  LinhaRecibo Ultima;  // the last row read: its document, invoice, cheque, company
};
ContaRecibo CalculaRecibo(const QList<LinhaRecibo>& Linhas, double Multa, double Juros, const QDate& Hoje);
// The interest when the rate is typed by hand: over the principal with
// several rows or a row not yet due, else days overdue × rate × its value.
Currency JurosDigitado(const ContaRecibo& C, double Taxa, const QDate& Hoje);
// The sum of the six amounts.
Currency TotalRecibo(Currency Principal, Currency Multa, Currency Juros, Currency Taxas, Currency Outros,
                     Currency Protesto);

// The receipt's sentence: "Recebemos de ..." for a customer, "Eu, ..., Recebi
// de ..." for a supplier or employee.
QString FraseRecibo(bool Fornecedor, const QString& Parte, const QString& Cliente, const QString& EmpresaNome,
                    const QString& Moeda, Currency Total, const QString& Historico);
// An amount with two decimals and "," ("1.234,50").
QString TextoValorRecibo(Currency Valor);

// The party of the receipt: found in cliente (customer receipt) or in fornec,
// else vendedor (supplier/employee receipt); its document line "CPF:..." or
// "CNPJ:...". Names repeat across the companies of a group (two shops'
// suppliers or employees of one name): the row of Empresa (the receipt's
// entries' company) comes first, else the first entered.
struct ParteRecibo {
  bool Encontrada = false;
  QString Documento;
};
ParteRecibo ProcuraParteRecibo(const SessaoFinanceiro& S, const QString& Nome, bool Fornecedor,
                               const QString& Empresa = {});

// The record numbers the workstation has marked, in key order (also read by
// the one-cheque payment).
QList<qint64> RecnosMarcados(const SessaoFinanceiro& S);
// The marks among Entre (the rows of the list on show, the entries a cheque
// pays), in key order: a mark the workstation left on an entry of another list
// (another kind, a filter since changed, an earlier cheque) is none of them.
QList<qint64> RecnosMarcadosEntre(const SessaoFinanceiro& S, const QList<qint64>& Entre);
// Ends the workstation's marks once an operation has consumed them (or the
// accounts screen opens again): the rows its mark table holds lose their
// grouping mark ("Z" in front, their stamps stay) and the table is emptied,
// so no mark of a workstation outlives its table (the grouping of every
// workstation would list that row first for good). A failure to take the
// marks off is logged and the table is emptied all the same.
void EsvaziaMarcasDaEstacao(const SessaoFinanceiro& S);
// The same on a screen's own connections and mark table (Tmp holds it).
void EsvaziaMarcasDaEstacao(TZConnection* Rede, TZConnection* Tmp, const QString& Tabela);
// The marked rows, read from recpag.
QList<LinhaRecibo> LeLinhasRecibo(const SessaoFinanceiro& S, const QList<qint64>& Marcas);

// What printing writes: on each marked row still without a payment date the
// cheque number, and with Baixar the settlement (today, settled kind, the
// expected value with fine and daily interest, the operator).
struct PedidoRecibo {
  QList<qint64> Marcas;
  // The rows as the receipt read them (LeLinhasRecibo): each is read again
  // under lock, and one another workstation paid or changed since in a value
  // the receipt decides on (its expected, paid or original amount, its form of
  // payment, due or payment date, kind or customer) refuses the whole receipt,
  // naming it. Empty: the rows as stored when the receipt is recorded.
  QList<LinhaRecibo> Lidas;
  bool Baixar = false;
  // The cheque number typed on the receipt, written on each open row, and the
  // one the receipt showed when it opened (the last row's): a Cheque still
  // equal to it was not typed, and each row keeps its own cheque or slip number.
  QString Cheque, ChequeLido;
  double Multa = 0, Juros = 0;
  // The fine and interest of a receipt of one open row, when its user changed
  // the amounts the rates gave (a fine waived, the interest typed): the row is
  // settled with the amounts the receipt shows and prints, not the rates'.
  std::optional<Currency> MultaDigitada, JurosDigitado;
  // The service fees, other amounts (a discount when negative) and protest
  // costs the receipt of one open row adds to its total: what the customer paid
  // is what the settlement records.
  Currency Extras;
  // The day the receipt worked its fine and interest out on (the server's date
  // when it opened): settled on another day (a receipt left open past
  // midnight), the rates would give other amounts than those printed, and the
  // settlement is refused. Not set: the day of the settlement.
  QDate Dia;
};
struct ResultadoRecibo {
  int Baixados = 0;  // rows settled
  QString Erro;      // the failure (nothing written), empty when none
};
ResultadoRecibo GravaRecibo(const SessaoFinanceiro& S, const PedidoRecibo& P);
