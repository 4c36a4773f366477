/*
 * Shows one message as a modal dialog and returns the answer as the text "SIM" or "NAO".
 * ApresentaDisplayKelvor waits until no other dialog is unanswered, creates a new one and calls
 * Pergunta, which sets colours, size, buttons and countdown before blocking in ShowModal. Button
 * clicks or the timer write the answer into the Resposta control, and FormClose marks the dialog
 * answered and asks for it to be freed. The answer is therefore read from the dialog right after
 * Pergunta returns, while it still exists.
 */
#include "common/gui/DisPlay.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include "common/DisPlayRegras.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/GrAviso.h"
#include "common/gui/KvAlerta.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvFormCede.h"

TDisplayKelvor* DisplayKelvor = nullptr;

TDisplayKelvor::TDisplayKelvor(QWidget* owner) : TForm(owner, QStringLiteral("DisplayKelvor")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  // Centred over the window it speaks for (the screen when none is shown).
  SetPosition(poOwnerFormCenter);
  // Keys typed on in the window it interrupts are kept for that window.
  kv::GuardaTeclasDasBloqueadas(this);
  Interrogacao->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
  Exclamacao->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
  BtSim->ModalResult = mrYes;
  BtSim->SetDefault(true);
  BtNao->ModalResult = mrNo;
  BtNao->SetCancel(true);
  BtOk->ModalResult = mrOk;
  BtOk->SetDefault(true);
  // Created stopped; Pergunta starts it only for a message with a time limit. Each tick takes one
  // second off contagem_.
  TempoResposta = new TTimer(this, 1000, false);

  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  BtSim->OnClick = [this](QObject* s) { BtSimClick(s); };
  BtNao->OnClick = [this](QObject* s) { BtNaoClick(s); };
  BtOk->OnClick = [this](QObject* s) { BtOkClick(s); };
  TempoResposta->OnTimer = [this](QObject* s) { TempoRespostaTimer(s); };
  FormCreate(this);
}

TDisplayKelvor::~TDisplayKelvor() {
  // A later message may already have put its own dialog in the global, and that pointer must
  // survive this destruction.
  if (DisplayKelvor == this) DisplayKelvor = nullptr;
}

void TDisplayKelvor::FormCreate(QObject*) { AjustaResolucao(this); }

void TDisplayKelvor::Pergunta(const QString& Texto, const QString& Titulo, const QString& Tipo, int Linhas,
                              TColor CorFonte, int Tempo, int Largura, int Topo) {
  contagem_ = Tempo;

  // The colour is settled first because both the palette and ConteudoDaMensagem below work from
  // the adjusted value, not from the caller's.
  CorFonte = CorDaMensagem(Tipo, Titulo, CorFonte);
  const CoresMensagem cores = CoresDaMensagem(CorFonte);
  // Only the panel's own background: the buttons on it keep their colours.
  QPalette painel = PnMensagem->palette();
  painel.setColor(QPalette::Window, kv::CorQt(cores.painel));
  PnMensagem->setPalette(painel);
  kv::DefineCorControle(MemoMensagem, cores.painel);
  kv::DefineCorFonteControle(MemoMensagem, cores.texto);

  // The answer starts as "NAO", so a dialog closed without a click on BtSim counts as a refusal.
  // BtOk leaves it unchanged too, so a plain notice also returns "NAO".
  Resposta->setText(QStringLiteral("NAO"));
  MemoMensagem->setPlainText(TextoDoMemo(Texto));
  Lb->setText(Texto);
  const QFontMetrics medida(Lb->font());
  const int larguraTexto = LarguraDoTexto(Texto, [&](const QString& linha) { return medida.horizontalAdvance(linha); });
  const ConteudoMensagem conteudo = ConteudoDaMensagem(Tipo, Titulo, CorFonte);
  MedidasMensagem medidas;
  medidas.larguraFigura = Interrogacao->width();
  // The minimum room for the buttons: two of 80 with a spacing of 6 need 166, while a notice needs
  // only the width of BtOk.
  medidas.larguraBotoes = conteudo.simNao ? BtSim->width() + LayoutBotoes->spacing() + BtNao->width() : BtOk->width();
  medidas.alturaResposta = PnResposta->height();
  medidas.larguraTela = Screen->Width();
  const TamanhoMensagem tamanho = TamanhoDaMensagem(Texto, larguraTexto, Tipo, Linhas, Largura, medidas);
  PnMensagem->show();
  SetCaption(Titulo);

  Exclamacao->setPixmap(style()
                            ->standardIcon(conteudo.informacao ? QStyle::SP_MessageBoxInformation
                                                               : QStyle::SP_MessageBoxWarning)
                            .pixmap(48, 48));
  (conteudo.interrogacao ? Interrogacao : Exclamacao)->show();
  if (conteudo.simNao) {
    BtNao->show();
    BtSim->show();
  } else {
    BtOk->show();
  }

  resize(tamanho.largura, tamanho.altura);
  if (Topo > 0) {
    // The dialog keeps its horizontal centre and takes the caller's top.
    SetPosition(poDesigned);
    // With an available area 1920 wide starting at 0 and a dialog 400 wide, the left edge is (1920
    // - 400) / 2 = 760.
    if (QScreen* s = QGuiApplication::primaryScreen())
      move(s->availableGeometry().x() + (s->availableGeometry().width() - tamanho.largura) / 2, Topo);
    else move(x(), Topo);
  }

  const ModoMensagem modo = ModoDaMensagem(Linhas);
  if (modo.simPrimeiro) setTabOrder(BtSim, BtNao);
  focaSim_ = modo.focaSim;
  SetFormStyle(modo.ficaNoTopo ? fsStayOnTop : fsNormal);

  // The timer must be running before ShowModal, which does not return until the dialog closes. A
  // Tempo of zero or less means no countdown.
  if (contagem_ > 0) TempoResposta->SetEnabled(true);
  ShowModal();
}

