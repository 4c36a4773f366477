/*
 * Turns a component, method and parameter list into a command XML, hands it over as a file in an
 * input folder and polls an output folder for the answer bearing the same session number. Enviar
 * draws the session, builds and logs the masked XML, then calls EnviarComando, which blocks the
 * calling thread until an answer is found or the limit passes. The session number is the only link
 * between command and answer: GerarXMLComando puts it in Identificador and AguardarResposta looks
 * for it there. Failures leave as exceptions, logged just before the throw, and log lines from
 * both classes end in KvRegistrarLinhaLog.
 */
#include "fiscal/sat/KvIntegrador.h"
#include "platform/KvGravaArquivo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeGerador.h"
#include "platform/KvFiscalUtil.h"

namespace {

// A folder trimmed and ending in a separator; empty stays empty.
QString pastaComBarraIntegrador(const QString& pasta) {
  QString p = pasta.trimmed();
  if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\'))) p += QLatin1Char('/');
  return p;
}

// The content of the first element of that name inside the group given, its escapes
// (or CDATA wrapper) undone.
QString textoElementoIntegrador(const QString& xml, const QString& nome) {
  return DecodificarTextoXML(kvfiscal::ConteudoElemento(xml, nome));
}

// The character required after the name keeps longer names out: asking for "retorno" does not
// match an element called "retornoX". A namespace prefix is accepted and case is ignored.
bool temElementoIntegrador(const QString& xml, const QString& nome) {
  static const QString modelo = QStringLiteral("<(\\w+:)?%1[\\s>/]");
  return QRegularExpression(modelo.arg(QRegularExpression::escape(nome)), QRegularExpression::CaseInsensitiveOption)
      .match(xml)
      .hasMatch();
}

// The element's text from its start tag to its end tag, inclusive; empty when absent.
QString elementoInteiroIntegrador(const QString& xml, const QString& nome) {
  // The lazy match stops at the first end tag of that name, so the text of a later sibling is not
  // swallowed. The second alternative covers a self-closing element, which has no end tag.
  const QRegularExpression re(QStringLiteral("<(\\w+:)?%1[\\s>/][\\s\\S]*?</(\\w+:)?%1\\s*>|<(\\w+:)?%1\\s*/>")
                                  .arg(QRegularExpression::escape(nome)));
  return re.match(xml).captured(0);
}

// Replaces the text of each element of those names by "***".
QString mascararElementosIntegrador(QString xml, const QStringList& nomes) {
  for (const QString& nome : nomes) {
    // The name must be followed by a space or the closing bracket, so masking "codigo" leaves
    // codigoDeAtivacao alone, and case matters, so the envelope's Codigo stays readable. Both tags
    // are captured and put back around the asterisks.
    const QRegularExpression re(
        QStringLiteral("(<%1(?:\\s[^>]*)?>)[\\s\\S]*?(</%1\\s*>)").arg(QRegularExpression::escape(nome)));
    xml.replace(re, QStringLiteral("\\1***\\2"));
  }
  return xml;
}

}  // namespace

// The handler gets the flag by reference and starts with it false, so one that only observes lines
// still lets them reach the file. The file is opened in append mode and closed again for each
// line, so nothing is held open between calls.
void KvRegistrarLinhaLog(const TKvGravarLog& evento, const QString& arquivo, const QString& linha) {
  bool tratado = false;
  if (evento) evento(linha, tratado);
  if (tratado || arquivo.isEmpty()) return;
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy HH:mm:ss:zzz")) + QStringLiteral(" - ") +
           linha + QLatin1Char('\n'))
              .toUtf8());
}

QString KvSATMascararRede(const QString& xml) {
  // The proxy_senha entry is needed besides senha, because the pattern ties the name to the
  // opening bracket and would not find senha in the middle of a longer name.
  return mascararElementosIntegrador(xml, {QStringLiteral("codigo"), QStringLiteral("senha"),
                                           QStringLiteral("proxy_senha")});
}

// Relies on Valor coming straight after Nome, with at most white space between them, which is the
// order GerarXMLComando writes. A parameter codigoDeAtivacao with value 12345678 is logged with
// *** as its value; other parameters pass unchanged unless they carry one of the network elements.
QString KvIntegradorMascararSegredos(const QString& xml) {
  // The parameters whose Nome is one of the codes get their Valor masked.
  static const QRegularExpression parametro(
      QStringLiteral("(<Parametro>\\s*<Nome>\\s*(?:codigoDeAtivacao|novoCodigo|confNovoCodigo)\\s*</Nome>\\s*<Valor>)"
                     "[\\s\\S]*?(</Valor>)"),
      QRegularExpression::CaseInsensitiveOption);
  QString r = xml;
  r.replace(parametro, QStringLiteral("\\1***\\2"));
  // The network document travels escaped inside its CDATA: mask its elements there.
  return KvSATMascararRede(r);
}

