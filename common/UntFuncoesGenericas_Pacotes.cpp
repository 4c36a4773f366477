#include "common/UntFuncoesGenericas_Pacotes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "common/KvTimer.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/KvTransferencia.h"
#include "platform/KvZip.h"

namespace {
// Switches a timer off for as long as it lives, then gives it its former state.
class PausaTimer {
public:
  explicit PausaTimer(TTimer* t) : t_(t), ligado_(t && t->Enabled()) {
    if (t_) t_->SetEnabled(false);
  }
  ~PausaTimer() {
    if (t_) t_->SetEnabled(ligado_);
  }

private:
  TTimer* t_;
  bool ligado_;
};
}  // namespace

bool DescomprimeArquivo(const QString& Pasta, const QString& Zip, const QString& Destino) {
  PausaTimer quastro(KvTempo ? KvTempo->TimerQuastro : nullptr);
  PausaTimer relogio(KvTempo ? KvTempo->TmRelogio : nullptr);
  MostraAlerta(QStringLiteral("Descomprimindo ") + Zip);
  bool ok = false;
  QString erro;
  try {
    kv::ExtraiZip(CaminhoSistema(Pasta + Zip), CaminhoSistema(Destino));
    ok = true;
  } catch (const EKvErro& e) {
    erro = e.mensagem();
  }
  MostraAlerta(QString());
  if (!ok)
    MostraMensagem(erro + QStringLiteral(" !!!"), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  return ok;
}

namespace {

// Fetches Arquivo of the update series from the update server into the program
// folder. False when downloads are off, the server cannot be reached, the file
// is bigger or slower than the limits, or it is not released; the target is
// then left as it was. A file that came whole but whose hash the released list
// does not name leaves its SHA-256 in Recusado. A failed internet probe asks the
// user Apelido.
bool baixaDoServidorPrograma(const QString& Apelido, const QString& Arquivo, const LimitesPacotePrograma& Limites,
                             QString& Recusado) {
  if (!DownloadsLigados() || !TentaConexaoInternet(Apelido, true)) return false;
  const QString destino = CaminhoPrograma(u'\\' + Arquivo);
  const QString remoto = QStringLiteral("/public/versao") + VersaoAtualizacao + u'/' + Arquivo;
  QElapsedTimer relogio;
  relogio.start();
  qint64 pintado = 0;
  MostraAlerta(QStringLiteral("Baixando ") + Arquivo);
  bool baixou = false;
  try {
    baixou = kv::BaixaArquivoRemoto(
        ServidorAtualizacao().Servidor, remoto, destino,
        [&](qint64 Feitos, qint64 Total) {
          if (Feitos > Limites.Bytes || Total > Limites.Bytes) {
            GravaLog(QStringLiteral("Download"), QStringLiteral("Pacote [") + Arquivo +
                                                     QStringLiteral("] maior que o limite de %1 bytes").arg(Limites.Bytes));
            return false;
          }
          if (relogio.elapsed() > qint64(Limites.Segundos) * 1000) {
            GravaLog(QStringLiteral("Download"), QStringLiteral("Pacote [") + Arquivo +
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
        [&](const QString& Temporario) {
          // Code to be run: only what the released list names, nobody asked.
          QString hash;
          if (LiberaProgramaBaixado(Temporario, Arquivo, &hash)) return true;
          Recusado = hash;
          return false;
        });
  } catch (const kv::ETransferencia& e) {
    GravaLog(QStringLiteral("Download"), QStringLiteral("Pacote [") + Arquivo + QStringLiteral("] ") + e.mensagem());
  }
  MostraAlerta(QString());
  return baixou && QFileInfo(destino).isFile();
}

QString mensagemPrograma(const QString& Apelido, const QString& Texto) {
  return Apelido + Texto + QStringLiteral(" entre em contato com a Kelvor ou tente mais tarde !!!");
}

}  // namespace

QString PreparaProgramaDoServidor(const QString& Apelido, const QString& Programa, const QString& Arquivo,
                                  const LimitesPacotePrograma& Limites) {
  const QString caminho = CaminhoPrograma(u'\\' + Programa);
  if (QFileInfo(caminho).isFile()) return {};
  const bool pacote = Arquivo.compare(Programa, Qt::CaseInsensitive) != 0;
  // A package left from an earlier try is never unpacked: only one fetched now.
  if (pacote) ApagaArquivo(CaminhoPrograma(u'\\' + Arquivo));
  QString recusado;
  if (!baixaDoServidorPrograma(Apelido, Arquivo, Limites, recusado)) {
    if (!recusado.isEmpty())
      return TextoArquivoNaoLiberado(Apelido, Arquivo, recusado,
                                     QStringLiteral("o software (") + Programa + QStringLiteral(") não será executado"));
    return mensagemPrograma(Apelido, QStringLiteral(", não foi possível fazer download do software (") + Programa + u')');
  }
  if (pacote) {
    const QString pasta = kv::pastaPrograma() + u'/';
    const bool descomprimiu = DescomprimeArquivo(pasta, Arquivo, kv::pastaPrograma());
    ApagaArquivo(CaminhoPrograma(u'\\' + Arquivo));
    if (!descomprimiu)
      return mensagemPrograma(Apelido, QStringLiteral(", não foi possível descompactar o arquivo (") + Arquivo + u')');
  }
  if (!QFileInfo(caminho).isFile()) return SemProgramaExterno(Apelido, Programa);
  // Fetched from the update server and released: it may be started.
  QFile(caminho).setPermissions(QFile(caminho).permissions() | QFile::ExeOwner | QFile::ExeUser);
  return {};
}

QString SemProgramaExterno(const QString& Apelido, const QString& Arquivo) {
  return mensagemPrograma(Apelido, QStringLiteral(", não foi encontrado o software (") + Arquivo + u')');
}

void FazBackup() {
  const QString resposta = MostraMensagem(
      QStringLiteral(
          "A Kelvor Recomenda que seja feito Backup também fora do micro em Disquete ou CD, preferencialmente em CD por ser uma midia mas segura, porém se sua base de dados ainda pode ser comportada em um unico disquete, crie um disquete para cada dia da semana, se você usa o Sistema em rede o Backup tem que ser feito pelo Servidor de Dados !!!, Gostaria de fazer backup para fora do computador Agora ?"),
      QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0);
  if (resposta != QLatin1String("SIM") || !KvTempo || !KvTempo->Servicos.BackupGenerico) return;
  const bool zip = KvTempo->Servicos.LeConfiguracao && KvTempo->Servicos.LeConfiguracao().BackupZip;
  KvTempo->Servicos.BackupGenerico(zip, 1, kv::pastaPrograma());
}
