/*
 * Splits the amount in words into cheque lines, lays one cheque out as a report and opens its
 * preview. The constructor takes words already split, as LinhasExtensoCheque does, and turns the
 * contents into labels at the positions the layout holds. Measuring and printing share one font
 * and one width, so a line that fits when split also fits its label.
 */
#include "finance/gui/ChequeImpressao.h"

#include "common/UntFuncoesImpressao.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/LayoutRelatorio.h"

namespace {
// Used both to measure the words and to print them. A different font in either place would break
// lines at the wrong width.
kv::rel::Fonte fonteExtensoCheque() { return prgen::fonte(9, true, QStringLiteral("Arial")); }
}  // namespace

QStringList LinhasExtensoCheque(const QString& Extenso) {
  const kv::rel::Fonte f = fonteExtensoCheque();
  return QuebraExtensoCheque(Extenso, LarguraExtensoCheque, [&f](const QString& t) { return kv::rel::LarguraTexto(f, t); });
}

TChequeImpressao::TChequeImpressao(const ConteudoCheque& Conteudo, const LayoutCheque& Layout)
    : relatorio_(std::make_unique<TRLReport>(QStringLiteral("ChequeImpressao"))) {
  using namespace prgen;
  TRLReport* r = relatorio_.get();
  r->Title = QStringLiteral("Cheque");
  r->PageSetup.PaperSize = fpCustom;
  r->PageSetup.PaperWidth = 215.9;
  r->PageSetup.PaperHeight = 101.73;
  r->Margins = {0, 0, 8, 0};
  auto* b = new TRLBand(r, btTitle, QStringLiteral("QRBand1"));
  b->Height = 360;
  // The band keeps its 360 units, 95.25 mm at 96 units an inch. With the one-unit footer it stays
  // within the 101.73 mm page.
  b->AutoExpand = false;
  auto* rodape = new TRLBand(r, btFooter, QStringLiteral("Rodape"));
  rodape->Height = 1;
  // The band the "VNF" run centres on the printer's paper: the cheque's width.
  rodape->Width = (215.9 - 8) * kv::rel::UnidadesPorMm;
  // The words get the full wrapping width. Other texts get their measured width plus 4, with a
  // minimum of 20: a text measuring 10 gets 20, one measuring 50 gets 54.
  auto poeItem = [&](const char* nome, const QString& texto, ItemCheque item, bool extenso) {
    const PosicaoItem& p = Layout[item];
    auto* l = poe(new TRLLabel(b, QLatin1String(nome), texto), p.Left, p.Top,
                  extenso ? LarguraExtensoCheque : std::max(20.0, kv::rel::LarguraTexto(fonte(10, true, QStringLiteral("MS Serif")), texto) + 4),
                  extenso ? 15 : 17);
    l->SetFont(extenso ? fonteExtensoCheque() : fonte(10, true, QStringLiteral("MS Serif")));
    return l;
  };
  Valor = poeItem("Valor", Conteudo.Valor, ItemCheque::Valor, false);
  Nominal = poeItem("Nominal", Conteudo.Nominal, ItemCheque::Nominal, false);
  Cidade = poeItem("Cidade", Conteudo.Cidade, ItemCheque::Cidade, false);
  Dia = poeItem("Dia", Conteudo.Dia, ItemCheque::Dia, false);
  Mes = poeItem("Mes", Conteudo.Mes, ItemCheque::Mes, false);
  Ano = poeItem("Ano", Conteudo.Ano, ItemCheque::Ano, false);
  // Only the first two lines of the words print.
  ValorExtenso1 = poeItem("ValorExtenso1", Conteudo.Extenso.value(0), ItemCheque::Extenso1, true);
  // value() gives an empty string past the end of the list, so an amount of a single line leaves
  // this label blank.
  ValorExtenso2 = poeItem("ValorExtenso2", Conteudo.Extenso.value(1), ItemCheque::Extenso2, true);
}

void MostraChequeImpressao(QObject* Formulario, const ConteudoCheque& Conteudo, const LayoutCheque& Layout) {
  // The local object owns the report and destroys it on return, so the report pointer must not be
  // used after this call.
  TChequeImpressao f(Conteudo, Layout);
  ImprimeVisualizaRelatorio(Formulario, f.Relatorio(), nullptr, nullptr, nullptr, QStringLiteral("VNF"));
}
