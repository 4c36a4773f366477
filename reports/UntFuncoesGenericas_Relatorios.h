#pragma once
// The report routines of the generic routine unit: the template runner, the
// template pool switch (reports/DbFastReport.h), and the page pictures of a
// report for the tablet and the cloud e-mail.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/KvRelatorioPaginas.h"

class QWidget;
class TRLReport;

// Runs the template of that name (reports/ModelosRelatorio.h) for the user
// Usuario (its failures told to him) with the titles:
// mode empty or "S" prepares it and shows the template preview modally; "G"
// writes its PDF and page pictures into the program folder's "\tablet\"
// (ExportaRelatorioImagens "fast", NomeExporta); any other mode prints the copies
// without a dialog on the printer chosen for the next print
// (IndiceImpressoraEscolhida; the default printer when negative, the current
// printer while none was chosen). A name the program has no
// template for shows the missing-template message, focuses Foco (without
// abort) and returns false. The title "DESIGNREPORT" previews the template: its
// definition is part of the program and has no designer.
// The template reads the titles and the run's values: "Operador" (Usuario) and
// "SimboloMoeda" (the program's currency) among them. A caller that
// prints for a session of its own hands its values in Valores (the till's
// operator and currency); those given replace the program's.
bool ExecutaRelatorioFast(const QString& Usuario, const QString& Modelo, const QString& Titulo1, const QString& Titulo2,
                          const QString& Titulo3, int Copias, const QString& NomeExporta, const QString& Modo,
                          QWidget* Foco = nullptr, const QString& Titulo4 = QString(),
                          const QMap<QString, QString>& Valores = {});

// The missing-template message, to the user Usuario.
QString MensagemModeloAusente(const QString& Usuario, const QString& Modelo);

// The template preview, installed by the screens' layer: shows the prepared
// report modally.
using JanelaRelatorioFast = std::function<void(TRLReport& relatorio, const kv::rel::Paginas& paginas)>;
void DefineJanelaRelatorioFast(JanelaRelatorioFast j);

// The pages of a report as a PDF and page pictures at 150 dpi: kind "fortes" in
// the program folder's "\Tablet\", "email" in "\nuvem\email\" (the base name's
// PDF, pictures p001<base>.jpg ...), "fast" in "\tablet\" (<base>.pdf, pictures
// <base>.1.jpg ...). Earlier pictures of the base name are deleted up to the first
// missing number. A blank base name is "relimg". Any other kind writes nothing.
// Returns the files written; a failure of the pictures is told to Usuario.
QStringList ExportaRelatorioImagens(const QString& Usuario, const kv::rel::Paginas& Paginas, const QString& Tipo,
                                    const QString& Base);

// The pages that were written as the PDF, as one JPEG per page: for
// "folder\name" writes folder\p001name, folder\p002name ... at the resolution
// ("150x150"). The pages are rendered by the report kit itself; a failure is
// shown as a message to Usuario.
QStringList ConvertePdfJpg(const QString& Usuario, const kv::rel::Paginas& Paginas, const QString& Modelo,
                           const QString& Resolucao);

// The e-mail of a report's pages, as the previews hand it to the e-mail composer:
// "\pdfrel.pdf" and the page pictures p001pdfrel.jpg ... (150 dpi) in the program
// folder, the message body "\webmail.htm" (page n as the inline picture
// "cid:IMAGEn") and the preview page "\webxml.htm" (the pictures themselves).
// Returns the pictures in page order; a failure of the pictures is told to Usuario.
QStringList PreparaEmailRelatorio(const QString& Usuario, const kv::rel::Paginas& Paginas);

// A print form without a window of its own (the notes of the till, of the counter
// and of the movement screen): it owns its report and the datasets the report
// reads. FormClose closes them; the runner frees the form afterwards.
class TFormularioImpressao : public std::enable_shared_from_this<TFormularioImpressao> {
public:
  virtual ~TFormularioImpressao() = default;
  virtual TRLReport* Relatorio() = 0;
  virtual void FormClose() {}
};

// Runs the report of a print form through the report preview window (the
// Fortes runner): mode "P" prints the copies (at least one) on the program's
// current printer, "G" and "E" write the PDF and page pictures, any other mode
// previews. The runner takes the form and frees it when the run ends or its
// preview closes (a form run again while its preview is open lives until both
// are closed). With Abortar "S" the calling operation ends with a silent abort
// afterwards. The screens' layer installs the runner; without it the form is
// closed and nothing is shown.
void ExecutaFormularioFortes(std::shared_ptr<TFormularioImpressao> Formulario, const QString& Abortar,
                             const QString& Modo, int Copias, const QString& NomeArquivo = QString());
// The runner the screens' layer installs: previews, prints or exports the form.
using ExecucaoFormularioFortes = std::function<void(std::shared_ptr<TFormularioImpressao> Formulario,
                                                    const QString& Modo, int Copias, const QString& NomeArquivo)>;
void DefineExecucaoFormularioFortes(ExecucaoFormularioFortes Execucao);
