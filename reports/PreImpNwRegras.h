#pragma once
// Rules of the report preview windows (the Fortes, QuickReport and FastReport
// previews): zoom box, page label, page ranges of the print and save panels,
// file names and formats of the save panel, the draft text clean-up, and the
// print modes of the runners. Plain values in and out.
#include <QString>
#include <QStringList>
#include <optional>

namespace preimp {

// The number typed in the zoom box: its digits only, 100 when it has none.
int ZoomDoTexto(const QString& texto);
// The zoom box's text: the number followed by " %".
QString TextoDoZoom(int zoom);
// The first zoom of the Fortes preview by screen width: 90, plus 10 at exactly
// 640, minus 10 at exactly 800, plus 15 above 800.
int ZoomInicial(int larguraTela);
// "Pág. " current "/" count.
QString RotuloPagina(int atual, int total);

// A page range panel (print or save) for a report of n pages.
struct Faixa {
  QString captionTodas;  // "Só tem uma Página" or "Todas as n páginas"
  bool faixaHabilitada;  // the "Página" choice and the two edits
  QString inicio, fim;   // the two edits
};
Faixa FaixaPaginas(int paginas);
// True when the range is valid (the last page not before the first).
bool FaixaValida(int inicio, int fim);
// A page number typed in a range edit, the shop's way ("1.200"); nullopt when it
// is not a whole number.
std::optional<int> PaginaDaFaixa(const QString& texto);
// The message of a range edit that holds no page number.
QString MensagemPaginaInvalida(const QString& usuario);
// The message of a range whose last page is before the first.
QString MensagemFaixaInvalida(const QString& usuario);
// The message of a blank file name in the save panel.
QString MensagemNomeArquivo(const QString& usuario);

// Save panel of the Fortes preview: title, file mask and program sub-folder of a
// format ("TXT", "XLS", "HTML"), and the format named in an upper-cased title.
struct PainelGravacao {
  QString titulo, mascara, pasta;
};
PainelGravacao PainelDoFormato(const QString& formato);
QString FormatoDoTitulo(const QString& titulo);
// The file name with the extension appended when it has no "." (".pdf" is
// always appended by the FastReport window: sempre).
QString NomeComExtensao(const QString& nome, const QString& extensao, bool sempre = false);

// The draft text clean-up of a line: accents removed, characters other than
// letters, digits, blank, "@", ".", "-", "_" made blanks, then "L " by two
// blanks, " p " and " w " by three; nullopt for a line blank after trimming.
std::optional<QString> AjustaLinhaTexto(const QString& linha);

// Print modes of the Fortes runner.
enum class ModoFortes { Imprime, Tablet, Email, Visualiza };
ModoFortes ModoDoTexto(const QString& modo);
// Page picture names of an export: "p", three-digit page number, the base name, ".jpg".
QString NomeImagemPagina(int pagina, const QString& base);

}  // namespace preimp
