#include "tests/support/KvPartidaTeste.h"

#include <gtest/gtest.h>

#include <mysql.h>
#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "db/ManutencaoInicial.h"
#include "db/UntFuncoesGenericas_Maquina.h"

namespace kvtest {

namespace {
void restauraMaquina() {
  NumeroMaquina = QStringLiteral("a0");
  TabelaConfigMaquina = QStringLiteral("configgrla0");
  TabelaOpcoesMaquina = QStringLiteral("cfgrlbloba0");
  FiltroEmpresasVisiveis.clear();
  PrimeiroParametroPrograma.clear();
  VersaoPrograma.clear();
}
}  // namespace

Partida::Partida(bool carrega) : amb(carrega) {
  restauraMaquina();
  modulo = std::make_unique<TGenericoDb>();
}

Partida::~Partida() {
  modulo.reset();
  restauraMaquina();
}

bool Partida::inicia(const QString& versao) {
  modulo.reset();
  modulo = std::make_unique<TGenericoDb>();
  modulo->DataModuleCreate();
  VersaoPrograma = versao;
  Variaveis->NomeVariavelVersaoConfig = QStringLiteral("Versaokelvorcaixa");
  Variaveis->NomeVariavelVersaoRede = QStringLiteral("Versaokelvorcaixa");
  return ManutencaoInicial(VersaoPrograma, TabelaConfigMaquina, Variaveis->NomeVariavelVersaoConfig,
                           QStringLiteral("configversao"), Variaveis->NomeVariavelVersaoRede, 400);
}

namespace {
// The template of the whole schema on the test server (the shop database and its
// temporary one), and the marker that it is complete; made once per run, since
// every run starts a server of its own.
const QString kModelo = QStringLiteral("kvmodelo");
const QString kModeloTmp = QStringLiteral("kvmodelotmp");
const QString kModeloPronto = QStringLiteral("kvmodelo_pronto");

// Every table of one database into another, made anew: its structure and its
// rows, the activity log's rows left out (a copy starts with no history).
void copiaBanco(st_mysql* c, const QString& de, const QString& para) {
  EXPECT_EQ(executaSql(c, QStringLiteral("drop database if exists ") + para), QString());
  EXPECT_EQ(
      executaSql(c, QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_unicode_ci").arg(para)),
      QString());
  const QStringList tabelas =
      linhasSql(c, QStringLiteral("select table_name from information_schema.tables where table_schema='%1' and "
                                  "table_type='BASE TABLE'")
                       .arg(de));
  ASSERT_FALSE(tabelas.isEmpty()) << "no tables in " << de.toStdString();
  for (const QString& t : tabelas) {
    ASSERT_EQ(executaSql(c, QStringLiteral("create table %1.`%2` like %3.`%2`").arg(para, t, de)), QString())
        << t.toStdString();
    if (!t.startsWith(QLatin1String("lg"))) {
      ASSERT_EQ(executaSql(c, QStringLiteral("insert into %1.`%2` select * from %3.`%2`").arg(para, t, de)), QString())
          << t.toStdString();
    }
  }
}
}  // namespace

bool Partida::iniciaDoModelo() {
  st_mysql* c = conectaServidor();
  if (!c) return false;
  // The wide tables are made as the program makes them: without InnoDB's
  // worst-case row size check.
  EXPECT_EQ(executaSql(c, QStringLiteral("set session innodb_strict_mode=0")), QString());
  const auto pronto = [&] {
    return valorSql(c, QStringLiteral("select count(*) from information_schema.schemata where schema_name='%1'")
                           .arg(kModeloPronto)) == u"1";
  };
  // The template is made once, by the first test to ask, while the others wait for
  // it; once it is ready every test copies it at the same time as the others.
  bool r = false;
  bool copia = pronto();
  if (!copia) {
    const bool travado = valorSql(c, QStringLiteral("select get_lock('kvtest_modelo', 900)")) == u"1";
    EXPECT_TRUE(travado) << "template lock not taken";
    copia = pronto();
    if (!copia) {
      r = inicia();
      if (r && !::testing::Test::HasFailure()) {
        copiaBanco(c, amb.banco(), kModelo);
        copiaBanco(c, amb.bancoTmp(), kModeloTmp);
        if (!::testing::Test::HasFatalFailure()) {
          EXPECT_EQ(executaSql(c, QStringLiteral("create database ") + kModeloPronto), QString());
        }
      }
    }
    if (travado) executaSql(c, QStringLiteral("select release_lock('kvtest_modelo')"));
  }
  if (copia) {
    copiaBanco(c, kModelo, amb.banco());
    copiaBanco(c, kModeloTmp, amb.bancoTmp());
    r = !::testing::Test::HasFatalFailure() && inicia();
  }
  mysql_close(c);
  return r;
}

void Partida::apagaBancos() const {
  st_mysql* c = conectaServidor();
  ASSERT_NE(c, nullptr);
  for (const QString& b : {amb.banco(), amb.bancoTmp()})
    EXPECT_EQ(executaSql(c, QStringLiteral("drop database if exists ") + b), QString());
  mysql_close(c);
}

void Partida::executa(const QString& sql) const {
  st_mysql* c = amb.teste().conecta();
  const QString erro = executaSql(c, sql);
  if (c) mysql_close(c);
  EXPECT_TRUE(erro.isEmpty()) << sql.toStdString() << ": " << erro.toStdString();
}

QStringList EstruturaBancos(const AmbienteBanco& amb) {
  const QString bancos = QStringLiteral("'%1','%2'").arg(amb.banco(), amb.bancoTmp());
  return amb.linhas(QStringLiteral("select table_schema,table_name,ordinal_position,column_name,column_type "
                                   "from information_schema.columns where table_schema in (%1) and "
                                   "table_name not like 'lg%' order by 1,2,3")
                        .arg(bancos)) +
         amb.linhas(QStringLiteral("select table_schema,table_name,index_name,seq_in_index,column_name from "
                                   "information_schema.statistics where table_schema in (%1) and "
                                   "table_name not like 'lg%' order by 1,2,3,4")
                        .arg(bancos));
}

QStringList ContagensBancos(const AmbienteBanco& amb) {
  QStringList r;
  for (const QString& t : amb.linhas(QStringLiteral("select table_schema,table_name from information_schema.tables "
                                                    "where table_schema in ('%1','%2') and table_name not like 'lg%' "
                                                    "order by 1,2")
                                         .arg(amb.banco(), amb.bancoTmp()))) {
    const QStringList p = t.split(u'|');
    r << t + u'|' + amb.valor(QStringLiteral("select count(*) from %1.%2").arg(p[0], p[1]));
  }
  return r;
}

QStringList FalhasNoLog(const AmbienteBanco& amb) {
  QStringList r;
  static const QRegularExpression falha(
      QStringLiteral("^[^|]*\\|(Sql sem repl|Executa Sql|Executa update|Indexa Sql|Estrutura|Script de carga)"),
      QRegularExpression::CaseInsensitiveOption);
  for (const QString& l : amb.log())
    if (falha.match(l).hasMatch()) r << l;
  return r;
}

}  // namespace kvtest
