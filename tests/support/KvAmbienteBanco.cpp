/*
 * Gives a test its own program folder and connection module on the test server and undoes both at
 * the end. Both constructors reset the program's globals first and finish in prepara, which writes
 * the ini files before the module reads them. The SQL helpers each open a separate C API
 * connection and close it again, so they see only what the program's own sessions have committed.
 * A statement that fails is reported as a test failure and the test goes on.
 */
#include "tests/support/KvAmbienteBanco.h"

#include <gtest/gtest.h>

#include <mysql.h>
#include <QDir>
#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/LoginConsole.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "tests/support/KvVariaveisTeste.h"

namespace kvtest {

namespace {
// Runs at construction and again at destruction, so values one test leaves in the globals do not
// reach the next.
void restauraGlobais() {
  UsuarioLocal = QStringLiteral("root");
  SenhaLocal.clear();
  UsuarioRede.clear();
  SenhaRede.clear();
  IpDoServidor.clear();
  IpDesteMicro = QStringLiteral("10.255.255.1");
  FuncaoRede = QStringLiteral("UNICO");
  ChaveHalvani.clear();
  DefineLoginAtual({});
  DefineEmpresaLogada(QString());
  TabelaLogAtual.clear();
  TesteInternetLigado = false;
  kvtest::VariaveisNovas();
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  kv::teste::defineInjecaoErroConsulta({});
  kv::teste::definePausaRecuperacao(1000);
}
}  // namespace

AmbienteBanco::AmbienteBanco(bool carrega) {
  restauraGlobais();
  kv::defineSaidaPrograma([](int, const QString&) {});
  banco_ = std::make_unique<BancoTeste>();
  // Set before the lines below because bancoTmp() and prepara() both build on nome_.
  nome_ = banco_->nome();
  // A process killed in an earlier run may have left the work database of a test
  // whose process number this one now has.
  executa(QStringLiteral("drop database if exists %1").arg(bancoTmp()));
  executa(QStringLiteral("create database %1 character set utf8mb4").arg(bancoTmp()));
  prepara(carrega);
}

// banco_ stays null here, which is what makes proprio() false and the destructor skip the drops.
AmbienteBanco::AmbienteBanco(const BancoExistente& existente, bool carrega) : nome_(existente.nome) {
  restauraGlobais();
  kv::defineSaidaPrograma([](int, const QString&) {});
  prepara(carrega);
}

void AmbienteBanco::prepara(bool carrega) {
  // The program folder is named after the database the program derives from it.
  const QString caminho = raiz_.path() + u'/' + banco();
  // The folder has to exist and be the program folder before escreve runs, since opening a file
  // for writing creates no missing folders.
  QDir().mkpath(caminho);
  DefinePastaPrograma(caminho);
  const ServidorTeste& s = servidor();
  escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("LOCAL IP"), QStringLiteral("PORTA=%1").arg(s.port)});
  escreve(QStringLiteral("kvsql.ini"), {QStringLiteral("senha:") + ProtegeTexto(s.password, ArquivoChaveCredenciais()),
                                        QStringLiteral("usuario:") + ProtegeTexto(s.user, ArquivoChaveCredenciais())});
  db_ = std::make_unique<TKvDb>();
  if (carrega) db_->CarregaSenha();
}

AmbienteBanco::~AmbienteBanco() {
  // The module goes before the databases: a transaction left open on its connections could hold
  // metadata locks that keep the drop waiting.
  db_.reset();
  if (banco_) {
    executa(QStringLiteral("drop database if exists %1").arg(bancoTmp()));
    // The SQL console's login made for this test's database, if any.
    const QString console = kv::consolesql::NomeLoginConsole(nome_);
    // One arg fills both %1 marks; the % before a quote is no place marker and stays as the
    // any-host wildcard.
    executa(QStringLiteral("drop user if exists '%1'@'%', '%1'@'localhost'").arg(console));
  }
  banco_.reset();
  kv::defineSaidaPrograma({});
  restauraGlobais();
}

QString AmbienteBanco::pasta() const { return PastaPrograma; }

st_mysql* AmbienteBanco::conectaNoFuso(const QString& banco) const {
  st_mysql* c = conectaServidor(banco);
  // Without a module, or with an empty offset, the session keeps the time zone it was opened with.
  const QString deslocamento = db_ ? db_->Rede.DeslocamentoSessao() : QString();
  if (c && !deslocamento.isEmpty()) {
    const QString erro = executaSql(c, QStringLiteral("set time_zone='%1'").arg(deslocamento));
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  }
  return c;
}

st_mysql* AmbienteBanco::conecta() const { return conectaNoFuso(nome_); }

QString AmbienteBanco::valor(const QString& sql) const {
  st_mysql* c = conecta();
  const QString r = valorSql(c, sql);
  if (c) mysql_close(c);
  return r;
}

// Does not go through conectaNoFuso, so it needs no db_ and can serve the constructor and the
// destructor while db_ is null.
void AmbienteBanco::executa(const QString& sql) const {
  st_mysql* c = conectaServidor();
  const QString erro = executaSql(c, sql);
  if (c) mysql_close(c);
  EXPECT_TRUE(erro.isEmpty()) << sql.toStdString() << ": " << erro.toStdString();
}

// Replaces the whole file, with no newline after the last line. ASSERT_TRUE leaves only this
// method, so the caller carries on after a failure.
void AmbienteBanco::escreve(const QString& nome, const QStringList& linhas) const {
  QFile f(CaminhoPrograma(QStringLiteral("\\") + nome));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(linhas.join(u'\n').toUtf8());
}

void AmbienteBanco::executaTmp(const QString& sql) const {
  st_mysql* c = conectaNoFuso(bancoTmp());
  const QString erro = executaSql(c, sql);
  if (c) mysql_close(c);
  EXPECT_TRUE(erro.isEmpty()) << sql.toStdString() << ": " << erro.toStdString();
}

QStringList AmbienteBanco::linhas(const QString& sql) const {
  st_mysql* c = conecta();
  const QStringList r = linhasSql(c, sql);
  if (c) mysql_close(c);
  return r;
}

QStringList AmbienteBanco::log() const {
  // The log table is named by month and year on the server's clock: May 2024 gives lg052024.
  const QString tabela = valor(QStringLiteral("select concat('lg', date_format(now(), '%m%Y'))"));
  // A month with no log table yet gives an empty list instead of a failed select.
  if (valor(QStringLiteral("select count(*) from information_schema.tables where table_schema='%1' and table_name='%2'")
                .arg(banco(), tabela)) == QLatin1String("0"))
    return {};
  return linhas(QStringLiteral("select Usuario, Operacao, Detalhe from %1 order by Recno").arg(tabela));
}

}  // namespace kvtest
