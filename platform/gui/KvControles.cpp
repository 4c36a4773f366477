#include "platform/gui/KvControles.h"
#include "platform/gui/KvControleEntrando.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVariant>
#include <optional>

#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvForm.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvOciosoTela.h"

namespace kv {
namespace {

QHash<const QWidget*, TEventosControle*>& tabelaEventos() {
  static QHash<const QWidget*, TEventosControle*> t;
  return t;
}

GanchoAjuda& ganchoAjuda() {
  static GanchoAjuda g;
  return g;
}

TShiftState estadoDe(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  if (b & Qt::LeftButton) s |= ssLeft;
  if (b & Qt::RightButton) s |= ssRight;
  if (b & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

TMouseButton botaoDe(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    default:
      return mbLeft;
  }
}

bool ehBotaoDeClique(const QWidget* w) {
  return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
}

// Controls that use Enter themselves: buttons press, memos break the line,
// grids move between cells.
bool usaEnter(const QWidget* c) {
  if (ehBotaoDeClique(c)) return true;
  if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) return !p->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(c)) return !t->isReadOnly();
  if (qobject_cast<const QAbstractItemView*>(c)) return true;
  return false;
}

// Calls a key handler; false when it swallowed the key (set it to 0) or failed.
bool chamaKeyDown(const KeyEvent& h, QObject* sender, int& vk, TShiftState s) {
  if (!h) return true;
  auto copia = h;
  if (!guarded([&] { copia(sender, vk, s); })) return false;
  return vk != 0;
}

bool chamaKeyPress(const KeyPressEvent& h, QObject* sender, QChar& c) {
  if (!h) return true;
  auto copia = h;
  if (!guarded([&] { copia(sender, c); })) return false;
  return !c.isNull();
}

void chamaNotify(const NotifyEvent& h, QObject* sender) {
  if (!h) return;
  auto copia = h;
  guarded([&] { copia(sender); });
}

// The control whose OnEnter handler is running (nullptr outside one).
QPointer<QWidget>& entrandoAgora() {
  static QPointer<QWidget> c;
  return c;
}

// The colour a focused edit had before it took the focus colour.
const char* const kPaletaOriginal = "_kvPaletaOriginal";

void aplicaCorEntrada(QWidget* c, const TForm* f) {
  if (!c->property(kPaletaOriginal).isValid()) c->setProperty(kPaletaOriginal, QVariant::fromValue(c->palette()));
  DefineCorControle(c, ControleSoLeitura(c)                   ? f->CorFocoSoLeitura
                       : qobject_cast<const QTextEdit*>(c) ? f->CorFocoTextoRico
                                                           : CorCampoFocado);
  SelecionaTexto(c);
}

void aplicaCorSaida(QWidget* c) {
  QVariant v = c->property(kPaletaOriginal);
  if (v.isValid()) {
    c->setPalette(v.value<QPalette>());
    c->setProperty(kPaletaOriginal, QVariant());
    // A text editor's viewport takes its colour back with it.
    if (qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QTextEdit*>(c))
      DefineCorControle(c, CorControle(c));
  }
  if (ControleSoLeitura(c)) {
    const TForm* f = TForm::FormDe(c);
    DefineCorControle(c, f ? f->CorSaidaSoLeitura : clSilver);
  }
}

// Dispatches the events of every widget to the control handlers and the form
// policies. One object for the whole application.
class Despachante : public QObject {
public:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Qt walks the application's filters by their place in its list: a filter
    // installed while a handler here runs a window of its own (a message
    // watching the keys) puts this one a place further down, and Qt hands it
    // the same event again once the handler is over, before the filter that
    // follows it (the sentinel) sees the event. A menu button's click then
    // opened its screen a second time as the first closed. The event a
    // handler spent other events inside is not dispatched twice.
    if (repetivel_) {
      const bool mesmo = repetivel_->Alvo == o && repetivel_->Evento == e && repetivel_->Tipo == e->type() &&
                         repetivel_->Momento == momentoDe(e);
      repetivel_.reset();
      if (mesmo) return false;
    }
    const quint64 chamada = ++chamadas_;
    const bool r = despacha(o, e);
    if (!r && chamadas_ != chamada) repetivel_ = EventoDespachado{o, e, e->type(), momentoDe(e)};
    return r;
  }

