/*
 * Lays out the whole certificate in the constructor, at fixed coordinates on a single detail band:
 * frames, printed captions and empty labels that are kept as members for the caller to fill. Only
 * the equipment type is bound to the query; the other values are plain labels or the reason memo.
 * The query receives its text here but is not opened. Closing the form closes the query and frees
 * the form, and the destructor then withdraws the report from the shared RelatorioAtual pointer.
 */
#include "reports/gui/ImpIntervencao.h"

#include "reports/LayoutRelatorio.h"
#include "reports/gui/PreImpNw.h"

using namespace prgen;
using kv::rel::Alinhamento;

namespace {

// Names are plain ASCII and convert as Latin-1; the captions hold accented letters, so they have
// to be read as UTF-8.
TRLLabel* textoIntervencao(TRLContainer* b, const char* nome, const char* texto, double x, double y, double w,
                           double tamanho = 8, bool negrito = false) {
  return rotulo(b, QString::fromLatin1(nome), QString::fromUtf8(texto), x, y, w, tamanho, negrito);
}

TRLDraw* quadroIntervencao(TRLContainer* b, const QString& nome, double x, double y, double w, double h) {
  auto* d = poe(new TRLDraw(b, nome, dkRectangle), x, y, w, h);
  return d;
}

// A rule is a line shape with a fixed height of 1, so callers give only its start and its width.
TRLDraw* reguaIntervencao(TRLContainer* b, const QString& nome, double x, double y, double w) {
  return poe(new TRLDraw(b, nome, dkLine), x, y, w, 1);
}

}  // namespace

