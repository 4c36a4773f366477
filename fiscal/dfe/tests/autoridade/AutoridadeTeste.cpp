/*
 * Runs an HTTPS server on the loopback address that plays the tax authority for NF-e, MDF-e and
 * CT-e clients and keeps what it authorised in memory. One background thread takes a connection at
 * a time: serve accepts it, atende does the TLS and HTTP work, and trata checks envelope, schema
 * and signatures before a service method builds the answer. MDF-e and CT-e requests branch off in
 * trata to handlers of their own. The test's thread steers the answers and reads back the recorded
 * requests through public methods that share one Estado, guarded by its mutex m. inicia has to run
 * before the URLs and service tables are taken, since they carry the port chosen there.
 */
#include "fiscal/dfe/tests/autoridade/AutoridadeTeste.h"

#include <arpa/inet.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/KvAbort.h"
#include "platform/KvAssinador.h"
#include "platform/KvCertificado.h"
#include "platform/KvCompacta.h"
#include "platform/KvXmlSchema.h"
#include "tests/support/KvCertificadosTeste.h"

namespace kvtest {
namespace {

const char* const kNs = "http://www.portalfiscal.inf.br/nfe";
const char* const kSoap12 = "http://www.w3.org/2003/05/soap-envelope";
const char* const kVerAplic = "KV-TESTE-1.0";

// Lets unique_ptr release a libxml2 tree with xmlFreeDoc. Nodes found in a document point into it,
// so a Doc has to outlive every xmlNode* taken from it.
struct DocLivre {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocLivre>;

// Gives an empty Doc when the text is not well-formed, so callers test it before asking for the
// root. XML_PARSE_NONET keeps the parser from fetching anything over the network.
Doc le(const QByteArray& t) {
  return Doc(xmlReadMemory(t.constData(), static_cast<int>(t.size()), nullptr, "UTF-8", XML_PARSE_NONET));
}

// Compares the local name alone: neither prefix nor namespace counts, so a caller that cares about
// the namespace checks n->ns itself. A null node is simply not a match.
bool eh(const xmlNode* n, const char* nome) {
  return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome);
}

// Depth-first search in document order over n, its following siblings and all they contain. To
// stay inside one element a caller passes its children; passing the element itself also lets the
// element match, but the search then runs on into its siblings. A null start gives null.
xmlNode* acha(xmlNode* n, const char* nome) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (eh(n, nome)) return n;
    if (xmlNode* f = acha(n->children, nome)) return f;
  }
  return nullptr;
}

// Collects matches in document order and does not look inside a match, so an element of the same
// name nested in another is not listed. The lambda is held in a std::function because it has to
// call itself.
std::vector<xmlNode*> todos(xmlNode* n, const char* nome) {
  std::vector<xmlNode*> r;
  std::function<void(xmlNode*)> vai = [&](xmlNode* x) {
    for (; x; x = x->next) {
      if (x->type != XML_ELEMENT_NODE) continue;
      if (eh(x, nome)) r.push_back(x);
      else vai(x->children);
    }
  };
  vai(n);
  return r;
}

xmlNode* primeiroFilho(xmlNode* n) {
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

// Reads the first descendant of that name at whatever depth, not just a direct child. An absent
// parent, an absent element and an empty element all give an empty string, which callers use to
// choose between CNPJ and CPF or to fall back on a default.
QString txt(xmlNode* pai, const char* nome) {
  xmlNode* n = pai ? acha(pai->children, nome) : nullptr;
  if (!n) return {};
  xmlChar* c = xmlNodeGetContent(n);
  QString r = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
  xmlFree(c);
  return r;
}

QString atributo(xmlNode* n, const char* nome) {
  if (!n) return {};
  // xmlGetProp returns null for an absent attribute; fromUtf8 turns that into an empty string and
  // xmlFree accepts it, so no separate branch is needed.
  xmlChar* c = xmlGetProp(n, BAD_CAST nome);
  QString r = QString::fromUtf8(reinterpret_cast<const char*>(c));
  xmlFree(c);
  return r;
}

// The element as a document of its own (namespaces declared on it).
QByteArray serializa(xmlNode* n) {
  Doc d(xmlNewDoc(BAD_CAST "1.0"));
  // Copying into a new document makes libxml2 declare on the copy the namespaces it used from its
  // ancestors. Without that, a note cut out of its batch would lose its namespace and fail the
  // schema check.
  xmlNode* copia = xmlDocCopyNode(n, d.get(), 1);
  xmlDocSetRootElement(d.get(), copia);
  xmlBuffer* buf = xmlBufferCreate();
  // No XML declaration is written, because the result gets embedded in larger documents such as
  // nfeProc and procEventoNFe, where a declaration in the middle would be ill-formed.
  xmlSaveCtxt* ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL);
  xmlSaveTree(ctx, copia);
  // Closing the save context flushes it, so the buffer may be read only after this call.
  xmlSaveClose(ctx);
  QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  xmlBufferFree(buf);
  return r;
}

QString escapa(const QString& s) {
  QString r = s;
  // The ampersand goes first. In another order the ampersands of the new entities would be escaped
  // again: "a<b" must become "a&lt;b", not "a&amp;lt;b".
  r.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
  return r;
}

QString el(const char* nome, const QString& valor) {
  // Both values go into one arg call, which replaces the markers in a single pass; a value that
  // itself contains "%1" is left as it is. The value is escaped here, so callers pass plain text
  // and join ready XML by hand.
  return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), escapa(valor));
}

QString agora() {
  // Shifts UTC by three hours and appends the matching offset, so the result does not depend on
  // the machine's time zone: 15:00:00 UTC is written as 12:00:00-03:00.
  return QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
         QStringLiteral("-03:00");
}

// An event registered on a note. evento fills it, consulta returns its procEvento as stored, and
// distribuicao builds the summary from the separate fields. Its nsu comes from the same counter as
// the notes' numbers, so both fall into one sequence.
struct Evento {
  QString tpEvento, nSeq, nProt, dhReg, xEvento, cnpj, dhEvento;
  QByteArray procEvento;
  qint64 nsu = 0;
};

// What the authority remembers of a stored note. The cnpj fields hold a CPF when the party has no
// CNPJ. cStat starts as the outcome of the authorisation and becomes 101 on cancellation, while
// protNFe keeps the original protocol.
struct Nota {
  QString chave, cUF, mod, serie, nNF, cnpjEmit, cnpjDest, xNomeEmit, ieEmit, dhEmi, tpNF, vNF, digVal;
  QString nProt, dhRecbto;
  int cStat = 100;
  QByteArray xmlNFe, protNFe;
  std::vector<Evento> eventos;
  qint64 nsu = 0;
  // Joins the two stored fragments without parsing them. This works because neither carries an XML
  // declaration, and protNFe, which declares no namespace, takes the default one from this
  // wrapper.
  QByteArray nfeProc() const {
    return QByteArray("<nfeProc versao=\"4.00\" xmlns=\"") + kNs + "\">" + xmlNFe + protNFe + "</nfeProc>";
  }
};

// The result of an asynchronous batch: one protNFe per note in batch order, rejected notes
// included, kept until a client asks with the receipt number.
struct Recibo {
  QStringList protocolos;
  int consultas = 0;
};

// A range of numbers made unusable, with both ends included: ini 5 and fim 7 block 5, 6 and 7.
// cnpj holds a CPF when the request carries one.
struct Inutilizacao {
  QString cnpj, mod, serie;
  int ini = 0, fim = 0;
};

}  // namespace

// Declared ahead because registraNota calls it before the definition further down.
Nota notaDe(xmlNode* nfe);

// All that the test's thread and the server thread share. The service methods and novoProt expect
// the caller to hold m already; m is not recursive, so they must not call the public methods,
// which lock it themselves. The socket and the SSL context are changed by inicia and para while no
// server thread runs.
struct AutoridadeTeste::Estado {
  QString pastaSchemas;
  const CertificadosTeste* certs = nullptr;
  SSL_CTX* ctx = nullptr;
  int soquete = -1;
  int reserva = -1;  // a stopped authority's socket: bound to its port, not listening
  int porta = 0;
  std::thread servidor;
  // Atomic because serve reads it in its loop without taking m.
  std::atomic<bool> rodando{false};

  mutable std::mutex m;
  std::condition_variable cv;
  int atrasoMs = 0;
  int geracaoAtraso = 0;    // a new delay ends the answers held by the old one
  QString servicoAtrasado;  // empty: every service
  // How many coming receipt queries still get 105. NF-e and MDF-e queries draw on the same number.
  int emProcessamento = 0;
  int statusCStat = 107;
  QString statusMotivo = QStringLiteral("Serviço em Operação");
  // A null array means that no raw answer is set; an array that is empty but not null counts as an
  // answer with no body.
  QByteArray respostaBruta;
  QString servicoBruto;  // the only service answered with respostaBruta; empty: all
  int codigoBruto = 200;
  // Outcomes waiting in order of programming. One is taken by each note that passes the
  // authority's own checks, so a note refused by those checks leaves the queue untouched.
  std::deque<std::pair<int, QString>> programadas;
  // Shared by the events of NF-e, MDF-e and CT-e: whichever valid event arrives first takes the
  // front entry.
  std::deque<std::pair<int, QString>> eventosProgramados;
  // When not empty, consulta rebuilds the protocol with this digest in place of the note's own.
  QString digValConsulta;
  int loteDistribuicao = 0;
  std::vector<RequisicaoRecebida> reqs;
  std::map<QString, Nota> notas;  // by key
  // Keys in the order the notes were stored, which the map, sorted by key, does not keep. Each key
  // here must also be in notas, because distribuicao reads it with at(), which throws on a missing
  // key.
  QStringList ordemNotas;
  std::map<QString, Recibo> recibos;
  std::vector<Inutilizacao> inutilizadas;
  // MDF-e
  struct ManifestoAut {
    QString chave, cnpj, nProt, tpAmb, dhRecbto;
    // 100 authorised, 101 cancelled, 132 closed. A CT-e uses the first two.
    int situacao = 100;
    QStringList eventos;  // tpEvento + "/" + nSeqEvento registered
    // The protocol element as sent, ready to be joined into a query's answer. For an entry of ctes
    // it holds the protCTe.
    QByteArray protMDFe;
  };
  QString pastaSchemasMDFe;
  std::map<QString, ManifestoAut> manifestos;
  std::map<QString, QString> recibosMDFe;  // nRec -> protMDFe
  std::deque<std::pair<int, QString>> mdfeProgramadas, consultasMDFeProgramadas;
  QByteArray trataMDFe(RequisicaoRecebida& rq, xmlNode* corpo, int& codigoHttp);
  QString recepcaoMDFe(xmlNode* msg, const QByteArray& texto, int& cStat);
  QString eventoMDFe(xmlNode* msg, const QByteArray& texto, int& cStat);
  // CT-e
  QString pastaSchemasCTe;
  std::map<QString, ManifestoAut> ctes;  // the same record: key, issuer, protocol, state, events
  QSet<QString> epecsCTe;                // keys with a registered EPEC
  std::deque<std::pair<int, QString>> cteProgramadas, consultasCTeProgramadas;
  QByteArray trataCTe(RequisicaoRecebida& rq, xmlNode* corpo, int& codigoHttp);
  QString recepcaoCTe(xmlNode* msg, const QByteArray& texto, int& cStat);
  QString eventoCTe(xmlNode* msg, const QByteArray& texto, int& cStat);
  // Raised before use, so the first number is 1. Stopping and restarting the server keeps them, so
  // numbers do not repeat within one object. Protocols and receipts of the three document kinds
  // draw on the same counters; contNsu counts stored notes and their events.
  qint64 contProt = 0, contRec = 0, contNsu = 0;
  // Requests whose path starts with this prefix go to tratadorServico and bypass trata, so they
  // are not added to reqs.
  QString prefixoServico;
  TratadorServico tratadorServico;
  std::function<void(const QString&)> antesDeResponder;

  // --- serving --------------------------------------------------------------
  void serve();
  void atende(int fd);
  QByteArray trata(const QString& caminho, const QString& tipo, const QByteArray& corpo, const QString& cnpjCliente,
                   int& codigoHttp);

  // Builds 15 digits: a leading 1, two for the state, two for the year and ten for the counter.
  // The first protocol for state 35 in 2024 is 135240000000001. A state code shorter than two
  // digits is filled with a zero on the left.
  QString novoProt(const QString& cUF) {
    return QStringLiteral("1%1%2%3")
        .arg(cUF.right(2).rightJustified(2, u'0'), QDate::currentDate().toString(QStringLiteral("yy")))
        .arg(++contProt, 10, 10, QChar(u'0'));
  }

  // --- services -------------------------------------------------------------
  QString status(xmlNode* msg, int& cStat);
  QString autorizacao(xmlNode* msg, const QByteArray& texto, const QString& cnpjCliente, int& cStat);
  QString retAutorizacao(xmlNode* msg, int& cStat);
  QString consulta(xmlNode* msg, int& cStat);
  QString inutilizacao(xmlNode* msg, const QByteArray& texto, int& cStat);
  QString cadastro(xmlNode* msg, int& cStat);
  QString evento(xmlNode* msg, const QByteArray& texto, int& cStat);
  QString distribuicao(xmlNode* msg, int& cStat);
  QString csc(xmlNode* msg, int& cStat);

  // Builds the protocol of one note. An empty nProt, as for a rejection, leaves out both the Id
  // attribute and the nProt element, and an empty digest leaves out digVal. No namespace is
  // declared here; the element takes that of the answer or nfeProc around it.
  QString protNFe(const QString& tpAmb, const QString& chave, const QString& nProt, const QString& digVal, int cStat,
                  const QString& xMotivo, const QString& dh) const {
    QString r = QStringLiteral("<protNFe versao=\"4.00\"><infProt") +
                (nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID%1\"").arg(nProt)) + u'>' + el("tpAmb", tpAmb) +
                el("verAplic", QLatin1String(kVerAplic)) + el("chNFe", chave) + el("dhRecbto", dh);
    if (!nProt.isEmpty()) r += el("nProt", nProt);
    if (!digVal.isEmpty()) r += el("digVal", digVal);
    r += el("cStat", QString::number(cStat)) + el("xMotivo", xMotivo) + QStringLiteral("</infProt></protNFe>");
    return r;
  }
};

// Prepares the state and the test certificates only; the socket is opened by inicia, so the port
// stays 0 until then.
AutoridadeTeste::AutoridadeTeste(const QString& pastaSchemas) : e_(std::make_unique<Estado>()) {
  e_->pastaSchemas = pastaSchemas;
  e_->certs = &certificadosTeste();
}

