// The backup of the data files against the test server: tables written as the
// program's table data files, each alone in its zip, and read back into a fresh
// database, checked by the server's own CHECKSUM TABLE and by unzip -t; zips that
// hold anything but their table's file, damaged zips and malformed lines leave
// the table as it was.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <list>
#include <memory>
#include <mysql.h>
#include <zip.h>

#include "db/EstruturaTabelas.h"
#include "db/KvArquivoTabela.h"
#include "platform/KvAbort.h"
#include "maintenance/BackScpRegras.h"
#include "maintenance/BackZipRegras.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoQuery.h"
#include "maintenance/tests/BackupTeste.h"
#include "tests/support/KvEstatisticasTeste.h"
#include "maintenance/tests/FechamentosSemMarcasTeste.h"
#include "tests/support/KvTestDb.h"
#include "tests/support/KvTestPaths.h"

using namespace kv::backupzip;
namespace arq = kv::arquivotabela;

namespace {

TEST(ArquivoTabelaValor, EscritoELidoDeVolta) {
  struct Caso {
    kv::ValorLote valor;
    bool binaria;
    const char* texto;
  } casos[] = {
      {std::nullopt, false, "\\N"},
      {std::nullopt, true, "\\N"},
      {QByteArray(), false, ""},
      {QByteArray("N"), false, "N"},
      {QByteArray("\\N"), false, "\\\\N"},  // the text "\N" is not a null
      {QByteArray("a\tb\nc\rd\\e"), false, "a\\tb\\nc\\rd\\\\e"},
      {QByteArray("x\0y", 3), false, "x\\0y"},
      {QByteArray("A\xc3\xa7\xc3\xba" "car"), false, "A\xc3\xa7\xc3\xba" "car"},
      {QByteArray("\x00\xff\t\\", 4), true, "00ff095c"},
      {QByteArray(), true, ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(arq::EscreveValor(c.valor, c.binaria), QByteArray(c.texto)) << c.texto;
    kv::ValorLote lido = QByteArray("lixo");
    ASSERT_TRUE(arq::LeValor(QByteArray(c.texto), c.binaria, &lido)) << c.texto;
    EXPECT_EQ(lido, c.valor) << c.texto;
  }
  for (const auto& [texto, binaria] : {std::pair{"a\\", false}, std::pair{"a\\x", false}, std::pair{"a\tb", false},
                                       std::pair{"0g", true}, std::pair{"abc", true}}) {
    kv::ValorLote lido;
    EXPECT_FALSE(arq::LeValor(QByteArray(texto), binaria, &lido)) << texto;
  }
}

class BackZipTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const kvtest::BancoTeste* b : {&origem_, &destino_}) {
      roda(*b, "create table cliente (recno int auto_increment primary key, nome varchar(60), "
               "obs text null, foto blob null, saldo decimal(14,4), cadastro datetime null, peso double null)");
      roda(*b, "create table itens (recno int auto_increment primary key, codigo varchar(14), qtd double)");
    }
    roda(origem_, "insert into cliente (nome,obs,foto,saldo,cadastro,peso) values "
                  "('José D''Ávila', 'linha1\\nlinha2\\tcom tab \\\\N e barra\\\\', x'00FF0A0D5C2709', 1234.5678, "
                  "'2026-01-31 23:59:59', 0.1),"
                  "('Açúcar & Cia', null, null, -0.0001, null, null),"
                  "('', '', x'', 0, '0000-00-00 00:00:00', 1e-300)");
    roda(origem_, "insert into itens (codigo,qtd) select concat('P', seq), seq / 7 from seq_1_to_3000");
    // The destination holds other rows, which the restore replaces.
    roda(destino_, "insert into cliente (nome) values ('antigo')");
    raiz_ = kvtest::conectaServidor();
    origemCon_ = conecta(origem_);
    destinoCon_ = conecta(destino_);
  }
  static std::unique_ptr<TZConnection> conecta(const kvtest::BancoTeste& b) { return kvtest::backup::conecta(b); }
  static void roda(const kvtest::BancoTeste& b, const char* sql) { kvtest::backup::roda(b, sql); }
  QString soma(const kvtest::BancoTeste& b, const char* tabela) const {
    return kvtest::backup::soma(raiz_, b, tabela);
  }
  void TearDown() override { mysql_close(raiz_); }
  // How many scratch copies of a restore (kvrst_, kvold_) the destination holds.
  QString copiasKv() const {
    return destino_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                          "table_name like 'kv%'");
  }
  // A zip of the given members and contents.
  void criaZip(const QString& caminho, const QList<std::pair<QByteArray, QByteArray>>& membros) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    for (const auto& [nome, conteudo] : membros) {
      guardados_.push_back(conteudo);
      zip_source_t* s = zip_source_buffer(z, guardados_.back().constData(), zip_uint64_t(conteudo.size()), 0);
      ASSERT_GE(zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
  }

  kvtest::BancoTeste origem_{QStringLiteral("zo")};
  kvtest::BancoTeste destino_{QStringLiteral("zd")};
  std::unique_ptr<TZConnection> origemCon_, destinoCon_;
  QTemporaryDir pasta_;
  std::list<QByteArray> guardados_;
  st_mysql* raiz_ = nullptr;
};

