/*
 * Runs a stored manifest's dealings with the tax authority: sending, consulting, cancelling,
 * closing, printing and exporting its XML, besides preparing the schemas and reporting errors. All
 * of it works on one session object, which holds the database connection, the component, the
 * selected company and the printer; a request leaves its answer in the component, from where it is
 * copied to the session. Sending, cancelling and closing follow one path: take the row's
 * transmission lock, read the row, talk to the authority, then write the new state. Sends and
 * consults write a state only over the one they read, so that what another workstation stored
 * meanwhile is kept. The company must be selected before the component is used, since that is what
 * configures it.
 */
#include "fiscal/mdfe/MdfeOperacoes.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <memory>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/KvDFeException.h"
#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "fiscal/mdfe/MdfeMontagem.h"
#include "fiscal/pcnConversao.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "platform/KvZip.h"

namespace mdfetela {

namespace {

// The texts stored in the column autorizacao, compared whole and with exact case; they are also
// shown to the user. An empty column is the fifth case: a manifest with no state, which can still
// be sent.
const QString kAutorizado = QStringLiteral("Autorizado");
const QString kCancelado = QStringLiteral("Cancelado");
const QString kEncerrado = QStringLiteral("Encerrado");
const QString kPendente = QStringLiteral("Pendente");

// An event's moment, and a closing's date, from the server's clock in the
// issuer's state: a workstation whose clock is off (a day behind, another
// zone) would close the manifest on a date that is not the closing's.
QDateTime momentoEventoMDFe(const SessaoMDFe& S) {
  return InstanteServidor(S.Rede).toTimeZone(kvfiscal::FusoDoEstado(S.Componente.Config.UF));
}

// The user's name goes straight before the text, so the texts passed here start with ", ".
void avisoMDFe(const SessaoMDFe& S, const QString& texto, TColor cor, int tempo = 0,
               const QString& titulo = QStringLiteral("Atenção")) {
  MostraMensagem(S.Apelido + texto, titulo, QStringLiteral("OK"), 0, cor, tempo, 0);
}

// Unlike avisoMDFe it puts no name in front: the strings are joined with line breaks, one result
// per line of the box.
void listaMDFe(const QStringList& linhas, TColor cor, const QString& titulo = QStringLiteral("Atenção"),
               int tempo = 0) {
  MostraMensagem(linhas.join(u'\n'), titulo, QStringLiteral("OK"), 0, cor, tempo, 0);
}

// The "?" in place of a button's caption goes with an answer in text; anything but "SIM" counts as
// no, a closed box included.
bool perguntaMDFe(const QString& texto) {
  return MostraMensagem(texto, QStringLiteral("Responda"), QStringLiteral("?"), 0, clYellow, 0, 0) ==
         QLatin1String("SIM");
}

// A snapshot of the row, an empty map when the Recno has none. It does not follow later writes, so
// a caller that changes the row has to read it again before relying on it.
QVariantMap linhaMDFe(const SessaoMDFe& S, int recno) {
  const QList<QVariantMap> l = LinhasMDFe(
      S.Rede,
      QStringLiteral("select recno,id_mdfe,empresa,nf,emissao,autorizacao,chv_mdfe,xml,xmlautorizado,xmlcancelado "
                     "from danfemdfe where recno=:r"),
      {{QStringLiteral("r"), recno}});
  return l.isEmpty() ? QVariantMap() : l.first();
}

// A null or absent column gives an empty text, so callers test only isEmpty().
QString textoMDFe(const QVariantMap& l, const char* c) { return l.value(QLatin1String(c)).toString().trimmed(); }
// The XML columns hold UTF-8 bytes; a null or blank one comes out empty, which callers take as "no
// XML".
QString blobMDFe(const QVariantMap& l, const char* c) {
  return QString::fromUtf8(l.value(QLatin1String(c)).toByteArray()).trimmed();
}

// Writes without comparing the state first. The event routine uses it, whose callers hold the
// row's transmission lock and have just had the authority's word on the event.
void gravaMDFe(const SessaoMDFe& S, int recno, const QVariantMap& colunas) {
  GravaColunasLinha(S.Rede, QStringLiteral("danfemdfe"), recno, colunas);
}

// Has to run before the next request, which puts its own answer in the component. With completo
// false both session texts get the plain answer.
void respostaMDFe(SessaoMDFe& S, bool completo) {
  S.Resposta = S.Componente.Resposta.Xml;
  S.RetornoCompleto = completo ? S.Componente.Resposta.XmlCompleto : S.Componente.Resposta.Xml;
}

QString dataHoraMDFeTexto(const QDateTime& d) {
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString ambienteMDFe(int tpAmb) { return mdfe::TKvMDFe::TextoAmbiente(tpAmb); }

// Reads the component's latest answer, so it is built right after the request it describes.
QStringList resultadoEventoMDFe(const SessaoMDFe& S) {
  const mdfe::RespostaMDFe& r = S.Componente.Resposta;
  return {QStringLiteral("Ambiente: ") + ambienteMDFe(r.tpAmb),
          QStringLiteral("Status Código: ") + QString::number(r.cStat), QStringLiteral("Motivo: ") + r.xMotivo};
}

// The row's authorised XML loaded into the cleared list; false when it has none.
bool carregaAutorizadoMDFe(SessaoMDFe& S, const QVariantMap& linha) {
  // Cleared before the XML is looked at, so a false return leaves the list empty rather than
  // holding the manifest of an earlier operation.
  S.Componente.Manifestos.clear();
  const QString xml = blobMDFe(linha, "xmlautorizado");
  mdfe::Manifesto m;
  if (xml.isEmpty() || !mdfe::LerXmlMDFe(xml, m)) return false;
  S.Componente.Manifestos.push_back(m);
  return true;
}

// Recognised by the answer's wording, put in upper case first, so "Duplicidade de Evento" matches
// as well.
bool duplicidadeMDFe(const QString& texto) { return texto.toUpper().contains(QStringLiteral("DUPLICIDADE DE EVENTO")); }

// Needs one event in the component's list. The manifest may be missing, as when a closing is made
// from the authority's list of open ones; a null pointer then tells the printer so.
void imprimeEventoMDFe(SessaoMDFe& S) {
  if (!perguntaMDFe(QStringLiteral("Deseja imprimir este evento?"))) return;
  const mdfe::Manifesto* m = S.Componente.Manifestos.empty() ? nullptr : &S.Componente.Manifestos.front();
  S.Damdfe.ImprimirEvento(S.Componente.Eventos.front(), m);
}

// Used for the lock's name as well as for the writes: operations on the same row exclude each
// other only while they build the name from the same table and Recno.
const QString kTabelaMDFe = QStringLiteral("danfemdfe");

// The manifest's transmission held here (its send, its cancellation, its
// closing): false, the user told, while another workstation holds it.
bool tomaTransmissaoMDFe(const SessaoMDFe& S, TTravaRede& Trava, int recno) {
  const QString recusa = TomaTransmissao(Trava, S.Rede, kTabelaMDFe, recno, QStringLiteral("o manifesto"));
  if (recusa.isEmpty()) return true;
  avisoMDFe(S, recusa, clYellow);
  return false;
}

// The issuer's own state also serves as the authoriser's state.
DadosMontagem dadosMontagemMDFe(const SessaoMDFe& S) {
  return {S.Emitente.Emitente, S.Emitente.Emitente.UF, S.VersaoPrograma};
}

}  // namespace

// The idle state, like a value outside the list, gives an empty text, which lets a caller clear
// its status line.
QString TextoEstadoMDFe(mdfe::EstadoMDFe e) {
  switch (e) {
    case mdfe::EstadoMDFe::StatusServico:
      return QStringLiteral("Verificando Status do serviço aguarde...");
    case mdfe::EstadoMDFe::Enviando:
      return QStringLiteral("Enviando dados da NFe...");
    case mdfe::EstadoMDFe::Recebendo:
      return QStringLiteral("Recebendo dados da NFe...");
    case mdfe::EstadoMDFe::Consultando:
      return QStringLiteral("Consultando MDFe...");
    case mdfe::EstadoMDFe::NaoEncerrados:
      return QStringLiteral("Consultando MDFe...");
    case mdfe::EstadoMDFe::Evento:
      return QStringLiteral("Evento MDFe...");
    case mdfe::EstadoMDFe::Ocioso:
      break;
  }
  return {};
}

// Skips the reload while the same company stays selected. A caller that needs the settings read
// again for that same company has to use SelecionaEmpresaMDFe, which reloads unconditionally.
void DefinirEmpresaMDFe(SessaoMDFe& S, const QString& Empresa) {
  if (!S.EmpresaAtual.isEmpty() && MesmaEmpresaMDFe(S.EmpresaAtual, Empresa)) return;
  SelecionaEmpresaMDFe(S, Empresa);
}

// The order matters: the emitter is read first because its state goes into the component's
// configuration, and the printer's PDF folder is taken from the component after that configuration
// is done.
void SelecionaEmpresaMDFe(SessaoMDFe& S, const QString& Empresa) {
  S.EmpresaAtual = Empresa;
  QDir().mkpath(QDir(S.PastaPrograma).filePath(QStringLiteral("mdfe")));
  const EmitenteEmpresaMDFe e = LeEmitenteMDFe(S.Rede, Empresa);
  if (e.Achou) S.Emitente = e;
  S.Config = LeConfiguracaoMDFe(S.PastaPrograma, Empresa);
  // The handler keeps a reference to the session, which therefore must stay alive and in place
  // while the component can call it. S.Estado is looked up at each call, so it may be set or
  // replaced after the company was selected.
  S.Componente.OnStatusChange = [&S](mdfe::EstadoMDFe x) {
    if (S.Estado) S.Estado(TextoEstadoMDFe(x));
  };
  S.Componente.OnVisualizar = [](const QStringList& linhas) {
    listaMDFe(linhas, clYellow, QStringLiteral("Resposta"));
  };
  S.ValidadeCertificado =
      ConfiguraComponenteMDFe(S.Componente, S.Config, S.Emitente.Emitente.UF, S.PastaPrograma, S.Rede, Empresa);
  S.Damdfe.Opcoes.Paisagem = S.Config.DAMDFe == 1;
  S.Damdfe.Opcoes.Logo = S.Config.LogoMarca;
  S.Damdfe.Opcoes.ExpandeLogo = S.Config.ExpandirLogo;
  S.Damdfe.MostraPreview = true;
  // The DAMDFE's PDF folder is the component's MDF-e folder.
  S.Damdfe.PastaPdf = S.Componente.Config.PastaSalvar;
  // An invalid date stands for "no certificate". The company stays selected and configured; only
  // the expiry warning, which needs a date, is passed over.
  if (!S.ValidadeCertificado.isValid()) {
    avisoMDFe(
        S, QStringLiteral(", nenhum certificado foi informado, vá em configuração em seguida na aba de certificado!"),
        clRed);
    return;
  }
  const QString aviso = AvisoVencimentoMDFe(S.ValidadeCertificado, QDate::currentDate());
  if (!aviso.isEmpty()) avisoMDFe(S, aviso, clRed);
}

namespace {

// A manifest authorised whose answer never came keeps no authorised XML: the
// signed manifest and the protocol of the consult just answered make it, so that
// it prints, cancels, closes and exports as one authorised here.
void poeAutorizadoDaConsultaMDFe(const SessaoMDFe& S, const QVariantMap& l, QVariantMap& Colunas) {
  const QString prot = mdfe::ExtrairElementoXml(S.Componente.Resposta.Xml, QStringLiteral("protMDFe"));
  const QString assinado = blobMDFe(l, "xml");
  if (prot.isEmpty() || assinado.isEmpty()) return;
  // Only an authorisation (its status 100, checked with its protocol number by
  // the consult) of this very signed manifest (its digest) is paired with it.
  const mdfe::XmlNo p = mdfe::LerArvoreXml(prot);
  const mdfe::XmlNo* ip = p.acha(u"infProt");
  if (!ip || ip->inteiro(u"cStat") != 100 || !mdfe::ProtocoloDoAssinado(assinado, ip->texto(u"digVal"))) return;
  // The two parts are joined as text, not parsed and written again, because a signature covers the
  // exact content it was made over. The namespace is filled in before the joining, so a "%1"
  // inside the signed XML would not be replaced.
  Colunas.insert(QStringLiteral("xmlautorizado"),
                 (QStringLiteral("<mdfeProc xmlns=\"%1\" versao=\"3.00\">").arg(QLatin1String(mdfe::NamespaceMDFe)) +
                  assinado + prot + QStringLiteral("</mdfeProc>"))
                     .toUtf8());
}

// The state the authority's answer to a consult gives the manifest: 100
// authorised, 101 or 135 cancelled, 132 closed; empty for any other answer,
// which settles nothing.
QString situacaoDaConsultaMDFe(int cStat) {
  return cStat == 100                     ? kAutorizado
         : (cStat == 101 || cStat == 135) ? kCancelado
         : cStat == 132                   ? kEncerrado
                                          : QString();
}

}  // namespace

// True when the manifest ends up authorised: by this send, or by the consult of a pending one that
// answers 100. A refusal, a lock held elsewhere, a lost answer or a state changed by another
// workstation gives false with the user told; errors of the build and of that first consult reach
// the caller.
bool EnviaManifestoMDFe(SessaoMDFe& S, int Recno) {
  // One workstation at a time sends the manifest: its row is read once the send
  // is held here, so a manifest another workstation sent meanwhile is seen as it
  // is now.
  TTravaRede trava(NomeTravaTransmissao(kTabelaMDFe, Recno));
  if (!tomaTransmissaoMDFe(S, trava, Recno)) return false;
  QVariantMap l = linhaMDFe(S, Recno);
  if (l.isEmpty()) return false;
  const QString status = textoMDFe(l, "autorizacao");
  if (status == kAutorizado || status == kCancelado || status == kEncerrado) {
    avisoMDFe(S,
              QStringLiteral(", este manifesto já foi enviado e está ") + status.toLower() +
                  QStringLiteral(", não será enviado novamente!"),
              clYellow);
    return false;
  }
  // Comes before any request, since the consult below already uses this company's certificate and
  // settings.
  DefinirEmpresaMDFe(S, textoMDFe(l, "empresa"));
  // The printer is shared by the whole session; without this, the mark of a cancelled or closed
  // manifest printed earlier would appear on the new page.
  S.Damdfe.Opcoes.Cancelado = S.Damdfe.Opcoes.Encerrado = false;
  const QString chaveAnterior = textoMDFe(l, "chv_mdfe");
  // An access key has 44 digits. A pending row without a full key has nothing to ask about and
  // goes on to be built and sent.
  if (status == kPendente && chaveAnterior.size() == 44) {
    // A send that had no final answer: the authority's record settles it first.
    S.Componente.Consultar(chaveAnterior);
    respostaMDFe(S, true);
    const int c = S.Componente.Resposta.cStat;
    // An answer that settles nothing falls through to a fresh build and send. One that settles it
    // ends the send here: 100 gives "Autorizado" and true, 132 gives "Encerrado" and false.
    if (const QString resposta = situacaoDaConsultaMDFe(c); !resposta.isEmpty()) {
      QVariantMap col{{QStringLiteral("autorizacao"), resposta},
                      {QStringLiteral("ambiente"), ambienteMDFe(S.Componente.Resposta.tpAmb)}};
      poeAutorizadoDaConsultaMDFe(S, l, col);
      // The state found is no conflict when it equals the one being stored: another workstation
      // consulting the same manifest wrote the same result.
      if (const QString agora = GravaColunasNaSituacao(S.Rede, QStringLiteral("danfemdfe"), Recno, status, col);
          !agora.isEmpty() && agora != resposta) {
        avisoMDFe(S, RecusaSituacaoDaConsulta(QStringLiteral("o manifesto"), textoMDFe(l, "nf"), agora, resposta),
                  clYellow);
        return false;
      }
      avisoMDFe(S, QStringLiteral(", o manifesto já consta na SEFAZ: ") + S.Componente.Resposta.xMotivo + u'!',
                clYellow);
      return c == 100;
    }
  }
  // The number is drawn ahead of the build, which reads it from the row. When another workstation
  // numbered the manifest in between, this send stops too, with that number in the message.
  if (textoMDFe(l, "nf").isEmpty()) {
    QString outro, erro;
    if (NumeraLinhaFiscal(SorteioNumero{S.Rede, S.NumeracaoMultiEmpresa, S.Maquina, S.Apelido}, textoMDFe(l, "empresa"),
                          QStringLiteral("MDFE"), QStringLiteral("danfemdfe"), Recno, &outro, &erro)
            .isEmpty()) {
      avisoMDFe(S, RecusaNumeracaoFiscal(QStringLiteral("o manifesto"), QStringLiteral("MDFE"), outro, erro), clRed);
      return false;
    }
  }
  // Stamped only while still empty: another workstation sending the same
  // manifest may have stamped it since the row was read, and its date stays the
  // manifest's.
  if (!l.value(QStringLiteral("emissao")).toDateTime().isValid())
    ExecutaSqlLancamento(QStringLiteral("update danfemdfe set emissao=now() where recno=:r and "
                                        "coalesce(year(emissao),0)=0"),
                         {{QStringLiteral("r"), Recno}}, S.Rede);
  // Read again because the number and the issue date may have just been written, and because the
  // claim below must compare with the state the row has now.
  l = linhaMDFe(S, Recno);
  if (!GerarMDFe(S.Rede, S.Componente, dadosMontagemMDFe(S), l.value(QStringLiteral("id_mdfe")).toInt())) return false;
  // Claimed before it goes out ("Pendente" when it had no state): a send stopped
  // midway leaves the manifest to be asked of the authority first.
  const QVariant antes = l.value(QStringLiteral("autorizacao"));
  if (const QString agora = ReservaEnvioTransporte(S.Rede, kTabelaMDFe, Recno, textoMDFe(l, "autorizacao"));
      !agora.isEmpty()) {
    avisoMDFe(S, RecusaSituacaoAntesDoEnvio(QStringLiteral("o manifesto"), textoMDFe(l, "nf"), agora), clYellow);
    return false;
  }
  // The map follows the claim just made in the row. A row with no state is now "Pendente", and the
  // write after the authorisation compares with this value: left empty, it would no longer match
  // and the authorisation would be turned away.
  if (textoMDFe(l, "autorizacao").isEmpty()) l.insert(QStringLiteral("autorizacao"), kPendente);
  bool autorizado = false;
  try {
    if (S.Estado) S.Estado(QStringLiteral("Iniciando envio..."));
    autorizado = S.Componente.Enviar(1);
    respostaMDFe(S, true);
  } catch (const std::exception& e) {
    // With no answer it is unknown whether the authority received the manifest, so the state is
    // not given back as after a refusal. The row stays "Pendente" and the next send starts with
    // the consult above.
    MarcaSemSituacao(S.Rede, QStringLiteral("danfemdfe"), Recno, kPendente);
    MostraMensagem(QString::fromUtf8(e.what()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
    return false;
  }
  if (!autorizado) {
    // Answered and refused: the manifest keeps the state it had, to be sent again.
    DevolveEnvioTransporte(S.Rede, kTabelaMDFe, Recno, antes);
    const mdfe::RespostaMDFe& r = S.Componente.Resposta;
    listaMDFe({QStringLiteral("Manifesto não autorizado"), QStringLiteral("Status Código: ") + QString::number(r.cStat),
               QStringLiteral("Motivo: ") + r.xMotivo},
              clYellow);
    return false;
  }
  // A reference into the component's list: nothing up to the return may clear or refill that list.
  const mdfe::Manifesto& m = S.Componente.Manifestos.front();
  const QString pastaNfe = QDir(S.PastaPrograma).filePath(QStringLiteral("nfe"));
  QDir().mkpath(pastaNfe);
  // Stored only over the state the row had when sent: a manifest another
  // workstation settled and cancelled while this send waited for its answer
  // keeps its cancellation.
  if (const QString agora = GravaColunasNaSituacao(
          S.Rede, QStringLiteral("danfemdfe"), Recno, textoMDFe(l, "autorizacao"),
          {{QStringLiteral("xmlautorizado"), m.xmlProcessado.toUtf8()},
           {QStringLiteral("autorizacao"), kAutorizado},
           {QStringLiteral("ambiente"), ambienteMDFe(S.Componente.Config.Ambiente)}});
      !agora.isEmpty() && agora != kAutorizado) {
    avisoMDFe(S, RecusaSituacaoDoEnvio(QStringLiteral("o manifesto"), textoMDFe(l, "nf"), agora), clYellow);
    return false;
  }
  // The database already holds the authorised XML, so a copy that cannot be written to disk brings
  // a warning and the send still counts as done.
  AvisaCopiaNaoGravada(
      S.Apelido, QStringLiteral("o manifesto"),
      FalhaAoGravarArquivo(QDir(pastaNfe).filePath(m.chave + QStringLiteral("-mdfe.xml")), m.xmlProcessado.toUtf8()));
  S.Damdfe.ImprimirDAMDFE(m);
  return true;
}

// Touches no row: the answer goes to the session and to the screen only.
void StatusServicoMDFe(SessaoMDFe& S) {
  S.Componente.StatusServico();
  respostaMDFe(S, false);
  const mdfe::RespostaMDFe& r = S.Componente.Resposta;
  listaMDFe(
      {QStringLiteral("Status Serviço"), QStringLiteral("Ambiente: ") + ambienteMDFe(r.tpAmb),
       QStringLiteral("Versão aplicativo: ") + r.verAplic, QStringLiteral("Status Código: ") + QString::number(r.cStat),
       QStringLiteral("Motivo: ") + r.xMotivo, QStringLiteral("UF: ") + QString::number(r.cUF),
       QStringLiteral("Data hora recebimento: ") + dataHoraMDFeTexto(r.dhRecbto),
       QStringLiteral("Tempo médio: ") + QString::number(r.tMed),
       QStringLiteral("Data hora retorno: ") + dataHoraMDFeTexto(r.dhRetorno)},
      clYellow, QStringLiteral("Atenção"), 30);
}

// Takes no transmission lock, so it can run while another workstation sends, cancels or closes the
// manifest; the write conditioned on the state read is what protects the row. An answer that
// settles nothing is shown and leaves the row as it was.
void ConsultaManifestoMDFe(SessaoMDFe& S, int Recno) {
  const QVariantMap l = linhaMDFe(S, Recno);
  if (l.isEmpty()) return;
  S.Componente.Consultar(textoMDFe(l, "chv_mdfe"));
  const mdfe::RespostaMDFe& r = S.Componente.Resposta;
  const QString status = situacaoDaConsultaMDFe(r.cStat);
  if (!status.isEmpty()) {
    QVariantMap col{{QStringLiteral("autorizacao"), status}, {QStringLiteral("ambiente"), ambienteMDFe(r.tpAmb)}};
    // An authorised XML already stored is left alone; the one rebuilt from the consult only fills
    // a gap.
    if (blobMDFe(l, "xmlautorizado").trimmed().isEmpty()) poeAutorizadoDaConsultaMDFe(S, l, col);
    // Stored only over the state the row had when asked: a manifest another
    // workstation cancelled or closed while the authority answered keeps it.
    if (const QString agora =
            GravaColunasNaSituacao(S.Rede, QStringLiteral("danfemdfe"), Recno, textoMDFe(l, "autorizacao"), col);
        !agora.isEmpty() && agora != status)
      avisoMDFe(S, RecusaSituacaoDaConsulta(QStringLiteral("o manifesto"), textoMDFe(l, "nf"), agora, status),
                clYellow);
  }
  respostaMDFe(S, true);
  listaMDFe({QStringLiteral("Ambiente: ") + ambienteMDFe(r.tpAmb), QStringLiteral("Versão aplicativo: ") + r.verAplic,
             QStringLiteral("Status Código: ") + QString::number(r.cStat), QStringLiteral("Motivo: ") + r.xMotivo,
             QStringLiteral("UF: ") + QString::number(r.cUF),
             QStringLiteral("Data hora recebimento: ") + dataHoraMDFeTexto(r.dhRecbto),
             QStringLiteral("Protocolo: ") + r.nProt, QStringLiteral("Dados msn: ") + r.Mensagem},
            clYellow);
}

// Gives the text for the screen and blocks nothing: 14 characters are still reported as short, 15
// as enough.
QString CaracteresCancelamentoMDFe(int n) {
  return n > 14 ? QStringLiteral("Caracteres digitados: %1, mínimo obrigatório já foi atingindo").arg(n)
                : QStringLiteral("Caracteres digitados: %1, Não atingiu o mínimo obrigatório de 15").arg(n);
}

namespace {

// What an event does to the row: the status it gives, the refusal that means it
// was already done, and whether the environment (and the event's XML) are kept.
struct RegraEventoMDFe {
  QString Status;
  // The authority's status that means the event is already registered: 135 for a cancellation, 132
  // for a closing.
  int JaFeito = 0;
  bool Cancelamento = false;
  QString TextoDuplicado;
};

// The row takes the new state in three cases: the event was accepted, the refusal speaks of a
// duplicate, or its status is JaFeito. The last two mean the event was already registered and the
// row is only catching up. With any other answer the row keeps its state and the user sees the
// reason. The caller holds the transmission lock.
void enviaEventoMDFe(SessaoMDFe& S, int Recno, const mdfe::EventoMDFe& e, const RegraEventoMDFe& regra) {
  S.Componente.Eventos = {e};
  try {
    const bool enviado = S.Componente.EnviarEvento(1);
    const QStringList lista = resultadoEventoMDFe(S);
    const mdfe::RespostaMDFe& r = S.Componente.Resposta;
    QVariantMap col{{QStringLiteral("autorizacao"), regra.Status}};
    if (regra.Cancelamento) col.insert(QStringLiteral("ambiente"), ambienteMDFe(r.tpAmb));
    if (enviado) {
      // The event's XML is stored only when this request registered it; in the two catching-up
      // cases the state is written without touching xmlcancelado.
      if (regra.Cancelamento)
        col.insert(QStringLiteral("xmlcancelado"), S.Componente.Eventos.front().xmlProcessado.toUtf8());
      gravaMDFe(S, Recno, col);
      listaMDFe(lista, clGreen, regra.Cancelamento ? QStringLiteral("Sucesso") : QStringLiteral("Atenção"));
      imprimeEventoMDFe(S);
    } else if (duplicidadeMDFe(r.xMotivo)) {
      gravaMDFe(S, Recno, col);
      MostraMensagem(regra.TextoDuplicado + r.xMotivo, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0,
                     0);
    } else if (r.cStat == regra.JaFeito) {
      gravaMDFe(S, Recno, col);
      listaMDFe(lista, regra.Cancelamento ? clRed : clYellow);
    } else {
      listaMDFe(lista, clYellow);
    }
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& x) {
    MostraMensagem(QString::fromUtf8(x.what()), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
  }
  // Runs after the message boxes and also after an error shown above; the session then gets
  // whatever answer the component holds.
  respostaMDFe(S, false);
}

}  // namespace

// The authorised XML is required because the event has to quote its protocol number. The lock
// lasts until the return, so it also covers the message boxes and the printing of the event.
void CancelaManifestoMDFe(SessaoMDFe& S, int Recno, const QString& Motivo) {
  TTravaRede trava(NomeTravaTransmissao(kTabelaMDFe, Recno));
  if (!tomaTransmissaoMDFe(S, trava, Recno)) return;
  const QVariantMap l = linhaMDFe(S, Recno);
  if (l.isEmpty()) return;
  // The exception leaves through the lock object, whose end releases the transmission.
  if (!carregaAutorizadoMDFe(S, l))
    throw EKvDFeException(QStringLiteral("O manifesto não tem XML autorizado para ser cancelado"));
  const mdfe::Manifesto& m = S.Componente.Manifestos.front();
  mdfe::EventoMDFe e;
  e.tpEvento = mdfe::TipoEventoMDFe::Cancelamento;
  e.chMDFe = textoMDFe(l, "chv_mdfe");
  e.CNPJ = S.Emitente.Emitente.CNPJ;
  e.nProt = m.protocolo.nProt;
  e.xJust = Motivo.trimmed();
  e.dhEvento = momentoEventoMDFe(S);
  enviaEventoMDFe(S, Recno, e, {kCancelado, 135, true, QStringLiteral("Documento já foi cancelado: \n")});
}

// Closes the manifest at its first unloading municipality, without asking the user. The protocol
// number and the key both come from the authorised XML.
void EncerraManifestoMDFe(SessaoMDFe& S, int Recno) {
  TTravaRede trava(NomeTravaTransmissao(kTabelaMDFe, Recno));
  if (!tomaTransmissaoMDFe(S, trava, Recno)) return;
  const QVariantMap l = linhaMDFe(S, Recno);
  if (l.isEmpty()) return;
  if (!carregaAutorizadoMDFe(S, l))
    throw EKvDFeException(QStringLiteral("O manifesto não tem XML autorizado para ser encerrado"));
  const mdfe::Manifesto& m = S.Componente.Manifestos.front();
  mdfe::EventoMDFe e;
  e.tpEvento = mdfe::TipoEventoMDFe::Encerramento;
  e.chMDFe = m.chave;
  e.CNPJ = S.Emitente.Emitente.CNPJ;
  e.nProt = m.protocolo.nProt;
  e.dhEvento = momentoEventoMDFe(S);
  // Taken from the event's own moment rather than from a second reading of the clock, so the two
  // cannot fall on different days around midnight.
  e.dtEnc = e.dhEvento.date();
  const int cMun = m.descargas.empty() ? 0 : m.descargas.front().cMun;
  // The first two of the seven IBGE digits are the state: 3550308 / 100000 gives 35.
  e.cUF = cMun / 100000;
  e.cMun = cMun;
  enviaEventoMDFe(S, Recno, e, {kEncerrado, 132, false, QStringLiteral("Documento já foi encerrado: \n")});
}

// Asks the authority for the issuer's open manifests and offers to close them one by one, with a
// place typed by the user. It needs no stored XML: key and protocol number come from the
// authority's list, so manifests absent from the register can be closed too.
void ConsultaNaoEncerradosMDFe(SessaoMDFe& S) {
  // Emptied so that a manifest left by an earlier operation is not printed with the closings made
  // here.
  S.Componente.Manifestos.clear();
  S.Componente.Eventos.clear();
  S.Componente.ConsultarNaoEncerrados(S.Emitente.Emitente.CNPJ);
  // Copies, not references: the closings in the loop put their own answers in the component, while
  // the questions, and the session at the end, still need the consult's.
  const mdfe::RespostaMDFe consulta = S.Componente.Resposta;
  const std::vector<mdfe::ManifestoNaoEncerrado> abertos = S.Componente.NaoEncerrados;
  QStringList mensagens{QStringLiteral("Ambiente: ") + ambienteMDFe(consulta.tpAmb),
                        QStringLiteral("Status Código: ") + QString::number(consulta.cStat)};
  for (const mdfe::ManifestoNaoEncerrado& a : abertos) {
    // A "no" moves on to the next manifest; giving up at one of the two prompts below ends the
    // whole round.
    if (!perguntaMDFe(QStringLiteral("Foi encontrado manifesto sem encerrar, deseja encerrar o manifesto a abaixo "
                                     "listado, lembrando que será necessário informar a UF e Código do municipio de "
                                     "encerramento? \nChave: ") +
                      a.chMDFe + QStringLiteral("\nnProt: ") + a.nProt + QStringLiteral("\nAmbiente: ") +
                      ambienteMDFe(consulta.tpAmb) + QStringLiteral("\nStatus Código: ") +
                      QString::number(consulta.cStat) + QStringLiteral("\nMotivo: ") + consulta.xMotivo))
      continue;
    QString uf, municipio;
    if (!kv::InputQuery(QStringLiteral("Encerramento sem XML"), QStringLiteral("UF do estado de Encerramento: "), uf))
      return;
    if (!kv::InputQuery(QStringLiteral("Encerramento sem XML"), QStringLiteral("Cód. município IBGE de Encerramento: "),
                        municipio))
      return;
    // The state by its letters and the municipality by its seven IBGE digits,
    // within that state: anything else would go to the authority as no place.
    const int cUF = UFtoCUF(uf.trimmed().toUpper());
    const QString cMun = municipio.trimmed();
    static const QRegularExpression seteDigitos(QStringLiteral("^[0-9]{7}$"));
    // With "SP" the state code is 35: 3550308 is accepted, while 3304557 starts with 33 and is
    // refused. Testing the seven digits first means the conversion to a number cannot fail.
    if (cUF < 1 || !seteDigitos.match(cMun).hasMatch() || cMun.left(2).toInt() != cUF) {
      avisoMDFe(S,
                QStringLiteral(", a UF \"") + uf.trimmed() + QStringLiteral("\" com o código de município \"") + cMun +
                    QStringLiteral("\" não é um local de encerramento válido (sigla da UF e código IBGE de 7 dígitos "
                                   "do município nessa UF): o manifesto não foi encerrado."),
                clYellow);
      return;
    }
    mdfe::EventoMDFe e;
    e.tpEvento = mdfe::TipoEventoMDFe::Encerramento;
    e.chMDFe = a.chMDFe;
    e.CNPJ = S.Emitente.Emitente.CNPJ;
    e.nProt = a.nProt;
    e.dhEvento = momentoEventoMDFe(S);
    e.dtEnc = e.dhEvento.date();
    e.cUF = cUF;
    e.cMun = cMun.toInt();
    // A manifest of the register is closed by one workstation at a time, as its
    // own closing is: one being transmitted elsewhere is passed over.
    const QList<QVariantMap> doRegistro =
        LinhasMDFe(S.Rede, QStringLiteral("select recno from danfemdfe where chv_mdfe=:c order by recno limit 1"),
                   {{QStringLiteral("c"), a.chMDFe}});
    // Held by pointer because a key with no row in the register has nothing to lock and is closed
    // without one. The lock is released at the end of each turn, before the next manifest is
    // offered.
    std::unique_ptr<TTravaRede> trava;
    if (!doRegistro.isEmpty()) {
      const int recno = doRegistro.first().value(QStringLiteral("recno")).toInt();
      trava = std::make_unique<TTravaRede>(NomeTravaTransmissao(kTabelaMDFe, recno));
      if (!tomaTransmissaoMDFe(S, *trava, recno)) continue;
    }
    S.Componente.Eventos = {e};
    const bool enviado = S.Componente.EnviarEvento(1);
    // Marks by access key, not by Recno, so for a manifest that is not in the register it simply
    // changes no row.
    auto marca = [&S, &a]() {
      ExecutaSqlLancamento(QStringLiteral("update danfemdfe set autorizacao=:s where chv_mdfe=:c"),
                           {{QStringLiteral("s"), kEncerrado}, {QStringLiteral("c"), a.chMDFe}}, S.Rede);
    };
    if (enviado) {
      marca();
      imprimeEventoMDFe(S);
    } else {
      // 132 says the manifest was already closed, so the row is brought up to date even though
      // this request was refused.
      if (S.Componente.Resposta.cStat == 132) marca();
      mensagens << resultadoEventoMDFe(S);
      listaMDFe(mensagens, clYellow);
    }
  }
  // The session is left with the answer of the consult, not with that of the last closing.
  S.Resposta = consulta.Xml;
  S.RetornoCompleto = consulta.XmlCompleto;
}

// Picks the content by what the row holds: the authorised XML, else the signed XML of a manifest
// that has a state, else a new build. Whichever is used leaves one manifest in the component's
// list, which the printing at the end depends on.
void ImprimeDamdfeMDFe(SessaoMDFe& S, int Recno) {
  const QVariantMap l = linhaMDFe(S, Recno);
  if (l.isEmpty()) return;
  mdfe::Manifesto enviado;
  if (carregaAutorizadoMDFe(S, l)) {
    // Authorised: the page is the authorised XML's.
  } else if (!textoMDFe(l, "autorizacao").isEmpty() && mdfe::LerXmlMDFe(blobMDFe(l, "xml"), enviado)) {
    // Sent, its answer pending: the manifest as it was signed, the one the
    // authority holds (a new build would show what was edited since).
    S.Componente.Manifestos = {enviado};
  } else {
    DefinirEmpresaMDFe(S, textoMDFe(l, "empresa"));
    // The print's build is stored only on a manifest never sent (checked on
    // the row as it is written): one sent meanwhile at another workstation
    // keeps its XML.
    if (!GerarMDFe(S.Rede, S.Componente, dadosMontagemMDFe(S), l.value(QStringLiteral("id_mdfe")).toInt(), true))
      return;
  }
  const QString status = textoMDFe(l, "autorizacao");
  // Both marks are set on every print, to false as well, since the printer keeps its options from
  // one page to the next.
  S.Damdfe.Opcoes.Cancelado = status == kCancelado;
  S.Damdfe.Opcoes.Encerrado = status == kEncerrado;
  S.Damdfe.ImprimirDAMDFE(S.Componente.Manifestos.front());
}

// Returns the path of the archive. An empty result has two meanings: with *Falha filled something
// failed, without it there was nothing to export and ZipVazio did not ask for an empty archive.
// Nome and Falha may be null. The XML files gathered in the folder of the same name are not
// removed here.
QString ExportaXmlEmZip(TZConnection* Rede, const QString& SqlRegistro, const QVariantMap& Parametros,
                        const QString& Pasta, const char* ColunaChave, const QString& Sufixo, bool ZipVazio,
                        QString* Nome, QString* Falha) {
  // The time down to the second names both folder and archive, so exports made at different
  // moments do not mix.
  const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy_HHmmss"));
  const QDir base(Pasta);
  const QString nome = QStringLiteral("Xml_") + agora;
  if (Nome) *Nome = nome + QStringLiteral(".zip");
  const QString destino = base.filePath(nome);
  MostraAlerta(QStringLiteral("Extraindo arquivos aguarde..."));
  // The way out on failure: it clears the progress notice, which would otherwise stay on the
  // screen, and hands over the reason.
  const auto falhou = [&](const QString& Motivo) {
    MostraAlerta(QString());
    if (Falha) *Falha = Motivo;
    return QString();
  };
  QStringList arquivos;
  for (const QVariantMap& l : LinhasMDFe(Rede, SqlRegistro, Parametros)) {
    // The authorised XML is preferred and the cancellation's stands in when there is none; a row
    // with neither is skipped.
    QString xml = blobMDFe(l, "xmlautorizado");
    if (xml.isEmpty()) xml = blobMDFe(l, "xmlcancelado");
    if (xml.isEmpty()) continue;
    QString chave;
    // Keeps only the key's digits, so a stored prefix does not reach the file name: "MDFe3525"
    // would give "3525".
    for (QChar c : textoMDFe(l, ColunaChave))
      if (c.isDigit()) chave += c;
    // Created when the first XML turns up, so an export that finds nothing leaves no empty folder
    // behind.
    QDir().mkpath(destino);
    const QString arquivo = QDir(destino).filePath(chave + Sufixo);
    if (const QString falha = FalhaAoGravarArquivo(arquivo, xml.toUtf8()); !falha.isEmpty()) return falhou(falha);
    arquivos << arquivo;
  }
  if (arquivos.isEmpty() && !ZipVazio) {
    MostraAlerta(QString());
    return {};
  }
  const QString zip = base.filePath(nome + QStringLiteral(".zip"));
  MostraAlerta(QStringLiteral("Comprimindo arquivos[") + nome + QStringLiteral(".zip], aguarde..."));
  if (arquivos.isEmpty()) {
    // An archive without entries: its end record alone.
    if (const QString falha = FalhaAoGravarArquivo(zip, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        !falha.isEmpty())
      return falhou(falha);
  } else {
    try {
      kv::AdicionaAoZip(zip, arquivos);
    } catch (const EKvErro& e) {
      return falhou(e.mensagem());
    }
  }
  MostraAlerta(QString());
  return zip;
}

QString ExportaXmlMDFe(SessaoMDFe& S, const QString& SqlRegistro, const QVariantMap& Parametros, const QString& Pasta) {
  QString nome, falha;
  const QString zip = ExportaXmlEmZip(S.Rede, SqlRegistro, Parametros, Pasta, "chv_mdfe", QStringLiteral("-mdfe.xml"),
                                      false, &nome, &falha);
  // Tested before the empty path, because a failure returns an empty path too and would be
  // reported as "nothing to export".
  if (!falha.isEmpty()) {
    avisoMDFe(S, QStringLiteral(", a exportação não foi feita: ") + falha + u'!', clRed);
    return {};
  }
  if (zip.isEmpty()) {
    avisoMDFe(S, QStringLiteral(", nenhum manifesto em tela tem XML para exportar!"), clYellow);
    return {};
  }
  avisoMDFe(S, QStringLiteral(", fim da exportação, arquivo gerado e compactado [") + nome + QStringLiteral("]!"),
            clGreen, 5);
  return zip;
}

// The answer rests on whether the file Xsd exists in the schema folder, at the start and again at
// the end. A zip already in its folder is extracted without a download; Baixa may be empty, and
// then a missing zip gives false.
bool ConfereEsquemasTransporte(const QString& Esquemas, const QString& Xsd, const QString& PastaZip, const QString& Zip,
                               const BaixaEsquemas& Baixa) {
  const auto presente = [&] { return QFile::exists(QDir(Esquemas).filePath(Xsd)); };
  if (presente()) return true;
  QDir().mkpath(Esquemas);
  QDir().mkpath(PastaZip);
  const QString arquivo = QDir(PastaZip).filePath(Zip);
  if (!QFile::exists(arquivo) && !(Baixa && Baixa(PastaZip, Zip))) return false;
  // Looked for again after the download: a true from Baixa is not enough without the file in
  // place.
  if (!QFile::exists(arquivo)) return false;
  QString erro;
  try {
    kv::ExtraiZip(arquivo, Esquemas);
  } catch (const EKvErro& e) {
    erro = e.mensagem();
  }
  // An extraction error is shown but does not decide the result: if the wanted schema came out
  // before the error, the check still passes.
  if (!erro.isEmpty())
    MostraMensagem(erro + QStringLiteral(" !!!"), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  return presente();
}

// Adjusts the database first, when the column segundachave is not found in notareferencia and the
// helper object exists. The result speaks of the schemas alone.
bool VerificacoesAberturaMDFe(SessaoMDFe& S, const BaixaEsquemas& Baixa) {
  if (!VerificaTabela(S.Rede, QStringLiteral("notareferencia"), QStringLiteral("segundachave")) && GenericoDb)
    GenericoDb->CriaNotaReferencia(nullptr, S.Rede);
  const QString pasta = PastaSchemasPadraoMDFe(S.PastaPrograma);
  if (ConfereEsquemasTransporte(pasta, QStringLiteral("enviMDFe_v3.00.xsd"),
                                QDir(S.PastaPrograma).filePath(QStringLiteral("mdfe")), QStringLiteral("mdfe.zip"), Baixa))
    return true;
  avisoMDFe(S,
            QStringLiteral(", é necessário a existência da pasta de schemas atualizado no seguinte caminho:") +
                QDir::toNativeSeparators(pasta),
            clRed);
  return false;
}

// Falha is the reason given by the file write, empty when it worked, so callers can pass the
// result straight in without testing it.
void AvisaCopiaNaoGravada(const QString& Apelido, const QString& Documento, const QString& Falha) {
  if (Falha.isEmpty()) return;
  MostraMensagem(Apelido + QStringLiteral(", ") + Documento +
                     QStringLiteral(" continua gravado no banco de dados, mas ") + Falha + u'!',
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
}

void TrataErroMDFe(const SessaoMDFe& S, const std::exception& E) { TrataErroTransporte(S.Apelido, E); }

// Shows the error and writes it to the log. The log also gets the exception's type: through the
// reference, typeid names the class actually thrown, in the compiler's own spelling, which the
// message alone would not tell.
void TrataErroTransporte(const QString& Apelido, const std::exception& E) {
  const QString msg = QString::fromUtf8(E.what()).trimmed();
  MostraMensagem(Apelido + QStringLiteral(", aconteceu o seguinte erro: \n") + msg, QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clYellow, 15, 0);
  GravaLog(QStringLiteral("MDFe-ERRO"), QString::fromLatin1(typeid(E).name()) + QStringLiteral(" - ") + msg);
}

}  // namespace mdfetela
