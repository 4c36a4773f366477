/*
 * Shows messages, notices and alerts and passes log lines on, choosing the route by thread.
 * Messages, notices and log lines first look up the calling thread's diversion; when one is set
 * they go to that hook and no window opens. Otherwise a request object is filled and handed to the
 * dialog layer, and log lines go to the installed writer. The writer and the messenger are plain
 * pointers shared by the program, null until installed, while the diversion belongs to one thread.
 */
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"

#include "common/core/UntFuncoesGenericas_Consultas.h"
#include "common/core/UntFuncoesGenericas_Desvio.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"

namespace {
void cursorPadrao() {
  const auto& s = kv::servicoControles();
  if (s.cursorPadrao) s.cursorPadrao();
}

// Gives the control the focus; one that cannot take it is passed over.
void foca(QWidget* w) {
  const auto& s = kv::servicoControles();
  if (w && s.foca) s.foca(w);
}

// The field a message sends the user back to: focused, its text selected, so
// that the correction is typed over what was refused instead of after it.
void focaParaCorrigir(QWidget* w) {
  const auto& s = kv::servicoControles();
  // Selection follows only a focus that was really taken; a null control or a refused focus ends
  // here.
  if (!w || !s.foca || !s.foca(w)) return;
  if (s.selecionaTexto) s.selecionaTexto(w);
}

AlertaMensageiro& alertaMensageiro() {
  static AlertaMensageiro a = nullptr;
  return a;
}

GravadorLog& gravadorLog() {
  static GravadorLog g = nullptr;
  return g;
}

// Being thread_local, the hook starts empty on each thread, and setting it on a worker leaves the
// main thread's messages alone.
DesvioMensagens& desvio() {
  thread_local DesvioMensagens d;
  return d;
}
}  // namespace

QString MostraMensagem(const QString& Texto, const QString& Titulo, const QString& Tipo, int Linhas, TColor CorFonte,
                       int Tempo, int Largura, QWidget* CampoFoco, bool GravaNoLog, QWidget* ControleFrente,
                       TDataSet* Consulta, int Topo, const QString& Padrao) {
  Q_UNUSED(Padrao);
  // A diverted call ends here whatever GravaNoLog says: no focus moves, no EAbort is raised even
  // with CampoFoco, and Consulta is not released.
  if (const DesvioMensagens* d = DesvioMensagensThread()) {
    (*d)(QStringLiteral("msg:") + Titulo, Texto);
    return QStringLiteral("NAO");
  }
  cursorPadrao();
  if (GravaNoLog) GravaLog(QStringLiteral("msg:") + Titulo, Texto, QString());

  kv::PedidoMensagem p;
  p.texto = Texto;
  p.titulo = Titulo;
  p.tipo = Tipo;
  p.linhas = Linhas;
  p.corFonte = CorFonte;
  p.tempo = Tempo;
  p.largura = Largura;
  p.topo = Topo;
  // Tells a dialog that never came up from one that failed later; only the first is replaced by a
  // default answer below.
  bool criado = false;
  p.aoCriar = [&] {
    criado = true;
    if (GravaNoLog) GravaLog(QStringLiteral("Informativo Recebido"), Texto);
  };
  QString resposta;
  try {
    // EAbort and the program's end are rethrown ahead of the catch-all, which would otherwise take
    // them for a dialog that could not be made.
    resposta = kv::apresentaMensagem(p);
  } catch (const EAbort&) {
    throw;
  } catch (const kv::EProgramaEncerrado&) {
    throw;
  } catch (...) {
    if (criado) throw;
    // The dialog could not be made: the message is logged, and the caller gets the
    // answer nobody gave (a question with a countdown "SIM", anything else "NAO").
    const QString fim = QStringLiteral("\r\n");
    GravaLog(QStringLiteral("DisplayKelvor"), QStringLiteral("-- antes de criar --") + Texto + fim +
                                                  QStringLiteral("texto:") + Texto + fim + QStringLiteral("titulo:") +
                                                  Titulo + fim + QStringLiteral("tipo:") + Tipo + fim +
                                                  QStringLiteral("Linhas:") + QString::number(Linhas) + fim);
    // aoCriar has not run on this path, so the line it would have logged is written here.
    if (GravaNoLog) GravaLog(QStringLiteral("Informativo Recebido"), Texto);
    resposta = (p.pergunta() && Tempo > 0) ? QStringLiteral("SIM") : QStringLiteral("NAO");
  }
  if (!p.pergunta()) resposta = QStringLiteral("NAO");

  if (ControleFrente) {
    const auto& s = kv::servicoControles();
    if (s.trazFrente) s.trazFrente(ControleFrente);
  }
  if (CampoFoco) {
    focaParaCorrigir(CampoFoco);
    // The query must be released before Abort, whose exception skips the rest of the function.
    if (Consulta) LiberaConsultas(Consulta);
    if (Tipo != QLatin1String("?")) Abort();
  } else if (Consulta) {
    LiberaConsultas(Consulta);
  }
  return resposta;
}

