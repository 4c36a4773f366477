#pragma once
// The rules of the sellers' visit agenda without widgets: saving an appointment
// (every check first, then the visit with its organizer ticket in one
// transaction under a lock on the seller), its confirmation and its deletion.
//
// Every typed value reaches SQL bound by name.
#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/KvCurrency.h"

class TZConnection;

// The activity of the organizer tickets the agenda opens.
inline constexpr const char* kAtividadeVisita = "Agendamento de Visita";

// The appointment as the panel holds it (its working copy and the customer edits).
struct Agendamento {
  qint64 Recno = 0;  // 0: never stored
  QString Cliente;   // the customer's or the prospect's trade name
  QString Vendedor;
  QString Contato;
  Currency Valor;
  QDateTime Inicio;  // null: empty
  QDateTime Fim;     // null: the visit is open
  QString Documento; // vendagerada: a movement number or an organizer ticket "AT-..."
  QString Conclusao;
  QString Local;
  QString Observacao;
};

// How the save was asked: "&Gravar" on a new appointment, "&Gravar" on one opened
// for change, or "&Incluir Novo" (a further appointment from one opened for change).
enum class ModoGravacaoAgenda { Inclusao, Alteracao, IncluirNovo };

// Who saves: the login name that begins the messages, the right to include, the
// workstation's company.
struct AutorAgenda {
  QString Login;
  bool DireitoIncluir = false;
  QString EmpresaLocal;
};

// A refusal: the message, the control that takes the focus and the panel's page
// to show ("" none).
struct RecusaAgenda {
  QString Texto;
  QString Foco;
  QString Pagina;
  bool Recusou() const { return !Texto.isEmpty(); }
};

struct ResultadoAgenda {
  bool Gravado = false;
  RecusaAgenda Recusa;  // a check that refused, nothing written
  QString Erro;         // a statement that failed, nothing written
  qint64 Recno = 0;     // the row written
  QString Documento;    // the document stored in vendagerada
  QString Atendimento;  // the ticket made ("" none)
};

// The question asked before a new appointment is stored; true goes on.
using PerguntaAgenda = std::function<bool(const QString& Texto)>;

// Saves the appointment. Every check runs before anything is written; the row
// of agenda, a new ticket (atendcli with its entries) or the linked ticket's
// update with its stamped entries are then written in one transaction, under a
// lock on the seller's row, where the duplicate check runs again.
ResultadoAgenda GravaAgendamento(TZConnection* Rede, const Agendamento& A, ModoGravacaoAgenda Modo,
                                 const AutorAgenda& Autor, const PerguntaAgenda& Pergunta);

// The first stored appointment of the seller at that moment other than Recno
// (0 none); the panel's duplicate message.
qint64 AgendamentoNoMesmoHorario(TZConnection* Rede, const QString& Vendedor, const QDateTime& Inicio, qint64 Recno,
                                 bool Trava = false);
QString TextoAgendamentoDuplicado(const QString& Login, const QString& Vendedor, const QDateTime& Inicio);

// The ticket line appended to every entry of the ticket but the CALIMO
// attendants', which are reopened (unread, unfinished, restarted now).
void CarimbaEntradasAtendimento(TZConnection* Rede, const QString& Numero, const QString& Texto);

// "&Confirmado": who confirmed and when, and the ticket's entries stamped, in one
// transaction. False with Erro when a statement failed.
bool ConfirmaAgendamento(TZConnection* Rede, qint64 Recno, const QString& Documento, const QString& Login,
                         QString* Erro = nullptr);

// "&Excluir": the visit and, when it is linked to a ticket, every open receivable
// of the ticket (documento the ticket's number, or the number followed by "-"),
// in one transaction, then the activity log. The message to show ("" when a
// statement failed, with Erro).
QString ExcluiAgendamento(TZConnection* Rede, qint64 Recno, const QString& Cliente, const QString& Documento,
                          const QString& Login, QString* Erro = nullptr);