TEST_F(BackZipTest, BackupERestauracaoDaoAsMesmasTabelas) {
  const QString dia = pasta_.filePath(QStringLiteral("backup/20260131"));
  const QString copia = pasta_.filePath(QStringLiteral("tmp/copia"));
  QStringList vistas, verificadas;
  AcompanhaZip a;
  a.Tabela = [&](int, const QString& t) { vistas << t; };
  a.Verificando = [&](const QString& t) { verificadas << t; };
  // Statistics only an explicit refresh changes, as the restore's copies are made.
  for (const char* t : {"cliente", "itens"})
    destino_.executa(kvtest::SqlSemRecalculoDeEstatisticas(QLatin1String(t), destino_.nome()));
  const ResultadoZip b = FazBackupZip(*origemCon_, {"cliente", "itens"}, dia, copia, true, a);
  ASSERT_TRUE(b.Ok()) << qPrintable(b.Falhas.join(u'\n'));
  EXPECT_EQ(vistas, (QStringList{"cliente", "itens"}));
  EXPECT_EQ(verificadas, vistas);
  EXPECT_TRUE(QDir(copia).isEmpty());  // the work files are gone
  for (const char* t : {"cliente", "itens"}) {
    const QString zip = QDir(dia).filePath(QLatin1String(t) + QStringLiteral(".zip"));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), zip});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
    QProcess lista;
    lista.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    ASSERT_TRUE(lista.waitForFinished());
    EXPECT_EQ(lista.readAllStandardOutput().trimmed(), QByteArray(t) + ".tsv");
  }
  const ResultadoZip r = RestauraZip(*destinoCon_, {"cliente", "itens"}, dia);
  ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  for (const char* t : {"cliente", "itens"}) {
    EXPECT_FALSE(soma(origem_, t).isEmpty());
    EXPECT_EQ(soma(destino_, t), soma(origem_, t)) << t;
    // The restored tables' statistics count their rows at once.
    const QString e = destino_.valor(kvtest::SqlLinhasNasEstatisticas(QLatin1String(t)));
    EXPECT_TRUE(kvtest::ContamAsLinhas(e)) << t << ' ' << qPrintable(e);
  }
  EXPECT_EQ(destino_.valor("select count(*) from cliente where nome='antigo'"), u"0");
}

TEST_F(BackZipTest, ColunasCasadasPeloNome) {
  // The table as it stands now: its columns in another order, one new.
  roda(destino_, "drop table cliente");
  roda(destino_, "create table cliente (saldo decimal(14,4), novo varchar(5) default 'x', recno int primary key, "
                 "foto blob null, peso double null, nome varchar(60), cadastro datetime null, obs text null)");
  const QString dia = pasta_.filePath(QStringLiteral("d"));
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente"}, dia, pasta_.filePath("w"), false).Ok());
  const ResultadoZip r = RestauraZip(*destinoCon_, {"cliente"}, dia);
  ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_EQ(destino_.valor("select concat_ws('|',nome,saldo,novo,hex(foto)) from cliente where recno=1"),
            u"José D'Ávila|1234.5678|x|00FF0A0D5C2709");
  EXPECT_EQ(destino_.valor("select count(*) from cliente"), u"3");
  // A column of the backup the table does not have (a backup of a newer version
  // of the program): its values would be lost while the rest came in, so the
  // table is refused, naming it and the first line that gives it a value, and
  // stays; null in every row, nothing is lost, and it is left out and named.
  roda(destino_, "alter table cliente drop column obs");
  const QString antes = soma(destino_, "cliente");
  const ResultadoZip s = RestauraZip(*destinoCon_, {"cliente"}, dia);
  ASSERT_EQ(s.Falhas.size(), 1);
  EXPECT_TRUE(s.Falhas[0].contains(u"linha 2: a coluna [obs] não existe na tabela e traz valores, que seriam "
                                   u"perdidos"))
      << qPrintable(s.Falhas[0]);
  EXPECT_TRUE(s.Avisos.isEmpty());
  EXPECT_EQ(soma(destino_, "cliente"), antes);
  roda(origem_, "update cliente set obs=null");
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente"}, dia, pasta_.filePath("w"), false).Ok());
  const ResultadoZip t = RestauraZip(*destinoCon_, {"cliente"}, dia);
  ASSERT_TRUE(t.Ok()) << qPrintable(t.Falhas.join(u'\n'));
  EXPECT_EQ(t.Avisos, QStringList{QStringLiteral("cliente: a coluna [obs] do backup não existe na tabela; vinha "
                                                 "vazia em todas as linhas e ficou de fora")});
  EXPECT_EQ(destino_.valor("select group_concat(nome order by recno separator '|') from cliente"),
            u"José D'Ávila|Açúcar & Cia|");
}

