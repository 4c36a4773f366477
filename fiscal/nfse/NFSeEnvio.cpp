/*
 * Turns an RPS batch into a DPS, posts it to the national API, reads back the note and stores the
 * outcome on the movement. The provider's requests share one routine that uses the certificate,
 * sends and logs the answer, and its refused results leave through one failure routine. A note is
 * accepted only when the DPS inside it is the one asked for. The free functions lay a result out
 * for the screen, read a note's XML and write the protocol and the number, one transaction per
 * call.
 */
#include "fiscal/nfse/NFSeEnvio.h"
#include "platform/KvGravaArquivo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include "platform/KvXmlAtributos.h"
#include <functional>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/FusoDaLoja.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/mdfe/MdfeConfiguracao.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfse/NFSeLote.h"
#include "fiscal/nfse/NFSeNacional.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCompacta.h"
#include "platform/KvDFeSSL.h"
#include "platform/KvHttp.h"
#include "platform/KvIniMemoria.h"

namespace nfse {

namespace {

// An identifier the API takes in its path: letters and digits only, so a value
// read from the database or an answer never changes the address.
bool identificadorApiNFSe(const QString& Valor) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{1,64}$"));
  return re.match(Valor).hasMatch();
}

// Works on its own copy. The separator and the line breaks are replaced, not quoted, so one value
// stays one column of one row: "a;b" becomes "a,b", and a CR LF pair becomes two spaces.
QString campoCsvNFSe(QString Valor) {
  Valor.replace(QLatin1Char(';'), QLatin1Char(',')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  return Valor.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString csvNFSe(const ResultadoNFSe& R) {
  QStringList l;
  l << QStringLiteral("Status;Motivo;Protocolo")
    << QStringList{QString::number(R.Status), campoCsvNFSe(R.Motivo), campoCsvNFSe(R.Protocolo)}.join(u';');
  // The notes are a second table with its own heading, left out when there are none, so a failure
  // gives just the first two lines.
  if (!R.Notas.isEmpty())
    l << QStringLiteral("CNPJ;InscricaoMunicipal;SerieRps;NumeroRps;NumeroNFSe;DataEmissao;CodigoVerificacao;"
                        "Situacao;DataCancelamento;ChaveCancelamento;Tipo;Motivo");
  for (const NotaNFSe& n : R.Notas) {
    QStringList c;
    // The fields stand in the order of the heading above; a column added, moved or removed in one
    // list must change in the other, or values land under the wrong name.
    for (const QString* v : {&n.Cnpj, &n.InscricaoMunicipal, &n.SerieRps, &n.NumeroRps, &n.NumeroNFSe,
                             &n.DataEmissao, &n.CodigoVerificacao, &n.Situacao, &n.DataCancelamento,
                             &n.ChaveCancelamento, &n.Tipo, &n.Motivo})
      c << campoCsvNFSe(*v);
    l << c.join(u';');
  }
  return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The API's errors ("erros": Codigo, Descricao, Complemento; any case) as one text.
QString errosDaRespostaNFSe(const QByteArray& Corpo) {
  // A body that is not a JSON object gives an empty object here, hence an empty text, and falha()
  // then falls back to the HTTP code.
  const QJsonObject o = QJsonDocument::fromJson(Corpo).object();
  QJsonArray erros;
  for (auto it = o.begin(); it != o.end(); ++it)
    if (it.key().compare(QLatin1String("erros"), Qt::CaseInsensitive) == 0) erros = it.value().toArray();
  QStringList textos;
  for (const QJsonValue& v : erros) {
    const QJsonObject e = v.toObject();
    // Goes through a variant so that a code sent as a number is read as text too; an absent name
    // gives an empty text.
    auto valor = [&e](const char* nome) {
      for (auto it = e.begin(); it != e.end(); ++it)
        if (it.key().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return it.value().toVariant().toString();
      return QString();
    };
    // Each part is optional: code "E1", description "Valor inválido" and complement "campo x" give
    // "E1 - Valor inválido (campo x)", and without the code the text starts at the description.
    QString t = valor("Codigo");
    const QString d = valor("Descricao"), c = valor("Complemento");
    if (!d.isEmpty()) t += (t.isEmpty() ? QString() : QStringLiteral(" - ")) + d;
    if (!c.isEmpty()) t += QStringLiteral(" (") + c + u')';
    if (!t.isEmpty()) textos << t;
  }
  return textos.join(QStringLiteral("; "));
}

QString textoJsonNFSe(const QJsonObject& o, const char* Nome) { return o.value(QLatin1String(Nome)).toString(); }

// The Id of the first DPS of a text (the DPS itself, or the one a note carries):
// "DPS", the city, the issuer, the series and the number of the RPS.
QString idDaDpsNFSe(const QString& Xml) {
  // Excess attributes are looked for before the parser gets the text. A refused text or one
  // without a DPS gives an empty identifier; the callers compare it with a non-empty one, so it
  // does not count as a match.
  if (!kv::ExcessoDeAtributosXml(QStringView(Xml)).isEmpty()) return QString();
  QXmlStreamReader r(Xml);
  while (!r.atEnd())
    if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"infDPS")
      return r.attributes().value(QStringLiteral("Id")).toString().trimmed();
  return QString();
}

// The note's XML of an answer's nfseXmlGZipB64; raises EKvErro when unreadable.
QString xmlDaNotaNFSe(const QJsonObject& o) {
  const QByteArray b64 = textoJsonNFSe(o, "nfseXmlGZipB64").toLatin1();
  if (b64.isEmpty()) throw EKvErro(QStringLiteral("a resposta não trouxe o XML da NFS-e"));
  return QString::fromUtf8(kv::descompacta(kv::deBase64(b64), QStringLiteral("da NFS-e")));
}

// Talks to the API for one company and environment. Each operation returns at the first check that
// fails, so the later steps can rely on the earlier ones.
class ProvedorNacionalNFSe final : public ProvedorNFSe {
public:
  explicit ProvedorNacionalNFSe(const ContextoEnvioNFSe& C) : c_(C) {}

  ConversaoNFSe ConverteLote(const QString& ArquivoLote, bool Assinar) override {
    ConversaoNFSe r;
    QFile f(ArquivoLote);
    if (!f.open(QIODevice::ReadOnly)) {
      r.Erro = QStringLiteral("não foi possível ler o lote ") + ArquivoLote + QStringLiteral(": ") + f.errorString();
      return r;
    }
    const QStringList linhas = LinhasDoArquivoLoteTx2(f.readAll());
    OpcoesDPS o;
    // The screen counts from 0 and the DPS from 1: production 0 becomes 1, and anything else
    // becomes 2, so an unexpected choice ends in homologation.
    o.Ambiente = c_.Ambiente == 0 ? 1 : 2;
    o.DeslocamentoUtc = c_.DeslocamentoUtc;
    ResultadoDPS d;
    if (Assinar) {
      // The certificate is loaded by ssl() inside the try, so a failure there becomes this
      // conversion's error. The unsigned branch does not ask for it.
      try {
        d = GerarDPSAssinada(linhas, o, ssl(), PastaSchemasNFSeNacional(c_.PastaPrograma));
      } catch (const EKvErro& e) {
        d.Ok = false;
        d.Erro = e.mensagem();
      }
    } else {
      d = MontarDPS(linhas, o);
    }
    r.Ok = d.Ok;
    r.Erro = d.Erro;
    r.Xml = QString::fromUtf8(d.Xml);
    r.SemLugar = d.SemLugar;
    return r;
  }

  // Both sends post the same body; the flag decides just what is taken from the answer, the note
  // itself or the identifier to query by later.
  ResultadoNFSe EnviaSincrono(const QString& Xml) override { return envia(Xml, true); }
  ResultadoNFSe EnviaAssincrono(const QString& Xml) override { return envia(Xml, false); }

  // Needs two requests, because the API gives the note by its access key and the key by the DPS's
  // identifier. The protocol is that identifier, so it also tells which DPS the note must carry.
  ResultadoNFSe ConsultaProtocolo(const QString& Protocolo) override {
    ResultadoNFSe r;
    r.Protocolo = Protocolo;
    // Nothing is sent for a malformed protocol, yet the refusal is logged, so the failed result
    // still names a file like the others.
    if (!identificadorApiNFSe(Protocolo)) {
      const Resposta a = registra(QStringLiteral("consulta"), {}, QStringLiteral("protocolo inválido: ") + Protocolo);
      return falha(r, a, QStringLiteral("protocolo inválido: ") + Protocolo);
    }
    const Resposta dps = chama(QStringLiteral("/dps/") + Protocolo, nullptr, QStringLiteral("consulta-dps"));
    arquivoDe(r, dps);
    // Tested before the general failure: chama() leaves Falha empty on a 404, and here that code
    // means that no note exists yet. The protocol stays in the result for the next query.
    if (dps.Falha.isEmpty() && dps.Codigo == 404) {
      r.Status = StatusEmProcessamento;
      r.Motivo = QStringLiteral("DPS em processamento: nenhuma NFS-e gerada ainda para o protocolo ") + Protocolo;
      r.Retorno = QString::fromUtf8(dps.Corpo);
      r.Csv = csvNFSe(r);
      return r;
    }
    if (!dps.Falha.isEmpty() || dps.Codigo != 200) return falha(r, dps, dps.Falha);
    const QJsonObject achada = QJsonDocument::fromJson(dps.Corpo).object();
    // The key of another DPS is another RPS's note.
    if (const QString id = textoJsonNFSe(achada, "idDps"); !id.isEmpty() && id != Protocolo)
      return falha(r, dps, recusaOutraDps(id, Protocolo));
    // The key becomes part of the next path, so it is checked first; an empty one fails the same
    // test.
    const QString chave = textoJsonNFSe(achada, "chaveAcesso");
    if (!identificadorApiNFSe(chave))
      return falha(r, dps, QStringLiteral("a resposta não trouxe uma chave de acesso válida"));
    const Resposta nota = chama(QStringLiteral("/nfse/") + chave, nullptr, QStringLiteral("consulta-nfse"));
    arquivoDe(r, nota);
    if (!nota.Falha.isEmpty() || nota.Codigo != 200) return falha(r, nota, nota.Falha);
    return comNota(r, nota, QJsonDocument::fromJson(nota.Corpo).object(), Protocolo);
  }

private:
  struct Resposta {
    int Codigo = 0;
    QByteArray Corpo;
    QString Falha;    // no answer to read: the transport's or the server's failure
    QString Arquivo;  // where the answer (or the failure) was written
    QString FalhaArquivo;  // why it could not be written there
  };

  static void arquivoDe(ResultadoNFSe& R, const Resposta& A) {
    R.ArquivoResposta = A.Arquivo;
    R.FalhaArquivo = A.FalhaArquivo;
  }

  // Loads the certificate at the first request or signing and reuses it afterwards. If the load
  // raises, the flag is not set yet and the next call tries again.
  TDFeSSL& ssl() {
    if (!carregado_) {
      mdfetela::CarregaCertificadoEmpresa(ssl_, QString(), c_.Rede, c_.Empresa);
      ssl_.ArquivoCA = c_.Enderecos.ArquivoCA;
      carregado_ = true;
    }
    return ssl_;
  }

  // Trailing slashes are cut because the paths start with one: "x/api//" and "/nfse" make
  // "x/api/nfse". An Ambiente other than 0 uses the homologation address.
  QString base() const {
    QString b = (c_.Ambiente == 0 ? c_.Enderecos.Producao : c_.Enderecos.Homologacao).trimmed();
    while (b.endsWith(QLatin1Char('/'))) b.chop(1);
    return b;
  }

  // Writes the answer (or the failure) to a file of the log folder.
  Resposta registra(const QString& Operacao, const QByteArray& Corpo, const QString& Falha) {
    Resposta a;
    a.Corpo = Corpo;
    a.Falha = Falha;
    const QString pasta = PastaLogNFSe(c_.PastaPrograma);
    QDir().mkpath(pasta);
    // The time goes down to the millisecond, and the counter separates two answers of the same
    // one. A provider's first send ends in "-envio-1-resposta.json", a query after it in
    // "-consulta-dps-2-resposta.json".
    const QString nome = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
                         QStringLiteral("-%1-%2-resposta.json").arg(Operacao).arg(++sequencia_);
    a.Arquivo = QDir(pasta).filePath(nome);
    // The failure's text takes the place of the body when there is one. A file that cannot be
    // written does not stop the operation: its reason goes to the program's log and into the
    // result.
    a.FalhaArquivo = FalhaAoGravarArquivo(a.Arquivo, Falha.isEmpty() ? Corpo : Falha.toUtf8());
    if (!a.FalhaArquivo.isEmpty())
      GravaLog(QStringLiteral("NFSe"),
               QStringLiteral("Resposta da operação ") + Operacao + QStringLiteral(" não gravada: ") + a.FalhaArquivo);
    return a;
  }

  // A null Json makes a GET without a body; otherwise its content is posted. An EKvErro of the
  // certificate or of the request does not reach the caller, who gets either a Falha or a code and
  // a body to judge.
  Resposta chama(const QString& Caminho, const QByteArray* Json, const QString& Operacao) {
    kv::OpcoesHttp o;
    o.tempoLimiteMs = c_.Enderecos.TempoLimiteMs;
    o.arquivoCA = c_.Enderecos.ArquivoCA;
    o.obtem = Json == nullptr;
    o.aceita = QStringLiteral("application/json");
    kv::RespostaHttp r;
    QString falha;
    try {
      const kv::KvCertificado& cert = ssl().Certificado();
      kv::enviaHttp(Json ? *Json : QByteArray(), base() + Caminho, QString(), QStringLiteral("application/json"),
                    QString(), &cert, o, r);
    } catch (const EKvErro& e) {
      // An answer of the API (a rejection, a key not found) is read; anything
      // else is a failure to reach it.
      if (r.erroInterno != 0 || (r.codigoHttp != 400 && r.codigoHttp != 404)) falha = e.mensagem();
    }
    Resposta a = registra(Operacao, r.corpo, falha);
    a.Codigo = r.codigoHttp;
    return a;
  }

  // Turns R into the failed result and returns it. The reason is the caller's, else the errors in
  // the answer's body, else the HTTP code. The protocol is left as it was, so a synchronous send
  // whose note is refused still carries the DPS's identifier.
  ResultadoNFSe falha(ResultadoNFSe& R, const Resposta& A, const QString& Motivo) {
    R.Status = StatusErro;
    R.Motivo = !Motivo.isEmpty() ? Motivo : errosDaRespostaNFSe(A.Corpo);
    if (R.Motivo.isEmpty())
      R.Motivo = QStringLiteral("resposta inesperada do servidor (HTTP %1)").arg(A.Codigo);
    arquivoDe(R, A);
    // The "-1;" before the path is a fixed three-character mark that TextoFalhaEnvioNFSe cuts off
    // again; change both together.
    R.Retorno = QStringLiteral("-1;") + A.Arquivo;
    R.Notas.clear();
    R.Csv = csvNFSe(R);
    return R;
  }

  // Both values go in with one arg() call, so a "%2" inside the server's text is not taken for a
  // placeholder.
  static QString recusaOutraDps(const QString& Outra, const QString& Enviada) {
    return QStringLiteral("a resposta é da DPS [%1], não da DPS [%2]: a resposta não foi aceita e nada foi gravado")
        .arg(Outra, Enviada);
  }

  // The note of the answer is taken only when it was made from the DPS IdDps
  // (the same RPS, by its series and number, of the same issuer).
  ResultadoNFSe comNota(ResultadoNFSe& R, const Resposta& A, const QJsonObject& O, const QString& IdDps) {
    // Each check prepares the next: unpack, refuse excess attributes, parse, require a number,
    // compare the DPS. R becomes a success only after the last one, so a half-read note is not
    // returned as issued.
    QString xml;
    try {
      xml = xmlDaNotaNFSe(O);
    } catch (const EKvErro& e) {
      return falha(R, A, e.mensagem());
    }
    if (const QString excesso = kv::ExcessoDeAtributosXml(QStringView(xml)); !excesso.isEmpty())
      return falha(R, A, QStringLiteral("a NFS-e da resposta foi recusada: ") + excesso);
    const NotaNFSe n = NotaDoXmlNacional(xml);
    if (n.NumeroNFSe.isEmpty()) return falha(R, A, QStringLiteral("a NFS-e da resposta não tem número"));
    // The identifier is taken from the note's XML, not from the answer's JSON, so the content
    // itself has to agree. A note without a DPS gives an empty identifier and is refused.
    if (const QString id = idDaDpsNFSe(xml); id != IdDps)
      return falha(R, A,
                   QStringLiteral("a NFS-e %1 da resposta é do RPS %2 série %3 (DPS [%4]), não da DPS [%5]: a resposta "
                                  "não foi aceita e nada foi gravado")
                       .arg(n.NumeroNFSe, n.NumeroRps, n.SerieRps, id, IdDps));
    R.Status = StatusSucesso;
    R.Motivo = QStringLiteral("NFS-e gerada");
    R.Notas = {n};
    R.Retorno = xml;
    R.Csv = csvNFSe(R);
    return R;
  }

  ResultadoNFSe envia(const QString& Xml, bool Sincrono) {
    ResultadoNFSe r;
    // The XML travels as UTF-8, gzipped, then in Base64, since JSON carries text; xmlDaNotaNFSe
    // undoes the same steps in reverse.
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("dpsXmlGZipB64"),
                                   QString::fromLatin1(kv::paraBase64(kv::compactaGzip(Xml.toUtf8())))}})
            .toJson(QJsonDocument::Compact);
    const Resposta a = chama(QStringLiteral("/nfse"), &json, QStringLiteral("envio"));
    arquivoDe(r, a);
    // Only 201 counts as accepted; even a 200 goes to falha().
    if (!a.Falha.isEmpty() || a.Codigo != 201) return falha(r, a, a.Falha);
    const QJsonObject o = QJsonDocument::fromJson(a.Corpo).object();
    const QString id = textoJsonNFSe(o, "idDps");
    if (!identificadorApiNFSe(id)) return falha(r, a, QStringLiteral("a resposta não trouxe o identificador da DPS"));
    // Another DPS's identifier as this one's protocol would store another RPS's note.
    if (const QString enviada = idDaDpsNFSe(Xml); id != enviada) return falha(r, a, recusaOutraDps(id, enviada));
    // Set only after the comparison, so an earlier failure returns no protocol instead of one that
    // belongs to another RPS.
    r.Protocolo = id;
    if (Sincrono) return comNota(r, a, o, id);
    // An asynchronous success means that the DPS was received; the list of notes is still empty.
    r.Status = StatusSucesso;
    r.Motivo = QStringLiteral("DPS recebida");
    r.Retorno = id;
    r.Csv = csvNFSe(r);
    return r;
  }

  // A copy, so the caller's context may go away; the Rede connection inside it is not owned and
  // must last while the certificate may still be loaded.
  ContextoEnvioNFSe c_;
  TDFeSSL ssl_;
  bool carregado_ = false;
  int sequencia_ = 0;
};

}  // namespace

