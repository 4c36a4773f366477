#include "platform/KvDialogo.h"

#include <cstdio>
#include <stdexcept>

namespace kv {
namespace {
ApresentadorMensagem& apresentador() {
  static ApresentadorMensagem a;
  return a;
}
}  // namespace

void defineApresentadorMensagem(ApresentadorMensagem a) { apresentador() = std::move(a); }

QString apresentaMensagem(const PedidoMensagem& p) {
  if (apresentador()) return apresentador()(p);
  // No presenter (a program without screens): the message goes to stderr and a
  // question takes its countdown's answer.
  std::fprintf(stderr, "[%s] %s\n", p.titulo.toLocal8Bit().constData(), p.texto.toLocal8Bit().constData());
  return (p.pergunta() && p.tempo > 0) ? QStringLiteral("SIM") : QStringLiteral("NAO");
}

namespace teste {

RoteiroDialogos::RoteiroDialogos() : anterior_(apresentador()) {
  apresentador() = [this](const PedidoMensagem& p) {
    mensagens_.push_back(p);
    if (!respostas_.empty()) {
      QString r = respostas_.front();
      respostas_.pop_front();
      return p.pergunta() ? r : QStringLiteral("NAO");
    }
    return (p.pergunta() && p.tempo > 0) ? QStringLiteral("SIM") : QStringLiteral("NAO");
  };
}

RoteiroDialogos::~RoteiroDialogos() { apresentador() = std::move(anterior_); }

void RoteiroDialogos::responde(const QString& resposta) { respostas_.push_back(resposta); }

QStringList RoteiroDialogos::textos() const {
  QStringList l;
  for (const auto& m : mensagens_) l << m.texto;
  return l;
}

const PedidoMensagem& RoteiroDialogos::ultima() const {
  if (mensagens_.empty()) throw std::logic_error("nenhuma mensagem mostrada");
  return mensagens_.back();
}

}  // namespace teste
}  // namespace kv