// A backup whose files went through Windows (CR LF) or an old Mac's editor (CR
// alone) restores every row and every value as written (it restored "Ok" with
// the table emptied, or with every name null). A header field that names no
// column ("nome " with a blank) refuses the table, naming the field, and the
// table stays as it was.
TEST_F(BackZipTest, FinsDeLinhaDeOutraMaquinaRestauramTudoECampoEstranhoRecusa) {
  namespace b = kvtest::backup;
  const QString dia = pasta_.filePath(QStringLiteral("backup/dia"));
  for (const auto& [nome, muda] : {std::pair{"CR LF", &b::comCrLf}, std::pair{"CR", &b::soCr}}) {
    SCOPED_TRACE(nome);
    roda(destino_, "delete from cliente");
    roda(destino_, "delete from itens");
    ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente", "itens"}, dia, pasta_.filePath("w"), false).Ok());
    for (const char* t : {"cliente.zip", "itens.zip"}) b::reescreveZip(QDir(dia).filePath(QLatin1String(t)), muda);
    const ResultadoZip r = RestauraZip(*destinoCon_, {"cliente", "itens"}, dia);
    ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
    for (const char* t : {"cliente", "itens"}) EXPECT_EQ(soma(destino_, t), soma(origem_, t)) << t;
  }

  const QString zip = QDir(dia).filePath(QStringLiteral("cliente.zip"));
  const struct {
    const char* nome;
    QByteArray membro;
    const char* esperado;  // the rows restored, or the failure named
  } casos[] = {
      {"só CR", "recno\tnome\r1\tA\r2\tB\r", "1|A,2|B"},
      {"CR LF", "recno\tnome\r\n1\tA\r\n2\tB\r\n", "1|A,2|B"},
      {"sem fim na última", "recno\tnome\r\n1\tA\r\n2\tB", "1|A,2|B"},
      {"CR no valor escrito", "recno\tnome\r1\tA\\rB\r", "1|A\rB"},
      {"branco no cabeçalho", "recno\tnome \n1\tA\n", "a coluna [nome ] do cabeçalho não existe na tabela"},
      {"branco no cabeçalho CR LF", "recno\tnome \r\n1\tA\r\n", "a coluna [nome ] do cabeçalho não existe na tabela"},
      {"coluna que a tabela não tem", "recno\tnome\tapelido\n1\tA\t\\N\n2\tB\tZé\n",
       "linha 3: a coluna [apelido] não existe na tabela e traz valores"},
      {"coluna que a tabela não tem, nula", "recno\tnome\tapelido\n1\tA\t\\N\n", "1|A"},
      {"coluna nula mas com valor danificado", "recno\tnome\tapelido\n1\tA\t\\q\n",
       "linha 2: valor inválido na coluna apelido"},
      {"marca UTF-8 de um editor", "\xEF\xBB\xBFrecno\tnome\r\n1\tA\r\n", "1|A"},
      {"CR solto no meio de uma linha", "recno\tnome\n1\tA\rB\n", "linha 3: 1 campos, o cabeçalho tem 2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    roda(destino_, "delete from cliente");
    roda(destino_, "insert into cliente (recno,nome) values (7,'antigo')");
    const QString antes = soma(destino_, "cliente");
    criaZip(zip, {{"cliente.tsv", c.membro}});
    const ResultadoZip r = RestauraZip(*destinoCon_, {"cliente"}, dia);
    if (QByteArray(c.esperado).contains('|')) {
      ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
      EXPECT_EQ(destino_.valor("select group_concat(concat(recno,'|',nome) order by recno) from cliente"),
                QString::fromUtf8(c.esperado));
    } else {
      ASSERT_EQ(r.Falhas.size(), 1);
      EXPECT_TRUE(r.Falhas[0].contains(QString::fromUtf8(c.esperado))) << qPrintable(r.Falhas[0]);
      EXPECT_EQ(soma(destino_, "cliente"), antes);
    }
  }

  // A CR LF whose two bytes lie in two blocks of the reading is one line end.
  QByteArray longo = "recno\tobs\r\n1\t" + QByteArray(65522, 'o') + "\r\n2\tB\r\n";
  ASSERT_EQ(longo.indexOf('\r', 12), 65535);
  QBuffer arquivo(&longo);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(arq::SubstituiTabela(*destinoCon_, QStringLiteral("cliente"), arquivo), 2);
  EXPECT_EQ(destino_.valor("select group_concat(concat(recno,'|',length(obs)) order by recno) from cliente"),
            u"1|65522,2|1");
}

// A table that holds rows keeps every one of them until the file is read whole
// and found sound, whatever its engine: a line that fails at the end leaves a
// table without transactions as it was too (it was emptied before the first row
// was read).
TEST_F(BackZipTest, TabelaSoPerdeSuasLinhasParaUmArquivoInteiroESao) {
  roda(destino_, "alter table itens engine=MyISAM");
  roda(destino_, "insert into itens (codigo,qtd) values ('VELHO1',1),('VELHO2',2)");
  const QString antes = soma(destino_, "itens");
  QByteArray ruim = "recno\tcodigo\tqtd\n";
  for (int i = 1; i <= 1000; ++i) ruim += QByteArray::number(i) + "\tN" + QByteArray::number(i) + "\t1\n";
  ruim += "1001\tN1001\tum\n";
  QBuffer arquivo(&ruim);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  try {
    arq::SubstituiTabela(*destinoCon_, QStringLiteral("itens"), arquivo);
    ADD_FAILURE() << "aceitou a linha";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith(u"O campo [qtd (tabela itens)]")) << qPrintable(e.Message());
  }
  EXPECT_EQ(soma(destino_, "itens"), antes);
  // A sound file replaces them all.
  QByteArray bom = "codigo\tqtd\r\nNOVO\t3\r\n";
  QBuffer outro(&bom);
  ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
  EXPECT_EQ(arq::SubstituiTabela(*destinoCon_, QStringLiteral("itens"), outro), 1);
  EXPECT_EQ(destino_.valor("select group_concat(concat(codigo,'|',qtd)) from itens"), u"NOVO|3");
}

