/*
 * Builds the collection letter as bands of a report once, in the constructor, and fits the heights
 * to the texts each time Relatorio is called. The caller fills the public labels, memos and query
 * between the two, because the measuring needs the final texts. The header and the total band are
 * stacks of parts aligned to the top, so each band's height is the sum of its children's. The
 * detail rows and the sum read the same data source, DsParcela.
 */
#include "finance/gui/PrCobranca.h"

#include "reports/LayoutRelatorio.h"

namespace {

using namespace prgen;
using kv::rel::Alinhamento;

constexpr TColor kAmareloCobranca = 0xDFFFFF;  // RGB #FFFFDF
// The row colour runs on across letters for the whole run of the program (the
// first row printed is white).
bool linhaAmarelaCobranca = false;

// The height of 14 is a placeholder: Relatorio measures the three memos made here and sets the
// real one.
TRLMemo* memoCobranca(TRLBand* b, const QString& nome, double topo) {
  auto* m = poe(new TRLMemo(b, nome), 0, topo, LarguraA4, 14);
  m->WordWrap = true;
  m->SetFont(fonte(10));
  return m;
}

TRLDraw* vertical(TRLBand* b, const QString& nome, double x, double altura) {
  auto* d = poe(new TRLDraw(b, nome, dkLine), x, 0, 1, altura);
  return d;
}

}  // namespace

TRLReport* TPrintCobranca::Relatorio() {
  double cabecalho = 0, totalizador = 0;
  for (TRLMemo* m : {QrEndereco, QrTexto1, QrTexto2}) {
    m->Width = LarguraA4;
    // A blank address or closing text shrinks to nothing and the parts below close up, while
    // QrTexto1 keeps its measured height even when blank. The width is set before this, since the
    // height of wrapped text depends on it.
    m->Height = m->Lines.join(QString()).trimmed().isEmpty() && m != QrTexto1 ? 0 : m->AlturaNecessaria() + 4;
  }
  // The sum is right only while the direct children are stacked. With an address of 32 and an
  // opening text of 60 the header is 150 + 32 + 60 + 20 = 262; a child set beside another would be
  // counted as if it stood below it.
  for (TRLElement* e : Cabecalho->Children()) cabecalho += e->Height;
  for (TRLElement* e : Totalizador->Children()) totalizador += e->Height;
  Cabecalho->Height = cabecalho;
  Totalizador->Height = totalizador;
  // The form keeps ownership, so the pointer is good no longer than the form.
  return PrCartaCobranca.get();
}

QString CreditoCartaCobranca() { return QStringLiteral("Impresso pelo Kelvor Caixa"); }

