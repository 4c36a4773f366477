#include "app/FrMenuCobranca.h"

#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/Menu.h"
#include "finance/gui/Cobra.h"
#include "tables/gui/UntFuncoesTabelas.h"

TFrameMenuCobranca::TFrameMenuCobranca(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuCobranca"));
  setVisible(false);
}

void TFrameMenuCobranca::MontaMenu() { MontaFrameModulo(this, QStringLiteral("Cobrança"), BotoesMenuCobranca()); }

void InstalaMenuCobranca() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("Cobrança"), [](QWidget* Principal) {
    auto* f = new TFrameMenuCobranca(Principal);
    f->MontaMenu();
    return f;
  });
  // "Relação de clientes em débito" and the record opener's "Cobrança".
  DefineAberturaMenu(QStringLiteral("BtCobranca"), [] { AbreCobranca(); });
  DefineAberturaCobranca([](const QString& Recno) { AbreCobranca(Recno); });
  InstalaTabelasMenu({{"BtOcorrencia", "EditarTabOco", "", ""},
                      {"BtBordero", "EditarBordero", "", ""},
                      {"BtHistoricoCobranca", "EditarOcorreuHst", "", ""}});
}
