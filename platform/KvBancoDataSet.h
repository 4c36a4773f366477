#pragma once
// The dataset: rows of a statement held in memory, a cursor over them, an edit
// buffer for the row being changed, the fields, the events and the notification of
// the bound data sources. TZQuery (platform/KvBancoQuery.h) fills it from the
// server and writes changed rows back.
//
// States: dsInactive (closed), dsBrowse, dsEdit, dsInsert; dsCalcFields and
// dsFilter are reported while OnCalcFields and OnFilterRecord run.
//
// Order of events (an exception, EAbort included, raised by a Before... event stops
// the operation and leaves the state as it was):
//   Open      BeforeOpen, [OnCalcFields], AfterOpen, AfterScroll (when not empty)
//   Close     BeforeClose, AfterClose (a pending edit is discarded)
//   Insert/Append  (pending edit posted or cancelled) BeforeInsert, BeforeScroll,
//             OnNewRecord, [OnCalcFields], AfterInsert, AfterScroll
//   Edit      BeforeEdit, [OnCalcFields], AfterEdit (an empty dataset inserts instead)
//   Post      BeforePost, (row written), [OnCalcFields], AfterPost
//   Cancel    BeforeCancel, [OnCalcFields], AfterCancel
//   Delete    BeforeDelete, BeforeScroll, (row deleted), [OnCalcFields], AfterDelete, AfterScroll
//   First/Last/Next/Prior/MoveBy/RecNo/Locate/GotoBookmark
//             (a modified row is posted, an untouched one cancelled) BeforeScroll,
//             [OnCalcFields], AfterScroll — only when the cursor moves (First, Last
//             and a successful Locate always count as a move)
//   Refresh   (edit posted) BeforeRefresh, [OnCalcFields], AfterRefresh; the cursor
//             stays on the row with the same key
// [OnCalcFields] runs only when the dataset has calculated or lookup fields; on a
// scroll only for a row whose values were not computed yet.
// Cancel, Refresh, Close and Locate are legal inside BeforePost: the handler may
// write the row itself, cancel, refresh, locate and abort; Post then writes nothing.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/KvBancoCampo.h"
#include "platform/KvBancoErro.h"

class TDataSet;
class TDataSource;

enum TDataSetState {
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert,
  dsSetKey,
  dsCalcFields,
  dsFilter,
  dsNewValue,
  dsOldValue,
  dsCurValue,
  dsBlockRead,
  dsInternalCalc,
  dsOpening
};

// What a dataset tells its data sources.
enum TDataEvent {
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
  deFocusControl
};

enum TDataAction { daFail, daAbort, daRetry };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
struct TLocateOptions {
  unsigned bits = 0;
  TLocateOptions() = default;
  TLocateOptions(TLocateOption o) : bits(o) {}
  TLocateOptions(std::initializer_list<TLocateOption> l) {
    for (auto o : l) bits |= o;
  }
  bool contains(TLocateOption o) const { return (bits & o) != 0; }
};
inline TLocateOptions operator|(TLocateOption a, TLocateOption b) { return {a, b}; }

enum TFilterOption : unsigned { foCaseInsensitive = 1, foNoPartialCompare = 2 };

// A position that GotoBookmark can return to (while the row exists).
struct TBookmark {
  quint64 id = 0;
  bool isNull() const { return id == 0; }
  bool operator==(const TBookmark&) const = default;
};

// One column of the open statement.
struct TFieldDef {
  QString Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  int Precision = 0;
  qint64 MaxBytes = 0;    // blob and text columns: the most bytes a value holds (0 = not known)
  bool Required = false;  // NOT NULL without a default
  bool AutoIncrement = false;
  bool PrimaryKey = false;
  QString OriginTable;  // table the column comes from; empty for expressions
  QString OriginName;   // the column's name in that table
};

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = std::function<void(TDataSet* DataSet, const EDatabaseError& E, TDataAction& Action)>;

// The record-filter handler. It is a small wrapper so that assigning it to a live,
// filtered dataset filters the rows again (the cursor stays on its row while that
// row still shows); copies (a saved set of events) only carry the handler.
class TFilterRecordEvent {
public:
  using Fn = std::function<void(TDataSet* DataSet, bool& Accept)>;
  TFilterRecordEvent() = default;
  TFilterRecordEvent(const TFilterRecordEvent& o) : fn_(o.fn_) {}
  TFilterRecordEvent& operator=(const TFilterRecordEvent& o);
  TFilterRecordEvent& operator=(Fn f);
  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(TDataSet* d, bool& accept) const { fn_(d, accept); }

private:
  friend class TDataSet;
  Fn fn_;
  TDataSet* owner_ = nullptr;
};

// Every event of a dataset. TDataSet derives from it, so handlers are assigned as
// members (q.BeforePost = ...), and the whole set can be saved, cleared and put
// back (Events(), SetEvents(), ClearEvents()).
struct TDataSetEvents {
  TDataSetNotifyEvent AfterCancel, AfterClose, AfterDelete, AfterEdit, AfterInsert, AfterOpen, AfterPost, AfterRefresh,
      AfterScroll;
  TDataSetNotifyEvent BeforeCancel, BeforeClose, BeforeDelete, BeforeEdit, BeforeInsert, BeforeOpen, BeforePost,
      BeforeRefresh, BeforeScroll;
  TDataSetNotifyEvent OnCalcFields, OnNewRecord;
  TFilterRecordEvent OnFilterRecord;
  TDataSetErrorEvent OnDeleteError, OnEditError, OnPostError;
};

