/*
 * Turns SAT commands into lists of named text parameters and sends them through one shared
 * routine, Chamar, which returns the Integrador's answer as it came: nothing here interprets a
 * result. Sale, cancellation and network data are first put into CDATA by KvSATMFeEmbrulhar. The
 * constructor replaces two handlers of the Integrador and the destructor puts the earlier ones
 * back, so between the two the Integrador calls into the owner.
 */
#include "fiscal/sat/KvSATMFe_integrador.h"

#include "fiscal/sat/KvSAT.h"
#include "platform/KvFiscalUtil.h"

// Line breaks are deleted, not turned into blanks, so words parted only by a break are joined. For
// example "<a>", a line break, two blanks and "<b>1</b>" become "<a>  <b>1</b>", then "<a>
// <b>1</b>", then "<a><b>1</b>". A text of nothing but white space skips the deletion and keeps
// its breaks; tabs stay in any text.
QString KvSATMFeEmbrulhar(const QString& texto, const QString& fecho) {
  QString t = texto;
  if (!t.trimmed().isEmpty()) {
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
  }
  while (t.contains(QLatin1String("  "))) t.replace(QLatin1String("  "), QLatin1String(" "));
  // Has to follow the loop above: it matches exactly one blank, so a longer run between two tags
  // would be left in place.
  t.replace(QLatin1String("> <"), QLatin1String("><"));
  // The closing text must bring its own "]]>", as nothing is added after it.
  return QStringLiteral("<![CDATA[") + t + fecho;
}

namespace {
const QString kMensagemSemIntegradorMFe = QStringLiteral("Componente KvIntegrador não atribuido a KvSAT");
}

// Throws before any handler is touched when the owner has no Integrador, so a failed construction
// leaves nothing to restore. Both handlers keep the plain owner pointer, which must stay valid
// until the destructor has run.
TKvSATMFe_integrador_XML::TKvSATMFe_integrador_XML(TKvSAT* dono) : TKvSATClass(dono) {
  nomeModelo_ = QStringLiteral("MFe_Integrador_XML");
  integrador_ = dono->Integrador();
  if (!integrador_) throw EKvSATErro(kMensagemSemIntegradorMFe);
  numeroSessaoAnterior_ = integrador_->OnGetNumeroSessao;
  gravarLogAnterior_ = integrador_->OnGravarLog;
  // Asks the owner at each call, so a session number changed after construction is the one given.
  integrador_->OnGetNumeroSessao = [dono](int& numero) { numero = dono->NumeroSessao(); };
  integrador_->OnGravarLog = [dono](const QString& linha, bool& tratado) {
    dono->RegistrarLog(linha);
    tratado = true;
  };
}

// Puts back the handlers found at construction; with the Integrador already destroyed there is
// nothing to restore. Bindings that share an Integrador have to end in the reverse order of their
// creation, since each restores what it found.
TKvSATMFe_integrador_XML::~TKvSATMFe_integrador_XML() {
  if (!integrador_) return;
  integrador_->OnGetNumeroSessao = numeroSessaoAnterior_;
  integrador_->OnGravarLog = gravarLogAnterior_;
}

TKvIntegrador& TKvSATMFe_integrador_XML::Integrador() {
  if (!integrador_) throw EKvSATErro(kMensagemSemIntegradorMFe);
  return *integrador_;
}

// The parameter list is complete before the Integrador is looked up, and a missing one raises the
// error before anything is set. Because empty values are left out, a command with an empty
// activation code goes without that parameter instead of failing here.
QString TKvSATMFe_integrador_XML::Chamar(const QString& metodo,
                                         const std::vector<std::pair<QString, QString>>& parametros) {
  TKvIntegrador& i = Integrador();
  i.Clear();
  i.NomeComponente = QStringLiteral("MF-e");
  i.NomeMetodo = metodo;
  for (const auto& [nome, valor] : parametros) i.SetParametro(nome, valor);
  return i.Enviar(true);
}

namespace {
using ParametrosMFe = std::vector<std::pair<QString, QString>>;
}

QString TKvSATMFe_integrador_XML::AssociarAssinatura(const QString& cnpjValue, const QString& assinaturaCNPJs) {
  return Chamar(QStringLiteral("AssociarAssinatura"), ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()},
                                                                     {QStringLiteral("cnpjValue"), cnpjValue},
                                                                     {QStringLiteral("assinaturaCNPJs"), assinaturaCNPJs}});
}

QString TKvSATMFe_integrador_XML::AtivarSAT(int subComando, const QString& CNPJ, int cUF) {
  return Chamar(QStringLiteral("AtivarMFe"), ParametrosMFe{{QStringLiteral("subComando"), QString::number(subComando)},
                                                            {QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()},
                                                            {QStringLiteral("CNPJ"), CNPJ},
                                                            {QStringLiteral("cUF"), QString::number(cUF)}});
}

