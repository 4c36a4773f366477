#include "platform/gui/KvControlesDb.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include "platform/KvAbort.h"
#include "platform/KvBancoDataSource.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvTeclasEdicao.h"

namespace kv {

namespace {
// Characters with a meaning in a Qt input mask; as literals they are escaped.
bool especialQt(QChar c) {
  static const QString especiais = QStringLiteral("AaNnXx90DdHhBb#><!\\;[]{}");
  return especiais.contains(c);
}
}  // namespace

MascaraEdicao ConverteMascara(const QString& mascara) {
  MascaraEdicao m;
  if (mascara.isEmpty()) return m;
  QString corpo = mascara;
  // The last two sections: whether literals are saved, and the blank character.
  const int n = corpo.size();
  if (n >= 2 && corpo.at(n - 2) == QLatin1Char(';') && (n < 3 || corpo.at(n - 3) != QLatin1Char('\\'))) {
    m.branco = corpo.at(n - 1);
    corpo.chop(2);
  }
  const int k = corpo.size();
  if (k >= 2 && corpo.at(k - 2) == QLatin1Char(';') && (k < 3 || corpo.at(k - 3) != QLatin1Char('\\'))) {
    m.salvaLiterais = corpo.at(k - 1) != QLatin1Char('0');
    corpo.chop(2);
  }
  QString qt;
  for (int i = 0; i < corpo.size(); ++i) {
    const QChar c = corpo.at(i);
    auto literal = [&](QChar l) {
      if (especialQt(l)) qt += QLatin1Char('\\');
      qt += l;
      m.literal << true;
    };
    auto entrada = [&](QChar q) {
      qt += q;
      m.literal << false;
    };
    switch (c.unicode()) {
      case '!':
        break;
      case '>':
        if (i + 1 < corpo.size() && corpo.at(i + 1) == QLatin1Char('<')) {
          qt += QLatin1Char('!');
          ++i;
        } else {
          qt += QLatin1Char('>');
        }
        break;
      case '<':
        if (i + 1 < corpo.size() && corpo.at(i + 1) == QLatin1Char('>')) {
          qt += QLatin1Char('!');
          ++i;
        } else {
          qt += QLatin1Char('<');
        }
        break;
      case '\\':
        if (i + 1 < corpo.size()) literal(corpo.at(++i));
        break;
      case 'L':
        entrada(QLatin1Char('A'));
        break;
      case 'l':
        entrada(QLatin1Char('a'));
        break;
      case 'A':
        entrada(QLatin1Char('N'));
        break;
      case 'a':
        entrada(QLatin1Char('n'));
        break;
      case 'C':
        entrada(QLatin1Char('X'));
        break;
      case 'c':
        entrada(QLatin1Char('x'));
        break;
      case '0':
        entrada(QLatin1Char('9'));
        break;
      case '9':
        entrada(QLatin1Char('0'));
        break;
      case '#':
        entrada(QLatin1Char('#'));
        break;
      case '_':
        literal(QLatin1Char(' '));
        break;
      default:
        literal(c);
        break;
    }
  }
  m.mascaraQt = qt + QLatin1Char(';') + m.branco;
  return m;
}

QString TextoDaMascara(const MascaraEdicao& m, const QString& exibido) {
  if (m.mascaraQt.isEmpty()) return exibido;
  QString r;
  for (int i = 0; i < m.literal.size(); ++i) {
    const QChar c = i < exibido.size() ? exibido.at(i) : m.branco;
    if (m.literal[i]) {
      if (m.salvaLiterais) r += c;
    } else {
      r += c == m.branco ? QLatin1Char(' ') : c;
    }
  }
  return r;
}

}  // namespace kv

// ---- TMaskEdit

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) { kv::IniciaGui(); }

void TMaskEdit::SetEditMask(const QString& m) {
  if (m == editMask_) return;
  const QString atual = Text();
  editMask_ = m;
  mascara_ = kv::ConverteMascara(m);
  setInputMask(mascara_.mascaraQt);
  SetText(atual);
}

