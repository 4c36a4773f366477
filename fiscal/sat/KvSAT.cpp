/*
 * Runs the commands of a SAT or MF-e fiscal device and turns its answers into loaded documents and
 * saved files. A command puts its text in comando_, IniciaComando draws a session number and marks
 * the component as waiting, Executar takes the answer from an event handler or from the binding,
 * and FinalizaComando clears the waiting mark and parses the answer into Resposta. Sale,
 * cancellation and session queries then read the returned XML into CFe or CFeCanc. SetModelo picks
 * the binding and must come before Inicializar, and no command runs until Inicializar has
 * succeeded in starting that binding. The steps share numeroSessao_, sessaoConsultada_ and
 * tentativasValidarSessao_, through which an answer with the wrong session number is recovered by
 * a nested query.
 */
#include "fiscal/sat/KvSAT.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <chrono>

#include "fiscal/dfeLeitor.h"
#include "fiscal/sat/KvSATDinamico_cdecl.h"
#include "fiscal/sat/KvSATDinamico_stdcall.h"
#include "fiscal/sat/KvSATMFe_integrador.h"
#include "platform/KvFiscalUtil.h"
#include "platform/KvSysUtils.h"

namespace {

const QString kDeclaracaoUTF8SAT = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Decodes strictly: without the abort flag Qt skips characters outside the alphabet, and a damaged
// field would come out as altered bytes instead of an error. oQue is UTF-8 text that names the
// field in the message.
QByteArray base64DoCampoSAT(const QString& campo, const char* oQue) {
  auto r = QByteArray::fromBase64Encoding(campo.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!r) throw EKvSATErro(QStringLiteral("Resposta do SAT com %1 fora do padrão Base64").arg(QString::fromUtf8(oQue)));
  return *r;
}

}  // namespace

bool KvSATChaveDeArquivo(const QString& chave) {
  static const QRegularExpression quarentaEQuatro(QStringLiteral("^[0-9]{44}$"));
  return quarentaEQuatro.match(chave).hasMatch();
}

// Looks for the declaration only in the first 50 characters, in any letter case, and wants "utf-8"
// after "encoding". In the declaration above, "encoding" starts at index 20 and "UTF-8" at 30, so
// a text that begins with it is returned unchanged, while one that begins at its root element gets
// the declaration in front.
QString KvSATComoUTF8(const QString& dados) {
  const QString inicio = dados.left(50).toLower();
  const qsizetype encoding = inicio.indexOf(QLatin1String("encoding"));
  if (encoding >= 0 && inicio.indexOf(QLatin1String("utf-8"), encoding) > encoding) return dados;
  return kDeclaracaoUTF8SAT + dados;
}

// ---------------------------------------------------------------------------
// Extract link
// ---------------------------------------------------------------------------

TKvSATExtratoClass::~TKvSATExtratoClass() {
  // Unlinks only when the component still points at this layout, so destroying a layout that was
  // already replaced leaves the new one linked. The derived part is gone by now: SetExtrato may
  // call only non-virtual methods of the layout on this path.
  if (kvSAT_ && kvSAT_->Extrato() == this) kvSAT_->SetExtrato(nullptr);
}

// ---------------------------------------------------------------------------
// Setup
// ---------------------------------------------------------------------------

TKvSAT::TKvSAT() : Config(this), ConfigArquivos(this), binding_(std::make_unique<TKvSATClass>(this)) {}

// The layout is not owned, so it only loses its pointer back to this component. The binding was
// given this component and is destroyed first, while the other members still exist; left to the
// member order, it would outlive comando_ and the other members declared after it.
TKvSAT::~TKvSAT() {
  if (extrato_) extrato_->DefinirKvSAT(nullptr);
  binding_.reset();
}

// The code is not stored here: each call asks the handler again.
QString TKvSAT::CodigoDeAtivacao() const {
  QString codigo;
  if (OnGetcodigoDeAtivacao) OnGetcodigoDeAtivacao(codigo);
  return codigo;
}

// The checks come before the old binding is released, so a refused change leaves both the model
// and its binding as they were.
void TKvSAT::SetModelo(TKvSATModelo modelo) {
  if (modelo == modelo_) return;
  if (inicializado_) throw EKvSATErro(QStringLiteral("Não é possível mudar o Modelo com o SAT Inicializado"));
  // integrador_ is a QPointer, so this also refuses an integrator that was assigned and has since
  // been destroyed.
  if (modelo == mfe_Integrador_XML && !integrador_)
    throw EKvSATErro(QStringLiteral("Componente KvIntegrador não atribuido a KvSAT"));
  // The old binding goes before the new one is built, so the two never exist side by side.
  binding_.reset();
  switch (modelo) {
    case satDinamico_cdecl:
      binding_ = std::make_unique<TKvSATDinamico_cdecl>(this);
      break;
    case satDinamico_stdcall:
      binding_ = std::make_unique<TKvSATDinamico_stdcall>(this);
      break;
    case mfe_Integrador_XML:
      binding_ = std::make_unique<TKvSATMFe_integrador_XML>(this);
      break;
    default:
      // With no model chosen there is still a base binding object, so binding_ can be called
      // without a null test; Inicializar is what refuses satNenhum.
      binding_ = std::make_unique<TKvSATClass>(this);
  }
  modelo_ = modelo;
}

