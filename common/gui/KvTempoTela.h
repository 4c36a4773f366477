#pragma once
// What the timer module (common/KvTimer.h) reaches on the screen: whether a
// transfer window is open and the system's player for a downloaded training
// video. And the training-video menu entry's work.
class TKvTempo;
class QString;

// Installs those services into the module.
void InstalaServicosTempoTela(TKvTempo& Tempo);

// Plays the training video of the course (program folder + "\curso\wmv\" +
// name + ".wmv") with the system's player. A file under 100 bytes is a failed
// download and is deleted first; a missing file is downloaded and played once
// the download ends (the module's TmDownload).
void AbreCursoAudioVisual(const QString& Curso);
