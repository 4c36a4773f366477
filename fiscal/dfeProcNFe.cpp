/*
 * Builds the nfeProc document that wraps an NFe together with its protocol. GerarXML takes the two
 * XML texts already held in the object or, when both are empty, loads the note from its file and
 * obtains the protocol from a receipt answer, a status answer or the object's own fields. Problems
 * found in the data go into Gerador's alert list, and that one list decides both whether the
 * document is written and what the method returns. The note has to be read before the protocol,
 * because its key is what the protocol is matched against.
 */
#include "fiscal/dfeProcNFe.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeLeitor.h"
#include "platform/KvFiscalUtil.h"

namespace {

const QString kArquivoNaoEncontrado = QStringLiteral("Arquivo não encontrado");
const QString kNenhumValor = QStringLiteral("Nenhum valor informado");

// The file's text as lines joined with CR LF (UTF-8); a file that cannot be opened
// raises the platform's file error.
QString carregarLinhas(const QString& caminho) {
  QFile f(caminho);
  // GerarXML tests arquivoExiste before each load, so a missing file becomes an alert; this
  // exception is left for a file that is there but cannot be opened. Text mode turns CR LF into LF
  // on reading, which keeps the join below from doubling the CR.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    throw EKvException(QStringLiteral("Não foi possível abrir o arquivo %1").arg(caminho));
  QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  // A closing line break leaves an empty last item, dropped here: "a\nb\n" splits into "a", "b"
  // and "", and comes back as "a\r\nb".
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return linhas.join(QStringLiteral("\r\n"));
}

bool arquivoExiste(const QString& caminho) { return !caminho.isEmpty() && QFileInfo(caminho).isFile(); }

// "<tag>" + the text between the source's first "<tag>" and the next "</tag>" + "</tag>".
QString reconstruir(const QString& fonte, const QString& tag) {
  // The copied text is already XML, so it is not escaped again, unlike the plain values given to
  // ElementoProtocolo.
  const QString inicio = QLatin1Char('<') + tag + QLatin1Char('>');
  const QString fim = QStringLiteral("</") + tag + QLatin1Char('>');
  return inicio + kvfiscal::TextoEntre(fonte, inicio, fim) + fim;
}

}  // namespace

// Only the value goes through EscaparXML; the tag is written as given and must already be a valid
// element name.
QString ElementoProtocolo(const QString& tag, const QString& valor) {
  return QLatin1Char('<') + tag + QLatin1Char('>') + kvfiscal::EscaparXML(valor) + QStringLiteral("</") + tag +
         QLatin1Char('>');
}

