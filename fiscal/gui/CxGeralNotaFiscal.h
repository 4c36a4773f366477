#pragma once
// The till's NFC-e dialog "Emitir nota fiscal consumidor eletrônica"
// (TCxNotaFiscal): the operator confirms or types the number of a stored sale or
// service order, may give the consumer's CPF, and the dialog completes the
// movement for the NFC-e and opens the NFC-e screen on it (AbreNFCeVenda). The
// rules are in fiscal/nfce/CxGeralNotaFiscalRegras.h.
#include <QChar>
#include <QPointer>

#include "fiscal/gui/ui_CxGeralNotaFiscal.h"
#include "platform/gui/KvForm.h"

class TCxNotaFiscal : public TForm, public Ui::TCxNotaFiscal {
  Q_OBJECT
public:
  explicit TCxNotaFiscal(QWidget* owner = nullptr);

  // Minimises the caller's window (when given) while the dialog is open, fills an
  // empty number with the workstation's last sale and shows the dialog modally.
  void Executar(QWidget* Chamador);

  void FormCreate(QObject* Sender);
  void BtSigaClick(QObject* Sender);
  // The movement's operation code and model for the NFC-e; false when the
  // movement was not found (told, the operation stopped).
  bool CompletaDados();
  void ImEditarClick(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);

private:
  QPointer<QWidget> chamador_;
};

// The dialog's opener (the till, its utilities, the NFC-e menu): the number
// preset with the workstation's last sale (UltimaDoCaixa, the open till's, when
// given); Chamador is minimised meanwhile.
void AbreNotaFiscalCaixa(QWidget* Chamador, const QString& UltimaDoCaixa = QString());
