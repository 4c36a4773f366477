#pragma once
// The rules of the sellers' visit agenda without widgets: saving an appointment
// (every check first, then the visit with its organizer ticket in one
// transaction under a lock on the seller), its confirmation and its deletion.
//
// Every typed value reaches SQL bound by name.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>

#include "platform/KvCurrency.h"

class TDataSet;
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
  // The ticket's number: the workstation that ends it and the numbering by company.
  QString Maquina;
  bool MultiEmpresa = false;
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

// A stored appointment as the panel opens it for change, with who booked and who
// confirmed it ("dd/mm hh:mm" and the login; empty when not done). Found false
// when no row has the key.
struct AgendamentoLido {
  Agendamento A;
  QString Marcou, Confirmou;
  bool Achou = false;
};
AgendamentoLido LeAgendamento(TZConnection* Rede, qint64 Recno);

// Saves the appointment. Every check runs before anything is written; the row
// of agenda, a new ticket (atendcli with its entries) or the linked ticket's
// update with its stamped entries are then written in one transaction, under a
// lock on the seller's row, where the duplicate check runs again. A change
// writes only the columns the user changed since Lido, the appointment as the
// panel read it (and the ticket's columns that follow them): a column another
// workstation changed meanwhile stays; one both changed takes the user's value
// and he is told once the transaction ended.
ResultadoAgenda GravaAgendamento(TZConnection* Rede, const Agendamento& A, ModoGravacaoAgenda Modo,
                                 const AutorAgenda& Autor, const PerguntaAgenda& Pergunta, const Agendamento& Lido);

// The first stored appointment of the seller at that moment other than Recno
// (0 none); the panel's duplicate message.
qint64 AgendamentoNoMesmoHorario(TZConnection* Rede, const QString& Vendedor, const QDateTime& Inicio, qint64 Recno,
                                 bool Trava = false);
QString TextoAgendamentoDuplicado(const QString& Login, const QString& Vendedor, const QDateTime& Inicio);

// A visit a register's own dataset posts (the prospect register's visits
// grid): a seller or start that is new or changed there is checked as the
// agenda's save checks it, under the seller's lock in the posting that writes
// the row, so a moment another workstation booked for him meanwhile refuses it.
// A change is checked at the moment the row will hold (a seller or start its
// user left as read stays as stored). The refusal (TextoAgendamentoDuplicado,
// or the failure after the login), the row left as typed; empty when posted.
QString GravaVisitaDoCadastro(TZConnection* Rede, TDataSet* Visita, const QString& Login);
// The prospect register's visit deleted, in a posting, only while its row read
// under lock still holds the customer, seller, start and end the grid read (the
// visit the user was asked about). The refusal (after the login), the row kept;
// empty when deleted.
QString ExcluiVisitaDoCadastro(TZConnection* Rede, TDataSet* Visita, const QString& Login);
// The visit in edit gives its seller or its start a value other than read (or
// is new): GravaVisitaDoCadastro checks its moment before it is written.
bool VisitaMudaHorario(TDataSet* Visita);

// The ticket line appended to every entry of the ticket but the CALIMO
// attendants', which are reopened (unread, unfinished, restarted now).
void CarimbaEntradasAtendimento(TZConnection* Rede, const QString& Numero, const QString& Texto);

// "&Confirmado": who confirmed and when, and the ticket's entries stamped, in one
// transaction, only while the visit read under lock is still the one the panel
// read (Lido: its customer, seller, start, end and ticket). False with Erro when
// refused or a statement failed.
bool ConfirmaAgendamento(TZConnection* Rede, const Agendamento& Lido, const QString& Login, QString* Erro = nullptr);

// "&Excluir": the visit and, when it is linked to a ticket, every open receivable
// of the ticket (documento the ticket's number, or the number followed by "-"),
// in one transaction, then the activity log. The message to show ("" when a
// statement failed, with Erro). Only while the visit, read under lock, still
// holds the customer, seller, start, end and ticket the panel read (Lido).
QString ExcluiAgendamento(TZConnection* Rede, const Agendamento& Lido, const QString& Login, QString* Erro = nullptr);

// ---------------------------------------------------------------------------
// The week grid
// ---------------------------------------------------------------------------

// Monday of the week shown for a date; a Sunday shows the week that begins the
// next day.
QDate SegundaDaSemanaAgenda(const QDate& Dia);

