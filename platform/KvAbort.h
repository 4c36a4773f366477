#pragma once
// The silent abort, the guarded invoker and the program's immediate end.
//
// A check that fails shows its notice and then ends the running event handler
// without any further message: it throws EAbort. Every place where the platform
// calls system code (widget events, timers, dataset and field events, modal loops)
// goes through kv::guarded(), which swallows EAbort and hands any other exception
// to the application error handler.
#include <QString>
#include <exception>
#include <functional>

// Thrown to end the running handler silently.
class EAbort : public std::exception {
public:
  const char* what() const noexcept override { return "EAbort"; }
};

// Ends the running handler silently.
[[noreturn]] void Abort();

// An error the system itself raises with a message for the user.
class EKvErro : public std::exception {
public:
  explicit EKvErro(QString mensagem) : mensagem_(std::move(mensagem)), utf8_(mensagem_.toUtf8()) {}
  const QString& mensagem() const { return mensagem_; }
  const char* what() const noexcept override { return utf8_.constData(); }

private:
  QString mensagem_;
  QByteArray utf8_;
};

namespace kv {

// Receives every exception other than EAbort that escapes system code called by
// the platform. The default writes it to stderr; the program installs one that
// shows it through the message dialog.
using ManipuladorErro = std::function<void(const QString& mensagem)>;
void defineManipuladorErro(ManipuladorErro m);
// The handler in force (to put it back after a screen's own).
ManipuladorErro manipuladorErroAtual();
void trataErro(const QString& mensagem);

// Runs fn; EAbort is swallowed, any other exception goes to the error handler.
// Returns false when fn did not complete (aborted or failed).
bool guarded(const std::function<void()>& fn);

// Wraps a callable so that every call of it goes through guarded(); this is the
// only way system lambdas are connected to Qt signals.
template <typename F>
auto protegido(F fn) {
  return [fn = std::move(fn)](auto&&... args) { guarded([&] { fn(std::forward<decltype(args)>(args)...); }); };
}

// "The program ends": runs the registered hooks (stop timers, delete the module
// marker file ...) and exits with the code. Tests replace the exit with one that
// throws EProgramaEncerrado, so they can assert that (and with which message) the
// program would end.
class EProgramaEncerrado : public std::exception {
public:
  explicit EProgramaEncerrado(QString motivo) : motivo_(std::move(motivo)) {}
  const QString& motivo() const { return motivo_; }
  const char* what() const noexcept override { return "programa encerrado"; }

private:
  QString motivo_;
};

using GanchoEncerramento = std::function<void()>;
int registraGanchoEncerramento(GanchoEncerramento g);
void removeGanchoEncerramento(int id);
using SaidaPrograma = std::function<void(int codigo, const QString& motivo)>;
// Replaces the final exit (tests); an empty function restores the real exit.
void defineSaidaPrograma(SaidaPrograma s);
[[noreturn]] void encerraPrograma(const QString& motivo = QString(), int codigo = 0);

}  // namespace kv
