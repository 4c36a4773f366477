/*
 * Reads codes into one field, shows the product found and, in the quick search, returns its code
 * to the caller. Enter leads to busca(), which fills the labels and the trio produto_, referencia_
 * and recno_ that the transfer works on. quiosque_ separates the modes: VerProduto closes freely,
 * Consulta needs liberado_ before FormCloseQuery lets it go. A repeating timer empties the screen
 * and the product held.
 */
#include "pos/gui/CxBusca.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>

#include "common/KvTimer.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvArquivos.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/ProdCxRegras.h"
#include "stock/UntFuncoesEstoque.h"

// Wires the handlers and reads what stays fixed while the window lives: sessao_ is a copy of the
// session, and the exit word is taken from it once.
TBuscaProduto::TBuscaProduto(const SessaoCaixa& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("BuscaProduto")), sessao_(Sessao) {
  setupUi(this);
  SetBorderStyle(bsNone);
  KeyPreview = false;
  EscFechaModal = false;
  // 150000 ms are 150 s. The timer starts disabled, runs from OnShow to OnClose and is not
  // restarted by a search: a product read 140 s after the opening is cleared 10 s later.
  Limpeza = new TTimer(this, 150000, false);
  Limpeza->OnTimer = [this](QObject* s) { LimpezaTimer(s); };
  kv::Eventos(EdBusca)->OnKeyPress = [this](QObject* s, QChar& k) { EdBuscaKeyPress(s, k); };
  kv::Eventos(EdBusca)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { EdBuscaKeyDown(s, k, sh); };
  kv::Eventos(PnKelvor)->OnClick = [this](QObject* s) { PnKelvorClick(s); };
  BtTransfere->OnClick = [this](QObject* s) { BtTransfereClick(s); };
  BtFinalizar->OnClick = [this](QObject* s) { BtFinalizarClick(s); };
  OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
  OnShow = [this](QObject*) {
    Limpeza->SetEnabled(true);
    EdBusca->setFocus();
  };
  OnClose = [this](QObject*, TCloseAction&) { Limpeza->SetEnabled(false); };
  // The price line in red.
  QPalette vermelho = LbPreco->palette();
  vermelho.setColor(QPalette::WindowText, Qt::red);
  LbPreco->setPalette(vermelho);
  const QString logo = CaminhoPrograma(QStringLiteral("\\bmp\\LogomarcaTramul.bmp"));
  if (QFileInfo::exists(logo)) PnKelvor->setPixmap(QPixmap(logo).scaled(160, 80, Qt::KeepAspectRatio));
  if (!sessao_.Aparencia.LogoEmpresa.isNull())
    ImLogoEmpresa->setPixmap(QPixmap::fromImage(sessao_.Aparencia.LogoEmpresa).scaled(160, 80, Qt::KeepAspectRatio));
  palavra_ = PalavraSaidaConsulta(sessao_);
  // No idle film over the price check while it is open.
  if (KvTempo && KvTempo->TempoFilme) {
    // The film timer's state is remembered before it is stopped, so that the destructor turns it
    // on again only if it was running.
    filmeLigado_ = KvTempo->TempoFilme->Enabled();
    KvTempo->TempoFilme->SetEnabled(false);
  }
  FormCreate(this);
}

TBuscaProduto::~TBuscaProduto() {
  Limpeza->SetEnabled(false);
  if (KvTempo && KvTempo->TempoFilme && filmeLigado_) KvTempo->TempoFilme->SetEnabled(true);
}

void TBuscaProduto::FormCreate(QObject*) { AjustaResolucao(this); }

// Returns whatever produto_ holds when the modal loop ends. That is why sai(), BtFinalizarClick
// and the exit word empty it before they set their result: a product merely looked at must not
// enter the sale.
QString TBuscaProduto::VerProduto(const QString& Cliente) {
  cliente_ = Cliente;
  quiosque_ = false;
  PnEscolha->show();
  SetWindowState(wsMaximized);
  ShowModal();
  return produto_;
}

// Hiding PnEscolha takes away the keys as well as the buttons, since EdBuscaKeyPress passes the
// panel's visibility to AcaoDaTecla.
void TBuscaProduto::Consulta() {
  quiosque_ = true;
  PnEscolha->hide();
  SetWindowState(wsMaximized);
  ShowModal();
}

void TBuscaProduto::limpa() {
  EdBusca->clear();
  LbDescricao->clear();
  ImGrupo->clear();
  LbPreco->clear();
  produto_.clear();
  referencia_.clear();
  recno_.clear();
}

void TBuscaProduto::LimpezaTimer(QObject*) { limpa(); }

