// The customer register's rules on a whole schema: a new customer's values, the
// checks before a save, the save with the rename, deletion, and the listing's
// filter.
#include <gtest/gtest.h>

#include <functional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "customers/CadClienteCampos.h"
#include "customers/CadClienteRegras.h"
#include "customers/tests/DocumentosGuardadosTeste.h"
#include "customers/CadFornecedorRegras.h"
#include "customers/CadPetRegras.h"
#include "customers/MktCliPotRegras.h"
#include "db/EstruturaTabelas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "platform/KvBancoQuery.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

class CadClienteRegrasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    // The companies its customers and suppliers stand under, in the group's
    // register as a save reads them.
    p_.executa("insert into empresa (descricao,ativo) select n.d,'S' from (select 'LOJA' d union all select 'FILIAL') n "
               "where not exists (select 1 from empresa e where e.descricao=n.d)");
    doisClientes();
  }
  // The register's two customers, as each test starts.
  void doisClientes() {
    p_.executa("delete from cliente");
    p_.executa("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo,cpf,cgc,codigo,email) values "
               "(1,10,'ANA MARIA','ANA MARIA SILVA','LOJA','S','529.982.247-25','','0000000042','ana@loja.com'),"
               "(2,11,'BETO BAR','BETO BAR LTDA','LOJA','S','','11.222.333/0001-81','','')");
  }
  // The row of one customer, ready to edit or to insert.
  TZQuery* abre(const QString& fantasia = {}) {
    c_.SQL.SetText(fantasia.isEmpty() ? QStringLiteral("select * from cliente limit 0")
                                      : "select * from cliente where fantasia='" + fantasia + "'");
    c_.Open();
    if (fantasia.isEmpty()) {
      c_.Append();
    } else {
      c_.Edit();
    }
    return &c_;
  }
  // A new customer that passes every check with the options off.
  TZQuery* novoValido(const QString& fantasia) {
    abre();
    PreencheNovoCliente(&c_, {QStringLiteral("BA"), QString(), QStringLiteral("LOJA"), QString(), 500, false},
                        p_.rede());
    c_.FieldByName("fantasia")->SetAsString(fantasia);
    c_.FieldByName("nome")->SetAsString(fantasia + " LTDA");
    c_.FieldByName("inscricaoestadual")->SetAsString("ISENTO");
    return &c_;
  }
  AvisoCliente checa(bool inserindo, const PerguntaCliente& pergunta = {}) {
    ContextoGravacaoCliente x;
    x.Inserindo = inserindo;
    x.PaisConfigurado = QStringLiteral("BRASIL");
    x.EmpresasVisiveis = QStringList{QStringLiteral("LOJA")};
    return ChecaClienteAntesGravar(SessaoDoPrograma(), &c_, x, pergunta, p_.rede());
  }
  kvtest::Partida p_;
  // Row 1 of the supplier, potential customer and animal registers.
  void umDeCadaCadastro() {
    p_.executa("delete from fornec");
    p_.executa("insert into fornec (recno,fantasia,nome,empresa) values (1,'ALFA','ALFA LTDA','LOJA')");
    p_.executa("delete from clipot");
    p_.executa("insert into clipot (recno,id_cliente,fantasia,nome,empresa) values (1,4,'BAR DO ZE','BAR DO ZE','LOJA')");
    p_.executa("delete from petanimal");
    p_.executa("insert into petanimal (recno,id_animal,id_cliente,nome,codigo) values (1,1,10,'REX','1')");
  }
  TZQuery c_{p_.rede()};
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaGlobal sugere_{SugiraCodigoCliente, false};
  kvtest::GuardaGlobal cnpjIgual_{clientepermitecnpjigual, false};
};

TEST_F(CadClienteRegrasTest, ValoresDeUmNovoCliente) {
  abre();
  SugiraCodigoCliente = true;
  PreencheNovoCliente(&c_, {QStringLiteral("BA"), QString(), QStringLiteral("LOJA"), QString(), 750.5, true},
                      p_.rede());
  EXPECT_EQ(c_.FieldByName("id_cliente")->AsString(), "12");
  EXPECT_EQ(c_.FieldByName("tipocli")->AsString(), "BOM");
  EXPECT_EQ(c_.FieldByName("ativo")->AsString(), "S");
  EXPECT_EQ(c_.FieldByName("contribuinte")->AsString(), "T");
  EXPECT_EQ(c_.FieldByName("cidade")->AsString(), "Salvador");
  EXPECT_EQ(c_.FieldByName("estado")->AsString(), "BA");
  EXPECT_EQ(c_.FieldByName("empresa")->AsString(), "LOJA");
  EXPECT_EQ(c_.FieldByName("pais")->AsString(), "BRASIL");
  EXPECT_DOUBLE_EQ(c_.FieldByName("limitecredito")->AsFloat(), 750.5);
  EXPECT_EQ(c_.FieldByName("codigo")->AsString(), "0000000043");
  EXPECT_GT(c_.FieldByName("clientedesde")->AsDateTime(), 40000);
}

// A shop in São Paulo registers its customers in São Paulo, whatever the
// configured settings still say, also on a workstation whose company the
// database does not hold (a database restored into a new program folder).
TEST_F(CadClienteRegrasTest, NovoClienteNaCidadeENoEstadoDaEmpresa) {
  p_.executa("delete from empresa where descricao='LOJA'");
  p_.executa("insert into empresa (descricao,ativo,cidade,siglaestado) values ('LOJA','S','SAO PAULO','SP')");
  for (const char* daEstacao : {"LOJA", "EMPRESA DESTE MICRO"}) {
    SCOPED_TRACE(daEstacao);
    abre();
    PreencheNovoCliente(&c_, {QStringLiteral("BAHIA"), QStringLiteral("SALVADOR"), QString::fromLatin1(daEstacao),
                              QString(), 0, false},
                        p_.rede());
    EXPECT_EQ(c_.FieldByName("cidade")->AsString(), "SAO PAULO");
    EXPECT_EQ(c_.FieldByName("estado")->AsString(), "SÃO PAULO");
    EXPECT_EQ(c_.FieldByName("uf")->AsString(), "SP");
    c_.Cancel();
  }
}

// Two workstations begin a customer at the same moment: each shows, and keeps,
// a number of its own.
TEST_F(CadClienteRegrasTest, ClientesComecadosAoMesmoTempoTemNumerosProprios) {
  TZQuery outro(p_.rede());
  outro.SQL.SetText(QStringLiteral("select * from cliente limit 0"));
  outro.Open();
  outro.Append();
  novoValido(QStringLiteral("PRIMEIRO"));
  PreencheNovoCliente(&outro, {QStringLiteral("BA"), QString(), QStringLiteral("LOJA"), QString(), 500, false},
                      p_.rede());
  EXPECT_EQ(c_.FieldByName("id_cliente")->AsString(), "12");
  EXPECT_EQ(outro.FieldByName("id_cliente")->AsString(), "13");
}

TEST_F(CadClienteRegrasTest, ValoresDigitados) {
  EXPECT_EQ(CodigoClienteDigitado("42"), "0000000042");
  EXPECT_EQ(CodigoClienteDigitado("a42"), "A42");
  EXPECT_EQ(CodigoClienteDigitado(""), "");
  for (const auto& [texto, valor] : {std::pair{"1500.50", 1500.5}, {"1.500,50", 1500.5}, {"", 0.0}}) {
    const NumeroDigitado n = LimiteCreditoDigitado(texto);
    EXPECT_TRUE(n.Valido) << texto;
    EXPECT_DOUBLE_EQ(n.Valor, valor) << texto;
  }
  EXPECT_FALSE(LimiteCreditoDigitado("1,500,50").Valido);
  for (const char* dia : {"0", "32", "x"}) {
    SCOPED_TRACE(dia);
    const AvisoCliente a = ChecaVencimentoCliente(SessaoDoPrograma(), dia);
    EXPECT_EQ(a.Pagina, "Condições Comerciais");
    EXPECT_EQ(a.Foco, "EdVencimento");
  }
  EXPECT_TRUE(ChecaVencimentoCliente(SessaoDoPrograma(), "").vazio());
  EXPECT_TRUE(ChecaVencimentoCliente(SessaoDoPrograma(), "31").vazio());
}

