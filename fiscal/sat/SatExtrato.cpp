/*
 * Turns a CF-e, or a CF-e with its cancellation, into the consumer's printed receipt.
 * MontaExtratoSat copies the fiscal document into a ConteudoExtratoSat, linhasExtratoSat turns
 * that into one ordered list of lines, and the ESC/POS and page renderers each walk the same list,
 * so a block added there reaches both outputs. Each output class's Imprimir methods pick the
 * document and the print type, then hand the content to its private envia, which overlays the
 * printer settings, renders and delivers. ExtratosSat::Configura has to run first so that those
 * settings and the component's chosen extract are in place. Failures to deliver are thrown as
 * std::runtime_error.
 */
#include "fiscal/sat/SatExtrato.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSerialPort>
#include <stdexcept>

#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "platform/KvBobina.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRawPrinter.h"

namespace {

// An amount at the cent on the money type's integer: a double would print 2,675
// as 2,67 (its binary value lies just below) and lose a large amount's cents.
QString dinheiroExtratoSat(Currency v) { return TextoDinheiro(v); }

// A zero date-time means "not set" and gives an empty text, not the calendar's day zero.
QString dataHoraExtratoSat(TDateTime dh) {
  return dh == 0 ? QString() : DataParaTexto(dh) + QStringLiteral(" - ") + HoraParaTexto(dh);
}

// Rebuilds the moment by cutting the display texts at fixed positions, so it depends on
// DataParaTexto giving dd/mm/yyyy and HoraParaTexto giving hh:nn:ss. 05/03/2024 and 14:07:09
// become 2024 + 03 + 05 + 140709 = "20240305140709".
QString momentoQrSat(TDateTime dh) {
  const QString d = DataParaTexto(dh), h = HoraParaTexto(dh);  // dd/mm/yyyy, hh:nn:ss
  return d.mid(6, 4) + d.mid(3, 2) + d.left(2) + QString(h).remove(u':');
}

// One line of the extract as both outputs print it.
struct LinhaExtratoSat {
  // The kind decides how the texts are read: Duas prints esquerda and direita at the two edges,
  // Barras and Qr take esquerda as the data to encode, and Separador uses neither.
  enum Tipo { Texto, Duas, Separador, Barras, Qr } tipo = Texto;
  QString esquerda, direita;
  // Read for Texto lines only; the renderers place the other kinds by themselves.
  kv::escpos::Alinha alinha = kv::escpos::Alinha::Esquerda;
  bool negrito = false;
};

// The single place that fixes the order and the conditions of the printed blocks. It does no
// arithmetic and reads only the content, so settings such as ItemUmaLinha must already be in c
// when it is called.
QList<LinhaExtratoSat> linhasExtratoSat(const ConteudoExtratoSat& c) {
  using kv::escpos::Alinha;
  QList<LinhaExtratoSat> l;
  auto t = [&](const QString& s, Alinha a = Alinha::Esquerda, bool n = false) {
    l << LinhaExtratoSat{LinhaExtratoSat::Texto, s, QString(), a, n};
  };
  auto d = [&](const QString& e, const QString& r, bool n = false) {
    l << LinhaExtratoSat{LinhaExtratoSat::Duas, e, r, Alinha::Esquerda, n};
  };
  auto sep = [&] { l << LinhaExtratoSat{LinhaExtratoSat::Separador, {}, {}}; };
  // Only the first issuer line, the company name put there by MontaExtratoSat, is bold.
  for (int i = 0; i < c.Emitente.size(); ++i) t(c.Emitente[i], Alinha::Centro, i == 0);
  sep();
  t(c.Titulo, Alinha::Centro, true);
  t(QStringLiteral("CUPOM FISCAL ELETRÔNICO - SAT"), Alinha::Centro, true);
  if (c.Homologacao) t(QStringLiteral("= TESTE ="), Alinha::Centro, true);
  sep();
  // Announces that the data down to the first QR code belong to the cancelled sale; the
  // cancellation's own data follow under a second heading.
  if (c.Tipo == TipoExtratoSat::Cancelamento) t(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), Alinha::Centro, true);
  if (!c.Consumidor.isEmpty()) {
    t(c.Consumidor);
    sep();
  }
  // Items appear only in the full print. MontaExtratoSat fills Itens for the other types too,
  // because the totals are summed from them, so the type has to be tested here.
  if (c.Tipo == TipoExtratoSat::Completo && c.ImprimeItens) {
    t(QStringLiteral("# | COD | DESC | QTD | UN | VL UN R$ | VL ITEM R$"));
    sep();
    for (const auto& it : c.Itens) {
      // A product with a blank EAN falls back to its own code even when EAN printing is on, so the
      // column is not left empty.
      const QString codigo = c.ImprimeEan && !it.Ean.trimmed().isEmpty() ? it.Ean : it.Codigo;
      // The code and the description go in through one arg call, which replaces both places in a
      // single pass; with chained calls a "%3" inside a product code would be taken for a place to
      // fill.
      const QString cabeca = QStringLiteral("%1 %2 %3").arg(it.Numero, 3, 10, QChar(u'0')).arg(codigo, it.Descricao);
      // Item 1, code 789, CAFE, 2 UN at 5,00 gives cabeca "001 789 CAFE" and conta "2,00 UN X
      // 5,00". On one line both stand left of the total 10,00; otherwise conta goes indented on a
      // second line with the total.
      const QString conta = QStringLiteral("%1 %2 X %3").arg(QString::number(it.Qtde, 'f', 2).replace(u'.', u','),
                                                             it.Unidade, dinheiroExtratoSat(it.Unitario));
      if (c.ItemUmaLinha) {
        d(cabeca + u' ' + conta, dinheiroExtratoSat(it.Total));
      } else {
        t(cabeca);
        d(QStringLiteral("    ") + conta, dinheiroExtratoSat(it.Total));
      }
      if (it.Desconto > 0) d(QStringLiteral("    desconto sobre item"), u'-' + dinheiroExtratoSat(it.Desconto));
    }
    sep();
  }
  // Gross, total and change are printed even when zero; discounts and surcharges only when above
  // zero, with their sign added here because the amounts are held positive.
  d(QStringLiteral("Total bruto de itens"), dinheiroExtratoSat(c.Bruto));
  if (c.Descontos > 0) d(QStringLiteral("Total de descontos"), u'-' + dinheiroExtratoSat(c.Descontos));
  if (c.Acrescimos > 0) d(QStringLiteral("Total de acréscimos"), u'+' + dinheiroExtratoSat(c.Acrescimos));
  d(QStringLiteral("TOTAL R$"), dinheiroExtratoSat(c.Total), true);
  for (const auto& p : c.Pagamentos) d(p.Meio, dinheiroExtratoSat(p.Valor));
  d(QStringLiteral("Troco R$"), dinheiroExtratoSat(c.Troco));
  sep();
  if (c.Tributos > 0) {
    t(QStringLiteral("Valor aproximado dos tributos deste cupom R$ ") + dinheiroExtratoSat(c.Tributos));
    t(QStringLiteral("(conforme Lei Fed. 12.741/2012)"));
    sep();
  }
  t(c.SerieSat, Alinha::Centro, true);
  t(c.DataHora, Alinha::Centro);
  t(ChaveEmGruposSat(c.Chave), Alinha::Centro);
  // The raw key goes to the bars and not the grouped text, whose spaces are for the reader's eye
  // only.
  l << LinhaExtratoSat{LinhaExtratoSat::Barras, c.Chave, {}};
  l << LinhaExtratoSat{LinhaExtratoSat::Qr, c.QrCode, {}};
  // Without a cancellation document these fields are empty: the headings still print, but both
  // renderers skip an empty bar code or QR code.
  if (c.Tipo == TipoExtratoSat::Cancelamento) {
    sep();
    t(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"), Alinha::Centro, true);
    t(c.SerieSat, Alinha::Centro, true);
    t(c.DataHoraCancelamento, Alinha::Centro);
    t(ChaveEmGruposSat(c.ChaveCancelamento), Alinha::Centro);
    l << LinhaExtratoSat{LinhaExtratoSat::Barras, c.ChaveCancelamento, {}};
    l << LinhaExtratoSat{LinhaExtratoSat::Qr, c.QrCodeCancelamento, {}};
  }
  if (!c.MsgAppQRCode.isEmpty()) t(c.MsgAppQRCode, Alinha::Centro);
  // One rule for the whole foot, drawn only if at least one of its two lines follows.
  if (!c.Sistema.isEmpty() || !c.Site.isEmpty()) sep();
  if (!c.Sistema.isEmpty()) t(QStringLiteral("Sistema: ") + c.Sistema, Alinha::Centro);
  if (!c.Site.isEmpty()) t(QStringLiteral("Site: ") + c.Site, Alinha::Centro);
  return l;
}

// Opens the port text for writing: a serial device with its parameters, or a file.
void gravaNaPortaSat(const QString& porta, const QString& params, const QByteArray& b) {
  // The path's prefix alone tells a serial device from a file; any other text is opened as a file.
  if (porta.startsWith(QLatin1String("/dev/tty"))) {
    QSerialPort s(porta);
    int baud = 9600;
    // The speed is what follows "BAUD=", in any letter case; the last one given wins, and 9600
    // holds when there is none.
    for (const QString& p : params.split(u' ', Qt::SkipEmptyParts))
      if (p.toUpper().startsWith(QLatin1String("BAUD="))) baud = p.mid(5).toInt();
    s.setBaudRate(baud);
    // write only queues the bytes, and the port closes when s goes out of scope, so the wait of up
    // to 60 seconds lets a slow printer take the whole receipt first.
    if (!s.open(QIODevice::WriteOnly) || s.write(b) != b.size() || !s.waitForBytesWritten(60000))
      throw std::runtime_error(QStringLiteral("Extrato não impresso em %1: %2").arg(porta, s.errorString()).toStdString());
    return;
  }
  // Append keeps what the file already holds, so successive extracts follow one another in it.
  QFile f(porta);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(b) != b.size())
    throw std::runtime_error(QStringLiteral("Extrato não impresso em %1: %2").arg(porta, f.errorString()).toStdString());
}

