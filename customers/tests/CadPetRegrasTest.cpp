// A pet shop customer's animals on the whole schema: a new animal's values, the
// checks in order, the save with its numbers, the age and attaching.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "customers/CadPetRegras.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

using namespace pet;

class CadPetRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"petanimal", "petespecie", "dentista"}) p_.executa(QString("delete from ") + t);
    p_.executa("insert into dentista (recno,nome) values (4,'OUTRO'),(9,'ANA')");
    // The owners of the animals.
    p_.executa("delete from cliente where id_cliente in (10,11)");
    p_.executa("insert into cliente (id_cliente,fantasia,nome) values (10,'DONO','DONO'),(11,'VIZINHO','VIZINHO')");
    p_.executa("insert into petanimal (id_animal,id_cliente,nome,codigo,sexo) values "
               "(3,10,'REX','7','M'),(8,10,'MEL','12','F'),(5,null,'TOTO','A3','M')");
  }
  // A new animal of customer 10 with its defaults.
  TZQuery* novo(const QString& nome) {
    c_.SQL.SetText("select * from petanimal where id_cliente=10 order by nome");
    c_.Open();
    c_.Append();
    PreencheNovoAnimal(&c_, 10, VeterinarioPadrao(p_.rede(), "ANA"), p_.rede());
    c_.FieldByName("nome")->SetAsString(nome);
    return &c_;
  }
  kvtest::Partida p_;
  TZQuery c_{p_.rede()};
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
};

TEST_F(CadPetRegrasTest, NovoAnimalTemProximosNumerosEPadroes) {
  novo("BOB");
  EXPECT_EQ(c_.FieldByName("id_animal")->AsString(), "9");
  EXPECT_EQ(c_.FieldByName("codigo")->AsString(), "13");  // "A3" is no number
  EXPECT_EQ(c_.FieldByName("sexo")->AsString(), "M");
  EXPECT_EQ(c_.FieldByName("id_veterinario")->AsString(), "9");
  EXPECT_EQ(c_.FieldByName("id_cliente")->AsString(), "10");
  EXPECT_FALSE(c_.FieldByName("inclusao")->IsNull());
  EXPECT_EQ(VeterinarioPadrao(p_.rede(), "NINGUEM"), 0);
}

TEST_F(CadPetRegrasTest, RecusasNaOrdem) {
  ObrigatoriosPet todos{true, true, true, true, true, true, true};
  novo("");
  const struct {
    const char *Campo, *Valor, *Foco;
    bool Erro;
  } passos[] = {{"nome", "BOB", "sexo", false},
                {"sexo", "f", "especie", false},  // a castrated female is accepted
                {"especie", "Gato", "raca", false},       {"raca", "SRD", "DbChip", false},
                {"chip", "123", "DbPetCodigo", true},      {"codigo", "20", "pelagem", false},
                {"pelagem", "curta", "DbPedigree", false}, {"pedigree", "P1", "DbgPetAnimal", false},
                {"foto", "x", "nascimento", false},        {"nascimento", "2020-01-10", nullptr, false}};
  p_.executa("insert into petespecie (descricao) values ('Gato')");
  c_.FieldByName("nome")->Clear();
  c_.FieldByName("sexo")->SetAsString("X");
  c_.FieldByName("especie")->SetAsString("Gatto");
  c_.FieldByName("codigo")->SetAsString("12");  // MEL's
  EXPECT_EQ(ConfereAnimal(&c_, todos, p_.rede()).Mensagem, ", nome do animal não pode ficar em branco !!!");
  for (const auto& k : passos) {
    c_.FieldByName(k.Campo)->SetAsString(k.Valor);
    const RecusaAnimal r = ConfereAnimal(&c_, todos, p_.rede());
    EXPECT_EQ(r.Foco, k.Foco ? QString(k.Foco) : QString()) << k.Campo << "=" << k.Valor;
    EXPECT_EQ(r.Erro, k.Erro) << k.Campo;
    if (QString(k.Campo) == "sexo") {
      EXPECT_EQ(r.Mensagem, ", espécie [Gatto] não encontrada na tabela de espécies, verifique !!!");
    }
  }
  c_.FieldByName("sexo")->SetAsString("X");
  EXPECT_TRUE(ConfereAnimal(&c_, {}, p_.rede()).Mensagem.startsWith(", sexo do animal tem que ser (M = macho),"));
  c_.FieldByName("sexo")->SetAsString("f");
  // An empty species table accepts any species.
  p_.executa("delete from petespecie");
  c_.FieldByName("especie")->SetAsString("Dragão");
  EXPECT_FALSE(ConfereAnimal(&c_, {}, p_.rede()).Recusa());
}

