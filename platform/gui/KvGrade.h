#pragma once
// The data grid: a table over a dataset through a data source.
//
// Columns come from the dataset's visible fields (titles from DisplayLabel) until
// the screen adds its own; each has its title (caption, colour, font, alignment),
// colour, font, alignment, width, pick list and read-only flag.
//
// The grid's row is the dataset's row: moving in the grid moves the dataset (a
// changed row is posted on the way) and the other way round. Typing in a cell puts
// the dataset into edit (BeforeEdit runs first) and leaving the cell hands the
// text to the field (OnSetText). Down on the last row appends a row (not a second
// one while the appended row is untouched); Up on an untouched appended row drops
// it; Esc cancels the row being edited or appended; Insert inserts; Ctrl+Delete
// never deletes.
//
// Owner drawing: while a cell is painted the dataset's fields read that cell's
// row; OnDrawColumnCell may change Canvas() (brush, font), draw, and call
// DefaultDrawColumnCell to write the cell's text with them. With DefaultDrawing
// the grid writes the cell itself before the handler runs.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>

#include "platform/KvBancoCampo.h"
#include "platform/KvCor.h"
#include "platform/gui/KvCanvasGui.h"
#include "platform/gui/KvTextoInteiro.h"

class TDataSource;
class TDataSet;
class TDBGrid;
class TLigacaoGrade;

using TGridDrawState = unsigned;
constexpr TGridDrawState gdSelected = 1;
constexpr TGridDrawState gdFocused = 2;
constexpr TGridDrawState gdFixed = 4;

using TDBGridOptions = unsigned;
constexpr TDBGridOptions dgEditing = 0x0001;
constexpr TDBGridOptions dgAlwaysShowEditor = 0x0002;
constexpr TDBGridOptions dgTitles = 0x0004;
constexpr TDBGridOptions dgIndicator = 0x0008;
constexpr TDBGridOptions dgColumnResize = 0x0010;
constexpr TDBGridOptions dgColLines = 0x0020;
constexpr TDBGridOptions dgRowLines = 0x0040;
constexpr TDBGridOptions dgTabs = 0x0080;
constexpr TDBGridOptions dgRowSelect = 0x0100;
constexpr TDBGridOptions dgAlwaysShowSelection = 0x0200;
constexpr TDBGridOptions dgConfirmDelete = 0x0400;
constexpr TDBGridOptions dgCancelOnExit = 0x0800;
constexpr TDBGridOptions dgMultiSelect = 0x1000;
constexpr TDBGridOptions dgPadrao = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                                    dgTabs | dgConfirmDelete | dgCancelOnExit;

struct TColumnTitle {
  QString Caption;
  TColor Color = clBtnFace;
  TFont Font;
  TAlignment Alignment = taLeftJustify;
};

class TColumn {
public:
  QString FieldName() const { return fieldName_; }
  void SetFieldName(const QString& n);
  // The field of the grid's open dataset (nullptr when closed or missing).
  TField* Field() const;
  int Index() const;
  TDBGrid* Grid() const { return grid_; }

  TColumnTitle Title;
  TColor Color = clWindow;
  TFont Font;
  QStringList PickList;
  bool ReadOnly = false;
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  int Width() const;
  void SetWidth(int w);
  // The field's alignment unless the column has its own.
  TAlignment Alignment() const;
  void SetAlignment(TAlignment a);

private:
  friend class TDBGridColumns;
  friend class TDBGrid;
  explicit TColumn(TDBGrid* g) : grid_(g) {}
  TDBGrid* grid_;
  QString fieldName_;
  bool visible_ = true;
  int width_ = -1;
  bool temAlinhamento_ = false;
  TAlignment alinhamento_ = taLeftJustify;
};

enum TDBGridColumnsState { csDefault, csCustomized };

