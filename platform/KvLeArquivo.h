#pragma once
// Reading a whole file that came from outside (a bank return, a count file, a
// list to import): only up to a ceiling, so that a huge file (or one picked by
// mistake) is refused before it fills the memory.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

namespace kv {

// The ceiling of a text file from outside: a bank return of a quarter of a
// million lines of 240 positions.
constexpr qint64 kLimiteArquivoTexto = qint64(64) << 20;

// All of Origem from its start when it holds at most Limite bytes; never more
// than Limite + 1 bytes are read, so a file still growing is caught as well.
// Empty above the ceiling, with the size seen in *Tamanho (also when read).
std::optional<QByteArray> LeAteOLimite(QIODevice& Origem, qint64 Limite, qint64* Tamanho = nullptr);

// "o arquivo [Arquivo] tem 70,5 MB, acima do limite de 64 MB" (the size rounded up).
QString TextoAcimaDoLimite(const QString& Arquivo, qint64 Tamanho, qint64 Limite);

}  // namespace kv
