#include "common/KvTransferRegras.h"

#include <cmath>

#include "platform/KvSysUtils.h"

qint64 TamanhoNaListagem(const QStringList& Linhas, const QString& Nome) {
  qint64 tamanho = -1;
  for (const QString& linha : Linhas) {
    // The facts end at the first "; ", the name follows it as it is.
    const int fim = linha.indexOf(QLatin1String("; "));
    if (fim < 0 || linha.mid(fim + 2) != Nome) continue;
    qint64 t = 0;
    for (const QString& fato : linha.left(fim).split(u';', Qt::SkipEmptyParts))
      if (fato.startsWith(QLatin1String("size="), Qt::CaseInsensitive)) t = fato.mid(5).toLongLong();
    tamanho = t;  // the last match wins
  }
  return tamanho;
}

void SeparaCaminhoRemoto(const QString& Caminho, QString& Pasta, QString& Nome) {
  const int i = Caminho.lastIndexOf(u'/');
  Pasta = Caminho.left(i + 1);
  Nome = Caminho.mid(i + 1);
}

void SeparaCaminhoGeral(const QString& PastaRemota, const QString& Arquivo, QString& Pasta, QString& Nome) {
  const int i = PastaRemota.lastIndexOf(u'/');
  Pasta = i >= 0 ? PastaRemota.left(i) : PastaRemota;
  const int j = Arquivo.lastIndexOf(u'/');
  Nome = j >= 0 ? Arquivo.mid(j + 1) : Arquivo;
}

double VelocidadeMedia(qint64 Bytes, qint64 Milissegundos) {
  if (Milissegundos <= 0) return 0;
  return Bytes / 1024.0 / (Milissegundos / 1000.0);
}

QString TextoVelocidade(double KbPorSegundo) {
  return FormatFloat(QStringLiteral("0.00"), KbPorSegundo) + QStringLiteral(" kb/s");
}

qint64 SegundosRestantes(qint64 Total, qint64 Feitos, double KbPorSegundo) {
  if (KbPorSegundo <= 0 || Total <= Feitos) return 0;
  return static_cast<qint64>(std::llround((Total - Feitos) / 1024.0 / KbPorSegundo));
}

QStringList FaltasConfiguracaoFtp(const QString& Apelido, const QString& Host, const QString& Pasta,
                                  const QString& Usuario, const QString& Senha) {
  const QString inicio = Apelido + QStringLiteral(", defina primeiro na configuração ");
  QStringList faltas;
  if (Host.trimmed().isEmpty())
    faltas << inicio + QStringLiteral("de FTP na aba halvani qual o endereço na web para armazenar os arquivos !!!");
  if (Pasta.trimmed().isEmpty())
    faltas << inicio + QStringLiteral("de FTP na aba halvani qual a pasta na web para armazenar os arquivos !!!");
  if (Usuario.trimmed().isEmpty())
    faltas << inicio + QStringLiteral("de FTP na aba halvani qual o login na web para armazenar os arquivos !!!");
  if (Senha.trimmed().isEmpty())
    faltas << inicio + QStringLiteral("de FTP na aba halvani qual a senha na web para armazenar os arquivos !!!");
  return faltas;
}
