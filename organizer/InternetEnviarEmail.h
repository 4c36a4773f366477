#pragma once
// The program's e-mail sender: one message through an SMTP server, with a plain
// and an HTML body, pictures inline and files attached.
//
// The message is multipart/mixed: a multipart/related part holds the
// multipart/alternative of the plain and HTML bodies and the pictures (the n-th
// with "Content-ID: <IMAGEn>", which the HTML names "cid:IMAGEn"); the attached
// files follow. The bodies and the headers' texts are written in Windows-1252; a
// character outside it is replaced (in the HTML by its numeric reference), never
// failing the send. With an empty HTML body the message is plain text.
//
// The dialogue: EHLO (HELO when the server refuses EHLO); with TLS mode 2 the
// server must offer STARTTLS, else the send fails (it never goes on in clear);
// with a user and a password AUTH follows (the server's choice of mechanism; a
// 535 is tried once more with LOGIN, a second 535 fails); then MAIL FROM, one
// RCPT TO per address of To and Cc (split at "," and ";"), DATA and QUIT. The
// server's certificate is verified (TLS 1.2 or later) against the system's CA
// store, or the bundle named, and its host name; a shop server with its own
// certificate is accepted when its SHA-256 is the exception set for that host.
//
// The exchange runs on a thread of its own while Enviar waits in a local event
// loop, so the program's windows keep working; CancelarEnvio set meanwhile (from
// a handler) or the time limit passing (61 whole seconds for 60) aborts it, and
// Enviar still waits, the windows working, until the exchange has stopped: from
// then on nothing more of the message leaves (no end of message is sent), so a
// send told as failed never goes later. One that the server had taken whole
// before the abort took hold is told as sent.
// Credentials never reach a trace, a status or the log.
//
// A refused request ends the send with StatusMsg "Request=" + the request's
// number (0 connect, 1 HELO, 2 MAIL FROM, 4 RCPT TO, 5 DATA, 6 QUIT, 10 EHLO,
// 11 AUTH, 12 STARTTLS) + " Erro=" + the server's answer. A server that cannot
// be reached or named, a refused certificate or TLS handshake and an attachment
// that cannot be read are logged ("Email erro") and open one organizer ticket
// "EMAIL REJEITADO" per To text that has none yet.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/SessaoPrograma.h"

class QObject;

class TInternetEnviarEmail {
public:
  // The rejection tickets are looked for and opened in the session given: on its
  // shared database, numbered as its company and workstation.
  explicit TInternetEnviarEmail(const SessaoPrograma& Sessao, QObject* Owner = nullptr);
  ~TInternetEnviarEmail();
  TInternetEnviarEmail(const TInternetEnviarEmail&) = delete;
  TInternetEnviarEmail& operator=(const TInternetEnviarEmail&) = delete;

  // Sends one message and returns when it has ended. Seguranca: 0 none, 1
  // implicit TLS, 2 STARTTLS; TempoLimite in seconds. Referencia1 and 2 are named
  // in the rejection ticket. A second call while one waits is refused (it changes
  // nothing).
  void Enviar(const QStringList& Anexos, const QStringList& Imagens, const QStringList& Texto, const QStringList& Html,
              const QString& Referencia1, const QString& Referencia2, const QString& Servidor, const QString& Porta,
              const QString& NomeRemetente, const QString& Remetente, const QString& ResponderPara, const QString& Para,
              const QString& Copia, const QString& Assunto, const QString& Usuario, const QString& Senha,
              int Seguranca, int TempoLimite);

  bool EnvioFalhou() const { return falhou_; }
  bool EnvioCompleto() const { return completo_; }
  bool CancelarEnvio() const { return cancelar_; }
  void SetCancelarEnvio(bool Cancelar) { cancelar_ = Cancelar; }
  // Total length of the trace lines ("> " + line) of the commands sent.
  qint64 BytesEnviados() const { return bytes_; }
  const QString& StatusMsg() const { return status_; }

  // PEM bundle of the trusted CAs; empty: the system's store.
  QString ArquivoCA;
  // The certificate accepted for one host by its SHA-256 (hex, ":" optional).
  QString ExcecaoServidor, ExcecaoSha256;
  // Runs while Enviar waits, about every 50 ms (a test cancels from it).
  std::function<void()> AoEsperar;

private:
  void falhaExcecao(const QString& Classe, const QString& Texto, const QString& Para, const QString& Referencia1,
                    const QString& Referencia2);
  SessaoPrograma sessao_;
  bool falhou_ = false;
  bool completo_ = false;
  bool cancelar_ = false;
  bool enviando_ = false;
  qint64 bytes_ = 0;
  QString status_;
};

// The SHA-256 of a certificate as the exception is written: hex pairs in upper
// case; the text given with or without ":" and blanks compares the same.
QString NormalizaSha256(const QString& Texto);

// The files the open composer lists as attachments: the composer installs it
// while it is open; the sender adds them to every message sent meanwhile.
using AnexosCompositor = std::function<QStringList()>;
void DefineAnexosCompositor(AnexosCompositor Anexos);

// Options of the program's sender.
struct OpcoesEnviadorEmail {
  QString ArquivoCA;  // empty: the system's CA store
};
// Installs the sender and the HTML e-mail (common/UntFuncoesGenericas_Email.h).
void InstalaEnviadorEmail(const OpcoesEnviadorEmail& Opcoes = {});

namespace kv::teste {
// Runs on the sending thread before each read of a picture or an attached file
// (a slow disk); none when empty.
void defineLeituraArquivoEmail(std::function<void()> Antes);
}  // namespace kv::teste
