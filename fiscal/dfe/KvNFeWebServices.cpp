/*
 * Carries out the calls to the NF-e and NFC-e authority services, one class for each service, all
 * held by TWebServices. Each class fills in steps of the shared TDFeWebService call: save and set
 * the connection state, find the address and version, choose the service names, build the message
 * in DadosMsg, then read RetornoServico into its own fields and report success by a status code.
 * VersaoDados comes from the address step and is used by the message step, so the address has to
 * be found first. The classes work on the state of one owner component: its configuration, SSL
 * settings, Integrador, loaded notes and event batch. Answers that cannot be read whole, or that
 * belong to another key or number range, are in several services refused before their values reach
 * the notes.
 */
#include "fiscal/dfe/KvNFeWebServices.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfe/dfeAdmCSCNFCe.h"
#include "fiscal/dfe/dfeConsCad.h"
#include "fiscal/dfe/dfeConsReciDFe.h"
#include "fiscal/dfe/dfeConsSitNFe.h"
#include "fiscal/dfe/dfeConsStatServ.h"
#include "fiscal/dfe/dfeConsts.h"
#include "fiscal/dfe/dfeDistDFeInt.h"
#include "fiscal/dfe/dfeInutNFe.h"
#include "fiscal/dfe/dfeRetConsStatServ.h"
#include "fiscal/dfe/dfeRetInutNFe.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeGerador.h"
#include "platform/KvCompacta.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"
#include "platform/KvXmlAtributos.h"

namespace {
// A wait of zero or less returns at once, so a configured wait of 0 costs nothing.
void dorme(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
// Host of the shared SVRS authoriser, whose status answers may come an hour off.
const char* const kHostSVRS = "svrs.rs.gov.br";
}  // namespace

// Zero stands for a date that was not received and gives an empty text, so that a summary does not
// print the zero day of the calendar. In the format nn is minutes, because mm is already the
// month.
QString DataHoraResumo(TDateTime dh) {
  return dh == 0 ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dh);
}

// ---- NF-e layer ----------------------------------------------------------------------

TNFeWebService::TNFeWebService(TKvNFe* owner) : TDFeWebService(owner), nfe_(owner) {}

// Raises the flag before throwing, so whoever catches the exception can tell an answer that
// arrived but could not be read from other failures. The batch sending, the batch result and the
// note query use it. The flag stays up until the next Limpar or PrepararServico.
void TNFeWebService::RecusaRespostaIlegivel(const QString& Texto) {
  RespostaIlegivel = true;
  throw EKvNFeException(Texto);
}

// The derived versions call this first and set their own CodigoStatus afterwards; the other way
// round the 0 written here would wipe it. It also turns UseCertificateHTTP back on in the SSL
// object that the owner's services share.
void TNFeWebService::Limpar() {
  TDFeWebService::Limpar();
  CodigoStatus = 0;
  RespostaIlegivel = false;
  nfe_->SSL()->UseCertificateHTTP = true;
}

// Saves the SSL type and the SOAP header element that EncerrarServico puts back, so the two work
// as a pair around one call. The unreadable-answer flag is lowered here as well, since a call may
// be repeated without a Limpar between.
void TNFeWebService::PrepararServico() {
  TDFeWebService::PrepararServico();
  RespostaIlegivel = false;
  SSLTypeSalvo = nfe_->SSL()->SSLType;
  CabecalhoSalvo = ElementoCabecalho;
  // Layout 4.00 has no header element in its SOAP envelope. The cleared name is only for this
  // call: the saved one returns afterwards for a call in an older layout.
  if (Layout40()) ElementoCabecalho.clear();
  nfe_->SetStatus(CodigoStatus);
}

// Puts back what the last PrepararServico saved and sets the owner's status to 0, its idle value.
// Without this a change of SSL type made for one service would carry over to the next.
void TNFeWebService::EncerrarServico() {
  nfe_->SSL()->SSLType = SSLTypeSalvo;
  ElementoCabecalho = CabecalhoSalvo;
  nfe_->SetStatus(0);
}

// Empties the four texts first so that nothing of an earlier call survives a lookup that finds
// nothing. VersaoDados is made from v after the lookup and so follows the version the lookup
// leaves there, not directly the configured one.
void TNFeWebService::DefinirURL() {
  VersaoDados.clear();
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  double v = 0;
  nfe_->EnderecoServico(TipoServico, v, URL, Servico, SoapAction);
  VersaoDados = nfe_->VersaoParaTexto(v);
}

// Looks up the address by a section name: in the SVC contingencies the virtual authoriser replaces
// the state, otherwise the state code gives it. For example cUF 35 reads section SP in normal
// emission and SVC-AN under teSVCAN. URL is not emptied here; the callers do that before.
void TNFeWebService::DefinirURLDocumento(const QString& modelo, int cUF, TdfeTipoAmbiente ambiente, double versao) {
  const TdfeTipoEmissao forma = ConfiguracoesNFe()->Geral()->FormaEmissao;
  const QString uf = forma == teSVCAN   ? QStringLiteral("SVC-AN")
                     : forma == teSVCRS ? QStringLiteral("SVC-RS")
                                        : CUFtoUF(cUF);
  Servico.clear();
  SoapAction.clear();
  nfe_->LerServicoIni(modelo, uf, ambiente, LayOutToServico(TipoServico), versao, URL, Servico, SoapAction);
  VersaoDados = nfe_->VersaoParaTexto(versao);
}

// Fills only the names that the address table left empty, so a name given in the table wins. With
// both empty, NFeStatusServico4 and /nfeStatusServicoNF give the namespace plus NFeStatusServico4
// as the service, and that text plus /nfeStatusServicoNF as the action. The address step empties
// both names before, otherwise those of an earlier call would be taken for the table's.
void TNFeWebService::DefinirNomes40(const QString& servico, const QString& operacao) {
  if (Servico.isEmpty()) Servico = NamespaceWsdl() + servico;
  if (SoapAction.isEmpty()) SoapAction = Servico + operacao;
}

// Falls back to the owner's version for this service when the address step left none, and keeps it
// in VersaoDados for the rest of the call.
QString TNFeWebService::GerarVersaoDadosSoap() {
  if (VersaoDados.isEmpty()) VersaoDados = nfe_->VersaoServico(TipoServico);
  return QStringLiteral("<versaoDados>") + VersaoDados + QStringLiteral("</versaoDados>");
}

void TNFeWebService::PrepararIntegrador() {
  TDFeWebService::PrepararIntegrador();
  if (UsaIntegrador()) nfe_->Integrador->SetNomeComponente(nfe_->NomeModeloDFe().toUpper());
}

// Common form of the Integrador step for services that need only the version and a method name.
// The derived overrides of PrepararIntegrador call it.
void TNFeWebService::PrepararIntegradorMetodo(const QString& metodo) {
  // The class is named on purpose: a plain call would go to the derived override, which calls this
  // method again, and the two would recurse without end.
  TNFeWebService::PrepararIntegrador();
  if (!UsaIntegrador()) return;
  NFe()->Integrador->SetParametro(QStringLiteral("versaoDados"), VersaoDFToStr(ConfiguracoesNFe()->Geral()->VersaoDF));
  MetodoIntegrador(metodo);
}

// The second argument is true in the test environment (taHomologacao) and false in production.
void TNFeWebService::MetodoIntegrador(const QString& metodo) {
  NFe()->Integrador->SetNomeMetodo(metodo, ConfiguracoesNFe()->WebServices()->Ambiente == taHomologacao);
}

// Describes one note to the Integrador. The version has two decimals (4 becomes 4.00), the access
// key is the Id without its letters, and the issue time is fourteen digits, with nn for the
// minutes. For a batch the callers pass the first loaded note.
void TNFeWebService::ParametrosNotaIntegrador(const TNFe& n) {
  TKvIntegradorDFe* i = NFe()->Integrador;
  i->SetParametro(QStringLiteral("versaoDados"), QString::number(n.infNFe.GetVersao(), 'f', 2));
  i->SetParametro(QStringLiteral("NumeroNFCe"), kvfiscal::SomenteDigitos(n.infNFe.Id));
  i->SetParametro(QStringLiteral("DataHoraNFCeGerado"), FormatDateTime(QStringLiteral("yyyymmddhhnnss"), n.ide.dhEmi));
  // The total as the note's XML writes it, rounded to cents.
  i->SetParametro(QStringLiteral("ValorNFCe"), KvFormatarDecimal(static_cast<double>(n.total.ICMSTot.vNF), 2));
}

// Takes the Integrador away from the owner while an NF-e is sent, so that the base class transmits
// directly. For an NFC-e, or with no Integrador present, the base class runs with nothing changed.
void TNFeWebService::TransmitirRequisicao() {
  TKvIntegradorDFe* integrador = nfe_->Integrador;
  if (!integrador || ConfiguracoesNFe()->Geral()->ModeloDF() != moNFe) {
    TDFeWebService::TransmitirRequisicao();
    return;
  }
  // An NF-e never goes through the Integrador.
  nfe_->Integrador = nullptr;
  // The pointer has to return on both ways out. If a failed send left it null, the NFC-e calls
  // that follow would go past the Integrador.
  try {
    TDFeWebService::TransmitirRequisicao();
  } catch (...) {
    nfe_->Integrador = integrador;
    throw;
  }
  nfe_->Integrador = integrador;
}

// Copies the configured XML options into one generator. Its effect goes beyond the argument: it
// also assigns the configured time zone to the shared TimeZoneConf(), so a message step calls it
// before GerarXML writes its dates.
void TNFeWebService::AplicarOpcoesGerador(TGeradorOpcoes& o) {
  TGeralConfNFe* g = ConfiguracoesNFe()->Geral();
  o.FormatoAlerta = g->FormatoAlerta();
  o.RetirarAcentos = g->RetirarAcentos;
  o.RetirarEspacos = g->RetirarEspacos;
  o.IdentarXML = g->IdentarXML;
  o.QuebraLinha = ConfiguracoesNFe()->WebServices()->QuebradeLinha;
  TimeZoneConf().Assign(ConfiguracoesNFe()->WebServices()->TimeZoneConf);
}

// The model written in the access key wins over the configured one: a key whose model digits are
// 65 gives moNFCe even in a component set for NF-e. An empty key, or one with a model other than
// 55 and 65, falls back to the configuration.
TdfeModeloDF TNFeWebService::ModeloDaChave(const QString& chave) const {
  const QString m = ExtrairModeloChaveAcesso(chave.trimmed());
  if (!chave.trimmed().isEmpty() && (m == QLatin1String("55") || m == QLatin1String("65")))
    return m == QLatin1String("65") ? moNFCe : moNFe;
  return ConfiguracoesNFe()->Geral()->ModeloDF();
}

// ---- service status -------------------------------------------------------------------

TNFeStatusServico::TNFeStatusServico(TKvNFe* owner) : TNFeWebService(owner) { Limpar(); }

void TNFeStatusServico::Limpar() {
  TNFeWebService::Limpar();
  // Written after the base reset, which sets it to 0. PrepararServico passes this number to the
  // owner as the status shown during the call.
  CodigoStatus = 1;
  TipoServico = loNfeStatusServico;
  SufixoEnvio = QStringLiteral("ped-sta");
  SufixoResposta = QStringLiteral("sta");
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  xObs.clear();
  cStat = TMed = 0;
  dhRecbto = dhRetorno = 0;
  // Until an answer arrives, the environment and state shown are those configured; TratarResposta
  // replaces them with the authority's own.
  tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  cUF = ConfiguracoesNFe()->WebServices()->UFCodigo();
}

// In 4.00 the names in the address table have priority. In older layouts they are replaced by
// fixed names: state 29 (Bahia) uses the service without the 2 and with a separate action for an
// NF-e 3.10 in normal emission, and the other cases use NfeStatusServico2 with the action equal to
// the service.
void TNFeStatusServico::DefinirServicoEAction() {
  if (Layout40()) {
    DefinirNomes40(QStringLiteral("NFeStatusServico4"), QStringLiteral("/nfeStatusServicoNF"));
    return;
  }
  TConfiguracoesNFe* c = ConfiguracoesNFe();
  if (c->WebServices()->UFCodigo() == 29 && c->Geral()->ModeloDF() == moNFe && c->Geral()->VersaoDF == ve310 &&
      c->Geral()->FormaEmissao == teNormal) {
    Servico = NamespaceWsdl() + QStringLiteral("NfeStatusServico");
    SoapAction = Servico + QStringLiteral("/NfeStatusServicoNF");
  } else {
    Servico = NamespaceWsdl() + QStringLiteral("NfeStatusServico2");
    SoapAction = Servico;
  }
}

void TNFeStatusServico::PrepararIntegrador() { PrepararIntegradorMetodo(QStringLiteral("NfeStatusServico2Soap12")); }

void TNFeStatusServico::DefinirDadosMsg() {
  // The message states the version found by DefinirURL, so that step has to come before this one.
  TConsStatServ m(VersaoDados, NFeNamespace(), QString(), true);
  m.tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  m.cUF = ConfiguracoesNFe()->WebServices()->UFCodigo();
  AplicarOpcoesGerador(m.Gerador.Opcoes);
  m.GerarXML();
  DadosMsg = m.Gerador.ArquivoFormatoXML;
}

// Returns true only for 107, service in operation. The time of receipt is corrected for the SVRS
// host alone: an answer one hour off gives 1/24 of a day, times 24 times 60, or 60 minutes; that
// is over 50, so outside daylight saving 1/24 is taken off. The added 1e-6 keeps a whole minute
// from being floored to the one before by floating-point rounding.
bool TNFeStatusServico::TratarResposta() {
  ExtrairRetorno({QStringLiteral("nfeStatusServicoNF2Result"), QStringLiteral("NfeStatusServicoNFResult"),
                  QStringLiteral("nfeResultMsg")});
  ConferirResposta();
  TRetConsStatServ r{QString()};
  r.Leitor.Arquivo = DecodificarTextoXML(RetornoServico);
  r.LerXml();
  // A status read only in part failed with no reason at all, or stood on the
  // fields read before the fault.
  if (!r.ErroLeitura.isEmpty())
    throw EKvNFeException(QStringLiteral("A resposta do status do serviço não pôde ser lida (") + r.ErroLeitura +
                          QStringLiteral(") !!!"));
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  dhRecbto = r.dhRecbto;
  TMed = r.TMed;
  dhRetorno = r.dhRetorno;
  xObs = r.xObs;
  // The shared authoriser may answer an hour ahead outside daylight saving.
  if (URL.contains(QLatin1String(kHostSVRS)) && dhRecbto != 0 &&
      std::floor(std::abs(dhRecbto - AgoraNoFuso(FusoDFe(ConfiguracoesNFe()->WebServices()->TimeZoneConf,
                                                         CUFtoUF(cUF)))) * 24 * 60 + 1e-6) > 50 &&
      !IsHorarioDeVerao(CUFtoUF(cUF), dhRecbto))
    dhRecbto -= 1.0 / 24;
  Mensagem = xMotivo + QStringLiteral("\r\n") + xObs;
  // The authority's average time is taken for the wait only as a plain count of
  // seconds within the hour the program's own setting of it allows: a larger one
  // (a day, or one whose milliseconds would not even fit) would hold the send
  // that long, and one that is no number is no time; both leave the wait as
  // configured.
  if (ConfiguracoesNFe()->WebServices()->AjustaAguardaConsultaRet) {
    // Reads the raw text instead of the converted number, so that a text that is no number can be
    // told apart. At most four digits and at most 3600: 5 sets a wait of 5000 ms, while 3601 and
    // 86400 change nothing. The value goes into the shared configuration, where
    // TNFeRetRecepcao::ExecutarChamada takes its first wait from.
    const QString segundos = r.Leitor.rCampo(fcTexto, QStringLiteral("tMed")).toString().trimmed();
    if (!segundos.isEmpty() && kvfiscal::SoDigitos(segundos) && segundos.size() <= 4 && segundos.toInt() <= 3600)
      ConfiguracoesNFe()->WebServices()->AguardarConsultaRet = static_cast<unsigned>(segundos.toInt()) * 1000u;
  }
  return cStat == 107;
}

