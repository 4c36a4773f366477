/*
 * Keeps one purchase item's composition in doc_ and draws the window's figures from it. Rates
 * typed and prices tried change the document in memory, and mostraFiguras then shows the
 * recomputed result. MostraImposto has to load the document first, because the other handlers do
 * no work on the item while doc_ is empty. Fields and labels are looked up by name, "Db_" or "Lb_"
 * plus a column from the rules' tables, so the form's object names must match those columns.
 */
#include "stock/gui/EstMovImposto.h"

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "stock/EstMovImportacaoRegras.h"

namespace {

// Per-unit costs need four decimals: with two, 0.0375 would show as 0.04.
QString quatroImposto(double v) { return FormatFloat(QStringLiteral("#,##0.0000"), v); }
QString duasImposto(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

}  // namespace

TEstoqueMovimentoImposto::TEstoqueMovimentoImposto(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("EstoqueMovimentoImposto")), sessao_(Sessao) {
  setupUi(this);
  BtGravar->OnClick = [this](QObject*) { BtGravarClick(); };
  // The exit button shares the saving handler, so leaving by it writes the item too.
  BtSaida->OnClick = [this](QObject*) { BtGravarClick(); };
  BtAtualizar->OnClick = [this](QObject*) { BtAtualizarClick(); };
  BtRecalcular->OnClick = [this](QObject*) { BtRecalcularClick(); };
  // BtRecalcularClick takes zero as no price tried, so pressing it on this starting text leaves
  // the document's price alone.
  EdPrecoVenda->setText(QStringLiteral("0,00"));
  KeyPreview = true;
  // The character comes by reference, so it can be replaced before the focused field receives it.
  OnKeyPress = [](QObject*, QChar& k) { kv::VirgulaDoTecladoNumerico(k); };
  // The captions the SPED settings rename, or hide.
  const QHash<QString, QString> sped = importacaomov::LegendasSped(sessao_.Rede());
  for (const impostomov::TaxaComposicao& t : impostomov::TaxasComposicao()) {
    QLineEdit* e = findChild<QLineEdit*>(QStringLiteral("Db_") + QString::fromLatin1(t.Coluna));
    // A rate with an empty Config keeps the caption drawn on the form; for the others an empty
    // caption hides the label.
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("Lb_") + QString::fromLatin1(t.Coluna)); l && *t.Config) {
      const QString c = importacaomov::LegendaDoRotulo(sped, t.Config, t.Legenda);
      l->setText(c);
      l->setVisible(!c.isEmpty());
    }
    if (e) {
      const QString coluna = QString::fromLatin1(t.Coluna);
      // The handler runs long after the loop has ended, so the column and the field are captured
      // by value.
      kv::Eventos(e)->OnExit = [this, coluna, e](QObject*) { taxaDigitada(coluna, e); };
    }
  }
  for (const impostomov::DespesaComposicao& d : impostomov::DespesasComposicao())
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("Lb_") + QString::fromLatin1(d.Coluna)); l && *d.Config) {
      const QString c = importacaomov::LegendaDoRotulo(sped, d.Config, d.Legenda);
      l->setText(c);
      l->setVisible(!c.isEmpty());
    }
  AjustaResolucao(this);
}

bool TEstoqueMovimentoImposto::MostraImposto(const QString& RecnoItem, const QString& RecnoCabecalho, double Total) {
  // A failed load leaves doc_ empty and the window is never shown.
  doc_ = impostomov::CarregaComposicao(sessao_.Base, RecnoItem, RecnoCabecalho, Total);
  if (!doc_) return false;
  SetCaption(QStringLiteral(" Custos de impostos de [") + doc_->Item.value(QStringLiteral("codigo")).toString() +
             QStringLiteral(" - ") + doc_->Item.value(QStringLiteral("descricao")).toString() + u']');
  mostraFiguras();
  MostraAlerta(QString());
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("Db_icms"))) e->setFocus();
  ShowModal();
  return true;
}

