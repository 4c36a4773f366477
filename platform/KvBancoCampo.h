#pragma once
// Fields of a dataset: one TField per column of the open statement (automatic
// fields) or per field declared before the open (persistent fields), plus the
// calculated and lookup fields whose values the dataset computes.
//
// A field reads and writes the dataset's current row (or the row a grid is painting,
// see TDataSet::DisplayRecord). Conversions follow the program's format settings:
// decimal comma, dates dd/mm/yyyy, times hh:nn:ss.
//
// Assignment order: OnValidate (sees the new value; any exception, EAbort included,
// keeps the old one) -> the value is stored -> calculated fields are recomputed ->
// OnChange -> the data sources are told. OnSetText is called only for text coming
// from a control, a grid cell or an explicit SetText(); SetAsString() never calls it.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/KvBancoErro.h"
#include "platform/KvDateTime.h"

namespace kv {
// The caption of a field given no label, from its name: the program installs
// its readable captions; without one the name itself.
using LegendaPadraoCampo = std::function<QString(const QString& NomeCampo)>;
void DefineLegendaPadraoCampo(LegendaPadraoCampo Legenda);
}  // namespace kv

class TDataSet;
class TField;

enum TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftFixedChar,
  ftWideString,
  ftLargeint,
  ftTimeStamp,
  ftFMTBcd,
  ftWideMemo
};
enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Picture formats recognised from the first bytes of a blob.
enum TPictureFormat { pfNone, pfJpeg, pfPng, pfBmp, pfGif };
TPictureFormat DetectPictureFormat(const QByteArray& data);
// "jpg", "png", "bmp", "gif" or empty text.
QString PictureFormatExtension(TPictureFormat f);

// The group a type belongs to (used for the type check of persistent fields).
bool IsIntegerType(TFieldType t);
bool IsFloatType(TFieldType t);
bool IsNumericType(TFieldType t);   // integer or float
bool IsTextType(TFieldType t);      // string, fixed char, memo
bool IsBinaryType(TFieldType t);    // bytes and blobs
bool IsDateTimeType(TFieldType t);  // date, time, date-time
bool IsBlobType(TFieldType t);      // memo and blob kinds

using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, QString& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const QString& Text)>;

class TField {
public:
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  TDataSet* DataSet() const { return dataSet_; }

  // Definition.
  const QString& FieldName() const { return fieldName_; }
  void SetFieldName(const QString& n);  // only while the dataset is closed
  TFieldType DataType() const { return dataType_; }
  TFieldKind FieldKind() const { return kind_; }
  bool Calculated() const { return kind_ == fkCalculated || kind_ == fkInternalCalc; }
  bool Lookup() const { return kind_ == fkLookup; }
  int Size() const { return size_; }
  void SetSize(int s) { size_ = s; }
  int Precision() const { return precision_; }
  void SetPrecision(int p) { precision_ = p; }
  // Position among the dataset's fields and, for data fields, the column number
  // counted from 1 (0 for calculated and lookup fields).
  int Index() const;
  int FieldNo() const { return column_ + 1; }
  bool IsBlob() const { return IsBlobType(dataType_); }