class TDBGridColumns {
public:
  int Count() const { return static_cast<int>(colunas_.size()); }
  TColumn* Items(int i) const { return colunas_.at(static_cast<size_t>(i)).get(); }
  TColumn* operator[](int i) const { return Items(i); }
  // A column added by the screen: the grid keeps its own columns from then on.
  TColumn* Add();
  void Clear();
  TDBGridColumnsState State() const { return estado_; }
  void SetState(TDBGridColumnsState s);
  // Columns again from the visible fields (only while csDefault); the grid
  // then shows them, so a cell opened for typing is the one its column names.
  void RebuildColumns();

private:
  friend class TDBGrid;
  friend class TColumn;
  void refaz();
  explicit TDBGridColumns(TDBGrid* g) : grid_(g) {}
  TDBGrid* grid_;
  std::vector<std::unique_ptr<TColumn>> colunas_;
  TDBGridColumnsState estado_ = csDefault;
};

// The rows of a dataset as a Qt table (one column per grid column).
class TModeloDataSet : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TModeloDataSet(TDBGrid* grade);
  int rowCount(const QModelIndex& pai = QModelIndex()) const override;
  int columnCount(const QModelIndex& pai = QModelIndex()) const override;
  QVariant data(const QModelIndex& i, int papel) const override;
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  bool setData(const QModelIndex& i, const QVariant& v, int papel) override;
  // Follows the dataset: a reset when rows or columns changed, else a repaint.
  void sincroniza();
  // What a change of the dataset touched: any row; the cursor's row (its fields,
  // or the row just appended, inserted or posted); the cursor moving.
  enum class Mudanca { Tudo, LinhaAtual, Cursor };
  // Follows a change that touched only the cursor's row, the row it left and a
  // row being inserted: only those rows are told (anything else, sincroniza).
  void acompanha(Mudanca m);
  // The row's cells (all of them: a screen's own drawing may colour a whole
  // row by one field) and, with Indicador, its mark.
  void linhaMudou(int linha, bool Indicador = true);
  // The first row inserted or changed since rows were inserted and the view's
  // layout was last done (what that layout must repaint), -1 when the layout
  // has anything else to redo; the next layout starts afresh.
  int tomaInclusao();
  // The grid painted its rows: a row told changed from now on is told again.
  void pintou() { avisada_ = {}; }
  // A cell's text is being handed to its field now.
  bool Entregando() const { return gravando_ > 0; }
  // Hands a cell's text to its field unguarded, so that a refusal reaches the
  // caller (a post it stops); the editor that closes meanwhile (the refusal's
  // message takes the focus) hands nothing over a second time.
  void EntregaAoCampo(TField* Campo, const QString& Texto);

private:
  TDBGrid* grade_;
  int linhas_ = 0;
  int colunas_ = 0;
  int ativa_ = -1;     // the cursor's row as last told
  QString marca_;      // and its mark
  int incluida_ = -1;  // tomaInclusao
  int gravando_ = 0;   // a cell's text being handed to its field
  // The row last told changed and its strip then, while the grid has not
  // painted since: each field set on a row being typed tells the row again,
  // and a strip already waiting to be painted need not be marked once more.
  struct Avisada {
    int linha = -1;
    QRect faixa;
  } avisada_;
};

