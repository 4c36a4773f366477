#pragma once
// The TEF window's settings of the networks reached through a library: the D-TEF
// terminal number from the workstation's settings, and each library's file name and
// the D-TEF receipt folder from the TEF settings file ("KelvorTef.ini", sections
// [CliDTEF] and [Cappta]: Biblioteca, and ArqResp for D-TEF); SiTef's log beside the
// program, its server, store and terminal ([CliSiTef]: EnderecoIP, CodigoLoja,
// NumeroTerminal; "localhost", "00000000" and "SE000001" when absent); V&SPague's log
// beside the program and its application name and version ("Kv_TEFDDemo", "1.0")
// where the settings file gave none.
#include <QString>

#include "tef/KvTEFD.h"

class TZConnection;

// The D-TEF terminal number: the workstation's, or "001" when it has none.
QString NumeroTerminalCliDTEFTef(const QString& DaEstacao);
// The workstation's "numeroterminal" setting: the first row of its settings table
// TabelaConfig, read on Estacao (its own database, or the shared one when it has
// none); empty without either.
QString LeNumeroTerminalEstacaoTef(TZConnection* Estacao, const QString& TabelaConfig);
// Applies the settings above to the window's component.
void ConfiguraRedesBibliotecaTef(TKvTEFD& Tef, const QString& NumeroTerminalEstacao, const QString& PastaPrograma);