QStringList LinhasResultadoEnvio(const ResultadoNFSe& R) {
  QStringList l;
  if (R.Status == StatusSucesso) l << QStringLiteral("Status: SUCESSO");
  else if (R.Status == StatusEmProcessamento) l << QStringLiteral("Status: EM PROCESSAMENTO");
  else if (R.Status == StatusErro) l << QStringLiteral("Status: ERRO");
  l << QStringLiteral("Motivo: ") + R.Motivo << QStringLiteral("Protocolo: ") + R.Protocolo;
  return l;
}

// A result in processing or in error gives a short list without notes. Success gives one block per
// note, so an asynchronous send, which has none yet, gives an empty list.
QStringList LinhasResultadoNotas(const ResultadoNFSe& R) {
  QStringList l;
  if (R.Status == StatusEmProcessamento) return {QStringLiteral("Status: EMPROCESSAMENTO")};
  if (R.Status == StatusErro) return {QStringLiteral("Status: ERRO"), QStringLiteral("Motivo: ") + R.Motivo};
  for (const NotaNFSe& n : R.Notas) {
    l << QStringLiteral("Status: SUCESSO") << QStringLiteral("CNPJ: ") + n.Cnpj
      << QStringLiteral("Inscricao Municipal: ") + n.InscricaoMunicipal << QStringLiteral("Serie do RPS: ") + n.SerieRps
      << QStringLiteral("Número do RPS: ") + n.NumeroRps << QStringLiteral("Número da NFS-e: ") + n.NumeroNFSe
      << QStringLiteral("Data de Emissão: ") + n.DataEmissao
      << QStringLiteral("Código de Verificação: ") + n.CodigoVerificacao << QStringLiteral("Situação: ") + n.Situacao
      << QStringLiteral("Data De Cancelamento: ") + n.DataCancelamento
      << QStringLiteral("Chave de Cancelamento: ") + n.ChaveCancelamento << QStringLiteral("Tipo: ") + n.Tipo
      << QStringLiteral("Motivo: ") + n.Motivo << QStringLiteral("XML: ") + n.Xml << QString()
      << QStringLiteral("================================================") << QString();
  }
  return l;
}