// The bars of a Code 128 bar code in set C (start C, one symbol per pair of
// digits, the check symbol, stop) with a quiet zone of ten modules at each side,
// for the pages; Modulo pixels a module. Null for a text without digits.
QImage imagemCodigo128Sat(const QString& digitos, int modulo, int altura) {
  // Widths of bar, space, bar ... of each symbol, in modules.
  static const char* const padroes[107] = {
      "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
      "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
      "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
      "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
      "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
      "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
      "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
      "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
      "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
      "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
      "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
  };
  QString d = SoNumeros(digitos);
  if (d.isEmpty()) return {};
  // Set C encodes digits in pairs, so an odd count gets a leading zero: "123" becomes "0123",
  // symbols 1 and 23.
  if (d.size() % 2) d.prepend(u'0');
  // Symbol 105 is start C and opens the check sum with weight 1; each pair then adds its value
  // times its position, counted from 1. For "1234": 105 + 12 x 1 + 34 x 2 = 185, and 185 mod 103 =
  // 82, so the symbols are 105, 12, 34, 82, 106. Pairs reach 99 at most and the check 102, so
  // every index stays inside the table of 107.
  QList<int> simbolos{105};
  int soma = 105;
  for (int i = 0; i < d.size(); i += 2) {
    const int v = d.mid(i, 2).toInt();
    simbolos << v;
    soma += v * (i / 2 + 1);
  }
  simbolos << soma % 103 << 106;
  QList<int> larguras;
  for (const int s : simbolos)
    for (const char* c = padroes[s]; *c; ++c) larguras << (*c - '0');
  const int quieta = 10;
  // Symbols take 11 modules and the stop 13. A 44-digit key has start, 22 pairs and check: 24 x 11
  // + 13 = 277, plus 20 of quiet zone = 297 modules, or 594 pixels at 2 pixels a module.
  int modulos = 2 * quieta;
  for (const int w : larguras) modulos += w;
  QImage img(modulos * modulo, altura, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  int x = quieta;
  for (int i = 0; i < larguras.size(); ++i) {
    // Even positions are bars and odd ones spaces. This holds across symbols because each has six
    // widths; the stop has seven, so the code ends on a bar.
    if (i % 2 == 0) p.fillRect(x * modulo, 0, larguras[i] * modulo, altura, Qt::black);
    x += larguras[i];
  }
  return img;
}

// The document passed wins; without one, the component's current CF-e is used. Null when there is
// no component either, and the callers then print nothing.
TCFe* documentoSat(TKvSATExtratoClass* e, TCFe* c) { return c ? c : (e->KvSAT() ? &e->KvSAT()->CFe : nullptr); }

}  // namespace

