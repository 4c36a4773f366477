/*
 * Lays out the sheets of a printed CT-e and of its cancellation event as positioned texts and
 * boxes, then hands them to the output routine shared with the MDF-e. A running y goes down the
 * sheet: the block helpers draw at the y they receive and return the one where the next block
 * starts. The CT-e layout opens further sheets when a block would pass the foot limit, while the
 * event takes a single sheet. The CT-e's marks and sheet numbers come in a last pass, once the
 * number of sheets is known. The printing class reads its options at the call, so they must be set
 * beforehand.
 */
#include "fiscal/cte/DacteCTe.h"

#include <QFileInfo>
#include <QImage>
#include <QLocale>

#include "fiscal/KvDFeUtil.h"
#include "fiscal/mdfe/DamdfeMDFe.h"
#include "fiscal/nfe/DanfeFolha.h"
#include "platform/KvRelatorioCodigoBarras.h"

namespace ctetela {

namespace {

using kv::rel::Alinhamento;
using kv::rel::FolhaDanfe;
using kv::rel::Item;
using kv::rel::TipoItem;
using mdfetela::CnpjCpfFormatado;

// Zero-padded to nine digits and cut in threes: 1234 becomes "000001234" and then "000.001.234". A
// number of ten digits loses nothing, since the last group takes whatever remains: 1234567890
// gives "123.456.7890".
QString numeroDacte(int n) {
  const QString s = QStringLiteral("%1").arg(n, 9, 10, QChar(u'0'));
  return s.left(3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6);
}

// The locale is fixed, so the output doesn't follow the workstation's settings: 1234.5 with two
// places gives "1.234,50".
QString valorDacte(double v, int casas) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas); }

// The code is the index into the table, so the order of the names matters. A code outside 0 to 3
// gives an empty text and leaves the box blank instead of reading past the array.
QString textoTipoCTe(int t) {
  static const char* const nomes[] = {"NORMAL", "COMPLEMENTO", "ANULAÇÃO", "SUBSTITUTO"};
  return t >= 0 && t < 4 ? QString::fromUtf8(nomes[t]) : QString();
}

QString textoTipoServico(int t) {
  static const char* const nomes[] = {"NORMAL", "SUBCONTRATAÇÃO", "REDESPACHO", "REDESP. INTERMEDIÁRIO",
                                      "VINC. A MULTIMODAL"};
  return t >= 0 && t < 5 ? QString::fromUtf8(nomes[t]) : QString();
}

