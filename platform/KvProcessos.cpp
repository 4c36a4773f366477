/*
 * Starts programs detached from this one and finds running ones by walking the process folders of
 * /proc.
 */
#include "platform/KvProcessos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace kv {

bool IniciaProcesso(const QString& programa, const QStringList& argumentos, const QString& pasta) {
  if (programa.trimmed().isEmpty()) return false;
  return QProcess::startDetached(programa, argumentos, pasta);
}

bool ProcessoAtivo(const QString& programa) {
  const QString procurado = programa.trimmed();
  if (procurado.isEmpty()) return false;
  const QDir proc(QStringLiteral("/proc"));
  for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numero = false;
    pid.toLongLong(&numero);
    // Only the folders named by a number are processes.
    if (!numero) continue;
    const QString base = proc.absoluteFilePath(pid);
    // The program file (readable for our own user's processes) and, for the
    // others, the name the kernel keeps (cut at 15 characters).
    QString caminho = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
    // Linux adds this mark of 10 characters when the program file was removed or replaced while
    // running; uncut, neither the name nor the path would match.
    if (caminho.endsWith(QLatin1String(" (deleted)"))) caminho.chop(10);
    QString nome = QFileInfo(caminho).fileName();
    // The link could not be read: only the kernel's name is left to compare, and its final line
    // end is trimmed off.
    if (caminho.isEmpty()) {
      QFile comm(base + QStringLiteral("/comm"));
      if (comm.open(QIODevice::ReadOnly)) nome = QString::fromLocal8Bit(comm.readAll()).trimmed();
    }
    if (!nome.isEmpty() && nome.compare(procurado, Qt::CaseInsensitive) == 0) return true;
    if (!caminho.isEmpty() && caminho.compare(procurado, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace kv