  // The filter after this one saw the event: Qt went on as it should, and a
  // later event that happens to have the same address is a new one.
  void Seguiu(const QObject* o, const QEvent* e) {
    if (repetivel_ && repetivel_->Alvo == o && repetivel_->Evento == e) repetivel_.reset();
  }

private:
  struct EventoDespachado {
    QObject* Alvo;
    QEvent* Evento;
    QEvent::Type Tipo;
    quint64 Momento;
  };
  static quint64 momentoDe(const QEvent* e) {
    return e->isInputEvent() ? static_cast<const QInputEvent*>(e)->timestamp() : 0;
  }
  // Every call seen, and the event whose handling saw others.
  quint64 chamadas_ = 0;
  std::optional<EventoDespachado> repetivel_;

  bool despacha(QObject* o, QEvent* e) {
    // Before any handler may spend the event.
    ObservaOcioso(o, e);
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::ContextMenu:
        break;
      default:
        return false;
    }
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
      case QEvent::KeyPress:
        return tecla(w, static_cast<QKeyEvent*>(e));
      case QEvent::KeyRelease:
        return teclaSolta(w, static_cast<QKeyEvent*>(e));
      case QEvent::FocusIn:
        focoEntra(w, static_cast<QFocusEvent*>(e));
        return false;
      case QEvent::FocusOut:
        focoSai(w, static_cast<QFocusEvent*>(e));
        return false;
      case QEvent::MouseButtonPress:
        return mouseDesce(w, static_cast<QMouseEvent*>(e));
      case QEvent::MouseButtonRelease:
        mouseSobe(w, static_cast<QMouseEvent*>(e));
        return false;
      case QEvent::MouseButtonDblClick:
        mouseDuplo(w, static_cast<QMouseEvent*>(e));
        return false;
      case QEvent::MouseMove:
        mouseMove(w, static_cast<QMouseEvent*>(e));
        return false;
      case QEvent::ContextMenu:
        return menuDoControle(w, static_cast<QContextMenuEvent*>(e));
      default:
        return false;
    }
  }

