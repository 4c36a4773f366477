// The schema helpers' notices (the table creator's too) address the user the
// connection they run on works for, and an empty cfblob is filled from the
// catalogue it is given: another workstation's session on a connection of its
// own is told in its user's name while the program's user, company and
// workstation are others.
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvAmbienteBanco.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvSondaInternetTeste.h"

namespace {

class AvisosSeguemAConexaoTest : public ::testing::Test {
protected:
  void SetUp() override {
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("ANA"));
    sessao_.Assign(amb_.db().Rede);
    sessao_.Connect();
  }
  void TearDown() override {
    kvschema::teste::defineFalhaLeitura({});
    kv::teste::defineInjecaoErroConsulta({});
    sessao_.Disconnect();
  }

  kvtest::AmbienteBanco amb_;
  kv::teste::RoteiroDialogos roteiro_;
  TZConnection sessao_;  // the session's connection, copied while ANA is logged in
};

TEST_F(AvisosSeguemAConexaoTest, AvisosNomeiamOUsuarioDaConexao) {
  EXPECT_EQ(sessao_.Operador(), u"ANA");
  kvtest::ProgramaAoContrario contrario;
  ASSERT_EQ(ApelidoLogado, u"Outro");

  // The server lost while a select runs: the question goes to ANA; "NAO" stops.
  kvschema::teste::defineFalhaLeitura([](const QString&) { return 2013; });
  roteiro_.responde(QStringLiteral("NAO"));
  QString erro;
  kvschema::LeSql(&sessao_, QStringLiteral("select 1"), &erro);
  EXPECT_FALSE(erro.isEmpty());
  ASSERT_EQ(roteiro_.mensagens().size(), 1u);
  EXPECT_TRUE(roteiro_.ultima().texto.startsWith(u"ANA, não foi possível conectar ao MySql com o retorno:\r\n"))
      << roteiro_.ultima().texto.toStdString();
  kvschema::teste::defineFalhaLeitura({});

  // A seed script too large to be run, read for that connection.
  roteiro_.limpa();
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\sementegrande.txt"));
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kvschema::MaiorScript + 1));
  }
  EXPECT_FALSE(
      kvschema::ExecutaScriptSemente(&sessao_, QStringLiteral("natureza"), QStringLiteral("sementegrande.txt")));
  QFile::remove(arquivo);
  ASSERT_EQ(roteiro_.mensagens().size(), 1u);
  EXPECT_EQ(roteiro_.ultima().texto,
            kvschema::TextoCodigoGrandeDemais(QStringLiteral("ANA"), QStringLiteral("sementegrande.txt"),
                                              kvschema::MaiorScript));

  // A failing statement on this workstation's database names the user its
  // connection works for.
  roteiro_.limpa();
  amb_.db().Local.SetOperador(QStringLiteral("Beto"));
  roteiro_.responde(QStringLiteral("OK"));
  kvschema::SqlLocalMostra(QStringLiteral("insert into tabela_que_nao_existe values (1)"));
  ASSERT_EQ(roteiro_.mensagens().size(), 1u);
  EXPECT_TRUE(roteiro_.ultima().texto.startsWith(u"Beto, ")) << roteiro_.ultima().texto.toStdString();
}

// A connection pointed at the shared database by the copiers of the connection
// module (the stock count's, the reservations' and the contingency sender's own
// links) works for the user logged in when it is copied, the one a re-login at
// the menu brings in included: the lost-server question names him.
TEST_F(AvisosSeguemAConexaoTest, CopiasDaConexaoNomeiamOLogado) {
  const struct {
    const char* caso;
    std::function<void(TZConnection*)> copia;
  } casos[] = {
      {"CopiaConexaoRede", [](TZConnection* c) { CopiaConexaoRede(c); }},
      {"CopiaConexao", [this](TZConnection* c) { CopiaConexao(amb_.db().Rede, c); }},
  };
  for (const auto& caso : casos) {
    for (const QString apelido : {QStringLiteral("ANA"), QStringLiteral("BIA")}) {
      SCOPED_TRACE(std::string(caso.caso) + " " + apelido.toStdString());
      kvtest::GuardaLogin login(apelido);
      TZConnection copia;
      caso.copia(&copia);
      EXPECT_EQ(copia.Operador(), apelido);
      roteiro_.limpa();
      kvschema::teste::defineFalhaLeitura([](const QString&) { return 2013; });
      roteiro_.responde(QStringLiteral("NAO"));
      QString erro;
      kvschema::LeSql(&copia, QStringLiteral("select 1"), &erro);
      kvschema::teste::defineFalhaLeitura({});
      copia.Disconnect();
      EXPECT_FALSE(erro.isEmpty());
      ASSERT_EQ(roteiro_.mensagens().size(), 1u);
      EXPECT_TRUE(roteiro_.ultima().texto.startsWith(apelido + QStringLiteral(", não foi possível conectar ao MySql")))
          << roteiro_.ultima().texto.toStdString();
    }
  }
}

