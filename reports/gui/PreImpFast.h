#pragma once
// The template preview window: the template runner (ExecutaRelatorioFast)
// prepares a template and shows its pages here modally; the user pages, zooms
// (factor 1 = 100 %), prints on a printer of the program's list, saves a PDF
// through the save panel or the pages as a spreadsheet.
#include <QPointer>
#include <memory>

#include "platform/KvRelatorioPaginas.h"
#include "platform/gui/KvForm.h"
#include "reports/gui/ui_PreImpFast.h"

class TTimer;

class TPreImprimeFast : public TForm, public Ui::TPreImprimeFast {
  Q_OBJECT
public:
  explicit TPreImprimeFast(QWidget* owner = nullptr);
  ~TPreImprimeFast() override;

  // The title the report ran with and its pages.
  QString TituloPrincipal;
  void AnexaPaginas(std::shared_ptr<const kv::rel::Paginas> paginas);
  std::shared_ptr<const kv::rel::Paginas> Paginas() const { return paginas_; }
  TTimer* TimerFoco;

  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void keypress(QObject* Sender, QChar& Key);
  void spZoomKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void spZoomExit(QObject* Sender);
  void TimerFocoTimer(QObject* Sender);
  void frxPreview1PageChanged(QObject* Sender);
  void ImprimirPreImpressaoClick(QObject* Sender);
  void BtPdfClick(QObject* Sender);
  // The pages to the e-mail composer, as inline pictures.
  void BtEmailClick(QObject* Sender);
  void BtXlsClick(QObject* Sender);
  void BtGravarClick(QObject* Sender);
  void BtCancelarClick(QObject* Sender);
  void BtZoomMaisClick(QObject* Sender);
  void BtZoomMenusClick(QObject* Sender);

private:
  void aplicaFator(int fator);
  std::shared_ptr<const kv::rel::Paginas> paginas_;
  int fator_ = 1;
};

// The window while a template runs (nullptr otherwise).
extern TPreImprimeFast* PreImprimeFast;

// Installs the window as the template runner's preview.
void InstalaJanelaRelatorioFast();
