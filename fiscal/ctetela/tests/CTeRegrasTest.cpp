// The CT-e register's rules on the test server: the record rule and the key
// of a new bill (two connections at once), the filter, the deletion with every
// detail row of the bill, the documents tab's steps and the grids' key guard.
#include <gtest/gtest.h>
#include <mysql.h>

#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/ctetela/CTeRegras.h"
#include "fiscal/mdfetela/tests/UnidadesDaOutraEstacaoTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {
namespace {

using namespace ctetela;
using namespace Qt::StringLiterals;

// Every table a bill's detail rows live in.
const char* const TabelasDetalhe[] = {"condutores", "relacaoreboque", "valepedagio", "codpass", "obscontribuinte",
                                      "obsfisco", "ordemcoleta", "detalhecarga", "seguro", "autorizadownload",
                                      "notareferencia", "unidadetransportecarga", "lacres"};

// Every test starts from the model database with the bills, their detail tables, the companies and
// the natures emptied. Counts and keys can therefore be compared as exact numbers, without
// allowing for rows left by another test.
class CTeRegras : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    p.executa("delete from danfecte");
    for (const char* t : TabelasDetalhe) p.executa(u"delete from "_s + QLatin1String(t));
    p.executa("delete from empresa");
    // LOJA carries both defaults the record rule can copy, series 4 and an RNTRC. FILIAL has them
    // blank, which leads to series "1" and an empty RNTRC.
    p.executa("insert into empresa (descricao,seriecte,rntrc) values ('LOJA','4','12345678'),('FILIAL','','')");
    p.executa("delete from natureza");
    p.executa("insert into natureza (codigo,descricao) values ('5353','Transporte')");
  }
  // Opens the register without the filter, so the tests can append through the same dataset class
  // that draws the key on the write.
  void abre(TConhecimentos& c) {
    c.SQL.SetText(SqlConhecimentosTodos());
    c.Open();
  }
  Partida p;
};

TEST_F(CTeRegras, RegraDoRegistroCompletaOuRecusa) {
  struct Caso {
    const char* empresa;
    const char* natureza;
    const char* serie;
    const char* rntrc;
    const char* recusa;  // column refused; empty: stored
    bool vermelha;
    // Compared in every case except a refused company. The rows refused for their nature still
    // expect "4", so the series must be filled in before the nature is checked.
    const char* serieFinal;
    // Compared only for rows that are accepted; a refused row may stop before its RNTRC is
    // completed.
    const char* rntrcFinal;
  };
  // The first two cases show that a company of spaces counts as blank. The last nature holds
  // quotes and must be looked up as one whole value: it matches no code and is refused like 6999.
  const Caso casos[] = {
      {"", "", "", "", "empresa", false, "", ""},
      {"  ", "5353", "", "", "empresa", false, "", ""},
      {"LOJA", "", "", "", "", false, "4", "12345678"},
      {"LOJA", "5353", "2", "999", "", false, "2", "999"},  // typed values stay
      {"FILIAL", "", "", "", "", false, "1", ""},           // blank seriecte and rntrc
      {"OUTRA", "", "", "", "", false, "1", ""},            // a company not in the table
      {"LOJA", "6999", "", "", "natureza", true, "4", ""},  // a nature that does not exist
      {"LOJA", "x' or '1'='1", "", "", "natureza", true, "4", ""},
  };
  TConhecimentos c(p.rede());
  abre(c);
  for (const Caso& k : casos) {
    c.Append();
    c.FieldByName("empresa")->SetAsString(QString::fromLatin1(k.empresa));
    c.FieldByName("natureza")->SetAsString(QString::fromLatin1(k.natureza));
    c.FieldByName("serie")->SetAsString(QString::fromLatin1(k.serie));
    c.FieldByName("rntrc")->SetAsString(QString::fromLatin1(k.rntrc));
    // The rule is called on a row still in insert and nothing is posted, so no case draws a key or
    // stores a bill.
    const RecusaConhecimento r = ConfereConhecimento(&c, p.rede(), u"Ana"_s);
    EXPECT_EQ(r.Coluna, QString::fromLatin1(k.recusa)) << k.empresa << '/' << k.natureza;
    EXPECT_EQ(r.Vermelha, k.vermelha) << k.empresa << '/' << k.natureza;
    // Holds for the refused rows too: the operator is filled in before any refusal returns.
    EXPECT_EQ(c.FieldByName("operador")->AsString(), "Ana");
    if (r.Coluna != u"empresa") {
      EXPECT_EQ(c.FieldByName("serie")->AsString(), k.serieFinal) << k.empresa;
    }
    if (r.vazia()) {
      EXPECT_EQ(c.FieldByName("rntrc")->AsString(), k.rntrcFinal) << k.empresa;
    }
    // Drops the row in insert, so the next case appends a blank one and inherits no series or
    // RNTRC.
    c.Cancel();
  }
  // One row serves both refusals: first without a company, then with a company and an unknown
  // nature. The texts begin with a comma because the user's name is put before them.
  c.Append();
  EXPECT_EQ(ConfereConhecimento(&c, p.rede(), u"Ana"_s).Texto, ", o campo empresa está em branco, deve ser preenchido!");
  c.FieldByName("empresa")->SetAsString("LOJA");
  c.FieldByName("natureza")->SetAsString("1");
  EXPECT_EQ(ConfereConhecimento(&c, p.rede(), u"Ana"_s).Texto, ", Natureza da Operação não existe, verifique !!!");
}

