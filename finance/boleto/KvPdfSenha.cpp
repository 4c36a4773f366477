#include "finance/boleto/KvPdfSenha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

namespace kvboleto {

namespace {

bool falhaProtecaoPdf(const QString& Arquivo, const QString& Motivo, QString* Erro) {
  QFile::remove(Arquivo);
  if (Erro) *Erro = Motivo;
  return false;
}

}  // namespace

bool ProtegePdfComSenha(const QString& Arquivo, const QString& Senha, QString* Erro) {
  if (Senha.contains(u'\n') || Senha.contains(u'\r') || Senha.contains(QChar(0)))
    return falhaProtecaoPdf(Arquivo, QStringLiteral("a senha do PDF não pode ter quebras de linha"), Erro);
  if (!QFileInfo(Arquivo).isFile())
    return falhaProtecaoPdf(Arquivo, QStringLiteral("o arquivo PDF não foi gravado"), Erro);
  // qpdf reads its arguments from a file of one argument a line, so that the
  // password never shows in the process list. The file is private to this user
  // (QTemporaryFile creates it with owner-only rights) and removed when qpdf ends.
  QTemporaryFile argumentos(QDir::tempPath() + QStringLiteral("/kvpdfXXXXXX.arg"));
  if (!argumentos.open())
    return falhaProtecaoPdf(Arquivo, QStringLiteral("não foi possível criar um arquivo temporário"), Erro);
  const QStringList linhas{QFileInfo(Arquivo).absoluteFilePath(), QStringLiteral("--replace-input"),
                           QStringLiteral("--encrypt"), Senha, Senha, QStringLiteral("256"), QStringLiteral("--")};
  const QByteArray conteudo = linhas.join(u'\n').toUtf8() + '\n';
  if (argumentos.write(conteudo) != conteudo.size() || !argumentos.flush())
    return falhaProtecaoPdf(Arquivo, QStringLiteral("não foi possível criar um arquivo temporário"), Erro);
  QProcess qpdf;
  qpdf.setProcessChannelMode(QProcess::SeparateChannels);
  qpdf.start(QStringLiteral("qpdf"), {QLatin1Char('@') + argumentos.fileName()});
  const bool terminou = qpdf.waitForStarted(10000) && qpdf.waitForFinished(120000);
  if (!terminou) qpdf.kill();
  argumentos.remove();
  // Exit code 3 is a warning only: the file was written.
  if (!terminou || qpdf.exitStatus() != QProcess::NormalExit || (qpdf.exitCode() != 0 && qpdf.exitCode() != 3)) {
    QString motivo = QString::fromUtf8(qpdf.readAllStandardError()).trimmed();
    if (!Senha.isEmpty()) motivo.replace(Senha, QStringLiteral("***"));
    if (!terminou) motivo = QStringLiteral("o programa qpdf não pôde ser executado");
    return falhaProtecaoPdf(Arquivo, QStringLiteral("não foi possível proteger o PDF com senha (%1)").arg(motivo), Erro);
  }
  // qpdf keeps the unprotected original beside the file when it only warned.
  QFile::remove(QFileInfo(Arquivo).absoluteFilePath() + QStringLiteral(".~qpdf-orig"));
  return true;
}

}  // namespace kvboleto
