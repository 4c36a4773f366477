#pragma once
// The voiding panel of a range of NFC-e numbers; the checks and the request are
// nfcetela::InutilizaNumeracao (fiscal/nfce/NFCeInutilizacao).
#include <QString>

#include "fiscal/gui/ui_NFCeInutilizacao.h"
#include "fiscal/nfce/NFCeInutilizacao.h"
#include "platform/gui/KvForm.h"

class TNFCeInutilizacao : public TForm, public Ui::TNFCeInutilizacao {
  Q_OBJECT
public:
  explicit TNFCeInutilizacao(const QString& Empresa, QWidget* Owner = nullptr);

  void ImSigaInutilizarClick();
  void MeInutilizaMotivoChange();
  bool Inutilizada = false;
  QString Resposta;  // the authority's answer to the accepted voiding

private:
  QString empresa_;
};

// Opens the voiding panel for the company (the screen's "Inutilizar"); true when
// a range was voided. Resposta, when given, takes the authority's answer to
// the last try for the caller's response panes.
bool AbreInutilizacaoNFCe(const QString& Empresa, QString* Resposta = nullptr);
