#pragma once
// The fixture of the lookup-table screen's tests: the lookup tables' fixture with
// the user's rights put back afterwards, and the script step that runs on the
// screen.
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/Tabelas.h"
#include "tables/tests/TabelasTeste.h"

namespace kvtest {

class TabTela : public TabelasTeste {
protected:
  using Acao = kv::teste::RoteiroDialogos::Acao;
  void SetUp() override {
    TabelasTeste::SetUp();
    direitos = Variaveis->ListaDireitos;
  }
  void TearDown() override {
    Variaveis->ListaDireitos = direitos;
    TabelasTeste::TearDown();
  }
  static Acao naTela(std::function<void(TTabelasAdmin*)> f) {
    return kv::teste::comoJanela<TTabelasAdmin>(std::move(f));
  }
  QStringList direitos;
};

}  // namespace kvtest
