/*
 * Lays out and completes the A4 note. Two shared builders place the header and item bands by
 * coordinates and field names; the constructor adds the summary band, then finds the elements by
 * name and keeps pointers through which captions are written. Printing fires the report's
 * BeforePrint, which restarts the item counter and runs Monta, and the detail band then repeats
 * over ImpTmp. Monta reads Cliente, ValorIpi, ValorLiquido and the DataVenda caption, so these
 * have to be filled before printing starts. FormClose closes the three queries but leaves the
 * report and its captions alone.
 */
#include "reports/EstSai02.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "reports/LayoutRelatorio.h"

using namespace prgen;

namespace {
// 210 mm less the two margins is 190 mm, which at 96 units to the inch comes to about 718. Left
// plus width of an element has to stay within it: the right-hand box starts at 524 and is 194
// wide.
constexpr double LarguraSaidas = 718;  // the printable width of an A4 page between its 10 mm margins
// Top of the column title strip. The strip is 20 high and so ends at 192, 4 units above the bottom
// of the 196 high header band.
constexpr double TopoColunas = 172;

// Reads a field of the current record as text. A closed dataset, one with no current row or a
// field the query lacks gives an empty string, so Monta can run without a partner record, but it
// cannot tell a missing field from an empty one.
QString texto(const TDataSet& q, const char* campo) {
  const TField* f = q.Active() && !q.Eof() ? q.FindField(QString::fromUtf8(campo)) : nullptr;
  return f ? f->AsString() : QString();
}
}  // namespace

