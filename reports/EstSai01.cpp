/*
 * Lays out a note on landscape A4 paper, its content kept to the left 520 units. The constructor
 * builds a header, a detail and a footer band: the header and footer hold labels and memos, many
 * created empty to receive the document's texts, while the detail fields read the current row of
 * DsItens. Monta then rewords captions already in place for the currency symbol, the seller's
 * title and the country. It tests one of those captions before going on, so a caption changed
 * between construction and Monta can alter what it does.
 */
#include "reports/EstSai01.h"

#include "reports/LayoutRelatorio.h"
#include "reports/PrGenRegras.h"

using namespace prgen;

namespace {

// The note's width: the left half of the landscape page, inside its margins.
constexpr double kLarguraA5 = 520;

// Decodes the caption as UTF-8 because the literals carry accents ("Emissão:", "Código"). The
// label is returned so a caller can keep it or set a property in the same statement.
TRLLabel* rotuloA5(TRLContainer* pai, const char* nome, const char* texto, double x, double y, double w,
                   double tamanho = 7, bool negrito = false) {
  return rotulo(pai, QString::fromUtf8(nome), QString::fromUtf8(texto), x, y, w, tamanho, negrito);
}

// Binds one column of the item row at the top of its band. A null mask leaves the field's own
// formatting alone, as for the quantity; "#,##0.00" keeps two decimals, so zero still prints a
// digit before the separator.
TRLDBText* campoA5(TRLContainer* pai, TDataSource* ds, const char* nome, const char* campo, double x, double w,
                   bool direita = false, const char* mascara = nullptr) {
  // The qualification is needed: the parameter campo hides the function of the same name.
  auto* t = prgen::campo(pai, QString::fromLatin1(nome), ds, QString::fromLatin1(campo), x, 0, w, 7);
  if (direita) t->Alignment = kv::rel::Alinhamento::Direita;
  if (mascara) t->DisplayMask = QString::fromLatin1(mascara);
  return t;
}

}  // namespace