QString TNFeStatusServico::ResumirRetorno() {
  // Joined piece by piece: a server text holding "%1" ... "%9" is kept as it came.
  return QStringLiteral("Versão Layout: ") + versao + QStringLiteral(" \r\nAmbiente: ") + TpAmbToStr(tpAmb) +
         QStringLiteral("\r\nVersão Aplicativo: ") + verAplic + QStringLiteral(" \r\nStatus Código: ") +
         QString::number(cStat) + QStringLiteral("\r\nStatus Descrição: ") + xMotivo + QStringLiteral("\r\nUF: ") +
         CUFtoUF(cUF) + QStringLiteral("\r\nRecebimento: ") + DataHoraResumo(dhRecbto) +
         QStringLiteral("\r\nTempo Médio: ") + QString::number(TMed) + QStringLiteral("\r\nRetorno: ") +
         DataHoraResumo(dhRetorno) + QStringLiteral("\r\nObservação: ") + xObs + QStringLiteral("\r\n");
}

QString TNFeStatusServico::PrefixoMsgErro(const std::exception*) {
  return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- number voiding ---------------------------------------------------------------------

TNFeInutilizacao::TNFeInutilizacao(TKvNFe* owner) : TNFeWebService(owner) { Limpar(); }

// Clears the results only. The request's own fields (CNPJ, model, series, year, numbers and
// justification) stay as they were; Inutiliza writes each of them before a call.
void TNFeInutilizacao::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 6;
  TipoServico = loNfeInutilizacao;
  SufixoEnvio = QStringLiteral("ped-inu");
  SufixoResposta = QStringLiteral("inu");
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  Protocolo.clear();
  NomeArquivo.clear();
  XMLProcInutNFe.clear();
  cStat = 0;
  dhRecbto = 0;
  tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  cUF = ConfiguracoesNFe()->WebServices()->UFCodigo();
}

// The text is trimmed before it is measured, so spaces at the ends do not help to reach 15: ten
// letters between ten spaces count as ten. The trimmed text is what goes into the message.
void TNFeInutilizacao::SetJustificativa(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty())
    LancarErro(QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
  if (t.size() < 15)
    LancarErro(QStringLiteral(
        "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres"));
  justificativa_ = t;
}

// The model comes from the request, not from the configuration, and anything but 55 or 65 is
// refused before the lookup. The section read is the configured state's even in a contingency,
// unlike in DefinirURLDocumento.
void TNFeInutilizacao::DefinirURL() {
  VersaoDados.clear();
  URL.clear();
  const QString m = QString::number(Modelo);
  if (m != QLatin1String("55") && m != QLatin1String("65"))
    throw EKvNFeException(QStringLiteral("Modelo Inválido: ") + m);
  TConfiguracoesNFe* c = ConfiguracoesNFe();
  double v = VersaoDFToDbl(c->Geral()->VersaoDF);
  Servico.clear();
  SoapAction.clear();
  NFe()->LerServicoIni(Modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe"), c->WebServices()->UF(),
                       c->WebServices()->Ambiente, LayOutToServico(TipoServico), v, URL, Servico, SoapAction);
  VersaoDados = NFe()->VersaoParaTexto(v);
}

// The Bahia case looks at the model of the request, not the configured one. There a service name
// from the address table is kept and only the action is rebuilt from it; in the other older
// layouts both names are overwritten.
void TNFeInutilizacao::DefinirServicoEAction() {
  if (Layout40()) {
    DefinirNomes40(QStringLiteral("NFeInutilizacao4"), QStringLiteral("/nfeInutilizacaoNF"));
    return;
  }
  TConfiguracoesNFe* c = ConfiguracoesNFe();
  if (c->WebServices()->UFCodigo() == 29 && Modelo == 55 && c->Geral()->VersaoDF == ve310 &&
      c->Geral()->FormaEmissao == teNormal) {
    if (Servico.isEmpty()) Servico = NamespaceWsdl() + QStringLiteral("NfeInutilizacao");
    SoapAction = Servico + QStringLiteral("/NfeInutilizacao");
  } else {
    Servico = NamespaceWsdl() + QStringLiteral("NfeInutilizacao2");
    SoapAction = Servico;
  }
}

void TNFeInutilizacao::PrepararIntegrador() { PrepararIntegradorMetodo(QStringLiteral("NfeInutilizacao2Soap12")); }

// Builds the request and signs its infInut element. AssinarDados leaves the signed text in
// DadosMsg, which is what gets sent and what TratarResposta later puts into the stored document.
void TNFeInutilizacao::DefinirDadosMsg() {
  TinutNFe m;
  AplicarOpcoesGerador(m.Gerador.Opcoes);
  m.tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  m.cUF = ConfiguracoesNFe()->WebServices()->UFCodigo();
  m.ano = Ano;
  m.CNPJ = CNPJ;
  m.modelo = Modelo;
  m.serie = Serie;
  m.nNFIni = NumeroInicial;
  m.nNFFin = NumeroFinal;
  m.xJust = justificativa_;
  m.Versao = VersaoDados;
  m.GerarXML();
  AssinarDados(m.Gerador.ArquivoFormatoXML, QStringLiteral("inutNFe"), QStringLiteral("infInut"),
               QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
  // The generator makes the Id while writing the XML, so it can be copied only after GerarXML. Its
  // digits name the files of this voiding.
  ID = m.ID;
}

// Empty until DefinirDadosMsg has run, since ID is filled there.
QString TNFeInutilizacao::PrefixoArquivo() { return kvfiscal::SomenteDigitos(ID).trimmed(); }

// Status 102 means the range was voided now, 563 that a request for it already exists. Both store
// a ProcInutNFe document, but only 102 returns true, so on 563 Inutiliza still reports the
// authority's message as an error.
bool TNFeInutilizacao::TratarResposta() {
  ExtrairRetorno({QStringLiteral("nfeInutilizacaoNF2Result"), QStringLiteral("nfeInutilizacaoNFResult"),
                  QStringLiteral("nfeResultMsg")});
  ConferirResposta();
  TRetInutNFe r;
  r.Leitor.Arquivo = DecodificarTextoXML(RetornoServico);
  r.LerXml();
  // An answer read only in part would name a range of zeros as the authority's, or
  // store the voiding with no protocol.
  if (!r.ErroLeitura.isEmpty())
    throw EKvNFeException(QStringLiteral("A resposta da inutilização não pôde ser lida (") + r.ErroLeitura +
                          QStringLiteral("): nada foi inutilizado por ela !!!"));
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  dhRecbto = r.dhRecbto;
  Protocolo = r.nProt;
  Mensagem = xMotivo;
  // A voiding answered for another range (another number, series, model, year or
  // issuer than asked) voids nothing of this request: no document is stored and
  // the call fails naming both ranges.
  if (cStat == 102 || cStat == 563) {
    // On 102 the numbers and the series have to be exactly those asked. Otherwise a zero or empty
    // field counts as not stated and is passed over, since a 563 may come without the range. Years
    // are compared by their last two digits: 2019 asked and 19 answered both give 19. The CNPJ
    // property has to hold digits only, as Inutiliza stores it, or it would not equal the cleaned
    // one of the answer.
    const QString cnpjDaResposta = kvfiscal::SomenteDigitos(r.CNPJ);
    const bool outraFaixa = (cStat == 102 && (r.nNFIni != NumeroInicial || r.nNFFin != NumeroFinal ||
                                              r.serie != Serie)) ||
                            (r.nNFIni != 0 && r.nNFIni != NumeroInicial) || (r.nNFFin != 0 && r.nNFFin != NumeroFinal) ||
                            (r.mod != 0 && r.mod != Modelo) || (r.ano != 0 && r.ano % 100 != Ano % 100) ||
                            (!cnpjDaResposta.isEmpty() && cnpjDaResposta != CNPJ);
    if (outraFaixa) {
      // Copied from the answer a few lines above and now known to belong to another range, so it
      // must not be left for the caller.
      Protocolo.clear();
      Mensagem = QStringLiteral("A resposta da inutilização é da faixa de %1 a %2 (série %3, modelo %4, CNPJ %5), não "
                                "da pedida de %6 a %7 (série %8, modelo %9, CNPJ %10): nada foi inutilizado por ela !!!")
                     .arg(QString::number(r.nNFIni), QString::number(r.nNFFin), QString::number(r.serie),
                          QString::number(r.mod), cnpjDaResposta, QString::number(NumeroInicial),
                          QString::number(NumeroFinal), QString::number(Serie), QString::number(Modelo))
                     .arg(CNPJ);
      return false;
    }
  }
  if (cStat == 102 || cStat == 563) {
    // The document is joined as text and not written again by a generator, so the signed request
    // stays character for character as it was sent and its signature still verifies.
    XMLProcInutNFe = DeclaracaoXmlUTF8() + QStringLiteral("<ProcInutNFe versao=\"") + VersaoDados +
                     QStringLiteral("\" xmlns=\"") + NFeNamespaceURI() + QStringLiteral("\">") + DadosMsg +
                     RetornoServico + QStringLiteral("</ProcInutNFe>");
    TArquivosConfNFe* a = ConfiguracoesNFe()->Arquivos();
    // The CNPJ takes part in the folder only when folders are kept by CNPJ. NomeArquivo is filled
    // even if saving is turned off, so a name there does not prove that a file exists.
    QString pasta = a->MontarPathInu(a->SepararPorCNPJ ? CNPJ : QString(), QString());
    if (!pasta.endsWith(u'/')) pasta += u'/';
    NomeArquivo = pasta + PrefixoArquivo() + QStringLiteral("-procInutNFe.xml");
    if (a->Salvar) Owner()->GravarArquivo(NomeArquivo, XMLProcInutNFe);
  }
  return cStat == 102;
}

QString TNFeInutilizacao::ResumirRetorno() {
  return QStringLiteral(
             "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\nStatus Descrição: %5 \r\n"
             "UF: %6 \r\nRecebimento: %7 \r\n")
      .arg(versao, TpAmbToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CUFtoUF(cUF),
           DataHoraResumo(dhRecbto));
}

// ---- registry query ------------------------------------------------------------------------

TNFeConsultaCadastro::TNFeConsultaCadastro(TKvNFe* owner) : TNFeWebService(owner) { Limpar(); }

// UF, IE, CNPJ and CPF belong to the request and are not cleared here. RetConsCad is replaced by
// an empty object, so it can be read even before the first answer.
void TNFeConsultaCadastro::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 8;
  TipoServico = loNfeConsultaCadastro;
  SufixoEnvio = QStringLiteral("ped-cad");
  SufixoResposta = QStringLiteral("cad");
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  cStat = 0;
  dhCons = 0;
  cUF = ConfiguracoesNFe()->WebServices()->UFCodigo();
  RetConsCad = std::make_unique<TRetConsCad>();
}

// In layout 4.00 the state MT expects a body element called consultaCadastro with nfeDadosMsg
// inside it. The element is switched here and DefinirDadosMsg adds the inner one under the same
// condition, so the two tests must stay alike.
void TNFeConsultaCadastro::PrepararServico() {
  TNFeWebService::PrepararServico();
  elementoCorpoSalvo_ = ElementoCorpo;
  if (Layout40() && UF.toUpper() == QLatin1String("MT")) ElementoCorpo = QStringLiteral("consultaCadastro");
}

// Gives the body element back after the MT exception. The emptiness test leaves the present name
// alone if no name had been saved.
void TNFeConsultaCadastro::EncerrarServico() {
  TNFeWebService::EncerrarServico();
  if (!elementoCorpoSalvo_.isEmpty()) ElementoCorpo = elementoCorpoSalvo_;
}

// The address is that of the state being asked about, which may differ from the issuer's. An empty
// UF becomes the configured one and remains so in the object; MontarUFSoap and DefinirDadosMsg
// then use the same value, which is why this step goes before them.
void TNFeConsultaCadastro::DefinirURL() {
  VersaoDados.clear();
  URL.clear();
  TConfiguracoesNFe* c = ConfiguracoesNFe();
  if (UF.isEmpty()) UF = c->WebServices()->UF();
  double v = VersaoDFToDbl(c->Geral()->VersaoDF);
  Servico.clear();
  SoapAction.clear();
  NFe()->LerServicoIni(NFe()->NomeModeloDFe(), UF, c->WebServices()->Ambiente, LayOutToServico(TipoServico), v, URL,
                       Servico, SoapAction);
  VersaoDados = NFe()->VersaoParaTexto(v);
}

void TNFeConsultaCadastro::DefinirServicoEAction() {
  if (Layout40()) {
    DefinirNomes40(QStringLiteral("CadConsultaCadastro4"), QStringLiteral("/consultaCadastro"));
    return;
  }
  Servico = NamespaceWsdl() + QStringLiteral("CadConsultaCadastro2");
  SoapAction = Servico;
}

void TNFeConsultaCadastro::PrepararIntegrador() {
  PrepararIntegradorMetodo(QStringLiteral("CadConsultaCadastro2Soap12"));
}

// The envelope carries the code of the state queried, not the issuer's: SP gives 35.
QString TNFeConsultaCadastro::MontarUFSoap() {
  return QStringLiteral("<cUF>") + QString::number(UFparaCodigo(UF)) + QStringLiteral("</cUF>");
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
  TConsCad m;
  AplicarOpcoesGerador(m.Gerador.Opcoes);
  m.UF = UF;
  m.IE = IE;
  m.CNPJ = CNPJ;
  m.CPF = CPF;
  // The registry query has a layout version of its own, so 2.00 is written whatever version the
  // address step put in VersaoDados.
  m.Versao = QStringLiteral("2.00");
  m.GerarXML();
  DadosMsg = m.Gerador.ArquivoFormatoXML;
  if (Layout40() && UF.toUpper() == QLatin1String("MT"))
    DadosMsg = QStringLiteral("<nfeDadosMsg>") + DadosMsg + QStringLiteral("</nfeDadosMsg>");
}

// Both 111 (one registration found) and 112 (more than one) are successes. With any other status
// the fields are filled all the same and the result is false, with the authority's reason in
// Mensagem.
bool TNFeConsultaCadastro::TratarResposta() {
  ExtrairRetorno({QStringLiteral("consultaCadastro2Result"), QStringLiteral("nfeResultMsg"),
                  QStringLiteral("consultaCadastro4Result")});
  ConferirResposta();
  RetConsCad->Leitor.Arquivo = DecodificarTextoXML(RetornoServico);
  RetConsCad->LerXml();
  versao = RetConsCad->versao;
  verAplic = RetConsCad->verAplic;
  cStat = RetConsCad->cStat;
  xMotivo = RetConsCad->xMotivo;
  dhCons = RetConsCad->dhCons;
  cUF = RetConsCad->cUF;
  Mensagem = xMotivo;
  return cStat == 111 || cStat == 112;
}

