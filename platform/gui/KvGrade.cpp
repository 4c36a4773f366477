#include "platform/gui/KvGrade.h"

#include <QApplication>
#include <QScopeGuard>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStaticText>
#include <QHash>
#include <QSet>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

#include "platform/KvAbort.h"
#include "platform/KvBancoDataSource.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvTextoInteiro.h"

// The grid's link to its data source.
class TLigacaoGrade : public TDataLink {
public:
  explicit TLigacaoGrade(TDBGrid* g) : grade_(g) {}

protected:
  void ActiveChanged() override { grade_->camposMudaram(); }
  // A change told as the cursor's row alone (a row appended or posted, a field
  // set) repaints that row, and the move of the cursor the two rows it joins: an
  // item entered at a till repaints its own row, not the whole grid.
  void DataSetChanged() override {
    grade_->sincronizaCursor(DataSet()->ChangedRow() >= 0 ? TModeloDataSet::Mudanca::LinhaAtual
                                                          : TModeloDataSet::Mudanca::Tudo);
  }
  void LayoutChanged() override { grade_->camposMudaram(); }
  void DataSetScrolled(int) override { grade_->sincronizaCursor(TModeloDataSet::Mudanca::Cursor); }
  void RecordChanged(TField*) override { grade_->sincronizaCursor(TModeloDataSet::Mudanca::LinhaAtual); }
  // Editing begun or ended shows on the cursor's row alone.
  void EditingChanged() override { grade_->linhaAtualMudou(); }
  // A row posted while one of its cells is still open (a save button, a key of
  // the screen) takes what that cell shows.
  void UpdateData() override { grade_->entregaAoGravar(); }

private:
  TDBGrid* grade_;
};