// Keeps both ends of the link in step: the former layout forgets this component before the new one
// learns of it. Null just unlinks. The component never deletes a layout.
void TKvSAT::SetExtrato(TKvSATExtratoClass* extrato) {
  if (extrato == extrato_) return;
  if (extrato_ && extrato_->KvSAT()) extrato_->DefinirKvSAT(nullptr);
  extrato_ = extrato;
  if (extrato_) extrato_->DefinirKvSAT(this);
}

// "/opt/sat/" becomes "/opt/sat/libsat.so" and "/opt/sat/outra.so" stays as it is. A folder needs
// its closing separator: "/opt/sat" is taken as the name of the library.
void TKvSAT::SetNomeDLL(const QString& nome) {
  if (nome == nomeDLL_) return;
  QString valor = nome.trimmed();
  if (valor.isEmpty() || valor.endsWith(QLatin1Char('/')) || valor.endsWith(QLatin1Char('\\'))) {
    if (!valor.isEmpty() && !valor.endsWith(QLatin1Char('/')) && !valor.endsWith(QLatin1Char('\\')))
      valor += QLatin1Char('/');
    valor += QStringLiteral("libsat.so");
  }
  nomeDLL_ = valor;
}

void TKvSAT::RegistrarLog(const QString& linha) { KvRegistrarLinhaLog(OnGravarLog, ArqLOG, linha); }

