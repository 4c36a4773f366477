/*
 * Builds a report of a single detail band whose text fields are placed by numbers read from the
 * database. The constructor opens the data query, reads the layout row once and creates the fields
 * bound to that query. The page size waits for a BeforePrint hook, which also sizes the band. The
 * query and its data source live in the private struct, because the report and its fields keep
 * pointers to the data source.
 */
#include "reports/EstMovCarne.h"

#include "db/UntFuncoesSql.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "reports/LayoutRelatorio.h"

// ImpCarne stands before Fonte because members are built in declaration order and Fonte takes its
// address.
struct TEstoqueMovimentoCarne::Dados {
  explicit Dados(TZConnection* c) : ImpCarne(c), Fonte(&ImpCarne) {}
  TZQuery ImpCarne;
  TDataSource Fonte;
};

TEstoqueMovimentoCarne::TEstoqueMovimentoCarne(TZConnection* Conexao, const QString& Tabela)
    : d_(std::make_unique<Dados>(Conexao)) {
  using namespace prgen;
  AbreConsulta(&d_->ImpCarne, Conexao, QStringLiteral("select * from ") + Tabela + QStringLiteral(" order by recno"));
  Relatorio = std::make_unique<TRLReport>(QStringLiteral("EstoqueMovimentoCarne"));
  TRLReport* r = Relatorio.get();
  r->Title = QStringLiteral("Carnê");
  r->Font = fonte(9);
  r->Margins = {0, 0, 0, 0};
  r->PageSetup.PaperSize = fpCustom;
  r->DataSource = &d_->Fonte;
  // The stored layout: the paper in millimetres, each field's left, top and
  // width in the report's units.
  TZQuery cfg(Conexao);
  AbreConsulta(&cfg, Conexao, QStringLiteral("select * from configcarne order by recno limit 1"));
  // Gives 0 when the layout has no row or lacks the column, so an unset field lands at the corner
  // with width 0.
  const auto valor = [&cfg](const QString& c) {
    TField* f = cfg.Active() && !cfg.IsEmpty() ? cfg.FindField(c) : nullptr;
    return f ? f->AsFloat() : 0.0;
  };
  const double largura = valor(QStringLiteral("PapelLargura")), altura = valor(QStringLiteral("PapelAlt"));
  auto* det = new TRLBand(r, btDetail, QStringLiteral("QrCabecalho"));
  // The layout's paper holds also when the print sets the printer's: one row a page.
  r->BeforePrint = [det, largura, altura](TRLReport* s, bool&) {
    s->PageSetup.PaperSize = fpCustom;
    // A stored size of 0 or less falls back to 210 × 297 mm, an A4 sheet.
    s->PageSetup.PaperWidth = largura > 0 ? largura : 210;
    s->PageSetup.PaperHeight = altura > 0 ? altura : 297;
    s->Margins = {0, 0, 0, 0};
    // One unit short of the page: the band fits, and a second one does not.
    det->Height = s->AlturaPagina() - 1;
  };
  const struct {
    const char *Campo, *Config;
    kv::rel::Alinhamento Alinha;
    const char* Mascara;
  } campos[] = {{"Cli", "cli", kv::rel::Alinhamento::Esquerda, nullptr},
                {"end", "End", kv::rel::Alinhamento::Esquerda, nullptr},
                {"emi", "Emi", kv::rel::Alinhamento::Centro, "dd/mm/yyyy"},
                {"ven", "Ven", kv::rel::Alinhamento::Centro, "dd/mm/yyyy"},
                {"doc", "Doc", kv::rel::Alinhamento::Esquerda, nullptr},
                {"tot", "Tot", kv::rel::Alinhamento::Direita, "#,##0.00"},
                {"val", "Val", kv::rel::Alinhamento::Direita, "#,##0.00"}};
  for (const auto& c : campos)
    for (int n = 1; n <= 4; ++n) {
      // For "end" and n = 2 the field shows column end2 and is placed by End2Left, End2Top and
      // End2Width.
      const QString k = QLatin1String(c.Config) + QString::number(n);
      auto* t = poe(new TRLDBText(det, QLatin1String(c.Campo) + QString::number(n)), valor(k + QStringLiteral("Left")),
                    valor(k + QStringLiteral("Top")), valor(k + QStringLiteral("Width")), 17);
      t->DataSource = &d_->Fonte;
      t->DataField = QLatin1String(c.Campo) + QString::number(n);
      t->Alignment = c.Alinha;
      if (c.Mascara) t->DisplayMask = QLatin1String(c.Mascara);
    }
}

// Defined here, where Dados is a complete type, as unique_ptr needs for deleting it.
TEstoqueMovimentoCarne::~TEstoqueMovimentoCarne() = default;
