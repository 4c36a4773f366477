#pragma once
// The SMS menu: the list of the SMS queue and the launcher of the dispatcher
// that sends it through the GSM modem of this workstation (organizer/gui/KvTorpedo.h).
// Both minimise the main window while they show.
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuTorpedo.h"

class TFrameMenuTorpedo : public TFrameTransparent, public Ui::TFrameMenuTorpedo {
  Q_OBJECT
public:
  explicit TFrameMenuTorpedo(QWidget* owner = nullptr);
  void MontaMenu();
};

// Makes the menu the frame of the module entry "SMS" and installs its buttons.
void InstalaMenuTorpedo();