TEST_F(CadPetRegrasTest, GravaNovoComNumerosLivresEAlteracaoComOProprioCodigo) {
  novo("BOB");
  const QString proposto = c_.FieldByName("codigo")->AsString();
  // Meanwhile another workstation stored an animal with the same numbers.
  p_.executa("insert into petanimal (id_animal,id_cliente,nome,codigo) values (9,11,'OUTRO','13')");
  ResultadoAnimal r = GravaAnimal(ApelidoLogado, &c_, true, proposto, 10);
  ASSERT_TRUE(r.Ok()) << r.Erro.toStdString();
  EXPECT_EQ(p_.valor(QString("select concat(id_animal,'/',codigo,'/',id_cliente,'/',atualizado is not null) from "
                             "petanimal where recno=%1")
                         .arg(r.Recno)),
            "10/14/10/1");

  // A code typed by the user that another animal holds is refused.
  novo("LUA");
  c_.FieldByName("codigo")->SetAsString("7");
  r = GravaAnimal(ApelidoLogado, &c_, true, "15", 10);
  EXPECT_EQ(r.Erro, ", este código já está relacionado a outro animal !!!");
  EXPECT_EQ(r.Foco, "DbPetCodigo");
  EXPECT_EQ(p_.valor("select count(*) from petanimal where nome='LUA'"), "0");

  // Saving REX unchanged with its own code passes, and a change is written.
  c_.SQL.SetText("select * from petanimal where nome='REX'");
  c_.Open();
  c_.Edit();
  EXPECT_FALSE(ConfereAnimal(&c_, {}, p_.rede()).Recusa());
  c_.FieldByName("raca")->SetAsString("Boxer");
  ASSERT_TRUE(GravaAnimal(ApelidoLogado, &c_, false, {}, 10).Ok());
  EXPECT_EQ(p_.valor("select raca from petanimal where nome='REX'"), "Boxer");
}

// a0 edits REX and 12 edits MEL, both typing code 500: 12's is stored after
// a0's check, or while a0's save waits for the animals. a0's is refused and
// REX keeps its code; a0's own code saved again passes.
TEST_F(CadPetRegrasTest, CodigoAlteradoNasDuasEstacoesRecusadoEmA0) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString mel = "update petanimal set codigo='500' where nome='MEL'";
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o lançamento" : "antes do lançamento");
    p_.executa("update petanimal set codigo='12' where nome='MEL'");
    c_.SQL.SetText("select * from petanimal where nome='REX'");
    c_.Open();
    c_.Edit();
    c_.FieldByName("codigo")->SetAsString("500");
    ASSERT_FALSE(ConfereAnimal(&c_, {}, p_.rede()).Recusa());
    ResultadoAnimal r;
    if (durante) {
      EXPECT_TRUE(e.B.seguraAteOutraEsperar({mel}, "from petanimal",
                                            [&] { r = GravaAnimal(ApelidoLogado, &c_, false, {}, 10); }));
    } else {
      kvtest::AntesDoComando outra([](const QString&) { return true; }, [&] { e.B.executa(mel); });
      r = GravaAnimal(ApelidoLogado, &c_, false, {}, 10);
      EXPECT_TRUE(outra.disparou());
    }
    EXPECT_EQ(r.Erro, ", este código já está relacionado a outro animal !!!");
    EXPECT_EQ(r.Foco, "DbPetCodigo");
    EXPECT_EQ(e.B.valor("select group_concat(nome) from petanimal where codigo='500'"), "MEL");
    c_.Cancel();
  }
  p_.executa("update petanimal set codigo='12' where nome='MEL'");
  c_.Open();
  c_.Edit();
  c_.FieldByName("codigo")->SetAsString("500");
  ASSERT_TRUE(GravaAnimal(ApelidoLogado, &c_, false, {}, 10).Ok());
  EXPECT_EQ(p_.valor("select codigo from petanimal where nome='REX'"), "500");
}

