/*
 * Carries dataset events to bound controls: the dataset calls DataEvent, which runs the source's
 * own handlers and then hands the event to each link, where evento turns it into a virtual hook.
 * Edits go the other way, from the link through the source to the dataset. Links keep their own
 * active and editing flags, recomputed from the source's state, so hooks for those run only on a
 * real change. Source and link point at each other, and both destructors undo that pairing.
 */
#include "platform/KvBancoDataSource.h"

#include <algorithm>

namespace {
bool editando(TDataSetState s) { return s == dsEdit || s == dsInsert; }
}  // namespace

// ---------------------------------------------------------------------------
// TDataSource

TDataSource::TDataSource(TDataSet* DataSet) { SetDataSet(DataSet); }

// Dropping the dataset first lets links see the inactive state while still attached. The loop
// needs a copy because SetDataSource(nullptr) erases from links_.
TDataSource::~TDataSource() {
  SetDataSet(nullptr);
  const auto links = links_;
  for (TDataLink* l : links) l->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* d) {
  if (d == dataSet_) return;
  if (dataSet_) dataSet_->detachDataSource(this);
  dataSet_ = d;
  if (dataSet_) dataSet_->attachDataSource(this);
  // Stored before the links are told, and they are told directly, so a change of dataset runs
  // neither OnStateChange nor OnDataChange here.
  ultimoEstado_ = State();
  notificaLinks(deUpdateState, nullptr);
  notificaLinks(deDataSetChange, nullptr);
}

void TDataSource::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  notificaLinks(deUpdateState, nullptr);
  notificaLinks(deDataSetChange, nullptr);
}

// A disabled source reports dsInactive even over an open dataset, which is how SetEnabled(false)
// deactivates its links.
TDataSetState TDataSource::State() const { return dataSet_ && enabled_ ? dataSet_->State() : dsInactive; }

void TDataSource::Edit() {
  if (autoEdit_ && dataSet_ && dataSet_->State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::DataEvent(TDataEvent e, TField* f) {
  if (e == deUpdateState) {
    const TDataSetState s = State();
    // Repeated states stop here: dsBrowse to dsEdit passes once, a second dsEdit reaches neither
    // handler nor links.
    if (s == ultimoEstado_) return;
    ultimoEstado_ = s;
    if (OnStateChange) OnStateChange(this);
  } else if (e == deUpdateRecord) {
    if (OnUpdateData) OnUpdateData(this);
  } else if (e == deFieldChange || e == deRecordChange || e == deDataSetChange || e == deDataSetScroll ||
             e == deLayoutChange) {
    if (OnDataChange) OnDataChange(this, e == deFieldChange ? f : nullptr);
  }
  notificaLinks(e, f);
}

void TDataSource::notificaLinks(TDataEvent e, TField* f) {
  // A hook may detach or destroy other links, so a copy is walked and each pointer is looked up in
  // links_ before use.
  const auto links = links_;
  for (TDataLink* l : links)
    if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->evento(e, f);
}

// ---------------------------------------------------------------------------
// TDataLink

TDataLink::~TDataLink() {
  if (dataSource_) {
    auto& v = dataSource_->links_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

void TDataLink::SetDataSource(TDataSource* s) {
  if (s == dataSource_) return;
  if (dataSource_) {
    auto& v = dataSource_->links_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  dataSource_ = s;
  if (dataSource_) dataSource_->links_.push_back(this);
  atualizaEstado();
  // Moving between two open datasets leaves active_ true and ActiveChanged silent; this call still
  // makes the control reload.
  if (active_) DataSetChanged();
}

bool TDataLink::Active() const { return active_; }

bool TDataLink::Edit() {
  if (!readOnly_ && dataSource_ && !editing_) dataSource_->Edit();
  // Not the result of the call above but the flag atualizaEstado sets when the state change comes
  // back as an event.
  return editing_;
}

void TDataLink::UpdateRecord() {
  if (editing_) UpdateData();
}

void TDataLink::atualizaEstado() {
  const TDataSetState s = dataSource_ ? dataSource_->State() : dsInactive;
  const bool ativo = s != dsInactive;
  // Closing during an edit runs ActiveChanged first, with Editing() still true, then
  // EditingChanged.
  if (ativo != active_) {
    active_ = ativo;
    ActiveChanged();
  }
  const bool ed = ativo && editando(s) && !readOnly_;
  if (ed != editing_) {
    editing_ = ed;
    EditingChanged();
  }
}

void TDataLink::evento(TDataEvent e, TField* f) {
  switch (e) {
    case deUpdateState:
      atualizaEstado();
      break;
    case deFieldChange:
    case deRecordChange:
      if (active_) RecordChanged(f);
      break;
    case deDataSetChange:
      atualizaEstado();
      if (active_) DataSetChanged();
      break;
    case deDataSetScroll:
      if (active_) DataSetScrolled(0);
      break;
    case deLayoutChange:
      if (active_) LayoutChanged();
      break;
    case deUpdateRecord:
      if (active_) UpdateData();
      break;
    case deCheckBrowseMode:
      if (active_) CheckBrowseMode();
      break;
    case deFocusControl:
      if (active_) FocusControl(f);
      break;
  }
}

// ---------------------------------------------------------------------------
// TFieldDataLink

void TFieldDataLink::SetFieldName(const QString& n) {
  fieldName_ = n;
  Reset();
}

TField* TFieldDataLink::Field() const {
  TDataSet* d = DataSet();
  return d && d->Active() ? d->FindField(fieldName_) : nullptr;
}

bool TFieldDataLink::CanModify() const {
  TField* f = Field();
  return !ReadOnly() && f && !f->ReadOnly() && !f->NumeradoPeloServidor() && DataSet()->CanModify();
}

void TFieldDataLink::Reset() {
  modified_ = false;
  if (OnDataChange) OnDataChange();
}

void TFieldDataLink::ActiveChanged() {
  modified_ = false;
  if (OnActiveChange) OnActiveChange();
  if (OnDataChange) OnDataChange();
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::RecordChanged(TField* f) {
  // Null means the whole row. Changes to other fields are ignored, so text pending in this control
  // survives them.
  if (f == nullptr || f == Field()) {
    modified_ = false;
    if (OnDataChange) OnDataChange();
  }
}

void TFieldDataLink::UpdateData() {
  if (modified_) {
    if (OnUpdateData) OnUpdateData();
    // Cleared after the handler, so an exception from it does not reach this line.
    modified_ = false;
  }
}

void TFieldDataLink::FocusControl(TField* f) {
  if (f && f == Field() && OnFocusControl) OnFocusControl();
}
