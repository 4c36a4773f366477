#pragma once
// The portal query window ("Recupera XML"): the national portal's full-query page of
// one access key in an embedded private browser; the user solves the captcha, the
// result page is rebuilt as NF-e XML in the download folder and the window closes.
#include <QString>

#include "fiscal/gui/ui_SCConsultaNFE.h"
#include "fiscal/nfe/NfePortalConsulta.h"
#include "platform/gui/KvForm.h"

class KvNavegador;
class QTimer;

class TFSCConsultaNFe : public TForm, public Ui::TFSCConsultaNFe {
  Q_OBJECT
public:
  // Host: the portal's host or base address (nfeportal::HostPortal).
  TFSCConsultaNFe(const QString& Chave, const QString& Pasta, const QString& Host, QWidget* Owner = nullptr);

  void FormShow();
  void TimerInicializarTimer();
  void TimerExibirWebBrowserTimer();
  void WebBrowserDocumentComplete(bool ok);

  KvNavegador* WebBrowser = nullptr;
  QTimer* TimerInicializar = nullptr;
  QTimer* TimerExibirWebBrowser = nullptr;
  TFSCConsultaNFeResposta Resposta;
  int Tentativas = 0;
  bool Pronta = false;

private:
  void falhaTentativa();
  QString chave_, pasta_, host_;
  bool terminado_ = false;
};

// Opens the window modally on the key; Pasta ends with a path separator. On success
// Pasta + Chave + ".XML" holds the rebuilt note.
void ConsultarNFePortal(const QString& Chave, const QString& Pasta, TFSCConsultaNFeResposta& Resposta);