// ---------------------------------------------------------------------------
// Answer envelope
// ---------------------------------------------------------------------------

void TIntegradorResposta::LerResposta(const QString& xml) {
  const QString integrador = kvfiscal::ConteudoElemento(xml, QStringLiteral("Integrador"));
  // Without an Integrador wrapper, or with an empty one, the search runs over the whole text, so a
  // bare IntegradorResposta is read too.
  const QString resposta = kvfiscal::ConteudoElemento(integrador.isEmpty() ? xml : integrador,
                                                      QStringLiteral("IntegradorResposta"));
  Codigo = textoElementoIntegrador(resposta, QStringLiteral("Codigo"));
}

// ---------------------------------------------------------------------------
// File exchange
// ---------------------------------------------------------------------------

TComandoIntegrador::TComandoIntegrador() {
  // Every wait and time limit in this class goes through these two functions. Replace them
  // together: a pause that does not advance the clock would keep EnviarComando's loop from
  // reaching its limit.
  Relogio = [] { return QDateTime::currentMSecsSinceEpoch(); };
  Dormir = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

QDateTime TComandoIntegrador::agora() const { return QDateTime::fromMSecsSinceEpoch(Relogio()); }
QString TComandoIntegrador::agoraTexto(const QString& mascara) const { return agora().toString(mascara); }

// Does not return, so callers need no return after it. State the caller should find afterwards,
// such as ErroTimeout, must be set before the call.
void TComandoIntegrador::falha(const QString& mensagem) {
  if (Log) Log(QStringLiteral("EComandoIntegradorException: ") + mensagem);
  throw EComandoIntegradorException(mensagem);
}

void TComandoIntegrador::Clear() {
  UltimoErro.clear();
  UltimaResposta.clear();
  IntegradorResposta.Clear();
  ErroTimeout = false;
}

void TComandoIntegrador::GravarBackup(const QString& nome, const QString& dados) {
  if (PastaBackup.isEmpty()) return;
  QString pasta = PastaBackup;
  // PastaBackup is stored as given, unlike the input and output folders, so the separator is added
  // here. The copies are then grouped in one subfolder per day of the exchange clock.
  if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\'))) pasta += QLatin1Char('/');
  pasta += agora().toString(QStringLiteral("yyyyMMdd"));
  // The copies carry the activation code: the folder and the files are the program
  // user's alone.
  QDir().mkpath(pasta);
  QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Only the last extension is dropped, so a request's .tmp name and an answer's .xml name both
  // end up as .xml in the backup folder.
  const QString arquivo = pasta + QLatin1Char('/') + QFileInfo(nome).completeBaseName() + QStringLiteral(".xml");
  // The request goes to the Integrador without its copy; the log tells which
  // copy is missing and why.
  if (const QString falha = FalhaAoGravarArquivo(arquivo, dados.toUtf8(), true); !falha.isEmpty() && Log)
    Log(QStringLiteral("Cópia da requisição não gravada: ") + falha);
}

// Writing under .tmp first means that a reader looking for .xml files never meets a half-written
// command; the rename makes it appear complete. The backup is taken before the rename, and a
// failure to write it does not stop the command, while a failed write or rename throws.
QString TComandoIntegrador::CriarArquivo(const QString& nomeBase, const QString& dados) {
  const QString temporario = nomeBase + QStringLiteral(".tmp");
  if (Log) Log(QStringLiteral("Criando arquivo: ") + temporario);
  if (QString motivo; !GravaArquivoInteiro(temporario, dados.toUtf8(), &motivo))
    falha(QStringLiteral("Erro ao criar o arquivo: ") + temporario + QStringLiteral(" (") + motivo + u')');
  GravarBackup(temporario, dados);
  const QString final = nomeBase + QStringLiteral(".xml");
  if (Log) Log(QStringLiteral("Renomeando arquivo: ") + temporario + QStringLiteral(" para: ") + final);
  // QFile::rename does not overwrite an existing file, so a leftover with the final name would
  // make the rename fail.
  QFile::remove(final);
  if (!QFile::rename(temporario, final))
    falha(QStringLiteral("Erro ao renomear o arquivo: ") + temporario + QStringLiteral(" para: ") + final);
  return final;
}

// Makes a single pass over the folder and returns empty when no file matches; the repetition is up
// to EnviarComando. Files of other sessions are left in place, and only the matching one is
// deleted.
QString TComandoIntegrador::AguardarResposta(int numeroSessao) {
  if (Log)
    Log(agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - AguardaArqResposta, sessao: ") +
        QString::number(numeroSessao));
  const QDir pasta(PastaOutput.isEmpty() ? QStringLiteral(".") : PastaOutput);
  const QFileInfoList arquivos = pasta.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
  // The list is taken before this pause, so a file that has just appeared gets at least 50 ms for
  // its writer to finish before it is read.
  Dormir(50);
  for (const QFileInfo& info : arquivos) {
    // The folder is the Integrador's, and anything may lie there: a file larger
    // than any answer is left unread (read whole, it would hold the memory).
    if (info.size() > TamanhoMaximoResposta) {
      if (Log)
        Log(QStringLiteral("Arquivo de %1 bytes não lido na pasta de respostas: ").arg(info.size()) +
            info.fileName());
      continue;
    }
    QString texto;
    // A file that cannot be opened, for instance because its writer still holds it, is tried five
    // times with four pauses between, so one locked file can hold up the pass for about 2 seconds.
    for (int tentativa = 1; tentativa <= 5; ++tentativa) {
      QFile f(info.absoluteFilePath());
      if (f.open(QIODevice::ReadOnly)) {
        // Asking for one byte over the limit reveals a file that grew after its size was checked;
        // its text then stays empty and it is skipped below.
        const QByteArray bytes = f.read(TamanhoMaximoResposta + 1);
        if (bytes.size() <= TamanhoMaximoResposta) texto = QString::fromUtf8(bytes);
        break;
      }
      if (tentativa < 5) Dormir(500);
    }
    const QString identificador = kvfiscal::ConteudoElemento(texto, QStringLiteral("Identificador"));
    // Text without an Identificador, including a file that could not be read, is passed over
    // without being deleted, so a later pass can try it again.
    if (identificador.isEmpty()) continue;
    bool ok = false;
    const int valor = textoElementoIntegrador(identificador, QStringLiteral("Valor")).toInt(&ok);
    if (!ok || valor != numeroSessao) continue;
    QFile::remove(info.absoluteFilePath());
    return texto.trimmed();
  }
  return QString();
}

// Prefers retorno over Resposta. An Erro element is kept whole, tags included, in UltimoErro, even
// when a result was found. With neither a result nor an error the whole XML is returned, so an
// empty return means that UltimoErro holds the reason. UltimoErro is not reset here, so Clear must
// have run before.
QString TComandoIntegrador::ExtrairRetorno(const QString& xml) {
  QString resultado;
  if (temElementoIntegrador(xml, QStringLiteral("retorno")))
    resultado = textoElementoIntegrador(xml, QStringLiteral("retorno"));
  else if (temElementoIntegrador(xml, QStringLiteral("Resposta")))
    resultado = textoElementoIntegrador(xml, QStringLiteral("Resposta"));
  if (temElementoIntegrador(xml, QStringLiteral("Erro"))) UltimoErro = elementoInteiroIntegrador(xml, QStringLiteral("Erro"));
  if (resultado.isEmpty() && UltimoErro.isEmpty()) resultado = xml;
  return resultado;
}

QString TComandoIntegrador::EnviarComando(int numeroSessao, const QString& nomeComando, int timeoutSegundos,
                                          const QString& xml) {
  Clear();
  // PastaInput is joined directly to the name, which is why its setter guarantees the final
  // separator. The base name is kept without extension so that a rewritten command can derive a
  // new name from it.
  const QString baseComando = PastaInput + nomeComando.toLower() + QLatin1Char('-') + QString::number(numeroSessao);
  QString arquivoComando = CriarArquivo(baseComando, xml);

  const qint64 inicio = Relogio();
  // Zero or a negative value falls back to Timeout, and anything below 25 seconds is raised to 25:
  // a request for 10 waits 25, one for 40 waits 40.
  int limite = timeoutSegundos > 0 ? timeoutSegundos : Timeout;
  if (limite <= 25) limite = 25;
  qint64 proximaVerificacao = inicio + 5000;

  QString resposta = AguardarResposta(numeroSessao);
  while (resposta.isEmpty() && Relogio() < inicio + qint64(limite) * 1000) {
    Dormir(100);
    resposta = AguardarResposta(numeroSessao);
    // The pickup check runs about every 5 seconds, while the folder is polled on each turn. If the
    // command file is gone it has been taken, and the loop just keeps waiting for the answer.
    if (!resposta.isEmpty() || Relogio() <= proximaVerificacao) continue;
    proximaVerificacao = Relogio() + 5000;
    if (!QFileInfo::exists(arquivoComando)) continue;
    // The Integrador has not taken the command. Take it back with a rename away from
    // its .xml name: only when that succeeds was the file still untaken, and only
    // then is it written again (a deleted file the Integrador had just taken would
    // run the command twice).
    if (Log) Log(QStringLiteral("Apagando arquivo não processado: ") + arquivoComando);
    const QString retirado = arquivoComando + QStringLiteral(".retirado");
    if (!QFile::rename(arquivoComando, retirado)) continue;
    QFile::remove(retirado);
    // The new name adds the time to the original base, so suffixes do not pile up over several
    // rewrites. The start time is not reset: rewriting does not extend the limit.
    arquivoComando = CriarArquivo(baseComando + QLatin1Char('-') + agora().toString(QStringLiteral("HHmmss")), xml);
  }

  // Runs with or without an answer, and before the timeout exception, so a command given up on is
  // not left in the input folder to be executed later.
  if (QFileInfo::exists(arquivoComando)) {
    if (Log) Log(QStringLiteral("Apagando arquivo: ") + arquivoComando);
    QFile::remove(arquivoComando);
  }
  if (resposta.isEmpty()) {
    ErroTimeout = true;
    falha(QStringLiteral("Sem Resposta do Integrador"));
  }
  GravarBackup(nomeComando + QStringLiteral("-resposta-") + QString::number(numeroSessao) + QStringLiteral(".xml"),
               resposta);
  if (Log) Log(QStringLiteral("RespostaIntegrador: ") + resposta);
  UltimaResposta = resposta;
  IntegradorResposta.LerResposta(resposta);
  // With code EE the caller gets the full envelope instead of extracted text, and UltimoErro stays
  // empty.
  if (IntegradorResposta.Codigo == QLatin1String("EE")) return resposta;
  return ExtrairRetorno(resposta);
}

// ---------------------------------------------------------------------------
// Component
// ---------------------------------------------------------------------------

TKvIntegrador::TKvIntegrador(QObject* parent) : QObject(parent) {
  Comando.PastaInput = QStringLiteral("Integrador/Input/");
  Comando.PastaOutput = QStringLiteral("Integrador/Output/");
  // The lambda holds this object's pointer; Comando is a member, so the two end together.
  // OnGravarLog and ArqLOG are read at each line, so they may be set after construction.
  Comando.Log = [this](const QString& linha) { RegistrarLog(linha); };
}

TKvIntegrador::~TKvIntegrador() = default;

void TKvIntegrador::SetPastaInput(const QString& pasta) {
  // An empty folder stays empty, and command files then go to the current directory.
  if (pasta != Comando.PastaInput) Comando.PastaInput = pastaComBarraIntegrador(pasta);
}

void TKvIntegrador::SetPastaOutput(const QString& pasta) {
  if (pasta != Comando.PastaOutput) Comando.PastaOutput = pastaComBarraIntegrador(pasta);
}

// Names are compared without regard to case, and a replaced value keeps its position and the
// spelling first used. An empty value for an unknown name does nothing.
void TKvIntegrador::SetParametro(const QString& nome, const QString& valor) {
  for (auto it = parametros_.begin(); it != parametros_.end(); ++it) {
    if (it->first.compare(nome, Qt::CaseInsensitive) != 0) continue;
    if (valor.isEmpty())
      parametros_.erase(it);
    else
      it->second = valor;
    return;
  }
  if (!valor.isEmpty()) parametros_.emplace_back(nome, valor);
}

QString TKvIntegrador::Parametro(const QString& nome) const {
  for (const auto& [n, v] : parametros_)
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
  return QString();
}

// Resets only what describes the command. Folders, timeout, log settings, Retornos and the state
// of the last exchange in Comando remain.
void TKvIntegrador::Clear() {
  NumeroSessao = 0;
  NomeMetodo.clear();
  NomeComponente.clear();
  parametros_.clear();
}

void TKvIntegrador::SetNomeMetodo(const QString& nome, bool homologacao) {
  // With homologacao set, ConsultarSAT becomes HConsultarSAT. The prefix is added on each call, so
  // pass the plain name.
  NomeMetodo = homologacao ? QStringLiteral("H") + nome : nome;
}

void TKvIntegrador::RegistrarLog(const QString& linha) { KvRegistrarLinhaLog(OnGravarLog, ArqLOG, linha); }

void TKvIntegrador::GerarNumeroSessao() {
  // The upper bound is exclusive, so the draw runs from 0 to 999998. The handler receives the
  // number by reference and may replace it; a zero or negative replacement is discarded in favour
  // of the draw.
  const int sorteado = static_cast<int>(QRandomGenerator::global()->bounded(999999));
  NumeroSessao = sorteado;
  if (OnGetNumeroSessao) OnGetNumeroSessao(NumeroSessao);
  if (NumeroSessao <= 0) NumeroSessao = sorteado;
}

QString TKvIntegrador::GerarXMLComando() const {
  TGerador g;
  auto campo = [&g](const QString& tag, const QString& valor) {
    // A value that already carries a CDATA section is written between its tags by hand instead of
    // going through wCampo, so that the section reaches the output as it is.
    if (valor.contains(QLatin1String("<![CDATA[")))
      g.wTextoBruto(QStringLiteral("<") + tag + QLatin1Char('>') + valor + QStringLiteral("</") + tag + QLatin1Char('>'));
    else
      g.wCampo(fcTexto, u"", tag, 1, 99, 1, valor);
  };
  g.wGrupo(QStringLiteral("Integrador"));
  g.wGrupo(QStringLiteral("Identificador"));
  campo(QStringLiteral("Valor"), QString::number(NumeroSessao));
  g.wGrupo(QStringLiteral("/Identificador"));
  g.wGrupo(QStringLiteral("Componente Nome=\"") + NomeComponente + QLatin1Char('"'));
  g.wGrupo(QStringLiteral("Metodo Nome=\"") + NomeMetodo + QLatin1Char('"'));
  g.wGrupo(QStringLiteral("Parametros"));
  for (const auto& [nome, valor] : parametros_) {
    g.wGrupo(QStringLiteral("Parametro"));
    campo(QStringLiteral("Nome"), nome);
    campo(QStringLiteral("Valor"), valor);
    g.wGrupo(QStringLiteral("/Parametro"));
  }
  g.wGrupo(QStringLiteral("/Parametros"));
  g.wGrupo(QStringLiteral("/Metodo"));
  g.wGrupo(QStringLiteral("/Componente"));
  g.wGrupo(QStringLiteral("/Integrador"));
  return g.ArquivoFormatoXML;
}

// Throws when the method name is empty, when no answer comes in time, or when the answer yields no
// text, in which case the message is the Erro element. Retornos and the last exchange's state are
// cleared first, so after an exception Retornos is empty.
QString TKvIntegrador::Enviar(bool AdicionarNumeroSessao) {
  Retornos.clear();
  Comando.Clear();
  GerarNumeroSessao();
  if (AdicionarNumeroSessao) {
    // Removes the number left by the previous send, since the parameters survive between calls;
    // otherwise a second send would carry two. The new one goes in front of all other parameters,
    // and this must happen before the XML is generated.
    for (auto it = parametros_.begin(); it != parametros_.end(); ++it)
      if (it->first.compare(QLatin1String("numeroSessao"), Qt::CaseInsensitive) == 0) {
        parametros_.erase(it);
        break;
      }
    parametros_.insert(parametros_.begin(), {QStringLiteral("numeroSessao"), QString::number(NumeroSessao)});
  }
  const QString xml = GerarXMLComando();
  if (NomeMetodo.isEmpty()) {
    RegistrarLog(QStringLiteral("EIntegradorException: NomeMetodo não definido"));
    throw EIntegradorException(QStringLiteral("NomeMetodo não definido"));
  }
  const QString nomeComando =
      NomeMetodo + QLatin1Char('-') + Comando.agoraTexto(QStringLiteral("yyyyMMddHHmmss"));
  RegistrarLog(QStringLiteral("Sessão: ") + QString::number(NumeroSessao) + QStringLiteral(", Dados: ") +
               KvIntegradorMascararSegredos(xml));
  QString resposta = Comando.EnviarComando(NumeroSessao, nomeComando, Comando.Timeout, xml);
  RegistrarLog(QStringLiteral("Sessão: ") + QString::number(NumeroSessao) + QStringLiteral(", Resposta: ") + resposta);
  if (resposta.isEmpty()) {
    const QString m = Comando.UltimoErro.isEmpty() ? QStringLiteral("Sem resposta do Integrador") : Comando.UltimoErro;
    RegistrarLog(QStringLiteral("EIntegradorException: ") + m);
    throw EIntegradorException(m);
  }
  // Drops a leading backslash and quote, two characters, so they do not stick to the first field.
  if (resposta.startsWith(QLatin1String("\\\""))) resposta.remove(0, 2);
  Retornos = resposta.split(QLatin1Char('|'));
  // A closing separator would add an empty last field: "a|b|" splits into a, b and an empty text,
  // and only a and b are kept. Empty fields in the middle stay, so positions are preserved.
  if (resposta.endsWith(QLatin1Char('|'))) Retornos.removeLast();
  return resposta;
}