QString MensagemAppQrCodeSat() {
  return QStringLiteral("Consulte o QR Code pelo aplicativo \"De olho na nota\", disponível na AppStore (Apple) e "
                        "PlayStore (Android)");
}

// The position of each field carries its meaning, so a sale without a consumer document keeps its
// empty place: key|20240305140709|15.50||signature. The total uses a decimal point here, unlike
// the printed amounts.
QString TextoQrCodeSat(const TCFe& cfe) {
  return QStringList{cfe.infCFe.Id, momentoQrSat(cfe.Ide.DataHora),
                     TextoDinheiroComPonto(cfe.Total.vCFe), SoNumeros(cfe.Dest.CNPJCPF),
                     cfe.Ide.assinaturaQRCODE}
      .join(u'|');
}

QString TextoQrCodeCancelamentoSat(const TCFeCanc& canc) {
  return QStringList{canc.infCFe.Id, momentoQrSat(canc.Ide.DataHora),
                     TextoDinheiroComPonto(canc.Total.vCFe), SoNumeros(canc.Dest.CNPJCPF),
                     canc.Ide.assinaturaQRCODE}
      .join(u'|');
}

// 44 digits give 11 groups; a length that is no multiple of four leaves a shorter last group, and
// an empty key gives an empty text.
QString ChaveEmGruposSat(const QString& chave) {
  QStringList g;
  for (int i = 0; i < chave.size(); i += 4) g << chave.mid(i, 4);
  return g.join(u' ');
}

