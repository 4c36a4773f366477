/*
 * Turns a tree of report elements into pages of positioned drawing items, and can dump those pages
 * as text. TRLReport::Prepare hands the tree to ImpressorRelatorio, which walks the dataset,
 * records and groups first and bands within them, and decides where pages break. A body band is
 * measured and then written at the current height, or moved to a new page and measured again.
 * Between measuring and writing, the texts its elements will print wait in a map shared by all
 * reports, so a measured band must be either written or forgotten. Elements only add items to the
 * page they are given; the page total is filled in at the very end, once the pages have been
 * counted.
 */
#include "platform/KvRelatorio.h"

#include "platform/KvRelatorioCodigoBarras.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/KvBanco.h"
#include "platform/KvBancoFormato.h"
#include "platform/KvRelatorioExpressao.h"
#include "platform/KvRelatorioFonte.h"
#include "platform/KvRelogioLoja.h"
#include "platform/KvSysUtils.h"

using kv::rel::Alinhamento;
using kv::rel::Item;
using kv::rel::Pagina;
using kv::rel::TipoItem;

namespace kv::rel {

// Stands in for the page total while the pages are laid out, as the total is not known yet;
// Prepare replaces it. The control characters around it keep it from matching ordinary report
// text.
QString MarcaTotalPaginas() { return QStringLiteral("\x01#TOTALPAGINAS#\x01"); }

namespace {
// QString::number ignores the system locale, so the listing has a decimal point and one decimal on
// any machine.
QString num(double v) { return QString::number(v, 'f', 1); }
const char* nomeTipo(TipoItem t) {
  switch (t) {
    case TipoItem::Texto:
      return "texto";
    case TipoItem::Linha:
      return "linha";
    case TipoItem::Retangulo:
      return "retangulo";
    case TipoItem::Elipse:
      return "elipse";
    case TipoItem::Figura:
      return "figura";
  }
  return "?";
}
// "-" for clNone, otherwise the low 24 bits as six hex digits: 255 gives "0000ff".
QString cor(TColor c) {
  return c == clNone ? QStringLiteral("-")
                     : QStringLiteral("%1").arg(static_cast<quint32>(c) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}
}  // namespace

// One line per page and one per item, in drawing order, so that two layouts can be compared as
// text.
QString Paginas::Listagem() const {
  QString s;
  for (int p = 0; p < Quantidade(); ++p) {
    const Pagina& pg = Lista[static_cast<size_t>(p)];
    s += QStringLiteral("pagina %1 %2x%3\n").arg(p + 1).arg(num(pg.Largura), num(pg.Altura));
    for (const Item& i : pg.Itens) {
      // The strings go into one arg() call on purpose: chained calls would search the text already
      // inserted, and an element name holding "%3" would be replaced in its turn.
      s += QStringLiteral("p%1 %2 %3 %4,%5 %6x%7")
               .arg(p + 1)
               .arg(QLatin1String(nomeTipo(i.Tipo)), i.Elemento.isEmpty() ? QStringLiteral("-") : i.Elemento,
                    num(i.Ret.left()), num(i.Ret.top()), num(i.Ret.width()), num(i.Ret.height()));
      switch (i.Tipo) {
        case TipoItem::Texto: {
          const Fonte& f = i.FonteTexto;
          QString estilo = (f.Negrito ? QStringLiteral("b") : QString()) +
                           (f.Italico ? QStringLiteral("i") : QString()) +
                           (f.Sublinhado ? QStringLiteral("u") : QString());
          const char* al = i.Alinha == Alinhamento::Direita       ? "D"
                           : i.Alinha == Alinhamento::Centro      ? "C"
                           : i.Alinha == Alinhamento::Justificado ? "J"
                                                                  : "E";
          s += QStringLiteral(" %1/%2%3 %4 %5")
                   .arg(f.Nome, QString::number(f.Tamanho), estilo.isEmpty() ? QString() : QLatin1Char('/') + estilo,
                        QLatin1String(al), cor(f.Cor));
          if (i.Fundo != clNone) s += QStringLiteral(" fundo %1").arg(cor(i.Fundo));
          if (i.Angulo != 0) s += QStringLiteral(" giro %1").arg(num(i.Angulo));
          s += QStringLiteral(" \"%1\"").arg(i.Texto);
          break;
        }
        case TipoItem::Figura:
          s += QStringLiteral(" %1x%2").arg(i.Figura.width()).arg(i.Figura.height());
          break;
        default:
          s += QStringLiteral(" caneta %1/%2 fundo %3").arg(cor(i.Caneta), num(i.Espessura), cor(i.Fundo));
      }
      s += QLatin1Char('\n');
    }
  }
  return s;
}

// Copies pages by 1-based numbers, both ends included. An ultima of zero, negative or past the end
// means the last page: with 10 pages, Faixa(3, 0) gives pages 3 to 10. A first page beyond the
// last gives a result with the title and no pages.
Paginas Paginas::Faixa(int primeira, int ultima) const {
  Paginas r;
  r.Titulo = Titulo;
  const int n = Quantidade();
  if (ultima <= 0 || ultima > n) ultima = n;
  if (primeira < 1) primeira = 1;
  for (int p = primeira; p <= ultima; ++p) r.Lista.push_back(Lista[static_cast<size_t>(p - 1)]);
  return r;
}

}  // namespace kv::rel

// ---- Elements ------------------------------------------------------------------

TRLElement::TRLElement(TRLContainer* parent, const QString& nome) : Name(nome), parent_(parent) {
  // Creation order is kept in children_, and layout, drawing and band printing all follow it.
  if (parent_) parent_->children_.push_back(this);
}

TRLElement::~TRLElement() = default;

// Climbs to the root of the tree; null when that root is not a report, so callers must test it.
// The const_cast lets const methods reach the report's data source and page number.
TRLReport* TRLElement::Report() const {
  const TRLElement* e = this;
  while (e->parent_) e = e->parent_;
  return dynamic_cast<TRLReport*>(const_cast<TRLElement*>(e));
}

// Climbs while ParentFont is set; an element without a parent uses its own Font, which ends the
// search.
const kv::rel::Fonte& TRLElement::FonteEfetiva() const {
  if (ParentFont && parent_) return parent_->FonteEfetiva();
  return Font;
}

// The container owns its children: they must come from new and must not be deleted elsewhere,
// since a child does not take itself out of children_.
TRLContainer::~TRLContainer() {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) delete *it;
}

