#include "platform/gui/KvForm.h"
#include "platform/gui/KvAreaTela.h"

#include <QTimer>

#include <array>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVariant>
#include <QWindow>
#include <memory>
#include <vector>

#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvFormCede.h"

namespace {
QList<TForm*>& formularios() {
  static QList<TForm*> l;
  return l;
}

// The frame the window manager put around the last framed window seen: a form
// about to be shown for the first time has no frame yet and takes this one
// when it is fitted to the screen.
QMargins& molduraConhecida() {
  static QMargins m;
  return m;
}

QMargins molduraDe(const QWidget* w) {
  const QRect f = w->frameGeometry();
  const QRect g = w->geometry();
  return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// A window that stays on top of the others and waits for no answer: a splash,
// a notice, a non-modal tool.
bool notaNoTopo(const QWidget* w) {
  return w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint) && !w->isModal() &&
         w->windowModality() == Qt::NonModal;
}
}  // namespace

namespace {
// The events a person gives a window: what a modal window holds back from the others.
bool entradaDoUsuario(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}
}  // namespace

// While a form that gives way to its opener is shown, it watches the other
// windows where the window system hands them their input (the window itself,
// before its controls): input to them is held back as a modal window would,
// except a press on the opener, which closes the form and goes on to the control
// under the mouse.
class FiltroCedeAbridora : public QObject {
public:
  FiltroCedeAbridora(TForm* form, QWidget* abridora)
      : form_(form), abridora_(abridora), teclasDaAbridora_(form->property("_kvTeclasAbridora").toBool()) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != form && w->isVisible() && w->windowHandle()) w->windowHandle()->installEventFilter(this);
  }
  bool cedeu() const { return cedeu_; }
  // The opener active, as a desktop makes the window clicked (the headless
  // platform of the tests activates nothing by itself).
  void ativaAbridora() const {
    if (!abridora_ || !abridora_->isVisible()) return;
    abridora_->activateWindow();
    if (!abridora_->isActiveWindow()) QApplication::setActiveWindow(abridora_);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (cedeu_ || !form_ || !form_->isVisible() || !entrada(e->type())) return false;
    if (abridora_ && o == abridora_->windowHandle() && e->type() == QEvent::MouseButtonPress) {
      cedeu_ = true;
      form_->SetModalResult(mrCancel);
      // The opener takes the keyboard before the press gives the focus.
      ativaAbridora();
      return false;
    }
    if (teclasDaAbridora_ && abridora_ && o == abridora_->windowHandle() && tecla(e->type())) return false;
    return true;
  }

private:
  static bool tecla(QEvent::Type t) {
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
  }
  static bool entrada(QEvent::Type t) { return entradaDoUsuario(t); }

  QPointer<TForm> form_;
  QPointer<QWidget> abridora_;
  bool teclasDaAbridora_ = false;
  bool cedeu_ = false;
};

namespace {
// A key that types text: a letter, digit or sign, no command.
bool teclaDeTexto(const QKeyEvent* e) {
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString t = e->text();
  return !t.isEmpty() && t.at(0).isPrint() && t.at(0) != QLatin1Char(' ');
}
}  // namespace

// The last key or click a window was given, as the window system hands it:
// whether a message that shows now interrupts text being typed (a letter in a
// field) or follows a command (F5, Enter, a click). One for the application,
// kept as a child of it.
class UltimaEntrada : public QObject {
public:
  static UltimaEntrada* daAplicacao() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    for (QObject* o : app->children())
      if (auto* u = dynamic_cast<UltimaEntrada*>(o)) return u;
    auto* u = new UltimaEntrada(app);
    app->installEventFilter(u);
    return u;
  }
  // Whether the last input, less than Ms ago, was a key of text.
  bool textoHaPouco(qint64 Ms) const { return texto_ && desde_.isValid() && desde_.elapsed() < Ms; }

  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if ((t == QEvent::KeyPress || t == QEvent::MouseButtonPress) && qobject_cast<QWindow*>(o)) {
      texto_ = t == QEvent::KeyPress && teclaDeTexto(static_cast<QKeyEvent*>(e));
      desde_.start();
    }
    return false;
  }

