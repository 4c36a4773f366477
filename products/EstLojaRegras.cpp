#include "products/EstLojaRegras.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "platform/KvArquivos.h"

namespace {

QString arquivoDoPrograma(const QString& Chave, const char* Extensao) {
  return Chave.toLower() + QLatin1String(Extensao);
}

}  // namespace

bool ProgramaExterno::Existe() const {
  return !Programa.isEmpty() && QFileInfo(Programa).isFile();
}

ProgramaExterno ProgramaExternoDe(const QStringList& Linhas, const QString& Chave) {
  ProgramaExterno p;
  p.Programa = CaminhoPrograma(u'\\' + arquivoDoPrograma(Chave, ".exe"));
  const QString servidor = Chave.toUpper() + QStringLiteral("SERVIDOR=");
  for (const QString& l : Linhas) {
    const QString linha = l.trimmed();
    if (linha.startsWith(servidor, Qt::CaseInsensitive)) p.Servidor = linha.mid(servidor.size()).trimmed();
  }
  return p;
}

ProgramaExterno ProgramaExternoConfigurado(const QString& Chave) {
  QStringList linhas;
  QFile f(CaminhoPrograma(QStringLiteral("\\kelvor.ini")));
  if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&f);
    while (!in.atEnd()) linhas << in.readLine();
  }
  return ProgramaExternoDe(linhas, Chave);
}

QString PreparaProgramaExterno(const QString& Apelido, const QString& Chave, const LimitesPacotePrograma& Limites) {
  return PreparaProgramaDoServidor(Apelido, arquivoDoPrograma(Chave, ".exe"), arquivoDoPrograma(Chave, ".zip"), Limites);
}

QStringList ArgumentosLojaKelvor(const QString& RecnoEmpresa, const QString& Servidor) {
  return {QString(), QString(), QString(), RecnoEmpresa, QStringLiteral("0"), QString(), Servidor};
}