namespace notaa4 {

// The element names are keys: ache finds the elements by these strings, here and in the form's
// constructor, so the compiler does not notice a rename made in one place only. Labels created
// with an empty caption are placeholders to be written before printing.
TRLBand* Cabecalho(TRLReport* r, TDataSource* Venda, TDataSource* Cliente) {
  auto* Cabecalho = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  Cabecalho->Height = 196;
  poe(new TRLDraw(Cabecalho, QStringLiteral("Sh1"), dkRectangle), 0, 0, 520, 76);
  poe(new TRLDraw(Cabecalho, QStringLiteral("Sh3"), dkRectangle), 524, 0, LarguraSaidas - 524, 76);
  auto* Imagem = poe(new TRLImage(Cabecalho, QStringLiteral("Imagem")), 4, 5, 115, 65);
  Imagem->Stretch = Imagem->Proportional = true;
  rotulos(Cabecalho, {{"EmpresaVenda", "", 124, 6, 392, 12, true},
                      {"QrDados", "", 124, 28, 392, 8},
                      {"QrMensagem", "", 124, 42, 392, 8},
                      {"QrTipoNota", "", 528, 4, 186, 10, true},
                      {"LbEmissao", "Emissão:", 528, 38, 44},
                      {"QrEmissao", "", 574, 38, 140},
                      {"LbPagina", "Página:", 528, 50, 44},
                      {"LbEmpresa", "Emp:", 528, 62, 30},
                      {"LbNome", "Nome:", 4, 82, 34},
                      {"LbRSocial", "R.Social:", 336, 82, 48},
                      {"LbCpf", "CPF/CNPJ:", 4, 96, 56},
                      {"CpfCnpj", "", 62, 96, 130},
                      {"LbInscricaoEstadual", "Insc.Est.:", 200, 96, 52},
                      {"LbFoneCom", "Fone Com.", 380, 96, 50},
                      {"LbFoneRes", "Res:", 524, 96, 24},
                      {"LbFax", "FAX:", 642, 96, 24},
                      {"LbEndereco", "Endereço:", 4, 110, 50},
                      {"Endereco", "", 56, 110, 500},
                      {"LbPeso", "Peso:", 560, 110, 30},
                      {"QrPEso", "", 592, 110, 80},
                      {"LbReferencia", "Referência:", 4, 124, 60},
                      {"QrReferencia", "", 66, 124, 490},
                      {"LbTraco", "-", 156, 138, 8},
                      {"LbUF", "UF:", 320, 138, 20},
                      {"LbCep", "CEP:", 380, 138, 26},
                      {"LbNF", "N.F.:", 492, 138, 28},
                      {"LbApelido", "ATT:", 4, 152, 28},
                      {"QrApelido", "", 34, 152, 400},
                      {"LbData", "Data:", 560, 152, 30},
                      {"DataVenda", "", 592, 152, 124}});
  campos(Cabecalho, Venda,
         {{"Numero", "numero", 528, 20, 186, 11, true},
          {"Empresa", "empresa", 560, 62, 154},
          {"Fantasia", "cliente", 40, 82, 290, 8, true},
          {"QrNf", "nf", 522, 138, 100}});
  // The page total starts at 598, exactly where the page number's box ends (574 + 24), and carries
  // the slash itself, so the two read as one text.
  auto* pagina = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("QrPagina"), itPageNumber), 574, 50, 24, 12);
  auto* paginas = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("QrPaginas"), itLastPageNumber), 598, 50, 40, 12);
  paginas->Text = QStringLiteral("/");
  for (TRLSystemInfo* s : {pagina, paginas}) s->SetFont(fonte(7));
  // These columns come from the partner query, which may read suppliers instead of customers
  // (Monta tests its SQL for that), so either query has to deliver them under these names.
  campos(Cabecalho, Cliente,
         {{"QrNome", "nome", 386, 82, 330},
          {"QrInscricaoEstadual", "inscricaoestadual", 254, 96, 120},
          {"QrFoneComercial", "fonecomercial", 432, 96, 90},
          {"QrFoneResidencial", "foneresidencial", 550, 96, 90},
          {"QrFax", "fax", 668, 96, 48},
          {"QrBairro", "bairro", 4, 138, 150},
          {"QrCidade", "cidade", 166, 138, 150},
          {"QrEstado", "estado", 342, 138, 30},
          {"QrCep", "cep", 408, 138, 80}});
  poe(new TRLDraw(Cabecalho, QStringLiteral("Sh4"), dkRectangle), 0, TopoColunas, LarguraSaidas, 20);
  rotulos(Cabecalho, {{"LbItem", "Ítem", 4, 176, 30},
                      {"LbCodigo", "Código", 36, 176, 72},
                      {"LbCodigoFornecedor", "Código Forn", 113, 176, 75},
                      {"LbDescricao", "Descrição", 193, 176, 229},
                      {"LbUnidade", "UN", 428, 176, 24},
                      {"LbQtde", "Qtde", 456, 176, 40},
                      {"LbIPI", "% IPI", 500, 176, 34},
                      {"LbPrecoVenda", "Preço R$", 538, 176, 44},
                      {"LbDesconto", "%des", 586, 176, 30},
                      {"LbAcrescimo", "%acré", 620, 176, 34},
                      {"LbPagar", "Pagar R$", 658, 176, 58}});
  // Drawn as a rectangle one unit wide, this is the column line between the supplier code, which
  // ends at 188, and the description, which starts at 193.
  poe(new TRLDraw(Cabecalho, QStringLiteral("Sh2"), dkRectangle), 190, TopoColunas, 1, 20);
  // The column lines stand in the gaps between titles: this one at 110 lies between the code,
  // ending at 108, and the supplier code, starting at 113. The numbers in the names do not follow
  // the order on the page, so go by the left position.
  coluna(Cabecalho, QStringLiteral("Linha07"), 110, TopoColunas, 20);
  coluna(Cabecalho, QStringLiteral("Linha00"), 425, TopoColunas, 20);
  coluna(Cabecalho, QStringLiteral("Linha01"), 454, TopoColunas, 20);
  coluna(Cabecalho, QStringLiteral("Linha04"), 498, TopoColunas, 20);
  coluna(Cabecalho, QStringLiteral("Linha03"), 536, TopoColunas, 20);
  coluna(Cabecalho, QStringLiteral("linha05"), 584, TopoColunas, 20);
  coluna(Cabecalho, QStringLiteral("Linha06"), 618, TopoColunas, 20);
  coluna(Cabecalho, QStringLiteral("Linha02"), 656, TopoColunas, 20);

  ache<TRLLabel>(Cabecalho, "QrTipoNota")->Alignment = kv::rel::Alinhamento::Centro;
  ache<TRLDBText>(Cabecalho, "Numero")->Alignment = kv::rel::Alinhamento::Centro;
  // Taken once, when the band is built, and not at printing: a form created at 10:00 and printed
  // at 10:20 shows 10:00 unless the caption is written again.
  ache<TRLLabel>(Cabecalho, "QrEmissao")->Caption = AgoraServidor().DataHoraTexto;
  // Hidden at the start; a caller that wants the item number has to show both this title and
  // QrItem in the item band, which is hidden separately.
  for (const char* n : {"LbItem", "LbPeso", "QrPEso"}) ache<TRLLabel>(Cabecalho, n)->Visible = false;
  return Cabecalho;
}

