#pragma once
// The program's widget style: the platform's own (Fusion here), with the frame and
// background of a line edit drawn once per size, state and palette and then copied,
// instead of stroked and filled with antialiasing every time the edit repaints
// (each code typed at a till repaints its entry field). What is drawn is the
// platform style's own drawing.
class QStyle;

namespace kv {

// Sets the application's style (the application object must exist). Called once
// at the start, before the first window.
void InstalaEstiloDoPrograma();
// The style itself, over the platform's default style.
QStyle* NovoEstiloDoPrograma();

}  // namespace kv