private:
  // A key event propagated from a child to its parent is not a key of the parent.
  static bool primeiroReceptor(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return !(f && f != w && w->isAncestorOf(f));
  }

  bool tecla(QWidget* w, QKeyEvent* e) {
    if (reenviando_ || !primeiroReceptor(w)) return false;
    QWidget* c = ControleDe(w);
    TForm* f = TForm::FormDe(c);
    TEventosControle* ev = EventosSeHouver(c);
    const bool preview = f && f->KeyPreview;
    // The handlers may ask whether the key came from the numeric keypad.
    const TeclaEmCurso marca(e->modifiers() & Qt::KeypadModifier);

    int vk = vkDeTeclaQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    const TShiftState s = estadoDe(e->modifiers());
    // Esc and Enter inside an open drop-down list belong to the list (close it,
    // pick the item): the form behind must not close or move on.
    if ((vk == VK_ESCAPE || vk == VK_RETURN) && w->window()->windowType() == Qt::Popup) return false;
    // Enter in a grid's cell: the cell's text reaches its field first, and a
    // refused text keeps the cell (nobody else acts on the key).
    if (vk == VK_RETURN && c != w && c->metaObject()->indexOfMethod("EntregaEdicao()") >= 0) {
      bool entregue = true;
      QMetaObject::invokeMethod(c, "EntregaEdicao", Qt::DirectConnection, Q_RETURN_ARG(bool, entregue));
      if (!entregue) return true;
    }
    if (vk != 0) {
      if (preview && !chamaKeyDown(f->OnKeyDown, f, vk, s)) return true;
      if (ev && !chamaKeyDown(ev->OnKeyDown, c, vk, s)) return true;
      // Enter outside buttons, memos and grids presses the form's default button.
      if (f && vk == VK_RETURN && !usaEnter(c)) {
        if (QPushButton* b = f->BotaoPadraoAtivo()) {
          b->click();
          return true;
        }
      }
    }

    const QChar original = caractereDaTecla(e->key(), e->text());
    if (original.isNull()) return false;
    QChar ch = original;
    if (preview && !chamaKeyPress(f->OnKeyPress, f, ch)) return true;
    if (ev && !chamaKeyPress(ev->OnKeyPress, c, ch)) return true;
    if (ch == original) {
      if (f && f->EnterMudaCampo && ch == QChar(13) && !usaEnter(c) && c != f) {
        FocaProximo(c, true);
        return true;
      }
      return false;
    }
    // A handler typed another character in its place.
    QKeyEvent novo(QEvent::KeyPress, 0, e->modifiers() & ~Qt::KeypadModifier, QString(ch));
    reenviando_ = true;
    QCoreApplication::sendEvent(w, &novo);
    reenviando_ = false;
    return true;
  }

  bool teclaSolta(QWidget* w, QKeyEvent* e) {
    if (!primeiroReceptor(w)) return false;
    QWidget* c = ControleDe(w);
    TForm* f = TForm::FormDe(c);
    TEventosControle* ev = EventosSeHouver(c);
    int vk = vkDeTeclaQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    if (vk == 0) return false;
    const TShiftState s = estadoDe(e->modifiers());
    if (f && f->KeyPreview && !chamaKeyDown(f->OnKeyUp, f, vk, s)) return true;
    if (ev && !chamaKeyDown(ev->OnKeyUp, c, vk, s)) return true;
    return false;
  }

  // The control that has entered (and not yet left) in each window.
  QHash<const QWidget*, QPointer<QWidget>> atual_;

  void focoEntra(QWidget* w, QFocusEvent* e) {
    if (e->reason() == Qt::PopupFocusReason) return;
    QWidget* c = ControleDe(w);
    QWidget* janela = c->window();
    QPointer<QWidget>& atual = atual_[janela];
    if (atual == c) return;  // the window got the focus back
    if (atual) sai(atual);
    atual = c;
    if (!ligado_.contains(janela)) {
      ligado_.insert(janela);
      connect(janela, &QObject::destroyed, this, [this, janela] {
        atual_.remove(janela);
        ligado_.remove(janela);
      });
    }
    // A control clicked while its window waited for the keyboard is entered only
    // when the window gets it, and the user may have typed into it meanwhile: what
    // was typed, the cursor and the selection stay as they are (selected, the next
    // key would replace the first word).
    if (e->reason() == Qt::ActiveWindowFocusReason && (c == clicado_ || digitadoSemFoco(w))) {
      const CursorDoTexto antes = CursorDoTexto::De(w);
      entra(c);
      antes.Devolve(w);
      return;
    }
    entra(c);
  }

  static bool digitadoSemFoco(QWidget* w) {
    if (auto* cb = qobject_cast<QComboBox*>(w)) w = cb->lineEdit();
    auto* l = qobject_cast<QLineEdit*>(w);
    return l && l->isModified();
  }

  // The cursor and the selection of an edit, kept across a handler that selects.
  struct CursorDoTexto {
    QPointer<QLineEdit> Edit;
    QPointer<QPlainTextEdit> Memo;
    int Posicao = 0, Inicio = -1, Tamanho = 0;
    QTextCursor Cursor;
    static CursorDoTexto De(QWidget* w) {
      CursorDoTexto c;
      if (auto* cb = qobject_cast<QComboBox*>(w)) w = cb->lineEdit();
      if (auto* l = qobject_cast<QLineEdit*>(w)) {
        c.Edit = l;
        c.Posicao = l->cursorPosition();
        c.Inicio = l->selectionStart();
        c.Tamanho = l->selectionLength();
      } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        c.Memo = m;
        c.Cursor = m->textCursor();
      }
      return c;
    }
    void Devolve(QWidget*) const {
      if (Edit) {
        if (Inicio >= 0 && Tamanho > 0) {
          // The selection as it was, the cursor at the end it stood at.
          if (Posicao == Inicio) Edit->setSelection(Inicio + Tamanho, -Tamanho);
          else Edit->setSelection(Inicio, Tamanho);
        } else {
          Edit->deselect();
          Edit->setCursorPosition(Posicao);
        }
      } else if (Memo) {
        Memo->setTextCursor(Cursor);
      }
    }
  };

  void focoSai(QWidget* w, QFocusEvent* e) {
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    QWidget* c = ControleDe(w);
    auto it = atual_.find(c->window());
    if (it == atual_.end() || it.value() != c) return;
    it.value() = nullptr;
    sai(c);
  }

  void entra(QWidget* c) {
    TForm* f = TForm::FormDe(c);
    if (f && f->CorFoco && ControleEditavel(c)) aplicaCorEntrada(c, f);
    EntraNoControle(c);
  }

  void sai(QWidget* c) {
    if (c->property(kPaletaOriginal).isValid()) aplicaCorSaida(c);
    // A bound control hands its text to the field before its exit handler runs; a
    // refused text keeps the focus in the control.
    if (auto* l = dynamic_cast<TLigacaoControle*>(c); l && !l->EntregaTexto()) {
      QPointer<QWidget> p(c);
      QTimer::singleShot(0, c, [p] {
        if (p && QApplication::focusWidget() != p) p->setFocus(Qt::OtherFocusReason);
      });
      return;
    }
    if (auto* ev = EventosSeHouver(c)) chamaNotify(ev->OnExit, c);
  }

  // The widget whose right-button press opened the help: the control's own menu,
  // which the window system asks for after that press, does not come over it.
  QPointer<QWidget> ajudaAberta_;

  bool menuDoControle(QWidget* w, QContextMenuEvent* e) {
    const bool ajuda = e->reason() == QContextMenuEvent::Mouse && ajudaAberta_ == w;
    ajudaAberta_ = nullptr;
    return ajuda;
  }

  bool mouseDesce(QWidget* w, QMouseEvent* e) {
    clicado_ = ControleDe(w);
    ajudaAberta_ = nullptr;
    TEventosControle* ev = EventosSeHouver(w);
    const QPoint p = e->position().toPoint();
    if (ev && ev->OnMouseDown) {
      auto h = ev->OnMouseDown;
      guarded([&] { h(w, botaoDe(e->button()), estadoDe(e->modifiers(), e->buttons()), p.x(), p.y()); });
      return false;
    }
    if (e->button() == Qt::RightButton && ganchoAjuda() && TForm::FormDe(w)) {
      QWidget* c = ControleDe(w);
      const QPoint g = e->globalPosition().toPoint();
      auto h = ganchoAjuda();
      ajudaAberta_ = w;
      guarded([&] { h(c, g.x(), g.y()); });
      return true;
    }
    return false;
  }

  void mouseSobe(QWidget* w, QMouseEvent* e) {
    TEventosControle* ev = EventosSeHouver(w);
    if (!ev) return;
    const QPoint p = e->position().toPoint();
    if (ev->OnMouseUp) {
      auto h = ev->OnMouseUp;
      guarded([&] { h(w, botaoDe(e->button()), estadoDe(e->modifiers(), e->buttons()), p.x(), p.y()); });
    }
    // Buttons and check boxes report their click through their own signal.
    if (e->button() == Qt::LeftButton && !qobject_cast<QAbstractButton*>(w) && w->rect().contains(p))
      chamaNotify(ev->OnClick, w);
  }

  void mouseDuplo(QWidget* w, QMouseEvent*) {
    QWidget* c = ControleDe(w);
    if (auto* ev = EventosSeHouver(c)) chamaNotify(ev->OnDblClick, c);
  }

  void mouseMove(QWidget* w, QMouseEvent* e) {
    TEventosControle* ev = EventosSeHouver(w);
    if (!ev || !ev->OnMouseMove) return;
    const QPoint p = e->position().toPoint();
    auto h = ev->OnMouseMove;
    guarded([&] { h(w, estadoDe(e->modifiers(), e->buttons()), p.x(), p.y()); });
  }

  bool reenviando_ = false;
  QSet<const QWidget*> ligado_;
  // The control the last mouse press was on.
  QPointer<QWidget> clicado_;
};

