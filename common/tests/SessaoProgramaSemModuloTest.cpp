// The program's company routines asked before the connection module exists (a
// start-up that failed before making it, a test without a database).
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "platform/KvAbort.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

namespace {

// Refused with the module's own error, as every routine on the program's
// connections is, never run on a null module; the companies' lists are emptied
// first, as the reading always began.
TEST(SessaoProgramaSemModulo, EmpresasRecusadasAntesDoModulo) {
  ASSERT_EQ(KvDb, nullptr);
  kvtest::GuardaGlobal visiveis(Variaveis->EmpresaVisivel, QStringList{QStringLiteral("Velha")});
  kvtest::GuardaGlobal grupo(Variaveis->EmpresaGrupo, QStringList{QStringLiteral("Velha")});
  kvtest::GuardaEmpresa empresa(QStringLiteral("Alfa"));
  try {
    MontaEmpresasVisiveisDoPrograma();
    ADD_FAILURE() << "sem o módulo de conexões as empresas não podem ser lidas";
  } catch (const EKvErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("O módulo de conexões não foi criado."));
  }
  EXPECT_TRUE(Variaveis->EmpresaVisivel.isEmpty());
  EXPECT_TRUE(Variaveis->EmpresaGrupo.isEmpty());
  EXPECT_THROW(ExigeEmpresaPadraoDoPrograma(), EKvErro);
}

}  // namespace