TEST_F(BackZipTest, ZipRecusadoOuDanificadoDeixaATabelaComoEstava) {
  const QString dia = pasta_.filePath(QStringLiteral("backup/dia"));
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente", "itens"}, dia, pasta_.filePath("w"), false).Ok());
  const QString antesCliente = soma(destino_, "cliente");
  const QString antesItens = soma(destino_, "itens");
  const QByteArray cabecalho = "recno\tnome\n";
  const QString zip = QDir(dia).filePath(QStringLiteral("cliente.zip"));
  struct Caso {
    const char* nome;
    QList<std::pair<QByteArray, QByteArray>> membros;
  } casos[] = {
      {"fora da pasta", {{"../x", cabecalho + "9\tmau\n"}}},
      {"caminho absoluto", {{"/tmp/kvzip-x", cabecalho + "9\tmau\n"}}},
      {"membro a mais", {{"cliente.tsv", cabecalho + "9\tbom\n"}, {"../x", "x"}}},
      {"outro membro", {{"itens.tsv", cabecalho + "9\tmau\n"}}},
      {"linha malformada", {{"cliente.tsv", cabecalho + "7\tok\n8\tescape \\q ruim\n"}}},
      {"campos a menos", {{"cliente.tsv", cabecalho + "7\tok\n8\n"}}},
      {"cabeçalho sem colunas", {{"cliente.tsv", "outra\n1\n"}}},
      {"chave repetida", {{"cliente.tsv", cabecalho + "7\ta\n7\tb\n"}}},
  };
  for (const Caso& c : casos) {
    criaZip(zip, c.membros);
    const ResultadoZip r = RestauraZip(*destinoCon_, {"cliente"}, dia);
    ASSERT_EQ(r.Falhas.size(), 1) << c.nome;
    EXPECT_TRUE(r.Falhas[0].startsWith(u"cliente: ")) << c.nome;
    EXPECT_EQ(soma(destino_, "cliente"), antesCliente) << c.nome;
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(dia).filePath(QStringLiteral("../x"))));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/kvzip-x")));
  EXPECT_TRUE(QDir(dia).entryList(QDir::Files).size() == 2);

  // A damaged archive: bytes of the packed data changed. The backup comes back
  // as one set: the other table of the same run stays as it was too, and the
  // missing zip is named.
  const QString itens = QDir(dia).filePath(QStringLiteral("itens.zip"));
  QFile f(itens);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  for (qsizetype i = 200; i < 260; ++i) bytes[i] = char(bytes[i] ^ 0x5a);
  f.seek(0);
  f.write(bytes);
  f.close();
  criaZip(zip, {{"cliente.tsv", cabecalho + "7\tnovo\n"}});
  const ResultadoZip r = RestauraZip(*destinoCon_, {"itens", "cliente", "falta"}, dia);
  ASSERT_EQ(r.Falhas.size(), 2) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_TRUE(r.Falhas[0].startsWith(u"itens: "));
  EXPECT_TRUE(r.Falhas[1].startsWith(u"falta: ")) << qPrintable(r.Falhas[1]);
  EXPECT_TRUE(r.Falhas[1].contains(u"não encontrado, não Restaurado."));
  EXPECT_FALSE(r.Trocadas);
  EXPECT_EQ(soma(destino_, "itens"), antesItens);
  EXPECT_EQ(soma(destino_, "cliente"), antesCliente);
  EXPECT_EQ(copiasKv(), u"0");
  // Without the damaged one, the others are restored; the missing zip still named.
  const ResultadoZip s = RestauraZip(*destinoCon_, {"cliente", "falta"}, dia);
  ASSERT_EQ(s.Falhas.size(), 1) << qPrintable(s.Falhas.join(u'\n'));
  EXPECT_TRUE(s.Trocadas);
  EXPECT_EQ(destino_.valor("select group_concat(nome) from cliente"), u"novo");
}

// A restore stopped at any moment, as by a kill: before the swap every table is
// as it was (the copies left behind, which the next start drops and says so),
// after it every table holds the backup's rows; never some of each.
TEST_F(BackZipTest, RestauracaoInterrompidaDeixaTudoComoEstavaOuTudoRestaurado) {
  const QString dia = pasta_.filePath(QStringLiteral("backup/dia"));
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente", "itens"}, dia, pasta_.filePath("w"), false).Ok());
  roda(destino_, "insert into itens (codigo,qtd) values ('DEPOIS',1)");
  const QString antesCliente = soma(destino_, "cliente"), antesItens = soma(destino_, "itens");
  const auto intacto = [&] {
    EXPECT_EQ(soma(destino_, "cliente"), antesCliente);
    EXPECT_EQ(soma(destino_, "itens"), antesItens);
  };
  const auto restaurado = [&] {
    EXPECT_EQ(soma(destino_, "cliente"), soma(origem_, "cliente"));
    EXPECT_EQ(soma(destino_, "itens"), soma(origem_, "itens"));
  };
  const auto copias = [&](const char* Prefixo) {
    return destino_.valor(QStringLiteral("select count(*) from information_schema.tables where table_schema=database() "
                                         "and table_name like '%1\\_%'")
                              .arg(QLatin1String(Prefixo)));
  };
  struct Parada {};
  const struct {
    const char* etapa;  // the stage it stops at ("1": as the second table starts)
    bool trocadas;
    const char* cargas;
    const char* antigas;
  } casos[] = {{"1", false, "1", "0"}, {"carregada", false, "2", "0"}, {"trocada", true, "0", "2"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.etapa);
    AcompanhaZip a;
    a.Tabela = [&](int Indice, const QString&) {
      if (QByteArray::number(Indice) == c.etapa) throw Parada{};
    };
    a.Etapa = [&](const QString& e) {
      if (e == QLatin1String(c.etapa)) throw Parada{};
    };
    EXPECT_THROW(RestauraZip(*destinoCon_, {"cliente", "itens"}, dia, a), Parada);
    if (c.trocadas) restaurado();
    else intacto();
    EXPECT_EQ(copias("kvrst"), QLatin1String(c.cargas));
    EXPECT_EQ(copias("kvold"), QLatin1String(c.antigas));
    // The next start drops what was left, says so when nothing was restored,
    // and the tables stay as the stop left them.
    const kv::backupscript::SobrasRestauracao sobras = kv::backupscript::LimpaRestauracaoInterrompida(*destinoCon_);
    EXPECT_EQ(QByteArray::number(sobras.Cargas), c.cargas);
    EXPECT_EQ(QByteArray::number(sobras.Antigas), c.antigas);
    EXPECT_EQ(kv::backupscript::AvisoRestauracaoInterrompida(sobras).isEmpty(), c.trocadas);
    if (c.trocadas) restaurado();
    else intacto();
    EXPECT_EQ(copias("kvrst") + copias("kvold"), u"00");
  }
}

