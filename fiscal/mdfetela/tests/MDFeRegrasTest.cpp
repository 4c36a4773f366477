// The MDF-e register's rules on the test server: the record rule and the number
// of a new manifest, the filter, the deletion with the manifest's rows, the
// counts of the totals and the documents tab's steps.
#include <gtest/gtest.h>
#include <mysql.h>

#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/mdfetela/MDFeRegras.h"
#include "fiscal/mdfetela/tests/UnidadesDaOutraEstacaoTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {
namespace {

using namespace mdfetela;
using namespace Qt::StringLiterals;

class MDFeRegras : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    for (const char* t : {"danfemdfe", "localcargadescarga", "ufpercurso", "condutores", "relacaoreboque",
                          "valepedagio", "notareferencia", "unidadetransportecarga", "lacres", "autorizadownload"})
      p.executa(u"delete from "_s + QLatin1String(t));
    p.executa("delete from empresa");
    p.executa("insert into empresa (descricao,seriemdfe) values ('LOJA','7'),('FILIAL','')");
  }
  // A new register row with the given company and vehicle, posted.
  void novo(TManifestos& m, const QString& empresa, const QString& veiculo, const QString& serie = {}) {
    m.Append();
    if (!empresa.isEmpty()) m.FieldByName("empresa")->SetAsString(empresa);
    if (!veiculo.isEmpty()) m.FieldByName("id_veiculo")->SetAsString(veiculo);
    if (!serie.isEmpty()) m.FieldByName("serie")->SetAsString(serie);
  }
  Partida p;
};

// A transport unit, its cargo unit and their seals added under the manifest's
// document by another workstation ("12") while "a0" deletes the manifest
// (after a0 listed the documents): they go with it, where the transport unit
// went and its cargo unit and the seals were left owned by nothing.
TEST_F(MDFeRegras, ExclusaoLevaOQueOutraEstacaoAcrescentouNoMeio) {
  DuasEstacoes e(p.amb);
  p.executa("insert into danfemdfe (recno,id_mdfe,empresa) values (10,1,'LOJA')");
  p.executa("insert into localcargadescarga (recno,id_tabela,tipo,cargadescarga) values (101,1,'MDFe','D')");
  p.executa("insert into notareferencia (id_tabela,tipo,id_referencia) values (101,'MDFe',300)");
  p.executa("insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino) values "
            "(301,300,'MDFe','T')");
  kvtest::AntesDoComando outra(
      [](const QString& sql) { return sql.startsWith(u"delete from notareferencia"); },
      [&] { AcrescentaUnidadesNaOutraEstacao(e.B, u"MDFe"_s); });
  ASSERT_TRUE(ExcluiManifesto(p.rede(), 10, QString()));
  EXPECT_TRUE(outra.disparou());
  for (const char* t : {"danfemdfe", "localcargadescarga", "notareferencia", "unidadetransportecarga", "lacres"})
    EXPECT_EQ(p.valor(u"select count(*) from "_s + QLatin1String(t)), u"0"_s) << t;
}

// A manifest "12" is transmitting (its send or an event holds its
// transmission) is not deleted at "a0", which read it unsent: the row of a
// document the authority may already hold stays; once "12" is done it goes.
TEST_F(MDFeRegras, ExclusaoEsperaATransmissaoDeOutraEstacao) {
  DuasEstacoes e(p.amb);
  p.executa("insert into danfemdfe (recno,id_mdfe,empresa) values (10,1,'LOJA')");
  TTravaRede outra(NomeTravaTransmissao(u"danfemdfe"_s, 10));
  ASSERT_TRUE(outra.Toma(e.B.Rede.get()));
  EXPECT_FALSE(ExcluiManifesto(p.rede(), 10, QString()));
  EXPECT_EQ(p.valor("select count(*) from danfemdfe"), u"1"_s);
  outra.Libera();
  EXPECT_TRUE(ExcluiManifesto(p.rede(), 10, QString()));
  EXPECT_EQ(p.valor("select count(*) from danfemdfe"), u"0"_s);
}

