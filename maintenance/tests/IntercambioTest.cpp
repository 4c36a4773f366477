// The exchange between a head office and a branch against the test server: two
// databases stand for the two installations, the packages travel through a local
// FTP server, and what each side ends up with is read back by SQL.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <list>
#include <memory>
#include <thread>
#include <mysql.h>
#include <zip.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "maintenance/IntercambioRegras.h"
#include "maintenance/tests/BackupTeste.h"
#include "maintenance/tests/FechamentosSemMarcasTeste.h"
#include "platform/KvBancoAntesDoComando.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvTransferencia.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include "tests/support/KvEstatisticasTeste.h"
#include "tests/support/KvTestDb.h"

using namespace kv::intercambio;

namespace {

const char* const kTabelasTroca[] = {
    "create table venda (recno int auto_increment primary key, numero varchar(10), empresa varchar(15), "
    "data date, tipo char(1), cliente varchar(40), total decimal(14,4)) engine=InnoDB",
    "create table vendadet (recno int auto_increment primary key, numero varchar(10), empresa varchar(15), "
    "codigo varchar(14), qtde double, data date, tipo char(1), idc_perfil int null, "
    "alturaos double null) engine=InnoDB",
    "create table recpag (recno int auto_increment primary key, documento varchar(20), empresa varchar(15), "
    "cliente varchar(40), historico varchar(40), datadocumento date null, datavencimento date null, "
    "datapagamento date null, valorreal decimal(14,4)) engine=InnoDB",
    "create table cliente (recno int auto_increment primary key, empresa varchar(15), fantasia varchar(40) null, "
    "nome varchar(60)) engine=InnoDB",
    "create table caixa (recno int auto_increment primary key, empresa varchar(15), dataemissao date, "
    "valor decimal(14,4)) engine=InnoDB",
    "create table danfe (recno int auto_increment primary key, empresa varchar(15), datahora datetime, "
    "chave varchar(44)) engine=InnoDB",
    "create table estoque (recno int auto_increment primary key, empresa varchar(15), codigo varchar(14), "
    "saldo double) engine=InnoDB",
    "create table vendedor (recno int auto_increment primary key, empresa varchar(15), nome varchar(40)) "
    "engine=InnoDB",
};

class IntercambioTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const kvtest::BancoTeste* b : {&matriz_, &filial_})
      for (const char* sql : kTabelasTroca) roda(*b, sql);
    raiz_ = kvtest::conectaServidor();
    matrizCon_ = conecta(matriz_);
    filialCon_ = conecta(filial_);
    servidor_.endereco = ftp_.endereco();
    servidor_.usuario = ftp_.usuario();
    servidor_.senha = ftp_.senha();
  }
  void TearDown() override {
    matrizCon_.reset();
    filialCon_.reset();
    mysql_close(raiz_);
  }
  static std::unique_ptr<TZConnection> conecta(const kvtest::BancoTeste& b) { return kvtest::backup::conecta(b); }
  static void roda(const kvtest::BancoTeste& b, const char* sql) { kvtest::backup::roda(b, sql); }
  // The till closings and their forms, by shift start, at the head office and the branch.
  void criaFechamentos() const {
    for (const kvtest::BancoTeste* b : {&matriz_, &filial_}) {
      roda(*b, "create table apurado (recno int auto_increment primary key, operador varchar(20), data date, "
               "numerocaixa varchar(3), empresa varchar(15), inicioturno datetime null, saldosistema double) "
               "engine=InnoDB");
      roda(*b, "create table apuradodet (recno int auto_increment primary key, operador varchar(20), data date, "
               "numerocaixa varchar(3), empresa varchar(15), datahora datetime null, formapagamento varchar(30), "
               "valorsistema double) engine=InnoDB");
    }
  }
  static QString valor(const kvtest::BancoTeste& b, const QString& sql) { return b.valor(sql); }
  static QStringList linhas(const kvtest::BancoTeste& b, const QString& sql) {
    st_mysql* c = b.conecta();
    const QStringList r = kvtest::linhasSql(c, sql);
    mysql_close(c);
    return r;
  }
  // The tables' statistics changed only by an explicit refresh.
  static void semRecalculo(const kvtest::BancoTeste& b, std::initializer_list<const char*> Tabelas) {
    for (const char* t : Tabelas) b.executa(kvtest::SqlSemRecalculoDeEstatisticas(QLatin1String(t), b.nome()));
  }
  // The tables' statistics count the rows they hold.
  static void estatisticasEmDia(const kvtest::BancoTeste& b, std::initializer_list<const char*> Tabelas) {
    for (const char* t : Tabelas) {
      const QString e = b.valor(kvtest::SqlLinhasNasEstatisticas(QLatin1String(t)));
      EXPECT_TRUE(kvtest::ContamAsLinhas(e)) << t << ' ' << qPrintable(e);
    }
  }
  // Every row of a table as text, for "left as it was".
  QStringList tudo(const kvtest::BancoTeste& b, const char* tabela) {
    return linhas(b, QStringLiteral("select * from ") + QLatin1String(tabela) + QStringLiteral(" order by recno"));
  }
  // Sends a local package to the FTP server and fetches it into another folder,
  // as the two installations do.
  QString viaFtp(const QString& Zip, const QString& Recebido) {
    const QString nome = QFileInfo(Zip).fileName();
    kv::EnviaArquivoRemoto(servidor_, Zip, QStringLiteral("/") + nome);
    QDir().mkpath(Recebido);
    const QString destino = QDir(Recebido).filePath(nome);
    EXPECT_TRUE(kv::BaixaArquivoRemoto(servidor_, QStringLiteral("/") + nome, destino));
    return destino;
  }
  QString criaZip(const QString& Nome, const QList<std::pair<QByteArray, QByteArray>>& Membros) {
    const QString caminho = pasta_.filePath(Nome);
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    EXPECT_NE(z, nullptr);
    for (const auto& [nome, conteudo] : Membros) {
      guardados_.push_back(conteudo);
      zip_source_t* s = zip_source_buffer(z, guardados_.back().constData(), zip_uint64_t(conteudo.size()), 0);
      EXPECT_GE(zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    EXPECT_EQ(zip_close(z), 0);
    return caminho;
  }
  // The log of one receiving of the package of January (durations as " (D)"):
  // each step's start and end under its label, then the recount's.
  static QStringList logDoPacoteDeJaneiro() {
    const QString e = QStringLiteral("Captura da Empresa=Filial01 Início=01/01/2026 Fim=31/01/2026 Arquivo [");
    const QString c = QStringLiteral("Contando Estoque da Empresa=Filial01 Início=01/01/2026 Fim=31/01/2026");
    return {e + "Caixa]", e + "Caixa] (D)", e + "Financeiro]", e + "Financeiro] (D)", e + "Clientes]",
            e + "Clientes] (D)", e + "Danfe]", e + "danfe] (D)", e + "Vendas]", e + "Venda] (D)", c, c + " (D)"};
  }
  // The branch's package of January (movimentoDaFilial) built at workstation
  // Estacao, sent and fetched at the head office: the path of the received zip.
  QString pacoteRecebido(int Estacao) {
    movimentoDaFilial();
    const Pacote p = MontaPacoteFilial(*filialCon_, Estacao, QStringLiteral("filial01"), janeiro_, hoje_,
                                       pasta_.filePath(QStringLiteral("enviar")));
    return viaFtp(p.Zip, pasta_.filePath(QStringLiteral("recebido")));
  }
  // The branch's movement of January 2026, with rows of another company, of
  // February and at the bounds, and the head office's earlier view of it.
  void movimentoDaFilial() {
    roda(filial_, "insert into venda (numero,empresa,data,tipo,cliente,total) values "
                  "('1','Filial01','2026-01-01','1','A',10),('2','Filial01','2026-01-31','1','B',20),"
                  "('3','Filial01','2026-01-15','2','C',30),('4','Filial01','2026-02-01','1','D',40),"
                  "('1','Outra','2026-01-10','1','E',50)");
    roda(filial_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo,idc_perfil,alturaos) values "
                  "('1','Filial01','P1',1,'2026-01-01','1',7,2.5),('1','Filial01','P2',2,'2026-01-01','1',7,null),"
                  "('2','Filial01','P1',3,'2026-01-31','1',null,null),('3','Filial01','P3',4,'2026-01-15','2',null,null),"
                  "('4','Filial01','P9',5,'2026-02-01','1',null,null),('1','Outra','P8',6,'2026-01-10','1',null,null)");
    roda(filial_, "insert into recpag (documento,empresa,cliente,historico,datadocumento,datapagamento,valorreal) values "
                  "('D1','Filial01','A','h','2026-01-05',null,100),"
                  "('D2','Filial01','B','h','2025-12-20','2026-01-10',200),"
                  "('D3','Filial01','C','h','2025-12-20',null,300),"
                  "('D4','Filial01','D','h',null,'2026-01-11',400)");
    roda(filial_, "insert into cliente (empresa,fantasia,nome) values ('Filial01','Ana','Ana Souza'),"
                  "('Filial01',null,'Sem Fantasia'),('Outra','Beto','Beto')");
    roda(filial_, "insert into caixa (empresa,dataemissao,valor) values ('Filial01','2026-01-02',1),"
                  "('Filial01','2026-01-31',2),('Filial01','2026-02-01',3)");
    roda(filial_, "insert into danfe (empresa,datahora,chave) values ('Filial01','2026-01-01 00:00:00','k0'),"
                  "('Filial01','2026-01-15 10:00:00','k1')");
    // The head office: its own rows, a stale copy of the branch's sale 1, the
    // branch's D1 unsettled (replaced) and D2 settled here (kept).
    roda(matriz_, "insert into venda (numero,empresa,data,tipo,cliente,total) values "
                  "('1','Matriz','2026-01-03','1','M',99),('1','Filial01','2026-01-01','1','velho',1)");
    roda(matriz_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo) values "
                  "('1','Filial01','P7',9,'2026-01-01','1'),('1','Matriz','P1',1,'2026-01-03','1')");
    roda(matriz_, "insert into recpag (documento,empresa,cliente,historico,datadocumento,datapagamento,valorreal) values "
                  "('D1','Filial01','A','h','2026-01-05',null,1),('D2','Filial01','B','h','2025-12-20','2026-01-09',2)");
    roda(matriz_, "insert into caixa (empresa,dataemissao,valor) values ('Filial01','2026-01-20',77),"
                  "('Matriz','2026-01-20',88)");
  }

  void entradasDaFilialNaMatriz();

  kvtest::BancoTeste matriz_{QStringLiteral("im")};
  kvtest::BancoTeste filial_{QStringLiteral("if")};
  std::unique_ptr<TZConnection> matrizCon_, filialCon_;
  kvtest::ServidorArquivos ftp_;
  kv::ServidorArquivos servidor_;
  QTemporaryDir pasta_;
  std::list<QByteArray> guardados_;
  st_mysql* raiz_ = nullptr;
  const Periodo janeiro_{QDate(2026, 1, 1), QDate(2026, 1, 31)};
  const QDate hoje_{2026, 2, 3};
};

