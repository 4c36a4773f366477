#pragma once
// The timer data module: the single home of the program's periodic work. Every
// timer starts switched off; the code that needs one switches it on. The timers
// run on the GUI thread and keep firing while modal dialogs are open.
//
// Work that belongs to other subsystems (Poynt capture, NFC-e, tablets, the
// training-video player, the idle film, the stock count, the backup windows)
// reaches them through the services those subsystems install; a service not
// installed does nothing. The settings the heartbeat reads come from the
// settings loaders through LeConfiguracao.
#include <QString>
#include <functional>
#include <memory>

#include "platform/KvDateTime.h"

class QObject;
class TTimer;
struct SessaoPrograma;

// The settings of this workstation and of the network the timers read.
struct ConfiguracaoTempo {
  QString BackupProgramado;           // time of the scheduled backup ("hh:mm"); empty: none
  QString UltimoBackup;               // "dd/mm/yyyy hh:nn:ss" of the last backup; empty: none
  QString MicroBackupRede;            // the hardware identities allowed to run it; empty: every machine
  bool BackupZip = false;             // network option "tipobackup": zip backup, else the dump script
  bool EmitirNfceFinalVenda = false;  // workstation option "emitirnfcefinalvenda"
  bool MensageiroAtivo = false;       // the messenger's user window was created
};

// The services of the subsystems above this module.
struct ServicosTempo {
  std::function<void()> CapturaVendasPoynt;
  std::function<void()> ProcessaSolicitacaoNFCe;
  std::function<void()> VerificaReenvioNFCe;
  std::function<void()> ProcessaPocketGourmet;
  std::function<void()> ProcessaAndroidGourmet1;
  std::function<void()> ProcessaAndroidGourmet2;
  // Whether a transfer window is open (a download is running).
  std::function<bool()> TransferenciaAberta;
  // Plays a downloaded training video (its file) unless the player is open.
  std::function<void(const QString& Arquivo, const QString& Curso)> MostraCurso;
  std::function<void()> ExibeFilme;             // opens the idle film window and plays a film
  std::function<void()> FechaAlertaMensageiro;  // the messenger's alert window, when open
  std::function<void()> ContagemEstoque;        // the stock recount
  // The backup window of the kind (zip or script) run with BackupGenerico(Tipo,
  // Pasta); Tipo 6 the scheduled backup, 1 the manual one.
  std::function<void(bool Zip, int Tipo, const QString& Pasta)> BackupGenerico;
  // The settings the heartbeat reads (the settings loaders install it).
  std::function<ConfiguracaoTempo()> LeConfiguracao;
};

class TKvTempo {
public:
  TKvTempo();
  ~TKvTempo();
  TKvTempo(const TKvTempo&) = delete;
  TKvTempo& operator=(const TKvTempo&) = delete;

  TTimer* TmPoynt;                  // 5000 ms: Poynt sales capture
  TTimer* TimerAndroidGourmet;      // 1000 ms: Android tablet orders
  TTimer* TimerPocketGourmet;       // 1000 ms: pocket tablet orders
  TTimer* ReativaTimer;             // 30000 ms: switches the tablet timers back on
  TTimer* NFCeReenvioX;             // 30000 ms: NFC-e re-send
  TTimer* TmDownload;               // 2000 ms: plays a training video once downloaded
  TTimer* BloqueioAtualizacao;      // 50000 ms: the end of an update lock
  TTimer* TempoFilme;               // idle time: the idle film
  TTimer* TimerQuastro;             // 3000 ms: messenger alert
  TTimer* TempoAlerta;              // 300000 ms: nothing
  TTimer* TmRelogio;                // 60000 ms: the one-minute heartbeat
  TTimer* TimerSaidaQuastroAlerta;  // 250000 ms: closes the messenger's alert
  TTimer* TimerContagemEstoque;     // 30000 ms: stock recount
  TTimer* TempoMemoria;             // 30000 ms: working-set trim (nothing to do here)

  ServicosTempo Servicos;
  // The messenger's sender shown by TimerQuastro (its index is the timer's Tag).
  QString RemetenteQuastro;
  // The training video TmDownload waits for.
  QString CursoAguardado;

  // Switches off the user-facing timers (before a password change, a restore,
  // and when the module closes).
  void DesligaTimers();
  // Switches the timer off and on again, so that its period starts anew.
  static void ReiniciaTimer(TTimer* Timer);
  // Waits for the training video being downloaded and plays it once there.
  void AguardaCurso(const QString& Curso);
  // The file of a training video: program folder + "\curso\wmv\" + name + ".wmv".
  static QString ArquivoCurso(const QString& Curso);

  void DataModuleCreate();
  void DataModuleDestroy();
  void TmPoyntTimer(QObject* Sender);
  void TimerAndroidGourmetTimer(QObject* Sender);
  void TimerPocketGourmetTimer(QObject* Sender);
  void ReativaTimerTimer(QObject* Sender);
  void NFCeReenvioXTimer(QObject* Sender);
  void TmDownloadTimer(QObject* Sender);
  void BloqueioAtualizacaoTimer(QObject* Sender);
  void TempoFilmeTimer(QObject* Sender);
  void TimerQuastroTimer(QObject* Sender);
  void TmRelogioTimer(QObject* Sender);
  void TimerSaidaQuastroAlertaTimer(QObject* Sender);
  void TimerContagemEstoqueTimer(QObject* Sender);
  void TempoMemoriaTimer(QObject* Sender);

private:
  ConfiguracaoTempo configuracao() const;
  void backupProgramado();
  // Sees every key and mouse act of the program and restarts the idle film's
  // countdown: the film waits for real idleness on any screen.
  std::unique_ptr<QObject> vigiaOcioso_;
  bool backupCancelado_ = false;  // this machine is not listed (cloud module)
  TDateTime backupFalhou_ = 0;    // the day a scheduled backup failed: not tried again that day
};

// The program's timer module (the first one created); nullptr before.
extern TKvTempo* KvTempo;

// The heartbeat is the program's: at each tick it reads the program's session
// (the user logged at that moment, SessaoDoPrograma) and hands it to these.
// The minute's mark of the session's user: his row of usuario dated with the
// server's clock of its shared database; true when the supervisor has locked
// him for an update (the heartbeat then tells him and ends the program 50
// seconds later). Nothing is written, and false, without a user or when the
// clock is not the server's.
bool MarcaAtividadeDoMinuto(const SessaoPrograma& Sessao);
// The end of an update lock: the session's user's row of usuario undated.
void EncerraAtividadeDoUsuario(const SessaoPrograma& Sessao);

// Whether the scheduled backup runs on this tick.
struct DecisaoBackup {
  bool Executa = false;
  bool Cancela = false;  // the machine is not listed: no scheduled backup for the rest of the run
};
// Identidade is this machine's hardware identity, Modulo the running module's
// name, Agora the server's date-time and Hoje the workstation's date.
DecisaoBackup DecideBackupProgramado(const ConfiguracaoTempo& Configuracao, const QString& Identidade,
                                     const QString& Modulo, TDateTime Agora, TDateTime Hoje);
