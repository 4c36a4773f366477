// The lookup tables open the supplier, customer and prospect registers by the
// table's name: the register on the record asked for, modally, under the right the
// caller names; an unknown prospect is offered for inclusion.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/CadFornecedor.h"
#include "customers/gui/CadastrosPorTabela.h"
#include "customers/gui/MktCliPot.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvDireitosTeste.h"

using namespace kv::teste;

namespace {

class CadastrosPorTabelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"fornec", "clipot", "cliente"}) p_.executa(QString("delete from ") + t);
    p_.executa("insert into fornec (recno,id_fornecedor,fantasia,nome,empresa,estado,uf,contribuinte) values "
               "(1,1,'ALFA','ALFA LTDA','LOJA','BAHIA','BA','F'),(2,2,'BETA','BETA SA','LOJA','BAHIA','BA','F')");
    p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo) values "
               "(1,10,'ANA MARIA','ANA MARIA SILVA','LOJA','S'),(2,11,'BETO BAR','BETO BAR LTDA','LOJA','S')");
    p_.executa("insert into clipot (fantasia,nome) values ('OMEGA','OMEGA LTDA')");
    kvtest::DireitosDoLogado() = {"fornecedorver",         "aeivercliente",          "aeiincluircliente",
                                "aeialterarcliente",     "cliveroutrovendedor",    "clientepotencialincluir",
                                "clientepotencialalterar"};
    Variaveis->EmpresaGrupo = {QStringLiteral("LOJA")};
    Variaveis->EmpresaVisivel = Variaveis->EmpresaGrupo;
    InstalaCadastrosPorTabela();
  }
  void TearDown() override {
    for (const char* t : {"fornec", "cliente", "clipot"}) DefineAberturaRegistroTabela(t, {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvtest::DireitosDoLogado().clear();
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal pais_{pais, QStringLiteral("BRASIL")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
};

// The next window is the register T, modal, on Linhas rows of its dataset (the
// first with that trade name when one is given); then it is left.
template <class T>
void esperaRegistro(kvtest::Partida& p, TZQuery T::*Dados, int Linhas, const QString& Fantasia = QString()) {
  p.roteiro.janela({comoJanela<T>([=](T* c) {
                      EXPECT_TRUE(c->isModal());
                      TZQuery& d = c->*Dados;
                      EXPECT_EQ(d.RecordCount(), Linhas);
                      if (!Fantasia.isEmpty()) EXPECT_EQ(d.FieldByName("fantasia")->AsString(), Fantasia);
                    }),
                    resultado(2)});
}

TEST_F(CadastrosPorTabelaTest, RegistroDoNomePedido) {
  esperaRegistro(p_, &TCadastroFornecedor::Fornec, 1, "BETA");
  AbreTabelaPeloNome("Fornec", "M", "fornecedorver", nullptr, "BETA");
  esperaRegistro(p_, &TCadastroCliente::Cliente, 1, "BETO BAR");
  AbreTabelaPeloNome("cliente", "M", "aeivercliente", nullptr, "BETO BAR");
  esperaRegistro(p_, &TClientePotencial::CliPot, 1, "OMEGA");
  AbreTabelaPeloNome("CliPot", "M", "", nullptr, "OMEGA");
  EXPECT_EQ(p_.roteiro.tomaFalhas().join('|'), "");
  EXPECT_EQ(p_.roteiro.janelas().size(), 3) << p_.roteiro.janelas().join('|').toStdString();
  EXPECT_TRUE(p_.roteiro.textos().isEmpty()) << p_.roteiro.textos().join('|').toStdString();
}

TEST_F(CadastrosPorTabelaTest, SemChaveAListaEProspectoNovoOferecido) {
  esperaRegistro(p_, &TCadastroFornecedor::Fornec, 2);
  AbreTabelaPeloNome("fornec", "M", "fornecedorver");
  esperaRegistro(p_, &TCadastroCliente::Cliente, 2);
  AbreTabelaPeloNome("cliente", "M", "aeivercliente");
  p_.roteiro.responde("NAO");
  esperaRegistro(p_, &TClientePotencial::CliPot, 1, "OMEGA");
  AbreTabelaPeloNome("clipot", "M", "", nullptr, "ZETA");
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, Cliente Potencial [ZETA] deseja Cadastra-lo agora ?"});
  EXPECT_EQ(p_.roteiro.tomaFalhas().join('|'), "");
  // The caller's right still comes first: without it nothing opens.
  kvtest::DireitosDoLogado().removeAll("aeivercliente");
  p_.roteiro.limpa();
  p_.roteiro.responde("OK");
  const int janelas = int(p_.roteiro.janelas().size());
  AbreTabelaPeloNome("cliente", "M", "aeivercliente");
  EXPECT_EQ(p_.roteiro.janelas().size(), janelas);
  EXPECT_EQ(p_.roteiro.textos().size(), 1);
}

}  // namespace
