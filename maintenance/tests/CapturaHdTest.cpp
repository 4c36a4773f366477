// The capture of one company's data from another installation against the test
// server: one database stands for the other installation, whose zip backup (the
// backup of the data files) is placed in internet/local; another stands for the
// shop's shared database, and what it ends up with is read back by SQL.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <thread>
#include <mysql.h>

#include "db/UntFuncoesSql_Lancamento.h"
#include "maintenance/BackZipRegras.h"
#include "maintenance/CapturaHdRegras.h"
#include "maintenance/IntercambioRegras.h"
#include "maintenance/tests/BackupTeste.h"
#include "tests/support/KvEstatisticasTeste.h"
#include "maintenance/tests/FechamentosSemMarcasTeste.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvZip.h"
#include "tests/support/KvTestDb.h"

using namespace kv::capturahd;

namespace {

// The tables of both installations, as small as the capture needs them.
const char* const kTabelasCaptura[] = {
    "create table estoque (recno int auto_increment primary key, empresa varchar(15), codigo varchar(14), saldo int)",
    "create table precos (recno int auto_increment primary key, empresa varchar(15), codigo varchar(14), preco int)",
    "create table caixa (recno int auto_increment primary key, empresa varchar(15), dataemissao date, valor int)",
    "create table cliente (recno int auto_increment primary key, empresa varchar(15), fantasia varchar(40) null, "
    "nome varchar(60))",
    "create table danfe (recno int auto_increment primary key, empresa varchar(15), numero varchar(10), "
    "chave varchar(44))",
    "create table fornec (recno int auto_increment primary key, empresa varchar(15), fantasia varchar(40))",
    "create table recpag (recno int auto_increment primary key, documento varchar(20), empresa varchar(15), "
    "cliente varchar(40), historico varchar(40), datadocumento date null, valorreal int null)",
    "create table lg012026 (Recno int auto_increment primary key, Sistema varchar(20), Data datetime, "
    "Usuario varchar(40), Operacao varchar(30), Detalhe blob, empresa varchar(15))",
    "create table os (recno int auto_increment primary key, numero varchar(10), empresa varchar(15), data date)",
    "create table osdet (recno int auto_increment primary key, numero varchar(10), empresa varchar(15), "
    "codigo varchar(14), data date, qtde int)",
    "create table apurado (recno int auto_increment primary key, operador varchar(20), data date, "
    "numerocaixa varchar(3), empresa varchar(15), operadorsupervisor varchar(20) null, valor int, "
    "inicioturno datetime null)",
    "create table apuradodet (recno int auto_increment primary key, operador varchar(20), data date, "
    "numerocaixa varchar(3), empresa varchar(15), valor int, datahora datetime null)",
    "create table venda (recno int auto_increment primary key, numero varchar(10), empresa varchar(15), data date, "
    "emissao datetime, tipo char(1), total int)",
    "create table vendadet (recno int auto_increment primary key, numero varchar(10), empresa varchar(15), "
    "codigo varchar(14), qtde int, data date, tipo char(1))",
};

const char* const kTabelasDoBackup[] = {"estoque", "precos", "caixa", "cliente", "danfe",  "fornec",   "recpag",
                                        "lg012026", "os",    "osdet", "apurado", "apuradodet", "venda", "vendadet"};

// The other installation: company Loja2 inside and outside January 2026, and
// rows of another company.
const char* const kOutra[] = {
    "insert into estoque (empresa,codigo,saldo) values ('Loja2','P1',5),('Loja2','P2',7),('Outra','P1',99)",
    "insert into precos (empresa,codigo,preco) values ('Loja2','P1',11),('Outra','P1',12)",
    "insert into caixa (empresa,dataemissao,valor) values ('Loja2','2026-01-01',1),('Loja2','2026-01-31',2),"
    "('Loja2','2026-02-01',3),('Outra','2026-01-10',4)",
    "insert into cliente (empresa,fantasia,nome) values ('Loja2','Ana','Ana Souza'),('Loja2',null,'Sem Fantasia'),"
    "('Outra','Beto','Beto')",
    "insert into danfe (empresa,numero,chave) values ('Loja2','10','nova'),('Loja2','11','fora'),"
    "('Loja2','13','semvenda')",
    "insert into fornec (empresa,fantasia) values ('Loja2','F1'),('Outra','F2')",
    "insert into recpag (documento,empresa,cliente,historico,datadocumento,valorreal) values "
    "('D1','Loja2','A','h','2026-01-05',100),('D2','Loja2','B','h','2026-01-06',200),"
    "('D3','Loja2','C','h1','2026-01-07',10),('D3','Loja2','C','h2','2026-01-07',20),"
    "('D3','Loja2','C','h3','2026-01-07',30),('D4','Loja2','D','h','2026-02-01',400),"
    "('D1','Outra','A','h','2026-01-05',900)",
    "insert into lg012026 (Data,Operacao,empresa) values ('2026-01-01 00:00:00','cedo','Loja2'),"
    "('2026-01-20 10:00:00','meio','Loja2'),('2026-01-31 23:59:59','fim','Loja2'),('2026-01-20 10:00:00','x','Outra')",
    "insert into os (numero,empresa,data) values ('1','Loja2','2026-01-05'),('2','Loja2','2026-02-05'),"
    "('1','Outra','2026-01-05')",
    "insert into osdet (numero,empresa,codigo,data,qtde) values ('1','Loja2','P1','2026-01-05',2),"
    "('1','Loja2','P2','2026-01-05',3),('2','Loja2','P3','2026-02-05',1),('1','Outra','P4','2026-01-05',1)",
    "insert into apurado (operador,data,numerocaixa,empresa,valor) values ('ana','2026-01-10','01','Loja2',10),"
    "('bia','2026-01-11','01','Loja2',20),('ana','2026-02-10','01','Loja2',30)",
    "insert into apuradodet (operador,data,numerocaixa,empresa,valor) values ('ana','2026-01-10','01','Loja2',1),"
    "('ana','2026-01-10','01','Loja2',2),('bia','2026-01-11','01','Loja2',3),('ana','2026-02-10','01','Loja2',4)",
    // An operator who closed twice in a day: 08:00-12:00 and 13:00-18:00.
    "insert into apurado (operador,data,numerocaixa,empresa,valor,inicioturno) values "
    "('caio','2026-01-12','02','Loja2',100,'2026-01-12 08:00:00'),"
    "('caio','2026-01-12','02','Loja2',250,'2026-01-12 13:00:00')",
    "insert into apuradodet (operador,data,numerocaixa,empresa,valor,datahora) values "
    "('caio','2026-01-12','02','Loja2',60,'2026-01-12 08:00:00'),('caio','2026-01-12','02','Loja2',40,"
    "'2026-01-12 08:00:00'),('caio','2026-01-12','02','Loja2',250,'2026-01-12 13:00:00')",
    "insert into venda (numero,empresa,data,emissao,tipo,total) values "
    "('12','Loja2','2026-01-12','2026-01-12 10:00:00','1',12),('13','Loja2','2026-01-13','2026-01-13 10:00:00','2',13),"
    "('14','Loja2','2026-01-14','2026-01-14 10:00:00','4',14),('15','Loja2','2026-02-01','2026-02-01 10:00:00','1',15)",
    "insert into vendadet (numero,empresa,codigo,qtde,data,tipo) values ('12','Loja2','P1',1,'2026-01-12','1'),"
    "('13','Loja2','P2',2,'2026-01-13','2'),('14','Loja2','P3',3,'2026-01-14','4'),('15','Loja2','P4',4,'2026-02-01','1'),"
    // A line removed from purchase 13: its kind is the removal's, not the purchase's.
    "('13','Loja2','P3',1,'2026-01-13','R')",
};

// The shop's database: its own company's rows and an older view of Loja2.
const char* const kLoja[] = {
    "insert into estoque (empresa,codigo,saldo) values ('Loja2','P1',1),('Matriz','P1',3)",
    "insert into precos (empresa,codigo,preco) values ('Loja2','P1',9)",
    "insert into caixa (empresa,dataemissao,valor) values ('Loja2','2026-01-15',77),('Loja2','2025-12-31',66),"
    "('Matriz','2026-01-15',88)",
    "insert into cliente (empresa,fantasia,nome) values ('Loja2','Velho','Velho'),('Matriz','Maria','Maria')",
    "insert into danfe (empresa,numero,chave) values ('Loja2','10','velha'),('Loja2','11','antiga')",
    "insert into fornec (empresa,fantasia) values ('Loja2','Fvelho'),('Matriz','F3')",
    // D1 unsettled here (replaced), D2 settled here (kept), one instalment of D3 unsettled.
    "insert into recpag (documento,empresa,cliente,historico,datadocumento,valorreal) values "
    "('D1','Loja2','A','h','2026-01-05',0),('D2','Loja2','B','h','2026-01-06',50),"
    "('D3','Loja2','C','h1','2026-01-07',0),('D1','Matriz','A','h','2026-01-05',0)",
    "insert into lg012026 (Data,Operacao,empresa) values ('2026-01-10 10:00:00','velha','Loja2'),"
    "('2026-01-10 10:00:00','m','Matriz')",
    "insert into os (numero,empresa,data) values ('1','Loja2','2026-01-04')",
    "insert into osdet (numero,empresa,codigo,data,qtde) values ('1','Loja2','P9','2026-01-04',9)",
    "insert into apurado (operador,data,numerocaixa,empresa,valor) values ('ana','2026-01-10','01','Loja2',5),"
    "('ana','2026-01-10','01','Matriz',7)",
    "insert into apuradodet (operador,data,numerocaixa,empresa,valor) values ('ana','2026-01-10','01','Loja2',9),"
    "('ana','2026-01-10','01','Matriz',8)",
    // An earlier capture of the first of the two closings of that day.
    "insert into apurado (operador,data,numerocaixa,empresa,valor,inicioturno) values "
    "('caio','2026-01-12','02','Loja2',90,'2026-01-12 08:00:00')",
    "insert into apuradodet (operador,data,numerocaixa,empresa,valor,datahora) values "
    "('caio','2026-01-12','02','Loja2',90,'2026-01-12 08:00:00')",
    // Sales 10 (in the period) and 11 (after it) present before the run; a stale copy of sale 12.
    "insert into venda (numero,empresa,data,emissao,tipo,total) values "
    "('10','Loja2','2026-01-10','2026-01-10 10:00:00','1',10),('11','Loja2','2026-02-02','2026-02-02 09:00:00','1',11),"
    "('12','Loja2','2026-01-12','2026-01-12 10:00:00','1',1)",
    "insert into vendadet (numero,empresa,codigo,qtde,data,tipo) values ('12','Loja2','P9',9,'2026-01-12','1')",
};

// One capture scene: both installations, the other's backup in the program
// folder's internet/local, and what the run told.
class Cena {
public:
  // Mais: statements run on the other installation after its usual rows.
  explicit Cena(std::initializer_list<const char*> Mais = {}) {
    for (const kvtest::BancoTeste* b : {&outra_, &loja_})
      for (const char* sql : kTabelasCaptura) kvtest::backup::roda(*b, sql);
    for (const char* sql : kOutra) kvtest::backup::roda(outra_, sql);
    for (const char* sql : Mais) kvtest::backup::roda(outra_, sql);
    for (const char* sql : kLoja) kvtest::backup::roda(loja_, sql);
    con_ = kvtest::backup::conecta(loja_);
    QStringList tabelas;
    for (const char* t : kTabelasDoBackup) tabelas << QString::fromLatin1(t);
    const auto outra = kvtest::backup::conecta(outra_);
    const kv::backupzip::ResultadoZip r =
        kv::backupzip::FazBackupZip(*outra, tabelas, pasta(), programa_.filePath(QStringLiteral("trabalho")), false);
    EXPECT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  }
  ~Cena() {
    con_.reset();
    kvtest::backup::roda(loja_, ("drop database if exists `" + banco().toStdString() + "`").c_str());
  }
  QString pasta() const { return PastaArquivos(programa_.path()); }
  QString programa() const { return programa_.path(); }
  QString banco() const { return loja_.nome() + QStringLiteral("_cap"); }