TEST_F(CadClienteRegrasTest, ChecagensAntesDeGravarEmOrdem) {
  const struct {
    const char* caso;
    std::function<void(TZQuery&)> prepara;
    const char* texto;
    const char* pagina;
    const char* foco;
  } casos[] = {
      {"empresa", [](TZQuery& c) { c.FieldByName("empresa")->SetAsString(""); },
       "ANA,Empresa não Pode Ficar em branco !!!", "", "grade:empresa"},
      {"empresa desconhecida", [](TZQuery& c) { c.FieldByName("empresa")->SetAsString("OUTRA"); },
       "ANA, Empresa [OUTRA] não Cadastrada na Tabela de Empresas. Verifique !!!", "", "grade:empresa"},
      {"apóstrofo", [](TZQuery& c) { c.FieldByName("fantasia")->SetAsString("D'AVILA"); },
       "ANA, não é permitido Apóstrofo no nome fantasia do cliente.", "", "grade:fantasia"},
      {"nome repetido", [](TZQuery& c) { c.FieldByName("fantasia")->SetAsString("BETO BAR"); },
       "ANA, Existe cliente com esse nome fantasia !!!", "", "grade:fantasia"},
      {"contribuinte sem inscrição", [](TZQuery& c) { c.FieldByName("inscricaoestadual")->SetAsString(""); },
       "ANA, cliente contribuinte de ICMS, deve ter a inscrição estadual preenchida! Caso não seja um contribuinte, "
       "vá na aba \"condições comerciais\" e desmarque a opção \"Contribuinte que paga ICMS\".",
       "Dados Complementares", "DbInscricaoEstadual"},
      {"preço 5", [](TZQuery& c) { c.FieldByName("preco")->SetAsString("5"); },
       "ANA, Tipo de Preço do Cliente só pode ser (0,1,2,3 ou 4) !!!", "Condições Comerciais", "CbPreco"},
      {"código de outro", [](TZQuery& c) { c.FieldByName("codigo")->SetAsString("0000000042"); },
       "ANA, código já Cadastrado no cliente [ANA MARIA] !!!", "Dados Complementares", "DbCodigo"},
      {"e-mail de outro", [](TZQuery& c) { c.FieldByName("email")->SetAsString("ana@loja.com"); },
       "ANA, cliente [ANA MARIA] já tem esse email cadastrado e não é permitido repetir email definido na "
       "configuração !!!",
       "Endereço", "DbEmailPrincipal"},
      {"matriz", [](TZQuery& c) { c.FieldByName("matriz")->SetAsString("NINGUEM"); },
       "ANA, empresa matriz não existe !!!", "Endereço", "DbMatriz"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    novoValido("NOVO");
    c.prepara(c_);
    const AvisoCliente a = checa(true);
    EXPECT_EQ(a.Texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(a.Pagina, QString::fromUtf8(c.pagina));
    EXPECT_EQ(a.Foco, QString::fromUtf8(c.foco));
    c_.Cancel();
  }
  // A special character: its notice first, then the refusal naming the field.
  for (const auto& [campo, recusa] : {std::pair{"nome", "ANA, não é permitido apóstrofo na razão social !!!"},
                                      {"fantasia", "ANA, não é permitido Apóstrofo no nome fantasia do cliente."}}) {
    SCOPED_TRACE(campo);
    novoValido("NOVO");
    c_.FieldByName(campo)->SetAsString("A/B");
    p_.roteiro.limpa();
    EXPECT_EQ(checa(true).Texto, QString::fromUtf8(recusa));
    EXPECT_EQ(p_.roteiro.textos(),
              QStringList{"ANA não são permitidos Caracteres Especiais (\"\\/`) , Por Favor Verifique !!!"});
    c_.Cancel();
  }
  // The same trade name on the same row passes; "0" as price column is stored empty.
  abre("BETO BAR");
  c_.FieldByName("inscricaoestadual")->SetAsString("ISENTO");
  c_.FieldByName("preco")->SetAsString("0");
  EXPECT_TRUE(checa(false).vazio());
  EXPECT_EQ(c_.FieldByName("preco")->AsString(), "");
  // With the option a code already taken is replaced by the next free one.
  c_.Cancel();
  SugiraCodigoCliente = true;
  novoValido("NOVO");
  c_.FieldByName("codigo")->SetAsString("0000000042");
  EXPECT_TRUE(checa(true).vazio());
  EXPECT_EQ(c_.FieldByName("codigo")->AsString(), "0000000043");
}

TEST_F(CadClienteRegrasTest, CpfECnpj) {
  novoValido("NOVO");
  c_.FieldByName("cpf")->SetAsString("529.982.247-24");
  // A wrong check digit counts only in Brazil.
  EXPECT_EQ(ChecaCpfCliente(SessaoDoPrograma(), &c_, "BRASIL", {}, p_.rede()).Texto, "ANA, dígito Verificador do CPF Incorreto. Verifique !!!");
  EXPECT_TRUE(ChecaCpfCliente(SessaoDoPrograma(), &c_, "ANGOLA", {}, p_.rede()).vazio());
  c_.FieldByName("cpf")->SetAsString("529.982.247-25");
  EXPECT_EQ(ChecaCpfCliente(SessaoDoPrograma(), &c_, "BRASIL", {}, p_.rede()).Tipo, "ERRO");

  // A repeated CNPJ allowed by the option: "NAO" refuses without a log; any other
  // answer keeps it and logs the confirmation.
  clientepermitecnpjigual = true;
  c_.FieldByName("cgc")->SetAsString("11.222.333/0001-81");
  QStringList perguntas;
  auto responde = [&](const QString& resposta) {
    return [&, resposta](const AvisoCliente& a) {
      perguntas << a.Texto;
      return resposta;
    };
  };
  const AvisoCliente nao = ChecaCnpjCliente(SessaoDoPrograma(), &c_, "BRASIL", responde("NAO"), p_.rede());
  EXPECT_FALSE(nao.vazio());
  EXPECT_TRUE(nao.Silenciosa);
  EXPECT_TRUE(p_.amb.log().filter("Duplicidade Cadastro").isEmpty());
  EXPECT_TRUE(ChecaCnpjCliente(SessaoDoPrograma(), &c_, "BRASIL", responde("SIM"), p_.rede()).vazio());
  EXPECT_EQ(perguntas.value(0),
            "ANA, CNPJ de Número [ 11.222.333/0001-81 ]  já existe para o Cliente [BETO BAR ] Gostria de criar mesmo assim ?");
  const QStringList log = p_.amb.log().filter("Duplicidade Cadastro");
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log.first().contains("confirmou a duplicidade do CNPJ[11.222.333/0001-81]")) << log.first().toStdString();
}

// The register's checks, its save and its fields' rules work in the session
// they are given: its user begins the messages and confirms the e-mail, and is
// with its company the author of the log rows, whatever user and company the
// program holds now.
TEST_F(CadClienteRegrasTest, RegrasDoCadastroSeguemASessao) {
  kvtest::GuardaEmpresa empresa{QStringLiteral("LOJA")};
  const SessaoPrograma sessao = SessaoDoPrograma();
  const QString log = NomeTabelaLog(AgoraServidor(p_.rede()));
  p_.executa("delete from " + log);
  clientepermitecnpjigual = true;
  kvtest::ProgramaAoContrario contrario;
  novoValido("NOVO");
  EXPECT_TRUE(ChecaVencimentoCliente(sessao, "40").Texto.startsWith("ANA,"));
  c_.FieldByName("cpf")->SetAsString("529.982.247-24");
  EXPECT_EQ(ChecaCpfCliente(sessao, &c_, "BRASIL", {}, p_.rede()).Texto,
            "ANA, dígito Verificador do CPF Incorreto. Verifique !!!");
  c_.FieldByName("cpf")->SetAsString("");
  c_.FieldByName("cgc")->SetAsString("11.222.333/0001-81");
  QStringList perguntas;
  EXPECT_TRUE(ChecaCnpjCliente(
                  sessao, &c_, "BRASIL",
                  [&](const AvisoCliente& a) {
                    perguntas << a.Texto;
                    return QStringLiteral("SIM");
                  },
                  p_.rede())
                  .vazio());
  EXPECT_TRUE(perguntas.value(0).startsWith("ANA, CNPJ de Número")) << perguntas.value(0).toStdString();
  c_.FieldByName("codigoparticipante")->SetAsString("x");
  EXPECT_TRUE(ChecaParticipanteCliente(sessao, &c_, QVariant()).Texto.startsWith("ANA,"));
  EXPECT_TRUE(TextoCepNaoEncontrado(sessao, "40000000").startsWith("ANA,"));
  ASSERT_TRUE(ConfirmaEmailCliente(sessao, &c_, false, p_.rede()).vazio());
  EXPECT_EQ(c_.FieldByName("emailconfirmadoquem")->AsString(), "ANA");
  ContextoGravacaoCliente x;
  x.Inserindo = true;
  x.PaisConfigurado = QStringLiteral("BRASIL");
  x.EmpresasVisiveis = QStringList{QStringLiteral("LOJA")};
  ASSERT_TRUE(ChecaClienteAntesGravar(sessao, &c_, x, {}, p_.rede()).vazio());
  ASSERT_TRUE(GravaCliente(sessao, &c_, {}, true).Gravado);
  RegistraAtividadeCliente(sessao, "NOVO", "VAREJO");
  RegistraConfirmacaoEmailCliente(sessao, "novo@loja.com");
  EXPECT_EQ(p_.linhas("select concat(operacao,'|',usuario,'|',empresa) from " + log + " order by operacao"),
            (QStringList{"Alteração|Ana|LOJA", "Alteração Cliente|Ana|LOJA", "Alteração de Atividade|Ana|LOJA",
                         "Duplicidade Cadastro|Ana|LOJA", "Inclusão de Clientes|Ana|LOJA"}));
}

// A document is the same whatever literals its row keeps: bare digits (rows
// written before the register's masks), the masks' own forms and the usual
// written form of a CNPJ all name one customer, for the duplicate check and for
// the register's search.
TEST_F(CadClienteRegrasTest, DocumentoIgualEmQualquerForma) {
  for (const auto& caso : kvtest::DocumentosGuardados) {
    SCOPED_TRACE(std::string(caso.coluna) + " " + caso.guardado);
    const QString coluna = QString::fromLatin1(caso.coluna);
    p_.executa("update cliente set cpf='',cgc='' where fantasia='ANA MARIA'");
    p_.executa(QStringLiteral("update cliente set %1='%2' where fantasia='BETO BAR'")
                   .arg(coluna, QString::fromLatin1(caso.guardado)));
    EXPECT_EQ(FantasiaPorDocumento(coluna, QString::fromLatin1(caso.digitado), p_.rede()), "BETO BAR");
    // The register's filter by the document's first places finds it too.
    FiltroCliente filtro;
    (coluna == u"cpf" ? filtro.Cpf : filtro.Cgc) = QString::fromLatin1(caso.digitado).left(7);
    EXPECT_EQ(p_.linhas("select fantasia from cliente where " + MontaCondicaoCliente(filtro).Condicao +
                        " order by fantasia"),
              (QStringList{"BETO BAR"}));
    novoValido("NOVO");
    c_.FieldByName(coluna)->SetAsString(QString::fromLatin1(caso.digitado));
    const AvisoCliente a = coluna == u"cpf" ? ChecaCpfCliente(SessaoDoPrograma(), &c_, "BRASIL", {}, p_.rede())
                                            : ChecaCnpjCliente(SessaoDoPrograma(), &c_, "BRASIL", {}, p_.rede());
    EXPECT_EQ(a.Tipo, "ERRO") << a.Texto.toStdString();
    EXPECT_TRUE(a.Texto.contains("BETO BAR")) << a.Texto.toStdString();
    c_.Cancel();
  }
  // A search with no digits finds no one, not the first customer without a document.
  EXPECT_EQ(FantasiaPorDocumento("cpf", "   .   .   -  ", p_.rede()), "");
}

TEST_F(CadClienteRegrasTest, DoisNovosClientesNuncaGuardamOMesmoNumero) {
  for (const char* nome : {"PRIMEIRO", "SEGUNDO"}) {
    novoValido(QString::fromLatin1(nome));
    c_.FieldByName("id_cliente")->SetAsInteger(12);  // both proposed the same number
    ASSERT_TRUE(checa(true).vazio());
    const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &c_, {}, true);
    EXPECT_TRUE(r.Gravado) << r.Erro.toStdString();
    EXPECT_GT(r.Recno, 2);
  }
  // The second had drawn 13 when it was begun; 12 taken, it draws its own.
  EXPECT_EQ(p_.linhas("select fantasia,id_cliente from cliente where recno>2 order by recno"),
            (QStringList{"PRIMEIRO|12", "SEGUNDO|14"}));
  EXPECT_EQ(p_.amb.log().filter("Inclusão de Clientes").size(), 2);
}

