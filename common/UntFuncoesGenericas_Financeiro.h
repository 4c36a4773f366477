#pragma once
// Money routines on the road of a sale and its settlement: the card fee rows of
// a receivable, the customer's loyalty bonus and its use as a form of payment,
// the customer's credit position, an amount grossed up by a form's
// administration fee, the repair of the customer of service-order receivables,
// and an amount in dollars on a date (the rate of a day is ValorDolarDia,
// common/UntFuncoesGenericas_Direitos.h). All work on the shared database;
// inside a posting scope (db/UntFuncoesSql_Lancamento.h) their statements are
// part of it.
#include <QDate>
#include <QString>
#include <optional>

#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvCurrency.h"

struct SessaoCaixa;
struct SessaoPrograma;

// The customer's credit as CalculaCreditoCliente last computed it: the limit as
// stored, the credit left (empty when the customer has no limit) and the same
// value for the till screens.
extern QString LimiteCreditoCliente;
extern QString CreditoDisponivelCliente;
extern QString CreditoRestanteCliente;

// Posts the administration fee of a card receivable: the fee paid (type 3), its
// complement of the net value (type 4) unless SemComplemento, and, with the
// network option vidaclientebaixacartaovalorcheio, the full value received when
// the document has no receivable yet. The rows go on the session's shared
// database, its user as their operator, in the workstation's card results centres
// (CartaoPrincipal, CartaoSecundario), and carry the moment Agora (the posting's
// own), or one reading of the server's clock.
void LancaTaxaCartao(const SessaoPrograma& Sessao, const QString& Documento, const QString& Empresa,
                     const QString& Cliente, const QString& FormaPagamento, const QString& Vencimento,
                     const QString& Conta, Currency ValorTaxa, Currency ValorCheio, bool SemComplemento,
                     const std::optional<MomentoServidor>& Agora = std::nullopt);
// The same fee posted in the till's session: its connection, its card results
// centres and its user as the rows' operator.
void LancaTaxaCartao(const SessaoCaixa& Sessao, const QString& Documento, const QString& Empresa,
                     const QString& Cliente, const QString& FormaPagamento, const QString& Vencimento,
                     const QString& Conta, Currency ValorTaxa, Currency ValorCheio, bool SemComplemento,
                     const std::optional<MomentoServidor>& Agora = std::nullopt);

// The bonus the customer has still to spend, read on Rede.
double SaldoBonusFidelidade(TZConnection* Rede, const QString& Cliente);
// Spends Valor of the customer's bonus when Forma is the loyalty form of payment
// (formapagamentofidelidade), oldest bonus first, raising valorfidelidade of the
// movement Numero of Tabela by what each bonus row gave, on the session's shared
// database. False (told to the session's user) when the bonus does not cover the
// amount; nothing is written then.
bool UtilizaBonusFidelidade(const SessaoPrograma& Sessao, const QString& Forma, const QString& Cliente,
                            const QString& Numero, const QString& Empresa, const QString& Tabela, double Valor);
// The same spending inside a posting of the session (its connection, company
// and loyalty form): the bonus rows are read locked and each use is a counted
// conditional write, so two tills never spend one bonus twice. When the rows no
// longer cover Valor (another till spent them since the payment's check),
// ERecusaLancamento says "o saldo do bônus ... mudou" with the balance now, and
// nothing is written. True when Forma is the loyalty form (Valor spent).
bool GastaBonusFidelidade(const SessaoCaixa& Sessao, const QString& Forma, const QString& Cliente,
                          const QString& Numero, const QString& Tabela, double Valor);
// Gives back to the customer's bonus rows the Valor the movement Numero spent
// of them (the valorfidelidade it records), inside the caller's posting on
// Rede: the rows that name it as their use, read locked, the bonus spent last
// first, each at most what it has used; a row given back whole names no use.
void DevolveBonusFidelidade(TZConnection* Rede, const QString& Cliente, const QString& Numero, Currency Valor);
// The same for the sale Numero of Empresa undone (deleted, reversed or turned
// into a cancelled record): its customer and the bonus it spent read on the
// sale locked inside the caller's posting, before its number changes. Tabela
// "os" reads a service order's header instead of the sale's.
void DevolveBonusDaVenda(TZConnection* Rede, const QString& Empresa, const QString& Numero,
                         const QString& Tabela = QStringLiteral("venda"));
// A sale kept under the number Novo (its note cancelled, the business kept):
// the bonus rows its spending names follow it, so undoing the kept sale later
// gives that bonus back. Inside the caller's posting, before Numero changes.
void PassaBonusDaVenda(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Novo,
                       const QString& Tabela = QStringLiteral("venda"));

