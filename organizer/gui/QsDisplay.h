#pragma once
// The messenger's alert pop-up: a borderless window at the lower left corner that
// shows up to three lines for four seconds without taking the keyboard. A click
// opens the conversation with the user the alert is about (its tag: the position
// in the user window's list; -1 for alerts about no user).
#include "organizer/gui/ui_QsDisplay.h"
#include "platform/KvCor.h"
#include "platform/gui/KvForm.h"

class QTimer;

class TQuastroDisplay : public TForm, public Ui::TQuastroDisplay {
  Q_OBJECT
public:
  explicit TQuastroDisplay(QWidget* owner = nullptr);

  QTimer* TimerSaida;  // 4000 ms from the moment it became visible
  int Tag = -1;

  void AlertaShow(const QString& Texto, const QString& Linha2, const QString& Linha3, int Marca, TColor CorMemo,
                  TColor CorFonte);
  void Abrir();
  void TimerSaidaTimer();  // hides the pop-up

protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

// The pop-up of the program (created on first use, then reused) with the alert;
// the routine installed as the messenger's alert (DefineAlertaMensageiro).
void MostraAlertaQuastro(const QString& Texto, const QString& Linha2, const QString& Linha3, int Marca,
                         TColor CorMemo, TColor CorFonte);
// Hides the pop-up when it is visible.
void FechaAlertaQuastro();
