/*
 * Prints duplicates onto a pre-printed form, one fixed-height band per row of the given table. The
 * constructor does all the work: it reads the paper size and the field positions from the single
 * layout row of configdp, creates one control per table entry, and opens ImpDup last. The form is
 * therefore ready to run once built, and FormClose closes the data afterwards.
 */
#include "reports/NotaFatura.h"

#include "db/UntFuncoesSql.h"
#include "reports/LayoutRelatorio.h"

using kv::rel::Alinhamento;

TFormularioDuplicata::TFormularioDuplicata(TZConnection* Local, const QString& Tabela)
    : ImpDup(Local), relatorio_(std::make_unique<TRLReport>(QStringLiteral("QrNotaFatura"))) {
  using namespace prgen;
  TRLReport* r = relatorio_.get();
  r->Font = fonte(8);
  // The layout positions count from the edge of the paper, so no margin may be added to them.
  r->Margins = {0, 0, 0, 0};
  r->DataSource = &DsImpDup;
  TZQuery c(Local);
  AbreConsulta(&c, Local, QStringLiteral("select * from configdp limit 1"));
  // Without a layout row the report keeps its default paper size.
  if (!c.IsEmpty()) {
    r->PageSetup.PaperSize = fpCustom;
    r->PageSetup.PaperHeight = c.FieldByName(QStringLiteral("PapelAlt"))->AsFloat();
    r->PageSetup.PaperWidth = c.FieldByName(QStringLiteral("PapelLargura"))->AsFloat();
  }
  auto* b = new TRLBand(r, btDetail, QStringLiteral("QrCabecalho"));
  b->Height = 319;
  // The fixed height keeps every duplicate at the same place on its form. A band that grew would
  // push the following ones out of register.
  b->AutoExpand = false;
  const struct {
    const char *nome, *campo, *grupo;
    Alinhamento a;
  } campos[] = {{"QrCliente", "cliente", "Cli", Alinhamento::Esquerda},
                {"QrCpfCgc", "cpfcgc", "CPF", Alinhamento::Esquerda},
                {"QrEmissao", "emissao", "Emt", Alinhamento::Centro},
                {"QrEndereco", "endereco", "End", Alinhamento::Esquerda},
                {"QrBairro", "bairro", "Bai", Alinhamento::Esquerda},
                {"QrFone", "fonefax", "Fone", Alinhamento::Esquerda},
                {"QrCep", "cep", "CEP", Alinhamento::Esquerda},
                {"QrMunicipio", "municipio", "Mun", Alinhamento::Esquerda},
                {"QrUF", "uf", "UF", Alinhamento::Esquerda},
                {"QrInscricaoEstadual", "inscricaoestadual", "Ins", Alinhamento::Esquerda},
                {"QrFatura", "fatura", "FTN", Alinhamento::Esquerda},
                {"QrVencimentoFatura", "vencimentofatura", "FTD", Alinhamento::Centro},
                {"QrValorFatura", "valorfatura", "FTV", Alinhamento::Direita},
                {"QrDuplicata", "duplicata", "DPN", Alinhamento::Esquerda},
                {"QrValorDuplicata", "valorduplicata", "DPV", Alinhamento::Direita},
                {"QrExtenso", "extenso", "Ext", Alinhamento::Esquerda}};
  for (const auto& x : campos) {
    const QString g = QLatin1String(x.grupo);
    // Joins the group and the property into a column name, so "Cli" reads CliLeft, CliTop and
    // CliWidth. A missing row or column gives 0.
    auto v = [&c, &g](const char* s) {
      TField* f = c.IsEmpty() ? nullptr : c.FindField(g + QLatin1String(s));
      return f ? f->AsFloat() : 0.0;
    };
    const bool extenso = g == u"Ext";
    TRLDBText* t = extenso ? new TRLDBMemo(b, QLatin1String(x.nome)) : new TRLDBText(b, QLatin1String(x.nome));
    // The amount in words gets 26 units of height instead of 12, room for a second line, and a
    // width of at least 1. AutoSize is switched off next so that it keeps this box.
    poe(t, v("Left"), v("Top"), extenso ? std::max(v("Width"), 1.0) : v("Width"), extenso ? 26 : 12);
    if (extenso) t->AutoSize = false;
    t->DataSource = &DsImpDup;
    t->DataField = QLatin1String(x.campo);
    t->Alignment = x.a;
    t->SetFont(fonte(8));
    if (g == u"FTV" || g == u"DPV") t->DisplayMask = QStringLiteral("#,##0.00");
  }
  // The recno order decides the order in which the duplicates print.
  AbreConsulta(&ImpDup, Local, QStringLiteral("select * from ") + Tabela + QStringLiteral(" order by recno"));
}
