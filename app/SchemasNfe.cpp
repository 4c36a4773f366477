#include "app/SchemasNfe.h"

#include <QDir>
#include <QFile>

#include "platform/KvArquivos.h"

QString PastaSchemasNfe() { return CaminhoPrograma(QStringLiteral("\\Schemas\\ve400")); }

bool CopiaSchemasNfe(const QString& Origem, QString* Erro) {
  const auto falha = [Erro](const QString& texto) {
    if (Erro) *Erro = texto;
    return false;
  };
  const QStringList arquivos = QDir(Origem).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name);
  if (arquivos.isEmpty()) return falha(QStringLiteral("Nenhum schema encontrado em ") + Origem);
  const QString destino = PastaSchemasNfe();
  if (!QDir().mkpath(destino)) return falha(QStringLiteral("Não foi possível criar a pasta ") + destino);
  for (const QString& nome : arquivos) {
    const QString alvo = destino + u'/' + nome;
    // Written beside and renamed, so a reader never sees half a schema.
    const QString temporario = alvo + QStringLiteral(".novo");
    QFile::remove(temporario);
    if (!QFile::copy(Origem + u'/' + nome, temporario) || (QFile::exists(alvo) && !QFile::remove(alvo)) ||
        !QFile::rename(temporario, alvo)) {
      QFile::remove(temporario);
      return falha(QStringLiteral("Não foi possível copiar o schema ") + nome + QStringLiteral(" para ") + destino);
    }
  }
  return true;
}
