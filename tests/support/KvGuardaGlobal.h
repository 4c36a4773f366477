#pragma once
// A global value changed for one test and put back as it was when the guard ends,
// however the test ends (a failed ASSERT returns early, an exception unwinds).
//
//   kvtest::GuardaGlobal pasta(PastaPrograma, dir.path());   // set for the test
//   kvtest::GuardaGlobal fuso(TimeZoneConf());               // changed inside the test
//   auto telas = kvtest::GuardaGlobal::servico(kv::apresentadorMensagem, kv::defineApresentadorMensagem);
#include <functional>
#include <utility>

namespace kvtest {

class GuardaGlobal {
public:
  // Keeps the global's value, to put back at the end.
  template <typename T>
  explicit GuardaGlobal(T& global) : volta_([&global, antes = global]() mutable { global = std::move(antes); }) {}
  // Keeps the global's value and gives it the new one for the test.
  template <typename T, typename U>
  GuardaGlobal(T& global, U&& novo) : GuardaGlobal(global) {
    global = std::forward<U>(novo);
  }
  // A global reached through a reader and a setter (an installed presenter or service).
  template <typename Le, typename Define>
  static GuardaGlobal servico(Le le, Define define) {
    return GuardaGlobal(Volta{}, [antes = le(), define]() mutable { define(std::move(antes)); });
  }
  // The same, giving it the new value for the test.
  template <typename Le, typename Define, typename U>
  static GuardaGlobal servico(Le le, Define define, U&& novo) {
    auto volta = [antes = le(), define]() mutable { define(std::move(antes)); };
    define(std::forward<U>(novo));
    return GuardaGlobal(Volta{}, std::move(volta));
  }

  ~GuardaGlobal() { volta_(); }
  GuardaGlobal(const GuardaGlobal&) = delete;
  GuardaGlobal& operator=(const GuardaGlobal&) = delete;

private:
  struct Volta {};
  GuardaGlobal(Volta, std::function<void()> volta) : volta_(std::move(volta)) {}
  std::function<void()> volta_;
};

}  // namespace kvtest