TImpressaoIntervencao::TImpressaoIntervencao() : TForm(nullptr, QStringLiteral("ImpressaoIntervencao")) {
  SetCaption(QStringLiteral("ImpressaoIntervencao"));
  PrIntervencao = std::make_unique<TRLReport>(QStringLiteral("PrIntervencao"));
  PrIntervencao->Font = fonte(10);
  PrIntervencao->Title = QStringLiteral("Atestado de Intervenção Técnica");
  // The whole page is one band, printed once.
  Cabecalho = new TRLBand(PrIntervencao.get(), btDetail, QStringLiteral("Cabecalho"));
  // The lowest frame ends at 783 + 120 = 903, inside this height.
  Cabecalho->Height = 1005;
  TRLBand* b = Cabecalho;
  Imagem = poe(new TRLImage(b, QStringLiteral("Imagem")), 6, 6, 115, 65);
  Imagem->Stretch = Imagem->Center = true;
  EmpresaVenda = textoIntervencao(b, "EmpresaVenda", "", 130, 2, 424, 12, true);
  QrDados = textoIntervencao(b, "QrDados", "", 130, 22, 424);
  QrMensagem = textoIntervencao(b, "QrMensagem", "", 130, 36, 424);
  auto* titulo = textoIntervencao(b, "Titulo", "Atestado de Intervenção Técnica", 130, 52, 424, 12, true);
  // The four lines share the strip from 130 to 554, between the logo and the number caption at
  // 562, and are centred in it.
  for (TRLLabel* l : {EmpresaVenda, QrDados, QrMensagem, titulo}) l->Alignment = Alinhamento::Centro;
  // With a height of 18 the company line ends at 20, above the next line at 22, and the title ends
  // at 70, above the frame at 75.
  titulo->Height = EmpresaVenda->Height = 18;
  textoIntervencao(b, "LbNumero", "N.:", 562, 8, 34, 11, true);
  QrNumero = textoIntervencao(b, "QrNumero", "", 596, 8, 154, 10, true);
  QrNumero->Alignment = Alinhamento::Centro;

  // In this frame and the next, each value starts at or just after the end of its caption (12 + 70
  // = 82, value at 84) and the last value of a row stops at 750, inside the frame's right edge at
  // 756. Widening one item means shifting its neighbours.
  quadroIntervencao(b, QStringLiteral("QuadroUsuario"), 6, 75, 750, 74);
  textoIntervencao(b, "LbUsuario", "Identificação do Estabelecimento Usuário do Equipamento", 12, 78, 738, 8, true);
  textoIntervencao(b, "LbRazaoSocial", "Razão Social:", 12, 95, 70);
  QrRazaoSocial = textoIntervencao(b, "QrRazaoSocial", "", 84, 95, 666);
  textoIntervencao(b, "LbInscricao", "Insc.Est.:", 12, 113, 50);
  QrInscricaoEstadual = textoIntervencao(b, "QrInscricaoEstadual", "", 62, 113, 150);
  textoIntervencao(b, "LbCnpj", "CNPJ:", 216, 113, 34);
  QrCnpj = textoIntervencao(b, "QrCnpj", "", 250, 113, 150);
  textoIntervencao(b, "LbMunicipio", "Municipio:", 404, 113, 56);
  QrMunicipio = textoIntervencao(b, "QrMunicipio", "", 460, 113, 290);
  textoIntervencao(b, "LbEndereco", "Endereco:", 12, 131, 56);
  QrEndereco = textoIntervencao(b, "QrEndereco", "", 68, 131, 682);

  quadroIntervencao(b, QStringLiteral("QuadroEquipamento"), 6, 147, 750, 74);
  textoIntervencao(b, "LbEquipamento", "Identificação do Equipamento", 12, 151, 738, 8, true);
  textoIntervencao(b, "LbTipo", "Tipo do Equipamento:", 12, 169, 100);
  RLDBText1 = campo(b, QStringLiteral("RLDBText1"), &DsIntervencao, QStringLiteral("tipoequipamento"), 112, 169, 80, 8);
  // The flag is read while printing, so the caller may set it after construction. It starts as
  // false, and the type then prints blank whatever row the query stands on.
  RLDBText1->BeforePrint = [this](TRLCustomText*, QString& t, bool&) {
    if (!EquipamentoAchado) t.clear();
  };
  textoIntervencao(b, "LbSerie", "Série:", 196, 169, 34);
  QrPlaca = textoIntervencao(b, "QrPlaca", "", 230, 169, 160);
  textoIntervencao(b, "LbMarca", "Marca:", 394, 169, 36);
  QrMarca = textoIntervencao(b, "QrMarca", "", 430, 169, 140);
  textoIntervencao(b, "LbModelo", "Modelo", 574, 169, 40);
  QrModelo = textoIntervencao(b, "QrModelo", "", 614, 169, 136);
  textoIntervencao(b, "LbEcf", "Número da ECF:", 12, 189, 80);
  QrCor = textoIntervencao(b, "QrCor", "", 92, 189, 100);
  textoIntervencao(b, "LbSoftware", "Versão do Software Básico:", 196, 189, 130);
  QrAno = textoIntervencao(b, "QrAno", "", 326, 189, 140);
  textoIntervencao(b, "LbEprom", "Número da Eprom:", 470, 189, 90);
  QrChassi = textoIntervencao(b, "QrChassi", "", 560, 189, 190);

  // The registered or accumulated values are written by hand in the boxes.
  textoIntervencao(b, "LbValores", "Valor Registrado ou Acumulado", 6, 221, 750, 8, true);
  quadroIntervencao(b, QStringLiteral("QuadroValores"), 6, 236, 750, 396);
  // Eleven rules cut the 396-high frame into twelve rows of 33: the first lies at 269, the last at
  // 599, and the frame closes at 632.
  for (int i = 1; i < 12; ++i) reguaIntervencao(b, QStringLiteral("RegraValores%1").arg(i), 6, 236 + 33 * i, 750);
  // The divider stands at 6 + 750 / 2 = 381, which gives two equal columns.
  poe(new TRLDraw(b, QStringLiteral("DivisaValores"), dkLine), 381, 236, 1, 396);
  quadroIntervencao(b, QStringLiteral("QuadroTecnico"), 6, 639, 750, 66);
  textoIntervencao(b, "LbMotivo", "Motivo da Intervenção", 12, 713, 300, 8, true);
  quadroIntervencao(b, QStringLiteral("QuadroMotivo"), 6, 711, 750, 66);
  // At this height the memo ends at 734 + 43 = 777, level with the bottom of its frame at 711 +
  // 66.
  QrMotivo = poe(new TRLMemo(b, QStringLiteral("QrMotivo")), 16, 734, 729, 43);
  QrMotivo->AutoSize = true;
  quadroIntervencao(b, QStringLiteral("QuadroAssinaturas"), 6, 783, 750, 120);
  // The two signature rules have the same length and height on the page, from 40 to 340 and from
  // 420 to 720.
  reguaIntervencao(b, QStringLiteral("RegraAssinatura1"), 40, 870, 300);
  reguaIntervencao(b, QStringLiteral("RegraAssinatura2"), 420, 870, 300);

  Intervencao.SetName(QStringLiteral("Intervencao"));
  Intervencao.SQL.SetText(QStringLiteral("select * from intervencao"));
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  new TPreImprimeNovo();
}

TImpressaoIntervencao::~TImpressaoIntervencao() {
  // RelatorioAtual does not own the report, which is destroyed with the members right after this
  // body. It is cleared only when it points here, so another form's current report is left alone.
  if (RelatorioAtual == PrIntervencao.get()) RelatorioAtual = nullptr;
}

void TImpressaoIntervencao::FormClose(QObject*, TCloseAction& Action) {
  // The query is closed while the form still exists; caFree then disposes of the form together
  // with its report and query.
  Intervencao.Close();
  Action = caFree;
}
