#pragma once
// The report preview window ("Visualizador de Relatório") and its runner,
// ExecutaRelatorioFortes: every banded report of the system is previewed,
// printed, saved or turned into page pictures through them.
//
// A report host is a hidden form that owns a TRLReport; its constructor creates
// the preview window, which becomes the program-wide instance (the runner always
// works on the most recent one). In preview mode the window shows without
// waiting and the host lives until the window closes, which closes the host,
// repositions and re-enables its dataset and gives the focus back.
#include <QPointer>
#include <QString>
#include <memory>

#include "common/UntFuncoesGenericas_Email.h"
#include "platform/KvRelatorioPaginas.h"
#include "platform/gui/KvForm.h"
#include "reports/gui/ui_PreImpNw.h"

class TRLReport;
class TDataSet;

// Shared report state: the control focused and the screen brought back
// (maximised) when a preview closes; the names offered to the e-mail composer
// (NomeClienteEmail, NomeVendedorEmail) are the composer's.
extern QPointer<QWidget> FocoAposRelatorio;
extern QPointer<TForm> TelaAposRelatorio;

// Once the preview now shown closes (at once when none shows), the window of
// Foco comes back: shown again when minimised, made the active window, and Foco
// focused.
void VoltaAposPrevia(QWidget* Foco);

class TPreImprimeNovo : public TForm, public Ui::TPreImprimeNovo {
  Q_OBJECT
public:
  explicit TPreImprimeNovo(QWidget* owner = nullptr);
  ~TPreImprimeNovo() override;

  // The pages shown, printed and saved.
  void AnexaPaginas(std::shared_ptr<const kv::rel::Paginas> paginas);
  std::shared_ptr<const kv::rel::Paginas> Paginas() const { return paginas_; }

  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void FormDestroy(QObject* Sender);
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void KeyPress(QObject* Sender, QChar& Key);
  void ImprimirPreImpressaoClick(QObject* Sender);
  void SigaImpressaoClick(QObject* Sender);
  void CancelaImpressaoClick(QObject* Sender);
  void GravarClick(QObject* Sender);
  // The pages to the e-mail composer, as inline pictures.
  void BtEmailClick(QObject* Sender);
  void BtGravarClick(QObject* Sender);
  void BtCancelarClick(QObject* Sender);
  void GravarArquivosDblClick(QObject* Sender);
  void GravarDiretorioChange(QObject* Sender);
  void BtVariasClick(QObject* Sender);
  void UmaClick(QObject* Sender);
  void BtZoomMaisClick(QObject* Sender);
  void BtZoomMenusClick(QObject* Sender);
  void spZoomChange(QObject* Sender);
  void rlViewerChangeView(QObject* Sender);
  void BtSairClick(QObject* Sender);

private:
  void listaArquivos();
  std::shared_ptr<const kv::rel::Paginas> paginas_;
  bool varias_ = false;
  QString mascara_;
};

// The most recently created preview window (nullptr when none is open).
extern TPreImprimeNovo* PreImprimeNovo;

// The report attached by the last run, its host form, and the record to restore
// in the report's dataset when the window closes.
extern TRLReport* RelatorioAtual;
extern QPointer<TForm> FormularioRelatorio;
extern QString RecnoRetorno;

// Runs the report of a host: mode "P" prints Copias (at least one) on the
// program's current printer, "G" writes its PDF and page pictures into
// "\Tablet\", "E" into "\nuvem\email\", any other mode previews. With Abortar
// "S" ends with a silent abort after the mode ran. Recno: a number above 0
// locates that "recno" when the window closes, "N" leaves the dataset where it
// is, anything else moves it to the first row. NomeArquivo: the base name of the
// picture modes ("relimg" when empty). Parameters 3 to 6 are not used.
void ExecutaRelatorioFortes(TForm* Formulario, TRLReport* Relatorio, const QString& = QString(),
                            const QString& = QString(), const QString& = QString(), const QString& = QString(),
                            const QString& Abortar = QStringLiteral("N"), bool Preparado = true,
                            const QString& Modo = QString(), int Copias = 1, const QString& Recno = QString(),
                            const QString& NomeArquivo = QString());

// Installs the preview window as the runner of the print forms without a window
// (ExecutaFormularioFortes): a hidden host form owns the print form and closes
// with the preview, or at once after a print or an export.
void InstalaExecucaoFormulariosFortes();
