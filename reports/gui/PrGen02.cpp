/*
 * Builds and runs a two-level listing: the report walks the group dataset, the detail band prints
 * each group's line and headers, and a sub-detail walks that group's rows and closes with partial
 * sums. The constructor creates every column and sum with placeholder captions. A caller then
 * fills in captions, widths and fields, and the before-print handler turns what was filled in into
 * visibility and positions. The agenda listing at the end is one such caller, so its settings must
 * be complete before it runs the report.
 */
#include "reports/gui/PrGen02.h"
#include "common/gui/DireitosDoPrograma.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/gui/MkAgenda.h"
#include "platform/KvBanco.h"
#include "reports/PrGenRegras.h"
#include "reports/gui/PrGenComum.h"
#include "reports/gui/PreImpNw.h"

using namespace prgen;

// Captions that start out equal to the control's own name are markers, not texts to print:
// RelatorioBeforePrint reads an unchanged one as "not set by the caller". Renaming a control here
// without its caption would make the placeholder print.
TGenerico02::TGenerico02() : TGenericoBase(QStringLiteral("Generico02"), false, 79) {
  TRLReport* r = Relatorio.get();
  const double w = largura();
  poe(Imagem, 0, 0, 87, 49);
  TituloSecundario->SetFont(fonte(12, true));
  TituloSecundario->Height = 19;
  TituloSecundario->Top = 24;
  Linha59 = linha(Cabecalho, QStringLiteral("Linha59"), 59);
  TituloTerciario = rotulo(Cabecalho, QStringLiteral("TituloTerciario"), QString(), 0, 62, w);
  TituloTerciario->Alignment = kv::rel::Alinhamento::Centro;

  // The 41 units are the group line's 22 plus the header panel's 19. DetBeforePrint switches
  // between this height and the group line alone, so the three figures must change together.
  Det = new TRLBand(r, btDetail, QStringLiteral("Det"));
  Det->Height = 41;
  Det->AutoExpand = false;
  LInhaX = poe(new TRLDraw(Det, QStringLiteral("LInhaX"), dkRectangle), 0, 0, w, 22);
  LInhaX->Align = faWidth;
  MasterLabel = rotulo(Det, QStringLiteral("MasterLabel"), QStringLiteral("Grupo:"), 4, 4, 60, 9, true);
  MasterDb = poe(new TRLDBMemo(Det, QStringLiteral("MasterDb")), 66, 4, w / 2 - 70, 14);
  MasterDb->SetFont(fonte(9, true));
  MasterDb->AutoSize = false;
  MasterComplementoLabel = rotulo(Det, QStringLiteral("MasterComplementoLabel"),
                                  QStringLiteral("MasterComplementoLabel"), w / 2, 4, 100, 9, true);
  MasterComplementoLabel->Visible = false;
  MasterComplemento = poe(new TRLDBText(Det, QStringLiteral("MasterComplemento")), w / 2 + 100, 4, w / 2 - 104, 14);
  MasterComplemento->SetFont(fonte(9, true));
  MasterComplemento->Visible = false;
  PnColunas = poe(new TRLPanel(Det, QStringLiteral("PnColunas")), 0, 22, w, 19);
  for (int n = 1; n <= 14; ++n) {
    auto* l = rotulo(PnColunas, nome2("Lb", n), nome2("Lb", n), 0, 4, 27, 7);
    l->Alignment = kv::rel::Alinhamento::Centro;
    // Fourteen headers have thirteen separators: Sh(n) stands after column n, so the line before
    // column n is Sh(n - 1).
    if (n < 14) {
      l->Align = faLeft;
      auto* s = poe(new TRLDraw(PnColunas, nome2("Sh", n), dkLine), 0, 0, 4, 19);
      s->Align = faLeft;
      sh_.push_back(s);
    } else {
      l->Left = w - 60;  // column 14's header has a fixed place
    }
    lb_.push_back(l);
  }
  Lbx = rotulo(PnColunas, QStringLiteral("Lbx"), QStringLiteral("Lbx"), 0, 4, 60, 7);
  Lbx->Visible = false;
  Det->BeforePrint = [this](TRLBand* b, bool& p) { DetBeforePrint(b, p); };

  Sub = new TRLSubDetail(r, QStringLiteral("Sub"));
  BandaDados = new TRLBand(Sub, btDetail, QStringLiteral("BandaDados"));
  BandaDados->Height = 26;
  for (int n = 1; n <= 14; ++n) {
    auto* d = poe(new TRLDBText(BandaDados, nome2("Db", n)), 0, 0, 27, n == 1 ? 26 : 12);
    d->SetFont(fonte(7));
    d->Visible = n < 13;
    db_.push_back(d);
    if (n < 14) {
      auto* s = poe(new TRLDraw(BandaDados, nome2("Shd", n), dkLine), 0, 0, 4, 26);
      s->Align = faHeight;
      shd_.push_back(s);
    }
  }
  Mbx = poe(new TRLDBMemo(BandaDados, QStringLiteral("Mbx")), 0, 0, 60, 12);
  Mbx->SetFont(fonte(7));
  Mbx->Visible = false;
  // Starts at 13, just below the 12-high fields, and ends at 25, inside the band's 26.
  MbDetalhada = poe(new TRLDBMemo(BandaDados, QStringLiteral("MbDetalhada")), 0, 13, w, 12);
  MbDetalhada->SetFont(fonte(7));
  MbDetalhada->WordWrap = false;
  MbDetalhada->Visible = false;
  BandaDados->BeforePrint = [this](TRLBand* b, bool& p) { BandaDadosBeforePrint(b, p); };

  TotalizadorParcial = new TRLBand(Sub, btSummary, QStringLiteral("TotalizadorParcial"));
  TotalizadorParcial->Height = 24;
  TotalizadorParcial->PageBreaking = pbAfterPrint;
  TotalizadorParcial->Visible = false;
  TotalizadorParcial->SetFont(fonte(10, true));
  for (int k = 1; k <= 4; ++k) {
    auto* l = rotulo(TotalizadorParcial, QStringLiteral("SomaParcialLabel%1").arg(k),
                     QStringLiteral("SomaParcialLabel%1").arg(k), 0, 5, 100, 10, true);
    l->Visible = false;
    somaParcialLabel_.push_back(l);
  }
  for (int k = 1; k <= 5; ++k) {
    auto* s = poe(new TRLDBResult(TotalizadorParcial, QStringLiteral("SomaParcial%1").arg(k)), 0, 5, 80, 14);
    s->DisplayMask = QStringLiteral("#,##0.00");
    s->Alignment = kv::rel::Alinhamento::Direita;
    s->Visible = false;
    somaParcial_.push_back(s);
  }

  Totalizador = new TRLBand(r, btSummary, QStringLiteral("Totalizador"));
  Totalizador->Height = 26;
  Totalizador->Visible = false;
  Totalizador->SetFont(fonte(10, true));
  for (int k = 1; k <= 3; ++k) {
    auto* l = rotulo(Totalizador, QStringLiteral("SomaLabel%1").arg(k), QStringLiteral("SomaLabel%1").arg(k), 0, 5, 100,
                     10, true);
    l->Visible = false;
    somaLabel_.push_back(l);
    auto* s = poe(new TRLDBResult(Totalizador, QStringLiteral("Soma%1").arg(k)), 0, 5, 80, 14);
    s->DisplayMask = QStringLiteral("#,##0.00");
    s->Alignment = kv::rel::Alinhamento::Direita;
    s->ResetAfterPrint = false;
    s->Visible = false;
    soma_.push_back(s);
  }
  QrRodape = new TRLBand(r, btSummary, QStringLiteral("QrRodape"));
  QrRodape->Visible = false;
  QrMemo1 = poe(new TRLMemo(QrRodape, QStringLiteral("QrMemo1")), 0, 1, w, 13);
  QrMemo1->Align = faWidth;
  r->BeforePrint = [this](TRLReport* s, bool& p) { RelatorioBeforePrint(s, p); };
}