QString TNFeConsultaCadastro::ResumirRetorno() {
  return QStringLiteral(
             "Versão Layout: %1 \r\nVersão Aplicativo: %2 \r\nStatus Código: %3 \r\nStatus Descrição: %4 \r\nUF: %5 \r\n"
             "Consulta: %6 \r\n")
      .arg(versao, verAplic, QString::number(cStat), xMotivo, CUFtoUF(cUF), DataHoraResumo(dhCons));
}

// ---- CSC administration --------------------------------------------------------------------

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TKvNFe* owner) : TNFeWebService(owner) { Limpar(); }

// Clears the last answer only; the operation, the CNPJ root and the code to be sent are request
// fields and stay. The result object exists from the constructor on, so ResumirRetorno can read it
// before any call.
void TAdministrarCSCNFCe::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 14;
  TipoServico = loAdministrarCSCNFCe;
  SufixoEnvio = QStringLiteral("ped-csc");
  SufixoResposta = QStringLiteral("csc");
  retAdmCSCNFCe = std::make_unique<TRetAdmCSCNFCe>();
}

namespace {
// The mask has one fixed length whatever code it covers, so a saved file does not show how long
// the code was either.
const char kMascaraCsc[] = "****************";

// Lets unique_ptr release a libxml2 document the way the library requires. xmlFreeDoc also frees
// the nodes, so node pointers taken from a document must not be used after its Documento is gone.
struct DocumentoLivre {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Documento = std::unique_ptr<xmlDoc, DocumentoLivre>;

// Returns null when the text has too many attributes or is not well formed, so the callers test
// the result before using it. The attribute check is made before libxml2 sees the text.
// XML_PARSE_NONET keeps the parser from fetching anything over the network.
Documento leDocumento(const QByteArray& xml) {
  if (!kv::ExcessoDeAtributosXml(xml).isEmpty()) return Documento();
  return Documento(xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// Writes one node with its subtree, with no indentation added, so the spacing of the saved text
// stays as received. The buffer is freed only after its bytes were copied into the QString.
QString textoDoNo(xmlNode* n) {
  xmlBuffer* b = xmlBufferCreate();
  xmlNodeDump(b, n->doc, n, 0, 0);
  const QString r = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
  xmlBufferFree(b);
  return r;
}

// Declared ahead because the two functions call each other: mascaraCodigos gives this one the XML
// it finds inside a text, and this one parses it and calls mascaraCodigos again. nivel counts how
// deep that nesting has gone.
QString semCodigosCsc(const QString& texto, int nivel);

// Masks the codes below raiz: the content of every codigoCsc element, whatever its
// prefix, namespace or CDATA, and the codes of an answer carried as text (escaped or
// in CDATA) inside another element. True when something was masked.
bool mascaraCodigos(xmlNode* raiz, int nivel) {
  bool mudou = false;
  // The tree is walked with a list of pending nodes instead of recursion, so a deeply nested
  // answer cannot exhaust the call stack. The order of the visits does not matter, as each node is
  // handled by itself.
  std::vector<xmlNode*> pendentes{raiz};
  while (!pendentes.empty()) {
    xmlNode* n = pendentes.back();
    pendentes.pop_back();
    // libxml2 keeps the prefix apart from the name, so n->name is codigoCsc for a prefixed element
    // too. Letter case is ignored.
    if (n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, BAD_CAST "codigoCsc") == 0) {
      // Each child is unlinked before it is freed. xmlFreeNode does not detach the node, and
      // n->children would go on pointing at freed memory.
      while (xmlNode* filho = n->children) {
        xmlUnlinkNode(filho);
        xmlFreeNode(filho);
      }
      xmlAddChild(n, xmlNewDocText(n->doc, BAD_CAST kMascaraCsc));
      mudou = true;
      // The only child left is the mask itself, so there is nothing below to visit.
      continue;
    }
    // The parser has already undone the escaping, so an answer carried as text shows up here with
    // its real tags and can be read as XML of its own.
    if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
      const QString t = QString::fromUtf8(reinterpret_cast<const char*>(n->content));
      if (t.contains(QLatin1String("codigoCsc"), Qt::CaseInsensitive)) {
        const QString m = semCodigosCsc(t, nivel + 1);
        if (m != t) {
          // On a text node this stores the string as it is, without parsing it; the special
          // characters are escaped again when the node is written out. The node is left alone when
          // masking changed nothing.
          xmlNodeSetContent(n, BAD_CAST m.toUtf8().constData());
          mudou = true;
        }
      }
    }
    for (xmlNode* f = n->children; f; f = f->next) pendentes.push_back(f);
  }
  return mudou;
}

// The text with every NFC-e security code masked, read as XML: a whole document or
// a piece of one (the content of a result element). A text that names the code but
// cannot be read as XML is not saved at all: where the code stands in it is unknown.
QString semCodigosCsc(const QString& texto, int nivel) {
  // A text that does not mention the element is returned untouched, without being parsed and
  // written again.
  if (!texto.contains(QLatin1String("codigoCsc"), Qt::CaseInsensitive)) return texto;
  const QString omitido = QStringLiteral(
      "<!-- conteúdo omitido: contém o código de segurança do contribuinte (CSC) e não pôde ser lido -->");
  // Levels 0 to 3 are read. A text nested deeper that still names the code is replaced whole,
  // which also puts a limit on the recursion.
  if (nivel > 3) return omitido;
  const QByteArray bytes = texto.toUtf8();
  if (Documento doc = leDocumento(bytes)) {
    // xmlDoc and xmlNode begin with the same fields, so the document can serve as the starting
    // node; only its type and children are read. If nothing was masked, the caller gets the
    // original text and not a rewritten one.
    if (!mascaraCodigos(reinterpret_cast<xmlNode*>(doc.get()), nivel)) return texto;
    // The declaration as it was, then the nodes of the document.
    QString r;
    // The XML declaration is no node of the document, so writing out the children would lose it.
    // It is copied from the text up to and including its closing mark.
    if (texto.startsWith(QLatin1String("<?xml"))) r = texto.left(texto.indexOf(QLatin1String("?>")) + 2);
    for (xmlNode* n = doc->children; n; n = n->next) r += textoDoNo(n);
    return r;
  }
  // A piece may hold several elements side by side or text around them, which is no well-formed
  // document. Wrapped in a temporary root it can be parsed, and afterwards only the children of
  // that root are written, so the wrapper does not appear in the result.
  if (Documento doc = leDocumento("<r>" + bytes + "</r>")) {
    xmlNode* r = xmlDocGetRootElement(doc.get());
    if (!mascaraCodigos(r, nivel)) return texto;
    QString pedaco;
    for (xmlNode* n = r->children; n; n = n->next) pedaco += textoDoNo(n);
    return pedaco;
  }
  return omitido;
}

// Saves the exchange with the two texts masked, giving them back afterwards.
template <typename F>
void gravaSemCodigosCsc(QString& a, QString& b, F grava) {
  // Keeps references to the two texts together with copies of their values. Because the destructor
  // does the restoring, the real texts come back also when saving throws. The object has to be
  // created before the masking below, or the copies would already be the masked texts.
  struct Devolve {
    QString &a, &b;
    const QString va, vb;
    ~Devolve() {
      a = va;
      b = vb;
    }
  } devolve{a, b, a, b};
  a = semCodigosCsc(a, 0);
  b = semCodigosCsc(b, 0);
  grava();
}
}  // namespace

// The saved exchange files never hold the security codes: they are the taxpayer's secrets.
void TAdministrarCSCNFCe::GravarRequisicao() {
  // The base class is named in the lambda because a plain call would enter this override again.
  // DadosMsg and Envelope are masked only while the file is written; the real texts are back when
  // the method returns.
  gravaSemCodigosCsc(DadosMsg, Envelope, [this] { TNFeWebService::GravarRequisicao(); });
}
void TAdministrarCSCNFCe::GravarResposta() {
  gravaSemCodigosCsc(RetornoServico, RespostaSoap, [this] { TNFeWebService::GravarResposta(); });
}

// The names are fixed for every layout and replace whatever the address table gave.
void TAdministrarCSCNFCe::DefinirServicoEAction() {
  Servico = NamespaceWsdl() + QStringLiteral("CscNFCe");
  SoapAction = Servico + QStringLiteral("/admCscNFCe");
}

// The real code is written into DadosMsg, since the authority needs it. It is GravarRequisicao
// that masks it, and only for the saved file.
void TAdministrarCSCNFCe::DefinirDadosMsg() {
  TAdmCSCNFCe m;
  AplicarOpcoesGerador(m.Gerador.Opcoes);
  m.tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  m.raizCNPJ = raizCNPJ;
  m.indOp = indOp;
  m.idCsc = idCsc;
  m.codigoCsc = codigoCsc;
  m.Versao = VersaoDados;
  m.GerarXML();
  DadosMsg = m.Gerador.ArquivoFormatoXML;
}

// A status from 150 to 153 is a success; 149 or 154 returns false, with the authority's reason in
// Mensagem.
bool TAdministrarCSCNFCe::TratarResposta() {
  ExtrairRetorno({QStringLiteral("cscNFCeResult"), QStringLiteral("nfeResultMsg")});
  ConferirResposta();
  retAdmCSCNFCe->Leitor.Arquivo = DecodificarTextoXML(RetornoServico);
  retAdmCSCNFCe->LerXml();
  Mensagem = retAdmCSCNFCe->xMotivo;
  const int c = retAdmCSCNFCe->cStat;
  return c >= 150 && c <= 153;
}

QString TAdministrarCSCNFCe::ResumirRetorno() {
  return QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\nStatus Código: %3 \r\nStatus Descrição: %4 \r\n")
      .arg(retAdmCSCNFCe->versao, TpAmbToStr(retAdmCSCNFCe->tpAmb), QString::number(retAdmCSCNFCe->cStat),
           retAdmCSCNFCe->xMotivo);
}

QString TAdministrarCSCNFCe::PrefixoMsgErro(const std::exception*) {
  return QStringLiteral("WebService Administrar CSC da NFC-e:\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- document distribution ------------------------------------------------------------------

TDistribuicaoDFe::TDistribuicaoDFe(TKvNFe* owner) : TNFeWebService(owner) { Limpar(); }

// This service takes its own body element and no header, whatever the layout. As PrepararServico
// saves the names found at the start of a call, the empty header set here is also what
// EncerrarServico puts back.
void TDistribuicaoDFe::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 15;
  TipoServico = loNFeDistribuicaoDFe;
  SufixoEnvio = QStringLiteral("con-dist-dfe");
  SufixoResposta = QStringLiteral("dist-dfe");
  ElementoCorpo = QStringLiteral("nfeDistDFeInteresse");
  ElementoCabecalho.clear();
  retDistDFeInt = std::make_unique<TRetDistDFeInt>(QStringLiteral("NFe"));
  ListaArqs.clear();
}

// The documents are handed out by the national environment, so the section read is AN whatever the
// state. The model comes from the key queried; a query by NSU has no key and takes the configured
// model.
void TDistribuicaoDFe::DefinirURL() {
  VersaoDados.clear();
  URL.clear();
  TConfiguracoesNFe* c = ConfiguracoesNFe();
  double v = VersaoDFToDbl(c->Geral()->VersaoDF);
  Servico.clear();
  SoapAction.clear();
  NFe()->LerServicoIni(ModeloDFToPrefixo(ModeloDaChave(chNFe)), QStringLiteral("AN"), c->WebServices()->Ambiente,
                       LayOutToServico(TipoServico), v, URL, Servico, SoapAction);
  VersaoDados = NFe()->VersaoParaTexto(v);
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  Servico = NamespaceWsdl() + QStringLiteral("NFeDistribuicaoDFe");
  SoapAction = Servico + QStringLiteral("/nfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt m(VersaoDados, NFeNamespace(), QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"),
                QStringLiteral("chNFe"), true);
  AplicarOpcoesGerador(m.Gerador.Opcoes);
  m.tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  m.cUFAutor = cUFAutor;
  m.CNPJCPF = CNPJCPF;
  m.ultNSU = ultNSU.trimmed();
  m.NSU = NSU.trimmed();
  m.chDFe = chNFe.trimmed();
  m.GerarXML();
  DadosMsg = m.Gerador.ArquivoFormatoXML;
}

// Reads the answer twice. The first pass uses the text as received, names each document and saves
// it; the second reads the decoded text into a new object, which is the one the caller sees. Both
// 137 (nothing found) and 138 (documents found) return true.
bool TDistribuicaoDFe::TratarResposta() {
  ExtrairRetorno({QStringLiteral("nfeDistDFeInteresseResult"), QStringLiteral("nfeResultMsg")});
  ConferirResposta();
  retDistDFeInt->Leitor.Arquivo = RetornoServico;
  retDistDFeInt->LerXml();
  TArquivosConfNFe* a = ConfiguracoesNFe()->Arquivos();
  for (int i = 0; i < retDistDFeInt->docZip.Count(); ++i) {
    const TdocZipCollectionItem* d = retDistDFeInt->docZip.Items(i);
    NomeArq.clear();
    // An entry without content has nothing to save and does not enter ListaArqs.
    if (d->XML.isEmpty()) continue;
    const bool evento = d->schema == schresEvento || d->schema == schprocEventoNFe;
    // The key names the file: one of 44 digits only, as a key is; any other
    // text of the answer (a path among it) names none and is not saved.
    static const QRegularExpression chave(QStringLiteral("^[0-9]{44}$"));
    const bool chaveValida = chave.match(d->resDFe.chDFe).hasMatch();
    switch (d->schema) {
      case schresNFe:
        if (chaveValida) NomeArq = d->resDFe.chDFe + QStringLiteral("-resNFe.xml");
        break;
      case schresEvento: {
        // The event's code as received: an event outside the known list keeps
        // its own code, so two such events of one note do not share a file.
        const QString codigo = d->resEvento.tpEvento == teNaoMapeado && !d->resEvento.CodigoEvento.isEmpty()
                                   ? d->resEvento.CodigoEvento
                                   : TpEventoToStr(d->resEvento.tpEvento);
        // Event code, key and sequence on two digits name the file: 110111, the 44 digits of the
        // key and sequence 1 as 01 give 52 digits. Keeping only the digits drops separators and
        // dots that a received text could bring into the name.
        NomeArq = kvfiscal::SomenteDigitos(codigo + d->resEvento.chDFe +
                                           QStringLiteral("%1").arg(d->resEvento.nSeqEvento, 2, 10, QChar(u'0'))) +
                  QStringLiteral("-resEventoNFe.xml");
        break;
      }
      case schprocNFe:
        if (chaveValida) NomeArq = d->resDFe.chDFe + QStringLiteral("-nfe.xml");
        break;
      case schprocEventoNFe:
        NomeArq = kvfiscal::SomenteDigitos(d->procEvento.Id) + QStringLiteral("-procEventoNFe.xml");
        break;
      default:
        break;
    }
    if (NomeArq.isEmpty()) continue;
    // Listed before the saving options are looked at, so the list names the recognised documents
    // of the answer and not only the files written.
    ListaArqs << NomeArq;
    // The folder's date is the present time. With EmissaoPathNFe it is the first date that is
    // filled among the note's issue, the event summary and the full event; zero means that the
    // entry does not carry that date.
    TDateTime data = AgoraDFe();
    if (a->EmissaoPathNFe) {
      for (TDateTime c : {d->resDFe.dhEmi, d->resEvento.dhEvento, d->procEvento.dhEvento})
        if (c != 0) {
          data = c;
          break;
        }
    }
    QString pasta = evento ? a->MontarPathDownloadEvento(
                                 evento && d->schema == schresEvento ? d->resEvento.tpEvento : d->procEvento.tpEvento,
                                 d->resDFe.xNome, d->schema == schresEvento ? d->resEvento.CNPJCPF : d->procEvento.CNPJ,
                                 d->resDFe.IE, DeTDateTime(data))
                           : a->MontarPathDownload(d->resDFe.xNome, d->resDFe.CNPJCPF, d->resDFe.IE, DeTDateTime(data));
    // A note needs only Salvar; an event needs SalvarEvento as well.
    if (a->Salvar && (!evento || a->SalvarEvento)) Owner()->GravarArquivo(NomeArq, d->XML, pasta);
  }
  // The answer the caller sees is read again with the character entities decoded.
  retDistDFeInt = std::make_unique<TRetDistDFeInt>(QStringLiteral("NFe"));
  retDistDFeInt->Leitor.Arquivo = DecodificarTextoXML(RetornoServico);
  retDistDFeInt->LerXml();
  Mensagem = retDistDFeInt->xMotivo;
  return retDistDFeInt->cStat == 137 || retDistDFeInt->cStat == 138;
}

QString TDistribuicaoDFe::ResumirRetorno() {
  const TRetDistDFeInt& r = *retDistDFeInt;
  return QStringLiteral(
             "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\nStatus Descrição: %5 \r\n"
             "Resposta: %6 \r\nÚltimo NSU: %7 \r\nMáximo NSU: %8 \r\n")
      .arg(r.versao, TpAmbToStr(r.tpAmb), r.verAplic, QString::number(r.cStat), r.xMotivo, DataHoraResumo(r.dhResp),
           r.ultNSU, r.maxNSU);
}

QString TDistribuicaoDFe::PrefixoMsgErro(const std::exception*) {
  return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- free call ---------------------------------------------------------------------------------

TNFeEnvioWebService::TNFeEnvioWebService(TKvNFe* owner) : TNFeWebService(owner) { Limpar(); }

// The address, action and XML given by the caller are not cleared here; only the version read out
// of that XML is.
void TNFeEnvioWebService::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 16;
  Versao.clear();
}

void TNFeEnvioWebService::DefinirURL() { URL = URLEnvio; }
// The caller gives just the action, and the service name is taken to be the same text.
// PrefixoMsgErro shows it when the call fails.
void TNFeEnvioWebService::DefinirServicoEAction() {
  SoapAction = SoapActionEnvio;
  Servico = SoapAction;
}

// Takes the version from the first versao attribute of the caller's XML, in single or double
// quotes. With the attribute at position 10 the quote is at 17 and the value starts at 18; for
// 4.00 the closing quote is at 22, so four characters are taken. Without the attribute Versao
// keeps its value. The XML itself goes out unchanged.
void TNFeEnvioWebService::DefinirDadosMsg() {
  const qsizetype p = XMLEnvio.indexOf(QStringLiteral("versao="));
  if (p >= 0) {
    const QChar aspa = p + 7 < XMLEnvio.size() ? XMLEnvio[p + 7] : QChar(u'"');
    const qsizetype f = XMLEnvio.indexOf(aspa, p + 8);
    Versao = XMLEnvio.mid(p + 8, f - p - 8);
  }
  DadosMsg = XMLEnvio;
}

QString TNFeEnvioWebService::GerarVersaoDadosSoap() {
  return QStringLiteral("<versaoDados>") + Versao + QStringLiteral("</versaoDados>");
}

// The content of the SOAP body is returned whole, looked for first with the soap prefix and then
// without. The answer's layout is unknown here, so no status is judged: once ConferirResposta lets
// it through, the result is true.
bool TNFeEnvioWebService::TratarResposta() {
  RetornoServico = kvfiscal::ConteudoElemento(RespostaSoap, QStringLiteral("soap:Body"));
  if (RetornoServico.isEmpty()) RetornoServico = kvfiscal::ConteudoElemento(RespostaSoap, QStringLiteral("Body"));
  ConferirResposta();
  return true;
}

QString TNFeEnvioWebService::PrefixoMsgErro(const std::exception*) {
  return QStringLiteral("WebService: ") + Servico + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- events -------------------------------------------------------------------------------

TSchemaNFe SchemaDoEvento(TdfeTpEvento tipo) {
  switch (tipo) {
    case teCCe:
      return schEnvCCe;
    case teCancelamento:
      return schcancNFe;
    case teManifDestConfirmacao:
      return schManifDestConfirmacao;
    case teManifDestCiencia:
      return schManifDestCiencia;
    case teManifDestDesconhecimento:
      return schManifDestDesconhecimento;
    case teManifDestOperNaoRealizada:
      return schManifDestOperNaoRealizada;
    case teEPECNFe:
      return schEnvEPEC;
    case tePedProrrog1:
      return schPedProrrog1;
    case tePedProrrog2:
      return schPedProrrog2;
    case teCanPedProrrog1:
      return schCanPedProrrog1;
    case teCanPedProrrog2:
      return schCanPedProrrog2;
    case teCancelamentoPorSubstituicao:
      return schCancSubst;
    case teComprEntregaNFe:
      return schCompEntrega;
    case teCancComprEntregaNFe:
      return schCancCompEntrega;
    case teAtorInteressadoNFe:
      return schAtorInteressadoNFe;
    // schErro marks an event that has no schema of its own here. DefinirDadosMsg refuses a batch
    // in which no event has one.
    default:
      return schErro;
  }
}

namespace {
// The n-th element of that name (1-based), start to end tag; empty when absent.
QString elementoN(const QString& xml, const QString& nome, int n) {
  // Searches the text without parsing it. The end is the first end tag of that name, so it suits
  // only elements that do not contain another of the same name.
  qsizetype p = 0;
  for (int i = 1;; ++i) {
    p = xml.indexOf(u'<' + nome, p);
    while (p >= 0) {
      const qsizetype q = p + nome.size() + 1;
      const QChar c = q < xml.size() ? xml[q] : QChar();
      // The name has to end here: a search for evento must pass over a longer name that merely
      // begins with it. When it does, the search goes on from the next character.
      if (c == u' ' || c == u'>' || c == u'/') break;
      p = xml.indexOf(u'<' + nome, p + 1);
    }
    if (p < 0) return {};
    const qsizetype f = xml.indexOf(QStringLiteral("</") + nome + u'>', p);
    if (f < 0) return {};
    // The 3 counts the characters of the end tag besides the name: the opening bracket, the slash
    // and the closing bracket.
    if (i == n) return xml.mid(p, f + nome.size() + 3 - p);
    p = f;
  }
}
// The content of the first element of that name (between its tags).
QString conteudo(const QString& xml, const QString& nome) {
  // For CNPJ holding 12 the whole element has 15 characters and the content starts at 6, so 15 - 6
  // - 4 - 3 leaves 2. An absent element gives an empty text.
  const QString e = elementoN(xml, nome, 1);
  const qsizetype i = e.indexOf(u'>') + 1;
  return e.mid(i, e.size() - i - nome.size() - 3);
}
}  // namespace

TNFeEnvEvento::TNFeEnvEvento(TKvNFe* owner) : TNFeWebService(owner) { Limpar(); }

// The event batch belongs to the owner and is not touched, nor is idLote, which the message step
// writes into the batch.
void TNFeEnvEvento::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 11;
  TipoServico = loRecepcaoEventoUF;
  SufixoEnvio = QStringLiteral("ped-eve");
  SufixoResposta = QStringLiteral("eve");
  cStat = 0;
  xMotivo.clear();
  CNPJ.clear();
  tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  EventoRetorno = std::make_unique<TRetEventoNFe>();
}

// One address serves the whole batch and is chosen from its first event: environment, model, state
// and event type. The events put together should therefore share these. An empty batch is refused
// here, before anything is generated or signed.
void TNFeEnvEvento::DefinirURL() {
  // Set again on every call because the choice below may have left it on the EPEC or the national
  // service.
  TipoServico = loRecepcaoEventoUF;
  TEventoNFe& lote = NFe()->EventoNFe;
  if (lote.Evento.isEmpty()) throw EKvNFeException(QStringLiteral("Nenhum Evento adicionado ao Lote"));
  const TInfEvento& e = lote.Evento.Items(0)->InfEvento;
  CNPJ = e.CNPJ;
  tpAmb = e.tpAmb;
  IE = e.detEvento.IE;
  const QString modelo = ModeloDFToPrefixo(ModeloDaChave(e.chNFe));
  const TdfeTipoEmissao forma = ConfiguracoesNFe()->Geral()->FormaEmissao;
  // The state is the one inside the note's key, not the configured one, as the event has to reach
  // the authoriser that holds the note. The SVC contingencies replace it.
  QString uf = forma == teSVCAN   ? QStringLiteral("SVC-AN")
               : forma == teSVCRS ? QStringLiteral("SVC-RS")
                                  : CUFtoUF(ExtrairUFChaveAcesso(e.chNFe));
  const QString codigo = TpEventoToStr(e.tpEvento);
  // These event types are registered by the note's own authoriser. The others go to the national
  // environment: 210210, the recipient's awareness of the note, is not in the list and so uses
  // section AN. Event 110140 is national too, except for an NFC-e component of state 35, which has
  // its own EPEC service.
  static const QStringList doEstado = {QStringLiteral("110110"), QStringLiteral("110111"), QStringLiteral("111500"),
                                       QStringLiteral("111501"), QStringLiteral("111502"), QStringLiteral("111503"),
                                       QStringLiteral("110112")};
  if (codigo == QLatin1String("110140") && ConfiguracoesNFe()->WebServices()->UFCodigo() == 35 &&
      ConfiguracoesNFe()->Geral()->ModeloDF() == moNFCe) {
    TipoServico = loEventoEPEC;
  } else if (!doEstado.contains(codigo)) {
    TipoServico = loRecepcaoEventoAN;
    uf = QStringLiteral("AN");
  }
  URL.clear();
  VersaoDados.clear();
  Servico.clear();
  SoapAction.clear();
  double v = VersaoDFToDbl(ConfiguracoesNFe()->Geral()->VersaoDF);
  NFe()->LerServicoIni(modelo, uf, tpAmb, LayOutToServico(TipoServico), v, URL, Servico, SoapAction);
  VersaoDados = NFe()->VersaoParaTexto(v);
}

void TNFeEnvEvento::DefinirServicoEAction() {
  if (Layout40()) {
    DefinirNomes40(QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("/nfeRecepcaoEvento"));
    return;
  }
  Servico = NamespaceWsdl() + QStringLiteral("RecepcaoEvento");
  SoapAction = Servico;
}

void TNFeEnvEvento::PrepararIntegrador() {
  // The NF-e layer's parameters (versaoDados of the event service); a cancellation
  // also carries the data of the first loaded note, as a lot does.
  TNFeWebService::PrepararIntegrador();
  if (!UsaIntegrador()) return;
  const TEventoNFe& lote = NFe()->EventoNFe;
  TNotasFiscais& notas = NFe()->NotasFiscais();
  if (!lote.Evento.isEmpty() && lote.Evento.Items(0)->InfEvento.tpEvento == teCancelamento && notas.Count() > 0)
    ParametrosNotaIntegrador(notas.Items(0)->NFe);
  MetodoIntegrador(QStringLiteral("RecepcaoEvento"));
}

// Copies the owner's events into a local batch, taking only the details that each event type uses,
// and generates the XML. Each event is then cut out, signed and joined again under the batch
// header. The finished message is checked against the schemas before it is sent, and the Ids
// created on the way are handed back to the owner's events.
void TNFeEnvEvento::DefinirDadosMsg() {
  TEventoNFe& origem = NFe()->EventoNFe;
  TEventoNFe lote;
  lote.idLote = idLote;
  TSchemaNFe schemaLote = schErro;
  for (int i = 0; i < origem.Evento.Count(); ++i) {
    const TInfEvento& o = origem.Evento.Items(i)->InfEvento;
    TInfEvento& e = lote.Evento.New()->InfEvento;
    // The environment is the one DefinirURL took from the first event, so the whole batch agrees
    // with the address it is sent to.
    e.tpAmb = tpAmb;
    e.CNPJ = o.CNPJ;
    e.cOrgaoInformado = o.cOrgao();
    e.chNFe = o.chNFe;
    e.dhEvento = o.dhEvento;
    e.tpEvento = o.tpEvento;
    e.nSeqEvento = o.nSeqEvento;
    e.versaoEvento = o.versaoEvento;
    TDetEvento& d = e.detEvento;
    const TDetEvento& od = o.detEvento;
    // These three fields identify the author in several event types; the lambda saves repeating
    // them in each case.
    auto autor = [&] {
      d.cOrgaoAutor = od.cOrgaoAutor;
      d.tpAutor = od.tpAutor;
      d.verAplic = od.verAplic;
    };
    switch (o.tpEvento) {
      case teCCe:
        d.xCorrecao = od.xCorrecao;
        d.SetxCondUso(od.xCondUso());
        break;
      case teCancelamento:
        d.nProt = od.nProt;
        d.xJust = od.xJust;
        break;
      case teManifDestOperNaoRealizada:
        d.xJust = od.xJust;
        break;
      case teEPECNFe:
        autor();
        d.dhEmi = od.dhEmi;
        d.tpNF = od.tpNF;
        d.IE = od.IE;
        d.dest = od.dest;
        d.vNF = od.vNF;
        d.vICMS = od.vICMS;
        d.vST = od.vST;
        break;
      case tePedProrrog1:
      case tePedProrrog2:
        d.nProt = od.nProt;
        for (int k = 0; k < od.itemPedido.Count(); ++k) *d.itemPedido.New() = *od.itemPedido.Items(k);
        break;
      case teCanPedProrrog1:
      case teCanPedProrrog2:
        d.idPedidoCancelado = od.idPedidoCancelado;
        d.nProt = od.nProt;
        break;
      case teCancelamentoPorSubstituicao:
        autor();
        d.nProt = od.nProt;
        d.xJust = od.xJust;
        d.chNFeRef = od.chNFeRef;
        break;
      case teComprEntregaNFe:
        autor();
        d.dhEntrega = od.dhEntrega;
        d.nDoc = od.nDoc;
        d.xNome = od.xNome;
        d.latGPS = od.latGPS;
        d.longGPS = od.longGPS;
        d.hashComprovante = od.hashComprovante;
        d.dhHashComprovante = od.dhHashComprovante;
        break;
      case teCancComprEntregaNFe:
        autor();
        d.nProtEvento = od.nProtEvento;
        break;
      case teAtorInteressadoNFe:
        autor();
        for (int k = 0; k < od.autXML.Count(); ++k) d.autXML.New()->CNPJCPF = od.autXML.Items(k)->CNPJCPF;
        d.tpAutorizacao = od.tpAutorizacao;
        d.SetxCondUso(od.xCondUso());
        break;
      // The remaining types, such as the recipient's confirmation or awareness, get only the
      // common fields copied above.
      default:
        break;
    }
    // The last event with a known schema decides for the batch, and the details of all the events
    // are checked against that one schema. A batch should therefore hold events of one kind.
    if (SchemaDoEvento(o.tpEvento) != schErro) schemaLote = SchemaDoEvento(o.tpEvento);
  }
  lote.Versao = VersaoDados;
  AplicarOpcoesGerador(lote.Gerador.Opcoes);
  // For this event the accents are kept even when the configuration asks for their removal, and
  // that holds for the whole batch. It has to follow AplicarOpcoesGerador, which would otherwise
  // set the option again.
  if (schemaLote == schAtorInteressadoNFe) lote.Gerador.Opcoes.RetirarAcentos = false;
  lote.GerarXML();
  const QString x = lote.Gerador.ArquivoFormatoXML;
  // Everything before the first event is the batch header, which stays outside the event
  // signatures. The closing tag of the batch is left out here and written again at the end.
  const qsizetype ini = x.indexOf(QStringLiteral("<evento "));
  const QString cabeca = ini < 0 ? x : x.left(ini);
  QString eventos = ini < 0 ? QString() : x.mid(ini, x.lastIndexOf(QStringLiteral("</envEvento>")) - ini);
  QString assinados;
  // Each turn takes the text up to and including one end tag, 9 characters long, and signs it
  // alone, since every event carries its own signature. AssinarDados returns the signed text in
  // DadosMsg, which is why that property is collected at once and overwritten after the loop.
  while (eventos.contains(QStringLiteral("</evento>"))) {
    const qsizetype f = eventos.indexOf(QStringLiteral("</evento>")) + 9;
    AssinarDados(eventos.left(f), QStringLiteral("evento"), QStringLiteral("infEvento"),
                 QStringLiteral("Falha ao assinar o Envio de Evento "));
    assinados += DadosMsg;
    eventos = eventos.mid(f);
  }
  // Signing may have put an XML declaration before the first event. A declaration is allowed only
  // at the very start of a document, so it is moved in front of the batch header.
  if (assinados.contains(QStringLiteral("?>"))) {
    const qsizetype p = assinados.indexOf(QStringLiteral("?>")) + 2;
    DadosMsg = assinados.left(p) + cabeca + assinados.mid(p) + QStringLiteral("</envEvento>");
  } else {
    DadosMsg = cabeca + assinados + QStringLiteral("</envEvento>");
  }
  // The whole message against the batch schema, then each detail against its event's schema.
  Mensagem.clear();
  const double versao = NFe()->TextoParaVersao(VersaoDados);
  const QString xsdLote = NFe()->ArquivoSchemaServico(TipoServico, versao);
  // Without a schema for the event or a file for the service the validator is not called and the
  // batch is refused. The failure comes before sending, so the authority has received nothing.
  bool valido =
      schemaLote != schErro && !xsdLote.isEmpty() && NFe()->SSL()->Validar(DadosMsg.toUtf8(), xsdLote, Mensagem);
  if (!valido) {
    if (Mensagem.isEmpty() && schemaLote == schErro) Mensagem = QStringLiteral("Schema do Evento não foi definido");
    throw EKvNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + Mensagem);
  }
  const QString xsdDetalhe = NFe()->ArquivoSchemaEvento(schemaLote, versao);
  for (int i = 1; i <= lote.Evento.Count(); ++i) {
    // The detail is taken from the unsigned XML and gets a new opening tag with the namespace.
    // Inside the batch it inherits that namespace from an outer element, and cut out alone it
    // would fail against its schema.
    const QString det = QStringLiteral("<detEvento versao=\"") + VersaoDados + QStringLiteral("\" xmlns=\"") +
                        NFeNamespaceURI() + QStringLiteral("\">") +
                        conteudo(elementoN(x, QStringLiteral("evento"), i), QStringLiteral("detEvento")) +
                        QStringLiteral("</detEvento>");
    if (!NFe()->SSL()->Validar(det.toUtf8(), xsdDetalhe, Mensagem))
      throw EKvNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + Mensagem);
  }
  // The generator made the Ids in the local batch. TratarResposta names the saved files by them,
  // so they go back to the owner's events in the same order.
  for (int i = 0; i < lote.Evento.Count() && i < origem.Evento.Count(); ++i)
    origem.Evento.Items(i)->InfEvento.ID = lote.Evento.Items(i)->InfEvento.ID;
}