// Copies and formats only what the documents hold. The item layout, the EAN choice and the foot
// keep their defaults until an output's envia sets them. With canc null the cancellation fields
// stay empty.
ConteudoExtratoSat MontaExtratoSat(const TCFe& cfe, TipoExtratoSat tipo, const TCFeCanc* canc) {
  ConteudoExtratoSat c;
  c.Tipo = tipo;
  // Must stay the first entry: linhasExtratoSat prints entry 0 in bold.
  c.Emitente << cfe.Emit.xNome;
  if (!cfe.Emit.xFant.isEmpty()) c.Emitente << cfe.Emit.xFant;
  const auto& e = cfe.Emit.enderEmit;
  c.Emitente << QStringList{e.xLgr, e.nro, e.xBairro, e.xMun}.join(QStringLiteral(", "));
  c.Emitente << QStringLiteral("CNPJ: %1  IE: %2").arg(cfe.Emit.CNPJ, cfe.Emit.IE);
  if (!cfe.Emit.IM.isEmpty()) c.Emitente << QStringLiteral("IM: ") + cfe.Emit.IM;
  c.Titulo = QStringLiteral("Extrato No. %1").arg(cfe.Ide.nCFe, 6, 10, QChar(u'0'));
  c.Homologacao = cfe.Ide.tpAmb == taHomologacao;
  if (!cfe.Dest.CNPJCPF.trimmed().isEmpty())
    c.Consumidor = QStringLiteral("CPF/CNPJ do Consumidor: ") + cfe.Dest.CNPJCPF;
  Currency bruto, desc, acr;
  for (int i = 0; i < cfe.Det.Count(); ++i) {
    const cfe::TDetCollectionItem* d = cfe.Det.GetItem(i);
    ConteudoExtratoSat::Item it;
    it.Numero = d->nItem;
    it.Codigo = d->Prod.cProd;
    it.Ean = d->Prod.cEAN;
    it.Descricao = d->Prod.xProd;
    it.Unidade = d->Prod.uCom;
    it.Qtde = double(d->Prod.qCom);
    it.Unitario = d->Prod.vUnCom;
    it.Total = d->Prod.vProd;
    // An item whose product value was not filled in gets quantity times unit price rounded to the
    // cent, 3 x 2,50 = 7,50, so that the line and the gross total agree.
    if (it.Total == Currency()) it.Total = ArredondaDinheiro(it.Qtde * it.Unitario);
    it.Desconto = d->Prod.vDesc;
    bruto = bruto + it.Total;
    desc = desc + it.Desconto;
    acr = acr + d->Prod.vOutro;
    c.Itens << it;
  }
  c.Bruto = bruto;
  // Item discounts and the discount on the subtotal are shown as one figure, and surcharges
  // likewise. Items of 10,00 and 20,00 with 1,00 off one item and 2,00 off the subtotal give gross
  // 30,00 and discounts 3,00.
  c.Descontos = desc + cfe.Total.DescAcrEntr.vDescSubtot;
  c.Acrescimos = acr + cfe.Total.DescAcrEntr.vAcresSubtot;
  // Taken from the document, not recomputed from the sums above, so the receipt shows the same
  // total as the QR text.
  c.Total = cfe.Total.vCFe;
  for (int i = 0; i < cfe.Pagto.Count(); ++i) {
    const cfe::TMPCollectionItem* p = cfe.Pagto.GetItem(i);
    c.Pagamentos << ConteudoExtratoSat::Pagamento{CodigoMPToDescStr(p->cMP), p->vMP};
  }
  c.Troco = cfe.Pagto.vTroco;
  c.Tributos = cfe.Total.vCFeLei12741;
  c.SerieSat = QStringLiteral("SAT No. %1").arg(cfe.Ide.nserieSAT, 9, 10, QChar(u'0'));
  c.DataHora = dataHoraExtratoSat(cfe.Ide.DataHora);
  c.Chave = cfe.infCFe.Id;
  c.QrCode = TextoQrCodeSat(cfe);
  if (canc) {
    c.ChaveCancelamento = canc->infCFe.Id;
    c.DataHoraCancelamento = dataHoraExtratoSat(canc->Ide.DataHora);
    c.QrCodeCancelamento = TextoQrCodeCancelamentoSat(*canc);
  }
  c.MsgAppQRCode = MensagemAppQrCodeSat();
  return c;
}

