#pragma once
// The four prices of a purchase item's product (TEstoqueAlterarPreco,
// "Alterar preço de Estoque"): each panel shown by the shop's options and the
// user's rights; "Gravar" (Alt+G) writes the changed prices and closes, Esc
// closes without writing. The rules are in stock/EstAlterarPrecoRegras.h.
#include "platform/gui/KvForm.h"
#include "stock/EstAlterarPrecoRegras.h"
#include "stock/EstMovSessao.h"
#include "stock/gui/ui_EstAlterarPreco.h"

class TEstoqueAlterarPreco : public TForm, public Ui::TEstoqueAlterarPreco {
  Q_OBJECT
public:
  explicit TEstoqueAlterarPreco(const SessaoMovimento& Sessao, QWidget* owner = nullptr);
  // Opens the product of the company's code and shows the window modally.
  bool Executar(const QString& Empresa, const QString& Codigo);
  // Writes the changed prices and closes; false (told) when a price is no amount.
  bool BtSalvarClick();

private:
  SessaoMovimento sessao_;
  QList<precoestoque::PainelPreco> paineis_;
  ValoresLinha lido_;
};
