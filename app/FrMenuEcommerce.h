#pragma once
// The e-commerce menu: the store configuration, which starts the store's
// synchronisation program for the workstation's company and waits until it
// ends (the main window minimised meanwhile), the companies of the group and the
// product register. The store program lives in the program folder, fetched from
// the update server when missing (products/EstLojaRegras.h); the rules are in
// app/FrMenuEcommerceRegras.h.
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuEcommerce.h"
#include "platform/KvTimer.h"

class TFrameMenuEcommerce : public TFrameTransparent, public Ui::TFrameMenuEcommerce {
  Q_OBJECT
public:
  explicit TFrameMenuEcommerce(QWidget* owner = nullptr);
  void MontaMenu();
  void BtConfigClick(QObject* Sender);
  // Once a second while the store program runs; when it has ended the main
  // window comes back.
  TTimer EsperaLoja{this, 1000, false};
  void EsperaLojaTimer(QObject* Sender);

private:
  QString programa_;
};

// Makes the menu the frame of the module entry "E-commerce".
void InstalaMenuEcommerce();
