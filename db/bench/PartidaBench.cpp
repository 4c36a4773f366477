// The start of the program against the database: the first start on a server
// without the shop's databases (every table of the four structuring runs made and
// seeded), a second start of the same version, and a second start forced to run
// every structuring over the complete database. Each reports the statements
// the server ran for it ("sentencas", of which "alter" alter a table and "create"
// create one), read from the server's counters: run it alone on its server.
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/ManutencaoInicial.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "tests/support/KvPartidaTeste.h"
#include "tests/support/KvTestDb.h"

namespace {

// A program folder pointing this machine's server at the test server, and the
// connection module that read it.
class Ambiente {
public:
  Ambiente() : servidor_(kvtest::servidor()) {
    if (servidor_.port == 0) {
      std::fprintf(stderr, "test database server is not running (KV_TESTDB_INFO)\n");
      std::exit(1);
    }
    const QString pasta = raiz_.path() + QStringLiteral("/kvpartidabench");
    QDir().mkpath(pasta);
    DefinePastaPrograma(pasta);
    escreve(QStringLiteral("kelvor.ini"), {QStringLiteral("LOCAL IP"), QStringLiteral("PORTA=%1").arg(servidor_.port)});
    escreve(QStringLiteral("kvsql.ini"),
            {QStringLiteral("senha:") + ProtegeTexto(servidor_.password, ArquivoChaveCredenciais()),
             QStringLiteral("usuario:") + ProtegeTexto(servidor_.user, ArquivoChaveCredenciais())});
    db_ = std::make_unique<TKvDb>();
    db_->CarregaSenha();
    DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  }
  ~Ambiente() {
    apagaBancos();
    db_.reset();
  }

  void apagaBancos() {
    db_->Rede.Disconnect();
    db_->Local.Disconnect();
    db_->Tmp.Disconnect();
    st_mysql* c = kvtest::conectaServidor();
    for (const char* b : {"drop database if exists kvpartidabench", "drop database if exists kvpartidabenchtmp"})
      kvtest::executaSql(c, QLatin1String(b));
    if (c) mysql_close(c);
  }

  // The schema module's start-up checks and the start-up maintenance.
  void inicia() {
    modulo_.reset();
    modulo_ = kvtest::ModuloDoPrograma();
    modulo_->DataModuleCreate(*db_);
    if (!ManutencaoInicial(*db_, {Variaveis->ConfigBase, Variaveis->ConfigBaseLocal, Variaveis->TotalImpressao},
                           QStringLiteral("4.95.0-301"), TabelaConfigMaquina, QStringLiteral("Versaokelvorcaixa"),
                           QStringLiteral("configversao"), QStringLiteral("Versaokelvorcaixa"))) {
      std::fprintf(stderr, "a manutenção inicial falhou\n");
      std::exit(1);
    }
  }

  kv::teste::RoteiroDialogos roteiro;

private:
  void escreve(const QString& nome, const QStringList& linhas) {
    QFile f(CaminhoPrograma(QStringLiteral("\\") + nome));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(linhas.join(u'\n').toUtf8());
  }

  kvtest::ServidorTeste servidor_;
  QTemporaryDir raiz_;
  std::unique_ptr<TKvDb> db_;
  std::unique_ptr<TGenericoDb> modulo_;
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// The server's statement counters, read on a connection of their own.
class Contador {
public:
  Contador() : c_(kvtest::conectaServidor()) {}
  ~Contador() {
    if (c_) mysql_close(c_);
  }
  Contador(const Contador&) = delete;
  Contador& operator=(const Contador&) = delete;
  // Counts what runs between inicio() and fim(); the reading itself left out.
  void inicio() { antes_ = le(); }
  void fim() {
    const Valores agora = le();
    total_.sentencas += agora.sentencas - antes_.sentencas - 1;
    total_.alter += agora.alter - antes_.alter;
    total_.create += agora.create - antes_.create;
  }
  void publica(benchmark::State& state) const {
    const auto media = [&](double v) { return benchmark::Counter(v / static_cast<double>(state.iterations())); };
    state.counters["sentencas"] = media(static_cast<double>(total_.sentencas));
    state.counters["alter"] = media(static_cast<double>(total_.alter));
    state.counters["create"] = media(static_cast<double>(total_.create));
  }

private:
  struct Valores {
    qint64 sentencas = 0, alter = 0, create = 0;
  };
  Valores le() const {
    Valores v;
    for (const QString& l :
         kvtest::linhasSql(c_, QStringLiteral("show global status where variable_name in "
                                              "('Questions','Com_alter_table','Com_create_table')"))) {
      const QString nome = l.section(u'|', 0, 0).toLower();
      const qint64 n = l.section(u'|', 1).toLongLong();
      if (nome == u"questions") v.sentencas = n;
      else if (nome == u"com_alter_table") v.alter = n;
      else v.create = n;
    }
    return v;
  }
  st_mysql* c_;
  Valores antes_, total_;
};

// Times the starts, each after Prepara (not timed), and reports their statements.
template <typename Prepara>
void partidas(benchmark::State& state, Ambiente& a, Prepara prepara) {
  Contador n;
  for (auto _ : state) {
    state.PauseTiming();
    prepara();
    n.inicio();
    state.ResumeTiming();
    a.inicia();
    state.PauseTiming();
    n.fim();
    state.ResumeTiming();
  }
  n.publica(state);
}

void BM_PrimeiraPartida(benchmark::State& state) {
  Ambiente& a = ambiente();
  PrimeiroParametroPrograma.clear();
  partidas(state, a, [&] {
    a.apagaBancos();
    NumeroMaquina = QStringLiteral("a0");
  });
}
BENCHMARK(BM_PrimeiraPartida)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SegundaPartida(benchmark::State& state) {
  Ambiente& a = ambiente();
  PrimeiroParametroPrograma = state.range(0) ? QStringLiteral("S") : QString();
  partidas(state, a, [] {});
  PrimeiroParametroPrograma.clear();
  if (!a.roteiro.mensagens().empty()) state.SkipWithError(a.roteiro.textos().join(u'\n').toUtf8().constData());
}
// 0: same version; 1: forced (every structuring run over the complete database).
BENCHMARK(BM_SegundaPartida)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
