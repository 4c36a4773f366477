#pragma once
// The splash window of the start-up: the program's picture and a vertical gauge
// of the start-up steps. Creating it fixes the program's version text
// (VersaoAbertura) and shows it in a plain message box first.
#include <QString>

#include "common/gui/ui_Mkt.h"
#include "platform/gui/KvForm.h"

class TMarketing : public TForm, public Ui::TMarketing {
  Q_OBJECT
public:
  explicit TMarketing(QWidget* owner = nullptr);

  // One start-up step done: the gauge advances and pending messages run.
  void Avanca();

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
};

// The program's version text ("4.95.000-301"), set when the splash is created.
extern QString VersaoAbertura;

// The splash picture: the program's name on the module's colours.
QPixmap DesenhaAbertura();
