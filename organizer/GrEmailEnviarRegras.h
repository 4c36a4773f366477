#pragma once
// The rules of the e-mail composer (organizer/gui/GrEmailEnviar.h): the known
// addresses of the customer in focus and of the document's seller, the address
// book's searches, the checks before a send, the shop's account as the window
// keeps and saves it, and the bodies it builds (the typed message and the
// "Nota Simples" of a stored document). Every value read from the database goes
// into the HTML escaped; every value put into a statement is bound.
#include <QString>
#include <QStringList>

#include "common/UntFuncoesGenericas_Email.h"

class TZConnection;

// ---- Known addresses

// The offers of the drop-downs, in order: the seller (vendedor, revenda); the
// customer in focus (his address, his seller, his contacts, his referrer), or
// when he is no customer the potential customer of that name (his address,
// seller and referrer) or else the supplier. Each reads name + tag + "< " +
// address in lower case + " >", the name with capital initials; rows without an
// address offer nothing. The customer is the one of company Empresa (the
// document's), else the first entered of the trade name.
QStringList EnderecosConhecidosEmail(TZConnection* Rede, const QString& Cliente, const QString& Vendedor,
                                     const QString& Empresa = QString());
// The address of an offer: the text between "<" and ">", trimmed.
QString EnderecoDaOfertaEmail(const QString& Oferta);
// The field's trimmed text + ";" + the address (the address alone when empty).
QString AcrescentaEnderecoEmail(const QString& Campo, const QString& Endereco);

// ---- Address book

enum class TipoAgendaEmail { Cliente, Amigos, Fornecedor, Vendedor, Potencial, Indicador };
struct AgendaEmail {
  QString Tabela;     // the table searched
  QString CampoNome;  // its name column
  QString Legenda;    // the search caption
  QString Figura;     // the type's picture under the program folder
  QString Titulo;     // the name column's title in the grid
};
AgendaEmail AgendaDoTipoEmail(TipoAgendaEmail Tipo);
// The search of a type: name and e-mail of the rows whose name begins with the
// bound value :nome, in name order.
QString SqlAgendaEmail(TipoAgendaEmail Tipo);
// The bound value of a typed search: upper case without quotes and unsafe
// characters (MaiusculoSemAspas), then "%"; a blank lists every row.
QString FiltroAgendaEmail(const QString& Digitado);
// A customer's contacts (:fantasia bound).
QString SqlContatosAgendaEmail();

// ---- The send

struct EnvioCompositor {
  bool Conectado = true;  // the internet check answered
  QString Destino, Assunto, Assinatura;
  QString EmailUsuario;  // the user's own account
  ContaEmail Conta;      // the window's account
  bool PodeConfigurar = false;
};
struct RecusaCompositor {
  QString Texto;  // empty: the send goes on
  QString Foco;   // the control to focus
  bool AbreConfiguracao = false;
};
// The refusals of a send, in order: no internet, no destination, no subject, no
// signature, an incomplete account (the settings panel opens for a supervisor).
RecusaCompositor ConfereEnvioCompositor(const EnvioCompositor& Envio, const QString& Apelido);

// ---- The account

// The shop's account as the window keeps it: an empty port is stored as "25"
// first; the password read through the secret store.
ContaEmail AssimilaConfigEmail(TZConnection* Rede);
// Saves the settings panel: port, account, password (protected by the secret
// store), server, SSL mode and the accepted certificate, which belongs to the
// server saved with it (none when its SHA-256 is empty). Only what the user
// changed since Lida, the account as the panel showed it, is written: a setting
// another workstation changed meanwhile stays; one both changed takes the
// user's value and he (Apelido) is told (the password without its value).
void GravaConfigEmail(TZConnection* Rede, const QString& Apelido, const ContaEmail& Conta, const ContaEmail& Lida);
// The SSL modes of the panel.
QStringList ModosSslEmail();

// ---- Bodies

// The page of a typed message (mode "Direto"): the text escaped, in a one-cell
// table, and the credit line.
QStringList PaginaEmailDireto(const QString& Texto);

struct PedidoNotaSimples {
  QString Tabela, Empresa, Numero, OrdemItens, Titulo, Atencao, FiltroItens, Placa;
};
// The item table of a document table ("venda" -> "vendadet" ...); empty for a
// table the composer does not know.
QString TabelaItensEmail(const QString& Tabela);
// The "Nota Simples" of a stored document: company, title and number, customer,
// items, vehicle, observation, payments and totals; every value escaped.
QStringList NotaSimplesEmail(TZConnection* Rede, const PedidoNotaSimples& Pedido, const QString& Moeda);

// The attachments listed when the window opens: "\pdfrel.pdf" of the program
// folder when the option emailenviarpdf is on and it exists, then those handed
// over by the caller.
QStringList AnexosIniciaisEmail(bool EnviarPdf, const QStringList& Entregues);