// Depth first and without regard to case: what lies inside a child is searched before the child's
// next sibling, and with duplicate names the first one met wins. Null when there is none.
TRLElement* TRLContainer::FindChild(const QString& nome) const {
  for (TRLElement* c : children_) {
    if (c->Name.compare(nome, Qt::CaseInsensitive) == 0) return c;
    if (auto* k = dynamic_cast<TRLContainer*>(c))
      if (TRLElement* e = k->FindChild(nome)) return e;
  }
  return nullptr;
}

// Places the visible children by their Align; hidden ones take no room. With a Height of 100, a
// faTop child of 20 and a faBottom child of 30, a faClient child gets Top 20 and Height 50.
// Several faBottom children pile upwards, the first created being the lowest. faLeft children sit
// side by side and keep their Top and Height.
void TRLContainer::Realinha() {
  double x = 0, topo = 0, fundo = Height;
  std::vector<TRLElement*> clientes;
  for (TRLElement* c : children_) {
    if (!c->Visible) continue;
    switch (c->Align) {
      case faLeft:
        c->Left = x;
        x += c->Width;
        break;
      case faTop:
        c->Top = topo;
        c->Left = 0;
        c->Width = Width;
        topo += c->Height;
        break;
      case faBottom:
        fundo -= c->Height;
        c->Top = fundo;
        c->Left = 0;
        c->Width = Width;
        break;
      case faWidth:
        c->Left = 0;
        c->Width = Width;
        break;
      case faHeight:
        c->Top = 0;
        c->Height = Height;
        break;
      case faClient:
        clientes.push_back(c);
        break;
      case faNone:
        break;
    }
  }
  // Clients wait for a second pass because a top or bottom child created after them still changes
  // the room left. They take the full width, and two clients share the same rectangle.
  for (TRLElement* c : clientes) {
    c->Left = 0;
    c->Top = topo;
    c->Width = Width;
    c->Height = std::max(0.0, fundo - topo);
  }
  // Inner containers come last, when their own Width and Height are settled.
  for (TRLElement* c : children_)
    if (c->Visible)
      if (auto* k = dynamic_cast<TRLContainer*>(c)) k->Realinha();
}

// The lowest bottom edge among the children, never less than Height: a band of 16 with a memo at
// Top 4 that needs 40 gives 44. Children that take their place or size from the container's height
// are left out, as their values still reflect the old height.
double TRLContainer::AlturaNecessaria() const {
  double h = Height;
  for (TRLElement* c : children_) {
    if (!c->Visible || c->Align == faHeight || c->Align == faClient || c->Align == faBottom) continue;
    h = std::max(h, c->Top + c->AlturaNecessaria());
  }
  return h;
}

namespace {
// The background of an element, painted before its contents (clNone: none).
void pintaFundo(Pagina& pagina, const QString& elemento, const QRectF& ret, TColor cor) {
  if (cor == clNone) return;
  Item i;
  i.Tipo = TipoItem::Retangulo;
  i.Elemento = elemento;
  i.Ret = ret;
  i.Caneta = clNone;
  i.Fundo = cor;
  pagina.Itens.push_back(i);
}
}  // namespace

// A child's Left and Top are relative to its container, so the container's corner on the page is
// passed down as the origin.
void TRLContainer::Desenha(Pagina& pagina, double x, double y) {
  const double ox = x + Left, oy = y + Top;
  pintaFundo(pagina, Name, QRectF(ox, oy, Width, Height), Color);
  for (TRLElement* c : children_)
    if (c->Visible) c->Desenha(pagina, ox, oy);
}

// ---- Text elements ------------------------------------------------------------------

namespace {

// What an element prints this time: its text after BeforePrint, kept from the
// moment the band was measured to the moment it is written.
struct Preparado {
  QString texto;
  bool imprime = true;
};

// Keyed by element address and shared by all reports. An entry left behind would be printed in
// place of the element's current text, so whoever calls preparaArvore must see that esqueceArvore
// follows. There is no lock: reports must be prepared one at a time.
std::unordered_map<const TRLElement*, Preparado>& preparados() {
  static std::unordered_map<const TRLElement*, Preparado> m;
  return m;
}

// The handler may change the text or stop the printing, and it must do so before the measuring,
// because the band's height depends on the final text.
void preparaTexto(TRLCustomText* t) {
  Preparado p{t->TextoAtual(), true};
  if (t->BeforePrint) t->BeforePrint(t, p.texto, p.imprime);
  preparados()[t] = p;
}

// Null when nothing was prepared; the pointer holds until the element's entry is erased.
const Preparado* preparadoDe(const TRLElement* e) {
  auto it = preparados().find(e);
  return it == preparados().end() ? nullptr : &it->second;
}

void preparaArvore(TRLContainer* c) {
  for (TRLElement* e : c->Children()) {
    if (!e->Visible) continue;
    if (auto* t = dynamic_cast<TRLCustomText*>(e)) preparaTexto(t);
    else if (auto* k = dynamic_cast<TRLContainer*>(e)) preparaArvore(k);
  }
}

// Unlike preparaArvore it does not skip hidden elements: one that a handler hid after it was
// prepared must lose its entry too.
void esqueceArvore(TRLContainer* c) {
  for (TRLElement* e : c->Children()) {
    preparados().erase(e);
    if (auto* k = dynamic_cast<TRLContainer*>(e)) esqueceArvore(k);
  }
}

}  // namespace

