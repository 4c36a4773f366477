#pragma once
// The sub-menu's organizer button: in module "KELVOR HALVANI TOVARIN" the popup
// PmOrvanta (charts, the organizer, the personal summary, the quick activity),
// elsewhere the organizer on the activities the user takes part in. Also the two
// organizer forms kept for compatibility, which hold no behaviour of their own.
#include "organizer/gui/ui_OvGestaoAtividadeGraficoSelecao.h"
#include "organizer/gui/ui_OvGestaoAtividadeIncluir.h"
#include "organizer/gui/ui_OvGestaoAtividadeResumoPessoal.h"
#include "platform/gui/KvForm.h"

class QMenu;

class TOrvantaOrganizerGestaoResumoPessoal : public TForm, public Ui::TOrvantaOrganizerGestaoResumoPessoal {
  Q_OBJECT
public:
  explicit TOrvantaOrganizerGestaoResumoPessoal(QWidget* owner = nullptr);
  void SaidaF2Click(QObject* Sender);
};

class TOrvantaOrganizerGraficoSelecao : public TForm, public Ui::TOrvantaOrganizerGraficoSelecao {
  Q_OBJECT
public:
  explicit TOrvantaOrganizerGraficoSelecao(QWidget* owner = nullptr);
};

// The new ticket of a document as the Tovarin module offers it: the document
// (read-only) and the customer, shown modally.
class TOrvantaOrganizerGestaoIncluir : public TForm, public Ui::TOrvantaOrganizerGestaoIncluir {
  Q_OBJECT
public:
  explicit TOrvantaOrganizerGestaoIncluir(QWidget* owner = nullptr);
};

// The organizer opened as the sub-menu opens it: the user's own activities.
void AbreOrganizadorDoUsuario();
// The popup's entries, in their order, on a menu of Pai.
QMenu* MenuOrvanta(QWidget* Pai);
// The button's action.
void AbreMenuOrvanta();