// While another program restores the database (its link holds the restore's
// lock), a start leaves its copies alone and says nothing, and a second restore
// is refused without touching a table; once it is gone, the start drops them.
TEST_F(BackZipTest, CopiasDeUmaRestauracaoEmAndamentoFicam) {
  const QString dia = pasta_.filePath(QStringLiteral("backup/dia"));
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente", "itens"}, dia, pasta_.filePath("w"), false).Ok());
  const QString antesCliente = soma(destino_, "cliente"), antesItens = soma(destino_, "itens");
  struct Parada {};
  AcompanhaZip a;
  a.Etapa = [](const QString& e) {
    if (e == u"carregada") throw Parada{};
  };
  EXPECT_THROW(RestauraZip(*destinoCon_, {"cliente", "itens"}, dia, a), Parada);
  const auto copias = [&] {
    return destino_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                          "table_name like 'kvrst\\_%'");
  };
  ASSERT_EQ(copias(), u"2");
  st_mysql* outro = destino_.conecta();
  const QString nome = kv::backupscript::NomeTravaRestauracao(destino_.nome());
  ASSERT_EQ(kvtest::valorSql(outro, "select get_lock('" + nome + "',0)"), "1");

  const kv::backupscript::SobrasRestauracao nada = kv::backupscript::LimpaRestauracaoInterrompida(*destinoCon_);
  EXPECT_EQ(nada.Cargas + nada.Antigas, 0);
  EXPECT_EQ(copias(), u"2");
  const ResultadoZip recusada = RestauraZip(*destinoCon_, {"cliente", "itens"}, dia);
  ASSERT_EQ(recusada.Falhas.size(), 1);
  EXPECT_EQ(recusada.Falhas[0], kv::backupscript::MensagemRestauracaoEmAndamento());
  EXPECT_FALSE(recusada.Trocadas);
  EXPECT_EQ(copias(), u"2");
  EXPECT_EQ(soma(destino_, "cliente"), antesCliente);
  EXPECT_EQ(soma(destino_, "itens"), antesItens);

  mysql_close(outro);
  kv::backupscript::SobrasRestauracao sobras;
  for (int i = 0; i < 200 && sobras.Cargas == 0; ++i) {
    sobras = kv::backupscript::LimpaRestauracaoInterrompida(*destinoCon_);
    if (sobras.Cargas == 0) QThread::msleep(10);
  }
  EXPECT_EQ(sobras.Cargas, 2);
  EXPECT_EQ(copias(), u"0");
}

// The shared database's tables and the workstation's own, on links that reach
// one server under two names: they change places in one rename, so a swap that
// fails leaves every table as it was, and one that succeeds restores them all.
TEST_F(BackZipTest, TabelasDeDoisLinksDoMesmoServidorTrocamJuntas) {
  const QString dia = pasta_.filePath(QStringLiteral("backup/dia"));
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente", "itens"}, dia, pasta_.filePath("w"), false).Ok());
  roda(destino_, "insert into itens (codigo,qtd) values ('DEPOIS',1)");
  const QString antesCliente = soma(destino_, "cliente"), antesItens = soma(destino_, "itens");
  TZConnection local;
  local.Assign(*destinoCon_);
  local.SetHostName(QStringLiteral("127.1"));
  ASSERT_NE(local.HostName(), destinoCon_->HostName());
  const QList<GrupoZip> grupos{{destinoCon_.get(), {"cliente"}}, {&local, {"itens"}}};

  // The swap fails (a copy gone once every table was loaded): nothing changed.
  AcompanhaZip a;
  a.Etapa = [&](const QString& e) {
    if (e == u"carregada") roda(destino_, "drop table kvrst_itens");
  };
  const ResultadoZip falha = RestauraZip(grupos, dia, a);
  ASSERT_FALSE(falha.Ok());
  EXPECT_TRUE(falha.Falhas.value(0).startsWith(u"troca das tabelas: ")) << qPrintable(falha.Falhas.join(u'\n'));
  EXPECT_FALSE(falha.Trocadas);
  EXPECT_EQ(soma(destino_, "cliente"), antesCliente);
  EXPECT_EQ(soma(destino_, "itens"), antesItens);
  EXPECT_EQ(copiasKv(), u"0");

  const ResultadoZip feita = RestauraZip(grupos, dia);
  ASSERT_TRUE(feita.Ok()) << qPrintable(feita.Falhas.join(u'\n'));
  EXPECT_TRUE(feita.Trocadas);
  EXPECT_EQ(soma(destino_, "cliente"), soma(origem_, "cliente"));
  EXPECT_EQ(soma(destino_, "itens"), soma(origem_, "itens"));
}