// Tells the dispatcher that an event went past it to the filters behind.
class SentinelaDespachante : public QObject {
public:
  explicit SentinelaDespachante(Despachante* d) : d_(d) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    d_->Seguiu(o, e);
    return false;
  }

private:
  Despachante* d_;
};

}  // namespace

void IniciaGui() {
  static Despachante* d = nullptr;
  if (d || !qApp) return;
  d = new Despachante;
  d->setParent(qApp);
  // The sentinel first: the filters installed later come before it, the
  // dispatcher right before it.
  auto* sentinela = new SentinelaDespachante(d);
  sentinela->setParent(qApp);
  qApp->installEventFilter(sentinela);
  qApp->installEventFilter(d);
  ServicoControles s;
  s.foca = [](QWidget* w) {
    if (!w || !w->isEnabled() || !w->isVisible() || w->focusPolicy() == Qt::NoFocus) return false;
    if (QWidget* j = w->window(); j && !j->isActiveWindow()) j->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    return true;
  };
  s.trazFrente = [](QWidget* w) {
    if (w) w->raise();
  };
  s.selecionaTexto = [](QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w); l && !l->isReadOnly()) l->selectAll();
    else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w); sb && !sb->isReadOnly()) sb->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->isEditable() && cb->lineEdit())
      cb->lineEdit()->selectAll();
  };
  s.cursorPadrao = [] { Screen->SetCursor(crDefault); };
  defineServicoControles(std::move(s));
}

