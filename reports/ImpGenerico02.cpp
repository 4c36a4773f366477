/*
 * Builds a list report of groups with their rows and, as each run starts, fits it to what the
 * caller has filled in. The constructor creates the bands and controls once, leaving the optional
 * ones hidden or without data. The caller then sets captions, fields and datasets, and the
 * report's start handler reads them to decide what shows. Everything must therefore be set before
 * the run. The rows hang under the group band through a sub-detail with a dataset of its own,
 * while the group total reads the group's dataset.
 */
#include "reports/ImpGenerico02.h"

#include "platform/KvBanco.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/LayoutRelatorio.h"

using namespace prgen;

namespace {

constexpr double kAlturaMasterImpGen02 = 44;
constexpr double kAlturaDadosImpGen02 = 14;

}  // namespace

TImpGenerico02::TImpGenerico02() : Relatorio(std::make_unique<TRLReport>(QStringLiteral("ImpGenerico02"))) {
  TRLReport* r = Relatorio.get();
  const CabecalhoLista cab = cabecalhoLista(r);
  // Places computed from this width, such as those of F01 and the group total, are fixed here; the
  // start handler does not recompute them.
  const double w = r->LarguraUtil();

  // ---- Page header
  Cabecalho = cab.Banda;
  Imagem = cab.Imagem;
  TituloPrincipal = cab.Principal;
  TituloSecundario = cab.Secundario;
  QrLinha1 = linha(Cabecalho, QStringLiteral("QrLinha1"), 52);
  TituloTerciario = rotulo(Cabecalho, QStringLiteral("TituloTerciario"), QString(), 0, 55, w, 7);
  TituloTerciario->Alignment = kv::rel::Alinhamento::Centro;
  QrLinha2 = linha(Cabecalho, QStringLiteral("QrLinha2"), 70);
  // The right block; its place follows the page's width when the report runs.
  criaBlocoDireito(Cabecalho);

  // ---- Group line: the group's value, then the column headers
  BandaMaster = new TRLBand(r, btDetail, QStringLiteral("BandaMaster"));
  BandaMaster->Height = kAlturaMasterImpGen02;
  BandaMaster->AutoExpand = false;
  LinhaMaster1 = linha(BandaMaster, QStringLiteral("LinhaMaster1"), 1);
  MasterLabel = rotulo(BandaMaster, QStringLiteral("MasterLabel"), QStringLiteral("Grupo"), 4, 4, 60, 9, true);
  MasterLabel->Height = 14;
  MasterDb = campo(BandaMaster, QStringLiteral("MasterDb"), nullptr, QString(), 68, 4, w - 72, 9, true);
  MasterDb->Height = 14;
  LinhaMaster2 = linha(BandaMaster, QStringLiteral("LinhaMaster2"), 20);
  criaCabecalhos(BandaMaster, Colunas, 25, 21, 22);
  // The last rule lies at 43, just inside the 44-high band, and closes the column headers.
  LinhaMaster3 = linha(BandaMaster, QStringLiteral("LinhaMaster3"), kAlturaMasterImpGen02 - 1);

  // ---- The group's rows
  SubDetalhe = new TRLSubDetail(r, QStringLiteral("SubDetalhe"));
  // The parent is SubDetalhe, not the report, so these rows belong to a group instead of forming a
  // second top-level detail.
  BandaDados = new TRLBand(SubDetalhe, btDetail, QStringLiteral("BandaDados"));
  BandaDados->Height = kAlturaDadosImpGen02;
  BandaDados->AutoExpand = false;
  criaDados(BandaDados, Colunas, 1);
  // The value ends 2 short of the right edge: with w at 700 it runs from 620 to 698.
  F01 = campo(BandaDados, QStringLiteral("F01"), nullptr, QString(), w - 80, 1, 78, 7);
  F01->Alignment = kv::rel::Alinhamento::Direita;
  F01->DisplayMask = QStringLiteral("#,##0.00");
  F01->Visible = false;
  // The second line starts at 14, exactly where the row's height ends, so it takes no room in the
  // normal row.
  LbEspecial = rotulo(BandaDados, QStringLiteral("LbEspecial"), QString(), 4, kAlturaDadosImpGen02, 80, 7, true);
  LbEspecial->Visible = false;
  DbEspecial = campo(BandaDados, QStringLiteral("DbEspecial"), nullptr, QString(), 88, kAlturaDadosImpGen02, w - 92, 7);
  DbEspecial->Visible = false;
  LinhaEspecial01 = poe(new TRLDraw(BandaDados, QStringLiteral("LinhaEspecial01"), dkLine), 0, kAlturaDadosImpGen02, w, 0);
  LinhaEspecial02 = poe(new TRLDraw(BandaDados, QStringLiteral("LinhaEspecial02"), dkLine), 0, kAlturaDadosImpGen02, 0, 13);
  LinhaEspecial03 = poe(new TRLDraw(BandaDados, QStringLiteral("LinhaEspecial03"), dkLine), w, kAlturaDadosImpGen02, 0, 13);
  for (TRLDraw* l : {LinhaEspecial01, LinhaEspecial02, LinhaEspecial03}) l->Visible = false;

  // ---- The group's total line
  TotalParcial = new TRLBand(SubDetalhe, btSummary, QStringLiteral("TotalParcial"));
  TotalParcial->Height = 16;
  LbSubTotal1 = rotulo(TotalParcial, QStringLiteral("LbSubTotal1"), QStringLiteral("Total:"), w - 200, 2, 70, 8, true);
  DbSubTotal1 = campo(TotalParcial, QStringLiteral("DbSubTotal1"), nullptr, QString(), w - 128, 2, 126, 8, true);
  DbSubTotal1->Alignment = kv::rel::Alinhamento::Direita;

  // ---- Grand sums
  Totalizador = new TRLBand(r, btSummary, QStringLiteral("Totalizador"));
  Totalizador->Height = 18;
  Totalizador->Visible = false;
  // Captions and sums are appended in step, so number k sits at index k - 1 in both vectors. They
  // all start at left 0, so a caller using several must place them apart.
  for (int k = 1; k <= Somas; ++k) {
    auto* l = rotulo(Totalizador, QStringLiteral("SomaLabel%1").arg(k), QString(), 0, 3, 80, 7, true);
    l->Visible = false;
    somaLabel_.push_back(l);
    auto* s = poe(new TRLDBResult(Totalizador, QStringLiteral("Soma%1").arg(k)), 0, 3, 80, 12);
    s->SetFont(fonte(7, true));
    s->DisplayMask = QStringLiteral("#,##0.00");
    s->Alignment = kv::rel::Alinhamento::Direita;
    s->Visible = false;
    soma_.push_back(s);
  }

  // The handler captures this form, which must stay alive until the report has run.
  r->BeforePrint = [this](TRLReport* s, bool& p) { ImpGenerico02BeforePrint(s, p); };
}