namespace {

Qt::Alignment alinhamentoQt(TAlignment a) {
  switch (a) {
    case taRightJustify:
      return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
      return Qt::AlignCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Cells: painted by the grid; edited in a line (with the field's mask) or, for a
// column with a pick list, in a combo box.
class DelegadoGrade : public QStyledItemDelegate {
public:
  explicit DelegadoGrade(TDBGrid* g) : QStyledItemDelegate(g), grade_(g) {}

  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    grade_->pintaCelula(p, o, i);
  }

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& i) const override {
    if (!grade_->podeEditarColuna(i.column()) || !grade_->comecaEdicao()) return nullptr;
    TColumn* c = grade_->ColunaVisivel(i.column());
    if (c && !c->PickList.isEmpty()) {
      auto* cb = new QComboBox(pai);
      cb->setEditable(true);
      cb->setInsertPolicy(QComboBox::NoInsert);
      cb->addItems(c->PickList);
      return cb;
    }
    auto* e = new TMaskEdit(pai);
    e->setFrame(false);
    if (c && c->Field()) e->SetEditMask(c->Field()->EditMask());
    // A text column takes no more than it keeps, as its edit on a form does.
    if (TField* f = c ? c->Field() : nullptr;
        f && f->Size() > 0 && IsTextType(f->DataType()) && f->EditMask().isEmpty())
      e->setMaxLength(f->Size());
    if (c) e->setAlignment(alinhamentoQt(c->Alignment()));
    return e;
  }

  void setEditorData(QWidget* ed, const QModelIndex& i) const override {
    const QString t = i.data(Qt::EditRole).toString();
    if (auto* cb = qobject_cast<QComboBox*>(ed)) cb->setEditText(t);
    else if (auto* e = qobject_cast<TMaskEdit*>(ed)) e->SetText(t);
  }

  void setModelData(QWidget* ed, QAbstractItemModel* m, const QModelIndex& i) const override {
    QString t;
    if (auto* cb = qobject_cast<QComboBox*>(ed)) t = cb->currentText();
    else if (auto* e = qobject_cast<TMaskEdit*>(ed)) t = e->Text();
    // Only a changed text reaches the field. Its rules may open a window (a
    // question, a supervisor's release): while they run, an editor the view lets
    // go of is only hidden, and deleted once the text is handed over, so the
    // window's own event loop never deletes the editor the view is still using.
    if (t == i.data(Qt::EditRole).toString()) return;
    // A refused text leaves the editor showing what the field holds: the
    // refusal's message takes the focus and gives it back, and an editor still
    // holding the text would hand it over again as it loses the focus once more,
    // bringing the same message back each time it is closed.
    const QPointer<QWidget> editor(ed);
    if (!Entrega(m, i, t) && editor) setEditorData(editor, i);
  }

  // The text handed to the model, by this delegate or by the grid itself.
  bool Entrega(QAbstractItemModel* m, const QModelIndex& i, const QString& t) const {
    ++entregando_;
    struct Fim {
      const DelegadoGrade& d;
      ~Fim() {
        if (--d.entregando_ > 0) return;
        for (const QPointer<QWidget>& e : d.adiados_)
          if (e) e->deleteLater();
        d.adiados_.clear();
      }
    } fim{*this};
    return m->setData(i, t, Qt::EditRole);
  }

  void destroyEditor(QWidget* ed, const QModelIndex& i) const override {
    if (entregando_ > 0) {
      ed->hide();
      adiados_.append(ed);
      return;
    }
    QStyledItemDelegate::destroyEditor(ed, i);
  }

  void updateEditorGeometry(QWidget* ed, const QStyleOptionViewItem& o, const QModelIndex&) const override {
    ed->setGeometry(o.rect);
  }

private:
  TDBGrid* grade_;
  mutable int entregando_ = 0;
  mutable QList<QPointer<QWidget>> adiados_;
};

// Titles painted with each column's title colour, font and alignment.
class CabecalhoGrade : public QHeaderView {
public:
  explicit CabecalhoGrade(TDBGrid* g) : QHeaderView(Qt::Horizontal, g), grade_(g) {
    setSectionsClickable(true);
    setHighlightSections(false);
  }

protected:
  // A title's size is measured once per text (and sort mark): the grid lays its
  // headers out again as rows come in, which measured every title anew.
  QSize sectionSizeFromContents(int secao) const override {
    const QString texto = model() ? model()->headerData(secao, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    const QString chave =
        texto + QChar(u'\x1f') +
        (isSortIndicatorShown() ? QString::number(sortIndicatorSection() == secao ? int(sortIndicatorOrder()) : 9)
                                : QString());
    const auto achado = medidas_.constFind(chave);
    if (achado != medidas_.cend()) return *achado;
    if (medidas_.size() >= 1024) medidas_.clear();
    return *medidas_.insert(chave, QHeaderView::sectionSizeFromContents(secao));
  }
  // The titles never show the selection: a cell or row selected leaves them as
  // they are, unpainted.
  void selectionChanged(const QItemSelection& Selecionadas, const QItemSelection& Desfeitas) override {
    if (highlightSections()) QHeaderView::selectionChanged(Selecionadas, Desfeitas);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) medidas_.clear();
    return QHeaderView::event(e);
  }
  void paintSection(QPainter* p, const QRect& r, int secao) const override {
    TColumn* c = grade_->ColunaVisivel(secao);
    if (!c) {
      QHeaderView::paintSection(p, r, secao);
      return;
    }
    p->save();
    p->fillRect(r, kv::CorQt(c->Title.Color));
    p->setPen(kv::CorQt(clBtnShadow));
    p->drawLine(r.topRight(), r.bottomRight());
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->setFont(c->Title.Font.ParaQt());
    p->setPen(kv::CorQt(c->Title.Font.Color));
    p->drawText(r.adjusted(2, 0, -2, 0), alinhamentoQt(c->Title.Alignment), c->Title.Caption);
    p->restore();
  }

private:
  TDBGrid* grade_;
  mutable QHash<QString, QSize> medidas_;  // the titles measured
};

// The indicator column: its sections show one mark or nothing, so the size of
// each text is measured once (per font and style) instead of every time a row
// comes in and the column's width is worked out again over all its rows. The
// column is as wide as the widest mark it has shown (never narrower than Qt
// would measure its rows): a mark that changes as a row is inserted, posted or
// edited never changes its width, which would lay the whole grid out and paint
// it all again.
class IndicadorGrade : public QHeaderView {
public:
  explicit IndicadorGrade(QWidget* g) : QHeaderView(Qt::Vertical, g) {}

  // Taken afresh over the sections Qt measures (the first and the last hundred
  // shown), so that a new mark widens the column without the header being told
  // its data changed (which lays the grid out again too).
  QSize sizeHint() const override {
    const int n = count();
    int i = 0;
    for (int vistas = 0; vistas < 100 && i < n; ++i)
      if (!isSectionHidden(i)) ++vistas, sectionSizeFromContents(i);
    for (int j = n - 1, vistas = 0; j >= std::max(i, n - 100) && vistas < 100; --j)
      if (!isSectionHidden(j)) ++vistas, sectionSizeFromContents(j);
    return n > 0 ? maior_ : QSize(0, 0);
  }

protected:
  QSize sectionSizeFromContents(int secao) const override {
    const QString texto = model() ? model()->headerData(secao, Qt::Vertical, Qt::DisplayRole).toString() : QString();
    if (!medidas_.contains(texto)) {
      medidas_.insert(texto);
      maior_ = maior_.expandedTo(QHeaderView::sectionSizeFromContents(secao));
    }
    return maior_;
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
      medidas_.clear();
      maior_ = QSize(0, 0);
    }
    return QHeaderView::event(e);
  }

private:
  mutable QSet<QString> medidas_;  // the texts measured
  mutable QSize maior_{0, 0};      // the largest of their sizes
};

}  // namespace

// ---- TColumn

// A column changed by the screen makes the grid keep its columns from then on.
void TColumn::SetFieldName(const QString& n) {
  fieldName_ = n;
  if (grid_) {
    grid_->colunas_.estado_ = csCustomized;
    grid_->camposMudaram();
  }
}

TField* TColumn::Field() const {
  TDataSet* d = grid_ ? grid_->DataSet() : nullptr;
  return d && d->Active() ? d->FindField(fieldName_) : nullptr;
}

int TColumn::Index() const {
  if (!grid_) return -1;
  const auto& v = grid_->colunas_.colunas_;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return -1;
}

void TColumn::SetVisible(bool v) {
  visible_ = v;
  if (grid_) {
    grid_->colunas_.estado_ = csCustomized;
    grid_->camposMudaram();
  }
}