TEST_F(MDFeRegras, RegraDoRegistroRecusaOuCompletaASerie) {
  struct Caso {
    const char* empresa;
    const char* veiculo;
    const char* serie;
    const char* recusa;  // the column refused, empty when stored
    const char* serieGravada;
  };
  const Caso casos[] = {
      {"", "1", "", "empresa", ""},
      {"   ", "1", "", "empresa", ""},
      {"LOJA", "", "", "id_veiculo", ""},
      {"LOJA", "1", "", "", "7"},
      {"FILIAL", "1", "", "", "1"},      // blank seriemdfe
      {"OUTRA", "1", "", "", "1"},       // a company the table does not hold
      {"LOJA", "1", "3", "", "3"},       // a typed series stays
      {"O'Hara", "1", "", "", "1"},      // a quote in the company is only a value
  };
  TManifestos m(p.rede());
  m.SQL.SetText(SqlManifestosRecentes());
  m.Open();
  for (const Caso& c : casos) {
    novo(m, c.empresa, c.veiculo, c.serie);
    const RecusaManifesto r = ConfereManifesto(&m, p.rede());
    EXPECT_EQ(r.Coluna, QString::fromLatin1(c.recusa)) << c.empresa << "/" << c.veiculo;
    if (r.vazia()) {
      EXPECT_EQ(m.FieldByName("serie")->AsString(), c.serieGravada) << c.empresa;
    }
    m.Cancel();
  }
  const RecusaManifesto empresa = [&] {
    novo(m, "", "1");
    return ConfereManifesto(&m, p.rede());
  }();
  EXPECT_EQ(empresa.Texto, ", o campo empresa está em branco, deve ser preenchido!");
}

TEST_F(MDFeRegras, NumeroDoPrimeiroEUmEDepoisOMaiorMaisUm) {
  TManifestos m(p.rede());
  m.SQL.SetText(SqlManifestosRecentes());
  m.Open();
  novo(m, "LOJA", "1");
  m.Post();
  EXPECT_EQ(m.FieldByName("id_mdfe")->AsInteger(), 1);
  p.executa("insert into danfemdfe (id_mdfe,empresa) values (41,'LOJA')");
  novo(m, "LOJA", "1");
  m.Post();
  EXPECT_EQ(m.FieldByName("id_mdfe")->AsInteger(), 42);
  // An edit keeps its number; a typed number is kept.
  m.Edit();
  m.FieldByName("serie")->SetAsString("2");
  m.Post();
  novo(m, "LOJA", "1");
  m.FieldByName("id_mdfe")->SetAsInteger(100);
  m.Post();
  EXPECT_EQ(p.linhas("select id_mdfe from danfemdfe order by id_mdfe"),
            QStringList({"1", "41", "42", "100"}));
}

// While one workstation's posting draws the number, another's draw waits for it
// (here it gives up after the one-second lock wait) instead of taking the same one.
TEST_F(MDFeRegras, SorteioTravaAteOFimDoLancamento) {
  p.executa("insert into danfemdfe (id_mdfe,empresa) values (5,'LOJA')");
  st_mysql* outra = p.amb.conecta();
  ASSERT_NE(outra, nullptr);
  ASSERT_EQ(mysql_query(outra, "set session innodb_lock_wait_timeout=1"), 0);
  unsigned int erro = 0;
  ExecutaLancamento(
      [&] {
        EXPECT_EQ(ProximoIdManifesto(p.rede()), 6);
        mysql_query(outra, "update contadorcodigo set ultimo=ultimo+1 where nome='danfemdfe.id_mdfe'");
        erro = mysql_errno(outra);
      },
      p.rede());
  EXPECT_EQ(erro, 1205u);
  mysql_close(outra);
  // A number drawn is not drawn again, even when its manifest was never stored.
  EXPECT_EQ(ProximoIdManifesto(p.rede()), 7);
}