// Builds a whole envelope, the form that defineRespostaBruta sends as it stands. The key of the
// query and the key inside the protocol are separate arguments, so a test can answer with a
// protocol of another note. The inner protocol says 100 whatever the outer cStat is. The values go
// in unescaped, so they must be valid XML text.
QByteArray AutoridadeTeste::respostaConsultaSituacao(const QString& cStat, const QString& xMotivo,
                                                    const QString& Chave, const QString& ChaveProtocolo) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
             "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4\"><retConsSitNFe versao=\"4.00\" "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>t</verAplic><cStat>%1</cStat>"
             "<xMotivo>%2</xMotivo><cUF>35</cUF><dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto><chNFe>%3</chNFe>"
             "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>t</verAplic><chNFe>%4</chNFe>"
             "<dhRecbto>2024-01-10T10:00:00-03:00</dhRecbto><nProt>135240000077777</nProt><cStat>100</cStat>"
             "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retConsSitNFe></nfeResultMsg>"
             "</soap:Body></soap:Envelope>")
      .arg(cStat, xMotivo, Chave, ChaveProtocolo)
      .toUtf8();
}

// Ends inside a start tag, so it cannot be parsed as XML. atende still sends a Content-Length that
// fits these bytes: the HTTP message is complete and just its content is broken off.
QByteArray AutoridadeTeste::respostaCortada() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
         "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg";
}

// Answers a receipt query with a single authorised protocol for the key given. The receipt number
// is fixed and does not depend on the one asked for, nor on what the registry holds.
QByteArray AutoridadeTeste::respostaResultadoLote(const QString& ChaveProtocolo) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
             "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4\"><retConsReciNFe versao=\"4.00\" "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>t</verAplic><nRec>351000000000001"
             "</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><protNFe versao=\"4.00\">"
             "<infProt><tpAmb>2</tpAmb><verAplic>t</verAplic><chNFe>%1</chNFe><dhRecbto>2024-01-10T10:00:00-03:00"
             "</dhRecbto><nProt>135240000077777</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
             "</infProt></protNFe></retConsReciNFe></nfeResultMsg></soap:Body></soap:Envelope>")
      .arg(ChaveProtocolo)
      .toUtf8();
}

AutoridadeTeste::~AutoridadeTeste() {
  // The thread uses the state behind e_, so it has to be joined before that goes away. para may
  // leave the bound socket in reserva, and only the close below gives the port back to the system.
  para();
  if (e_->reserva >= 0) close(e_->reserva);
}

// Does nothing when the server already runs. Otherwise it builds the TLS context, gets a bound
// socket (the one kept by para, or a new one), listens and starts the thread; unreadable
// certificates or an unavailable port end in EKvErro.
void AutoridadeTeste::inicia() {
  if (e_->rodando) return;
  // A client gone while it is answered (a till killed mid-call) must not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  kv::garanteProvedoresOpenSsl();
  const auto& c = *e_->certs;
  e_->ctx = SSL_CTX_new(TLS_server_method());
  if (SSL_CTX_use_certificate_file(e_->ctx, QFile::encodeName(c.arquivo("servidor.crt")).constData(),
                                   SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(e_->ctx, QFile::encodeName(c.arquivo("servidor.key")).constData(),
                                  SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_load_verify_locations(e_->ctx, QFile::encodeName(c.ca()).constData(), nullptr) != 1)
    throw EKvErro(QStringLiteral("autoridade de teste: certificados do servidor ilegíveis ") + kv::errosOpenSsl());
  // The authorities require the client certificate.
  SSL_CTX_set_verify(e_->ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
  int um = 1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  // Bound to the loopback address alone, so other machines cannot reach the server.
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ligado = false;
  if (e_->reserva >= 0) {
    // A restarted authority comes back on its address, as a real one does: the
    // stopped one kept its port bound (and closed to sharing), so no other test
    // program can have taken it meanwhile.
    e_->soquete = e_->reserva;
    // The socket now belongs to soquete. Leaving it here too would make the destructor close the
    // same descriptor a second time.
    e_->reserva = -1;
    // para switched address reuse off to keep the port to itself; it is switched on again for the
    // time the server listens.
    setsockopt(e_->soquete, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    ligado = true;
  } else {
    e_->soquete = socket(AF_INET, SOCK_STREAM, 0);
    setsockopt(e_->soquete, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    // The first address is taken below the system's range of outgoing ports, so
    // that no connection of another test program takes it as its own end.
    const auto liga = [&](int porta) {
      a.sin_port = htons(static_cast<uint16_t>(porta));
      return bind(e_->soquete, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    };
    if (e_->porta == 0) {
      // Picks a random start between 20000 and 31999, so that test programs running side by side
      // rarely begin at the same port.
      const int inicio = 20000 + int(QRandomGenerator::global()->bounded(12000));
      // Tries each of the 12000 ports at most once and wraps at the end: from 31999 the next try
      // is 20000 + (11999 + 1) % 12000, that is 20000.
      for (int i = 0; i < 12000 && !ligado; ++i) ligado = liga(20000 + (inicio - 20000 + i) % 12000);
    } else {
      // The port is already known to clients, so no other will do. The loop waits 50 ms after each
      // failed try, up to 100 times or about five seconds, for the port to become free.
      for (int i = 0; i < 100 && !(ligado = liga(e_->porta)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  if (!ligado || listen(e_->soquete, 16) != 0) throw EKvErro(QStringLiteral("autoridade de teste: porta indisponível"));
  socklen_t l = sizeof a;
  // Reads the port back from the socket. For a socket taken from reserva this is the only source,
  // because sin_port was not filled in on that path.
  getsockname(e_->soquete, reinterpret_cast<sockaddr*>(&a), &l);
  e_->porta = ntohs(a.sin_port);
  // Has to be set before the thread starts, or serve could see false and return at once.
  e_->rodando = true;
  e_->servidor = std::thread([this] { e_->serve(); });
}

// Stops the server but keeps the port number and the registry, so a later inicia continues at the
// same address with the same notes. Calling it while stopped has no effect.
void AutoridadeTeste::para() {
  if (!e_->rodando) return;
  {
    std::lock_guard<std::mutex> g(e_->m);
    // Changed under m although it is atomic: otherwise the change and the notification could fall
    // between the test and the sleep of a delayed answer, which would then sit out its full delay.
    e_->rodando = false;
  }
  e_->cv.notify_all();
  // The thread uses the socket and the SSL context, so both are touched only after it has ended.
  if (e_->servidor.joinable()) e_->servidor.join();
  // Stops listening (a client is refused at once, as by an authority that is
  // down) but keeps the port bound, without sharing, for the restart.
  int zero = 0;
  // On Linux, shutting down a listening socket for reading ends the listening without unbinding
  // it. If either call fails the socket is closed instead, reserva stays at -1, and the next
  // inicia has to bind the old port anew.
  if (shutdown(e_->soquete, SHUT_RD) == 0 &&
      setsockopt(e_->soquete, SOL_SOCKET, SO_REUSEADDR, &zero, sizeof zero) == 0)
    e_->reserva = e_->soquete;
  else
    close(e_->soquete);
  e_->soquete = -1;
  SSL_CTX_free(e_->ctx);
  e_->ctx = nullptr;
}

bool AutoridadeTeste::ativa() const { return e_->rodando; }
// 0 before the first inicia; after para it still gives the last port.
int AutoridadeTeste::porta() const { return e_->porta; }
QString AutoridadeTeste::urlBase() const { return QStringLiteral("https://127.0.0.1:%1").arg(e_->porta); }
QString AutoridadeTeste::arquivoCA() const { return e_->certs->ca(); }

void AutoridadeTeste::defineAtrasoMs(int ms, const QString& servico) {
  {
    std::lock_guard<std::mutex> g(e_->m);
    e_->atrasoMs = ms;
    e_->servicoAtrasado = servico;
    // An answer already waiting compares this number with the one it noted. Raising it releases
    // that answer at once, even when the new delay is as long as the old one.
    ++e_->geracaoAtraso;
  }
  e_->cv.notify_all();
}
// The callback runs on the server thread with m free, before the request is handled, and receives
// the last part of the path. It may use the methods that lock m, but not para, which would try to
// join the very thread it runs on.
void AutoridadeTeste::defineAntesDeResponder(std::function<void(const QString&)> F) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->antesDeResponder = std::move(F);
}
// With n = 2, the next two queries for known receipts get 105 and the third gets the result. A
// query for an unknown receipt does not count.
void AutoridadeTeste::defineConsultasEmProcessamento(int n) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->emProcessamento = n;
}
// Each call adds one outcome for one note. Codes 100 and 150 authorise it, 110, 205, 301 and 302
// deny but still store it, and others reject it without a trace in the registry.
void AutoridadeTeste::programaAutorizacao(int cStat, const QString& xMotivo) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->programadas.emplace_back(cStat, xMotivo);
}

// Replaces the outcome of the next event that would have been registered. Which codes still
// register the event depends on the document: NF-e accepts 135, 136 and 155, while MDF-e and CT-e
// accept 135 alone.
void AutoridadeTeste::programaEvento(int cStat, const QString& xMotivo) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->eventosProgramados.emplace_back(cStat, xMotivo);
}

void AutoridadeTeste::defineLoteDistribuicao(int documentos) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->loteDistribuicao = documentos;
}

// Stores a signed note directly, without a request, so that it can then be queried and
// distributed. Returns the nfeProc, or an empty array when the text cannot be read, the note's
// signature is not valid or the key is already stored. Schema, number duplicates and voided ranges
// are not checked on this path.
QByteArray AutoridadeTeste::registraNota(const QByteArray& nfeAssinada) {
  std::lock_guard<std::mutex> g(e_->m);
  QStringList erros;
  xmlDoc* doc = kv::KvXmlSchema::lerDocumento(nfeAssinada, "UTF-8", &erros);
  if (!doc) return QByteArray();
  xmlNode* nfe = xmlDocGetRootElement(doc);
  Nota n = notaDe(nfe);
  bool assinada = false;
  // The signature must refer to this note's Id; a valid signature over something else does not
  // count.
  for (const auto& a : kv::verificaAssinaturas(nfeAssinada, e_->certs->ca()))
    if (a.uri == QStringLiteral("#NFe") + n.chave) assinada = a.valida;
  if (!assinada || e_->notas.count(n.chave)) {
    xmlFreeDoc(doc);
    return QByteArray();
  }
  n.nProt = e_->novoProt(n.cUF);
  n.dhRecbto = agora();
  // Has to come before xmlFreeDoc, because nfe points into that document.
  n.xmlNFe = serializa(nfe);
  xmlFreeDoc(doc);
  n.protNFe = e_->protNFe(QStringLiteral("2"), n.chave, n.nProt, n.digVal, 100,
                          QStringLiteral("Autorizado o uso da NF-e"), n.dhRecbto)
                  .toUtf8();
  // Takes the next NSU like a note authorised by a request, so distribuicao delivers it to the
  // issuer and the recipient.
  n.nsu = ++e_->contNsu;
  e_->notas[n.chave] = n;
  e_->ordemNotas << n.chave;
  return n.nfeProc();
}

void AutoridadeTeste::defineDigValConsulta(const QString& digVal) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->digValConsulta = digVal;
}

// One status for the three document kinds: the NF-e, MDF-e and CT-e status services answer with
// this same code and text.
void AutoridadeTeste::defineStatusServico(int cStat, const QString& xMotivo) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->statusCStat = cStat;
  e_->statusMotivo = xMotivo;
}
// Replaces the answer, not the handling: a request is still processed and recorded, so a note may
// be authorised while the client receives this body. It applies to every service until a null
// array is given, and drops a limit to one service set earlier.
void AutoridadeTeste::defineRespostaBruta(const QByteArray& corpo, int codigoHttp) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->respostaBruta = corpo;
  e_->codigoBruto = codigoHttp;
  e_->servicoBruto.clear();
}
void AutoridadeTeste::defineRespostaBrutaDoServico(const QString& Servico, const QByteArray& corpo) {
  std::lock_guard<std::mutex> g(e_->m);
  // An empty body is turned into a null one, which switches the raw answer off. In
  // defineRespostaBruta an empty but non-null array would be sent instead.
  e_->respostaBruta = corpo.isEmpty() ? QByteArray() : corpo;
  e_->codigoBruto = 200;
  e_->servicoBruto = Servico;
}
// Hands requests under a path prefix to the test's own handler. There is a single slot, so a
// second call replaces the first.
void AutoridadeTeste::defineServico(const QString& prefixo, TratadorServico tratador) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->prefixoServico = prefixo;
  e_->tratadorServico = std::move(tratador);
}

// Returns a copy made under the lock, because the server thread may append to the list while the
// test reads it.
std::vector<RequisicaoRecebida> AutoridadeTeste::requisicoes() const {
  std::lock_guard<std::mutex> g(e_->m);
  return e_->reqs;
}
void AutoridadeTeste::limpaRequisicoes() {
  std::lock_guard<std::mutex> g(e_->m);
  e_->reqs.clear();
}
// Counts the stored notes, so denied and cancelled ones are included and rejected ones are not.
int AutoridadeTeste::notasAutorizadas() const {
  std::lock_guard<std::mutex> g(e_->m);
  return static_cast<int>(e_->notas.size());
}
// Empty for an unknown key. The protocol inside is that of the authorisation, even after a
// cancellation.
QByteArray AutoridadeTeste::nfeProc(const QString& chave) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto it = e_->notas.find(chave);
  return it == e_->notas.end() ? QByteArray() : it->second.nfeProc();
}

// Writes the client's service table as INI text, one section per model, state or authority, and
// environment, such as [NFe_SP_H]. The sections share the same addresses, so a request's path does
// not tell which of them the client used. Take it after inicia, because it contains the port.
QString AutoridadeTeste::tabelaServicos() const {
  static const char* const ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE",   "DF",   "ES",     "GO",     "MA", "MT",
                                    "MS", "MG", "PA", "PB", "PR", "PE",   "PI",   "RJ",     "RN",     "RS", "RO",
                                    "RR", "SC", "SP", "SE", "TO", "SVAN", "SVRS", "SVC-AN", "SVC-RS", "AN"};
  const QString b = urlBase() + QStringLiteral("/ws/");
  QString t = QStringLiteral("; Autoridade de teste\r\n");
  for (const char* modelo : {"NFe", "NFCe"})
    for (const char* uf : ufs)
      for (const char* amb : {"P", "H"}) {
        t += QStringLiteral("[%1_%2_%3]\r\n").arg(QLatin1String(modelo), QLatin1String(uf), QLatin1String(amb));
        t += QStringLiteral("NfeStatusServico_4.00=%1NFeStatusServico4\r\n").arg(b);
        t += QStringLiteral("NfeAutorizacao_4.00=%1NFeAutorizacao4\r\n").arg(b);
        t += QStringLiteral("NfeRetAutorizacao_4.00=%1NFeRetAutorizacao4\r\n").arg(b);
        t += QStringLiteral("NfeConsultaProtocolo_4.00=%1NFeConsultaProtocolo4\r\n").arg(b);
        t += QStringLiteral("NfeInutilizacao_4.00=%1NFeInutilizacao4\r\n").arg(b);
        t += QStringLiteral("NfeConsultaCadastro_2.00=%1CadConsultaCadastro4\r\n").arg(b);
        t += QStringLiteral("RecepcaoEvento_1.00=%1NFeRecepcaoEvento4\r\n").arg(b);
        t += QStringLiteral("NFeDistribuicaoDFe_1.01=%1NFeDistribuicaoDFe\r\n").arg(b);
        t += QStringLiteral("AdministrarCSCNFCe_1.00=%1CscNFCe\r\n").arg(b);
        // The EPEC of an NF-e goes to the ordinary event service; xsdDoEvento picks its schema by
        // event type.
        t += QStringLiteral("EventoEPEC_1.00=%1NFeRecepcaoEvento4\r\n").arg(b);
        t += QStringLiteral("URL-QRCode_2.00=https://127.0.0.1/nfce/qrcode\r\n");
        t += QStringLiteral("URL-ConsultaNFCe_2.00=https://127.0.0.1/nfce/consulta\r\n");
      }
  return t;
}

