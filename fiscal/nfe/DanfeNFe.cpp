/*
 * Lays out an NF-e as printed sheets in memory and then hands them to a preview, a PDF writer or a
 * printer. The layout first wraps the item descriptions and the additional data, because their
 * line counts decide the heights, and then builds one sheet per pass until the items run out. A
 * running vertical position, y, is pushed down by each block, so the order of the blocks in the
 * code is their order on paper. The first sheet alone carries the receipt stub, recipient, totals,
 * carrier and additional data; later sheets repeat the header and go on with the items. The total
 * of sheets is filled in at the end, when it is known. The print method runs this layout once per
 * note and picks the destination.
 */
#include "fiscal/nfe/DanfeNFe.h"

#include <QFileInfo>
#include <QImage>

#include "common/core/Dinheiro.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorioCodigoBarras.h"
#include "platform/KvSysUtils.h"
#include "fiscal/nfe/DanfeFolha.h"

namespace {

using kv::rel::FolhaDanfe;
using kv::rel::Alinhamento;
using kv::rel::Fonte;
using kv::rel::Item;
using kv::rel::Pagina;
using kv::rel::TipoItem;
// Converts millimetres to page units. Margins and the widest bar code module are given in
// millimetres; the other positions and sizes are already in page units.
constexpr double mmDanfe = kv::rel::UnidadesPorMm;

// An amount as the note's XML carries it, rounded to the cent half away from zero
// on its decimal digits (the binary value of 1.005 lies just below it).
QString dinheiroDanfe(double v) { return TextoDinheiro(Currency(v)); }
// Builds the mask from the number of decimals: 3 gives "#,##0.000", and zero or less drops the
// decimal part altogether.
QString casasDanfe(double v, int n) {
  return FormatFloat(n > 0 ? QStringLiteral("#,##0.") + QString(n, u'0') : QStringLiteral("#,##0"), v);
}
// The length alone picks the mask. Fourteen characters are set as a CNPJ, 12345678000190 becoming
// 12.345.678/0001-90, and eleven as a CPF, 12345678901 becoming 123.456.789-01. Other lengths,
// empty included, come back unchanged.
QString docDanfe(const QString& d) {
  if (d.size() == 14)
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
  if (d.size() == 11) return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
  return d;
}
// A date of zero counts as not given and leaves its box blank, instead of printing the first day
// of the TDateTime scale.
QString dataDanfe(TDateTime t) { return t > 0 ? DeTDateTime(t).toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// The test is on the whole value, day and time together, so midnight of a real day still prints as
// 00:00:00.
QString horaDanfe(TDateTime t) { return t > 0 ? DeTDateTime(t).toString(QStringLiteral("HH:mm:ss")) : QString(); }
// The CEP is held as a number and so has lost its leading zeros; padding to eight digits restores
// them, 1310100 becoming 01310-100. Zero means no CEP and prints nothing.
QString cepDanfe(int c) {
  if (c <= 0) return QString();
  const QString s = QStringLiteral("%1").arg(c, 8, 10, QChar(u'0'));
  return s.left(5) + u'-' + s.mid(5);
}
// Pads to nine digits before grouping: 1234 becomes 000.001.234.
QString numeroNotaDanfe(int n) {
  const QString s = QStringLiteral("%1").arg(n, 9, 10, QChar(u'0'));
  return s.left(3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6);
}

// Cuts a text into lines of at most Colunas characters, at blanks when it can.
QStringList quebraDanfe(const QString& texto, int colunas) {
  // Colunas must be 1 or more: each cut has to take something off the text, or the loop below
  // would not end.
  QStringList linhas;
  // Works on a copy, since replace changes the string in place. A line feed in the text forces a
  // new line; runs of blanks shrink to one, and paragraphs left empty produce no line.
  for (const QString& paragrafo : QString(texto).replace(QLatin1String("\r"), QString()).split(u'\n')) {
    QString resto = paragrafo.simplified();
    while (resto.size() > colunas) {
      // The search starts at index colunas, one past the last character that fits, so a word
      // ending exactly at the limit stays whole. With 10 columns "ABCDE FGHIJ KL" is cut at index
      // 5, giving "ABCDE" and then "FGHIJ KL".
      int corte = resto.lastIndexOf(u' ', colunas);
      // A word longer than the line has no blank to cut at and is split at the limit.
      if (corte <= 0) corte = colunas;
      linhas << resto.left(corte).trimmed();
      resto = resto.mid(corte).trimmed();
    }
    if (!resto.isEmpty()) linhas << resto;
  }
  return linhas;
}

// A column of the items table. The title is UTF-8 text, and the shares of the whole list must add
// up to 1 for the last column to end at the table's right border.
struct ColunaItem {
  const char* titulo;
  double largura;  // share of the width
  Alinhamento alinha;
};

}  // namespace

// Takes four characters at a time, so a 44-digit key gives eleven groups. A length that is not a
// multiple of four leaves a shorter last group, and an empty key gives an empty text.
QString ChaveEmGrupos(const QString& chave) {
  QStringList g;
  for (int i = 0; i < chave.size(); i += 4) g << chave.mid(i, 4);
  return g.join(u' ');
}

// Heights are settled before the first sheet is drawn: the additional data reserves its space at
// the foot of sheet one, and each item's row is as tall as its wrapped description. The sheet loop
// tests at its end, so a note without items still yields one sheet.
kv::rel::Paginas PaginasDanfeNFe(const TNFe& nfe, const OpcoesDanfeNFe& o) {
  kv::rel::Paginas paginas;
  paginas.Titulo = QStringLiteral("DANFE");
  // Landscape swaps the two sides of the page; the block widths are mostly shares of largura and
  // follow by themselves.
  const double largPagina = o.Paisagem ? 1123 : 794, altPagina = o.Paisagem ? 794 : 1123;
  // The caller's margin is added to the layout's 7 mm, so 3 starts the drawing at 10 mm. A
  // negative margin counts as zero.
  const double x0 = (7 + std::max(0.0, o.MargemEsquerda)) * mmDanfe;
  const double largura = largPagina - x0 - (7 + std::max(0.0, o.MargemDireita)) * mmDanfe;
  const double yFim = altPagina - 7 * mmDanfe;
  // The XML's Id is the access key with "NFe" in front, and the bar code and digits need the key
  // alone.
  const QString chave = nfe.infNFe.Id.mid(3);
  // A note issued in contingency on security paper (FS, FS-DA) carries its
  // contingency data, in digits and as a second bar code.
  const bool contingenciaFS = nfe.ide.tpEmis == teContingencia || nfe.ide.tpEmis == teFSDA;
  const QString dadosContingencia = contingenciaFS ? TKvNFe::GerarChaveContingencia(nfe) : QString();
  const TEmit& e = nfe.emit;
  const TDest& d = nfe.dest;
  const QString numero = numeroNotaDanfe(nfe.ide.nNF);
  const QString serie = QStringLiteral("%1").arg(nfe.ide.serie, 3, 10, QChar(u'0'));

  // The items' lines, each one as the table shows it.
  const ColunaItem colunas[] = {
      {"CÓDIGO", 0.08, Alinhamento::Esquerda},  {"DESCRIÇÃO DO PRODUTO / SERVIÇO", 0.27, Alinhamento::Esquerda},
      {"NCM/SH", 0.06, Alinhamento::Centro},    {"CST", 0.04, Alinhamento::Centro},
      {"CFOP", 0.04, Alinhamento::Centro},      {"UNID", 0.04, Alinhamento::Centro},
      {"QUANT", 0.06, Alinhamento::Direita},    {"V.UNITÁRIO", 0.07, Alinhamento::Direita},
      {"V.TOTAL", 0.07, Alinhamento::Direita},  {"BC ICMS", 0.06, Alinhamento::Direita},
      {"V.ICMS", 0.06, Alinhamento::Direita},   {"V.IPI", 0.05, Alinhamento::Direita},
      {"ALÍQ. ICMS", 0.05, Alinhamento::Direita}, {"ALÍQ. IPI", 0.05, Alinhamento::Direita}};
  struct LinhaItem {
    QStringList celulas;
    QStringList descricao;  // the description wrapped
  };
  std::vector<LinhaItem> itens;
  // The share of the table's width divided by 3.6 units per character: a table 740 units wide
  // gives 740 * 0.27 / 3.6, or 55 characters. The floor of 10 keeps the wrapping working on a very
  // narrow table.
  const int colunasDescricao = std::max(10, int(colunas[1].largura * largura / 3.6));
  for (int k = 0; k < nfe.det.Count(); ++k) {
    const TDetCollectionItem& it = *nfe.det.GetItem(k);
    const TProd& p = it.prod;
    const TICMS& icms = it.imposto.ICMS;
    // The origin digit comes first, followed by the CSOSN for an issuer under Simples Nacional or
    // the CST for other regimes; origin 0 with CSOSN 102 reads 0102.
    const QString cst = OrigToStr(icms.orig) + (e.CRT == crtSimplesNacional ? CSOSNIcmsToStr(icms.CSOSN)
                                                                              : CSTICMSToStr(icms.CST));
    QString descricao = p.xProd;
    // "SEM GTIN" is what the NF-e layout carries for a product without a bar code, so it is not
    // printed as if it were one.
    if (o.ImprimeEan && !p.cEAN.isEmpty() && p.cEAN != u"SEM GTIN") descricao += QStringLiteral(" EAN: ") + p.cEAN;
    // The line feed makes the wrapping start the item's own remarks on a new line under the
    // description.
    if (!it.infAdProd.isEmpty()) descricao += u'\n' + it.infAdProd;
    LinhaItem l;
    // The cells follow the order of colunas, because the drawing loop pairs them by index; a
    // column added there needs its cell here. Entry 1 stays empty, as the description is drawn
    // from its wrapped lines. Unit prices show at least two decimals, while quantities may show
    // none.
    l.celulas = {p.cProd,
                 QString(),
                 p.NCM,
                 cst,
                 p.CFOP,
                 p.uCom,
                 casasDanfe(double(p.qCom), o.CasasQtde),
                 casasDanfe(p.vUnCom, std::max(2, o.CasasVenda)),
                 dinheiroDanfe(double(p.vProd)),
                 dinheiroDanfe(double(icms.vBC)),
                 dinheiroDanfe(double(icms.vICMS)),
                 dinheiroDanfe(double(it.imposto.IPI.vIPI)),
                 dinheiroDanfe(double(icms.pICMS)),
                 dinheiroDanfe(double(it.imposto.IPI.pIPI))};
    l.descricao = quebraDanfe(descricao, colunasDescricao);
    // An item without any description still needs one line: the row height is lines * 10 + 2, and
    // zero lines would leave 2 units for the other cells' text.
    if (l.descricao.isEmpty()) l.descricao << QString();
    itens.push_back(l);
  }
  const double alturaLinhaItem = 10;

  // The additional data: the taxpayer's and the tax authority's texts, the
  // contingency's justification.
  QString adicional = nfe.infAdic.infCpl;
  // The tax authority's text goes first, on its own line, ahead of the taxpayer's.
  if (!nfe.infAdic.infAdFisco.isEmpty()) adicional = nfe.infAdic.infAdFisco + u'\n' + adicional;
  if (nfe.ide.tpEmis != teNormal && !nfe.ide.xJust.isEmpty())
    adicional += QStringLiteral("\nDANFE em contingência: ") + nfe.ide.xJust + QStringLiteral(" (") +
                 dataDanfe(nfe.ide.dhCont) + u' ' + horaDanfe(nfe.ide.dhCont) + u')';
  const QStringList linhasAdicional = quebraDanfe(adicional, int(largura * 0.65 / 3.4));
  // Five lines need 14 + 42.5 = 56.5 and get the minimum of 60; ten lines get 99. The box grows
  // upwards from the sheet's foot and takes that height from the first sheet's items.
  const double alturaAdicional = std::max(60.0, 14 + linhasAdicional.size() * 8.5);

  // A missing or unreadable picture leaves the image null, and the header then gives its space to
  // the issuer's text.
  QImage logo;
  if (!o.Logo.isEmpty() && QFileInfo::exists(o.Logo)) logo.load(o.Logo);

  // Index of the next item to print. It outlives each sheet, which is how a new sheet continues
  // where the one before stopped.
  std::size_t proximo = 0;
  int folha = 0;
  std::vector<FolhaDanfe> folhas;
  do {
    FolhaDanfe f;
    f.P.Largura = largPagina;
    f.P.Altura = altPagina;
    double y = 7 * mmDanfe;
    const bool primeira = folha == 0;
    if (primeira) {
      // The receipt stub.
      const double hc = 42;
      f.retangulo(x0, y, largura, hc);
      f.texto(x0 + 3, y + 2, largura * 0.8 - 6, 10,
              QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA "
                             "AO LADO")
                  .arg(e.xNome.toUpper()),
              5.5);
      f.caixa(x0, y + 16, largura * 0.2, hc - 16, QStringLiteral("DATA DE RECEBIMENTO"), QString());
      f.caixa(x0 + largura * 0.2, y + 16, largura * 0.6, hc - 16,
              QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString());
      f.retangulo(x0 + largura * 0.8, y, largura * 0.2, hc);
      f.texto(x0 + largura * 0.8, y + 4, largura * 0.2, 14, QStringLiteral("NF-e"), 11, true, Alinhamento::Centro);
      f.texto(x0 + largura * 0.8, y + 17, largura * 0.2, 11, QStringLiteral("Nº ") + numero, 8, true,
              Alinhamento::Centro, QStringLiteral("NumeroCanhoto"));
      f.texto(x0 + largura * 0.8, y + 28, largura * 0.2, 11, QStringLiteral("Série ") + serie, 8, true,
              Alinhamento::Centro);
      y += hc + 4;
      // The line runs through the middle of the 4-unit gap between the stub and the header.
      f.linha(x0, y - 2, x0 + largura, y - 2);
    }
    // The header: issuer, DANFE box, bar code and key.
    const double hh = 120;
    // The key's box takes what the other two leave, so the three fill the full width exactly.
    const double wEmit = largura * 0.40, wDanfe = largura * 0.17, wChave = largura - wEmit - wDanfe;
    f.retangulo(x0, y, wEmit, hh);
    double xt = x0 + 4;
    if (!logo.isNull()) {
      Item i;
      i.Tipo = TipoItem::Figura;
      i.Elemento = QStringLiteral("Logo");
      i.Ret = QRectF(x0 + 4, y + 6, 70, 70);
      i.Figura = logo;
      i.Estica = true;
      i.Proporcional = true;
      f.P.Itens.push_back(i);
      // Moves the text past the 70 units of the logo plus a gap of 6; wt below shrinks by the same
      // amount.
      xt += 76;
    }
    const double wt = x0 + wEmit - xt - 4;
    f.texto(xt, y + 6, wt, 14, e.xNome, 9, true, Alinhamento::Centro, QStringLiteral("Emitente"));
    // Counts the address lines already drawn. Each one takes the next 10-unit step, so a longer
    // street or a missing phone shifts the lines without leaving a hole.
    int le = 0;
    for (const QString& l : quebraDanfe(QStringLiteral("%1, %2 %3").arg(e.enderEmit.xLgr, e.enderEmit.nro,
                                                                         e.enderEmit.xCpl),
                                        int(wt / 3.8)))
      f.texto(xt, y + 26 + 10 * le++, wt, 10, l, 7, false, Alinhamento::Centro);
    f.texto(xt, y + 26 + 10 * le++, wt, 10,
            QStringLiteral("%1 - CEP %2").arg(e.enderEmit.xBairro, cepDanfe(e.enderEmit.CEP)), 7, false,
            Alinhamento::Centro);
    f.texto(xt, y + 26 + 10 * le++, wt, 10, QStringLiteral("%1 - %2").arg(e.enderEmit.xMun, e.enderEmit.UF), 7,
            false, Alinhamento::Centro);
    if (!e.enderEmit.fone.isEmpty())
      f.texto(xt, y + 26 + 10 * le++, wt, 10, QStringLiteral("Fone: ") + e.enderEmit.fone, 7, false,
              Alinhamento::Centro);
    const double xd = x0 + wEmit;
    f.retangulo(xd, y, wDanfe, hh);
    f.texto(xd, y + 4, wDanfe, 16, QStringLiteral("DANFE"), 12, true, Alinhamento::Centro, QStringLiteral("Titulo"));
    f.texto(xd + 2, y + 20, wDanfe - 4, 9, QStringLiteral("DOCUMENTO AUXILIAR DA"), 6, false, Alinhamento::Centro);
    f.texto(xd + 2, y + 28, wDanfe - 4, 9, QStringLiteral("NOTA FISCAL ELETRÔNICA"), 6, false, Alinhamento::Centro);
    f.texto(xd + 6, y + 42, wDanfe - 30, 9, QStringLiteral("0 - ENTRADA"), 6);
    f.texto(xd + 6, y + 51, wDanfe - 30, 9, QStringLiteral("1 - SAÍDA"), 6);
    f.retangulo(xd + wDanfe - 22, y + 42, 16, 17);
    f.texto(xd + wDanfe - 22, y + 43, 16, 15, nfe.ide.tpNF == tnfEntrada ? QStringLiteral("0") : QStringLiteral("1"),
            10, true, Alinhamento::Centro, QStringLiteral("TipoNota"));
    f.texto(xd + 2, y + 66, wDanfe - 4, 11, QStringLiteral("Nº ") + numero, 8, true, Alinhamento::Centro,
            QStringLiteral("Numero"));
    f.texto(xd + 2, y + 78, wDanfe - 4, 11, QStringLiteral("SÉRIE ") + serie, 8, true, Alinhamento::Centro);
    // The "#" stands in for the number of sheets, unknown until the items have run out. The loop
    // at the end finds this text by its element name, "Folha", so the two must change together.
    f.texto(xd + 2, y + 92, wDanfe - 4, 11, QStringLiteral("FOLHA %1/#").arg(folha + 1), 7, false,
            Alinhamento::Centro, QStringLiteral("Folha"));
    const double xc = xd + wDanfe;
    f.retangulo(xc, y, wChave, hh);
    // The Code 128 of the key with its quiet zones of ten modules each side, a
    // module as wide as the box allows up to 0.33 mm.
    const int modulos = kv::rel::ModulosCode128(chave);
    // The 20 counts both quiet zones and the 8 leaves a little air in the box. A code of 277
    // modules in a box 318 units wide can have at most 310 / 297 = 1.04 units per module.
    const double modulo = std::min(0.33 * mmDanfe, (wChave - 8) / std::max(1, modulos + 20));
    // Covers the bars alone. Centring them in the box is what leaves the quiet zones blank on both
    // sides.
    const double wBarras = modulo * modulos;
    kv::rel::DesenhaCode128(f.P, xc + (wChave - wBarras) / 2, y + 5, wBarras, 36, chave);
    f.caixa(xc, y + 46, wChave, 26, QStringLiteral("CHAVE DE ACESSO"), ChaveEmGrupos(chave), Alinhamento::Centro, 8,
            true);
    if (contingenciaFS) {
      // The contingency data's own Code 128 under the key's, and its digits.
      const int m = kv::rel::ModulosCode128(dadosContingencia);
      const double mod = std::min(0.33 * mmDanfe, (wChave - 8) / std::max(1, m + 20));
      kv::rel::DesenhaCode128(f.P, xc + (wChave - mod * m) / 2, y + 74, mod * m, 24, dadosContingencia);
      f.texto(xc + 4, y + 100, wChave - 8, 10, ChaveEmGrupos(dadosContingencia), 7, true, Alinhamento::Centro,
              QStringLiteral("DadosContingencia"));
    } else {
      f.texto(xc + 4, y + 76, wChave - 8, 10, QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
              7, false, Alinhamento::Centro);
      f.texto(xc + 4, y + 86, wChave - 8, 10,
              QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora"), 7, false,
              Alinhamento::Centro);
    }
    y += hh;
    // Nature and protocol; a note printed in contingency before its protocol shows
    // its contingency data there.
    QString protocolo = o.ProtocoloTexto;
    // The caller's text wins over the note's own protocol. If both are empty, protocolo stays
    // empty, and that also decides the box drawn beside the operation's nature and the wording of
    // the contingency notice further down.
    if (protocolo.isEmpty() && !nfe.procNFe.nProt.isEmpty())
      protocolo = nfe.procNFe.nProt + u' ' + dataDanfe(nfe.procNFe.dhRecbto) + u' ' + horaDanfe(nfe.procNFe.dhRecbto);
    f.caixa(x0, y, largura * 0.57, 22, QStringLiteral("NATUREZA DA OPERAÇÃO"), nfe.ide.natOp);
    if (contingenciaFS && protocolo.isEmpty())
      f.caixa(x0 + largura * 0.57, y, largura * 0.43, 22, QStringLiteral("DADOS DA NF-e"),
              ChaveEmGrupos(dadosContingencia), Alinhamento::Centro, 8, true);
    else
      f.caixa(x0 + largura * 0.57, y, largura * 0.43, 22, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
              protocolo, Alinhamento::Centro, 8, true);
    y += 22;
    f.caixa(x0, y, largura / 3, 22, QStringLiteral("INSCRIÇÃO ESTADUAL"), e.IE);
    f.caixa(x0 + largura / 3, y, largura / 3, 22, QStringLiteral("INSC. ESTADUAL DO SUBST. TRIB."), e.IEST);
    f.caixa(x0 + 2 * largura / 3, y, largura / 3, 22, QStringLiteral("CNPJ / CPF"), docDanfe(e.CNPJCPF));
    y += 26;
    // Everything in this block is printed once; on later sheets y stays just below the header,
    // which leaves more room for items.
    if (primeira) {
      // Recipient.
      f.titulo(x0, y, largura, QStringLiteral("DESTINATÁRIO / REMETENTE"));
      y += 10;
      const double w1 = largura * 0.6, w2 = largura * 0.25, w3 = largura - w1 - w2;
      // The recipient as the XML names it (a homologation note carries the authority's text).
      f.caixa(x0, y, w1, 22, QStringLiteral("NOME / RAZÃO SOCIAL"), NomeDestinatarioXml(nfe));
      // A foreign recipient has no CNPJ or CPF, and the foreign identification takes the box
      // instead.
      f.caixa(x0 + w1, y, w2, 22, QStringLiteral("CNPJ / CPF"), docDanfe(d.CNPJCPF.isEmpty() ? d.idEstrangeiro
                                                                                              : d.CNPJCPF));
      f.caixa(x0 + w1 + w2, y, w3, 22, QStringLiteral("DATA DA EMISSÃO"), dataDanfe(nfe.ide.dhEmi),
              Alinhamento::Centro);
      y += 22;
      f.caixa(x0, y, largura * 0.45, 22, QStringLiteral("ENDEREÇO"),
              QStringLiteral("%1, %2 %3").arg(d.enderDest.xLgr, d.enderDest.nro, d.enderDest.xCpl).simplified());
      f.caixa(x0 + largura * 0.45, y, largura * 0.25, 22, QStringLiteral("BAIRRO / DISTRITO"), d.enderDest.xBairro);
      f.caixa(x0 + largura * 0.7, y, largura * 0.15, 22, QStringLiteral("CEP"), cepDanfe(d.enderDest.CEP),
              Alinhamento::Centro);
      f.caixa(x0 + largura * 0.85, y, largura * 0.15, 22, QStringLiteral("DATA DA SAÍDA/ENTRADA"),
              dataDanfe(nfe.ide.dhSaiEnt), Alinhamento::Centro);
      y += 22;
      f.caixa(x0, y, largura * 0.35, 22, QStringLiteral("MUNICÍPIO"), d.enderDest.xMun);
      f.caixa(x0 + largura * 0.35, y, largura * 0.2, 22, QStringLiteral("FONE / FAX"), d.enderDest.fone);
      f.caixa(x0 + largura * 0.55, y, largura * 0.06, 22, QStringLiteral("UF"), d.enderDest.UF, Alinhamento::Centro);
      f.caixa(x0 + largura * 0.61, y, largura * 0.24, 22, QStringLiteral("INSCRIÇÃO ESTADUAL"), d.IE);
      f.caixa(x0 + largura * 0.85, y, largura * 0.15, 22, QStringLiteral("HORA DA SAÍDA/ENTRADA"),
              horaDanfe(nfe.ide.dhSaiEnt), Alinhamento::Centro);
      y += 26;
      // Invoice and instalments.
      if (nfe.cobr.dup.Count() > 0 || !nfe.cobr.fat.nFat.isEmpty()) {
        f.titulo(x0, y, largura, QStringLiteral("FATURA / DUPLICATAS"));
        y += 10;
        const int porLinha = o.Paisagem ? 8 : 6;
        const double wd = largura / porLinha;
        const int n = nfe.cobr.dup.Count();
        // Rounds up to whole rows: 7 instalments at 6 per row give (7 + 5) / 6 = 2. The minimum of
        // 1 reserves the row that the invoice box uses when there are no instalments.
        const int linhas = std::max(1, (n + porLinha - 1) / porLinha);
        for (int k = 0; k < n; ++k) {
          const TDupCollectionItem& dp = *nfe.cobr.dup.GetItem(k);
          // The remainder gives the column and the quotient the row: at 6 per row, k = 7 lands in
          // the second column of the second row, 30 units down.
          const double xx = x0 + (k % porLinha) * wd, yy = y + (k / porLinha) * 30;
          f.retangulo(xx, yy, wd, 30);
          f.texto(xx + 2, yy + 1, wd - 4, 9, QStringLiteral("Num. ") + dp.nDup, 6, false, Alinhamento::Esquerda,
                  QStringLiteral("Duplicata"));
          f.texto(xx + 2, yy + 10, wd - 4, 9, QStringLiteral("Venc. ") + dataDanfe(dp.dVenc), 6);
          f.texto(xx + 2, yy + 19, wd - 4, 9, QStringLiteral("Valor R$ ") + dinheiroDanfe(double(dp.vDup)), 6);
        }
        // The invoice's own number and amounts are printed only when no instalments take this
        // space.
        if (n == 0) {
          f.caixa(x0, y, largura, 30, QStringLiteral("FATURA"),
                  QStringLiteral("Nº %1  Valor original %2  Desconto %3  Valor líquido %4")
                      .arg(nfe.cobr.fat.nFat, dinheiroDanfe(double(nfe.cobr.fat.vOrig)),
                           dinheiroDanfe(double(nfe.cobr.fat.vDesc)), dinheiroDanfe(double(nfe.cobr.fat.vLiq))));
        }
        y += linhas * 30 + 4;
      }
      // Tax totals.
      const TICMSTot& t = nfe.total.ICMSTot;
      f.titulo(x0, y, largura, QStringLiteral("CÁLCULO DO IMPOSTO"));
      y += 10;
      // The loops below repeat the sizes of these two lists, 5 and 6, both as their limit and as
      // the divisor of the width; an added amount means changing both.
      const std::pair<const char*, Currency> l1[] = {{"BASE DE CÁLCULO DO ICMS", t.vBC},
                                                     {"VALOR DO ICMS", t.vICMS},
                                                     {"BASE DE CÁLC. ICMS S.T.", t.vBCST},
                                                     {"VALOR DO ICMS SUBST.", t.vST},
                                                     {"V. TOTAL PRODUTOS", t.vProd}};
      const std::pair<const char*, Currency> l2[] = {{"VALOR DO FRETE", t.vFrete},  {"VALOR DO SEGURO", t.vSeg},
                                                     {"DESCONTO", t.vDesc},         {"OUTRAS DESPESAS", t.vOutro},
                                                     {"VALOR TOTAL IPI", t.vIPI},   {"V. TOTAL DA NOTA", t.vNF}};
      for (int k = 0; k < 5; ++k)
        f.caixa(x0 + k * largura / 5, y, largura / 5, 22, QString::fromUtf8(l1[k].first),
                dinheiroDanfe(double(l1[k].second)), Alinhamento::Direita);
      y += 22;
      // The condition k == 5 sets V. TOTAL DA NOTA apart from the other amounts.
      for (int k = 0; k < 6; ++k)
        f.caixa(x0 + k * largura / 6, y, largura / 6, 22, QString::fromUtf8(l2[k].first),
                dinheiroDanfe(double(l2[k].second)), Alinhamento::Direita, 8, k == 5);
      y += 26;
      // Carrier and volumes.
      const TTransp& tr = nfe.transp;
      // The freight box's text follows the note's own layout (3.10 prints "0 - EMITENTE").
      bool versaoLida = false;
      const TdfeVersaoDF versaoDoLayout = DblToVersaoDF(versaoLida, nfe.infNFe.GetVersao());
      f.titulo(x0, y, largura, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
      y += 10;
      f.caixa(x0, y, largura * 0.35, 22, QStringLiteral("NOME / RAZÃO SOCIAL"), tr.transporta.xNome);
      f.caixa(x0 + largura * 0.35, y, largura * 0.17, 22, QStringLiteral("FRETE POR CONTA"),
              ModFreteToDescStr(tr.modFrete, versaoDoLayout));
      f.caixa(x0 + largura * 0.52, y, largura * 0.12, 22, QStringLiteral("CÓDIGO ANTT"), tr.veicTransp.RNTC);
      f.caixa(x0 + largura * 0.64, y, largura * 0.12, 22, QStringLiteral("PLACA DO VEÍCULO"), tr.veicTransp.placa);
      f.caixa(x0 + largura * 0.76, y, largura * 0.05, 22, QStringLiteral("UF"), tr.veicTransp.UF, Alinhamento::Centro);
      f.caixa(x0 + largura * 0.81, y, largura * 0.19, 22, QStringLiteral("CNPJ / CPF"),
              docDanfe(tr.transporta.CNPJCPF));
      y += 22;
      f.caixa(x0, y, largura * 0.45, 22, QStringLiteral("ENDEREÇO"), tr.transporta.xEnder);
      f.caixa(x0 + largura * 0.45, y, largura * 0.31, 22, QStringLiteral("MUNICÍPIO"), tr.transporta.xMun);
      f.caixa(x0 + largura * 0.76, y, largura * 0.05, 22, QStringLiteral("UF"), tr.transporta.UF, Alinhamento::Centro);
      f.caixa(x0 + largura * 0.81, y, largura * 0.19, 22, QStringLiteral("INSCRIÇÃO ESTADUAL"), tr.transporta.IE);
      y += 22;
      // The boxes describe the first volume entry. Without one the pointer is null and each value
      // below falls back to an empty text; a quantity of zero is left blank too.
      const TVolCollectionItem* v = tr.vol.Count() > 0 ? tr.vol.GetItem(0) : nullptr;
      const std::pair<const char*, QString> vols[] = {
          {"QUANTIDADE", v && v->qVol ? QString::number(v->qVol) : QString()},
          {"ESPÉCIE", v ? v->esp : QString()},
          {"MARCA", v ? v->marca : QString()},
          {"NUMERAÇÃO", v ? v->nVol : QString()},
          {"PESO BRUTO", v ? casasDanfe(double(v->pesoB), 3) : QString()},
          {"PESO LÍQUIDO", v ? casasDanfe(double(v->pesoL), 3) : QString()}};
      for (int k = 0; k < 6; ++k)
        f.caixa(x0 + k * largura / 6, y, largura / 6, 22, QString::fromUtf8(vols[k].first), vols[k].second);
      y += 26;
    }
    // The items table: as many rows as fit above the additional data (first
    // sheet) or the sheet's end.
    f.titulo(x0, y, largura, QStringLiteral("DADOS DO PRODUTO / SERVIÇO"));
    y += 10;
    // The 14 units hold the title of the additional data, which is drawn 10 above its box, plus a
    // gap of 4. Later sheets have no such box and run down to the bottom margin.
    const double fimItens = primeira ? yFim - alturaAdicional - 14 : yFim;
    double xx = x0;
    f.retangulo(x0, y, largura, 16);
    for (const ColunaItem& c : colunas) {
      const double w = c.largura * largura;
      f.texto(xx + 1, y + 1, w - 2, 14, QString::fromUtf8(c.titulo), 5, true, Alinhamento::Centro);
      xx += w;
    }
    y += 16;
    const double yInicioItens = y;
    while (proximo < itens.size()) {
      const LinhaItem& l = itens[proximo];
      const double h = l.descricao.size() * alturaLinhaItem + 2;
      // A row is not split between sheets: one that does not fit waits for the next. The first row
      // of a sheet is taken whatever its height, since otherwise an item taller than the space
      // would keep proximo still and the sheet loop would not end.
      if (y + h > fimItens && y > yInicioItens) break;
      xx = x0;
      for (int c = 0; c < int(std::size(colunas)); ++c) {
        const double w = colunas[c].largura * largura;
        // The description alone spans several lines; the other cells are drawn once, level with
        // its first line.
        if (c == 1) {
          for (int k = 0; k < l.descricao.size(); ++k)
            f.texto(xx + 2, y + 1 + k * alturaLinhaItem, w - 4, alturaLinhaItem, l.descricao[k], 6, false,
                    Alinhamento::Esquerda, QStringLiteral("ItemDescricao"));
        } else {
          f.texto(xx + 2, y + 1, w - 4, alturaLinhaItem, l.celulas[c], 6, false, colunas[c].alinha,
                  QStringLiteral("Item"));
        }
        xx += w;
      }
      y += h;
      f.linha(x0, y, x0 + largura, y);
      ++proximo;
    }
    // The columns' lines down to the end of the table.
    const double yFimTabela = primeira ? fimItens : y;
    xx = x0;
    for (const ColunaItem& c : colunas) {
      // Starts 16 units above the first row, at the top of the title row, so that the lines cross
      // the titles as well.
      f.linha(xx, yInicioItens - 16, xx, yFimTabela);
      xx += c.largura * largura;
    }
    // The loop draws the left edge of each column, which leaves the table's right border to this
    // line.
    f.linha(x0 + largura, yInicioItens - 16, x0 + largura, yFimTabela);
    f.linha(x0, yFimTabela, x0 + largura, yFimTabela);
    if (primeira) {
      // Additional data.
      double ya = yFim - alturaAdicional;
      f.titulo(x0, ya - 10, largura, QStringLiteral("DADOS ADICIONAIS"));
      f.retangulo(x0, ya, largura * 0.68, alturaAdicional);
      f.texto(x0 + 2, ya + 1, largura * 0.68, 9, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 5);
      // The step of 8.5 is the one alturaAdicional was computed with. Ten lines end at 11 + 85 =
      // 96 inside a box of 99; a change to the step must be made in both places.
      for (int k = 0; k < linhasAdicional.size(); ++k)
        f.texto(x0 + 3, ya + 11 + k * 8.5, largura * 0.68 - 6, 8.5, linhasAdicional[k], 6, false,
                Alinhamento::Esquerda, QStringLiteral("Adicional"));
      f.caixa(x0 + largura * 0.68, ya, largura * 0.32, alturaAdicional, QStringLiteral("RESERVADO AO FISCO"),
              QString());
    }
    // The notices, across the items' area.
    const double meio = (yInicioItens + (primeira ? fimItens : yFim)) / 2 - 20;
    if (nfe.ide.tpAmb == taHomologacao) {
      f.texto(x0, meio, largura, 22, QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 14,
              true, Alinhamento::Centro, QStringLiteral("AvisoHomologacao"));
    }
    // Placed 24 units under the homologation notice, which is 22 tall, so a test note issued in
    // contingency shows both without overlap.
    if (nfe.ide.tpEmis != teNormal)
      f.texto(x0, meio + 24, largura, 20,
              protocolo.isEmpty() ? QStringLiteral("DANFE EM CONTINGÊNCIA - IMPRESSO EM DECORRÊNCIA DE PROBLEMAS "
                                                   "TÉCNICOS")
                                  : QStringLiteral("DANFE EMITIDO EM CONTINGÊNCIA"),
              11, true, Alinhamento::Centro, QStringLiteral("AvisoContingencia"));
    folhas.push_back(std::move(f));
    ++folha;
  } while (proximo < itens.size());
  // The sheets' count in their "FOLHA n/#".
  for (FolhaDanfe& f : folhas) {
    // The size of folhas is final here, so with three sheets "FOLHA 2/#" becomes "FOLHA 2/3". The
    // replacement has to come before the page is moved into the result.
    for (Item& i : f.P.Itens)
      if (i.Elemento == u"Folha") i.Texto.replace(u'#', QString::number(folhas.size()));
    paginas.Lista.push_back(std::move(f.P));
  }
  return paginas;
}

// Prints the given note, or all the notes of Componente when the pointer is null; with neither, it
// returns without printing. A failure raises an exception and ends the run, so the notes after it
// are not printed while those before it have already gone out.
void TKvNFeDANFeRL::ImprimirDANFE(TNFe* nfe) {
  UltimoErro.clear();
  QList<TNFe*> notas;
  if (nfe) notas << nfe;
  else if (Componente)
    for (int i = 0; i < Componente->NotasFiscais().Count(); ++i) notas << &Componente->NotasFiscais().GetItem(i)->NFe;
  for (TNFe* n : notas) {
    // Stored before the output is tried, so the pages can still be read after a failed print.
    UltimasPaginas = PaginasDanfeNFe(*n, Opcoes);
    // MostraPreview has effect only with a Visualiza installed; without one the note goes on to
    // the PDF or the printer. A previewed note skips both and needs no output service.
    if (MostraPreview && Visualiza) {
      Visualiza(UltimasPaginas);
      continue;
    }
    const auto& saida = kv::impressao::Saida();
    QString erro;
    bool ok = false;
    // A file name takes precedence over the printer. Only the service of the chosen path has to be
    // installed.
    if (!ArquivoPdf.isEmpty()) {
      if (!saida.gravaPdf) throw std::runtime_error("Nenhuma saída de PDF instalada");
      ok = saida.gravaPdf(UltimasPaginas, ArquivoPdf, 1, 0, &erro);
    } else {
      if (!saida.imprime) throw std::runtime_error("Nenhuma impressora de páginas instalada");
      ok = saida.imprime(UltimasPaginas, kv::impressao::ImpressoraAtual(), 1, 0, 1, &erro);
    }
    if (!ok) {
      // Kept before the exception is raised, so the reason remains available to a caller that
      // catches it.
      UltimoErro = erro;
      throw std::runtime_error(erro.toStdString());
    }
  }
}
