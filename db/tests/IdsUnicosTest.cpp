// The numbers of the registers other rows point to: drawn from counter rows and
// guarded by a unique key that the structuring adds, unless the rows already
// repeat a number, which it then names in one message.
#include <gtest/gtest.h>

#include <mysql.h>

#include "db/EstruturaTabelas.h"
#include "db/IdsUnicos.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "tests/support/KvPartidaTeste.h"

namespace {

QString chaveUnica(kvtest::Partida& p, const char* tabela, const char* coluna) {
  return p.valor(QStringLiteral("select coalesce(min(non_unique),'sem índice') from information_schema.statistics "
                                "where table_schema=database() and table_name='%1' and column_name='%2'")
                     .arg(QLatin1String(tabela), QLatin1String(coluna)));
}

TEST(IdsUnicosTest, EstruturacaoDaChaveUnicaOuNomeiaOsRepetidos) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  // The schema as the first start left it: every one of these numbers is unique.
  for (auto [t, c] : {std::pair{"cliente", "id_cliente"},
                      {"fornec", "id_fornecedor"},
                      {"clipot", "id_cliente"},
                      {"vendedor", "id_vendedor"}})
    EXPECT_EQ(chaveUnica(p, t, c), "0") << t;

  // A database of an older version: plain indexes, and customers and sellers
  // sharing numbers.
  p.executa("alter table cliente drop index id_cliente, add index id_cliente (id_cliente)");
  p.executa("alter table fornec drop index id_fornecedor");
  p.executa("alter table vendedor drop index vendedorid, add index vendedorid (id_vendedor)");
  p.executa("delete from cliente");
  p.executa("insert into cliente (fantasia,id_cliente) values ('A',5),('B',5),('C',6),('D',null),('E',null)");
  p.executa("delete from vendedor");
  p.executa("insert into vendedor (apelido,id_vendedor) values ('Ana',3),('Bia',3),('Caio',3),('Duda',9)");
  EstruturaTabelasRede(p.amb.db(), Variaveis->ConfigBase);
  ASSERT_EQ(p.roteiro.mensagens().size(), 1u) << p.roteiro.textos().join(u'\n').toStdString();
  const QString texto = p.roteiro.ultima().texto;
  EXPECT_TRUE(texto.contains("cliente.id_cliente: 5 (2 registros)")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("vendedor.id_vendedor: 3 (3 registros)")) << texto.toStdString();
  EXPECT_FALSE(texto.contains("fornec")) << texto.toStdString();
  EXPECT_EQ(chaveUnica(p, "cliente", "id_cliente"), "1");
  EXPECT_EQ(chaveUnica(p, "vendedor", "id_vendedor"), "1");
  EXPECT_EQ(chaveUnica(p, "fornec", "id_fornecedor"), "0");
  // The rows without a number took one from the counter, above the rest.
  EXPECT_EQ(p.linhas("select concat(fantasia,id_cliente) from cliente where fantasia in ('D','E') order by 1"),
            (QStringList{"D7", "E8"}));

