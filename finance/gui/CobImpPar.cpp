/*
 * Builds the printed agreement by which a debtor acknowledges a debt and pays it in instalments.
 * The constructor creates the bands in reading order: parties and origin of the debt, column
 * titles, one detail line per instalment, total and confession, numbered clauses, signatures.
 * Instalments and their total come from DsParcela. Texts that vary by agreement start empty and
 * stay reachable through members, so they have to be set before the report is printed.
 */
#include "finance/gui/CobImpPar.h"

#include "reports/LayoutRelatorio.h"

namespace {

using namespace prgen;
using kv::rel::Alinhamento;

// A paragraph that grows downwards with its text, at the foot of its band.
TRLMemo* paragrafoParcelamento(TRLBand* b, const QString& nome, double topo, const QString& texto = QString()) {
  // Starts one line high (13) and grows as the text wraps. Nothing may be placed under it in the
  // same band, or longer text would run over it.
  auto* m = poe(new TRLMemo(b, nome), 0, topo, LarguraA4, 13);
  m->WordWrap = true;
  m->AutoSize = true;
  m->SetFont(fonte(9));
  // An empty text leaves the memo without lines, to be filled later through the returned pointer.
  if (!texto.isEmpty()) m->Lines = QStringList{texto};
  return m;
}

// A clause: its bold heading and its paragraph, in a summary band of its own.
TRLMemo* clausulaParcelamento(TRLReport* r, const QString& nome, const QString& titulo, const QString& texto) {
  auto* b = new TRLBand(r, btSummary, nome);
  rotulo(b, nome + QStringLiteral("Titulo"), titulo, 0, 6, LarguraA4, 10, true);
  // Room for the heading and one text line: the paragraph starts at 22 and is 13 high, ending at
  // 35.
  b->Height = 36;
  // Returns the paragraph, not the band, so members such as QrForo give direct access to the
  // clause's text. The band has the plain name, the paragraph the name with "Texto" added.
  return paragrafoParcelamento(b, nome + QStringLiteral("Texto"), 22, texto);
}

// A signature: the line, the name over it and the role under it.
TRLLabel* assinaturaParcelamento(TRLBand* b, const QString& nome, const QString& papel, double x, double y) {
  // y is the height of the line itself. With y = 80 the name sits at 66 and the role at 83, both
  // centred on the 300 units of the line.
  poe(new TRLDraw(b, QString(), dkLine), x, y, 300, 1);
  auto* n = rotulo(b, nome, QString(), x, y - 14, 300, 9);
  n->Alignment = Alinhamento::Centro;
  auto* p = rotulo(b, QString(), papel, x, y + 3, 300, 9);
  p->Alignment = Alinhamento::Centro;
  return n;
}

}  // namespace

