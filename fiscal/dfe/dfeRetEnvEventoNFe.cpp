/*
 * Reads an event's XML into the fields of TRetEventoNFe in two passes that share one reader. The
 * first pass takes the event as it was sent, with its details and signature; the second takes the
 * answer's header and one retEvento entry for each infEvento found. Each successful extraction
 * sets the reader's current group, and the field reads that follow search that group, so the order
 * of the calls decides which element a value comes from. An exception in either pass ends the
 * whole read and leaves its message in ErroLeitura.
 */
#include "fiscal/dfe/dfeRetEnvEventoNFe.h"

#include "fiscal/dfe/dfeConsts.h"
#include "fiscal/dfe/dfeLeitura.h"

namespace {
// Both passes turn the type code into the enum here, so the sent event and its result agree. The
// ok flag stays local: a code without a match is not reported to the caller.
TdfeTpEvento tipoEventoRetorno(TLeitor& l) {
  bool ok = false;
  return StrToTpEventoNFe(ok, LerTexto(l, QStringLiteral("tpEvento")));
}
}  // namespace

// True when at least one of the two parts was found. False with an empty ErroLeitura means that
// neither was there; false with a message means that a read raised. Only ErroLeitura is reset at
// the start, and New adds to retEvento.
bool TRetEventoNFe::LerXml() {
  bool resultado = false;
  ErroLeitura.clear();
  try {
    // Both elements must be there for the first part to count. When one is missing, resultado
    // stays false and the result part is still tried.
    if (!Leitor.rExtrai(1, QStringLiteral("evento")).isEmpty() &&
        !Leitor.rExtrai(2, QStringLiteral("infEvento")).isEmpty()) {
      InfEvento.ID = Leitor.rAtributo(QStringLiteral("Id"));
      InfEvento.cOrgaoInformado = LerInteiro(Leitor, QStringLiteral("cOrgao"));
      InfEvento.tpAmb = LerTpAmb(Leitor);
      InfEvento.CNPJ = Leitor.rCampoCNPJCPF();
      InfEvento.chNFe = LerTexto(Leitor, QStringLiteral("chNFe"));
      InfEvento.dhEvento = LerDataHora(Leitor, QStringLiteral("dhEvento"));
      InfEvento.tpEvento = tipoEventoRetorno(Leitor);
      InfEvento.nSeqEvento = LerInteiro(Leitor, QStringLiteral("nSeqEvento"));
      // The version passes through a number, so its text is the one QString::number gives: "1.00"
      // becomes "1".
      InfEvento.versaoEvento = QString::number(LerDecimal(Leitor, QStringLiteral("verEvento")));
      if (!Leitor.rExtrai(2, QStringLiteral("detEvento")).isEmpty()) {
        TDetEvento& d = InfEvento.detEvento;
        d.descEvento = LerTexto(Leitor, QStringLiteral("descEvento"));
        d.xCorrecao = LerTexto(Leitor, QStringLiteral("xCorrecao"));
        d.SetxCondUso(LerTexto(Leitor, QStringLiteral("xCondUso")));
        d.nProt = LerTexto(Leitor, QStringLiteral("nProt"));
        d.xJust = LerTexto(Leitor, QStringLiteral("xJust"));
        d.cOrgaoAutor = LerInteiro(Leitor, QStringLiteral("cOrgaoAutor"));
        // The three enum conversions below share this flag and nothing looks at it, so a missing
        // or unknown code does not by itself end the read.
        bool ok = false;
        d.tpAutor = StrToTipoAutor(ok, LerTexto(Leitor, QStringLiteral("tpAutor")));
        d.verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
        d.dhEmi = LerDataHora(Leitor, QStringLiteral("dhEmi"));
        d.tpNF = StrToTpNF(ok, LerTexto(Leitor, QStringLiteral("tpNF")));
        d.IE = LerTexto(Leitor, QStringLiteral("IE"));
        d.dhEntrega = LerDataHora(Leitor, QStringLiteral("dhEntrega"));
        d.nDoc = LerTexto(Leitor, QStringLiteral("nDoc"));
        d.xNome = LerTexto(Leitor, QStringLiteral("xNome"));
        d.latGPS = LerDecimal(Leitor, QStringLiteral("latGPS"), fcDecimal6);
        d.longGPS = LerDecimal(Leitor, QStringLiteral("longGPS"), fcDecimal6);
        d.hashComprovante = LerTexto(Leitor, QStringLiteral("hashComprovante"));
        d.dhHashComprovante = LerDataHora(Leitor, QStringLiteral("dhHashComprovante"));
        d.nProtEvento = LerTexto(Leitor, QStringLiteral("nProtEvento"));
        d.tpAutorizacao = StrToAutorizacao(ok, LerTexto(Leitor, QStringLiteral("tpAutorizacao")));
        // The dest extraction replaces the current group, and autXML stands beside dest, not
        // inside it. The detEvento text is kept here so that the loop below can go back to it.
        const QString det = Leitor.Grupo;
        if (!Leitor.rExtrai(3, QStringLiteral("dest")).isEmpty()) {
          d.dest.UF = LerTexto(Leitor, QStringLiteral("UF"));
          d.dest.CNPJCPF = Leitor.rCampoCNPJCPF();
          d.dest.idEstrangeiro = LerTexto(Leitor, QStringLiteral("idEstrangeiro"));
          d.dest.IE = LerTexto(Leitor, QStringLiteral("IE"));
          // The totals are read while dest is the current group; an event without dest leaves them
          // as they were.
          d.vNF = LerDecimal(Leitor, QStringLiteral("vNF"));
          d.vICMS = LerDecimal(Leitor, QStringLiteral("vICMS"));
          d.vST = LerDecimal(Leitor, QStringLiteral("vST"));
        }
        for (int i = 1;; ++i) {
          // The round before left the group at the autXML it found, so it is put back before
          // asking for number i. Counting starts at 1 and the first empty answer ends it.
          Leitor.Grupo = det;
          if (Leitor.rExtrai(3, QStringLiteral("autXML"), QString(), i).isEmpty()) break;
          d.autXML.New()->CNPJCPF = Leitor.rCampoCNPJCPF();
        }
      }
      if (!Leitor.rExtrai(2, QStringLiteral("Signature")).isEmpty()) {
        // Element and attribute are named together because the URI belongs to the Reference inside
        // the signature, not to Signature itself.
        Signature.URI = Leitor.rAtributo(QStringLiteral("Reference URI="));
        Signature.DigestValue = LerTexto(Leitor, QStringLiteral("DigestValue"));
        Signature.SignatureValue = LerTexto(Leitor, QStringLiteral("SignatureValue"));
        Signature.X509Certificate = LerTexto(Leitor, QStringLiteral("X509Certificate"));
      }
      resultado = true;
    }
    // The second extraction runs only when the first finds nothing, so the group is left at
    // whichever element matched. With neither, the outcome is that of the first part alone.
    if (Leitor.rExtrai(1, QStringLiteral("retEnvEvento")).isEmpty() &&
        Leitor.rExtrai(1, QStringLiteral("retEvento")).isEmpty())
      return resultado;
    versao = Leitor.rAtributo(QStringLiteral("versao"));
    idLote = LerInteiro64(Leitor, QStringLiteral("idLote"));
    tpAmb = LerTpAmb(Leitor);
    verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
    cOrgao = LerInteiro(Leitor, QStringLiteral("cOrgao"));
    cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
    xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
    for (int i = 1;; ++i) {
      const QString inf = Leitor.rExtrai(2, QStringLiteral("infEvento"), QString(), i);
      if (inf.isEmpty()) break;
      TRetInfEvento& r = retEvento.New()->RetInfEvento;
      const QString ini = inf.left(50).toLower();
      const qsizetype pe = ini.indexOf(QStringLiteral("encoding"));
      // XML should carry a declaration. In one that starts with version="1.0" encoding="UTF-8",
      // "encoding" is at 20 and "utf-8" at 30, so the text is kept; a bare infEvento has neither
      // and gets the declaration in front. A search that finds nothing gives -1, which is not
      // above pe.
      r.XML = pe >= 0 && ini.indexOf(QStringLiteral("utf-8"), pe) > pe ? inf : DeclaracaoXmlUTF8() + inf;
      r.Id = Leitor.rAtributo(QStringLiteral("Id"));
      r.tpAmb = LerTpAmb(Leitor);
      r.verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
      r.cOrgao = LerInteiro(Leitor, QStringLiteral("cOrgao"));
      r.cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
      r.xMotivo = LerTexto(Leitor, QStringLiteral("xMotivo"));
      r.chNFe = LerTexto(Leitor, QStringLiteral("chNFe"));
      r.tpEvento = tipoEventoRetorno(Leitor);
      r.xEvento = LerTexto(Leitor, QStringLiteral("xEvento"));
      r.nSeqEvento = LerInteiro(Leitor, QStringLiteral("nSeqEvento"));
      r.CNPJDest = LerTexto(Leitor, QStringLiteral("CNPJDest"));
      // The one field holds either document: the CPF is looked for only when there is no CNPJ.
      if (r.CNPJDest.isEmpty()) r.CNPJDest = LerTexto(Leitor, QStringLiteral("CPFDest"));
      r.emailDest = LerTexto(Leitor, QStringLiteral("emailDest"));
      r.cOrgaoAutor = LerInteiro(Leitor, QStringLiteral("cOrgaoAutor"));
      r.dhRegEvento = LerDataHora(Leitor, QStringLiteral("dhRegEvento"));
      r.nProt = LerTexto(Leitor, QStringLiteral("nProt"));
      // Takes the status and the protocol, so both must be read by now. If it raises, the read
      // ends here with this entry already in the list.
      ExigeProtocoloDoEvento(r.cStat, r.nProt);
      const QString grupo = Leitor.Grupo;
      for (int k = 1;; ++k) {
        // Same pattern as autXML: back to the infEvento group, then the k-th pending key. The
        // extracted text only tells whether there is one; the value is read from the group.
        Leitor.Grupo = grupo;
        const QString p = Leitor.rExtrai(3, QStringLiteral("chNFePend"), QString(), k);
        if (p.isEmpty()) break;
        r.chNFePend << LerTexto(Leitor, QStringLiteral("chNFePend"));
      }
    }
    // True says that the answer was read, not that the event was accepted: that is in cStat.
    return true;
  } catch (const std::exception& e) {
    ErroLeitura = QString::fromUtf8(e.what());
    return false;
  }
}
