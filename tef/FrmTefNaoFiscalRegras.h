#pragma once
// The rules of the till's TEF window: the non-fiscal coupon it plays for the TEF
// component (a state and a sub-total), the vouchers it prints on the consumer-note
// printer, the record of each confirmed transaction in teftemp, and what the card
// payment of a sale reads from the workstation's sale header.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "tef/KvTEFD.h"

struct AutorLog;
class TZConnection;

// The coupon the window plays: "L", "V", "P", "R" or "N" (starts on "N"), the card
// amounts' sum and the voucher's header.
struct CupomTefNaoFiscal {
  QChar Estado = QLatin1Char('N');
  Currency Total;
  Currency Restante;
  QString NumeroVenda;
  bool CabecalhoVia = false;
  QString CabecalhoFantasia, CabecalhoEndereco, CabecalhoCnpj;
  bool Guilhotina = false;
  // A voucher closed (a management report or a linked receipt): the sale's card
  // amounts went through.
  bool ComprovanteFechado = false;
  // The operator was told once that a voucher did not print.
  bool FalhaImpressaoAvisada = false;
  // The user the warnings name.
  QString Apelido;

  // One raw document on the consumer-note printer; false when it did not print.
  std::function<bool(const QStringList& Linhas)> Imprime;
  // The window's operation log.
  std::function<void(const QString& Linha)> Registra;
  // The activity log of the month.
  std::function<void(const QString& Operacao, const QString& Detalhe)> GravaLogMensal;
  // A voucher did not print (the sale goes on; the operator is told).
  std::function<void(const QString& Texto)> AvisaFalhaImpressao;
  // The 200 ms pause after skipping lines between copies.
  std::function<void(int Milissegundos)> Pausa;
};

// Installs the coupon's handlers (fiscal-printer commands and answers, the request
// line every CRT carries) on the component.
void LigaCupomTef(TKvTEFD& Tef, CupomTefNaoFiscal& Cupom);
// The total minus what the pending responses pay (without AutoEfetuarPagamento).
Currency SaldoRestanteCupomTef(const TKvTEFD& Tef, const CupomTefNaoFiscal& Cupom);
// The window's component settings: several cards, copies = max(1, viatef) on the
// file-exchange networks, confirmation before the vouchers, the settings file of
// the program folder ("KelvorTef.ini"); TEF_DIAL enabled, with its own log
// "TEF_DIAL.log" in the program folder.
void ConfiguraTefJanela(TKvTEFD& Tef, int ViaTef, const QString& PastaPrograma);

// The position of the configured network in the window's network list: 0 for
// "todos", the network's ordinal for its name without "gp"; -1 when it names none.
int PosicaoRedeTef(const QString& TipoTef);
// "Todos", then "gpTefDial" .. "gpPayGoWeb".
QStringList ListaRedesTef();

// The routines below work on the connections the window's till gives: Estacao is
// the workstation's own database (the shared one when it has none), which holds
// the sale header and teftemp; Rede the shared database (forms of payment,
// companies).

// One card line of the sale: the form of payment and its amount.
struct CartaoTef {
  QString Forma;
  Currency Valor;
};
// The sale's card lines in payment-line order (forms whose TefRedeCartao is set in
// the row of the sale's company, else in the row of no company), read from the
// header table; only for the origins "CAIXA" and "DURUDUD". A line of no amount
// (0,00 after rounding to the cent, or less) is left out.
QList<CartaoTef> CartoesDaVendaTef(TZConnection* Estacao, TZConnection* Rede, const QString& TabelaCabecalho,
                                   const QString& Origem, const QString& PrimeiraForma, const QString& Empresa);

struct CabecalhoViaTef {
  bool Achou = false;
  QString Fantasia, Endereco, Cnpj;
};
CabecalhoViaTef LeCabecalhoViaTef(TZConnection* Rede, const QString& Empresa);

// teftemp holds each workstation's rows under its number (Maquina): in cloud
// mode the workstations share one table, and each touches only its own.
// This workstation's rows emptied for the payment of a sale (the table made
// first where a database lacks it, or brought up to date).
void RecriaTefTemp(TZConnection* Estacao, const QString& Maquina);
// The last row of this workstation in teftemp (0 when none).
qint64 UltimoRecnoTefTemp(TZConnection* Estacao, const QString& Maquina);
// One row per confirmed transaction (network name as form for now), with the server's
// clock and the workstation's number; and the activity log's entry, named as Autor.
void RegistraConfirmacoesTef(TZConnection* Estacao, const AutorLog& Autor, const TKvTEFDRespostas& Respostas,
                             const QString& Maquina);
// A confirmed amount as the confirmation's log writes it ("1.234,50").
QString ValorConfirmacaoTef(Currency Valor);
// Labels the workstation's rows written after Depois, in order, with the cards' forms.
// Answers the NSUs of the rows left unlabelled (their update failed): the sale's
// receivables cannot take them, so the caller tells the operator.
QStringList RotulaTefTemp(TZConnection* Estacao, const QString& Maquina, qint64 Depois,
                          const QList<CartaoTef>& Cartoes);
// What the operator is told, and the log keeps, when those NSUs were not recorded.
QString TextoNsuNaoRegistradoTef(const QString& Apelido, const QStringList& Nsus);

// The text told when a voucher did not print.
QString TextoFalhaComprovanteTef(const QString& Apelido);