// A restore whose tables live on two servers (the shared one and the
// workstation's own): when the second server's swap fails, the first server's
// tables, already swapped, are put back, and nothing of the backup stays.
TEST_F(BackZipTest, TrocaQueFalhaNoSegundoServidorDesfazAPrimeira) {
  QTemporaryDir pastaServidor;
  const QString script = kvtest::pastaCompartilhada() + QStringLiteral("/../scripts/testdb.sh");
  QProcess inicia;
  inicia.setProcessChannelMode(QProcess::MergedChannels);
  inicia.start(QStringLiteral("bash"), {script, QStringLiteral("start"), pastaServidor.path()});
  ASSERT_TRUE(inicia.waitForFinished(180000));
  const auto para = qScopeGuard([&] {
    QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("stop"), pastaServidor.path()});
  });
  ASSERT_EQ(inicia.exitCode(), 0) << inicia.readAll().toStdString();
  QFile info(pastaServidor.filePath(QStringLiteral("info")));
  ASSERT_TRUE(info.open(QIODevice::ReadOnly));
  int porta = 0;
  for (const QByteArray& l : info.readAll().split('\n'))
    if (l.startsWith("port=")) porta = l.mid(5).toInt();
  ASSERT_GT(porta, 0);
  TZConnection outro;
  outro.Assign(*destinoCon_);
  outro.SetPort(porta);
  outro.SetDatabase(QString());
  outro.Connect();
  outro.ExecuteDirect(QStringLiteral("create database zd2"));
  outro.Disconnect();
  outro.SetDatabase(QStringLiteral("zd2"));
  outro.ExecuteDirect(QStringLiteral("create table itens (recno int auto_increment primary key, codigo varchar(14), "
                                     "qtd double)"));
  outro.ExecuteDirect(QStringLiteral("insert into itens (codigo,qtd) values ('LOCAL',1)"));
  const auto doOutro = [&](const QString& Sql) {
    TZQuery q(&outro);
    q.SQL.SetText(Sql);
    q.Open();
    return q.Fields(0)->AsString();
  };

  const QString dia = pasta_.filePath(QStringLiteral("backup/dia"));
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente", "itens"}, dia, pasta_.filePath("w"), false).Ok());
  const QString antesCliente = soma(destino_, "cliente");
  AcompanhaZip a;
  a.Etapa = [&](const QString& e) {
    if (e == u"carregada") outro.ExecuteDirect(QStringLiteral("drop table kvrst_itens"));
  };
  const ResultadoZip r = RestauraZip({{destinoCon_.get(), {"cliente"}}, {&outro, {"itens"}}}, dia, a);
  ASSERT_FALSE(r.Ok());
  EXPECT_TRUE(r.Falhas.value(0).startsWith(u"troca das tabelas: ")) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_FALSE(r.Trocadas);
  EXPECT_EQ(soma(destino_, "cliente"), antesCliente);
  EXPECT_EQ(doOutro(QStringLiteral("select group_concat(codigo) from itens")), u"LOCAL");
  EXPECT_EQ(copiasKv(), u"0");
  EXPECT_EQ(doOutro(QStringLiteral("select count(*) from information_schema.tables where table_schema=database() "
                                    "and table_name like 'kv%'")),
            u"0");
  outro.Disconnect();
}

// A device of one line that never ends before Tamanho bytes, made as it is read.
class LinhaSemFim : public QIODevice {
public:
  LinhaSemFim(QByteArray Inicio, qint64 Tamanho) : inicio_(std::move(Inicio)), resta_(Tamanho) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char* data, qint64 max) override {
    if (!inicio_.isEmpty()) {
      const qint64 n = qMin<qint64>(max, inicio_.size());
      memcpy(data, inicio_.constData(), size_t(n));
      inicio_.remove(0, n);
      return n;
    }
    const qint64 n = qMin(max, resta_);
    memset(data, 'a', size_t(n));
    resta_ -= n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  QByteArray inicio_;
  qint64 resta_;
};

TEST_F(BackZipTest, ArquivoQueDescompactaDemaisOuTemLinhaSemFimERecusado) {
  const QString dia = pasta_.filePath(QStringLiteral("d"));
  QDir().mkpath(dia);
  const QString antes = soma(destino_, "cliente");
  // A few kilobytes that unpack to many megabytes: refused before a row is read.
  criaZip(QDir(dia).filePath(QStringLiteral("cliente.zip")),
          {{"cliente.tsv", "recno\tnome\n1\t" + QByteArray(20 << 20, 'a') + "\n"}});
  const ResultadoZip r = RestauraZip(*destinoCon_, {"cliente"}, dia);
  ASSERT_EQ(r.Falhas.size(), 1);
  EXPECT_TRUE(r.Falhas[0].contains(u"[cliente.tsv]")) << qPrintable(r.Falhas[0]);
  EXPECT_TRUE(r.Falhas[0].contains(u"vezes")) << qPrintable(r.Falhas[0]);
  EXPECT_EQ(soma(destino_, "cliente"), antes);

  // A line longer than any row: named, read once, the table as it was.
  LinhaSemFim linha("recno\tnome\n", (qint64(80) << 20));
  try {
    arq::SubstituiTabela(*destinoCon_, QStringLiteral("cliente"), linha);
    ADD_FAILURE() << "aceitou a linha";
  } catch (const EKvErro& e) {
    EXPECT_TRUE(e.mensagem().contains(u"linha 2: linha longa demais")) << qPrintable(e.mensagem());
  }
  EXPECT_EQ(soma(destino_, "cliente"), antes);
}