// --- HTTP -----------------------------------------------------------------

void AutoridadeTeste::Estado::serve() {
  while (rodando) {
    pollfd p{soquete, POLLIN, 0};
    // Waits at most 50 ms so that rodando is looked at again; an idle server thus notices para
    // within that time.
    if (poll(&p, 1, 50) <= 0) continue;
    const int fd = accept(soquete, nullptr, nullptr);
    if (fd < 0) continue;
    // A client that connects and then sends nothing would otherwise hold the only server thread,
    // and para with it. After ten seconds without data the read fails and the connection is
    // dropped.
    timeval tv{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // Connections are handled one after another, so a delayed answer keeps later clients waiting
    // in the listen queue. The descriptor is closed here; atende frees only its SSL object.
    atende(fd);
    close(fd);
  }
}

// Serves one request on one connection: handshake, reading, handling, the programmed delay, and
// the answer. It returns without an answer when the handshake fails, when no complete header
// arrives, or when the server is stopped during the delay.
void AutoridadeTeste::Estado::atende(int fd) {
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) != 1) {  // no client certificate, or one of another CA
    // OpenSSL keeps errors in a queue per thread; entries left over from this handshake could be
    // taken for errors of a later connection.
    ERR_clear_error();
    SSL_free(ssl);
    return;
  }
  QString cnpjCliente;
  // The get1 form returns a reference of its own, which is why it is released below.
  if (X509* x = SSL_get1_peer_certificate(ssl)) {
    unsigned char* der = nullptr;
    // With a null output pointer i2d_X509 allocates the buffer itself, to be released with
    // OPENSSL_free.
    const int n = i2d_X509(x, &der);
    if (n > 0) cnpjCliente = kv::KvCertificado::deDer(QByteArray(reinterpret_cast<char*>(der), n)).cnpjCpf();
    OPENSSL_free(der);
    X509_free(x);
  }
  QByteArray dados;
  char buf[16384];
  // -1 means that the blank line ending the header has not been seen yet. The body length is known
  // only from then on.
  qsizetype fimCab = -1;
  qsizetype tamanho = -1;
  while (true) {
    // Zero or less covers a closed connection, the receive timeout and a TLS error; what has
    // arrived so far is then judged below.
    const int n = SSL_read(ssl, buf, sizeof buf);
    if (n <= 0) break;
    dados.append(buf, n);
    // Searches the whole of what was received, because the four bytes may be split between two
    // reads. The first test makes sure the header is parsed just once.
    if (fimCab < 0 && (fimCab = dados.indexOf("\r\n\r\n")) >= 0) {
      const QByteArray cab = dados.left(fimCab).toLower();
      const qsizetype p = cab.indexOf("content-length:");
      // 15 is the length of "content-length:". A header without it counts as having no body.
      tamanho = p < 0 ? 0 : cab.mid(p + 15, cab.indexOf("\r\n", p) - p - 15).trimmed().toLongLong();
    }
    // The 4 is the blank line itself: with fimCab at 120 and a length of 500 the request is
    // complete at 624 bytes. Waiting for the client to close would stall, since it is waiting for
    // the answer.
    if (fimCab >= 0 && dados.size() >= fimCab + 4 + tamanho) break;
  }
  if (fimCab < 0) {
    SSL_free(ssl);
    return;
  }
  const QList<QByteArray> linhas = dados.left(fimCab).split('\n');
  // value() gives an empty element where the request line is too short, so a malformed line ends
  // in an error status and not in an access out of range.
  const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
  QString tipo;
  for (const QByteArray& l : linhas)
    if (l.toLower().startsWith("content-type:")) tipo = QString::fromUtf8(l.mid(13).trimmed());
  const QByteArray corpo = dados.mid(fimCab + 4, tamanho);
  int codigo = 200;
  QByteArray resposta;
  QByteArray tipoResposta = "application/soap+xml; charset=utf-8";
  TratadorServico outro;
  std::function<void(const QString&)> antes;
  {
    // Both callbacks are copied under the lock and called after it is released. Called under m,
    // they would deadlock as soon as they used a method of this class that locks it.
    std::lock_guard<std::mutex> g(m);
    if (tratadorServico && QString::fromUtf8(primeira.value(1)).startsWith(prefixoServico)) outro = tratadorServico;
    antes = antesDeResponder;
  }
  if (antes) antes(QString::fromUtf8(primeira.value(1)).section(u'/', -1));
  if (outro) {
    const RespostaServico r =
        outro(primeira.value(0), QString::fromUtf8(primeira.value(1)), tipo, corpo, cnpjCliente);
    codigo = r.codigoHttp;
    tipoResposta = r.tipoConteudo;
    resposta = r.corpo;
  } else if (primeira.value(0) != "POST") {
    // Anything but POST gets 405 with an empty body, unless the test's own handler took the
    // request; that one decides for itself by the method.
    codigo = 405;
  } else {
    resposta = trata(QString::fromUtf8(primeira.value(1)), tipo, corpo, cnpjCliente, codigo);
  }
  {
    // The delay comes after the handling, so what the request changed is already in the registry.
    // A client that gives up waiting has then sent a note that is authorised although it never saw
    // the answer.
    std::unique_lock<std::mutex> g(m);
    const QString servico = QString::fromUtf8(primeira.value(1)).section(u'/', -1);
    if (atrasoMs > 0 && (servicoAtrasado.isEmpty() || servicoAtrasado == servico)) {
      const int geracao = geracaoAtraso;
      // Waiting releases m, so the test can go on calling the public methods. The wait ends early
      // when the server stops or a new delay is set.
      cv.wait_for(g, std::chrono::milliseconds(atrasoMs),
                  [this, geracao] { return !rodando.load() || geracaoAtraso != geracao; });
    }
    if (!rodando) {  // stopped while answering: the connection just drops
      SSL_free(ssl);
      return;
    }
    // Checked after the delay, so a raw answer set while a request was being held still applies to
    // it.
    if (!respostaBruta.isNull() && (servicoBruto.isEmpty() || servicoBruto == servico)) {
      resposta = respostaBruta;
      codigo = codigoBruto;
    }
  }
  // A code not listed here goes out with the text of 500, though with its own number.
  const char* texto = codigo == 200   ? "OK"
                      : codigo == 201 ? "Created"
                      : codigo == 400 ? "Bad Request"
                      : codigo == 404 ? "Not Found"
                      : codigo == 415 ? "Unsupported Media Type"
                      : codigo == 405 ? "Method Not Allowed"
                                      : "Internal Server Error";
  // The length counts bytes, as the body is already UTF-8. The connection is closed after one
  // answer, so a client needs a new one for each request.
  QByteArray saida = "HTTP/1.1 " + QByteArray::number(codigo) + " " + texto +
                     "\r\nContent-Type: " + tipoResposta + "\r\nContent-Length: " +
                     QByteArray::number(resposta.size()) + "\r\nConnection: close\r\n\r\n" + resposta;
  SSL_write(ssl, saida.constData(), static_cast<int>(saida.size()));
  SSL_shutdown(ssl);
  SSL_free(ssl);
}

namespace {

// Wraps a service's XML in the response element and the envelope. The distribution service has its
// own pair of response and result elements; the others use the name passed in resultado. ret is
// inserted as ready XML and is not escaped.
QByteArray envelope(const QString& servico, const QString& resultado, const QString& ret) {
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/") + servico;
  QString corpo;
  if (servico == QLatin1String("NFeDistribuicaoDFe"))
    corpo = QStringLiteral(
                "<nfeDistDFeInteresseResponse xmlns=\"%1\"><nfeDistDFeInteresseResult>%2</nfeDistDFeInteresseResult>"
                "</nfeDistDFeInteresseResponse>")
                .arg(ns, ret);
  else corpo = QStringLiteral("<%1 xmlns=\"%2\">%3</%1>").arg(resultado, ns, ret);
  return (QStringLiteral(
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
              "<soap:Body>%2</soap:Body></soap:Envelope>")
              .arg(QLatin1String(kSoap12), corpo))
      .toUtf8();
}

// A SOAP 1.2 fault that blames the sender. trata and the two other handlers use it for requests
// whose body cannot be interpreted, and set the HTTP code themselves.
QByteArray falhaSoap(const QString& motivo) {
  return (QStringLiteral(
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\"><soap:Body><soap:Fault>"
              "<soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">%2"
              "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>")
              .arg(QLatin1String(kSoap12), escapa(motivo)))
      .toUtf8();
}

// Chooses the schema by event type; the four types starting with 2102 share one. An unlisted type
// is checked against the general event schema.
QString xsdDoEvento(const QString& tp) {
  static const QMap<QString, QString> m = {{"110111", "envEventoCancNFe_v1.00.xsd"},
                                           {"110110", "envCCe_v1.00.xsd"},
                                           {"210200", "envConfRecebto_v1.00.xsd"},
                                           {"210210", "envConfRecebto_v1.00.xsd"},
                                           {"210220", "envConfRecebto_v1.00.xsd"},
                                           {"210240", "envConfRecebto_v1.00.xsd"},
                                           {"110140", "envEPEC_v1.00.xsd"},
                                           {"110112", "envEventoCancSubst_v1.00.xsd"},
                                           {"110130", "envEventoEntregaNFe_v1.00.xsd"},
                                           {"110131", "envEventoCancEntregaNFe_v1.00.xsd"},
                                           {"110150", "envEventoAtorInteressado_v1.00.xsd"}};
  return m.value(tp, QStringLiteral("envEvento_v1.00.xsd"));
}

}  // namespace

