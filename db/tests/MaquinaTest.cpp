// The workstation number, the names of its tables and the companies the logged
// user works with.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScopeGuard>
#include <string_view>

#include "app/core/FrmVariaveis.h"
#include "db/EstruturaApoio.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/TravaEstacao.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

QString tabelas(const kvtest::Partida& p, const QString& banco) {
  return p.valor(QStringLiteral("select group_concat(table_name order by table_name) from information_schema.tables "
                                "where table_schema='%1'")
                     .arg(banco));
}

// A connection module of its own whose shared and workstation databases are
// Banco (its temporary one the program's), and a workstation number of its own
// read and set through Dado.
struct EstacaoEmOutroBanco {
  EstacaoEmOutroBanco(const QString& Banco, const QString& Numero) : numero(Numero) {
    for (TZConnection* c : {&modulo.Rede, &modulo.Local}) {
      c->Assign(KvDb->Rede);
      c->SetDatabase(Banco);
    }
    modulo.Tmp.Assign(KvDb->Tmp);
  }
  TKvDb modulo;
  QString numero;
  const NumeroEstacao dado{[this] { return numero; }, [this](const QString& n) { numero = n; }};
};

TEST(MaquinaTest, EstacaoNovaFicaComA0EOsNumerosGravados) {
  kvtest::Partida p;
  NumeroMaquina.clear();
  DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  EXPECT_EQ(NumeroMaquina, u"a0");
  EXPECT_EQ(TabelaConfigMaquina, u"configgrla0");
  EXPECT_EQ(TabelaOpcoesMaquina, u"cfgrlbloba0");
  EXPECT_EQ(p.valor("select group_concat(numero) from maq"), "a0");
  EXPECT_EQ(p.valor("select group_concat(numerocaixa) from configgrla0"), "a0");
  // The workstation's copy of the grid movements, made from the shared table.
  EXPECT_EQ(tabelas(p, p.amb.banco()), "cfgrlbloba0,configgrla0,grademovimento,grademovimentoa0,maq");
  EXPECT_EQ(p.valor("select group_concat(column_name order by seq_in_index) from information_schema.statistics "
                    "where table_schema=database() and table_name='grademovimentoa0' and index_name='id_venid_gra'"),
            "id_vendadet,id_grade");
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// A workstation's copy of the grid movements made by an earlier version gets
// the column of the line's table at the next start, its rows (the adjustment's
// cells) told theirs; a copy up to date is left as it is.
TEST(MaquinaTest, CopiaAntigaDaGradeGanhaATabelaDaLinha) {
  kvtest::Partida p;
  DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  p.executa("alter table grademovimentoa0 drop tabela");
  p.executa("insert into grademovimentoa0 (empresa,numero,maquina,codigo,id_vendadet,id_grade,qtde) values "
            "('LOJA','001','a0','001','001',3,2)");
  for (int vez = 0; vez < 2; ++vez) {
    NomeiaTabelasMaquina(*KvDb, NumeroEstacaoDoPrograma());
    EXPECT_EQ(p.linhas("select concat_ws('|',tabela,id_vendadet,qtde+0e0) from grademovimentoa0"),
              QStringList{"ajuste|001|2"});
  }
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// The number kept in the settings row wins over the one of table maq.
TEST(MaquinaTest, NumeroDaConfiguracaoVenceOdeMaq) {
  kvtest::Partida p;
  DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  p.executa("update maq set numero='a1'");
  p.executa("rename table configgrla0 to configgrla1");
  p.executa("update configgrla1 set numerocaixa='B3'");
  DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  EXPECT_EQ(NumeroMaquina, u"b3");
  EXPECT_EQ(TabelaConfigMaquina, u"configgrlb3");
  EXPECT_EQ(p.valor("select group_concat(numero) from maq"), "b3");
  EXPECT_EQ(p.valor("select group_concat(numerocaixa) from configgrlb3"), "b3");
}

// The number becomes part of table names: a value of maq, of the settings row or
// of the program that is not two letters or digits is refused
// with the valid form named, never used and never mapped to another number (the
// three-character "c01" became "a0" before, so two tills shared a0's sale).
TEST(MaquinaTest, NumeroForaDaFormaRecusadoSemTrocaSilenciosa) {
  for (const char* n : {"a0", "b3", "Zz", "q9", "12", "3a"}) EXPECT_TRUE(NumeroMaquinaValido(QString::fromLatin1(n))) << n;
  for (const char* n : {"", "a", "1", "b12", "c01", "123", "a-", "a0 x", "a0`;drop table maq;#", "á1"})
    EXPECT_FALSE(NumeroMaquinaValido(QString::fromUtf8(n))) << n;

  kvtest::Partida p;
  NumeroMaquina = QStringLiteral("b3");
  DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  ASSERT_EQ(NumeroMaquina, u"b3");
  const QString antes = tabelas(p, p.amb.banco());
  struct Caso {
    const char* onde;
    const char* sql;     // what the workstation holds before the start
    const char* numero;  // the number the program was given
  };
  for (const Caso& c : {Caso{"maq", "update maq set numero='x;'", "b3"},
                        Caso{"configuração", "update configgrlb3 set numerocaixa='b`'", "b3"},
                        Caso{"programa", "drop table maq", "c01"}}) {
    SCOPED_TRACE(c.onde);
    p.executa(c.sql);
    p.roteiro.limpa();
    NumeroMaquina = QString::fromLatin1(c.numero);
    EXPECT_THROW(DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal), EAbort);
    ASSERT_EQ(p.roteiro.mensagens().size(), 1u) << p.roteiro.textos().join(u'\n').toStdString();
    const QString recusado = c.numero == std::string_view("c01") ? QStringLiteral("c01")
                             : c.onde == std::string_view("maq") ? QStringLiteral("x;")
                                                                   : QStringLiteral("b`");
    EXPECT_EQ(p.roteiro.ultima().titulo, u"Número de máquina inválido");
    EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("O número de máquina [") + recusado +
                                            QStringLiteral("] não é válido: o número da máquina tem dois caracteres, "
                                                           "letras ou algarismos (por exemplo a0, b3 ou 12). A "
                                                           "máquina não pode ser aberta com ele !!!"));
    // Nothing was made or written under another number.
    EXPECT_EQ(NumeroMaquina, QString::fromLatin1(c.numero));
    const QString esperadas = c.sql[0] == 'd' ? QString(antes).remove(QStringLiteral(",maq")) : antes;
    EXPECT_EQ(tabelas(p, p.amb.banco()).remove(QRegularExpression(QStringLiteral(",lg\\d+"))), esperadas);
    if (c.sql[0] == 'd') p.modulo->CriaMaq();
    p.executa("delete from maq");
    p.executa("insert into maq (numero) values ('b3')");
    p.executa("update configgrlb3 set numerocaixa='b3'");
  }
  // A number set by hand before the tables are named is refused as well.
  p.roteiro.limpa();
  NumeroMaquina = QStringLiteral("a0;drop");
  EXPECT_THROW(NomeiaTabelasMaquina(*KvDb, NumeroEstacaoDoPrograma()), EAbort);
  EXPECT_EQ(NumeroMaquina, u"a0;drop");
  EXPECT_EQ(p.roteiro.mensagens().size(), 1u);
  NumeroMaquina = QStringLiteral("a0");
}