namespace {
// The positions of a Qt input mask as the edit shows them: the literal character
// of each literal position, a null character for each entry position.
QString posicoesDaMascara(const QString& mascara, QChar* branco) {
  const qsizetype fim = mascara.lastIndexOf(u';');
  const QString formato = fim > 0 ? mascara.left(fim) : mascara;
  if (branco) *branco = fim > 0 && fim + 1 < mascara.size() ? mascara.at(fim + 1) : QLatin1Char(' ');
  static const QString entradas = QStringLiteral("AaNnXx90Dd#HhBb");
  QString r;
  for (qsizetype i = 0; i < formato.size(); ++i) {
    const QChar c = formato.at(i);
    if (c == u'>' || c == u'<' || c == u'!') continue;
    if (c == u'\\') {
      if (++i < formato.size()) r += formato.at(i);
      continue;
    }
    r += entradas.contains(c) ? QChar() : c;
  }
  return r;
}
}  // namespace

void TMaskEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // A click past what was typed leaves the cursor at the first empty position, as
  // a masked edit does: placed after it (at the end of an empty mask) every key
  // typed next would be refused by the mask and lost.
  if (e->button() == Qt::LeftButton) cursorNoPrimeiroBranco();
}

void TMaskEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Focused by the program (Enter moving on, a refusal naming the field) the
  // cursor goes where Tab puts it; a click places it on its release.
  if (e->reason() != Qt::MouseFocusReason) cursorNoPrimeiroBranco();
}

void TMaskEdit::cursorNoPrimeiroBranco() {
  // The mask is read as the edit holds it, whether it came through SetEditMask
  // or straight from a layout.
  const QString mascara = inputMask();
  if (mascara.isEmpty() || hasSelectedText()) return;
  QChar branco;
  const QString posicoes = posicoesDaMascara(mascara, &branco);
  const QString d = displayText();
  for (int i = 0; i < posicoes.size() && i < d.size(); ++i) {
    if (!posicoes.at(i).isNull() || d.at(i) != branco) continue;
    if (cursorPosition() > i) setCursorPosition(i);
    return;
  }
}

