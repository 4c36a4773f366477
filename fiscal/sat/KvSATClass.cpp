#include "fiscal/sat/KvSATClass.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringDecoder>

#include "fiscal/sat/KvSAT.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"

namespace {

const char* const kMensagemDonoConfigSAT = "Dono de TKvSATConfig deve ser TKvSAT";

// The folder of the running program, ending in a separator.
QString pastaDoProgramaSAT() {
  QString pasta = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  if (pasta.isEmpty()) pasta = QStringLiteral(".");
  return pasta + QLatin1Char('/');
}

bool terminaEmSeparadorSAT(const QString& s) { return s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\')); }

QString pastaSemSeparadorSAT(const QString& pasta) {
  QString p = pasta.trimmed();
  while (terminaEmSeparadorSAT(p)) p.chop(1);
  return p;
}

void acrescentarPastaSAT(QString& pasta, const QString& parte) {
  if (!terminaEmSeparadorSAT(pasta)) pasta += QLatin1Char('/');
  pasta += parte;
}

int inteiroDoCampoSAT(const QString& texto) { return StrToIntDef(texto.trimmed(), 0); }

const QString& campoStatusSAT(const QStringList& campos, int n) {
  if (n > campos.size())
    throw EKvSATErro(QStringLiteral("Resposta do status do SAT sem o campo %1 (tem %2 campos)").arg(n).arg(campos.size()));
  return campos.at(n - 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Configuration
// ---------------------------------------------------------------------------

TKvSATConfig::TKvSATConfig(TKvSAT* dono) {
  if (!dono) throw EKvSATErro(QString::fromUtf8(kMensagemDonoConfigSAT));
}

void TKvSATConfig::SetEhUTF8(bool utf8) {
  if (utf8)
    PaginaDeCodigo = 65001;
  else if (PaginaDeCodigo == 65001)
    PaginaDeCodigo = 0;
}

TKvSATConfigArquivos::TKvSATConfigArquivos(TKvSAT* dono) : dono_(dono) {
  if (!dono) throw EKvSATErro(QString::fromUtf8(kMensagemDonoConfigSAT));
}

void TKvSATConfigArquivos::SetSepararPorMes(bool v) {
  separarPorMes_ = v;
  if (!v) separarPorDia_ = false;
}

void TKvSATConfigArquivos::SetSepararPorDia(bool v) {
  separarPorDia_ = v;
  if (v) separarPorMes_ = true;
}

QString TKvSATConfigArquivos::PastaCFeVenda() {
  if (pastaCFeVenda_.isEmpty()) pastaCFeVenda_ = pastaDoProgramaSAT() + QStringLiteral("Vendas");
  return pastaCFeVenda_;
}
void TKvSATConfigArquivos::SetPastaCFeVenda(const QString& pasta) { pastaCFeVenda_ = pastaSemSeparadorSAT(pasta); }

QString TKvSATConfigArquivos::PastaCFeCancelamento() {
  if (pastaCFeCancelamento_.isEmpty()) pastaCFeCancelamento_ = pastaDoProgramaSAT() + QStringLiteral("Cancelamentos");
  return pastaCFeCancelamento_;
}
void TKvSATConfigArquivos::SetPastaCFeCancelamento(const QString& pasta) {
  pastaCFeCancelamento_ = pastaSemSeparadorSAT(pasta);
}

QString TKvSATConfigArquivos::PastaEnvio() {
  if (pastaEnvio_.isEmpty()) pastaEnvio_ = pastaDoProgramaSAT() + QStringLiteral("Enviado");
  return pastaEnvio_;
}
void TKvSATConfigArquivos::SetPastaEnvio(const QString& pasta) { pastaEnvio_ = pastaSemSeparadorSAT(pasta); }

QString TKvSATConfigArquivos::CalcPath(const QString& APath, const QString& CNPJ, TDateTime Data) {
  QString pasta = APath.isEmpty() ? PastaCFeVenda() : APath;
  QString cnpj = CNPJ;
  if (SepararPorCNPJ) {
    cnpj = kvfiscal::SomenteDigitos(CNPJ);
    if (cnpj.isEmpty()) cnpj = kvfiscal::SomenteDigitos(dono_->Config.emit_CNPJ);
    if (!cnpj.isEmpty()) acrescentarPastaSAT(pasta, cnpj);
  }
  if (SepararPorModelo) acrescentarPastaSAT(pasta, dono_->SiglaModelo());
  QString ano, mes, dia;
  if (SepararPorAno || separarPorMes_ || separarPorDia_) {
    if (Data == 0) Data = Now();
    const kvfiscal::PartesDataHora p = kvfiscal::DecodificarDataHora(Data);
    ano = QStringLiteral("%1").arg(p.ano, 4, 10, QLatin1Char('0'));
    mes = QStringLiteral("%1").arg(p.mes, 2, 10, QLatin1Char('0'));
    dia = QStringLiteral("%1").arg(p.dia, 2, 10, QLatin1Char('0'));
  }
  if (SepararPorAno) acrescentarPastaSAT(pasta, ano);
  if (separarPorMes_) {
    acrescentarPastaSAT(pasta, SepararPorAno ? mes : ano + mes);
    if (separarPorDia_) acrescentarPastaSAT(pasta, dia);
  }
  if (dono_->OnCalcPath) dono_->OnCalcPath(pasta, cnpj, Data);
  pasta = pasta.trimmed();
  if (!terminaEmSeparadorSAT(pasta)) pasta += QLatin1Char('/');
  return pasta;
}

// ---------------------------------------------------------------------------
// Answer
// ---------------------------------------------------------------------------

void TKvSATResposta::Clear() { *this = TKvSATResposta(); }

void TKvSATResposta::Processar(const QString& Retorno) {
  Clear();
  Texto = Retorno;
  if (!Texto.isEmpty()) {
    Campos = Texto.split(QLatin1Char('|'));
    if (Texto.endsWith(QLatin1Char('|'))) Campos.removeLast();
  }
  if (Campos.size() > 1) {
    numeroSessao = inteiroDoCampoSAT(Campos.at(0));
    codigoDeRetorno = inteiroDoCampoSAT(Campos.at(1));
  }
  int p = 3;
  if (Campos.size() >= 3) {
    const QString terceiro = Campos.at(2).trimmed();
    if (terceiro.size() == 4 && kvfiscal::SoDigitos(terceiro)) {
      codigoDeErro = terceiro.toInt();
      p = 4;
    }
  }
  if (Campos.size() >= p + 2) {
    mensagemRetorno = Campos.at(p - 1).trimmed();
    codigoSEFAZ = inteiroDoCampoSAT(Campos.at(p));
    mensagemSEFAZ = Campos.at(p + 1).trimmed();
  } else {
    mensagemRetorno = Texto;
  }
}

// ---------------------------------------------------------------------------
// Status
// ---------------------------------------------------------------------------

namespace {
const QStringList& textosStatusLanSAT() {
  static const QStringList t{QStringLiteral("CONECTADO"), QStringLiteral("NAO_CONECTADO")};
  return t;
}
const QStringList& textosNivelBateriaSAT() {
  static const QStringList t{QStringLiteral("ALTO"), QStringLiteral("MEDIO"), QStringLiteral("BAIXO")};
  return t;
}
const QStringList& textosEstadoOperacaoSAT() {
  static const QStringList t{QStringLiteral("DESBLOQUEADO"), QStringLiteral("BLOQUEIO_SEFAZ"),
                             QStringLiteral("BLOQUEIO_CONTRIBUINTE"), QStringLiteral("BLOQUEIO_AUTONOMO"),
                             QStringLiteral("BLOQUEIO_DESATIVACAO")};
  return t;
}
QString textoDaListaSAT(const QStringList& lista, int v) { return v >= 0 && v < lista.size() ? lista.at(v) : QString(); }
int valorDaListaSAT(const QStringList& lista, const QString& texto) {
  for (int i = 0; i < lista.size(); ++i)
    if (lista.at(i).compare(texto, Qt::CaseInsensitive) == 0) return i;
  return 0;
}
}  // namespace

QString TextoStatusLan(TSATStatusLan v) { return textoDaListaSAT(textosStatusLanSAT(), v); }
QString TextoNivelBateria(TSATNivelBateria v) { return textoDaListaSAT(textosNivelBateriaSAT(), v); }
QString TextoEstadoOperacao(TSATEstadoOperacao v) { return textoDaListaSAT(textosEstadoOperacaoSAT(), v); }
TSATStatusLan LerStatusLan(const QString& texto) {
  return texto.toUpper() == QLatin1String("CONECTADO") ? slConectado : slNaoConectado;
}
TSATNivelBateria LerNivelBateria(const QString& texto) {
  return static_cast<TSATNivelBateria>(valorDaListaSAT(textosNivelBateriaSAT(), texto));
}
TSATEstadoOperacao LerEstadoOperacao(const QString& texto) {
  return static_cast<TSATEstadoOperacao>(valorDaListaSAT(textosEstadoOperacaoSAT(), texto));
}

TDateTime KvSATLerDataHora(const QString& texto) {
  auto parte = [&texto](int de, int tamanho) { return StrToIntDef(texto.mid(de, tamanho), 0); };
  TDateTime data = 0, hora = 0;
  if (!TryEncodeDate(parte(0, 4), parte(4, 2), parte(6, 2), data)) return 0;
  if (!TryEncodeTime(parte(8, 2), parte(10, 2), parte(12, 2), 0, hora)) return 0;
  return data + hora;
}

void KvSATLerStatusOperacional(const QStringList& campos, TKvSATStatus& status, TRede& rede) {
  bool ok = false;
  rede.tipoLan = StrToTipoLan(ok, campoStatusSAT(campos, 7));
  rede.lanIP = campoStatusSAT(campos, 8);
  rede.lanMask = campoStatusSAT(campos, 10);
  rede.lanGW = campoStatusSAT(campos, 11);
  rede.lanDNS1 = campoStatusSAT(campos, 12);
  rede.lanDNS2 = campoStatusSAT(campos, 13);

  status.LimparStatus();
  status.NSERIE = campoStatusSAT(campos, 6);
  status.LAN_MAC = campoStatusSAT(campos, 9);
  status.STATUS_LAN = LerStatusLan(campoStatusSAT(campos, 14));
  status.NIVEL_BATERIA = LerNivelBateria(campoStatusSAT(campos, 15));
  status.MT_TOTAL = campoStatusSAT(campos, 16);
  status.MT_USADA = campoStatusSAT(campos, 17);
  status.DH_ATUAL = KvSATLerDataHora(campoStatusSAT(campos, 18));
  status.VER_SB = campoStatusSAT(campos, 19);
  status.VER_LAYOUT = campoStatusSAT(campos, 20);
  status.ULTIMO_CFe = campoStatusSAT(campos, 21);
  status.LISTA_INICIAL = campoStatusSAT(campos, 22);
  int k = 23;
  if (campos.size() >= 28) {
    status.LISTA_FINAL = campoStatusSAT(campos, 23);
    k = 24;
  }
  status.DH_CFe = KvSATLerDataHora(campoStatusSAT(campos, k));
  status.DH_ULTIMA = KvSATLerDataHora(campoStatusSAT(campos, k + 1));
  status.CERT_EMISSAO = KvSATLerDataHora(campoStatusSAT(campos, k + 2));
  status.CERT_VENCIMENTO = KvSATLerDataHora(campoStatusSAT(campos, k + 3));
  const QString estado = campoStatusSAT(campos, k + 4);
  if (!estado.isEmpty() && kvfiscal::SoDigitos(estado))
    status.ESTADO_OPERACAO = static_cast<TSATEstadoOperacao>(estado.toInt());
  else
    status.ESTADO_OPERACAO = LerEstadoOperacao(estado);
}

QString KvSATDecodificar(const QByteArray& bytes, int paginaDeCodigo) {
  if (paginaDeCodigo == 0 || paginaDeCodigo == 65001) return QString::fromUtf8(bytes);
  if (paginaDeCodigo == 28591) return QString::fromLatin1(bytes);
  const QByteArray nome = QByteArray("windows-") + QByteArray::number(paginaDeCodigo);
  QStringDecoder decodificador(nome.constData());
  if (!decodificador.isValid()) decodificador = QStringDecoder(QByteArray("cp" + QByteArray::number(paginaDeCodigo)).constData());
  if (!decodificador.isValid()) return QString::fromLatin1(bytes);
  return decodificador.decode(bytes);
}

// ---------------------------------------------------------------------------
// Base binding
// ---------------------------------------------------------------------------

TKvSATClass::TKvSATClass(TKvSAT* dono) : Dono(dono) {
  if (!dono) throw EKvSATErro(QStringLiteral("Essa Classe deve ser instanciada por TKvSAT"));
}

TKvSATClass::~TKvSATClass() = default;

void TKvSATClass::NaoImplementado(const QString& operacao) const {
  throw EKvSATErro(QStringLiteral("Procedure: %1 \r\n não implementada para o SAT: %2\r\n\r\n"
                                  "Escolha na configuração do SAT o modelo que atende o seu aparelho.")
                       .arg(operacao, NomeModelo()));
}

QString TKvSATClass::NomeDLL() const { return Dono->NomeDLL(); }
QString TKvSATClass::CodigoDeAtivacao() const { return Dono->CodigoDeAtivacao(); }
int TKvSATClass::NumeroSessao() const { return Dono->NumeroSessao(); }
QString TKvSATClass::Decodificar(const QByteArray& resposta) const {
  return KvSATDecodificar(resposta, Dono->Config.PaginaDeCodigo);
}

void TKvSATClass::LoadDLLFunctions() { NaoImplementado(QStringLiteral("LoadDLLFunctions")); }
QString TKvSATClass::AssociarAssinatura(const QString&, const QString&) {
  NaoImplementado(QStringLiteral("AssociarAssinatura"));
}
QString TKvSATClass::AtivarSAT(int, const QString&, int) { NaoImplementado(QStringLiteral("AtivarSAT")); }
QString TKvSATClass::AtualizarSoftwareSAT() { NaoImplementado(QStringLiteral("AtualizarSoftwareSAT")); }
QString TKvSATClass::BloquearSAT() { NaoImplementado(QStringLiteral("BloquearSAT")); }
QString TKvSATClass::CancelarUltimaVenda(const QString&, const QString&) {
  NaoImplementado(QStringLiteral("CancelarUltimaVenda"));
}
QString TKvSATClass::ComunicarCertificadoICPBRASIL(const QString&) {
  NaoImplementado(QStringLiteral("ComunicarCertificadoICPBRASIL"));
}
QString TKvSATClass::ConfigurarInterfaceDeRede(const QString&) {
  NaoImplementado(QStringLiteral("ConfigurarInterfaceDeRede"));
}
QString TKvSATClass::ConsultarNumeroSessao(int) { NaoImplementado(QStringLiteral("ConsultarNumeroSessao")); }
QString TKvSATClass::ConsultarSAT() { NaoImplementado(QStringLiteral("ConsultarSAT")); }
QString TKvSATClass::ConsultarStatusOperacional() { NaoImplementado(QStringLiteral("ConsultarStatusOperacional")); }
QString TKvSATClass::DesbloquearSAT() { NaoImplementado(QStringLiteral("DesbloquearSAT")); }
QString TKvSATClass::EnviarDadosVenda(const QString&) { NaoImplementado(QStringLiteral("EnviarDadosVenda")); }
QString TKvSATClass::ExtrairLogs() { NaoImplementado(QStringLiteral("ExtrairLogs")); }
QString TKvSATClass::TesteFimAFim(const QString&) { NaoImplementado(QStringLiteral("TesteFimAFim")); }
QString TKvSATClass::TrocarCodigoDeAtivacao(const QString&, int, const QString&) {
  NaoImplementado(QStringLiteral("TrocarCodigoDeAtivacao"));
}
QString TKvSATClass::ConsultarUltimaSessaoFiscal() { NaoImplementado(QStringLiteral("ConsultarUltimaSessaoFiscal")); }
