/*
 * Lets the user pick one of up to six sale prices of a stock item by typing its digit. Executar
 * loads the prices, has PreparaPrecoVenda settle the price or build the options, and blocks in the
 * modal window; the key handler turns the key into a price from the same opcoes_ and dolar_ and
 * closes it.
 */
#include "pos/gui/EstEscolherPreco.h"

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvTimer.h"
#include "stock/UntFuncoesEstoque.h"

TEstoqueEscolherPreco::TEstoqueEscolherPreco(QWidget* owner) : TForm(owner, QStringLiteral("EstoqueEscolherPreco")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  BtSaida->ModalResult = mrCancel;
  BtSaida->SetCancel(true);
  kv::Eventos(EdEscolha)->OnKeyPress = [this](QObject* s, QChar& k) { EdEscolhaKeyPress(s, k); };
  BtSaida->OnClick = [this](QObject* s) { BtSaidaClick(s); };
  FormCreate(this);
}

void TEstoqueEscolherPreco::FormCreate(QObject*) { AjustaResolucao(this); }

std::optional<double> TEstoqueEscolherPreco::Executar(const QString& Recno, const QString&, const QString&) {
  escolhido_.reset();
  PrecosProduto precos;
  const SessaoPrograma sessao = SessaoDoPrograma();
  LePrecosProduto(sessao.Rede, Recno, precos);
  // A day rate of zero or less counts as 1: 0 gives 1, while 5.2 stays 5.2.
  dolar_ = DolarDia > 0 ? DolarDia : 1;
  std::optional<double> direto;
  opcoes_ = PreparaPrecoVenda(sessao, precos, ColunaPrecoCliente, dolar_, &direto);
  if (direto) return escolhido_ = direto;
  QLabel* rotulos[] = {LbPreco1, LbPreco2, LbPreco3, LbPreco4, LbPreco5, LbPreco6};
  int visiveis = 0;
  const OpcaoPrecoVenda* unica = nullptr;
  // Labels are matched to options by position, so opcoes_ must hold no more than six.
  for (int i = 0; i < opcoes_.size(); ++i) {
    rotulos[i]->setText(opcoes_.at(i).Texto);
    rotulos[i]->setVisible(opcoes_.at(i).Visivel);
    if (opcoes_.at(i).Visivel) {
      ++visiveis;
      unica = &opcoes_.at(i);
    }
  }
  // With a single visible option its price is set before the window opens, so leaving without a
  // key still returns it.
  if (visiveis == 1) escolhido_ = PrecoDoDigito(opcoes_, unica->Digito, dolar_);
  else if (visiveis > 1) EdEscolha->setFocus();
  ShowModal();
  return escolhido_;
}

void TEstoqueEscolherPreco::EdEscolhaKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  // A key that matches no option leaves escolhido_ as it was, and the window closes all the same.
  if (const std::optional<double> preco = PrecoDoDigito(opcoes_, QString(Key), dolar_)) escolhido_ = preco;
  Key = QChar();
  SetModalResult(mrOk);
}

void TEstoqueEscolherPreco::BtSaidaClick(QObject*) {}