// Status 128 says only that the batch was processed; each event has a status of its own. The
// answer of every event asked is looked up and copied to it, and a registered one also gets its
// procEventoNFe document. The result is true even if some event was refused, so a caller has to
// look at the cStat of each RetInfEvento.
bool TNFeEnvEvento::TratarResposta() {
  TEventoNFe& lote = NFe()->EventoNFe;
  lote.idLote = idLote;
  ExtrairRetorno({QStringLiteral("nfeRecepcaoEventoResult"), QStringLiteral("nfeRecepcaoEventoNFResult"),
                  QStringLiteral("nfeResultMsg")});
  ConferirResposta();
  EventoRetorno = std::make_unique<TRetEventoNFe>();
  EventoRetorno->Leitor.Arquivo = DecodificarTextoXML(RetornoServico);
  // An answer read only in part (a sequence or an author that is no number) would
  // register the event with the fields read before it and no protocol.
  if (!EventoRetorno->LerXml() && !EventoRetorno->ErroLeitura.isEmpty())
    throw EKvNFeException(QStringLiteral("A resposta da Sefaz ao evento não pôde ser lida (") +
                          EventoRetorno->ErroLeitura + QStringLiteral("): nada foi registrado por ela !!!"));
  cStat = EventoRetorno->cStat;
  xMotivo = EventoRetorno->xMotivo;
  tpAmb = EventoRetorno->tpAmb;
  Mensagem = xMotivo;
  if (cStat != 128) return false;
  const QString v = NFe()->VersaoServico(loRecepcaoEventoUF);
  TArquivosConfNFe* a = ConfiguracoesNFe()->Arquivos();
  for (int n = 1; n <= lote.Evento.Count(); ++n) {
    TInfEventoCollectionItem* item = lote.Evento.Items(n - 1);
    // The answer of this event: of its note and, where the answer names them,
    // of its type and sequence; another event of the same note (a correction
    // letter registered while a cancellation was asked) answers nothing of it.
    const QString tipoPedido = TpEventoToStr(item->InfEvento.tpEvento);
    // Position of the matching answer counted from 1, as elementoN counts; 0 means none.
    // outroEvento keeps the first answer that has the same key but is of another event, for the
    // message.
    int m = 0;
    QString outroEvento;
    for (int k = 0; k < EventoRetorno->retEvento.Count() && m == 0; ++k) {
      const TRetInfEvento& c = EventoRetorno->retEvento.Items(k)->RetInfEvento;
      if (c.chNFe != item->InfEvento.chNFe) continue;
      // The type is read from the answer's own XML first, because a code outside the known list
      // becomes teNaoMapeado and could not be compared. An answer that names no type, or whose
      // sequence is 0, is accepted on the rest.
      QString tipo = conteudo(c.XML, QStringLiteral("tpEvento")).trimmed();
      if (tipo.isEmpty() && c.tpEvento != teNaoMapeado) tipo = TpEventoToStr(c.tpEvento);
      if ((tipo.isEmpty() || tipo == tipoPedido) && (c.nSeqEvento == 0 || c.nSeqEvento == item->InfEvento.nSeqEvento))
        m = k + 1;
      else if (outroEvento.isEmpty())
        outroEvento = QStringLiteral("%1 (sequência %2)").arg(tipo, QString::number(c.nSeqEvento));
    }
    TRetInfEvento& dest = item->RetInfEvento;
    if (m == 0) {
      if (!outroEvento.isEmpty())
        dest.xMotivo = QStringLiteral("a resposta da Sefaz é do evento ") + outroEvento +
                       QStringLiteral(", não do evento pedido %1 (sequência %2): nada foi registrado por ela !!!")
                           .arg(tipoPedido, QString::number(item->InfEvento.nSeqEvento));
      // The event keeps its other result fields as they were; only the reason may have been
      // replaced by the text above.
      continue;
    }
    TRetInfEvento& r = EventoRetorno->retEvento.Items(m - 1)->RetInfEvento;
    dest.tpAmb = r.tpAmb;
    dest.nProt = r.nProt;
    dest.dhRegEvento = r.dhRegEvento;
    dest.cStat = r.cStat;
    dest.xMotivo = r.xMotivo;
    QString doc;
    // 135 is registered and linked to the note, 136 registered but not linked, 155 a cancellation
    // accepted after the deadline. Only these produce a document.
    if (r.cStat == 135 || r.cStat == 136 || r.cStat == 155) {
      // Joins the signed parts of the event sent with the authority's answer. The parts are taken
      // from DadosMsg by the event's position n, which works because the message was built in the
      // order of the owner's batch, and from the answer by its position m. The signed pieces are
      // copied as text so that the signature stays valid.
      doc = QStringLiteral("<procEventoNFe versao=\"") + v + QStringLiteral("\" xmlns=\"") + NFeNamespaceURI() +
            QStringLiteral("\"><evento versao=\"") + v + QStringLiteral("\">") +
            elementoN(DadosMsg, QStringLiteral("infEvento"), n) + QStringLiteral("<Signature xmlns=\"") +
            DSigNamespaceURI() + QStringLiteral("\">") + elementoN(DadosMsg, QStringLiteral("SignedInfo"), n) +
            elementoN(DadosMsg, QStringLiteral("SignatureValue"), n) +
            elementoN(DadosMsg, QStringLiteral("KeyInfo"), n) +
            QStringLiteral("</Signature></evento><retEvento versao=\"") + v + QStringLiteral("\">") +
            elementoN(RetornoServico, QStringLiteral("infEvento"), m) + QStringLiteral("</retEvento></procEventoNFe>");
      if (a->Salvar) {
        // The folder follows the type of the first event of the batch, the CNPJ and IE those of
        // the event itself.
        const QString pasta = a->MontarPathEvento(lote.Evento.Items(0)->InfEvento.tpEvento, item->InfEvento.CNPJ,
                                                  item->InfEvento.detEvento.IE, QDateTime());
        const QString arquivo = (pasta.endsWith(u'/') ? pasta : pasta + u'/') +
                                kvfiscal::SomenteDigitos(item->InfEvento.ID) + QStringLiteral("-procEventoNFe.xml");
        Owner()->GravarArquivo(arquivo, doc);
        r.NomeArquivo = arquivo;
        dest.NomeArquivo = arquivo;
      }
      // Added after the saving, so only the text kept in memory gets the declaration here;
      // GravarArquivo was given the document without it.
      doc = DeclaracaoXmlUTF8() + doc;
    }
    // For an event that was not registered doc is empty, so an earlier document of the same event
    // does not stay beside the new refusal.
    r.XML = doc;
    dest.XML = doc;
  }
  return true;
}