int TColumn::Width() const {
  if (width_ >= 0) return width_;
  TField* f = Field();
  const int chars = f ? std::max(f->DisplayWidth(), static_cast<int>(Title.Caption.size())) : 10;
  const QFontMetrics m(Font.ParaQt());
  // Wide enough for its title as the header paints it, whatever the field's width.
  const int titulo = QFontMetrics(Title.Font.ParaQt()).horizontalAdvance(Title.Caption) + 8;
  return std::min(400, std::max(chars * m.averageCharWidth() + 8, titulo));
}

void TColumn::SetWidth(int w) {
  width_ = w;
  if (grid_) grid_->aplicaLarguras();
}

TAlignment TColumn::Alignment() const {
  if (temAlinhamento_) return alinhamento_;
  TField* f = Field();
  return f ? f->Alignment() : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment a) {
  alinhamento_ = a;
  temAlinhamento_ = true;
}

// ---- TDBGridColumns

TColumn* TDBGridColumns::Add() {
  if (estado_ == csDefault) {
    colunas_.clear();
    estado_ = csCustomized;
  }
  colunas_.push_back(std::unique_ptr<TColumn>(new TColumn(grid_)));
  TColumn* c = colunas_.back().get();
  c->Font = grid_->Font;
  c->Title.Font = grid_->TitleFont;
  grid_->camposMudaram();
  return c;
}

void TDBGridColumns::Clear() {
  colunas_.clear();
  grid_->camposMudaram();
}

void TDBGridColumns::SetState(TDBGridColumnsState s) {
  estado_ = s;
  if (s == csDefault) RebuildColumns();
}

void TDBGridColumns::RebuildColumns() {
  if (estado_ == csDefault) grid_->camposMudaram();
}

void TDBGridColumns::refaz() {
  colunas_.clear();
  TDataSet* d = grid_->DataSet();
  if (d && d->Active()) {
    for (TField* f : d->FieldList()) {
      if (!f->Visible()) continue;
      auto c = std::unique_ptr<TColumn>(new TColumn(grid_));
      c->fieldName_ = f->FieldName();
      c->Title.Caption = f->DisplayLabel();
      c->Font = grid_->Font;
      c->Title.Font = grid_->TitleFont;
      colunas_.push_back(std::move(c));
    }
  }
}

// ---- TModeloDataSet

TModeloDataSet::TModeloDataSet(TDBGrid* grade) : QAbstractTableModel(grade), grade_(grade) {}

int TModeloDataSet::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int TModeloDataSet::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_; }

QVariant TModeloDataSet::data(const QModelIndex& i, int papel) const {
  TDataSet* d = grade_->DataSet();
  if (!d || !d->Active() || i.row() >= d->DisplayRowCount()) return {};
  TColumn* c = grade_->ColunaVisivel(i.column());
  TField* f = c ? c->Field() : nullptr;
  if (!f) return {};
  switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      QString t;
      kv::guarded([&] {
        TDataSet::DisplayRecord linha(*d, i.row());
        t = papel == Qt::EditRole ? f->Text() : f->DisplayText();
      });
      return t;
    }
    case Qt::TextAlignmentRole:
      return static_cast<int>(alinhamentoQt(c->Alignment()));
    case Qt::ToolTipRole: {
      // The whole value of a cell too narrow for it: that cell's row's, not the
      // cursor's row's.
      const kv::TextoQueCabe t = grade_->CelulaMostrada(i.row(), i.column());
      return t.Inteiro ? QVariant() : data(i, Qt::DisplayRole);
    }
    default:
      return {};
  }
}

QVariant TModeloDataSet::headerData(int secao, Qt::Orientation o, int papel) const {
  if (papel != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) {
    TColumn* c = grade_->ColunaVisivel(secao);
    return c ? c->Title.Caption : QVariant();
  }
  TDataSet* d = grade_->DataSet();
  if (!d || secao != d->ActiveRow()) return QString();
  switch (d->State()) {
    case dsInsert:
      return QStringLiteral("*");
    case dsEdit:
      return QStringLiteral("I");
    default:
      return QStringLiteral("\u25B6");
  }
}