private:
  explicit UltimaEntrada(QObject* pai) : QObject(pai) {}
  QElapsedTimer desde_;
  bool texto_ = false;
};

// A key or a click held back from a window while a message showed.
struct EntradaGuardada {
  QPointer<QWindow> janela;
  std::unique_ptr<QEvent> evento;
};

// The input a message held back, on its way back once it closed: each key and
// click goes back to its own window, in the order typed, at the next turn of the
// event loop. Never to another window: when the handler that asked goes on to
// open a window of its own (the CPF dialog after the consumer's question, the
// payment), the keys typed for the window under the question are not that new
// window's, and the modal window keeps them from their own. One list for the
// application, kept as a child of it.
class TeclasAdiantadas : public QObject {
public:
  static TeclasAdiantadas* daAplicacao(bool cria) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    for (QObject* o : app->children())
      if (auto* f = dynamic_cast<TeclasAdiantadas*>(o)) return f;
    return cria ? new TeclasAdiantadas(app) : nullptr;
  }
  void acrescenta(std::vector<EntradaGuardada>&& entradas) {
    if (entradas.empty()) return;
    for (EntradaGuardada& t : entradas) entradas_.push_back(std::move(t));
    if (agendada_) return;
    agendada_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          agendada_ = false;
          entrega();
        },
        Qt::QueuedConnection);
  }

private:
  // Everything still on its way, in order, each to its own window. A press
  // handed back is no event of the window system, which Qt gives the focus for:
  // the control under it takes the focus first, in its turn among the keys.
  void entrega() {
    std::vector<EntradaGuardada> entradas = std::move(entradas_);
    entradas_.clear();
    for (const EntradaGuardada& t : entradas) {
      QWindow* alvo = t.janela.data();
      if (!alvo) continue;
      if (t.evento->type() == QEvent::MouseButtonPress) {
        const QPoint ponto = static_cast<const QMouseEvent*>(t.evento.get())->position().toPoint();
        QMetaObject::invokeMethod(
            this, [janela = QPointer<QWindow>(alvo), ponto] { focaNoClique(janela, ponto); }, Qt::QueuedConnection);
      }
      QCoreApplication::postEvent(alvo, t.evento->clone());
    }
  }
  static void focaNoClique(QWindow* Janela, const QPoint& Ponto) {
    if (!Janela) return;
    for (QWidget* topo : QApplication::topLevelWidgets()) {
      if (topo->windowHandle() != Janela || !topo->isVisible()) continue;
      QWidget* w = topo->childAt(Ponto);
      while (w && !(w->focusPolicy() & Qt::ClickFocus)) w = w->parentWidget();
      if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::MouseFocusReason);
      return;
    }
  }

  explicit TeclasAdiantadas(QObject* pai) : QObject(pai) {}
  std::vector<EntradaGuardada> entradas_;
  bool agendada_ = false;
};

