#pragma once
// TZQuery: a dataset over one statement on a TZConnection.
//
// Open() runs the statement and keeps its rows; ExecSQL() runs a statement that
// returns none. ":name" placeholders become parameters (ParamByName) whose values
// are written into the statement as properly escaped literals.
//
// Writing back: Post and Delete write the row at once (or at ApplyUpdates with
// cached updates on) into the single table of the statement's FROM, finding the row
// by its "recno" column (any case; else the primary key; else all original values).
// An insert reads the new auto-increment key back into the row. An update sets only
// the columns that changed. Selects that join or group tables are read-only: Post
// and Delete raise EDatabaseError.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/KvBancoConexao.h"
#include "platform/KvBancoDataSet.h"

class TZQuery;

// The lines of the statement; changing them closes the query.
class TSQLStrings {
public:
  QString Text() const { return lines_.join(u'\n'); }
  void SetText(const QString& t);
  void Add(const QString& line);
  void Clear();
  int Count() const { return static_cast<int>(lines_.size()); }
  const QString& Strings(int i) const { return lines_.at(i); }
  void SetStrings(int i, const QString& s);
  const QString& operator[](int i) const { return lines_.at(i); }
  const QStringList& Lines() const { return lines_; }
  TSQLStrings& operator=(const QString& t) {
    SetText(t);
    return *this;
  }

private:
  friend class TZQuery;
  void mudou();
  QStringList lines_;
  TZQuery* owner_ = nullptr;
};

class TParam {
public:
  explicit TParam(const QString& name) : name_(name) {}
  const QString& Name() const { return name_; }
  TFieldType DataType() const { return dataType_; }
  void SetDataType(TFieldType t) { dataType_ = t; }
  const QVariant& Value() const { return value_; }
  void SetValue(const QVariant& v) { value_ = v; }
  bool IsNull() const { return !value_.isValid() || value_.isNull(); }
  void Clear() { value_ = QVariant(); }

  QString AsString() const { return value_.toString(); }
  void SetAsString(const QString& v) { set(ftString, v); }
  int AsInteger() const { return value_.toInt(); }
  void SetAsInteger(int v) { set(ftInteger, v); }
  qint64 AsLargeInt() const { return value_.toLongLong(); }
  void SetAsLargeInt(qint64 v) { set(ftLargeint, v); }
  double AsFloat() const { return value_.toDouble(); }
  void SetAsFloat(double v) { set(ftFloat, v); }
  void SetAsCurrency(double v) { set(ftFloat, v); }
  void SetAsBoolean(bool v) { set(ftInteger, v ? 1 : 0); }
  void SetAsDate(TDateTime v);
  void SetAsDateTime(TDateTime v);
  void SetAsTime(TDateTime v);
  QByteArray AsBytes() const { return value_.toByteArray(); }
  void SetAsBytes(const QByteArray& v) { set(ftBlob, v); }
  void SetAsBlob(const QByteArray& v) { set(ftBlob, v); }
  void SetAsMemo(const QString& v) { set(ftMemo, v); }
  // The file's bytes become the value (a picture or an XML document).
  void LoadFromFile(const QString& FileName, TFieldType BlobType = ftBlob);

private:
  void set(TFieldType t, const QVariant& v) {
    dataType_ = t;
    value_ = v;
  }
  QString name_;
  TFieldType dataType_ = ftUnknown;
  QVariant value_;
};

class TZQuery : public TDataSet {
public:
  explicit TZQuery(TZConnection* Connection = nullptr);
  ~TZQuery() override;

  TZConnection* Connection() const { return connection_; }
  void SetConnection(TZConnection* c);

  TSQLStrings SQL;

  // Parameters: the ":name" placeholders of the statement (names compared without
  // regard to case). ParamByName raises EDatabaseError for an unknown name.
  TParam* ParamByName(const QString& Name);
  TParam* FindParam(const QString& Name);
  int ParamCount() const { return static_cast<int>(params_.size()); }
  TParam* Params(int i) { return &params_.at(static_cast<size_t>(i)); }
  bool ParamCheck() const { return paramCheck_; }
  void SetParamCheck(bool v);

  // Runs the statement without a result; RowsAffected() tells how many rows it changed.
  void ExecSQL();
  qint64 RowsAffected() const { return rowsAffected_; }
  // Runs Inicio followed by " values " and the rows, each value written as a
  // parameter's value is (the statement's own text is not searched for
  // placeholders).
  void ExecSQLValores(const QString& Inicio, const QList<QVariantList>& Linhas);

  // The table Post and Delete write to, taken from the statement (empty when the
  // statement cannot be written back).
  QString UpdateTableName() const;

  // The statement as it is sent (parameters replaced by literals).
  QString expandedSQL();
  // The same, in the UTF-8 the link sends.
  QByteArray expandedSQLUtf8();

protected:
  void InternalOpen() override;
  qint64 InternalWrite(const RowChange& c) override;
  void InternalDeleteRow(const RowChange& c) override;
  QString WriteRefusal() const override;

private:
  friend class TSQLStrings;
  void sqlMudou();
  void analisa();
  QByteArray literal(const QVariant& v, TFieldType t);
  // The WHERE that finds the row; *pelosValores says it is told by all its values
  // (no key column among those read).
  QString condicaoDaLinha(const RowChange& c, bool* pelosValores = nullptr);
  st_mysql* link();

  TZConnection* connection_;
  std::vector<TParam> params_;
  // Where each placeholder stands in the statement's text (found when the text
  // changes), and the parameter that takes its place.
  struct Marca {
    qsizetype inicio, fim;
    size_t param;
  };
  std::vector<Marca> marcas_;
  bool paramCheck_ = true;
  qint64 rowsAffected_ = 0;
  // What the statement allows, found when it changes.
  bool analisado_ = false;
  QString tabela_;
  QString recusa_;
};
