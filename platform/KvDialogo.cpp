/*
 * Routes messages, notices, alerts, standard dialogs and modal loops through one replaceable
 * function per kind, held in a static slot. Each request goes to the slot's function, or to a
 * fixed fallback when the slot is empty: stderr and a default answer, a cancelled dialog, or
 * nothing for alerts. A modal loop without an executor simply runs. RoteiroDialogos fills the five
 * slots in its constructor, replays queued answers and window steps while recording what it sees,
 * then restores the slots and reports what was left over. Nested scripts must therefore end in the
 * reverse order of their creation.
 */
#include "platform/KvDialogo.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/KvAbort.h"
#include "platform/KvTimer.h"

namespace kv {
namespace {
// Function-local statics are built at first use, so a presenter can be installed even from another
// file's static initialiser.
ApresentadorMensagem& apresentador() {
  static ApresentadorMensagem a;
  return a;
}
ApresentadorAviso& apresentadorAvisoAtual() {
  static ApresentadorAviso a;
  return a;
}
ApresentadorAlerta& apresentadorAlertaAtual() {
  static ApresentadorAlerta a;
  return a;
}
ApresentadorDialogo& apresentadorDialogoAtual() {
  static ApresentadorDialogo a;
  return a;
}
ExecutorModal& executorModal() {
  static ExecutorModal e;
  return e;
}
ServicoControles& controles() {
  static ServicoControles s;
  return s;
}

// The answer a message gets when nobody answers it: a question with a countdown
// answers "SIM" by itself, everything else "NAO".
QString respostaSemUsuario(bool pergunta, int tempo) {
  return (pergunta && tempo > 0) ? QStringLiteral("SIM") : QStringLiteral("NAO");
}

void escreveStderr(const QString& titulo, const QString& texto) {
  std::fprintf(stderr, "[%s] %s\n", titulo.toLocal8Bit().constData(), texto.toLocal8Bit().constData());
}

teste::RelatorFalhasRoteiro& relatorFalhasRoteiro() {
  static teste::RelatorFalhasRoteiro r;
  return r;
}

void relataFalhaRoteiro(const QString& falha) {
  if (relatorFalhasRoteiro()) {
    relatorFalhasRoteiro()(falha);
    return;
  }
  escreveStderr(QStringLiteral("Roteiro de diálogos"), falha);
  std::abort();
}
}  // namespace

void defineApresentadorMensagem(ApresentadorMensagem a) { apresentador() = std::move(a); }
ApresentadorMensagem apresentadorMensagem() { return apresentador(); }

QString apresentaMensagem(const PedidoMensagem& p) {
  if (apresentador()) return apresentador()(p);
  // With a presenter installed, calling aoCriar is the presenter's job; here it is called in its
  // place, so the caller's step still runs without a dialog.
  if (p.aoCriar) p.aoCriar();
  // No presenter (a program without screens): the message goes to stderr and a
  // question takes its countdown's answer.
  escreveStderr(p.titulo, p.texto);
  return respostaSemUsuario(p.pergunta(), p.tempo);
}

void defineApresentadorAviso(ApresentadorAviso a) { apresentadorAvisoAtual() = std::move(a); }
ApresentadorAviso apresentadorAviso() { return apresentadorAvisoAtual(); }

QString apresentaAviso(const PedidoAviso& p) {
  if (apresentadorAvisoAtual()) return apresentadorAvisoAtual()(p);
  if (p.tipo != QLatin1String("x")) escreveStderr(QStringLiteral("Aviso"), p.texto);
  // Only "ERRO1" counts as a question here: with tempo 10 it answers "SIM", with tempo 0 "NAO",
  // and a "?" gets "NAO" whatever its countdown.
  return respostaSemUsuario(p.tipo == QLatin1String("ERRO1"), p.tempo);
}

void defineApresentadorAlerta(ApresentadorAlerta a) { apresentadorAlertaAtual() = std::move(a); }
ApresentadorAlerta apresentadorAlerta() { return apresentadorAlertaAtual(); }

void apresentaAlerta(const QString& texto, int segundos) {
  if (apresentadorAlertaAtual()) apresentadorAlertaAtual()(texto, segundos);
}

void defineApresentadorDialogo(ApresentadorDialogo a) { apresentadorDialogoAtual() = std::move(a); }
ApresentadorDialogo apresentadorDialogo() { return apresentadorDialogoAtual(); }

RespostaDialogo apresentaDialogo(const PedidoDialogo& p) {
  if (apresentadorDialogoAtual()) return apresentadorDialogoAtual()(p);
  // Without screens nobody can choose: the dialog counts as cancelled.
  return {};
}

namespace {
QString escolhe(TipoDialogo tipo, const QString& titulo, const QString& filtro, const QString& pasta,
                const QString& padrao) {
  PedidoDialogo p;
  p.tipo = tipo;
  p.titulo = titulo;
  p.filtro = filtro;
  p.pasta = pasta;
  p.padrao = padrao;
  RespostaDialogo r = apresentaDialogo(p);
  // A confirmed but empty value and a cancelled dialog look the same to the caller; InputQuery
  // tells the two apart.
  return r.ok ? r.valor : QString();
}
}  // namespace

QString DialogoAbrirArquivo(const QString& titulo, const QString& filtro, const QString& pasta,
                            const QString& arquivo) {
  return escolhe(TipoDialogo::AbrirArquivo, titulo, filtro, pasta, arquivo);
}

QString DialogoSalvarArquivo(const QString& titulo, const QString& filtro, const QString& pasta,
                             const QString& arquivo) {
  return escolhe(TipoDialogo::SalvarArquivo, titulo, filtro, pasta, arquivo);
}

QString DialogoEscolherPasta(const QString& titulo, const QString& pasta) {
  return escolhe(TipoDialogo::EscolherPasta, titulo, QString(), pasta, pasta);
}

QString DialogoImprimir(const QString& titulo, const QString& impressora) {
  return escolhe(TipoDialogo::Imprimir, titulo, QString(), QString(), impressora);
}

QString InputBox(const QString& Titulo, const QString& Texto, const QString& Padrao) {
  QString v = Padrao;
  return InputQuery(Titulo, Texto, v) ? v : Padrao;
}

bool InputQuery(const QString& Titulo, const QString& Texto, QString& Valor) {
  PedidoDialogo p;
  p.tipo = TipoDialogo::Entrada;
  p.titulo = Titulo;
  p.texto = Texto;
  p.padrao = Valor;
  RespostaDialogo r = apresentaDialogo(p);
  if (r.ok) Valor = r.valor;
  return r.ok;
}

void defineExecutorModal(ExecutorModal e) { executorModal() = std::move(e); }

// An installed executor takes over completely: it has to run laco itself and return its result, or
// the window's loop never runs.
int executaModal(QObject* janela, const std::function<int()>& laco) {
  if (executorModal()) return executorModal()(janela, laco);
  return laco();
}

bool temExecutorModal() { return static_cast<bool>(executorModal()); }

QString DescricaoJanela(const QObject* janela) {
  if (!janela) return QString();
  // One arg call with three texts fills the places in a single pass, so a "%1" inside a caption
  // stays as text. A window "fCad" of class TfCad titled "Clientes" gives "fCad (TfCad) -
  // Clientes".
  return QStringLiteral("%1 (%2) - %3")
      .arg(janela->objectName(), QString::fromLatin1(janela->metaObject()->className()),
           janela->property("windowTitle").toString());
}

void defineServicoControles(ServicoControles s) { controles() = std::move(s); }
const ServicoControles& servicoControles() { return controles(); }

namespace teste {

void defineRelatorFalhasRoteiro(RelatorFalhasRoteiro r) { relatorFalhasRoteiro() = std::move(r); }

// The initialisers copy the current slots before the body overwrites them. The new functions
// capture this, so the object must stay alive while they are installed.
RoteiroDialogos::RoteiroDialogos(bool mostraReais)
    : mostraReais_(mostraReais),
      anterior_(apresentador()),
      anteriorAviso_(apresentadorAvisoAtual()),
      anteriorAlerta_(apresentadorAlertaAtual()),
      anteriorDialogo_(apresentadorDialogoAtual()),
      anteriorModal_(executorModal()) {
  apresentador() = [this](const PedidoMensagem& p) {
    mensagens_.push_back(p);
    mensagens_.back().aoCriar = nullptr;  // it refers to the caller's frame
    // The earlier presenter receives p with aoCriar intact and calls it itself, hence the return
    // before the call below. With mostraReais and no earlier presenter, the countdown's answer is
    // used and queued answers stay in the queue.
    if (mostraReais_ && anterior_) return anterior_(p);
    if (p.aoCriar) p.aoCriar();
    if (mostraReais_) return respostaSemUsuario(p.pergunta(), p.tempo);
    return respostaMensagem(p);
  };
  apresentadorAvisoAtual() = [this](const PedidoAviso& p) {
    avisos_.push_back(p);
    if (mostraReais_ && anteriorAviso_) return anteriorAviso_(p);
    return respostaSemUsuario(p.tipo == QLatin1String("ERRO1"), p.tempo);
  };
  apresentadorAlertaAtual() = [this](const QString& texto, int segundos) {
    alertas_ << texto;
    if (mostraReais_ && anteriorAlerta_) anteriorAlerta_(texto, segundos);
  };
  apresentadorDialogoAtual() = [this](const PedidoDialogo& p) {
    // mostraReais makes no difference here: the earlier dialog presenter is kept only to be
    // restored, and the script answers.
    dialogos_.push_back(p);
    if (respostasDialogo_.empty()) return RespostaDialogo{};
    RespostaDialogo r = respostasDialogo_.front();
    respostasDialogo_.pop_front();
    return r;
  };
  executorModal() = [this](QObject* janela, const std::function<int()>& laco) { return executa(janela, laco); };
}

RoteiroDialogos::~RoteiroDialogos() {
  // The slots are restored before any fault is reported, so a reporter that shows a message
  // reaches the earlier presenter and not this ending script.
  apresentador() = std::move(anterior_);
  apresentadorAvisoAtual() = std::move(anteriorAviso_);
  apresentadorAlertaAtual() = std::move(anteriorAlerta_);
  apresentadorDialogoAtual() = std::move(anteriorDialogo_);
  executorModal() = std::move(anteriorModal_);

  QStringList sobras = falhas_;
  if (!respostas_.empty()) {
    QStringList l;
    for (const QString& r : respostas_) l << (r.isNull() ? QStringLiteral("(contagem)") : u'"' + r + u'"');
    sobras << QStringLiteral("respostas de mensagem sem uso: ") + l.join(QStringLiteral(", "));
  }
  if (!respostasDialogo_.empty()) {
    QStringList l;
    for (const RespostaDialogo& r : respostasDialogo_)
      l << (r.ok ? u'"' + r.valor + u'"' : QStringLiteral("(cancela)"));
    sobras << QStringLiteral("respostas de diálogo sem uso: ") + l.join(QStringLiteral(", "));
  }
  if (!passos_.empty())
    sobras << QStringLiteral("passos de janela sem uso: %1 (nenhuma janela modal os tomou)").arg(passos_.size());
  for (const QString& f : sobras) relataFalhaRoteiro(f);
}

QStringList RoteiroDialogos::tomaFalhas() { return std::exchange(falhas_, {}); }

QString RoteiroDialogos::respostaMensagem(const PedidoMensagem& p) {
  // A notice uses up a queued answer too, though it returns "NAO" regardless. After one
  // responde("SIM"), a notice followed by a question without countdown gives "NAO" twice, because
  // the notice took the "SIM".
  if (!respostas_.empty()) {
    QString r = respostas_.front();
    respostas_.pop_front();
    if (r.isNull()) return respostaSemUsuario(p.pergunta(), p.tempo);
    return p.pergunta() ? r : QStringLiteral("NAO");
  }
  return respostaSemUsuario(p.pergunta(), p.tempo);
}

void RoteiroDialogos::responde(const QString& resposta) {
  // An empty answer stays distinct from the countdown's (a null text).
  respostas_.push_back(resposta.isNull() ? QStringLiteral("") : resposta);
}

void RoteiroDialogos::respondeContagem() { respostas_.push_back(QString()); }

QStringList RoteiroDialogos::textos() const {
  QStringList l;
  for (const auto& m : mensagens_) l << m.texto;
  return l;
}

const PedidoMensagem& RoteiroDialogos::ultima() const {
  if (mensagens_.empty()) throw std::logic_error("nenhuma mensagem mostrada");
  // The reference points into the recorded list: the next message or limpa() can invalidate it.
  return mensagens_.back();
}

void RoteiroDialogos::respondeDialogo(const QString& valor) { respostasDialogo_.push_back({true, valor}); }

void RoteiroDialogos::cancelaDialogo() { respostasDialogo_.push_back({false, QString()}); }

void RoteiroDialogos::janela(Acao acao) { passos_.push_back({std::move(acao)}); }

// An empty list still counts as a step: the window is accepted, no action runs, and it has
// limiteMs_ to close.
void RoteiroDialogos::janela(std::vector<Acao> acoes) { passos_.push_back(std::move(acoes)); }

// The step is queued as a timer first and then laco blocks; the timers fire inside the event loop
// that laco runs.
int RoteiroDialogos::executa(QObject* janela, const std::function<int()>& laco) {
  const QString descricao = DescricaoJanela(janela);
  janelas_ << descricao;
  QPointer<QObject> alvo(janela);
  // Set when this modal session is over, so that a window shown modally again
  // later is not closed by the watch of an earlier session.
  auto terminou = std::make_shared<bool>(false);
  auto fecha = [alvo, terminou] {
    // Called by name, which needs only QObject and no widget header. Once the window is destroyed
    // or the session is over, it does nothing.
    if (alvo && !*terminou) QMetaObject::invokeMethod(alvo, "close");
  };

  if (passos_.empty()) {
    falhas_ << QStringLiteral("janela modal sem roteiro: ") + descricao;
    QTimer::singleShot(0, janela, fecha);
  } else {
    std::vector<Acao> acoes = std::move(passos_.front());
    // The step leaves the queue before the loop starts, so a modal window opened by one of its
    // actions takes the step after it.
    passos_.pop_front();
    // Copied now: a limiteJanela call made by an action applies to later windows, not to this one.
    const int limite = limiteMs_;
    QTimer::singleShot(0, janela, [this, alvo, terminou, acoes, fecha, descricao, limite] {
      // The window takes the activation and the focus first, as a user would find it.
      AguardaAte([&] { return !alvo || *terminou || alvo->property("isActiveWindow").toBool(); }, 500);
      for (const auto& a : acoes) {
        if (!alvo || *terminou) return;
        // EAbort ends only the action that raised it, and the next one runs; any other
        // std::exception is recorded and drops the remaining actions.
        try {
          a(alvo);
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
          // A step that cannot be done is a fault of the script: the window closes.
          falhas_ << QStringLiteral("%1: %2").arg(descricao, QString::fromUtf8(e.what()));
          fecha();
          return;
        }
      }
      if (!alvo || *terminou) return;
      // The limit counts from the end of the last action, not from the opening: with the default
      // 10000 the window gets ten seconds more.
      QTimer::singleShot(limite, alvo, [this, alvo, terminou, fecha, descricao] {
        if (!alvo || *terminou) return;
        falhas_ << QStringLiteral("janela modal deixada aberta: ") + descricao;
        fecha();
      });
    });
  }
  int r = 0;
  try {
    // Both ways out of the loop set terminou, so a timer still pending for this session finds it
    // set and does nothing.
    r = laco();
  } catch (...) {
    *terminou = true;
    throw;
  }
  *terminou = true;
  return r;
}

}  // namespace teste
}  // namespace kv