// While a message shows, it holds back the input of the other windows itself
// (Qt's modality would drop their keys and clicks before anyone sees them): the
// keys and clicks the window system still hands them (typed before the message
// took the keyboard), and the clicks in the window typed in, are kept, in order,
// and handed back to their window once it closes (TeclasAdiantadas), after the
// handler that asked has gone on. The clerk who typed on loses nothing of what
// he typed, and a click on another field moves the typing that follows it there.
//
// Under a window manager the message takes the keyboard as soon as it shows,
// so the keys typed on reach the message itself. Those that are still the
// clerk's typing go back to the window he typed in as well: every key of the
// stream that was under way (the first within a reaction's time of the
// message showing, each next one as close to the one before), and after it
// any letter, digit or sign, which the message has no use for. A key after a
// pause that the message acts on (Enter, Space, Esc, a move, Alt with a
// letter) answers the message, as the clerk means it to.
//
// A question (a message whose buttons have a letter of their own, "&Sim" and
// "&Não") is answered by its own keys wherever they are typed while it shows:
// its letters, alone or with Alt, Enter and Esc. Its other keys are kept for
// the window typed in, as above. A question that a letter typed in a field
// raised ("deseja realmente alterar este arquivo ?") interrupts text: the keys
// typed on at speed are still the clerk's text ("s" and "n" among them) and
// its keys answer it only once that typing pauses.
class GuardaTeclasBloqueadas : public QObject {
public:
  explicit GuardaTeclasBloqueadas(TForm* form) : form_(form), ativa_(janelaComOTeclado()) {
    if (UltimaEntrada* u = UltimaEntrada::daAplicacao()) textoInterrompido_ = u->textoHaPouco(kReacaoMs);
    ultimaTecla_.start();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != form && w->isVisible() && w->windowHandle()) w->windowHandle()->installEventFilter(this);
    // The message's own window is made when it shows: watched from the
    // application, which sees the events of every window.
    qApp->installEventFilter(&daMensagem_);
    desde_.start();
  }
  // Once the form is hidden: the window that had the keyboard takes it back
  // (where no window manager gives it) and its keys follow.
  ~GuardaTeclasBloqueadas() override {
    qApp->removeEventFilter(&daMensagem_);
    if (ativa_ && ativa_->isVisible() && ativa_ != form_ &&
        (!QApplication::activeWindow() || QApplication::activeWindow() == form_)) {
      ativa_->activateWindow();
      if (!ativa_->isActiveWindow()) QApplication::setActiveWindow(ativa_);
    }
    if (!guardadas_.empty())
      if (TeclasAdiantadas* f = TeclasAdiantadas::daAplicacao(true)) f->acrescenta(std::move(guardadas_));
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (!form_ || !form_->isVisible() || !entradaDoUsuario(e->type())) return false;
    auto* janela = qobject_cast<QWindow*>(o);
    if (!janela) return true;
    switch (e->type()) {
      case QEvent::KeyPress:
        if (respondeComTecla(static_cast<QKeyEvent*>(e))) {
          respondidas_.push_back(static_cast<QKeyEvent*>(e)->key());
          return true;
        }
        guarda(janela, e);
        break;
      case QEvent::KeyRelease:
        if (auto* k = static_cast<QKeyEvent*>(e); respondidas_.contains(k->key())) {
          if (!k->isAutoRepeat()) respondidas_.removeOne(k->key());
          return true;
        }
        guarda(janela, e);
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        // A click on a field of the window typed in (the one that had the
        // keyboard, or any when none had it) moves the typing (a field clicked
        // between two words); a click elsewhere, or on a button, which would act
        // once the message closed, is held back as a modal window would.
        if ((!ativa_ || ativa_ == form_ || janela == ativa_->windowHandle()) &&
            !sobBotao(janela, static_cast<QMouseEvent*>(e)->position().toPoint()))
          guarda(janela, e);
        break;
      default:
        break;
    }
    return true;
  }

