// The first start of the program on an empty server, the starts after it and the
// start of a newer version over an older database.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb.h"
#include "db/ManutencaoInicial.h"
#include "db/TravaRede.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTravaOutraEstacaoTeste.h"

namespace {

TEST(PartidaTest, PrimeiraPartidaCriaTudoEAsSeguintesNaoMudamNada) {
  kvtest::Partida p;
  p.apagaBancos();
  QSet<QString> declaradas;
  kv::criador::defineObservadores([&](const kv::criador::Tabela& t) { declaradas << t.Banco + u'.' + t.Nome; }, {});
  ASSERT_TRUE(p.inicia());
  kv::criador::defineObservadores({}, {});
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.falhasNoLog(), QStringList());

  // Both databases and every table of the four runs, with this workstation's
  // tables named after its number.
  const QSet<QString> existentes = [&] {
    QSet<QString> s;
    for (const QString& l : p.linhas(QStringLiteral("select concat(table_schema,'.',table_name) from "
                                                    "information_schema.tables where table_schema in ('%1','%2')")
                                         .arg(p.amb.banco(), p.amb.bancoTmp())))
      s << l;
    return s;
  }();
  EXPECT_GE(declaradas.size(), 460);
  for (const QString& t : declaradas) EXPECT_TRUE(existentes.contains(t)) << t.toStdString();
  for (const char* t : {"configgrla0", "cfgrlbloba0", "configversao", "maq", "grademovimentoa0", "quastroalertaa0",
                        "itbalcaoa0", "ibptax", "maquinarede", "clicont", "icexecutado", "rotina", "projetoetapa",
                        "projetotaborigem", "ptemailenviar"})
    EXPECT_TRUE(existentes.contains(p.amb.banco() + u'.' + QLatin1String(t))) << t;
  // Every shop table a routine of the list makes is there: no screen opens one missing.
  for (const TGenericoDb::RotinaTabela& r : TGenericoDb::RotinasTabelas())
    if (r.Banco == TGenericoDb::BancoRede && !(r.Marcas & TGenericoDb::PorMaquina))
      EXPECT_TRUE(existentes.contains(p.amb.banco() + u'.' + QString::fromLatin1(r.Tabela).toLower())) << r.Tabela;
  EXPECT_TRUE(existentes.contains(p.amb.bancoTmp() + QStringLiteral(".tempvendadeta0")));
  EXPECT_TRUE(existentes.contains(p.amb.banco() + u'.' + TabelaLogAtual));

  // The version, and the rows the road to a sale starts from.
  struct Caso {
    const char* sql;
    const char* esperado;
  };
  const Caso casos[] = {
      {"select group_concat(versaokelvorcaixa) from configversao", "4.95.0-301"},
      {"select group_concat(versaokelvorcaixa) from configgrla0", "4.95.0-301"},
      {"select group_concat(numero) from maq", "a0"},
      {"select concat(count(*),numerocaixa,caixacliente,modelodocfiscalcx,titulocaixa) from configgrla0",
       "1a0TarceloNFCeNota de Venda"},
      {"select concat(count(*),descricao) from empresa", "1Empresa"},
      {"select concat(count(*),anoatual=date_format(now(),'%y')) from contador", "11"},
      {"select count(*)>0 from formapag", "1"},
      {"select count(*) from tributo", "189"},
      {"select count(*) from estoque", "1"},
      {"select concat(count(*),fantasia,empresa) from cliente", "1TarceloEmpresa"},
      {"select count(*)>0 from vendedor", "1"},
      {"select concat(count(*),sum(status='T'),sum(testado='S'),min(data)) from cfblob",
       "502228502"
       "2019-05-11"},
      {"select concat(count(*),sum(status='T'),sum(testado='S'),min(data)) from cfgrlbloba0",
       "10144101"
       "2020-05-01"},
      {"select count(*) from cfblob where id_cfblob is null or id_cfblob=0", "0"},
      {"select count(*) from cfgrlbloba0 where id_cfblob is null or id_cfblob=0", "0"},
      {"select count(*) from cfblob where nome='estoquenegativo' and status='T' and mobile='VM'", "1"},
  };
  for (const Caso& c : casos) EXPECT_EQ(p.valor(QLatin1String(c.sql)), QString::fromUtf8(c.esperado)) << c.sql;

  // A second start of the same version, and one forced to run every structuring,
  // change nothing.
  const QStringList estrutura = p.estrutura();
  const QStringList contagens = p.contagens();
  ASSERT_TRUE(p.inicia());
  EXPECT_EQ(p.estrutura(), estrutura);
  EXPECT_EQ(p.contagens(), contagens);
  PrimeiroParametroPrograma = QStringLiteral("S");
  ASSERT_TRUE(p.inicia());
  EXPECT_EQ(p.estrutura(), estrutura);
  EXPECT_EQ(p.contagens(), contagens);
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.falhasNoLog(), QStringList());
}

}  // namespace

