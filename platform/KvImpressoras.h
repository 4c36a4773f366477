#pragma once
// The program's printers. A printer is a CUPS destination or a print target of
// the workstation (a device path, or a file target that writes each job as a new
// numbered file). The list is the CUPS destinations followed by the targets. The
// program keeps its own default printer and its own current printer (an index
// into the list); neither ever touches the system's or the user's CUPS defaults.
//
// This part has no widgets: the screen layer installs the reader of the CUPS
// destinations and of their paper (Qt's print support) and the output service
// that prints, writes PDFs and page pictures (platform/gui/KvRelatorioPintor.h),
// so that code without screens can print a report too.
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::rel {
struct Paginas;
}

namespace kv::impressao {

enum class TipoImpressora { Cups, Dispositivo, Arquivo };

// What a file target keeps of a job: the pages as a PDF, or the bytes of a raw
// job as they are (a receipt printer's text and control codes).
enum class FormatoAlvo { Paginas, Bruto };

struct Impressora {
  QString Nome;  // as the lists show it
  TipoImpressora Tipo = TipoImpressora::Arquivo;
  QString Destino;  // CUPS destination name, device path or file name
  FormatoAlvo Formato = FormatoAlvo::Paginas;
};

// The CUPS destinations and which of them is the CUPS default (empty: none).
struct DestinosCups {
  QStringList Nomes;
  QString Padrao;
};
using LeitorCups = std::function<DestinosCups()>;
void DefineLeitorCups(LeitorCups leitor);
// The destinations of the CUPS server this program talks to (CUPS_SERVER or the
// client's configuration), read through libcups; none when no server answers.
DestinosCups LeDestinosCups();

// The workstation's print targets (devices and files). With none configured the
// list holds two file targets in the program folder's "\impressao\" folder:
// "ARQUIVO PDF" (pages as PDF) and "LPT1" (raw jobs, the receipt printer of the
// direct-to-printer roll).
void DefineAlvos(const QList<Impressora>& alvos);
QList<Impressora> Alvos();

// The printer list, read again (CUPS destinations, then targets).
void AtualizaImpressoras();
QList<Impressora> Impressoras();
QStringList NomesImpressoras();
// Index of a printer by name (case and outer blanks ignored); -1 when absent.
int IndiceImpressora(const QString& nome);
Impressora ImpressoraDe(int indice);

// The program's default printer: the one made default in this run, else the
// workstation's preferred name (DefineNomePadraoLocal), else the CUPS default,
// else the first file target.
void DefineNomePadraoLocal(const QString& nome);
int IndicePadrao();
// The printer the program starts on: the default before this run made another
// one default (the workstation's preferred name, else the CUPS default, else the
// first file target).
int IndicePartida();
void DefineIndicePadrao(int indice);
// The current printer (the class library's Printer.PrinterIndex): the default
// until the program chooses another; a negative index returns it to the default.
int IndiceAtual();
void DefineIndiceAtual(int indice);
Impressora ImpressoraAtual();

// Paper of a printer in millimetres (width, height); A4 unless the installed
// reader knows better.
using LeitorPapel = std::function<QSizeF(const Impressora&)>;
void DefineLeitorPapel(LeitorPapel leitor);
QSizeF PapelDe(const Impressora& i);

// The next free numbered file of a file target: "relatorio.pdf" gives
// relatorio-0001.pdf, relatorio-0002.pdf ... in the same folder.
QString ProximoArquivoDoAlvo(const QString& destino);

// Output of prepared pages, installed by the screen layer.
struct ServicoSaida {
  // Prints pages first..last (1-based; 0 as last: to the end) in copies on the printer.
  std::function<bool(const kv::rel::Paginas&, const Impressora&, int primeira, int ultima, int copias, QString* erro)>
      imprime;
  std::function<bool(const kv::rel::Paginas&, const QString& arquivo, int primeira, int ultima, QString* erro)>
      gravaPdf;
  // One JPEG per page at the resolution: folder\p001name, folder\p002name ...
  // for the picture name "folder\name"; the files written are returned.
  std::function<bool(const kv::rel::Paginas&, const QString& modeloArquivo, int dpi, QStringList* arquivos,
                     QString* erro)>
      gravaImagens;  // One HTML file holding each page as a picture, in order, titled by the pages.
  std::function<bool(const kv::rel::Paginas&, const QString& arquivo, QString* erro)> gravaHtml;
};
void DefineServicoSaida(ServicoSaida s);
const ServicoSaida& Saida();

}  // namespace kv::impressao

// Program-wide printer values of the print routines: printer indexes as text
// (the one current when stored, the one the user chose), the name of the current
// printer and the current printer's paper in tenths of a millimetre.
extern QString IndiceImpressoraSistema;
extern QString IndiceImpressoraEscolhida;
extern QString NomeImpressoraAtual;
extern QString AlturaPapelAtiva;
extern QString LarguraPapelAtiva;

// Stores the current printer index in IndiceImpressoraSistema and returns true; with
// no printer at all shows the message and returns false.
bool VerificaImpressoraInstalada();
// The current printer's paper into LarguraPapelAtiva and AlturaPapelAtiva.
void LeTamanhoPapel();
// Makes the printer of IndiceImpressoraEscolhida the program's default printer (a
// negative or empty index does nothing). The system's default is never changed.
// False when the index names no printer of the list.
bool DefineImpressoraPadrao();
