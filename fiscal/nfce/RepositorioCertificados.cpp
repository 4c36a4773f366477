/*
 * Keeps each A1 certificate as a pair of files named by its serial, the PFX and its protected
 * password, and hands the pair back by that serial. An import opens the PFX with the given
 * password before it writes anything. The list and the certificate facade both read through
 * LeDoRepositorio, so one routine decides what counts as a stored certificate. Passwords are
 * protected and recovered with the same key file, so the stored pairs depend on that key staying
 * as it was.
 */
#include "fiscal/nfce/RepositorioCertificados.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <mutex>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "platform/KvArquivos.h"
#include "platform/KvCertificado.h"

namespace certificado {

namespace {

constexpr QFileDevice::Permissions SoODonoRepositorio = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A serial is hexadecimal: it names a file and never leaves the folder.
bool serieValidaRepositorio(const QString& serie) {
  // Only upper-case digits match, so callers upper-case the serial first: "0a1f" becomes "0A1F"
  // and passes, while an empty serial or one with a dot or a slash fails.
  static const QRegularExpression hexa(QStringLiteral("^[0-9A-F]{1,64}$"));
  return hexa.match(serie).hasMatch();
}

bool gravaReservadoRepositorio(const QString& caminho, const QByteArray& dados, QString* erro) {
  QString motivo;
  if (!GravaArquivoInteiro(caminho, dados, &motivo, true)) {
    if (erro) *erro = QStringLiteral("não foi possível gravar ") + caminho + QStringLiteral(": ") + motivo;
    return false;
  }
  return true;
}

}  // namespace

QString PastaRepositorio() { return CaminhoPrograma(QStringLiteral("\\certificados")); }

bool LeDoRepositorio(const QString& Serie, QByteArray* Pfx, QString* Senha) {
  const QString serie = Serie.trimmed().toUpper();
  if (!serieValidaRepositorio(serie)) return false;
  const QDir pasta(PastaRepositorio());
  QFile pfx(pasta.filePath(serie + QStringLiteral(".pfx"))), senha(pasta.filePath(serie + QStringLiteral(".senha")));
  if (!pfx.open(QIODevice::ReadOnly) || !senha.open(QIODevice::ReadOnly)) return false;
  bool ok = false;
  // The flag ok, not the text, tells whether the password was recovered, so an empty result is not
  // by itself taken for a failure.
  const QString clara =
      DesprotegeTexto(QString::fromUtf8(senha.readAll()).trimmed(), ArquivoChaveCredenciais(), &ok);
  if (!ok) return false;
  // A file of the folder grown beyond any certificate is no certificate.
  if (pfx.size() > kv::KvCertificado::TamanhoMaximoPfx) return false;
  // The outputs are written only after the last check, so a false answer leaves the caller's
  // values as they were; either pointer may be null.
  if (Pfx) *Pfx = pfx.read(kv::KvCertificado::TamanhoMaximoPfx);
  if (Senha) *Senha = clara;
  return true;
}

QList<CertificadoGuardado> ListaRepositorio() {
  QList<CertificadoGuardado> l;
  const QDir pasta(PastaRepositorio());
  for (const QString& nome : pasta.entryList({QStringLiteral("*.pfx")}, QDir::Files, QDir::Name)) {
    QByteArray pfx;
    QString senha;
    // Dropping the four characters of ".pfx" gives the serial: "0A1F.pfx" is read as "0A1F". A
    // file whose name is no serial, or that has no password beside it, is passed over.
    if (!LeDoRepositorio(nome.chopped(4), &pfx, &senha)) continue;
    try {
      const kv::KvCertificado c = kv::KvCertificado::dePfx(pfx, senha);
      l << CertificadoGuardado{c.numeroSerie(), c.razaoSocial(), c.nomeEmissor(), c.validoAte().date()};
    } catch (const std::exception&) {
      // A file that no longer opens is left out of the list.
    }
  }
  std::sort(l.begin(), l.end(), [](const CertificadoGuardado& a, const CertificadoGuardado& b) {
    return a.Titular.localeAwareCompare(b.Titular) < 0;
  });
  return l;
}

bool ImportaParaRepositorio(const QString& Arquivo, const QString& Senha, QString* Serie, QString* Erro) {
  QByteArray pfx;
  QString serie;
  try {
    pfx = kv::KvCertificado::leArquivoPfx(CaminhoSistema(Arquivo));
    // Reading the serial needs the PFX open, so a wrong password ends here with the store
    // untouched.
    serie = kv::KvCertificado::dePfx(pfx, Senha).numeroSerie().toUpper();
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return false;
  }
  if (!serieValidaRepositorio(serie)) {
    if (Erro) *Erro = QStringLiteral("Número de série do certificado inválido: ") + serie;
    return false;
  }
  const QString pasta = PastaRepositorio();
  // The owner's execute permission is what lets a folder be entered on Unix; without it the files
  // inside could not be opened.
  if (!QDir().mkpath(pasta) ||
      !QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
    if (Erro) *Erro = QStringLiteral("não foi possível preparar a pasta ") + pasta;
    return false;
  }
  QString protegida;
  try {
    protegida = ProtegeTexto(Senha, ArquivoChaveCredenciais());
  } catch (const std::exception& e) {
    if (Erro) *Erro = QString::fromUtf8(e.what());
    return false;
  }
  const QDir d(pasta);
  // The password goes first: the list looks for PFX files, so a first import that stops between
  // the two writes shows no certificate lacking its password.
  if (!gravaReservadoRepositorio(d.filePath(serie + QStringLiteral(".senha")), protegida.toUtf8(), Erro) ||
      !gravaReservadoRepositorio(d.filePath(serie + QStringLiteral(".pfx")), pfx, Erro))
    return false;
  if (Serie) *Serie = serie;
  return true;
}

void InstalaRepositorio() {
  // Once: the re-send thread loads certificates too.
  static std::once_flag feito;
  std::call_once(feito, [] { kv::defineRepositorio(LeDoRepositorio); });
}

}  // namespace certificado
