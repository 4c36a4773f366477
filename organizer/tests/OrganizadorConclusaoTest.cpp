// The return-date rule: who may, then the solution, then the conclusion; the
// conclusion panel's title, refusal and posting in one transaction.
#include <gtest/gtest.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorConclusao.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

TEST(OrganizadorConclusao, RetornoPorResponsavelCriadorOuSupervisor) {
  struct Caso {
    const char* apelido;
    const char* tipo;
    const char* solucao;
    bool concluida;
    DestinoRecusaRetorno destino;
  };
  // Responsible "MARIANA", creator "D'AVILA".
  const Caso casos[] = {
      {"MARIANA", "", "Feito", true, DestinoRecusaRetorno::Nenhum},
      {"mariana", "", "Feito", true, DestinoRecusaRetorno::Nenhum},
      {"DAVILA", "", "Feito", true, DestinoRecusaRetorno::Nenhum},
      {"ANA", "", "Feito", true, DestinoRecusaRetorno::Arvore},  // contained in MARIANA, not equal
      {"ANA", "SUPERVISOR", "Feito", true, DestinoRecusaRetorno::Nenhum},
      {"", "", "Feito", true, DestinoRecusaRetorno::Arvore},
      {"MARIANA", "", "  ", true, DestinoRecusaRetorno::Solucao},
      {"MARIANA", "", "Feito", false, DestinoRecusaRetorno::Conclusao},
      {"ANA", "", "", false, DestinoRecusaRetorno::Arvore},
  };
  for (const Caso& c : casos) {
    RetornoAtividade a{QString::fromUtf8(c.apelido), QString::fromUtf8(c.tipo), "MARIANA", "D'AVILA",
                       QString::fromUtf8(c.solucao), c.concluida};
    EXPECT_EQ(ChecaRetornoCliente(a).Destino, c.destino) << c.apelido << "/" << c.solucao << "/" << c.concluida;
  }
}

}  // namespace

namespace {

TEST(OrganizadorConclusaoPainel, ConclusaoEReativacaoNumaTransacao) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from atendcli");
  p.executa("delete from andamat");
  p.executa("insert into atendcli (numero,responsavel,solucao) values ('AT-1','ANA','')");
  p.executa("insert into andamat (recno,numero,atendente,lido) values (5,'AT-1','ANA','2026-01-01 08:00')");
  const PainelConclusao nova = AbrePainelConclusao("AT-1", false, " antiga ");
  EXPECT_EQ(nova.Titulo, "Conclusão da Atividade AT-1");
  EXPECT_EQ(RecusaConclusao("ANA", nova, "  "), "ANA necessário preencher solução da atividade !!!");
  const PainelConclusao reativa = AbrePainelConclusao("AT-1", true, " antiga ");
  EXPECT_EQ(reativa.Solucao, "antiga");
  EXPECT_EQ(RecusaConclusao("ANA", reativa, ""), "");

  // A failure on the activity leaves the entry as it was.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains("update atendcli") ? 1205 : 0; });
  EXPECT_ANY_THROW(GravaConclusao(p.rede(), "AT-1", 5, "Feito", false, false));
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(p.valor("select concat_ws('|',lido,ciente is null,fim is null) from andamat"), "2026-01-01 08:00:00|1|1");
  // Without the return setting it concludes and waits for the return.
  EXPECT_FALSE(GravaConclusao(p.rede(), "AT-1", 5, "Troca d'agua", false, false));
  EXPECT_EQ(p.valor("select concat_ws('|',solucao,fim is not null,retornocliente is null) from atendcli"),
            "Troca dagua|1|1");
  EXPECT_EQ(p.valor("select concat_ws('|',lido,ciente is not null,fim is not null) from andamat"),
            "2026-01-01 08:00:00|1|1");
  EXPECT_TRUE(GravaConclusao(p.rede(), "AT-1", 5, "Outra", true, true) == false);  // re-activation: no return
  EXPECT_TRUE(GravaConclusao(p.rede(), "AT-1", 5, "Outra", false, true));
}

}  // namespace
