#pragma once
// Mouse and keyboard as the window system delivers them: a click reaches its
// control only when no other window blocks the control's window, and each key
// goes to the window that has the keyboard now (whatever a handler did to the
// focus in between). Tests using these link Qt6::Test.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kvtest {

inline void clicaPelaTela(QWidget* w) {
  QWindow* janela = w->window()->windowHandle();
  if (!janela) return;
  QTest::mouseClick(janela, Qt::LeftButton, Qt::NoModifier, janela->mapFromGlobal(w->mapToGlobal(w->rect().center())));
}

// The window the keyboard types into: the active one (the headless platform
// of the tests keeps the application's active window, not always its own).
inline QWindow* janelaDoTeclado() {
  QWidget* ativa = QApplication::activeWindow();
  return ativa && ativa->windowHandle() ? ativa->windowHandle() : QGuiApplication::focusWindow();
}

inline void teclaPeloTeclado(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
  QTest::keyClick(janelaDoTeclado(), tecla, modificadores);
}

inline void digitaPeloTeclado(const QString& texto, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
  for (QChar c : texto) QTest::keyClick(janelaDoTeclado(), c.toLatin1(), modificadores);
}
// The same on the numeric keypad (digits and its decimal key).
inline void digitaNoTecladoNumerico(const QString& texto) { digitaPeloTeclado(texto, Qt::KeypadModifier); }

// A date typed into a masked date field emptied first, the typing starting at
// place Cursor (1 leaves the day's first place blank); a "|" in Digitos moves
// the cursor to the month's first place (what follows it is typed there).
inline void digitaDataNoCampo(QLineEdit* Campo, int Cursor, const QString& Digitos) {
  Campo->setFocus();
  Campo->clear();
  Campo->setCursorPosition(Cursor);
  const QStringList partes = Digitos.split(u'|');
  digitaPeloTeclado(partes[0]);
  if (partes.size() > 1) {
    Campo->setCursorPosition(3);
    digitaPeloTeclado(partes[1]);
  }
}


// Picks a name in a drop-down list that stands open (once the events pending
// are handled, as the person sees the window), as a person does: the name
// typed highlights it, Enter picks it and closes the list. False when the list
// was not open or did not take that name.
inline bool escolheNaListaAberta(QComboBox* lista, const QString& nome) {
  QCoreApplication::processEvents();
  if (!lista->view()->isVisible()) return false;
  digitaPeloTeclado(nome);
  teclaPeloTeclado(Qt::Key_Return);
  return !lista->view()->isVisible() && lista->currentText() == nome;
}

}  // namespace kvtest
