// Comments and complements: who may, the stamps on the entry commented and on the
// user's own entry, entries re-opened, and a complement with an apostrophe stored.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorComentario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

TEST(OrganizadorComentarioRegras, QuemComplementaEQuemMudaOPrazo) {
  EXPECT_EQ(RecusaComplemento("ANA", true, "ANA", "CHEFE"),
            "ANA, Esse Atendimento já foi Concluído não é possível Alterar !!!");
  EXPECT_EQ(RecusaComplemento("BIA", false, "MARIANA", "D'AVILA"),
            "BIA, Só quem pode alterar a descrição dessa atividade é o Criador ou o Responsável !!!");
  EXPECT_NE(RecusaComplemento("ANA", false, "MARIANA", "D'AVILA"), "");  // contained in MARIANA, not equal
  EXPECT_EQ(RecusaComplemento("davila", false, "MARIANA", "D'AVILA"), "");
  EXPECT_EQ(RecusaComplemento("mariana", false, "MARIANA", "D'AVILA"), "");
  EXPECT_TRUE(PrazoNoComentario(true, "DAVILA", "D'AVILA", "MARIANA"));
  EXPECT_FALSE(PrazoNoComentario(true, "MARIANA", "D'AVILA", "MARIANA"));
  EXPECT_TRUE(PrazoNoComentario(false, "MARIANA", "D'AVILA", "MARIANA"));
  EXPECT_FALSE(PrazoNoComentario(false, "DAVILA", "D'AVILA", "MARIANA"));
}

class OrganizadorComentarioTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    p_.executa("delete from atendcli");
    p_.executa("delete from andamat");
    p_.executa("insert into atendcli (recno,numero,problema,responsavel,atendente) values "
               "(1,'AT-1','Cabo solto','ANA','CHEFE'),(2,'AT-2','Outra','ANA','CHEFE')");
    p_.executa("insert into andamat (recno,numero,atendente,inicio,lido,ciente,fim,prazo,andamento) values "
               "(11,'AT-1','ANA','2026-01-01 08:00','2026-01-01 09:00','2026-01-01 09:00','2026-01-02 08:00',null,"
               "'<- Responsável Atenção -> '),"
               "(12,'AT-1','BETO','2026-01-01 08:00',null,null,null,null,''),"
               "(21,'AT-2','ANA','2026-01-01 08:00','2026-01-01 09:00',null,null,null,'x')");
  }
  kvtest::Partida p_;
};

TEST_F(OrganizadorComentarioTest, ComentarioReabreAEntradaEVaiParaAPropria) {
  // BETO, the responsible now, comments on ANA's seen and concluded entry with a
  // new deadline; BETO's own empty entry gets the comment as its whole text.
  p_.executa("update atendcli set responsavel='BETO' where numero='AT-1'");
  GravaComentario(p_.rede(), "AT-1", 11, "BETO", " Falta 50% do 'cabo'; ", QDateTime(QDate(2026, 3, 1), QTime(10, 0)),
                  false);
  const QString a = p_.valor("select andamento from andamat where recno=11");
  EXPECT_TRUE(a.startsWith("<- Responsável Atenção -> \r\n <- Comentário -> BETO - ")) << a.toStdString();
  EXPECT_TRUE(a.endsWith(")\r\nFalta 50 do cabo")) << a.toStdString();
  EXPECT_EQ(p_.valor("select concat_ws('|',lido is null,ciente is null,fim is null,inicio>'2026-01-02',prazo) from "
                     "andamat where recno=11"),
            "1|1|1|1|2026-03-01 10:00:00");
  EXPECT_TRUE(p_.valor("select andamento from andamat where recno=12").startsWith("<- Comentário -> BETO - "));
  // The other activity's entry is untouched.
  EXPECT_EQ(p_.valor("select concat_ws('|',andamento,lido) from andamat where recno=21"), "x|2026-01-01 09:00:00");

  // Commenting on one's own entry appends it twice; without an entry one is made.
  GravaComentario(p_.rede(), "AT-1", 12, "BETO", "ok", QDateTime(), false);
  EXPECT_EQ(p_.valor("select andamento from andamat where recno=12").count("Comentário -> BETO"), 3);
  GravaComentario(p_.rede(), "AT-2", 21, "RUI", "visto", QDateTime(), false);
  EXPECT_EQ(p_.valor("select concat_ws('|',andamento,lido is not null,ciente is not null) from andamat where "
                     "numero='AT-2' and atendente='RUI'"),
            "<- Comentário -> \r\nvisto|1|1");
}