// A new animal of customer 10 saved at a0 while 12 deletes the customer: 12
// deleted it just before a0's posting, or holds its row while a0's posting
// waits and then deletes it. a0 stores no animal under a customer that no
// longer exists and is told so; with the customer in place the animal is stored.
TEST_F(CadPetRegrasTest, NovoAnimalDeClienteExcluidoEmOutraEstacaoNaoFica) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString exclui = "delete from cliente where id_cliente=10";
  const QString volta = "insert into cliente (id_cliente,fantasia,nome) values (10,'DONO','DONO')";
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o lançamento" : "antes do lançamento");
    novo("BOB");
    ResultadoAnimal r;
    if (durante) {
      const QString recno = p_.valor("select recno from cliente where id_cliente=10");
      EXPECT_TRUE(e.B.seguraAteOutraEsperar({"select recno from cliente where recno=" + recno + " for update"},
                                            "and id_cliente=",
                                            [&] { r = GravaAnimal(ApelidoLogado, &c_, true, "13", 10); }, {exclui}));
    } else {
      kvtest::AntesDoComando outra([](const QString&) { return true; }, [&] { e.B.executa(exclui); });
      r = GravaAnimal(ApelidoLogado, &c_, true, "13", 10);
      EXPECT_TRUE(outra.disparou());
    }
    EXPECT_EQ(r.Erro, ", o cliente deste animal foi excluído em outra estação: nada foi gravado !!!");
    EXPECT_EQ(p_.valor("select count(*) from petanimal where nome='BOB'"), "0");
    c_.Cancel();
    p_.executa(volta);
  }
  novo("BOB");
  ASSERT_TRUE(GravaAnimal(ApelidoLogado, &c_, true, "13", 10).Ok());
  EXPECT_EQ(p_.valor("select id_cliente from petanimal where nome='BOB'"), "10");
}

// a0 types a species the check finds in the species table; 12 then deletes it
// (committed before a0's save, or still committing while it runs): a new
// animal, or REX given that species, is refused naming it and nothing is
// stored, where the animal was stored under a species the table no longer
// lists. REX saved with his species as read (another column changed) passes.
TEST_F(CadPetRegrasTest, EspecieExcluidaEmOutraEstacaoRecusaOAnimal) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString recusa =
      ", a espécie [CANINO] foi excluída da tabela de espécies em outra estação: nada foi gravado, escolha outra !!!";
  const struct {
    const char* caso;
    bool novo, durante, jaEra;
    QString erro;
  } casos[] = {
      {"novo, antes", true, false, false, recusa},
      {"novo, durante", true, true, false, recusa},
      {"alterado, antes", false, false, false, recusa},
      {"alterado, durante", false, true, false, recusa},
      {"a espécie que já era", false, false, true, QString()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    p_.executa("delete from petespecie");
    p_.executa("insert into petespecie (descricao) values ('CANINO'),('FELINO')");
    p_.executa("delete from petanimal where nome='BOB'");
    p_.executa(QStringLiteral("update petanimal set especie='%1',pelagem=null where nome='REX'")
                   .arg(c.jaEra ? "CANINO" : "FELINO"));
    if (c.novo) {
      novo("BOB");
    } else {
      c_.SQL.SetText("select * from petanimal where nome='REX'");
      c_.Open();
      c_.Edit();
      c_.FieldByName("pelagem")->SetAsString("CURTA");
    }
    c_.FieldByName("especie")->SetAsString("CANINO");
    ASSERT_FALSE(ConfereAnimal(&c_, {}, p_.rede()).Recusa());
    ResultadoAnimal r;
    e.B.antesOuDurante("delete from petespecie where descricao='CANINO'", c.durante,
                       [&] { r = GravaAnimal(ApelidoLogado, &c_, c.novo, "13", 10); });
    EXPECT_EQ(r.Erro, c.erro);
    EXPECT_EQ(r.Foco, c.erro.isEmpty() ? QString() : QStringLiteral("especie"));
    EXPECT_EQ(e.B.linhas("select concat_ws('|',nome,coalesce(especie,''),coalesce(pelagem,'')) from petanimal where "
                         "nome in ('REX','BOB') order by nome"),
              c.novo ? QStringList{"REX|FELINO|"}
                     : QStringList{c.jaEra ? "REX|CANINO|CURTA" : "REX|FELINO|"});
    if (!r.Ok()) c_.Cancel();
  }
}

