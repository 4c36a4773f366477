#pragma once
// The preview window of the small print forms (instalment books, A5 and letter
// notes, quotations, invoices, cash reports, the generic QuickReport listings):
// full screen, page navigation, zoom in steps of 30, the calculator and a
// printer panel with a page range. The print form's OnPreview handler calls
// MostraPreImpressao with its pages; the window shows without being modal.
#include <QPointer>
#include <memory>

#include "platform/KvRelatorioPaginas.h"
#include "platform/gui/KvForm.h"
#include "reports/gui/ui_PreImp.h"

class TRLReport;

class TPreImprime : public TForm, public Ui::TPreImprime {
  Q_OBJECT
public:
  explicit TPreImprime(QWidget* owner = nullptr);
  ~TPreImprime() override;

  // The calling form and the report whose pages the printer panel prints.
  void FormOrigem(QWidget* Formulario, TRLReport* Relatorio);
  // Binds the pages and shows the window.
  void Mostra(std::shared_ptr<const kv::rel::Paginas> paginas);

  void FormClose(QObject* Sender, TCloseAction& Action);
  void FormKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void KeyPress(QObject* Sender, QChar& Key);
  void ImprimirPreImpressaoClick(QObject* Sender);
  void SigaImpressaoClick(QObject* Sender);
  void CancelaImpressaoClick(QObject* Sender);
  void PaginaChange(QObject* Sender);
  void ZoomMaisClick(QObject* Sender);
  void ZoomMenusClick(QObject* Sender);
  void PrimeiraClick(QObject* Sender);
  void AnteriorClick(QObject* Sender);
  void ProximaClick(QObject* Sender);
  void FimClick(QObject* Sender);
  void CimaClick(QObject* Sender);
  void BaixoClick(QObject* Sender);
  void MyPrevFormPageAvailable(int pagina);
  void MyPrevFormProgressUpdate(int progresso);

private:
  void irPara(int pagina);
  QPointer<QWidget> origem_;
  TRLReport* relatorio_ = nullptr;
  std::shared_ptr<const kv::rel::Paginas> paginas_;
};

// The window while it is open.
extern TPreImprime* PreImprime;

// Shows the pages in the preview window (created when it is not open).
void MostraPreImpressao(std::shared_ptr<const kv::rel::Paginas> paginas);
