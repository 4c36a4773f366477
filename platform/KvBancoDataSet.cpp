/*
 * Keeps the rows of an open query in memory and serves reading, filtering, searching, editing and
 * deferred writing over them. A subclass fills regs_ through LoadBegin and LoadRow; montaVisiveis
 * then derives vis_, the rows that show, and cur_ indexes vis_, so the three have to change
 * together. Field reads pass through linhaAtiva, which prefers a row being calculated, filtered or
 * painted to the cursor's. Edit and Insert collect changes in ed_, and gravaLinha hands them to
 * InternalWrite or, with cached updates, leaves them on the row until ApplyUpdates. Changes reach
 * the attached sources through notifica.
 */
#include "platform/KvBancoDataSet.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/KvAbort.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoFormato.h"
#include "platform/KvBancoInterno.h"

using namespace kvbanco;

namespace {

// Whether two field names are one name, case aside: plain letters compared here
// (the common case, looked up for every value a screen reads), any other
// character as Qt compares it.
bool mesmoNomeDeCampo(const QString& a, const QString& b) {
  const qsizetype n = a.size();
  if (n != b.size()) return false;
  const QChar* x = a.constData();
  const QChar* y = b.constData();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = x[i].unicode(), d = y[i].unicode();
    if (c == d) continue;
    // Setting bit 0x20 folds case for A to Z alone, so the first differing pair with a character
    // outside ASCII hands both whole names to Qt.
    if (c >= 0x80 || d >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
    // The range test after the fold keeps apart symbols that differ in that same bit: '@' (0x40)
    // and '`' (0x60) both fold to 0x60, which is below 'a', so they count as different, while 'N'
    // and 'n' both give 'n' and match.
    const char16_t minuscula = c | 0x20;
    if (minuscula != (d | 0x20) || minuscula < u'a' || minuscula > u'z') return false;
  }
  return true;
}

}  // namespace

// One row in memory: the column texts as the server sent them, until the row is
// changed; then the values of all columns.
struct TDataSet::Linha {
  // The column texts stand end to end with no separator; fim alone tells where each stops. A row
  // holding "ab", NULL, "c" keeps "abc" here and the ends 2, 2 with the top bit set, and 3.
  QByteArray bruto;
  std::vector<quint32> fim;         // end of each column in bruto; top bit: NULL
  std::vector<QVariant> valores;    // when not empty, these are the row's values
  std::vector<QVariant> originais;  // cached updates: the values as stored in the table
  std::vector<bool> alteradas;      // cached updates: columns changed since then
  // Indexed by a field's calcIndex_, not by column, and valid while calcOk is true; clearing
  // calcOk makes the next read compute the values again.
  std::vector<QVariant> calc;       // calculated and lookup values
  bool calcOk = false;
  // Identity of the row for bookmarks. It comes from a counter that goes up for each row loaded or
  // inserted, so it does not depend on the row's position or on its key.
  quint64 serial = 0;
  TUpdateStatus status = usUnmodified;
  // Index the row had in regs_ when it was deleted under cached updates, so that CancelUpdates can
  // put it back; -1 for a row that was not deleted.
  int posOriginal = -1;
};

// The row being edited or inserted.
struct TDataSet::Edicao {
  // A full copy of the row's columns, kept apart from the Linha. Dropping this object is therefore
  // enough to undo an edit, and the row keeps its earlier values until gravaLinha moves these in.
  std::vector<QVariant> valores;
  std::vector<bool> alteradas;
  // Decides whether leaving the row posts or cancels it. It is separate from alteradas because the
  // defaults of a new row mark columns as changed without making the row count as modified.
  bool modificado = false;
};

// The parsed Filter text: conditions joined by "and".
struct TDataSet::FiltroTexto {
  struct Condicao {
    QString campo;
    QString op;  // = <> < > <= >= like
    QVariant valor;
    // Set for an equality whose quoted literal ended in an asterisk: the field's text then has to
    // begin with valor rather than equal it.
    bool parcial = false;
    QRegularExpression like;
  };
  std::vector<Condicao> condicoes;
};

namespace {

// The flag shares its word with the end offset, leaving 31 bits for the offset, so the texts of
// one row together have to stay below 2 GiB. Every use of an end as an offset must mask the flag
// out first.
constexpr quint32 kNulo = 0x80000000u;

[[noreturn]] void erroUso(const QString& m) { throw EDatabaseError(m); }

// Restores a value when the scope ends (also on exceptions).
template <typename T>
class Restaura {
public:
  // The initializer list copies the old value before the body overwrites the target. Nested guards
  // on one variable unwind in reverse order, which lets a calculation run inside a filter and
  // leave both states as they were.
  Restaura(T& alvo, T novo) : alvo_(alvo), antigo_(alvo) { alvo_ = novo; }
  ~Restaura() { alvo_ = antigo_; }
  Restaura(const Restaura&) = delete;
  Restaura& operator=(const Restaura&) = delete;

private:
  T& alvo_;
  T antigo_;
};

// Blank pieces are dropped and the others trimmed, so "a; ;b" gives a and b. Callers match values
// to fields by position in this shortened list.
QStringList divideLista(const QString& lista) {
  QStringList r;
  for (const QString& s : lista.split(u';'))
    if (!s.trimmed().isEmpty()) r << s.trimmed();
  return r;
}

// Turns key values into one entry per key field. A list is unpacked even for a single field; a
// plain value given for several fields becomes a list of one, and confere then treats the fields
// without an entry as having a null key.
QVariantList comoLista(const QVariant& v, int n) {
  if (n > 1 || v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList) {
    if (v.typeId() == QMetaType::QStringList) {
      QVariantList l;
      for (const QString& s : v.toStringList()) l << s;
      return l;
    }
    if (v.typeId() == QMetaType::QVariantList) return v.toList();
  }
  return QVariantList{v};
}

// Both % and * stand for any run of characters and _ for exactly one; the rest is escaped, so a
// dot in the pattern matches a dot. "a_c%" becomes "^a.c.*$", anchored at both ends because like
// tests the whole text.
QRegularExpression regexDoLike(const QString& padrao, bool semCaixa) {
  QString re = QStringLiteral("^");
  for (QChar c : padrao) {
    if (c == u'%' || c == u'*') re += QLatin1String(".*");
    else if (c == u'_') re += u'.';
    else re += QRegularExpression::escape(QString(c));
  }
  re += u'$';
  return QRegularExpression(re,
                            semCaixa ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
}

}  // namespace

// ---------------------------------------------------------------------------
// Filter handler wrapper

TFilterRecordEvent& TFilterRecordEvent::operator=(const TFilterRecordEvent& o) {
  // Copies the handler but not owner_, which ties this object to its dataset; copying the owner as
  // well would make later assignments filter the rows of another dataset.
  fn_ = o.fn_;
  if (owner_) owner_->refiltra();
  return *this;
}

TFilterRecordEvent& TFilterRecordEvent::operator=(Fn f) {
  fn_ = std::move(f);
  if (owner_) owner_->refiltra();
  return *this;
}

// ---------------------------------------------------------------------------
// Life

TDataSet::TDataSet() { OnFilterRecord.owner_ = this; }

TDataSet::~TDataSet() {
  // The loop walks a copy because sources_ can change while the sources are being detached.
  const auto fontes = sources_;
  for (TDataSource* s : fontes) s->SetDataSet(nullptr);
  OnFilterRecord.owner_ = nullptr;
}

void TDataSet::SetEvents(const TDataSetEvents& e) { static_cast<TDataSetEvents&>(*this) = e; }

void TDataSet::exigeAtivo() const {
  if (state_ == dsInactive)
    erroUso(QStringLiteral("%1: operação impossível com o conjunto de dados fechado").arg(rotulo()));
}

void TDataSet::exigeNaoVazio() const {
  if (vis_.empty()) erroUso(QStringLiteral("%1: operação impossível com o conjunto de dados vazio").arg(rotulo()));
}

void TDataSet::setState(TDataSetState s) {
  if (state_ == s) return;
  state_ = s;
  notifica(deUpdateState);
}

bool TDataSet::Modified() const { return ed_ && ed_->modificado; }

// ---------------------------------------------------------------------------
// Fields

TField* TDataSet::AddField(const QString& FieldName, TFieldType DataType, int Size, TFieldKind Kind) {
  // Fields are bound to columns when a statement's result arrives, so the set of declared fields
  // may change only while the dataset is closed.
  if (Active())
    erroUso(QStringLiteral("%1: os campos só podem ser declarados com o conjunto de dados fechado").arg(rotulo()));
  for (TField* f : fields_)
    if (f->persistent_ && f->fieldName_.compare(FieldName, Qt::CaseInsensitive) == 0)
      erroUso(QStringLiteral("%1: o campo %2 já foi declarado").arg(rotulo(), FieldName));
  owned_.push_back(std::unique_ptr<TField>(new TField(this, FieldName, DataType, Size, Kind)));
  TField* f = owned_.back().get();
  f->persistent_ = true;
  // Persistent fields keep their place before the automatic ones of a closed dataset.
  std::vector<TField*> r;
  for (TField* x : fields_)
    if (x->persistent_) r.push_back(x);
  r.push_back(f);
  fields_ = std::move(r);
  return f;
}

void TDataSet::RemoveField(TField* f) {
  if (Active())
    erroUso(QStringLiteral("%1: os campos só podem ser removidos com o conjunto de dados fechado").arg(rotulo()));
  fields_.erase(std::remove(fields_.begin(), fields_.end(), f), fields_.end());
  // This destroys the field, so pointers to it die here. It leaves fields_ first so that the list
  // does not hold a dangling pointer.
  owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [f](const auto& p) { return p.get() == f; }), owned_.end());
}