// Takes a request from its path to the finished envelope. Faults in the transport or the envelope
// change codigoHttp and are recorded with cStat 0; faults in the message are answered with HTTP
// 200 and a rejection code, as the service itself would do.
QByteArray AutoridadeTeste::Estado::trata(const QString& caminho, const QString& tipo, const QByteArray& corpo,
                                          const QString& cnpjCliente, int& codigoHttp) {
  RequisicaoRecebida rq;
  // Drops the query string and keeps the last part of the path: "/ws/NFeStatusServico4?x=1" gives
  // NFeStatusServico4.
  rq.servico = caminho.section(u'?', 0, 0).section(u'/', -1);
  rq.tipoConteudo = tipo;
  rq.envelope = corpo;
  rq.cnpjCertificadoCliente = cnpjCliente;
  // In SOAP 1.2 the action is a parameter of the content type. The 7 skips "action=", the value
  // ends at the next semicolon, and its quotes are removed.
  const qsizetype pa = tipo.indexOf(QStringLiteral("action="), 0, Qt::CaseInsensitive);
  if (pa >= 0) rq.acao = tipo.mid(pa + 7).section(u';', 0, 0).remove(u'"').trimmed();
  // Stores the request as filled in up to this moment. It locks m itself, so it must be called
  // while m is free.
  auto registra = [&](int cStat) {
    rq.cStat = cStat;
    std::lock_guard<std::mutex> g(m);
    reqs.push_back(rq);
  };

  // An empty schema name has two meanings: for NFeRecepcaoEvento4 the schema is chosen later from
  // the event type, and CscNFCe is not validated.
  static const QMap<QString, QPair<QString, QString>> servicos = {
      {"NFeStatusServico4", {"consStatServ_v4.00.xsd", "nfeStatusServicoNF"}},
      {"NFeAutorizacao4", {"enviNFe_v4.00.xsd", "nfeAutorizacaoLote"}},
      {"NFeRetAutorizacao4", {"consReciNFe_v4.00.xsd", "nfeRetAutorizacaoLote"}},
      {"NFeConsultaProtocolo4", {"consSitNFe_v4.00.xsd", "nfeConsultaNF"}},
      {"NFeInutilizacao4", {"inutNFe_v4.00.xsd", "nfeInutilizacaoNF"}},
      {"CadConsultaCadastro4", {"consCad_v2.00.xsd", "consultaCadastro"}},
      {"NFeRecepcaoEvento4", {"", "nfeRecepcaoEvento"}},
      {"NFeDistribuicaoDFe", {"distDFeInt_v1.01.xsd", "nfeDistDFeInteresse"}},
      {"CscNFCe", {"", "admCscNFCe"}}};
  static const QStringList servicosMDFe = {"MDFeStatusServico", "MDFeRecepcao",       "MDFeRetRecepcao",
                                           "MDFeConsulta",      "MDFeRecepcaoEvento", "MDFeConsNaoEnc"};
  static const QStringList servicosCTe = {"CTeStatusServicoV4", "CTeRecepcaoSincV4", "CTeConsultaV4",
                                          "CTeRecepcaoEventoV4"};
  if (!caminho.startsWith(QStringLiteral("/ws/")) ||
      (!servicos.contains(rq.servico) && !servicosMDFe.contains(rq.servico) && !servicosCTe.contains(rq.servico))) {  // a query string is ignored
    codigoHttp = 404;
    registra(0);
    return {};
  }
  if (!tipo.startsWith(QStringLiteral("application/soap+xml"), Qt::CaseInsensitive)) {
    codigoHttp = 415;
    registra(0);
    return {};
  }
  Doc env = le(corpo);
  xmlNode* raiz = env ? xmlDocGetRootElement(env.get()) : nullptr;
  // Insists on the SOAP 1.2 namespace, so an envelope of version 1.1 is refused although its root
  // has the same name.
  if (!eh(raiz, "Envelope") || !raiz->ns || !xmlStrEqual(raiz->ns->href, BAD_CAST kSoap12)) {
    codigoHttp = 500;
    registra(0);
    return falhaSoap(QStringLiteral("Envelope SOAP 1.2 inválido"));
  }
  xmlNode* body = nullptr;
  for (xmlNode* c = primeiroFilho(raiz); c; c = c->next)
    if (eh(c, "Body")) body = c;
  xmlNode* dadosMsg = primeiroFilho(body);
  // The other two document kinds have their own namespaces and message elements, so they leave
  // here. Their handlers put the status into rq.cStat and have released m when they return, which
  // lets registra lock it.
  if (rq.servico.startsWith(QStringLiteral("MDFe"))) {
    const QByteArray r = trataMDFe(rq, dadosMsg, codigoHttp);
    registra(rq.cStat);
    return r;
  }
  if (rq.servico.startsWith(QStringLiteral("CTe"))) {
    const QByteArray r = trataCTe(rq, dadosMsg, codigoHttp);
    registra(rq.cStat);
    return r;
  }
  const QString nsServico = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/") + rq.servico;
  // The body element has to carry the namespace of the very service called; a message posted to
  // the wrong address gets a fault.
  if (!dadosMsg || !dadosMsg->ns || nsServico != QString::fromUtf8(reinterpret_cast<const char*>(dadosMsg->ns->href))) {
    codigoHttp = 500;
    registra(0);
    return falhaSoap(QStringLiteral("Elemento do corpo fora do namespace do serviço ") + nsServico);
  }
  rq.elementoCorpo = QString::fromUtf8(reinterpret_cast<const char*>(dadosMsg->name));
  // The message: inside nfeDadosMsg (nfeDistDFeInteresse and consultaCadastro wrap it once more).
  xmlNode* alvo = dadosMsg;
  if (eh(alvo, "nfeDistDFeInteresse") || eh(alvo, "consultaCadastro"))
    if (xmlNode* f = primeiroFilho(alvo); eh(f, "nfeDadosMsg")) alvo = f;
  // Declared outside the branch because msg will point into this document until the end of the
  // method.
  Doc descompactado;
  xmlNode* msg = nullptr;
  if (eh(alvo, "nfeDadosMsgZip")) {
    xmlChar* c = xmlNodeGetContent(alvo);
    // Bad Base64 or bad compression leaves the document empty, so msg stays null and the fault for
    // a missing message below covers it.
    try {
      const QByteArray xml = kv::descompacta(kv::deBase64(QByteArray(reinterpret_cast<const char*>(c))));
      descompactado = le(xml);
    } catch (const EKvErro&) {
    }
    xmlFree(c);
    msg = descompactado ? xmlDocGetRootElement(descompactado.get()) : nullptr;
  } else {
    msg = primeiroFilho(alvo);
  }
  if (!msg) {
    codigoHttp = 500;
    registra(0);
    return falhaSoap(QStringLiteral("Mensagem do serviço ausente"));
  }
  // Written out as a document of its own, because the schema check needs the message without its
  // SOAP wrapping. The signatures are verified on these same bytes.
  rq.mensagem = serializa(msg);
  QString xsd = servicos.value(rq.servico).first;
  // The first event of the batch decides the schema for the whole message.
  if (rq.servico == QLatin1String("NFeRecepcaoEvento4")) xsd = xsdDoEvento(txt(msg, "tpEvento"));
  if (!xsd.isEmpty())
    rq.esquemaValido = kv::KvXmlSchema::validarBytes(rq.mensagem, pastaSchemas + u'/' + xsd, &rq.errosEsquema);
  else rq.esquemaValido = true;
  const auto assin = kv::verificaAssinaturas(rq.mensagem, certs->ca());
  rq.assinaturas = static_cast<int>(assin.size());
  for (const auto& a : assin) {
    // One invalid signature makes the result false, whatever its position among the others.
    rq.assinaturasValidas = rq.assinaturasValidas && a.valida;
    if (!a.valida) rq.errosAssinatura << a.erro;
  }

  int cStat = 0;
  QString ret;
  const QString s = rq.servico;
  {
    // Held while the service method runs, since those methods read and change the registry without
    // locking. The block ends before registra, which takes the same mutex.
    std::lock_guard<std::mutex> g(m);
    // A message that fails its schema is answered here and does not reach a service method, so it
    // changes nothing and takes no programmed outcome. A batch of notes gets 225, other services
    // 215.
    if (!rq.esquemaValido) {
      const QString motivo = s == QLatin1String("NFeAutorizacao4")
                                 ? QStringLiteral("Rejeição: Falha no Schema XML do lote de NFe")
                                 : QStringLiteral("Rejeição: Falha no schema XML");
      cStat = s == QLatin1String("NFeAutorizacao4") ? 225 : 215;
      const QString raizRet = s == QLatin1String("NFeAutorizacao4")         ? QStringLiteral("retEnviNFe")
                              : s == QLatin1String("NFeStatusServico4")     ? QStringLiteral("retConsStatServ")
                              : s == QLatin1String("NFeRetAutorizacao4")    ? QStringLiteral("retConsReciNFe")
                              : s == QLatin1String("NFeConsultaProtocolo4") ? QStringLiteral("retConsSitNFe")
                              : s == QLatin1String("NFeInutilizacao4")      ? QStringLiteral("retInutNFe")
                              : s == QLatin1String("NFeRecepcaoEvento4")    ? QStringLiteral("retEnvEvento")
                              : s == QLatin1String("NFeDistribuicaoDFe")    ? QStringLiteral("retDistDFeInt")
                                                                            : QStringLiteral("retConsCad");
      ret = QStringLiteral("<%1 versao=\"4.00\" xmlns=\"%2\">").arg(raizRet, QLatin1String(kNs)) +
            el("tpAmb", txt(msg, "tpAmb")) + el("verAplic", QLatin1String(kVerAplic)) +
            el("cStat", QString::number(cStat)) + el("xMotivo", motivo) + el("cUF", QStringLiteral("35")) +
            QStringLiteral("</%1>").arg(raizRet);
    } else if (s == QLatin1String("NFeStatusServico4")) {
      // From here on the message has the shape its schema prescribes, so the service methods look
      // elements up by name without checking the structure again.
      ret = status(msg, cStat);
    } else if (s == QLatin1String("NFeAutorizacao4")) {
      ret = autorizacao(msg, rq.mensagem, cnpjCliente, cStat);
    } else if (s == QLatin1String("NFeRetAutorizacao4")) {
      ret = retAutorizacao(msg, cStat);
    } else if (s == QLatin1String("NFeConsultaProtocolo4")) {
      ret = consulta(msg, cStat);
    } else if (s == QLatin1String("NFeInutilizacao4")) {
      ret = inutilizacao(msg, rq.mensagem, cStat);
    } else if (s == QLatin1String("CadConsultaCadastro4")) {
      ret = cadastro(msg, cStat);
    } else if (s == QLatin1String("NFeRecepcaoEvento4")) {
      ret = evento(msg, rq.mensagem, cStat);
    } else if (s == QLatin1String("NFeDistribuicaoDFe")) {
      ret = distribuicao(msg, cStat);
    } else {
      ret = csc(msg, cStat);
    }
  }
  // For a batch the recorded status is that of the answer as a whole, such as 104; the results of
  // single notes are found in the protocols.
  registra(cStat);
  return envelope(s, QStringLiteral("nfeResultMsg"), ret);
}

// --- services ---------------------------------------------------------------

QString AutoridadeTeste::Estado::status(xmlNode* msg, int& cStat) {
  cStat = statusCStat;
  return QStringLiteral("<retConsStatServ versao=\"4.00\" xmlns=\"%1\">").arg(QLatin1String(kNs)) +
         el("tpAmb", txt(msg, "tpAmb")) + el("verAplic", QLatin1String(kVerAplic)) +
         el("cStat", QString::number(cStat)) + el("xMotivo", statusMotivo) +
         el("cUF", txt(msg, "cUF").isEmpty() ? QStringLiteral("35") : txt(msg, "cUF")) + el("dhRecbto", agora()) +
         el("tMed", QStringLiteral("1")) + QStringLiteral("</retConsStatServ>");
}

// The fields of a note the authority keeps, read from its NFe element.
Nota notaDe(xmlNode* nfe) {
  xmlNode* inf = acha(nfe->children, "infNFe");
  xmlNode* ide = acha(nfe->children, "ide");
  xmlNode* emit = acha(nfe->children, "emit");
  xmlNode* dest = acha(nfe->children, "dest");
  Nota n;
  // The Id is "NFe" followed by the 44 digits of the key, so the first three characters are cut
  // off. The signature's reference uses the full Id, which is why comparisons put "#NFe" back in
  // front.
  n.chave = atributo(inf, "Id").mid(3);
  n.cUF = txt(ide, "cUF");
  n.mod = txt(ide, "mod");
  n.serie = txt(ide, "serie");
  n.nNF = txt(ide, "nNF");
  n.dhEmi = txt(ide, "dhEmi");
  n.tpNF = txt(ide, "tpNF");
  // An issuer without a CNPJ is identified by CPF in the same field; the checks for duplicates and
  // ranges then work for both.
  n.cnpjEmit = txt(emit, "CNPJ").isEmpty() ? txt(emit, "CPF") : txt(emit, "CNPJ");
  n.xNomeEmit = txt(emit, "xNome");
  n.ieEmit = txt(emit, "IE");
  n.cnpjDest = dest ? (txt(dest, "CNPJ").isEmpty() ? txt(dest, "CPF") : txt(dest, "CNPJ")) : QString();
  n.vNF = txt(acha(nfe->children, "ICMSTot"), "vNF");
  n.digVal = txt(acha(nfe->children, "Signature"), "DigestValue");
  return n;
}

// Judges each note of the batch and stores the authorised and denied ones, then answers with the
// protocols (synchronous) or a receipt for retAutorizacao (asynchronous). The results are final
// here; the receipt just delays their delivery.
QString AutoridadeTeste::Estado::autorizacao(xmlNode* msg, const QByteArray& texto, const QString& cnpjCliente,
                                             int& cStat) {
  const bool sinc = txt(msg, "indSinc") == QLatin1String("1");
  const auto nfes = todos(msg->children, "NFe");
  // Verified once over the whole batch; inside the loop each note finds its own signature by
  // reference.
  const auto assin = kv::verificaAssinaturas(texto, certs->ca());
  const QString dh = agora();
  QString cUFLote = QStringLiteral("35");
  QString tpAmbLote = QStringLiteral("2");
  QStringList protocolos;
  for (xmlNode* nfe : nfes) {
    Nota n = notaDe(nfe);
    const QString chave = n.chave;
    const QString tpAmb = txt(acha(nfe->children, "ide"), "tpAmb");
    cUFLote = n.cUF;
    tpAmbLote = tpAmb;
    // Stays false when no signature refers to this note, so an unsigned note is treated like one
    // with a wrong signature.
    bool assinada = false;
    for (const auto& a : assin)
      if (a.uri == QStringLiteral("#NFe") + chave) assinada = a.valida;
    int st = 100;
    QString motivo = QStringLiteral("Autorizado o uso da NF-e");
    // The first failing check decides the code, in the order signature, certificate, known key,
    // number. An unsigned copy of a stored note therefore gets 297 and not 204.
    if (!assinada) {
      st = 297;
      motivo = QStringLiteral("Rejeição: Assinatura difere do calculado");
    } else if (!cnpjCliente.isEmpty() && n.cnpjEmit.left(8) != cnpjCliente.left(8)) {
      // Only the first eight digits count, which identify the company, so a branch may be sent
      // with the head office's certificate: 11222333000181 and 11222333000262 agree.
      st = 213;
      motivo = QStringLiteral("Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital");
    } else if (notas.count(chave)) {
      st = 204;
      motivo = QStringLiteral("Rejeição: Duplicidade de NF-e [nRec:%1]").arg(QStringLiteral("0").repeated(15));
    } else {
      // The key is new here, so this looks for the same issuer, model, series and number under
      // another key. Series and numbers are compared as integers, so "001" equals "1".
      for (const auto& [k, outra] : notas)
        if (outra.cnpjEmit == n.cnpjEmit && outra.mod == n.mod && outra.serie.toInt() == n.serie.toInt() &&
            outra.nNF.toInt() == n.nNF.toInt()) {
          st = 539;
          motivo = QStringLiteral("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: %1]").arg(k);
        }
      // Voided ranges matter only while no duplicate was found, so 539 takes precedence over 206.
      for (const auto& i : inutilizadas)
        if (st == 100 && i.cnpj == n.cnpjEmit && i.mod == n.mod && i.serie.toInt() == n.serie.toInt() &&
            n.nNF.toInt() >= i.ini && n.nNF.toInt() <= i.fim) {
          st = 206;
          motivo = QStringLiteral("Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ");
        }
    }
    // Taken only by a note that would have been authorised. Copy first, then pop: the front entry
    // is gone afterwards.
    if (st == 100 && !programadas.empty()) {
      std::tie(st, motivo) = programadas.front();
      programadas.pop_front();
    }
    // These codes refuse the use of the note but still record it: it gets a protocol number and is
    // stored, so sending the same key again gives 204.
    const bool denegada = st == 110 || st == 205 || st == 301 || st == 302;
    // 150: authorised all the same, out of time.
    const bool autorizada = st == 100 || st == 150;
    n.cStat = st;
    QString nProt;
    if (autorizada || denegada) {
      nProt = novoProt(n.cUF);
      n.nProt = nProt;
      n.dhRecbto = dh;
      n.xmlNFe = serializa(nfe);
    }
    // nProt is still empty for a rejected note, so its protocol carries the code and reason
    // without a number.
    const QString prot = protNFe(tpAmb, chave, nProt, n.digVal, st, motivo, dh);
    if (autorizada || denegada) {
      n.protNFe = prot.toUtf8();
      n.nsu = ++contNsu;
      // Stored inside the loop, so a later note of the same batch with the same key or number
      // already counts as a duplicate.
      notas[chave] = n;
      ordemNotas << chave;
    }
    protocolos << prot;
  }
  const QString cab = QStringLiteral("<retEnviNFe versao=\"4.00\" xmlns=\"%1\">").arg(QLatin1String(kNs)) +
                      el("tpAmb", tpAmbLote) + el("verAplic", QLatin1String(kVerAplic));
  if (sinc && nfes.size() > 1) {
    cStat = 452;
    return cab + el("cStat", QStringLiteral("452")) +
           el("xMotivo", QStringLiteral("Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e")) +
           el("cUF", cUFLote) + el("dhRecbto", dh) + QStringLiteral("</retEnviNFe>");
  }
  if (sinc) {
    cStat = 104;
    return cab + el("cStat", QStringLiteral("104")) + el("xMotivo", QStringLiteral("Lote processado")) +
           el("cUF", cUFLote) + el("dhRecbto", dh) + protocolos.join(QString()) + QStringLiteral("</retEnviNFe>");
  }
  // Two digits for the state and thirteen for the counter: the first receipt for state 35 is
  // 350000000000001. retAutorizacao reads the state back from these first two digits.
  const QString nRec = QStringLiteral("%1%2").arg(cUFLote.right(2)).arg(++contRec, 13, 10, QChar(u'0'));
  recibos[nRec].protocolos = protocolos;
  cStat = 103;
  return cab + el("cStat", QStringLiteral("103")) + el("xMotivo", QStringLiteral("Lote recebido com sucesso")) +
         el("cUF", cUFLote) + el("dhRecbto", dh) + QStringLiteral("<infRec>") + el("nRec", nRec) +
         el("tMed", QStringLiteral("1")) + QStringLiteral("</infRec></retEnviNFe>");
}