// Index 4, "OUTROS", is the value PaginasDacte tests to print the separate taker block; the two
// must stay in step.
QString textoTomador(int t) {
  static const char* const nomes[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATÁRIO", "OUTROS"};
  return t >= 0 && t < 5 ? QString::fromUtf8(nomes[t]) : QString();
}

// The names here are plain ASCII, so fromLatin1 is enough; a name with an accent would need
// fromUtf8, as in the tables above.
QString textoUnidadeCarga(int u) {
  static const char* const nomes[] = {"M3", "KG", "TON", "UND", "LITROS", "MMBTU"};
  return u >= 0 && u < 6 ? QString::fromLatin1(nomes[u]) : QString();
}

// The head shared by the CT-e and the event: issuer, title, key bar code, key.
double cabecalhoDacte(FolhaDanfe& f, const cte::Conhecimento& c, const OpcoesDacte& o, double L,
                      const QString& titulo, const QString& subtitulo) {
  const double x0 = 20, w = L - 40;
  const double y = 20;
  f.retangulo(x0, y, w, 110);
  const double xt = mdfetela::DesenhaLogoDfe(f, x0, y, o.Logo, o.ExpandeLogo);
  // DesenhaLogoDfe returns the x where the issuer's text starts. The width gives up the same
  // distance, so the text still ends at the middle of the frame, however far the logo pushes it.
  const double wt = w / 2 - (xt - x0);
  const cte::Emitente& e = c.emit;
  f.texto(xt, y + 6, wt, 14, e.xNome, 10, true);
  f.texto(xt, y + 22, wt, 11, QStringLiteral("CNPJ: ") + CnpjCpfFormatado(e.CNPJ) + QStringLiteral("   IE: ") + e.IE, 7);
  f.texto(xt, y + 34, wt, 11, e.xLgr + QStringLiteral(", ") + e.nro + u' ' + e.xCpl, 7);
  f.texto(xt, y + 46, wt, 11, e.xBairro + QStringLiteral(" - ") + e.xMun + QStringLiteral(" - ") + e.UF, 7);
  f.texto(xt, y + 60, wt, 13, titulo, 9, true);
  f.texto(xt, y + 74, wt, 11, subtitulo, 7, true);
  // The right half holds the key: with L = 794 it starts at 401 and is 367 wide, ending at 768,
  // inside the frame's edge at 774.
  const double xb = x0 + w / 2 + 4, wb = w / 2 - 10;
  mdfetela::DesenhaChaveDfe(f, xb, y, wb, c.chave);
  // The frame ends at 130 and six units of gap follow, so the next block starts at 136 on every
  // sheet with this head.
  return y + 116;
}

// A party's block: name, document, address, city and state.
double parteDacte(FolhaDanfe& f, double x, double y, double w, const QString& titulo, const cte::Participante& p) {
  // The block takes 109 units in all (11 + 24 + 24 + 24 + 26), whatever the party's data. An empty
  // party still draws its boxes, so two blocks side by side stay aligned.
  f.titulo(x, y, w, titulo);
  y += 11;
  f.caixa(x, y, w, 22, QStringLiteral("NOME / RAZÃO SOCIAL"), p.xNome);
  y += 24;
  f.caixa(x, y, w * 0.6, 22, QStringLiteral("CNPJ/CPF"), CnpjCpfFormatado(p.CNPJCPF));
  f.caixa(x + w * 0.6, y, w * 0.4, 22, QStringLiteral("INSCRIÇÃO ESTADUAL"), p.IE);
  y += 24;
  f.caixa(x, y, w, 22, QStringLiteral("ENDEREÇO"),
          p.ender.xLgr + QStringLiteral(", ") + p.ender.nro + QStringLiteral(" - ") + p.ender.xBairro);
  y += 24;
  f.caixa(x, y, w * 0.75, 22, QStringLiteral("MUNICÍPIO"), p.ender.xMun);
  f.caixa(x + w * 0.75, y, w * 0.25, 22, QStringLiteral("UF"), p.ender.UF);
  return y + 26;
}

// The mark of a CT-e issued in contingency.
QString textoContingenciaDacte(const cte::Conhecimento& c) {
  if (c.tpEmis == 4) return QStringLiteral("DACTE EMITIDO EM CONTINGÊNCIA EPEC");
  if (c.tpEmis == 5) return QStringLiteral("DACTE EM CONTINGÊNCIA FS-DA - IMPRESSO EM FORMULÁRIO DE SEGURANÇA");
  return {};
}

void marcasDacte(FolhaDanfe& f, const cte::Conhecimento& c, const OpcoesDacte& o, double L, double A) {
  // The three tests are independent, so a sheet may carry several marks at once. Each has its own
  // height, and the two at the foot, at A - 78 and A - 60, lie below the limit where PaginasDacte
  // stops placing blocks.
  if (c.tpAmb == 2)
    f.texto(0, A - 60, L, 16, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 12, true,
            Alinhamento::Centro, QStringLiteral("Homologacao"));
  if (o.Cancelado)
    f.texto(0, A / 2 - 20, L, 40, QStringLiteral("CT-e CANCELADO"), 28, true, Alinhamento::Centro,
            QStringLiteral("Marca"));
  if (const QString t = textoContingenciaDacte(c); !t.isEmpty())
    f.texto(0, A - 78, L, 14, t, 10, true, Alinhamento::Centro, QStringLiteral("Contingencia"));
}

}  // namespace

