// Archiving a returned activity: waits for its open entries, moves the row, the
// entries and the attachments whole, or leaves every table as it was.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorArquivo.h"
#include "organizer/OrganizadorJanela.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class OrganizadorArquivoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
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
