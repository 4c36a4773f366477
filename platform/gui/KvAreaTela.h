#pragma once
// The screen's free area a window fits in when it opens.
#include <QRect>

class QWidget;

namespace kv {
// The free area of the screen window `w` opens on, less the frame the window
// manager adds to it: what a window shown there fits in. Empty where windows keep
// their design size: the headless platform's default screen of the tests, whose
// pictures are checked against those sizes (a headless screen given a shop's size
// by its configuration fits windows as a real one).
QRect AreaLivreDaJanela(const QWidget* w);
}  // namespace kv
