#pragma once
// Whether a key changes the text of an edit (a character, Backspace, Delete,
// paste, cut, undo): a bound control puts its row into edit before such a key.
class QKeyEvent;

namespace kv {
bool TeclaMudaTexto(QKeyEvent* e);
}  // namespace kv
