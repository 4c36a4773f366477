#pragma once
// The idle countdown of a screen: every key pressed and every mouse move over the
// window or any of its controls restarts the idle timer (kv::ReiniciaOcioso), so
// the idle film starts only after real idleness there.
class QWidget;

namespace kv {

// Watches the window and the controls it has now.
void ReiniciaOciosoNaTela(QWidget* Tela);

}  // namespace kv
