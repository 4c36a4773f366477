// Stands in for the program's main and assistant's windows while a test lives:
// the windows the test made are the ones the screens under test set aside and
// give back; none once the guard goes.
#pragma once

#include <QPointer>

#include "common/gui/UntFuncoesGenericasForm.h"

namespace kvtest {

struct JanelasDoProgramaTeste {
  explicit JanelasDoProgramaTeste(TForm* Principal, TForm* Assistente = nullptr) {
    QPointer<TForm> principal(Principal), assistente(Assistente);
    DefineJanelasDoPrograma(
        {[principal]() -> TForm* { return principal.data(); }, [assistente]() -> TForm* { return assistente.data(); }});
  }
  ~JanelasDoProgramaTeste() { DefineJanelasDoPrograma({}); }
  JanelasDoProgramaTeste(const JanelasDoProgramaTeste&) = delete;
  JanelasDoProgramaTeste& operator=(const JanelasDoProgramaTeste&) = delete;
};

}  // namespace kvtest