private:
  // The window typed in: the active one; when none is (a notice that showed and
  // went took it from the window system), the window a modal window waits in,
  // else the one visible window under the message.
  static QWidget* janelaComOTeclado() {
    if (QWidget* a = QApplication::activeWindow(); a && a->isVisible()) return a;
    if (QWidget* m = QApplication::activeModalWidget(); m && m->window()->isVisible()) return m->window();
    QWidget* unica = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets()) {
      if (!t->isVisible() || notaNoTopo(t)) continue;
      if (unica) return nullptr;
      unica = t;
    }
    return unica;
  }

  // Keys closer together than this are one stream of typing, not an answer.
  static constexpr qint64 kReacaoMs = 250;

  // The keys of the message's own window, seen from the application.
  class DaMensagem : public QObject {
  public:
    explicit DaMensagem(GuardaTeclasBloqueadas* g) : g_(g) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
      if (!g_->form_ || !g_->form_->isVisible() || o != g_->form_->windowHandle()) return false;
      return g_->daDigitacao(static_cast<QKeyEvent*>(e));
    }

  private:
    GuardaTeclasBloqueadas* g_;
  };

  // Whether the point of the window is over a button (or a control inside one).
  static bool sobBotao(QWindow* Janela, const QPoint& Ponto) {
    for (QWidget* topo : QApplication::topLevelWidgets()) {
      if (topo->windowHandle() != Janela) continue;
      for (QWidget* w = topo->childAt(Ponto); w; w = w->parentWidget())
        if (qobject_cast<QAbstractButton*>(w)) return true;
      return false;
    }
    return false;
  }

  void guarda(QWindow* janela, QEvent* e) { guardadas_.push_back({janela, std::unique_ptr<QEvent>(e->clone())}); }

  static bool soTexto(const QKeyEvent* e) { return teclaDeTexto(e); }

  // Whether a key pressed now may answer the question: at once when it follows
  // a command; when it interrupted text, once the typing paused, or with Alt
  // (never text).
  bool aceitaResposta(const QKeyEvent* e) {
    if (textoInterrompido_ && ultimaTecla_.elapsed() >= kReacaoMs) textoInterrompido_ = false;
    ultimaTecla_.start();
    return !textoInterrompido_ || (e->modifiers() & Qt::AltModifier);
  }

  // The letter a button answers to: the one after '&' in its caption.
  static QChar letraDoBotao(const QAbstractButton* b) {
    const QString t = b->text();
    for (qsizetype i = t.indexOf(u'&'); i >= 0 && i + 1 < t.size(); i = t.indexOf(u'&', i + 2))
      if (t.at(i + 1) != u'&') return t.at(i + 1).toUpper();
    return {};
  }
  QList<QAbstractButton*> botoesComLetra() const {
    QList<QAbstractButton*> r;
    if (!form_) return r;
    for (QAbstractButton* b : form_->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->isEnabled() && !letraDoBotao(b).isNull()) r << b;
    return r;
  }
  // The question's button that a letter typed (alone or with Alt) stands for.
  QAbstractButton* botaoDaTecla(const QKeyEvent* e) const {
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return nullptr;
    QChar letra = e->text().isEmpty() ? QChar() : e->text().at(0).toUpper();
    if (letra.isNull() && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) letra = QChar(e->key());
    if (letra.isNull()) return nullptr;
    for (QAbstractButton* b : botoesComLetra())
      if (letraDoBotao(b) == letra) return b;
    return nullptr;
  }
  static bool confirmaOuCancela(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
  }
  bool pergunta() const { return !botoesComLetra().isEmpty(); }

  // A key of the question typed in another window answers the question: its
  // letter presses its button, Enter and Esc go to the question as if typed there.
  bool respondeComTecla(QKeyEvent* e) {
    if (!aceitaResposta(e) || !pergunta()) return false;
    if (QAbstractButton* b = botaoDaTecla(e)) {
      b->click();
      return true;
    }
    if (!confirmaOuCancela(e) || !form_->windowHandle()) return false;
    QCoreApplication::postEvent(form_->windowHandle(), e->clone());
    return true;
  }

  // A key the message's window got: kept for the clerk's window (the one typed
  // in) when it is still his typing, else left to the message. A question's own
  // key answers it.
  bool daDigitacao(QKeyEvent* e) {
    if (e->type() == QEvent::KeyPress && aceitaResposta(e) && pergunta()) {
      if (QAbstractButton* b = botaoDaTecla(e)) {
        respondidas_.push_back(e->key());
        b->click();
        return true;
      }
      if (confirmaOuCancela(e)) return false;
    }
    if (e->type() == QEvent::KeyRelease && respondidas_.contains(e->key())) {
      if (!e->isAutoRepeat()) respondidas_.removeOne(e->key());
      return true;
    }
    if (!ativa_ || ativa_ == form_) return false;
    if (e->type() == QEvent::KeyRelease) {
      if (!seguradas_.contains(e->key())) return false;
      if (!e->isAutoRepeat()) seguradas_.removeOne(e->key());
      guarda(ativa_->windowHandle(), e);
      return true;
    }
    const bool seguida = emDigitacao_ && desde_.elapsed() < kReacaoMs;
    // A space as close to a letter kept is the space between two words of the
    // clerk's text, not the message's answer.
    const bool espacoDoTexto = e->key() == Qt::Key_Space && !(e->modifiers() & ~Qt::ShiftModifier) &&
                               ultimaFoiTexto_ && desde_.elapsed() < kReacaoMs;
    if (!seguida) emDigitacao_ = false;
    if (!seguida && !espacoDoTexto && !soTexto(e)) return false;
    desde_.restart();
    emDigitacao_ = seguida;
    ultimaFoiTexto_ = soTexto(e);
    if (!seguradas_.contains(e->key())) seguradas_.push_back(e->key());
    guarda(ativa_->windowHandle(), e);
    return true;
  }

  QPointer<TForm> form_;
  QPointer<QWidget> ativa_;
  std::vector<EntradaGuardada> guardadas_;
  QList<int> seguradas_;
  QList<int> respondidas_;  // keys whose press answered the question: their release too is spent
  QElapsedTimer ultimaTecla_;
  bool textoInterrompido_ = false;  // shown while text was typed, and that typing goes on
  QElapsedTimer desde_;
  bool emDigitacao_ = true;
  bool ultimaFoiTexto_ = false;  // the last key kept was a letter, digit or sign
  DaMensagem daMensagem_{this};
};

