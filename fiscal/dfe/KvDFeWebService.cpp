/*
 * Runs one SOAP call to a fiscal web service, from checking the address to saving the answer, as a
 * fixed sequence whose steps each client overrides. ExecutarChamada drives it, and the steps pass
 * work on through shared members: DadosMsg is wrapped into Envelope, transmission fills
 * RespostaSoap, and the client's TratarResposta is where RetornoServico gets taken out of it.
 * Several base steps only raise an error, so a client that forgets an override fails at its first
 * call. Settings, certificate facade, log and error routine all come from the owning component,
 * which must outlive the client.
 */
#include "fiscal/dfe/KvDFeWebService.h"

#include <QDateTime>
#include <QRegularExpression>

#include "fiscal/dfe/KvDFe.h"
#include "fiscal/dfe/KvDFeConfiguracoes.h"
#include "platform/KvAbort.h"
#include "platform/KvCompacta.h"
#include "platform/KvDialogo.h"
#include "platform/KvFiscalUtil.h"

namespace {
const char* const kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Looks only at the first 50 characters, where a declaration must stand, and wants "utf-8" after
// "encoding". In kDeclaracao "encoding" starts at 20 and "utf-8" at 30, so it passes; a "utf-8"
// deeper in the document does not count.
bool declaraUtf8(const QString& texto) {
  const QString inicio = texto.left(50).toLower();
  const qsizetype p = inicio.indexOf(QStringLiteral("encoding"));
  return p >= 0 && inicio.indexOf(QStringLiteral("utf-8"), p) > p;
}

QString mensagemDe(const std::exception& e) {
  if (const auto* k = dynamic_cast<const EKvErro*>(&e)) return k->mensagem();
  return QString::fromUtf8(e.what());
}
}  // namespace

// A plain text search, not a parse: "<Signature" in any letter case, anywhere in the text, counts.
bool XmlTemAssinatura(const QString& xml) { return xml.contains(QStringLiteral("<signature"), Qt::CaseInsensitive); }

