// The workstation number, the names of its tables and the companies the logged
// user works with.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "platform/KvAbort.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

QString tabelas(const kvtest::Partida& p, const QString& banco) {
  return p.valor(QStringLiteral("select group_concat(table_name order by table_name) from information_schema.tables "
                                "where table_schema='%1'")
                     .arg(banco));
}

TEST(MaquinaTest, EstacaoNovaFicaComA0EOsNumerosGravados) {
  kvtest::Partida p;
  NumeroMaquina.clear();
  DefineNumeroMaquina();
  EXPECT_EQ(NumeroMaquina, u"a0");
  EXPECT_EQ(TabelaConfigMaquina, u"configgrla0");
  EXPECT_EQ(TabelaOpcoesMaquina, u"cfgrlbloba0");
  EXPECT_EQ(p.valor("select group_concat(numero) from maq"), "a0");
  EXPECT_EQ(p.valor("select group_concat(numerocaixa) from configgrla0"), "a0");
  // The workstation's copy of the grid movements, made from the shared table.
  EXPECT_EQ(tabelas(p, p.amb.banco()), "cfgrlbloba0,configgrla0,grademovimento,grademovimentoa0,maq");
  EXPECT_EQ(p.valor("select group_concat(column_name order by seq_in_index) from information_schema.statistics "
                    "where table_schema=database() and table_name='grademovimentoa0' and index_name='id_venid_gra'"),
            "id_vendadet,id_grade");
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// The number kept in the settings row wins over the one of table maq.
TEST(MaquinaTest, NumeroDaConfiguracaoVenceOdeMaq) {
  kvtest::Partida p;
  DefineNumeroMaquina();
  p.executa("update maq set numero='a1'");
  p.executa("rename table configgrla0 to configgrla1");
  p.executa("update configgrla1 set numerocaixa='B3'");
  DefineNumeroMaquina();
  EXPECT_EQ(NumeroMaquina, u"b3");
  EXPECT_EQ(TabelaConfigMaquina, u"configgrlb3");
  EXPECT_EQ(p.valor("select group_concat(numero) from maq"), "b3");
  EXPECT_EQ(p.valor("select group_concat(numerocaixa) from configgrlb3"), "b3");
}

// The number becomes part of table names: a value of maq or of the settings row
// that is not a letter followed by a letter or a digit is never used.
TEST(MaquinaTest, NumeroForaDaFormaNuncaViraNomeDeTabela) {
  for (const char* n : {"a0", "b3", "Zz", "q9"}) EXPECT_TRUE(NumeroMaquinaValido(QString::fromLatin1(n))) << n;
  for (const char* n : {"", "a", "3a", "b12", "a-", "a0 x", "a0`;drop table maq;#", "á1"})
    EXPECT_FALSE(NumeroMaquinaValido(QString::fromUtf8(n))) << n;

  kvtest::Partida p;
  DefineNumeroMaquina();
  p.executa("update maq set numero='x;'");
  DefineNumeroMaquina();
  EXPECT_EQ(NumeroMaquina, u"a0");
  EXPECT_EQ(TabelaConfigMaquina, u"configgrla0");
  p.executa("update configgrla0 set numerocaixa='b`'");
  DefineNumeroMaquina();
  EXPECT_EQ(NumeroMaquina, u"a0");
  EXPECT_EQ(p.valor("select group_concat(numero) from maq"), "a0");
  EXPECT_EQ(p.valor("select group_concat(numerocaixa) from configgrla0"), "a0");
  // A number set by hand before the tables are named is refused as well.
  NumeroMaquina = QStringLiteral("a0;drop");
  NomeiaTabelasMaquina();
  EXPECT_EQ(NumeroMaquina, u"a0");
}

class EmpresasTest : public ::testing::Test {
protected:
  void SetUp() override {
    p_.modulo->CriaEmpresa(nullptr, p_.rede());
    p_.modulo->CriaVisiEmp(nullptr, p_.rede());
    p_.modulo->CriaTmpEmpresaV();
    p_.executa("delete from empresa");
    p_.executa(
        "insert into empresa (descricao,ativo,id_empresa) values ('Beta','',2),('Alfa','S',1),('Xis','X',3),"
        "('Nao','N',4),('Revenda','S',9)");
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
  }
  QString visiveis() const {
    return p_.amb
        .linhas(
            QStringLiteral("select group_concat(concat(id_empresa,descricao) order by recno) from %1.tempempresava0")
                .arg(p_.amb.bancoTmp()))
        .value(0);
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaEmpresa empresa_;
};

TEST_F(EmpresasTest, EmpresasVisiveisDoUsuario) {
  MontaEmpresasVisiveis();
  EXPECT_EQ(Variaveis->EmpresaGrupo, (QStringList{"Alfa", "Beta", "Revenda", "Xis"}));
  EXPECT_EQ(Variaveis->EmpresaVisivel, (QStringList{"Alfa", "Beta", "Revenda"}));
  EXPECT_EQ(FiltroEmpresasVisiveis, u"(Empresa='Alfa' or Empresa='Beta' or Empresa='Revenda')");
  EXPECT_EQ(visiveis(), "1Alfa,2Beta,9Revenda");

  // The companies listed for the user, in the order read; one without a company
  // row is shown too.
  p_.executa(
      "insert into visiemp (apelido,descricao) values ('Ana','Beta'),('Ana','Xis'),('Ana','Sem'),('Bia','Alfa')");
  MontaEmpresasVisiveis();
  EXPECT_EQ(Variaveis->EmpresaVisivel, (QStringList{"Beta", "Sem"}));
  EXPECT_EQ(FiltroEmpresasVisiveis, u"(Empresa='Beta' or Empresa='Sem')");
  EXPECT_EQ(visiveis(), "2Beta,0Sem");

  kvtest::MudaLogin(&TLogin::Tipo, QStringLiteral("Revenda"));
  MontaEmpresasVisiveis();
  EXPECT_EQ(Variaveis->EmpresaVisivel, (QStringList{"Revenda"}));
  EXPECT_EQ(FiltroEmpresasVisiveis, u"(Empresa='Revenda')");

  p_.executa("delete from empresa");
  kvtest::MudaLogin(&TLogin::Tipo, {});
  p_.executa("delete from visiemp");
  MontaEmpresasVisiveis();
  EXPECT_EQ(FiltroEmpresasVisiveis, QString());
}

TEST_F(EmpresasTest, EmpresaPadraoExigidaEValidada) {
  MontaEmpresasVisiveis();
  // Each case: default company, whether EmpresaPadraoInvalida holds, the title shown.
  struct Caso {
    const char* empresa;
    bool invalida;
    const char* titulo;
  };
  const Caso casos[] = {{"Alfa", false, nullptr},
                        {"", false, nullptr},
                        {"Outra", true, "Configuração Incorreta"},
                        {"Nao", true, "Configuração Incorreta"},
                        {"Xis", true, "Direito a empresa"}};
  for (const Caso& c : casos) {
    DefineEmpresaLogada(QString::fromUtf8(c.empresa));
    p_.roteiro.limpa();
    EXPECT_EQ(EmpresaPadraoInvalida(), c.invalida) << c.empresa;
    if (c.titulo) {
      ASSERT_EQ(p_.roteiro.mensagens().size(), 1u) << c.empresa;
      EXPECT_EQ(p_.roteiro.ultima().titulo, QString::fromUtf8(c.titulo)) << c.empresa;
      EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(QStringLiteral("Ana, a empresa [") + EmpresaLogada));
    } else {
      EXPECT_TRUE(p_.roteiro.mensagens().empty()) << c.empresa;
    }
  }

  DefineEmpresaLogada(QStringLiteral("Alfa"));
  EXPECT_NO_THROW(ExigeEmpresaPadrao());
  DefineEmpresaLogada(QStringLiteral("Outra"));
  EXPECT_THROW(ExigeEmpresaPadrao(), EAbort);
  DefineEmpresaLogada(QString());
  EXPECT_THROW(ExigeEmpresaPadrao(), EAbort);
  EXPECT_EQ(p_.roteiro.ultima().titulo, u"Configuração Incompleta");

  // Without any company: the guard lets the operation go on, the check reports it.
  p_.executa("delete from empresa");
  DefineEmpresaLogada(QStringLiteral("Alfa"));
  p_.roteiro.limpa();
  EXPECT_NO_THROW(ExigeEmpresaPadrao());
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
  EXPECT_TRUE(EmpresaPadraoInvalida());
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("sua tabela de empresas está vazia")));

  NumeroMaquina.clear();
  EXPECT_THROW(ExigeNumeroCaixa(), EAbort);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("é obrigatório definir o número do caixa")));
}

}  // namespace
