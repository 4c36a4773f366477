// The database layer beside the bare client library doing the same work:
// opening a 10,000-row select and reading every column of every row, and
// appending 1,000 rows one by one (each written at once, its key read back;
// then inside one transaction, as a posting writes; then with the empty dates
// the program writes, whose warnings the layer reads to tell them from a cut).
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <QDate>
#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "platform/KvBanco.h"

namespace {

// Filled once by leServidor before any connection is made, then only read. A port of 0 means that
// no usable settings were found.
struct Servidor {
  QByteArray host, user, password;
  int port = 0;
};
Servidor servidor;
const char* const kBanco = "kvbench";

// Reads "key=value" lines from the file named by the environment variable. Unknown keys and lines
// without "=" are skipped, and nothing is trimmed. Only the port is required: a missing one, or
// one that is not a number, leaves 0 and the result is false.
bool leServidor() {
  const char* info = std::getenv("KV_TESTDB_INFO");
  QFile f(QString::fromLocal8Bit(info ? info : ""));
  if (!info || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString l = in.readLine();
    const auto eq = l.indexOf(u'=');
    if (eq < 0) continue;
    // The split is at the first "=", so a value may hold more of them: "password=a=b" gives "a=b".
    const QString k = l.left(eq), v = l.mid(eq + 1);
    if (k == u"host") servidor.host = v.toUtf8();
    else if (k == u"port") servidor.port = v.toInt();
    else if (k == u"user") servidor.user = v.toUtf8();
    else if (k == u"password") servidor.password = v.toUtf8();
  }
  return servidor.port != 0;
}

// Opens a plain client connection that the caller closes with mysql_close. A null `banco` selects
// no database, which preparaBanco needs because the database may not exist yet. A failure ends the
// program, so callers do not check the result.
MYSQL* conectaC(const char* banco) {
  MYSQL* c = mysql_init(nullptr);
  // Must come before the connect, which negotiates the character set; the readers decode the
  // columns as UTF-8.
  mysql_options(c, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  if (!mysql_real_connect(c, servidor.host.constData(), servidor.user.constData(), servidor.password.constData(), banco,
                          static_cast<unsigned>(servidor.port), nullptr, 0)) {
    std::fprintf(stderr, "%s\n", mysql_error(c));
    std::exit(1);
  }
  return c;
}

// Ends the program on an error, so that a failed statement is never timed as if it had done its
// work.
void executaC(MYSQL* c, const QByteArray& sql) {
  if (mysql_real_query(c, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
    std::fprintf(stderr, "%s: %s\n", sql.constData(), mysql_error(c));
    std::exit(1);
  }
}

// Drops what an earlier run may have left and builds both tables anew. They share one definition:
// `leitura` is filled here and only read afterwards, `gravacao` starts empty and is truncated
// before each timed pass.
void preparaBanco() {
  MYSQL* c = conectaC(nullptr);
  executaC(c, QByteArray("drop database if exists ") + kBanco);
  executaC(c, QByteArray("create database ") + kBanco + " character set utf8mb4");
  executaC(c, QByteArray("use ") + kBanco);
  const QByteArray tabela =
      " (recno int auto_increment primary key, codigo varchar(20), descricao varchar(60),"
      " preco decimal(10,2), quantidade int, data date)";
  executaC(c, "create table leitura" + tabela);
  executaC(c, "create table gravacao" + tabela);
  // Ten statements of 1,000 rows each make the 10,000 rows the reading benchmarks check for, with
  // far fewer round trips than single inserts.
  for (int bloco = 0; bloco < 10; ++bloco) {
    QByteArray sql = "insert into leitura (codigo, descricao, preco, quantidade, data) values ";
    for (int i = 0; i < 1000; ++i) {
      const int n = bloco * 1000 + i;
      if (i) sql += ',';
      // The values follow from n, so each run reads the same data. Row 9999 gets price 12498.75,
      // quantity 8 (9999 % 97) and date 2024-04-04. The day stays within 1 to 28, which is valid
      // in every month.
      sql += QStringLiteral("('%1', 'Produto de teste número %1', %2, %3, '2024-%4-%5')")
                 .arg(n)
                 .arg(n * 1.25, 0, 'f', 2)
                 .arg(n % 97)
                 .arg(n % 12 + 1, 2, 10, QChar(u'0'))
                 .arg(n % 28 + 1, 2, 10, QChar(u'0'))
                 .toUtf8();
    }
    executaC(c, sql);
  }
  mysql_close(c);
}

// Points the layer at the same server and database as conectaC(kBanco), so that both sides of each
// pair work on the same tables.
void apontaConexao(TZConnection& con) {
  con.SetHostName(QString::fromUtf8(servidor.host));
  con.SetPort(servidor.port);
  con.SetUser(QString::fromUtf8(servidor.user));
  con.SetPassword(QString::fromUtf8(servidor.password));
  con.SetDatabase(QString::fromLatin1(kBanco));
}

// Reading: every column of every row, converted as a program would use it.
void BM_Leitura_ApiC(benchmark::State& st) {
  // Connecting happens outside the loop and is not timed; the query, the transfer and the
  // conversions are.
  MYSQL* c = conectaC(kBanco);
  for (auto _ : st) {
    executaC(c, "select * from leitura");
    // Brings the whole result to the client before the first row is read, so the loop below
    // measures only fetching and converting.
    MYSQL_RES* r = mysql_store_result(c);
    qint64 soma = 0;
    double total = 0;
    int linhas = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      // The lengths belong to the current row and must be asked for again after each fetch. The
      // indexes 0 to 5 follow the column order of the table: recno, codigo, descricao, preco,
      // quantidade, data.
      const unsigned long* len = mysql_fetch_lengths(r);
      soma += std::strtoll(row[0], nullptr, 10);
      const QString codigo = QString::fromUtf8(row[1], static_cast<qsizetype>(len[1]));
      const QString descricao = QString::fromUtf8(row[2], static_cast<qsizetype>(len[2]));
      total += std::strtod(row[3], nullptr);
      soma += std::strtoll(row[4], nullptr, 10);
      const QDate data = QDate::fromString(QString::fromLatin1(row[5], static_cast<qsizetype>(len[5])), Qt::ISODate);
      // Keeps the compiler from dropping conversions whose results are not used otherwise.
      benchmark::DoNotOptimize(codigo);
      benchmark::DoNotOptimize(descricao);
      benchmark::DoNotOptimize(data);
      ++linhas;
    }
    mysql_free_result(r);
    benchmark::DoNotOptimize(soma);
    benchmark::DoNotOptimize(total);
    // A short or failed read would look fast, so a wrong row count marks the benchmark as failed.
    if (linhas != 10000) st.SkipWithError("linhas");
  }
  mysql_close(c);
}

void BM_Leitura_DataSet(benchmark::State& st) {
  TZConnection con;
  apontaConexao(con);
  TZQuery q(&con);
  q.SQL.SetText("select * from leitura");
  for (auto _ : st) {
    // Closing first makes the next Open run the query again in each pass.
    q.Close();
    q.Open();
    // The fields are looked up once per pass and not per row, so the row loop measures reading
    // values, not searching names.
    TField* recno = q.FieldByName("recno");
    TField* codigo = q.FieldByName("codigo");
    TField* descricao = q.FieldByName("descricao");
    TField* preco = q.FieldByName("preco");
    TField* quantidade = q.FieldByName("quantidade");
    TField* data = q.FieldByName("data");
    qint64 soma = 0;
    double total = 0;
    int linhas = 0;
    while (!q.Eof()) {
      soma += recno->AsInteger();
      const QString c = codigo->AsString();
      const QString d = descricao->AsString();
      total += preco->AsFloat();
      soma += quantidade->AsInteger();
      const TDateTime dt = data->AsDateTime();
      benchmark::DoNotOptimize(c);
      benchmark::DoNotOptimize(d);
      benchmark::DoNotOptimize(dt);
      ++linhas;
      q.Next();
    }
    benchmark::DoNotOptimize(soma);
    benchmark::DoNotOptimize(total);
    if (linhas != 10000) st.SkipWithError("linhas");
  }
}

// Writing: 1,000 rows appended one by one, each key read back.
void BM_Gravacao_ApiC(benchmark::State& st) {
  MYSQL* c = conectaC(kBanco);
  for (auto _ : st) {
    // Emptying the table is not timed, and each pass starts from the same empty table.
    st.PauseTiming();
    executaC(c, "truncate table gravacao");
    st.ResumeTiming();
    qint64 chaves = 0;
    for (int i = 0; i < 1000; ++i) {
      const QByteArray desc = QStringLiteral("Produto gravado número %1").arg(i).toUtf8();
      // Escaping may double each byte and adds a terminator, hence 2n + 1. For i = 7 the text has
      // 25 bytes in UTF-8: the buffer takes 51 and is cut back to the 25 written, since nothing in
      // it needs escaping.
      QByteArray esc(desc.size() * 2 + 1, Qt::Uninitialized);
      esc.truncate(static_cast<qsizetype>(
          mysql_real_escape_string(c, esc.data(), desc.constData(), static_cast<unsigned long>(desc.size()))));
      const QByteArray sql = "insert into gravacao (codigo, descricao, preco, quantidade, data) values ('" +
                             QByteArray::number(i) + "','" + esc + "'," + QByteArray::number(i * 1.25, 'f', 2) + ',' +
                             QByteArray::number(i % 97) + ",'2024-05-17')";
      executaC(c, sql);
      // Reads the generated key as the dataset version does through `recno` after Post; the sum
      // keeps the reads in use.
      chaves += static_cast<qint64>(mysql_insert_id(c));
    }
    benchmark::DoNotOptimize(chaves);
  }
  mysql_close(c);
}

void BM_Gravacao_DataSet(benchmark::State& st) {
  TZConnection con;
  apontaConexao(con);
  TZQuery q(&con);
  q.SQL.SetText("select * from gravacao");
  for (auto _ : st) {
    st.PauseTiming();
    // The dataset is closed before the truncate and opened on the empty table while the clock is
    // stopped, so only the field lookups and the appends are timed.
    q.Close();
    con.ExecuteDirect("truncate table gravacao");
    q.Open();
    st.ResumeTiming();
    TField* codigo = q.FieldByName("codigo");
    TField* descricao = q.FieldByName("descricao");
    TField* preco = q.FieldByName("preco");
    TField* quantidade = q.FieldByName("quantidade");
    TField* data = q.FieldByName("data");
    TField* recno = q.FieldByName("recno");
    qint64 chaves = 0;
    for (int i = 0; i < 1000; ++i) {
      q.Append();
      codigo->SetAsString(QString::number(i));
      descricao->SetAsString(QStringLiteral("Produto gravado número %1").arg(i));
      preco->SetAsFloat(i * 1.25);
      quantidade->SetAsInteger(i % 97);
      data->SetAsDateTime(45429);  // 17/05/2024
      q.Post();
      // After Post the field must hold the key the server generated, which makes this the
      // counterpart of mysql_insert_id.
      chaves += recno->AsInteger();
    }
    benchmark::DoNotOptimize(chaves);
  }
}

// The same rows inside one transaction (a posting), and the layer's statements
// by text with an empty date (warnings read, nothing cut).
void gravaMilApiC(MYSQL* c, const char* data) {
  for (int i = 0; i < 1000; ++i) {
    const QByteArray sql = "insert into gravacao (codigo, descricao, preco, quantidade, data) values ('" +
                           QByteArray::number(i) + "','Produto gravado'," + QByteArray::number(i * 1.25, 'f', 2) +
                           ',' + QByteArray::number(i % 97) + ",'" + data + "')";
    executaC(c, sql);
    benchmark::DoNotOptimize(mysql_insert_id(c));
  }
}

// Sends the same rows as gravaMilApiC, as text through the layer. Keep the two statements alike,
// or the pair no longer compares equal work.
void gravaMilConexao(TZConnection& con, const char* data) {
  for (int i = 0; i < 1000; ++i) {
    con.ExecuteDirect(QStringLiteral("insert into gravacao (codigo, descricao, preco, quantidade, data) values "
                                     "('%1','Produto gravado',%2,%3,'%4')")
                          .arg(i)
                          .arg(i * 1.25, 0, 'f', 2)
                          .arg(i % 97)
                          .arg(QLatin1String(data)));
    benchmark::DoNotOptimize(con.LastInsertId());
  }
}

void BM_GravacaoEmTransacao_ApiC(benchmark::State& st) {
  MYSQL* c = conectaC(kBanco);
  for (auto _ : st) {
    st.PauseTiming();
    executaC(c, "truncate table gravacao");
    st.ResumeTiming();
    // Start and commit are timed too: the rows share a single commit, where BM_Gravacao_ApiC pays
    // for one per row.
    executaC(c, "start transaction");
    gravaMilApiC(c, "2024-05-17");
    executaC(c, "commit");
  }
  mysql_close(c);
}

void BM_GravacaoEmTransacao_Conexao(benchmark::State& st) {
  TZConnection con;
  apontaConexao(con);
  for (auto _ : st) {
    st.PauseTiming();
    con.ExecuteDirect("truncate table gravacao");
    st.ResumeTiming();
    con.StartTransaction();
    gravaMilConexao(con, "2024-05-17");
    con.Commit();
  }
}

void BM_GravacaoDataVazia_ApiC(benchmark::State& st) {
  MYSQL* c = conectaC(kBanco);
  // Strict mode would reject '' as a date. With the mode cleared the server stores a zero date and
  // raises a warning. The setting lasts for the session, so once before the loop is enough.
  executaC(c, "set session sql_mode=''");
  for (auto _ : st) {
    st.PauseTiming();
    executaC(c, "truncate table gravacao");
    st.ResumeTiming();
    // Outside a transaction each row is committed on its own, and the warnings are not read on
    // this side.
    gravaMilApiC(c, "");
  }
  mysql_close(c);
}

// No mode is set here, so whether '' is accepted depends on the mode the layer's session runs
// with.
void BM_GravacaoDataVazia_Conexao(benchmark::State& st) {
  TZConnection con;
  apontaConexao(con);
  for (auto _ : st) {
    st.PauseTiming();
    con.ExecuteDirect("truncate table gravacao");
    st.ResumeTiming();
    gravaMilConexao(con, "");
  }
}

// Each pair is registered side by side, bare client first, so the report shows the two times
// together.
BENCHMARK(BM_Leitura_ApiC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Leitura_DataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gravacao_ApiC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gravacao_DataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravacaoEmTransacao_ApiC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravacaoEmTransacao_Conexao)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravacaoDataVazia_ApiC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravacaoDataVazia_Conexao)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!leServidor()) {
    std::fprintf(stderr, "KV_TESTDB_INFO must name the info file of a running test server\n");
    return 2;
  }
  // The tables must exist before any benchmark runs, whichever ones the command line selects.
  preparaBanco();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  MYSQL* c = conectaC(nullptr);
  // Reached only when the run finishes; after an early exit the database stays until the next
  // preparaBanco drops it.
  executaC(c, QByteArray("drop database if exists ") + kBanco);
  mysql_close(c);
  return 0;
}
