/*
 * Shows the notice box and turns its outcome into the text "SIM" or "NAO". ApresentaAviso looks
 * for an open box, lets AcaoDaCaixaAviso decide whether to create, reuse, close or renew it, and
 * hands the line to Pergunta. Pergunta fills the box and either returns at once, leaving a running
 * status list, or blocks in ShowModal until a button or the countdown ends it. The answer travels
 * through the Resposta control: Pergunta presets it, the handlers overwrite it, and ApresentaAviso
 * reads it afterwards.
 */
#include "common/gui/GrAviso.h"

#include <QPointer>

#include "common/GrAvisoRegras.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControlesGauge.h"
#include "platform/gui/KvCorGui.h"

TFrmAviso* FrmAviso = nullptr;

namespace {
// The notice box open now: the form named "FrmAviso" among the open forms.
TFrmAviso* avisoAberto() {
  // The name alone is not enough: a form of another class under the same name fails the cast and
  // the search goes on.
  for (TForm* f : Screen->ListaForms())
    if (f->Name().compare(QLatin1String("FrmAviso"), Qt::CaseInsensitive) == 0)
      if (auto* a = dynamic_cast<TFrmAviso*>(f)) return a;
  return nullptr;
}

// A new box; nullptr when it could not be made.
TFrmAviso* criaAviso() {
  try {
    return new TFrmAviso(nullptr);
  } catch (...) {
    return nullptr;
  }
}
}  // namespace

TFrmAviso::TFrmAviso(QWidget* owner) : TForm(owner, QStringLiteral("FrmAviso")) {
  setupUi(this);
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  // Centred over the window it speaks for (the screen when none is shown).
  SetPosition(poOwnerFormCenter);
  ProDisplay->SetKind(gkPie);
  ProDisplay->SetBackColor(clWhite);
  ProDisplay->SetForeColor(6569500);
  BtSim->ModalResult = mrYes;
  BtSim->SetDefault(true);
  BtNao->ModalResult = mrNo;
  BtNao->SetCancel(true);
  BtOk->ModalResult = mrOk;
  BtOk->SetDefault(true);
  // Created stopped; Pergunta starts it when a time is given, and each tick is one second of the
  // countdown.
  TempoResposta = new TTimer(this, 1000, false);

  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  BtSim->OnClick = [this](QObject* s) { BtSimClick(s); };
  BtNao->OnClick = [this](QObject* s) { BtNaoClick(s); };
  BtOk->OnClick = [this](QObject* s) { BtOkClick(s); };
  connect(Btx1, &QPushButton::clicked, this, kv::protegido([this](bool) { Btx1Click(Btx1); }));
  TempoResposta->OnTimer = [this](QObject* s) { TempoRespostaTimer(s); };
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Exclamacao), static_cast<QWidget*>(BtSim),
                     static_cast<QWidget*>(BtNao), static_cast<QWidget*>(BtOk)})
    kv::Eventos(w)->OnMouseMove = [this](QObject* s, TShiftState sh, int x, int y) { MouseMove(s, sh, x, y); };
  // Called last because it works on controls that setupUi has already created.
  FormCreate(this);
}

TFrmAviso::~TFrmAviso() {
  // A renewed box may already be in the global when the old one is destroyed, so the pointer is
  // cleared only by the box it names.
  if (FrmAviso == this) FrmAviso = nullptr;
}

void TFrmAviso::FormCreate(QObject*) {
  AjustaResolucao(this);
  FundoAleatorio(Exclamacao);
}

