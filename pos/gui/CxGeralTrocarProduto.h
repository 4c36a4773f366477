#pragma once
// " Trocar Produto" (TCxTrocarProduto): the goods a client gives back are
// entered, one after the other, as returned lines of the sale in progress; the
// till takes them off the sale's total. The rules are in
// pos/CxGeralTrocarProdutoRegras.h.
//
// The window works in the session of the till (or counter) that opens it: its
// user, company, rights, scale prefixes, connections and look.
#include <functional>

#include "app/core/SessaoCaixa.h"
#include "platform/gui/KvForm.h"
#include "pos/gui/ui_CxGeralTrocarProduto.h"

class TCxTrocarProduto : public TForm, public Ui::TCxTrocarProduto {
  Q_OBJECT
public:
  // The product list of the till for an extra condition: the code chosen, empty
  // when none (unset, F2 chooses nothing).
  using ListaProdutos = std::function<QString(const QString& Condicao)>;
  explicit TCxTrocarProduto(const SessaoCaixa& Sessao, ListaProdutos Lista = {}, QWidget* owner = nullptr);

  // Asks the right (or the release) and shows the window until Esc; false when
  // it was refused. ColunaPreco: the sale's price column, where the price
  // chooser starts.
  bool executar(const QString& Cliente, const QString& Vendedor, const QString& ColunaPreco);

  QString VendedorTroca, CodigoGradeTroca;
  Currency PrecoTroca = 0;

  // Enter in the code field: the product shown.
  void ProdutoEnter();
  // Enter in the other fields, and "Executar".
  void SigaClick(QObject* Sender);
  void CodigoTrocaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void KeyPress(QObject* Sender, QChar& Key);

private:
  void limpa();
  void mostraTotal();
  SessaoCaixa sessao_;
  ListaProdutos lista_;
  QString coluna_ = QStringLiteral("codigo");
  QString colunaPreco_;  // the sale's price column
  bool balanca_ = false;
};