// Each test uses workstation numbers no other test uses: a run clears its
// workstation's leftover work databases, and the tests run at once on one server.

TEST(IntercambioNomes, PacotesEMembros) {
  EXPECT_EQ(NomePacote(QStringLiteral("filial centro")), QStringLiteral("Filial C.zip"));
  EXPECT_EQ(NomePacote(QStringLiteral(" LOJA 2 ")), QStringLiteral("Loja 2.zip"));
  for (const char* e : {"Loja S/A", "Loja S:A"})
    EXPECT_EQ(NomePacote(QString::fromLatin1(e)), QStringLiteral("Loja S_a.zip")) << e;
  EXPECT_EQ(NomePacote(QStringLiteral("../../x")), QStringLiteral(".._.._x.zip"));
  EXPECT_TRUE(NomeBancoTrabalho(7).contains(QRegularExpression(QStringLiteral("^ftp007_[0-9]{6}$"))));
  // Each machine number its own workstation number, so that one workstation's
  // clearing never drops another's work database.
  QSet<int> estacoes;
  const QString sinais = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
  for (const QChar a : sinais)
    for (const QChar b : sinais) {
      const int e = EstacaoIntercambio(QString(a) + b);
      EXPECT_TRUE(a.isDigit() ? e >= 936 && e <= 1295 : e >= 0 && e <= 935) << e;
      estacoes.insert(e);
    }
  EXPECT_EQ(estacoes.size(), 36 * 36);
  EXPECT_NE(EstacaoIntercambio(QStringLiteral("12")), EstacaoIntercambio(QStringLiteral("02")));
  EXPECT_EQ(EstacaoIntercambio(QStringLiteral("b3")), 39);
  EXPECT_EQ(EstacaoIntercambio(QStringLiteral("A1")), EstacaoIntercambio(QStringLiteral("a1")));
  for (const char* m : {"ftpvenda.tsv", "FTPVendaDet.tsv", "ftplg012026.tsv", "ftpprecos.tsv"})
    EXPECT_TRUE(MembroPermitido(QString::fromLatin1(m))) << m;
  for (const char* m : {"../x", "ftpvenda.sql", "sub/ftpvenda.tsv", "ftpusuario.tsv", "ftplg01.tsv", "/ftpvenda.tsv",
                        "ftpvenda.frm"})
    EXPECT_FALSE(MembroPermitido(QString::fromLatin1(m))) << m;
}

TEST_F(IntercambioTest, FilialEnviaEMatrizIncorporaSemDuplicar) {
  ASSERT_TRUE(ftp_.ativo());
  movimentoDaFilial();
  const Pacote p = MontaPacoteFilial(*filialCon_, 11, QStringLiteral("filial01"), janeiro_, hoje_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  // No till closings, service orders or log here: their members are left out.
  EXPECT_EQ(p.Membros, (QStringList{"ftpcliente.tsv", "ftpvenda.tsv", "ftpvendadet.tsv", "ftprecpag.tsv",
                                    "ftpcaixa.tsv", "ftpdanfe.tsv"}));
  EXPECT_EQ(QFileInfo(p.Zip).fileName(), QStringLiteral("Filial01.zip"));
  EXPECT_EQ(valor(filial_, QStringLiteral("select count(*) from information_schema.schemata where schema_name like "
                                          "'ftp011\\_%'")),
            QStringLiteral("0"));  // the work database is gone

  const QString recebido = viaFtp(p.Zip, pasta_.filePath(QStringLiteral("recebido")));
  semRecalculo(matriz_, {"venda", "vendadet", "caixa", "recpag", "cliente", "danfe"});
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    QStringList recontados, log;
    AcompanhaIntercambio acompanha;
    acompanha.Registra = [&](const QString& d) {
      log << QString(d).replace(QRegularExpression(QStringLiteral(" \\( Duração=[0-9:.]+\\)$")), QStringLiteral(" (D)"));
    };
    const Incorporacao r = IncorporaFilial(*matrizCon_, 12, QStringLiteral("Filial01"), janeiro_, hoje_, recebido,
                                           [&](const QStringList& cs, const QString& e) {
                                             for (const QString& c : cs) recontados << e + u'/' + c;
                                             return true;
                                           },
                                           acompanha);
    EXPECT_EQ(r.Passos, (QStringList{"Caixa", "Financeiro", "Clientes", "danfe", "Venda"}));
    EXPECT_EQ(log, logDoPacoteDeJaneiro());
    EXPECT_TRUE(r.Avisos.isEmpty());
    // The products of the package, and the stale item's P7 the first receiving
    // replaces (its balance changes too).
    EXPECT_EQ(recontados, (vez == 0 ? QStringList{"Filial01/P1", "Filial01/P2", "Filial01/P3", "Filial01/P7"}
                                    : QStringList{"Filial01/P1", "Filial01/P2", "Filial01/P3"}));
    EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',numero,'/',cliente) from venda order by empresa,numero"),
              (QStringList{"Filial01/1/A", "Filial01/2/B", "Filial01/3/C", "Matriz/1/M"}));
    // The items carry only the item columns; the head office's stale item is gone.
    EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',numero,'/',codigo,'/',qtde,'/',coalesce(idc_perfil,'-'),'/',"
                              "coalesce(alturaos,'-')) from vendadet order by empresa,numero,codigo"),
              (QStringList{"Filial01/1/P1/1/-/-", "Filial01/1/P2/2/-/-", "Filial01/2/P1/3/-/-", "Filial01/3/P3/4/-/-",
                           "Matriz/1/P1/1/-/-"}));
    EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',valor) from caixa order by empresa,valor"),
              (QStringList{"Filial01/1.0000", "Filial01/2.0000", "Matriz/88.0000"}));
    // D1 unsettled here: replaced; D2 settled here: kept; D3 outside; D4 without a
    // document date is found as such, so it is replaced too instead of coming again
    // at each receiving.
    EXPECT_EQ(linhas(matriz_, "select concat(documento,'/',valorreal) from recpag where documento<>'D4' "
                              "order by documento"),
              (QStringList{"D1/100.0000", "D2/2.0000"}));
    EXPECT_EQ(valor(matriz_, QStringLiteral("select count(*) from recpag where documento='D4'")),
              QStringLiteral("1"));
    EXPECT_EQ(linhas(matriz_, "select nome from cliente"), QStringList{"Ana Souza"});
    // The document of the first day's midnight is of the period.
    EXPECT_EQ(linhas(matriz_, "select chave from danfe order by chave"), (QStringList{"k0", "k1"}));
    estatisticasEmDia(matriz_, {"venda", "vendadet", "caixa", "recpag", "cliente", "danfe"});
    // Every product recounted: none left to recount at the next start.
    EXPECT_EQ(valor(matriz_, QStringLiteral("select count(*) from recontagempendente")), QStringLiteral("0"));
  }
}

// An entry the head office receives while the package is taken in (its
// transaction already reading): the received entry stays as paid here and the
// branch's unsettled copy is not added beside it.
TEST_F(IntercambioTest, RecebimentoNaMatrizDuranteAIncorporacaoFica) {
  ASSERT_TRUE(ftp_.ativo());
  const QString recebido = pacoteRecebido(71);
  AcompanhaIntercambio acompanha;
  acompanha.Alerta = [&](const QString& Texto) {
    if (Texto == QStringLiteral("Incorporando Financeiro"))
      roda(matriz_, "update recpag set datapagamento='2026-02-02', valorreal=5 where documento='D1'");
  };
  IncorporaFilial(*matrizCon_, 72, QStringLiteral("Filial01"), janeiro_, hoje_, recebido, {}, acompanha);
  EXPECT_EQ(linhas(matriz_, "select concat(documento,'/',coalesce(datapagamento,'-'),'/',valorreal) from recpag "
                            "where documento in ('D1','D2') order by documento, recno"),
            (QStringList{"D1/2026-02-02/5.0000", "D2/2026-01-09/2.0000"}));
}

