// The register of the companies of the group driven as a supervisor would: a
// rename through the screen, a refused delete and leaving an empty register.
#include <gtest/gtest.h>

#include "app/TabEmp.h"
#include "app/core/FrmVariaveis.h"
#include "platform/KvBancoCampo.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"

using namespace kv::teste;

namespace {

class TabelaEmpresaTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    ApelidoLogado = QStringLiteral("Ana");
    Variaveis->ListaDireitos = {QStringLiteral("empresaalterar"), QStringLiteral("empresaincluir"),
                                QStringLiteral("empresaexcluir")};
    for (const char* t : {"empresa", "caixa", "recpag"}) p_.executa(QStringLiteral("delete from ") + t);
    p_.executa("insert into empresa (descricao,siglaestado,ativo) values ('LOJA','SP','S'),('OUTRA','RJ','S')");
    p_.executa("insert into caixa (empresa) values ('LOJA'),('OUTRA')");
  }
  kvtest::Partida p_;
  kvtest::GuardaGlobal apelido_{ApelidoLogado}, direitos_{Variaveis->ListaDireitos};
};

TEST_F(TabelaEmpresaTest, RenomeiaPelaTelaERecusaExcluirEmUso) {
  p_.roteiro.responde(QStringLiteral("SIM"));
  p_.roteiro.janela({comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
                       EXPECT_EQ(f->Caption(), u" Tabela de Empresas do Grupo ( Total = 2 )");
                       EXPECT_EQ(f->Empresa.FieldByName(QStringLiteral("descricao"))->AsString(), u"LOJA");
                     }),
                     pressiona(QStringLiteral("BtEditar")), comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
                       f->Empresa.FieldByName(QStringLiteral("descricao"))->SetAsString(QStringLiteral("LOJA 2"));
                       f->Empresa.FieldByName(QStringLiteral("ativo"))->SetAsString(QStringLiteral("s"));
                     }),
                     pressiona(QStringLiteral("BtGravar")), pressiona(QStringLiteral("BtExcluir")),
                     tecla(Qt::Key_Escape)});
  TTabelaEmpresa f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select group_concat(concat(descricao,'/',ativo) order by descricao) from empresa"),
            "LOJA 2/S,OUTRA/S");
  EXPECT_EQ(p_.valor("select group_concat(empresa order by recno) from caixa"), "LOJA 2,OUTRA");
  const QStringList textos = p_.roteiro.textos();
  ASSERT_EQ(textos.size(), 2);
  EXPECT_EQ(textos[0], u"Ana, Deseja Excluir este Registro ?");
  EXPECT_EQ(textos[1], u"Ana, Impossível Excluir, Empresa utilizada no Movimento de Caixa !!!");
}

TEST_F(TabelaEmpresaTest, SemEmpresaNaoSai) {
  p_.executa("delete from caixa");
  p_.executa("delete from empresa");
  p_.roteiro.janela({tecla(Qt::Key_Escape),
                     comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) { EXPECT_TRUE(f->isVisible()); }),
                     pressiona(QStringLiteral("BtIncluir")), comoJanela<TTabelaEmpresa>([](TTabelaEmpresa* f) {
                       f->Empresa.FieldByName(QStringLiteral("descricao"))->SetAsString(QStringLiteral("MATRIZ"));
                       f->Empresa.FieldByName(QStringLiteral("siglaestado"))->SetAsString(QStringLiteral("SP"));
                     }),
                     pressiona(QStringLiteral("BtGravar")), tecla(Qt::Key_Escape)});
  TTabelaEmpresa f;
  f.ShowModal();
  EXPECT_EQ(p_.valor("select concat(descricao,'/',ativo,'/',id_empresa) from empresa"), "MATRIZ/S/1");
  EXPECT_EQ(p_.roteiro.textos(),
            QStringList{"Ana, a tabela de empresa tem que ter no mínimo (1) uma empresa cadastrada !!!"});
}

}  // namespace
