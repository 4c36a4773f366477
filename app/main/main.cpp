// The program body: the application, the windows behind the services of the lower
// layers, and the start-up of app/Partida.h up to the message loop.
#include <QApplication>

#include "app/Partida.h"
#include "db/ManutencaoInicial.h"
#include "fiscal/nfce/NFCeLinhaComando.h"
#include "platform/KvRelatorioFonte.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvEstilo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Frente de Caixa"));
  // Qt's own dialogs and buttons in Portuguese, as every screen of the program.
  kv::InstalaTraducoesQt();
  // The layouts' and screens' fixed-pitch fonts drawn with an installed monospaced face.
  kv::rel::SubstituiFontesPassoFixo();
  // The platform's widget style, its line edits' frames drawn once and copied.
  kv::InstalaEstiloDoPrograma();
  // A first parameter other than "N" forces the start-up maintenance.
  if (argc > 1) PrimeiroParametroPrograma = QString::fromLocal8Bit(argv[1]);
  // The NFC-e screen reads the rest of the line when another program hands it a sale.
  nfcetela::ParametrosLinhaComando = QApplication::arguments();
  InstalaTelasDoPrograma();
  return ExecutaKelvor();
}
