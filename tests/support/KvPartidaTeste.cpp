#include "tests/support/KvPartidaTeste.h"

#include <gtest/gtest.h>

#include <mysql.h>
#include <QHash>
#include <QRegularExpression>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/EstruturaTabelas.h"
#include "db/KvConnect.h"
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

void InstalaValoresDoPrograma(TGenericoDb& Modulo) {
  Modulo.CatalogoOpcoesRede = [] { return Variaveis ? Variaveis->ConfigBase : QStringList(); };
  Modulo.CatalogoOpcoesEstacao = [] { return Variaveis ? Variaveis->ConfigBaseLocal : QStringList(); };
  Modulo.NumeroDaEstacao = [] { return NumeroDestaEstacao(); };
  // The open tables of the cloud mode, for the company logged in at the call.
  Modulo.AtualizaMesas = [] {
    if (KvDb) ::AtualizaMesas(&KvDb->Rede, EmpresaLogada);
  };
}

std::unique_ptr<TGenericoDb> ModuloDoPrograma() {
  auto modulo = std::make_unique<TGenericoDb>();
  InstalaValoresDoPrograma(*modulo);
  return modulo;
}

CatalogosDaManutencao CatalogosDoPrograma() {
  return {Variaveis->ConfigBase, Variaveis->ConfigBaseLocal, Variaveis->TotalImpressao};
}

Partida::Partida(bool carrega) : amb(carrega) {
  restauraMaquina();
  modulo = ModuloDoPrograma();
}

Partida::Partida(const BancoExistente& existente, bool carrega) : amb(existente, carrega) {
  restauraMaquina();
  modulo = ModuloDoPrograma();
}

Partida::~Partida() {
  modulo.reset();
  restauraMaquina();
}

bool Partida::inicia(const QString& versao) {
  modulo.reset();
  modulo = ModuloDoPrograma();
  modulo->DataModuleCreate(amb.db());
  VersaoPrograma = versao;
  DefineColunasDaVersao(QStringLiteral("Versaokelvorcaixa"), QStringLiteral("Versaokelvorcaixa"));
  return ManutencaoInicial(amb.db(), CatalogosDoPrograma(), VersaoPrograma, TabelaConfigMaquina, ColunaVersaoEstacao(),
                           QStringLiteral("configversao"), ColunaVersaoRede(), 400);
}

