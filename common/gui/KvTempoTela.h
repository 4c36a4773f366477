#pragma once
// What the timer module (common/KvTimer.h) reaches on the screen: whether a
// transfer window is open and the system's player for a downloaded training
// video. And the training-video menu entry's work.
#include <functional>

class TKvTempo;
class QString;

// The course player that plays a training video by its course name (the
// maintenance's course window installs it); without one the system's player.
using AberturaCurso = std::function<void(const QString& Curso)>;
void DefineAberturaCurso(AberturaCurso Abertura);

// Installs those services into the module.
void InstalaServicosTempoTela(TKvTempo& Tempo);

// Plays the training video of the course (program folder + "\curso\wmv\" +
// name + ".wmv") in the course player. A file under 100 bytes is a failed
// download and is deleted first; a missing file is downloaded and played once
// the download ends (the module's TmDownload).
void AbreCursoAudioVisual(const QString& Curso);
