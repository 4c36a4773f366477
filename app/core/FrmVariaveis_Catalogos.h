#pragma once
// The fixed lists the global state ships with: the two option catalogues, the
// print layouts of the movement documents, the tables of the backup and the
// rights catalogue. The global-state object (app/FrmVariaveis.h) holds them as
// ConfigBase, ConfigBaseLocal, TotalImpressao, ArqBkp and SenhaBase; nothing changes them during the run.
// Each is a resource file compiled into the program (app/core/catalogos/*.txt,
// under :/kelvor/catalogos/): UTF-8, one catalogue line a text line.
//
// Option line: "[module]<group>(description)" + an optional "|detail!" +
// "{key}/" + default "T" or "F" + "\" + optionally blanks, "&" and the handheld
// mark ("VM" mobile seller, "GM" restaurant ordering). Keys are unique within a
// catalogue.
// Right line: "[module]<group>(description)" + an optional "|item!" + "{key}" +
// an optional default "#T" or "#F" + optionally blanks, "&" and the handheld mark.
// Keys are compared without regard to case; each stands on one line.
// Print layout line: "[" + movement kind + "] " + layout name.
// Backup line: "(" + area + " - " + description + ")" padded to 60 characters,
// "[" + table name + "]" padded to 25, "@" + "R" (shop database) or "L" (this
// workstation's database).
#include <QString>
#include <QStringList>

// Catalogue dates (dd/mm/yyyy). A settings table holding rows older than its
// catalogue's date is brought in line with the catalogue at the next start; a new
// program version raises the date whenever it changes a catalogue.
extern QString DataCatalogoConfiguracao;  // network options
extern QString DataCatalogoMaquina;       // workstation options
extern QString DataCatalogoDireitos;      // user rights

QStringList CatalogoConfigBase();       // network options (rows of cfblob)
QStringList CatalogoConfigBaseLocal();  // workstation options (rows of cfgrlblob + machine number)
QStringList CatalogoTotalImpressao();   // print layouts, sorted
QStringList CatalogoArqBkp();           // tables of the backup
QStringList CatalogoSenhaBase();        // user rights
