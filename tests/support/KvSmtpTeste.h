#pragma once
// An SMTP sink of a test's own on loopback (tests/support/sorvedouro_smtp.py):
// it takes every message sent to it, with any credentials, and keeps it for the
// test to read, with the commands of each session. It can speak TLS (implicit or
// through STARTTLS), refuse authentication, refuse EHLO or stay silent. It stops
// with the object.
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kvtest {

struct OpcoesSmtp {
  QString Certificado, Chave;  // PEM files of the server's certificate (TLS)
  bool Starttls = false;       // offers STARTTLS
  bool Implicito = false;      // TLS from the first byte
  int RecusaAuth = 0;          // answers 535 to that many authentications
  bool Mudo = false;           // never answers
  bool SemEhlo = false;        // refuses EHLO
};

class SorvedouroSmtp {
public:
  explicit SorvedouroSmtp(const OpcoesSmtp& Opcoes = {});
  ~SorvedouroSmtp();

  struct Mensagem {
    QString Remetente, Destinatarios, Usuario;  // envelope and the user that authenticated
    bool Tls = false;                           // the message travelled under TLS
    QByteArray Conteudo;                        // the message as sent (headers and MIME body)
  };

  bool ativo() const { return porta_ > 0; }
  int porta() const { return porta_; }
  QString pasta() const { return pasta_.path(); }
  // The messages received so far, in order.
  QList<Mensagem> mensagens() const;
  // The commands of each session, in order of arrival, once every session begun
  // has ended (waiting up to kvtest::esperaMs()):
  // "EHLO STARTTLS EHLO AUTH:PLAIN MAIL RCPT DATA QUIT".
  QStringList sessoes() const;

private:
  QTemporaryDir pasta_;
  QProcess processo_;
  int porta_ = 0;
};

}  // namespace kvtest
