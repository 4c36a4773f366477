/*
 * Converts field values between the server's raw text, typed variants, display text and what a
 * user types, and builds the TField accessors on those conversions. A TField holds no value of its
 * own: reads and writes go to its data set, and several getters first ask it for the raw bytes and
 * fall back to the variant. Typed text takes a stricter path than text set by code, passing
 * numeroDigitado before it is stored. Null is kept apart from zero and blank in the variants, but
 * the plain getters flatten it to 0, false or an empty string.
 */
#include "platform/KvBancoCampo.h"
#include "platform/KvGravaArquivo.h"

#include <QRegularExpression>

#include <QFile>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/KvAbort.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoFormato.h"
#include "platform/KvBancoInterno.h"

// ---------------------------------------------------------------------------
// Types

bool IsIntegerType(TFieldType t) {
  // Booleans count as integers here, so callers that need true numbers must exclude ftBoolean
  // themselves, as Alignment and AsFloat do.
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint || t == ftBoolean;
}
bool IsFloatType(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }
bool IsNumericType(TFieldType t) { return IsIntegerType(t) || IsFloatType(t); }
bool IsTextType(TFieldType t) {
  return t == ftString || t == ftFixedChar || t == ftWideString || t == ftMemo || t == ftFmtMemo || t == ftWideMemo;
}
bool IsBinaryType(TFieldType t) { return t == ftBytes || t == ftVarBytes || t == ftBlob || t == ftGraphic; }
bool IsDateTimeType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
// Overlaps the groups above: memos are also text, while ftBlob and ftGraphic are also binary. The
// order of tests therefore matters where a caller uses more than one group.
bool IsBlobType(TFieldType t) {
  return t == ftBlob || t == ftMemo || t == ftGraphic || t == ftFmtMemo || t == ftWideMemo;
}

// Judges by the leading signature bytes alone, so a truncated picture still gets its format. Each
// length test comes before the indexing and keeps it inside the data; an empty array gives pfNone.
TPictureFormat DetectPictureFormat(const QByteArray& d) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.constData());
  const qsizetype n = d.size();
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return pfJpeg;
  if (n >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G' && b[4] == 0x0D && b[5] == 0x0A &&
      b[6] == 0x1A && b[7] == 0x0A)
    return pfPng;
  if (n >= 6 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8' && (b[4] == '7' || b[4] == '9') && b[5] == 'a')
    return pfGif;
  if (n >= 14 && b[0] == 'B' && b[1] == 'M') return pfBmp;
  return pfNone;
}