TNotaSimplesA5::TNotaSimplesA5() {
  Relatorio = std::make_unique<TRLReport>(QStringLiteral("NotaSimplesA5"));
  TRLReport* r = Relatorio.get();
  r->PageSetup.PaperSize = fpA4;
  // Landscape A4 is 297 mm wide, so each half has the size of an upright A5 sheet.
  r->PageSetup.Orientation = poLandscape;
  r->Margins = {8, 8, 8, 8};
  r->Font = fonte(7);
  // The report and the detail fields keep the address of DsItens, not a copy, so it must stay in
  // place as long as they are used.
  r->DataSource = &DsItens;
  r->Title = QStringLiteral("Nota Simples A5");

  Cabecalho = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  Cabecalho->Height = 150;
  Imagem = poe(new TRLImage(Cabecalho, QStringLiteral("Imagem")), 0, 0, 80, 48);
  // Together these fit a logo of any shape into the 80 x 48 box, centred and undistorted.
  Imagem->Stretch = Imagem->Proportional = Imagem->Center = true;
  EmpresaVenda = rotuloA5(Cabecalho, "EmpresaVenda", "", 86, 0, 330, 10, true);
  EmpresaVenda->Height = 16;
  QrDados = rotuloA5(Cabecalho, "QrDados", "", 86, 17, 330);
  QrMensagem = rotuloA5(Cabecalho, "QrMensagem", "", 86, 29, 330);
  QrTipoNota = rotuloA5(Cabecalho, "QrTipoNota", "Nota", 86, 42, 330, 10, true);
  QrTipoNota->Height = 16;
  QrTipoNota->Alignment = kv::rel::Alinhamento::Centro;
  auto* pg = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("QrPagina"), itPageNumber), 430, 0, 90, 12);
  pg->Text = QStringLiteral("Pg: ");
  pg->Alignment = kv::rel::Alinhamento::Direita;
  LbData = rotuloA5(Cabecalho, "LbData", "Data:", 0, 62, 46);
  DataVendaX = rotuloA5(Cabecalho, "DataVendaX", "", 48, 62, 66);
  LbEmissao = rotuloA5(Cabecalho, "LbEmissao", "Emissão:", 120, 62, 45);
  DataHoraVendaX = rotuloA5(Cabecalho, "DataHoraVendaX", "", 165, 62, 100);
  rotuloA5(Cabecalho, "LbDoc", "Doc.:", 280, 62, 30);
  Numero = rotuloA5(Cabecalho, "Numero", "", 310, 62, 120, 7, true);
  rotuloA5(Cabecalho, "LbNF", "N.F.:", 435, 62, 25);
  NF = rotuloA5(Cabecalho, "NF", "", 460, 62, 60);
  rotuloA5(Cabecalho, "LbNome", "Nome:", 0, 76, 46);
  Nome = rotuloA5(Cabecalho, "Nome", "", 48, 76, 472, 7, true);
  rotuloA5(Cabecalho, "LbEndereco", "Endereço:", 0, 88, 46);
  // Twelve units high from 88, the address ends at 100, just above the CPF/CNPJ row at 101; a
  // taller memo would overlap it.
  QrEndereco = poe(new TRLMemo(Cabecalho, QStringLiteral("QrEndereco")), 48, 88, 472, 12);
  QrEndereco->SetFont(fonte(7));
  LbCpf = rotuloA5(Cabecalho, "LbCpf", "CPF/CNPJ:", 0, 101, 46);
  CpfCnpj = rotuloA5(Cabecalho, "CpfCnpj", "", 48, 101, 150);
  LbInscricaoEstadual = rotuloA5(Cabecalho, "LbInscricaoEstadual", "Insc. Est.:", 200, 101, 45);
  QrInscricaoEstadual = rotuloA5(Cabecalho, "QrInscricaoEstadual", "", 245, 101, 120);
  LbCep = rotuloA5(Cabecalho, "LbCep", "CEP:", 0, 113, 46);
  CEP = rotuloA5(Cabecalho, "CEP", "", 48, 113, 100);
  rotuloA5(Cabecalho, "LbFone", "Fone:", 200, 113, 45);
  FoneComercial = rotuloA5(Cabecalho, "FoneComercial", "", 245, 113, 150);
  linha(Cabecalho, QStringLiteral("Linha1"), 128);
  // The column titles repeat the x and width of the detail fields below, so move both together.
  // The last column starts at 434 and is 86 wide, ending exactly at 520.
  rotuloA5(Cabecalho, "LbCodigo", "Código", 0, 133, 50, 7, true);
  rotuloA5(Cabecalho, "LbDescricao", "Descrição", 52, 133, 200, 7, true);
  rotuloA5(Cabecalho, "LbUn", "Un", 254, 133, 22, 7, true);
  rotuloA5(Cabecalho, "LbQtde", "Qtde", 278, 133, 36, 7, true)->Alignment = kv::rel::Alinhamento::Direita;
  LbPreco = rotuloA5(Cabecalho, "LbPreco", "Preço R$", 316, 133, 52, 7, true);
  LbDesconto = rotuloA5(Cabecalho, "LbDesconto", "%Des", 370, 133, 30, 7, true);
  LbAcres = rotuloA5(Cabecalho, "LbAcres", "%Acré", 402, 133, 30, 7, true);
  LbPagar = rotuloA5(Cabecalho, "LbPagar", "Pagar R$", 434, 133, 86, 7, true);
  for (TRLLabel* l : {LbPreco, LbDesconto, LbAcres, LbPagar}) l->Alignment = kv::rel::Alinhamento::Direita;
  LbLinha = rotuloA5(Cabecalho, "LbLinha", "", 0, 146, 10);
  linha(Cabecalho, QStringLiteral("Linha2"), 147);

  Detalhe = new TRLBand(r, btDetail, QStringLiteral("Detalhe"));
  Detalhe->Height = 13;
  QrCodigo = campoA5(Detalhe, &DsItens, "QrCodigo", "Codigo", 0, 50);
  QrDetalhada = new TRLDBMemo(Detalhe, QStringLiteral("QrDetalhada"));
  poe(QrDetalhada, 52, 0, 200, 12);
  QrDetalhada->DataSource = &DsItens;
  QrDetalhada->DataField = QStringLiteral("Detalhada");
  // A long description wraps inside its 200 units and the memo grows downwards, instead of running
  // into the unit column at 254.
  QrDetalhada->AutoSize = QrDetalhada->WordWrap = true;
  QrUnidade = campoA5(Detalhe, &DsItens, "QrUnidade", "Unidade", 254, 22);
  QrQtde = campoA5(Detalhe, &DsItens, "QrQtde", "Qtde", 278, 36, true);
  QrPrecoVenda = campoA5(Detalhe, &DsItens, "QrPrecoVenda", "PrecoVenda", 316, 52, true, "#,##0.00");
  QrDesconto = campoA5(Detalhe, &DsItens, "QrDesconto", "Desconto", 370, 30, true, "#,##0.00");
  QrAcrescimo = campoA5(Detalhe, &DsItens, "QrAcrescimo", "Acrescimo", 402, 30, true, "#,##0.00");
  QrTotal = campoA5(Detalhe, &DsItens, "QrTotal", "Total", 434, 86, true, "#,##0.00");

  Rodape = new TRLBand(r, btFooter, QStringLiteral("Rodape"));
  Rodape->Height = 110;
  linha(Rodape, QStringLiteral("Linha3"), 0);
  LbVendedor = rotuloA5(Rodape, "LbVendedor", "Vendedor:", 0, 4, 60);
  QrVendedor = rotuloA5(Rodape, "QrVendedor", "", 60, 4, 170);
  rotuloA5(Rodape, "QrVistoTitulo", "Visto", 0, 22, 30);
  QrVisto = rotuloA5(Rodape, "QrVisto", "______________________", 30, 22, 120);
  rotuloA5(Rodape, "LbDataVisto", "Data", 155, 22, 25);
  rotuloA5(Rodape, "QrDataVisto", "___/____/_____", 180, 22, 70);
  LbTotal = rotuloA5(Rodape, "LbTotal", "Total  da Nota R$ :", 290, 4, 140);
  Soma = rotuloA5(Rodape, "Soma", "", 432, 4, 88);
  LbOutrosDescontos = rotuloA5(Rodape, "LbOutrosDescontos", "Outros Descontos R$ :", 290, 16, 140);
  TotDesconto = rotuloA5(Rodape, "TotDesconto", "", 432, 16, 88);
  LbTotalPagar = rotuloA5(Rodape, "LbTotalPagar", "Total  a Pagar R$ :", 290, 28, 140, 8, true);
  TotLiquido = rotuloA5(Rodape, "TotLiquido", "", 432, 28, 88, 8, true);
  // Right alignment puts the amounts' edge at 432 + 88 = 520, in line with the item totals above.
  for (TRLLabel* l : {LbTotal, Soma, LbOutrosDescontos, TotDesconto, LbTotalPagar, TotLiquido})
    l->Alignment = kv::rel::Alinhamento::Direita;
  QRMemo1 = poe(new TRLMemo(Rodape, QStringLiteral("QRMemo1")), 0, 44, kLarguraA5, 44);
  QRMemo1->SetFont(fonte(6.5));
  QRMemo1->WordWrap = true;
  Credito = rotuloA5(Rodape, "Credito", "", 0, 96, kLarguraA5, 6);
  // Docking to the bottom edge decides the vertical position, over the 96 given at creation.
  Credito->Align = faBottom;
  Credito->Caption = NomePrograma() + QStringLiteral(" - ") + SitePrograma();
  Credito->Alignment = kv::rel::Alinhamento::Centro;
}