// An animal without owner attached at a0 to customer 10 while 12 deletes the
// customer, just before a0's posting or holding its row while a0's posting
// waits: the animal stays without owner, in the list of animals without owner,
// and a0 is told; with the customer in place it is attached.
TEST_F(CadPetRegrasTest, VinculoAClienteExcluidoEmOutraEstacaoNaoFica) {
  kvtest::DuasEstacoes e(p_.amb);
  const QString exclui = "delete from cliente where id_cliente=10";
  for (const bool durante : {false, true}) {
    SCOPED_TRACE(durante ? "durante o lançamento" : "antes do lançamento");
    QString recusa;
    if (durante) {
      const QString recno = p_.valor("select recno from cliente where id_cliente=10");
      EXPECT_TRUE(e.B.seguraAteOutraEsperar({"select recno from cliente where recno=" + recno + " for update"},
                                            "and id_cliente=", [&] { recusa = VinculaAnimal(p_.rede(), 5, "TOTO", 10); },
                                            {exclui}));
    } else {
      kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.contains("from petanimal where id_animal"); },
                                   [&] { e.B.executa(exclui); });
      recusa = VinculaAnimal(p_.rede(), 5, "TOTO", 10);
      EXPECT_TRUE(outra.disparou());
    }
    EXPECT_EQ(recusa, ", o cliente do animal [TOTO] foi excluído em outra estação: nada foi gravado !!!");
    EXPECT_EQ(p_.linhas("select nome from petanimal where id_cliente is null"), QStringList{"TOTO"});
    p_.executa("insert into cliente (id_cliente,fantasia,nome) values (10,'DONO','DONO')");
  }
  EXPECT_EQ(VinculaAnimal(p_.rede(), 5, "TOTO", 10), "");
  EXPECT_EQ(p_.valor("select id_cliente from petanimal where nome='TOTO'"), "10");
}

TEST_F(CadPetRegrasTest, IdadeEVinculo) {
  const QDate hoje(2026, 12, 17);
  EXPECT_EQ(IdadeAnimal(QDate(2020, 1, 10), QDate(2021, 3, 20), hoje),
            IdadeAnimal(QDate(2020, 1, 10), QDate(), QDate(2021, 3, 20)));
  EXPECT_NE(IdadeAnimal(QDate(2020, 1, 10), QDate(2021, 3, 20), hoje), IdadeAnimal(QDate(2020, 1, 10), QDate(), hoje));
  EXPECT_EQ(IdadeAnimal(QDate(2020, 1, 10), QDate(2021, 3, 20), hoje).left(8), "01a 02m ");
  EXPECT_EQ(IdadeAnimal(QDate(), QDate(), hoje), "");

  EXPECT_EQ(p_.linhas("select nome from petanimal where id_cliente is null"), QStringList{"TOTO"});
  EXPECT_EQ(VinculaAnimal(p_.rede(), 5, "TOTO", 10), "");
  EXPECT_EQ(p_.valor("select id_cliente from petanimal where nome='TOTO'"), "10");
}

// The panel of animals without owner read at a0 while 12 attaches the animal to
// another customer or deletes it: attaching or deleting it at a0 is refused,
// the animal keeps the owner 12 gave it, and a0's delete takes no customer's
// animal.
TEST_F(CadPetRegrasTest, AnimalSemDonoMudadoEmOutraEstacaoRecusado) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char *Caso, *Outra, *Recusa, *Fica;
    bool Vincula;
  } casos[] = {
      {"vincular já vinculado", "update petanimal set id_cliente=20 where id_animal=5",
       ", o animal [TOTO] já foi vinculado a um cliente em outra estação: nada foi gravado !!!", "20", true},
      {"excluir já vinculado", "update petanimal set id_cliente=20 where id_animal=5",
       ", o animal [TOTO] já foi vinculado a um cliente em outra estação: nada foi gravado !!!", "20", false},
      {"vincular excluído", "delete from petanimal where id_animal=5",
       ", o animal [TOTO] foi excluído em outra estação: nada foi gravado !!!", "", true},
  };
  for (const auto& k : casos) {
    p_.executa("delete from petanimal where id_animal=5");
    p_.executa("insert into petanimal (id_animal,id_cliente,nome,codigo,sexo) values (5,null,'TOTO','A3','M')");
    kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.contains("from petanimal where id_animal"); },
                                 [&] { e.B.executa(k.Outra); });
    EXPECT_EQ(k.Vincula ? VinculaAnimal(p_.rede(), 5, "TOTO", 10) : ExcluiAnimalSemDono(p_.rede(), 5, "TOTO"),
              k.Recusa)
        << k.Caso;
    EXPECT_TRUE(outra.disparou()) << k.Caso;
    EXPECT_EQ(p_.valor("select group_concat(ifnull(id_cliente,'-')) from petanimal where id_animal=5"), k.Fica)
        << k.Caso;
  }
  // Still without owner, it is deleted.
  p_.executa("insert into petanimal (id_animal,id_cliente,nome,codigo,sexo) values (5,null,'TOTO','A3','M')");
  EXPECT_EQ(ExcluiAnimalSemDono(p_.rede(), 5, "TOTO"), "");
  EXPECT_EQ(p_.valor("select count(*) from petanimal where id_animal=5"), "0");
}

}  // namespace