TField* TDataSet::FindField(const QString& FieldName) const {
  const qsizetype n = FieldName.size();
  // The first field in order wins when a result has two columns of one name. The name is tried
  // exactly as given first, and trimmed only when that finds nothing and there were blanks to
  // trim.
  for (TField* f : fields_)
    if (f->fieldName_.size() == n && mesmoNomeDeCampo(f->fieldName_, FieldName)) return f;
  const QString t = FieldName.trimmed();
  if (t.size() != n)
    for (TField* f : fields_)
      if (mesmoNomeDeCampo(f->fieldName_, t)) return f;
  return nullptr;
}

TField* TDataSet::FieldByName(const QString& FieldName) const {
  TField* f = FindField(FieldName);
  if (!f) erroUso(QStringLiteral("%1: campo '%2' não encontrado").arg(rotulo(), FieldName));
  return f;
}

QStringList TDataSet::FieldNames() const {
  QStringList r;
  for (TField* f : fields_) r << f->fieldName_;
  return r;
}

std::vector<TField*> TDataSet::camposDaLista(const QString& lista) const {
  std::vector<TField*> r;
  for (const QString& n : divideLista(lista)) r.push_back(FieldByName(n));
  return r;
}

// Binds the fields to the columns of the statement just run.
void TDataSet::ligaCampos() {
  // One declared data field is enough to switch modes: the dataset then exposes just its declared
  // fields and each of the data ones must find its column. Without any, a field is made or reused
  // for every column of the result.
  bool temPersistenteDeDados = false;
  for (const auto& f : owned_)
    if (f->persistent_ && f->kind_ == fkData) temPersistenteDeDados = true;

  std::vector<TField*> novos;
  auto coluna = [this](const QString& nome) {
    for (size_t i = 0; i < defs_.size(); ++i)
      if (mesmoNomeDeCampo(defs_[i].Name, nome)) return static_cast<int>(i);
    return -1;
  };
  // All bindings are cleared before any is made, since column_ >= 0 marks a field as already taken
  // in the matching below.
  for (const auto& f : owned_) f->column_ = -1;

  if (temPersistenteDeDados) {
    for (TField* f : fields_) {
      if (!f->persistent_) continue;
      if (f->kind_ == fkData) {
        const int c = coluna(f->fieldName_);
        if (c < 0) erroUso(QStringLiteral("%1: campo '%2' não encontrado").arg(rotulo(), f->fieldName_));
        const TFieldType real = defs_[static_cast<size_t>(c)].DataType;
        // A declared type may differ from the server's within one family: numbers with numbers,
        // text with binary, dates with dates. A time of day pairs only with a time, because it has
        // no date part to share with the other date types.
        const bool compativel =
            f->dataType_ == real || (IsNumericType(f->dataType_) && IsNumericType(real)) ||
            ((IsTextType(f->dataType_) || IsBinaryType(f->dataType_)) && (IsTextType(real) || IsBinaryType(real))) ||
            (IsDateTimeType(f->dataType_) && IsDateTimeType(real) && (f->dataType_ == ftTime) == (real == ftTime));
        if (!compativel)
          throw EDatabaseError(TDatabaseErrorKind::TypeMismatch, 0,
                               QStringLiteral("%1: Type mismatch for field '%2', expecting: %3 actual: %4")
                                   .arg(rotulo(), f->fieldName_)
                                   .arg(static_cast<int>(f->dataType_))
                                   .arg(static_cast<int>(real)));
        f->column_ = c;
      }
      novos.push_back(f);
    }
  } else {
    // The same statement run again brings its columns in the order its fields
    // were made: the next unbound field of the data is then the one the search
    // below would find (every field of the data before it is bound), and the
    // search is left for the columns that differ.
    size_t seguinte = 0;
    for (size_t i = 0; i < defs_.size(); ++i) {
      const TFieldDef& d = defs_[i];
      TField* f = nullptr;
      while (seguinte < owned_.size() && (owned_[seguinte]->persistent_ || owned_[seguinte]->column_ >= 0)) ++seguinte;
      // Fields from an earlier opening are reused by name, so pointers to them that callers kept
      // stay valid. A field already bound is skipped, which gives repeated column names a field
      // each: id, nome, id yields three fields.
      if (seguinte < owned_.size() && mesmoNomeDeCampo(owned_[seguinte]->fieldName_, d.Name))
        f = owned_[seguinte++].get();
      if (!f)
        for (const auto& x : owned_)
          if (!x->persistent_ && x->column_ < 0 && mesmoNomeDeCampo(x->fieldName_, d.Name)) {
            f = x.get();
            break;
          }
      if (f) {
        f->resetaApresentacao();
        f->fieldName_ = d.Name;
        f->dataType_ = d.DataType;
        f->size_ = d.Size;
      } else {
        owned_.push_back(std::unique_ptr<TField>(new TField(this, d.Name, d.DataType, d.Size, fkData)));
        f = owned_.back().get();
      }
      f->column_ = static_cast<int>(i);
      if (IsFloatType(d.DataType) && d.Precision > 0) f->precision_ = d.Precision;
      novos.push_back(f);
    }
    for (TField* f : fields_)
      if (f->persistent_) novos.push_back(f);
  }
  // Calculated and lookup fields get consecutive slots in Linha::calc and data fields get -1;
  // leValor and gravaValor use that sign to choose between calc and the columns.
  numCalc_ = 0;
  for (TField* f : novos) f->calcIndex_ = f->kind_ == fkData ? -1 : numCalc_++;
  fields_ = std::move(novos);

  // Raw text is decoded by the type of the field bound to the column, so a declared type overrides
  // the server's; a column without a field keeps the type the server gave.
  tipoColuna_.assign(defs_.size(), ftUnknown);
  for (size_t i = 0; i < defs_.size(); ++i) tipoColuna_[i] = defs_[i].DataType;
  for (TField* f : fields_)
    if (f->column_ >= 0) tipoColuna_[static_cast<size_t>(f->column_)] = f->dataType_;

  // The key column locates the row again after a refresh and receives the id of a new row. A
  // column named recno is preferred to an auto-increment one; when neither exists it stays -1 and
  // both uses are skipped.
  keyColumn_ = -1;
  for (size_t i = 0; i < defs_.size(); ++i)
    if (defs_[i].Name.compare(QLatin1String("recno"), Qt::CaseInsensitive) == 0) keyColumn_ = static_cast<int>(i);
  if (keyColumn_ < 0)
    for (size_t i = 0; i < defs_.size(); ++i)
      if (defs_[i].AutoIncrement) keyColumn_ = static_cast<int>(i);
}