// With the program's chooser installed the user is asked to pick a number, and
// the workstation goes on under the number picked.
TEST(MaquinaTest, NumeroInvalidoOfereceAEscolhaDeOutro) {
  kvtest::Partida p;
  NumeroMaquina = QStringLiteral("b3");
  DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  p.executa("update maq set numero='x;'");
  p.roteiro.limpa();
  p.roteiro.responde(QStringLiteral("SIM"));
  int escolhas = 0;
  DefineEscolhaMaquina([&] {
    ++escolhas;
    NumeroMaquina = QStringLiteral("c1");
    return true;
  });
  DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
  DefineEscolhaMaquina({});
  EXPECT_EQ(escolhas, 1);
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("O número de máquina [x;] não é válido")));
  EXPECT_EQ(NumeroMaquina, u"c1");
  EXPECT_EQ(p.valor("select group_concat(numero) from maq"), "c1");
  NumeroMaquina = QStringLiteral("a0");
}

class EmpresasTest : public ::testing::Test {
protected:
  void SetUp() override {
    p_.modulo->CriaEmpresa(nullptr, p_.rede());
    p_.modulo->CriaVisiEmp(nullptr, p_.rede());
    p_.modulo->CriaTmpEmpresaV();
    p_.executa("delete from empresa");
    p_.executa(
        "insert into empresa (descricao,ativo,id_empresa) values ('Beta','',2),('Alfa','S',1),('Xis','X',3),"
        "('Nao','N',4),('Revenda','S',9)");
    kvtest::MudaLogin(&TLogin::Apelido, QStringLiteral("Ana"));
  }
  QString visiveis() const {
    return p_.amb
        .linhas(
            QStringLiteral("select group_concat(concat(id_empresa,descricao) order by recno) from %1.tempempresava0")
                .arg(p_.amb.bancoTmp()))
        .value(0);
  }
  EmpresasDoUsuario monta() const {
    return MontaEmpresasVisiveis(*KvDb, LoginAtual(), QStringLiteral("tempempresava0"));
  }
  bool invalida(const QString& empresa) const {
    return EmpresaPadraoInvalida(empresa, QStringLiteral("Ana"), &KvDb->Rede, kv::estrutura::tmp(*KvDb),
                                 QStringLiteral("tempempresava0"));
  }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_;
  kvtest::GuardaEmpresa empresa_;
};

