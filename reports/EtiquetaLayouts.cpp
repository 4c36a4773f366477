/*
 * Builds barcode label sheets as reports and fits them to the user's settings. A data row carries
 * a whole strip of labels, with one numbered slot per column (COD1, COD2 and so on), and the
 * controls are bound to those slots by field name. There are three families: a generic one of up
 * to seven columns, one with four price rows and up to six columns, and fixed layouts described by
 * tables. For each, a Cria function builds the controls, and a second function then applies a
 * Config to that same form. The print-time handlers keep the data source pointer, so the source
 * must outlive the form.
 */
#include "reports/EtiquetaLayouts.h"

#include <map>

#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvRelatorio.h"
#include "platform/KvRelatorioFonte.h"
#include "platform/KvSysUtils.h"

namespace etiqueta {

namespace {

kv::rel::Fonte fonteEtq(double Tamanho, bool Negrito = false, const QString& Nome = QStringLiteral("Arial")) {
  kv::rel::Fonte f;
  f.Nome = Nome;
  f.Tamanho = Tamanho;
  f.Negrito = Negrito;
  return f;
}

void geometriaEtq(TRLElement* e, double l, double t, double w, double h) {
  e->Left = l;
  e->Top = t;
  e->Width = w;
  e->Height = h;
}

QString nEtq(int n) { return QString::number(n); }

// The report, its label band, the separator band with its line and the page footer.
template <typename F>
void criaBandasEtq(F& f, TDataSource* Dados, double AlturaEtiqueta) {
  // The form owns the report; the bands and controls are attached to it through their parent
  // argument, and the form keeps plain pointers to them that must not be used once the report is
  // gone.
  f.QrCodigoBarra = std::make_unique<TRLReport>(QStringLiteral("QrCodigoBarra"));
  TRLReport& r = *f.QrCodigoBarra;
  r.DataSource = Dados;
  r.PageSetup.PaperSize = fpCustom;
  r.PageSetup.PaperWidth = 210;
  r.PageSetup.PaperHeight = 297;
  r.Margins = {5, 5, 5, 1};
  r.SetFont(fonteEtq(10));
  f.Etiqueta = new TRLBand(&r, btDetail, QStringLiteral("Etiqueta"));
  f.Etiqueta->Height = AlturaEtiqueta;
  f.Etiqueta->AutoExpand = true;
  f.Etiqueta->Color = clWhite;
  // The gap between strips is a detail band of its own, so its height can be set without moving
  // anything inside the label band.
  f.EntreLinhas = new TRLBand(&r, btDetail, QStringLiteral("EntreLinhas"));
  f.EntreLinhas->Height = 20;
  f.QrLinha = new TRLLabel(f.EntreLinhas, QStringLiteral("QrLinha"));
  f.QrLinha->Align = faClient;
  f.QrRodape = new TRLBand(&r, btFooter, QStringLiteral("QrRodape"));
  f.QrRodape->Height = 20;
}

// What both layouts do first: the separator line, the paper height, the margins and
// the band heights.
template <typename F>
void arranjoComumEtq(F& f, const Config& C) {
  // Without a line the caption is two blanks and the band stays, so DistanciaLinhas still
  // separates the strips.
  f.QrLinha->Caption = C.Linha ? QString(190, u'-') : QStringLiteral("  ");
  // A height of zero or less means "not set" and leaves the 297 given when the report was built.
  if (C.AlturaPapelBarra > 0) f.QrCodigoBarra->PageSetup.PaperHeight = C.AlturaPapelBarra;
  f.QrCodigoBarra->Margins.TopMargin = C.TopoBarra;
  f.QrCodigoBarra->Margins.LeftMargin = C.LeftBarra;
  f.QrRodape->Height = C.AlturaRodape;
  f.EntreLinhas->Height = C.DistanciaLinhas;
  // Must be in place before the generic layout is computed, because that code reads the band
  // height back and positions its controls from the bottom up.
  f.Etiqueta->Height = C.AlturaEtiqueta;
}

void tamanhoFonteEtq(TRLElement* e, double Tamanho) {
  // Starts from a copy of the element's font so that the name and the bold setting survive and
  // just the size changes.
  kv::rel::Fonte f = e->Font;
  f.Tamanho = Tamanho;
  e->SetFont(f);
}

// A column after the first: shown, its description at the general font size, its
// barcode H high and W wide, D after the previous one.
template <typename F>
void colunaSeguinteEtq(F& f, size_t k, const Config& C) {
  // Needs k of at least 1 and columns handled in ascending order, since the position comes from
  // the column before. With the first barcode at 2, a width of 100 and a distance of 10, the
  // second starts at 112 and the third at 222.
  f.Barra[k]->Visible = f.Cod[k]->Visible = f.Descricao[k]->Visible = true;
  tamanhoFonteEtq(f.Descricao[k], C.FontSize);
  f.Barra[k]->Height = C.AlturaBarra;
  f.Barra[k]->Width = C.ComprimentoBarra;
  f.Barra[k]->Left = f.Barra[k - 1]->Left + f.Barra[k - 1]->Width + C.DistanciaBarras;
  f.Cod[k]->Left = f.Barra[k]->Left;
}

// Each barcode reads the code, or the factory code when asked.
template <typename F>
void conteudoBarrasEtq(F& f, const Config& C) {
  // The array index is zero-based and the field number starts at 1, so index 0 reads COD1 or FAB1.
  // Hidden columns are bound as well.
  for (size_t k = 0; k < f.Barra.size(); ++k)
    f.Barra[k]->DataField = (C.CodigoFabricaNaBarra ? QStringLiteral("FAB") : QStringLiteral("COD")) + nEtq(int(k) + 1);
}

bool descricaoVaziaEtq(TDataSource* Dados, int n) {
  // A missing source, a closed or empty dataset, an absent field, a null and a text of blanks all
  // count as an empty slot. The dataset is checked first so that the field lookup has an open set
  // to work on.
  TDataSet* ds = Dados ? Dados->DataSet() : nullptr;
  if (!ds || !ds->Active() || ds->IsEmpty()) return true;
  TField* f = ds->FindField(QStringLiteral("Descricao") + nEtq(n));
  return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

}  // namespace

FormaGenerica::FormaGenerica() = default;
FormaGenerica::~FormaGenerica() = default;
FormaPrecos::FormaPrecos() = default;
FormaPrecos::~FormaPrecos() = default;

std::unique_ptr<FormaGenerica> CriaFormaGenerica(TDataSource* Dados) {
  auto f = std::make_unique<FormaGenerica>();
  criaBandasEtq(*f, Dados, 88);
  f->Etiqueta->SetFont(fonteEtq(7));
  // The seven columns are created on top of each other at the same coordinates, with just the
  // first one visible. ColocaDadosBarraGenerica later spreads out and shows as many as the
  // settings ask for.
  for (int n = 1; n <= 7; ++n) {
    const size_t k = static_cast<size_t>(n - 1);
    auto* d = new TRLDBMemo(f->Etiqueta, QStringLiteral("Descricao") + nEtq(n));
    geometriaEtq(d, 4, 4, 103, 17);
    d->DataField = QStringLiteral("DESCRICAO") + nEtq(n);
    d->SetFont(fonteEtq(7));
    auto* b = new TRLDBBarcode(f->Etiqueta, QStringLiteral("Barra") + nEtq(n));
    geometriaEtq(b, 2, 21, 105, 43);
    b->DataField = QStringLiteral("COD") + nEtq(n);
    auto* fab = new TRLDBText(f->Etiqueta, QStringLiteral("Fab") + nEtq(n));
    geometriaEtq(fab, 0, 48, 105, 13);
    fab->DataField = QStringLiteral("FAB") + nEtq(n);
    // Stays hidden unless the barcode is switched to the factory code, when this text shows that
    // code next to it.
    fab->Visible = false;
    auto* c = new TRLDBText(f->Etiqueta, QStringLiteral("Cod") + nEtq(n));
    geometriaEtq(c, 0, 66, 59, 13);
    c->DataField = QStringLiteral("COD") + nEtq(n);
    auto* p = new TRLDBText(f->Etiqueta, QStringLiteral("Preco") + nEtq(n));
    geometriaEtq(p, 64, 66, 41, 12);
    p->DataField = QStringLiteral("PRECO") + nEtq(n);
    p->DisplayMask = QStringLiteral("#,##0.00");
    p->Alignment = kv::rel::Alinhamento::Direita;
    p->SetFont(fonteEtq(7));
    p->Visible = false;
    d->Visible = b->Visible = c->Visible = n == 1;
    f->Descricao[k] = d;
    f->Barra[k] = b;
    f->Fab[k] = fab;
    f->Cod[k] = c;
    f->Preco[k] = p;
  }
  // A column whose slot is empty hides its price for the rest of the run.
  FormaGenerica* forma = f.get();
  // The handler takes the raw form pointer because the unique_ptr is about to be returned; moving
  // the unique_ptr does not change the form's address. The handler lives in the report the form
  // owns, so it does not outlast the form. Column 1 is left out of the loop and keeps its price
  // setting.
  f->Etiqueta->BeforePrint = [forma, Dados](TRLBand*, bool&) {
    for (int n = 2; n <= 7; ++n)
      if (descricaoVaziaEtq(Dados, n)) forma->Preco[static_cast<size_t>(n - 1)]->Visible = false;
  };
  return f;
}

void DefineSimbologia(FormaGenerica& F, const QString& TipoEan) {
  // The setting is compared as text, case included, after trimming. Whatever differs from that one
  // name, an empty setting included, gives Code 39, which takes letters as well as digits;
  // Interleaved 2 of 5 takes digits only.
  const QString t = TipoEan.trimmed();
  TRLBarcodeType tipo = bcCode39;
  if (t == u"bcCode2OF5Interleaved") tipo = bcCode2OF5Interleaved;
  for (auto* b : F.Barra) b->BarcodeType = tipo;
}

// The steps depend on each other: the common arrangement sets the band height, column 1 is placed
// from it, and the further columns copy their tops from column 1 and their left from the column
// before. The description and right-hand price settings come last because they override what the
// column steps did.
void ColocaDadosBarraGenerica(FormaGenerica& F, const Config& C) {
  const double H = C.AlturaBarra, W = C.ComprimentoBarra;
  arranjoComumEtq(F, C);
  // Reuses the factory code texts for the location. Dropping the first three letters of the
  // control's name leaves the slot number, so "Fab3" is bound to LOCAL3.
  if (C.Local)
    for (auto* fab : F.Fab) fab->DataField = QStringLiteral("LOCAL") + fab->Name.mid(3);
  kv::rel::Fonte banda = F.Etiqueta->Font;
  banda.Tamanho = C.FontSize;
  F.Etiqueta->SetFont(banda);
  // The code and factory texts now follow the band's font set just above, while the prices get
  // their own size, so both can be configured apart.
  for (auto* fab : F.Fab) fab->ParentFont = true;
  for (auto* c : F.Cod) c->ParentFont = true;
  for (auto* p : F.Preco) tamanhoFonteEtq(p, C.FontPreco);
  const double banda_h = F.Etiqueta->Height;
  // Column 1 and, after it, each further column the settings ask for.
  auto preco = [&](size_t k) {
    // Without prices the code text may use the full barcode width and the price stays hidden, as
    // it was created.
    if (C.SemPreco) {
      F.Cod[k]->Width = W;
      return;
    }
    F.Preco[k]->Visible = true;
    // Whole-number arithmetic: a width of 105 gives 5250 / 100 = 52 for the code. With the code at
    // 2, the price then starts at 2 + 52 + 5 = 59. The code's left and top must already be final
    // when this runs.
    F.Cod[k]->Width = static_cast<double>(static_cast<int>(W) * 50 / 100);
    F.Preco[k]->Left = F.Cod[k]->Left + F.Cod[k]->Width + 5;
    F.Preco[k]->Top = F.Cod[k]->Top;
  };
  auto fab = [&](size_t k) {
    // Puts the factory text one text height above the code: with the code at 72 and 13 high, it
    // lands at 59. It takes its position from the code, so it is called after the code is placed.
    F.Fab[k]->Left = F.Cod[k]->Left + 2;
    F.Fab[k]->Top = F.Cod[k]->Top - F.Cod[k]->Height;
    F.Fab[k]->Width = F.Barra[k]->Width;
  };
  {
    tamanhoFonteEtq(F.Descricao[0], C.FontSize);
    F.Barra[0]->Height = H;
    F.Barra[0]->Width = W;
    // Column 1 is stacked from the bottom of the band with 3 units to spare. With a band of 88, a
    // code height of 13 and H of 43, the code starts at 72 and the barcode at 29, ending exactly
    // where the code begins.
    F.Cod[0]->Top = banda_h - F.Cod[0]->Height - 3;
    F.Barra[0]->Top = banda_h - F.Cod[0]->Height - H - 3;
    // Comes before the price step, which derives the price's left from this one.
    F.Cod[0]->Left = F.Barra[0]->Left;
    preco(0);
    F.Descricao[0]->Width = F.Barra[0]->Width;
    F.Descricao[0]->Left = F.Barra[0]->Left;
  }
  conteudoBarrasEtq(F, C);
  if (C.CodigoFabricaNaBarra) F.Fab[0]->Visible = true;
  fab(0);
  // Stops at the configured column count or at seven, whichever is smaller; a count of 0 or 1
  // leaves just the first column.
  for (int n = 2; n <= 7 && C.QtdeColunas >= n; ++n) {
    const size_t k = static_cast<size_t>(n - 1);
    colunaSeguinteEtq(F, k, C);
    // The shared column step sets the left position but no top, so the tops are taken over from
    // column 1.
    F.Barra[k]->Top = F.Barra[0]->Top;
    F.Cod[k]->Top = F.Cod[0]->Top;
    preco(k);
    F.Descricao[k]->Width = F.Barra[k]->Width;
    F.Descricao[k]->Left = F.Barra[k]->Left;
    if (C.CodigoFabricaNaBarra) F.Fab[k]->Visible = true;
    fab(k);
  }
  // Has to follow the column loop, which makes the descriptions visible. A value other than "T",
  // an empty one included, hides them.
  if (C.ImprimeNomeBarra != u"T")
    for (auto* d : F.Descricao) d->Visible = false;
  // Overrides the price position chosen earlier: the price moves to the right edge of its barcode,
  // 20 below the top of the description, so a description at 4 puts it at 24. Visibility is not
  // changed, so unused columns remain hidden.
  if (C.ImprimePrecoDireitaBarra == u"T")
    for (size_t k = 0; k < 7; ++k) {
      F.Cod[k]->AutoSize = true;
      F.Preco[k]->Left = F.Barra[k]->Left + F.Barra[k]->Width;
      F.Preco[k]->Top = F.Descricao[k]->Top + 20;
    }
}

std::unique_ptr<FormaPrecos> CriaFormaPrecos(TDataSource* Dados) {
  auto f = std::make_unique<FormaPrecos>();
  criaBandasEtq(*f, Dados, 182);
  // Each kind of content gets a full-width panel, so a whole row across the columns can be moved
  // or hidden in one go.
  auto painel = [&](const char* nome, double top, double altura) {
    auto* p = new TRLPanel(f->Etiqueta, QString::fromLatin1(nome));
    geometriaEtq(p, 0, top, 794, altura);
    return p;
  };
  f->RlDescricao = painel("RlDescricao", 0, 23);
  f->RlBarra = painel("RlBarra", 76, 12);
  f->RlCodigo = painel("RlCodigo", 88, 14);
  // The four price panels start at 102, 122, 142 and 162, and the last ends at 182, the band
  // height passed above. The temporary behind constData() lives until the full expression ends,
  // and painel copies the name before that.
  for (int r = 0; r < 4; ++r)
    f->RlPreco[static_cast<size_t>(r)] =
        painel(QStringLiteral("RlPreco%1").arg(r + 1).toLatin1().constData(), 102 + 20 * r, 20);
  for (int n = 1; n <= 6; ++n) {
    const size_t k = static_cast<size_t>(n - 1);
    const QChar letra(u'a' + (n - 1));
    auto* d = new TRLDBMemo(f->RlDescricao, QStringLiteral("Descricao") + nEtq(n));
    geometriaEtq(d, 5, 0, 103, 23);
    d->DataField = QStringLiteral("DESCRICAO") + nEtq(n);
    d->SetFont(fonteEtq(7, true, QStringLiteral("MS Serif")));
    auto* b = new TRLDBBarcode(f->RlBarra, QStringLiteral("Barra") + nEtq(n));
    geometriaEtq(b, 2, 0, 105, 12);
    b->DataField = QStringLiteral("COD") + nEtq(n);
    auto* c = new TRLDBText(f->RlCodigo, QStringLiteral("Cod") + nEtq(n));
    geometriaEtq(c, 2, 0, 103, 13);
    c->DataField = QStringLiteral("COD") + nEtq(n);
    c->SetFont(fonteEtq(7));
    d->Visible = b->Visible = c->Visible = n == 1;
    f->Descricao[k] = d;
    f->Barra[k] = b;
    f->Cod[k] = c;
    // The field's suffix tells the price row and its number the column, while in the control names
    // it is the reverse. For column 3 and the second row the control is "Preco2c" and its field
    // PRECO3a; the first row has no suffix, as in PRECO3.
    static const char* sufixos[4] = {"", "a", "b", "c"};
    for (size_t r = 0; r < 4; ++r) {
      auto* dc = new TRLLabel(f->RlPreco[r], QStringLiteral("Dc%1").arg(r + 1) + letra);
      geometriaEtq(dc, 0, 0, 60, 16);
      auto* v = new TRLDBText(f->RlPreco[r], QStringLiteral("Preco%1").arg(r + 1) + letra);
      geometriaEtq(v, 66, 0, 45, 13);
      v->DataField = QStringLiteral("PRECO") + nEtq(n) + QLatin1String(sufixos[r]);
      v->DisplayMask = QStringLiteral("#,##0.00");
      v->Alignment = kv::rel::Alinhamento::Direita;
      v->SetFont(fonteEtq(9, true));
      dc->Visible = v->Visible = n == 1;
      f->Dc[r][k] = dc;
      f->Preco[r][k] = v;
    }
  }
  FormaPrecos* forma = f.get();
  // Checks columns 2 to 6 against the current row and switches off the first-row price of an empty
  // slot. As in the generic form, the raw pointer is captured because ownership is about to pass
  // to the caller.
  f->Etiqueta->BeforePrint = [forma, Dados](TRLBand*, bool&) {
    for (int n = 2; n <= 6; ++n)
      if (descricaoVaziaEtq(Dados, n)) forma->Preco[0][static_cast<size_t>(n - 1)]->Visible = false;
  };
  return f;
}

void ColocaDadosBarraPrecos(FormaPrecos& F, const Config& C) {
  const double H = C.AlturaBarra, W = C.ComprimentoBarra;
  arranjoComumEtq(F, C);
  // Hides the descriptions of the whole strip through their panel, so the visibility of the single
  // texts does not matter here.
  F.RlDescricao->Visible = C.ImprimeNomeBarra == u"T";
  tamanhoFonteEtq(F.Descricao[0], C.FontSize);
  F.RlBarra->Height = H;
  F.Barra[0]->Height = H;
  F.Barra[0]->Width = W;
  F.Cod[0]->Left = F.Barra[0]->Left;
  F.Cod[0]->Width = W;
  F.Descricao[0]->Width = F.Barra[0]->Width;
  F.Descricao[0]->Left = F.Barra[0]->Left;
  // Restacks the panels from the top: with a description panel of 23 and H of 40, the barcodes
  // start at 23 and the codes at 63. The barcode panel's height must be set before this. A hidden
  // description panel still counts with its height.
  F.RlBarra->Top = F.RlDescricao->Top + F.RlDescricao->Height;
  F.RlCodigo->Top = F.RlBarra->Top + F.RlBarra->Height;
  conteudoBarrasEtq(F, C);
  for (int n = 2; n <= 6 && C.QtdeColunas >= n; ++n) {
    const size_t k = static_cast<size_t>(n - 1);
    // Shows the column in the four price rows; which of those rows really print is decided by
    // their panels at the end.
    for (size_t r = 0; r < 4; ++r) F.Dc[r][k]->Visible = F.Preco[r][k]->Visible = true;
    colunaSeguinteEtq(F, k, C);
    F.Cod[k]->Width = W;
    F.Descricao[k]->Left = F.Barra[k]->Left;
    F.Descricao[k]->Width = F.Barra[k]->Width;
  }
  for (size_t r = 0; r < 4; ++r)
    for (size_t k = 0; k < 6; ++k) {
      // Title and price share the barcode's width in whole units: 105 gives 52 each, so with the
      // barcode at 2 the title starts there and the price at 54. This runs after the columns have
      // been placed, because it reads their final left and width.
      const double metade = static_cast<double>(static_cast<int>(F.Barra[k]->Width) / 2);
      F.Dc[r][k]->Left = F.Barra[k]->Left;
      F.Dc[r][k]->Width = metade;
      F.Preco[r][k]->Left = F.Dc[r][k]->Left + metade;
      F.Preco[r][k]->Width = F.Dc[r][k]->Width;
      F.Dc[r][k]->Caption = C.TitulosPrecos[r];
    }
  // A price row prints only if its Parcelas value is above 0, and the rows that do close up
  // without gaps. With the codes ending at 77 and Parcelas of 1, 0, 3, 0, the first row goes to 77
  // and the third to 97; a hidden row adds nothing to the running position.
  double fundo = F.RlCodigo->Top + F.RlCodigo->Height;
  for (size_t r = 0; r < 4; ++r) {
    F.RlPreco[r]->Visible = C.Parcelas[r] > 0;
    F.RlPreco[r]->Top = fundo;
    if (F.RlPreco[r]->Visible) fundo += F.RlPreco[r]->Height;
  }
}

FormaFixa::FormaFixa() = default;
FormaFixa::~FormaFixa() = default;

TRLElement* FormaFixa::Controle(const QString& Nome) const {
  // Returns null while the report has not been built; callers look controls up by the names given
  // in the layout tables.
  return QrCodigoBarra ? QrCodigoBarra->FindChild(Nome) : nullptr;
}

namespace {

// A Preco is a text that also gets the number mask, right alignment and the empty-slot check.
enum class TipoFixo { Texto, Preco, Barra };
// One row of a fixed layout: its kind, the field (#: the slot's number, @: its
// letter), the height, and per column its top (and the names the print run uses).
struct LinhaFixa {
  TipoFixo tipo;
  const char* campo;
  double altura;
  std::array<double, 4> topo;
  // A column left without a name gets a generated one, so names are needed just for controls that
  // PreparaFormaFixa must find again.
  std::array<const char*, 4> nomes{};
  // A negative value means "use the column's default"; 0 is a real position, since the test is for
  // zero or more.
  std::array<double, 4> esquerda{-1, -1, -1, -1};  // own left (else the column's)
  std::array<double, 4> largura{-1, -1, -1, -1};
};

QString campoFixo(const char* Campo, int Coluna) {
  QString c = QString::fromLatin1(Campo);
  // With zero-based columns, "COD#" in column 2 becomes COD3 and "GRADEDESC1@" in column 1 becomes
  // GRADEDESC1B. A name with neither mark, such as FANTASIAA, is the same field in each column.
  c.replace(u'#', QString::number(Coluna + 1));
  c.replace(u'@', QString(QChar(u'A' + Coluna)));
  return c;
}

// A price of an empty slot prints blank, as its other texts do.
void precoDoSlotEtq(TRLDBText* e, TDataSource* Dados, int Coluna) {
  // Decided while printing, by the slot's code and not by the price, so an item that really costs
  // 0 still shows its price. A closed dataset or a missing code field also suppresses the text.
  e->BeforePrint = [Dados, Coluna](TRLCustomText*, QString&, bool& Imprime) {
    TDataSet* ds = Dados ? Dados->DataSet() : nullptr;
    TField* f = ds && ds->Active() ? ds->FindField(QStringLiteral("COD") + nEtq(Coluna + 1)) : nullptr;
    Imprime = f && !f->AsString().trimmed().isEmpty();
  };
}

void montaFixa(FormaFixa& f, TDataSource* Dados, double AlturaBanda, bool Rodape, const TRLMargins& Margens,
               const std::array<double, 4>& Esquerdas, const std::array<double, 4>& Larguras,
               const std::vector<LinhaFixa>& Linhas, int Colunas) {
  // Turns the row table into controls, going through the columns of one row before the next row.
  // With no rows and zero columns it produces just the report, band and optional footer, which two
  // of the layouts use before adding controls themselves.
  f.QrCodigoBarra = std::make_unique<TRLReport>(QStringLiteral("QrCodigoBarra"));
  TRLReport& r = *f.QrCodigoBarra;
  r.DataSource = Dados;
  r.PageSetup.PaperSize = fpCustom;
  r.PageSetup.PaperWidth = 210;
  r.PageSetup.PaperHeight = 297;
  r.Margins = Margens;
  r.SetFont(fonteEtq(7));
  f.Etiqueta = new TRLBand(&r, btDetail, QStringLiteral("Etiqueta"));
  f.Etiqueta->Height = AlturaBanda;
  f.Etiqueta->Color = clWhite;
  if (Rodape) {
    f.QrRodape = new TRLBand(&r, btFooter, QStringLiteral("QrRodape"));
    f.QrRodape->Height = 16;
  }
  int anonimo = 0;
  for (const LinhaFixa& l : Linhas)
    for (int k = 0; k < Colunas; ++k) {
      const size_t c = static_cast<size_t>(k);
      // The counter advances only for unnamed cells: a first row naming two of its four columns
      // leaves Fixo1 and Fixo2 to the third and fourth.
      QString nome = l.nomes[c] ? QString::fromLatin1(l.nomes[c]) : QStringLiteral("Fixo%1").arg(++anonimo);
      TRLDBText* e = nullptr;
      if (l.tipo == TipoFixo::Barra) {
        e = new TRLDBBarcode(f.Etiqueta, nome);
      } else {
        e = new TRLDBText(f.Etiqueta, nome);
        if (l.tipo == TipoFixo::Preco) {
          e->DisplayMask = QStringLiteral("#,##0.00");
          e->Alignment = kv::rel::Alinhamento::Direita;
          precoDoSlotEtq(e, Dados, k);
        }
      }
      e->DataField = campoFixo(l.campo, k);
      // An own left or width from the row wins over the column's default, separately for the two
      // values.
      geometriaEtq(e, l.esquerda[c] >= 0 ? l.esquerda[c] : Esquerdas[c], l.topo[c],
                   l.largura[c] >= 0 ? l.largura[c] : Larguras[c], l.altura);
    }
}

constexpr std::array<double, 4> todasEtq(double t) { return {t, t, t, t}; }

// "JetForm - 2 colunas": two columns (left 7 and 173, 149 wide), each reading one
// slot (the left slot 1, the right slot 2): three barcodes with the code and price
// under each, and a block of texts. Every text is a label turned by 180 degrees and
// right-aligned, filled before each row.
struct TextoDuasColunas {
  const char* nome[2];  // left column, right column
  // Must match a key of the map returned by textosDaColuna; an unknown key finds nothing and
  // prints blank.
  const char* texto;    // what it shows of its column's slot (textosDaColuna)
  double esquerda[2];
  double topo, largura, altura;
  const char* fonte;
};
constexpr double esquerdaDuasColunas[2] = {7, 173};
// The right column repeats the left one shifted by 166 (7 to 173, 113 to 279). The letters in the
// control names differ between the columns at the same height, so positions must be read from the
// numbers and not from the names.
constexpr TextoDuasColunas textosDuasColunas[] = {
    {{"CodC1", "CodB2"}, "Cod", {113, 279}, 26, 43, 13, "MS Sans Serif"},
    {{"PrecoC1", "PrecoB2"}, "Preco", {23, 189}, 26, 54, 13, "MS Sans Serif"},
    {{"CodD1", "CodC2"}, "Cod", {113, 279}, 69, 43, 13, "MS Sans Serif"},
    {{"PrecoD1", "PrecoC2"}, "Preco", {23, 189}, 69, 54, 13, "MS Sans Serif"},
    {{"CodB1", "CodD2"}, "Cod", {113, 279}, 115, 43, 13, "MS Sans Serif"},
    {{"PrecoB1", "PrecoD2"}, "Preco", {23, 189}, 115, 54, 13, "MS Sans Serif"},
    {{"Descricao1L2", "Descricao2L2"}, "Descricao2", {7, 173}, 137, 83, 10, "Microsoft Sans Serif"},
    {{"Descricao1", "Descricao2"}, "Descricao1", {7, 173}, 147, 69, 10, "Microsoft Sans Serif"},
    {{"ExtraA1", "ExtraA2"}, "Extra2", {7, 173}, 157, 51, 10, "Microsoft Sans Serif"},
    {{"Coda1", "CodA2"}, "Cod", {7, 173}, 167, 41, 10, "Microsoft Sans Serif"},
    {{"Extra1", "Extra2"}, "Extra1", {7, 173}, 177, 42, 10, "Microsoft Sans Serif"},
    {{"Fantasia1", "Fantasia2"}, "Fantasia", {7, 173}, 187, 61, 10, "Microsoft Sans Serif"},
};

// The texts of one column's slot in the current row: the code, the price, the two
// description lines (characters 1 to 25, and 26 to 50 trimmed), the first and second
// extra fields and the shop name with the column's number. An empty slot prints
// nothing, not even a price of 0,00.
std::map<QString, QString> textosDaColuna(TDataSource* Dados, int Coluna) {
  TDataSet* ds = Dados ? Dados->DataSet() : nullptr;
  if (!ds || !ds->Active() || ds->IsEmpty()) return {};
  auto campo = [ds](const QString& nome) {
    TField* f = ds->FindField(nome);
    return f && !f->IsNull() ? f->AsString() : QString();
  };
  const QString n = nEtq(Coluna + 1), letra(QChar(u'A' + Coluna));
  const QString cod = campo(QStringLiteral("COD") + n), descricao = campo(QStringLiteral("DESCRICAO") + n);
  // The slot counts as empty only when code and description are both blank; an item with just one
  // of them is printed. The empty map returned here makes each label of the column blank.
  if (cod.trimmed().isEmpty() && descricao.trimmed().isEmpty()) return {};
  TField* preco = ds->FindField(QStringLiteral("PRECO") + n);
  // Characters past the 50th of the description are dropped, and a description of 25 or fewer
  // leaves the second line blank. The shop name is one field for both columns; the slot number
  // after it tells them apart.
  return {{QStringLiteral("Cod"), cod},
          {QStringLiteral("Preco"), FormatFloat(QStringLiteral("#,##0.00"), preco ? preco->AsFloat() : 0.0)},
          {QStringLiteral("Descricao1"), descricao.left(25)},
          {QStringLiteral("Descricao2"), descricao.mid(25, 25).trimmed()},
          {QStringLiteral("Extra1"), campo(QStringLiteral("EXTRA1") + letra)},
          {QStringLiteral("Extra2"), campo(QStringLiteral("EXTRA2") + letra)},
          {QStringLiteral("Fantasia"), campo(QStringLiteral("FANTASIAA")) + u' ' + n}};
}

void montaDuasColunas(FormaFixa& f, TDataSource* Dados) {
  // The report, its band and footer without controls; the controls follow.
  montaFixa(f, Dados, 284, true, {5, 5, 5, 1}, {}, {}, {}, 0);
  // Has to follow montaFixa, which sets the report's font itself.
  f.QrCodigoBarra->SetFont(fonteEtq(7, false, QStringLiteral("MS Sans Serif")));
  static const char* barras[2][3] = {{"BarraC1", "BarraD1", "BarraB1"}, {"BarraB2", "BarraC2", "BarraD2"}};
  for (int k = 0; k < 2; ++k)
    for (int b = 0; b < 3; ++b) {
      auto* e = new TRLDBBarcode(f.Etiqueta, QString::fromLatin1(barras[k][b]));
      e->DataField = QStringLiteral("COD") + nEtq(k + 1);
      // With a height of 25, the barcodes at 1, 44 and 90 end at 26, 69 and 115, exactly the tops
      // of the code and price texts in the table.
      geometriaEtq(e, esquerdaDuasColunas[k], std::array<double, 3>{1, 44, 90}[static_cast<size_t>(b)], 149, 25);
    }
  struct Rotulo {
    TRLLabel* l;
    int coluna;
    QString texto;
    // Keeps the width from the layout, because the label's own width is changed from row to row.
    double largura;
  };
  std::vector<Rotulo> rotulos;
  for (const TextoDuasColunas& t : textosDuasColunas)
    for (int k = 0; k < 2; ++k) {
      auto* l = new TRLLabel(f.Etiqueta, QString::fromLatin1(t.nome[k]));
      geometriaEtq(l, t.esquerda[k], t.topo, t.largura, t.altura);
      l->SetFont(fonteEtq(7, false, QString::fromLatin1(t.fonte)));
      l->Alignment = kv::rel::Alinhamento::Direita;
      l->Angle = 180;
      rotulos.push_back({l, k, QString::fromLatin1(t.texto), t.largura});
    }
  // The list is captured by value since the local vector ends with this function, while the
  // handler runs later for each row. The labels it points to belong to the same report as the
  // handler.
  f.Etiqueta->BeforePrint = [rotulos, Dados](TRLBand*, bool&) {
    // Reads both slots once per row, so the labels below just look up their text.
    const std::map<QString, QString> colunas[2] = {textosDaColuna(Dados, 0), textosDaColuna(Dados, 1)};
    for (const Rotulo& r : rotulos) {
      const auto it = colunas[r.coluna].find(r.texto);
      r.l->Caption = it == colunas[r.coluna].end() ? QString() : it->second;
      // A label sizes itself to its text: a longer one grows towards the start of the
      // turned text (the page's right), its end staying where the layout puts it.
      r.l->Width = std::max(r.largura, kv::rel::LarguraTexto(r.l->FonteEfetiva(), r.l->Caption));
    }
  };
}

}  // namespace

// Each fixed layout has its geometry here, and the settings are applied afterwards by
// PreparaFormaFixa. A layout without a case gives null, which the caller must check for.
std::unique_ptr<FormaFixa> CriaFormaFixa(Layout L, TDataSource* Dados) {
  auto f = std::make_unique<FormaFixa>();
  const std::array<double, 4> esq1{5, 171, 328, 490}, larg1{139, 140, 149, 149};
  const std::array<double, 4> esq5{5, 191, 415, 577}, larg5{139, 140, 149, 149};
  switch (L) {
    case Layout::JetForm2Linhas:
    case Layout::JetForm3Linhas:
      // Both layouts share this table and differ only in what PreparaFormaFixa does to the named
      // controls. Those names are its only link to them, so renaming one here means changing it
      // there as well.
      montaFixa(*f, Dados, 290, true, {5, 5, 5, 1}, esq1, larg1,
                {{TipoFixo::Texto, "FANTASIAA", 11, todasEtq(20), {"FantasiaA", "FantasiaB"}},
                 {TipoFixo::Texto, "EXTRA1@", 11, todasEtq(38), {"Extra1A", "Extra1b"}},
                 {TipoFixo::Texto, "COD#", 13, todasEtq(60), {"Cod1A", "Cod1B"}},
                 {TipoFixo::Texto, "EXTRA2@", 11, todasEtq(76), {"Extra2A", "Extra2B"}},
                 {TipoFixo::Texto, "DESCRICAO#", 11, todasEtq(130), {"RLDBText2", "RLDBText8", "RLDBText18", "RLDBText28"}},
                 {TipoFixo::Preco, "PRECO#", 13, todasEtq(142), {"ValorA", "ValorC", "ValorE", "ValorG"}},
                 {TipoFixo::Barra, "COD#", 27, todasEtq(156), {"Barra1", "RLDBBarcode2", "RLDBBarcode4", "RLDBBarcode6"}},
                 {TipoFixo::Texto, "COD#", 13, todasEtq(184)},
                 {TipoFixo::Texto, "DESCRICAO#", 11, todasEtq(212)},
                 {TipoFixo::Preco, "PRECO#", 13, todasEtq(225), {"ValorB", "ValorD", "ValorF", "ValorH"}},
                 {TipoFixo::Barra, "COD#", 18, todasEtq(239)},
                 {TipoFixo::Texto, "COD#", 13, todasEtq(259)}},
                4);
      return f;
    case Layout::JetForm3LinhasII:
      // Holds two label blocks per column: ValorA, C, E and G are the upper prices at 46, and
      // ValorB, D, F and H the lower ones at 153, which can be hidden separately.
      montaFixa(*f, Dados, 204, true, {5, 5, 5, 1}, esq1, larg1,
                {{TipoFixo::Texto, "FAB#", 11, todasEtq(22)},
                 {TipoFixo::Texto, "DESCRICAO#", 11, todasEtq(34)},
                 {TipoFixo::Preco, "PRECO#", 13, todasEtq(46), {"ValorA", "ValorC", "ValorE", "ValorG"}},
                 {TipoFixo::Barra, "COD#", 27, todasEtq(60)},
                 {TipoFixo::Texto, "COD#", 13, todasEtq(88)},
                 {TipoFixo::Texto, "DESCRICAO#", 11, todasEtq(140)},
                 {TipoFixo::Preco, "PRECO#", 13, todasEtq(153), {"ValorB", "ValorD", "ValorF", "ValorH"}},
                 {TipoFixo::Barra, "COD#", 18, todasEtq(167)},
                 {TipoFixo::Texto, "COD#", 13, todasEtq(187)}},
                4);
      return f;
    case Layout::JetForm3LinhasGrade:
    case Layout::JetForm3BarrasGrade: {
      // Columns 3 and 4 of both grid layouts; columns 1 and 2 differ.
      const std::vector<LinhaFixa> superiores{
          {TipoFixo::Texto, "FANTASIAA", 11, {24, 24, 9, 9}},   {TipoFixo::Texto, "GRUPO@", 11, {37, 37, 22, 21}},
          {TipoFixo::Texto, "EXTRA1@", 11, {52, 52, 34, 33}},   {TipoFixo::Texto, "EXTRA2@", 11, {66, 66, 48, 47}},
          {TipoFixo::Texto, "EXTRA3@", 11, {79, 79, 64, 63}},   {TipoFixo::Texto, "GRADEDESC1@", 11, {92, 92, 76, 76}},
          {TipoFixo::Texto, "GRADEDESC2@", 11, {105, 105, 89, 89}}};
      // Works on a copy, because the plain upper rows are needed again below for the first two
      // columns of the three-barcode layout.
      std::vector<LinhaFixa> linhas5 = superiores;
      const std::vector<LinhaFixa> inferiores5{
          {TipoFixo::Texto, "COD#", 13, {119, 119, 104, 104}},
          {TipoFixo::Texto, "DESCRICAO#", 11, todasEtq(141)},
          {TipoFixo::Barra, "COD#", 27, todasEtq(153)},
          {TipoFixo::Texto, "COD#", 13, todasEtq(181)},
          {TipoFixo::Texto, "DESCRICAO#", 11, todasEtq(200)},
          {TipoFixo::Barra, "COD#", 18, todasEtq(213)},
          {TipoFixo::Texto, "COD#", 13, todasEtq(233), {}, {-1, -1, -1, -1}, todasEtq(63)},
          {TipoFixo::Preco, "PRECO#", 13, todasEtq(233), {}, {70, 256, 479, 645}, {73, 75, 85, 81}}};
      linhas5.insert(linhas5.end(), inferiores5.begin(), inferiores5.end());
      if (L == Layout::JetForm3LinhasGrade) {
        montaFixa(*f, Dados, 246, false, {1, 0, 1, 0}, esq5, larg5, linhas5, 4);
        return f;
      }
      // Three barcodes in columns 1 and 2 (left 5 and 184, 137 wide): columns 3 and 4
      // are drawn with the grid layout's rows, then the first two with their own.
      montaFixa(*f, Dados, 261, false, {1, 0, 1, 0}, esq5, larg5, {}, 0);
      auto* banda = f->Etiqueta;
      // Creates a single control for slot k. Position and size are passed directly, because the
      // first two columns here do not follow the shared column lefts and widths.
      auto linha = [&](TipoFixo t, const char* campo, int k, double l, double topo, double w, double h) {
        TRLDBText* e = t == TipoFixo::Barra ? new TRLDBBarcode(banda) : new TRLDBText(banda);
        if (t == TipoFixo::Preco) {
          e->DisplayMask = QStringLiteral("#,##0.00");
          e->Alignment = kv::rel::Alinhamento::Direita;
          precoDoSlotEtq(e, Dados, k);
        }
        e->DataField = campoFixo(campo, k);
        geometriaEtq(e, l, topo, w, h);
      };
      for (int k = 2; k < 4; ++k)
        for (const LinhaFixa& x : linhas5) {
          const size_t c = static_cast<size_t>(k);
          // Same fallback rule as in montaFixa, so columns 3 and 4 come out as in the other grid
          // layout.
          linha(x.tipo, x.campo, k, x.esquerda[c] >= 0 ? x.esquerda[c] : esq5[c], x.topo[c],
                x.largura[c] >= 0 ? x.largura[c] : larg5[c], x.altura);
        }
      for (int k = 0; k < 2; ++k) {
        const double l = k == 0 ? 5 : 184, w = 137;
        // The first top serves both columns, since columns 1 and 2 have equal tops in each of the
        // upper rows.
        for (const LinhaFixa& x : superiores) linha(x.tipo, x.campo, k, l, x.topo[0], w, x.altura);
        // In the second column the last barcode and the texts under it sit one unit lower: 231 and
        // 246 instead of 230 and 245.
        const double ajuste = k == 1 ? 1 : 0;
        for (double t : {124.0, 171.0, 218.0}) linha(TipoFixo::Texto, "DESCRICAO#", k, l, t, w, 11);
        linha(TipoFixo::Barra, "COD#", k, l, 137, w, 13);
        linha(TipoFixo::Texto, "COD#", k, l, 151, w, 13);
        linha(TipoFixo::Barra, "COD#", k, l, 184, w, 13);
        linha(TipoFixo::Texto, "COD#", k, l, 198, w, 13);
        linha(TipoFixo::Barra, "COD#", k, l, 230 + ajuste, w, 13);
        linha(TipoFixo::Texto, "COD#", k, l, 245 + ajuste, 63, 13);
        linha(TipoFixo::Preco, "PRECO#", k, k == 0 ? 69 : 249, 245 + ajuste, 72, 13);
      }
      return f;
    }
    case Layout::JetForm2Colunas:
      montaDuasColunas(*f, Dados);
      return f;
    default:
      return nullptr;
  }
}

// L must be the layout the form was created with, since the control names depend on it. Apply it
// once to a new form: the price height below grows from its current value, so a second call would
// add to it again.
void PreparaFormaFixa(FormaFixa& F, Layout L, const Config& C) {
  F.QrCodigoBarra->Margins.TopMargin = C.TopoBarra;
  F.QrCodigoBarra->Margins.LeftMargin = C.LeftBarra;
  // The grid layouts are built without a footer band, so there is none to size.
  if (F.QrRodape && L != Layout::JetForm3LinhasGrade && L != Layout::JetForm3BarrasGrade)
    F.QrRodape->Height = C.AlturaRodape;
  // Names that the layout does not have are skipped silently.
  auto esconde = [&F](std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
      if (TRLElement* e = F.Controle(QString::fromLatin1(n))) e->Visible = false;
  };
  const auto acima = {"ValorA", "ValorC", "ValorE", "ValorG"};
  const auto abaixo = {"ValorB", "ValorD", "ValorF", "ValorH"};
  const bool fixa1 = L == Layout::JetForm2Linhas || L == Layout::JetForm3Linhas || L == Layout::JetForm3LinhasII;
  if (fixa1 && C.SemPreco) {
    esconde(acima);
    esconde(abaixo);
  }
  // In this layout a price is a label whose caption is rewritten for each row; hiding it works
  // because that handler changes caption and width but not visibility.
  if (L == Layout::JetForm2Colunas && C.SemPreco)
    esconde({"PrecoB1", "PrecoC1", "PrecoD1", "PrecoB2", "PrecoC2", "PrecoD2"});
  if (L == Layout::JetForm2Linhas && C.InibeExtras)
    esconde({"FantasiaA", "Extra1A", "Cod1A", "Extra2A", "FantasiaB", "Extra1b", "Cod1B", "Extra2B"});
  if (L == Layout::JetForm3LinhasII) {
    // Applied on top of the general price setting: these flags can hide a block but do not bring
    // back prices hidden above.
    if (!C.PrecoAcima) esconde(acima);
    if (!C.PrecoAbaixo) esconde(abaixo);
  }
  if (L == Layout::JetForm3Linhas) {
    // Groups the upper price, barcode and description of each column, because a larger price
    // pushes the description up. The three names of a group must exist, as they are used without a
    // null check.
    const char* grupos[4][3] = {{"ValorA", "Barra1", "RLDBText2"},
                                {"ValorC", "RLDBBarcode2", "RLDBText8"},
                                {"ValorE", "RLDBBarcode4", "RLDBText18"},
                                {"ValorG", "RLDBBarcode6", "RLDBText28"}};
    for (const auto& g : grupos) {
      TRLElement* preco = F.Controle(QString::fromLatin1(g[0]));
      TRLElement* barra = F.Controle(QString::fromLatin1(g[1]));
      TRLElement* texto = F.Controle(QString::fromLatin1(g[2]));
      tamanhoFonteEtq(preco, C.FontPreco);
      if (C.FontPreco > 7) {
        // Up to size 7 the built geometry stays. For size 10 the height goes from 13 to 10 + 13 -
        // 3 = 20, the price moves to 156 - 20 - 4 = 132 and the description, 11 high, to 121. Each
        // line uses the result of the one before, so their order matters.
        preco->Height = C.FontPreco + preco->Height - 3;
        preco->Top = barra->Top - preco->Height - 4;
        texto->Top = preco->Top - texto->Height;
      }
    }
  }
}

}  // namespace etiqueta