// The notices of a select that fails to open (the repairs' and the recovery
// loops') name the user the select's connection works for, and the internet
// probe the user its caller gives.
TEST_F(AvisosSeguemAConexaoTest, AvisosDaAberturaNomeiamOUsuarioDaConexao) {
  kv::teste::definePausaRecuperacao(10);
  kvtest::ProgramaAoContrario contrario;
  ASSERT_EQ(ApelidoLogado, u"Outro");
  const struct {
    const char* caso;
    QStringList erros;  // the opens' errors in turn, the last one for every later open
    QStringList respostas;
    bool encerra;
    const char* inicio;  // the first notice
  } casos[] = {
      {"ausente", {"Table 'x.avisos' doesn't exist"}, {}, true, "ANA o arquivo [avisos] está ausente"},
      {"estrutura", {"Type mismatch for field 'total'"}, {}, false, "ANA o arquivo [avisos] está com estrututa"},
      {"suporte", {"Out of sort memory"}, {}, false, "ANA mensagem necessário informar ao suporte"},
      {"corrompido", {"Table './x/avisos' is marked as crashed"}, {}, true, "ANA o arquivo [avisos] está corrompido"},
      {"conexão perdida",
       {"Lost connection to server during query"},
       {"NAO"},
       true,
       "ANA, não foi possível abrir o arquivo (avisos)"},
      {"instável",
       {"Network is unreachable (error 10051)", "Lost connection to server during query"},
       {"NAO"},
       true,
       "ANA instabilidade na conexão"},
      {"não ativado",
       {"Network is unreachable (error 10051)", "Disk full"},
       {"NAO", "NAO"},
       true,
       "ANA o arquivo [avisos] não foi possível ser ativado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    roteiro_.limpa();
    int vez = 0;
    const QStringList erros = c.erros;
    kv::teste::defineInjecaoErroConsulta([&vez, erros](const QString& sql) {
      return sql.contains(u"avisos") ? erros.value(std::min<int>(vez++, erros.size() - 1)) : QString();
    });
    for (const QString& r : c.respostas) roteiro_.responde(r);
    TZQuery q;
    if (c.encerra)
      EXPECT_THROW(AbreConsulta(&q, &sessao_, QStringLiteral("select nome from avisos")), kv::EProgramaEncerrado);
    else EXPECT_FALSE(AbreConsulta(&q, &sessao_, QStringLiteral("select nome from avisos")));
    kv::teste::defineInjecaoErroConsulta({});
    ASSERT_FALSE(roteiro_.mensagens().empty());
    EXPECT_TRUE(roteiro_.mensagens()[0].texto.startsWith(QString::fromUtf8(c.inicio)))
        << roteiro_.mensagens()[0].texto.toStdString();
  }

  // The probe's question names the user given.
  roteiro_.limpa();
  QTcpServer escuta;
  ASSERT_TRUE(escuta.listen(QHostAddress::LocalHost));
  const quint16 porta = escuta.serverPort();
  escuta.close();
  kvtest::GuardaSondaInternet alvo;
  kvtest::GuardaGlobal ligado(TesteInternetLigado, true);
  alvo.aponta(QStringLiteral("127.0.0.1"), porta, 50);
  roteiro_.responde(QStringLiteral("NAO"));
  EXPECT_FALSE(TentaConexaoInternet(sessao_.Operador()));
  ASSERT_EQ(roteiro_.mensagens().size(), 1u);
  EXPECT_TRUE(roteiro_.ultima().texto.startsWith(u"ANA, não estou conseguindo conectar com a Internet"))
      << roteiro_.ultima().texto.toStdString();
}

// The network options of an empty cfblob come from the catalogue given, not
// from the program's.
TEST_F(AvisosSeguemAConexaoTest, OpcoesDaRedeDoCatalogoDado) {
  kvtest::GuardaGlobal catalogo(Variaveis->ConfigBase,
                                QStringList{QStringLiteral("[Programa]<P>(Do programa){doprograma}/T\\")});
  sessao_.ExecuteDirect(QStringLiteral("create temporary table configgeral (recno int, configuracao text)"));
  sessao_.ExecuteDirect(QStringLiteral(
      "create temporary table cfblob (recno int auto_increment primary key, nome varchar(60), configuracao text, "
      "principal varchar(60), secundario varchar(60), terciario varchar(200), quaternario varchar(200), "
      "mobile varchar(10), status varchar(1))"));
  kvschema::PreencheOpcoesRede(&sessao_, {QStringLiteral("[Geral]<G>(Dada){dada}/F\\"),
                                          QStringLiteral("[Geral]<G>(Outra dada){outradada}/T\\")});
  EXPECT_EQ(kvschema::Coluna(&sessao_, QStringLiteral("select concat(nome,':',status) from cfblob order by recno")),
            (QStringList{"dada:F", "outradada:T"}));
}

}  // namespace