// Answers a receipt query from the stored protocols without judging the notes again. The receipt
// is kept, so asking again gives the same result.
QString AutoridadeTeste::Estado::retAutorizacao(xmlNode* msg, int& cStat) {
  const QString nRec = txt(msg, "nRec");
  QString r = QStringLiteral("<retConsReciNFe versao=\"4.00\" xmlns=\"%1\">").arg(QLatin1String(kNs)) +
              el("tpAmb", txt(msg, "tpAmb")) + el("verAplic", QLatin1String(kVerAplic)) + el("nRec", nRec);
  auto it = recibos.find(nRec);
  if (it == recibos.end()) {
    cStat = 106;
    return r + el("cStat", QStringLiteral("106")) + el("xMotivo", QStringLiteral("Lote não localizado")) +
           el("cUF", QStringLiteral("35")) + el("dhRecbto", agora()) + QStringLiteral("</retConsReciNFe>");
  }
  // Comes after the lookup, so an unknown receipt gets 106 and leaves the programmed number as it
  // is.
  if (emProcessamento > 0) {
    --emProcessamento;
    ++it->second.consultas;
    cStat = 105;
    return r + el("cStat", QStringLiteral("105")) + el("xMotivo", QStringLiteral("Lote em processamento")) +
           el("cUF", nRec.left(2)) + el("dhRecbto", agora()) + QStringLiteral("</retConsReciNFe>");
  }
  cStat = 104;
  return r + el("cStat", QStringLiteral("104")) + el("xMotivo", QStringLiteral("Lote processado")) +
         el("cUF", nRec.left(2)) + el("dhRecbto", agora()) + it->second.protocolos.join(QString()) +
         QStringLiteral("</retConsReciNFe>");
}

// Answers from the registry: the present status of the note, its protocol and its events in the
// order registered. An unknown key gets 217, with the state taken from the first two digits of the
// key.
QString AutoridadeTeste::Estado::consulta(xmlNode* msg, int& cStat) {
  const QString chave = txt(msg, "chNFe");
  QString r = QStringLiteral("<retConsSitNFe versao=\"4.00\" xmlns=\"%1\">").arg(QLatin1String(kNs)) +
              el("tpAmb", txt(msg, "tpAmb")) + el("verAplic", QLatin1String(kVerAplic));
  auto it = notas.find(chave);
  if (it == notas.end()) {
    cStat = 217;
    return r + el("cStat", QStringLiteral("217")) +
           el("xMotivo", QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")) +
           el("cUF", chave.left(2)) + el("dhRecbto", agora()) + el("chNFe", chave) + QStringLiteral("</retConsSitNFe>");
  }
  const Nota& n = it->second;
  cStat = n.cStat;
  const QString motivo = n.cStat == 101   ? QStringLiteral("Cancelamento de NF-e homologado")
                         : n.cStat == 100 ? QStringLiteral("Autorizado o uso da NF-e")
                         : n.cStat == 150 ? QStringLiteral("Autorizado o uso da NF-e, autorização fora de prazo")
                                          : QStringLiteral("Uso Denegado");
  QString prot = QString::fromUtf8(n.protNFe);
  // The stored protocol normally goes out byte for byte; it is rebuilt only to show another
  // digest. For a cancelled note the code inside becomes 100 again, because this protocol is that
  // of the authorisation while the 101 stands in the outer answer.
  if (!digValConsulta.isEmpty())
    prot =
        protNFe(txt(msg, "tpAmb"), chave, n.nProt, digValConsulta, n.cStat == 101 ? 100 : n.cStat, motivo, n.dhRecbto);
  r += el("cStat", QString::number(n.cStat)) + el("xMotivo", motivo) + el("cUF", n.cUF) + el("dhRecbto", agora()) +
       el("chNFe", chave) + prot;
  for (const Evento& e : n.eventos) r += QString::fromUtf8(e.procEvento);
  return r + QStringLiteral("</retConsSitNFe>");
}

// Voids a range of numbers for one issuer, model and series. A success is kept in inutilizadas,
// where autorizacao looks before it accepts a number.
QString AutoridadeTeste::Estado::inutilizacao(xmlNode* msg, const QByteArray& texto, int& cStat) {
  xmlNode* inf = acha(msg, "infInut");
  Inutilizacao i;
  i.cnpj = txt(inf, "CNPJ").isEmpty() ? txt(inf, "CPF") : txt(inf, "CNPJ");
  i.mod = txt(inf, "mod");
  i.serie = txt(inf, "serie");
  i.ini = txt(inf, "nNFIni").toInt();
  i.fim = txt(inf, "nNFFin").toInt();
  const QString cUF = txt(inf, "cUF");
  const auto assin = kv::verificaAssinaturas(texto, certs->ca());
  // The request must carry exactly one signature, and that must be valid; none or two give 297.
  const bool assinada = assin.size() == 1 && assin[0].valida;
  int st = 102;
  QString motivo = QStringLiteral("Inutilização de número homologado");
  if (!assinada) {
    st = 297;
    motivo = QStringLiteral("Rejeição: Assinatura difere do calculado");
  } else {
    // Only an equal range counts as repeated: asking for 1 to 10 twice gives 563 the second time.
    for (const auto& o : inutilizadas)
      if (o.cnpj == i.cnpj && o.mod == i.mod && o.serie.toInt() == i.serie.toInt() && o.ini == i.ini &&
          o.fim == i.fim) {
        st = 563;
        motivo = QStringLiteral("Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização");
      }
    // One stored note inside the range is enough to refuse it, cancelled and denied notes
    // included, as their numbers are used too. A range with note 7 in it, such as 5 to 9, gets
    // 241.
    for (const auto& [k, n] : notas)
      if (st == 102 && n.cnpjEmit == i.cnpj && n.mod == i.mod && n.serie.toInt() == i.serie.toInt() &&
          n.nNF.toInt() >= i.ini && n.nNF.toInt() <= i.fim) {
        st = 241;
        motivo = QStringLiteral("Rejeição: Um número da faixa já foi utilizado");
      }
  }
  cStat = st;
  QString nProt;
  // A refused request leaves no range behind and uses up no protocol number.
  if (st == 102) {
    inutilizadas.push_back(i);
    nProt = novoProt(cUF);
  }
  QString r = QStringLiteral("<retInutNFe versao=\"4.00\" xmlns=\"%1\"><infInut").arg(QLatin1String(kNs)) +
              (nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID%1\"").arg(nProt)) + u'>' +
              el("tpAmb", txt(inf, "tpAmb")) + el("verAplic", QLatin1String(kVerAplic)) +
              el("cStat", QString::number(st)) + el("xMotivo", motivo) + el("cUF", cUF);
  // The details of the range are repeated only on success; a refusal answers the code and reason.
  // The length of the identifier tells a CNPJ (14 digits) from a CPF.
  if (st == 102)
    r += el("ano", txt(inf, "ano")) + (i.cnpj.size() == 14 ? el("CNPJ", i.cnpj) : el("CPF", i.cnpj)) +
         el("mod", i.mod) + el("serie", i.serie) + el("nNFIni", txt(inf, "nNFIni")) + el("nNFFin", txt(inf, "nNFFin"));
  r += el("dhRecbto", agora());
  if (!nProt.isEmpty()) r += el("nProt", nProt);
  return r + QStringLiteral("</infInut></retInutNFe>");
}

// Needs no registry: it echoes what was asked and fills the rest with fixed data of a made-up
// taxpayer. A CNPJ that begins with eight zeros is the way to get the answer "not registered".
QString AutoridadeTeste::Estado::cadastro(xmlNode* msg, int& cStat) {
  const QString uf = txt(msg, "UF");
  const QString cnpj = txt(msg, "CNPJ"), ie = txt(msg, "IE"), cpf = txt(msg, "CPF");
  QString r = QStringLiteral("<retConsCad versao=\"2.00\" xmlns=\"%1\"><infCons>").arg(QLatin1String(kNs)) +
              el("verAplic", QLatin1String(kVerAplic));
  // The answer names the identifier the query used, with IE before CNPJ before CPF when several
  // are present.
  const QString id = !ie.isEmpty() ? el("IE", ie) : !cnpj.isEmpty() ? el("CNPJ", cnpj) : el("CPF", cpf);
  if (cnpj.startsWith(QStringLiteral("00000000"))) {
    cStat = 259;
    return r + el("cStat", QStringLiteral("259")) +
           el("xMotivo", QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF")) +
           el("UF", uf) + id + el("dhCons", agora()) + el("cUF", QStringLiteral("35")) +
           QStringLiteral("</infCons></retConsCad>");
  }
  cStat = 111;
  return r + el("cStat", QStringLiteral("111")) +
         el("xMotivo", QStringLiteral("Consulta cadastro com uma ocorrência")) + el("UF", uf) + id +
         el("dhCons", agora()) + el("cUF", QStringLiteral("35")) + QStringLiteral("<infCad>") +
         el("IE", ie.isEmpty() ? QStringLiteral("110042490114") : ie) +
         el("CNPJ", cnpj.isEmpty() ? QStringLiteral("11222333000181") : cnpj) + el("UF", uf) +
         el("cSit", QStringLiteral("1")) + el("indCredNFe", QStringLiteral("1")) +
         el("indCredCTe", QStringLiteral("4")) + el("xNome", QStringLiteral("EMPRESA TESTE LTDA")) +
         el("xFant", QStringLiteral("LOJA TESTE")) +
         el("xRegApur", QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO")) +
         el("CNAE", QStringLiteral("4751201")) + el("dIniAtiv", QStringLiteral("2010-03-15")) +
         el("dUltSit", QStringLiteral("2010-03-15")) + QStringLiteral("<ender>") +
         el("xLgr", QStringLiteral("RUA DAS FLORES")) + el("nro", QStringLiteral("100")) +
         el("xBairro", QStringLiteral("CENTRO")) + el("cMun", QStringLiteral("3550308")) +
         el("xMun", QStringLiteral("SAO PAULO")) + el("CEP", QStringLiteral("01001000")) +
         QStringLiteral("</ender></infCad></infCons></retConsCad>");
}

// Handles a batch of events on stored notes, each with a result of its own. Registered events are
// attached to their note, from where consulta and distribuicao hand them out.
QString AutoridadeTeste::Estado::evento(xmlNode* msg, const QByteArray& texto, int& cStat) {
  const auto assin = kv::verificaAssinaturas(texto, certs->ca());
  const QString idLote = txt(msg, "idLote");
  QString tpAmbLote = QStringLiteral("2");
  QString rets;
  for (xmlNode* ev : todos(msg->children, "evento")) {
    xmlNode* inf = acha(ev->children, "infEvento");
    const QString id = atributo(inf, "Id");
    const QString chave = txt(inf, "chNFe"), tp = txt(inf, "tpEvento"), seq = txt(inf, "nSeqEvento");
    const QString tpAmb = txt(inf, "tpAmb"), cOrgao = txt(inf, "cOrgao");
    tpAmbLote = tpAmb;
    const QString desc = txt(inf, "descEvento");
    bool assinada = false;
    // The reference has to name this event's Id, so the signature of one event in the batch does
    // not vouch for another.
    for (const auto& a : assin)
      if (a.uri == u'#' + id) assinada = a.valida;
    int st = 135;
    QString motivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    auto it = notas.find(chave);
    if (!assinada) {
      st = 297;
      motivo = QStringLiteral("Rejeição: Assinatura difere do calculado");
    } else if (it == notas.end()) {
      st = 494;
      motivo = QStringLiteral("Rejeição: Chave de Acesso inexistente");
    } else {
      // Same type and same sequence number means a duplicate, compared as integers. As this comes
      // before the status check, a cancellation sent twice gets 573 and not 580, although the note
      // is already at 101.
      for (const Evento& e : it->second.eventos)
        if (e.tpEvento == tp && e.nSeq.toInt() == seq.toInt()) {
          st = 573;
          motivo = QStringLiteral("Rejeição: Duplicidade de Evento");
        }
      // Events need an authorised note (100 or 150); a cancelled or denied one gives 580.
      if (st == 135 && it->second.cStat != 100 && it->second.cStat != 150) {
        st = 580;
        motivo = QStringLiteral("Rejeição: O evento exige uma NF-e autorizada");
      } else if (st == 135 && tp == QLatin1String("110111") && txt(inf, "nProt") != it->second.nProt) {
        // A cancellation has to quote the protocol number under which the note was authorised.
        st = 222;
        motivo = QStringLiteral("Rejeição: Protocolo de Autorização de Uso difere do cadastrado");
      }
    }
    // Asked only when the checks passed, so a programmed code cannot register an event on an
    // unknown note. The code below relies on this when it uses the iterator.
    if (st == 135 && !eventosProgramados.empty()) {
      std::tie(st, motivo) = eventosProgramados.front();
      eventosProgramados.pop_front();
    }
    // A programmed code of an event registered all the same (136, or 155 for a
    // cancellation out of time) registers it as 135 does.
    const bool registrado = st == 135 || st == 136 || st == 155;
    const QString dh = agora();
    QString nProt;
    if (registrado) nProt = novoProt(chave.left(2));
    const QString ret = QStringLiteral("<retEvento versao=\"1.00\"><infEvento") +
                        (nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID%1\"").arg(nProt)) + u'>' +
                        el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) + el("cOrgao", cOrgao) +
                        el("cStat", QString::number(st)) + el("xMotivo", motivo) + el("chNFe", chave) +
                        el("tpEvento", tp) + el("xEvento", desc) + el("nSeqEvento", seq) + el("dhRegEvento", dh) +
                        (nProt.isEmpty() ? QString() : el("nProt", nProt)) + QStringLiteral("</infEvento></retEvento>");
    if (registrado) {
      Evento e;
      e.tpEvento = tp;
      e.nSeq = seq;
      e.nProt = nProt;
      e.dhReg = dh;
      e.xEvento = desc;
      e.cnpj = txt(inf, "CNPJ");
      e.dhEvento = txt(inf, "dhEvento");
      // Keeps the event as the client sent it together with the answer given, which is what a
      // later query or distribution returns.
      e.procEvento = QByteArray("<procEventoNFe versao=\"1.00\" xmlns=\"") + kNs + "\">" + serializa(ev) +
                     ret.toUtf8() + "</procEventoNFe>";
      e.nsu = ++contNsu;
      it->second.eventos.push_back(e);
      // From now on consulta reports 101, the distributed summary marks the note as cancelled, and
      // further events on it are refused.
      if (tp == QLatin1String("110111")) it->second.cStat = 101;
    }
    rets += ret;
  }
  // The batch counts as processed whatever happened to its events; a client has to read the code
  // of each retEvento.
  cStat = 128;
  return QStringLiteral("<retEnvEvento versao=\"1.00\" xmlns=\"%1\">").arg(QLatin1String(kNs)) + el("idLote", idLote) +
         el("tpAmb", tpAmbLote) + el("verAplic", QLatin1String(kVerAplic)) + el("cOrgao", QStringLiteral("35")) +
         el("cStat", QStringLiteral("128")) + el("xMotivo", QStringLiteral("Lote de evento processado")) + rets +
         QStringLiteral("</retEnvEvento>");
}