QString TKvSATMFe_integrador_XML::AtualizarSoftwareSAT() {
  return Chamar(QStringLiteral("AtualizarSoftwareMFe"), ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()}});
}

QString TKvSATMFe_integrador_XML::BloquearSAT() {
  return Chamar(QStringLiteral("BloquearMFe"), ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()}});
}

// Only the key is reduced by SomenteDigitos; the cancellation data keeps its content apart from
// the blanks and line breaks that the wrapping takes out.
QString TKvSATMFe_integrador_XML::CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento) {
  return Chamar(QStringLiteral("CancelarUltimaVenda"),
                ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()},
                              {QStringLiteral("chave"), kvfiscal::SomenteDigitos(chave)},
                              {QStringLiteral("dadosCancelamento"), KvSATMFeEmbrulhar(dadosCancelamento)}});
}

// The certificate goes as given, outside CDATA and with its line breaks, unlike the data that
// passes through KvSATMFeEmbrulhar.
QString TKvSATMFe_integrador_XML::ComunicarCertificadoICPBRASIL(const QString& certificado) {
  return Chamar(QStringLiteral("ComunicarCertificadoICPBRASIL"),
                ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()},
                              {QStringLiteral("certificado"), certificado}});
}

// The three bars belong to the data and so stand inside the section: "<config/>" is sent as
// "<![CDATA[<config/>|||]]>".
QString TKvSATMFe_integrador_XML::ConfigurarInterfaceDeRede(const QString& dadosConfiguracao) {
  return Chamar(QStringLiteral("ConfigurarInterfaceDeRedeMFE"),
                ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()},
                              {QStringLiteral("dadosConfiguracao"),
                               KvSATMFeEmbrulhar(dadosConfiguracao, QStringLiteral("|||]]>"))}});
}

// The number sent is that of the session being asked about, not the current one, which the
// Integrador gets through its handler.
QString TKvSATMFe_integrador_XML::ConsultarNumeroSessao(int cNumeroDeSessao) {
  return Chamar(QStringLiteral("ConsultarNumeroSessao"),
                ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()},
                              {QStringLiteral("cNumeroDeSessao"), QString::number(cNumeroDeSessao)}});
}

// The one command without parameters, not even the activation code.
QString TKvSATMFe_integrador_XML::ConsultarSAT() { return Chamar(QStringLiteral("ConsultarMFe"), {}); }

// This method name and the network one end in "MFE", the others with that suffix in "MFe"; the
// names are sent exactly as written.
QString TKvSATMFe_integrador_XML::ConsultarStatusOperacional() {
  return Chamar(QStringLiteral("ConsultarStatusOperacionalMFE"),
                ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()}});
}

QString TKvSATMFe_integrador_XML::DesbloquearSAT() {
  return Chamar(QStringLiteral("DesbloquearMFe"), ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()}});
}

// nrDocumento carries the current session number, not the number of the sale.
QString TKvSATMFe_integrador_XML::EnviarDadosVenda(const QString& dadosVenda) {
  return Chamar(QStringLiteral("EnviarDadosVenda"),
                ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()},
                              {QStringLiteral("dadosVenda"), KvSATMFeEmbrulhar(dadosVenda)},
                              {QStringLiteral("nrDocumento"), QString::number(NumeroSessao())}});
}

QString TKvSATMFe_integrador_XML::ExtrairLogs() {
  return Chamar(QStringLiteral("ExtrairLogs"), ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()}});
}

QString TKvSATMFe_integrador_XML::TesteFimAFim(const QString& dadosVenda) {
  return Chamar(QStringLiteral("TesteFimAFim"), ParametrosMFe{{QStringLiteral("codigoDeAtivacao"), CodigoDeAtivacao()},
                                                               {QStringLiteral("dadosVenda"), KvSATMFeEmbrulhar(dadosVenda)}});
}

// An empty current code falls back to the configured one. The new code also fills its own
// confirmation, so two entries typed by a user have to be compared before this call.
QString TKvSATMFe_integrador_XML::TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao,
                                                         const QString& novoCodigo) {
  return Chamar(QStringLiteral("TrocarCodigoDeAtivacao"),
                ParametrosMFe{{QStringLiteral("codigoDeAtivacao"),
                               codigoDeAtivacao.isEmpty() ? CodigoDeAtivacao() : codigoDeAtivacao},
                              {QStringLiteral("opcao"), QString::number(opcao)},
                              {QStringLiteral("novoCodigo"), novoCodigo},
                              {QStringLiteral("confNovoCodigo"), novoCodigo}});
}