// A table file from elsewhere whose value does not fit this table's column (a
// longer name, an amount or a key beyond the column): the table is refused
// naming the column, and stays as it was (the server cut them without a word).
TEST_F(BackZipTest, ValorDoArquivoQueNaoCabeNaColunaRecusaATabela) {
  const struct {
    const char* tabela;
    QByteArray arquivo;
    const char* campo;
  } casos[] = {
      {"cliente", "recno\tnome\tsaldo\n1\tok\t1\n2\t" + QByteArray(61, 'N') + "\t1\n", "O campo [nome (tabela cliente)]"},
      {"cliente", "recno\tnome\tsaldo\n1\tok\t12345678901\n", "O campo [saldo (tabela cliente)]"},
      {"cliente", "recno\tnome\n99999999999\tok\n", "O campo [recno (tabela cliente)]"},
      {"itens", "codigo\tqtd\nP1\t1\nP123456789012345\t2\n", "O campo [codigo (tabela itens)]"},
      // Beyond the server's packet, within the longest line: refused before it is sent.
      {"cliente", "recno\tnome\n1\tok\n2\t" + QByteArray(20 << 20, 'N') + "\n", "O campo [nome (tabela cliente)]"},
      {"cliente", "recno\tobs\n1\t" + QByteArray(70000, 'o') + "\n", "O campo [obs (tabela cliente)]"},
      {"cliente", "recno\tnome\n1\t" + QString(61, QChar(0x00E7)).toUtf8() + "\n", "O campo [nome (tabela cliente)]"},
      {"cliente", "recno\tnome\tsaldo\n1\tok\t1O,00\n", "O campo [saldo (tabela cliente)]"},
      {"cliente", "recno\tnome\tsaldo\n1\tok\t10,50\n", "O campo [saldo (tabela cliente)]"},
      {"cliente", "recno\tnome\tcadastro\n1\tok\t2026-02-31 10:00:00\n", "O campo [cadastro (tabela cliente)]"},
      {"cliente", "recno\tnome\tcadastro\n1\tok\tAMANHA\n", "O campo [cadastro (tabela cliente)]"},
      {"cliente", "recno\tnome\tpeso\n1\tok\tabc\n", "O campo [peso (tabela cliente)]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    const QString antes = soma(destino_, c.tabela);
    QBuffer arquivo;
    arquivo.setData(c.arquivo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    try {
      arq::SubstituiTabela(*destinoCon_, QString::fromLatin1(c.tabela), arquivo);
      ADD_FAILURE() << "gravou um valor que não cabe";
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.campo))) << qPrintable(e.Message());
      EXPECT_TRUE(e.Message().endsWith(u"nada foi gravado")) << qPrintable(e.Message());
    }
    EXPECT_EQ(soma(destino_, c.tabela), antes);
  }
  // Sixty accented letters are sixty characters: they fit.
  QBuffer cabe;
  cabe.setData("recno\tnome\n1\t" + QString(60, QChar(0x00E7)).toUtf8() + "\n");
  ASSERT_TRUE(cabe.open(QIODevice::ReadOnly));
  EXPECT_EQ(arq::SubstituiTabela(*destinoCon_, QStringLiteral("cliente"), cabe), 1);
}

// Rows that together are more than the server takes in one statement (pictures):
// restored in as many statements as they need (they once ended the connection).
TEST_F(BackZipTest, TabelaDeFotosMaiorQueUmPacoteDoServidorERestaurada) {
  for (auto* c : {origemCon_.get(), destinoCon_.get()})
    c->ExecuteDirect(QStringLiteral("alter table cliente modify foto mediumblob null"));
  QRandomGenerator aleatorio(145);
  for (int i = 0; i < 150; ++i) {
    QByteArray foto(120000, Qt::Uninitialized);
    aleatorio.fillRange(reinterpret_cast<quint32*>(foto.data()), foto.size() / 4);
    origemCon_->ExecuteDirect(QStringLiteral("insert into cliente (nome, foto) values ('F%1', x'%2')")
                                  .arg(i)
                                  .arg(QString::fromLatin1(foto.toHex())));
  }
  const QString dia = pasta_.filePath(QStringLiteral("f"));
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente"}, dia, pasta_.filePath("w"), false).Ok());
  const ResultadoZip r = RestauraZip(*destinoCon_, {"cliente"}, dia);
  ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_EQ(soma(destino_, "cliente"), soma(origem_, "cliente"));
}

// "Reparar Arquivo Local": a table the server finds damaged (a line that is no
// row written into its data file) is repaired before it is copied, and its rows
// come back; the sound tables beside it are only checked.
TEST_F(BackZipTest, TabelaDanificadaReparadaAntesDaCopia) {
  for (const kvtest::BancoTeste* b : {&origem_, &destino_})
    roda(*b, "create table dano (recno int not null, nome varchar(20) not null) engine=CSV");
  roda(origem_, "insert into dano values (1,'UM'),(2,'DOIS'),(3,'TRES')");
  roda(origem_, "flush tables");
  QFile dados(QDir(origem_.valor("select @@datadir")).filePath(origem_.nome().toLower() + "/dano.CSV"));
  ASSERT_TRUE(dados.open(QIODevice::Append));
  dados.write("lixo sem colunas\n");
  dados.close();
  ASSERT_FALSE(VerificaTabela(*origemCon_, "dano").isEmpty());
  const QString dia = pasta_.filePath(QStringLiteral("d"));
  QStringList verificadas;
  AcompanhaZip a;
  a.Verificando = [&](const QString& t) { verificadas << t; };
  const ResultadoZip b = FazBackupZip(*origemCon_, {"cliente", "dano"}, dia, pasta_.filePath("w"), true, a);
  ASSERT_TRUE(b.Ok()) << qPrintable(b.Falhas.join(u'\n'));
  EXPECT_EQ(verificadas, (QStringList{"cliente", "dano"}));
  EXPECT_EQ(VerificaTabela(*origemCon_, "dano"), "");
  const ResultadoZip r = RestauraZip(*destinoCon_, {"dano"}, dia);
  ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_EQ(destino_.valor("select group_concat(nome order by recno) from dano"), "UM,DOIS,TRES");
}

