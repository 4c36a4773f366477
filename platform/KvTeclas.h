#pragma once
// Keys as the screens test them: Windows virtual-key codes in the key-down
// handlers (F3 is 114, Enter 13, Esc 27) and the shift state of the keyboard
// and mouse buttons. A handler that sets the key to 0 swallows it.
#include <QChar>

using TShiftState = unsigned;
constexpr TShiftState ssShift = 0x01;
constexpr TShiftState ssAlt = 0x02;
constexpr TShiftState ssCtrl = 0x04;
constexpr TShiftState ssLeft = 0x08;
constexpr TShiftState ssRight = 0x10;
constexpr TShiftState ssMiddle = 0x20;
constexpr TShiftState ssDouble = 0x40;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;
constexpr int VK_PAUSE = 19;
constexpr int VK_CAPITAL = 20;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_NUMPAD0 = 96;
constexpr int VK_MULTIPLY = 106;
constexpr int VK_ADD = 107;
constexpr int VK_SUBTRACT = 109;
constexpr int VK_DECIMAL = 110;
constexpr int VK_DIVIDE = 111;
constexpr int VK_F1 = 112;
constexpr int VK_F2 = 113;
constexpr int VK_F3 = 114;
constexpr int VK_F4 = 115;
constexpr int VK_F5 = 116;
constexpr int VK_F6 = 117;
constexpr int VK_F7 = 118;
constexpr int VK_F8 = 119;
constexpr int VK_F9 = 120;
constexpr int VK_F10 = 121;
constexpr int VK_F11 = 122;
constexpr int VK_F12 = 123;
constexpr int VK_NUMLOCK = 144;
constexpr int VK_SCROLL = 145;

namespace kv {

// The virtual-key code of a Qt key (Qt::Key value); 0 when it has none.
// Letters and digits keep their upper-case ASCII code, as on Windows.
int vkDeTeclaQt(int teclaQt, bool tecladoNumerico = false);
// The Qt key of a virtual-key code (for keys a handler puts back).
int teclaQtDeVk(int vk);

// The character a key press hands to the key-press handlers: Enter #13, Esc #27,
// Backspace #8, Tab #9, else the typed text's first character (null when none).
QChar caractereDaTecla(int teclaQt, const QString& texto);

// Whether the key being handled now came from the numeric keypad (set by the
// screens' key dispatch for the length of the handlers; false outside them).
bool TeclaDoTecladoNumerico();
// The numeric keypad's decimal key types the decimal comma in a number field;
// the "." of the main keyboard stays a "." (the thousands separator of
// "1.234,56"). For the key-press handlers of amount and quantity fields.
void VirgulaDoTecladoNumerico(QChar& Key);

// Marks the key being handled as typed on the numeric keypad or not, and puts
// the previous mark back when it ends (the dispatch of a key, a test).
class TeclaEmCurso {
public:
  explicit TeclaEmCurso(bool TecladoNumerico);
  ~TeclaEmCurso();
  TeclaEmCurso(const TeclaEmCurso&) = delete;
  TeclaEmCurso& operator=(const TeclaEmCurso&) = delete;

private:
  bool anterior_;
};

}  // namespace kv
