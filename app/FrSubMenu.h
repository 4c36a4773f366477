#pragma once
// The icon bar beside the module menus, from a login to the next switch of user:
// support phones, time clock, messenger, phone book, visit agenda, courses,
// organizer, credits, help, browser, calculator, switch of user and system
// information. The screens of other subsystems install what their buttons open
// (DefineAberturaMenu); the help, the calculator and the switch of user are the
// bar's own.
#include <functional>

#include "app/FrameTransparent.h"
#include "app/ui_FrSubMenu.h"

class TFrameSubMenu : public TFrameTransparent, public Ui::TFrameSubMenu {
  Q_OBJECT
public:
  explicit TFrameSubMenu(QWidget* owner = nullptr);
  void MontaMenu();
  // Places the bar beside the module list, below the module's buttons when they
  // reach down to where it stands (Modulo: the module's frame, none when null).
  void Posiciona(const QWidget* Modulo);
  // "Trocar de Usuário": the main window shows a fresh login (OnTrocaUsuario).
  void ImMenuSaidaClick(QObject* Sender);
  std::function<void()> OnTrocaUsuario;
};