struct CelulaAgenda {
  QString Cliente;
  bool Confirmado = false;
  bool Concluido = false;
  qint64 Recno = 0;
};
// One row of the grid: a seller at a time of day ("hh:mm:ss"; empty for a seller
// without visits in the week), the week's seven days Monday first.
struct LinhaSemanaAgenda {
  QString Vendedor;
  QString Hora;
  QDateTime Inicio;  // the first visit of the row (null: none)
  CelulaAgenda Dias[7];
};
struct SemanaAgenda {
  QDate Segunda;
  QList<LinhaSemanaAgenda> Linhas;
  QString TituloDia(int Dia) const;  // "Seg 09/03/2026"
};

// The week of the date from Monday's midnight up to the next: one row per
// seller and time of day with visits (the one read last fills a shared cell),
// then a row for every listed seller without visits that the seller and sector
// filters keep. Medical mode lists the doctors only.
SemanaAgenda MontaSemanaAgenda(TZConnection* Rede, const QDate& Dia, const QString& Vendedor, const QString& Setor,
                               bool Medico);

// A click on a title: 0 the seller (then the time), 1 the time, 2..8 the day's
// customer names.
void OrdenaSemanaAgenda(SemanaAgenda& Semana, int Coluna);

// The colours of a cell (0xRRGGBB): the row's band, the seller column silver, a
// confirmed visit blue with white letters, a concluded one lime with black, the
// focused selected cell yellow.
struct CorCelulaAgenda {
  unsigned Fundo = 0;
  unsigned Texto = 0;
};
CorCelulaAgenda CorDaCelulaAgenda(int Linha, int Coluna, const LinhaSemanaAgenda& L, bool SelecionadaComFoco);
// A column title: dark green-grey (red 0, green 40, blue 40) with white letters;
// the sorted column's green.
CorCelulaAgenda CorDoTituloAgenda(int Coluna, int ColunaOrdenada);

// The sellers of the toolbar's list; medical mode: the doctors.
QStringList VendedoresDaAgenda(TZConnection* Rede, bool Medico);

// ---------------------------------------------------------------------------
// The listing of the open visits and the customer's data in the panel
// ---------------------------------------------------------------------------

// The two layouts of the listing, in the order of its list.
enum class LayoutListagemAgenda { Agendados, ComObservacao };
QStringList TiposListagemAgenda();

// The panel's period ("dd/mm/yyyy hh:mm"; an edit without digits is no bound)
// and seller, checked: a refusal names the control to focus.
struct PedidoListagemAgenda {
  QDateTime Inicio, Fim;  // null: no bound; the end takes its whole minute
  RecusaAgenda Recusa;
};
// The visit's start and end as their boxes show them ("dd/mm/yyyy hh:mm", each
// empty place a blank): a box without a digit is no moment (null); a day's first
// place left blank is that day. One typed in part or no moment ("5 /03/2026 09:00",
// "31/02/2026 10:00") refuses naming it, the focus on its box.
RecusaAgenda LeMomentosAgenda(const QString& Login, const QString& Inicio, const QString& Fim, QDateTime& De,
                              QDateTime& Ate);

PedidoListagemAgenda ChecaListagemAgenda(const QString& Login, const QString& Vendedor, const QString& Inicio,
                                         const QString& Fim);

// One open visit as the listing prints it: in the first layout the customer's
// (or the prospect's) address, district and business phone; in the second the
// linked document (under "Atendimento", in Endereco) and the observation.
struct LinhaListagemAgenda {
  QString Vendedor, Cliente, Endereco, Bairro, Telefone, Observacao;
  QDateTime Data;
};
// The seller's visits with a start and without a conclusion within the bounds,
// the earliest first.
QList<LinhaListagemAgenda> VisitasAbertasAgenda(TZConnection* Rede, const QString& Vendedor, const QDateTime& Inicio,
                                                const QDateTime& Fim, LayoutListagemAgenda Layout);
// Empties the workstation's two work tables and writes the visits and each
// seller's count. False with Erro when a statement failed.
bool GravaListagemAgenda(TZConnection* Tmp, const QString& Detalhe, const QString& Totais,
                         const QList<LinhaListagemAgenda>& Linhas, QString* Erro = nullptr);

// A column of the printed listing: caption, width, field, centred, and whether
// its text grows downwards over as many lines as it has (the observation).
struct ColunaListagemAgenda {
  QString Titulo;
  int Largura = 0;
  QString Campo;
  bool Centro = false;
  bool Memo = false;
};
QList<ColunaListagemAgenda> ColunasListagemAgenda(LayoutListagemAgenda Layout);

// The read-only group " Dados do Cliente ": the columns shown, in the group's
// order, and their values for a trade name in cliente (Potencial: clipot); empty
// values when no row has the name.
QStringList CamposDadosClienteAgenda();
QStringList DadosClienteAgenda(TZConnection* Rede, const QString& Fantasia, bool Potencial);