void TDisplayKelvor::FormShow(QObject*) {
  BringToFront();
  // Pergunta shows this panel, so a form shown without it has no buttons laid out to focus.
  if (PnMensagem->isHidden()) return;
  if (focaSim_) {
    // The request holds for one showing only; a further one would focus BtNao.
    focaSim_ = false;
    BtSim->setFocus();
  } else if (kv::Visivel(BtNao)) {
    BtNao->setFocus();
  }
}

void TDisplayKelvor::FormClose(QObject*, TCloseAction& Action) {
  // Answered: off the screen at once, so that a message waiting for it shows.
  respondida_ = true;
  hide();
  // Stopped here so that no tick changes the answer or closes the form again once it was answered.
  TempoResposta->SetEnabled(false);
  Interrogacao->hide();
  Exclamacao->hide();
  BtSim->hide();
  BtNao->hide();
  BtOk->hide();
  Action = caFree;
}

// Only the answer is recorded; the ModalResult given to the button in the constructor ends the
// modal loop.
void TDisplayKelvor::BtSimClick(QObject*) { Resposta->setText(QStringLiteral("SIM")); }

void TDisplayKelvor::BtNaoClick(QObject*) { Resposta->setText(QStringLiteral("NAO")); }

void TDisplayKelvor::BtOkClick(QObject*) {
  Screen->SetCursor(crDefault);
  Close();
}

void TDisplayKelvor::TempoRespostaTimer(QObject*) {
  // With a Tempo of 3 the ticks leave 2, 1 and 0, and the third one closes the dialog.
  --contagem_;
  if (kv::Visivel(BtSim)) {
    BtSim->setText(LegendaSimContagem(contagem_));
    BtSim->setFocus();
    if (contagem_ <= 0) {
      // A question that runs out of time is answered "SIM", unlike one merely closed, which keeps
      // the initial "NAO".
      Resposta->setText(QStringLiteral("SIM"));
      Close();
      return;
    }
  }
  if (kv::Visivel(BtOk)) {
    BtOk->setText(LegendaOkContagem(contagem_));
    if (contagem_ <= 0) {
      BtOk->setFocus();
      Screen->SetCursor(crDefault);
      Close();
    }
  }
}

QString ApresentaDisplayKelvor(const kv::PedidoMensagem& p) {
  // A message asked while another waits for its answer (a timer's, a step's
  // that runs meanwhile) comes after it, never over it.
  const auto outraAberta = [] {
    // Answered dialogs are skipped because they may linger until they are freed; counting them
    // would prolong the wait.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TDisplayKelvor*>(w); m && m->isVisible() && !m->Respondida()) return true;
    return false;
  };
  while (outraAberta()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  auto* d = new TDisplayKelvor(nullptr);
  DisplayKelvor = d;
  // Events run while the dialog is modal and may destroy it, so it is watched through a QPointer
  // and not read blindly through d.
  QPointer<TDisplayKelvor> vivo(d);
  try {
    // The callback runs with DisplayKelvor already set and before the modal loop starts, so it can
    // reach the new dialog through the global.
    if (p.aoCriar) p.aoCriar();
    d->Pergunta(p.texto, p.titulo, p.tipo, p.linhas, p.corFonte, p.tempo, p.largura, p.topo);
  } catch (...) {
    // A dialog that could not be shown is not left among the open forms.
    if (vivo) d->Release();
    throw;
  }
  // A dialog destroyed before its answer could be read counts as "NAO".
  if (!vivo) return QStringLiteral("NAO");
  // The dialog frees itself once pending messages ran; its answer is still here.
  return d->Resposta->text();
}

void InstalaTelasDeMensagem() {
  kv::InstalaDialogosPadrao();
  kv::defineApresentadorMensagem(ApresentaDisplayKelvor);
  kv::defineApresentadorAviso(ApresentaAviso);
  kv::defineApresentadorAlerta(ApresentaAlerta);
  kv::defineManipuladorErro([](const QString& mensagem) {
    MostraMensagem(mensagem, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  });
}