TEST_F(BackZipTest, TabelaQueFalhaENomeadaENaoDeixaZip) {
  const QString dia = pasta_.filePath(QStringLiteral("d"));
  const ResultadoZip b = FazBackupZip(*origemCon_, {"cliente", "naoexiste", "itens"}, dia, pasta_.filePath("w"), true);
  ASSERT_EQ(b.Falhas.size(), 1) << qPrintable(b.Falhas.join(u'\n'));
  EXPECT_TRUE(b.Falhas[0].startsWith(u"naoexiste: "));
  EXPECT_EQ(QDir(dia).entryList(QDir::Files), (QStringList{"cliente.zip", "itens.zip"}));
  EXPECT_TRUE(QDir(pasta_.filePath("w")).isEmpty());
}

// A backup brought to a database that lacks some of its months' activity logs
// (a new installation makes only the current month's): each month's log comes
// back with the backup's rows, where the whole restore was refused, nothing
// restored, because the log table did not exist. Any other table the database
// lacks still refuses the restore, every table left as it was.
TEST_F(BackZipTest, LogDoMesQueOBancoNaoTemERestaurado) {
  origemCon_->ExecuteDirect(ComandoCriaTabelaLog(QStringLiteral("lg022026")));
  roda(origem_, "insert into lg022026 (Sistema,Data,Usuario,Operacao,Detalhe,empresa) values "
                "('KELVOR','2026-02-27 10:00:00','ANA','Backup','cliente','LOJA'),"
                "('KELVOR','2026-02-28 18:30:00','RUI','Venda',x'00FF41','LOJA')");
  roda(origem_, "create table lg2026 (recno int primary key)");
  roda(origem_, "insert into lg2026 values (1)");
  const QString dia = pasta_.filePath(QStringLiteral("d"));
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"cliente", "lg022026", "lg2026"}, dia, pasta_.filePath("w"), false).Ok());
  const QString antes = soma(destino_, "cliente");
  const auto logs = [&] {
    return destino_.valor("select count(*) from information_schema.tables where table_schema=database() and "
                          "table_name like 'lg%'");
  };

  const ResultadoZip recusada = RestauraZip(*destinoCon_, {"cliente", "lg022026", "lg2026"}, dia);
  ASSERT_EQ(recusada.Falhas.size(), 1) << qPrintable(recusada.Falhas.join(u'\n'));
  EXPECT_TRUE(recusada.Falhas[0].startsWith(u"lg2026: ")) << qPrintable(recusada.Falhas[0]);
  EXPECT_FALSE(recusada.Trocadas);
  EXPECT_EQ(soma(destino_, "cliente"), antes);
  EXPECT_EQ(logs(), u"0");
  EXPECT_EQ(copiasKv(), u"0");

  // A swap that fails (a copy gone once every table was loaded) leaves no
  // month's log behind either.
  AcompanhaZip a;
  a.Etapa = [&](const QString& e) {
    if (e == u"carregada") roda(destino_, "drop table kvrst_cliente");
  };
  const ResultadoZip trocaFalha = RestauraZip(*destinoCon_, {"cliente", "lg022026"}, dia, a);
  ASSERT_FALSE(trocaFalha.Ok());
  EXPECT_TRUE(trocaFalha.Falhas.value(0).startsWith(u"troca das tabelas: ")) << qPrintable(trocaFalha.Falhas.join(u'\n'));
  EXPECT_FALSE(trocaFalha.Trocadas);
  EXPECT_EQ(soma(destino_, "cliente"), antes);
  EXPECT_EQ(logs(), u"0");
  EXPECT_EQ(copiasKv(), u"0");

  const ResultadoZip r = RestauraZip(*destinoCon_, {"cliente", "lg022026"}, dia);
  ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_TRUE(r.Trocadas);
  EXPECT_EQ(soma(destino_, "cliente"), soma(origem_, "cliente"));
  EXPECT_EQ(soma(destino_, "lg022026"), soma(origem_, "lg022026"));
  EXPECT_EQ(destino_.valor("select group_concat(concat(Usuario,'|',Operacao) order by Data) from lg022026"),
            u"ANA|Backup,RUI|Venda");
  EXPECT_EQ(copiasKv(), u"0");
}

}  // namespace

// A backup from before the marks restored where caixa has them: the closings
// get the marks of what they counted once the tables are swapped.
TEST_F(BackZipTest, FechamentosDeUmBackupSemMarcasGanhamAsSuas) {
  namespace f = kvtest::fechamentos;
  f::criaTabelas(origem_, false);
  f::criaTabelas(destino_, true);
  f::fechamentoDeAntes(origem_, QStringLiteral("LOJA"));
  const QString dia = pasta_.filePath(QStringLiteral("d"));
  ASSERT_TRUE(FazBackupZip(*origemCon_, {"caixa", "apurado", "apuradodet"}, dia, pasta_.filePath("w"), false).Ok());
  const ResultadoZip r = RestauraZip(*destinoCon_, {"caixa", "apurado", "apuradodet"}, dia);
  ASSERT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  st_mysql* m = destino_.conecta();
  EXPECT_EQ(kvtest::linhasSql(m, f::marcasDe(QStringLiteral("LOJA"))), f::marcasEsperadas());
  mysql_close(m);
}
