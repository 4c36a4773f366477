/*
 * Turns an NFC-e into its printed DANFE in two stages. MontaDanfeNFCe reads the note once into a
 * plain ConteudoDanfeNFCe, with texts and amounts already chosen; EscPosDanfeNFCe then writes it
 * as printer commands, or PaginasDanfeNFCe lays it out as pages. Both outputs take their totals
 * from totaisDanfeNFCe, so a change there reaches the two. ImprimirDANFE drives this for each note
 * and chooses between preview, raw printer and page printer.
 */
#include "fiscal/nfce/DanfeNFCe.h"

#include <qrencode.h>

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvBobina.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRawPrinter.h"

namespace {

// An amount as the note's XML carries it, rounded to the cent half away from zero
// on its decimal digits (the binary value of 1.005 lies just below it).
QString dinheiro(double v) { return TextoDinheiro(Currency(v)); }
// Builds the mask from the number of decimals: 3 gives "#,##0.000", while 0 or less drops the
// decimal point as well.
QString casas(double v, int n) {
  return FormatFloat(n > 0 ? QStringLiteral("#,##0.") + QString(n, u'0') : QStringLiteral("#,##0"), v);
}

// Splits the key into blocks of four for reading: 44 digits give 11 blocks. A last block shorter
// than four is kept as it is.
QString grupos(const QString& chave) {
  QStringList g;
  for (int i = 0; i < chave.size(); i += 4) g << chave.mid(i, 4);
  return g.join(u' ');
}

// The length alone tells the two apart: 14 characters are grouped 2-3-3-4-2 as a CNPJ, 11 are
// grouped 3-3-3-2 as a CPF. Any other length comes back unchanged, an empty text included.
QString FormatarCNPJouCPF(const QString& d) {
  if (d.size() == 14)
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
  if (d.size() == 11) return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
  return d;
}

QString dataHora(TDateTime t) { return DeTDateTime(t).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

}  // namespace

ConteudoDanfeNFCe MontaDanfeNFCe(const TNFe& nfe, TKvNFe* componente, bool ImprimeItens, bool ItemUmaLinha,
                                 int CasasQtde, int CasasVenda, double Troco, const QString& ProtocoloTexto) {
  ConteudoDanfeNFCe c;
  const TEmit& e = nfe.emit;
  // The first line is the one both outputs print in bold, so it must always exist: the trade name,
  // or the legal name when there is none. The legal name follows only when it differs, so that it
  // is not printed twice.
  c.Emitente << (e.xFant.isEmpty() ? e.xNome : e.xFant);
  if (!e.xFant.isEmpty() && e.xFant != e.xNome) c.Emitente << e.xNome;
  c.Emitente << QStringLiteral("CNPJ: %1  IE: %2").arg(FormatarCNPJouCPF(e.CNPJCPF), e.IE);
  // All the parts go in through one arg() call, so a "%2" inside an address is not taken for a
  // placeholder. simplified() closes the double space an empty complement leaves.
  c.Emitente << QStringLiteral("%1, %2 %3 - %4 - %5/%6")
                    .arg(e.enderEmit.xLgr, e.enderEmit.nro, e.enderEmit.xCpl, e.enderEmit.xBairro, e.enderEmit.xMun,
                         e.enderEmit.UF)
                    .simplified();
  c.ImprimeItens = ImprimeItens;
  c.ItemUmaLinha = ItemUmaLinha;
  c.CasasQtde = CasasQtde;
  c.CasasVenda = CasasVenda;
  for (int i = 0; i < nfe.det.Count(); ++i) {
    const TProd& p = nfe.det.GetItem(i)->prod;
    // Only the text before the first carriage return of the description is printed; further lines
    // of it would break the item's layout.
    c.Itens << ConteudoDanfeNFCe::Item{
        p.cProd, p.xProd.section(u'\r', 0, 0).trimmed(), p.uCom, double(p.qCom), p.vUnCom, double(p.vProd)};
  }
  // Counts the item lines, not the units sold: one line with quantity 3 adds 1.
  c.QtdeItens = nfe.det.Count();
  const TICMSTot& t = nfe.total.ICMSTot;
  c.ValorProdutos = double(t.vProd);
  c.Descontos = double(t.vDesc);
  // Other expenses, freight and insurance are shown as one figure: 2.00, 5.00 and 1.00 print as
  // 8.00. The amount to pay is not worked out from these values but taken from the note's vNF.
  c.Acrescimos = double(t.vOutro) + double(t.vFrete) + double(t.vSeg);
  c.ValorPagar = double(t.vNF);
  for (int i = 0; i < nfe.pag.Count(); ++i) {
    const TpagCollectionItem& p = *nfe.pag.GetItem(i);
    c.Pagamentos << ConteudoDanfeNFCe::Pagamento{FormaPagamentoToDescStr(p.tPag, p.xPag), double(p.vPag)};
  }
  // The change the note states (a note without one prints none).
  c.Troco = double(nfe.pag.vTroco);
  Q_UNUSED(Troco);
  if (double(t.vTotTrib) > 0)
    c.Tributos = QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012): R$ ") + dinheiro(double(t.vTotTrib));
  // Id carries three letters before the key; they are dropped before the digits are grouped.
  const QString chave = nfe.infNFe.Id.mid(3);
  c.Chave = grupos(chave);
  c.UrlConsulta = nfe.infNFeSupl.urlChave;
  // The address stated in the note wins. The component is asked only when the note has none, and
  // without a component the line stays empty.
  if (c.UrlConsulta.isEmpty() && componente)
    c.UrlConsulta = componente->GetURLConsultaNFCe(nfe.ide.cUF, nfe.ide.tpAmb, nfe.infNFe.GetVersao());
  // The consumer as the XML names them (a homologation note carries the
  // authority's text, not the name typed at the till).
  const QString doc = nfe.dest.CNPJCPF;
  const QString nome = NomeDestinatarioXml(nfe);
  // A document longer than 11 characters is labelled CNPJ, any other CPF. The name is added only
  // when there is a document: without one the consumer prints as not identified.
  if (doc.isEmpty()) c.Consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
  else
    c.Consumidor = (doc.size() > 11 ? QStringLiteral("CONSUMIDOR CNPJ: ") : QStringLiteral("CONSUMIDOR CPF: ")) +
                   FormatarCNPJouCPF(doc) + (nome.isEmpty() ? QString() : u' ' + nome);
  // The number is padded to nine digits and the series to three: note 123 of series 1 reads
  // "000000123" and "001".
  c.Identificacao = QStringLiteral("NFC-e nº %1 Série %2 %3")
                        .arg(nfe.ide.nNF, 9, 10, QChar(u'0'))
                        .arg(nfe.ide.serie, 3, 10, QChar(u'0'))
                        .arg(dataHora(nfe.ide.dhEmi));
  // A text given by the caller takes the place of the note's own protocol. With neither, Protocolo
  // stays empty and both outputs leave the line out.
  if (!ProtocoloTexto.isEmpty()) c.Protocolo = ProtocoloTexto;
  else if (!nfe.procNFe.nProt.isEmpty())
    c.Protocolo =
        QStringLiteral("Protocolo de autorização: %1 %2").arg(nfe.procNFe.nProt, dataHora(nfe.procNFe.dhRecbto));
  c.QrCode = nfe.infNFeSupl.qrCode;
  // The two conditions are independent, so a contingency note issued in homologation carries all
  // three notices.
  if (nfe.ide.tpAmb == taHomologacao)
    c.Avisos << QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
  if (nfe.ide.tpEmis != teNormal)
    c.Avisos << QStringLiteral("EMITIDA EM CONTINGÊNCIA") << QStringLiteral("Pendente de autorização");
  c.InformacoesAdicionais = nfe.infAdic.infCpl;
  return c;
}