void TMaskEdit::keyPressEvent(QKeyEvent* e) {
  // A literal of the mask typed where it stands ("VN-00000001/A0" typed whole, the
  // "/" of a date) steps over it, as a masked edit does. The Qt mask would put the
  // character into the next position that takes any character instead, and every
  // key after it would land past its place or be lost.
  const QString mascara = inputMask();
  if (!mascara.isEmpty() && !hasSelectedText() && e->text().size() == 1 &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const QChar c = e->text().at(0);
    const QString posicoes = posicoesDaMascara(mascara, nullptr);
    const int p = cursorPosition();
    if (p < posicoes.size() && posicoes.at(p) == c) {
      setCursorPosition(p + 1);
      e->accept();
      return;
    }
    // The edit has already stepped over the literal after the last entry typed.
    if (p > 0 && p - 1 < posicoes.size() && posicoes.at(p - 1) == c) {
      e->accept();
      return;
    }
    // Typed where an entry stands, a literal is never taken as a character of the
    // field (a position taking any character would keep it, "VN-0000-0001"): it
    // steps past its next place, or is dropped when none is left ahead.
    if (!c.isNull() && posicoes.contains(c)) {
      const qsizetype q = posicoes.indexOf(c, p);
      if (q >= 0) setCursorPosition(static_cast<int>(q) + 1);
      e->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

QString TMaskEdit::Text() const {
  // A password field displays its echo characters: its value is the typed text.
  if (echoMode() != QLineEdit::Normal) return text();
  return kv::TextoDaMascara(mascara_, displayText());
}

void TMaskEdit::SetText(const QString& t) {
  if (mascara_.mascaraQt.isEmpty()) {
    setText(t);
    return;
  }
  // Blanks are empty positions: without them the mask places the typed characters.
  QString s;
  for (QChar c : t)
    if (c != QLatin1Char(' ')) s += c;
  if (s.isEmpty()) {
    clear();
    return;
  }
  if (mascara_.salvaLiterais && t.size() == mascara_.literal.size()) {
    // Position by position, blanks as the mask's blank character.
    QString p;
    for (int i = 0; i < t.size(); ++i)
      p += (!mascara_.literal[i] && t.at(i) == QLatin1Char(' ')) ? mascara_.branco : t.at(i);
    setText(p);
    return;
  }
  setText(t);
}

// ---- TLigacaoControle

TLigacaoControle::TLigacaoControle() : link_(std::make_unique<TFieldDataLink>()) {}

TLigacaoControle::~TLigacaoControle() = default;

TDataSource* TLigacaoControle::DataSource() const { return link_->DataSource(); }

void TLigacaoControle::SetDataSource(TDataSource* s) { link_->SetDataSource(s); }

QString TLigacaoControle::DataField() const { return link_->FieldName(); }

void TLigacaoControle::SetDataField(const QString& f) { link_->SetFieldName(f); }

TField* TLigacaoControle::Field() const { return link_->Field(); }

bool TLigacaoControle::ReadOnly() const { return link_->ReadOnly(); }

void TLigacaoControle::SetReadOnly(bool v) { link_->SetReadOnly(v); }

bool TLigacaoControle::podeModificar() const { return link_->CanModify(); }

bool TLigacaoControle::modificadoPendente() const { return link_->IsModified(); }

bool TLigacaoControle::comecaEdicao() {
  if (!link_->CanModify()) return false;
  bool editando = false;
  kv::guarded([&] { editando = link_->Edit(); });
  return editando;
}

void TLigacaoControle::modificado() { link_->Modified(); }

bool TLigacaoControle::atualizaRegistro() {
  if (!link_->IsModified()) return true;
  return kv::guarded([&] { link_->UpdateRecord(); });
}

void TLigacaoControle::reinicia() { link_->Reset(); }

namespace {
// Keys that change the text of an edit.
bool mudaTexto(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo)) return true;
  switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return true;
    default:
      break;
  }
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QString t = e->text();
  return !t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127;
}

// Focus changes inside the window (not a switch of windows or a pop-up).
bool saidaReal(QFocusEvent* e) {
  return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

}  // namespace

bool kv::TeclaMudaTexto(QKeyEvent* e) { return mudaTexto(e); }

// ---- TDBEdit

TDBEdit::TDBEdit(QWidget* parent) : TMaskEdit(parent) {
  link().OnDataChange = [this] { mostra(); };
  link().OnActiveChange = [this] { mostra(); };
  link().OnUpdateData = [this] {
    if (TField* f = Field()) f->SetText(Text());
  };
  link().OnFocusControl = [this] { setFocus(Qt::OtherFocusReason); };
  connect(this, &QLineEdit::textEdited, this, [this] { modificado(); });
}

void TDBEdit::mostra() {
  TField* f = Field();
  if (f && !f->EditMask().isEmpty()) SetEditMask(f->EditMask());
  if (!f) {
    if (!Text().trimmed().isEmpty()) SetText(QString());
    return;
  }
  // Only real changes: setting the length again would drop the selection.
  if (f->Size() > 0 && IsTextType(f->DataType()) && EditMask().isEmpty() && maxLength() != f->Size())
    setMaxLength(f->Size());
  Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
  if (f->Alignment() == taRightJustify) a = Qt::AlignRight | Qt::AlignVCenter;
  else if (f->Alignment() == taCenter) a = Qt::AlignCenter;
  if (alignment() != a) setAlignment(a);
  QString t;
  kv::guarded([&] { t = (focado_ && podeModificar()) ? f->Text() : f->DisplayText(); });
  // An unchanged text is not set again, so the selection and the cursor stay.
  if (t != Text()) SetText(t);
}

void TDBEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && modificadoPendente()) {
    reinicia();
    selectAll();
    return;
  }
  if (mudaTexto(e)) {
    // Beginning the edit shows the field again (a question may open and close
    // meanwhile), which puts the cursor after the text: in a field with a mask
    // that is past its last place, where no key typed on would land.
    const int cursor = cursorPosition();
    if (!comecaEdicao()) {
      e->accept();
      return;
    }
    if (cursorPosition() != cursor) setCursorPosition(cursor);
  }
  TMaskEdit::keyPressEvent(e);
}

