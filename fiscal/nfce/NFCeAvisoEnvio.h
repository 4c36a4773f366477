#pragma once
// Word that a send of NFC-e to the authority has ended (the contingency send of
// the NFC-e screen, of the management menu's batch or of one stored offline
// note): the windows that show the count of notes in contingency or pending,
// such as the till's notice, listen and read it again, whichever window ran the
// send. A signal of one program-wide notifier; it holds no state.
#include <QObject>
#include <QString>

namespace nfcetela {

class AvisoEnvioNFCe : public QObject {
  Q_OBJECT
public:
  // The program's notifier (created on first use, lives for the whole run).
  static AvisoEnvioNFCe& Instancia();
  // Tells the listeners that a send for the company has ended (empty: any).
  static void AvisaFimDoEnvio(const QString& Empresa);

Q_SIGNALS:
  void FimDoEnvio(const QString& Empresa);

private:
  AvisoEnvioNFCe() = default;
};

}  // namespace nfcetela
