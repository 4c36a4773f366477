#include "platform/KvArquivos.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

QString UnidadePrograma;
QString PastaPrograma;

namespace {

QString junta(const QString& pasta, const QString& nome) {
  return pasta.endsWith(u'/') ? QString(pasta + nome) : QString(pasta + u'/' + nome);
}

// The entry of the folder named like segmento: the exact name when it exists,
// else the first one equal without regard to case, else segmento itself.
QString entradaDaPasta(const QString& pasta, const QString& segmento) {
  if (QFileInfo::exists(junta(pasta, segmento))) return segmento;
  const QStringList nomes =
      QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& n : nomes)
    if (n.compare(segmento, Qt::CaseInsensitive) == 0) return n;
  return segmento;
}

// Resolves the segments of caminho one by one below base (an absolute folder, or
// empty for a path relative to the current folder). With limitado, ".." never
// climbs above base.
QString resolveSegmentos(const QString& base, const QString& caminho, bool limitado) {
  QString texto = caminho;
  texto.replace(u'\\', u'/');
  const bool barraFinal = texto.endsWith(u'/');
  QStringList feitos;
  for (const QString& p : texto.split(u'/', Qt::SkipEmptyParts)) {
    if (p == QLatin1String(".")) continue;
    if (p == QLatin1String("..")) {
      if (!feitos.isEmpty() && feitos.last() != QLatin1String("..")) feitos.removeLast();
      else if (!limitado && base.isEmpty()) feitos << p;
      continue;
    }
    const QString raiz = base.isEmpty() ? QStringLiteral(".") : base;
    const QString pasta = feitos.isEmpty() ? raiz : junta(raiz, feitos.join(u'/'));
    feitos << entradaDaPasta(pasta, p);
  }
  QString r = base.isEmpty() ? feitos.join(u'/') : (feitos.isEmpty() ? base : junta(base, feitos.join(u'/')));
  if (barraFinal && !r.endsWith(u'/')) r += u'/';
  return r;
}

}  // namespace

namespace kv {

QString pastaPrograma() {
  QString p = UnidadePrograma + PastaPrograma;
  p.replace(u'\\', u'/');
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  return p;
}

}  // namespace kv

QString CaminhoPrograma(const QString& relativo) {
  const QString base = kv::pastaPrograma();
  return resolveSegmentos(base.isEmpty() ? QDir::currentPath() : base, relativo, true);
}

QString CaminhoSistema(const QString& caminho) {
  QString texto = caminho;
  texto.replace(u'\\', u'/');
  if (texto.startsWith(u'/')) return resolveSegmentos(QStringLiteral("/"), texto, false);
  return resolveSegmentos(QString(), texto, false);
}

bool GravaArquivoInteiro(const QString& Caminho, const QByteArray& Dados, QString* Erro, bool Privado) {
  QSaveFile f(Caminho);
  // Unbuffered: each write reaches the system at once, so a short write is seen
  // here (a buffered one may lose its tail without an error).
  if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (Privado) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(Dados) == Dados.size() && f.commit()) return true;
    if (Erro) *Erro = f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("gravação incompleta");
    f.cancelWriting();
    return false;
  }
  if (Erro) *Erro = f.errorString();
  return false;
}

QString FalhaAoGravarArquivo(const QString& Caminho, const QByteArray& Dados, bool Privado) {
  QString motivo;
  if (GravaArquivoInteiro(Caminho, Dados, &motivo, Privado)) return QString();
  return QStringLiteral("não foi possível gravar o arquivo ") + Caminho + QStringLiteral(": ") + motivo;
}