  ResultadoCaptura captura(const QStringList& Itens, const QString& Empresa = QStringLiteral("Loja2")) {
    PedidoCaptura p;
    p.Empresa = Empresa;
    p.Inicio = QDate(2026, 1, 1);
    p.Fim = QDate(2026, 1, 31);
    p.Itens = Itens;
    p.PastaLocal = pasta();
    p.Banco = banco();
    AcompanhaCaptura a;
    a.Vazio = [this](const QString& t) { vazios << t; };
    a.Falha = [this](const QString& t) { falhas << t; };
    a.Reconta = [this](const QStringList& cs, const QString& e) {
      for (const QString& c : cs) recontados << e + u'/' + c;
      if (morreNaContagem) throw Morte{};
      return recontaFeita;
    };
    a.RecontaGeral = [this] {
      ++recontagens;
      if (morreNaContagem) throw Morte{};
      return recontaFeita;
    };
    a.Registra = [this](const QString& o, const QString& d) { log << o + u'|' + d; };
    return CapturaEmpresa(*con_, p, a);
  }
  QStringList linhas(const QString& Sql) const {
    st_mysql* c = loja_.conecta();
    const QStringList r = kvtest::linhasSql(c, Sql);
    mysql_close(c);
    return r;
  }
  QString valor(const QString& Sql) const { return loja_.valor(Sql); }
  // Another workstation's connection to the shop's database (caller closes it).
  st_mysql* outraEstacao() const { return loja_.conecta(); }
  TZConnection& conexao() { return *con_; }
  void roda(const char* Sql) const { kvtest::backup::roda(loja_, Sql); }
  bool temArquivo(const QString& Nome) const { return QFile::exists(QDir(pasta()).filePath(Nome)); }
  // Every row of every table, for "left as it was".
  QStringList tudo() const {
    QStringList r;
    for (const char* t : kTabelasDoBackup)
      r << linhas(QStringLiteral("select * from ") + QLatin1String(t) + QStringLiteral(" order by recno"));
    return r;
  }
  QStringList capturadas() const {
    return linhas(QStringLiteral("select table_name from information_schema.tables where table_schema='") + banco() +
                  u'\'');
  }

