#pragma once
// Financial routines other areas call: the credit-limit check of a sale, the
// lost-funds notice of a customer, and the data of the deposit commitment and of
// the collection letters (their prints are in finance/gui/UntFuncoesFinanceiro_Impressao.h).
// Each works in the program's session it is given (common/SessaoPrograma.h): it
// reads on the session's shared database, its work tables on its work database,
// and its messages begin with the session's user.
#include <QDate>
#include <QList>
#include <QString>

#include "common/SessaoPrograma.h"

// True when the sale may go on: the customer's open and written-off receivables
// (those of forms marked DebitarLimiteCreditoCliente "N" left out) plus Valor
// stay within a positive limit. Every registered customer is checked, the
// default customer too (its limit is normally 0, which never refuses); a
// negative limit refuses every amount. A refusal is told. Preco, when given,
// receives the customer's price column. The customer is the one of Empresa
// (the document's company), else the first entered of that trade name.
bool VerificaLimiteCredito(const SessaoPrograma& S, const QString& Cliente, const QString& Empresa, double Valor,
                           QString* Preco = nullptr);

// "Cliente encontra-se com Vencimentos em Fundos Perdidos !!!" when the customer
// has written-off receivables (type 8), else empty.
QString VerificaFundosPerdidos(const SessaoPrograma& S, const QString& Cliente);

// The condition of a caller's select: the text after its first "where" up to its
// "order" (case ignored), both words taken only outside quoted literals, so a
// name such as 'BORDER' inside a literal cuts nothing. Empty without "where".
QString CondicaoSqlChamador(const QString& Sql);

// The amount a receivable is owed today: paid, its value; unpaid and d days
// overdue, value + value x MultaAtraso / 100 + value x JurosMora x d / 100 at
// the cent (ValorComMultaEJuros); else its value, at four decimals.
double ValorCompromissoDeposito(double Valor, const QDate& Vencimento, bool Pago, const QDate& Hoje);

// The deposit commitment's table: the receivables of the marks (the workstation's
// mark table) or of the caller's statement (Sql), with their amounts, companies
// and customers, in a fresh work table. Origin "financeiro" refuses (told) a
// selection of two or more customers.
struct CompromissoDeposito {
  bool Recusado = false;
  QString Tabela;  // on the workstation's temporary connection; empty when refused
  int Linhas = 0;
};
CompromissoDeposito MontaCompromissoDeposito(const SessaoPrograma& S, const QString& Sql, const QString& Origem);
// The session's workstation's mark table (record numbers marked in the account centre).
QString TabelaMarcasFinanceiro(const SessaoPrograma& S);

// A collection letter: kind "carta1" .. "carta5" (case ignored); other kinds
// leave the texts empty.
struct TextosCarta {
  QString Tipo;     // "Carta 1" ..
  QString Abertura; // the opening paragraph
  QString Corpo;    // the body
};
TextosCarta TextosCartaCobranca(const QString& Tipo, const QString& Endereco, const QString& Mensagem);

struct ParcelaCarta {
  QDate Vencimento;
  double Valor = 0;
  QString Banco, Cheque, Documento;
};
// Everything a letter prints: the texts, the debtor, the sender and the rows of
// the customer among those of the debts list (Sql), compared without case.
struct DadosCarta {
  TextosCarta Textos;
  QString Devedor, Endereco;
  QString Data;  // "city, weekday date in words"
  QString RemetenteEndereco, RemetenteCidade, RemetenteCep, RemetenteEmail, RemetenteTelefone;
  bool Remetente = false;
  QList<ParcelaCarta> Parcelas;
  double Total = 0;
};
DadosCarta MontaCartaCobranca(const SessaoPrograma& S, const QString& Cliente, const QString& Tipo, const QString& Sql,
                              bool Remetente);
