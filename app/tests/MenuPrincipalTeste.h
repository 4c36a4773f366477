#pragma once
// What the tests of the main window share: a key pressed and released on a
// control, and the login typed as the user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/FrSenhaEn.h"
#include "app/Menu.h"
#include "app/core/FrmVariaveis.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

inline void Tecla(QWidget* w, int Tecla, const QString& Texto = QString()) {
  QKeyEvent p(QEvent::KeyPress, Tecla, Qt::NoModifier, Texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent s(QEvent::KeyRelease, Tecla, Qt::NoModifier, Texto);
  QApplication::sendEvent(w, &s);
}

// A whole schema without users: the next login is the first (of the module
// "KELVOR CAIXA").
inline void SemUsuarios(Partida& p) {
  ASSERT_TRUE(p.iniciaDoModelo());
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  p.executa("delete from vendedor");
  p.executa("delete from vensenblob");
}

// Types the name and password in the login frame and presses Enter.
inline void Entra(TMenuPrincipal& m, const QString& nome, const QString& senha) {
  TFrameSenhaEntrada* f = m.FrameSenha();
  ASSERT_NE(f, nullptr);
  f->ApelidoAcesso->setEditText(nome);
  f->SenhaAcesso->setText(senha);
  Tecla(f->SenhaAcesso, Qt::Key_Return, QStringLiteral("\r"));
}

}  // namespace kvtest