// Builds one item row whose lefts and widths repeat those of the column titles in Cabecalho. Monta
// later copies most widths from the titles, but no left positions, so moving a column means
// changing both builders.
TRLBand* Itens(TRLReport* r) {
  auto* A4Band = new TRLBand(r, btDetail, QStringLiteral("A4Band"));
  A4Band->Height = 14;
  rotulo(A4Band, QStringLiteral("QrItem"), QString(), 4, 1, 30);
  // The null source leaves these fields on the report's own DataSource, so a report that uses this
  // band must have one set; the form's constructor sets DsImpTmp.
  campos(A4Band, nullptr,
         {{"QrCodigo", "codigo", 36, 1, 72},
          {"QrCodigoFornecedor", "codigofornecedor", 113, 1, 75},
          {"QrLocal", "lote", 372, 1, 50},
          {"QrUnidade", "unidade", 428, 1, 24},
          {"QrQtde", "qtde", 456, 1, 40},
          {"QrIpi", "ipi", 500, 1, 34},
          {"QrPrecoVenda", "precovenda", 538, 1, 44},
          {"QrDesconto", "desconto", 586, 1, 30},
          {"QrAcrescimo", "acrescimo", 620, 1, 34},
          {"QrTotal", "total", 658, 1, 58}});
  // A long description wraps inside its column and the memo grows in height, instead of the text
  // running into the unit column at 428.
  auto* QrDetalhada = poe(new TRLDBMemo(A4Band, QStringLiteral("QrDetalhada")), 193, 1, 229, 12);
  QrDetalhada->DataField = QStringLiteral("DETALHADA");
  QrDetalhada->AutoSize = QrDetalhada->WordWrap = true;
  QrDetalhada->SetFont(fonte(7));

  for (const char* n : {"QrQtde", "QrIpi", "QrPrecoVenda", "QrDesconto", "QrAcrescimo", "QrTotal"})
    ache<TRLDBText>(A4Band, n)->Alignment = kv::rel::Alinhamento::Direita;
  // Money gets a thousands separator and two decimals, so 1234.5 prints as one thousand two
  // hundred thirty-four and fifty cents; the percentages below have no separator.
  ache<TRLDBText>(A4Band, "QrPrecoVenda")->DisplayMask = ache<TRLDBText>(A4Band, "QrTotal")->DisplayMask =
      QStringLiteral("#,##0.00");
  for (const char* n : {"QrIpi", "QrDesconto", "QrAcrescimo"})
    ache<TRLDBText>(A4Band, n)->DisplayMask = QStringLiteral("0.00");
  ache<TRLLabel>(A4Band, "QrItem")->Visible = false;
  // The lot field lies on top of the description column: it covers 372 to 422, and the description
  // 193 to 422. Whoever shows it must also narrow QrDetalhada to 179 or less (372 - 193), or the
  // two texts overprint.
  ache<TRLDBText>(A4Band, "QrLocal")->Visible = false;
  // The item number counts the rows printed since the report began.
  A4Band->BeforePrint = [](TRLBand* b, bool&) {
    // The count lives in the label's Tag, so the handler needs no form and works for any report
    // that uses this band. Such a report has to set the Tag to 0 before printing: after a run of
    // three rows, the next would otherwise start at 4.
    auto* item = ache<TRLLabel>(b, "QrItem");
    item->Caption = QString::number(item->Tag = item->Tag + 1);
  };
  // The band is already attached to the report through its constructor; the pointer returned is
  // only for further adjustment.
  return A4Band;
}

}  // namespace notaa4

