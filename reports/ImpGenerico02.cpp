#include "reports/ImpGenerico02.h"

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBanco.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/LayoutRelatorio.h"

using namespace prgen;

namespace {

// A column is in use when its data text names a field other than its own name.
bool colunaImpGenerico02EmUso(const TRLDBText* d) {
  return !d->DataField.isEmpty() && d->DataField.compare(d->Name, Qt::CaseInsensitive) != 0;
}

constexpr double kAlturaMasterImpGen02 = 44;
constexpr double kAlturaDadosImpGen02 = 14;

}  // namespace

TImpGenerico02::TImpGenerico02() : Relatorio(std::make_unique<TRLReport>(QStringLiteral("ImpGenerico02"))) {
  TRLReport* r = Relatorio.get();
  const CabecalhoLista cab = cabecalhoLista(r);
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
  QrPagina = rotulo(Cabecalho, QStringLiteral("QrPagina"), QStringLiteral("Página:"), 0, 0, 40);
  Pagina = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("Pagina"), itPageNumber), 0, 0, 50, 12);
  Pagina->SetFont(fonte(7));
  QrData = rotulo(Cabecalho, QStringLiteral("QrData"), QStringLiteral("Data:"), 0, 12, 40);
  Data = rotulo(Cabecalho, QStringLiteral("Data"), QString(), 0, 12, 57);
  QrHora = rotulo(Cabecalho, QStringLiteral("QrHora"), QStringLiteral("Hora:"), 0, 24, 40);
  Hora = rotulo(Cabecalho, QStringLiteral("Hora"), QString(), 0, 24, 57);
  Versao = rotulo(Cabecalho, QStringLiteral("Versao"), QStringLiteral("Versão:"), 0, 36, 40);
  QrVersao = rotulo(Cabecalho, QStringLiteral("QrVersao"), QString(), 0, 36, 57);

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
  for (int n = 1; n <= Colunas; ++n) {
    auto* l = rotulo(BandaMaster, nome2("Lb", n), QString(), 0, 25, 50, 8);
    l->Alignment = kv::rel::Alinhamento::Centro;
    l->Visible = false;
    lb_.push_back(l);
    if (n < Colunas) {
      auto* s = poe(new TRLDraw(BandaMaster, nome2("Sh", n), dkLine), 0, 21, 0, 22);
      s->Visible = false;
      sh_.push_back(s);
    }
  }
  LinhaMaster3 = linha(BandaMaster, QStringLiteral("LinhaMaster3"), kAlturaMasterImpGen02 - 1);

  // ---- The group's rows
  SubDetalhe = new TRLSubDetail(r, QStringLiteral("SubDetalhe"));
  BandaDados = new TRLBand(SubDetalhe, btDetail, QStringLiteral("BandaDados"));
  BandaDados->Height = kAlturaDadosImpGen02;
  BandaDados->AutoExpand = false;
  for (int n = 1; n <= Colunas; ++n) {
    auto* d = campo(BandaDados, nome2("Db", n), nullptr, nome2("Db", n), 0, 1, 50, 7);
    d->Visible = false;
    db_.push_back(d);
    if (n < Colunas) {
      auto* s = poe(new TRLDraw(BandaDados, nome2("Shd", n), dkLine), 0, 0, 0, kAlturaDadosImpGen02);
      s->Align = faHeight;
      s->Visible = false;
      shd_.push_back(s);
    }
  }
  F01 = campo(BandaDados, QStringLiteral("F01"), nullptr, QString(), w - 80, 1, 78, 7);
  F01->Alignment = kv::rel::Alinhamento::Direita;
  F01->DisplayMask = QStringLiteral("#,##0.00");
  F01->Visible = false;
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

  r->BeforePrint = [this](TRLReport* s, bool& p) { ImpGenerico02BeforePrint(s, p); };
}

TImpGenerico02::~TImpGenerico02() = default;

void TImpGenerico02::ImpGenerico02BeforePrint(TRLReport* Sender, bool&) {
  // The right block follows the page's width (a landscape page moves it).
  const double w = Sender->LarguraUtil();
  for (TRLLabel* l : {QrPagina, QrData, QrHora, Versao}) l->Left = w - 99;
  Pagina->Left = w - 57;
  for (TRLLabel* l : {Data, Hora, QrVersao}) l->Left = w - 57;
  const MomentoServidor agora = AgoraServidor();
  Data->Caption = agora.DataTexto;
  Hora->Caption = agora.HoraTexto;
  QrVersao->Caption = VersaoPrograma;

  // Columns: a data text with a field of its own prints, with its header; it
  // takes the header's place and the rows' dataset (column 3 keeps its own).
  for (int n = 1; n <= Colunas; ++n) {
    TRLDBText* d = Db(n);
    TRLLabel* l = Lb(n);
    d->Visible = colunaImpGenerico02EmUso(d);
    l->Visible = d->Visible;
    d->Left = l->Left;
    d->Width = l->Width;
    if (n != 3 || !d->DataSource) d->DataSource = SubDetalhe->DataSource;
  }
  // Separators: before column 2 always; before column n (3 to 12) when it prints.
  for (int n = 2; n <= Colunas; ++n) {
    TRLDraw* s = Sh(n - 1);
    s->Left = Lb(n)->Left - 5;
    s->Visible = n == 2 || Lb(n)->Visible;
    Shd(n - 1)->Left = s->Left;
    Shd(n - 1)->Visible = s->Visible;
  }
  F01->Visible = !F01->DataFormula.isEmpty() || !F01->DataField.isEmpty();
  if (F01->Visible && !F01->DataSource) F01->DataSource = SubDetalhe->DataSource;

  // The group's total is a field of the group's dataset; without one the line stays out.
  DbSubTotal1->DataSource = MasterDb->DataSource;
  TotalParcial->Visible = !DbSubTotal1->DataField.isEmpty();

  for (int k = 1; k <= Somas; ++k) {
    Soma(k)->Visible = Soma(k)->TemDado();
    SomaLabel(k)->Visible = !SomaLabel(k)->Caption.isEmpty();
  }
  Totalizador->Visible = Soma(1)->Visible;
}