TEST_F(EmpresasTest, EmpresasVisiveisDoUsuario) {
  EmpresasDoUsuario e = monta();
  EXPECT_EQ(e.Grupo, (QStringList{"Alfa", "Beta", "Revenda", "Xis"}));
  EXPECT_EQ(e.Visiveis, (QStringList{"Alfa", "Beta", "Revenda"}));
  EXPECT_EQ(e.Filtro, u"(Empresa='Alfa' or Empresa='Beta' or Empresa='Revenda')");
  EXPECT_EQ(visiveis(), "1Alfa,2Beta,9Revenda");

  // The companies listed for the user, in the order read; one without a company
  // row is shown too.
  p_.executa(
      "insert into visiemp (apelido,descricao) values ('Ana','Beta'),('Ana','Xis'),('Ana','Sem'),('Bia','Alfa')");
  e = monta();
  EXPECT_EQ(e.Visiveis, (QStringList{"Beta", "Sem"}));
  EXPECT_EQ(e.Filtro, u"(Empresa='Beta' or Empresa='Sem')");
  EXPECT_EQ(visiveis(), "2Beta,0Sem");

  kvtest::MudaLogin(&TLogin::Tipo, QStringLiteral("Revenda"));
  e = monta();
  EXPECT_EQ(e.Visiveis, (QStringList{"Revenda"}));
  EXPECT_EQ(e.Filtro, u"(Empresa='Revenda')");

  p_.executa("delete from empresa");
  kvtest::MudaLogin(&TLogin::Tipo, {});
  p_.executa("delete from visiemp");
  EXPECT_EQ(monta().Filtro, QString());
}

TEST_F(EmpresasTest, EmpresaPadraoExigidaEValidada) {
  monta();
  // Each case: default company, whether EmpresaPadraoInvalida holds, the title shown.
  struct Caso {
    const char* empresa;
    bool invalida;
    const char* titulo;
  };
  const Caso casos[] = {{"Alfa", false, nullptr},
                        {"", false, nullptr},
                        {"Outra", true, "Configuração Incorreta"},
                        {"Nao", true, "Configuração Incorreta"},
                        {"Xis", true, "Direito a empresa"}};
  for (const Caso& c : casos) {
    const QString empresa = QString::fromUtf8(c.empresa);
    p_.roteiro.limpa();
    EXPECT_EQ(invalida(empresa), c.invalida) << c.empresa;
    if (c.titulo) {
      ASSERT_EQ(p_.roteiro.mensagens().size(), 1u) << c.empresa;
      EXPECT_EQ(p_.roteiro.ultima().titulo, QString::fromUtf8(c.titulo)) << c.empresa;
      EXPECT_TRUE(p_.roteiro.ultima().texto.startsWith(QStringLiteral("Ana, a empresa [") + empresa));
    } else {
      EXPECT_TRUE(p_.roteiro.mensagens().empty()) << c.empresa;
    }
  }

  const QString ana = QStringLiteral("Ana");
  EXPECT_NO_THROW(ExigeEmpresaPadrao(*KvDb, QStringLiteral("Alfa"), ana));
  EXPECT_THROW(ExigeEmpresaPadrao(*KvDb, QStringLiteral("Outra"), ana), EAbort);
  EXPECT_THROW(ExigeEmpresaPadrao(*KvDb, QString(), ana), EAbort);
  EXPECT_EQ(p_.roteiro.ultima().titulo, u"Configuração Incompleta");

  // Without any company: the guard lets the operation go on, the check reports it.
  p_.executa("delete from empresa");
  p_.roteiro.limpa();
  EXPECT_NO_THROW(ExigeEmpresaPadrao(*KvDb, QStringLiteral("Alfa"), ana));
  EXPECT_TRUE(p_.roteiro.mensagens().empty());
  EXPECT_TRUE(invalida(QStringLiteral("Alfa")));
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("sua tabela de empresas está vazia")));

  EXPECT_THROW(ExigeNumeroCaixa(QString(), ana), EAbort);
  EXPECT_TRUE(p_.roteiro.ultima().texto.contains(QStringLiteral("é obrigatório definir o número do caixa")));
}

