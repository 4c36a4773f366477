#pragma once
// The script backup and restore window (TBackupScript, "Backup / Restaura"): the
// catalogue's tables this machine may copy, ticked, written as scripts into the
// day folder under "backupScp", or read back from a chosen folder. Kinds: 1 the
// user's backup, 2 the user's restore, 3 and 6 the automatic backup of module
// closing and of the schedule, run at once.
#include <QList>
#include <functional>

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

protected:
  TBackupScript(QWidget* owner, const QString& Nome);
  // What the method of the window decides: the file of a table in the folder,
  // the folder of the days under the program folder, and a run over the tables
  // of one connection (the workstation's own when Local). The scripts' by default.
  virtual QString extensao() const { return QStringLiteral(".sql"); }
  virtual QString pastaRaiz() const { return QStringLiteral("backupscp"); }
  virtual kv::backupscript::ResultadoScript rodaGrupo(bool Backup, bool Local, const QStringList& Tabelas,
                                                      const QString& Pasta,
                                                      const std::function<void(const QString&)>& Aviso);
  // The questions before a restore (true: go on), and what follows it.
  virtual bool confirmaRestauracao();
  // The first question of every restore: the backup's data go over the current ones.
  bool confirmaOperacaoPerigosa();
  virtual void concluiRestauracao(const kv::backupscript::ResultadoScript& Total);
  // The restore of the ticked tables: the scripts' is whole or nothing over both
  // databases.
  virtual kv::backupscript::ResultadoScript restaura(const QList<kv::backupscript::LinhaCatalogo>& Tabelas,
                                                     const QString& Pasta,
                                                     const std::function<void(bool Local, const QString&)>& Aviso);
  void inibe(bool Inibir);
  kv::backupscript::ResultadoScript rodaPorLocal(bool Backup, const QList<kv::backupscript::LinhaCatalogo>& Tabelas,
                                                 const QString& Pasta,
                                                 const std::function<void(bool Local, const QString&)>& Aviso);

  QString base_;

private:
  void monta(bool Restauracao);
  bool executaBackup();
  void executaRestauracao();
  QList<kv::backupscript::LinhaCatalogo> marcados() const;

  int tipo_ = 1;
  QList<kv::backupscript::LinhaCatalogo> itens_;
  bool ok_ = false;
};

// The connection of a catalogue line: the workstation's own database (L) or the
// shared one.
class TZConnection;
TZConnection* ConexaoDaLinhaBackup(bool Local);

// The backup window of the kind as the menus, the module's end and the schedule
// open it; true when a backup wrote every chosen table.
bool AbreBackupScript(int Tipo, const QString& Pasta);

// What the program built from the database at the login (the settings, the
// workstation's company, the companies the user sees and the lists filtered by
// them), built again once a restore changed the data under it. The program body
// installs it; without one nothing is rebuilt.
void DefineRecargaAposRestauracao(std::function<void()> Recarga);