// The order matters: the bands have to exist before the lookups by name, and the lookups have to
// be done before the alignments and the seller's title, which go through the member pointers. The
// queries are only prepared here, not opened.
TNotaSimplesA4::TNotaSimplesA4(TZConnection* Rede) {
  for (TZQuery* q : {&ImpTmp, &Venda, &Cliente}) q->SetConnection(Rede);
  // These statements have no filter and select whole tables. The text of Cliente has a second use:
  // Monta searches it for "fornec" to recognise a supplier, so a statement that reads suppliers
  // must contain that word.
  ImpTmp.SQL.SetText(QStringLiteral("select * from vendadet"));
  Venda.SQL.SetText(QStringLiteral("select * from venda"));
  Cliente.SQL.SetText(QStringLiteral("select * from cliente"));

  PrNotaSimplesA4 = std::make_unique<TRLReport>(QStringLiteral("PrNotaSimplesA4"));
  TRLReport* r = PrNotaSimplesA4.get();
  r->PageSetup.PaperSize = fpCustom;
  r->Font = fonte(8);
  r->DataSource = &DsImpTmp;
  r->Title = QStringLiteral("Nota Simples A4");

  Cabecalho = notaa4::Cabecalho(r, &DsVenda, &DsCliente);
  A4Band = notaa4::Itens(r);

  // A summary band prints once, after the last item row, so the totals do not repeat on the pages
  // of a long note.
  Rodape = new TRLBand(r, btSummary, QStringLiteral("Rodape"));
  Rodape->Height = 129;
  // Three blocks side by side: seller and signatures on the left, item count and volumes inside
  // the box from 338 to 458, totals from 470 on. The totals are plain labels and nothing here adds
  // up the items; their text has to be written into them.
  rotulos(Rodape, {{"QrResponsavel", "Resp / Vend :", 4, 6, 70},
                   {"QrDataVisto", "Data Recebimento: ______________________________", 4, 24, 330},
                   {"QrAceiteCliente", "Aceite do Cliente:", 4, 42, 100},
                   {"QrItens", "Qtde Itens", 340, 6, 60},
                   {"QtdeItens", "", 340, 20, 60, 9, true},
                   {"LbVolumes", "Volumes", 404, 6, 50},
                   {"LbTotalNota", "Total  da Nota R$:", 470, 6, 150},
                   {"Soma", "", 622, 6, 94},
                   {"LbOutrosDescontos", "Outros Desc. R$:", 470, 20, 150},
                   {"Desconto", "", 622, 20, 94},
                   {"LbTotIpi", "Total de Ipi R$:", 470, 34, 150},
                   {"Ipi", "", 622, 34, 94},
                   {"LbTotalPagar", "Total  a Pagar R$:", 470, 48, 150, 8, true},
                   {"Liquido", "", 622, 48, 94, 8, true}});
  poe(new TRLDraw(Rodape, QStringLiteral("Sh5"), dkRectangle), 338, 2, 120, 36);
  // The signature line shares left (106) and width (226) with QrClienteCiente, so the customer's
  // name prints right beneath it.
  poe(new TRLDraw(Rodape, QStringLiteral("Linha08"), dkLine), 106, 54, 226, 1);
  campos(Rodape, &DsVenda, {{"QrVendedor", "vendedor", 77, 6, 250}, {"QrClienteCiente", "cliente", 106, 58, 226}});
  // Placed below the other elements of the band, so that as it grows with the text it does not run
  // over them.
  QrMemo1 = poe(new TRLMemo(Rodape, QStringLiteral("QrMemo1")), 4, 80, LarguraSaidas - 8, 14);
  QrMemo1->AutoSize = QrMemo1->WordWrap = true;
  QrMemo1->SetFont(fonte(8));

  // Searching from the report instead of one band reaches all three bands, which is why names must
  // be unique across them: Desconto is a total, QrDesconto an item field and LbDesconto a column
  // title. The pointers kept do not own their elements and are valid only as long as
  // PrNotaSimplesA4 exists.
  auto* c = static_cast<TRLContainer*>(r);
  Imagem = ache<TRLImage>(c, "Imagem");
  Sh2 = ache<TRLDraw>(c, "Sh2");
  Linha04 = ache<TRLDraw>(c, "Linha04");
  QrDetalhada = ache<TRLDBMemo>(c, "QrDetalhada");
  EmpresaVenda = ache<TRLLabel>(c, "EmpresaVenda");
  QrDados = ache<TRLLabel>(c, "QrDados");
  QrMensagem = ache<TRLLabel>(c, "QrMensagem");
  QrTipoNota = ache<TRLLabel>(c, "QrTipoNota");
  QrEmissao = ache<TRLLabel>(c, "QrEmissao");
  LbEmpresa = ache<TRLLabel>(c, "LbEmpresa");
  LbCpf = ache<TRLLabel>(c, "LbCpf");
  CpfCnpj = ache<TRLLabel>(c, "CpfCnpj");
  LbCep = ache<TRLLabel>(c, "LbCep");
  LbInscricaoEstadual = ache<TRLLabel>(c, "LbInscricaoEstadual");
  Endereco = ache<TRLLabel>(c, "Endereco");
  LbReferencia = ache<TRLLabel>(c, "LbReferencia");
  QrReferencia = ache<TRLLabel>(c, "QrReferencia");
  LbPeso = ache<TRLLabel>(c, "LbPeso");
  QrPEso = ache<TRLLabel>(c, "QrPEso");
  LbNF = ache<TRLLabel>(c, "LbNF");
  QrApelido = ache<TRLLabel>(c, "QrApelido");
  LbData = ache<TRLLabel>(c, "LbData");
  DataVenda = ache<TRLLabel>(c, "DataVenda");
  Numero = ache<TRLDBText>(c, "Numero");
  Empresa = ache<TRLDBText>(c, "Empresa");
  QrNf = ache<TRLDBText>(c, "QrNf");
  QrInscricaoEstadual = ache<TRLDBText>(c, "QrInscricaoEstadual");
  LbItem = ache<TRLLabel>(c, "LbItem");
  LbCodigo = ache<TRLLabel>(c, "LbCodigo");
  LbCodigoFornecedor = ache<TRLLabel>(c, "LbCodigoFornecedor");
  LbDescricao = ache<TRLLabel>(c, "LbDescricao");
  LbUnidade = ache<TRLLabel>(c, "LbUnidade");
  LbQtde = ache<TRLLabel>(c, "LbQtde");
  LbIPI = ache<TRLLabel>(c, "LbIPI");
  LbPrecoVenda = ache<TRLLabel>(c, "LbPrecoVenda");
  LbDesconto = ache<TRLLabel>(c, "LbDesconto");
  LbAcrescimo = ache<TRLLabel>(c, "LbAcrescimo");
  LbPagar = ache<TRLLabel>(c, "LbPagar");
  Linha00 = ache<TRLDraw>(c, "Linha00");
  Linha02 = ache<TRLDraw>(c, "Linha02");
  Linha03 = ache<TRLDraw>(c, "Linha03");
  // The lower-case initial is part of the name given in Cabecalho and has to match it.
  linha05 = ache<TRLDraw>(c, "linha05");
  Linha06 = ache<TRLDraw>(c, "Linha06");
  QrItem = ache<TRLLabel>(c, "QrItem");
  QrCodigo = ache<TRLDBText>(c, "QrCodigo");
  QrCodigoFornecedor = ache<TRLDBText>(c, "QrCodigoFornecedor");
  QrLocal = ache<TRLDBText>(c, "QrLocal");
  QrUnidade = ache<TRLDBText>(c, "QrUnidade");
  QrQtde = ache<TRLDBText>(c, "QrQtde");
  QrIpi = ache<TRLDBText>(c, "QrIpi");
  QrPrecoVenda = ache<TRLDBText>(c, "QrPrecoVenda");
  QrDesconto = ache<TRLDBText>(c, "QrDesconto");
  QrAcrescimo = ache<TRLDBText>(c, "QrAcrescimo");
  QrTotal = ache<TRLDBText>(c, "QrTotal");
  QrResponsavel = ache<TRLLabel>(c, "QrResponsavel");
  QrDataVisto = ache<TRLLabel>(c, "QrDataVisto");
  QrAceiteCliente = ache<TRLLabel>(c, "QrAceiteCliente");
  QrItens = ache<TRLLabel>(c, "QrItens");
  QtdeItens = ache<TRLLabel>(c, "QtdeItens");
  LbTotalNota = ache<TRLLabel>(c, "LbTotalNota");
  Soma = ache<TRLLabel>(c, "Soma");
  LbOutrosDescontos = ache<TRLLabel>(c, "LbOutrosDescontos");
  Desconto = ache<TRLLabel>(c, "Desconto");
  LbTotIpi = ache<TRLLabel>(c, "LbTotIpi");
  Ipi = ache<TRLLabel>(c, "Ipi");
  LbTotalPagar = ache<TRLLabel>(c, "LbTotalPagar");
  Liquido = ache<TRLLabel>(c, "Liquido");
  QrVendedor = ache<TRLDBText>(c, "QrVendedor");
  QrClienteCiente = ache<TRLDBText>(c, "QrClienteCiente");

  // Captions and amounts are both right aligned, so each caption ends at 620, next to its amount,
  // and the amounts end together at 716.
  for (TRLLabel* l : {LbTotalNota, LbOutrosDescontos, LbTotIpi, LbTotalPagar, Soma, Desconto, Ipi, Liquido})
    l->Alignment = kv::rel::Alinhamento::Direita;
  r->BeforePrint = [this](TRLReport* s, bool& p) { PrNotaSimplesA4BeforePrint(s, p); };
  // FormCreate: the seller's title, and the seller's name right after it.
  QrResponsavel->Caption = titulovendedor + QLatin1Char(':');
  // Read after the caption is set, so a title that changes the label's width moves the name along.
  // With the width of 70 given above, the name starts at 4 + 70 + 3 = 77.
  QrVendedor->Left = QrResponsavel->Left + QrResponsavel->Width + 3;
}