QString MostraAviso(const QString& Texto, const QString& Titulo, const QString& Tipo, TColor CorFundo, TColor CorFonte,
                    int Extra, QWidget* CampoFoco, int Tempo) {
  if (const DesvioMensagens* d = DesvioMensagensThread()) {
    if (!Texto.isEmpty()) (*d)(QStringLiteral("msg:") + Titulo, Texto);
    return QStringLiteral("NAO");
  }
  cursorPadrao();
  kv::PedidoAviso p;
  p.texto = Texto;
  p.titulo = Titulo;
  p.tipo = Tipo;
  p.corFundo = CorFundo;
  p.corFonte = CorFonte;
  p.extra = Extra;
  p.tempo = Tempo;
  const QString resposta = kv::apresentaAviso(p);
  if (Tipo != QLatin1String("x")) foca(CampoFoco);
  return resposta;
}

void MostraAlerta(const QString& Texto, int Segundos) {
  // On a diverted thread the banner is dropped; the hook is not called.
  if (DesvioMensagensThread()) return;
  kv::apresentaAlerta(Texto, Segundos);
}

void DefineAlertaMensageiro(AlertaMensageiro a) { alertaMensageiro() = a; }

void MostraAlertaMensageiro(const QString& Texto, const QString& Titulo, const QString& Linha3, int Marca,
                            TColor CorFundo, TColor CorFonte) {
  if (AlertaMensageiro a = alertaMensageiro()) {
    try {
      // An EAbort from the messenger's window stops here, so the caller's operation goes on; other
      // exceptions pass through.
      a(Texto, Titulo, Linha3, Marca, CorFundo, CorFonte);
    } catch (const EAbort&) {
    }
  }
}

void DefineGravadorLog(GravadorLog g) { gravadorLog() = g; }

void GravaLog(const QString& Operacao, const QString& Detalhe, const QString& Usuario) {
  AutorLog autor;
  autor.Usuario = Usuario;
  GravaLog(autor, Operacao, Detalhe);
}

QString UsuarioDoLog(const QString& Apelido) { return PrimeiraMaiuscula(Apelido); }

void GravaLog(const AutorLog& Autor, const QString& Operacao, const QString& Detalhe) {
  // The hook receives only operation and detail, so Autor is not carried across.
  if (const DesvioMensagens* d = DesvioMensagensThread()) {
    (*d)(Operacao, Detalhe);
    return;
  }
  if (GravadorLog g = gravadorLog()) g(Autor, Operacao, Detalhe);
}

void DefineDesvioMensagensThread(DesvioMensagens Desvio) { desvio() = std::move(Desvio); }

// The pointer refers to the thread's own hook object: use it on that thread only, and not after
// the thread ends.
const DesvioMensagens* DesvioMensagensThread() { return desvio() ? &desvio() : nullptr; }
