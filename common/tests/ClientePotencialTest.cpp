// A potential customer made a customer: required fields by the settings, the
// duplicate checks and the row inserted.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_ClientePotencial.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvConexaoCopiasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class ClientePotencialTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());  // the activity log the conversion is written to
    p_.modulo->CriaCliente(nullptr, p_.rede());
    p_.modulo->CriaCliPot(nullptr, p_.rede());
    p_.modulo->CriaCfBlob(nullptr, p_.rede());
    p_.executa("delete from cliente");
    p_.executa("delete from cfblob");
    p_.executa("insert into cliente (id_cliente,fantasia,cpf,cgc) values "
               "(7,'JA EXISTE','','')," "(8,'OUTRO','111.444.777-35','11.222.333/0001-81')");
  }
  void liga(const char* opcao) {
    p_.executa(QStringLiteral("insert into cfblob (nome,status) values ('%1','T')").arg(QString::fromLatin1(opcao)));
  }
  // The potential customer of the test, open on its row.
  void prospecto(const QString& valores) {
    p_.executa("delete from clipot");
    p_.executa("insert into clipot (fantasia,nome,empresa,cpf,cgc,endereco,bairro,inscricaoestadual,nascimento,"
               "vendedor,cidade) values (" + valores + ")");
    pot_.SQL.SetText("select * from clipot");
    pot_.Open();
  }
  QStringList mensagens() const { return p_.roteiro.textos(); }
  kvtest::Partida p_;
  TZQuery pot_{p_.rede()};
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal cpfIgual_{clientepermitecpfigual, false};
  kvtest::GuardaGlobal cnpjIgual_{clientepermitecnpjigual, false};
};

TEST_F(ClientePotencialTest, CamposObrigatoriosMostradosTodos) {
  liga("ClienteCpfObriga");
  liga("ClienteCnpjObriga");
  liga("ClienteBairroObriga");
  liga("clienteinscricaoestadualobriga");  // only with a CNPJ
  prospecto("'NOVO','NOVO LTDA','','','','RUA A','','','1990-05-04','',''");
  for (int i = 0; i < 4; ++i) p_.roteiro.responde("OK");
  EXPECT_FALSE(ValidaCamposCliente(SessaoDoPrograma(), &pot_));
  const QString fim = " não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!";
  EXPECT_EQ(mensagens(), (QStringList{"ANA, CPF" + fim, "ANA, CNPJ" + fim, "ANA, empresa não pode ficar em branco !!!",
                                      "ANA, Bairro" + fim}));
  EXPECT_EQ(p_.valor("select count(*) from cliente"), "2");
}

