#pragma once
// While the value lives the process may write no file past Bytes, as a disk that
// fills half-way stops a write: the signal such a write raises is ignored, so it
// fails with an error the writer has to see. Everything is put back at the end.
//
//   { kvtest::LimiteDeArquivo limite(16);  ASSERT_TRUE(limite.valido());  ...write... }
#include <sys/resource.h>

#include <csignal>

namespace kvtest {

class LimiteDeArquivo {
public:
  explicit LimiteDeArquivo(rlim_t Bytes) : sinal_(std::signal(SIGXFSZ, SIG_IGN)) {
    if (getrlimit(RLIMIT_FSIZE, &antes_) != 0) return;
    rlimit curto = antes_;
    curto.rlim_cur = Bytes;
    valido_ = setrlimit(RLIMIT_FSIZE, &curto) == 0;
  }
  ~LimiteDeArquivo() {
    if (valido_) setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, sinal_);
  }
  LimiteDeArquivo(const LimiteDeArquivo&) = delete;
  LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;
  bool valido() const { return valido_; }

private:
  void (*sinal_)(int);
  rlimit antes_{};
  bool valido_ = false;
};

}  // namespace kvtest