namespace {

// The totals and payments block, as both outputs print it: the amount to pay in
// bold; the payments' title bold on the pages only.
struct LinhaTotalDanfe {
  QString esquerda, direita;
  bool negrito = false, titulo = false;
};

// The order here is the printed order. Discounts, additions and change appear only when above
// zero; the item count, the total and the amount to pay are always there.
QList<LinhaTotalDanfe> totaisDanfeNFCe(const ConteudoDanfeNFCe& c) {
  QList<LinhaTotalDanfe> l{{QStringLiteral("Qtde. total de itens"), QString::number(c.QtdeItens)},
                           {QStringLiteral("Valor total R$"), dinheiro(c.ValorProdutos)}};
  if (c.Descontos > 0) l.append({QStringLiteral("Descontos R$"), dinheiro(c.Descontos)});
  if (c.Acrescimos > 0) l.append({QStringLiteral("Acréscimos R$"), dinheiro(c.Acrescimos)});
  l.append({QStringLiteral("Valor a Pagar R$"), dinheiro(c.ValorPagar), true});
  l.append({QStringLiteral("FORMA PAGAMENTO"), QStringLiteral("VALOR PAGO R$"), false, true});
  for (const auto& p : c.Pagamentos) l.append({p.Forma, dinheiro(p.Valor)});
  if (c.Troco > 0) l.append({QStringLiteral("Troco R$"), dinheiro(c.Troco)});
  return l;
}

}  // namespace