// The key: 1 for the first bill, then the highest plus one; an edit keeps it;
// two connections saving at once take different keys.
TEST_F(CTeRegras, ChaveDoPrimeiroEUmDepoisOMaiorMaisUmSemRepetir) {
  TConhecimentos c(p.rede());
  abre(c);
  // Posts a bill without id_cte, so the dataset has to draw it, and reads the key back from the
  // row just written.
  auto novo = [&] {
    c.Append();
    c.FieldByName("empresa")->SetAsString("LOJA");
    c.Post();
    return c.FieldByName("id_cte")->AsInteger();
  };
  EXPECT_EQ(novo(), 1);
  // Stored behind the dataset's back, so the counter still stands at 1 while the highest key in
  // the table is 41. The next draw must follow the table and give 42.
  p.executa("insert into danfecte (id_cte,empresa) values (41,'LOJA')");
  EXPECT_EQ(novo(), 42);
  c.Edit();
  c.FieldByName("serie")->SetAsString("9");
  c.Post();
  EXPECT_EQ(c.FieldByName("id_cte")->AsInteger(), 42);

  // A second workstation drawing while this one's posting holds the counter
  // waits for it (here it gives up after a one-second lock wait).
  st_mysql* outra = p.amb.conecta();
  ASSERT_NE(outra, nullptr);
  // Without the short wait the test would stall for the server's full lock timeout: both
  // connections run on this one thread, and the posting cannot end until the blocked update
  // returns.
  ASSERT_EQ(mysql_query(outra, "set session innodb_lock_wait_timeout=1"), 0);
  unsigned int erro = 0;
  // The posting stays open for the whole lambda, so the lock taken by the draw is still held when
  // the second connection tries to write the same counter row.
  ExecutaLancamento(
      [&] {
        EXPECT_EQ(ProximoIdConhecimento(p.rede()), 43);
        mysql_query(outra, "update contadorcodigo set ultimo=ultimo+1 where nome='danfecte.id_cte'");
        // Read straight after the update, because the next call on that connection would replace
        // the error number.
        erro = mysql_errno(outra);
      },
      p.rede());
  // 1205 is MySQL's lock wait timeout. A value of 0 would mean that the update went through and
  // the counter row was not locked.
  EXPECT_EQ(erro, 1205u);
  mysql_close(outra);
  // 44 and not 43: the posting above drew 43 without storing a bill. The highest stored key is
  // still 42, but the counter remembers 43 and the draw goes above the larger of the two.
  EXPECT_EQ(novo(), 44);
  // count(distinct) skips nulls, so this fails on a repeated key and also on a bill stored without
  // one.
  EXPECT_EQ(p.valor("select count(distinct id_cte)=count(*) from danfecte"), "1");
}

