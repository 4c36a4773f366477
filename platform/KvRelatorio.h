#pragma once
// The report kit: our stand-in for the platform's banded report engines. A report
// (TRLReport) is a page definition holding bands (title, page header, column
// header, detail, summary, page footer), groups (TRLGroup: a header and a footer
// band around the rows of one key) and sub-details (TRLSubDetail: the rows of a
// second dataset under each row), each band holding elements: labels, data texts,
// memos that grow with their text, pictures, data pictures, lines and shapes,
// system values (page, page count, date, time), results (sum, count ...) and
// panels that lay their elements out. Before-print events are C++ handlers.
//
// Prepare() runs the data and writes the pages as a display list
// (platform/KvRelatorioPaginas.h); nothing here draws on a device. Positions and
// sizes are report units (1/96 inch), page sizes and margins millimetres, fonts
// points. Elements are made with their parent and owned by it:
//   auto* banda = new TRLBand(relatorio, btDetail);
//   auto* nome = new TRLDBText(banda, "DbNome"); nome->DataField = "nome";
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/KvRelatorioPaginas.h"

class TDataSet;
class TDataSource;

enum TRLBandType { btHeader, btTitle, btColumnHeader, btDetail, btColumnFooter, btSummary, btFooter };
// Placement inside the parent: faLeft lays the element after the previous one of
// the same kind (a hidden one takes no room), faTop and faBottom stack elements at
// the top or the bottom, faClient fills, faWidth spans the width, faHeight the height.
enum TRLControlAlign { faNone, faLeft, faTop, faBottom, faClient, faWidth, faHeight };
enum TRLInfoType { itPageNumber, itLastPageNumber, itDate, itHour, itFullDate, itNow, itTitle };
enum TRLResultInfo { riSum, riCount, riAverage, riMax, riMin, riSimple, riFirst, riLast };
enum TRLDrawKind { dkLine, dkRectangle, dkEllipse };
enum TRLPaperSize { fpA4, fpA5, fpLetter, fpLegal, fpCustom };
enum TRLPageOrientation { poPortrait, poLandscape };
enum TRLPageBreaking { pbNone, pbBeforePrint, pbAfterPrint };

class TRLContainer;
class TRLBand;
class TRLReport;

// ---- Elements ----------------------------------------------------------------

class TRLElement {
public:
  TRLElement(TRLContainer* parent, const QString& nome);
  virtual ~TRLElement();
  TRLElement(const TRLElement&) = delete;
  TRLElement& operator=(const TRLElement&) = delete;

  QString Name;
  bool Visible = true;
  double Left = 0, Top = 0, Width = 65, Height = 17;
  TRLControlAlign Align = faNone;
  int Tag = 0;
  QString Hint;
  QString HelpKeyword;
  TColor Color = clNone;  // background; clNone is transparent
  kv::rel::Fonte Font;
  bool ParentFont = true;  // takes the parent's font when the report starts

  TRLContainer* Parent() const { return parent_; }
  TRLReport* Report() const;
  // The font in force (the parent's while ParentFont).
  const kv::rel::Fonte& FonteEfetiva() const;
  void SetFont(const kv::rel::Fonte& f) {
    Font = f;
    ParentFont = false;
  }

  // Height the element needs at its width (a growing memo more than its Height).
  virtual double AlturaNecessaria() const { return Height; }
  // Writes the element at the given origin (the parent's top left corner).
  virtual void Desenha(kv::rel::Pagina& pagina, double x, double y) = 0;
  virtual bool EhContainer() const { return false; }

private:
  TRLContainer* parent_;
};

// Holds elements and lays out the aligned ones (Realinha).
class TRLContainer : public TRLElement {
public:
  using TRLElement::TRLElement;
  ~TRLContainer() override;
  const std::vector<TRLElement*>& Children() const { return children_; }
  TRLElement* FindChild(const QString& nome) const;  // at any depth
  // Places the aligned children: faLeft one after another from the left (hidden
  // ones take no room), faTop and faBottom stacked, faClient, faWidth, faHeight.
  void Realinha();
  bool EhContainer() const override { return true; }
  void Desenha(kv::rel::Pagina& pagina, double x, double y) override;
  double AlturaNecessaria() const override;

private:
  friend class TRLElement;
  std::vector<TRLElement*> children_;
};

