#pragma once
// The database location dialog: where the shop's database lives (this machine
// alone, this machine as the network's server, or another machine by its
// address) and the MySQL login. It writes kelvor.ini and kvsql.ini; its rules are
// in db/KvMySqlRegras.h. The form frees itself when it closes.
#include <QString>

#include "db/KvMySqlRegras.h"
#include "db/gui/ui_KvMySql.h"
#include "platform/gui/KvForm.h"

// The controls come from KvMySql.ui under the names callers and tests know
// (UsaRede, EsteMicroServidor, IpServidor, loginBd, SenhaBD, GravarRede,
// SaidaRede ...); this class only wires their events and applies the rules.
class TConfiguracaoMySql : public TForm, public Ui::TConfiguracaoMySql {
  Q_OBJECT
public:
  explicit TConfiguracaoMySql(QWidget* owner = nullptr);

  // Prepares the dialog and, by the mode and kelvor.ini, shows it modally or reads
  // the connection files and tests the shop's server without showing it
  // (MostraConfigMySql). Apelido: the logged user ("" before the login), whom
  // the notices of what the dialog runs name.
  void ConfigMySql(const QString& Apelido, const QString& Modo);
  // Lays this machine's server out (db/KvMySqlRegras.h); where an old data folder
  // was kept, empty when none was moved.
  QString InstalarMySql5(TKvDb* Modulo, bool Forca);

  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void UsaRedeChange(QObject* Sender);
  void EsteMicroServidorChange(QObject* Sender);
  void GravarRedeClick(QObject* Sender);
  void SaidaRedeClick(QObject* Sender);

private:
  void aplica(const EstadoConfigMySql& Estado);
  EstadoConfigMySql estado_;
  QString apelido_;
};

// Installs the dialog as the one AbreConfiguracaoMySql opens
// (db/UntFuncoesSql_ServidorLocal.h).
void InstalaConfiguracaoMySql();
