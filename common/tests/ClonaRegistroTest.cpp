// Copies of records into a table: plain copies of one or every row, and the
// customer copy made by single updates.
#include <gtest/gtest.h>

#include "common/UntFuncoesGenericas_Clona.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

// Each test starts from the same two rows, keyed 5 and 9, so a recno above 9 identifies a row made
// by a copy.
class ClonaRegistroTest : public ::testing::Test {
protected:
  void SetUp() override {
    p_.executa(
        "create table peca (recno int auto_increment primary key, codigo varchar(10), nome varchar(40), "
        "perfil varchar(10), saldo double)");
    // The doubled quote stores PARAFUSO D'AGUA, so a copy that failed to escape text values would
    // break on row 5.
    p_.executa(
        "insert into peca (recno,codigo,nome,perfil,saldo) values (5,'0001','PARAFUSO D''AGUA','A',12.5),"
        "(9,'0002','PORCA','B',3)");
  }
  kvtest::Partida p_;
};

TEST_F(ClonaRegistroTest, UmaLinhaComSobreposicoesSemAsChaves) {
  TZQuery origem(p_.rede());
  origem.SQL.SetText("select * from peca where recno=5");
  origem.Open();
  qint64 novo = -1;
  // CODIGO matches the lower-case column, so names are compared without regard to case. The two
  // overrides turn 0001 into 0003 and 12.5 into 0, while nome comes from the source.
  EXPECT_TRUE(ClonaRegistro(&origem, p_.rede(), "peca", "CODIGO", "0003", "saldo", 0, "1", "", &novo));
  EXPECT_GT(novo, 9);
  // "perfil" is found inside the key list, so it is left out like recno.
  EXPECT_EQ(p_.linhas("select codigo,nome,ifnull(perfil,'nulo'),saldo from peca where recno=" + QString::number(novo)),
            QStringList{"0003|PARAFUSO D'AGUA|nulo|0"});
  EXPECT_EQ(p_.valor("select count(*) from peca"), "3");
}

TEST_F(ClonaRegistroTest, TodasAsLinhasComOuSemChaves) {
  // The new table has the same columns and primary key but no rows, so keys 5 and 9 can be kept
  // without colliding.
  p_.executa("create table pecacopia like peca");
  TZQuery origem(p_.rede());
  origem.SQL.SetText("select * from peca order by recno");
  origem.Open();
  origem.Last();  // every row is copied from the first, wherever the source stands
  // Scope "0" carries recno and perfil over. The single override reaches both rows, so saldos 12.5
  // and 3 both become 1.
  EXPECT_TRUE(ClonaRegistro(&origem, p_.rede(), "pecacopia", "saldo", 1, "", QVariant(), "0"));
  EXPECT_EQ(p_.linhas("select recno,codigo,perfil,saldo from pecacopia order by recno"),
            (QStringList{"5|0001|A|1", "9|0002|B|1"}));
  // Without scope the copies get keys of their own.
  EXPECT_TRUE(ClonaRegistro(&origem, p_.rede(), "peca", "", QVariant(), "", QVariant()));
  EXPECT_EQ(p_.linhas("select codigo,ifnull(perfil,'nulo') from peca where recno>9 order by recno"),
            (QStringList{"0001|nulo", "0002|nulo"}));
}

TEST_F(ClonaRegistroTest, ClienteCopiadoPorAtualizacoes) {
  p_.modulo->CriaCliente(nullptr, p_.rede());
  p_.executa("delete from cliente");
  // The values are awkward on purpose: a quote, a fraction, a leap day and an empty bairro, which
  // the copy ends up holding as null.
  p_.executa(
      "insert into cliente (recno,id_cliente,fantasia,nome,cidade,limitecredito,nascimento,clientedesde,"
      "bairro) values (40,77,'JOANA D''ARC','JOANA D''ARC SILVA','SAO PAULO',1500.75,'1980-02-29','2001-01-01',"
      "'')");
  // With 78 already taken, the copy must get 79, the number after the highest, and not the
  // source's 77 plus one.
  p_.executa("insert into cliente (recno,id_cliente,fantasia) values (41,78,'OUTRO')");
  TZQuery origem(p_.rede());
  origem.SQL.SetText("select * from cliente where recno=40");
  origem.Open();
  qint64 novo = 0;
  EXPECT_TRUE(ClonaRegistro(&origem, p_.rede(), "cliente", "fantasia", kNomeClienteClonado, "", QVariant(), "1",
                            "update", &novo));
  ASSERT_GT(novo, 41);
  // The comparison with curdate() yields 1 because the copy's clientedesde is today, not the
  // source's 2001-01-01.
  EXPECT_EQ(p_.linhas("select id_cliente,fantasia,nome,cidade,limitecredito,nascimento,clientedesde=curdate(),"
                      "ifnull(bairro,'nulo') from cliente where recno=" +
                      QString::number(novo)),
            QStringList{"79|CLONE ALTERE AQUI O NOME FANTASIA|JOANA D'ARC SILVA|SAO PAULO|1500.75|1980-02-29|1|nulo"});
  // The original is untouched.
  EXPECT_EQ(p_.linhas("select id_cliente,fantasia,clientedesde from cliente where recno=40"),
            QStringList{"77|JOANA D'ARC|2001-01-01"});
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());
}

}  // namespace
