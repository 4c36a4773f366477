/*
 * Turns the titles of a boleto component into pages of text, line and barcode items, then sends
 * those pages to a PDF, an HTML file, a preview or a printer. For each title, dadosDoTitulo first
 * makes the texts, and the drawing functions then place them through a Desenho bound to one page.
 * Positions run downward in page units: a block starts at the Y it is given, and several blocks
 * return their height so that the next can follow. MontaPaginasBoleto picks the arrangement by
 * layout, and TKvBoletoKelvor::Imprimir checks, builds and outputs in that order.
 */
#include "finance/boleto/KvBoletoLayout.h"
#include "finance/boleto/KvPdfSenha.h"

#include <algorithm>
#include <memory>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoletoTexto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvAbort.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorioCodigoBarras.h"
#include "platform/KvRelatorioFonte.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

using kv::rel::Alinhamento;
using kv::rel::Item;
using kv::rel::Pagina;
using kv::rel::TipoItem;

// Used for sizes that must hold in millimetres, such as the height of the bars and the width of
// the roll. Other positions are written directly in page units.
constexpr double mmLayout = kv::rel::UnidadesPorMm;

// What a slip shows, worked out once from the title and its bank.
struct DadosSlip {
  QString Banco, CodigoBanco, Linha, Barras, NossoNumero, Beneficiario, Agencia, Carteira;
  QString Vencimento, Valor, Documento, EmissaoDoc, Processamento, Especie, Aceite, Local;
  QString Desconto;
  // Pagador gets three entries from dadosDoTitulo, even when some are blank: name with document,
  // street address, and city line. The short forms print only the first.
  QStringList Instrucoes, Pagador, Detalhes;
  // The bank's guidance (its customer service, its site), line by line.
  QStringList Orientacoes;
};