void TDBEdit::focusInEvent(QFocusEvent* e) {
  if (!focado_) {
    focado_ = true;
    if (!modificadoPendente()) mostra();
  }
  TMaskEdit::focusInEvent(e);
}

void TDBEdit::focusOutEvent(QFocusEvent* e) {
  // The text was handed over on the way out (kv::EntregaTexto); a refused one
  // stays as typed.
  if (saidaReal(e) && !modificadoPendente()) {
    focado_ = false;
    mostra();
  }
  TMaskEdit::focusOutEvent(e);
}

// ---- TDBMemo

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent) {
  kv::IniciaGui();
  link().OnDataChange = [this] { mostra(); };
  link().OnActiveChange = [this] { mostra(); };
  link().OnUpdateData = [this] {
    if (TField* f = Field()) {
      if (porValor_) f->SetAsString(toPlainText());
      else f->SetText(toPlainText());
    }
  };
  link().OnFocusControl = [this] { setFocus(Qt::OtherFocusReason); };
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!mostrando_) modificado();
  });
}

void TDBMemo::mostra() {
  QString t;
  if (TField* f = Field()) kv::guarded([&] { t = f->AsString(); });
  if (t == toPlainText()) return;
  mostrando_ = true;
  setPlainText(t);
  mostrando_ = false;
}

