/*
 * Answers NFS-e requests in a test from memory, in place of the real service. The test authority
 * hands each request to Estado::atende, which picks a handler by method and route and then records
 * the request with its answer's code. An accepted DPS becomes an NFS-e kept in three maps, which
 * the later queries by DPS or key and the accessors read. The public methods also schedule special
 * answers, which the handlers use up as requests arrive. Handlers and public methods share this
 * state under one mutex.
 */
#include "fiscal/nfse/tests/NFSeNacionalTeste.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "fiscal/nfse/NFSeNacional.h"
#include "platform/KvAbort.h"
#include "platform/KvAssinador.h"
#include "platform/KvCompacta.h"
#include "platform/KvDFeSSL.h"
#include "tests/support/KvCertificadosTeste.h"

namespace kvtest {

namespace {

const char* const kPrefixoNFSe = "/SefinNacional";

QByteArray jsonNFSe(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// Builds an error answer: a single error inside the "erros" array, with "Complemento" left out
// altogether when it is empty.
AutoridadeTeste::RespostaServico erroNFSe(int codigoHttp, const QString& codigo, const QString& descricao,
                                          const QString& complemento = QString()) {
  QJsonObject e{{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Descricao"), descricao}};
  if (!complemento.isEmpty()) e.insert(QStringLiteral("Complemento"), complemento);
  return {codigoHttp, "application/json",
          jsonNFSe(QJsonObject{{QStringLiteral("erros"), QJsonArray{e}}})};
}

// What the stub reads of a DPS.
struct DadosDps {
  QString id, cLocEmi, cnpj, im, nome, serie, nDps, vServ;
};
// Reads the XML in one pass, with pilha holding the names of the open elements so that a field is
// taken only under its expected parent: an xNome outside prest, for instance, is not the issuer's
// name. Fields not found stay empty, and a repeated one keeps its last value.
DadosDps leDps(const QByteArray& xml) {
  DadosDps d;
  QXmlStreamReader r(xml);
  QStringList pilha;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isEndElement()) {
      if (!pilha.isEmpty()) pilha.removeLast();
      continue;
    }
    if (!r.isStartElement()) continue;
    const QString nome = r.name().toString();
    const QString pai = pilha.value(pilha.size() - 1);
    if (nome == u"infDPS") d.id = r.attributes().value(QStringLiteral("Id")).toString();
    // Reads through the element's own end tag, so an element read this way must not be pushed on
    // pilha: no end element would come later to remove it.
    auto texto = [&r] { return r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(); };
    if (pai == u"infDPS" && nome == u"cLocEmi") d.cLocEmi = texto();
    else if (pai == u"infDPS" && nome == u"serie") d.serie = texto();
    else if (pai == u"infDPS" && nome == u"nDPS") d.nDps = texto();
    else if (pai == u"prest" && nome == u"CNPJ") d.cnpj = texto();
    else if (pai == u"prest" && nome == u"IM") d.im = texto();
    else if (pai == u"prest" && nome == u"xNome") d.nome = texto();
    else if (pai == u"vServPrest" && nome == u"vServ") d.vServ = texto();
    else pilha << nome;
  }
  return d;
}

QString escapaNFSe(QString s) {
  // The ampersand goes first; replaced last, it would turn the "&lt;" already made from "<" into
  // "&amp;lt;".
  return s.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

}  // namespace

struct NFSeNacionalTeste::Estado {
  QString pastaSchemas;
  AutoridadeTeste autoridade{QString()};
  // Guards the counters, queue, maps and scheduled answers below. It is not recursive, so a method
  // that locks it must not call another that does.
  mutable std::mutex m;
  int emProcessamento = 0;
  // Each entry holds code, description and complement, in that order.
  std::deque<QStringList> rejeicoes;
  std::vector<RequisicaoNFSe> reqs;
  std::map<QString, QString> chavePorDps;   // idDps -> key
  std::map<QString, QString> notaPorChave;  // key -> NFS-e XML
  // The note's number as plain decimal text, without leading zeros, to its key.
  std::map<QString, QString> chavePorNumero;
  qint64 numero = 0;
  QString outraDps;  // the DPS the next send or query answers as
  bool soANotaDaOutra = false;  // with the identifier sent or asked, the other's note

  // The answer of a send or query as for the DPS Id, already received (or
  // naming the DPS Pedida with Id's note).
  AutoridadeTeste::RespostaServico comoOutraDps(const QString& id, const QString& pedida, int codigoHttp) {
    const QString chave = chavePorDps[id];
    // The exchange clears the flag, so it affects one answer only.
    const QString nomeada = std::exchange(soANotaDaOutra, false) ? pedida : id;
    return {codigoHttp, "application/json",
            jsonNFSe(QJsonObject{{QStringLiteral("idDps"), nomeada},
                                 {QStringLiteral("chaveAcesso"), chave},
                                 {QStringLiteral("nfseXmlGZipB64"),
                                  QString::fromLatin1(kv::paraBase64(kv::compactaGzip(notaPorChave[chave].toUtf8())))}})};
  }

  AutoridadeTeste::RespostaServico atende(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo,
                                          const QString& cnpjCliente) {
    RequisicaoNFSe rq;
    rq.metodo = metodo;
    rq.caminho = caminho;
    rq.cnpjCliente = cnpjCliente;
    // Leaves the route after the prefix: "/SefinNacional/dps/X" gives "/dps/X", from which mid(5)
    // below takes "X".
    const QString rota = caminho.mid(static_cast<qsizetype>(qstrlen(kPrefixoNFSe)));
    AutoridadeTeste::RespostaServico r;
    if (metodo == "POST" && rota == u"/nfse") r = recebe(rq, corpo, cnpjCliente);
    else if (metodo == "GET" && rota.startsWith(u"/dps/")) r = consultaDps(rota.mid(5));
    else if (metodo == "GET" && rota.startsWith(u"/nfse/")) r = consultaNota(rota.mid(6));
    else r = erroNFSe(404, QStringLiteral("E404"), QStringLiteral("Recurso não encontrado"));
    rq.codigoHttp = r.codigoHttp;
    // Locked only now because the handlers above lock m themselves. Requests are therefore
    // recorded in the order they finish, including those on unknown routes and those refused.
    std::lock_guard<std::mutex> g(m);
    reqs.push_back(rq);
    return r;
  }

  // Fills rq with what was received and found, for atende to record. The schema and signature
  // results are noted before a scheduled answer can cut in, so a test can check them whatever the
  // answer was.
  AutoridadeTeste::RespostaServico recebe(RequisicaoNFSe& rq, const QByteArray& corpo, const QString& cnpjCliente) {
    const QJsonObject o = QJsonDocument::fromJson(corpo).object();
    try {
      rq.dps = kv::descompacta(kv::deBase64(o.value(QStringLiteral("dpsXmlGZipB64")).toString().toLatin1()));
    } catch (const EKvErro& e) {
      return erroNFSe(400, QStringLiteral("E0001"), QStringLiteral("DPS ilegível"), e.mensagem());
    }
    TDFeSSL ssl;
    rq.esquemaValido = ::nfse::ValidarDPS(ssl, rq.dps, pastaSchemas, rq.errosEsquema);
    const auto assinaturas = kv::verificaAssinaturas(rq.dps, certificadosTeste().ca());
    rq.assinaturas = static_cast<int>(assinaturas.size());
    // A DPS with no signature counts as invalid; starting from true, the loop below would have
    // nothing to turn it false.
    rq.assinaturasValidas = !assinaturas.empty();
    for (const auto& a : assinaturas) rq.assinaturasValidas = rq.assinaturasValidas && a.valida;
    std::lock_guard<std::mutex> g(m);
    // The scheduled answers come before the checks, this one before the rejections, which stay
    // queued when it is used. In both cases the DPS sent is not stored and takes no number.
    if (!outraDps.isEmpty()) {
      return comoOutraDps(std::exchange(outraDps, QString()), leDps(rq.dps).id, 201);
    }
    if (!rejeicoes.empty()) {
      const QStringList e = rejeicoes.front();
      rejeicoes.pop_front();
      return erroNFSe(400, e.value(0), e.value(1), e.value(2));
    }
    if (!rq.esquemaValido)
      return erroNFSe(400, QStringLiteral("E1235"), QStringLiteral("Falha no esquema XML da DPS"), rq.errosEsquema);
    if (!rq.assinaturasValidas)
      return erroNFSe(400, QStringLiteral("E0714"), QStringLiteral("Assinatura digital da DPS inválida"));
    const DadosDps d = leDps(rq.dps);
    if (d.cnpj != cnpjCliente)
      return erroNFSe(400, QStringLiteral("E0130"),
                      QStringLiteral("O certificado de transmissão não pertence ao prestador"), d.cnpj);
    // Only accepted DPS are in the map, so one that was rejected can be sent again with the same
    // Id.
    if (chavePorDps.count(d.id))
      return erroNFSe(400, QStringLiteral("E0014"), QStringLiteral("DPS já processada"), d.id);
    const QString n = QString::number(++numero);
    const QDateTime agora = QDateTime::currentDateTime();
    // Fixed-width parts of 7, 2, 14, 13, 4 and 9 digits, 49 in all, and the check digit makes 50.
    // rightJustified pads but does not cut, so a longer value would lengthen the key.
    QString chave = d.cLocEmi.rightJustified(7, u'0') + QStringLiteral("22") + d.cnpj.rightJustified(14, u'0') +
                    n.rightJustified(13, u'0') + agora.toString(QStringLiteral("yyMM")) +
                    QString::number(numero).rightJustified(9, u'0');
    // The check digit is the digit sum modulo 10. With cLocEmi 4205407, CNPJ 11222333000181, note
    // 1 and "2603", the parts add 22+4+27+1+11+1 = 66, so the digit is 6.
    int soma = 0;
    for (QChar c : chave) soma += c.digitValue();
    chave += QString::number(soma % 10);
    QString dps = QString::fromUtf8(rq.dps);
    // An XML declaration is allowed only at the very start of a document, so it is dropped before
    // the DPS is nested in the note.
    if (dps.startsWith(QLatin1String("<?xml"))) dps = dps.mid(dps.indexOf(QLatin1String("?>")) + 2);
    // With an explicit offset the ISO text ends in one, as in "-03:00"; a plain local time would
    // be written without it.
    const QString dh = agora.toOffsetFromUtc(agora.offsetFromUtc()).toString(Qt::ISODate);
    // All values go in one arg call, which substitutes in a single pass, so a "%1" inside the DPS
    // or the name is not taken for a placeholder.
    const QString xml =
        QStringLiteral("<NFSe versao=\"1.00\" xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infNFSe Id=\"NFS%1\">"
                       "<xLocEmi>Municipio %2</xLocEmi><nNFSe>%3</nNFSe><cLocIncid>%2</cLocIncid>"
                       "<verAplic>KV-TESTE-1.0</verAplic><ambGer>2</ambGer><tpEmis>1</tpEmis><cStat>100</cStat>"
                       "<dhProc>%4</dhProc><nDFSe>%3</nDFSe><emit><CNPJ>%5</CNPJ><IM>%6</IM><xNome>%7</xNome></emit>"
                       "<valores><vLiq>%8</vLiq></valores>%9</infNFSe></NFSe>")
            .arg(chave, d.cLocEmi, n, dh, d.cnpj, d.im, escapaNFSe(d.nome), d.vServ, dps);
    // The three maps are filled together under the lock; nota relies on each number's key having
    // its note.
    chavePorDps[d.id] = chave;
    notaPorChave[chave] = xml;
    chavePorNumero[n] = chave;
    return {201, "application/json",
            jsonNFSe(QJsonObject{{QStringLiteral("tipoAmbiente"), 2},
                                 {QStringLiteral("versaoAplicativo"), QStringLiteral("KV-TESTE-1.0")},
                                 {QStringLiteral("dataHoraProcessamento"), dh},
                                 {QStringLiteral("idDps"), d.id},
                                 {QStringLiteral("chaveAcesso"), chave},
                                 {QStringLiteral("nfseXmlGZipB64"),
                                  QString::fromLatin1(kv::paraBase64(kv::compactaGzip(xml.toUtf8())))},
                                 {QStringLiteral("alertas"), QJsonArray{}}})};
  }

  AutoridadeTeste::RespostaServico consultaDps(const QString& id) {
    std::lock_guard<std::mutex> g(m);
    // Comes before the "in processing" count, which this answer does not use up. Unlike the
    // ordinary answer below, it carries the note as well as the key.
    if (!outraDps.isEmpty()) {
      return comoOutraDps(std::exchange(outraDps, QString()), id, 200);
    }
    const auto it = chavePorDps.find(id);
    // A pending count hides even a known DPS: set to 2, two queries get 404 and the third gets the
    // key. Queries for unknown ids use up the count too.
    if (emProcessamento > 0 || it == chavePorDps.end()) {
      if (emProcessamento > 0) --emProcessamento;
      return erroNFSe(404, QStringLiteral("E404"), QStringLiteral("DPS não encontrada"), id);
    }
    return {200, "application/json",
            jsonNFSe(QJsonObject{{QStringLiteral("idDps"), id}, {QStringLiteral("chaveAcesso"), it->second}})};
  }

  AutoridadeTeste::RespostaServico consultaNota(const QString& chave) {
    // Scheduled answers and the "in processing" count do not affect queries by key.
    std::lock_guard<std::mutex> g(m);
    const auto it = notaPorChave.find(chave);
    if (it == notaPorChave.end())
      return erroNFSe(404, QStringLiteral("E404"), QStringLiteral("NFS-e não encontrada"), chave);
    return {200, "application/json",
            jsonNFSe(QJsonObject{{QStringLiteral("chaveAcesso"), chave},
                                 {QStringLiteral("nfseXmlGZipB64"),
                                  QString::fromLatin1(kv::paraBase64(kv::compactaGzip(it->second.toUtf8())))}})};
  }
};

NFSeNacionalTeste::NFSeNacionalTeste(const QString& pastaSchemas) : e_(std::make_unique<Estado>()) {
  e_->pastaSchemas = pastaSchemas;
  // The handler keeps a plain pointer to the state, which stays at the same address for as long as
  // e_ owns it.
  Estado* e = e_.get();
  e_->autoridade.defineServico(QLatin1String(kPrefixoNFSe),
                               [e](const QByteArray& metodo, const QString& caminho, const QString&,
                                   const QByteArray& corpo, const QString& cnpjCliente) {
                                 return e->atende(metodo, caminho, corpo, cnpjCliente);
                               });
}

// Stops the authority while the state still exists. Members are destroyed in reverse order, so the
// maps and mutex its handler uses would go before the authority itself.
NFSeNacionalTeste::~NFSeNacionalTeste() { para(); }

void NFSeNacionalTeste::inicia() { e_->autoridade.inicia(); }
void NFSeNacionalTeste::para() { e_->autoridade.para(); }

QString NFSeNacionalTeste::endereco() const { return e_->autoridade.urlBase() + QLatin1String(kPrefixoNFSe); }

::nfse::EnderecosNFSe NFSeNacionalTeste::enderecos() const {
  ::nfse::EnderecosNFSe e;
  e.Producao = e.Homologacao = endereco();
  e.ArquivoCA = e_->autoridade.arquivoCA();
  e.TempoLimiteMs = 15000;
  return e;
}

void NFSeNacionalTeste::defineConsultasEmProcessamento(int n) {
  std::lock_guard<std::mutex> g(e_->m);
  // Replaces what is left of an earlier count; 0 ends the waiting.
  e_->emProcessamento = n;
}

void NFSeNacionalTeste::programaRejeicao(const QString& codigo, const QString& descricao, const QString& complemento) {
  std::lock_guard<std::mutex> g(e_->m);
  // Rejections queue up: two calls refuse the next two DPS, in the order programmed.
  e_->rejeicoes.push_back({codigo, descricao, complemento});
}

void NFSeNacionalTeste::respondeComoOutraDps(const QString& idDps, bool SoANota) {
  std::lock_guard<std::mutex> g(e_->m);
  // One answer is pending at a time: a second call before it is used replaces the first, and an
  // empty idDps leaves none pending.
  e_->outraDps = idDps;
  e_->soANotaDaOutra = SoANota;
}

std::vector<RequisicaoNFSe> NFSeNacionalTeste::requisicoes() const {
  std::lock_guard<std::mutex> g(e_->m);
  // Returns a copy taken under the lock, so the caller can go through it while more requests
  // arrive.
  return e_->reqs;
}

int NFSeNacionalTeste::notasGeradas() const {
  std::lock_guard<std::mutex> g(e_->m);
  return static_cast<int>(e_->notaPorChave.size());
}

QString NFSeNacionalTeste::nota(const QString& numero) const {
  std::lock_guard<std::mutex> g(e_->m);
  const auto it = e_->chavePorNumero.find(numero);
  return it == e_->chavePorNumero.end() ? QString() : e_->notaPorChave.at(it->second);
}

}  // namespace kvtest
