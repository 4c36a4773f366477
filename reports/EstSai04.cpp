/*
 * Lays out the quotation and decides, row by row, what of an item is printed. The constructor
 * builds the three bands over the caller's data sources and keeps pointers to the elements for the
 * caller to fill. Monta and SemPrecos are separate steps that no handler here calls, so the caller
 * has to run them before printing. During printing A4BandBeforePrint sets the visibility of the
 * row's elements from the item's price and from the flag SemPrecos leaves behind.
 */
#include "reports/EstSai04.h"

#include "reports/LayoutRelatorio.h"

using namespace prgen;
using kv::rel::Alinhamento;

// Both data sources stay the caller's and must outlive this form: the bound fields read from them
// while printing, and itens_ is consulted before each row.
TOrcamentoA4::TOrcamentoA4(TDataSource* Itens, TDataSource* Venda) : itens_(Itens) {
  NotaSimplesA4 = std::make_unique<TRLReport>(QStringLiteral("OrcamentoA4"));
  TRLReport* r = NotaSimplesA4.get();
  r->Font = fonte(8);
  // 10 mm on each side of a 210 mm page leaves about 718 units, the full width used by the frame
  // and the row lines.
  r->Margins = {10, 10, 10, 10};
  r->DataSource = Itens;
  r->Title = QStringLiteral("Orçamento");

  QrCabecalho = new TRLBand(r, btHeader, QStringLiteral("QrCabecalho"));
  QrCabecalho->Height = 176;
  Imagem = poe(new TRLImage(QrCabecalho, QStringLiteral("Imagem")), 0, 0, 120, 60);
  Imagem->Stretch = Imagem->Proportional = Imagem->Center = true;
  rotulos(QrCabecalho, {{"EmpresaVenda", "", 130, 2, 420, 11, true},
                        {"QrMensagem", "", 130, 20, 420},
                        {"QrDados", "", 130, 34, 420},
                        {"QrTipoNota", "", 560, 2, 158, 11, true},
                        {"LbPg", "Pg:", 560, 20, 30},
                        {"LbEmissao", "Emissão:", 560, 34, 50},
                        {"LbNumero", "Nº", 560, 48, 20, 9, true},
                        {"Fantasia", "", 0, 70, 560, 10, true},
                        {"LbFone", "Tel.:", 0, 86, 30},
                        {"FoneCom", "", 32, 86, 150},
                        {"FoneRes", "", 186, 86, 150},
                        {"LbCPF", "CPF/CNPJ:", 360, 86, 60},
                        {"CpfCnpj", "", 422, 86, 200},
                        {"QrEndereco", "", 0, 100, 718},
                        {"QrAtt", "ATT:", 0, 114, 30},
                        {"QrApelido", "", 32, 114, 400},
                        {"LbDescricao", "Descrição", 4, 158, 420, 8, true},
                        {"LbQtde", "Qtde", 430, 158, 80, 8, true},
                        {"LbPreco", "Preço R$", 514, 158, 96, 8, true},
                        {"LbPagar", "Pagar R$", 614, 158, 100, 8, true}});
  // Right aligned like the figures beneath them, so title and number end at the same edge.
  for (const char* n : {"QrTipoNota", "LbQtde", "LbPreco", "LbPagar"})
    ache<TRLLabel>(QrCabecalho, n)->Alignment = Alinhamento::Direita;
  poe(new TRLSystemInfo(QrCabecalho, QStringLiteral("QrPagina"), itPageNumber), 592, 20, 126, 12)->Alignment =
      Alinhamento::Direita;
  poe(new TRLSystemInfo(QrCabecalho, QStringLiteral("QrData"), itNow), 612, 34, 106, 12)->Alignment =
      Alinhamento::Direita;
  Numero = campo(QrCabecalho, QStringLiteral("Numero"), Venda, QStringLiteral("Numero"), 582, 48, 136, 9, true);
  Numero->Alignment = Alinhamento::Direita;
  // The title frame runs from 154 to 176, the very bottom of the band, so it meets the first item
  // row without a gap.
  poe(new TRLDraw(QrCabecalho, QStringLiteral("Linha07"), dkRectangle), 0, 154, 718, 22);
  Linha07 = ache<TRLDraw>(QrCabecalho, "Linha07");

  A4Band = new TRLBand(r, btDetail, QStringLiteral("A4Band"));
  A4Band->Height = 16;
  // Left and width repeat those of the column titles (4/420, 430/80, 514/96, 614/100); a change to
  // one has to be made to the other.
  QrDetalhada = campo(A4Band, QStringLiteral("QrDetalhada"), Itens, QStringLiteral("Detalhada"), 4, 2, 420);
  QrQtde = campo(A4Band, QStringLiteral("QrQtde"), Itens, QStringLiteral("Qtde"), 430, 2, 80);
  QrPrecoVenda = campo(A4Band, QStringLiteral("QrPrecoVenda"), Itens, QStringLiteral("PrecoVenda"), 514, 2, 96);
  QrTotal = campo(A4Band, QStringLiteral("QrTotal"), Itens, QStringLiteral("Total"), 614, 2, 100);
  // Up to three decimals, and only those needed: 2 prints as 2, and 1.5 with a single decimal.
  QrQtde->DisplayMask = QStringLiteral("#,##0.###");
  QrPrecoVenda->DisplayMask = QrTotal->DisplayMask = QStringLiteral("#,##0.00");
  for (TRLDBText* t : {QrQtde, QrPrecoVenda, QrTotal}) t->Alignment = Alinhamento::Direita;
  // The rule fills the last unit of the 16 high row and the column lines span its full height, so
  // consecutive rows join into one grid. The lines stand in the gaps between fields, as at 426,
  // between 424 and 430.
  Linha1 = poe(new TRLDraw(A4Band, QStringLiteral("Linha1"), dkLine), 0, 15, 718, 1);
  Col1 = coluna(A4Band, QStringLiteral("Col1"), 426, 0, 16);
  Col2 = coluna(A4Band, QStringLiteral("Col2"), 512, 0, 16);
  Col3 = coluna(A4Band, QStringLiteral("Col3"), 612, 0, 16);
  A4Band->BeforePrint = [this](TRLBand* b, bool& p) { A4BandBeforePrint(b, p); };

  Rodape = new TRLBand(r, btSummary, QStringLiteral("Rodape"));
  Rodape->Height = 120;
  rotulos(Rodape, {{"LbTotalNota", "Total  da Nota R$ :", 440, 6, 170},
                   {"Soma", "", 612, 6, 106},
                   {"LbOutrosDescontos", "Outros Desc. R$ :", 440, 20, 170},
                   {"Desconto", "", 612, 20, 106},
                   {"LbTotalPagar", "Total  a Pagar R$ :", 440, 34, 170, 8, true},
                   {"Liquido", "", 612, 34, 106, 8, true},
                   {"QrResponsavel", " Vendedor :", 0, 60, 60},
                   {"QrVendedor", "", 62, 60, 300},
                   {"QrAceiteCliente", "Aceite do Cliente:", 0, 84, 100},
                   {"LbCredito", "Kelvor Caixa - sistema de gestão comercial", 0, 104, 718, 6}});
  for (const char* n : {"LbTotalNota", "Soma", "LbOutrosDescontos", "Desconto", "LbTotalPagar", "Liquido"})
    ache<TRLLabel>(Rodape, n)->Alignment = Alinhamento::Direita;
  poe(new TRLDraw(Rodape, QStringLiteral("LinhaAceite"), dkLine), 102, 94, 300, 1);
  // Ending at 430, the observations stay left of the totals, which begin at 440.
  QRMemo1 = poe(new TRLMemo(Rodape, QStringLiteral("QRMemo1")), 0, 4, 430, 14);
  QRMemo1->AutoSize = QRMemo1->WordWrap = true;

  // The search covers the whole report, so element names must be unique across the three bands.
  auto* c = static_cast<TRLContainer*>(r);
  const auto lb = [c](const char* n) { return ache<TRLLabel>(c, n); };
  EmpresaVenda = lb("EmpresaVenda");
  QrMensagem = lb("QrMensagem");
  QrDados = lb("QrDados");
  QrTipoNota = lb("QrTipoNota");
  Fantasia = lb("Fantasia");
  FoneCom = lb("FoneCom");
  FoneRes = lb("FoneRes");
  LbCPF = lb("LbCPF");
  CpfCnpj = lb("CpfCnpj");
  QrEndereco = lb("QrEndereco");
  QrApelido = lb("QrApelido");
  LbDescricao = lb("LbDescricao");
  LbQtde = lb("LbQtde");
  LbPreco = lb("LbPreco");
  LbPagar = lb("LbPagar");
  LbTotalNota = lb("LbTotalNota");
  Soma = lb("Soma");
  LbOutrosDescontos = lb("LbOutrosDescontos");
  Desconto = lb("Desconto");
  LbTotalPagar = lb("LbTotalPagar");
  Liquido = lb("Liquido");
  QrVendedor = lb("QrVendedor");
}