namespace {

// Only the version decides whether the structuring runs: a table dropped after
// the first start comes back only with a newer version or a forced start.
TEST(PartidaTest, VersaoNovaOuPartidaForcadaEstruturaEGravaAVersao) {
  kvtest::Partida p;
  ASSERT_TRUE(p.inicia(QStringLiteral("4.95.0.300")));
  EXPECT_EQ(p.valor("select versaokelvorcaixa from configversao"), "4.95.0.300-000");
  auto tributoExiste = [&] {
    return p.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and "
                                  "table_name='tributo'")
                       .arg(p.amb.banco())) == u"1";
  };
  struct Caso {
    const char* parametro;
    const char* versao;
    bool estrutura;
    const char* gravada;
  };
  const Caso casos[] = {
      {"", "4.95.0.300", false, "4.95.0.300-000"},    // same version
      {"N", "4.95.0.300", false, "4.95.0.300-000"},   // "N" does not force
      {" S ", "4.95.0.300", true, "4.95.0.300-000"},  // forced: structured, version kept
      {"", "4.95.0.299", false, "4.95.0.300-000"},    // older program
      {"", "4.95.0.301", true, "4.95.0.301-000"},     // newer program
  };
  for (const Caso& c : casos) {
    p.executa("drop table tributo");
    PrimeiroParametroPrograma = QString::fromUtf8(c.parametro);
    ASSERT_TRUE(p.inicia(QString::fromUtf8(c.versao)));
    EXPECT_EQ(tributoExiste(), c.estrutura) << c.parametro << " " << c.versao;
    EXPECT_EQ(p.valor("select versaokelvorcaixa from configversao"), c.gravada) << c.versao;
    EXPECT_EQ(p.valor("select versaokelvorcaixa from configgrla0"), c.gravada) << c.versao;
    if (!tributoExiste()) {
      p.modulo->CriaTributo(nullptr, p.rede());
    }
  }
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// A new version started while workstation "12" keeps structuring the shop
// database beyond the wait: "a0" says the tables were not structured and does
// not record the version, so its next start structures them.
TEST(PartidaTest, EstruturaPresaNoutraEstacaoNaoGravaAVersao) {
  kvtest::Partida p;
  ASSERT_TRUE(p.inicia(QStringLiteral("4.95.0.300")));
  kvtest::DuasEstacoes e(p.amb);
  {
    kvtest::TemposCurtosDaTrava tempos(300);
    TTravaRede dela(QStringLiteral("estrutura rede"));
    ASSERT_TRUE(dela.Toma(e.B.Rede.get()));
    p.inicia(QStringLiteral("4.95.0.301"));
    EXPECT_EQ(p.roteiro.textos(), QStringList{"As tabelas em rede não foram estruturadas: outra estação ainda está "
                                              "fazendo isso. Tente de novo em alguns minutos"});
    EXPECT_EQ(p.valor("select versaokelvorcaixa from configversao"), "4.95.0.300-000");
    EXPECT_EQ(p.valor("select versaokelvorcaixa from configgrla0"), "4.95.0.300-000");
  }
  p.roteiro.limpa();
  ASSERT_TRUE(p.inicia(QStringLiteral("4.95.0.301")));
  EXPECT_EQ(p.valor("select versaokelvorcaixa from configversao"), "4.95.0.301-000");
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
}