// A plain panel of elements inside a band.
class TRLPanel : public TRLContainer {
public:
  TRLPanel(TRLContainer* parent, const QString& nome = QString()) : TRLContainer(parent, nome) {}
};

// An element that writes text.
class TRLCustomText : public TRLElement {
public:
  using TRLElement::TRLElement;
  kv::rel::Alinhamento Alignment = kv::rel::Alinhamento::Esquerda;
  bool AutoSize = false;  // a memo grows downwards with its text
  bool WordWrap = false;
  // 180 prints the text upside down in its box (its first line lowest, the
  // alignment as the turned text reads); any other value prints it upright.
  double Angle = 0;
  // Runs before the element prints: may change the text or drop the element.
  std::function<void(TRLCustomText* Sender, QString& Text, bool& PrintIt)> BeforePrint;
  // The text the element shows now (before BeforePrint).
  virtual QString TextoAtual() const = 0;
  double AlturaNecessaria() const override;
  void Desenha(kv::rel::Pagina& pagina, double x, double y) override;

protected:
  QStringList linhas(const QString& texto) const;
};

class TRLLabel : public TRLCustomText {
public:
  TRLLabel(TRLContainer* parent, const QString& nome = QString(), const QString& caption = QString());
  QString Caption;
  QString TextoAtual() const override { return Caption; }
};

class TRLMemo : public TRLCustomText {
public:
  TRLMemo(TRLContainer* parent, const QString& nome = QString());
  QStringList Lines;
  QString TextoAtual() const override { return Lines.join(QLatin1Char('\n')); }
};

// A data-bound element: the value of DataField, or of DataFormula (an expression
// over the fields, see platform/KvRelatorioExpressao.h), of the data source's
// current row.
class TRLDBText : public TRLCustomText {
public:
  TRLDBText(TRLContainer* parent, const QString& nome = QString());
  TDataSource* DataSource = nullptr;  // none: the report's
  QString DataField;
  QString DataFormula;
  QString DisplayMask;  // number or date mask ("#,##0.00", "dd/mm/yy")
  QString Text;         // written before the value
  TDataSet* DataSetEfetivo() const;
  bool TemDado() const { return !DataField.isEmpty() || !DataFormula.isEmpty(); }
  // The value of the current row (a number, a date or a text).
  QVariant Valor() const;
  QString TextoAtual() const override;
  QString Formata(const QVariant& v) const;
};

// A data-bound barcode: the bars of the field's value fill the box inside its inner
// margins (millimetres, left and right). A value the symbology cannot carry draws no
// bars; an empty value draws nothing.
enum TRLBarcodeType { bcCode39, bcCode2OF5Interleaved };
class TRLDBBarcode : public TRLDBText {
public:
  TRLDBBarcode(TRLContainer* parent, const QString& nome = QString());
  TRLBarcodeType BarcodeType = bcCode39;
  double Margins = 1;
  void Desenha(kv::rel::Pagina& pagina, double x, double y) override;
};

// A data memo: the field's text on as many lines as it needs.
class TRLDBMemo : public TRLDBText {
public:
  TRLDBMemo(TRLContainer* parent, const QString& nome = QString());
  // The field holds rich text (RTF or HTML): its plain text is printed.
  bool RichText = false;
  QString TextoAtual() const override;
};

// A result over the rows printed since the band that holds it printed last.
class TRLDBResult : public TRLDBText {
public:
  TRLDBResult(TRLContainer* parent, const QString& nome = QString());
  TRLResultInfo Info = riSum;
  bool ResetAfterPrint = true;
  QString TextoAtual() const override;
  double Resultado() const;
  // Called by the engine for each row of its dataset and after its band printed.
  void Acumula();
  void Zera();

private:
  double soma_ = 0, max_ = 0, min_ = 0;
  QVariant primeiro_, ultimo_;
  int conta_ = 0;
};

class TRLSystemInfo : public TRLCustomText {
public:
  TRLSystemInfo(TRLContainer* parent, const QString& nome = QString(), TRLInfoType info = itPageNumber);
  TRLInfoType Info = itPageNumber;
  QString Text;  // written before the value
  QString TextoAtual() const override;
};

