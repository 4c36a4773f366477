#pragma once
// The till's NFC-e management window "Menu NFCe" (TNFCeMenuFuncoes): from one
// button panel the operator asks the authority's status, reprints or cancels the
// NFC-e of the last sale, picks any issued NFC-e from the filtered list to print
// or cancel it, issues the NFC-e of a stored sale (the till's NFC-e dialog) and
// sends the notes issued in contingency. One panel shows at a time and leaving
// any panel closes the window. The rules are in fiscal/nfce/NFCeMenuGeralRegras.h;
// the list and its filter are the NFC-e screen's flow (nfcetela::FluxoNFCe).
#include <QChar>
#include <atomic>
#include <memory>

#include "fiscal/gui/ui_NFCeMenuGeral.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "platform/gui/KvForm.h"

class TModeloListaMenuNFCe;

class TNFCeMenuFuncoes : public TForm, public Ui::TNFCeMenuFuncoes {
  Q_OBJECT
public:
  explicit TNFCeMenuFuncoes(QWidget* owner = nullptr);
  ~TNFCeMenuFuncoes() override;

  std::unique_ptr<nfcetela::FluxoNFCe> Fluxo;
  QString Modo;  // the panel on show: "", "FiltroCancelamento", "contingencia"

  // Shows one panel: "contingencia", "FiltroCancelamento" or "Cancelamento".
  void AbrirModo(const QString& Modo);
  // The status counters of the workstation's company on both panels.
  void ContaSituacoes();

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void btnStatusServClick(QObject* Sender);
  void btnReimpressaoMenuClick(QObject* Sender);
  void btnImprimirClick(QObject* Sender);
  void btnCancNFClick(QObject* Sender);
  void btnCancUltimaNFMenuClick(QObject* Sender);
  void btnCriarEnviarClick(QObject* Sender);
  void btnConsultarGerarClick(QObject* Sender);
  void FiltroSigaClick(QObject* Sender);
  // A click on a column title: the list sorted by it, the selected row kept.
  void DbgNFETitleClick(int Coluna);
  void BtnSigaEnvioContingenciaClick(QObject* Sender);

private:
  TModeloListaMenuNFCe* modelo_ = nullptr;
  QString cauda_;  // the last filter's tail, for the sort
  std::atomic<bool> abortar_{false};
  void mostraLista(int Linha);
  // The row of the last sale's note in the list; false (told) when there is none.
  bool abreUltimaVenda(QString* Numero, const char* SemVenda, const QString& FinalSemDanfe);
  void cancela(const nfcetela::LinhaRegistro& Linha);
};

// Opens the window modally (the till's utilities); Contingencia: already on its
// contingency panel (the till's pending-NFC-e notice).
void AbreMenuNFCe(bool Contingencia);
