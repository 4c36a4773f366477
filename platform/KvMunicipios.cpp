/*
 * Each search first makes sure the table in memory matches the cache file, then runs through all
 * of it, so several rows may come back and no match gives an empty list.
 */
#include "platform/KvMunicipios.h"

#include "platform/KvFiscalUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString chaveNome(const QString& nome) { return kvfiscal::RemoverAcentos(nome).simplified().toUpper(); }
}  // namespace

void TKvIBGE::carregar() {
  const QFileInfo info(CacheArquivo);
  if (!info.exists())
    throw EKvException(QStringLiteral("Tabela de municípios não encontrada: %1 !!!").arg(CacheArquivo));
  // The check for the file comes first, so a cache file that has gone raises an error even with
  // its table in memory.
  if (arquivoLido_ == info.absoluteFilePath() && modificadoEm_ == info.lastModified()) return;
  QFile f(CacheArquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EKvException(
        QStringLiteral("Não foi possível ler a tabela de municípios %1: %2 !!!").arg(CacheArquivo, f.errorString()));
  static const QRegularExpression separador(QStringLiteral("[;|\\t]"));
  QList<TKvMunicipio> lidos;
  for (const QByteArray& linha : f.readAll().split('\n')) {
    const QStringList campos = QString::fromUtf8(linha).trimmed().split(separador);
    // Fields past the third are ignored: "12; Abc ;sp" gives code 12, "Abc" and "SP".
    if (campos.size() < 3) continue;
    bool ok = false;
    const int codigo = campos.at(0).trimmed().toInt(&ok);
    if (!ok) continue;  // header or malformed line
    lidos.append({codigo, campos.at(1).trimmed(), campos.at(2).trimmed().toUpper()});
  }
  // Replaced only after the reading, so a file that cannot be opened leaves the former table as it
  // was.
  municipios_ = lidos;
  arquivoLido_ = info.absoluteFilePath();
  modificadoEm_ = info.lastModified();
}

QList<TKvMunicipio> TKvIBGE::BuscarPorCodigo(int codigo) {
  carregar();
  QList<TKvMunicipio> r;
  for (const auto& m : municipios_)
    if (m.Codigo == codigo) r.append(m);
  return r;
}

QList<TKvMunicipio> TKvIBGE::BuscarPorNome(const QString& nome, const QString& uf) {
  carregar();
  const QString chave = chaveNome(nome);
  // Put in capitals like the stored states; an empty state does not stand for all of them.
  const QString estado = uf.trimmed().toUpper();
  QList<TKvMunicipio> r;
  for (const auto& m : municipios_)
    if (m.UF == estado && chaveNome(m.Nome) == chave) r.append(m);
  return r;
}