// digitos must hold digits only, since each pair is read as a number. A 44-digit key gives 22 data
// bytes and, with "{C", a length byte of 24.
QByteArray CodigoBarrasEscPosSat(const QString& digitos) {
  // GS k 73 n: Code 128 with the data "{C" and one byte per pair of digits; GS H 0:
  // no text under the bars; GS h and GS w: height and module width.
  QByteArray dados("{C");
  const QString d = digitos.size() % 2 ? QStringLiteral("0") + digitos : digitos;
  for (int i = 0; i < d.size(); i += 2) dados.append(char(d.mid(i, 2).toInt()));
  QByteArray b;
  // The explicit length is needed because the command ends in a zero byte, which would otherwise
  // end the string and be lost.
  b.append("\x1d\x48\x00", 3);
  b.append("\x1d\x68\x50", 3);
  b.append("\x1d\x77\x02", 3);
  b.append("\x1d\x6b\x49", 3);
  b.append(char(dados.size()));
  b.append(dados);
  b.append('\n');
  return b;
}

// Builds the whole receipt in memory and sends nothing. saida gathers the bytes of finished
// writers and e holds those still open, so the result is always the two joined.
QByteArray EscPosExtratoSat(const ConteudoExtratoSat& c, kv::escpos::Dialeto dialeto, int colunas,
                            int linhasEntreCupons, bool cortar, kv::escpos::PaginaCodigo pagina, int espacoLinhas) {
  using namespace kv::escpos;
  Escritor e(dialeto, colunas, pagina, espacoLinhas);
  e.inicia();
  QByteArray saida;
  for (const LinhaExtratoSat& l : linhasExtratoSat(c)) {
    switch (l.tipo) {
      case LinhaExtratoSat::Texto:
        e.alinha(l.alinha);
        e.negrito(l.negrito);
        e.paragrafo(l.esquerda);
        // Bold is switched off after each line so that it does not run into a separator or the
        // next line.
        e.negrito(false);
        break;
      case LinhaExtratoSat::Duas:
        e.alinha(Alinha::Esquerda);
        e.negrito(l.negrito);
        e.colunasLinha(l.esquerda, l.direita);
        e.negrito(false);
        break;
      case LinhaExtratoSat::Separador:
        e.separador();
        break;
      case LinhaExtratoSat::Barras:
        // The writer has no bar code: its bytes so far, the command, then a fresh
        // writer for the lines that follow (without a second reset).
        if (dialeto != Dialeto::TextoSimples && !l.esquerda.isEmpty()) {
          // The centring has to be in the writer before its bytes are taken, or it would reach the
          // printer after the bars. Plain text skips the bars and relies on the key printed in
          // groups.
          e.alinha(Alinha::Centro);
          saida += e.bytes();
          saida += CodigoBarrasEscPosSat(l.esquerda);
          e = Escritor(dialeto, colunas, pagina, espacoLinhas);
        }
        break;
      case LinhaExtratoSat::Qr:
        if (!l.esquerda.isEmpty()) {
          e.alinha(Alinha::Centro);
          e.qrCode(l.esquerda, 4);
        }
        break;
    }
  }
  // The feed comes before the cut, so that the blank lines end up on this receipt.
  if (linhasEntreCupons > 0) e.avanca(linhasEntreCupons);
  if (cortar) e.corta();
  return saida + e.bytes();
}