TEST_F(MDFeRegras, FiltroMontaCondicoesComValoresLigados) {
  struct Caso {
    FiltroManifestos f;
    const char* sql;
    QStringList valores;
    bool recusa = false;
  };
  const Caso casos[] = {
      {{"Autorizado", "", "", "", "", ""}, "select * from danfemdfe where autorizacao like :status", {"Autorizado%"}},
      // The end minute holds its seconds.
      {{"", "", "", "", "01/02/2026 00:00", "28/02/2026 23:59"},
       "select * from danfemdfe where emissao>=:inicio and emissao<=:fim",
       {"2026-02-01 00:00:00", "2026-02-28 23:59:59"}},
      {{"Cancel", "LOJA", "12", "3526", "01/02/2026 00:00", "28/02/2026 23:59"},
       "select * from danfemdfe where emissao>=:inicio and emissao<=:fim and autorizacao like :status and "
       "empresa=:empresa and nf like :numero and chv_mdfe like :chave",
       {"2026-02-01 00:00:00", "2026-02-28 23:59:59", "Cancel%", "LOJA", "%12%", "3526%"}},
      {{"", "", "", "", "", ""}, "select * from danfemdfe", {}},
      {{" ", " ", "  ", " ", "", ""}, "select * from danfemdfe", {}},
      {{"", "", "a_b%", "", "", ""}, "select * from danfemdfe where nf like :numero", {"%A\\_B\\%%"}},
      // One date alone, an empty day, or a day that is no date.
      {{"", "", "", "", "01/02/2026 00:00", "  /  /       :  "}, "", {}, true},
      {{"", "", "", "", "00/  /", "01/02/2026 00:00"}, "", {}, true},
      {{"", "", "", "", "31/02/2026 00:00", "01/03/2026 00:00"}, "", {}, true},
      // A day typed in part: its first place blank is the day itself; a day blank
      // or zero in both fields is refused, never the period dropped.
      {{"", "", "", "", " 5/02/2026 10:00", "28/02/2026   :  "},
       "select * from danfemdfe where emissao>=:inicio and emissao<=:fim",
       {"2026-02-05 10:00:00", "2026-02-28 23:59:59"}},
      {{"", "", "", "", "  /02/2026 00:00", "  /03/2026 00:00"}, "", {}, true},
      {{"", "", "", "", "00/02/2026 00:00", "00/03/2026 00:00"}, "", {}, true},
      {{"", "", "", "", " 0/02/2026   :  ", "_1/03/2026   :  "}, "", {}, true},
      {{"", "", "", "", "01/02/2026 1_:__", "01/03/2026 00:00"}, "", {}, true},
  };
  for (const Caso& c : casos) {
    const ConsultaManifestos r = MontaFiltro(c.f);
    EXPECT_EQ(!r.Recusa.isEmpty(), c.recusa) << c.sql;
    EXPECT_EQ(r.Sql, QString::fromLatin1(c.sql));
    QStringList valores;
    for (const ParametroSql& v : r.Parametros) valores << v.Valor.toString();
    EXPECT_EQ(valores, c.valores) << c.sql;
  }
  // The refusal names the field to mend.
  EXPECT_EQ(MontaFiltro({"", "", "", "", "  /02/2026 00:00", "00/03/2026 00:00"}).Recusa,
            ", a data de emissão inicial informada não é válida, verifique!");
  EXPECT_EQ(MontaFiltro({"", "", "", "", "01/02/2026 00:00", "00/03/2026 00:00"}).Recusa,
            ", a data de emissão final informada não é válida, verifique!");
  EXPECT_EQ(MontaFiltro({"", "", "", "", "01/02/2026 00:00", ""}).Recusa,
            ", quando escolher o período defina o início e fim para prosseguir ou deixe os dois campos de data em "
            "branco!");

  // On the server: a quote in a value is a value.
  p.executa("insert into danfemdfe (empresa,nf,autorizacao,emissao) values ('LOJA','10','Autorizado','2026-02-10'),"
            "('LOJA','11','Cancelado','2026-03-10'),('X','12','Autorizado','2026-02-11')");
  auto conta = [&](const FiltroManifestos& f) {
    const ConsultaManifestos r = MontaFiltro(f);
    TZQuery q(p.rede());
    EXPECT_TRUE(AbreConsultaParametros(&q, p.rede(), r.Sql, r.Parametros));
    return q.RecordCount();
  };
  EXPECT_EQ(conta({"Autorizado", "LOJA", "", "", "", ""}), 1);
  EXPECT_EQ(conta({"", "", "", "", "01/02/2026 00:00", "28/02/2026 23:59"}), 2);
  EXPECT_EQ(conta({"x' or '1'='1", "", "", "", "", ""}), 0);
}

