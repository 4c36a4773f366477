#pragma once
// The tax and cost composition of a purchase item (TEstoqueMovimentoImposto,
// "Custos de impostos"): the item's rates and what they cost per unit, the
// import expenses shared per unit, the total cost and the profit; a price
// tried ("Recalcular"), written ("Atualizar Preço"), and the item saved
// ("Gravar", "sair"); Esc leaves without saving. The rules are in
// stock/EstMovImpostoRegras.h.
#include <optional>

#include "platform/gui/KvForm.h"
#include "stock/EstMovImpostoRegras.h"
#include "stock/EstMovSessao.h"
#include "stock/gui/ui_EstMovImposto.h"

class TEstoqueMovimentoImposto : public TForm, public Ui::TEstoqueMovimentoImposto {
  Q_OBJECT
public:
  explicit TEstoqueMovimentoImposto(const SessaoMovimento& Sessao, QWidget* owner = nullptr);

  // Loads the item (header recno, the movement's goods total T) and shows the
  // window modally; false when the item does not exist.
  bool MostraImposto(const QString& RecnoItem, const QString& RecnoCabecalho, double Total);
  void BtGravarClick();
  void BtAtualizarClick();
  void BtRecalcularClick();
  const std::optional<impostomov::ComposicaoItem>& Documento() const { return doc_; }

private:
  void mostraFiguras();
  void taxaDigitada(const QString& Coluna, QLineEdit* Campo);
  std::optional<double> precoDigitado();
  SessaoMovimento sessao_;
  std::optional<impostomov::ComposicaoItem> doc_;
};