// Delivers stored documents to a company that issued or received them. A request asks for one NSU,
// for one key, or for what follows the last NSU it has seen, and is tried in that order.
QString AutoridadeTeste::Estado::distribuicao(xmlNode* msg, int& cStat) {
  const QString cnpj = txt(msg, "CNPJ").isEmpty() ? txt(msg, "CPF") : txt(msg, "CNPJ");
  const qint64 ult = txt(msg, "ultNSU").toLongLong();
  const qint64 nsuPedido = txt(msg, "NSU").toLongLong();
  const QString chavePedida = txt(msg, "chNFe");
  struct Item {
    qint64 nsu;
    QString schema;
    QByteArray xml;
  };
  std::vector<Item> itens;
  // NSUs are written with 15 digits: 42 becomes 000000000000042.
  auto nsuTxt = [](qint64 n) { return QStringLiteral("%1").arg(n, 15, 10, QChar(u'0')); };
  for (const QString& k : ordemNotas) {
    const Nota& n = notas.at(k);
    if (n.cnpjEmit != cnpj && n.cnpjDest != cnpj) continue;
    // Each note is handed out whole and as a summary; each event likewise.
    itens.push_back({n.nsu, QStringLiteral("procNFe_v4.00.xsd"), n.nfeProc()});
    const QString res = QStringLiteral("<resNFe versao=\"1.01\" xmlns=\"%1\">").arg(QLatin1String(kNs)) +
                        el("chNFe", n.chave) + el(n.cnpjEmit.size() == 14 ? "CNPJ" : "CPF", n.cnpjEmit) +
                        el("xNome", n.xNomeEmit) + el("IE", n.ieEmit) + el("dhEmi", n.dhEmi) + el("tpNF", n.tpNF) +
                        el("vNF", n.vNF) + el("digVal", n.digVal) + el("dhRecbto", n.dhRecbto) + el("nProt", n.nProt) +
                        el("cSitNFe", n.cStat == 101 ? QStringLiteral("3") : QStringLiteral("1")) +
                        QStringLiteral("</resNFe>");
    // Has the same NSU as the full note above, so a client that asks for this number gets both
    // forms.
    itens.push_back({n.nsu, QStringLiteral("resNFe_v1.01.xsd"), res.toUtf8()});
    for (const Evento& e : n.eventos) {
      itens.push_back({e.nsu, QStringLiteral("procEventoNFe_v1.00.xsd"), e.procEvento});
      const QString re = QStringLiteral("<resEvento versao=\"1.01\" xmlns=\"%1\">").arg(QLatin1String(kNs)) +
                         el("cOrgao", n.cUF) + el("CNPJ", e.cnpj) + el("chNFe", n.chave) + el("dhEvento", e.dhEvento) +
                         el("tpEvento", e.tpEvento) + el("nSeqEvento", e.nSeq) + el("xEvento", e.xEvento) +
                         el("dhRecbto", e.dhReg) + el("nProt", e.nProt) + QStringLiteral("</resEvento>");
      itens.push_back({e.nsu, QStringLiteral("resEvento_v1.01.xsd"), re.toUtf8()});
    }
  }
  QString docs;
  qint64 ultimo = ult, maximo = contNsu;
  // Ordered by NSU, at most loteDistribuicao documents an answer (0: all).
  std::stable_sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) { return a.nsu < b.nsu; });
  int noLote = 0;
  for (const Item& i : itens) {
    // A key finds just the full notes, not summaries or events. With ultNSU the comparison is
    // strict, so the document with that very number is not sent again.
    const bool quer = nsuPedido > 0 ? i.nsu == nsuPedido
                      : !chavePedida.isEmpty()
                          ? i.schema.startsWith(QStringLiteral("procNFe")) && i.xml.contains(chavePedida.toUtf8())
                          : i.nsu > ult;
    if (!quer) continue;
    if (loteDistribuicao > 0 && noLote == loteDistribuicao && i.nsu != ultimo) break;
    ++noLote;
    // Each document travels compressed and in Base64, so its markup does not mix with that of the
    // answer.
    docs += QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
                .arg(nsuTxt(i.nsu), i.schema, QString::fromLatin1(kv::paraBase64(kv::compactaGzip(i.xml))));
    ultimo = std::max(ultimo, i.nsu);
  }
  // Without a document the answer is 137, the lote element is left out and ultNSU returns the
  // number that the client sent.
  cStat = docs.isEmpty() ? 137 : 138;
  return QStringLiteral("<retDistDFeInt versao=\"1.01\" xmlns=\"%1\">").arg(QLatin1String(kNs)) +
         el("tpAmb", txt(msg, "tpAmb")) + el("verAplic", QLatin1String(kVerAplic)) +
         el("cStat", QString::number(cStat)) +
         el("xMotivo",
            docs.isEmpty() ? QStringLiteral("Nenhum documento localizado") : QStringLiteral("Documento localizado")) +
         el("dhResp", agora()) + el("ultNSU", nsuTxt(ultimo)) + el("maxNSU", nsuTxt(maximo)) +
         (docs.isEmpty() ? QString()
                         : QStringLiteral("<loteDistDFeInt>") + docs + QStringLiteral("</loteDistDFeInt>")) +
         QStringLiteral("</retDistDFeInt>");
}

// Answers the three operations with fixed data and keeps nothing: 1 gives 150, 2 gives 151 and
// other values give 152. Since no code is stored, a query after a revocation still answers with
// one.
QString AutoridadeTeste::Estado::csc(xmlNode* msg, int& cStat) {
  const QString op = txt(msg, "indOp");
  cStat = op == QLatin1String("1") ? 150 : op == QLatin1String("2") ? 151 : 152;
  const QString motivo = cStat == 150   ? QStringLiteral("CSC consultado com sucesso")
                         : cStat == 151 ? QStringLiteral("Novo CSC gerado com sucesso")
                                        : QStringLiteral("CSC revogado com sucesso");
  QString dados;
  if (cStat != 152)
    dados = QStringLiteral("<dadosCsc>") + el("idCsc", QStringLiteral("000001")) +
            el("codigoCsc", QStringLiteral("A1B2C3D4E5F6G7H8")) + QStringLiteral("</dadosCsc>");
  return QStringLiteral("<retAdmCscNFCe versao=\"1.00\" xmlns=\"%1\">").arg(QLatin1String(kNs)) +
         el("tpAmb", txt(msg, "tpAmb")) + el("indOp", op) + el("cStat", QString::number(cStat)) +
         el("xMotivo", motivo) + dados + QStringLiteral("</retAdmCscNFCe>");
}

// --- MDF-e -------------------------------------------------------------------

namespace {
const char* const kNsMDFe = "http://www.portalfiscal.inf.br/mdfe";

// Writes the opening tag only; the caller appends the content and the matching closing tag.
QString abreMDFe(const char* raiz) {
  return QStringLiteral("<%1 versao=\"3.00\" xmlns=\"%2\">").arg(QLatin1String(raiz), QLatin1String(kNsMDFe));
}

// ret is finished XML and goes in unescaped. The service name completes the namespace of the
// result element.
QByteArray envelopeMDFe(const QString& servico, const QString& ret) {
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\"><soap:Body>"
                         "<mdfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/%2\">%3</mdfeResultMsg>"
                         "</soap:Body></soap:Envelope>")
              .arg(QLatin1String(kSoap12), servico, ret))
      .toUtf8();
}
}  // namespace

// The MDF-e schemas lie in a folder of their own, separate from the one given to the constructor,
// so set it before the first MDF-e request.
void AutoridadeTeste::defineEsquemasMDFe(const QString& pasta) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->pastaSchemasMDFe = pasta;
}

QString AutoridadeTeste::tabelaServicosMDFe() const {
  const QString b = urlBase() + QStringLiteral("/ws/");
  QString t = QStringLiteral("; Autoridade de teste (MDF-e)\r\n");
  for (const char* amb : {"P", "H"}) {
    t += QStringLiteral("[MDFe_%1]\r\n").arg(QLatin1String(amb));
    for (const char* s : {"MDFeStatusServico", "MDFeRecepcao", "MDFeRetRecepcao", "MDFeConsulta",
                          "MDFeRecepcaoEvento", "MDFeConsNaoEnc"})
      t += QStringLiteral("%1_3.00=%2%1\r\n").arg(QLatin1String(s), b);
  }
  return t;
}

// Applies to the next manifest with a valid signature and a new key. Only 100 authorises and
// stores it; the outcome reaches the client through the receipt query, not in the answer to the
// reception.
void AutoridadeTeste::programaAutorizacaoMDFe(int cStat, const QString& xMotivo) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->mdfeProgramadas.emplace_back(cStat, xMotivo);
}

// Unlike a programmed authorisation this needs no passing checks: the next query takes it even
// when the key is unknown.
void AutoridadeTeste::programaConsultaMDFe(int cStat, const QString& xMotivo) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->consultasMDFeProgramadas.emplace_back(cStat, xMotivo);
}

// 0 for an unknown key, otherwise 100, 101 or 132 as left by the last event.
int AutoridadeTeste::situacaoMDFe(const QString& chave) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto it = e_->manifestos.find(chave);
  return it == e_->manifestos.end() ? 0 : it->second.situacao;
}

// Manifests are not removed on cancellation or closing, so this counts those authorised since the
// object was created.
int AutoridadeTeste::manifestosAutorizados() const {
  std::lock_guard<std::mutex> g(e_->m);
  return static_cast<int>(e_->manifestos.size());
}

// The MDF-e counterpart of trata after the envelope check. It has to be called without m, which it
// takes twice: briefly for the schema folder and then for the answer. The status is left in
// rq.cStat for the caller to record.
QByteArray AutoridadeTeste::Estado::trataMDFe(RequisicaoRecebida& rq, xmlNode* dadosMsg, int& codigoHttp) {
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/") + rq.servico;
  if (!eh(dadosMsg, "mdfeDadosMsg") || !dadosMsg->ns ||
      ns != QString::fromUtf8(reinterpret_cast<const char*>(dadosMsg->ns->href))) {
    codigoHttp = 500;
    return falhaSoap(QStringLiteral("Elemento do corpo fora do namespace do serviço ") + ns);
  }
  rq.elementoCorpo = QStringLiteral("mdfeDadosMsg");
  xmlNode* msg = primeiroFilho(dadosMsg);
  if (!msg) {
    codigoHttp = 500;
    return falhaSoap(QStringLiteral("Mensagem do serviço ausente"));
  }
  rq.mensagem = serializa(msg);
  static const QMap<QString, QString> xsds = {{"MDFeStatusServico", "consStatServMDFe_v3.00.xsd"},
                                              {"MDFeRecepcao", "enviMDFe_v3.00.xsd"},
                                              {"MDFeRetRecepcao", "consReciMDFe_v3.00.xsd"},
                                              {"MDFeConsulta", "consSitMDFe_v3.00.xsd"},
                                              {"MDFeRecepcaoEvento", "eventoMDFe_v3.00.xsd"},
                                              {"MDFeConsNaoEnc", "consMDFeNaoEnc_v3.00.xsd"}};
  // Copied under the lock so that validation and signature checks can run without it, while the
  // test's thread goes on using the object.
  QString pasta;
  {
    std::lock_guard<std::mutex> g(m);
    pasta = pastaSchemasMDFe;
  }
  rq.esquemaValido =
      kv::KvXmlSchema::validarBytes(rq.mensagem, pasta + u'/' + xsds.value(rq.servico), &rq.errosEsquema);
  // The modal and the event's own group against their schemas.
  auto valida = [&](const char* elemento, const QString& xsd) {
    if (xmlNode* n = acha(msg, elemento)) {
      QByteArray t = serializa(n);
      const QByteArray abre = QByteArray("<") + elemento;
      if (!t.contains("xmlns=")) t.replace(abre, QByteArray(abre + " xmlns=\"" + kNsMDFe + "\""));
      // The validation stands on the left so that it runs even when the message is already
      // invalid; its errors are then listed too.
      rq.esquemaValido = kv::KvXmlSchema::validarBytes(t, pasta + u'/' + xsd, &rq.errosEsquema) && rq.esquemaValido;
    }
  };
  valida("rodo", QStringLiteral("mdfeModalRodoviario_v3.00.xsd"));
  valida("evCancMDFe", QStringLiteral("evCancMDFe_v3.00.xsd"));
  valida("evEncMDFe", QStringLiteral("evEncMDFe_v3.00.xsd"));
  const auto assin = kv::verificaAssinaturas(rq.mensagem, certs->ca());
  rq.assinaturas = static_cast<int>(assin.size());
  for (const auto& a : assin) {
    rq.assinaturasValidas = rq.assinaturasValidas && a.valida;
    if (!a.valida) rq.errosAssinatura << a.erro;
  }
  const QString s = rq.servico;
  const QString tpAmb = txt(msg, "tpAmb").isEmpty() ? QStringLiteral("2") : txt(msg, "tpAmb");
  int cStat = 0;
  QString ret;
  // Held to the end of the method, because recepcaoMDFe and eventoMDFe change the registry and
  // expect it locked.
  std::lock_guard<std::mutex> g(m);
  if (!rq.esquemaValido) {
    cStat = 215;
    const QString raiz = s == QLatin1String("MDFeStatusServico")    ? QStringLiteral("retConsStatServMDFe")
                         : s == QLatin1String("MDFeRecepcao")       ? QStringLiteral("retEnviMDFe")
                         : s == QLatin1String("MDFeRetRecepcao")    ? QStringLiteral("retConsReciMDFe")
                         : s == QLatin1String("MDFeConsulta")       ? QStringLiteral("retConsSitMDFe")
                         : s == QLatin1String("MDFeRecepcaoEvento") ? QStringLiteral("retEventoMDFe")
                                                                    : QStringLiteral("retConsMDFeNaoEnc");
    ret = abreMDFe(raiz.toLatin1().constData()) + el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) +
          el("cStat", QStringLiteral("215")) + el("xMotivo", QStringLiteral("Rejeição: Falha no schema XML")) +
          el("cUF", QStringLiteral("43")) + QStringLiteral("</%1>").arg(raiz);
  } else if (s == QLatin1String("MDFeStatusServico")) {
    cStat = statusCStat;
    ret = abreMDFe("retConsStatServMDFe") + el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) +
          el("cStat", QString::number(cStat)) + el("xMotivo", statusMotivo) + el("cUF", QStringLiteral("43")) +
          el("dhRecbto", agora()) + el("tMed", QStringLiteral("1")) + QStringLiteral("</retConsStatServMDFe>");
  } else if (s == QLatin1String("MDFeRecepcao")) {
    ret = recepcaoMDFe(msg, rq.mensagem, cStat);
  } else if (s == QLatin1String("MDFeRetRecepcao")) {
    const QString nRec = txt(msg, "nRec");
    auto it = recibosMDFe.find(nRec);
    QString prot;
    // The three outcomes exclude one another, so the programmed number of 105 answers is lowered
    // only for a known receipt. The protocol is sent with 104 alone.
    if (it == recibosMDFe.end()) {
      cStat = 106;
    } else if (emProcessamento > 0) {
      --emProcessamento;
      cStat = 105;
    } else {
      cStat = 104;
      prot = it->second;
    }
    const QString motivo = cStat == 104   ? QStringLiteral("Lote processado")
                           : cStat == 105 ? QStringLiteral("Lote em processamento")
                                          : QStringLiteral("Rejeição: Recibo não encontrado");
    ret = abreMDFe("retConsReciMDFe") + el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) +
          el("nRec", nRec) + el("cStat", QString::number(cStat)) + el("xMotivo", motivo) +
          el("cUF", QStringLiteral("43")) + prot + QStringLiteral("</retConsReciMDFe>");
  } else if (s == QLatin1String("MDFeConsulta")) {
    const QString chave = txt(msg, "chMDFe");
    auto it = manifestos.find(chave);
    QString motivo;
    if (it == manifestos.end()) {
      cStat = 217;
      motivo = QStringLiteral("Rejeição: MDF-e não consta na base de dados da SEFAZ");
    } else {
      cStat = it->second.situacao;
      motivo = cStat == 100   ? QStringLiteral("Autorizado o uso do MDF-e")
               : cStat == 101 ? QStringLiteral("Cancelamento de MDF-e homologado")
                              : QStringLiteral("Encerramento de MDF-e homologado");
    }
    // Overrides what the registry said, including a 217. The protocol in the answer still depends
    // on the registry: it is attached whenever the manifest is known.
    if (!consultasMDFeProgramadas.empty()) {
      std::tie(cStat, motivo) = consultasMDFeProgramadas.front();
      consultasMDFeProgramadas.pop_front();
    }
    ret = abreMDFe("retConsSitMDFe") + el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) +
          el("cStat", QString::number(cStat)) + el("xMotivo", motivo) + el("cUF", chave.left(2)) +
          (it == manifestos.end() ? QString() : QString::fromUtf8(it->second.protMDFe)) +
          QStringLiteral("</retConsSitMDFe>");
  } else if (s == QLatin1String("MDFeRecepcaoEvento")) {
    ret = eventoMDFe(msg, rq.mensagem, cStat);
  } else {
    const QString cnpj = txt(msg, "CNPJ").isEmpty() ? txt(msg, "CPF") : txt(msg, "CNPJ");
    QString lista;
    // Lists the issuer's manifests that are still open. Cancelling or closing one changes its
    // situacao from 100, which takes it off this list.
    for (const auto& [chave, mf] : manifestos)
      if (mf.cnpj == cnpj && mf.situacao == 100) lista += QStringLiteral("<infMDFe>") + el("chMDFe", chave) + el("nProt", mf.nProt) + QStringLiteral("</infMDFe>");
    cStat = lista.isEmpty() ? 112 : 111;
    ret = abreMDFe("retConsMDFeNaoEnc") + el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) +
          el("cStat", QString::number(cStat)) +
          el("xMotivo", cStat == 111 ? QStringLiteral("Consulta não encerrados localizou MDF-e nessa situação")
                                     : QStringLiteral("Consulta não encerrados não localizou MDF-e nessa situação")) +
          el("cUF", QStringLiteral("43")) + lista + QStringLiteral("</retConsMDFeNaoEnc>");
  }
  rq.cStat = cStat;
  return envelopeMDFe(s, ret);
}

