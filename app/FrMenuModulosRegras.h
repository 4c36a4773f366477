#pragma once
// The buttons of the tables, utilities, collection, reports and finance menus, the
// active system a menu switches to, the tool programs of the reports menu and the
// workstation's own program buttons of the utilities menu. No widgets.
#include <QList>
#include <QString>
#include <QStringList>

#include "app/FrMenuBotoesRegras.h"

const QList<BotaoMenu>& BotoesMenuTabelas();
// The utilities buttons of a module: the backup and the restore ask their rights
// in every module; outside cloud mode the network, transfer and capture buttons
// show, and the restore shows outside cloud mode or in "KELVOR HALVANI TOVARIN".
QList<BotaoMenu> BotoesMenuUtil(const QString& NomeModulo, bool Nuvem);
const QList<BotaoMenu>& BotoesMenuCobranca();
// The reports buttons; a cloud module's SPED PIS/COFINS button has its own picture.
QList<BotaoMenu> BotoesMenuRelato(bool ModuloNuvem);
const QList<BotaoMenu>& BotoesMenuVeltrane();
// The SMS menu: the list of the queue and the dispatcher's launcher.
const QList<BotaoMenu>& BotoesMenuTorpedo();
// The production menu: the raw-material kits and the process kits.
const QList<BotaoMenu>& BotoesMenuProducao();
// The restaurant menu's tables: its kits (with their fast-food and tablet
// pictures) and its recipes.
const QList<BotaoMenu>& BotoesMenuGourmet();

// The lookup tables the tables and finance menus open: button, opener, caption
// part of an open window brought up instead, mode.
const QList<TabelaMenu>& TabelasMenuTabelas();
const QList<TabelaMenu>& TabelasMenuVeltrane();

// The kind the accounts screen selects for each account button of the finance menu.
QString TipoContaDoBotao(const QString& Botao);

// The active system a menu switches to in the module ("Pet", "Virir"); empty when
// it stays. Menu: "Tabelas", "Utilitários", "Cobrança", "Financeiro".
QString SistemaDoMenu(const QString& Menu, const QString& NomeModulo);

// The modules that run on the cloud server.
bool ModuloNuvem(const QString& NomeModulo);

// A tool program of the reports menu: its file in the program folder, the file
// the update server publishes it as (in cloud mode its package, "<program>.zip";
// otherwise the program itself) and its arguments. The report tool gets "N" and
// the login with blanks turned into "#"; the password is never passed (a command
// line is readable by every process).
struct FerramentaRelato {
  QString Programa;
  QString Arquivo;
  QStringList Argumentos;
};
FerramentaRelato FerramentaDoBotao(const QString& Botao, bool Nuvem, const QString& Usuario);

// One of the five program buttons of a workstation: hint, caption and command line.
struct BotaoMaquina {
  QString Dica;
  QString Legenda;
  QString Comando;
};
// The button from its configured hint and command: an empty hint asks for the
// configuration and the caption becomes "Configure".
BotaoMaquina BotaoDaMaquina(const QString& Dica, const QString& Comando);
// The five buttons of this workstation, read from the first row of its
// configuration table (on the shared database in cloud mode).
QList<BotaoMaquina> BotoesDaMaquina();
// Splits a configured command line into the program and its arguments (quotes
// group words); false for an empty line. Nothing goes through a shell.
bool SeparaComando(const QString& Linha, QString* Programa, QStringList* Argumentos);

// The backup kind of the utilities menu: "scp" (script) in "KELVOR HALVANI
// TOVARIN" and "TRAMUL ERP" and when the setting is off, "zip" otherwise.
QString TipoBackupMenu(const QString& NomeModulo, bool BackupZip);
