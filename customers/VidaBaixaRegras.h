#pragma once
// The settlement of a customer's instalments in the account centre: the marks
// of the open-instalments grid, the instalment's value with the day's fine and
// interest, the single settlement panel (settle in full, in part, with a
// discount, or extend the due date) and the till movement of every amount
// received.
//
// The settlement in progress is one value (BaixaVida) that the account centre
// builds from the chosen customer and the marked instalments and passes by
// reference to the panel, to these rules and to the receipts. The execution
// writes every row of one settlement in one transaction (the posting scope of
// db/UntFuncoesSql_Lancamento.h), after reading the marked instalments again
// under a row lock: an instalment another till settled meanwhile refuses the
// posting and nothing is written. The questions, the logs, the receipt rows
// and the receipts follow the commit.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvCurrency.h"

class TDataSet;
class TZConnection;

// One open instalment as the account centre lists it (a row of recpag).
struct ParcelaVida {
  qint64 Recno = 0;
  QString Empresa;
  QString Documento;
  QString Forma;
  QString Anexado;
  QDate Emissao;
  QDate Vencimento;
  Currency Valor;  // valorprevisto
};

// The customer being settled: the trade name other tables refer to, the days of
// grace before interest, and the credit limit the receipts print.
struct ClienteBaixa {
  QString Fantasia;
  int DiasJuros = 0;
  Currency LimiteCredito;
  QString Empresa;  // the company whose customer of the name was read
};

// The fine (percent, once) and the daily interest (percent a day) of the
// account centre's header.
struct TaxasAtraso {
  double Multa = 0;
  double Juros = 0;
};

// The settlement in progress.
struct BaixaVida {
  ClienteBaixa Cliente;
  QList<ParcelaVida> Marcadas;  // in the order of marking; the single panel settles the first
  TaxasAtraso Taxas;
  QString Operador;             // the operator label written into recpag.operador

  // The single panel as the user fills it (texts as typed, dates dd/mm/yyyy).
  Currency ValorAtualizado;     // the first instalment with the day's fine and interest
  bool Prorrogacao = false;     // the panel extends the due date instead of settling
  QString Vencimento;
  QString Pagamento;
  QString DocumentoPagamento;
  QString Forma;
  QString Qtde = QStringLiteral("1");
  QString ValorPago;
  QString Desconto = QStringLiteral("0,00");
  bool Diferenca = false;       // the remainder's group is shown
  QString FormaDiferenca;
  QString VencimentoDiferenca;

  // The distribution: total to distribute over several marked instalments
  // (zero while one instalment is distributed).
  Currency TotalMarcado;
  // The session the account centre works in: the user its messages, receipts
  // and log rows name, the rights it checks, the workstation written on the
  // till rows and instalments.
  SessaoPrograma Sessao;

  const ParcelaVida& Parcela() const { return Marcadas.first(); }
};

// A message of the rules: a notice ("OK", "ERRO") or a question ("?"), with the
// control (by its component name) that takes the focus after it.
struct AvisoBaixa {
  QString Texto;
  QString Titulo;
  QString Tipo;
  QString Foco;
  bool vazio() const { return Texto.isEmpty(); }
};
// Shows a message and returns the answer ("SIM" or anything else).
using PerguntaBaixa = std::function<QString(const AvisoBaixa&)>;

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

// The instalment's value on Hoje: with the fine and the interest of each day
// late when it is overdue, unless the days late are within the grace days
// (DiasJuros, when not zero); projection and the multiple settlement pass 0.
Currency ValorAtualizadoParcela(Currency Valor, const QDate& Vencimento, const QDate& Hoje, const TaxasAtraso& Taxas,
                                int DiasJuros);
// An amount as the panels show it: thousands and two decimals ("1.234,50").
QString TextoValorBaixa(Currency Valor);
// The share of instalment Parcela (1 to Qtde) of an amount a card pays in Qtde
// instalments: each at the cent, the last taking what the others leave, so the
// shares add up to the amount (100,00 in 3: 33,33, 33,33 and 33,34).
Currency ParteDoCartao(Currency Valor, int Qtde, int Parcela);
// The instalment's document before its first "-F" (the sale number).
QString DocumentoBase(const QString& Documento);
// The document a new entry of the company takes, read under lock inside the
// posting: the name asked for while no entry of the company holds it, else that
// name with its last characters replaced by letters ("A" to "Z", then "AA" to
// "ZZ"), within the column's 20 characters. A name cut to 20 characters repeats
// another entry's (the remainder of a third partial payment is the row just
// paid, instalments F01 and F02 distributed both give "...-F0D01"): documents
// are unique in a company and the sale's number stays their prefix. The card
// fee rows carry their payment's document by design and hold none.
QString DocumentoLivreVida(const QString& Pedido, const QString& Empresa, TZConnection* Rede);

// ---------------------------------------------------------------------------
// Marks
// ---------------------------------------------------------------------------

// The instalment of the current row of a dataset over recpag (the account
// centre's list, or a query of the same columns).
ParcelaVida ParcelaDoRegistro(const TDataSet& D);
// The instalments of these recnos, in that order (a recno no longer found is left out).
QList<ParcelaVida> LeParcelas(const QStringList& Recnos, TZConnection* Rede);
// The customer's grace days and credit limit: of the customer of company
// Empresa, else the first entered of that trade name.
ClienteBaixa LeClienteBaixa(const QString& Fantasia, TZConnection* Rede, const QString& Empresa = QString());
// The settlement the account centre passes to the panels, in its session (read
// on its shared database): the customer shown (of the company Empresa of its
// row), the marked instalments (recnos in the order of marking), the header's
// rates and the operator label.
BaixaVida MontaBaixaVida(const SessaoPrograma& Sessao, const QString& Fantasia, const QStringList& Marcas,
                         const TaxasAtraso& Taxas, const QString& Operador, const QString& Empresa = QString());
