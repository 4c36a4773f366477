// The program's company routines asked before the connection module exists (a
// start-up that failed before making it, a test without a database).
#include <gtest/gtest.h>

#include <functional>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

namespace {

// Each is refused with the module's own error, as every routine on the program's
// connections is, never run on a null module (whose first access may raise some
// other error or none); the companies' lists are emptied first, as the reading
// always began.
TEST(SessaoProgramaSemModulo, EmpresasRecusadasAntesDoModulo) {
  ASSERT_EQ(KvDb, nullptr);
  kvtest::GuardaGlobal visiveis(Variaveis->EmpresaVisivel, QStringList{QStringLiteral("Velha")});
  kvtest::GuardaGlobal grupo(Variaveis->EmpresaGrupo, QStringList{QStringLiteral("Velha")});
  kvtest::GuardaEmpresa empresa(QStringLiteral("Alfa"));
  const struct {
    const char* nome;
    std::function<void()> rotina;
  } casos[] = {{"MontaEmpresasVisiveisDoPrograma", MontaEmpresasVisiveisDoPrograma},
               {"ExigeEmpresaPadraoDoPrograma", ExigeEmpresaPadraoDoPrograma}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    try {
      c.rotina();
      ADD_FAILURE() << "sem o módulo de conexões a rotina não pode seguir";
    } catch (const EKvErro& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("O módulo de conexões não foi criado."));
    }
  }
  EXPECT_TRUE(Variaveis->EmpresaVisivel.isEmpty());
  EXPECT_TRUE(Variaveis->EmpresaGrupo.isEmpty());
}

}  // namespace