// The table creator tells the user the connection it works on serves (a table of
// bad names, a table the server refuses, a database of a bad name), and names a
// workstation table by the workstation number as it is at the call.
TEST_F(AvisosSeguemAConexaoTest, CriadorNomeiaOUsuarioDaConexaoEAEstacaoDaChamada) {
  kvtest::ProgramaAoContrario contrario;
  ASSERT_EQ(ApelidoLogado, u"Outro");

  DefineCampo("recno", "int");
  DefineCampo("nome ruim", "varchar", "10");
  EXPECT_FALSE(CriaArquivoSql(QStringLiteral("rede"), QStringLiteral("t_nomes"), &sessao_));
  ASSERT_EQ(roteiro_.mensagens().size(), 1u);
  EXPECT_EQ(roteiro_.ultima().texto, u"ANA, a definição da tabela t_nomes tem nomes inválidos e não foi criada !!!");

  // A first column the server refuses, in a table without key: the server's
  // error goes to ANA, then the table that could not be made.
  roteiro_.limpa();
  DefineCampo("codigo", "tipoquenaoexiste");
  EXPECT_FALSE(CriaArquivoSql(QStringLiteral("rede"), QStringLiteral("t_recusada"), &sessao_));
  ASSERT_EQ(roteiro_.mensagens().size(), 2u);
  EXPECT_TRUE(roteiro_.mensagens().front().texto.startsWith(u"ANA, ")) << roteiro_.textos().join(u'\n').toStdString();
  EXPECT_TRUE(roteiro_.ultima().texto.startsWith(u"2. Não foi Possível Criar "));

  roteiro_.limpa();
  EXPECT_FALSE(CriaBancoDados(&sessao_, QStringLiteral("banco ruim")));
  ASSERT_EQ(roteiro_.mensagens().size(), 1u);
  EXPECT_EQ(roteiro_.ultima().texto, u"ANA, o nome do banco de dados banco ruim não é válido !!!");

  // The program's workstation is "zz" now, then another one chosen: each call
  // takes the number it finds.
  EXPECT_EQ(NomeTabelaMaquina(QStringLiteral("TempSaldo")), u"tempsaldozz");
  kvtest::GuardaGlobal outra(NumeroMaquina, QStringLiteral("B3"));
  EXPECT_EQ(NomeTabelaMaquina(QStringLiteral("TempSaldo")), u"tempsaldob3");
  kvtest::GuardaGlobal nenhuma(NumeroMaquina, QString());
  EXPECT_EQ(NomeTabelaMaquina(QStringLiteral("TempSaldo")), u"tempsaldoa0");
}