// Measuring and drawing both break lines here, so they agree on the count as long as Width and
// font stay the same.
QStringList TRLCustomText::linhas(const QString& texto) const {
  return kv::rel::QuebraLinhas(FonteEfetiva(), texto, Width, WordWrap);
}

// Without AutoSize the design height stands. Otherwise it is lines times line height, never below
// Height: 3 lines of 14 in a box of 16 need 42. An empty text counts as one line, and an element
// that will not print keeps its design height.
double TRLCustomText::AlturaNecessaria() const {
  if (!AutoSize) return Height;
  const Preparado* p = preparadoDe(this);
  const QString texto = p ? p->texto : TextoAtual();
  if (p && !p->imprime) return Height;
  const qsizetype n = std::max<qsizetype>(1, linhas(texto).size());
  return std::max(Height, static_cast<double>(n) * kv::rel::AlturaLinha(FonteEfetiva()));
}

void TRLCustomText::Desenha(Pagina& pagina, double x, double y) {
  const Preparado* p = preparadoDe(this);
  Preparado local;
  // Drawn without a measuring pass, the element runs its handler here; local must outlive the
  // loop, since p points to it.
  if (!p) {
    local.texto = TextoAtual();
    if (BeforePrint) BeforePrint(this, local.texto, local.imprime);
    p = &local;
  }
  if (!p->imprime) return;
  const kv::rel::Fonte& f = FonteEfetiva();
  const double lh = kv::rel::AlturaLinha(f);
  const double ox = x + Left, oy = y + Top;
  const QStringList ls = linhas(p->texto);
  // For a fixed box this is the limit the lines are cut at: with Height 30 and lines of 14, the
  // second ends at 28 and prints, the third would end at 42 and is left out.
  const double altura = AutoSize ? std::max(Height, lh * static_cast<double>(ls.size())) : Height;
  pintaFundo(pagina, Name, QRectF(ox, oy, Width, altura), Color);
  const bool girado = Angle == 180;
  for (qsizetype n = 0; n < ls.size(); ++n) {
    // A fixed-height element shows the lines that fit (at least the first).
    if (!AutoSize && n > 0 && (static_cast<double>(n) + 1) * lh > altura + 0.5) break;
    // A blank line adds no item but still counts in n, so the lines after it keep their place.
    if (ls[n].isEmpty()) continue;
    Item i;
    i.Tipo = TipoItem::Texto;
    i.Elemento = Name;
    // Turned upside down, the first line is the lowest of the box.
    const double topo = girado ? oy + altura - (static_cast<double>(n) + 1) * lh : oy + static_cast<double>(n) * lh;
    i.Ret = QRectF(ox, topo, Width, lh);
    i.Texto = ls[n];
    i.FonteTexto = f;
    i.Alinha = Alignment;
    if (girado) i.Angulo = 180;
    pagina.Itens.push_back(i);
  }
}

TRLLabel::TRLLabel(TRLContainer* parent, const QString& nome, const QString& caption)
    : TRLCustomText(parent, nome), Caption(caption) {}

// Wraps at its width and grows with its text, which an AutoExpand band then follows.
TRLMemo::TRLMemo(TRLContainer* parent, const QString& nome) : TRLCustomText(parent, nome) {
  AutoSize = true;
  WordWrap = true;
}

TRLDBText::TRLDBText(TRLContainer* parent, const QString& nome) : TRLCustomText(parent, nome) {}

// The element's own DataSource wins, then the report's. An enclosing TRLSubDetail is not
// consulted, so a text inside one needs its own DataSource to show the detail's records.
TDataSet* TRLDBText::DataSetEfetivo() const {
  if (DataSource) return DataSource->DataSet();
  TRLReport* r = Report();
  return r && r->DataSource ? r->DataSource->DataSet() : nullptr;
}

namespace {
// All numeric types come out as double, the one numeric type that Formata and Acumula test for. A
// null number becomes 0.
QVariant valorCampo(const TField* f) {
  if (!f) return {};
  if (IsNumericType(f->DataType())) return f->IsNull() ? 0.0 : f->AsFloat();
  return f->AsString();
}
}  // namespace

// Invalid when there is no open dataset or no field to read. DataFormula takes precedence over
// DataField; inside a formula a date field arrives as text, and a name FindField does not find as
// an invalid value.
QVariant TRLDBText::Valor() const {
  TDataSet* ds = DataSetEfetivo();
  if (!ds || !ds->Active()) return {};
  if (!DataFormula.isEmpty()) {
    return kv::rel::AvaliaExpressao(DataFormula, [ds](const QString& nome) -> QVariant {
      TField* f = ds->FindField(nome);
      return f ? valorCampo(f) : QVariant();
    });
  }
  if (DataField.isEmpty()) return {};
  TField* f = ds->FieldByName(DataField);
  // Dates keep their own type so that Formata can apply a date mask; a null date becomes an empty
  // text.
  if (IsDateTimeType(f->DataType()))
    return f->IsNull() ? QVariant(QString()) : QVariant(kvbanco::deTDateTime(f->AsDateTime()));
  return valorCampo(f);
}

// The type of the value picks the format. DisplayMask works on dates and numbers; other values
// print as they are, mask or not.
QString TRLDBText::Formata(const QVariant& v) const {
  if (!v.isValid() || v.isNull()) return {};
  if (v.typeId() == QMetaType::QDateTime)
    return DisplayMask.isEmpty() ? kvbanco::textoDeDataHora(v.toDateTime())
                                 : kvbanco::formataDataHora(DisplayMask, v.toDateTime());
  if (v.typeId() == QMetaType::Double)
    return DisplayMask.isEmpty() ? FloatToStr(v.toDouble()) : FormatFloat(DisplayMask, v.toDouble());
  return v.toString();
}