// Toggles the mark of one instalment: its recno enters or leaves the marks list
// and its anexado becomes "C", or empty whatever it held, while the instalment,
// read under lock, is still open. One settled or deleted at another workstation
// keeps its anexado, leaves the list when it was marked and is not marked
// otherwise: the refusal after the login name then ("" when toggled).
QString AlternaMarca(const ParcelaVida& Parcela, TZConnection* Rede);
// The total value of the marked instalments (recnos), as the panel shows it.
QString SomaMarca(const QStringList& Marcas, TZConnection* Rede);
// Where the settlement button goes with the marks of now (Marcas, the list of
// marks): with none the current instalment is marked (the list and the session
// workstation's mark table, not anexado).
enum class DestinoBaixa { Nenhum, Unica, Multipla };
DestinoBaixa DestinoDaBaixa(const SessaoPrograma& Sessao, QStringList& Marcas, const ParcelaVida* Atual);
// The session workstation's mark table ("marca" + workstation number).
QString TabelaMarca(const SessaoPrograma& Sessao);

// ---------------------------------------------------------------------------
// The single panel
// ---------------------------------------------------------------------------

// Prepares the panel for the first marked instalment on the moment Agora: the
// updated value, its form, today's payment date. A refusal when the module has
// no receiving account (the panel does not open then).
AvisoBaixa AbreBaixaUnica(BaixaVida& B, const MomentoServidor& Agora);
// Whether the number of card instalments may be typed: not when it already
// holds a whole number above zero; else only for a card form (fee above 0). The
// form is the company's of the instalment (LeFormaBaixa).
bool QtdeEditavel(const QString& Qtde, const QString& Forma, const QString& Empresa, TZConnection* Rede);
// The number of card instalments of a form (qtdediv, 1 when none).
QString QtdeDaForma(const QString& Forma, const QString& Empresa, TZConnection* Rede);
// The forms of payment of the lists, in order.
QStringList FormasPagamento(TZConnection* Rede);
// The question that a change of the due date asks; and what "SIM" does: the
// extension mode (nothing is written until the execution).
AvisoBaixa PerguntaProrrogacao(const SessaoPrograma& Sessao);
void AceitaProrrogacao(BaixaVida& B);
// The value the extension writes: the larger of the instalment's value and its updated value.
Currency ValorProrrogado(const BaixaVida& B);
// The caption of the remainder's group, " Pagamento da Diferença = x ".
QString LegendaDiferenca(const BaixaVida& B);
// Leaving the amount paid: whether the remainder's group shows.
bool MostraDiferenca(const BaixaVida& B);
// The amount paid as typed: the refusal when it is no amount of money to the
// cent (empty when it is one).
AvisoBaixa ValorPagoRecusado(const BaixaVida& B);
// Leaving the discount box: a refusal (the discount goes back to "0,00"), and
// otherwise the amount paid becomes the value minus the discount.
AvisoBaixa SaidaDesconto(BaixaVida& B, TZConnection* Rede);
// Whether the discount as typed is an amount above zero: "0", "0,0" or "0,000"
// are no discount, as "0,00" is.
bool ComDesconto(const BaixaVida& B);

// ---------------------------------------------------------------------------
// The execution
// ---------------------------------------------------------------------------

enum class DesfechoBaixa { Recusada, Diferenca, Desconto, Prorrogacao, Total, Parcial };
struct ResultadoBaixa {
  DesfechoBaixa Desfecho = DesfechoBaixa::Recusada;
  AvisoBaixa Aviso;  // the refusal, or why the posting was not stored
  Currency Pago;
  Currency Resto;
};

// Checks the panel and posts the settlement of the first marked instalment in
// one transaction; then the questions, logs, receipt rows and receipts. A
// refusal or a failure writes nothing and leaves the panel open (the result
// says which); Diferenca asks the user for the remainder's form and date.
ResultadoBaixa ExecutaBaixa(BaixaVida& B, const PerguntaBaixa& Pergunta, TZConnection* Rede);

// The till movement of an amount received (caixa), inside the caller's posting:
// the session's user as its operator, its workstation as the till.
void LancarRecebimento(const SessaoPrograma& Sessao, const QString& Documento, const QString& ClienteTexto,
                       Currency Valor, const QString& Forma, const MomentoServidor& Agora, TZConnection* Rede);

// Reads the marked instalments again under a row lock, inside the posting: the
// first that is no longer open, no longer the customer's whose account is on
// show (Cliente, its trade name exactly), or whose amount or due date is no
// longer the one read (Lidas, as the account centre listed them), refuses it,
// naming its document and the new value; DeNovo tells the user how to start over
// (the settlement panels are opened again, a projection is made again on the list).
void TravaParcelasAbertas(const QList<ParcelaVida>& Lidas, const QString& Cliente, TZConnection* Rede,
                          const QString& DeNovo = QStringLiteral("abra a baixa de novo"));

// A form of payment of formapag for the company of the instalment it settles
// (its own row, else the row of no company, never another company's): found,
// its receiving account, days and fee.
struct FormaBaixa {
  bool Achada = false;
  QString Conta;
  int Dias = 0;
  double Administracao = 0;
  int QtdeDiv = 0;
  int Prazos[6] = {0, 0, 0, 0, 0, 0};
};
FormaBaixa LeFormaBaixa(const QString& Forma, const QString& Empresa, TZConnection* Rede);
// The company of the settlement: its first marked instalment's.
QString EmpresaDaBaixa(const BaixaVida& B);