// Two workstations of the head office take in the same package at one moment:
// the one that starts while the other holds the branch's rows waits for it, and
// then finds the entries the other stored, so each branch entry is there once,
// one new to the head office and one without a document date alike.
TEST_F(IntercambioTest, DuasEstacoesDaMatrizIncorporamOMesmoPacoteUmaVez) {
  ASSERT_TRUE(ftp_.ativo());
  roda(filial_, "insert into recpag (documento,empresa,cliente,historico,datadocumento,valorreal) values "
                "('D5','Filial01','E','h','2026-01-07',500)");
  const QString recebido = pacoteRecebido(95);
  std::unique_ptr<TZConnection> outra = conecta(matriz_);
  std::thread b;
  QString erroB;
  bool esperou = false;
  AcompanhaIntercambio acompanha;
  acompanha.Alerta = [&](const QString& Texto) {
    if (Texto != QStringLiteral("Incorporando Financeiro") || b.joinable()) return;
    b = std::thread([&] {
      try {
        IncorporaFilial(*outra, 97, QStringLiteral("Filial01"), janeiro_, hoje_, recebido);
      } catch (const std::exception& e) {
        erroB = QString::fromUtf8(e.what());
      }
    });
    // This one goes on once the other waits for the rows it holds.
    for (int i = 0; i < 600 && !esperou; ++i) {
      esperou = kvtest::linhasSql(raiz_, QStringLiteral("select count(*) from information_schema.processlist where "
                                                       "command='Query' and db='%1' and info like 'delete from %caixa%'")
                                             .arg(matriz_.nome())) != QStringList{QStringLiteral("0")};
      if (!esperou) QThread::msleep(50);
    }
  };
  IncorporaFilial(*matrizCon_, 96, QStringLiteral("Filial01"), janeiro_, hoje_, recebido, {}, acompanha);
  ASSERT_TRUE(b.joinable());
  b.join();
  EXPECT_TRUE(esperou);
  EXPECT_TRUE(erroB.isEmpty()) << erroB.toStdString();
  EXPECT_EQ(linhas(matriz_, "select concat(documento,'/',valorreal) from recpag order by documento,recno").join(u' '),
            QStringLiteral("D1/100.0000 D2/2.0000 D4/400.0000 D5/500.0000"));
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',valor) from caixa order by empresa,valor").join(u' '),
            QStringLiteral("Filial01/1.0000 Filial01/2.0000 Matriz/88.0000"));
}

// The server undoes the branch's transaction for a deadlock with another
// workstation (here at its last step, the sales' items): the receiving runs
// again whole and takes the package in once, with its steps, log entries and
// recount as one run gives them, where the user was told of the deadlock and
// the package was left out.
TEST_F(IntercambioTest, IncorporacaoDesfeitaPorImpasseRodaDeNovo) {
  ASSERT_TRUE(ftp_.ativo());
  const QString recebido = pacoteRecebido(107);
  roda(matriz_, "create trigger impasse before insert on vendadet for each row begin "
                "if @impasse is null then set @impasse=1; signal sqlstate '40001' set message_text="
                "'Deadlock found when trying to get lock; try restarting transaction', mysql_errno=1213; "
                "end if; end");
  matrizCon_->ExecuteDirect(QStringLiteral("set @impasse=null"));
  const int repetidasAntes = kv::teste::repeticoesPorConflito();
  QStringList recontados, log;
  AcompanhaIntercambio acompanha;
  acompanha.Registra = [&](const QString& d) {
    log << QString(d).replace(QRegularExpression(QStringLiteral(" \\( Duração=[0-9:.]+\\)$")), QStringLiteral(" (D)"));
  };
  Incorporacao r;
  ASSERT_NO_THROW(r = IncorporaFilial(*matrizCon_, 108, QStringLiteral("Filial01"), janeiro_, hoje_, recebido,
                                      [&](const QStringList& cs, const QString& e) {
                                        for (const QString& c : cs) recontados << e + u'/' + c;
                                        return true;
                                      },
                                      acompanha));
  EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidasAntes + 1);
  EXPECT_EQ(r.Passos, (QStringList{"Caixa", "Financeiro", "Clientes", "danfe", "Venda"}));
  EXPECT_EQ(log, logDoPacoteDeJaneiro());
  EXPECT_EQ(recontados, (QStringList{"Filial01/P1", "Filial01/P2", "Filial01/P3", "Filial01/P7"}));
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',numero,'/',codigo,'/',qtde) from vendadet "
                            "order by empresa,numero,codigo"),
            (QStringList{"Filial01/1/P1/1", "Filial01/1/P2/2", "Filial01/2/P1/3", "Filial01/3/P3/4", "Matriz/1/P1/1"}));
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',numero,'/',cliente) from venda order by empresa,numero"),
            (QStringList{"Filial01/1/A", "Filial01/2/B", "Filial01/3/C", "Matriz/1/M"}));
  EXPECT_EQ(linhas(matriz_, "select concat(documento,'/',valorreal) from recpag order by documento,recno"),
            (QStringList{"D1/100.0000", "D2/2.0000", "D4/400.0000"}));
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',valor) from caixa order by empresa,valor"),
            (QStringList{"Filial01/1.0000", "Filial01/2.0000", "Matriz/88.0000"}));
  EXPECT_EQ(valor(matriz_, QStringLiteral("select count(*) from recontagempendente")), QStringLiteral("0"));
}

// A branch entry missing one of the values it is found by (the till's cash
// withdrawal has no customer; an entry may have no document) is found as it is
// stored, so taking in the same package again replaces it instead of adding
// another copy of it at every receiving.
TEST_F(IntercambioTest, EntradaSemClienteOuSemDocumentoVemUmaVezACadaRecebimento) {
  ASSERT_TRUE(ftp_.ativo());
  roda(filial_, "insert into recpag (documento,empresa,cliente,historico,datadocumento,datapagamento,valorreal) values "
                "('S1','Filial01',null,'sangria','2026-01-12','2026-01-12',600),"
                "(null,'Filial01','F','h','2026-01-13',null,700),"
                "(null,'Filial01',null,'h',null,'2026-01-14',800)");
  const QString recebido = pacoteRecebido(103);
  const QString sql = QStringLiteral(
      "select concat(coalesce(documento,'-'),'/',coalesce(cliente,'-'),'/',valorreal) from recpag where "
      "documento is null or cliente is null order by valorreal");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    IncorporaFilial(*matrizCon_, 104, QStringLiteral("Filial01"), janeiro_, hoje_, recebido);
    EXPECT_EQ(linhas(matriz_, sql).join(u' '), QStringLiteral("S1/-/600.0000 -/F/700.0000 -/-/800.0000"));
  }
}

// Two branch entries alike in document, date and customer (two purchases on a
// customer's account on one day, both "C.CLIENTE") stay two: the second is not
// taken for the copy of the first this receiving has just stored, nor for the
// head office's settled copy of the first it kept, and a replaced copy keeps its
// place among them, so the same entry is taken each time the package comes.
TEST_F(IntercambioTest, EntradasIguaisDaFilialFicamCadaUmaNaMatriz) {
  ASSERT_TRUE(ftp_.ativo());
  roda(filial_, "insert into recpag (documento,empresa,cliente,historico,datadocumento,valorreal) values "
                "('C.CLIENTE','Filial01','E','compra 1','2026-01-16',30),"
                "('C.CLIENTE','Filial01','E','compra 2','2026-01-16',40)");
  const QString recebido = pacoteRecebido(105);
  const struct {
    const char* naMatriz;  // the head office's copies before the receiving
    const char* fica;
  } casos[] = {
      {nullptr, "compra 1/-/30.0000 compra 2/-/40.0000"},
      {"('C.CLIENTE','Filial01','E','compra 1','2026-01-16','2026-01-20',31)",
       "compra 1/2026-01-20/31.0000 compra 2/-/40.0000"},
      {"('C.CLIENTE','Filial01','E','compra 1','2026-01-16',null,30),"
       "('C.CLIENTE','Filial01','E','compra 2','2026-01-16','2026-01-21',41)",
       "compra 1/-/30.0000 compra 2/2026-01-21/41.0000"},
  };
  for (const auto& caso : casos) {
    roda(matriz_, "delete from recpag where documento='C.CLIENTE'");
    if (caso.naMatriz)
      roda(matriz_, (std::string("insert into recpag (documento,empresa,cliente,historico,datadocumento,"
                                 "datapagamento,valorreal) values ") +
                     caso.naMatriz)
                        .c_str());
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(std::string(caso.fica) + " " + std::to_string(vez));
      IncorporaFilial(*matrizCon_, 106, QStringLiteral("Filial01"), janeiro_, hoje_, recebido);
      EXPECT_EQ(linhas(matriz_, "select concat(historico,'/',coalesce(datapagamento,'-'),'/',valorreal) from recpag "
                                "where documento='C.CLIENTE' order by historico")
                    .join(u' '),
                QString::fromLatin1(caso.fica));
    }
  }
}

// The program killed once the branch's rows are committed and before its
// recount ends (just after "Contando Estoque"): the products it changed stay
// marked with those rows, and the next start recounts them and says so.
TEST_F(IntercambioTest, RecontagemInterrompidaTerminaNaProximaPartida) {
  ASSERT_TRUE(ftp_.ativo());
  const QString recebido = pacoteRecebido(65);
  struct Morto {};
  AcompanhaIntercambio acompanha;
  acompanha.Recontando = [](const QString&) { throw Morto{}; };
  EXPECT_THROW(IncorporaFilial(*matrizCon_, 66, QStringLiteral("Filial01"), janeiro_, hoje_, recebido,
                               [](const QStringList&, const QString&) {
                                 ADD_FAILURE() << "recontou";
                                 return true;
                               }, acompanha),
               Morto);
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',numero) from venda where empresa='Filial01' order by numero"),
            (QStringList{"Filial01/1", "Filial01/2", "Filial01/3"}));
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',codigo,'/',filial) from recontagempendente order by codigo"),
            (QStringList{"Filial01/P1/Filial01", "Filial01/P2/Filial01", "Filial01/P3/Filial01", "Filial01/P7/Filial01"}));

  // The next start.
  QStringList recontados;
  const QStringList avisos = ConcluiRecontagensPendentes(*matrizCon_, [&](const QStringList& cs, const QString& e) {
    for (const QString& c : cs) recontados << e + u'/' + c;
    return true;
  });
  // In the order they were marked: the replaced item's product first.
  EXPECT_EQ(recontados, (QStringList{"Filial01/P7", "Filial01/P1", "Filial01/P2", "Filial01/P3"}));
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_EQ(avisos[0], QStringLiteral("A incorporação dos dados da filial [Filial01] foi gravada, mas a contagem do "
                                      "estoque dos produtos que ela mudou não terminou (o programa foi fechado antes): "
                                      "a contagem de 4 produto(s) da empresa [Filial01] foi feita agora."));
  EXPECT_EQ(valor(matriz_, QStringLiteral("select count(*) from recontagempendente")), QStringLiteral("0"));
  // Nothing more at the start after.
  EXPECT_TRUE(ConcluiRecontagensPendentes(*matrizCon_, [](const QStringList&, const QString&) {
                ADD_FAILURE() << "recontou de novo";
                return true;
              }).isEmpty());

  // The marks are written with the rows: when marking fails, no row of the
  // branch is kept either.
  const QStringList venda = tudo(matriz_, "venda"), vendadet = tudo(matriz_, "vendadet");
  roda(matriz_, "create trigger falhamarca before insert on recontagempendente for each row "
                "signal sqlstate '45000' set message_text='falha injetada'");
  roda(matriz_, "update venda set cliente='mudado' where empresa='Filial01'");
  const QStringList mudada = tudo(matriz_, "venda");
  EXPECT_ANY_THROW(IncorporaFilial(*matrizCon_, 66, QStringLiteral("Filial01"), janeiro_, hoje_, recebido,
                                   [](const QStringList&, const QString&) {
                                 ADD_FAILURE() << "recontou";
                                 return true;
                               }));
  EXPECT_EQ(tudo(matriz_, "venda"), mudada);
  EXPECT_EQ(tudo(matriz_, "vendadet"), vendadet);
  EXPECT_EQ(valor(matriz_, QStringLiteral("select count(*) from recontagempendente")), QStringLiteral("0"));
}