// Text is a fixed prefix, and all that prints when there is no record. With neither formula nor
// mask the field's own DisplayText is used, so formatting set on the field is kept.
QString TRLDBText::TextoAtual() const {
  TDataSet* ds = DataSetEfetivo();
  if (!ds || !ds->Active() || ds->IsEmpty()) return Text;
  if (DataFormula.isEmpty() && DisplayMask.isEmpty()) {
    if (DataField.isEmpty()) return Text;
    return Text + ds->FieldByName(DataField)->DisplayText();
  }
  return Text + Formata(Valor());
}

TRLDBMemo::TRLDBMemo(TRLContainer* parent, const QString& nome) : TRLDBText(parent, nome) {
  AutoSize = true;
  WordWrap = true;
}

namespace {
// The RTF without the groups that hold no text: the font, colour and style
// tables, the document's information, pictures and the "\*" destinations.
QString semGruposOcultosRtf(const QString& t) {
  // Anchored at the brace being examined; the 16 characters handed to it are enough for the
  // longest opening, "{\stylesheet", which has 12.
  static const QRegularExpression inicio(
      QStringLiteral("^\\{\\\\(\\*|fonttbl|colortbl|stylesheet|info|pict)"));
  QString r;
  r.reserve(t.size());
  for (qsizetype i = 0; i < t.size();) {
    const QChar c = t.at(i);
    // A backslash and the character after it are copied as a pair, so an escaped brace is not
    // taken for the start of a group.
    if (c == u'\\' && i + 1 < t.size()) {
      r += c;
      r += t.at(i + 1);
      i += 2;
      continue;
    }
    if (c == u'{' && inicio.match(QStringView(t).mid(i, 16)).hasMatch()) {
      // Counts braces up to the one that closes the group: in "{\fonttbl{\f0 Arial;}}" the level
      // goes 1, 2, 1, 0. The character after a backslash is skipped, so escaped braces do not
      // count. A group that never closes takes the rest of the text with it.
      int nivel = 0;
      for (; i < t.size(); ++i) {
        const QChar d = t.at(i);
        if (d == u'\\') {
          ++i;
        } else if (d == u'{') {
          ++nivel;
        } else if (d == u'}' && --nivel == 0) {
          ++i;
          break;
        }
      }
      continue;
    }
    r += c;
    ++i;
  }
  return r;
}

// The plain text of a rich text: RTF control words and groups dropped, HTML tags removed.
QString textoSimples(QString t) {
  if (t.startsWith(QLatin1String("{\\rtf"))) {
    // Line ends in RTF are not text; a paragraph or a line break is.
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Groups that are no text (tables, pictures, hidden destinations), each up to
    // its own closing brace.
    t = semGruposOcultosRtf(t);
    // The word boundary keeps "\pard", a formatting reset, from becoming a line break. The space
    // after a control word only ends it and is not text, so it goes too.
    static const QRegularExpression par(QStringLiteral("\\\\(par|line)\\b ?"));
    t.replace(par, QStringLiteral("\n"));
    static const QRegularExpression tab(QStringLiteral("\\\\tab\\b ?"));
    t.replace(tab, QStringLiteral("\t"));
    // A hex escape gives the character with that code: "\'e7" becomes "ç".
    static const QRegularExpression hex(QStringLiteral("\\\\'([0-9a-fA-F]{2})"));
    QString r;
    qsizetype p = 0;
    auto it = hex.globalMatch(t);
    while (it.hasNext()) {
      auto m = it.next();
      r += t.mid(p, m.capturedStart() - p);
      r += QChar(static_cast<char16_t>(QStringView(m.captured(1)).toUInt(nullptr, 16)));
      p = m.capturedEnd();
    }
    r += t.mid(p);
    static const QRegularExpression unicode(QStringLiteral("\\\\u(-?\\d+) ?\\??"));
    QString u;
    qsizetype q = 0;
    auto iu = unicode.globalMatch(r);
    while (iu.hasNext()) {
      auto m = iu.next();
      u += r.mid(q, m.capturedStart() - q);
      const int n = m.captured(1).toInt();
      u += QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n));
      q = m.capturedEnd();
    }
    r = u + r.mid(q);
    // Whatever control words remain are formatting. Paragraphs, tabs and characters must have been
    // converted by now, or they would be lost here.
    static const QRegularExpression palavras(QStringLiteral("\\\\[a-zA-Z]+-?\\d* ?"));
    r.replace(palavras, QString());
    r.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return r.trimmed();
  }
  // Taken as HTML when both angle brackets occur. Line breaks are converted before the tags are
  // removed, and entities after, so that "&lt;b&gt;" survives as the visible text "<b>".
  if (t.contains(QLatin1Char('<')) && t.contains(QLatin1Char('>'))) {
    static const QRegularExpression quebra(QStringLiteral("<br\\s*/?>|</p>"),
                                           QRegularExpression::CaseInsensitiveOption);
    t.replace(quebra, QStringLiteral("\n"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    t.replace(tag, QString());
    // "&amp;" comes last: done first, "&amp;lt;" would turn into "&lt;" and then into "<" instead
    // of stopping at "&lt;".
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t.trimmed();
  }
  return t;
}
}  // namespace

QString TRLDBMemo::TextoAtual() const {
  const QString t = TRLDBText::TextoAtual();
  return RichText ? textoSimples(t) : t;
}

TRLDBResult::TRLDBResult(TRLContainer* parent, const QString& nome) : TRLDBText(parent, nome) {}

// Adds the dataset's current record. The first value seeds both maximum and minimum; starting from
// 0, the values -5 and -3 would give a maximum of 0 instead of -3. First and last are kept as
// found, so a date or a name can be printed as such. A null number counts as 0 and enters the
// count and the average.
void TRLDBResult::Acumula() {
  const QVariant v = Valor();
  double d = 0;
  if (v.typeId() == QMetaType::Double) d = v.toDouble();
  else if (v.isValid()) kvbanco::leReal(v.toString(), d);
  if (conta_ == 0) {
    primeiro_ = v;
    max_ = min_ = d;
  }
  ++conta_;
  soma_ += d;
  max_ = std::max(max_, d);
  min_ = std::min(min_, d);
  ultimo_ = v;
}

