#pragma once
// The rules of single values typed into a customer, without widgets: dates that
// may be left blank, the postal code looked up in the local table, the state and
// its abbreviation that follow each other, the participant code, the descriptions
// of the price and covenant tables, the change of activity, and the confirmation
// of an e-mail address. Values typed by the user reach SQL as bound parameters.
#include <QString>
#include <QVariant>

#include "customers/CadClienteRegras.h"

class TDataSet;
class TField;
class TZConnection;

// The date columns a blank mask leaves null.
const QStringList& ColunasDataCliente();

// A date as typed: the empty mask (a first character that is a blank, or no
// digit at all) is null; a text that is no date is refused with
// "Data Invalida !!!" and stored empty.
struct DataDigitadaCliente {
  bool Nula = false;
  bool Invalida = false;
  QString Texto;  // the date as dd/mm/yyyy when neither
};
DataDigitadaCliente LeDataDigitadaCliente(const QString& Texto);
// The date typed into a date column of a customer or a prospect: the empty
// mask clears it; a text that is no date shows "Data Invalida !!!" and clears it.
void GravaDataDigitada(TField* Campo, const QString& Texto);

// The notice of a postal code the local table "cep" does not hold, and of a
// table still empty, told alike by every register that looks a code up
// (customers, suppliers, prospects): the same words, white on maroon.
// The customer register's words ("assim que for possível"); the supplier
// register and the prospects keep their own ("assim que puder").
QString TextoCepNaoEncontrado(const SessaoPrograma& Sessao, const QString& Cep, bool AssimQuePuder = false);
void MostraAvisoCep(const QString& Texto);

// The postal code typed into the customer, looked up in the local table "cep".
// Found: the neighbourhood and the street type missing from their tables are
// added, the code is stored and the address filled (after a question when a
// different address is already there). Not found: the code is stored as typed
// and the notice comes back. The page and the focus that follow come back too.
AvisoCliente AplicaCepCliente(const SessaoPrograma& Sessao, TDataSet* Cliente, const QString& Cep, const PerguntaCliente& Pergunta,
                              TZConnection* Rede);

// The state's name typed: the abbreviation follows from table "estado" (and the
// other way round with PelaSigla).
void EstadoDigitadoCliente(TDataSet* Cliente, bool PelaSigla, TZConnection* Rede);

// A participant code must be an integer above zero (empty is accepted); a
// refused one gives way to Antes, the code the field held before it was typed
// (emptied, the save would draw the customer a new code in place of his own).
AvisoCliente ChecaParticipanteCliente(const SessaoPrograma& Sessao, TDataSet* Cliente, const QVariant& Antes);

// The description of a price table and of a covenant ("" for an empty code or
// none found).
QString DescricaoTabelaPrecoCliente(const QString& Codigo, TZConnection* Rede);
QString DescricaoConvenioCliente(const QString& Id, TZConnection* Rede);

// The log line of a stored customer's new activity.
void RegistraAtividadeCliente(const SessaoPrograma& Sessao, const QString& Fantasia, const QString& Atividade);

// Confirming an e-mail address (Alternativo: the billing one): the refusal when
// it was confirmed already, else nothing and the confirmation's columns are
// filled with the user and the server's time.
AvisoCliente ConfirmaEmailCliente(const SessaoPrograma& Sessao, TDataSet* Cliente, bool Alternativo, TZConnection* Rede);
// The log line written once the confirmed customer is stored.
void RegistraConfirmacaoEmailCliente(const SessaoPrograma& Sessao, const QString& Email);