TEST_F(CTeRegras, FiltroNaTabelaDosConhecimentos) {
  p.executa("insert into danfecte (empresa,nf,autorizacao,emissao,CHV_CTe) values "
            "('LOJA','123','Autorizado','2026-02-10 10:00','4326A'),('LOJA','1234','Cancelado','2026-03-10 10:00','4326B'),"
            "('FILIAL','99','Autorizado','2026-02-11 10:00','3526C'),"
            // In the last minute of the period's end.
            "('FILIAL','77','Autorizado','2026-02-28 23:59:30','3526D')");
  // Runs the filter's statement with its bound values and returns the bill numbers. They are
  // sorted as text, so "1234" comes before "77" and the order of the statement does not matter.
  // The fields of the filter are status, company, number, key, start and end of the period.
  auto linhas = [&](const mdfetela::FiltroManifestos& f) {
    const ConsultaCTe r = MontaFiltroCTe(f);
    EXPECT_TRUE(r.Recusa.isEmpty());
    TZQuery q(p.rede());
    EXPECT_TRUE(AbreConsultaParametros(&q, p.rede(), r.Sql, r.Parametros)) << r.Sql.toStdString();
    QStringList nf;
    for (q.First(); !q.Eof(); q.Next()) nf << q.FieldByName("nf")->AsString();
    nf.sort();
    return nf;
  };
  EXPECT_EQ(linhas({"", "", "23", "", "", ""}), QStringList({"123", "1234"}));  // any part of the number
  EXPECT_EQ(linhas({"Autorizado", "LOJA", "", "", "", ""}), QStringList({"123"}));
  EXPECT_EQ(linhas({"", "", "", "4326", "", ""}), QStringList({"123", "1234"}));
  // The end is typed to the minute, yet the bill of 23:59:30 must be found: the last minute counts
  // up to its final second. The bill of 10 March stays out.
  EXPECT_EQ(linhas({"", "", "", "", "01/02/2026 00:00", "28/02/2026 23:59"}), QStringList({"123", "77", "99"}));
  EXPECT_EQ(linhas({"", "", "", "", "", ""}), QStringList({"123", "1234", "77", "99"}));
  // A period with only one of its two ends is refused rather than read as open.
  EXPECT_FALSE(MontaFiltroCTe({"", "", "", "", "01/02/2026 00:00", ""}).Recusa.isEmpty());
  const ConsultaCTe recentes = SqlConhecimentosRecentes(u"LOJA"_s);
  TZQuery q(p.rede());
  ASSERT_TRUE(AbreConsultaParametros(&q, p.rede(), recentes.Sql, recentes.Parametros));
  EXPECT_EQ(q.RecordCount(), 2);
}

// Two bills with rows in every detail table, and an MDF-e sharing the first's
// key: deleting the first removes its rows only, all or nothing.
TEST_F(CTeRegras, ExclusaoLevaTodasAsLinhasDoConhecimento) {
  // The recno differs from the id_cte on purpose: the deletion is given 10, but the detail rows
  // hang on key 1.
  p.executa("insert into danfecte (recno,id_cte,empresa) values (10,1,'LOJA'),(20,2,'LOJA')");
  struct Dono {
    int id;
    const char* tipo;
  };
  // The third owner has the same number as the first and differs only in its kind, so a delete
  // that ignored the column tipo would take its rows as well.
  for (const Dono d : {Dono{1, "CTe"}, Dono{2, "CTe"}, Dono{1, "MDFe"}}) {
    const QString id = QString::number(d.id), tipo = u"'"_s + QLatin1String(d.tipo) + u"'"_s;
    // Gives each owner its own range of keys: 100 for the first bill, 200 for the second and 150
    // for the MDF-e. The transport unit is base + 1 and the cargo unit base + 2.
    const int base = d.id * 100 + (QLatin1String(d.tipo) == u"MDFe" ? 50 : 0);
    for (const char* t : {"condutores", "relacaoreboque", "valepedagio", "codpass", "obscontribuinte", "obsfisco",
                          "ordemcoleta", "detalhecarga", "seguro", "autorizadownload"})
      p.executa(u"insert into %1 (id_tabela,tipo) values (%2,%3)"_s.arg(QLatin1String(t), id, tipo));
    p.executa(u"insert into notareferencia (id_tabela,tipo,id_referencia) values (%1,%2,%3)"_s.arg(id, tipo).arg(base));
    // Both kinds of unit keep their parent in id_referencia. For base 100, transport unit 101
    // points to NF-e 100 and cargo unit 102 points to transport unit 101.
    p.executa(u"insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino) values "
              "(%1,%2,%3,'T'),(%4,%1,%3,'C')"_s.arg(base + 1).arg(base).arg(tipo).arg(base + 2));
    // The column id_undtransporte holds the owner of the seal, whatever it is: 101, 102, or the
    // bill's own key 1 for "Cabeçalho". Only destinolacre tells them apart.
    p.executa(u"insert into lacres (id_undtransporte,tipo,destinolacre) values (%1,%2,'Transporte'),"
              "(%3,%2,'Carga'),(%4,%2,'Cabeçalho')"_s.arg(base + 1).arg(tipo).arg(base + 2).arg(id));
  }
  auto retrato = [&] {
    QStringList r;
    for (const char* t : TabelasDetalhe) r << p.valor(u"select count(*) from "_s + QLatin1String(t));
    return r;
  };
  const QStringList antes = retrato();
  // Makes the statement on seguro fail with 1146, MySQL's error for a table that does not exist; 0
  // lets the other statements run.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains(u"from seguro") ? 1146 : 0; });
  EXPECT_ANY_THROW(ExcluiConhecimento(p.rede(), 10, QString()));
  // The failure must be lifted here, or the real deletion below would raise as well.
  kv::teste::defineFalhaLancamento({});
  EXPECT_EQ(retrato(), antes);
  EXPECT_EQ(p.valor("select count(*) from danfecte"), "2");

  // The bills were inserted without an authorisation state, which the empty string matches.
  ExcluiConhecimento(p.rede(), 10, QString());
  EXPECT_EQ(p.linhas("select id_cte from danfecte"), QStringList({"2"}));
  for (const char* t : {"condutores", "relacaoreboque", "valepedagio", "codpass", "obscontribuinte", "obsfisco",
                        "ordemcoleta", "detalhecarga", "seguro", "autorizadownload", "notareferencia"})
    EXPECT_EQ(p.linhas(u"select concat(id_tabela,tipo) from "_s + QLatin1String(t) + u" order by 1"_s),
              QStringList({"1MDFe", "2CTe"}))
        << t;
  // Units carry no bill key, so they are checked by their own: 101 and 102 went with the first
  // bill.
  EXPECT_EQ(p.linhas("select concat(id_undtransporte,tipo) from unidadetransportecarga order by 1"),
            QStringList({"151MDFe", "152MDFe", "201CTe", "202CTe"}));
  EXPECT_EQ(p.linhas("select concat(id_undtransporte,destinolacre,tipo) from lacres order by 1"),
            QStringList({"151TransporteMDFe", "152CargaMDFe", "1CabeçalhoMDFe", "201TransporteCTe", "202CargaCTe",
                         "2CabeçalhoCTe"}));
}

