#pragma once
// The main window: the background, the logos and, after a login, the list of the
// modules the running module and the user's rights allow. Choosing a module opens
// its menu frame; the icon bar stands beside it. At start it runs the start-up
// database maintenance and puts the login frame on itself; closing it leads back
// to the login, and only the login's exit ends the program. The rules are in
// app/MenuPrincipalRegras.h.
#include <QPointer>
#include <functional>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/ui_Menu.h"
#include "platform/gui/KvForm.h"

class TFrameSenhaEntrada;
class TFrameSubMenu;
class TTimer;
class QListWidgetItem;

class TMenuPrincipal : public TForm, public Ui::TMenuPrincipal {
  Q_OBJECT
public:
  explicit TMenuPrincipal(QWidget* owner = nullptr);

  // The menu frame a module's entry opens, installed by the subsystem that builds
  // it (the sales menu is this one's own). The frame is created with the main
  // window as parent; the factory also calls its MontaMenu.
  using FabricaFrame = std::function<QWidget*(QWidget* Principal)>;
  static void DefineFrameModulo(const QString& Caption, FabricaFrame Fabrica);

  void FormShow(QObject* Sender);
  void MontaMenu();
  void MenuErpChange(QListWidgetItem* Item);
  void DesabilitaForm();
  void MontaSubMenu();
  void EntradaSenha();
  void TempoEntradaTimer(QObject* Sender);
  void ImagemFundoClick(QObject* Sender);
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);

  // The login frame, the module frame and the icon bar present now (null when none).
  TFrameSenhaEntrada* FrameSenha() const;
  QWidget* FrameModulo() const;
  TFrameSubMenu* SubMenu() const;

  // The login as the till screens opened from this window see it.
  TLoginCaixa& LoginCaixa() { return loginCaixa_; }

  // How the program ends: the login's exit starts TimerSaidaSenha, whose tick
  // calls this (the program body quits its loop; tests record it).
  std::function<void()> OnEncerra;
  TTimer* TimerSubMenu;
  TTimer* TimerSaidaSenha;
  TTimer* TempoEntrada;

private:
  void abreModulo(const QString& Caption);
  bool showFeito_ = false;
  bool podeFechar_ = false;
  QPointer<TFrameSenhaEntrada> frameSenha_;
  QPointer<QWidget> frameModulo_;
  QPointer<TFrameSubMenu> subMenu_;
  int contextoAjuda_ = 0;
  TLoginCaixa loginCaixa_;
};