TEST_F(ClientePotencialTest, Duplicados) {
  const struct {
    const char* valores;
    bool cpfIgual;
    const char* mensagem;  // empty: converted
    bool cnpjIgual = false;
  } casos[] = {
      // The trade name is looked at before the CPF.
      {"'JA EXISTE','X','LOJA','111.444.777-35','','','','','1990-05-04','',''", true, "ANA, [JA EXISTE] já cadastrado em cliente !!!"},
      {"'NOVO','X','LOJA','111.444.777-35','','','','','1990-05-04','',''", false,
       "ANA, [111.444.777-35] já cadastrado em cliente !!!"},
      // A repeated CPF allowed: the CNPJ is still tested.
      {"'NOVO','X','LOJA','111.444.777-35','11.222.333/0001-81','','','','1990-05-04','',''", true,
       "ANA, [11.222.333/0001-81] já cadastrado em cliente !!!"},
      // A firm without a CPF: its repeated CNPJ is refused, unless the settings
      // let a CNPJ repeat; a new CNPJ is converted.
      {"'NOVO','X','LOJA','','11.222.333/0001-81','','','','1990-05-04','',''", false,
       "ANA, [11.222.333/0001-81] já cadastrado em cliente !!!"},
      {"'NOVO','X','LOJA','','11.222.333/0001-81','','','','1990-05-04','',''", false, "", true},
      {"'NOVO','X','LOJA','','11.444.777/0001-61','','','','1990-05-04','',''", false, ""},
      // A document is the same typed bare or with the mask's literals.
      {"'NOVO','X','LOJA','11144477735','','','','','1990-05-04','',''", false,
       "ANA, [11144477735] já cadastrado em cliente !!!"},
      {"'NOVO','X','LOJA','','11222333000181','','','','1990-05-04','',''", false,
       "ANA, [11222333000181] já cadastrado em cliente !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valores);
    p_.executa("delete from cliente where fantasia='NOVO'");
    clientepermitecpfigual = c.cpfIgual;
    clientepermitecnpjigual = c.cnpjIgual;
    prospecto(QString::fromUtf8(c.valores));
    const QString esperado = QString::fromUtf8(c.mensagem);
    if (!esperado.isEmpty()) p_.roteiro.responde("OK");
    const int antes = static_cast<int>(mensagens().size());
    EXPECT_EQ(ValidaCamposCliente(SessaoDoPrograma(), &pot_), esperado.isEmpty());
    EXPECT_EQ(mensagens().mid(antes), esperado.isEmpty() ? QStringList{} : QStringList{esperado});
  }
}

// Two workstations converting at once: the other stores the customer (by its
// name, or another with the same CPF) after this one's checks passed; this one
// stores nothing and says what repeats.
TEST_F(ClientePotencialTest, OutraEstacaoGravouOMesmoClienteDepoisDaChecagem) {
  const struct {
    const char* outro;
    const char* mensagem;
  } casos[] = {{"('NOVO','')", "ANA, [NOVO] já cadastrado em cliente !!!"},
               {"('OUTRO NOME','222.333.444-05')", "ANA, [222.333.444-05] já cadastrado em cliente !!!"},
               {"('OUTRO NOME','22233344405')", "ANA, [222.333.444-05] já cadastrado em cliente !!!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.outro);
    p_.executa("delete from cliente where fantasia not in ('JA EXISTE','OUTRO')");
    prospecto("'NOVO','X','LOJA','222.333.444-05','','','','','1990-05-04','',''");
    ASSERT_TRUE(ChecaCamposCliente(SessaoDoPrograma(), &pot_).Aceito);
    p_.executa(QStringLiteral("insert into cliente (fantasia,cpf) values ") + QString::fromUtf8(c.outro));
    QString erro;
    EXPECT_FALSE(GravaClienteDoPotencial(SessaoDoPrograma(), &pot_, &erro));
    EXPECT_EQ(erro, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(p_.valor("select count(*) from cliente"), "3");
  }
}

// The customer's insert refused by the server: the conversion is refused with
// the server's reason, where it was refused with nothing said (and the screens
// showed no message at all). A conflict with another workstation (a deadlock)
// inside the caller's posting runs the posting again, which then stores the
// customer once, where it was taken as that silent refusal.
TEST_F(ClientePotencialTest, FalhaDaGravacaoDitaEConflitoRepeteOLancamento) {
  struct Caso {
    const char *nome, *sinal;
    bool lancamento, gravado;
  } casos[] = {
      {"recusa do servidor", "signal sqlstate '45000' set message_text='coluna recusada'", false, false},
      {"recusa no lançamento", "signal sqlstate '45000' set message_text='coluna recusada'", true, false},
      {"conflito no lançamento",
       "if @kvconflito is null then set @kvconflito=1; signal sqlstate '40001' set mysql_errno=1213, "
       "message_text='Deadlock found when trying to get lock'; end if",
       true, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    p_.executa("delete from cliente where fantasia not in ('JA EXISTE','OUTRO')");
    p_.executa("set @kvconflito=null");
    p_.executa("drop trigger if exists kvfalhacliente");
    p_.executa(QStringLiteral("create trigger kvfalhacliente before insert on cliente for each row begin ") +
               QString::fromUtf8(k.sinal) + QStringLiteral("; end"));
    prospecto("'NOVO','X','LOJA','222.333.444-05','','','','','1990-05-04','',''");
    QString erro;
    bool gravado = false;
    const auto grava = [&] { gravado = GravaClienteDoPotencial(SessaoDoPrograma(), &pot_, &erro); };
    if (k.lancamento) ExecutaLancamento(grava, p_.rede());
    else grava();
    p_.executa("drop trigger kvfalhacliente");
    EXPECT_EQ(gravado, k.gravado);
    EXPECT_EQ(p_.valor("select count(*) from cliente where fantasia='NOVO'"), k.gravado ? "1" : "0");
    if (k.gravado) {
      EXPECT_EQ(erro, "");
    } else {
      EXPECT_TRUE(erro.startsWith("ANA, não foi possível gravar o cliente [NOVO], nada foi gravado: ")) << erro.toStdString();
      EXPECT_TRUE(erro.contains("coluna recusada")) << erro.toStdString();
    }
  }
}

// An e-mail another customer holds refuses the conversion where the settings
// forbid repeating it, before the posting and again in the insert when another
// workstation stores it after the check.
TEST_F(ClientePotencialTest, EmailRepetidoPelaConfiguracao) {
  kvtest::GuardaGlobal emailIgual{clienteemailigual, false};
  p_.executa("update cliente set email='ja@loja.com' where fantasia='OUTRO'");
  const QString recusa =
      "ANA, cliente [OUTRO] já tem esse email cadastrado e não é permitido repetir email definido na configuração !!!";
  const struct {
    const char* email;
    bool permite;
    bool convertido;
  } casos[] = {{"ja@loja.com", false, false}, {"ja@loja.com", true, true}, {"novo@loja.com", false, true},
               {"", false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.email) + (c.permite ? " permite" : ""));
    p_.executa("delete from cliente where fantasia='NOVO'");
    clienteemailigual = c.permite;
    prospecto("'NOVO','X','LOJA','','','','','','1990-05-04','',''");
    p_.executa(QStringLiteral("update clipot set email='%1'").arg(QString::fromLatin1(c.email)));
    pot_.Close();
    pot_.Open();
    if (!c.convertido) p_.roteiro.responde("OK");
    const int antes = static_cast<int>(mensagens().size());
    EXPECT_EQ(ValidaCamposCliente(SessaoDoPrograma(), &pot_), c.convertido);
    EXPECT_EQ(mensagens().mid(antes), c.convertido ? QStringList{} : QStringList{recusa});
    EXPECT_EQ(p_.valor("select count(*) from cliente where fantasia='NOVO'"), c.convertido ? "1" : "0");
  }
  // 12 storing a customer with the same e-mail, its posting still open, when a0
  // converts after its check: a0's insert waits for 12's rows, then stores
  // nothing and names 12's customer.
  kvtest::DuasEstacoes e(p_.amb);
  clienteemailigual = false;
  p_.executa("delete from cliente where fantasia='NOVO'");
  prospecto("'NOVO','X','LOJA','','','','','','1990-05-04','',''");
  p_.executa("update clipot set email='outra@loja.com'");
  pot_.Close();
  pot_.Open();
  ASSERT_TRUE(ChecaCamposCliente(SessaoDoPrograma(), &pot_).Aceito);
  QString erro;
  bool convertido = true;
  e.B.duranteTransacao({"insert into cliente (fantasia,email) values ('DA 12','outra@loja.com')"},
                       [&] { convertido = GravaClienteDoPotencial(SessaoDoPrograma(), &pot_, &erro); });
  EXPECT_FALSE(convertido);
  EXPECT_EQ(erro, "ANA, cliente [DA 12] já tem esse email cadastrado e não é permitido repetir email definido na "
                  "configuração !!!");
  EXPECT_EQ(e.B.linhas("select fantasia from cliente where email='outra@loja.com'"), QStringList{"DA 12"});
}

TEST_F(ClientePotencialTest, ConvertidoComOsValoresDoProspecto) {
  // An empty state registration passes whatever the option when there is no CNPJ.
  liga("clienteinscricaoestadualobriga");
  prospecto("'D''AVILA BAR','JOSE D''AVILA','LOJA','','','RUA B','CENTRO','','1990-05-04','PEDRO','SALVADOR'");
  EXPECT_TRUE(ValidaCamposCliente(SessaoDoPrograma(), &pot_));
  EXPECT_TRUE(mensagens().isEmpty());
  EXPECT_EQ(p_.linhas("select id_cliente,nome,empresa,endereco,nascimento,vendedor,cidade,ativo,"
                      "clientedesde=curdate() from cliente where fantasia='D''AVILA BAR'"),
            QStringList{"9|JOSE D'AVILA|LOJA|RUA B|1990-05-04|PEDRO|SALVADOR|S|1"});
  EXPECT_EQ(p_.amb.log().filter("Conversão de Cliente Potencial [").filter("BAR] em Cliente Definitivo.").size(), 1);
  // The number comes from the register's counter: one another workstation drew
  // and has not stored yet (the counter at 20) is not taken again.
  p_.executa("update contadorcodigo set ultimo=20 where nome='cliente.id_cliente'");
  prospecto("'SEGUNDO BAR','SEGUNDO','LOJA','','','RUA C','CENTRO','','1991-05-04','PEDRO','SALVADOR'");
  EXPECT_TRUE(ValidaCamposCliente(SessaoDoPrograma(), &pot_));
  EXPECT_EQ(p_.valor("select id_cliente from cliente where fantasia='SEGUNDO BAR'"), "21");
}

// Under the cloud module the converted customer gets his contract, the seller's and
// company's; another module converts without one.
TEST_F(ClientePotencialTest, ContratoDoClienteConvertidoNoModuloNuvem) {
  p_.executa("delete from clicont");
  kvtest::GuardaGlobal modulo(kvtest::GuardaGlobal::servico(ModuloEmExecucao, DefineModuloEmExecucao,
                                                            QStringLiteral("KELVOR HALVANI TOVARIN")));
  prospecto("'NOVO BAR','NOVO','LOJA','','','RUA D','CENTRO','','1990-05-04','PEDRO','SALVADOR'");
  ASSERT_TRUE(ValidaCamposCliente(SessaoDoPrograma(), &pot_)) << mensagens().join(u'|').toStdString();
  EXPECT_EQ(p_.valor("select count(*) from clicont where cliente='NOVO BAR'"), "1");
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  prospecto("'OUTRO BAR','OUTRO','LOJA','','','RUA E','CENTRO','','1990-05-04','PEDRO','SALVADOR'");
  ASSERT_TRUE(ValidaCamposCliente(SessaoDoPrograma(), &pot_));
  EXPECT_EQ(p_.valor("select count(*) from clicont where cliente='OUTRO BAR'"), "0");
}

// The checks and the conversion read the settings and the customers of the
// session's shared database and name its user, whatever the program holds: a
// second connection alone sees the option turned on and the customer already
// registered.
TEST_F(ClientePotencialTest, ChecagemEConversaoSeguemASessao) {
  prospecto("'SO NA COPIA','COPIA LTDA','LOJA','','','RUA A','','','1990-05-04','',''");
  kvtest::ConexaoComCopias copias({QStringLiteral("cliente"), QStringLiteral("cfblob")});
  copias.executa("insert into cfblob (nome,status) values ('ClienteBairroObriga','T')");
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = copias.conexao();
  kvtest::ProgramaAoContrario contrario;
  const QString fim =
      " não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!";
  EXPECT_EQ(ChecaCamposCliente(sessao, &pot_).Mensagens, QStringList{"ANA, Bairro" + fim});
  copias.executa("delete from cfblob");
  copias.executa("insert into cliente (id_cliente,fantasia,cpf,cgc) values (9,'SO NA COPIA','','')");
  EXPECT_EQ(ChecaCamposCliente(sessao, &pot_).Mensagens,
            QStringList{"ANA, [SO NA COPIA] já cadastrado em cliente !!!"});
  copias.executa("delete from cliente where id_cliente=9");
  QString erro;
  ASSERT_TRUE(GravaClienteDoPotencial(sessao, &pot_, &erro)) << erro.toStdString();
  EXPECT_EQ(p_.valor("select count(*) from cliente where fantasia='SO NA COPIA'"), "0");
}

}  // namespace