// Starts from the defaults and replaces just what the INI fills in; a blank key counts as absent,
// and without a readable INI the defaults are returned unchanged.
EnderecosNFSe EnderecosNFSeDoPrograma() {
  EnderecosNFSe e;
  TKvIniMemoria ini;
  if (!ini.LeArquivo(ArquivoIniPrograma())) return e;
  const QString s = QStringLiteral("NFSe");
  auto le = [&ini, &s](const char* Chave, QString& Valor) {
    const QString v = ini.ReadString(s, QLatin1String(Chave), QString()).trimmed();
    if (!v.isEmpty()) Valor = v;
  };
  le("EnderecoProducao", e.Producao);
  le("EnderecoHomologacao", e.Homologacao);
  le("ArquivoCA", e.ArquivoCA);
  // Given in seconds and kept in milliseconds: 90 gives 90000. Missing, zero and negative values
  // keep the default.
  const int segundos = ini.ReadInteger(s, QStringLiteral("TempoLimite"), 0);
  if (segundos > 0) e.TempoLimiteMs = segundos * 1000;
  return e;
}

std::unique_ptr<ProvedorNFSe> ProvedorNacional(const ContextoEnvioNFSe& Contexto) {
  return std::make_unique<ProvedorNacionalNFSe>(Contexto);
}

