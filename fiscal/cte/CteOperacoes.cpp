#include "fiscal/cte/CteOperacoes.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/cte/CteMontagem.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "fiscal/mdfe/MdfeMontagem.h"
#include "fiscal/mdfe/MdfeOperacoes.h"
#include "platform/KvDialogo.h"
#include "platform/KvFiscalUtil.h"

namespace ctetela {

using mdfetela::LinhasMDFe;

namespace {

const QString kAutorizadoCTe = QStringLiteral("Autorizado");

// An event's moment from the server's clock in the issuer's state, as the
// MDF-e's: a workstation whose clock is off (a day behind, another zone) would
// date the cancellation or the EPEC at a moment that is not the event's.
QDateTime momentoEventoCTe(const SessaoCTe& S) {
  return InstanteServidor(S.Rede).toTimeZone(kvfiscal::FusoDoEstado(S.Componente.Config.UF));
}
const QString kCanceladoCTe = QStringLiteral("Cancelado");
const QString kPendenteCTe = QStringLiteral("Pendente");
const QString kEncerramentoCTe = QStringLiteral("Encerramento");
// A bill issued in contingency, waiting for its transmission (the register
// draws the contingency picture for "DPEC" and "FSDA").
const QString kContingenciaEpecCTe = QStringLiteral("Contingência DPEC");
const QString kContingenciaFsdaCTe = QStringLiteral("Contingência FSDA");
bool emContingenciaCTe(const QString& status) { return status == kContingenciaEpecCTe || status == kContingenciaFsdaCTe; }

void avisoCTe(const SessaoCTe& S, const QString& texto, TColor cor, int tempo = 0,
              const QString& titulo = QStringLiteral("Atenção")) {
  MostraMensagem(S.Apelido + texto, titulo, QStringLiteral("OK"), 0, cor, tempo, 0);
}

void listaCTe(const QStringList& linhas, TColor cor, const QString& titulo = QStringLiteral("Atenção"), int tempo = 0) {
  MostraMensagem(linhas.join(u'\n'), titulo, QStringLiteral("OK"), 0, cor, tempo, 0);
}

// The authority's refusal: what was refused, its status and reason.
void recusaCTe(const cte::RespostaCTe& r, const QString& titulo) {
  listaCTe({titulo, QStringLiteral("Status Código: ") + QString::number(r.cStat), QStringLiteral("Motivo: ") + r.xMotivo},
           clYellow);
}

QVariantMap linhaCTe(const SessaoCTe& S, int recno) {
  const QList<QVariantMap> l =
      LinhasMDFe(S.Rede,
                 QStringLiteral("select recno,id_cte,empresa,nf,emissao,autorizacao,chv_cte,xml,xmlautorizado,"
                                "xmlcancelado from danfecte where recno=:r"),
                 {{QStringLiteral("r"), recno}});
  return l.isEmpty() ? QVariantMap() : l.first();
}

QString textoCTe(const QVariantMap& l, const char* c) { return l.value(QLatin1String(c)).toString().trimmed(); }
QString blobCTe(const QVariantMap& l, const char* c) {
  return QString::fromUtf8(l.value(QLatin1String(c)).toByteArray()).trimmed();
}

void gravaCTe(const SessaoCTe& S, int recno, const QVariantMap& colunas) {
  mdfetela::GravaColunasLinha(S.Rede, QStringLiteral("danfecte"), recno, colunas);
}

const QString kTabelaCTe = QStringLiteral("danfecte");

// The bill's transmission held here (its send, its EPEC, its cancellation):
// false, the user told, while another workstation holds it.
bool tomaTransmissaoCTe(const SessaoCTe& S, TTravaRede& Trava, int recno) {
  const QString recusa = mdfetela::TomaTransmissao(Trava, S.Rede, kTabelaCTe, recno, QStringLiteral("o CT-e"));
  if (recusa.isEmpty()) return true;
  avisoCTe(S, recusa, clYellow);
  return false;
}

// The bill claimed before it goes to the authority (its row "Pendente" when it
// had no state, so that a send stopped midway is asked of the authority first);
// Lida then holds that state. False, the user told, when another workstation
// gave the row a state since it was read.
bool reservaEnvioCTe(const SessaoCTe& S, int recno, QVariantMap& Lida) {
  const QString agora = mdfetela::ReservaEnvioTransporte(S.Rede, kTabelaCTe, recno, textoCTe(Lida, "autorizacao"));
  if (!agora.isEmpty()) {
    avisoCTe(S, mdfetela::RecusaSituacaoAntesDoEnvio(QStringLiteral("o CT-e"), textoCTe(Lida, "nf"), agora), clYellow);
    return false;
  }
  if (textoCTe(Lida, "autorizacao").isEmpty()) Lida.insert(QStringLiteral("autorizacao"), kPendenteCTe);
  return true;
}

void respostaCTe(SessaoCTe& S, bool completo) {
  S.Resposta = S.Componente.Resposta.Xml;
  S.RetornoCompleto = completo ? S.Componente.Resposta.XmlCompleto : S.Componente.Resposta.Xml;
}

QString dataHoraCTeTexto(const QDateTime& d) {
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString ambienteCTe(int tpAmb) { return cte::TKvCTe::TextoAmbiente(tpAmb); }

bool carregaAutorizadoCTe(SessaoCTe& S, const QVariantMap& linha) {
  S.Componente.Conhecimentos.clear();
  const QString xml = blobCTe(linha, "xmlautorizado");
  cte::Conhecimento c;
  if (xml.isEmpty() || !cte::LerXmlCTe(xml, c)) return false;
  S.Componente.Conhecimentos.push_back(c);
  return true;
}

DadosMontagemCTe dadosMontagemCTe(const SessaoCTe& S) {
  return {S.Emitente.Emitente, S.Emitente.Emitente.UF, S.VersaoPrograma, S.Apelido, S.Config};
}

QString arquivoCTe(const SessaoCTe& S, const cte::Conhecimento& c, const char* Sufixo) {
  return QDir(S.PastaPrograma).filePath(QStringLiteral("cte/") + c.chave + QLatin1String(Sufixo));
}

// The copy of the bill (or of one of its events) in the program's "cte" folder;
// empty when written, else why not.
QString salvaCopiaCTe(const SessaoCTe& S, const cte::Conhecimento& c, const char* Sufixo, const QString& Xml) {
  QDir().mkpath(QDir(S.PastaPrograma).filePath(QStringLiteral("cte")));
  return FalhaAoGravarArquivo(arquivoCTe(S, c, Sufixo), Xml.toUtf8());
}

void salvaXmlCTe(const SessaoCTe& S, const cte::Conhecimento& c) {
  mdfetela::AvisaCopiaNaoGravada(S.Apelido, QStringLiteral("o CT-e"),
                                 salvaCopiaCTe(S, c, "-cte.xml", c.XmlParaGuardar()));
}

// A CT-e issued in EPEC (its event registered at the contingency authoriser)
// or in FS-DA (printed on the security form) is valid for the transport and
// waits, "Contingência DPEC" or "Contingência FSDA", for its transmission
// when the authoriser is back.
//
// Its state is stored, as an authorisation is, only over the state the row
// Lida had when the bill was built: one another workstation sent and had
// authorised (or cancelled) meanwhile keeps that state, and the user is told.
bool emiteEmContingenciaCTe(SessaoCTe& S, int recno, QVariantMap Lida) {
  cte::Conhecimento& c = S.Componente.Conhecimentos.front();
  const QString ambiente = ambienteCTe(S.Componente.Config.Ambiente);
  const auto grava = [&](const QString& Estado) {
    const QString agora = mdfetela::GravaColunasNaSituacao(
        S.Rede, QStringLiteral("danfecte"), recno, textoCTe(Lida, "autorizacao"),
        {{QStringLiteral("autorizacao"), Estado}, {QStringLiteral("ambiente"), ambiente}});
    if (agora.isEmpty() || agora == Estado) return true;
    avisoCTe(S, mdfetela::RecusaSituacaoDoEnvio(QStringLiteral("o CT-e"), textoCTe(Lida, "nf"), agora),
             clYellow);
    return false;
  };
  if (c.tpEmis == 5) {
    if (!grava(kContingenciaFsdaCTe)) return false;
    salvaXmlCTe(S, c);
    avisoCTe(S,
             QStringLiteral(", CT-e emitido em contingência FS-DA: imprima o DACTE no formulário de segurança e "
                            "envie o CT-e outra vez quando o autorizador voltar."),
             clYellow);
    S.Dacte.ImprimirDACTE(c);
    return true;
  }
  const auto pendente = [&] { mdfetela::MarcaSemSituacao(S.Rede, QStringLiteral("danfecte"), recno, kPendenteCTe); };
  if (!reservaEnvioCTe(S, recno, Lida)) return false;
  bool registrado = false;
  try {
    if (S.Estado) S.Estado(QStringLiteral("Enviando EPEC..."));
    registrado = S.Componente.EnviarEPEC(momentoEventoCTe(S));
    respostaCTe(S, true);
  } catch (const std::exception& e) {
    pendente();
    MostraMensagem(QString::fromUtf8(e.what()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
    return false;
  }
  const cte::RespostaCTe& r = S.Componente.Resposta;
  if (!registrado) {
    pendente();
    recusaCTe(r, QStringLiteral("EPEC não registrado"));
    return false;
  }
  const cte::EventoCTe& ev = S.Componente.Eventos.front();
  if (!grava(kContingenciaEpecCTe)) return false;
  salvaXmlCTe(S, c);
  // The event's copy is where a later print finds the EPEC protocol.
  if (const QString falha = salvaCopiaCTe(S, c, "-epec.xml", ev.xmlProcessado); !falha.isEmpty())
    avisoCTe(S,
             QStringLiteral(", o EPEC foi registrado (protocolo ") + ev.nProtEvento + QStringLiteral("), mas ") +
                 falha + QStringLiteral("; anote o protocolo, uma nova impressão do DACTE não o trará!"),
             clYellow);
  listaCTe({QStringLiteral("EPEC registrado"), QStringLiteral("Protocolo: ") + ev.nProtEvento,
            QStringLiteral("Envie o CT-e outra vez quando o autorizador voltar.")},
           clGreen, QStringLiteral("Sucesso"));
  S.Dacte.Opcoes.ProtocoloEPEC = ev.nProtEvento;
  S.Dacte.ImprimirDACTE(c);
  S.Dacte.Opcoes.ProtocoloEPEC.clear();
  return true;
}

}  // namespace

QString TextoEstadoCTe(cte::EstadoCTe e) {
  switch (e) {
    case cte::EstadoCTe::StatusServico:
      return QStringLiteral("Verificando Status do serviço aguarde...");
    case cte::EstadoCTe::Enviando:
      return QStringLiteral("Enviando dados do CTe...");
    case cte::EstadoCTe::Consultando:
      return QStringLiteral("Consultando CTe...");
    case cte::EstadoCTe::Evento:
      return QStringLiteral("Evento CTe...");
    case cte::EstadoCTe::Ocioso:
      break;
  }
  return {};
}

void DefinirEmpresaCTe(SessaoCTe& S, const QString& Empresa) {
  if (!S.EmpresaAtual.isEmpty() && MaiusculoSemAspas(S.EmpresaAtual) == MaiusculoSemAspas(Empresa)) return;
  SelecionaEmpresaCTe(S, Empresa);
}

void SelecionaEmpresaCTe(SessaoCTe& S, const QString& Empresa) {
  S.EmpresaAtual = Empresa;
  QDir().mkpath(QDir(S.PastaPrograma).filePath(QStringLiteral("cte")));
  const EmitenteEmpresaCTe e = LeEmitenteCTe(S.Rede, Empresa);
  if (e.Achou) S.Emitente = e;
  S.Config = LeConfiguracaoCTe(S.PastaPrograma, Empresa);
  S.Componente.OnStatusChange = [&S](cte::EstadoCTe x) {
    if (S.Estado) S.Estado(TextoEstadoCTe(x));
  };
  S.Componente.OnVisualizar = [](const QStringList& linhas) { listaCTe(linhas, clYellow, QStringLiteral("Resposta")); };
  S.ValidadeCertificado = ConfiguraComponenteCTe(S.Componente, S.Config, S.Emitente.Emitente.UF, S.PastaPrograma,
                                                 S.PastaSchemas, S.Rede, Empresa);
  S.Dacte.Opcoes.Paisagem = S.Config.DACTE == 1;
  S.Dacte.Opcoes.Logo = S.Config.LogoMarca;
  S.Dacte.MostraPreview = true;
  // The DACTE's PDF folder is the component's working folder.
  S.Dacte.PastaPdf = S.Componente.Config.PastaSalvar;
  if (!S.ValidadeCertificado.isValid()) {
    avisoCTe(S, QStringLiteral(", nenhum certificado foi informado, vá em configuração em seguida na aba de certificado!"),
             clRed);
    return;
  }
  const QString aviso = AvisoVencimentoCTe(S.ValidadeCertificado, QDate::currentDate());
  if (!aviso.isEmpty()) avisoCTe(S, aviso, clRed);
}

namespace {

// The authority's record of the bill, stored: its status and environment, and,
// for a bill authorised whose answer never came (no authorised XML kept), the
// signed CT-e with the protocol the consult returns, so that it prints, cancels
// and exports as one authorised here. The status of the answer, empty for one
// that settles nothing. It is stored only over the state the row had when
// read: a bill another workstation cancelled meanwhile keeps that state, which
// goes in *Agora, and the user is told.
QString consultaGravaCTe(SessaoCTe& S, int Recno, const QVariantMap& l, QString* Agora = nullptr) {
  const QString chave = textoCTe(l, "chv_cte");
  S.Componente.Conhecimentos.clear();
  cte::Conhecimento assinado;
  const bool semAutorizado = blobCTe(l, "xmlautorizado").trimmed().isEmpty();
  if (semAutorizado && cte::LerXmlCTe(blobCTe(l, "xml"), assinado) && assinado.chave == chave)
    S.Componente.Conhecimentos = {assinado};
  S.Componente.Consultar(chave);
  const cte::RespostaCTe& r = S.Componente.Resposta;
  const QString status = r.cStat == 100                       ? kAutorizadoCTe
                         : (r.cStat == 101 || r.cStat == 135) ? kCanceladoCTe
                         : r.cStat == 132                     ? kEncerramentoCTe
                                                              : QString();
  if (status.isEmpty()) return status;
  QVariantMap col{{QStringLiteral("autorizacao"), status}, {QStringLiteral("ambiente"), ambienteCTe(r.tpAmb)}};
  if (semAutorizado && !S.Componente.Conhecimentos.empty() &&
      !S.Componente.Conhecimentos.front().xmlProcessado.isEmpty())
    col.insert(QStringLiteral("xmlautorizado"), S.Componente.Conhecimentos.front().xmlProcessado.toUtf8());
  const QString agora =
      mdfetela::GravaColunasNaSituacao(S.Rede, QStringLiteral("danfecte"), Recno, textoCTe(l, "autorizacao"), col);
  if (!agora.isEmpty() && agora != status) {
    avisoCTe(S, mdfetela::RecusaSituacaoDaConsulta(QStringLiteral("o CT-e"), textoCTe(l, "nf"), agora, status),
             clYellow);
    if (Agora) *Agora = agora;
  }
  return status;
}

}  // namespace

bool EnviaConhecimentoCTe(SessaoCTe& S, int Recno) {
  // One workstation at a time sends the bill: its row is read once the send is
  // held here, so a bill another workstation sent meanwhile is seen as it is now.
  TTravaRede trava(mdfetela::NomeTravaTransmissao(kTabelaCTe, Recno));
  if (!tomaTransmissaoCTe(S, trava, Recno)) return false;
  QVariantMap l = linhaCTe(S, Recno);
  if (l.isEmpty()) return false;
  const QString status = textoCTe(l, "autorizacao");
  // A bill the authority holds (authorised, cancelled, or closed as its consult
  // answered) would only be refused there as a duplicate.
  if (status == kAutorizadoCTe || status == kCanceladoCTe || status == kEncerramentoCTe) {
    avisoCTe(S,
             QStringLiteral(", este CT-e já foi enviado e está ") +
                 (status == kEncerramentoCTe ? QStringLiteral("encerrado") : status.toLower()) +
                 QStringLiteral(", não será enviado novamente!"),
             clYellow);
    return false;
  }
  // The build takes the company's settings as saved last (the form of
  // emission chosen on the panel among them).
  SelecionaEmpresaCTe(S, textoCTe(l, "empresa"));
  S.Dacte.Opcoes.Cancelado = false;
  if ((status == kPendenteCTe || emContingenciaCTe(status)) && textoCTe(l, "chv_cte").size() == 44) {
    // A send that had no final answer: the authority's record settles it first,
    // where a new send of the same number would only be refused as a duplicate.
    // A bill issued in contingency keeps its state while its signed CT-e is
    // transmitted, so a transmission stopped midway looks like none: it is asked
    // too before that same CT-e goes again.
    QString outra;
    const QString achado = consultaGravaCTe(S, Recno, l, &outra);
    respostaCTe(S, true);
    if (!outra.isEmpty()) return false;
    if (!achado.isEmpty()) {
      avisoCTe(S, QStringLiteral(", o CT-e já consta na SEFAZ: ") + S.Componente.Resposta.xMotivo + u'!', clYellow);
      return achado == kAutorizadoCTe;
    }
  }
  if (emContingenciaCTe(status)) {
    // Issued in EPEC or FS-DA: the same signed CT-e goes to the authoriser.
    cte::Conhecimento c;
    if (!cte::LerXmlCTe(blobCTe(l, "xml"), c)) {
      avisoCTe(S, QStringLiteral(", o XML do CT-e emitido em contingência não foi encontrado!"), clYellow);
      return false;
    }
    S.Componente.Conhecimentos = {c};
  } else {
    if (textoCTe(l, "nf").isEmpty()) {
      QString outro, erro;
      if (mdfetela::NumeraLinhaFiscal(SorteioNumero{S.Rede, S.NumeracaoMultiEmpresa, S.Maquina, S.Apelido},
                                      textoCTe(l, "empresa"), QStringLiteral("CTE"), QStringLiteral("danfecte"), Recno,
                                      &outro, &erro)
              .isEmpty()) {
        avisoCTe(S, mdfetela::RecusaNumeracaoFiscal(QStringLiteral("o CT-e"), QStringLiteral("CTE"), outro, erro),
                 clRed);
        return false;
      }
    }
    // Stamped only while still empty: another workstation sending the same bill
    // may have stamped it since the row was read, and its date stays the bill's.
    if (!l.value(QStringLiteral("emissao")).toDateTime().isValid())
      ExecutaSqlLancamento(QStringLiteral("update danfecte set emissao=now() where recno=:r and "
                                          "coalesce(year(emissao),0)=0"),
                           {{QStringLiteral("r"), Recno}}, S.Rede);
    l = linhaCTe(S, Recno);
    if (!GerarCTe(S.Rede, S.Componente, dadosMontagemCTe(S), l.value(QStringLiteral("id_cte")).toInt()))
      return false;
    const int tpEmis = S.Componente.Conhecimentos.front().tpEmis;
    if (tpEmis == 4 || tpEmis == 5) return emiteEmContingenciaCTe(S, Recno, l);
  }
  if (!reservaEnvioCTe(S, Recno, l)) return false;
  bool autorizado = false;
  try {
    if (S.Estado) S.Estado(QStringLiteral("Iniciando envio..."));
    autorizado = S.Componente.Enviar();
    respostaCTe(S, true);
  } catch (const std::exception& e) {
    mdfetela::MarcaSemSituacao(S.Rede, QStringLiteral("danfecte"), Recno, kPendenteCTe);
    salvaXmlCTe(S, S.Componente.Conhecimentos.front());
    MostraMensagem(QString::fromUtf8(e.what()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
    return false;
  }
  if (!autorizado) {
    mdfetela::MarcaSemSituacao(S.Rede, QStringLiteral("danfecte"), Recno, kPendenteCTe);
    const cte::RespostaCTe& r = S.Componente.Resposta;
    recusaCTe(r, QStringLiteral("CT-e não autorizado"));
    return false;
  }
  const cte::Conhecimento& c = S.Componente.Conhecimentos.front();
  salvaXmlCTe(S, c);
  // Stored only over the state the row had when sent: a bill another
  // workstation settled and cancelled while this send waited for its answer
  // keeps its cancellation.
  if (const QString agora = mdfetela::GravaColunasNaSituacao(
          S.Rede, QStringLiteral("danfecte"), Recno, textoCTe(l, "autorizacao"),
          {{QStringLiteral("xmlautorizado"), c.xmlProcessado.toUtf8()},
           {QStringLiteral("autorizacao"), kAutorizadoCTe},
           {QStringLiteral("ambiente"), ambienteCTe(S.Componente.Config.Ambiente)}});
      !agora.isEmpty() && agora != kAutorizadoCTe) {
    avisoCTe(S, mdfetela::RecusaSituacaoDoEnvio(QStringLiteral("o CT-e"), textoCTe(l, "nf"), agora), clYellow);
    return false;
  }
  S.Dacte.ImprimirDACTE(c);
  return true;
}

void StatusServicoCTe(SessaoCTe& S) {
  S.Componente.StatusServico();
  respostaCTe(S, false);
  const cte::RespostaCTe& r = S.Componente.Resposta;
  listaCTe({QStringLiteral("Status Serviço"), QStringLiteral("Ambiente: ") + ambienteCTe(r.tpAmb),
            QStringLiteral("Versão aplicativo: ") + r.verAplic,
            QStringLiteral("Status Código: ") + QString::number(r.cStat), QStringLiteral("Motivo: ") + r.xMotivo,
            QStringLiteral("UF: ") + QString::number(r.cUF),
            QStringLiteral("Data hora recebimento: ") + dataHoraCTeTexto(r.dhRecbto),
            QStringLiteral("Tempo médio: ") + QString::number(r.tMed),
            QStringLiteral("Data hora retorno: ") + dataHoraCTeTexto(r.dhRetorno), QStringLiteral("Obs: ") + r.xObs},
           clYellow, QStringLiteral("Atenção"), 30);
}

void ConsultaConhecimentoCTe(SessaoCTe& S, int Recno) {
  const QVariantMap l = linhaCTe(S, Recno);
  if (l.isEmpty()) return;
  consultaGravaCTe(S, Recno, l);
  const cte::RespostaCTe& r = S.Componente.Resposta;
  respostaCTe(S, true);
  listaCTe({QStringLiteral("Ambiente: ") + ambienteCTe(r.tpAmb), QStringLiteral("Versão aplicativo: ") + r.verAplic,
            QStringLiteral("Status Código: ") + QString::number(r.cStat), QStringLiteral("Motivo: ") + r.xMotivo,
            QStringLiteral("UF: ") + QString::number(r.cUF),
            QStringLiteral("Data hora recebimento: ") + dataHoraCTeTexto(r.dhRecbto),
            QStringLiteral("Protocolo: ") + r.nProt, QStringLiteral("Dados msn: ") + r.Mensagem},
           clYellow);
}

QString CaracteresCancelamentoCTe(int n) { return mdfetela::CaracteresCancelamentoMDFe(n); }

void CancelaConhecimentoCTe(SessaoCTe& S, int Recno, const QString& Motivo) {
  TTravaRede trava(mdfetela::NomeTravaTransmissao(kTabelaCTe, Recno));
  if (!tomaTransmissaoCTe(S, trava, Recno)) return;
  const QVariantMap l = linhaCTe(S, Recno);
  if (l.isEmpty()) return;
  if (!carregaAutorizadoCTe(S, l)) {
    avisoCTe(S, QStringLiteral(", este CT-e não tem XML autorizado para cancelar!"), clYellow);
    return;
  }
  const cte::Conhecimento& c = S.Componente.Conhecimentos.front();
  cte::EventoCTe e;
  e.chCTe = c.chave;
  e.CNPJ = S.Emitente.Emitente.CNPJ.isEmpty() ? c.emit.CNPJ : S.Emitente.Emitente.CNPJ;
  e.nProt = c.protocolo.nProt;
  e.xJust = Motivo.trimmed();
  e.dhEvento = momentoEventoCTe(S);
  S.Componente.Eventos = {e};
  auto linhas = [&S]() {
    const cte::RespostaCTe& r = S.Componente.Resposta;
    return QStringList{QStringLiteral("Ambiente: ") + ambienteCTe(r.tpAmb),
                       QStringLiteral("Status Código: ") + QString::number(r.cStat),
                       QStringLiteral("Motivo: ") + r.xMotivo};
  };
  try {
    const bool registrado = S.Componente.EnviarEvento();
    respostaCTe(S, true);
    const cte::RespostaCTe& r = S.Componente.Resposta;
    const QVariantMap marca{{QStringLiteral("autorizacao"), kCanceladoCTe},
                            {QStringLiteral("ambiente"), ambienteCTe(r.tpAmb)}};
    if (registrado) {
      // Registered with an alert on the bill's state (134), the cancellation is
      // linked to it all the same: the bill is cancelled and its proof kept.
      if (r.cStat == 101 || r.cStat == 134 || r.cStat == 135) {
        QVariantMap col = marca;
        col.insert(QStringLiteral("xmlcancelado"), S.Componente.Eventos.front().xmlProcessado.toUtf8());
        gravaCTe(S, Recno, col);
        listaCTe(linhas(), clGreen, QStringLiteral("Sucesso"));
      } else {
        listaCTe(linhas(), clYellow);
      }
      if (MostraMensagem(QStringLiteral("Deseja imprimir este evento?"), QStringLiteral("Responda"),
                         QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM"))
        S.Dacte.ImprimirEvento(S.Componente.Eventos.front(), &S.Componente.Conhecimentos.front());
    } else if (r.xMotivo.toUpper().contains(QStringLiteral("DUPLICIDADE DE EVENTO"))) {
      gravaCTe(S, Recno, marca);
      listaCTe({QStringLiteral("Documento já foi cancelado: "), r.xMotivo}, clYellow);
    } else {
      listaCTe(linhas(), clYellow);
    }
  } catch (const std::exception& x) {
    listaCTe({QString::fromUtf8(x.what())}, clYellow);
  }
}

void ImprimeDacteCTe(SessaoCTe& S, int Recno) {
  const QVariantMap l = linhaCTe(S, Recno);
  if (l.isEmpty()) return;
  QString epec;
  cte::Conhecimento c;
  const bool autorizado = carregaAutorizadoCTe(S, l);
  if (!autorizado && !textoCTe(l, "autorizacao").isEmpty() && cte::LerXmlCTe(blobCTe(l, "xml"), c)) {
    // Sent (its answer pending) or issued in contingency: the CT-e as it was
    // signed, the one the authority holds or will be given (a new build would
    // show what was edited since), with its EPEC's protocol.
    S.Componente.Conhecimentos = {c};
    QFile f(arquivoCTe(S, c, "-epec.xml"));
    if (c.tpEmis == 4 && f.open(QIODevice::ReadOnly)) {
      const mdfe::XmlNo ev = mdfe::LerArvoreXml(QString::fromUtf8(f.readAll()));
      if (const mdfe::XmlNo* ret = ev.acha(u"retEventoCTe"))
        if (const mdfe::XmlNo* inf = ret->filho(u"infEvento")) epec = inf->texto(u"nProt");
    }
  } else if (!autorizado) {
    DefinirEmpresaCTe(S, textoCTe(l, "empresa"));
    // The print's build is stored only on a bill never sent (checked on the row
    // as it is written): one sent meanwhile at another workstation keeps its XML.
    if (!GerarCTe(S.Rede, S.Componente, dadosMontagemCTe(S), l.value(QStringLiteral("id_cte")).toInt(), true))
      return;
  }
  S.Dacte.Opcoes.Cancelado = textoCTe(l, "autorizacao") == kCanceladoCTe;
  S.Dacte.Opcoes.ProtocoloEPEC = epec;
  S.Dacte.ImprimirDACTE(S.Componente.Conhecimentos.front());
  S.Dacte.Opcoes.ProtocoloEPEC.clear();
}

QString ExportaXmlCTe(SessaoCTe& S, const QString& SqlRegistro, const QVariantMap& Parametros, const QString& Pasta) {
  QString nome, falha;
  const QString zip = mdfetela::ExportaXmlEmZip(S.Rede, SqlRegistro, Parametros, Pasta, "chv_cte",
                                                QStringLiteral("-cte.xml"), true, &nome, &falha);
  if (!falha.isEmpty()) {
    avisoCTe(S, QStringLiteral(", a exportação não foi feita: ") + falha + u'!', clRed);
    return {};
  }
  avisoCTe(S, QStringLiteral(", fim da exportação, arquivo gerado e compactado [") + nome + QStringLiteral("]!"),
           clGreen, 5);
  return zip;
}

bool EnviaEmailCTe(SessaoCTe& S, int Recno) {
  const QVariantMap l = linhaCTe(S, Recno);
  if (l.isEmpty()) return false;
  DefinirEmpresaCTe(S, textoCTe(l, "empresa"));
  cte::Conhecimento c;
  if (!cte::LerXmlCTe(blobCTe(l, "xmlautorizado"), c)) {
    avisoCTe(S, QStringLiteral(", este CT-e não tem XML autorizado para enviar por e-mail!"), clYellow);
    return false;
  }
  const cte::ConfiguracaoEmailCTe& e = S.Componente.Email;
  if (e.Servidor.trimmed().isEmpty()) {
    avisoCTe(S, QStringLiteral(", informe o servidor SMTP na aba Email da configuração para enviar o e-mail!"), clRed);
    return false;
  }
  QString para;
  if (!kv::InputQuery(QStringLiteral("Enviar email com xml"), QStringLiteral("E-mail do destinatário do XML do CT-e:"),
                      para) ||
      para.trimmed().isEmpty())
    return false;
  // The authorised XML, and the cancellation's event when there is one: an
  // attachment that could not be written stops the e-mail, which would carry an
  // old file or none.
  MensagemEmail m;
  const QString cancelado = QString::fromUtf8(l.value(QStringLiteral("xmlcancelado")).toByteArray());
  for (const auto& [sufixo, xml] :
       {std::pair{"-cte.xml", c.XmlParaGuardar()}, std::pair{"-cancelamento.xml", cancelado}}) {
    if (xml.trimmed().isEmpty()) continue;
    if (const QString falha = salvaCopiaCTe(S, c, sufixo, xml); !falha.isEmpty()) {
      avisoCTe(S, QStringLiteral(", o e-mail não foi enviado: ") + falha + u'!', clRed);
      return false;
    }
    m.Anexos << arquivoCTe(S, c, sufixo);
  }
  m.Servidor = e.Servidor.trimmed();
  m.Porta = e.Porta.trimmed().isEmpty() ? QStringLiteral("25") : e.Porta.trimmed();
  m.Usuario = e.Usuario;
  m.Senha = e.Senha;
  m.Seguranca = e.SSL ? 1 : 0;
  m.Remetente = e.Usuario;
  m.Para = para.trimmed();
  m.Assunto = e.Assunto.trimmed().isEmpty() ? QStringLiteral("CT-e ") + c.chave : e.Assunto.trimmed();
  m.Texto = e.Mensagem.split(u'\n');
  m.Referencia1 = c.chave;
  const ResultadoEmail r = EnviaMensagemEmail(m);
  if (!r.Enviado) {
    avisoCTe(S, QStringLiteral(", não foi possível enviar o e-mail: ") + r.Status, clYellow);
    return false;
  }
  avisoCTe(S, QStringLiteral(", e-mail enviado para ") + m.Para + QStringLiteral("!"), clGreen, 5);
  return true;
}

bool VerificacoesAberturaCTe(SessaoCTe& S, const std::function<bool(const QString&, const QString&)>& Baixa) {
  const QString pasta = S.PastaSchemas.trimmed().isEmpty() ? PastaSchemasPadraoCTe(S.PastaPrograma) : S.PastaSchemas;
  if (mdfetela::ConfereEsquemasTransporte(pasta, QStringLiteral("cte_v4.00.xsd"),
                                          QDir(S.PastaPrograma).filePath(QStringLiteral("cte")),
                                          QStringLiteral("cte.zip"), Baixa))
    return true;
  avisoCTe(S,
           QStringLiteral(", é necessário a existência da pasta de schemas atualizado no seguinte caminho:") +
               QDir::toNativeSeparators(pasta),
           clRed);
  return false;
}

void TrataErroCTe(const SessaoCTe& S, const std::exception& E) { mdfetela::TrataErroTransporte(S.Apelido, E); }

}  // namespace ctetela
