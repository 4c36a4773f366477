#pragma once
// The rules of the main window (app/Menu.h): the width of the module panel, the
// caption, the modules the running module and the user's rights allow, the help
// of each module and the help context each module sets. No widgets.
#include <QList>
#include <QString>

// Width of the module panel for a screen width: 90 at exactly 1024 pixels, 150
// above 1360, 130 otherwise.
int LarguraPainelMenu(int LarguraTela);
// " " + module + " - " + edition + " - " + version (names with capital initials);
// " Brisvel - " + edition + " - " + version for the modules "DURUDUD" and "BRISVEL".
QString TituloMenuPrincipal();

// One entry of the module list: its caption and picture number.
struct ItemModulo {
  QString Caption;
  int Imagem = 0;
  bool operator==(const ItemModulo&) const = default;
};
// The modules of the running module (ModuloEmExecucao()) the logged user may
// open, in the order of the list.
QList<ItemModulo> ModulosDoMenu();

// The help context a module's entry sets on the list; NaoMuda when it keeps the
// one it has.
constexpr int NaoMuda = 1;
int ContextoAjudaModulo(const QString& Caption);
// The help of a module by the list's help context: the file under the program
// folder, the help name and the topic.
struct AjudaModulo {
  QString Arquivo;
  QString Nome;
  QString Topico;
};
AjudaModulo AjudaDoModulo(int Contexto);
