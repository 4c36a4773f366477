/*
 * Talks to the MDF-e web services over SOAP: service status, batch send, manifest query, cancel
 * and closing events, and the list of manifests not yet closed. Each operation builds its request
 * as text and hands it to chama, which wraps it in an envelope, posts it through SSL, cuts the
 * result element out of the answer and has leResposta copy the result into Resposta. Resposta is
 * shared and starts afresh with each call, so its values describe the latest call only. The
 * operations then check that the answer belongs to what was sent before they store it in the
 * manifest or the event. Refusals by the authority come back as false or as a status in Resposta,
 * while unreadable or foreign answers raise EKvDFeException.
 */
#include "fiscal/mdfe/KvMDFeServicos.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "fiscal/KvDFeException.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "fiscal/mdfe/ValidacaoModal.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvIniMemoria.h"

// The resources of a static library are registered by hand before the first read
// (the program has no other reference that would keep them).
static void registraServicosMDFe() { Q_INIT_RESOURCE(mdfe); }

namespace mdfe {

namespace {

// Prefix of both the message namespace and the SOAP action: chama appends the service for the
// first, then a slash and the method for the second.
const QString kWsdl = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/");

// The ampersand must be replaced first: done last, it would turn an already written "&lt;" into
// "&amp;lt;". For example, "A&B<C" becomes "A&amp;B&lt;C". Quotes stay as they are, so the result
// fits element text but not an attribute value.
QString escapaMDFe(const QString& s) {
  QString r = s;
  r.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
  return r;
}

// Both values go into a single arg call, so a "%1" inside the text is not taken for a placeholder.
// An empty value still writes the element, with nothing inside.
QString tagMDFe(const char* nome, const QString& v) {
  return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), escapaMDFe(v));
}

// Writes the opening tag alone; each caller must append the matching closing tag itself. The
// namespace declared here is inherited by the elements placed inside.
QString abreMensagem(const char* raiz) {
  return QStringLiteral("<%1 xmlns=\"%2\" versao=\"%3\">")
      .arg(QLatin1String(raiz), QLatin1String(NamespaceMDFe), QLatin1String(VersaoMDFe));
}

// An XML declaration is legal only at the very start of a document, so it has to go before a
// manifest or event is embedded in a larger message.
QString semDeclaracao(const QString& xml) {
  QString r = xml.trimmed();
  if (r.startsWith(QStringLiteral("<?xml"))) r = r.mid(r.indexOf(QStringLiteral("?>")) + 2).trimmed();
  return r;
}

// The event's own group with the namespace declared, to validate it alone.
QString comNamespace(const QString& elemento) {
  // Text that already declares a namespace anywhere is returned untouched, which avoids a
  // duplicate attribute.
  if (elemento.isEmpty() || elemento.contains(QStringLiteral("xmlns="))) return elemento;
  // The search starts at 1 to pass the opening "<" and stops where the element's name ends. For
  // "<evCancMDFe><descEvento>" it gives 11, the position of the first ">", and the declaration is
  // inserted there.
  const qsizetype fim = elemento.indexOf(QRegularExpression(QStringLiteral("[\\s>/]")), 1);
  return elemento.left(fim) + QStringLiteral(" xmlns=\"%1\"").arg(QLatin1String(NamespaceMDFe)) + elemento.mid(fim);
}

}  // namespace