kv::rel::Paginas PaginasExtratoSat(const ConteudoExtratoSat& c, int LarguraBobina, int MargemEsquerda,
                                   int MargemDireita) {
  using namespace kv::rel;
  // Each side margin is widened by one unit and kept from going below zero: 2 becomes 3, -1 and
  // anything less become 0.
  Bobina b(LarguraBobina, std::max(0, MargemEsquerda + 1), std::max(0, MargemDireita + 1), QStringLiteral("ExtratoSat"));
  // The shared lines carry the receipt printer's alignment type, which the page builder does not
  // use, so it is translated here.
  auto alinhamento = [](kv::escpos::Alinha a) {
    return a == kv::escpos::Alinha::Centro    ? Alinhamento::Centro
           : a == kv::escpos::Alinha::Direita ? Alinhamento::Direita
                                              : Alinhamento::Esquerda;
  };
  for (const LinhaExtratoSat& l : linhasExtratoSat(c)) {
    switch (l.tipo) {
      case LinhaExtratoSat::Texto:
        b.Paragrafo(l.esquerda, l.negrito, alinhamento(l.alinha));
        break;
      case LinhaExtratoSat::Duas:
        b.Duas(l.esquerda, l.direita, l.negrito);
        break;
      case LinhaExtratoSat::Separador:
        b.Regua();
        break;
      case LinhaExtratoSat::Barras: {
        // The key's bars over the printable width, without its text (printed in
        // groups above).
        const QImage barras = imagemCodigo128Sat(l.esquerda, 2, 80);
        if (barras.isNull()) break;
        const double alto = 10 * UnidadesPorMm;
        Item i;
        i.Tipo = TipoItem::Figura;
        i.Elemento = QStringLiteral("CodigoBarras");
        i.Figura = barras;
        // The figure starts 2 units below the cursor and the cursor then moves by its height plus
        // 4, which leaves 2 units free below it as well. The cursor is moved by hand because the
        // item is added directly.
        i.Ret = QRectF(b.Esquerda(), b.Y() + 2, b.Util(), alto);
        i.Estica = true;
        b.Acrescenta(i);
        b.Y() += alto + 4;
        break;
      }
      case LinhaExtratoSat::Qr:
        if (!l.esquerda.isEmpty()) b.FiguraCentro(ImagemQrCode(l.esquerda, 4), 40 * UnidadesPorMm, QStringLiteral("QrCode"));
        break;
    }
  }
  return b.Fim(QStringLiteral("Extrato CF-e SAT"));
}

