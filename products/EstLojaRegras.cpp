#include "products/EstLojaRegras.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "platform/KvArquivos.h"

bool ProgramaExterno::Existe() const {
  return !Programa.isEmpty() && QFileInfo(Programa).isFile();
}

ProgramaExterno ProgramaExternoDe(const QStringList& Linhas, const QString& Chave) {
  ProgramaExterno p;
  const QString programa = Chave.toUpper() + u'=', servidor = Chave.toUpper() + QStringLiteral("SERVIDOR=");
  for (const QString& l : Linhas) {
    const QString linha = l.trimmed();
    if (linha.startsWith(programa, Qt::CaseInsensitive)) p.Programa = linha.mid(programa.size()).trimmed();
    else if (linha.startsWith(servidor, Qt::CaseInsensitive)) p.Servidor = linha.mid(servidor.size()).trimmed();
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

QString SemProgramaExterno(const QString& Apelido, const QString& Arquivo) {
  return Apelido + QStringLiteral(", não foi encontrado o software (") + Arquivo +
         QStringLiteral(") entre em contato com a Kelvor ou tente mais tarde !!!");
}

QStringList ArgumentosLojaKelvor(const QString& RecnoEmpresa, const QString& Servidor) {
  return {QString(), QString(), QString(), RecnoEmpresa, QStringLiteral("0"), QString(), Servidor};
}
