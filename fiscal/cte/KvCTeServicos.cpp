/*
 * Builds each CT-e request as text, posts it in a SOAP envelope and turns the answer into state on
 * the documents and events. The public operations write the message body and go through chama,
 * which finds the address, sends, and fills the shared Resposta by way of leResposta. Each call to
 * chama resets Resposta, so a caller copies what it needs before the next one. Config, the
 * certificate in SSL and the lists must be ready beforehand. An authorised answer is stored with
 * its CT-e only after the key, the protocol number and the signature's digest have been checked.
 */
#include "fiscal/cte/KvCTeServicos.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "fiscal/KvDFeException.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfeGerador.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "fiscal/mdfe/ValidacaoModal.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvCompacta.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvIniMemoria.h"

namespace cte {

using mdfe::ExtrairElementoXml;
using mdfe::LerArvoreXml;
using mdfe::ProtocoloDoAssinado;
using mdfe::XmlNo;

namespace {

const QString kWsdlCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/");

// The ampersand is replaced first: done last, it would escape again the ones that the other two
// replacements put in. Quotes are left alone, so the result suits element text but not an
// attribute value. Name and text go in by one arg call, so a value holding "%1" is not expanded.
QString tagCTe(const char* nome, const QString& v) {
  QString r = v;
  r.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
  return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), r);
}

// Leaves the root element open: each caller appends its content and the matching closing tag. It
// serves the requests and also the stored wrappers cteProc and procEventoCTe.
QString abreMensagemCTe(const char* raiz) {
  return QStringLiteral("<%1 xmlns=\"%2\" versao=\"%3\">")
      .arg(QLatin1String(raiz), QLatin1String(NamespaceCTe), QLatin1String(VersaoCTe));
}

// XML allows a declaration only at the very start of a document, so it has to go before the text
// is placed inside cteDadosMsg, cteProc or procEventoCTe.
QString semDeclaracaoCTe(const QString& xml) {
  QString r = xml.trimmed();
  if (r.startsWith(QStringLiteral("<?xml"))) r = r.mid(r.indexOf(QStringLiteral("?>")) + 2).trimmed();
  return r;
}