// Judges the manifest at once but answers with a receipt in every case, even for a rejection; the
// client learns the outcome through MDFeRetRecepcao.
QString AutoridadeTeste::Estado::recepcaoMDFe(xmlNode* msg, const QByteArray& texto, int& cStat) {
  xmlNode* inf = acha(msg->children, "infMDFe");
  // Cuts the four letters "MDFe" off the Id to leave the key.
  const QString chave = atributo(inf, "Id").mid(4);
  const QString tpAmb = txt(acha(msg->children, "ide"), "tpAmb");
  bool assinada = false;
  for (const auto& a : kv::verificaAssinaturas(texto, certs->ca()))
    if (a.uri == QStringLiteral("#MDFe") + chave) assinada = a.valida;
  int st = 100;
  QString motivo = QStringLiteral("Autorizado o uso do MDF-e");
  // The queue is reached only by a signed manifest with a new key, so a duplicate gets 204 and
  // leaves the programmed outcome for the next one.
  if (!assinada) {
    st = 297;
    motivo = QStringLiteral("Rejeição: Assinatura difere do calculado");
  } else if (manifestos.count(chave)) {
    st = 204;
    motivo = QStringLiteral("Rejeição: Duplicidade de MDF-e");
  } else if (!mdfeProgramadas.empty()) {
    std::tie(st, motivo) = mdfeProgramadas.front();
    mdfeProgramadas.pop_front();
  }
  const QString dh = agora();
  const QString nProt = st == 100 ? novoProt(chave.left(2)) : QString();
  const QString digVal = txt(acha(msg->children, "Signature"), "DigestValue");
  const QString prot = QStringLiteral("<protMDFe versao=\"3.00\"><infProt") +
                       (nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"MDFe%1\"").arg(nProt)) + u'>' +
                       el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) + el("chMDFe", chave) +
                       el("dhRecbto", dh) + (nProt.isEmpty() ? QString() : el("nProt", nProt)) +
                       (digVal.isEmpty() ? QString() : el("digVal", digVal)) + el("cStat", QString::number(st)) +
                       el("xMotivo", motivo) + QStringLiteral("</infProt></protMDFe>");
  // A rejected manifest is not stored, so it can be corrected and sent again under the same key.
  if (st == 100) {
    ManifestoAut mf;
    mf.chave = chave;
    mf.cnpj = txt(acha(msg->children, "emit"), "CNPJ");
    mf.nProt = nProt;
    mf.tpAmb = tpAmb;
    mf.dhRecbto = dh;
    mf.protMDFe = prot.toUtf8();
    manifestos[chave] = mf;
  }
  const QString nRec = QStringLiteral("43%1").arg(++contRec, 13, 10, QChar(u'0'));
  // Stored under the receipt for rejections too, as this protocol is the only place where their
  // code and reason can be read.
  recibosMDFe[nRec] = prot;
  cStat = 103;
  return abreMDFe("retEnviMDFe") + el("tpAmb", tpAmb) + el("cUF", QStringLiteral("43")) +
         el("verAplic", QLatin1String(kVerAplic)) + el("cStat", QStringLiteral("103")) +
         el("xMotivo", QStringLiteral("Arquivo recebido com sucesso")) + QStringLiteral("<infRec>") + el("nRec", nRec) +
         el("dhRecbto", dh) + el("tMed", QStringLiteral("1")) + QStringLiteral("</infRec></retEnviMDFe>");
}

// Cancels or closes a stored manifest. One event comes per message, so its code is that of the
// whole answer, unlike evento, which answers 128 for a batch.
QString AutoridadeTeste::Estado::eventoMDFe(xmlNode* msg, const QByteArray& texto, int& cStat) {
  xmlNode* inf = acha(msg->children, "infEvento");
  const QString id = atributo(inf, "Id");
  const QString chave = txt(inf, "chMDFe"), tp = txt(inf, "tpEvento"), seq = txt(inf, "nSeqEvento");
  const QString tpAmb = txt(inf, "tpAmb"), cOrgao = txt(inf, "cOrgao");
  bool assinada = false;
  for (const auto& a : kv::verificaAssinaturas(texto, certs->ca()))
    if (a.uri == u'#' + id) assinada = a.valida;
  int st = 135;
  QString motivo = QStringLiteral("Evento registrado e vinculado a MDF-e");
  auto it = manifestos.find(chave);
  if (!assinada) {
    st = 297;
    motivo = QStringLiteral("Rejeição: Assinatura difere do calculado");
  } else if (it == manifestos.end()) {
    st = 217;
    motivo = QStringLiteral("Rejeição: MDF-e não consta na base de dados da SEFAZ");
  } else if (it->second.eventos.contains(tp + u'/' + seq)) {
    st = 631;
    motivo = QStringLiteral("Rejeição: Duplicidade de evento");
  } else if (it->second.situacao == 101) {
    st = 218;
    motivo = QStringLiteral("Rejeição: MDF-e já está cancelado na base de dados da SEFAZ");
  } else if (it->second.situacao == 132) {
    st = 609;
    motivo = QStringLiteral("Rejeição: MDF-e já está encerrado na base de dados da SEFAZ");
  } else if (txt(inf, "nProt") != it->second.nProt) {
    st = 222;
    motivo = QStringLiteral("Rejeição: Protocolo de Autorização de Uso difere do cadastrado");
  }
  // Reached with 135 only for a known manifest, so the iterator used below is valid. A programmed
  // code other than 135 leaves the manifest as it was.
  if (st == 135 && !eventosProgramados.empty()) {
    std::tie(st, motivo) = eventosProgramados.front();
    eventosProgramados.pop_front();
  }
  const QString nProt = st == 135 ? novoProt(chave.left(2)) : QString();
  if (st == 135) {
    it->second.eventos << tp + u'/' + seq;
    // Type 110111 cancels and other types close the manifest. Either way it leaves 100, so the
    // next event with a new number is refused with 218 or 609.
    it->second.situacao = tp == QLatin1String("110111") ? 101 : 132;
  }
  cStat = st;
  const QString desc = tp == QLatin1String("110111") ? QStringLiteral("Cancelamento") : QStringLiteral("Encerramento");
  return abreMDFe("retEventoMDFe") + QStringLiteral("<infEvento") +
         (nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID%1\"").arg(nProt)) + u'>' + el("tpAmb", tpAmb) +
         el("verAplic", QLatin1String(kVerAplic)) + el("cOrgao", cOrgao) + el("cStat", QString::number(st)) +
         el("xMotivo", motivo) +
         (nProt.isEmpty() ? QString()
                          : el("chMDFe", chave) + el("tpEvento", tp) + el("xEvento", desc) + el("nSeqEvento", seq) +
                                el("dhRegEvento", agora()) + el("nProt", nProt)) +
         QStringLiteral("</infEvento></retEventoMDFe>");
}

// --- CT-e --------------------------------------------------------------------

namespace {
const char* const kNsCTe = "http://www.portalfiscal.inf.br/cte";

// The CT-e form of abreMDFe, with its own version and namespace; here too the caller closes the
// tag.
QString abreCTe(const char* raiz) {
  return QStringLiteral("<%1 versao=\"4.00\" xmlns=\"%2\">").arg(QLatin1String(raiz), QLatin1String(kNsCTe));
}

QByteArray envelopeCTe(const QString& servico, const QString& ret) {
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\"><soap:Body>"
                         "<cteResultMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/%2\">%3</cteResultMsg>"
                         "</soap:Body></soap:Envelope>")
              .arg(QLatin1String(kSoap12), servico, ret))
      .toUtf8();
}
}  // namespace

// The CT-e schemas have their own folder as well; trataCTe reads it anew for each request, so a
// change applies from the next one.
void AutoridadeTeste::defineEsquemasCTe(const QString& pasta) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->pastaSchemasCTe = pasta;
}

// One section per authority and environment, such as [SVRS_H], including the contingency ones.
// They lead to the same server, so a client switching to contingency still meets the same
// registry.
QString AutoridadeTeste::tabelaServicosCTe() const {
  const QString b = urlBase() + QStringLiteral("/ws/");
  QString t = QStringLiteral("; Autoridade de teste (CT-e)\r\n");
  for (const char* aut : {"SVRS", "SP", "MG", "MS", "MT", "PR", "SVCRS", "SVCSP"})
    for (const char* amb : {"P", "H"}) {
      t += QStringLiteral("[%1_%2]\r\n").arg(QLatin1String(aut), QLatin1String(amb));
      for (const char* s : {"CTeStatusServicoV4", "CTeRecepcaoSincV4", "CTeConsultaV4", "CTeRecepcaoEventoV4"})
        t += QStringLiteral("%1_4.00=%2%1\r\n").arg(QLatin1String(s), b);
    }
  return t;
}

// Taken by the next CT-e with a valid signature and a new key. The CT-e reception is synchronous,
// so the code comes back in the same answer.
void AutoridadeTeste::programaAutorizacaoCTe(int cStat, const QString& xMotivo) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->cteProgramadas.emplace_back(cStat, xMotivo);
}

void AutoridadeTeste::programaConsultaCTe(int cStat, const QString& xMotivo) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->consultasCTeProgramadas.emplace_back(cStat, xMotivo);
}

// 0 for an unknown key, 100 when authorised and 101 when cancelled. A key known only by its EPEC
// also gives 0; epecCTe tells about that.
int AutoridadeTeste::situacaoCTe(const QString& chave) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto it = e_->ctes.find(chave);
  return it == e_->ctes.end() ? 0 : it->second.situacao;
}

// Stays true after the CT-e itself has been authorised, because keys are not taken out of the set.
bool AutoridadeTeste::epecCTe(const QString& chave) const {
  std::lock_guard<std::mutex> g(e_->m);
  return e_->epecsCTe.contains(chave);
}

int AutoridadeTeste::ctesAutorizados() const {
  std::lock_guard<std::mutex> g(e_->m);
  return static_cast<int>(e_->ctes.size());
}