// The owner is dereferenced here, so it cannot be null.
TDFeWebService::TDFeWebService(TKvDFe* owner) : owner_(owner), configuracoes_(owner->Configuracoes()) {
  VersaoSoap = QStringLiteral("soap12");
  ElementoCabecalho = QStringLiteral("nfeCabecMsg");
  ElementoCorpo = QStringLiteral("nfeDadosMsg");
  // The declared prefix soap12 has to match VersaoSoap, which MontarEnvelopeSoap puts before each
  // envelope tag; changing one without the other leaves the prefix undeclared.
  AtributosEnvelope = QStringLiteral(
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");
  // Limpar is virtual: each client calls its own from its constructor.
}

TDFeWebService::~TDFeWebService() = default;

bool TDFeWebService::UsaIntegrador() const { return owner_ && owner_->Integrador; }

void TDFeWebService::Limpar() {
  DadosMsg.clear();
  RespostaSoap.clear();
  RetornoServico.clear();
  Mensagem.clear();
  if (UsaIntegrador()) owner_->Integrador->Clear();
}

// The dialog appears only if GerarLog did not report the text as handled, the caller asked for it
// and Visualizar is on. Empty text is dropped, so a client without a summary logs nothing.
void TDFeWebService::RegistrarLog(const QString& texto, bool exibir) {
  if (texto.isEmpty()) return;
  const bool tratado = owner_->GerarLog(texto);
  if (!tratado && exibir && configuracoes_->WebServices()->Visualizar) {
    kv::PedidoMensagem p;
    p.texto = texto;
    p.titulo = QStringLiteral("Retorno do serviço");
    p.tipo = QStringLiteral("!");
    kv::apresentaMensagem(p);
  }
}

void TDFeWebService::LancarErro(const QString& texto, const std::exception* erro) { owner_->GerarExcecao(texto, erro); }

void TDFeWebService::PrepararServico() {
  Limpar();
  DefinirURL();
  if (URL.isEmpty()) LancarErro(QStringLiteral("URL não definida para: ") + NomeClasse());
  DefinirServicoEAction();
  if (Servico.isEmpty()) LancarErro(QStringLiteral("Servico não definido para: ") + NomeClasse());
  if (SoapAction.isEmpty()) LancarErro(QStringLiteral("SoapAction não definido para: ") + NomeClasse());
  // "*" is how a client says that its service takes an empty action: it gets past the check above
  // and is cleared only afterwards.
  if (SoapAction == QLatin1String("*")) SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction() {
  Servico.clear();
  SoapAction.clear();
  LancarErro(QStringLiteral("DefinirServicoEAction não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirURL() { LancarErro(QStringLiteral("DefinirURL não implementado para: ") + NomeClasse()); }

void TDFeWebService::DefinirDadosMsg() {
  DadosMsg.clear();
  LancarErro(QStringLiteral("DefinirDadosMsg não implementado para: ") + NomeClasse());
}

void TDFeWebService::PrepararIntegrador() {
  if (!UsaIntegrador()) return;
  owner_->Integrador->Clear();
  owner_->Integrador->SetParametro(QStringLiteral("versaoDados"), VersaoDados);
  owner_->Integrador->SetParametro(QStringLiteral("cUF"), QString::number(configuracoes_->WebServices()->UFCodigo()));
}

// DadosMsg goes in verbatim, without escaping, so it must already be well-formed XML with no
// declaration of its own. Servico becomes the default namespace of both the header and the body
// element; an empty ElementoCabecalho leaves the header out.
void TDFeWebService::MontarEnvelopeSoap() {
  const QString& p = VersaoSoap;
  QString e = u'<' + p + QStringLiteral(":Envelope ") + AtributosEnvelope + u'>';
  if (!ElementoCabecalho.isEmpty())
    e += u'<' + p + QStringLiteral(":Header>") + u'<' + ElementoCabecalho + QStringLiteral(" xmlns=\"") + Servico +
         QStringLiteral("\">") + MontarCabecalhoSoap() + QStringLiteral("</") + ElementoCabecalho + u'>' +
         QStringLiteral("</") + p + QStringLiteral(":Header>");
  e += u'<' + p + QStringLiteral(":Body>") + u'<' + ElementoCorpo + QStringLiteral(" xmlns=\"") + Servico +
       QStringLiteral("\">") + DadosMsg + QStringLiteral("</") + ElementoCorpo + u'>' + QStringLiteral("</") + p +
       QStringLiteral(":Body>") + QStringLiteral("</") + p + QStringLiteral(":Envelope>");
  Envelope = e;
}

// Name parts join as prefix, hyphen, suffix, complement: prefix "123", suffix "env" and complement
// "-soap" give "123-env-soap.xml". An empty suffix means the client keeps no copy.
void TDFeWebService::Grava(const QString& sufixo, const QString& complemento, const QString& conteudo, bool salvar) {
  if (sufixo.isEmpty() || !salvar) return;
  // The prefix may come from an answer (the receipt of a batch): it names the
  // copy only as letters and digits, as receipts, batches, keys and moments are;
  // any other text (a folder among it) gives way to the moment of the call, so the
  // copy stays in the folder of the copies.
  static const QRegularExpression nome(QStringLiteral("^[0-9A-Za-z]+$"));
  QString prefixo = PrefixoArquivo();
  // The qualified call bypasses the client's override, which has just supplied the rejected
  // prefix.
  if (!nome.match(prefixo).hasMatch()) prefixo = TDFeWebService::PrefixoArquivo();
  owner_->GravarArquivo(prefixo + u'-' + sufixo + complemento + QStringLiteral(".xml"), conteudo);
}

void TDFeWebService::GravarRequisicao() {
  // Kept before transmission, which may put an XML declaration in front of Envelope.
  envelopeMontado_ = Envelope;
  Grava(SufixoEnvio, QString(), DadosMsg, configuracoes_->Geral()->Salvar);
  Grava(SufixoEnvio, QStringLiteral("-soap"), Envelope, configuracoes_->WebServices()->Salvar);
}

void TDFeWebService::GravarResposta() {
  Grava(SufixoResposta, QString(), RetornoServico, configuracoes_->Geral()->Salvar);
  Grava(SufixoResposta, QStringLiteral("-soap"), RespostaSoap, configuracoes_->WebServices()->Salvar);
}

void TDFeWebService::TransmitirRequisicao() {
  RetornoServico.clear();
  RespostaSoap.clear();
  TCertificadosConf* cert = configuracoes_->Certificados();
  if ((!cert->NumeroSerie().isEmpty() || !cert->DadosPFX().isEmpty() || !cert->ArquivoPFX().isEmpty()) &&
      cert->VerificarValidade) {
    const QDateTime venc = owner_->SSL()->CertDataVenc();
    // Raised before the retry loop, so OnTransmitError is not consulted about an expired
    // certificate. An invalid date skips the check.
    if (venc.isValid() && QDateTime::currentDateTime() > venc)
      throw EKvDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                            venc.toString(QStringLiteral("dd/MM/yyyy")));
  }
  // The declaration is added only to XML content, and an envelope that carries a signature is sent
  // exactly as built.
  if ((MimeType.isEmpty() || MimeType.toLower().contains(QStringLiteral("xml"))) && !XmlTemAssinatura(Envelope) &&
      !declaraUtf8(Envelope))
    Envelope = QString::fromLatin1(kDeclaracao) + Envelope;
  bool retentar = true;
  // Runs once unless OnTransmitError sets retentar; the handler alone decides when to stop. Texts
  // and codes are reset on each pass so that an attempt never shows the previous one's results.
  while (retentar) {
    retentar = false;
    bool tratado = false;
    RetornoServico.clear();
    RespostaSoap.clear();
    int codigoHttp = 0, codigoInterno = 0;
    try {
      // The order is a priority: a transmit callback replaces both other channels, then comes the
      // integrator, and the HTTPS facade serves when neither is set.
      if (owner_->OnTransmit) {
        QByteArray resposta;
        owner_->OnTransmit(Envelope.toUtf8(), URL, SoapAction, MimeType, resposta, codigoHttp, codigoInterno);
        RespostaSoap = QString::fromUtf8(resposta);
        if (codigoInterno != 0) throw EKvDFeException(QStringLiteral("Erro ao Transmitir"));
      } else if (owner_->Integrador) {
        owner_->Integrador->SetParametro(QStringLiteral("dados"),
                                         QString::fromLatin1(kv::paraBase64(Envelope.toUtf8())));
        const QStringList r = owner_->Integrador->Enviar();
        // With seven or more fields the answer is the seventh, in Base64 or plain. With two to
        // five the call failed and the text is r[2], or r[1] when there are just two.
        if (r.size() >= 7) {
          const QByteArray campo = r[6].toUtf8();
          RespostaSoap = kv::ehBase64(campo) ? QString::fromUtf8(kv::deBase64(campo)) : r[6];
        } else if (r.size() >= 2 && r.size() < 6) {
          throw EKvDFeException(r[2 < r.size() ? 2 : r.size() - 1]);
        } else {
          throw EKvDFeException(QStringLiteral("Resposta do Integrador inválida"));
        }
      } else {
        TDFeSSL* ssl = owner_->SSL();
        try {
          RespostaSoap =
              QString::fromUtf8(ssl->Enviar(Envelope.toUtf8(), URL, SoapAction, MimeType, CabecalhoAutorizacao));
        } catch (...) {
          // The codes are read before rethrowing because the outer catch hands them to
          // OnTransmitError.
          codigoHttp = ssl->HTTPResultCode();
          codigoInterno = ssl->InternalErrorCode();
          throw;
        }
        codigoHttp = ssl->HTTPResultCode();
        codigoInterno = ssl->InternalErrorCode();
      }
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception&) {
      if (owner_->OnTransmitError)
        owner_->OnTransmitError(codigoHttp, codigoInterno, URL, Envelope.toUtf8(), SoapAction, retentar, tratado);
      // Without a handler both flags stay false and the error goes on. With tratado alone the
      // method returns normally, so TratarResposta still runs, possibly on empty texts.
      if (!retentar && !tratado) throw;
    }
  }
}

bool TDFeWebService::TratarResposta() {
  LancarErro(QStringLiteral("TratarResposta não implementado para: ") + NomeClasse());
  return false;
}

void TDFeWebService::EncerrarServico() {}

// Meant for after the extraction: an empty RetornoServico is an error, and the raw SOAP text, if
// there is one, follows on a second line.
void TDFeWebService::ConferirResposta() {
  if (RetornoServico.isEmpty())
    throw EKvDFeException(QStringLiteral("Erro ao obter resposta do webservice.") +
                          (RespostaSoap.isEmpty() ? QString() : QStringLiteral("\r\n") + RespostaSoap));
}

QString TDFeWebService::NamespaceWsdl() { return owner_->NameSpaceDFe() + QStringLiteral("/wsdl/"); }

// DadosMsg is replaced only once signing succeeds; on failure it keeps its earlier content and
// msgErro becomes the first line of the error.
void TDFeWebService::AssinarDados(const QString& xml, const QString& docElement, const QString& infElement,
                                  const QString& msgErro, const QString& signatureNode,
                                  const QString& selectionNamespaces, const QString& idSignature) {
  try {
    DadosMsg = QString::fromUtf8(
        owner_->SSL()->Assinar(xml.toUtf8(), docElement, infElement, signatureNode, selectionNamespaces, idSignature));
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    LancarErro((msgErro.isEmpty() ? QString() : msgErro + QStringLiteral("\r\n")) + mensagemDe(e));
  }
}

QString TDFeWebService::ResumirRetorno() { return {}; }
QString TDFeWebService::PrefixoMsgErro(const std::exception*) { return {}; }
// The version part raises an error in the base class, so a client that keeps a header element must
// override GerarVersaoDadosSoap or this method.
QString TDFeWebService::MontarCabecalhoSoap() { return MontarUFSoap() + GerarVersaoDadosSoap(); }

QString TDFeWebService::GerarVersaoDadosSoap() {
  LancarErro(QStringLiteral("GerarVersaoDadosSoap não implementado para: ") + NomeClasse());
  return {};
}

QString TDFeWebService::MontarUFSoap() {
  return QStringLiteral("<cUF>") + QString::number(configuracoes_->WebServices()->UFCodigo()) +
         QStringLiteral("</cUF>");
}

// Gives 14 digits, which always satisfy the name test in Grava.
QString TDFeWebService::PrefixoArquivo() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

// The order of the names is their priority: the first element with non-blank content wins. If none
// has any, RetornoServico stays empty, which ConferirResposta reports.
void TDFeWebService::ExtrairRetorno(const QStringList& nomes) {
  RetornoServico.clear();
  for (const QString& n : nomes) {
    const QString c = kvfiscal::ConteudoElemento(RespostaSoap, n).trimmed();
    if (!c.isEmpty()) {
      RetornoServico = c;
      return;
    }
  }
}

bool TDFeWebService::ExecutarChamada() {
  RegistrarLog(QStringLiteral("Inicio ") + NomeClasse(), false);
  // Runs before the guard below exists, so a failure here does not call EncerrarServico.
  PrepararServico();
  struct Encerra {
    TDFeWebService* s;
    // Destructors are noexcept by default, and an error from EncerrarServico would then end the
    // program. It may leave only when no other exception is in flight; during unwinding it is
    // swallowed so the first error survives.
    ~Encerra() noexcept(false) {
      if (std::uncaught_exceptions() == 0) {
        s->EncerrarServico();
        return;
      }
      try {  // an error is already on its way to the caller
        s->EncerrarServico();
      } catch (...) {
      }
    }
  };
  bool resultado = false;
  {
    // The inner block makes the guard close the service before the result is returned.
    Encerra fim{this};
    DefinirDadosMsg();
    if (UsaIntegrador()) PrepararIntegrador();
    MontarEnvelopeSoap();
    GravarRequisicao();
    try {
      TransmitirRequisicao();
      // The answer is logged and saved even when its treatment fails, since that is when the copy
      // is most needed.
      try {
        resultado = TratarResposta();
      } catch (...) {
        RegistrarLog(ResumirRetorno(), true);
        GravarResposta();
        throw;
      }
      RegistrarLog(ResumirRetorno(), true);
      GravarResposta();
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception& e) {
      resultado = false;
      // Transmission and treatment errors are raised again through the component with the client's
      // prefix and the cause; an abort passes untouched. Errors from building the request arise
      // outside this try and are not wrapped here.
      LancarErro(PrefixoMsgErro(&e), &e);
    }
  }
  return resultado;
}