QString PastaLogNFSe(const QString& PastaPrograma) {
  return QDir(PastaPrograma).filePath(QStringLiteral("Arquivos/Log"));
}

// Walks the elements with a stack of the open ones, so a value is taken by its place and not by
// its name alone. A text that breaks off returns what was read until then.
NotaNFSe NotaDoXmlNacional(const QString& Xml) {
  NotaNFSe n;
  n.Xml = Xml;
  // A text no parser should be held by reads as no note.
  if (!kv::ExcessoDeAtributosXml(QStringView(Xml)).isEmpty()) return n;
  QXmlStreamReader r(Xml);
  QStringList pilha;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isEndElement()) {
      if (!pilha.isEmpty()) pilha.removeLast();
      continue;
    }
    if (!r.isStartElement()) continue;
    const QString nome = r.name().toString();
    // The stack is empty at the root; value() then accepts the index -1 and gives an empty name.
    const QString pai = pilha.value(pilha.size() - 1);
    // The note carries the DPS it was made from. What lies under DPS is kept from being taken for
    // the note's own data; just the RPS's series and number are read from there.
    const bool naNota = pilha.contains(QLatin1String("infNFSe")) && !pilha.contains(QLatin1String("DPS"));
    // The verification code is the Id without its prefix: "NFS123" gives "123".
    if (nome == u"infNFSe" && n.CodigoVerificacao.isEmpty()) {
      QString id = r.attributes().value(QStringLiteral("Id")).toString();
      if (id.startsWith(QLatin1String("NFS"))) id = id.mid(3);
      n.CodigoVerificacao = id;
    }
    // Reading the text consumes the element's end: the stack stays as it was.
    auto texto = [&r] { return r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(); };
    // Just the last branch pushes the name. A branch that reads the text has already passed the
    // element's end, so pushing there would leave a name on the stack and give later elements the
    // wrong parent.
    if (naNota && pai == u"infNFSe" && nome == u"nNFSe") n.NumeroNFSe = texto();
    else if (naNota && pai == u"infNFSe" && nome == u"dhProc") n.DataEmissao = texto();
    else if (naNota && pai == u"infNFSe" && nome == u"cStat") n.Situacao = texto();
    else if (naNota && pai == u"emit" && nome == u"CNPJ") n.Cnpj = texto();
    else if (naNota && pai == u"emit" && nome == u"IM") n.InscricaoMunicipal = texto();
    else if (pai == u"infDPS" && nome == u"serie") n.SerieRps = texto();
    else if (pai == u"infDPS" && nome == u"nDPS") n.NumeroRps = texto();
    else pilha << nome;
  }
  return n;
}

