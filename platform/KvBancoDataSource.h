#pragma once
// Data sources bind a dataset to the controls that show and edit it.
//
// The dataset tells each of its data sources of every change of state, of row and of
// field (unless its controls are disabled), and asks them to hand over pending text
// before a row is posted. A data source passes that on to its own events and to the
// data links of the controls bound to it.
#include <functional>
#include <vector>

#include "platform/KvBancoDataSet.h"

class TDataLink;

class TDataSource {
public:
  explicit TDataSource(TDataSet* DataSet = nullptr);
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* d);
  // When on (the default), typing into a bound control puts the dataset into edit.
  bool AutoEdit() const { return autoEdit_; }
  void SetAutoEdit(bool v) { autoEdit_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  TDataSetState State() const;
  // Puts the dataset into edit when AutoEdit is on and it is browsing.
  void Edit();

  // Field is the field that changed, or nullptr when the whole row (or the dataset)
  // changed.
  std::function<void(TDataSource* Sender, TField* Field)> OnDataChange;
  std::function<void(TDataSource* Sender)> OnStateChange;
  std::function<void(TDataSource* Sender)> OnUpdateData;

  // Called by the dataset.
  void DataEvent(TDataEvent Event, TField* Field);

private:
  friend class TDataLink;
  void notificaLinks(TDataEvent e, TField* f);

  TDataSet* dataSet_ = nullptr;
  bool autoEdit_ = true;
  bool enabled_ = true;
  TDataSetState ultimoEstado_ = dsInactive;
  std::vector<TDataLink*> links_;
};

// A control's link to a data source. Controls derive from it (or use
// TFieldDataLink) and react in the virtual hooks.
class TDataLink {
public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return dataSource_; }
  void SetDataSource(TDataSource* s);
  TDataSet* DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }
  bool Active() const;
  bool Editing() const { return editing_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  // Asks the data source to edit; true when the dataset is in edit or insert.
  bool Edit();
  void UpdateRecord();

protected:
  friend class TDataSource;
  virtual void ActiveChanged() {}
  virtual void EditingChanged() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int) { DataSetChanged(); }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField*) {}
  virtual void UpdateData() {}
  virtual void CheckBrowseMode() {}
  virtual void FocusControl(TField*) {}

private:
  void evento(TDataEvent e, TField* f);
  void atualizaEstado();
  TDataSource* dataSource_ = nullptr;
  bool active_ = false;
  bool editing_ = false;
  bool readOnly_ = false;
};

// The link of a control that shows one field.
class TFieldDataLink : public TDataLink {
public:
  const QString& FieldName() const { return fieldName_; }
  void SetFieldName(const QString& n);
  // The bound field of the open dataset (nullptr when closed or missing).
  TField* Field() const;
  bool CanModify() const;
  // The control marks its text as changed; UpdateData then calls OnUpdateData.
  void Modified() { modified_ = true; }
  bool IsModified() const { return modified_; }
  void Reset();  // forgets the change and re-reads the field (OnDataChange)

  std::function<void()> OnDataChange;  // show the field's value again
  std::function<void()> OnUpdateData;  // write the control's text into the field
  std::function<void()> OnEditingChange;
  std::function<void()> OnActiveChange;
  std::function<void()> OnFocusControl;

protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void RecordChanged(TField* f) override;
  void UpdateData() override;
  void FocusControl(TField* f) override;

private:
  QString fieldName_;
  bool modified_ = false;
};
