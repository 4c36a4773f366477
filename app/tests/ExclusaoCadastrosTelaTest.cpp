// The deletes of the customer, supplier, potential customer and employee
// registers, driven from their windows while another workstation works on the
// same row: what keeps the row is checked when it is deleted, on the row as
// stored then.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "app/CadastroVendedor.h"
#include "app/FrMenuModulos.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/CadFornecedor.h"
#include "customers/gui/MktCliPot.h"
#include "platform/gui/KvForm.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTelaAbertaTeste.h"

using kvtest::clica;
using kvtest::telaAberta;

namespace {

// A register's window open on the row of recno 50, and its delete button.
struct Tela {
  TForm* Janela = nullptr;
  QWidget* Excluir = nullptr;
};

template <class T, class D>
Tela abertaNa50(D T::*Lista) {
  T* t = telaAberta<T>();
  if (!t || !(t->*Lista).Locate(QStringLiteral("recno"), 50)) return {};
  return {t, t->BtExcluir};
}

struct Registro {
  const char* Nome;
  QString Tabela;
  QString Linha;          // the row "ZÉ" (recno 50) "a0" lists
  QString Renomeia;       // "12" renames it "ZÉ SILVA"
  QString Movimento;      // "12" posts a document naming it (%1: the name)
  std::function<Tela()> Abre;
  QString Recusa;         // the register's refusal (its beginning)
};

class ExclusaoCadastrosTelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    kvtest::DireitosDoLogado() = {"aeiincluircliente",     "aeialterarcliente", "aeiexcluircliente", "cliveroutrovendedor",
                                "fornecedorver",         "aeiexcluirfornec",  "clientepotencialexcluir",
                                "clientepotencialalterar", "vendedorver",     "vendedorexcluir"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
    p_.executa("update cfblob set status='T' where nome='confirmaexclusao'");
    InstalaMenusModulos();
  }
  void TearDown() override {
    fecha();
    kvtest::DireitosDoLogado().clear();
  }
  static void fecha() {
    while (auto* c = telaAberta<TCadastroCliente>()) c->Close();
    while (auto* c = telaAberta<TCadastroFornecedor>()) c->Close();
    while (auto* c = telaAberta<TClientePotencial>()) c->Close();
    while (auto* c = telaAberta<TCadastroVendedor>()) c->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QList<Registro> registros() const {
    return {
        {"cliente", "cliente",
         "insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo) values (50,50,'ZÉ','ZÉ','LOJA','S')",
         "update cliente set fantasia='ZÉ SILVA' where recno=50",
         "insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VN-1','1','%1')",
         [] {
           AbreCadastroCliente();
           return abertaNa50(&TCadastroCliente::Cliente);
         },
         "Impossível excluir. Registro usado em movimentação de estoque [VN-1 !!!"},
        {"fornecedor", "fornec",
         "insert into fornec (recno,id_fornecedor,fantasia,nome,empresa) values (50,50,'ZÉ','ZÉ LTDA','LOJA')",
         "update fornec set fantasia='ZÉ SILVA' where recno=50",
         "insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VN-1','2','%1')",
         [] {
           AbreCadastroFornecedor();
           return abertaNa50(&TCadastroFornecedor::Fornec);
         },
         "Este Registro está sendo Utilizado em Movimento de Estoque ?"},
        {"cliente potencial", "clipot",
         "insert into clipot (recno,id_cliente,fantasia,nome,empresa) values (50,50,'ZÉ','ZÉ','LOJA')",
         "update clipot set fantasia='ZÉ SILVA' where recno=50",
         "insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VN-1','1','%1')",
         [] {
           AbreClientePotencial();
           return abertaNa50(&TClientePotencial::CliPot);
         },
         "Impossível Excluir. Registro Usado em Movimentação de Estoque [VN-1 !!!"},
        // Stand-by copies the prospect aside and deletes it, by the same rules.
        {"cliente potencial em stand-by", "clipot",
         "insert into clipot (recno,id_cliente,fantasia,nome,empresa) values (50,50,'ZÉ','ZÉ','LOJA')",
         "update clipot set fantasia='ZÉ SILVA' where recno=50",
         "insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VN-1','1','%1')",
         [] {
           AbreClientePotencial();
           Tela t = abertaNa50(&TClientePotencial::CliPot);
           if (t.Janela) t.Excluir = static_cast<TClientePotencial*>(t.Janela)->BtStandBy;
           return t;
         },
         "Impossível Excluir. Registro Usado em Movimentação de Estoque [VN-1 !!!"},
        {"funcionário", "vendedor",
         "insert into vendedor (recno,id_vendedor,empresa,nome,apelido,sexo,tipo) values "
         "(50,50,'LOJA','ZÉ','ZE','F','VENDEDOR')",
         "update vendedor set nome='ZÉ SILVA' where recno=50",
         "insert into venda (empresa,numero,tipo,vendedor) values ('LOJA','VN-1','1','%1')",
         [] {
           AbreCadastroVendedor(QString());
           return abertaNa50(&TCadastroVendedor::Vendedor);
         },
         "Este Registro está sendo Utilizado em Movimento de Estoque [VN-1]"},
    };
  }
  // "a0" deletes the row from its window, Entre running between its list's
  // read and the click (what "12" does meanwhile) and around the click.
  void exclui(const Registro& r, const std::function<void(const std::function<void()>& Clique)>& Entre) {
    // Only this register's row: a customer of the prospect's name would let the
    // prospect go.
    for (const char* t : {"venda", "clistdby"}) p_.executa(QStringLiteral("delete from ") + t);
    for (const char* t : {"cliente", "fornec", "clipot", "vendedor"})
      p_.executa(QStringLiteral("delete from ") + t + QStringLiteral(" where recno>=50"));
    p_.executa(r.Linha);
    const Tela t = r.Abre();
    ASSERT_NE(t.Janela, nullptr);
    p_.roteiro.limpa();
    p_.roteiro.responde(QStringLiteral("SIM"));
    Entre([&] { clica(t.Excluir); });
    fecha();
  }

  kvtest::Partida p_;
  kvtest::GuardaLogin login_{TLogin{.Apelido = QStringLiteral("ANA"), .TipoUsuario = QStringLiteral("SUPERVISOR")}};
  kvtest::GuardaGlobal confirma_{confirmaexclusao, true}, pais_{pais, QStringLiteral("BRASIL")},
      grupo_{Variaveis->EmpresaGrupo}, visivel_{Variaveis->EmpresaVisivel};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

// "a0" lists "ZÉ"; "12" renames her "ZÉ SILVA" (the rename carries the
// documents to the new name) and posts a sale to her, or has a sale to "ZÉ"
// still in its posting; "a0" deletes her: the sale keeps her, with the
// register's own refusal, in every register.
TEST_F(ExclusaoCadastrosTelaTest, DocumentoDadoNoutraEstacaoMantemORegistro) {
  kvtest::DuasEstacoes e(p_.amb);
  for (const Registro& r : registros()) {
    SCOPED_TRACE(r.Nome);
    const QString conta = QStringLiteral("select count(*) from ") + r.Tabela + QStringLiteral(" where recno=50");
    {
      SCOPED_TRACE("renomeado e vendido");
      exclui(r, [&](const std::function<void()>& clique) {
        e.B.executa(r.Renomeia);
        e.B.executa(r.Movimento.arg(QStringLiteral("ZÉ SILVA")));
        clique();
      });
      EXPECT_EQ(p_.valor(conta), "1");
      EXPECT_EQ(p_.valor("select count(*) from clistdby"), "0");
      EXPECT_EQ(p_.roteiro.textos().size(), 2);
      EXPECT_TRUE(p_.roteiro.textos().value(1).startsWith(r.Recusa)) << p_.roteiro.textos().join('|').toStdString();
    }
    {
      SCOPED_TRACE("venda em lançamento");
      exclui(r, [&](const std::function<void()>& clique) {
        e.B.duranteTransacao({r.Movimento.arg(QStringLiteral("ZÉ"))}, clique);
      });
      EXPECT_EQ(p_.valor(conta), "1");
      EXPECT_EQ(p_.valor("select count(*) from clistdby"), "0");
      EXPECT_EQ(p_.roteiro.textos().size(), 2);
      EXPECT_TRUE(p_.roteiro.textos().value(1).startsWith(r.Recusa)) << p_.roteiro.textos().join('|').toStdString();
    }
  }
}

// With nothing naming him, an employee goes with the visible companies of the
// nickname he holds now: "12" changed it from "ZE" to "ZEZA" and gave "ZE" to
// another person, whose companies stay.
TEST_F(ExclusaoCadastrosTelaTest, FuncionarioVaiComAsEmpresasDoApelidoGravado) {
  kvtest::DuasEstacoes e(p_.amb);
  const Registro r = registros().last();
  p_.executa("delete from visiemp");
  p_.executa("insert into visiemp (descricao,apelido) values ('LOJA','ZE'),('LOJA','ZEZA')");
  exclui(r, [&](const std::function<void()>& clique) {
    e.B.executa("update vendedor set apelido='ZEZA' where recno=50");
    e.B.executa("insert into vendedor (recno,id_vendedor,empresa,nome,apelido,sexo,tipo) values "
                "(51,51,'LOJA','ZÉLIA','ZE','F','VENDEDOR')");
    clique();
  });
  EXPECT_EQ(p_.valor("select count(*) from vendedor where recno=50"), "0");
  EXPECT_EQ(p_.linhas("select apelido from visiemp"), QStringList{"ZE"});
}

}  // namespace
