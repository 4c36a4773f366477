// The browser where the program was built without its engine.
#include <QLabel>
#include <QVBoxLayout>

#include "platform/gui/web/KvNavegador.h"

// Shows a centred notice where the page would be and turns loading and navigation into no-ops, so
// callers use one interface in either build. No signal is raised here, so no load ever reports an
// end.
struct KvNavegador::Impl {};

KvNavegador::KvNavegador(QWidget* parent) : KvNavegador(Opcoes{}, parent) {}

// d_ stays null because no method here reads it; Qt's parent ownership deletes the label.
KvNavegador::KvNavegador(const Opcoes&, QWidget* parent) : QWidget(parent), d_(nullptr) {
  auto* layout = new QVBoxLayout(this);
  auto* aviso = new QLabel(TextoIndisponivel(), this);
  aviso->setObjectName(QStringLiteral("LbNavegadorIndisponivel"));
  aviso->setAlignment(Qt::AlignCenter);
  aviso->setWordWrap(true);
  layout->addWidget(aviso);
}

KvNavegador::~KvNavegador() = default;

bool KvNavegador::Disponivel() { return false; }
QString KvNavegador::TextoIndisponivel() {
  return QStringLiteral("O navegador não está disponível nesta instalação.");
}
void KvNavegador::DefineFiltro(std::function<bool(const QUrl&)>) {}
void KvNavegador::Abre(const QUrl&) {}
void KvNavegador::MostraHtml(const QString&, const QUrl&) {}
void KvNavegador::Voltar() {}
void KvNavegador::Avancar() {}
void KvNavegador::Recarregar() {}
void KvNavegador::Parar() {}
QUrl KvNavegador::Endereco() const { return {}; }
void KvNavegador::ExecutaScript(const QString&, std::function<void(const QVariant&)> resposta) {
  // Answers before returning, with an invalid QVariant; calling the default empty std::function
  // would throw.
  if (resposta) resposta(QVariant());
}
