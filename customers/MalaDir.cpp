/*
 * Prints mailing labels from a work table in two steps. The constructor opens the table and
 * creates the bands with six text fields, and MontaEtiqueta then sizes and places them from the
 * settings. The select runs in the constructor, so the table must be filled before the object is
 * made, and MontaEtiqueta must run before printing, since until then one column alone is visible.
 */
#include "customers/MalaDir.h"

#include "db/UntFuncoesSql.h"

TMalaDireta::TMalaDireta(const QString& Tabela, TZConnection* Conexao)
    : Relatorio(std::make_unique<TRLReport>(QStringLiteral("MalaDireta"))) {
  Etiqueta.SetConnection(Conexao);
  AbreConsulta(&Etiqueta, Conexao, QStringLiteral("select * from ") + Tabela + QStringLiteral(" order by recno"));
  TRLReport* r = Relatorio.get();
  r->DataSource = &DsEtiqueta;
  r->PageSetup.PaperSize = fpCustom;
  r->Margins = {0, 0, 0, 0};
  MargemSuperior = new TRLBand(r, btHeader, QStringLiteral("MargemSuperior"));
  EtiquetaBanda = new TRLBand(r, btDetail, QStringLiteral("EtiquetaBanda"));
  EtiquetaBanda->AutoExpand = false;
  for (int k = 0; k < 6; ++k) {
    auto* t = new TRLDBText(EtiquetaBanda, QStringLiteral("Etiqueta%1").arg(k + 1));
    t->DataSource = &DsEtiqueta;
    // The names Etiqueta1 to Etiqueta6 must match the work table's columns, which
    // GravaLinhasEtiqueta fills.
    t->DataField = QStringLiteral("Etiqueta%1").arg(k + 1);
    t->WordWrap = true;
    t->Font.Tamanho = 8;
    t->ParentFont = false;
    t->Visible = k == 0;
    Etiquetas[k] = t;
  }
  Rodape = new TRLBand(r, btFooter, QStringLiteral("Rodape"));
  Rodape->Height = 7;
}

TMalaDireta::~TMalaDireta() = default;

void TMalaDireta::MontaEtiqueta(const ConfigEtiqueta& c) {
  // Each of the paper's sizes on its own: a width given with no height still
  // applies (the height then stays the report's).
  if (c.AlturaPapel > 0 || c.LarguraPapel > 0) Relatorio->PageSetup.PapelProprio = true;
  if (c.AlturaPapel > 0) Relatorio->PageSetup.PaperHeight = c.AlturaPapel;
  if (c.LarguraPapel > 0) Relatorio->PageSetup.PaperWidth = c.LarguraPapel;
  MargemSuperior->Height = c.Topo;
  for (int k = 0; k < 6; ++k) {
    TRLDBText* t = Etiquetas[k];
    t->Visible = c.Colunas > k;
    t->Top = 0;
    t->Width = c.Comprimento;
    t->Height = c.Altura;
    // Each column starts one label width plus one gap after the previous: margin 10, width 200 and
    // gap 5 give 10, 215 and 420.
    t->Left = c.Margem + k * (c.Comprimento + c.DistLat);
  }
  // The gap between rows follows each row of labels.
  EtiquetaBanda->Height = c.Altura + c.DistAlt;
  Etiqueta.First();
}
