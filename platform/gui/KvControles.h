#pragma once
// Events and small properties the screens give any control (a Qt widget):
// OnEnter/OnExit, key and mouse handlers, OnClick/OnDblClick/OnChange, Tag, the
// buttons with a modal result, and moving the focus as Tab does.
//
// Every handler runs through kv::guarded. In the key handlers the key is a
// Windows virtual-key code (OnKeyDown) or the typed character (OnKeyPress);
// setting it to 0 swallows the key, and a character changed in OnKeyPress is
// typed in its place ("." becomes ","). OnEnter/OnExit follow the focus inside a
// window only (switching windows neither enters nor leaves a control).
#include <QFont>
#include <QObject>
#include <QPushButton>
#include <functional>

#include "platform/KvTeclas.h"

class QWidget;
class QAbstractButton;

namespace kv {

using NotifyEvent = std::function<void(QObject* Sender)>;
using KeyEvent = std::function<void(QObject* Sender, int& Key, TShiftState Shift)>;
using KeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;
using MouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using MouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;

// The handlers of one control. Created on first use by Eventos(); lives and dies
// with its control.
class TEventosControle : public QObject {
  Q_OBJECT
public:
  explicit TEventosControle(QWidget* controle);
  ~TEventosControle() override;
  QWidget* Controle() const;

  NotifyEvent OnEnter;
  NotifyEvent OnExit;
  NotifyEvent OnClick;  // buttons: clicked; check boxes: toggled; others: left click
  NotifyEvent OnDblClick;
  NotifyEvent OnChange;  // text, item, value, check or page changed (also by code)
  KeyEvent OnKeyDown;
  KeyEvent OnKeyUp;
  KeyPressEvent OnKeyPress;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseMoveEvent OnMouseMove;
};

// The handlers of a control, created on first use.
TEventosControle* Eventos(QWidget* controle);
// The handlers of a control when it has any; nullptr otherwise.
TEventosControle* EventosSeHouver(const QWidget* controle);

// Tag of any control (a number screens attach to it; the help topic of a control).
int Tag(const QWidget* controle);
void DefineTag(QWidget* controle, int tag);

// The control's own Visible flag (shown by itself, whatever its parents are).
bool Visivel(const QWidget* controle);
// A font of the screens' designs: family, height in pixels, bold.
QFont Fonte(const QString& familia, int pixels, bool negrito = false);

// Moves the focus from the control to the next one in tab order (or the
// previous), as Tab does; wraps at the end. Returns the control focused.
QWidget* FocaProximo(QWidget* atual, bool avancar = true);

// Whether a control is an edit whose text the user types (edit, masked edit,
// number box, editable combo, memo) and whether it is read-only now.
bool ControleEditavel(const QWidget* controle);
bool ControleSoLeitura(const QWidget* controle);
// Selects the whole text of an edit-like control.
void SelecionaTexto(QWidget* controle);

// The control that owns the events of a widget: the spin box or combo box of
// their inner edit, the grid of its cells' editor; the widget itself otherwise.
QWidget* ControleDe(QWidget* w);

// Right click on a control of a form opens the help pop-up of the control; the
// start-up installs what it shows (the control, the screen position).
using GanchoAjuda = std::function<void(QWidget* controle, int x, int y)>;
void DefineGanchoAjuda(GanchoAjuda g);

// Marks a button as the one Esc presses (the cancel button of its window), or
// the one Enter presses outside buttons, memos and grids (the default button).
void DefineBotaoCancela(QAbstractButton* b, bool cancela = true);
bool BotaoCancela(const QAbstractButton* b);
void DefineBotaoPadrao(QPushButton* b, bool padrao = true);
bool BotaoPadrao(const QPushButton* b);

// Whether the object was given the property Nome of its own (setProperty) and
// holds it true; the object's class properties are not searched first, as
// QObject::property does (a name looked up among a hundred, for every key).
bool PropriedadeLigada(const QObject* Objeto, const char* Nome);

// Enables or disables a control without repainting it then: it is repainted
// once the program is back in its event loop (a dialog's included), and only
// when it is not then as it was last drawn. A control disabled for the span of
// one operation and enabled again at its end (the till's pay button while an
// item is posted) is not repainted at all; one left changed is, as setEnabled
// would have it.
void HabilitaSemPintarJa(QWidget* Controle, bool Habilita);

// Makes sure the application-wide dispatch of control events and form policies
// is installed (done by the first form or Eventos()).
void IniciaGui();

}  // namespace kv

// A push button with a modal result (mrOk, mrYes ...): clicking it sets the
// result on its form before OnClick runs; Default and Cancel make it the button
// of Enter and of Esc.
class TButton : public QPushButton {
  Q_OBJECT
public:
  explicit TButton(QWidget* parent = nullptr, const QString& caption = QString(), int modalResult = 0);
  int ModalResult = 0;
  kv::NotifyEvent OnClick;
  void SetDefault(bool d) { kv::DefineBotaoPadrao(this, d); }
  void SetCancel(bool c) { kv::DefineBotaoCancela(this, c); }
  void Click() { click(); }
};
