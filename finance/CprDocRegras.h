#pragma once
// A transfer between two bank or cash accounts (possibly of two companies of the
// group): two settled rows of recpag sharing one "DOC" number, a paid row (tipo
// 3) on the withdrawal account and a received row (tipo 4) on the deposit
// account, both counted by balances and statements like any settled payment and
// receipt. The number, both rows and the log are written in one transaction: a
// failure writes none of them.
#include <QDate>
#include <QString>

#include "platform/KvCurrency.h"

struct SessaoFinanceiro;

// What the dialog holds, as typed.
struct Transferencia {
  QString ContaSaque;
  QString Referencia;  // cheque, card, slip or bank reference; 30 characters are kept
  QString Conciliado = QStringLiteral("NÃO");
  QString ContaDeposito;
  QString Data;   // dd/mm/yyyy
  QString Valor;  // as typed ("1.234,56")
  QString Forma;
  QString EmpresaOrigem, EmpresaDestino;
  QString Historico;
};

// A refusal: the message and the control to focus (empty: accepted).
struct RecusaTransferencia {
  QString Texto;
  QString Controle;
};

// The checks, in the dialog's order: the amount, the date (a whole date), the two
// companies, an amount above zero. The accounts and the form are not checked.
// *Valor and *Data receive what was read; Data is read as typed (dd/mm/yy is 20yy).
RecusaTransferencia ConfereTransferencia(const Transferencia& T, Currency* Valor = nullptr, QDate* Data = nullptr);
// The check of the amount alone, when the user leaves its field.
RecusaTransferencia ConfereValorTransferencia(const QString& Valor);

// The two histories: "Transferência para Conta " + deposit / "Transferência da
// Conta " + withdrawal, then CR LF and the history typed.
QString HistoricoSaque(const Transferencia& T);
QString HistoricoDeposito(const Transferencia& T);

// The outcome of a posting.
struct ResultadoTransferencia {
  bool Gravada = false;
  QString Numero;    // the "DOC" number written
  QString Mensagem;  // what to tell the user (success or failure)
  QString Titulo;    // "Informação" or "Atenção"
  QString Controle;  // the control to focus after a refusal
};

// Checks and writes the transfer in one transaction on the session's shared
// connection (the number drawn, both rows, the log); the server's clock gives
// today and the moment written.
ResultadoTransferencia GravaTransferencia(const SessaoFinanceiro& S, const Transferencia& T);