  // The program ending in the middle of a recount (no error the run can take).
  struct Morte {};
  QStringList vazios, falhas, recontados, log;
  int recontagens = 0;
  bool recontaFeita = true, morreNaContagem = false;

private:
  kvtest::BancoTeste outra_{QStringLiteral("co")};
  kvtest::BancoTeste loja_{QStringLiteral("cl")};
  std::unique_ptr<TZConnection> con_;
  QTemporaryDir programa_;
};

QStringList lista(std::initializer_list<const char*> l) {
  QStringList r;
  for (const char* s : l) r << QString::fromUtf8(s);
  return r;
}

}  // namespace

// Each item alone (or with the item it runs after): the rows of the company in the
// shop's database replaced by the captured ones, under new keys, the other
// companies and the rows outside the period untouched, and the item's archives
// consumed.
TEST(CapturaHd, CadaItemSubstituiOsDadosDaEmpresa) {
  struct Caso {
    std::initializer_list<const char*> itens;
    const char* consulta;
    std::initializer_list<const char*> esperado;
    std::initializer_list<const char*> consumidos;
  } casos[] = {
      {{"Cadastro de Estoque"},
       "select concat_ws('|',empresa,codigo,saldo) from estoque order by empresa,codigo",
       {"Loja2|P1|5", "Loja2|P2|7", "Matriz|P1|3"},
       {"estoque.zip"}},
      // Price changes are added, nothing deleted.
      {{"Produtos com Alterações Cadastrais"},
       "select concat_ws('|',empresa,codigo,preco) from precos order by preco",
       {"Loja2|P1|9", "Loja2|P1|11"},
       {"precos.zip"}},
      // The period's bounds are inside; the day before and after are not.
      {{"Movimento do Frente de Caixa"},
       "select concat_ws('|',empresa,dataemissao,valor) from caixa order by empresa,dataemissao",
       {"Loja2|2025-12-31|66", "Loja2|2026-01-01|1", "Loja2|2026-01-31|2", "Matriz|2026-01-15|88"},
       {"caixa.zip"}},
      // Customers without a trade name are not taken.
      {{"Cliente"}, "select concat_ws('|',empresa,nome) from cliente order by empresa", {"Loja2|Ana Souza", "Matriz|Maria"},
       {"cliente.zip"}},
      // Only the danfe of sales present before the run in the period: sale 13,
      // captured in the same run, does not count; sale 11 lies after the period.
      {{"Danfe", "Movimento de Estoque"},
       "select concat_ws('|',numero,chave) from danfe order by numero",
       {"10|nova", "11|antiga"},
       {"danfe.zip", "venda.zip", "vendadet.zip"}},
      {{"Fornecedor"}, "select concat_ws('|',empresa,fantasia) from fornec order by empresa", {"Loja2|F1", "Matriz|F3"},
       {"fornec.zip"}},
      // Unsettled D1 replaced, settled D2 kept, the three instalments of D3 once
      // each (the unsettled one replaced), D4 outside the period, Outra not taken.
      {{"Movimento Financeiro"},
       "select concat_ws('|',empresa,documento,historico,valorreal) from recpag order by empresa,documento,historico",
       {"Loja2|D1|h|100", "Loja2|D2|h|50", "Loja2|D3|h1|10", "Loja2|D3|h2|20", "Loja2|D3|h3|30", "Matriz|D1|h|0"},
       {"recpag.zip"}},
      // The log from midnight of the first day to 23:59:59 of the last.
      {{"Log de Atividades"},
       "select concat_ws('|',empresa,data,operacao) from lg012026 order by empresa,data",
       {"Loja2|2026-01-01 00:00:00|cedo", "Loja2|2026-01-20 10:00:00|meio", "Loja2|2026-01-31 23:59:59|fim", "Matriz|2026-01-10 10:00:00|m"},
       {"lg012026.zip"}},
      {{"Ordem de Serviço e Orçamento"},
       "select concat_ws('|',o.numero,o.data,group_concat(d.codigo order by d.codigo)) from os o left join osdet d "
       "on d.numero=o.numero and d.empresa=o.empresa group by o.recno order by o.numero",
       {"1|2026-01-05|P1,P2"},
       {"os.zip", "osdet.zip"}},
      // A captured closing replaces the shop's of the same operator, day, till,
      // company and shift start, with its own items: two closings of one day
      // stay two, each with its items (and the earlier capture of the first is
      // replaced).
      {{"Apuração de Caixa"},
       "select concat_ws('|',a.empresa,a.operador,a.valor,(select group_concat(d.valor order by d.valor) from apuradodet d "
       "where d.operador=a.operador and d.data=a.data and d.numerocaixa=a.numerocaixa and d.empresa=a.empresa and "
       "d.datahora<=>a.inicioturno)) from apurado a order by a.empresa,a.operador,a.inicioturno",
       {"Loja2|ana|10|1,2", "Loja2|bia|20|3", "Loja2|caio|100|40,60", "Loja2|caio|250|250", "Matriz|ana|7|8"},
       {"apurado.zip", "apuradodet.zip"}},
      // Purchases and internal entries only, each with all its lines (the removed
      // one of 13 too); the stale sale 12 stays.
      {{"Movimento de Estoque ( Entrada Interna + Compra )"},
       "select concat_ws('|',v.numero,v.tipo,v.total,(select group_concat(d.codigo) from vendadet d where "
       "d.numero=v.numero and d.empresa=v.empresa)) from venda v order by v.numero",
       {"10|1|10", "11|1|11", "12|1|1|P9", "13|2|13|P2,P3", "14|4|14|P3"},
       {"venda.zip", "vendadet.zip"}},
      {{"Movimento de Estoque"},
       "select concat_ws('|',v.numero,v.tipo,v.total,(select group_concat(d.codigo) from vendadet d where "
       "d.numero=v.numero and d.empresa=v.empresa)) from venda v order by v.numero",
       {"10|1|10", "11|1|11", "12|1|12|P1", "13|2|13|P2,P3", "14|4|14|P3"},
       {"venda.zip", "vendadet.zip"}},
  };
  for (const Caso& c : casos) {
    const QStringList itens = lista(c.itens);
    SCOPED_TRACE(qPrintable(itens.join(u',')));
    Cena cena;
    const auto tabela = [](const char* Arquivo) { return QString::fromLatin1(Arquivo).section(u'.', 0, 0); };
    for (const char* a : c.consumidos)
      cena.roda(kvtest::SqlSemRecalculoDeEstatisticas(tabela(a)).toUtf8().constData());
    const ResultadoCaptura r = cena.captura(itens);
    EXPECT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
    EXPECT_TRUE(cena.vazios.isEmpty()) << qPrintable(cena.vazios.join(u'\n'));
    EXPECT_EQ(cena.linhas(QString::fromUtf8(c.consulta)), lista(c.esperado));
    for (const char* a : c.consumidos) {
      EXPECT_FALSE(cena.temArquivo(QString::fromLatin1(a))) << a;
      // The captured tables' statistics count their rows at once.
      const QString e = cena.valor(kvtest::SqlLinhasNasEstatisticas(tabela(a)));
      EXPECT_TRUE(kvtest::ContamAsLinhas(e)) << a << ' ' << qPrintable(e);
    }
    EXPECT_TRUE(cena.temArquivo(QStringLiteral("cliente.zip")) || itens.contains(QStringLiteral("Cliente")));
    // The captured tables are dropped at the end.
    EXPECT_EQ(cena.capturadas(), QStringList());
  }
}

