#pragma once
// The touch keypad "Teclado" (TGeralTeclado): a numeric pad or a letter keyboard
// on the screen over an edit, a data-aware edit, a grid column or a panel; the
// text typed is written into the control when confirmed. AbreTeclado opens it.
#include <QPointer>
#include <QString>

#include "common/gui/ui_GrTeclado.h"
#include "platform/gui/KvForm.h"

class TGeralTeclado : public TForm, public Ui::TGeralTeclado {
  Q_OBJECT
public:
  explicit TGeralTeclado(QWidget* owner = nullptr);

  // Prepares the pad of the mode ("A" letters, anything else numbers) for the
  // control (Campo: the grid's field, or "senha" to mask the letters) and shows
  // it modally at Esquerda + 100, Topo. True when the user confirmed a text.
  bool Executar(QWidget* Controle, int Topo, int Esquerda, const QString& Modo, const QString& Campo);

  void Panel75Click(QObject* Sender);
  void NumeroSigaClick(QObject* Sender);
  void Image1Click(QObject* Sender);
  void ImagemLimparNumeroClick(QObject* Sender);
  void LetraLimparClick(QObject* Sender);
  void ImagemSaidaNumeroClick(QObject* Sender);
  void ImFastCalculadoraClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);

private:
  void confirma(const QString& Texto);
  QPointer<QWidget> controle_;
  QString modo_, campo_;
  bool confirmado_ = false;
};

// Opens the keypad over the control when the workstation works by touch (or
// Forcar is "S"); never over a combo box. True when the user confirmed a value.
bool AbreTeclado(QWidget* Controle, int Topo, int Esquerda, const QString& Modo, const QString& Forcar,
                 const QString& Campo = QString());
