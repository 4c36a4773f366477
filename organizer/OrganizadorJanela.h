#pragma once
// What the organizer window reads when it opens and when an activity is chosen:
// the lists of its combos (users not dismissed, with a password and not on
// vacation, their sectors, activity names, subjects and priorities), the settings
// that show or hide its parts, and the chosen activity's columns.
#include <QHash>
#include <QString>
#include <QStringList>

class TZConnection;

struct ListasOrganizador {
  QStringList Usuarios;      // for responsible and followers; the logged user always there
  QStringList Setores;       // in the order their first user comes
  QStringList Atividades;    // icatividade names through PrimeiraMaiuscula, sorted
  QStringList AtividadesVisiveis;  // the same without the kinds marked not offered ("N"), for a new activity
  QStringList Assuntos;      // sorted
  QStringList Prioridades;   // as stored
};
// Apelido: the logged user, offered even on vacation.
ListasOrganizador CarregaListasOrganizador(TZConnection* Rede, const QString& Apelido);

// The height of the lower page control while it shows the complete history:
// 70 % of the window panel's.
int AlturaDoHistoricoCompleto(int AlturaPainel);

// The settings the window reads at creation (each "T" when on).
struct VisibilidadeOrganizador {
  bool Assunto = false, Solucao = false, Relacionado = false, Valor = false, Prazo = false, Prioridade = false,
       Contato = false, AtividadeNaDireita = false;
};
VisibilidadeOrganizador VisibilidadeDaConfiguracao(TZConnection* Rede);

// The chosen activity's columns (lower-case names; date-times "dd/mm/yy hh:mm",
// the value "#,##0.00"; "prazocompleto": the deadline as "yyyy-mm-dd hh:mm:ss";
// "inicio_s", "fim_s", "previsaoconclusao_s", "retornocliente_s", "prazoconclusao_s":
// those moments whole, "dd/mm/yyyy hh:mm:ss", so a save keeps their seconds);
// empty when no row of the table has the number.
using AtividadeOrganizador = QHash<QString, QString>;
AtividadeOrganizador CarregaAtividadeOrganizador(TZConnection* Rede, const QString& TabelaAtividade,
                                                 const QString& Numero);

// The activity linked to a document: the key of the first open activity whose
// associated document is the reference, else the short reference (from its fifth
// character up to the first "["); Recno 0 when none.
struct AtividadeDoDocumento {
  int Recno = 0;
  bool PelaReferenciaCurta = false;
};
AtividadeDoDocumento ProcuraAtividadeDoDocumento(TZConnection* Rede, const QString& Documento);
