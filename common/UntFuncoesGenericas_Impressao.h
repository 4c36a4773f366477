#pragma once
// The printer helpers of the generic routine unit: text lines to the raw printer
// or to a text file, the text viewer, the choice of a document's printer, and the
// print of a memo in the way a printer kind needs (through the printer driver or
// raw on PrintDos). The prints report whether they reached the printer; the
// reason of the last failure is kept in FalhaImpressao().
#include <QString>
#include <QStringList>
#include <functional>

class TFigura;
struct SessaoPrograma;
class TRLImage;
class TRLLabel;

// The reason the last print of these routines failed; empty after a success.
QString FalhaImpressao();

// One call of a text document. Mode "F" or "V" writes a text file (Arquivo, or
// "PrintDos.txt"), any other mode the raw printer PrintDos. Inicio starts the
// document (the raw printer on the program's default printer, or a new file in
// the program folder) and writes the line; Fim ends it (the file is copied into
// the program folder's "\txt\" and the working copy deleted) and writes nothing;
// otherwise the line is written. Mostra, in file mode, shows the memo (or the
// file) in the text viewer. False when the printer or the file failed.
bool ImprimeTextoDos(const QString& Modo, const QString& Linha, const QStringList* Memo, bool Mostra,
                     const QString& Arquivo, bool Inicio, bool Fim);

// The text viewer (TShowMemoForm.ExecutarShowMemo) with the memo, or the file
// under "\txt\" when none; the other texts are passed on unchanged. Installed by
// the screens; without it nothing is shown.
void ImprimeMemo(const QStringList* Memo, const QString& Arquivo, const QString& Alinhamento = QString(),
                 const QString& Titulo = QString(), const QString& TipoImpressora = QString(),
                 const QString& Modelo = QString(), const QString& NaoUsado = QString(),
                 const QString& SoConfirma = QString());
using AberturaTextoViewer = std::function<void(
    const QStringList* Memo, const QString& Arquivo, const QString& Alinhamento, const QString& Titulo,
    const QString& TipoImpressora, const QString& Modelo, const QString& NaoUsado, const QString& SoConfirma)>;
void DefineAberturaTextoViewer(AberturaTextoViewer Abertura);

// Chooses the printer of a document: the named printer when installed, else the
// workstation's ImpressoraPadraoPreConta, else ImpressoraPadraoPreContaRede. The
// chosen printer becomes the raw printer's target and, for the kind "laser", the
// program's default; otherwise the current printer. A missing printer is told
// to the user under the place text.
void SelecionaImpressora(const QString& Nome, const QString& Local, const QString& Tipo);

// Prints every line of the memo as one document, by
// the printer kind: "Laser ou Deskjet", the card kinds ("cartaocredito"),
// "Procomp", "Elgin" and the thermal kinds through the printer driver on the
// current printer; any other kind raw on PrintDos. A line ending in "#$" and two
// digits prints at that size. The memo is left as it is. False when the print
// did not reach its printer.
bool ConfiguraMemoImpressora(const QString& Tipo, int Tamanho, const QStringList& Memo);

// Prints the lines of the text viewer by the printer kind: through the printer
// driver (ConfiguraMemoImpressora with the kind, size 7) or, Driver false, as one
// raw document on the program's default printer, line by line through
// ImprimeTextoDos. False (reason in FalhaImpressao) when it did not print.
bool ImprimeLinhasViewer(bool Driver, const QString& Tipo, const QStringList& Linhas);

// The company header of a print form: the name, message, data and CNPJ labels
// and the logo picture of a report kit (each optional).
struct ControlesCabecalho {
  TRLLabel* Nome = nullptr;
  TRLLabel* Mensagem = nullptr;
  TRLLabel* Dados = nullptr;
  TRLLabel* Cnpj = nullptr;
  TRLImage* Figura = nullptr;
};
// Fills the header from the company's row of "empresa" (by Descricao) on the
// session's shared database: its values go into the program's company values
// (DefineDadosEmpresaDoPrograma); the labels get the full name, the sale message
// and the sale data, else the company name, address and district line, else the
// shop's settings (also for a company not found); the pictures the company's
// logo, else the session's general logo. Without any picture given, the program's
// EmpresaLogo takes the logo.
void CabecalhoEmpresa(const SessaoPrograma& Sessao, const QString& Empresa, const ControlesCabecalho& Fortes = {},
                      const ControlesCabecalho& QuickReport = {}, TRLImage* OutraFigura = nullptr,
                      TFigura* Imagem = nullptr);

// The waits of the card and Procomp prints (a slow printer finishing its
// document); tests and benchmarks make them instant.
void DefinePausaImpressao(std::function<void(int ms)> Pausa);
void PausaImpressao(int ms);