TEST_F(CadClienteRegrasTest, RenomeLevaONovoNomeATodasAsTabelas) {
  const QStringList carga{
      "insert into recpag (cliente,tipo,documento) values ('ANA MARIA','1','P1'),('ANA MARIA','2','R1'),"
      "('ANA MARIA','3','P2'),('ANA MARIA','4','R2'),('ANA MARIA','8','X1'),('ANA MARIA','5','C1')",
      "insert into venda (cliente,tipo,numero) values ('ANA MARIA','1','V1'),('ANA MARIA','2','V2'),"
      "('ANA MARIA','9','V3'),('ANA MARIA','4','V4'),('ANA MARIA','8','V5'),('ANA MARIA','5','V6')",
      "insert into movihst (cliente,tipo) values ('ANA MARIA','1'),('ANA MARIA','9')",
      "insert into veiculos (cliente,placa) values ('ANA MARIA','ABC1234')",
      "insert into cliente (fantasia,nome,empresa,pai,mae,matriz) values "
      "('FILHO','FILHO','LOJA','ANA MARIA','ANA MARIA','ANA MARIA')"};
  for (const QString& s : carga) p_.executa(s);
  const QString estado =
      "select (select group_concat(concat(tipo,cliente) order by tipo) from recpag),"
      "(select group_concat(concat(tipo,cliente) order by tipo) from venda),"
      "(select group_concat(concat(tipo,cliente) order by tipo) from movihst),"
      "(select group_concat(cliente) from veiculos),"
      "(select concat(pai,mae,matriz) from cliente where fantasia='FILHO'),"
      "(select group_concat(fantasia order by recno) from cliente)";
  const QStringList antes = p_.linhas(estado);

  // A failure at the vehicles' step rolls back every step and the save itself.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.startsWith("update veiculos") ? 1146 : 0; });
  abre("ANA MARIA");
  c_.FieldByName("fantasia")->SetAsString("ANA M SOUZA");
  ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &c_, {QStringLiteral("ANA MARIA"), {}, {}}, false);
  kv::teste::defineFalhaLancamento({});
  EXPECT_FALSE(r.Gravado);
  EXPECT_FALSE(r.Erro.isEmpty());
  EXPECT_EQ(p_.linhas(estado), antes);
  EXPECT_TRUE(p_.amb.log().filter("Alterado Nome Fantasia").isEmpty());

  QStringList avisos;
  r = GravaCliente(SessaoDoPrograma(), &c_, {QStringLiteral("ANA MARIA"), {}, {}}, false, [&](const QString& a) { avisos << a; });
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  const QString n = "ANA M SOUZA";
  EXPECT_EQ(p_.linhas(estado),
            QStringList{"1ANA MARIA,2" + n + ",3" + n + ",4" + n + ",5ANA MARIA,8" + n + "|1" + n +
                        ",2ANA MARIA,4ANA MARIA,5" + n + ",8ANA MARIA,9ANA MARIA|1" + n + ",9ANA MARIA|" + n + "|" + n +
                        n + n + "|" + n + ",BETO BAR,FILHO"});
  EXPECT_TRUE(avisos.contains("[ 1 / 17 ] Alterando Cliente no Financeiro. Aguarde um Instante !!!"));
  EXPECT_EQ(p_.amb.log().filter("Alterado Nome Fantasia de [ANA MARIA] para [ANA M SOUZA] !!!!").size(), 1);

  // A save without a new name renames nothing.
  abre("ANA M SOUZA");
  c_.FieldByName("apelido")->SetAsString("ANINHA");
  avisos.clear();
  r = GravaCliente(SessaoDoPrograma(), &c_, {QStringLiteral("ANA M SOUZA"), {}, {}}, false, [&](const QString& a) { avisos << a; });
  EXPECT_TRUE(r.Gravado);
  EXPECT_EQ(avisos, QStringList{QString()});
  EXPECT_EQ(p_.amb.log().filter("Alterado Nome Fantasia").size(), 1);
}