class TRLImage : public TRLElement {
public:
  TRLImage(TRLContainer* parent, const QString& nome = QString());
  QImage Picture;
  bool Stretch = false;
  bool Center = false;
  bool Proportional = false;
  std::function<void(TRLImage* Sender, bool& PrintIt)> BeforePrint;
  virtual QImage FiguraAtual() const { return Picture; }
  void Desenha(kv::rel::Pagina& pagina, double x, double y) override;
};

class TRLDBImage : public TRLImage {
public:
  TRLDBImage(TRLContainer* parent, const QString& nome = QString());
  TDataSource* DataSource = nullptr;
  QString DataField;
  QImage FiguraAtual() const override;
};

class TRLDraw : public TRLElement {
public:
  TRLDraw(TRLContainer* parent, const QString& nome = QString(), TRLDrawKind kind = dkLine);
  TRLDrawKind DrawKind = dkLine;
  TColor PenColor = clBlack;
  double PenWidth = 1;
  TColor BrushColor = clNone;
  void Desenha(kv::rel::Pagina& pagina, double x, double y) override;
};

// ---- Bands, groups, sub-details, the report ---------------------------------------

class TRLBand : public TRLContainer {
public:
  TRLBand(TRLContainer* parent, TRLBandType tipo, const QString& nome = QString());
  TRLBandType BandType;
  bool AutoExpand = true;  // grows with its growing elements
  TRLPageBreaking PageBreaking = pbNone;
  std::function<void(TRLBand* Sender, bool& PrintIt)> BeforePrint;
  std::function<void(TRLBand* Sender)> AfterPrint;
  // Height of the band as it will print (after its elements grew); a band whose
  // Height is 0 or less prints nothing.
  double AlturaImpressa() const;
};

// The rows of one key (DataFields, ";"-separated field names, or OnGetBreak)
// between a header band (btHeader) and a footer band (btSummary); groups nest.
class TRLGroup : public TRLContainer {
public:
  TRLGroup(TRLContainer* parent, const QString& nome = QString());
  QString DataFields;
  std::function<QString(TRLGroup* Sender)> OnGetKey;
  QString Chave() const;
};

// The rows of its own dataset under each row of the parent: header (btHeader),
// rows (btDetail), footer (btSummary).
class TRLSubDetail : public TRLContainer {
public:
  TRLSubDetail(TRLContainer* parent, const QString& nome = QString());
  TDataSource* DataSource = nullptr;
  std::function<void(TRLSubDetail* Sender, bool& PrintIt)> BeforePrint;
};

struct TRLPageSetup {
  TRLPaperSize PaperSize = fpA4;
  double PaperWidth = 210;  // millimetres; used with fpCustom
  double PaperHeight = 297;
  TRLPageOrientation Orientation = poPortrait;
  // The report sets its own paper (a label sheet), which printing keeps instead
  // of taking the printer's.
  bool PapelProprio = false;
  double LarguraMm() const;
  double AlturaMm() const;
};

struct TRLMargins {
  double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;  // millimetres
};

class TRLReport : public TRLContainer {
public:
  explicit TRLReport(const QString& nome = QString());
  ~TRLReport() override;

  TDataSource* DataSource = nullptr;  // none: the detail prints once
  TRLPageSetup PageSetup;
  TRLMargins Margins;
  QString Title;
  std::function<void(TRLReport* Sender, bool& PrintIt)> BeforePrint;
  std::function<void(TRLReport* Sender)> AfterPrint;

  // Runs the report and keeps its pages; returns false when the report's
  // BeforePrint declined it (no pages then).
  bool Prepare();
  const kv::rel::Paginas& Pages() const { return paginas_; }
  kv::rel::Paginas TomaPaginas();
  // The moment printed by the date and time values: now (the shop's clock,
  // platform/KvRelogioLoja.h), or the fixed one given.
  void DefineMomento(const QDateTime& m) { momento_ = m; }
  QDateTime Momento() const;

  // While preparing: the page being written (from 1).
  int PageNumber() const { return pagina_; }
  // Page width and height in units, and the printable width between the margins.
  double LarguraPagina() const;
  double AlturaPagina() const;
  double LarguraUtil() const;

private:
  friend class ImpressorRelatorio;
  kv::rel::Paginas paginas_;
  QDateTime momento_;
  int pagina_ = 0;
};

namespace kv::rel {
// Marks a text written before the page count was known; the engine replaces it
// when the report ends.
QString MarcaTotalPaginas();
}  // namespace kv::rel
