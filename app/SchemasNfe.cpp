#include "app/SchemasNfe.h"

#include <QDir>
#include <QFile>

#include "platform/KvArquivos.h"

// The resources of a static library are registered by hand before the first read.
static void registraSchemasNfe() { Q_INIT_RESOURCE(schemasnfe); }

QString PastaSchemasNfe() { return CaminhoPrograma(QStringLiteral("\\Schemas\\ve400")); }

bool InstalaSchemasDoPrograma(QString* Erro) {
  static const bool registrados = (registraSchemasNfe(), true);
  (void)registrados;
  return CopiaSchemasNfe(QStringLiteral(":/kelvor/schemas/nfe"), Erro);
}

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
    // A copy of the program's own package is no read-only file of the folder.
    QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  return true;
}
