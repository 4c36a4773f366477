#pragma once
// The program's e-mail sender: one message through the SMTP server of the
// settings, with HTML and plain-text bodies and attachments. The server's
// certificate is always verified (implicit TLS or STARTTLS); values that go
// into headers lose their line breaks, so no header can be added through them.
#include <QObject>
#include <QString>
#include <QStringList>

class TInternetEnviarEmail {
public:
  explicit TInternetEnviarEmail(QObject* Owner = nullptr) {}

  // Seguranca: 0 none, 1 implicit TLS, 2 STARTTLS. TempoLimite in seconds. With
  // a user and a password the session authenticates. Afterwards EnvioFalhou
  // tells failure and StatusMsg holds the error ("ESmtp: " and its text); an error
  // is also logged under "Email erro".
  void Enviar(const QStringList& Anexos, const QStringList& Imagens, int TempoLimite, int Seguranca,
              const QString& Senha, const QString& Usuario, const QString& Assunto, const QStringList& Copias,
              const QString& Destinatario, const QString& ResponderPara, const QString& Remetente,
              const QString& NomeRemetente, const QString& Porta, const QString& Servidor, const QStringList& Html,
              const QStringList& Texto);

  bool EnvioFalhou = false;
  QString StatusMsg;
};

// Installs the sender as the NFC-e services' e-mail sender.
void InstalaEnviadorEmailNFCe();