TEventosControle::TEventosControle(QWidget* controle) : QObject(controle) {
  setObjectName(QStringLiteral("_kvEventos"));
  tabelaEventos().insert(controle, this);
  controle->setMouseTracking(true);
  auto change = [this] { chamaNotify(OnChange, Controle()); };
  auto click = [this] { chamaNotify(OnClick, Controle()); };
  if (auto* b = qobject_cast<QAbstractButton*>(controle)) {
    connect(b, &QAbstractButton::clicked, this, click);
    if (b->isCheckable()) connect(b, &QAbstractButton::toggled, this, change);
  }
  if (auto* l = qobject_cast<QLineEdit*>(controle)) connect(l, &QLineEdit::textChanged, this, change);
  if (auto* cb = qobject_cast<QComboBox*>(controle)) {
    connect(cb, &QComboBox::currentIndexChanged, this, change);
    if (cb->isEditable()) connect(cb, &QComboBox::editTextChanged, this, change);
  }
  if (auto* m = qobject_cast<QPlainTextEdit*>(controle)) connect(m, &QPlainTextEdit::textChanged, this, change);
  if (auto* m = qobject_cast<QTextEdit*>(controle)) connect(m, &QTextEdit::textChanged, this, change);
  if (auto* sb = qobject_cast<QSpinBox*>(controle)) connect(sb, &QSpinBox::valueChanged, this, change);
  if (auto* ds = qobject_cast<QDoubleSpinBox*>(controle)) connect(ds, &QDoubleSpinBox::valueChanged, this, change);
  if (auto* t = qobject_cast<QTabWidget*>(controle)) connect(t, &QTabWidget::currentChanged, this, change);
  if (auto* st = qobject_cast<QStackedWidget*>(controle)) connect(st, &QStackedWidget::currentChanged, this, change);
}

TEventosControle::~TEventosControle() {
  auto& t = tabelaEventos();
  for (auto it = t.begin(); it != t.end(); ++it) {
    if (it.value() == this) {
      t.erase(it);
      break;
    }
  }
}

QWidget* TEventosControle::Controle() const { return static_cast<QWidget*>(parent()); }

TEventosControle* Eventos(QWidget* controle) {
  IniciaGui();
  if (auto* ev = EventosSeHouver(controle)) return ev;
  return new TEventosControle(controle);
}

TEventosControle* EventosSeHouver(const QWidget* controle) { return tabelaEventos().value(controle, nullptr); }

void EntraNoControle(QWidget* controle) {
  TEventosControle* ev = EventosSeHouver(controle);
  if (!ev || !ev->OnEnter) return;
  QPointer<QWidget> antes = entrandoAgora();
  entrandoAgora() = controle;
  chamaNotify(ev->OnEnter, controle);
  entrandoAgora() = antes;
}

QWidget* ControleEntrando() { return entrandoAgora(); }

int Tag(const QWidget* controle) { return controle ? controle->property("Tag").toInt() : 0; }

void DefineTag(QWidget* controle, int tag) {
  if (controle) controle->setProperty("Tag", tag);
}

bool Visivel(const QWidget* controle) { return controle && !controle->isHidden(); }

QFont Fonte(const QString& familia, int pixels, bool negrito) {
  QFont f(familia);
  f.setPixelSize(pixels);
  f.setBold(negrito);
  return f;
}

QWidget* FocaProximo(QWidget* atual, bool avancar) {
  if (!atual) return nullptr;
  QWidget* janela = atual->window();
  QWidget* w = atual;
  for (;;) {
    w = avancar ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == atual) return nullptr;
    if (w->window() != janela || w == janela) continue;
    if (w->focusProxy()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
    if (!w->isEnabled() || !w->isVisibleTo(janela)) continue;
    w->setFocus(avancar ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return w;
  }
}

bool ControleEditavel(const QWidget* c) {
  if (!c) return false;
  if (qobject_cast<const QLineEdit*>(c) || qobject_cast<const QAbstractSpinBox*>(c) ||
      qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QTextEdit*>(c))
    return true;
  if (auto* cb = qobject_cast<const QComboBox*>(c)) return cb->isEditable();
  return false;
}

bool ControleSoLeitura(const QWidget* c) {
  // The data grid and the bound controls keep their own read-only flag.
  if (auto* g = qobject_cast<const TDBGrid*>(c)) return g->ReadOnly();
  if (auto* b = dynamic_cast<const TLigacaoControle*>(c); b && b->ReadOnly()) return true;
  if (auto* l = qobject_cast<const QLineEdit*>(c)) return l->isReadOnly();
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(c)) return s->isReadOnly();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) return p->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(c)) return t->isReadOnly();
  if (auto* v = qobject_cast<const QAbstractItemView*>(c))
    return v->editTriggers() == QAbstractItemView::NoEditTriggers;
  if (auto* cb = qobject_cast<const QComboBox*>(c)) return cb->lineEdit() && cb->lineEdit()->isReadOnly();
  return false;
}