// Works on a copy, so the caller's content stays unchanged by the printer settings.
void TKvSATExtratoESCPOS::envia(const ConteudoExtratoSat& c0) {
  UltimoErro.clear();
  ConteudoExtratoSat c = c0;
  c.Sistema = Sistema;
  c.Site = Site;
  c.ItemUmaLinha = ImprimeEmUmaLinha;
  c.ImprimeEan = ImprimeCodigoEan;
  // Empty QR texts are skipped by the renderer, so clearing them is what turns the QR codes off.
  if (!ImprimeQRCode) c.QrCode.clear(), c.QrCodeCancelamento.clear();
  const QByteArray b = EscPosExtratoSat(c, Modelo == 0 ? kv::escpos::Dialeto::TextoSimples : kv::escpos::Dialeto::Epson,
                                        Colunas, LinhasEntreCupons, CortaPapel, PaginaDeCodigo, EspacoEntreLinhas);
  const QString porta = Porta.trimmed();
  if (porta.isEmpty()) throw std::runtime_error("Porta da impressora do extrato não definida");
  // A known program printer takes precedence over a path; only a name not found in that list goes
  // on to gravaNaPortaSat as a serial device or file.
  if (kv::impressao::IndiceImpressora(porta) >= 0) {
    TRAWPrinter p;
    p.PrinterName = porta;
    p.DocumentTitle = QStringLiteral("Extrato CF-e SAT");
    // The job counts as printed only if it opened, took every byte and closed. The chain stops at
    // the first failure, and the error text is read before AbortDoc runs.
    if (!(p.BeginDoc() && p.WriteBuffer(b.constData(), b.size()) == b.size() && p.EndDoc())) {
      UltimoErro = p.UltimoErro();
      p.AbortDoc();
      throw std::runtime_error(QStringLiteral("Extrato não impresso em %1: %2").arg(porta, UltimoErro).toStdString());
    }
    return;
  }
  try {
    gravaNaPortaSat(porta, ParamsString, b);
  } catch (const std::exception& e) {
    // Keeps the reason for callers that read UltimoErro, then passes the same exception on.
    UltimoErro = QString::fromUtf8(e.what());
    throw;
  }
}

void TKvSATExtratoESCPOS::ImprimirExtrato(TCFe* CFe) {
  if (TCFe* d = documentoSat(this, CFe)) envia(MontaExtratoSat(*d, TipoExtratoSat::Completo));
}
void TKvSATExtratoESCPOS::ImprimirExtratoResumido(TCFe* CFe) {
  if (TCFe* d = documentoSat(this, CFe)) envia(MontaExtratoSat(*d, TipoExtratoSat::Resumido));
}
void TKvSATExtratoESCPOS::ImprimirExtratoCancelamento(TCFe* CFe, TCFeCanc* CFeCanc) {
  TCFe* d = documentoSat(this, CFe);
  // The cancellation falls back to the component's own, independently of the sale. It may still be
  // null, but only a missing sale stops the print.
  TCFeCanc* k = CFeCanc ? CFeCanc : (KvSAT() ? &KvSAT()->CFeCanc : nullptr);
  if (d) envia(MontaExtratoSat(*d, TipoExtratoSat::Cancelamento, k));
}