// A recount that could not be done (another count held its lock) is no recount:
// the products stay marked, the user is told, and a later start does it.
TEST_F(IntercambioTest, RecontagemNaoFeitaFicaMarcadaParaAProximaPartida) {
  ASSERT_TRUE(ftp_.ativo());
  const QString recebido = pacoteRecebido(63);
  const auto marcas = [&] {
    return linhas(matriz_, "select concat(empresa,'/',codigo) from recontagempendente order by codigo");
  };
  // The package's products and the stale item's P7 it replaces.
  const QStringList todas{"Filial01/P1", "Filial01/P2", "Filial01/P3", "Filial01/P7"};
  int chamadas = 0;
  const Incorporacao r = IncorporaFilial(*matrizCon_, 64, QStringLiteral("Filial01"), janeiro_, hoje_, recebido,
                                         [&](const QStringList&, const QString&) {
                                           ++chamadas;
                                           return false;
                                         });
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(marcas(), todas);
  ASSERT_EQ(r.Avisos.size(), 1) << qPrintable(r.Avisos.value(0).first);
  EXPECT_EQ(r.Avisos[0].first, QStringLiteral("A contagem do estoque de 4 produto(s) da empresa [Filial01] não pôde "
                                              "ser feita agora: ela será feita na próxima vez que o programa for "
                                              "aberto."));

  // A start while a stock count runs elsewhere (the head office's own recount)
  // leaves them marked and says that their balances are not yet right.
  EXPECT_EQ(ConcluiRecontagensPendentes(
                *matrizCon_,
                [](const QStringList&, const QString&) {
                  ADD_FAILURE() << "recontou durante outra contagem";
                  return true;
                },
                [] { return true; }),
            QStringList(QStringLiteral(
                "A incorporação dos dados da filial [Filial01] foi gravada, mas a contagem do estoque dos produtos "
                "que ela mudou não terminou, e há uma contagem de estoque em andamento em outra estação: a contagem "
                "de 4 produto(s) da empresa [Filial01] ficou pendente e será feita na próxima vez que o programa for "
                "aberto. Até lá o saldo desses produtos não está certo.")));
  EXPECT_EQ(marcas(), todas);
  // A start whose recount cannot be done either keeps them and says so.
  const QStringList adiada =
      ConcluiRecontagensPendentes(*matrizCon_, [](const QStringList&, const QString&) { return false; });
  ASSERT_EQ(adiada.size(), 1);
  EXPECT_EQ(adiada[0], QStringLiteral("A incorporação dos dados da filial [Filial01] foi gravada, mas a contagem do "
                                      "estoque dos produtos que ela mudou não terminou: a contagem de 4 produto(s) da "
                                      "empresa [Filial01] não pôde ser feita agora e será feita na próxima vez que o "
                                      "programa for aberto."));
  EXPECT_EQ(marcas(), todas);
  // The next one does it.
  QStringList recontados;
  EXPECT_EQ(ConcluiRecontagensPendentes(*matrizCon_,
                                        [&](const QStringList& cs, const QString& e) {
                                          for (const QString& c : cs) recontados << e + u'/' + c;
                                          return true;
                                        })
                .size(),
            1);
  recontados.sort();
  EXPECT_EQ(recontados, todas);
  EXPECT_TRUE(marcas().isEmpty());
}

TEST_F(IntercambioTest, FilialDeNomeLongoEnviaSuasLinhasComUmAvisoPorPasso) {
  ASSERT_TRUE(ftp_.ativo());
  // "Loja Centro" and another company whose first 8 characters are the same.
  roda(filial_, "insert into venda (numero,empresa,data,tipo,cliente,total) values "
                "('1','Loja Centro','2026-01-05','1','A',10),('2','Loja Cen','2026-01-06','1','B',20)");
  roda(filial_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo) values "
                "('1','Loja Centro','P1',1,'2026-01-05','1'),('2','Loja Cen','P2',1,'2026-01-06','1')");
  roda(filial_, "insert into cliente (empresa,fantasia,nome) values ('Loja Centro','Ana','Ana'),"
                "('Loja Cen','Beto','Beto')");
  roda(filial_, "insert into caixa (empresa,dataemissao,valor) values ('Loja Centro','2026-01-02',1)");
  QStringList alertas;
  const Pacote p = MontaPacoteFilial(*filialCon_, 13, QStringLiteral("LOJA CENTRO"), janeiro_, hoje_,
                                     pasta_.filePath(QStringLiteral("enviar")), {},
                                     [&](const QString& t) { alertas << t; });
  EXPECT_EQ(QFileInfo(p.Zip).fileName(), QStringLiteral("Loja Cen.zip"));  // the package keeps its 8 characters
  EXPECT_EQ(alertas, (QStringList{"1/7 - Preparando Vendas para Enviar para Matriz",
                                  "2/7 - Preparando Contas a Receber para Enviar para Matriz",
                                  "3/7 - Preparando Cliente para Enviar para Matriz",
                                  "4/7 - Preparando Apuração de Caixa para Enviar para Matriz",
                                  "Preparando Danfe para Enviar para Matriz",
                                  "5/7 - Preparando Detalhe da Apuração de Caixa para Enviar para Matriz",
                                  "6/7 - Preparando Movimento do Caixa para Enviar para Matriz",
                                  "7/7 - Preparando Ordem de Serviço para Enviar para Matriz",
                                  "Preparando Produtos Vendidos para Enviar para Matriz",
                                  "Preparando Serviços para Enviar para Matriz", "Comprimindo Arquivos"}));
  const QString recebido = viaFtp(p.Zip, pasta_.filePath(QStringLiteral("recebido")));
  IncorporaFilial(*matrizCon_, 14, QStringLiteral("Loja Centro"), janeiro_, hoje_, recebido);
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',numero,'/',cliente) from venda"),
            QStringList{"Loja Centro/1/A"});
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',codigo) from vendadet"), QStringList{"Loja Centro/P1"});
  EXPECT_EQ(linhas(matriz_, "select nome from cliente"), QStringList{"Ana"});
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',valor) from caixa"), QStringList{"Loja Centro/1.0000"});

  // The head office's sending tells its steps too.
  alertas.clear();
  MontaPacoteMatriz(*matrizCon_, 14, QStringLiteral("Matriz"), {"Movimento de Estoque"}, janeiro_,
                    pasta_.filePath(QStringLiteral("enviar")), {}, [&](const QString& t) { alertas << t; });
  EXPECT_EQ(alertas, (QStringList{"Apagando os Registros fora do Período Específicado",
                                  "Preparando Produtos Vendidos para Enviar para Filial", "Comprimindo Arquivos"}));
}