TEST_F(OrganizadorComentarioTest, ComplementoComApostrofoEmTodasAsEntradas) {
  GravaComplemento(p_.rede(), "AT-1", "ANA", "Trazer o cabo d'água");
  const QString problema = p_.valor("select problema from atendcli where recno=1");
  EXPECT_TRUE(problema.startsWith("Cabo solto\r\n\r\n <- Complemento -> ANA - ")) << problema.toStdString();
  EXPECT_TRUE(problema.endsWith(")\r\nTrazer o cabo d'água"));
  EXPECT_EQ(p_.valor("select count(*) from andamat where numero='AT-1' and lido is null and ciente is null and "
                     "andamento like '%Trazer o cabo d''água'"),
            "2");
  EXPECT_EQ(p_.valor("select lido is not null from andamat where recno=21"), "1");

  // A failure on the entries leaves the description as it was.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains("update andamat") ? 1205 : 0; });
  EXPECT_ANY_THROW(GravaComplemento(p_.rede(), "AT-1", "ANA", "mais"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(p_.valor("select problema from atendcli where recno=1"), problema);
}

// a0 writes the complement its window allowed ANA as the responsible, while
// workstation 12 hands AT-1 to RUI, committing once a0's posting waits for the
// activity's row: ANA is refused and nothing is written, where the description
// and every entry took the text of a user no longer responsible. CHEFE, its
// creator, still may.
TEST_F(OrganizadorComentarioTest, ComplementoDeQuemDeixouDeSerResponsavelEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  struct {
    const char *apelido, *recusa;
  } casos[] = {
      {"ANA", "ANA, a atividade [AT-1] passou para a responsabilidade de RUI em outra estação: o complemento não foi "
              "gravado !!!"},
      {"CHEFE", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.apelido);
    SetUp();
    QString recusa;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar({"update atendcli set responsavel='RUI' where numero='AT-1'"}, "for update",
                                          [&] {
                                            try {
                                              GravaComplemento(e.A.Rede.get(), "AT-1", c.apelido, "mais cabo");
                                            } catch (const ERecusaLancamento& x) {
                                              recusa = x.mensagem();
                                            }
                                          }));
    EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    const QString escritos = *c.recusa ? "0" : "3";
    EXPECT_EQ(p_.valor("select (select count(*) from atendcli where problema like '%mais cabo') + (select count(*) "
                       "from andamat where andamento like '%mais cabo')"),
              escritos);
  }
}

// ANA, the responsible as a0's window read her, comments on BETO's entry with the
// new deadline it offered her, while workstation 12 hands AT-1 to RUI, committing
// once a0's posting waits for the activity's row: she is refused and nothing is
// written, where BETO's deadline was set by a user no longer responsible. Without
// a deadline she still comments; CHEFE, the creator on the deadline column, still
// sets it.
TEST_F(OrganizadorComentarioTest, PrazoDoComentarioDeQuemDeixouDeSerResponsavelEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const QDateTime prazo(QDate(2026, 3, 1), QTime(10, 0));
  struct {
    const char* apelido;
    bool comPrazo, colunaPrazo;
    const char *recusa, *prazoDeBeto;
  } casos[] = {
      {"ANA", true, false,
       "ANA, a atividade [AT-1] passou para a responsabilidade de RUI em outra estação: o novo prazo e o comentário "
       "não foram gravados !!!",
       ""},
      {"ANA", false, false, "", ""},
      {"CHEFE", true, true, "", "2026-03-01 10:00:00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(QString("%1 %2").arg(c.apelido).arg(c.comPrazo).toStdString());
    SetUp();
    QString recusa;
    EXPECT_TRUE(e.B.seguraAteOutraEsperar({"update atendcli set responsavel='RUI' where numero='AT-1'"}, "for update",
                                          [&] {
                                            try {
                                              GravaComentario(e.A.Rede.get(), "AT-1", 12, c.apelido, "prazo novo",
                                                              c.comPrazo ? prazo : QDateTime(), c.colunaPrazo);
                                            } catch (const ERecusaLancamento& x) {
                                              recusa = x.mensagem();
                                            }
                                          }));
    EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    EXPECT_EQ(p_.valor("select ifnull(prazo,'') from andamat where recno=12"), c.prazoDeBeto);
    EXPECT_EQ(p_.valor("select count(*) from andamat where andamento like '%prazo novo'"), *c.recusa ? "0" : "2");
  }
}

// Workstation 12 archives the activity (its entries concluded) while a0 writes
// the comment its window opened before: a0 is refused and nothing of the comment
// is written, where it left an open entry of BETO under an activity gone to the
// history, listed nowhere.
TEST_F(OrganizadorComentarioTest, ComentarioDeAtividadeArquivadaEmOutraEstacao) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("update andamat set fim='2026-01-03 08:00' where numero='AT-1'");
  p_.executa("delete from concluid");
  p_.executa("delete from andamhs");
  const QStringList arquiva = {
      "insert into concluid (numero,problema,retornocliente) select numero,problema,now() from atendcli where "
      "numero='AT-1'",
      "insert into andamhs (atendente,inicio,fim,andamento,numero) select atendente,inicio,fim,andamento,numero from "
      "andamat where numero='AT-1' order by recno",
      "delete from atendcli where numero='AT-1'", "delete from andamat where numero='AT-1'"};
  QString recusa;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar(arquiva, "for update", [&] {
    try {
      GravaComentario(e.A.Rede.get(), "AT-1", 11, "BETO", "ainda falta o cabo", QDateTime(), false);
    } catch (const ERecusaLancamento& x) {
      recusa = x.mensagem();
    }
  }));
  EXPECT_EQ(recusa, "BETO, a atividade [AT-1] foi arquivada ou excluída em outra estação: o comentário não foi "
                    "gravado !!!");
  EXPECT_EQ(p_.valor("select count(*) from andamat where numero='AT-1'"), "0");
  EXPECT_EQ(p_.valor("select count(*) from andamhs where andamento like '%Comentário%'"), "0");
  EXPECT_EQ(p_.valor("select count(*) from andamhs where numero='AT-1'"), "2");
}

}  // namespace