void TDBMemo::keyPressEvent(QKeyEvent* e) {
  const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !isReadOnly();
  if ((enter || mudaTexto(e)) && !comecaEdicao()) {
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

// ---- TDBComboBox

TDBComboBox::TDBComboBox(QWidget* parent, bool editavel) : QComboBox(parent) {
  kv::IniciaGui();
  setEditable(editavel);
  setInsertPolicy(QComboBox::NoInsert);
  link().OnDataChange = [this] { mostra(); };
  link().OnActiveChange = [this] { mostra(); };
  link().OnUpdateData = [this] {
    TField* f = Field();
    if (!f) return;
    if (!ajustaAoItem()) {
      mostra();  // nothing listed was typed: the field's value stays
      return;
    }
    f->SetText(texto());
  };
  link().OnFocusControl = [this] { setFocus(Qt::OtherFocusReason); };
  if (lineEdit()) connect(lineEdit(), &QLineEdit::textEdited, this, [this] { modificado(); });
  connect(this, &QComboBox::activated, this, [this](int Item) {
    if (mostrando_) return;
    if (!comecaEdicao()) {
      mostra();  // the choice does not stay
      return;
    }
    // A row put into edit by the choice shows its stored value again: the item
    // chosen (by the arrows or from the open list) is put back over it.
    if (Item >= 0 && Item < count() && (currentIndex() != Item || currentText() != itemText(Item))) {
      mostrando_ = true;
      setCurrentIndex(Item);
      if (isEditable()) setEditText(itemText(Item));
      mostrando_ = false;
    }
    modificado();
  });
}

QStringList TDBComboBox::Items() const {
  QStringList l;
  for (int i = 0; i < count(); ++i) l << itemText(i);
  return l;
}

void TDBComboBox::SetItems(const QStringList& l) {
  mostrando_ = true;
  clear();
  addItems(l);
  mostrando_ = false;
  mostra();
}

QString TDBComboBox::texto() const {
  return isEditable() ? currentText() : (currentIndex() >= 0 ? currentText() : QString());
}

void TDBComboBox::mostra() {
  mostrando_ = true;
  QString t;
  if (TField* f = Field()) kv::guarded([&] { t = f->Text(); });
  if (t != texto()) {
    setCurrentIndex(findText(t));
    if (isEditable()) setEditText(t);
  }
  mostrando_ = false;
}

bool TDBComboBox::ajustaAoItem() {
  // A list with no items yet (filled by another choice) offers nothing to keep to.
  if (!soLista_ || !isEditable() || count() == 0) return true;
  const QString t = currentText();
  if (t.trimmed().isEmpty()) {
    if (!t.isEmpty()) setEditText(QString());
    return true;
  }
  const int i = kv::ItemDoTexto(Items(), t);
  if (i < 0) return false;
  if (itemText(i) != t || currentIndex() != i) {
    mostrando_ = true;
    setCurrentIndex(i);
    setEditText(itemText(i));
    mostrando_ = false;
  }
  return true;
}

void TDBComboBox::SetSoLista(bool v) {
  soLista_ = v;
  // The list's own completion: Qt's would offer an item other than the one the
  // end of the edit takes ("sa" shows Santos where SÃO PAULO comes first).
  if (v && lineEdit()) setCompleter(nullptr);
}

void TDBComboBox::completaComItem() {
  QLineEdit* e = lineEdit();
  if (!e || e->hasSelectedText() || e->cursorPosition() != e->text().size()) return;
  const QString digitado = e->text();
  const int i = kv::ItemDoTexto(Items(), digitado);
  if (i < 0) return;
  const QString item = itemText(i);
  // Only when the item's start stands letter for letter for the text typed.
  if (item.size() <= digitado.size() ||
      kv::ItemDoTexto({item.left(digitado.size())}, digitado) != 0)
    return;
  e->setText(digitado + item.mid(digitado.size()));
  e->setSelection(digitado.size(), item.size() - digitado.size());
}

bool TDBComboBox::event(QEvent* e) {
  if (e->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "soLista")
    SetSoLista(property("soLista").toBool());
  return QComboBox::event(e);
}

void TDBComboBox::keyPressEvent(QKeyEvent* e) {
  // Enter ends the edit of a fixed list: the text shows the item it takes.
  if (soLista_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && modificadoPendente() &&
      !ajustaAoItem())
    reinicia();
  const bool navega = !isEditable() && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down);
  if ((mudaTexto(e) || navega) && !comecaEdicao()) {
    e->accept();
    return;
  }
  QComboBox::keyPressEvent(e);
  // A letter typed at the end shows the rest of the item the text stands for.
  if (soLista_ && mudaTexto(e) && e->key() != Qt::Key_Backspace && e->key() != Qt::Key_Delete &&
      !e->matches(QKeySequence::Undo) && !e->matches(QKeySequence::Cut))
    completaComItem();
}

// ---- TDBCheckBox

TDBCheckBox::TDBCheckBox(QWidget* parent, const QString& caption) : QCheckBox(caption, parent) {
  kv::IniciaGui();
  link().OnDataChange = [this] { mostra(); };
  link().OnActiveChange = [this] { mostra(); };
  link().OnUpdateData = [this] {
    TField* f = Field();
    if (!f) return;
    if (f->DataType() == ftBoolean) f->SetAsBoolean(isChecked());
    else f->SetText((isChecked() ? valueChecked_ : valueUnchecked_).section(QLatin1Char(';'), 0, 0));
  };
  link().OnFocusControl = [this] { setFocus(Qt::OtherFocusReason); };
}

void TDBCheckBox::SetValueChecked(const QString& v) {
  valueChecked_ = v;
  mostra();
}

void TDBCheckBox::SetValueUnchecked(const QString& v) {
  valueUnchecked_ = v;
  mostra();
}

void TDBCheckBox::mostra() {
  bool marcado = false;
  if (TField* f = Field()) {
    kv::guarded([&] {
      if (f->IsNull()) marcado = false;
      else if (f->DataType() == ftBoolean) marcado = f->AsBoolean();
      else {
        const QString t = f->Text().trimmed();
        for (const QString& v : valueChecked_.split(QLatin1Char(';')))
          if (t.compare(v.trimmed(), Qt::CaseInsensitive) == 0) marcado = true;
      }
    });
  }
  setChecked(marcado);
}

bool TDBCheckBox::event(QEvent* e) {
  if (e->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "marcado") {
    const QStringList valores = property("marcado").toString().split(u'|');
    if (valores.size() == 2) {
      valueChecked_ = valores[0];
      valueUnchecked_ = valores[1];
      mostra();
    }
  }
  return QCheckBox::event(e);
}

void TDBCheckBox::nextCheckState() {
  if (!comecaEdicao()) return;
  QCheckBox::nextCheckState();
  modificado();
}

// ---- TDBLookupComboBox

// The link to the list's dataset: any change of its rows rebuilds the choices.
class TLigacaoLista : public TDataLink {
public:
  std::function<void()> aoMudar;

protected:
  void ActiveChanged() override {
    if (aoMudar) aoMudar();
  }
  void DataSetChanged() override {
    if (aoMudar) aoMudar();
  }
  void DataSetScrolled(int) override {}
  void RecordChanged(TField*) override {}
};

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent), lista_(std::make_unique<TLigacaoLista>()) {
  kv::IniciaGui();
  setEditable(false);
  lista_->aoMudar = [this] { carregaLista(); };
  link().OnDataChange = [this] { mostra(); };
  link().OnActiveChange = [this] { mostra(); };
  link().OnFocusControl = [this] { setFocus(Qt::OtherFocusReason); };
  connect(this, &QComboBox::activated, this, [this](int i) {
    if (!mostrando_) kv::guarded([&] { escolhe(i); });
  });
}