void TBuscaProduto::busca() {
  const QString texto = EdBusca->text().trimmed();
  // Emptied before the search, so the next reading starts on a blank field whatever becomes of
  // this one.
  EdBusca->clear();
  EdBusca->setFocus();
  if (EhPalavraSaida(texto, palavra_)) {
    // Set before the modal result, because FormCloseQuery refuses to close a kiosk without it. The
    // exit word works in both modes.
    liberado_ = true;
    produto_.clear();
    SetModalResult(mrCancel);
    return;
  }
  // Enter on an empty field leaves the product on the screen and still ready for transfer.
  if (texto.isEmpty()) return;
  const ProdutoConsulta p = LocalizaProdutoConsulta(sessao_, texto);
  if (!p.Achou) {
    // The previous product is forgotten too; otherwise a failed reading could be followed by a
    // transfer of the one before it.
    produto_.clear();
    referencia_.clear();
    LbDescricao->clear();
    ImGrupo->clear();
    LbPreco->clear();
    MostraMensagem(TextoConsultaNaoEncontrado(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  LbDescricao->setText(p.Descricao);
  QPixmap figura;
  const QByteArray dados = FiguraGrupoConsulta(sessao_, p.Grupo);
  // A group without a picture, or with data that cannot be loaded, clears the image, so that the
  // last product's group is not shown beside this one.
  if (!dados.isEmpty() && figura.loadFromData(dados))
    ImGrupo->setPixmap(figura.scaled(ImGrupo->size(), Qt::KeepAspectRatio));
  else
    ImGrupo->clear();
  // The price for the client's column, chosen without a window.
  LbPreco->setText(QStringLiteral(" Preço = ") +
                   TextoPrecoConsulta(sessao_, EscolhePreco(p.Recno, ColunaPrecoConsulta(sessao_, cliente_))));
  produto_ = p.Codigo;
  referencia_ = p.Referencia;
  recno_ = p.Recno;
}

// Enter searches, the transfer and finish keys press their buttons, and each of these is consumed
// so that it does not land in the field. Other characters are typed as capitals.
void TBuscaProduto::EdBuscaKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(13)) {
    Key = QChar();
    busca();
    return;
  }
  switch (AcaoDaTecla(Key, PnEscolha->isVisible())) {
    case TeclaConsulta::Transfere:
      Key = QChar();
      BtTransfereClick(BtTransfere);
      return;
    case TeclaConsulta::Finaliza:
      Key = QChar();
      BtFinalizarClick(BtFinalizar);
      return;
    case TeclaConsulta::Nenhuma:
      break;
  }
  Key = Key.toUpper();
}

void TBuscaProduto::EdBuscaKeyDown(QObject*, int& Key, TShiftState) {
  if (Key != VK_ESCAPE) return;
  Key = 0;
  sai();
}

// The common exit of Esc and of a click on PnKelvor. The quick search ends at once; a kiosk whose
// release is refused stays open with the cursor back in the field.
void TBuscaProduto::sai() {
  produto_.clear();
  if (!quiosque_) {
    SetModalResult(mrCancel);
    return;
  }
  // The kiosk closes only under the supervisor's release.
  if (LiberacaoSupervisor(sessao_, QStringLiteral("Saída tela pesquisa"), QStringLiteral("caixaconsultaver"), QString(),
                          0, int(sessao_.Aparencia.Cor), 0, QStringLiteral("Saída da tela de consulta de produtos"))) {
    liberado_ = true;
    SetModalResult(mrCancel);
    return;
  }
  EdBusca->setFocus();
}

void TBuscaProduto::PnKelvorClick(QObject*) { sai(); }

void TBuscaProduto::BtTransfereClick(QObject*) {
  if (produto_.isEmpty()) {
    MostraMensagem(QStringLiteral("ainda não foi definido o produto a ser transferido !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, EdBusca);
    return;
  }
  // Asked last, once a product is known to be on the screen. A refusal keeps the window open, so
  // the cashier can read another reference.
  if (!ConsomeReferencia(sessao_.Rede, sessao_.Config.estoqueexcluirreferencia, referencia_, recno_)) {
    MostraMensagem(TextoReferenciaUsada(sessao_.Apelido(), referencia_), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, EdBusca);
    return;
  }
  SetModalResult(mrOk);
}

void TBuscaProduto::BtFinalizarClick(QObject*) {
  produto_.clear();
  SetModalResult(mrCancel);
}

void TBuscaProduto::FormCloseQuery(QObject*, bool& CanClose) {
  // The kiosk is not closed from the window's frame or Alt+F4.
  CanClose = !quiosque_ || liberado_;
  if (!CanClose) EdBusca->setFocus();
}

// Looks for a visible window of this class among the top-level ones and raises it instead of
// opening a second; a quick search opened by the till counts as well. Otherwise the call blocks
// until the kiosk closes.
void AbreConsultaProdutos() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* aberta = qobject_cast<TBuscaProduto*>(w); aberta && aberta->isVisible()) {
      aberta->raise();
      return;
    }
  TBuscaProduto consulta(SessaoCaixaDoPrograma());
  consulta.Consulta();
}
