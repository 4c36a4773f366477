/*
 * Builds the whole report layout in the constructor; printing is left to the caller through
 * Relatorio. A single detail band is repeated for each row of Parcelas, and one loop draws the
 * same set of captions, fields and boxes twice, at two horizontal offsets. The company labels
 * start empty and are exposed for the caller to fill.
 */
#include "reports/Carne.h"

#include "reports/LayoutRelatorio.h"

TCarneImpressao::TCarneImpressao(TDataSource* Parcelas, TDataSource* Cliente) {
  using namespace prgen;
  Relatorio = std::make_unique<TRLReport>(QStringLiteral("CarneImpressao"));
  TRLReport* r = Relatorio.get();
  r->Title = QStringLiteral("Carnê");
  r->Font = fonte(8);
  papelProprio(r, 215.9, 279.4, {2.6, 5.3, 0, 0});  // Letter
  r->DataSource = Parcelas;
  auto* det = new TRLBand(r, btDetail, QStringLiteral("Cupom"));
  // Three units taller than the frame, which leaves a gap between one coupon and the next.
  det->Height = 253;
  poe(new TRLDraw(det, QStringLiteral("Moldura"), dkRectangle), 0, 0, 806, 250);
  poe(new TRLDraw(det, QStringLiteral("Divisa"), dkLine), 390, 0, 1, 250);
  for (int lado = 0; lado < 2; ++lado) {
    // The right side starts 8 units past the dividing line at 390. The suffix n, 1 or 2, keeps the
    // component names of the two sides apart.
    const double x = lado == 0 ? 6 : 398;
    const QString n = QString::number(lado + 1);
    rotulo(det, QStringLiteral("LbEmpresa") + n, QStringLiteral("Empresa"), x, 4, 60, 7);
    TRLLabel* empresa = rotulo(det, QStringLiteral("QrEmpresa") + n, QString(), x + 62, 4, 310, 9, true);
    (lado == 0 ? QrEmpresa1 : QrEmpresa2) = empresa;
    const struct {
      const char *Rotulo, *Campo;
      TDataSource* Fonte;
      double dx, y, w;
      const char* Mascara;
    } linhas[] = {{"Cliente:", "cliente", Parcelas, 0, 28, 310, nullptr},
                  {"Endereco:", "endereco", Cliente, 0, 46, 310, nullptr},
                  {"Bairro:", "bairro", Cliente, 0, 64, 310, nullptr},
                  {"Cidade:", "cidade", Cliente, 0, 82, 160, nullptr},
                  {"Cep:", "cep", Cliente, 230, 82, 80, nullptr},
                  {"Doc:", "documento", Parcelas, 0, 112, 110, nullptr},
                  {"Vencimento:", "datavencimento", Parcelas, 122, 112, 140, "dd/mm/yyyy"},
                  {"R$:", "valorprevisto", Parcelas, 268, 112, 110, "#,##0.00"}};
    int k = 0;
    for (const auto& l : linhas) {
      ++k;
      const double lx = x + l.dx;
      // Estimates the caption's width from its length, so the field starts right after it:
      // "Cliente:" has 8 characters, giving 8 * 5.5 + 4 = 48.
      const double larguraRotulo = QString::fromUtf8(l.Rotulo).size() * 5.5 + 4;
      rotulo(det, QStringLiteral("Lb%1_%2").arg(n).arg(k), QString::fromUtf8(l.Rotulo), lx, l.y, larguraRotulo, 7, true);
      // Wide fields at the left edge gain 60 units: the customer's name gets 310 - 48 + 60 = 322.
      // Cidade, at 160, does not, and ends before Cep, which starts at 230.
      auto* f = campo(det, QStringLiteral("Db%1_%2").arg(n).arg(k), l.Fonte, QLatin1String(l.Campo),
                      lx + larguraRotulo, l.y, l.w - larguraRotulo + (l.dx == 0 && l.w > 200 ? 60 : 0), 8);
      if (l.Mascara) f->DisplayMask = QLatin1String(l.Mascara);
    }
    // Starting at x - 6 takes the rules back to the edge of each side: 0 on the left, 392 on the
    // right.
    for (double y : {24.0, 104.0, 134.0, 186.0})
      poe(new TRLDraw(det, QStringLiteral("Traco%1_%2").arg(n).arg(int(y)), dkLine), x - 6, y, 390, 1);
    rotulo(det, QStringLiteral("LbAtraso") + n, QStringLiteral("Dias Atraso:"), x, 140, 120, 7, true);
    // No field is bound to this box or to the corrected value's, so both print empty.
    poe(new TRLDraw(det, QStringLiteral("CxAtraso") + n, dkRectangle), x, 152, 150, 28);
    rotulo(det, QStringLiteral("LbCorrigido") + n, QStringLiteral("Valor Corrigido:"), x + 190, 140, 120, 7, true);
    poe(new TRLDraw(det, QStringLiteral("CxCorrigido") + n, dkRectangle), x + 190, 152, 180, 28);
    rotulo(det, QStringLiteral("LbAutentica") + n, QStringLiteral("Autenticação Mecânica"), x, 192, 200, 7);
  }
}