void kv::GuardaTeclasDasBloqueadas(TForm* Form, bool Guarda) {
  if (Form) Form->setProperty("_kvGuardaTeclas", Guarda);
}

void kv::CedeAoClicarNaAbridora(TForm* Form, bool Cede) {
  if (Form) Form->setProperty("_kvCedeAbridora", Cede);
}

void kv::AbridoraRecebeTeclas(TForm* Form, bool Recebe) {
  if (Form) Form->setProperty("_kvTeclasAbridora", Recebe);
}

QRect kv::EncaixaNaArea(const QRect& janela, const QMargins& moldura, const QRect& area) {
  if (area.isEmpty()) return janela;
  QRect r = janela;
  const int larguraMax = area.width() - moldura.left() - moldura.right();
  const int alturaMax = area.height() - moldura.top() - moldura.bottom();
  if (larguraMax > 0 && r.width() > larguraMax) r.setWidth(larguraMax);
  if (alturaMax > 0 && r.height() > alturaMax) r.setHeight(alturaMax);
  // The frame's corners inside the area.
  const int esquerda = area.left() + moldura.left();
  const int topo = area.top() + moldura.top();
  const int direita = area.right() - moldura.right();
  const int base = area.bottom() - moldura.bottom();
  if (r.right() > direita) r.moveRight(direita);
  if (r.bottom() > base) r.moveBottom(base);
  if (r.left() < esquerda) r.moveLeft(esquerda);
  if (r.top() < topo) r.moveTop(topo);
  return r;
}

TForm::TForm(QWidget* owner, const QString& nome) : QDialog(owner) {
  kv::IniciaGui();
  UltimaEntrada::daAplicacao();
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
  // The frame the window manager adds stays inside the free area as well.
  if (w == wsMaximized && !semTela)
    if (QScreen* tela = screen()) {
      const QMargins m = (windowFlags() & Qt::FramelessWindowHint) ? QMargins() : molduraConhecida();
      setGeometry(tela->availableGeometry().marginsRemoved(m));
    }
  setWindowState(s);
}

void TForm::SetVisible(bool v) {
  if (v) {
    if (!isVisible()) {
      ligaAbridora();
      show();
    }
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
    // Without an owner widget: the window it opens over (the one in use, or the
    // one that waits), as a message speaks for the window behind it.
    if (posicao_ == poOwnerFormCenter && !ref) ref = JanelaAbridora(this);
    // A main form that is hidden or minimised stands nowhere the user looks:
    // the screen is the reference then.
    if (!ref)
      for (TForm* f : formularios())
        if (f->principal_ && f != this && f->isVisible() && !f->isMinimized()) ref = f;
    if (ref) area = ref->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
  }
  if (area.isNull()) return;
  // A window's position is its frame's: the frame the window manager adds is
  // centred with it.
  QMargins moldura = molduraDe(this);
  if (moldura.isNull() && !(windowFlags() & Qt::FramelessWindowHint)) moldura = molduraConhecida();
  const QSize quadro = size().grownBy(moldura);
  move(area.x() + (area.width() - quadro.width()) / 2, area.y() + (area.height() - quadro.height()) / 2);
}