QString XmlIndentadoNFSe(const QString& Xml) {
  return nfcetela::XmlFormatado(QString(Xml).replace(QStringLiteral("><"), QStringLiteral(">\n<")));
}

namespace {
// The statements of one record written as one transaction; false with the
// database's reason.
bool lancamentoNFSe(TZConnection* Rede, const std::function<void()>& Corpo, QString* Erro) {
  // Only database errors become false; another exception passes through to the caller.
  try {
    ExecutaLancamento(Corpo, Rede);
  } catch (const EDatabaseError& e) {
    if (Erro) *Erro = e.Message();
    return false;
  }
  return true;
}
}  // namespace

bool GravaProtocoloNFSe(TZConnection* Rede, const TelaNFSe& T, const QString& Protocolo, QString* Erro) {
  const MomentoServidor agora = AgoraServidor(Rede);
  return lancamentoNFSe(
      Rede,
      [&] {
        // The emission and kind are stamped once, while the movement has no
        // emission; the protocol goes on the movement that has none yet, also
        // when it already had its emission (a till's sale is stored with it),
        // or the batch sent could never be queried again once the screen closed.
        ExecutaSqlLancamento(QStringLiteral("update ") + T.Tabelas.Cabecalho +
                                 QStringLiteral(" set emissao=:emissao,tiponota='E' "
                                                "where recno=:recno and (emissao is null or emissao='0000-00-00')"),
                             {{QStringLiteral("emissao"), DataHoraSqlSemAspas(agora.DataHoraTexto)},
                              {QStringLiteral("recno"), T.Recno}},
                             Rede);
        // Null, empty and blank all count as no protocol; a stored one is kept, so a repeated call
        // does not replace it.
        ExecutaSqlLancamento(QStringLiteral("update ") + T.Tabelas.Cabecalho +
                                 QStringLiteral(" set protocolo=:protocolo where recno=:recno and "
                                                "coalesce(trim(protocolo),'')=''"),
                             {{QStringLiteral("protocolo"), Protocolo}, {QStringLiteral("recno"), T.Recno}}, Rede);
      },
      Erro);
}

