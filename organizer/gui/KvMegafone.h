#pragma once
// The quick activity form: a title, a description, a responsible and the private
// flag make an urgent activity in one step (organizer/OrganizadorInclusao.h).
// Shown modally by the menu; a routine may fill it and run "Siga" unseen.
#include "organizer/gui/ui_KvMegafone.h"
#include "platform/gui/KvForm.h"

class TKelvorMegafone : public TForm, public Ui::TKelvorMegafone {
  Q_OBJECT
public:
  explicit TKelvorMegafone(QWidget* owner = nullptr);

  void FormCreate(QObject* Sender);
  // With a sender (a click) the fields are emptied and the user told; without
  // one (another routine) the form closes. The number written, "" when refused.
  QString SigaInclusaoClick(QObject* Sender);
  void SaidaInclusaoClick(QObject* Sender);
};

// The form shown modally (the menu's "Incluir atendimento").
void AbreAtividadeRapida();

// Installs the form as the announcement of a discarded reservation: filled with
// the activity "Descartar Reserva", its responsible and the line, and run unseen.
void InstalaAnuncioReserva();
