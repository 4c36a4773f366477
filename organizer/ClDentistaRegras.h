#pragma once
// The professionals' agenda, without widgets: the weekly hours of a professional
// in three periods a day, the checks before a generation, the generation of the
// empty slots of a period into the seven weekday tables, and the rename and
// deletion guards that keep those tables in step with the register.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <functional>

class TZConnection;

// One weekday period: start and end ("hh:mm", blank when not worked), the step
// between slot starts in minutes and the chairs sharing a slot.
struct PeriodoAtendimento {
  QString Ini, Fim;
  int Int = 0, Cad = 0;
};
// Monday to Sunday; morning, afternoon, night.
using HorarioAtendimento = std::array<std::array<PeriodoAtendimento, 3>, 7>;

// The weekly hours stored for the professional (all blank when there is none).
HorarioAtendimento HorarioDoDentista(TZConnection* Rede, const QString& Nome);

// The agenda table of a date: its weekday's name in lower case without accents.
QString TabelaAgenda(QDate Data);

// The refusal before a generation: the message (without the nickname) and the
// weekday (0 Monday) and period (0 morning) of the failing edit.
struct RecusaMontagemAgenda {
  QString Texto;
  int Dia = -1, Periodo = -1;
  bool Cadeiras = false;  // the chairs edit, else the interval list
};
// With chairs (the dental module) every worked period needs an interval, then
// chairs; a later failure replaces an earlier one. Without chairs nothing is tested.
RecusaMontagemAgenda ChecaMontagemAgenda(const HorarioAtendimento& Horario, bool ComCadeiras);

// Replaces the free slots of the professional from Inicio to Fim with the slots of
// the weekly hours, keeping the booked ones and topping every slot up to its
// chairs, in one transaction. Answers the refusal, empty on success. Progresso is
// told each day generated. Recno is the professional's row, Nome and Horario his
// name and hours as read: a row deleted, renamed or given other hours since is
// refused with nothing written.
QString GeraAgenda(TZConnection* Rede, int Recno, const QString& Nome, const HorarioAtendimento& Horario,
                   QDate Inicio, QDate Fim, const QString& Usuario,
                   const std::function<void(QDate)>& Progresso = {});

// True when any weekday table holds a slot of the professional (the delete is
// refused); a locking read, so inside a posting a slot being stored is waited for.
bool DentistaTemAgenda(TZConnection* Rede, const QString& Nome);
// Renames the professional in the X-ray, chart and weekday tables and in their
// archived copies, in one transaction.
void RenomeiaDentista(TZConnection* Rede, const QString& Antigo, const QString& Novo);

// What changes with the trade profile (module name and active system).
struct PerfilDentista {
  QString RotuloRegistro;                          // label of column CRO
  QString DireitoVer, RecusaVer;                   // view right and its refusal (after the nickname)
  QString DireitoExcluir, DireitoIncluir, DireitoAlterar;
  QString Singular, Plural;                        // the caption's word; empty keeps the caption
  QString Cabecalho;                               // the generation panel's heading before the name
  QString DireitoEspecialidade;                    // right passed to the speciality lookup
  bool ComCadeiras = false;                        // chairs shown and tested
};
PerfilDentista PerfilDoDentista(const QString& NomeModulo, const QString& SistemaAtivo);
// The caption: the number, a blank and the word, singular for 0 and 1.
QString TituloDentista(const PerfilDentista& Perfil, int Quantos);

// The checks of a professional before saving, in order; the last failing one is
// told, with the column it selects. ComApelido: the message starts with the nickname.
struct RecusaDentista {
  QString Texto, Coluna;
  bool ComApelido = true;
};
RecusaDentista ChecaDentista(TZConnection* Rede, const QString& Nome, const QString& Especialidade,
                             const QString& Cpf);

// ---------------------------------------------------------------------------
// The register
// ---------------------------------------------------------------------------

// The residential and billing address columns and the faxes, with their sizes:
// the complementary page edits them as plain texts.
struct ColunaEnderecoDentista {
  const char* Nome;
  int Tamanho;
};
const QList<ColunaEnderecoDentista>& ColunasEnderecoDentista();

// One professional as the window edits it.
struct Dentista {
  int Recno = 0, Id = 0;
  QString Nome, Cro, Especialidade, Identidade, Cpf, Email, TelefoneResidencial, TelefoneComercial;
  QHash<QString, QString> Endereco;  // by the column names above
  QDate Nascimento, Demissao;
  double Comissao = 0;
  HorarioAtendimento Horario;
};
// The professionals by name.
QList<Dentista> LeDentistas(TZConnection* Rede);
// Saves the professional (a new one takes the next free register number) and,
// when its name changed, renames it in the X-ray, chart and weekday tables and
// their archived copies, all in one transaction. Lido is the professional as the
// screen read it (Recno 0 for a new one): only the columns the user changed
// since are written, so a column another workstation changed meanwhile stays;
// one both changed takes the user's value and the user (Apelido) is told once
// the transaction ended.
void GravaDentista(TZConnection* Rede, const QString& Apelido, Dentista& D, const Dentista& Lido);
// Deletes the professional (by D.Recno) in one posting: his row is read again
// under lock and his agenda looked up by the name it holds then, so a rename or
// a slot another workstation stored since the list was read keeps him. Nothing
// is deleted while any weekday table holds his slots (ComAgenda) or when his
// row is already gone (JaExcluido).
enum class ExclusaoDentista { Excluido, ComAgenda, JaExcluido };
ExclusaoDentista ExcluiDentista(TZConnection* Rede, const Dentista& D);

// The slots of one weekday table (0 Monday) of the professional, by date.
struct SlotAgenda {
  int Recno = 0;
  QString Data, Paciente, QuemGerou, DataHoraGerou;
};
QList<SlotAgenda> AgendaDoDentista(TZConnection* Rede, int Dia, const QString& Nome);
// Deletes a slot of the weekday's table as the agenda showed it, booked or
// free: only while its row, read again under lock, still holds the patient
// shown. A slot another workstation booked, freed or deleted since is kept and
// the text naming what happened there is returned; empty when deleted.
QString ExcluiSlotAgenda(TZConnection* Rede, int Dia, const SlotAgenda& Mostrado, const QString& Apelido);

// The state codes the address lists offer, in order.
QStringList EstadosDentista(TZConnection* Rede);

// The interval lengths the hours offer (130 follows 105); any other may be typed.
const QStringList& IntervalosDentista();
// The row of the first professional whose name starts with the text, ignoring
// case; -1 when none does.
int LocalizaDentista(const QList<Dentista>& Dentistas, const QString& Texto);