// A column is in use when it has a formula, or a field name other than the control's own name in
// any letter case. Db(3) with the field "db3" and no formula therefore counts as unused.
bool TGenerico02::colunaEmUso(int n) const {
  const TRLDBText* d = Db(n);
  const bool temCampo = !d->DataField.isEmpty() && d->DataField.compare(d->Name, Qt::CaseInsensitive) != 0;
  return temCampo || !d->DataFormula.isEmpty();
}

// Derives the layout from what the caller set. The order matters: column use first, then header
// and separator visibility, then realignment, and only then the copying of header positions to the
// data controls.
void TGenerico02::RelatorioBeforePrint(TRLReport*, bool&) {
  // An emptied caption also differs from the name and so counts as set; label 4 therefore gets an
  // extra test for empty text.
  auto legenda = [](TRLLabel* l) { return l->Caption != l->Name; };
  SomaParcial(1)->Visible = SomaParcial(1)->TemDado();
  for (int k = 2; k <= 5; ++k) SomaParcial(k)->Visible = !SomaParcial(k)->DataField.isEmpty();
  for (int k = 1; k <= 3; ++k) SomaParcialLabel(k)->Visible = legenda(SomaParcialLabel(k));
  SomaParcialLabel(4)->Visible = legenda(SomaParcialLabel(4)) && !SomaParcialLabel(4)->Caption.isEmpty();
  // Sums 4 and 5 don't open the band by themselves; they need one of the first three. A label
  // alone doesn't open it either, whereas in the grand total band the first label is enough.
  TotalizadorParcial->Visible = SomaParcial(1)->Visible || SomaParcial(2)->Visible || SomaParcial(3)->Visible;

  Soma(1)->Visible = Soma(1)->TemDado();
  for (int k = 2; k <= 3; ++k) Soma(k)->Visible = !Soma(k)->DataField.isEmpty();
  for (int k = 1; k <= 3; ++k) SomaLabel(k)->Visible = legenda(SomaLabel(k));
  preencheCabecalho();
  Totalizador->Visible = Soma(1)->Visible || Soma(2)->Visible || Soma(3)->Visible || SomaLabel(1)->Visible;
  listra_ = ConfigLocalAtiva(QStringLiteral("ImprimeAmarelo"));
  alterna_ = false;

  // A caller asks for a right-aligned second group value by setting its Tag to 1.
  if (MasterComplemento->Tag == 1) MasterComplemento->Alignment = kv::rel::Alinhamento::Direita;
  MasterComplementoLabel->Visible = legenda(MasterComplementoLabel);
  MasterComplemento->Visible = !MasterComplemento->DataField.isEmpty();

  const bool mbx = !Mbx->DataField.isEmpty();
  Mbx->Visible = mbx;
  // Fifteen entries let the column numbers 1 to 14 index directly; entry 0 stays unused.
  std::vector<bool> visivel(15);
  for (int n = 1; n <= 14; ++n) {
    visivel[n] = colunaEmUso(n);
    Db(n)->Visible = visivel[n];
    // Columns in use take their source from column 1, replacing any source set on them, so a
    // caller needs to set only Db(1). Column 6 keeps its own while the memo takes its place.
    if (visivel[n] && !(n == 6 && mbx)) Db(n)->DataSource = Db(1)->DataSource;
  }
  if (mbx) Mbx->DataSource = Db(1)->DataSource;
  if (!MbDetalhada->DataField.isEmpty()) {
    MbDetalhada->Visible = true;
    MbDetalhada->DataSource = Db(1)->DataSource;
  } else if (!mbx) {
    BandaDados->Height = 18;
  }
  // Separators: the one between columns 1 and 2 always; the one before column n
  // when n is in use (column 6 also with the multi-line alternative).
  Sh(1)->Visible = Shd(1)->Visible = true;
  // With only columns 1 to 4 in use, separators 2 and 3 show and 4 to 13 are hidden; separator 1
  // is set above.
  for (int n = 3; n <= 14; ++n) {
    const bool v = visivel[n] || (n == 6 && mbx);
    Shd(n - 1)->Visible = v;
    Sh(n - 1)->Visible = v;
  }
  for (int n = 1; n <= 14; ++n) Lb(n)->Visible = visivel[n] || (n == 6 && mbx);
  // Must follow the visibility settings and precede the copying below, which reads the headers'
  // resulting places.
  PnColunas->Realinha();
  for (int n = 1; n <= 14; ++n) {
    Db(n)->Width = Lb(n)->Width;
    Db(n)->Left = Lb(n)->Left;
  }
  for (int n = 1; n <= 13; ++n) Shd(n)->Left = Sh(n)->Left;
  if (mbx) {
    Mbx->Width = Lb(6)->Width;
    Mbx->Left = Lb(6)->Left;
    Lbx->Visible = true;
    Lbx->Left = Mbx->Left;
  }
  if (MbDetalhada->Visible) {
    MbDetalhada->Left = 0;
    // The detail text reaches the right edge of column 5's header: a Left of 200 and a Width of 50
    // give 250.
    MbDetalhada->Width = Lb(5)->Left + Lb(5)->Width;
  }
}