// Registration has to precede the open, or the resource path may not exist yet. If the file can't
// be opened the table comes back empty, and urlServico then reports the address as not found.
QString TabelaServicosPadraoMDFe() {
  registraServicosMDFe();
  QFile f(QStringLiteral(":/mdfe/MDFeServicos.ini"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The width of two is a minimum: sequence 1 gives "01", 12 gives "12" and 100 keeps its three
// digits. EnviarEvento normalises the key before it calls this, so that the Id and the chMDFe
// element agree.
QString EventoMDFe::Id() const {
  // "ID", the event's code, the key and the sequence in two digits, filled in one
  // pass (a key that holds "%3" stays as it is).
  return QStringLiteral("ID%1%2%3")
      .arg(QString::number(static_cast<int>(tpEvento)), chMDFe,
           QStringLiteral("%1").arg(nSeqEvento, 2, 10, QChar(u'0')));
}

// Only 1 means production; any other value reads as homologation, the same split urlServico makes
// between its two sections.
QString TKvMDFe::TextoAmbiente(int tpAmb) {
  return tpAmb == 1 ? QStringLiteral("Produção") : QStringLiteral("Homologação");
}

// The table is parsed again on each call, so a change in Config counts from the next request. With
// Ambiente 1 and the service MDFeRecepcao, the address is read from the key "MDFeRecepcao_3.00" in
// section MDFe_P. A blank address raises instead of letting a request go nowhere.
QString TKvMDFe::urlServico(const QString& servico) const {
  const QString texto = Config.TabelaServicos.isEmpty() ? TabelaServicosPadraoMDFe() : Config.TabelaServicos;
  TKvIniMemoria ini(texto.split(QRegularExpression(QStringLiteral("\r\n|\n"))));
  const QString secao = Config.Ambiente == 1 ? QStringLiteral("MDFe_P") : QStringLiteral("MDFe_H");
  const QString url = ini.ReadString(secao, servico + QStringLiteral("_3.00"), QString()).trimmed();
  if (url.isEmpty())
    throw EKvDFeException(QStringLiteral("Endereço do serviço %1 do MDF-e não encontrado (%2)").arg(servico, secao));
  return url;
}

void TKvMDFe::guarda(const QString& nome, const QString& texto) const {
  // Copies are optional: with saving off or a blank folder, nothing is written and no folder is
  // created.
  if (!Config.Salvar || Config.PastaSalvar.trimmed().isEmpty()) return;
  QDir().mkpath(Config.PastaSalvar);
  // The copy is for whoever looks into a send afterwards: the send goes on
  // without it, and the log tells which copy is missing and why.
  if (const QString falha = FalhaAoGravarArquivo(QDir(Config.PastaSalvar).filePath(nome), texto.toUtf8());
      !falha.isEmpty())
    GravaLog(QStringLiteral("MDFe"), QStringLiteral("Cópia da mensagem do MDF-e não gravada: ") + falha);
}

// Returns the element named by raiz, without the SOAP envelope, and leaves the same result parsed
// in Resposta. It raises when the answer holds no such element.
QString TKvMDFe::chama(const QString& servico, const QString& metodo, const QString& mensagem, const QString& raiz) {
  const QString ns = kWsdl + servico;
  const int cUF = UFtoCUF(Config.UF);
  // The message goes in with the last arg call, together with the version. Had it been inserted
  // earlier, a "%3" or "%4" within its text would be replaced by the later calls. When the state
  // gives no positive code, 43 is written in the header.
  const QString envelope =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
          "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Header><mdfeCabecMsg xmlns=\"%1\">"
          "<cUF>%2</cUF><versaoDados>%3</versaoDados></mdfeCabecMsg></soap12:Header><soap12:Body>"
          "<mdfeDadosMsg xmlns=\"%1\">%4</mdfeDadosMsg></soap12:Body></soap12:Envelope>")
          .arg(ns)
          .arg(cUF > 0 ? cUF : 43)
          .arg(QLatin1String(VersaoMDFe), mensagem);
  // Reset before the send, so a failure can't leave the previous call's status or protocol looking
  // like this one's. It also drops the receipt number, which Enviar therefore puts back after each
  // query.
  Resposta = RespostaMDFe();
  Resposta.Mensagem = mensagem;
  // One stamp, down to the millisecond, names both copies, so a request and its answer can be
  // paired in the folder.
  const QString carimbo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
  guarda(carimbo + u'-' + servico + QStringLiteral("-env.xml"), mensagem);
  const QByteArray volta = SSL.Enviar(envelope.toUtf8(), urlServico(servico), ns + u'/' + metodo,
                                      QStringLiteral("application/soap+xml; charset=utf-8"));
  const QString texto = QString::fromUtf8(volta);
  Resposta.XmlCompleto = texto;
  // Saved before the answer is examined, so that one which fails the checks below is still kept
  // for diagnosis.
  guarda(carimbo + u'-' + servico + QStringLiteral("-ret.xml"), texto);
  const QString ret = ExtrairElementoXml(texto, raiz);
  if (ret.isEmpty()) {
    // A SOAP 1.2 fault gives its reason in a Text element; when there is one, it is added to the
    // error.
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

void TKvMDFe::leResposta(const QString& xmlRet) {
  const XmlNo r = LerArvoreXml(xmlRet);
  Resposta.Xml = xmlRet;
  // A result's own values come first; an event answer has them in infEvento.
  const XmlNo* base = r.filho(u"cStat") ? &r : r.filho(u"infEvento");
  // With neither a status of its own nor an infEvento, the root is read anyway, so the pointer is
  // never null below.
  if (!base) base = &r;
  Resposta.tpAmb = base->inteiro(u"tpAmb");
  Resposta.verAplic = base->texto(u"verAplic");
  Resposta.cStat = base->inteiro(u"cStat");
  Resposta.xMotivo = base->texto(u"xMotivo");
  // Falls back to cOrgao when cUF is absent, just as the receipt time below falls back to
  // dhRegEvento. A missing date leaves an invalid QDateTime.
  Resposta.cUF = base->texto(u"cUF").isEmpty() ? base->inteiro(u"cOrgao") : base->inteiro(u"cUF");
  Resposta.dhRecbto = QDateTime::fromString(
      base->texto(u"dhRecbto").isEmpty() ? base->texto(u"dhRegEvento") : base->texto(u"dhRecbto"), Qt::ISODate);
  Resposta.tMed = base->inteiro(u"tMed");
  Resposta.dhRetorno = QDateTime::fromString(base->texto(u"dhRetorno"), Qt::ISODate);
  Resposta.nProt = base->texto(u"nProt");
  // A protocol group found in the answer overrides the number read above, so Resposta.nProt is
  // then the authorisation's number.
  if (const XmlNo* p = r.acha(u"infProt")) Resposta.nProt = p->texto(u"nProt");
  if (const XmlNo* rec = r.filho(u"infRec")) Resposta.nRec = rec->texto(u"nRec");
}

// The order matters: generation forms the key and writes an unsigned element, signing works on
// that text, and validation checks the signed result. It covers the whole list, and generation
// replaces an earlier signed XML. The first failure raises, leaving the manifests after it
// unprocessed.
void TKvMDFe::GerarEAssinar() {
  for (Manifesto& m : Manifestos) {
    QStringList alertas;
    if (!GerarXmlMDFe(m, &alertas))
      throw EKvDFeException(QStringLiteral("Falha na geração do MDF-e:\n") + alertas.join(u'\n'));
    AssinarMDFe(SSL, m);
    QString erros;
    if (!ValidarMDFe(SSL, m.xml, Config.PastaSchemas, erros))
      throw EKvDFeException(QStringLiteral("Falha na validação dos dados do MDF-e:\n") + erros);
  }
}

// A false result means the service answered with another status; the reason is then in
// Resposta.xMotivo. Failures of the call itself raise.
bool TKvMDFe::StatusServico() {
  estado(EstadoMDFe::StatusServico);
  const QString msg = abreMensagem("consStatServMDFe") + tagMDFe("tpAmb", QString::number(Config.Ambiente)) +
                      tagMDFe("xServ", QStringLiteral("STATUS")) + QStringLiteral("</consStatServMDFe>");
  chama(QStringLiteral("MDFeStatusServico"), QStringLiteral("mdfeStatusServicoMDF"), msg,
        QStringLiteral("retConsStatServMDFe"));
  estado(EstadoMDFe::Ocioso);
  return Resposta.cStat == 107;
}

// Sends the first manifest of the list as a batch, then polls by receipt until there is a result.
// True means authorised, with protocolo and xmlProcessado filled. False means the batch or the
// manifest was not accepted, with the reason in Resposta.
bool TKvMDFe::Enviar(qint64 lote) {
  if (Manifestos.empty()) throw EKvDFeException(QStringLiteral("Nenhum MDF-e adicionado ao lote"));
  Manifesto& m = Manifestos.front();
  // A manifest already signed is sent exactly as it stands, so its key and signature don't change
  // on a new attempt.
  if (!XmlEstaAssinado(m.xml)) GerarEAssinar();
  estado(EstadoMDFe::Enviando);
  const QString msg = abreMensagem("enviMDFe") + tagMDFe("idLote", QString::number(lote)) + semDeclaracao(m.xml) +
                      QStringLiteral("</enviMDFe>");
  chama(QStringLiteral("MDFeRecepcao"), QStringLiteral("mdfeRecepcaoLote"), msg, QStringLiteral("retEnviMDFe"));
  // Any other status means there is no receipt to follow, so polling would be pointless.
  if (Resposta.cStat != 103) {
    estado(EstadoMDFe::Ocioso);
    return false;
  }
  const QString nRec = Resposta.nRec.trimmed();
  // Received, the batch's result is fetched by the receipt alone: without one
  // the query would ask for nothing while the manifest may be authorised.
  if (const QString falha = FalhaDoReciboDoLote(nRec); !falha.isEmpty()) {
    estado(EstadoMDFe::Ocioso);
    throw EKvDFeException(QStringLiteral("A resposta do envio do lote não pôde ser lida (") + falha +
                          QStringLiteral("): consulte a situação do manifesto antes de enviá-lo de novo !!!"));
  }
  estado(EstadoMDFe::Recebendo);
  // Built once, because each query for the same receipt sends the same text.
  const QString cons = abreMensagem("consReciMDFe") + tagMDFe("tpAmb", QString::number(Config.Ambiente)) +
                       tagMDFe("nRec", nRec) + QStringLiteral("</consReciMDFe>");
  // At least one query is made, even with Tentativas at zero or below.
  for (int tentativa = 0; tentativa < std::max(1, Config.Tentativas); ++tentativa) {
    // The wait comes before each query, the first included, and lasts at least a second: a setting
    // of 200 waits 1000 ms. With 3 attempts at 2000 ms, the third query goes out after at least 6
    // seconds of waiting.
    const int espera = std::max(1000, Config.IntervaloTentativasMs);
    // A caller that supplies Espera controls the waiting itself; otherwise this thread is blocked.
    if (Espera) Espera(espera);
    else QThread::msleep(espera);
    const QString ret = chama(QStringLiteral("MDFeRetRecepcao"), QStringLiteral("mdfeRetRecepcao"), cons,
                              QStringLiteral("retConsReciMDFe"));
    // chama has just replaced Resposta, so the receipt is restored for whoever reads it
    // afterwards.
    Resposta.nRec = nRec;
    if (Resposta.cStat == 105) continue;  // still in processing
    estado(EstadoMDFe::Ocioso);
    const XmlNo r = LerArvoreXml(ret);
    // A result naming another manifest's key tells nothing of this one.
    if (const QString outra = ChaveDeOutroDocumento(r, u"chMDFe", m.chave); !outra.isEmpty())
      throw EKvDFeException(RecusaRespostaDeOutraChave(outra, m.chave, QStringLiteral("deste manifesto")));
    const XmlNo* ip = r.acha(u"infProt");
    // Without a protocol group the result concerns the batch alone, and Resposta keeps the batch's
    // status and reason.
    if (!ip) return false;
    // Read whole first: a refused answer leaves the manifest's protocol as it was.
    const Protocolo lido = ProtocoloDoInfProt(*ip);
    // Authorised (its status read as the number it is, "0100" too), the
    // manifest is cancelled and closed by its protocol's number.
    if (const QString falha = FalhaDoProtocoloAutorizado(lido.nProt); lido.cStat == 100 && !falha.isEmpty())
      throw EKvDFeException(QStringLiteral("A resposta da autorização não pôde ser lida (") + falha +
                            QStringLiteral("): consulte a situação do manifesto antes de enviá-lo de novo !!!"));
    // Authorised, the protocol is stored with the signed manifest sent: only its own.
    if (const QString recusa = RecusaProtocoloDeOutraAssinatura(m.xml, lido.digVal, QStringLiteral("deste manifesto"));
        lido.cStat == 100 && !recusa.isEmpty())
      throw EKvDFeException(recusa);
    m.protocolo = lido;
    const Protocolo& p = m.protocolo;
    // Until here Resposta held the batch's status. The manifest's own outcome takes its place, so
    // the caller sees why this document was accepted or refused.
    Resposta.cStat = p.cStat;
    Resposta.xMotivo = p.xMotivo;
    Resposta.nProt = p.nProt;
    // A refused manifest keeps the protocol with its reason but gets no processed XML.
    if (p.cStat != 100) return false;
    // The signed text is embedded as it was sent, since rewriting any of it could break the
    // signature. The protocol element follows it, cut from the answer.
    m.xmlProcessado = abreMensagem("mdfeProc") + semDeclaracao(m.xml) +
                      ExtrairElementoXml(ret, QStringLiteral("protMDFe")) + QStringLiteral("</mdfeProc>");
    return true;
  }
  // Reached only when every query said the batch was still in processing. The receipt goes into
  // the error text, so the result can still be traced.
  estado(EstadoMDFe::Ocioso);
  throw EKvDFeException(QStringLiteral("Lote %1 ainda em processamento após %2 consultas do recibo %3")
                            .arg(lote)
                            .arg(Config.Tentativas)
                            .arg(nRec));
}

// Stores nothing in the manifests: the outcome is left in Resposta for the caller. True is
// returned for the three statuses tested at the end, and false for any other.
bool TKvMDFe::Consultar(const QString& chave) {
  estado(EstadoMDFe::Consultando);
  const QString msg = abreMensagem("consSitMDFe") + tagMDFe("tpAmb", QString::number(Config.Ambiente)) +
                      tagMDFe("xServ", QStringLiteral("CONSULTAR")) +
                      tagMDFe("chMDFe", ChaveOuCnpjDFe(chave)) + QStringLiteral("</consSitMDFe>");
  const QString ret =
      chama(QStringLiteral("MDFeConsulta"), QStringLiteral("mdfeConsultaMDF"), msg, QStringLiteral("retConsSitMDFe"));
  estado(EstadoMDFe::Ocioso);
  // The state of another key (its protocol or events) is not this manifest's.
  if (const QString outra = ChaveDeOutroDocumento(LerArvoreXml(ret), u"chMDFe", chave); !outra.isEmpty())
    throw EKvDFeException(RecusaRespostaDeOutraChave(outra, chave, QStringLiteral("deste manifesto")));
  // Found authorised, the manifest is stored so with the protocol it names;
  // found cancelled or closed, the authorisation the answer still carries makes
  // the authorised XML of a manifest whose answer was lost, and must name its
  // protocol as well.
  const XmlNo arvore = LerArvoreXml(ret);
  const XmlNo* autorizacao = arvore.acha(u"infProt");
  // The answer's own status and that of the authorisation inside it are separate. A reply with
  // status 132 may still carry an infProt with status 100, and then the protocol checked is the
  // one in that infProt.
  const bool trazAutorizacao = autorizacao && autorizacao->inteiro(u"cStat") == 100;
  if (const QString falha = FalhaDoProtocoloAutorizado(trazAutorizacao ? autorizacao->texto(u"nProt") : Resposta.nProt);
      (Resposta.cStat == 100 || trazAutorizacao) && !falha.isEmpty())
    throw EKvDFeException(QStringLiteral("A resposta da consulta não pôde ser lida (") + falha +
                          QStringLiteral("): nada foi gravado !!!"));
  return Resposta.cStat == 100 || Resposta.cStat == 101 || Resposta.cStat == 132;
}

// Builds, signs, validates and sends the single event in Eventos, and returns whether it was
// registered. The event's answer fields are filled only after the reply has passed the checks on
// key, kind, sequence and protocol.
bool TKvMDFe::EnviarEvento(qint64 lote) {
  Q_UNUSED(lote);
  if (Eventos.empty()) throw EKvDFeException(QStringLiteral("Nenhum evento adicionado"));
  if (Eventos.size() > 1) throw EKvDFeException(QStringLiteral("Apenas um evento pode ser enviado por vez"));
  EventoMDFe& ev = Eventos.front();
  // A cancellation without a protocol number borrows the one of the first manifest, so that
  // manifest should be the one being cancelled. A number already given is kept.
  if (ev.tpEvento == TipoEventoMDFe::Cancelamento && ev.nProt.trimmed().isEmpty() && !Manifestos.empty())
    ev.nProt = Manifestos.front().protocolo.nProt;
  // Must come before the XML is built: the Id, the cOrgao taken from the first two characters, and
  // the later comparison with the answer all use this form.
  ev.chMDFe = ChaveOuCnpjDFe(ev.chMDFe);
  QDateTime dh = ev.dhEvento;
  // An event without a date takes the current time in the zone of the configured state. The chosen
  // time goes into the XML only; ev.dhEvento stays as it was.
  if (!dh.isValid()) dh = QDateTime::currentDateTime().toTimeZone(kvfiscal::FusoDoEstado(Config.UF));
  QString det;
  // Anything other than a cancellation is written as a closing, and the schema chosen further down
  // follows the same test. A new event kind needs a branch in both places.
  if (ev.tpEvento == TipoEventoMDFe::Cancelamento)
    det = QStringLiteral("<evCancMDFe>") + tagMDFe("descEvento", QStringLiteral("Cancelamento")) +
          tagMDFe("nProt", ev.nProt) + tagMDFe("xJust", ev.xJust.trimmed()) + QStringLiteral("</evCancMDFe>");
  else
    det = QStringLiteral("<evEncMDFe>") + tagMDFe("descEvento", QStringLiteral("Encerramento")) +
          tagMDFe("nProt", ev.nProt) + tagMDFe("dtEnc", ev.dtEnc.toString(Qt::ISODate)) +
          tagMDFe("cUF", QString::number(ev.cUF)) + tagMDFe("cMun", QString::number(ev.cMun)) +
          QStringLiteral("</evEncMDFe>");
  const QString cnpj = ChaveOuCnpjDFe(ev.CNPJ);
  const QString xml = abreMensagem("eventoMDFe") + QStringLiteral("<infEvento Id=\"%1\">").arg(ev.Id()) +
                      tagMDFe("cOrgao", ev.chMDFe.left(2)) + tagMDFe("tpAmb", QString::number(Config.Ambiente)) +
                      (cnpj.size() == 11 ? tagMDFe("CPF", cnpj) : tagMDFe("CNPJ", cnpj)) +
                      tagMDFe("chMDFe", ev.chMDFe) + tagMDFe("dhEvento", DataHoraMDFe(dh)) +
                      tagMDFe("tpEvento", QString::number(static_cast<int>(ev.tpEvento))) +
                      tagMDFe("nSeqEvento", QString::number(ev.nSeqEvento)) +
                      QStringLiteral("<detEvento versaoEvento=\"%1\">").arg(QLatin1String(VersaoMDFe)) + det +
                      QStringLiteral("</detEvento></infEvento></eventoMDFe>");
  // From here on the text must not be altered, as the signature covers infEvento. The same signed
  // text is validated, sent and later stored.
  ev.xmlEvento =
      QString::fromUtf8(SSL.Assinar(xml.toUtf8(), QStringLiteral("eventoMDFe"), QStringLiteral("infEvento")));
  QString e1, e2;
  const QDir pasta(Config.PastaSchemas);
  const QString xsdDet = ev.tpEvento == TipoEventoMDFe::Cancelamento ? QStringLiteral("evCancMDFe_v3.00.xsd")
                                                                     : QStringLiteral("evEncMDFe_v3.00.xsd");
  // Two checks, the whole event and then its specific group alone. The second runs only if the
  // first passes, so one of the two error texts is empty and the trim removes the leftover line
  // break.
  if (!SSL.Validar(ev.xmlEvento.toUtf8(), pasta.filePath(QStringLiteral("eventoMDFe_v3.00.xsd")), e1) ||
      !SSL.Validar(comNamespace(det).toUtf8(), pasta.filePath(xsdDet), e2))
    throw EKvDFeException(QStringLiteral("Falha na validação dos dados do evento:\n") +
                          QString(e1 + u'\n' + e2).trimmed());
  estado(EstadoMDFe::Evento);
  const QString ret = chama(QStringLiteral("MDFeRecepcaoEvento"), QStringLiteral("mdfeRecepcaoEvento"),
                            semDeclaracao(ev.xmlEvento), QStringLiteral("retEventoMDFe"));
  estado(EstadoMDFe::Ocioso);
  // The answer is taken only for the event sent: its key, kind and sequence.
  const XmlNo r = LerArvoreXml(ret);
  if (const QString outra = ChaveDeOutroDocumento(r, u"chMDFe", ev.chMDFe); !outra.isEmpty())
    throw EKvDFeException(RecusaRespostaDeOutraChave(outra, ev.chMDFe, QStringLiteral("deste manifesto")));
  if (const XmlNo* inf = r.filho(u"infEvento")) {
    // Both fields are compared only when the answer has them. The kind must match as text, while
    // the sequence is compared as a number, so "01" matches 1.
    const QString tipo = inf->texto(u"tpEvento"), seq = inf->texto(u"nSeqEvento");
    const QString tipoEnviado = QString::number(static_cast<int>(ev.tpEvento));
    if (!tipo.isEmpty() && tipo != tipoEnviado)
      throw EKvDFeException(RecusaRespostaDeOutroEvento(QStringLiteral("tpEvento"), tipo, tipoEnviado));
    if (!seq.isEmpty() && seq.toInt() != ev.nSeqEvento)
      throw EKvDFeException(
          RecusaRespostaDeOutroEvento(QStringLiteral("nSeqEvento"), seq, QString::number(ev.nSeqEvento)));
  }
  // Registered, the event is proved and printed by its own protocol's number.
  if (const QString falha = FalhaDoProtocoloDoEvento(Resposta.nProt);
      (Resposta.cStat == 135 || Resposta.cStat == 136) && !falha.isEmpty())
    throw EKvDFeException(QStringLiteral("A resposta da Sefaz ao evento não pôde ser lida (") + falha +
                          QStringLiteral("): nada foi registrado por ela; consulte a situação do manifesto antes de "
                                         "enviar o evento de novo !!!"));
  // Assigned after the checks, so a refused reply leaves the event's earlier answer fields
  // untouched. A reply that merely declines the event does get here, and its status and reason are
  // recorded.
  ev.xmlRetorno = ret;
  ev.cStat = Resposta.cStat;
  ev.xMotivo = Resposta.xMotivo;
  ev.nProtEvento = Resposta.nProt;
  if (const XmlNo* inf = r.filho(u"infEvento")) ev.xEvento = inf->texto(u"xEvento");
  const bool registrado = ev.cStat == 135 || ev.cStat == 136;
  // Only a registered event gets the processed document, which joins the signed event and the
  // authority's answer as proof of it.
  if (registrado)
    ev.xmlProcessado =
        abreMensagem("procEventoMDFe") + semDeclaracao(ev.xmlEvento) + ret + QStringLiteral("</procEventoMDFe>");
  return registrado;
}

void TKvMDFe::ConsultarNaoEncerrados(const QString& cnpj) {
  // Cleared before the request, so a failed query leaves an empty list instead of the previous
  // taxpayer's manifests.
  NaoEncerrados.clear();
  estado(EstadoMDFe::NaoEncerrados);
  const QString d = ChaveOuCnpjDFe(cnpj);
  const QString msg = abreMensagem("consMDFeNaoEnc") + tagMDFe("tpAmb", QString::number(Config.Ambiente)) +
                      tagMDFe("xServ", QStringLiteral("CONSULTAR NÃO ENCERRADOS")) +
                      (d.size() == 11 ? tagMDFe("CPF", d) : tagMDFe("CNPJ", d)) + QStringLiteral("</consMDFeNaoEnc>");
  const QString ret = chama(QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("mdfeConsNaoEnc"), msg,
                            QStringLiteral("retConsMDFeNaoEnc"));
  estado(EstadoMDFe::Ocioso);
  // Both accepted statuses continue to the reading below. Any other raises, so an empty list after
  // a normal return is a real result and not a hidden failure.
  if (Resposta.cStat != 111 && Resposta.cStat != 112)
    throw EKvDFeException(
        QStringLiteral("Consulta de não encerrados: %1 - %2").arg(Resposta.cStat).arg(Resposta.xMotivo));
  const XmlNo r = LerArvoreXml(ret);
  // Takes the infMDFe elements directly under the result, keeping each key with its protocol
  // number. With none present the list simply stays empty.
  for (const XmlNo* i : r.filhos(u"infMDFe")) NaoEncerrados.push_back({i->texto(u"chMDFe"), i->texto(u"nProt")});
}

}  // namespace mdfe