Qt::ItemFlags TModeloDataSet::flags(const QModelIndex& i) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (grade_->podeEditarColuna(i.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool TModeloDataSet::setData(const QModelIndex& i, const QVariant& v, int papel) {
  if (papel != Qt::EditRole) return false;
  TDataSet* d = grade_->DataSet();
  TColumn* c = grade_->ColunaVisivel(i.column());
  TField* f = c ? c->Field() : nullptr;
  if (!d || !f || i.row() != d->ActiveRow()) return false;
  // A cell's editor that closes while its text is being refused (the refusal's
  // message takes the focus) hands nothing over a second time.
  if (gravando_ > 0) return false;
  ++gravando_;
  const bool ok = kv::guarded([&] {
    if (d->State() != dsEdit && d->State() != dsInsert) d->Edit();
    f->SetText(v.toString());
  });
  --gravando_;
  return ok;
}

void TModeloDataSet::EntregaAoCampo(TField* Campo, const QString& Texto) {
  ++gravando_;
  const auto fim = qScopeGuard([this] { --gravando_; });
  Campo->SetText(Texto);
}

void TModeloDataSet::sincroniza() {
  TDataSet* d = grade_->DataSet();
  const int linhas = d && d->Active() ? d->DisplayRowCount() : 0;
  const int colunas = grade_->QuantasColunasVisiveis();
  ativa_ = linhas > 0 ? d->ActiveRow() : -1;
  incluida_ = -1;
  avisada_ = {};
  if (colunas != colunas_ || (linhas != linhas_ && (linhas == 0 || linhas_ == 0))) {
    beginResetModel();
    linhas_ = linhas;
    colunas_ = colunas;
    endResetModel();
    return;
  }
  // Rows come and go at the end; what each row shows is told below. (A reset
  // would lay the whole view and its headers out again for one row more.)
  if (linhas > linhas_) {
    beginInsertRows(QModelIndex(), linhas_, linhas - 1);
    linhas_ = linhas;
    endInsertRows();
  } else if (linhas < linhas_) {
    beginRemoveRows(QModelIndex(), linhas, linhas_ - 1);
    linhas_ = linhas;
    endRemoveRows();
  }
  if (linhas_ > 0 && colunas_ > 0) {
    Q_EMIT dataChanged(index(0, 0), index(linhas_ - 1, colunas_ - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, 0, linhas_ - 1);
  }
}

void TModeloDataSet::acompanha(Mudanca m) {
  TDataSet* d = grade_->DataSet();
  const int linhas = d && d->Active() ? d->DisplayRowCount() : 0;
  const int atual = linhas > 0 ? d->ActiveRow() : -1;
  // The one row more is the row being inserted, at the cursor.
  const bool inclusao = linhas == linhas_ + 1 && d->State() == dsInsert;
  if (m == Mudanca::Tudo || linhas_ == 0 || colunas_ == 0 || colunas_ != grade_->QuantasColunasVisiveis() ||
      atual < 0 || atual >= linhas || (linhas != linhas_ && !inclusao)) {
    sincroniza();
    marca_ = headerData(ativa_, Qt::Vertical, Qt::DisplayRole).toString();
    return;
  }
  int anterior = ativa_;
  if (inclusao) {
    avisada_ = {};
    beginInsertRows(QModelIndex(), atual, atual);
    linhas_ = linhas;
    {
      // The indicator column would repaint all its marks for the row that comes
      // in; only the marks from that row down move (the grid's layout repaints
      // them, as it does the cells).
      QWidget* marcas = grade_->verticalHeader()->viewport();
      const bool semPintura = marcas->testAttribute(Qt::WA_UpdatesDisabled);
      marcas->setAttribute(Qt::WA_UpdatesDisabled, true);
      const auto fim = qScopeGuard([&] { marcas->setAttribute(Qt::WA_UpdatesDisabled, semPintura); });
      endInsertRows();
    }
    if (anterior >= atual) ++anterior;
    incluida_ = incluida_ < 0 ? atual : std::min(incluida_, atual);
  }
  ativa_ = atual;
  // The mark is repainted where it changed: a row reached or left, a row
  // inserted, posted or put in edit.
  const QString marca = headerData(atual, Qt::Vertical, Qt::DisplayRole).toString();
  linhaMudou(atual, anterior != atual || marca != marca_);
  marca_ = marca;
  // The row left keeps its values (its own changes were told while the cursor
  // was on it): only its mark changes here, and the cell the cursor left, which
  // the view repaints as the current cell moves.
  if (anterior != atual && anterior >= 0 && anterior < linhas_) grade_->indicadorMudou(anterior);
}

void TModeloDataSet::linhaMudou(int linha, bool Indicador) {
  if (linha < 0 || linha >= linhas_ || colunas_ <= 0) return;
  if (incluida_ >= 0) incluida_ = std::min(incluida_, linha);
  // The row as one range: the grid repaints that row's strip once. Told again
  // before the grid painted, where its strip still is, it is already to be
  // painted with what its fields hold then; a cell of it open for typing takes
  // each value as it is told.
  const QRect faixa(0, grade_->rowViewportPosition(linha), grade_->viewport()->width(), grade_->rowHeight(linha));
  if (linha != avisada_.linha || faixa != avisada_.faixa || grade_->state() == QAbstractItemView::EditingState) {
    Q_EMIT dataChanged(index(linha, 0), index(linha, colunas_ - 1));
    avisada_ = {linha, faixa};
  }
  if (Indicador) grade_->indicadorMudou(linha);
}

int TModeloDataSet::tomaInclusao() { return std::exchange(incluida_, -1); }

// ---- TDBGrid

// A cell's text as drawn: the font it fits in, the text (cut when it does not
// fit even at half size) laid out once.
struct TDBGrid::TextosPreparados {
  struct Chave {
    QString texto, fonte;
    int tamanho = 0;
    TFontStyles estilo = 0;
    int largura = 0;
    bool operator==(const Chave& o) const {
      return largura == o.largura && tamanho == o.tamanho && estilo == o.estilo && texto == o.texto &&
             fonte == o.fonte;
    }
  };
  struct Texto {
    QFont fonte;
    QStaticText linha;
    QSizeF tamanho;
  };
  friend size_t qHash(const Chave& c, size_t semente = 0) {
    return qHashMulti(semente, c.texto, c.fonte, c.tamanho, c.estilo, c.largura);
  }
  // More cells than a grid shows several times over; beyond it the oldest paints' go.
  static constexpr qsizetype Limite = 4096;
  QHash<Chave, Texto> textos;

  const Texto& prepara(const QString& texto, const TFont& fonte, int largura) {
    const Chave chave{texto, fonte.Name, fonte.Size, fonte.Style, largura};
    const auto achado = textos.constFind(chave);
    if (achado != textos.cend()) return *achado;
    if (textos.size() >= Limite) textos.clear();
    Texto t;
    t.fonte = fonte.ParaQt();
    t.linha.setTextFormat(Qt::PlainText);
    t.linha.setText(texto);
    t.linha.prepare(QTransform(), t.fonte);
    t.tamanho = t.linha.size();
    // The layout made to draw the text at the column's font measures it too: a
    // text that fits (most of them) is laid out once. That layout is never
    // narrower than the text's advance (a last glyph reaching past its advance
    // widens it), so a text it shows fitting fits; any other is measured as
    // before. A line break would make it two lines and a tab moves to the
    // layout's own stops, so such a text is always measured as one line.
    const bool medida = std::none_of(texto.cbegin(), texto.cend(), [](QChar c) {
      return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    if (!medida || qRound(t.tamanho.width()) > largura) {
      const kv::TextoQueCabe cabe = kv::CabeNaLargura(texto, t.fonte, largura);
      if (cabe.Fonte != t.fonte || cabe.Texto != texto) {
        t.fonte = cabe.Fonte;
        t.linha.setText(cabe.Texto);
        t.linha.prepare(QTransform(), t.fonte);
        t.tamanho = t.linha.size();
      }
    }
    return *textos.insert(chave, std::move(t));
  }
};

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent),
      link_(std::make_unique<TLigacaoGrade>(this)),
      colunas_(this),
      modelo_(new TModeloDataSet(this)),
      textos_(std::make_unique<TextosPreparados>()) {
  kv::IniciaGui();
  setHorizontalHeader(new CabecalhoGrade(this));
  setVerticalHeader(new IndicadorGrade(this));
  setModel(modelo_);
  setItemDelegate(new DelegadoGrade(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  TitleFont = TFont::De(font());
  Font = TFont::De(font());
  SetOptions(opcoes_);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
    TColumn* c = ColunaVisivel(s);
    auto h = OnTitleClick;
    if (c && h) kv::guarded([&] { h(c); });
  });
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    TColumn* c = ColunaVisivel(i.column());
    auto h = OnCellClick;
    if (c && h) kv::guarded([&] { h(c); });
  });
}

TDBGrid::~TDBGrid() {
  // The link goes before the columns and the model it would notify.
  link_.reset();
}

TDataSource* TDBGrid::DataSource() const { return link_->DataSource(); }

void TDBGrid::SetDataSource(TDataSource* s) {
  link_->SetDataSource(s);
  camposMudaram();
}

TDataSet* TDBGrid::DataSet() const { return link_ ? link_->DataSet() : nullptr; }

void TDBGrid::SetOptions(TDBGridOptions o) {
  opcoes_ = o;
  horizontalHeader()->setVisible(o & dgTitles);
  verticalHeader()->setVisible(o & dgIndicator);
  setShowGrid(o & (dgColLines | dgRowLines));
  setTabKeyNavigation(o & dgTabs);
  setSelectionBehavior((o & dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  horizontalHeader()->setSectionResizeMode((o & dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void TDBGrid::SetColor(TColor c) {
  cor_ = c;
  kv::DefineCorControle(this, c);
}

QList<TColumn*> TDBGrid::ColunasVisiveis() const {
  QList<TColumn*> l;
  for (const auto& c : colunas_.colunas_)
    if (c->Visible()) l << c.get();
  return l;
}

TColumn* TDBGrid::ColunaVisivel(int i) const {
  if (i < 0) return nullptr;
  for (const auto& c : colunas_.colunas_)
    if (c->Visible() && i-- == 0) return c.get();
  return nullptr;
}

int TDBGrid::QuantasColunasVisiveis() const {
  int n = 0;
  for (const auto& c : colunas_.colunas_) n += c->Visible() ? 1 : 0;
  return n;
}

int TDBGrid::SelectedIndex() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

void TDBGrid::SetSelectedIndex(int i) {
  TDataSet* d = DataSet();
  const int linha = d && d->Active() ? d->ActiveRow() : -1;
  if (linha < 0 || i < 0 || i >= modelo_->columnCount()) return;
  setCurrentIndex(modelo_->index(linha, i));
}

TColumn* TDBGrid::SelectedColumn() const { return ColunaVisivel(SelectedIndex()); }

TField* TDBGrid::SelectedField() const {
  TColumn* c = SelectedColumn();
  return c ? c->Field() : nullptr;
}

bool TDBGrid::podeEditarColuna(int coluna) const {
  TDataSet* d = DataSet();
  TColumn* c = ColunaVisivel(coluna);
  TField* f = c ? c->Field() : nullptr;
  // A calculated field takes typing only through its own text rule, which decides
  // what (if anything) is stored. The row's own number, given by the server, is
  // shown only: typed over, the save would name another row.
  return (opcoes_ & dgEditing) && !readOnly_ && !(opcoes_ & dgRowSelect) && c && !c->ReadOnly && f && !f->ReadOnly() &&
         !f->NumeradoPeloServidor() && (!f->Calculated() || f->OnSetText) && d && d->CanModify();
}

bool TDBGrid::comecaEdicao() {
  TDataSet* d = DataSet();
  if (!d) return false;
  if (d->State() == dsEdit || d->State() == dsInsert) return true;
  bool ok = false;
  kv::guarded([&] { ok = link_->Edit(); });
  return ok;
}

bool TDBGrid::EntregaEdicao() {
  const QModelIndex i = currentIndex();
  QPointer<QWidget> ed = QApplication::focusWidget();
  if (!i.isValid() || !ed || ed == this || !isAncestorOf(ed) || ed->parentWidget() != viewport()) return true;
  QString t;
  if (auto* cb = qobject_cast<QComboBox*>(ed)) t = cb->currentText();
  else if (auto* me = qobject_cast<TMaskEdit*>(ed)) t = me->Text();
  else return true;
  // Handed over through the delegate, so a window the rules open never deletes
  // the editor this key is still being delivered to.
  const auto* delegado = dynamic_cast<const DelegadoGrade*>(itemDelegate());
  if (t == i.data(Qt::EditRole).toString() ||
      (delegado ? delegado->Entrega(modelo_, i, t) : modelo_->setData(i, t, Qt::EditRole)))
    return true;
  // The cell shows its field's value again, selected: the next text typed
  // replaces it, and nothing hands the refused text over a second time.
  // The refusal may have closed the editor (its message took the focus).
  if (!ed || !ed->isVisible()) return false;
  const QString atual = i.data(Qt::EditRole).toString();
  if (auto* cb = qobject_cast<QComboBox*>(ed)) cb->setEditText(atual);
  else if (auto* me = qobject_cast<TMaskEdit*>(ed)) me->SetText(atual);
  if (auto* le = qobject_cast<QLineEdit*>(ed)) le->selectAll();
  else if (auto* cb = qobject_cast<QComboBox*>(ed); cb && cb->lineEdit()) cb->lineEdit()->selectAll();
  ed->setFocus();
  return false;
}

void TDBGrid::entregaAoGravar() {
  // A post that the field's own rule runs while the cell hands its text over
  // takes that text already.
  if (state() != QAbstractItemView::EditingState || modelo_->Entregando()) return;
  const QModelIndex i = currentIndex();
  TDataSet* d = DataSet();
  const QPointer<QWidget> ed = i.isValid() ? indexWidget(i) : nullptr;
  if (!ed || !ed->isVisible() || !d || i.row() != d->ActiveRow()) return;
  QString t;
  if (auto* cb = qobject_cast<QComboBox*>(ed)) t = cb->currentText();
  else if (auto* me = qobject_cast<TMaskEdit*>(ed)) t = me->Text();
  else return;
  if (t == i.data(Qt::EditRole).toString()) return;
  TColumn* c = ColunaVisivel(i.column());
  TField* f = c ? c->Field() : nullptr;
  if (!f) return;
  // The cell then shows what the field holds (the text taken, or the value kept
  // when the text was refused), so closing it hands nothing over again. The
  // refusal's message may have closed it already.
  const auto mostraCampo = qScopeGuard([this, ed, i] {
    if (!ed) return;
    const QString atual = modelo_->data(i, Qt::EditRole).toString();
    if (auto* cb = qobject_cast<QComboBox*>(ed.data())) cb->setEditText(atual);
    else if (auto* me = qobject_cast<TMaskEdit*>(ed.data())) me->SetText(atual);
  });
  // Not guarded: a refusal of the field stops the post, as an edit's does.
  modelo_->EntregaAoCampo(f, t);
}

bool TDBGrid::podeIncluir() const {
  TDataSet* d = DataSet();
  return (opcoes_ & dgEditing) && !readOnly_ && d && d->CanModify();
}

void TDBGrid::inclui(bool noFim) {
  TDataSet* d = DataSet();
  kv::guarded([&] {
    if (noFim) d->Append();
    else d->Insert();
  });
}

void TDBGrid::aplicaLarguras() {
  const auto cols = ColunasVisiveis();
  for (int i = 0; i < cols.size(); ++i) setColumnWidth(i, cols[i]->Width());
}

void TDBGrid::camposMudaram() {
  if (colunas_.estado_ == csDefault) colunas_.refaz();
  modelo_->sincroniza();
  aplicaLarguras();
  sincronizaCursor();
}

void TDBGrid::sincronizaCursor(TModeloDataSet::Mudanca m) {
  if (sincronizando_) return;
  sincronizando_ = true;
  modelo_->acompanha(m);
  TDataSet* d = DataSet();
  if (d && d->Active() && d->ActiveRow() >= 0 && modelo_->columnCount() > 0) {
    const int coluna =
        std::clamp(currentIndex().isValid() ? currentIndex().column() : 0, 0, modelo_->columnCount() - 1);
    const QModelIndex alvo = modelo_->index(d->ActiveRow(), coluna);
    if (alvo != currentIndex()) selectionModel()->setCurrentIndex(alvo, QItemSelectionModel::ClearAndSelect);
  }
  sincronizando_ = false;
}

void TDBGrid::linhaAtualMudou() {
  TDataSet* d = DataSet();
  if (d && d->Active()) modelo_->linhaMudou(d->ActiveRow());
}

void TDBGrid::indicadorMudou(int linha) {
  QHeaderView* h = verticalHeader();
  if (h->isHidden()) return;
  // A mark of another width widens or narrows the column at once.
  if (std::min(std::max(h->sizeHint().width(), h->minimumWidth()), h->maximumWidth()) != h->width()) updateGeometries();
  h->viewport()->update(0, h->sectionViewportPosition(linha), h->viewport()->width(), h->sectionSize(linha));
}

void TDBGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.row() != bottomRight.row() ||
      topLeft.column() == bottomRight.column()) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  // A cell open for typing on the row takes the value (the base's own handling
  // of a single cell), and the row's strip is repainted.
  const QModelIndex atual = currentIndex();
  if (state() == EditingState && atual.row() == topLeft.row() && atual.column() >= topLeft.column() &&
      atual.column() <= bottomRight.column())
    QTableView::dataChanged(atual, atual, roles);
  if (!isVisible()) return;
  const int y = rowViewportPosition(topLeft.row()), altura = rowHeight(topLeft.row());
  if (altura <= 0 || y + altura <= 0 || y >= viewport()->height()) return;
  viewport()->update(0, y, viewport()->width(), altura);
}

void TDBGrid::doItemsLayout() {
  const int desde = modelo_->tomaInclusao();
  if (desde < 0 || !verticalHeader()->updatesEnabled()) {
    QTableView::doItemsLayout();
    return;
  }
  updateGeometries();
  // From the first row that came in down to the last row: below the rows the
  // grid is as empty as it was.
  const int ultima = modelo_->rowCount() - 1;
  const int y = std::max(0, rowViewportPosition(desde));
  const int fim = ultima >= desde ? std::min(viewport()->height(), rowViewportPosition(ultima) + rowHeight(ultima))
                                  : viewport()->height();
  if (fim <= y) return;
  viewport()->update(0, y, viewport()->width(), fim - y);
  QHeaderView* marcas = verticalHeader();
  if (!marcas->isHidden()) marcas->viewport()->update(0, y, marcas->viewport()->width(), fim - y);
}

void TDBGrid::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
  // The base commits the cell being left while the dataset is still on its row.
  QTableView::currentChanged(atual, anterior);
  if (sincronizando_) return;
  if (anterior.isValid() && atual.isValid() && atual.column() != anterior.column()) {
    if (OnColExit) {
      auto h = OnColExit;
      kv::guarded([&] { h(this); });
    }
    if (OnColEnter) {
      auto h = OnColEnter;
      kv::guarded([&] { h(this); });
    }
  }
  TDataSet* d = DataSet();
  if (!atual.isValid() || !d || !d->Active() || atual.row() == d->ActiveRow()) return;
  sincronizando_ = true;
  const int destino = atual.row();
  kv::guarded([&] { d->MoveBy(destino - d->ActiveRow()); });
  sincronizando_ = false;
  // A refused move (a row that could not be posted) puts the grid back on its row.
  sincronizaCursor();
}

bool TDBGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Paint) modelo_->pintou();
  return QTableView::viewportEvent(e);
}

void TDBGrid::keyPressEvent(QKeyEvent* e) {
  TDataSet* d = DataSet();
  const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
  const bool ativo = d && d->Active();
  if (e->key() == Qt::Key_Delete && m == Qt::ControlModifier) {
    e->accept();  // never deletes
    return;
  }
  if (ativo && m == Qt::NoModifier) {
    const bool ultima = d->ActiveRow() >= d->DisplayRowCount() - 1;
    const bool inclusaoIntocada = d->State() == dsInsert && !d->Modified();
    switch (e->key()) {
      case Qt::Key_Down:
        if (ultima || d->IsEmpty()) {
          if (!inclusaoIntocada && podeIncluir()) inclui(true);
          e->accept();
          return;
        }
        break;
      case Qt::Key_Up:
        if (inclusaoIntocada && ultima) {
          kv::guarded([&] { d->Cancel(); });
          e->accept();
          return;
        }
        break;
      case Qt::Key_Escape:
        if (d->State() == dsEdit || d->State() == dsInsert) {
          kv::guarded([&] { d->Cancel(); });
          e->accept();
          return;
        }
        e->ignore();
        return;
      case Qt::Key_Insert:
        if (podeIncluir()) inclui(false);
        e->accept();
        return;
      default:
        break;
    }
  }
  // A character typed into an empty grid begins its first row, as an edit of an
  // empty dataset does, and opens the cell with that character: the key is never
  // lost for want of a row.
  const QString texto = e->text();
  if (ativo && d->IsEmpty() && d->State() == dsBrowse && (m & ~Qt::ShiftModifier) == Qt::NoModifier &&
      !texto.isEmpty() && texto.at(0).isPrint() && podeIncluir()) {
    inclui(true);
    sincronizaCursor();
    if (d->State() == dsInsert && d->DisplayRowCount() > 0) {
      int coluna = colunaSemLinha_ >= 0 && colunaSemLinha_ < modelo_->columnCount() ? colunaSemLinha_ : SelectedIndex();
      for (int i = 0; i < modelo_->columnCount() && !podeEditarColuna(coluna); ++i) coluna = (coluna + 1) % modelo_->columnCount();
      SetSelectedIndex(coluna);
    }
  }
  QTableView::keyPressEvent(e);
}

void TDBGrid::keyboardSearch(const QString& search) {
  const TDataSet* d = DataSet();
  if (d && (d->State() == dsEdit || d->State() == dsInsert)) return;
  QTableView::keyboardSearch(search);
}

void TDBGrid::mousePressEvent(QMouseEvent* e) {
  TDataSet* d = DataSet();
  colunaSemLinha_ = d && d->Active() && d->IsEmpty() ? columnAt(e->position().toPoint().x()) : -1;
  QTableView::mousePressEvent(e);
}

void TDBGrid::pintaCelula(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
  desenhaCelula(p, o.rect, (o.state & QStyle::State_Selected) != 0, i);
}

void TDBGrid::desenhaCelula(QPainter* p, const QRect& Rect, bool Selecionada, const QModelIndex& i) {
  TDataSet* d = DataSet();
  TColumn* c = ColunaVisivel(i.column());
  if (!d || !d->Active() || !c || i.row() >= d->DisplayRowCount()) return;
  TGridDrawState estado = 0;
  const bool corrente = i.row() == d->ActiveRow() && i.column() == SelectedIndex();
  if (Selecionada || corrente) estado |= gdSelected;
  if (corrente && hasFocus()) estado |= gdFocused;

  p->save();
  canvas_ = TCanvas(p);
  canvas_.Brush.Color = c->Color;
  canvas_.Font = c->Font;
  if ((estado & gdSelected) && (hasFocus() || (opcoes_ & dgAlwaysShowSelection))) {
    canvas_.Brush.Color = clHighlight;
    canvas_.Font.Color = clHighlightText;
  }
  kv::guarded([&] {
    TDataSet::DisplayRecord linha(*d, i.row());
    if (DefaultDrawing) DefaultDrawColumnCell(Rect, i.column(), c, estado);
    if (OnDrawColumnCell) {
      auto h = OnDrawColumnCell;
      h(this, Rect, i.column(), c, estado);
    }
  });
  canvas_ = TCanvas();
  p->restore();
}

void TDBGrid::DefaultDrawColumnCell(const QRect& r, int, TColumn* c, TGridDrawState) {
  QPainter* p = canvas_.Painter();
  if (!p || !c) return;
  if (medida_) {
    medida_->Fonte = canvas_.Font;
    medida_->Largura = r.width() - 4;
    return;
  }
  canvas_.FillRect(r);
  TField* f = c->Field();
  const QString texto = f ? f->DisplayText() : QString();
  if (texto.isEmpty()) return;
  // A value wider than its column is drawn smaller, else cut on the right (the
  // whole value in the cell's tooltip), never losing its leading digits.
  const QRect area = r.adjusted(2, 0, -2, 0);
  const TextosPreparados::Texto& t = textos_->prepara(texto, canvas_.Font, area.width());
  const Qt::Alignment alinhamento = alinhamentoQt(c->Alignment());
  qreal x = area.left();
  if (alinhamento & Qt::AlignRight) x = area.left() + area.width() - t.tamanho.width();
  else if (alinhamento & Qt::AlignHCenter) x = area.left() + (area.width() - t.tamanho.width()) / 2;
  const qreal y = area.top() + (area.height() - t.tamanho.height()) / 2;
  p->save();
  // Drawn within its cell, as a text laid out in the cell is.
  if (t.tamanho.height() > area.height() || t.tamanho.width() > area.width()) p->setClipRect(area, Qt::IntersectClip);
  p->setFont(t.fonte);
  p->setPen(kv::CorQt(canvas_.Font.Color));
  p->drawStaticText(QPointF(x, y), t.linha);
  p->restore();
}

kv::TextoQueCabe TDBGrid::CelulaMostrada(int Linha, int Coluna) {
  TDataSet* d = DataSet();
  TColumn* c = ColunaVisivel(Coluna);
  if (!d || !d->Active() || !c || !c->Field() || Linha < 0 || Linha >= d->DisplayRowCount()) return {};
  QString texto;
  kv::guarded([&] {
    TDataSet::DisplayRecord linha(*d, Linha);
    texto = c->Field()->DisplayText();
  });
  // The font and room the cell's drawing gives its text (a screen's drawing may
  // write it bold, or in less room): the cell drawn on a scratch surface tells
  // them. The room is the column's less the grid's line, when it shows one, and
  // a margin of 2 on each side.
  const QModelIndex i = modelo_->index(Linha, Coluna);
  const QRect celula = visualRect(i);
  Medida m{c->Font, celula.width() - 4};
  {
    QImage rascunho(1, 1, QImage::Format_RGB32);
    QPainter p(&rascunho);
    const TCanvas canvas = canvas_;
    Medida* const antes = std::exchange(medida_, &m);
    desenhaCelula(&p, celula, selectionModel() && selectionModel()->isSelected(i), i);
    medida_ = antes;
    canvas_ = canvas;
  }
  return kv::CabeNaLargura(texto, m.Fonte.ParaQt(), m.Largura);
}
