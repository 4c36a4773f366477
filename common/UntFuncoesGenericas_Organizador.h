#pragma once
// Routines around the activity organizer, the time clock and the login: the
// tickets of the organizer (atendcli and its progress rows andamat), customer
// contracts (clicont), the time sheet (ponto) of a user, and the login record of
// the logged user (usuario).
#include <QDate>
#include <QString>
#include <functional>

#include "platform/KvCurrency.h"

class TZConnection;
struct SessaoPrograma;
struct SorteioNumero;

// The next number of an organizer activity ("AT-00000042/a0"), drawn as Quem says
// for company Empresa from the one sequence of the organizer's activities, free in
// both the open (atendcli) and the concluded (concluid) activities. When none
// could be drawn: empty (told) outside every posting; inside one, EDatabaseError
// with the reason, which undoes the posting for its caller to tell once it is
// undone (no ticket is opened under an empty number). Every ticket another
// screen opens takes it, so it never repeats an activity's number.
QString ProximoNumeroAtividade(const SorteioNumero& Quem, const QString& Empresa);

// The responsible user of activities that have none.
extern const QString ResponsavelPadrao;

// The customer of a ticket as its column (atendcli.Cliente, 60 characters) holds
// it: trimmed and cut to the width, so that a longer name or recipient list opens
// its ticket (the whole text goes in the problem text where it matters) and a
// look-up of the ticket by it finds the row stored.
QString ClienteDoAtendimento(const QString& Cliente);

// Opens a ticket for the activity with the progress rows of its responsible ("R"
// and "S") and one "A" row for each follower of the activity kind (icatividade).
// A first ticket of an activity kind registers the kind with the default
// responsible. The rows go on the shared database Rede, the progress rows from
// Usuario; empty Atendente, Responsavel and Empresa take Usuario, the activity's
// responsible and EmpresaUsuario (the user's company); the customer is stored as
// ClienteDoAtendimento gives it. Without a number (its draw
// failed, and was told) nothing is written: unnumbered tickets would share their
// progress rows.
void CriaAtendimento(TZConnection* Rede, const QString& Usuario, const QString& EmpresaUsuario, const QString& Numero,
                     const QString& Atividade, const QString& Prioridade, const QString& Sistema, const QString& Versao,
                     const QString& Cliente, const QString& Contato, const QString& Problema, const QString& Objeto,
                     const QString& Prazo, const QString& Atendente, const QString& Responsavel, Currency Total,
                     const QString& Empresa);

// Opens the organizer on the ticket linked to a document, or a new ticket for it,
// through the organizer the organizer subsystem installs; always true.
using AberturaAtividadeVinculada = std::function<void(const QString& Documento, const QString& Cliente)>;
void DefineAbreAtividadeVinculada(AberturaAtividadeVinculada a);
bool AbreAtividadeVinculada(const QString& Documento, const QString& Cliente);

// Opens the customer's contract in clicont (every customer with a sale when
// Cliente is empty) and chases, with an organizer ticket, contracts that stay
// unsigned for more than 30 days, on the session's shared database, the tickets,
// notices and log rows after its user and the tickets numbered for its company.
// Progresso is told (done, total) per customer.
void CriaContratoCliente(const SessaoPrograma& Sessao, const QString& Titulo, const QString& Cliente,
                         const QString& Prazo, const QString& Vendedor, const QString& Empresa,
                         const std::function<void(int, int)>& Progresso = {});
// The customer's contract in clicont, unless the customer has one ("Quindar",
// "Ouro", due on day 5, a year from Hoje, "FECHAMENTO"; clientedesde Hoje when
// ClienteDesde), as one posting on Rede: the number (four digits above the
// highest stored, a slash and Hoje's two-digit year) is drawn and the customer
// checked again under the contracts' counter row, locked until the contract is
// stored, so two workstations never take one number nor give a customer two
// contracts. The number stored; empty when the customer already had one.
// A failure undoes the posting and raises.
QString InsereContratoCliente(TZConnection* Rede, const QString& Empresa, const QString& Cliente,
                              const QString& Vendedor, const QDate& Hoje, bool ClienteDesde);

// Prepares the time-sheet rows of the user from Inicio to Fim (dd/mm/yyyy; the
// first day always) with the expected times of his weekly schedule. A day's row
// that already exists keeps its punches: only empty expected times are filled. On
// the shared database Rede.
void RegistraPontoEletronico(TZConnection* Rede, const QString& Usuario, const QString& Alerta, const QString& Inicio,
                             const QString& Fim);

// Records the login of the session's user in table usuario of its shared database
// (workstation, version, dates, sector, sex, access kind, his pictures, the
// session's module).
void CarregaFotoUsuario(const SessaoPrograma& Sessao);

// After a login: the assistant user window, when a user other than the session's
// has used the system, the session's module is not "CALIMO", its workstation
// option "quastroativo" is on and the marker "\noqs.ini" is absent. The messenger installs the window. Its
// opening switches the alert and idle-film timers on and empties the workstation's
// alert list (kept when there is no ticket at all).
using AberturaAssistente = std::function<void()>;
void DefineAtivaAssistente(AberturaAssistente a);
void AtivaAssistente(const SessaoPrograma& Sessao);
