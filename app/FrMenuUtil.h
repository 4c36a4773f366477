#pragma once
// The utilities menu: the settings, the network location of the database, users
// and rights, archive, log, transfers, backups, the users logged in, the SQL
// console and the system messages, each enabled by its right; a third row holds
// the workstation's five program buttons (hint and command line in its
// configuration table; an empty one is captioned "Configure" and does nothing).
#include "app/FrameTransparent.h"
#include "app/ui_FrMenuUtil.h"

class TFrameMenuUtil : public TFrameTransparent, public Ui::TFrameMenuUtil {
  Q_OBJECT
public:
  explicit TFrameMenuUtil(QWidget* owner = nullptr);
  void MontaMenu();
  // The command lines of the five workstation buttons, read at MontaMenu.
  QStringList Comandos;
};

// Makes the menu the frame of the module entry "Utilitários" and installs what its
// buttons open of the screens this program has.
void InstalaMenuUtil();