void TKvSAT::Inicializar() {
  if (inicializado_) return;
  if (modelo_ == satNenhum) throw EKvSATErro(QStringLiteral("Modelo de SAT não definido"));
  // An error here leaves inicializado_ false, so commands stay refused and Inicializar can be
  // called again.
  binding_->Inicializar();
  // Seeded from the clock so that each start draws another series of session numbers.
  sorteio_.seed(static_cast<std::mt19937::result_type>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  RegistrarLog(QStringLiteral("KvSAT.Inicializado"));
  // Must be set before the version query below, which is itself a command and would be refused by
  // IniciaComando.
  inicializado_ = true;
  // Assigned directly, not through SetAguardandoResposta, so OnAguardandoRespostaChange is not
  // called at start-up.
  aguardandoResposta_ = false;
  siglaModelo_ = QStringLiteral("CFe");
  // A version already configured is kept and spares the query; zero or less means that the device
  // is asked.
  if (Config.infCFe_versaoDadosEnt <= 0) Config.infCFe_versaoDadosEnt = VerificarVersaoSAT();
}

// Drops what was learned from the device (status, last answer, network data). CFe and CFeCanc are
// kept, so the last documents can still be printed.
void TKvSAT::DesInicializar() {
  if (!inicializado_) return;
  binding_->DesInicializar();
  RegistrarLog(QStringLiteral("KvSAT.DesInicializado"));
  inicializado_ = false;
  Status.LimparStatus();
  Resposta.Clear();
  Rede.Clear();
}

// ---------------------------------------------------------------------------
// Documents
// ---------------------------------------------------------------------------

void TKvSAT::InicializaCFe(TCFe* ACFe) {
  // Without an argument the component's own CFe is prepared. Either way the document is emptied
  // first, so nothing of an earlier sale remains in it.
  TCFe& c = ACFe ? *ACFe : CFe;
  c.Clear();
  c.Ide.CNPJ = Config.ide_CNPJ;
  c.Ide.tpAmb = Config.ide_tpAmb;
  c.Ide.numeroCaixa = Config.ide_numeroCaixa;
  QString assinatura;
  if (OnGetsignAC) OnGetsignAC(assinatura);
  c.Ide.signAC = assinatura;
  c.Ide.mod = 59;
  c.Emit.CNPJ = Config.emit_CNPJ;
  c.Emit.IE = Config.emit_IE;
  c.Emit.IM = Config.emit_IM;
  c.Emit.cRegTrib = Config.emit_cRegTrib;
  c.Emit.cRegTribISSQN = Config.emit_cRegTribISSQN;
  c.Emit.indRatISSQN = Config.emit_indRatISSQN;
  // Inicializar may fill this setting from the device, so a CF-e prepared before it carries only
  // what was configured by hand.
  c.infCFe.versaoDadosEnt = Currency(Config.infCFe_versaoDadosEnt);
}

// Builds the cancellation request from the CF-e in memory, which must be loaded first. The key
// goes into chCanc with the "CFe" prefix in front of its digits; NomeArquivoCFeCanc takes that
// prefix off again when it names a file.
void TKvSAT::CFe2CFeCanc() {
  CFeCanc.Clear();
  CFeCanc.infCFe.versao = double(CFe.infCFe.versao);
  CFeCanc.infCFe.chCanc = siglaModelo_ + CFe.infCFe.Id;
  CFeCanc.infCFe.DataHora = CFe.Ide.DataHora;
  CFeCanc.Ide.CNPJ = CFe.Ide.CNPJ;
  CFeCanc.Ide.signAC = CFe.Ide.signAC;
  CFeCanc.Ide.numeroCaixa = CFe.Ide.numeroCaixa;
  CFeCanc.Dest.CNPJCPF = CFe.Dest.CNPJCPF;
}

// An extract of a sale needs a CF-e with a key. A cancellation extract is content with either
// document, so it can still be printed when only CFeCanc was loaded.
void TKvSAT::VerificarExtrato(bool cancelamento) {
  if (!extrato_) throw EKvSATErro(QStringLiteral("Nenhum componente \"KvSATExtrato\" associado"));
  if (!cancelamento && CFe.infCFe.Id.isEmpty()) throw EKvSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
  if (cancelamento && CFe.infCFe.Id.isEmpty() && CFeCanc.infCFe.Id.isEmpty())
    throw EKvSATErro(QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
}

void TKvSAT::ImprimirExtrato() {
  VerificarExtrato(false);
  extrato_->ImprimirExtrato(&CFe);
}

void TKvSAT::ImprimirExtratoResumido() {
  VerificarExtrato(false);
  extrato_->ImprimirExtratoResumido(&CFe);
}

void TKvSAT::ImprimirExtratoCancelamento() {
  VerificarExtrato(true);
  extrato_->ImprimirExtratoCancelamento(&CFe, &CFeCanc);
}

// A name given by the caller skips the key test. EnviarDadosVenda relies on this, because a sale
// has no key until the device authorises it.
QString TKvSAT::NomeArquivoCFe(const QString& pasta, const QString& nome, const QString& sufixo,
                               const QString& extensao) {
  QString arquivo = nome;
  if (arquivo.isEmpty()) {
    // The key comes from the device's answer: it names a file only as the digits of
    // an access key.
    if (!KvSATChaveDeArquivo(CFe.infCFe.Id))
      throw EKvSATErro(QStringLiteral("Chave do CF-e inválida para nome de arquivo: \"%1\"").arg(CFe.infCFe.Id));
    arquivo = ConfigArquivos.PrefixoArqCFe + CFe.infCFe.Id;
  }
  // The folder depends on the issuer and the issue date held in CFe, so the document must be
  // loaded before its file is named.
  const QString caminho = ConfigArquivos.CalcPath(pasta, CFe.Emit.CNPJ, CFe.Ide.dEmi());
  QDir().mkpath(caminho);
  // The parts are joined with nothing between them, so the path from CalcPath must end in a
  // separator.
  return caminho + arquivo + sufixo + extensao;
}

QString TKvSAT::NomeArquivoCFeCanc(const QString& pasta, const QString& nome, const QString& sufixo,
                                   const QString& extensao) {
  QString arquivo = nome;
  if (arquivo.isEmpty()) {
    // The cancellation's own key comes first. Before the device answers there is none, and the
    // request is named by the key of the CF-e it cancels: "CFe" plus 44 digits loses its first
    // three characters and leaves the 44 digits.
    QString chave = CFeCanc.infCFe.Id;
    if (chave.isEmpty()) {
      const QString chCanc = CFeCanc.infCFe.chCanc.trimmed();
      chave = chCanc.startsWith(siglaModelo_, Qt::CaseInsensitive) ? chCanc.mid(siglaModelo_.size()) : chCanc;
    }
    if (!KvSATChaveDeArquivo(chave))
      throw EKvSATErro(QStringLiteral("Chave do cancelamento inválida para nome de arquivo: \"%1\"").arg(chave));
    arquivo = ConfigArquivos.PrefixoArqCFeCanc + chave;
  }
  const QString caminho = ConfigArquivos.CalcPath(pasta, CFeCanc.Emit.CNPJ, CFeCanc.Ide.dEmi());
  QDir().mkpath(caminho);
  return caminho + arquivo + sufixo + extensao;
}

// ---------------------------------------------------------------------------
// Command frame
// ---------------------------------------------------------------------------

void TKvSAT::SetAguardandoResposta(bool v) {
  // The handler hears only real changes, not repeated values.
  if (v == aguardandoResposta_) return;
  aguardandoResposta_ = v;
  if (OnAguardandoRespostaChange) OnAguardandoRespostaChange();
}

void TKvSAT::GerarNumeroSessao() {
  // Both bounds are included, so the number runs from 0 to 999998 and never has more than six
  // digits, the width EnviarDadosVenda pads it to.
  numeroSessao_ = std::uniform_int_distribution<int>(0, 999998)(sorteio_);
  if (OnGetNumeroSessao) OnGetNumeroSessao(numeroSessao_);
}

void TKvSAT::IniciaComando() {
  if (!inicializado_) throw EKvSATErro(QStringLiteral("KvSAT não foi inicializado corretamente"));
  // The mark stays set while the event or the binding runs, so a handler that starts another
  // command from inside one is refused here.
  if (aguardandoResposta_)
    throw EKvSATErro(QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão %1").arg(numeroSessao_));
  // Forgets the session of an earlier query. ConsultarNumeroSessao sets it again after this call.
  sessaoConsultada_ = 0;
  GerarNumeroSessao();
  RespostaComando.clear();
  QString linha = QStringLiteral("NumeroSessao: ") + QString::number(numeroSessao_);
  if (!comando_.isEmpty()) linha += QStringLiteral(" - Comando: ") + comando_;
  RegistrarLog(linha);
  SetAguardandoResposta(true);
}

// Example of a recovery with one attempt allowed: command 123 gets an answer marked 500, so
// attempt 1 sends a query for 123 under a new number, say 777. An answer marked 123 matches
// sessaoConsultada_ and is accepted as the lost one. An answer marked with neither number makes
// attempt 2, which exceeds the limit and raises.
void TKvSAT::FinalizaComando(const QString& resposta) {
  // The answer reaches here as text: the binding decoded it from the device's code
  // page where it left the library.
  RespostaComando = resposta;
  // Must come before the recovery below, whose nested command would otherwise find the component
  // busy.
  SetAguardandoResposta(false);
  comando_.clear();
  QString linha = QStringLiteral("NumeroSessao: ") + QString::number(numeroSessao_);
  if (!RespostaComando.isEmpty()) linha += QStringLiteral(" - Resposta:") + RespostaComando;
  RegistrarLog(linha);
  Resposta.Processar(RespostaComando);

  if (Resposta.numeroSessao != numeroSessao_) {
    if (Resposta.numeroSessao != sessaoConsultada_) {
      // While a query is running, the session to ask for again is the one first lost, not the
      // number of the failed query.
      const int s = sessaoConsultada_ != 0 ? sessaoConsultada_ : numeroSessao_;
      const QString m = QStringLiteral("ERRO: Sessao retornada pelo SAT [%1], diferente da enviada [%2].")
                            .arg(Resposta.numeroSessao)
                            .arg(numeroSessao_);
      RegistrarLog(QStringLiteral("   ") + m);
      // With validation off, a wrong number is only logged and the answer is used as it came.
      if (ValidarNumeroSessaoResposta) {
        ++tentativasValidarSessao_;
        // The counter lives across the nested calls, which is what ends the recursion.
        if (tentativasValidarSessao_ > NumeroTentativasValidarSessao) {
          // The recovery gave up: the next command starts with all its attempts.
          tentativasValidarSessao_ = 0;
          throw EKvSATErro(m);
        }
        RegistrarLog(QStringLiteral("   Consultando Sessao [%1], tentativa: %2").arg(s).arg(tentativasValidarSessao_));
        ConsultarNumeroSessao(s);
        // The nested query has ended with its own pass through this method, SEFAZ message
        // included; going on would report that message twice.
        return;
      }
    } else if (sessaoConsultada_ > 0) {
      RegistrarLog(QStringLiteral("   Sessao [%1] recuperada com sucesso").arg(sessaoConsultada_));
    }
  } else if (Resposta.codigoDeRetorno == 11003 && sessaoConsultada_ > 0 && tentativasValidarSessao_ > 0) {
    // Here the device answered the query under the query's own number, so the lost answer did not
    // come back. The counter tells a recovery from a query the caller made directly, which just
    // finds code 11003 in Resposta.
    tentativasValidarSessao_ = 0;
    throw EKvSATErro(QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(sessaoConsultada_));
  }
  // Reached with an accepted answer, so the next command starts with its full number of attempts.
  tentativasValidarSessao_ = 0;
  if (OnMensagemSEFAZ && (Resposta.codigoSEFAZ > 0 || !Resposta.mensagemSEFAZ.isEmpty()))
    OnMensagemSEFAZ(Resposta.codigoSEFAZ, Resposta.mensagemSEFAZ);
}

// An event that gives an empty text counts as no answer, and the device is then asked.
QString TKvSAT::Executar(const std::function<QString()>& evento, const std::function<QString()>& binding) {
  QString resposta;
  try {
    if (evento) resposta = evento();
    if (resposta.isEmpty()) resposta = binding();
  } catch (...) {
    // The command ends in every case; an error of its own end takes the place of
    // the first.
    FinalizaComando(resposta);
    throw;
  }
  // Outside the try, so an error raised while ending the command does not end it a second time.
  FinalizaComando(resposta);
  return resposta;
}

// ---------------------------------------------------------------------------
// Answers that carry documents
// ---------------------------------------------------------------------------

void TKvSAT::ProcessarRespostaVenda() {
  // Cleared before the code is tested, so that after any other answer the caller does not find the
  // text of an earlier sale.
  FalhaRespostaVenda.clear();
  XmlRespostaVenda.clear();
  if (Resposta.codigoDeRetorno != 6000) return;
  // The device has authorised the sale: whatever of its answer cannot be read is
  // told (FalhaRespostaVenda), never raised, so the caller keeps what it has.
  try {
    if (Resposta.Campos.size() < 7)
      throw EKvSATErro(QStringLiteral("Resposta de venda do SAT sem o CF-e (%1 campos)").arg(Resposta.Campos.size()));
    QString xml = KvTextoDeArquivoXML(base64DoCampoSAT(Resposta.Campos.at(6), "o CF-e"));
    // The decoded text may lack an XML declaration; it is added when no complete "<?...?>" is
    // found.
    const qsizetype abre = xml.indexOf(QLatin1String("<?"));
    if (abre < 0 || xml.indexOf(QLatin1String("?>"), abre) < 0) xml.prepend(kDeclaracaoUTF8SAT);
    // Stored before the parsing, so the device's XML survives a document that fails to load or to
    // be saved.
    XmlRespostaVenda = xml;
    CFe.CarregarXML(xml);
    if (ConfigArquivos.SalvarCFe) {
      const QString arquivo = NomeArquivoCFe(ConfigArquivos.PastaCFeVenda());
      CFe.SalvarArquivo(arquivo);
      RegistrarLog(QStringLiteral("  Gravando XML Venda recebido: ") + arquivo);
    }
    // With saving on, NomeArquivoCFe has already refused such a key; this test covers the case
    // where saving is off.
    if (!KvSATChaveDeArquivo(CFe.infCFe.Id))
      throw EKvSATErro(QStringLiteral("Chave do CF-e fora do padrão: \"%1\"").arg(CFe.infCFe.Id));
  } catch (const std::exception& e) {
    FalhaRespostaVenda = QString::fromUtf8(e.what());
    RegistrarLog(QStringLiteral("  Venda autorizada, resposta não lida: ") + FalhaRespostaVenda);
  }
}

void TKvSAT::ProcessarRespostaCancelamento(const QString& ChavePedida) {
  FalhaRespostaCancelamento.clear();
  XmlRespostaCancelamento.clear();
  if (Resposta.codigoDeRetorno != 7000) return;
  // The device has cancelled the CF-e: whatever of its answer cannot be read is
  // told (FalhaRespostaCancelamento), never raised, so the caller still records
  // a cancellation the device will not make a second time.
  try {
    if (Resposta.Campos.size() < 7)
      throw EKvSATErro(
          QStringLiteral("Resposta de cancelamento do SAT sem o documento (%1 campos)").arg(Resposta.Campos.size()));
    XmlRespostaCancelamento = KvTextoDeArquivoXML(base64DoCampoSAT(Resposta.Campos.at(6), "o cancelamento"));
    CFeCanc.Clear();
    CFeCanc.CarregarXML(XmlRespostaCancelamento);
    if (!KvSATChaveDeArquivo(CFeCanc.infCFe.Id))
      throw EKvSATErro(QStringLiteral("Chave do cancelamento fora do padrão: \"%1\"").arg(CFeCanc.infCFe.Id));
    // A document that cancels another CF-e than the one asked for is no
    // cancellation of it: kept only as the device's raw answer.
    const QString pedida = kvfiscal::SomenteDigitos(ChavePedida);
    // Both keys are reduced to digits, so a "CFe" prefix on one side only does not make them
    // differ.
    const QString cancelada = kvfiscal::SomenteDigitos(CFeCanc.infCFe.chCanc);
    // A session query passes no key, since it cannot tell which CF-e the recovered command meant
    // to cancel, and the comparison is skipped.
    if (!pedida.isEmpty() && cancelada != pedida) {
      XmlRespostaCancelamento.clear();
      throw EKvSATErro(QStringLiteral("o documento devolvido cancela o CF-e [%1], não o CF-e pedido [%2]")
                           .arg(cancelada, pedida));
    }
    // Saving comes after the comparison, so a document that cancels another CF-e is not written
    // among the cancellations.
    if (ConfigArquivos.SalvarCFeCanc) {
      const QString arquivo = NomeArquivoCFeCanc(ConfigArquivos.PastaCFeCancelamento());
      CFeCanc.SalvarArquivo(arquivo);
      RegistrarLog(QStringLiteral("  Gravando XML Cancelamento recebido: ") + arquivo);
    }
  } catch (const std::exception& e) {
    FalhaRespostaCancelamento = QString::fromUtf8(e.what());
    RegistrarLog(QStringLiteral("  Cancelamento feito, resposta não lida: ") + FalhaRespostaCancelamento);
  }
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

namespace {
// An event of the component that answers in place of the device.
std::function<QString()> eventoSAT(const TKvSATEvento& e) {
  // An unset handler gives an empty function, which Executar skips.
  if (!e) return {};
  // Holds a reference to the handler, not a copy, so the result must not outlive the member it was
  // made from. The commands use it up before they return.
  return [&e] {
    QString r;
    e(r);
    return r;
  };
}
std::function<QString()> eventoDadosSAT(const TKvSATEventoDados& e, const QString& dados) {
  if (!e) return {};
  // The data is copied while the handler is only referred to, so the handler must outlive the
  // function made here.
  return [&e, dados] {
    QString r;
    e(dados, r);
    return r;
  };
}
}  // namespace

QString TKvSAT::AssociarAssinatura(const QString& cnpjValue, const QString& assinaturaCNPJs) {
  const QString cnpj = kvfiscal::SomenteDigitos(cnpjValue);
  // comando_ is set before IniciaComando because that call writes it to the log; FinalizaComando
  // empties it.
  comando_ = QStringLiteral("AssociarAssinatura( ") + cnpj + QStringLiteral(", ") + assinaturaCNPJs + QStringLiteral(" )");
  IniciaComando();
  return Executar({}, [&] { return binding_->AssociarAssinatura(cnpj, assinaturaCNPJs); });
}

QString TKvSAT::AtivarSAT(int subComando, const QString& CNPJ, int cUF) {
  const QString cnpj = kvfiscal::SomenteDigitos(CNPJ);
  comando_ = QStringLiteral("AtivarSAT( %1, %2, %3 )").arg(subComando).arg(cnpj).arg(cUF);
  IniciaComando();
  return Executar({}, [&] { return binding_->AtivarSAT(subComando, cnpj, cUF); });
}

QString TKvSAT::AtualizarSoftwareSAT() {
  comando_ = QStringLiteral("AtualizarSoftwareSAT");
  IniciaComando();
  return Executar({}, [&] { return binding_->AtualizarSoftwareSAT(); });
}

QString TKvSAT::BloquearSAT() {
  comando_ = QStringLiteral("BloquearSAT");
  IniciaComando();
  return Executar({}, [&] { return binding_->BloquearSAT(); });
}

QString TKvSAT::CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento) {
  comando_ = QStringLiteral("CancelarUltimaVenda( ") + chave + QStringLiteral(", ") + dadosCancelamento +
             QStringLiteral(" )");
  const QString ch = chave.trimmed();
  // Parameters are checked before IniciaComando, so a refused call leaves no command open.
  if (ch.isEmpty()) throw EKvSATErro(QStringLiteral("Parâmetro: \"chave\" não informado"));
  QString dados = dadosCancelamento.trimmed();
  if (dados.isEmpty()) throw EKvSATErro(QStringLiteral("Parâmetro: \"dadosCancelamento\" não informado"));
  dados = KvSATComoUTF8(dados);
  // The request is saved before the command starts, so an error while naming or writing the file
  // needs no clean-up of the waiting mark.
  if (ConfigArquivos.SalvarEnvio) {
    const QString arquivo = NomeArquivoCFeCanc(ConfigArquivos.PastaEnvio(), QString(), QStringLiteral("-env"));
    cfe::CFeGravarTexto(arquivo, dados);
    RegistrarLog(QStringLiteral("  Gravando XML Cancelamento enviado: ") + arquivo);
  }
  IniciaComando();
  const QString r = Executar(eventoDadosSAT(OnCancelarUltimaVenda, dados),
                             [&] { return binding_->CancelarUltimaVenda(ch, dados); });
  // The key asked for goes along, so that the returned document can be checked against it.
  ProcessarRespostaCancelamento(ch);
  return r;
}

// CFeCanc must already hold the request, for instance from CFe2CFeCanc.
QString TKvSAT::CancelarUltimaVenda() {
  return CancelarUltimaVenda(CFeCanc.infCFe.chCanc, CFeCanc.GerarXML(true));
}

QString TKvSAT::ComunicarCertificadoICPBRASIL(const QString& certificado) {
  comando_ = QStringLiteral("ComunicarCertificadoICPBRASIL( ") + certificado + QStringLiteral(" )");
  IniciaComando();
  return Executar({}, [&] { return binding_->ComunicarCertificadoICPBRASIL(certificado); });
}

// Works both ways: a text given is loaded into Rede, so the component holds what it sends; with no
// text, the document is written from Rede. The device gets the full document, and only the log
// gets the masked one.
QString TKvSAT::ConfigurarInterfaceDeRede(const QString& dadosConfiguracao) {
  QString dados = dadosConfiguracao;
  if (!dados.isEmpty())
    Rede.CarregarXML(dados);
  else
    dados = Rede.ObterXML();
  // The network document carries the Wi-Fi, PPPoE and proxy pass phrases: the log
  // gets them masked.
  comando_ = QStringLiteral("ConfigurarInterfaceDeRede( ") + KvSATMascararRede(dados) + QStringLiteral(" )");
  IniciaComando();
  return Executar({}, [&] { return binding_->ConfigurarInterfaceDeRede(dados); });
}

QString TKvSAT::ConsultarNumeroSessao(int cNumeroDeSessao) {
  comando_ = QStringLiteral("ConsultarNumeroSessao( %1 )").arg(cNumeroDeSessao);
  IniciaComando();
  // Must follow IniciaComando, which sets this field to zero, and precede Executar, whose end
  // compares it with the session in the answer.
  sessaoConsultada_ = cNumeroDeSessao;
  const QString r = Executar(eventoDadosSAT(OnConsultarNumeroSessao, QString::number(cNumeroDeSessao)),
                             [&] { return binding_->ConsultarNumeroSessao(cNumeroDeSessao); });
  // The recovered session may have been a sale or a cancellation, so both readers run. Each goes
  // by its own return code and clears its result fields when the answer is not its own.
  ProcessarRespostaVenda();
  ProcessarRespostaCancelamento();
  return r;
}

QString TKvSAT::ConsultarSAT() {
  comando_ = QStringLiteral("ConsultarSAT");
  IniciaComando();
  return Executar(eventoSAT(OnConsultarSAT), [&] { return binding_->ConsultarSAT(); });
}

QString TKvSAT::ConsultarStatusOperacional() {
  comando_ = QStringLiteral("ConsultarStatusOperacional");
  IniciaComando();
  const QString r =
      Executar(eventoSAT(OnConsultaStatusOperacional), [&] { return binding_->ConsultarStatusOperacional(); });
  // Another code leaves Status and Rede with the values they had.
  if (Resposta.codigoDeRetorno == 10000) KvSATLerStatusOperacional(Resposta.Campos, Status, Rede);
  return r;
}

QString TKvSAT::DesbloquearSAT() {
  comando_ = QStringLiteral("DesbloquearSAT");
  IniciaComando();
  return Executar({}, [&] { return binding_->DesbloquearSAT(); });
}

QString TKvSAT::EnviarDadosVenda(const QString& dadosVenda) {
  QString dados = dadosVenda.trimmed();
  comando_ = QStringLiteral("EnviarDadosVenda( ") + dados + QStringLiteral(" )");
  if (dados.isEmpty()) throw EKvSATErro(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
  dados = KvSATComoUTF8(dados);
  // Comes before the saving here, unlike in a cancellation, because the file name uses the session
  // number drawn by this call.
  IniciaComando();
  if (ConfigArquivos.SalvarEnvio) {
    try {
      // The name is made of the prefix, the local time to the second and the session number in six
      // digits: session 42 ends in "-000042".
      const QString nome = ConfigArquivos.PrefixoArqCFe + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
                           QLatin1Char('-') + QStringLiteral("%1").arg(numeroSessao_, 6, 10, QLatin1Char('0')).left(6);
      const QString arquivo = NomeArquivoCFe(ConfigArquivos.PastaEnvio(), nome, QStringLiteral("-env"));
      cfe::CFeGravarTexto(arquivo, dados);
      RegistrarLog(QStringLiteral("  Gravando XML Venda enviado: ") + arquivo);
    } catch (...) {
      // The command is already open, so it is ended with an empty answer; otherwise the component
      // would stay busy and refuse the commands that follow.
      FinalizaComando(QString());
      throw;
    }
  }
  RegistrarLog(QStringLiteral("  Inicio do Envio"));
  QElapsedTimer relogio;
  relogio.start();
  // The time covers the answer wherever it came from, the event's or the device's.
  const auto evento = eventoDadosSAT(OnEnviarDadosVenda, dados);
  const QString r = Executar({}, [&] {
    QString resposta;
    // The same order as in Executar, repeated here so that the event falls inside the timed part.
    if (evento) resposta = evento();
    if (resposta.isEmpty()) resposta = binding_->EnviarDadosVenda(dados);
    RegistrarLog(QStringLiteral("  Tempo de Processamento: ") + FormatFloat(QStringLiteral("##0.000"), relogio.elapsed() / 1000.0) +
                 QStringLiteral(" segundos"));
    return resposta;
  });
  ProcessarRespostaVenda();
  return r;
}

// The sale must already be filled in CFe, usually on top of what InicializaCFe sets. The answer is
// loaded back into that same CFe.
QString TKvSAT::EnviarDadosVenda() { return EnviarDadosVenda(CFe.GerarXML(true)); }

void TKvSAT::ExtrairLogs(QByteArray& dados) {
  comando_ = QStringLiteral("ExtrairLogs");
  IniciaComando();
  Executar(eventoSAT(OnExtrairLogs), [&] { return binding_->ExtrairLogs(); });
  // The log is the sixth field, hence more than five are needed before index 5 is read. A field
  // that is not Base64 raises, although the command itself has ended by then.
  if (Resposta.Campos.size() > 5 && Resposta.codigoDeRetorno == 15000)
    dados = base64DoCampoSAT(Resposta.Campos.at(5), "o log");
}

void TKvSAT::ExtrairLogs(QStringList& linhas) {
  QByteArray dados;
  ExtrairLogs(dados);
  QString texto = QString::fromUtf8(dados);
  // Line ends are made equal before the split, so no line keeps a trailing carriage return.
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  linhas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
  // A closing line break would add an empty last entry: "a\r\nb\r\n" splits into "a", "b" and "",
  // and ends as two lines.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
}

void TKvSAT::ExtrairLogs(const QString& arquivo) {
  // Tested first, so the device is not asked for a log that has nowhere to go.
  if (arquivo.trimmed().isEmpty()) throw EKvSATErro(QStringLiteral("Nome para Arquivo de Log não especificado"));
  QStringList linhas;
  ExtrairLogs(linhas);
  QString texto;
  for (const QString& l : linhas) texto += l + QLatin1Char('\n');
  cfe::CFeGravarTexto(arquivo, texto);
}

// Unlike EnviarDadosVenda, the text goes out exactly as given and no document is read from the
// answer, so CFe and XmlRespostaVenda keep their values.
QString TKvSAT::TesteFimAFim(const QString& dadosVenda) {
  comando_ = QStringLiteral("TesteFimAFim( ") + dadosVenda + QStringLiteral(" )");
  IniciaComando();
  return Executar({}, [&] { return binding_->TesteFimAFim(dadosVenda); });
}

QString TKvSAT::TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao, const QString& novoCodigo) {
  // The codes stay out of the log.
  comando_ = QStringLiteral("TrocarCodigoDeAtivacao(***, %1, *** )").arg(opcao);
  IniciaComando();
  return Executar({}, [&] { return binding_->TrocarCodigoDeAtivacao(codigoDeAtivacao, opcao, novoCodigo); });
}

QString TKvSAT::ConsultarUltimaSessaoFiscal() {
  comando_ = QStringLiteral("ConsultarUltimaSessaoFiscal");
  IniciaComando();
  return Executar({}, [&] { return binding_->ConsultarUltimaSessaoFiscal(); });
}

// Asks the device anew on each call, which also refreshes Status and Rede. For example, "00,07"
// becomes "00.07" and reads as 0.07; with a minimum of 0.08 the call raises, and with the default
// 0 it returns 0.07.
double TKvSAT::VerificarVersaoSAT(double minimo) {
  ConsultarStatusOperacional();
  if (Resposta.codigoDeRetorno != 10000)
    throw EKvSATErro(QStringLiteral("VerificarVersaoSAT: Erro ao ConsultarStatusOperacional"));
  QString texto = Status.VER_LAYOUT.trimmed();
  texto.replace(QLatin1Char(','), QLatin1Char('.'));
  // Digits with one separator, as the device writes it ("0.08", "00,07"): "1e5" or
  // "inf" would become the version every sale is written with.
  double versao = -1;
  try {
    versao = KvDecimalEstritoXML(texto, QStringLiteral("VER_LAYOUT"));
  } catch (const EConvertError&) {
  }
  if (versao <= 0) throw EKvSATErro(QStringLiteral("VerificarVersaoSAT: Falha ao ler versão do SAT"));
  if (minimo > 0 && versao < minimo)
    throw EKvSATErro(QStringLiteral("VerificarVersaoSAT: SAT não suporta a versão [%1]")
                         .arg(QString::number(minimo, 'f', 2).replace(QLatin1Char('.'), FormatSettings().DecimalSeparator)));
  return versao;
}
