/*
 * Asks for a sale number and opens the NFC-e of that sale once the user confirms.
 * AbreNotaFiscalCaixa proposes a number and calls Executar, which minimises the calling window and
 * runs this one modally; closing it restores the caller. BtSigaClick takes the number through the
 * checks, the optional consumer document and the question before AbreNFCeVenda. The sale lookups
 * go through KvDb->Rede for EmpresaLocal, and the edit button hands the same number to the sale
 * movement screen.
 */
#include "fiscal/gui/CxGeralNotaFiscal.h"

#include <QApplication>
#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvFaceBotao.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"

using namespace cxnotafiscal;

namespace {

// Qt does not fill a plain child widget with its Window colour by default, so without
// autoFillBackground the background set here might not show.
void pinta(QWidget* w, TColor fundo, TColor letra) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, kv::CorQt(fundo));
  p.setColor(QPalette::WindowText, kv::CorQt(letra));
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

// A TForm goes through its own SetWindowState; another widget gets the Qt state, where whatever is
// not wsMinimized becomes normal. A null widget is ignored, so a caller is optional.
void defineJanela(QWidget* w, TWindowState estado) {
  if (auto* f = qobject_cast<TForm*>(w)) f->SetWindowState(estado);
  else if (w) w->setWindowState(estado == wsMinimized ? Qt::WindowMinimized : Qt::WindowNoState);
}

}  // namespace

TCxNotaFiscal::TCxNotaFiscal(QWidget* owner) : TForm(owner, QStringLiteral("CxNotaFiscal")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  NumVenda->SetEditMask(QStringLiteral("CC-99999999/CC;1;_"));
  kv::Eventos(ImSiga)->OnClick = [this](QObject* s) { BtSigaClick(s); };
  kv::Eventos(ImSaida)->OnClick = [this](QObject*) { Close(); };
  kv::Eventos(ImEditar)->OnClick = [this](QObject* s) { ImEditarClick(s); };
  kv::Eventos(LbolicitarCPF)->OnClick = [this](QObject*) { CkSolicitarCpf->toggle(); };
  kv::Eventos(NumVenda)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  kv::Eventos(NumVenda)->OnEnter = [this](QObject*) {
    NumVenda->selectAll();
    ColoreCampo(QStringLiteral("1"), NumVenda, TColor(0x80FFFF), clWindow, TColor(0x80FFFF), clWindow);
  };
  kv::Eventos(NumVenda)->OnExit = [this](QObject*) {
    ColoreCampo(QStringLiteral("0"), NumVenda, TColor(0x80FFFF), clWindow, TColor(0x80FFFF), clWindow);
  };
  // Undoes the minimising done in Executar, however the window is closed, since chamador_ is set
  // there before ShowModal.
  OnClose = [this](QObject*, TCloseAction&) { defineJanela(chamador_, wsNormal); };
  FormCreate(this);
}

void TCxNotaFiscal::FormCreate(QObject*) {
  AjustaResolucao(this);
  ImBase->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao.Picture()));
  // The button height follows the base picture, or is 40 when there is none; the panel adds 6, so
  // 46 in that case.
  const int altura = Variaveis->BtBase32.Picture().isNull() ? 40 : Variaveis->BtBase32.Picture().height();
  Pn1->setFixedHeight(altura + 6);
  const std::tuple<TImageGen*, const char*, const char*> botoes[] = {{ImSaida, "\\btn\\PeqSair", "Esc"},
                                                                     {ImSiga, "\\btn\\PeqSiga", "Enter"},
                                                                     {ImEditar, "\\btn\\Peqeditar", "Editar"}};
  for (const auto& [botao, figura, legenda] : botoes) {
    const QString base = CaminhoPrograma(QLatin1String(figura));
    // The picture is loaded only if its first file exists, for example PeqSair1.bmp for the exit
    // button; the caption is applied either way, so a missing picture still leaves a labelled
    // button.
    if (QFileInfo::exists(base + QStringLiteral("1.bmp"))) CarregaImagemBotao(botao, base, nullptr, false, QString());
    FaceLegendaBotao(botao, QLatin1String(legenda), 80, altura);
  }
  pinta(LbVenda, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor);
  // The edit button works only when a function to open the sale movement has been registered by
  // the time the window is created.
  ImEditar->setEnabled(static_cast<bool>(AberturaDoMovimentoVenda()));
}

void TCxNotaFiscal::Executar(QWidget* Chamador) {
  chamador_ = Chamador;
  defineJanela(Chamador, wsMinimized);
  // A number already in the box, such as the one AbreNotaFiscalCaixa put there, is kept; the last
  // sale is looked up only when the box counts as empty.
  if (NumeroVazio(NumVenda->Text())) NumVenda->SetText(UltimaVenda(SessaoDoPrograma()));
  NumVenda->setFocus();
  ShowModal();
}

void TCxNotaFiscal::BtSigaClick(QObject*) {
  const QString numero = NumVenda->Text();
  const QString recusa = RecusaEmissao(&KvDb->Rede, EmpresaLocal, numero, CaixaCfopNfcecab);
  if (!recusa.isEmpty())
    MostraMensagem(ApelidoLogado + recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, NumVenda);
  // The document is asked only when the box is ticked and a handler is registered; it receives the
  // customer of the sale.
  if (CkSolicitarCpf->isChecked() && DocumentoConsumidorNFCe())
    DocumentoConsumidorNFCe()(ClienteDaVenda(&KvDb->Rede, EmpresaLocal, numero));
  CompletaDados();
  // An answer other than SIM opens nothing and returns the focus to the number, so another one can
  // be tried.
  if (MostraMensagem(ApelidoLogado + PerguntaEmissao(numero), QStringLiteral(" Responda  !!!"), QStringLiteral("?"), 0,
                     clYellow, 0, 0) != u"SIM") {
    NumVenda->setFocus();
    return;
  }
  AbreNFCeVenda(numero, EmpresaLocal, TabelaDoMovimento(numero), true, this);
  if (WindowState() != wsNormal) SetWindowState(wsNormal);
}

bool TCxNotaFiscal::CompletaDados() {
  QString recusa;
  // The namespace must be written out: inside the class the bare name finds this method, not the
  // free function that does the work. Achou decides the result, and recusa carries the text shown
  // when it is false.
  if (cxnotafiscal::CompletaDados(&KvDb->Rede, EmpresaLocal, NumVenda->Text(), CaixaCfopNfcecab, &recusa).Achou)
    return true;
  MostraMensagem(ApelidoLogado + recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, NumVenda);
  return false;
}

void TCxNotaFiscal::ImEditarClick(QObject*) {
  // Tested again here, as the enabled state was set once at creation and the function is called
  // below.
  if (!AberturaDoMovimentoVenda()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  hide();
  QApplication::restoreOverrideCursor();
  AberturaDoMovimentoVenda()(NumVenda->Text(), EmpresaLocal);
  show();
}

void TCxNotaFiscal::KeyPress(QObject*, QChar& Key) {
  TeclaConfirmaOuSai(
      Key, [this] { BtSigaClick(this); }, [this] { Close(); });
}

void AbreNotaFiscalCaixa(QWidget* Chamador, const QString& UltimaDoCaixa) {
  TCxNotaFiscal j;
  // Set before Executar so that its own default does not apply; if this lookup gives an empty
  // number, Executar tries again without UltimaDoCaixa.
  j.NumVenda->SetText(UltimaVenda(SessaoDoPrograma(), UltimaDoCaixa));
  j.Executar(Chamador);
}