QString PictureFormatExtension(TPictureFormat f) {
  switch (f) {
    case pfJpeg:
      return QStringLiteral("jpg");
    case pfPng:
      return QStringLiteral("png");
    case pfBmp:
      return QStringLiteral("bmp");
    case pfGif:
      return QStringLiteral("gif");
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------
// Conversions

namespace kvbanco {

namespace {

// Reads exactly n digits. Any other character, a sign included, gives -1, which callers use as the
// mark of a malformed part.
int numero(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

// Takes the date from the first 10 characters and ignores the rest, so it also serves date-time
// text. A zero date, "0000-00-00", gives an invalid QDate, as does an impossible day such as
// "2023-02-30", which QDate itself rejects.
QDate dataBruta(const char* p, int n) {
  if (n < 10 || p[4] != '-' || p[7] != '-') return {};
  const int a = numero(p, 4), m = numero(p + 5, 2), d = numero(p + 8, 2);
  if (a <= 0 || m <= 0 || d <= 0) return {};
  return QDate(a, m, d);
}

QTime horaBruta(const char* p, int n) {
  // [-]H+:MM:SS[.ffffff]
  if (n < 5 || p[0] == '-') return {};
  // The hour part has no fixed width, so the colon is searched for. From there ":MM:SS" must fit,
  // which is the i + 6 test below.
  int i = 0;
  while (i < n && p[i] != ':') ++i;
  if (i + 6 > n) return {};
  const int h = numero(p, i), m = numero(p + i + 1, 2), s = numero(p + i + 4, 2);
  // A QTime holds one time of day, so an interval such as "25:00:00" has no valid result; negative
  // ones were turned away above.
  if (h < 0 || h > 23 || m < 0 || s < 0) return {};
  int ms = 0;
  if (i + 7 < n && p[i + 6] == '.') {
    // Keeps at most three digits and pads the missing ones: ".5" gives 5, then 50, then 500 ms,
    // while ".123456" is cut to 123 ms. A character that is no digit makes the number negative,
    // and the fraction then counts as 0.
    const int dig = std::min(3, n - (i + 7));
    ms = numero(p + i + 7, dig);
    for (int k = dig; k < 3; ++k) ms *= 10;
    if (ms < 0) ms = 0;
  }
  return QTime(h, m, s, ms);
}

// The variant's type depends on the value as well as on the field: an ftInteger holding 3000000000
// comes out as a 64-bit value, as it would not fit an int.
QVariant inteiroComoTipo(qint64 v, TFieldType t) {
  if (t == ftBoolean) return QVariant(v != 0);
  if (t == ftLargeint || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
    return QVariant(static_cast<qlonglong>(v));
  return QVariant(static_cast<int>(v));
}

// Being noreturn, it lets callers go on without a return after it; it must keep throwing on every
// path.
[[noreturn]] void invalido(const QString& texto, const QString& oque, const QString& campo) {
  throw EDatabaseError(QStringLiteral("'%1' não é %2 válido para o campo %3").arg(texto, oque, campo));
}

bool ehData(const QVariant& v) {
  const int t = v.typeId();
  return t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime;
}

}  // namespace

// Reads the n bytes of a value that is not null; a null has to be sorted out before the call. Date
// and time text that gives no valid date or time becomes an empty variant instead of an error.
QVariant decodifica(const char* p, int n, TFieldType t) {
  switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftBoolean: {
      qint64 v = 0;
      auto r = std::from_chars(p, p + n, v);
      // Text that is not wholly an integer is read again as a real and rounded: "12.7" stops the
      // first reading at the point and ends as 13.
      if (r.ec != std::errc() || r.ptr != p + n) {
        double d = 0;
        std::from_chars(p, p + n, d);
        v = std::llround(d);
      }
      return inteiroComoTipo(v, t);
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: {
      double d = 0;
      std::from_chars(p, p + n, d);
      return QVariant(d);
    }
    case ftDate: {
      const QDate d = dataBruta(p, n);
      return d.isValid() ? QVariant(d) : QVariant();
    }
    case ftTime: {
      const QTime h = horaBruta(p, n);
      return h.isValid() ? QVariant(h) : QVariant();
    }
    case ftDateTime:
    case ftTimeStamp: {
      const QDate d = dataBruta(p, n);
      if (!d.isValid()) return {};
      QTime h(0, 0);
      // The time starts at position 11, after the date and one separator. If it is absent or
      // unreadable the date is kept, at midnight.
      if (n > 11) {
        const QTime x = horaBruta(p + 11, n - 11);
        if (x.isValid()) h = x;
      }
      // UTC serves as a neutral label for the clock time: no hour is skipped or repeated by
      // daylight saving. converte builds its date-times the same way.
      return QVariant(QDateTime(d, h, Qt::UTC));
    }
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
      return QVariant(QByteArray(p, n));
    default:
      return QVariant(QString::fromUtf8(p, n));
  }
}

// Null gives an empty string, so a caller that must tell null from blank has to test the variant
// first.
QString textoDoValor(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString();
    case QMetaType::QByteArray:
      return QString::fromUtf8(v.toByteArray());
    case QMetaType::Double:
    case QMetaType::Float:
      return textoDeReal(v.toDouble());
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
      return textoDeData(v.toDate());
    case QMetaType::QTime:
      return textoDeHora(v.toTime());
    case QMetaType::QDateTime:
      return textoDeDataHora(v.toDateTime());
    default:
      return v.toString();
  }
}

TDateTime dataHoraDoValor(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  switch (v.typeId()) {
    case QMetaType::QDate:
      return paraTDateTime(v.toDate());
    case QMetaType::QTime:
      // A time alone goes on 30 December 1899, day zero of a TDateTime, leaving just the fraction
      // of a day: 06:00 is 0.25.
      return paraTDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::QDateTime:
      return paraTDateTime(v.toDateTime());
    case QMetaType::QString: {
      const QString s = v.toString();
      QDateTime dt;
      QTime h;
      // The full date is tried before the bare time. Text that is neither gives 0 without raising,
      // unlike the numeric conversions below.
      if (leDataHora(s, dt)) return paraTDateTime(dt);
      if (leHora(s, h)) return paraTDateTime(QDate(1899, 12, 30), h);
      return 0;
    }
    default:
      // A number is taken to be a TDateTime already.
      return v.toDouble();
  }
}

// Null and blank text read as 0, but text that is no number raises an error naming the field.
// Dates come out as their TDateTime number.
double realDoValor(const QVariant& v, const QString& campo) {
  if (!v.isValid() || v.isNull()) return 0;
  if (ehData(v)) return dataHoraDoValor(v);
  if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
    const QString s = textoDoValor(v);
    if (s.trimmed().isEmpty()) return 0;
    double d = 0;
    if (!leReal(s, d)) invalido(s, QStringLiteral("um valor numérico"), campo);
    return d;
  }
  return v.toDouble();
}

qint64 inteiroDoValor(const QVariant& v, const QString& campo) {
  if (!v.isValid() || v.isNull()) return 0;
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
      return static_cast<qint64>(std::nearbyint(v.toDouble()));
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
      // Cuts off the time of day, so 18:00 still gives the number of its own day instead of
      // rounding up to the next.
      return static_cast<qint64>(std::trunc(dataHoraDoValor(v)));
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      const QString s = textoDoValor(v).trimmed();
      if (s.isEmpty()) return 0;
      qint64 i = 0;
      if (leInteiro(s, i)) return i;
      invalido(s, QStringLiteral("um valor inteiro"), campo);
    }
    default:
      return v.toLongLong();
  }
}

// Brings any variant to the form a field of type t holds. Null stays null whatever the type; text
// that cannot be read as a number, date or time raises an error naming the field.
QVariant converte(const QVariant& v, TFieldType t, const QString& campo) {
  if (!v.isValid() || v.isNull()) return {};
  const bool texto = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
  if (IsIntegerType(t)) {
    if (texto) {
      const QString s = textoDoValor(v).trimmed();
      // Gives null, not 0, so a field left without a value can still be told from a typed zero.
      if (semDigitos(s)) return {};
      qint64 i = 0;
      double d = 0;
      if (leInteiro(s, i)) return inteiroComoTipo(i, t);
      // Fractions are rounded here, not refused. Refusing them is left to numeroDigitado, which
      // sees only typed text.
      if (leReal(s, d)) return inteiroComoTipo(static_cast<qint64>(std::nearbyint(d)), t);
      // Tried only after both number readings fail, so "1" and "0" are settled earlier. The first
      // letter decides: T, S or Y is true, F or N is false, and anything else raises the error
      // below.
      if (t == ftBoolean) {
        const QChar c = s.isEmpty() ? QChar() : s[0].toUpper();
        if (c == u'T' || c == u'S' || c == u'Y') return QVariant(true);
        if (c == u'F' || c == u'N') return QVariant(false);
      }
      invalido(s, QStringLiteral("um valor inteiro"), campo);
    }
    if (v.typeId() == QMetaType::Bool) return inteiroComoTipo(v.toBool() ? 1 : 0, t);
    return inteiroComoTipo(inteiroDoValor(v, campo), t);
  }
  if (IsFloatType(t)) {
    if (texto && semDigitos(textoDoValor(v))) return {};
    const double d = realDoValor(v, campo);
    return QVariant(d);
  }
  if (IsDateTimeType(t)) {
    QDateTime dt;
    if (texto) {
      const QString s = textoDoValor(v).trimmed();
      if (semDigitos(s)) return {};
      QDate d;
      QTime h;
      if (t == ftTime) {
        // The bare time comes first; a full date-time is accepted too, and its date part is
        // dropped.
        if (leHora(s, h)) return QVariant(h);
        if (leDataHora(s, dt)) return QVariant(dt.time());
        invalido(s, QStringLiteral("uma hora"), campo);
      }
      if (!leDataHora(s, dt)) invalido(s, QStringLiteral("uma data"), campo);
    } else if (v.typeId() == QMetaType::QDate) {
      dt = QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    } else if (v.typeId() == QMetaType::QDateTime) {
      const QDateTime x = v.toDateTime();
      // Copies date and clock time without converting between zones: 23:00 local time stays 23:00
      // on the same day. Calling toUTC() here could move the value to another day.
      dt = QDateTime(x.date(), x.time(), Qt::UTC);
    } else if (v.typeId() == QMetaType::QTime) {
      dt = QDateTime(QDate(1899, 12, 30), v.toTime(), Qt::UTC);
    } else {
      // Any other type is read as a TDateTime number, which is the form SetAsDateTime sends.
      dt = deTDateTime(v.toDouble());
    }
    if (!dt.isValid()) return {};
    if (t == ftDate) return QVariant(dt.date());
    if (t == ftTime) return QVariant(dt.time());
    return QVariant(dt);
  }
  if (IsBinaryType(t)) {
    // Bytes pass through untouched; taking them through text would change those that are not valid
    // UTF-8.
    if (v.typeId() == QMetaType::QByteArray) return v;
    return QVariant(textoDoValor(v).toUtf8());
  }
  return QVariant(textoDoValor(v));
}

// Returns a negative, zero or positive result for ordering. Nulls come before every value and
// equal each other.
int comparaValores(const QVariant& a, const QVariant& b, bool semCaixa) {
  const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  const int ta = a.typeId();
  // One string is enough to make the comparison textual, so the number 10 comes before the string
  // "9".
  if (ta == QMetaType::QString || ta == QMetaType::QByteArray || b.typeId() == QMetaType::QString)
    return textoDoValor(a).compare(textoDoValor(b), semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
  if (ehData(a) || ehData(b)) {
    const double x = dataHoraDoValor(a), y = dataHoraDoValor(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (ta == QMetaType::Double || b.typeId() == QMetaType::Double) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Integers are compared as 64-bit values, not as doubles, which would make neighbours above 2^53
  // look equal.
  const qint64 x = a.toLongLong(), y = b.toLongLong();
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace kvbanco

// ---------------------------------------------------------------------------
// TField

using namespace kvbanco;

TField::TField(TDataSet* ds, const QString& name, TFieldType type, int size, TFieldKind kind)
    : dataSet_(ds), fieldName_(name), dataType_(type), kind_(kind), size_(size) {}

// Puts back the defaults of presentation and event handlers, leaving name, type, size, kind and
// data set alone. alignment_ keeps its old value, but with alignmentSet_ false Alignment() does
// not use it.
void TField::resetaApresentacao() {
  displayLabel_.clear();
  displayFormat_.clear();
  editFormat_.clear();
  editMask_.clear();
  origin_.clear();
  displayWidth_ = 0;
  visible_ = true;
  readOnly_ = false;
  required_ = false;
  currency_ = false;
  alignmentSet_ = false;
  tag_ = 0;
  precision_ = 15;
  OnChange = nullptr;
  OnValidate = nullptr;
  OnGetText = nullptr;
  OnSetText = nullptr;
}

void TField::SetFieldName(const QString& n) {
  if (dataSet_ && dataSet_->Active())
    throw EDatabaseError(
        QStringLiteral("Não é possível renomear o campo %1 com o conjunto de dados aberto").arg(fieldName_));
  fieldName_ = n;
}

namespace {
// Held in a function so that it is built at first use, even if another static object sets the
// caption during start-up.
kv::LegendaPadraoCampo& legendaPadraoCampo() {
  static kv::LegendaPadraoCampo l;
  return l;
}
}  // namespace

// One function serves the fields of the whole program. Passing an empty one makes DisplayLabel
// fall back to the field name.
void kv::DefineLegendaPadraoCampo(LegendaPadraoCampo Legenda) { legendaPadraoCampo() = std::move(Legenda); }

QString TField::DisplayLabel() const {
  if (!displayLabel_.isEmpty()) return displayLabel_;
  return legendaPadraoCampo() ? legendaPadraoCampo()(fieldName_) : fieldName_;
}

// column_ is an index into FieldDefs; a negative one, or one past the end of the definitions,
// answers false.
bool TField::NumeradoPeloServidor() const {
  if (!dataSet_ || column_ < 0) return false;
  const auto& defs = dataSet_->FieldDefs();
  return static_cast<size_t>(column_) < defs.size() && defs[static_cast<size_t>(column_)].AutoIncrement;
}

// Searches the list on each call, so the cost grows with the number of fields. Gives -1 without a
// data set or when the field is not in its list.
int TField::Index() const {
  if (!dataSet_) return -1;
  const auto& l = dataSet_->FieldList();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == this) return static_cast<int>(i);
  return -1;
}

int TField::DisplayWidth() const {
  if (displayWidth_ > 0) return displayWidth_;
  // Memos are text too but are left out, so they end at the general width of 10. Other text uses
  // its declared size, or 20 when none is known.
  if (IsTextType(dataType_) && !IsBlobType(dataType_)) return size_ > 0 ? size_ : 20;
  if (dataType_ == ftDateTime || dataType_ == ftTimeStamp) return 18;
  if (dataType_ == ftTime) return 8;
  return 10;
}

TAlignment TField::Alignment() const {
  if (alignmentSet_) return alignment_;
  return IsNumericType(dataType_) && dataType_ != ftBoolean ? taRightJustify : taLeftJustify;
}

// The value accessors use dataSet_ without testing it, unlike Index or FocusControl, so the field
// must belong to a data set before they are called.
QVariant TField::Value() const { return dataSet_->leValor(this); }
void TField::SetValue(const QVariant& v) { dataSet_->gravaValor(this, v); }
bool TField::IsNull() const {
  const char* p;
  int n;
  // A negative length marks a null in the raw data. Date and time fields need the second test
  // because raw text can be present and still give no valid value, as decodifica does with a zero
  // date.
  if (dataSet_->leBruto(this, p, n)) return n < 0 || (IsDateTimeType(dataType_) && !Value().isValid());
  const QVariant v = Value();
  return !v.isValid() || v.isNull();
}
QVariant TField::OldValue() const { return dataSet_->leAntigo(this); }

QString TField::AsString() const {
  const char* p;
  int n;
  // Text is taken straight from the raw bytes, without building a variant. When leBruto answers
  // false the value is read through Value().
  if (IsTextType(dataType_) && dataSet_->leBruto(this, p, n)) return n < 0 ? QString() : QString::fromUtf8(p, n);
  return textoDoValor(Value());
}
void TField::SetAsString(const QString& v) { SetValue(v); }

int TField::AsInteger() const { return static_cast<int>(AsLargeInt()); }

qint64 TField::AsLargeInt() const {
  const char* p;
  int n;
  // The raw digits are used only if they are read to the last character. Otherwise Value() and its
  // conversions decide, and there unreadable text can raise an error.
  if (IsIntegerType(dataType_) && dataType_ != ftBoolean && dataSet_->leBruto(this, p, n)) {
    if (n < 0) return 0;
    qint64 v = 0;
    auto r = std::from_chars(p, p + n, v);
    if (r.ec == std::errc() && r.ptr == p + n) return v;
  }
  return inteiroDoValor(Value(), fieldName_);
}
void TField::SetAsLargeInt(qint64 v) { SetValue(QVariant(static_cast<qlonglong>(v))); }

double TField::AsFloat() const {
  const char* p;
  int n;
  // Covers integer fields as well as real ones. Booleans are left to Value().
  if (IsNumericType(dataType_) && dataType_ != ftBoolean && dataSet_->leBruto(this, p, n)) {
    if (n < 0) return 0;
    double d = 0;
    auto r = std::from_chars(p, p + n, d);
    if (r.ec == std::errc() && r.ptr == p + n) return d;
  }
  return realDoValor(Value(), fieldName_);
}
void TField::SetAsFloat(double v) { SetValue(QVariant(v)); }
// Currency keeps four decimals, rounded both on reading and on writing: 1.23456 becomes 12345.6,
// then 12346, then 1.2346.
double TField::AsCurrency() const { return std::round(AsFloat() * 10000.0) / 10000.0; }
void TField::SetAsCurrency(double v) { SetAsFloat(std::round(v * 10000.0) / 10000.0); }

bool TField::AsBoolean() const {
  const QVariant v = Value();
  if (!v.isValid() || v.isNull()) return false;
  // In text the first letter or digit decides: "Sim", "True" and "1" are true, while "0", "N" and
  // blank are false. SetAsBoolean writes "True" to text fields, which this reads back.
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return false;
    const QChar c = s[0].toUpper();
    return c == u'T' || c == u'S' || c == u'Y' || c == u'1';
  }
  if (v.typeId() == QMetaType::Double) return v.toDouble() != 0;
  return v.toLongLong() != 0;
}
void TField::SetAsBoolean(bool v) {
  if (IsTextType(dataType_)) SetValue(v ? QStringLiteral("True") : QStringLiteral("False"));
  else SetValue(QVariant(v ? 1 : 0));
}

TDateTime TField::AsDateTime() const { return dataHoraDoValor(Value()); }
void TField::SetAsDateTime(TDateTime v) {
  // Date and number fields receive the bare TDateTime number; other fields receive it as formatted
  // text.
  if (IsDateTimeType(dataType_) || IsNumericType(dataType_)) SetValue(QVariant(v));
  else SetValue(textoDeDataHora(deTDateTime(v)));
}

QByteArray TField::AsBytes() const {
  const char* p;
  int n;
  // Only text and binary fields hand over their raw bytes. A number or a date goes through
  // textoDoValor, so its bytes are those of the program's own text form.
  if (dataSet_->leBruto(this, p, n) && (IsBinaryType(dataType_) || IsTextType(dataType_)))
    return n < 0 ? QByteArray() : QByteArray(p, n);
  const QVariant v = Value();
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  return textoDoValor(v).toUtf8();
}
void TField::SetAsBytes(const QByteArray& v) {
  if (IsTextType(dataType_)) SetValue(QString::fromUtf8(v));
  else SetValue(QVariant(v));
}

QString TField::textoFormatado(bool display) const {
  const QVariant v = Value();
  if (!v.isValid() || v.isNull()) return {};
  if (IsNumericType(dataType_) && dataType_ != ftBoolean) {
    // Editing uses editFormat_ and falls back to displayFormat_ when that is empty. Either one
    // takes precedence over the currency style below.
    const QString fmt = (display || editFormat_.isEmpty()) ? displayFormat_ : editFormat_;
    const double d = realDoValor(v, fieldName_);
    if (!fmt.isEmpty()) return formataReal(fmt, d);
    if (currency_)
      return display ? QStringLiteral("R$ ") + formataReal(QStringLiteral("#,##0.00"), d)
                     : formataReal(QStringLiteral("0.00"), d);
    // Integers are turned to text from their 64-bit value, not from d, which would lose digits
    // above 2^53.
    return IsIntegerType(dataType_) ? QString::number(inteiroDoValor(v, fieldName_)) : textoDeReal(d);
  }
  if (IsDateTimeType(dataType_)) {
    const QDateTime dt = deTDateTime(dataHoraDoValor(v));
    // The format applies to display alone; when editing, a date or time has the standard text
    // form.
    if (display && !displayFormat_.isEmpty()) return formataDataHora(displayFormat_, dt);
    if (dataType_ == ftDate) return textoDeData(dt.date());
    if (dataType_ == ftTime) return textoDeHora(dt.time());
    return textoDeDataHora(dt);
  }
  return textoDoValor(v);
}

QString TField::Text() const {
  // The handler replaces the formatting altogether and runs for null values too. The text starts
  // empty, so a handler that leaves it alone yields an empty text. The last argument tells editing
  // (false) from display (true).
  if (OnGetText) {
    QString t;
    OnGetText(const_cast<TField*>(this), t, false);
    return t;
  }
  return textoFormatado(false);
}

QString TField::DisplayText() const {
  if (OnGetText) {
    QString t;
    OnGetText(const_cast<TField*>(this), t, true);
    return t;
  }
  return textoFormatado(true);
}

namespace {
// A number typed with the program's thousands points and no comma ("1.000",
// "-12.345.678") is a whole number of thousands: its points go before it is
// read, which would take a lone point for the decimal one (1.000 as 1). A
// first group that begins with a 0 is no thousand: "0.125" is a fraction
// written with a point (a weighed 0,125 kg), read as such, never 125.
QString semMilharDigitado(const QString& texto) {
  // The whole text must be groups of exactly three digits after the first: "12.345.678" becomes
  // "12345678", while "1.00" and "1.000,50" do not match and go back unchanged.
  static const QRegularExpression milhar(QStringLiteral("^\\s*-?[1-9]\\d{0,2}(\\.\\d{3})+\\s*$"));
  return milhar.match(texto).hasMatch() ? QString(texto).remove(u'.').trimmed() : texto;
}

// A number typed into a number field, as the field is to read it. What is no
// number is refused naming the field, the field keeping what it held: a lone
// sign or separator ("-", ","), a point after the comma ("1,234.56" would read
// as 1,23456), a power of ten ("1e3") and, in a whole-number field, a fraction ("1,5" would be stored
// as 2). A blank stays no value, and so does the untouched blank of a mask
// ("   ,  ").
QString numeroDigitado(const QString& texto, TFieldType tipo, bool mascara, const QString& campo) {
  const QString t = texto.trimmed();
  const bool inteiro = IsIntegerType(tipo);
  const QString oque = inteiro ? QStringLiteral("um valor inteiro") : QStringLiteral("um valor numérico");
  if (t.isEmpty()) return t;
  bool algarismo = false;
  for (QChar c : t)
    if (c.isDigit()) algarismo = true;
  if (!algarismo) {
    // Only a masked field may give a digitless text as no value. Without a mask the same text is
    // refused.
    if (mascara && semDigitos(t)) return {};
    invalido(t, oque, campo);
  }
  const qsizetype virgula = t.indexOf(u',');
  // Points before the comma pass, as in "1.234,56"; only one after it is refused.
  if (virgula >= 0 && t.indexOf(u'.', virgula) > virgula) invalido(t, oque, campo);
  // A power of ten is no way of typing a price or a quantity: "3e4" is a slip
  // of the finger beside the 3, never 30000.
  if (t.contains(u'e', Qt::CaseInsensitive)) invalido(t, oque, campo);
  // The currency sign the display shows, and any blank around it (a pasted
  // value brings a no-break space), go before the thousands are read
  // ("R$ 1.000" is a thousand, not 1).
  const QString lido = semMilharDigitado(QString(t).remove(QLatin1String("R$")).trimmed());
  qint64 i = 0;
  double d = 0;
  // Only a real fraction is refused: "2,0" equals its whole part and passes. Text that neither
  // reader accepts is returned as it is, for this test looks at fractions alone.
  if (inteiro && !leInteiro(lido, i) && leReal(lido, d) && d != std::trunc(d)) invalido(t, oque, campo);
  return lido;
}
}  // namespace

// A handler takes over the storing completely. GravaTextoDigitado does not run OnSetText, so
// calling it from within a handler does not come back here.
void TField::SetText(const QString& v) {
  if (OnSetText) OnSetText(this, v);
  else GravaTextoDigitado(v);
}

void TField::GravaTextoDigitado(const QString& v) {
  // Booleans are kept out of the number checks, which would refuse words such as "Sim". Having an
  // edit mask is what lets a digitless text count as blank.
  if ((IsIntegerType(dataType_) && dataType_ != ftBoolean) || IsFloatType(dataType_))
    SetAsString(numeroDigitado(v, dataType_, !editMask_.isEmpty(), DisplayName()));
  else SetAsString(v);
}

void TField::LoadFromFile(const QString& FileName) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) throw EKvErro(QStringLiteral("Não foi possível abrir o arquivo %1").arg(FileName));
  const QByteArray dados = f.readAll();
  if (IsTextType(dataType_)) {
    // Decoding as UTF-8 puts a replacement character where bytes do not fit, and its presence
    // makes the same bytes be read again as Latin-1.
    const QString t = QString::fromUtf8(dados);
    // Texts written by other programs may be in the Windows code page.
    SetValue(t.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(dados) : t);
  } else {
    SetValue(QVariant(dados));
  }
}

void TField::SaveToFile(const QString& FileName) const {
  // Writes what AsBytes gives: raw bytes for text and binary fields, the text form for others. A
  // null text or binary field supplies an empty array.
  if (!GravaArquivoInteiro(FileName, AsBytes()))
    throw EKvErro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(FileName));
}

void TField::FocusControl() {
  // The field knows no control, so it only sends an event through its data set; without one the
  // call does nothing.
  if (dataSet_) dataSet_->DataEvent(deFocusControl, this);
}
