#pragma once
// The screen side of the dialog service: the real standard dialogs (open and
// save file, choose folder, print, input box) and the actions a test script
// performs on a modal window (kv::teste::RoteiroDialogos::janela).
#include <QString>
#include <functional>

#include "platform/KvDialogo.h"

class QInputDialog;
class QWidget;

namespace kv {

// Installs the real standard dialogs as the presenter of the dialog service.
void InstalaDialogosPadrao();

// Loads Qt's own Brazilian Portuguese texts (the standard dialogs and buttons);
// false when the distribution's translation files are not installed.
bool InstalaTraducoesQt();

// The program's printer choice behind the print dialog: the program's printers
// (CUPS destinations, then the workstation's targets such as "ARQUIVO PDF"),
// the current one chosen; the caller runs it and frees it.
QInputDialog* DialogoImpressoras(QWidget* pai, const QString& titulo, const QString& atual);

// Whether the program runs on a platform without a screen (the headless
// platform of the tests), where nobody can answer a real window.
bool PlataformaSemTela();
// On such a platform a modal window or standard dialog opened with no test
// script active would wait forever: it raises at once an error that names the
// window. With a screen it does nothing.
void ExigeRoteiroSemTela(const QString& janela);

// "Descrição|*.xml|Todos|*.*" (the class library's filter) as a Qt file filter
// ("Descrição (*.xml);;Todos (*.*)"); a filter already in Qt form stays as is.
QString FiltroQt(const QString& filtro);

namespace teste {

using Acao = RoteiroDialogos::Acao;

// Types the text into the window's focused control, key by key, as the user
// would (the key handlers of the form and the control see every key).
Acao digita(const QString& texto);
// The same typed on the numeric keypad (digits, its decimal key ".", "*", "-",
// "+" and "/"), as a cashier keys amounts and quantities.
Acao digitaNoTecladoNumerico(const QString& texto);
// Presses a key (Qt::Key) in the window's focused control.
Acao tecla(int teclaQt, int modificadores = 0);
// Clicks the visible and enabled button whose object name or caption (with or
// without its "&") is the given text; a missing button is a fault of the script.
Acao pressiona(const QString& nomeOuCaption);
// Focuses the control of that object name.
Acao foca(const QString& nome);
// Sets the modal result of the window (it closes through its close events).
Acao resultado(int modalResult);
// Lets the window run (timers, countdowns) for the time.
Acao aguarda(int ms);
// Runs a callback against the window as its own class; a window of another
// class is a fault of the script.
template <typename T>
Acao comoJanela(std::function<void(T*)> fn) {
  return [fn = std::move(fn)](QObject* janela) {
    T* t = dynamic_cast<T*>(janela);
    if (!t) throw std::runtime_error("janela modal de outra classe");
    fn(t);
  };
}

}  // namespace teste
}  // namespace kv