class TDataSet : public TDataSetEvents {
public:
  TDataSet();
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  const QString& Name() const { return name_; }
  void SetName(const QString& n) { name_ = n; }
  int Tag() const { return tag_; }
  void SetTag(int t) { tag_ = t; }

  // Events as a whole (the record filter is re-applied when it changes).
  TDataSetEvents Events() const { return static_cast<const TDataSetEvents&>(*this); }
  void SetEvents(const TDataSetEvents& e);
  void ClearEvents() { SetEvents(TDataSetEvents()); }

  // Opening and state.
  void Open();
  void Close();
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool v) { v ? Open() : Close(); }
  TDataSetState State() const { return state_; }
  bool Modified() const;
  virtual bool CanModify() const { return Active() && !readOnly_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool AutoCalcFields() const { return autoCalcFields_; }
  void SetAutoCalcFields(bool v) { autoCalcFields_ = v; }

  // Fields. Fields declared with AddField before the open are persistent: when any
  // data field is declared, only the declared fields exist; otherwise one automatic
  // field is made per column (besides the declared calculated and lookup fields).
  TField* AddField(const QString& FieldName, TFieldType DataType, int Size = 0, TFieldKind Kind = fkData);
  void RemoveField(TField* f);  // only while closed
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField* Fields(int i) const { return fields_.at(static_cast<size_t>(i)); }
  const std::vector<TField*>& FieldList() const { return fields_; }
  // Case-insensitive; FieldByName raises EDatabaseError when there is no such field.
  TField* FieldByName(const QString& FieldName) const;
  TField* FindField(const QString& FieldName) const;
  QStringList FieldNames() const;
  QVariant FieldValues(const QString& FieldName) const { return FieldByName(FieldName)->Value(); }
  void SetFieldValues(const QString& FieldName, const QVariant& v) { FieldByName(FieldName)->SetValue(v); }
  // Columns of the open statement.
  const std::vector<TFieldDef>& FieldDefs() const { return defs_; }

  // Navigation.
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int Distance);
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool IsEmpty() const;
  int RecNo() const;  // from 1; 0 when empty
  void SetRecNo(int n);
  int RecordCount() const;

  // Search.
  bool Locate(const QString& KeyFields, const QVariant& KeyValues, TLocateOptions Options = {});
  QVariant Lookup(const QString& KeyFields, const QVariant& KeyValues, const QString& ResultFields);

  // Changes.
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void Refresh();
  // Posts a modified row, cancels an untouched one.
  void CheckBrowseMode();
  // Asks the bound controls to hand over their pending text.
  void UpdateRecord();
  void ClearFields();

  // Record filter: Filter text (field op literal [and ...], op = <> < > <= >= like;
  // literals 'text' or numbers) and OnFilterRecord, applied while Filtered.
  bool Filtered() const { return filtered_; }
  void SetFiltered(bool v);
  const QString& Filter() const { return filterText_; }
  void SetFilter(const QString& f);
  unsigned FilterOptions() const { return filterOptions_; }
  void SetFilterOptions(unsigned o);

  // Bound controls: nested; the data sources hear of the changes again (in one
  // notification) when the counter returns to 0.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // Bookmarks.
  TBookmark GetBookmark() const;
  void GotoBookmark(const TBookmark& b);
  bool BookmarkValid(const TBookmark& b) const;
  void FreeBookmark(const TBookmark&) {}
  TBookmark Bookmark() const { return GetBookmark(); }
  void SetBookmark(const TBookmark& b) { GotoBookmark(b); }

  // Cached updates: with it on, Post and Delete only change the rows in memory until
  // ApplyUpdates writes them (deletions, then changes, then new rows); CancelUpdates
  // puts the rows back as they were. Switching it off with pending changes applies them.
  bool CachedUpdates() const { return cachedUpdates_; }
  void SetCachedUpdates(bool v);
  bool UpdatesPending() const;
  void ApplyUpdates();
  void CommitUpdates() {}
  void CancelUpdates();
  TUpdateStatus UpdateStatus() const;

  // For grids: the rows as shown (a row being inserted included), the row of the
  // cursor, and a scope in which the fields read another row without moving the
  // cursor (its calculated fields are computed when needed).
  int DisplayRowCount() const { return static_cast<int>(vis_.size()); }
  int ActiveRow() const { return cur_; }
  // While a whole-dataset change (deDataSetChange) is told: the one row it
  // concerned (the row just appended or inserted, or just posted, the cursor's),
  // so that a grid repaints that row alone; -1 when any row may have changed.
  int ChangedRow() const { return linhaMudada_; }
  class DisplayRecord {
  public:
    DisplayRecord(TDataSet& ds, int row);
    ~DisplayRecord();
    DisplayRecord(const DisplayRecord&) = delete;
    DisplayRecord& operator=(const DisplayRecord&) = delete;

  private:
    TDataSet& ds_;
    const void* previous_;
    int previousRow_;
  };

  // Data sources (TDataSource registers itself).
  void attachDataSource(TDataSource* s);
  void detachDataSource(TDataSource* s);
  void DataEvent(TDataEvent Event, TField* Field = nullptr);

  struct Linha;