TOrcamentoA4::~TOrcamentoA4() = default;

// Call it after the LbOutrosDescontos caption is decided: "Acréscimo:" is kept, other text is
// overwritten. With "R$" the price title becomes "Preço R$".
void TOrcamentoA4::Monta(const QString& Simbolo, const QString& Pais, const QString& Nif) {
  LbPreco->Caption = QStringLiteral("Preço ") + Simbolo;
  LbPagar->Caption = QStringLiteral("Pagar ") + Simbolo;
  if (LbOutrosDescontos->Caption != u"Acréscimo:") LbOutrosDescontos->Caption = QStringLiteral("Outros Desc.") + Simbolo + u':';
  LbTotalNota->Caption = QStringLiteral("Total  da Nota ") + Simbolo + QStringLiteral(" :");
  LbTotalPagar->Caption = QStringLiteral("Total  a Pagar ") + Simbolo + QStringLiteral(" :");
  // Spaces and letter case in the country are ignored, so " Angola " matches too. A Nif of blanks
  // counts as empty; otherwise it is used as passed, spaces included.
  if (Pais.trimmed().compare(QLatin1String("ANGOLA"), Qt::CaseInsensitive) == 0)
    LbCPF->Caption = Nif.trimmed().isEmpty() ? QStringLiteral("NIF") : Nif;
}