bool GravaNumeroNFSe(TZConnection* Rede, const TelaNFSe& T, const QString& Numero, QString* Erro) {
  return lancamentoNFSe(
      Rede,
      [&] {
        ExecutaSqlLancamento(
            QStringLiteral("update ") + T.Tabelas.Cabecalho + QStringLiteral(" set nf=:nf where recno=:recno"),
            {{QStringLiteral("nf"), Numero}, {QStringLiteral("recno"), T.Recno}}, Rede);
        // The receivables are found by company and document number, not by recno. Without the test
        // for an empty document, a movement with no number would put this note's number on
        // receivables that have none either.
        ExecutaSqlLancamento(QStringLiteral("update recpag set nf=:nf where empresa=:empresa and "
                                            "documentoauxiliar=:documento and documentoauxiliar is not null and "
                                            "documentoauxiliar<>''"),
                             {{QStringLiteral("nf"), Numero},
                              {QStringLiteral("empresa"), T.Empresa},
                              {QStringLiteral("documento"), T.NumeroDocumento}},
                             Rede);
      },
      Erro);
}

QString TextoProducaoNFSe() {
  return QStringLiteral(", O componente está configurado para enviar em ambiente de produção, deseja continuar?");
}
QString TextoErroEnvioSincronoNFSe(const QString& Erro) {
  return QStringLiteral(", erro ao tentar gerar NFS-e: ") + Erro + QStringLiteral(" (Servidor WebService)");
}
QString TextoErroConsultaNFSe(const QString& Protocolo) {
  return QStringLiteral(", erro ao consultar NFS-e para o protocolo de número: ") + Protocolo;
}
QString TextoSemProtocoloNFSe() {
  return QStringLiteral(" protocolo da nota no destinatário esta em branco impossivel fazer consulta !!!");
}
QString TextoVisualizarNFSe() { return QStringLiteral(", deseja visualizar a nota fiscal eletrônica de serviço?"); }
QString TextoFalhaEnvioNFSe(const ResultadoNFSe& R, bool Sincrono) {
  const QString inicio = Sincrono ? QStringLiteral("Envio de RPS no modo Síncrono sem sucesso. ")
                                  : QStringLiteral("Envio de RPS sem sucesso. ");
  if (!R.FalhaArquivo.isEmpty())
    return inicio + QStringLiteral("A resposta do servidor não foi gravada no arquivo de log: ") + R.FalhaArquivo;
  // R must come from falha(), where Retorno is the mark and the path: "-1;x/y.json" gives
  // "x/y.json".
  return inicio + QStringLiteral("A resposta do servidor está gravada no arquivo de log localizado em: ") +
         R.Retorno.mid(3);
}

}  // namespace nfse