void TForm::encaixaNaTela() {
  // A maximised or full-screen window is the screen's already.
  if (isMaximized() || isFullScreen() || isMinimized()) return;
  QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!tela || kv::AreaLivreDaJanela(this).isEmpty()) return;
  const QRect area = tela->availableGeometry();
  QMargins moldura = molduraDe(this);
  if (moldura.isNull() && !(windowFlags() & Qt::FramelessWindowHint)) moldura = molduraConhecida();
  const QRect r = kv::EncaixaNaArea(geometry(), moldura, area);
  if (r == geometry()) return;
  // A layout's minimum never keeps a window larger than the screen.
  if (minimumWidth() > r.width()) setMinimumWidth(r.width());
  if (minimumHeight() > r.height()) setMinimumHeight(r.height());
  setGeometry(r);
}

QRect kv::AreaLivreDaJanela(const QWidget* w) {
  if (kv::PlataformaSemTela() && !qEnvironmentVariable("QT_QPA_PLATFORM").contains(u"configfile="))
    return QRect();
  const QWidget* janela = w ? w->window() : nullptr;
  QScreen* tela = janela && janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
  if (!tela) return QRect();
  QMargins moldura = janela ? molduraDe(janela) : QMargins();
  if (moldura.isNull() && !(janela && (janela->windowFlags() & Qt::FramelessWindowHint)))
    moldura = molduraConhecida();
  return tela->availableGeometry().marginsRemoved(moldura);
}

QWidget* TForm::JanelaAbridora(const QWidget* nova) {
  const QWindow* propria = nova ? nova->windowHandle() : nullptr;
  QWidget* const modal = QApplication::activeModalWidget();
  QWidget* const ativa = QApplication::activeWindow();
  // The active window opens it when the modal window waiting does not block it
  // (a window that modal window opened, such as the closing screen over the
  // full-screen till): closing the new window gives the keyboard back there.
  const bool ativaLivre = modal && ativa && ativa->window() != modal->window() && modal->windowHandle() &&
                          ativa->window()->windowHandle() &&
                          modal->windowHandle()->isAncestorOf(ativa->window()->windowHandle(),
                                                              QWindow::IncludeTransients);
  for (QWidget* w : ativaLivre ? std::array<QWidget*, 2>{ativa, modal} : std::array<QWidget*, 2>{modal, ativa}) {
    if (!w) continue;
    w = w->window();
    // A window that waits blocks the others even while minimised: what it
    // opens is its child all the same.
    if (w == nova || !w->isVisible() || (w != modal && w->isMinimized())) continue;
    // Never a window this one opened itself (a loop of owners).
    if (propria && w->windowHandle() && propria->isAncestorOf(w->windowHandle(), QWindow::IncludeTransients)) continue;
    return w;
  }
  return nullptr;
}

void TForm::ligaAbridora() {
  // A window opened from another is its child: the window manager keeps it on
  // top of its owner (a full-screen till included), and a window that waits for
  // an answer does not block the windows it opens itself. A form with an owner
  // widget is that owner's child already.
  abridora_ = nullptr;
  if (parentWidget()) return;
  QWidget* abridora = JanelaAbridora(this);
  if (!abridora) return;
  if (!modal_ && !QApplication::activeModalWidget()) return;  // nothing would block it
  if (!abridora->windowHandle()) return;
  create();
  abridora_ = abridora;
  religaAbridora();
}

// The window system's window of a form can be made anew while it shows (a page
// view inside needs another kind of surface): the new one is its opener's child
// again, or a waiting opener would stay on top of it.
void TForm::religaAbridora() {
  if (!abridora_ || parentWidget()) return;
  QWindow* w = windowHandle();
  QWindow* dono = abridora_->windowHandle();
  if (w && dono && w->transientParent() != dono) w->setTransientParent(dono);
}

void TForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;
  if (posicao_ != poDesigned) centraliza();
  encaixesAposMostrar_ = 0;
  // When it showed, for the window manager's placement that follows (no member:
  // every form's header stays as it is).
  setProperty("_kvMostradoEm", QDateTime::currentMSecsSinceEpoch());
  encaixaNaTela();
  // A window manager that frames the window where it stands sends it no move:
  // the frame it added is read a moment later all the same, and the window
  // fitted again with it (the frame's top edge had stayed above the screen).
  if (!kv::AreaLivreDaJanela(this).isEmpty())
    for (int ms : {150, 600})
      QTimer::singleShot(ms, this, [this] {
        const QMargins m = molduraDe(this);
        if (!isVisible() || m.isNull()) return;
        molduraConhecida() = m;
        encaixaNaTela();
      });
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
    case QEvent::WinIdChange: {
      bool r = QDialog::event(e);
      // A system window made anew while the form shows (a page view inside needs
      // another kind of surface) does not carry the form's modality: without it
      // the window manager keeps the waiting opener on top of this form.
      if (QWindow* w = windowHandle(); w && w->modality() != windowModality()) w->setModality(windowModality());
      religaAbridora();
      return r;
    }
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
    case QEvent::Move: {
      // Once the window manager framed the window, its real frame is known: the
      // window is fitted again with it (twice at most per showing, so that a
      // window manager with ideas of its own is not fought). A centred form is
      // centred again by that frame, and put back where it belongs when the
      // window manager placed it elsewhere as it mapped it (a window shown
      // again after another closed over it went to the top-left corner); only
      // right after it showed, never against the user moving it later.
      bool r = QDialog::event(e);
      const QMargins m = molduraDe(this);
      if (isVisible() && !m.isNull()) {
        molduraConhecida() = m;
        if (encaixesAposMostrar_ < 2) {
          ++encaixesAposMostrar_;
          const QVariant mostrado = property("_kvMostradoEm");
          if (posicao_ != poDesigned && mostrado.isValid() &&
              QDateTime::currentMSecsSinceEpoch() - mostrado.toLongLong() < 1000)
            centraliza();
          encaixaNaTela();
        }
      }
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
  // A form that gives way to its opener blocks through its watch, not Qt's
  // modality: Qt drops the clicks on a blocked window before anyone sees them.
  QWidget* abridora = property("_kvCedeAbridora").toBool() ? JanelaAbridora(this) : nullptr;
  std::unique_ptr<FiltroCedeAbridora> cede;
  if (abridora) cede = std::make_unique<FiltroCedeAbridora>(this, abridora);
  std::unique_ptr<GuardaTeclasBloqueadas> guarda;
  if (!abridora && property("_kvGuardaTeclas").toBool()) guarda = std::make_unique<GuardaTeclasBloqueadas>(this);
  setWindowModality(abridora || guarda ? Qt::NonModal : Qt::ApplicationModal);
  // A notice that stays on top (a splash, "Aguarde") never covers the form
  // that waits for input: that form stays on top as well while it waits.
  noTopoPorModal_ = false;
  if (!(windowFlags() & Qt::WindowStaysOnTopHint))
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != this && notaNoTopo(w)) {
        noTopoPorModal_ = true;
        break;
      }
  if (noTopoPorModal_) setWindowFlag(Qt::WindowStaysOnTopHint, true);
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
      devolveNoTopo();
    }
    Screen->SetCursor(cursorAnterior);
    throw;
  }
  if (!eu) return r;
  modal_ = false;
  hide();  // before the modality changes, so that it leaves the modal stack
  setWindowModality(Qt::NonModal);
  devolveNoTopo();
  if (cede && cede->cedeu()) cede->ativaAbridora();
  Screen->SetCursor(cursorAnterior);
  if (acaoModal_ == caFree) Release();
  return r;
}

void TForm::devolveNoTopo() {
  if (!noTopoPorModal_) return;
  noTopoPorModal_ = false;
  if (estilo_ != fsStayOnTop) setWindowFlag(Qt::WindowStaysOnTopHint, false);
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
  for (const QWidget* a = w; a; a = a->parentWidget()) {
    if (auto* f = qobject_cast<const TForm*>(a)) return const_cast<TForm*>(f);
    // A window of its own that is no form (a standard file or input dialog
    // opened over the form) answers its keys itself: the form behind it must not
    // take its Esc or Enter. A popup list still belongs to its control's form.
    if (a->isWindow() && a->windowType() != Qt::Popup) return nullptr;
  }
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