// Tables holding no row when a0's rename begins: 12 writes rows under the old
// name into them before a0's posting runs; they follow the new name too.
TEST_F(CadClienteRegrasTest, RenomeLevaONovoNomeATabelaVaziaQueOutraEstacaoPreencheu) {
  kvtest::DuasEstacoes e(p_.amb);
  for (const char* t : {"os", "venda", "contat"}) p_.executa(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
  abre("ANA MARIA");
  c_.FieldByName("fantasia")->SetAsString("ANA M SOUZA");
  kvtest::AntesDoComando outra([](const QString& Sql) { return Sql.startsWith("update cliente"); },
                               [&] {
                                 e.B.executa("insert into os (cliente,tipo,numero) values ('ANA MARIA','3','OS1')");
                                 e.B.executa("insert into venda (cliente,tipo,numero) values ('ANA MARIA','1','V1')");
                                 e.B.executa("insert into contat (fantasia,contato) values ('ANA MARIA','JOSE')");
                               });
  QStringList avisos;
  const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &c_, {QStringLiteral("ANA MARIA"), {}, {}}, false,
                                                  [&](const QString& a) { avisos << a; });
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_TRUE(outra.disparou());
  EXPECT_EQ(e.B.linhas("select concat_ws('|',(select cliente from os),(select cliente from venda),"
                       "(select fantasia from contat))"),
            QStringList{"ANA M SOUZA|ANA M SOUZA|ANA M SOUZA"});
  // What was empty when the rename began is not announced.
  EXPECT_FALSE(avisos.contains("[ 4 / 17 ] Alterando Cliente em Ordem de Servico. Aguarde um Instante !!!"));
}

// The registers of customers, suppliers, potential customers and animals: an
// edit the server refuses, or of a row another workstation deleted, writes
// nothing, says why, and leaves the record as typed.
TEST_F(CadClienteRegrasTest, AlteracaoQueNaoGravouDizPorQueEmCadaCadastro) {
  umDeCadaCadastro();
  // Each register: its table, the column edited and its writer (true when written,
  // with the refusal in *Erro).
  using Grava = std::function<bool(TZQuery*, QString*)>;
  const struct Cadastro {
    const char* tabela;
    const char* coluna;
    Grava grava;
  } cadastros[] = {
      {"cliente", "bairro",
       [](TZQuery* q, QString* e) {
         const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), q, {}, false);
         *e = r.Erro;
         return r.Gravado;
       }},
      {"fornec", "bairro",
       [](TZQuery* q, QString* e) {
         const ResultadoGravacaoFornecedor r = GravaFornecedor(ApelidoLogado, q, false);
         *e = r.Erro;
         return r.Gravado;
       }},
      {"clipot", "bairro",
       [](TZQuery* q, QString* e) {
         const ResultadoGravacaoCliPot r = GravaCliPot(SessaoDoPrograma(), q, false);
         *e = r.Erro;
         return r.Gravado;
       }},
      {"petanimal", "raca",
       [](TZQuery* q, QString* e) {
         const pet::ResultadoAnimal r = pet::GravaAnimal(ApelidoLogado, q, false, {}, 10);
         *e = r.Erro;
         return r.Ok();
       }},
  };
  const struct Caso {
    const char* nome;
    const char* valor;
    bool apaga;
    const char* motivo;
  } casos[] = {
      {"texto além da coluna", "UM BAIRRO DE NOME LONGO DEMAIS PARA A COLUNA", false, "nada foi gravado"},
      {"excluído por outra estação", "CENTRO", true, "excluído por outra estação"},
  };
  for (const Cadastro& k : cadastros) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(k.tabela) + ": " + c.nome);
      const QString tabela = QString::fromLatin1(k.tabela), coluna = QString::fromLatin1(k.coluna);
      p_.executa(QStringLiteral("update %1 set %2='VELHO' where recno=1").arg(tabela, coluna));
      TZQuery q(p_.rede());
      q.SQL.SetText(QStringLiteral("select * from %1 where recno=1").arg(tabela));
      q.Open();
      q.Edit();
      q.FieldByName(coluna)->SetAsString(QString::fromUtf8(c.valor));
      if (c.apaga) p_.executa(QStringLiteral("delete from %1 where recno=1").arg(tabela));
      QString erro;
      EXPECT_FALSE(k.grava(&q, &erro));
      EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
      EXPECT_EQ(q.State(), dsEdit);
      EXPECT_EQ(q.FieldByName(coluna)->AsString(), QString::fromUtf8(c.valor));
      EXPECT_EQ(p_.valor(QStringLiteral("select group_concat(%2) from %1 where recno=1").arg(tabela, coluna)),
                c.apaga ? QString() : QStringLiteral("VELHO"));
      q.Cancel();
      if (c.apaga)
        p_.executa(tabela == u"cliente"
                       ? QStringLiteral("insert into cliente (recno,id_cliente,fantasia,nome,empresa,ativo) values "
                                        "(1,10,'ANA MARIA','ANA MARIA SILVA','LOJA','S')")
                   : tabela == u"fornec"
                       ? QStringLiteral("insert into fornec (recno,fantasia,nome,empresa) values (1,'ALFA','ALFA LTDA','LOJA')")
                   : tabela == u"clipot"
                       ? QStringLiteral("insert into clipot (recno,id_cliente,fantasia,nome,empresa) values "
                                        "(1,4,'BAR DO ZE','BAR DO ZE','LOJA')")
                       : QStringLiteral("insert into petanimal (recno,id_animal,id_cliente,nome,codigo) values "
                                        "(1,1,10,'REX','1')"));
    }
  }
}

// Two workstations on the registers that write through the audited update: a0
// edits one column, 12 wrote another meanwhile; a0's save keeps 12's column.
TEST_F(CadClienteRegrasTest, CadastrosGuardamOQueOutraEstacaoGravou) {
  kvtest::DuasEstacoes e(p_.amb);
  umDeCadaCadastro();
  using Grava = std::function<bool(TZQuery*)>;
  const struct {
    const char *Tabela, *DeA, *DeB;
    Grava grava;
  } cadastros[] = {
      {"cliente", "bairro", "cidade", [](TZQuery* q) { return GravaCliente(SessaoDoPrograma(), q, {}, false).Gravado; }},
      {"fornec", "bairro", "cidade", [](TZQuery* q) { return GravaFornecedor(ApelidoLogado, q, false).Gravado; }},
      {"clipot", "bairro", "cidade", [](TZQuery* q) { return GravaCliPot(SessaoDoPrograma(), q, false).Gravado; }},
      {"petanimal", "raca", "pelagem", [](TZQuery* q) { return pet::GravaAnimal(ApelidoLogado, q, false, {}, 10).Ok(); }},
  };
  for (const auto& k : cadastros) {
    SCOPED_TRACE(k.Tabela);
    const QString tabela = QString::fromLatin1(k.Tabela);
    TZQuery q(e.A.Rede.get());
    q.SQL.SetText(QStringLiteral("select * from %1 where recno=1").arg(tabela));
    q.Open();
    q.Edit();
    q.FieldByName(QString::fromLatin1(k.DeA))->SetAsString(QStringLiteral("CENTRO"));
    e.B.executa(QStringLiteral("update %1 set %2='SANTOS' where recno=1").arg(tabela, QString::fromLatin1(k.DeB)));
    EXPECT_TRUE(k.grava(&q));
    EXPECT_EQ(e.B.linhas(QStringLiteral("select concat_ws('|',%2,%3) from %1 where recno=1")
                             .arg(tabela, QString::fromLatin1(k.DeA), QString::fromLatin1(k.DeB))),
              QStringList{"CENTRO|SANTOS"});
  }
  EXPECT_TRUE(p_.roteiro.textos().isEmpty());
}

