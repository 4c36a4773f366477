/*
 * Lays out a service-order note in the constructor and fills its date and totals just before
 * printing. The header band reads Venda and Cliente, the item band reads VendaDet, and the summary
 * band mixes fields of Venda with labels written by code. The report's BeforePrint hook leads to
 * Monta, so the queries must be open and Venda must stand on its record when the print starts.
 * With Venda closed or past its end, the date comes out blank and the totals as zero.
 */
#include "reports/EstSai08.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "platform/KvSysUtils.h"
#include "reports/EstSai02.h"
#include "reports/LayoutRelatorio.h"

using namespace prgen;

TNotaNovaA4::TNotaNovaA4(TZConnection* Rede) {
  for (TZQuery* q : {&Venda, &VendaDet, &Cliente}) q->SetConnection(Rede);
  // These are whole-table selects without a filter; picking the record to print is left to whoever
  // opens the queries.
  Venda.SQL.SetText(QStringLiteral("select * from os"));
  VendaDet.SQL.SetText(QStringLiteral("select * from vendadet"));
  Cliente.SQL.SetText(QStringLiteral("select * from cliente"));

  PrNotaA4 = std::make_unique<TRLReport>(QStringLiteral("PrNotaA4"));
  TRLReport* r = PrNotaA4.get();
  r->PageSetup.PaperSize = fpCustom;
  r->Font = fonte(8);
  r->DataSource = &DsVendaDet;
  r->Title = QStringLiteral("Nota A4");
  Cabecalho = notaa4::Cabecalho(r, &DsVenda, &DsCliente);
  A4Band = notaa4::Itens(r);
  // The service's animal in the seller's place; no IPI on this note.
  Rodape = new TRLBand(r, btSummary, QStringLiteral("Rodape"));
  Rodape->Height = 129;
  rotulos(Rodape, {{"QrResponsavel", "Animal :", 4, 6, 60},
                   {"QrAceiteCliente", "Aceite do Cliente:", 4, 28, 100},
                   {"LbTotalNota", "Total  da Nota R$ :", 470, 6, 150},
                   {"Soma", "", 622, 6, 94},
                   {"LbOutrosDescontos", "Outros Desc. R$ :", 470, 20, 150},
                   {"Desconto", "", 622, 20, 94},
                   {"LbTotalPagar", "Total  a Pagar R$ :", 470, 34, 150, 8, true},
                   {"Liquido", "", 622, 34, 94, 8, true}});
  // The signature line sits at 40 and the customer's name at 44, with the same left (106) and
  // width (226), so the name falls under the line.
  poe(new TRLDraw(Rodape, QStringLiteral("Linha08"), dkLine), 106, 40, 226, 1);
  campos(Rodape, &DsVenda, {{"QrVendedor", "destinatario", 66, 6, 260}, {"QrClienteCiente", "cliente", 106, 44, 226}});
  QrMemo1 = poe(new TRLMemo(Rodape, QStringLiteral("QrMemo1")), 4, 64, 560, 14);
  QrMemo1->AutoSize = QrMemo1->WordWrap = true;
  QrMemo1->SetFont(fonte(8));
  ImagemRodape = poe(new TRLImage(Rodape, QStringLiteral("ImagemRodape")), 600, 60, 114, 60);
  ImagemRodape->Stretch = ImagemRodape->Proportional = true;

  // Searching from the report itself reaches the header, item and summary bands alike, which is
  // why this waits until the three are built.
  auto* c = static_cast<TRLContainer*>(r);
  Imagem = ache<TRLImage>(c, "Imagem");
  EmpresaVenda = ache<TRLLabel>(c, "EmpresaVenda");
  QrDados = ache<TRLLabel>(c, "QrDados");
  QrMensagem = ache<TRLLabel>(c, "QrMensagem");
  QrTipoNota = ache<TRLLabel>(c, "QrTipoNota");
  DataVenda = ache<TRLLabel>(c, "DataVenda");
  Soma = ache<TRLLabel>(c, "Soma");
  LbOutrosDescontos = ache<TRLLabel>(c, "LbOutrosDescontos");
  Desconto = ache<TRLLabel>(c, "Desconto");
  Liquido = ache<TRLLabel>(c, "Liquido");
  for (const char* n : {"LbTotalNota", "LbOutrosDescontos", "LbTotalPagar", "Soma", "Desconto", "Liquido"})
    ache<TRLLabel>(c, n)->Alignment = kv::rel::Alinhamento::Direita;
  // A starting title: Monta does not touch this label, so a caller's own text set after
  // construction stays.
  QrTipoNota->Caption = QStringLiteral("Ordem de serviço");
  r->BeforePrint = [this](TRLReport* s, bool& p) { PrNotaA4BeforePrint(s, p); };
}

TNotaNovaA4::~TNotaNovaA4() = default;

void TNotaNovaA4::FormClose() {
  for (TZQuery* q : {&VendaDet, &Cliente, &Venda}) q->Close();
}

void TNotaNovaA4::PrNotaA4BeforePrint(TRLReport*, bool&) {
  // The tag outlives a print run on the same report object, so it is put back to zero before the
  // first page of each run.
  ache<TRLLabel>(A4Band, "QrItem")->Tag = 0;
  Monta();
}

void TNotaNovaA4::Monta() {
  auto* c = static_cast<TRLContainer*>(PrNotaA4.get());
  // With the location column hidden, the description takes the full width of its title; otherwise
  // it keeps the width it was built with.
  if (!ache<TRLDBText>(c, "QrLocal")->Visible)
    ache<TRLDBMemo>(c, "QrDetalhada")->Width = ache<TRLLabel>(c, "LbDescricao")->Width;
  // Pairs each item text with the title whose width it takes. The last pair does not follow the
  // naming of the others: QrTotal belongs under LbPagar.
  const std::pair<const char*, const char*> larguras[] = {
      {"QrUnidade", "LbUnidade"},   {"QrQtde", "LbQtde"},           {"QrPrecoVenda", "LbPrecoVenda"},
      {"QrDesconto", "LbDesconto"}, {"QrAcrescimo", "LbAcrescimo"}, {"QrTotal", "LbPagar"}};
  for (const auto& [texto, titulo] : larguras) ache<TRLDBText>(c, texto)->Width = ache<TRLLabel>(c, titulo)->Width;
  // Reads a number from the current record and gives 0 when the query is closed, at its end or
  // lacks the field, so the total lines below need no checks of their own.
  auto valor = [this](const char* campo) {
    const TField* f = Venda.Active() && !Venda.Eof() ? Venda.FindField(QString::fromUtf8(campo)) : nullptr;
    return f ? f->AsFloat() : 0.0;
  };
  const TField* data = Venda.Active() && !Venda.Eof() ? Venda.FindField(QStringLiteral("data")) : nullptr;
  DataVenda->Caption =
      data && !data->IsNull() ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), data->AsDateTime()) : QString();
  // The record holds the net total, so the gross amount is rebuilt by adding the discount back.
  // With total 90 and discount 10, Soma shows 100, Desconto 10 and Liquido 90.
  const double total = valor("total"), desconto = valor("descontototal");
  Soma->Caption = FormatFloat(QStringLiteral("#,##0.00"), total + desconto);
  // Set in both directions on each run, so a note without discount does not hide the line for the
  // next one printed with the same form.
  Desconto->Visible = LbOutrosDescontos->Visible = desconto > 0;
  Desconto->Caption = FormatFloat(QStringLiteral("#,##0.00"), desconto);
  Liquido->Caption = FormatFloat(QStringLiteral("#,##0.00"), total);
}