protected:
  // The dataset's name for messages ("Consulta" when it has none).
  QString rotulo() const { return name_.isEmpty() ? QStringLiteral("Consulta") : name_; }
  // Filled by the subclass.
  virtual void InternalOpen() = 0;  // LoadBegin, LoadRow..., LoadEnd
  virtual void InternalRefresh() { InternalOpen(); }
  virtual void InternalClose() {}
  // Writes one row: insert (old values empty) or update (only the changed columns).
  // Returns the auto-increment key an insert produced (0 when none).
  struct RowChange {
    bool insert = false;
    const std::vector<QVariant>* oldValues = nullptr;  // by column; update and delete
    const std::vector<QVariant>* newValues = nullptr;  // by column; insert and update
    const std::vector<bool>* changed = nullptr;        // by column
  };
  virtual qint64 InternalWrite(const RowChange& c) = 0;
  virtual void InternalDeleteRow(const RowChange& c) = 0;
  // Why the rows cannot be written (empty when they can).
  virtual QString WriteRefusal() const { return {}; }

  void LoadBegin(std::vector<TFieldDef> defs);
  void LoadRow(const char* const* values, const unsigned long* lengths);
  void LoadEnd();
  int keyColumn() const { return keyColumn_; }

private:
  friend class TField;
  friend class TFilterRecordEvent;
  struct Edicao;
  struct FiltroTexto;

  // Field access.
  QVariant leValor(const TField* f) const;
  bool leBruto(const TField* f, const char*& p, int& n) const;
  QVariant leAntigo(const TField* f) const;
  void gravaValor(TField* f, const QVariant& v);
  Linha* linhaAtiva() const;
  QVariant valorColuna(const Linha& l, int col) const;
  void materializa(Linha& l) const;
  void calcula(Linha& l) const;
  bool temCalculados() const { return numCalc_ > 0; }
  void calculaAtual();

  // Helpers of the operations.
  void exigeAtivo() const;
  void exigeNaoVazio() const;
  void ligaCampos();
  void montaVisiveis();
  void refiltra();
  bool aceita(Linha& l) const;
  void posicionaInicio();
  void rolaPara(int indice, bool sempre);
  void vaiParaPonta(bool fim);
  void iniciaInclusao(bool noFim);
  void descartaEdicao();
  void cancelaInterno();
  void gravaLinha(bool inclusao);
  void removeLinha(Linha* l);
  int indiceDaChave(const QVariant& chave) const;
  bool confere(Linha& l, const std::vector<TField*>& campos, const QVariantList& valores, TLocateOptions o) const;
  std::vector<TField*> camposDaLista(const QString& lista) const;
  // Linha: for deDataSetChange, the one row it concerned (ChangedRow), -1 any.
  void notifica(TDataEvent e, TField* f = nullptr, int Linha = -1);
  void setState(TDataSetState s);

  QString name_;
  int tag_ = 0;
  TDataSetState state_ = dsInactive;
  bool readOnly_ = false;
  bool autoCalcFields_ = true;
  std::vector<TField*> fields_;
  std::vector<std::unique_ptr<TField>> owned_;  // every field object made for this dataset
  std::vector<TFieldDef> defs_;
  std::vector<TFieldType> tipoColuna_;  // decoding type of each column
  int numCalc_ = 0;
  int keyColumn_ = -1;                            // recno (or the auto-increment key)
  std::vector<std::unique_ptr<Linha>> regs_;      // every row, in order
  std::vector<Linha*> vis_;                       // rows that pass the filter, in order
  std::vector<std::unique_ptr<Linha>> apagados_;  // deleted rows awaiting ApplyUpdates
  int cur_ = -1;
  bool bof_ = true, eof_ = true;
  std::unique_ptr<Edicao> ed_;
  Linha* editada_ = nullptr;  // row in edit or insert
  int posAntesInclusao_ = -1;
  mutable const Linha* exibida_ = nullptr;  // DisplayRecord row
  mutable int exibidaRow_ = -1;             // its position, for RecNo()
  mutable Linha* emCalculo_ = nullptr;      // row whose calculated fields are computed
  mutable Linha* emFiltro_ = nullptr;       // row offered to the filter
  const TField* validando_ = nullptr;       // field whose OnValidate runs
  QVariant valorValidando_;
  bool emBeforePost_ = false;
  int linhaMudada_ = -1;  // ChangedRow
  quint64 serial_ = 0;
  bool filtered_ = false;
  QString filterText_;
  unsigned filterOptions_ = 0;
  std::unique_ptr<FiltroTexto> filtro_;
  int disableCount_ = 0;
  TDataSetState estadoAoDesligar_ = dsInactive;
  bool cachedUpdates_ = false;
  std::vector<TDataSource*> sources_;
};
