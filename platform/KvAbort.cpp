#include "platform/KvAbort.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

void Abort() { throw EAbort(); }

namespace kv {
namespace {
ManipuladorErro& manipulador() {
  static ManipuladorErro m;
  return m;
}
std::map<int, GanchoEncerramento>& ganchos() {
  static std::map<int, GanchoEncerramento> g;
  return g;
}
SaidaPrograma& saida() {
  static SaidaPrograma s;
  return s;
}
}  // namespace

void defineManipuladorErro(ManipuladorErro m) { manipulador() = std::move(m); }
ManipuladorErro manipuladorErroAtual() { return manipulador(); }

void trataErro(const QString& mensagem) {
  if (manipulador()) {
    try {
      manipulador()(mensagem);
      return;
    } catch (const EAbort&) {
      return;
    } catch (...) {
      // The handler itself failed: fall back to stderr.
    }
  }
  std::fprintf(stderr, "%s\n", mensagem.toLocal8Bit().constData());
}

bool guarded(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (const EProgramaEncerrado&) {
    throw;  // tests observe the end of the program
  } catch (const EKvErro& e) {
    trataErro(e.mensagem());
  } catch (const std::exception& e) {
    trataErro(QString::fromUtf8(e.what()));
  } catch (...) {
    trataErro(QStringLiteral("Erro desconhecido"));
  }
  return false;
}

int registraGanchoEncerramento(GanchoEncerramento g) {
  static int seq = 0;
  ganchos()[++seq] = std::move(g);
  return seq;
}

void removeGanchoEncerramento(int id) { ganchos().erase(id); }

void defineSaidaPrograma(SaidaPrograma s) { saida() = std::move(s); }

void encerraPrograma(const QString& motivo, int codigo) {
  // Hooks run once, in registration order; one that fails does not stop the others.
  auto g = std::move(ganchos());
  ganchos().clear();
  for (auto& [id, fn] : g) {
    try {
      if (fn) fn();
    } catch (...) {
    }
  }
  if (saida()) {
    saida()(codigo, motivo);
    // A replacement exit that returns still must not let the caller go on.
    throw EProgramaEncerrado(motivo);
  }
  std::fflush(nullptr);
  std::_Exit(codigo);
}

}  // namespace kv
