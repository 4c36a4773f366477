/*
 * Supplies two base classes for list forms, each working in two stages. The cria methods make the
 * elements while the form is built, and preencheBlocoDireito and poeColunas finish them when the
 * report starts, once page width, fields and header places are known. The second stage relies on
 * the pointers and vectors filled by the first.
 */
#include "reports/ImpGenericoComum.h"

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBanco.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/LayoutRelatorio.h"

using namespace prgen;

// The left positions are provisional zeros; preencheBlocoDireito sets the real ones.
void BlocoDireitoLista::criaBlocoDireito(TRLBand* Cabecalho) {
  QrPagina = rotulo(Cabecalho, QStringLiteral("QrPagina"), QStringLiteral("Página:"), 0, 0, 40);
  Pagina = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("Pagina"), itPageNumber), 0, 0, 50, 12);
  Pagina->SetFont(fonte(7));
  QrData = rotulo(Cabecalho, QStringLiteral("QrData"), QStringLiteral("Data:"), 0, 12, 40);
  Data = rotulo(Cabecalho, QStringLiteral("Data"), QString(), 0, 12, 57);
  QrHora = rotulo(Cabecalho, QStringLiteral("QrHora"), QStringLiteral("Hora:"), 0, 24, 40);
  Hora = rotulo(Cabecalho, QStringLiteral("Hora"), QString(), 0, 24, 57);
  Versao = rotulo(Cabecalho, QStringLiteral("Versao"), QStringLiteral("Versão:"), 0, 36, 40);
  QrVersao = rotulo(Cabecalho, QStringLiteral("QrVersao"), QString(), 0, 36, 57);
}

// Needs criaBlocoDireito first, since the pointers are null until then. A caption 40 wide at 99
// from the edge ends 2 units before its value, and a value 57 wide ends at the edge.
void BlocoDireitoLista::preencheBlocoDireito(double LarguraUtil) {
  for (TRLLabel* l : {QrPagina, QrData, QrHora, Versao}) l->Left = LarguraUtil - 99;
  Pagina->Left = LarguraUtil - 57;
  for (TRLLabel* l : {Data, Hora, QrVersao}) l->Left = LarguraUtil - 57;
  // One reading serves both captions, so date and time agree even around midnight.
  const MomentoServidor agora = AgoraServidor();
  Data->Caption = agora.DataTexto;
  Hora->Caption = agora.HoraTexto;
  QrVersao->Caption = VersaoPrograma;
}

void ColunasLista::criaCabecalhos(TRLContainer* Banda, int Colunas, double Topo, double TopoSeparador,
                                  double AlturaSeparador) {
  for (int n = 1; n <= Colunas; ++n) {
    auto* l = rotulo(Banda, nome2("Lb", n), QString(), 0, Topo, 50, 8);
    l->Alignment = kv::rel::Alinhamento::Centro;
    l->Visible = false;
    lb_.push_back(l);
    // Separator n stands before column n + 1, so the last column adds none: 10 columns give 9.
    if (n < Colunas) {
      auto* s = poe(new TRLDraw(Banda, nome2("Sh", n), dkLine), 0, TopoSeparador, 0, AlturaSeparador);
      s->Visible = false;
      sh_.push_back(s);
    }
  }
}

void ColunasLista::criaDados(TRLBand* Banda, int Colunas, double Topo) {
  for (int n = 1; n <= Colunas; ++n) {
    // The element's own name serves as the field placeholder by which poeColunas recognises an
    // unused column.
    auto* d = campo(Banda, nome2("Db", n), nullptr, nome2("Db", n), 0, Topo, 50, 7);
    d->Visible = false;
    db_.push_back(d);
    if (n < Colunas) {
      auto* s = poe(new TRLDraw(Banda, nome2("Shd", n), dkLine), 0, 0, 0, Banda->Height);
      s->Align = faHeight;
      s->Visible = false;
      shd_.push_back(s);
    }
  }
}

// Headers are the reference for the layout: one at 200 and 80 wide puts its data text at 200, 80
// wide, and its separator at 195. Visibility is worked out again on each call, so a value set by
// the caller does not last.
void ColunasLista::poeColunas(TDataSource* Dados, bool TerceiraPropria) {
  const int colunas = int(db_.size());
  for (int n = 1; n <= colunas; ++n) {
    TRLDBText* d = Db(n);
    TRLLabel* l = Lb(n);
    // Case is ignored, so "db04" in Db04 still counts as unused.
    d->Visible = !d->DataField.isEmpty() && d->DataField.compare(d->Name, Qt::CaseInsensitive) != 0;
    l->Visible = d->Visible;
    d->Left = l->Left;
    d->Width = l->Width;
    // Even with TerceiraPropria, column 3 falls back to Dados when it has no source.
    if (n != 3 || !TerceiraPropria || !d->DataSource) d->DataSource = Dados;
  }
  for (int n = 2; n <= colunas; ++n) {
    TRLDraw* s = Sh(n - 1);
    s->Left = Lb(n)->Left - 5;
    s->Visible = n == 2 || Lb(n)->Visible;
    Shd(n - 1)->Left = s->Left;
    Shd(n - 1)->Visible = s->Visible;
  }
}
