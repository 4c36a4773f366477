#pragma once
// The idle countdown of a screen: every key pressed, every mouse press and every
// mouse move over the window or any of its controls restarts the idle timer
// (kv::ReiniciaOcioso), so the idle film starts only after real idleness there.
// The keys the screen's own handlers spend (a shortcut, a key they refuse) count
// as well: the control dispatcher, which sees every event before any handler,
// reports them here.
#include <QEvent>

class QObject;
class QWidget;

namespace kv {

// Watches the window and every control it has, now or later.
void ReiniciaOciosoNaTela(QWidget* Tela);

// Restarts the idle timer when the event is a person's key or mouse act on a
// watched screen. Only looks: the event goes on as it came.
void ObservaOcioso(QObject* Objeto, const QEvent* Evento);

}  // namespace kv