TNotaSimplesA5::~TNotaSimplesA5() = default;

// The seller's title is set on every call, an empty one becoming "Vendedor:".
void TNotaSimplesA5::Monta(const QString& Simbolo, const QString& TituloVendedor, const QString& Pais,
                           const QString& Nif) {
  LbVendedor->Caption = (TituloVendedor.isEmpty() ? QStringLiteral("Vendedor") : TituloVendedor) + QLatin1Char(':');
  // The amount column's caption acts as a switch: unless it starts with a capital P, the currency
  // and country captions below stay as they are. The constructor's "Pagar R$" passes, and so does
  // the text written here, so a second call can change the symbol again. With "US$" the column
  // reads "Pagar US$" and the footer "Total  a Pagar US$:".
  if (!LbPagar->Caption.startsWith(QLatin1Char('P'))) return;
  LbPreco->Caption = QStringLiteral("Preço ") + Simbolo;
  LbPagar->Caption = QStringLiteral("Pagar ") + Simbolo;
  LbOutrosDescontos->Caption = QStringLiteral("Outros Descontos ") + Simbolo + QStringLiteral(":");
  LbTotal->Caption = QStringLiteral("Total  da Nota ") + Simbolo + QStringLiteral(":");
  LbTotalPagar->Caption = QStringLiteral("Total  a Pagar ") + Simbolo + QStringLiteral(":");
  // Letter case is ignored, but the rest must match exactly. Nif is the caption for the tax
  // number, not the number itself; when empty, "NIF:" is used. The state registration loses both
  // label and value, and no branch restores these captions for another country.
  if (Pais.compare(QStringLiteral("ANGOLA"), Qt::CaseInsensitive) == 0) {
    LbCpf->Caption = (Nif.isEmpty() ? QStringLiteral("NIF") : Nif) + QLatin1Char(':');
    LbCep->Caption = QStringLiteral("C.P.");
    LbInscricaoEstadual->Visible = QrInscricaoEstadual->Visible = false;
  }
}
