#pragma once
// The dialog service: every message, notice, alert, standard dialog (open or save
// a file, choose a folder, print, type a value) and every modal window of the
// system reaches the user through it. The program installs presenters that show
// the real windows; tests install the script of kv::teste::RoteiroDialogos, which
// answers for the user and records everything shown.
//
// This part has no widgets: data modules use it too. The screen layer fills the
// control service (focus a control, bring it to the front, the default cursor).
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/KvCor.h"

class QObject;
class QWidget;

namespace kv {

// ---- Messages (MostraMensagem) -------------------------------------------

struct PedidoMensagem {
  QString texto;
  QString titulo;
  QString tipo;  // "?" question, "ERRO1" question with the notice picture, anything else a notice
  int linhas = 0;
  TColor corFonte = clRed;
  int tempo = 0;  // seconds of the answer countdown, 0 none
  int largura = 0;
  int topo = 0;
  // Called by the presenter once its dialog exists and before the user sees it
  // (the caller logs the message there); a presenter that fails before calling it
  // could not make its dialog.
  std::function<void()> aoCriar;
  bool pergunta() const { return tipo == QLatin1String("?") || tipo == QLatin1String("ERRO1"); }
};

// Shows one message and returns the answer, "SIM" or "NAO".
using ApresentadorMensagem = std::function<QString(const PedidoMensagem&)>;
void defineApresentadorMensagem(ApresentadorMensagem a);
ApresentadorMensagem apresentadorMensagem();
QString apresentaMensagem(const PedidoMensagem& p);

// ---- Notice box (MostraAviso) and alert banner (MostraAlerta) ------------

struct PedidoAviso {
  QString texto;
  QString titulo;
  QString tipo;  // "+" add a line, "x" close, "ok" fresh modal notice, "OK"/"ERRO" modal notice
  TColor corFundo = clWhite;
  TColor corFonte = clBlack;
  int extra = 0;
  int tempo = 0;
};
// Returns the answer, "SIM" or "NAO".
using ApresentadorAviso = std::function<QString(const PedidoAviso&)>;
void defineApresentadorAviso(ApresentadorAviso a);
ApresentadorAviso apresentadorAviso();
QString apresentaAviso(const PedidoAviso& p);

// An empty text hides the banner; segundos > 0 hides it by itself.
using ApresentadorAlerta = std::function<void(const QString& texto, int segundos)>;
void defineApresentadorAlerta(ApresentadorAlerta a);
ApresentadorAlerta apresentadorAlerta();
void apresentaAlerta(const QString& texto, int segundos);

// ---- Standard dialogs ------------------------------------------------------

enum class TipoDialogo { AbrirArquivo, SalvarArquivo, EscolherPasta, Imprimir, Entrada };

struct PedidoDialogo {
  TipoDialogo tipo = TipoDialogo::AbrirArquivo;
  QString titulo;
  QString texto;       // the prompt of an input box
  QString padrao;      // starting value: file name, folder, typed value, printer name
  QString filtro;      // file filter, "Descrição|*.xml|Todos|*.*" or Qt form "Descrição (*.xml)"
  QString pasta;       // starting folder of the file dialogs
  bool senha = false;  // input box hides what is typed
};

struct RespostaDialogo {
  bool ok = false;
  QString valor;  // the file, folder, typed value or printer chosen
};

using ApresentadorDialogo = std::function<RespostaDialogo(const PedidoDialogo&)>;
void defineApresentadorDialogo(ApresentadorDialogo a);
ApresentadorDialogo apresentadorDialogo();
RespostaDialogo apresentaDialogo(const PedidoDialogo& p);

// Shorthands of the standard dialogs; an empty text (or false) when cancelled.
QString DialogoAbrirArquivo(const QString& titulo, const QString& filtro = QString(), const QString& pasta = QString(),
                            const QString& arquivo = QString());
QString DialogoSalvarArquivo(const QString& titulo, const QString& filtro = QString(), const QString& pasta = QString(),
                             const QString& arquivo = QString());
QString DialogoEscolherPasta(const QString& titulo, const QString& pasta = QString());
// The printer chosen in the print dialog; empty when cancelled.
QString DialogoImprimir(const QString& titulo = QString(), const QString& impressora = QString());
// As the class library's InputBox: the typed value, or Padrao when cancelled.
QString InputBox(const QString& Titulo, const QString& Texto, const QString& Padrao);
// As InputQuery: true when confirmed; Valor holds the typed value.
bool InputQuery(const QString& Titulo, const QString& Texto, QString& Valor);

// ---- Modal windows ----------------------------------------------------------

// Every modal loop (ShowModal) runs through the executor: the program runs the
// loop as it is; the test driver schedules its scripted actions on the window
// first. Returns the loop's modal result.
using ExecutorModal = std::function<int(QObject* janela, const std::function<int()>& laco)>;
void defineExecutorModal(ExecutorModal e);
int executaModal(QObject* janela, const std::function<int()>& laco);
// Whether an executor is installed (a test script drives the modal windows).
bool temExecutorModal();
// "objectName (class) - caption" of a window, as scripts and faults name it.
QString DescricaoJanela(const QObject* janela);

// ---- Controls ----------------------------------------------------------------

// Filled by the screen layer; empty functions do nothing (programs without screens).
struct ServicoControles {
  std::function<bool(QWidget*)> foca;        // focus; false when it cannot take the focus
  std::function<void(QWidget*)> trazFrente;  // bring to the front
  std::function<void()> cursorPadrao;        // screen cursor back to the arrow
  // Selects the whole text of an editable text field, so that what is typed next
  // replaces it; other controls are left as they are.
  std::function<void(QWidget*)> selecionaTexto;
};
void defineServicoControles(ServicoControles s);
const ServicoControles& servicoControles();

namespace teste {

// Scripts what the user does and records what was shown. While an object lives
// it replaces the presenters and the modal executor.
//
// Messages: answers are taken in order; with none left a question answers with
// its countdown ("SIM" when it has one, "NAO" otherwise) and a notice "NAO".
// Notice boxes answer "NAO" (or a countdown question "SIM") and alerts are only
// recorded. Standard dialogs take the scripted replies in order; with none left
// they are cancelled.
//
// Modal windows: each one opened takes the next scripted step: its actions run
// in order against the window once it is shown (the screen layer's helpers in
// platform/gui/KvDialogoGui.h type into the focused control, press a button, set a
// modal result). A window that is still open a while after its step ran
// (limiteJanela) is closed with mrCancel and recorded as a fault; a window with
// no step left is closed at once and recorded as a fault.
//
// With mostraReais, messages, notices and alerts are recorded and then shown by
// the presenters installed before (the real dialogs), whose modal windows the
// scripted steps drive; scripted message answers are not used then.
//
// A script is a promise of what the user will meet: when the object ends with
// scripted answers, dialog replies or window steps left unused, or with faults
// recorded (falhas) that the test did not take (tomaFalhas), each is reported
// to the fault reporter, so a check placed inside a window's step cannot pass
// without the window.
// Receives each fault a script ends with. Test programs install one that fails
// the running test. With none installed the fault is written to stderr and the
// program stops: a script never ends with a fault unseen.
using RelatorFalhasRoteiro = std::function<void(const QString& falha)>;
void defineRelatorFalhasRoteiro(RelatorFalhasRoteiro r);

class RoteiroDialogos {
public:
  using Acao = std::function<void(QObject* janela)>;

