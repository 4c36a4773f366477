#pragma once
// The main form of the program, created first by the start-up so that closing it
// ends the program. Its first show frees the splash, runs the start-up database
// maintenance and reaches the place of the login. This is the form's frame: the
// title band in the theme's gradient, the area where the login and the module
// menus come, and the version line.
#include "app/ui_MenuPrincipal.h"
#include "platform/gui/KvForm.h"

// The controls come from MenuPrincipal.ui (ImDegradee, PnEntrada, ImLogo, LbVersao).
class TMenuPrincipal : public TForm, public Ui::TMenuPrincipal {
  Q_OBJECT
public:
  explicit TMenuPrincipal(QWidget* owner = nullptr);

  // Where the start-up ends and the user begins: the login comes here.
  void AbreEntrada();
  // Whether the first show has run to the login's place.
  bool EntradaAberta() const { return entradaAberta_; }

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);

private:
  bool mostrado_ = false;
  bool entradaAberta_ = false;
};