// Quantities and the totals in the summary stay. Nothing here clears the flag, so the choice holds
// for the life of the form.
void TOrcamentoA4::SemPrecos() {
  // Hiding the elements once is not enough, since A4BandBeforePrint sets their visibility again
  // for each row; the flag keeps them hidden there.
  semPrecos_ = true;
  for (TRLElement* e : std::initializer_list<TRLElement*>{LbPreco, LbPagar, Col3, Linha07}) e->Visible = false;
  for (TRLElement* e : std::initializer_list<TRLElement*>{Col3, QrPrecoVenda, QrTotal}) {
    e->Width = 0;
    e->Visible = false;
  }
}

void TOrcamentoA4::A4BandBeforePrint(TRLBand*, bool& Imprime) {
  const TDataSet* d = itens_ ? itens_->DataSet() : nullptr;
  // The sum leaves out an item removed from the quotation; so does the list.
  if (ItemRemovido(itens_)) {
    // Drops the whole row. Returning early leaves the elements as the previous row set them, and
    // the next printed row sets them afresh.
    Imprime = false;
    return;
  }
  // Without a data source, an open dataset, a record or the field there is no price, and the row
  // is treated like one of price 0.
  const TField* preco = d && d->Active() && !d->IsEmpty() ? d->FindField(QStringLiteral("PrecoVenda")) : nullptr;
  const bool comPreco = preco && preco->AsFloat() != 0;
  // Set in both directions because the same elements serve every row: after a row of price 0, one
  // of 12.50 has to bring them back.
  for (TRLElement* e : std::initializer_list<TRLElement*>{QrQtde, Linha1, Col1, Col2}) e->Visible = comPreco;
  // After SemPrecos, a row of price 12.50 still shows its quantity and the lines above, but not
  // price, amount or the line between them.
  for (TRLElement* e : std::initializer_list<TRLElement*>{QrPrecoVenda, QrTotal, Col3}) e->Visible = comPreco && !semPrecos_;
}
