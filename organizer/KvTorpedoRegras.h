#pragma once
// The rules of the SMS dispatcher (organizer/gui/KvTorpedo.h): the workstation's
// modem settings, the dispatch passes over the queue (table torpedo), the
// heartbeat other workstations read, the queue's lists and deletion, and the
// batch that queues one text for a whole group.
//
// A pass sends the oldest queued row: up to four attempts, 10 seconds apart,
// waited on a timer (the program keeps working); the row is then marked "Ok" or
// "Erro" with the modem's error. A pass holds the shop-wide lock "disparo de
// torpedos" (db/TravaRede.h) from taking the row to marking it, so two
// workstations with an active dispatcher never send one row twice.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Email.h"

class TZConnection;
class TTravaRede;

// ---- Settings

struct ConfigTorpedo {
  QString Modelo, Porta, Velocidade, QtCaracter;
};
// The settings row of the workstation (Tabela: its settings table).
ConfigTorpedo LeConfigTorpedo(TZConnection* Conexao, const QString& Tabela);
// The limit as the launcher shows it: a stored limit above 160, empty or not
// above 0 is "160".
QString LimiteMostradoTorpedo(const QString& Guardado);
struct RecusaConfigTorpedo {
  QString Texto, Foco;  // empty text: it may be saved
};
RecusaConfigTorpedo ConfereConfigTorpedo(const ConfigTorpedo& Config, const QString& Apelido);
// The typed quantity of characters of a configuration ConfereConfigTorpedo let
// through; 0 for what is no whole number.
int QtCaracterTorpedo(const ConfigTorpedo& Config);
// Saves the four settings into the workstation's row (where they are read).
void GravaConfigTorpedo(TZConnection* Conexao, const QString& Tabela, const ConfigTorpedo& Config);

// ---- Heartbeat and lists

void GravaAtividadeTorpedo(TZConnection* Rede);
// "  Última atividade : " and the last heartbeat.
QString UltimaAtividadeTorpedo(TZConnection* Rede);
// The rows finished today, highest first.
QString SqlEnviadosHojeTorpedo();
// The queue, highest first: the last 100 rows, or all of them.
QString SqlDisparadosTorpedo(bool Tudo);

// ---- Deletion

// A row already sent may not be deleted: the refusal; else the question.
struct ExclusaoTorpedo {
  QString Recusa, Pergunta;
};
ExclusaoTorpedo PreparaExclusaoTorpedo(bool Enviado, const QString& NomeDestino, const QString& Apelido);
// Deletes the row while it is still queued; otherwise (the dispatcher of another
// workstation sent it, or someone deleted it, since the list was read) nothing
// is deleted and the refusal to show is returned.
QString ExcluiTorpedo(TZConnection* Rede, qint64 Recno, const QString& Apelido);

// ---- Batch

enum class LoteTorpedo { Nenhum, Revenda, EquipeKelvor, ClienteContrato };
// Characters left while the batch's text is typed: the limit less the trimmed
// signature and the text.
int RestantesLoteTorpedo(int Limite, const QString& Assinatura, const QString& Texto);
// The refusals of a batch (its focus is the text): too long, too short.
struct RecusaLoteTorpedo {
  QString Texto, Titulo;
};
RecusaLoteTorpedo ConfereLoteTorpedo(int Limite, const QString& Assinatura, const QString& Texto,
                                     const QString& Apelido);
// The recipients of a group, as queued rows: resellers with a mobile, active
// employees with a mobile, or each open contract's customer with a mobile.
QList<DestinoTorpedo> DestinosLoteTorpedo(TZConnection* Rede, LoteTorpedo Lote);
// Queues the text for each recipient (without the signature); Progresso is told
// (done, total). The rows stored, as the session's user.
int GravaLoteTorpedo(const SessaoPrograma& Sessao, const QList<DestinoTorpedo>& Destinos, const QString& Texto,
                     const std::function<void(int, int)>& Progresso = {});

// ---- Passes

// The error text of a row whose pass ended before its result was written.
inline const QString ErroEnvioInterrompido =
    QStringLiteral("envio interrompido antes do resultado: não se sabe se o torpedo foi enviado");

// One pass's outcome.
struct PassoTorpedo {
  bool Tomado = false;  // a row was taken
  qint64 Recno = 0;
  QString Telefone, Mensagem, NomeDestino;
  bool Enviado = false;
  int Tentativas = 0;
  QString Erro;
};

class DisparadorTorpedo {
public:
  // Sends a text and calls back with the outcome (the modem's).
  using Envio = std::function<void(const QString& Numero, const QString& Texto,
                                   std::function<void(bool Enviado, const QString& Erro)> Fim)>;
  // Runs a function after that many milliseconds (a timer; tests drive it).
  using Agenda = std::function<void(int Ms, std::function<void()> Passo)>;

  // The passes work on the session's shared database and hold the lock with it;
  // a failed row's ticket is numbered as its company and workstation and names
  // its user.
  DisparadorTorpedo(const SessaoPrograma& Sessao, Envio Envia, Agenda Agendar);
  ~DisparadorTorpedo();

  // Starts a pass: takes the lock and the oldest queued row; Inicio runs once
  // the row is taken, Fim when the pass has ended. False, with nothing started,
  // while a pass of this dispatcher runs or another workstation holds the lock.
  bool Passo(std::function<void(const PassoTorpedo&)> Inicio, std::function<void(const PassoTorpedo&)> Fim);
  bool EmAndamento() const { return andamento_; }
  // The running module: "KELVOR HALVANI TOVARIN" opens a ticket for a failed row.
  QString Modulo;
  static constexpr int Tentativas = 4;
  static constexpr int IntervaloMs = 10000;

private:
  void tenta(int n);
  void conclui();
  void marcaResultado(qint64 Recno, bool Enviado, const QString& Erro);
  SessaoPrograma sessao_;
  TZConnection* rede_;
  Envio envia_;
  Agenda agenda_;
  std::unique_ptr<TTravaRede> trava_;
  bool andamento_ = false;
  PassoTorpedo passo_;
  std::function<void(const PassoTorpedo&)> fim_;
  // A row taken whose result could not be written: marked by the next pass, never
  // sent again (a taken row is no longer queued).
  struct ResultadoPendente {
    qint64 Recno = 0;
    bool Enviado = false;
    QString Erro;
  };
  QList<ResultadoPendente> naoMarcados_;
  std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};
