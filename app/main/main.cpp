// The program body: initialises the application and opens the main window.
#include <QApplication>
#include <QMainWindow>

#include "common/gui/DisPlay.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Frente de Caixa"));
  // Messages, notices, alerts and standard dialogs appear on the screen.
  InstalaTelasDeMensagem();
  QMainWindow principal;
  principal.setObjectName(QStringLiteral("MenuPrincipal"));
  principal.setWindowTitle(QStringLiteral("Frente de Caixa"));
  principal.resize(1024, 700);
  principal.show();
  return app.exec();
}
