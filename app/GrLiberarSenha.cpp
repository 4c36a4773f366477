#include "app/GrLiberarSenha.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScreen>

#include "app/FrameTransparent.h"
#include "app/GrLiberarSenhaRegras.h"
#include "app/core/FrmVariaveis.h"
#include "common/KvTimer.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/GrTeclado.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvImageGen.h"
#include "platform/gui/KvOciosoTela.h"

namespace {

// The colour of the field being typed in.
constexpr TColor CorEntradaLiberacao = TColor(0x80FFFF);

void pinta(QWidget* w, TColor fundo, TColor letra) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, kv::CorQt(fundo));
  p.setColor(QPalette::Base, kv::CorQt(fundo));
  p.setColor(QPalette::WindowText, kv::CorQt(letra));
  p.setColor(QPalette::Text, kv::CorQt(letra));
  w->setPalette(p);
}

}  // namespace

TSenhaLiberacao::TSenhaLiberacao(QWidget* owner) : TForm(owner, QStringLiteral("SenhaLiberacao")) {
  setupUi(this);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  KeyPreview = true;
  SenhaAutorizacaoSenha->setEchoMode(QLineEdit::Password);
  kv::Eventos(AutorizacaoSenhaSiga)->OnClick = [this](QObject* s) { AutorizacaoSenhaSigaClick(s); };
  kv::Eventos(AutorizacaoSenhaSaida)->OnClick = [this](QObject*) { SetModalResult(mrCancel); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnKeyDown = [this](QObject*, int& Key, TShiftState Shift) {
    if (KvTempo) TKvTempo::ReiniciaTimer(KvTempo->TempoFilme);
    if (Key == 'S' && (Shift & ssAlt)) {
      Key = 0;
      AutorizacaoSenhaSigaClick(this);
    } else if (Key == VK_F1) {
      ChamaAjuda(QStringLiteral("COMOUSAR"), QString());
    } else if (Key == VK_RETURN) {
      Key = 0;
      segue(ActiveControl());
      Abort();
    }
  };
  // The field being typed in stands out; a read-only reason keeps its colour.
  for (QWidget* campo : {static_cast<QWidget*>(ApelidoAutorizacaoSenha), static_cast<QWidget*>(SenhaAutorizacaoSenha),
                         static_cast<QWidget*>(MemoLiberacao)}) {
    kv::Eventos(campo)->OnEnter = [](QObject* s) {
      auto* w = static_cast<QWidget*>(s);
      if (!kv::ControleSoLeitura(w)) kv::DefineCorControle(w, CorEntradaLiberacao);
    };
    kv::Eventos(campo)->OnExit = [](QObject* s) {
      auto* w = static_cast<QWidget*>(s);
      if (!kv::ControleSoLeitura(w)) kv::DefineCorControle(w, clWhite);
    };
  }
  // The user list opens as its field takes the focus; Enter in the open list
  // picks the highlighted user and closes the list (eventFilter).
  ApelidoAutorizacaoSenha->view()->installEventFilter(this);
  ApelidoAutorizacaoSenha->view()->parentWidget()->installEventFilter(this);
  ApelidoAutorizacaoSenha->installEventFilter(this);
  kv::Eventos(SenhaAutorizacaoSenha)->OnClick = [this](QObject*) { tecladoNoCampo(SenhaAutorizacaoSenha); };
  kv::Eventos(MemoLiberacao)->OnClick = [this](QObject*) { tecladoNoCampo(MemoLiberacao); };
  kv::ReiniciaOciosoNaTela(this);
  FormCreate(this);
}

void TSenhaLiberacao::FormCreate(QObject*) {
  AjustaResolucao(this);
  CarregaBotaoMenu(AutorizacaoSenhaSiga, QStringLiteral("\\peqsiga"), QStringLiteral("go-next"), 36);
  CarregaBotaoMenu(AutorizacaoSenhaSaida, QStringLiteral("\\peqsair"), QStringLiteral("system-log-out"), 36);
  QPalette p = PnTop->palette();
  const QImage degrade = Variaveis->DegradeePadrao.Picture();
  if (!degrade.isNull()) p.setBrush(QPalette::Window, QBrush(degrade.scaled(600, 44)));
  p.setColor(QPalette::WindowText, kv::CorQt(Variaveis->CorLetraDegradee.FontColor));
  PnTop->setPalette(p);
  PnNumeroRandomico->setText(NumeroDesafio([] { return int(QRandomGenerator::global()->bounded(99999)); }));
  MemoLiberacao->clear();
  ApelidoAutorizacaoSenha->clear();
  SenhaAutorizacaoSenha->clear();
}

bool TSenhaLiberacao::LiberacaoAutorizacao(const QString& Titulo, const QString& Direito, const QString& Detalhe,
                                           const QString& Mensagem, double Desconto, TColor Cor, bool PedeMotivo) {
  direito_ = Direito;
  liberador_.clear();
  const bool supervisor = Direito.compare(QLatin1String("SUPERVISOR"), Qt::CaseInsensitive) == 0;
  SetCaption(supervisor ? Titulo + QStringLiteral(" [ SUPERVISOR ]") : Titulo);
  ImTitulo->setText(Caption());
  bool motivo = PedeMotivo;
  if (supervisor) {
    ApelidoAutorizacaoSenha->addItems(CandidatosLiberacao(Direito, Contexto));
  } else if (!Mensagem.isEmpty()) {
    // The preset text is shown for the releaser to read; the releaser is still
    // someone who holds the right, never the logged user by his password alone.
    MemoLiberacao->setPlainText(Mensagem);
    MemoLiberacao->setReadOnly(true);
    pinta(MemoLiberacao, Cor, clWhite);
    PnLabelMotivoAlteracao->setVisible(false);
    ApelidoAutorizacaoSenha->addItems(CandidatosLiberacao(Direito, Contexto));
    motivo = true;
  } else {
    ApelidoAutorizacaoSenha->addItems(CandidatosLiberacao(Direito, Contexto));
  }
  liberado_ = false;
  respostasErradas_ = 0;
  if (ApelidoAutorizacaoSenha->count() == 0) {
    MostraMensagem(quem() + QStringLiteral(", Nenhum usuário tem direito a liberar [") + Titulo +
                       QStringLiteral("] fale com o supervisor !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  const int proprio = ApelidoAutorizacaoSenha->findText(quem(), Qt::MatchFixedString);
  // He releases himself within his own discount limit; a discount above it asks
  // for a releaser whose limit covers it.
  if (!PedeMotivo && Mensagem.isEmpty() && proprio >= 0 &&
      LimiteDoLiberadorCobre(ApelidoAutorizacaoSenha->itemText(proprio), Desconto, Contexto)) {
    liberador_ = ApelidoAutorizacaoSenha->itemText(proprio);
    GravaLog(Caption().trimmed(), Detalhe + u'\n' + QStringLiteral("Usuário Logado:") + quem(), liberador_);
    return true;
  }
  // The user the field shows is the one the confirmation checks: the logged
  // user when he is listed, else the first of the list (the one its list
  // highlights as it drops down), never a name shown over an empty choice.
  ApelidoAutorizacaoSenha->setCurrentIndex(proprio >= 0 ? proprio : 0);
  focaSenha_ = !Mensagem.isEmpty() && proprio >= 0;
  pinta(PnNumeroRandomico, Cor, clWhite);
  pinta(PnLabelMotivoAlteracao, Cor, clWhite);
  PnMotivoLiberacao->setVisible(motivo);
  ShowModal();
  QString mensagem;
  const bool ok = ConcluiLiberacao(liberado_, Caption(), Detalhe, ApelidoAutorizacaoSenha->currentText(), Desconto,
                                   motivo, MemoLiberacao->toPlainText(), &mensagem, Contexto);
  if (!mensagem.isEmpty()) MostraMensagem(mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  if (ok) liberador_ = ApelidoAutorizacaoSenha->currentText();
  return ok;
}

void TSenhaLiberacao::FormShow(QObject*) {
  adjustSize();
  // The releaser named by the caller types his password; anyone else picks his
  // name first, from the list that drops down.
  if (focaSenha_) SenhaAutorizacaoSenha->setFocus();
  else ApelidoAutorizacaoSenha->setFocus();
}

void TSenhaLiberacao::AutorizacaoSenhaSigaClick(QObject*) {
  const RecusaLiberacao r = ConfereLiberador(
      ApelidoAutorizacaoSenha->currentText(), SenhaAutorizacaoSenha->text(), direito_, PnNumeroRandomico->text(),
      PnMotivoLiberacao->isVisible() && !MemoLiberacao->isReadOnly(), MemoLiberacao->toPlainText(), Contexto);
  if (!r.Aceito()) {
    // The challenge stays the same for the whole dialog: a few wrong answers end it.
    if (r.RespostaErrada && ++respostasErradas_ >= MaximoRespostasErradas) {
      MostraMensagem(quem() + QStringLiteral(", resposta incorreta pela terceira vez, liberação cancelada !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      SetModalResult(mrCancel);
      return;
    }
    QWidget* foco = r.Foco == CampoLiberacao::Motivo  ? static_cast<QWidget*>(MemoLiberacao)
                    : r.Foco == CampoLiberacao::Senha ? static_cast<QWidget*>(SenhaAutorizacaoSenha)
                                                      : static_cast<QWidget*>(ApelidoAutorizacaoSenha);
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, foco);
    return;
  }
  liberado_ = true;
  SetModalResult(mrOk);
}

void TSenhaLiberacao::segue(QWidget* Campo) {
  if (Campo == ApelidoAutorizacaoSenha) SenhaAutorizacaoSenha->setFocus();
  else if (Campo == SenhaAutorizacaoSenha && PnMotivoLiberacao->isVisible() && !MemoLiberacao->isReadOnly())
    MemoLiberacao->setFocus();
  else AutorizacaoSenhaSigaClick(this);
}

void TSenhaLiberacao::tecladoNoCampo(QWidget* Campo) {
  if (kv::ControleSoLeitura(Campo)) return;
  const QPoint canto = Campo->mapToGlobal(QPoint(Campo->width(), 0));
  const QString mascara = Campo == SenhaAutorizacaoSenha ? QStringLiteral("senha") : QString();
  if (!AbreTeclado(Campo, canto.y(), canto.x(), QStringLiteral("A"), QStringLiteral("N"), mascara)) return;
  Campo->setFocus();
  segue(Campo);
}

void TSenhaLiberacao::abreListaUsuarios() {
  QComboBox* lista = ApelidoAutorizacaoSenha;
  if (lista->isVisible() && lista->count() > 0 && !lista->view()->isVisible()) lista->showPopup();
}

bool TSenhaLiberacao::eventFilter(QObject* Objeto, QEvent* Evento) {
  // The user list drops down whenever its field takes the focus, also when the
  // window gets the keyboard back (which closes an open list).
  if (Objeto == ApelidoAutorizacaoSenha && Evento->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(Evento)->reason() != Qt::PopupFocusReason)
    abreListaUsuarios();
  QAbstractItemView* vista = ApelidoAutorizacaoSenha->view();
  // A click beside the open list closes it and reaches the field clicked (the
  // password typed right after goes there), not only closes the list.
  if (Objeto == vista->parentWidget() && Evento->type() == QEvent::MouseButtonPress && vista->isVisible()) {
    const QPoint ponto = static_cast<QMouseEvent*>(Evento)->globalPosition().toPoint();
    QWidget* alvo = vista->parentWidget()->rect().contains(vista->parentWidget()->mapFromGlobal(ponto))
                        ? nullptr
                        : childAt(mapFromGlobal(ponto));
    while (alvo && alvo != this && !(alvo->focusPolicy() & Qt::ClickFocus)) alvo = alvo->parentWidget();
    if (alvo && alvo != this && alvo != ApelidoAutorizacaoSenha && alvo->isEnabled()) {
      ApelidoAutorizacaoSenha->hidePopup();
      alvo->setFocus(Qt::MouseFocusReason);
      return true;
    }
  }
  const bool tecla = Evento->type() == QEvent::ShortcutOverride || Evento->type() == QEvent::KeyPress;
  if (Objeto == vista && vista->isVisible() && tecla) {
    const int k = static_cast<QKeyEvent*>(Evento)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // The list takes the Enter as a key press, so that closing it does not
      // hand the same key to the user field, which would move on to the password.
      if (Evento->type() == QEvent::ShortcutOverride) return true;
      if (vista->currentIndex().isValid()) ApelidoAutorizacaoSenha->setCurrentIndex(vista->currentIndex().row());
      ApelidoAutorizacaoSenha->hidePopup();
      return true;
    }
  }
  return TForm::eventFilter(Objeto, Evento);
}

QString TSenhaLiberacao::quem() const { return Contexto.Usuario.isEmpty() ? ApelidoLogado : Contexto.Usuario; }

void InstalaLiberacaoSupervisor() {
  DefineLiberacaoSupervisorSessao([](const SessaoCaixa* Sessao, const QString& Titulo, const QString& Direito,
                                     const QString& Mensagem, quint8 Flag, int Cor, double Valor,
                                     const QString& Detalhe, QString* Liberador) {
    TSenhaLiberacao f;
    if (Sessao) f.Contexto = {Sessao->Apelido(), Sessao->Rede};
    const bool ok =
        f.LiberacaoAutorizacao(Titulo, Direito, Detalhe, Mensagem, Valor, static_cast<TColor>(Cor), Flag != 0);
    if (Liberador) *Liberador = f.Liberador();
    return ok;
  });
}