// A transport unit, its cargo unit and their seals added under the bill's
// NF-e by another workstation ("12") while "a0" deletes the bill (after a0
// listed the NF-e): they go with it, where the transport unit went and its
// cargo unit and the seals were left owned by nothing.
TEST_F(CTeRegras, ExclusaoLevaOQueOutraEstacaoAcrescentouNoMeio) {
  DuasEstacoes e(p.amb);
  p.executa("insert into danfecte (recno,id_cte,empresa) values (10,1,'LOJA')");
  p.executa("insert into notareferencia (id_tabela,tipo,id_referencia) values (1,'CTe',300)");
  p.executa("insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino) values "
            "(301,300,'CTe','T')");
  // The other station's rows go in just before the first statement that begins with this text. The
  // match depends on how the deletion words its query.
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.startsWith(u"select id_undtransporte"); },
      [&] { AcrescentaUnidadesNaOutraEstacao(e.B, u"CTe"_s); });
  ASSERT_TRUE(ExcluiConhecimento(p.rede(), 10, QString()));
  // Without this check the test could pass with nothing added, since the four tables would end
  // empty either way.
  EXPECT_TRUE(outra.disparou());
  for (const char* t : {"danfecte", "notareferencia", "unidadetransportecarga", "lacres"})
    EXPECT_EQ(p.valor(u"select count(*) from "_s + QLatin1String(t)), u"0"_s) << t;
}

// A bill "12" is transmitting (its send or an event holds its
// transmission) is not deleted at "a0", which read it unsent: the row of a
// document the authority may already hold stays; once "12" is done it goes.
TEST_F(CTeRegras, ExclusaoEsperaATransmissaoDeOutraEstacao) {
  DuasEstacoes e(p.amb);
  p.executa("insert into danfecte (recno,id_cte,empresa) values (10,1,'LOJA')");
  // The lock's name is built from the table and the recno, 10 here, not from the id_cte.
  TTravaRede outra(mdfetela::NomeTravaTransmissao(u"danfecte"_s, 10));
  ASSERT_TRUE(outra.Toma(e.B.Rede.get()));
  // A bill being transmitted is an answer of false, not an exception, and the row stays.
  EXPECT_FALSE(ExcluiConhecimento(p.rede(), 10, QString()));
  EXPECT_EQ(p.valor("select count(*) from danfecte"), u"1"_s);
  outra.Libera();
  EXPECT_TRUE(ExcluiConhecimento(p.rede(), 10, QString()));
  EXPECT_EQ(p.valor("select count(*) from danfecte"), u"0"_s);
}

