/*
 * Builds a non-fiscal A4 note as bands and controls, and completes it while it prints. The
 * constructor creates the controls by name and then looks them up by those names to fill the
 * member pointers it did not set on creation. The queries get a connection and a default statement
 * there but are not opened. The caller opens them, sets the captions, the data source and
 * ValorLiquido, and runs the report. PrCaixaSimplesA4BeforePrint then reads those values, and
 * FantasiaAfterPrint carries names from VendaX into the summary once the header is out.
 */
#include "reports/Nota02.h"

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

// Points at the form built last and goes back to null when that form is destroyed.
TCaixaSimplesA4* CaixaSimplesA4 = nullptr;

namespace {
// 210 mm less two margins of 10 mm leaves 190 mm, and 190 / 25.4 * 96 gives about 718 units. The
// boxes, the rule and the memos take their widths from it, but the label and field positions below
// are plain numbers, so changing it alone does not move them.
constexpr double LarguraNotaA4 = 718;  // the printable width of the A4 page between its 10 mm margins

// x and y count from the corner of pai, so the positions start again at 0 in each band.
TRLDraw* caixa(TRLContainer* pai, const QString& nome, double x, double y, double w, double h) {
  return poe(new TRLDraw(pai, nome, dkRectangle), x, y, w, h);
}
}  // namespace

