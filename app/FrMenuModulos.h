#pragma once
// What the tables, utilities, collection, reports and finance menus share: how a
// frame is built (its active system, its buttons, its place beside the module
// list) and how a button opens a lookup table.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct BotaoMenu;
struct TabelaMenu;

class QWidget;
class TForm;

// Switches the active system the menu asks for in the running module, prepares
// the frame's buttons (80 pixels, large marks) and shows the frame at the top of
// the area beside the module list.
void MontaFrameModulo(QWidget* Frame, const QString& Menu, const QList<BotaoMenu>& Botoes,
                      const QStringList& Proprios = {});

// Each button of the list opens its lookup table; an open window whose caption
// holds the row's text is brought up instead of a second one.
void InstalaTabelasMenu(const QList<TabelaMenu>& Tabelas);

// The main window, when there is one.
TForm* FormPrincipal();

// The hourglass while a screen opens, put back however the opening ends.
struct AmpulhetaMenu {
  AmpulhetaMenu();
  ~AmpulhetaMenu();
};

// Installs the tables, utilities, collection, reports and finance menus.
void InstalaMenusModulos();
