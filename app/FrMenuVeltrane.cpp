#include "app/FrMenuVeltrane.h"

#include "app/CadastroVendedor.h"

#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/Menu.h"
#include "finance/gui/CprArq.h"

TFrameMenuVeltrane::TFrameMenuVeltrane(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuVeltrane"));
  setVisible(false);
}

void TFrameMenuVeltrane::MontaMenu() {
  MontaFrameModulo(this, QStringLiteral("Financeiro"), BotoesMenuVeltrane());
}

void InstalaMenuVeltrane() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("Financeiro"), [](QWidget* Principal) {
    auto* f = new TFrameMenuVeltrane(Principal);
    f->MontaMenu();
    return f;
  });
  InstalaTabelasMenu(TabelasMenuVeltrane());
  // The kind buttons open the accounts screen on their kind.
  for (const char* botao : {"Pagar", "Pago", "Receber", "Recebido", "Perdido", "ComissaoPagar", "ComissaoPaga"}) {
    const QString item = TipoContaDoBotao(QLatin1String(botao));
    DefineAberturaMenu(QLatin1String(botao), [item] {
      const AmpulhetaMenu ampulheta;
      AbreContasFinanceiro(item);
    });
  }
  InstalaTelasFinanceiro();
  // An unknown employee of a commission is registered in the employees register.
  DefineAbreFuncionarioFinanceiro(
      [](const QString& Nome) { (new TCadastroVendedor())->EditarFuncionario(Nome, nullptr, QString()); });
}
