#pragma once
// The desk calculator "Calculadora" (TCalculadora): four operations, percent,
// sign change, back-space and a paper tape. One calculator at a time, opened by
// AbreCalculadora; its state lives on between uses (common/CalculoRegras.h).
#include <QString>

#include "common/CalculoRegras.h"
#include "common/gui/ui_Calculo.h"
#include "platform/gui/KvForm.h"

class TCalculadora : public TForm, public Ui::TCalculadora {
  Q_OBJECT
public:
  explicit TCalculadora(QWidget* owner = nullptr);
  ~TCalculadora() override;

  // The calculator's state, shared by every opening in the run.
  static TCalculoRegras& Estado();

  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void HPClick(QObject* Sender);
  void HpKeyPress(QObject* Sender, QChar& Key);
  void HpMaisMenosClick(QObject* Sender);
  void HpRetrocedeClick(QObject* Sender);
  void HpClearClick(QObject* Sender);
  void HpOffClick(QObject* Sender);

private:
  void aplica(const TCalculoRegras::Efeito& e);
  void mostra();
};

// The open calculator (the global form variable); nullptr when none.
extern TCalculadora* Calculadora;

// Opens the calculator cleared: Modo "N" without blocking, with the keyboard in
// it; any other mode modally. An open calculator is brought to the front (and,
// shown without blocking, is not made modal on top of that).
void AbreCalculadora(const QString& Modo);
