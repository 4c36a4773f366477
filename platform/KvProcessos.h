#pragma once
// Starting other programs and looking at the running ones. A program is always
// started with its argument list, never through a shell, so no value given to
// it can become a command.
#include <QString>
#include <QStringList>

namespace kv {

// Starts the program with its arguments (in the folder given, or the current
// one), without waiting for it. False when it could not be started.
bool IniciaProcesso(const QString& programa, const QStringList& argumentos = {}, const QString& pasta = {});

// True when a running process has that program: compared without regard to case
// with its file name (without folder) or with its full path.
bool ProcessoAtivo(const QString& programa);

}  // namespace kv