void TKvSATExtratoFortes::envia(const ConteudoExtratoSat& c0) {
  UltimoErro.clear();
  ConteudoExtratoSat c = c0;
  c.Sistema = Sistema;
  c.Site = Site;
  const kv::rel::Paginas p = PaginasExtratoSat(c, LarguraBobina, MargemEsquerda, MargemDireita);
  // The preview replaces the printing: once the pages are handed over, nothing is sent to a
  // printer here. With the preview wanted but no viewer installed, the pages go straight to print.
  if (MostraPreview && Visualiza) {
    Visualiza(p);
    return;
  }
  const auto& saida = kv::impressao::Saida();
  if (!saida.imprime) throw std::runtime_error("Nenhuma impressora de páginas instalada");
  // An empty or unknown printer name gives -1 and so the current printer, instead of failing.
  const int indice = Impressora.isEmpty() ? -1 : kv::impressao::IndiceImpressora(Impressora);
  const kv::impressao::Impressora alvo =
      indice >= 0 ? kv::impressao::ImpressoraDe(indice) : kv::impressao::ImpressoraAtual();
  QString erro;
  if (!saida.imprime(p, alvo, 1, 0, 1, &erro)) {
    UltimoErro = erro;
    throw std::runtime_error(erro.toStdString());
  }
}

void TKvSATExtratoFortes::ImprimirExtrato(TCFe* CFe) {
  if (TCFe* d = documentoSat(this, CFe)) envia(MontaExtratoSat(*d, TipoExtratoSat::Completo));
}
void TKvSATExtratoFortes::ImprimirExtratoResumido(TCFe* CFe) {
  if (TCFe* d = documentoSat(this, CFe)) envia(MontaExtratoSat(*d, TipoExtratoSat::Resumido));
}
void TKvSATExtratoFortes::ImprimirExtratoCancelamento(TCFe* CFe, TCFeCanc* CFeCanc) {
  TCFe* d = documentoSat(this, CFe);
  TCFeCanc* k = CFeCanc ? CFeCanc : (KvSAT() ? &KvSAT()->CFeCanc : nullptr);
  if (d) envia(MontaExtratoSat(*d, TipoExtratoSat::Cancelamento, k));
}

// Copies the settings into both outputs, whichever is chosen, so the other is ready too. Call it
// again after the configuration changes, since the outputs hold their own copies.
void ExtratosSat::Configura(const ConfiguracaoSat& c, TKvSAT& Sat) {
  EscPos.Modelo = c.PosModelo;
  EscPos.Porta = c.PosPorta;
  EscPos.ParamsString = c.PosParamsString;
  // Zero or a negative width would leave no room for text, so it becomes 48 columns; the roll
  // width below falls back to 280 in the same way.
  EscPos.Colunas = c.PosColunas > 0 ? c.PosColunas : 48;
  EscPos.LinhasEntreCupons = c.PosLinhasEntreCupons;
  EscPos.EspacoEntreLinhas = c.PosEspacoLinhas;
  EscPos.PaginaDeCodigo = kv::escpos::PaginaDoIndice(c.PosPaginaCodigo);
  EscPos.CortaPapel = c.CortarPapel;
  EscPos.ImprimeQRCode = true;
  EscPos.ImprimeEmUmaLinha = c.ImprimirItemUmaLinha;
  EscPos.ImprimeCodigoEan = c.CodigoEanImpresso;
  Fortes.LarguraBobina = c.Largura > 0 ? c.Largura : 280;
  Fortes.MargemSuperior = c.MargemTopo;
  Fortes.MargemInferior = c.MargemFundo;
  Fortes.MargemEsquerda = c.MargemEsquerda;
  Fortes.MargemDireita = c.MargemDireita;
  Fortes.MostraPreview = c.Preview;
  // An empty name leaves the printer already set on Fortes untouched.
  if (!c.Impressora.isEmpty()) Fortes.Impressora = c.Impressora;
  const TImplantacaoSat implantacao = LeImplantacaoSat();
  EscPos.Sistema = Fortes.Sistema = implantacao.Sistema;
  EscPos.Site = Fortes.Site = implantacao.Site;
  // The cast gives both branches the same base pointer type, which the conditional needs. Sat
  // receives the address of a member, so this object must outlive Sat's use of it and must not be
  // moved.
  Sat.SetExtrato(c.UsarFortes ? static_cast<TKvSATExtratoClass*>(&Fortes) : &EscPos);
}