// A branch named "Loja S/A" sends its package under a name with no folder in
// it, and the head office takes it in by that same name.
TEST_F(IntercambioTest, FilialComBarraNoNomeEnviaERecebeSeuPacote) {
  ASSERT_TRUE(ftp_.ativo());
  roda(filial_, "insert into venda (numero,empresa,data,tipo,cliente,total) values "
                "('1','Loja S/a','2026-01-05','1','A',10)");
  const Pacote p = MontaPacoteFilial(*filialCon_, 135, QStringLiteral("LOJA S/A"), janeiro_, hoje_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  EXPECT_EQ(QFileInfo(p.Zip).fileName(), QStringLiteral("Loja S_a.zip"));
  ASSERT_TRUE(QFileInfo(p.Zip).isFile());
  viaFtp(p.Zip, pasta_.filePath(QStringLiteral("ftp")));
  const QString recebido = pasta_.filePath(QStringLiteral("recebido"));
  const QStringList feitas = RecebeFiliais(
      *matrizCon_, 136, {QStringLiteral("Loja S/a")}, janeiro_, hoje_, recebido,
      [&](const QString& Pasta, const QString& Nome) {
        return kv::BaixaArquivoRemoto(servidor_, QStringLiteral("/") + Nome, QDir(Pasta).filePath(Nome));
      },
      {}, [](const QStringList&, const QString&) { return true; });
  EXPECT_EQ(feitas, QStringList{"Loja S/a"});
  EXPECT_EQ(linhas(matriz_, "select concat(empresa,'/',numero) from venda"), QStringList{"Loja S/a/1"});
}

TEST_F(IntercambioTest, SobrasDeUmaExecucaoInterrompidaSaoLimpasSoDaPropriaEstacao) {
  // What a receiving killed half-way leaves: its work database and its folder
  // (workstation numbers no other test uses: the tests share the server).
  for (const char* b : {"ftp901_123456", "ftp902_654321"})
    ASSERT_EQ(kvtest::executaSql(raiz_, QStringLiteral("create database `%1`").arg(QLatin1String(b))), QString());
  const QString minha = PrefixoPastaPacote(901) + QStringLiteral("abc123");
  const QString outra = PrefixoPastaPacote(902) + QStringLiteral("def456");
  for (const QString& d : {minha, outra}) {
    ASSERT_TRUE(QDir().mkpath(d));
    QFile f(QDir(d).filePath(QStringLiteral("ftpvenda.tsv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("numero\n1\n");
  }
  LimpaSobrasDaEstacao(*matrizCon_, 901);
  const QString bancos = QStringLiteral("select group_concat(schema_name order by schema_name) from "
                                        "information_schema.schemata where schema_name like 'ftp90%'");
  EXPECT_EQ(valor(matriz_, bancos), QStringLiteral("ftp902_654321"));
  EXPECT_FALSE(QFileInfo::exists(minha));
  EXPECT_TRUE(QFileInfo::exists(outra));
  kvtest::executaSql(raiz_, QStringLiteral("drop database `ftp902_654321`"));
  QDir(outra).removeRecursively();
}

// A package of documents without their items still replaces the head office's
// items of those documents: their products are recounted.
TEST_F(IntercambioTest, DocumentosSemItensNoPacoteRecontamOsItensQueSubstituem) {
  roda(matriz_, "alter table vendadet add empresabaixa varchar(15) null");
  roda(matriz_, "insert into venda (numero,empresa,data,tipo,cliente) values ('9','Filial01','2026-01-02','1','Z')");
  roda(matriz_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo,empresabaixa) values "
                "('9','Filial01','P9',1,'2026-01-02','1',''),('9','Filial01','P8',2,'2026-01-02','1','Matriz')");
  const QString zip = criaZip(QStringLiteral("sem-itens.zip"),
                              {{"ftpvenda.tsv", "recno\tnumero\tempresa\tdata\ttipo\tcliente\ttotal\n"
                                                "1\t9\tFilial01\t2026-01-02\t1\tZ\t0\n"}});
  QStringList recontados;
  IncorporaFilial(*matrizCon_, 23, QStringLiteral("Filial01"), janeiro_, hoje_, zip,
                  [&](const QStringList& cs, const QString& e) {
                    for (const QString& c : cs) recontados << e + u'/' + c;
                    return true;
                  });
  EXPECT_EQ(valor(matriz_, QStringLiteral("select count(*) from vendadet where numero='9'")), QStringLiteral("0"));
  EXPECT_EQ(recontados, (QStringList{"Filial01/P8", "Filial01/P9", "Matriz/P8"}));
}

// The items of a document of the period come with it whatever their own date:
// one added the day after the document (its date that day) is replaced with the
// document's others, where it was deleted with them and not taken back; an item
// of a document outside the period stays out with its document.
TEST_F(IntercambioTest, ItensDoDocumentoDoPeriodoVemComEleQualquerQueSejaSuaData) {
  roda(matriz_, "insert into venda (numero,empresa,data,tipo,cliente) values ('2','Filial01','2026-01-31','1','B')");
  roda(matriz_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo) values "
                "('2','Filial01','P1',3,'2026-01-31','1'),('2','Filial01','P2',1,'2026-02-01','1')");
  const QString zip = criaZip(
      QStringLiteral("itens-depois.zip"),
      {{"ftpvenda.tsv", "recno\tnumero\tempresa\tdata\ttipo\tcliente\ttotal\n"
                        "1\t2\tFilial01\t2026-01-31\t1\tB\t30\n"
                        "2\t4\tFilial01\t2026-02-01\t1\tD\t40\n"},
       {"ftpvendadet.tsv", "recno\tnumero\tempresa\tcodigo\tqtde\tdata\ttipo\n"
                           "1\t2\tFilial01\tP1\t3\t2026-01-31\t1\n"
                           "2\t2\tFilial01\tP2\t2\t2026-02-01\t1\n"
                           "3\t4\tFilial01\tP9\t5\t2026-01-31\t1\n"}});
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    QStringList recontados;
    IncorporaFilial(*matrizCon_, 24, QStringLiteral("Filial01"), janeiro_, hoje_, zip,
                    [&](const QStringList& cs, const QString& e) {
                      for (const QString& c : cs) recontados << e + u'/' + c;
                      return true;
                    });
    EXPECT_EQ(linhas(matriz_, "select concat(numero,'/',codigo,'/',qtde) from vendadet order by numero,codigo"),
              (QStringList{"2/P1/3", "2/P2/2"}));
    EXPECT_EQ(linhas(matriz_, "select numero from venda order by numero"), QStringList{"2"});
    EXPECT_EQ(recontados, (QStringList{"Filial01/P1", "Filial01/P2"}));
  }
}

TEST_F(IntercambioTest, PacoteDanificadoOuComMembroEstranhoNaoMudaNada) {
  movimentoDaFilial();
  const Pacote bom = MontaPacoteFilial(*filialCon_, 21, QStringLiteral("Filial01"), janeiro_, hoje_,
                                       pasta_.filePath(QStringLiteral("enviar")));
  QFile f(bom.Zip);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray cortado = f.readAll();
  cortado.truncate(cortado.size() / 2);
  QFile c(pasta_.filePath(QStringLiteral("cortado.zip")));
  ASSERT_TRUE(c.open(QIODevice::WriteOnly));
  c.write(cortado);
  c.close();
  const QByteArray cab = "recno\tnumero\tempresa\tdata\ttipo\tcliente\ttotal\n";
  const struct {
    const char* nome;
    QString zip;
  } casos[] = {
      {"cortado", c.fileName()},
      {"../x", criaZip(QStringLiteral("fora.zip"), {{"ftpvenda.tsv", cab}, {"../x", "y"}})},
      {"membro estranho", criaZip(QStringLiteral("sql.zip"), {{"ftpvenda.sql", "drop table venda;"}})},
      {"vazio", criaZip(QStringLiteral("vazio.zip"), {})},
      {"linha malformada",
       criaZip(QStringLiteral("linha.zip"), {{"ftpvenda.tsv", cab + "1\t9\tFilial01\t2026-01-02\t1\tZ\n2\tsó\n"}})},
  };
  const QStringList antes = tudo(matriz_, "venda");
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_THROW(IncorporaFilial(*matrizCon_, 22, QStringLiteral("Filial01"), janeiro_, hoje_, caso.zip),
                 EPacoteDanificado);
    EXPECT_EQ(tudo(matriz_, "venda"), antes);
  }
  EXPECT_FALSE(QFileInfo::exists(pasta_.filePath(QStringLiteral("x"))));
  EXPECT_EQ(valor(matriz_, QStringLiteral("select count(*) from information_schema.schemata where schema_name like "
                                          "'ftp022\\_%'")),
            QStringLiteral("0"));
}

// The rows of the tables as text without their keys (a copied row takes a new
// one), sorted: what an installation holds, whatever order it came in.
std::string semChaves(const kvtest::BancoTeste& b, std::initializer_list<const char*> Tabelas) {
  QStringList r;
  st_mysql* c = b.conecta();
  for (const char* t : Tabelas) {
    QStringList l;
    for (const QString& linha : kvtest::linhasSql(c, QStringLiteral("select * from ") + QLatin1String(t)))
      l << QLatin1String(t) + u':' + linha.section(u'|', 1);
    l.sort();
    r << l;
  }
  mysql_close(c);
  return r.join(u'\n').toStdString();
}

// The header of every member with a blank after the column named, as an editor
// that pads the fields leaves it.
QByteArray colunaComBranco(QByteArray t, const QByteArray& Coluna) {
  const qsizetype fim = t.indexOf('\n');
  QByteArray cabecalho = t.left(fim);
  cabecalho.replace(QByteArray('\t' + Coluna), QByteArray('\t' + Coluna + ' '));
  return cabecalho + t.mid(fim);
}