// Two workstations rename the same row of a register: 12 renames it and its
// copies follow; a0, who read the old name, renames it again (its copies follow
// from the name 12 stored, so none is left behind) or edits another column (its
// copies keep 12's name).
TEST_F(CadClienteRegrasTest, RenomeEmDuasEstacoesSegueONomeGravado) {
  kvtest::DuasEstacoes e(p_.amb);
  umDeCadaCadastro();
  using Grava = std::function<bool(TZQuery*, const QString& Lido)>;
  const struct {
    const char *Tabela, *Nome, *Copia;
    Grava grava;
  } cadastros[] = {
      {"cliente", "ANA MARIA", "insert into recpag (cliente,tipo,documento) values ('ANA MARIA','2','R1')",
       [](TZQuery* q, const QString& lido) { return GravaCliente(SessaoDoPrograma(), q, {lido, {}, {}}, false).Gravado; }},
      {"fornec", "ALFA", "insert into recpag (cliente,tipo,documento) values ('ALFA','1','R1')",
       [](TZQuery* q, const QString&) { return GravaFornecedor(ApelidoLogado, q, false).Gravado; }},
      {"clipot", "BAR DO ZE", "insert into os (cliente,tipo,numero) values ('BAR DO ZE','3','OS1')",
       [](TZQuery* q, const QString&) { return GravaCliPot(SessaoDoPrograma(), q, false).Gravado; }},
  };
  const struct {
    const char* caso;
    const char *coluna, *valor;  // what a0 types
    const char* esperado;        // the row's name and its copy's afterwards
  } casos[] = {
      {"a0 renomeia também", "fantasia", "NOME DE A0", "NOME DE A0/NOME DE A0"},
      {"a0 muda outra coluna", "bairro", "CENTRO", "NOME DE 12/NOME DE 12"},
  };
  for (const auto& k : cadastros) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(k.Tabela) + ": " + c.caso);
      const QString tabela = QString::fromLatin1(k.Tabela), nome = QString::fromLatin1(k.Nome);
      p_.executa(QStringLiteral("update %1 set fantasia='%2' where recno=1").arg(tabela, nome));
      p_.executa("delete from recpag");
      p_.executa("delete from os");
      p_.executa(QString::fromLatin1(k.Copia));
      const auto abreEm = [&](TZQuery& q) {
        q.SQL.SetText(QStringLiteral("select * from %1 where recno=1").arg(tabela));
        q.Open();
        q.Edit();
      };
      TZQuery a(e.A.Rede.get());
      abreEm(a);
      TZQuery b(e.B.Rede.get());
      abreEm(b);
      b.FieldByName("fantasia")->SetAsString("NOME DE 12");
      ASSERT_TRUE(k.grava(&b, nome));
      a.FieldByName(QString::fromLatin1(c.coluna))->SetAsString(QString::fromLatin1(c.valor));
      EXPECT_TRUE(k.grava(&a, nome));
      EXPECT_EQ(e.B.valor(QStringLiteral("select concat_ws('/',(select fantasia from %1 where recno=1),"
                                         "(select group_concat(cliente) from recpag),(select group_concat(cliente) "
                                         "from os))")
                              .arg(tabela)),
                QString::fromUtf8(c.esperado));
    }
  }
}

// A trade name 12 stores after a0's checks passed and before a0's save (a new
// row, or a0 renaming row 1 to it): a0's save is refused, nothing of it is
// stored, and the register keeps one row of that name.
TEST_F(CadClienteRegrasTest, NomeQueOutraEstacaoGravouDepoisDasChecagensRecusaAGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  umDeCadaCadastro();
  using Grava = std::function<ResultadoGravacaoCliente(TZQuery*, bool Inserindo)>;
  const auto comoCliente = [](bool Gravado, const QString& Erro) {
    ResultadoGravacaoCliente r;
    r.Gravado = Gravado;
    r.Erro = Erro;
    return r;
  };
  const struct {
    const char *Tabela, *Nome;
    Grava grava;
  } cadastros[] = {
      {"cliente", "ANA MARIA", [](TZQuery* q, bool i) { return GravaCliente(SessaoDoPrograma(), q, {QStringLiteral("ANA MARIA"), {}, {}}, i); }},
      {"fornec", "ALFA",
       [&](TZQuery* q, bool i) {
         const ResultadoGravacaoFornecedor r = GravaFornecedor(ApelidoLogado, q, i);
         return comoCliente(r.Gravado, r.Erro);
       }},
      {"clipot", "BAR DO ZE",
       [&](TZQuery* q, bool i) {
         const ResultadoGravacaoCliPot r = GravaCliPot(SessaoDoPrograma(), q, i);
         return comoCliente(r.Gravado, r.Erro);
       }},
  };
  for (const auto& k : cadastros) {
    for (const bool inserindo : {true, false}) {
      SCOPED_TRACE(std::string(k.Tabela) + (inserindo ? ": novo" : ": renomeado"));
      const QString tabela = QString::fromLatin1(k.Tabela);
      p_.executa(QStringLiteral("delete from %1 where recno<>1").arg(tabela));
      TZQuery a(e.A.Rede.get());
      a.SQL.SetText(QStringLiteral("select * from %1 where recno=%2").arg(tabela, inserindo ? "0" : "1"));
      a.Open();
      if (inserindo) {
        a.Append();
        a.FieldByName("nome")->SetAsString("NOME NOVO LTDA");
        a.FieldByName("empresa")->SetAsString("LOJA");
      } else {
        a.Edit();
      }
      a.FieldByName("fantasia")->SetAsString("NOME NOVO");
      e.B.executa(QStringLiteral("insert into %1 (fantasia,nome,empresa) values ('NOME NOVO','DE 12','LOJA')").arg(tabela));
      const ResultadoGravacaoCliente r = k.grava(&a, inserindo);
      EXPECT_FALSE(r.Gravado);
      EXPECT_TRUE(r.Erro.contains("[NOME NOVO]")) << r.Erro.toStdString();
      EXPECT_EQ(e.B.linhas(QStringLiteral("select concat(fantasia,'|',nome) from %1 order by recno").arg(tabela)),
                (QStringList{QString::fromLatin1(k.Nome) + "|" +
                                 e.B.valor(QStringLiteral("select nome from %1 where recno=1").arg(tabela)),
                             "NOME NOVO|DE 12"}));
    }
  }
  // The customer's code likewise: 12 stores a customer of the code a0 typed.
  p_.executa("delete from cliente where recno<>1");
  TZQuery a(e.A.Rede.get());
  a.SQL.SetText(QStringLiteral("select * from cliente where recno=0"));
  a.Open();
  a.Append();
  a.FieldByName("fantasia")->SetAsString("OUTRO NOME");
  a.FieldByName("nome")->SetAsString("OUTRO NOME LTDA");
  a.FieldByName("empresa")->SetAsString("LOJA");
  a.FieldByName("codigo")->SetAsString("0000000077");
  e.B.executa("insert into cliente (fantasia,nome,empresa,codigo) values ('DE 12','DE 12','LOJA','0000000077')");
  const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &a, {}, true);
  EXPECT_FALSE(r.Gravado);
  EXPECT_TRUE(r.Erro.contains("[0000000077]")) << r.Erro.toStdString();
  EXPECT_EQ(e.B.valor("select count(*) from cliente where codigo='0000000077'"), "1");
}

