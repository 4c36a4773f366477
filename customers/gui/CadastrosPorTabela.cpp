#include "customers/gui/CadastrosPorTabela.h"

#include <QString>

#include "app/core/FrmVariaveis.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/CadFornecedor.h"
#include "customers/gui/MktCliPot.h"
#include "platform/gui/KvForm.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace {

// One fresh register serves the call: an open one of the kind is closed first.
// A modal one is under the caller on the stack of windows and stays; one that
// refuses to close (pending changes kept) is brought up instead, and false is
// returned.
template <class Tela>
bool fechaAbertosPorTabela() {
  for (TForm* f : Screen->ListaForms()) {
    auto* t = qobject_cast<Tela*>(f);
    if (!t || t->Liberado() || !t->isVisible() || t->isModal()) continue;
    t->Close();
    if (!t->Liberado() && t->isVisible()) {
      t->BringToFront();
      return false;
    }
  }
  return true;
}

}  // namespace

void InstalaCadastrosPorTabela() {
  DefineAberturaRegistroTabela(QStringLiteral("fornec"), [](const QString& Chave) {
    if (fechaAbertosPorTabela<TCadastroFornecedor>())
      (new TCadastroFornecedor())->EditarFornecedor(EmpresaLocal, Chave, nullptr, QStringLiteral("M"));
  });
  DefineAberturaRegistroTabela(QStringLiteral("cliente"), [](const QString& Chave) {
    if (fechaAbertosPorTabela<TCadastroCliente>())
      (new TCadastroCliente())->EditarCliente(Chave, EmpresaLocal, QStringLiteral("M"), QString(), nullptr);
  });
  DefineAberturaRegistroTabela(QStringLiteral("clipot"), [](const QString& Chave) {
    if (fechaAbertosPorTabela<TClientePotencial>()) AbreClientePotencial(QStringLiteral("modal"), Chave);
  });
}
