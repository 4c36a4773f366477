// The browser on Qt WebEngine.
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "platform/gui/web/KvNavegador.h"

#include <unistd.h>

namespace {

// The engine's sandbox does not run for the system's administrator (root): started
// there, the engine ends the whole program. For root the browser is then not
// available, unless whoever started the program chose to run the engine without its
// sandbox (QTWEBENGINE_DISABLE_SANDBOX=1 or --no-sandbox in its flags).
bool comoAdministrador() { return ::geteuid() == 0; }
bool semSandboxEscolhido() {
  return qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") == 1 ||
         qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

// Blocks every request that is not a local file or inline data (remote content off).
class SoLocal : public QWebEngineUrlRequestInterceptor {
public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QString s = info.requestUrl().scheme();
    if (s != QLatin1String("file") && s != QLatin1String("data") && s != QLatin1String("about") &&
        s != QLatin1String("qrc"))
      info.block(true);
  }
};

class PaginaFiltrada;

// The page a new window or pop-up asks for: it only learns the address, which the
// view's own page then opens when the filter allows it.
class PaginaNova : public QWebEnginePage {
public:
  PaginaNova(QWebEngineProfile* perfil, PaginaFiltrada* dona);
protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override;
private:
  QPointer<QWebEnginePage> dona_;
};

class PaginaFiltrada : public QWebEnginePage {
public:
  PaginaFiltrada(QWebEngineProfile* perfil, KvNavegador* navegador);
  std::function<bool(const QUrl&)> permite;
  KvNavegador* navegador_;

  bool permitido(const QUrl& url) {
    // Inline content (data:, an empty frame or a frame's srcdoc) comes from the page itself.
    if (!permite || url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("about")) return true;
    if (permite(url)) return true;
    Q_EMIT navegador_->Recusado(url);
    return false;
  }

protected:
  // Frames too: an iframe, one a script makes, or a frame's own link goes only
  // where the page itself may go.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return permitido(url); }
  QWebEnginePage* createWindow(WebWindowType) override { return new PaginaNova(profile(), this); }
};

// Every request of the page that loads a document (a frame, an <object> or <embed>,
// a plug-in's resource, a redirect of any of them) is held to the page's filter,
// whatever way it was started: some of them reach no navigation request. The
// engine calls it on the main thread.
class FiltroDeDocumentos : public QWebEngineUrlRequestInterceptor {
public:
  explicit FiltroDeDocumentos(PaginaFiltrada* pagina) : QWebEngineUrlRequestInterceptor(pagina), pagina_(pagina) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    switch (info.resourceType()) {
      case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
      case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
      case QWebEngineUrlRequestInfo::ResourceTypeObject:
      case QWebEngineUrlRequestInfo::ResourceTypePluginResource:
      case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadMainFrame:
      case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadSubFrame:
        if (!pagina_ || !pagina_->permitido(info.requestUrl())) info.block(true);
        break;
      default:
        break;
    }
  }

private:
  QPointer<PaginaFiltrada> pagina_;
};

PaginaFiltrada::PaginaFiltrada(QWebEngineProfile* perfil, KvNavegador* navegador)
    : QWebEnginePage(perfil, navegador), navegador_(navegador) {
  setUrlRequestInterceptor(new FiltroDeDocumentos(this));
}

PaginaNova::PaginaNova(QWebEngineProfile* perfil, PaginaFiltrada* dona) : QWebEnginePage(perfil, dona), dona_(dona) {}

bool PaginaNova::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  if (auto* dona = static_cast<PaginaFiltrada*>(dona_.data()); dona && dona->permitido(url)) dona->load(url);
  deleteLater();
  return false;
}

}  // namespace

struct KvNavegador::Impl {
  QWebEngineProfile* perfil = nullptr;
  QWebEngineView* vista = nullptr;
  PaginaFiltrada* pagina = nullptr;
};

KvNavegador::KvNavegador(QWidget* parent) : KvNavegador(Opcoes{}, parent) {}

KvNavegador::KvNavegador(const Opcoes& opcoes, QWidget* parent) : QWidget(parent), d_(new Impl) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!Disponivel()) {
    auto* aviso = new QLabel(TextoIndisponivel(), this);
    aviso->setObjectName(QStringLiteral("LbNavegadorIndisponivel"));
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setWordWrap(true);
    layout->addWidget(aviso);
    return;
  }
  // A profile of its own for every browser: the private one keeps nothing on disk.
  d_->perfil = opcoes.privado ? new QWebEngineProfile(this)
                              : new QWebEngineProfile(QStringLiteral("kelvor"), this);
  if (!opcoes.conteudoRemoto) d_->perfil->setUrlRequestInterceptor(new SoLocal(d_->perfil));
  d_->vista = new QWebEngineView(this);
  d_->vista->setObjectName(QStringLiteral("VistaWeb"));
  d_->pagina = new PaginaFiltrada(d_->perfil, this);
  QWebEngineSettings* s = d_->pagina->settings();
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, opcoes.scripts);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, opcoes.scripts);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, opcoes.conteudoRemoto);
  s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
  d_->vista->setPage(d_->pagina);
  layout->addWidget(d_->vista);
  connect(d_->pagina, &QWebEnginePage::loadStarted, this, &KvNavegador::Carregando);
  connect(d_->pagina, &QWebEnginePage::loadFinished, this, &KvNavegador::Carregado);
}

KvNavegador::~KvNavegador() {
  // The page goes before its profile.
  delete d_->vista;
  delete d_->pagina;
  delete d_;
}

bool KvNavegador::Disponivel() { return !comoAdministrador() || semSandboxEscolhido(); }
QString KvNavegador::TextoIndisponivel() {
  if (comoAdministrador() && !semSandboxEscolhido())
    return QStringLiteral("O navegador não pode ser usado pelo administrador (root) do sistema: "
                          "entre no computador com um usuário comum.");
  return QStringLiteral("O navegador não está disponível nesta instalação.");
}
void KvNavegador::DefineFiltro(std::function<bool(const QUrl&)> permite) {
  if (d_->pagina) d_->pagina->permite = std::move(permite);
}
void KvNavegador::Abre(const QUrl& endereco) {
  if (d_->pagina) d_->pagina->load(endereco);
}
void KvNavegador::MostraHtml(const QString& html, const QUrl& base) {
  if (d_->pagina) d_->pagina->setHtml(html, base);
}
void KvNavegador::Voltar() {
  if (d_->pagina) d_->pagina->triggerAction(QWebEnginePage::Back);
}
void KvNavegador::Avancar() {
  if (d_->pagina) d_->pagina->triggerAction(QWebEnginePage::Forward);
}
void KvNavegador::Recarregar() {
  if (d_->pagina) d_->pagina->triggerAction(QWebEnginePage::Reload);
}
void KvNavegador::Parar() {
  if (d_->pagina) d_->pagina->triggerAction(QWebEnginePage::Stop);
}
QUrl KvNavegador::Endereco() const { return d_->pagina ? d_->pagina->url() : QUrl(); }

void KvNavegador::ExecutaScript(const QString& script, std::function<void(const QVariant&)> resposta) {
  if (!d_->pagina) {
    if (resposta) resposta(QVariant());
    return;
  }
  QPointer<KvNavegador> eu(this);
  d_->pagina->runJavaScript(script, QWebEngineScript::ApplicationWorld, [eu, resposta](const QVariant& v) {
    if (eu && resposta) resposta(v);
  });
}
