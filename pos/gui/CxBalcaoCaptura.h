#pragma once
// "Capturar Balcão" of the counter screen (TBalcaoCapturar): a small modal
// window that takes a counter note sent to the till (panel PnCapturarBalcao,
// list over Db.Transito) or a quotation (panel PnCapturarOrcamento, list over
// Db.VendaX) back into the counter sale in progress. Enter in the number field
// searches (a short number is completed), Enter or a double click in a list
// captures. The rules are in pos/CxBalcaoCapturaRegras.h.
#include <functional>

#include "platform/gui/KvForm.h"
#include "pos/CxBalcaoCapturaRegras.h"
#include "pos/gui/ui_CxBalcaoCaptura.h"

struct TVendaEmCurso;
class TCaixaDb;

class TBalcaoCapturar : public TForm, public Ui::TBalcaoCapturar {
  Q_OBJECT
public:
  // Db: the counter screen's data module (its Transito or VendaX already open on
  // the documents to offer, its BalcaoMaq on the item work table); Venda and
  // Previa: the counter sale in progress; Contexto: the client shown and the
  // item order of the screen.
  TBalcaoCapturar(TCaixaDb& Db, TPreviaBalcao& Previa, const ConfigPreviaBalcao& Config,
                  const ContextoCapturaBalcao& Contexto, QWidget* owner = nullptr);

  // Counter-note mode, modal; MostraLista false hides the list. Answers the
  // modal result (mrOk when a note was captured).
  int CapturarBalcao(bool MostraLista);
  // Quotation mode, modal; caption "Capturar " + Tipo ("Orçamento").
  int CapturarOrcamento(const QString& Tipo, bool MostraLista);

  // Run after a capture, before the window closes (the screen's MontaTela).
  std::function<void()> MontaTela;

  // The outcome of the last capture of this window.
  CapturaBalcao Resultado = CapturaBalcao::Recusada;
  bool Capturou() const { return Resultado == CapturaBalcao::Capturada; }

  // The handlers (public for the tests' driver).
  void CapturarBalcaoSigaClick(QObject* Sender);
  void CapturarOrcamentoSigaClick(QObject* Sender);
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void KeyPress(QObject* Sender, QChar& Key);

private:
  void buscaNota();
  void buscaOrcamento();
  QString sufixo() const;
  TCaixaDb& db_;
  TPreviaBalcao& previa_;
  const ConfigPreviaBalcao config_;
  ContextoCapturaBalcao contexto_;
  bool capturando_ = false;  // Enter does nothing while set
  QString tipo_;
};