// ---------------------------------------------------------------------------
// Loading rows (called by the subclass from InternalOpen)

void TDataSet::LoadBegin(std::vector<TFieldDef> defs) {
  // Running an open dataset's statement again with the same names and types in the same order
  // keeps the bindings. When closed, the comparison is skipped and the fields are bound anew,
  // because Close undid the bindings.
  bool iguais = Active() && defs.size() == defs_.size();
  for (size_t i = 0; iguais && i < defs.size(); ++i)
    iguais = defs[i].Name == defs_[i].Name && defs[i].DataType == defs_[i].DataType;
  defs_ = std::move(defs);
  if (!iguais) ligaCampos();
  regs_.clear();
  // vis_ holds bare pointers into regs_, so it is emptied along with it, and the cursor with both.
  // The rows loaded next show once montaVisiveis has run.
  vis_.clear();
  apagados_.clear();
  cur_ = -1;
}

void TDataSet::LoadRow(const char* const* values, const unsigned long* lengths) {
  auto l = std::make_unique<Linha>();
  const size_t n = defs_.size();
  // The lengths are added up first so that the row's buffer is allocated once. They are the actual
  // byte counts, which lets a value contain zero bytes.
  size_t total = 0;
  for (size_t i = 0; i < n; ++i)
    if (values[i]) total += lengths[i];
  l->bruto.reserve(static_cast<qsizetype>(total));
  l->fim.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if (values[i]) l->bruto.append(values[i], static_cast<qsizetype>(lengths[i]));
    // A NULL column repeats the previous end with the flag set, while an empty text repeats it
    // without the flag; that is how the two stay distinct.
    l->fim[i] = static_cast<quint32>(l->bruto.size()) | (values[i] ? 0u : kNulo);
  }
  l->serial = ++serial_;
  regs_.push_back(std::move(l));
}

void TDataSet::LoadEnd() {}

// ---------------------------------------------------------------------------
// Reading values

TDataSet::Linha* TDataSet::linhaAtiva() const {
  // The order matters: a calculation may start while a filter is testing a row or a grid is
  // painting one, and its reads must then come from the row being calculated. The cursor's row is
  // used when none of the three is set.
  if (emCalculo_) return emCalculo_;
  if (emFiltro_) return emFiltro_;
  if (exibida_) return const_cast<Linha*>(exibida_);
  return cur_ >= 0 && static_cast<size_t>(cur_) < vis_.size() ? vis_[static_cast<size_t>(cur_)] : nullptr;
}

QVariant TDataSet::valorColuna(const Linha& l, int col) const {
  const size_t c = static_cast<size_t>(col);
  if (!l.valores.empty()) return l.valores[c];
  if (l.fim.empty()) return {};
  const quint32 f = l.fim[c];
  if (f & kNulo) return {};
  // A column starts where the one before it ends, with that one's NULL flag masked out. With the
  // ends 2, 2 plus flag and 3, the third column runs from 2 to 3.
  const quint32 ini = c == 0 ? 0 : (l.fim[c - 1] & ~kNulo);
  const quint32 fim = f & ~kNulo;
  return decodifica(l.bruto.constData() + ini, static_cast<int>(fim - ini), tipoColuna_[c]);
}

void TDataSet::materializa(Linha& l) const {
  if (!l.valores.empty()) return;
  // The values are decoded into a separate vector because valorColuna reads l.valores as soon as
  // it is not empty. Dropping bruto afterwards invalidates pointers that leBruto gave out for this
  // row.
  std::vector<QVariant> v(defs_.size());
  if (!l.fim.empty())
    for (size_t i = 0; i < defs_.size(); ++i) v[i] = valorColuna(l, static_cast<int>(i));
  l.valores = std::move(v);
  l.bruto = QByteArray();
  l.fim.clear();
}

bool TDataSet::leBruto(const TField* f, const char*& p, int& n) const {
  // A shortcut that hands out the server's bytes without building a QVariant. It answers false
  // whenever the value lives elsewhere (calculated, under validation, being edited or already
  // decoded), and the caller then has to read through leValor. A NULL column answers true with a
  // null pointer and length -1.
  if (state_ == dsInactive || f->column_ < 0 || validando_ == f) return false;
  const Linha* l = linhaAtiva();
  if (!l || l == editada_ || !l->valores.empty() || l->fim.empty()) return false;
  const size_t c = static_cast<size_t>(f->column_);
  const quint32 e = l->fim[c];
  if (e & kNulo) {
    p = nullptr;
    n = -1;
    return true;
  }
  const quint32 ini = c == 0 ? 0 : (l->fim[c - 1] & ~kNulo);
  p = l->bruto.constData() + ini;
  n = static_cast<int>((e & ~kNulo) - ini);
  return true;
}

QVariant TDataSet::leValor(const TField* f) const {
  exigeAtivo();
  // While OnValidate runs, the field reads as the proposed value, which is not yet stored in ed_.
  if (validando_ == f) return valorValidando_;
  Linha* l = linhaAtiva();
  if (!l) return {};
  if (f->calcIndex_ >= 0) {
    // Calculated values are filled in on first read. The test against emCalculo_ stops a
    // calculated field read inside OnCalcFields from starting the same calculation again.
    if (!l->calcOk && emCalculo_ != l) calcula(*l);
    const size_t i = static_cast<size_t>(f->calcIndex_);
    return i < l->calc.size() ? l->calc[i] : QVariant();
  }
  if (f->column_ < 0) return {};
  if (l == editada_ && ed_) return ed_->valores[static_cast<size_t>(f->column_)];
  return valorColuna(*l, f->column_);
}

QVariant TDataSet::leAntigo(const TField* f) const {
  exigeAtivo();
  const Linha* l = linhaAtiva();
  if (!l || f->column_ < 0) return {};
  // Under cached updates a modified row answers with its values as stored in the table. Otherwise
  // the row itself is read, which still holds the values from before the current edit because the
  // new ones are in ed_.
  if (l->status == usModified && !l->originais.empty()) return l->originais[static_cast<size_t>(f->column_)];
  return valorColuna(*l, f->column_);
}

// ---------------------------------------------------------------------------
// Calculated fields

void TDataSet::calcula(Linha& l) const {
  if (numCalc_ == 0) return;
  auto* self = const_cast<TDataSet*>(this);
  Restaura<Linha*> r1(emCalculo_, &l);
  // state_ is set directly, not through setState, so that the sources are not told of this passing
  // state. In dsCalcFields, gravaValor accepts calculated fields without firing OnChange or a
  // notification.
  Restaura<TDataSetState> r2(self->state_, dsCalcFields);
  l.calc.assign(static_cast<size_t>(numCalc_), QVariant());
  l.calcOk = true;
  for (TField* f : fields_) {
    // Lookup fields are resolved in field order and before OnCalcFields, so the handler can use
    // their results. An inactive lookup dataset leaves the field null.
    if (f->kind_ != fkLookup || !f->lookupDataSet_ || !f->lookupDataSet_->Active()) continue;
    QVariantList chaves;
    for (const QString& n : divideLista(f->keyFields_)) chaves << FieldByName(n)->Value();
    bool vazia = true;
    for (const QVariant& c : chaves)
      if (c.isValid() && !c.isNull()) vazia = false;
    if (vazia) continue;
    // One key goes as a plain value and several as a list, the form Lookup expects. Keys that are
    // all null skip the search, while a partly null set is still searched.
    const QVariant chave = chaves.size() == 1 ? chaves[0] : QVariant(chaves);
    l.calc[static_cast<size_t>(f->calcIndex_)] = converte(
        f->lookupDataSet_->Lookup(f->lookupKeyFields_, chave, f->lookupResultField_), f->dataType_, f->fieldName_);
  }
  if (OnCalcFields) OnCalcFields(self);
}

void TDataSet::calculaAtual() {
  if (numCalc_ == 0) return;
  if (Linha* l = linhaAtiva()) {
    l->calcOk = false;
    calcula(*l);
  }
}

// ---------------------------------------------------------------------------
// Writing values

