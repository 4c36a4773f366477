#pragma once
// The backup window of the data files (TBackupArq, "Backup / Restaura"): the
// script backup window's list, folders, kinds and messages, with each table
// written by the program as its table data file, alone in "<table>.zip" of the
// day folder under "backup", optionally checked by the server first ("Reparar
// Arquivo Local"). A restore replaces the ticked tables' rows as one set (all
// of them or none), writes "restaura.txt" and ends the program.
#include "maintenance/gui/BackScp.h"

class TBackupArq : public TBackupScript {
  Q_OBJECT
public:
  explicit TBackupArq(QWidget* owner = nullptr);

protected:
  QString extensao() const override { return QStringLiteral(".zip"); }
  QString pastaRaiz() const override { return QStringLiteral("backup"); }
  kv::backupscript::ResultadoScript rodaGrupo(bool Backup, bool Local, const QStringList& Tabelas, const QString& Pasta,
                                              const std::function<void(const QString&)>& Aviso) override;
  // The ticked tables loaded into copies and swapped at once.
  kv::backupscript::ResultadoScript restaura(const QList<kv::backupscript::LinhaCatalogo>& Tabelas,
                                             const QString& Pasta,
                                             const std::function<void(bool Local, const QString&)>& Aviso) override;
  bool confirmaRestauracao() override;
  void concluiRestauracao(const kv::backupscript::ResultadoScript& Total) override;

private:
  bool trocadas_ = false;  // the last restore swapped its tables
  QStringList avisos_;     // and what it left out, for the user
};

// The zip backup window of the kind, as the script one opens; true when a backup
// wrote every chosen table.
bool AbreBackupArq(int Tipo, const QString& Pasta);
