#pragma once
// A local test tax authority: an HTTPS server on 127.0.0.1 (free port) that answers
// the NF-e 4.00 web services in the authorities' SOAP 1.2 envelope and namespaces,
// so the whole exchange runs end to end in the tests. It requires a client
// certificate of its test CA, checks each request's schema and signatures, keeps
// the notes it authorised, their events and voided ranges, and answers: status
// (107), lot authorisation asynchronous (103 + receipt, then 104/105) and
// synchronous (104), query by key, number voiding, registry query, events
// (cancellation, correction letter, ...), CSC administration and distribution.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace kvtest {

struct RequisicaoRecebida {
  QString servico;        // last segment of the path ("NFeAutorizacao4")
  QString tipoConteudo;   // Content-Type header as received
  QString acao;           // its SOAP 1.2 "action" parameter
  QString elementoCorpo;  // element inside soap12:Body
  QByteArray envelope;    // the whole request body
  QByteArray mensagem;    // the service message taken out of the envelope (unzipped)
  bool esquemaValido = false;
  QStringList errosEsquema;
  int assinaturas = 0;             // signatures found in the message
  bool assinaturasValidas = true;  // every one verified against the test CA
  QStringList errosAssinatura;
  QString cnpjCertificadoCliente;
  int cStat = 0;  // status answered
};

class AutoridadeTeste {
public:
  // Certificates from kvtest::certificadosTeste(); schemas from the folder given
  // (the official NF-e 4.00 schemas).
  explicit AutoridadeTeste(const QString& pastaSchemas);
  ~AutoridadeTeste();
  AutoridadeTeste(const AutoridadeTeste&) = delete;
  AutoridadeTeste& operator=(const AutoridadeTeste&) = delete;

  void inicia();  // binds a free port on 127.0.0.1 (the same again after para()) and serves in a thread of its own
  void para();    // stops serving; the port refuses connections from then on
  bool ativa() const;
  int porta() const;
  QString urlBase() const;  // "https://127.0.0.1:<port>"
  QString arquivoCA() const;

  // The services table (the program's INI form) pointing every NF-e and NFC-e
  // service of every state, environment and contingency authoriser at this server.
  QString tabelaServicos() const;

  // Behaviour.
  void defineAtrasoMs(
      int ms, const QString& servico = QString());  // wait before every answer (of that service only); a new call ends a wait
  void defineConsultasEmProcessamento(int n);       // the result query answers 105 n times first
  void defineStatusServico(int cStat, const QString& xMotivo);
  void defineRespostaBruta(const QByteArray& corpo, int codigoHttp = 200);  // answer every call with this
  // Answer the calls of that service alone ("MDFeConsulta") with this, every other
  // one as the authority does; an empty corpo switches it off.
  void defineRespostaBrutaDoServico(const QString& Servico, const QByteArray& corpo);
  // Scripted answers for the next notes sent for authorisation, one a note, in
  // order, in place of the authority's own checks: 100 (and 150, out of time)
  // authorises the note, the
  // use-denied codes (110, 205, 301, 302) keep it denied with a protocol, any other
  // code rejects it with the reason given (e.g. "Rejeicao: ... [nItem:2]").
  void programaAutorizacao(int cStat, const QString& xMotivo);
  // Scripted answers for the next events that the authority would register, one
  // an event, in order: the code and reason given instead of 135 (nothing is
  // registered, but for 136 and 155, events registered all the same).
  void programaEvento(int cStat, const QString& xMotivo);
  // Runs F on the server's thread with the service's name ("NFeRecepcaoEvento4")
  // when a request arrives, before it is answered (its client waits for the
  // answer meanwhile): another workstation's work in the middle of this one's
  // call. An empty function switches it off.
  void defineAntesDeResponder(std::function<void(const QString& Servico)> F);
  // The next queries by key answer the protocol with this digVal instead of the
  // note's (empty: the note's own again).
  void defineDigValConsulta(const QString& digVal);
  // A whole answer of the query by key (for defineRespostaBruta): the answer's own
  // status, reason and key, and an authorising protocol of ChaveProtocolo.
  static QByteArray respostaConsultaSituacao(const QString& cStat, const QString& xMotivo, const QString& Chave,
                                             const QString& ChaveProtocolo);
  // A whole answer of the batch result (for defineRespostaBruta): processed (104),
  // with one authorising protocol of ChaveProtocolo.
  static QByteArray respostaResultadoLote(const QString& ChaveProtocolo);
  // An answer cut off in its middle (for defineRespostaBrutaDoServico): the call
  // was handled all the same, but what came back cannot be read.
  static QByteArray respostaCortada();

  // A note its issuer had authorised (a supplier's, signed by its certificate of
  // the test CA): kept as authorised, with a protocol and the next NSU, so that
  // the distribution hands it to its issuer and recipient and the recipient's
  // events are registered. The nfeProc; empty when the signature does not hold
  // or the key is known.
  QByteArray registraNota(const QByteArray& nfeAssinada);
  // The distribution answers at most this many documents a call (0: all), as
  // the national service answers in batches.
  void defineLoteDistribuicao(int documentos);

