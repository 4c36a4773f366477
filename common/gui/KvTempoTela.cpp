/*
 * Connects the timer module to the screen and opens training videos. Playing goes through one
 * function, which prefers the installed course player and otherwise gives the file to the system.
 */
#include "common/gui/KvTempoTela.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "common/KvTimer.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/UntFuncoesGenericasForm.h"

namespace {
AberturaCurso& aberturaCursoTempo() {
  static AberturaCurso a;
  return a;
}
void mostraCursoTempo(const QString& Arquivo, const QString& Curso) {
  // The choice is made at each play, so a player installed later is still used.
  if (aberturaCursoTempo()) aberturaCursoTempo()(Curso);
  else AbreNoSistema(Arquivo);
}
}  // namespace

void DefineAberturaCurso(AberturaCurso Abertura) { aberturaCursoTempo() = std::move(Abertura); }

void InstalaServicosTempoTela(TKvTempo& Tempo) {
  Tempo.Servicos.TransferenciaAberta = [] {
    return FormularioAbertoNome(QStringLiteral("Transferir"), wsNormal, false);
  };
  Tempo.Servicos.MostraCurso = mostraCursoTempo;
}

void AbreCursoAudioVisual(const QString& Curso) {
  const QString arquivo = TKvTempo::ArquivoCurso(Curso);
  const QFileInfo info(arquivo);
  // A file of 99 bytes is deleted, one of 100 is kept.
  if (info.isFile() && info.size() < 100) QFile::remove(arquivo);
  // A fresh QFileInfo is needed, since info may still hold the cached state from before the
  // removal.
  if (QFileInfo(arquivo).isFile()) {
    mostraCursoTempo(arquivo, Curso);
    return;
  }
  BaixaCurso(Curso);
  if (KvTempo) KvTempo->AguardaCurso(Curso);
}