// A branch's package whose files went through Windows (CR LF) or an old Mac's
// editor (CR alone) is incorporated as the one written with LF: every sale, item
// and value of it (it came "Ok" with the branch's sale missing, or stored with
// total null). One whose header names no column ("total " with a blank) is
// refused, naming the member and the field, and the head office stays as it was.
TEST_F(IntercambioTest, PacoteDaFilialComFinsDeLinhaDeOutraMaquinaEIncorporadoInteiro) {
  namespace b = kvtest::backup;
  movimentoDaFilial();
  const Pacote p = MontaPacoteFilial(*filialCon_, 61, QStringLiteral("Filial01"), janeiro_, hoje_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  const auto incorpora = [&](QByteArray (*Muda)(QByteArray)) {
    for (const char* t : {"venda", "vendadet", "recpag", "cliente", "caixa", "danfe"})
      roda(matriz_, (std::string("delete from ") + t + " where empresa='Filial01'").c_str());
    const QString zip = pasta_.filePath(QStringLiteral("outra.zip"));
    QFile::remove(zip);
    EXPECT_TRUE(QFile::copy(p.Zip, zip));
    if (Muda) b::reescreveZip(zip, Muda);
    IncorporaFilial(*matrizCon_, 62, QStringLiteral("Filial01"), janeiro_, hoje_, zip);
    return semChaves(matriz_, {"venda", "vendadet", "recpag", "cliente", "caixa", "danfe"});
  };
  const std::string comLf = incorpora(nullptr);
  ASSERT_NE(comLf.find("venda:3|Filial01|2026-01-15|2|C|30.0000"), std::string::npos) << comLf;
  EXPECT_EQ(incorpora(&b::comCrLf), comLf);
  EXPECT_EQ(incorpora(&b::soCr), comLf);

  const std::string antes = semChaves(matriz_, {"venda", "vendadet", "recpag", "cliente", "caixa", "danfe"});
  b::reescreveZip(p.Zip, [](QByteArray t) { return colunaComBranco(t, "total"); });
  try {
    IncorporaFilial(*matrizCon_, 62, QStringLiteral("Filial01"), janeiro_, hoje_, p.Zip);
    ADD_FAILURE() << "incorporou o pacote";
  } catch (const EPacoteDanificado& e) {
    EXPECT_TRUE(e.mensagem().contains(u"ftpvenda.tsv: Arquivo de dados da tabela ftpvenda, linha 1: a coluna "
                                      u"[total ] do cabeçalho não existe na tabela"))
        << qPrintable(e.mensagem());
  }
  EXPECT_EQ(semChaves(matriz_, {"venda", "vendadet", "recpag", "cliente", "caixa", "danfe"}), antes);
}

// The head office's package read at the branch the same way: CR LF and CR alone
// give what LF gives; a header field that names no column changes nothing.
TEST_F(IntercambioTest, PacoteDaMatrizComFinsDeLinhaDeOutraMaquinaERecebidoInteiro) {
  namespace b = kvtest::backup;
  roda(matriz_, "insert into estoque (empresa,codigo,saldo) values ('Filial01','P1',5),('Matriz','P1',9)");
  roda(matriz_, "insert into cliente (empresa,fantasia,nome) values ('Matriz','Zeca','Zeca')");
  roda(matriz_, "insert into venda (numero,empresa,data,tipo,cliente,total) values ('10','Filial01','2026-01-05','2','F',1)");
  roda(matriz_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo) values ('10','Filial01','P1',1,'2026-01-05','2')");
  const Pacote p = MontaPacoteMatriz(*matrizCon_, 102, QStringLiteral("Matriz"),
                                     {"Estoque", "Cliente", "Movimento de Estoque"}, janeiro_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  const auto recebe = [&](QByteArray (*Muda)(QByteArray)) {
    for (const char* t : {"estoque", "cliente", "venda", "vendadet"})
      roda(filial_, (std::string("delete from ") + t).c_str());
    const QString zip = pasta_.filePath(QStringLiteral("outra.zip"));
    QFile::remove(zip);
    EXPECT_TRUE(QFile::copy(p.Zip, zip));
    if (Muda) b::reescreveZip(zip, Muda);
    RecebePacoteMatriz(*filialCon_, 101, QStringLiteral("Filial01"), zip);
    return semChaves(filial_, {"estoque", "cliente", "venda", "vendadet"});
  };
  const std::string comLf = recebe(nullptr);
  ASSERT_NE(comLf.find("vendadet:10|Filial01|P1|1|2026-01-05|2"), std::string::npos) << comLf;
  EXPECT_EQ(recebe(&b::comCrLf), comLf);
  EXPECT_EQ(recebe(&b::soCr), comLf);

  b::reescreveZip(p.Zip, [](QByteArray t) { return colunaComBranco(t, "codigo"); });
  EXPECT_THROW(RecebePacoteMatriz(*filialCon_, 101, QStringLiteral("Filial01"), p.Zip), EPacoteDanificado);
  EXPECT_EQ(semChaves(filial_, {"estoque", "cliente", "venda", "vendadet"}), comLf);
}

// A package of an installation on a newer version of the program, whose tables
// have a column these do not, comes in whole but that column, which is named to
// the user and in the log (the whole package was refused as damaged; before
// that the column went without a word), in both directions.
TEST_F(IntercambioTest, ColunaQueATabelaDaquiNaoTemFicaDeForaEAvisada) {
  roda(filial_, "alter table venda add placa varchar(8) null");
  movimentoDaFilial();
  roda(filial_, "update venda set placa='ABC1D23'");
  const Pacote p = MontaPacoteFilial(*filialCon_, 81, QStringLiteral("Filial01"), janeiro_, hoje_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  QStringList log;
  AcompanhaIntercambio a;
  a.Registra = [&](const QString& Detalhe) { log << Detalhe; };
  const Incorporacao r = IncorporaFilial(*matrizCon_, 82, QStringLiteral("Filial01"), janeiro_, hoje_, p.Zip, {}, a);
  const QString aviso = QStringLiteral("Pacote de [ Filial01 ]: a coluna [placa] de ftpvenda.tsv não existe na "
                                       "tabela venda desta instalação e ficou de fora; atualize o programa para "
                                       "recebê-la");
  ASSERT_FALSE(r.Avisos.isEmpty());
  EXPECT_EQ(r.Avisos.first(), (std::pair{aviso, QStringLiteral("AVISO")}));
  EXPECT_TRUE(log.contains(aviso)) << log.join(u'\n').toStdString();
  EXPECT_EQ(linhas(matriz_, "select concat_ws('|',numero,total) from venda where empresa='Filial01' order by numero"),
            QStringList({"1|10.0000", "2|20.0000", "3|30.0000"}));

  roda(matriz_, "alter table estoque add localizacao varchar(10) null");
  roda(matriz_, "insert into estoque (empresa,codigo,saldo,localizacao) values ('Filial01','P1',5,'A1')");
  const Pacote m = MontaPacoteMatriz(*matrizCon_, 83, QStringLiteral("Matriz"), {"Estoque"}, janeiro_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  QStringList avisos;
  RecebePacoteMatriz(*filialCon_, 84, QStringLiteral("Filial01"), m.Zip, &avisos);
  EXPECT_EQ(avisos, QStringList{QStringLiteral("Pacote de [ Matriz ]: a coluna [localizacao] de ftpestoque.tsv não "
                                               "existe na tabela estoque desta instalação e ficou de fora; atualize o "
                                               "programa para recebê-la")});
  EXPECT_EQ(linhas(filial_, "select concat_ws('|',empresa,codigo,saldo) from estoque"), QStringList{"Filial01|P1|5"});
}

TEST_F(IntercambioTest, FalhaNoMeioDeixaAsTabelasDaFilialComoEstavam) {
  movimentoDaFilial();
  const Pacote p = MontaPacoteFilial(*filialCon_, 31, QStringLiteral("Filial01"), janeiro_, hoje_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  // The sales step fails after cash, finance, customers and danfe have run.
  roda(matriz_, "create trigger falha before insert on venda for each row "
                "signal sqlstate '45000' set message_text='falha injetada'");
  const QStringList caixa = tudo(matriz_, "caixa"), recpag = tudo(matriz_, "recpag"), venda = tudo(matriz_, "venda"),
                    vendadet = tudo(matriz_, "vendadet");
  QStringList log;
  AcompanhaIntercambio acompanha;
  acompanha.Registra = [&](const QString& d) { log << d; };
  EXPECT_ANY_THROW(IncorporaFilial(*matrizCon_, 32, QStringLiteral("Filial01"), janeiro_, hoje_, p.Zip, {}, acompanha));
  EXPECT_TRUE(log.isEmpty()) << qPrintable(log.join(u'\n'));  // no step of the branch was kept
  EXPECT_EQ(tudo(matriz_, "caixa"), caixa);
  EXPECT_EQ(tudo(matriz_, "recpag"), recpag);
  EXPECT_EQ(tudo(matriz_, "venda"), venda);
  EXPECT_EQ(tudo(matriz_, "vendadet"), vendadet);
  EXPECT_EQ(valor(matriz_, QStringLiteral("select count(*) from cliente")), QStringLiteral("0"));
}

// At the branch too, a step the server undid for a deadlock runs again whole:
// the head office's entries come once and the step is named once.
TEST_F(IntercambioTest, RecebimentoNaFilialDesfeitoPorImpasseRodaDeNovo) {
  ASSERT_TRUE(ftp_.ativo());
  roda(matriz_, "insert into recpag (documento,empresa,cliente,historico,datavencimento,valorreal) values "
                "('V1','Filial01','A','h','2026-01-20',10),('V3','Filial01','B','h','2026-01-21',30)");
  const Pacote p = MontaPacoteMatriz(*matrizCon_, 109, QStringLiteral("Matriz"), {"Movimento Financeiro"}, janeiro_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  const QString recebido = viaFtp(p.Zip, pasta_.filePath(QStringLiteral("recebido")));
  roda(filial_, "create trigger impasse before insert on recpag for each row begin "
                "if @impasse is null then set @impasse=1; signal sqlstate '40001' set message_text="
                "'Deadlock found when trying to get lock; try restarting transaction', mysql_errno=1213; "
                "end if; end");
  filialCon_->ExecuteDirect(QStringLiteral("set @impasse=null"));
  QStringList arquivos;
  ASSERT_NO_THROW(arquivos = RecebePacoteMatriz(*filialCon_, 110, QStringLiteral("Filial01"), recebido));
  EXPECT_EQ(arquivos, QStringList{QStringLiteral("[Financeiro]")});
  EXPECT_EQ(linhas(filial_, "select concat(documento,'/',valorreal) from recpag order by documento"),
            (QStringList{"V1/10.0000", "V3/30.0000"}));
}

TEST_F(IntercambioTest, MatrizEnviaEFilialRecebeRegistrosEMovimento) {
  ASSERT_TRUE(ftp_.ativo());
  semRecalculo(filial_, {"estoque", "vendedor", "cliente", "venda", "vendadet", "recpag"});
  roda(matriz_, "insert into estoque (empresa,codigo,saldo) values ('Filial01','P1',5),('Matriz','P1',9)");
  roda(matriz_, "insert into vendedor (empresa,nome) values ('Filial01','Vera'),('Matriz','Mario')");
  roda(matriz_, "insert into cliente (empresa,fantasia,nome) values ('Matriz','Zeca','Zeca')");
  roda(matriz_, "insert into venda (numero,empresa,data,tipo,cliente,total) values "
                "('10','Filial01','2026-01-05','2','F',1),('11','Filial01','2026-01-06','4','F',2),"
                "('12','Filial01','2026-01-07','1','F',3),('13','Outra','2026-01-08','2','F',4),"
                "('14','Filial01','2026-02-07','2','F',5)");
  roda(matriz_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo) values "
                "('10','Filial01','P1',1,'2026-01-05','2'),('10','Filial01','P2',2,'2026-01-05','2'),"
                "('11','Filial01','P1',3,'2026-01-06','4'),('12','Filial01','P1',4,'2026-01-07','1')");
  roda(matriz_, "insert into recpag (documento,empresa,cliente,historico,datavencimento,valorreal) values "
                "('V1','Filial01','A','h','2026-01-20',10),('V2','Filial01','A','h','2026-03-20',20)");
  // The branch's registers of every company, an older copy of purchase 10, a
  // financial entry with V1's keys twice (only the first is replaced).
  roda(filial_, "insert into estoque (empresa,codigo,saldo) values ('Filial01','P1',1),('Outra','P5',1)");
  roda(filial_, "insert into vendedor (empresa,nome) values ('Outra','Otto')");
  roda(filial_, "insert into cliente (empresa,fantasia,nome) values ('Filial01','Ana','Ana')");
  roda(filial_, "insert into venda (numero,empresa,data,tipo,cliente,total) values ('10','Filial01','2026-01-01','2','velho',0)");
  roda(filial_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo) values ('10','Filial01','P9',9,'2026-01-01','2')");
  roda(filial_, "insert into recpag (documento,empresa,cliente,historico,valorreal) values "
                "('V1','Filial01','A','h',1),('V1','Filial01','A','h',2)");

  const Pacote p = MontaPacoteMatriz(
      *matrizCon_, 42, QStringLiteral("Matriz"),
      {"Estoque", "Cliente", "Vendedor", "Movimento de Estoque", "Movimento Financeiro"}, janeiro_,
      pasta_.filePath(QStringLiteral("enviar")));
  EXPECT_EQ(p.Arquivos, (QStringList{"[RecPag]", "[Cliente]", "[Estoque]", "[Vendedor]", "[Moviemento de Estoque]"}));
  EXPECT_EQ(p.Membros, (QStringList{"ftpcliente.tsv", "ftpestoque.tsv", "ftpvendedor.tsv", "ftpvenda.tsv",
                                    "ftpvendadet.tsv", "ftprecpag.tsv"}));
  const QString recebido = viaFtp(p.Zip, pasta_.filePath(QStringLiteral("recebido")));

  const QStringList arquivos = RecebePacoteMatriz(*filialCon_, 41, QStringLiteral("Filial01"), recebido);
  EXPECT_EQ(arquivos, (QStringList{"[Estoque]", "[Cliente]", "[Vendedor]", "[Financeiro]",
                                   "[Compra, Entrada Interna, Saída Interna]"}));
  // The branch's company's products and sellers replaced; another company's kept.
  EXPECT_EQ(linhas(filial_, "select concat(empresa,'/',codigo,'/',saldo) from estoque order by empresa"),
            (QStringList{"Filial01/P1/5", "Outra/P5/1"}));
  EXPECT_EQ(linhas(filial_, "select nome from vendedor order by nome"), (QStringList{"Otto", "Vera"}));
  EXPECT_EQ(linhas(filial_, "select nome from cliente"), QStringList{"Zeca"});
  // Purchases and internal movements of the branch's company in the period
  // taken, purchase 10 replaced with its items; the sale (type 1) and the other
  // company's purchase not.
  EXPECT_EQ(linhas(filial_, "select concat(numero,'/',tipo,'/',cliente) from venda order by numero"),
            (QStringList{"10/2/F", "11/4/F"}));
  EXPECT_EQ(linhas(filial_, "select concat(numero,'/',codigo,'/',qtde) from vendadet order by numero,codigo"),
            (QStringList{"10/P1/1", "10/P2/2", "11/P1/3"}));
  EXPECT_EQ(linhas(filial_, "select valorreal from recpag order by valorreal"),
            (QStringList{"2.0000", "10.0000"}));
  estatisticasEmDia(filial_, {"estoque", "vendedor", "cliente", "venda", "vendadet", "recpag"});
}

// An item sold in a related unit (2 boxes of 12) and one measured by area go
// both ways with the relation and the area that make their stock (24 units, 3
// square metres): the head office counted the branch's sale as 2 units, and the
// branch the head office's purchase likewise.
TEST_F(IntercambioTest, ItemDeUnidadeRelacionadaOuDeAreaVaiComSuaRelacao) {
  ASSERT_TRUE(ftp_.ativo());
  for (const kvtest::BancoTeste* b : {&matriz_, &filial_})
    roda(*b, "alter table vendadet add qtderelacionada double null, add metroquadrado double null");
  roda(filial_, "insert into venda (numero,empresa,data,tipo,cliente,total) values "
                "('1','Filial01','2026-01-05','1','A',10)");
  roda(filial_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo,qtderelacionada,metroquadrado) values "
                "('1','Filial01','CX',2,'2026-01-05','1',12,null),('1','Filial01','VD',2,'2026-01-05','1',null,1.5)");
  const Pacote f = MontaPacoteFilial(*filialCon_, 131, QStringLiteral("filial01"), janeiro_, hoje_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  IncorporaFilial(*matrizCon_, 132, QStringLiteral("Filial01"), janeiro_, hoje_,
                  viaFtp(f.Zip, pasta_.filePath(QStringLiteral("recebido"))),
                  [](const QStringList&, const QString&) { return true; }, AcompanhaIntercambio());
  const char* itens = "select concat(codigo,'/',qtde,'/',coalesce(qtderelacionada,'-'),'/',coalesce(metroquadrado,'-')) "
                      "from vendadet where empresa='Filial01' order by codigo";
  EXPECT_EQ(linhas(matriz_, itens), (QStringList{"CX/2/12/-", "VD/2/-/1.5"}));

  roda(matriz_, "insert into venda (numero,empresa,data,tipo,cliente,total) values "
                "('20','Filial01','2026-01-06','2','F',1)");
  roda(matriz_, "insert into vendadet (numero,empresa,codigo,qtde,data,tipo,qtderelacionada) values "
                "('20','Filial01','FD',3,'2026-01-06','2',6)");
  const Pacote m = MontaPacoteMatriz(*matrizCon_, 133, QStringLiteral("Matriz"), {"Movimento de Estoque"}, janeiro_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  RecebePacoteMatriz(*filialCon_, 134, QStringLiteral("Filial01"),
                     viaFtp(m.Zip, pasta_.filePath(QStringLiteral("recebido"))));
  EXPECT_EQ(linhas(filial_, "select concat(codigo,'/',qtde,'/',coalesce(qtderelacionada,'-')) from vendadet "
                            "where numero='20'"),
            QStringList{"FD/3/6"});
}

// The branch's entries as the head office last held them, which its package
// brings back to the branch: all unsettled but R5, received at the head office.
void IntercambioTest::entradasDaFilialNaMatriz() {
  for (const kvtest::BancoTeste* b : {&matriz_, &filial_}) roda(*b, "alter table recpag add tipo char(1) null");
  roda(matriz_, "insert into recpag (documento,empresa,cliente,historico,datadocumento,datavencimento,datapagamento,"
                "valorreal,tipo) values "
                "('R1','Filial01','JOAO','h','2026-01-05','2026-01-20',null,0,'2'),"
                "('R2','Filial01','JOAO','h','2026-01-05','2026-01-20',null,0,'2'),"
                "('P1','Filial01','FORN','h',null,'2026-01-20',null,0,'1'),"
                "('R3','Filial01','ANA','h','2026-01-05','2026-01-20',null,3,'2'),"
                "('R4','Filial01','BETO','h','2026-01-05','2026-01-20',null,0,'2'),"
                "('R5','Filial01','CARLA','h','2026-01-05','2026-01-20','2026-01-09',7,'4')");
}

// Each entry of the package against the branch's: one settled at the branch
// stays whether or not its receipt rewrote its history (the unsettled copy was
// deleting the receipt, or landing beside it), a payable alike; an unsettled
// one is replaced, by a copy settled at the head office too; a missing one comes.
TEST_F(IntercambioTest, PacoteDaMatrizNaoDesfazRecebimentoNaFilial) {
  entradasDaFilialNaMatriz();
  roda(filial_, "insert into recpag (documento,empresa,cliente,historico,datadocumento,datavencimento,datapagamento,"
                "valorreal,tipo) values "
                "('R1','Filial01','JOAO','h','2026-01-05','2026-01-20','2026-01-10',100,'4'),"
                "('R2','Filial01','JOAO','[ 10/01/2026 - ANA ] desconto\r\nh','2026-01-05','2026-01-20',"
                "'2026-01-10',95,'4'),"
                "('P1','Filial01','FORN','h [10/01/2026]',null,'2026-01-20','2026-01-10',50,'1'),"
                "('R3','Filial01','ANA','h','2026-01-05','2026-01-20',null,1,'2'),"
                "('R5','Filial01','CARLA','h','2026-01-05','2026-01-20',null,0,'2')");
  const Pacote p = MontaPacoteMatriz(*matrizCon_, 91, QStringLiteral("Matriz"), {"Movimento Financeiro"}, janeiro_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    RecebePacoteMatriz(*filialCon_, 92, QStringLiteral("Filial01"), p.Zip);
    EXPECT_EQ(linhas(filial_, "select concat_ws('|',documento,cliente,coalesce(datapagamento,'-'),valorreal,tipo) "
                              "from recpag order by documento,recno"),
              (QStringList{"P1|FORN|2026-01-10|50.0000|1", "R1|JOAO|2026-01-10|100.0000|4",
                           "R2|JOAO|2026-01-10|95.0000|4", "R3|ANA|-|3.0000|2", "R4|BETO|-|0.0000|2",
                           "R5|CARLA|2026-01-09|7.0000|4"}));
  }
}

// Another workstation of the branch receiving an entry just before the taking-in
// first reads the branch's entries, its own view of them taken already.
namespace outraEstacaoDaFilial {
st_mysql* conexao = nullptr;
QString recebimento;
bool feito = false;
int recebeAntes(TZConnection*, const QByteArray& Sql) {
  if (!feito && Sql.contains("`recpag`")) {
    feito = true;
    EXPECT_EQ(kvtest::executaSql(conexao, recebimento), QString());
  }
  return 0;
}
}  // namespace outraEstacaoDaFilial

TEST_F(IntercambioTest, RecebimentoEmOutraEstacaoDaFilialDuranteOPacoteFica) {
  namespace o = outraEstacaoDaFilial;
  entradasDaFilialNaMatriz();
  const Pacote p = MontaPacoteMatriz(*matrizCon_, 93, QStringLiteral("Matriz"), {"Movimento Financeiro"}, janeiro_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  for (const char* historico : {"historico", "concat('[ 10/01/2026 - ANA ] desconto\\r\\n',historico)"}) {
    SCOPED_TRACE(historico);
    roda(filial_, "delete from recpag");
    roda(filial_, "insert into recpag (documento,empresa,cliente,historico,datadocumento,datavencimento,valorreal,tipo) "
                  "values ('R1','Filial01','JOAO','h','2026-01-05','2026-01-20',0,'2')");
    o::conexao = filial_.conecta();
    o::recebimento = QStringLiteral("update recpag set datapagamento='2026-01-10',valorreal=100,tipo='4',historico=") +
                     QLatin1String(historico) + QStringLiteral(" where documento='R1'");
    o::feito = false;
    DefineFalhaNaTransacao(&o::recebeAntes);
    RecebePacoteMatriz(*filialCon_, 94, QStringLiteral("Filial01"), p.Zip);
    DefineFalhaNaTransacao(nullptr);
    mysql_close(o::conexao);
    EXPECT_TRUE(o::feito);
    EXPECT_EQ(linhas(filial_, "select concat_ws('|',documento,coalesce(datapagamento,'-'),valorreal) from recpag "
                              "where documento='R1'"),
              QStringList{"R1|2026-01-10|100.0000"});
  }
}

TEST_F(IntercambioTest, MatrizRecebeVariasFiliaisFaltandoOuDanificadaSegueParaAProxima) {
  ASSERT_TRUE(ftp_.ativo());
  movimentoDaFilial();
  const Pacote p = MontaPacoteFilial(*filialCon_, 51, QStringLiteral("Filial01"), janeiro_, hoje_,
                                     pasta_.filePath(QStringLiteral("enviar")));
  kv::EnviaArquivoRemoto(servidor_, p.Zip, QStringLiteral("/Filial01.zip"));
  ftp_.escreve(QStringLiteral("Bbb.zip"), "isto não é um zip");
  QStringList avisos, log;
  AcompanhaIntercambio acompanha;
  acompanha.Registra = [&](const QString& d) { log << d; };
  const QStringList feitas = RecebeFiliais(
      *matrizCon_, 52, {"Filial01", "Bbb", "Aaa"}, janeiro_, hoje_, pasta_.filePath(QStringLiteral("recebido")),
      [&](const QString& Pasta, const QString& Arquivo) {
        try {
          return kv::BaixaArquivoRemoto(servidor_, QStringLiteral("/") + Arquivo, QDir(Pasta).filePath(Arquivo));
        } catch (const kv::ETransferencia&) {
          return false;
        }
      },
      [&](const QString& Texto, const QString& Tipo) { avisos << Tipo + u':' + Texto.section(u':', 0, 0); }, {},
      acompanha);
  EXPECT_EQ(feitas, QStringList{"Filial01"});
  EXPECT_EQ(avisos, (QStringList{"ERRO:Arquivo da Filial [ Aaa ] não encontrado.", "ERRO:Pacote de [ Bbb ] danificado"}));
  EXPECT_EQ(valor(matriz_, QStringLiteral("select count(*) from venda where empresa='Filial01'")), QStringLiteral("3"));
  EXPECT_TRUE(QDir(pasta_.filePath(QStringLiteral("recebido"))).isEmpty());
  const QStringList falhas = log.filter(QStringLiteral("Falha"));
  ASSERT_EQ(falhas.size(), 1) << qPrintable(log.join(u'\n'));
  EXPECT_TRUE(falhas[0].startsWith(u"Falha, nada foi alterado, Captura da Empresa=Bbb Início=01/01/2026 Fim=31/01/2026: "))
      << qPrintable(falhas[0]);
}

// The branch's operator closed twice on one day (08:00-12:00 and 13:00-18:00):
// the head office gets both closings, each with its own forms, its earlier copy
// of the first closing replaced; a closing without a shift start keeps to its day.
TEST_F(IntercambioTest, DoisFechamentosNoDiaChegamCadaUmComSuasFormas) {
  ASSERT_TRUE(ftp_.ativo());
  criaFechamentos();
  roda(filial_, "insert into apurado (operador,data,numerocaixa,empresa,inicioturno,saldosistema) values "
                "('caio','2026-01-12','02','Filial01','2026-01-12 08:00:00',100),"
                "('caio','2026-01-12','02','Filial01','2026-01-12 13:00:00',250),"
                "('ana','2026-01-13','01','Filial01',null,30)");
  roda(filial_, "insert into apuradodet (operador,data,numerocaixa,empresa,datahora,formapagamento,valorsistema) "
                "values ('caio','2026-01-12','02','Filial01','2026-01-12 08:00:00','DINHEIRO',60),"
                "('caio','2026-01-12','02','Filial01','2026-01-12 08:00:00','VISA',40),"
                "('caio','2026-01-12','02','Filial01','2026-01-12 13:00:00','DINHEIRO',250),"
                "('ana','2026-01-13','01','Filial01',null,'DINHEIRO',30)");
  roda(matriz_, "insert into apurado (operador,data,numerocaixa,empresa,inicioturno,saldosistema) values "
                "('caio','2026-01-12','02','Filial01','2026-01-12 08:00:00',90),"
                "('ana','2026-01-13','01','Filial01',null,3)");
  roda(matriz_, "insert into apuradodet (operador,data,numerocaixa,empresa,datahora,formapagamento,valorsistema) "
                "values ('caio','2026-01-12','02','Filial01','2026-01-12 08:00:00','DINHEIRO',90),"
                "('ana','2026-01-13','01','Filial01',null,'DINHEIRO',3)");
  const QString recebido = pacoteRecebido(85);
  const Incorporacao r = IncorporaFilial(*matrizCon_, 86, QStringLiteral("Filial01"), janeiro_, hoje_, recebido,
                                         [](const QStringList&, const QString&) { return true; }, {});
  EXPECT_TRUE(r.Passos.contains(QStringLiteral("Apuração de Caixa"))) << qPrintable(r.Passos.join(u','));
  EXPECT_EQ(linhas(matriz_, "select concat_ws('|',a.operador,coalesce(a.inicioturno,'-'),a.saldosistema,"
                            "(select group_concat(concat(d.formapagamento,'=',d.valorsistema) order by d.formapagamento) "
                            "from apuradodet d where d.operador=a.operador and d.data=a.data and "
                            "d.numerocaixa=a.numerocaixa and d.empresa=a.empresa and d.datahora<=>a.inicioturno)) "
                            "from apurado a order by a.operador,a.inicioturno"),
            (QStringList{"ana|-|30|DINHEIRO=30", "caio|2026-01-12 08:00:00|100|DINHEIRO=60,VISA=40",
                         "caio|2026-01-12 13:00:00|250|DINHEIRO=250"}));
}


// A branch closing without a till number (nor a shift start) is found as stored:
// taken in twice, the head office holds it once, with its form, where each
// receiving added another copy of it and none brought its form.
TEST_F(IntercambioTest, FechamentoSemNumeroDoCaixaVemUmaVezComSuasFormas) {
  ASSERT_TRUE(ftp_.ativo());
  criaFechamentos();
  roda(filial_, "insert into apurado (operador,data,numerocaixa,empresa,inicioturno,saldosistema) values "
                "('caio','2026-01-12',null,'Filial01',null,100)");
  roda(filial_, "insert into apuradodet (operador,data,numerocaixa,empresa,datahora,formapagamento,valorsistema) "
                "values ('caio','2026-01-12',null,'Filial01',null,'DINHEIRO',100)");
  const QString recebido = pacoteRecebido(89);
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    IncorporaFilial(*matrizCon_, 90, QStringLiteral("Filial01"), janeiro_, hoje_, recebido,
                    [](const QStringList&, const QString&) { return true; }, {});
    EXPECT_EQ(linhas(matriz_, "select concat_ws('|',operador,saldosistema) from apurado").join(u' '),
              QStringLiteral("caio|100"));
    EXPECT_EQ(linhas(matriz_, "select concat_ws('|',formapagamento,valorsistema) from apuradodet").join(u' '),
              QStringLiteral("DINHEIRO|100"));
  }
}

}  // namespace

namespace {

// A branch from before the marks: the head office that has them takes its
// movements and its closing, and the branch's closing of the period gets the
// marks of what it counted; the head office's own closing of the same till,
// operator and shift, and its movements, stay as they were.
TEST_F(IntercambioTest, FechamentoDeFilialSemMarcasGanhaAsSuas) {
  namespace f = kvtest::fechamentos;
  ASSERT_TRUE(ftp_.ativo());
  f::criaTabelas(filial_, false);
  f::criaTabelas(matriz_, true);
  f::fechamentoDeAntes(filial_, QStringLiteral("Filial01"));
  f::fechamentoDeAntes(matriz_, QStringLiteral("Matriz"));
  const QString recebido = pacoteRecebido(87);
  const Incorporacao r = IncorporaFilial(*matrizCon_, 88, QStringLiteral("Filial01"), janeiro_, hoje_, recebido,
                                         [](const QStringList&, const QString&) { return true; }, {});
  EXPECT_TRUE(r.Passos.contains(QStringLiteral("Apuração de Caixa"))) << qPrintable(r.Passos.join(u','));
  EXPECT_EQ(linhas(matriz_, f::marcasDe(QStringLiteral("Filial01"))), f::marcasEsperadas());
  EXPECT_EQ(linhas(matriz_, f::marcasDe(QStringLiteral("Matriz"))), (QStringList{"10|-", "300|-", "20|-", "40|-"}));
}

}  // namespace
