#pragma once
// The fixture of the till-control tests: the stock fixture's database, the
// workstation "a0" of company LOJA on 14/12/2026 with operator Ana, the till
// tables emptied, and helpers to write till movements as the till writes them.
#include <QString>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {

class ControleCaixaTeste : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    NumeroMaquina = QStringLiteral("a0");
    FixaRelogio(QStringLiteral("14/12/2026 18:00:00"));
    kvtest::DireitosDoLogado().clear();
    Variaveis->ListaConfigLocal.clear();
    for (const char* t : {"caixa", "apurado", "apuradodet", "apuradomae", "apuradomaedet", "recpag", "formapag"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("delete from " + itens());
  }

  // One till movement of LOJA; Quando is "hh:mm:ss" of 14/12/2026 or a whole
  // "yyyy-mm-dd hh:mm:ss".
  struct Mov {
    QString quando, forma;
    double valor = 0;
    QString vendedor, documento, operador = QStringLiteral("Ana"), caixa = QStringLiteral("a0");
  };
  void mov(const Mov& m) const {
    const QString dh = m.quando.size() <= 8 ? QStringLiteral("2026-12-14 ") + m.quando : m.quando;
    p.executa(QStringLiteral("insert into caixa (Empresa,NumeroCaixa,Operador,DataEmissao,DataHoraEmissao,"
                             "FormaPagamento,Valor,Vendedor,Documento,Cliente) values ('LOJA',%1,'%2','%3','%4',"
                             "'%5',%6,'%7','%8','Veltrane')")
                  .arg(m.caixa.isNull() ? QStringLiteral("null") : QLatin1Char('\'') + m.caixa + QLatin1Char('\''),
                       m.operador, dh.left(10), dh, m.forma, QString::number(m.valor, 'f', 2), m.vendedor,
                       m.documento));
  }
  void movs(std::initializer_list<Mov> l) const {
    for (const Mov& m : l) mov(m);
  }

  // The program's session on another connection (a workstation of its own).
  static SessaoPrograma sessaoNa(TZConnection* Rede) {
    SessaoPrograma s = SessaoDoPrograma();
    s.Rede = Rede;
    return s;
  }

  kvtest::GuardaLogin login_;
  // What the login leaves in the program: the workstation's number, the user's
  // rights and the workstation's options. The till-control screens open from the
  // utilities menu without a session and read them there.
  GuardaGlobal d1{NumeroMaquina}, d5{kvtest::DireitosDoLogado()}, d6{Variaveis->ListaConfigLocal};
};

}  // namespace kvtest
