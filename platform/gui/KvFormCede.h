#pragma once
// A form shown modally over the window that opened it that gives way to a click
// on that window: the click closes it (as Esc would) and reaches the control
// clicked, whose window becomes active, so that the keys that follow go there.
// Every other window stays blocked while it is shown (a touch keypad over a
// field of its opener).
class TForm;

namespace kv {
void CedeAoClicarNaAbridora(TForm* Form, bool Cede = true);
// With it, the keys the window system still hands the opener while the form
// shows reach the opener's focused control (which routes them itself), instead
// of being dropped: a key typed before the form took the keyboard is never lost.
void AbridoraRecebeTeclas(TForm* Form, bool Recebe = true);
// With it, a modal form (a message, a question) keeps the keys the window system
// hands the windows it blocks while it shows, and gives them back to those
// windows' focused controls when it closes: the keys typed on while a question
// opens reach the field typed in, after the key that raised it.
void GuardaTeclasDasBloqueadas(TForm* Form, bool Guarda = true);
}  // namespace kv