void SelecionaTexto(QWidget* c) {
  if (auto* l = qobject_cast<QLineEdit*>(c)) l->selectAll();
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) s->selectAll();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) p->selectAll();
  else if (auto* t = qobject_cast<QTextEdit*>(c)) t->selectAll();
  else if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->lineEdit()) cb->lineEdit()->selectAll();
}

QWidget* ControleDe(QWidget* w) {
  if (!w) return w;
  QWidget* p = w->parentWidget();
  if (p && qobject_cast<QLineEdit*>(w) && (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))) return p;
  // The editor of a grid cell and the grid's drawing area belong to the grid.
  for (QWidget* a = p; a && !a->isWindow(); a = a->parentWidget())
    if (auto* v = qobject_cast<QAbstractItemView*>(a)) return v;
  return w;
}

void DefineGanchoAjuda(GanchoAjuda g) { ganchoAjuda() = std::move(g); }

void DefineBotaoCancela(QAbstractButton* b, bool cancela) {
  if (b) b->setProperty("_kvCancela", cancela);
}

bool BotaoCancela(const QAbstractButton* b) { return PropriedadeLigada(b, "_kvCancela"); }

void DefineBotaoPadrao(QPushButton* b, bool padrao) {
  if (!b) return;
  b->setProperty("_kvPadrao", padrao);
  b->setDefault(padrao);
}

bool BotaoPadrao(const QPushButton* b) { return PropriedadeLigada(b, "_kvPadrao"); }

bool PropriedadeLigada(const QObject* Objeto, const char* Nome) {
  if (!Objeto) return false;
  for (const QByteArray& n : Objeto->dynamicPropertyNames())
    if (n == Nome) return Objeto->property(Nome).toBool();
  return false;
}

namespace {

// The state of a control's enabling as last drawn whole, and the check, once the
// event loop runs, of a change made without repainting.
class PinturaDaHabilitacao : public QObject {
public:
  explicit PinturaDaHabilitacao(QWidget* w) : QObject(w), controle_(w), desenhado_(w->isEnabled()) {
    setObjectName(QStringLiteral("_kvPinturaDaHabilitacao"));
    w->installEventFilter(this);
  }
  void muda(bool Habilita) {
    const bool semPintura = controle_->testAttribute(Qt::WA_UpdatesDisabled);
    controle_->setAttribute(Qt::WA_UpdatesDisabled, true);
    controle_->setEnabled(Habilita);
    controle_->setAttribute(Qt::WA_UpdatesDisabled, semPintura);
    if (conferePendente_) return;
    conferePendente_ = true;
    QMetaObject::invokeMethod(this, [this] { confere(); }, Qt::QueuedConnection);
  }

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    // A paint of part of the control leaves the rest as it was drawn before.
    if ((QRegion(controle_->rect()) - static_cast<QPaintEvent*>(e)->region()).isEmpty())
      desenhado_ = controle_->isEnabled();
    else if (desenhado_ != controle_->isEnabled())
      desenhado_.reset();
    return false;
  }

private:
  void confere() {
    conferePendente_ = false;
    if (desenhado_ != controle_->isEnabled()) controle_->update();
  }
  QWidget* controle_;
  std::optional<bool> desenhado_;
  bool conferePendente_ = false;
};

}  // namespace

void HabilitaSemPintarJa(QWidget* Controle, bool Habilita) {
  if (!Controle) return;
  auto* p = static_cast<PinturaDaHabilitacao*>(
      Controle->findChild<QObject*>(QStringLiteral("_kvPinturaDaHabilitacao"), Qt::FindDirectChildrenOnly));
  if (!p) p = new PinturaDaHabilitacao(Controle);
  p->muda(Habilita);
}

}  // namespace kv

TButton::TButton(QWidget* parent, const QString& caption, int modalResult)
    : QPushButton(caption, parent), ModalResult(modalResult) {
  kv::IniciaGui();
  // The modal result is set before the click's own handler, which may take it back.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (ModalResult != 0)
      if (TForm* f = TForm::FormDe(this)) f->SetModalResult(ModalResult);
    kv::NotifyEvent h = OnClick;
    if (h) kv::guarded([&] { h(this); });
  });
}
