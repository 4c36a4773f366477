/*
 * Lays out the DAMDFE and the event print as lists of positioned items, then sends them to a
 * preview, a PDF file or a printer. PaginasDamdfe and PaginasEventoMDFe draw on a FolhaDanfe from
 * the top down, with y as the running position, and both begin with cabecalhoDamdfe. The manifest
 * can run over several sheets, which are collected first and get their marks and numbering at the
 * end, once the total is known. TKvMDFeDAMDFe joins the layout with SaidaPaginasDfe, which picks
 * one destination per call and raises when printing or saving fails.
 */
#include "fiscal/mdfe/DamdfeMDFe.h"

#include <QDir>
#include <QFileInfo>

#include <qrencode.h>

#include <QFileInfo>
#include <QImage>

#include "fiscal/KvDFeUtil.h"
#include "fiscal/nfe/DanfeFolha.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorioCodigoBarras.h"

namespace mdfetela {

namespace {

using kv::rel::Alinhamento;
using kv::rel::FolhaDanfe;
using kv::rel::Item;
using kv::rel::Pagina;
using kv::rel::TipoItem;

// Pads to nine digits and groups them by three: 1234 becomes 000001234 and then 000.001.234. A
// longer number is not cut; the extra digits stay in the last group.
QString numeroDamdfe(int n) {
  const QString s = QStringLiteral("%1").arg(n, 9, 10, QChar(u'0'));
  return s.left(3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6);
}

QString valorDamdfe(double v, int casas) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

void marcaDamdfe(FolhaDanfe& f, double largura, double y, const QString& texto) {
  f.texto(0, y, largura, 40, texto, 28, true, Alinhamento::Centro, QStringLiteral("Marca"));
}

// The head shared by the manifest and the event: issuer, key bar code, key.
double cabecalhoDamdfe(FolhaDanfe& f, const mdfe::Manifesto& m, const OpcoesDamdfe& o, double L,
                       const QString& titulo) {
  const double x0 = 20, w = L - 40;
  double y = 20;
  f.retangulo(x0, y, w, 110);
  const double xt = DesenhaLogoDfe(f, x0, y, o.Logo, o.ExpandeLogo);
  // The issuer's texts get the left half less what the logo takes: in portrait without a logo wt
  // is 377 - 6 = 371, with the expanded logo 377 - 212 = 165.
  const double wt = w / 2 - (xt - x0);
  f.texto(xt, y + 6, wt, 14, m.emit.xNome, 10, true);
  f.texto(xt, y + 22, wt, 11,
          QStringLiteral("CNPJ: ") + CnpjCpfFormatado(m.emit.CNPJ) + QStringLiteral("   IE: ") + m.emit.IE, 7);
  f.texto(xt, y + 34, wt, 11, m.emit.xLgr + QStringLiteral(", ") + m.emit.nro + QStringLiteral(" ") + m.emit.xCpl, 7);
  f.texto(xt, y + 46, wt, 11, m.emit.xBairro + QStringLiteral(" - ") + m.emit.xMun + QStringLiteral(" - ") + m.emit.UF,
          7);
  // The title on two lines, so that it stays inside its half of the box.
  const qsizetype corte = titulo.indexOf(QStringLiteral(" - "));
  // The cut is at the first " - " with its spaces, and corte + 3 skips those three characters. The
  // hyphen in "MDF-e" does not match, so the event titles stay on one line.
  f.texto(xt, y + 60, wt, 13, corte < 0 ? titulo : titulo.left(corte), 9, true);
  if (corte >= 0) f.texto(xt, y + 74, wt, 11, titulo.mid(corte + 3), 7, true);
  // The key's bar code and the key in groups.
  const double xb = x0 + w / 2 + 4, wb = w / 2 - 10;
  DesenhaChaveDfe(f, xb, y, wb, m.chave);
  return y + 116;
}

}  // namespace

// The QR code drawn as filled runs of modules, each Modulo units wide, with its
// quiet zone left white.
void DesenhaQrCodeDfe(kv::rel::Pagina& P, double x, double y, double lado, const QString& texto) {
  const QByteArray dados = texto.toUtf8();
  // Version 0 lets the library choose the smallest symbol that holds the data. It returns null
  // when it cannot encode, for instance for an empty text, and then nothing is drawn.
  QRcode* qr =
      QRcode_encodeData(dados.size(), reinterpret_cast<const unsigned char*>(dados.constData()), 0, QR_ECLEVEL_M);
  if (!qr) return;
  // The symbol is scaled to fill lado: 25 modules over 110 units give 4.4 units each.
  const double modulo = lado / qr->width;
  for (int l = 0; l < qr->width; ++l) {
    int c = 0;
    while (c < qr->width) {
      // Only the lowest bit of each byte tells dark from light; the other bits hold the library's
      // own marks and must be masked off.
      if (!(qr->data[l * qr->width + c] & 1)) {
        ++c;
        continue;
      }
      // A run of dark modules becomes one rectangle: columns 3 to 5 give ini 3 and c 6, so the
      // width is 3 modules. This keeps the item count low and leaves no joins inside a run.
      const int ini = c;
      while (c < qr->width && (qr->data[l * qr->width + c] & 1)) ++c;
      kv::rel::Item i;
      i.Tipo = kv::rel::TipoItem::Retangulo;
      i.Elemento = QStringLiteral("QRCode");
      i.Ret = QRectF(x + ini * modulo, y + l * modulo, (c - ini) * modulo, modulo);
      i.Caneta = clNone;
      i.Fundo = clBlack;
      P.Itens.push_back(i);
    }
  }
  QRcode_free(qr);
}

// Chooses the mask by length: 14 digits as a CNPJ (00.000.000/0000-00), 11 as a CPF
// (000.000.000-00). Anything else, empty included, comes back as it is.
QString CnpjCpfFormatado(const QString& d) {
  if (d.size() == 14)
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
  if (d.size() == 11) return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
  return d;
}

double DesenhaLogoDfe(FolhaDanfe& f, double x0, double y, const QString& Logo, bool Expande) {
  // A path that does not exist counts as no logo, so the texts move left instead of leaving a gap.
  if (Logo.isEmpty() || !QFileInfo::exists(Logo)) return x0 + 6;
  Item i;
  i.Tipo = TipoItem::Figura;
  i.Elemento = QStringLiteral("Logo");
  i.Figura = QImage(Logo);
  i.Ret = QRectF(x0 + 4, y + 4, Expande ? 200 : 100, 100);
  i.Estica = true;
  i.Proporcional = !Expande;
  f.P.Itens.push_back(i);
  // The picture starts 4 units in and is 100 or 200 wide, so the texts start 8 units after its
  // right edge: 112 or 212 from x0.
  return x0 + 6 + (Expande ? 206 : 106);
}

void DesenhaChaveDfe(FolhaDanfe& f, double xb, double y, double wb, const QString& chave) {
  f.texto(xb, y + 4, wb, 10, QStringLiteral("CONTROLE DO FISCO"), 6, true);
  kv::rel::DesenhaCode128(f.P, xb, y + 16, wb, 46, chave, QStringLiteral("CodigoBarras"));
  f.texto(xb, y + 66, wb, 10, QStringLiteral("CHAVE DE ACESSO"), 6, true);
  f.texto(xb, y + 78, wb, 14, FormatarChaveEmGrupos(chave), 9, true, Alinhamento::Centro, QStringLiteral("Chave"));
}

kv::rel::Paginas PaginasDamdfe(const mdfe::Manifesto& m, const OpcoesDamdfe& o) {
  kv::rel::Paginas r;
  r.Titulo = QStringLiteral("DAMDFE ") + m.chave;
  const double L = o.Paisagem ? 1123 : 794, A = o.Paisagem ? 794 : 1123;
  const double x0 = 20, w = L - 40;
  FolhaDanfe f;
  f.P.Largura = L;
  f.P.Altura = A;
  double y = cabecalhoDamdfe(
      f, m, o, L, QStringLiteral("DAMDFE - Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"));
  // Identification.
  const double c = w / 8;
  f.caixa(x0, y, c, 26, QStringLiteral("MODELO"), QStringLiteral("58"));
  f.caixa(x0 + c, y, c, 26, QStringLiteral("SÉRIE"), QString::number(m.serie));
  f.caixa(x0 + 2 * c, y, c, 26, QStringLiteral("NÚMERO"), numeroDamdfe(m.nMDF));
  f.caixa(x0 + 3 * c, y, c, 26, QStringLiteral("FL"), QStringLiteral("1/1"));
  f.caixa(x0 + 4 * c, y, 2 * c, 26, QStringLiteral("DATA E HORA DE EMISSÃO"),
          m.dhEmi.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  f.caixa(x0 + 6 * c, y, c, 26, QStringLiteral("UF CARREG."), m.UFIni);
  f.caixa(x0 + 7 * c, y, c, 26, QStringLiteral("UF DESCARREG."), m.UFFim);
  y += 30;
  const QString protocolo = m.protocolo.nProt.isEmpty() ? QStringLiteral("Manifesto não autorizado")
                                                        : m.protocolo.nProt + QStringLiteral("  ") +
                                                              QDateTime::fromString(m.protocolo.dhRecbto, Qt::ISODate)
                                                                  .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  f.caixa(x0, y, w - 130, 26, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocolo, Alinhamento::Esquerda, 8,
          true);
  // The consultation QR code, on the right of the modal's block.
  const double yQr = y;
  // yQr is kept because the QR box spans several rows: it is 150 high, and the rows beside it use
  // only w - 130, which leaves 4 units between them and the box.
  f.retangulo(x0 + w - 126, yQr, 126, 150);
  DesenhaQrCodeDfe(f.P, x0 + w - 118, yQr + 6, 110, m.qrCode);
  f.texto(x0 + w - 126, yQr + 120, 126, 24, QStringLiteral("Consulta via leitor de QR Code"), 6, false,
          Alinhamento::Centro);
  y += 30;
  const double wm = w - 130;
  f.titulo(x0, y, wm, QStringLiteral("MODAL RODOVIÁRIO DE CARGA"));
  y += 12;
  const double q = wm / 4;
  f.caixa(x0, y, q, 26, QStringLiteral("QTDE. CT-e"), QString::number(m.qCTe), Alinhamento::Direita);
  f.caixa(x0 + q, y, q, 26, QStringLiteral("QTDE. NF-e"), QString::number(m.qNFe), Alinhamento::Direita);
  // Code 02 is printed as tons; any other code, an empty one included, falls to KG.
  const QString unidade = m.cUnid == u"02" ? QStringLiteral("TON") : QStringLiteral("KG");
  f.caixa(x0 + 2 * q, y, q, 26, QStringLiteral("PESO TOTAL (") + unidade + u')', valorDamdfe(m.qCarga, 4),
          Alinhamento::Direita);
  f.caixa(x0 + 3 * q, y, q, 26, QStringLiteral("VALOR TOTAL DA CARGA"), valorDamdfe(m.vCarga, 2), Alinhamento::Direita);
  y += 30;
  // Vehicles and drivers, below the QR code's box.
  y = std::max(y, yQr + 154);
  f.titulo(x0, y, wm / 2, QStringLiteral("VEÍCULO"));
  f.titulo(x0 + wm / 2, y, wm / 2, QStringLiteral("CONDUTOR"));
  y += 12;
  const double yv = y;
  f.caixa(x0, y, wm / 4, 22, QStringLiteral("PLACA"), m.tracao.placa);
  f.caixa(x0 + wm / 4, y, wm / 4, 22, QStringLiteral("RNTRC"), m.RNTRC);
  double yl = y + 24;
  for (const mdfe::Veiculo& rb : m.reboques) {
    f.caixa(x0, yl, wm / 4, 22, QStringLiteral("PLACA REBOQUE"), rb.placa);
    f.caixa(x0 + wm / 4, yl, wm / 4, 22, QStringLiteral("RENAVAM"), rb.renavam);
    yl += 24;
  }
  double yc = yv;
  for (const mdfe::Condutor& cd : m.condutores) {
    f.caixa(x0 + wm / 2, yc, wm / 4, 22, QStringLiteral("CPF"), CnpjCpfFormatado(cd.CPF));
    f.caixa(x0 + 3 * wm / 4, yc, w - 3 * wm / 4, 22, QStringLiteral("NOME"), cd.xNome);
    yc += 24;
  }
  // The two columns grow on their own and the longer one decides. With yv at 332, one trailer
  // takes yl to 380 and three drivers take yc to 404, so y becomes 408.
  y = std::max(yl, yc) + 4;
  if (!m.valesPedagio.empty()) {
    f.titulo(x0, y, w, QStringLiteral("VALE PEDÁGIO"));
    y += 12;
    for (const mdfe::ValePedagio& v : m.valesPedagio) {
      f.caixa(x0, y, w / 3, 22, QStringLiteral("CNPJ FORNECEDOR"), CnpjCpfFormatado(v.CNPJForn));
      f.caixa(x0 + w / 3, y, w / 3, 22, QStringLiteral("CNPJ RESPONSÁVEL"), CnpjCpfFormatado(v.CNPJPg));
      f.caixa(x0 + 2 * w / 3, y, w / 3, 22, QStringLiteral("NÚMERO COMPROVANTE"), v.nCompra);
      y += 24;
    }
  }
  // Documents carried, by unloading city; further sheets when they do not fit.
  std::vector<FolhaDanfe> folhas;
  // Captures f and y by reference: it stores the full sheet, replaces f and sets y below the new
  // head. f has to be assigned anew, since its contents were moved away.
  auto novaFolha = [&]() {
    folhas.push_back(std::move(f));
    f = FolhaDanfe();
    f.P.Largura = L;
    f.P.Altura = A;
    y = cabecalhoDamdfe(f, m, o, L, QStringLiteral("DAMDFE - continuação"));
  };
  f.titulo(x0, y, w, QStringLiteral("INFORMAÇÕES DA COMPOSIÇÃO DA CARGA"));
  y += 12;
  // Leaves room for the last block: it needs 6 + 12 + 60 = 78 units, so starting at A - 140 at the
  // latest it ends at A - 62, just above the homologation line at A - 60.
  const double limite = A - 140;
  for (const mdfe::MunicipioDescarga& d : m.descargas) {
    if (y > limite) novaFolha();
    f.texto(x0, y, w, 11,
            QStringLiteral("Município de descarregamento: ") + d.xMun + QStringLiteral(" (") + QString::number(d.cMun) +
                u')',
            7, true);
    y += 12;
    // Checks the limit before each document line, so a city with a long list continues on a new
    // sheet.
    auto docs = [&](const std::vector<mdfe::DocumentoCarregado>& lista, const QString& tipo) {
      for (const mdfe::DocumentoCarregado& doc : lista) {
        if (y > limite) novaFolha();
        f.texto(x0 + 10, y, w - 10, 10, tipo + QStringLiteral("  ") + FormatarChaveEmGrupos(doc.chave), 7);
        y += 11;
      }
    };
    docs(d.ctes, QStringLiteral("CT-e"));
    docs(d.nfes, QStringLiteral("NF-e"));
  }
  if (y > limite) novaFolha();
  y += 6;
  f.titulo(x0, y, w, QStringLiteral("OBSERVAÇÕES"));
  y += 12;
  f.retangulo(x0, y, w, 60);
  f.texto(x0 + 4, y + 2, w - 8, 11, m.infCpl, 7);
  f.texto(x0 + 4, y + 16, w - 8, 11, m.infAdFisco, 7);
  folhas.push_back(std::move(f));
  const int total = static_cast<int>(folhas.size());
  // Runs after the whole layout because "Folha 1/3" needs the total. The marks must be added
  // before fl.P is moved out.
  for (int i = 0; i < total; ++i) {
    FolhaDanfe& fl = folhas[i];
    if (m.tpAmb == 2)
      fl.texto(0, A - 60, L, 16, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), 12, true,
               Alinhamento::Centro, QStringLiteral("Homologacao"));
    if (o.Cancelado) marcaDamdfe(fl, L, A / 2 - 20, QStringLiteral("MDF-e CANCELADO"));
    if (o.Encerrado) marcaDamdfe(fl, L, A / 2 + 30, QStringLiteral("MDF-e ENCERRADO"));
    fl.texto(0, A - 30, L - 20, 10, QStringLiteral("Folha %1/%2").arg(i + 1).arg(total), 6, false,
             Alinhamento::Direita);
    r.Lista.push_back(std::move(fl.P));
  }
  return r;
}

kv::rel::Paginas PaginasEventoMDFe(const mdfe::EventoMDFe& e, const mdfe::Manifesto* m, const OpcoesDamdfe& o) {
  kv::rel::Paginas r;
  const bool canc = e.tpEvento == mdfe::TipoEventoMDFe::Cancelamento;
  r.Titulo = QStringLiteral("Evento MDF-e ") + e.chMDFe;
  const double L = o.Paisagem ? 1123 : 794, A = o.Paisagem ? 794 : 1123;
  const double x0 = 20, w = L - 40;
  FolhaDanfe f;
  f.P.Largura = L;
  f.P.Altura = A;
  // Works on a copy, so the caller's manifest is not touched. With a null m the issuer's fields
  // stay empty, but the key comes from the event in both cases.
  mdfe::Manifesto base = m ? *m : mdfe::Manifesto();
  base.chave = e.chMDFe;
  const QString titulo =
      canc ? QStringLiteral("EVENTO DE CANCELAMENTO DO MDF-e") : QStringLiteral("EVENTO DE ENCERRAMENTO DO MDF-e");
  double y = cabecalhoDamdfe(f, base, o, L, titulo);
  const double c = w / 4;
  f.caixa(x0, y, c, 26, QStringLiteral("TIPO DO EVENTO"), QString::number(static_cast<int>(e.tpEvento)));
  f.caixa(x0 + c, y, c, 26, QStringLiteral("SEQUÊNCIA"), QString::number(e.nSeqEvento));
  f.caixa(x0 + 2 * c, y, c, 26, QStringLiteral("PROTOCOLO DO MDF-e"), e.nProt);
  f.caixa(x0 + 3 * c, y, c, 26, QStringLiteral("PROTOCOLO DO EVENTO"), e.nProtEvento);
  y += 30;
  f.caixa(x0, y, w / 2, 26, QStringLiteral("SITUAÇÃO"), QStringLiteral("%1 - %2").arg(e.cStat).arg(e.xMotivo));
  f.caixa(x0 + w / 2, y, w / 2, 26, QStringLiteral("DATA E HORA DO EVENTO"),
          e.dhEvento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  y += 30;
  // The last row depends on the type: a cancellation shows its reason, any other type the
  // closing's date, state and city.
  if (canc) {
    f.caixa(x0, y, w, 40, QStringLiteral("JUSTIFICATIVA"), e.xJust);
  } else {
    f.caixa(x0, y, w / 3, 26, QStringLiteral("DATA DO ENCERRAMENTO"), e.dtEnc.toString(QStringLiteral("dd/MM/yyyy")));
    f.caixa(x0 + w / 3, y, w / 3, 26, QStringLiteral("UF (CÓDIGO)"), QString::number(e.cUF));
    f.caixa(x0 + 2 * w / 3, y, w / 3, 26, QStringLiteral("MUNICÍPIO (CÓDIGO IBGE)"), QString::number(e.cMun));
  }
  r.Lista.push_back(std::move(f.P));
  return r;
}

void SaidaPaginasDfe(const kv::rel::Paginas& p, bool MostraPreview,
                     const std::function<void(const kv::rel::Paginas&)>& Visualiza, const QString& Arquivo,
                     const QString& PastaPdf) {
  QString ArquivoPdf = Arquivo;
  // True only for a bare name: "a.pdf" equals its own fileName and goes into PastaPdf, while
  // "sub/a.pdf" does not and stays as given.
  if (!ArquivoPdf.isEmpty() && !PastaPdf.isEmpty() && QFileInfo(ArquivoPdf).fileName() == ArquivoPdf) {
    QDir().mkpath(PastaPdf);
    ArquivoPdf = QDir(PastaPdf).filePath(ArquivoPdf);
  }
  // A named PDF wins over the preview; with neither a PDF name nor a preview function the pages go
  // to the printer, even when MostraPreview is set.
  if (MostraPreview && Visualiza && ArquivoPdf.isEmpty()) {
    Visualiza(p);
    return;
  }
  const auto& s = kv::impressao::Saida();
  QString erro;
  bool ok = false;
  if (!ArquivoPdf.isEmpty()) {
    if (!s.gravaPdf) throw std::runtime_error("Nenhuma saída de PDF instalada");
    ok = s.gravaPdf(p, ArquivoPdf, 1, 0, &erro);
  } else {
    if (!s.imprime) throw std::runtime_error("Nenhuma impressora de páginas instalada");
    ok = s.imprime(p, kv::impressao::ImpressoraAtual(), 1, 0, 1, &erro);
  }
  if (!ok) throw std::runtime_error(erro.toStdString());
}

void TKvMDFeDAMDFe::saida(const kv::rel::Paginas& p) {
  // Kept before the output, so UltimasPaginas holds the pages even when SaidaPaginasDfe throws.
  UltimasPaginas = p;
  SaidaPaginasDfe(p, MostraPreview, Visualiza, ArquivoPdf, PastaPdf);
}

void TKvMDFeDAMDFe::ImprimirDAMDFE(const mdfe::Manifesto& M) { saida(PaginasDamdfe(M, Opcoes)); }

void TKvMDFeDAMDFe::ImprimirEvento(const mdfe::EventoMDFe& E, const mdfe::Manifesto* M) {
  saida(PaginasEventoMDFe(E, M, Opcoes));
}

}  // namespace mdfetela
