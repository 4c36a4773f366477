#pragma once
// What the tests of the till screens share: the workstation's till made ready
// (its header work row, the sellers and clients, the default client and seller,
// the opening balance of the day given) and the tills a test runs as processes
// of their own (this test program again, on the test's database), killed when
// the test ends.
#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <utility>

#include "pos/tests/PagamentoTeste.h"

namespace kvtest {

class CaixaTelaTeste : public PagamentoTeste {
protected:
  void TearDown() override {
    for (QProcess* c : caixas_) {
      if (c->state() != QProcess::NotRunning) {
        ::kill(pid_t(c->processId()), SIGKILL);
        c->waitForFinished(30000);
      }
      delete c;
    }
    caixas_.clear();
    PagamentoTeste::TearDown();
  }

  // The sellers and clients of the shop, the first of each the workstation's
  // default; Config: more "set" assignments of the workstation's settings.
  void preparaCaixa(const QStringList& Vendedores, const QStringList& Clientes, const QString& Config = {}) {
    p.executa("delete from " + TabelaBalcaoMaquina);
    p.executa("insert into " + TabelaBalcaoMaquina + " (cliente,vendedor) values ('','')");
    QStringList v, c;
    for (const QString& n : Vendedores) v << "('" + n + "','LOJA',0,'vendedor')";
    for (const QString& n : Clientes) c << "('" + n + "','1')";
    p.executa("insert into vendedor (Nome,Empresa,Percentual,tipo) values " + v.join(','));
    p.executa("insert into cliente (Fantasia,preco) values " + c.join(','));
    p.executa("update " + TabelaConfigMaquina + " set CaixaCliente='" + Clientes.value(0) + "',CaixaVendedor='" +
              Vendedores.value(0) + "',LeitorSerial='',OrdemProdutos=''" + Config);
    // The opening balance already given today.
    p.executa(
        "insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,FormaPagamento,Valor) "
        "values ('LOJA','a0','Ana','2026-12-14','2026-12-14 07:00:00',' CAIXA INICIAL',0)");
  }

  // A till of its own: this program running the test Filtro, with the
  // variables Ambiente added to its environment.
  QProcess* iniciaCaixa(const QString& Filtro, const QList<std::pair<QString, QString>>& Ambiente) {
    auto* c = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [nome, valor] : Ambiente) env.insert(nome, valor);
    c->setProcessEnvironment(env);
    c->setProcessChannelMode(QProcess::MergedChannels);
    c->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + Filtro});
    caixas_ << c;
    return c;
  }

  QList<QProcess*> caixas_;
};

}  // namespace kvtest
