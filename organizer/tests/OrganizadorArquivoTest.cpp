// Archiving a returned activity: waits for its open entries, moves the row, the
// entries and the attachments whole, or leaves every table as it was.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorArquivo.h"
#include "organizer/OrganizadorJanela.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class OrganizadorArquivoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    preenche();
  }
  // Two activities, AT-1 returned to the customer, with entries and attachments.
  void preenche() {
    for (const char* t : {"atendcli", "andamat", "concluid", "andamhs", "atendclianexo", "concluidanexo"})
      p_.executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    p_.executa("insert into atendcli (recno,numero,cliente,problema,solucao,fim,retornocliente,total) values "
               "(70,'AT-1','PADARIA','Cabo d''água','Trocado','2026-12-01 10:00','2026-12-01 11:00',12.5),"
               "(71,'AT-2','MERCADO','x','y','2026-12-01 10:00',null,0)");
    p_.executa("insert into andamat (numero,atendente,fim,andamento) values "
               "('AT-1','ANA','2026-12-01 09:00','<- Criador -> '),('AT-1','CHEFE',null,'<- Responsável Atenção -> '),"
               "('AT-2','BIA',null,'')");
    p_.executa("insert into atendclianexo (id_Atendimento,arquivotipo,atendente) values (70,'foto','ANA'),"
               "(71,'outra','BIA')");
  }
  QString estado() const {
    return p_.valor("select concat_ws('|',(select count(*) from atendcli),(select count(*) from andamat),"
                    "(select count(*) from concluid),(select count(*) from andamhs),"
                    "(select count(*) from atendclianexo),(select count(*) from concluidanexo))");
  }
  kvtest::Partida p_;
};

TEST_F(OrganizadorArquivoTest, EsperaEntradasAbertasDepoisArquivaComAnexos) {
  // An open entry of another activity does not hold this one; its own does.
  EXPECT_EQ(ArquivaAtividade(p_.rede(), "AT-1"), ArquivoAtividade::Aguardando);
  EXPECT_EQ(ArquivaAtividade(p_.rede(), "AT-2"), ArquivoAtividade::Aguardando);  // not returned
  p_.executa("update andamat set fim='2026-12-01 10:30' where atendente='CHEFE'");
  EXPECT_EQ(ArquivaAtividade(p_.rede(), "AT-1"), ArquivoAtividade::Arquivada);
  EXPECT_EQ(estado(), "1|1|1|2|1|1");
  EXPECT_EQ(p_.valor("select concat_ws('|',numero,cliente,problema,solucao,fim,retornocliente is not null,"
                     "cast(total as decimal(16,2))) from concluid"),
            "AT-1|PADARIA|Cabo dágua|Trocado|2026-12-01 10:00:00|1|12.50");
  EXPECT_EQ(p_.valor("select concat_ws('|',a.arquivotipo,a.id_Atendimento=c.recno) from concluidanexo a, concluid c"),
            "foto|1");
  EXPECT_EQ(p_.valor("select id_Atendimento from atendclianexo"), "71");
  // Archived already: nothing to do.
  EXPECT_EQ(ArquivaAtividade(p_.rede(), "AT-1"), ArquivoAtividade::NaoEncontrada);
}

// The activity the window loads shows its value with its cents, open or archived.
TEST_F(OrganizadorArquivoTest, ValorDaAtividadeCarregadaComCentavos) {
  EXPECT_EQ(CarregaAtividadeOrganizador(p_.rede(), "atendcli", "AT-1").value("total"), "12,50");
  p_.executa("update andamat set fim='2026-12-01 10:30' where numero='AT-1'");
  ASSERT_EQ(ArquivaAtividade(p_.rede(), "AT-1"), ArquivoAtividade::Arquivada);
  EXPECT_EQ(CarregaAtividadeOrganizador(p_.rede(), "concluid", "AT-1").value("total"), "12,50");
}

// The value's four places are shown at the cent, half a cent upwards, with the
// thousands marked ("#,##0.00"): never cut.
TEST_F(OrganizadorArquivoTest, ValorDaAtividadeArredondadoAoCentavo) {
  const struct {
    const char* gravado;
    const char* mostrado;
  } casos[] = {{"10.005", "10,01"}, {"2.675", "2,68"}, {"1234.5", "1.234,50"}, {"0.0049", "0,00"}};
  for (const auto& c : casos) {
    p_.executa(QStringLiteral("update atendcli set total=%1 where numero='AT-1'").arg(QLatin1String(c.gravado)));
    EXPECT_EQ(CarregaAtividadeOrganizador(p_.rede(), "atendcli", "AT-1").value("total"), c.mostrado) << c.gravado;
  }
}

// Another workstation writing an entry of the activity while it is archived:
// an entry stored, or one closed with its last words, between the archive's
// reading of the entries and their delete was deleted without its copy in the
// history (or copied as it was). Now it waits for the archive (here it gives
// up after a second): whatever it stored is kept, nothing is lost.
TEST_F(OrganizadorArquivoTest, EntradaGravadaEmOutraEstacaoDuranteOArquivoNaoSePerde) {
  kvtest::DuasEstacoes e(p_.amb);
  e.B.executa("set innodb_lock_wait_timeout=1");
  const struct {
    const char* escrita;
    const char* guardada;  // how the entry B wrote is found afterwards
  } casos[] = {
      {"insert into andamat (numero,atendente,fim,andamento) values ('AT-1','BIA','2026-12-01 10:40','Nova')",
       "select count(*) from (select andamento from andamat union all select andamento from andamhs) t "
       "where andamento='Nova'"},
      {"update andamat set andamento='Fechado por Ana' where atendente='ANA'",
       "select count(*) from (select andamento from andamat union all select andamento from andamhs) t "
       "where andamento='Fechado por Ana'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escrita);
    preenche();
    p_.executa("update andamat set fim='2026-12-01 10:30' where numero='AT-1'");
    bool gravou = false;
    {
      kvtest::AntesDoComando antes([](const QString& Sql) { return Sql.contains("delete from atendcli"); }, [&] {
        try {
          TZQuery q(e.B.Rede.get());
          q.SQL.SetText(QString::fromUtf8(c.escrita));
          q.ExecSQL();
          gravou = true;
        } catch (const EDatabaseError&) {
          // waited for the archive's rows and gave up: nothing of B's stored
        }
      });
      EXPECT_EQ(ArquivaAtividade(p_.rede(), "AT-1"), ArquivoAtividade::Arquivada);
      EXPECT_TRUE(antes.disparou());
    }
    EXPECT_EQ(p_.valor(c.guardada), gravou ? "1" : "0");
    EXPECT_EQ(p_.valor("select count(*) from andamat where numero='AT-1'"), "0");
  }
}

TEST_F(OrganizadorArquivoTest, FalhaNoMeioDeixaTudoComoEstava) {
  p_.executa("update andamat set fim='2026-12-01 10:30' where numero='AT-1'");
  const QString antes = estado();
  kv::teste::defineFalhaLancamento(
      [](const QString& sql) { return sql.contains("delete from andamat", Qt::CaseInsensitive) ? 1146 : 0; });
  EXPECT_ANY_THROW(ArquivaAtividade(p_.rede(), "AT-1"));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(estado(), antes);
  EXPECT_EQ(antes, "2|3|0|0|2|0");
}

}  // namespace
