/*
 * Lays out a coupon that prints values only, with no captions, lines or boxes drawn around them. A
 * table gives each field its place on both parts, and one detail band repeats for each row of
 * Parcelas. The daily interest is not a field: a handler on the band works it out from the current
 * row just before each coupon prints. The company labels are left for the caller to fill.
 */
#include "reports/CarneCF.h"

#include "customers/VidaCarneRegras.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoDataSource.h"
#include "reports/LayoutRelatorio.h"

// The band's handler keeps this object's address and Parcelas, so both must stay alive and in
// place until printing ends. JurosMora is copied into it, so another rate needs a new report.
TCarneConfigurado::TCarneConfigurado(TDataSource* Parcelas, TDataSource* Cliente, double JurosMora) {
  using namespace prgen;
  Relatorio = std::make_unique<TRLReport>(QStringLiteral("CarneConfigurado"));
  TRLReport* r = Relatorio.get();
  r->Title = QStringLiteral("Carnê");
  r->Font = fonte(8);
  papelProprio(r, 215.9, 76.2, {2.6, 0, 0, 0});  // one coupon a sheet
  r->DataSource = Parcelas;
  auto* det = new TRLBand(r, btDetail, QStringLiteral("Cupom"));
  det->Height = 282;
  // Returns the field so that the loop below can add a mask or alignment.
  const auto texto = [det](const QString& nome, TDataSource* fonte, const char* campoNome, double l, double t,
                           double w) {
    auto* f = poe(new TRLDBText(det, nome), l, t, w, 12);
    f->DataSource = fonte;
    f->DataField = QLatin1String(campoNome);
    return f;
  };
  // (left, top, width) on the stub and on the customer's part.
  const struct {
    const char* Nome;
    TDataSource* Fonte;
    const char* Campo;
    double l1, t1, w1, l2, t2, w2;
    const char* Mascara;
  } campos[] = {{"Cliente", Parcelas, "cliente", 24, 37, 323, 370, 37, 323, nullptr},
                {"Endereco", Cliente, "endereco", 24, 65, 313, 370, 65, 313, nullptr},
                {"Bairro", Cliente, "bairro", 24, 77, 327, 370, 77, 327, nullptr},
                {"Cidade", Cliente, "cidade", 24, 89, 139, 370, 89, 191, nullptr},
                {"Cep", Cliente, "cep", 254, 89, 87, 582, 89, 87, nullptr},
                {"Documento", Parcelas, "documento", 14, 119, 121, 354, 119, 117, nullptr},
                {"Vencimento", Parcelas, "datavencimento", 148, 119, 67, 482, 119, 67, "dd/mm/yyyy"},
                {"Valor", Parcelas, "valorprevisto", 254, 119, 67, 594, 119, 67, "#,##0.00"}};
  // Each entry makes two fields, numbered by side: "Cidade" becomes Cidade1 at left 24, width 139,
  // and Cidade2 at left 370, width 191.
  for (const auto& c : campos)
    for (int lado = 1; lado <= 2; ++lado) {
      auto* f = texto(QLatin1String(c.Nome) + QString::number(lado), c.Fonte, c.Campo, lado == 1 ? c.l1 : c.l2,
                      lado == 1 ? c.t1 : c.t2, lado == 1 ? c.w1 : c.w2);
      if (c.Mascara) {
        f->DisplayMask = QLatin1String(c.Mascara);
        // This sits inside the mask test, so taking the mask away from Valor would also lose its
        // right alignment. Vencimento has a mask but keeps the default alignment.
        if (QLatin1String(c.Nome) == QLatin1String("Valor")) f->Alignment = kv::rel::Alinhamento::Direita;
      }
    }
  QrEmpresa1 = poe(new TRLLabel(det, QStringLiteral("QrEmpresa1")), 22, 9, 321, 12);
  QrEmpresa2 = poe(new TRLLabel(det, QStringLiteral("QrEmpresa2")), 368, 9, 321, 12);
  // The interest labels are members because the handler rewrites their captions for every coupon.
  QrJuros = poe(new TRLLabel(det, QStringLiteral("QrJuros")), 100, 149, 53, 12);
  QrJuros1 = poe(new TRLLabel(det, QStringLiteral("QrJuros1")), 436, 149, 53, 12);
  for (TRLLabel* j : {QrJuros, QrJuros1}) j->Alignment = kv::rel::Alinhamento::Direita;
  // Each coupon's daily interest, worked out as its band prints.
  det->BeforePrint = [this, Parcelas, JurosMora](TRLBand*, bool&) {
    // The data set is fetched at print time, when it stands on the row of the coupon about to
    // print.
    TDataSet* d = Parcelas->DataSet();
    const double valor = d->FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
    // A due date with no value arrives as an invalid QDate and is passed on to JurosDiarioCarne as
    // it is.
    const QDate vence = d->FieldByName(QStringLiteral("datavencimento"))->Value().toDate();
    const QString t = TextoJurosCarne(JurosDiarioCarne(valor, JurosMora, vence));
    // Both parts get the same text, so the stub and the customer's part cannot differ.
    QrJuros->Caption = t;
    QrJuros1->Caption = t;
  };
}