TNotaSimplesA4::~TNotaSimplesA4() = default;

void TNotaSimplesA4::FormClose() {
  for (TZQuery* q : {&ImpTmp, &Cliente, &Venda}) q->Close();
}

// Leaves the print flag untouched, so this handler does not cancel a report.
void TNotaSimplesA4::PrNotaSimplesA4BeforePrint(TRLReport*, bool&) {
  // Back to zero for each run; without this, a second print of the same form would continue the
  // numbering of the first.
  QrItem->Tag = 0;
  Monta();
}

// Works on what the caller has already written: the title widths, the LbPagar and
// LbOutrosDescontos captions, the date and the two numeric totals. The steps build on each other,
// with the tax number's position last because its caption can change twice before that.
void TNotaSimplesA4::Monta() {
  // The parts are joined with fixed spaces: "Rua", "Central" and "12" give "Rua Central 12". An
  // empty part still leaves its space.
  Endereco->Caption = texto(Cliente, "logradouro") + QLatin1Char(' ') + texto(Cliente, "endereco") + QLatin1Char(' ') +
                      texto(Cliente, "numero");
  // A filled cgc wins even when cpf is filled too. With neither, or without a partner record, the
  // CPF caption stands before an empty number.
  if (!texto(Cliente, "cgc").isEmpty()) {
    LbCpf->Caption = QStringLiteral("CNPJ:");
    CpfCnpj->Caption = texto(Cliente, "cgc");
  } else {
    LbCpf->Caption = QStringLiteral("CPF:");
    CpfCnpj->Caption = texto(Cliente, "cpf");
  }
  // A supplier signs no receipt and has no reference point.
  if (Cliente.SQL.Text().contains(QLatin1String("fornec"), Qt::CaseInsensitive))
    for (TRLLabel* l : {QrDataVisto, QrAceiteCliente, QrReferencia, LbReferencia}) l->Visible = false;
  // With the lot column shown, the description keeps the width the caller gave it; taking the full
  // title width would run it under the lot.
  if (!QrLocal->Visible) QrDetalhada->Width = LbDescricao->Width;
  // The cells follow their titles, so a caller that changes the width of one of these columns only
  // has to change the title.
  QrCodigoFornecedor->Width = LbCodigoFornecedor->Width;
  QrUnidade->Width = LbUnidade->Width;
  QrQtde->Width = LbQtde->Width;
  QrPrecoVenda->Width = LbPrecoVenda->Width;
  QrDesconto->Width = LbDesconto->Width;
  QrAcrescimo->Width = LbAcrescimo->Width;
  QrTotal->Width = LbPagar->Width;
  // "Visto" and "Novo" mark a note whose last column was given another purpose. The whole block is
  // then skipped: the captions stay as the caller left them, and neither the IPI test nor the
  // Angolan variant is applied.
  if (LbPagar->Caption != QLatin1String("Visto") && LbPagar->Caption != QLatin1String("Novo")) {
    LbPrecoVenda->Caption = QStringLiteral("Preço ") + SimboloMoeda;
    LbPagar->Caption = QStringLiteral("Pagar ") + SimboloMoeda;
    // A caller that uses this line for a surcharge writes "Acréscimo:", which is kept only if it
    // matches exactly, colon included.
    if (LbOutrosDescontos->Caption != QStringLiteral("Acréscimo:"))
      LbOutrosDescontos->Caption = QStringLiteral("Outros Desc.") + SimboloMoeda + QLatin1Char(':');
    // The test after this caption uses the rounded amount: a ValorIpi of 0.004 counts as zero and
    // hides caption and amount together, while 0.01 keeps them.
    LbTotIpi->Caption = QStringLiteral("Total de Ipi ") + SimboloMoeda + QLatin1Char(':');
    // As the caption shows it, in cents.
    if (ArredondaDuasCasas(ValorIpi) == 0) Ipi->Visible = LbTotIpi->Visible = false;
    // Has to come after the IPI test, because it shows that line again and reuses it for the
    // dollar value; the other way round, a zero IPI would hide it.
    if (pais == QLatin1String("ANGOLA")) {
      Ipi->Visible = LbTotIpi->Visible = true;
      LbCpf->Caption = AngolaNif.isEmpty() ? QStringLiteral("NIF") : AngolaNif;
      LbCep->Caption = QStringLiteral("C.P.");
      LbTotIpi->Caption = QStringLiteral("Valor US$:");
      LbIPI->Visible = QrIpi->Visible = false;
      LbInscricaoEstadual->Visible = QrInscricaoEstadual->Visible = false;
      // Replaces the IPI amount with the net total, rounded to cents first, at the rate for the
      // note's date. The date is parsed back from the DataVenda caption, so that label must hold a
      // date text even if it is not shown.
      Ipi->Caption =
          FormatFloat(QStringLiteral("#,##0.00"),
                      CotacaoDolar(DateToQDate(TextoParaData(DataVenda->Caption)), ArredondaDuasCasas(ValorLiquido)));
    }
  }
  // Done last, once the caption is final ("CPF:", "CNPJ:" or the Angolan one), so the number
  // follows directly: left 4 and width 56 put it at 60.
  CpfCnpj->Left = LbCpf->Left + LbCpf->Width;
}
