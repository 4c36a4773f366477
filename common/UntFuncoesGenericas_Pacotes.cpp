#include "common/UntFuncoesGenericas_Pacotes.h"

#include "common/KvTimer.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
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

void FazBackup() {
  const QString resposta = MostraMensagem(
      QStringLiteral(
          "A Kelvor Recomenda que seja feito Backup também fora do micro em Disquete ou CD, preferencialmente em CD por ser uma midia mas segura, porém se sua base de dados ainda pode ser comportada em um unico disquete, crie um disquete para cada dia da semana, se você usa o Sistema em rede o Backup tem que ser feito pelo Servidor de Dados !!!, Gostaria de fazer backup para fora do computador Agora ?"),
      QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0);
  if (resposta != QLatin1String("SIM") || !KvTempo || !KvTempo->Servicos.BackupGenerico) return;
  const bool zip = KvTempo->Servicos.LeConfiguracao && KvTempo->Servicos.LeConfiguracao().BackupZip;
  KvTempo->Servicos.BackupGenerico(zip, 1, kv::pastaPrograma());
}
