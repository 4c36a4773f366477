#pragma once
// File transfer with a file server over FTP or HTTP (libcurl): listing a
// folder, the size of a file, download, upload and delete.
//
// The server's address is "host", "host:port" or a URL whose scheme chooses the
// protocol: "ftp://" (the default), "ftps://" (FTP over TLS from the start),
// "http://" or "https://". On plain FTP the client asks for TLS and goes on in
// the clear only when the server does not offer it; https and ftps verify the
// server's certificate. Remote paths are "/folder/file"; each segment is
// encoded, so a name cannot add commands or another host.
//
// A download is written to a temporary file beside its target and takes the
// target's name only once it is whole and accepted: a failed, cancelled or
// refused download leaves the target as it was.
//
// What a server sends is bounded: a transfer during which it sends nothing for
// segundosParado is stopped, and a download may be bounded in size and in time
// (LimitesBaixa); each stop is told in Portuguese, naming the file.
#include <QString>
#include <QStringList>
#include <functional>

namespace kv {

struct ServidorArquivos {
  QString endereco;
  QString usuario;
  QString senha;
  int tempoConexaoMs = 15000;  // connecting
  // A transfer (listing, size, download, upload) during which the server moves
  // no byte or answers no command for this many seconds is stopped: one that
  // accepts and then stalls cannot hold the program.
  int segundosParado = 30;
  // With a login, TLS only: an http:// address is refused and an FTP server must
  // switch to TLS (a server that does not offer it is refused), so the password
  // never travels in clear. The update server's settings set it.
  bool exigeTls = false;
  // Receives the lines of the conversation with the server (a password sent is
  // shown as "PASS ***"), when given.
  std::function<void(const QString& linha)> registro;
  // Whether a server address was given at all (empty: transfers are off).
  bool definido() const { return !endereco.trimmed().isEmpty(); }
  bool http() const;
};

// Called as bytes move (feitos of total; total 0 when unknown). Returning false
// cancels the transfer.
using ProgressoTransferencia = std::function<bool(qint64 feitos, qint64 total)>;

// Raised by the transfers; cancelada() when the progress callback stopped it.
class ETransferencia : public std::exception {
public:
  ETransferencia(QString mensagem, bool cancelada = false);
  const QString& mensagem() const { return mensagem_; }
  bool cancelada() const { return cancelada_; }
  const char* what() const noexcept override { return utf8_.constData(); }

private:
  QString mensagem_;
  QByteArray utf8_;
  bool cancelada_;
};

// The URL of a remote path on the server (user and password never go into it).
QString UrlTransferencia(const ServidorArquivos& servidor, const QString& caminho);

// Connects and logs in (FTP) or asks for the server's root (HTTP). Raises
// ETransferencia when the server cannot be reached or refuses the login.
void ConectaServidorArquivos(const ServidorArquivos& servidor);

// The lines of the folder's machine listing (FTP MLSD: "type=file;size=120; name").
// Raises ETransferencia; an HTTP server has no listing.
QStringList ListaPastaRemota(const ServidorArquivos& servidor, const QString& pasta);

// The size of a remote file; -1 when the server says it does not exist.
// Raises ETransferencia on any other failure.
qint64 TamanhoRemoto(const ServidorArquivos& servidor, const QString& caminho);

// The bounds of one download: past Bytes received (also when the server
// announces more) or past Segundos in all it is stopped; 0: no bound of its own.
struct LimitesBaixa {
  qint64 Bytes = 0;
  int Segundos = 0;
};

// Downloads the remote file into destino. Before the temporary file takes the
// target's name, aceita (when given) sees its path and may refuse it (false: the
// temporary file is deleted and the result is false). Raises ETransferencia,
// also past the limites (the temporary file deleted).
bool BaixaArquivoRemoto(const ServidorArquivos& servidor, const QString& caminho, const QString& destino,
                        const ProgressoTransferencia& progresso = {},
                        const std::function<bool(const QString& temporario)>& aceita = {},
                        const LimitesBaixa& limites = {});

// Sends the local file to the remote path (an FTP server; folders must exist).
void EnviaArquivoRemoto(const ServidorArquivos& servidor, const QString& origem, const QString& caminho,
                        const ProgressoTransferencia& progresso = {});

// Deletes the remote file (FTP).
void RemoveArquivoRemoto(const ServidorArquivos& servidor, const QString& caminho);

}  // namespace kv