// Follows the steps of trataMDFe for CT-e, with the difference that the reception is compressed.
// It must be called without m and leaves the status in rq.cStat.
QByteArray AutoridadeTeste::Estado::trataCTe(RequisicaoRecebida& rq, xmlNode* dadosMsg, int& codigoHttp) {
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/") + rq.servico;
  if (!eh(dadosMsg, "cteDadosMsg") || !dadosMsg->ns ||
      ns != QString::fromUtf8(reinterpret_cast<const char*>(dadosMsg->ns->href))) {
    codigoHttp = 500;
    return falhaSoap(QStringLiteral("Elemento do corpo fora do namespace do serviço ") + ns);
  }
  rq.elementoCorpo = QStringLiteral("cteDadosMsg");
  // The reception carries the CT-e as gzip in Base64; the others carry the message itself.
  Doc descompactado;
  // Points into descompactado or into the caller's document, and both live until the answer is
  // built.
  xmlNode* msg = nullptr;
  if (rq.servico == QLatin1String("CTeRecepcaoSincV4")) {
    xmlChar* c = xmlNodeGetContent(dadosMsg);
    try {
      // Keeps the bytes just as the client compressed them, so the schema and signature checks see
      // its own text and not a rewritten one.
      rq.mensagem = kv::descompacta(kv::deBase64(QByteArray(reinterpret_cast<const char*>(c))));
      descompactado = le(rq.mensagem);
    } catch (...) {
    }
    xmlFree(c);
    msg = descompactado ? xmlDocGetRootElement(descompactado.get()) : nullptr;
  } else {
    msg = primeiroFilho(dadosMsg);
    if (msg) rq.mensagem = serializa(msg);
  }
  if (!msg) {
    codigoHttp = 500;
    return falhaSoap(QStringLiteral("Mensagem do serviço ausente ou ilegível"));
  }
  static const QMap<QString, QString> xsds = {{"CTeStatusServicoV4", "consStatServCTe_v4.00.xsd"},
                                              {"CTeRecepcaoSincV4", "cte_v4.00.xsd"},
                                              {"CTeConsultaV4", "consSitCTe_v4.00.xsd"},
                                              {"CTeRecepcaoEventoV4", "eventoCTe_v4.00.xsd"}};
  QString pasta;
  {
    std::lock_guard<std::mutex> g(m);
    pasta = pastaSchemasCTe;
  }
  rq.esquemaValido =
      kv::KvXmlSchema::validarBytes(rq.mensagem, pasta + u'/' + xsds.value(rq.servico), &rq.errosEsquema);
  // The same check of an element against its own schema as for MDF-e, with the CT-e namespace.
  auto valida = [&](const char* elemento, const QString& xsd) {
    if (xmlNode* n = acha(msg, elemento)) {
      QByteArray t = serializa(n);
      const QByteArray abre = QByteArray("<") + elemento;
      if (!t.contains("xmlns=")) t.replace(abre, QByteArray(abre + " xmlns=\"" + kNsCTe + "\""));
      rq.esquemaValido = kv::KvXmlSchema::validarBytes(t, pasta + u'/' + xsd, &rq.errosEsquema) && rq.esquemaValido;
    }
  };
  valida("rodo", QStringLiteral("cteModalRodoviario_v4.00.xsd"));
  valida("evCancCTe", QStringLiteral("evCancCTe_v4.00.xsd"));
  valida("evEPECCTe", QStringLiteral("evEPECCTe_v4.00.xsd"));
  const auto assin = kv::verificaAssinaturas(rq.mensagem, certs->ca());
  rq.assinaturas = static_cast<int>(assin.size());
  for (const auto& a : assin) {
    rq.assinaturasValidas = rq.assinaturasValidas && a.valida;
    if (!a.valida) rq.errosAssinatura << a.erro;
  }
  const QString s = rq.servico;
  QString tpAmb = txt(msg, "tpAmb");
  if (tpAmb.isEmpty()) tpAmb = txt(acha(msg, "ide"), "tpAmb");
  if (tpAmb.isEmpty()) tpAmb = QStringLiteral("2");
  int cStat = 0;
  QString ret;
  std::lock_guard<std::mutex> g(m);
  // Answered before a service method runs, so an invalid message is not stored and takes nothing
  // from the queues.
  if (!rq.esquemaValido) {
    cStat = 215;
    const QString raiz = s == QLatin1String("CTeStatusServicoV4")  ? QStringLiteral("retConsStatServCTe")
                         : s == QLatin1String("CTeRecepcaoSincV4") ? QStringLiteral("retCTe")
                         : s == QLatin1String("CTeConsultaV4")     ? QStringLiteral("retConsSitCTe")
                                                                   : QStringLiteral("retEventoCTe");
    // The return types differ in shape: an event's status stands inside infEvento, and the
    // reception puts cUF before the status. The remaining two share the last form, in which the
    // status answer alone adds a time.
    if (raiz == QLatin1String("retEventoCTe"))
      ret = abreCTe("retEventoCTe") + QStringLiteral("<infEvento>") + el("tpAmb", tpAmb) +
            el("verAplic", QLatin1String(kVerAplic)) + el("cOrgao", QStringLiteral("43")) + el("cStat", QStringLiteral("215")) +
            el("xMotivo", QStringLiteral("Rejeição: Falha no schema XML")) + QStringLiteral("</infEvento></retEventoCTe>");
    else if (raiz == QLatin1String("retCTe"))
      ret = abreCTe("retCTe") + el("tpAmb", tpAmb) + el("cUF", QStringLiteral("43")) +
            el("verAplic", QLatin1String(kVerAplic)) + el("cStat", QStringLiteral("215")) +
            el("xMotivo", QStringLiteral("Rejeição: Falha no schema XML")) + QStringLiteral("</retCTe>");
    else
      ret = abreCTe(raiz.toLatin1().constData()) + el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) +
            el("cStat", QStringLiteral("215")) + el("xMotivo", QStringLiteral("Rejeição: Falha no schema XML")) +
            el("cUF", QStringLiteral("43")) +
            (raiz == QLatin1String("retConsStatServCTe") ? el("dhRecbto", agora()) : QString()) +
            QStringLiteral("</%1>").arg(raiz);
  } else if (s == QLatin1String("CTeStatusServicoV4")) {
    cStat = statusCStat;
    ret = abreCTe("retConsStatServCTe") + el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) +
          el("cStat", QString::number(cStat)) + el("xMotivo", statusMotivo) + el("cUF", txt(msg, "cUF")) +
          el("dhRecbto", agora()) + el("tMed", QStringLiteral("1")) + QStringLiteral("</retConsStatServCTe>");
  } else if (s == QLatin1String("CTeRecepcaoSincV4")) {
    ret = recepcaoCTe(msg, rq.mensagem, cStat);
  } else if (s == QLatin1String("CTeConsultaV4")) {
    const QString chave = txt(msg, "chCTe");
    auto it = ctes.find(chave);
    QString motivo;
    if (it == ctes.end()) {
      cStat = 217;
      motivo = QStringLiteral("Rejeição: CT-e não consta na base de dados da SEFAZ");
    } else {
      cStat = it->second.situacao;
      motivo = cStat == 100 ? QStringLiteral("Autorizado o uso do CT-e")
                            : QStringLiteral("Cancelamento de CT-e homologado");
    }
    // As for MDF-e, a programmed answer replaces the one from the registry even when the key is
    // unknown.
    if (!consultasCTeProgramadas.empty()) {
      std::tie(cStat, motivo) = consultasCTeProgramadas.front();
      consultasCTeProgramadas.pop_front();
    }
    ret = abreCTe("retConsSitCTe") + el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) +
          el("cStat", QString::number(cStat)) + el("xMotivo", motivo) + el("cUF", chave.left(2)) +
          (it == ctes.end() ? QString() : QString::fromUtf8(it->second.protMDFe)) + QStringLiteral("</retConsSitCTe>");
  } else {
    ret = eventoCTe(msg, rq.mensagem, cStat);
  }
  rq.cStat = cStat;
  return envelopeCTe(s, ret);
}

// Decides in the same answer, without a receipt: cStat is the outcome of the CT-e itself. The
// checks run in the order signature, known key, programmed outcome.
QString AutoridadeTeste::Estado::recepcaoCTe(xmlNode* msg, const QByteArray& texto, int& cStat) {
  xmlNode* inf = acha(msg, "infCte");
  // Cuts the three letters "CTe" off the Id to leave the key.
  const QString chave = atributo(inf, "Id").mid(3);
  const QString tpAmb = txt(acha(msg, "ide"), "tpAmb");
  bool assinada = false;
  for (const auto& a : kv::verificaAssinaturas(texto, certs->ca()))
    if (a.uri == QStringLiteral("#CTe") + chave) assinada = a.valida;
  int st = 100;
  QString motivo = QStringLiteral("Autorizado o uso do CT-e");
  if (!assinada) {
    st = 297;
    motivo = QStringLiteral("Rejeição: Assinatura difere do calculado");
  } else if (ctes.count(chave)) {
    st = 204;
    motivo = QStringLiteral("Rejeição: Duplicidade de CT-e");
  } else if (!cteProgramadas.empty()) {
    std::tie(st, motivo) = cteProgramadas.front();
    cteProgramadas.pop_front();
  }
  const QString dh = agora();
  const QString nProt = st == 100 ? novoProt(chave.left(2)) : QString();
  const QString digVal = txt(acha(msg, "Signature"), "DigestValue");
  const QString prot = QStringLiteral("<protCTe versao=\"4.00\"><infProt") +
                       (nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"CTe%1\"").arg(nProt)) + u'>' +
                       el("tpAmb", tpAmb) + el("verAplic", QLatin1String(kVerAplic)) + el("chCTe", chave) +
                       el("dhRecbto", dh) + (nProt.isEmpty() ? QString() : el("nProt", nProt)) +
                       (digVal.isEmpty() ? QString() : el("digVal", digVal)) + el("cStat", QString::number(st)) +
                       el("xMotivo", motivo) + QStringLiteral("</infProt></protCTe>");
  // Only 100 stores the CT-e. A registered EPEC is not consulted here, so a document announced
  // that way is accepted like others.
  if (st == 100) {
    ManifestoAut c;
    c.chave = chave;
    c.cnpj = txt(acha(msg, "emit"), "CNPJ");
    c.nProt = nProt;
    c.tpAmb = tpAmb;
    c.dhRecbto = dh;
    c.protMDFe = prot.toUtf8();
    ctes[chave] = c;
  }
  cStat = st;
  // An authorisation answers its protocol; a rejection answers the reason alone.
  return abreCTe("retCTe") + el("tpAmb", tpAmb) + el("cUF", chave.left(2)) +
         el("verAplic", QLatin1String(kVerAplic)) +
         el("cStat", QString::number(st)) + el("xMotivo", motivo) + (st == 100 ? prot : QString()) +
         QStringLiteral("</retCTe>");
}

// Registers either an EPEC, which comes before its CT-e, or a cancellation, which needs a stored
// one. The two have opposite conditions on the registry, so the EPEC is settled in a branch of its
// own that returns early.
QString AutoridadeTeste::Estado::eventoCTe(xmlNode* msg, const QByteArray& texto, int& cStat) {
  xmlNode* inf = acha(msg->children, "infEvento");
  const QString id = atributo(inf, "Id");
  const QString chave = txt(inf, "chCTe"), tp = txt(inf, "tpEvento"), seq = txt(inf, "nSeqEvento");
  const QString tpAmb = txt(inf, "tpAmb"), cOrgao = txt(inf, "cOrgao");
  bool assinada = false;
  for (const auto& a : kv::verificaAssinaturas(texto, certs->ca()))
    if (a.uri == u'#' + id) assinada = a.valida;
  int st = 135;
  QString motivo = QStringLiteral("Evento registrado e vinculado a CT-e");
  auto it = ctes.find(chave);
  // The EPEC of a CT-e the authority does not know yet: registered once.
  if (tp == QLatin1String("110113")) {
    if (!assinada) {
      st = 297;
      motivo = QStringLiteral("Rejeição: Assinatura difere do calculado");
    } else if (it != ctes.end() || epecsCTe.contains(chave)) {
      // An EPEC makes sense only before the CT-e exists, so a stored CT-e refuses it just as an
      // earlier EPEC for the key does.
      st = 631;
      motivo = QStringLiteral("Rejeição: Duplicidade de evento");
    } else if (chave.mid(34, 1) != QLatin1String("4")) {
      // Position 34, counted from zero, is the 35th digit of the key: the emission type, after
      // state, year and month, CNPJ, model, series and number (2 + 4 + 14 + 2 + 3 + 9 = 34).
      st = 489;
      motivo = QStringLiteral("Rejeição: EPEC de CT-e que não é da forma de emissão 4");
    }
    if (st == 135 && !eventosProgramados.empty()) {
      std::tie(st, motivo) = eventosProgramados.front();
      eventosProgramados.pop_front();
    }
    const QString nProt = st == 135 ? novoProt(chave.left(2)) : QString();
    // Only the key is remembered. No entry in ctes is made, so a query for the key still answers
    // 217 until the CT-e is sent.
    if (st == 135) epecsCTe << chave;
    cStat = st;
    return abreCTe("retEventoCTe") + QStringLiteral("<infEvento") +
           (nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID%1\"").arg(nProt)) + u'>' + el("tpAmb", tpAmb) +
           el("verAplic", QLatin1String(kVerAplic)) + el("cOrgao", cOrgao) + el("cStat", QString::number(st)) +
           el("xMotivo", motivo) +
           (nProt.isEmpty() ? QString()
                            : el("chCTe", chave) + el("tpEvento", tp) + el("xEvento", QStringLiteral("EPEC")) +
                                  el("nSeqEvento", seq) + el("dhRegEvento", agora()) + el("nProt", nProt)) +
           QStringLiteral("</infEvento></retEventoCTe>");
  }
  // The first failing check decides. Repeating a cancellation with the same sequence gives 631,
  // while a new sequence on a cancelled CT-e gives 218.
  if (!assinada) {
    st = 297;
    motivo = QStringLiteral("Rejeição: Assinatura difere do calculado");
  } else if (it == ctes.end()) {
    st = 217;
    motivo = QStringLiteral("Rejeição: CT-e não consta na base de dados da SEFAZ");
  } else if (it->second.eventos.contains(tp + u'/' + seq)) {
    st = 631;
    motivo = QStringLiteral("Rejeição: Duplicidade de evento");
  } else if (it->second.situacao == 101) {
    st = 218;
    motivo = QStringLiteral("Rejeição: CT-e já está cancelado na base de dados da SEFAZ");
  } else if (txt(acha(inf, "evCancCTe"), "nProt") != it->second.nProt) {
    // The number is read inside evCancCTe. An event without that group yields an empty text, which
    // cannot match the stored number, so it ends here with 222.
    st = 222;
    motivo = QStringLiteral("Rejeição: Protocolo de Autorização de Uso difere do cadastrado");
  }
  // As with the manifests, 135 at this point proves that the CT-e was found, so the iterator can
  // be used when the event is registered.
  if (st == 135 && !eventosProgramados.empty()) {
    std::tie(st, motivo) = eventosProgramados.front();
    eventosProgramados.pop_front();
  }
  const QString nProt = st == 135 ? novoProt(chave.left(2)) : QString();
  if (st == 135) {
    it->second.eventos << tp + u'/' + seq;
    // The EPEC has left the method earlier and other events without evCancCTe were refused, so
    // what arrives here is recorded as a cancellation. The stored protocol stays that of the
    // authorisation.
    it->second.situacao = 101;
  }
  cStat = st;
  return abreCTe("retEventoCTe") + QStringLiteral("<infEvento") +
         (nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID%1\"").arg(nProt)) + u'>' + el("tpAmb", tpAmb) +
         el("verAplic", QLatin1String(kVerAplic)) + el("cOrgao", cOrgao) + el("cStat", QString::number(st)) +
         el("xMotivo", motivo) +
         (nProt.isEmpty() ? QString()
                          : el("chCTe", chave) + el("tpEvento", tp) + el("xEvento", QStringLiteral("Cancelamento")) +
                                el("nSeqEvento", seq) + el("dhRegEvento", agora()) + el("nProt", nProt)) +
         QStringLiteral("</infEvento></retEventoCTe>");
}

}  // namespace kvtest
