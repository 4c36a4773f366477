/*
 * Lays out a grouped list: a detail band for each group, a sub-detail for its rows and a summary
 * for one sum. The constructor creates the elements, many with no position or dataset yet, and the
 * caller then fills in fields, captions and places. MovimentoProdutoBeforePrint runs as the report
 * starts and settles visibility, datasets and alignment from what the caller left.
 */
#include "reports/ImpGenerico04.h"

#include "platform/KvBanco.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/LayoutRelatorio.h"

using namespace prgen;

namespace {

// Must hold the column headers and their separators, which end at 21 + 18 = 39, where the closing
// line is drawn.
constexpr double kAlturaGrupoImpGen04 = 40;
constexpr double kAlturaDadosImpGen04 = 12;

}  // namespace

TImpGenerico04::TImpGenerico04() : Relatorio(std::make_unique<TRLReport>(QStringLiteral("ImpGenerico04"))) {
  TRLReport* r = Relatorio.get();
  const CabecalhoLista cab = cabecalhoLista(r);
  const double w = r->LarguraUtil();

  // ---- Page header
  Cabecalho = cab.Banda;
  Cabecalho->Height = 70;
  Imagem = cab.Imagem;
  Imagem->Width = 52;
  Imagem->Height = 48;
  TituloPrincipal = cab.Principal;
  TituloSecundario = cab.Secundario;
  TituloTerciario = rotulo(Cabecalho, QStringLiteral("TituloTerciario"), QString(), 0, 52, w, 7);
  TituloTerciario->Alignment = kv::rel::Alinhamento::Centro;
  criaBlocoDireito(Cabecalho);

  // ---- Group line: up to three caption and value pairs, then the column headers
  QrCabecalho = new TRLBand(r, btDetail, QStringLiteral("QrCabecalho"));
  QrCabecalho->Height = kAlturaGrupoImpGen04;
  QrCabecalho->AutoExpand = false;
  linha(QrCabecalho, QStringLiteral("LinhaGrupo1"), 1);
  for (int k = 1; k <= Pares; ++k) {
    // Each pair gets an equal share of the width. With w at 720 the share is 240: pair 2 has its
    // caption at 244 and its value from 308 to 476, 8 units before pair 3 at 484.
    const double x = 4 + (k - 1) * (w / Pares);
    auto* l = rotulo(QrCabecalho, nome2("MLb", k), QString(), x, 4, 60, 9, true);
    l->Height = 14;
    auto* d = campo(QrCabecalho, nome2("MDb", k), nullptr, QString(), x + 64, 4, w / Pares - 72, 9, true);
    d->Height = 14;
    l->Visible = d->Visible = k == 1;
    mlb_.push_back(l);
    mdb_.push_back(d);
  }
  linha(QrCabecalho, QStringLiteral("LinhaGrupo2"), 20);
  criaCabecalhos(QrCabecalho, Colunas, 24, 21, 18);
  linha(QrCabecalho, QStringLiteral("LinhaGrupo3"), kAlturaGrupoImpGen04 - 1);

  // ---- The group's rows
  SubDetalhe = new TRLSubDetail(r, QStringLiteral("SubDetalhe"));
  BandaDados = new TRLBand(SubDetalhe, btDetail, QStringLiteral("BandaDados"));
  // Set before criaDados, which copies the band's height into the separators.
  BandaDados->Height = kAlturaDadosImpGen04;
  BandaDados->AutoExpand = false;
  // The column count must match the one given to criaCabecalhos, because poeColunas pairs each
  // data text with the header of the same number.
  criaDados(BandaDados, Colunas, 0);

  // ---- The grand sum
  Totalizador = new TRLBand(r, btSummary, QStringLiteral("Totalizador"));
  Totalizador->Height = 18;
  Totalizador->Visible = false;
  SomaLabel1 = rotulo(Totalizador, QStringLiteral("SomaLabel1"), QString(), 0, 3, 80, 8, true);
  SomaLabel1->Visible = false;
  Soma1 = poe(new TRLDBResult(Totalizador, QStringLiteral("Soma1")), 0, 3, 80, 12);
  Soma1->SetFont(fonte(8, true));
  Soma1->DisplayMask = QStringLiteral("#,##0.00");
  Soma1->Alignment = kv::rel::Alinhamento::Direita;
  Soma1->Visible = false;

  r->BeforePrint = [this](TRLReport* s, bool& p) { MovimentoProdutoBeforePrint(s, p); };
}

TImpGenerico04::~TImpGenerico04() = default;

void TImpGenerico04::MovimentoProdutoBeforePrint(TRLReport* Sender, bool&) {
  preencheBlocoDireito(Sender->LarguraUtil());
  // Overrides any height the caller gave the image.
  Imagem->Height = 48;
  // The group pairs: the first always, the others with a field; all on the groups.
  for (int k = 1; k <= Pares; ++k) {
    MDb(k)->Visible = k == 1 || !MDb(k)->DataField.isEmpty();
    MLb(k)->Visible = MDb(k)->Visible;
    // A shown pair always reads the report's own dataset, replacing a source the caller may have
    // set.
    if (MDb(k)->Visible) MDb(k)->DataSource = Sender->DataSource;
  }
  // The columns in use with their headers and separators, on the rows' dataset.
  poeColunas(SubDetalhe->DataSource, false);
  Soma1->Visible = Soma1->TemDado();
  SomaLabel1->Visible = !SomaLabel1->Caption.isEmpty();
  // The band follows the result alone: a caption without a sum does not print, and a visibility
  // set by the caller is overwritten.
  Totalizador->Visible = Soma1->Visible;
}
