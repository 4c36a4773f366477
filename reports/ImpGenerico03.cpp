/*
 * Builds a card-style list report in the constructor with the detail's labels and data texts
 * hidden, then lets the caller switch on the ones it needs. PoeRotulo and PoeCampo fill, place and
 * show one numbered element each, taken from the vectors the constructor filled. A handler on the
 * report makes the last adjustments when printing starts, so the band height and the result fields
 * must be set before that.
 */
#include "reports/ImpGenerico03.h"

#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBanco.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/LayoutRelatorio.h"
#include "reports/PrGenRegras.h"

using namespace prgen;

TImpGenerico03::TImpGenerico03(const QString& Operador, TDataSource* Dados)
    : Relatorio(std::make_unique<TRLReport>(QStringLiteral("ImpGenerico03"))), dados_(Dados) {
  TRLReport* r = Relatorio.get();
  // This call sets the margins, so the usable width is read only after it.
  const CabecalhoLista cab = cabecalhoLista(r);
  r->DataSource = Dados;
  const double w = r->LarguraUtil();
  Cabecalho = cab.Banda;
  Imagem = cab.Imagem;
  TituloPrincipal = cab.Principal;
  TituloSecundario = cab.Secundario;
  TituloTerciario = rotulo(Cabecalho, QStringLiteral("TituloTerciario"), QString(), 0, 54, w, 8);
  TituloTerciario->Alignment = kv::rel::Alinhamento::Centro;
  // The block takes the last 125 units: with w at 718, captions run from 593 to 627 and the date
  // and operator values from 627 to 718. The main titles end at 588, clear of it.
  const double x = w - 125;
  QrPagina = rotulo(Cabecalho, QStringLiteral("QrPagina"), QStringLiteral("Página:"), x, 0, 34);
  Pagina = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("Pagina"), itPageNumber), x + 34, 0, 22, 12);
  Pagina->SetFont(fonte(7));
  QrData = rotulo(Cabecalho, QStringLiteral("QrData"), QStringLiteral("Data:"), x, 12, 34);
  // The time is read once, when the form is built, and stays the same however late it prints.
  QrDataHora = rotulo(Cabecalho, QStringLiteral("QrDataHora"), AgoraServidor().DataHoraTexto, x + 34, 12, 91);
  rotulo(Cabecalho, QStringLiteral("QrOper"), QStringLiteral("Oper:"), x, 24, 34);
  QrOperador = rotulo(Cabecalho, QStringLiteral("QrOperador"), Operador, x + 34, 24, 91);
  linha(Cabecalho, QStringLiteral("LinhaCabecalho"), 70);

  BandaDados = new TRLBand(r, btDetail, QStringLiteral("BandaDados"));
  BandaDados->Height = 70;
  BandaDados->AutoExpand = false;
  // Creation order matters: Lb(n) and Db(n) read index n - 1, so element 1 must be pushed first.
  for (int n = 1; n <= Quantidade; ++n) {
    auto* l = rotulo(BandaDados, nome2("Lb", n), QString(), 0, 0, 10, 7, true);
    l->Visible = false;
    lb_.push_back(l);
    auto* d = campo(BandaDados, nome2("Db", n), Dados, QString(), 0, 0, 10, 7);
    d->Visible = false;
    db_.push_back(d);
  }
  // 69 suits the default height of 70. If the caller sets the band to 40, the handler below moves
  // the line to 39.
  QrLinha = linha(BandaDados, QStringLiteral("QrLinha"), 69);

  QrSumario = new TRLBand(r, btSummary, QStringLiteral("QrSumario"));
  QrSumario->Height = 20;
  QrSumario->Visible = false;
  QrTotal1 = rotulo(QrSumario, QStringLiteral("QrTotal1"), QString(), 5, 4, 120, 9, true);
  QrTotal2 = rotulo(QrSumario, QStringLiteral("QrTotal2"), QString(), 250, 4, 120, 9, true);
  QrTotal3 = rotulo(QrSumario, QStringLiteral("QrTotal3"), QString(), 500, 4, 120, 9, true);
  for (TRLLabel* l : {QrTotal1, QrTotal2, QrTotal3}) l->Height = 14;
  QrExpressao1 = poe(new TRLDBResult(QrSumario, QStringLiteral("QrExpressao1")), 125, 4, 100, 14);
  QrExpressao2 = poe(new TRLDBResult(QrSumario, QStringLiteral("QrExpressao2")), 375, 4, 100, 14);
  for (TRLDBResult* e : {QrExpressao1, QrExpressao2}) {
    e->SetFont(fonte(9, true));
    e->DisplayMask = QStringLiteral("#,##0.00");
    e->Alignment = kv::rel::Alinhamento::Direita;
  }
  // Assigning another BeforePrint to this report, as papelProprio does, replaces these
  // adjustments.
  r->BeforePrint = [this](TRLReport*, bool&) {
    // The line closes each card at the height the caller gave the band; a result
    // without a field prints nothing rather than a zero.
    QrLinha->Top = BandaDados->Height - 1;
    for (TRLDBResult* e : {QrExpressao1, QrExpressao2}) e->Visible = e->TemDado();
  };

  Rodape = new TRLBand(r, btFooter, QStringLiteral("Rodape"));
  Rodape->Height = 14;
  auto* credito = rotulo(Rodape, QStringLiteral("Credito"), LinhaCredito(), 0, 2, w, 6);
  credito->Alignment = kv::rel::Alinhamento::Direita;
}

TImpGenerico03::~TImpGenerico03() = default;

// The text is measured in the label's font at this moment, so a font changed afterwards does not
// widen it. A text 20 wide with Largura 8 gets 22; with Largura 60 it keeps 60. An n outside 1 to
// 22 throws from at().
void TImpGenerico03::PoeRotulo(int n, const QString& Texto, double X, double Y, double Largura) {
  TRLLabel* l = Lb(n);
  l->Caption = Texto;
  l->Left = X;
  l->Top = Y;
  // A card label grows to its text, as report labels do: the layouts give some
  // captions less room than their text needs ("Nome" in 8).
  l->Width = std::max(Largura, kv::rel::LarguraTexto(l->Font, Texto) + 2);
  l->Visible = true;
}

// A Largura of zero or less becomes 100 units; the field's content is not measured.
void TImpGenerico03::PoeCampo(int n, const QString& Campo, double X, double Y, double Largura) {
  TRLDBText* d = Db(n);
  d->DataSource = dados_;
  d->DataField = Campo;
  d->Left = X;
  d->Top = Y;
  d->Width = Largura > 0 ? Largura : 100;
  d->Visible = true;
}
