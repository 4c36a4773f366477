#pragma once
// The printer routines of the whole program: which printers there are, whether a
// named one is installed, which one the next print goes to (the program's
// current printer, the raw printer PrintDos, the paper values) and which one is
// the program's default. Printer names are compared trimmed and upper-cased.
// The printer chooser itself is a screen, opened through AbreEscolhaImpressora.
#include <QString>
#include <QStringList>
#include <functional>

// The chooser's list: the program's printers read again, each name trimmed and
// upper-cased, in the order of the printer list.
QStringList ListaImpressorasEscolha();
// Reads the printer list again (CUPS destinations, then the workstation's targets).
void CarregaImpressoras();
// The name of the current printer into NomeImpressoraAtual.
void GuardaImpressoraAtual();
// The current printer's name, upper-cased without quotes and trimmed.
QString ImpressoraAtual();
// Makes the named printer the program's default (and the current printer) when
// the current one is another; shows the alert "Verificando Impressora Padrão"
// meanwhile.
void VerificaImpressoraPadrao(const QString& Nome);
// Selects a printer for the next print: the raw printer takes the trimmed name,
// IndiceImpressoraEscolhida its position (or Indice for an empty name), the
// current printer the exact name (the default when absent), and the paper values
// follow the printer chosen.
void AtivaImpressora(const QString& Nome, int Indice);
// True when the printer is installed (case and outer blanks ignored). Otherwise
// logs it under the context and, with Mostra "S" and a context that is not a
// tablet, terminal or pocket, tells the user.
bool ExisteImpressora(const QString& Nome, const QString& Mostra, const QString& Contexto);

// The printer chooser ("Escolher Impressora"), modal; installed by the screens.
void AbreEscolhaImpressora();
void DefineAberturaEscolhaImpressora(std::function<void()> Abertura);
