#pragma once
// What the tests of the till screens share: the workstation's till made ready
// (its header work row, the sellers and clients, the default client and seller,
// the opening balance of the day given) and the tills a test runs as processes
// of their own (this test program again, on the test's database), killed when
// the test ends; and a serial barcode reader on a pseudo-terminal, as the till
// and the counter screens read it.
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <utility>

#include "pos/tests/PagamentoTeste.h"

namespace kvtest {

// A serial barcode reader on a pseudo-terminal in raw mode. The workstation's
// port setting holds a device path: a short link to the terminal, named after
// the test program's process. What le writes on the other side reaches the
// screen as the reader's reading; the terminal and the link go with the value.
class LeitorPseudoTerminal {
public:
  LeitorPseudoTerminal() = default;
  LeitorPseudoTerminal(const LeitorPseudoTerminal&) = delete;
  LeitorPseudoTerminal& operator=(const LeitorPseudoTerminal&) = delete;
  ~LeitorPseudoTerminal() {
    if (mestre_ >= 0) ::close(mestre_);
    if (escravo_ >= 0) ::close(escravo_);
    if (!porta_.isEmpty()) QFile::remove(porta_);
  }
  // The terminal and its link /tmp/<Prefixo><pid>; false when either failed.
  bool abre(const QString& Prefixo) {
    char nome[256] = {};
    if (openpty(&mestre_, &escravo_, nome, nullptr, nullptr) != 0) return false;
    termios t{};
    tcgetattr(mestre_, &t);
    cfmakeraw(&t);
    tcsetattr(mestre_, TCSANOW, &t);
    porta_ = QStringLiteral("/tmp/") + Prefixo + QString::number(getpid() % 100);
    QFile::remove(porta_);
    return QFile::link(QString::fromLatin1(nome), porta_);
  }
  // The statement that makes it the workstation's reader ("Symbol LS7708").
  QString configuracao() const {
    return QStringLiteral("update configgrla0 set LeitorSerial='Symbol LS7708',LeitorPorta='") + porta_ +
           QStringLiteral("'");
  }
  // The line as the program set it on the terminal (data bits, stop bits).
  termios linha() const {
    termios t{};
    tcgetattr(escravo_, &t);
    return t;
  }
  // A reading, as the reader sends it; true when all of it was written.
  bool le(const QByteArray& Leitura) const {
    return ::write(mestre_, Leitura.constData(), size_t(Leitura.size())) == Leitura.size();
  }

private:
  int mestre_ = -1, escravo_ = -1;
  QString porta_;
};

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