namespace {
// The template of the whole schema on the test server (the shop database and its
// temporary one) and the list of its tables, whose presence says the template is
// complete; made once per run, since every run starts a server of its own.
const QString kModelo = QStringLiteral("kvmodelo");
const QString kModeloTmp = QStringLiteral("kvmodelotmp");
const QString kModeloPronto = QStringLiteral("kvmodelo_pronto");

// Runs the statements in one round trip to the server, since a copy is hundreds
// of them; stops at the first that fails and fails the test with it.
void executaLote(st_mysql* c, const QStringList& sql) {
  ASSERT_EQ(mysql_set_server_option(c, MYSQL_OPTION_MULTI_STATEMENTS_ON), 0) << mysql_error(c);
  const QByteArray q = sql.join(QStringLiteral(";\n")).toUtf8();
  qsizetype feitos = 0;
  int estado = mysql_real_query(c, q.constData(), static_cast<unsigned long>(q.size()));
  while (estado == 0) {
    if (MYSQL_RES* r = mysql_store_result(c)) mysql_free_result(r);
    ++feitos;
    estado = mysql_next_result(c);
  }
  const QString erro = QString::fromUtf8(mysql_error(c));
  const bool falhou = estado > 0;
  ASSERT_EQ(mysql_set_server_option(c, MYSQL_OPTION_MULTI_STATEMENTS_OFF), 0) << mysql_error(c);
  ASSERT_FALSE(falhou) << sql.value(feitos).toStdString() << ": " << erro.toStdString();
}

// A table of a database to copy, and whether it holds rows.
struct Tabela {
  QString banco, nome;
  bool linhas = true;
};

// The statements that make the tables anew in the databases the map names: the
// structure of each and its rows, the activity log's rows left out (a copy starts
// with no history). The databases are made empty first.
QStringList copia(st_mysql* c, const QList<Tabela>& tabelas, const QHash<QString, QString>& destino) {
  // A Galera node that requires primary keys refuses "create table ... like"
  // (it sees no key in it): there each table is made by its full statement.
  const bool cluster = valorSql(c, QStringLiteral("select @@wsrep_on")) == u"1";
  QStringList sql;
  for (const QString& para : destino) {
    sql << QStringLiteral("drop database if exists ") + para
        << QStringLiteral("create database %1 character set utf8mb4 collate utf8mb4_unicode_ci").arg(para);
  }
  for (const Tabela& t : tabelas) {
    const QString para = destino.value(t.banco);
    if (cluster) {
      QString ddl = linhasSql(c, QStringLiteral("show create table %1.`%2`").arg(t.banco, t.nome)).value(0).section(u'|', 1);
      ddl.replace(QRegularExpression(QStringLiteral("^CREATE TABLE `[^`]+`")),
                  QStringLiteral("CREATE TABLE %1.`%2`").arg(para, t.nome));
      sql << ddl;
    } else {
      sql << QStringLiteral("create table %1.`%2` like %3.`%2`").arg(para, t.nome, t.banco);
    }
    if (t.linhas && !t.nome.startsWith(QLatin1String("lg")))
      sql << QStringLiteral("insert into %1.`%2` select * from %3.`%2`").arg(para, t.nome, t.banco);
  }
  return sql;
}

// The tables of the given databases, all taken as holding rows.
QList<Tabela> tabelasDe(st_mysql* c, const QStringList& bancos) {
  QList<Tabela> r;
  for (const QString& l :
       linhasSql(c, QStringLiteral("select table_schema, table_name from information_schema.tables where "
                                   "table_schema in ('%1') and table_type='BASE TABLE'")
                        .arg(bancos.join(QStringLiteral("','")))))
    r.append({l.section(u'|', 0, 0), l.section(u'|', 1)});
  return r;
}

// Makes the template from the test's databases just started, then its list of
// tables: each with whether it holds rows, so that a copy skips the empty ones.
// The list is filled under another name and renamed in one step, so no test sees
// a list before the template is whole.
void fazModelo(st_mysql* c, const AmbienteBanco& amb) {
  executaLote(c, copia(c, tabelasDe(c, {amb.banco(), amb.bancoTmp()}),
                       {{amb.banco(), kModelo}, {amb.bancoTmp(), kModeloTmp}}));
  if (::testing::Test::HasFatalFailure()) return;
  QStringList sql{QStringLiteral("drop database if exists ") + kModeloPronto,
                  QStringLiteral("create database ") + kModeloPronto,
                  QStringLiteral("create table %1.preparo (banco varchar(64), tabela varchar(64), linhas int, primary key "
                                 "(banco, tabela))")
                      .arg(kModeloPronto)};
  for (const Tabela& t : tabelasDe(c, {kModelo, kModeloTmp}))
    sql << QStringLiteral("insert into %1.preparo select '%2', '%3', exists(select 1 from %2.`%3`)")
               .arg(kModeloPronto, t.banco, t.nome);
  sql << QStringLiteral("rename table %1.preparo to %1.tabelas").arg(kModeloPronto);
  executaLote(c, sql);
}

// A copy of the schema writes hundreds of tables and its drop as many: when the
// server's purge has fallen behind the tests (a busy machine), the copy waits
// until the history of old row versions is back under 50,000 transactions, so
// the server's undo cannot outgrow its memory whatever the number of tests. The
// wait is bounded: a transaction a test keeps open holds purge back, and after
// a minute the copy goes on. A server that does not know the setting (or a user
// without the right) copies at once.
void esperaPurga(st_mysql* c) {
  executaSql(c, QStringLiteral("set session max_statement_time=60"));
  executaSql(c, QStringLiteral("set global innodb_max_purge_lag_wait=50000"));
  executaSql(c, QStringLiteral("set session max_statement_time=0"));
}

// The template's tables, empty when it is not complete yet.
QList<Tabela> tabelasDoModelo(st_mysql* c) {
  if (valorSql(c, QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and "
                                 "table_name='tabelas'")
                      .arg(kModeloPronto)) != u"1")
    return {};
  QList<Tabela> r;
  for (const QString& l : linhasSql(c, QStringLiteral("select banco, tabela, linhas from %1.tabelas").arg(kModeloPronto)))
    r.append({l.section(u'|', 0, 0), l.section(u'|', 1, 1), l.section(u'|', 2) != u"0"});
  return r;
}
}  // namespace

