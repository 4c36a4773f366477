#pragma once
// The rules of the cash-out window (pos/gui/CxGeralSaidaDinheiroCaixa,
// TCaixaGeralSaidaDinheiro) without widgets: the till's balance in a form of
// payment, the refusals and the question, the withdrawal voucher, and the rows
// a withdrawal writes.
//
// A withdrawal is a till movement stored negative, with "( - ) " and the
// purpose in FormaPagamento and the form of payment in Vendedor. A cash drop
// (a purpose holding "SANGRIA") also moves the money in the finance table: a
// paid payable of the sales account and a received receivable of the
// withdrawal account, with consecutive "DC" numbers.
#include <QString>
#include <QStringList>

#include "pos/CxGeralEntradaDinheiroCaixaRegras.h"

// The form of payment a till movement counts for in the balance: Vendedor for
// the till's own movements ("( +" and "( -"), none for an exchange ("( #"),
// "DINHEIRO" for the opening balance, else FormaPagamento (the sales' rows).
QString FormaEfetivaMovimento(const QString& FormaPagamento, const QString& Vendedor);
// What the operator's till holds in a form of payment on a date: the movements
// of the company, date and operator on the till or with no till, read on Rede
// (the window's shared connection); Trava reads them under lock (inside a
// posting).
double SaldoFormaCaixa(TZConnection* Rede, const QString& Empresa, const QString& Data, const QString& Operador,
                       const QString& Caixa, const QString& Forma, bool Trava = false);

// The refusals and the question are addressed to the user (Apelido).
// The refusal of an empty form or purpose, with its field; empty otherwise.
RecusaEntrada ValidaSaidaDinheiro(const QString& Apelido, const QString& Forma, const QString& Finalidade);
// The refusal of an amount above the balance (both rounded to cents), unless
// MostraValor (the workstation option "MostraValorRetirada"); empty otherwise.
QString RecusaSaldoSaida(const QString& Apelido, double Valor, double Saldo, const QString& Data, const QString& Caixa,
                         bool MostraValor);
// The confirmation question.
QString TextoConfirmaSaida(const QString& Apelido, const QString& ValorTexto, const QString& Finalidade);

// One withdrawal of money from the till.
struct SaidaDinheiro {
  QString Caixa, Empresa, Data, DataHora, Operador;
  double Valor = 0;  // positive as typed
  QString Forma, Finalidade;
};
// Whether the withdrawal is a cash drop posted in the finance table.
bool EhSangria(const SaidaDinheiro& Saida);
// The finance documents of a cash drop; empty for another withdrawal.
struct DocumentosSangria {
  QString Saida, Entrada;
};
// Writes the withdrawal: the till row and, for a cash drop, the two finance
// rows, in one posting on the till session's shared connection, the finance
// documents numbered as the session (its workstation ends them) and the
// payable in its sales account (VendaContaCliente).
// ContaSangria is the workstation's withdrawal account. The balance is checked
// again on the till's movements locked inside the posting: an amount it no
// longer covers (unless the session's option "MostraValorRetirada"), or a
// finance document that cannot be numbered, throws ERecusaLancamento with the
// refusal, nothing written.
DocumentosSangria GravaSaidaDinheiro(const SessaoCaixa& Sessao, const SaidaDinheiro& Saida,
                                     const QString& ContaSangria);
// The message and the log detail of a cash drop.
QString TextoSangriaEfetivada(const QString& Apelido, const DocumentosSangria& Docs);
QString DetalheLogSangria(const SaidaDinheiro& Saida, const DocumentosSangria& Docs);

// Whether the voucher is printed (the workstation options of the till's session
// "ImprimirNotaRetiradaCaixa" or "imprimirnotaretiradagourmet").
bool ImprimeComprovanteDaSaida(const SessaoCaixa& Sessao);
// The lines of the withdrawal voucher, 52 columns.
QStringList LinhasComprovanteRetirada(const QString& NomeEmpresa, const SaidaDinheiro& Saida,
                                      const QString& ValorTexto);
// Whether the printer model of the pre-bill prints through the printer driver.
bool ComprovantePeloDriver(const QString& ModeloPreConta);