TFormularioParcelamento::TFormularioParcelamento()
    : CprImpPreview(std::make_unique<TRLReport>(QStringLiteral("CprImpPreview"))) {
  TRLReport* r = CprImpPreview.get();
  r->Font = fonte(9);
  r->Title = QStringLiteral("Instrumento Particular de Composição de Dívida");
  // The detail fields and the total read this same source, so the rows printed and the sum under
  // them come from the same data.
  r->DataSource = &DsParcela;

  // Creditor, debtor and the origin of the debt (which grows at the band's foot).
  auto* partes = new TRLBand(r, btTitle, QStringLiteral("Cabecalho"));
  Imagem = poe(new TRLImage(partes, QStringLiteral("Imagem")), 0, 0, 120, 50);
  Imagem->Stretch = Imagem->Proportional = true;
  Titulo = rotulo(partes, QStringLiteral("Titulo"), QStringLiteral("Instrumento Particular de Composição de Dívida"), 0,
                  56, LarguraA4, 14, true);
  Titulo->Height = 22;
  Titulo->Alignment = Alinhamento::Centro;
  // Works on a copy of the title's font so that only the italic flag changes; size 14 and bold
  // stay as set above.
  kv::rel::Fonte f = Titulo->Font;
  f.Italico = true;
  Titulo->SetFont(f);
  // The captions end at or before 110, where the values begin. Each value below repeats the top of
  // its caption (86, 100, 114 and so on), so moving one means moving both.
  rotulos(partes, {{"LbCredor", "1 - Credor:", 0, 86, 110, 9, true},
                   {"LbEndCredor", "END:", 20, 100, 80, 9, true},
                   {"LbCnpjCredor", "CNPJ:", 20, 114, 80, 9, true},
                   {"LbDevedor", "2 - Devedor:", 0, 134, 110, 9, true},
                   {"LbEndDevedor", "END:", 20, 148, 80, 9, true},
                   {"LbCnpjDevedor", "CNPJ:", 20, 162, 80, 9, true},
                   {"LbOrigem", "3 - Origem do Débito:", 0, 182, 300, 9, true}});
  QrCredor = rotulo(partes, QStringLiteral("QrCredor"), QString(), 110, 86, LarguraA4 - 110, 9);
  QrEnderecoCredor = rotulo(partes, QStringLiteral("QrEnderecoCredor"), QString(), 110, 100, LarguraA4 - 110, 9);
  QrCnpjCredor = rotulo(partes, QStringLiteral("QrCnpjCredor"), QString(), 110, 114, LarguraA4 - 110, 9);
  QrDevedor = rotulo(partes, QStringLiteral("QrDevedor"), QString(), 110, 134, LarguraA4 - 110, 9);
  QrEnderecoDevedor = rotulo(partes, QStringLiteral("QrEnderecoDevedor"), QString(), 110, 148, LarguraA4 - 110, 9);
  QrCnpjDevedor = rotulo(partes, QStringLiteral("QrCnpjDevedor"), QString(), 110, 162, LarguraA4 - 110, 9);
  QrOrigemDebito = paragrafoParcelamento(partes, QStringLiteral("QrOrigemDebito"), 196);
  // The helper makes the paragraph full width from the left edge. Indenting it by 20 also needs 20
  // less width, or it would pass the right edge.
  QrOrigemDebito->Left = 20;
  QrOrigemDebito->Width = LarguraA4 - 20;
  partes->Height = 210;

  // The conditions' heading and the table's column titles.
  auto* condicoes = new TRLBand(r, btTitle, QStringLiteral("Condicoes"));
  // A band of its own lets these titles follow the origin paragraph however far that grows; at
  // fixed tops in the first band they would be overprinted.
  condicoes->Height = 40;
  rotulo(condicoes, QStringLiteral("LbCondicoes"), QStringLiteral("4 - Condições de Pagamento:"), 0, 6, 300, 9, true);
  // Columns are 4 units apart: 0 + 160 + 4 = 164, 164 + 160 + 4 = 328, and so on to 576. The
  // detail fields repeat these lefts and widths, and the total repeats those of the last column,
  // so change them together.
  rotulos(condicoes, {{"LbDocumento", "Documento", 0, 24, 160, 9, true},
                      {"LbBanco", "Banco", 164, 24, 160, 9, true},
                      {"LbCheque", "Cheque", 328, 24, 130, 9, true},
                      {"LbVencimento", "Vencimento", 462, 24, 110, 9, true},
                      {"LbValor", "Valor R$", 576, 24, 142, 9, true}});
  // Found by name, and the result is used directly: the name must match the one in the list above.
  ache<TRLLabel>(condicoes, "LbVencimento")->Alignment = Alinhamento::Centro;
  ache<TRLLabel>(condicoes, "LbValor")->Alignment = Alinhamento::Direita;
  linha(condicoes, QStringLiteral("TracoTitulos"), 38);

  ReceberDados = new TRLBand(r, btDetail, QStringLiteral("ReceberDados"));
  ReceberDados->Height = 14;
  // The second text of an entry is the dataset field it prints, so the data attached to DsParcela
  // must have fields with these names.
  campos(ReceberDados, &DsParcela,
         {{"DbDocumento", "Documento", 0, 1, 160, 9},
          {"DbBanco", "Banco", 164, 1, 160, 9},
          {"DbCheque", "Cheque", 328, 1, 130, 9},
          {"DbVencimento", "Vencimento", 462, 1, 110, 9},
          {"DbValor", "Valor", 576, 1, 142, 9}});
  auto* vencimento = ache<TRLDBText>(ReceberDados, "DbVencimento");
  vencimento->Alignment = Alinhamento::Centro;
  vencimento->DisplayMask = QStringLiteral("dd/mm/yyyy");
  auto* valor = ache<TRLDBText>(ReceberDados, "DbValor");
  valor->Alignment = Alinhamento::Direita;
  valor->DisplayMask = QStringLiteral("#,##0.00");

  // The total and the confession.
  Rodape = new TRLBand(r, btSummary, QStringLiteral("Rodape"));
  linha(Rodape, QStringLiteral("TracoTotal"), 0);
  rotulo(Rodape, QStringLiteral("LbTotal"), QStringLiteral("4.1 - Total:"), 462, 4, 110, 9, true);
  // Sums "Valor" over the instalments, so rows of 100.00 and 250.50 print 350.50. It stands in a
  // summary band, after the last row, under the value column.
  TotalReceber = poe(new TRLDBResult(Rodape, QStringLiteral("TotalReceber")), 576, 4, 142, 14);
  TotalReceber->DataSource = &DsParcela;
  TotalReceber->DataField = QStringLiteral("Valor");
  TotalReceber->Info = riSum;
  TotalReceber->DisplayMask = QStringLiteral("#,##0.00");
  TotalReceber->Alignment = Alinhamento::Direita;
  TotalReceber->SetFont(fonte(9, true));
  rotulo(Rodape, QStringLiteral("LbConfissao"), QStringLiteral("5 - Confissão da Dívida"), 0, 26, LarguraA4, 10, true);
  // The wording cites item 4 and subitem 4.1 by number, and clause 7 cites 4.1 too. These are
  // plain text, so renumbering a heading means editing them as well.
  paragrafoParcelamento(
      Rodape, QStringLiteral("QrConfissao"), 42,
      QStringLiteral("O(s) Devedor(es), sem intenção de novar, confessa(m), neste ato, dever ao Credor o valor citado no "
                     "subitem 4.1, decorrente da(s) obrigação(ões) mencionada(s) no Item 4, já incluído os encargos "
                     "moratórios, e como devedor ou responsável pelo débito acima, assume o compromisso de liquidá-lo "
                     "ás condições ali expressas, estando ciente de que, caso não seja cumprido o presente "
                     "compromisso, sujeito-me às sansões do Art. 580 e 585 incisos I e II do código de Processo "
                     "Civil."));
  // The confession starts at 42 and is 13 high before it grows, so 56 holds its first line.
  Rodape->Height = 56;

  QrPagamento = clausulaParcelamento(r, QStringLiteral("QrPagamento"),
                                     QStringLiteral("6 - Pagamento do Principal e Encargos"), QString());
  // The helper takes a single paragraph, so it gets an empty text here and the lines are set
  // afterwards: the introduction, 7.1 and 7.2 each start on a new line.
  clausulaParcelamento(r, QStringLiteral("QrVencimento"), QStringLiteral("7 - Vencimento Antecipado:"), QString())
      ->Lines = QStringList{
      QStringLiteral("É facultado ao Credor considerar antecipadamente vencido este contrato, independente de aviso, "
                     "respondendo o(s) Devedor(es) pela totalidade da dívida reconhecida no item 4.1 deste, nas "
                     "seguintes hipóteses:"),
      QStringLiteral("7.1 - se o(s) devedor(es) inadimplir(em) qualquer de suas obrigações, sofrer legítimo protesto "
                     "ou o devedor principal pedir concordata;"),
      QStringLiteral("7.2 - se houver medida ou evento que possa afetar as garantias  ou direitos creditórios do "
                     "credor.")};
  // The rates are fixed wording, not read from any setting; interest or a fine charged at other
  // rates would not change this clause.
  clausulaParcelamento(r, QStringLiteral("QrAtraso"), QStringLiteral("8 - Atraso:"),
                       QStringLiteral("Se houver atraso, o(s) Devedor(es) pagará(ão) juros moratórios de 12% (doze por "
                                      "cento) ao ano e multa de 2% (dois por cento)."));
  QrForo = clausulaParcelamento(r, QStringLiteral("QrForo"), QStringLiteral("9 - Foro"), QString());

  // Place, date and signatures.
  auto* assinaturas = new TRLBand(r, btSummary, QStringLiteral("Assinaturas"));
  assinaturas->Height = 190;
  QrData = rotulo(assinaturas, QStringLiteral("QrData"), QString(), 0, 14, LarguraA4, 9);
  QrData->Alignment = Alinhamento::Direita;
  QrAssCredor = assinaturaParcelamento(assinaturas, QStringLiteral("QrAssCredor"), QStringLiteral("Credor"), 0, 80);
  // Starts 300 units before the right edge, so the debtor's line ends exactly there while the
  // creditor's starts at the left edge.
  QrAssDevedor =
      assinaturaParcelamento(assinaturas, QStringLiteral("QrAssDevedor"), QStringLiteral("Devedor"), LarguraA4 - 300, 80);
  rotulo(assinaturas, QStringLiteral("LbTestemunhas"), QStringLiteral("Testemunhas"), 0, 112, 300, 9, true);
  // The witnesses get bare lines, with no name or role label. They sit at 160 in a band 190 high,
  // which leaves 30 units beneath them.
  poe(new TRLDraw(assinaturas, QString(), dkLine), 0, 160, 300, 1);
  poe(new TRLDraw(assinaturas, QString(), dkLine), LarguraA4 - 300, 160, 300, 1);
}
