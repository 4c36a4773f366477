#include "tests/support/KvPartidaTeste.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <mysql.h>

#include "app/FrmVariaveis.h"
#include "common/UntFuncoesGenericas_Maquina.h"
#include "db/ManutencaoInicial.h"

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
