#pragma once
// The account centre's statement of a customer's pending instalments
// ("Extrato de Contas Pendentes de Cliente"): the value of each instalment with
// the fine and interest typed on the screen, the text laid out for a receipt or
// page printer, the instalments read from recpag and the printer it goes to.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/KvCurrency.h"

class TZConnection;

struct ParcelaExtrato {
  QString Documento;
  QDate Emissao, Vencimento;
  Currency Valor = 0;
};

struct DadosExtrato {
  QString Empresa, Endereco;   // the company's name and address line
  QString Codigo, Fantasia;    // the customer
  QDate Hoje;                  // the server's date
  QString Hora;                // the server's time, hh:mm
  Currency Limite = 0;         // the customer's credit limit
  QString SaldoCredito;        // the header's " Saldo Crédito:" text
  double Multa = 0, Juros = 0; // fine in percent; interest in percent a day
  bool Projetar = false;       // "Projetar multa": the fine on instalments not yet due
  QList<ParcelaExtrato> Parcelas;
};

// The instalment's value on the statement: overdue with a rate above zero, V
// plus the fine and the interest of each day late; due today or later with the
// fine projected, V plus the fine; otherwise V. No grace days.
Currency ValorExtratoVida(Currency Valor, const QDate& Vencimento, const QDate& Hoje, double Multa, double Juros,
                          bool Projetar);

// The statement's lines, from the three blank lines on top to the eleven below.
QStringList TextoExtratoVida(const DadosExtrato& D);

// The open and written-off instalments (tipo 2 and 8) of the customer, by issue
// date, with their face values.
QList<ParcelaExtrato> LeParcelasExtratoVida(const QString& Fantasia, TZConnection* Rede);

// The printer of the statement: the statement paper of configtablet, the till's
// paper, the pre-bill paper, else "Genérica".
QString ImpressoraExtratoVida(TZConnection* Rede);