  // --- MDF-e (model 58, layout 3.00) ---------------------------------------
  // The MDF-e schemas (the repository's transcription of the 3.00 layout);
  // without them the MDF-e services answer every message as outside the schema.
  void defineEsquemasMDFe(const QString& pasta);
  // The MDF-e services table (sections MDFe_P and MDFe_H) pointing here.
  QString tabelaServicosMDFe() const;
  // The next manifests received are answered with this code and reason in
  // place of the authority's own checks (100 authorises).
  void programaAutorizacaoMDFe(int cStat, const QString& xMotivo);
  // The next queries by key answer this code and reason.
  void programaConsultaMDFe(int cStat, const QString& xMotivo);
  // The state the authority holds of a manifest: 100 authorised, 101
  // cancelled, 132 closed, 0 unknown.
  int situacaoMDFe(const QString& chave) const;
  int manifestosAutorizados() const;

  // --- CT-e (model 57, layout 4.00) -----------------------------------------
  // The CT-e schemas (the repository's transcription of the 4.00 layout);
  // without them the CT-e services answer every message as outside the schema.
  void defineEsquemasCTe(const QString& pasta);
  // The CT-e services table (every authoriser's section, both environments)
  // pointing here.
  QString tabelaServicosCTe() const;
  // The next CT-e received are answered with this code and reason in place of
  // the authority's own checks (100 authorises).
  void programaAutorizacaoCTe(int cStat, const QString& xMotivo);
  // The next queries by key answer this code and reason.
  void programaConsultaCTe(int cStat, const QString& xMotivo);
  // The state the authority holds of a CT-e: 100 authorised, 101 cancelled, 0 unknown.
  int situacaoCTe(const QString& chave) const;
  // Whether the authority registered the EPEC of that key.
  bool epecCTe(const QString& chave) const;
  int ctesAutorizados() const;

  // --- Other services on the same server -----------------------------------
  // A service of another protocol (a REST API such as the national NFS-e's)
  // served beside these: every request whose path starts with the prefix goes
  // to the handler, whatever its method, and is answered with the code, the
  // content type and the body it gives. The client certificate is required as
  // for the rest; its CNPJ is handed over.
  struct RespostaServico {
    int codigoHttp = 200;
    QByteArray tipoConteudo = "application/json";
    QByteArray corpo;
  };
  using TratadorServico = std::function<RespostaServico(const QByteArray& metodo, const QString& caminho,
                                                        const QString& tipoConteudo, const QByteArray& corpo,
                                                        const QString& cnpjCliente)>;
  void defineServico(const QString& prefixo, TratadorServico tratador);

  std::vector<RequisicaoRecebida> requisicoes() const;
  void limpaRequisicoes();
  int notasAutorizadas() const;
  // The nfeProc the authority would hand out for a key (empty when unknown).
  QByteArray nfeProc(const QString& chave) const;

private:
  struct Estado;
  std::unique_ptr<Estado> e_;
};

// The message of the error F throws; empty when it throws none.
inline QString MensagemDoErro(const std::function<void()>& F) {
  try {
    F();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

// Serves the consult answer Consulta (an authorised one, with <cStat>100</cStat> and
// <tpAmb>2</tpAmb>) for Servico with its status, then its environment, written as a
// text that is no number in digits ("+100", "10,0", "1O0" ...), and runs Consultar for
// each: the texts whose refusal does not name the tag and the value and say nothing
// was recorded, each with the message it gave; empty when every one was refused.
inline QStringList RecusasDeNumeroQueNaoEDigitos(AutoridadeTeste& Aut, const QString& Servico,
                                                 const QByteArray& Consulta, const std::function<void()>& Consultar) {
  QStringList falhas;
  const auto confere = [&](const QByteArray& de, const QByteArray& tag, const QByteArray& lixo) {
    const QByteArray novo = QByteArray("<" + tag + ">" + lixo + "</" + tag + ">");
    Aut.defineRespostaBrutaDoServico(Servico, QByteArray(Consulta).replace(de, novo));
    const QString m = MensagemDoErro(Consultar);
    if (!m.contains(QStringLiteral("<%1> [%2]").arg(QString::fromLatin1(tag), QString::fromLatin1(lixo))) ||
        !m.contains(QStringLiteral("nada foi gravado")))
      falhas << QString::fromLatin1(tag + " " + lixo + ": ") + m;
  };
  if (!Consulta.contains("<cStat>100</cStat>") || !Consulta.contains("<tpAmb>2</tpAmb>"))
    return {QStringLiteral("a consulta não traz cStat 100 e tpAmb 2")};
  for (const char* lixo : {"+100", "10,0", "1.00", "1O0", "-100", "1e2"}) confere("<cStat>100</cStat>", "cStat", lixo);
  confere("<tpAmb>2</tpAmb>", "tpAmb", "2,0");
  Aut.defineRespostaBruta(QByteArray());
  return falhas;
}

}  // namespace kvtest
