// The shared helpers that address a notice to the user, or read and write lines,
// take the user (or the lines) from their caller: with the program's values the
// other way round (another user, company, workstation) they still name the user
// of the session they were given and leave the program's scratch memo alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "common/CalculoRegras.h"
#include "common/F3SqlRegras.h"
#include "common/KvTransferRegras.h"
#include "common/KvViewRegras.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "platform/KvAbort.h"
#include "platform/KvDialogo.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"

namespace {

class AjudantesSeguemASessao : public ::testing::Test {
protected:
  kvtest::GuardaLogin ana_{QStringLiteral("ANA")};
  const SessaoPrograma sessao_ = SessaoDoPrograma();
};

TEST_F(AjudantesSeguemASessao, CalculadoraEAjudaF3NomeiamOUsuarioDado) {
  kvtest::ProgramaAoContrario contrario;
  TCalculoRegras c;
  for (const QChar k : QStringLiteral("8/0")) c.TeclaDigitada(sessao_.Apelido(), k);
  EXPECT_EQ(c.Tecla(sessao_.Apelido(), QStringLiteral("=")).Erro, "ANA, não é possível dividir por zero !!!");
  EXPECT_TRUE(TextoCampoSomenteLeitura(sessao_.Apelido(), QStringLiteral("Código")).startsWith("ANA o campo [Código]"));
  const QStringList faltas = FaltasConfiguracaoFtp(sessao_.Apelido(), "", "p", "u", "s");
  ASSERT_EQ(faltas.size(), 1);
  EXPECT_TRUE(faltas[0].startsWith("ANA, defina primeiro")) << faltas[0].toStdString();
  EXPECT_EQ(PaginaParaVisualizar(sessao_.Apelido(), QStringLiteral("ftp://loja/a.png")).Erro,
            "ANA, o endereço [ftp://loja/a.png] não pode ser aberto.");
}

// Each check that refuses a typed value, its notice beginning with the user given.
TEST_F(AjudantesSeguemASessao, ChecagensDeCamposNomeiamOUsuarioDado) {
  kvtest::ProgramaAoContrario contrario;
  const QString& a = sessao_.Apelido();
  const struct {
    const char* nome;
    std::function<void()> checa;
  } casos[] = {
      {"data", [&] { ValidaData(a, QStringLiteral("32/01/2024"), QStringLiteral("a data")); }},
      {"data e hora", [&] { ValidaDataHora(a, QStringLiteral("05/03/2024 25:00"), QStringLiteral("a data")); }},
      {"valor", [&] { ValidaValorPadrao(a, QStringLiteral("1.234,5"), QStringLiteral("O Valor")); }},
      {"inteiro", [&] { ValidaValorPositivo(a, QStringLiteral("1,5"), QStringLiteral("O Valor")); }},
      {"proibidos", [&] { VerificaCaracteresProibidos(a, QStringLiteral("a$b"), QStringLiteral("$")); }},
      {"especiais", [&] { ValidaCaracteresEspeciais(a, QStringLiteral("d'x")); }},
      {"e-mail vazio", [&] { ValidaEmail(a, QString(), true); }},
      {"e-mail", [&] { ValidaEmail(a, QStringLiteral("ana.loja.com"), false); }},
      {"programa", [&] { ExecutaPrograma(a, QStringLiteral("/nao/existe/programa-kelvor")); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    kv::teste::RoteiroDialogos roteiro;
    try {
      c.checa();
    } catch (const EAbort&) {
    }
    ASSERT_FALSE(roteiro.mensagens().empty());
    EXPECT_TRUE(roteiro.ultima().texto.startsWith("ANA ") || roteiro.ultima().texto.startsWith("ANA,"))
        << roteiro.ultima().texto.toStdString();
  }
}

// A file read line by line fills the list given and a list is written as given:
// the program's scratch memo is neither read nor changed.
TEST_F(AjudantesSeguemASessao, LinhasDeArquivoNaoPassamPeloMemoDoPrograma) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  kvtest::GuardaGlobal memo(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});
  QStringList linhas;
  GravaLinhasArquivo(dir.filePath("a.txt"), {QStringLiteral("um"), QStringLiteral("dois")});
  EXPECT_EQ(LeArquivoTexto(dir.filePath("a.txt"), QStringLiteral("N"), &linhas), "dois");
  EXPECT_EQ(linhas, (QStringList{"um", "dois"}));
  EXPECT_EQ(Variaveis->MemoApoio, QStringList{QStringLiteral("do programa")});
}

}  // namespace
