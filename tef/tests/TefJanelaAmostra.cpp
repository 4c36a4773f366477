// Shows the TEF window in one of its states, for a look on a real display:
//   tef_janela_amostra log|mensagem|destaque
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "app/core/FrmVariaveis.h"
#include "platform/KvArquivos.h"
#include "tef/gui/FrmTefNaoFiscal.h"

// Sets the window's controls by hand, with no TEF component or gateway behind them. The log lines
// and status panels are filled in for every state; an argument other than mensagem or destaque,
// even a misspelt one, shows just those.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Set before the window is created, so that code looking up the program's folder from here on
  // gets a scratch one.
  PastaPrograma = QDir::tempPath() + QStringLiteral("/tef_amostra");
  QDir().mkpath(PastaPrograma);
  const QString estado = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("log");
  auto* j = new TTefNaoFiscal;
  for (const char* l : {"Inicializando: Todos", "TEF_DIAL IniciarRequisicao: ATV", "TEF Executado",
                        "Enviando Solicitação 100.00", "Enviando: CRT ID: 31245", "Saldo Restante: 50.50"})
    j->Registra(QString::fromUtf8(l));
  j->sTEFDial->setVisible(true);
  j->ckTEFDIAL->setVisible(true);
  j->ckTEFDIAL->setChecked(true);
  j->sTEFDial->setStyleSheet(QStringLiteral("border-radius: 7px; background: lime;"));
  j->sAuttar->setVisible(true);
  j->ckAuttar->setVisible(true);
  j->StatusPainel0->setText(QStringLiteral("TEF_DIAL"));
  j->StatusPainel1->setText(QStringLiteral("reqAguardandoResposta"));
  j->StatusPainel2->setText(QStringLiteral("Aguardando: TEF_DIAL/resp/intpos.001 3"));
  j->bCancelarResp->setVisible(true);
  if (estado == QLatin1String("mensagem")) {
    j->lMensagemOperador->setText(QStringLiteral("TRANSACAO APROVADA"));
    j->lMensagemCliente->setText(QStringLiteral("RETIRE O CARTAO"));
    j->pMensagem->setVisible(true);
  } else if (estado == QLatin1String("destaque")) {
    j->lMensagemOperador->setText(QStringLiteral("Destaque a 1ª Via 2"));
    // This prompt has no customer text, so the customer's panel is hidden before the message panel
    // is shown.
    j->pMensagemCliente->setVisible(false);
    j->pMensagem->setVisible(true);
  }
  j->Show();
  // Ends the event loop after 20 seconds, so an unattended run still exits.
  QTimer::singleShot(20000, &app, &QApplication::quit);
  return app.exec();
}
