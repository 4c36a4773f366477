/*
 * Builds the frame of the XML document and its identification, party and address groups. GerarXml
 * first settles the state that the groups rely on (layout flags, access key, infNFe Id, check
 * digit and cleared output buffers), then opens the elements, lets GerarInfNFe call the group
 * writers in document order, and closes with the QR-Code block, signature and protocol. Each group
 * writer reads the shared model NFe and appends to the shared Gerador, so the order of calls is
 * the order of the tags. Problems found on the way are added to Gerador's alert list, from which
 * GerarXml takes its result.
 */
#include "fiscal/dfeNFeW.h"
#include "fiscal/dfeNFeW_Interno.h"

#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"
#include "fiscal/pcnLayoutTXT.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvValidador.h"

namespace {
const QString kNamespaceNFe = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
}  // namespace

bool ValidarCodigoANVISA(const QString& codigo) { return codigo.size() != 6 || codigo == QLatin1String("ISENTO"); }

// The pointer is kept as given and dereferenced without a null test by GerarXml, so the model must
// exist and must stay alive as long as the writer is used.
TNFeW::TNFeW(TNFe* nfe) : NFe(nfe) {
  // The entries are framed by bars and hold an element with the start of its first attribute,
  // spelled as the groups are opened: "NFe xmlns" is how GerarXml begins the NFe opening. Keep
  // both spellings in step when an opening changes.
  Gerador.TagsForaDoNivel = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
  Gerador.Opcoes.QuebraLinha = QStringLiteral(";");
}

// ---------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------

QString TNFeW::DataHoraUTC(TDateTime dh) const { return DateTimeTodh(dh) + GetUTC(CodigoParaUF(NFe->ide.cUF), dh); }

// Only reports the excess and cuts nothing: callers have already written all their entries. A
// count equal to the limit passes, so with a limit of 500 the alert starts at 501.
void TNFeW::AlertaMaximo(const QString& id, const QString& tag, const QString& descricao, int quantidade, int maximo) {
  if (quantidade > maximo) Gerador.wAlerta(id, tag, descricao, kMsgMaximo + QString::number(maximo));
}