// Clearing conta_ is what makes the next Acumula seed the first value, maximum and minimum again.
void TRLDBResult::Zera() {
  soma_ = max_ = min_ = 0;
  conta_ = 0;
  primeiro_ = ultimo_ = QVariant();
}

// The result as a number; an average over no records is 0, not a division by zero.
double TRLDBResult::Resultado() const {
  auto numero = [](const QVariant& v) {
    double d = 0;
    if (v.typeId() == QMetaType::Double) return v.toDouble();
    if (v.isValid()) kvbanco::leReal(v.toString(), d);
    return d;
  };
  switch (Info) {
    case riSum:
      return soma_;
    case riCount:
      return conta_;
    case riAverage:
      return conta_ ? soma_ / conta_ : 0;
    case riMax:
      return max_;
    case riMin:
      return min_;
    case riFirst:
      return numero(primeiro_);
    case riSimple:
    case riLast:
      return numero(ultimo_);
  }
  return 0;
}

QString TRLDBResult::TextoAtual() const {
  // Without a mask, a first or last value is printed by its own type, so a name stays a name; the
  // other results are numbers.
  if ((Info == riSimple || Info == riLast || Info == riFirst) && DisplayMask.isEmpty()) {
    const QVariant& v = Info == riFirst ? primeiro_ : ultimo_;
    return Text + Formata(v);
  }
  const double r = Resultado();
  return Text + (DisplayMask.isEmpty() ? FloatToStr(r) : FormatFloat(DisplayMask, r));
}

TRLSystemInfo::TRLSystemInfo(TRLContainer* parent, const QString& nome, TRLInfoType info)
    : TRLCustomText(parent, nome), Info(info) {}

// The time comes from the report, which holds it still during Prepare, so all pages carry the same
// one. The last page number goes out as the marker that Prepare replaces.
QString TRLSystemInfo::TextoAtual() const {
  TRLReport* r = Report();
  const QDateTime m = r ? r->Momento() : AgoraNaLoja();
  switch (Info) {
    case itPageNumber:
      return Text + QString::number(r ? r->PageNumber() : 1);
    case itLastPageNumber:
      return Text + kv::rel::MarcaTotalPaginas();
    case itDate:
      return Text + m.toString(QStringLiteral("dd/MM/yyyy"));
    case itHour:
      return Text + m.toString(QStringLiteral("HH:mm:ss"));
    case itFullDate:
    case itNow:
      return Text + m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case itTitle:
      return Text + (r ? r->Title : QString());
  }
  return Text;
}

TRLDBBarcode::TRLDBBarcode(TRLContainer* parent, const QString& nome) : TRLDBText(parent, nome) {}

// An empty code prints nothing, not even the background. Margins is in millimetres and is taken
// off both sides, hence twice from the width. Types other than interleaved 2 of 5 are drawn as
// Code 39.
void TRLDBBarcode::Desenha(Pagina& pagina, double x, double y) {
  QString texto = TextoAtual().trimmed();
  bool imprime = true;
  if (BeforePrint) BeforePrint(this, texto, imprime);
  if (!imprime || texto.isEmpty()) return;
  pintaFundo(pagina, Name, QRectF(x + Left, y + Top, Width, Height), Color);
  const double margem = Margins * kv::rel::UnidadesPorMm;
  const double largura = Width - 2 * margem;
  if (BarcodeType == bcCode2OF5Interleaved)
    kv::rel::DesenhaI25Caixa(pagina, x + Left + margem, y + Top, largura, Height, texto, Name);
  else
    kv::rel::DesenhaCode39(pagina, x + Left + margem, y + Top, largura, Height, texto, Name);
}

// ---- Pictures and shapes ---------------------------------------------------------------

TRLImage::TRLImage(TRLContainer* parent, const QString& nome) : TRLElement(parent, nome) {}

// The handler runs before FiguraAtual, so it can still change the picture for this record. Without
// a picture no item is added.
void TRLImage::Desenha(Pagina& pagina, double x, double y) {
  bool imprime = true;
  if (BeforePrint) BeforePrint(this, imprime);
  if (!imprime) return;
  const QImage f = FiguraAtual();
  if (f.isNull()) return;
  Item i;
  i.Tipo = TipoItem::Figura;
  i.Elemento = Name;
  i.Ret = QRectF(x + Left, y + Top, Width, Height);
  i.Figura = f;
  i.Estica = Stretch;
  i.Centraliza = Center;
  i.Proporcional = Proportional;
  i.Fundo = Color;
  pagina.Itens.push_back(i);
}

TRLDBImage::TRLDBImage(TRLContainer* parent, const QString& nome) : TRLImage(parent, nome) {}

// Bytes that QImage cannot decode give a null image, which Desenha skips.
QImage TRLDBImage::FiguraAtual() const {
  TDataSet* ds = DataSource ? DataSource->DataSet() : nullptr;
  if (!ds) {
    TRLReport* r = Report();
    ds = r && r->DataSource ? r->DataSource->DataSet() : nullptr;
  }
  if (!ds || !ds->Active() || ds->IsEmpty() || DataField.isEmpty()) return {};
  return QImage::fromData(ds->FieldByName(DataField)->AsBytes());
}

TRLDraw::TRLDraw(TRLContainer* parent, const QString& nome, TRLDrawKind kind)
    : TRLElement(parent, nome), DrawKind(kind) {}