TImpGenerico02::~TImpGenerico02() = default;

void TImpGenerico02::ImpGenerico02BeforePrint(TRLReport* Sender, bool&) {
  // The right block follows the page's width (a landscape page moves it).
  preencheBlocoDireito(Sender->LarguraUtil());

  // The columns in use with their headers and separators, on the rows' dataset.
  poeColunas(SubDetalhe->DataSource, true);
  // Visibility is worked out again on each run, replacing a value set by the caller; a formula or
  // a field is enough to show F01.
  F01->Visible = !F01->DataFormula.isEmpty() || !F01->DataField.isEmpty();
  // A dataset the caller gave F01 is kept; only a missing one falls back to the rows' dataset.
  if (F01->Visible && !F01->DataSource) F01->DataSource = SubDetalhe->DataSource;

  // The group's total is a field of the group's dataset; without one the line stays out.
  DbSubTotal1->DataSource = MasterDb->DataSource;
  TotalParcial->Visible = !DbSubTotal1->DataField.isEmpty();

  for (int k = 1; k <= Somas; ++k) {
    // A sum and its caption are judged separately, so a caption with text is marked visible even
    // when its sum has no data.
    Soma(k)->Visible = Soma(k)->TemDado();
    SomaLabel(k)->Visible = !SomaLabel(k)->Caption.isEmpty();
  }
  // The first sum alone decides for the whole band, so callers fill the sums from number 1
  // upwards.
  Totalizador->Visible = Soma(1)->Visible;
}