// Runs for each group, so both outcomes set every height again; otherwise an empty group's sizes
// would carry over to the next. A missing source, a closed dataset and an empty one all count as
// having no rows.
void TGenerico02::DetBeforePrint(TRLBand*, bool&) {
  TDataSet* linhas = Sub->DataSource ? Sub->DataSource->DataSet() : nullptr;
  const bool temLinhas = linhas && linhas->Active() && !linhas->IsEmpty();
  // A group without rows prints only its group line.
  PnColunas->Visible = temLinhas;
  // Without rows the band shrinks to 21, one less than the group line's 22.
  Det->Height = temLinhas ? 41 : LInhaX->Height - 1;
  TotalizadorParcial->Height = temLinhas ? 24 : 0;
}

// With striping off the colours stay untouched. With it on, fields, memo and band share one
// colour, so the row reads as a single stripe.
void TGenerico02::BandaDadosBeforePrint(TRLBand* Sender, bool&) {
  if (!listra_) return;
  const TColor cor = CorDaListra(alterna_);
  for (TRLDBText* d : db_) d->Color = cor;
  Mbx->Color = cor;
  Sender->Color = cor;
}

void ImprimeListagemAgenda(const ListagemAgenda& l) {
  auto* g = new TGenerico02();
  g->PrGenerico02()->Font.Tamanho = 8;
  if (Variaveis) g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  g->TituloPrincipal->Caption = l.TituloPrincipal;
  g->TituloSecundario->Caption = l.TituloSecundario;
  g->TituloTerciario->Caption = l.TituloTerciario;
  // The totals dataset drives the groups, one line per record, while the visits feed the rows
  // beneath.
  g->PrGenerico02()->DataSource = l.Totais;
  g->MasterLabel->Caption = QStringLiteral("Vendedor");
  g->MasterDb->DataSource = l.Totais;
  g->MasterDb->DataField = QStringLiteral("Vendedor");
  g->Sub->DataSource = l.Visitas;
  g->Db(1)->DataSource = l.Visitas;
  for (int i = 0; i < l.Colunas.size() && i < 12; ++i) {
    const ColunaListagemAgenda& c = l.Colunas[i];
    // The growing memo stands in the sixth column's place.
    const int n = c.Memo ? 6 : i + 1;
    g->Lb(n)->Caption = c.Titulo;
    g->Lb(n)->Width = c.Largura;
    // The memo's field goes to Mbx and not to Db(6); a filled Mbx field is what keeps header 6
    // visible when Db(6) has none.
    if (c.Memo) {
      g->Mbx->DataField = c.Campo;
      g->Mbx->AutoSize = true;
      g->Mbx->WordWrap = true;
    } else {
      g->Db(n)->DataField = c.Campo;
    }
    if (c.Centro) g->Lb(n)->Alignment = g->Db(n)->Alignment = kv::rel::Alinhamento::Centro;
  }
  g->Db(1)->DisplayMask = QStringLiteral("dd/mm/yy hh:nn");
  // Overrides the constructor's break after the partial sums, so sellers follow one another on the
  // page.
  g->TotalizadorParcial->PageBreaking = pbNone;
  FocoAposRelatorio = l.Foco;
  kv::guarded([&] {
    ExecutaRelatorioFortes(g, g->PrGenerico02(), {}, {}, {}, {}, QStringLiteral("S"), true, QStringLiteral("V"), 1);
  });
}