// An older database: tables that lack columns or hold narrower ones are brought
// up to date in place, with their rows; the settings tables of the time before
// the workstation number become this workstation's.
TEST(PartidaTest, BancoAntigoEAtualizadoSemPerderLinhas) {
  kvtest::Partida p;
  p.executa(
      "create table estoque (recno int not null auto_increment primary key, codigo varchar(5), "
      "empresa varchar(15), descricao varchar(10))");
  p.executa(
      "insert into estoque (codigo,empresa,descricao) values ('00001','Empresa','Caneta'),('00002','Empresa','Lapis')");
  p.executa(
      "create table configgrl (recno int not null auto_increment primary key, numerocaixa varchar(2), "
      "titulocaixa varchar(10), configuracaolocal text)");
  p.executa("insert into configgrl (numerocaixa,titulocaixa) values ('a0','Minha Nota')");
  p.executa(
      "create table cfgrlblob (recno int not null auto_increment primary key, id_cfblob int, nome varchar(80), "
      "status varchar(1))");
  p.executa("insert into cfgrlblob (id_cfblob,nome,status) values (1,'mousevisivel','F'),(2,'opcaoextinta','T')");

  ASSERT_TRUE(p.inicia());
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.linhas("select codigo,descricao from estoque order by recno"),
            (QStringList{"00001|Caneta", "00002|Lapis"}));
  EXPECT_EQ(p.valor("select character_maximum_length from information_schema.columns where table_schema=database() "
                    "and table_name='estoque' and column_name='descricao'"),
            "80");
  EXPECT_EQ(p.valor("select count(*)>100 from information_schema.columns where table_schema=database() and "
                    "table_name='estoque'"),
            "1");
  // The settings row and the options carried over under the workstation's names.
  EXPECT_EQ(p.valor("select concat(count(*),titulocaixa,numerocaixa) from configgrla0"), "1Minha Notaa0");
  EXPECT_EQ(p.valor("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name in ('configgrl','cfgrlblob')"),
            "0");
  EXPECT_EQ(p.valor("select status from cfgrlbloba0 where nome='mousevisivel'"), "F");  // the user's choice stays
  EXPECT_EQ(p.valor("select count(*) from cfgrlbloba0 where nome='opcaoextinta'"), "0");
  EXPECT_EQ(p.valor("select count(*) from cfgrlbloba0"), "101");
}

// A workstation whose shop database lost its version row stops.
TEST(PartidaTest, EstacaoSemLinhaDeVersaoNaRedeEncerra) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from configversao");
  kvtest::GuardaGlobal funcao(FuncaoRede, QStringLiteral("ESTACAO"));
  p.roteiro.limpa();
  EXPECT_FALSE(ManutencaoInicial(p.amb.db(), kvtest::CatalogosDoPrograma(), "4.95.0-302", TabelaConfigMaquina,
                                 "Versaokelvorcaixa", "configversao", "Versaokelvorcaixa"));
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u);
  EXPECT_TRUE(
      p.roteiro.ultima().texto.contains(QStringLiteral("o arquivo de configuração de rede pode estar corrompido")));
  EXPECT_EQ(p.amb.log().filter(QStringLiteral("Arquivo corrompido"), Qt::CaseInsensitive).size(), 1)
      << p.amb.log().join(u'\n').toStdString();
}

// A workstation starting a newer version than the shop's refreshes its options
// and enables the print layouts from the catalogues its caller hands it, while
// the program's own are others.
TEST(PartidaTest, EstacaoDeVersaoNovaUsaOsCatalogosDados) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  // Option rows older than the catalogue, which a refresh brings in line.
  p.executa("update configgeral set tipoimpressao=null");
  p.executa(QStringLiteral("update %1.cfgrlbloba0 set data='2000-01-01'").arg(p.amb.db().Local.Database()));
  const QStringList estacao =
      Variaveis->ConfigBaseLocal + QStringList{QStringLiteral("[Geral]<G>(Prova da estação){provaestacao}/T\\")};
  const QStringList tipos{QStringLiteral("[Prova] Um"), QStringLiteral("[Prova] Dois")};
  kvtest::GuardaGlobal impressao(Variaveis->TotalImpressao, QStringList{QStringLiteral("[Outra] Do programa")});
  kvtest::GuardaGlobal funcao(FuncaoRede, QStringLiteral("ESTACAO"));
  p.roteiro.limpa();
  EXPECT_TRUE(ManutencaoInicial(p.amb.db(), {Variaveis->ConfigBase, estacao, tipos}, "4.95.0-302", TabelaConfigMaquina,
                                "Versaokelvorcaixa", "configversao", "Versaokelvorcaixa"));
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor(QStringLiteral("select status from %1.cfgrlbloba0 where nome='provaestacao'")
                        .arg(p.amb.db().Local.Database())),
            "T");
  EXPECT_EQ(p.valor("select tipoimpressao from configgeral"), "[Prova] Um\r\n[Prova] Dois");
}

TEST(PartidaTest, NormalizaVersao) {
  const std::pair<const char*, const char*> casos[] = {{"", ""},
                                                       {"2.1", "2.1-000"},
                                                       {"2.1-7", "2.1-007"},
                                                       {"4.95.0-301", "4.95.0-301"},
                                                       {"2.1-7a", "2.1-007"},
                                                       {"2.1-x", "2.1-000"},
                                                       {"4.95.0.301", "4.95.0.301-000"}};
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(NormalizaVersao(QString::fromUtf8(texto)), esperado) << texto;
  EXPECT_EQ(NumeroVersao("4.95.0.301"), 4950301000LL);
  EXPECT_LT(NumeroVersao("4.95.0.300"), NumeroVersao("4.95.0.301"));
  EXPECT_EQ(NumeroVersao(""), 0);
}

}  // namespace