TEST(CTeRegrasSemBanco, InclusaoDaAbaDeDocumentosPorAlvo) {
  struct Caso {
    AlvoDocumentos alvo;
    const char* id;
    const char* pai;
    const char* abridor;
    const char* dono;
    // The units take "T" or "C" and the seals "Transporte" or "Carga", the same words the rows
    // carry in destino and destinolacre.
    const char* terceiro;
    const char* recusa;
  };
  // Without a parent row the targets differ: a transport unit or its seal does nothing silently,
  // while a cargo unit or its seal is refused with a text.
  const Caso casos[] = {
      {AlvoDocumentos::Nenhum, "9", "1", "", "", "", ""},
      {AlvoDocumentos::Referenciadas, "", "", "", "", "", ""},  // no bill row: nothing
      {AlvoDocumentos::Referenciadas, "9", "", "EditarReferenciada", "9", "", ""},
      {AlvoDocumentos::UnidadesTransporte, "9", "", "", "", "", ""},
      {AlvoDocumentos::UnidadesTransporte, "9", "31", "EditarunidadeTransporteCarga", "31", "T", ""},
      {AlvoDocumentos::LacresTransporte, "9", "", "", "", "", ""},
      {AlvoDocumentos::LacresTransporte, "9", "40", "EditarLacres", "40", "Transporte", ""},
      {AlvoDocumentos::UnidadesCarga, "9", "", "", "", "",
       ", é necessário incluir uma unidade de transporte antes de incluir a unidade de carga!"},
      {AlvoDocumentos::UnidadesCarga, "9", "40", "EditarunidadeTransporteCarga", "40", "C", ""},
      {AlvoDocumentos::LacresCarga, "9", "", "", "", "", ", é necessário incluir uma unidade de carga antes de continuar!"},
      {AlvoDocumentos::LacresCarga, "9", "41", "EditarLacres", "41", "Carga", ""},
  };
  for (const Caso& c : casos) {
    const mdfetela::InclusaoDocumento i = InclusaoNoAlvo(c.alvo, QString::fromLatin1(c.id), QString::fromLatin1(c.pai));
    const int alvo = static_cast<int>(c.alvo);
    // Read as UTF-8 because the refusals have accented letters, which Latin-1 would garble; the
    // other fields are plain ASCII.
    EXPECT_EQ(i.Recusa, QString::fromUtf8(c.recusa)) << alvo;
    EXPECT_EQ(i.Abridor, QString::fromLatin1(c.abridor)) << alvo;
    EXPECT_EQ(i.Dono, QString::fromLatin1(c.dono)) << alvo;
    EXPECT_EQ(i.Terceiro, QString::fromLatin1(c.terceiro)) << alvo;
  }
  EXPECT_EQ(PerguntaExclusaoNoAlvo(AlvoDocumentos::UnidadesTransporte), "Deseja excluir aunidade de transporte selecionada?");
  ListaCTe l;
  EXPECT_FALSE(ListaDoAlvo(AlvoDocumentos::Nenhum, &l));
}

TEST(CTeRegrasSemBanco, GuardaDeTeclasNaoAcrescentaLinha) {
  struct Caso {
    TeclaGrade tecla;
    bool editavel, ultimaLinha, ultimaColuna, engole;
  };
  // Insert depends on the editing alone and is let through on a grid that does not edit, even on
  // the last cell. Down needs the last row; Tab needs the last row and the last column together,
  // so it still moves between cells elsewhere.
  const Caso casos[] = {
      {TeclaGrade::Insert, true, false, false, true},  {TeclaGrade::Insert, false, true, true, false},
      {TeclaGrade::Baixo, true, true, false, true},    {TeclaGrade::Baixo, true, false, false, false},
      {TeclaGrade::Tab, true, true, true, true},       {TeclaGrade::Tab, true, true, false, false},
      {TeclaGrade::Tab, true, false, true, false},     {TeclaGrade::Outra, true, true, true, false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(EngoleTeclaGrade(c.tecla, c.editavel, c.ultimaLinha, c.ultimaColuna), c.engole)
        << static_cast<int>(c.tecla) << c.editavel << c.ultimaLinha << c.ultimaColuna;
}

}  // namespace
}  // namespace kvtest