QString TNFeEnvEvento::ResumirRetorno() {
  QString r =
      QStringLiteral(
          "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\nStatus Descrição: %5 \r\n")
          .arg(EventoRetorno->versao, TpAmbToStr(EventoRetorno->tpAmb), EventoRetorno->verAplic,
               QString::number(EventoRetorno->cStat), EventoRetorno->xMotivo);
  if (EventoRetorno->retEvento.Count() > 0)
    r += QStringLiteral("Recebimento: %1 \r\n")
             .arg(DataHoraResumo(EventoRetorno->retEvento.Items(0)->RetInfEvento.dhRegEvento));
  return r;
}

// ---- processed notes -------------------------------------------------------------------------

void TNFeWebService::ArmazenarProcessada(NotaFiscal& nota, const QString& xmlNota, const QString& xmlProt,
                                         const QString& versaoProc, bool condicaoApenasProcessadas) {
  // Joins a note and its protocol into one processed document, makes it the note's XML, and saves
  // it if the options allow. Callers fill the note's procNFe before this, because Processada() is
  // asked below.
  TProcNFe proc;
  QString semDecl = xmlNota.trimmed();
  // The note becomes an inner element of the new document, where an XML declaration would not be
  // well formed.
  if (semDecl.startsWith(QStringLiteral("<?xml"))) semDecl = semDecl.mid(semDecl.indexOf(QStringLiteral("?>")) + 2);
  proc.XmlNFe = semDecl;
  proc.XmlProt = xmlProt;
  proc.Versao = versaoProc;
  AplicarOpcoesGerador(proc.Gerador.Opcoes);
  proc.GerarXML();
  nota.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
  nota.SetXMLAssinado(nota.XMLOriginal());
  TArquivosConfNFe* a = ConfiguracoesNFe()->Arquivos();
  if (!a->Salvar) return;
  // With SalvarApenasNFeProcessadas a note not yet processed stays in memory only. The note query
  // passes false for the condition and saves regardless of that option.
  if (condicaoApenasProcessadas && a->SalvarApenasNFeProcessadas && !nota.Processada()) return;
  // The file the note came from is brought up to date if it still exists. When the standard name
  // differs from it the note is written there too, so there may be two copies.
  if (!nota.NomeArq.isEmpty() && QFileInfo::exists(nota.NomeArq))
    Owner()->GravarArquivo(nota.NomeArq, nota.XMLOriginal());
  const QString padrao = nota.CalcularNomeArquivoCompleto();
  if (padrao != nota.NomeArq) nota.GravarXML();
}

// ---- batch sending ------------------------------------------------------------------------------

namespace {
// The accented characters are UTF-8 bytes, so the text has to be turned into a QString with
// fromUtf8.
const char* const kAmbienteDiferente =
    "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)";

// The version of the first loaded note speaks for the batch; the configured one is used only when
// no note is loaded.
TdfeVersaoDF versaoDoLote(TNotasFiscais* notas, TConfiguracoesNFe* c) {
  if (notas->Count() == 0) return c->Geral()->VersaoDF;
  bool ok = false;
  return DblToVersaoDF(ok, notas->Items(0)->NFe.infNFe.GetVersao());
}
}  // namespace

void TNFeWebService::DefinirURLLote(TNotasFiscais* notas, TdfeVersaoDF versaoLote, TdfeLayOut autorizacao,
                                    TdfeLayOut antigo) {
  // The first note gives model and state for the whole batch, so the notes loaded together should
  // agree in both. With no note the configuration is used, which lets a receipt be queried by its
  // number alone.
  TConfiguracoesNFe* c = ConfiguracoesNFe();
  TdfeModeloDF modelo = c->Geral()->ModeloDF();
  int uf = c->WebServices()->UFCodigo();
  if (notas->Count() > 0) {
    const TNFe& n = notas->Items(0)->NFe;
    modelo = n.ide.mod == 65 ? moNFCe : moNFe;
    uf = n.ide.cUF;
    // A note made for one environment must not go to the address of the other, so the call stops
    // before any address is looked up.
    if (n.ide.tpAmb != c->WebServices()->Ambiente) throw EKvNFeException(QString::fromUtf8(kAmbienteDiferente));
  }
  // Chooses between the authorisation services and the older reception ones. DefinirNomesLote
  // reads this result, so the address step has to come before the names.
  TipoServico = TKvNFe::UsaAutorizacao(versaoLote, modelo, uf) ? autorizacao : antigo;
  VersaoDados.clear();
  URL.clear();
  DefinirURLDocumento(ModeloDFToPrefixo(modelo), uf, c->WebServices()->Ambiente, VersaoDFToDbl(versaoLote));
}

