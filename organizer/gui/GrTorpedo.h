#pragma once
// The SMS window: one text to one recipient (a customer, a debtor, an employee),
// with the user's SMS signature, queued in table torpedo for the workstation
// with the GSM modem. The registers open it through AbreJanelaTorpedo
// (common/UntFuncoesGenericas_Email.h). The rules are in
// organizer/GrTorpedoRegras.h.
#include "common/UntFuncoesGenericas_Email.h"
#include "organizer/gui/ui_GrTorpedo.h"
#include "platform/gui/KvForm.h"

class TGeralTorpedo : public TForm, public Ui::TGeralTorpedo {
  Q_OBJECT
public:
  explicit TGeralTorpedo(QWidget* owner = nullptr);

  // Checks the limit and the number and shows the window for the recipient
  // (modal); refused, the window tells why and closes.
  void Executar(const DestinoTorpedo& Destino);

  void FormCreate(QObject* Sender);
  void DbMensagemChange();
  void BtSigaClick(QObject* Sender);
  int Limite() const { return limite_; }

private:
  DestinoTorpedo destino_;
  int limite_ = 0;
};

// Installs the window as the one the registers open.
void InstalaJanelaTorpedo();
