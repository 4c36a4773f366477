#pragma once
// The script backup and restore window (TBackupScript, "Backup / Restaura"): the
// catalogue's tables this machine may copy, ticked, written as scripts into the
// day folder under "backupScp", or read back from a chosen folder. Kinds: 1 the
// user's backup, 2 the user's restore, 3 and 6 the automatic backup of module
// closing and of the schedule, run at once.
#include <QList>

#include "maintenance/BackScpRegras.h"
#include "maintenance/gui/ui_BackScp.h"
#include "platform/gui/KvForm.h"

class TBackupScript : public TForm, public Ui::TBackupScript {
  Q_OBJECT
public:
  explicit TBackupScript(QWidget* owner = nullptr);

  // Prepares the window for the kind and the program folder and shows it (kinds 1
  // and 2 modally; 3 and 6 run at once). True when a backup wrote every table.
  bool BackupGenerico(int Tipo, const QString& Pasta);

  void ExecutaBackupClick(QObject* Sender);
  void MarcarClick(QObject* Sender);
  void DiretorioChange();

  int Tipo() const { return tipo_; }
  // The tables of the list, parallel to Box.
  const QList<kv::backupscript::LinhaCatalogo>& Itens() const { return itens_; }

private:
  void monta(bool Restauracao);
  bool executaBackup();
  void executaRestauracao();
  QList<kv::backupscript::LinhaCatalogo> marcados() const;
  void inibe(bool Inibir);

  int tipo_ = 1;
  QString base_;
  QList<kv::backupscript::LinhaCatalogo> itens_;
  bool ok_ = false;
};

// The backup window of the kind as the menus, the module's end and the schedule
// open it; true when a backup wrote every chosen table.
bool AbreBackupScript(int Tipo, const QString& Pasta);
