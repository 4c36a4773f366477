#pragma once
// The cancellation panel of an issued NFC-e: the reason, the choice of keeping
// or reversing the movement, and the confirmation; the procedure itself is
// nfcetela::CancelarNotaFiscalNFCe (fiscal/nfce/NFCeCancelamento).
#include <QString>

#include "fiscal/gui/ui_NFCeCancelamento.h"
#include "fiscal/nfce/NFCeCancelamento.h"
#include "platform/gui/KvForm.h"

class TNFCeCancelamento : public TForm, public Ui::TNFCeCancelamento {
  Q_OBJECT
public:
  // The register row's movement (company and number) to cancel; Menu: the
  // management window's copy of the procedure; Recno: the register row chosen
  // in a list (empty: the row of the movement's note).
  TNFCeCancelamento(const QString& Empresa, const QString& Numero, QWidget* Owner = nullptr, bool Menu = false,
                    const QString& Recno = QString());

  void CancelamentoSigaClick();
  void EdMotivoCancelamentoChange();
  nfcetela::ResultadoCancelamento Resultado = nfcetela::ResultadoCancelamento::Recusado;
  QString Resposta;  // the authority's answer to the cancellation sent

private:
  QString empresa_, numero_, recno_;
  bool menu_;
};

// Opens the cancellation panel of the movement's NFC-e (the screen's and the
// menu's "Cancelamento de Nota Fiscal"); the outcome of the procedure. The
// management window opens it with Menu and its own caption. Resposta, when
// given, takes the authority's answer for the caller's response panes. Recno,
// when given, is the register row chosen in the caller's list.
nfcetela::ResultadoCancelamento AbreCancelamentoNFCe(const QString& Empresa, const QString& Numero, bool Menu = false,
                                                     const QString& Titulo = QString(), QString* Resposta = nullptr,
                                                     const QString& Recno = QString());