// A receivable of the company received at another workstation while the
// capture runs: the payment, still open when the capture's transaction begins,
// commits once the capture waits for the entry's row. The received entry stays
// and the captured unsettled copy is not added.
TEST(CapturaHd, RecebimentoEmOutraEstacaoDuranteACapturaFica) {
  Cena cena;
  st_mysql* a0 = cena.outraEstacao();
  const QString d1 = cena.valor(QStringLiteral("select recno from recpag where empresa='Loja2' and documento='D1'"));
  ASSERT_EQ(kvtest::executaSql(a0, QStringLiteral("start transaction")), QString());
  ASSERT_EQ(kvtest::executaSql(a0, QStringLiteral("update recpag set valorreal=5 where recno=") + d1), QString());
  bool esperou = false;
  std::thread recebe([&] {
    st_mysql* olho = cena.outraEstacao();
    for (int i = 0; i < 5000 && !esperou; ++i) {
      esperou = kvtest::valorSql(olho, QStringLiteral("select count(*) from information_schema.processlist where "
                                                      "command='Query' and info like 'delete from %recpag%'")) != QStringLiteral("0");
      if (!esperou) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    mysql_close(olho);
    EXPECT_EQ(kvtest::executaSql(a0, QStringLiteral("commit")), QString());
  });
  const ResultadoCaptura r = cena.captura(lista({"Movimento Financeiro"}));
  recebe.join();
  mysql_close(a0);
  EXPECT_TRUE(esperou);
  EXPECT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_EQ(cena.linhas(QStringLiteral("select concat_ws('|',empresa,documento,historico,valorreal) from recpag "
                                       "order by empresa,documento,historico")),
            lista({"Loja2|D1|h|5", "Loja2|D2|h|50", "Loja2|D3|h1|10", "Loja2|D3|h2|20", "Loja2|D3|h3|30",
                   "Matriz|D1|h|0"}));
}

// What the run tells: the start and end entries of each item, the product
// recounts of the service orders and purchases, and the full recount after the
// movement item.
TEST(CapturaHd, RegistraCadaPassoERecontaOsProdutos) {
  Cena cena;
  const ResultadoCaptura r = cena.captura(lista({"Danfe", "Cadastro de Estoque", "Ordem de Serviço e Orçamento",
                                                 "Movimento de Estoque"}));
  EXPECT_EQ(r.Feitos, lista({"Cadastro de Estoque", "Danfe", "Ordem de Serviço e Orçamento", "Movimento de Estoque"}));
  const QString periodo = QStringLiteral("Captura da Empresa=Loja2 Início=01/01/2026 Fim=31/01/2026 Arquivo [");
  ASSERT_GE(cena.log.size(), 10);
  EXPECT_EQ(cena.log[0], QStringLiteral("Capturar HD|") + periodo + QStringLiteral("Estoque]"));
  EXPECT_TRUE(cena.log[1].startsWith(QStringLiteral("Capturar HD|") + periodo + QStringLiteral("Estoque] ( Duração=")))
      << qPrintable(cena.log[1]);
  EXPECT_EQ(cena.log[2], QStringLiteral("Capturar HD Danfe início|") + periodo + QStringLiteral("Danfe]"));
  EXPECT_TRUE(cena.log[3].startsWith(QStringLiteral("Capturar HD Danfe fim|") + periodo + QStringLiteral("danfe] ( Duração=")));
  EXPECT_EQ(cena.log[4], QStringLiteral("Capturar HD|") + periodo + QStringLiteral("Ordem de Serviço]"));
  EXPECT_EQ(cena.log[6], QStringLiteral("Capturar HD|Contando Estoque da Empresa=Loja2 Início=01/01/2026 Fim=31/01/2026"));
  EXPECT_TRUE(cena.log[9].startsWith(QStringLiteral("Capturar HD|") + periodo + QStringLiteral("Venda] ( Duração=")))
      << qPrintable(cena.log[9]);
  // The service order's products, and P9 of the shop's copy it replaced.
  EXPECT_EQ(cena.recontados, lista({"Loja2/P1", "Loja2/P2", "Loja2/P9"}));
  EXPECT_EQ(cena.recontagens, 1);
  // Recounted: nothing is left marked.
  EXPECT_EQ(cena.valor("select count(*) from recontagempendente"), "0");
  EXPECT_TRUE(r.Pendentes.isEmpty());
}

// An item added to a captured document on a later day (its own date outside the
// period) comes with the document, and a service order's item has its product
// recounted with the others, where its balance kept the shop's old count.
TEST(CapturaHd, ItemDeOutroDiaDoDocumentoCapturadoERecontado) {
  Cena cena({"insert into osdet (numero,empresa,codigo,data,qtde) values ('1','Loja2','P5','2026-02-02',1)",
             "insert into vendadet (numero,empresa,codigo,qtde,data,tipo) values ('12','Loja2','P6',1,'2026-02-03','1')"});
  const ResultadoCaptura r = cena.captura(lista({"Ordem de Serviço e Orçamento", "Movimento de Estoque"}));
  EXPECT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_EQ(cena.linhas("select concat(numero,'/',codigo) from osdet where codigo in ('P5','P6') union all "
                        "select concat(numero,'/',codigo) from vendadet where codigo in ('P5','P6')"),
            lista({"1/P5", "12/P6"}));
  EXPECT_TRUE(cena.recontados.contains(QStringLiteral("Loja2/P5"))) << qPrintable(cena.recontados.join(u' '));
  // The movement's items are recounted by the general recount after it.
  EXPECT_EQ(cena.recontagens, 1);
}

// The program ends after a movement item committed its rows and before its
// recount ended (or the recount cannot be done then): the products whose
// balances the item changed stay marked, and the next start recounts them.
TEST(CapturaHd, RecontagemNaoTerminadaFicaParaAProximaPartida) {
  const struct {
    const char* item;
    std::initializer_list<const char*> produtos;
  } casos[] = {
      // Service order 1 brings P1 and P2 and replaces the shop's copy with P9.
      {"Ordem de Serviço e Orçamento", {"P1", "P2", "P9"}},
      {"Movimento de Estoque ( Entrada Interna + Compra )", {"P2", "P3"}},
      // The full recount's products: sales 12 to 14 and P9 of the replaced sale 12.
      {"Movimento de Estoque", {"P1", "P2", "P3", "P9"}},
  };
  const QString marcados = QStringLiteral("select concat(empresa,'/',codigo,'/',filial) from recontagempendente "
                                          "order by codigo");
  for (const auto& c : casos)
    for (const bool morre : {true, false}) {
      SCOPED_TRACE(std::string(c.item) + (morre ? " morre" : " recusada"));
      Cena cena;
      cena.morreNaContagem = morre;
      cena.recontaFeita = false;
      ResultadoCaptura r;
      if (morre) EXPECT_THROW(cena.captura(lista({c.item})), Cena::Morte);
      else r = cena.captura(lista({c.item}));
      QStringList esperados;
      for (const char* p : c.produtos) esperados << QStringLiteral("Loja2/") + QLatin1String(p) + u'/';
      // The item's rows are written, its products marked.
      EXPECT_EQ(cena.linhas(marcados), esperados);
      if (!morre) {
        EXPECT_EQ(r.Pendentes, QStringList{QStringLiteral("A contagem do estoque de %1 produto(s) da empresa [Loja2] "
                                                          "não pôde ser feita agora: ela será feita na próxima vez "
                                                          "que o programa for aberto.")
                                               .arg(esperados.size())});
        EXPECT_TRUE(r.Ok());
      }
      // The next start.
      QStringList recontados;
      const QStringList avisos = kv::intercambio::ConcluiRecontagensPendentes(
          cena.conexao(), [&](const QStringList& cs, const QString& e) {
            for (const QString& p : cs) recontados << e + u'/' + p + u'/';
            return true;
          });
      recontados.sort();
      EXPECT_EQ(recontados, esperados);
      EXPECT_EQ(avisos, QStringList{QStringLiteral("A captura dos dados da empresa [Loja2] foi gravada, mas a "
                                                   "contagem do estoque dos produtos que ela mudou não terminou (o "
                                                   "programa foi fechado antes): a contagem de %1 produto(s) da "
                                                   "empresa [Loja2] foi feita agora.")
                                        .arg(esperados.size())});
      EXPECT_EQ(cena.linhas(marcados), QStringList());
    }
}

// A company with no row in the archives: each item logs its empty entry, the
// items that tell it show their notice, nothing changes, and the archives are
// consumed all the same.
TEST(CapturaHd, EmpresaSemDadosNaoMudaNadaEConsomeOsArquivos) {
  Cena cena;
  const QStringList antes = cena.tudo();
  QStringList itens = ItensCaptura();
  itens.removeAll(QStringLiteral("Movimento de Estoque ( Entrada Interna + Compra )"));
  const ResultadoCaptura r = cena.captura(itens, QStringLiteral("Nenhuma"));
  EXPECT_TRUE(r.Ok());
  EXPECT_TRUE(r.Feitos.isEmpty());
  EXPECT_EQ(r.Vazios.size(), 11);
  EXPECT_EQ(cena.tudo(), antes);
  EXPECT_EQ(cena.vazios,
            lista({"Arquivo Estoque da empresa [Nenhuma] está vazio !!!",
                   "Arquivo Alteração Preços da empresa [Nenhuma] está vazio !!!",
                   "Arquivo Movimento de Caixa da empresa [Nenhuma] está vazio !!!",
                   "Arquivo Clientes da empresa [Nenhuma] está vazio !!!",
                   "Arquivo Movimento de danfe da empresa [Nenhuma] está vazio !!!",
                   "Arquivo Fornecedor da empresa [Nenhuma] está vazio !!!",
                   "Arquivo Financeiro da empresa [Nenhuma] está vazio !!!",
                   "Arquivo lg012026 da empresa [Nenhuma] está vazio !!!",
                   "Arquivo Apuração de Caixa da empresa [Nenhuma] está vazio !!!"}));
  EXPECT_EQ(cena.log.filter(QStringLiteral("Arquivo Origem Vazio, Captura da Empresa=Nenhuma")).size(), 9);
  // The movement item still runs its full recount.
  EXPECT_EQ(cena.recontagens, 1);
  EXPECT_TRUE(QDir(cena.pasta()).entryList(QDir::Files).isEmpty());
}

// A failing item leaves the shop's tables as they were and keeps its archives;
// the other items go on. A damaged archive fails its item the same way.
TEST(CapturaHd, ItemQueFalhaNaoMudaNadaEGuardaOsArquivos) {
  Cena cena;
  // The third instalment of D3 is refused after D1 was replaced in the same item.
  cena.roda("create trigger recusa before insert on recpag for each row begin if new.historico='h3' then "
            "signal sqlstate '45000' set message_text='recusado'; end if; end");
  // The stock archive holds a foreign member.
  QFile::remove(QDir(cena.pasta()).filePath(QStringLiteral("estoque.zip")));
  QFile lixo(QDir(cena.programa()).filePath(QStringLiteral("estoque.tsv")));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write("recno\tempresa\n1\tLoja2\n");
  lixo.close();
  QFile outro(QDir(cena.programa()).filePath(QStringLiteral("x.sql")));
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.close();
  kv::AdicionaAoZip(QDir(cena.pasta()).filePath(QStringLiteral("estoque.zip")), {lixo.fileName(), outro.fileName()});
  const QString todoFinanceiro = QStringLiteral("select * from recpag order by recno");
  const QStringList financeiro = cena.linhas(todoFinanceiro);
  const ResultadoCaptura r = cena.captura(lista({"Cadastro de Estoque", "Movimento Financeiro", "Fornecedor"}));
  ASSERT_EQ(r.Falhas.size(), 2) << qPrintable(r.Falhas.join(u'\n'));
  EXPECT_TRUE(r.Falhas[0].startsWith(QStringLiteral("Cadastro de Estoque: ")));
  EXPECT_TRUE(r.Falhas[1].startsWith(QStringLiteral("Movimento Financeiro: ")));
  EXPECT_TRUE(r.Falhas[1].contains(QStringLiteral("recusado")));
  EXPECT_EQ(cena.falhas.size(), 2);
  EXPECT_EQ(r.Feitos, lista({"Fornecedor"}));
  EXPECT_EQ(cena.linhas(todoFinanceiro), financeiro);
  EXPECT_EQ(cena.linhas(QStringLiteral("select concat_ws('|',empresa,codigo,saldo) from estoque order by recno")),
            lista({"Loja2|P1|1", "Matriz|P1|3"}));
  EXPECT_TRUE(cena.temArquivo(QStringLiteral("estoque.zip")));
  EXPECT_TRUE(cena.temArquivo(QStringLiteral("recpag.zip")));
  EXPECT_FALSE(cena.temArquivo(QStringLiteral("fornec.zip")));
  EXPECT_EQ(cena.log.filter(QStringLiteral("Falha, nada foi alterado")).size(), 2);
  EXPECT_EQ(cena.capturadas(), QStringList());
}

// The server undoes an item's transaction for a deadlock with another
// workstation (at the first row it inserts into the item's table): the item runs
// again whole and is captured once, its start and end logged once, its products
// recounted once and its archives consumed, where it was reported as failed.
TEST(CapturaHd, ItemDesfeitoPorImpasseRodaDeNovo) {
  const struct {
    const char* item;
    const char* tabela;
    const char* consulta;
    std::initializer_list<const char*> esperado;
    std::initializer_list<const char*> recontados;
    std::initializer_list<const char*> consumidos;
  } casos[] = {
      {"Movimento Financeiro", "recpag",
       "select concat_ws('|',empresa,documento,historico,valorreal) from recpag order by empresa,documento,historico",
       {"Loja2|D1|h|100", "Loja2|D2|h|50", "Loja2|D3|h1|10", "Loja2|D3|h2|20", "Loja2|D3|h3|30", "Matriz|D1|h|0"},
       {},
       {"recpag.zip"}},
      {"Ordem de Serviço e Orçamento", "osdet",
       "select concat_ws('|',o.numero,o.data,group_concat(d.codigo order by d.codigo)) from os o left join osdet d "
       "on d.numero=o.numero and d.empresa=o.empresa group by o.recno order by o.numero",
       {"1|2026-01-05|P1,P2"},
       {"Loja2/P1", "Loja2/P2", "Loja2/P9"},
       {"os.zip", "osdet.zip"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.item);
    Cena cena;
    cena.roda((QStringLiteral("create trigger impasse before insert on ") + QLatin1String(c.tabela) +
               QStringLiteral(" for each row begin if @impasse is null then set @impasse=1; signal sqlstate '40001' "
                              "set message_text='Deadlock found when trying to get lock; try restarting transaction', "
                              "mysql_errno=1213; end if; end"))
                  .toUtf8()
                  .constData());
    cena.conexao().ExecuteDirect(QStringLiteral("set @impasse=null"));
    const int repetidasAntes = kv::teste::repeticoesPorConflito();
    const ResultadoCaptura r = cena.captura(lista({c.item}));
    EXPECT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
    EXPECT_EQ(kv::teste::repeticoesPorConflito(), repetidasAntes + 1);
    EXPECT_EQ(r.Feitos, lista({c.item}));
    EXPECT_EQ(cena.linhas(QString::fromUtf8(c.consulta)), lista(c.esperado));
    EXPECT_EQ(cena.recontados, lista(c.recontados));
    EXPECT_EQ(cena.log.filter(QStringLiteral("Captura da Empresa=")).size(), 2) << qPrintable(cena.log.join(u'\n'));
    for (const char* a : c.consumidos) EXPECT_FALSE(cena.temArquivo(QString::fromLatin1(a))) << a;
    if (c.recontados.size() > 0) EXPECT_EQ(cena.valor("select count(*) from recontagempendente"), "0");
  }
}

// Another installation's backup whose files went through Windows (CR LF) or an
// old Mac's editor (CR alone) is captured as the one written with LF; one whose
// header names no column ("nome " with a blank) fails its item, naming the
// field, and the shop's rows stay as they were.
TEST(CapturaHd, FinsDeLinhaDeOutraMaquinaCapturamTudoECampoEstranhoRecusa) {
  namespace b = kvtest::backup;
  const QString clientes = QStringLiteral("select concat_ws('|',empresa,fantasia,nome) from cliente order by recno");
  QStringList comLf;
  for (QByteArray (*muda)(QByteArray) : {(QByteArray(*)(QByteArray)) nullptr, &b::comCrLf, &b::soCr}) {
    Cena cena;
    if (muda) b::reescreveZip(QDir(cena.pasta()).filePath(QStringLiteral("cliente.zip")), muda);
    const ResultadoCaptura r = cena.captura(lista({"Cliente"}));
    EXPECT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
    if (!muda) comLf = cena.linhas(clientes);
    else EXPECT_EQ(cena.linhas(clientes).join(u'\n').toStdString(), comLf.join(u'\n').toStdString());
  }
  ASSERT_EQ(comLf, lista({"Matriz|Maria|Maria", "Loja2|Ana|Ana Souza"}));

  Cena cena;
  b::reescreveZip(QDir(cena.pasta()).filePath(QStringLiteral("cliente.zip")), [](QByteArray t) {
    return t.replace("\tnome\n", "\tnome \n");
  });
  const QStringList antes = cena.tudo();
  const ResultadoCaptura r = cena.captura(lista({"Cliente"}));
  ASSERT_EQ(r.Falhas.size(), 1);
  EXPECT_TRUE(r.Falhas[0].contains(u"a coluna [nome ] do cabeçalho não existe na tabela")) << qPrintable(r.Falhas[0]);
  EXPECT_EQ(cena.tudo(), antes);
  EXPECT_TRUE(cena.temArquivo(QStringLiteral("cliente.zip")));
}

// Another installation on a newer version of the program, whose table has a
// column this one's has not: its rows are captured without that column, which
// is named to the user and in the log (the item failed; before, it went without
// a word).
TEST(CapturaHd, ColunaQueATabelaDaquiNaoTemFicaDeForaEAvisada) {
  namespace b = kvtest::backup;
  Cena cena;
  b::reescreveZip(QDir(cena.pasta()).filePath(QStringLiteral("cliente.zip")), [](QByteArray t) {
    QList<QByteArray> l = t.split('\n');
    for (qsizetype i = 0; i < l.size(); ++i)
      if (!l[i].isEmpty()) l[i] += i == 0 ? "\tapelido" : "\tZ";
    return l.join('\n');
  });
  const ResultadoCaptura r = cena.captura(lista({"Cliente"}));
  EXPECT_TRUE(r.Ok()) << qPrintable(r.Falhas.join(u'\n'));
  const QString aviso = QStringLiteral("A coluna [apelido] de cliente.zip não existe na tabela cliente desta "
                                       "instalação e ficou de fora; atualize o programa para capturá-la");
  EXPECT_EQ(r.Avisos, QStringList{aviso});
  EXPECT_TRUE(cena.log.contains(QStringLiteral("Capturar HD|") + aviso)) << qPrintable(cena.log.join(u'\n'));
  EXPECT_EQ(cena.linhas(QStringLiteral("select concat_ws('|',empresa,fantasia,nome) from cliente order by recno")),
            lista({"Matriz|Maria|Maria", "Loja2|Ana|Ana Souza"}));
}

// One workstation captures at a time: while another holds the capture, a run
// changes nothing and consumes nothing; the next run clears what an abruptly
// ended one left in the capture database.
TEST(CapturaHd, OutraEstacaoCapturandoRecusa) {
  Cena cena;
  st_mysql* outra = kvtest::conectaServidor();
  EXPECT_EQ(kvtest::valorSql(outra, QStringLiteral("select get_lock('kelvor-") + cena.banco() + QStringLiteral("',0)")),
            u"1");
  // A table an abruptly ended run left in the capture database.
  cena.roda(("create database if not exists `" + cena.banco().toStdString() + "`").c_str());
  cena.roda(("create table `" + cena.banco().toStdString() + "`.estoque (recno int primary key)").c_str());
  const QStringList antes = cena.tudo();
  EXPECT_THROW(cena.captura(lista({"Cadastro de Estoque"})), ECapturaOcupada);
  EXPECT_EQ(cena.capturadas(), QStringList{"estoque"});
  EXPECT_EQ(cena.tudo(), antes);
  EXPECT_TRUE(cena.temArquivo(QStringLiteral("estoque.zip")));
  // The other workstation ends its run: its lock is released before the
  // connection closes, since a closing connection frees its locks only when the
  // server gets round to it.
  kvtest::valorSql(outra, QStringLiteral("select release_lock('kelvor-") + cena.banco() + QStringLiteral("')"));
  mysql_close(outra);
  EXPECT_TRUE(cena.captura(lista({"Cliente"})).Ok());
  EXPECT_FALSE(cena.temArquivo(QStringLiteral("cliente.zip")));
  EXPECT_EQ(cena.capturadas(), QStringList());
}

// The tick check: an item without its archives unticked with its notice, the
// refused pairs, the log's archive taken from the start's month, names found
// without regard to case, and "Danfe" never checked.
TEST(CapturaHd, RevisaoDasMarcas) {
  QTemporaryDir programa;
  const QString pasta = PastaArquivos(programa.path());
  QDir().mkpath(pasta);
  const auto cria = [&](const char* Nome) {
    QFile f(QDir(pasta).filePath(QLatin1String(Nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  for (const char* n : {"ESTOQUE.ZIP", "precos.zip", "apurado.zip", "venda.zip", "lg032026.zip"}) cria(n);
  const auto falta = [&](const char* Arquivo) -> QString {
    return QStringLiteral("Não foi encontrado o Arquivo [") + QDir(pasta).filePath(QLatin1String(Arquivo)) +
           QStringLiteral(" não será possível capturar !!!");
  };
  const QString sentido = QStringLiteral("Não tem sentido capturar [Cadastro de Estoque] e [Produtos com Alteração] "
                                         "pois o segunda já está contido no Primeiro !!!");
  const QString dois = QStringLiteral("Não é possível ter marcado dois tipos de captura de Movimento escolha apenas (1) !!!");
  const char* const entrada = "Movimento de Estoque ( Entrada Interna + Compra )";
  struct Caso {
    std::initializer_list<const char*> marcados;
    QDate inicio;
    std::initializer_list<const char*> ficam;
    QStringList avisos;
  } casos[] = {
      {{"Cadastro de Estoque", "Danfe"}, {2026, 3, 1}, {"Cadastro de Estoque", "Danfe"}, {}},
      {{"Cliente"}, {2026, 3, 1}, {}, {falta("cliente.zip")}},
      {{"Apuração de Caixa"}, {2026, 3, 1}, {}, {falta("apuradodet.zip")}},
      {{"Log de Atividades"}, {2026, 3, 1}, {"Log de Atividades"}, {}},
      {{"Log de Atividades"}, {2026, 4, 1}, {}, {falta("lg042026.zip")}},
      {{"Cadastro de Estoque", "Produtos com Alterações Cadastrais"}, {2026, 3, 1}, {"Cadastro de Estoque"}, {sentido}},
      {{"Movimento de Estoque"}, {2026, 3, 1}, {}, {falta("vendadet.zip")}},
      {{entrada, "Movimento de Estoque", "Fornecedor"}, {2026, 3, 1}, {}, {falta("fornec.zip"), falta("vendadet.zip")}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(qPrintable(lista(c.marcados).join(u',')));
    const Revisao r = RevisaMarcas(lista(c.marcados), programa.path(), c.inicio);
    EXPECT_EQ(r.Marcados, lista(c.ficam));
    EXPECT_EQ(r.Avisos, c.avisos);
  }
  // Both movement items with their archives: refused together.
  cria("vendadet.zip");
  const Revisao r = RevisaMarcas(lista({entrada, "Movimento de Estoque"}), programa.path(), {2026, 3, 1});
  EXPECT_EQ(r.Marcados, QStringList());
  EXPECT_EQ(r.Avisos, QStringList{dois});
}

// An installation from before the marks (its movements carry none) captured
// into one that has them: the company's closings of the period get the marks
// of what they counted, whether the movements and the closing come together or
// the movements come to a closing the shop already holds; another company's
// closing and movements of the same till, operator and shift stay as they were.
// From an installation that has the marks, they come as they were: a sale of
// the span its closing left to the next one stays unmarked.
TEST(CapturaHd, FechamentosCapturadosSemMarcasGanhamAsSuas) {
  namespace f = kvtest::fechamentos;
  const struct {
    const char* Caso;
    std::initializer_list<const char*> Itens;
    bool FechamentoNaLoja, ComMarcas;
    QStringList Marcas;
  } casos[] = {
      {"movimentos e fechamento", {"Movimento do Frente de Caixa", "Apuração de Caixa"}, false, false,
       f::marcasEsperadas()},
      {"movimentos de um fechamento já capturado", {"Movimento do Frente de Caixa"}, true, false,
       f::marcasEsperadas()},
      {"de uma instalação com as marcas", {"Movimento do Frente de Caixa", "Apuração de Caixa"}, false, true,
       {"10|08:00", "300|-", "20|-", "40|-"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    kvtest::BancoTeste outra{QStringLiteral("co")}, loja{QStringLiteral("cl")};
    f::criaTabelas(outra, c.ComMarcas);
    f::criaTabelas(loja, true);
    f::fechamentoDeAntes(outra, QStringLiteral("Loja2"));
    if (c.ComMarcas) kvtest::backup::roda(outra, "update caixa set ApuradoTurno='2026-01-12 08:00:00' where valor=10");
    f::fechamentoDeAntes(loja, QStringLiteral("Loja2"), false, c.FechamentoNaLoja);
    f::fechamentoDeAntes(loja, QStringLiteral("Matriz"));
    QTemporaryDir programa;
    const QString pasta = PastaArquivos(programa.path());
    ASSERT_TRUE(kv::backupzip::FazBackupZip(*kvtest::backup::conecta(outra), {"caixa", "apurado", "apuradodet"},
                                            pasta, programa.filePath(QStringLiteral("trabalho")), false)
                    .Ok());
    PedidoCaptura p;
    p.Empresa = QStringLiteral("Loja2");
    p.Inicio = QDate(2026, 1, 1);
    p.Fim = QDate(2026, 1, 31);
    p.Itens = lista(c.Itens);
    p.PastaLocal = pasta;
    p.Banco = loja.nome() + QStringLiteral("_cap");
    const auto con = kvtest::backup::conecta(loja);
    const ResultadoCaptura r = CapturaEmpresa(*con, p, {});
    EXPECT_EQ(r.Falhas, QStringList());
    st_mysql* m = loja.conecta();
    EXPECT_EQ(kvtest::linhasSql(m, f::marcasDe(QStringLiteral("Loja2"))), c.Marcas);
    EXPECT_EQ(kvtest::linhasSql(m, f::marcasDe(QStringLiteral("Matriz"))), (QStringList{"10|-", "300|-", "20|-", "40|-"}));
    mysql_close(m);
    kvtest::backup::roda(loja, ("drop database if exists `" + p.Banco.toStdString() + "`").c_str());
  }
}
