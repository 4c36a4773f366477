#pragma once
// The rules of the cash-in window (pos/gui/CxGeralEntradaDinheiroCaixa,
// TCaixaGeralEntradaDinheiro) without widgets: whether a till's opening asks
// the opening balance, the questions and refusals, the till movement written and
// whether its voucher is printed.
//
// A till movement of money that the till writes by itself names the client
// "Veltrane", keeps the form of payment in Vendedor and the kind in
// FormaPagamento: "( + ) " and the purpose for a cash in, " CAIXA INICIAL" for
// the opening balance.
#include <QString>

struct SessaoCaixa;
class TZConnection;

// What the opening of a till asks: nothing, the opening balance of the day's
// first opening by the operator, or the balance of a new shift (a later opening
// after the operator's closing of the shift the last opening belongs to).
enum class PedidoSaldoInicial { Nenhum, PrimeiraAbertura, NovoTurno };
// Read on Rede (the till's session's shared connection).
PedidoSaldoInicial VerificaSaldoInicial(TZConnection* Rede, const QString& Empresa, const QString& Caixa,
                                        const QString& Operador, const QString& Data);
// The question of the opening balance, addressed to the operator.
QString TextoPerguntaSaldoInicial(PedidoSaldoInicial Pedido, const QString& Caixa, const QString& Operador);

// The refusal of the entry typed, with the field it concerns; empty when it
// may be written. A purpose holding an apostrophe is refused by the character
// check, not here.
enum class CampoEntrada { Nenhum, Valor, Forma, Finalidade };
struct RecusaEntrada {
  QString Texto;
  CampoEntrada Campo = CampoEntrada::Nenhum;
};
// Addressed to the operator.
RecusaEntrada ValidaEntradaDinheiro(double Valor, const QString& Forma, const QString& Finalidade,
                                    const QString& Operador);
// The confirmation question, addressed like the refusals.
QString TextoConfirmaEntrada(const QString& ValorTexto, const QString& Finalidade, const QString& Operador);

// One movement of money into the till.
struct EntradaDinheiro {
  QString Caixa, Empresa, Data, DataHora, Operador;
  double Valor = 0;
  QString Forma, Finalidade;
  bool SaldoInicial = false;
};
// The FormaPagamento written: " CAIXA INICIAL", or "( + ) " and the first 34
// characters of the purpose.
QString FormaPagamentoEntrada(const EntradaDinheiro& Entrada);
// Writes the movement into caixa; its Documento is the time of day followed by a
// random number below 99999. Written on Rede (the till session's shared
// connection). False when the row could not be written (the access layer has
// told why): no voucher is then handed out for it.
bool GravaEntradaDinheiro(const EntradaDinheiro& Entrada, TZConnection* Rede);
// The refusal of an entry whose row could not be written.
QString TextoEntradaNaoGravada(const QString& Operador);
// Whether the voucher of the entry is printed: the till systems with the
// workstation option "ImprimirNotaRetiradaCaixa", the salon systems with
// "imprimirnotaretiradagourmet".
// The session's system and workstation options decide.
bool ImprimeComprovanteDaEntrada(const SessaoCaixa& Sessao);