// A resource that cannot be opened gives empty text, which urlServico then reports as an address
// not found.
QString tabelaPadraoCTe() {
  QFile f(QStringLiteral(":/cte/CTeServicos.ini"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The SOAP method of each service (the operation the authorisers' WSDL names).
QString metodoCTe(const QString& servico) {
  // A name that matches none of these three gets the event operation, so a new service needs a
  // line of its own here.
  if (servico == QLatin1String("CTeStatusServicoV4")) return QStringLiteral("cteStatusServicoCT");
  if (servico == QLatin1String("CTeRecepcaoSincV4")) return QStringLiteral("cteRecepcao");
  if (servico == QLatin1String("CTeConsultaV4")) return QStringLiteral("cteConsultaCT");
  return QStringLiteral("cteRecepcaoEvento");
}

// Authorised, in time (100) or out of it (150).
bool cteAutorizado(int cStat) { return cStat == 100 || cStat == 150; }

}  // namespace

// enviaEvento rewrites chCTe before asking for the Id, so that the Id and the chCTe element carry
// the same key.
QString EventoCTe::Id() const {
  // The sequence takes three digits: "ID", the event's code, the key and 001,
  // filled in one pass (a key that holds "%3" stays as it is).
  return QStringLiteral("ID%1%2%3")
      .arg(QString::number(tpEvento), chCTe, QStringLiteral("%1").arg(nSeqEvento, 3, 10, QChar(u'0')));
}

QString TKvCTe::TextoAmbiente(int tpAmb) {
  return tpAmb == 1 ? QStringLiteral("Produção") : QStringLiteral("Homologação");
}

// Forms 7 and 8 win over the state; the other forms, 4 and 5 included, go by the state alone. " sp
// " gives "SP", while "RS", an empty text or an unknown state ends in SVRS.
QString TKvCTe::Autorizador(const QString& uf, int formaEmissao) {
  if (formaEmissao == 7) return QStringLiteral("SVCRS");
  if (formaEmissao == 8) return QStringLiteral("SVCSP");
  const QString u = uf.trimmed().toUpper();
  for (const char* proprio : {"SP", "MG", "MS", "MT", "PR"})
    if (u == QLatin1String(proprio)) return u;
  return QStringLiteral("SVRS");
}

QString TKvCTe::AutorizadorContingencia(const QString& uf) {
  // Form 1 is passed so that the state's normal authoriser comes back, whatever form is
  // configured. "RS" gives SVRS and so SVCSP; "SP" gives itself and so SVCRS.
  return Autorizador(uf, 1) == u"SVRS" ? QStringLiteral("SVCSP") : QStringLiteral("SVCRS");
}

QString TKvCTe::urlServico(const QString& servico, const QString& autorizador) const {
  // A table in Config replaces the program's own as a whole: a service missing from it is not
  // looked up in the other one.
  const QString texto = Config.TabelaServicos.isEmpty() ? tabelaPadraoCTe() : Config.TabelaServicos;
  TKvIniMemoria ini(texto.split(QRegularExpression(QStringLiteral("\r\n|\n"))));
  // Any environment but 1 reads the homologation section. SVRS in environment 2 reads the key
  // "CTeConsultaV4_4.00" of section "SVRS_H".
  const QString secao = autorizador + (Config.Ambiente == 1 ? u"_P" : u"_H");
  const QString url = ini.ReadString(secao, servico + QStringLiteral("_4.00"), QString()).trimmed();
  if (url.isEmpty())
    throw EKvDFeException(QStringLiteral("Endereço do serviço %1 do CT-e não encontrado (%2)").arg(servico, secao));
  return url;
}

void TKvCTe::guarda(const QString& nome, const QString& texto) const {
  if (!Config.Salvar || Config.PastaSalvar.trimmed().isEmpty()) return;
  QDir().mkpath(Config.PastaSalvar);
  // The copy is for whoever looks into a send afterwards: the send goes on
  // without it, and the log tells which copy is missing and why.
  if (const QString falha = FalhaAoGravarArquivo(QDir(Config.PastaSalvar).filePath(nome), texto.toUtf8());
      !falha.isEmpty())
    GravaLog(QStringLiteral("CTe"), QStringLiteral("Cópia da mensagem do CT-e não gravada: ") + falha);
}

// conteudo goes into the envelope exactly as given, so it must be Base64 or well-formed XML
// without a declaration. mensagem is the readable form kept in Resposta and in the saved copy; the
// two differ only in the reception, whose content is compressed. Returns the raiz element of the
// answer and raises when there is none.
QString TKvCTe::chama(const QString& servico, const QString& conteudo, const QString& mensagem, const QString& raiz,
                      const QString& autorizador) {
  const QString ns = kWsdlCTe + servico;
  const QString envelope =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
          "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
          "<cteDadosMsg xmlns=\"%1\">%2</cteDadosMsg></soap12:Body></soap12:Envelope>")
          .arg(ns, conteudo);
  // Cleared before anything can fail, so that after an exception no values of an earlier answer
  // are taken for this one's.
  Resposta = RespostaCTe();
  Resposta.Mensagem = mensagem;
  // One stamp names both copies, so a request and its answer sort together, as in
  // 20261217103000123-CTeConsultaV4-env.xml and the same name with -ret.xml.
  const QString carimbo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
  guarda(carimbo + u'-' + servico + QStringLiteral("-env.xml"), mensagem);
  // The request is already saved when a missing address raises here. Without an authoriser given,
  // the configured form of emission decides, as for the status, the query and the cancellation.
  const QString url =
      urlServico(servico, autorizador.isEmpty() ? Autorizador(Config.UF, Config.FormaEmissao) : autorizador);
  // The SOAP action is the service's namespace followed by its method, ending for the query in
  // CTeConsultaV4/cteConsultaCT.
  const QByteArray volta = SSL.Enviar(envelope.toUtf8(), url, ns + u'/' + metodoCTe(servico),
                                      QStringLiteral("application/soap+xml; charset=utf-8"));
  const QString texto = QString::fromUtf8(volta);
  // Kept and saved before the result is looked for, so an answer that cannot be used is still
  // there to be read after the exception.
  Resposta.XmlCompleto = texto;
  guarda(carimbo + u'-' + servico + QStringLiteral("-ret.xml"), texto);
  const QString ret = ExtrairElementoXml(texto, raiz);
  // A SOAP 1.2 fault has no result element but gives its reason in a Text element, which is added
  // to the message when found.
  if (ret.isEmpty()) {
    const XmlNo arvore = LerArvoreXml(texto);
    const XmlNo* motivo = arvore.acha(u"Text");
    throw EKvDFeException(QStringLiteral("Resposta sem %1 do serviço %2%3")
                              .arg(raiz, servico, motivo ? QStringLiteral(": ") + motivo->valor : QString()));
  }
  leResposta(ret);
  if (Config.Visualizar && OnVisualizar)
    OnVisualizar({QStringLiteral("Serviço: ") + servico, QStringLiteral("Status Código: ") + QString::number(Resposta.cStat),
                  QStringLiteral("Motivo: ") + Resposta.xMotivo});
  return ret;
}

void TKvCTe::leResposta(const QString& xmlRet) {
  const XmlNo r = LerArvoreXml(xmlRet);
  Resposta.Xml = xmlRet;
  // The status service and the query have cStat directly under the root, an event's answer has it
  // inside infEvento. With neither, the root is read all the same, so base is never null.
  const XmlNo* base = r.filho(u"cStat") ? &r : r.filho(u"infEvento");
  if (!base) base = &r;
  Resposta.tpAmb = base->inteiro(u"tpAmb");
  Resposta.verAplic = base->texto(u"verAplic");
  Resposta.cStat = base->inteiro(u"cStat");
  Resposta.xMotivo = base->texto(u"xMotivo");
  // Events name the body in cOrgao and the moment in dhRegEvento, where other answers use cUF and
  // dhRecbto. A date that is absent or unreadable gives an invalid QDateTime and raises nothing.
  Resposta.cUF = base->texto(u"cUF").isEmpty() ? base->inteiro(u"cOrgao") : base->inteiro(u"cUF");
  Resposta.dhRecbto = QDateTime::fromString(
      base->texto(u"dhRecbto").isEmpty() ? base->texto(u"dhRegEvento") : base->texto(u"dhRecbto"), Qt::ISODate);
  Resposta.tMed = base->inteiro(u"tMed");
  Resposta.dhRetorno = QDateTime::fromString(base->texto(u"dhRetorno"), Qt::ISODate);
  Resposta.xObs = base->texto(u"xObs");
  Resposta.nProt = base->texto(u"nProt");
  // The authorisation's protocol number replaces the one read above, but cStat stays the answer's
  // own: a query can report 101 in cStat next to the number of the authorisation.
  if (const XmlNo* p = r.acha(u"infProt")) {
    Resposta.nProt = p->texto(u"nProt");
    if (Resposta.dhRecbto.isNull()) Resposta.dhRecbto = QDateTime::fromString(p->texto(u"dhRecbto"), Qt::ISODate);
  }
}

void TKvCTe::GerarEAssinar() {
  // Covers the whole list although Enviar sends only the first CT-e. The first failure stops it:
  // the documents before it stay signed, those after it are untouched. Validation comes last
  // because it checks the XML with its signature in place.
  for (Conhecimento& c : Conhecimentos) {
    QStringList alertas;
    if (!GerarXmlCTe(c, &alertas))
      throw EKvDFeException(QStringLiteral("Falha na geração do CT-e:\n") + alertas.join(u'\n'));
    AssinarCTe(SSL, c);
    QString erros;
    if (!ValidarCTe(SSL, c.xml, Config.PastaSchemas, erros))
      throw EKvDFeException(QStringLiteral("Falha na validação dos dados do CT-e:\n") + erros);
  }
}

bool TKvCTe::StatusServico() {
  estado(EstadoCTe::StatusServico);
  const int cUF = UFtoCUF(Config.UF);
  // A state for which UFtoCUF gives no positive code is asked about as 43.
  const QString msg = abreMensagemCTe("consStatServCTe") + tagCTe("tpAmb", QString::number(Config.Ambiente)) +
                      tagCTe("cUF", QString::number(cUF > 0 ? cUF : 43)) + tagCTe("xServ", QStringLiteral("STATUS")) +
                      QStringLiteral("</consStatServCTe>");
  // Whatever the failure, the state returns to Ocioso before the exception goes on, so a listener
  // of OnStatusChange is not left showing a service in progress. The other operations do the same.
  try {
    chama(QStringLiteral("CTeStatusServicoV4"), msg, msg, QStringLiteral("retConsStatServCTe"));
  } catch (...) {
    estado(EstadoCTe::Ocioso);
    throw;
  }
  estado(EstadoCTe::Ocioso);
  return Resposta.cStat == 107;
}

bool TKvCTe::Enviar() {
  if (Conhecimentos.empty()) throw EKvDFeException(QStringLiteral("Nenhum CT-e adicionado para envio"));
  // c refers into the list while OnStatusChange and OnVisualizar may run, so their handlers must
  // not add or remove documents.
  Conhecimento& c = Conhecimentos.front();
  // A signed CT-e is sent as it stands: generating it again would replace the signed text.
  if (!XmlEstaAssinado(c.xml)) GerarEAssinar();
  estado(EstadoCTe::Enviando);
  // The same text is compressed for the send and later placed in cteProc, so what is stored is
  // what was sent.
  const QString doc = semDeclaracaoCTe(c.xml);
  const QString conteudo = QString::fromLatin1(kv::paraBase64(kv::compactaGzip(doc.toUtf8())));
  QString ret;
  try {
    // The document's own form chooses the authoriser: a CT-e with tpEmis 8 goes to SVCSP even when
    // Config is back at form 1.
    ret = chama(QStringLiteral("CTeRecepcaoSincV4"), conteudo, doc, QStringLiteral("retCTe"),
                Autorizador(Config.UF, c.tpEmis));
  } catch (...) {
    estado(EstadoCTe::Ocioso);
    throw;
  }
  estado(EstadoCTe::Ocioso);
  const XmlNo r = LerArvoreXml(ret);
  // An answer naming another CT-e's key tells nothing of this one.
  if (const QString outra = mdfe::ChaveDeOutroDocumento(r, u"chCTe", c.chave); !outra.isEmpty())
    throw EKvDFeException(mdfe::RecusaRespostaDeOutraChave(outra, c.chave, QStringLiteral("deste CT-e")));
  const XmlNo* ip = r.acha(u"infProt");
  // Without infProt the CT-e was refused before getting a protocol: Resposta holds the reason and
  // c keeps the protocol it had.
  if (!ip) return false;
  // Read whole first: a refused answer leaves the CT-e's protocol as it was.
  const Protocolo lido = ProtocoloCTeDoInfProt(*ip);
  // Authorised (its status read as the number it is, "0100" too), the CT-e is
  // cancelled and corrected by its protocol's number.
  if (const QString falha = FalhaDoProtocoloAutorizado(lido.nProt); cteAutorizado(lido.cStat) && !falha.isEmpty())
    throw EKvDFeException(QStringLiteral("A resposta da autorização não pôde ser lida (") + falha +
                          QStringLiteral("): consulte a situação do CT-e antes de enviá-lo de novo !!!"));
  // Authorised, the protocol is stored with the signed CT-e sent: only its own.
  if (const QString recusa = mdfe::RecusaProtocoloDeOutraAssinatura(c.xml, lido.digVal, QStringLiteral("deste CT-e"));
      cteAutorizado(lido.cStat) && !recusa.isEmpty())
    throw EKvDFeException(recusa);
  c.protocolo = lido;
  const Protocolo& p = c.protocolo;
  // leResposta took the status from the answer's root; the caller is to see the one given to the
  // document itself.
  Resposta.cStat = p.cStat;
  Resposta.xMotivo = p.xMotivo;
  Resposta.nProt = p.nProt;
  // A protocol that does not authorise is kept in c, but no cteProc is made from it.
  if (!cteAutorizado(p.cStat)) return false;
  // Signed XML and protocol are joined as text, not rebuilt from the tree, since a change in the
  // signed content would break its digest.
  c.xmlProcessado = abreMensagemCTe("cteProc") + doc + ExtrairElementoXml(ret, QStringLiteral("protCTe")) +
                    QStringLiteral("</cteProc>");
  return true;
}

bool TKvCTe::Consultar(const QString& chave) {
  // The same cleaned key is sent, compared with the answer and matched against the list.
  const QString ch = mdfe::ChaveOuCnpjDFe(chave);
  estado(EstadoCTe::Consultando);
  const QString msg = abreMensagemCTe("consSitCTe") + tagCTe("tpAmb", QString::number(Config.Ambiente)) +
                      tagCTe("xServ", QStringLiteral("CONSULTAR")) + tagCTe("chCTe", ch) +
                      QStringLiteral("</consSitCTe>");
  QString ret;
  try {
    ret = chama(QStringLiteral("CTeConsultaV4"), msg, msg, QStringLiteral("retConsSitCTe"));
  } catch (...) {
    estado(EstadoCTe::Ocioso);
    throw;
  }
  estado(EstadoCTe::Ocioso);
  // The state of another key (its protocol or events) is not this CT-e's.
  if (const QString outra = mdfe::ChaveDeOutroDocumento(LerArvoreXml(ret), u"chCTe", ch); !outra.isEmpty())
    throw EKvDFeException(mdfe::RecusaRespostaDeOutraChave(outra, ch, QStringLiteral("deste CT-e")));
  const int s = Resposta.cStat;
  // True means that the authoriser has the CT-e, not that it may be used: cancelled ones (101,
  // 151, 155) count as well.
  const bool conhecido = s == 100 || s == 101 || s == 110 || s == 150 || s == 151 || s == 155;
  // Found authorised, the CT-e is stored so with the protocol it names; found
  // cancelled, the authorisation the answer still carries is paired with the
  // CT-e loaded all the same, and must name its protocol as well.
  const XmlNo arvore = LerArvoreXml(ret);
  const XmlNo* autorizacao = arvore.acha(u"infProt");
  const bool trazAutorizacao = autorizacao && cteAutorizado(autorizacao->inteiro(u"cStat"));
  // For a cancelled CT-e, s is 101 while infProt may still say 100; the number checked is then the
  // one in infProt. Raising here, before the loop, leaves every loaded document unchanged.
  if (const QString falha = FalhaDoProtocoloAutorizado(trazAutorizacao ? autorizacao->texto(u"nProt") : Resposta.nProt);
      (cteAutorizado(s) || trazAutorizacao) && !falha.isEmpty())
    throw EKvDFeException(QStringLiteral("A resposta da consulta não pôde ser lida (") + falha +
                          QStringLiteral("): nada foi gravado !!!"));
  // The authorised CT-e loaded gets its protocol (a CT-e sent whose answer was lost).
  for (Conhecimento& c : Conhecimentos) {
    // Documents with another key, or with no XML yet to pair the protocol with, are passed over.
    if (c.chave != ch || c.xml.isEmpty()) continue;
    const QString prot = ExtrairElementoXml(ret, QStringLiteral("protCTe"));
    const XmlNo r = LerArvoreXml(ret);
    const XmlNo* ip = r.acha(u"infProt");
    // Paired only when the protocol is this signed CT-e's (its digest).
    if (!prot.isEmpty() && ip && cteAutorizado(ip->inteiro(u"cStat")) &&
        ProtocoloDoAssinado(c.xml, ip->texto(u"digVal"))) {
      c.protocolo = ProtocoloCTeDoInfProt(*ip);
      // Only the CTe element is taken from c.xml, so anything around it does not end up inside the
      // new cteProc.
      c.xmlProcessado = abreMensagemCTe("cteProc") + semDeclaracaoCTe(ExtrairElementoXml(c.xml, QStringLiteral("CTe"))) +
                        prot + QStringLiteral("</cteProc>");
    }
  }
  return conhecido;
}

bool TKvCTe::EnviarEvento() {
  if (Eventos.empty()) throw EKvDFeException(QStringLiteral("Nenhum evento adicionado"));
  if (Eventos.size() > 1) throw EKvDFeException(QStringLiteral("Apenas um evento pode ser enviado por vez"));
  EventoCTe& ev = Eventos.front();
  // The EPEC is refused here because its details come from the CT-e; EnviarEPEC builds them and
  // calls enviaEvento itself.
  if (ev.tpEvento != EventoCancelamentoCTe)
    throw EKvDFeException(QStringLiteral("Evento %1 do CT-e não disponível").arg(ev.tpEvento));
  // Runs of spaces are collapsed before counting, and the cleaned text is the one sent: "  erro
  // de  digitação " counts 17 characters and passes.
  const QString just = ev.xJust.simplified();
  if (just.size() < 15 || just.size() > 255)
    throw EKvDFeException(QStringLiteral("A justificativa do cancelamento deve ter de 15 a 255 caracteres."));
  // The number taken over stays in the event. If the first CT-e has none either, the element goes
  // empty to the schema check.
  if (ev.nProt.trimmed().isEmpty() && !Conhecimentos.empty()) ev.nProt = Conhecimentos.front().protocolo.nProt;
  const QString det = QStringLiteral("<evCancCTe>") + tagCTe("descEvento", QStringLiteral("Cancelamento")) +
                      tagCTe("nProt", ev.nProt.trimmed()) + tagCTe("xJust", just) + QStringLiteral("</evCancCTe>");
  return enviaEvento(ev, det, QStringLiteral("evCancCTe_v4.00.xsd"), QString());
}

bool TKvCTe::EnviarEPEC(const QDateTime& Momento) {
  if (Conhecimentos.empty()) throw EKvDFeException(QStringLiteral("Nenhum CT-e adicionado para o EPEC"));
  Conhecimento& c = Conhecimentos.front();
  if (c.tpEmis != 4)
    throw EKvDFeException(QStringLiteral("O EPEC é do CT-e emitido na forma de emissão 4 (EPEC); este é da forma %1.")
                              .arg(c.tpEmis));
  if (!XmlEstaAssinado(c.xml)) GerarEAssinar();
  const QString just = c.xJust.simplified();
  if (just.size() < 15 || just.size() > 255)
    throw EKvDFeException(QStringLiteral("O motivo da contingência deve ter de 15 a 255 caracteres."));
  // Points at the party inside c that pays for the transport. Whichever it is, it is written in
  // the toma4 group with its number, 0 to 4; any other number has no party and raises.
  const Participante* tomador = c.toma == 0   ? &c.rem
                                : c.toma == 1 ? &c.exped
                                : c.toma == 2 ? &c.receb
                                : c.toma == 3 ? &c.dest
                                : c.toma == 4 ? &c.tomador
                                              : nullptr;
  if (!tomador) throw EKvDFeException(QStringLiteral("O EPEC precisa do tomador do serviço do CT-e."));
  const QString doc = mdfe::ChaveOuCnpjDFe(tomador->CNPJCPF);
  // " isento " becomes ISENTO, a punctuated number keeps its digits only, and an empty result
  // leaves the IE element out.
  const QString ie = tomador->IE.trimmed().toUpper() == u"ISENTO" ? QStringLiteral("ISENTO")
                                                                  : kvfiscal::SomenteDigitos(tomador->IE);
  // The program's CT-e carry the ICMS of the Simples Nacional, with no value of
  // their own.
  const QString det =
      QStringLiteral("<evEPECCTe>") + tagCTe("descEvento", QStringLiteral("EPEC")) + tagCTe("xJust", just) +
      tagCTe("vICMS", KvFormatarDecimal(0, 2)) + tagCTe("vTPrest", KvFormatarDecimal(c.vTPrest, 2)) +
      tagCTe("vCarga", KvFormatarDecimal(c.vCarga, 2)) + QStringLiteral("<toma4>") +
      tagCTe("toma", QString::number(c.toma)) + tagCTe("UF", tomador->ender.UF) +
      (doc.size() == 11 ? tagCTe("CPF", doc) : tagCTe("CNPJ", doc)) + (ie.isEmpty() ? QString() : tagCTe("IE", ie)) +
      QStringLiteral("</toma4>") + tagCTe("modal", QStringLiteral("%1").arg(c.modal, 2, 10, QChar(u'0'))) +
      tagCTe("UFIni", c.UFIni) + tagCTe("UFFim", c.UFFim) + tagCTe("tpCTe", QString::number(c.tpCTe)) +
      tagCTe("dhEmi", DataHoraCTe(c.dhEmi)) + QStringLiteral("</evEPECCTe>");
  EventoCTe ev;
  ev.dhEvento = Momento;
  ev.tpEvento = EventoEPECCTe;
  ev.chCTe = c.chave;
  ev.CNPJ = c.emit.CNPJ;
  ev.xJust = just;
  // Replaces whatever events were in the list. The stored copy is the one passed on, so the
  // results that enviaEvento writes can be read from Eventos afterwards.
  Eventos = {ev};
  return enviaEvento(Eventos.front(), det, QStringLiteral("evEPECCTe_v4.00.xsd"), AutorizadorContingencia(Config.UF));
}

// The part both events share: wraps det in eventoCTe, signs, validates, sends and records the
// outcome in ev. det must be one element without a namespace or attributes, and xsdDet the schema
// of that element.
bool TKvCTe::enviaEvento(EventoCTe& ev, const QString& det, const QString& xsdDet, const QString& autorizador) {
  ev.chCTe = mdfe::ChaveOuCnpjDFe(ev.chCTe);
  QDateTime dh = ev.dhEvento;
  if (!dh.isValid()) dh = QDateTime::currentDateTime().toTimeZone(kvfiscal::FusoDoEstado(Config.UF));
  // Written back, so the event shows the moment really sent, and sending it again repeats that
  // moment.
  ev.dhEvento = dh;
  const QString cnpj = mdfe::ChaveOuCnpjDFe(ev.CNPJ);
  // The key must already be clean here, as it feeds the Id, and its first two digits are the
  // state's code: a key starting with 43 gives cOrgao 43.
  const QString xml = abreMensagemCTe("eventoCTe") + QStringLiteral("<infEvento Id=\"%1\">").arg(ev.Id()) +
                      tagCTe("cOrgao", ev.chCTe.left(2)) + tagCTe("tpAmb", QString::number(Config.Ambiente)) +
                      (cnpj.size() == 11 ? tagCTe("CPF", cnpj) : tagCTe("CNPJ", cnpj)) + tagCTe("chCTe", ev.chCTe) +
                      tagCTe("dhEvento", DataHoraCTe(dh)) + tagCTe("tpEvento", QString::number(ev.tpEvento)) +
                      tagCTe("nSeqEvento", QString::number(ev.nSeqEvento)) +
                      QStringLiteral("<detEvento versaoEvento=\"%1\">").arg(QLatin1String(VersaoCTe)) + det +
                      QStringLiteral("</detEvento></infEvento></eventoCTe>");
  ev.xmlEvento = QString::fromUtf8(SSL.Assinar(xml.toUtf8(), QStringLiteral("eventoCTe"), QStringLiteral("infEvento")));
  // The main schema leaves detEvento open: its group is checked against its own.
  QString e1, e2;
  const QDir pasta(Config.PastaSchemas);
  QString detNs = det;
  // Inside the message det inherits its namespace from eventoCTe; alone it would have none and
  // fail its schema. The declaration goes before the first ">", in a copy used only for this
  // check.
  detNs.insert(det.indexOf(u'>'), QStringLiteral(" xmlns=\"%1\"").arg(QLatin1String(NamespaceCTe)));
  // The second schema is tried only when the first passes, so the message carries the findings of
  // one of them.
  if (!SSL.Validar(ev.xmlEvento.toUtf8(), pasta.filePath(QStringLiteral("eventoCTe_v4.00.xsd")), e1) ||
      !SSL.Validar(detNs.toUtf8(), pasta.filePath(xsdDet), e2))
    throw EKvDFeException(QStringLiteral("Falha na validação dos dados do evento:\n") +
                          QString(e1 + u'\n' + e2).trimmed());
  estado(EstadoCTe::Evento);
  QString ret;
  try {
    ret = chama(QStringLiteral("CTeRecepcaoEventoV4"), semDeclaracaoCTe(ev.xmlEvento), semDeclaracaoCTe(ev.xmlEvento),
                QStringLiteral("retEventoCTe"), autorizador);
  } catch (...) {
    estado(EstadoCTe::Ocioso);
    throw;
  }
  estado(EstadoCTe::Ocioso);
  // The answer is taken only for the event sent: its key, kind and sequence.
  const XmlNo r = LerArvoreXml(ret);
  if (const QString outra = mdfe::ChaveDeOutroDocumento(r, u"chCTe", ev.chCTe); !outra.isEmpty())
    throw EKvDFeException(mdfe::RecusaRespostaDeOutraChave(outra, ev.chCTe, QStringLiteral("deste CT-e")));
  if (const XmlNo* inf = r.filho(u"infEvento")) {
    const QString tipo = inf->texto(u"tpEvento"), seq = inf->texto(u"nSeqEvento");
    // An answer may leave out kind or sequence, which is accepted. Values are compared as numbers,
    // so "001" matches 1.
    if (!tipo.isEmpty() && tipo.toInt() != ev.tpEvento)
      throw EKvDFeException(
          mdfe::RecusaRespostaDeOutroEvento(QStringLiteral("tpEvento"), tipo, QString::number(ev.tpEvento)));
    if (!seq.isEmpty() && seq.toInt() != ev.nSeqEvento)
      throw EKvDFeException(
          mdfe::RecusaRespostaDeOutroEvento(QStringLiteral("nSeqEvento"), seq, QString::number(ev.nSeqEvento)));
  }
  // Registered (with an alert on the CT-e's state, linked or not), the event is
  // proved and printed by its own protocol's number.
  const bool registrado = Resposta.cStat >= 134 && Resposta.cStat <= 136;
  if (const QString falha = FalhaDoProtocoloDoEvento(Resposta.nProt); registrado && !falha.isEmpty())
    throw EKvDFeException(QStringLiteral("A resposta da Sefaz ao evento não pôde ser lida (") + falha +
                          QStringLiteral("): nada foi registrado por ela; consulte a situação do CT-e antes de "
                                         "enviar o evento de novo !!!"));
  // Reached only after the checks above, so an answer that raises leaves the event's earlier
  // result as it was. A plain refusal is recorded too, but without xmlProcessado.
  ev.xmlRetorno = ret;
  ev.cStat = Resposta.cStat;
  ev.xMotivo = Resposta.xMotivo;
  ev.nProtEvento = Resposta.nProt;
  if (const XmlNo* inf = r.filho(u"infEvento")) ev.xEvento = inf->texto(u"xEvento");
  if (registrado)
    ev.xmlProcessado = abreMensagemCTe("procEventoCTe") + semDeclaracaoCTe(ev.xmlEvento) + ret +
                       QStringLiteral("</procEventoCTe>");
  return registrado;
}

}  // namespace cte
