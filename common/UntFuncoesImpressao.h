#pragma once
// The printer routines of the whole program: which printers there are, whether a
// named one is installed, which one the next print goes to (the program's
// current printer, the raw printer PrintDos, the paper values) and which one is
// the program's default. Printer names are compared trimmed and upper-cased.
// The printer chooser itself is a screen, opened through AbreEscolhaImpressora.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/KvRelatorioPaginas.h"

class TRLElement;
class TRLReport;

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
// logs it under the context and, with Mostra "S" and a context that is not (a
// piece of) "tablet,terminal,pocket", tells the user.
bool ExisteImpressora(const QString& Nome, const QString& Mostra, const QString& Contexto);

// The printer chooser ("Escolher Impressora"), modal; installed by the screens.
void AbreEscolhaImpressora();
void DefineAberturaEscolhaImpressora(std::function<void()> Abertura);

// What the chooser shows: the printer list and the entry of the current printer.
struct EscolhaImpressora {
  QStringList Nomes;
  int Selecionada = -1;
};
EscolhaImpressora MontaEscolhaImpressora();
// The chooser's confirmation: the chosen entry becomes the current printer,
// IndiceImpressoraEscolhida and the program's default. Empty when done, else the
// message that tells the user why not (the chooser then stays open).
QString ConfirmaEscolhaImpressora(int Indice);

// Prints a report on the current printer, or previews it when the mode begins
// with "V". Modes "PNF" and "VNF" give the page the printer's paper and the left
// margin that centres the page footer band on it; the other modes give the page
// the printer's paper and centre each given control on the report. A print that
// fails is told to the user.
void ImprimeVisualizaRelatorio(QObject* Formulario, TRLReport* Relatorio, TRLElement* Controle1, TRLElement* Controle2,
                               TRLElement* Controle3, const QString& Modo);
// The preview of ImprimeVisualizaRelatorio, installed by the screens: shows the
// prepared pages with the calling form and the report.
using VisualizacaoRelatorio =
    std::function<void(QObject* Formulario, TRLReport* Relatorio, std::shared_ptr<const kv::rel::Paginas> Paginas)>;
void DefineVisualizacaoRelatorio(VisualizacaoRelatorio Visualizacao);
// Shows pages prepared without a report (a slip layout's) in the same preview;
// false when no preview is installed.
bool VisualizaPaginas(QObject* Formulario, std::shared_ptr<const kv::rel::Paginas> Paginas);