bool Partida::iniciaDoModelo() {
  if (!amb.proprio()) {
    ADD_FAILURE() << "the database " << amb.banco().toStdString() << " is another test's";
    return false;
  }
  st_mysql* c = conectaServidor();
  if (!c) return false;
  // The template is made once, by the first test to ask, while the others wait for
  // it; once it is ready every test copies it at the same time as the others.
  bool r = false;
  QList<Tabela> tabelas = tabelasDoModelo(c);
  if (tabelas.isEmpty()) {
    const bool travado = valorSql(c, QStringLiteral("select get_lock('kvtest_modelo', 900)")) == u"1";
    EXPECT_TRUE(travado) << "template lock not taken";
    tabelas = tabelasDoModelo(c);
    if (tabelas.isEmpty()) {
      r = inicia();
      if (r && !::testing::Test::HasFailure()) fazModelo(c, amb);
    }
    if (travado) executaSql(c, QStringLiteral("select release_lock('kvtest_modelo')"));
  }
  if (!tabelas.isEmpty()) {
    esperaPurga(c);
    executaLote(c, copia(c, tabelas, {{kModelo, amb.banco()}, {kModeloTmp, amb.bancoTmp()}}));
    r = !::testing::Test::HasFatalFailure() && inicia();
  }
  mysql_close(c);
  return r;
}

void Partida::apagaBancos() const {
  ASSERT_TRUE(amb.proprio()) << "the database " << amb.banco().toStdString() << " is another test's";
  st_mysql* c = conectaServidor();
  ASSERT_NE(c, nullptr);
  for (const QString& b : {amb.banco(), amb.bancoTmp()})
    EXPECT_EQ(executaSql(c, QStringLiteral("drop database if exists ") + b), QString());
  mysql_close(c);
}

void Partida::executa(const QString& sql) const {
  st_mysql* c = amb.conecta();
  const QString erro = executaSql(c, sql);
  if (c) mysql_close(c);
  EXPECT_TRUE(erro.isEmpty()) << sql.toStdString() << ": " << erro.toStdString();
}

void Partida::registraEmpresa(const QString& Empresa, const QString& Maquina) const {
  const QString e = EntreAspas(Empresa);
  executa(QStringLiteral("insert into empresa (descricao,ativo) select %1,'S' from dual where not exists (select 1 "
                         "from empresa where descricao=%1)")
              .arg(e));
  // In the temporary database, and in the shop's for a run whose temporary
  // connection falls back on it.
  for (const QString& banco : {amb.bancoTmp(), amb.banco()}) {
    const QString visiveis = banco + QStringLiteral(".tempempresav") + Maquina;
    amb.executa(QStringLiteral("create table if not exists %1 (recno int auto_increment primary key,descricao "
                               "varchar(15))")
                    .arg(visiveis));
    amb.executa(QStringLiteral("delete from %1 where descricao=%2").arg(visiveis, e));
    amb.executa(QStringLiteral("insert into %1 (descricao) values (%2)").arg(visiveis, e));
  }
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
  // Every table counted by one statement: a count per table, each on a connection
  // of its own, made the comparison of a whole schema cost seconds of round trips.
  QStringList contagens;
  for (const QString& t : amb.linhas(QStringLiteral("select table_schema,table_name from information_schema.tables "
                                                    "where table_schema in ('%1','%2') and table_name not like 'lg%' "
                                                    "order by 1,2")
                                         .arg(amb.banco(), amb.bancoTmp()))) {
    const QStringList p = t.split(u'|');
    contagens << QStringLiteral("select '%1','%2',count(*) from `%1`.`%2`").arg(p[0], p[1]);
  }
  if (contagens.isEmpty()) return {};
  return amb.linhas(contagens.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1,2"));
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