void TRLDraw::Desenha(Pagina& pagina, double x, double y) {
  Item i;
  i.Elemento = Name;
  i.Caneta = PenColor;
  i.Espessura = PenWidth;
  i.Fundo = BrushColor;
  const double l = x + Left, t = y + Top;
  switch (DrawKind) {
    case dkLine:
      i.Tipo = TipoItem::Linha;
      // The longer side gives the direction, and the line runs through the middle of the box: 200
      // wide and 4 high at top 10 gives a horizontal line at 12.
      if (Width >= Height) i.Ret = QRectF(l, t + Height / 2, Width, 0);
      else i.Ret = QRectF(l + Width / 2, t, 0, Height);
      break;
    case dkRectangle:
      i.Tipo = TipoItem::Retangulo;
      i.Ret = QRectF(l, t, Width, Height);
      break;
    case dkEllipse:
      i.Tipo = TipoItem::Elipse;
      i.Ret = QRectF(l, t, Width, Height);
      break;
  }
  pagina.Itens.push_back(i);
}

// ---- Bands, groups, sub-details --------------------------------------------------------

TRLBand::TRLBand(TRLContainer* parent, TRLBandType tipo, const QString& nome)
    : TRLContainer(parent, nome), BandType(tipo) {
  Align = faWidth;
  Height = 16;
}

// With AutoExpand the texts must be prepared first, as their lines decide the height.
double TRLBand::AlturaImpressa() const {
  if (Height <= 0) return 0;  // a band of no height prints nothing
  return AutoExpand ? AlturaNecessaria() : Height;
}

TRLGroup::TRLGroup(TRLContainer* parent, const QString& nome) : TRLContainer(parent, nome) {}

