// The activity log row.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvConexaoCopiasTeste.h"
#include "tests/support/KvLoginTeste.h"

using kvtest::AmbienteBanco;

TEST(GravaLog, LinhaDoMes) {
  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("maria souza"));
  DefineEmpresaLogada(QStringLiteral("LOJA 1"));
  VersaoPrograma = QStringLiteral("4.95");
  IdentificacaoMicro = QStringLiteral("AB12");
  GravaLog(QStringLiteral("  Exclusão de produto  "), QStringLiteral(" Produto 'X' 10% ; \"grande\" c:\\x `y` "));
  const QString tabela = amb.valor(QStringLiteral("select concat('lg', date_format(now(), '%m%Y'))"));
  EXPECT_EQ(TabelaLogAtual, tabela);
  const QStringList linhas = amb.linhas(QStringLiteral("select Sistema, Usuario, Operacao, Detalhe, empresa, "
                                                       "timestampdiff(second, Data, now()) < 60 from %1")
                                            .arg(tabela));
  ASSERT_EQ(linhas.size(), 1);
  EXPECT_EQ(linhas[0], QStringLiteral("Kelvor Caixa|Maria Souza|Exclusão de Produto|[Versão:4.95] [Micro:AB12]\r\n"
                                      "Produto X 10  grande c:x y|LOJA 1|1"));
  // A supervisor's name is logged as the user; an empty detail writes nothing.
  GravaLog(QStringLiteral("Liberação"), QStringLiteral("desconto"), QStringLiteral("JOAO"));
  GravaLog(QStringLiteral("Nada"), QStringLiteral("   "));
  GravaLog(QStringLiteral("Nada"), QStringLiteral("\x01\t\x1f "));  // control characters are trimmed too
  EXPECT_EQ(amb.valor(QStringLiteral("select group_concat(Usuario) from %1").arg(tabela)),
            QStringLiteral("Maria Souza,JOAO"));
  EXPECT_TRUE(roteiro.mensagens().empty());
}

TEST(GravaLog, OperacaoErroEmSilencio) {
  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
  // The operation is cut at 30 characters before it is compared.
  GravaLog(QStringLiteral("ERRO") + QString(26, u' ') + QStringLiteral("depois"), QStringLiteral("falha qualquer"),
           QStringLiteral("JOAO"));
  const QStringList log = amb.log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith(QStringLiteral("ERRO|ERRO|"))) << log[0].toStdString();
  // A failing insert: silent for "ERRO", the statement layer's notice otherwise.
  amb.executa(QStringLiteral("alter table %1.%2 drop column empresa").arg(amb.banco(), TabelaLogAtual));
  GravaLog(QStringLiteral("ERRO"), QStringLiteral("outra"));
  EXPECT_TRUE(roteiro.mensagens().empty());
  GravaLog(QStringLiteral("Venda"), QStringLiteral("outra"));
  ASSERT_EQ(roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(roteiro.ultima().texto.startsWith(QStringLiteral("(ExecutaSqlSemReplicacao) Unknown column")));
}

// A row given its author is written as he says, on his connection, whatever the
// program's user, company and module are: only a caller that leaves a part
// empty gets the program's.
TEST(GravaLog, LinhaDoAutorDado) {
  AmbienteBanco amb;
  kv::teste::RoteiroDialogos roteiro;
  kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
  GravaLog(QStringLiteral("Abertura"), QStringLiteral("a tabela do mês"));
  kvtest::ConexaoComCopias copias({TabelaLogAtual});
  copias.executa(QStringLiteral("delete from ") + TabelaLogAtual);
  AutorLog autor;
  autor.Usuario = QStringLiteral("Beto");
  autor.Empresa = QStringLiteral("LOJA 2");
  autor.Modulo = QStringLiteral("Estoque");
  autor.Rede = copias.conexao();
  kvtest::ProgramaAoContrario contrario;
  GravaLog(autor, QStringLiteral("Contagem"), QStringLiteral("feita"));
  EXPECT_EQ(
      kvschema::Valor(copias.conexao(),
                      QStringLiteral("select concat_ws('|',Sistema,Usuario,Operacao,empresa) from ") + TabelaLogAtual),
      QStringLiteral("Estoque|Beto|Contagem|LOJA 2"));
  EXPECT_EQ(amb.valor(QStringLiteral("select count(*) from %1 where operacao='Contagem'").arg(TabelaLogAtual)), "0");
  EXPECT_TRUE(roteiro.mensagens().empty());
}
