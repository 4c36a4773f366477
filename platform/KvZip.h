#pragma once
// Zip archives (libzip): adding files and unpacking an archive into a folder.
//
// An archive comes from outside (a download, a backup someone hands over): its
// entry names are checked before anything is written. A name that is absolute
// (starting with "/" or "\", or with a drive such as "C:"), or that holds a ".."
// segment, would write outside the target folder; such an archive is refused
// whole, nothing of it extracted.
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

namespace kv {

// Whether an entry name stays inside the folder it is unpacked into.
bool NomeEntradaZipSeguro(const QString& nome);

// Adds the files to the archive (created when missing), each under its own file
// name without folders; an entry of the same name is replaced. Raises EKvErro
// naming the archive or the file that failed.
void AdicionaAoZip(const QString& zip, const QStringList& arquivos);

// The entry names of the archive, in order. Raises EKvErro when it cannot be read.
QStringList EntradasZip(const QString& zip);

// How much an archive may unpack to: in all, and per member the times its packed
// size (only above a megabyte: a small file may pack to almost nothing). Real
// files pack a few times, a sparse table's rows a few hundred at most; a bomb
// packs about a thousand, the most deflate gives.
struct LimitesZip {
  qint64 Total = qint64(2) << 30;
  qint64 RazaoMembro = 500;
};

// Unpacks every entry into the folder (created when missing), overwriting files
// of the same name; folders of the entries are created. Returns the files
// written. Raises EKvErro when the archive cannot be read, holds an unsafe name,
// would unpack beyond the limits (naming the member; nothing is written then) or
// a file cannot be written.
QStringList ExtraiZip(const QString& zip, const QString& pasta, const LimitesZip& Limites = {});

// Opens the one member of an archive that must hold exactly that member and
// nothing else, for reading as it is unpacked (nothing is written to disk). A
// damaged member fails its read, and so does one that unpacks beyond the limits.
// Raises EKvErro when the archive cannot be read, holds anything other than that
// member alone (an unsafe name included) or declares a size beyond the limits.
std::unique_ptr<QIODevice> AbreMembroUnicoZip(const QString& zip, const QString& membro,
                                               const LimitesZip& Limites = {});

}  // namespace kv