// The customer's credit position: the limit as stored (0 without one, or for a
// customer not registered), the credit left (none when the customer has no
// limit), and his open receivables and their value with fine and interest,
// "[open](charged)".
struct CreditoCliente {
  Currency Limite;
  std::optional<Currency> Disponivel;
  double Aberto = 0;   // the open receivables
  double Cobrado = 0;  // the same with fine and interest
  QString Texto;
};
// Read on the network connection given (a session's; its server's date). The
// customer's limit and terms are those of the customer of the document's
// company Empresa, else of the first entered of that trade name.
CreditoCliente LeCreditoCliente(TZConnection* Rede, const QString& Cliente, const QString& Empresa);
// Inside a posting on Rede: locks the customer's row (by trade name), so that
// two postings for him run one after the other. Taken before the posting's
// first plain read, it makes that read's snapshot start once the other posting
// committed: LeCreditoCliente then sees what it stored.
void TravaClienteNoLancamento(TZConnection* Rede, const QString& Cliente);
// The same, left in LimiteCreditoCliente, CreditoDisponivelCliente and
// CreditoRestanteCliente for the screens that read them; returns the text.
QString CalculaCreditoCliente(TZConnection* Rede, const QString& Cliente, const QString& Empresa);
// The same, giving the whole position, its figures as numbers.
CreditoCliente CalculaCreditoClienteLido(TZConnection* Rede, const QString& Cliente, const QString& Empresa);

// The administration fee of the form of payment for a company (its own row, else
// the row of no company, never another company's), in percent (0 when none), read
// on Rede.
double TaxaAdministracaoDaForma(TZConnection* Rede, const QString& Forma, const QString& Empresa);
// The amount of a receivable grossed up by the fee Taxa: its original amount
// once it is settled at the forecast (or not yet paid) and has one, else the
// amount divided by what the fee leaves.
double ValorComTaxaDaLinha(double Taxa, double Valor, double Original, double Real, bool RealIgualPrevisto);
// The amount grossed up by the administration fee of the form of the receivable's
// company (the row Recno of the table named in Tabela, a table or a select),
// unless that receivable is already settled; read on Rede.
double ValorComTaxaAdministracao(const QString& Forma, TZConnection* Rede, const QString& Recno, const QString& Tabela,
                                 double Valor);

// Gives receivables of service and production orders the order's customer, on the
// session's shared database, the log rows naming its user.
void CorrigeIntegridadeFinanceiro(const SessaoPrograma& Sessao);

// The payment form of the exchange of goods ("TROCA", of type OUTRAS), made when
// the shop has none, inside the caller's posting on Rede. The settings row is
// locked first, so two workstations making it at once take turns and the second
// finds the first one's row; with CorrigeTipo a form of another type is set to
// OUTRAS, active and used in sales.
void GaranteFormaTroca(TZConnection* Rede, bool CorrigeTipo);

// Deletes the financial entries of recpag chosen by Onde (a condition on recpag,
// its values bound from Parametros) inside the caller's posting on Rede, and
// with each one that is the origin of an apportionment ("DISTRIBUIDOR") its
// shares: the rows "DISTRIBUIDO" under its very group code, as the automatic
// apportionment removes them before it makes them again. The code is the one an
// apportionment gave it ("RT", "RTA"), or the one it had when it was apportioned
// automatically (a service order's "OS...", a distribution payment's "DT...").
// Left behind, the shares would still count as revenue or expense of no entry
// in the income statement by cost centre. Another entry's shares, a
// distribution's settled entries ("DT...{M}") and the shares under the code of a
// "NORMAL" entry stay, and so do the shares under a code that an origin not
// deleted still holds, in any company: a distribution's other instalment, a
// transfer's other side, another company's order of the same number.
// Returns the number of entries deleted, the shares not counted.
qint64 ExcluiLancamentosComRateio(TZConnection* Rede, const QString& Onde, const ParametrosSql& Parametros);

// Valor in dollars at the latest rate up to Data; 0 without a rate.
double CotacaoDolar(const QDate& Data, double Valor);

// The accounts list's grouping mark is the leading capital "Z" of a recpag
// entry's anexado, in front of the stamps the entry holds (a settling
// workstation's number, a difference's "D", the instalment book's "C"). The
// condition of a marked row compares it byte for byte: the table's collation
// ignores case, and a workstation's stamp ("z1", machine numbers are lower
// case) is no mark. Every writer that keeps the mark tests it with this.
QString ComMarcaAgrupamentoSql();

// The kind of a bank or cash account (conta.tipo): "C" common, "I" investment,
// "S" confidential, the last two only for holders of cpracessoinvestimento (the
// till's lists leave out the investments only). A kind of two letters the
// register took before it refused them ("CS", "IC") counts as each letter it
// holds: an account named confidential or investment in it is never offered as
// a common one. Case is ignored, as the table compares it.
bool TipoContaInvestimento(const QString& Tipo);
bool TipoContaSigilosa(const QString& Tipo);
// The same as conditions on conta that leave those accounts out.
QString SqlContaSemInvestimento();
QString SqlContaNaoSigilosa();
