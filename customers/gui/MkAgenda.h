#pragma once
// The sellers' visit agenda " Agendamento" (TAgendaVisita): the week grid by
// seller and time of day, and the appointment panel that books, changes,
// confirms, concludes and deletes a visit through the rules
// (customers/MkAgendaRegras.h). The appointment open in the panel is one value
// (Agendamento) the form holds; the grid shows the week as built.
#include <QString>

#include "customers/MkAgendaRegras.h"
#include "customers/gui/ui_MkAgenda.h"
#include "platform/gui/KvForm.h"

class TAgendaVisita : public TForm, public Ui::TAgendaVisita {
  Q_OBJECT
public:
  explicit TAgendaVisita(QWidget* owner = nullptr);
  ~TAgendaVisita() override;

  SemanaAgenda Semana;
  bool SemanaMontada = false;
  bool Medico = false;
  int ColunaOrdenada = 0;
  // The appointment in the panel and its mode.
  Agendamento Edicao;
  bool Alteracao = false;

  // Fills the seller list, selects the caller's seller, puts today in the date
  // and shows the form; builds the week when a seller is chosen.
  void AgendaExecutar(const QString& Vendedor);
  void BtMontarClick();
  void DbgAgendaTitleClick(int Coluna);
  // Opens the panel on a cell (Coluna 0 and 1 open nothing); Linha -1 is the
  // toolbar's "Incluir".
  void AbrePainel(int Linha, int Coluna, bool DaGrade);
  void SigaDadosClick(bool IncluirNovoHorario);
  void BtConfirmadoClick();
  void DbDataConclusaoDblClick();
  void BtExcluirClick();
  void SaidaDadosClick();

private:
  void mostraSemana();
  Agendamento lePainel() const;
  bool direitoAlterar();
  QString login() const;
};

// Opens the agenda (or brings the open one forward) for the seller's name; the
// main menu, the organizer's "Visita" and the prospects' screen call it.
void AbreAgendaVisita(const QString& Vendedor);