QByteArray EscPosDanfeNFCe(const ConteudoDanfeNFCe& c, kv::escpos::Dialeto dialeto, int colunas) {
  using namespace kv::escpos;
  Escritor w(dialeto, colunas);
  w.inicia();
  w.alinha(Alinha::Centro);
  w.negrito(true);
  for (int i = 0; i < c.Emitente.size(); ++i) {
    // Bold covers the first line only. With a single line this test is never reached, which is why
    // bold is switched off again after the loop.
    if (i == 1) w.negrito(false);
    w.paragrafo(c.Emitente[i]);
  }
  w.negrito(false);
  w.separador();
  w.paragrafo(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"));
  for (const QString& a : c.Avisos) {
    w.negrito(true);
    w.paragrafo(a);
    w.negrito(false);
  }
  // Back to the left before the items and totals, which are set in columns; centring returns for
  // the consultation block.
  w.alinha(Alinha::Esquerda);
  w.separador();
  if (c.ImprimeItens) {
    w.linha(QStringLiteral("Código Descrição"));
    w.colunasLinha(QStringLiteral("Qtde UN x Vl Unit"), QStringLiteral("Vl Total"));
    for (const auto& i : c.Itens) {
      const QString q =
          casas(i.Qtde, c.CasasQtde) + u' ' + i.Unidade + QStringLiteral(" x ") + casas(i.Unitario, c.CasasVenda);
      // On one line, code, description, quantity and total share a single row, and the total goes
      // in the right-hand part with the quantity. Otherwise the description has its own paragraph
      // and may wrap.
      if (c.ItemUmaLinha) {
        const QString total = dinheiro(i.Total);
        w.colunasLinha(i.Codigo + u' ' + i.Descricao, u' ' + q + u' ' + total);
      } else {
        w.paragrafo(i.Codigo + u' ' + i.Descricao);
        w.colunasLinha(QStringLiteral("   ") + q, dinheiro(i.Total));
      }
    }
    w.separador();
  }
  for (const LinhaTotalDanfe& l : totaisDanfeNFCe(c)) {
    if (l.negrito) w.negrito(true);
    w.colunasLinha(l.esquerda, l.direita);
    if (l.negrito) w.negrito(false);
  }
  w.separador();
  if (!c.Tributos.isEmpty()) w.paragrafo(c.Tributos);
  if (!c.InformacoesAdicionais.isEmpty()) w.paragrafo(c.InformacoesAdicionais);
  w.alinha(Alinha::Centro);
  w.negrito(true);
  w.linha(QStringLiteral("Consulte pela Chave de Acesso em"));
  w.negrito(false);
  w.paragrafo(c.UrlConsulta);
  w.paragrafo(c.Chave);
  w.separador();
  w.paragrafo(c.Consumidor);
  w.separador();
  w.negrito(true);
  w.paragrafo(c.Identificacao);
  w.negrito(false);
  if (!c.Protocolo.isEmpty()) w.paragrafo(c.Protocolo);
  // The notices are printed a second time, near the QR code; the page output shows them only at
  // the top.
  for (const QString& a : c.Avisos) w.paragrafo(a);
  w.linha(QStringLiteral("Consulta via leitor de QR Code"));
  w.qrCode(c.QrCode, 4);
  // The paper is fed before the cut so that the blade falls below the last printed line.
  w.avanca(3);
  w.corta();
  return w.bytes();
}

// Version 0 lets the library pick the smallest symbol that holds the text. When it cannot encode
// the text it returns null, and the caller gets a null image.
QImage ImagemQrCode(const QString& texto, int escala) {
  const QByteArray dados = texto.toUtf8();
  QRcode* qr =
      QRcode_encodeData(dados.size(), reinterpret_cast<const unsigned char*>(dados.constData()), 0, QR_ECLEVEL_M);
  if (!qr) return {};
  const int margem = 4;
  // The margin is the white border of four modules a reader needs on each side. A symbol 29
  // modules wide at scale 4 gives (29 + 8) * 4 = 148 pixels.
  const int lado = (qr->width + 2 * margem) * escala;
  QImage img(lado, lado, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  for (int y = 0; y < qr->width; ++y)
    for (int x = 0; x < qr->width; ++x)
      if (qr->data[y * qr->width + x] & 1)
        p.fillRect((x + margem) * escala, (y + margem) * escala, escala, escala, Qt::black);
  p.end();
  // The symbol belongs to the caller of the encoder and must be freed here, after the last read of
  // its data.
  QRcode_free(qr);
  return img;
}

kv::rel::Paginas PaginasDanfeNFCe(const ConteudoDanfeNFCe& c, int LarguraBobina, int MargemEsquerda, int MargemDireita,
                                  const QString& Logo) {
  using namespace kv::rel;
  // The layout's roll width in points (280 for the 80 mm roll); margins in mm.
  Bobina b(LarguraBobina, std::max(0, MargemEsquerda + 3), std::max(0, MargemDireita + 2), QStringLiteral("DanfeNFCe"));
  const int colunas = b.Colunas();
  // A logo path that is empty or names no existing file is passed over, and the document starts at
  // the issuer's name.
  if (!Logo.isEmpty() && QFileInfo::exists(Logo)) {
    Item i;
    i.Tipo = TipoItem::Figura;
    i.Figura = QImage(Logo);
    i.Ret = QRectF(b.Esquerda() + (b.Util() - 70) / 2, b.Y(), 70, 70);
    i.Proporcional = true;
    i.Estica = true;
    b.Acrescenta(i);
    // Moves past the 70-unit figure and leaves a gap of 4; without this the issuer's name would be
    // drawn over the logo.
    b.Y() += 74;
  }
  for (int k = 0; k < c.Emitente.size(); ++k) b.Paragrafo(c.Emitente[k], k == 0, Alinhamento::Centro);
  b.Regua();
  b.Paragrafo(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), false, Alinhamento::Centro);
  for (const QString& a : c.Avisos) b.Paragrafo(a, true, Alinhamento::Centro);
  b.Regua();
  if (c.ImprimeItens) {
    b.Duas(QStringLiteral("Código Descrição Qtde UN Vl Unit"), QStringLiteral("Vl Total"), true);
    for (const auto& i : c.Itens) {
      const QString q =
          casas(i.Qtde, c.CasasQtde) + u' ' + i.Unidade + QStringLiteral(" x ") + casas(i.Unitario, c.CasasVenda);
      if (c.ItemUmaLinha) {
        // The description is cut so that the quantity still fits, with 12 columns held back for
        // the total and spacing. With 48 columns and "1,000 UN x 12,50" (16 characters), 48 - 16 -
        // 12 leaves 20 characters.
        b.Duas(i.Codigo + u' ' + i.Descricao.left(colunas - q.size() - 12) + u' ' + q, dinheiro(i.Total));
      } else {
        b.Paragrafo(i.Codigo + u' ' + i.Descricao);
        b.Duas(QStringLiteral("   ") + q, dinheiro(i.Total));
      }
    }
    b.Regua();
  }
  for (const LinhaTotalDanfe& l : totaisDanfeNFCe(c)) b.Duas(l.esquerda, l.direita, l.negrito || l.titulo);
  b.Regua();
  if (!c.Tributos.isEmpty()) b.Paragrafo(c.Tributos);
  if (!c.InformacoesAdicionais.isEmpty()) b.Paragrafo(c.InformacoesAdicionais);
  b.Paragrafo(QStringLiteral("Consulte pela Chave de Acesso em"), true, Alinhamento::Centro);
  b.Paragrafo(c.UrlConsulta, false, Alinhamento::Centro);
  b.Paragrafo(c.Chave, false, Alinhamento::Centro);
  b.Regua();
  b.Paragrafo(c.Consumidor, true, Alinhamento::Centro);
  b.Regua();
  b.Paragrafo(c.Identificacao, true, Alinhamento::Centro);
  if (!c.Protocolo.isEmpty()) b.Paragrafo(c.Protocolo, false, Alinhamento::Centro);
  b.Paragrafo(QStringLiteral("Consulta via leitor de QR Code"), false, Alinhamento::Centro);
  b.FiguraCentro(ImagemQrCode(c.QrCode, 4), 46 * UnidadesPorMm, QStringLiteral("QrCode"));
  return b.Fim(QStringLiteral("DANFE NFC-e"));
}

// Prints the given note, or all of the component's notes when nfe is null; with neither, nothing
// happens. The pointers are borrowed. An exception ends the loop, so notes already sent stay
// printed and the later ones are not tried.
void TKvNFeDANFCe::ImprimirDANFE(TNFe* nfe) {
  UltimoErro.clear();
  QList<TNFe*> notas;
  if (nfe) notas << nfe;
  else if (Componente)
    for (int i = 0; i < Componente->NotasFiscais().Count(); ++i) notas << &Componente->NotasFiscais().GetItem(i)->NFe;
  for (TNFe* n : notas) {
    const ConteudoDanfeNFCe c =
        MontaDanfeNFCe(*n, Componente, ImprimeItens, ItemUmaLinha, CasasQtde, CasasVenda, Troco, ProtocoloTexto);
    // The preview comes before any printer choice: a note shown this way is not printed here, and
    // the loop goes on to the next.
    if (MostraPreview && Visualiza) {
      Visualiza(PaginasDanfeNFCe(c, LarguraBobina, MargemEsquerda, MargemDireita, Logo));
      continue;
    }
    // A named printer gets raw commands, which use Dialeto and Colunas; the page route uses the
    // roll width, margins and logo instead.
    if (!Impressora.trimmed().isEmpty()) {
      TRAWPrinter p;
      p.PrinterName = Impressora;
      p.DocumentTitle = QStringLiteral("DANFE NFC-e");
      const QByteArray b = EscPosDanfeNFCe(c, Dialeto, Colunas);
      // Each step runs only if the one before it worked, and a write of fewer bytes than the
      // buffer holds counts as a failure.
      const bool ok = p.BeginDoc() && p.WriteBuffer(b.constData(), b.size()) == b.size() && p.EndDoc();
      if (!ok) {
        // The reason is taken before AbortDoc, so that the abort cannot replace it.
        UltimoErro = p.UltimoErro();
        p.AbortDoc();
        throw std::runtime_error(
            QString(QStringLiteral("DANFE NFC-e não impresso em ") + Impressora + QStringLiteral(": ") + UltimoErro)
                .toStdString());
      }
      continue;
    }
    const auto& saida = kv::impressao::Saida();
    // The page output is a function installed from elsewhere; calling it while empty would throw a
    // less telling error than this one.
    if (!saida.imprime) throw std::runtime_error("Nenhuma impressora de páginas instalada");
    QString erro;
    if (!saida.imprime(PaginasDanfeNFCe(c, LarguraBobina, MargemEsquerda, MargemDireita, Logo),
                       kv::impressao::ImpressoraAtual(), 1, 0, 1, &erro)) {
      UltimoErro = erro;
      throw std::runtime_error(erro.toStdString());
    }
  }
}
