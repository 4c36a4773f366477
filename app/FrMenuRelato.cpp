#include "app/FrMenuRelato.h"

#include <QApplication>
#include <QFileInfo>

#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/Menu.h"
#include "app/core/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/UntFuncoesGenericas_Pacotes.h"
#include "common/gui/KvTransfer.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "finance/gui/CprDre.h"
#include "platform/KvArquivos.h"
#include "platform/KvProcessos.h"
#include "platform/gui/KvImageGen.h"

TFrameMenuRelato::TFrameMenuRelato(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuRelato"));
  setVisible(false);
}

void TFrameMenuRelato::MontaMenu() {
  const QStringList ferramentas = {QStringLiteral("BtSpedPisCofins"), QStringLiteral("GraficoNovo"),
                                   QStringLiteral("Relatorio"), QStringLiteral("BtSped"), QStringLiteral("Sintegra")};
  MontaFrameModulo(this, QStringLiteral("Relatórios"), BotoesMenuRelato(ModuloNuvem(ModuloEmExecucao())), ferramentas);
  // "Gráficos" has no action.
  GraficoNovo->setEnabled(false);
  const bool nuvem = !ChaveHalvani.isEmpty();
  const QStringList programas = {QStringLiteral("Relatorio"), QStringLiteral("BtSped"), QStringLiteral("Sintegra"),
                                 QStringLiteral("BtSpedPisCofins")};
  for (const QString& nome : programas) {
    auto* botao = findChild<TImageGen*>(nome);
    kv::Eventos(botao)->OnClick = [nome, nuvem, botao](QObject*) {
      if (!botao->isEnabled()) return;
      const FerramentaRelato f = FerramentaDoBotao(nome, nuvem, ApelidoLogado);
      const QString programa = CaminhoPrograma(u'\\' + f.Programa);
      if (!QFileInfo::exists(programa)) {
        // Fetched from the update server, after the user's yes: the program
        // itself, or in cloud mode its package, unpacked in the program folder.
        if (!DownloadsLigados()) return AvisoArquivoSemServidor(f.Arquivo);
        if (!PerguntaBaixaArquivoFaltante(f.Arquivo)) return;
        if (const QString falta = PreparaProgramaDoServidor(ApelidoLogado, f.Programa, f.Arquivo); !falta.isEmpty()) {
          MostraMensagem(falta, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
          return;
        }
      }
      if (nuvem)
        if (TForm* p = FormPrincipal()) p->SetWindowState(wsMinimized);
      const AmpulhetaMenu ampulheta;
      kv::IniciaProcesso(programa, f.Argumentos, CaminhoPrograma(QString()));
    };
  }
}

void InstalaMenuRelato() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("Relatórios"), [](QWidget* Principal) {
    auto* f = new TFrameMenuRelato(Principal);
    f->MontaMenu();
    return f;
  });
  // The income statement: one window, brought forward when open, opened maximised.
  DefineAberturaMenu(QStringLiteral("BtDre"), [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("FormDre") && w->isVisible()) {
        // Brought up maximised even when the user had made it smaller.
        w->showMaximized();
        return w->activateWindow();
      }
    const AmpulhetaMenu ampulheta;
    auto* f = new TFormDre();
    f->SetWindowState(wsMaximized);
    f->Show();
  });
}