// Two manifests with rows of every kind, and a CT-e that shares the first one's
// id: deleting the first removes its rows only.
TEST_F(MDFeRegras, ExclusaoLevaAsLinhasDoManifestoNaMesmaTransacao) {
  p.executa("insert into danfemdfe (recno,id_mdfe,empresa) values (10,1,'LOJA'),(20,2,'LOJA')");
  for (const QString& t : {u"MDFe"_s, u"CTe"_s})
    for (int id : {1, 2}) {
      if (t == u"CTe" && id == 2) continue;
      const QString v = QString::number(id), k = u"'"_s + t + u"'"_s;
      const QString base = QString::number(id * 100 + (t == u"CTe" ? 50 : 0));  // keys of this owner's rows
      p.executa(u"insert into localcargadescarga (recno,id_tabela,tipo,cargadescarga) values (%1,%2,%3,'C'),"
                "(%4,%2,%3,'D')"_s.arg(base, v, k, QString::number(base.toInt() + 1)));
      for (const char* tab : {"ufpercurso", "condutores", "relacaoreboque", "valepedagio", "autorizadownload"})
        p.executa(u"insert into %1 (id_tabela,tipo) values (%2,%3)"_s.arg(QLatin1String(tab), v, k));
      const QString ref = base, und = base, carga = QString::number(base.toInt() + 1);
      p.executa(u"insert into notareferencia (id_tabela,tipo,id_referencia) values (%1,%2,%3)"_s.arg(
          QString::number(base.toInt() + 1), k, ref));
      p.executa(u"insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino) values "
                "(%1,%2,%3,'T'),(%4,%1,%3,'C')"_s.arg(und, ref, k, carga));
      p.executa(u"insert into lacres (id_undtransporte,tipo,destinolacre) values (%1,%2,'Transporte'),"
                "(%3,%2,'Carga'),(%4,%2,'Cabeçalho')"_s.arg(und, k, carga, v));
    }
  auto linhasDe = [&](const char* tabela) {
    return p.valor(u"select count(*) from "_s + QLatin1String(tabela));
  };
  const char* tabelas[] = {"localcargadescarga", "ufpercurso", "condutores", "relacaoreboque", "valepedagio",
                           "autorizadownload", "notareferencia", "unidadetransportecarga", "lacres"};
  QStringList antes;
  for (const char* t : tabelas) antes << linhasDe(t);

  // A failure halfway leaves everything in place.
  kv::teste::defineFalhaLancamento([](const QString& sql) { return sql.contains(u"from lacres") ? 1146 : 0; });
  EXPECT_ANY_THROW(ExcluiManifesto(p.rede(), 10, QString()));
  kv::teste::defineFalhaLancamento({});
  QStringList depoisDaFalha;
  for (const char* t : tabelas) depoisDaFalha << linhasDe(t);
  EXPECT_EQ(depoisDaFalha, antes);
  EXPECT_EQ(p.valor("select count(*) from danfemdfe"), "2");

  ExcluiManifesto(p.rede(), 10, QString());
  EXPECT_EQ(p.linhas("select id_mdfe from danfemdfe"), QStringList({"2"}));
  // Left: the second manifest's rows and the CT-e's.
  EXPECT_EQ(p.linhas("select distinct concat(id_tabela,tipo) from localcargadescarga order by 1"),
            QStringList({"1CTe", "2MDFe"}));
  for (const char* t : {"ufpercurso", "condutores", "relacaoreboque", "valepedagio", "autorizadownload"})
    EXPECT_EQ(p.linhas(u"select concat(id_tabela,tipo) from "_s + QLatin1String(t) + u" order by 1"_s),
              QStringList({"1CTe", "2MDFe"}))
        << t;
  EXPECT_EQ(p.linhas("select concat(id_referencia,tipo) from notareferencia order by 1"),
            QStringList({"150CTe", "200MDFe"}));
  EXPECT_EQ(p.linhas("select concat(id_undtransporte,destino,tipo) from unidadetransportecarga order by 1"),
            QStringList({"150TCTe", "151CCTe", "200TMDFe", "201CMDFe"}));
  EXPECT_EQ(p.linhas("select concat(id_undtransporte,destinolacre,tipo) from lacres order by 1"),
            QStringList({"150TransporteCTe", "151CargaCTe", "1CabeçalhoCTe", "200TransporteMDFe", "201CargaMDFe",
                         "2CabeçalhoMDFe"}));

  // The next manifest given the freed number starts empty.
  TManifestos m(p.rede());
  m.SQL.SetText(SqlManifestosRecentes());
  m.Open();
  p.executa("delete from danfemdfe");
  novo(m, "LOJA", "1");
  m.Post();
  const QString id = m.FieldByName("id_mdfe")->AsString();
  EXPECT_EQ(id, "1");
  for (ListaMDFe l : {ListaMDFe::Carregamento, ListaMDFe::Descarregamento, ListaMDFe::Condutores,
                      ListaMDFe::ValesPedagio, ListaMDFe::UfPercurso, ListaMDFe::LacresCabecalho,
                      ListaMDFe::Autorizados}) {
    const ConsultaManifestos c = SqlLista(l, id);
    TZQuery q(p.rede());
    ASSERT_TRUE(AbreConsultaParametros(&q, p.rede(), c.Sql, c.Parametros)) << c.Sql.toStdString();
    EXPECT_EQ(q.RecordCount(), 0) << c.Sql.toStdString();
  }
}

