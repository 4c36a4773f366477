#pragma once
// The calendar date picker "Calendário" (TCalendario): twelve month buttons, a
// year spin and a month calendar; the date picked goes into the target edit or
// date field. MostraCalendario opens it beside the caller's label.
#include <QPointer>

#include "common/gui/ui_KvCalendario.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvForm.h"

class QLabel;
class QLineEdit;
class TField;

class TCalendario : public TForm, public Ui::TCalendario {
  Q_OBJECT
public:
  explicit TCalendario(QWidget* owner = nullptr);
  ~TCalendario() override;

  // The month buttons, January to December.
  QList<QLabel*> Meses() const;

  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void MudaMes(QLabel* Mes);
  void AnoCalendarioChange(QObject* Sender);
  void BtOkClick(QObject* Sender);
  void BtEscClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);

private:
  TDateTime hoje_ = 0;  // the server's day when the calendar opened: the day it shows first
};

// The open calendar (the global form variable); nullptr when none.
extern TCalendario* Calendario;

// Shows the calendar for the edit or the date field (either may be absent) at
// Topo, Esquerda (the caller's label; 0, 0 centres it) and writes the date picked.
void MostraCalendario(QLineEdit* Edicao, TField* CampoData, int Topo, int Esquerda);
// The same for a date and time edit whose typed time is kept.
void MostraCalendarioMantendoHora(QLineEdit* Edicao, int Topo, int Esquerda);
// A click on the caption opens the calendar for the edit, placed just below the
// caption or, with Abaixo false, beside it.
void CalendarioNaLegenda(QWidget* Legenda, QLineEdit* Edicao, bool Abaixo);
