#pragma once
// The SMS dispatcher: on the workstation with the GSM modem it sends the queued
// SMS (table torpedo) one per pass, every 10 seconds once a pass ran, marks each
// as sent or failed and writes a heartbeat; it also queues one text for a whole
// group, sends a test SMS and lists the queue ("Torpedo disparado"). Activated,
// it keeps running while hidden; one launcher window per run
// (AbreDisparadorTorpedo), while each list (AbreListaTorpedo) is a window of its
// own. The rules are in organizer/KvTorpedoRegras.h.
#include <QPointer>
#include <functional>
#include <memory>

#include "organizer/KvTorpedoRegras.h"
#include "organizer/gui/ui_KvTorpedo.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSms.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvForm.h"

class TFrmTorpedo : public TForm, public Ui::TFrmTorpedo {
  Q_OBJECT
public:
  explicit TFrmTorpedo(QWidget* owner = nullptr);
  ~TFrmTorpedo() override;

  // The launcher: the settings, the modem's state, the pages of the queue.
  void Executar();
  // The list of the queue only (the launcher's page hidden).
  void EditarTorpedo();

  void FormCreate(QObject* Sender);
  bool BtGravarClick(QObject* Sender);
  void BtAtivarTorpedoClick(QObject* Sender);
  void AtivarTorpedo();
  void DesativarTorpedo();
  void BtDispararTorpedoClick(QObject* Sender);
  void TempoTorpedoTimer(QObject* Sender);
  void MontaTorpedo();
  void AtualizaAtividade();
  void BtSIgaClick(QObject* Sender);
  void BtEnviarClick(QObject* Sender);
  void PgTorpedoChange();
  void PgGeralChange();
  void MontaEnviado();
  void Button1Click(QObject* Sender);
  void BtRefreshClick(QObject* Sender);
  void BtExcluirClick(QObject* Sender);
  void BtOcorrenciaSairClick(QObject* Sender);

  TTimer TempoTorpedo{this, 10000, false};
  TKvSMS Modem;
  TZQuery Torpedo, Enviados, NaoEnviados;
  TDataSource DsTorpedo{&Torpedo}, DsEnviados{&Enviados}, DsNaoEnviados{&NaoEnviados};
  // How the 10-second waits between attempts are run (a timer; tests drive it).
  DisparadorTorpedo::Agenda Agendar;
  // The main window minimised while this one is open, brought back on close.
  QPointer<TForm> Principal;
  // Whether closing frees the window (false: closing hides it, the dispatcher
  // going on).
  bool FechaLibera() const { return fechaLibera_; }
  int Passagem() const { return passagem_; }
  DisparadorTorpedo& Disparador() { return *disparador_; }

private:
  void preencheLista(bool Tudo);
  ConfigTorpedo configDaTela() const;
  void mostraEstado();
  std::unique_ptr<DisparadorTorpedo> disparador_;
  bool fechaLibera_ = true;
  int passagem_ = 1;
};

// The launcher of this run (created on first use, brought back afterwards); the
// main window Principal is minimised while it shows.
TFrmTorpedo* AbreDisparadorTorpedo(TForm* Principal);
// A new window with the list of the queue.
TFrmTorpedo* AbreListaTorpedo(TForm* Principal);
