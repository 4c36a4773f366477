/*
 * Registers at start-up the functions through which lower layers open screens and print without
 * depending on the GUI. Each Define call stores a callback that creates its window only when
 * asked, so nothing is shown here.
 */
#include "pos/gui/CxCaixaImpTelas.h"

#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "platform/gui/KvTelaImpressaoQt.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpModelos.h"
#include "pos/gui/KvImpressora.h"
#include "reports/gui/FrmShowMemo.h"
#include "reports/gui/PreImp.h"
#include "reports/gui/PreImpNw.h"

void InstalaImpressaoRecibos() {
  kv::impressao::InstalaTelaImpressao();
  RegistraModelosCaixa();
  InstalaExecucaoFormulariosFortes();
  // The screen that asked for a page note is minimised while the note runs.
  DefineEstadoOrigem([](QObject* Origem, bool Minimiza) {
    // The cast gives null when Origem is null or not a widget, and nothing happens. The screen
    // comes back maximised, whatever its size was before.
    if (auto* w = qobject_cast<QWidget*>(Origem)) Minimiza ? w->showMinimized() : w->showMaximized();
  });
  DefineAberturaEscolhaImpressora([] {
    TFrmEscolherImpressora f;
    f.ShowModal();
  });
  DefineAberturaTextoViewer([](const QStringList* Memo, const QString& Arquivo, const QString& Alinhamento,
                               const QString& Titulo, const QString& TipoImpressora, const QString& Modelo,
                               const QString& NaoUsado, const QString& SoConfirma) {
    TShowMemoForm f;
    f.ExecutarShowMemo(Memo, Arquivo, Alinhamento, Titulo, TipoImpressora, Modelo, NaoUsado, SoConfirma);
  });
  DefineImpressaoTextoViewer([](showmemo::Caminho caminho, const QString& tipo, const QStringList& linhas) {
    // The viewer's route becomes a flag, true for the driver. On failure the user gets the reason
    // from FalhaImpressao and can print again.
    if (!ImprimeLinhasViewer(caminho == showmemo::Caminho::Driver, tipo, linhas))
      MostraMensagem(UsuarioLogado + QStringLiteral(", não foi possível imprimir o texto (") + FalhaImpressao() +
                         QStringLiteral("). Verifique a impressora e imprima de novo !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  });
  DefineVisualizacaoRelatorio(
      [](QObject* Formulario, TRLReport* Relatorio, std::shared_ptr<const kv::rel::Paginas> Paginas) {
        MostraPreImpressao(std::move(Paginas));
        // The origin form and report are handed over only if a PreImprime exists once
        // MostraPreImpressao has returned.
        if (PreImprime) PreImprime->FormOrigem(qobject_cast<QWidget*>(Formulario), Relatorio);
      });
}