kv::rel::Paginas PaginasDacte(const cte::Conhecimento& c, const OpcoesDacte& o) {
  kv::rel::Paginas r;
  r.Titulo = QStringLiteral("DACTE ") + c.chave;
  const double L = o.Paisagem ? 1123 : 794, A = o.Paisagem ? 794 : 1123;
  const double x0 = 20, w = L - 40;
  std::vector<FolhaDanfe> folhas(1);
  FolhaDanfe* f = &folhas.back();
  f->P.Largura = L;
  f->P.Altura = A;
  const QString titulo = QStringLiteral("DACTE");
  const QString sub = QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico");
  double y = cabecalhoDacte(*f, c, o, L, titulo, sub);
  // A block that would reach the page's foot (and its marks) goes to a further sheet.
  const double limite = A - 150;
  // Changes both f and y for the code that follows. The vector may move its sheets when it grows,
  // so f must be taken again from back(); a pointer or reference to a sheet kept from before would
  // dangle.
  auto novaFolha = [&]() {
    folhas.emplace_back();
    f = &folhas.back();
    f->P.Largura = L;
    f->P.Altura = A;
    y = cabecalhoDacte(*f, c, o, L, titulo, QStringLiteral("DACTE - continuação"));
  };
  // To be called before a block's first drawing, with its whole height, because a block is not
  // split once started. In landscape the limit is 794 - 150 = 644: a taker block at y = 538 needs
  // 538 + 115 = 653 and goes to a new sheet, while in portrait, with a limit of 973, it stays.
  auto cabe = [&](double altura) {
    if (y + altura > limite) novaFolha();
  };
  // Identification.
  const double k = w / 8;
  // The widths in this row are multiples of k that add up to 8, filling w exactly; widening one
  // box means narrowing another.
  f->caixa(x0, y, k, 26, QStringLiteral("MODAL"), QStringLiteral("RODOVIÁRIO"));
  f->caixa(x0 + k, y, k / 2, 26, QStringLiteral("MODELO"), QStringLiteral("57"));
  f->caixa(x0 + 1.5 * k, y, k / 2, 26, QStringLiteral("SÉRIE"), QString::number(c.serie));
  f->caixa(x0 + 2 * k, y, k, 26, QStringLiteral("NÚMERO"), numeroDacte(c.nCT));
  f->caixa(x0 + 3 * k, y, 1.5 * k, 26, QStringLiteral("DATA E HORA DE EMISSÃO"),
           c.dhEmi.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  f->caixa(x0 + 4.5 * k, y, k, 26, QStringLiteral("TIPO DO CT-e"), textoTipoCTe(c.tpCTe));
  f->caixa(x0 + 5.5 * k, y, 1.5 * k, 26, QStringLiteral("TIPO DO SERVIÇO"), textoTipoServico(c.tpServ));
  f->caixa(x0 + 7 * k, y, k, 26, QStringLiteral("TOMADOR"), textoTomador(c.toma));
  y += 30;
  // The first case that holds wins: the authorisation protocol, then the EPEC one, then the FS-DA
  // text, then not authorised. An authorised CT-e thus shows its own protocol even if an EPEC one
  // is still in the options. A receipt time that doesn't parse prints as nothing after the number.
  const QString protocolo = !c.protocolo.nProt.isEmpty() ? c.protocolo.nProt + QStringLiteral("  ") +
                                                                   QDateTime::fromString(c.protocolo.dhRecbto,
                                                                                         Qt::ISODate)
                                                                       .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                            : !o.ProtocoloEPEC.isEmpty() ? QStringLiteral("EPEC registrado: ") + o.ProtocoloEPEC
                            : c.tpEmis == 5              ? QStringLiteral("CT-e emitido em contingência FS-DA")
                                                         : QStringLiteral("CT-e não autorizado");
  // Leaves 130 units at the right for the QR code: its frame is 126 wide, with a gap of 4. The
  // boxes down to the RNTRC keep to this width so as not to run under it.
  const double wm = w - 130;
  f->caixa(x0, y, wm, 26, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocolo, Alinhamento::Esquerda, 8,
           true);
  const double yQr = y;
  f->retangulo(x0 + w - 126, yQr, 126, 150);
  mdfetela::DesenhaQrCodeDfe(f->P, x0 + w - 118, yQr + 6, 110, c.qrCode);
  f->texto(x0 + w - 126, yQr + 120, 126, 24, QStringLiteral("Consulta via leitor de QR Code"), 6, false,
           Alinhamento::Centro);
  y += 30;
  f->caixa(x0, y, wm, 26, QStringLiteral("CFOP - NATUREZA DA PRESTAÇÃO"),
           QString::number(c.CFOP) + QStringLiteral(" - ") + c.natOp);
  y += 30;
  f->caixa(x0, y, wm / 2, 26, QStringLiteral("INÍCIO DA PRESTAÇÃO"), c.xMunIni + QStringLiteral(" - ") + c.UFIni);
  f->caixa(x0 + wm / 2, y, wm / 2, 26, QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
           c.xMunFim + QStringLiteral(" - ") + c.UFFim);
  y += 30;
  f->caixa(x0, y, wm, 26, QStringLiteral("RNTRC DA EMPRESA"), c.RNTRC);
  // The QR frame reaches lower than the boxes beside it. With the head ending at 136, the boxes
  // would give 286 and the frame gives 166 + 154 = 320, so the parties start at 320, clear of
  // both.
  y = std::max(y + 30, yQr + 154);
  // The parties, two a row.
  const double meia = w / 2;
  double y1 = parteDacte(*f, x0, y, meia, QStringLiteral("REMETENTE"), c.rem);
  double y2 = parteDacte(*f, x0 + meia, y, meia, QStringLiteral("DESTINATÁRIO"), c.dest);
  y = std::max(y1, y2);
  y1 = parteDacte(*f, x0, y, meia, QStringLiteral("EXPEDIDOR"), c.exped);
  y2 = parteDacte(*f, x0 + meia, y, meia, QStringLiteral("RECEBEDOR"), c.receb);
  y = std::max(y1, y2);
  // For the other kinds the taker is one of the four parties just printed, so only 4 needs a block
  // of its own, here over the full width.
  if (c.toma == 4) {
    cabe(115);
    y = parteDacte(*f, x0, y, w, QStringLiteral("TOMADOR DO SERVIÇO"), c.tomador);
  }
  // Cargo.
  cabe(35 + 24.0 * ((c.infQ.size() + 3) / 4));
  // The height asked for just above is 35 for the title and the first row, plus 24 for each row of
  // up to four quantities, rounded up by integer division: five quantities give (5 + 3) / 4 = 2
  // rows, 83 units.
  f->titulo(x0, y, w, QStringLiteral("INFORMAÇÕES DA CARGA"));
  y += 11;
  f->caixa(x0, y, w / 2, 22, QStringLiteral("PRODUTO PREDOMINANTE"), c.proPred);
  f->caixa(x0 + w / 2, y, w / 4, 22, QStringLiteral("OUTRAS CARACTERÍSTICAS"), c.xOutCat);
  f->caixa(x0 + 3 * w / 4, y, w / 4, 22, QStringLiteral("VALOR TOTAL DA CARGA"), valorDacte(c.vCarga, 2),
           Alinhamento::Direita);
  y += 24;
  const double wq = w / 4;
  for (size_t i = 0; i < c.infQ.size(); ++i) {
    const cte::QuantidadeCarga& q = c.infQ[i];
    const double xq = x0 + (i % 4) * wq;
    f->caixa(xq, y, wq, 22, q.tpMed + QStringLiteral(" (") + textoUnidadeCarga(q.cUnid) + u')',
             valorDacte(q.qCarga, 4), Alinhamento::Direita);
    // y moves on after the fourth box of a row or after the last quantity, once even when both
    // hold: four quantities advance 24 and five advance 48. Without quantities y stays where it
    // is.
    if (i % 4 == 3 || i + 1 == c.infQ.size()) y += 24;
  }
  // Service value.
  cabe(37);
  f->titulo(x0, y, w, QStringLiteral("VALORES DA PRESTAÇÃO DO SERVIÇO"));
  y += 11;
  f->caixa(x0, y, w / 2, 22, QStringLiteral("VALOR TOTAL DO SERVIÇO"), valorDacte(c.vTPrest, 2), Alinhamento::Direita);
  f->caixa(x0 + w / 2, y, w / 2, 22, QStringLiteral("VALOR A RECEBER"), valorDacte(c.vRec, 2), Alinhamento::Direita);
  y += 26;
  // The NF-e carried; further sheets when they do not fit.
  cabe(24);
  f->titulo(x0, y, w, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"));
  y += 12;
  for (const cte::DocumentoNFe& d : c.nfes) {
    // Tested before each key, so the list may run over any number of sheets. A further sheet
    // repeats the head but not this title; in portrait it takes 77 keys, from y = 136 in steps of
    // 11 up to the limit of 973.
    if (y > limite) novaFolha();
    f->texto(x0 + 10, y, w - 10, 10, QStringLiteral("NF-e  ") + FormatarChaveEmGrupos(d.chave), 7);
    y += 11;
  }
  cabe(80);
  y += 6;
  f->titulo(x0, y, w, QStringLiteral("OBSERVAÇÕES"));
  y += 12;
  f->retangulo(x0, y, w, 60);
  f->texto(x0 + 4, y + 2, w - 8, 11, c.xObs, 7);
  // The total is known only after the last block, so marks and "Folha 1/3" are written here, on
  // continuation sheets too. Each sheet's page is moved out at the end of its turn, so nothing may
  // be drawn on it afterwards.
  const int total = static_cast<int>(folhas.size());
  for (int i = 0; i < total; ++i) {
    FolhaDanfe& fl = folhas[i];
    marcasDacte(fl, c, o, L, A);
    fl.texto(0, A - 30, L - 20, 10, QStringLiteral("Folha %1/%2").arg(i + 1).arg(total), 6, false,
             Alinhamento::Direita);
    r.Lista.push_back(std::move(fl.P));
  }
  return r;
}

kv::rel::Paginas PaginasEventoCTe(const cte::EventoCTe& e, const cte::Conhecimento* c, const OpcoesDacte& o) {
  kv::rel::Paginas r;
  r.Titulo = QStringLiteral("Evento CT-e ") + e.chCTe;
  const double L = o.Paisagem ? 1123 : 794, A = o.Paisagem ? 794 : 1123;
  const double x0 = 20, w = L - 40;
  FolhaDanfe f;
  f.P.Largura = L;
  f.P.Altura = A;
  // Works on a copy, leaving the caller's CT-e as it was. With a null c the issuer's data in the
  // head stays at its defaults, while the key comes from the event in both cases.
  cte::Conhecimento base = c ? *c : cte::Conhecimento();
  base.chave = e.chCTe;
  double y = cabecalhoDacte(f, base, o, L, QStringLiteral("EVENTO DE CANCELAMENTO DO CT-e"),
                            QStringLiteral("Documento auxiliar do evento"));
  const double k = w / 4;
  f.caixa(x0, y, k, 26, QStringLiteral("TIPO DO EVENTO"), QString::number(e.tpEvento));
  f.caixa(x0 + k, y, k, 26, QStringLiteral("SEQUÊNCIA"), QString::number(e.nSeqEvento));
  f.caixa(x0 + 2 * k, y, k, 26, QStringLiteral("PROTOCOLO DO CT-e"), e.nProt);
  f.caixa(x0 + 3 * k, y, k, 26, QStringLiteral("PROTOCOLO DO EVENTO"), e.nProtEvento);
  y += 30;
  f.caixa(x0, y, w / 2, 26, QStringLiteral("SITUAÇÃO"), QStringLiteral("%1 - %2").arg(e.cStat).arg(e.xMotivo));
  f.caixa(x0 + w / 2, y, w / 2, 26, QStringLiteral("DATA E HORA DO EVENTO"),
          e.dhEvento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  y += 30;
  f.caixa(x0, y, w, 40, QStringLiteral("JUSTIFICATIVA"), e.xJust);
  // The environment is read from the CT-e, not from the event. The cancelled and contingency marks
  // are not drawn on this print, even when the options ask for the first.
  if (base.tpAmb == 2)
    f.texto(0, A - 60, L, 16, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 12, true,
            Alinhamento::Centro, QStringLiteral("Homologacao"));
  r.Lista.push_back(std::move(f.P));
  return r;
}

void TKvCTeDACTe::ImprimirDACTE(const cte::Conhecimento& C) {
  // The pages are stored before they go out, so they remain in UltimasPaginas even when the output
  // raises.
  UltimasPaginas = PaginasDacte(C, Opcoes);
  mdfetela::SaidaPaginasDfe(UltimasPaginas, MostraPreview, Visualiza, ArquivoPdf, PastaPdf);
}

void TKvCTeDACTe::ImprimirEvento(const cte::EventoCTe& E, const cte::Conhecimento* C) {
  UltimasPaginas = PaginasEventoCTe(E, C, Opcoes);
  mdfetela::SaidaPaginasDfe(UltimasPaginas, MostraPreview, Visualiza, ArquivoPdf, PastaPdf);
}

}  // namespace ctetela
