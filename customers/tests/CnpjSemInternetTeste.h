#pragma once
// A workstation whose CNPJ lookup is configured (kelvor.ini in a program folder
// of the test's own) while the internet cannot be reached (the probe aimed at a
// closed port of this machine): the registers offer the lookup and refuse.
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis.h"
#include "platform/KvArquivos.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvSondaInternetTeste.h"

namespace kvtest {

class CnpjSemInternet {
public:
  CnpjSemInternet() {
    QFile ini(pasta_.path() + QStringLiteral("/kelvor.ini"));
    if (ini.open(QIODevice::WriteOnly)) ini.write("[consultarcnpj]\r\nenderecoalternativo=http://127.0.0.1:9\r\n");
    int fechada = 9;
    {
      QTcpServer s;
      if (s.listen(QHostAddress::LocalHost)) fechada = s.serverPort();
    }
    sonda_.aponta(QStringLiteral("127.0.0.1"), fechada);
  }
  // The refusal the register shows, Quem as it names the record.
  static QString Recusa(const QString& Quem) {
    return QStringLiteral("ANA, podemos pesquisar no site na Receita Federal os dados desse ") + Quem +
           QStringLiteral(" a partir do CNPJ, mas você precisa estar conectado a internet, se preferir pode desativar "
                          "essa função na configuração em cadastro de fornecedor !!!");
  }

private:
  QTemporaryDir pasta_;
  GuardaGlobal programa_{PastaPrograma, pasta_.path()};
  GuardaGlobal unidade_{UnidadePrograma, QString()};
  GuardaSondaInternet sonda_;
};

}  // namespace kvtest
