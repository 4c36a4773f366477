#include "common/gui/KvTempoTela.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "common/KvTimer.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/UntFuncoesGenericasForm.h"

void InstalaServicosTempoTela(TKvTempo& Tempo) {
  Tempo.Servicos.TransferenciaAberta = [] {
    return FormularioAbertoNome(QStringLiteral("Transferir"), wsNormal, false);
  };
  Tempo.Servicos.MostraCurso = [](const QString& Arquivo, const QString&) { AbreNoSistema(Arquivo); };
}

void AbreCursoAudioVisual(const QString& Curso) {
  const QString arquivo = TKvTempo::ArquivoCurso(Curso);
  const QFileInfo info(arquivo);
  if (info.isFile() && info.size() < 100) QFile::remove(arquivo);
  if (QFileInfo(arquivo).isFile()) {
    AbreNoSistema(arquivo);
    return;
  }
  BaixaCurso(Curso);
  if (KvTempo) KvTempo->AguardaCurso(Curso);
}