  explicit RoteiroDialogos(bool mostraReais = false);
  ~RoteiroDialogos();
  RoteiroDialogos(const RoteiroDialogos&) = delete;
  RoteiroDialogos& operator=(const RoteiroDialogos&) = delete;

  // Messages.
  void responde(const QString& resposta);  // "SIM" or "NAO" for the next message
  void respondeContagem();                 // the next message takes its countdown's answer
  const std::vector<PedidoMensagem>& mensagens() const { return mensagens_; }
  QStringList textos() const;
  const PedidoMensagem& ultima() const;
  void limpa() { mensagens_.clear(); }

  // Notice boxes and alerts.
  const std::vector<PedidoAviso>& avisos() const { return avisos_; }
  QStringList alertas() const { return alertas_; }  // texts in order; "" for each hide

  // Standard dialogs.
  void respondeDialogo(const QString& valor);  // confirmed with this value
  void cancelaDialogo();
  const std::vector<PedidoDialogo>& dialogos() const { return dialogos_; }

  // Modal windows.
  void janela(Acao acao);
  void janela(std::vector<Acao> acoes);
  void limiteJanela(int ms) { limiteMs_ = ms; }
  // "objectName (class) - caption" of each modal window opened, in order.
  QStringList janelas() const { return janelas_; }
  // Faults of the script: windows without a step or left open.
  QStringList falhas() const { return falhas_; }
  // The faults recorded so far, taken: a test that expects them checks them here,
  // and they are not reported when the script ends.
  QStringList tomaFalhas();
  int passosRestantes() const { return static_cast<int>(passos_.size()); }

private:
  QString respostaMensagem(const PedidoMensagem& p);
  int executa(QObject* janela, const std::function<int()>& laco);

  bool mostraReais_;
  ApresentadorMensagem anterior_;
  ApresentadorAviso anteriorAviso_;
  ApresentadorAlerta anteriorAlerta_;
  ApresentadorDialogo anteriorDialogo_;
  ExecutorModal anteriorModal_;
  std::deque<QString> respostas_;
  std::vector<PedidoMensagem> mensagens_;
  std::vector<PedidoAviso> avisos_;
  QStringList alertas_;
  std::deque<RespostaDialogo> respostasDialogo_;
  std::vector<PedidoDialogo> dialogos_;
  std::deque<std::vector<Acao>> passos_;
  QStringList janelas_;
  QStringList falhas_;
  int limiteMs_ = 10000;
};

}  // namespace teste
}  // namespace kv