void TDataSet::gravaValor(TField* f, const QVariant& v) {
  exigeAtivo();
  // Calculated values belong to the row, not to the edit, so they can be written in any open state
  // and do not mark the row as modified.
  if (f->calcIndex_ >= 0) {
    Linha* l = linhaAtiva();
    if (!l) erroUso(QStringLiteral("%1: não há registro para o campo %2").arg(rotulo(), f->fieldName_));
    if (l->calc.size() < static_cast<size_t>(numCalc_)) l->calc.resize(static_cast<size_t>(numCalc_));
    l->calc[static_cast<size_t>(f->calcIndex_)] = converte(v, f->dataType_, f->fieldName_);
    if (state_ != dsCalcFields) {
      if (f->OnChange) f->OnChange(f);
      notifica(deFieldChange, f);
    }
    return;
  }
  if (state_ != dsEdit && state_ != dsInsert)
    erroUso(
        QStringLiteral("%1: o registro não está em edição nem em inclusão (campo %2)").arg(rotulo(), f->fieldName_));
  if (f->readOnly_) erroUso(QStringLiteral("O campo %1 não pode ser modificado").arg(f->DisplayName()));
  if (f->column_ < 0 || !ed_)
    erroUso(QStringLiteral("%1: o campo %2 não pertence à consulta aberta").arg(rotulo(), f->fieldName_));
  // The steps are ordered so that a failure changes nothing: conversion and OnValidate may both
  // raise, and the value enters ed_ after them. Calculated fields are then refreshed before
  // OnChange, so its handler reads them up to date.
  QVariant novo = converte(v, f->dataType_, f->DisplayName());
  if (f->OnValidate) {
    Restaura<const TField*> r1(validando_, f);
    Restaura<QVariant> r2(valorValidando_, novo);
    f->OnValidate(f);
  }
  const size_t c = static_cast<size_t>(f->column_);
  ed_->valores[c] = std::move(novo);
  ed_->alteradas[c] = true;
  ed_->modificado = true;
  if (autoCalcFields_ && numCalc_ > 0 && editada_) {
    editada_->calcOk = false;
    calcula(*editada_);
  }
  if (f->OnChange) f->OnChange(f);
  notifica(deFieldChange, f);
}

void TDataSet::ClearFields() {
  exigeAtivo();
  if (state_ != dsEdit && state_ != dsInsert)
    erroUso(QStringLiteral("%1: o registro não está em edição nem em inclusão").arg(rotulo()));
  for (TField* f : fields_)
    if (f->kind_ == fkData && !f->readOnly_) f->Clear();
}

// ---------------------------------------------------------------------------
// Open and close

void TDataSet::Open() {
  // Opening an open dataset does nothing. If InternalOpen raises, the rows loaded so far are
  // dropped and the state, not yet touched, stays dsInactive.
  if (Active()) return;
  if (BeforeOpen) BeforeOpen(this);
  try {
    InternalOpen();
  } catch (...) {
    regs_.clear();
    vis_.clear();
    cur_ = -1;
    throw;
  }
  // The state is assigned without setState so that the sources hear of it only after the visible
  // rows and the cursor are in place.
  state_ = dsBrowse;
  montaVisiveis();
  posicionaInicio();
  notifica(deUpdateState);
  calculaAtual();
  notifica(deDataSetChange);
  if (AfterOpen) AfterOpen(this);
  if (!vis_.empty() && AfterScroll) AfterScroll(this);
}

void TDataSet::Close() {
  if (!Active()) return;
  if (BeforeClose) BeforeClose(this);
  // A pending edit is dropped here, not posted, and so are cached changes not yet applied. Callers
  // that want them kept must post or apply them before closing.
  ed_.reset();
  editada_ = nullptr;
  InternalClose();
  regs_.clear();
  vis_.clear();
  apagados_.clear();
  cur_ = -1;
  bof_ = eof_ = true;
  // The automatic fields go with the statement; the persistent ones stay.
  std::vector<TField*> ficam;
  for (TField* f : fields_)
    if (f->persistent_) ficam.push_back(f);
  // Automatic fields leave fields_ but remain in owned_, unbound, so that ligaCampos can take them
  // up again at the next opening.
  for (const auto& f : owned_)
    if (!f->persistent_) f->column_ = -1;
  fields_ = std::move(ficam);
  setState(dsInactive);
  notifica(deDataSetChange);
  if (AfterClose) AfterClose(this);
}

void TDataSet::posicionaInicio() {
  cur_ = vis_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = vis_.empty();
}

// ---------------------------------------------------------------------------
// Filter

bool TDataSet::aceita(Linha& l) const {
  // Field reads are turned to the row under test, so conditions and the handler see its values
  // without moving the cursor. Conditions are tried in order and the first that fails rejects the
  // row; OnFilterRecord runs after all have passed.
  Restaura<Linha*> r1(emFiltro_, &l);
  auto* self = const_cast<TDataSet*>(this);
  Restaura<TDataSetState> r2(self->state_, dsFilter);
  const bool semCaixa = (filterOptions_ & foCaseInsensitive) != 0;
  if (filtro_) {
    for (const auto& c : filtro_->condicoes) {
      TField* f = FindField(c.campo);
      if (!f) erroUso(QStringLiteral("%1: campo '%2' do filtro não encontrado").arg(rotulo(), c.campo));
      // like is settled on the field's text before the null test below, so a null field is matched
      // by the text AsString gives for it.
      if (c.op == QLatin1String("like")) {
        if (!c.like.match(f->AsString()).hasMatch()) return false;
        continue;
      }
      QVariant valor = f->Value();
      // As in SQL, an empty value passes no comparison but "= null" and "<> null".
      const bool valorNulo = !valor.isValid() || valor.isNull();
      const bool literalNulo = !c.valor.isValid() || c.valor.isNull();
      if (valorNulo || literalNulo) {
        if (!literalNulo) return false;
        // For a null field, "= null" compares true with true and passes, and "<> null" compares
        // false with true and rejects. A field with a value gives the opposite results.
        if ((c.op == QLatin1String("=")) != valorNulo) return false;
        continue;
      }
      int cmp;
      if (c.parcial) {
        cmp = f->AsString().startsWith(c.valor.toString(), semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) ? 0 : 1;
      } else {
        QVariant lit;
        try {
          lit = converte(c.valor, f->dataType_, f->fieldName_);
        } catch (const EDatabaseError&) {
          // A literal that converte refuses for the field's type rejects the row, also for <>,
          // instead of stopping the filtering with an error.
          return false;
        }
        cmp = comparaValores(valor, lit, semCaixa);
      }
      const QString& op = c.op;
      const bool ok = op == QLatin1String("=")    ? cmp == 0
                      : op == QLatin1String("<>") ? cmp != 0
                      : op == QLatin1String("<")  ? cmp < 0
                      : op == QLatin1String(">")  ? cmp > 0
                      : op == QLatin1String("<=") ? cmp <= 0
                                                  : cmp >= 0;
      if (!ok) return false;
    }
  }
  if (OnFilterRecord) {
    bool aceito = true;
    OnFilterRecord(self, aceito);
    if (!aceito) return false;
  }
  return true;
}

void TDataSet::montaVisiveis() {
  vis_.clear();
  vis_.reserve(regs_.size());
  // The row being edited shows whatever the filter says; without that it would vanish from under
  // the cursor. vis_ keeps the order of regs_.
  const bool filtra = filtered_ && (filtro_ || OnFilterRecord);
  for (const auto& l : regs_)
    if (!filtra || l.get() == editada_ || aceita(*l)) vis_.push_back(l.get());
}

// A new record-filter handler: the rows are filtered again; the cursor stays on its
// row while that row still shows, and a row being edited stays as it is.
void TDataSet::refiltra() {
  if (!Active() || !filtered_) return;
  // The row is remembered by pointer because its index may change once the list is rebuilt; regs_
  // is not touched, so the pointer stays good.
  Linha* atual = cur_ >= 0 ? vis_[static_cast<size_t>(cur_)] : nullptr;
  montaVisiveis();
  const auto it = std::find(vis_.begin(), vis_.end(), atual);
  if (it != vis_.end()) cur_ = static_cast<int>(it - vis_.begin());
  else posicionaInicio();
  if (cur_ < 0) bof_ = eof_ = true;
  if (numCalc_ > 0 && cur_ >= 0 && !vis_[static_cast<size_t>(cur_)]->calcOk) calcula(*vis_[static_cast<size_t>(cur_)]);
  notifica(deDataSetChange);
}