TEST_F(MDFeRegras, TotaisContamNFeECTeDosLocaisDeDescarga) {
  const QString nfe = u"2626020000000000000155001000000001100000001"_s + u"0"_s;  // characters 21-22: 55
  const QString cte = u"2626020000000000000157001000000001100000001"_s + u"0"_s;
  p.executa("insert into localcargadescarga (recno,id_tabela,tipo,cargadescarga) values (1,9,'MDFe','D'),"
            "(2,9,'MDFe','D'),(3,9,'MDFe','C'),(4,8,'MDFe','D'),(5,9,'CTe','D')");
  p.executa(u"insert into notareferencia (id_tabela,tipo,chave) values (1,'MDFe','%1'),(2,'MDFe','%1'),"
            "(2,'MDFe','%2'),(2,'MDFe','123'),(3,'MDFe','%1'),(4,'MDFe','%1'),(5,'CTe','%1')"_s.arg(nfe, cte));
  const ContagemDocumentos c = ContaDocumentos(p.rede(), u"9"_s);
  EXPECT_EQ(c.NFe, 2);
  EXPECT_EQ(c.CTe, 1);
  const ContagemDocumentos vazio = ContaDocumentos(p.rede(), u"77"_s);
  EXPECT_EQ(vazio.NFe, 0);
  EXPECT_EQ(vazio.CTe, 0);
}

