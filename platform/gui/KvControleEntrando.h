#pragma once
// The entry of a control as the screens see it: its OnEnter handler run the way
// the focus entering it runs it, and which control is being entered now (what a
// list dropped on entering a field belongs to).
class QWidget;

namespace kv {

// Runs the control's OnEnter handler, as the focus entering it does.
void EntraNoControle(QWidget* controle);
// The control whose OnEnter handler is running now; nullptr outside one.
QWidget* ControleEntrando();

}  // namespace kv
