#pragma once
// What the debt collection screen prints, without widgets: the entries of its
// print list, the rows of the synthetic listing and of the debit notice copied
// into the workstation's listing table, the receipt of one debt and the texts
// of the debt confession. The layouts that print them are the screen's
// (finance/gui/CobListagens.h, finance/gui/CobImpPar.h).
#include <QDate>
#include <QString>
#include <QStringList>

#include "finance/CobraDb.h"

// The print list's entries, in order: the two listings, the debit notice, the
// five collection letters, the receipt of the current debt and two blank ones.
enum class ImpressaoCobranca { Nenhuma, Sintetica, Analitica, AvisoDebito, Carta, Recibo };
QStringList EntradasImpressaoCobranca();
// The kind of an entry's text; Carta receives the letter's number (1 to 5).
ImpressaoCobranca TipoImpressaoCobranca(const QString& Entrada, int* Carta = nullptr);
// "Listagem Sintética de Relação de Cobrança" and the analytic one.
QString TituloListagemCobranca(ImpressaoCobranca Tipo);
// The template of the debit notice, a report definition built into the program.
QString ModeloAvisoDebito();

// The workstation's listing table ("temprecpag" + the workstation's number).
QString TabelaListagemCobranca(const SessaoFinanceiro& S);
// The synthetic listing's rows in the listing table, in the list's order: only
// the marked debts when any of the listed ones is marked, else the whole list;
// each with the customer's commercial phone (the home one when empty) and its
// corrected value. Returns the number of rows, or -1 (nothing listed) when none
// of the listed debts is marked and a marked one is gone from the receivables.
int PreencheListagemSintetica(TCobraArq& Arq);
// The debit notice's rows: every listed debt of the customer (marked or not),
// with its corrected value in ValorReal, the customer's name in Endereco, its
// CPF or CNPJ in ClienteConta and its phone. Returns the number of rows.
int PreencheAvisoDebito(TCobraArq& Arq, const QString& Cliente);
// The listed debts of the customer as a statement of their record numbers
// (the collection letters read it).
QString SqlDebitosDoCliente(TCobraArq& Arq, const QString& Cliente);

// The receipt of one debt.
struct ReciboCobranca {
  ClienteCobranca Cliente;
  QString Endereco;      // logradouro, endereço and número joined by blanks
  QString MesReferencia;  // "Junho de 2026" (the due month)
  QString DiaPagamento;   // "15" (the due day)
  QStringList Corpo;      // the fixed-font lines
  Currency Valor;
};
// The customer must be registered: otherwise the refusal text.
QString RecusaReciboCobranca(const SessaoFinanceiro& S, const QString& Cliente);
// The customer of the debt's company Empresa, else the first entered.
ReciboCobranca MontaReciboCobranca(const SessaoFinanceiro& S, const QString& Cliente, const QString& Empresa,
                                   const QDate& Vencimento, const QString& Historico, Currency Valor);
// The description column of the receipt: the history over lines of 78
// characters, the value right-aligned in 10 beside the first.
QStringList CorpoReciboCobranca(const QString& Historico, Currency Valor);

// The debt confession's payment clause ("6 - Pagamento do Principal e
// Encargos"): the count, the day of the last instalment, the total and the
// total in words.
QString ClausulaPagamento(int Parcelas, const QDate& UltimoVencimento, Currency Total);
// The place and date line: "SALVADOR - BA, Segunda 15 de Junho de 2026".
QString DataInstrumento(const QString& Lugar, const QDate& Hoje);
// The debtor's address: endereço - bairro - cidade - UF.
QString EnderecoDevedor(const ClienteCobranca& C);
// The instalment count as typed ("03" is 3; 0 when it is no count).
int QuantidadeParcelas(const QString& Texto);
