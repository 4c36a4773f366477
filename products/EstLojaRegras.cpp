#include "products/EstLojaRegras.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/UntFuncoesGenericas_Pacotes.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvTransferencia.h"

namespace {

QString arquivoDoPrograma(const QString& Chave, const char* Extensao) {
  return Chave.toLower() + QLatin1String(Extensao);
}

// Fetches the package Pacote of the update series from the update server into
// the program folder. False when downloads are off, the server cannot be
// reached, the package is bigger or slower than the limits, or it is not
// released; the target is then left as it was.
bool baixaPacoteLoja(const QString& Pacote, const LimitesPacotePrograma& Limites) {
  if (!DownloadsLigados() || !TentaConexaoInternet(true)) return false;
  const QString destino = CaminhoPrograma(u'\\' + Pacote);
  const QString remoto = QStringLiteral("/public/versao") + VersaoAtualizacao + u'/' + Pacote;
  QElapsedTimer relogio;
  relogio.start();
  qint64 pintado = 0;
  MostraAlerta(QStringLiteral("Baixando ") + Pacote);
  bool baixou = false;
  try {
    baixou = kv::BaixaArquivoRemoto(
        ServidorAtualizacao().Servidor, remoto, destino,
        [&](qint64 Feitos, qint64 Total) {
          if (Feitos > Limites.Bytes || Total > Limites.Bytes) {
            GravaLog(QStringLiteral("Download"), QStringLiteral("Pacote [") + Pacote +
                                                     QStringLiteral("] maior que o limite de %1 bytes").arg(Limites.Bytes));
            return false;
          }
          if (relogio.elapsed() > qint64(Limites.Segundos) * 1000) {
            GravaLog(QStringLiteral("Download"), QStringLiteral("Pacote [") + Pacote +
                                                     QStringLiteral("] além do limite de %1 segundos").arg(Limites.Segundos));
            return false;
          }
          // The screen keeps painting the notice; what the user types waits.
          if (relogio.elapsed() - pintado >= 100) {
            pintado = relogio.elapsed();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
          }
          return true;
        },
        [&](const QString& Temporario) { return LiberaArquivoBaixado(Temporario, Pacote); });
  } catch (const kv::ETransferencia& e) {
    GravaLog(QStringLiteral("Download"), QStringLiteral("Pacote [") + Pacote + QStringLiteral("] ") + e.mensagem());
  }
  MostraAlerta(QString());
  return baixou && QFileInfo(destino).isFile();
}

QString mensagemLoja(const QString& Apelido, const QString& Texto) {
  return Apelido + Texto + QStringLiteral(" entre em contato com a Kelvor ou tente mais tarde !!!");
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
  const QString programa = arquivoDoPrograma(Chave, ".exe"), pacote = arquivoDoPrograma(Chave, ".zip");
  const QString caminho = CaminhoPrograma(u'\\' + programa);
  if (QFileInfo(caminho).isFile()) return {};
  // A package left from an earlier try is never unpacked: only one fetched now.
  ApagaArquivo(CaminhoPrograma(u'\\' + pacote));
  if (!baixaPacoteLoja(pacote, Limites))
    return mensagemLoja(Apelido, QStringLiteral(", não foi possível fazer download do software (") + programa + u')');
  const QString pasta = kv::pastaPrograma() + u'/';
  if (!DescomprimeArquivo(pasta, pacote, kv::pastaPrograma()))
    return mensagemLoja(Apelido, QStringLiteral(", não foi possível descompactar o arquivo (") + pacote + u')');
  if (!QFileInfo(caminho).isFile()) return SemProgramaExterno(Apelido, programa);
  // Unpacked from a package the update server released: it may be started.
  QFile(caminho).setPermissions(QFile(caminho).permissions() | QFile::ExeOwner | QFile::ExeUser);
  return {};
}

QString SemProgramaExterno(const QString& Apelido, const QString& Arquivo) {
  return mensagemLoja(Apelido, QStringLiteral(", não foi encontrado o software (") + Arquivo + u')');
}

QStringList ArgumentosLojaKelvor(const QString& RecnoEmpresa, const QString& Servidor) {
  return {QString(), QString(), QString(), RecnoEmpresa, QStringLiteral("0"), QString(), Servidor};
}