void TFrmAviso::Pergunta(const QString& Texto, const QString&, const QString& Tipo, int, TColor CorFundo,
                         TColor CorFonte, int, int Tempo) {
  // Must be read before the text is appended: an empty document marks the first line of this box.
  // Size and colours are applied then, so later lines leave the look as it is.
  const bool novo = MemoMensagem->document()->isEmpty();
  contagem_ = Tempo;
  if (contagem_ > 0) TempoResposta->SetEnabled(true);
  // Preset so that closing without a choice counts as a refusal.
  Resposta->setText(QStringLiteral("NAO"));
  if (novo) {
    kv::DefineCorControle(MemoMensagem, CorFundo);
    kv::DefineCorFonteControle(MemoMensagem, CorFonte);
    resize(LarguraCaixaAviso, AlturaCaixaAviso);
    // Only the margins' own background: the buttons on the button row keep their colours.
    for (QWidget* w : {static_cast<QWidget*>(PnLeft), static_cast<QWidget*>(PnRight), static_cast<QWidget*>(PnTop),
                       static_cast<QWidget*>(PnResposta)}) {
      QPalette p = w->palette();
      p.setColor(QPalette::Window, kv::CorQt(CorFundo));
      w->setPalette(p);
    }
    PnMensagem->show();
  }
  MemoMensagem->appendPlainText(Texto);

  const ConteudoAviso conteudo = ConteudoDoAviso(Tipo);
  if (conteudo.ok) {
    Exclamacao->show();
    BtOk->show();
    PnResposta->show();
  } else if (conteudo.simNao) {
    Exclamacao->show();
    BtNao->show();
    BtSim->show();
  }

  if (!conteudo.modal) {
    // The caller goes on working while the box stays open; a further line finds it visible and is
    // just appended.
    if (!isVisible()) Show();
    return;
  }
  // A status box already open on the screen becomes the modal notice.
  if (isVisible()) hide();
  ShowModal();
}

void TFrmAviso::FormShow(QObject*) {
  BringToFront();
  // isHidden reads the panel's own flag, which is valid even while the form is still being shown.
  // The keyboard starts on the negative answer.
  if (!PnMensagem->isHidden() && kv::Visivel(BtNao)) BtNao->setFocus();
}

void TFrmAviso::FormClose(QObject*, TCloseAction& Action) {
  kv::ReiniciaOcioso();
  TempoResposta->SetEnabled(false);
  BtSim->hide();
  BtNao->hide();
  BtOk->hide();
  // The box is freed once closed, so its answer has to be read before the deletion takes place.
  Action = caFree;
}

// Records the answer only; the closing comes from the ModalResult given to the button in the
// constructor.
void TFrmAviso::BtSimClick(QObject*) { Resposta->setText(QStringLiteral("SIM")); }

void TFrmAviso::BtNaoClick(QObject*) { Resposta->setText(QStringLiteral("NAO")); }

void TFrmAviso::BtOkClick(QObject*) {
  Screen->SetCursor(crDefault);
  Close();
}

void TFrmAviso::Btx1Click(QObject*) { Close(); }

void TFrmAviso::MouseMove(QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); }

// Writes the count into the visible button, then lowers it. With Tempo 3 the ticks show 3, 2 and
// 1, and the fourth finds 0 and closes the box. Running out on BtSim answers "SIM", unlike closing
// by hand, which keeps the preset "NAO".
void TFrmAviso::TempoRespostaTimer(QObject*) {
  if (kv::Visivel(BtSim)) {
    BtSim->setText(LegendaSimContagemAviso(contagem_));
    if (contagem_ <= 0) {
      BtSim->setFocus();
      Resposta->setText(QStringLiteral("SIM"));
      Close();
      return;
    }
  }
  if (kv::Visivel(BtOk)) {
    BtOk->setText(LegendaOkContagemAviso(contagem_));
    if (contagem_ <= 0) {
      BtOk->setFocus();
      Screen->SetCursor(crDefault);
      Close();
      return;
    }
  }
  --contagem_;
}

QString ApresentaAviso(const kv::PedidoAviso& p) {
  TFrmAviso* aviso = avisoAberto();
  switch (AcaoDaCaixaAviso(aviso != nullptr, p.tipo)) {
    case AcaoCaixaAviso::Criar:
      aviso = criaAviso();
      break;
    case AcaoCaixaAviso::Usar:
      break;
    case AcaoCaixaAviso::Fechar:
      aviso->Close();
      aviso = nullptr;
      break;
    case AcaoCaixaAviso::Renovar:
      aviso->Close();
      aviso = criaAviso();
      break;
  }
  FrmAviso = aviso;
  // Without a box nothing can be shown; the caller gets the answer nobody gave.
  if (!aviso || !AvisoMostraLinha(p.tipo)) return QStringLiteral("NAO");
  // The box frees itself on closing, and events run inside Pergunta, so the raw pointer is not
  // used again until this guard shows that the box still exists.
  QPointer<TFrmAviso> vivo(aviso);
  try {
    aviso->Pergunta(p.texto, p.titulo, p.tipo, 0, p.corFundo, p.corFonte, p.extra, p.tempo);
  } catch (...) {
    // A box that could not be shown is not left among the open forms.
    if (vivo) vivo->Release();
    throw;
  }
  if (!vivo) return QStringLiteral("NAO");
  return aviso->Resposta->text();
}