// A CPF, CNPJ or e-mail the settings forbid repeating that 12 stores after a0's
// checks passed (a0 inserting a customer, or editing BETO BAR to it): a0's save
// is refused naming the field and 12's customer, and nothing of it is stored;
// where the settings allow the repeat, a0's save stores it.
TEST_F(CadClienteRegrasTest, DocumentoOuEmailQueOutraEstacaoGravouDepoisDasChecagensRecusaAGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  kvtest::GuardaGlobal cpfIgual{clientepermitecpfigual, false};
  kvtest::GuardaGlobal emailIgual{clienteemailigual, false};
  const struct {
    const char *Coluna, *Digitado, *GravadoPor12, *Recusa;
    bool* Permite;
  } casos[] = {
      {"cpf", "111.444.777-35", "11144477735", "CPF de Número [ 111.444.777-35 ] já existe para o Cliente [ DE 12 ]",
       &clientepermitecpfigual},
      {"cgc", "11.444.777/0001-61", "11444777000161",
       "CNPJ de Número [ 11.444.777/0001-61 ] já existe para o Cliente [ DE 12 ]", &clientepermitecnpjigual},
      {"email", "novo@loja.com", "novo@loja.com", "cliente [DE 12] já tem esse email cadastrado", &clienteemailigual},
  };
  for (const auto& k : casos) {
    for (const bool permite : {false, true}) {
      for (const bool inserindo : {true, false}) {
        SCOPED_TRACE(std::string(k.Coluna) + (inserindo ? ": novo" : ": editado") + (permite ? ", repetir permitido" : ""));
        *k.Permite = permite;
        const QString coluna = QString::fromLatin1(k.Coluna);
        p_.executa("delete from cliente where recno>2");
        TZQuery a(e.A.Rede.get());
        a.SQL.SetText(QStringLiteral("select * from cliente where recno=%1").arg(inserindo ? "0" : "2"));
        a.Open();
        if (inserindo) {
          a.Append();
          a.FieldByName("fantasia")->SetAsString("NOVO");
          a.FieldByName("nome")->SetAsString("NOVO LTDA");
          a.FieldByName("empresa")->SetAsString("LOJA");
        } else {
          a.Edit();
        }
        a.FieldByName(coluna)->SetAsString(QString::fromLatin1(k.Digitado));
        ASSERT_TRUE(ChecaCpfCliente(SessaoDoPrograma(), &a, "BRASIL", {}, e.A.Rede.get()).vazio());
        ASSERT_TRUE(ChecaCnpjCliente(SessaoDoPrograma(), &a, "BRASIL", {}, e.A.Rede.get()).vazio());
        e.B.executa(QStringLiteral("insert into cliente (fantasia,nome,empresa,%1) values ('DE 12','DE 12','LOJA','%2')")
                        .arg(coluna, QString::fromLatin1(k.GravadoPor12)));
        const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &a, {a.FieldByName("fantasia")->AsString(), {}, {}}, inserindo);
        const QString repetidos =
            e.B.valor(QStringLiteral("select count(*) from cliente where %1 in ('%2','%3')")
                          .arg(coluna, QString::fromLatin1(k.Digitado), QString::fromLatin1(k.GravadoPor12)));
        if (permite) {
          EXPECT_TRUE(r.Gravado) << r.Erro.toStdString();
          EXPECT_EQ(repetidos, "2");
          continue;
        }
        EXPECT_FALSE(r.Gravado);
        EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(k.Recusa))) << r.Erro.toStdString();
        EXPECT_EQ(repetidos, "1");
        EXPECT_EQ(e.B.linhas("select fantasia from cliente order by recno"),
                  (QStringList{"ANA MARIA", "BETO BAR", "DE 12"}));
      }
    }
    *k.Permite = false;
  }
}

// a0 saves a new customer of LOJA, or moves BETO BAR from FILIAL to LOJA, from
// the companies it listed, while 12 renames LOJA to MATRIZ (its customers
// following) or deletes it: stored before a0's posting, or still being stored
// when it reads the company. Nothing is stored and a0 is told, where the
// customer went in under a name no company bears.
TEST_F(CadClienteRegrasTest, EmpresaQueOutraEstacaoRenomeouOuExcluiuRecusaAGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const QStringList renomeia{"update empresa set descricao='MATRIZ' where descricao='LOJA'",
                             "update cliente set empresa='MATRIZ' where empresa='LOJA'"};
  const QStringList exclui{"delete from empresa where descricao='LOJA'"};
  const struct {
    const char* Nome;
    const QStringList& Pela12;
    bool Durante;
  } casos[] = {{"renomeada antes", renomeia, false},
               {"renomeada durante", renomeia, true},
               {"excluída antes", exclui, false},
               {"excluída durante", exclui, true}};
  for (const auto& k : casos) {
    for (const bool inserindo : {true, false}) {
      SCOPED_TRACE(std::string(k.Nome) + (inserindo ? ": novo" : ": movido"));
      p_.executa("delete from empresa where descricao in ('LOJA','MATRIZ')");
      p_.executa("insert into empresa (descricao,ativo) values ('LOJA','S')");
      doisClientes();
      p_.executa("update cliente set empresa='FILIAL' where fantasia='BETO BAR'");
      if (inserindo) {
        novoValido(QStringLiteral("NOVO"));
      } else {
        abre(QStringLiteral("BETO BAR"));
        c_.FieldByName("inscricaoestadual")->SetAsString("ISENTO");
        c_.FieldByName("empresa")->SetAsString("LOJA");
      }
      ASSERT_TRUE(checa(inserindo).vazio());
      ResultadoGravacaoCliente r;
      EXPECT_TRUE(e.B.antesOuSegurando(k.Pela12, k.Durante, "from empresa where descricao", [&] {
        r = GravaCliente(SessaoDoPrograma(), &c_, {c_.FieldByName("fantasia")->AsString(), {}, {}}, inserindo);
      }));
      EXPECT_FALSE(r.Gravado);
      EXPECT_TRUE(r.Erro.contains("a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!"))
          << r.Erro.toStdString();
      EXPECT_EQ(e.B.valor("select group_concat(concat(fantasia,':',empresa) order by recno) from cliente"),
                QStringLiteral("ANA MARIA:") + (k.Pela12 == renomeia ? "MATRIZ" : "LOJA") + ",BETO BAR:FILIAL");
      c_.Close();
    }
  }
  // An edit that leaves the company as read is stored as before.
  doisClientes();
  abre(QStringLiteral("BETO BAR"));
  c_.FieldByName("inscricaoestadual")->SetAsString("ISENTO");
  c_.FieldByName("nome")->SetAsString("BETO BAR E CIA");
  e.B.executa("delete from empresa where descricao='LOJA'");
  const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &c_, {QStringLiteral("BETO BAR"), {}, {}}, false);
  EXPECT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_EQ(e.B.valor("select nome from cliente where fantasia='BETO BAR'"), "BETO BAR E CIA");
}