TCaixaSimplesA4::TCaixaSimplesA4(TZConnection* Rede) {
  CaixaSimplesA4 = this;
  // All seven queries share the one connection, which has to outlive the form.
  for (TZQuery* q : {&VendaDetX, &VendaX, &Cliente, &Estoque, &DetTmp, &Transito, &ItTrans}) q->SetConnection(Rede);
  // Default statements, without filter or order. Setting them opens nothing: the caller opens the
  // datasets, with a statement that picks out the document it wants to print.
  VendaDetX.SQL.SetText(QStringLiteral("select * from vendadet"));
  VendaX.SQL.SetText(QStringLiteral("select * from venda"));
  Cliente.SQL.SetText(QStringLiteral("select * from cliente"));
  Estoque.SQL.SetText(QStringLiteral("select * from estoque"));
  DetTmp.SQL.SetText(QStringLiteral("select * from detalhe"));
  Transito.SQL.SetText(QStringLiteral("select * from transito"));
  ItTrans.SQL.SetText(QStringLiteral("select * from ittrans"));

  PrCaixaSimplesA4 = std::make_unique<TRLReport>(QStringLiteral("PrCaixaSimplesA4"));
  TRLReport* r = PrCaixaSimplesA4.get();
  r->Font = fonte(8);
  // The detail band runs over the sale's items by default. A caller that prints from DetTmp
  // changes this before the run, and the item texts follow it in PrCaixaSimplesA4BeforePrint.
  r->DataSource = &DsVendaDetX;
  r->Title = QStringLiteral("Nota Simples");

  // Header: the company, the document, the customer and the column titles.
  Cabecalho = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  caixa(Cabecalho, QStringLiteral("Sh1"), 0, 0, 526, 80);
  // The first box ends at 526 and this one starts at 530, leaving a gap of 4. Its width is 718 -
  // 530 = 188, so it ends flush with the right edge of the page.
  caixa(Cabecalho, QStringLiteral("Sh2"), 530, 0, LarguraNotaA4 - 530, 80);
  Imagem = poe(new TRLImage(Cabecalho, QStringLiteral("Imagem")), 4, 5, 96, 69);
  Imagem->Stretch = Imagem->Proportional = true;
  // The names in these tables are the keys that the ache calls further down search for, so a label
  // renamed here must be renamed there too. An empty caption marks a text that is filled in later.
  rotulos(Cabecalho,
          {{"EmpresaVenda", "", 104, 6, 418, 12, true},
           {"QrDados", "", 104, 26, 418, 8},
           {"QrMensagem", "", 104, 40, 418, 8},
           {"QrTopoNaoFiscal", "Não é documento Fiscal - Não é Válido como Garantia de Mercadoria", 104, 60, 418, 7},
           {"QrTipoNota", "", 534, 4, 180, 10, true},
           {"QrNumero", "", 534, 22, 180, 11, true},
           {"LbEmissao", "Emissão:", 534, 44, 44},
           {"QrEmissao", "", 580, 44, 134},
           {"LbPagina", "Página:", 534, 60, 44}});
  auto* pagina = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("QrPagina"), itPageNumber), 580, 60, 24, 12);
  // It starts at 604, exactly where the current page number ends (580 + 24), and carries the slash
  // itself, so the two controls read as one text such as 2/5.
  auto* paginas = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("QrPaginas"), itLastPageNumber), 604, 60, 40, 12);
  paginas->Text = QStringLiteral("/");
  for (TRLSystemInfo* s : {pagina, paginas}) s->SetFont(fonte(7));
  Linha1 = poe(new TRLDraw(Cabecalho, QStringLiteral("Linha1"), dkLine), 0, 84, LarguraNotaA4, 1);
  rotulos(Cabecalho, {{"LbNome", "Nome:", 4, 88, 40},
                      {"QrRsocial", "R.Social:", 352, 88, 50},
                      {"LbCpf", "CPF/CNPJ:", 4, 102, 56},
                      {"CpfCnpj", "", 62, 102, 134},
                      {"LbInscricaoEstadual", "Insc.Est.:", 200, 102, 52},
                      {"LbFone", "Fone:", 380, 102, 30},
                      {"LbFax", "FAX:", 616, 102, 26},
                      {"LbEndereco", "Endereço:", 4, 116, 50},
                      {"LbNumeroEndereco", "N.", 360, 116, 14},
                      {"LbUF", "UF:", 604, 116, 20},
                      {"LbBairro", "Bairro:", 4, 130, 40},
                      {"LbCep", "CEP:", 250, 130, 26},
                      {"LbPeso", "Peso:", 364, 130, 30},
                      {"QrPEso", "", 396, 130, 70},
                      {"LbNF", "N.F.:", 470, 130, 28},
                      {"LbReferencia", "Referência:", 4, 144, 60},
                      {"LbData", "Data:", 560, 144, 30},
                      {"DataVenda", "", 592, 144, 124}});
  // Fantasia shows the customer name stored in the sale, while QrNome below shows the one from the
  // customer record. The two can differ, and each is blank if its own dataset has no row.
  campos(Cabecalho, &DsVendaX, {{"Fantasia", "cliente", 46, 88, 300, 8, true}, {"QrNF", "nf", 500, 130, 100}});
  campos(Cabecalho, &DsCliente,
         {{"QrNome", "nome", 404, 88, 312},
          {"InscricaoEstadual", "inscricaoestadual", 254, 102, 120},
          {"QrFoneComercial", "fonecomercial", 412, 102, 100},
          {"QrFoneResidencial", "foneresidencial", 514, 102, 100},
          {"QrFax", "fax", 644, 102, 72},
          {"QrEndereco", "endereco", 56, 116, 300},
          {"QrNumeroEndereco", "numero", 376, 116, 50},
          {"QrCidade", "cidade", 430, 116, 170},
          {"QrEstado", "estado", 626, 116, 30},
          {"QrBairro", "bairro", 46, 130, 200},
          {"QrCep", "cep", 278, 130, 80},
          {"QrReferencia", "referencia", 66, 144, 400}});
  // The consumer typed for the fiscal document covers the customer fields.
  QrCpf = poe(new TRLMemo(Cabecalho, QStringLiteral("QrCpf")), 0, 87, LarguraNotaA4, 68);
  QrCpf->SetFont(fonte(9, true));
  // The solid white background is what hides the fields beneath. The memo starts at 87, just under
  // the rule at 84, and stays hidden until the caller makes it visible. It also covers DataVenda,
  // whose caption must still be set because the dollar quotation reads it.
  QrCpf->Color = clWhite;
  QrCpf->Visible = false;
  Cabecalho->Height = 162;
  // The column titles, on every page below the header.
  auto* titulos = new TRLBand(r, btColumnHeader, QStringLiteral("Colunas"));
  titulos->Height = 20;
  caixa(titulos, QStringLiteral("Sh3"), 0, 0, LarguraNotaA4, 18);
  rotulos(titulos, {{"LbCodigo", "Código", 2, 3, 60},
                    {"LbCodigoFornecedor", "Código Forn", 64, 3, 70},
                    {"LbDetalhada", "Descrição do Produto", 138, 3, 280},
                    {"LbUnidade", "Und", 430, 3, 26},
                    {"LbQtde", "Qtde", 460, 3, 44},
                    {"LbPreco", "Preço R$", 508, 3, 60},
                    {"LbAcrescimo", "% Acrés", 572, 3, 44},
                    {"LbDesconto", "% Desc.", 620, 3, 40},
                    {"LbTotal", "Pagar R$", 664, 3, 52}});
  // Each rule stands 2 units left of the column text it precedes: 136 for the description at 138,
  // 428 for the unit at 430, and so on to 662 for the total at 664. Moving a column means changing
  // its title, its rule and its item field together.
  const double colunas[] = {136, 428, 458, 506, 570, 618, 662};
  // The loop yields the names Col1 to Col7 that the lookups below ask for, so the limit must stay
  // equal to the size of colunas.
  for (int i = 0; i < 7; ++i) coluna(titulos, QStringLiteral("Col%1").arg(i + 1), colunas[i], 0, 18);

  // One row per item.
  BandaDados = new TRLBand(r, btDetail, QStringLiteral("BandaDados"));
  BandaDados->Height = 14;
  // Makes the item texts that may need more than one line. With AutoSize and WordWrap a long
  // description continues below within its column instead of being cut at the column's edge. The
  // data source is left unset here, because it is known for certain only when printing starts.
  auto memo = [this](const char* nome, const char* c, double x, double w) {
    auto* m = poe(new TRLDBMemo(BandaDados, QString::fromUtf8(nome)), x, 1, w, 12);
    m->DataField = QString::fromUtf8(c);
    m->AutoSize = m->WordWrap = true;
    m->SetFont(fonte(7));
    return m;
  };
  QrCodigo = memo("QrCodigo", "codigo", 2, 60);
  QrCodigoFornecedor = memo("QrCodigoFornecedor", "codigofornecedor", 64, 70);
  QrDetalhada = memo("QrDetalhada", "detalhada", 138, 280);
  // The null data source is deliberate for the same reason: PrCaixaSimplesA4BeforePrint binds
  // these fields to whatever source the report then has.
  campos(BandaDados, nullptr,
         {{"QrUnidade", "unidade", 430, 1, 26},
          {"QrQtde", "qtde", 460, 1, 44},
          {"QrPrecoVenda", "precovenda", 508, 1, 60},
          {"QrAcrescimo", "acrescimo", 572, 1, 44},
          {"QrDesconto", "desconto", 620, 1, 40},
          {"QrTotal", "total", 664, 1, 52}});

  // Summary: the receivers, the totals and the observations.
  Rodape = new TRLBand(r, btSummary, QStringLiteral("Rodape"));
  Rodape->Height = 112;
  caixa(Rodape, QStringLiteral("Sh4"), 0, 4, 122, 40);
  rotulos(Rodape, {{"LbQtdeItens", "Qtde Itens", 4, 8, 56},
                   {"QtdeItens", "", 4, 24, 56, 9, true},
                   {"LbVolumes", "Volumes", 64, 8, 54},
                   {"QrResponsavel", "Responsável / Vendedor :", 128, 8, 110},
                   {"QrNomeVendedor", "", 240, 8, 190},
                   {"QrVisto", "Data Recebimento: ____/____/______", 128, 26, 300},
                   {"LbAceite", "Aceite do Cliente: ______________________________________", 128, 44, 300},
                   {"QrCliente", "", 220, 58, 210},
                   {"LbTotalNota", "Total  da Nota R$ :", 440, 8, 170},
                   {"Soma", "", 612, 8, 104},
                   {"LbOutrosDescontos", "Outros Desc. R$ :", 440, 22, 170},
                   {"Desconto", "", 612, 22, 104},
                   {"LbTotalPagar", "Total  a Pagar R$ :", 440, 36, 170, 8, true},
                   {"Liquido", "", 612, 36, 104, 8, true},
                   {"LbDolar", "Valor em US$:", 440, 50, 170},
                   {"QrDolar", "", 612, 50, 104}});
  // The observations come below the other summary controls because the memo grows downwards with
  // its text. The width of 718 - 8 = 710 leaves 4 units free on either side.
  QrMemo1 = poe(new TRLMemo(Rodape, QStringLiteral("QrMemo1")), 4, 76, LarguraNotaA4 - 8, 14);
  QrMemo1->AutoSize = QrMemo1->WordWrap = true;
  QrMemo1->SetFont(fonte(8));

  // The search starts at the report rather than at a band, since the named controls are spread
  // over the header, the column titles, the items and the summary. The pointers only refer to the
  // controls. The class never deletes through them, and they must not be used after the report is
  // gone.
  auto* c = static_cast<TRLContainer*>(r);
  EmpresaVenda = ache<TRLLabel>(c, "EmpresaVenda");
  QrDados = ache<TRLLabel>(c, "QrDados");
  QrMensagem = ache<TRLLabel>(c, "QrMensagem");
  QrTopoNaoFiscal = ache<TRLLabel>(c, "QrTopoNaoFiscal");
  QrTipoNota = ache<TRLLabel>(c, "QrTipoNota");
  QrNumero = ache<TRLLabel>(c, "QrNumero");
  QrEmissao = ache<TRLLabel>(c, "QrEmissao");
  LbNome = ache<TRLLabel>(c, "LbNome");
  QrRsocial = ache<TRLLabel>(c, "QrRsocial");
  LbCpf = ache<TRLLabel>(c, "LbCpf");
  CpfCnpj = ache<TRLLabel>(c, "CpfCnpj");
  LbInscricaoEstadual = ache<TRLLabel>(c, "LbInscricaoEstadual");
  LbCep = ache<TRLLabel>(c, "LbCep");
  LbReferencia = ache<TRLLabel>(c, "LbReferencia");
  LbPeso = ache<TRLLabel>(c, "LbPeso");
  QrPEso = ache<TRLLabel>(c, "QrPEso");
  DataVenda = ache<TRLLabel>(c, "DataVenda");
  // The type given to ache must match the class the control was created with: texts from campos
  // are TRLDBText, those from rotulos are TRLLabel.
  Fantasia = ache<TRLDBText>(c, "Fantasia");
  QrNome = ache<TRLDBText>(c, "QrNome");
  InscricaoEstadual = ache<TRLDBText>(c, "InscricaoEstadual");
  LbCodigo = ache<TRLLabel>(c, "LbCodigo");
  LbCodigoFornecedor = ache<TRLLabel>(c, "LbCodigoFornecedor");
  LbDetalhada = ache<TRLLabel>(c, "LbDetalhada");
  LbUnidade = ache<TRLLabel>(c, "LbUnidade");
  LbQtde = ache<TRLLabel>(c, "LbQtde");
  LbPreco = ache<TRLLabel>(c, "LbPreco");
  LbAcrescimo = ache<TRLLabel>(c, "LbAcrescimo");
  LbDesconto = ache<TRLLabel>(c, "LbDesconto");
  LbTotal = ache<TRLLabel>(c, "LbTotal");
  Col1 = ache<TRLDraw>(c, "Col1");
  Col2 = ache<TRLDraw>(c, "Col2");
  Col3 = ache<TRLDraw>(c, "Col3");
  Col4 = ache<TRLDraw>(c, "Col4");
  Col5 = ache<TRLDraw>(c, "Col5");
  Col6 = ache<TRLDraw>(c, "Col6");
  Col7 = ache<TRLDraw>(c, "Col7");
  QrUnidade = ache<TRLDBText>(c, "QrUnidade");
  QrQtde = ache<TRLDBText>(c, "QrQtde");
  QrPrecoVenda = ache<TRLDBText>(c, "QrPrecoVenda");
  QrAcrescimo = ache<TRLDBText>(c, "QrAcrescimo");
  QrDesconto = ache<TRLDBText>(c, "QrDesconto");
  QrTotal = ache<TRLDBText>(c, "QrTotal");
  QtdeItens = ache<TRLLabel>(c, "QtdeItens");
  QrResponsavel = ache<TRLLabel>(c, "QrResponsavel");
  QrNomeVendedor = ache<TRLLabel>(c, "QrNomeVendedor");
  QrVisto = ache<TRLLabel>(c, "QrVisto");
  QrCliente = ache<TRLLabel>(c, "QrCliente");
  LbTotalNota = ache<TRLLabel>(c, "LbTotalNota");
  Soma = ache<TRLLabel>(c, "Soma");
  LbOutrosDescontos = ache<TRLLabel>(c, "LbOutrosDescontos");
  Desconto = ache<TRLLabel>(c, "Desconto");
  LbTotalPagar = ache<TRLLabel>(c, "LbTotalPagar");
  Liquido = ache<TRLLabel>(c, "Liquido");
  LbDolar = ache<TRLLabel>(c, "LbDolar");
  QrDolar = ache<TRLLabel>(c, "QrDolar");

  for (TRLLabel* l : {QrTipoNota, QrNumero}) l->Alignment = kv::rel::Alinhamento::Centro;
  for (TRLLabel* l : {LbTotalNota, LbOutrosDescontos, LbTotalPagar, LbDolar, Soma, Desconto, Liquido, QrDolar})
    l->Alignment = kv::rel::Alinhamento::Direita;
  for (TRLDBText* t : {QrQtde, QrPrecoVenda, QrAcrescimo, QrDesconto, QrTotal})
    t->Alignment = kv::rel::Alinhamento::Direita;
  // The masks apply to the database fields only. The totals in the summary are labels, so their
  // captions must arrive already formatted.
  QrPrecoVenda->DisplayMask = QrTotal->DisplayMask = QStringLiteral("#,##0.00");
  QrAcrescimo->DisplayMask = QrDesconto->DisplayMask = QStringLiteral("0.00");
  // The dollar pair is shown again by the Angola branch of PrCaixaSimplesA4BeforePrint. Nothing in
  // this class shows the weight pair, so a caller that wants the weight has to make both controls
  // visible.
  for (TRLElement* e : std::initializer_list<TRLElement*>{LbPeso, QrPEso, LbDolar, QrDolar}) e->Visible = false;
  // The server's time is taken when the form is built, not when it prints, so running the same
  // form again shows the same issue time.
  QrEmissao->Caption = AgoraServidor().DataHoraTexto;

  // Both handlers capture this. That holds because the report is a member and is destroyed with
  // the form, but the form must stay at its address while the report exists.
  r->BeforePrint = [this](TRLReport* s, bool& p) { PrCaixaSimplesA4BeforePrint(s, p); };
  Cabecalho->AfterPrint = [this](TRLBand*) { FantasiaAfterPrint(); };
  // FormCreate: the seller's title of the settings.
  QrResponsavel->Caption = titulovendedor + QLatin1Char(':');
}

