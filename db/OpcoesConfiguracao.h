#pragma once
// The settings rows built from the option catalogues (app/core/FrmVariaveis_Catalogos.h):
// the network options are the rows of cfblob on the shop database, this
// workstation's options the rows of TabelaOpcoesMaquina on its own database.
//
// A refresh brings a table in line with its catalogue: options new in the
// catalogue come in at their default, the descriptive columns of changed ones
// follow the catalogue, the on/off state of every existing row stays as the user
// left it, and the rows of options that left the catalogue go. Every row is then
// stamped with the catalogue's date, so the next start finds nothing older and
// leaves the table alone until a version brings a newer catalogue. Rows filed
// under the old module name "Durudud" move to "Brisvel" at every call.

#include <QString>
#include <QStringList>

class TKvDb;
class VezTravaRede;

// The connections are those of the module given (the shop database its Rede,
// this workstation's its own database, Rede in cloud mode); Catalogo is the
// catalogue the table follows (the program's: Variaveis->ConfigBase and
// ConfigBaseLocal) and Tabela this workstation's option table (the program's
// TabelaOpcoesMaquina).

// Refreshes cfblob when some row is older than the network catalogue, then makes
// sure this workstation has its tax-burden table.
// Externa: the turn of the work that calls it holding a network lock of its own
// (the structuring of the shop database), kept alive while the refresh waits for
// its lock and runs.
void AtualizaConfiguracaoGlobal(TKvDb& Conexoes, const QStringList& Catalogo, VezTravaRede* Externa = nullptr);
// The refresh of cfblob; Forca runs it even when no row is out of date.
void MontaConfiguracaoGlobal(TKvDb& Conexoes, const QStringList& Catalogo, bool Forca, VezTravaRede* Externa = nullptr);
// Refreshes this workstation's option table when some row is out of date.
void AtualizaConfiguracaoMaquina(TKvDb& Conexoes, const QString& Tabela, const QStringList& Catalogo);
// The refresh of this workstation's option table (only when some row is out of
// date).
void MontaConfiguracaoMaquina(TKvDb& Conexoes, const QString& Tabela, const QStringList& Catalogo);
