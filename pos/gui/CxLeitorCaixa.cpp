/*
 * Replaces the till's serial reader with one that feeds the entry field, which must outlive it
 * because the reading callback keeps its pointer.
 */
#include "pos/gui/CxLeitorCaixa.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "platform/KvLeitorSerial.h"

bool AbreLeitorCaixa(const EstadoCaixa& Estado, QLineEdit* Entrada, std::unique_ptr<TLeitorSerial>& Leitor) {
  // The old reader goes first, so that its port is free when the same one is opened below.
  Leitor.reset();
  if (Estado.ModeloLeitor.isEmpty() || Estado.PortaLeitor.isEmpty()) return true;
  // One reader owns the port: the model "Symbol LS7708" hands the reading as it
  // came, the others their digits only.
  const bool comoVeio = Estado.ModeloLeitor == u"Symbol LS7708";
  Leitor = std::make_unique<TLeitorSerial>(
      Estado.PortaLeitor, Estado.VelocidadeLeitor,
      [Entrada, comoVeio](const QString& Leitura) {
        Entrada->setText(comoVeio ? Leitura : SoNumeros(Leitura));
        // Posted, not sent: the Enter is handled from the event loop after this callback has
        // returned, when the text is already in place. Qt deletes the event.
        QCoreApplication::postEvent(
            Entrada, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
      },
      [](const QString& Erro) {
        GravaLog(QStringLiteral("Leitor Serial"), Erro);
        MostraMensagem(ApelidoLogado + QStringLiteral(", o leitor serial parou de responder e foi desligado."),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      });
  if (!Leitor->Abre()) {
    Leitor.reset();
    MostraMensagem(ApelidoLogado + QStringLiteral(", Um outro programa já está usando a porta, ou a mesma não existe"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  return true;
}
