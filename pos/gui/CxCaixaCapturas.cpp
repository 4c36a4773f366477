// The cashier till's exchange of goods and its captures of documents prepared
// elsewhere (quotation F7, counter note F9, service order, production order):
// the checks before each window, the window, and the sale shown again after it.
#include "app/core/FrmVariaveis_Venda.h"
#include "platform/KvAbort.h"
#include "pos/CxCaixaCapturaOsRegras.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxCapturaProducaoRegras.h"
#include "pos/CxGeralTrocarProdutoRegras.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxCaixaCaptura.h"
#include "pos/gui/CxCaixaCapturaOs.h"
#include "pos/gui/CxCapturaProducao.h"
#include "pos/gui/CxGeralTrocarProduto.h"
#include "pos/gui/CxTelaCaixa.h"

// The quotation button gets its handler but is left out of the enabling loop, so its enabled state
// stays as it was.
void TBalcao::ligaCapturas() {
  BtTroca->OnClick = [this](QObject* s) { BtTrocaClick(s); };
  BtCapturarOrcamento->OnClick = [this](QObject* s) { BtCapturarOrcamentoClick(s); };
  BtCapturarBalcao->OnClick = [this](QObject* s) { BtCapturarBalcaoClick(s); };
  BtCapturarOrdemServico->OnClick = [this](QObject* s) { BtCapturarOrdemServicoClick(s); };
  BtCapturarOp->OnClick = [this](QObject* s) { BtCapturarOpClick(s); };
  for (QWidget* b : {static_cast<QWidget*>(BtTroca), static_cast<QWidget*>(BtCapturarBalcao),
                     static_cast<QWidget*>(BtCapturarOrdemServico), static_cast<QWidget*>(BtCapturarOp)})
    b->setEnabled(true);
}

// Active is tested first: a closed table counts as no items.
bool TBalcao::itensNaTela() const { return db_->BalcaoMaq.Active() && !db_->BalcaoMaq.IsEmpty(); }

// Run after each window whether or not it captured, because a copy that stopped part-way may still
// have changed the items.
void TBalcao::reabreItens() {
  montaGrade();
  db_->SomaCaixa();
  db_->Scroll(&db_->BalcaoMaq);
}

// Records the kind of capture in Estado and brings the labels in line with it. Only a quotation or
// a counter note shows its number, and only these two show the captured price type; Nenhuma with
// an empty number clears everything.
void TBalcao::mostraCaptura(CapturaVenda Tipo, const QString& Numero) {
  Estado.Captura = Tipo;
  PnNumeroVenda->setText(Numero);
  PnTipoPreco->setText(Tipo == CapturaVenda::Orcamento || Tipo == CapturaVenda::NotaBalcao
                           ? Venda.TipoPrecoCapturado
                           : QString());
  // A production order's number goes with the sale without showing.
  const bool mostra = !Numero.isEmpty() && Tipo != CapturaVenda::OrdemProducao && Tipo != CapturaVenda::OrdemServico;
  PnNumeroVenda->setVisible(mostra);
  PnInformacao->setVisible(mostra);
  BtCapturarOrdemServico->setToolTip(Tipo == CapturaVenda::OrdemServico ? QStringLiteral("Capturando OS")
                                                                        : QStringLiteral("Capturar Ordem de Serviço"));
}

// An abort ends only the showing of the balance; the caller still goes on to FocaEntrada.
void TBalcao::mostraSaldoAposCaptura() {
  try {
    MostraSaldoAposCapturaTela(*db_, Estado, PnSaldo);
  } catch (const EAbort&) {
  }
}

void TBalcao::limpaCaptura() { mostraCaptura(CapturaVenda::Nenhuma, QString()); }

void TBalcao::ExcluiItemAtual() { BtCxExcluirClick(this); }

void TBalcao::BtTrocaClick(QObject*) {
  // Repeats the button's state for calls that do not come from a click.
  if (!BtTroca->isVisible() || !BtTroca->isEnabled()) return;
  db_->AcompanhaTotal(
      [this] { TrocaCaixa(db_->Sessao(), Estado, Venda, db_->Sessao().Config.emitircfesatfinalvenda, this); });
  reabreItens();
  FocaEntrada();
}

void TBalcao::BtCapturarOrcamentoClick(QObject*) {
  if (!BtCapturarOrcamento->isVisible() || !BtCapturarOrcamento->isEnabled()) return;
  const bool capturou = CapturaOrcamentoCaixa(db_->Sessao(), Venda, Estado, this);
  if (capturou) mostraCaptura(CapturaVenda::Orcamento, Venda.NumeroCapturado);
  reabreItens();
  // The balance comes after reabreItens, so SomaCaixa has already run over the captured items.
  if (capturou) mostraSaldoAposCaptura();
  FocaEntrada();
}

void TBalcao::BtCapturarBalcaoClick(QObject*) {
  if (!BtCapturarBalcao->isVisible() || !BtCapturarBalcao->isEnabled()) return;
  // itensNaTela() is evaluated before the window opens, so it tells whether the till had items
  // before the capture.
  const bool capturou = CapturaNotaBalcaoCaixa(*db_, Estado, itensNaTela(), this);
  if (capturou) mostraCaptura(CapturaVenda::NotaBalcao, Venda.NumeroCapturado);
  reabreItens();
  if (capturou) mostraSaldoAposCaptura();
  FocaEntrada();
}

// Both checks must pass before the window opens, and an abort in any step drops to the common
// ending, which redraws the sale and returns the focus.
void TBalcao::BtCapturarOrdemServicoClick(QObject*) {
  if (!BtCapturarOrdemServico->isVisible()) return;
  try {
    const SessaoCaixa& sessao = db_->Sessao();
    if (CaixaVazioParaOrdemServico(sessao, itensNaTela()) && ExisteOrdemServicoPendente(sessao)) {
      TCaixaCapturarOrdemServico janela(sessao, Venda, this);
      janela.ColunaPreco = Estado.ColunaPrecoAtual;
      janela.CapturarOrdemServico();
      reabreItens();
      // The window gives back only its modal result, so items on the till are the sign that an
      // order was copied. With none, the sale keeps its former capture state.
      if (itensNaTela()) {
        AposCapturaOrdemServico(sessao, Venda);
        mostraCaptura(CapturaVenda::OrdemServico, Venda.NumeroCapturado);
      }
    }
  } catch (const EAbort&) {
  }
  // Outside the try, so an aborted capture and a refused check also leave the grid and total up to
  // date.
  reabreItens();
  FocaEntrada();
}

void TBalcao::BtCapturarOpClick(QObject*) {
  // In the OTICA module the production order capture does nothing, even with the button visible.
  if (!BtCapturarOp->isVisible() || db_->Sessao().Modulo == u"OTICA") return;
  try {
    if (CaixaVazioParaProducao(db_->Sessao(), itensNaTela()) && ExisteProducaoPendente(db_->Sessao())) {
      TCaixaCapturarProducao janela(*db_, Venda, Estado.OrdemItens, this);
      // The till was empty: items on it now are the order's, also those posted
      // before an item the rules refused, and they are paid under its number.
      if (janela.Executar() || itensNaTela()) mostraCaptura(CapturaVenda::OrdemProducao, janela.NumeroOrdemProducao);
    }
  } catch (const EAbort&) {
  }
  reabreItens();
  FocaEntrada();
}