// A workstation numbered with digits, as a shop numbers its tills ("12"), starts
// and keeps its own tables; two workstations of the test fixture work on
// connections of their own with work tables of their own.
TEST(MaquinaTest, EstacaoDeAlgarismosTemTabelasProprias) {
  {
    kvtest::Partida p;
    DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
    p.executa("update configgrla0 set numerocaixa='12'");
    DefineNumeroMaquina(*KvDb, NumeroEstacaoDoPrograma(), Variaveis->ConfigBaseLocal);
    EXPECT_EQ(NumeroMaquina, u"12");
    EXPECT_EQ(TabelaConfigMaquina, u"configgrl12");
    EXPECT_EQ(p.valor("select group_concat(numero) from maq"), "12");
    EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  }
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  kvtest::DuasEstacoes e(p.amb);
  EXPECT_EQ(e.A.Maquina, u"a0");
  EXPECT_EQ(e.B.Maquina, u"12");
  EXPECT_EQ(e.B.valor("select count(*) from information_schema.tables where table_schema=database() and "
                      "table_name in ('itbalcao12','cfbalcao12','grademovimento12')"),
            "3");
  EXPECT_NE(e.A.valor("select connection_id()"), e.B.valor("select connection_id()"));
  e.B.executa("insert into itbalcao12 (codigo) values ('X')");
  EXPECT_EQ(e.A.valor("select count(*) from itbalcaoa0"), "0");
  EXPECT_EQ(e.A.valor("select count(*) from itbalcao12"), "1");
}

}  // namespace

// With the program's values the other way round (its workstation "zz") the
// workstation's lock is taken, checked and taken again on the connection and for
// the number given: another connection of the program sees it held by another.
TEST(MaquinaTest, TravaDaEstacaoNaConexaoENumeroDados) {
  kvtest::Partida p;
  TZConnection outra;
  outra.Assign(KvDb->Rede);
  outra.Connect();
  const QString nome = NomeTravaEstacao(outra.Database(), QStringLiteral("12"));
  kvtest::ProgramaAoContrario contrario;
  EXPECT_TRUE(GaranteEstacaoUnica(&outra, [] { return QStringLiteral("12"); }));
  EXPECT_EQ(kvschema::Valor(&outra, "select is_used_lock('" + nome + "')=connection_id()"), "1");
  EXPECT_FALSE(EstacaoAbertaEmOutroPrograma(&outra, QStringLiteral("12")));
  EXPECT_TRUE(EstacaoAbertaEmOutroPrograma(&KvDb->Rede, QStringLiteral("12")));
  EXPECT_EQ(TravaEstacao(&KvDb->Rede, QStringLiteral("12")), ResultadoTrava::EmUso);
  outra.ExecuteDirect("do release_lock('" + nome + "')");
  RetomaTravaEstacao(&outra, QStringLiteral("12"));
  EXPECT_EQ(kvschema::Valor(&outra, "select is_used_lock('" + nome + "')=connection_id()"), "1");
  outra.Disconnect();
}

