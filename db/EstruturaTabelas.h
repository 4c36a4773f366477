#pragma once
// Structuring of the databases: the batches that run the table routines of each
// database, and the monthly activity log table.
#include <QString>

// Creates the current month's activity log table ("lg" + mm + yyyy of the server's
// date, which also becomes TabelaLogAtual) on Rede, or adds the columns an older
// one lacks. The argument is not used.
void CriaTabelaLog(const QString& Texto = QString());

// The batches of table routines of this workstation's local and temporary
// databases. The text is shown in the progress caption.
void EstruturaTabelasLocais(const QString& Texto = QString());
void EstruturaTabelasTmp(const QString& Texto = QString());