  // The repeated numbers put right: the next run adds the keys and says nothing.
  p.roteiro.limpa();
  p.executa("update cliente set id_cliente=20 where fantasia='B'");
  p.executa("update vendedor set id_vendedor=recno+100 where apelido<>'Ana'");
  EstruturaTabelasRede(p.amb.db(), Variaveis->ConfigBase);
  EXPECT_TRUE(p.roteiro.mensagens().empty()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(chaveUnica(p, "cliente", "id_cliente"), "0");
  EXPECT_EQ(chaveUnica(p, "vendedor", "id_vendedor"), "0");
  st_mysql* outro = p.amb.conecta();
  EXPECT_TRUE(kvtest::executaSql(outro, "insert into cliente (fantasia,id_cliente) values ('F',6)")
                  .contains("Duplicate entry"));
  mysql_close(outro);
}

// A number drawn for a row that is not stored yet (another workstation's, on
// this server or another node) is never drawn again: the draw follows the
// counter, not the highest number stored.
TEST(IdsUnicosTest, NumeroSorteadoNaoVoltaAntesDeGravado) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from cliente");
  p.executa("insert into cliente (fantasia,id_cliente) values ('A',4)");
  const qint64 outro = ProximoCodigo(p.rede(), "cliente", "id_cliente");
  EXPECT_EQ(outro, 5);
  EXPECT_EQ(ProximoCodigo(p.rede(), "cliente", "id_cliente"), 6);
  // A block: its first code, the next draw above its last.
  EXPECT_EQ(ProximosCodigos(p.rede(), "cliente", "id_cliente", 1000), 7);
  EXPECT_EQ(ProximoCodigo(p.rede(), "cliente", "id_cliente"), 1007);
  EXPECT_EQ(ProximosCodigos(p.rede(), "cliente", "id_cliente", 0), 0);
  // Sellers and resellers share one numbering.
  p.executa("delete from vendedor");
  p.executa("insert into revenda (id_revenda,nome) values (30,'Revenda')");
  EXPECT_EQ(ProximoCodigo(p.rede(), "vendedor", "id_vendedor", nullptr, AcimaDosVendedores(p.rede())), 31);
}

// Archived payables and receivables without a number take one from recpag's own
// numbering: an entry posted afterwards never gets the number of an archived one.
TEST(IdsUnicosTest, ContaArquivadaSemNumeroNaoTomaONumeroDeUmaNova) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from recpag");
  p.executa("delete from hstconta");
  p.executa("insert into recpag (tipo,documento) values ('1','A'),('1','B')");
  p.executa("insert into hstconta (documento,id_recpag) values ('VELHA1',null),('VELHA2',null)");
  p.modulo->CriaRecPag(nullptr, p.rede());
  p.modulo->CriaHstConta(nullptr, p.rede());
  EXPECT_EQ(p.valor("select count(*) from hstconta where id_recpag is null"), "0");
  EXPECT_EQ(p.valor("select count(*) from recpag"), "2");
  // New entries posted afterwards, numbered as the structuring numbers them.
  p.executa("insert into recpag (tipo,documento) values ('1','C'),('1','D'),('1','E')");
  p.modulo->CriaRecPag(nullptr, p.rede());
  EXPECT_EQ(p.valor("select count(*) from recpag r join hstconta h on h.id_recpag=r.id_recpag"), "0");
  EXPECT_EQ(p.valor("select count(distinct id_recpag) from hstconta"), "2");
}

// Entries without a number (posted by roads that give none) numbered by the
// structuring as a new entry is: the record number where no entry nor archived
// one holds it, else one drawn above every number held. Entry 11's record
// number is held by entry 10 (numbered 11 because 10 was an archived one's),
// entry 13's by an archived one; entry 12 keeps its own.
TEST(IdsUnicosTest, LancamentoSemNumeroNaoTomaONumeroDeOutro) {
  kvtest::Partida p;
  ASSERT_TRUE(p.iniciaDoModelo());
  p.executa("delete from recpag");
  p.executa("delete from hstconta");
  p.executa("insert into hstconta (documento,id_recpag) values ('VELHA10',10),('VELHA13',13)");
  p.executa("insert into recpag (recno,tipo,documento,id_recpag) values (10,'1','A',11),(11,'1','B',null),"
            "(12,'1','C',0),(13,'1','D',null)");
  p.modulo->CriaRecPag(nullptr, p.rede());
  EXPECT_EQ(p.valor("select count(*) from recpag where id_recpag is null or id_recpag=0"), "0");
  EXPECT_EQ(p.valor("select count(distinct id_recpag) from recpag"), "4");
  EXPECT_EQ(p.valor("select count(*) from recpag r join hstconta h on h.id_recpag=r.id_recpag"), "0");
  EXPECT_EQ(p.valor("select concat(id_recpag,'|',recno) from recpag where documento='C'"), "12|12");
  EXPECT_EQ(p.valor("select id_recpag from recpag where documento='A'"), "11");
}

}  // namespace
