#include "stock/gui/EstAlterarPreco.h"

#include <cmath>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvCor.h"
#include "platform/KvCurrency.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvOciosoTela.h"

TEstoqueAlterarPreco::TEstoqueAlterarPreco(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueAlterarPreco")), sessao_(Sessao) {
  setupUi(this);
  BtSalvar->OnClick = [this](QObject*) { BtSalvarClick(); };
  BtSaida->OnClick = [this](QObject*) { Close(); };
  KeyPreview = true;
  OnKeyPress = [](QObject*, QChar& k) { kv::VirgulaDoTecladoNumerico(k); };
  OnKeyDown = [this](QObject*, int& Tecla, TShiftState Shift) {
    if ((Tecla == 'G' || Tecla == 'g') && Shift == TShiftState(ssAlt)) {
      Tecla = 0;
      BtSalvarClick();
    }
  };
  AjustaResolucao(this);
  adjustSize();  // the window takes the size of its panel
  // Keys and mouse moves in the window keep the idle timer from running out.
  kv::ReiniciaOciosoNaTela(this);
}

bool TEstoqueAlterarPreco::Executar(const QString& Empresa, const QString& Codigo) {
  lido_ = precoestoque::LePrecos(sessao_, Empresa, Codigo);
  paineis_ = precoestoque::PaineisPreco(sessao_);
  for (const precoestoque::PainelPreco& p : paineis_) {
    if (QWidget* w = findChild<QWidget*>(p.Painel)) w->setVisible(p.Visivel);
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("Lb") + p.Painel)) l->setText(p.Legenda);
    if (QLineEdit* e = findChild<QLineEdit*>(p.Edit))
      e->setText(FormatFloat(QStringLiteral("#,##0.00"), lido_.value(p.Coluna).toDouble()));
  }
  const QString foco = precoestoque::FocoInicial(paineis_);
  if (!foco.isEmpty()) findChild<QLineEdit*>(foco)->setFocus();
  else BtSaida->setFocus();
  ShowModal();
  return true;
}

bool TEstoqueAlterarPreco::BtSalvarClick() {
  ValoresLinha depois;
  for (const precoestoque::PainelPreco& p : paineis_) {
    if (!p.Visivel) continue;
    QLineEdit* e = findChild<QLineEdit*>(p.Edit);
    const NumeroDigitado n = LeNumeroDigitado(e->text().trimmed().isEmpty() ? QStringLiteral("0") : e->text().trimmed());
    if (!n.Valido) {
      MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), p.Legenda.trimmed(), n), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clRed, 0, 0);
      e->setFocus();
      return false;
    }
    // A price left as shown keeps its stored value.
    const double antes = lido_.value(p.Coluna).toDouble();
    if (Currency(n.Valor) != Currency(std::round(antes * 100) / 100)) depois.insert(p.Coluna, n.Valor);
  }
  if (!lido_.isEmpty()) precoestoque::GravaPrecos(sessao_, lido_, depois);
  SetModalResult(mrOk);
  return true;
}
