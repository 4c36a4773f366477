#include "platform/gui/KvForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVariant>

#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"

namespace {
QList<TForm*>& formularios() {
  static QList<TForm*> l;
  return l;
}
}  // namespace

TForm::TForm(QWidget* owner, const QString& nome) : QDialog(owner) {
  kv::IniciaGui();
  if (!nome.isEmpty()) setObjectName(nome);
  formularios().append(this);
  aplicaFlags();
}

TForm::~TForm() { formularios().removeAll(this); }

int TForm::Tag() const { return kv::Tag(this); }

void TForm::SetTag(int t) { kv::DefineTag(this, t); }

void TForm::chama(const kv::NotifyEvent& h) {
  if (!h) return;
  auto copia = h;  // the handler may replace or clear itself
  kv::guarded([&] { copia(this); });
}

void TForm::aplicaFlags() {
  const bool visivel = isVisible();
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint;
  switch (borda_) {
    case bsNone:
      f |= Qt::FramelessWindowHint;
      break;
    case bsDialog:
      f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
          Qt::WindowCloseButtonHint;
      break;
    case bsToolWindow:
    case bsSizeToolWin:
      f = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      break;
    case bsSingle:
    case bsSizeable:
      f |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
      break;
  }
  if (estilo_ == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
  setWindowFlags(f);
  setSizeGripEnabled(false);
  if (visivel) show();
}

void TForm::SetFormStyle(TFormStyle s) {
  if (s == estilo_) return;
  estilo_ = s;
  aplicaFlags();
}

void TForm::SetBorderStyle(TBorderStyle b) {
  if (b == borda_) return;
  borda_ = b;
  aplicaFlags();
}

TWindowState TForm::WindowState() const {
  if (isMinimized()) return wsMinimized;
  if (isMaximized()) return wsMaximized;
  return wsNormal;
}

void TForm::SetWindowState(TWindowState w) {
  Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (w == wsMinimized) s |= Qt::WindowMinimized;
  if (w == wsMaximized) s |= Qt::WindowMaximized;
  // Maximised is only a request to a window manager: on a till's bare X display
  // nobody honours it and the form kept its design size, past the screen's edges.
  // The form also takes the screen's free area itself (the headless platform of
  // the tests keeps the design size its pictures are checked against).
  static const bool semTela = kv::PlataformaSemTela();
  if (w == wsMaximized && !semTela)
    if (QScreen* tela = screen()) setGeometry(tela->availableGeometry());
  setWindowState(s);
}

void TForm::SetVisible(bool v) {
  if (v) {
    if (!isVisible()) show();
  } else if (isVisible()) {
    hide();
  }
}

QWidget* TForm::ActiveControl() const { return focusWidget(); }

void TForm::SetActiveControl(QWidget* w) {
  if (w && w->window() == window()) w->setFocus(Qt::OtherFocusReason);
}

void TForm::SetColor(int cor) {
  QPalette p = palette();
  p.setColor(QPalette::Window, kv::CorQt(cor));
  setPalette(p);
  setAutoFillBackground(true);
}

void TForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TForm::BringToFront() {
  if (!isVisible()) return;
  // The headless platform of the tests has no stacking order to change.
  static const bool semPilha = kv::PlataformaSemTela();
  if (!semPilha) raise();
  activateWindow();
  // The headless platform does not activate a window shown again while it still
  // holds the platform focus; the form activates itself as a desktop would.
  if (semPilha && !isActiveWindow()) QApplication::setActiveWindow(this);
}

void TForm::centraliza() {
  QRect area;
  if (posicao_ == poScreenCenter) {
    if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
  } else if (posicao_ == poMainFormCenter || posicao_ == poOwnerFormCenter) {
    QWidget* ref = nullptr;
    if (posicao_ == poOwnerFormCenter && parentWidget()) ref = parentWidget()->window();
    if (!ref)
      for (TForm* f : formularios())
        if (f->principal_ && f != this) ref = f;
    if (ref) area = ref->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
  }
  if (area.isNull()) return;
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  if (posicao_ != poDesigned) centraliza();
  chama(OnShow);
}

void TForm::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (!e->spontaneous()) chama(OnHide);
}

void TForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  chama(OnResize);
}

bool TForm::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::DeferredDelete:
      disparaDestroy();
      break;
    case QEvent::WindowActivate: {
      bool r = QDialog::event(e);
      chama(OnActivate);
      return r;
    }
    case QEvent::WindowDeactivate: {
      bool r = QDialog::event(e);
      chama(OnDeactivate);
      return r;
    }
    case QEvent::Paint: {
      bool r = QDialog::event(e);
      chama(OnPaint);
      return r;
    }
    default:
      break;
  }
  return QDialog::event(e);
}

void TForm::keyPressEvent(QKeyEvent* e) {
  // Keys the focused control left unused reach the form here.
  const bool semModificador = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (e->key() == Qt::Key_Escape && semModificador) {
    if (QAbstractButton* b = BotaoCancelaAtivo()) {
      b->click();
    } else if (modal_ && EscFechaModal) {
      kv::guarded([this] { Close(); });
    } else {
      e->ignore();
    }
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && semModificador) {
    if (QPushButton* b = BotaoPadraoAtivo()) b->click();
    else e->ignore();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TForm::closeEvent(QCloseEvent* e) {
  // Closing from the window's close box or by close(): the form's own close.
  e->ignore();
  kv::guarded([this] { Close(); });
}

void TForm::done(int r) {
  if (modal_) SetModalResult(r == QDialog::Accepted ? mrOk : (r == QDialog::Rejected ? mrCancel : r));
  else kv::guarded([this] { Close(); });
}

void TForm::accept() { done(QDialog::Accepted); }

void TForm::reject() { done(QDialog::Rejected); }

bool TForm::CloseQuery() {
  bool pode = true;
  if (OnCloseQuery) {
    auto h = OnCloseQuery;
    h(this, pode);
  }
  return pode;
}

void TForm::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction acao = caHide;
  if (OnClose) {
    auto h = OnClose;
    h(this, acao);
  }
  switch (acao) {
    case caNone:
      return;
    case caHide:
      hide();
      break;
    case caMinimize:
      showMinimized();
      break;
    case caFree:
      Release();
      break;
  }
  if (principal_ && acao != caMinimize) QCoreApplication::quit();
}

void TForm::SetModalResult(int mr) {
  modalResult_ = mr;
  if (!modal_ || mr == 0 || verificacaoPendente_) return;
  // As the class library does: the loop looks at the result once the running
  // handler is over, so the handler may still take it back.
  verificacaoPendente_ = true;
  QMetaObject::invokeMethod(
      this, [this] { fechaModal(); }, Qt::QueuedConnection);
}

void TForm::fechaModal() {
  verificacaoPendente_ = false;
  if (!modal_ || !laco_ || modalResult_ == 0) return;
  TCloseAction acao = caNone;
  const bool ok = kv::guarded([&] {
    if (CloseQuery()) {
      acao = caHide;
      if (OnClose) {
        auto h = OnClose;
        h(this, acao);
      }
    }
  });
  if (!ok || acao == caNone) {
    modalResult_ = 0;
    return;
  }
  acaoModal_ = acao;
  laco_->exit(0);
}

int TForm::ShowModal() {
  if (modal_ || isVisible()) throw EKvErro(QStringLiteral("Não é possível mostrar como modal uma janela já visível"));
  // Without a screen and without a test script nobody could close the window.
  kv::ExigeRoteiroSemTela(kv::DescricaoJanela(this));
  modal_ = true;
  modalResult_ = 0;
  acaoModal_ = caHide;
  const TCursor cursorAnterior = Screen->Cursor();
  Screen->SetCursor(crDefault);
  setWindowModality(Qt::ApplicationModal);
  QPointer<TForm> eu(this);
  int r = mrCancel;
  try {
    r = kv::executaModal(this, [this, eu]() -> int {
      Show();
      if (!eu) return mrCancel;
      QEventLoop laco;
      laco_ = &laco;
      if (modalResult_ != 0) SetModalResult(modalResult_);  // set while showing
      laco.exec(QEventLoop::DialogExec);
      if (!eu) return mrCancel;
      laco_ = nullptr;
      return modalResult_;
    });
  } catch (...) {
    if (eu) {
      modal_ = false;
      laco_ = nullptr;
      hide();  // before the modality changes, so that it leaves the modal stack
      setWindowModality(Qt::NonModal);
    }
    Screen->SetCursor(cursorAnterior);
    throw;
  }
  if (!eu) return r;
  modal_ = false;
  hide();  // before the modality changes, so that it leaves the modal stack
  setWindowModality(Qt::NonModal);
  Screen->SetCursor(cursorAnterior);
  if (acaoModal_ == caFree) Release();
  return r;
}

void TForm::Release() {
  if (liberado_) return;
  liberado_ = true;
  formularios().removeAll(this);
  hide();
  deleteLater();
}

void TForm::Free() {
  disparaDestroy();
  delete this;
}

void TForm::disparaDestroy() {
  if (destroyDisparado_) return;
  destroyDisparado_ = true;
  liberado_ = true;
  formularios().removeAll(this);
  chama(OnDestroy);
}

void TForm::DefineBotao(QAbstractButton* b, int modalResult, bool padrao, bool cancela) {
  if (!b) return;
  if (modalResult != 0) {
    QPointer<TForm> eu(this);
    connect(b, &QAbstractButton::clicked, this, [eu, modalResult] {
      if (eu) eu->SetModalResult(modalResult);
    });
  }
  if (auto* pb = qobject_cast<QPushButton*>(b)) kv::DefineBotaoPadrao(pb, padrao);
  kv::DefineBotaoCancela(b, cancela);
}

QPushButton* TForm::BotaoPadraoAtivo() const {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (kv::BotaoPadrao(b) && b->isVisible() && b->isEnabled() && FormDe(b) == this) return b;
  return nullptr;
}

QAbstractButton* TForm::BotaoCancelaAtivo() const {
  for (QAbstractButton* b : findChildren<QAbstractButton*>())
    if (kv::BotaoCancela(b) && b->isVisible() && b->isEnabled() && FormDe(b) == this) return b;
  return nullptr;
}

TForm* TForm::FormDe(const QWidget* w) {
  for (const QWidget* a = w; a; a = a->parentWidget())
    if (auto* f = qobject_cast<const TForm*>(a)) return const_cast<TForm*>(f);
  return nullptr;
}

// ---- TScreen

int TScreen::FormCount() const { return static_cast<int>(formularios().size()); }

TForm* TScreen::Forms(int i) const { return formularios().value(i, nullptr); }

QList<TForm*> TScreen::ListaForms() const { return formularios(); }

TForm* TScreen::ActiveForm() const {
  auto* f = qobject_cast<TForm*>(QApplication::activeWindow());
  return (f && !f->Liberado()) ? f : nullptr;
}

namespace {
TCursor& cursorAtual() {
  static TCursor c = crDefault;
  return c;
}

Qt::CursorShape formaDe(TCursor c) {
  switch (c) {
    case crHourGlass:
      return Qt::WaitCursor;
    case crSQLWait:
      return Qt::BusyCursor;
    case crHandPoint:
      return Qt::PointingHandCursor;
    case crIBeam:
      return Qt::IBeamCursor;
    case crCross:
      return Qt::CrossCursor;
    case crNo:
      return Qt::ForbiddenCursor;
    default:
      return Qt::ArrowCursor;
  }
}
}  // namespace

TCursor TScreen::Cursor() const { return cursorAtual(); }

void TScreen::SetCursor(TCursor c) {
  cursorAtual() = c;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (c == crDefault) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  } else if (QGuiApplication::overrideCursor()) {
    QGuiApplication::changeOverrideCursor(QCursor(formaDe(c)));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(formaDe(c)));
  }
}

int TScreen::Width() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

namespace {
TScreen tela;
}
TScreen* const Screen = &tela;
