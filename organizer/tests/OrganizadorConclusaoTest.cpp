// The return-date rule: who may, then the solution, then the conclusion.
#include <gtest/gtest.h>

#include "organizer/OrganizadorConclusao.h"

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