// A connection module whose shared connection is re-established takes the
// workstation's lock again on that connection, not on the program's, with the
// program's values the other way round.
TEST(MaquinaTest, ReconexaoRetomaATravaNaRedeDoModulo) {
  kvtest::Partida p;
  kvtest::ProgramaAoContrario contrario;
  const QString nome = NomeTravaEstacao(KvDb->Rede.Database(), NumeroMaquina);
  TKvDb outro;
  outro.Rede.Assign(KvDb->Rede);
  outro.Rede.Connect();
  const auto solta = qScopeGuard([&] {
    KvDb->Rede.ExecuteDirect("do release_lock('" + nome + "')");
    outro.Rede.Disconnect();
  });
  outro.Rede.Reconnect();
  ASSERT_TRUE(outro.Rede.Connected());
  EXPECT_EQ(kvschema::Valor(&outro.Rede, "select coalesce(is_used_lock('" + nome + "')=connection_id(),0)"), "1");
  EXPECT_EQ(kvschema::Valor(&KvDb->Rede, "select coalesce(is_used_lock('" + nome + "')=connection_id(),0)"), "0");
}

// maq made for the number given holds that number once, with the program's
// workstation another ("zz"); a routine list's road takes the number the module
// asks for then.
TEST(MaquinaTest, MaqGuardaONumeroDado) {
  kvtest::Partida p;
  p.executa("drop table if exists maq");
  kvtest::ProgramaAoContrario contrario;
  p.modulo->CriaMaqDaEstacao(QStringLiteral("b3"));
  p.modulo->CriaMaqDaEstacao(QStringLiteral("b3"));
  EXPECT_EQ(p.valor("select group_concat(numero order by recno) from maq"), "b3");
  p.modulo->CriaMaq();
  EXPECT_EQ(p.valor("select group_concat(numero order by recno) from maq"), "b3,zz");
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// With the program's values the other way round (user "Outro", company "OUTRA
// EMPRESA", workstation "zz") the companies, the checks and this workstation's
// tables follow the module, the user, the company and the number given: a module
// whose shared connection points at a second database, user Ana, company Alfa,
// number b7. The program keeps its lists and its number.
TEST(MaquinaTest, EstacaoEEmpresasSeguemOQueRecebem) {
  kvtest::Partida p;
  const QString programa = p.amb.banco();
  const QString outro = programa + QStringLiteral("_dado");
  p.executa("drop database if exists " + outro);
  p.executa("create database " + outro);
  const auto limpa = qScopeGuard([&] { p.executa("drop database if exists " + outro); });
  p.modulo->CriaEmpresa(nullptr, p.rede());
  p.modulo->CriaVisiEmp(nullptr, p.rede());
  p.modulo->CriaGradeMovimento(nullptr, p.rede());
  p.modulo->CriaTmpEmpresaV();
  for (const char* t : {"empresa", "visiemp", "grademovimento"})
    p.executa(QStringLiteral("create table %1.%3 like %2.%3").arg(outro, programa, QLatin1String(t)));
  p.executa("delete from empresa");
  p.executa("insert into empresa (descricao,ativo,id_empresa) values ('Gama','S',7)");
  p.executa("insert into " + outro + ".empresa (descricao,ativo,id_empresa) values ('Alfa','S',1),('Beta','S',2)");
  p.executa("insert into " + outro + ".visiemp (apelido,descricao) values ('Ana','Alfa')");
  EstacaoEmOutroBanco estacao(outro, QStringLiteral("b7"));
  TKvDb& proprio = estacao.modulo;
  QString& numero = estacao.numero;
  const NumeroEstacao& dado = estacao.dado;

  const QString gradesDoPrograma = p.valor(
      "select group_concat(table_name order by table_name) from information_schema.tables where table_schema='" +
      programa + "' and table_name like 'grademovimento%'");
  kvtest::ProgramaAoContrario contrario;
  ASSERT_EQ(ApelidoLogado, u"Outro");
  const QStringList visiveisDoPrograma = Variaveis->EmpresaVisivel;
  const TLogin ana{QStringLiteral("Ana"), QString(), QStringLiteral("Usuário"), QString()};
  const EmpresasDoUsuario empresas = MontaEmpresasVisiveis(proprio, ana, QStringLiteral("tempempresava0"));
  EXPECT_EQ(empresas.Grupo, (QStringList{"Alfa", "Beta"}));
  EXPECT_EQ(empresas.Visiveis, QStringList{"Alfa"});
  EXPECT_EQ(empresas.Filtro, u"(Empresa='Alfa')");
  EXPECT_EQ(Variaveis->EmpresaVisivel, visiveisDoPrograma);

  p.roteiro.limpa();
  EXPECT_NO_THROW(ExigeEmpresaPadrao(proprio, QStringLiteral("Alfa"), ana.Apelido));
  EXPECT_THROW(ExigeEmpresaPadrao(proprio, QStringLiteral("Gama"), ana.Apelido), EAbort);
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("Ana, a empresa [Gama]")));
  EXPECT_THROW(ExigeNumeroCaixa(QString(), ana.Apelido), EAbort);
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("Ana, é obrigatório definir o número do caixa")));
  EXPECT_NO_THROW(ExigeNumeroCaixa(QStringLiteral("b7"), ana.Apelido));

  numero = QStringLiteral("B7");
  NomeiaTabelasMaquina(proprio, dado);
  EXPECT_EQ(numero, u"b7");
  EXPECT_EQ(NumeroMaquina, u"zz");
  const QString grades = QStringLiteral(
      "select group_concat(table_name order by table_name) from information_schema.tables where table_schema='%1' "
      "and table_name like 'grademovimento%'");
  EXPECT_EQ(p.valor(grades.arg(outro)), "grademovimento,grademovimentob7");
  EXPECT_EQ(p.valor(grades.arg(programa)), gradesDoPrograma);
  EXPECT_EQ(p.amb.linhas(QStringLiteral("select group_concat(concat(id_empresa,descricao) order by recno) from "
                                         "%1.tempempresava0")
                             .arg(p.amb.bancoTmp()))
                .value(0),
            "1Alfa");
}