void TDataSet::SetFiltered(bool v) {
  if (Active()) CheckBrowseMode();
  filtered_ = v;
  if (!Active()) return;
  montaVisiveis();
  // The old cursor may lie past the end of the rebuilt list. It is put in range before First,
  // whose BeforeScroll handler can already read fields.
  posicionaInicio();
  First();
}

void TDataSet::SetFilterOptions(unsigned o) {
  filterOptions_ = o;
  // The options are built into the parsed conditions (partial match, case of the like pattern), so
  // the text is parsed again for them to take effect.
  if (!filterText_.isEmpty()) SetFilter(filterText_);
}

void TDataSet::SetFilter(const QString& texto) {
  std::unique_ptr<FiltroTexto> novo;
  const QString t = texto.trimmed();
  if (!t.isEmpty()) {
    novo = std::make_unique<FiltroTexto>();
    // campo op literal [and campo op literal]...
    static const QRegularExpression re(
        QStringLiteral("\\s*\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*(<>|<=|>=|=|<|>|\\blike\\b)\\s*"
                       "('(?:[^']|'')*'|-?[0-9]+(?:[.,][0-9]+)?|null)\\s*(?:\\band\\b|$)"),
        QRegularExpression::CaseInsensitiveOption);
    qsizetype pos = 0;
    const bool semCaixa = (filterOptions_ & foCaseInsensitive) != 0;
    while (pos < t.size()) {
      // The match must begin exactly at pos, so text that is not a condition raises an error
      // instead of being skipped. Each match also consumes the "and" after it, leaving pos at the
      // next condition.
      const auto m = re.match(t, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
      if (!m.hasMatch() || m.capturedLength() == 0)
        erroUso(QStringLiteral("%1: filtro inválido: %2").arg(rotulo(), texto));
      FiltroTexto::Condicao c;
      c.campo = m.captured(1);
      c.op = m.captured(2).toLower();
      QString lit = m.captured(3);
      if (lit.startsWith(u'\'')) {
        // The outer quotes go and doubled ones become single: 'd''agua*' gives d'agua*. With = and
        // partial comparison allowed, the final asterisk is cut too, leaving a test for texts that
        // begin with d'agua.
        lit = lit.mid(1, lit.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        if (c.op == QLatin1String("=") && !(filterOptions_ & foNoPartialCompare) && lit.endsWith(u'*')) {
          c.parcial = true;
          lit.chop(1);
        }
        c.valor = lit;
      } else if (lit.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
        c.valor = QVariant();
      } else {
        c.valor = lit;
      }
      if (c.op == QLatin1String("like")) c.like = regexDoLike(lit, semCaixa);
      novo->condicoes.push_back(std::move(c));
      pos = m.capturedEnd();
    }
  }
  // The new filter is stored after the whole text has parsed, so an invalid text raises and leaves
  // the previous filter in force.
  filtro_ = std::move(novo);
  filterText_ = texto;
  if (Active() && filtered_) SetFiltered(true);
}

// ---------------------------------------------------------------------------
// Navigation

bool TDataSet::IsEmpty() const { return vis_.empty(); }

int TDataSet::RecordCount() const {
  if (!Active()) return 0;
  // A row being inserted is already in vis_ but is not counted until it is posted.
  return static_cast<int>(vis_.size()) - (state_ == dsInsert ? 1 : 0);
}

// While a grid paints a row, the record number is that row's, as the row's
// fields are; painting by odd and even rows depends on it.
int TDataSet::RecNo() const {
  if (exibida_ && exibidaRow_ >= 0) return exibidaRow_ + 1;
  return Active() && cur_ >= 0 ? cur_ + 1 : 0;
}

void TDataSet::SetRecNo(int n) {
  exigeAtivo();
  // Record numbers start at 1. From cur_ 2 (record 3), asking for 7 moves by 4 to index 6; a
  // number out of range stops at the nearest end.
  MoveBy(n - (cur_ + 1));
}

void TDataSet::rolaPara(int indice, bool sempre) {
  // With sempre the scroll events fire even when the cursor does not move; Locate and GotoBookmark
  // use it so that handlers run for every row found.
  if (!sempre && indice == cur_) return;
  if (BeforeScroll) BeforeScroll(this);
  cur_ = indice;
  if (numCalc_ > 0 && cur_ >= 0 && !vis_[static_cast<size_t>(cur_)]->calcOk) calcula(*vis_[static_cast<size_t>(cur_)]);
  notifica(deDataSetScroll);
  if (AfterScroll) AfterScroll(this);
}

// First and Last: always a move, even onto the same row.
void TDataSet::vaiParaPonta(bool fim) {
  exigeAtivo();
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(this);
  // BeforeScroll has run on the old row by this point. Moving to the start first also gives the
  // right flags for an empty list, which Last then leaves alone.
  posicionaInicio();
  if (fim && !vis_.empty()) {
    cur_ = static_cast<int>(vis_.size()) - 1;
    eof_ = true;
    bof_ = false;
  }
  if (numCalc_ > 0 && cur_ >= 0 && !vis_[static_cast<size_t>(cur_)]->calcOk) calcula(*vis_[static_cast<size_t>(cur_)]);
  notifica(deDataSetScroll);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::First() { vaiParaPonta(false); }
void TDataSet::Last() { vaiParaPonta(true); }

int TDataSet::MoveBy(int Distance) {
  exigeAtivo();
  CheckBrowseMode();
  const int n = static_cast<int>(vis_.size());
  if (Distance == 0 || n == 0) {
    if (n == 0) bof_ = eof_ = true;
    return 0;
  }
  // Added in 64 bits, so a huge Distance cannot overflow before it is clamped. With 10 rows and
  // cur_ 8, moving by 5 wants 13, stops at 9, sets eof_ and returns 1; landing exactly on 9 leaves
  // eof_ false until a further move is tried.
  const long long desejado = static_cast<long long>(cur_) + Distance;
  const int alvo = static_cast<int>(std::clamp<long long>(desejado, 0, n - 1));
  if (alvo == cur_) {
    if (Distance > 0) eof_ = true;
    else bof_ = true;
    return 0;
  }
  const int antes = cur_;
  rolaPara(alvo, false);
  eof_ = desejado > n - 1;
  bof_ = desejado < 0;
  return cur_ - antes;
}

// ---------------------------------------------------------------------------
// Search

bool TDataSet::confere(Linha& l, const std::vector<TField*>& campos, const QVariantList& valores,
                       TLocateOptions o) const {
  // Marks the candidate as the displayed row so that Value() reads it while the cursor stays put.
  // The guard restores the previous row on each return.
  Restaura<const Linha*> r(exibida_, &l);
  const bool semCaixa = o.contains(loCaseInsensitive);
  for (size_t i = 0; i < campos.size(); ++i) {
    TField* f = campos[i];
    const QVariant chave = i < static_cast<size_t>(valores.size()) ? valores[static_cast<qsizetype>(i)] : QVariant();
    const QVariant valor = f->Value();
    const bool chaveNula = !chave.isValid() || chave.isNull();
    if (chaveNula) {
      if (valor.isValid() && !valor.isNull()) return false;
      continue;
    }
    // Text fields, and any field under loPartialKey, are compared as text. With a partial key, 12
    // finds a number such as 1234; without it the key is converted to the field's type, and one
    // that cannot be converted matches nothing.
    if (o.contains(loPartialKey) || IsTextType(f->dataType_)) {
      const QString s = textoDoValor(valor), k = textoDoValor(chave);
      const Qt::CaseSensitivity cs = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
      if (o.contains(loPartialKey) ? !s.startsWith(k, cs) : s.compare(k, cs) != 0) return false;
      continue;
    }
    QVariant k;
    try {
      k = converte(chave, f->dataType_, f->fieldName_);
    } catch (const EDatabaseError&) {
      return false;
    }
    if (comparaValores(valor, k, semCaixa) != 0) return false;
  }
  return true;
}

bool TDataSet::Locate(const QString& KeyFields, const QVariant& KeyValues, TLocateOptions Options) {
  exigeAtivo();
  CheckBrowseMode();
  const auto campos = camposDaLista(KeyFields);
  const QVariantList valores = comoLista(KeyValues, static_cast<int>(campos.size()));
  // Searches the visible rows in order, so a row hidden by the filter is not found. On failure the
  // cursor stays where CheckBrowseMode left it.
  for (size_t i = 0; i < vis_.size(); ++i)
    if (confere(*vis_[i], campos, valores, Options)) {
      rolaPara(static_cast<int>(i), true);
      bof_ = eof_ = false;
      return true;
    }
  return false;
}

QVariant TDataSet::Lookup(const QString& KeyFields, const QVariant& KeyValues, const QString& ResultFields) {
  exigeAtivo();
  const auto campos = camposDaLista(KeyFields);
  const auto resultado = camposDaLista(ResultFields);
  const QVariantList valores = comoLista(KeyValues, static_cast<int>(campos.size()));
  // Reads without moving the cursor, firing events or ending an edit, which is what lets calcula
  // use it. One result field gives its value, several give a list, and no match gives an invalid
  // QVariant.
  for (Linha* l : vis_)
    if (confere(*l, campos, valores, {})) {
      Restaura<const Linha*> r(exibida_, l);
      if (resultado.size() == 1) return resultado[0]->Value();
      QVariantList v;
      for (TField* f : resultado) v << f->Value();
      return v;
    }
  return {};
}

int TDataSet::indiceDaChave(const QVariant& chave) const {
  if (keyColumn_ < 0 || !chave.isValid()) return -1;
  for (size_t i = 0; i < vis_.size(); ++i)
    if (comparaValores(valorColuna(*vis_[i], keyColumn_), chave, true) == 0) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------------------
// Bookmarks

TBookmark TDataSet::GetBookmark() const {
  if (!Active() || cur_ < 0) return {};
  // Rows loaded again take new serials, so a bookmark taken before a reload no longer matches any
  // of them. BookmarkValid also answers false for a row the filter hides.
  return TBookmark{vis_[static_cast<size_t>(cur_)]->serial};
}

bool TDataSet::BookmarkValid(const TBookmark& b) const {
  if (!Active() || b.isNull()) return false;
  for (Linha* l : vis_)
    if (l->serial == b.id) return true;
  return false;
}

void TDataSet::GotoBookmark(const TBookmark& b) {
  exigeAtivo();
  CheckBrowseMode();
  for (size_t i = 0; i < vis_.size(); ++i)
    if (vis_[i]->serial == b.id) {
      rolaPara(static_cast<int>(i), true);
      bof_ = eof_ = false;
      return;
    }
  erroUso(QStringLiteral("%1: registro não encontrado").arg(rotulo()));
}

// ---------------------------------------------------------------------------
// Changes

void TDataSet::CheckBrowseMode() {
  exigeAtivo();
  if (state_ != dsEdit && state_ != dsInsert) return;
  if (emBeforePost_) {
    // A handler of BeforePost moves on: the row it was given is left as it is.
    cancelaInterno();
    notifica(deDataSetChange);
    return;
  }
  notifica(deCheckBrowseMode);
  // The controls hand over their pending text before Modified() is read; otherwise a value still
  // being typed would look like an untouched row and be cancelled.
  UpdateRecord();
  if (Modified()) Post();
  else Cancel();
}

void TDataSet::UpdateRecord() {
  if (state_ != dsEdit && state_ != dsInsert)
    erroUso(QStringLiteral("%1: o registro não está em edição nem em inclusão").arg(rotulo()));
  notifica(deUpdateRecord);
}

void TDataSet::Edit() {
  exigeAtivo();
  if (state_ == dsEdit || state_ == dsInsert) return;
  // With no row to edit, editing becomes an insertion.
  if (vis_.empty()) {
    Insert();
    return;
  }
  if (!CanModify()) erroUso(QStringLiteral("%1: o conjunto de dados é somente para leitura").arg(rotulo()));
  if (BeforeEdit) BeforeEdit(this);
  Linha* l = vis_[static_cast<size_t>(cur_)];
  auto e = std::make_unique<Edicao>();
  e->valores.resize(defs_.size());
  // The row stays as it is and the edit works on copies, so Cancel has nothing to restore and
  // leAntigo can still read the earlier values.
  for (size_t i = 0; i < defs_.size(); ++i) e->valores[i] = valorColuna(*l, static_cast<int>(i));
  e->alteradas.assign(defs_.size(), false);
  ed_ = std::move(e);
  editada_ = l;
  setState(dsEdit);
  calculaAtual();
  notifica(deRecordChange);
  if (AfterEdit) AfterEdit(this);
}

void TDataSet::Append() { iniciaInclusao(true); }
void TDataSet::Insert() { iniciaInclusao(false); }

void TDataSet::iniciaInclusao(bool noFim) {
  exigeAtivo();
  CheckBrowseMode();
  if (!CanModify()) erroUso(QStringLiteral("%1: o conjunto de dados é somente para leitura").arg(rotulo()));
  if (BeforeInsert) BeforeInsert(this);
  if (BeforeScroll) BeforeScroll(this);
  auto nova = std::make_unique<Linha>();
  nova->serial = ++serial_;
  Linha* l = nova.get();
  // Insert takes the cursor's place and pushes that row down; Append, or an empty list, goes to
  // the end. The place in regs_ is looked up by pointer because a filter makes its indexes differ
  // from those of vis_.
  const size_t pos = (noFim || vis_.empty()) ? vis_.size() : static_cast<size_t>(cur_);
  if (pos < vis_.size()) {
    const auto it = std::find_if(regs_.begin(), regs_.end(), [&](const auto& p) { return p.get() == vis_[pos]; });
    regs_.insert(it, std::move(nova));
  } else {
    regs_.push_back(std::move(nova));
  }
  vis_.insert(vis_.begin() + static_cast<std::ptrdiff_t>(pos), l);
  posAntesInclusao_ = cur_;
  cur_ = static_cast<int>(pos);
  bof_ = eof_ = false;
  auto e = std::make_unique<Edicao>();
  e->valores.resize(defs_.size());
  e->alteradas.assign(defs_.size(), false);
  // Sizes the row's own values as nulls, so that a read outside the edit buffer finds a complete
  // row with no raw text behind it.
  l->valores.resize(defs_.size());
  ed_ = std::move(e);
  editada_ = l;
  setState(dsInsert);
  try {
    if (OnNewRecord) OnNewRecord(this);
  } catch (...) {
    cancelaInterno();
    notifica(deDataSetChange);
    throw;
  }
  // Values set by OnNewRecord do not count as the user's changes: a new row left untouched is
  // cancelled, not posted. Their alteradas marks stay, so the defaults are written if the row is
  // posted.
  ed_->modificado = false;
  calculaAtual();
  notifica(deDataSetChange, nullptr, cur_);
  if (AfterInsert) AfterInsert(this);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::removeLinha(Linha* l) {
  vis_.erase(std::remove(vis_.begin(), vis_.end(), l), vis_.end());
  regs_.erase(std::remove_if(regs_.begin(), regs_.end(), [l](const auto& p) { return p.get() == l; }), regs_.end());
}

// Leaves edit or insert without events.
void TDataSet::cancelaInterno() {
  if (!editada_) {
    ed_.reset();
    if (state_ == dsEdit || state_ == dsInsert) setState(dsBrowse);
    return;
  }
  Linha* l = editada_;
  const bool inclusao = state_ == dsInsert;
  ed_.reset();
  editada_ = nullptr;
  if (inclusao) {
    // The cursor keeps its index, clamped: cancelling a row appended after three gives min(3, 2) =
    // 2, the last row. removeLinha destroys the row, which is why editada_ was cleared beforehand.
    const int pos = cur_;
    removeLinha(l);
    if (vis_.empty()) {
      cur_ = -1;
      bof_ = eof_ = true;
    } else {
      cur_ = std::min(pos, static_cast<int>(vis_.size()) - 1);
      bof_ = eof_ = false;
    }
  } else {
    l->calcOk = false;
  }
  setState(dsBrowse);
}

void TDataSet::descartaEdicao() {
  if (state_ == dsEdit || state_ == dsInsert) cancelaInterno();
}

void TDataSet::Cancel() {
  exigeAtivo();
  if (state_ != dsEdit && state_ != dsInsert) return;
  if (BeforeCancel) BeforeCancel(this);
  cancelaInterno();
  calculaAtual();
  notifica(deDataSetChange);
  if (AfterCancel) AfterCancel(this);
}

void TDataSet::Post() {
  exigeAtivo();
  if (state_ != dsEdit && state_ != dsInsert)
    erroUso(QStringLiteral("%1: o registro não está em edição nem em inclusão").arg(rotulo()));
  if (emBeforePost_) return;  // BeforePost posting its own row again: nothing more to do
  // The controls' text is stored first so that BeforePost sees and may correct the final values.
  // emBeforePost_ makes a Post from inside the handler return at once instead of recursing.
  UpdateRecord();
  if (BeforePost) {
    Restaura<bool> r(emBeforePost_, true);
    BeforePost(this);
  }
  if (state_ != dsEdit && state_ != dsInsert) return;  // the handler took the row over
  gravaLinha(state_ == dsInsert);
}

void TDataSet::gravaLinha(bool inclusao) {
  for (TField* f : fields_) {
    if (f->kind_ != fkData || f->column_ < 0) continue;
    const size_t col = static_cast<size_t>(f->column_);
    const QVariant& v = ed_->valores[col];
    if (f->required_ && (!v.isValid() || v.isNull()))
      erroUso(QStringLiteral("O campo %1 precisa ser preenchido").arg(f->DisplayName()));
    // A longer value is refused here, before anything is written, naming the
    // field by its caption (the strict session would refuse it too, by column).
    const qint64 limite = col < defs_.size() ? defs_[col].MaxBytes : 0;
    if (limite > 0 && ed_->alteradas[col] && v.isValid() && !v.isNull()) {
      // The limit counts UTF-8 bytes, not characters: "ação" is 4 characters but 6 bytes. Columns
      // that were not changed, or that have no limit, are skipped.
      const qint64 bytes =
          v.typeId() == QMetaType::QByteArray ? v.toByteArray().size() : textoDoValor(v).toUtf8().size();
      if (bytes > limite)
        erroUso(QStringLiteral("O texto do campo %1 tem %2 bytes e o campo guarda no máximo %3: encurte o texto antes "
                               "de gravar")
                    .arg(f->DisplayName())
                    .arg(bytes)
                    .arg(limite));
    }
  }
  Linha* l = editada_;
  if (!cachedUpdates_) {
    const QString recusa = WriteRefusal();
    if (!recusa.isEmpty()) erroUso(recusa);
    std::vector<QVariant> antigos;
    RowChange c;
    c.insert = inclusao;
    c.newValues = &ed_->valores;
    c.changed = &ed_->alteradas;
    if (!inclusao) {
      // The values from before the edit go along with the new ones, so the subclass has both
      // versions of the row when it writes the update.
      antigos.resize(defs_.size());
      for (size_t i = 0; i < defs_.size(); ++i) antigos[i] = valorColuna(*l, static_cast<int>(i));
      c.oldValues = &antigos;
    }
    qint64 id = 0;
    for (;;) {
      try {
        id = InternalWrite(c);
        break;
      } catch (const EDatabaseError& e) {
        // A handler may ask for a retry, which sends the same change again, with any values it
        // corrected in ed_. Otherwise the exception leaves with ed_ and the state untouched, so
        // the user can correct the row and post again.
        TDataAction a = daFail;
        if (OnPostError) OnPostError(this, e, a);
        if (a == daRetry) continue;
        if (a == daAbort) Abort();
        throw;
      }
    }
    // The id the server generated is stored only when the key was left null or zero; a key given
    // by the program stays as it is.
    if (inclusao && keyColumn_ >= 0 && id > 0) {
      QVariant& k = ed_->valores[static_cast<size_t>(keyColumn_)];
      if (!k.isValid() || k.isNull() || k.toLongLong() == 0)
        k = converte(QVariant(static_cast<qlonglong>(id)), tipoColuna_[static_cast<size_t>(keyColumn_)], QString());
    }
    l->valores = std::move(ed_->valores);
    l->bruto = QByteArray();
    l->fim.clear();
  } else {
    if (inclusao) {
      l->status = usInserted;
      l->alteradas = ed_->alteradas;
    } else {
      // The stored values are saved at the first change and not again. A price taken from 10 to 12
      // and then to 15 keeps 10 in originais and sends 15, in one update; an inserted row stays
      // usInserted however often it is edited.
      if (l->status == usUnmodified) {
        materializa(*l);
        l->originais = l->valores;
        l->alteradas.assign(defs_.size(), false);
        l->status = usModified;
      }
      for (size_t i = 0; i < defs_.size(); ++i)
        if (ed_->alteradas[i]) l->alteradas[i] = true;
    }
    l->valores = std::move(ed_->valores);
    l->bruto = QByteArray();
    l->fim.clear();
  }
  // The filter is not applied again here, so a row that no longer passes it stays visible until
  // the list is next rebuilt.
  ed_.reset();
  editada_ = nullptr;
  setState(dsBrowse);
  l->calcOk = false;
  calculaAtual();
  notifica(deDataSetChange, nullptr, cur_);
  if (AfterPost) AfterPost(this);
}

void TDataSet::Delete() {
  exigeAtivo();
  if (state_ == dsInsert) {
    Cancel();
    return;
  }
  exigeNaoVazio();
  if (!CanModify()) erroUso(QStringLiteral("%1: o conjunto de dados é somente para leitura").arg(rotulo()));
  if (BeforeDelete) BeforeDelete(this);
  if (BeforeScroll) BeforeScroll(this);
  Linha* l = vis_[static_cast<size_t>(cur_)];
  if (!cachedUpdates_) {
    const QString recusa = WriteRefusal();
    if (!recusa.isEmpty()) erroUso(recusa);
    std::vector<QVariant> antigos(defs_.size());
    // Read from the row, not from ed_, so deleting during an edit passes the values from before
    // the edit, and the edit is dropped once the deletion has succeeded.
    for (size_t i = 0; i < defs_.size(); ++i) antigos[i] = valorColuna(*l, static_cast<int>(i));
    RowChange c;
    c.oldValues = &antigos;
    for (;;) {
      try {
        InternalDeleteRow(c);
        break;
      } catch (const EDatabaseError& e) {
        TDataAction a = daFail;
        if (OnDeleteError) OnDeleteError(this, e, a);
        if (a == daRetry) continue;
        if (a == daAbort) Abort();
        throw;
      }
    }
  }
  ed_.reset();
  editada_ = nullptr;
  const int pos = cur_;
  // A deleted row is set aside for ApplyUpdates and keeps the stored values from its first change
  // if it had one. A row inserted but not yet applied simply goes, since the table does not have
  // it.
  if (cachedUpdates_ && l->status != usInserted) {
    if (l->status == usUnmodified) {
      materializa(*l);
      l->originais = l->valores;
    }
    l->status = usDeleted;
    const auto it = std::find_if(regs_.begin(), regs_.end(), [l](const auto& p) { return p.get() == l; });
    l->posOriginal = static_cast<int>(it - regs_.begin());
    // Moving the owning pointer keeps the Linha at the same address, so l is still good for
    // finding the row in vis_ below.
    apagados_.push_back(std::move(*it));
    regs_.erase(it);
    vis_.erase(std::remove(vis_.begin(), vis_.end(), l), vis_.end());
  } else {
    removeLinha(l);
  }
  if (vis_.empty()) {
    cur_ = -1;
    bof_ = eof_ = true;
  } else {
    // After deleting the last of 5 rows, pos is 4 and 4 rows remain: eof_ becomes true and the
    // cursor rests on index 3. Deleting any other row leaves the cursor on the one that followed
    // it.
    eof_ = pos >= static_cast<int>(vis_.size());
    bof_ = false;
    cur_ = std::min(pos, static_cast<int>(vis_.size()) - 1);
  }
  setState(dsBrowse);
  calculaAtual();
  notifica(deDataSetChange);
  if (AfterDelete) AfterDelete(this);
  if (AfterScroll) AfterScroll(this);
}

void TDataSet::Refresh() {
  exigeAtivo();
  CheckBrowseMode();
  if (cachedUpdates_ && UpdatesPending())
    erroUso(
        QStringLiteral(
            "%1: há alterações pendentes; grave-as (ApplyUpdates) ou descarte-as (CancelUpdates) antes de atualizar")
            .arg(rotulo()));
  if (BeforeRefresh) BeforeRefresh(this);
  const int pos = cur_;
  // The key is taken before InternalRefresh, since the reload may free the rows that vis_ points
  // to. If that key is gone afterwards, the cursor stays at the same position, clamped to the new
  // count.
  const QVariant chave =
      (keyColumn_ >= 0 && cur_ >= 0) ? valorColuna(*vis_[static_cast<size_t>(cur_)], keyColumn_) : QVariant();
  InternalRefresh();
  montaVisiveis();
  cur_ = indiceDaChave(chave);
  if (cur_ < 0) cur_ = vis_.empty() ? -1 : std::clamp(pos, 0, static_cast<int>(vis_.size()) - 1);
  bof_ = cur_ <= 0;
  eof_ = vis_.empty();
  calculaAtual();
  notifica(deDataSetChange);
  if (AfterRefresh) AfterRefresh(this);
}

// ---------------------------------------------------------------------------
// Cached updates

void TDataSet::SetCachedUpdates(bool v) {
  if (cachedUpdates_ == v) return;
  // Leaving cached mode writes the pending changes first. If that raises, the flag has not changed
  // and the rows not yet written stay pending.
  if (!v && Active() && UpdatesPending()) ApplyUpdates();
  cachedUpdates_ = v;
}

bool TDataSet::UpdatesPending() const {
  if (!apagados_.empty()) return true;
  for (const auto& l : regs_)
    if (l->status != usUnmodified) return true;
  return false;
}

TUpdateStatus TDataSet::UpdateStatus() const {
  const Linha* l = linhaAtiva();
  return l ? l->status : usUnmodified;
}

void TDataSet::ApplyUpdates() {
  exigeAtivo();
  CheckBrowseMode();
  if (!UpdatesPending()) return;
  const QString recusa = WriteRefusal();
  if (!recusa.isEmpty()) erroUso(recusa);
  // Deletions go first, then changes, then insertions, so that a unique key freed by a deletion
  // can be used by a later row. Each row is marked done right after its write: if one fails, a new
  // call resumes with the rows still pending.
  while (!apagados_.empty()) {
    Linha* l = apagados_.front().get();
    RowChange c;
    c.oldValues = &l->originais;
    InternalDeleteRow(c);
    apagados_.erase(apagados_.begin());
  }
  for (const auto& p : regs_) {
    Linha* l = p.get();
    if (l->status != usModified) continue;
    RowChange c;
    c.oldValues = &l->originais;
    c.newValues = &l->valores;
    c.changed = &l->alteradas;
    InternalWrite(c);
    l->status = usUnmodified;
    l->originais.clear();
    l->alteradas.clear();
  }
  for (const auto& p : regs_) {
    Linha* l = p.get();
    if (l->status != usInserted) continue;
    RowChange c;
    c.insert = true;
    c.newValues = &l->valores;
    c.changed = &l->alteradas;
    const qint64 id = InternalWrite(c);
    if (keyColumn_ >= 0 && id > 0) {
      QVariant& k = l->valores[static_cast<size_t>(keyColumn_)];
      if (!k.isValid() || k.isNull() || k.toLongLong() == 0)
        k = converte(QVariant(static_cast<qlonglong>(id)), tipoColuna_[static_cast<size_t>(keyColumn_)], QString());
    }
    l->status = usUnmodified;
    l->alteradas.clear();
    l->calcOk = false;
  }
  calculaAtual();
  notifica(deDataSetChange);
}

void TDataSet::CancelUpdates() {
  exigeAtivo();
  // The edit goes first because the edited row may be among the inserted ones erased next.
  descartaEdicao();
  // Rows inserted go, changed rows get their stored values back, deleted rows return.
  regs_.erase(std::remove_if(regs_.begin(), regs_.end(), [](const auto& p) { return p->status == usInserted; }),
              regs_.end());
  for (const auto& p : regs_)
    if (p->status == usModified) {
      p->valores = p->originais;
      p->originais.clear();
      p->alteradas.clear();
      p->status = usUnmodified;
      p->calcOk = false;
    }
  // Rows return in the reverse order of their deletion, so each index fits the list as it then
  // was. From A, B, C, deleting A and then B records 0 and 0; putting back B and then A gives A,
  // B, C again.
  for (auto it = apagados_.rbegin(); it != apagados_.rend(); ++it) {
    auto& p = *it;
    p->valores = p->originais;
    p->originais.clear();
    p->status = usUnmodified;
    p->calcOk = false;
    const size_t pos = std::min(static_cast<size_t>(std::max(p->posOriginal, 0)), regs_.size());
    regs_.insert(regs_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(p));
  }
  apagados_.clear();
  const int pos = cur_;
  montaVisiveis();
  cur_ = vis_.empty() ? -1 : std::clamp(pos, 0, static_cast<int>(vis_.size()) - 1);
  bof_ = cur_ <= 0;
  eof_ = vis_.empty();
  calculaAtual();
  notifica(deDataSetChange);
}

// ---------------------------------------------------------------------------
// Controls and data sources

void TDataSet::DisableControls() {
  // Calls nest, and the outermost one keeps the state so that EnableControls can tell whether to
  // announce a change. Each call needs a matching EnableControls.
  if (disableCount_++ == 0) estadoAoDesligar_ = state_;
}

void TDataSet::EnableControls() {
  if (disableCount_ == 0) return;
  if (--disableCount_ > 0) return;
  if (estadoAoDesligar_ != state_) notifica(deUpdateState);
  if (Active()) notifica(deDataSetChange);
}

void TDataSet::attachDataSource(TDataSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void TDataSet::detachDataSource(TDataSource* s) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void TDataSet::DataEvent(TDataEvent Event, TField* Field) { notifica(Event, Field); }

void TDataSet::notifica(TDataEvent e, TField* f, int Linha) {
  // Restaura gives linhaMudada_ its previous value when this call ends, so a notification raised
  // inside another does not leave its row number behind.
  if (sources_.empty()) return;
  // A change of the whole dataset told from inside a row's own concerns any row.
  Restaura<int> linha(linhaMudada_, e == deDataSetChange ? Linha : linhaMudada_);
  // While controls are disabled, the events asking them to hand over pending input or to take the
  // focus still pass; holding those back would lose typed text on a Post.
  if (disableCount_ > 0 && e != deUpdateRecord && e != deCheckBrowseMode && e != deFocusControl) return;
  // A source may be detached while another handles the event, so a copy is walked and each source
  // is looked up in the live list before being called.
  const auto fontes = sources_;
  for (TDataSource* s : fontes)
    if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->DataEvent(e, f);
}

// ---------------------------------------------------------------------------
// Display rows

TDataSet::DisplayRecord::DisplayRecord(TDataSet& ds, int row)
    : ds_(ds), previous_(ds.exibida_), previousRow_(ds.exibidaRow_) {
  // The cursor's own row is left to linhaAtiva, with exibida_ cleared, so that it shows the values
  // being edited; an index out of range has the same effect.
  if (row >= 0 && static_cast<size_t>(row) < ds.vis_.size() && row != ds.cur_) {
    ds.exibida_ = ds.vis_[static_cast<size_t>(row)];
    ds.exibidaRow_ = row;
  } else {
    ds.exibida_ = nullptr;
    ds.exibidaRow_ = -1;
  }
}

TDataSet::DisplayRecord::~DisplayRecord() {
  // Puts back what the constructor found, so these objects may nest but must end in the reverse
  // order of their creation, as locals do.
  ds_.exibida_ = static_cast<const Linha*>(previous_);
  ds_.exibidaRow_ = previousRow_;
}
