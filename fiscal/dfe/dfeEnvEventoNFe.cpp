#include "fiscal/dfe/dfeEnvEventoNFe.h"

#include "fiscal/dfe/dfeConsts.h"
#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"

namespace {
const char* const kCondUsoAtor =
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste evento a "
    "autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e";
}

// A CPF (11 digits) or CNPJ (14 digits) element with its check; nothing for other lengths.
static void EscreveDocumento(TGerador& g, const QString& idCPF, const QString& idCNPJ, const QString& doc) {
  if (doc.size() == 11) {
    g.wCampo(fcTexto, idCPF, QStringLiteral("CPF"), 11, 11, 1, doc, QStringLiteral("CPF"));
    if (!ValidarCPF(doc))
      g.wAlerta(idCPF, QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
  } else if (doc.size() == 14) {
    g.wCampo(fcTexto, idCNPJ, QStringLiteral("CNPJ"), 14, 14, 1, doc, QStringLiteral("CNPJ(MF)"));
    if (!ValidarCNPJ(doc))
      g.wAlerta(idCNPJ, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
  }
}

QString TEventoNFe::DataHora(TDateTime dh, int cOrgao) const {
  return DateTimeTodh(dh) + GetUTC(CodigoParaUF(cOrgao), dh);
}

void TEventoNFe::GerarAutor(const TDetEvento& d) {
  Gerador.wCampo(fcInteiro, QStringLiteral("P20"), QStringLiteral("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor);
  Gerador.wCampo(fcTexto, QStringLiteral("P21"), QStringLiteral("tpAutor"), 1, 1, 1, TipoAutorToStr(d.tpAutor));
  Gerador.wCampo(fcTexto, QStringLiteral("P22"), QStringLiteral("verAplic"), 1, 20, 1, d.verAplic);
}

void TEventoNFe::GerarDestinatarioEPEC(const TInfEvento& e) {
  const TDetEvento& d = e.detEvento;
  const bool nfe = ExtrairModeloChaveAcesso(e.chNFe) == QLatin1String("55");
  const QString doc = kvfiscal::SomenteDigitos(d.dest.CNPJCPF);
  const bool comDest = nfe || (!d.dest.UF.isEmpty() && (!doc.isEmpty() || !d.dest.idEstrangeiro.isEmpty()));
  if (comDest) {
    Gerador.wGrupo(QStringLiteral("dest"));
    Gerador.wCampo(fcTexto, QStringLiteral("P27"), QStringLiteral("UF"), 2, 2, 1, d.dest.UF);
    if (!d.dest.idEstrangeiro.isEmpty() || d.dest.UF == QLatin1String("EX")) {
      Gerador.wCampo(fcTexto, QStringLiteral("P30"), QStringLiteral("idEstrangeiro"), 5, 20, 1, d.dest.idEstrangeiro);
    } else {
      EscreveDocumento(Gerador, QStringLiteral("P29"), QStringLiteral("P28"), doc);
    }
    if (nfe) {
      if (!d.dest.IE.isEmpty())
        Gerador.wCampo(fcTexto, QStringLiteral("P31"), QStringLiteral("IE"), 2, 14, 1, d.dest.IE);
      Gerador.wCampo(fcDecimal2, QStringLiteral("P32"), QStringLiteral("vNF"), 1, 15, 1, d.vNF,
                     QStringLiteral("Valor Total do DF-e"));
      Gerador.wCampo(fcDecimal2, QStringLiteral("P33"), QStringLiteral("vICMS"), 1, 15, 1, d.vICMS,
                     QStringLiteral("Valor do ICMS"));
      Gerador.wCampo(fcDecimal2, QStringLiteral("P34"), QStringLiteral("vST"), 1, 15, 1, d.vST,
                     QStringLiteral("Valor TOTAL Icms substituição Tributária"));
    }
    Gerador.wGrupo(QStringLiteral("/dest"));
  }
  if (!nfe) {
    Gerador.wCampo(fcDecimal2, QStringLiteral("P32"), QStringLiteral("vNF"), 1, 15, 1, d.vNF,
                   QStringLiteral("Valor Total do DF-e"));
    Gerador.wCampo(fcDecimal2, QStringLiteral("P33"), QStringLiteral("vICMS"), 1, 15, 1, d.vICMS,
                   QStringLiteral("Valor do ICMS"));
  }
}

void TEventoNFe::GerarDetalhe(const TInfEvento& e) {
  const TDetEvento& d = e.detEvento;
  switch (e.tpEvento) {
    case teCCe:  // A
      Gerador.wCampo(fcTexto, QStringLiteral("HP20"), QStringLiteral("xCorrecao"), 15, 1000, 1, d.xCorrecao);
      Gerador.wCampo(fcTexto, QStringLiteral("HP20a"), QStringLiteral("xCondUso"), 1, 5000, 1,
                     d.xCondUso().isEmpty() ? CondicoesDeUsoCCe() : d.xCondUso());
      break;
    case teCancelamento:  // B
      Gerador.wCampo(fcTexto, QStringLiteral("HP20"), QStringLiteral("nProt"), 15, 15, 1, d.nProt);
      Gerador.wCampo(fcTexto, QStringLiteral("HP21"), QStringLiteral("xJust"), 15, 255, 1, d.xJust);
      break;
    case teManifDestOperNaoRealizada:  // C
      Gerador.wCampo(fcTexto, QStringLiteral("HP21"), QStringLiteral("xJust"), 15, 255, 1, d.xJust);
      break;
    case teEPECNFe:  // D
      GerarAutor(d);
      Gerador.wCampo(fcTexto, QStringLiteral("P23"), QStringLiteral("dhEmi"), 1, 50, 1,
                     DataHora(d.dhEmi, d.cOrgaoAutor));
      Gerador.wCampo(fcTexto, QStringLiteral("P24"), QStringLiteral("tpNF"), 1, 1, 1, TpNFToStr(d.tpNF));
      Gerador.wCampo(fcTexto, QStringLiteral("P25"), QStringLiteral("IE"), 2, 14, 1, d.IE);
      GerarDestinatarioEPEC(e);
      break;
    case tePedProrrog1:
    case tePedProrrog2:  // E
      Gerador.wCampo(fcTexto, QStringLiteral("P19"), QStringLiteral("nProt"), 15, 15, 1, d.nProt);
      for (int i = 0; i < d.itemPedido.Count(); ++i) {
        const auto* it = d.itemPedido.Items(i);
        Gerador.wGrupo(QStringLiteral("itemPedido numItem=\"%1\"").arg(it->numItem));
        Gerador.wCampo(fcDecimal2, QStringLiteral("P22"), QStringLiteral("qtdeItem"), 1, 15, 1, it->qtdeItem,
                       QStringLiteral("***"));
        Gerador.wGrupo(QStringLiteral("/itemPedido"));
      }
      break;
    case teCanPedProrrog1:
    case teCanPedProrrog2:  // F
      Gerador.wCampo(fcTexto, QStringLiteral("P19"), QStringLiteral("idPedidoCancelado"), 54, 54, 1,
                     d.idPedidoCancelado);
      Gerador.wCampo(fcTexto, QStringLiteral("P20"), QStringLiteral("nProt"), 15, 15, 1, d.nProt);
      break;
    case teCancelamentoPorSubstituicao:  // G
      Gerador.wCampo(fcInteiro, QStringLiteral("HP20"), QStringLiteral("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor);
      Gerador.wCampo(fcInteiro, QStringLiteral("HP21"), QStringLiteral("tpAutor"), 1, 1, 1, 1);
      Gerador.wCampo(fcTexto, QStringLiteral("HP22"), QStringLiteral("verAplic"), 1, 20, 1, d.verAplic);
      Gerador.wCampo(fcTexto, QStringLiteral("HP23"), QStringLiteral("nProt"), 15, 15, 1, d.nProt);
      Gerador.wCampo(fcTexto, QStringLiteral("HP30"), QStringLiteral("xJust"), 15, 255, 1, d.xJust);
      Gerador.wCampo(fcTexto, QStringLiteral("HP31"), QStringLiteral("chNFeRef"), 44, 44, 1, d.chNFeRef,
                     QStringLiteral("Chave do DFe"));
      if (!ValidarChave(d.chNFeRef))
        Gerador.wAlerta(QStringLiteral("HP31"), QStringLiteral("chNFeRef"), QString(),
                        QStringLiteral("Chave de NFe Refenciada inválida"));
      break;
    case teComprEntregaNFe:  // H
      GerarAutor(d);
      Gerador.wCampo(fcTexto, QStringLiteral("P30"), QStringLiteral("dhEntrega"), 25, 25, 1,
                     DataHora(d.dhEntrega, d.cOrgaoAutor), QStringLiteral("Data de emissão"));
      Gerador.wCampo(fcTexto, QStringLiteral("P31"), QStringLiteral("nDoc"), 2, 20, 1, d.nDoc);
      Gerador.wCampo(fcTexto, QStringLiteral("P32"), QStringLiteral("xNome"), 2, 60, 1, d.xNome);
      Gerador.wCampo(fcDecimal6, QStringLiteral("P33"), QStringLiteral("latGPS"), 1, 10, 0, d.latGPS);
      Gerador.wCampo(fcDecimal6, QStringLiteral("P34"), QStringLiteral("longGPS"), 1, 11, 0, d.longGPS);
      Gerador.wCampo(fcTexto, QStringLiteral("P35"), QStringLiteral("hashComprovante"), 28, 28, 1, d.hashComprovante);
      Gerador.wCampo(fcTexto, QStringLiteral("P36"), QStringLiteral("dhHashComprovante"), 25, 25, 1,
                     DataHora(d.dhHashComprovante, d.cOrgaoAutor), QStringLiteral("Data de emissão"));
      break;
    case teCancComprEntregaNFe:  // I
      GerarAutor(d);
      Gerador.wCampo(fcTexto, QStringLiteral("P23"), QStringLiteral("nProtEvento"), 15, 15, 1, d.nProtEvento);
      break;
    case teAtorInteressadoNFe:  // J
      GerarAutor(d);
      for (int i = 0; i < d.autXML.Count(); ++i) {
        Gerador.wGrupo(QStringLiteral("autXML"));
        Gerador.wCampoCNPJCPF(QStringLiteral("P24"), QStringLiteral("P25"), d.autXML.Items(i)->CNPJCPF);
        Gerador.wGrupo(QStringLiteral("/autXML"));
      }
      Gerador.wCampo(fcTexto, QStringLiteral("P26"), QStringLiteral("tpAutorizacao"), 1, 1, 1,
                     AutorizacaoToStr(d.tpAutorizacao));
      if (AutorizacaoToStr(d.tpAutorizacao) == QLatin1String("1"))
        Gerador.wCampo(fcTexto, QStringLiteral("P27"), QStringLiteral("xCondUso"), 1, 255, 1,
                       QString::fromUtf8(kCondUsoAtor));
      break;
    default:
      break;
  }
}

bool TEventoNFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("envEvento ") + NFeNamespace() + QStringLiteral(" versao=\"") + Versao + u'"');
  Gerador.wCampo(fcInteiro64, QStringLiteral("HP03"), QStringLiteral("idLote"), 1, 15, 1, idLote,
                 QStringLiteral("Numero do Lote"));
  for (int i = 0; i < Evento.Count(); ++i) {
    TInfEventoCollectionItem* item = Evento.Items(i);
    TInfEvento& e = item->InfEvento;
    e.ID = QStringLiteral("ID") + e.TipoEvento() + kvfiscal::SomenteDigitos(e.chNFe) +
           QStringLiteral("%1").arg(e.nSeqEvento, 2, 10, QChar(u'0'));
    Gerador.wGrupo(QStringLiteral("evento ") + NFeNamespace() + QStringLiteral(" versao=\"") + Versao + u'"');
    Gerador.wGrupo(QStringLiteral("infEvento Id=\"") + e.ID + u'"');
    if (e.ID.size() < 54)
      Gerador.wAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), QString(), QStringLiteral("ID de Evento inválido"));
    Gerador.wCampo(fcInteiro, QStringLiteral("HP08"), QStringLiteral("cOrgao"), 1, 2, 1, e.cOrgao());
    Gerador.wCampo(fcTexto, QStringLiteral("HP09"), QStringLiteral("tpAmb"), 1, 1, 1, TpAmbToStr(e.tpAmb),
                   QStringLiteral("Identificação do Ambiente"));
    QString autor = kvfiscal::SomenteDigitos(e.CNPJ);
    if (autor.isEmpty()) autor = ExtrairCNPJCPFChaveAcesso(e.chNFe);
    const int serie = ExtrairSerieChaveAcesso(e.chNFe);
    const bool manifestacao = e.tpEvento >= teManifDestConfirmacao && e.tpEvento <= teManifDestOperNaoRealizada;
    if (autor.size() == 14 && serie >= 910 && serie <= 969 && !manifestacao) autor = autor.right(11);
    EscreveDocumento(Gerador, QStringLiteral("HP11"), QStringLiteral("HP10"), autor);
    Gerador.wCampo(fcTexto, QStringLiteral("HP12"), QStringLiteral("chNFe"), 44, 44, 1, e.chNFe,
                   QStringLiteral("Chave do DFe"));
    if (!ValidarChave(e.chNFe))
      Gerador.wAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"), QString(),
                      QStringLiteral("Chave de NFe inválida"));
    Gerador.wCampo(fcTexto, QStringLiteral("HP13"), QStringLiteral("dhEvento"), 1, 50, 1,
                   DataHora(e.dhEvento, e.cOrgao()));
    Gerador.wCampo(fcInteiro, QStringLiteral("HP14"), QStringLiteral("tpEvento"), 6, 6, 1, e.TipoEvento());
    Gerador.wCampo(fcInteiro, QStringLiteral("HP15"), QStringLiteral("nSeqEvento"), 1, 2, 1, e.nSeqEvento);
    Gerador.wCampo(fcTexto, QStringLiteral("HP16"), QStringLiteral("verEvento"), 1, 4, 1, Versao);
    Gerador.wGrupo(QStringLiteral("detEvento versao=\"") + Versao + u'"');
    Gerador.wCampo(fcTexto, QStringLiteral("HP19"), QStringLiteral("descEvento"), 4, 60, 1, e.DescEvento());
    GerarDetalhe(e);
    Gerador.wGrupo(QStringLiteral("/detEvento"));
    Gerador.wGrupo(QStringLiteral("/infEvento"));
    if (!item->Signature.URI.isEmpty()) {
      item->Signature.Gerador().Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
      item->Signature.GerarXML();
      Gerador.wTextoBruto(item->Signature.Gerador().ArquivoFormatoXML);
    }
    Gerador.wGrupo(QStringLiteral("/evento"));
  }
  Gerador.wGrupo(QStringLiteral("/envEvento"));
  return Gerador.ListaDeAlertas.isEmpty();
}
