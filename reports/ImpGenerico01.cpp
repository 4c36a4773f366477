#include "reports/ImpGenerico01.h"

#include "common/SessaoPrograma.h"
#include "platform/KvBanco.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/LayoutRelatorio.h"
#include "reports/PrGenRegras.h"

using namespace prgen;

namespace {

constexpr double kAlturaCabecalhoImpGen01 = 90;
constexpr double kAlturaDadosImpGen01 = 14;
// The row striping's turn, kept from one run to the next as the listing always did.
bool listraImpGenerico01 = false;

}  // namespace

TImpGenerico01::TImpGenerico01(const SessaoPrograma& Sessao)
    : Relatorio(std::make_unique<TRLReport>(QStringLiteral("ImpGenerico01"))),
      listrado_(Sessao.OpcaoLocalAtiva(QStringLiteral("ImprimeAmarelo"))) {
  TRLReport* r = Relatorio.get();
  const CabecalhoLista cab = cabecalhoLista(r);
  const double w = r->LarguraUtil();

  // ---- Page header: titles, filter line, right block, column headers
  Cabecalho = cab.Banda;
  Cabecalho->Height = kAlturaCabecalhoImpGen01;
  Imagem = cab.Imagem;
  TituloPrincipal = cab.Principal;
  TituloSecundario = cab.Secundario;
  QrLinha1 = linha(Cabecalho, QStringLiteral("QrLinha1"), 52);
  TituloTerciario = rotulo(Cabecalho, QStringLiteral("TituloTerciario"), QString(), 0, 55, w, 7);
  TituloTerciario->Alignment = kv::rel::Alinhamento::Centro;
  QrLinha2 = linha(Cabecalho, QStringLiteral("QrLinha2"), 70);
  criaBlocoDireito(Cabecalho);
  criaCabecalhos(Cabecalho, Colunas, 73, 71, 17);
  QrLinha3 = linha(Cabecalho, QStringLiteral("QrLinha3"), kAlturaCabecalhoImpGen01 - 1);

  // ---- One row per record
  BandaDados = new TRLBand(r, btDetail, QStringLiteral("BandaDados"));
  BandaDados->Height = kAlturaDadosImpGen01;
  BandaDados->AutoExpand = false;
  criaDados(BandaDados, Colunas, 1);
  F01 = campo(BandaDados, QStringLiteral("F01"), nullptr, QString(), w - 80, 1, 78, 7);
  F01->Alignment = kv::rel::Alinhamento::Direita;
  F01->DisplayMask = QStringLiteral("#,##0.00");
  F01->Visible = false;

  // ---- Grand sums, then the closing memo
  Totalizador = new TRLBand(r, btSummary, QStringLiteral("Totalizador"));
  Totalizador->Height = 18;
  Totalizador->Visible = false;
  for (int k = 1; k <= Somas; ++k) {
    if (k <= Legendas) {
      auto* l = rotulo(Totalizador, QStringLiteral("SomaLabel%1").arg(k), QStringLiteral("Total....:"), 0, 3, 80, 8,
                       true);
      l->Visible = false;
      somaLabel_.push_back(l);
    }
    auto* s = poe(new TRLDBResult(Totalizador, QStringLiteral("Soma%1").arg(k)), 0, 3, 80, 12);
    s->SetFont(fonte(8, true));
    s->DisplayMask = QStringLiteral("#,##0.00");
    s->Alignment = kv::rel::Alinhamento::Direita;
    s->Visible = false;
    soma_.push_back(s);
  }
  Rodape = new TRLBand(r, btSummary, QStringLiteral("Rodape"));
  Rodape->Height = 40;
  Rodape->Visible = false;
  Observacao = poe(new TRLMemo(Rodape, QStringLiteral("Observacao")), 0, 2, w, 36);
  Observacao->SetFont(fonte(9));

  r->BeforePrint = [this](TRLReport* s, bool& p) { ImpGenerico01BeforePrint(s, p); };
}

TImpGenerico01::~TImpGenerico01() = default;

void TImpGenerico01::ImpGenerico01BeforePrint(TRLReport* Sender, bool&) {
  // The right block and the rules follow the page's width (a landscape page moves them).
  const double w = Sender->LarguraUtil();
  preencheBlocoDireito(w);
  // The rules and the closing memo stop 15 short of the band's right edge.
  for (TRLDraw* l : {QrLinha1, QrLinha2, QrLinha3}) {
    l->Align = faNone;
    l->Width = w - 15;
  }
  Observacao->Width = w - 15;
  // The rows alternate light yellow and white only with the workstation's option.
  if (listrado_) BandaDados->BeforePrint = [this](TRLBand* s, bool& p) { BandaDadosBeforePrint(s, p); };
  else BandaDados->BeforePrint = nullptr;

  // The columns in use with their headers and separators, on the report's dataset.
  poeColunas(Sender->DataSource, true);
  F01->Visible = F01->TemDado();
  if (F01->Visible && !F01->DataSource) F01->DataSource = Sender->DataSource;

  for (int k = 1; k <= Somas; ++k) Soma(k)->Visible = Soma(k)->TemDado();
  for (int k = 1; k <= 3; ++k) SomaLabel(k)->Visible = !SomaLabel(k)->Caption.isEmpty();
  Totalizador->Visible = Soma(1)->Visible;
}

void TImpGenerico01::BandaDadosBeforePrint(TRLBand* Sender, bool&) {
  const TColor cor = CorDaListra(listraImpGenerico01);
  for (int n = 1; n <= Colunas; ++n) Db(n)->Color = cor;
  F01->Color = cor;
  Sender->Color = cor;
}