  // Presentation (read by the controls and the grid).
  // A field given no label shows the program's readable caption of its name
  // (kv::DefineLegendaPadraoCampo), or the name itself.
  QString DisplayLabel() const;
  void SetDisplayLabel(const QString& v) { displayLabel_ = v; }
  QString DisplayName() const { return DisplayLabel(); }
  const QString& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const QString& v) { displayFormat_ = v; }
  const QString& EditFormat() const { return editFormat_; }
  void SetEditFormat(const QString& v) { editFormat_ = v; }
  const QString& EditMask() const { return editMask_; }  // Delphi mask syntax, used by the controls
  void SetEditMask(const QString& v) { editMask_ = v; }
  int DisplayWidth() const;
  void SetDisplayWidth(int v) { displayWidth_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  // The column is the server's own numbering of its table (AUTO_INCREMENT, the
  // row's recno): a person never types it, whatever the field's ReadOnly says
  // (the program may still set it, as when it copies a row).
  bool NumeradoPeloServidor() const;
  bool Required() const { return required_; }
  void SetRequired(bool v) { required_ = v; }
  TAlignment Alignment() const;
  void SetAlignment(TAlignment a) {
    alignment_ = a;
    alignmentSet_ = true;
  }
  const QString& Origin() const { return origin_; }
  void SetOrigin(const QString& v) { origin_ = v; }
  int Tag() const { return tag_; }
  void SetTag(int v) { tag_ = v; }
  bool Currency() const { return currency_; }  // money display when no DisplayFormat
  void SetCurrency(bool v) { currency_ = v; }

  // Lookup fields: the value is LookupResultField of the row of LookupDataSet whose
  // LookupKeyFields equal this dataset's KeyFields (";"-separated lists).
  TDataSet* LookupDataSet() const { return lookupDataSet_; }
  void SetLookupDataSet(TDataSet* d) { lookupDataSet_ = d; }
  const QString& KeyFields() const { return keyFields_; }
  void SetKeyFields(const QString& v) { keyFields_ = v; }
  const QString& LookupKeyFields() const { return lookupKeyFields_; }
  void SetLookupKeyFields(const QString& v) { lookupKeyFields_ = v; }
  const QString& LookupResultField() const { return lookupResultField_; }
  void SetLookupResultField(const QString& v) { lookupResultField_ = v; }

  // Value of the current row. Value() of a null field is an invalid QVariant; dates
  // are QDate, times QTime, date-times QDateTime, numbers int/qlonglong/double,
  // texts QString, blobs and bytes QByteArray.
  QVariant Value() const;
  void SetValue(const QVariant& v);
  bool IsNull() const;
  void Clear() { SetValue(QVariant()); }
  // Value before the row was put into edit.
  QVariant OldValue() const;

  QString AsString() const;
  void SetAsString(const QString& v);
  int AsInteger() const;
  void SetAsInteger(int v) { SetAsLargeInt(v); }
  qint64 AsLargeInt() const;
  void SetAsLargeInt(qint64 v);
  double AsFloat() const;
  void SetAsFloat(double v);
  double AsCurrency() const;  // rounded to 4 decimals
  void SetAsCurrency(double v);
  bool AsBoolean() const;
  void SetAsBoolean(bool v);
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime v);
  QByteArray AsBytes() const;
  void SetAsBytes(const QByteArray& v);

  // Edit text (EditFormat, else DisplayFormat) and display text (DisplayFormat),
  // both through OnGetText when assigned.
  QString Text() const;
  // OnSetText when assigned, else GravaTextoDigitado.
  void SetText(const QString& v);
  // A text typed into the field, read as typing is and never through OnSetText
  // (a handler hands on what was typed with it): a number field reads the
  // program's thousands points of a text without a comma ("1.000" is a
  // thousand) and refuses, naming the field, a text that is no number (a lone
  // "," or "-", "1,234.56", "1e3", a fraction in a whole number); a blank is no value.
  void GravaTextoDigitado(const QString& v);
  QString DisplayText() const;

  // Blobs (also memo fields): the file's bytes become the value, and back.
  void LoadFromFile(const QString& FileName);
  void SaveToFile(const QString& FileName) const;
  TPictureFormat PictureFormat() const { return DetectPictureFormat(AsBytes()); }

  // Asks the bound control to take the focus.
  void FocusControl();

  TFieldNotifyEvent OnChange;
  TFieldNotifyEvent OnValidate;
  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;

private:
  friend class TDataSet;
  TField(TDataSet* ds, const QString& name, TFieldType type, int size, TFieldKind kind);
  void resetaApresentacao();
  QString textoFormatado(bool display) const;

  TDataSet* dataSet_;
  QString fieldName_;
  TFieldType dataType_;
  TFieldKind kind_;
  int size_ = 0;
  int precision_ = 15;
  int column_ = -1;     // column of the result (data fields)
  int calcIndex_ = -1;  // slot among the calculated values (calculated and lookup fields)
  bool persistent_ = false;
  QString displayLabel_, displayFormat_, editFormat_, editMask_, origin_;
  int displayWidth_ = 0;
  bool visible_ = true, readOnly_ = false, required_ = false, currency_ = false;
  TAlignment alignment_ = taLeftJustify;
  bool alignmentSet_ = false;
  int tag_ = 0;
  TDataSet* lookupDataSet_ = nullptr;
  QString keyFields_, lookupKeyFields_, lookupResultField_;
};

// The class library's field classes are all this one class here.
using TStringField = TField;
using TWideStringField = TField;
using TIntegerField = TField;
using TSmallintField = TField;
using TLargeintField = TField;
using TAutoIncField = TField;
using TFloatField = TField;
using TCurrencyField = TField;
using TBCDField = TField;
using TBooleanField = TField;
using TDateField = TField;
using TTimeField = TField;
using TDateTimeField = TField;
using TBlobField = TField;
using TMemoField = TField;
using TGraphicField = TField;
using TBytesField = TField;