TCaixaSimplesA4::~TCaixaSimplesA4() {
  // The test matters when two forms overlap: if a second one was built meanwhile, the pointer
  // already belongs to it and must survive the end of the first.
  if (CaixaSimplesA4 == this) CaixaSimplesA4 = nullptr;
}

void TCaixaSimplesA4::FormClose() {
  for (TZQuery* q : {&Estoque, &Cliente, &VendaX, &VendaDetX, &Transito, &ItTrans}) q->Close();
}

// Runs after the caller has filled the form, so what it writes replaces the captions set earlier.
void TCaixaSimplesA4::PrCaixaSimplesA4BeforePrint(TRLReport*, bool&) {
  // A rental note is recognised only by this caption, which the caller must set to exactly this
  // text with the currency symbol. It then keeps its own price and total titles. With the symbol
  // R$, any other note gets "Preço R$" and "Pagar R$".
  if (LbTotalNota->Caption != QStringLiteral("Total Locação ") + SimboloMoeda) {
    LbPreco->Caption = QStringLiteral("Preço ") + SimboloMoeda;
    LbTotal->Caption = QStringLiteral("Pagar ") + SimboloMoeda;
  }
  // Outside the test above, so rental notes get the current currency here too.
  LbTotalPagar->Caption = QStringLiteral("Total a Pagar ") + SimboloMoeda + QLatin1Char(':');
  LbOutrosDescontos->Caption = QStringLiteral("Outros Desc.") + SimboloMoeda + QLatin1Char(':');
  // The comparison is exact, so the setting must hold the name in capitals. Label and field of the
  // state registration are hidden together, otherwise one would print without the other.
  if (pais == QLatin1String("ANGOLA")) {
    LbInscricaoEstadual->Visible = false;
    InscricaoEstadual->Visible = false;
    // The configured name of the tax number wins, and NIF is used when that setting is empty.
    LbCpf->Caption = AngolaNif.isEmpty() ? QStringLiteral("NIF") : AngolaNif;
    LbCep->Caption = QStringLiteral("C.P.");
    LbDolar->Visible = QrDolar->Visible = true;
    // The quotation needs the sale's date and the net total. The date is read back from the
    // caption of DataVenda and the total from ValorLiquido, not from the text in Liquido, so both
    // must be set before the run. If ValorLiquido is left alone, its initial 0 is what gets
    // converted.
    QrDolar->Caption =
        FormatFloat(QStringLiteral("#,##0.00"),
                    CotacaoDolar(DateToQDate(TextoParaData(DataVenda->Caption)), ArredondaDuasCasas(ValorLiquido)));
  }
  // The item texts follow the report's data source (the sale's items or DetTmp).
  for (TRLDBText* t : std::initializer_list<TRLDBText*>{QrCodigo, QrCodigoFornecedor, QrDetalhada, QrPrecoVenda,
                                                        QrAcrescimo, QrDesconto, QrTotal, QrUnidade, QrQtde})
    t->DataSource = PrCaixaSimplesA4->DataSource;
}

void TCaixaSimplesA4::FantasiaAfterPrint() {
  // The sale may be closed or its statement may lack the column. Either case gives a null field,
  // which the lines below turn into an empty customer name or an untouched seller.
  const TField* cliente = VendaX.Active() ? VendaX.FindField(QStringLiteral("cliente")) : nullptr;
  const TField* vendedor = VendaX.Active() ? VendaX.FindField(QStringLiteral("vendedor")) : nullptr;
  QrCliente->Caption = cliente ? cliente->AsString() : QString();
  // A seller's name set by the caller takes precedence. The handler runs after each printed
  // header, and from the second time on the caption is normally filled already, so it stays as it
  // is.
  if (QrNomeVendedor->Caption.isEmpty() && vendedor) QrNomeVendedor->Caption = vendedor->AsString();
}