// With the program's values the other way round (workstation "zz") and another
// workstation catalogue in the program, a workstation settled on a module whose
// own database is another gets its settings tables for the number it is given
// and from the catalogue it is given: its settings row holds its number, its
// options are that catalogue's, and nothing is made for "zz".
TEST(MaquinaTest, ConfiguracaoDaEstacaoSegueONumeroEOCatalogoDados) {
  kvtest::Partida p;
  const QString programa = p.amb.banco();
  const QString outro = programa + QStringLiteral("_config");
  p.executa("drop database if exists " + outro);
  p.executa("create database " + outro);
  const auto limpa = qScopeGuard([&] { p.executa("drop database if exists " + outro); });
  p.executa("create table " + outro + ".maq (recno int not null auto_increment primary key, numero varchar(2))");
  p.executa("insert into " + outro + ".maq (numero) values ('b7')");
  EstacaoEmOutroBanco estacao(outro, QString());
  const QStringList catalogo{QStringLiteral("[M]<G>(Um){umdado}/T\\"), QStringLiteral("[M]<G>(Dois){doisdado}/F\\")};

  kvtest::ProgramaAoContrario contrario;
  kvtest::GuardaGlobal doPrograma(Variaveis->ConfigBaseLocal,
                                  QStringList{QStringLiteral("[M]<G>(Outra){outradoprograma}/T\\")});
  DefineNumeroMaquina(estacao.modulo, estacao.dado, catalogo);
  EXPECT_EQ(estacao.numero, u"b7");
  EXPECT_EQ(NumeroMaquina, u"zz");
  EXPECT_EQ(TabelaConfigMaquina, u"configgrlb7");
  EXPECT_EQ(TabelaOpcoesMaquina, u"cfgrlblobb7");
  EXPECT_EQ(p.linhas("select numerocaixa from " + outro + ".configgrlb7"), QStringList{"b7"});
  EXPECT_EQ(p.linhas("select concat(nome,'|',status) from " + outro + ".cfgrlblobb7 order by nome"),
            (QStringList{"doisdado|F", "umdado|T"}));
  EXPECT_EQ(p.linhas("select numero from " + outro + ".maq"), QStringList{"b7"});
  EXPECT_EQ(p.valor("select count(*) from information_schema.tables where table_schema in ('" + programa + "','" +
                    outro + "') and table_name like '%zz'"),
            "0");
}