// The price table, activity, head office and form of payment the checks found,
// which another workstation deletes or renames before the save: the save is
// refused, with nothing stored, for a new customer and an edited one alike.
TEST_F(CadClienteRegrasTest, ReferenciaQueOutraEstacaoExcluiuDepoisDasChecagensRecusaAGravacao) {
  kvtest::DuasEstacoes e(p_.amb);
  const struct {
    const char *Coluna, *Valor, *Pela12, *Recusa;
  } casos[] = {
      {"tabelapreco", "7", "delete from estoquepreco where tabelacodigo='7'", "a tabela de preço [7]"},
      {"atividade", "PADARIA", "update atividad set atividade='MERCADO' where atividade='PADARIA'",
       "a atividade [PADARIA]"},
      {"matriz", "ANA MARIA", "delete from cliente where fantasia='ANA MARIA'", "a empresa matriz [ANA MARIA]"},
      {"formapagamento", "PIX", "update formapag set descricao='PIX 2' where descricao='PIX'",
       "a forma de pagamento [PIX]"},
      // The customer's company's own form gone: another company's row of that
      // name is no form of this customer's company.
      {"formapagamento", "CARTAO", "delete from formapag where descricao='CARTAO' and empresa='LOJA'",
       "a forma de pagamento [CARTAO]"},
  };
  for (const auto& k : casos) {
    for (const bool inserindo : {true, false}) {
      SCOPED_TRACE(std::string(k.Coluna) + (inserindo ? ": novo" : ": editado"));
      doisClientes();
      p_.executa("delete from estoquepreco");
      p_.executa("insert into estoquepreco (empresa,tabelacodigo,descricao,codigo) values ('LOJA','7','ATACADO','')");
      p_.executa("delete from atividad");
      p_.executa("insert into atividad (atividade) values ('PADARIA')");
      p_.executa("delete from formapag where descricao like 'PIX%'");
      p_.executa("insert into formapag (empresa,descricao) values ('','PIX')");
      p_.executa("delete from formapag where descricao='CARTAO'");
      p_.executa("insert into formapag (empresa,descricao) values ('FILIAL','CARTAO'),('LOJA','CARTAO')");
      if (inserindo) {
        novoValido(QStringLiteral("NOVO"));
      } else {
        abre(QStringLiteral("BETO BAR"));
        c_.FieldByName("inscricaoestadual")->SetAsString("ISENTO");
      }
      c_.FieldByName(QString::fromLatin1(k.Coluna))->SetAsString(QString::fromLatin1(k.Valor));
      ASSERT_TRUE(checa(inserindo).vazio());
      const QStringList antes = e.B.linhas("select concat(recno,'|',fantasia,'|',coalesce(tabelapreco,''),'|',"
                                           "coalesce(atividade,''),'|',coalesce(matriz,'')) from cliente order by recno");
      e.B.executa(QString::fromLatin1(k.Pela12));
      const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &c_, {c_.FieldByName("fantasia")->AsString(), {}, {}}, inserindo);
      EXPECT_FALSE(r.Gravado);
      EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(k.Recusa) +
                                  QStringLiteral(" foi excluída ou alterada em outra estação: nada foi gravado !!!")))
          << r.Erro.toStdString();
      QStringList depois = antes;
      if (QByteArray(k.Coluna) == "matriz") depois.removeFirst();
      EXPECT_EQ(e.B.linhas("select concat(recno,'|',fantasia,'|',coalesce(tabelapreco,''),'|',coalesce(atividade,''),"
                           "'|',coalesce(matriz,'')) from cliente order by recno"),
                depois);
      c_.Close();
    }
  }
  // An edit that moves the customer to another company and keeps its form of
  // payment reads the form again as the new company has it: the new company's
  // own form deleted after the checks refuses the save.
  doisClientes();
  p_.executa("delete from formapag where descricao='CARTAO'");
  p_.executa("insert into formapag (empresa,descricao) values ('FILIAL','CARTAO'),('LOJA','CARTAO')");
  p_.executa("update cliente set empresa='FILIAL',formapagamento='CARTAO' where recno=2");
  abre(QStringLiteral("BETO BAR"));
  c_.FieldByName("empresa")->SetAsString("LOJA");
  ASSERT_TRUE(checa(false).vazio());
  e.B.executa("delete from formapag where descricao='CARTAO' and empresa='LOJA'");
  {
    const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &c_, {QStringLiteral("BETO BAR"), {}, {}}, false);
    EXPECT_FALSE(r.Gravado);
    EXPECT_TRUE(r.Erro.contains(
        QStringLiteral("a forma de pagamento [CARTAO] foi excluída ou alterada em outra estação: nada foi gravado !!!")))
        << r.Erro.toStdString();
    EXPECT_EQ(e.B.valor("select empresa from cliente where recno=2"), "FILIAL");
  }
  c_.Close();
  // An edit that leaves the references as read writes none of them: it is
  // stored, whatever 12 did to the rows they name.
  doisClientes();
  p_.executa("update cliente set matriz='ANA MARIA',atividade='PADARIA',tabelapreco=7,formapagamento='PIX' where recno=2");
  abre(QStringLiteral("BETO BAR"));
  c_.FieldByName("bairro")->SetAsString("CENTRO");
  for (const auto& k : casos) e.B.executa(QString::fromLatin1(k.Pela12));
  const ResultadoGravacaoCliente r = GravaCliente(SessaoDoPrograma(), &c_, {QStringLiteral("BETO BAR"), {}, {}}, false);
  EXPECT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_EQ(e.B.valor("select bairro from cliente where recno=2"), "CENTRO");
}

TEST_F(CadClienteRegrasTest, ExclusaoRecusadaEnquantoEmUso) {
  const struct {
    const char* carga;
    const char* motivo;
  } casos[] = {
      {"insert into cliente (fantasia,pai) values ('FILHO','ANA MARIA')",
       "Impossível excluir. Registro usado na filiação [Pai] de [ANA MARIA] !!!"},
      {"insert into cliente (fantasia,mae) values ('FILHO','ANA MARIA')",
       "Impossível excluir. Registro usado na filiação [Mãe] de [ANA MARIA] !!!"},
      {"insert into otica (cliente) values ('1')",
       "Impossível excluir. Registro usado em Ótica - registro de mediçoes de óculos !!!"},
      {"insert into venda (cliente,numero) values ('ANA MARIA','VN-1')",
       "Impossível excluir. Registro usado em movimentação de estoque [VN-1 !!!"},
      {"insert into os (cliente,numero) values ('ANA MARIA','OS-9')",
       "Impossível excluir. Registro usado em movimentação de estoque [OS-9 !!!"},
      {"insert into recpag (cliente,tipo,documento) values ('ANA MARIA','2','R-77'),('ANA MARIA','9','Z')",
       "Impossível Excluir. Registro Usado em (Contas a Receber [R-77]) !!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.motivo);
    p_.executa(QString::fromUtf8(c.carga));
    EXPECT_EQ(MotivoRecusaExclusaoCliente("ANA MARIA", 1, p_.rede()), QString::fromUtf8(c.motivo));
    for (const char* t : {"otica", "venda", "os", "recpag"}) p_.executa(QStringLiteral("delete from ") + t);
    p_.executa("delete from cliente where fantasia='FILHO'");
  }
  EXPECT_EQ(MotivoRecusaExclusaoCliente("ANA MARIA", 1, p_.rede()), QString());
  EXPECT_TRUE(ExcluiCliente(SessaoDoPrograma(), 1, p_.rede()).Excluido);
  EXPECT_EQ(p_.valor("select count(*) from cliente where recno=1"), "0");
}

// "Cliente desde" typed in part: the day's first place left blank (typed, or as
// the mask hands it over) is that day; typed otherwise in part the filter is
// refused naming the bound, never dropped to list every customer.
TEST_F(CadClienteRegrasTest, ClienteDesdeDigitadoEmParte) {
  p_.executa("update cliente set clientedesde=case recno when 1 then '2026-03-04' else '2026-03-05' end");
  const struct {
    const char *De, *Ate, *Recusa;
    QStringList Fantasias;
  } casos[] = {
      {" 5/03/2026", "  /  /    ", "", {"BETO BAR"}},
      {"5/03/2026", "//", "", {"BETO BAR"}},
      {"  /  /    ", " 4/03/2026", "", {"ANA MARIA"}},
      {"  /03/2026", "", ", a data inicial de cliente desde informada não é válida, verifique!", {}},
      {"00/03/2026", "", ", a data inicial de cliente desde informada não é válida, verifique!", {}},
      {"04/03/2026", "05/03/206", ", a data final de cliente desde informada não é válida, verifique!", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.De) + " - " + c.Ate);
    FiltroCliente f;
    f.DataInicio = QString::fromLatin1(c.De);
    f.DataFim = QString::fromLatin1(c.Ate);
    const CondicaoCliente r = MontaCondicaoCliente(f);
    EXPECT_EQ(r.Recusa, QString::fromUtf8(c.Recusa));
    if (*c.Recusa) continue;
    EXPECT_EQ(p_.linhas("select fantasia from cliente where (" + r.Condicao +
                        ") and fantasia<>'CLONE ALTERE AQUI O NOME FANTASIA' order by fantasia"),
              c.Fantasias);
  }
}

