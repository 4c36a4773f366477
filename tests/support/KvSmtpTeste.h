#pragma once
// An SMTP sink of a test's own on loopback (tests/support/sorvedouro_smtp.py):
// it takes every message sent to it, with any credentials, and keeps it for the
// test to read. It stops with the object.
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kvtest {

class SorvedouroSmtp {
public:
  SorvedouroSmtp();
  ~SorvedouroSmtp();

  struct Mensagem {
    QString Remetente, Destinatarios, Usuario;  // envelope and the user that authenticated
    QByteArray Conteudo;                        // the message as sent (headers and MIME body)
  };

  bool ativo() const { return porta_ > 0; }
  int porta() const { return porta_; }
  // The messages received so far, in order.
  QList<Mensagem> mensagens() const;

private:
  QTemporaryDir pasta_;
  QProcess processo_;
  int porta_ = 0;
};

}  // namespace kvtest
