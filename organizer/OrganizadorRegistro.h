#pragma once
// The rules of an activity edited on the organizer's pages: who may start an edit
// and change which field, how a typed system, priority, return date and
// conclusion date are read, the activity's age, and the save, which writes the
// editable columns its user changed since the window read the row and, for an
// open activity without any progress entry, its creator's creation entry, in one
// transaction.
#include <QDateTime>
#include <QString>
#include <optional>

#include "common/core/AlteracoesRegistro.h"
#include "organizer/OrganizadorJanela.h"

class TZConnection;

// Starting an edit: an archived activity needs the right "orvantaalterarconcluido".
QString RecusaEdicaoAtividade(const QString& Apelido, bool Arquivada, bool DireitoAlterarConcluido);
// The creator's field is locked when the creator is the "CALIMO" user.
bool CriadorTravado(const QString& Criador);

// The guarded fields of the pages and who may type into them.
enum class CampoAtividade { Cinza, ResumoProblema, Prazo, DoCriador, Livre };
struct QuemEditaAtividade {
  QString Apelido, TipoUsuario, Criador, Responsavel;
  bool Arquivada = false;
  bool DireitoAlterarAtividade = false;  // orvantaalteraratividade
  bool DireitoAlterarPrazo = false;      // orvantaalterarprazo
};
// Empty when the user may type; else the refusal, led by the user's nickname.
QString RecusaCampoAtividade(CampoAtividade Campo, const QuemEditaAtividade& Q);

// A typed system must be the short name of a version row; a priority, a
// registered priority. Empty when accepted (an empty value always is).
QString RecusaSistema(TZConnection* Rede, const QString& Sistema);
QString RecusaPrioridade(TZConnection* Rede, const QString& Prioridade);
// The customer's profile text; empty when the customer has none.
QString PerfilDoClienteAtividade(TZConnection* Rede, const QString& Cliente);

// A typed return date: a field left blank empties it; a date typed in part is
// read when plain (" 5/03/2026 10:00" is the 5th), otherwise it is no date and
// refused ("Data Invalida !!!"), emptying the field too.
struct DataDigitadaAtividade {
  QDateTime Valor;  // invalid when empty
  bool Invalida = false;
};
DataDigitadaAtividade LeDataDigitada(const QString& Texto);

// The activity's deadline by its calendar: its creator only (names compared
// upper-cased without apostrophes). Empty when they may; else the refusal.
QString RecusaPrazoPeloCalendario(const QString& Apelido, const QString& Criador);

// The conclusion date cannot be typed: only erasing it wholly in the open view
// re-opens the activity (a date typed in part is refused).
enum class FimDigitado { Recusado, Reabre };
FimDigitado AcaoDoFimDigitado(const QString& Texto, bool Arquivada);
// Re-opens the activity: its end becomes no date; false when its row is gone.
bool ReabreAtividade(TZConnection* Rede, int Recno);

// The activity's age: from its start to now (open) or to its return (archived);
// empty when either moment is missing.
QString IdadeDaAtividade(const QDateTime& Inicio, const QDateTime& Ate);

// The editable columns as the pages hold them (dates as typed, the value as shown).
struct RegistroAtividade {
  QString Numero, Criador;
  QString Cliente, Contato, Sistema, Versao, Assunto, Setor, Privado, Prioridade, Responsavel, Solucao, Problema,
      Empresa, Objeto, ResumoProblema, Total;
  QString Fim, PrevisaoConclusao, RetornoCliente, PrazoConclusao;
};
// The record as the window read it (CarregaAtividadeOrganizador): the dates with
// their seconds.
RegistroAtividade RegistroLidoAtividade(const AtividadeOrganizador& A);
struct GravacaoAtividadeOrganizador {
  bool CriouEntradaCriacao = false;  // the open activity had no entry
  // Columns another workstation changed meanwhile that this save overwrote
  // with what its user typed (told to Apelido once the save committed).
  ConflitosColunas Conflitos;
};
// Writes the record to the view's table (atendcli or concluid), every value bound:
// with Lido (the record as the window read it) only the columns changed since,
// against the row read again under lock, so a column another workstation wrote
// meanwhile and this user left alone keeps what is stored; one both changed takes
// this user's value and Apelido is told (the notice of every save of the kind).
// Without Lido every column is written. In the open view without a return date
// an activity with no entry gets its creator's "<- Criação -> " entry, seen and
// concluded now. One transaction; a failure, or an activity no longer in the
// view's table, rolls it back and reaches the caller (EDatabaseError). A date
// that is not one is stored as no date. When the locked row's responsible or
// creator is no longer the one Lido holds, a guarded column Apelido changed that
// Quem's type and rights no longer let him change (the return date, the summary,
// the creator's fields) refuses the save, nothing written.
GravacaoAtividadeOrganizador GravaRegistroAtividade(TZConnection* Rede, bool Arquivada, const RegistroAtividade& R,
                                                    const std::optional<RegistroAtividade>& Lido = std::nullopt,
                                                    const QString& Apelido = QString(),
                                                    const QuemEditaAtividade& Quem = {});
