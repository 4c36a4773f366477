#pragma once
// A new activity of the organizer: the checks of the inclusion panel, the customer
// field's warnings, the deadline of an activity kind with a preset term, the
// followers of ticked sectors, and the posting of the activity row with the
// entries of its creator, responsible and followers in one transaction.
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;

// What the inclusion panel holds when "Siga" is pressed.
struct InclusaoAtividade {
  QString Cliente;
  QString Contato;
  QString Prioridade;
  QString Assunto;
  QString Atividade;   // the activity name (ResumoProblema)
  QString Documento;   // the associated document (Objeto)
  QString Prazo;       // the deadline as its box shows it, "dd/mm/yyyy hh:mm"; blank: none
  QString Valor;       // the value as typed, "1.234,56"
  QString Sistema;
  QString Versao;
  QString Perfil;
  QString Descricao;
  QString Responsavel;
  QString SetorResponsavel;
  QString Situacao;
  bool Privado = false;
  QStringList Seguidores;  // the ticked users of the page "Por Nome"
  // orvantaclienteobrigatorio: the customer must be a name of the registers.
  bool ClienteObrigatorio = false;
};

// Which sub-panels and fields the settings show.
struct PaineisInclusao {
  bool Contato = false;
  bool Prioridade = false;
  bool Assunto = false;
  bool Valor = false;  // value with system, version and profile
  bool Prazo = false;
  bool SistemaVisivel = false;  // kept hidden by the window
  bool VersaoVisivel = false;
  bool PerfilVisivel = false;
};
// The panels by the network settings (orvantacontatovisivel ...).
PaineisInclusao PaineisDaConfiguracao(TZConnection* Rede);

// A refusal: the message and the name of the field that takes the focus; empty
// text when the step passes.
struct RecusaOrganizador {
  QString Texto;
  QString Campo;
  bool Recusou() const { return !Texto.isEmpty(); }
};

// The checks of "Siga", in their order.
RecusaOrganizador ChecaInclusao(const InclusaoAtividade& I, const PaineisInclusao& P, const QString& Apelido);

// Leaving the customer field: the refusal, the contact taken from a customer and
// the questions to ask in order (the customer's warning, then the duplicate).
struct ClienteInclusao {
  RecusaOrganizador Recusa;
  bool Cliente = false;  // a customer (cliente) has that trade name
  QString Contato;       // its apelido + "-" + fonecomercial
  QString Historico;     // its warning, to acknowledge ("" none)
  bool Duplicado = false;
};
// The customer is the one of company Empresa (the new activity's,
// EmpresaDaAtividadeNova), else the first entered of the trade name.
ClienteInclusao ChecaClienteInclusao(TZConnection* Rede, const QString& Cliente, bool Obrigatorio,
                                     const QString& Apelido, const QString& Empresa = QString());
// The company a new activity is written under: the sector of the user's seller
// row, else (or in a quick inclusion) the current company EmpresaDaSessao.
QString EmpresaDaAtividadeNova(TZConnection* Rede, const QString& Apelido, const QString& EmpresaDaSessao, bool Rapida);
QString PerguntaHistoricoCliente(const QString& Apelido, const QString& Historico);
QString PerguntaAtendimentoDuplicado(const QString& Apelido);

// The preset term in days of an activity kind; 0 when it has none.
int PrazoDaAtividade(TZConnection* Rede, const QString& Atividade);
// The deadline of a preset term: the server's date-time plus Dias, "dd/mm/yyyy hh:mm".
QString PrazoPredefinido(TZConnection* Rede, int Dias);

// The sector of a user's row; the refusal when it is blank.
RecusaOrganizador SetorDoResponsavel(TZConnection* Rede, const QString& Responsavel, const QString& Apelido,
                                     QString& Setor);

// The users of ListaNomes that belong to one of the ticked sectors, are not
// dismissed and hold a password, in the order of ListaNomes.
QStringList SeguidoresDosSetores(TZConnection* Rede, const QStringList& Setores, const QStringList& ListaNomes);

// Who writes the activity.
struct AutorInclusao {
  QString Apelido;      // the logged user, the creator
  QString Empresa;      // the current company code
  bool ReplicarPrazo = false;  // orvantareplicarprazo
  // The activity's number: the workstation that ends it and the numbering by company.
  QString Maquina;
  bool MultiEmpresa = false;
};

// The value typed "1.234,56" as stored; 0 when it does not convert.
double ValorInclusao(const QString& Valor);

// The refusal of a posting for its customer: the panel's focus goes to the
// customer field.
class ERecusaClienteInclusao : public ERecusaLancamento {
public:
  using ERecusaLancamento::ERecusaLancamento;
};

// The refusal of a posting for its priority (deleted or renamed in its table
// since the panel listed it): the panel's focus goes to the priority.
class ERecusaPrioridadeInclusao : public ERecusaLancamento {
public:
  using ERecusaLancamento::ERecusaLancamento;
};

// Draws the number and writes the activity and its entries in one transaction;
// the number. The responsible is read again under lock in it, with his sector:
// one no user has (deleted meanwhile) or without a sector raises
// ERecusaLancamento with the message to show, nothing written. A customer that
// must be registered is looked up again there under lock too: one no register
// holds any more raises ERecusaClienteInclusao. The priority chosen is read
// there under lock as well: one the table no longer has raises
// ERecusaPrioridadeInclusao. A failure rolls every row back
// and reaches the caller (EDatabaseError).
QString GravaInclusao(TZConnection* Rede, const InclusaoAtividade& I, const AutorInclusao& A);

// The quick form: its checks in order (title, responsible, description), and its
// activity: the title as customer, "Fast job" as subject and name, priority
// "Urgente", the user as contact, due when opened, the description also in the
// entries of the creator and the responsible, in one transaction; the number. A
// responsible who is no registered user raises ERecusaLancamento naming him, and
// nothing is written.
RecusaOrganizador ChecaAtividadeRapida(const QString& Titulo, const QString& Responsavel, const QString& Descricao,
                                       const QString& Apelido);
QString GravaAtividadeRapida(TZConnection* Rede, const QString& Titulo, const QString& Descricao,
                             const QString& Responsavel, bool Privado, const AutorInclusao& A);