bool TProcNFe::GerarXML() {
  // Alerts left from an earlier call would block the writing step and make the result false.
  Gerador.ListaDeAlertas.clear();

  // One text already filled is enough to skip all loading, and then the paths and protocol fields
  // are not looked at.
  if (XmlNFe.isEmpty() && XmlProt.isEmpty()) {
    // The note.
    QString textoNFe;
    if (arquivoExiste(CaminhoNFe)) textoNFe = carregarLinhas(CaminhoNFe);
    else Gerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("NFE"), QStringLiteral("NFE"), kArquivoNaoEncontrado);
    // Overwrites any key the caller had set. For Id="NFe3519..." the result starts at 3519,
    // without the prefix, which is the form compared with the chNFe elements below.
    chNFe = kvfiscal::TextoEntre(textoNFe, QStringLiteral("Id=\"NFe"), QStringLiteral("\""));
    if (chNFe.trimmed().isEmpty())
      Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("ID/NFE"), QStringLiteral("Numero da chave da NFe"),
                      kNenhumValor);

    // The protocol.
    QString textoProt;
    // The choice rests on which paths are set, not on which files exist: a lone path to a missing
    // file raises XR06 and does not fall back to the object's fields.
    const bool comReci = !CaminhoRetConsReci.isEmpty();
    const bool comSit = !CaminhoRetConsSit.isEmpty();
    if (!comReci && !comSit) {
      if (chNFe.isEmpty() && nProt.isEmpty()) {
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"), QStringLiteral("RECIBO/SITUAÇÃO"),
                        kArquivoNaoEncontrado);
      } else {
        // The state selects the UTC offset. It comes from the first two characters of verAplic,
        // but "SV" is not a state, so the first two digits of the key are used instead: a key
        // starting with 35 gives CodigoParaUF(35).
        QString UF = verAplic.left(2);
        if (UF == QLatin1String("SV")) UF = CodigoParaUF(chNFe.left(2).toInt());
        QString dh = DateTimeTodh(dhRecbto);
        // Compared as text, character by character: "3.10" and "4.00" get the offset, "2.00" does
        // not.
        if (Versao >= QLatin1String("3.10")) dh += GetUTC(UF, dhRecbto);
        // The prefix is added only to the Id attribute and only if absent; the nProt element below
        // keeps the field as it stands.
        const QString id = nProt.contains(QLatin1String("ID")) ? nProt : QStringLiteral("ID") + nProt;
        textoProt =
            QStringLiteral("<protNFe versao=\"") + Versao + QStringLiteral("\"><infProt Id=\"") + id +
            QStringLiteral("\">") + ElementoProtocolo(QStringLiteral("tpAmb"), TpAmbToStr(tpAmb)) +
            ElementoProtocolo(QStringLiteral("verAplic"), verAplic) +
            ElementoProtocolo(QStringLiteral("chNFe"), chNFe) + ElementoProtocolo(QStringLiteral("dhRecbto"), dh) +
            ElementoProtocolo(QStringLiteral("nProt"), nProt) + ElementoProtocolo(QStringLiteral("digVal"), digVal) +
            ElementoProtocolo(QStringLiteral("cStat"), QString::number(cStat)) +
            ElementoProtocolo(QStringLiteral("xMotivo"), xMotivo);
        // The message pair only when there is a message: an empty xMsg is not a valid
        // element of the layout.
        if (cMsg > 0 || !xMsg.isEmpty())
          textoProt += ElementoProtocolo(QStringLiteral("cMsg"), QString::number(cMsg)) +
                       ElementoProtocolo(QStringLiteral("xMsg"), xMsg);
        textoProt += QStringLiteral("</infProt></protNFe>");
      }
    } else if (comReci && !comSit) {
      if (!arquivoExiste(CaminhoRetConsReci)) {
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("PROTOCOLO"), QStringLiteral("PROTOCOLO"),
                        kArquivoNaoEncontrado);
      } else {
        TLeitor leitor;
        leitor.Arquivo = carregarLinhas(CaminhoRetConsReci);
        // Entries are numbered from 1 and the first empty extraction ends the loop. The rCampo
        // calls read from the entry just extracted, so they must follow rExtrai.
        for (int n = 1;; ++n) {
          const QString prot = leitor.rExtrai(1, QStringLiteral("protNFe"), QString(), n);
          if (prot.isEmpty()) break;
          // Only the protocol of this very note is taken, whatever nProt held before.
          const bool destaNota = leitor.rCampo(fcTexto, QStringLiteral("chNFe")).toString() == chNFe;
          if (destaNota) nProt = leitor.rCampo(fcTexto, QStringLiteral("nProt")).toString();
          if (destaNota && !nProt.trimmed().isEmpty()) {
            textoProt = prot;
            // Entries passed over before the match each left an alert; without this clearing they
            // would stop the document from being written. With no match they remain and the call
            // returns false.
            Gerador.ListaDeAlertas.clear();
            break;
          }
          Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/NFe"),
                          QStringLiteral("Numero do protocolo"), kNenhumValor);
        }
      }
    } else if (comSit && !comReci) {
      if (!arquivoExiste(CaminhoRetConsSit)) {
        Gerador.wAlerta(QStringLiteral("XR06"), QStringLiteral("SITUAÇÃO"), QStringLiteral("SITUAÇÃO"),
                        kArquivoNaoEncontrado);
      } else {
        const QString arquivo = carregarLinhas(CaminhoRetConsSit);
        const QString status =
            kvfiscal::TextoEntre(arquivo, QStringLiteral("<cStat>"), QStringLiteral("</cStat>")).trimmed();
        // These three codes take the protocol data from infCanc, any other status from infProt.
        // The start markers have no closing bracket, so attributes such as Id may follow the name.
        const bool cancelada =
            status == QLatin1String("101") || status == QLatin1String("151") || status == QLatin1String("155");
        const QString parte =
            cancelada ? kvfiscal::TextoEntre(arquivo, QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"))
                      : kvfiscal::TextoEntre(arquivo, QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
        const QString numero = kvfiscal::TextoEntre(parte, QStringLiteral("<nProt>"), QStringLiteral("</nProt>"));
        // The answer's key (the one written into the protocol) and its protocol's
        // must be this note's: another note's protocol is never wrapped with it.
        const QString chaveResposta =
            kvfiscal::TextoEntre(arquivo, QStringLiteral("<chNFe>"), QStringLiteral("</chNFe>")).trimmed();
        // A part without its own chNFe is accepted on the strength of the answer's key alone; one
        // that has a key must match too.
        const QString chaveParte =
            kvfiscal::TextoEntre(parte, QStringLiteral("<chNFe>"), QStringLiteral("</chNFe>")).trimmed();
        if (chaveResposta != chNFe || (!chaveParte.isEmpty() && chaveParte != chNFe)) {
          Gerador.wAlerta(QStringLiteral("XR01"), QStringLiteral("SITUAÇÃO/chNFe"), QStringLiteral("Chave da NFe"),
                          QStringLiteral("Chave da resposta difere da chave da NFe"));
        } else {
          // Only dhRecbto, nProt and the Id number come from the chosen part. The other elements
          // are taken from their first occurrence in the whole answer.
          textoProt = QStringLiteral("<protNFe versao=\"") + Versao + QStringLiteral("\"><infProt Id=\"ID") + numero +
                      QStringLiteral("\">") + reconstruir(arquivo, QStringLiteral("tpAmb")) +
                      reconstruir(arquivo, QStringLiteral("verAplic")) + reconstruir(arquivo, QStringLiteral("chNFe")) +
                      reconstruir(parte, QStringLiteral("dhRecbto")) + reconstruir(parte, QStringLiteral("nProt")) +
                      reconstruir(arquivo, QStringLiteral("digVal")) + reconstruir(arquivo, QStringLiteral("cStat")) +
                      reconstruir(arquivo, QStringLiteral("xMotivo")) + reconstruir(arquivo, QStringLiteral("cMsg")) +
                      reconstruir(arquivo, QStringLiteral("xMsg")) + QStringLiteral("</infProt></protNFe>");
        }
      }
    }
    // Both results stay in the object, so a later call that finds either one filled goes straight
    // to the wrapping step.
    XmlNFe = textoNFe;
    XmlProt = textoProt;
  }

  if (Gerador.ListaDeAlertas.isEmpty() && !XmlNFe.isEmpty() && !XmlProt.isEmpty()) {
    const QString inicio = QStringLiteral("<NFe xmlns");
    const QString fim = QStringLiteral("</NFe>");
    const qsizetype pi = XmlNFe.indexOf(inicio);
    // The end tag is searched from the start tag onward, and not at all when there is no start,
    // since a negative position would make indexOf count from the end of the text.
    const qsizetype pf = pi < 0 ? -1 : XmlNFe.indexOf(fim, pi);
    if (pi < 0 || pf < 0) {
      // Without the NFe element there is nothing to wrap: reported, nothing written.
      Gerador.wAlerta(QStringLiteral("XR04"), QStringLiteral("NFE"), QStringLiteral("NFE"),
                      QStringLiteral("Conteúdo inválido"));
    } else {
      Gerador.ArquivoFormatoXML.clear();
      Gerador.wGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"), QString(), false);
      Gerador.wGrupo(QStringLiteral("nfeProc versao=\"") + Versao +
                     QStringLiteral("\" xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
      // Only the NFe element is copied, end tag included: with pi 40 and pf 1000 the length is
      // 1000 + 6 - 40 = 966. Anything before it, such as the note's own XML declaration, must stay
      // out, as a declaration is not allowed inside nfeProc.
      Gerador.wTextoBruto(XmlNFe.mid(pi, pf + fim.size() - pi));
      Gerador.wTextoBruto(XmlProt);
      Gerador.wGrupo(QStringLiteral("/nfeProc"));
    }
  }
  // Read again at the end because the wrapping step can add an alert of its own.
  return Gerador.ListaDeAlertas.isEmpty();
}
