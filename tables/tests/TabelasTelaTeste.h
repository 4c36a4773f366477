#pragma once
// The fixture of the lookup-table screen's tests: the lookup tables' fixture with
// the user's rights put back afterwards, and the script step that runs on the
// screen.
#include <QApplication>
#include <QTest>

#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/Tabelas.h"
#include "tables/tests/TabelasTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {

class TabTela : public TabelasTeste {
protected:
  using Acao = kv::teste::RoteiroDialogos::Acao;
  void SetUp() override {
    TabelasTeste::SetUp();
    direitos = kvtest::DireitosDoLogado();
  }
  void TearDown() override {
    kvtest::DireitosDoLogado() = direitos;
    TabelasTeste::TearDown();
  }
  // The bank account register of a shop with one company ("Loja"), for a user who
  // may add and change accounts, a new row begun and its name typed key by key.
  TTabelasAdmin* contaNova(const QString& Nome) {
    limpa({"conta", "empresa"});
    p.executa("insert into empresa (descricao) values ('Loja')");
    kvtest::DireitosDoLogado() = QStringList({"cprincluirconta", "cpralterarconta"});
    auto* t = new TTabelasAdmin();
    t->EditarConta();
    if (!t->isVisible()) return nullptr;
    QTest::mouseClick(t->BtIncluir, Qt::LeftButton);
    for (const QChar c : Nome) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    return t;
  }
  static Acao naTela(std::function<void(TTabelasAdmin*)> f) {
    return kv::teste::comoJanela<TTabelasAdmin>(std::move(f));
  }
  QStringList direitos;
};

}  // namespace kvtest