// The lines of the bank's guidance texts, each entry split at its line breaks.
QStringList linhasOrientacao(const QStringList& Orientacoes) {
  // Blank lines are dropped so that they use up none of the limited lines on the form:
  // "A\r\n\r\nB" gives just A and B.
  QStringList r;
  for (const QString& o : Orientacoes)
    for (const QString& l : QString(o).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
      if (!l.trimmed().isEmpty()) r << l.trimmed();
  return r;
}

// Zero also gives a text, so a value that should leave its box blank must be tested before the
// call, as the discount is.
QString dinheiroLayout(Currency V) { return FormatFloat(QStringLiteral("#,##0.00"), double(V)); }
// A date of zero or less counts as not set and prints as blank.
QString dataLayout(TDateTime D) { return D > 0 ? FormataData(D, QStringLiteral("dd/mm/yyyy")) : QString(); }
// The payer's CPF or CNPJ as the slip prints it, written as the beneficiary's is;
// a document of any other length is printed as it came.
QString documentoPagadorLayout(const QString& Documento) {
  // Only digits are counted, so a document that already has punctuation is rebuilt the same way.
  // 12345678901 becomes 123.456.789-01, and 12345678000190 becomes 12.345.678/0001-90.
  QString d;
  for (QChar c : Documento)
    if (c.isDigit()) d += c;
  if (d.size() == 11) return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.right(2);
  if (d.size() == 14)
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.right(2);
  return Documento;
}

DadosSlip dadosDoTitulo(TKvBoleto& B, const TKvTitulo& T) {
  DadosSlip d;
  TKvBanco& banco = B.Banco();
  d.Banco = banco.Nome();
  const int digito = banco.Digito();
  // A check digit above 9 has no single figure and prints as X. Bank 1 with digit 9 reads "001-9";
  // with digit 10 it would read "001-X".
  d.CodigoBanco = InteiroComZeros(banco.Numero(), 3) + u'-' + (digito > 9 ? QStringLiteral("X") : QString::number(digito));
  // The barcode comes first because the typed line is worked out from it.
  d.Barras = banco.MontarCodigoBarras(T);
  d.Linha = banco.MontarLinhaDigitavel(d.Barras, T);
  d.NossoNumero = banco.MontarCampoNossoNumero(T);
  d.Agencia = banco.BancoClass().MontarCampoCodigoCedente(T);
  d.Carteira = banco.BancoClass().MontarCampoCarteira(T);
  const TKvCedente& c = B.Cedente;
  d.Beneficiario = c.Nome + (c.CNPJCPF().isEmpty() ? QString() : QStringLiteral(" - CNPJ/CPF: ") + c.CNPJCPF());
  // A title without a due date prints the words for payment on presentation instead of an empty
  // box.
  d.Vencimento = T.Vencimento() > 0 ? dataLayout(T.Vencimento()) : QStringLiteral("Contra Apresentação");
  d.Valor = dinheiroLayout(T.ValorDocumento());
  d.Documento = T.NumeroDocumento;
  d.EmissaoDoc = dataLayout(T.DataDocumento);
  d.Processamento = dataLayout(T.DataProcessamento);
  d.Especie = T.EspecieDoc;
  d.Aceite = T.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N");
  d.Local = T.LocalPagamento;
  if (T.ValorDesconto > 0) d.Desconto = dinheiroLayout(T.ValorDesconto);
  QStringList instrucoes;
  // The standard messages lead, and the title's own messages follow in their order. One that is
  // exactly equal to a line already present is skipped, so a message found in both sources prints
  // once.
  B.AdicionarMensagensPadroes(T, instrucoes);
  for (const QString& m : T.Mensagem)
    if (!instrucoes.contains(m)) instrucoes << m;
  d.Instrucoes = instrucoes;
  const TKvSacado& s = T.Sacado;
  d.Pagador << s.NomeSacado +
                    (s.CNPJCPF.isEmpty() ? QString() : QStringLiteral(" - CNPJ/CPF: ") + documentoPagadorLayout(s.CNPJCPF));
  // Each separator belongs to the part after it, so a missing part leaves no stray comma or dash:
  // with every part filled the line reads "Rua A, 10 Sala 2 - Centro", and without number and
  // complement "Rua A - Centro".
  const QString endereco = s.Logradouro + (s.Numero.isEmpty() ? QString() : QStringLiteral(", ") + s.Numero) +
                           (s.Complemento.isEmpty() ? QString() : u' ' + s.Complemento) +
                           (s.Bairro.isEmpty() ? QString() : QStringLiteral(" - ") + s.Bairro);
  const QString cidade = s.CEP + u' ' + s.Cidade + (s.UF.isEmpty() ? QString() : QStringLiteral(" - ") + s.UF);
  d.Pagador << endereco.trimmed() << cidade.trimmed();
  d.Detalhes = T.Detalhamento;
  d.Orientacoes = linhasOrientacao(banco.OrientacoesBanco());
  return d;
}

// Drawing on one page.
class Desenho {
public:
  // The page is held by reference, so a Desenho must not outlive it. MontaPaginasBoleto makes a
  // new one for each title.
  explicit Desenho(Pagina& P) : p_(P) {}
  void texto(double X, double Y, double W, double H, const QString& T, double Tamanho, bool Negrito = false,
             Alinhamento A = Alinhamento::Esquerda, const QString& Elemento = QString()) {
    // Nothing is painted here. The item joins the page's list, and the output functions receive
    // the finished pages later.
    Item i;
    i.Tipo = TipoItem::Texto;
    i.Elemento = Elemento;
    i.Ret = QRectF(X, Y, W, H);
    i.Texto = T;
    i.FonteTexto.Tamanho = Tamanho;
    i.FonteTexto.Negrito = Negrito;
    i.Alinha = A;
    p_.Itens.push_back(i);
  }
  // A text kept whole in its box, never cut at its sides: the layout's size
  // while it fits, else a smaller one down to 6 points, else two lines broken
  // between words at the largest size whose lines both fit, else one line as
  // small as it takes (a bank's name: "Caixa Economica Federal" in the
  // booklet's narrow head).
  void textoInteiro(double X, double Y, double W, double H, const QString& T, double Tamanho, bool Negrito,
                    Alinhamento A, const QString& Elemento) {
    kv::rel::Fonte f;
    f.Negrito = Negrito;
    // The test writes the tried size into the shared font f, so f holds the last size measured.
    // That is why the two-line loop sets the size again before it breaks the text. The weight is
    // set beforehand because bold text can have a different width.
    const auto cabe = [&](double Pontos, const QString& Texto) {
      f.Tamanho = Pontos;
      return kv::rel::LarguraTexto(f, Texto) <= W;
    };
    double pontos = Tamanho;
    while (pontos > 6 && !cabe(pontos, T)) pontos -= 0.5;
    // The loop above stops on reaching 6 points without measuring that size, so the test is made
    // once more here.
    if (cabe(pontos, T)) return texto(X, Y, W, H, T, pontos, Negrito, A, Elemento);
    // Starts again from the full size, since half the text on each line may fit at a larger size
    // than the whole did.
    for (double duas = Tamanho; duas >= 4; duas -= 0.5) {
      f.Tamanho = duas;
      const QStringList linhas = kv::rel::QuebraLinhas(f, T, W, true);
      const double altura = kv::rel::AlturaLinha(f);
      // Each line is measured again because a single long word can still be wider than the box.
      // The pair may exceed the height by 2 units: in a box 20 high, lines of 10.5 make 21 and
      // pass, while lines of 11.5 make 23 and the next size is tried.
      if (linhas.size() != 2 || 2 * altura > H + 2 || !cabe(duas, linhas[0]) || !cabe(duas, linhas[1])) continue;
      // A pair lower than the box is centred in it; a higher one starts at the top edge, never
      // above it.
      const double topo = Y + std::max(0.0, (H - 2 * altura) / 2);
      texto(X, topo, W, altura, linhas[0], duas, Negrito, A, Elemento);
      texto(X, topo + altura, W, altura, linhas[1], duas, Negrito, A, Elemento);
      return;
    }
    while (pontos > 1 && !cabe(pontos, T)) pontos -= 0.25;
    // The size goes on down from where the first loop left it, in quarter points, and the loop
    // gives up at 1 point, so the text is added in every case.
    texto(X, Y, W, H, T, pontos, Negrito, A, Elemento);
  }
  void linha(double X1, double Y1, double X2, double Y2, double Espessura = 0.8) {
    Item i;
    i.Tipo = TipoItem::Linha;
    // The rectangle only carries the two end points. A horizontal or vertical line has no height
    // or width, so QRectF reports it as empty although it has a length.
    i.Ret = QRectF(QPointF(X1, Y1), QPointF(X2, Y2));
    i.Espessura = Espessura;
    p_.Itens.push_back(i);
  }
  void tracejado(double X1, double X2, double Y) {
    // Dashes of 4 with gaps of 4, the last one cut at X2: from 0 to 18 they run 0 to 4, 8 to 12
    // and 16 to 18.
    for (double x = X1; x < X2; x += 8) linha(x, Y, qMin(x + 4, X2), Y, 0.5);
  }
  // A field: its box, its caption above and its value.
  void campo(double X, double Y, double W, double H, const QString& Rotulo, const QString& Valor,
             Alinhamento A = Alinhamento::Esquerda, bool Negrito = false, const QString& Elemento = QString()) {
    // Only the left and bottom edges are drawn. The top comes from the row above and the right
    // edge from the next field, so shared edges are not drawn twice; the end of a row stays open
    // unless the caller closes it.
    linha(X, Y, X, Y + H);
    linha(X, Y + H, X + W, Y + H);
    texto(X + 2, Y + 1, W - 4, 8, Rotulo, 5);
    // The value hangs from the bottom edge and the caption from the top, so a taller box only
    // widens the gap. At a height of 22 the caption takes 1 to 9 and the value 11 to 21.
    texto(X + 2, Y + H - 11, W - 4, 10, Valor, 7.5, Negrito, A, Elemento);
  }
  Pagina& p_;
};

// The bank's head of a slip: name, code and, on the compensation form, the line.
void cabecalhoSlip(Desenho& D, const DadosSlip& S, double X, double Y, double W, bool ComLinha) {
  // A narrow form (the booklet's) gives the line more room and a smaller font.
  const bool estreito = W < 650;
  // The booklet's form is 548 wide and counts as narrow, while the full page's 718 does not. The
  // smaller name and code columns leave 548 - 80 - 50 - 2 = 416 units for the line.
  const double nome = estreito ? 80 : 150, codigo = estreito ? 50 : 60;
  D.textoInteiro(X, Y, nome - 2, 20, S.Banco, estreito ? 8 : 10, true, Alinhamento::Esquerda, QStringLiteral("Banco"));
  D.linha(X + nome, Y + 2, X + nome, Y + 22, 1.5);
  D.texto(X + nome + 2, Y, codigo - 4, 20, S.CodigoBanco, estreito ? 10 : 12, true, Alinhamento::Centro,
          QStringLiteral("CodigoBanco"));
  D.linha(X + nome + codigo, Y + 2, X + nome + codigo, Y + 22, 1.5);
  const double resto = W - nome - codigo - 2;
  if (ComLinha)
    D.texto(X + nome + codigo + 2, Y + 3, resto, 18, S.Linha, estreito ? 8 : 9.5, true, Alinhamento::Direita,
            QStringLiteral("LinhaDigitavel"));
  D.linha(X, Y + 22, X + W, Y + 22, 1.5);
}

// The compensation form with its barcode: W wide, its height returned.
double fichaCompensacao(Desenho& D, const DadosSlip& S, double X, double Y, double W, double Fino) {
  cabecalhoSlip(D, S, X, Y, W, true);
  double y = Y + 22;
  const double h = 22;
  const double direita = 150;
  // The right column is fixed at 150 and the rest adapts to W: 568 on a full page, which makes
  // five columns of 113.6, and 398 in the booklet.
  const double esq = W - direita;
  D.campo(X, y, esq, h, QStringLiteral("Local de Pagamento"), S.Local);
  D.campo(X + esq, y, direita, h, QStringLiteral("Vencimento"), S.Vencimento, Alinhamento::Direita, true,
          QStringLiteral("Vencimento"));
  y += h;
  D.campo(X, y, esq, h, QStringLiteral("Beneficiário"), S.Beneficiario);
  D.campo(X + esq, y, direita, h, QStringLiteral("Agência/Código do Beneficiário"), S.Agencia, Alinhamento::Direita);
  y += h;
  const double c = esq / 5;
  D.campo(X, y, c, h, QStringLiteral("Data do Documento"), S.EmissaoDoc);
  D.campo(X + c, y, c, h, QStringLiteral("Nº do Documento"), S.Documento);
  D.campo(X + 2 * c, y, c, h, QStringLiteral("Espécie Doc."), S.Especie);
  D.campo(X + 3 * c, y, c, h, QStringLiteral("Aceite"), S.Aceite);
  D.campo(X + 4 * c, y, c, h, QStringLiteral("Data do Processamento"), S.Processamento);
  D.campo(X + esq, y, direita, h, QStringLiteral("Nosso Número"), S.NossoNumero, Alinhamento::Direita, false,
          QStringLiteral("NossoNumero"));
  y += h;
  D.campo(X, y, c, h, QStringLiteral("Uso do Banco"), QString());
  D.campo(X + c, y, c, h, QStringLiteral("Carteira"), S.Carteira);
  D.campo(X + 2 * c, y, c, h, QStringLiteral("Espécie"), QStringLiteral("R$"));
  D.campo(X + 3 * c, y, c, h, QStringLiteral("Quantidade"), QString());
  D.campo(X + 4 * c, y, c, h, QStringLiteral("Valor"), QString());
  D.campo(X + esq, y, direita, h, QStringLiteral("(=) Valor do Documento"), S.Valor, Alinhamento::Direita, true,
          QStringLiteral("Valor"));
  y += h;
  // Instructions at the left, the amounts at the right.
  const double hi = 5 * h;
  D.linha(X, y, X, y + hi);
  D.texto(X + 2, y + 1, esq - 4, 8, QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"), 5);
  // Nine lines: the beneficiary's instructions first, then as many lines of the
  // bank's guidance as are left.
  constexpr int linhasInstrucao = 9;
  int linha = 0;
  // The counter carries on into the guidance loop. Seven instructions leave two lines for the
  // bank, nine leave none, and instructions past the ninth are not printed.
  for (; linha < S.Instrucoes.size() && linha < linhasInstrucao; ++linha)
    D.texto(X + 4, y + 10 + linha * 11.5, esq - 8, 11, S.Instrucoes.at(linha), 7, false, Alinhamento::Esquerda,
            QStringLiteral("Instrucao"));
  for (int o = 0; o < S.Orientacoes.size() && linha < linhasInstrucao; ++o, ++linha)
    D.texto(X + 4, y + 10 + linha * 11.5, esq - 8, 11, S.Orientacoes.at(o), 6, false, Alinhamento::Esquerda,
            QStringLiteral("OrientacaoBanco"));
  D.campo(X + esq, y, direita, h, QStringLiteral("(-) Desconto/Abatimento"), S.Desconto, Alinhamento::Direita);
  D.campo(X + esq, y + h, direita, h, QStringLiteral("(-) Outras Deduções"), QString());
  // The charges for a late payment are the bank cashier's to fill: the
  // instructions say how they are worked out.
  D.campo(X + esq, y + 2 * h, direita, h, QStringLiteral("(+) Mora/Multa"), QString());
  D.campo(X + esq, y + 3 * h, direita, h, QStringLiteral("(+) Outros Acréscimos"), QString());
  D.campo(X + esq, y + 4 * h, direita, h, QStringLiteral("(=) Valor Cobrado"), QString());
  // Closes only the left part; the last amount box has already drawn the edge below the right one.
  D.linha(X, y + hi, X + esq, y + hi);
  y += hi;
  const double hp = 40;
  D.linha(X, y, X, y + hp);
  D.texto(X + 2, y + 1, 60, 8, QStringLiteral("Pagador"), 5);
  for (int i = 0; i < S.Pagador.size(); ++i)
    D.texto(X + 40, y + 2 + i * 10, W - 44, 10, S.Pagador.at(i), 7, i == 0, Alinhamento::Esquerda,
            QStringLiteral("Pagador"));
  D.texto(X + 2, y + hp - 9, 120, 8, QStringLiteral("Sacador/Avalista"), 5);
  D.linha(X, y + hp, X + W, y + hp, 1.2);
  // Closes the right side of all rows at once, from below the head to the end of the payer's
  // block, since the fields leave that side open.
  D.linha(X + W, Y + 22, X + W, y + hp);
  y += hp;
  D.texto(X + W - 220, y + 1, 220, 8, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"), 5.5, false,
          Alinhamento::Direita);
  // The barcode: 13 mm high, left, with its quiet zone.
  kv::rel::DesenhaI25(D.p_, X + 6, y + 10, 13 * mmLayout, S.Barras, Fino);
  // The frame ends 260 units below Y (22 for the head, four rows of 22, then 110 and 40), and the
  // bars start 10 lower. The height does not depend on the texts.
  return y + 10 + 13 * mmLayout - Y;
}

// The payer's receipt: the essentials of the slip, W wide; its height returned.
double reciboPagador(Desenho& D, const DadosSlip& S, double X, double Y, double W, const QString& Titulo) {
  // The head is drawn without the typed line, which leaves its right side free for the receipt's
  // title.
  cabecalhoSlip(D, S, X, Y, W, false);
  D.texto(X + W - 160, Y + 3, 160, 18, Titulo, 9, true, Alinhamento::Direita);
  double y = Y + 22;
  const double h = 22, c = W / 4;
  D.campo(X, y, 2 * c, h, QStringLiteral("Beneficiário"), S.Beneficiario);
  D.campo(X + 2 * c, y, c, h, QStringLiteral("Agência/Código do Beneficiário"), S.Agencia);
  D.campo(X + 3 * c, y, c, h, QStringLiteral("Vencimento"), S.Vencimento, Alinhamento::Direita, true);
  y += h;
  // Here value(0) gives an empty text when the list has no entry, where at(0) would require one.
  D.campo(X, y, 2 * c, h, QStringLiteral("Pagador"), S.Pagador.value(0));
  D.campo(X + 2 * c, y, c, h, QStringLiteral("Nosso Número"), S.NossoNumero);
  D.campo(X + 3 * c, y, c, h, QStringLiteral("(=) Valor do Documento"), S.Valor, Alinhamento::Direita, true);
  y += h;
  D.campo(X, y, c, h, QStringLiteral("Nº do Documento"), S.Documento);
  D.campo(X + c, y, c, h, QStringLiteral("Data do Documento"), S.EmissaoDoc);
  D.campo(X + 2 * c, y, c, h, QStringLiteral("(-) Desconto/Abatimento"), S.Desconto);
  D.campo(X + 3 * c, y, c, h, QStringLiteral("(=) Valor Cobrado"), QString());
  y += h;
  D.texto(X + W - 200, y + 1, 200, 8, QStringLiteral("Autenticação Mecânica"), 5.5, false, Alinhamento::Direita);
  // The result is 102 whatever the texts: the head of 22, three rows of 22 and 14 for the caption.
  // Callers add it to their own y.
  return y + 14 - Y;
}

// The stub of a booklet: the fields a payer keeps, W wide, H high.
void canhoto(Desenho& D, const DadosSlip& S, double X, double Y, double W) {
  // The booklet's stub is only 160 wide, so code and name go through the shrinking text to stay
  // clear of the form beside it.
  D.textoInteiro(X, Y, W, 20, S.CodigoBanco + QStringLiteral("  ") + S.Banco, 8, true, Alinhamento::Esquerda,
                 QStringLiteral("Banco"));
  D.linha(X, Y + 22, X + W, Y + 22, 1.5);
  double y = Y + 22;
  const double h = 22;
  D.campo(X, y, W, h, QStringLiteral("Vencimento"), S.Vencimento, Alinhamento::Direita, true);
  // From here on y moves inside the call itself. The order in which arguments are evaluated is not
  // fixed, so no other argument of these calls may read y.
  D.campo(X, y += h, W, h, QStringLiteral("Agência/Código do Beneficiário"), S.Agencia, Alinhamento::Direita);
  D.campo(X, y += h, W, h, QStringLiteral("Nosso Número"), S.NossoNumero, Alinhamento::Direita);
  D.campo(X, y += h, W, h, QStringLiteral("Nº do Documento"), S.Documento, Alinhamento::Direita);
  D.campo(X, y += h, W, h, QStringLiteral("(=) Valor do Documento"), S.Valor, Alinhamento::Direita, true);
  D.campo(X, y += h, W, h, QStringLiteral("(-) Desconto/Abatimento"), S.Desconto, Alinhamento::Direita);
  D.campo(X, y += h, W, h, QStringLiteral("(+) Mora/Multa"), QString());
  D.campo(X, y += h, W, h, QStringLiteral("(=) Valor Cobrado"), QString());
  D.campo(X, y += h, W, 2 * h, QStringLiteral("Pagador"), S.Pagador.value(0));
  D.texto(X, y + 2 * h + 2, W, 8, QStringLiteral("Recibo do Pagador"), 6, true, Alinhamento::Direita);
}

void rodapeLayout(Desenho& D, const Pagina& P, const QString& SoftwareHouse) {
  // The position is taken from the page's height, so this must run once that height is final. The
  // 38 and 76 match the side margins used by MontaPaginasBoleto.
  if (!SoftwareHouse.isEmpty())
    D.texto(38, P.Altura - 22, P.Largura - 76, 10, SoftwareHouse, 5.5, false, Alinhamento::Direita);
}

}  // namespace

kv::rel::Paginas MontaPaginasBoleto(TKvBoleto& B, TKvBolLayOut Layout, int Indice, const QString& SoftwareHouse) {
  kv::rel::Paginas paginas;
  paginas.Titulo = QStringLiteral("Boleto - ") + B.Banco().Nome();
  // These point at the titles owned by B, so its list must not change while the pages are built. A
  // negative Indice takes every title, and one past the end takes none and gives a result without
  // pages.
  QList<const TKvTitulo*> titulos;
  for (int i = 0; i < B.ListadeBoletos.Count(); ++i)
    if (Indice < 0 || i == Indice) titulos << B.ListadeBoletos[i];
  const double margem = 38, largura = 794 - 2 * margem;
  // Adds a page and returns a reference to it. Use that reference before the next page is added,
  // since growing the list may move its elements.
  auto novaPagina = [&](double Largura = 794, double Altura = 1123) -> Pagina& {
    paginas.Lista.emplace_back();
    paginas.Lista.back().Largura = Largura;
    paginas.Lista.back().Altura = Altura;
    return paginas.Lista.back();
  };
  int k = 0;
  for (const TKvTitulo* t : titulos) {
    const DadosSlip s = dadosDoTitulo(B, *t);
    switch (Layout) {
      case lCarne: {
        // Three slips a page: the stub at the left, the form at the right.
        const int naPagina = k % 3;
        // Counts the slips drawn, not the titles' places in the list: the first, fourth and
        // seventh open a page, and the others continue on the last one.
        Pagina& p = naPagina == 0 ? novaPagina() : paginas.Lista.back();
        Desenho d(p);
        // The three slips start at 38, 393 and 748. The last one's dashed divider then ends above
        // 1083, inside the page height of 1123.
        const double y = margem + naPagina * 355;
        const double stub = 170;
        canhoto(d, s, margem, y, stub - 10);
        // Drawn dash by dash because tracejado only makes horizontal lines.
        for (double yy = y; yy < y + 335; yy += 8) d.linha(margem + stub - 4, yy, margem + stub - 4, yy + 4, 0.5);
        fichaCompensacao(d, s, margem + stub, y, largura - stub, 1.0);
        // A cut line goes below the first and second slips, in the gap before the next one; the
        // third has nothing to be cut from.
        if (naPagina < 2) d.tracejado(margem, margem + largura, y + 345);
        rodapeLayout(d, p, SoftwareHouse);
        break;
      }
      case lTermica80mm: {
        // The 80 mm roll: one column of fields, a narrower barcode.
        Pagina& p = novaPagina(80 * mmLayout, 700);
        Desenho d(p);
        const double x = 8, w = p.Largura - 16;
        d.textoInteiro(x, 8, w, 16, s.Banco + QStringLiteral("  ") + s.CodigoBanco, 9, true, Alinhamento::Centro,
                       QStringLiteral("Banco"));
        double y = 28;
        const double h = 22;
        // The captions are plain char strings with accented letters, so they are read as UTF-8
        // when drawn; another decoding would garble the accents.
        const std::pair<const char*, QString> campos[] = {
            {"Beneficiário", s.Beneficiario},   {"Agência/Código do Beneficiário", s.Agencia},
            {"Pagador", s.Pagador.value(0)},    {"Nº do Documento", s.Documento},
            {"Nosso Número", s.NossoNumero},    {"Data do Documento", s.EmissaoDoc},
            {"Vencimento", s.Vencimento},       {"(=) Valor do Documento", s.Valor},
            {"Local de Pagamento", s.Local}};
        for (const auto& [rotulo, valor] : campos) {
          d.campo(x, y, w, h, QString::fromUtf8(rotulo), valor);
          y += h;
        }
        // The nine-line limit of the compensation form does not apply here: every instruction and
        // guidance line moves y down, and the page is sized afterwards.
        for (const QString& i : s.Instrucoes) {
          d.texto(x, y + 2, w, 10, i, 6.5, false, Alinhamento::Esquerda, QStringLiteral("Instrucao"));
          y += 11;
        }
        for (const QString& o : s.Orientacoes) {
          d.texto(x, y + 2, w, 10, o, 6, false, Alinhamento::Esquerda, QStringLiteral("OrientacaoBanco"));
          y += 11;
        }
        d.texto(x, y + 6, w, 24, s.Linha, 7.5, true, Alinhamento::Centro, QStringLiteral("LinhaDigitavel"));
        const double fino = 0.7;
        // The bars are centred by the width of a 44-digit code at this thin-bar size, so the size
        // passed for measuring and for drawing must be the same.
        kv::rel::DesenhaI25(p, x + (w - kv::rel::LarguraI25(44, fino)) / 2, y + 36, 13 * mmLayout, s.Barras, fino);
        // The 700 given at creation was provisional. Nine fields end at 226, and five text lines
        // take y to 281, so the roll is then 281 + 36 + 24 units plus 13 mm long.
        p.Altura = y + 36 + 13 * mmLayout + 24;
        break;
      }
      // Any layout without a case of its own comes here. Only the upper part varies; the cut line
      // and the compensation form below are common to all.
      default: {
        Pagina& p = novaPagina();
        Desenho d(p);
        double y = margem;
        if (Layout == lReciboTopo) {
          // The delivery receipt the payer signs, then the payer's receipt.
          d.texto(margem, y, largura, 14, QStringLiteral("Recibo de Entrega"), 9, true);
          d.campo(margem, y + 16, largura / 2, 22, QStringLiteral("Pagador"), s.Pagador.value(0));
          d.campo(margem + largura / 2, y + 16, largura / 4, 22, QStringLiteral("Vencimento"), s.Vencimento);
          d.campo(margem + 3 * largura / 4, y + 16, largura / 4, 22, QStringLiteral("Valor"), s.Valor);
          d.campo(margem, y + 38, largura / 2, 30, QStringLiteral("Data do Recebimento"), QStringLiteral("____/____/______"));
          d.campo(margem + largura / 2, y + 38, largura / 2, 30, QStringLiteral("Assinatura do Recebedor"), QString());
          // The fields above end at 68, which leaves a gap of 12 before the cut line.
          y += 80;
          d.tracejado(margem, margem + largura, y);
          y += 14;
          y += reciboPagador(d, s, margem, y, largura, QStringLiteral("Recibo do Pagador"));
        } else if (Layout == lFaturaDetal) {
          // The invoice with its details.
          d.texto(margem, y, largura, 18, QStringLiteral("FATURA"), 12, true, Alinhamento::Centro);
          d.campo(margem, y + 22, largura / 2, 22, QStringLiteral("Beneficiário"), s.Beneficiario);
          d.campo(margem + largura / 2, y + 22, largura / 4, 22, QStringLiteral("Nº do Documento"), s.Documento);
          d.campo(margem + 3 * largura / 4, y + 22, largura / 4, 22, QStringLiteral("Vencimento"), s.Vencimento);
          d.campo(margem, y + 44, largura, 40, QStringLiteral("Pagador"), s.Pagador.join(QStringLiteral(" - ")));
          double yy = y + 90;
          d.texto(margem, yy, largura, 10, QStringLiteral("Detalhamento"), 6, true);
          // A title without details shows its instructions in their place.
          const QStringList linhas = s.Detalhes.isEmpty() ? s.Instrucoes : s.Detalhes;
          for (const QString& l : linhas) {
            d.texto(margem + 4, yy += 11, largura - 8, 10, l, 7, false, Alinhamento::Esquerda, QStringLiteral("Detalhe"));
          }
          d.texto(margem, yy + 14, largura, 12, QStringLiteral("Total: ") + s.Valor, 9, true, Alinhamento::Direita);
          // The cut stays 420 below the top for up to 26 detail lines. With 27 the text reaches 90
          // + 297 + 40 = 427, and the cut and the form move down with it.
          y = qMax(yy + 40, y + 420.0);
          d.tracejado(margem, margem + largura, y);
          y += 14;
        } else if (Layout == lPrestaServicos) {
          // The services slip: the provider's head and the statement.
          d.texto(margem, y, largura, 16, B.Cedente.Nome, 11, true, Alinhamento::Centro);
          d.texto(margem, y + 18, largura, 10,
                  QString(B.Cedente.Logradouro + u' ' + B.Cedente.Bairro + u' ' + B.Cedente.CEP + u' ' + B.Cedente.UF).trimmed(), 7,
                  false, Alinhamento::Centro);
          d.campo(margem, y + 34, largura, 70, QStringLiteral("Demonstrativo dos Serviços"),
                  s.Instrucoes.join(QStringLiteral(" ")));
          y += 110;
          y += reciboPagador(d, s, margem, y, largura, QStringLiteral("Recibo do Pagador"));
        } else {
          y += reciboPagador(d, s, margem, y, largura, QStringLiteral("Recibo do Pagador"));
        }
        // With the plain layout the receipt takes y from 38 to 140, the cut line falls at 160 and
        // the form starts at 180.
        y += 20;
        d.tracejado(margem, margem + largura, y);
        d.texto(margem, y + 2, largura, 8, QStringLiteral("Corte na linha pontilhada"), 5.5, false, Alinhamento::Direita);
        y += 20;
        fichaCompensacao(d, s, margem, y, largura, 1.0);
        rodapeLayout(d, p, SoftwareHouse);
        break;
      }
    }
    ++k;
  }
  return paginas;
}

void TKvBoletoKelvor::Imprimir() {
  // Must come first: it throws when no boleto is attached, and the next line dereferences that
  // pointer.
  TKvBoletoFCClass::Imprimir();
  TKvBoleto& b = *KvBoleto();
  // A slip without a barcode (a bank-assigned number) is refused before any page.
  paginas_ = MontaPaginasBoleto(b, LayOut, GetIndiceImprimirIndividual(), SoftwareHouse);
  // Replaces the title set while building the pages, which names only the bank; this one also
  // carries branch and account unless the user gave a title.
  paginas_.Titulo = TituloPreview.isEmpty() ? MontarTituloPreview() : TituloPreview;
  const auto& saida = kv::impressao::Saida();
  QString erro;
  switch (Filtro) {
    case fiPDF:
      // The order matters: the password is applied to the file already written, so it is tried
      // only after a successful write. A missing writer fails the same way as a failed write, but
      // leaves the error text empty.
      if (!saida.gravaPdf || !saida.gravaPdf(paginas_, NomeArquivo(), 1, 0, &erro) ||
          (!PdfSenha.isEmpty() && !ProtegePdfComSenha(NomeArquivo(), PdfSenha, &erro)))
        throw EKvErro(QStringLiteral("Não foi possível gravar o PDF dos boletos %1: %2").arg(NomeArquivo(), erro));
      break;
    case fiHTML:
      if (!saida.gravaHtml || !saida.gravaHtml(paginas_, NomeArquivo(), &erro))
        throw EKvErro(QStringLiteral("Não foi possível gravar o HTML dos boletos %1: %2").arg(NomeArquivo(), erro));
      break;
    case fiJPG:
      break;
    case fiNenhum:
      // The preview needs both the setting and a handler. When either is missing the pages go
      // straight to the printer, with at least one copy because SetNumCopias raises lower values
      // to 1.
      if (MostrarPreview && Previa) {
        Previa(paginas_);
      } else {
        if (!saida.imprime ||
            !saida.imprime(paginas_, kv::impressao::ImpressoraAtual(), 1, 0, NumCopias(), &erro))
          throw EKvErro(QStringLiteral("Não foi possível imprimir os boletos: %1").arg(erro));
      }
      break;
  }
}

}  // namespace kvboleto