class TDBGrid : public QTableView {
  Q_OBJECT
public:
  explicit TDBGrid(QWidget* parent = nullptr);
  ~TDBGrid() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* s);
  TDataSet* DataSet() const;
  TDBGridColumns& Columns() { return colunas_; }
  const TDBGridColumns& Columns() const { return colunas_; }
  TDBGridOptions Options() const { return opcoes_; }
  void SetOptions(TDBGridOptions o);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r) { readOnly_ = r; }
  bool DefaultDrawing = true;
  TFont TitleFont;
  TColor Color() const { return cor_; }
  void SetColor(TColor c);
  TFont Font;

  // The grid column of the cursor (among the visible columns), and its field.
  int SelectedIndex() const;
  void SetSelectedIndex(int i);
  TField* SelectedField() const;
  TColumn* SelectedColumn() const;
  // The visible columns in order (what the grid shows).
  QList<TColumn*> ColunasVisiveis() const;
  // The visible column at a position (nullptr beyond them) and how many there
  // are, without building the list (a cell's paint asks for them).
  TColumn* ColunaVisivel(int i) const;
  int QuantasColunasVisiveis() const;

  // Handlers; Sender is the grid.
  std::function<void(QObject* Sender, const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)>
      OnDrawColumnCell;
  std::function<void(TColumn* Column)> OnTitleClick;
  std::function<void(TColumn* Column)> OnCellClick;
  std::function<void(QObject* Sender)> OnColEnter;
  std::function<void(QObject* Sender)> OnColExit;

  // The surface of the cell being painted (valid inside OnDrawColumnCell).
  TCanvas* Canvas() { return &canvas_; }
  // Writes the cell's text with the canvas' brush and font: smaller, or cut on
  // the right, when the column is too narrow for it (never its leading digits).
  void DefaultDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
  // What the cell of a shown row and visible column shows at the font and in
  // the room its drawing gives its text (the screen's own drawing included; its
  // tooltip holds the whole text when it is not whole).
  kv::TextoQueCabe CelulaMostrada(int Linha, int Coluna);

  // Hands the text of the cell being edited to its field now (Enter, before the
  // screen acts on the key): false when the field refused it, the cell then
  // still in edition with its text selected. True with no cell in edition.
  Q_INVOKABLE bool EntregaEdicao();
  // The text of the open cell handed to its field as its row is posted (the
  // dataset asks before it writes); a refusal propagates and stops the post.
  void entregaAoGravar();

  // Used by the model and the delegate.
  void pintaCelula(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i);
  bool comecaEdicao();
  bool podeEditarColuna(int coluna) const;
  void sincronizaCursor(TModeloDataSet::Mudanca m = TModeloDataSet::Mudanca::Tudo);
  void camposMudaram();
  // The cursor's row repainted (its cells and its indicator).
  void linhaAtualMudou();
  // The indicator of a row repainted (the column's width following its mark).
  void indicadorMudou(int linha);
  // Rows appended since the last layout repaint only from the first of them down;
  // anything else lays the whole grid out again.
  void doItemsLayout() override;
  // The cells of one row told changed at once repaint that row's own strip (the
  // base repaints the whole viewport for any range of cells).
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  // A letter typed on a cell that takes no typing looks for a row by it, but
  // never while a row is being typed: moving would store that row.
  void keyboardSearch(const QString& search) override;

protected:
  bool viewportEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;

private:
  bool podeIncluir() const;
  void inclui(bool noFim);
  void aplicaLarguras();
  // Draws a cell in its rectangle as the grid paints it (the screen's own
  // drawing included).
  void desenhaCelula(QPainter* p, const QRect& Rect, bool Selecionada, const QModelIndex& i);

  friend class TModeloDataSet;
  friend class TDBGridColumns;
  friend class TColumn;
  std::unique_ptr<TLigacaoGrade> link_;
  TDBGridColumns colunas_;
  TModeloDataSet* modelo_;
  TDBGridOptions opcoes_ = dgPadrao;
  bool readOnly_ = false;
  TColor cor_ = clWindow;
  TCanvas canvas_;
  bool sincronizando_ = false;
  // The column clicked while the grid had no row: the first key typed opens the
  // new row there.
  int colunaSemLinha_ = -1;
  // The texts of the cells as drawn (their font, cut to their width and laid
  // out), kept across paints: a cell painted again with the same text, font and
  // width is drawn without measuring or shaping its text again.
  struct TextosPreparados;
  std::unique_ptr<TextosPreparados> textos_;
  // The font and room a cell's drawing gives its text, taken (instead of
  // drawing it) while CelulaMostrada draws the cell on a scratch surface.
  struct Medida {
    TFont Fonte;
    int Largura = 0;
  };
  Medida* medida_ = nullptr;
};
