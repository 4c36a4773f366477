#pragma once
// Program-wide values of the till's prints: the raw printer every receipt, the
// cash drawer and the text-printer lines go through, and the names the receipt
// layouts read the shared values by.
#include <QString>

#include "platform/KvRawPrinter.h"

// The raw printer of the whole run (TVariaveis.PrintDos).
extern TRAWPrinter PrintDos;

// The names the receipts read the shared values by: the company's three header
// lines (full name, data line, message line, as the settings loaders fill them)
// and the workstation's company. The date and time a receipt prints are read
// from the server's clock when it is printed (AgoraServidor).
extern QString& LinhaEmpresa1;  // = NomeEmpresa
extern QString& LinhaEmpresa2;  // = EnderecoEmpresa1
extern QString& LinhaEmpresa3;  // = EnderecoEmpresa2
extern const QString& EmpresaAtual;  // = EmpresaLogada
