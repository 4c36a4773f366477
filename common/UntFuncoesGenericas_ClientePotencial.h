#pragma once
// A potential customer made a customer: the fields the shop's settings make
// required, the duplicate checks and the new row of cliente.
#include <QStringList>

class TDataSet;
struct SessaoPrograma;

// The checks of the potential customer the dataset stands on, on the session's
// shared database and after its user: each missing
// required field gives its own message (all of them, not only the first); a
// trade name, CPF or CNPJ already registered refuses the conversion, and so does
// an e-mail another customer holds where the settings forbid repeating it. Shows
// nothing, so that a caller shows the messages before it opens a posting (no
// row stays locked while a message waits).
struct ChecagemClientePotencial {
  bool Aceito = false;     // it may become a customer (false too for no row)
  QStringList Mensagens;   // the messages, in order, each beginning with the user's name
};
ChecagemClientePotencial ChecaCamposCliente(const SessaoPrograma& Sessao, TDataSet* ClientePotencial);
// The refusal of an e-mail the customer Outro (trade name) already holds, where
// the settings forbid repeating it: the customer register's and the conversion's.
QString EmailRepetidoCliente(const QString& Outro);
// The messages of a refused check, one after the other.
void MostraChecagemClientePotencial(const ChecagemClientePotencial& Checagem);
// The customer made of the row (the next id_cliente from the register's
// counter, today as customer since, active) and the conversion logged. Shows
// nothing of its own; false when it could not be written, with Erro the
// message to show (empty when the SQL layer told its reason; inside a posting
// a refused statement raises and the posting is undone).
bool GravaClienteDoPotencial(const SessaoPrograma& Sessao, TDataSet* ClientePotencial, QString* Erro = nullptr);
// Both, outside a posting: the refusals shown, then the customer inserted.
// True when the customer was inserted.
bool ValidaCamposCliente(const SessaoPrograma& Sessao, TDataSet* ClientePotencial);