TEST_F(CadClienteRegrasTest, CondicaoDoFiltro) {
  FiltroCliente f;
  f.Fantasia = "ANA";
  f.Cidade = "SAO";
  f.EmpresasMarcadas = QStringList{"LOJA", "MATRIZ"};
  CondicaoCliente c = MontaCondicaoCliente(f);
  EXPECT_EQ(c.Condicao, "Fantasia like 'ANA%' and Cidade like 'SAO%' and (Empresa='LOJA' or Empresa='MATRIZ') or "
                        "(fantasia='CLONE ALTERE AQUI O NOME FANTASIA')");
  EXPECT_EQ(c.Descricao, "(Emp=LOJ)(Emp=MAT)(Nome=ANA)(Cidade=SAO)");

  FiltroCliente g;
  g.Codigo = "12";
  g.PessoaFisica = g.PessoaJuridica = true;  // both cancel
  g.Fantasia = "D'AVILA";
  EXPECT_EQ(MontaCondicaoCliente(g).Condicao,
            "Fantasia like 'D''AVILA%' and Codigo like '%12' or (fantasia='CLONE ALTERE AQUI O NOME FANTASIA')");
  // No companies ticked while the user sees fewer than the group: no company qualifies.
  FiltroCliente h;
  h.MenosEmpresasQueGrupo = true;
  EXPECT_EQ(MontaCondicaoCliente(h).Condicao,
            "Empresa='x1.#3bz' or (fantasia='CLONE ALTERE AQUI O NOME FANTASIA')");
  EXPECT_EQ(MontaCondicaoCliente(FiltroCliente{}).Condicao, "");

  EXPECT_EQ(CondicaoAniversario("28/02", "02/03"),
            "(Aniversario='28/02' or Aniversario='29/02' or Aniversario='30/02' or Aniversario='31/02' or "
            "Aniversario='01/03' or Aniversario='02/03')");
  EXPECT_EQ(CondicaoAniversario("30/12", "01/01"),
            "(Aniversario='30/12' or Aniversario='31/12' or Aniversario='01/01')");
  EXPECT_EQ(CondicaoAniversario("  /  ", "01/01"), "");
  FiltroCliente a;
  a.Cidade = "X";
  a.AniversarioInicio = "01/05";
  a.AniversarioFim = "01/05";
  EXPECT_EQ(MontaCondicaoCliente(a).Condicao,
            "Cidade like 'X%'and(Aniversario='01/05') or (fantasia='CLONE ALTERE AQUI O NOME FANTASIA')");

  // The conditions run as they are built, a quote included.
  p_.executa("insert into cliente (fantasia,empresa,cidade,codigo) values ('D''AVILA','LOJA','SAO PAULO','0000000112'),"
             "('ANA LUZ','LOJA','SAO LUIS',''),('ANA SUL','MATRIZ','RECIFE',''),"
             "('CLONE ALTERE AQUI O NOME FANTASIA','','','')");
  EXPECT_EQ(p_.linhas("select fantasia from cliente where " + c.Condicao + " order by fantasia"),
            (QStringList{"ANA LUZ", "CLONE ALTERE AQUI O NOME FANTASIA"}));
  EXPECT_EQ(p_.linhas("select fantasia from cliente where " + MontaCondicaoCliente(g).Condicao + " order by fantasia"),
            (QStringList{"CLONE ALTERE AQUI O NOME FANTASIA", "D'AVILA"}));
}

TEST_F(CadClienteRegrasTest, ListagemLimitadaA100) {
  p_.executa("delete from cliente");
  p_.executa("insert into cliente (fantasia) select concat('C',lpad(seq,3,'0')) from seq_1_to_101");
  const qint64 total = p_.valor("select count(recno) from cliente").toLongLong();
  const ListagemCliente l = MontaListagemCliente({}, "cidade,", "Fantasia", total);
  EXPECT_EQ(l.Titulo, "101 Cliente(s) Mostrado apenas 100 - Use Filtro");
  const QStringList linhas = p_.linhas(QString(l.Sql).replace("select *", "select fantasia"));
  EXPECT_EQ(linhas.size(), 100);
  EXPECT_EQ(linhas.first(), "C001");
  EXPECT_EQ(MontaListagemCliente({}, {}, "Fantasia", 100).Titulo, "100 Cliente(s)");
  EXPECT_EQ(OrdemDoRotuloCliente("Fone comer/residencial"), "fonecomercial,foneresidencial");
}

}  // namespace

// A contact stored while 12's rename of its customer is still in its
// transaction: the customer's name is read under lock, so the check waits for
// the rename and the contact, which the rename's cascade missed, takes the new
// name.
TEST_F(CadClienteRegrasTest, ContatoGravadoDuranteRenomeDoClienteTomaONovoNome) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("delete from contat");
  p_.executa("insert into contat (fantasia,contato) values ('ANA MARIA','JOSE')");
  const qint64 contato = p_.valor("select recno from contat").toLongLong();
  QString nome;
  EXPECT_TRUE(e.B.seguraAteOutraEsperar({"update cliente set fantasia='ANA MARIA LIMA' where recno=1"},
                                        "lock in share mode",
                                        [&] { nome = AcertaFantasiaContatoIncluido(p_.rede(), 1, contato, "ANA MARIA"); }));
  EXPECT_EQ(nome, "ANA MARIA LIMA");
  EXPECT_EQ(p_.valor("select fantasia from contat"), "ANA MARIA LIMA");
}

// The additional sellers a save stores: the list as stored now given the lines
// this user added and took out of the list he read.
TEST(VendedoresAdicionaisTest, MesclaComOGravado) {
  const struct {
    const char *Lido, *Digitado, *Gravado, *Esperado;
  } casos[] = {
      {"A\n", "A\nB\n", "A\nC\n", "A\nC\nB\n"},        // added beside another's addition
      {"A\nB\n", "B\n", "A\nB\nC\n", "B\nC\n"},        // taken out, another's addition stays
      {"A\nB\n", "A\nX\n", "C\nA\nB\n", "C\nA\nX\n"},  // a line changed: out and in
      {"A\nB\n", "A\n", "A\n", "A\n"},                 // taken out there too: nothing to take
      {"", "A\n", "", "A\n"},                          // the first seller
      {"A\r\nB\r\n", "A\r\nB\r\nC\n", "A\r\nB\r\nD\r\n", "A\nB\nD\nC\n"},  // line breaks as stored
      {"A\nA\n", "A\n", "A\nA\nB\n", "A\nB\n"},        // one of a repeated name taken out
  };
  for (const auto& k : casos)
    EXPECT_EQ(VendedoresAdicionaisMesclados(QString::fromLatin1(k.Lido), QString::fromLatin1(k.Digitado),
                                            QString::fromLatin1(k.Gravado)),
              QString::fromLatin1(k.Esperado))
        << k.Lido << "|" << k.Digitado << "|" << k.Gravado;
}

// A contact stored once 12's delete of its customer ended (the delete, finding
// no contact, held its place until then): the posting that reads the customer
// again under lock takes the contact away and says so, where it was left under
// a customer that no longer exists; one of a customer still there stays.
TEST_F(CadClienteRegrasTest, ContatoDeClienteExcluidoEmOutraEstacaoNaoFica) {
  kvtest::DuasEstacoes e(p_.amb);
  p_.executa("delete from contat");
  e.B.executa("delete from cliente where recno=1");
  p_.executa("insert into contat (fantasia,contato) values ('ANA MARIA','JOSE')");
  const qint64 contato = p_.valor("select recno from contat").toLongLong();
  bool excluido = false;
  EXPECT_EQ(AcertaFantasiaContatoIncluido(p_.rede(), 1, contato, "ANA MARIA", &excluido), "ANA MARIA");
  EXPECT_TRUE(excluido);
  EXPECT_EQ(p_.valor("select count(*) from contat"), "0");
  p_.executa("insert into contat (fantasia,contato) values ('BETO BAR','JOSE')");
  const qint64 outro = p_.valor("select recno from contat").toLongLong();
  const qint64 beto = p_.valor("select recno from cliente where fantasia='BETO BAR'").toLongLong();
  ASSERT_GT(beto, 0);
  EXPECT_EQ(AcertaFantasiaContatoIncluido(p_.rede(), beto, outro, "BETO BAR", &excluido), "BETO BAR");
  EXPECT_FALSE(excluido);
  EXPECT_EQ(p_.valor("select count(*) from contat"), "1");
}