TPrintCobranca::TPrintCobranca() : PrCartaCobranca(std::make_unique<TRLReport>(QStringLiteral("PrCartaCobranca"))) {
  TRLReport* r = PrCartaCobranca.get();
  r->Font = fonte(9);
  r->Title = QStringLiteral("Carta de Cobrança");
  // The report points at a member of this form. DsParcela is declared before PrCartaCobranca, so
  // the report is destroyed first and does not outlive its source.
  r->DataSource = &DsParcela;

  // The header stacks its parts: the fixed block, the customer's address, the
  // opening paragraph and the column titles.
  Cabecalho = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  auto* blocoTopo = poe(new TRLPanel(Cabecalho, QStringLiteral("PnCabecalho")), 0, 0, LarguraA4, 150);
  blocoTopo->Align = faTop;
  Imagem = poe(new TRLImage(blocoTopo, QStringLiteral("Imagem")), LarguraA4 / 2 - 60, 0, 120, 50);
  Imagem->Stretch = true;
  Imagem->Center = true;
  QrData = poe(new TRLLabel(blocoTopo, QStringLiteral("QrData")), 0, 56, LarguraA4, 14);
  QrData->Alignment = Alinhamento::Direita;
  QrTipoCarta = poe(new TRLLabel(blocoTopo, QStringLiteral("QrTipoCarta")), 0, 72, LarguraA4, 14);
  QrTipoCarta->Alignment = Alinhamento::Direita;
  QrTitulo = poe(new TRLLabel(blocoTopo, QStringLiteral("QrTitulo"),
                              QStringLiteral("Titulo da carta (Cobrança extra judicial)")),
                 0, 92, LarguraA4, 16);
  QrTitulo->SetFont(fonte(12, true));
  QrTitulo->Alignment = Alinhamento::Centro;
  rotulo(blocoTopo, QStringLiteral("LbPrezado"), QStringLiteral("Prezado(a) Senhor(a):"), 0, 116, 300, 10);
  QrDevedor = poe(new TRLLabel(blocoTopo, QStringLiteral("QrDevedor")), 0, 132, LarguraA4, 14);
  QrDevedor->SetFont(fonte(10, true));
  QrEndereco = memoCobranca(Cabecalho, QStringLiteral("QrEndereco"), 0);
  QrEndereco->Align = faTop;
  QrTexto1 = memoCobranca(Cabecalho, QStringLiteral("QrTexto1"), 0);
  QrTexto1->Align = faTop;
  auto* titulos = poe(new TRLPanel(Cabecalho, QStringLiteral("PnTitulos")), 0, 0, LarguraA4, 20);
  titulos->Align = faTop;
  rotulos(titulos, {{"LbDocumento", "Documento", 2, 4, 120, 8, true},
                    {"LbForma", "Forma de Pagamento", 126, 4, 160, 8, true},
                    {"LbCheque", "Chq / Banco / Agência / Cartão", 290, 4, 190, 8, true},
                    {"LbVencimento", "Vencimento", 484, 4, 110, 8, true},
                    {"LbValor", "Valor R$", 598, 4, 118, 8, true}});
  for (double x : {124.0, 288.0, 482.0, 596.0}) poe(new TRLDraw(titulos, QString(), dkLine), x, 2, 1, 18);

  BandaDados = new TRLBand(r, btDetail, QStringLiteral("BandaDados"));
  BandaDados->Height = 15;
  // The second text of each entry is the Parcela column it shows: banco stands under "Forma de
  // Pagamento" and cheque under the cheque, bank, branch and card title. The left edges repeat
  // those of the titles.
  campos(BandaDados, &DsParcela,
         {{"Db01", "documento", 2, 1, 120, 9},
          {"Db02", "banco", 126, 1, 160, 9},
          {"Db03", "cheque", 290, 1, 190, 9},
          {"Db04", "VENCIMENTO", 484, 1, 110, 9},
          {"Db05", "VALOR", 598, 1, 116, 9}});
  auto* vencimento = ache<TRLDBText>(BandaDados, "Db04");
  vencimento->Alignment = Alinhamento::Centro;
  vencimento->DisplayMask = QStringLiteral("dd/mm/yyyy");
  auto* valor = ache<TRLDBText>(BandaDados, "Db05");
  valor->Alignment = Alinhamento::Direita;
  valor->DisplayMask = QStringLiteral("#,##0.00");
  // The same four x positions as in the title panel, so the column rules run on from the titles
  // through the rows; change both lists together.
  for (double x : {124.0, 288.0, 482.0, 596.0}) vertical(BandaDados, QString(), x, 15);
  // Takes the colour for this row, then flips the flag for the next. The five texts get the colour
  // as well as the band, so that none shows a different background. As the flag is not reset here,
  // a letter of three rows makes the next one start with the other colour.
  BandaDados->BeforePrint = [this](TRLBand* b, bool&) {
    const TColor cor = linhaAmarelaCobranca ? kAmareloCobranca : clWhite;
    linhaAmarelaCobranca = !linhaAmarelaCobranca;
    b->Color = cor;
    for (const char* n : {"Db01", "Db02", "Db03", "Db04", "Db05"}) ache<TRLDBText>(BandaDados, n)->Color = cor;
  };

  Totalizador = new TRLBand(r, btSummary, QStringLiteral("Totalizador"));
  Totalizador->Color = clWhite;
  auto* total = poe(new TRLPanel(Totalizador, QStringLiteral("PnTotal")), 0, 0, LarguraA4, 26);
  total->Align = faTop;
  linha(total, QStringLiteral("TracoTotal"), 0);
  rotulo(total, QStringLiteral("LbTotal"), QStringLiteral("Total"), 484, 4, 110, 10, true);
  Soma1 = poe(new TRLDBResult(total, QStringLiteral("Soma1")), 598, 4, 116, 14);
  Soma1->DataSource = &DsParcela;
  Soma1->DataField = QStringLiteral("VALOR");
  Soma1->Info = riSum;
  Soma1->DisplayMask = QStringLiteral("#,##0.00");
  Soma1->Alignment = Alinhamento::Direita;
  Soma1->SetFont(fonte(10, true));
  QrTexto2 = memoCobranca(Totalizador, QStringLiteral("QrTexto2"), 0);
  QrTexto2->Align = faTop;

  QrRemetente = new TRLBand(r, btSummary, QStringLiteral("QrRemetente"));
  QrRemetente->Height = 100;
  // Each entry holds the address of a member pointer, so the loop can both create the label and
  // store it in the form. The values start empty.
  const struct {
    const char* Rotulo;
    TRLLabel** Valor;
    const char* Nome;
  } remetente[] = {{"Endereço:", &QrEnderecoRemetente, "QrEnderecoRemetente"},
                   {"Cidade / estado", &QrCidadeRemetente, "QrCidadeRemetente"},
                   {"Cep:", &QrCepRemetente, "QrCepRemetente"},
                   {"Email:", &QrEmailRemetente, "QrEmailRemetente"},
                   {"Telefone:", &QrTelefoneRemetente, "QrTelefoneRemetente"}};
  rotulo(QrRemetente, QStringLiteral("LbRemetente"), QStringLiteral("Remetente:"), 0, 4, 200, 10, true);
  double topo = 20;
  // The five rows start at 20, 35, 50, 65 and 80, within the band's height of 100; a sixth would
  // start at 95 and need a taller band.
  for (const auto& l : remetente) {
    rotulo(QrRemetente, QString(), QString::fromUtf8(l.Rotulo), 0, topo, 100, 9);
    *l.Valor = rotulo(QrRemetente, QString::fromLatin1(l.Nome), QString(), 104, topo, LarguraA4 - 104, 9);
    topo += 15;
  }

  RLBand2 = new TRLBand(r, btFooter, QStringLiteral("RLBand2"));
  RLBand2->Height = 14;
  auto* credito = rotulo(RLBand2, QStringLiteral("LbCredito"), CreditoCartaCobranca(), 0, 1, LarguraA4, 7);
  credito->Alignment = Alinhamento::Direita;
}