void TNFeWebService::DefinirNomesLote(TdfeLayOut antigo, const QString& nomeAntigo, const QString& nomeAutorizacao,
                                      const QString& nome40, const QString& operacao40) {
  // Three generations of the service: the old one and the pre-4.00 authorisation have fixed names
  // with the action equal to the service, while 4.00 keeps what the address table gave and fills
  // in only what is missing.
  if (TipoServico == antigo) {
    Servico = NamespaceWsdl() + nomeAntigo;
    SoapAction = Servico;
  } else if (!Layout40()) {
    Servico = NamespaceWsdl() + nomeAutorizacao;
    SoapAction = Servico;
  } else {
    DefinirNomes40(nome40, operacao40);
  }
}

TNFeRecepcao::TNFeRecepcao(TKvNFe* owner, TNotasFiscais* notas) : TNFeWebService(owner), notas_(notas) { Limpar(); }

// Lote, Sincrono and Zipado are left alone; Envia sets them right after this reset. The two answer
// objects are renewed, one for each way an answer can be read, so neither keeps data of an earlier
// batch.
void TNFeRecepcao::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 2;
  TipoServico = loNfeRecepcao;
  SufixoEnvio = QStringLiteral("env-lot");
  SufixoResposta = QStringLiteral("rec");
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  Recibo.clear();
  Protocolo.clear();
  cStat = TMed = 0;
  dhRecbto = 0;
  tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  cUF = ConfiguracoesNFe()->WebServices()->UFCodigo();
  RetConsSitNFe = std::make_unique<TRetConsSitNFe>();
  RetEnvNFe = std::make_unique<TretEnvNFe>();
}

void TNFeRecepcao::PrepararServico() {
  // Taken before the other steps because DefinirURL, the message and the reading of the answer all
  // depend on the batch's version.
  VersaoDFLote = versaoDoLote(notas_, ConfiguracoesNFe());
  TNFeWebService::PrepararServico();
  // The base step chose the header by the component's layout. Here the version of the loaded notes
  // decides: below 4.00 the saved header is used again, from 4.00 on there is none.
  ElementoCabecalho = VersaoDFLote < ve400 ? CabecalhoSalvo : QString();
}

void TNFeRecepcao::DefinirURL() { DefinirURLLote(notas_, VersaoDFLote, loNfeAutorizacao, loNfeRecepcao); }

void TNFeRecepcao::DefinirServicoEAction() {
  DefinirNomesLote(loNfeRecepcao, QStringLiteral("NfeRecepcao2"), QStringLiteral("NfeAutorizacao"),
                   QStringLiteral("NFeAutorizacao4"), QStringLiteral("/nfeAutorizacaoLote"));
  // A compressed batch goes to another operation of the same service, told apart by the action's
  // ending: ZIP in 4.00, LoteZip before.
  if (Zipado) {
    SoapAction += Layout40() ? QStringLiteral("ZIP") : QStringLiteral("LoteZip");
    ElementoCorpo = QStringLiteral("nfeDadosMsgZip");
  } else {
    // Set explicitly because a compressed batch sent earlier may have left the other element name.
    ElementoCorpo = QStringLiteral("nfeDadosMsg");
  }
}

void TNFeRecepcao::PrepararIntegrador() {
  TNFeWebService::PrepararIntegrador();
  if (!UsaIntegrador() || notas_->Count() == 0) return;
  ParametrosNotaIntegrador(notas_->Items(0)->NFe);
  MetodoIntegrador(QStringLiteral("NfeAutorizacaoLote12"));
}

