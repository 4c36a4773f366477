#include "app/FrMenuEstoque.h"

#include "app/FrMenuBotoesRegras.h"
#include "app/Menu.h"
#include "app/core/FrmVariaveis.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/gui/CTe.h"
#include "fiscal/gui/MDFe.h"
#include "stock/gui/EstContagem.h"
#include "tables/gui/Tabelas.h"

TFrameMenuEstoque::TFrameMenuEstoque(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuEstoque"));
  setVisible(false);
}

void TFrameMenuEstoque::MontaMenu() {
  PreparaBotoesMenu(this, BotoesMenuEstoque(), LadoBotaoEstoque, QStringLiteral("80"), {},
                    TemaMenuEstoque(SistemaEmExecucao(), ChaveModulo));
  adjustSize();
  move(LarguraMenu + 30, 80);
  setVisible(true);
}

namespace {

// The hourglass while a screen opens, put back however the opening ends.
struct Ampulheta {
  Ampulheta() { Screen->SetCursor(crHourGlass); }
  ~Ampulheta() { Screen->SetCursor(crDefault); }
};

}  // namespace

void InstalaMenuEstoque() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("Estoque"), [](QWidget* Principal) {
    auto* f = new TFrameMenuEstoque(Principal);
    f->MontaMenu();
    return f;
  });
  for (const TabelaMenu& t : TabelasMenuEstoque())
    DefineAberturaMenu(t.Botao, [t] {
      const Ampulheta ampulheta;
      if (!t.Aberta.isEmpty() && FormularioAbertoTitulo(t.Aberta, wsNormal, false, QString())) return;
      (new TTabelasAdmin())->Editar(t.Abridor);
    });
  DefineAberturaMenu(QStringLiteral("btnMDFe"), [] { AbreFormMDFe(); });
  DefineAberturaMenu(QStringLiteral("btnCTe"), [] { AbreFormCTe(); });
  DefineAberturaMenu(QStringLiteral("Contagem"), [] {
    TFrmContagemEstoque contagem;
    contagem.MostraContagem(false, QStringLiteral("M"));
  });
}
