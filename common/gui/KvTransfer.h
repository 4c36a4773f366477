#pragma once
// The transfer window: every file the program sends to, fetches from or deletes
// on a file server goes through it. It connects, works on one file, shows the
// progress (gauge, time left, elapsed time, average speed) and the conversation
// with the server, and closes itself. The plain calls talk to the update server
// (common/UntFuncoesGenericas_Atualizacao.h); the "Geral" ones to the server the
// caller names (the FTP settings of the cloud tab).
//
// A transfer blocks its caller; the window keeps painting and "Parar" works
// because the progress handler lets pending messages run. A downloaded file
// keeps its name only when it is whole and released for its use (LiberaBaixado:
// data on the list or on the user's word, code only on the list).
//
// A download is bounded: to the size the server lists for it (never above the
// bounds of its kind), and in time; a server that stalls is left (see
// kv::ServidorArquivos). Past a bound nothing is kept and the failure is told
// (or logged, for a silent download) naming the file.
#include <QElapsedTimer>
#include <QString>

#include <optional>

#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/gui/ui_KvTransfer.h"
#include "platform/KvTransferencia.h"
#include "platform/gui/KvForm.h"

class TTimer;

class TTransferir : public TForm, public Ui::TTransferir {
  Q_OBJECT
public:
  explicit TTransferir(QWidget* owner = nullptr);
  ~TTransferir() override;

  TTimer* TimerFechar;
  // The bounds of the next download: its size when the server lists none (a
  // listed size above it is refused) and its time in all. A file of the update
  // server's by default; the free routines give their kind's.
  kv::LimitesBaixa Limites;

  // Shows the window and connects to the server (hourglass meanwhile).
  void ConexaoProvedor(const QString& Host, const QString& Usuario, const QString& Senha);
  bool Conectado() const { return conectado_; }

  // Each returns whether the transfer was done; the window closes at the end.
  bool InternetEnviar(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo);
  bool InternetEnviarGeral(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo,
                           const QString& Host, const QString& Usuario, const QString& Senha);
  bool InternetReceber(const QString& Pasta, const QString& CaminhoRemoto, const QString& ArquivoLocal,
                       const QString& SemUso, const QString& Host, const QString& Usuario, const QString& Senha,
                       const QString& MostraErros, UsoBaixado Uso = UsoBaixado::Dados);
  // ConfereConhecido false: the file is data the caller checks itself (an
  // exchange package), kept without the question about unknown files.
  bool InternetReceberGeral(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo,
                            const QString& Host, const QString& Usuario, const QString& Senha,
                            bool ConfereConhecido = true);
  bool InternetRemover(const QString& SemUso, const QString& PastaRemota, const QString& Arquivo);
  bool InternetRemoverGeral(const QString& PastaRemota, const QString& Arquivo, const QString& Host,
                            const QString& Usuario, const QString& Senha);

  // The progress of the running transfer (bytes so far of the expected size);
  // false when it is to be cancelled.
  bool Trabalho(qint64 Bytes);
  qint64 TamanhoEsperado() const { return tamanho_; }
  // A line of the log list.
  void Registra(const QString& Linha);

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void CancelBtnClick(QObject* Sender);
  void TimerFecharTimer(QObject* Sender);

private:
  // Uso empty: the file is kept unchecked (data the caller checks itself).
  bool receber(const QString& Pasta, const QString& PastaRemota, const QString& Nome, const QString& ArquivoLocal,
               const QString& Rotulo, bool MostraErros, std::optional<UsoBaixado> Uso);
  bool enviar(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo, const QString& Rotulo);
  bool remover(const QString& PastaRemota, const QString& Arquivo, const QString& Rotulo);
  void conecta(const QString& Host, const QString& Usuario, const QString& Senha);
  void inicioTrabalho();
  void fimTrabalho();

  kv::ServidorArquivos servidor_;
  bool conectado_ = false;
  bool cancelar_ = false;
  qint64 tamanho_ = 0;
  double velocidade_ = 0;
  QElapsedTimer inicio_;
  QElapsedTimer ultimaPintura_;
  QString pastaAnterior_;
};

// ---- The free routines of the callers

// Sends Pasta + Arquivo to the update server's PastaRemota. True when it was sent.
bool EnviaFtp(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo, const QString& SemUso);
// Deletes Arquivo in the update server's PastaRemota. True when it was deleted.
bool RemoveFtp(const QString& SemUso, const QString& PastaRemota, const QString& Arquivo, const QString& SemUso2);
// The same on the cloud tab's server: false after a notice for each missing
// setting (host, folder, user, password), else whether it was sent.
bool EnviaFtpGeral(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo, const QString& Host,
                   const QString& Usuario, const QString& Senha);
// Fetches Arquivo of PastaRemota into Pasta: false after the notices of missing
// settings, else whether this fetch brought Pasta + Arquivo. With ConfereConhecido
// false the file is kept without being checked against the known files (data the
// caller checks itself, such as an exchange package).
bool RecebeFtpGeral(const QString& Pasta, const QString& PastaRemota, const QString& Arquivo, const QString& Host,
                    const QString& Usuario, const QString& Senha, bool ConfereConhecido = true);
bool RemoveFtpGeral(const QString& PastaRemota, const QString& Arquivo, const QString& Host, const QString& Usuario,
                    const QString& Senha);

// The notice that Arquivo is missing and cannot be fetched: no update server is set.
void AvisoArquivoSemServidor(const QString& Arquivo);
// The question whether the missing Arquivo is to be fetched from the update
// server now; true on "SIM".
bool PerguntaBaixaArquivoFaltante(const QString& Arquivo);
// A file the program needs and misses (Pasta + Arquivo), fetched from the update
// server's CaminhoRemoto ("/public/util/x.txt"). True at once when the file is
// there; otherwise, when Interativo is "S", asks first (unless PulaPergunta is
// "S"); with downloads off or without internet nothing is fetched. MostraJanela
// false keeps a silent download off screen. Uso says what releases the file
// (LiberaBaixado): a script or templates that are run keep it only when its hash
// is on the released list, and the user is told otherwise. True when the file is
// there at the end.
bool BaixaArquivoFaltante(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo,
                          const QString& PulaPergunta, const QString& Interativo, bool MostraJanela,
                          UsoBaixado Uso = UsoBaixado::Dados);
// Installs BaixaArquivoFaltante, silent, as the fetcher of the routines without
// widgets (BaixaArquivoDoServidor).
void InstalaBaixaArquivoDoServidor();
// Fetches the training video "/public/curso/wmv/" + curso + ".wmv" into the
// program folder's "\curso\wmv\"; one download at a time. True when the file is
// there at the end.
bool BaixaCurso(const QString& Curso);
// Whether the update server has the file (a positive value) or not (0); with
// MostraEspera the wait notice is shown meanwhile. A server that cannot be
// reached and a question that fails are each told to the user, and give 0.
int ExisteArquivoInternet(const QString& Caminho, bool MostraEspera);
