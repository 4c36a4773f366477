/*
 * Shows the portal's query page for one access key and turns the result page into a stored note.
 * FormShow starts one timer that opens the page, and a second timer then runs the preparation
 * script until the page is ready for the user. Separately, each finished load is probed for the
 * result, and the first one found is written and closes the window. ConsultarNFePortal wraps this
 * in a modal call and hands back Resposta.
 */
#include "fiscal/gui/SCConsultaNFE.h"

#include <QTimer>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "platform/KvArquivos.h"
#include "platform/gui/web/KvNavegador.h"

TFSCConsultaNFe::TFSCConsultaNFe(const QString& chave, const QString& pasta, const QString& host, QWidget* owner)
    : TForm(owner, QStringLiteral("FSCConsultaNFe")), chave_(chave), pasta_(pasta), host_(host) {
  setupUi(this);
  SetPosition(poScreenCenter);
  KvNavegador::Opcoes o;
  o.privado = true;  // nothing of the portal is cached or kept
  WebBrowser = new KvNavegador(o, panelWebBrowser);
  WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
  panelWebBrowser->layout()->addWidget(WebBrowser);
  panelWebBrowser->hide();
  TimerInicializar = new QTimer(this);
  TimerInicializar->setObjectName(QStringLiteral("TimerInicializar"));
  TimerInicializar->setInterval(nfeportal::kIntervaloInicializarMs);
  TimerInicializar->setSingleShot(true);
  TimerExibirWebBrowser = new QTimer(this);
  TimerExibirWebBrowser->setObjectName(QStringLiteral("TimerExibirWebBrowser"));
  TimerExibirWebBrowser->setInterval(nfeportal::kIntervaloExibirMs);
  TimerExibirWebBrowser->setSingleShot(true);
  connect(TimerInicializar, &QTimer::timeout, this, [this] { TimerInicializarTimer(); });
  connect(TimerExibirWebBrowser, &QTimer::timeout, this, [this] { TimerExibirWebBrowserTimer(); });
  connect(WebBrowser, &KvNavegador::Carregado, this, [this](bool ok) { WebBrowserDocumentComplete(ok); });
  OnShow = [this](QObject*) { FormShow(); };
}

void TFSCConsultaNFe::FormShow() {
  // When the browser is unavailable the window only shows the reason: no timer starts, and the
  // user has to close it.
  if (!KvNavegador::Disponivel()) {
    panelStatus->setText(KvNavegador::TextoIndisponivel());
    return;
  }
  // The private profile starts empty: there is no cache of the portal to clear.
  TimerInicializar->start();
}

void TFSCConsultaNFe::TimerInicializarTimer() {
  TimerInicializar->stop();
  WebBrowser->Abre(nfeportal::EnderecoConsulta(host_, chave_));
  TimerExibirWebBrowser->start();
}

// Restarts the single-shot timer until the script has run kTentativas times; with a limit of 3,
// the third failure shows the message instead.
void TFSCConsultaNFe::falhaTentativa() {
  if (!Pronta && Tentativas < nfeportal::kTentativas) TimerExibirWebBrowser->start();
  else if (!Pronta) panelStatus->setText(QStringLiteral("Não foi possível carregar a página de consulta. Tente novamente"));
}

void TFSCConsultaNFe::TimerExibirWebBrowserTimer() {
  TimerExibirWebBrowser->stop();
  ++Tentativas;
  WebBrowser->ExecutaScript(nfeportal::ScriptPreparaConsulta(), [this](const QVariant& v) {
    // The script answers later, when the result may already have been handled; the browser panel
    // must not come back then.
    if (terminado_) return;
    if (v.typeId() == QMetaType::Bool && v.toBool()) {
      panelStatus->hide();
      panelWebBrowser->show();
      Pronta = true;
      WebBrowser->setFocus();
      return;
    }
    falhaTentativa();
  });
}

void TFSCConsultaNFe::WebBrowserDocumentComplete(bool) {
  if (terminado_) return;
  WebBrowser->ExecutaScript(nfeportal::ScriptPaginaResultado(), [this](const QVariant& v) {
    const QString html = v.toString();
    // An empty answer means this load is not the result page, so the window waits for the next
    // load.
    if (terminado_ || html.isEmpty()) return;
    // Set before the saving, so that further loads or script answers do not handle the result
    // twice.
    terminado_ = true;
    TimerExibirWebBrowser->stop();
    panelStatus->setText(QStringLiteral("Carregando..."));
    panelStatus->show();
    panelWebBrowser->hide();
    QString erro;
    bool falhaGravacao = false;
    bool ok = false;
    try {
      ok = nfeportal::GravaNotaDoPortal(html, pasta_, chave_, erro, falhaGravacao);
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    }
    if (falhaGravacao)
      MostraMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    // A note that was not written is no success: the purchase entry must not read it.
    Resposta.Sucesso = ok;
    Resposta.Mensagem = ok ? QString() : QStringLiteral("Erro ao recuperar dados: ") + erro;
    // Closes with mrOk on failure too: Resposta.Sucesso carries the outcome, and
    // ConsultarNFePortal reads any other modal result as a cancellation by the user.
    SetModalResult(mrOk);
  });
}

void ConsultarNFePortal(const QString& chave, const QString& pasta, TFSCConsultaNFeResposta& resposta) {
  resposta = {};
  auto* janela = new TFSCConsultaNFe(chave, pasta, nfeportal::HostPortal(CaminhoPrograma(QStringLiteral("\\kelvor.ini"))));
  const int r = janela->ShowModal();
  // Copied before Release, since the answer belongs to the window.
  resposta = janela->Resposta;
  if (r != mrOk) {
    resposta.Sucesso = false;
    resposta.Mensagem = QStringLiteral("Consulta cancelada pelo usuário");
  }
  janela->Release();
}
