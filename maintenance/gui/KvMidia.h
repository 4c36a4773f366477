#pragma once
// The media backend the program's players use, chosen before the first player
// is made.
#include <QtGlobal>

// The distribution's Qt plays through FFmpeg, which it brings along, the AVI
// files included; its GStreamer backend needs plugin packages of its own and,
// without them, fails inside the player's construction. A backend the user
// chose (QT_MEDIA_BACKEND) stays.
inline void EscolheBackendMidia() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}
