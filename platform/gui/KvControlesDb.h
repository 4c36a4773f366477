#pragma once
// Controls bound to a field of a dataset through a data source, and the masked
// edit.
//
// The contract every bound control keeps: it shows its field (the display text;
// the edit text while it has the focus); the first key that would change it puts
// the dataset into edit through the data source (BeforeEdit runs then; a refused
// edit swallows the key); leaving the control, or posting the row, hands the text
// over through the field's Text (OnSetText). A value the field refuses keeps the
// focus in the control. Esc in a changed control brings the field's value back.
//
// Masks use the class library's syntax ("!99/99/9999;1;_": the mask, whether the
// literals are saved in the text, the blank character). The text handed over has
// each empty position as a blank, so an empty date reads "  /  /    ".
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/KvItemLista.h"

class TDataSource;
class TDataSet;
class TField;
class TFieldDataLink;

namespace kv {

// A mask of the class library converted for the screen.
struct MascaraEdicao {
  QString mascaraQt;      // Qt input mask, empty when there is no mask
  QVector<bool> literal;  // per position of the shown text: a literal (not typed)
  QChar branco = QLatin1Char('_');
  bool salvaLiterais = true;
};
MascaraEdicao ConverteMascara(const QString& mascara);
// The text of a masked edit as the system reads it (blanks for empty positions,
// literals only when saved) from the text shown on the screen.
QString TextoDaMascara(const MascaraEdicao& m, const QString& textoExibido);

}  // namespace kv

// An edit with an optional mask (EditMask). Text() is the text as the system
// reads it; SetText() takes it back (with or without the literals).
class TMaskEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TMaskEdit(QWidget* parent = nullptr);
  QString EditMask() const { return editMask_; }
  void SetEditMask(const QString& m);
  QString Text() const;
  void SetText(const QString& t);
  // The text as shown, with the blank characters.
  QString EditText() const { return displayText(); }

protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

private:
  // The cursor at the first empty position of the mask when it stands past it.
  void cursorNoPrimeiroBranco();
  QString editMask_;
  kv::MascaraEdicao mascara_;
};

// Shared by the bound controls: the link to the field and its rules.
class TLigacaoControle {
public:
  TLigacaoControle();
  virtual ~TLigacaoControle();
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* s);
  QString DataField() const;
  void SetDataField(const QString& f);
  TField* Field() const;
  bool ReadOnly() const;
  void SetReadOnly(bool v);
  // Hands a changed text over to the field (the screen layer calls it when the
  // control is left, before its OnExit); false when the field refused it.
  bool EntregaTexto() { return atualizaRegistro(); }

protected:
  // Puts the dataset into edit for a key that changes the control; false when
  // the control must not change now.
  bool comecaEdicao();
  void modificado();
  // Hands a changed text to the field; false (focus kept) when the field refused it.
  bool atualizaRegistro();
  void reinicia();
  bool podeModificar() const;
  bool modificadoPendente() const;
  TFieldDataLink& link() { return *link_; }

private:
  std::unique_ptr<TFieldDataLink> link_;
};

class TDBEdit : public TMaskEdit, public TLigacaoControle {
  Q_OBJECT
public:
  explicit TDBEdit(QWidget* parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

private:
  void mostra();
  bool focado_ = false;
};

class TDBMemo : public QPlainTextEdit, public TLigacaoControle {
  Q_OBJECT
public:
  explicit TDBMemo(QWidget* parent = nullptr);
  // On: the text is handed over as the field's value, past its text rule (the
  // rule then serves only where the field is typed in a grid; its change rule
  // still runs).
  void SetEntregaPorValor(bool v) { porValor_ = v; }

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void mostra();
  bool mostrando_ = false;
  bool porValor_ = false;
};

// A combo box whose text is the field's (Items are the choices).
//
// A fixed list (SetSoLista, or the property "soLista" of a layout) stays
// editable, so typing searches as in any edit, but takes only its items: when
// the edit ends (Enter, leaving the control, the row handed over) the typed text
// becomes the item it stands for (kv::ItemDoTexto); a text no item fits brings
// the field's value back and writes nothing. An emptied text clears the field;
// a list with no items takes the text as typed.
class TDBComboBox : public QComboBox, public TLigacaoControle {
  Q_OBJECT
public:
  explicit TDBComboBox(QWidget* parent = nullptr, bool editavel = true);
  QStringList Items() const;
  void SetItems(const QStringList& l);
  bool SoLista() const { return soLista_; }
  void SetSoLista(bool v);

protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

private:
  void mostra();
  QString texto() const;
  // A fixed list: the typed text put as its item; false when no item fits it.
  bool ajustaAoItem();
  // The rest of the item the text typed so far stands for, shown selected.
  void completaComItem();
  bool mostrando_ = false;
  bool soLista_ = false;
};

// A check box that writes ValueChecked or ValueUnchecked (";" separates
// alternatives; the first is written) into the field, or true/false into a
// boolean field. A layout gives the column's own values in the property
// "marcado", ticked and unticked separated by "|" ("T|F", "S|N", "1|0").
class TDBCheckBox : public QCheckBox, public TLigacaoControle {
  Q_OBJECT
public:
  explicit TDBCheckBox(QWidget* parent = nullptr, const QString& caption = QString());
  QString ValueChecked() const { return valueChecked_; }
  void SetValueChecked(const QString& v);
  QString ValueUnchecked() const { return valueUnchecked_; }
  void SetValueUnchecked(const QString& v);

protected:
  void nextCheckState() override;
  bool event(QEvent* e) override;

private:
  void mostra();
  QString valueChecked_ = QStringLiteral("True");
  QString valueUnchecked_ = QStringLiteral("False");
};

// A list whose choices are the ListField of the ListSource's rows; choosing one
// writes its KeyField into the bound field at once.
class TDBLookupComboBox : public QComboBox, public TLigacaoControle {
  Q_OBJECT
public:
  explicit TDBLookupComboBox(QWidget* parent = nullptr);
  ~TDBLookupComboBox() override;
  TDataSource* ListSource() const;
  void SetListSource(TDataSource* s);
  QString KeyField() const { return keyField_; }
  void SetKeyField(const QString& f);
  QString ListField() const { return listField_; }
  void SetListField(const QString& f);
  QVariant KeyValue() const;
  void SetKeyValue(const QVariant& v);

private:
  void carregaLista();
  void mostra();
  void escolhe(int indice);
  std::unique_ptr<class TLigacaoLista> lista_;
  QString keyField_, listField_;
  bool mostrando_ = false;
};

// A picture read from a blob field.
class TDBImage : public QLabel, public TLigacaoControle {
  Q_OBJECT
public:
  explicit TDBImage(QWidget* parent = nullptr);
  bool Stretch() const { return hasScaledContents(); }
  void SetStretch(bool s) { setScaledContents(s); }

private:
  void mostra();
};

// A label showing the field's display text.
class TDBText : public QLabel, public TLigacaoControle {
  Q_OBJECT
public:
  explicit TDBText(QWidget* parent = nullptr);

private:
  void mostra();
};
