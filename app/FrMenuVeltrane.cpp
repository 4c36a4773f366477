#include "app/FrMenuVeltrane.h"

#include "app/CadastroVendedor.h"

#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/Menu.h"
#include "finance/gui/CprArq.h"
#include "app/ImpressaoExtrato.h"
#include "reports/gui/ListagemClientes.h"
#include "finance/gui/CprDoc.h"
#include "finance/gui/CprExtrato.h"
#include "finance/gui/CprSaldo.h"

#include <QPointer>
#include <memory>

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
  // The balances and the transfer: one form each, brought forward when open.
  DefineAberturaMenu(QStringLiteral("SaldoConta"), [aberta = std::make_shared<QPointer<TFrmCprSaldo>>()] {
    if (*aberta) return (*aberta)->activateWindow();
    *aberta = new TFrmCprSaldo();
    (*aberta)->DadosEntradaSaldo();
  });
  DefineAberturaMenu(QStringLiteral("Doc"), [aberta = std::make_shared<QPointer<TFrmCprDoc>>()] {
    if (*aberta) return (*aberta)->activateWindow();
    *aberta = new TFrmCprDoc();
    (*aberta)->Doc();
  });
  DefineAberturaMenu(QStringLiteral("Extrato"), [aberta = std::make_shared<QPointer<TExtratoBancario>>()] {
    if (*aberta) return (*aberta)->activateWindow();
    *aberta = new TExtratoBancario();
    (*aberta)->GeraExtrato();
  });
  InstalaImpressaoExtrato();
  InstalaListagemClientes();
  // An unknown employee of a commission is registered in the employees register.
  DefineAbreFuncionarioFinanceiro(
      [](const QString& Nome) { (new TCadastroVendedor())->EditarFuncionario(Nome, nullptr, QString()); });
}
