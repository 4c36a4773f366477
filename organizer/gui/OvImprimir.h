#pragma once
// The organizer's print panel: the three listings over the tree's filter, and
// the single-activity prints, each to the report preview.
#include <QFrame>

#include "organizer/gui/ui_OvImprimir.h"

class TOrvantaOrganizerGestaoAtividade;

class TPainelImpressaoOrganizador : public QFrame, public Ui::PainelImpressaoOrganizador {
  Q_OBJECT
public:
  explicit TPainelImpressaoOrganizador(TOrvantaOrganizerGestaoAtividade* Organizador);
  void SigaImprimirClick();
  // "Esc", also the organizer's Esc while the panel is open.
  void SaidaImprimirClick();

private:
  void imprimeListagem(const QString& Entrada);
  QWidget* foco() const;
  void imprimeOrdemExterna();
  void imprimeNotaServico();
  TOrvantaOrganizerGestaoAtividade* f_;
};

// Puts the panel on the organizer and opens it from "&Preview".
void InstalaImpressaoOrganizador(TOrvantaOrganizerGestaoAtividade* Organizador);
