/*
 * Builds a landscape expense table and registers the function that builds it under a template file
 * name. One table of columns drives the headings, the row values and the sums, so an entry added
 * there appears in all three and narrows the other columns. The title, company name and dataset
 * come from the context passed in at each run.
 */
#include "reports/ModeloDespesaFuncionario.h"

#include "db/UntFuncoesSql.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

using namespace prgen;
using kv::rel::Alinhamento;

namespace {

// campo is both the dataset field and the base of the element names, with "Tit" or "Soma" added
// for the heading and the sum. It is read as Latin-1 while titulo is read as UTF-8, so accents
// belong only in titulo.
struct ColunaDespesa {
  const char* campo;
  const char* titulo;
};
// The amounts in the order the queries give them, then the total.
constexpr ColunaDespesa Colunas[] = {
    {"Salario", "Salário"},         {"fgts", "FGTS"},
    {"inss", "INSS"},               {"alimentacao", "Alimentação"},
    {"decimoterceiro", "13º Sal."}, {"bonificacao", "Bonificação"},
    {"transporte", "Transporte"},   {"saude", "Médico"},
    {"bonustecnico", "Bônus Téc."}, {"dentista", "Dentista"},
    {"ferias", "Férias"},           {"anuenio", "Anuênio"},
    {"total", "Total"}};

// Each call builds a new report and hands its ownership to the caller.
std::unique_ptr<TRLReport> despesas(const ContextoModelo& c) {
  auto r = std::make_unique<TRLReport>(QStringLiteral("DespesaFuncionario"));
  // Paper, orientation and margins come before LarguraUtil, because the column widths below derive
  // from it.
  r->PageSetup.PaperSize = fpA4;
  r->PageSetup.Orientation = poLandscape;
  r->Margins = {10, 10, 10, 10};
  r->Font = fonte(7);
  r->Title = c.Variavel(QStringLiteral("TituloPrincipal"));
  TDataSource* ds = c.Dados(1);
  r->DataSource = ds;
  const double w = r->LarguraUtil();
  const double larguraNome = 190;
  // The 13 columns share what the name leaves. If w were 1035, each would get 845 / 13 = 65, and
  // inss, at index 2, would start at 190 + 130 = 320 and be 63 wide, leaving a gap of 2.
  const double larguraValor = (w - larguraNome) / std::size(Colunas);

  auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  cab->Height = 58;
  auto* tit = poe(new TRLLabel(cab, QStringLiteral("Titulo"), r->Title), 0, 0, w, 18);
  tit->SetFont(fonte(13, true));
  tit->Alignment = Alinhamento::Centro;
  rotulo(cab, QStringLiteral("Empresa"), c.Variavel(QStringLiteral("EmpresaRazaoSocial")), 0, 20, w / 2, 8);
  auto* em = rotulo(cab, QStringLiteral("Emissao"), QStringLiteral("Emitido em ") + AgoraServidor().DataHoraTexto,
                    w / 2, 20, w / 2, 7);
  em->Alignment = Alinhamento::Direita;
  rotulo(cab, QStringLiteral("NomeTit"), QStringLiteral("Nome"), 0, 40, larguraNome, 7, true);
  for (size_t i = 0; i < std::size(Colunas); ++i) {
    auto* l = rotulo(cab, QString::fromLatin1(Colunas[i].campo) + QStringLiteral("Tit"),
                     QString::fromUtf8(Colunas[i].titulo), larguraNome + i * larguraValor, 40, larguraValor - 2, 7,
                     true);
    l->Alignment = Alinhamento::Direita;
  }
  linha(cab, QStringLiteral("LinhaCabecalho"), 55);

  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Detalhe"));
  det->Height = 13;
  campo(det, QStringLiteral("nome"), ds, QStringLiteral("nome"), 0, 0, larguraNome - 2);
  // Uses the same left and width formula as the headings and the sums; change all three together
  // or the columns no longer line up.
  for (size_t i = 0; i < std::size(Colunas); ++i) {
    auto* v = campo(det, QString::fromLatin1(Colunas[i].campo), ds, QString::fromLatin1(Colunas[i].campo),
                    larguraNome + i * larguraValor, 0, larguraValor - 2);
    v->Alignment = Alinhamento::Direita;
    v->DisplayMask = QStringLiteral("#,##0.00");
  }

  auto* soma = new TRLBand(r.get(), btSummary, QStringLiteral("Soma"));
  soma->Height = 18;
  linha(soma, QStringLiteral("LinhaSoma"), 1);
  rotulo(soma, QStringLiteral("SomaTit"), QStringLiteral("Total"), 0, 4, larguraNome, 7, true);
  // Each result names its own source and field, as it stands in the summary outside the rows. The
  // total column is summed from the query's own total field, not added up across the other sums.
  for (size_t i = 0; i < std::size(Colunas); ++i) {
    auto* s = poe(new TRLDBResult(soma, QString::fromLatin1(Colunas[i].campo) + QStringLiteral("Soma")),
                  larguraNome + i * larguraValor, 4, larguraValor - 2, 12);
    s->DataSource = ds;
    s->DataField = QString::fromLatin1(Colunas[i].campo);
    s->SetFont(fonte(7, true));
    s->Alignment = Alinhamento::Direita;
    s->DisplayMask = QStringLiteral("#,##0.00");
  }
  return r;
}

}  // namespace

// Registration takes its key from here too, so the name asked for and the name registered cannot
// drift apart.
QString ModeloDespesaFuncionario() { return QStringLiteral("despesafuncionario23022016.fr3"); }

// Later calls return at once, so more than one caller may ask for it. Only the function is handed
// over; no report is built here.
void RegistraModeloDespesaFuncionario() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  RegistraModeloRelatorio(ModeloDespesaFuncionario(), despesas);
}