TDBLookupComboBox::~TDBLookupComboBox() = default;

TDataSource* TDBLookupComboBox::ListSource() const { return lista_->DataSource(); }

void TDBLookupComboBox::SetListSource(TDataSource* s) {
  lista_->SetDataSource(s);
  carregaLista();
}

void TDBLookupComboBox::SetKeyField(const QString& f) {
  keyField_ = f;
  carregaLista();
}

void TDBLookupComboBox::SetListField(const QString& f) {
  listField_ = f;
  carregaLista();
}

void TDBLookupComboBox::carregaLista() {
  mostrando_ = true;
  clear();
  TDataSet* d = lista_->DataSet();
  if (d && d->Active() && !keyField_.isEmpty()) {
    kv::guarded([&] {
      TField* chave = d->FieldByName(keyField_);
      TField* texto = d->FieldByName(listField_.isEmpty() ? keyField_ : listField_.section(QLatin1Char(';'), 0, 0));
      for (int i = 0; i < d->DisplayRowCount(); ++i) {
        TDataSet::DisplayRecord linha(*d, i);
        addItem(texto->DisplayText(), chave->Value());
      }
    });
  }
  mostrando_ = false;
  mostra();
}

QVariant TDBLookupComboBox::KeyValue() const { return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant(); }

void TDBLookupComboBox::SetKeyValue(const QVariant& v) {
  mostrando_ = true;
  int achado = -1;
  for (int i = 0; i < count() && achado < 0; ++i)
    if (itemData(i).isValid() && v.isValid() && itemData(i).toString() == v.toString()) achado = i;
  setCurrentIndex(achado);
  mostrando_ = false;
}

void TDBLookupComboBox::mostra() {
  TField* f = Field();
  SetKeyValue(f && !f->IsNull() ? f->Value() : QVariant());
}

void TDBLookupComboBox::escolhe(int indice) {
  TField* f = Field();
  if (!f || indice < 0) return;
  if (!comecaEdicao()) {
    mostra();
    return;
  }
  f->SetValue(itemData(indice));
}

// ---- TDBImage

TDBImage::TDBImage(QWidget* parent) : QLabel(parent) {
  kv::IniciaGui();
  setAlignment(Qt::AlignCenter);
  link().OnDataChange = [this] { mostra(); };
  link().OnActiveChange = [this] { mostra(); };
}

void TDBImage::mostra() {
  QPixmap p;
  if (TField* f = Field())
    kv::guarded([&] {
      if (!f->IsNull()) p.loadFromData(f->AsBytes());
    });
  setPixmap(p);
}

// ---- TDBText

TDBText::TDBText(QWidget* parent) : QLabel(parent) {
  kv::IniciaGui();
  link().OnDataChange = [this] { mostra(); };
  link().OnActiveChange = [this] { mostra(); };
}

void TDBText::mostra() {
  QString t;
  if (TField* f = Field()) kv::guarded([&] { t = f->DisplayText(); });
  setText(t);
}
