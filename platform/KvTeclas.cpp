#include "platform/KvTeclas.h"

#include <QString>
#include <Qt>
#include <utility>

namespace kv {
namespace {
// Keys whose codes are neither letters, digits nor function keys.
constexpr std::pair<int, int> kTabela[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    // The punctuation keys of the main block (the OEM codes of a US layout).
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};
}  // namespace

int vkDeTeclaQt(int teclaQt, bool tecladoNumerico) {
  if (tecladoNumerico) {
    if (teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9) return VK_NUMPAD0 + (teclaQt - Qt::Key_0);
    switch (teclaQt) {
      case Qt::Key_Asterisk:
        return VK_MULTIPLY;
      case Qt::Key_Plus:
        return VK_ADD;
      case Qt::Key_Minus:
        return VK_SUBTRACT;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return VK_DECIMAL;
      case Qt::Key_Slash:
        return VK_DIVIDE;
      default:
        break;
    }
  }
  if (teclaQt >= Qt::Key_A && teclaQt <= Qt::Key_Z) return 'A' + (teclaQt - Qt::Key_A);
  if (teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9) return '0' + (teclaQt - Qt::Key_0);
  if (teclaQt >= Qt::Key_F1 && teclaQt <= Qt::Key_F12) return VK_F1 + (teclaQt - Qt::Key_F1);
  for (const auto& [qt, vk] : kTabela)
    if (qt == teclaQt) return vk;
  return 0;
}

int teclaQtDeVk(int vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + (vk - VK_NUMPAD0);
  for (const auto& [qt, v] : kTabela)
    if (v == vk) return qt;
  return 0;
}

QChar caractereDaTecla(int teclaQt, const QString& texto) {
  switch (teclaQt) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return QChar(13);
    case Qt::Key_Escape:
      return QChar(27);
    case Qt::Key_Backspace:
      return QChar(8);
    case Qt::Key_Tab:
      return QChar(9);
    default:
      break;
  }
  if (texto.isEmpty()) return QChar();
  QChar c = texto.at(0);
  // Ctrl+letter and other control texts are not typed characters.
  if (c.unicode() < 32 || c.unicode() == 127) return QChar();
  return c;
}

namespace {
bool& teclaDoTecladoNumerico() {
  static bool t = false;
  return t;
}
}  // namespace

bool TeclaDoTecladoNumerico() { return teclaDoTecladoNumerico(); }

void VirgulaDoTecladoNumerico(QChar& Key) {
  if (Key == QLatin1Char('.') && TeclaDoTecladoNumerico()) Key = QLatin1Char(',');
}

TeclaEmCurso::TeclaEmCurso(bool TecladoNumerico) : anterior_(teclaDoTecladoNumerico()) {
  teclaDoTecladoNumerico() = TecladoNumerico;
}
TeclaEmCurso::~TeclaEmCurso() { teclaDoTecladoNumerico() = anterior_; }

}  // namespace kv