// Records with equal keys in a row form one group. OnGetKey replaces DataFields altogether. The
// separator after each field keeps "ab" + "c" apart from "a" + "bc". With no fields named the key
// is constant, and one group takes all the records.
QString TRLGroup::Chave() const {
  if (OnGetKey) return OnGetKey(const_cast<TRLGroup*>(this));
  TRLReport* r = Report();
  TDataSet* ds = r && r->DataSource ? r->DataSource->DataSet() : nullptr;
  if (!ds || !ds->Active() || ds->Eof()) return {};
  QString k;
  for (const QString& nome : DataFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    k += ds->FieldByName(nome.trimmed())->AsString() + QChar(0x1F);
  return k;
}

TRLSubDetail::TRLSubDetail(TRLContainer* parent, const QString& nome) : TRLContainer(parent, nome) {}

// The start values are A4, which also serve a PaperSize not listed. Landscape swaps the two sides,
// custom sizes included.
double TRLPageSetup::LarguraMm() const {
  double l = 210, a = 297;
  switch (PaperSize) {
    case fpA4:
      break;
    case fpA5:
      l = 148, a = 210;
      break;
    case fpLetter:
      l = 215.9, a = 279.4;
      break;
    case fpLegal:
      l = 215.9, a = 355.6;
      break;
    case fpCustom:
      l = PaperWidth, a = PaperHeight;
      break;
  }
  return Orientation == poLandscape ? a : l;
}

// The height is the width of the same paper turned the other way: for upright A4 the turned copy
// answers 297.
double TRLPageSetup::AlturaMm() const {
  TRLPageSetup s = *this;
  s.Orientation = Orientation == poLandscape ? poPortrait : poLandscape;
  return s.LarguraMm();
}

// ---- The report and its engine -----------------------------------------------------

TRLReport::TRLReport(const QString& nome) : TRLContainer(nullptr, nome) {
  Font.Nome = QStringLiteral("Arial");
  Font.Tamanho = 10;
  ParentFont = false;
}

TRLReport::~TRLReport() = default;

double TRLReport::LarguraPagina() const { return PageSetup.LarguraMm() * kv::rel::UnidadesPorMm; }
double TRLReport::AlturaPagina() const { return PageSetup.AlturaMm() * kv::rel::UnidadesPorMm; }
double TRLReport::LarguraUtil() const {
  return LarguraPagina() - (Margins.LeftMargin + Margins.RightMargin) * kv::rel::UnidadesPorMm;
}
QDateTime TRLReport::Momento() const { return momento_.isValid() ? momento_ : AgoraNaLoja(); }

// Hands the pages over and leaves the report with none, so a second call returns an empty set.
kv::rel::Paginas TRLReport::TomaPaginas() {
  kv::rel::Paginas p = std::move(paginas_);
  paginas_ = {};
  return p;
}

// Serves one run: resultados_ and rodapes_ are filled by executa and not cleared, so a new object
// is needed for the next Prepare.
class ImpressorRelatorio {
public:
  explicit ImpressorRelatorio(TRLReport& r) : r_(r) {}

  void executa() {
    coletaResultados(&r_);
    // The elements outlive a run, so totals from an earlier Prepare must go first.
    for (TRLDBResult* res : resultados_) res->Zera();
    // The page footers must be known before the first page opens, because fundoUtil subtracts
    // their height.
    for (TRLElement* e : r_.Children())
      if (auto* b = dynamic_cast<TRLBand*>(e); b && b->BandType == btFooter && b->Visible) rodapes_.push_back(b);
    novaPagina();
    imprimeDoTipo(r_, {btTitle});
    TDataSet* ds = r_.DataSource ? r_.DataSource->DataSet() : nullptr;
    if (ds) {
      if (ds->Active()) {
        ds->First();
        imprimeNivel(r_, ds, [] { return true; });
      }
    } else {
      // A report without a data source prints its detail bands once; one whose dataset is closed
      // prints none.
      imprimeRegistro(r_, nullptr);
    }
    // A break asked for after the last detail band must not push the summary onto a page of its
    // own.
    quebraPendente_ = false;
    imprimeDoTipo(r_, {btSummary, btColumnFooter});
    fechaPagina();
  }

private:
  void coletaResultados(TRLContainer* c) {
    for (TRLElement* e : c->Children()) {
      if (auto* res = dynamic_cast<TRLDBResult*>(e)) resultados_.push_back(res);
      if (auto* k = dynamic_cast<TRLContainer*>(e)) coletaResultados(k);
    }
  }

  double topo() const { return r_.Margins.TopMargin * kv::rel::UnidadesPorMm; }
  double esquerda() const { return r_.Margins.LeftMargin * kv::rel::UnidadesPorMm; }
  // Uses the design heights, since the room must be reserved before the footers are measured. One
  // that its handler stops still keeps its room.
  double alturaRodapes() {
    double h = 0;
    for (TRLBand* b : rodapes_) h += b->Height;
    return h;
  }
  // Where the body must end: above the bottom margin and the footers.
  double fundoUtil() { return r_.AlturaPagina() - r_.Margins.BottomMargin * kv::rel::UnidadesPorMm - alturaRodapes(); }

  void novaPagina() {
    // The footers of the old page come before the new page is added and pagina_ goes up, because
    // escreve draws on the last page and the footers show its number.
    if (!r_.paginas_.Lista.empty()) fechaPagina();
    Pagina p;
    p.Largura = r_.LarguraPagina();
    p.Altura = r_.AlturaPagina();
    r_.paginas_.Lista.push_back(std::move(p));
    ++r_.pagina_;
    y_ = topo();
    temCorpo_ = false;
    // Headers are printed as fixed bands, which cannot ask for a new page; otherwise this method
    // could call itself without end.
    for (TRLElement* e : r_.Children())
      if (auto* b = dynamic_cast<TRLBand*>(e); b && (b->BandType == btHeader || b->BandType == btColumnHeader))
        imprimeBanda(b, true);
  }

  void fechaPagina() {
    double y = fundoUtil();
    for (TRLBand* b : rodapes_) {
      const double h = mede(b);
      if (h < 0) continue;
      escreve(b, y, h);
      y += h;
    }
  }

  // Runs the band's BeforePrint, lays it out and measures it; -1 when it does not print.
  // On a band moved to a new page (de novo) its BeforePrint does not run again.
  double mede(TRLBand* b, bool deNovo = false) {
    if (!b->Visible) return -1;
    bool imprime = true;
    if (b->BeforePrint && !deNovo) b->BeforePrint(b, imprime);
    // The handler can stop the band through imprime or by clearing Visible, so both are tested
    // after it.
    if (!imprime || !b->Visible) return -1;
    // The order matters: Realinha needs the width, and counting the lines needs both the laid-out
    // widths and the prepared texts.
    b->Width = r_.LarguraUtil();
    b->Realinha();
    preparaArvore(b);
    return b->AlturaImpressa();
  }

  // The band takes the measured height while it is drawn, so its background and its bottom and
  // client children follow the growth. The design height is put back afterwards, or the next
  // record's band would start from this one's size.
  void escreve(TRLBand* b, double y, double h) {
    const double hDesenho = b->Height;
    b->Height = h;
    b->Realinha();
    b->Left = 0;
    b->Top = 0;
    b->Desenha(r_.paginas_.Lista.back(), esquerda(), y);
    b->Height = hDesenho;
    esqueceArvore(b);
  }

  void imprimeBanda(TRLBand* b, bool fixa = false) {
    // A pending break is carried out when another body band arrives, so a break after the last
    // band leaves no blank page.
    if (!fixa && quebraPendente_) {
      quebraPendente_ = false;
      if (temCorpo_) novaPagina();
    }
    double h = mede(b);
    if (h < 0) return;
    // On a page with no body yet the band is already at the top, and a break would leave an empty
    // page behind.
    if (!fixa && b->PageBreaking == pbBeforePrint && temCorpo_) {
      esqueceArvore(b);
      novaPagina();
      h = mede(b, true);
      if (h < 0) return;
    }
    // A band without height still gets its AfterPrint, but it resets no totals and asks for no
    // break.
    if (h <= 0) {
      esqueceArvore(b);
      if (b->AfterPrint) b->AfterPrint(b);
      return;
    }
    // With the limit at 1000, y_ at 980 and a band of 30, 1010 does not fit and a page is opened.
    // The 0.01 absorbs rounding in the sums. On a page without body no new page would help, so the
    // band is split below.
    if (!fixa && temCorpo_ && y_ + h > fundoUtil() + 0.01) {
      esqueceArvore(b);
      novaPagina();
      h = mede(b, true);  // the page number and the elements' handlers see the new page
      if (h < 0) return;
    }
    if (!fixa && y_ + h > fundoUtil() + 0.01) escreveDividido(b, h);
    else {
      escreve(b, y_, h);
      y_ += h;
    }
    if (!fixa) temCorpo_ = true;
    // Totals are reset after they were printed, and before AfterPrint sees them.
    zeraResultados(b);
    if (b->AfterPrint) b->AfterPrint(b);
    if (!fixa && b->PageBreaking == pbAfterPrint) quebraPendente_ = true;
  }

  // A band taller than the room left on an empty page (a long memo) goes on over
  // as many pages as it needs: its items are written in order of their top, and
  // an item that no longer fits starts the next page; an item taller than a
  // whole page is cut at the page's bottom.
  void escreveDividido(TRLBand* b, double h) {
    // The whole band is drawn at height 0 on a scratch page, so item tops are distances from the
    // band's top.
    Pagina rascunho;
    const double hDesenho = b->Height;
    b->Height = h;
    b->Realinha();
    b->Left = 0;
    b->Top = 0;
    b->Desenha(rascunho, esquerda(), 0);
    b->Height = hDesenho;
    esqueceArvore(b);
    // The stable sort keeps items of equal top in drawing order, so a background stays under its
    // text.
    std::stable_sort(rascunho.Itens.begin(), rascunho.Itens.end(),
                     [](const Item& a, const Item& c) { return a.Ret.top() < c.Ret.top(); });
    double base = 0;  // the band's height written on the pages before this one
    double topoPagina = y_;
    for (Item i : rascunho.Itens) {
      const double livre = fundoUtil() - topoPagina;
      // With 700 free from 100 down, an item from 690 to 710 opens a page: base becomes 690 and,
      // if that page also starts at 100, the item lands at 100 and one at 710 lands at 120. The
      // second test leaves alone an item that already starts at the page's top, since another page
      // would give it no more room.
      if (i.Ret.bottom() - base > livre + 0.01 && i.Ret.top() > base + 0.01) {
        novaPagina();
        base = i.Ret.top();
        topoPagina = y_;
      }
      i.Ret.translate(0, topoPagina - base);
      if (i.Ret.bottom() > fundoUtil()) i.Ret.setBottom(std::max(i.Ret.top(), fundoUtil()));
      r_.paginas_.Lista.back().Itens.push_back(i);
    }
    // The next band follows what remained of this one on its last page, never below the usable
    // bottom.
    y_ = std::min(fundoUtil(), topoPagina + (h - base));
  }

  void zeraResultados(TRLContainer* c) {
    for (TRLElement* e : c->Children()) {
      if (auto* res = dynamic_cast<TRLDBResult*>(e); res && res->ResetAfterPrint) res->Zera();
      if (auto* k = dynamic_cast<TRLContainer*>(e)) zeraResultados(k);
    }
  }

  // Bands print in the order they were created, not in the order of the list of types.
  void imprimeDoTipo(TRLContainer& c, std::initializer_list<TRLBandType> tipos) {
    for (TRLElement* e : c.Children())
      if (auto* b = dynamic_cast<TRLBand*>(e); b && std::find(tipos.begin(), tipos.end(), b->BandType) != tipos.end())
        imprimeBanda(b);
  }

  // Prints the records while continua holds. The first visible group of the level takes them all,
  // and its own inner group is handled by the recursion; detail bands therefore belong in the
  // innermost group. For keys A, A, B it prints header, two records, summary, then again for B.
  void imprimeNivel(TRLContainer& nivel, TDataSet* ds, const std::function<bool()>& continua) {
    TRLGroup* g = nullptr;
    for (TRLElement* e : nivel.Children())
      if (auto* k = dynamic_cast<TRLGroup*>(e); k && k->Visible) {
        g = k;
        break;
      }
    while (!ds->Eof() && continua()) {
      if (g) {
        const QString chave = g->Chave();
        imprimeDoTipo(*g, {btHeader, btColumnHeader, btTitle});
        // The inner level also tests the outer condition, so a change of outer key closes the
        // inner group too. When the closing bands print, the dataset already stands on the next
        // group's first record; values of the finished group must come from TRLDBResult.
        imprimeNivel(*g, ds, [&] { return continua() && g->Chave() == chave; });
        imprimeDoTipo(*g, {btSummary, btColumnFooter, btFooter});
      } else {
        imprimeRegistro(nivel, ds);
      }
    }
  }

  // Feeds the results bound to this dataset, wherever they sit in the report.
  void acumula(TDataSet* ds) {
    for (TRLDBResult* res : resultados_)
      if (res->TemDado() && res->DataSetEfetivo() == ds) res->Acumula();
  }

  // The record is added to the totals before its bands print, so a running total includes it. Next
  // comes last, as the bands and sub-details read the current record; it is also what moves the
  // loops of imprimeNivel and imprimeSub forward.
  void imprimeRegistro(TRLContainer& c, TDataSet* ds) {
    if (ds) acumula(ds);
    for (TRLElement* e : c.Children()) {
      if (auto* b = dynamic_cast<TRLBand*>(e); b && b->BandType == btDetail) imprimeBanda(b);
      else if (auto* s = dynamic_cast<TRLSubDetail*>(e)) imprimeSub(s);
    }
    if (ds) ds->Next();
  }

  void imprimeSub(TRLSubDetail* s) {
    if (!s->Visible) return;
    bool imprime = true;
    // Runs before the detail dataset is looked up and rewound, so the handler can still prepare it
    // for the current master record.
    if (s->BeforePrint) s->BeforePrint(s, imprime);
    if (!imprime) return;
    TDataSet* ds = s->DataSource ? s->DataSource->DataSet() : nullptr;
    // Header and closing bands print even when the detail has no records.
    imprimeDoTipo(*s, {btHeader, btColumnHeader, btTitle});
    if (ds && ds->Active()) {
      ds->First();
      while (!ds->Eof()) imprimeRegistro(*s, ds);
    }
    imprimeDoTipo(*s, {btSummary, btColumnFooter, btFooter});
  }

  TRLReport& r_;
  std::vector<TRLDBResult*> resultados_;
  std::vector<TRLBand*> rodapes_;
  // Top of the next body band on the current page.
  double y_ = 0;
  // True once a body band was printed on this page; headers do not count. Without it, page breaks
  // could leave empty pages.
  bool temCorpo_ = false;
  // A pbAfterPrint band was printed, and the next body band opens a page.
  bool quebraPendente_ = false;
};

// Builds the pages anew; false when BeforePrint refuses, which leaves none. An exception from the
// layout is passed on.
bool TRLReport::Prepare() {
  paginas_ = {};
  paginas_.Titulo = Title;
  pagina_ = 0;
  // The time is fixed for the run and put back afterwards, so the next run takes a new one unless
  // a time had been set before.
  const QDateTime fixo = momento_;
  if (!momento_.isValid()) momento_ = AgoraNaLoja();
  bool imprime = true;
  if (BeforePrint) BeforePrint(this, imprime);
  if (!imprime) {
    momento_ = fixo;
    return false;
  }
  try {
    ImpressorRelatorio(*this).executa();
  } catch (...) {
    momento_ = fixo;
    // A failure between measuring and writing leaves prepared texts behind, and a later drawing
    // would print them instead of the current ones.
    preparados().clear();
    throw;
  }
  momento_ = fixo;
  const QString marca = kv::rel::MarcaTotalPaginas();
  const QString total = QString::number(paginas_.Quantidade());
  // The marker may follow a prefix, so it is replaced inside the text: with 7 pages, "2 de " and
  // the marker become "2 de 7".
  for (Pagina& p : paginas_.Lista)
    for (Item& i : p.Itens)
      if (i.Tipo == TipoItem::Texto && i.Texto.contains(marca)) i.Texto.replace(marca, total);
  if (AfterPrint) AfterPrint(this);
  return true;
}