// A city name found in two states gives each place the code of its own state.
TEST_F(MDFeRegras, CodigoDaCidadePeloNomeEEstado) {
  p.executa("delete from cidade");
  p.executa("insert into cidade (cidade,cidadecodigo) values ('BOM JESUS','2201903'),('BOM JESUS','2502706'),"
            "('RECIFE','2611606')");
  p.executa("insert into localcargadescarga (id_tabela,tipo,cargadescarga,cidade,uf) values "
            "(4,'MDFe','D','BOM JESUS','PB'),(4,'MDFe','D','BOM JESUS','pi'),(4,'MDFe','D','RECIFE','PB'),"
            "(4,'MDFe','C','RECIFE','PE'),(4,'CTe','D','RECIFE','PE')");
  QStringList descarga;
  for (const LocalManifesto& l : LocaisDoManifesto(p.rede(), u"4"_s, u"D"_s))
    descarga << l.Cidade + u'|' + l.Uf + u'|' + l.Codigo;
  EXPECT_EQ(descarga, QStringList({"BOM JESUS|PB|2502706", "BOM JESUS|PI|2201903", "RECIFE|PB|"}));
  const QList<LocalManifesto> carga = LocaisDoManifesto(p.rede(), u"4"_s, u"C"_s);
  ASSERT_EQ(carga.size(), 1);
  EXPECT_EQ(carga[0].Codigo, "2611606");
}

TEST(MDFeRegrasSemBanco, InclusaoDaAbaDeDocumentosPorModo) {
  struct Caso {
    ModoDocumentos modo;
    const char* pai;
    const char* abridor;
    const char* dono;
    const char* terceiro;
    bool recusa;
  };
  const Caso casos[] = {
      {ModoDocumentos::Descarregamento, "", "Editarlocalcargadescarga", "9", "D", false},
      {ModoDocumentos::Referenciadas, "", "", "", "", true},
      {ModoDocumentos::Referenciadas, "31", "EditarReferenciada", "31", "", false},
      {ModoDocumentos::UnidadesTransporte, "", "", "", "", false},
      {ModoDocumentos::UnidadesTransporte, "4", "EditarunidadeTransporteCarga", "4", "T", false},
      {ModoDocumentos::LacresTransporte, "", "", "", "", false},
      {ModoDocumentos::LacresTransporte, "5", "EditarLacres", "5", "Transporte", false},
      {ModoDocumentos::UnidadesCarga, "", "", "", "", true},
      {ModoDocumentos::UnidadesCarga, "5", "EditarunidadeTransporteCarga", "5", "C", false},
      {ModoDocumentos::LacresCarga, "", "", "", "", true},
      {ModoDocumentos::LacresCarga, "6", "EditarLacres", "6", "Carga", false},
  };
  for (const Caso& c : casos) {
    const InclusaoDocumento i = InclusaoNoModo(c.modo, u"9"_s, QString::fromLatin1(c.pai));
    const int modo = static_cast<int>(c.modo);
    EXPECT_EQ(!i.Recusa.isEmpty(), c.recusa) << modo;
    EXPECT_EQ(i.Abridor, QString::fromLatin1(c.abridor)) << modo;
    EXPECT_EQ(i.Dono, QString::fromLatin1(c.dono)) << modo;
    EXPECT_EQ(i.Terceiro, QString::fromLatin1(c.terceiro)) << modo;
  }
}

TEST(MDFeRegrasSemBanco, IconeDoStatus) {
  const std::pair<const char*, IconeStatus> casos[] = {
      {"Autorizado", IconeStatus::Emitida},        {"Pendente", IconeStatus::Pendente},
      {"DPEC", IconeStatus::Contingencia},         {"Cancelado", IconeStatus::Cancelada},
      {"Encerrado", IconeStatus::Pendente},        {"", IconeStatus::Pendente},
      {"'autorizado'", IconeStatus::Emitida},
  };
  for (const auto& [s, i] : casos) EXPECT_EQ(IconeDoStatus(QString::fromLatin1(s)), i) << s;
}

}  // namespace
}  // namespace kvtest