// Turns the option into a yes or no for the environment of this note, so the same setting can give
// different results in production and homologation. fgtNunca is handled by the default branch.
bool TNFeW::ForcarRetencao() const {
  switch (Opcoes.ForcarGerarTagRejeicao938) {
    case fgtSempre:
      return true;
    case fgtSomenteProducao:
      return NFe->ide.tpAmb == taProducao;
    case fgtSomenteHomologacao:
      return NFe->ide.tpAmb == taHomologacao;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------
// Whole document
// ---------------------------------------------------------------------------------

bool TNFeW::GerarXml() {
  // Alerts of an earlier run are dropped first, because the return value depends on this list
  // being empty at the end.
  Gerador.ListaDeAlertas.clear();
  const double versao = NFe->infNFe.GetVersao();
  // True for 3.10 and for every later layout, 4.00 included. GerarDest and the protocol block read
  // the flag, so it has to be set before any group is written.
  EhVersao310 = versao >= 3.10;
  // VersaoStr is also used as the attribute text of infNFe. In versao="4.00" the first 8
  // characters are the attribute name, the equals sign and the quote, so the 4 characters from
  // index 8 are 4.00.
  VersaoLayout = NFe->infNFe.VersaoStr().mid(8, 4);

  // The access key carries the document of the emitter unless the avulsa group has a CNPJ, which
  // then takes its place in the key. The emit group itself still shows the emitter's own document.
  QString documento = NFe->emit.CNPJCPF;
  if (!NFe->avulsa.CNPJ.isEmpty()) documento = NFe->avulsa.CNPJ;

  // The key is assembled from the ide fields and the document chosen above, so changing any of
  // them after this point leaves the Id out of step with the tags written later.
  ChaveAcesso = MontarChaveAcesso(NFe->ide.cUF, NFe->ide.dhEmi, documento, NFe->ide.serie, NFe->ide.nNF,
                                  TpEmisToStr(NFe->ide.tpEmis).toInt(), NFe->ide.cNF, NFe->ide.mod);
  // Must be set before GerarInfNFe runs: GerarIde takes the cNF it writes from this Id, and the
  // infNFe opening prints it.
  NFe->infNFe.Id = QStringLiteral("NFe") + ChaveAcesso;
  // The check digit and the numeric code are read back from the finished Id, so that the cDV and
  // cNF in the model agree with the key whatever they held before.
  NFe->ide.cDV = DigitoVerificadorDaChave(NFe->infNFe.Id);
  NFe->ide.cNF = ExtrairCodigoNumericoChaveAcesso(NFe->infNFe.Id);

  Gerador.LayoutArquivoTXT.clear();
  // The TXT layout lines are loaded for the version cut out above. With the option off the list
  // stays empty, as cleared on the line before.
  if (Opcoes.GerarTXTSimultaneamente) Gerador.LayoutArquivoTXT = LinhasLayoutTXTNFe(VersaoLayout);
  // Both outputs are emptied because the groups and the signature append to them; without this a
  // second call would add its document after the first.
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoTXT.clear();

  // A protocol number marks a note that was already processed. It decides both the nfeProc wrapper
  // opened here and the protNFe block that closes it at the end, so the two tests must use the
  // same flag.
  const bool processada = !NFe->procNFe.nProt.isEmpty();
  if (processada)
    Gerador.wGrupo(QStringLiteral("nfeProc ") + NFe->infNFe.VersaoStr() + QLatin1Char(' ') + kNamespaceNFe);
  Gerador.wGrupo(QStringLiteral("NFe ") + kNamespaceNFe);
  Gerador.wGrupo(QStringLiteral("infNFe ") + NFe->infNFe.VersaoStr() + QStringLiteral(" Id=\"") + NFe->infNFe.Id +
                 QLatin1Char('"'));
  GerarInfNFe();
  Gerador.wGrupo(QStringLiteral("/infNFe"));

  // infNFeSupl stands after infNFe and before the signature, and is written only when there is a
  // QR-Code text.
  if (!NFe->infNFeSupl.qrCode.isEmpty()) {
    Gerador.wGrupo(QStringLiteral("infNFeSupl"));
    QString qr = NFe->infNFeSupl.qrCode;
    // A text without "?p=" is wrapped in CDATA so that characters such as the ampersand between
    // URL parameters stay legal in XML; one with "?p=" goes in bare. The wrapper adds 12
    // characters to the value passed on with the limits of 100 and 600.
    if (!qr.contains(QLatin1String("?p="))) qr = QStringLiteral("<![CDATA[") + qr + QStringLiteral("]]>");
    Gerador.wCampo(fcTexto, S("ZX02"), S("qrCode"), 100, 600, 1, qr, S("Texto com o QR-Code impresso no DANFE NFC-e."),
                   false);
    if (versao >= 4.00)
      Gerador.wCampo(fcTexto, S("ZX03"), S("urlChave"), 21, 85, 1, NFe->infNFeSupl.urlChave,
                     S("URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"), false);
    Gerador.wGrupo(QStringLiteral("/infNFeSupl"));
  }

  const TSignature& sig = NFe->Signature;
  // The two flags are not opposites. A signature with only some of its three parts filled, say a
  // DigestValue without a certificate, is neither signed nor unsigned, so both conditional options
  // below leave the element out.
  const bool assinada = !sig.DigestValue.isEmpty() && !sig.SignatureValue.isEmpty() && !sig.X509Certificate.isEmpty();
  const bool semAssinatura = sig.DigestValue.isEmpty() && sig.SignatureValue.isEmpty() && sig.X509Certificate.isEmpty();
  bool gerarAssinatura = false;
  switch (Opcoes.GerarTagAssinatura) {
    case taSempre:
      gerarAssinatura = true;
      break;
    case taNunca:
      gerarAssinatura = false;
      break;
    case taSomenteSeAssinada:
      gerarAssinatura = assinada;
      break;
    case taSomenteParaNaoAssinada:
      gerarAssinatura = semAssinatura;
      break;
  }
  if (gerarAssinatura) {
    // Rebuilds the reference to the signed element from the digits of the Id: for an Id of NFe
    // followed by the key it gives #NFe followed by the same key. The two must match, or the
    // signature would point to no element.
    NFe->Signature.URI = QStringLiteral("#NFe") + SomenteDigitos(NFe->infNFe.Id);
    // The signature has a generator of its own, so the indentation setting is copied to it before
    // it writes.
    NFe->Signature.Gerador().Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    NFe->Signature.GerarXML();
    // The finished fragment is joined by hand because it was built in the other generator. This
    // has to happen before NFe is closed, since Signature is a child of NFe.
    Gerador.ArquivoFormatoXML += NFe->Signature.Gerador().ArquivoFormatoXML;
  }
  Gerador.wGrupo(QStringLiteral("/NFe"));

  if (processada) {
    const TProcNFe& p = NFe->procNFe;
    QString dhRecbto = DateTimeTodh(p.dhRecbto);
    // The zone offset belongs to the date-time only from layout 3.10 on; below that the protocol
    // time is written without it.
    if (EhVersao310) dhRecbto += GetUTC(CodigoParaUF(NFe->ide.cUF), p.dhRecbto);
    // The protocol is put together as plain text and handed over raw, so it bypasses the size and
    // occurrence checks that wCampo makes for the other groups.
    QString prot = QStringLiteral("<protNFe ") + NFe->infNFe.VersaoStr() + QStringLiteral("><infProt>");
    prot += ElementoProtocolo(S("tpAmb"), TpAmbToStr(p.tpAmb));
    prot += ElementoProtocolo(S("verAplic"), p.verAplic);
    prot += ElementoProtocolo(S("chNFe"), p.chNFe);
    prot += ElementoProtocolo(S("dhRecbto"), dhRecbto);
    prot += ElementoProtocolo(S("nProt"), p.nProt);
    prot += ElementoProtocolo(S("digVal"), p.digVal);
    prot += ElementoProtocolo(S("cStat"), QString::number(p.cStat));
    prot += ElementoProtocolo(S("xMotivo"), p.xMotivo);
    // The message code and text go out as a pair: either one being filled writes both, so a text
    // with no code comes with a cMsg of 0.
    if (p.cMsg > 0 || !p.xMsg.isEmpty()) {
      prot += ElementoProtocolo(S("cMsg"), QString::number(p.cMsg));
      prot += ElementoProtocolo(S("xMsg"), p.xMsg);
    }
    prot += QStringLiteral("</infProt></protNFe>");
    Gerador.wTextoBruto(prot);
    Gerador.wGrupo(QStringLiteral("/nfeProc"));
  }

  Gerador.gtFinalizarTXT(NFe->infNFe.Id);
  return Gerador.ListaDeAlertas.isEmpty();
}

// The sequence of calls is the sequence of elements in infNFe, which the NF-e schema fixes; moving
// a call makes the document invalid even if each group is right.
void TNFeW::GerarInfNFe() {
  const double versao = NFe->infNFe.GetVersao();
  GerarIde();
  GerarEmit();
  if (!Aparar(NFe->avulsa.CNPJ).isEmpty()) GerarAvulsa();
  // The recipient is left out only for model 65, and only when it has no document, no foreign
  // identification and no UF of EX. For any other model the group is written even if its fields
  // are empty.
  if (!NFe->dest.CNPJCPF.isEmpty() || !NFe->dest.idEstrangeiro.isEmpty() ||
      NFe->dest.enderDest.UF == QLatin1String("EX") || NFe->ide.mod != 65)
    GerarDest();
  if (!Aparar(NFe->retirada.xLgr).isEmpty()) GerarRetirada();
  if (!Aparar(NFe->entrega.xLgr).isEmpty()) GerarEntrega();
  GerarAutXML();
  GerarDet();
  GerarTotal();
  GerarTransp();
  GerarCobr();
  // Payment belongs to every model from 4.00 on, but in the 3.x layouts only to models other than
  // 55. A 3.10 note of model 65 gets the group, a 3.10 note of model 55 does not.
  if (versao >= 4.00 || (versao >= 3.00 && NFe->ide.mod != 55)) GerarPag();
  if (versao >= 4.00) GerarInfIntermed();
  GerarInfAdic();
  GerarExporta();
  GerarCompra();
  GerarCana();
  if (versao >= 4.00) GerarInfRespTec();
}

// ---------------------------------------------------------------------------------
// ide
// ---------------------------------------------------------------------------------

void TNFeW::GerarIde() {
  const TIde& ide = NFe->ide;
  const double versao = NFe->infNFe.GetVersao();
  Gerador.wGrupo(QStringLiteral("ide"), S("B01"));
  Gerador.wCampo(fcInteiro, S("B02"), S("cUF"), 2, 2, 1, ide.cUF, S("Código do UF (Unidade da Federação)"));
  if (!ValidarCodigoUF(ide.cUF))
    Gerador.wAlerta(S("B02"), S("cUF"), S("Código do UF (Unidade da Federação)"), kMsgInvalido);
  // Taken from the Id and padded with zeros to 8 places, so a code of 1234 is written as 00001234
  // and keeps the width it has in the key.
  Gerador.wCampo(fcTexto, S("B03"), S("cNF"), 8, 8, 1,
                 IntToStrZero(ExtrairCodigoNumericoChaveAcesso(NFe->infNFe.Id), 8),
                 S("Número da Nota Fiscal Eletrônica"));
  Gerador.wCampo(fcTexto, S("B04"), S("natOp"), 1, 60, 1, ide.natOp, S("Descrição da Natureza da Operação"));
  if (versao < 4.00)
    Gerador.wCampo(fcTexto, S("B05"), S("indPag"), 1, 1, 1, IndpagToStr(ide.indPag),
                   S("Indicador da forma de pagamento"));
  Gerador.wCampo(fcInteiro, S("B06"), S("mod"), 2, 2, 1, ide.mod, S("Modelo"));
  Gerador.wCampo(fcInteiro, S("B07"), S("serie"), 1, 3, 1, ide.serie, S("Série do Documento Fiscal"));
  Gerador.wCampo(fcInteiro, S("B08"), S("nNF"), 1, 9, 1, ide.nNF, S("Número do Documento Fiscal"));
  if (versao >= 3.00) {
    // From 3.00 on the moment is one text with its offset: 19 characters of date and time plus 6
    // such as -03:00 give the fixed size of 25.
    Gerador.wCampo(fcTexto, S("B09"), S("dhEmi"), 25, 25, 1, DataHoraUTC(ide.dhEmi), S("Data de emissão"));
    // The exit time is for model 55 only, and a date of 0 means that none was given.
    if (ide.mod == 55 && ide.dhSaiEnt != 0)
      Gerador.wCampo(fcTexto, S("B10"), S("dhSaiEnt"), 25, 25, 0, DataHoraUTC(ide.dhSaiEnt),
                     S("Data de saída ou entrada da mercadoria/produto"));
  } else {
    // Before 3.00 date and hour are separate tags. The hour comes from its own field hSaiEnt and
    // is written only if there is an exit date for it to go with.
    Gerador.wCampo(fcData, S("B09"), S("dEmi"), 10, 10, 1, ide.dhEmi, S("Data de emissão"));
    Gerador.wCampo(fcData, S("B10"), S("dSaiEnt"), 10, 10, 0, ide.dhSaiEnt,
                   S("Data de saída ou entrada da mercadoria/produto"));
    if (ide.dhSaiEnt > 0)
      Gerador.wCampo(fcHora, S("B10a"), S("hSaiEnt"), 8, 8, 0, ide.hSaiEnt,
                     S("Hora de saída ou entrada da mercadoria/produto"));
  }
  Gerador.wCampo(fcTexto, S("B11"), S("tpNF"), 1, 1, 1, TpNFToStr(ide.tpNF), S("Tipo do Documento Fiscal"));
  if (versao >= 3.00)
    Gerador.wCampo(fcTexto, S("B11a"), S("idDest"), 1, 1, 1, DestinoOperacaoToStr(ide.idDest),
                   S("Destino da Operação"));
  Gerador.wCampo(fcInteiro, S("B12"), S("cMunFG"), 7, 7, 1, ide.cMunFG, S("Código do Município FG"));
  if (!ValidarMunicipio(ide.cMunFG)) Gerador.wAlerta(S("B12"), S("cMunFG"), S("Código do Município FG"), kMsgInvalido);
  // The referenced documents sit in the middle of ide below 3.00 and at its end from 3.00 on. The
  // two version tests exclude each other, so the list is written once.
  if (versao < 3.00) {
    GerarIdeNFref();
    // The nested groups were opened with IDs of their own, so the level is set back to ide for the
    // fields that still follow. The later call at the end of ide needs no such reset, as only the
    // closing tag comes after it.
    Gerador.IDNivel = QStringLiteral("B01");
  }
  Gerador.wCampo(fcTexto, S("B21"), S("tpImp"), 1, 1, 1, TpImpToStr(ide.tpImp),
                 S("Formato de Impressão do Documento Auxiliar"));
  Gerador.wCampo(fcTexto, S("B22"), S("tpEmis"), 1, 1, 1, TpEmisToStr(ide.tpEmis), S("Forma de Emissão do DF-e"));
  Gerador.wCampo(fcInteiro, S("B23"), S("cDV"), 1, 1, 1, ide.cDV, S("Digito Verificador"));
  Gerador.wCampo(fcTexto, S("B24"), S("tpAmb"), 1, 1, 1, TpAmbToStr(ide.tpAmb), S("Identificação do Ambiente"));
  Gerador.wCampo(fcTexto, S("B25"), S("finNFe"), 1, 1, 1, FinNFeToStr(ide.finNFe), S("Finalidade de emissão da NFe"));
  if (versao >= 3.00) {
    Gerador.wCampo(fcTexto, S("B25a"), S("indFinal"), 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
                   S("Indicador de Operação com Consumidor Final"));
    Gerador.wCampo(fcTexto, S("B25b"), S("indPres"), 1, 1, 1, PresencaCompradorToStr(ide.indPres),
                   S("Indicador de Presença do Consumidor Final"));
  }
  if (versao >= 4.00)
    Gerador.wCampo(fcTexto, S("B25b"), S("indIntermed"), 1, 1, 0, IndIntermedToStr(ide.indIntermed),
                   S("Indicador de Intermediador/marketplace"));
  Gerador.wCampo(fcTexto, S("B26"), S("procEmi"), 1, 1, 1, ProcEmiToStr(ide.procEmi), S("Processo de emissão do DF-e"));
  Gerador.wCampo(fcTexto, S("B27"), S("verProc"), 1, 20, 1, ide.verProc, S("Versão do Processo de emissão do DF-e"));
  // Either a date or a justification is enough to write both tags as required ones, so a
  // contingency filled in by half is reported instead of dropped.
  if (ide.dhCont > 0 || !ide.xJust.isEmpty()) {
    if (versao >= 3.00)
      Gerador.wCampo(fcTexto, S("B28"), S("dhCont"), 25, 25, 1, DataHoraUTC(ide.dhCont),
                     S("Data e Hora de entrada em contingencia"));
    else
      Gerador.wCampo(fcTexto, S("B28"), S("dhCont"), 19, 19, 1, DateTimeTodh(ide.dhCont),
                     S("Data e Hora de entrada em contingencia"));
    Gerador.wCampo(fcTexto, S("B29"), S("xJust"), 1, 256, 1, ide.xJust, S("Justificativa de entrada em contingencia"));
  }
  if (versao >= 3.00) GerarIdeNFref();
  Gerador.wGrupo(QStringLiteral("/ide"));
}

// Each entry gets its own NFref element, and the kind of reference is told by which key field is
// filled: a key text, a note number above 0 or a COO text. The tests are independent, so an entry
// is expected to have just one of them filled; an entry with none leaves an empty NFref.
void TNFeW::GerarIdeNFref() {
  const TNFrefCollection& lista = NFe->ide.NFref;
  for (int i = 0; i < lista.Count(); ++i) {
    const TNFrefCollectionItem* r = lista.GetItem(i);
    Gerador.wGrupo(QStringLiteral("NFref"), S("B12a"));
    if (!r->refNFe.isEmpty()) GerarRefNFe(i);
    if (r->refNF.nNF > 0) GerarRefNF(i);
    if (r->refNFP.nNF > 0) GerarRefNFP(i);
    if (!r->refCTe.isEmpty()) GerarRefCTe(i);
    if (!r->refECF.nCOO.isEmpty()) GerarRefECF(i);
    Gerador.wGrupo(QStringLiteral("/NFref"));
  }
  AlertaMaximo(S("B12a"), S("NFref"), S("Quantidade de Documento Fiscal"), lista.Count(), 500);
}

void TNFeW::GerarRefNFe(int i) {
  // The tag receives the digits alone, so a key typed with spaces or dots is written without them,
  // while ValidarChave is given the text as stored.
  const QString chave = NFe->ide.NFref.GetItem(i)->refNFe;
  const TextoFixo desc = S("Chave de acesso das NF-e referenciadas");
  Gerador.wCampo(fcDigitos, S("B13"), S("refNFe"), 44, 44, 1, SomenteDigitos(chave), desc);
  if (!ValidarChave(chave)) Gerador.wAlerta(S("B13"), S("refNFe"), desc, kMsgInvalido);
}

void TNFeW::GerarRefNF(int i) {
  const TRefNF& r = NFe->ide.NFref.GetItem(i)->refNF;
  Gerador.wGrupo(QStringLiteral("refNF"), S("B14"));
  Gerador.wCampo(fcInteiro, S("B15"), S("cUF"), 2, 2, 1, r.cUF, S("Código do UF (Unidade da Federação)"));
  if (!ValidarCodigoUF(r.cUF))
    Gerador.wAlerta(S("B15"), S("cUF"), S("Código do UF (Unidade da Federação)"), kMsgInvalido);
  Gerador.wCampo(fcDigitos, S("B16"), S("AAMM"), 4, 4, 1, r.AAMM, S("Ano e Mês"));
  if (!ValidarAnoMes(r.AAMM)) Gerador.wAlerta(S("B16"), S("AAMM"), S("Ano e Mês"), S("Periodo inválido"));
  Gerador.wCampoCNPJCPF(S("B17"), S("B17"), r.CNPJ, true, true);
  Gerador.wCampo(fcInteiro, S("B18"), S("mod"), 2, 2, 1, r.mod, S("Modelo"));
  // The set of accepted models depends on the layout version, hence the version argument.
  if (!ValidarModeloNFReferenciada(r.mod, NFe->infNFe.GetVersao()))
    Gerador.wAlerta(S("B18"), S("mod"), S("Modelo"), S("Modelo de documento inválido"));
  Gerador.wCampo(fcInteiro, S("B19"), S("serie"), 1, 3, 1, r.serie, S("Série do Documento Fiscal"));
  Gerador.wCampo(fcInteiro, S("B20"), S("nNF"), 1, 9, 1, r.nNF, S("Número do Documento Fiscal"));
  Gerador.wGrupo(QStringLiteral("/refNF"));
}

void TNFeW::GerarRefNFP(int i) {
  const TRefNFP& r = NFe->ide.NFref.GetItem(i)->refNFP;
  Gerador.wGrupo(QStringLiteral("refNFP"), S("B20a"));
  Gerador.wCampo(fcInteiro, S("B20b"), S("cUF"), 2, 2, 1, r.cUF, S("Código do UF (Unidade da Federação)"));
  if (!ValidarCodigoUF(r.cUF))
    Gerador.wAlerta(S("B20b"), S("cUF"), S("Código do UF (Unidade da Federação)"), kMsgInvalido);
  Gerador.wCampo(fcDigitos, S("B20c"), S("AAMM"), 4, 4, 1, r.AAMM, S("Ano e Mês"));
  if (!ValidarAnoMes(r.AAMM)) Gerador.wAlerta(S("B20c"), S("AAMM"), S("Ano e Mês"), S("Periodo inválido"));
  // The two IDs are for the CNPJ and the CPF form of the one field. In refNF, whose field is a
  // CNPJ, the same ID is passed twice.
  Gerador.wCampoCNPJCPF(S("B20d"), S("B20e"), r.CNPJCPF, true, true);
  // An exempt registration is normalised to the word ISENTO; anything else is written as typed.
  Gerador.wCampo(fcTexto, S("B20f"), S("IE"), 1, 14, 1, InscricaoIsenta(r.IE) ? S("ISENTO") : r.IE,
                 S("Inscrição Estadual"));
  Gerador.wCampo(fcInteiro, S("B20f"), S("mod"), 2, 2, 1, r.mod.toInt(), S("Modelo"));
  Gerador.wCampo(fcInteiro, S("B20g"), S("serie"), 1, 3, 1, r.serie, S("Série do Documento Fiscal"));
  Gerador.wCampo(fcInteiro, S("B20h"), S("nNF"), 1, 9, 1, r.nNF, S("Número do Documento Fiscal"));
  Gerador.wGrupo(QStringLiteral("/refNFP"));
}

void TNFeW::GerarRefCTe(int i) {
  const QString chave = NFe->ide.NFref.GetItem(i)->refCTe;
  const TextoFixo desc = S("Chave de acesso do CT-e referenciado");
  Gerador.wCampo(fcDigitos, S("B20i"), S("refCTe"), 44, 44, 1, SomenteDigitos(chave), desc);
  if (!ValidarChave(chave)) Gerador.wAlerta(S("B20i"), S("refCTe"), desc, kMsgInvalido);
}

void TNFeW::GerarRefECF(int i) {
  const TRefECF& r = NFe->ide.NFref.GetItem(i)->refECF;
  Gerador.wGrupo(QStringLiteral("refECF"), S("B20j"));
  Gerador.wCampo(fcTexto, S("B20k"), S("mod"), 2, 2, 1, ECFModRefToStr(r.mod), S("Modelo"));
  // The counters are stored as text and converted here. QString::toInt gives 0 for text that is
  // not a whole number, so such input reaches the tag as 0.
  Gerador.wCampo(fcInteiro, S("B20l"), S("nECF"), 3, 3, 1, r.nECF.toInt(), S("Número de ordem seqüencial do ECF"));
  Gerador.wCampo(fcInteiro, S("B20m"), S("nCOO"), 6, 6, 1, r.nCOO.toInt(),
                 S("Número do Contador de Ordem de Operação - COO"));
  Gerador.wGrupo(QStringLiteral("/refECF"));
}

// ---------------------------------------------------------------------------------
// Parties
// ---------------------------------------------------------------------------------

void TNFeW::GerarEmit() {
  const TEmit& e = NFe->emit;
  Gerador.wGrupo(QStringLiteral("emit"), S("C01"));
  Gerador.wCampoCNPJCPF(S("C02"), S("C02a"), e.CNPJCPF, true, true);
  Gerador.wCampo(fcTexto, S("C03"), S("xNome"), 2, 60, 1, e.xNome, S("Razão Social ou Nome"));
  Gerador.wCampo(fcTexto, S("C04"), S("xFant"), 1, 60, 0, e.xFant, S("Nome de Fantasia"));
  GerarEnderEmit();
  // GerarEnderEmit opened a group with its own ID; the level returns to emit for the registrations
  // that follow the address.
  Gerador.IDNivel = QStringLiteral("C01");
  Gerador.wCampo(fcTexto, S("C17"), S("IE"), 0, 14, 1, IEParaXML(e.IE), S("Inscrição Estadual"));
  if (Opcoes.ValidarInscricoes() && ProcEmiToStr(NFe->ide.procEmi) != QLatin1String("1")) {
    if (e.IE.isEmpty()) Gerador.wAlerta(S("C17"), S("IE"), S("Inscrição Estadual"), S("Nenhum valor informado"));
    else if (!ValidarIE(e.IE, CodigoParaUF(NFe->ide.cUF)))
      Gerador.wAlerta(S("C17"), S("IE"), S("Inscrição Estadual"), kMsgInvalido);
  }
  Gerador.wCampo(fcTexto, S("C18"), S("IEST"), 2, 14, 0, e.IEST, S("Inscrição Estadual do Substituto tributário"));
  Gerador.wCampo(fcTexto, S("C19"), S("IM"), 1, 15, 0, e.IM, S("Inscrição Municipal"));
  // CNAE depends on the municipal registration: with IM empty it is not written, even if the model
  // has a value.
  if (!e.IM.isEmpty())
    Gerador.wCampo(fcTexto, S("C20"), S("CNAE"), 7, 7, 0, e.CNAE, S("Classificação Nacional de Atividades Econômicas"));
  if (NFe->infNFe.GetVersao() >= 2.00)
    Gerador.wCampo(fcTexto, S("C21"), S("CRT"), 1, 1, 1, CRTToStr(e.CRT), S("Código de Regime Tributário"));
  Gerador.wGrupo(QStringLiteral("/emit"));
}

// Works on the caller's variables, which are copies of the model's address, so the adjusted values
// reach the XML without changing the note. The foreign rule comes before the lookup and holds even
// when the lookup option is off.
void TNFeW::AjustarMunicipioUF(int cPais, int& cMun, QString& xMun, QString& UF) const {
  // Any code but 1058, zero included, counts as abroad here and replaces whatever municipality and
  // UF were typed.
  if (cPais != 1058) {
    cMun = 9999999;
    xMun = QStringLiteral("EXTERIOR");
    UF = QStringLiteral("EX");
  }
  if (!Opcoes.NormatizarMunicipios) return;
  // Fills in the half that is missing: the code from the name when the code is 0, or the name from
  // the code when the name is empty. If both are present nothing is looked up. An address abroad
  // has just received 9999999 and EXTERIOR, so it matches neither branch.
  if (cMun == 0 && xMun != QLatin1String("EXTERIOR"))
    cMun = BuscarCodigoMunicipio(xMun, UF, Opcoes.PathArquivoMunicipios);
  else if (xMun.isEmpty() && cMun != 9999999) xMun = BuscarNomeMunicipio(UF, cMun, Opcoes.PathArquivoMunicipios);
}

void TNFeW::GerarEnderEmit() {
  const TenderEmit& e = NFe->emit.enderEmit;
  int cMun = e.cMun;
  QString xMun = e.xMun;
  QString UF = e.UF;
  // The fixed 1058 keeps the emitter's address out of the foreign branch, leaving only the
  // municipality lookup; the cPais tag below writes the same constant.
  AjustarMunicipioUF(1058, cMun, xMun, UF);
  Gerador.wGrupo(QStringLiteral("enderEmit"), S("C05"));
  Gerador.wCampo(fcTexto, S("C06"), S("xLgr"), 2, 60, 1, e.xLgr, S("Logradouro"));
  Gerador.wCampo(fcTexto, S("C07"), S("nro"), 1, 60, 1, e.nro, S("Número"));
  Gerador.wCampo(fcTexto, S("C08"), S("xCpl"), 1, 60, 0, e.xCpl, S("Complemento (Endereço)"));
  Gerador.wCampo(fcTexto, S("C09"), S("xBairro"), 2, 60, 1, e.xBairro, S("Bairro"));
  Gerador.wCampo(fcInteiro, S("C10"), S("cMun"), 1, 7, 1, cMun, S("Código do Município"));
  if (!ValidarMunicipio(cMun)) Gerador.wAlerta(S("C10"), S("cMun"), S("Código do Município"), kMsgInvalido);
  Gerador.wCampo(fcTexto, S("C11"), S("xMun"), 2, 60, 1, xMun, S("Nome do Município"));
  Gerador.wCampo(fcTexto, S("C12"), S("UF"), 2, 2, 1, UF, S("Sigla da UF"));
  if (!ValidarUF(UF)) Gerador.wAlerta(S("C12"), S("UF"), S("Sigla da UF"), kMsgInvalido);
  Gerador.wCampo(fcInteiro, S("C13"), S("CEP"), 8, 8, 1, e.CEP, S("CEP"));
  Gerador.wCampo(fcInteiro, S("C14"), S("cPais"), 4, 4, 0, 1058, S("Código do País"));
  Gerador.wCampo(fcTexto, S("C15"), S("xPais"), 1, 60, 0, e.xPais, S("Nome do País"));
  Gerador.wCampo(fcTexto, S("C16"), S("fone"), 6, 14, 0, SomenteDigitos(e.fone), S("Telefone"));
  Gerador.wGrupo(QStringLiteral("/enderEmit"));
}

void TNFeW::GerarAvulsa() {
  const TAvulsa& a = NFe->avulsa;
  Gerador.wGrupo(QStringLiteral("avulsa"), S("D01"));
  Gerador.wCampo(fcTexto, S("D02"), S("CNPJ"), 14, 14, 1, a.CNPJ, S("CNPJ(MF)"));
  Gerador.wCampo(fcTexto, S("D03"), S("xOrgao"), 1, 60, 1, a.xOrgao, S("Orgão emitente"));
  Gerador.wCampo(fcTexto, S("D04"), S("matr"), 1, 60, 1, a.matr, S("Matrícula do agente"));
  Gerador.wCampo(fcTexto, S("D05"), S("xAgente"), 1, 60, 1, a.xAgente, S("Nome do agente"));
  Gerador.wCampo(fcTexto, S("D06"), S("fone"), 6, 14, 0, SomenteDigitos(a.fone), S("Telefone"));
  Gerador.wCampo(fcTexto, S("D07"), S("UF"), 2, 2, 1, a.UF, S("Sigla da UF"));
  if (!ValidarUF(a.UF)) Gerador.wAlerta(S("D07"), S("UF"), S("Sigla da UF"), kMsgInvalido);
  Gerador.wCampo(fcTexto, S("D08"), S("nDAR"), 1, 60, 0, a.nDAR, S("Número do Documento Arrecadação de Receita"));
  Gerador.wCampo(fcData, S("D09"), S("dEmi"), 10, 10, 0, a.dEmi, S("Data de emissão"));
  Gerador.wCampo(fcDecimal2, S("D10"), S("vDAR"), 1, 15, 0, double(a.vDAR),
                 S("Valor total constante no Documento de arrecadação de Receita"));
  Gerador.wCampo(fcTexto, S("D11"), S("repEmi"), 1, 60, 1, a.repEmi, S("Repartição Fiscal emitente"));
  Gerador.wCampo(fcData, S("D12"), S("dPag"), 10, 10, 0, a.dPag, S("Data de pagamento do Documento de Arrecadação"));
  Gerador.wGrupo(QStringLiteral("/avulsa"));
}

QString NomeDestinatarioXml(const TNFe& nfe) {
  return nfe.ide.tpAmb == taProducao ? nfe.dest.xNome
                                     : QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
}

void TNFeW::GerarDest() {
  // Not const, because below layout 3.10 this method stores a value in indIEDest.
  TDest& d = NFe->dest;
  const double versao = NFe->infNFe.GetVersao();
  const bool nfe55 = NFe->ide.mod == 55;
  // The name is required for model 55 and optional for the others, where a consumer may stay
  // unnamed.
  const int ocorrNFe = nfe55 ? 1 : 0;
  Gerador.wGrupo(QStringLiteral("dest"), S("E01"));
  // From 3.00 on a foreign identification, or a country other than 1058, selects idEstrangeiro,
  // which may be empty since its minimum size is 0. A country of 0 is taken as not informed and
  // leads to the CNPJ or CPF.
  if (versao >= 3.00 && (!d.idEstrangeiro.isEmpty() || (d.enderDest.cPais != 0 && d.enderDest.cPais != 1058)))
    Gerador.wCampo(fcTexto, S("E03a"), S("idEstrangeiro"), 0, 20, 1, d.idEstrangeiro,
                   S("Documento de Identificação do Estrangeiro"));
  else Gerador.wCampoCNPJCPF(S("E02"), S("E03"), d.CNPJCPF, nfe55, true);
  Gerador.wCampo(fcTexto, S("E04"), S("xNome"), 2, 60, ocorrNFe, NomeDestinatarioXml(*NFe), S("Razão Social ou Nome"));
  // Starts with the UF of the model and is replaced by GerarEnderDest if the address is written,
  // so the registration check further down uses the UF that went into the XML.
  QString UF = d.enderDest.UF;
  if (nfe55 || !d.enderDest.xLgr.isEmpty()) GerarEnderDest(UF);
  Gerador.IDNivel = QStringLiteral("E01");
  if (EhVersao310)
    Gerador.wCampo(fcTexto, S("E16a"), S("indIEDest"), 1, 1, 1, IndIEDestToStr(d.indIEDest),
                   S("Indicador da IE do Destinatário"));
  else d.indIEDest = iieContribuinte;
  // Layouts without the indicator have just been set to iieContribuinte, so there only the content
  // of IE and the version decide. An empty IE still gives a tag below 3.00 and gives none from
  // 3.00 on.
  if (d.indIEDest != iieIsento && (!d.IE.isEmpty() || versao < 3.00)) {
    const bool isento = InscricaoIsenta(d.IE);
    // Holds back one case, an IE made only of blanks in model 65. With three spaces, the IE is not
    // empty and its trimmed form is, so model 65 writes no tag while model 55 does.
    if (d.IE.isEmpty() || isento || !(Aparar(d.IE).isEmpty() && NFe->ide.mod == 65))
      Gerador.wCampo(fcTexto, S("E17"), S("IE"), 0, 14, 1, IEParaXML(d.IE), S("Inscrição Estadual"));
    if (Opcoes.ValidarInscricoes() && !d.IE.isEmpty() && !isento && !ValidarIE(d.IE, UF))
      Gerador.wAlerta(S("E17"), S("IE"), S("Inscrição Estadual"), kMsgInvalido);
  }
  Gerador.wCampo(fcTexto, S("E18"), S("ISUF"), 8, 9, 0, d.ISUF, S("Inscrição na SUFRAMA"));
  if (Opcoes.ValidarInscricoes() && !d.ISUF.isEmpty() && !ValidarInscricaoSuframa(d.ISUF))
    Gerador.wAlerta(S("E18"), S("ISUF"), S("Inscrição na SUFRAMA"), kMsgInvalido);
  Gerador.wCampo(fcTexto, S("E18a"), S("IM"), 1, 15, 0, d.IM, S("Inscrição Municipal"));
  Gerador.wCampo(fcTexto, S("E19"), S("email"), 1, 60, 0, d.email, S("Endereço de Email"));
  Gerador.wGrupo(QStringLiteral("/dest"));
}

void TNFeW::GerarEnderDest(QString& UF) {
  const TenderDest& e = NFe->dest.enderDest;
  int cMun = e.cMun;
  QString xMun = e.xMun;
  // UF is an output: its incoming value is overwritten, and the adjusted one goes back to
  // GerarDest.
  UF = e.UF;
  AjustarMunicipioUF(e.cPais, cMun, xMun, UF);
  Gerador.wGrupo(QStringLiteral("enderDest"), S("E05"));
  Gerador.wCampo(fcTexto, S("E06"), S("xLgr"), 2, 60, 1, e.xLgr, S("Logradouro"));
  Gerador.wCampo(fcTexto, S("E07"), S("nro"), 1, 60, 1, e.nro, S("Número"));
  Gerador.wCampo(fcTexto, S("E08"), S("xCpl"), 1, 60, 0, e.xCpl, S("Complemento (Endereço)"));
  Gerador.wCampo(fcTexto, S("E09"), S("xBairro"), 1, 60, 1, e.xBairro, S("Bairro"));
  Gerador.wCampo(fcInteiro, S("E10"), S("cMun"), 1, 7, 1, cMun, S("Código do Município"));
  if (!ValidarMunicipio(cMun)) Gerador.wAlerta(S("E10"), S("cMun"), S("Código do Município"), kMsgInvalido);
  Gerador.wCampo(fcTexto, S("E11"), S("xMun"), 2, 60, 1, xMun, S("Nome do Município"));
  Gerador.wCampo(fcTexto, S("E12"), S("UF"), 2, 2, 1, UF, S("Sigla da UF"));
  if (!ValidarUF(UF)) Gerador.wAlerta(S("E12"), S("UF"), S("Sigla da UF"), kMsgInvalido);
  Gerador.wCampo(fcInteiro, S("E13"), S("CEP"), 8, 8, 0, e.CEP, S("CEP"));
  Gerador.wCampo(fcInteiro, S("E14"), S("cPais"), 2, 4, 0, e.cPais, S("Código do País"));
  // A country of 0 means not informed and is not checked. Any result other than 1 from the country
  // check raises the alert.
  if (e.cPais > 0 && VerificarCodigoPais(e.cPais) != 1)
    Gerador.wAlerta(S("E14"), S("cPais"), S("Código do País"), kMsgInvalido);
  Gerador.wCampo(fcTexto, S("E15"), S("xPais"), 2, 60, 0, e.xPais, S("Nome do País"));
  Gerador.wCampo(fcTexto, S("E16"), S("fone"), 6, 14, 0, SomenteDigitos(e.fone), S("Telefone"));
  Gerador.wGrupo(QStringLiteral("/enderDest"));
}

namespace {

// retirada and entrega write the same tags; only the IDs' letter and the address source differ.
void gerarLocal(TGerador& g, const QString& grupo, QChar letra, const TRetirada& l, int cMun, const QString& xMun,
                const QString& UF) {
  // Joins the group's letter to a field suffix, so that "07" stands for F07 in retirada and G07 in
  // entrega.
  auto id = [letra](const char* n) { return IdComLetra(letra.toLatin1(), n); };
  g.wGrupo(grupo, id("01"));
  g.wCampoCNPJCPF(id("02"), id("02a"), l.CNPJCPF, true, false);
  g.wCampo(fcTexto, id("02b"), S("xNome"), 2, 60, 0, l.xNome, S("Razão Social ou Nome"));
  g.wCampo(fcTexto, id("03"), S("xLgr"), 2, 60, 1, l.xLgr, S("Logradouro"));
  g.wCampo(fcTexto, id("04"), S("nro"), 1, 60, 1, l.nro, S("Número"));
  g.wCampo(fcTexto, id("05"), S("xCpl"), 1, 60, 0, l.xCpl, S("Complemento (Endereço)"));
  g.wCampo(fcTexto, id("06"), S("xBairro"), 1, 60, 1, l.xBairro, S("Bairro"));
  // Municipality and UF come in as arguments rather than from l, because retirada passes adjusted
  // copies and entrega the stored values.
  g.wCampo(fcInteiro, id("07"), S("cMun"), 1, 7, 1, cMun, S("Código do Município"));
  if (!ValidarMunicipio(cMun)) g.wAlerta(id("07"), S("cMun"), S("Código do Município"), kMsgInvalido);
  g.wCampo(fcTexto, id("08"), S("xMun"), 2, 60, 1, xMun, S("Nome do Município"));
  g.wCampo(fcTexto, id("09"), S("UF"), 2, 2, 1, UF, S("Sigla da UF"));
  if (!ValidarUF(UF)) g.wAlerta(id("09"), S("UF"), S("Sigla da UF"), kMsgInvalido);
  g.wCampo(fcInteiro, id("10"), S("CEP"), 8, 8, 0, l.CEP, S("CEP"));
  g.wCampo(fcInteiro, id("11"), S("cPais"), 2, 4, 0, l.cPais, S("Código do País"));
  if (l.cPais > 0 && VerificarCodigoPais(l.cPais) != 1)
    g.wAlerta(id("11"), S("cPais"), S("Código do País"), kMsgInvalido);
  g.wCampo(fcTexto, id("12"), S("xPais"), 2, 60, 0, l.xPais, S("Nome do País"));
  g.wCampo(fcTexto, id("13"), S("fone"), 6, 14, 0, SomenteDigitos(l.fone), S("Telefone"));
  g.wCampo(fcTexto, id("14"), S("email"), 1, 60, 0, l.email, S("Endereço de Email"));
  // An exempt registration is written as a required tag with no minimum size. Any other one is
  // optional and needs at least 2 characters once filled, so a place without registration raises
  // no alert for it.
  if (InscricaoIsenta(l.IE)) g.wCampo(fcTexto, id("15"), S("IE"), 0, 14, 1, IEParaXML(l.IE), S("Inscrição Estadual"));
  else g.wCampo(fcTexto, id("15"), S("IE"), 2, 14, 0, IEParaXML(l.IE), S("Inscrição Estadual"));
  g.wGrupo(QLatin1Char('/') + grupo);
}

}  // namespace

void TNFeW::GerarRetirada() {
  const TRetirada& r = NFe->retirada;
  int cMun = r.cMun;
  QString xMun = r.xMun;
  QString UF = r.UF;
  // The country that decides between a domestic and a foreign place is the emitter's; the cPais of
  // the pick-up place is only written and checked in gerarLocal.
  AjustarMunicipioUF(NFe->emit.enderEmit.cPais, cMun, xMun, UF);
  gerarLocal(Gerador, QStringLiteral("retirada"), QLatin1Char('F'), r, cMun, xMun, UF);
}

void TNFeW::GerarEntrega() {
  const TEntrega& e = NFe->entrega;
  // The stored municipality and UF are passed unchanged: this group does not go through
  // AjustarMunicipioUF, so neither the foreign values nor the lookup by name or code apply to it.
  gerarLocal(Gerador, QStringLiteral("entrega"), QLatin1Char('G'), e, e.cMun, e.xMun, e.UF);
}

void TNFeW::GerarAutXML() {
  for (const TautXMLCollectionItem* a : NFe->autXML) {
    Gerador.wGrupo(QStringLiteral("autXML"), S("G50"));
    Gerador.wCampoCNPJCPF(S("G51"), S("G52"), a->CNPJCPF, true, true);
    Gerador.wGrupo(QStringLiteral("/autXML"));
  }
  // Checked after the loop, so with 11 entries all 11 are in the XML and one alert is recorded.
  AlertaMaximo(S("G50"), S("autXML"), QString(), NFe->autXML.Count(), 10);
}
