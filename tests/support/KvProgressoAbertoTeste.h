#pragma once
// For the tests of a run that drives the shared progress window: while an object
// of this class lives, it stands in for the window and tells whether the run
// left it open (every command but "fechar" opens or keeps it).
#include <QString>

#include "common/core/UntFuncoesGenericas_Progresso.h"

namespace kvtest {

class ProgressoObservado {
public:
  ProgressoObservado() {
    DefineApresentadorProgresso(
        [this](const QString&, const QString& Comando, const QString&, int, int) { aberto_ = Comando != u"fechar"; });
  }
  ~ProgressoObservado() { DefineApresentadorProgresso({}); }
  ProgressoObservado(const ProgressoObservado&) = delete;
  ProgressoObservado& operator=(const ProgressoObservado&) = delete;
  bool Aberto() const { return aberto_; }
  void Esquece() { aberto_ = false; }

private:
  bool aberto_ = false;
};

}  // namespace kvtest
