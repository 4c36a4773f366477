#pragma once
// The chooser of the program's certificate store (the certificate window's
// "3 - Certificado instalado" button): the store's certificates by holder,
// serial, issuer and expiry, and the import of a PFX file with its password.
// The store itself is fiscal/nfce/RepositorioCertificados.
#include <QString>

#include "fiscal/gui/ui_CertificadoRepositorio.h"
#include "platform/gui/KvForm.h"

class TCertificadoRepositorio : public TForm, public Ui::TCertificadoRepositorio {
  Q_OBJECT
public:
  explicit TCertificadoRepositorio(QWidget* Owner = nullptr);

  // The list read again; Serie selected when listed.
  void Lista(const QString& Serie = QString());
  void BtImportarClick(QObject* Sender);
  void BtEscolherClick(QObject* Sender);

  QString Escolhido;  // the chosen serial; empty when the window was left
};

// The serial of the certificate chosen in the store; empty when none was chosen.
QString EscolheCertificadoRepositorio();