void TEstoqueMovimentoImposto::mostraFiguras() {
  if (!doc_) return;
  const impostomov::FigurasComposicao f = doc_->Figuras();
  for (const impostomov::TaxaComposicao& t : impostomov::TaxasComposicao()) {
    // The focused rate is skipped, so that a redraw does not replace text still being typed with
    // the rounded value.
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Db_") + QString::fromLatin1(t.Coluna)); e && !e->hasFocus())
      e->setText(duasImposto(doc_->Item.value(QString::fromLatin1(t.Coluna)).toDouble()));
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Db_") + QString::fromLatin1(t.Dinheiro)))
      e->setText(quatroImposto(f.Dinheiro.value(QString::fromLatin1(t.Dinheiro))));
  }
  for (const impostomov::DespesaComposicao& d : impostomov::DespesasComposicao())
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("Db_") + QString::fromLatin1(d.Coluna)))
      e->setText(quatroImposto(doc_->Item.value(QString::fromLatin1(d.Coluna)).toDouble()));
  DbTotalImposto->setText(quatroImposto(f.TotalImposto));
  DbPrecoCompra->setText(duasImposto(f.PrecoCompra));
  DbPrecoVendaAtual->setText(duasImposto(f.PrecoVendaAtual));
  // An empty field means that there is no such figure, which differs from a profit of zero.
  DbLucroRs->setText(f.LucroRs ? duasImposto(*f.LucroRs) : QString());
  DbLucroPer->setText(f.LucroPer ? FormatFloat(QStringLiteral("0.00"), *f.LucroPer) : QString());
  DbPerRateio->setText(f.PerRateio ? FormatFloat(QStringLiteral("0.00"), *f.PerRateio) : QString());
  LbMensagem->setText(f.Mensagem);
}

// With 1.6543 stored the field shows 1,65: leaving it so returns before anything is stored, while
// typing 1,70 puts 1.7 in the document and redraws the figures.
void TEstoqueMovimentoImposto::taxaDigitada(const QString& Coluna, QLineEdit* Campo) {
  if (!doc_) return;
  // The rate is shown with two decimals and stored with up to seven: a field
  // left as shown keeps the rate stored, not its two shown decimals.
  if (Campo->text().trimmed() == duasImposto(doc_->Item.value(Coluna).toDouble())) return;
  LimitesNumero lim;
  lim.Casas = 4;
  const NumeroDigitado n = LeNumeroDigitado(Campo->text().trimmed(), lim);
  if (!n.Valido) {
    MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), Coluna, n), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
    return;
  }
  // Only the document in memory changes here; the new rate is saved with the item by
  // BtGravarClick.
  doc_->Item.insert(Coluna, n.Valor);
  mostraFiguras();
}

// An empty result means that the refusal has already been shown, so callers simply return.
std::optional<double> TEstoqueMovimentoImposto::precoDigitado() {
  const NumeroDigitado n = LeNumeroDigitado(EdPrecoVenda->text().trimmed());
  if (!n.Valido) {
    MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("Novo preço de venda"), n),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, EdPrecoVenda);
    return std::nullopt;
  }
  return n.Valor;
}

void TEstoqueMovimentoImposto::BtRecalcularClick() {
  const std::optional<double> p = precoDigitado();
  if (!p || !doc_) return;
  // Zero keeps the price last used: after 12,50 has been tried, 0,00 still computes with 12.5.
  if (*p != 0) doc_->P = *p;
  mostraFiguras();
}

void TEstoqueMovimentoImposto::BtAtualizarClick() {
  const std::optional<double> p = precoDigitado();
  if (!p || !doc_) return;
  // An empty text means that the price was accepted; otherwise it is the refusal, and the figures
  // on screen are not redrawn.
  const QString recusa = impostomov::AtualizaPreco(sessao_.Base, *doc_, *p);
  if (!recusa.isEmpty()) {
    MostraMensagem(sessao_.Apelido() + recusa, QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0,
                   EdPrecoVenda);
    return;
  }
  mostraFiguras();
  MostraMensagem(sessao_.Apelido() + QStringLiteral(" preço atualizado com sucesso."), QStringLiteral("Sucesso !!!"),
                 QStringLiteral("OK"), 0, 32768, 0, 0);
}

void TEstoqueMovimentoImposto::BtGravarClick() {
  // Refused, the window closes all the same: its shares are those of the item
  // as it was, and opening it again works them out on the item as stored.
  if (doc_)
    if (const QString recusa = impostomov::GravaComposicao(sessao_.Base, *doc_); !recusa.isEmpty())
      MostraMensagem(sessao_.Apelido() + recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  SetModalResult(mrOk);
}