// Builds the batch as text around the notes already signed. indSinc is 1 for a synchronous answer
// and 0 otherwise, and it is left out only for an NF-e of an old version on the old service, whose
// layout lacks it.
void TNFeRecepcao::DefinirDadosMsg() {
  QString indSinc;
  if (TipoServico == loNfeAutorizacao || ConfiguracoesNFe()->Geral()->ModeloDF() == moNFCe || VersaoDFLote >= ve310)
    indSinc = QStringLiteral("<indSinc>") + (Sincrono ? u'1' : u'0') + QStringLiteral("</indSinc>");
  QString notas;
  for (int i = 0; i < notas_->Count(); ++i) {
    const QString x = notas_->Items(i)->XMLAssinado();
    // Cuts out the NFe element alone, dropping a declaration or the processed document around it.
    // The content is copied unchanged, since any change to it would break the note's signature.
    const qsizetype ini = x.indexOf(QStringLiteral("<NFe"));
    const qsizetype fim = x.indexOf(QStringLiteral("</NFe>"));
    notas += QStringLiteral("<NFe") + x.mid(ini + 4, fim - ini - 4) + QStringLiteral("</NFe>");
  }
  DadosMsg = QStringLiteral("<enviNFe xmlns=\"") + NFeNamespaceURI() + QStringLiteral("\" versao=\"") + VersaoDados +
             QStringLiteral("\"><idLote>") + Lote + QStringLiteral("</idLote>") + indSinc + notas +
             QStringLiteral("</enviNFe>");
  if (Zipado)
    DadosMsg = QString::fromLatin1(kv::paraBase64(kv::compactaGzip((DeclaracaoXmlUTF8() + DadosMsg).toUtf8())));
  // The limit applies to the text that is sent, so after compression if Zipado. 512000 is 500
  // times 1024, counted in characters of the text; a message of 614400 is reported as 600 Kbytes.
  if (DadosMsg.size() > 512000)
    LancarErro(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
               QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
  // The receipt of an earlier batch must not survive: PrefixoArquivo and Envia take a filled
  // Recibo as belonging to this one.
  Recibo.clear();
}

bool TNFeRecepcao::TratarResposta() {
  ExtrairRetorno({QStringLiteral("nfeAutorizacaoLoteResult"), QStringLiteral("nfeAutorizacaoResult"),
                  QStringLiteral("nfeAutorizacaoLoteZipResult"), QStringLiteral("nfeResultMsg"),
                  QStringLiteral("nfeResultMsgZip"), QStringLiteral("nfeRecepcaoLote2Result")});
  ConferirResposta();
  // A synchronous request does not ensure a synchronous answer: an NF-e before 3.10 gets a receipt
  // all the same. The first branch reads the receipt and returns true on 103, batch received. The
  // second reads the protocol of the note directly.
  const bool assincrono = !Sincrono || (ConfiguracoesNFe()->Geral()->ModeloDF() == moNFe && VersaoDFLote < ve310);
  if (assincrono) {
    RetEnvNFe->Leitor.Arquivo = DecodificarTextoXML(RetornoServico);
    RetEnvNFe->LerXml();
    // A receipt read only in part would send the batch's query without its
    // number, or with the status read before the fault: the batch may well
    // have been received, so the notes are looked up before sending again.
    if (!RetEnvNFe->ErroLeitura.isEmpty())
      RecusaRespostaIlegivel(QStringLiteral("A resposta do envio do lote não pôde ser lida (") +
                             RetEnvNFe->ErroLeitura +
                             QStringLiteral("): consulte a situação das notas antes de enviá-las de novo !!!"));
    // A batch received (103) is queried by its receipt's number alone: one
    // missing, or that is no number, would query nothing, while the batch
    // stands received at the authority.
    if (const QString falha = FalhaDoReciboDoLote(RetEnvNFe->infRec.nRec); RetEnvNFe->cStat == 103 && !falha.isEmpty())
      RecusaRespostaIlegivel(QStringLiteral("A resposta do envio do lote não pôde ser lida (") + falha +
                             QStringLiteral("): consulte a situação das notas antes de enviá-las de novo !!!"));
    versao = RetEnvNFe->versao;
    tpAmb = RetEnvNFe->tpAmb;
    verAplic = RetEnvNFe->verAplic;
    cStat = RetEnvNFe->cStat;
    xMotivo = RetEnvNFe->xMotivo;
    cUF = RetEnvNFe->cUF;
    dhRecbto = RetEnvNFe->infRec.dhRecbto;
    TMed = RetEnvNFe->infRec.tMed;
    Recibo = RetEnvNFe->infRec.nRec;
    Mensagem = xMotivo;
    return cStat == 103;
  }
  // The synchronous answer carries a protocol like that of a note query, under another root name.
  // Renaming the root lets the query's reader be used for both forms.
  QString texto = DecodificarTextoXML(RetornoServico);
  if (texto.contains(QStringLiteral("retEnviNFe"), Qt::CaseInsensitive))
    texto.replace(QStringLiteral("retEnviNFe"), QStringLiteral("retConsSitNFe"), Qt::CaseInsensitive);
  else if (texto.contains(QStringLiteral("retConsReciNFe"), Qt::CaseInsensitive))
    texto.replace(QStringLiteral("retConsReciNFe"), QStringLiteral("retConsSitNFe"), Qt::CaseInsensitive);
  RetConsSitNFe->Leitor.Arquivo = texto;
  RetConsSitNFe->LerXml();
  // An answer read only in part would store the protocol with the fields read
  // before the fault, or report the batch's status as the note's.
  if (!RetConsSitNFe->ErroLeitura.isEmpty())
    RecusaRespostaIlegivel(QStringLiteral("A resposta da autorização não pôde ser lida (") +
                           RetConsSitNFe->ErroLeitura + QStringLiteral("): nada foi gravado !!!"));
  const TRetConsSitNFe& r = *RetConsSitNFe;
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cUF = r.cUF;
  Recibo = r.nRec;
  // The note's own result is reported before the batch's: batch 104 with note 100 gives 100, and
  // batch 104 with a note rejected as 204 gives 204. The batch's status remains when no protocol
  // came.
  cStat = r.protNFe.cStat > 0 ? r.protNFe.cStat : r.cStat;
  xMotivo = !r.protNFe.xMotivo.isEmpty() ? r.protNFe.xMotivo : r.xMotivo;
  Mensagem = xMotivo;
  // The batch must have been processed and the note's status must count as processed. A refused
  // note returns here, before anything is written into the loaded notes.
  const bool ok = r.cStat == 104 && TKvNFe::CstatProcessado(r.protNFe.cStat);
  if (!ok) return false;
  Protocolo = r.protNFe.nProt;
  const QString chave = kvfiscal::SomenteDigitos(r.protNFe.chNFe);
  for (int i = 0; i < notas_->Count(); ++i) {
    NotaFiscal* n = notas_->Items(i);
    if (n->NumID() != chave) continue;
    // The authority returns the digest of the note it judged. If it differs from the one in the
    // loaded note, the protocol is for other content, so the call stops before storing it. The
    // check is skipped if the answer brings no digest.
    if (ConfiguracoesNFe()->Geral()->ValidarDigest && !r.protNFe.digVal.isEmpty() &&
        r.protNFe.digVal != n->NFe.Signature.DigestValue)
      throw EKvNFeException(QStringLiteral("DigestValue do documento ") + chave + QStringLiteral(" não confere."));
    TProcNFe& p = n->NFe.procNFe;
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    p.chNFe = r.protNFe.chNFe;
    p.dhRecbto = r.protNFe.dhRecbto;
    p.nProt = r.protNFe.nProt;
    p.digVal = r.protNFe.digVal;
    p.cStat = r.protNFe.cStat;
    p.xMotivo = r.protNFe.xMotivo;
    p.cMsg = r.protNFe.cMsg;
    p.xMsg = r.protNFe.xMsg;
    ArmazenarProcessada(*n, n->XMLAssinado(), r.XMLprotNFe, VersaoDados);
    // The synchronous answer read here has a single protocol, so the search ends at the first
    // loaded note with its key.
    break;
  }
  return true;
}

// Besides giving the name this sets SufixoResposta for a synchronous send, so the suffix depends
// on when it is called. While Recibo is empty the file is named by the batch with pro-lot; once
// the answer has brought a receipt it is named by that with pro-rec.
QString TNFeRecepcao::PrefixoArquivo() {
  if (!Sincrono) return Lote.trimmed();
  if (!Recibo.trimmed().isEmpty()) {
    SufixoResposta = QStringLiteral("pro-rec");
    return Recibo.trimmed();
  }
  SufixoResposta = QStringLiteral("pro-lot");
  return Lote.trimmed();
}

QString TNFeRecepcao::ResumirRetorno() {
  if (Sincrono) {
    const TRetConsSitNFe& r = *RetConsSitNFe;
    return QStringLiteral(
               "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\nStatus Descrição: %5 \r\n"
               "UF: %6 \r\ndhRecbto: %7 \r\nchNFe: %8 \r\n")
        .arg(r.versao, TpAmbToStr(r.tpAmb), r.verAplic, QString::number(r.protNFe.cStat), r.protNFe.xMotivo,
             CUFtoUF(r.cUF), DataHoraResumo(r.dhRecbto), r.chNFe);
  }
  return QStringLiteral(
             "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\nStatus Descrição: %5 \r\n"
             "UF: %6 \r\nRecibo: %7 \r\nRecebimento: %8 \r\nTempo Médio: %9 \r\n")
      .arg(versao, TpAmbToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CUFtoUF(cUF), Recibo,
           DataHoraResumo(dhRecbto), QString::number(TMed));
}

// ---- batch result ------------------------------------------------------------------------------

TNFeConsultaLote::TNFeConsultaLote(TKvNFe* owner, TNotasFiscais* notas) : TNFeWebService(owner), notas_(notas) {}

void TNFeConsultaLote::LimparResultados() {
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  xMsg.clear();
  cStat = cMsg = 0;
  tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  cUF = ConfiguracoesNFe()->WebServices()->UFCodigo();
}

void TNFeConsultaLote::PrepararServico() {
  // Worked out first because DefinirURL passes it on to choose between the two generations of the
  // service.
  VersaoDFLote = versaoDoLote(notas_, ConfiguracoesNFe());
  TNFeWebService::PrepararServico();
}

void TNFeConsultaLote::DefinirURL() { DefinirURLLote(notas_, VersaoDFLote, loNfeRetAutorizacao, loNfeRetRecepcao); }

void TNFeConsultaLote::DefinirServicoEAction() {
  DefinirNomesLote(loNfeRetRecepcao, QStringLiteral("NfeRetRecepcao2"), QStringLiteral("NfeRetAutorizacao"),
                   QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("/nfeRetAutorizacaoLote"));
}

void TNFeConsultaLote::PrepararIntegrador() { PrepararIntegradorMetodo(QStringLiteral("NfeRetAutorizacaoLote12")); }

// Recibo has to be set by the caller; it is the only thing that identifies the batch. Envia copies
// it from the sending.
void TNFeConsultaLote::DefinirDadosMsg() {
  TConsReciDFe m(VersaoDados, NFeNamespace(), QStringLiteral("NFe"));
  AplicarOpcoesGerador(m.Gerador.Opcoes);
  m.tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  m.nRec = Recibo;
  m.GerarXML();
  DadosMsg = m.Gerador.ArquivoFormatoXML;
}

void TNFeConsultaLote::LerResposta() {
  ExtrairRetorno({QStringLiteral("nfeRetAutorizacaoResult"), QStringLiteral("nfeRetAutorizacaoLoteResult"),
                  QStringLiteral("nfeResultMsg"), QStringLiteral("nfeRetRecepcao2Result")});
  ConferirResposta();
  // A new reader for each answer, because the same object asks several times while the batch is
  // being processed and the protocols of one answer must not mix with those of another.
  RetConsReciDFe = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
  RetConsReciDFe->Leitor.Arquivo = DecodificarTextoXML(RetornoServico);
  RetConsReciDFe->LerXml();
  // A result read only in part would give its notes the protocols read before the
  // fault (one with no reason nor message) and leave the rest unconfirmed.
  if (!RetConsReciDFe->ErroLeitura.isEmpty())
    RecusaRespostaIlegivel(QStringLiteral("A resposta da consulta do lote não pôde ser lida (") +
                           RetConsReciDFe->ErroLeitura + QStringLiteral("): nada foi gravado !!!"));
  const TRetConsReciDFe& r = *RetConsReciDFe;
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  cUF = r.cUF;
  cMsg = r.cMsg;
  xMsg = r.xMsg;
  xMotivo = r.xMotivo;
  Mensagem = r.xMotivo;
}

TNFeRetRecepcao::TNFeRetRecepcao(TKvNFe* owner, TNotasFiscais* notas) : TNFeConsultaLote(owner, notas) { Limpar(); }

// Besides the fields, takes back from the loaded notes the protocol values that the last answer
// had given them, so a new sending does not find a note that looks authorised. In the constructor
// there is no last answer and that part is skipped.
void TNFeRetRecepcao::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 3;
  TipoServico = loNfeRetRecepcao;
  SufixoEnvio = QStringLiteral("ped-rec");
  SufixoResposta = QStringLiteral("pro-rec");
  LimparResultados();
  ChaveNFe.clear();
  Protocolo.clear();
  // Notes matched by the previous answer lose its protocol values (tpAmb stays).
  if (RetConsReciDFe) {
    for (int k = 0; k < RetConsReciDFe->ProtDFe.Count(); ++k) {
      const QString chave = RetConsReciDFe->ProtDFe.Items(k)->chDFe;
      for (int i = 0; i < notas_->Count(); ++i) {
        TProcNFe& p = notas_->Items(i)->NFe.procNFe;
        if (notas_->Items(i)->NumID() != chave) continue;
        p.verAplic.clear();
        p.chNFe.clear();
        p.dhRecbto = 0;
        p.nProt.clear();
        p.digVal.clear();
        p.cStat = 0;
        p.xMotivo.clear();
        p.cMsg = 0;
        p.xMsg.clear();
      }
    }
  }
  // Replaced only now, because the loop above still needs the keys of the old answer.
  RetConsReciDFe = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

// Here true means that the batch is still in processing (105) and should be asked about again; it
// does not mean success. ExecutarChamada is built on this meaning.
bool TNFeRetRecepcao::TratarResposta() {
  LerResposta();
  return cStat == 105;
}

// Restores the same connection state as the NF-e layer but does not set the owner's status to 0.
// ExecutarChamada does that once at the end, so the status does not drop between two queries.
void TNFeRetRecepcao::EncerrarServico() {
  // The status stays with the wait loop.
  NFe()->SSL()->SSLType = SSLTypeSalvo;
  ElementoCabecalho = CabecalhoSalvo;
}

// Waits the configured time, queries, and repeats with a pause while the batch is in processing
// and attempts are left. With Tentativas at 5 there are at most 6 queries and 5 pauses. The result
// is that of AplicarProtocolos, reached only when the batch is finished (104); a batch still in
// processing at the end gives false.
bool TNFeRetRecepcao::ExecutarChamada() {
  NFe()->SetStatus(3);
  bool resultado = false;
  try {
    TWebServicesConf* ws = ConfiguracoesNFe()->WebServices();
    dorme(static_cast<int>(ws->AguardarConsultaRet));
    // The pause is at least one second, so a configured interval of 0 does not send the queries
    // one right after the other.
    const int pausa = static_cast<int>(std::max<unsigned>(ws->IntervaloTentativas(), 1000));
    int pausas = 0;
    bool emProcessamento = TDFeWebService::ExecutarChamada();
    while (emProcessamento && ws->Tentativas() > pausas) {
      ++pausas;
      dorme(pausa);
      emProcessamento = TDFeWebService::ExecutarChamada();
    }
  } catch (...) {
    // The owner's status is cleared on a failure too, or the component would go on showing a query
    // in progress.
    NFe()->SetStatus(0);
    throw;
  }
  NFe()->SetStatus(0);
  if (cStat == 104) resultado = AplicarProtocolos();
  return resultado;
}

// Hands each protocol of the answer to the loaded note with the same key, then counts the notes
// confirmed. One confirmed note is enough for true; the others are listed in Mensagem, so true
// with a filled list is possible. At the end cStat holds the first note's status and no longer the
// batch's 104.
bool TNFeRetRecepcao::AplicarProtocolos() {
  const TRetConsReciDFe& r = *RetConsReciDFe;
  if (r.ProtDFe.Count() > 0) Mensagem = xMotivo = r.ProtDFe.Items(0)->xMotivo;
  for (int k = 0; k < r.ProtDFe.Count(); ++k) {
    const TProtDFeCollectionItem* prot = r.ProtDFe.Items(k);
    const QString chave = kvfiscal::SomenteDigitos(prot->chDFe);
    for (int i = 0; i < notas_->Count(); ++i) {
      NotaFiscal* n = notas_->Items(i);
      if (n->NumID() != chave) continue;
      // Same rule as in the synchronous sending: a protocol for other content must not be stored.
      // Notes matched earlier in this loop have already received theirs when it stops here.
      if (ConfiguracoesNFe()->Geral()->ValidarDigest && !prot->digVal.isEmpty() &&
          prot->digVal != n->NFe.Signature.DigestValue)
        throw EKvNFeException(QStringLiteral("DigestValue do documento ") + chave + QStringLiteral(" não confere."));
      TProcNFe& p = n->NFe.procNFe;
      p.tpAmb = prot->tpAmb;
      p.verAplic = prot->verAplic;
      p.chNFe = prot->chDFe;
      p.dhRecbto = prot->dhRecbto;
      p.nProt = prot->nProt;
      p.digVal = prot->digVal;
      p.cStat = prot->cStat;
      p.xMotivo = prot->xMotivo;
      p.cMsg = prot->cMsg;
      p.xMsg = prot->xMsg;
      // A refused note receives its status and reason but no processed document, so its signed XML
      // stays as it was.
      if (TKvNFe::CstatProcessado(prot->cStat))
        ArmazenarProcessada(*n, n->XMLAssinado(), prot->XMLprotDFe, VersaoDados);
      break;
    }
  }
  bool algumaConfirmada = false;
  QString naoConfirmadas;
  for (int i = 0; i < notas_->Count(); ++i) {
    const NotaFiscal* n = notas_->Items(i);
    if (n->Confirmada()) {
      algumaConfirmada = true;
    } else {
      // One line for each note: number, status and reason. Note 15 refused with status 204 begins
      // as 15->204- followed by the reason.
      naoConfirmadas += QString::number(n->NFe.ide.nNF) + QStringLiteral("->") + QString::number(n->cStat()) + u'-' +
                        n->Msg() + QStringLiteral("\r\n");
    }
  }
  // Replaces the reason of the first protocol, so the caller sees the unconfirmed notes rather
  // than the success of another one.
  if (!naoConfirmadas.isEmpty()) Mensagem = QStringLiteral("Nota(s) não confirmadas:\r\n") + naoConfirmadas;
  if (r.ProtDFe.Count() > 0) {
    ChaveNFe = r.ProtDFe.Items(0)->chDFe;
    Protocolo = r.ProtDFe.Items(0)->nProt;
    cStat = r.ProtDFe.Items(0)->cStat;
  }
  return algumaConfirmada;
}

QString TNFeRetRecepcao::ResumirRetorno() {
  return QStringLiteral(
             "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nRecibo: %4 \r\nStatus Código: %5 \r\n"
             "Status Descrição: %6 \r\nUF: %7 \r\ncMsg: %8 \r\nxMsg: %9 \r\n")
      .arg(versao, TpAmbToStr(tpAmb), verAplic, RetConsReciDFe ? RetConsReciDFe->nRec : QString(),
           QString::number(cStat), xMotivo, CUFtoUF(cUF), QString::number(cMsg), xMsg);
}

TNFeRecibo::TNFeRecibo(TKvNFe* owner, TNotasFiscais* notas) : TNFeConsultaLote(owner, notas) { Limpar(); }

void TNFeRecibo::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 7;
  TipoServico = loNfeRetRecepcao;
  SufixoEnvio = QStringLiteral("ped-rec");
  SufixoResposta = QStringLiteral("pro-rec");
  LimparResultados();
  RetConsReciDFe = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

// A single query without waiting: 104 is success, and a batch still in processing returns false.
// The protocols stay in RetConsReciDFe; the loaded notes are not changed here, unlike in
// TNFeRetRecepcao.
bool TNFeRecibo::TratarResposta() {
  LerResposta();
  return cStat == 104;
}

QString TNFeRecibo::ResumirRetorno() {
  return QStringLiteral(
             "Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nRecibo: %4 \r\nStatus Código: %5 \r\n"
             "Status Descrição: %6 \r\nUF: %7 \r\n")
      .arg(versao, TpAmbToStr(tpAmb), verAplic, RetConsReciDFe->nRec, QString::number(cStat), xMotivo, CUFtoUF(cUF));
}

// ---- note query ---------------------------------------------------------------------------------

TNFeConsulta::TNFeConsulta(TKvNFe* owner, TNotasFiscais* notas) : TNFeWebService(owner), notas_(notas) { Limpar(); }

// The key to be queried is not cleared and stays until SetNFeChave changes it.
void TNFeConsulta::Limpar() {
  TNFeWebService::Limpar();
  CodigoStatus = 4;
  TipoServico = loNfeConsultaProtocolo;
  SufixoEnvio = QStringLiteral("ped-sit");
  SufixoResposta = QStringLiteral("sit");
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  Protocolo.clear();
  DhRecbto = 0;
  versao.clear();
  XMLNFeDFe.clear();
  RespostaDeOutraChave = false;
  tpAmb = ConfiguracoesNFe()->WebServices()->Ambiente;
  cUF = ConfiguracoesNFe()->WebServices()->UFCodigo();
  protNFe = std::make_unique<TProcNFe>();
  retCancNFe = TRetCancNFe();
  procEventoNFe = std::make_unique<TRetEventoNFeCollection>();
}

// The key is reduced to its digits before the check, so one with spaces or with the NFe prefix is
// accepted, and chave_ holds digits only, as the later comparisons need. An invalid key throws
// before the assignment and leaves the earlier key in place.
void TNFeConsulta::SetNFeChave(const QString& chave) {
  if (chave == chave_) return;
  const QString d = kvfiscal::SomenteDigitos(chave);
  if (!ValidarChave(d)) throw EKvNFeException(QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
  chave_ = d;
}

// Model and state come from the key, so a note of another state is asked of its own authoriser.
// MontarUFSoap and DefinirDadosMsg use the cUF and tpAmb set here, so this step goes first.
void TNFeConsulta::DefinirURL() {
  VersaoDados.clear();
  URL.clear();
  const QString modelo = ModeloDFToPrefixo(ModeloDaChave(chave_));
  cUF = ExtrairUFChaveAcesso(chave_);
  // The first loaded note gives the environment; without notes the configured one is used.
  tpAmb = notas_->Count() > 0 ? notas_->Items(0)->NFe.ide.tpAmb : ConfiguracoesNFe()->WebServices()->Ambiente;
  TipoServico = loNfeConsultaProtocolo;
  DefinirURLDocumento(modelo, cUF, tpAmb, VersaoDFToDbl(ConfiguracoesNFe()->Geral()->VersaoDF));
}

void TNFeConsulta::DefinirServicoEAction() {
  if (Layout40()) {
    DefinirNomes40(QStringLiteral("NFeConsultaProtocolo4"), QStringLiteral("/nfeConsultaNF"));
    return;
  }
  TConfiguracoesNFe* c = ConfiguracoesNFe();
  // State 29 (Bahia) names its service without the 2 for an NF-e 3.10 in normal emission, as in
  // the status service, but here the action equals the service in both cases.
  const bool ba = c->WebServices()->UFCodigo() == 29 && c->Geral()->ModeloDF() == moNFe &&
                  c->Geral()->VersaoDF == ve310 && c->Geral()->FormaEmissao == teNormal;
  Servico = NamespaceWsdl() + (ba ? QStringLiteral("NfeConsulta") : QStringLiteral("NfeConsulta2"));
  SoapAction = Servico;
}

void TNFeConsulta::PrepararIntegrador() { PrepararIntegradorMetodo(QStringLiteral("NfeConsulta2Soap12")); }

QString TNFeConsulta::MontarUFSoap() {
  return QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
}

void TNFeConsulta::DefinirDadosMsg() {
  TConsSitNFe m;
  AplicarOpcoesGerador(m.Gerador.Opcoes);
  m.tpAmb = tpAmb;
  m.chNFe = chave_;
  m.Versao = VersaoDados;
  m.GerarXML();
  DadosMsg = m.Gerador.ArquivoFormatoXML;
}

// Cuts the complete events out of the answer one after another and saves each in a file of its
// own. An incomplete one at the end stops the loop.
void TNFeConsulta::SalvarEventos(const QString& eventosTexto) {
  QString resto = eventosTexto;
  TArquivosConfNFe* a = ConfiguracoesNFe()->Arquivos();
  while (!resto.isEmpty()) {
    const qsizetype ini = resto.indexOf(QStringLiteral("<procEventoNFe"));
    const qsizetype fim = resto.indexOf(QStringLiteral("</procEventoNFe>"));
    if (ini < 0 || fim < 0) break;
    // 16 is the length of the end tag of procEventoNFe. The same number moves past it and removes
    // it from the content below.
    const QString parte = resto.mid(ini, fim + 16 - ini);
    resto = resto.mid(fim + 16);
    const qsizetype abre = parte.indexOf(u'>') + 1;
    // The opening tag is written again with version and namespace, because outside the answer the
    // event no longer has an outer element to inherit the namespace from.
    const QString doc = QStringLiteral("<procEventoNFe versao=\"") + versao + QStringLiteral("\" xmlns=\"") +
                        NFeNamespaceURI() + QStringLiteral("\">") + parte.mid(abre, parte.size() - abre - 16) +
                        QStringLiteral("</procEventoNFe>");
    const qsizetype pid = parte.indexOf(QStringLiteral("Id="));
    // The 6 skips Id=, the quote and the letters ID, leaving the 52 digits: 6 of the event's code,
    // 44 of the key and 2 of the sequence. An event without an Id is named by the present time and
    // is not put through the digit test below.
    const QString stem =
        pid >= 0 ? parte.mid(pid + 6, 52) : FormatDateTime(QStringLiteral("yyyymmddhhnnss"), AgoraDFe());
    // The event's Id in the answer names the file: only as the 52 digits of an
    // event's code, key and sequence; any other text (a path among it) names
    // none, and that event is not saved, the log naming it.
    static const QRegularExpression idEvento(QStringLiteral("^[0-9]{52}$"));
    if (pid >= 0 && !idEvento.match(stem).hasMatch()) {
      GravaLog(QStringLiteral("NFe"), QStringLiteral("Evento da consulta não gravado: o Id \"") + stem +
                                          QStringLiteral("\" não é um código de evento"));
      continue;
    }
    bool ok = false;
    const TdfeTpEvento tipo = StrToTpEventoNFe(ok, kvfiscal::ConteudoElemento(parte, QStringLiteral("tpEvento")));
    const QString pasta =
        a->MontarPathEvento(tipo, kvfiscal::ConteudoElemento(parte, QStringLiteral("CNPJ")), QString(), QDateTime());
    Owner()->GravarArquivo(stem + QStringLiteral("-procEventoNFe.xml"), doc, pasta);
  }
}

// Checks first that the answer is whole and is about the key asked, then fills the fields and
// works out which protocol is current, the authorisation's or a cancellation's. When the status
// counts as processed or cancelled it updates the loaded note and saves the files. The checks
// throw before the fields of the answer are assigned, so a refused answer leaves them as they
// were.
bool TNFeConsulta::TratarResposta() {
  RespostaDeOutraChave = false;
  ExtrairRetorno(
      {QStringLiteral("NfeConsultaNF2Result"), QStringLiteral("NfeConsultaNFResult"), QStringLiteral("nfeResultMsg")});
  ConferirResposta();
  TRetConsSitNFe r;
  r.Leitor.Arquivo = DecodificarTextoXML(RetornoServico);
  r.LerXml();
  // An answer read only in part would take the note as cancelled by an event whose
  // protocol was never read, or keep the fields read before the fault.
  if (!r.ErroLeitura.isEmpty())
    RecusaRespostaIlegivel(QStringLiteral("A resposta da consulta não pôde ser lida (") + r.ErroLeitura +
                           QStringLiteral("): nada foi gravado !!!"));
  // An answer naming another key (in itself, its protocol, its cancellation or a
  // cancelling event) is no answer about this note: its protocol would be stored
  // in this note, or this note be taken as cancelled.
  QStringList chaves{r.chNFe, r.protNFe.chNFe, r.retCancNFe.chNFe};
  for (int i = 0; i < r.procEventoNFe->Count(); ++i) {
    const TRetEventoNFe* e = r.procEventoNFe->Items(i);
    chaves << e->InfEvento.chNFe;
    for (int k = 0; k < e->retEvento.Count(); ++k) chaves << e->retEvento.Items(k)->RetInfEvento.chNFe;
  }
  // Blank keys are passed over, as an answer without a protocol or an event has none. The others
  // are compared by digits with chave_. The flag is raised before the throw so that the caller can
  // tell this case from other failures.
  for (const QString& c : chaves) {
    const QString digitos = kvfiscal::SomenteDigitos(c);
    if (!c.trimmed().isEmpty() && digitos != chave_) {
      RespostaDeOutraChave = true;
      throw EKvNFeException(QStringLiteral("A resposta da consulta é da chave ") + c.trimmed() +
                            QStringLiteral(", não da chave consultada ") + chave_ +
                            QStringLiteral(": nada foi gravado !!!"));
    }
  }
  versao = r.versao;
  tpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  Mensagem = xMotivo;
  // Follows whether a cancellation was found: first the cancellation message of its own, then the
  // events. A cancelling event found later replaces the values of the one before, so the last one
  // gives the protocol, date and message.
  bool cancelada = false;
  if (r.retCancNFe.cStat > 0) {
    retCancNFe = r.retCancNFe;
    cancelada = true;
    Protocolo = r.retCancNFe.nProt;
    DhRecbto = r.retCancNFe.dhRecbto;
    Mensagem = r.xMotivo;
  }
  TProcNFe& p = *protNFe;
  p.tpAmb = r.protNFe.tpAmb;
  p.verAplic = r.protNFe.verAplic;
  p.chNFe = r.protNFe.chNFe;
  p.dhRecbto = r.protNFe.dhRecbto;
  p.nProt = r.protNFe.nProt;
  p.digVal = r.protNFe.digVal;
  p.cStat = r.protNFe.cStat;
  p.xMotivo = r.protNFe.xMotivo;
  p.Versao = r.protNFe.Versao;
  p.cMsg = r.protNFe.cMsg;
  p.xMsg = r.protNFe.xMsg;
  if (r.procEventoNFe->Count() > 0) {
    // The collection is taken over from the reader, so from here on the events must be read from
    // procEventoNFe and not from r.
    procEventoNFe = std::move(r.procEventoNFe);
    for (int i = 0; i < procEventoNFe->Count(); ++i) {
      const TRetEventoNFe* e = procEventoNFe->Items(i);
      const bool cancela =
          e->InfEvento.tpEvento == teCancelamento || e->InfEvento.tpEvento == teCancelamentoPorSubstituicao;
      for (int k = 0; k < e->retEvento.Count() && cancela; ++k) {
        const TRetInfEvento& ri = e->retEvento.Items(k)->RetInfEvento;
        cancelada = true;
        Protocolo = ri.nProt;
        DhRecbto = ri.dhRegEvento;
        Mensagem = ri.xMotivo;
      }
    }
  }
  // The authorisation's protocol is reported only for a note that is not cancelled; otherwise it
  // would hide that of the cancellation.
  if (!cancelada && !p.nProt.isEmpty()) {
    Protocolo = p.nProt;
    DhRecbto = p.dhRecbto;
    Mensagem = p.xMotivo;
  }
  const bool sucesso = TKvNFe::CstatProcessado(cStat) || TKvNFe::CstatCancelada(cStat);
  const bool temEventos = RetornoServico.contains(QStringLiteral("<procEventoNFe"));
  const qsizetype ini = RetornoServico.indexOf(QStringLiteral("<procEventoNFe"));
  // The raw text from the first event up to the end of the answer, used both for the combined
  // document and by SalvarEventos.
  const QString eventos =
      ini < 0 ? QString() : RetornoServico.mid(ini, RetornoServico.indexOf(QStringLiteral("</retConsSitNFe")) - ini);
  TArquivosConfNFe* a = ConfiguracoesNFe()->Arquivos();
  if (sucesso && notas_->Count() > 0) {
    NotaFiscal* nota = nullptr;
    for (int i = 0; i < notas_->Count() && !nota; ++i)
      if (notas_->Items(i)->NumID() == chave_) nota = notas_->Items(i);
    // Other notes are loaded but not this one: the status is reported and nothing is stored.
    if (!nota) return sucesso;
    const bool atualizarCancelado = ConfiguracoesNFe()->Geral()->AtualizarXMLCancelado;
    // Decides whether the note gets new protocol data. A protocol in the answer says yes, a
    // cancelled note without AtualizarXMLCancelado says no, and a protocol whose own status is
    // processed says yes again. So for a note cancelled with 101, with authorisation 100 and the
    // option off, the value goes true, false, true, and the authorisation's protocol is stored.
    bool atualiza = !r.XMLprotNFe.isEmpty();
    if (TKvNFe::CstatCancelada(cStat) && !atualizarCancelado) atualiza = false;
    if (!atualiza && TKvNFe::CstatProcessado(p.cStat)) atualiza = true;
    const QString digest = nota->NFe.Signature.DigestValue;
    // Compared without regard to letter case and only when both digests are present. It throws
    // before the loaded note is changed.
    if (ConfiguracoesNFe()->Geral()->ValidarDigest && !p.digVal.isEmpty() && !digest.isEmpty() &&
        p.digVal.compare(digest, Qt::CaseInsensitive) != 0)
      throw EKvNFeException(QStringLiteral("DigestValue do documento ") + chave_ + QStringLiteral(" não confere."));
    TProcNFe& np = nota->NFe.procNFe;
    // The note takes the status of the query even when its protocol is not updated, so a
    // cancellation becomes visible in it.
    np.cStat = cStat;
    if (atualiza) {
      // With the option on, the note carries the cancellation's protocol, date and reason in place
      // of the authorisation's, and its XML is generated again from the object.
      if (TKvNFe::CstatCancelada(cStat) && atualizarCancelado) {
        np.tpAmb = tpAmb;
        np.verAplic = verAplic;
        np.chNFe = r.chNFe;
        np.dhRecbto = DhRecbto;
        np.nProt = Protocolo;
        np.cStat = cStat;
        np.xMotivo = xMotivo;
        nota->GerarXML();
      } else {
        np.tpAmb = p.tpAmb;
        np.verAplic = p.verAplic;
        np.chNFe = p.chNFe;
        np.dhRecbto = p.dhRecbto;
        np.nProt = p.nProt;
        np.digVal = p.digVal;
        np.cStat = p.cStat;
        np.xMotivo = p.xMotivo;
        np.cMsg = p.cMsg;
        np.xMsg = p.xMsg;
        QString prot = r.XMLprotNFe;
        // The protocol may come with its attributes in single quotes; they become double so the
        // stored document uses one style.
        prot.replace(u'\'', u'"');
        // The version of the protocol is preferred to that of the query. The false saves the note
        // even under the option that keeps only processed notes.
        ArmazenarProcessada(*nota, nota->XMLOriginal(), prot, p.Versao.isEmpty() ? VersaoDados : p.Versao, false);
      }
    }
    XMLNFeDFe.clear();
    if (temEventos) {
      // Reads the content of nfeProc from the note's XML, so it has to follow the update above or
      // the combined document would carry the old protocol.
      const QString proc = kvfiscal::ConteudoElemento(nota->XMLOriginal(), QStringLiteral("nfeProc"));
      XMLNFeDFe = DeclaracaoXmlUTF8() + QStringLiteral("<NFeDFe><procNFe versao=\"") + versao + QStringLiteral("\">") +
                  proc + QStringLiteral("</procNFe><procEventoNFe versao=\"") + versao + QStringLiteral("\">") +
                  eventos + QStringLiteral("</procEventoNFe></NFeDFe>");
    }
    // Files are written only when the note was updated. The folder goes by the issue date or by
    // the present day, as configured.
    if (atualiza && a->Salvar) {
      const QDateTime data = a->EmissaoPathNFe ? DeTDateTime(nota->NFe.ide.dhEmi) : QDateTime::currentDateTime();
      const QString pasta = a->MontarPathNFe(data, nota->NFe.emit.CNPJCPF, nota->NFe.emit.IE, nota->NFe.ide.mod);
      if (!XMLNFeDFe.isEmpty()) Owner()->GravarArquivo(chave_ + QStringLiteral("-NFeDFe.xml"), XMLNFeDFe, pasta);
      if (!nota->NomeArq.isEmpty() && QFileInfo::exists(nota->NomeArq))
        Owner()->GravarArquivo(nota->NomeArq, nota->XMLOriginal());
      if (nota->CalcularNomeArquivoCompleto() != nota->NomeArq) nota->GravarXML();
      // The events also get separate files, but only on request. With no notes loaded, the branch
      // below saves them without needing a note.
      if (ExtrairEventos) SalvarEventos(eventos);
    }
  } else if (sucesso && ExtrairEventos && a->Salvar && temEventos) {
    SalvarEventos(eventos);
  }
  return sucesso;
}

QString TNFeConsulta::ResumirRetorno() {
  // Every marker filled in one pass: an authority's text holding "%1" ... "%9"
  // stays as it came, and the protocol and digest keep their own lines.
  return QStringLiteral(
             "Versão Layout: %1 \r\nIdentificador: %2 \r\nAmbiente: %3 \r\nVersão Aplicativo: %4 \r\nStatus Código: %5 \r\n"
             "Status Descrição: %6 \r\nUF: %7 \r\nChave Acesso: %8 \r\nRecebimento: %9 \r\nProtocolo: %10 \r\n"
             "Digest Value: %11 \r\n")
      .arg(versao, chave_, TpAmbToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CUFtoUF(cUF), chave_,
           DataHoraResumo(DhRecbto), Protocolo, protNFe->digVal);
}

// ---- the holder -------------------------------------------------------------------------------------

TWebServices::TWebServices(TKvNFe* owner) : Owner(owner) {
  StatusServico = std::make_unique<TNFeStatusServico>(owner);
  // The services that work on notes keep a pointer to the owner's list and not a copy, so they see
  // the notes loaded at the time of each call, and the owner has to outlive this object.
  Recepcao = std::make_unique<TNFeRecepcao>(owner, &owner->NotasFiscais());
  RetRecepcao = std::make_unique<TNFeRetRecepcao>(owner, &owner->NotasFiscais());
  Recibo = std::make_unique<TNFeRecibo>(owner, &owner->NotasFiscais());
  Consulta = std::make_unique<TNFeConsulta>(owner, &owner->NotasFiscais());
  Inutilizacao = std::make_unique<TNFeInutilizacao>(owner);
  ConsultaCadastro = std::make_unique<TNFeConsultaCadastro>(owner);
  EnvEvento = std::make_unique<TNFeEnvEvento>(owner);
  AdministrarCSCNFCe = std::make_unique<TAdministrarCSCNFCe>(owner);
  DistribuicaoDFe = std::make_unique<TDistribuicaoDFe>(owner);
  EnvioWebService = std::make_unique<TNFeEnvioWebService>(owner);
}

// Releases the services in the order they were created; left to the compiler they would go in the
// reverse order of their declaration.
TWebServices::~TWebServices() {
  StatusServico.reset();
  Recepcao.reset();
  RetRecepcao.reset();
  Recibo.reset();
  Consulta.reset();
  Inutilizacao.reset();
  ConsultaCadastro.reset();
  EnvEvento.reset();
  AdministrarCSCNFCe.reset();
  DistribuicaoDFe.reset();
  EnvioWebService.reset();
}

// Sends the batch and, if needed, waits for its result. Both services are reset first, which also
// removes from the notes the protocols of the last result. A failure of either step is raised
// through LancarErro with the message that step left.
bool TWebServices::Envia(const QString& lote, bool sincrono, bool zipado) {
  Recepcao->Limpar();
  RetRecepcao->Limpar();
  Recepcao->Lote = lote;
  Recepcao->Sincrono = sincrono;
  Recepcao->Zipado = zipado;
  if (!Recepcao->ExecutarChamada()) Recepcao->LancarErro(Recepcao->Mensagem);
  // A synchronous sending ends here when the answer already held the note's result. If the
  // authority answered with 103 and a receipt, it queued the batch instead, and the result is then
  // fetched by the receipt as in an asynchronous sending.
  if (sincrono && (Recepcao->Recibo.trimmed().isEmpty() || Recepcao->cStat != 103)) return true;
  RetRecepcao->Recibo = Recepcao->Recibo;
  if (!RetRecepcao->ExecutarChamada()) RetRecepcao->LancarErro(RetRecepcao->Mensagem);
  return true;
}

// Checks the CNPJ, fills in the request and sends it. The digits-only CNPJ is also what
// TratarResposta compares with the answer. The justification is checked by its setter before
// anything is sent.
bool TWebServices::Inutiliza(const QString& CNPJ, const QString& justificativa, int ano, int modelo, int serie,
                             int numeroInicial, int numeroFinal) {
  const QString d = kvfiscal::SomenteDigitos(CNPJ);
  if (!ValidarCNPJouCPF(d)) throw EKvNFeException(QStringLiteral("CNPJ: ") + d + QStringLiteral(", inválido."));
  Inutilizacao->CNPJ = d;
  Inutilizacao->Modelo = modelo;
  Inutilizacao->Serie = serie;
  Inutilizacao->Ano = ano;
  Inutilizacao->NumeroInicial = numeroInicial;
  Inutilizacao->NumeroFinal = numeroFinal;
  Inutilizacao->SetJustificativa(justificativa);
  if (!Inutilizacao->ExecutarChamada()) Inutilizacao->LancarErro(Inutilizacao->Mensagem);
  return true;
}
