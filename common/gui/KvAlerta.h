#pragma once
// The alert banner of MostraAlerta: one line in the middle of the screen, shown
// without blocking the caller and hidden by an empty text, its close button or
// the expiry of its time. Created once and hidden, never freed, when it closes.
// It takes the module's theme (common/gui/KvTema.h): the gradient behind the text
// and the text colour over it.
#include <QString>

#include "platform/gui/KvForm.h"

class QFrame;
class QLabel;
class QPushButton;
class TTimer;

class TFrmAlerta : public TForm {
  Q_OBJECT
public:
  explicit TFrmAlerta(QWidget* owner = nullptr);
  ~TFrmAlerta() override;

  QFrame* PnAlerta;
  QLabel* ImagemAlerta;
  QLabel* AlertaLabel;
  QPushButton* BtSaida;
  TTimer* TempoExibir;

  // Shows the text (an empty text closes the banner); Segundos > 0 closes it then.
  void Mostra(const QString& Texto, int Segundos);

  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void BtSaidaClick(QObject* Sender);
};

// The banner (the global form variable); made on first use when the start-up
// has not made it.
extern TFrmAlerta* FrmAlerta;

// The presenter of the dialog service that runs MostraAlerta on the screen.
void ApresentaAlerta(const QString& Texto, int Segundos);
